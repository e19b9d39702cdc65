// Other federates' region subscriptions on this federate's own objects: which remote subscription sets need
// each owned attribute, as subscriptions arrive, move and leave and as either side's regions move, and the
// turn-updates-on and turn-updates-off advisories the owner gets from them.
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "ddmObjectFixture.h"
#include "metadataDestList.h"
#include "rtiMsg.h"
#include "rtiObject.h"

using namespace ddmobjtest;

namespace {

// The advisories, in order: true for on.
class Advisories : public Discoveries {
 public:
  struct Advice {
    bool on;
    unsigned long object;
    std::set<unsigned long> attributes;
    bool operator==(Advice const& o) const { return on == o.on && object == o.object && attributes == o.attributes; }
  };
  void turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                      rti1516e::AttributeHandleSet const& set) override {
    note(true, object, set);
  }
  void turnUpdatesOnForObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleSet const& set,
                                      std::wstring const&) override {
    note(true, object, set);
  }
  void turnUpdatesOffForObjectInstance(rti1516e::ObjectInstanceHandle object,
                                       rti1516e::AttributeHandleSet const& set) override {
    note(false, object, set);
  }
  std::vector<Advice> advised;

 private:
  void note(bool on, rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleSet const& set) {
    std::set<unsigned long> attributes;
    for (auto const& a : set) attributes.insert(rti1516e::makeAttributeHandleImpl(a));
    advised.push_back({on, rti1516e::makeObjectInstanceHandleImpl(object), attributes});
  }
};

std::ostream& operator<<(std::ostream& out, Advisories::Advice const& a) {
  out << (a.on ? "on " : "off ") << a.object << " {";
  for (unsigned long h : a.attributes) out << " " << h;
  return out << " }";
}

class RemoteSubscription : public ObjectDdm {
 protected:
  void SetUp() override {
    ObjectDdm::SetUp();
    advice.advised.clear();
    connection->setFederateAmbassador(&advice);
    objects->enableAttributeRelevanceSwitch();
    publishVehicle();
    // This federate's object: position (and heading, when asked) through set 300002 over Range [0, 10).
    mine = region(0, 10);
  }
  void TearDown() override {
    connection->setFederateAmbassador(&seen);
    ObjectDdm::TearDown();
  }
  std::uint64_t registerCar(std::vector<unsigned long> const& regioned = {}) {
    std::vector<unsigned long> const attributes = regioned.empty() ? std::vector<unsigned long>{position} : regioned;
    std::uint64_t const object =
        objects->registerObjectInstanceWithRegions(vehicle, pairs(attributes, {mine}), nullptr);
    record = objects->ownedObj(object);
    // Narrowed to the subscribers at once, not after the forwarding delay.
    record->setTimeToUseDestinations(0.0);
    return object;
  }
  // Federate 5 tells the owner that it discovered the object as a Vehicle (or as the class given).
  void discoveredBy(std::uint64_t object, unsigned long federate = theOther, unsigned long cls = 0) {
    DtDiscObjMsg message;
    message.setFederateHandle(federate);
    message.setObjHandle(static_cast<unsigned long>(object));
    message.setClassHandle(cls != 0 ? cls : vehicle);
    message.setOwnerHandle(theSelf);
    connection->processMsg(message);
  }
  // A subscription set of federate 5 over Range [lower, upper): its region is set - 1.
  void subscriptionSet(std::uint64_t set, std::uint64_t lower, std::uint64_t upper) {
    receiveRegion(static_cast<unsigned long>(set - 1), lower, upper);
    receiveRegionSet(1, set, "0.0.0.0", {static_cast<unsigned long>(set - 1)});
  }
  Advisories::Advice on(std::uint64_t object, std::set<unsigned long> const& a) {
    return {true, static_cast<unsigned long>(object), a};
  }
  Advisories::Advice off(std::uint64_t object, std::set<unsigned long> const& a) {
    return {false, static_cast<unsigned long>(object), a};
  }

  Advisories advice;
  unsigned long mine = 0;
  DtRtiObject* record = nullptr;
};

using Advice = std::vector<Advisories::Advice>;

}  // namespace

// ---- a subscription arriving ---------------------------------------------------------------------------------

TEST_F(RemoteSubscription, ASubscriptionSetTurnsUpdatesOnOnlyWhereItMatchesAndOverlapsThePublicationSet) {
  struct Case {
    char const* name;
    std::uint64_t lower, upper;
    bool discoveredFirst;
    bool on;
  };
  for (Case const c :
       {Case{"overlapping, discovered first", 5, 8, true, true},
        Case{"overlapping, discovered after", 5, 8, false, true}, Case{"apart, discovered first", 30, 40, true, false},
        Case{"apart, discovered after", 30, 40, false, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::uint64_t const object = registerCar();
    if (c.discoveredFirst) discoveredBy(object);
    subscriptionSet(500006, c.lower, c.upper);
    subscribes(500006, {position, heading});
    if (!c.discoveredFirst) discoveredBy(object);
    // heading is published without a region, which every region overlaps.
    EXPECT_EQ(c.on, record->isUpdateOn(position));
    EXPECT_TRUE(record->isUpdateOn(heading));
    std::set<unsigned long> const started =
        c.on ? std::set<unsigned long>{position, heading} : std::set<unsigned long>{heading};
    EXPECT_EQ((Advice{on(object, started)}), advice.advised);
  }
}

TEST_F(RemoteSubscription, ASubscriptionFromAFederateThatHasNotDiscoveredTheObjectWaitsForTheDiscovery) {
  std::uint64_t const object = registerCar();
  subscriptionSet(500006, 5, 8);
  subscribes(500006, {position});
  EXPECT_FALSE(record->isUpdateOn(position));
  EXPECT_TRUE(advice.advised.empty());
  // Discovered under another federate's name: still nobody who subscribes.
  discoveredBy(object, 7);
  EXPECT_FALSE(record->isUpdateOn(position));
  {
    // A class the object model lacks is warned of and records nothing.
    CaptureNotify warnings(QORRti::DtWarn, 2);
    discoveredBy(object, theOther, 999);
    EXPECT_TRUE(warnings.contains("Received an unknown discovered class handle 999 from federate 5\n"))
        << warnings.text();
    EXPECT_FALSE(record->isDiscovered(theOther));
    EXPECT_FALSE(record->isUpdateOn(position));
    EXPECT_TRUE(advice.advised.empty());
  }
  discoveredBy(object);
  EXPECT_EQ((Advice{on(object, {position})}), advice.advised);
}

// ---- regions moving --------------------------------------------------------------------------------------------

TEST_F(RemoteSubscription, RegionsMovingApartAndBackAdviseOffAndOn) {
  struct Case {
    char const* name;
    bool remoteMoves;
    bool discovered;
  };
  for (Case const c : {Case{"the subscriber's region", true, true}, Case{"the owner's region", false, true},
                       Case{"the owner's region, not yet discovered", false, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::uint64_t const object = registerCar();
    if (c.discovered) discoveredBy(object);
    // Apart at first when not discovered: the owner's move makes the overlap.
    subscriptionSet(500006, c.discovered ? 5 : 30, c.discovered ? 8 : 40);
    subscribes(500006, {position});
    Advice expected;
    if (c.discovered) {
      expected.push_back(on(object, {position}));
    } else {
      move(mine, 30, 35);
      expected.push_back(on(object, {position}));
    }
    ASSERT_EQ(expected, advice.advised);
    ASSERT_TRUE(record->isUpdateOn(position));

    if (c.remoteMoves)
      receiveRegion(500005, 60, 70);
    else
      move(mine, 80, 90);
    expected.push_back(off(object, {position}));
    EXPECT_EQ(expected, advice.advised);
    EXPECT_FALSE(record->isUpdateOn(position));

    if (c.remoteMoves)
      receiveRegion(500005, 5, 8);
    else
      move(mine, c.discovered ? 0 : 30, c.discovered ? 10 : 35);
    expected.push_back(on(object, {position}));
    EXPECT_EQ(expected, advice.advised);
  }
}

TEST_F(RemoteSubscription, AMoveThatKeepsTheOverlapAdvisesNothing) {
  std::uint64_t const object = registerCar();
  discoveredBy(object);
  subscriptionSet(500006, 5, 8);
  subscribes(500006, {position});
  advice.advised.clear();
  receiveRegion(500005, 2, 9);
  move(mine, 1, 12);
  EXPECT_TRUE(advice.advised.empty());
  EXPECT_TRUE(record->isUpdateOn(position));
}

// ---- a subscription leaving or moving to another set -----------------------------------------------------------

TEST_F(RemoteSubscription, ASubscriptionMovingToAnotherSetIsAdvisedOnceAgainstTheStateBeforeTheRemoval) {
  struct Case {
    char const* name;
    std::uint64_t lower, upper;
    bool staysOn;
  };
  for (Case const c : {Case{"to an overlapping set", 2, 4, true}, Case{"to a set apart", 40, 50, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::uint64_t const object = registerCar();
    discoveredBy(object);
    subscriptionSet(500006, 5, 8);
    subscriptionSet(500008, c.lower, c.upper);
    subscribes(500006, {position});
    advice.advised.clear();
    subscribes(500008, {position});
    EXPECT_EQ(c.staysOn ? Advice{} : Advice{off(object, {position})}, advice.advised);
    EXPECT_EQ(c.staysOn, record->isUpdateOn(position));
    EXPECT_FALSE(objects->hasPendingRemoteUnsubscribe(object));
    EXPECT_EQ(objects->getRemoteSubRegionSet(500008), objects->attrSubRegionSet(theOther, vehicle, position));
  }
}

TEST_F(RemoteSubscription, TheDefaultSetEndsTheRegionSubscriptionAndCompletesTheAdvisoryAtOnce) {
  std::uint64_t const object = registerCar();
  discoveredBy(object);
  subscriptionSet(500006, 5, 8);
  subscribes(500006, {position});
  advice.advised.clear();
  subscribes(0, {position});
  EXPECT_EQ((Advice{off(object, {position})}), advice.advised);
  EXPECT_FALSE(record->isUpdateOn(position));
  EXPECT_FALSE(objects->hasPendingRemoteUnsubscribe(object));
  EXPECT_EQ(nullptr, objects->attrSubRegionSet(theOther, vehicle, position));
  // The region no longer reaches the object when it moves.
  receiveRegion(500005, 6, 7);
  EXPECT_EQ(1u, advice.advised.size());
}

TEST_F(RemoteSubscription, AResigningSubscribersRegionSubscriptionsGoWithIt) {
  std::uint64_t const object = registerCar();
  discoveredBy(object);
  subscriptionSet(500006, 5, 8);
  subscribes(500006, {position});
  advice.advised.clear();
  DtResignMsg resign;
  resign.setFederateHandle(theOther);
  objects->processResign(resign);
  EXPECT_EQ((Advice{off(object, {position})}), advice.advised);
  EXPECT_FALSE(record->isUpdateOn(position));
  EXPECT_EQ(nullptr, objects->attrSubRegionSet(theOther, vehicle, position));
}

TEST_F(RemoteSubscription, WithoutAdvisoriesNothingIsHeldBackForThem) {
  objects->disableAttributeRelevanceSwitch();
  std::uint64_t const object = registerCar();
  discoveredBy(object);
  subscriptionSet(500006, 5, 8);
  subscribes(500006, {position});
  EXPECT_TRUE(record->isUpdateOn(position));
  subscribes(0, {position});
  EXPECT_FALSE(record->isUpdateOn(position));
  EXPECT_FALSE(objects->hasPendingRemoteUnsubscribe(object));
  EXPECT_TRUE(advice.advised.empty());
}

// ---- ownership -------------------------------------------------------------------------------------------------

TEST_F(RemoteSubscription, AcquiredAttributesTakeOnTheRegionSubscriptionsOfTheFederatesThatDiscoveredTheObject) {
  // Federate 5's object, updated by it through its set 500002; federate 7 subscribes position through 700006
  // and has discovered the object.
  remotePublisher(0, 10);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {mine}), true, "");
  DtRtiObject* far = objects->knownObj(theObject);
  ASSERT_NE(nullptr, far);
  DtRtiObject::setUseDiscoveredClass(true);
  far->setDiscoveredClass(7, *fom->classByHandle(vehicle));
  DtObjRegSetMsg set;
  ddmtest::fillRegionSet(set, 7, 1, 700006, address("0.0.0.0"), {0});
  connection->processMsg(set);
  subscribes(700006, {position}, 7);
  EXPECT_FALSE(far->isUpdateOn(position)) << "not this federate's attribute yet";

  far->takeAttrs(setOf({position}));
  objects->addOwnedObj(far);
  objects->acquireAssociateRegionForUpdates(theObject, setOf({position}));
  EXPECT_TRUE(far->isUpdateOn(position));
  // The subscription is the object's now: the federate leaving the set turns it off.
  subscribes(0, {position}, 7);
  EXPECT_FALSE(far->isUpdateOn(position));
}

// ---- destinations of a federate subscribing through two sets ----------------------------------------------------

class RemoteSubscriptionDestinations : public RemoteSubscription {
 protected:
  void SetUp() override {
    savedMax = DtRtiMtdDestinationList::getMaxDestinations();
    savedSmart = DtRtiMsg::smartForwardingEnabled();
    // After the connection manager's set-up, which sets both from the RID.
    RemoteSubscription::SetUp();
    DtRtiMtdDestinationList::setMaxDestinations(16);
    DtRtiMsg::setSmartForwardingEnabled(true);
    // Publishing sends to everybody for a while; here the subscribers alone count from the start.
    fom->classByHandle(vehicle)->setForcedDestinations(DtBitMask(16), 0.0);
  }
  void TearDown() override {
    RemoteSubscription::TearDown();
    DtRtiMtdDestinationList::setMaxDestinations(savedMax);
    DtRtiMsg::setSmartForwardingEnabled(savedSmart);
  }
  bool reaches(unsigned long federate) { return record->getDestinations(setOf({position}))->getBit(federate); }
  unsigned savedMax = 0;
  bool savedSmart = false;
};

TEST_F(RemoteSubscriptionDestinations, AFederateKeepsItsDestinationWhileAnyOfItsSubscriptionsRemains) {
  std::uint64_t const object = registerCar({position, heading});
  discoveredBy(object);
  subscriptionSet(500006, 5, 8);
  subscriptionSet(500008, 2, 3);
  subscribes(500006, {position});
  subscribes(500008, {heading});
  // Both sets match and overlap the publication set; the federate also names 500008 for position.
  record->remoteSubscribeRegion(theOther, 500008, position);
  ASSERT_TRUE(reaches(theOther));

  record->remoteUnsubscribeRegion(theOther, 500006, position);
  EXPECT_TRUE(reaches(theOther)) << "500008 still subscribes position";
  EXPECT_TRUE(record->isUpdateOn(position));
  record->remoteUnsubscribeRegion(theOther, 500008, position);
  EXPECT_FALSE(reaches(theOther));
  EXPECT_FALSE(record->isUpdateOn(position));

  // A class subscription beside a region subscription: either alone keeps the destination.
  record->remoteSubscribe(theOther, position);
  record->remoteSubscribeRegion(theOther, 500006, position);
  record->remoteUnsubscribe(theOther, position);
  EXPECT_TRUE(reaches(theOther));
  record->remoteSubscribe(theOther, position);
  record->remoteUnsubscribeRegion(theOther, 500006, position);
  EXPECT_TRUE(reaches(theOther));
  record->remoteUnsubscribe(theOther, position);
  EXPECT_FALSE(reaches(theOther));
}

TEST_F(RemoteSubscriptionDestinations, ASetThatDoesNotReachThePublicationSetIsNotRecorded) {
  std::uint64_t const object = registerCar();
  discoveredBy(object);
  subscriptionSet(500006, 30, 40);
  subscribes(500006, {position});
  EXPECT_FALSE(reaches(theOther));
  // The only class subscriber's own region subscription that does not reach turns the updates off.
  record->remoteSubscribe(theOther, position);
  ASSERT_TRUE(record->isUpdateOn(position));
  record->remoteSubscribeRegion(theOther, 500006, position);
  EXPECT_FALSE(record->isUpdateOn(position));
  // Another class subscriber keeps them on.
  record->remoteSubscribe(7, position);
  record->remoteSubscribeRegion(theOther, 500006, position);
  EXPECT_TRUE(record->isUpdateOn(position));
}
