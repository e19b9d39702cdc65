// The object side's value records: attribute handle-value pair sets, the ownership request database and the
// object instance record with its subscribers and destinations.
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ahvps.h"
#include "captureNotify.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "metadataDestList.h"
#include "objectClassInfo.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "requestDb.h"
#include "rtiMsg.h"
#include "rtiObject.h"

using omtest::members;
using omtest::setOf;

namespace {

// ---- attribute handle-value pair sets ------------------------------------------------------------------------

TEST(Ahvps, ViewReadsThePairsInHandleOrderAndFollowsChanges) {
  rti1516e::AttributeHandleValueMap map;
  DtAhvps view(&map);
  unsigned length = 9;
  EXPECT_EQ(0u, view.size());
  EXPECT_EQ(0u, view.getHandle(0));
  EXPECT_EQ(nullptr, view.getValuePointer(0, length));
  EXPECT_EQ(0u, length);

  view.add(7, "seven", 5);
  view.add(2, "two", 3);
  EXPECT_EQ(2u, view.getHandle(0)) << "index order is handle order";
  EXPECT_EQ(7u, view.getHandle(1));
  view.add(2, "TWO!", 4);
  EXPECT_EQ(2u, view.size()) << "a second add of a handle replaces its value";
  char buffer[8] = {};
  view.getValue(0, buffer, length);
  EXPECT_EQ("TWO!", std::string(buffer, length));
  view.remove(99);
  EXPECT_EQ(2u, view.size());
  view.remove(2);
  EXPECT_EQ(7u, view.getHandle(0)) << "the cache is rebuilt after a removal";

  // A pointer value refers to the caller's bytes; moving it makes an owned copy in the other set.
  static char const shared[] = "shared";
  view.addPointer(4, shared, 6);
  EXPECT_EQ(shared, view.getValuePointer(0, length));
  rti1516e::AttributeHandleValueMap otherMap;
  DtAhvps other(&otherMap);
  unsigned index = 0;
  other.moveFrom(view, index);
  EXPECT_EQ(1u, view.size());
  ASSERT_EQ(1u, other.size());
  EXPECT_NE(shared, other.getValuePointer(0, length));
  EXPECT_EQ("shared", std::string(other.getValuePointer(0, length), length));
  view.empty();
  EXPECT_EQ(0u, view.size());
}

TEST(Ahvps, IndexedReadsStayRightAsTheSetGrowsAndShrinksAcrossAnyNumberOfPairs) {
  // Sizes about the point where the positions stop fitting the view's own room, and far beyond it.
  struct Case {
    unsigned grow;    // pairs added, in descending handle order, reading all of them after each add
    unsigned shrink;  // pairs removed after, from the lowest handle up
  };
  for (Case const c : {Case{1, 1}, Case{8, 0}, Case{9, 1}, Case{9, 9}, Case{30, 23}, Case{64, 60}}) {
    SCOPED_TRACE("grow " + std::to_string(c.grow) + " shrink " + std::to_string(c.shrink));
    rti1516e::AttributeHandleValueMap map;
    DtAhvps view(&map);
    auto check = [&](unsigned lowest, unsigned count) {
      ASSERT_EQ(count, view.size());
      for (unsigned i = 0; i < count; ++i) {
        unsigned length = 0;
        char const* data = view.getValuePointer(i, length);
        ASSERT_EQ(lowest + i, view.getHandle(i)) << "pair " << i;
        ASSERT_NE(nullptr, data);
        EXPECT_EQ("v" + std::to_string(lowest + i), std::string(data, length));
      }
      EXPECT_EQ(0u, view.getHandle(count)) << "no pair past the end";
    };
    for (unsigned n = 1; n <= c.grow; ++n) {
      unsigned const handle = 100 - n;
      std::string const value = "v" + std::to_string(handle);
      view.add(handle, value.data(), static_cast<unsigned>(value.size()));
      check(handle, n);
    }
    for (unsigned n = 1; n <= c.shrink; ++n) {
      view.remove(100 - c.grow + n - 1);
      check(100 - c.grow + n, c.grow - n);
    }
    // A copy of the view reads the same pairs, also once the original is gone.
    std::unique_ptr<DtAhvps> copy;
    {
      DtAhvps const original(view);
      copy.reset(new DtAhvps(original));
    }
    ASSERT_EQ(view.size(), copy->size());
    for (unsigned i = 0; i < view.size(); ++i) EXPECT_EQ(view.getHandle(i), copy->getHandle(i));
  }
}

TEST(Ahvps, ReadsInAnyOrderFindThePairOfTheirIndexAlsoAfterChangesBetweenReads) {
  // Each order of reads over five pairs, with a change of the set at some point among them.
  struct Case {
    char const* name;
    std::vector<unsigned> before;  // indexes read before the change
    bool change;                   // the handle 25 added between the two rows of reads
    std::vector<unsigned> after;
  };
  std::vector<Case> const cases = {
      {"in order", {0, 1, 2, 3, 4}, false, {}},
      {"backwards", {4, 3, 2, 1, 0}, false, {}},
      {"repeated and skipping", {0, 0, 2, 2, 3, 1, 4, 4}, false, {}},
      {"in order, an add, in order again", {0, 1, 2}, true, {0, 1, 2, 3, 4, 5}},
      {"halfway, an add, going on from there", {0, 1}, true, {2, 3, 4, 5}},
      {"from the end, an add, forwards", {4}, true, {5, 0, 1}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    rti1516e::AttributeHandleValueMap map;
    DtAhvps view(&map);
    for (unsigned handle : {10u, 20u, 30u, 40u, 50u}) {
      std::string const value = "v" + std::to_string(handle);
      view.add(handle, value.data(), static_cast<unsigned>(value.size()));
    }
    auto read = [&](std::vector<unsigned> const& indexes, std::vector<unsigned> const& handles) {
      for (unsigned i : indexes) {
        unsigned length = 0;
        char const* data = view.getValuePointer(i, length);
        ASSERT_EQ(handles[i], view.getHandle(i)) << "pair " << i;
        ASSERT_NE(nullptr, data);
        EXPECT_EQ("v" + std::to_string(handles[i]), std::string(data, length)) << "pair " << i;
        EXPECT_EQ(handles[i], rti1516e::makeAttributeHandleImpl(view.getIterator(i)->first)) << "pair " << i;
      }
    };
    read(c.before, {10, 20, 30, 40, 50});
    if (c.change) view.add(25, "v25", 3);
    read(c.after, {10, 20, 25, 30, 40, 50});
  }
}

TEST(Ahvps, SendingPropertiesApplyToTheWholeSet) {
  struct Case {
    std::uint32_t first, second, expected;
  };
  for (Case c : {Case{0, 5, 5}, Case{5, 3, 3}, Case{3, 5, 3}, Case{3, 0, 0}}) {
    DtAhvpList list(1);
    list.setMinOffset(c.first);
    list.setMinOffset(c.second);
    EXPECT_EQ(c.expected, list.offset()) << c.first << " then " << c.second;
  }
  DtAhvpList list(3);
  list.setTransportType(1);
  EXPECT_EQ(1u, list.getTransportType(7)) << "the index is not consulted";
  static char const a[] = "a", b[] = "bb";
  unsigned la = 1, lb = 2;
  list.addPointer(3, a, la);
  list.addPointer(1, b, lb);
  EXPECT_EQ(2u, list.size());
  EXPECT_EQ(3u, list.getHandle(0)) << "a list keeps insertion order";
  unsigned length = 0;
  EXPECT_EQ(b, list.getValuePointer(1, length)) << "nothing is copied";
  EXPECT_EQ(2u, length);
}

// ---- ownership request database ------------------------------------------------------------------------------

TEST(RequestDatabase, ReleasesServeTheLowestFederateFirst) {
  DtRequestDatabase db;
  db.addRemoteRequest(setOf({2}), 7);
  db.addRemoteRequest(setOf({2}), 9);
  db.addRemoteRequest(setOf({5}), 3);
  DtAttributeHandleSet out;
  EXPECT_EQ(7u, db.releaseRequested(setOf({2, 5}), &out, false));
  EXPECT_EQ(members(out), (std::vector<unsigned long>{2}));
  // The database alone keeps the other requester of 2; the instance record drops it when it releases (below).
  EXPECT_EQ(9u, db.releaseRequested(setOf({2, 5}), &out, false));
  EXPECT_EQ(members(out), (std::vector<unsigned long>{2}));
  EXPECT_EQ(3u, db.releaseRequested(setOf({2, 5}), &out, false));
  EXPECT_EQ(members(out), (std::vector<unsigned long>{5}));
  EXPECT_EQ(0u, db.releaseRequested(setOf({2, 5}), &out, false));

  DtRequestDatabase moved;
  moved.addRemoteRequest(setOf({2}), 7);
  moved.addRemoteRequest(setOf({2}), 9);
  EXPECT_EQ(7u, moved.releaseRequested(setOf({2}), &out, true));
  EXPECT_EQ(7u, moved.pendingConfirm(2)) << "both requesters now wait for a confirmation";
  EXPECT_EQ(0u, moved.pendingRemoteRequest(2));

  DtRequestDatabase confirm;
  confirm.addPendingConfirm(setOf({4}), 2);
  confirm.addPendingConfirm(setOf({4}), 6);
  confirm.addRemoteRequest(setOf({4}), 8);
  EXPECT_EQ(2u, confirm.releaseConfirm(setOf({4}), &out));
  EXPECT_EQ(0u, confirm.pendingConfirm(4));
  DtAttributeHandleSet unavailable;
  EXPECT_EQ(6u, confirm.unavailablePendingRequests(&unavailable));
  EXPECT_EQ(members(unavailable), (std::vector<unsigned long>{4}));
  EXPECT_EQ(8u, confirm.unavailablePendingRequests(&unavailable));
  unavailable = setOf({1});
  EXPECT_EQ(0u, confirm.unavailablePendingRequests(&unavailable));
  EXPECT_EQ(members(unavailable), (std::vector<unsigned long>{1})) << "an empty map leaves the output alone";
}

TEST(RequestDatabase, CancelMarksFollowTheLastRequest) {
  DtRequestDatabase db;
  db.addRemoteRequest(setOf({1}), 3);
  db.addRemoteRequest(setOf({1}), 5);
  db.cancelRemoteRequest(setOf({1}), 3);
  EXPECT_FALSE(db.isRequestCanceled(1));
  EXPECT_EQ(5u, db.pendingRemoteRequest(1));
  db.cancelRemoteRequest(setOf({1}), 5);
  EXPECT_TRUE(db.isRequestCanceled(1));
  db.addPendingConfirm(setOf({1}), 4);
  EXPECT_FALSE(db.isRequestCanceled(1)) << "a new confirmation clears the mark";
  db.cancelAllRemoteRequest(setOf({2}));
  db.moveRemoteRequestToPendingList(setOf({2}));
  EXPECT_TRUE(db.isRequestCanceled(2)) << "moving requests keeps the marks";
  db.addRemoteRequest(setOf({6}), 4);
  EXPECT_EQ(members(db.requestedByFed(4, false)), (std::vector<unsigned long>{6}));
  EXPECT_EQ(members(db.requestedByFed(4, true)), (std::vector<unsigned long>{1, 6}));
}

// ---- object instance record ----------------------------------------------------------------------------------

// The cars model: Vehicle (speed, position) and its subclass Car (doors, colour, fuel).
class ObjectRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    rid = omtest::ridFrom(dir, "(setqb RTI_strictFomChecking 0)\n");
    cache = std::make_unique<DtParsedFomCache>(rid.get());
    CaptureNotify quiet(QORRti::DtWarn, 1);
    cache->mergeFomModules({QORRti::DtString(omtest::ownData("cars.xml").c_str()), "HLAstandardMIM.xml"},
                           "HLAstandardMIM.xml");
    fom = cache->fom();
    ASSERT_NE(nullptr, fom);
    vehicle = fom->classByName("Vehicle");
    car = fom->classByName("Vehicle.Car");
    ASSERT_NE(nullptr, car);
    speed = car->attrHandle("speed");
    position = car->attrHandle("position");
    doors = car->attrHandle("doors");
    savedMax = DtRtiMtdDestinationList::getMaxDestinations();
    savedSmart = DtRtiMsg::smartForwardingEnabled();
  }
  void TearDown() override {
    DtRtiMtdDestinationList::setMaxDestinations(savedMax);
    DtRtiMsg::setSmartForwardingEnabled(savedSmart);
  }
  std::unique_ptr<DtRtiObject> registered() {
    return std::unique_ptr<DtRtiObject>(DtRtiObject::createRegisteredObject(77, "car-1", car, DtUpdateObject));
  }

  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtParsedFomCache> cache;
  DtFomClassMgr* fom = nullptr;
  DtObjectClassInfo* vehicle = nullptr;
  DtObjectClassInfo* car = nullptr;
  unsigned long speed = 0, position = 0, doors = 0;
  unsigned savedMax = 0;
  bool savedSmart = false;
};

TEST_F(ObjectRecord, RegisteredRecordOwnsThePublishedAttributesAndHandsTheRestToTheLrc) {
  std::unique_ptr<DtRtiObject> none = registered();
  EXPECT_TRUE(none->ownedAttrs().isEmpty()) << "nothing is published yet";
  EXPECT_EQ(car->allAttrs(), none->lrcManagedAttrs());
  EXPECT_EQ(car->numAttributes(), none->numAttributes());

  car->publish(setOf({speed, doors}), nullptr, false, false);
  std::unique_ptr<DtRtiObject> object = registered();
  EXPECT_TRUE(object->owned(speed));
  EXPECT_TRUE(object->ownPriviledgeToDelete()) << "publishing any attribute publishes the privilege to delete";
  EXPECT_FALSE(object->owned(position));
  EXPECT_EQ(members(object->filterOwned(setOf({speed, position}))), (std::vector<unsigned long>{speed}));
  DtAttributeHandleSet const& scratch = object->filterOwned(setOf({doors}));
  EXPECT_EQ(&scratch, &object->filterOwned(setOf({speed}))) << "one scratch set holds the last result";

  // Per-attribute transport starts at the class's and returns to it when the attribute is taken again.
  EXPECT_EQ(car->attrTransport(position), object->attrTransport(position));
  object->setAttrTransport(position, 1 - object->attrTransport(position));
  object->takeAttrs(setOf({position}));
  EXPECT_EQ(car->attrTransport(position), object->attrTransport(position));
  EXPECT_THROW(object->attrTransport(car->numAttributes()), rti1516e::AttributeNotDefined);
  EXPECT_TRUE(object->attrHasDimensions(position)) << "no region set counts as having dimensions";

  object->giveToRti(setOf({doors}));
  EXPECT_TRUE(object->rtiOwned(doors));
  object->lrcUnmanage(setOf({doors}));
  EXPECT_FALSE(object->lrcManagedAttrs().isMember(doors));
  EXPECT_TRUE(object->rtiOwned(doors)) << "unmanaging leaves the RTI's ownership";

  // Released attributes leave the record with their other requesters: the next federate is served next.
  object->addRemoteRequest(setOf({speed}), 7);
  object->addRemoteRequest(setOf({speed}), 9);
  object->addRemoteRequest(setOf({doors}), 3);
  DtAttributeHandleSet out;
  EXPECT_EQ(7u, object->releaseRequested(setOf({speed, doors}), &out, false));
  EXPECT_FALSE(object->owned(speed));
  EXPECT_EQ(3u, object->releaseRequested(setOf({speed, doors}), &out, false));
  EXPECT_EQ(0u, object->releaseRequested(setOf({speed, doors}), &out, false));

  object->addRequest(setOf({position}), true);
  object->addRequest(setOf({position}), false);
  EXPECT_TRUE(object->pendingUncondRequest(position));
  EXPECT_FALSE(object->pendingRequestIfAvail(position)) << "an unconditional request replaces an if-available one";
}

// Reflected values are filtered by this federate's subscription of the known class: unsubscribed attributes
// go, and so does an expected attribute whose value is empty.
TEST_F(ObjectRecord, TheExpectedValuesAreTheSubscribedOnesThatCarryAValue) {
  car->subscribe(setOf({speed, doors}), false, true);
  std::unique_ptr<DtRtiObject> object(DtRtiObject::createDiscoveredObject(78, "car-2", car, car, DtUpdateObject));
  EXPECT_TRUE(object->expecting(speed, 0));
  EXPECT_FALSE(object->expecting(position, 0));
  rti1516e::AttributeHandleValueMap map;
  DtAhvps values(&map);
  values.add(speed, "fast", 4);
  values.add(position, "here", 4);
  values.add(doors, "", 0);
  EXPECT_EQ(2u, object->expectedCount(values, 0)) << "an empty value is still an expected attribute";

  rti1516e::AttributeHandleValueMap selectedMap;
  DtAhvps selected(&selectedMap);
  selected.add(position, "stale", 5);
  object->selectExpected(selected, values, 0);
  ASSERT_EQ(1u, selected.size()) << "the output is emptied first; the empty doors value is skipped";
  EXPECT_EQ(speed, selected.getHandle(0));
  unsigned length = 0;
  char const* data = selected.getValuePointer(0, length);
  EXPECT_EQ("fast", std::string(data, length));
  EXPECT_NE(static_cast<void const*>(data), map.begin()->second.data()) << "a copy, not the input's bytes";

  object->removeUnexpected(values, 0);
  ASSERT_EQ(2u, values.size());
  EXPECT_EQ(speed, values.getHandle(0));
  EXPECT_EQ(doors, values.getHandle(1)) << "removal looks at the subscription only";

  // Known as the base class, the subclass's attributes are not expected.
  object->setKnownClass(vehicle);
  EXPECT_FALSE(object->expecting(doors, 0));
  car->subscribe(DtAttributeHandleSet(), false, true);
}

TEST_F(ObjectRecord, SubscribersMakeTheDestinationsAndTheUpdateAdvisories) {
  DtRtiMtdDestinationList::setMaxDestinations(16);
  DtRtiMsg::setSmartForwardingEnabled(true);
  car->publish(setOf({speed, position}), nullptr, false, false);
  std::unique_ptr<DtRtiObject> object = registered();

  object->remoteSubscribe(3, setOf({speed, doors}));
  EXPECT_EQ(members(object->updateOnAttrs()), (std::vector<unsigned long>{speed}))
      << "only owned attributes are subscribed on the object";
  std::unique_ptr<DtBitMask> mask = object->getDestinations(setOf({speed}));
  EXPECT_TRUE(mask->getBit(3));
  EXPECT_EQ(1u, mask->numSet());
  EXPECT_TRUE(object->getDestinations(setOf({position}))->isEmpty());

  object->remotePassiveSubscribe(5, setOf({position}));
  EXPECT_TRUE(object->getDestinations(setOf({position}))->getBit(5));
  EXPECT_FALSE(object->isUpdateOn(position)) << "a passive subscriber does not turn updates on";

  object->remoteUnsubscribe(3, setOf({speed}));
  EXPECT_FALSE(object->isUpdateOn(speed));
  EXPECT_TRUE(object->getDestinations(setOf({speed}))->isEmpty());

  object->setTimeToUseDestinations(QORRti::DtAbsRealTime() + 60.0);
  std::unique_ptr<DtBitMask> early = object->getDestinations(setOf({speed}));
  for (unsigned i = 0; i < 16; ++i) EXPECT_TRUE(early->getBit(i)) << "all destinations until the delay passes";

  object->setOwnerHandle(4);
  object->addAttributeOwner(9, setOf({0, speed}));
  object->addAttributeOwner(11, setOf({speed}));
  std::unique_ptr<DtBitMask> owners(object->getAttributeOwnerDestinationMask(nullptr));
  EXPECT_TRUE(owners->getBit(4));
  EXPECT_TRUE(owners->getBit(9));
  EXPECT_FALSE(owners->getBit(11)) << "a later owner of an attribute does not replace the first";
  EXPECT_EQ(2u, owners->numSet()) << "the owner of attribute 0 alone does not count";
}

TEST_F(ObjectRecord, DestinationsAndRatesStaySoundWithoutDestinationsOrRates) {
  // Smart forwarding off: no destinations at all. Masks, handles and tiers must neither divide by zero nor
  // index outside their storage.
  DtRtiMtdDestinationList::setMaxDestinations(0);
  DtRtiMsg::setSmartForwardingEnabled(false);
  car->publish(setOf({speed}), nullptr, false, false);
  std::unique_ptr<DtRtiObject> object = registered();
  object->remoteSubscribe(700, setOf({speed}));
  EXPECT_TRUE(object->isUpdateOn(speed));
  EXPECT_TRUE(object->getDestinations()->isEmpty());
  std::unique_ptr<DtBitMask> owners(object->getAttributeOwnerDestinationMask(nullptr));
  EXPECT_EQ(0u, DtRtiMtdDestinationList::destinationIndex(0));

  EXPECT_THROW(object->getUpdateRate(speed), rti1516e::AttributeNotDefined);
  EXPECT_EQ(0u, object->computeAttrOffset(speed));
  // The FOM's rates in their order by name: "Idle" without a value, then "Slow" at 2 per second.
  QORRti::DtFedTarget::UpdateRateSet rates;
  for (auto const& [name, rate] : {std::pair<char const*, float>{"Slow", 2.0f}, {"Idle", 0.0f}}) {
    auto entry = boost::make_shared<QORRti::DtUpdateRateType>();
    entry->name = name;
    entry->rate = rate;
    rates.insert(entry);
  }
  object->initUpdateRates(rates);
  EXPECT_EQ(0.0, object->getUpdateRate(speed));
  EXPECT_EQ(1u, object->computeAttrOffset(speed)) << "every tier is due at first; the lowest rate's is taken";
  EXPECT_EQ(0u, object->computeAttrOffset(speed)) << "a rate of zero never falls due again";
  EXPECT_TRUE(object->okToReceive(speed, 0.0f)) << "an attribute without a subscribed rate is always taken";
}

TEST_F(ObjectRecord, DiscoveredClassesRederiveTheSubscriptionsOfAFederate) {
  DtRtiMtdDestinationList::setMaxDestinations(16);
  DtRtiMsg::setSmartForwardingEnabled(true);
  DtRtiObject::setUseDiscoveredClass(true);
  car->publish(setOf({speed, doors}), nullptr, false, false);
  std::unique_ptr<DtRtiObject> object = registered();
  omtest::RecordingSink sink;
  vehicle->remoteSubscribe(setOf({speed}), 6, false, &sink);
  car->remoteSubscribe(setOf({doors}), 6, false, &sink);
  EXPECT_FALSE(object->isDiscovered(6));
  object->setDiscoveredClass(6, *vehicle);
  EXPECT_EQ(vehicle->handle(), object->discoveredClass(6));
  EXPECT_EQ(members(object->updateOnAttrs()), (std::vector<unsigned long>{speed}));
  object->setDiscoveredClass(6, *car);
  EXPECT_EQ(members(object->updateOnAttrs()), (std::vector<unsigned long>{doors})) << "the subclass's set replaces";
  object->removeDiscoveredClass(6);
  EXPECT_TRUE(object->updateOnAttrs().isEmpty());
  EXPECT_FALSE(object->getDestinations()->getBit(6));
  DtRtiObject::setUseDiscoveredClass(false);
  EXPECT_TRUE(object->isDiscovered(6)) << "without discovered classes every federate counts as discovering";
  EXPECT_EQ(car->handle(), object->discoveredClass(6));
}

// A restored record takes the saved update-on set, then the discovered classes re-derive it from the remote
// subscriptions the class records hold now: an attribute nobody subscribes any more is off.
TEST_F(ObjectRecord, ARestoredRecordsUpdatesFollowTheRederivedSubscriptions) {
  DtRtiMtdDestinationList::setMaxDestinations(16);
  DtRtiMsg::setSmartForwardingEnabled(true);
  DtRtiObject::setUseDiscoveredClass(true);
  car->publish(setOf({speed, doors}), nullptr, false, false);
  std::unique_ptr<DtRtiObject> object = registered();
  omtest::RecordingSink sink;
  vehicle->remoteSubscribe(setOf({speed}), 6, false, &sink);
  object->setDiscoveredClass(6, *vehicle);
  object->turnUpdateOn(setOf({speed, doors}));
  ASSERT_EQ(members(object->updateOnAttrs()), (std::vector<unsigned long>{speed, doors}));
  std::vector<char> packet(object->encodedLength());
  object->encode(packet.data());
  std::unique_ptr<DtRtiObject> restored(DtRtiObject::createEmptyObject());
  ASSERT_TRUE(restored->decode(reinterpret_cast<unsigned char const*>(packet.data()), fom));
  EXPECT_EQ(vehicle->handle(), restored->discoveredClass(6));
  EXPECT_EQ(members(restored->updateOnAttrs()), (std::vector<unsigned long>{speed}))
      << "doors has no subscriber: its saved advisory does not stand";
  DtRtiObject::setUseDiscoveredClass(false);
}

// A copy carries what the attributes are sent with and whom the object belongs to, and starts without the
// per-federate bookkeeping; an assignment takes the same but keeps the target's own owner, update type, requests,
// scope, advisories and destination timing.
TEST_F(ObjectRecord, CopyAndAssignmentTakeTheIdentityAndSendingSettingsAndLeaveTheBookkeeping) {
  DtRtiMtdDestinationList::setMaxDestinations(16);
  DtRtiMsg::setSmartForwardingEnabled(true);
  car->publish(setOf({speed, position}), nullptr, false, false);
  std::unique_ptr<DtRtiObject> source = registered();
  source->setIsKnown(true);
  source->setOwnerHandle(5);
  source->markAsUpdated();
  source->setAttrTransport(speed, 0);
  source->setAttrOrder(speed, 1);
  source->addDivesting(setOf({position}));
  DtBitMask only(16);
  only.setBit(3, true);
  source->overrideDestinations(only);
  source->setTimeToUseDestinations(42.0);
  source->addRequest(setOf({doors}), false);
  source->addSkipPendingConfirm(setOf({doors}), 9);
  source->addToScope(setOf({speed}));
  source->turnUpdateOn(setOf({speed, position}));

  struct Check {
    char const* what;
    DtRtiObject const* record;
  };
  DtRtiObject copy(*source);
  std::unique_ptr<DtRtiObject> assigned(
      DtRtiObject::createDiscoveredObject(90, "other", vehicle, vehicle, DtUpdateMomFederate));
  assigned->setOwnerHandle(11);
  assigned->addToScope(doors);
  assigned->setTimeToUseDestinations(7.0);
  *assigned = *source;
  for (Check const c : {Check{"copy", &copy}, Check{"assigned", assigned.get()}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(77u, c.record->objHandle());
    EXPECT_STREQ("car-1", c.record->objName());
    EXPECT_EQ(car, c.record->actualClass());
    EXPECT_EQ(car->handle(), c.record->knownClassHandle());
    EXPECT_TRUE(c.record->isKnown());
    EXPECT_TRUE(c.record->hasBeenUpdated());
    EXPECT_EQ(source->ownedAttrs(), c.record->ownedAttrs());
    EXPECT_EQ(source->lrcManagedAttrs(), c.record->lrcManagedAttrs());
    EXPECT_EQ(members(c.record->divestingAttrs()), (std::vector<unsigned long>{position}));
    EXPECT_EQ(0u, c.record->attrTransport(speed));
    EXPECT_EQ(1u, c.record->attrOrder(speed));
    std::unique_ptr<DtBitMask> mask = c.record->getDestinations();
    ASSERT_NE(nullptr, mask);
    EXPECT_TRUE(mask->getBit(3)) << "the destination override travels";
    EXPECT_EQ(0u, c.record->requestCount()) << "no requests";
    EXPECT_TRUE(c.record->pendingSkipConfirmAttributes().isEmpty());
  }
  // The copy starts afresh where the assignment keeps its own.
  EXPECT_EQ(5u, copy.ownerHandle());
  EXPECT_EQ(DtUpdateObject, copy.updateType());
  EXPECT_FALSE(copy.inScope());
  EXPECT_FALSE(copy.isUpdateOn());
  EXPECT_EQ(42.0, copy.timeToUseDestinations());
  EXPECT_EQ(11u, assigned->ownerHandle());
  EXPECT_EQ(DtUpdateMomFederate, assigned->updateType());
  EXPECT_EQ(members(assigned->inScopeAttrs()), (std::vector<unsigned long>{doors}));
  EXPECT_EQ(7.0, assigned->timeToUseDestinations());
  // The source is untouched and its own override stays its own.
  source->overrideDestinations(DtBitMask(16));
  EXPECT_TRUE(copy.getDestinations()->getBit(3));
  EXPECT_EQ(members(source->pendingSkipConfirmAttributes()), (std::vector<unsigned long>{doors}));
  *assigned = *assigned;
  EXPECT_EQ(77u, assigned->objHandle()) << "self-assignment changes nothing";
}

// Recording the same class again changes nothing; another class re-derives the federate's subscriptions from it,
// and a class without a subscription record for the federate leaves its destination bit (a passive one) alone.
TEST_F(ObjectRecord, ADiscoveredClassIsReappliedOnlyWhenItChanges) {
  DtRtiMtdDestinationList::setMaxDestinations(16);
  DtRtiMsg::setSmartForwardingEnabled(true);
  DtRtiObject::setUseDiscoveredClass(true);
  car->publish(setOf({speed, position}), nullptr, false, false);
  std::unique_ptr<DtRtiObject> object = registered();
  omtest::RecordingSink sink;
  vehicle->remoteSubscribe(setOf({speed}), 6, false, &sink);
  object->setDiscoveredClass(6, *vehicle);
  ASSERT_TRUE(object->isUpdateOn(speed));
  object->remoteUnsubscribe(6, speed);
  object->setDiscoveredClass(6, *vehicle);
  EXPECT_FALSE(object->isUpdateOn(speed)) << "the same class again re-derives nothing";
  EXPECT_FALSE(object->getDestinations(setOf({speed}))->getBit(6));

  ASSERT_EQ(nullptr, car->remoteSubscription(6));
  object->remotePassiveSubscribe(6, position);
  object->setDiscoveredClass(6, *car);
  EXPECT_EQ(car->handle(), object->discoveredClass(6));
  EXPECT_TRUE(object->getDestinations(setOf({position}))->getBit(6)) << "no subscription record: the bit stays";
  EXPECT_FALSE(object->isUpdateOn(position));
  DtRtiObject::setUseDiscoveredClass(false);
}

// A federate whose two region sets both subscribe an attribute loses both when its subscriptions are forgotten,
// so that the attribute's updates turn off once nobody subscribes.
TEST_F(ObjectRecord, ForgettingAFederateDropsEveryRegionSetOfIt) {
  DtRtiMtdDestinationList::setMaxDestinations(16);
  DtRtiMsg::setSmartForwardingEnabled(true);
  car->publish(setOf({speed}), nullptr, false, false);
  std::unique_ptr<DtRtiObject> object = registered();
  object->remoteSubscribeRegion(6, 100, speed);
  object->remoteSubscribeRegion(6, 200, speed);
  object->remoteSubscribeRegion(9, 300, speed);
  object->removeDiscoveredClass(6);
  EXPECT_TRUE(object->isUpdateOn(speed)) << "federate 9 still subscribes";
  EXPECT_FALSE(object->getDestinations(setOf({speed}))->getBit(6));
  object->remoteUnsubscribeRegion(9, 300, speed);
  EXPECT_FALSE(object->isUpdateOn(speed)) << "no set of federate 6 is left behind";
  EXPECT_TRUE(object->getDestinations(setOf({speed}))->isEmpty());
  // A set that was dropped can subscribe again afresh.
  object->remoteSubscribeRegion(6, 200, speed);
  EXPECT_TRUE(object->getDestinations(setOf({speed}))->getBit(6));
}

// Ownership leaving takes every subscriber and bit of the attributes; coming back re-applies the subscriptions the
// discovered classes hold.
TEST_F(ObjectRecord, DivestingClearsTheSubscribersAndAcquiringReappliesThem) {
  DtRtiMtdDestinationList::setMaxDestinations(16);
  DtRtiMsg::setSmartForwardingEnabled(true);
  DtRtiObject::setUseDiscoveredClass(true);
  car->publish(setOf({speed, position}), nullptr, false, false);
  std::unique_ptr<DtRtiObject> object = registered();
  omtest::RecordingSink sink;
  vehicle->remoteSubscribe(setOf({speed, position}), 6, false, &sink);
  object->setDiscoveredClass(6, *vehicle);
  object->remotePassiveSubscribe(7, speed);
  object->remoteSubscribeRegion(8, 100, speed);
  object->divestRemoteSubscriptions(setOf({speed, 300}));
  EXPECT_FALSE(object->isUpdateOn(speed));
  EXPECT_TRUE(object->getDestinations(setOf({speed}))->isEmpty()) << "passive and region bits go too";
  EXPECT_TRUE(object->isUpdateOn(position)) << "attributes outside the set keep theirs";

  object->acquireRemoteSubscriptions(DtAttributeHandleSet(), fom);
  EXPECT_TRUE(object->isUpdateOn(speed)) << "the set passed is not consulted";
  std::unique_ptr<DtBitMask> mask = object->getDestinations(setOf({speed}));
  EXPECT_TRUE(mask->getBit(6));
  EXPECT_EQ(1u, mask->numSet()) << "only what the discovered classes record comes back";
  DtRtiObject::setUseDiscoveredClass(false);
}

// An update's values also reach the federates that subscribe an updated attribute at a base class; a handle the
// base class lacks adds nothing from it.
TEST_F(ObjectRecord, UpdatedValuesReachTheBaseClassSubscribers) {
  DtRtiMtdDestinationList::setMaxDestinations(16);
  DtRtiMsg::setSmartForwardingEnabled(true);
  car->publish(setOf({speed, doors}), nullptr, false, false);
  std::unique_ptr<DtRtiObject> object = registered();
  ASSERT_LT(speed, vehicle->attrs().size());
  ASSERT_GE(doors, vehicle->attrs().size());
  vehicle->attrs()[speed].addRemoteSubscription(8);
  object->remoteSubscribe(5, doors);
  rti1516e::AttributeHandleValueMap map;
  DtAhvps values(&map);
  values.add(doors, "4", 1);
  std::unique_ptr<DtBitMask> mask = object->getDestinations(values);
  EXPECT_TRUE(mask->getBit(5));
  EXPECT_FALSE(mask->getBit(8)) << "speed is not among the values";
  values.add(speed, "fast", 4);
  mask = object->getDestinations(values);
  EXPECT_TRUE(mask->getBit(5));
  EXPECT_TRUE(mask->getBit(8));
  EXPECT_FALSE(object->getDestinations(setOf({speed, doors}))->getBit(8)) << "the set form asks no base class";
}

// ---- update rates ------------------------------------------------------------------------------------------

QORRti::DtFedTarget::UpdateRateSet ratesOf(std::vector<std::pair<char const*, float>> const& named) {
  QORRti::DtFedTarget::UpdateRateSet rates;
  for (auto const& [name, rate] : named) {
    auto entry = boost::make_shared<QORRti::DtUpdateRateType>();
    entry->name = name;
    entry->rate = rate;
    rates.insert(entry);
  }
  return rates;
}

double now() { return QORRti::DtAbsRealTime(); }

// Calls until the offset is not 0, at most for the given seconds; 0 when none came.
std::uint32_t nextDue(DtRtiObject& object, unsigned long a, double seconds) {
  double const end = now() + seconds;
  while (now() < end) {
    if (std::uint32_t const tier = object.computeAttrOffset(a)) return tier;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}

// Tiers "Fast" (1, 20 per second) and "Slow" (2, 2 per second): at first both are due and the slower one serves;
// then each falls due one period later; after an idle gap a tier is due for one call per period it missed.
TEST_F(ObjectRecord, RateTiersServeTheSlowestDueTierAndCatchUpAfterAGap) {
  std::unique_ptr<DtRtiObject> object = registered();
  object->initUpdateRates(ratesOf({{"Slow", 2.0f}, {"Fast", 20.0f}}));
  EXPECT_FLOAT_EQ(20.0f, static_cast<float>(object->getUpdateRate(speed))) << "numbered in the order of the names";

  double const before = now();
  EXPECT_EQ(2u, object->computeAttrOffset(speed)) << "every tier is due at first; the slowest serves";
  EXPECT_FLOAT_EQ(20.0f, static_cast<float>(object->getUpdateRate(speed))) << "the fast tier is due next";
  std::uint32_t const second = object->computeAttrOffset(speed);
  if (now() < before + 0.04) EXPECT_EQ(0u, second) << "nothing is due within a period";

  // Until the slow tier is due again, only the fast one serves, never before its period has passed.
  std::uint32_t tier = 0;
  while ((tier = nextDue(*object, speed, 10.0)) == 1) EXPECT_GE(now() - before, 0.049);
  ASSERT_EQ(2u, tier);
  EXPECT_GE(now() - before, 0.499);

  // Idle for more than two slow periods: the slow tier stays due for the calls that catch it up.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(2u, object->computeAttrOffset(speed));
  EXPECT_EQ(2u, object->computeAttrOffset(speed)) << "a missed period is served, not skipped";
}

// Two rates of one value: once both fall due, the later replaces the earlier, which leaves the schedule.
TEST_F(ObjectRecord, TiersOfTheSameRateKeepOnlyOneOfThem) {
  std::unique_ptr<DtRtiObject> object = registered();
  object->initUpdateRates(ratesOf({{"A", 10.0f}, {"B", 10.0f}}));
  EXPECT_EQ(2u, object->computeAttrOffset(speed));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(2u, nextDue(*object, speed, 10.0)) << "call " << i;
}

// Thinning to a subscribed rate of 2 per second: a value is taken at most every (1 - tolerance) / 2 seconds.
// Every call is bracketed by the clock, so each refusal and acceptance bounds the interval from its side.
TEST_F(ObjectRecord, ReceivedValuesAreThinnedToTheSubscribedRate) {
  struct Case {
    float tolerance;
    double interval;
  };
  car->setSubscribedRate(2.0f, "Slow", false);
  for (Case const c : {Case{0.0f, 0.5}, Case{0.1f, 0.45}}) {
    SCOPED_TRACE(c.tolerance);
    std::unique_ptr<DtRtiObject> object(DtRtiObject::createDiscoveredObject(78, "car-2", car, car, DtUpdateObject));
    EXPECT_TRUE(object->okToReceive(position, c.tolerance)) << "the first value is taken";
    double lastBefore = now(), lastAfter = lastBefore;
    // The interval is told from the next longer (or shorter) one by a refusal late in it (or an acceptance early
    // after it); a few cycles give a loaded machine the chance to show both.
    bool lateRefusal = false, earlyAcceptance = false;
    for (int accepted = 0; accepted < 20 && !(lateRefusal && earlyAcceptance);) {
      double const callBefore = now();
      bool const taken = object->okToReceive(position, c.tolerance);
      double const callAfter = now();
      if (taken) {
        ASSERT_GE(callAfter - lastBefore, c.interval - 1e-6) << "taken too early";
        earlyAcceptance = earlyAcceptance || callAfter - lastBefore < c.interval + 0.02;
        lastBefore = callBefore;
        lastAfter = callAfter;
        ++accepted;
      } else {
        ASSERT_LT(callBefore - lastAfter, c.interval + 1e-6) << "refused too late";
        lateRefusal = lateRefusal || callBefore - lastAfter > c.interval - 0.02;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(lateRefusal);
    EXPECT_TRUE(earlyAcceptance);
  }
  car->setSubscribedRate(0.0f, "", false);
}

// The single-attribute scope changes and the set forms of the update advisories.
TEST_F(ObjectRecord, ScopeAndUpdateAdvisoriesChangeByAttributeAndBySet) {
  std::unique_ptr<DtRtiObject> object = registered();
  object->addToScope(speed);
  object->addToScope(doors);
  object->removeFromScope(speed);
  EXPECT_EQ(members(object->inScopeAttrs()), (std::vector<unsigned long>{doors}));
  object->removeFromScope(doors);
  EXPECT_FALSE(object->inScope());
  object->turnUpdateOn(setOf({speed, doors, position}));
  object->turnUpdateOff(setOf({doors}));
  EXPECT_TRUE(object->isUpdateOn(speed));
  EXPECT_FALSE(object->isUpdateOn(doors));
  EXPECT_TRUE(object->isUpdateOn(position));
  object->turnUpdateOff(setOf({speed, position}));
  EXPECT_FALSE(object->isUpdateOn());
}

}  // namespace
