// The engine region of the HLA 1.3 build (the distributed data distribution's region behind an RTI::Region): made
// in a routing space, it spans every dimension over the full 32-bit range, and it refuses what it cannot do with
// the HLA 1.3 exceptions itself.
#include <gtest/gtest.h>

#include <RTIexcept.hh>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "distributedRegion.h"
#include "regionRealization.h"
#include "spaceInfo.h"

namespace {

// The class and reason of what the call raised, or "" when it raised nothing.
std::string raised(std::function<void()> const& call) {
  try {
    call();
  } catch (RTI::Exception const& e) {
    return std::string(e._name ? e._name : "?") + " '" + (e._reason ? e._reason : "") + "'";
  } catch (...) {
    return "not an HLA 1.3 exception";
  }
  return "";
}

// A routing space with the FED file's dimensions, in the order and with the bounds the FOM gives them.
void addFedDimensions(DtSpaceInfo& space, std::vector<char const*> const& names) {
  for (char const* name : names) space.addDim(name, false, true, false, "", 4294967295u, 0, 4294967295u, false);
}

TEST(Ddm13Region, ARegionOfARoutingSpaceSpansEveryDimensionOverTheFullRange) {
  DtSpaceInfo space("Geo", 2);
  addFedDimensions(space, {"Z", "X", "Y"});
  DtDistributedRegion region(1, &space, 2ul);
  EXPECT_EQ(region.dimensionHandles(), (std::set<unsigned long>{0, 1, 2}));
  EXPECT_EQ(region.getNumberOfExtents(), 2u);
  for (unsigned long extent = 0; extent < 2; ++extent)
    for (unsigned long dimension = 0; dimension < 3; ++dimension) {
      EXPECT_EQ(region.getRangeLowerBound(extent, dimension), 0u) << extent << " " << dimension;
      EXPECT_EQ(region.getRangeUpperBound(extent, dimension), 4294967295u) << extent << " " << dimension;
    }
}

TEST(Ddm13Region, TheRegionRefusesWithTheHlaExceptionsItself) {
  DtSpaceInfo space("Space", 1);
  space.addDim("X", false, true, false, "", 1000, 0, 1000, false);
  unsigned long const x = space.dimHandle("X");
  struct Case {
    char const* what;
    std::function<void(DtDistributedRegion&)> call;
    char const* expected;
  };
  std::vector<Case> const cases = {
      {"commit before any bound is set", [](DtDistributedRegion& r) { r.commitModifications(); },
       "InvalidExtents 'InvalidExtents'"},
      {"lower bound of an extent past the count", [&](DtDistributedRegion& r) { r.getRangeLowerBound(1, x); },
       "ArrayIndexOutOfBounds ''"},
      {"upper bound of a dimension the region lacks", [](DtDistributedRegion& r) { r.getRangeUpperBound(0, 77); },
       "ArrayIndexOutOfBounds ''"},
      {"lower bound set past the extent count", [&](DtDistributedRegion& r) { r.setRangeLowerBound(1, x, 5); },
       "ArrayIndexOutOfBounds ''"},
      {"upper bound set above the dimension's maximum",
       [&](DtDistributedRegion& r) { r.setRangeUpperBound(0, x, 1001); }, "RTIinternalError 'Error accessing region'"},
      {"lower bound set above the dimension's maximum",
       [&](DtDistributedRegion& r) { r.setRangeLowerBound(0, x, 1001); }, "RTIinternalError 'Error accessing region'"},
      {"extent past the count", [](DtDistributedRegion& r) { r.extent(1); }, "ArrayIndexOutOfBounds ''"},
      {"dimension extent of a dimension the region lacks", [](DtDistributedRegion& r) { r.getDimensionExtent(0, 77); },
       "ArrayIndexOutOfBounds ''"},
      {"dimension extent set past the extent count", [&](DtDistributedRegion& r) { r.setDimensionExtent(1, x, 1, 2); },
       "ArrayIndexOutOfBounds ''"},
      {"bounds at the maximum", [&](DtDistributedRegion& r) { r.setRangeUpperBound(0, x, 1000); }, ""},
  };
  for (Case const& c : cases) {
    DtDistributedRegion region(1, &space, std::set<unsigned long>{x}, 1ul);
    EXPECT_EQ(c.expected, raised([&] { c.call(region); })) << c.what;
  }
  // A refused bound leaves the working extents as they were: the commit takes the bounds set before.
  DtDistributedRegion region(2, &space, std::set<unsigned long>{x}, 1ul);
  region.setRangeLowerBound(0, x, 10);
  region.setRangeUpperBound(0, x, 20);
  EXPECT_NE("", raised([&] { region.setRangeUpperBound(0, x, 1001); }));
  region.commitModifications();
  EXPECT_EQ(region.getRangeUpperBound(0, x), 20u);
}

// A realization is made of an engine region in a routing space; without one it is refused in HLA 1.3 words.
TEST(Ddm13Region, ARealizationWithoutItsRegionIsAnHlaInternalError) {
  EXPECT_EQ("RTIinternalError 'Error constructing region realization'",
            raised([] { DtRegionRealization(3, nullptr, nullptr); }));
  DtRegionRealization realization;
  EXPECT_EQ("RTIinternalError 'Error constructing region realization'",
            raised([&] { realization.setRegion(nullptr); }));
}

}  // namespace
