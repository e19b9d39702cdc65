// A 1516-2000 federate that sends no heartbeat is resigned by a real dorazad (in a private network namespace),
// which beats its own. Once an evoke has failed on the removal, the next evoke and a join through the same
// ambassador raise RTIinternalError saying the federate was resigned, followed by who removed it and why; in each
// processing model.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "dorazad1516.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;

class ForcedResignation2000 : public testing::TestWithParam<int> {};

TEST_P(ForcedResignation2000, LaterCallsAreToldTheFederateWasResignedAndWhy) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("forced2000");
    daztest::Network net;
    net.federateTimeout = "1.0";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    Recorder federate;
    auto rti = ambassador(daztest::federateSettings(false,
                                                    "(setqb RTI_enableNameReservation 0)\n"
                                                    "(setqb RTI_momServiceAvailable 0)\n"
                                                    "(setqb RTI_enableFederateHeartbeat 0)\n"
                                                    "(setqb RTI_processingModel " +
                                                        std::to_string(model) + ")\n",
                                                    net),
                          20);
    createIfMissing(*rti, L"Forced2000");
    rti->joinFederationExecution(L"Mute", L"Forced2000", federate);
    // Evokes until the removal makes one fail, within the bound.
    std::string first = "none";
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (first == "none" && std::chrono::steady_clock::now() < end)
      first = QorTest::steps::failureOf([&] { rti->evokeMultipleCallbacks(0.05, 0.1); });
    ASSERT_NE("none", first) << "the dorazad never removed the federate";
    std::string const resigned =
        "RTIinternalError  Federate Resigned by dorazad. The dorazad removed this federate from federation \"Forced2000\": it sent no "
        "heartbeat within the federate time-out: its RID has RTI_enableFederateHeartbeat 0";
    std::string const again = QorTest::steps::failureOf([&] { rti->evokeCallback(0.0); });
    EXPECT_EQ(0u, again.rfind(resigned, 0)) << again;
    std::string const rejoin =
        QorTest::steps::failureOf([&] { rti->joinFederationExecution(L"Mute", L"Forced2000", federate); });
    EXPECT_EQ(0u, rejoin.rfind(resigned, 0)) << rejoin;
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ForcedResignation2000, testing::Values(1, 2, 3),
                         [](testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
