// Federation save and restore of two federates through the dorazad program and its hubrelay, driven through the
// standard API by federates in processes of their own, inside a private network namespace. The federates save
// and restore their federate manager's packet only (the sub-managers' packets are left out through the
// manager's component steps), so that the conversation, the files and their names are what is tested here.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../common/privateNetns.h"
#include "../common/tempDir.h"
#include "dorazadRun.h"
#include "execFedMgr.h"
#include "handleHelper.h"
#include "rtiSaveFile.h"

using namespace dorazadrun;

namespace {

// The empty wide literal in front makes the whole concatenation wide, so the macro has to expand
// to a string literal, not to a variable.
std::wstring const theVehicles = L"" QOR_TEST_DATA_DIR "/vehicles.xml";

// Stands in for the usual manager once takePart has installed make as the creator function. Both
// component steps are overridden together: what saveLRC writes is what restoreComponents reads
// back, so a packet added to one has to be added to the other.
class PacketOnlyFederateMgr : public DtDorAzadFederateMgr {
 public:
  using DtDorAzadFederateMgr::DtDorAzadFederateMgr;
  static DtFederateMgr* make(DtRIDParameters* params, DtRtiAmbassadorBaseImplementor* implementor,
                             DtConnectionMgr* connectMgr, std::shared_ptr<DtStewardLrcClient> client) {
    return new PacketOnlyFederateMgr(params, implementor, connectMgr, std::move(client));
  }
  // isOk is tested first, so a file in a bad state fails the step before anything is written to
  // it.
  bool saveLRC(DtRtiSaveFile& file) override { return file.isOk() && save(file); }
  bool restoreComponents(DtRtiSaveFile& file) override { return file.isOk() && restore(file); }
};

// Records the save and restore callbacks as numbers the parent reads.
class SavingFederate : public rti1516e::NullFederateAmbassador {
 public:
  // The parameter hides the field of the same name, hence the this-> in the assignment.
  void initiateFederateSave(std::wstring const& label) override {
    initiated = true;
    this->label = label;
  }
  void federationSaved() override { saved = 1; }
  // A failure is kept as 100 or more, so it differs both from 0, still waiting, and from 1, saved.
  // The wait for a nonzero value therefore ends on failure too, and the parent can print the
  // reason.
  void federationNotSaved(rti1516e::SaveFailureReason reason) override { saved = 100 + reason; }
  void federationSaveStatusResponse(rti1516e::FederateHandleSaveStatusPairVector const& list) override {
    // Becomes the number of federates listed when none has a save in progress, here 2, and -1 as
    // soon as one entry says otherwise. An empty list leaves 0, which looks the same as no answer.
    saveStatuses = static_cast<int>(list.size());
    for (auto const& entry : list)
      if (entry.second != rti1516e::NO_SAVE_IN_PROGRESS) saveStatuses = -1;
  }
  void requestFederationRestoreSucceeded(std::wstring const&) override { requestAnswer = 1; }
  void requestFederationRestoreFailed(std::wstring const&) override { requestAnswer = 2; }
  void federationRestoreBegun() override { restoreBegun = true; }
  void initiateFederateRestore(std::wstring const&, std::wstring const&, rti1516e::FederateHandle handle) override {
    // Turned into a plain number so that it can be reported to the parent and compared there with
    // the handle reported after the join.
    restoreHandle = static_cast<long long>(rti1516e::makeFederateHandleImpl(handle));
  }
  void federationRestored() override { restored = 1; }
  void federationNotRestored(rti1516e::RestoreFailureReason reason) override { restored = 100 + reason; }

  bool initiated = false, restoreBegun = false;
  std::wstring label;
  int saved = 0, restored = 0, requestAnswer = 0, saveStatuses = 0;
  // Starts below zero because the wait in takePart takes a value of 0 or more as the callback
  // having come.
  long long restoreHandle = -1;
};

// The condition is tested before each evoke, so one that already holds costs no callbacks, and
// once more at the end, so it must be repeatable without side effects. The 400 rounds of 0.01 to
// 0.05 seconds bound the wait at roughly 4 to 20 seconds.
template <class Done>
bool evokeUntil(rti1516e::RTIambassador& rti, Done done) {
  for (int i = 0; i < 400 && !done(); ++i) rti.evokeMultipleCallbacks(0.01, 0.05);
  return done();
}

// One federate's part: joined, it saves when told, reports the end of the save, then restores when told.
// The requester asks for the save and the restores; the numbers it reports tell the parent what it saw.
int takePart(ChildFederate& self, std::string const& extra, bool create, bool requester) {
  // Must come before the connection and the join, so that the manager made for this federate is
  // the packet-only one.
  DtFederateMgr::setCreatorFunction(&PacketOnlyFederateMgr::make);
  // Declared before the ambassador that calls back into it, so it is destroyed after it.
  SavingFederate federate;
  auto rti = connected(federate, extra);
  if (create) rti->createFederationExecution(L"Roads", theVehicles);
  // The FED file is on every federate's disk; the joiner names it as the creator did.
  rti1516e::FederateHandle const joined =
      create ? rti->joinFederationExecution(L"b", L"Driver", L"Roads")
             : rti->joinFederationExecution(L"a", L"Driver", L"Roads", {theVehicles});
  self.report(static_cast<long long>(rti1516e::makeFederateHandleImpl(joined)));
  // Each early return has its own number from 3 to 10, which tells at which step the federate gave
  // up; the parent expects 0.
  if (self.awaitWord() != 's') return 3;
  if (requester) rti->requestFederationSave(L"S1");
  if (!evokeUntil(*rti, [&] { return federate.initiated; })) return 4;
  self.report(federate.label == L"S1" ? 1 : 0);
  rti->federateSaveBegun();
  rti->federateSaveComplete();
  if (!evokeUntil(*rti, [&] { return federate.saved != 0; })) return 5;
  self.report(federate.saved);
  if (requester) {
    rti->queryFederationSaveStatus();
    // The result is not tested: on a timeout the 0 is reported, and the parent's comparison with 2
    // fails there. The refused restore below works the same way.
    evokeUntil(*rti, [&] { return federate.saveStatuses != 0; });
    self.report(federate.saveStatuses);
    rti->requestFederationRestore(L"never saved");
    evokeUntil(*rti, [&] { return federate.requestAnswer != 0; });
    self.report(federate.requestAnswer);
    // Clears the 2 left by the refused label; otherwise the report after the next request could
    // show the old answer.
    federate.requestAnswer = 0;
  }
  if (self.awaitWord() != 'r') return 6;
  if (requester) rti->requestFederationRestore(L"S1");
  if (!evokeUntil(*rti, [&] { return federate.restoreBegun; })) return 7;
  // Only the requester sends this extra number, and it comes before its handle. The parent reads
  // in exactly this order, so a report added or moved here needs the same change in the test.
  if (requester) self.report(federate.requestAnswer);
  if (!evokeUntil(*rti, [&] { return federate.restoreHandle >= 0; })) return 8;
  self.report(federate.restoreHandle);
  rti->federateRestoreComplete();
  if (!evokeUntil(*rti, [&] { return federate.restored != 0; })) return 9;
  self.report(federate.restored);
  if (self.awaitWord() != 'q') return 10;
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  if (create) {
    // The requester may still be resigning, so destruction is tried up to 20 times, 100 ms apart,
    // about 2 seconds in all. After that the loop ends quietly and the federate disconnects.
    for (int i = 0; i < 20; ++i) {
      try {
        rti->destroyFederationExecution(L"Roads");
        break;
      } catch (rti1516e::FederatesCurrentlyJoined const&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }
  rti->disconnect();
  return 0;
}

TEST(SaveRestoreFederation, TwoFederatesSaveToTheirFilesAndRestoreThroughTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("saverestore-fed");
    std::string const extra = "(setq RTI_saveRestoreDirectory \"" + dir.path() + "\")\n";
    DorazadRun dorazad(dir, extra);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready(extra)) << "the dorazad did not answer within the bound";
    ChildFederate creator([&](ChildFederate& self) { return takePart(self, extra, true, false); });
    long long b = 0, a = 0;
    ASSERT_TRUE(creator.read(b)) << "the creator did not join";
    ChildFederate requester([&](ChildFederate& self) { return takePart(self, extra, false, true); });
    ASSERT_TRUE(requester.read(a)) << "the requester did not join";

    creator.say('s');
    requester.say('s');
    long long value = 0;
    for (ChildFederate* f : {&creator, &requester}) {
      // Asserted rather than expected, because after a failed read the comparison would use the
      // value left from an earlier one.
      ASSERT_TRUE(f->read(value));
      EXPECT_EQ(1, value) << "initiateFederateSave with the requested label";
    }
    for (ChildFederate* f : {&creator, &requester}) {
      ASSERT_TRUE(f->read(value));
      EXPECT_EQ(1, value) << "federationSaved (100 + reason: federationNotSaved)";
    }
    ASSERT_TRUE(requester.read(value));
    EXPECT_EQ(2, value) << "both federates listed, no save in progress";
    ASSERT_TRUE(requester.read(value));
    EXPECT_EQ(2, value) << "a label never saved is refused";
    for (long long handle : {a, b}) {
      // The name carries the federate type, which both share, so only the low 16 bits of the
      // handle tell the files apart: handle 65537 (0x10001) would give S1-Roads-Driver-1.sav.
      std::string const file = dir.file("S1-Roads-Driver-" + std::to_string(handle & 0xFFFF) + ".sav");
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
      DtRtiSaveFile saved(QORRti::DtString(file.c_str()), true);
      unsigned char const* packet = saved.readNextPacket();
      // Stops here on a file without a packet, before the null pointer reaches packetKind.
      ASSERT_NE(nullptr, packet) << file;
      EXPECT_EQ(1u, DtRtiSaveFile::packetKind(packet)) << "the federate manager's packet first";
    }
    std::string const execFile = dir.file("S1-Roads-HLA_fedex.sav");
    ASSERT_TRUE(std::filesystem::exists(execFile));
    EXPECT_EQ(0u, fileText(execFile).find("Saved to S1 at "));

    creator.say('r');
    requester.say('r');
    ASSERT_TRUE(requester.read(value));
    EXPECT_EQ(1, value) << "requestFederationRestoreSucceeded";
    for (auto pair : {std::make_pair(&creator, b), std::make_pair(&requester, a)}) {
      // Each federate is paired with the handle it reported on joining, so two handles swapped by
      // the restore would fail the test.
      ASSERT_TRUE(pair.first->read(value));
      EXPECT_EQ(pair.second, value) << "initiateFederateRestore with the federate's saved handle";
    }
    for (ChildFederate* f : {&creator, &requester}) {
      ASSERT_TRUE(f->read(value));
      EXPECT_EQ(1, value) << "federationRestored (100 + reason: federationNotRestored)";
    }
    requester.say('q');
    creator.say('q');
    EXPECT_EQ(0, requester.finish());
    EXPECT_EQ(0, creator.finish());
  });
}

}  // namespace
