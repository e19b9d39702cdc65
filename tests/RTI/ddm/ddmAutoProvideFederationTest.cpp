// With data distribution management on, an attribute of a discovered object that comes into scope makes the
// subscriber's LRC ask the owner for its value (provideAttributeValueUpdate) exactly when the object model's
// auto-provide switch is on: the switch the RID gives when the RID is preferred, the object model's switch table
// when not, and what HLAsetSwitches last said. In the default region and with regions. An owner in a process of
// its own and a subscriber, through the standard API, a real dorazad and hubrelay, in a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "momNetParam.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using QorTest::steps::evokeFor;
using QorTest::steps::evokeUntil;

struct Case {
  char const* name;
  bool fomSwitch;   // the object model's switch table
  bool ridSwitch;   // RTI_autoProvideSwitch
  bool preferRid;   // RTI_preferRidToFedSwitchTable
  int setSwitches;  // -1 none, else the HLAautoProvide value the owner sends with HLAsetSwitches
  bool regions;     // owner and subscriber use overlapping regions
  bool expectProvide;
};

// A module with one class whose two attributes have one dimension.
std::string writeModel(QorTest::TempDir const& dir) {
  std::string const path = dir.path() + "/provide.xml";
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
         "  <modelIdentification><name>Provide</name></modelIdentification>\n"
         "  <objects><objectClass><name>HLAobjectRoot</name>\n"
         "    <attribute><name>HLAprivilegeToDeleteObject</name><transportation>HLAreliable</transportation>"
         "<order>TimeStamp</order></attribute>\n"
         "    <objectClass><name>Car</name><sharing>PublishSubscribe</sharing>\n"
         "      <attribute><name>speed</name><transportation>HLAreliable</transportation><order>Receive</order>"
         "<dimensions><dimension>Range</dimension></dimensions></attribute>\n"
         "      <attribute><name>heading</name><transportation>HLAreliable</transportation><order>Receive</order>"
         "<dimensions><dimension>Range</dimension></dimensions></attribute>\n"
         "    </objectClass></objectClass></objects>\n"
         "  <dimensions><dimension><name>Range</name><upperBound>100</upperBound><value>[0..100)</value>"
         "</dimension></dimensions>\n"
         "</objectModel>\n";
  return path;
}

// The MIM, whose switch table is the federation's (a module's table yields to the first one merged), with the
// auto-provide switch as asked.
std::string writeMim(QorTest::TempDir const& dir, bool autoProvide) {
  std::string text = QorTest::readFile(QOR_TEST_DATA_DIR "/momMimWithDimensions.xml");
  std::string const on = "<autoProvide isEnabled=\"true\"/>";
  std::size_t const at = text.find(on);
  if (at != std::string::npos && !autoProvide) text.replace(at, on.size(), "<autoProvide isEnabled=\"false\"/>");
  std::string const path = dir.file("provideMim.xml");
  std::ofstream(path) << text;
  return path;
}

std::string settingsOf(Case const& c) {
  return std::string("(setqb RTI_momServiceAvailable 1)\n(setqb RTI_dataDistMgmt 1)\n(setqb RTI_addressDelay 0.2)\n") +
         "(setqb RTI_autoProvideSwitch " + (c.ridSwitch ? "1" : "0") + ")\n(setqb RTI_preferRidToFedSwitchTable " +
         (c.preferRid ? "1" : "0") + ")\n";
}

rti1516e::RegionHandle regionOver(rti1516e::RTIambassador& rti, unsigned long long low, unsigned long long high) {
  auto const range = rti.getDimensionHandle(L"Range");
  rti1516e::RegionHandle const region = rti.createRegion({range});
  rti.setRangeBounds(region, range, rti1516e::RangeBounds(low, high));
  rti.commitRegionModifications({region});
  return region;
}

rti1516e::VariableLengthData valueOf(DtMomNetParameter const& value) {
  return rti1516e::VariableLengthData(value.bytes(), static_cast<std::size_t>(value.length()));
}

class Owner : public rti1516e::NullFederateAmbassador {
 public:
  void provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& set,
                                   rti1516e::VariableLengthData const&) override {
    if (set.count(heading)) ++provides;
  }
  rti1516e::AttributeHandle heading;
  long long provides = 0;
};

// The owner: creates and joins on 'j', publishes and registers a car (reporting 1); on 's' sends HLAsetSwitches
// with the case's value (reporting 1); on 'c' reports how many provide requests for heading it got; stays until
// 'q'.
std::function<int(ChildFederate&)> owner(Case const& c, std::wstring const& model, std::wstring const& mim) {
  return [c, model, mim](ChildFederate& self) {
    Owner federate;
    if (self.awaitWord() != 'j') return 2;
    auto rti = daztest::connected(federate, true, settingsOf(c));
    rti->createFederationExecutionWithMIM(L"Provide", {model}, mim);
    rti->joinFederationExecution(L"owner", L"Owner", L"Provide", {model});
    auto const car = rti->getObjectClassHandle(L"Car");
    auto const speed = rti->getAttributeHandle(car, L"speed");
    federate.heading = rti->getAttributeHandle(car, L"heading");
    rti->publishObjectClassAttributes(car, {speed, federate.heading});
    if (c.regions)
      rti->registerObjectInstanceWithRegions(car, {{{speed, federate.heading}, {regionOver(*rti, 10, 20)}}});
    else
      rti->registerObjectInstance(car);
    self.report(1);
    for (;;) {
      char const word = self.evokeUntilWord(*rti, 80.0);
      if (word == 'q') break;
      if (word == 'c') {
        self.report(federate.provides);
        continue;
      }
      if (word != 's') return 3;
      auto const set = rti->getInteractionClassHandle(L"HLAmanager.HLAfederation.HLAadjust.HLAsetSwitches");
      rti->publishInteractionClass(set);
      rti->sendInteraction(
          set, {{rti->getParameterHandle(set, L"HLAautoProvide"), valueOf(DtMomNetParameter(c.setSwitches != 0))}},
          QorTest::steps::data(""));
      self.report(1);
    }
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    rti->disconnect();
    return 0;
  };
}

class Subscriber : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    ++discovered;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle c, std::wstring const& name,
                              rti1516e::FederateHandle) override {
    discoverObjectInstance(o, c, name);
  }
  int discovered = 0;
};

class DdmAutoProvide : public ::testing::TestWithParam<Case> {};

TEST_P(DdmAutoProvide, AnAttributeComingIntoScopeIsAskedForExactlyWhenTheObjectModelsSwitchIsOn) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("ddm-auto-provide");
    std::string const path = writeModel(dir), mimPath = writeMim(dir, c.fomSwitch);
    std::wstring const model(path.begin(), path.end()), mim(mimPath.begin(), mimPath.end());
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate o(owner(c, model, mim), 120);
    o.say('j');
    long long done = 0;
    ASSERT_TRUE(o.read(done, 40000)) << "the owner did not register";

    Subscriber federate;
    auto rti = daztest::connected(federate, true, settingsOf(c));
    rti->joinFederationExecution(L"subscriber", L"Subscriber", L"Provide", {model});
    DtFomClassMgr* fom = dynamic_cast<DtRTIambassador&>(*rti).getImplementation()->nakedFedMgr()->fom();
    ASSERT_NE(nullptr, fom);
    EXPECT_EQ(c.preferRid ? c.ridSwitch : c.fomSwitch, fom->autoProvide()) << "the switch at join";
    if (c.setSwitches >= 0) {
      o.say('s');
      ASSERT_TRUE(evokeUntil(
          *rti, [&] { return o.read(done, 1); }, 20.0));
      ASSERT_TRUE(evokeUntil(
          *rti, [&] { return fom->autoProvide() == (c.setSwitches != 0); }, 20.0))
          << "HLAsetSwitches did not reach the subscriber";
    }
    auto const car = rti->getObjectClassHandle(L"Car");
    auto const speed = rti->getAttributeHandle(car, L"speed");
    auto const heading = rti->getAttributeHandle(car, L"heading");
    rti1516e::RegionHandle const region = c.regions ? regionOver(*rti, 15, 30) : rti1516e::RegionHandle();
    auto const subscribe = [&](rti1516e::AttributeHandleSet const& set) {
      if (c.regions)
        rti->subscribeObjectClassAttributesWithRegions(car, {{set, {region}}});
      else
        rti->subscribeObjectClassAttributes(car, set);
    };
    // Discovered with speed in scope; heading comes into scope with the second subscription, the object being known.
    subscribe({speed});
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.discovered > 0; }, 20.0))
        << "the car was not discovered";
    evokeFor(*rti, 0.5);
    subscribe({speed, heading});

    long long provides = 0;
    auto const ownerProvides = [&] {
      o.say('c');
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return o.read(provides, 1); }, 20.0));
      return provides;
    };
    if (c.expectProvide) {
      for (int i = 0; i < 40 && ownerProvides() == 0; ++i) evokeFor(*rti, 0.25);
      EXPECT_LT(0, provides) << "the owner was not asked to provide heading, which came into scope";
    } else {
      evokeFor(*rti, 2.0);
      EXPECT_EQ(0, ownerProvides()) << "the owner was asked to provide heading with the switch off";
    }

    o.say('q');
    EXPECT_EQ(0, o.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Provide");
    rti->disconnect();
    dorazad.stop();
  });
}

INSTANTIATE_TEST_SUITE_P(Switches, DdmAutoProvide,
                         ::testing::Values(Case{"ObjectModelOnRidOff", true, false, false, -1, false, true},
                                           Case{"ObjectModelOffRidOn", false, true, false, -1, false, false},
                                           Case{"RidPreferredOn", false, true, true, -1, false, true},
                                           Case{"RidPreferredOff", true, false, true, -1, false, false},
                                           Case{"SetSwitchesOn", false, false, false, 1, false, true},
                                           Case{"SetSwitchesOffOverRidOn", true, true, false, 0, false, false},
                                           Case{"ObjectModelOnRidOffWithRegions", true, false, false, -1, true, true},
                                           Case{"ObjectModelOffRidOnWithRegions", false, true, false, -1, true, false}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
