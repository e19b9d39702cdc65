// An HLA 1.3 federate sees its FED file alone, with the same names and handles, whether the federation runs
// without a dorazad or through a real dorazad and hubrelay (each in a private network namespace); and a FED file
// with a misspelt order or transport is refused in every mode, without text, the warning naming the file.
#include <gtest/gtest.h>
#include <signal.h>

#include <RTI.hh>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

struct Mode13 {
  char const* name;
  bool dorazad;
  bool distribute;
  int port;
  char const* group;
};

std::string settingsOf(Mode13 const& setup) {
  if (!setup.dorazad) return withoutDorazad(setup.group, setup.port, "(setqb RTI_distributeFedFile 1)\n");
  daztest::Network net;
  net.port = setup.port;
  net.group = setup.group;
  std::wstring const wide = daztest::federateSettings(setup.distribute, "(setqb RTI_momServiceAvailable 0)\n", net);
  return std::string(wide.begin(), wide.end());
}

std::string owned(char* name) {
  std::string const copy = name ? name : "(null)";
  delete[] name;
  return copy;
}

// The names and handles the federate sees, one line each, or the failure of a look-up.
std::vector<std::string> view(RTI::RTIambassador& rti) {
  std::vector<std::string> lines;
  auto const answer = [&lines](char const* what, auto&& call) {
    try {
      lines.push_back(std::string(what) + " " + call());
    } catch (RTI::Exception const& e) {
      lines.push_back(std::string(what) + " " + exceptionText(e));
    }
  };
  answer("root", [&] { return std::to_string(rti.getObjectClassHandle("ObjectRoot")); });
  answer("first class", [&] { return owned(rti.getObjectClassName(rti.getObjectClassHandle("ObjectRoot"))); });
  answer("privilege", [&] {
    RTI::ObjectClassHandle const root = rti.getObjectClassHandle("ObjectRoot");
    RTI::AttributeHandle const a = rti.getAttributeHandle("privilegeToDelete", root);
    return std::to_string(a) + " " + owned(rti.getAttributeName(a, root));
  });
  answer("vehicle", [&] { return std::to_string(rti.getObjectClassHandle("ObjectRoot.Vehicle")); });
  answer("speed", [&] {
    return std::to_string(rti.getAttributeHandle("speed", rti.getObjectClassHandle("ObjectRoot.Vehicle")));
  });
  answer("interaction root", [&] { return std::to_string(rti.getInteractionClassHandle("InteractionRoot")); });
  answer("fire",
         [&] { return owned(rti.getInteractionClassName(rti.getInteractionClassHandle("InteractionRoot.Fire"))); });
  // The standard MIM's classes are not there: the FED file's three classes are all there is.
  answer("classes", [&] {
    RTI::ObjectClassHandle last = rti.getObjectClassHandle("ObjectRoot.Vehicle");
    for (RTI::ObjectClassHandle h = last + 1; h < last + 64; ++h) {
      if (!failureOf([&] { delete[] rti.getObjectClassName(h); }).empty()) break;
      last = h;
    }
    return std::to_string(last + 1);
  });
  return lines;
}

std::string const theTimestmp =
    "(FED (Federation Typo13) (FEDversion v1.3)\n"
    "  (spaces)\n"
    "  (objects (class ObjectRoot (attribute privilegeToDelete reliable timestmp)))\n"
    "  (interactions (class InteractionRoot reliable receive)))\n";

// A misspelt transport, which a federation could be created with but never joined.
std::string const theReliabel =
    "(FED (Federation Typo13) (FEDversion v1.3)\n"
    "  (spaces)\n"
    "  (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)\n"
    "    (class Vehicle (attribute y reliabel timestamp))))\n"
    "  (interactions (class InteractionRoot reliable receive)))\n";

class FedModes13 : public ::testing::TestWithParam<Mode13> {};

TEST_P(FedModes13, TheFedFileIsTheWholeModelAndATypoIsRefusedNamingTheFile) {
  Mode13 const setup = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("fedmodes13");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (setup.dorazad) {
      daztest::Network net;
      net.port = setup.port;
      net.group = setup.group;
      dorazad = std::make_unique<daztest::DorazadRun>(dir, setup.distribute, net);
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
    }
    useSettings(dir, "federate.rid", settingsOf(setup));
    // The creates below are answered only once the dorazad has joined its hubrelay.
    if (dorazad) {
      ASSERT_TRUE(dorazadAnswers(dir.file("federate.rid"))) << dorazad->log();
    }
    for (std::string const& text : {theTimestmp, theReliabel}) {
      std::string const typo = dir.file("typo13.fed", text);
      auto rti = madeAmbassador();
      std::string refused, warned;
      {
        CaptureNotify warnings(QORRti::DtWarn);
        refused = failureOf([&] { rti->createFederationExecution("Typo13", typo.c_str()); });
        warned = warnings.all();
      }
      EXPECT_EQ("ErrorReadingFED ", refused);
      EXPECT_NE(std::string::npos, warned.find("Invalid FDD file: " + typo + ". ")) << warned;
      // Nothing of the refused create is left: the name is free for a sound model.
      EXPECT_EQ("", failureOf([&] { rti->createFederationExecution("Typo13", theVehicles.c_str()); }));
      EXPECT_EQ("", failureOf([&] { rti->destroyFederationExecution("Typo13"); }));
    }
    Recorder federate;
    auto rti = joinedTo("Modes13", "Viewer", federate, theVehicles);
    // The handles of the file read without a dorazad, whatever the mode.
    std::vector<std::string> const expected{
        "root 0",  "first class ObjectRoot", "privilege 0 privilegeToDelete", "vehicle 2",
        "speed 2", "interaction root 0",     "fire InteractionRoot.Fire",     "classes 3",
    };
    EXPECT_EQ(expected, view(*rti));
    resignAndDestroy(*rti, "Modes13");
  });
}

// A create the dorazad does not answer in time (here: the dorazad frozen, its hubrelay still serving) ends in
// the no-response error within its bound instead of waiting for good. The thawed dorazad then creates that
// federation late and answers a create nobody waits for any more: the next create is answered for itself (a
// create of the federation that now exists is refused, where the late answer would have reported it made).
TEST_P(FedModes13, ACreateTheDorazadDoesNotAnswerEndsWithNoResponseAndItsLateAnswerIsNotTheNextOnes) {
  Mode13 const setup = GetParam();
  if (!setup.dorazad) GTEST_SKIP() << "without a dorazad no create waits for an answer";
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("frozen13");
    daztest::Network net;
    net.port = setup.port;
    net.group = setup.group;
    daztest::DorazadRun dorazad(dir, setup.distribute, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", settingsOf(setup));
    ASSERT_TRUE(dorazadAnswers(dir.file("federate.rid"))) << dorazad.log();
    auto rti = madeAmbassador();
    ASSERT_EQ(0, ::kill(dorazad.dorazadPid(), SIGSTOP));
    std::string const frozen = failureOf([&] { rti->createFederationExecution("Frozen13", theVehicles.c_str()); });
    ::kill(dorazad.dorazadPid(), SIGCONT);
    EXPECT_EQ("RTIinternalError Could not create federation Frozen13:  no response from dorazad.", frozen);
    ASSERT_TRUE(dorazadAnswers(dir.file("federate.rid"))) << dorazad.log();
    EXPECT_EQ("FederationExecutionAlreadyExists Frozen13",
              failureOf([&] { rti->createFederationExecution("Frozen13", theVehicles.c_str()); }));
    EXPECT_EQ("", failureOf([&] { rti->createFederationExecution("Thawed13", theVehicles.c_str()); }));
    EXPECT_EQ("", failureOf([&] { rti->destroyFederationExecution("Thawed13"); }));
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, FedModes13,
                         ::testing::Values(Mode13{"WithoutDorazad", false, true, 27566, "239.17.0.166"},
                                           Mode13{"Dorazad", true, false, 27567, "239.17.0.167"},
                                           Mode13{"DorazadDistributing", true, true, 27568, "239.17.0.168"}),
                         [](::testing::TestParamInfo<Mode13> const& info) { return std::string(info.param.name); });

}  // namespace
