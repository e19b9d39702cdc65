#include "interactionClassInfo.h"
#include "objectClassInfo.h"
#include "valueSets13.h"

// The verbose dumps of the HLA 1.3 pair sets with the names of their class: here, beside the class records, so
// that the value sets below the object model need only the records' names.

void DtPhvps13::print(DtInteractionClassInfo const* interactionClass) const {
  if (interactionClass == nullptr) {
    myStore.dump(nullptr, nullptr);
    return;
  }
  myStore.dump(
      [](void const* record, unsigned int handle) {
        return static_cast<DtInteractionClassInfo const*>(record)->paramName(handle).c_str();
      },
      interactionClass);
}

void DtAhvps13::print(DtObjectClassInfo const* objectClass) const {
  if (objectClass == nullptr) {
    myStore.dump(nullptr, nullptr);
    return;
  }
  myStore.dump(
      [](void const* record, unsigned int handle) {
        return static_cast<DtObjectClassInfo const*>(record)->attrName(handle).c_str();
      },
      objectClass);
}
