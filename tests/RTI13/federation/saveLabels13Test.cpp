// What an HLA 1.3 federate hears of a save or restore through a real dorazad inside a private network namespace:
// a service refused while a save or a restore is under way names its label, and a refused restore request says
// why.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "SaveLabels13";

class RestoreRecorder : public Recorder {
 public:
  void requestFederationRestoreFailed(char const* label, char const* reason) override {
    lines.push_back("restore refused " + text(label) + ": " + text(reason));
  }
};

// The save files go to the test's directory.
std::string federateRid(daztest::Network const& net, QorTest::TempDir const& dir) {
  std::wstring const settings = daztest::federateSettings(
      false,
      "(setqb RTI_enableSaveRestoreWhenUsingDorazad 1)\n(setqb RTI_enableNameReservation 0)\n"
      "(setqb RTI_momServiceAvailable 0)\n(setq RTI_saveRestoreDirectory \"" + dir.path() + "\")\n",
      net);
  return std::string(settings.begin(), settings.end());
}

// A service that every save or restore refuses.
std::string refusal(RTI::RTIambassador& rti) {
  return failureOf([&] { rti.registerFederationSynchronizationPoint("during", ""); });
}

TEST(SaveLabels13, RefusalsNameTheSaveOrRestoreAndARefusedRestoreSaysWhy) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("savelabel13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", federateRid(net, dir));
    RestoreRecorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Saver", federate);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    // No save of that label exists.
    rti->requestFederationRestore("never");
    EXPECT_TRUE(tickUntil(
        *rti, [&] { return federate.has("restore refused never: Label not found"); }, 30))
        << dorazad.log();

    rti->requestFederationSave("first");
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("save first"); }, 30))
        << dorazad.log();
    EXPECT_EQ("SaveInProgress first", refusal(*rti));
    rti->federateSaveBegun();
    EXPECT_EQ("SaveInProgress first", refusal(*rti));
    rti->federateSaveComplete();
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("saved"); }, 30))
        << dorazad.log();
    EXPECT_EQ("", refusal(*rti));

    rti->requestFederationRestore("first");
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("restore first"); }, 30))
        << dorazad.log();
    EXPECT_EQ("RestoreInProgress first", refusal(*rti));
    rti->federateRestoreComplete();
    EXPECT_TRUE(tickUntil(
        *rti, [&] { return federate.has("restored"); }, 30))
        << dorazad.log();
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace
