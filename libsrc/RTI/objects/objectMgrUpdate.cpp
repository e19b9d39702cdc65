// The object manager's road of one update: grouping and sending on the owner's side, acceptance, discovery
// from an update and reflection on the receiver's side.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>

#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

#include "ahvps.h"
#include "attrInfo.h"
#include "attrSetLists.h"
#include "connectMgr.h"
#if defined(QOR_LRC_13)
#include "conveyedRegion13.h"
#endif
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "metadataDestList.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "timeMgr.h"
#include "updateWriter.h"

namespace {

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// The values of an update that all go one way (one transport, one order, one region set): the whole update is one
// message, the one the sorting table would make of it, and the writer reads the values in place. Filled on the
// caller's stack, so such an update costs no table and no allocation.
class OneWayValues : public DtAhvpBase {
 public:
  OneWayValues() { myValueRefs = myRefs; }
  // False (the set unusable) when some value goes another way or the update is too large for the set.
  bool take(DtRtiObject const& object, DtAhvps const& values, bool fomTransports, bool regulated) {
    unsigned const count = values.size();
    if (count == 0 || count > theMost) return false;
    DtRegionSetFace const* regionSet = nullptr;
    for (unsigned i = 0; i < count; ++i) {
      std::uint64_t const a = values.getHandle(i);
      DtRegionSetFace const* const set = object.regionSet(a);
      unsigned const transport = fomTransports ? object.attrTransport(a) : 0;
      unsigned const order = regulated ? static_cast<unsigned>(object.attrOrder(a)) : 0;
      // Kinds the table does not know are refused there.
      if (transport > 1 || order > 1) return false;
      if (i == 0) {
        regionSet = set;
        myTransport = transport;
        myOrder = order;
        // Values whose region set has no dimensions are not sent: the table leaves them out.
        if (set && !object.attrHasDimensions(a)) return false;
      } else if (set != regionSet || transport != myTransport || order != myOrder) {
        return false;
      }
      unsigned length = 0;
      char const* data = values.getValuePointer(i, length);
      myRefs[i] = DtMsgValueRef{static_cast<unsigned long>(a), data, length};
    }
    myCurrentSize = count;
    // As the table's list: the region set's handle for channel, 0 without one.
    setChannel(regionSet ? object.regionSetHandle(values.getHandle(0)) : 0);
    setTransportType(myTransport);
    setOrderType(myOrder);
    return true;
  }
  unsigned transport() const { return myTransport; }
  unsigned order() const { return myOrder; }

  unsigned size() const override { return myCurrentSize; }
  std::uint64_t getHandle(unsigned i) const override { return myRefs[i].handle; }
  unsigned getValueLength(unsigned i) const override { return static_cast<unsigned>(myRefs[i].length); }
  void getValue(unsigned i, char* buffer, unsigned& length) const override {
    length = static_cast<unsigned>(myRefs[i].length);
    if (length > 0) std::memcpy(buffer, myRefs[i].data, length);
  }
  char const* getValuePointer(unsigned i, unsigned& length) const override {
    length = static_cast<unsigned>(myRefs[i].length);
    return myRefs[i].data;
  }
  using DtAhvpBase::getValuePointer;

 private:
  // An update of more values takes the table.
  static constexpr unsigned theMost = 16;
  DtMsgValueRef myRefs[theMost];
  unsigned myTransport = 0;
  unsigned myOrder = 0;
};

}  // namespace

// ---- sending -------------------------------------------------------------------------------------------------

std::uint64_t DtObjectMgr::sendUpdate(std::uint64_t handle, DtAhvps const& values, QORApi::LogicalTime const* time,
                                      QORApi::VariableLengthData const& tag) {
  if (values.size() == 0) return 0;
  DtRtiObject* object = knownObj(handle);
  if (!object) throw QORApi::ObjectInstanceNotKnown(L"");
  // Nothing may follow the object's own time-stamped deletion.
  auto deletion = myPendingTsoDeletions.find(handle);
  if (time && deletion != myPendingTsoDeletions.end() && *deletion->second < *time)
    throw QORApi::InvalidLogicalTime(L"");
  // An attribute the object's class does not define, or one this federate does not own, is refused before
  // anything is sent: the values would otherwise be reflected under a wrong attribute or by a second owner.
  for (unsigned i = 0; i < values.size(); ++i) {
    std::uint64_t const a = values.getHandle(i);
    if (!object->actualClass() || !object->actualClass()->attrByHandle(a)) throw QORApi::AttributeNotDefined(L"");
    if (!object->owned(a)) throw QORApi::AttributeNotOwned(L"");
  }
  return sendUpdate(object, values, time, tag);
}

std::uint64_t DtObjectMgr::sendUpdate(DtRtiObject* object, DtAhvps const& values, QORApi::LogicalTime const* time,
                                      QORApi::VariableLengthData const& tag) {
  DtObjectClassInfo* cls = object->actualClass();
  if (object->updateType() != DtUpdateMomFederate && object->updateType() != DtUpdateMomFederation) {
    object->markAsUpdated();
    incrementUpdateTally(object->actualClassHandle());
  }
  if (mySingleMessageUpdates) {
    sendBestEffortUpdateMsg(object, values, 0, time, tag, 0, anyAddr());
    return 0;
  }
  DtRIDParameters* rid = params();
  int const control = rid->fomDataTransportTypeControl();
  bool const fomTransports = rid->useDorAzad() && control != 1;
  DtTimeMgr* clock = timeMgr();
  bool const regulated = time && clock && clock->isTimeRegulating();
  std::uint64_t serial = 0;
  if (!rid->enableUpdateRateReduction()) {
    // The common update, all its values going one way, is sent as the table's one list would be.
    OneWayValues oneWay;
    if (oneWay.take(*object, values, fomTransports, regulated)) {
      if (oneWay.order() == 1 && time && clock && rid->nextEventRequestAndRetractServiceEnabled())
        serial = clock->nextSerialNumber();
      bool const reliable = control == 2 || (oneWay.transport() == 1 && rid->useDorAzad() && control == 0);
      if (reliable)
        sendReliableUpdateMsg(object, oneWay, oneWay.order(), time, tag, static_cast<unsigned>(serial));
      else
        sendBestEffortUpdateMsg(object, oneWay, oneWay.order(), time, tag, static_cast<unsigned>(serial),
                                myAddrMap.localAddrMap(static_cast<long>(oneWay.channel())));
      return serial;
    }
  }
  DtAttrSetLists lists(values.size());
  for (unsigned i = 0; i < values.size(); ++i) {
    std::uint64_t const a = values.getHandle(i);
    if (!object->attrHasDimensions(a)) continue;
    unsigned length = 0;
    char const* data = values.getValuePointer(i, length);
    unsigned const transport = fomTransports ? object->attrTransport(a) : 0;
    // Time-stamp order needs a regulating time manager; without one every group is receive-ordered.
    unsigned const order = regulated ? static_cast<unsigned>(object->attrOrder(a)) : 0;
    std::uint32_t const offset = rid->enableUpdateRateReduction() ? object->computeAttrOffset(a) : 0;
    lists.add(a, data, length, transport, order, object->regionSetHandle(a), offset);
  }
  (void)cls;
  for (auto const& list : lists.attributeLists()) {
    if (list->size() == 0) continue;
    // One serial number per update, carried by each of its time-stamp-ordered messages.
    if (serial == 0 && list->orderType() == 1 && time && clock && rid->nextEventRequestAndRetractServiceEnabled())
      serial = clock->nextSerialNumber();
    bool const reliable = control == 2 || (list->transportType() == 1 && rid->useDorAzad() && control == 0);
    if (reliable)
      sendReliableUpdateMsg(object, *list, static_cast<unsigned>(list->orderType()), time, tag,
                            static_cast<unsigned>(serial));
    else
      sendBestEffortUpdateMsg(object, *list, static_cast<unsigned>(list->orderType()), time, tag,
                              static_cast<unsigned>(serial),
                              myAddrMap.localAddrMap(static_cast<long>(list->channel())));
  }
  return serial;
}

void DtObjectMgr::sendBestEffortUpdateMsg(DtRtiObject* object, DtAhvpBase const& set, unsigned order,
                                          QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag,
                                          unsigned serial, QORRti::DtInetAddr const& address) {
  char const* name = params()->processUnknownUpdatesForDiscovery() && object->objName() ? object->objName() : nullptr;
  DtUpdateMsg* message =
      myUpdateWriter->build(set, object->objHandle(), name, object->actualClassHandle(), order, time, tag, serial);
  if (params()->smartForwardingLevel() >= 2 && object->getDestinations(set)->isEmpty()) {
    QORRti::DtDebug << "Skipping send for message of kind: " << DtRtiMsg::kindToString(message->msgKind())
                    << " Destination list is Empty - no subscribers.\n";
    myUpdateWriter->done(message);
    return;
  }
  sendUpdateMessage(message, object->actualClass(), object->updateType(), 0, set.size(), address, set.offset());
}

void DtObjectMgr::sendReliableUpdateMsg(DtRtiObject* object, DtAhvpBase const& set, unsigned order,
                                        QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag,
                                        unsigned serial) {
  char const* name = params()->processUnknownUpdatesForDiscovery() && object->objName() ? object->objName() : nullptr;
  DtUpdateMsg* message =
      myUpdateWriter->build(set, object->objHandle(), name, object->actualClassHandle(), order, time, tag, serial);
  if (params()->smartForwardingLevel() != 0) {
    std::unique_ptr<DtBitMask> mask = object->getDestinations(set);
    if (params()->smartForwardingLevel() >= 2 && mask->isEmpty()) {
      QORRti::DtDebug << "Skipping send for message of kind: " << DtRtiMsg::kindToString(message->msgKind())
                      << " Destination list is Empty - no subscribers.\n";
      myUpdateWriter->done(message);
      return;
    }
    DtRtiMtdDestinationList destinations(message);
    destinations.set(*mask, 0);
  }
  sendUpdateMessage(message, object->actualClass(), object->updateType(), 1, set.size(), anyAddr(), 0);
}

void DtObjectMgr::sendUpdateMessage(DtUpdateMsg* message, DtObjectClassInfo* cls, unsigned updateType,
                                    unsigned transport, unsigned count, QORRti::DtInetAddr const& address,
                                    unsigned offset) {
  DtConnectionMgr* cm = connectMgr();
  // The writer's own message is sent in place (the connection copies what it keeps) and handed back after.
  DtUpdateWriter& writer = *myUpdateWriter;
  bool const kept = writer.kept(message);
  struct Done {
    DtUpdateWriter& writer;
    DtUpdateMsg* message;
    ~Done() {
      if (message) writer.done(message);
    }
  } done{writer, kept ? message : nullptr};
  if (updateType == DtUpdateMomFederation) {
    message->setTransportType(transport);
    message->setSequenceNumber(cm->sequenceNumber());
    cm->incrementSequenceNumber();
    cm->handleMsg(*message);
    if (!kept) delete message;
    return;
  }
  auto const type = static_cast<QORRti::DtTransportType>(transport);
  auto const send = [&](QORRti::DtInetAddr const& to) {
    if (updateType == DtUpdateMomFederate) {
      if (kept)
        cm->sendStampedAnonymous(*message, type, to);
      else
        cm->sendStampedAnonymousAndDelete(message, type, to);
    } else if (kept) {
      cm->sendStamped(*message, type, to);
    } else {
      cm->sendStampedAndDelete(message, type, to);
    }
  };
  // The destination is passed by reference: only an offset group makes an address of its own.
  QORRti::DtInetAddr const* to = &address;
  if (transport == 0 && address.isAnyAddr() && cls) to = &cls->destinationAddress();
  if (transport == 0 && offset != 0 && to->isMulticast()) {
    send(offsetAddress(*to, offset));
  } else {
    send(*to);
  }
  if (updateType == DtUpdateMomFederate) return;
  if (cls) incrementSentAttributesTally(cls->handle(), transport, count);
}

void DtObjectMgr::incrementUpdateTally(std::uint64_t classHandle) {
  if (!params()->momServiceAvailable()) return;
  if (DtObjectClassInfo* cls = fom()->classByHandle(classHandle)) cls->incrementUpdateTally();
}

void DtObjectMgr::incrementSentAttributesTally(std::uint64_t classHandle, unsigned transport, unsigned count) {
  if (!params()->momServiceAvailable()) return;
  if (DtObjectClassInfo* cls = fom()->classByHandle(classHandle)) cls->incrementSentAttributesTally(transport, count);
}

void DtObjectMgr::incrementReceivedTally(std::uint64_t classHandle, unsigned transport, unsigned count) {
  if (!params()->momServiceAvailable()) return;
  if (DtObjectClassInfo* cls = fom()->classByHandle(classHandle)) cls->incrementReflectTally(transport, count);
}

// ---- receiving -----------------------------------------------------------------------------------------------

namespace {

// The values of one reflection, in a map kept back from an earlier reflection of this manager: the next update of
// the same attributes finds its nodes in place, in the order it gives its values, and costs no allocation,
// insertion, removal or search per attribute. From the first value that does not meet the next kept node on,
// the kept nodes not yet given a value go to the spare nodes, from which new handles take theirs, and the values
// are placed by search; the map then holds exactly the values given. Each reflection takes a map of its own, so a
// reflection received inside another's callback never touches the other's. The maps are the manager's, not its
// thread's: the manager receives on one thread at a time, and a thread-local room costs look-ups of its guard and
// address per update (issue 110).
class ReflectedValues {
 public:
  using Map = QORApi::AttributeHandleValueMap;

  explicit ReflectedValues(DtKeptValueMaps& kept) : myKept(kept), myMap(take(kept)), myNext(myMap->begin()) {}
  ~ReflectedValues() {
    if (myMap->size() > theMostSpares || myKept.maps.size() >= theMostMaps) return;
    myKept.maps.push_back(std::move(myMap));
  }
  ReflectedValues(ReflectedValues const&) = delete;
  ReflectedValues& operator=(ReflectedValues const&) = delete;

  Map& map() { return *myMap; }

  // Refers to the bytes without copying them. A handle given twice keeps its last value, as the map's own
  // insertion does.
  void addPointer(std::uint64_t handle, void const* data, unsigned length) {
    QORApi::AttributeHandle const key = QORApi::makeAttributeHandle(handle);
    if (myInPlace && myNext != myMap->end() && myNext->first == key) {
      (myNext++)->second.setDataPointer(const_cast<void*>(data), length);
      return;
    }
    place(key, data, length);
  }

  // Ends the adding: what an earlier reflection left and this one did not give a value goes.
  void settle() {
    if (myInPlace && myNext != myMap->end()) dropKept();
  }

 private:
  static constexpr std::size_t theMostSpares = 32;
  static constexpr std::size_t theMostMaps = 8;
  // A value that does not meet the next kept node: placed by search.
  __attribute__((noinline)) void place(QORApi::AttributeHandle const& key, void const* data, unsigned length) {
    if (myInPlace) dropKept();
    auto at = myMap->lower_bound(key);
    if (at != myMap->end() && !(key < at->first)) {
      at->second.setDataPointer(const_cast<void*>(data), length);
      return;
    }
    std::vector<Map::node_type>& spare = myKept.nodes;
    if (spare.empty()) {
      auto const placed = myMap->emplace_hint(at, key, QORApi::VariableLengthData());
      placed->second.setDataPointer(const_cast<void*>(data), length);
      return;
    }
    Map::node_type node = std::move(spare.back());
    spare.pop_back();
    node.key() = key;
    node.mapped().setDataPointer(const_cast<void*>(data), length);
    myMap->insert(at, std::move(node));
  }
  static std::unique_ptr<Map> take(DtKeptValueMaps& kept) {
    if (kept.maps.empty()) return std::make_unique<Map>();
    std::unique_ptr<Map> map = std::move(kept.maps.back());
    kept.maps.pop_back();
    return map;
  }
  // The kept nodes from the next one on were given no value (yet): they leave the map.
  void dropKept() {
    myInPlace = false;
    std::vector<Map::node_type>& spare = myKept.nodes;
    while (myNext != myMap->end()) {
      auto const stale = myNext++;
      if (spare.size() < theMostSpares)
        spare.push_back(myMap->extract(stale));
      else
        myMap->erase(stale);
    }
  }
  DtKeptValueMaps& myKept;
  std::unique_ptr<Map> myMap;
  // While the values meet the kept nodes in order: the first kept node not given a value.
  Map::iterator myNext;
  bool myInPlace = true;
};

// The same values as a value set, for discovery: the message reads into it, and discovery reads it.
class ReflectedValueSet final : public DtAhvps {
 public:
  explicit ReflectedValueSet(ReflectedValues& values) : DtAhvps(&values.map()), myValues(values) {}
  void addPointer(std::uint64_t handle, void const* data, unsigned length) override {
    invalidateAhvpCache();
    myValues.addPointer(handle, data, length);
  }
  void settle() {
    myValues.settle();
    invalidateAhvpCache();
  }

 private:
  ReflectedValues& myValues;
};

}  // namespace

void DtObjectMgr::refuseUpdate(std::uint64_t federate, std::uint64_t key, char const* format, unsigned long a,
                               unsigned long b) {
  if (!myRefusalsReported.emplace(federate, key).second) return;
  QORRti::DtWarn(format, a, b, static_cast<unsigned long>(federate));
}

DtRtiObject* DtObjectMgr::processNewObj(std::uint64_t handle, DtObjectClassInfo* registered,
                                        DtObjectClassInfo* discovered, char const* name, DtAhvps const& values,
                                        std::uint64_t channel, std::uint64_t federate) {
  if (!discovered) return nullptr;
  DtAttributeHandleSet set;
  for (unsigned i = 0; i < values.size(); ++i)
    if (discovered->isSubscribed(values.getHandle(i), channel)) set.add(values.getHandle(i));
  if (set.isEmpty()) return nullptr;
  return discoverObject(handle, name, registered, discovered, set, federate, false);
}

std::uint64_t DtObjectMgr::receivedObjectChannel(DtUpdateMsg const& message) const {
  return DtUpdateMsg::channelIncluded() ? message.channel() : 0;
}

void DtObjectMgr::processUpdate(DtUpdateMsg const& message) {
  // The fields and managers this update needs are read once, up to the first callback it makes.
  std::uint64_t const handle = message.objHandle();
  std::uint64_t const federate = message.federateHandle();
  std::uint64_t const channel = receivedObjectChannel(message);
  DtConnectionMgr* const connection = connectMgr();
  // Erasing from an empty set still clears it: the set is looked at first, as it is nearly always empty.
  if (federate == connection->fedHandle() || !acceptObjectChannel(channel)) {
    if (!myIgnoreNextUpdate.empty()) myIgnoreNextUpdate.erase(handle);
    return;
  }
  if (!acceptObjectCopy(message)) return;
  if (!myIgnoreNextUpdate.empty() && myIgnoreNextUpdate.erase(handle)) return;
  std::uint64_t const classHandle = message.classHandle();
  DtFomClassMgr* const model = fom();
  DtObjectClassInfo* registered = model->classByHandle(classHandle);
  // A class this model lacks gives nothing to discover an object of, and no class for the not-discovered message
  // of smart forwarding, whose send would read through a null class; for a known object it is not the object's
  // own class either (below).
  if (!registered) {
    refuseUpdate(federate, classHandle | (std::uint64_t(1) << 40),
                 "QOR RTI: update of object %lu names object class %lu, which this federate's object model does not "
                 "define; updates from federate %lu of that class are dropped.\n",
                 static_cast<unsigned long>(handle), static_cast<unsigned long>(classHandle));
    return;
  }
  DtRtiObject* object = knownObj(handle);
  // Every sender names the object's registered class. Another class comes from another federate's object of the
  // same handle (federates past RTI_maxNumFederates share handle slots): reflected, its values would be given
  // to the federate as this object's.
  if (object && object->actualClassHandle() != classHandle) {
    refuseUpdate(federate, handle | (std::uint64_t(2) << 40),
                 "QOR RTI: update of object %lu names object class %lu, not the object's own class; updates from "
                 "federate %lu of that object are dropped.\n",
                 static_cast<unsigned long>(handle), static_cast<unsigned long>(classHandle));
    return;
  }
  // Read only here, before any callback: an update received inside one uses the same room afterwards.
  std::vector<DtMsgValueRef>& refs = myReceivedRefs;
  refs.clear();
  if (!message.values(refs)) return;
  ReflectedValues values(myKeptValueMaps);
  QORApi::AttributeHandleValueMap& map = values.map();
  DtRIDParameters* const rid = connection->params();
  float const tolerance = rid->receiveTolerance();
  bool const known = object != nullptr;
  if (!object) {
    if (!params()->processUnknownUpdatesForDiscovery() || myRecentlyDeleted.count(handle)) return;
    // The value set over the map is made only here, where the message and discovery read through it: a known
    // object's values go to the map without it (issue 110).
    ReflectedValueSet set(values);
    DtObjectClassInfo* discovered = firstSubscribedClass(registered, channel);
    if (discovered) message.getAttrs(set, true, discovered, channel, static_cast<DtRtiObject*>(nullptr), tolerance);
    set.settle();
    if (!map.empty()) {
      QORRti::DtString const name = message.objName();
      object = processNewObj(handle, registered, discovered, name.c_str(), set, channel, federate);
      if (myRetired) return;
    }
    if (!object && params()->smartForwardingLevel() >= 1 && params()->routeToAllByDefault())
      sendNotDiscoveredMsgForSmartForwarding(handle, *registered, federate, &set);
    if (!object) return;
  }
  if (known) {
    // The object was known already, so no callback has come since the values were read: what the class has
    // subscribed for the channel and the object accepts now, from those read, without reading the message again.
    DtObjectClassInfo const* const cls = object->knownClass();
    for (DtMsgValueRef const& ref : refs) {
      if (cls && !cls->isSubscribed(ref.handle, channel)) continue;
      if (cls && !object->okToReceive(ref.handle, tolerance)) continue;
      values.addPointer(ref.handle, ref.data, static_cast<unsigned>(ref.length));
    }
    values.settle();
    if (map.empty()) return;
  }
  // Only another federate's attributes are reflected: an update that names another sender and still carries
  // attributes this federate owns is a copy of its own (replayed, or sent again under another handle).
  DtAttributeHandleSet const& owned = object->ownedAttrs();
  for (auto i = map.begin(); !owned.isEmpty() && i != map.end();) {
    unsigned long const attribute = QORApi::makeAttributeHandleImpl(i->first);
    if (!owned.isMember(attribute)) {
      ++i;
      continue;
    }
    refuseUpdate(federate, handle | (std::uint64_t(4) << 40),
                 "QOR RTI: update of object %lu carries attribute %lu among attributes this federate owns; they are "
                 "not reflected, in this or later updates of that object from federate %lu.\n",
                 static_cast<unsigned long>(handle), attribute);
    i = map.erase(i);
  }
  if (map.empty()) return;
  // The tally of the class already at hand, not looked up again.
  if (rid->momServiceAvailable())
    registered->incrementReflectTally(static_cast<unsigned>(message.transportType()), map.size());
  object->markAsReflected();
  QORApi::TransportationType const transport = message.transportType() == 1 ? QORApi::RELIABLE : QORApi::BEST_EFFORT;
  QORApi::OrderType const sent = message.orderType() == 1 ? QORApi::TIMESTAMP : QORApi::RECEIVE;
  // Without a time manager the federate is not constrained: no time is reported and the order received is
  // receive order.
  DtTimeMgr* clock = timeMgr();
  QORApi::OrderType const received = clock && clock->isTimeConstrained() ? sent : QORApi::RECEIVE;
  QORApi::LogicalTime const* time = nullptr;
  if (clock && message.hasTime()) {
    time = DtTimeMgr::messageTime(message, connectMgr()->logicalTimeFactory(0));
    if (!time) {
      QORRti::DtWarn(
          "QOR RTI: time-stamped update of object %lu from federate %lu carries a time this federate "
          "cannot decode; it is dropped.\n",
          static_cast<unsigned long>(handle), static_cast<unsigned long>(federate));
      return;
    }
  }
  // A discovery made above called the federate: the model is read again after it.
  reflectWithSentRegions(known ? *model : *fom(), *object, federate, channel, map, transport, sent, received,
                         message.tag(), time, message.serialNumber());
}

void DtObjectMgr::reflectWithSentRegions(DtFomClassMgr& model, DtRtiObject& object, std::uint64_t federate,
                                         std::uint64_t regionSet, QORApi::AttributeHandleValueMap& values,
                                         QORApi::TransportationType transport, QORApi::OrderType sentOrder,
                                         QORApi::OrderType receivedOrder, QORApi::VariableLengthData const& tag,
                                         QORApi::LogicalTime const* time, std::uint64_t serial) {
  std::uint64_t const handle = object.objHandle();
#if defined(QOR_LRC_13)
  // HLA 1.3 reflects once, with the sender's region the DDM found beside the values (region-set handle 0
  // included: it names the default publication).
  QORApi::RegionHandleSet regions;
  calculateRegionSet(regionSet, regions);
  DtConveyedRegion13<QORApi::AttributeHandleValueMap> const conveyed(values);
  invokeReflect(model, federate, handle, values, transport, sentOrder, receivedOrder, tag, time, serial, nullptr);
#else
  // Region-set handle 0 names no sender's regions: the set stays empty without asking, and where no regions are
  // conveyed all values go in one reflection without a region set: no empty set is made for it (issue 110).
  if (regionSet == 0 && !model.conveyRegionDesignatorSets()) {
    invokeReflect(model, federate, handle, values, transport, sentOrder, receivedOrder, tag, time, serial, nullptr);
    return;
  }
  QORApi::RegionHandleSet regions;
  if (regionSet != 0) calculateRegionSet(regionSet, regions);
  if (!regions.empty() || !model.conveyRegionDesignatorSets()) {
    invokeReflect(model, federate, handle, values, transport, sentOrder, receivedOrder, tag, time, serial,
                  regions.empty() ? nullptr : &regions);
    return;
  }
  // No sender's regions known: attributes that have dimensions report an empty set of sent regions, the others
  // none, so they go in two reflections.
  QORApi::AttributeHandleValueMap dimensioned;
  DtObjectClassInfo* cls = object.knownClass();
  for (auto i = values.begin(); i != values.end();) {
    DtAttrInfo const* attribute = cls ? cls->attrByHandle(QORApi::makeAttributeHandleImpl(i->first)) : nullptr;
    if (attribute && !attribute->dimensions().empty()) {
      dimensioned.insert(*i);
      i = values.erase(i);
    } else {
      ++i;
    }
  }
  bool const first = !values.empty();
  if (first)
    invokeReflect(model, federate, handle, values, transport, sentOrder, receivedOrder, tag, time, serial, nullptr);
  // The model read again when the federate has been called in between.
  if (!dimensioned.empty() && !myRetired)
    invokeReflect(first ? *fom() : model, federate, handle, dimensioned, transport, sentOrder, receivedOrder, tag, time,
                  serial, &regions);
#endif
}

void DtObjectMgr::invokeReflect(DtFomClassMgr const& model, std::uint64_t federate, std::uint64_t object,
                                QORApi::AttributeHandleValueMap& values, QORApi::TransportationType transport,
                                QORApi::OrderType sentOrder, QORApi::OrderType receivedOrder,
                                QORApi::VariableLengthData const& tag, QORApi::LogicalTime const* time,
                                std::uint64_t serial, QORApi::RegionHandleSet const* regions) {
#if defined(QOR_LRC_1516)
  // The 1516-2000 reflections carry the region set itself and no producing federate.
  (void)model;
  (void)sentOrder;
  QORApi::ObjectInstanceHandle const instance = QORApi::makeObjectInstanceHandle(object);
  if (!time) {
    if (regions)
      deliver()->reflectAttributeValues(instance, values, tag, QORApi::RECEIVE, transport, *regions);
    else
      deliver()->reflectAttributeValues(instance, values, tag, QORApi::RECEIVE, transport);
  } else if (sentOrder == QORApi::RECEIVE) {
    if (regions)
      deliver()->reflectAttributeValues(instance, values, tag, QORApi::RECEIVE, transport, *time, receivedOrder,
                                        *regions);
    else
      deliver()->reflectAttributeValues(instance, values, tag, QORApi::RECEIVE, transport, *time, receivedOrder);
  } else {
    QORApi::MessageRetractionHandle const retraction = QORApi::makeMessageRetractionHandle(federate, serial);
    if (regions)
      deliver()->reflectAttributeValues(instance, values, tag, QORApi::TIMESTAMP, transport, *time, receivedOrder,
                                        retraction, *regions);
    else
      deliver()->reflectAttributeValues(instance, values, tag, QORApi::TIMESTAMP, transport, *time, receivedOrder,
                                        retraction);
  }
#else
  bool const producer = model.conveyProducingFederate();
  // Made as the argument itself: the callback's parameter is built once, not built and copied; inline in each
  // branch rather than called (issue 110).
  auto const info = [&]() __attribute__((always_inline))->QORApi::SupplementalReflectInfo {
    if (!producer) return regions ? QORApi::SupplementalReflectInfo(*regions) : QORApi::SupplementalReflectInfo();
    QORApi::FederateHandle const from = QORApi::makeFederateHandle(fullFederateHandle(federate));
    return regions ? QORApi::SupplementalReflectInfo(from, *regions) : QORApi::SupplementalReflectInfo(from);
  };
  QORApi::ObjectInstanceHandle const instance = QORApi::makeObjectInstanceHandle(object);
  if (!time) {
    deliver()->reflectAttributeValues(instance, values, tag, QORApi::RECEIVE, transport, info());
  } else if (sentOrder == QORApi::RECEIVE) {
    deliver()->reflectAttributeValues(instance, values, tag, QORApi::RECEIVE, transport, *time, receivedOrder, info());
  } else {
    deliver()->reflectAttributeValues(instance, values, tag, QORApi::TIMESTAMP, transport, *time, receivedOrder,
                                      QORApi::makeMessageRetractionHandle(federate, serial), info());
  }
#endif
}
