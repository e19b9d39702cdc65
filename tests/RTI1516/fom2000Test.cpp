// The object model of the 1516-2000 build: the MOM dimensions of its FDDs are "ServiceGroup" and "Federate",
// placed as MOM dimensions whatever the interoperability flag says and taken in any definition (the 1516-2010 MIM's
// definitions do not bind a 1516-2000 model); and the report of two models whose switches do not match names only
// the switches a 1516-2000 model carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../RTI/fom/switchMismatchReport.h"
#include "fomClassMgr.h"
#include "spaceInfo.h"

namespace {

std::vector<std::string> dimNames(DtSpaceInfo const& s) {
  std::vector<std::string> out;
  for (unsigned long h = 0; h < s.dimensionCount(); ++h) out.push_back(s.dimName(h));
  return out;
}

struct DimAdd {
  char const* name;
  bool ordered;
  bool merging;
};

struct DimCase {
  char const* what;
  std::vector<DimAdd> adds;
  std::vector<std::string> names;
  // The MOM and default positions afterwards.
  std::int32_t mom;
  std::int32_t defaultDim;
};

// An ordered space of this build reads its unset positions (-1) unsigned: they lie past every insertion point and
// become 0 at the first insertion, after which ordinary dimensions go before position 0.
TEST(Fom2000, DimensionsTakeThePlacesTheirPositionsGive) {
  std::vector<DimCase> const cases = {
      {"B, A, C", {{"B", true, false}, {"A", true, false}, {"C", true, false}}, {"C", "A", "B"}, 1, 1},
      {"a MOM dimension first, without the interoperability flag",
       {{"Federate", true, false}, {"Zone", true, false}, {"ServiceGroup", true, false}},
       {"ServiceGroup", "Zone", "Federate"},
       1,
       1},
      {"the default dimension last", {{"HLAdefaultDim", true, false}, {"B", true, false}}, {"B", "HLAdefaultDim"}, 0,
       1},
      {"a duplicate", {{"B", true, false}, {"B", true, false}}, {"B"}, -1, -1},
      {"merged beside ServiceGroup", {{"ServiceGroup", true, false}, {"New", false, true}}, {"ServiceGroup", "New"}, 0,
       -1},
  };
  for (DimCase const& c : cases) {
    SCOPED_TRACE(c.what);
    DtSpaceInfo space("S", 2);
    for (DimAdd const& a : c.adds) space.addDim(a.name, false, a.ordered, false, "", 10, 1, 7, a.merging);
    EXPECT_EQ(c.names, dimNames(space));
    for (unsigned long h = 0; h < space.dimensionCount(); ++h) {
      EXPECT_EQ(h, space.dimByHandle(h)->handle());
      EXPECT_EQ(1u, space.dimByHandle(h)->lowerBound());
      EXPECT_EQ(7u, space.dimByHandle(h)->upperBound());
      EXPECT_EQ(10u, space.dimByHandle(h)->maxBound());
    }
    EXPECT_EQ(c.names.size(), space.dimensions().size());
    EXPECT_EQ(c.mom, space.firstMomDimension());
    EXPECT_EQ(c.defaultDim, space.defaultDimension());
  }
}

TEST(Fom2000, TheMomDimensionsAreThoseOfThisGenerationInAnyDefinition) {
  // Definitions the 1516-2010 build would refuse for its MIM's dimensions.
  DtFomClassMgr fom;
  EXPECT_NO_THROW(fom.addDimension("HLAserviceGroup", 8, 0, 1, true, "Normalize Service Group service"));
  EXPECT_NO_THROW(fom.addDimension("HLAfederate", 8, 0, 1, true, ""));
  EXPECT_NO_THROW(fom.addDimension("ServiceGroup", 3, 0, 1, false, ""));
  EXPECT_TRUE(fom.insertionError().isEmpty()) << fom.insertionError().c_str();
}

TEST(Fom2000, SwitchesThatDoNotMatchAreReportedWithTheSwitchesOfThisGeneration) {
  EXPECT_EQ(std::string(QorTest::theCommonSwitchReport()),
            QorTest::switchMismatchReport(QORRti::DtFomType1516, "HLAobjectRoot", "HLAprivilegeToDeleteObject",
                                          "HLAinteractionRoot"));
}

}  // namespace
