// Federation save and restore of two federates through the dorazad program and its hubrelay, driven through the
// standard API by federates in processes of their own, inside a private network namespace: the conversation,
// the files and their names, and the failures that end a save or restore.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "privateNetns.h"
#include "tempDir.h"
#include "dorazadFederation.h"
#include "handleHelper.h"
#include "rtiSaveFile.h"
#include "saveRestoreRun.h"

using daztest::ChildFederate;
using daztest::theVehicles;
using QorTest::readFile;

namespace {

// Records the save and restore callbacks as numbers the parent reads.
class SavingFederate : public rti1516e::NullFederateAmbassador {
 public:
  void initiateFederateSave(std::wstring const& label) override {
    initiated = true;
    this->label = label;
  }
  void federationSaved() override { saved = 1; }
  void federationNotSaved(rti1516e::SaveFailureReason reason) override { saved = 100 + reason; }
  void federationSaveStatusResponse(rti1516e::FederateHandleSaveStatusPairVector const& list) override {
    saveStatuses = static_cast<int>(list.size());
    for (auto const& entry : list)
      if (entry.second != rti1516e::NO_SAVE_IN_PROGRESS) saveStatuses = -1;
  }
  void requestFederationRestoreSucceeded(std::wstring const&) override { requestAnswer = 1; }
  void requestFederationRestoreFailed(std::wstring const&) override { requestAnswer = 2; }
  void federationRestoreBegun() override { restoreBegun = true; }
  void initiateFederateRestore(std::wstring const&, std::wstring const&, rti1516e::FederateHandle handle) override {
    restoreHandle = static_cast<long long>(rti1516e::makeFederateHandleImpl(handle));
  }
  void federationRestored() override { restored = 1; }
  void federationNotRestored(rti1516e::RestoreFailureReason reason) override { restored = 100 + reason; }

  bool initiated = false, restoreBegun = false;
  std::wstring label;
  int saved = 0, restored = 0, requestAnswer = 0, saveStatuses = 0;
  long long restoreHandle = -1;
};

template <class Done>
bool evokeUntil(rti1516e::RTIambassador& rti, Done done) {
  for (int i = 0; i < 400 && !done(); ++i) rti.evokeMultipleCallbacks(0.01, 0.05);
  return done();
}

// One federate's part: joined, it takes part in the rounds the parent names, reporting what it saw in each.
// 's' a save of S1 ('f': the creator fails its part), 'n' the requester's queries, 'r' a restore of S1, 'q' the end.
int takePart(ChildFederate& self, std::string const& extra, bool create, bool requester) {
  SavingFederate federate;
  auto rti = daztest::connectedWith(federate, daztest::federateSettings(false, extra));
  if (create) rti->createFederationExecution(L"Roads", theVehicles);
  // The FED file is on every federate's disk; the joiner names it as the creator did.
  rti1516e::FederateHandle const joined = create
                                              ? rti->joinFederationExecution(L"b", L"Driver", L"Roads")
                                              : rti->joinFederationExecution(L"a", L"Driver", L"Roads", {theVehicles});
  self.report(static_cast<long long>(rti1516e::makeFederateHandleImpl(joined)));
  for (;;) {
    char const word = self.awaitWord();
    if (word == 's' || word == 'f') {
      federate.initiated = false;
      federate.saved = 0;
      if (requester) rti->requestFederationSave(L"S1");
      if (!evokeUntil(*rti, [&] { return federate.initiated; })) return 4;
      self.report(federate.label == L"S1" ? 1 : 0);
      // A failure elsewhere may end the save before this federate has done its part: the services say so.
      try {
        rti->federateSaveBegun();
        if (word == 'f' && create)
          rti->federateSaveNotComplete();
        else
          rti->federateSaveComplete();
      } catch (rti1516e::SaveNotInitiated const&) {
      } catch (rti1516e::FederateHasNotBegunSave const&) {
      }
      if (!evokeUntil(*rti, [&] { return federate.saved != 0; })) return 5;
      self.report(federate.saved);
    } else if (word == 'n') {
      federate.saveStatuses = 0;
      rti->queryFederationSaveStatus();
      evokeUntil(*rti, [&] { return federate.saveStatuses != 0; });
      self.report(federate.saveStatuses);
      federate.requestAnswer = 0;
      rti->requestFederationRestore(L"never saved");
      evokeUntil(*rti, [&] { return federate.requestAnswer != 0; });
      self.report(federate.requestAnswer);
    } else if (word == 'r') {
      federate.requestAnswer = 0;
      federate.restoreBegun = false;
      federate.restoreHandle = -1;
      federate.restored = 0;
      if (requester) rti->requestFederationRestore(L"S1");
      if (!evokeUntil(*rti, [&] { return federate.restoreBegun; })) return 7;
      if (requester) self.report(federate.requestAnswer);
      evokeUntil(*rti, [&] { return federate.restoreHandle >= 0 || federate.restored != 0; });
      self.report(federate.restoreHandle);
      // Too late once the federation ended the restore: the service says so.
      if (federate.restoreHandle >= 0) try {
          rti->federateRestoreComplete();
        } catch (rti1516e::RestoreNotRequested const&) {
        }
      if (!evokeUntil(*rti, [&] { return federate.restored != 0; })) return 9;
      self.report(federate.restored);
    } else if (word == 'q') {
      break;
    } else {
      return 10;
    }
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  if (create) daztest::destroyOnceResigned(*rti, L"Roads");
  rti->disconnect();
  return 0;
}

// The dorazad and two federates of one federation, the creator b and the requester a.
struct Federation : daztest::SaveRestoreRun {
  using SaveRestoreRun::SaveRestoreRun;
  bool start() {
    if (!dorazadUp()) return false;
    creator =
        std::make_unique<ChildFederate>([this](ChildFederate& self) { return takePart(self, extra, true, false); });
    if (!creator->read(b)) return false;
    requester =
        std::make_unique<ChildFederate>([this](ChildFederate& self) { return takePart(self, extra, false, true); });
    return requester->read(a);
  }
  void say(char word) {
    creator->say(word);
    requester->say(word);
  }
  // Each federate's next report, the creator's first.
  std::vector<long long> both() {
    std::vector<long long> out;
    for (ChildFederate* f : {creator.get(), requester.get()}) out.push_back(next(*f));
    return out;
  }
  std::vector<int> finish() {
    say('q');
    return {requester->finish(), creator->finish()};
  }

  std::unique_ptr<ChildFederate> creator, requester;
  long long a = 0, b = 0;
};

TEST(SaveRestoreFederation, TwoFederatesSaveToTheirFilesAndRestoreThroughTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("saverestore-fed");
    Federation federation(dir);
    ASSERT_TRUE(federation.start()) << "the dorazad or a federate did not start";
    federation.say('s');
    EXPECT_EQ((std::vector<long long>{1, 1}), federation.both()) << "initiateFederateSave with the requested label";
    EXPECT_EQ((std::vector<long long>{1, 1}), federation.both()) << "federationSaved (100 + reason: not saved)";
    federation.requester->say('n');
    EXPECT_EQ(2, federation.next(*federation.requester)) << "both federates listed, no save in progress";
    EXPECT_EQ(2, federation.next(*federation.requester)) << "a label never saved is refused";
    for (long long handle : {federation.a, federation.b}) {
      std::string const file = dir.file("S1-Roads-Driver-" + std::to_string(handle & 0xFFFF) + ".sav");
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
      DtRtiSaveFile saved(QORRti::DtString(file.c_str()), true);
      unsigned char const* packet = saved.readNextPacket();
      ASSERT_NE(nullptr, packet) << file;
      EXPECT_EQ(1u, DtRtiSaveFile::packetKind(packet)) << "the federate manager's packet first";
    }
    std::string const execFile = dir.file("S1-Roads-HLA_fedex.sav");
    ASSERT_TRUE(std::filesystem::exists(execFile));
    EXPECT_EQ(0u, readFile(execFile).find("Saved to S1 at "));

    federation.say('r');
    EXPECT_EQ(1, federation.next(*federation.requester)) << "requestFederationRestoreSucceeded";
    EXPECT_EQ((std::vector<long long>{federation.b, federation.a}), federation.both())
        << "initiateFederateRestore with each federate's saved handle";
    EXPECT_EQ((std::vector<long long>{1, 1}), federation.both()) << "federationRestored (100 + reason: not restored)";
    EXPECT_EQ((std::vector<int>{0, 0}), federation.finish());
  });
}

TEST(SaveRestoreFederation, AFederateThatFailsOrADamagedFileEndsTheSaveOrRestoreAndTheFederationGoesOn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("saverestore-fail");
    Federation federation(dir);
    ASSERT_TRUE(federation.start()) << "the dorazad or a federate did not start";
    federation.say('f');
    EXPECT_EQ((std::vector<long long>{1, 1}), federation.both());
    EXPECT_EQ((std::vector<long long>{101, 101}), federation.both())
        << "federationNotSaved FEDERATE_REPORTED_FAILURE_DURING_SAVE for both";
    EXPECT_FALSE(std::filesystem::exists(dir.file("S1-Roads-HLA_fedex.sav")));
    federation.say('s');
    EXPECT_EQ((std::vector<long long>{1, 1}), federation.both());
    EXPECT_EQ((std::vector<long long>{1, 1}), federation.both()) << "the next save succeeds";
    // The creator's file is damaged: its restore fails, and with it the federation's.
    QorTest::TempDir::writeFile(dir.file("S1-Roads-Driver-" + std::to_string(federation.b & 0xFFFF) + ".sav"),
                                std::string("\0\0\0\x30\0\0\0\x01", 8));
    federation.say('r');
    EXPECT_EQ(1, federation.next(*federation.requester)) << "the dorazad's own file is whole";
    std::vector<long long> const handles = federation.both();
    EXPECT_EQ(-1, handles[0]) << "the creator is never told to restore";
    EXPECT_EQ((std::vector<long long>{101, 101}), federation.both())
        << "federationNotRestored FEDERATE_REPORTED_FAILURE_DURING_RESTORE for both";
    federation.say('s');
    EXPECT_EQ((std::vector<long long>{1, 1}), federation.both());
    EXPECT_EQ((std::vector<long long>{1, 1}), federation.both()) << "the federation goes on saving";
    EXPECT_EQ((std::vector<int>{0, 0}), federation.finish());
  });
}

}  // namespace
