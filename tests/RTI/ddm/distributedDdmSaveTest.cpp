// The distributed DDM manager in the save file: its manager, channel, region and realization packets, a
// restore into a fresh manager, and damaged files: a wrong manager or channel packet ends the restore, a wrong
// region or realization is dropped.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "ddmTestUtil.h"
#include "distributedDdmFixture.h"
#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "rtiMsgs.h"
#include "saveTestUtil.h"

using savetest::Bytes;
using savetest::kindsOf;
using savetest::packetsOf;
using savetest::u32At;

namespace {

class DistributedDdmSave : public ddmtest::DistributedDdmFixture {
 protected:
  Bytes saved() {
    return files.save([&](DtRtiSaveFile& file) { return ddm->save(file); });
  }
  bool restore(Bytes const& bytes) {
    return files.restore(bytes, [&](DtRtiSaveFile& file) {
      ddm->prepareToRestore();
      return ddm->restore(file);
    });
  }
  // A committed region of this federate over x and y with a realization that adds no dimension and one
  // that adds the default range of y to a region over x alone; another federate's region and realization;
  // channels of remote sets.
  void busy() {
    unsigned long const region = committedRegion();
    ddm->getRegionRealization(ddm->localDistributedRegion(region), nullptr);
    unsigned long const narrow = ddm->createRegion({x});
    ddm->setRangeBounds(narrow, 0, x, 1, 2);
    std::set<unsigned long> const withY{y};
    ddm->getRegionRealization(ddm->localDistributedRegion(narrow), &withY);
    receiveRegion(4, 400001, 10, 20);
    receiveRealization(4, 400007, 400001);
    ddm->joinInteractionRegionSet(QORRti::DtInetAddr("224.0.1.7"), 3, 400002);
    ddm->joinInteractionRegionSet(QORRti::DtInetAddr("224.0.1.7"), 5, 400003);
    for (unsigned long set : {4ul, 2ul, 5ul, 1ul, 3ul, 2ul})
      ddm->joinObjectRegionSet(QORRti::DtInetAddr("ff15::9"), set);
    connection.sent.clear();
  }

  savetest::Files files;
};

}  // namespace

TEST_F(DistributedDdmSave, AManagerWithNothingButItsDefaultsWritesTwoPackets) {
  Bytes const bytes = saved();
  EXPECT_EQ((std::vector<unsigned>{10, 17}), kindsOf(bytes));
  std::vector<Bytes> const packets = packetsOf(bytes);
  EXPECT_EQ(64u, packets[0].size());
  EXPECT_EQ(0u, u32At(packets[0], 36)) << "no local region besides the default one";
  EXPECT_EQ(1u, u32At(packets[0], 44)) << "the default realization";
  EXPECT_EQ(24u, packets[1].size());
  EXPECT_EQ(0u, u32At(packets[1], 12)) << "handle 0";
}

TEST_F(DistributedDdmSave, PacketsHaveTheirLayouts) {
  busy();
  std::vector<Bytes> const packets = packetsOf(saved());
  Bytes const& head = packets[0];
  EXPECT_EQ(2u, u32At(head, 36)) << "local regions";
  EXPECT_EQ(1u, u32At(head, 40)) << "remote regions";
  EXPECT_EQ(3u, u32At(head, 44)) << "local realizations, the default one included";
  EXPECT_EQ(1u, u32At(head, 48)) << "remote realizations";
  EXPECT_EQ(2u, u32At(head, 52)) << "one interaction channel address with two classes";
  EXPECT_EQ(1u, u32At(head, 56)) << "one object channel address";
  ASSERT_GE(packets.size(), 4u);
  EXPECT_EQ(11u, u32At(packets[1], 4));
  EXPECT_EQ(40u, packets[1].size()) << "one handle";
  EXPECT_EQ(3u, u32At(packets[1], 8)) << "the class";
  EXPECT_EQ(4u, u32At(packets[1], 32)) << "IPv4";
  Bytes const& objects = packets[3];
  EXPECT_EQ(36u + 4 * 5, objects.size());
  EXPECT_EQ(0u, u32At(objects, 8));
  EXPECT_EQ(6u, u32At(objects, 32)) << "IPv6";
  EXPECT_EQ((std::vector<unsigned>{4, 2, 5, 1, 3}),
            (std::vector<unsigned>{u32At(objects, 36), u32At(objects, 40), u32At(objects, 44), u32At(objects, 48),
                                   u32At(objects, 52)}))
      << "each handle once, in the order it joined";
  Bytes const& region = packets[4];
  EXPECT_EQ(12u, u32At(region, 4));
  EXPECT_EQ(76u, region.size()) << "one extent over two dimensions";
  EXPECT_EQ(1, region[8]) << "committed";
  EXPECT_EQ(20u, u32At(region, 28 + 8)) << "x's upper bound";
}

TEST_F(DistributedDdmSave, AFreshManagerGetsBackTheRegionsRealizationsAndChannels) {
  busy();
  Bytes const bytes = saved();
  make();
  connection.listens.clear();
  ASSERT_TRUE(restore(bytes));
  EXPECT_EQ(bytes, saved()) << "the restored manager saves what it was given";
  EXPECT_EQ(1, connection.listens["224.0.1.7"]);
  EXPECT_EQ(1, connection.listens["ff15::9"]);
  EXPECT_TRUE(connection.sent.empty()) << "a restore announces nothing";
  DtRegionRealization const* remote = ddm->remoteRegionRealization(400007);
  ASSERT_NE(nullptr, remote);
  EXPECT_EQ(ddm->remoteDistributedRegion(400001), remote->region());
  EXPECT_EQ(20u, ddm->getRangeBounds(400007, 0, x).getUpperBound());
  // The realization with a default dimension meets regions on y as before.
  DtRegionRealization const* withY = nullptr;
  // This federate (3) numbers its realizations from 300001.
  for (unsigned long h = 300001; h <= 300010 && !withY; ++h) {
    DtRegionRealization const* r = ddm->localRegionRealization(h);
    if (r && !r->defaultDimensionHandles().empty()) withY = r;
  }
  ASSERT_NE(nullptr, withY);
  EXPECT_EQ(std::set<unsigned long>{y}, withY->defaultDimensionHandles());
  EXPECT_TRUE(withY->hasDimension(y, true));
  EXPECT_EQ(ddm->defaultRegionRealization(), ddm->localRegionRealization(0));
  // New handles go on from the saved counters.
  make();
  busy();
  unsigned long const next = ddm->createRegion({x});
  make();
  ASSERT_TRUE(restore(bytes));
  EXPECT_EQ(next, ddm->createRegion({x}));
}

TEST_F(DistributedDdmSave, ARestoreLeavesTheChannelsOfBeforeAndJoinsEachSavedOneOnce) {
  busy();
  Bytes const bytes = saved();
  ddm->joinObjectRegionSet(QORRti::DtInetAddr("224.0.1.99"), 8);
  connection.listens.clear();
  connection.drops.clear();
  ASSERT_TRUE(restore(bytes));
  EXPECT_EQ(1, connection.drops["224.0.1.99"]);
  EXPECT_EQ(1, connection.listens["ff15::9"]) << "left and joined again: one membership";
  EXPECT_EQ(connection.listens["ff15::9"], connection.drops["ff15::9"]);
}

// A wrong manager or channel packet ends the restore with the warning and false; what was entered up to then
// stays. A region or realization that does not read is dropped, with the warning, and the restore goes on.
TEST_F(DistributedDdmSave, AWrongPacketEndsTheRestoreOrDropsItsObject) {
  busy();
  std::vector<Bytes> const packets = packetsOf(saved());
  // 0 manager, 1-2 the interaction channels, 3 the object channel, 4-5 local regions, 6 the remote region,
  // 7-9 local realizations (the default one first), 10 the remote realization.
  ASSERT_EQ(11u, packets.size());
  ASSERT_EQ(12u, u32At(packets[4], 4));
  ASSERT_EQ(17u, u32At(packets[10], 4));
  unsigned long const firstRegion = u32At(packets[4], 20);
  struct Case {
    char const* what;
    std::size_t packet;  // whose kind becomes 4242; packets.size() drops the manager packet instead
    bool restored;
    int interactionJoins, objectJoins;
    bool firstRegionBack, remoteRealizationBack;
  };
  Case const cases[] = {
      {"a file whose first packet is a channel packet", packets.size(), false, 0, 0, false, false},
      {"the manager packet of another kind", 0, false, 0, 0, false, false},
      {"the second interaction channel packet of another kind", 2, false, 1, 0, false, false},
      {"the object channel packet of another kind", 3, false, 1, 0, false, false},
      {"the first local region of another kind", 4, true, 1, 1, false, true},
      {"the remote region of another kind", 6, true, 1, 1, true, false},
      {"the remote realization of another kind", 10, true, 1, 1, true, false},
  };
  for (Case const& c : cases) {
    std::vector<Bytes> damaged = packets;
    if (c.packet == packets.size())
      damaged.erase(damaged.begin());
    else
      savetest::putU32At(damaged[c.packet], 4, 4242);
    make();
    connection.listens.clear();
    CaptureNotify warn(QORRti::DtWarn, 1);
    EXPECT_EQ(c.restored, restore(savetest::join(damaged))) << c.what;
    EXPECT_NE(std::string::npos, warn.text().find("DataDistMgr received an incorrect save packet, restore aborted\n"))
        << c.what;
    EXPECT_EQ(c.interactionJoins, connection.listens["224.0.1.7"]) << c.what;
    EXPECT_EQ(c.objectJoins, connection.listens["ff15::9"]) << c.what;
    EXPECT_EQ(c.firstRegionBack, ddm->localDistributedRegion(firstRegion) != nullptr) << c.what;
    EXPECT_EQ(c.remoteRealizationBack, ddm->remoteRegionRealization(400007) != nullptr) << c.what;
    EXPECT_EQ(ddm->defaultRegion(), ddm->localDistributedRegion(0)) << c.what << ": the default region stays";
    EXPECT_EQ(ddm->defaultRegionRealization(), ddm->localRegionRealization(0)) << c.what;
  }
}

// Every damaged form of a good file is read within its bytes and its counts, and in bounded time.
TEST_F(DistributedDdmSave, DamagedFilesAreReadWithinTheirBytes) {
  busy();
  Bytes const good = saved();
  int refused = 0;
  for (savetest::Damage const& d : savetest::damagesOf(good)) {
    CaptureNotify quiet({&QORRti::DtWarn, &QORRti::DtVerbose}, 1);
    make();
    bool const ok = restore(d.bytes);
    // A file that ends before its counts do is refused wherever it ends; a packet of another kind or too short
    // for its fields only when it is the manager's or a channel's (packets 0 to 3).
    bool const mustFail = d.mustFail && (d.what.rfind("packet ", 0) != 0 || std::stoul(d.what.substr(7)) < 4 ||
                                         d.what.find("cut short") != std::string::npos);
    if (mustFail) {
      EXPECT_FALSE(ok) << d.what;
      ++refused;
    }
    // The restored manager saves again.
    if (ok) saved();
  }
  EXPECT_GT(refused, 10);
}
