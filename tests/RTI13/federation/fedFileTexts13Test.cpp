// What an HLA 1.3 federate is told when the FED file of a federation it created cannot be read at its join, in a
// private network namespace. Without a dorazad the exception names the file alone, and the warning beside it
// speaks of a FED file and carries the reader's reason; through a real dorazad the join's pop-up speaks of a FED
// file too, and the internal error carries the FED failure's reason. A create whose FED file cannot be read is refused
// without text, the pop-up naming the file.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

std::string contentsOf(std::string const& file) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

struct Case {
  char const* what;
  bool removed;  // else overwritten with a FED form that lacks its spaces
  char const* exception;
  std::string expected;
};

class FedFileTexts13 : public ::testing::TestWithParam<Case> {};

TEST_P(FedFileTexts13, TheJoinNamesTheFedFileAndWhyItCouldNotBeRead) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("fedtexts13");
    useSettings(dir, "federate.rid", withoutDorazad("239.17.0.130", 27530));
    std::string const fed = dir.file("changing13.fed", contentsOf(theVehicles));
    Recorder federate;
    RTI::RTIambassador rti;
    rti.createFederationExecution("Changing13", fed.c_str());
    if (c.removed)
      std::remove(fed.c_str());
    else
      dir.file("changing13.fed",
               "(FED (Federation Changing13) (FEDversion v1.3)\n"
               "  (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)))\n"
               "  (interactions (class InteractionRoot reliable receive)))\n");
    std::string refused, warned;
    {
      CaptureNotify warnings(QORRti::DtWarn);
      refused = failureOf([&] { rti.joinFederationExecution("Joiner", "Changing13", &federate); });
      warned = warnings.all();
    }
    EXPECT_EQ(std::string(c.exception) + " " + fed, refused);
    EXPECT_NE(std::string::npos, warned.find(c.expected + fed)) << warned;
    EXPECT_EQ(std::string::npos, warned.find("FDD")) << warned;
    if (!c.removed) {
      // The reader's text, then the file and the line.
      EXPECT_NE(std::string::npos, warned.find("Symbol \"spaces\" not found (" + fed + ", line 2)")) << warned;
    }
    failureOf([&] { rti.destroyFederationExecution("Changing13"); });
  });
}

// The FED form that lacks its spaces, in place of the file.
void breakFed(QorTest::TempDir const& dir, bool removed, std::string const& fed) {
  if (removed) {
    std::remove(fed.c_str());
    return;
  }
  dir.file("changing13.fed",
           "(FED (Federation Changing13) (FEDversion v1.3)\n"
           "  (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)))\n"
           "  (interactions (class InteractionRoot reliable receive)))\n");
}

struct DorazadCase {
  char const* what;
  bool removed;
  char const* popup;
};

class FedFileTextsThroughTheDorazad13 : public ::testing::TestWithParam<DorazadCase> {};

TEST_P(FedFileTextsThroughTheDorazad13, TheJoinsPopupSpeaksOfTheFedFile) {
  DorazadCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("fedtextsdaz13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(false, "(setqb RTI_momServiceAvailable 0)\n", net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    std::string const fed = dir.file("changing13.fed", contentsOf(theVehicles));
    std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador("Changing13", fed);
    breakFed(dir, c.removed, fed);
    Recorder federate;
    std::string refused, warned;
    {
      CaptureNotify warnings(QORRti::DtWarn);
      refused = failureOf([&] { rti->joinFederationExecution("Joiner", "Changing13", &federate); });
      warned = warnings.all();
    }
    // The reason that follows is the FED failure's own, as an HLA 1.3 exception carries it: no 1516 class name.
    EXPECT_EQ("RTIinternalError Join failed to process FDD\n" + fed, refused);
    EXPECT_NE(std::string::npos, warned.find(c.popup)) << warned;
    EXPECT_NE(
        std::string::npos,
        warned.find("This error occurred during Join in the function DtDorAzadFederateMgr::initializeFOM.\n" + fed))
        << warned;
    EXPECT_EQ(std::string::npos, warned.find(".fdd")) << warned;
    failureOf([&] { rti->destroyFederationExecution("Changing13"); });
  });
}

INSTANTIATE_TEST_SUITE_P(
    Files, FedFileTextsThroughTheDorazad13,
    ::testing::Values(DorazadCase{"Removed", true, "The RTI could not open the .fed (or .xml) file during join."},
                      DorazadCase{"Broken", false, "The RTI could not process the .fed (or .xml) file during join."}),
    [](::testing::TestParamInfo<DorazadCase> const& info) { return std::string(info.param.what); });

INSTANTIATE_TEST_SUITE_P(Files, FedFileTexts13,
                         ::testing::Values(Case{"Removed", true, "CouldNotOpenFED", "Failed to open FED file: "},
                                           Case{"Broken", false, "ErrorReadingFED", "Invalid FED file: "}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.what); });

// A create whose FED file cannot be read is refused with the exception alone, no text: the file and the
// reader's reason are on the pop-up, which keeps the word "FDD"; with and without a dorazad.
struct CreateCase {
  char const* what;
  bool dorazad;
  bool removed;  // else the FED form that lacks its spaces
  char const* refused;
  char const* popup;
};

class CreateFedFileTexts13 : public ::testing::TestWithParam<CreateCase> {};

TEST_P(CreateFedFileTexts13, TheCreateRefusesWithoutTextAndThePopupNamesTheFile) {
  CreateCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("createtexts13");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (c.dorazad) {
      daztest::Network const net = daztest::patientNetwork();
      dorazad = std::make_unique<daztest::DorazadRun>(dir, false, net);
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
      std::wstring const settings = daztest::federateSettings(false, "(setqb RTI_momServiceAvailable 0)\n", net);
      useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    } else {
      useSettings(dir, "federate.rid", withoutDorazad("239.17.0.132", 27532));
    }
    std::string const fed = dir.file("changing13.fed", contentsOf(theVehicles));
    breakFed(dir, c.removed, fed);
    std::string refused, warned;
    // The ambassador is made once the dorazad answers; the create is refused before anything is sent.
    for (int attempt = 0; attempt < 40; ++attempt) {
      CaptureNotify warnings(QORRti::DtWarn);
      refused = failureOf([&] {
        RTI::RTIambassador rti;
        rti.createFederationExecution("Changing13", fed.c_str());
      });
      warned = warnings.all();
      if (refused.rfind("RTIinternalError", 0) != 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_EQ(std::string(c.refused) + " ", refused);
    EXPECT_NE(std::string::npos, warned.find(c.popup + fed)) << warned;
  });
}

INSTANTIATE_TEST_SUITE_P(
    Files, CreateFedFileTexts13,
    ::testing::Values(CreateCase{"Removed", false, true, "CouldNotOpenFED", "Failed to open FDD file: "},
                      CreateCase{"Broken", false, false, "ErrorReadingFED", "Invalid FDD file: "},
                      CreateCase{"RemovedThroughTheDorazad", true, true, "CouldNotOpenFED", "Failed to open FDD file: "},
                      CreateCase{"BrokenThroughTheDorazad", true, false, "ErrorReadingFED", "Invalid FDD file: "}),
    [](::testing::TestParamInfo<CreateCase> const& info) { return std::string(info.param.what); });

}  // namespace
