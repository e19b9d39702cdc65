// An HLA 1.3 join that a real dorazad does not answer in time (the dorazad frozen, its hubrelay still serving), in
// a private network namespace: the federate is told there was no response, with the pop-up that names where it
// failed, and the join is confirmed to the dorazad as failed, so that it keeps no place for it: once thawed, the
// federate joins anew and the federation, left, is destroyed.
#include <gtest/gtest.h>
#include <signal.h>

#include <RTI.hh>
#include <memory>
#include <string>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

TEST(JoinNoResponse13, AJoinTheDorazadDoesNotAnswerFailsAndHoldsNoPlaceInTheFederation) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("joinfrozen13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(false, "(setqb RTI_momServiceAvailable 0)\n", net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador("Frozen13");
    Recorder federate;
    ASSERT_EQ(0, ::kill(dorazad.dorazadPid(), SIGSTOP));
    std::string refused, told;
    {
      CaptureNotify info(QORRti::DtInfo, 2);
      refused = failureOf([&] { rti->joinFederationExecution("Joiner", "Frozen13", &federate); });
      told = info.all();
    }
    ::kill(dorazad.dorazadPid(), SIGCONT);
    std::string const text = "Federate could not join federation: the LRC received no response from dorazad.";
    EXPECT_EQ("RTIinternalError " + text, refused);
    EXPECT_NE(std::string::npos, told.find(text)) << told;
    EXPECT_NE(std::string::npos, told.find("This error occurred in ")) << told;
    EXPECT_NE(std::string::npos, told.find(" void DtDorAzadFederateMgr::handleFailedJoinResponse(bool) at ")) << told;
    EXPECT_EQ("", failureOf([&] { rti->joinFederationExecution("Joiner", "Frozen13", &federate); }));
    EXPECT_EQ("", failureOf([&] { rti->resignFederationExecution(RTI::NO_ACTION); }));
    // Resigned with the dorazad's answer: no member is left unless the failed join kept one.
    EXPECT_EQ("", failureOf([&] { rti->destroyFederationExecution("Frozen13"); }));
  });
}

}  // namespace
