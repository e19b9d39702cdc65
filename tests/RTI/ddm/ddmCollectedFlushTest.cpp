// The object DDM manager's answers to other federates that arrive late: a federate that subscribes with regions
// after an object was registered with regions gets the object's region sets and associations (not a plain
// registration alone); under smart forwarding through the dorazad the association and subscription flushes go
// only to the federates that asked; and an association for an object deleted here is answered with a
// remove-discover. Real object and DDM managers over a connection manager that keeps what is sent and where.
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ddmObjectFixture.h"
#include "metadataDestList.h"
#include "regionSet.h"
#include "rtiMsgs.h"
#include "rtiObject.h"

namespace {

using namespace ddmobjtest;

class CollectedFlush : public ObjectDdm {
 protected:
  void SetUp() override {
    ObjectDdm::SetUp();
    if (HasFatalFailure()) return;
    DtRtiMtdDestinationList::setMaxDestinations(16);
  }
  void TearDown() override {
    DtRtiMtdDestinationList::setMaxDestinations(myMaxDestinations);
    ObjectDdm::TearDown();
  }
  // Internal messages carry destination lists through the dorazad.
  void smartForwarding() {
    rid->setUseDorAzad(1);
    rid->setInternalMsgSmartForwardingWhenUsingDorazad(1);
  }
  // This federate's object registered with position over Range [0, 20).
  std::uint64_t registeredWithRegion() {
    publishVehicle();
    unsigned long const r = region(0, 20);
    return objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {r}), nullptr);
  }
  // Federate f subscribes position through its set over Range [lower, upper).
  void lateSubscriber(unsigned long f, std::uint64_t lower, std::uint64_t upper) {
    unsigned long const r = f * 100000 + 1;
    ddmtest::receiveRegion(*connection, f, r, {DtMsgExtent{{range, lower, upper}, {height, 0, 50}}});
    DtObjRegSetMsg set;
    ddmtest::fillRegionSet(set, f, 1, r + 1, address("0.0.0.0"), {r});
    connection->processMsg(set);
    subscribes(r + 1, {position}, f);
  }
  // Federate f publishes Vehicle's position.
  void publisher(unsigned long f) {
    DtPubObjMsg message;
    message.setFederateHandle(f);
    message.setObjectClassHandle(vehicle);
    message.setAttrHandles(setOf({position}));
    connection->processMsg(message);
  }
  std::vector<SendCapture::Sent> associationsOf(std::uint64_t object) const {
    std::vector<SendCapture::Sent> out;
    for (auto const& s : connection->of(DtAssocPubRegMsgKind))
      if (s.object == object) out.push_back(s);
    return out;
  }

  unsigned const myMaxDestinations = DtRtiMtdDestinationList::getMaxDestinations();
};

// ---- a late subscriber ------------------------------------------------------------------------------------------

TEST_F(CollectedFlush, ALateSubscriberWithRegionsGetsTheObjectsSetAndAssociation) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart forwarding" : "to every federate");
    TearDown();
    SetUp();
    if (smart) smartForwarding();
    std::uint64_t const object = registeredWithRegion();
    std::uint64_t const set = objects->ownedObj(object)->regionSet(position)->regionSetHandle();
    connection->sent.clear();
    lateSubscriber(theOther, 10, 30);
    objects->postTick();
    bool announced = false;
    for (auto const& s : connection->of(DtObjRegSetMsgKind)) announced |= s.set == set && s.type == 0;
    EXPECT_TRUE(announced) << "the publication set was not announced again";
    // One association per set of the object: its regional set and the default set of its other attributes.
    std::vector<SendCapture::Sent> regional;
    for (auto const& a : associationsOf(object)) {
      EXPECT_EQ(smart ? "5" : "all", a.to) << "the association of set " << a.set << " goes to the federate that asked";
      if (a.set == set) regional.push_back(a);
    }
    ASSERT_EQ(1u, regional.size()) << "the association was not sent again";
    EXPECT_EQ(std::vector<unsigned long>{position}, regional[0].attributes);
    // Nothing is left for the next tick.
    connection->sent.clear();
    objects->postTick();
    EXPECT_TRUE(associationsOf(object).empty());
  }
}

// Both subscribers asked before the flush: each hears the one association.
TEST_F(CollectedFlush, TwoLateSubscribersBeforeOneFlushBothGetTheAssociation) {
  smartForwarding();
  std::uint64_t const object = registeredWithRegion();
  connection->sent.clear();
  lateSubscriber(5, 10, 30);
  lateSubscriber(6, 0, 5);
  objects->postTick();
  auto const associations = associationsOf(object);
  ASSERT_FALSE(associations.empty());
  for (auto const& a : associations) EXPECT_EQ("5 6", a.to);
}

// A flush held back by the transmit delay goes out once the delay is over, still only to the federate that asked.
TEST_F(CollectedFlush, ADelayedLateRegistrationKeepsItsDestinations) {
  smartForwarding();
  std::uint64_t const object = registeredWithRegion();
  connection->sent.clear();
  connection->delaying = true;
  lateSubscriber(theOther, 10, 30);
  objects->postTick();
  EXPECT_TRUE(associationsOf(object).empty());
  connection->delaying = false;
  objects->postTick();
  auto const associations = associationsOf(object);
  ASSERT_FALSE(associations.empty());
  for (auto const& a : associations) EXPECT_EQ("5", a.to);
}

// ---- subscription announcements to publishers -------------------------------------------------------------------

TEST_F(CollectedFlush, SubscriptionAnnouncementsGoToEveryPublisherThatAsked) {
  struct Case {
    char const* what;
    bool smart;
    std::vector<unsigned long> publishers;
    char const* to;
  };
  for (Case const& c : {Case{"without smart forwarding", false, {5}, "all"}, Case{"one publisher", true, {5}, "5"},
                        Case{"two publishers before the flush", true, {5, 6}, "5 6"}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.smart) smartForwarding();
    unsigned long const r = region(0, 20);
    objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
    objects->postTick();
    connection->sent.clear();
    for (unsigned long f : c.publishers) publisher(f);
    objects->postTick();
    auto const associations = connection->of(DtAssocSubRegMsgKind);
    ASSERT_EQ(1u, associations.size());
    EXPECT_EQ(c.to, associations[0].to);
    // The next publisher alone hears the next flush.
    connection->sent.clear();
    publisher(7);
    objects->postTick();
    auto const next = connection->of(DtAssocSubRegMsgKind);
    ASSERT_EQ(1u, next.size());
    EXPECT_EQ(c.smart ? "7" : "all", next[0].to);
  }
}

// Two subscription sets of one class: the second announcement reaches the publisher as well as the first.
TEST_F(CollectedFlush, EverySubscriptionSetOfAClassReachesThePublisher) {
  smartForwarding();
  unsigned long const near = region(0, 20), far = region(60, 80);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {near}), true, "");
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({heading}, {far}), true, "");
  objects->postTick();
  connection->sent.clear();
  publisher(5);
  objects->postTick();
  auto const associations = connection->of(DtAssocSubRegMsgKind);
  ASSERT_EQ(2u, associations.size());
  EXPECT_EQ("5", associations[0].to);
  EXPECT_EQ("5", associations[1].to);
}

// ---- an association for an object deleted here ----------------------------------------------------------------

TEST_F(CollectedFlush, AnAssociationForAnObjectDeletedHereIsAnsweredWithOneRemoveDiscover) {
  unsigned long const r = region(0, 100);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  remotePublisher(0, 100);
  ASSERT_TRUE(objects->knownObj(theObject)) << "the remote object was not discovered";
  // Not subscribed any more, so that the association cannot discover the object again.
  objects->unsubscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}));
  objects->localDeleteObj(theObject);
  connection->sent.clear();
  receivePubAssociation(500002, theObject, {position});
  std::vector<SendCapture::Sent> replies;
  for (auto const& s : connection->of(DtDiscObjMsgKind))
    if (s.object == theObject && s.remove) replies.push_back(s);
  ASSERT_EQ(1u, replies.size()) << "no remove-discover for the association";
  EXPECT_EQ("5", replies[0].to);
  // The object is forgotten: a second association is not answered again.
  connection->sent.clear();
  receivePubAssociation(500002, theObject, {position});
  EXPECT_TRUE(connection->of(DtDiscObjMsgKind).empty());
}

// ---- announcements before the federate's first region service ------------------------------------------------

// The object manager is made before the DDM manager: what others announce before this federate's first region
// service is kept, and a later subscription discovers the object without its registration being sent again.
TEST_F(CollectedFlush, RegionSetsAnnouncedBeforeTheFirstRegionServiceAreKept) {
  federate.objects = nullptr;
  federate.ddm = nullptr;
  objects = std::make_unique<DtObjectDataDistMgr1516e>(&federate);
  federate.objects = objects.get();
  objects->postJoinInit();
  federate.ddm = ddm.get();
  remotePublisher(0, 100);
  unsigned long const r = region(0, 100);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  EXPECT_TRUE(objects->knownObj(theObject)) << "the object announced before the subscription was not discovered";
  EXPECT_TRUE(objects->acceptObjectChannel(500002));
}

// ---- region-set announcements and destination lists ------------------------------------------------------------

// The publication set made when the MOM's federate object is registered with its region, and the object's
// association with it, are announced to every federate, not directed: under internal smart forwarding each message
// names them all, without it it carries no destination list at all.
TEST_F(CollectedFlush, APublicationSetAnnouncedToEveryoneNamesEveryFederateUnderSmartForwarding) {
  struct Case {
    char const* name;
    bool smart;
    char const* listed;
  };
  for (Case const& c : {Case{"smart forwarding", true, "all"}, Case{"to every federate", false, "none"}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.smart) smartForwarding();
    publishVehicle();
    unsigned long const r = region(0, 20);
    DtRtiObject object(std::uint64_t(theSelf << 23 | 7), "mine", fom->classByHandle(vehicle), DtUpdateMomFederate);
    std::size_t const before = connection->of(DtObjRegSetMsgKind).size();
    objects->registerAssociateRegionForUpdates(object, setOf({position}), *ddm->localDistributedRegion(r));
    std::vector<SendCapture::Sent> const sets = connection->of(DtObjRegSetMsgKind);
    ASSERT_LT(before, sets.size()) << "the new set is announced";
    SendCapture::Sent const& made = sets[before];
    EXPECT_EQ(0u, made.type) << "a publication set";
    EXPECT_EQ(object.regionSet(position)->regionSetHandle(), made.set);
    EXPECT_EQ(c.listed, made.listed);
    EXPECT_EQ("all", made.to) << "not sent directed";
    // The object's association with the set goes the same way.
    std::vector<SendCapture::Sent> const associations = connection->of(DtAssocPubRegMsgKind);
    ASSERT_FALSE(associations.empty()) << "the association is sent";
    EXPECT_EQ(c.listed, associations.back().listed) << "the association";
    EXPECT_EQ("all", associations.back().to) << "the association is not sent directed";
    objects->removeObjectAssociations(&object);
  }
}

}  // namespace
