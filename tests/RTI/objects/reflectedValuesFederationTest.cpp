// Each reflection carries exactly the values of its own update, whatever the reflections before it carried: the
// receiving federate keeps the values' storage from one reflection to the next, and a reflection of other
// attributes, of fewer or of more, must neither show a value left from an earlier one nor lose one of its own. Two
// standard-API federate processes meet without a dorazad; the sender updates one car with a cycle of attribute
// sets, the receiver checks every reflection's handles and values in each processing model, and in the models that
// evoke it evokes again inside some reflections, whose values must still be their own afterwards.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "childReport.h"
#include "federateSteps.h"
#include "forkedPair.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";
unsigned short const thePort = 27463;
int const theUpdates = 700;
wchar_t const* const theAttributes[] = {L"speed", L"position", L"doors", L"colour", L"fuel"};
int const theAttributeCount = 5;
// The attribute sets the updates cycle through, as bits of theAttributes: one, more, fewer, others, all, the same
// twice, and sets that share some handles with the one before.
unsigned const theSets[] = {0x01, 0x03, 0x02, 0x1C, 0x1F, 0x1F, 0x10, 0x11, 0x0C, 0x04, 0x1E, 0x01};
int const theSetCount = sizeof theSets / sizeof theSets[0];

struct Case {
  int model;
  bool nested;  // every third reflection evokes callbacks again inside itself
  std::string name;
};

std::wstring settings(int model) { return QorTest::pairSettings(model, false, L"239.17.0.53", thePort); }

// The value of attribute a in update n names both, so that a value left from another update or attribute shows.
std::string valueText(int n, int a) { return std::to_string(n) + ":" + std::to_string(a); }

struct Joined {
  std::unique_ptr<RTIambassador> rti;
  ObjectClassHandle car;
  AttributeHandle attributes[theAttributeCount];
};

Joined join(FederateAmbassador& federate, std::wstring const& name, int model) {
  Joined j;
  j.rti = RTIambassadorFactory().createRTIambassador();
  j.rti->connect(federate, model == 3 ? HLA_IMMEDIATE : HLA_EVOKED, settings(model));
  try {
    j.rti->createFederationExecution(L"Reflected", theCars);
  } catch (FederationExecutionAlreadyExists const&) {
  }
  j.rti->joinFederationExecution(name, L"Reflected");
  j.car = j.rti->getObjectClassHandle(L"Vehicle.Car");
  for (int a = 0; a < theAttributeCount; ++a) j.attributes[a] = j.rti->getAttributeHandle(j.car, theAttributes[a]);
  return j;
}

class Receiver : public daztest::DiscoveringFederate {
 public:
  Receiver(Joined const& joined, bool nested) : myJoined(joined), myNested(nested) {}

  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    std::map<int, std::string> seen = read(values);
    int n = 0;
    {
      // In model 3 the receive thread delivers while the federate's thread looks at the count.
      std::lock_guard<std::mutex> lock(mutex);
      n = reflections++;
      std::string const fault = check(n, seen);
      if (!fault.empty() && faults.size() < 5) faults.push_back(fault);
    }
    if (!myNested || n % 3 != 2 || depth > 1) return;
    ++depth;
    try {
      myJoined.rti->evokeMultipleCallbacks(0.0, 0.001);
    } catch (Exception const& e) {
      std::wstring const what = e.what();
      std::lock_guard<std::mutex> lock(mutex);
      faults.push_back("the nested evoke raised " + std::string(what.begin(), what.end()));
    }
    --depth;
    if (read(values) != seen) {
      std::lock_guard<std::mutex> lock(mutex);
      faults.push_back("reflection " + std::to_string(n) + " changed under a nested evoke");
    }
  }

  int count() {
    std::lock_guard<std::mutex> lock(mutex);
    return reflections;
  }

  std::mutex mutex;
  int reflections = 0;
  int depth = 0;
  std::vector<std::string> faults;

 private:
  // The values by attribute index; an unknown handle under -1.
  std::map<int, std::string> read(AttributeHandleValueMap const& values) const {
    std::map<int, std::string> out;
    for (auto const& value : values) {
      int index = -1;
      for (int a = 0; a < theAttributeCount; ++a)
        if (value.first == myJoined.attributes[a]) index = a;
      out[index] = std::string(static_cast<char const*>(value.second.data()), value.second.size());
    }
    return out;
  }

  static std::string check(int n, std::map<int, std::string> const& seen) {
    std::map<int, std::string> expected;
    for (int a = 0; a < theAttributeCount; ++a)
      if (theSets[n % theSetCount] & (1u << a)) expected[a] = valueText(n, a);
    if (seen == expected) return std::string();
    std::string text = "reflection " + std::to_string(n) + " carried";
    for (auto const& value : seen) text += " [" + std::to_string(value.first) + "]=" + value.second;
    text += ", not";
    for (auto const& value : expected) text += " [" + std::to_string(value.first) + "]=" + value.second;
    return text;
  }

  Joined const& myJoined;
  bool const myNested;
};

// Evokes (or, in model 3, waits) until the condition holds or the time is up.
template <class Done>
bool deliverUntil(RTIambassador& rti, int model, Done done, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (model == 3)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    else
      rti.evokeMultipleCallbacks(0.01, 0.05);
  }
  return true;
}

std::string runReceiver(int toTest, int fromTest, Case const& c) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Joined j;
  Receiver federate(j, c.nested);
  j = join(federate, L"Receiver", c.model);
  std::vector<AttributeHandle> all(j.attributes, j.attributes + theAttributeCount);
  j.rti->subscribeObjectClassAttributes(j.car, AttributeHandleSet(all.begin(), all.end()));
  say(toTest, 'j');
  if (!deliverUntil(
          *j.rti, c.model, [&] { return federate.discovered.load(); }, 10.0)) {
    say(toTest, 'x');
    return "the receiver never discovered the car";
  }
  say(toTest, 'd');
  // The updates pile up before the receiver evokes, so that its ticks find them in batches.
  check(hear(fromTest, 's', 30000), "the updates were not sent");
  deliverUntil(
      *j.rti, c.model, [&] { return federate.count() >= theUpdates; }, 20.0);
  say(toTest, 'r');
  {
    std::lock_guard<std::mutex> lock(federate.mutex);
    for (std::string const& fault : federate.faults) check(false, fault);
    check(federate.reflections == theUpdates,
          "received " + std::to_string(federate.reflections) + " reflections, not " + std::to_string(theUpdates));
  }
  hear(fromTest, 'e', 10000);
  j.rti->resignFederationExecution(NO_ACTION);
  j.rti->disconnect();
  return failures;
}

std::string runSender(int toTest, int fromTest, Case const& c) {
  std::string failures;
  NullFederateAmbassador federate;
  Joined j = join(federate, L"Sender", c.model == 3 ? 1 : c.model);
  std::vector<AttributeHandle> all(j.attributes, j.attributes + theAttributeCount);
  j.rti->publishObjectClassAttributes(j.car, AttributeHandleSet(all.begin(), all.end()));
  ObjectInstanceHandle const car = j.rti->registerObjectInstance(j.car);
  say(toTest, 'j');
  QorTest::sendPacedUpdates(
      *j.rti, car, theUpdates,
      [&](int n) {
        AttributeHandleValueMap values;
        for (int a = 0; a < theAttributeCount; ++a) {
          if (!(theSets[n % theSetCount] & (1u << a))) continue;
          std::string const text = valueText(n, a);
          values[j.attributes[a]] = VariableLengthData(text.data(), text.size());
        }
        return values;
      },
      toTest, fromTest, failures);
  return failures;
}

void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

class ReflectedValues : public ::testing::TestWithParam<Case> {};

TEST_P(ReflectedValues, EachReflectionCarriesExactlyItsOwnUpdatesValues) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::runPacedStream([&](int up, int down) { return runReceiver(up, down, c); },
                            [&](int up, int down) { return runSender(up, down, c); });
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ReflectedValues,
                         ::testing::Values(Case{0, false, "Model0"}, Case{1, false, "Model1"}, Case{2, false, "Model2"},
                                           Case{3, false, "Model3"}, Case{0, true, "Model0NestedEvoke"},
                                           Case{1, true, "Model1NestedEvoke"}, Case{2, true, "Model2NestedEvoke"}),
                         [](::testing::TestParamInfo<Case> const& info) { return info.param.name; });

}  // namespace
