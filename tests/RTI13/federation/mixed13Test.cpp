// One federation of a federate written to the HLA 1.3 API (this process, on liblrc13) and one written to the
// 1516-2010 API (the program rti1516_partner2010, on the 1516-2010 LRC), with HLA 1.3 and 1516 interoperation
// on, without the dorazad and through a real dorazad and its hubrelay, each in a private network namespace:
// each discovers the other's object and reflects its updates, each receives the other's interactions, byte for
// byte; through the dorazad both advance in lock-step, regulating and constrained, each time-stamped update
// reaching the other before the grant of its time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "partner2010Run13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Mixed13";

// An ambassador that created the federation (or found it made), made again while the forwarder does not accept
// yet or the dorazad does not answer yet (an HLA 1.3 ambassador connects while it is made).
std::unique_ptr<RTI::RTIambassador> creator() {
  for (int attempt = 0;; ++attempt) {
    try {
      auto rti = std::make_unique<RTI::RTIambassador>();
      try {
        rti->createFederationExecution(theFederation, theVehicles.c_str());
      } catch (RTI::FederationExecutionAlreadyExists const&) {
      }
      return rti;
    } catch (RTI::RTIinternalError const&) {
      if (attempt >= 40) throw;
      ::usleep(250000);
    }
  }
}

class Mixed13 : public testing::TestWithParam<bool> {};

TEST_P(Mixed13, AnHla13AndA2010FederateExchangeObjectsInteractionsAndTime) {
  bool const dorazad = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mixed13");
    daztest::Network net;
    net.port = 27446;
    net.group = "239.17.0.46";
    std::string settings;
    if (dorazad) {
      std::wstring const wide = daztest::federateSettings(
          true, theInterop + "(setqb RTI_timeMgmt 1)\n(setqb RTI_momServiceAvailable 0)\n", net);
      settings.assign(wide.begin(), wide.end());
    } else {
      settings = withoutDorazad("239.17.0.46", 27446,
                                theInterop + "(setqb RTI_timeMgmt 0)\n(setqb RTI_enableNameReservation 1)\n");
    }
    std::unique_ptr<daztest::DorazadRun> executive;
    if (dorazad) {
      executive = std::make_unique<daztest::DorazadRun>(dir, true, net);
      ASSERT_TRUE(executive->forwarderStarted()) << executive->log();
    }
    useSettings(dir, "member13.rid", settings);
    Recorder federate;
    std::unique_ptr<Partner2010> partnerRun;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = creator();
      rti->joinFederationExecution("Member13", theFederation, &federate);
      exchangeWithPartner(*rti, federate, partnerRun, settings, theFederation, dorazad);
      rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      for (int attempt = 0;; ++attempt) {
        try {
          rti->destroyFederationExecution(theFederation);
          break;
        } catch (RTI::FederatesCurrentlyJoined const&) {
          if (attempt >= 40) throw;
          ::usleep(100000);
        }
      }
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "; partner: " << (partnerRun && partnerRun->run ? partnerRun->run->errors() : "");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Paths, Mixed13, testing::Values(false, true), [](testing::TestParamInfo<bool> const& info) {
  return std::string(info.param ? "ThroughTheDorazad" : "WithoutTheDorazad");
});

}  // namespace
