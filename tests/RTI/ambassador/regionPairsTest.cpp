// The attribute and region handles inside the pairs of the object services with regions, through the standard
// API without the dorazad: the implementor passes them on, and the object manager refuses an attribute the
// class does not define and a region it does not know, with its own texts.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "RTIambassadorImpl1516e.h"
#include "privateNetns.h"

namespace {

std::wstring const theRegions = L"" QOR_TEST_DATA_DIR "/regions.xml";

template <class F>
std::wstring whatOf(F const& f) {
  try {
    f();
  } catch (rti1516e::Exception const& e) {
    return e.what();
  }
  return L"no exception";
}

void checkPairs() {
  rti1516e::NullFederateAmbassador federate;
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, rti1516e::HLA_EVOKED,
               L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 27398) (setqb RTI_useDorAzad 0)"
               L" (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1)"
               L" (setqb RTI_flushTimeoutInterval 0.2) (setqb RTI_dataDistMgmt 1)"
               L" (setqb RTI_minChannelAddr \"224.0.1.0\") (setqb RTI_maxChannelAddr \"224.0.1.255\")");
  // The RID checks turn data distribution off without a dorazad; this federate's own regions need nobody else.
  static_cast<DtRTIambassador*>(rti.get())->params()->setDataDistMgmt(1);
  rti->createFederationExecution(L"Pairs", theRegions);
  rti->joinFederationExecution(L"Checker", L"Pairs");
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {position});
  rti1516e::DimensionHandle const range = rti->getDimensionHandle(L"Range");
  rti1516e::RegionHandle const area = rti->createRegion({range});
  rti->setRangeBounds(area, range, rti1516e::RangeBounds(1, 5));
  rti->commitRegionModifications({area});
  rti1516e::ObjectInstanceHandle const object = rti->registerObjectInstanceWithRegions(vehicle, {{{position}, {area}}});

  rti1516e::AttributeHandleSetRegionHandleSetPairVector const badAttribute{{{rti1516e::AttributeHandle()}, {area}}};
  rti1516e::AttributeHandleSetRegionHandleSetPairVector const badRegion{{{position}, {rti1516e::RegionHandle()}}};
  struct Case {
    char const* service;
    std::function<void(rti1516e::AttributeHandleSetRegionHandleSetPairVector const&)> call;
  };
  Case const cases[] = {
      {"registerObjectInstanceWithRegions",
       [&](auto const& pairs) { rti->registerObjectInstanceWithRegions(vehicle, pairs); }},
      {"associateRegionsForUpdates", [&](auto const& pairs) { rti->associateRegionsForUpdates(object, pairs); }},
      {"unassociateRegionsForUpdates", [&](auto const& pairs) { rti->unassociateRegionsForUpdates(object, pairs); }},
      {"subscribeObjectClassAttributesWithRegions",
       [&](auto const& pairs) { rti->subscribeObjectClassAttributesWithRegions(vehicle, pairs); }},
      {"unsubscribeObjectClassAttributesWithRegions",
       [&](auto const& pairs) { rti->unsubscribeObjectClassAttributesWithRegions(vehicle, pairs); }},
      {"requestAttributeValueUpdateWithRegions",
       [&](auto const& pairs) {
         rti->requestAttributeValueUpdateWithRegions(vehicle, pairs, rti1516e::VariableLengthData());
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.service);
    EXPECT_EQ(L"AttributeNotDefined  ", whatOf([&] { c.call(badAttribute); }));
    EXPECT_EQ(L"InvalidRegion  Region unknown.", whatOf([&] { c.call(badRegion); }));
  }
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
  rti->destroyFederationExecution(L"Pairs");
  rti->disconnect();
}

// The regions' channels are multicast groups: inside a network namespace of the test's own.
TEST(RegionPairs, HandlesInsideThePairsAreTheObjectManagersToRefuse) {
  QOR_RUN_IN_PRIVATE_NETNS({
    try {
      checkPairs();
    } catch (rti1516e::Exception const& e) {
      std::wstring const what = e.what();
      ADD_FAILURE() << std::string(what.begin(), what.end());
    }
  });
}

}  // namespace
