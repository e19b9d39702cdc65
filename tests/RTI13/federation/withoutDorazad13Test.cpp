// Two HLA 1.3 federate processes without a dorazad inside a private network namespace: the federation services
// that need the dorazad refuse with their own texts (synchronization points among them, whose announcement then
// reaches nobody), and user tags keep their text on the way in processing models 0 to 2 (queued or not):
// an empty tag arrives as an empty text, and so does a null tag.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Plain13";

struct Model {
  int model;
  int port;
  char const* group;
};

std::string settings(Model const& m) {
  return withoutDorazad(m.group, m.port,
                        "(setqb RTI_timeMgmt 0)\n(setqb RTI_addressDelay 0.2)\n"
                        "(setqb RTI_throwExceptionForDisabledService 1)\n(setqb RTI_processingModel " +
                            std::to_string(m.model) + ")\n");
}

void createIfMissing(RTI::RTIambassador& rti) {
  try {
    rti.createFederationExecution(theFederation, theVehicles.c_str());
  } catch (RTI::FederationExecutionAlreadyExists const&) {
  }
}

// Tags as the federate sees them: "null" for a null pointer, else the text in brackets.
class TagRecorder : public Recorder {
 public:
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const&, char const* tag) override {
    tags.push_back(tag ? "[" + std::string(tag) + "]" : "null");
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const&,
                          char const* tag) override {
    tags.push_back(tag ? "[" + std::string(tag) + "]" : "null");
  }
  std::vector<std::string> tags;
};

// The other member: it sends with three tags and watches for an announcement it must never get.
std::string runPeer(Model const& m, QorTest::TempDir const& dir, int toParent, int fromParent) {
  std::string failures;
  auto const check = checkInto(failures);
  useSettings(dir, "peer.rid", settings(m));
  TagRecorder federate;
  RTI::RTIambassador rti;
  createIfMissing(rti);
  rti.joinFederationExecution("Peer", theFederation, &federate);
  RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
  RTI::AttributeHandle const position = rti.getAttributeHandle("position", vehicle);
  RTI::InteractionClassHandle const signal = rti.getInteractionClassHandle("Signal");
  RTI::ParameterHandle const text = rti.getParameterHandle("text", signal);
  rti.publishObjectClass(vehicle, *attributes({position}));
  rti.publishInteractionClass(signal);
  say(toParent, 'j');
  if (hear(fromParent, 20000) != 's') return "never told to send";
  RTI::ObjectHandle const car = rti.registerObjectInstance(vehicle, "Car");
  tickFor(rti, 0.5);
  for (char const* tag : {static_cast<char const*>(""), static_cast<char const*>(nullptr), "word"}) {
    rti.updateAttributeValues(car, *values({{position, "p"}}), tag);
    rti.sendInteraction(signal, *parameters({{text, "t"}}), tag);
  }
  tickFor(rti, 1.0);
  check(!federate.has("announce ready go"), "a refused synchronization point was announced");
  say(toParent, 'd');
  if (hear(fromParent, 20000) != 'q') return failures + "never told to quit";
  rti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

class WithoutDorazad13 : public ::testing::TestWithParam<Model> {};

TEST_P(WithoutDorazad13, ServicesNeedingTheDorazadRefuseAndANullTagArrivesAsTheEmptyText) {
  Model const m = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("plain13");
    Forked peer(60, [&](int up, int down) { return runPeer(m, dir, up, down); });
    ASSERT_TRUE(peer.started());
    useSettings(dir, "self.rid", settings(m));
    TagRecorder federate;
    RTI::RTIambassador rti;
    createIfMissing(rti);
    rti.joinFederationExecution("Self", theFederation, &federate);
    RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
    rti.subscribeObjectClassAttributes(vehicle, *attributes({rti.getAttributeHandle("position", vehicle)}));
    rti.subscribeInteractionClass(rti.getInteractionClassHandle("Signal"));
    ASSERT_EQ('j', peer.hear()) << peer.report(5000);

    // Synchronization points need the dorazad: the registration's text keeps its newline, the achievement's
    // does not; the save and restore services are disabled before they reach the federate manager.
    std::unique_ptr<RTI::FederateHandleSet> some(RTI::FederateHandleSetFactory::create(1));
    struct Refusal {
      char const* service;
      std::function<void()> call;
      std::string expected;
    };
    std::vector<Refusal> const refusals{
        {"registerFederationSynchronizationPoint", [&] { rti.registerFederationSynchronizationPoint("ready", "go"); },
         "RTIinternalError QOR RTI: registerFederationSynchronizationPoint can only be called when using the "
         "dorazad.\n"},
        {"registerFederationSynchronizationPoint with a set",
         [&] { rti.registerFederationSynchronizationPoint("ready", "go", *some); },
         "RTIinternalError QOR RTI: registerFederationSynchronizationPoint can only be called when using the "
         "dorazad.\n"},
        {"synchronizationPointAchieved", [&] { rti.synchronizationPointAchieved("ready"); },
         "RTIinternalError QOR RTI: synchronizationPointAcheived can only be called when using the dorazad."},
        {"requestFederationRestore", [&] { rti.requestFederationRestore("r"); },
         "RTIinternalError requestFederationRestore disabled"},
        {"federateRestoreComplete", [&] { rti.federateRestoreComplete(); },
         "RestoreNotRequested No Current restore\n"},
    };
    for (Refusal const& r : refusals) EXPECT_EQ(r.expected, failureOf(r.call)) << r.service;

    peer.say('s');
    ASSERT_EQ('d', peer.hear()) << peer.report(5000);
    ASSERT_TRUE(tickUntil(rti, [&] { return federate.tags.size() >= 6; })) << federate.tags.size();
    tickFor(rti, 0.3);
    // Updates and interactions interleave; each kind keeps its order. A null tag reaches the federate as the
    // empty text, queued (model 2) or not.
    std::vector<std::string> const expected{"[]", "[]", "[]", "[]", "[word]", "[word]"};
    EXPECT_EQ(expected, federate.tags);
    peer.say('q');
    EXPECT_EQ("", peer.report());
    rti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    rti.destroyFederationExecution(theFederation);
  });
}

INSTANTIATE_TEST_SUITE_P(Models, WithoutDorazad13,
                         ::testing::Values(Model{0, 27439, "239.17.0.39"}, Model{1, 27440, "239.17.0.40"},
                                           Model{2, 27437, "239.17.0.37"}),
                         [](::testing::TestParamInfo<Model> const& info) {
                           return "Model" + std::to_string(info.param.model);
                         });

}  // namespace
