// The object model of the 1516-2000 build: the MOM dimensions of its FDDs are "ServiceGroup" and "Federate",
// placed as MOM dimensions whatever the interoperability flag says and taken in any definition (the 1516-2010 MIM's
// definitions do not bind a 1516-2000 model); and the report of two models whose switches do not match names only
// the switches a 1516-2000 model carries.
#include <gtest/gtest.h>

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

TEST(Fom2000, TheMomDimensionsAreThoseOfThisGenerationInAnyDefinition) {
  // Without the interoperability flag an ordinary dimension still goes before the MOM dimensions.
  DtSpaceInfo space("S", 2);
  space.addDim("Federate", false, true, true, "", 10, 0, 10, false);
  space.addDim("Zone", false, true, false, "", 10, 0, 10, false);
  space.addDim("ServiceGroup", false, true, true, "", 10, 0, 10, false);
  EXPECT_EQ((std::vector<std::string>{"Zone", "Federate", "ServiceGroup"}), dimNames(space));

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
