#pragma once

// The report of two models whose switches do not match, in a generation's own model type: two models that differ
// in autoProvide and delaySubscriptionEvaluation (switches of every generation) and in exceptionReporting,
// conveyProducingFederate and the resign action (switches of 1516-2010 models alone).

#include <string>

#include "fomClassMgr.h"

namespace QorTest {

struct SwitchModel {
  SwitchModel(QORRti::DtFomType type, char const* name, char const* objectRoot, char const* privilege,
              char const* interactionRoot) {
    fom.setFomType(type);
    fom.setModuleMerging(true);
    fom.addModelIdentification(name);
    fom.addObjClass(objectRoot, nullptr);
    fom.addAttribute(objectRoot, privilege, QORRti::DtReliable, QORRti::DtTimeStamp, nullptr);
    fom.addInterClass(interactionRoot, nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  }
  DtFomClassMgr fom;
};

inline std::string switchMismatchReport(QORRti::DtFomType type, char const* objectRoot, char const* privilege,
                                        char const* interactionRoot) {
  SwitchModel s(type, "S", objectRoot, privilege, interactionRoot), t(type, "T", objectRoot, privilege, interactionRoot);
  s.fom.setStrictFomChecking(true);
  s.fom.addSwitch("autoProvide", true);
  t.fom.addSwitch("autoProvide", false);
  s.fom.setAutoProvide(true);
  t.fom.setAutoProvide(false);
  s.fom.setDelaySubscriptionEvaluation(true);
  t.fom.setDelaySubscriptionEvaluation(false);
  s.fom.setExceptionReporting(true);
  t.fom.setExceptionReporting(false);
  s.fom.setConveyProducingFederate(true);
  t.fom.setConveyProducingFederate(false);
  s.fom.setAutomaticResignAction(QORRti::DtDeleteObjects);
  t.fom.setAutomaticResignAction(QORRti::DtNoAction);
  if (s.fom.mergeTarget(t.fom) != 1) return "merged without a conflict";
  return s.fom.lastError().c_str();
}

// The report when only the switches every generation carries are named.
inline char const* theCommonSwitchReport() {
  return "Switches between Merging FOMs do not match:\nS\n   autoProvide Enabled\n"
         "   delaySubscriptionEvaluation Enabled\nT\n   autoProvide Disabled\n"
         "   delaySubscriptionEvaluation Disabled\n";
}

}  // namespace QorTest
