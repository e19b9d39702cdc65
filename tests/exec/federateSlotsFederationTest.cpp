// Under smart forwarding a federate is reached through the destination bit of its handle's slot. A long-lived
// federation whose joins and resigns have carried the handles around the slots more than once still delivers
// to exactly the federates that subscribed: the real dorazad and hubrelay, standard-API federates in processes
// of their own, inside a private network namespace, with few slots so that the handles wrap soon.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <string>

#include "../common/privateNetns.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"
#include "federateSteps.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

int const theSlots = 4;

daztest::Network slotNetwork() {
  return daztest::networkWith("(setqb RTI_smartForwardingLevel 1)\n(setqb RTI_maxNumFederates " +
                              std::to_string(theSlots) + ")\n");
}

class Counting : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++received;
  }
  int received = 0;
};

// Connected and joined to the federation; the handle the federate got.
std::unique_ptr<rti1516e::RTIambassador> joined(Counting& federate, std::wstring const& name, long long& handle) {
  auto rti = daztest::connectedWith(federate, daztest::federateSettings(false, std::string(), slotNetwork()));
  handle = static_cast<long long>(
      daztest::handleValue(rti->joinFederationExecution(name, L"Crew", L"Slots", {daztest::theVehicles})));
  return rti;
}

// A subscriber of Fire: reports its handle once subscribed; 'u' unsubscribes and starts counting afresh, 'c'
// reports what arrived since, 'q' leaves.
int subscriber(ChildFederate& self, std::wstring const& name) {
  Counting federate;
  long long handle = 0;
  auto rti = joined(federate, name, handle);
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
  rti->subscribeInteractionClass(fire);
  self.report(handle);
  for (;;) {
    char const word = self.evokeUntilWord(*rti);
    if (word == 'u') {
      rti->unsubscribeInteractionClass(fire);
      evokeFor(*rti, 0.5);
      federate.received = 0;
      self.report(0);
    } else if (word == 'c') {
      self.report(federate.received);
    } else {
      break;
    }
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

TEST(FederateSlotsFederation, HandlesThatWrapAroundTheSlotsStillReachExactlyTheirFederates) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-slots");
    daztest::DorazadRun dorazad(dir, false, slotNetwork());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";

    // The sender creates the federation and publishes Fire; 's' sends a burst of them.
    ChildFederate sender([](ChildFederate& self) {
      Counting federate;
      auto rti = daztest::connectedWith(federate, daztest::federateSettings(false, std::string(), slotNetwork()));
      rti->createFederationExecution(L"Slots", daztest::theVehicles);
      long long const handle =
          static_cast<long long>(daztest::handleValue(rti->joinFederationExecution(L"sender", L"Crew", L"Slots")));
      rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
      rti->publishInteractionClass(fire);
      self.report(handle);
      for (;;) {
        char const word = self.evokeUntilWord(*rti);
        if (word != 's') break;
        for (int i = 0; i < 20; ++i) {
          rti->sendInteraction(fire, {}, data(std::to_string(i)));
          evokeFor(*rti, 0.1);
        }
        self.report(1);
      }
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      daztest::destroyOnceResigned(*rti, L"Slots");
      rti->disconnect();
      return 0;
    });
    long long senderHandle = 0, first = 0, second = 0, churned = 0, done = 0;
    ASSERT_TRUE(sender.read(senderHandle, 30000)) << "the sender did not join\n" << dorazad.stop();
    ChildFederate early([](ChildFederate& self) { return subscriber(self, L"early"); });
    ASSERT_TRUE(early.read(first, 30000)) << "the early subscriber did not join";

    // Joins and resigns carry the next handle around the slots twice, to where the early subscriber's slot comes
    // up again.
    ChildFederate churn(
        [](ChildFederate& self) {
          long long last = 0;
          for (int i = 0; i < 2 * theSlots - 1; ++i) {
            Counting federate;
            auto rti = joined(federate, L"passer" + std::to_wstring(i), last);
            rti->resignFederationExecution(rti1516e::NO_ACTION);
            rti->disconnect();
          }
          self.report(last);
          return 0;
        },
        120);
    ASSERT_TRUE(churn.read(churned, 90000)) << "the joins and resigns did not end in time";
    EXPECT_EQ(0, churn.finish());
    EXPECT_GT(churned, 2 * theSlots) << "the handles did not go around the slots";

    ChildFederate late([](ChildFederate& self) { return subscriber(self, L"late"); });
    ASSERT_TRUE(late.read(second, 30000)) << "the late subscriber did not join";
    EXPECT_NE(first % theSlots, second % theSlots) << "two joined federates share a destination slot";
    EXPECT_NE(senderHandle % theSlots, second % theSlots) << "two joined federates share a destination slot";

    // The early subscriber leaves Fire; the late one keeps it and alone gets the burst.
    early.say('u');
    ASSERT_TRUE(early.read(done));
    sender.say('s');
    ASSERT_TRUE(sender.read(done, 30000));
    long long lateCount = -1, earlyCount = -1;
    late.say('c');
    ASSERT_TRUE(late.read(lateCount));
    early.say('c');
    ASSERT_TRUE(early.read(earlyCount));
    EXPECT_EQ(20, lateCount) << "the late subscriber's interactions went astray";
    EXPECT_EQ(0, earlyCount) << "interactions reached a federate that left the class";

    for (ChildFederate* f : {&late, &early, &sender}) f->say('q');
    EXPECT_EQ(0, late.finish());
    EXPECT_EQ(0, early.finish());
    EXPECT_EQ(0, sender.finish());
  });
}

}  // namespace
