// A sender federate registers an object with an update region and a receiver federate subscribes with a region
// that overlaps it, the subscription coming before or after the registration, without the dorazad (multicast in a
// private namespace) and through a real dorazad and the hubrelay it starts, with the distributed DDM, in
// separate processes through the standard API. The receiver must discover the object and, from its first
// reflection on, reflect every later update of both attributes (one reliable, one best effort) exactly once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ddmFederation.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using ddmfed::boxOf;
using ddmfed::Recorder;
using QorTest::readReport;

// The receiver subscribes before the registration, after it, or joins only after it.
enum class Order { SubscribeFirst, RegisterFirst, JoinAfterRegister };

struct Case {
  char const* name;
  bool dorazad;
  Order order;
  int model;
};

// Set before the sender is forked: both federates run the same case.
Case theCase{"", false, Order::SubscribeFirst, 0};

ddmfed::Federation federation() {
  std::wstring const model = L" (setqb RTI_processingModel " + std::to_wstring(theCase.model) + L")";
  std::wstring const channels = ddmfed::channels(L"239.18.0.41", L"239.18.0.49");
  if (!theCase.dorazad)
    return {L"LateRegions", L"" QOR_TEST_DATA_DIR "/regionObjects.xml",
            channels + ddmfed::settingsOn(L"239.17.0.41", 27441) + model};
  auto net = std::make_shared<daztest::Network>();
  net->port = 4741;
  net->group = "239.17.0.42";
  net->federateTimeout = "5.0";
  ddmfed::Federation f{L"LateRegions", L"" QOR_TEST_DATA_DIR "/regionObjects.xml",
                       ddmfed::throughDorazadOn(*net) + channels + model};
  f.dorazad = net;
  return f;
}

// The sender: registers with an update region over Range [5, 15) (after the receiver subscribed, or at once), says
// 'r', updates both attributes with numbered values until told 'f', then once more with the number marked last.
std::string runSender(int toParent, int fromParent) {
  Recorder federate;
  std::unique_ptr<RTIambassador> rti = ddmfed::joined(federate, federation(), L"Sender");
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  AttributeHandle const heading = rti->getAttributeHandle(vehicle, L"heading");
  rti->publishObjectClassAttributes(vehicle, {position, heading});
  RegionHandle const area = boxOf(*rti, 5, 15, 0, 50);
  if (theCase.order == Order::SubscribeFirst && !hear(fromParent, 's', 20000)) return "the receiver never subscribed";
  ObjectInstanceHandle const car = rti->registerObjectInstanceWithRegions(vehicle, {{{position, heading}, {area}}});
  say(toParent, 'r');
  auto const update = [&](std::string const& n) {
    rti->updateAttributeValues(car, {{position, data("p" + n)}}, data("u"));
    rti->updateAttributeValues(car, {{heading, data("h" + n)}}, data("u"));
  };
  // Numbered updates until the receiver says 'f' (or the time runs out).
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int n = 0;
  char word = 0;
  while (word != 'f' && std::chrono::steady_clock::now() < end) {
    update(std::to_string(++n));
    rti->evokeMultipleCallbacks(0.02, 0.03);
    word = hear(fromParent, 0);
    if (word == 'd') return "told to stop before the receiver had its updates";
  }
  if (word != 'f') return "the receiver never had its updates";
  update(std::to_string(n + 1) + "!");
  say(toParent, 'u');
  ddmfed::repeatUntilTold(*rti, fromParent, [](int) {});
  rti->resignFederationExecution(DELETE_OBJECTS);
  try {
    rti->destroyFederationExecution(L"LateRegions");
  } catch (rti1516e::Exception const&) {
  }
  rti->disconnect();
  return "";
}

// From the first value heard with the prefix to the one marked last, every number exactly once; the mistakes.
std::string gaps(Recorder const& federate, char prefix) {
  std::map<int, int> times;
  int last = 0;
  for (std::string const& value : federate.heard) {
    if (value.empty() || value[0] != prefix) continue;
    int const n = std::atoi(value.c_str() + 1);
    ++times[n];
    if (value.back() == '!') last = n;
  }
  if (last == 0) return std::string(1, prefix) + ": the last update never came; ";
  std::string wrong;
  for (int n = times.begin()->first; n <= last; ++n)
    if (times[n] != 1)
      wrong += std::string(1, prefix) + std::to_string(n) + " " + std::to_string(times[n]) + " times; ";
  return wrong;
}

void receive() {
  ddmfed::Pair pair{L"Receiver"};
  if (theCase.order == Order::JoinAfterRegister) pair.joinAfter = 'r';
  ddmfed::besideChild<Recorder>(
      federation(), pair, runSender, [](RTIambassador& rti, Recorder& federate, QorTest::ForkedFederate& forked) {
        ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
        AttributeHandle const position = rti.getAttributeHandle(vehicle, L"position");
        AttributeHandle const heading = rti.getAttributeHandle(vehicle, L"heading");
        RegionHandle const area = boxOf(rti, 0, 10, 0, 50);
        if (theCase.order == Order::JoinAfterRegister) {
          rti.subscribeObjectClassAttributesWithRegions(vehicle, {{{position, heading}, {area}}});
        } else if (theCase.order == Order::RegisterFirst) {
          ASSERT_TRUE(hear(forked.up[0], 'r', 20000)) << readReport(forked.result[0]);
          // The registration has gone out and been heard before the subscription.
          evokeFor(rti, 0.5);
          rti.subscribeObjectClassAttributesWithRegions(vehicle, {{{position, heading}, {area}}});
        } else {
          rti.subscribeObjectClassAttributesWithRegions(vehicle, {{{position, heading}, {area}}});
          say(forked.down[1], 's');
          ASSERT_TRUE(hear(forked.up[0], 'r', 20000)) << readReport(forked.result[0]);
        }
        ASSERT_TRUE(evokeUntil(
            rti, [&] { return !federate.discovered.empty() && federate.reflections >= 10; }, 15))
            << "discovered " << federate.discovered.size() << ", reflected " << federate.reflections;
        say(forked.down[1], 'f');
        char word = 0;
        EXPECT_TRUE(evokeUntil(
            rti, [&] { return word == 'u' || (word = hear(forked.up[0], 0)) == 'u'; }, 10))
            << "the sender did not finish";
        // Until both last values came; a little longer, so that a copy would show.
        evokeUntil(
            rti, [&] { return (gaps(federate, 'p') + gaps(federate, 'h')).empty(); }, 5);
        evokeFor(rti, 0.3);
        EXPECT_EQ(1u, federate.discovered.size());
        EXPECT_EQ("", gaps(federate, 'p') + gaps(federate, 'h'));
      });
}

}  // namespace

namespace {

void receiveInEveryOrder(bool throughDorazad, std::vector<int> const& models) {
  struct Order3 {
    char const* name;
    Order order;
  };
  Order3 const orders[] = {{"subscribe, then register", Order::SubscribeFirst},
                           {"register, then subscribe", Order::RegisterFirst},
                           {"register, then join and subscribe", Order::JoinAfterRegister}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(orders[i].name);
    theCase = Case{orders[i].name, throughDorazad, orders[i].order, models[i]};
    receive();
  }
}

}  // namespace

// The processing models vary with the order.
TEST(LateSubscriberDdmFederation, WithoutTheDorazadEveryUpdateAfterTheFirstIsReflectedOnce) {
  receiveInEveryOrder(false, {0, 1, 2});
}

TEST(LateSubscriberDdmFederation, ThroughTheDorazadEveryUpdateAfterTheFirstIsReflectedOnce) {
  receiveInEveryOrder(true, {1, 2, 0});
}
