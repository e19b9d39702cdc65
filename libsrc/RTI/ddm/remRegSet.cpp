/*
 * Maintains another federate's region set on this side: its bounding region, the discovery of its
 * associated objects and the scope of their attributes. The scope methods compare what an object
 * has in scope with what its known class subscribes through this set, and pass the differences to
 * advise. That helper changes the object's own scope record first and only then informs the
 * federate, so the record stays current even while reports are held back during a restore.
 */
#include "remRegSet.h"

#include <QOR/rtisupport/RIDparams.h>
#include <RTI/FederateAmbassador.h>

#include <vector>

#include "connectMgr.h"
#include "distributedRegion.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiMsg.h"
#include "rtiObject.h"

DtRemoteRegionSet::DtRemoteRegionSet() { makeBoundingRegion(); }

DtRemoteRegionSet::DtRemoteRegionSet(std::uint64_t handle, DtRegionRealization* realization)
    : DtObjectRegionSet(handle, nullptr) {
  // The base gets a null realization so that the real one enters through addRegion, which also
  // extends the bounding region. That region must therefore be made first.
  makeBoundingRegion();
  if (realization) addRegion(realization);
}

void DtRemoteRegionSet::addRegion(DtRegionRealization* realization) {
  if (!realization) return;
  DtRegionSet::addRegion(realization);
  addToBoundingRegion(*realization);
}

void DtRemoteRegionSet::recalculateBoundingRegion() { rebuildBoundingRegion(); }

void DtRemoteRegionSet::discoverObjects(DtObjectMgr& manager) {
  // Discovery may add to the associations' owner tables: walk a copy of the handles.
  std::vector<std::uint64_t> handles;
  for (auto const& entry : objectAssociations()) handles.push_back(entry.first);
  for (std::uint64_t o : handles) {
    auto it = objectAssociations().find(o);
    // The association is looked up again because an earlier discovery in this loop may have
    // changed the table.
    if (it == objectAssociations().end() || manager.knownObj(o)) continue;
    DtRegObjAttr const& record = *it->second;
    DtObjectClassInfo* cls = record.classDesc();
    if (!cls) continue;
    // A copy, so that the set passed on does not depend on the association surviving
    // processNewObj.
    DtAttributeHandleSet const attributes = it->second->attributes();
    DtRtiObject* made = manager.processNewObj(o, cls->handle(), record.objectName().c_str(), attributes,
                                              regionSetHandle(), federateHandle());
    // With smart forwarding at level 1 or higher, an object that was not created here is reported
    // as not discovered.
    if (!made && manager.params()->smartForwardingLevel() >= 1)
      manager.sendNotDiscoveredMsgForSmartForwarding(o, *cls, federateHandle(), &attributes);
  }
}

namespace {

// False only once a restore has begun; without a federate manager, reports go out.
bool reporting(DtObjectMgr& manager) { return !(manager.federateMgr() && manager.federateMgr()->restoreBegun()); }

void advise(DtObjectMgr& manager, DtRtiObject& object, DtAttributeHandleSet const& in,
            DtAttributeHandleSet const& out) {
  QORApi::FederateAmbassador* ambassador = manager.connectMgr() ? manager.connectMgr()->fedAmb() : nullptr;
  QORApi::ObjectInstanceHandle const instance = QORApi::makeObjectInstanceHandle(object.id());
  if (!in.isEmpty()) {
    // Recorded even when nothing is reported. The request for values below does not depend on the
    // scope switch or on an ambassador, only on auto-provide and on no restore having begun.
    object.addToScope(in);
    if (reporting(manager)) {
      if (manager.attributeScopeSwitch() && ambassador) {
        std::set<QORApi::AttributeHandle> handles;
        in.fillHandleSet(handles);
        ambassador->attributesInScope(instance, handles);
      }
      // The object model's switch: the RID sets it at start, the switch table and HLAsetSwitches change it.
      if (manager.fom() && manager.fom()->autoProvide())
        manager.sendRequestMsg(2, object.id(), in, QORApi::VariableLengthData(), true, DtRtiMsg::defaultRegionSet(), 0);
    }
  }
  if (!out.isEmpty()) {
    object.removeFromScope(out);
    if (manager.attributeScopeSwitch() && reporting(manager) && ambassador) {
      std::set<QORApi::AttributeHandle> handles;
      out.fillHandleSet(handles);
      ambassador->attributesOutOfScope(instance, handles);
    }
  }
}

}  // namespace

void DtRemoteRegionSet::evaluateScopeUpdates(DtObjectMgr& manager) {
  // The handles are copied because a scope callback may lead to changed associations. An
  // association that has gone by its turn yields no attributes and is passed over.
  std::vector<std::uint64_t> handles;
  for (auto const& entry : objectAssociations()) handles.push_back(entry.first);
  for (std::uint64_t o : handles) {
    DtRtiObject* object = manager.knownObj(o);
    if (object) evaluateScopeUpdates(*object, DtAttributeHandleSet(), manager);
  }
}

void DtRemoteRegionSet::evaluateScopeUpdates(DtRtiObject& object, DtObjectMgr& manager) {
  evaluateScopeUpdates(object, DtAttributeHandleSet(), manager);
}

void DtRemoteRegionSet::evaluateScopeUpdates(DtRtiObject& object, DtAttributeHandleSet const& extra,
                                             DtObjectMgr& manager) {
  DtAttributeHandleSet* mine = objectAttributes(object.id());
  DtAttributeHandleSet const associated = mine ? *mine : DtAttributeHandleSet();
  if (associated.isEmpty() && extra.isEmpty()) return;
  DtObjectClassInfo* known = object.knownClass();
  if (!known) return;
  // Only attributes in this union can change; the object's other in-scope attributes are left
  // alone. With associated {1,2}, extra {3}, in scope {2,3} and subscribed {1,2}, current is {2,3}
  // and wanted {1,2}, so 1 enters scope and 3 leaves it.
  DtAttributeHandleSet const relevant = extra.setUnion(associated);
  DtAttributeHandleSet const current = object.inScopeAttrs().setIntersection(relevant);
  // Intersected with associated rather than relevant: an extra attribute that is no longer
  // associated can never be wanted, and so leaves scope if it was in.
  DtAttributeHandleSet const wanted = known->subscribedAttrs(regionSetHandle()).setIntersection(associated);
  advise(manager, object, wanted.removeSetIntersection(current), current.removeSetIntersection(wanted));
}

void DtRemoteRegionSet::evaluateOutOfScopeUpdates(DtAttributeHandleSet const& set, DtObjectMgr& manager) {
  for (auto const& entry : objectAssociations()) {
    DtRtiObject* object = manager.knownObj(entry.first);
    if (!object) continue;
    // No subscription is consulted; the caller has decided that the attributes in set are lost.
    // With {1,2} in scope, {2,3} associated and {2,3} in set, only 2 goes out.
    DtAttributeHandleSet const gone =
        object->inScopeAttrs().setIntersection(entry.second->attributes()).setIntersection(set);
    if (!gone.isEmpty()) advise(manager, *object, DtAttributeHandleSet(), gone);
  }
}
