// An HLA 1.3 federate that resigns deleting its objects, without a dorazad in a private network namespace: the
// other federate sees each object removed with the tag "Resign action was delete.". A federate that owns
// nothing resigns with any action while its acquisition of another's attribute is pending.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <memory>
#include <string>
#include <vector>

#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "ResignRemoval13";

std::string settings() { return withoutDorazad("239.17.0.132", 27532, "(setqb RTI_timeMgmt 0)\n"); }

class Removals : public Recorder {
 public:
  void removeObjectInstance(RTI::ObjectHandle, char const* tag) override { tags.push_back(text(tag)); }
  std::vector<std::string> tags;
};

TEST(ResignRemoval13, ObjectsDeletedByTheResignationArriveWithTheResignTag) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("resign13");
    useSettings(dir, "federate.rid", settings());
    Forked owner(60, [&](int up, int down) {
      Recorder federate;
      RTI::RTIambassador rti;
      try {
        rti.createFederationExecution(theFederation, theVehicles.c_str());
      } catch (RTI::FederationExecutionAlreadyExists const&) {
      }
      rti.joinFederationExecution("Owner", theFederation, &federate);
      RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
      rti.publishObjectClass(vehicle, *attributes({rti.getAttributeHandle("speed", vehicle)}));
      if (!tickUntilWord(rti, down, 's', 30)) return std::string("never told to register");
      rti.registerObjectInstance(vehicle, "Car");
      rti.registerObjectInstance(vehicle, "Bus");
      if (!tickUntilWord(rti, down, 'r', 30)) return std::string("never told to resign");
      rti.resignFederationExecution(RTI::DELETE_OBJECTS);
      say(up, 'd');
      return std::string();
    });
    ASSERT_TRUE(owner.started());
    Removals federate;
    RTI::RTIambassador rti;
    try {
      rti.createFederationExecution(theFederation, theVehicles.c_str());
    } catch (RTI::FederationExecutionAlreadyExists const&) {
    }
    rti.joinFederationExecution("Watcher", theFederation, &federate);
    RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
    rti.subscribeObjectClassAttributes(vehicle, *attributes({rti.getAttributeHandle("speed", vehicle)}));
    tickFor(rti, 0.5);
    owner.say('s');
    ASSERT_TRUE(tickUntil(
        rti, [&] { return federate.discovered.size() == 2; }, 20))
        << federate.discovered.size();
    owner.say('r');
    EXPECT_TRUE(tickUntil(
        rti, [&] { return federate.tags.size() == 2; }, 20))
        << federate.tags.size();
    EXPECT_EQ((std::vector<std::string>{"Resign action was delete.", "Resign action was delete."}), federate.tags);
    EXPECT_EQ("", owner.report());
    rti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    failureOf([&] { rti.destroyFederationExecution(theFederation); });
  });
}

TEST(ResignRemoval13, APendingAcquisitionRefusesNoResignation) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("resignpending13");
    useSettings(dir, "federate.rid", withoutDorazad("239.17.0.204", 27604, "(setqb RTI_timeMgmt 0)\n"));
    // The owner keeps its car and never answers a request for its speed.
    Forked owner(90, [&](int up, int down) {
      Recorder federate;
      RTI::RTIambassador rti;
      try {
        rti.createFederationExecution(theFederation, theVehicles.c_str());
      } catch (RTI::FederationExecutionAlreadyExists const&) {
      }
      rti.joinFederationExecution("Owner", theFederation, &federate);
      RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
      rti.publishObjectClass(vehicle, *attributes({rti.getAttributeHandle("speed", vehicle)}));
      rti.registerObjectInstance(vehicle, "Car");
      say(up, 'c');
      if (!tickUntilWord(rti, down, 'r', 80)) return std::string("never told to resign");
      rti.resignFederationExecution(RTI::DELETE_OBJECTS);
      return std::string();
    });
    ASSERT_TRUE(owner.started());
    ASSERT_EQ('c', owner.hear());
    for (RTI::ResignAction const action : {RTI::NO_ACTION, RTI::RELEASE_ATTRIBUTES, RTI::DELETE_OBJECTS}) {
      Recorder federate;
      RTI::RTIambassador rti;
      try {
        rti.createFederationExecution(theFederation, theVehicles.c_str());
      } catch (RTI::FederationExecutionAlreadyExists const&) {
      }
      rti.joinFederationExecution(("Asker" + std::to_string(action)).c_str(), theFederation, &federate);
      RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
      RTI::AttributeHandle const speed = rti.getAttributeHandle("speed", vehicle);
      rti.publishObjectClass(vehicle, *attributes({speed}));
      rti.subscribeObjectClassAttributes(vehicle, *attributes({speed}));
      ASSERT_TRUE(tickUntil(rti, [&] { return federate.discovered.count("Car") == 1; }, 20)) << action;
      rti.attributeOwnershipAcquisition(federate.discovered["Car"], *attributes({speed}), "mine?");
      tickFor(rti, 0.3);
      EXPECT_EQ("", failureOf([&] { rti.resignFederationExecution(action); })) << action;
    }
    owner.say('r');
    EXPECT_EQ("", owner.report());
  });
}

}  // namespace
