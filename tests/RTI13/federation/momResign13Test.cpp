// A resignation that a managing HLA 1.3 federate asks of another through the MOM, with each resign action label,
// through a real dorazad and the hubrelay it starts, inside a private network namespace. The member owns an
// object when it is asked: "release attributes" leaves the object and gives its attributes up, so that the
// manager can take one; the two deleting labels remove the object; "no action" is refused while the member owns
// the object, so it is still joined when it resigns itself.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <thread>

#include "dorazadProcess.h"
#include "federation13.h"
#include "momWatch13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "MomResign13";
std::string const theMomFed = QOR_TEST_DATA_DIR "/mom13.fed";

struct Case {
  char const* name;
  char const* label;
  bool deletes;
  bool resigns;
};

// The member: registers car1 with its attributes owned, then ticks until 'q' and resigns itself. Its report is
// "still joined" when that resignation was not refused, otherwise empty or what went wrong.
std::string member(int up, int down) {
  NullFederateAmbassador federate;
  RTI::FederateHandle self = 0;
  auto rti = joinedTo(theFederation, "Member", federate, theMomFed, &self);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
  rti->publishObjectClass(vehicle, *attributes({speed, rti->getAttributeHandle("position", vehicle)}));
  RTI::ObjectHandle const car = rti->registerObjectInstance(vehicle, "car1");
  rti->updateAttributeValues(car, *values({{speed, "1"}}), "");
  say(up, 'j');
  if (!tickUntilWord(*rti, down, 'q', 80)) return "never told to go";
  std::string const resign = failureOf([&] { rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES); });
  if (resign.empty()) return "still joined";
  return resign.rfind("FederateNotExecutionMember", 0) == 0 ? "" : resign;
}

class MomResign13 : public ::testing::TestWithParam<Case> {};

TEST_P(MomResign13, TheMemberResignsWithTheActionTheLabelNames) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-resign13");
    daztest::Network net;
    net.port = 27452;
    net.group = "239.17.0.52";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(
        false, "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_enableNameReservation 0)\n", net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    Forked child(90, member);
    ASSERT_TRUE(child.started());

    MomWatcher<Recorder> manager;
    RTI::FederateHandle self = 0;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Manager", manager, theMomFed, &self);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    RTI::ObjectClassHandle const federateClass = rti->getObjectClassHandle("Manager.Federate");
    rti->subscribeObjectClassAttributes(federateClass,
                                        *attributes({rti->getAttributeHandle("FederateHandle", federateClass)}));
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
    rti->subscribeObjectClassAttributes(vehicle, *attributes({speed}));
    rti->publishObjectClass(vehicle, *attributes({speed}));
    RTI::InteractionClassHandle const resign =
        rti->getInteractionClassHandle("Manager.Federate.Service.ResignFederationExecution");
    rti->publishInteractionClass(resign);

    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);
    // The member's handle, from the name of its federate object.
    std::string const own = "HLA_Federate" + std::to_string(self);
    std::string handle;
    ASSERT_TRUE(tickUntil(
        *rti,
        [&] {
          for (auto const& [object, name] : manager.names)
            if (name.rfind("HLA_Federate", 0) == 0 && name != own) handle = name.substr(12);
          return !handle.empty() && manager.discovered.count("car1") != 0;
        },
        20))
        << "the member's federate object or its car was not discovered";
    RTI::ObjectHandle const car = manager.discovered["car1"];

    rti->sendInteraction(resign,
                         *parameters({{rti->getParameterHandle("Federate", resign), nul(handle)},
                                      {rti->getParameterHandle("ResignAction", resign), nul(c.label)}}),
                         "");
    if (c.deletes) {
      EXPECT_TRUE(tickUntil(
          *rti, [&] { return manager.removed.count(car) != 0; }, 20))
          << "the member's object was not deleted";
    } else {
      tickFor(*rti, 3.0);
      EXPECT_EQ(0u, manager.removed.count(car)) << "the member's object was deleted";
    }
    if (c.resigns && !c.deletes) {
      // The attributes were given up: the manager takes one that nobody owns.
      rti->attributeOwnershipAcquisitionIfAvailable(car, *attributes({speed}));
      EXPECT_TRUE(tickUntil(
          *rti, [&] { return manager.has("acquired 1"); }, 20))
          << "the member's attribute was not released";
    }

    child.say('q');
    EXPECT_EQ(c.resigns ? "" : "still joined", child.report(40000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Actions, MomResign13,
                         ::testing::Values(Case{"ReleaseAttributes", "release attributes", false, true},
                                           Case{"DeleteObjects", "delete objects", true, true},
                                           Case{"DeleteObjectsAndReleaseAttributes",
                                                "delete objects and release attributes", true, true},
                                           Case{"NoAction", "no action", false, false}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
