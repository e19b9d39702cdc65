// The object model of the HLA 1.3 build: a FED file's dimensions named like the 1516 MOM dimensions take any
// definition, and the report of two FED files whose switches do not match names only the switches of a FED file.
#include <gtest/gtest.h>

#include <string>

#include "fomClassMgr.h"

namespace {

TEST(Fom13, DimensionsNamedLikeTheMomDimensionsTakeAnyDefinition) {
  DtFomClassMgr fom;
  EXPECT_NO_THROW(fom.addDimension("HLAserviceGroup", 8, 0, 1, true, "Normalize Service Group service"));
  EXPECT_NO_THROW(fom.addDimension("HLAfederate", 8, 0, 1, true, ""));
  EXPECT_TRUE(fom.insertionError().isEmpty()) << fom.insertionError().c_str();
}

struct FedModel {
  explicit FedModel(char const* name) {
    fom.setFomType(QORRti::DtFomType13);
    fom.setModuleMerging(true);
    fom.addModelIdentification(name);
    fom.addObjClass("ObjectRoot", nullptr);
    fom.addAttribute("ObjectRoot", "privilegeToDelete", QORRti::DtReliable, QORRti::DtTimeStamp, nullptr);
    fom.addInterClass("InteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  }
  DtFomClassMgr fom;
};

TEST(Fom13, SwitchesThatDoNotMatchAreReportedWithTheSwitchesOfAFedFile) {
  FedModel s("S"), t("T");
  s.fom.setStrictFomChecking(true);
  s.fom.addSwitch("autoProvide", true);
  t.fom.addSwitch("autoProvide", false);
  s.fom.setAutoProvide(true);
  t.fom.setAutoProvide(false);
  s.fom.setDelaySubscriptionEvaluation(true);
  t.fom.setDelaySubscriptionEvaluation(false);
  // None of these is a FED file's switch.
  s.fom.setExceptionReporting(true);
  t.fom.setExceptionReporting(false);
  s.fom.setConveyProducingFederate(true);
  t.fom.setConveyProducingFederate(false);
  s.fom.setAutomaticResignAction(QORRti::DtResignDeleteObjects);
  t.fom.setAutomaticResignAction(QORRti::DtResignNoAction);
  EXPECT_EQ(1, s.fom.mergeTarget(t.fom));
  EXPECT_EQ(std::string("Switches between Merging FOMs do not match:\nS\n   autoProvide Enabled\n"
                        "   delaySubscriptionEvaluation Enabled\nT\n   autoProvide Disabled\n"
                        "   delaySubscriptionEvaluation Disabled\n"),
            s.fom.lastError().c_str());
}

}  // namespace
