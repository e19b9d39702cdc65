// The distributed DDM manager's region registry, with a connection manager that captures what is sent.
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ahvps.h"
#include "ddmTestUtil.h"
#include "distributedDdmFixture.h"
#include "distributedDdmMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "objectModelTestUtil.h"
#include "rtiMsgs.h"
#include "spaceInfo.h"

namespace {

using ddmtest::whatOf;

class DistributedDdm : public ddmtest::DistributedDdmFixture {
 protected:
  // Keeps the order of the messages and drops their handles, so one comparison checks both what
  // was sent and in which sequence.
  std::vector<int> kinds() const {
    std::vector<int> out;
    for (auto const& s : connection.sent) out.push_back(s.kind);
    return out;
  }
};

}  // namespace

TEST_F(DistributedDdm, HandlesComeFromTheFederatesBlockAndCreationSendsNothing) {
  // A federate's block starts at its handle times 100000, plus 1. For federate 3 the first region
  // is 300001 and the next 300002.
  EXPECT_EQ(300001u, ddm->createRegion({x}));
  EXPECT_EQ(300002u, ddm->createRegion({x, y}));
  EXPECT_TRUE(connection.sent.empty());
  ASSERT_NE(nullptr, ddm->defaultRegionRealization());
  // The default realization exists before any region is made. Its handle 0 lies outside each
  // federate's block, so it cannot clash with a created one.
  EXPECT_EQ(0u, ddm->defaultRegionRealization()->handle());
  std::set<rti1516e::DimensionHandle> dims;
  EXPECT_TRUE(ddm->getDimensionHandleSet(300002, dims));
  EXPECT_EQ(2u, dims.size());
  EXPECT_FALSE(ddm->getDimensionHandleSet(300009, dims));
}

TEST_F(DistributedDdm, ANumberBeyondTheFederatesBlockIsRefused) {
  // Uses up numbers without making regions. The loop runs 99998 times and takes 300001 to 399998,
  // so the next creation gets 399999, the last in the block, and the one after that is refused.
  for (unsigned long i = 1; i < DtDistributedDataDistMgr::theHandlesPerFederate - 1; ++i) ddm->uniqueRegionHandle();
  EXPECT_EQ(399999u, ddm->createRegion({x}));
  EXPECT_EQ(L"RTIinternalError  A federate can make at most 99999 regions", whatOf([&] { ddm->createRegion({x}); }));
}

TEST_F(DistributedDdm, AHandleTheRegionMessagesCannotCarryIsRefused) {
  // 42949 x 100000 + 1 still fits in 32 bits; 42950 x 100000 + 1 does not.
  connection.federate = 42949;
  // 42949 x 100000 + 1 is 4294900001, just under the 32-bit limit of 4294967295.
  EXPECT_EQ(4294900001u, ddm->createRegion({x}));
  // The federate handle is read again at each creation while the running number goes on. The
  // second region therefore asks for 42950 x 100000 + 2, the 4295000002 expected in the message.
  connection.federate = 42950;
  std::wstring const what = whatOf([&] { ddm->createRegion({x}); });
  EXPECT_EQ(0u, what.find(L"RTIinternalError")) << std::string(what.begin(), what.end());
  EXPECT_NE(std::wstring::npos, what.find(L"4295000002")) << "the handle that does not fit";
  EXPECT_NE(std::wstring::npos, what.find(L"4294967295")) << "the limit";
  EXPECT_TRUE(connection.sent.empty());
}

TEST_F(DistributedDdm, CommitAnnouncesAndRealizationsAreMadeOnce) {
  unsigned long const region = ddm->createRegion({x, y});
  // Creating a region only reserves its handle and dimensions. Its bounds cannot be read until a
  // commit succeeds, and a commit fails while no bounds have been set.
  EXPECT_EQ(L"InvalidRegion  ", whatOf([&] { ddm->getRangeBounds(region, 0, x); })) << "not committed";
  EXPECT_EQ(L"InvalidRegion  InvalidExtents", whatOf([&] { ddm->notifyAboutRegionModification(region); }));
  EXPECT_TRUE(connection.sent.empty()) << "a failed commit sends nothing";
  ddm->setRangeBounds(region, 0, x, 0, 20);
  ddm->setRangeBounds(region, 0, y, 5, 6);
  ddm->notifyAboutRegionModification(region);
  EXPECT_EQ((std::vector<int>{DtNotifyRegMsgKind}), kinds());
  EXPECT_EQ(20u, ddm->getRangeBounds(region, 0, x).getUpperBound());
  DtRegionRealization* r = ddm->getRegionRealization(ddm->localDistributedRegion(region), nullptr);
  ASSERT_NE(nullptr, r);
  // Realizations are numbered apart from regions: this one is 300001 although the region itself
  // already has that number. A handle alone thus does not tell which of the two it names.
  EXPECT_EQ(300001u, r->handle());
  EXPECT_EQ(r, ddm->getRegionRealization(ddm->localDistributedRegion(region), nullptr));
  // The first notification comes from the commit. The first request for a realization sends the
  // region again followed by the realization, and the second request returns the same object and
  // sends nothing.
  EXPECT_EQ((std::vector<int>{DtNotifyRegMsgKind, DtNotifyRegMsgKind, DtRegionRealizationMsgKind}), kinds());
  // Realizations are kept by region and dimension set, so asking for y alone must not return the
  // one made without a dimension set.
  std::set<unsigned long> const withY{y};
  EXPECT_NE(r, ddm->getRegionRealization(ddm->localDistributedRegion(region), &withY));
}

TEST_F(DistributedDdm, DeletionSendsOnlyForARegionThatWasUsedAndCommitted) {
  // This region is neither committed nor realized, so no other federate has heard of it and there
  // is nothing to take back.
  unsigned long const unused = ddm->createRegion({x});
  ddm->deleteRegion(unused);
  EXPECT_TRUE(connection.sent.empty());
  unsigned long const used = committedRegion();
  // Asking for a realization is what makes the region count as used. The messages this causes are
  // cleared next, so that only the deletion is counted.
  ddm->getRegionRealization(ddm->localDistributedRegion(used), nullptr);
  connection.sent.clear();
  ddm->deleteRegion(used);
  ASSERT_EQ(1u, connection.sent.size());
  EXPECT_EQ(DtDeleteRegMsgKind, connection.sent[0].kind);
  EXPECT_EQ(used, connection.sent[0].handle);
  // Deleting the region takes its realization along. Here the region is 300002 and the realization
  // 300001, as the unused region took the first region number.
  EXPECT_EQ(nullptr, ddm->localRegionRealization(300001));
  EXPECT_EQ(L"InvalidRegion  Region unknown.", whatOf([&] { ddm->deleteRegion(used); }));
}

TEST_F(DistributedDdm, RegionsOfOtherFederatesAreKnownButNotOurs) {
  receiveRealization(4, 400007, 400001);
  EXPECT_EQ(nullptr, ddm->remoteRegionRealization(400007)) << "a realization before its region is dropped";
  receiveRegion(4, 400001, 10, 20);
  // The earlier copy of this message was dropped and not kept for later, so it has to arrive again
  // once the region is known.
  receiveRealization(4, 400007, 400001);
  ASSERT_NE(nullptr, ddm->remoteRegionRealization(400007));
  // The expected error depends on which registry a call searches. Setting bounds and deleting look
  // for realizations, so region handle 400001 is unknown to them, while a commit looks for regions
  // and finds that 400001 belongs to another federate.
  struct Case {
    char const* what;
    std::function<void()> call;
    std::wstring expected;
  } const cases[] = {
      {"set bounds of a remote realization", [&] { ddm->setRangeBounds(400007, 0, x, 0, 1); },
       L"RegionNotCreatedByThisFederate  "},
      {"set bounds of a handle that only names a remote region", [&] { ddm->setRangeBounds(400001, 0, x, 0, 1); },
       L"InvalidRegion  Region unknown."},
      {"set bounds through a dimension bound", [&] { ddm->setRangeBounds(400001, 0, DtDimBounds(0, 1, 10)); },
       L"InvalidRegion  Region unknown."},
      {"commit a remote region", [&] { ddm->notifyAboutRegionModification(400001); },
       L"RegionNotCreatedByThisFederate  "},
      {"delete a remote realization", [&] { ddm->deleteRegion(400007); }, L"RegionNotCreatedByThisFederate  "},
      {"delete a handle that only names a remote region", [&] { ddm->deleteRegion(400001); },
       L"InvalidRegion  Region unknown."},
      {"commit an unknown handle", [&] { ddm->notifyAboutRegionModification(123); }, L"InvalidRegion  Region unknown."},
  };
  // The refused calls must also leave the remote region as it was, so its upper bound is still 20
  // afterwards.
  for (Case const& c : cases) EXPECT_EQ(c.expected, whatOf(c.call)) << c.what;
  EXPECT_EQ(20u, ddm->getRangeBounds(400007, 0, x).getUpperBound());
  receiveRegion(4, 400001, 30, 40);
  // The realization follows its region: only region 400001 was announced again, yet the bounds
  // read through 400007 change from 20 to 40.
  EXPECT_EQ(40u, ddm->getRangeBounds(400007, 0, x).getUpperBound()) << "a newer notification replaces the extents";
  receiveDeletion(4, 400001);
  EXPECT_EQ(nullptr, ddm->remoteRegionRealization(400007));
  EXPECT_EQ(nullptr, ddm->remoteDistributedRegion(400001));
  EXPECT_TRUE(connection.sent.empty()) << "received announcements are not answered";
}

TEST_F(DistributedDdm, AResignedFederatesRegionsGo) {
  receiveRegion(5, 500001, 0, 1);
  receiveRealization(5, 500002, 500001);
  // Federate 6 stays, which shows that the resignation removes regions by owner and does not empty
  // the whole registry.
  receiveRegion(6, 600001, 0, 1);
  DtResignMsg resign;
  resign.setFederateHandle(5);
  ddm->processResign(resign);
  EXPECT_EQ(nullptr, ddm->remoteDistributedRegion(500001));
  EXPECT_EQ(nullptr, ddm->remoteRegionRealization(500002));
  EXPECT_NE(nullptr, ddm->remoteDistributedRegion(600001));
}

TEST_F(DistributedDdm, PendingAnnouncementsGoOncePerTickAndWaitWhileTransmissionIsDelayed) {
  unsigned long const region = committedRegion();
  DtRegionRealization* r = ddm->getRegionRealization(ddm->localDistributedRegion(region), nullptr);
  // Making the realization has already announced it once, so the record is cleared to count only
  // what the pending list sends.
  connection.sent.clear();
  DtRegionEntryList list;
  list.addRegion(r);
  list.addRegion(ddm->defaultRegionRealization());
  connection.delaying = true;
  ddm->addPendingNotifyRegion(list);
  ddm->sendPendingNotifyRegion(false);
  EXPECT_TRUE(connection.sent.empty()) << "delayed";
  connection.delaying = false;
  // The same list has now been added twice, once during the delay, and still gives a single pair
  // of messages.
  ddm->addPendingNotifyRegion(list);
  ddm->sendPendingNotifyRegion(false);
  EXPECT_EQ((std::vector<int>{DtNotifyRegMsgKind, DtRegionRealizationMsgKind}), kinds())
      << "one region, one realization; the default realization is never announced";
  ddm->addPendingNotifyRegion(list);
  // The post-tick does two things in order: it sends what is pending, here nothing new, and then
  // forgets what was announced. The next list is therefore sent again, and the total goes from 2
  // to 4.
  ddm->postTick();
  EXPECT_EQ(2u, connection.sent.size()) << "already announced in this tick";
  ddm->addPendingNotifyRegion(list);
  ddm->postTick();
  EXPECT_EQ(4u, connection.sent.size()) << "announced again after the post-tick";
}

TEST_F(DistributedDdm, OnlyTheFederateThatAnnouncedARegionChangesOrDeletesIt) {
  receiveRegion(4, 400001, 10, 20);
  receiveRealization(4, 400002, 400001);
  receiveRealization(5, 500009, 400001);  // another federate's realization of it
  // Federate 5 uses the handle of federate 4's region. Both this notification and the deletion
  // below must be ignored, so the upper bound stays 20 and the region stays known.
  receiveRegion(5, 400001, 70, 80);
  EXPECT_EQ(20u, ddm->getRangeBounds(400002, 0, x).getUpperBound()) << "a notification from another federate";
  receiveDeletion(5, 400001);
  ASSERT_NE(nullptr, ddm->remoteDistributedRegion(400001)) << "a deletion from another federate";
  DtResignMsg resign;
  resign.setFederateHandle(4);
  ddm->processResign(resign);
  EXPECT_EQ(nullptr, ddm->remoteDistributedRegion(400001));
  // Realization 500009 came from federate 5, which has not resigned. It goes all the same, because
  // its region left with federate 4.
  EXPECT_EQ(nullptr, ddm->remoteRegionRealization(500009)) << "no realization outlives its region";
  resign.setFederateHandle(5);
  // Federate 5's realization is already gone when it resigns. Nothing is compared here; the call
  // just has to get through without touching the removed entry.
  ddm->processResign(resign);
}

TEST_F(DistributedDdm, ChannelsAreHandedOutInTurnAndWrapAfterTheMaximum) {
  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> params =
      omtest::ridFrom(dir, "(setqb RTI_minChannelAddr \"224.0.1.0\") (setqb RTI_maxChannelAddr \"224.0.1.2\")");
  federate.setParams(params.get());
  std::vector<std::string> handed;
  // Both ends of the range count, which makes three addresses, so the fourth request starts again
  // at 224.0.1.0.
  for (int i = 0; i < 4; ++i) handed.push_back(ddm->freeChannel().toDtString(false).c_str());
  EXPECT_EQ((std::vector<std::string>{"224.0.1.0", "224.0.1.1", "224.0.1.2", "224.0.1.0"}), handed);
  // The parameters are local to this test while the federate lives on into the fixture's teardown,
  // so the pointer is cleared before they are destroyed.
  federate.setParams(nullptr);
}

TEST_F(DistributedDdm, AChannelIsListenedToWhileAnyRemoteSetUsesIt) {
  QORRti::DtInetAddr const a("224.0.1.7"), b("224.0.1.8");
  ddm->joinObjectRegionSet(a, 400002);
  ddm->joinObjectRegionSet(a, 500002);
  ddm->joinInteractionRegionSet(a, 3, 400010);
  ddm->joinInteractionRegionSet(b, 3, 400011);
  ddm->joinInteractionRegionSet(b, 4, 400011);
  // The same join is repeated on purpose. A use is identified by address, class and set, so the
  // repetition adds nothing, and the single drop for class 4 below is enough to undo it.
  ddm->joinInteractionRegionSet(b, 4, 400011);
  ddm->joinObjectRegionSet(QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4), 400003);
  EXPECT_EQ((std::map<std::string, int>{{"224.0.1.7", 1}, {"224.0.1.8", 1}}), connection.listens)
      << "each address once, the any-address never";
  ddm->dropObjectRegionSet(a, 400002);
  ddm->dropObjectRegionSet(a, 500002);
  EXPECT_TRUE(connection.drops.empty()) << "an interaction set still uses the address";
  ddm->dropInteractionRegionSet(a, 3, 400010);
  // Address b was used by set 400011 under classes 3 and 4. Dropping class 4 leaves class 3, so
  // only the group of a has been left so far.
  ddm->dropInteractionRegionSet(b, 4, 400011);
  EXPECT_EQ((std::map<std::string, int>{{"224.0.1.7", 1}}), connection.drops) << "class 3 still uses b";
  ddm->dropInteractionRegionSet(b, 3, 400011);
  // Dropping a use that is already gone must not leave the group a second time, so the count for b
  // stays at 1.
  ddm->dropInteractionRegionSet(b, 3, 400011);
  EXPECT_EQ((std::map<std::string, int>{{"224.0.1.7", 1}, {"224.0.1.8", 1}}), connection.drops);
}

// Attribute sets and messages made after the manager carry no channel or region set of an earlier one.
TEST_F(DistributedDdm, AManagerMadeAnewResetsTheDefaultChannelAndRegionSet) {
  // These defaults are static and outlive a manager. Both are set to nonzero values first, so the
  // zeros below can come only from replacing the manager in make().
  DtAhvpBase::setDefaultChannel(7);
  DtRtiMsg::setDefaultRegionSet(8);
  make();
  EXPECT_EQ(0u, DtAhvpBase::defaultChannel());
  EXPECT_EQ(0u, DtRtiMsg::defaultRegionSet());
}
