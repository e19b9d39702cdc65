// Handle and name look-ups of an HLA 1.3 federate in a federation whose FED file spells its roots objectRoot and
// interactionRoot, without a dorazad and through a real dorazad and hubrelay, each in a private network
// namespace: both give the same answers, and a name that names nothing is refused with a reason that says so. A
// FED file without its spaces section is refused without text, the warning naming the file and the reader's reason.
#include <gtest/gtest.h>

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

std::string const theLowerRoots = QOR_TEST_DATA_DIR "/lowerRoots13.fed";
std::string const theNoSpaces = QOR_TEST_DATA_DIR "/noSpaces13.fed";

struct Mode13 {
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

// Every look-up's answer, or its failure, as a line.
std::vector<std::string> lookups(RTI::RTIambassador& rti) {
  std::vector<std::string> lines;
  auto const answer = [&lines](char const* what, auto&& call) {
    try {
      lines.push_back(std::string(what) + " " + call());
    } catch (RTI::Exception const& e) {
      lines.push_back(std::string(what) + " " + exceptionText(e));
    }
  };
  answer("class", [&] { return owned(rti.getObjectClassName(rti.getObjectClassHandle("ObjectClass1"))); });
  answer("attribute", [&] {
    RTI::ObjectClassHandle const c = rti.getObjectClassHandle("ObjectClass1");
    return owned(rti.getAttributeName(rti.getAttributeHandle("Attribute1", c), c));
  });
  answer("interaction",
         [&] { return owned(rti.getInteractionClassName(rti.getInteractionClassHandle("InteractionClass1"))); });
  answer("parameter", [&] {
    RTI::InteractionClassHandle const c = rti.getInteractionClassHandle("InteractionClass1");
    return owned(rti.getParameterName(rti.getParameterHandle("Parameter1", c), c));
  });
  answer("missing class", [&] { return std::to_string(rti.getObjectClassHandle("Missing")); });
  answer("missing attribute",
         [&] { return std::to_string(rti.getAttributeHandle("Missing", rti.getObjectClassHandle("ObjectClass1"))); });
  answer("missing interaction", [&] { return std::to_string(rti.getInteractionClassHandle("Missing")); });
  // Transportation and ordering: the federate manager's two names each, in any case; an unknown name is not
  // found and named, a handle past the table is refused.
  answer("transport BEST_EFFORT", [&] { return std::to_string(rti.getTransportationHandle("BEST_EFFORT")); });
  answer("transport Reliable", [&] { return std::to_string(rti.getTransportationHandle("Reliable")); });
  answer("transport HLAreliable", [&] { return std::to_string(rti.getTransportationHandle("HLAreliable")); });
  answer("transport 0", [&] { return owned(rti.getTransportationName(0)); });
  answer("transport 1", [&] { return owned(rti.getTransportationName(1)); });
  answer("transport 2", [&] { return owned(rti.getTransportationName(2)); });
  answer("order Timestamp", [&] { return std::to_string(rti.getOrderingHandle("Timestamp")); });
  answer("order RECEIVE", [&] { return std::to_string(rti.getOrderingHandle("RECEIVE")); });
  answer("order fifo", [&] { return std::to_string(rti.getOrderingHandle("fifo")); });
  answer("order 0", [&] { return owned(rti.getOrderingName(0)); });
  answer("order 1", [&] { return owned(rti.getOrderingName(1)); });
  answer("order 2", [&] { return owned(rti.getOrderingName(2)); });
  return lines;
}

class FedLookups13 : public ::testing::TestWithParam<Mode13> {};

TEST_P(FedLookups13, LowerCaseRootsGiveOneAnswerAndMissingNamesAreNotFound) {
  Mode13 const setup = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("lookups13");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (setup.dorazad) {
      daztest::Network net;
      net.port = setup.port;
      net.group = setup.group;
      dorazad = std::make_unique<daztest::DorazadRun>(dir, setup.distribute, net);
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
    }
    useSettings(dir, "federate.rid", settingsOf(setup));
    {
      // The FED file without spaces is refused; the warning names the file and says why.
      auto rti = std::make_unique<RTI::RTIambassador>();
      std::string refused, warned;
      {
        CaptureNotify warnings(QORRti::DtWarn);
        refused = failureOf([&] { rti->createFederationExecution("NoSpaces13", theNoSpaces.c_str()); });
        warned = warnings.all();
      }
      EXPECT_EQ("ErrorReadingFED ", refused);
      EXPECT_NE(std::string::npos, warned.find("Invalid FDD file: " + theNoSpaces + ". Symbol \"spaces\" not found"))
          << warned;
    }
    Recorder federate;
    auto rti = joinedTo("LowerRoots13", "Looker", federate, theLowerRoots);
    std::vector<std::string> const expected{
        "class objectRoot.ObjectClass1",
        "attribute Attribute1",
        "interaction interactionRoot.InteractionClass1",
        "parameter Parameter1",
        "missing class NameNotFound ",
        "missing attribute NameNotFound ",
        "missing interaction NameNotFound ",
        "transport BEST_EFFORT 0",
        "transport Reliable 1",
        "transport HLAreliable NameNotFound HLAreliable",
        "transport 0 best_effort",
        "transport 1 reliable",
        "transport 2 InvalidTransportationHandle ",
        "order Timestamp 1",
        "order RECEIVE 0",
        "order fifo NameNotFound fifo",
        "order 0 receive",
        "order 1 timestamp",
        "order 2 InvalidOrderingHandle ",
    };
    EXPECT_EQ(expected, lookups(*rti));
    resignAndDestroy(*rti, "LowerRoots13");
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, FedLookups13,
                         ::testing::Values(Mode13{false, true, 27527, "239.17.0.127"},
                                           Mode13{true, false, 27528, "239.17.0.128"},
                                           Mode13{true, true, 27531, "239.17.0.131"}),
                         [](::testing::TestParamInfo<Mode13> const& info) {
                           if (!info.param.dorazad) return std::string("WithoutDorazad");
                           return std::string(info.param.distribute ? "DorazadDistributing" : "Dorazad");
                         });

}  // namespace
