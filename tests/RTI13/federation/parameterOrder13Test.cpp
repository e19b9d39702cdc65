// The parameters of an HLA 1.3 interaction travel as the sender's set holds them: in its order, a handle added
// twice as two entries. Two HLA 1.3 federate processes through a real dorazad and its hubrelay in a private
// network namespace, in processing models 0 and 2 (callbacks queued for the federate's thread): the receiver's
// set holds the sender's entries in the sender's order with their values. A 1516-2010 federate that receives
// such an interaction gets a map holding each handle once, with the last value sent for it.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "partner2010Run13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

std::string const theOrders = QOR_TEST_DATA_DIR "/order13.fed";

std::string federateRid(daztest::Network const& net, int model) {
  std::wstring const settings = daztest::federateSettings(
      false,
      "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
      "(setqb RTI_processingModel " +
          std::to_string(model) + ")\n",
      net);
  return std::string(settings.begin(), settings.end());
}

struct Order {
  explicit Order(RTI::RTIambassador& rti) : order(rti.getInteractionClassHandle("Order")) {
    for (char const* name : {"p0", "p1", "p2", "p3"}) handles.push_back(rti.getParameterHandle(name, order));
  }
  RTI::InteractionClassHandle order;
  std::vector<RTI::ParameterHandle> handles;
  // The set sent: parameters 3, 1, 2 and 1 again with another value.
  std::vector<std::pair<RTI::ParameterHandle, std::string>> sent() const {
    return {
        {handles[3], std::string("\x00three", 6)}, {handles[1], "one"}, {handles[2], ""}, {handles[1], "one again"}};
  }
};

class ParameterOrder13 : public testing::TestWithParam<int> {};

TEST_P(ParameterOrder13, AnInteractionArrivesInTheSendersOrderWithItsDuplicates) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("order13");
    daztest::Network net;
    net.port = 27480 + model;
    net.group = "239.17.0.80";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", federateRid(net, model));
    char const* const federation = "Order13";
    Forked sender(60, [&](int up, int down) {
      Recorder federate;
      auto rti = joinedTo(federation, "Sender", federate, theOrders);
      Order const o(*rti);
      rti->publishInteractionClass(o.order);
      say(up, 'j');
      if (hear(down, 30000) != 's') return std::string("never told to send");
      tickFor(*rti, 0.3);
      rti->sendInteraction(o.order, *parameters(o.sent()), "order");
      tickFor(*rti, 0.3);
      if (hear(down, 30000) != 'q') return std::string("never told to quit");
      rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      return std::string();
    });
    ASSERT_TRUE(sender.started());
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(federation, "Receiver", federate, theOrders);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    Order const o(*rti);
    rti->subscribeInteractionClass(o.order);
    ASSERT_EQ('j', sender.hear()) << sender.report(1000);
    tickFor(*rti, 0.3);
    sender.say('s');
    EXPECT_TRUE(tickUntil(
        *rti, [&] { return !federate.arrivals.empty(); }, 20));
    std::string expected = "order:";
    for (auto const& [handle, value] : o.sent()) expected += " " + std::to_string(handle) + "=" + value;
    EXPECT_EQ(std::vector<std::string>{expected}, federate.arrivals);
    // The handles as the FED file numbers them.
    EXPECT_EQ((std::vector<RTI::ParameterHandle>{0, 1, 2, 3}), o.handles);
    sender.say('q');
    EXPECT_EQ("", sender.report(30000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(federation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Models, ParameterOrder13, testing::Values(0, 2), [](testing::TestParamInfo<int> const& info) {
  return "ProcessingModel" + std::to_string(info.param);
});

// The partner program checks that the map it gets holds the Signal's text with the last value sent for it.
TEST(ParameterOrder13Mixed, A2010ReceiverOfADuplicateParameterGetsAMapWithTheLastValue) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("order13mixed");
    daztest::Network net;
    net.port = 27483;
    net.group = "239.17.0.83";
    std::wstring const wide = daztest::federateSettings(
        true, theInterop + "(setqb RTI_timeMgmt 0)\n(setqb RTI_momServiceAvailable 0)\n", net);
    std::string const settings(wide.begin(), wide.end());
    daztest::DorazadRun executive(dir, true, net);
    ASSERT_TRUE(executive.forwarderStarted()) << executive.log();
    useSettings(dir, "member13.rid", settings);
    char const* const federation = "OrderMixed13";
    Recorder federate;
    std::unique_ptr<Partner2010> partner;
    try {
      std::unique_ptr<RTI::RTIambassador> rti = joinedTo(federation, "Member13", federate);
      RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
      RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
      RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
      RTI::InteractionClassHandle const signal = rti->getInteractionClassHandle("Signal");
      RTI::ParameterHandle const text = rti->getParameterHandle("text", signal);
      rti->subscribeObjectClassAttributes(vehicle, *attributes({speed}));
      rti->publishObjectClass(vehicle, *attributes({speed}));
      rti->subscribeInteractionClass(fire);
      rti->publishInteractionClass(signal);
      partner = std::make_unique<Partner2010>(settings, federation, false);
      ASSERT_TRUE(partner->run && partner->run->started());
      ASSERT_TRUE(partner->said(*rti, 'p')) << partner->run->errors();
      tickFor(*rti, 0.3);
      partner->say('j');
      RTI::ObjectHandle const car = rti->registerObjectInstance(vehicle);
      ASSERT_TRUE(partner->said(*rti, 's')) << partner->run->errors();
      // The text twice: the partner looks for the second value.
      rti->sendInteraction(signal, *parameters({{text, "not this"}, {text, theSignal}}), "signal");
      rti->updateAttributeValues(car, *values({{speed, theReply}}), "reply");
      EXPECT_TRUE(partner->said(*rti, 'r')) << partner->run->errors();
      partner->say('q');
      EXPECT_EQ(0, partner->run->waitForExit(30, [&] { rti->tick(0.0, 0.01); })) << partner->run->errors();
      rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      for (int i = 0; i < 40; ++i) {
        if (failureOf([&] { rti->destroyFederationExecution(federation); }).empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "; partner: " << (partner && partner->run ? partner->run->errors() : "");
    }
  });
}

}  // namespace
