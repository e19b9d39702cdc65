// HLA 1.3 object instances across two federate processes through a real dorazad and hubrelay, in a private
// network namespace: with the RID's automatic provision on, a discovery asks the owner for no values; a federate
// forgets a discovered object locally while its own acquisition of one of the object's attributes is pending.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <atomic>
#include <memory>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Instances13";

struct Model {
  explicit Model(RTI::RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle("Vehicle")),
        speed(rti.getAttributeHandle("speed", vehicle)),
        position(rti.getAttributeHandle("position", vehicle)) {}
  RTI::ObjectClassHandle vehicle;
  RTI::AttributeHandle speed, position;
};

// The owner's record of the value requests it was asked for.
class Owner : public Recorder {
 public:
  void provideAttributeValueUpdate(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override { ++provides; }
  int provides = 0;
};

// The owner, in the child: registers the car, keeps its attributes whatever is asked, and reports the value
// requests it got once the other side is done.
std::string runOwner(int toParent, int fromParent) {
  Owner federate;
  auto rti = joinedTo(theFederation, "Owner", federate);
  Model const m(*rti);
  rti->publishObjectClass(m.vehicle, *attributes({m.speed, m.position}));
  rti->registerObjectInstance(m.vehicle, "Car");
  say(toParent, 'j');
  char const word = hearTicking(*rti, fromParent, 60000);
  // Requests still on their way have had the other side's whole run to arrive.
  tickFor(*rti, 0.5);
  std::string failures;
  if (word != 'q') failures += "the other side fell silent; ";
  if (federate.provides != 0)
    failures += "asked to provide values " + std::to_string(federate.provides) + " times on discovery; ";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  say(toParent, 'e');
  return failures;
}

TEST(ObjectInstances13, DiscoveryAsksForNoValuesAndALocalDeleteIgnoresOwnPendingAcquisitions) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("inst13");
    daztest::Network net;
    net.port = 27621;
    net.group = "239.17.2.21";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(
        false,
        "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
        "(setqb RTI_addressDelay 0.2)\n(setqb RTI_autoProvideSwitch 1)\n",
        net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    Forked owner(90, [&](int up, int down) { return runOwner(up, down); });
    ASSERT_TRUE(owner.started());
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Seeker", federate);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    std::string failures;
    auto const check = checkInto(failures);
    try {
      Model const m(*rti);
      check(hearTicking(*rti, owner.fromChild()) == 'j', "the owner never joined");
      rti->publishObjectClass(m.vehicle, *attributes({m.speed, m.position}));
      rti->subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed, m.position}));
      check(tickUntil(
                *rti, [&] { return federate.discovered.count("Car") == 1; }, 20),
            "the car was not discovered");
      RTI::ObjectHandle const car = federate.discovered["Car"];
      // The owner keeps the speed: this federate's acquisition stays pending.
      rti->attributeOwnershipAcquisition(car, *attributes({m.speed}), "mine");
      tickFor(*rti, 1.0);
      std::string const forgotten = failureOf([&] { rti->localDeleteObjectInstance(car); });
      check(forgotten.empty(), "a local delete with a pending acquisition: \"" + forgotten + "\"");
      tickFor(*rti, 1.0);
    } catch (RTI::Exception const& e) {
      failures += "exception: " + exceptionText(e);
    }
    owner.say('q');
    if (hearTicking(*rti, owner.fromChild()) != 'e') failures += "the owner never finished; ";
    EXPECT_EQ("", failures);
    EXPECT_EQ("", owner.report(40000));
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace
