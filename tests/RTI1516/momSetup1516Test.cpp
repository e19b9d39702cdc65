// The MOM of a 1516-2000 federate set up from an FDD that lacks MOM report classes: the federate joins, and its
// MOM says once, on the warning stream, how many MOM interaction classes it could not map; with every class
// there it says nothing. Without the dorazad, in a private network namespace.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;

std::string const theLead = "Failed to initialize support for MOM.\nCould not create mapping for ";

// The test FDD with the named interaction classes (leaves of the tree) taken out.
std::string fddWithout(std::vector<std::string> const& classes) {
  std::ifstream in(QOR_TEST_DATA_DIR "/mom2000.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string fdd = text.str();
  for (std::string const& name : classes) {
    std::size_t const start = fdd.find("<interactionClass name=\"" + name + "\"");
    std::size_t const end = fdd.find("</interactionClass>", start);
    if (start == std::string::npos || end == std::string::npos) return std::string();
    fdd.erase(start, end + std::string("</interactionClass>").size() - start);
  }
  return fdd;
}

std::string const theSyncPointClasses[] = {"HLArequestSynchronizationPoints", "HLArequestSynchronizationPointStatus",
                                           "HLAreportSynchronizationPoints", "HLAreportSynchronizationPointStatus"};

// The test FDD with the four synchronization point classes filed under the federation's requests and reports, as
// the 1516-2010 MIM files them.
std::string fddWithTheSyncPointsUnderTheFederation() {
  std::string fdd =
      fddWithout(std::vector<std::string>(std::begin(theSyncPointClasses), std::end(theSyncPointClasses)));
  std::string const open =
      "<interactionClass name=\"HLAfederation\" transportation=\"HLAreliable\" order=\"Receive\" "
      "dimensions=\"NA\">";
  std::size_t const at = fdd.find(open);
  if (fdd.empty() || at == std::string::npos) return std::string();
  auto const leaf = [](std::string const& name, std::string const& parameters) {
    return "<interactionClass name=\"" + name +
           "\" transportation=\"HLAreliable\" order=\"Receive\" dimensions=\"NA\">" + parameters +
           "</interactionClass>";
  };
  auto const branch = [](std::string const& name, std::string const& leaves) {
    return "<interactionClass name=\"" + name +
           "\" transportation=\"HLAreliable\" order=\"Receive\" dimensions=\"NA\">" + leaves + "</interactionClass>";
  };
  std::string const moved =
      branch("HLArequest", leaf("HLArequestSynchronizationPoints", "") +
                               leaf("HLArequestSynchronizationPointStatus", "<parameter name=\"HLAsyncPointName\"/>")) +
      branch("HLAreport",
             leaf("HLAreportSynchronizationPoints", "<parameter name=\"HLAsyncPoints\"/>") +
                 leaf("HLAreportSynchronizationPointStatus",
                      "<parameter name=\"HLAsyncPointName\"/><parameter name=\"HLAsyncPointFederates\"/>"));
  fdd.insert(at + open.size(), moved);
  return fdd;
}

struct Missing {
  char const* name;
  std::vector<std::string> classes;
  std::vector<std::string> popups;
  // The synchronization point classes under the federation instead of the federate.
  bool federationSyncPoints = false;
};

void PrintTo(Missing const& missing, std::ostream* out) { *out << missing.name; }

class MomSetup1516 : public testing::TestWithParam<Missing> {};

TEST_P(MomSetup1516, MissingReportClassesAreCountedOnceAndTheJoinGoesOn) {
  Missing const missing = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    std::string const fdd =
        missing.federationSyncPoints ? fddWithTheSyncPointsUnderTheFederation() : fddWithout(missing.classes);
    ASSERT_FALSE(fdd.empty());
    std::string const path = dir.file("cut2000.xml", fdd);
    std::wstring const settings = QorTest::steps::withoutDorazad(L"239.17.0.50", 27450) +
                                  L" (setqb RTI_enableFederateHeartbeat 0) (setqb RTI_momServiceAvailable 1) (setqb "
                                  L"RTI_momFederateUpdateInterval 0)";
    Recorder federate;
    auto rti = ambassador(settings);
    std::wstring const federation = L"MomSetup2000";
    std::string warnings;
    {
      CaptureNotify capture(QORRti::DtWarn);
      rti->createFederationExecution(federation, std::wstring(path.begin(), path.end()));
      EXPECT_NO_THROW(rti->joinFederationExecution(L"Cut", federation, federate));
      warnings = capture.all();
    }
    std::vector<std::string> popups;
    for (std::size_t at = warnings.find(theLead); at != std::string::npos; at = warnings.find(theLead, at + 1))
      popups.push_back(
          warnings.substr(at + theLead.size(), warnings.find('\n', at + theLead.size()) - (at + theLead.size())));
    EXPECT_EQ(missing.popups, popups) << warnings;
    // The MOM goes on: the federate's own MOM object class is there to subscribe.
    EXPECT_NO_THROW(rti->getObjectClassHandle(L"HLAmanager.HLAfederate"));
    rti->resignFederationExecution(rti1516::NO_ACTION);
    rti->destroyFederationExecution(federation);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Fdds, MomSetup1516,
    testing::Values(Missing{"Whole", {}, {}},
                    Missing{"WithoutTheMomExceptionReport", {"HLAreportMOMexception"}, {"1 MOM interaction classes."}},
                    Missing{"WithoutTwoReports",
                            {"HLAreportMOMexception", "HLAreportSynchronizationPoints"},
                            {"2 MOM interaction classes."}},
                    // The 1516-2000 MOM looks for the synchronization point classes among the federate's: an FDD
                    // that files them under the federation still reads, and its MOM lacks the four.
                    Missing{"WithTheSyncPointsUnderTheFederation", {}, {"4 MOM interaction classes."}, true}),
    [](testing::TestParamInfo<Missing> const& info) { return std::string(info.param.name); });

}  // namespace
