// The region form of subscribeInteractionClass keeps the same guard as the plain form: while a federate's
// services are reported through the MOM it may not subscribe, with regions either, to the service invocation
// reports or to a class above them; other classes it may. A watched federate with data distribution on, in a
// process of its own, switched by a managing federate through the standard API, in a private network
// namespace, through a real dorazad and hubrelay (without the dorazad data distribution is off).
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "momNetParam.h"
#include "privateNetns.h"

namespace {

using daztest::ChildFederate;
using QorTest::steps::evokeFor;
using QorTest::steps::evokeUntil;

std::wstring const theZones = L"" QOR_TEST_DATA_DIR "/zones.xml";

enum Outcome : long long { Subscribed = 0, RefusedForReporting = 1, OtherException = 2 };

std::unique_ptr<rti1516e::RTIambassador> connectIn(rti1516e::FederateAmbassador& federate) {
  return daztest::connectedWith(federate,
                                daztest::federateSettings(true) +
                                    L" (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)"
                                    L" (setqb RTI_momServiceAvailable 1) (setqb RTI_momFederateUpdateInterval 0)");
}

rti1516e::FederateHandle createAndJoin(rti1516e::RTIambassador& rti, std::wstring const& name) {
  try {
    rti.createFederationExecution(L"Zones", theZones);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  return rti.joinFederationExecution(name, L"Watched", L"Zones", {theZones});
}

// The classes the watched federate subscribes with a region, in this order: the service invocation reports,
// each class above them, a sibling report and a class of the federation's own.
std::vector<std::wstring> const theClasses = {
    L"HLAmanager.HLAfederate.HLAreport.HLAreportServiceInvocation",
    L"HLAmanager.HLAfederate.HLAreport",
    L"HLAmanager.HLAfederate",
    L"HLAmanager",
    L"HLAinteractionRoot",
    L"HLAmanager.HLAfederate.HLAreport.HLAreportMOMexception",
    L"Alert",
};

// The watched federate: joins on 'j' and reports its number; on 's' subscribes each class with a region over
// Range and reports how each subscription ended, then unsubscribes what it got; on 'p' calls a service and
// reports; stays until 'q'.
std::function<int(ChildFederate&)> watched() {
  return [](ChildFederate& self) {
    rti1516e::NullFederateAmbassador federate;
    if (self.awaitWord() != 'j') return 2;
    auto rti = connectIn(federate);
    self.report(static_cast<long long>(daztest::handleValue(createAndJoin(*rti, L"watched")) & 0xFFFF));
    auto const range = rti->getDimensionHandle(L"Range");
    rti1516e::RegionHandle const region = rti->createRegion({range});
    rti->setRangeBounds(region, range, rti1516e::RangeBounds(0, 10));
    rti->commitRegionModifications({region});
    for (;;) {
      char const word = self.evokeUntilWord(*rti, 50.0);
      if (word == 'q') break;
      if (word == 'p') {
        // A service of its own, reported once reporting is on.
        rti->getInteractionClassHandle(L"Alert");
        self.report(Subscribed);
        continue;
      }
      if (word != 's') return 3;
      for (std::wstring const& name : theClasses) {
        auto const cls = rti->getInteractionClassHandle(name);
        long long outcome = Subscribed;
        try {
          rti->subscribeInteractionClassWithRegions(cls, {region});
        } catch (rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM const&) {
          outcome = RefusedForReporting;
        } catch (rti1516e::Exception const&) {
          outcome = OtherException;
        }
        if (outcome == Subscribed) rti->unsubscribeInteractionClassWithRegions(cls, {region});
        self.report(outcome);
      }
    }
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
    return 0;
  };
}

// Counts the service invocation reports the managing federate receives.
class Manager : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++reports;
  }
  std::size_t reports = 0;
};

rti1516e::VariableLengthData valueOf(DtMomNetParameter const& value) {
  return rti1516e::VariableLengthData(value.bytes(), static_cast<std::size_t>(value.length()));
}

TEST(MomSubscribeRegionsFederation, RefusesTheServiceReportsAndTheClassesAboveThemWhileReportingIsOn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-subscribe-regions");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate w(watched());
    w.say('j');
    long long number = 0;
    ASSERT_TRUE(w.read(number, 30000)) << "the watched federate did not join";

    Manager manager;
    auto rti = connectIn(manager);
    createAndJoin(*rti, L"manager");
    auto const invocations =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportServiceInvocation");
    rti->subscribeInteractionClass(invocations);
    auto const reporting = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAadjust.HLAsetServiceReporting");
    rti->publishInteractionClass(reporting);
    evokeFor(*rti, 0.5);
    auto const subscribeAll = [&] {
      std::vector<long long> outcomes;
      w.say('s');
      for (std::size_t i = 0; i < theClasses.size(); ++i) {
        long long outcome = -1;
        EXPECT_TRUE(evokeUntil(
            *rti, [&] { return w.read(outcome, 1); }, 20.0));
        outcomes.push_back(outcome);
      }
      return outcomes;
    };

    // Reporting off: only the region context may refuse (the MIM's classes have no dimensions).
    std::vector<long long> const off = subscribeAll();
    for (std::size_t i = 0; i < theClasses.size(); ++i)
      EXPECT_NE(RefusedForReporting, off[i]) << std::string(theClasses[i].begin(), theClasses[i].end());
    EXPECT_EQ(Subscribed, off.back()) << "Alert has Range";

    // Reporting on, as the watched federate's first service report shows.
    rti->sendInteraction(
        reporting,
        {{rti->getParameterHandle(reporting, L"HLAfederate"), valueOf(DtMomNetHandleParameter(number))},
         {rti->getParameterHandle(reporting, L"HLAreportingState"), valueOf(DtMomNetParameter(true))}},
        QorTest::steps::data(""));
    for (int i = 0; i < 40 && manager.reports == 0; ++i) {
      long long done = -1;
      w.say('p');
      ASSERT_TRUE(evokeUntil(
          *rti, [&] { return w.read(done, 1); }, 20.0));
      evokeFor(*rti, 0.25);
    }
    ASSERT_LT(0u, manager.reports) << "the watched federate's services are not reported";
    std::vector<long long> const on = subscribeAll();
    std::vector<long long> const expected = {RefusedForReporting, RefusedForReporting, RefusedForReporting,
                                             RefusedForReporting, RefusedForReporting, off[5],
                                             Subscribed};
    EXPECT_EQ(expected, on);

    w.say('q');
    EXPECT_EQ(0, w.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Zones");
    rti->disconnect();
    dorazad.stop();
  });
}

}  // namespace
