// A reflection's values view the message as it was read. A reflection that calls a service which waits for the
// dorazad's answer (here destroying a federation that does not exist) makes the thread that delivered it read the
// connections again: in processing model 3 that is the receive thread itself, in model 0 the federate's thread. In
// model 2 the receive thread handles the answer, and the federate's thread waits for it with the burst's captured
// reflections queued ahead of it.
// The answer comes behind every update queued before the request, so the wait reads through all of them, over the
// storage the reflection's own message lies in (the stream's buffer, the expansion of a compressed message, the
// datagrams' batch). The values the reflection was given must still be its own afterwards, and every update must
// still arrive once and in order. The first reflection pauses so that the burst piles up behind it.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;

constexpr int theUpdates = 1500;
constexpr int theWaitEvery = 20;
constexpr std::size_t theNumberBytes = 16;

std::size_t valueSize(int n) {
  static std::size_t const sizes[] = {100, 900, 24, 1300, 60, 500};
  return sizes[n % 6];
}
char patternByte(int n, std::size_t j) { return static_cast<char>((n * 31 + static_cast<int>(j) * 7) & 0xFF); }

rti1516e::VariableLengthData numbered(int n) {
  std::vector<char> value(valueSize(n), 0);
  std::snprintf(value.data(), theNumberBytes, "%d", n);
  for (std::size_t j = theNumberBytes; j < value.size(); ++j) value[j] = patternByte(n, j);
  return rti1516e::VariableLengthData(value.data(), value.size());
}

// The number of a whole numbered value, else -1.
int wholeNumber(rti1516e::VariableLengthData const& value) {
  if (value.size() < theNumberBytes) return -1;
  char const* bytes = static_cast<char const*>(value.data());
  int const n = std::atoi(bytes);
  if (value.size() != valueSize(n)) return -1;
  for (std::size_t j = theNumberBytes; j < value.size(); ++j)
    if (bytes[j] != patternByte(n, j)) return -1;
  return n;
}

// One receiver: its processing model, the attribute the sender updates (reliable or best effort) and the settings
// both federates add.
struct Case {
  int model;
  std::wstring attribute;
  std::string extra;
  char const* name;
};
void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

class Waiter : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    discovered = true;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    int const seen = ++reflections;
    std::vector<int> numbers;
    for (auto const& value : values) {
      int const n = wholeNumber(value.second);
      numbers.push_back(n);
      if (n < 0) ++broken;
      if (n != last + 1) ++outOfOrder;
      last = n;
    }
    if (seen == 1) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    rti1516e::RTIambassador* const ambassador = rti.load();
    if (!ambassador || seen % theWaitEvery != 0) return;
    try {
      ambassador->destroyFederationExecution(L"NestedReadAbsent");
      note(L"the destruction of an absent federation succeeded");
    } catch (rti1516e::FederationExecutionDoesNotExist const&) {
      ++waited;
    } catch (rti1516e::Exception const& e) {
      note(e.what());
    }
    std::size_t i = 0;
    for (auto const& value : values)
      if (wholeNumber(value.second) != numbers[i++]) ++brokenAfterWait;
  }

  void note(std::wstring const& text) {
    std::lock_guard<std::mutex> lock(mutex);
    if (refusal.empty()) refusal = text;
  }

  std::atomic<bool> discovered{false};
  std::atomic<int> reflections{0};
  std::atomic<int> waited{0};
  std::atomic<int> broken{0};
  std::atomic<int> brokenAfterWait{0};
  std::atomic<int> outOfOrder{0};
  int last = -1;
  std::mutex mutex;
  std::wstring refusal;
  // Set once the federate has joined, while immediate callbacks already arrive on the receive thread.
  std::atomic<rti1516e::RTIambassador*> rti{nullptr};
};

class NestedReadFederation : public ::testing::TestWithParam<Case> {};

TEST_P(NestedReadFederation, AReflectionsValuesOutliveAServiceThatWaitsInsideIt) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("nested-read");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const output = dir.file("receiver.log");
    std::string const extra = c.extra + "(setqb RTI_socketReceiveBufferSize 4000000)\n";
    ChildFederate receiver([&](ChildFederate& self) {
      if (!std::freopen(output.c_str(), "w", stdout)) return 6;
      ::dup2(::fileno(stdout), 2);
      Waiter federate;
      bool const immediate = c.model == 3;
      auto rti = connectedWith(
          federate, federateSettings(false, extra + "(setqb RTI_processingModel " + std::to_string(c.model) + ")\n"),
          immediate ? rti1516e::HLA_IMMEDIATE : rti1516e::HLA_EVOKED);
      createIfMissing(*rti, L"NestedRead", theVehicles);
      rti->joinFederationExecution(L"receiver", L"Driver", L"NestedRead", {theVehicles});
      rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, c.attribute)});
      federate.rti = rti.get();
      self.report(1);
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
      while (federate.reflections < theUpdates && std::chrono::steady_clock::now() < deadline) {
        if (immediate)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        else
          rti->evokeMultipleCallbacks(0.01, 0.05);
      }
      federate.rti = nullptr;
      std::printf("reflections %d, waits %d, broken %d, broken after a wait %d, out of order %d, refusal %ls\n",
                  federate.reflections.load(), federate.waited.load(), federate.broken.load(),
                  federate.brokenAfterWait.load(), federate.outOfOrder.load(), federate.refusal.c_str());
      std::fflush(stdout);
      for (long long value : {federate.reflections.load(), federate.waited.load(), federate.broken.load(),
                              federate.brokenAfterWait.load(), federate.outOfOrder.load()})
        self.report(value);
      self.awaitWord();
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->disconnect();
      return 0;
    });
    long long step = 0;
    ASSERT_TRUE(receiver.read(step, 30000)) << "the receiver did not join in time\n" << dorazad.stop();
    ChildFederate sender([&](ChildFederate& self) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = connected(federate, false, extra);
      rti->joinFederationExecution(L"sender", L"Driver", L"NestedRead", {theVehicles});
      rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      rti1516e::AttributeHandle const attribute = rti->getAttributeHandle(vehicle, c.attribute);
      rti->publishObjectClassAttributes(vehicle, {attribute});
      rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
      rti->evokeMultipleCallbacks(0.2, 0.3);
      for (int n = 0; n < theUpdates; ++n) {
        rti->updateAttributeValues(car, {{attribute, numbered(n)}}, rti1516e::VariableLengthData());
        if (n % 64 == 0) rti->evokeMultipleCallbacks(0.0, 0.0);
      }
      self.evokeUntilWord(*rti, 50.0);
      rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
      rti->disconnect();
      return 0;
    });
    long long reflections = 0, waited = 0, broken = 0, brokenAfter = 0, outOfOrder = 0;
    bool const reported = receiver.read(reflections, 60000) && receiver.read(waited) && receiver.read(broken) &&
                          receiver.read(brokenAfter) && receiver.read(outOfOrder);
    receiver.say('q');
    sender.say('q');
    EXPECT_EQ(0, sender.finish());
    EXPECT_EQ(0, receiver.finish());
    std::string const text = QorTest::readFile(output);
    ASSERT_TRUE(reported) << "the receiver did not report in time\n" << text;
    EXPECT_EQ(theUpdates, reflections) << text;
    EXPECT_GE(waited, theUpdates / theWaitEvery / 2) << "the services inside the reflections did not wait\n" << text;
    EXPECT_EQ(0, broken) << text;
    EXPECT_EQ(0, brokenAfter) << "values changed under a reflection while its service waited\n" << text;
    EXPECT_EQ(0, outOfOrder) << text;
  });
}

INSTANTIATE_TEST_SUITE_P(
    Receivers, NestedReadFederation,
    ::testing::Values(Case{3, L"position", "", "Model3Reliable"},
                      Case{3, L"position", "(setqb RTI_enableTcpCompression 1)\n", "Model3ReliableCompressed"},
                      Case{3, L"speed", "", "Model3BestEffort"},
                      Case{0, L"position", "(setqb RTI_enableTcpCompression 1)\n", "Model0ReliableCompressed"},
                      Case{0, L"speed", "", "Model0BestEffort"},
                      Case{2, L"position", "", "Model2Reliable"},
                      Case{2, L"position", "(setqb RTI_maxIOQueue 5000)\n", "Model2ReliableLongQueue"},
                      Case{2, L"position", "(setqb RTI_maxIOQueue 40)\n", "Model2ReliableShortQueue"},
                      Case{2, L"speed", "", "Model2BestEffort"}),
    [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
