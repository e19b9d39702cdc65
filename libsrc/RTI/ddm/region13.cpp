#include <QOR/qzutil/qzExceptions.h>
#include <RTI/Exception.h>

#include "apiValues13.h"
#include "region.h"
#include "valueSets13.h"

// The HLA 1.3 region wrapper lives with the engine region it forwards to, so that the value sets below it need
// only the region's name.

namespace {

// The engine region refuses an extent or dimension it has not with its own error; the HLA 1.3 API names that
// ArrayIndexOutOfBounds.
template <typename Step>
auto indexed(Step step) -> decltype(step()) {
  try {
    return step();
  } catch (rti1516e::Exception const&) {
    throw RTI::ArrayIndexOutOfBounds("");
  } catch (QORRti::DtException const&) {
    throw RTI::ArrayIndexOutOfBounds("");
  }
}

}  // namespace

DtRegion13::~DtRegion13() { myRegion = nullptr; }

DtRegion& DtRegion13::checked(RTI::ExtentIndex extent) const {
  if (myRegion == nullptr) throw RTI::RegionNotKnown("");
  if (extent >= myRegion->getNumberOfExtents()) throw RTI::ArrayIndexOutOfBounds("");
  return *myRegion;
}

RTI::ULong DtRegion13::getRangeLowerBound(RTI::ExtentIndex extent, RTI::DimensionHandle dimension) const {
  DtRegion& region = checked(extent);
  return DtBound13(indexed([&] { return region.getRangeLowerBound(extent, dimension); }));
}

RTI::ULong DtRegion13::getRangeUpperBound(RTI::ExtentIndex extent, RTI::DimensionHandle dimension) const {
  DtRegion& region = checked(extent);
  return DtBound13(indexed([&] { return region.getRangeUpperBound(extent, dimension); }));
}

void DtRegion13::setRangeLowerBound(RTI::ExtentIndex extent, RTI::DimensionHandle dimension, RTI::ULong bound) {
  DtRegion& region = checked(extent);
  // The region knows the dimension (else ArrayIndexOutOfBounds) before a bound beyond its maximum is refused.
  indexed([&] { return region.getRangeLowerBound(extent, dimension); });
  try {
    region.setRangeLowerBound(extent, dimension, bound);
  } catch (rti1516e::Exception const&) {
    throw RTI::RTIinternalError("Error accessing region");
  } catch (QORRti::DtException const&) {
    throw RTI::RTIinternalError("Error accessing region");
  }
}

void DtRegion13::setRangeUpperBound(RTI::ExtentIndex extent, RTI::DimensionHandle dimension, RTI::ULong bound) {
  DtRegion& region = checked(extent);
  indexed([&] { return region.getRangeUpperBound(extent, dimension); });
  try {
    region.setRangeUpperBound(extent, dimension, bound);
  } catch (rti1516e::Exception const&) {
    throw RTI::RTIinternalError("Error accessing region");
  } catch (QORRti::DtException const&) {
    throw RTI::RTIinternalError("Error accessing region");
  }
}

// A wrapper without an engine region (a default-constructed one) answers RegionNotKnown rather than read
// through the null region.
RTI::SpaceHandle DtRegion13::getSpaceHandle() const {
  if (myRegion == nullptr) throw RTI::RegionNotKnown("");
  if (myRoutingSpace >= 0) return myRoutingSpace;
  return DtSpaceHandle13(myRegion->getSpaceHandle());
}

RTI::ULong DtRegion13::getNumberOfExtents() const {
  if (myRegion == nullptr) throw RTI::RegionNotKnown("");
  return DtHandle13(myRegion->getNumberOfExtents(), "extent count");
}

// The engine keeps no notification limits apart from the ranges: a limit is the range's bound.
RTI::ULong DtRegion13::getRangeLowerBoundNotificationLimit(RTI::ExtentIndex extent,
                                                           RTI::DimensionHandle dimension) const {
  return getRangeLowerBound(extent, dimension);
}

RTI::ULong DtRegion13::getRangeUpperBoundNotificationLimit(RTI::ExtentIndex extent,
                                                           RTI::DimensionHandle dimension) const {
  return getRangeUpperBound(extent, dimension);
}

DtRegion13& DtRegion13::of(RTI::Region& region) {
  DtRegion13* own = dynamic_cast<DtRegion13*>(&region);
  if (own == nullptr || own->myRegion == nullptr) throw RTI::RegionNotKnown("");
  return *own;
}

DtRegion13 const& DtRegion13::of(RTI::Region const& region) { return of(const_cast<RTI::Region&>(region)); }
