// The interaction DDM manager of the distributed DDM, with a connection manager that captures every message
// and every group joined and left: region-set handles, publication sets and their channels, the overlap that
// decides which channels are listened to, the kind-30 messages in both directions, and the save packets.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "tempDir.h"
#include "ddmInteractionTestUtil.h"
#include "ddmManagers.h"
#include "ddmTestUtil.h"
#include "distributedDdmFixture.h"
#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interDdmMgr1516e.h"
#include "interactionClassInfo.h"
#include "pHandValSet.h"
#include "rtiMsgs.h"
#include "rtiSaveFile.h"
#include "valueMsgs.h"

namespace {

using ddmtest::whatOf;
using QORRti::DtInetAddr;

using ddmtest::Capture;
using ddmtest::Federate;

// Runs the distributed DDM's interaction manager against an in-memory federate and checks how it
// turns region sets into channels. A send with regions makes a publication set with its own handle
// and channel address, announces it and then sends on it; a subscription makes an active or
// passive set, and remote publications that overlap it are accepted and their groups joined. The
// remote helpers hand in messages as another federate would send them, and the Capture connection
// records messages, joins and leaves. This federate is number 3 and its handles start at 300000;
// the remote one is 4. Committed regions matter throughout, because overlap and the checks on a
// region rest on them.
rti1516e::RegionHandle rh(unsigned long h) { return rti1516e::makeRegionHandle(h); }

class InterDdm : public ::testing::Test {
 protected:
  // The order matters: the model is filled before its handles are looked up, the federate gets its
  // connection, model and parameters before ddm is built on it, and federate.ddm is set before
  // inter is constructed.
  void SetUp() override {
    rid.setDataDistMgmt(1);
    // With no delay a new publication set sends on its own channel at once; tests about the
    // waiting time set their own value.
    rid.setAddressDelay(0.0f);
    rid.setMinChannelAddr("224.0.1.0");
    rid.setMaxChannelAddr("224.0.1.255");
    connection.rid = &rid;
    fom.setFomType(QORRti::DtFomType1516e);
    fom.addDimension("x", 100, 0, 10, false, "");
    fom.addDimension("y", 50, 0, 10, false, "");
    x = fom.dimHandle("x", 1);
    y = fom.dimHandle("y", 1);
    fom.addObjClass("HLAobjectRoot", nullptr);
    // A class names its parent, so root, children and grandchild are added in that order.
    fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
    for (char const* name : {"HLAinteractionRoot.Alert", "HLAinteractionRoot.Plain"})
      fom.addInterClass(name, "HLAinteractionRoot", QORRti::DtReliable, QORRti::DtReceive, nullptr);
    fom.addInterClass("HLAinteractionRoot.Alert.Siren", "HLAinteractionRoot.Alert", QORRti::DtReliable,
                      QORRti::DtReceive, nullptr);
    // The classes differ on purpose: Alert has x and y, its subclass Siren only x, and Plain none.
    // A region over x therefore fits the first two and is out of context for Plain.
    fom.addInteractionDimension("HLAinteractionRoot.Alert", "x");
    fom.addInteractionDimension("HLAinteractionRoot.Alert", "y");
    fom.addInteractionDimension("HLAinteractionRoot.Alert.Siren", "x");
    alert = fom.interactionHandle("HLAinteractionRoot.Alert");
    siren = fom.interactionHandle("HLAinteractionRoot.Alert.Siren");
    plain = fom.interactionHandle("HLAinteractionRoot.Plain");
    federate.manager = &connection;
    federate.theFom = &fom;
    federate.setParams(&rid);
    ddm = std::make_unique<DtDistributedDataDistMgr>(&federate);
    federate.ddm = ddm.get();
    inter = std::make_unique<DtInterDataDistMgr1516e>(&federate);
    federate.inter = inter.get();
  }
  // inter is destroyed while ddm, connection and fom still exist, and the federate's pointer is
  // cleared afterwards.
  void TearDown() override {
    inter.reset();
    federate.inter = nullptr;
  }
  // A committed region of this federate over x (and y, full range, when asked).
  unsigned long region(unsigned long lower, unsigned long upper, bool withY = false) {
    // The region holds just the dimensions asked for, since a dimension the class lacks makes
    // sends and subscriptions fail.
    std::set<unsigned long> dims{x};
    if (withY) dims.insert(y);
    unsigned long const r = ddm->createRegion(dims);
    ddm->setRangeBounds(r, 0, x, lower, upper);
    if (withY) ddm->setRangeBounds(r, 0, y, 0, 50);
    // Without this commit the region would be refused as "Region Not Committed".
    ddm->notifyAboutRegionModification(r);
    return r;
  }
  // Changes x only; a region made with y keeps its bounds there.
  void move(unsigned long r, unsigned long lower, unsigned long upper) {
    ddm->setRangeBounds(r, 0, x, lower, upper);
    ddm->notifyAboutRegionModification(r);
  }
  // Another federate's region over x and its realization (handle region + 50).
  void remoteRegion(unsigned long federate, unsigned long region, unsigned long lower, unsigned long upper) {
    ddmtest::receiveRegionOver(*ddm, federate, region, x, lower, upper);
  }
  // Sets name realizations, not regions, so region 400001 appears in a set as 400051.
  void remoteRealization(unsigned long federate, unsigned long region) {
    ddmtest::receiveRealization(*ddm, federate, region + 50, region);
  }
  // Type 0 is a publication set and type 1 a subscription set; the type also picks the method that
  // takes the message. An empty region list is allowed and withdraws a subscription.
  void remoteSet(unsigned type, unsigned long federate, unsigned long handle, unsigned long cls,
                 std::vector<unsigned long> const& regions, char const* address = "224.0.1.7") {
    DtInterRegSetMsg m;
    ddmtest::fillRegionSet(m, federate, type, handle, DtInetAddr(address), regions);
    m.setClassHandle(cls);
    if (type == 0)
      inter->processPubRegionSet(m);
    else
      inter->processSubRegionSet(m);
  }
  // Federate 4 publishes Alert on 224.0.1.7 with one region [lower, upper) over x.
  void remotePublication(unsigned long lower, unsigned long upper, unsigned long region = 400001,
                         unsigned long set = 400002, char const* address = "224.0.1.7") {
    // Region, realization, set: each message refers to the one before it, so with this order the
    // overlap is known as soon as the set arrives.
    remoteRegion(4, region, lower, upper);
    remoteRealization(4, region);
    remoteSet(0, 4, set, alert, {region + 50}, address);
  }
  // A class of 0 means Alert. The region-set handle the manager picks is not returned here; tests
  // read it from the captured messages.
  unsigned long sendWith(std::set<rti1516e::RegionHandle> const& regions, unsigned long cls = 0) {
    DtPhvps::Map map;
    DtPhvps values(&map);
    return inter->send(cls ? cls : alert, values, regions, nullptr, rti1516e::VariableLengthData(), false);
  }
  bool accepts(unsigned long channel, unsigned long cls = 0) const {
    return inter->acceptInteractionChannel(cls ? cls : alert, channel);
  }

  // Destruction runs from the bottom up, so inter goes before ddm, and both before the federate,
  // connection, model and parameters they work with.
  DtRIDParameters rid;
  DtFomClassMgr fom;
  Capture connection;
  Federate federate;
  std::unique_ptr<DtDistributedDataDistMgr> ddm;
  std::unique_ptr<DtInterDataDistMgr1516e> inter;
  unsigned long x = 0, y = 0, alert = 0, siren = 0, plain = 0;
};

}  // namespace

// ---- region-set handles ------------------------------------------------------------------------------------------

TEST_F(InterDdm, HandlesSkipThoseInUseWrapBeforeTheNextFederatesBlockAndRunOut) {
  // A handle is the federate's number times 100000 plus a counter that starts at 2: 3 x 100000 + 2
  // = 300002.
  EXPECT_EQ(300002u, inter->uniquePubRegSetHandle());
  EXPECT_EQ(300003u, inter->uniquePubRegSetHandle());
  EXPECT_EQ(300004u, inter->uniquePubRegSetHandle());
  // Set back to 2, the counter meets 2, 3 and 4, which are still in use though no set was ever
  // made with them: issuing a handle is what reserves it. So 5 comes next and the counter stands
  // at 6.
  inter->setNextPubRegSetId(2);
  EXPECT_EQ(300005u, inter->uniquePubRegSetHandle());
  EXPECT_EQ(6u, inter->nextPubRegSetId());
  // Subscription handles have their own counter and their own marks, so 300002 can be issued here
  // although it is taken as a publication handle.
  inter->setNextSubRegSetId(99998);
  EXPECT_EQ(399998u, inter->uniqueSubRegSetHandle());
  EXPECT_EQ(300002u, inter->uniqueSubRegSetHandle()) << "99999 is never issued";
  // 99998 and 2 are gone already; taking 3 to 99997 uses up the rest, and the next request must
  // fail instead of searching forever.
  for (unsigned long n = 3; n <= 99997; ++n) inter->uniqueSubRegSetHandle();
  EXPECT_EQ(L"RTIinternalError  Interaction region set handle pool exhausted",
            whatOf([&] { inter->uniqueSubRegSetHandle(); }));
  EXPECT_EQ(L"RTIinternalError  Interaction region set handle pool exhausted",
            whatOf([&] { inter->uniqueSubRegSetHandle(); }))
      << "and stays so";
}

TEST_F(InterDdm, AnExhaustedPoolFailsTheSendAndLeavesNothingBehind) {
  inter->publish(alert);
  unsigned long const r = region(0, 10);
  // Takes all 99997 handles from 300002 to 399998 without making a set, so the send below gets as
  // far as asking for a handle and fails there.
  for (unsigned long n = 2; n <= 99998; ++n) inter->uniquePubRegSetHandle();
  connection.all.clear();
  EXPECT_EQ(L"RTIinternalError  Interaction region set handle pool exhausted", whatOf([&] { sendWith({rh(r)}); }));
  EXPECT_TRUE(inter->localPubRegSets().empty());
  EXPECT_TRUE(connection.of(DtInterRegSetMsgKind).empty());
  EXPECT_TRUE(connection.of(DtInteractionRoMsg::kindNow()).empty());
  // freeChannel still offers the first address of the range, so the handle has to be obtained
  // before a channel is taken; the other way round, each failed send would use up a channel.
  EXPECT_EQ("224.0.1.0", std::string(ddm->freeChannel().toDtString(false).c_str()))
      << "the refused set took a channel of the cycle";
}

// Region-set handles travel in 32 bits: the pool of a federate ends where its handles stop fitting, and a
// federate whose block lies beyond them makes no set at all.
TEST_F(InterDdm, SetHandlesThatCannotTravelIn32BitsAreRefusedWithTheLimit) {
  // Overriding fedHandle moves the whole handle block, since handles are computed from the
  // federate's number.
  struct FarCapture : ddmtest::Capture {
    unsigned long fedHandle() override { return id; }
    unsigned long id = 0;
  };
  inter->publish(alert);
  // Made while the federate is still number 3, so the region is valid and the failures below come
  // from the set handles alone.
  unsigned long const r = region(0, 10);
  FarCapture far;
  far.rid = &rid;
  federate.manager = &far;
  // Puts the normal connection back however the test ends. back is declared after far and so
  // destroyed before it, which keeps the federate from pointing at a dead object when TearDown
  // runs.
  struct Back {
    ~Back() { f.manager = &c; }
    Federate& f;
    Capture& c;
  } back{federate, connection};

  // 42949 x 100000 = 4294900000, and adding 67295 gives 4294967295, the largest 32-bit value. The
  // next counter value would not fit, so the search goes back to 2 and gives 4294900002.
  far.id = 42949;
  inter->setNextPubRegSetId(67295);
  EXPECT_EQ(4294967295u, inter->uniquePubRegSetHandle()) << "the last handle that fits";
  EXPECT_EQ(4294900002u, inter->uniquePubRegSetHandle()) << "the pool wraps where the handles stop fitting";
  // Here the counter starts beyond the limit: 4294900000 + 99998 does not fit either, so this pool
  // wraps at once.
  inter->setNextSubRegSetId(99998);
  EXPECT_EQ(4294900002u, inter->uniqueSubRegSetHandle());

  // 42950 x 100000 = 4295000000 is already above 4294967295, so not one handle of this federate
  // fits.
  far.id = 42950;
  std::wstring const refused = whatOf([&] { inter->uniqueSubRegSetHandle(); });
  EXPECT_EQ(0u, refused.find(L"RTIinternalError")) << std::string(refused.begin(), refused.end());
  EXPECT_NE(std::wstring::npos, refused.find(L"4294967295")) << "the limit";
  // Each operation that needs a new set handle must fail the same way and, as the checks after the
  // loop show, leave neither a set nor a message.
  struct Case {
    char const* what;
    std::function<void()> call;
  } const cases[] = {
      {"send", [&] { sendWith({rh(r)}); }},
      {"active subscription", [&] { inter->subscribeInteractionClassWithRegions(alert, {rh(r)}, true); }},
      {"passive subscription", [&] { inter->subscribeInteractionClassWithRegions(alert, {rh(r)}, false); }},
  };
  for (Case const& c : cases) {
    std::wstring const what = whatOf(c.call);
    EXPECT_EQ(0u, what.find(L"RTIinternalError")) << c.what;
    EXPECT_NE(std::wstring::npos, what.find(L"4294967295")) << c.what;
  }
  EXPECT_TRUE(inter->localPubRegSets().empty());
  EXPECT_EQ(nullptr, inter->localSubRegSet(alert));
  EXPECT_EQ(nullptr, inter->passiveRegSet(alert));
  EXPECT_TRUE(far.of(DtInterRegSetMsgKind).empty());
  EXPECT_TRUE(far.of(DtInteractionRoMsg::kindNow()).empty());
}

// alias has the same low 32 bits as 400002, so a lookup that cut handles to 32 bits would take one
// for the other.
TEST_F(InterDdm, ReceivedSetHandlesAreKeptWholeNotByTheirLow32Bits) {
  unsigned long const r = region(0, 10);
  inter->subscribeInteractionClassWithRegions(alert, {rh(r)}, true);
  remotePublication(5, 9);
  ASSERT_TRUE(accepts(400002));
  std::uint64_t const alias = 400002 + (std::uint64_t(1) << 32);
  EXPECT_FALSE(accepts(static_cast<unsigned long>(alias)));
  EXPECT_EQ(nullptr, inter->remotePubRegSet(alert, alias));
  // An unknown handle gives the "any" address, not that of the set it resembles.
  EXPECT_TRUE(inter->remoteAddrMap(alert, alias).isAnyAddr());
}

// ---- sending with regions ----------------------------------------------------------------------------------------

TEST_F(InterDdm, AFirstSendMakesAndAnnouncesThePublicationSetOnItsOwnChannel) {
  inter->publish(alert);
  unsigned long const r = region(0, 10);
  connection.all.clear();
  // The set is made by the first send that needs it, not by publish. Its announcement has to go
  // out so that subscribers can join the channel the interaction is sent on.
  sendWith({rh(r)});
  std::vector<Capture::Msg> const sets = connection.of(DtInterRegSetMsgKind);
  ASSERT_EQ(1u, sets.size());
  EXPECT_EQ(0u, sets[0].type);
  EXPECT_EQ(300002u, sets[0].handle);
  EXPECT_EQ(alert, sets[0].cls);
  EXPECT_EQ("224.0.1.0", sets[0].address);
  EXPECT_EQ((std::vector<unsigned int>{300001}), sets[0].regions) << "the realization, announced before it";
  std::vector<Capture::Msg> const sent = connection.of(DtInteractionRoMsg::kindNow());
  ASSERT_EQ(1u, sent.size());
  // The interaction carries the set's handle as its channel; receivers use it to find the
  // announced set and decide whether to accept.
  EXPECT_EQ(300002u, sent[0].channel);
  EXPECT_EQ("224.0.1.0", sent[0].destination) << "no address delay in this fixture";
  connection.all.clear();
  sendWith({rh(r)});
  EXPECT_TRUE(connection.of(DtInterRegSetMsgKind).empty()) << "the set is reused";
  EXPECT_EQ(1u, connection.of(DtInteractionRoMsg::kindNow()).size());
  unsigned long const other = region(20, 30);
  // A set is looked up by its exact group of regions: {r, other} is not {r}, though it contains r,
  // so a second set with its own channel is made.
  sendWith({rh(r), rh(other)});
  ASSERT_EQ(1u, connection.of(DtInterRegSetMsgKind).size());
  EXPECT_EQ("224.0.1.1", connection.of(DtInterRegSetMsgKind)[0].address) << "a new set takes the next channel";
}

TEST_F(InterDdm, UntilTheAddressDelayHasPassedTheClassAddressIsUsedAndAModifiedRegionRestartsIt) {
  // The delay gives subscribers time to hear of the set and join its channel; until it is over the
  // interaction goes to the class's address, which they already listen to.
  rid.setAddressDelay(1000.0f);
  inter->publish(alert);
  unsigned long const r = region(0, 10);
  sendWith({rh(r)});
  // The qualified call goes past the override in the DDM manager to the base class, which knows
  // only the class address.
  std::string const classAddress = inter->DtInteractionMgr::localAddrMap(alert, 0).toDtString(false).c_str();
  EXPECT_EQ(classAddress, connection.of(DtInteractionRoMsg::kindNow()).back().destination);
  // The delay is read when an address is looked up, so lowering it takes effect at once on a set
  // that already exists.
  rid.setAddressDelay(0.0f);
  EXPECT_EQ("224.0.1.0", std::string(inter->localAddrMap(alert, 300002).toDtString(false).c_str()));
  rid.setAddressDelay(1000.0f);
  move(r, 5, 15);
  EXPECT_EQ(classAddress, std::string(inter->localAddrMap(alert, 300002).toDtString(false).c_str()));
}

TEST_F(InterDdm, SendingChecksClassAndRegionsBeforeAnythingIsMadeOrSent) {
  unsigned long const open = region(0, 10);
  // Created but never committed, for the case that separates an unknown region from an unfinished
  // one.
  unsigned long const raw = ddm->createRegion({x});
  // Brings in the realization 400051, so the table can use the handle of a region that is known
  // but belongs to another federate.
  remotePublication(0, 10);
  connection.all.clear();
  // open would pass each region check, so this refusal shows that publication is required too. The
  // classes are published only afterwards, for the cases below.
  EXPECT_EQ(L"InteractionClassNotPublished  ", whatOf([&] { sendWith({rh(open)}); }));
  inter->publish(alert);
  inter->publish(plain);
  // A cls of 0 stands for Alert. Plain is there because it has no dimensions, which makes the x of
  // an otherwise good region out of context.
  struct Case {
    char const* what;
    std::set<rti1516e::RegionHandle> regions;
    unsigned long cls;
    std::wstring expected;
  } const cases[] = {
      {"unknown region", {rh(300099)}, 0, L"InvalidRegion  Region unknown."},
      {"never committed", {rh(raw)}, 0, L"InvalidRegion  Region Not Committed"},
      {"another federate's region", {rh(400051)}, 0, L"RegionNotCreatedByThisFederate  "},
      // Only a remote realization tells of another federate; a remote region alone is unknown here, as for objects.
      {"a remote region that is no realization", {rh(400001)}, 0, L"InvalidRegion  Region unknown."},
      {"dimension the class lacks",
       {rh(open)},
       plain,
       L"InvalidRegionContext  Region dimensions must be subset of available dimensions"},
      {"undefined class", {rh(open)}, 77, L"InteractionClassNotDefined  "},
      {"a good region before a bad one", {rh(open), rh(300099)}, 0, L"InvalidRegion  Region unknown."},
  };
  for (Case const& c : cases) EXPECT_EQ(c.expected, whatOf([&] { sendWith(c.regions, c.cls); })) << c.what;
  // Counted once after all cases, so it also covers the set with a good region before a bad one:
  // the good one must not lead to a half-made set.
  EXPECT_TRUE(connection.of(DtInterRegSetMsgKind).empty());
  EXPECT_TRUE(connection.of(DtInteractionRoMsg::kindNow()).empty());
  EXPECT_EQ(0u, sendWith({})) << "an empty set sends nothing";
  EXPECT_TRUE(connection.all.empty() || connection.of(DtInteractionRoMsg::kindNow()).empty());
}

// ---- overlap, acceptance and channel groups ----------------------------------------------------------------------

TEST_F(InterDdm, OnlyOverlappingPublicationsAreAcceptedAndTheirChannelsJoinedOnce) {
  unsigned long const mine = region(0, 10);
  inter->subscribeInteractionClassWithRegions(alert, {rh(mine)}, true);
  std::vector<Capture::Msg> const subs = connection.of(DtInterRegSetMsgKind);
  ASSERT_EQ(1u, subs.size());
  EXPECT_EQ(1u, subs[0].type);
  // 300002 again, as for publications: the two kinds are numbered separately, so a set handle
  // identifies a set only together with its kind.
  EXPECT_EQ(300002u, subs[0].handle);
  // 5 to 9 overlaps our 0 to 10; 20 to 30 does not, and its channel must not be joined.
  remotePublication(5, 9);
  remotePublication(20, 30, 400003, 400004, "224.0.1.8");
  EXPECT_TRUE(accepts(400002));
  EXPECT_FALSE(accepts(400004));
  EXPECT_TRUE(accepts(0)) << "an interaction without regions";
  EXPECT_EQ(1, connection.joined("224.0.1.7"));
  EXPECT_EQ(0, connection.joined("224.0.1.8"));
  // The same publication again, as a dual transmission's second copy would be, changes nothing.
  remoteSet(0, 4, 400002, alert, {400051});
  // listens counts joins as they happen, so a second join of the same group would show as 2.
  EXPECT_EQ(1, connection.listens["224.0.1.7"]);
}

TEST_F(InterDdm, MovingARegionWithACommitStartsAndStopsTheFlow) {
  unsigned long const mine = region(0, 10);
  inter->subscribeInteractionClassWithRegions(alert, {rh(mine)}, true);
  remotePublication(5, 9);
  remotePublication(20, 30, 400003, 400004, "224.0.1.8");
  // The commit inside move is what triggers the new comparison. 25 to 28 misses 5 to 9 and lies
  // within 20 to 30, so the two publications swap roles.
  move(mine, 25, 28);
  EXPECT_FALSE(accepts(400002));
  EXPECT_TRUE(accepts(400004));
  EXPECT_EQ(0, connection.joined("224.0.1.7")) << "left when no local set overlaps any more";
  EXPECT_EQ(1, connection.joined("224.0.1.8"));
  // The publisher moves its region onto ours: its announcement starts the flow again.
  remoteRegion(4, 400001, 26, 27);
  // No new set message was needed: the changed region alone makes the manager compare the sets
  // that use it again.
  EXPECT_TRUE(accepts(400002));
  EXPECT_EQ(1, connection.joined("224.0.1.7"));
}

TEST_F(InterDdm, AChannelStaysJoinedWhileAnyLocalSetStillNeedsIt) {
  // Both regions overlap the publication on 5 to 9, so the channel is needed by the active set of
  // a and by the passive set of b.
  unsigned long const a = region(0, 10), b = region(5, 8);
  inter->subscribeInteractionClassWithRegions(alert, {rh(a)}, true);
  inter->subscribeInteractionClassWithRegions(alert, {rh(b)}, false);
  remotePublication(5, 9);
  EXPECT_EQ(1, connection.joined("224.0.1.7"));
  inter->unsubscribeInteractionClassWithRegions(alert, {rh(b)});
  EXPECT_TRUE(accepts(400002));
  EXPECT_EQ(1, connection.joined("224.0.1.7")) << "the active set still overlaps";
  // Zero drops rules out leaving and joining again, which would end with the same net count but
  // could lose interactions in between.
  EXPECT_EQ(0, connection.drops["224.0.1.7"]);
  inter->unsubscribeInteractionClassWithRegions(alert, {rh(a)});
  EXPECT_FALSE(accepts(400002));
  EXPECT_EQ(0, connection.joined("224.0.1.7"));
}

TEST_F(InterDdm, AnnouncementsCrossingTheRealizationAreMatchedWhenItArrives) {
  unsigned long const mine = region(0, 10);
  inter->subscribeInteractionClassWithRegions(alert, {rh(mine)}, true);
  remoteRegion(4, 400001, 5, 9);
  // The set names realization 400051 before it has arrived. The set must be kept with that handle
  // still open; if it were dropped, no later message here would bring it back.
  remoteSet(0, 4, 400002, alert, {400051});
  EXPECT_FALSE(accepts(400002)) << "the realization is not known yet";
  remoteRealization(4, 400001);
  EXPECT_TRUE(accepts(400002));
  EXPECT_EQ(1, connection.joined("224.0.1.7"));
}

TEST_F(InterDdm, APublisherThatGoesTakesItsChannelWithIt) {
  unsigned long const mine = region(0, 10);
  inter->subscribeInteractionClassWithRegions(alert, {rh(mine)}, true);
  remotePublication(5, 9);
  // Deleting the region ends the set made of it, with no withdrawal message for the set itself.
  ddmtest::receiveDeletion(*ddm, 4, 400001);
  EXPECT_FALSE(accepts(400002));
  EXPECT_EQ(nullptr, inter->remotePubRegSet(alert, 400002));
  EXPECT_EQ(0, connection.joined("224.0.1.7"));
  // A second publication, because the deletion has already left the first one's group; the resign
  // needs a joined group of its own to leave.
  remotePublication(5, 9, 400005, 400006, "224.0.1.9");
  EXPECT_EQ(1, connection.joined("224.0.1.9"));
  DtResignMsg resign;
  resign.setFederateHandle(4);
  ddm->processResign(resign);
  inter->processResign(resign);
  EXPECT_EQ(0, connection.joined("224.0.1.9"));
}

TEST_F(InterDdm, ASubscriptionToABaseClassTakesOverTheSubclassPublications) {
  remoteRegion(4, 400001, 5, 9);
  remoteRealization(4, 400001);
  // The publication is known before anyone here subscribes, so subscribing has to look through
  // sets already received, including those of subclasses.
  remoteSet(0, 4, 400002, siren, {400051});
  EXPECT_FALSE(accepts(400002, siren));
  unsigned long const mine = region(0, 10);
  inter->subscribeInteractionClassWithRegions(alert, {rh(mine)}, true);
  EXPECT_TRUE(accepts(400002, siren)) << "accepted under the set's own class";
  EXPECT_EQ(1, connection.joined("224.0.1.7"));
  inter->unsubscribeInteractionClassWithRegions(alert, {rh(mine)});
  // The subscription to Alert was the sole reason to accept Siren's set, so ending it must undo
  // the subclass match as well.
  EXPECT_FALSE(accepts(400002, siren));
  EXPECT_EQ(0, connection.joined("224.0.1.7"));
}

TEST_F(InterDdm, APlainSubscriberHearsEveryPublicationAndLeavesWhenItUnsubscribes) {
  // A subscription without regions works through a default set that overlaps every publication; it
  // stays local, so the connection sees no region-set message.
  inter->subscribe(alert, true);
  EXPECT_TRUE(connection.of(DtInterRegSetMsgKind).empty()) << "the default set is never announced";
  remotePublication(5, 9);
  EXPECT_TRUE(accepts(400002));
  EXPECT_EQ(1, connection.joined("224.0.1.7"));
  inter->unsubscribe(alert);
  EXPECT_FALSE(accepts(400002));
  EXPECT_EQ(0, connection.joined("224.0.1.7"));
}

TEST_F(InterDdm, SubscriptionErrorsLeaveTheSubscriptionAsItWas) {
  unsigned long const mine = region(0, 10);
  unsigned long const raw = ddm->createRegion({x});
  inter->subscribeInteractionClassWithRegions(alert, {rh(mine)}, true);
  // Known here only to supply handles 400001 and 400051 for the cases below; no set uses them.
  remoteRegion(4, 400001, 5, 9);
  remoteRealization(4, 400001);
  DtInteractionClassInfo* record = fom.interactionByHandle(alert);
  // The pointer is kept so that the check after the loop also notices a set that was rebuilt with
  // the same content.
  DtInteractionRegionSet* before = interactionSetOf(record->subRegionSet());
  connection.all.clear();
  // The cases run one after another on the same subscription, so each also depends on the failed
  // call before it having changed nothing.
  struct Case {
    char const* what;
    std::function<void()> call;
    std::wstring expected;
  } const cases[] = {
      {"unknown region", [&] { inter->subscribeInteractionClassWithRegions(alert, {rh(300077)}, true); },
       L"InvalidRegion  Region unknown."},
      {"uncommitted region", [&] { inter->subscribeInteractionClassWithRegions(alert, {rh(raw)}, true); },
       L"InvalidRegion  Region Not Committed"},
      {"remote realization", [&] { inter->subscribeInteractionClassWithRegions(alert, {rh(400051)}, false); },
       L"RegionNotCreatedByThisFederate  "},
      {"remote region, no realization of that handle",
       [&] { inter->subscribeInteractionClassWithRegions(alert, {rh(400001)}, true); }, L"InvalidRegion  Region unknown."},
      {"wrong context", [&] { inter->subscribeInteractionClassWithRegions(plain, {rh(mine)}, true); },
       L"InvalidRegionContext  Region dimensions must be subset of available dimensions"},
      {"undefined class", [&] { inter->subscribeInteractionClassWithRegions(99, {rh(mine)}, true); },
       L"InteractionClassNotDefined  "},
      {"unsubscribe, undefined class", [&] { inter->unsubscribeInteractionClassWithRegions(99, {rh(mine)}); },
       L"InteractionClassNotDefined  "},
      {"unsubscribe, unknown region", [&] { inter->unsubscribeInteractionClassWithRegions(alert, {rh(300077)}); },
       L"InvalidRegion  Region unknown."},
      {"delete a subscribed region", [&] { ddm->deleteRegion(mine); }, L"RegionInUseForUpdateOrSubscription  "},
  };
  for (Case const& c : cases) EXPECT_EQ(c.expected, whatOf(c.call)) << c.what;
  EXPECT_EQ(before, record->subRegionSet());
  EXPECT_TRUE(connection.of(DtInterRegSetMsgKind).empty());
  // Repeating an active subscription with the same regions must not announce it again, or other
  // federates would do needless work.
  inter->subscribeInteractionClassWithRegions(alert, {rh(mine)}, true);
  EXPECT_TRUE(connection.of(DtInterRegSetMsgKind).empty()) << "subscribing the same regions again changes nothing";
}

// The MOM manager has its say on a subscription with regions once the class is known and before any region is
// looked at, also for an empty region set.
TEST_F(InterDdm, ASubscriptionWithRegionsTheMomRefusesIsNotMade) {
  struct Gate : DtInteractionGate {
    bool interactionAllowedDuringSave(unsigned long) const override { return true; }
    bool interactionAllowedDuringRestore(unsigned long) const override { return true; }
    bool isMomPublishedInteraction(unsigned long) const override { return false; }
    void prepareForSubscribe(DtInteractionClassInfo* record) const override {
      // Recorded before the throw, so refused requests are counted too. asked is mutable because
      // the interface method is const.
      asked.push_back(record ? record->handle() : 0);
      if (record && record->handle() == refused) throw rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM(L"");
    }
    unsigned long refused = 0;
    mutable std::vector<unsigned long> asked;
  } gate;
  gate.refused = alert;
  federate.gate = &gate;
  unsigned long const mine = region(0, 10);
  DtInteractionClassInfo const* record = fom.interactionByHandle(alert);
  connection.all.clear();
  // The unknown region and the empty set show the order of checks: were the regions looked at
  // first, these two would end with InvalidRegion or silently, not with the MOM exception.
  struct Case {
    char const* what;
    std::set<rti1516e::RegionHandle> regions;
  } const cases[] = {{"a committed region", {rh(mine)}}, {"an unknown region", {rh(300077)}}, {"no region", {}}};
  for (Case const& c : cases) {
    EXPECT_THROW(inter->subscribeInteractionClassWithRegions(alert, c.regions, true),
                 rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM)
        << c.what;
    EXPECT_EQ(0u, record->subscribed()) << c.what;
    EXPECT_FALSE(record->subscribedWithRegion()) << c.what;
  }
  EXPECT_TRUE(connection.all.empty());
  EXPECT_EQ(L"InteractionClassNotDefined  ",
            whatOf([&] { inter->subscribeInteractionClassWithRegions(99, {rh(mine)}, true); }));
  // Three entries for the three cases and none for class 99: an undefined class never reaches the
  // gate.
  EXPECT_EQ((std::vector<unsigned long>{alert, alert, alert}), gate.asked) << "an undefined class is refused first";
  gate.refused = 0;
  inter->subscribeInteractionClassWithRegions(alert, {rh(mine)}, false);
  EXPECT_TRUE(record->subscribedWithRegion());
  // gate is a local object, and the federate is still used in TearDown.
  federate.gate = nullptr;
}

TEST_F(InterDdm, DeletingAPublishedRegionWithdrawsItsSetAndItsAddress) {
  inter->publish(alert);
  unsigned long const r = region(0, 10);
  sendWith({rh(r)});
  ASSERT_NE(nullptr, inter->localPubRegSet(alert, 300002));
  connection.all.clear();
  // Unlike a subscribed region, one that is only in a publication set may be deleted. The set goes
  // with it and its handle becomes free again.
  ddm->deleteRegion(r);
  EXPECT_EQ(nullptr, inter->localPubRegSet(alert, 300002));
  EXPECT_FALSE(inter->pubRegSetHandleInUse(300002));
  // The handle no longer names a set, so the lookup falls back to the class's address instead of
  // the withdrawn channel.
  EXPECT_EQ(inter->DtInteractionMgr::localAddrMap(alert, 0), inter->localAddrMap(alert, 300002));
}

// ---- region-set messages -----------------------------------------------------------------------------------------

TEST_F(InterDdm, ReceivedRegionSetsAreCheckedBeforeUse) {
  CaptureNotify warnings(QORRti::DtWarn, 2);
  remoteRegion(4, 400001, 5, 9);
  remoteRealization(4, 400001);
  // Own messages, unknown classes and counts beyond the message are refused; nothing is registered.
  DtInterRegSetMsg own;
  // 3 is this federate's own number; taking its own announcement for a remote publication would
  // make it listen to itself.
  own.setFederateHandle(3);
  own.setRegionSetType(0);
  own.setRegionSetHandle(300009);
  own.setClassHandle(alert);
  inter->processPubRegionSet(own);
  EXPECT_EQ(nullptr, inter->remotePubRegSet(alert, 300009));
  // The realization is valid, so the class is the only thing wrong with this message.
  remoteSet(0, 4, 400002, 55, {400051});
  EXPECT_NE(std::string::npos,
            warnings.text().find("Invalid interaction class handle 55 received for region set 400002\n"));
  remoteSet(1, 4, 400004, 55, {400051});
  // The count is raised last, after one region has really been added: the message claims 1000 and
  // carries 1. It must be refused as a whole, since trusting the count would read past its end.
  DtInterRegSetMsg lying;
  lying.setFederateHandle(4);
  lying.setRegionSetType(0);
  lying.setRegionSetHandle(400006);
  lying.setClassHandle(alert);
  lying.reserveRegionSlots(1);
  lying.addRegion(400051);
  lying.setNumberRegions(1000);
  inter->processPubRegionSet(lying);
  EXPECT_EQ(nullptr, inter->remotePubRegSet(alert, 400006));
  EXPECT_NE(std::string::npos, warnings.text().find("names 1000 regions but carries 1"));
  EXPECT_TRUE(inter->remotePubRegSets().empty());
  EXPECT_EQ(nullptr, inter->remoteSubRegSet(4, 55));
}

TEST_F(InterDdm, ARemoteSubscriptionIsReplacedWithdrawnAndMakesUsAnnounceOurPublicationsAgain) {
  inter->publish(alert);
  unsigned long const r = region(0, 10);
  sendWith({rh(r)});
  remoteRegion(4, 400001, 5, 9);
  remoteRealization(4, 400001);
  DtInteractionClassInfo* record = fom.interactionByHandle(alert);
  connection.all.clear();
  // A new subscriber may have missed earlier announcements, so our publication sets are queued to
  // be sent again. Queuing leaves the sending to postTick instead of doing it while a message is
  // being processed.
  remoteSet(1, 4, 400002, alert, {400051});
  ASSERT_NE(nullptr, inter->remoteSubRegSet(4, alert));
  EXPECT_TRUE(record->remoteFederateIsSubscribedWithRegion(4, 400002));
  EXPECT_EQ(1u, inter->pendingPubRegSets());
  // While transmission is delayed postTick sends nothing and keeps the queue, so the next call
  // without the delay still announces the set.
  connection.delaying = true;
  inter->postTick();
  EXPECT_TRUE(connection.of(DtInterRegSetMsgKind).empty()) << "held while transmission waits";
  connection.delaying = false;
  inter->postTick();
  ASSERT_EQ(1u, connection.of(DtInterRegSetMsgKind).size());
  EXPECT_EQ(300002u, connection.of(DtInterRegSetMsgKind)[0].handle);
  // A federate has one subscription set per class, so the set with handle 400003 takes the place
  // of 400002.
  remoteSet(1, 4, 400003, alert, {400051});
  EXPECT_EQ(400003u, inter->remoteSubRegSet(4, alert)->regionSetHandle()) << "a new handle replaces";
  remoteSet(1, 4, 400003, alert, {});
  EXPECT_EQ(nullptr, inter->remoteSubRegSet(4, alert)) << "no regions: unsubscribed";
  // Without a handle the question is whether the federate has any set at all for this class.
  EXPECT_FALSE(record->remoteFederateIsSubscribedWithRegion(4));
}

TEST_F(InterDdm, ReplacingAnActiveSetAnnouncesTheNewOneAndAnEmptiedOneOnce) {
  unsigned long const a = region(0, 10), b = region(20, 30);
  inter->subscribeInteractionClassWithRegions(alert, {rh(a)}, true);
  // Active subscriptions add up: the new set holds both realizations and is announced whole, not
  // as a difference.
  inter->subscribeInteractionClassWithRegions(alert, {rh(b)}, true);
  std::vector<Capture::Msg> subs = connection.of(DtInterRegSetMsgKind);
  ASSERT_EQ(2u, subs.size());
  EXPECT_EQ((std::vector<unsigned int>{300001, 300002}), subs[1].regions);
  connection.all.clear();
  // Asking for a passively takes it out of the active set. What remains, b, is announced in one
  // message, and the move to the passive set stays local.
  inter->subscribeInteractionClassWithRegions(alert, {rh(a)}, false);
  subs = connection.of(DtInterRegSetMsgKind);
  ASSERT_EQ(1u, subs.size()) << "the active set that remains is announced; the passive one never is";
  EXPECT_EQ((std::vector<unsigned int>{300002}), subs[0].regions);
  connection.all.clear();
  inter->unsubscribeInteractionClassWithRegions(alert, {rh(b)});
  subs = connection.of(DtInterRegSetMsgKind);
  ASSERT_EQ(1u, subs.size());
  // An empty region list is the form in which a withdrawal travels; receivers drop the set on it.
  EXPECT_TRUE(subs[0].regions.empty()) << "withdrawn";
}

// ---- save packets ------------------------------------------------------------------------------------------------

namespace {

// Reads the file to its end, where readNextPacket returns null, and takes each size from the
// packet itself.
std::vector<unsigned> packetSizes(std::string const& path) {
  DtRtiSaveFile file(path.c_str(), true);
  std::vector<unsigned> sizes;
  while (unsigned char const* p = file.readNextPacket()) sizes.push_back(DtRtiSaveFile::packetLength(p));
  return sizes;
}

}  // namespace

TEST_F(InterDdm, SavePacketsHaveTheirSizesAndComeBackWithTheirHandles) {
  QorTest::TempDir dir;
  std::string const empty = dir.file("empty.sav");
  {
    DtRtiSaveFile file(empty.c_str(), false);
    ASSERT_TRUE(inter->saveRegionSets(file));
  }
  // The header packet has 8 bytes of length and type and 3 words: 8 + 12 = 20. The end packet is
  // laid out like a set without regions: 8 bytes and 10 words, 48 in all.
  EXPECT_EQ((std::vector<unsigned>{20, 48}), packetSizes(empty));

  inter->publish(alert);
  unsigned long const a = region(0, 10), b = region(20, 30), c = region(40, 50);
  sendWith({rh(a)});
  inter->subscribeInteractionClassWithRegions(alert, {rh(a), rh(b), rh(c)}, true);
  remotePublication(5, 9);
  std::string const full = dir.file("full.sav");
  {
    DtRtiSaveFile file(full.c_str(), false);
    ASSERT_TRUE(inter->saveRegionSets(file));
  }
  // Header, local publication (1 region), local subscription (3 regions), remote publication (1), end.
  EXPECT_EQ((std::vector<unsigned>{20, 52, 60, 52, 48}), packetSizes(full));
  std::uint64_t const pub = inter->nextPubRegSetId(), sub = inter->nextSubRegSetId();

  inter->prepareToRestore();
  EXPECT_EQ(0, connection.joined("224.0.1.7")) << "emptied, with its groups left";
  EXPECT_EQ(nullptr, inter->localPubRegSet(alert, 300002));
  // Moves the counter off its saved value, so that the check below passes only if the restore
  // brings it back from the file.
  inter->setNextPubRegSetId(2);
  {
    DtRtiSaveFile file(full.c_str(), true);
    ASSERT_TRUE(inter->restoreRegionSets(file));
  }
  EXPECT_EQ(pub, inter->nextPubRegSetId());
  EXPECT_EQ(sub, inter->nextSubRegSetId());
  ASSERT_NE(nullptr, inter->localPubRegSet(alert, 300002));
  // Restoring must also reserve the handle again, or a later send could give it to a second set.
  EXPECT_TRUE(inter->pubRegSetHandleInUse(300002));
  DtInteractionRegionSet* active = interactionSetOf(fom.interactionByHandle(alert)->subRegionSet());
  ASSERT_NE(nullptr, active);
  EXPECT_EQ(300002u, active->regionSetHandle()) << "subscription handles have their own counter";
  EXPECT_EQ(3u, active->regionCount());
  // Overlap is not among the saved words; it is worked out again from the regions, which ddm still
  // holds.
  EXPECT_TRUE(accepts(400002)) << "the remote publication overlaps again";
  EXPECT_EQ(1, connection.joined("224.0.1.7"));
  EXPECT_TRUE(inter->remoteAddrMap(alert, 400002).isAnyAddr()) << "a restored remote set takes no address mapping";
}

TEST_F(InterDdm, DamagedOrForeignSavePacketsAbortTheRestore) {
  CaptureNotify warnings(QORRti::DtWarn, 2);
  QorTest::TempDir dir;
  auto restoreFrom = [&](std::vector<std::vector<unsigned char>> const& packets) {
    std::string const path = dir.file("p" + std::to_string(packets.size()) + ".sav");
    {
      DtRtiSaveFile file(path.c_str(), false);
      for (auto const& p : packets) file.writePacket(p.data(), p.size());
    }
    // Drops what an earlier case restored, so every case starts from an empty manager.
    inter->prepareToRestore();
    DtRtiSaveFile file(path.c_str(), true);
    return inter->restoreRegionSets(file);
  };
  auto packet = [](unsigned type, std::vector<unsigned> words) {
    // The length counts the 8 leading bytes too: 3 words make a packet of 20.
    std::vector<unsigned char> bytes(8 + 4 * words.size());
    QORRti::DtNetU32 header[2];
    header[0] = static_cast<unsigned>(bytes.size());
    header[1] = type;
    std::memcpy(bytes.data(), header, 8);
    for (std::size_t i = 0; i < words.size(); ++i) {
      QORRti::DtNetU32 w;
      w = words[i];
      std::memcpy(bytes.data() + 8 + 4 * i, &w, 4);
    }
    return bytes;
  };
  auto header = packet(3, {5, 2, 2});
  // kind, handle, 16-byte address, family, federate, class, count, regions.
  auto set = [&](unsigned kind, unsigned cls, unsigned count, std::vector<unsigned> regions) {
    std::vector<unsigned> words{kind, 300002, 0, 0, 0, 0, 0, 3, cls, count};
    words.insert(words.end(), regions.begin(), regions.end());
    return packet(13, words);
  };
  // Kind 0 ends the list. Without it a file that was cut off could pass for a complete one, which
  // is why "missing end" is refused.
  auto end = set(0, 0, 0, {});
  struct Case {
    char const* what;
    std::vector<std::vector<unsigned char>> packets;
    bool ok;
  } const cases[] = {
      {"header and end", {header, end}, true},
      {"no header", {end}, false},
      {"missing end", {header}, false},
      {"kind 6", {header, set(6, alert, 0, {}), end}, false},
      {"count beyond the packet", {header, set(1, alert, 40, {7}), end}, false},
      {"class the model lacks", {header, set(1, 66, 0, {}), end}, false},
      {"wrong packet type", {header, packet(14, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), end}, false},
  };
  for (Case const& c : cases) {
    // Cleared for each case, or the warning of one would satisfy the check of the next.
    warnings.clear();
    EXPECT_EQ(c.ok, restoreFrom(c.packets)) << c.what;
    if (!c.ok) {
      EXPECT_NE(std::string::npos,
                warnings.text().find("DDMIntMgr received an incorrect save packet, restore aborted\n"))
          << c.what;
    }
  }
}

namespace {

// The packets of a save file, each as its bytes.
std::vector<std::vector<unsigned char>> packetsOf(std::string const& path) {
  // Each packet is copied out before the next read, so the result does not depend on the reader's
  // buffer or on the file staying open.
  DtRtiSaveFile file(path.c_str(), true);
  std::vector<std::vector<unsigned char>> out;
  while (unsigned char const* p = file.readNextPacket()) out.emplace_back(p, p + DtRtiSaveFile::packetLength(p));
  return out;
}

// What the manager holds, as text: counters, every registry by class and handle with its regions, the current
// subscription and passive sets (with their identity), and the joined groups.
std::string stateOf(DtInterDataDistMgr const& inter, DtFomClassMgr& fom, ddmtest::Capture const& connection,
                    std::vector<unsigned long> const& classes) {
  std::string out = "next " + std::to_string(inter.nextPubRegSetId()) + "/" + std::to_string(inter.nextSubRegSetId());
  // A set is written as its handle and its realizations, for example 300002{300001,300002,}.
  auto regions = [](DtRegionSet const* set) {
    std::string r = std::to_string(set->regionSetHandle()) + "{";
    for (auto const& entry : set->regionList().map()) r += std::to_string(entry.first) + ",";
    return r + "}";
  };
  auto byClass = [&](char const* what, DtRegionSetListByClass const& registry) {
    out += std::string(" ") + what + ":";
    for (auto const& cls : registry)
      for (auto const& entry : *cls.second) out += std::to_string(cls.first) + "/" + regions(entry.second) + " ";
  };
  byClass("pub", inter.localPubRegSets());
  byClass("remote", inter.remotePubRegSets());
  byClass("accepted", inter.acceptedChannels());
  for (unsigned long c : classes) {
    DtInteractionClassInfo* record = fom.interactionByHandle(c);
    for (DtInteractionRegionSet const* set : {inter.localSubRegSet(c), inter.passiveRegSet(c)}) {
      out += " " + std::to_string(c) + ":";
      // The class number is already written, so a missing set still leaves a trace and an active
      // set cannot be mistaken for a passive one.
      if (!set) continue;
      out += regions(set);
      // Tells whether the model's record points at the very set the manager holds, since the two
      // pointers must agree.
      if (set == record->subRegionSet()) out += "=active";
      if (set == record->pasRegionSet()) out += "=passive";
      char at[32];
      // The object's address follows an @, so that it can be cut out again when two states are to
      // match in content only.
      std::snprintf(at, sizeof at, "@%p", static_cast<void const*>(set));
      out += at;
    }
  }
  for (char const* group : {"224.0.1.7", "224.0.1.8"})
    out += std::string(" ") + group + "=" + std::to_string(connection.joined(group));
  return out;
}

}  // namespace

// A restore ends at the first damaged packet: the sets restored before it stay, with the saved counters.
TEST_F(InterDdm, ARefusedRestoreKeepsTheSetsBeforeTheDamageAndAGoodOneStillWorks) {
  CaptureNotify warnings(QORRti::DtWarn, 2);
  QorTest::TempDir dir;
  inter->publish(alert);
  unsigned long const a = region(0, 10), b = region(20, 30);
  sendWith({rh(a)});
  inter->subscribeInteractionClassWithRegions(alert, {rh(a), rh(b)}, true);
  remotePublication(5, 9);
  std::string const good = dir.file("good.sav");
  {
    DtRtiSaveFile file(good.c_str(), false);
    ASSERT_TRUE(inter->saveRegionSets(file));
  }
  std::vector<unsigned long> const classes{alert, siren, plain};
  std::string const saved = stateOf(*inter, fom, connection, classes);
  std::uint64_t const savedPub = inter->nextPubRegSetId(), savedSub = inter->nextSubRegSetId();

  // The state moves on after the save: another publication set, a narrower subscription, a second publisher.
  sendWith({rh(b)});
  inter->unsubscribeInteractionClassWithRegions(alert, {rh(b)});
  remotePublication(0, 10, 400003, 400004, "224.0.1.8");
  std::string const changed = stateOf(*inter, fom, connection, classes);
  // If nothing had changed, matching the saved state at the end would prove nothing about the
  // restore.
  ASSERT_NE(saved, changed);

  std::vector<std::vector<unsigned char>> const packets = packetsOf(good);
  ASSERT_EQ(5u, packets.size()) << "header, publication, subscription, remote publication, end";
  // Leaves out the packets from index from up to but not including to: without(2, 5) keeps the
  // header and the publication.
  auto without = [&](std::size_t from, std::size_t to) {
    std::vector<std::vector<unsigned char>> p;
    for (std::size_t i = 0; i < packets.size(); ++i)
      if (i < from || i >= to) p.push_back(packets[i]);
    return p;
  };
  auto put = [](std::vector<unsigned char>& packet, std::size_t offset, unsigned value) {
    QORRti::DtNetU32 word;
    word = value;
    std::memcpy(packet.data() + offset, &word, 4);
  };
  // The packet at index with the word at offset (40 the class, 8 the kind) replaced.
  auto withWord = [&](std::size_t index, std::size_t offset, unsigned value) {
    auto p = packets;
    put(p[index], offset, value);
    return p;
  };
  // Drops the last region and corrects the length word, so the packet reads as well formed and
  // only its region count is wrong: it says 2 and carries 1.
  auto cutShort = [&](std::size_t index) {
    auto p = packets;
    p[index].resize(p[index].size() - 4);
    put(p[index], 0, static_cast<unsigned>(p[index].size()));
    return p;
  };
  // subscription and remote tell which sets must be there after the failure. Packet 1 is the
  // publication, 2 the subscription and 3 the remote publication, so damage in packet 3 leaves the
  // subscription, while damage in packet 2 leaves neither.
  struct Case {
    char const* what;
    std::vector<std::vector<unsigned char>> packets;
    bool subscription, remote;
  } const cases[] = {
      {"no end packet", without(4, 5), true, true},
      {"ends after the first set", without(2, 5), false, false},
      {"the last set names a class the model lacks", withWord(3, 40, 66), true, false},
      {"the last set is of kind 6", withWord(3, 8, 6), true, false},
      {"a set shorter than its region count", cutShort(2), false, false},
  };
  int n = 0;
  for (Case const& c : cases) {
    std::string const path = dir.file("bad" + std::to_string(++n) + ".sav");
    {
      DtRtiSaveFile file(path.c_str(), false);
      for (auto const& p : c.packets) file.writePacket(p.data(), p.size());
    }
    warnings.clear();
    inter->prepareToRestore();
    DtRtiSaveFile file(path.c_str(), true);
    EXPECT_FALSE(inter->restoreRegionSets(file)) << c.what;
    EXPECT_NE(std::string::npos, warnings.text().find("DDMIntMgr received an incorrect save packet, restore aborted\n"))
        << c.what;
    EXPECT_NE(nullptr, inter->localPubRegSet(alert, 300002)) << c.what;
    EXPECT_EQ(c.subscription, inter->localSubRegSet(alert) != nullptr) << c.what;
    EXPECT_EQ(c.remote, inter->remotePubRegSet(alert, 400002) != nullptr) << c.what;
    // Acceptance needs the remote set and a subscription that overlaps it; in the one case with
    // the remote set, the subscription is there as well.
    EXPECT_EQ(c.remote, accepts(400002)) << c.what;
    // The counters are in the header packet, which is intact in every case, so they are restored
    // even though the restore as a whole fails.
    EXPECT_EQ(savedPub, inter->nextPubRegSetId()) << c.what;
    EXPECT_EQ(savedSub, inter->nextSubRegSetId()) << c.what;
  }

  inter->prepareToRestore();
  DtRtiSaveFile file(good.c_str(), true);
  ASSERT_TRUE(inter->restoreRegionSets(file));
  std::string restored = stateOf(*inter, fom, connection, classes);
  // The sets are new objects; everything else is as saved.
  auto withoutIdentity = [](std::string s) {
    // Cuts from each @ up to the next space; the group counts at the end of the text guarantee
    // that there is one.
    for (std::size_t at; (at = s.find('@')) != std::string::npos;) s.erase(at, s.find_first_of(" ", at) - at);
    return s;
  };
  EXPECT_EQ(withoutIdentity(saved), withoutIdentity(restored));
  EXPECT_TRUE(accepts(400002));
  // Set 400004 arrived after the save, so the restore must not leave it behind.
  EXPECT_FALSE(accepts(400004));
}

TEST_F(InterDdm, ARestoredDuplicateSetIsSkippedAndTheFirstOneStays) {
  CaptureNotify quiet(QORRti::DtInfo, 2);
  QorTest::TempDir dir;
  inter->publish(alert);
  unsigned long const a = region(0, 10);
  sendWith({rh(a)});
  inter->subscribeInteractionClassWithRegions(alert, {rh(a)}, true);
  std::string const good = dir.file("good.sav");
  {
    DtRtiSaveFile file(good.c_str(), false);
    ASSERT_TRUE(inter->saveRegionSets(file));
  }
  std::vector<std::vector<unsigned char>> packets = packetsOf(good);
  // Header, publication, subscription and end, with no remote set this time. The copies go in
  // before the end packet, giving header, publication, subscription, publication, subscription,
  // end.
  ASSERT_EQ(4u, packets.size());
  // The publication and the subscription packets twice each.
  packets.insert(packets.begin() + 3, {packets[1], packets[2]});
  std::string const doubled = dir.file("doubled.sav");
  {
    DtRtiSaveFile file(doubled.c_str(), false);
    for (auto const& p : packets) file.writePacket(p.data(), p.size());
  }
  inter->prepareToRestore();
  DtRtiSaveFile file(doubled.c_str(), true);
  // A duplicate is skipped, not treated as damage: the restore goes on to the end packet and
  // succeeds.
  ASSERT_TRUE(inter->restoreRegionSets(file));
  ASSERT_NE(nullptr, inter->localPubRegSet(alert, 300002));
  EXPECT_EQ(1u, inter->localPubRegSets().lookup(alert)->count());
  DtInteractionRegionSet* active = inter->localSubRegSet(alert);
  ASSERT_NE(nullptr, active);
  // The record must point at the set the manager kept; a pointer to the skipped duplicate would
  // outlive its object.
  EXPECT_EQ(active, fom.interactionByHandle(alert)->subRegionSet());
  // Each realization lists the one set it belongs to, not a lost twin.
  ASSERT_EQ(1u, active->regionCount());
  DtRegionRealization* r = active->regionList().map().begin()->second;
  ASSERT_NE(nullptr, r);
  // The link from realization to set is what a moved region is followed by, so it has to lead to
  // the registered set.
  EXPECT_EQ(active, r->interSubRegSet(alert));
}
