// The FOM's share of a save file: the classes' packets in handle order, matched to classes by position.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captureNotify.h"
#include "fomClassMgr.h"
#include "objectModelTestUtil.h"
#include "saveTestUtil.h"

namespace {
using savetest::Bytes;

// A FOM kept in file order: the third object class gets handle 3 and the third interaction class handle 4, so
// both vectors hold reserved (null) slots.
struct ReservedSlotsFom {
  QorTest::TempDir dir{"fomsave"};
  std::unique_ptr<DtRIDParameters> rid = omtest::ridFrom(dir, "(setqb RTI_enableFomBackwardsCompatibility 1)\n");
  DtFomClassMgr fom{rid.get()};

  explicit ReservedSlotsFom(std::vector<char const*> const& extraInteractions = {}) {
    CaptureNotify quiet(QORRti::DtInfo, 2);
    fom.setFomType(QORRti::DtFomType1516e);
    fom.addObjClass("HLAobjectRoot", nullptr);
    for (char const* name : {"HLAobjectRoot.A", "HLAobjectRoot.B"}) fom.addObjClass(name, "HLAobjectRoot");
    fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
    std::vector<char const*> interactions = {"HLAinteractionRoot.X", "HLAinteractionRoot.Y"};
    interactions.insert(interactions.end(), extraInteractions.begin(), extraInteractions.end());
    for (char const* name : interactions)
      fom.addInterClass(name, "HLAinteractionRoot", QORRti::DtReliable, QORRti::DtReceive, nullptr);
  }
};
}  // namespace

TEST(FomSave, ReservedSlotsAreSkippedOnSaveAndRestore) {
  ReservedSlotsFom source;
  ASSERT_EQ(source.fom.classByHandle(2), nullptr);
  ASSERT_EQ(source.fom.interactionByHandle(3), nullptr);
  source.fom.interactionByHandle(4)->publish(nullptr);
  savetest::Files files;
  Bytes const saved = files.save([&](DtRtiSaveFile& file) { return source.fom.save(file); });
  // One group per class record: class packet, an attribute packet per attribute, end packet; then one packet per
  // interaction class.
  std::vector<unsigned int> expected;
  for (unsigned long h = 0; h < source.fom.numClasses(); ++h) {
    DtObjectClassInfo const* c = source.fom.classByHandle(h);
    if (!c) continue;
    expected.push_back(6);
    expected.insert(expected.end(), c->numAttributes(), 7);
    expected.push_back(998);
  }
  for (unsigned long h = 0; h < source.fom.numInteractions(); ++h) {
    if (source.fom.interactionByHandle(h)) expected.push_back(8);
  }
  EXPECT_EQ(savetest::kindsOf(saved), expected);

  ReservedSlotsFom target;
  CaptureNotify warn(QORRti::DtWarn, 1);
  EXPECT_TRUE(files.restore(saved, [&](DtRtiSaveFile& file) { return target.fom.restore(file); }));
  EXPECT_EQ(warn.text(), "");
  EXPECT_TRUE(target.fom.interactionByHandle(4)->published());
  EXPECT_FALSE(target.fom.interactionByHandle(1)->published());
  EXPECT_EQ(target.fom.classByHandle(2), nullptr);
  EXPECT_EQ(target.fom.interactionByHandle(3), nullptr);
}

// A restoring FOM with one interaction class more than the saving one finds no packet for it; the text names the
// class's index and has no blank before it.
TEST(FomSave, AnInteractionClassWithoutItsPacketEndsTheRestore) {
  ReservedSlotsFom source;
  savetest::Files files;
  Bytes const saved = files.save([&](DtRtiSaveFile& file) { return source.fom.save(file); });
  ReservedSlotsFom target({"HLAinteractionRoot.Z"});
  ASSERT_EQ(target.fom.numInteractions(), 6u);
  CaptureNotify warn(QORRti::DtWarn, 1);
  EXPECT_FALSE(files.restore(saved, [&](DtRtiSaveFile& file) { return target.fom.restore(file); }));
  EXPECT_EQ(warn.text(), "RtiFom received an incorrect interaction class save packet(5), restore aborted\n");
}
