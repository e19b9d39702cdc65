/*
 * Tells from an element's run-time class whether its layout is fixed: simple elements are, and
 * fixed records and arrays are when every member is, found by recursion.
 */
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedArray.h>
#include <RTI/encoding/HLAfixedRecord.h>

#include <typeinfo>

#include "DtSimpleSlot.h"
#include "encodingSupport.h"

namespace rti1516e {

bool DtIsFixedSimple(DataElement const& element) { return DtSimpleSlotOf(element).simple(); }

bool DtIsFixedLayout(DataElement const& element) {
  if (DtIsFixedSimple(element)) return true;
  // Exact class match: an object of a class derived from HLAfixedRecord or HLAfixedArray falls
  // through to false.
  std::type_info const& type = typeid(element);
  if (type == typeid(HLAfixedRecord)) {
    HLAfixedRecord const& record = static_cast<HLAfixedRecord const&>(element);
    // An empty record passes.
    for (size_t i = 0; i < record.size(); ++i)
      if (!DtIsFixedLayout(record.get(i))) return false;
    return true;
  }
  if (type == typeid(HLAfixedArray)) {
    HLAfixedArray const& array = static_cast<HLAfixedArray const&>(element);
    for (size_t i = 0; i < array.size(); ++i)
      if (!DtIsFixedLayout(array.get(i))) return false;
    return true;
  }
  return false;
}

}  // namespace rti1516e
