// The bounds a 1516-2000 region realization gives for one dimension: its region's where the region has the
// dimension, else its own default range, and RegionDoesNotContainSpecifiedDimension "Error accessing region" for
// a dimension neither holds (a made-up full range would be a wrong answer).
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "distributedRegion.h"
#include "regionRealization.h"
#include "spaceInfo.h"

namespace {

struct Space {
  Space() : info("HLAdefaultRoutingSpace", 1) {
    info.addDim("Range", false, false, false, QORRti::DtString(), 100, 0, 10, false);
    info.addDim("Height", false, false, false, QORRti::DtString(), 50, 5, 20, false);
    info.addDim("Depth", false, false, false, QORRti::DtString(), 30, 0, 30, false);
    range = info.dimHandle("Range");
    height = info.dimHandle("Height");
    depth = info.dimHandle("Depth");
  }
  DtSpaceInfo info;
  unsigned long range = 0, height = 0, depth = 0;
};

std::string boundsOf(DtRegionRealization const& r, unsigned long extent, unsigned long dimension) {
  try {
    DtDimBounds const b = r.getDimensionExtent(extent, dimension);
    return std::to_string(b.getLowerBound()) + ".." + std::to_string(b.getUpperBound());
  } catch (rti1516::RegionDoesNotContainSpecifiedDimension const& e) {
    std::wstring const what = e.what();
    return "refused: " + std::string(what.begin(), what.end());
  }
}

TEST(RegionExtent2000, TheRegionsBoundsTheDefaultRangeOrARefusal) {
  Space space;
  ASSERT_NE(space.range, space.height);
  ASSERT_NE(space.height, space.depth);
  DtDistributedRegion region(7, &space.info, std::set<unsigned long>{space.range}, 1);
  region.setDimensionExtent(0, space.range, 40, 60);
  region.commitModifications();
  std::set<unsigned long> const defaults{space.height};
  DtRegionRealization realization(3, &region, &defaults);
  DtRegionRealization empty;
  struct Case {
    char const* what;
    DtRegionRealization const* realization;
    unsigned long dimension;
    std::string expected;
  };
  Case const cases[] = {
      {"the region's dimension", &realization, space.range, "40..60"},
      {"a default dimension", &realization, space.height, "5..20"},
      {"a dimension of neither", &realization, space.depth,
       "refused: RegionDoesNotContainSpecifiedDimension  Error accessing region"},
      {"a realization with no region and no defaults", &empty, space.range,
       "refused: RegionDoesNotContainSpecifiedDimension  Error accessing region"},
  };
  for (Case const& c : cases) EXPECT_EQ(c.expected, boundsOf(*c.realization, 0, c.dimension)) << c.what;
  // The default range does not depend on the extent asked for.
  EXPECT_EQ("5..20", boundsOf(realization, 4, space.height));
}

}  // namespace
