// A divesting resignation through the dorazad divests the resigning federate's attributes unconditionally: another
// publisher of the class is offered them (requestAttributeOwnershipAssumption) and can take them over. Standard-
// API federates in processes of their own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <string>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

// Both roles run with this ambassador. The callbacks only record what they were told, and member()
// looks at the fields in the conditions it waits on, so each service call is made from member()
// and not from inside a callback.
class Publisher : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    discovered = object;
    known = true;
  }
  // Forwards to the overload without the producing federate, so the discovery is recorded the same
  // way whichever of the two is called.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle cls,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, cls, name);
  }
  void requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& set,
                                           rti1516e::VariableLengthData const&) override {
    // Offers add up, since they may be spread over several callbacks. As a set it holds an
    // attribute offered twice only once, so its size is the number of different attributes
    // offered.
    offered.insert(set.begin(), set.end());
  }
  void attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle,
                                                 rti1516e::AttributeHandleSet const& set,
                                                 rti1516e::VariableLengthData const&) override {
    acquired.insert(set.begin(), set.end());
  }

  // The discovered handle means something only once this is true; member() waits for the flag
  // before it uses the handle.
  bool known = false;
  rti1516e::ObjectInstanceHandle discovered;
  rti1516e::AttributeHandleSet offered, acquired;
};

std::wstring const theFederation = L"DivestingResign";
// In seconds, for one wait inside a federate. The test waits 5 s longer for a report (60 * 1000 +
// 5000 = 65000 ms), so a federate whose wait ran out can still report its count.
double const theBound = 60.0;

// 'o' the owner: registers an object and, once told, resigns with the action; 'p' the other publisher: reports
// once it discovered the object, then how many attributes of the object it was offered after the resignation, then
// how many it acquired when it took the offer.
int member(ChildFederate& self, std::wstring const& settings, bool owner) {
  // Declared before the ambassador that calls back into it, so it is destroyed after it on every
  // return.
  Publisher federate;
  auto rti = daztest::connectedWith(federate, settings);
  // Only the owner creates the federation. The test starts the other publisher after the owner's
  // first report, so the federation exists by the time that one joins.
  if (owner) rti->createFederationExecution(theFederation, daztest::theVehicles);
  rti->joinFederationExecution(L"", L"Publisher", theFederation, {daztest::theVehicles});
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  rti1516e::AttributeHandleSet const attributes{rti->getAttributeHandle(vehicle, L"speed"),
                                                rti->getAttributeHandle(vehicle, L"position")};
  rti->publishObjectClassAttributes(vehicle, attributes);
  if (owner) {
    self.report(1);
    // The word comes after the other publisher has reported its subscription, so the object is
    // registered with a subscriber already there. Any other answer ends the federate with 3, where
    // the test expects 0 from finish().
    if (self.evokeUntilWord(*rti, theBound) != 'r') return 3;
    rti->registerObjectInstance(vehicle);
    self.report(1);
    if (self.evokeUntilWord(*rti, theBound) != 'x') return 3;
    // Gives the attributes up and leaves the object in place, so there is still something to offer
    // to the other publisher.
    rti->resignFederationExecution(rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
    rti->disconnect();
    return 0;
  }
  rti->subscribeObjectClassAttributes(vehicle, attributes);
  self.report(1);
  // Reports 0 when the wait runs out, so the test gets an answer either way and can tell a missing
  // discovery from a hung federate.
  self.report(evokeUntil(*rti, [&] { return federate.known; }, theBound) ? 1 : 0);
  if (self.evokeUntilWord(*rti, theBound) != 'w') return 3;
  // Two attributes are published, so "more than" waits for a third, the privilege to delete.
  // Offers that came during the wait for the word are already counted. If the bound runs out, the
  // smaller number is reported.
  evokeUntil(*rti, [&] { return federate.offered.size() > attributes.size(); }, theBound);
  self.report(static_cast<long long>(federate.offered.size()));
  if (!federate.offered.empty()) {
    // Asks for the offered set and not for the published one, so the privilege to delete is taken
    // over as well. Without an offer the request is skipped and 0 is reported as acquired.
    rti->attributeOwnershipAcquisitionIfAvailable(federate.discovered, federate.offered);
    evokeUntil(*rti, [&] { return federate.acquired.size() >= federate.offered.size(); }, theBound);
  }
  self.report(static_cast<long long>(federate.acquired.size()));
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  daztest::destroyOnceResigned(*rti, theFederation, 100);
  rti->disconnect();
  return 0;
}

// The words keep the steps in order: the other publisher has discovered the object before the
// owner is told to resign, and it looks at its offers only after the owner's process has ended.
// Each read() takes one report, so the reads must match the reports of member(): two from the
// owner, four from the other publisher.
TEST(DivestingResignFederation, AnotherPublisherIsOfferedTheAttributesOfAFederateThatResignsDivesting) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("divesting-resign");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.startedWithin(theBound)) << "the dorazad did not start";
    std::wstring const settings = daztest::federateSettings(false, std::string(), net);
    int const millis = static_cast<int>(theBound * 1000) + 5000;
    long long value = -99;
    ChildFederate owner([settings](ChildFederate& self) { return member(self, settings, true); }, 250);
    ASSERT_TRUE(owner.read(value, millis)) << dorazad.log();
    ChildFederate other([settings](ChildFederate& self) { return member(self, settings, false); }, 250);
    ASSERT_TRUE(other.read(value, millis)) << dorazad.log();
    owner.say('r');
    ASSERT_TRUE(owner.read(value, millis));
    ASSERT_TRUE(other.read(value, millis));
    ASSERT_EQ(1, value) << "the other publisher did not discover the object";
    owner.say('x');
    EXPECT_EQ(0, owner.finish(theBound));
    other.say('w');
    ASSERT_TRUE(other.read(value, millis));
    // The privilege to delete comes with the class's published attributes.
    EXPECT_EQ(3, value) << "the privilege to delete, speed and position offered to the other publisher";
    ASSERT_TRUE(other.read(value, millis));
    EXPECT_EQ(3, value) << "the offered attributes taken over";
    EXPECT_EQ(0, other.finish(theBound));
  });
}

}  // namespace
