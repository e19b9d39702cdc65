// The object model of the HLA 1.3 build: a FED file's dimensions named like the 1516 MOM dimensions take any
// definition, and the report of two FED files whose switches do not match names only the switches of a FED file.
#include <gtest/gtest.h>

#include <string>

#include "../RTI/fom/switchMismatchReport.h"
#include "fomClassMgr.h"

namespace {

TEST(Fom13, DimensionsNamedLikeTheMomDimensionsTakeAnyDefinition) {
  DtFomClassMgr fom;
  EXPECT_NO_THROW(fom.addDimension("HLAserviceGroup", 8, 0, 1, true, "Normalize Service Group service"));
  EXPECT_NO_THROW(fom.addDimension("HLAfederate", 8, 0, 1, true, ""));
  EXPECT_TRUE(fom.insertionError().isEmpty()) << fom.insertionError().c_str();
}

TEST(Fom13, SwitchesThatDoNotMatchAreReportedWithTheSwitchesOfAFedFile) {
  EXPECT_EQ(std::string(QorTest::theCommonSwitchReport()),
            QorTest::switchMismatchReport(QORRti::DtFomType13, "ObjectRoot", "privilegeToDelete", "InteractionRoot"));
}

}  // namespace
