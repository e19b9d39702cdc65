#include "objDdmMgr1516.h"

#include "distributedDdmMgr.h"
#include "regionRealization.h"
#include "rtiObject.h"

DtObjectMgr* DtObjectDataDistMgr1516::create(DtManagerHost* manager) { return new DtObjectDataDistMgr1516(manager); }

void DtObjectDataDistMgr1516::subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active) {
  // The ordinary subscription stays when the class is then not found.
  DtObjectMgr::subscribe(classHandle, set, active);
  DtObjectClassInfo* cls = definedClass(classHandle);
  DtRegionEntryListWithAttributes list;
  list.addRegion(ddmMgr()->defaultRegionRealization());
  list.addAttributeSet(set);
  if (active) {
    subscribeObjectClassAttributesWithRegionActive(*cls, list);
    processPendingSubRegAssoc();
    processPendingPasRegAssoc();
  } else {
    subscribeObjectClassAttributesWithRegionPassive(*cls, list);
    processPendingPasRegAssoc();
    processPendingSubRegAssoc();
  }
  // The default realization belongs to the DDM manager.
  list.removeAll();
}

void DtObjectDataDistMgr1516::unsubscribeAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  DtObjectMgr::unsubscribeAttributes(classHandle, set);
  DtObjectClassInfo* cls = definedClass(classHandle);
  DtRegionEntryListWithAttributes list;
  list.addRegion(ddmMgr()->defaultRegionRealization());
  list.addAttributeSet(set);
  unsubscribeObjectClassAttributesFromRegion(*cls, list);
  processPendingSubRegAssoc();
  processPendingPasRegAssoc();
  list.removeAll();
  // The objects known by the class's own handle leave scope for the dropped attributes without an advisory; the
  // walk steps on before it acts on an object.
  auto const& known = knownObjects();
  for (auto it = known.begin(); it != known.end();) {
    DtRtiObject* object = it->second;
    ++it;
    if (object->knownClassHandle() == classHandle) evaluateScopeUpdates(*object, DtAttributeHandleSet(), false, false);
  }
}
