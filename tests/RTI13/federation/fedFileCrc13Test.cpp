// An HLA 1.3 federate that joins through a real dorazad, in a private network namespace, with a local FED file
// whose contents differ from those the federation was created with: it is warned; without RTI_crcCheckFedFile it
// joins on its own file, with it the join fails as a FED file that could not be processed.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

struct Case {
  char const* what;
  bool crcCheck;
  char const* refused;  // "" when the join succeeds
};

class FedFileCrc13 : public ::testing::TestWithParam<Case> {};

TEST_P(FedFileCrc13, AFedFileThatDiffersFromTheCreatorsIsWarnedOfAndRefusedOnlyWithTheCheck) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("fedcrc13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::string const extra = std::string("(setqb RTI_momServiceAvailable 0)\n(setqb RTI_crcCheckFedFile ") +
                              (c.crcCheck ? "1" : "0") + ")\n";
    std::wstring const settings = daztest::federateSettings(false, extra, net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    std::ifstream in(theVehicles);
    std::stringstream vehicles;
    vehicles << in.rdbuf();
    std::string const fed = dir.file("crc13.fed", vehicles.str());
    std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador("Crc13", fed);
    // The same model, other bytes: a comment line more.
    dir.file("crc13.fed", ";; a local copy\n" + vehicles.str());
    Recorder federate;
    std::string refused, warned;
    {
      CaptureNotify warnings(QORRti::DtWarn);
      refused = failureOf([&] { rti->joinFederationExecution("Joiner", "Crc13", &federate); });
      warned = warnings.all();
    }
    EXPECT_EQ(c.refused, refused);
    EXPECT_NE(std::string::npos,
              warned.find("CRC of local file " + fed + " does not match the fed file used for creating federation.\n"))
        << warned;
    if (c.crcCheck) {
      EXPECT_NE(std::string::npos,
                warned.find("The RTI could not open or process the .fed (or .xml) file during join.\n"
                            "This error occurred during Join in the function DtDorAzadFederateMgr::initializeFOM. "
                            "This error will cause the RTI to throw an exception. "))
          << warned;
    } else {
      // Joined on the local file: its classes are there.
      EXPECT_TRUE(failureOf([&] { rti->getObjectClassHandle("Vehicle"); }).empty());
      rti->resignFederationExecution(RTI::NO_ACTION);
    }
    failureOf([&] { rti->destroyFederationExecution("Crc13"); });
  });
}

INSTANTIATE_TEST_SUITE_P(Checks, FedFileCrc13,
                         ::testing::Values(Case{"Unchecked", false, ""},
                                           Case{"Checked", true, "RTIinternalError Join failed to process FED"}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.what); });

}  // namespace
