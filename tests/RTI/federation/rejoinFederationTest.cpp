// A federate without the dorazad resigns and joins again at once, round after round, in each processing model
// the federate evokes in: it stays joined after every join, its own messages never come back to it as another
// federate's, and the process survives (one round's teardown must not meet the next round's join).
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "privateNetns.h"
#include "federateSteps.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theSignals = L"" QOR_TEST_DATA_DIR "/signals.xml";

std::wstring settings(int model) {
  return withoutDorazad(L"239.17.0.23", 27423) + L" (setqb RTI_processingModel " + std::to_wstring(model) + L")";
}

class Heard : public NullFederateAmbassador {
 public:
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, SupplementalReceiveInfo) override {
    ++interactions;
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, LogicalTime const&, OrderType, SupplementalReceiveInfo) override {
    ++interactions;
  }
  int interactions = 0;
};

// Joins, sends one interaction it also subscribes to, evokes briefly and resigns, the given number of times;
// the empty text when every round went as it should.
std::string rejoinRounds(int model, int rounds) {
  Heard federate;
  std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, HLA_EVOKED, settings(model));
  rti->createFederationExecution(L"Rejoin", theSignals);
  std::string failure;
  for (int round = 0; round < rounds && failure.empty(); ++round) {
    std::string const step = "model " + std::to_string(model) + " round " + std::to_string(round) + ": ";
    failure = failureOf([&] {
      rti->joinFederationExecution(L"Rejoiner", L"Rejoin");
      InteractionClassHandle const signal = rti->getInteractionClassHandle(L"Signal");
      rti->publishInteractionClass(signal);
      rti->subscribeInteractionClass(signal);
      rti->sendInteraction(signal, ParameterHandleValueMap(), data("r"));
      rti->evokeMultipleCallbacks(0.0, 0.002);
      rti->resignFederationExecution(NO_ACTION);
    });
    if (failure == "none") failure.clear();
    if (!failure.empty()) failure = step + failure;
    if (failure.empty() && federate.interactions != 0)
      failure = step + "its own interaction came back " + std::to_string(federate.interactions) + " times";
  }
  rti->disconnect();
  return failure;
}

TEST(RejoinWithoutDorazad, ResignAndJoinAgainAtOnceLeavesTheFederateJoinedInEveryEvokedModel) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (int model : {0, 1, 2}) EXPECT_EQ("", rejoinRounds(model, 300));
  });
}

// Each round a new connection: its I/O threads start before the federate manager is handed to them and must
// be done with it before it is destroyed.
TEST(RejoinWithoutDorazad, ConnectJoinResignAndDisconnectRoundAfterRoundInTheThreadedModels) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (int model : {1, 2}) {
      for (int round = 0; round < 25; ++round) {
        Heard federate;
        std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
        std::string const failure = failureOf([&] {
          rti->connect(federate, HLA_EVOKED, settings(model));
          rti->createFederationExecution(L"Reconnect", theSignals);
          rti->joinFederationExecution(L"Reconnector", L"Reconnect");
          InteractionClassHandle const signal = rti->getInteractionClassHandle(L"Signal");
          rti->publishInteractionClass(signal);
          rti->sendInteraction(signal, ParameterHandleValueMap(), data("c"));
          rti->resignFederationExecution(NO_ACTION);
          rti->disconnect();
        });
        ASSERT_EQ("none", failure) << "model " << model << " round " << round;
      }
    }
  });
}

}  // namespace
