// The MOM manager's step in a federation save and restore, through a real dorazad and hubrelay with a federate
// written to the standard API in a process of its own: the save file carries the manager's 56-byte record of
// kind 9 behind the object manager's packets and before the MOM object's, a restore reads it back, and a damaged
// record makes the restore fail with the manager's warning while the federate goes on.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "momManager.h"
#include "privateNetns.h"
#include "rtiSaveFile.h"
#include "saveRestoreRun.h"

namespace {

using daztest::ChildFederate;

class Saver : public rti1516e::NullFederateAmbassador {
 public:
  void initiateFederateSave(std::wstring const&) override { initiated = true; }
  void federationSaved() override { saved = 1; }
  void federationNotSaved(rti1516e::SaveFailureReason reason) override { saved = 100 + reason; }
  void federationRestoreBegun() override { begun = true; }
  void initiateFederateRestore(std::wstring const&, std::wstring const&, rti1516e::FederateHandle) override {
    restoring = true;
  }
  void federationRestored() override { restored = 1; }
  void federationNotRestored(rti1516e::RestoreFailureReason reason) override { restored = 100 + reason; }
  void requestFederationRestoreFailed(std::wstring const&) override { restored = 99; }

  bool initiated = false, begun = false, restoring = false;
  int saved = 0, restored = 0;
};

template <class Done>
bool evokeUntil(rti1516e::RTIambassador& rti, Done done) {
  for (int i = 0; i < 400 && !done(); ++i) rti.evokeMultipleCallbacks(0.01, 0.05);
  return done();
}

// Joins with the MOM on and reports its handle; 's' saves S1 and reports the outcome, 'r' restores S1 and
// reports the outcome, 'q' ends. Its notify streams go to the log file.
int saver(ChildFederate& self, std::string const& extra, std::string const& log) {
  // The notify streams write to the standard output and error: both go to the log.
  if (!std::freopen(log.c_str(), "w", stdout)) return 9;
  ::dup2(::fileno(stdout), 2);
  Saver federate;
  auto rti =
      daztest::connectedWith(federate, daztest::federateSettings(false, extra + "(setqb RTI_momServiceAvailable 1)\n"));
  rti->createFederationExecution(L"Roads", daztest::theVehicles);
  self.report(static_cast<long long>(
      rti1516e::makeFederateHandleImpl(rti->joinFederationExecution(L"a", L"Driver", L"Roads"))));
  for (;;) {
    char const word = self.awaitWord();
    if (word == 's') {
      federate.initiated = false;
      federate.saved = 0;
      rti->requestFederationSave(L"S1");
      if (!evokeUntil(*rti, [&] { return federate.initiated; })) return 4;
      rti->federateSaveBegun();
      rti->federateSaveComplete();
      if (!evokeUntil(*rti, [&] { return federate.saved != 0; })) return 5;
      self.report(federate.saved);
    } else if (word == 'r') {
      federate.begun = federate.restoring = false;
      federate.restored = 0;
      rti->requestFederationRestore(L"S1");
      evokeUntil(*rti, [&] { return federate.restoring || federate.restored != 0; });
      if (federate.restoring) rti->federateRestoreComplete();
      if (!evokeUntil(*rti, [&] { return federate.restored != 0; })) return 7;
      self.report(federate.restored);
    } else {
      break;
    }
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  daztest::destroyOnceResigned(*rti, L"Roads");
  rti->disconnect();
  std::fflush(stdout);
  return 0;
}

std::vector<unsigned char> bytesOf(std::string const& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned int wordAt(std::vector<unsigned char> const& bytes, std::size_t at) {
  return (static_cast<unsigned int>(bytes[at]) << 24) | (static_cast<unsigned int>(bytes[at + 1]) << 16) |
         (static_cast<unsigned int>(bytes[at + 2]) << 8) | bytes[at + 3];
}

// The offset of the first packet of the kind, walking the packets; npos when there is none.
std::size_t packetOf(std::vector<unsigned char> const& bytes, unsigned int kind) {
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    unsigned int const length = wordAt(bytes, at);
    if (length < 8) break;
    if (wordAt(bytes, at + 4) == kind) return at;
    at += length;
  }
  return std::string::npos;
}

TEST(MomManagerSaveFederation, TheSaveCarriesTheManagersRecordAndADamagedOneFailsTheRestore) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-save");
    daztest::SaveRestoreRun run(dir);
    ASSERT_TRUE(run.dorazadUp()) << "the dorazad did not start";
    std::string const log = dir.file("federate.log");
    ChildFederate federate([&](ChildFederate& self) { return saver(self, run.extra, log); });
    long long const handle = run.next(federate);
    ASSERT_GT(handle, 0);

    federate.say('s');
    ASSERT_EQ(1, run.next(federate)) << "federationSaved";
    std::string const file = dir.file("S1-Roads-Driver-" + std::to_string(handle & 0xFFFF) + ".sav");
    std::vector<unsigned char> bytes = bytesOf(file);
    std::size_t const record = packetOf(bytes, 9);
    ASSERT_NE(std::string::npos, record) << "the MOM manager's record is in the save";
    ASSERT_LE(record + 56 + 8, bytes.size());
    EXPECT_EQ(56u, wordAt(bytes, record));
    EXPECT_EQ(0u, bytes[record + 8]) << "service reporting off";
    EXPECT_EQ(0u, bytes[record + 13]) << "padding";
    EXPECT_EQ(0u, (bytes[record + 14] << 8) | bytes[record + 15]) << "reserved";
    EXPECT_EQ(1u, wordAt(bytes, record + 16)) << "the alert counter";
    EXPECT_EQ(0u, wordAt(bytes, record + 20)) << "the serial number";
    EXPECT_EQ(5u, wordAt(bytes, record + 56 + 4)) << "the federate object's packet follows";
    EXPECT_LT(packetOf(bytes, 1), record) << "after the federate manager's packet";

    federate.say('r');
    EXPECT_EQ(1, run.next(federate)) << "federationRestored";

    // The record's kind damaged: the restore fails with the manager's warning; the federate stays joined.
    bytes[record + 7] = 5;
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    federate.say('r');
    EXPECT_LT(99, run.next(federate)) << "federationNotRestored";
    federate.say('q');
    EXPECT_EQ(0, federate.finish());
    EXPECT_NE(std::string::npos,
              QorTest::readFile(log).find("MomMgr received an incorrect save packet, restore aborted"))
        << QorTest::readFile(log);
  });
}

// The serial numbers of the service reports go on from the saved counter after a restore: the federate's own
// services, reported while service reporting is on, move the counter; the restore puts back the saved one.
TEST(MomManagerSaveFederation, TheReportSerialNumberIsSavedAndRestored) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-serial");
    daztest::SaveRestoreRun run(dir);
    ASSERT_TRUE(run.dorazadUp()) << "the dorazad did not start";
    Saver federate;
    auto rti = daztest::connectedWith(
        federate, daztest::federateSettings(false, run.extra + "(setqb RTI_momServiceAvailable 1)\n"));
    rti->createFederationExecution(L"Roads", daztest::theVehicles);
    rti->joinFederationExecution(L"a", L"Driver", L"Roads");
    DtFederateMgr* engine = dynamic_cast<DtRTIambassador&>(*rti).getImplementation()->nakedFedMgr();
    DtMomMgr* mom = engine ? engine->momMgr() : nullptr;
    ASSERT_NE(nullptr, mom) << "the federate manager made the MOM manager";
    ASSERT_TRUE(mom->isPostJoined());
    EXPECT_EQ(0u, mom->serialNumber()) << "a join starts the count at 0";
    // Service reporting as the FDD's switch would give it.
    engine->fom()->setServiceReporting(true);
    mom->updateFromRID();
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    for (int i = 0; i < 3; ++i)
      rti->publishObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed")});
    unsigned long const saved = mom->serialNumber();
    EXPECT_LE(3u, saved) << "every service the federate called was reported";

    rti->requestFederationSave(L"S1");
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.initiated; }));
    rti->federateSaveBegun();
    rti->federateSaveComplete();
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.saved != 0; }));
    ASSERT_EQ(1, federate.saved);
    unsigned long const afterSave = mom->serialNumber();
    std::vector<unsigned char> const bytes =
        bytesOf(dir.file("S1-Roads-Driver-" + std::to_string(engine->federateHandle() & 0xFFFF) + ".sav"));
    std::size_t const record = packetOf(bytes, 9);
    ASSERT_NE(std::string::npos, record);
    unsigned int const inRecord = wordAt(bytes, record + 20);
    EXPECT_LE(saved, inRecord);
    EXPECT_GE(afterSave, inRecord);
    EXPECT_EQ(1u, bytes[record + 8]) << "service reporting on";

    for (int i = 0; i < 4; ++i)
      rti->publishObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed")});
    ASSERT_LT(afterSave, mom->serialNumber());
    rti->requestFederationRestore(L"S1");
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.restoring || federate.restored != 0; }));
    DtMomMgr* restored = engine->momMgr();
    ASSERT_NE(nullptr, restored);
    // The restore set the saved counter; the reports of the restore's own services count on from it.
    unsigned long const atRestore = restored->serialNumber();
    EXPECT_LE(inRecord, atRestore);
    EXPECT_GT(inRecord + 4, atRestore) << "the counter went back to the saved value";
    if (federate.restoring) rti->federateRestoreComplete();
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.restored != 0; }));
    EXPECT_EQ(1, federate.restored);
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
  });
}

}  // namespace
