// The Fire interaction class over the Road routing space, as the interaction region federations use it: their
// settings (distributed data distribution, no MOM, no time management), its handles and a committed region.
#pragma once

#include <RTI.hh>
#include <memory>
#include <string>

#include "dorazadProcess.h"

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
inline std::unique_ptr<RTI::Region> regionAt(RTI::RTIambassador& rti, Road const& road, RTI::ULong lower) {
  std::unique_ptr<RTI::Region> region(rti.createRegion(road.space, 1));
  region->setRangeLowerBound(0, road.distance, lower);
  region->setRangeUpperBound(0, road.distance, lower + 100);
  rti.notifyAboutRegionModification(*region);
  return region;
}

}  // namespace fire
}  // namespace fed13
