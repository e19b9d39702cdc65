// A negotiated divestiture between 1516-2000 federate processes through a real dorazad inside a private network
// namespace: two federates ask unconditionally for the offered attribute, the owner confirms, one gets it and the
// other is told nothing, its request still pending (1516-2000 tells only if-available requesters), also where
// the owner's RID asks for the strict unavailable-ownership rule of 1516-2010.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "childReport.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

std::wstring const theFederation = L"Unavailable2000";

class Divesting : public Recorder {
 public:
  void requestAttributeOwnershipAssumption(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleSet const&,
                                           rti1516::VariableLengthData const&) override {
    note("assume?");
  }
  void requestDivestitureConfirmation(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleSet const&) override {
    note("confirm?");
  }
  void attributeOwnershipUnavailable(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleSet const&) override {
    note("unavailable");
  }
  void attributeOwnershipAcquisitionNotification(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleSet const&,
                                                 rti1516::VariableLengthData const&) override {
    note("acquired");
  }
  void confirmAttributeOwnershipAcquisitionCancellation(rti1516::ObjectInstanceHandle,
                                                        rti1516::AttributeHandleSet const&) override {
    note("cancelled");
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const&,
                          rti1516::VariableLengthData const& tag, rti1516::OrderType,
                          rti1516::TransportationType) override {
    note("asked " + bytes(tag));
  }
  bool saw(std::string const& line) const {
    std::lock_guard<std::mutex> hold(myLock);
    return mySeen.find("|" + line + "|") != std::string::npos;
  }

 private:
  void note(std::string const& line) {
    std::lock_guard<std::mutex> hold(myLock);
    mySeen += "|" + line + "|";
  }
  mutable std::mutex myLock;
  std::string mySeen;
};

// An asking federate: once told, asks for the speed and then says so with a Fire interaction, which travels
// after the request on the same reliable path; reports 'o' when it got the speed, 'u' when told it is
// unavailable, 'n' when neither came and its request was still pending (it cancels it and waits for the
// confirmation), 'x' when neither came and the request was gone.
std::string runAsker(std::wstring const& settings, std::wstring const& name, int toParent, int fromParent) {
  if (hear(fromParent, 60000) != 'c') return "the federation was never created";
  Divesting federate;
  auto rti = ambassador(settings, 20);
  rti->joinFederationExecution(name, theFederation, federate);
  rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti1516::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  rti->subscribeObjectClassAttributes(vehicle, {speed});
  rti->publishObjectClassAttributes(vehicle, {speed});
  rti->publishInteractionClass(fire);
  if (!evokeUntil(*rti, [&] { return !federate.discovered.empty(); }, 30)) return "the car was never discovered";
  rti1516::ObjectInstanceHandle const car = federate.discovered.begin()->second;
  say(toParent, 'j');
  if (!evokeUntil(*rti, [&] { return federate.saw("assume?"); }, 30)) return "the speed was never offered";
  if (heard(*rti, fromParent, 60) != 'a') return "never told to ask";
  rti->attributeOwnershipAcquisition(car, {speed}, data("mine"));
  rti->sendInteraction(fire, {}, data(narrow(name)));
  evokeUntil(*rti, [&] { return federate.saw("acquired") || federate.saw("unavailable"); }, 20);
  char outcome = federate.saw("acquired") ? 'o' : federate.saw("unavailable") ? 'u' : 'n';
  if (outcome == 'n') {
    try {
      rti->cancelAttributeOwnershipAcquisition(car, {speed});
    } catch (rti1516::Exception const&) {
      outcome = 'x';
    }
    // The request stands until the cancellation is confirmed; resigning before that would find it pending.
    if (outcome == 'n' && !evokeUntil(*rti, [&] { return federate.saw("cancelled"); }, 30))
      return "the cancellation was never confirmed";
  }
  say(toParent, outcome);
  if (heard(*rti, fromParent, 60) != 'q') return "never told to quit";
  rti->resignFederationExecution(rti1516::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
  return "";
}

TEST(Unavailable2000, TheUnconditionalRequesterAConfirmationLeavesOutIsToldNothingAndKeepsItsRequest) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(true, std::string(), net);
    // The askers are forked before this process has an ambassador of its own.
    QorTest::ForkedFederate forked[2];
    std::wstring const names[2] = {L"AskerOne", L"AskerTwo"};
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(QorTest::startForked(forked[i], 150, [&, i](int up, int down) {
        return runAsker(settings, names[i], up, down);
      }));
    QorTest::ForkedReaper reaper{forked[0], forked[1]};
    auto const reports = [&](int millis = 100) {
      return QorTest::readReport(forked[0].result[0], "first asker", millis) +
             QorTest::readReport(forked[1].result[0], "second asker", millis);
    };

    Divesting federate;
    auto rti =
        ambassador(settings + L" (setqb RTI_strictHLA1516eAttributeOwnershipUnavailableCallback 1)", 20);
    rti->createFederationExecution(theFederation, theVehicles);
    rti->joinFederationExecution(L"Owner", theFederation, federate);
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
    rti->publishObjectClassAttributes(vehicle, {speed});
    rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"Fire"));
    rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
    for (auto& f : forked) say(f.down[1], 'c');
    for (auto& f : forked) ASSERT_EQ('j', heard(*rti, f.up[0], 60)) << reports();

    rti->negotiatedAttributeOwnershipDivestiture(car, {speed}, data("offer"));
    // Both ask; each one's Fire comes after its request, so once both have arrived both requests are here.
    for (auto& f : forked) say(f.down[1], 'a');
    ASSERT_TRUE(evokeUntil(*rti, [&] {
      return federate.saw("confirm?") && federate.saw("asked AskerOne") && federate.saw("asked AskerTwo");
    }, 30)) << reports();
    rti->confirmDivestiture(car, {speed}, data("yours"));
    EXPECT_FALSE(rti->isAttributeOwnedByFederate(car, speed));

    std::string outcomes;
    for (auto& f : forked) outcomes += heard(*rti, f.up[0], 60);
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ("no", outcomes) << "'o' acquired, 'u' told unavailable, 'n' neither and still requested, 'x' neither "
                                 "and no request left";
    for (auto& f : forked) say(f.down[1], 'q');
    EXPECT_EQ("", reports(30000));
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, theFederation);
  });
}

}  // namespace
