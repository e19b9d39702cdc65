// Two federate processes without the dorazad exchange interactions over multicast in a private network namespace,
// through the standard API only: the receiver gets them as the class it subscribed to with the parameters byte for
// byte, the sender never gets its own, and the sender is told when its interactions become relevant and cease to be.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "privateNetns.h"
#include "runInChild.h"
#include "federateSteps.h"

namespace {

using namespace QorTest::steps;

std::wstring const theSignals = L"" QOR_TEST_DATA_DIR "/signals.xml";
std::wstring const theSettings =
    L"(setqb RTI_destAddrString \"239.17.0.9\") (setqb RTI_udpPort 27319) (setqb RTI_useDorAzad 0)"
    L" (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) (setqb RTI_dataDistMgmt 0)"
    L" (setqb RTI_flushTimeoutInterval 0.2)";

std::string const theCode("\x00\x7f\x80\xff", 4);
std::string const theNote = "smoke in hall 3";

struct Delivery {
  rti1516e::InteractionClassHandle theClass;
  std::map<rti1516e::ParameterHandle, std::string> values;
  std::string tag;
  rti1516e::TransportationType transport;
};

class Federate : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                          rti1516e::TransportationType transport, rti1516e::SupplementalReceiveInfo) override {
    Delivery d{theClass, {}, text(tag), transport};
    for (auto const& v : values) d.values[v.first] = text(v.second);
    received.push_back(d);
  }
  void reportInteractionTransportationType(rti1516e::FederateHandle federate, rti1516e::InteractionClassHandle theClass,
                                           rti1516e::TransportationType transport) override {
    reported.push_back({federate, theClass, transport});
  }
  struct Report {
    rti1516e::FederateHandle federate;
    rti1516e::InteractionClassHandle cls;
    rti1516e::TransportationType transport;
  };
  std::vector<Report> reported;
  void turnInteractionsOn(rti1516e::InteractionClassHandle theClass) override { on.push_back(theClass); }
  void turnInteractionsOff(rti1516e::InteractionClassHandle theClass) override { off.push_back(theClass); }
  std::vector<Delivery> received;
  std::vector<rti1516e::InteractionClassHandle> on, off;
};

// Whether a byte arrived on the descriptor within the milliseconds.
bool readable(int fd, int milliseconds) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, milliseconds) == 1;
}

// The child: publishes Alarm and Chatter, subscribes Signal itself, sends once its interactions are relevant, and
// reports what it saw. Exit codes: 0 all seen as expected, others name the step that failed.
int runSender(int report, int go) {
  Federate federate;
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, rti1516e::HLA_EVOKED, theSettings);
  rti->createFederationExecution(L"Alarms", theSignals);
  rti->joinFederationExecution(L"Sender", L"Alarms");
  try {
    rti->enableInteractionRelevanceAdvisorySwitch();
  } catch (rti1516e::InteractionRelevanceAdvisorySwitchIsOn const&) {
  }
  rti1516e::InteractionClassHandle const signal = rti->getInteractionClassHandle(L"Signal");
  rti1516e::InteractionClassHandle const alarm = rti->getInteractionClassHandle(L"Signal.Alarm");
  rti1516e::InteractionClassHandle const chatter = rti->getInteractionClassHandle(L"Chatter");
  rti->subscribeInteractionClass(signal);
  rti->publishInteractionClass(alarm);
  rti->publishInteractionClass(chatter);
  if (!evokeUntil(
          *rti, [&] { return !federate.on.empty(); }, 10))
    return 10;
  if (federate.on.front() != alarm && federate.on.front() != chatter) return 11;
  rti1516e::ParameterHandleValueMap values;
  values[rti->getParameterHandle(alarm, L"code")] = data(theCode);
  values[rti->getParameterHandle(alarm, L"note")] = data(theNote);
  values[rti->getParameterHandle(alarm, L"level")] = data("9");
  rti1516e::ParameterHandleValueMap talk;
  talk[rti->getParameterHandle(chatter, L"text")] = data("hello");
  // Best effort may be lost even here: repeat until the receiver says it has both.
  for (int round = 0; round < 100 && !readable(go, 0); ++round) {
    rti->sendInteraction(alarm, values, data("alarm-tag"));
    rti->sendInteraction(chatter, talk, data(""));
    rti->evokeMultipleCallbacks(0.05, 0.1);
  }
  if (hear(go, 10000) == 0) return 12;
  // The receiver withdraws its subscription to Signal next: Alarm is no longer wanted.
  if (!evokeUntil(
          *rti, [&] { return !federate.off.empty(); }, 10))
    return 13;
  int const ownReceived = static_cast<int>(federate.received.size());
  if (::write(report, &ownReceived, sizeof ownReceived) != static_cast<ssize_t>(sizeof ownReceived)) return 14;
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

TEST(InteractionFederation, TwoProcessesExchangeInteractionsAsTheSubscribedClass) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int report[2], go[2];
    ASSERT_EQ(0, ::pipe(report));
    ASSERT_EQ(0, ::pipe(go));
    pid_t const child = QorTest::forkChild(40, 2, [&] { return runSender(report[1], go[0]); });
    ASSERT_GE(child, 0);
    Federate federate;
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED, theSettings);
    rti->createFederationExecution(L"Alarms", theSignals);
    rti->joinFederationExecution(L"Receiver", L"Alarms");
    rti1516e::InteractionClassHandle const signal = rti->getInteractionClassHandle(L"Signal");
    rti1516e::InteractionClassHandle const chatter = rti->getInteractionClassHandle(L"Chatter");
    rti->subscribeInteractionClass(signal);
    rti->subscribeInteractionClass(chatter);
    auto seen = [&](rti1516e::InteractionClassHandle c) {
      for (Delivery const& d : federate.received)
        if (d.theClass == c) return true;
      return false;
    };
    bool const both = evokeUntil(
        *rti, [&] { return seen(signal) && seen(chatter); }, 20);
    ASSERT_EQ(1, ::write(go[1], "g", 1));
    EXPECT_TRUE(both) << "received " << federate.received.size() << " interactions";
    rti->unsubscribeInteractionClass(signal);
    for (Delivery const& d : federate.received) {
      if (d.theClass == signal) {
        std::map<rti1516e::ParameterHandle, std::string> const expected = {
            {rti->getParameterHandle(signal, L"code"), theCode}, {rti->getParameterHandle(signal, L"note"), theNote}};
        EXPECT_EQ(expected, d.values) << "an Alarm seen as Signal carries Signal's parameters only";
        EXPECT_EQ("alarm-tag", d.tag);
        // Without the dorazad there is no reliable path: what the class sends reliably travels by multicast too,
        // and the receiver reports how it came.
      } else {
        EXPECT_EQ(chatter, d.theClass);
        EXPECT_EQ("hello", d.values.at(rti->getParameterHandle(chatter, L"text")));
        EXPECT_EQ(rti1516e::BEST_EFFORT, d.transport);
      }
    }
    int ownReceived = -1;
    // Keep ticking while the sender waits for its advisory, so that the withdrawal surely leaves.
    evokeUntil(
        *rti, [&] { return readable(report[0], 0); }, 15);
    if (readable(report[0], 0)) {
      ASSERT_EQ(static_cast<ssize_t>(sizeof ownReceived), ::read(report[0], &ownReceived, sizeof ownReceived));
    }
    EXPECT_EQ(0, ownReceived) << "the sender subscribed Signal but must not receive its own Alarms";
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->destroyFederationExecution(L"Alarms");
    rti->disconnect();
    int status = 0;
    ASSERT_TRUE(QorTest::waitChild(child, status, 10)) << "the sender did not end in time";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "sender status " << status;
  });
}

// The interaction relevance advisory reaches the publisher only while its switch is on.
TEST(InteractionFederation, RelevanceAdvisoriesArriveOnlyWithTheSwitchOn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (bool on : {true, false}) {
      SCOPED_TRACE(on ? "switch on" : "switch off");
      Federate sender, receiver;
      auto a = rti1516e::RTIambassadorFactory().createRTIambassador();
      auto b = rti1516e::RTIambassadorFactory().createRTIambassador();
      a->connect(sender, rti1516e::HLA_EVOKED, theSettings);
      b->connect(receiver, rti1516e::HLA_EVOKED, theSettings);
      a->createFederationExecution(L"Advised", theSignals);
      b->createFederationExecution(L"Advised", theSignals);
      a->joinFederationExecution(L"Sender", L"Advised");
      b->joinFederationExecution(L"Receiver", L"Advised");
      try {
        if (on)
          a->enableInteractionRelevanceAdvisorySwitch();
        else
          a->disableInteractionRelevanceAdvisorySwitch();
      } catch (rti1516e::InteractionRelevanceAdvisorySwitchIsOn const&) {
      } catch (rti1516e::InteractionRelevanceAdvisorySwitchIsOff const&) {
      }
      rti1516e::InteractionClassHandle const alarm = a->getInteractionClassHandle(L"Signal.Alarm");
      a->publishInteractionClass(alarm);
      b->subscribeInteractionClass(b->getInteractionClassHandle(L"Signal"));
      b->evokeMultipleCallbacks(0.05, 0.1);
      bool const advised = evokeUntil(
          *a, [&] { return !sender.on.empty(); }, on ? 10.0 : 1.0);
      EXPECT_EQ(on, advised);
      if (advised) {
        EXPECT_EQ(alarm, sender.on.front());
      }
      a->resignFederationExecution(rti1516e::NO_ACTION);
      b->resignFederationExecution(rti1516e::NO_ACTION);
      a->disconnect();
      b->disconnect();
    }
  });
}

// Asked of itself, a federate answers at once; asked of another, that federate answers through its LRC with the
// class's transportation from the FOM, and the report names it.
TEST(InteractionFederation, TransportationQueriesAreAnsweredByTheNamedFederate) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Federate first, second;
    auto a = rti1516e::RTIambassadorFactory().createRTIambassador();
    auto b = rti1516e::RTIambassadorFactory().createRTIambassador();
    a->connect(first, rti1516e::HLA_EVOKED, theSettings);
    b->connect(second, rti1516e::HLA_EVOKED, theSettings);
    // Without the dorazad each federate keeps its own view of the execution.
    a->createFederationExecution(L"Queried", theSignals);
    b->createFederationExecution(L"Queried", theSignals);
    rti1516e::FederateHandle const aHandle = a->joinFederationExecution(L"First", L"Queried");
    rti1516e::FederateHandle const bHandle = b->joinFederationExecution(L"Second", L"Queried");
    rti1516e::InteractionClassHandle const chatter = b->getInteractionClassHandle(L"Chatter");
    rti1516e::InteractionClassHandle const alarm = b->getInteractionClassHandle(L"Signal.Alarm");

    b->queryInteractionTransportationType(bHandle, chatter);
    ASSERT_EQ(1u, second.reported.size()) << "a federate asked of itself answers at once";
    EXPECT_EQ(bHandle, second.reported[0].federate);
    EXPECT_EQ(rti1516e::BEST_EFFORT, second.reported[0].transport);

    b->queryInteractionTransportationType(aHandle, alarm);
    bool const answered = evokeUntil(
        *b,
        [&] {
          a->evokeMultipleCallbacks(0.0, 0.01);
          return second.reported.size() == 2;
        },
        10.0);
    ASSERT_TRUE(answered) << "the other federate never answered";
    EXPECT_EQ(aHandle, second.reported[1].federate);
    EXPECT_EQ(alarm, second.reported[1].cls);
    EXPECT_EQ(rti1516e::RELIABLE, second.reported[1].transport);
    EXPECT_TRUE(first.reported.empty()) << "the answer goes to the asker only";

    // An invalid handle is refused by the ambassador with its text; a handle naming no class of the FOM by the
    // object manager with the interaction manager's empty text, whichever federate is asked.
    std::uint32_t const word = htonl(999);
    rti1516e::InteractionClassHandle const undefined =
        b->decodeInteractionClassHandle(rti1516e::VariableLengthData(&word, sizeof word));
    struct Refusal {
      char const* what;
      rti1516e::FederateHandle federate;
      rti1516e::InteractionClassHandle cls;
      std::wstring text;
    };
    for (Refusal const& r : {Refusal{"invalid, other", aHandle, rti1516e::InteractionClassHandle(),
                                     L"The Interaction was not defined."},
                             Refusal{"invalid, self", bHandle, rti1516e::InteractionClassHandle(),
                                     L"The Interaction was not defined."},
                             Refusal{"undefined, other", aHandle, undefined, L""},
                             Refusal{"undefined, self", bHandle, undefined, L""}}) {
      SCOPED_TRACE(r.what);
      try {
        b->queryInteractionTransportationType(r.federate, r.cls);
        ADD_FAILURE() << "the class was accepted";
      } catch (rti1516e::InteractionClassNotDefined const& e) {
        EXPECT_EQ(L"InteractionClassNotDefined  " + r.text, e.what());
      }
    }
    a->evokeMultipleCallbacks(0.1, 0.2);
    b->evokeMultipleCallbacks(0.1, 0.2);
    EXPECT_EQ(2u, second.reported.size()) << "a refused query reports nothing";
    a->resignFederationExecution(rti1516e::NO_ACTION);
    b->resignFederationExecution(rti1516e::NO_ACTION);
    a->disconnect();
    b->disconnect();
  });
}

}  // namespace
