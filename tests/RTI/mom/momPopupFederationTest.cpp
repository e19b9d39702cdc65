// A federation created with a MIM that lacks MOM classes: every federate's MOM says once, on its warning stream,
// how many MOM interaction classes it could not map (the classes it receives and the reports it sends), and the
// rest of the MOM keeps working. The MIM here lacks HLArequestMIMdata and HLAreportMIMdata. Federates in
// processes of their own, in a private network namespace, through a real dorazad and hubrelay and without it.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "dorazadFederation.h"
#include "momNetParam.h"
#include "momTestUtil.h"
#include "privateNetns.h"

namespace {

using daztest::ChildFederate;
using QorTest::steps::evokeFor;
using QorTest::steps::evokeUntil;

std::wstring const theModule = daztest::theVehicles;
std::wstring const theCutMim = L"" QOR_TEST_DATA_DIR "/momWithoutMimData.xml";
std::string const theLead = "Failed to initialize support for MOM.\nCould not create mapping for ";
std::string const theTail =
    " MOM interaction classes.\nThis federate runs on; its MOM serves only the classes the object model has.\n";

enum class Mode { Dorazad, NoDorazad };

std::unique_ptr<rti1516e::RTIambassador> connectIn(Mode mode, rti1516e::FederateAmbassador& federate) {
  std::string const mom = "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_momFederateUpdateInterval 0)\n";
  if (mode == Mode::Dorazad) return daztest::connectedWith(federate, daztest::federateSettings(true, mom));
  std::wstring const plain = QorTest::steps::withoutDorazad(L"239.17.0.36", 27436);
  std::string const text = std::string(plain.begin(), plain.end()) + " (setqb RTI_enableFederateHeartbeat 0)\n" + mom;
  return daztest::connectedWith(federate, std::wstring(text.begin(), text.end()));
}

// The counts of unmapped classes the warnings give, one per pop-up in the exact form; -1 for a pop-up whose
// count does not read as a number.
std::vector<long long> popupCounts(std::string const& warnings) {
  std::vector<long long> counts;
  for (std::size_t at = warnings.find(theLead); at != std::string::npos; at = warnings.find(theLead, at + 1)) {
    std::size_t const number = at + theLead.size();
    std::size_t const end = warnings.find(theTail, number);
    std::string const digits = end == std::string::npos ? std::string() : warnings.substr(number, end - number);
    bool const plain = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
    counts.push_back(plain ? std::stoll(digits) : -1);
  }
  return counts;
}

// Creates the federation with the cut-down MIM (without the dorazad every federate does, since there is no one
// to hold the federation), or finds it made, and joins it.
rti1516e::FederateHandle createAndJoin(rti1516e::RTIambassador& rti, std::wstring const& name) {
  try {
    rti.createFederationExecutionWithMIM(L"Cut", {theModule}, theCutMim);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  return rti.joinFederationExecution(name, L"Driver", L"Cut", {theModule});
}

// The watched federate: joins on 'j', reports the pop-up counts its warnings carried (their number first, then
// each), then its federate number, and publishes Vehicle so that its publications have something to say; stays
// until 'q'.
std::function<int(ChildFederate&)> watched(Mode mode) {
  return [mode](ChildFederate& self) {
    rti1516e::NullFederateAmbassador federate;
    if (self.awaitWord() != 'j') return 2;
    auto rti = connectIn(mode, federate);
    std::string warnings;
    rti1516e::FederateHandle handle;
    {
      CaptureNotify capture(QORRti::DtWarn);
      handle = createAndJoin(*rti, L"watched");
      warnings = capture.all();
    }
    std::vector<long long> const counts = popupCounts(warnings);
    self.report(static_cast<long long>(counts.size()));
    for (long long count : counts) self.report(count);
    self.report(static_cast<long long>(daztest::handleValue(handle) & 0xFFFF));
    auto const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
    rti->publishObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"position")});
    if (self.evokeUntilWord(*rti, 50.0) != 'q') return 3;
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
    return 0;
  };
}

// The managing federate: the HLAmanager.HLAfederate objects it discovers and the reports it receives, by class.
class Manager : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    names.push_back(name);
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle c, std::wstring const& n,
                              rti1516e::FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle c, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    reports.push_back({c, values});
  }
  std::size_t countOf(rti1516e::InteractionClassHandle c) const {
    std::size_t n = 0;
    for (auto const& r : reports) n += r.first == c ? 1 : 0;
    return n;
  }
  std::vector<std::wstring> names;
  std::vector<std::pair<rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap>> reports;
};

rti1516e::VariableLengthData valueOf(DtMomNetParameter const& value) {
  return rti1516e::VariableLengthData(value.bytes(), static_cast<std::size_t>(value.length()));
}

class MomPopupFederation : public ::testing::TestWithParam<Mode> {};

TEST_P(MomPopupFederation, AMimLackingMomClassesIsCountedOnceAndTheRestOfTheMomWorks) {
  Mode const mode = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-popup");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (mode == Mode::Dorazad) {
      dorazad = std::make_unique<daztest::DorazadRun>(dir, true);
      ASSERT_TRUE(dorazad->forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(dorazad->ready()) << "the dorazad did not answer within the bound";
    }
    // Forked before this process starts the threads of its own federate.
    ChildFederate target(watched(mode));
    Manager manager;
    auto rti = connectIn(mode, manager);
    std::string warnings;
    {
      CaptureNotify capture(QORRti::DtWarn);
      createAndJoin(*rti, L"manager");
      warnings = capture.all();
    }
    // One pop-up: HLArequestMIMdata is not mapped by the factory, HLAreportMIMdata cannot be sent. The pop-up is
    // its text alone, without details: the classes are named only on the verbose stream.
    EXPECT_EQ(std::vector<long long>{2}, popupCounts(warnings)) << warnings;
    EXPECT_EQ(std::string::npos, warnings.find("HLArequestMIMdata")) << warnings;
    EXPECT_EQ(std::string::npos, warnings.find("HLAreportMIMdata")) << warnings;
    EXPECT_THROW(rti->getInteractionClassHandle(L"HLAmanager.HLAfederation.HLArequest.HLArequestMIMdata"),
                 rti1516e::NameNotFound);

    // A federate that joins the federation later, with the MIM the federation holds, says the same.
    target.say('j');
    long long popups = 0, count = 0, number = 0;
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return target.read(popups, 1); }, 30.0))
        << "the watched federate did not join";
    ASSERT_EQ(1, popups) << "exactly one pop-up";
    ASSERT_TRUE(target.read(count));
    EXPECT_EQ(2, count);
    ASSERT_TRUE(target.read(number));

    // The rest of the MOM: the watched federate's MOM object, and its publications answered on request.
    auto const federateClass = rti->getObjectClassHandle(L"HLAmanager.HLAfederate");
    rti->subscribeObjectClassAttributes(federateClass, {rti->getAttributeHandle(federateClass, L"HLAfederateHandle")});
    auto const request = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLArequest.HLArequestPublications");
    auto const objects =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassPublication");
    auto const interactions =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportInteractionPublication");
    rti->subscribeInteractionClass(objects);
    rti->subscribeInteractionClass(interactions);
    rti->publishInteractionClass(request);
    std::wstring const watchedObject = L"HLA_Federate" + std::to_wstring(number);
    ASSERT_TRUE(evokeUntil(
        *rti,
        [&] {
          for (std::wstring const& n : manager.names)
            if (n == watchedObject) return true;
          return false;
        },
        20.0))
        << "the watched federate's HLAmanager.HLAfederate object";
    evokeFor(*rti, 0.3);
    rti->sendInteraction(request,
                         {{rti->getParameterHandle(request, L"HLAfederate"), valueOf(DtMomNetHandleParameter(number))}},
                         QorTest::steps::data(""));
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return manager.countOf(interactions) >= 1; }, 20.0))
        << "HLAreportInteractionPublication";
    EXPECT_EQ(1u, manager.countOf(objects)) << "Vehicle, the one class it publishes";
    EXPECT_EQ(1u, manager.countOf(interactions));

    target.say('q');
    EXPECT_EQ(0, target.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    if (mode == Mode::Dorazad) daztest::destroyOnceResigned(*rti, L"Cut");
    rti->disconnect();
    if (dorazad) dorazad->stop();
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, MomPopupFederation, ::testing::Values(Mode::Dorazad, Mode::NoDorazad),
                         [](::testing::TestParamInfo<Mode> const& info) {
                           return std::string(info.param == Mode::Dorazad ? "ThroughTheDorazad" : "WithoutTheDorazad");
                         });

}  // namespace
