// Named registrations of HLA 1.3 federates, whose API reserves no names, with the RID's automatic reservation,
// through a real dorazad and hubrelay in a private network namespace: the first federate to register a name
// gets it, another federate registering the same name is refused with ObjectAlreadyRegistered and keeps
// registering other names; each refusal has an empty reason; a deleted object's name registers again.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Names13";

std::unique_ptr<RTI::RTIambassador> joined(char const* name, RTI::FederateAmbassador& federate) {
  return joinedTo(theFederation, name, federate, theVehicles);
}

// Registers the names in turn; the failure of each ("" when registered).
std::vector<std::string> registrations(RTI::RTIambassador& rti, std::vector<char const*> const& names) {
  RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
  rti.publishObjectClass(vehicle, *attributes({rti.getAttributeHandle("speed", vehicle)}));
  std::vector<std::string> failures;
  for (char const* name : names) failures.push_back(failureOf([&] { rti.registerObjectInstance(vehicle, name); }));
  return failures;
}

TEST(NameReservation13, AutomaticReservationGivesEachNameToOneFederate) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("names13");
    daztest::Network net;
    net.port = 27466;
    net.group = "239.17.0.66";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const wide = daztest::federateSettings(
        false, "(setqb RTI_enableNameReservation 1)\n(setqb RTI_automaticNameReserveEnabled 1)\n"
               "(setqb RTI_momServiceAvailable 0)\n",
        net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    Forked first(60, [&](int up, int down) {
      Recorder federate;
      auto rti = joined("First", federate);
      std::vector<std::string> const got = registrations(*rti, {"Car"});
      say(up, 'r');
      std::string failures = got == std::vector<std::string>{""} ? "" : "the first federate's Car: " + got[0];
      for (int i = 0; i < 400 && hear(down, 0) != 'q'; ++i) rti->tick(0.01, 0.05);
      rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      return failures;
    });
    ASSERT_TRUE(first.started());
    ASSERT_EQ('r', first.hear()) << first.report(5000);
    Recorder federate;
    auto rti = joined("Second", federate);
    // The name the other federate holds and the name this federate registered already are refused alike, with an
    // empty reason.
    std::vector<std::string> const expected{"ObjectAlreadyRegistered ", "", "ObjectAlreadyRegistered "};
    EXPECT_EQ(expected, registrations(*rti, {"Car", "Bus", "Bus"}));
    // No name stays used: once its object is deleted, the name registers again.
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    EXPECT_EQ("", failureOf([&] { rti->deleteObjectInstance(rti->getObjectInstanceHandle("Bus"), "gone"); }));
    EXPECT_EQ("", failureOf([&] { rti->registerObjectInstance(vehicle, "Bus"); }));
    first.say('q');
    EXPECT_EQ("", first.report());
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

}  // namespace
