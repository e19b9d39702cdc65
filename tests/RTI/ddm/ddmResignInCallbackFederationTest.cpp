// A federate with data distribution on that resigns inside one of its own callbacks, in a private network namespace,
// through the standard API, beside a sender in a forked process. The object manager that makes the callback waits
// among the retired until the callback returns; its region sets name the realizations of the data distribution
// manager, which must still be there when they go. The federate then joins again and hears the sender again.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "ddmFederation.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

// Where the federate resigns, and the processing model it runs.
struct Case {
  char const* name;
  bool onDiscovery;
  int model;
};
void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

ddmfed::Federation federation(Case const& c) {
  return {L"ResignInside", L"" QOR_TEST_DATA_DIR "/cars.xml",
          ddmfed::settingsOn(L"239.17.0.47", 27447) + ddmfed::channels(L"239.18.4.1", L"239.18.4.9") +
              L" (setqb RTI_processingModel " + std::to_wstring(c.model) + L")"};
}

// Resigns inside the first discovery or reflection after it is armed.
class ResignInside : public ddmfed::Recorder {
 public:
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& n) override {
    Recorder::discoverObjectInstance(o, c, n);
    if (onDiscovery) resignHere();
  }
  void reflectAttributeValues(ObjectInstanceHandle o, AttributeHandleValueMap const& values,
                              VariableLengthData const& tag, OrderType order, TransportationType transport,
                              SupplementalReflectInfo info) override {
    Recorder::reflectAttributeValues(o, values, tag, order, transport, info);
    if (!onDiscovery) resignHere();
  }

  RTIambassador* rti = nullptr;
  bool onDiscovery = false;
  bool resigned = false;
  std::string failure;

 private:
  void resignHere() {
    if (!rti) return;
    RTIambassador* const ambassador = rti;
    rti = nullptr;
    try {
      ambassador->resignFederationExecution(NO_ACTION);
      resigned = true;
    } catch (Exception const& e) {
      std::wstring const what = e.what();
      failure = std::string(what.begin(), what.end());
    }
  }
};

// The sender: registers one object once told 's' and updates it every 20 ms until told to stop.
std::string runSender(int, int fromParent, Case const& c) {
  ddmfed::Recorder federate;
  std::unique_ptr<RTIambassador> rti = ddmfed::joined(federate, federation(c), L"Sender");
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {position});
  if (!hear(fromParent, 's', 15000)) return "never told to start";
  ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
  bool const stop = ddmfed::repeatUntilTold(*rti, fromParent, [&](int n) {
    rti->updateAttributeValues(car, {{position, data("v" + std::to_string(n))}}, data("u"));
  });
  rti->resignFederationExecution(DELETE_OBJECTS);
  rti->destroyFederationExecution(L"ResignInside");
  rti->disconnect();
  return stop ? "" : "never told to stop";
}

class DdmResignInCallbackFederation : public ::testing::TestWithParam<Case> {};

TEST_P(DdmResignInCallbackFederation, TheRetiredObjectManagersRegionSetsGoBeforeTheRealizationsTheyName) {
  Case const c = GetParam();
  ddmfed::besideChild<ResignInside>(
      federation(c), {L"Receiver"}, [&](int up, int down) { return runSender(up, down, c); },
      [&](RTIambassador& rti, ResignInside& federate, QorTest::ForkedFederate& forked) {
        ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
        rti.subscribeObjectClassAttributes(vehicle, {rti.getAttributeHandle(vehicle, L"position")});
        federate.onDiscovery = c.onDiscovery;
        federate.rti = &rti;
        say(forked.down[1], 's');
        ASSERT_TRUE(evokeUntil(rti, [&] { return federate.resigned || !federate.failure.empty(); }, 20.0))
            << "nothing was discovered or reflected";
        ASSERT_EQ("", federate.failure) << "the resignation inside the callback";
        // The post-ticks after the callback take the retired manager away.
        evokeFor(rti, 0.3);
        rti.joinFederationExecution(L"Receiver", L"ResignInside");
        ObjectClassHandle const again = rti.getObjectClassHandle(L"Vehicle");
        rti.subscribeObjectClassAttributes(again, {rti.getAttributeHandle(again, L"position")});
        int const before = federate.reflections;
        EXPECT_TRUE(evokeUntil(rti, [&] { return federate.reflections > before + 2; }, 20.0))
            << "the federate joined again hears the sender no more";
      });
}

INSTANTIATE_TEST_SUITE_P(Callbacks, DdmResignInCallbackFederation,
                         ::testing::Values(Case{"Model0Reflection", false, 0}, Case{"Model0Discovery", true, 0},
                                           Case{"Model1Reflection", false, 1}, Case{"Model2Reflection", false, 2},
                                           Case{"Model2Discovery", true, 2}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
