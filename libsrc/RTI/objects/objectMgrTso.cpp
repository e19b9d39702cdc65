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
#if defined(QOR_ENGINE_VALUES_1516E)
  QORApi::AttributeHandleSet changed;
  for (unsigned long i = 0; i < set.size(); ++i) changed.insert(QORApi::makeAttributeHandle(set.getHandle(i)));
  deliver()->confirmAttributeTransportationTypeChange(QORApi::makeObjectInstanceHandle(handle), changed,
                                                      QORApi::makeTransportType(transport));
#endif  // the 1516-2000 API confirms no transportation change
}

DtRtiMsgQueue* DtObjectMgr::removalQueue() {
  if (!myRemovalQueue && params()->timeMgmt() != 0) {
    DtLogicalTimeFactory* factory = connectMgr()->logicalTimeFactory(0);
    if (!factory) return nullptr;
    myRemovalQueue = std::make_unique<DtRtiMsgQueue>(factory, nullptr, nullptr);
    myRemovalQueue->setTimeConstrained(true);
  }
  return myRemovalQueue.get();
}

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
    QORApi::OrderType const received = clock && clock->isTimeConstrained() ? QORApi::TIMESTAMP : QORApi::RECEIVE;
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
  if (timestamped && clock && clock->isTimeConstrained() && clock->galt() < *time) {
    if (DtRtiMsgQueue* queue = removalQueue()) {
      queue->queueMsg(message);
      return;
    }
  }
  removeNow(object);
}

void DtObjectMgr::checkPendingTsoRemoveObject() {
  DtTimeMgr* clock = timeMgr();
  if (!clock || myRetired) return;
  QORApi::LogicalTime const& galt = clock->galt();
  // Own deletions are carried out once GALT has reached their time, whether or not the federate still
  // regulates: nothing can then arrive for the object at an earlier time. Once regulation ends the others go
  // at once as well; their messages stay in the removal queue until GALT passes them.
  std::vector<std::uint64_t> due;
  for (auto const& entry : myPendingTsoDeletions)
    if (!(galt < *entry.second) || !clock->isTimeRegulating()) due.push_back(entry.first);
  for (std::uint64_t handle : due) {
    myPendingTsoDeletions.erase(handle);
    if (DtRtiObject* object = knownObj(handle)) removeNow(object);
    if (myRetired) return;
  }
  if (!myRemovalQueue) return;
  while (std::unique_ptr<DtRtiMsg> message{myRemovalQueue->nextMsg(galt)}) {
    auto const* deletion = dynamic_cast<DtDeleteTsoMsg const*>(message.get());
    if (!deletion) continue;
    myPendingTsoDeletions.erase(deletion->id());
    if (DtRtiObject* object = knownObj(deletion->id())) removeNow(object);
    if (myRetired) return;
  }
}

bool DtObjectMgr::retractTsoRemoveObject(DtMessageRetractionHandle_s const& handle) {
  if (!myRemovalQueue) return false;
  std::unique_ptr<DtRtiMsg> message{myRemovalQueue->removeMsg(handle)};
  if (!message) return false;
  if (auto const* deletion = dynamic_cast<DtDeleteTsoMsg const*>(message.get()))
    myPendingTsoDeletions.erase(deletion->id());
  return true;
}
