// The object DDM manager with a connection manager that captures what it sends: region-set handles, the
// region-set and association announcements, matching with other federates' sets, channels, the collected
// announcements of a delayed tick, and the object services with regions.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "ddmObjectFixture.h"
#include "ddmTestUtil.h"
#include "distributedDdmMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "funnelConnectionMgr.h"
#include "handleHelper.h"
#include "objDdmMgr1516e.h"
#include "objectClassInfo.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "savePacket.h"
#include "saveTestUtil.h"

using namespace ddmobjtest;

// ---- handles and the region-set announcements ------------------------------------------------------------------

TEST_F(ObjectDdm, SetsTakeTheFederatesBlockAfterTheDefaultSetsAndSayWhatKindTheyAre) {
  // The three default sets hold fixed handles: publication 0, active subscription 0 and passive
  // subscription 1. Numbers 0 and 1 are thus taken, and a federate's own sets start at offset 2 of
  // its block. For federate 3 the first is 3 x 100000 + 2 = 300002.
  ASSERT_NE(nullptr, objects->defaultPubRegionSet());
  EXPECT_EQ(0u, objects->defaultPubRegionSet()->regionSetHandle());
  EXPECT_EQ(0u, objects->defaultSubRegionSet()->regionSetHandle());
  EXPECT_EQ(1u, objects->defaultPasRegionSet()->regionSetHandle());
  // The region is made before the capture is emptied, so that whatever its creation sends is not
  // counted with the set announcements below.
  unsigned long const r = region(0, 10);
  connection->sent.clear();

  DtRegionEntryList list;
  list.addRegion(&realization(r));
  // The three creations draw on one handle counter whatever the kind of set, which is why
  // publication, active and passive set get 300002, 300003 and 300004 in the order of these calls.
  DtPubRegionSet* publication = objects->createPubRegionSet(list, DtDdmUpdateDirected);
  DtSubRegionSet* active = objects->createSubRegionSet(realization(r), nullptr, true, true);
  DtSubRegionSet* passive = objects->createSubRegionSet(realization(r), nullptr, true, false);
  EXPECT_EQ(300002u, publication->regionSetHandle());
  EXPECT_EQ(300003u, active->regionSetHandle());
  EXPECT_EQ(300004u, passive->regionSetHandle());

  // The publication set carries its channel, the active set the any-address, the passive set says nothing.
  auto const announced = connection->of(DtObjRegSetMsgKind);
  // Three sets were made and two announcements went out, in creation order, so the indexes below
  // can be read as publication first, active subscription second.
  ASSERT_EQ(2u, announced.size());
  EXPECT_EQ(300002u, announced[0].set);
  // The type field of the message tells the kinds apart: 0 for a publication set, 1 for a
  // subscription set. The receiveRegionSet calls in later tests pass the same numbers as their
  // first argument.
  EXPECT_EQ(0u, announced[0].type);
  EXPECT_EQ("239.10.0.1", announced[0].address);
  EXPECT_EQ(300003u, announced[1].set);
  EXPECT_EQ(1u, announced[1].type);
  // The address is parsed back and asked whether it is the any-address, so the check does not
  // depend on how that address is printed.
  EXPECT_TRUE(QORRti::DtInetAddr(QORRti::DtString(announced[1].address.c_str()), QORRti::DtString()).isAnyAddr())
      << announced[1].address;
}

// A federate may take 100000 handles. Federate 3 starts at 300002, so its last is 400001, and
// federate 4 starts at 400002. One more handle here would equal federate 4's first, so the call
// has to throw rather than count on.
TEST_F(ObjectDdm, RegionSetsBeyondTheFederatesBlockAreRefusedNotWrappedIntoTheNextFederates) {
  for (int i = 0; i < 100000; ++i) objects->uniqueRegionSetHandle();
  EXPECT_NE(std::wstring::npos, whatOf([&] { objects->uniqueRegionSetHandle(); }).find(L"at most 100000 region sets"));
  // A refused creation says so and leaves no set behind.
  unsigned long const r = region(0, 10);
  // The count is compared around the failing call because a set entered in the table before its
  // handle was obtained would stay there without a valid handle.
  std::size_t const before = objects->subRegionSets().count();
  // The counter stays exhausted after the refusal above, so a creation that needs a new handle
  // fails as well, this time through the real creation path.
  EXPECT_THROW(objects->createSubRegionSet(realization(r), nullptr, true, true), rti1516e::RTIinternalError);
  EXPECT_EQ(before, objects->subRegionSets().count());
}

// Region-set handles travel in 32 bits: a federate whose block lies beyond them makes no set rather than send a
// handle that arrives as another federate's.
TEST_F(ObjectDdm, RegionSetHandlesThatCannotTravelIn32BitsAreRefusedWithTheLimit) {
  // Publication, region and object are set up while the federate is still number 3, because the
  // later steps change its handle to values for which sets cannot be made.
  publishVehicle();
  unsigned long const r = region(0, 10);
  std::uint64_t const object = objects->registerObj(vehicle);
  // Changing the federate handle moves the block that new set handles come from. No set has been
  // made yet, so the counter still stands at offset 2 and the next handle is 42949 x 100000 + 2 =
  // 4294900002.
  connection->setFederateHandle(42949);
  // 42949 x 100000 + 67295 is the last handle that fits.
  EXPECT_EQ(4294900002u, objects->uniqueRegionSetHandle());
  // Offset 2 was taken just above. The loop takes offsets 3 to 67294, which leaves 67295 for the
  // next call: 4294900000 + 67295 = 4294967295, the largest 32-bit value.
  for (std::uint64_t n = 3; n < 67295; ++n) objects->uniqueRegionSetHandle();
  EXPECT_EQ(4294967295u, objects->uniqueRegionSetHandle());
  // The text from whatOf starts with the name of the exception thrown, so a find that returns 0
  // checks the type and the later finds check the message.
  std::wstring const refused = whatOf([&] { objects->uniqueRegionSetHandle(); });
  EXPECT_EQ(0u, refused.find(L"RTIinternalError")) << std::string(refused.begin(), refused.end());
  EXPECT_NE(std::wstring::npos, refused.find(L"4294967296")) << "the handle that does not fit";
  EXPECT_NE(std::wstring::npos, refused.find(L"4294967295")) << "the limit";

  // For federate 42950 the block starts at 42950 x 100000 = 4295000000, already above 4294967295,
  // so not even its first set can have a handle.
  connection->setFederateHandle(42950);
  connection->sent.clear();
  // Set and object counts are taken before the refused calls, so the checks after the loop can
  // tell whether a refusal left something behind.
  std::size_t const pubs = objects->pubRegionSets().count(), subs = objects->subRegionSets().count();
  std::size_t const owned = objects->ownedObjects().size();
  // Four services that have to make a region set. No set over region r exists yet, so none of them
  // can share one, and each runs into the handle limit.
  struct Case {
    char const* what;
    std::function<void()> call;
  } const cases[] = {
      {"association", [&] { objects->associateRegionsForUpdates(object, pairs({position}, {r})); }},
      {"registration", [&] { objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {r}), nullptr); }},
      {"active subscription",
       [&] { objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, ""); }},
      {"passive subscription",
       [&] { objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), false, ""); }},
  };
  // The services run one after another on the same manager. A refusal that left half a set behind
  // could therefore be shared by the next case and let it succeed, which the text checks would
  // show.
  for (Case const& c : cases) {
    std::wstring const what = whatOf(c.call);
    EXPECT_EQ(0u, what.find(L"RTIinternalError")) << c.what;
    EXPECT_NE(std::wstring::npos, what.find(L"4294967295")) << c.what;
  }
  EXPECT_EQ(pubs, objects->pubRegionSets().count());
  EXPECT_EQ(subs, objects->subRegionSets().count());
  EXPECT_EQ(owned, objects->ownedObjects().size()) << "a refused registration leaves no object";
  // The refused association leaves the attribute where registration put it, in the default
  // publication set with handle 0.
  EXPECT_EQ(0u, objects->ownedObj(object)->regionSetHandle(position));
  // Nothing may go out before the handle is secured: other federates would otherwise hold a set,
  // an association or an object that does not exist here.
  EXPECT_TRUE(connection->of(DtRegObjMsgKind).empty());
  EXPECT_TRUE(connection->of(DtObjRegSetMsgKind).empty());
  EXPECT_TRUE(connection->of(DtAssocPubRegMsgKind).empty());
  EXPECT_TRUE(connection->of(DtAssocSubRegMsgKind).empty());
}

TEST_F(ObjectDdm, ReceivedSetHandlesAreKeptWholeNotByTheirLow32Bits) {
  remotePublisher(0, 10);
  unsigned long const r = region(0, 10);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  // The true handle must be accepted first; otherwise the refusal of the alias below would prove
  // nothing.
  ASSERT_TRUE(objects->acceptObjectChannel(500002));
  // Adding 2 to the power 32 gives 4295467298, whose low 32 bits are again 500002. A lookup that
  // narrowed its argument would find federate 5's set under this number.
  std::uint64_t const alias = 500002 + (std::uint64_t(1) << 32);
  EXPECT_FALSE(objects->acceptObjectChannel(alias));
  EXPECT_EQ(nullptr, objects->getRemotePubRegionSet(alias));
  // The same check for a set of this federate: 300002 was made by the subscription above, and its
  // alias must not be found in the local table.
  EXPECT_FALSE(objects->subRegionSets().contains(300002 + (std::uint64_t(1) << 32)));
}

TEST_F(ObjectDdm, TheWrappersFallBackToTheDefaultSetsAsTheirKindRequires) {
  unsigned long const r = region(0, 10);
  // The default realization stands for the default region, which appears as member 0 in the region
  // sets.
  DtRegionRealization& d = *ddm->defaultRegionRealization();
  DtRegionRealization& q = realization(r);
  // {0, R} minus R is the default subscription set, found without any message.
  DtSubRegionSet* both = objects->addSubRegion(q, objects->defaultSubRegionSet());
  ASSERT_NE(nullptr, both);
  // Adding a region to the default set yields a different set with both members, so attributes
  // that still use the default set are not affected.
  EXPECT_TRUE(both->isMemberRegion(0));
  EXPECT_TRUE(both->isMemberRegion(q.handle()));
  connection->sent.clear();
  // What remains after the removal is just the default region. The pointer comparison shows that
  // the existing default set is handed back and no second set with the same content is made.
  EXPECT_EQ(objects->defaultSubRegionSet(), objects->removeSubRegion(q, both));
  EXPECT_TRUE(connection->sent.empty());

  // A subscription set losing its only region leaves no set; a publication set falls back to the default.
  DtSubRegionSet* only = objects->addSubRegion(q, nullptr);
  // Null tells the caller that the attribute is no longer subscribed. For publication the answer
  // differs, since an owned attribute without regions is still sent, through the default set.
  EXPECT_EQ(nullptr, objects->removeSubRegion(q, only));
  DtPubRegionSet* published = objects->addPubRegion(q, nullptr);
  // A publication set started from nothing holds the given region alone; the default region is not
  // added to it, or the set would overlap every subscriber.
  EXPECT_FALSE(published->isMemberRegion(0));
  EXPECT_EQ(objects->defaultPubRegionSet(), objects->removePubRegion(q, published));
  // Adding the default region to no set is the other way to reach the combination {0}, and it too
  // ends at the shared default set.
  EXPECT_EQ(objects->defaultPubRegionSet(), objects->addPubRegion(d, nullptr));
  // The same region combination is shared, not made twice.
  EXPECT_EQ(published, objects->addPubRegion(q, nullptr));
}

// ---- the pending association queues ----------------------------------------------------------------------------

TEST_F(ObjectDdm, TwoAttributesOfOneObjectForOneSetGiveOneAssociation) {
  // The object is registered without regions first, so both attributes begin in the default set
  // and the association below is what moves them.
  publishVehicle();
  unsigned long const r = region(0, 10);
  std::uint64_t const object = objects->registerObj(vehicle);
  // Messages of the registration are discarded, leaving the association calls as the only source
  // of what is counted next.
  connection->sent.clear();
  objects->associateRegionsForUpdates(object, pairs({position, heading}, {r}));
  auto const associations = connection->of(DtAssocPubRegMsgKind);
  // The queue groups by set and object: position and heading go to the same pair (300002, object),
  // so one message carries both instead of two with one attribute each.
  ASSERT_EQ(1u, associations.size());
  EXPECT_EQ(300002u, associations[0].set);
  EXPECT_EQ(object, associations[0].object);
  // Compared as sets, because the order of the attributes within the message carries no meaning.
  EXPECT_EQ((std::set<unsigned long>{position, heading}),
            std::set<unsigned long>(associations[0].attributes.begin(), associations[0].attributes.end()));
  EXPECT_FALSE(associations[0].remove);
  // Unassociating every region moves the attributes back to the default set, announcing the removal.
  connection->sent.clear();
  // Both attributes lose their only region, so the set for each becomes the default publication
  // set and the object's record shows handle 0 again.
  objects->unassociateRegionsForUpdates(object, pairs({position, heading}, {r}));
  DtRtiObject* record = objects->ownedObj(object);
  EXPECT_EQ(0u, record->regionSetHandle(position));
  EXPECT_EQ(0u, record->regionSetHandle(heading));
}

// Two objects of one class share a publication set; each object's association is its own.
TEST_F(ObjectDdm, AnObjectLeavingASharedPublicationSetLeavesTheOtherObjectsAssociationAndMatch) {
  publishVehicle();
  unsigned long const r = region(0, 10);
  // Both objects belong to the same federate and class, which lets their associations meet in one
  // set while the per-object records stay apart.
  std::uint64_t const first = objects->registerObj(vehicle), second = objects->registerObj(vehicle);
  objects->associateRegionsForUpdates(first, pairs({position}, {r}));
  objects->associateRegionsForUpdates(second, pairs({position}, {r}));
  // The set from the first association has handle 300002; the second association finds the same
  // region combination and takes no new handle.
  DtPubRegionSet* shared = objects->getPubRegionSet(300002);
  ASSERT_NE(nullptr, shared);
  ASSERT_EQ(shared, objects->ownedObj(second)->regionSet(position)) << "one set for one region combination";
  // Federate 5 subscribes to position with a region overlapping the shared set.
  receiveRegion(500005, 5, 8);
  // Type 1 with the any-address describes a subscription set, here 500006 over region 500005. Its
  // bounds [5, 8) lie inside the local region's [0, 10), so the two sets overlap.
  receiveRegionSet(1, 500006, "0.0.0.0", {500005});
  subscribes(500006, {position});
  // Overlap and a common attribute are both in place at this point, which makes the later checks
  // on the match meaningful.
  ASSERT_TRUE(shared->isMatchOverlap(500006));

  connection->sent.clear();
  objects->unassociateRegionsForUpdates(first, pairs({position}, {r}));
  // The entry by object goes at once, while the entry by class, checked below, has to last as long
  // as another object in the set still uses the attribute. Removing the class entry here would
  // stop the match for the second object.
  EXPECT_EQ(nullptr, shared->objectAttributes(first));
  ASSERT_NE(nullptr, shared->objectAttributes(second));
  EXPECT_TRUE(shared->objectAttributes(second)->isMember(position));
  ASSERT_NE(nullptr, shared->attributes(vehicle)) << "the class association went with the first object";
  EXPECT_TRUE(shared->attributes(vehicle)->isMember(position));
  EXPECT_TRUE(shared->isMatchOverlap(500006)) << "the remote subscriber no longer matches the second object";
  // Only the first object is announced, moving to the default set.
  auto const moved = connection->of(DtAssocPubRegMsgKind);
  // Set 0 in the message is the default publication set. A message for the second object would
  // wrongly tell the others that its regions changed too.
  ASSERT_EQ(1u, moved.size());
  EXPECT_EQ(first, moved[0].object);
  EXPECT_EQ(0u, moved[0].set);

  // The last object leaving ends the association and the match.
  objects->unassociateRegionsForUpdates(second, pairs({position}, {r}));
  // With no object left, the attribute entry for the class goes, and the match with set 500006
  // goes with it, although both regions are still where they were.
  EXPECT_EQ(nullptr, shared->attributes(vehicle));
  EXPECT_FALSE(shared->isMatch(500006));
}

// The same on the receiving side: two of federate 5's objects share its publication set 500002.
TEST_F(ObjectDdm, ARemoteObjectLeavingASharedSetKeepsTheOtherObjectsChannelAndSubscription) {
  // Federate 5's set already has theObject in it; the association below adds a second object of
  // the same class to the same set and channel.
  remotePublisher(0, 10);
  std::uint64_t const other = theObject + 1;
  receivePubAssociation(500002, other, {position});
  unsigned long const r = region(5, 20);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  // One join serves both objects, since the channel belongs to the set and not to the object.
  ASSERT_EQ(1, connection->listens["239.1.2.3"]);
  ASSERT_EQ(2u, seen.discovered.size());
  DtRemoteRegionSet* remote = objects->getRemotePubRegionSet(500002);
  ASSERT_NE(nullptr, remote);

  // The last argument marks the message as a removal. It takes one object out of the remote set;
  // the set itself stays known.
  receivePubAssociation(500002, theObject, {position}, true);
  EXPECT_EQ(nullptr, remote->objectAttributes(theObject));
  ASSERT_NE(nullptr, remote->objectAttributes(other));
  ASSERT_NE(nullptr, remote->attributes(vehicle));
  // The remote set keeps a class entry beside its object entries, and the channel decision depends
  // on it: dropping it with the first object would cut off the updates of the other one.
  EXPECT_TRUE(remote->attributes(vehicle)->isMember(position));
  EXPECT_TRUE(objects->acceptObjectChannel(500002));
  EXPECT_EQ(0, connection->drops["239.1.2.3"]) << "the channel the other object still uses was left";
  // The class must still map position to channel 500002, or updates that arrive on the group would
  // not be read for this attribute.
  EXPECT_TRUE(fom->classByHandle(vehicle)->isSubscribed(position, 500002));

  // This removes the last object. Only now does the set stop carrying position, so the channel is
  // refused and the group left, exactly once.
  receivePubAssociation(500002, other, {position}, true);
  EXPECT_FALSE(objects->acceptObjectChannel(500002));
  EXPECT_EQ(1, connection->drops["239.1.2.3"]);
}

TEST_F(ObjectDdm, UnsubscribingAnActiveSetAssociatesTheAttributesWithTheDefaultSet) {
  unsigned long const r = region(0, 10);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  auto const subscribed = connection->of(DtAssocSubRegMsgKind);
  ASSERT_EQ(1u, subscribed.size());
  // An active subscription is told to the other federates with the handle of its own set, so that
  // publishers can match their sets against it.
  EXPECT_EQ(300002u, subscribed[0].set);
  connection->sent.clear();
  objects->unsubscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}));
  auto const unsubscribed = connection->of(DtAssocSubRegMsgKind);
  ASSERT_EQ(1u, unsubscribed.size());
  // The unsubscription has no message of its own kind here: the attribute is associated with set 0
  // instead, which takes it out of set 300002 for the receivers.
  EXPECT_EQ(0u, unsubscribed[0].set);
  EXPECT_EQ((std::vector<unsigned long>{position}), unsubscribed[0].attributes);
  // The set left without attributes is gone.
  EXPECT_FALSE(objects->subRegionSets().contains(300002));

  // A passive subscription is never associated by region.
  connection->sent.clear();
  // Passive sets are not announced when they are made, so an association naming one would refer to
  // a set that no other federate has heard of.
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), false, "");
  objects->unsubscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}));
  EXPECT_TRUE(connection->of(DtAssocSubRegMsgKind).empty());
  EXPECT_TRUE(connection->of(DtObjRegSetMsgKind).empty());
}

// ---- matching, overlap and channels ----------------------------------------------------------------------------

TEST_F(ObjectDdm, AnOverlappingSubscriptionJoinsTheRemoteChannelOnceAndDiscoversItsObject) {
  remotePublisher(0, 10);
  // Knowing a remote publication set is not enough to listen to it; a local subscription must
  // overlap it first.
  EXPECT_TRUE(connection->listens.empty());
  // Bounds [5, 20) share the part from 5 to 10 with the remote region's [0, 10), which is enough
  // for an overlap.
  unsigned long const r = region(5, 20);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  EXPECT_EQ(1, connection->listens["239.1.2.3"]);
  EXPECT_TRUE(objects->acceptObjectChannel(500002));
  // Discovery follows from the overlap and the association received earlier; no further message
  // from federate 5 is needed.
  EXPECT_EQ((std::vector<unsigned long>{static_cast<unsigned long>(theObject)}), seen.discovered);
  // Its updates are read for the subscribed attribute on that channel.
  EXPECT_TRUE(fom->classByHandle(vehicle)->isSubscribed(position, 500002));

  // Moving the region away stops the flow and leaves the group; moving it back joins again.
  move(r, 50, 60);
  // Region [50, 60) no longer meets [0, 10). Three things must change together: the channel is
  // refused, the group is left and the class stops reading position on that channel.
  EXPECT_FALSE(objects->acceptObjectChannel(500002));
  EXPECT_EQ(1, connection->drops["239.1.2.3"]);
  EXPECT_FALSE(fom->classByHandle(vehicle)->isSubscribed(position, 500002));
  // The new bounds [8, 9) lie inside [0, 10), so a small region within the remote one counts as
  // overlapping just as a partly shared range does.
  move(r, 8, 9);
  EXPECT_TRUE(objects->acceptObjectChannel(500002));
  // The capture counts joins over the whole test, so 2 means the first join plus the one after the
  // region came back.
  EXPECT_EQ(2, connection->listens["239.1.2.3"]);
  EXPECT_TRUE(fom->classByHandle(vehicle)->isSubscribed(position, 500002));
}

TEST_F(ObjectDdm, ASubscriptionThatDoesNotOverlapNeitherJoinsNorDiscovers) {
  remotePublisher(0, 10);
  // Bounds [30, 40) and [0, 10) have nothing in common. The attribute matches, yet without overlap
  // there is neither a join nor a discovery.
  unsigned long const r = region(30, 40);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  EXPECT_TRUE(connection->listens.empty());
  EXPECT_FALSE(objects->acceptObjectChannel(500002));
  EXPECT_TRUE(seen.discovered.empty());
}

TEST_F(ObjectDdm, AChannelStaysJoinedWhileAnotherLocalSetStillNeedsIt) {
  remotePublisher(0, 10);
  // Between them the two regions cover the remote [0, 10). The active set holds the first, the
  // passive set both, so each set overlaps on its own at the start.
  unsigned long const first = region(0, 5), second = region(5, 10);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {first}), true, "");
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {first, second}), false, "");
  // The second subscription finds the channel already joined and must not join again, or joins and
  // drops would no longer pair up.
  ASSERT_EQ(1, connection->listens["239.1.2.3"]);
  // The active set stops overlapping; the passive set still overlaps: the group stays.
  move(first, 70, 80);
  // The passive set still contains the second region [5, 10), and passive subscriptions need the
  // data as much as active ones. Deciding by the active set alone would leave the group too early.
  EXPECT_TRUE(objects->acceptObjectChannel(500002));
  EXPECT_EQ(0, connection->drops["239.1.2.3"]);
  // The remote set's region moves away from both: now it goes.
  receiveRegion(500001, 90, 95);
  // Sending region 500001 again moves it to [90, 95). The first local region now lies at [70, 80)
  // and the second at [5, 10), so no local set needs the channel any more.
  EXPECT_FALSE(objects->acceptObjectChannel(500002));
  EXPECT_EQ(1, connection->drops["239.1.2.3"]);
}

// One call may find that a set is no longer needed by one match and needed by another. Handing the
// same set in both lists must leave the group membership alone, without even a short drop and
// rejoin.
TEST_F(ObjectDdm, AJoinAndADropInOneCallCancelOut) {
  remotePublisher(0, 10);
  DtRemoteRegionSet* remote = objects->getRemotePubRegionSet(500002);
  ASSERT_NE(nullptr, remote);
  objects->applyChannels({remote}, {remote});
  EXPECT_TRUE(connection->listens.empty());
  EXPECT_TRUE(connection->drops.empty());
}

TEST_F(ObjectDdm, AnAssociationThatArrivesBeforeTheSubscriptionIsMatchedWhenTheSubscriptionComes) {
  // The subscription's region set and the remote association cross: the region set first, then the
  // association, then this federate subscribes.
  receiveRegion(500001, 0, 10);
  // The publication set comes complete with its channel address, so the later match needs no
  // further message to know which group to join.
  receiveRegionSet(0, 500002, "239.1.2.3", {500001});
  receivePubAssociation(500002, theObject, {position});
  unsigned long const r = region(0, 10);
  // The subscription has to look through the remote sets already known; otherwise an association
  // that arrived earlier would wait for a message that is not sent again.
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  EXPECT_EQ(1, connection->listens["239.1.2.3"]);
  EXPECT_EQ(1u, seen.discovered.size());

  // A region set naming a realization not yet known binds it when it arrives.
  receiveRegionSet(0, 500004, "239.1.2.4", {500003});
  // Region 500003 is named by the set but has not arrived, so there are no bounds to compare and
  // the channel cannot be accepted.
  EXPECT_FALSE(objects->acceptObjectChannel(500004));
  receivePubAssociation(500004, theObject + 1, {position});
  receiveRegion(500003, 2, 3);
  // With bounds [2, 3) the region overlaps the local [0, 10). Set 500004 and its association were
  // received earlier and take effect now, with a join of their own group and the discovery of the
  // second object.
  EXPECT_TRUE(objects->acceptObjectChannel(500004));
  EXPECT_EQ(1, connection->listens["239.1.2.4"]);
  EXPECT_EQ(2u, seen.discovered.size());
}

TEST_F(ObjectDdm, ARemoteRegionDeletedTakesItsSetsAndChannelWithIt) {
  remotePublisher(0, 10);
  unsigned long const r = region(0, 10);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  ASSERT_TRUE(objects->acceptObjectChannel(500002));
  // The attribute names the set as its publisher before the deletion. This link must be cut when
  // the set goes, or it would point at a set that is no longer there.
  ASSERT_NE(nullptr, objects->attrPubRegionSet(theObject, position));
  DtDeleteRegMsg gone;
  gone.setFederateHandle(theOther);
  gone.setRegionHandle(500001);
  connection->processMsg(gone);
  // The set had region 500001 as its only member, so it cannot outlive the region.
  EXPECT_EQ(nullptr, objects->getRemotePubRegionSet(500002));
  EXPECT_FALSE(objects->acceptObjectChannel(500002));
  // The group must be left while the set's address is still at hand; once the set is gone nothing
  // else in this test would cause the drop.
  EXPECT_EQ(1, connection->drops["239.1.2.3"]);
  // The object's attributes no longer name the deleted set as their publisher.
  EXPECT_EQ(nullptr, objects->attrPubRegionSet(theObject, position));
}

// Remote sets that name a realization before it is announced keep its bare handle; the realization's first
// announcement binds them both ways and evaluates them at once: the overlapping publication set's channel is joined
// and its object discovered.
TEST_F(ObjectDdm, ARealizationAnnouncedAfterTheRemoteSetsThatNameItIsBoundAndEvaluated) {
  // The local subscription stands first, so when the bounds arrive the match can be made at once
  // and nothing else has to trigger it.
  unsigned long const r = region(5, 20);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  receiveRegionSet(0, 500002, "239.1.2.3", {500001});
  receivePubAssociation(500002, theObject, {position});
  // A subscription set naming the same realization is included because both kinds of remote set
  // have to be bound by the one announcement.
  receiveRegionSet(1, 500003, "0.0.0.0", {500001});
  DtRemoteRegionSet* pub = objects->getRemotePubRegionSet(500002);
  DtRemoteRegionSet* sub = objects->getRemoteSubRegionSet(500003);
  ASSERT_NE(nullptr, pub);
  ASSERT_NE(nullptr, sub);
  // The set, its address and its association are known, but without bounds overlap cannot be
  // decided, so nothing is joined or discovered yet.
  EXPECT_FALSE(objects->acceptObjectChannel(500002));
  EXPECT_TRUE(connection->listens.empty());
  EXPECT_TRUE(seen.discovered.empty());

  receiveRegion(500001, 0, 10);
  DtRegionRealization* known = ddm->remoteRegionRealization(500001);
  ASSERT_NE(nullptr, known);
  // Binding goes both ways. The sets now find the realization under the handle they kept, and the
  // realization lists the sets by their handles, publication and subscription sets in separate
  // lists.
  EXPECT_EQ(known, pub->region(500001));
  EXPECT_EQ(known, sub->region(500001));
  EXPECT_EQ(pub, known->objPubRegSetList().lookup(500002));
  EXPECT_EQ(sub, known->objSubRegSetList().lookup(500003));
  // Region [0, 10) overlaps the local [5, 20), so the first announcement already leads to the join
  // and the discovery, without the region being modified again.
  EXPECT_TRUE(objects->acceptObjectChannel(500002));
  EXPECT_EQ(1, connection->listens["239.1.2.3"]);
  EXPECT_EQ((std::vector<unsigned long>{static_cast<unsigned long>(theObject)}), seen.discovered);
}

// An object deleted here and not discovered again answers its owner's next association, once, that it is no longer
// discovered here.
TEST_F(ObjectDdm, AnAssociationForAnObjectDeletedHereIsAnsweredOnceWithARemoveDiscover) {
  remotePublisher(0, 10);
  unsigned long const r = region(5, 20);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  ASSERT_EQ(1u, seen.discovered.size());
  // The deletion is local: the object still exists at federate 5, which believes that it is
  // discovered here.
  objects->localDeleteObj(theObject);
  // Moving the region away matters for the case. With an overlap the next association would
  // discover the object anew instead of answering that it is not discovered.
  move(r, 50, 60);
  ASSERT_FALSE(objects->acceptObjectChannel(500002));
  connection->sent.clear();
  receivePubAssociation(500002, theObject, {position});
  std::vector<SendCapture::Sent> const answers = connection->of(DtDiscObjMsgKind);
  ASSERT_EQ(1u, answers.size());
  // The answer uses the discovery message with its remove flag set, so the owner can take this
  // federate off its list for the object.
  EXPECT_TRUE(answers.front().remove);
  EXPECT_EQ(theObject, answers.front().object);
  // The capture is not cleared in between, so a count still at 1 means that the repeated
  // association was not answered again.
  receivePubAssociation(500002, theObject, {position});
  EXPECT_EQ(1u, connection->of(DtDiscObjMsgKind).size()) << "the object is forgotten after the answer";
  EXPECT_EQ(1u, seen.discovered.size());
}

// A remote set is made from its first region-set message and never remade; only this federate's own publication
// sets are skipped, its subscription sets are taken as any other federate's.
TEST_F(ObjectDdm, RegionSetMessagesMakeARemoteSetOnceAndSkipOnlyOwnPublicationSets) {
  // Two regions with different bounds and two addresses are used, so that any change by the second
  // region-set message would show up in the members or in the address.
  receiveRegion(500001, 0, 10);
  receiveRegion(500003, 20, 30);
  receiveRegionSet(0, 500002, "239.1.2.3", {500001});
  receiveRegionSet(0, 500002, "239.1.2.4", {500003});
  DtRemoteRegionSet const* set = objects->getRemotePubRegionSet(500002);
  ASSERT_NE(nullptr, set);
  EXPECT_TRUE(set->regionList().hasKey(500001));
  EXPECT_FALSE(set->regionList().hasKey(500003)) << "a later message for the set changes nothing";
  EXPECT_EQ("239.1.2.3", std::string(set->address().toDtString(false).c_str()));

  // Both messages name this federate as sender, although their set handles lie in federate 5's
  // block. The skip therefore rests on the sender and the type in the message, not on the handle's
  // number.
  DtObjRegSetMsg ownPublication, ownSubscription;
  ddmtest::fillRegionSet(ownPublication, theSelf, 0, 500006, address("239.1.2.6"), {500001});
  ddmtest::fillRegionSet(ownSubscription, theSelf, 1, 500007, address("0.0.0.0"), {500001});
  connection->processMsg(ownPublication);
  connection->processMsg(ownSubscription);
  EXPECT_EQ(nullptr, objects->getRemotePubRegionSet(500006));
  // The subscription set from this federate is stored among the remote ones like any other, even
  // though the publication set just before it was not.
  EXPECT_NE(nullptr, objects->getRemoteSubRegionSet(500007));
}

// What a received region-set or association message names and this federate does not know is reported on its
// stream and skipped: an unknown realization stays a bare handle of the set, an unknown set or class drops the
// association.
TEST_F(ObjectDdm, UnknownNamesInReceivedRegionMessagesAreReportedAndSkipped) {
  receiveRegion(500001, 0, 10);
  receiveRegionSet(0, 500002, "239.1.2.3", {500001});
  // Each case receives one message, names the stream and text expected for it, and then runs its
  // own check of the state. The cases share one manager, so they use different handles.
  struct Case {
    char const* what;
    std::function<void()> receive;
    QORRti::DtOutputStream* stream;
    std::string text;
    std::function<void()> after;
  };
  // The message is filled by hand because the helper for associations takes no class, and this
  // case needs class 999, which the model does not have.
  auto unknownClassAssociation = [&] {
    DtAssocPubRegMsg message;
    message.setFederateHandle(theOther);
    message.setRegionSetHandle(500002);
    message.setObjectHandle(theObject);
    message.setObjName("far42");
    message.setClassHandle(999);
    message.setAttrHandles(setOf({position}));
    connection->processMsg(message);
  };
  Case const cases[] = {
      {"publication set, unknown realization", [&] { receiveRegionSet(0, 500010, "239.1.2.5", {77}); },
       &QORRti::DtVerbose, "Could not find remote publish region 77\n",
       [&] {
         DtRemoteRegionSet const* set = objects->getRemotePubRegionSet(500010);
         ASSERT_NE(nullptr, set);
         // Key and value are checked apart: the set remembers the number 77, while the lookup
         // gives null until such a realization arrives. A set that dropped the number could not be
         // bound later.
         EXPECT_TRUE(set->regionList().hasKey(77));
         EXPECT_EQ(nullptr, set->regionList().lookup(77));
       }},
      {"subscription set, unknown realization", [&] { receiveRegionSet(1, 500011, "0.0.0.0", {78}); },
       &QORRti::DtVerbose, "Could not find remote subscription region 78\n",
       [&] {
         DtRemoteRegionSet const* set = objects->getRemoteSubRegionSet(500011);
         ASSERT_NE(nullptr, set);
         EXPECT_TRUE(set->regionList().hasKey(78));
       }},
      {"publication association, unknown set", [&] { receivePubAssociation(500099, theObject, {position}); },
       &QORRti::DtInfo, "Region Set does not exist for received Associate Region 500099\n",
       [&] { EXPECT_EQ(nullptr, objects->knownObj(theObject)); }},
      {"subscription association, unknown set", [&] { subscribes(500098, {position}); }, &QORRti::DtInfo,
       "Region Set does not exist for received (Un)Subscribe Region 500098\n",
       [&] { EXPECT_EQ(nullptr, objects->attrSubRegionSet(theOther, vehicle, position)); }},
      {"publication association, unknown class", unknownClassAssociation, &QORRti::DtVerbose,
       "Class descriptor 999 does not exist for received Associate Region 500002\n",
       [&] {
         // The set itself is known and stays as it was; the association is dropped before the
         // object is entered in it, since without a class its attributes cannot be looked up.
         DtRemoteRegionSet const* set = objects->getRemotePubRegionSet(500002);
         ASSERT_NE(nullptr, set);
         EXPECT_EQ(nullptr, set->objectAttributes(theObject));
       }},
  };
  for (Case const& c : cases) {
    // The checks in the table run inside lambdas, so the trace is what ties a failure to its case.
    SCOPED_TRACE(c.what);
    // Both streams are captured at the same time, because the test also has to see that the text
    // does not appear on the other one.
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    CaptureNotify info(QORRti::DtInfo);
    c.receive();
    CaptureNotify& on = c.stream == &QORRti::DtVerbose ? verbose : info;
    CaptureNotify& off = c.stream == &QORRti::DtVerbose ? info : verbose;
    EXPECT_TRUE(on.contains(c.text)) << on.text();
    EXPECT_FALSE(off.contains(c.text)) << "on its own stream only";
    // A fatal assertion in the lambda ends only the lambda. The loop goes on, and the remaining
    // cases are still run.
    c.after();
  }
}

// ---- the collected announcements -------------------------------------------------------------------------------

TEST_F(ObjectDdm, WhileTransmissionIsDelayedPostTickSendsNothingAndLosesNothing) {
  publishVehicle();
  unsigned long const r = region(0, 10);
  // Registration with a region creates set 300002 and sends its own announcements, which are
  // cleared so that the collected ones can be counted apart.
  std::uint64_t const object = objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {r}), nullptr);
  connection->sent.clear();
  connection->delaying = true;
  // Collected twice on purpose: the second call must add nothing to what is already waiting for
  // this object and set.
  objects->collectPendingRegisterWithRegion(*objects->ownedObj(object));
  objects->collectPendingRegisterWithRegion(*objects->ownedObj(object));
  // During the delay this call must leave the waiting entries in place. Emptying them without
  // sending would lose the announcements for good.
  objects->postTick();
  EXPECT_TRUE(connection->of(DtObjRegSetMsgKind).empty());
  EXPECT_TRUE(connection->of(DtAssocPubRegMsgKind).empty());
  connection->delaying = false;
  objects->postTick();
  auto const sets = connection->of(DtObjRegSetMsgKind);
  // The set has to be announced again along with the association, since a receiver that does not
  // know set 300002 reports the association and skips it.
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(300002u, sets[0].set);
  // One association per set, however often it was collected.
  std::vector<SendCapture::Sent> regional;
  // Filtering by set leaves out associations for other sets, such as the default set that the
  // object's remaining attributes use.
  for (auto const& s : connection->of(DtAssocPubRegMsgKind))
    if (s.set == 300002) regional.push_back(s);
  ASSERT_EQ(1u, regional.size());
  EXPECT_EQ(object, regional[0].object);
  EXPECT_EQ((std::vector<unsigned long>{position}), regional[0].attributes);
  // Everything went: a further tick sends nothing more.
  connection->sent.clear();
  objects->postTick();
  EXPECT_TRUE(connection->of(DtAssocPubRegMsgKind).empty());
}

// ---- the services' checks --------------------------------------------------------------------------------------

TEST_F(ObjectDdm, TheServicesRefuseBadRegionsWithTheirTexts) {
  publishVehicle();
  unsigned long const committed = region(0, 10);
  // Naming the dimensions does not commit a region. This one gets neither bounds nor a
  // modification notice, so it has no realization to subscribe with.
  unsigned long const uncommitted = ddm->createRegion({range, height});
  unsigned long const rangeOnly = ddm->createRegion({range});
  ddm->setRangeBounds(rangeOnly, 0, range, 0, 10);
  // Bounds take effect with this call; setting them alone would leave the region in the same state
  // as the uncommitted one above.
  ddm->notifyAboutRegionModification(rangeOnly);
  // Region 500001 is known here but belongs to federate 5. It has to give a different refusal from
  // region 777, which nobody has announced.
  receiveRegion(500001, 0, 10);
  struct Case {
    char const* what;
    std::vector<unsigned long> attributes;
    unsigned long region;
    std::wstring text;
  };
  // Each row has one fault in otherwise good arguments, so the text shows which check refused it.
  // The fourth row uses the committed region with speed, an attribute without the region's
  // dimensions.
  std::vector<Case> const cases = {
      {"unknown region", {position}, 777, L"Region unknown."},
      {"uncommitted region", {position}, uncommitted, L"Region Not Committed"},
      {"another federate's region", {position}, 500001, L"RegionNotCreatedByThisFederate"},
      {"dimension the attribute lacks",
       {speed},
       committed,
       L"Region dimensions must be subset of available dimensions"},
      {"attribute the class lacks", {99}, committed, L"AttributeNotDefined"},
  };
  for (Case const& c : cases) {
    // Subscription is used as the probe for all rows; the region checks come before any set is
    // made, so one row does not influence the next.
    std::wstring const text = whatOf([&] {
      objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs(c.attributes, {c.region}), true, "");
    });
    EXPECT_NE(std::wstring::npos, text.find(c.text)) << c.what << ": " << std::string(text.begin(), text.end());
  }
  // A region over fewer dimensions than the attribute has is fine: the others take their defaults.
  EXPECT_NO_THROW(
      objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {rangeOnly}), true, ""));
  // The region and the attribute are good here, so the refusal can come from the class handle
  // alone.
  EXPECT_THROW(objects->subscribeObjectClassAttributesWithRegions(9999, pairs({position}, {committed}), true, ""),
               rti1516e::ObjectClassNotDefined);
}

// The name is refused before the class is looked at: an unreserved or taken name wins over an unknown or
// unpublished class.
TEST_F(ObjectDdm, RegistrationWithRegionsRefusesTheNameBeforeTheClass) {
  unsigned long const r = region(0, 10);
  struct Case {
    char const* what;
    bool reservation;
    std::uint64_t cls;
    char const* name;
    std::string expected;
  };
  // Turns the first exception into a short word, so the table can state the outcome as text. The
  // specific handlers have to stand before the one for the base class, because C++ takes the first
  // handler that matches.
  auto const outcomeOf = [&](Case const& c) {
    // The reservation switch is set from each row; it stays in the parameters afterwards and
    // carries over to later calls.
    rid->setEnableNameReservation(c.reservation);
    try {
      objects->registerObjectInstanceWithRegions(c.cls, pairs({position}, {r}), c.name);
    } catch (rti1516e::ObjectInstanceNameNotReserved const&) {
      return std::string("NotReserved");
    } catch (rti1516e::ObjectInstanceNameInUse const&) {
      return std::string("InUse");
    } catch (rti1516e::ObjectClassNotDefined const&) {
      return std::string("NotDefined");
    } catch (rti1516e::ObjectClassNotPublished const&) {
      return std::string("NotPublished");
    } catch (rti1516e::Exception const&) {
      return std::string("other");
    }
    // Reached only when the registration succeeds, which no row expects.
    return std::string("none");
  };
  // Vehicle is not published yet.
  for (Case const& c : std::vector<Case>{
           {"unreserved name, unknown class", true, 9999, "free", "NotReserved"},
           {"unreserved name, unpublished class", true, vehicle, "free", "NotReserved"},
           {"no name, unpublished class", true, vehicle, nullptr, "NotPublished"},
       })
    EXPECT_EQ(c.expected, outcomeOf(c)) << c.what;
  // Without the need for a reservation, an object can simply be registered under the name "taken",
  // and an unknown class can then be reached with that name.
  rid->setEnableNameReservation(false);
  publishVehicle();
  objects->registerObj(vehicle, std::string("taken"));
  for (Case const& c : std::vector<Case>{
           {"known object's name, unknown class", false, 9999, "taken", "InUse"},
           {"no name, unknown class", false, 9999, nullptr, "NotDefined"},
       })
    EXPECT_EQ(c.expected, outcomeOf(c)) << c.what;
}

TEST_F(ObjectDdm, AFailedRegistrationChangesNothing) {
  // Reservation is switched off so that the name "car" can be used further down without being
  // reserved first.
  rid->setEnableNameReservation(false);
  unsigned long const r = region(0, 10);
  // Not published yet.
  EXPECT_THROW(objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {r}), nullptr),
               rti1516e::ObjectClassNotPublished);
  // Publishing speed without position makes the class published while the attribute asked for is
  // not, which leads to the second refusal instead of the first.
  objects->publish(vehicle, setOf({0, speed}));
  std::size_t const sets = objects->pubRegionSets().count();
  connection->sent.clear();
  EXPECT_THROW(objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {r}), nullptr),
               rti1516e::AttributeNotPublished);
  EXPECT_THROW(objects->registerObjectInstanceWithRegions(vehicle, pairs({speed}, {777}), nullptr),
               rti1516e::InvalidRegion);
  // Object, set and messages are checked together: all tests on class, attributes and regions have
  // to pass before the registration changes or sends anything.
  EXPECT_TRUE(objects->ownedObjects().empty());
  EXPECT_EQ(sets, objects->pubRegionSets().count());
  EXPECT_TRUE(connection->of(DtAssocPubRegMsgKind).empty());
  EXPECT_TRUE(connection->of(DtObjRegSetMsgKind).empty());

  // Registered with regions: the named attribute goes with the region's set, the others with the default set.
  objects->publish(vehicle, setOf({0, speed, position}));
  std::uint64_t const object = objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {r}), "car");
  DtRtiObject* record = objects->ownedObj(object);
  ASSERT_NE(nullptr, record);
  // The handle is still the first of the block, so the refused attempts above did not use one up.
  EXPECT_EQ(300002u, record->regionSetHandle(position));
  EXPECT_EQ(0u, record->regionSetHandle(speed));
  EXPECT_THROW(objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {r}), "car"),
               rti1516e::ObjectInstanceNameInUse);
  // The refused second registration must not disturb the object that already holds the name, nor
  // add one without it.
  EXPECT_EQ(1u, objects->ownedObjects().size());
}

// ---- plain declarations beside the regions ---------------------------------------------------------------------

class Reflections : public Discoveries {
 public:
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    // Counts attributes, not callbacks: an update with two values adds 2.
    reflected += values.size();
  }
  std::size_t reflected = 0;
};

TEST_F(ObjectDdm, APlainSubscriptionStillReflectsUpdatesSentWithoutRegions) {
  Reflections seenHere;
  // The callbacks go to an object on this test's stack, which is why the fixture's ambassador is
  // put back at the end; the connection outlives this function and would otherwise keep a pointer
  // to it.
  connection->setFederateAmbassador(&seenHere);
  // A subscription without regions uses the default set, so no overlap has to be found and no
  // channel is joined.
  objects->subscribe(vehicle, setOf({speed}), true, "");
  DtRegObjMsg registration;
  registration.setFederateHandle(theOther);
  registration.setObjHandle(theObject);
  registration.setObjName("plain");
  registration.setClassHandle(vehicle);
  registration.setAttrHandles(setOf({0, speed}));
  connection->processMsg(registration);
  ASSERT_EQ(1u, seenHere.discovered.size());
  DtMsgValueList values;
  values.add(speed, "value", 5);
  // The message made by create is owned here: processMsg takes it by reference, and the delete
  // afterwards releases it. No channel is set on it, so it counts as sent without regions.
  auto* update = static_cast<DtUpdateRoMsg*>(connection->create(DtUpdateRoMsg::kindNow()));
  update->set(theObject, "plain", vehicle, values, rti1516e::VariableLengthData());
  update->setFederateHandle(theOther);
  connection->processMsg(*update);
  delete update;
  EXPECT_EQ(1u, seenHere.reflected);
  connection->setFederateAmbassador(&seen);
}

// ---- ownership changes ----------------------------------------------------------------------------------------

TEST_F(ObjectDdm, DivestedAttributesLeaveTheirPublicationSetAndOnlyThoseKeptUnownedAreAnnouncedAsRemoved) {
  publishVehicle();
  unsigned long const r = region(0, 10);
  // Position and heading share one set, which lets the loop take them out one at a time, each in a
  // different way.
  std::uint64_t const object =
      objects->registerObjectInstanceWithRegions(vehicle, pairs({position, heading}, {r}), nullptr);
  DtRtiObject* record = objects->ownedObj(object);
  DtPubRegionSet* set = objects->getPubRegionSet(300002);
  ASSERT_NE(nullptr, set);
  ASSERT_EQ(set, record->regionSet(position));
  struct Case {
    unsigned long attribute;
    bool toOtherFederate;
    bool announced;
  };
  // Position goes to another federate, which will announce its own publication, so a removal from
  // here is not needed. Heading stays unowned with nobody to announce anything for it, so the
  // others have to be told that it left the set.
  for (Case const c : {Case{position, true, false}, Case{heading, false, true}}) {
    connection->sent.clear();
    objects->unassociateRegionForDivested(*record, setOf({c.attribute}), c.toOtherFederate);
    // A divested attribute has no set at all. This differs from unassociating a region, where the
    // attribute is still owned and falls back to the default set.
    EXPECT_EQ(nullptr, record->regionSet(c.attribute)) << c.attribute;
    // Other associations may be sent as well, so the messages are narrowed down to those with the
    // remove flag.
    std::vector<SendCapture::Sent> removals;
    for (auto const& s : connection->of(DtAssocPubRegMsgKind))
      if (s.remove) removals.push_back(s);
    ASSERT_EQ(c.announced ? 1u : 0u, removals.size()) << c.attribute;
    if (c.announced) {
      EXPECT_EQ(300002u, removals[0].set);
      EXPECT_EQ((std::vector<unsigned long>{c.attribute}), removals[0].attributes);
    }
  }
  // After both attributes have gone, the object itself must be out of the set, not left there with
  // an empty attribute list.
  EXPECT_FALSE(set->isMemberObject(object));
}

TEST_F(ObjectDdm, AcquiredAttributesStopBeingTheRemotePublishersAndItsChannelIsLeft) {
  remotePublisher(0, 10);
  unsigned long const r = region(0, 10);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {r}), true, "");
  ASSERT_TRUE(objects->acceptObjectChannel(500002));
  // Position is linked to federate 5's set before the acquisition, since that is the link the call
  // has to undo.
  ASSERT_EQ(objects->getRemotePubRegionSet(500002), objects->attrPubRegionSet(theObject, position));
  connection->sent.clear();
  objects->acquireAssociateRegionForUpdates(theObject, setOf({position}));
  EXPECT_EQ(nullptr, objects->attrPubRegionSet(theObject, position));
  // The set of federate 5 is still known; it just no longer holds the object, because its only
  // attribute is now updated from here.
  EXPECT_FALSE(objects->getRemotePubRegionSet(500002)->isMemberObject(theObject));
  EXPECT_FALSE(objects->acceptObjectChannel(500002));
  // The local subscription still overlaps the remote region. The group is left because the remote
  // set has no attribute left that this federate wants.
  EXPECT_EQ(1, connection->drops["239.1.2.3"]);
  // The attribute has no publication set here yet: the others learn it is updated through the default set.
  auto const associations = connection->of(DtAssocPubRegMsgKind);
  ASSERT_EQ(1u, associations.size());
  EXPECT_EQ(0u, associations[0].set);
  EXPECT_EQ(theObject, associations[0].object);
  EXPECT_EQ((std::vector<unsigned long>{position}), associations[0].attributes);
}

class Provides : public Discoveries {
 public:
  void provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleSet const& set,
                                   rti1516e::VariableLengthData const&) override {
    std::vector<unsigned long> attributes;
    // The handle objects are turned back into plain numbers, so that the tests can compare them
    // with the model's handles.
    for (auto const& a : set) attributes.push_back(rti1516e::makeAttributeHandleImpl(a));
    provided.push_back({rti1516e::makeObjectInstanceHandleImpl(object), attributes});
  }
  std::vector<std::pair<unsigned long, std::vector<unsigned long>>> provided;
};

TEST_F(ObjectDdm, AClassRequestWithRegionsIsServedOnlyForTheAttributesItsRegionReaches) {
  Provides asked;
  connection->setFederateAmbassador(&asked);
  publishVehicle();
  // The requesting set covers [5, 8). It lies within the near region [0, 10) and apart from the
  // far one [50, 60), so position and heading must be treated differently within one object.
  unsigned long const near = region(0, 10), far = region(50, 60);
  std::uint64_t const object = objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {near}), nullptr);
  // Speed is left without a region and stays in the default set, giving one attribute for each of
  // the three situations: reached, not reached and default.
  objects->associateRegionsForUpdates(object, pairs({heading}, {far}));
  // Federate 5 subscribes through set 500006 over Range [5, 8): it reaches the near region and the default
  // region (speed), not the far one (heading).
  receiveRegion(500005, 5, 8);
  receiveRegionSet(1, 500006, "0.0.0.0", {500005});
  // The request names all three attributes whatever the set, so any attribute left out of the
  // callback was left out because of its regions. A set of 0 asks without regions.
  auto request = [&](std::uint64_t set) {
    DtRequestMsg message;
    message.setFederateHandle(theOther);
    message.setRequestType(DtRequestMsg::DtRequestByClass);
    message.setObjectClassHandle(vehicle);
    message.setRegionSet(set);
    message.setAttrHandles(setOf({position, heading, speed}));
    connection->processMsg(message);
  };
  request(500006);
  // The object gets a single callback with both attributes, not one callback for each publication
  // set they belong to.
  ASSERT_EQ(1u, asked.provided.size());
  EXPECT_EQ(object, asked.provided[0].first);
  EXPECT_EQ((std::set<unsigned long>{position, speed}),
            std::set<unsigned long>(asked.provided[0].second.begin(), asked.provided[0].second.end()));
  // Without regions every owned attribute asked for is provided.
  asked.provided.clear();
  request(0);
  ASSERT_EQ(1u, asked.provided.size());
  EXPECT_EQ(3u, asked.provided[0].second.size());
  connection->setFederateAmbassador(&seen);
}

// With the auto-provide delay configured, a class request that the region sets serve starts no delay: a provide
// request queued earlier is handed to the federate at the next flush, not held back.
class ThrottledObjectDdm : public ObjectDdm {
 protected:
  // The parameters are changed before the manager is built on them, and only for tests of this
  // class; the other tests run without throttling and delay.
  void tuneRid(DtRIDParameters& rid) override {
    rid.setEnableMessageThrottling(1);
    rid.setAutoProvideDelay(600.0f);
  }
};

TEST_F(ThrottledObjectDdm, AClassRequestWithRegionsLeavesQueuedProvideRequestsFree) {
  Provides asked;
  connection->setFederateAmbassador(&asked);
  publishVehicle();
  unsigned long const near = region(0, 10);
  std::uint64_t const object = objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {near}), nullptr);
  receiveRegion(500005, 5, 8);
  receiveRegionSet(1, 500006, "0.0.0.0", {500005});
  // Speed is queued and position is asked for below, so the attribute in each callback shows which
  // of the two requests it came from.
  objects->addPendingRequestAttrs(object, setOf({speed}));
  DtRequestMsg message;
  message.setFederateHandle(theOther);
  message.setRequestType(DtRequestMsg::DtRequestByClass);
  message.setObjectClassHandle(vehicle);
  message.setRegionSet(500006);
  message.setAttrHandles(setOf({position}));
  connection->processMsg(message);
  // The class request is answered directly, while the entry for speed is still waiting in the
  // queue.
  ASSERT_EQ(1u, asked.provided.size());
  // If serving the request had started the auto-provide delay, the flush below would keep the
  // queued entry back and the count would stay at 1.
  EXPECT_FALSE(connection->delayAutoProvide());
  objects->sendPendingRequestAttributes();
  ASSERT_EQ(2u, asked.provided.size()) << "the queued request was held back";
  EXPECT_EQ((std::vector<unsigned long>{speed}), asked.provided[1].second);
  connection->setFederateAmbassador(&seen);
}

// ---- save and restore ------------------------------------------------------------------------------------------

namespace {

// The records after the object manager's own packets (those end with its end packet, kind 998).
std::vector<savetest::Bytes> ddmRecords(savetest::Bytes const& bytes) {
  // The saved bytes are split into packets. In each, the word at offset 0 is the length and the
  // word at offset 4 is the kind.
  std::vector<savetest::Bytes> packets = savetest::packetsOf(bytes);
  auto end = std::find_if(packets.begin(), packets.end(),
                          [](savetest::Bytes const& p) { return savetest::u32At(p, 4) == 998; });
  // The end packet itself is left out by starting one behind it. Without an end packet the result
  // is empty, so a caller's size check fails rather than reading wrong records.
  return end == packets.end() ? std::vector<savetest::Bytes>() : std::vector<savetest::Bytes>(end + 1, packets.end());
}

struct Entry {
  // The key is an object handle in a publication set and a class handle in a subscription set.
  unsigned key;
  std::vector<unsigned long> attributes;
};

// A region-set record; the counts may be given apart from what follows to make damaged ones.
savetest::Bytes setRecord(unsigned type, unsigned handle, std::vector<unsigned> const& regions,
                          std::vector<Entry> const& entries, int regionCount = -1, int entryCount = -1,
                          unsigned kind = 13) {
  // After the 8-byte header the fields follow at fixed offsets: type at 8, handle at 12, federate
  // at 16, region count at 40, association count at 44. The region handles start at 52 and the
  // associations come behind them.
  DtSavePacketWriter out(kind);
  out.putU32(type);
  out.putU32(handle);
  out.putU32(3);
  out.putU32(4);
  out.putU128(QORRti::DtU128(0));
  // A count of -1 means the true number of elements. Any other value is written as given while the
  // elements stay the same, which is how a record can claim more or less than it holds.
  out.putU32(regionCount < 0 ? static_cast<unsigned>(regions.size()) : static_cast<unsigned>(regionCount));
  out.putU32(entryCount < 0 ? static_cast<unsigned>(entries.size()) : static_cast<unsigned>(entryCount));
  out.putU32(0);
  for (unsigned r : regions) out.putU32(r);
  for (Entry const& e : entries) {
    out.putU32(e.key);
    // A handle set takes 44 bytes, so with its 4-byte key one association is 48 bytes long.
    putHandleSet(out, setOf(e.attributes));
  }
  auto const& bytes = out.bytes();
  return savetest::Bytes(bytes.begin(), bytes.end());
}

// Type 0 is what marks the end. The fields at 16 and 20 hold 3 and 4 here where a saved end record
// has zeros, and the restore accepts it all the same.
savetest::Bytes endRecord() { return setRecord(0, 0, {}, {}); }

}  // namespace

TEST_F(ObjectDdm, SaveWritesOneRecordPerSetAndAnEndRecordWithTheirLayoutSizes) {
  savetest::Files files;
  // No set made and none known: the five default sets, each over the default region (key 0), and the
  // 52-byte end record.
  auto records = ddmRecords(files.save([&](DtRtiSaveFile& f) { return objects->save(f); }));
  ASSERT_EQ(6u, records.size());
  // The position in the file is part of the format: publication, subscription and passive sets of
  // this federate come first, then the remote publication and subscription sets, then the end.
  // Handle 1 belongs to the default passive set.
  std::vector<unsigned> const types = {1, 3, 4, 2, 5, 0}, handles = {0, 0, 1, 0, 0, 0};
  for (std::size_t i = 0; i < records.size(); ++i) {
    // A default set names one region and has no association, so it takes 52 + 4 = 56 bytes; the
    // end record has neither and stays at 52.
    EXPECT_EQ(i + 1 < records.size() ? 56u : 52u, records[i].size()) << i;
    if (i + 1 < records.size()) {
      EXPECT_EQ(1u, savetest::u32At(records[i], 40)) << i;
    }
    EXPECT_EQ(13u, savetest::u32At(records[i], 4)) << i;
    EXPECT_EQ(types[i], savetest::u32At(records[i], 8)) << i;
    EXPECT_EQ(handles[i], savetest::u32At(records[i], 12)) << i;
  }
  for (std::size_t at = 12; at < 52; at += 4) EXPECT_EQ(0u, savetest::u32At(records.back(), at)) << at;

  // Two regions and one object association: 4 x (13 + 2 + 12) bytes, the keys in ascending order.
  publishVehicle();
  unsigned long const a = region(0, 10), b = region(20, 30);
  std::uint64_t const object = objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {a, b}), nullptr);
  records = ddmRecords(files.save([&](DtRtiSaveFile& f) { return objects->save(f); }));
  // One record more than before: the new publication set, written directly after the default
  // publication set and therefore at index 1.
  ASSERT_EQ(7u, records.size());
  savetest::Bytes const& set = records[1];
  // The 13 fixed words, 2 region handles and 12 words for one association give 27 words, and 4 x
  // 27 = 108.
  ASSERT_EQ(108u, set.size());
  EXPECT_EQ(1u, savetest::u32At(set, 8));
  EXPECT_EQ(300002u, savetest::u32At(set, 12));
  EXPECT_EQ(theSelf, savetest::u32At(set, 16));
  EXPECT_EQ((std::vector<unsigned>{2, 1, 0}),
            (std::vector<unsigned>{savetest::u32At(set, 40), savetest::u32At(set, 44), savetest::u32At(set, 48)}));
  // The test does not assume which realization has the smaller handle; it asks for the smaller one
  // first. A fixed order lets the same state save to the same bytes.
  unsigned const ka = realization(a).handle(), kb = realization(b).handle();
  EXPECT_EQ(std::min(ka, kb), savetest::u32At(set, 52));
  EXPECT_EQ(std::max(ka, kb), savetest::u32At(set, 56));
  // Fixed part and two regions end at 52 + 8 = 60, where the key of the association starts. For a
  // publication set that is the object's handle.
  EXPECT_EQ(static_cast<unsigned>(object), savetest::u32At(set, 60));
}

TEST_F(ObjectDdm, RestoredRegionSetsComeBackWithAssociationsMatchesAndChannels) {
  publishVehicle();
  remotePublisher(0, 10);
  // The near region overlaps federate 5's [0, 10) and the far one does not, so after the restore
  // one active match has to exist again. The three calls below make sets 300002, 300003 and 300004
  // in this order.
  unsigned long const near = region(5, 20), far = region(30, 40);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({position}, {near}), true, "");
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs({heading}, {far}), false, "");
  std::uint64_t const object = objects->registerObjectInstanceWithRegions(vehicle, pairs({position}, {far}), nullptr);
  ASSERT_TRUE(objects->acceptObjectChannel(500002));
  savetest::Files files;
  // The regions are saved before the region sets and restored in the same order, since the sets
  // name realizations by handle and need them present to bind to. The second save is skipped if
  // the first fails.
  auto const saveAll = [&](DtRtiSaveFile& f) { return ddm->save(f) && objects->save(f); };
  savetest::Bytes const saved = files.save(saveAll);

  // A new manager in place of the old one, restored from the file.
  federate.objects = nullptr;
  objects.reset();
  // The old manager is destroyed before the new one is made, so nothing found after the restore
  // can come from the old tables.
  objects = std::make_unique<DtObjectDataDistMgr1516e>(&federate);
  federate.objects = objects.get();
  objects->postJoinInit();
  connection->listens.clear();
  ASSERT_TRUE(files.restore(saved, [&](DtRtiSaveFile& f) {
    // Both managers are cleared before either is restored, the region sets first because they
    // refer to the realizations that the other call clears.
    objects->prepareToRestore();
    ddm->prepareToRestore();
    return ddm->restore(f) && objects->restore(f);
  }));

  DtSubRegionSet* active = objects->getSubRegionSet(300002);
  DtSubRegionSet* passive = objects->getPasRegionSet(300003);
  DtPubRegionSet* publication = objects->getPubRegionSet(300004);
  DtRemoteRegionSet* remote = objects->getRemotePubRegionSet(500002);
  ASSERT_NE(nullptr, active);
  ASSERT_NE(nullptr, passive);
  ASSERT_NE(nullptr, publication);
  ASSERT_NE(nullptr, remote);
  // Handle 300003 must be found in the passive table and nowhere in the active one, since an
  // active set would count as an announced subscription.
  EXPECT_EQ(nullptr, objects->getSubRegionSet(300003)) << "a passive set came back as an active one";
  EXPECT_EQ("239.1.2.3", std::string(remote->address().toDtString(false).c_str()));
  EXPECT_EQ(theOther, remote->federateHandle());
  EXPECT_TRUE(remote->isMemberObject(theObject));
  EXPECT_TRUE(active->isMemberAttributes(vehicle, position));
  EXPECT_TRUE(passive->isMemberAttributes(vehicle, heading));
  // The link is checked from both ends: the object's record names the set, and the set lists the
  // object.
  EXPECT_EQ(publication, objects->ownedObj(object)->regionSet(position));
  EXPECT_TRUE(publication->isMemberObject(object));
  // The match with the remote set and its channel are rebuilt, not read from the file.
  EXPECT_TRUE(active->isMatchOverlap(500002));
  // Accepting the channel needs the remote set, its association with the object and the overlap
  // with the local subscription, so it shows that all three work together again.
  EXPECT_TRUE(objects->acceptObjectChannel(500002));
  EXPECT_EQ("239.1.2.3", std::string(objects->objectAddrMap().remoteAddrMap(500002).toDtString(false).c_str()));
  // A set made after the restore takes a handle no restored set has.
  EXPECT_EQ(300005u, objects->uniqueRegionSetHandle());

  // What comes back saves to the same bytes.
  EXPECT_EQ(saved, files.save(saveAll));
}

// Records are restored as they come: a damaged one ends the restore with the warning and false, and the set
// restored before it stays. A record is read by its counts: bytes after what they count are not looked at.
TEST_F(ObjectDdm, ADamagedRegionSetRecordEndsTheRestoreWithTheSetsRestoredSoFar) {
  savetest::Files files;
  // The base class's save is called on its own, giving the object manager's packets without
  // region-set records; the cases then append records of their own.
  savetest::Bytes const base = files.save([&](DtRtiSaveFile& f) { return objects->DtObjectMgr::save(f); });
  // A sound record stands first in every case. It has no regions and one association, which makes
  // it easy to recognise after the failure that follows.
  savetest::Bytes const good = setRecord(3, 300009, {}, {{static_cast<unsigned>(vehicle), {position}}});
  savetest::Bytes trailing = endRecord();
  trailing.insert(trailing.end(), 4, 0);
  // The length word is adjusted to the four added bytes. The packet is then well framed, and the
  // case tests how the record is read, not how packets are split.
  savetest::putU32At(trailing, 0, static_cast<unsigned>(trailing.size()));
  struct Case {
    char const* what;
    std::vector<savetest::Bytes> records;
    bool restored;
  };
  // In the row with huge counts, 52 + 4 x 2147483647 is 8589934640, which wraps to 48 in 32 bits
  // and would seem to fit. The counts must be held against the bytes present before they are used.
  std::vector<Case> const cases = {
      {"region count beyond the record", {good, setRecord(1, 300010, {}, {}, 1000), endRecord()}, false},
      {"association count beyond the record", {good, setRecord(3, 300010, {}, {}, -1, 1), endRecord()}, false},
      {"huge counts", {good, setRecord(2, 500010, {}, {}, 0x7fffffff, 0x7fffffff), endRecord()}, false},
      {"another packet kind", {good, setRecord(1, 300010, {}, {}, -1, -1, 14), endRecord()}, false},
      {"an unknown set type", {good, setRecord(9, 300010, {}, {}), endRecord()}, false},
      {"a class the model lacks", {good, setRecord(3, 300010, {}, {{9999, {position}}}), endRecord()}, false},
      {"an attribute the class lacks",
       {good, setRecord(5, 500010, {}, {{static_cast<unsigned>(vehicle), {99}}}), endRecord()},
       false},
      {"no end record", {good}, false},
      {"bytes beyond the counts", {good, setRecord(1, 300010, {7}, {}, 0), endRecord()}, true},
      {"end record with trailing bytes", {good, trailing}, true},
  };
  for (Case const& c : cases) {
    std::vector<savetest::Bytes> packets = savetest::packetsOf(base);
    packets.insert(packets.end(), c.records.begin(), c.records.end());
    CaptureNotify warn(QORRti::DtWarn, 1);
    bool const ok = files.restore(savetest::join(packets), [&](DtRtiSaveFile& f) {
      // Clearing before each restore is needed because the cases share a manager: set 300009 from
      // the case before would otherwise be there already and satisfy the check below.
      objects->prepareToRestore();
      return objects->restore(f);
    });
    EXPECT_EQ(c.restored, ok) << c.what;
    // The warning and the result have to agree in both directions: a refused restore warns, and a
    // successful one does not.
    EXPECT_EQ(!c.restored,
              warn.text().find("DDMObjMgr received an incorrect save packet, restore aborted") != std::string::npos)
        << c.what << ": " << warn.text();
    ASSERT_NE(nullptr, objects->getSubRegionSet(300009)) << c.what << ": the set restored first stays";
    EXPECT_TRUE(objects->getSubRegionSet(300009)->isMemberAttributes(vehicle, position)) << c.what;
    // The default sets must exist even after an aborted restore, because objects and subscriptions
    // without regions rely on them.
    ASSERT_NE(nullptr, objects->defaultPubRegionSet()) << c.what;
    EXPECT_EQ(objects->defaultPasRegionSet(), objects->getPasRegionSet(1)) << c.what;
  }
  // An end record alone restores the default sets only; the same good record before it restores that set.
  std::vector<savetest::Bytes> packets = savetest::packetsOf(base);
  packets.push_back(endRecord());
  EXPECT_TRUE(files.restore(savetest::join(packets), [&](DtRtiSaveFile& f) {
    objects->prepareToRestore();
    return objects->restore(f);
  }));
  // The one set counted in each local table is the default set, so nothing of the earlier cases
  // survived the clearing.
  EXPECT_EQ(1u, objects->subRegionSets().count());
  EXPECT_EQ(1u, objects->pasRegionSets().count());
  EXPECT_EQ(0u, objects->remotePubRegionSets().count());
  // The packets are built anew from the base, since the list used above already ends with an end
  // record and a record behind it would not be reached.
  packets = savetest::packetsOf(base);
  packets.push_back(good);
  packets.push_back(endRecord());
  EXPECT_TRUE(files.restore(savetest::join(packets), [&](DtRtiSaveFile& f) {
    objects->prepareToRestore();
    return objects->restore(f);
  }));
  ASSERT_NE(nullptr, objects->getSubRegionSet(300009));
  EXPECT_TRUE(objects->getSubRegionSet(300009)->isMemberAttributes(vehicle, position));
}

TEST_F(ObjectDdm, ADuplicateRecordIsSkippedAndTheFirstSetStays) {
  savetest::Files files;
  std::vector<savetest::Bytes> packets =
      savetest::packetsOf(files.save([&](DtRtiSaveFile& f) { return objects->DtObjectMgr::save(f); }));
  packets.push_back(setRecord(3, 300009, {}, {{static_cast<unsigned>(vehicle), {position}}}));
  // Same type and handle as the record before, but with another attribute, so the result shows
  // whether the second was skipped, merged or put in place of the first.
  packets.push_back(setRecord(3, 300009, {}, {{static_cast<unsigned>(vehicle), {heading}}}));
  // A passive record with handle 0 is an ordinary passive set, not the default passive set.
  packets.push_back(setRecord(4, 0, {}, {{static_cast<unsigned>(vehicle), {heading}}}));
  packets.push_back(endRecord());
  CaptureNotify info(QORRti::DtInfo, 3);
  // A duplicate is not damage: the restore goes on to the following records and reports success,
  // with a note on the info stream.
  ASSERT_TRUE(files.restore(savetest::join(packets), [&](DtRtiSaveFile& f) {
    objects->prepareToRestore();
    return objects->restore(f);
  }));
  EXPECT_NE(std::string::npos, info.text().find("Restore DT_LOCAL_SUBSCRIBE discarding duplicate region set 300009"))
      << info.text();
  DtSubRegionSet* set = objects->getSubRegionSet(300009);
  ASSERT_NE(nullptr, set);
  // Position without heading means that the first record stands unchanged; heading as well would
  // mean that the two had been merged.
  EXPECT_TRUE(set->isMemberAttributes(vehicle, position));
  EXPECT_FALSE(set->isMemberAttributes(vehicle, heading));
  DtSubRegionSet* passive = objects->getPasRegionSet(0);
  ASSERT_NE(nullptr, passive);
  // The default passive set has handle 1, so handle 0 is free for an ordinary set in the passive
  // table, while in the publication and active tables 0 is the default set.
  EXPECT_NE(objects->defaultPasRegionSet(), passive);
  EXPECT_TRUE(passive->isMemberAttributes(vehicle, heading));
}
