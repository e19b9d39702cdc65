// The Fire interaction class over the Road routing space, as the interaction region federations use it: their
// settings (distributed data distribution, no MOM, no time management), its handles and a committed region.
#pragma once

#include <RTI.hh>
#include <memory>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"

namespace fed13 {
namespace fire {

inline std::string settings(daztest::Network const& net) {
  std::wstring const wide = daztest::federateSettings(
      false,
      "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
      "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_addressDelay 0.2)\n",
      net);
  return std::string(wide.begin(), wide.end());
}

struct Road {
  explicit Road(RTI::RTIambassador& rti)
      : fire(rti.getInteractionClassHandle("Fire")),
        target(rti.getParameterHandle("target", fire)),
        space(rti.getRoutingSpaceHandle("Road")),
        distance(rti.getDimensionHandle("Distance", space)) {}
  RTI::InteractionClassHandle fire;
  RTI::ParameterHandle target;
  RTI::SpaceHandle space;
  RTI::DimensionHandle distance;
};

// A committed region of the road over [lower, lower + 100].
template <class RoadT>
std::unique_ptr<RTI::Region> regionAt(RTI::RTIambassador& rti, RoadT const& road, RTI::ULong lower) {
  std::unique_ptr<RTI::Region> region(rti.createRegion(road.space, 1));
  region->setRangeLowerBound(0, road.distance, lower);
  region->setRangeUpperBound(0, road.distance, lower + 100);
  rti.notifyAboutRegionModification(*region);
  return region;
}

// A publisher of Fire in a process of its own: on each word from the other side, one interaction in the region at
// nearAt tagged "n", one in the region at farAt tagged "f" and, when plain, one without region tagged "p"; 'u' after
// each round, 'e' as it resigns. Empty when every step held.
template <class RoadT = Road>
std::string runFirePublisher(char const* federation, int toParent, int fromParent, RTI::ULong nearAt, RTI::ULong farAt,
                             bool plain) {
  Recorder federate;
  auto rti = joinedTo(federation, "Publisher", federate);
  RoadT const road(*rti);
  rti->publishInteractionClass(road.fire);
  std::unique_ptr<RTI::Region> near = regionAt(*rti, road, nearAt), far = regionAt(*rti, road, farAt);
  say(toParent, 'j');
  for (char word = hearTicking(*rti, fromParent); word != 'q'; word = hearTicking(*rti, fromParent)) {
    if (word == 0) return "the subscriber fell silent";
    rti->sendInteractionWithRegion(road.fire, *parameters({{road.target, "n"}}), "near", *near);
    rti->sendInteractionWithRegion(road.fire, *parameters({{road.target, "f"}}), "far", *far);
    if (plain) rti->sendInteraction(road.fire, *parameters({{road.target, "p"}}), "plain");
    tickFor(*rti, 0.3);
    say(toParent, 'u');
  }
  say(toParent, 'e');
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return "";
}

}  // namespace fire
}  // namespace fed13
