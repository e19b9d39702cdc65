// A managing federate that joins after a watched federate's MOM has already sent reports and registered its
// HLAmanager.HLAfederate object still hears both: the watched federate announces the region sets of its MOM
// reports again to a new subscriber as it does for its own publications, and its MOM object, registered in its
// MOM region when the object model has the MOM dimensions, is discovered and reflected by a subscriber without
// regions, and by one with a region over that federate alone, which does not discover another's. Data distribution
// management is on everywhere (it needs the dorazad); real federates of the standard API, the watched and the early
// managing one in processes of their own, through a real dorazad and hubrelay in a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "momNetParam.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using QorTest::steps::evokeFor;
using QorTest::steps::evokeUntil;

std::wstring const theDimensionsMim = L"" QOR_TEST_DATA_DIR "/momMimWithDimensions.xml";
std::wstring const theReport = L"HLAmanager.HLAfederate.HLAreport.HLAreportInteractionPublication";
std::wstring const theRequest = L"HLAmanager.HLAfederate.HLArequest.HLArequestPublications";

struct Case {
  char const* name;
  // The MIM with the MOM dimensions (the MOM then has regions) or the standard one (no MOM regions).
  bool momDimensions;
  // The late manager subscribes to the reports with a region over the watched federate alone.
  bool withRegion;
  // The MOM object's attributes have the HLAfederate dimension too, and the late manager subscribes to the
  // object class with that region: it discovers the watched federate's MOM object and not the early manager's.
  bool objectRegion;
};

std::unique_ptr<rti1516e::RTIambassador> connectWithDdm(rti1516e::FederateAmbassador& federate) {
  return daztest::connected(federate, true,
                            "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_dataDistMgmt 1)\n"
                            "(setqb RTI_addressDelay 0.2)\n(setqb RTI_momFederateUpdateInterval 0)\n");
}

// The MIM with the MOM dimensions whose HLAmanager.HLAfederate attributes have the HLAfederate dimension.
std::string writeObjectRegionMim(QorTest::TempDir const& dir) {
  std::string text = QorTest::readFile(std::string(theDimensionsMim.begin(), theDimensionsMim.end()));
  std::string const start = "<semantics>One joined federate</semantics>";
  std::size_t at = text.find(start);
  std::size_t const end = text.find("</objectClass>", at);
  std::string const close = "<order>Receive</order>\n          </attribute>";
  std::string const dimensioned =
      "<order>Receive</order>\n          <dimensions><dimension>HLAfederate</dimension></dimensions>\n"
      "          </attribute>";
  std::string body = text.substr(at, end - at);
  for (std::size_t p = body.find(close); p != std::string::npos; p = body.find(close, p + dimensioned.size()))
    body.replace(p, close.size(), dimensioned);
  text.replace(at, end - at, body);
  std::string const path = dir.file("objectRegionMim.xml");
  std::ofstream(path) << text;
  return path;
}

rti1516e::FederateHandle joinLanes(rti1516e::RTIambassador& rti, std::wstring const& name, std::wstring const& mim) {
  try {
    if (!mim.empty())
      rti.createFederationExecutionWithMIM(L"Lanes", {daztest::theVehicles}, mim);
    else
      rti.createFederationExecution(L"Lanes", {daztest::theVehicles});
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  return rti.joinFederationExecution(name, L"Driver", L"Lanes", {daztest::theVehicles});
}

rti1516e::VariableLengthData valueOf(DtMomNetParameter const& value) {
  return rti1516e::VariableLengthData(value.bytes(), static_cast<std::size_t>(value.length()));
}

std::string bytesOf(DtMomNetParameter const& value) {
  return std::string(value.bytes(), static_cast<std::size_t>(value.length()));
}

// A number through the word pipe: its decimal digits, then ';'.
void sayNumber(ChildFederate& child, long long number) {
  for (char c : std::to_string(number)) child.say(c);
  child.say(';');
}

long long hearNumber(ChildFederate& self) {
  long long number = 0;
  for (int i = 0; i < 20; ++i) {
    char const c = self.awaitWord();
    if (c < '0' || c > '9') return c == ';' ? number : -1;
    number = number * 10 + (c - '0');
  }
  return -1;
}

// Records the reports received, by the bytes of their HLAfederate parameter, and the MOM objects seen.
class Manager : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle c, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    if (c != report) return;
    auto const found = values.find(federate);
    if (found != values.end())
      reportsFrom.emplace_back(static_cast<char const*>(found->second.data()), found->second.size());
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    discovered.emplace_back(object, name);
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle c,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, c, name);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    if (object == watchedObject && values.count(handleAttribute)) ++watchedReflections;
  }
  std::size_t reportsOf(std::string const& bytes) const {
    std::size_t n = 0;
    for (std::string const& r : reportsFrom) n += r == bytes ? 1 : 0;
    return n;
  }
  bool found(std::wstring const& name) {
    for (auto const& d : discovered)
      if (d.second == name) {
        watchedObject = d.first;
        return true;
      }
    return false;
  }

  rti1516e::InteractionClassHandle report;
  rti1516e::ParameterHandle federate;
  rti1516e::AttributeHandle handleAttribute;
  rti1516e::ObjectInstanceHandle watchedObject;
  std::size_t watchedReflections = 0;
  std::vector<std::string> reportsFrom;
  std::vector<std::pair<rti1516e::ObjectInstanceHandle, std::wstring>> discovered;
};

void requestReportsOf(rti1516e::RTIambassador& rti, long long number) {
  auto const request = rti.getInteractionClassHandle(theRequest);
  rti.sendInteraction(request,
                      {{rti.getParameterHandle(request, L"HLAfederate"),
                        valueOf(DtMomNetHandleParameter(static_cast<unsigned long>(number)))}},
                      QorTest::steps::data(""));
}

// The watched federate: joins on 'j', reports its number and stays, evoking, until 'q'.
std::function<int(ChildFederate&)> watched(std::wstring const& mim) {
  return [mim](ChildFederate& self) {
    rti1516e::NullFederateAmbassador federate;
    if (self.awaitWord() != 'j') return 2;
    auto rti = connectWithDdm(federate);
    self.report(static_cast<long long>(daztest::handleValue(joinLanes(*rti, L"watched", mim)) & 0xFFFF));
    if (self.evokeUntilWord(*rti, 80.0) != 'q') return 3;
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
    return 0;
  };
}

// The early manager: told the watched federate's number, joins and reports its own number, subscribes to the
// report without regions, requests it, reports how many it heard within the bound, and stays until 'q'. Its request
// makes the watched federate send the report, and so make the report's region set, before the late manager joins.
std::function<int(ChildFederate&)> earlyManager(std::wstring const& mim) {
  return [mim](ChildFederate& self) {
    long long const number = hearNumber(self);
    if (number < 0) return 2;
    Manager manager;
    auto rti = connectWithDdm(manager);
    self.report(static_cast<long long>(daztest::handleValue(joinLanes(*rti, L"early", mim)) & 0xFFFF));
    manager.report = rti->getInteractionClassHandle(theReport);
    manager.federate = rti->getParameterHandle(manager.report, L"HLAfederate");
    rti->subscribeInteractionClass(manager.report);
    rti->publishInteractionClass(rti->getInteractionClassHandle(theRequest));
    evokeFor(*rti, 1.0);
    std::string const bytes = bytesOf(DtMomNetHandleParameter(static_cast<unsigned long>(number)));
    requestReportsOf(*rti, number);
    evokeUntil(
        *rti, [&] { return manager.reportsOf(bytes) > 0; }, 20.0);
    self.report(static_cast<long long>(manager.reportsOf(bytes)));
    if (self.evokeUntilWord(*rti, 80.0) != 'q') return 3;
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
    return 0;
  };
}

class MomLateSubscriber : public ::testing::TestWithParam<Case> {};

TEST_P(MomLateSubscriber, HearsTheReportsAndReflectsTheMomObjectOfAFederateThatReportedBefore) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-late-subscriber");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const objectRegionMim = c.objectRegion ? writeObjectRegionMim(dir) : "";
    std::wstring const mim = c.objectRegion    ? std::wstring(objectRegionMim.begin(), objectRegionMim.end())
                             : c.momDimensions ? theDimensionsMim
                                               : std::wstring();
    ChildFederate a(watched(mim), 120);
    ChildFederate early(earlyManager(mim), 120);
    a.say('j');
    long long number = 0;
    ASSERT_TRUE(a.read(number, 30000)) << "the watched federate did not join";
    sayNumber(early, number);
    long long earlyNumber = 0, heardEarly = 0;
    ASSERT_TRUE(early.read(earlyNumber, 30000)) << "the early manager did not join";
    ASSERT_TRUE(early.read(heardEarly, 60000)) << "the early manager did not report";
    ASSERT_EQ(1, heardEarly) << "the early manager, subscribed before the report's region set was made";
    std::string const bytes = bytesOf(DtMomNetHandleParameter(static_cast<unsigned long>(number)));

    Manager manager;
    auto rti = connectWithDdm(manager);
    joinLanes(*rti, L"late", mim);
    manager.report = rti->getInteractionClassHandle(theReport);
    manager.federate = rti->getParameterHandle(manager.report, L"HLAfederate");
    rti1516e::RegionHandle region;
    if (c.withRegion) {
      auto const dim = rti->getDimensionHandle(L"HLAfederate");
      region = rti->createRegion({dim});
      auto const low = static_cast<unsigned long long>(number);
      rti->setRangeBounds(region, dim, rti1516e::RangeBounds(low, low + 1));
      rti->commitRegionModifications({region});
      rti->subscribeInteractionClassWithRegions(manager.report, {region});
    } else {
      rti->subscribeInteractionClass(manager.report);
    }
    auto const federateClass = rti->getObjectClassHandle(L"HLAmanager.HLAfederate");
    manager.handleAttribute = rti->getAttributeHandle(federateClass, L"HLAfederateHandle");
    rti1516e::AttributeHandleSet const attributes{manager.handleAttribute,
                                                  rti->getAttributeHandle(federateClass, L"HLAfederateName")};
    if (c.objectRegion)
      rti->subscribeObjectClassAttributesWithRegions(federateClass, {{attributes, {region}}});
    else
      rti->subscribeObjectClassAttributes(federateClass, attributes);
    rti->publishInteractionClass(rti->getInteractionClassHandle(theRequest));
    evokeFor(*rti, 1.0);

    requestReportsOf(*rti, number);
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return manager.reportsOf(bytes) > 0; }, 20.0))
        << "the late manager heard no report of the watched federate";

    std::wstring const name = L"HLA_Federate" + std::to_wstring(number);
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return manager.found(name); }, 20.0))
        << "the watched federate's MOM object was not discovered";
    rti->requestAttributeValueUpdate(manager.watchedObject, attributes, QorTest::steps::data(""));
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return manager.watchedReflections > 0; }, 20.0))
        << "the watched federate's MOM object was not reflected";
    // The early manager's MOM object lies in its own region: a subscriber without regions discovers it too, one
    // with the watched federate's region never.
    std::wstring const earlyName = L"HLA_Federate" + std::to_wstring(earlyNumber);
    bool const earlyFound = evokeUntil(
        *rti, [&] { return manager.found(earlyName); }, c.objectRegion ? 2.0 : 20.0);
    EXPECT_EQ(!c.objectRegion, earlyFound) << "the early manager's MOM object";

    a.say('q');
    early.say('q');
    EXPECT_EQ(0, a.finish());
    EXPECT_EQ(0, early.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Lanes");
    rti->disconnect();
    dorazad.stop();
  });
}

INSTANTIATE_TEST_SUITE_P(Models, MomLateSubscriber,
                         ::testing::Values(Case{"WithTheMomDimensions", true, false, false},
                                           Case{"WithTheMomDimensionsAndARegion", true, true, false},
                                           Case{"WithARegionOnTheMomObjectToo", true, true, true},
                                           Case{"WithoutTheMomDimensions", false, false, false}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
