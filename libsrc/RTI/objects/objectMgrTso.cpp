// The object manager's time-stamp order: attribute order changes and time-stamped deletions, which wait until
// GALT reaches their time and may be retracted until then.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>

#include <memory>
#include <vector>

#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "objectMgr.h"
#include "rtiMsgQueue.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "timeMgr.h"

namespace {

// Whether the attributes of a known object are to change; with error checking on, the new value must be one
// the engine knows and every attribute must be owned.
template <class InvalidValue>
bool attributesMayChange(DtRtiObject* object, DtAttributeHandleSet const& set, bool checking, bool validValue) {
  if (!object) throw QORApi::ObjectInstanceNotKnown(L"");
  if (set.isEmpty()) return false;
#if defined(QOR_LRC_13)
  // Also without error checking: an HLA 1.3 type other than 0 or 1, once kept, would send the attributes' later
  // updates another way than asked, or fail them where updates are grouped by type.
  if (!validValue) throw InvalidValue(L"");
#endif
  if (checking) {
    if (!validValue) throw InvalidValue(L"");
    for (unsigned long i = 0; i < set.size(); ++i)
      if (!object->owned(set.getHandle(i))) throw QORApi::AttributeNotOwned(L"");
  }
  return true;
}

}  // namespace

void DtObjectMgr::setAttributeOrderType(std::uint64_t handle, DtAttributeHandleSet const& set,
                                        QORRti::DtOrderType order) {
  DtRtiObject* object = knownObj(handle);
  if (!attributesMayChange<QORApi::InvalidOrderType>(object, set, params()->errorChecking(),
                                                     order == QORRti::DtReceive || order == QORRti::DtTimeStamp))
    return;
  for (unsigned long i = 0; i < set.size(); ++i) object->setAttrOrder(set.getHandle(i), static_cast<unsigned>(order));
}

void DtObjectMgr::setAttributeTransportType(std::uint64_t handle, DtAttributeHandleSet const& set,
                                            QORRti::DtTransportType transport) {
  DtRtiObject* object = knownObj(handle);
  if (!attributesMayChange<QORApi::InvalidTransportationType>(
          object, set, params()->errorChecking(), transport == QORRti::DtBestEffort || transport == QORRti::DtReliable))
    return;
  for (unsigned long i = 0; i < set.size(); ++i)
    object->setAttrTransport(set.getHandle(i), static_cast<unsigned>(transport));
#if defined(QOR_LRC_1516E)
  QORApi::AttributeHandleSet changed;
  for (unsigned long i = 0; i < set.size(); ++i) changed.insert(QORApi::makeAttributeHandle(set.getHandle(i)));
  deliver()->confirmAttributeTransportationTypeChange(QORApi::makeObjectInstanceHandle(handle), changed,
                                                      QORApi::makeTransportType(transport));
#endif  // neither the 1516-2000 nor the HLA 1.3 API confirms a transportation change
}

DtRtiMsgQueue* DtObjectMgr::removalQueue() { return myRemovalQueue.get(); }

void DtObjectMgr::removeNow(DtRtiObject* object) {
  removeObjectAssociations(object);
  deleteObj(object, false);
}

std::uint64_t DtObjectMgr::deleteObjTso(DtRtiObject* object, QORApi::LogicalTime const& time,
                                        QORApi::VariableLengthData const& tag) {
  std::uint64_t const handle = object->objHandle();
  auto pending = myPendingTsoDeletions.find(handle);
  if (pending != myPendingTsoDeletions.end() && *pending->second < time) throw QORApi::InvalidLogicalTime(L"");
  if (pending == myPendingTsoDeletions.end()) {
    std::unique_ptr<QORApi::LogicalTime> copy = connectMgr()->logicalTimeFactory(0)->makeInitial();
    *copy = time;
    myPendingTsoDeletions.emplace(handle, std::move(copy));
  }
  std::uint64_t const serial = sendDeleteMsg(handle, 1, &time, tag);
  // One already reached by GALT is carried out at once; the others when GALT gets there.
  checkPendingTsoRemoveObject();
  return serial;
}

void DtObjectMgr::removeTsoDeleted(DtRtiObject* object, DtDeleteTsoMsg const& message) {
  DtTimeMgr* clock = timeMgr();
  std::uint64_t const handle = object->objHandle();
  std::uint64_t const federate = message.federateHandle();
  QORApi::LogicalTime const* time = DtTimeMgr::messageTime(message, connectMgr()->logicalTimeFactory(0));
  if (!time) {
    QORRti::DtWarn(
        "QOR RTI: time-stamped deletion of object %lu from federate %lu carries a time this federate "
        "cannot decode; it is ignored.\n",
        static_cast<unsigned long>(handle), static_cast<unsigned long>(federate));
    return;
  }
  noteRemovedKnown(handle);
#if defined(QOR_LRC_1516)
  QORApi::ObjectInstanceHandle const instance = QORApi::makeObjectInstanceHandle(handle);
  bool const timestamped = message.orderType() == 1;
  if (timestamped) {
    QORApi::OrderType const received = clock && clock->isTimeConstrained() ? QORApi::TIMESTAMP : QORApi::RECEIVE;
    deliver()->removeObjectInstance(instance, message.tag(), QORApi::TIMESTAMP, *time, received,
                                    QORApi::makeMessageRetractionHandle(federate, message.serialNumber()));
  } else {
    deliver()->removeObjectInstance(instance, message.tag(), QORApi::RECEIVE, *time, QORApi::RECEIVE);
  }
#else
  QORApi::SupplementalRemoveInfo info;
  if (fom()->conveyProducingFederate()) {
    info.hasProducingFederate = true;
    info.producingFederate = QORApi::makeFederateHandle(fullFederateHandle(federate));
  }
  QORApi::ObjectInstanceHandle const instance = QORApi::makeObjectInstanceHandle(handle);
  bool const timestamped = message.orderType() == 1;
  if (timestamped) {
#if defined(QOR_LRC_13)
    // HLA 1.3 hands a time-stamped removal over with its time and retraction handle whether or not the federate
    // is constrained (unlike a reflection).
    QORApi::OrderType const received = QORApi::TIMESTAMP;
#else
    QORApi::OrderType const received = clock && clock->isTimeConstrained() ? QORApi::TIMESTAMP : QORApi::RECEIVE;
#endif
    deliver()->removeObjectInstance(instance, message.tag(), QORApi::TIMESTAMP, *time, received,
                                    QORApi::makeMessageRetractionHandle(federate, message.serialNumber()), info);
  } else {
    deliver()->removeObjectInstance(instance, message.tag(), QORApi::RECEIVE, *time, QORApi::RECEIVE, info);
  }
#endif
  if (myRetired) return;
  // The callback may have deleted the object itself.
  object = knownObj(handle);
  if (!object) return;
  if (!timestamped || !clock) {
    removeNow(object);
    return;
  }
  if (clock->isTimeConstrained() && clock->galt() < *time) {
    if (DtRtiMsgQueue* queue = removalQueue()) {
      queue->queueMsg(message);
      return;
    }
  }
  // Until GALT passes the time the owner may still announce the object again (to a new subscriber, say): kept
  // aside, it is not discovered anew.
  retainTsoRemovedObj(object, *time);
}

void DtObjectMgr::retain(RetainedMap& into, DtRtiObject* object, QORApi::LogicalTime const& time) {
  std::uint64_t const handle = object->objHandle();
  removeFromAllLists(object);
  // A retained record is later destroyed without deleteObj: its noted divestitures would outlive it, and an object
  // registered under the handle again would have its divestiture notices suppressed (lost callbacks).
  myNotifiedDivestitures.erase(handle);
  std::unique_ptr<QORApi::LogicalTime> copy = connectMgr()->logicalTimeFactory(0)->makeInitial();
  *copy = time;
  auto const found = into.find(handle);
  if (found != into.end()) {
    // A record of a reused handle still kept: the older one goes now.
    removeObjectAssociations(found->second.object);
    delete found->second.object;
    into.erase(found);
  }
  into.emplace(handle, DtRetainedObject{object, std::move(copy)});
}

void DtObjectMgr::retainTsoDeletedObj(DtRtiObject* object, QORApi::LogicalTime const& time) {
  retain(myRetainedDeleted, object, time);
}

void DtObjectMgr::retainTsoRemovedObj(DtRtiObject* object, QORApi::LogicalTime const& time) {
  retain(myRetainedRemoved, object, time);
}

void DtObjectMgr::destroyRetained(QORApi::LogicalTime const* before) {
  for (RetainedMap* map : {&myRetainedDeleted, &myRetainedRemoved}) {
    for (auto i = map->begin(); i != map->end();) {
      if (before && !(*i->second.time < *before)) {
        ++i;
        continue;
      }
      DtRtiObject* object = i->second.object;
      i = map->erase(i);
      removeObjectAssociations(object);
      if (object->objName()) resetNameUsed(object->objName());
      delete object;
    }
  }
}

bool DtObjectMgr::deletionWaits(std::uint64_t object, std::uint64_t federate) {
  auto holds = [&](DtRtiMsgQueue const* queue) {
    if (!queue) return false;
    for (DtSortedListItem const* item = queue->first(); item; item = item->next()) {
      auto const* deletion = dynamic_cast<DtDeleteTsoMsg const*>(static_cast<DtRtiMsg const*>(item->data()));
      if (deletion && deletion->id() == object && deletion->federateHandle() == federate) return true;
    }
    return false;
  };
  DtTimeMgr* clock = timeMgr();
  return holds(myRemovalQueue.get()) || (clock && holds(clock->msgQueue()));
}

void DtObjectMgr::checkPendingTsoRemoveObject() {
  DtTimeMgr* clock = timeMgr();
  if (!clock || myRetired) return;
  QORApi::LogicalTime const& galt = clock->galt();
  // Own deletions are carried out once GALT has reached their time, whether or not the federate still
  // regulates: nothing can then arrive for the object at an earlier time. Once regulation ends the others
  // leave the lists at once, kept aside until GALT passes their time; their messages stay in the removal queue
  // until then.
  std::vector<std::uint64_t> due;
  for (auto const& entry : myPendingTsoDeletions)
    if (!(galt < *entry.second) || !clock->isTimeRegulating()) due.push_back(entry.first);
  for (std::uint64_t handle : due) {
    auto const pending = myPendingTsoDeletions.find(handle);
    std::unique_ptr<QORApi::LogicalTime> const time = std::move(pending->second);
    myPendingTsoDeletions.erase(pending);
    if (DtRtiObject* object = knownObj(handle)) {
      if (galt < *time)
        retainTsoDeletedObj(object, *time);
      else
        removeNow(object);
    }
    if (myRetired) return;
  }
  while (std::unique_ptr<DtRtiMsg> message{myRemovalQueue ? myRemovalQueue->nextMsg(galt) : nullptr}) {
    auto const* deletion = dynamic_cast<DtDeleteTsoMsg const*>(message.get());
    if (!deletion) continue;
    myPendingTsoDeletions.erase(deletion->id());
    if (DtRtiObject* object = knownObj(deletion->id())) removeNow(object);
    if (myRetired) return;
  }
  destroyRetained(&galt);
}

bool DtObjectMgr::retractTsoRemoveObject(DtMessageRetractionHandle_s const& handle) {
  if (!myRemovalQueue) return false;
  std::unique_ptr<DtRtiMsg> message{myRemovalQueue->removeMsg(handle)};
  if (!message) return false;
  if (auto const* deletion = dynamic_cast<DtDeleteTsoMsg const*>(message.get()))
    myPendingTsoDeletions.erase(deletion->id());
  return true;
}
