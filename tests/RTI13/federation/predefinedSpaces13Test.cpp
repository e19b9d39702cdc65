// The predefined routing spaces an HLA 1.3 federate sees in a federation whose FED file declares none, through a
// real dorazad inside a private network namespace, with strict FOM checking: "HlaDefaultSpace" always, the global
// space only when the FED file is not read the backwards-compatible way. Without it, the create and the join
// still read the file (an HLA 1.3 FED file has no dimension bounds to check) and space 1 is no space at all. A
// space's dimensions are numbered in name order, those named like the MOM's dimensions among them like any other,
// with and without the interoperability with 1516 federates.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <memory>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Spaceless13";

std::string const theSpaceless =
    "(FED\n"
    "  (Federation Spaceless13)\n"
    "  (FEDversion v1.3)\n"
    "  (spaces)\n"
    "  (objects\n"
    "    (class ObjectRoot\n"
    "      (attribute privilegeToDelete reliable timestamp)\n"
    "      (class RTIprivate)))\n"
    "  (interactions\n"
    "    (class InteractionRoot reliable receive\n"
    "      (class RTIprivate reliable receive))))\n";

std::string nameOf(RTI::RTIambassador& rti, RTI::SpaceHandle space) {
  try {
    return rti.getRoutingSpaceName(space);
  } catch (RTI::Exception const& e) {
    return exceptionText(e);
  }
}

struct Case {
  char const* name;
  bool backwardsCompatible;
  char const* space1;
};

class PredefinedSpaces13 : public ::testing::TestWithParam<Case> {};

TEST_P(PredefinedSpaces13, TheGlobalSpaceExistsOnlyWithoutBackwardsCompatibility) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("spaces13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    // Interoperating with 1516 federates needs the global space and turns the backwards-compatible way off.
    std::wstring const settings = daztest::federateSettings(
        false,
        std::string("(setqb RTI_momServiceAvailable 0)\n(setqb RTI_dataDistMgmt 1)\n(setqb RTI_strictFomChecking 1)\n"
                    "(setqb RTI_extend13and1516interop 0)\n(setqb RTI_enableFomBackwardsCompatibility ") +
            (c.backwardsCompatible ? "1" : "0") + ")\n",
        net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    std::string const fed = dir.file("spaceless13.fed", theSpaceless);
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Looker", federate, fed);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    EXPECT_EQ("HlaDefaultSpace", nameOf(*rti, 0));
    EXPECT_EQ(c.space1, nameOf(*rti, 1));
    EXPECT_EQ("SpaceNotDefined ", nameOf(*rti, 2));
    std::string const byName = failureOf([&] { rti->getRoutingSpaceHandle("HlaGlobalSpace"); });
    EXPECT_EQ(c.backwardsCompatible, byName.rfind("NameNotFound", 0) == 0) << byName;
    std::string const region = failureOf([&] { rti->deleteRegion(rti->createRegion(1, 1)); });
    EXPECT_EQ(c.backwardsCompatible ? "SpaceNotDefined " : "", region);
    resignAndDestroy(*rti, theFederation);
  });
}

std::string const theSky =
    "(FED\n"
    "  (Federation Sky13)\n"
    "  (FEDversion v1.3)\n"
    "  (spaces\n"
    "    (space Sky\n"
    "      (dimension Zenith)\n"
    "      (dimension HLAfederate)\n"
    "      (dimension Azimuth)))\n"
    "  (objects\n"
    "    (class ObjectRoot\n"
    "      (attribute privilegeToDelete reliable timestamp)\n"
    "      (class RTIprivate)))\n"
    "  (interactions\n"
    "    (class InteractionRoot reliable receive\n"
    "      (class RTIprivate reliable receive))))\n";

class DimensionOrder13 : public ::testing::TestWithParam<bool> {};

TEST_P(DimensionOrder13, ASpacesDimensionsAreNumberedInNameOrderWhateverTheirNames) {
  bool const interop = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("sky13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings =
        daztest::federateSettings(false,
                                  std::string("(setqb RTI_momServiceAvailable 0)\n(setqb RTI_extend13and1516interop ") +
                                      (interop ? "1" : "0") + ")\n",
                                  net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    std::string const fed = dir.file("sky13.fed", theSky);
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo("Sky13", "Looker", federate, fed);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    RTI::SpaceHandle const sky = rti->getRoutingSpaceHandle("Sky");
    std::string order;
    for (char const* name : {"Azimuth", "HLAfederate", "Zenith"})
      order += std::string(name) + "=" + std::to_string(rti->getDimensionHandle(name, sky)) + " ";
    EXPECT_EQ("Azimuth=0 HLAfederate=1 Zenith=2 ", order);
    resignAndDestroy(*rti, "Sky13");
  });
}

INSTANTIATE_TEST_SUITE_P(, DimensionOrder13, ::testing::Values(false, true),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return std::string(info.param ? "Interoperating" : "Hla13Only");
                         });

INSTANTIATE_TEST_SUITE_P(, PredefinedSpaces13,
                         ::testing::Values(Case{"BackwardsCompatible", true, "SpaceNotDefined "},
                                           Case{"Current", false, "HlaGlobalSpace"}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
