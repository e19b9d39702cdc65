// The latency-test class in a FOM and the parameters of one test interaction; the averaged report of an
// initiator whose tick period is not known yet.

#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fomClassMgr.h"
#include "initiatorLatencyTest.h"
#include "interactionClassInfo.h"
#include "pHandValSet.h"
#include "testInteraction.h"
#include "testManager.h"

namespace {

// A FOM with the interaction root and the test class.
struct TestFom {
  TestFom() {
    fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
    added = addTestToFom(fom);
    record = fom.interactionByName("---testLatency");
  }
  unsigned long handle(char const* name) const { return record->paramHandle(name); }
  DtFomClassMgr fom;
  bool added = false;
  DtInteractionClassInfo* record = nullptr;
};

// A FOM that refuses every class it is given.
class RefusingFom : public DtFomClassMgr {
 public:
  using DtFomClassMgr::addInterClass;
  bool addInterClass(char const* name, char const* parent, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                     char const* space) override {
    if (std::string(name).find("---testLatency") != std::string::npos) return false;
    return DtFomClassMgr::addInterClass(name, parent, transport, order, space);
  }
};

std::string bytes(DtPhvps const& set, unsigned long handle) {
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i))
    if (set.getHandle(i) == handle) {
      unsigned int length = 0;
      char const* value = set.getValuePointer(i, length);
      return std::string(value, length);
    }
  return "absent";
}

}  // namespace

TEST(LatencyTestClass, IsAddedUnderTheRootWithItsThreeParameters) {
  TestFom f;
  ASSERT_TRUE(f.added);
  ASSERT_NE(nullptr, f.record);
  EXPECT_STREQ("HLAinteractionRoot.---testLatency", f.record->name().c_str());
  EXPECT_EQ(QORRti::DtBestEffort, f.record->transport());
  EXPECT_EQ(QORRti::DtReceive, f.record->order());
  std::set<std::string> names;
  for (auto const& parameter : f.record->params()) names.insert(parameter.name().c_str());
  EXPECT_EQ((std::set<std::string>{"HLAtargetFederate", "HLAtestId", "HLATestInteractionPayload"}), names);
}

TEST(LatencyTestClass, AFomRefusingTheClassIsAnErrorNotAnAbort) {
  RefusingFom refusing;
  refusing.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  CaptureNotify warnings(QORRti::DtWarn, 2);
  EXPECT_FALSE(addTestToFom(refusing));
  EXPECT_NE(std::string::npos, warnings.text().find("latency-test interaction class"));
  DtLatencyTestInteraction interaction(&refusing);
  EXPECT_EQ(0u, interaction.classHandle());
  EXPECT_EQ(nullptr, interaction.parameters());
  // Without the class there is nothing to decode: an empty set decodes, and the fields stay.
  DtPhvps::Map map;
  DtPhvps empty(&map);
  interaction.setTestId(99);
  EXPECT_TRUE(interaction.setFromParameters(empty));
  EXPECT_EQ(99u, interaction.testId());
}

// The new class is found by its short name only, which names a class under the standard root: below a root of
// another name the class stays without its parameters and there are no latency tests.
TEST(LatencyTestClass, IsLookedUpByItsShortName) {
  DtFomClassMgr fom;
  fom.addInterClass("Root", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  CaptureNotify warnings(QORRti::DtWarn, 2);
  EXPECT_FALSE(addTestToFom(fom));
  EXPECT_NE(std::string::npos, warnings.text().find("latency-test interaction class Root.---testLatency"));
  DtInteractionClassInfo const* record = fom.interactionByName("Root.---testLatency");
  ASSERT_NE(nullptr, record);
  EXPECT_TRUE(record->params().empty());
}

TEST(LatencyTestInteraction, EncodesTheLow32BitsOfTheTargetAndAFillerOfThePayloadSize) {
  TestFom f;
  DtLatencyTestInteraction interaction(&f.fom);
  interaction.setTargetFederate(0x100000005ul);
  interaction.setTestId(0x01020304u);
  interaction.setPayloadSize(0);
  DtPhvps* first = interaction.parameters();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(std::string("\x00\x00\x00\x05", 4), bytes(*first, f.handle("HLAtargetFederate")));
  EXPECT_EQ(std::string("\x01\x02\x03\x04", 4), bytes(*first, f.handle("HLAtestId")));
  EXPECT_EQ(std::string(), bytes(*first, f.handle("HLATestInteractionPayload")));
  DtPhvps* again = interaction.parameters();
  EXPECT_EQ(first, again);
  EXPECT_EQ(3u, again->size());
  DtLatencyTestInteraction decoded(&f.fom);
  decoded.setPayloadSize(9);
  EXPECT_TRUE(decoded.setFromParameters(*again));
  EXPECT_EQ(5u, decoded.targetFederate());
  EXPECT_EQ(0x01020304u, decoded.testId());
  EXPECT_EQ(0u, decoded.payloadSize());
}

// Received parameters: absent ones keep their fields, one of the wrong length fails the decode and keeps its
// field, unrelated handles are skipped.
TEST(LatencyTestInteraction, DecodesWhatIsPresentAndRefusesValuesOfTheWrongLength) {
  TestFom f;
  struct Case {
    char const* what;
    std::vector<std::pair<char const*, std::string>> values;
    bool ok;
    unsigned int testId;
    unsigned long target;
    unsigned int payload;
  };
  std::vector<Case> const cases = {
      {"test id alone", {{"HLAtestId", std::string("\x00\x00\x00\x07", 4)}}, true, 7, 11, 13},
      {"short test id", {{"HLAtestId", std::string("\x00\x00\x07", 3)}}, false, 99, 11, 13},
      {"long target", {{"HLAtargetFederate", std::string(5, '\1')}}, false, 99, 11, 13},
      {"payload only", {{"HLATestInteractionPayload", std::string(40, 'p')}}, true, 99, 11, 40},
      {"empty set", {}, true, 99, 11, 13},
  };
  for (Case const& c : cases) {
    DtPhvps::Map map;
    DtPhvps set(&map);
    for (auto const& v : c.values) set.add(f.handle(v.first), v.second.data(), static_cast<unsigned>(v.second.size()));
    set.add(1000, "xyz", 3);
    DtLatencyTestInteraction interaction(&f.fom);
    interaction.setTestId(99);
    interaction.setTargetFederate(11);
    interaction.setPayloadSize(13);
    EXPECT_EQ(c.ok, interaction.setFromParameters(set)) << c.what;
    EXPECT_EQ(c.testId, interaction.testId()) << c.what;
    EXPECT_EQ(c.target, interaction.targetFederate()) << c.what;
    EXPECT_EQ(c.payload, interaction.payloadSize()) << c.what;
  }
}

TEST(LatencyTestReport, AnUnknownInitiatorTickPeriodIsMinusOneMillionAndEmptyListsAverageToZero) {
  DtTestManager owner(false);
  EXPECT_EQ(-1.0f, owner.averageTickPeriod());
  DtInitiatorLatencyTest test(&owner);
  DtAveragedLatencyTestReport report;
  test.averageReports({}, {}, 5, 3, "recipient", "initiator", 0, 0, 2, 1, report);
  EXPECT_EQ(4293967296u, report.averageInitiatorTickTimeUsecs());
  EXPECT_EQ(0u, report.averageRecipientTickTimeUsecs());
  EXPECT_EQ(5u, report.recipientFedHandle());
  EXPECT_EQ(3u, report.initiatorFedHandle());
  EXPECT_EQ(0u, report.numCompletedBestEffortInteractions());
  EXPECT_EQ(2u, report.numDroppedBestEffortInteractions());
  EXPECT_EQ(1u, report.numDroppedReliableInteractions());
  EXPECT_EQ(0, report.averageReliableRecipientReceiveInteractionUSecs());
  EXPECT_EQ(0u, report.averageReliableRoundTripTime());
  // Queue stamps belong to models 1 and 2 only: model 0 leaves them at their default.
  EXPECT_EQ(-1, report.averageBestEffortRecipientMsgQueuedUsecs());
  // The report survives its own encoding.
  std::vector<unsigned char> wire(report.sizeRequiredToDecode());
  report.encodeToMsg(wire.data());
  DtAveragedLatencyTestReport decoded;
  decoded.decodeFromMsg(wire.data(), static_cast<unsigned>(wire.size()));
  EXPECT_EQ(4293967296u, decoded.averageInitiatorTickTimeUsecs());
}
