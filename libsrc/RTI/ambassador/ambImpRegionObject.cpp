// The object services with regions of both 1516 implementors: the checks every service makes, then the
// object manager, which checks the pairs' attributes and regions, groups the pairs by realization and moves the
// attributes between region sets.
#include <QOR/qzutil/qzHashKey.h>
#include "lrcGeneration.h"
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <string>

#include "DtToWString.h"
#include "ambImpShared.h"
#include "ddmMgr.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "objectMgr.h"

using QORRti::DtToString;

namespace {

using Pairs = QORApi::AttributeHandleSetRegionHandleSetPairVector;

DtObjectMgr* objectsOf(DtFederateMgr* fm) {
  DtObjectMgr* objects = fm->objMgr();
  if (!objects) throw QORApi::RTIinternalError(L"The joined federate has no object manager.");
  return objects;
}

void checkClass(QORApi::ObjectClassHandle const& cls, char const* service) {
  if (!cls.isValid()) throw QORApi::ObjectClassNotDefined(DtAmbTexts::invalidHandle(service));
}

#if defined(QOR_LRC_1516)
// The pairs at notify level 3: for each region of each pair, the region, the number of attributes and the
// attributes.
void printRegions(Pairs const& pairs) {
  if (QORRti::DtNotifyLevel < 3) return;
  for (auto const& pair : pairs) {
    for (QORApi::RegionHandle const& region : pair.second) {
      std::string line = "RTI=> " + DtToString(region.toString()) + " " + std::to_string(pair.first.size()) + " (";
      bool first = true;
      for (QORApi::AttributeHandle const& a : pair.first) {
        if (!first) line += ", ";
        first = false;
        line += DtToString(a.toString());
      }
      QORRti::DtVerbose("%s)\n", line.c_str());
    }
  }
}
#else
// The 1516-2010 traces show the number of pairs only.
void printRegions(Pairs const&) {}
#endif

// The class line of a service with pairs (class name, number and what follows them), then the pairs.
void traceClassPairs(DtFederateMgr* fm, unsigned long cls, std::string const& rest, Pairs const& pairs) {
  if (QORRti::DtNotifyLevel <= 2) return;
  DtFomClassMgr* fom = fm->fom();
  std::string const name = fom && fom->classByHandle(cls) ? fom->className(cls, true) : "ObjectClassNotDefined";
  QORRti::DtVerbose("RTI=>\t%s(%lu)%s\n", name.c_str(), cls, rest.c_str());
  printRegions(pairs);
}

std::string pairCount(Pairs const& pairs) { return " #pairs: " + std::to_string(pairs.size()); }

#if !defined(QOR_LRC_1516)
// The object and pair count of the update-region services, at every notify level the stream prints.
void traceObjectPairs(char const* service, QORApi::ObjectInstanceHandle const& object, Pairs const& pairs) {
  QORRti::DtVerbose("RTI=>%s: %lu #pairs:%d\n", service, QORApi::makeObjectInstanceHandleImpl(object),
                    static_cast<int>(pairs.size()));
}
#endif

}  // namespace

QORApi::ObjectInstanceHandle DtRtiAmbassadorImplementor::registerObjectInstanceWithRegions(
    QORApi::ObjectClassHandle theClass, Pairs const& pairs) {
  DtFederateMgr* fm = prologue("registerObjectInstanceWithRegions", true);
  fm->testSaveProgress();
  // The unnamed form looks at the class only once DDM is known to be on.
  if (!activeDdmMgr(fm, "registerObjectInstanceWithRegions")) return QORApi::makeObjectInstanceHandle(0);
  checkClass(theClass, "registerObjectInstanceWithRegions");
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  traceClassPairs(fm, cls, " " + std::to_string(pairs.size()), pairs);
  return QORApi::makeObjectInstanceHandle(objectsOf(fm)->registerObjectInstanceWithRegions(cls, pairs, nullptr));
}

QORApi::ObjectInstanceHandle DtRtiAmbassadorImplementor::registerObjectInstanceWithRegions(
    QORApi::ObjectClassHandle theClass, Pairs const& pairs, std::wstring const& theObjectInstanceName) {
  std::string const name = DtToString(theObjectInstanceName);
  DtFederateMgr* fm = prologue("registerObjectInstanceWithRegions", true, true, name.c_str());
  DtAmbSave::early(fm);
  checkClass(theClass, "registerObjectInstanceWithRegions");
  DtAmbSave::late(fm);
  if (!activeDdmMgr(fm, "registerObjectInstanceWithRegions")) return QORApi::makeObjectInstanceHandle(0);
  unsigned long const cls = QORApi::makeObjectClassHandleImpl(theClass);
  traceClassPairs(fm, cls, " " + std::to_string(pairs.size()), pairs);
  return QORApi::makeObjectInstanceHandle(objectsOf(fm)->registerObjectInstanceWithRegions(cls, pairs, name.c_str()));
}

void DtRtiAmbassadorImplementor::associateRegionsForUpdates(QORApi::ObjectInstanceHandle theObject,
                                                            Pairs const& pairs) {
#if defined(QOR_LRC_1516)
  // The handle is checked before the entry line, which carries the object and the number of pairs.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("associateRegionsForUpdates", count);
  if (!theObject.isValid()) throw QORApi::ObjectInstanceNotKnown(DtAmbTexts::invalidHandle("associateRegionsForUpdates"));
  std::string const entry = std::to_string(QORApi::makeObjectInstanceHandleImpl(theObject)) + " #pairs:" +
                            std::to_string(pairs.size());
  traceEntryLine("associateRegionsForUpdates", count, fm, entry.c_str());
#else
  DtFederateMgr* fm = prologue("associateRegionsForUpdates", true);
  DtAmbSave::early(fm);
  if (!theObject.isValid()) throw QORApi::ObjectInstanceNotKnown(DtAmbTexts::invalidHandle("associateRegionsForUpdates"));
#endif
  // Traced before the save check and the gate, so that a refused call shows what it was given.
#if defined(QOR_LRC_1516)
  printRegions(pairs);
#else
  traceObjectPairs("associateRegionsForUpdates", theObject, pairs);
#endif
  DtAmbSave::late(fm);
  if (!activeDdmMgr(fm, "associateRegionsForUpdates")) return;
  objectsOf(fm)->associateRegionsForUpdates(QORApi::makeObjectInstanceHandleImpl(theObject), pairs);
}

void DtRtiAmbassadorImplementor::unassociateRegionsForUpdates(QORApi::ObjectInstanceHandle theObject,
                                                              Pairs const& pairs) {
#if defined(QOR_LRC_1516)
  // The handle is checked before the entry line, which carries the object and the number of pairs.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("unassociateRegionsForUpdates", count);
  if (!theObject.isValid()) throw QORApi::ObjectInstanceNotKnown(DtAmbTexts::invalidHandle("unassociateRegionsForUpdates"));
  std::string const entry = std::to_string(QORApi::makeObjectInstanceHandleImpl(theObject)) + " #pairs:" +
                            std::to_string(pairs.size());
  traceEntryLine("unassociateRegionsForUpdates", count, fm, entry.c_str());
#else
  // The entry line has always named the service without its last letter; the joined check names it whole.
  checkedFedMgr("unassociateRegionsForUpdates", true);
  DtFederateMgr* fm = prologue("unassociateRegionsForUpdate", true);
  DtAmbSave::early(fm);
  if (!theObject.isValid()) throw QORApi::ObjectInstanceNotKnown(DtAmbTexts::invalidHandle("unassociateRegionsForUpdates"));
#endif
  // Traced before the save check and the gate, so that a refused call shows what it was given.
#if defined(QOR_LRC_1516)
  printRegions(pairs);
#else
  traceObjectPairs("unassociateRegionsForUpdates", theObject, pairs);
#endif
  DtAmbSave::late(fm);
  // Its gate is the RID's switch.
  if (!dataDistEnabled("unassociateRegionsForUpdates")) return;
  objectsOf(fm)->unassociateRegionsForUpdates(QORApi::makeObjectInstanceHandleImpl(theObject), pairs);
}

void DtRtiAmbassadorImplementor::subscribeObjectClassAttributesWithRegions(QORApi::ObjectClassHandle theClass,
#if defined(QOR_LRC_1516)
                                                                           Pairs const& pairs, bool active) {
#else
                                                                           Pairs const& pairs, bool active,
                                                                           std::wstring const& updateRateDesignator) {
#endif
  // Its entry line ends with a blank.
  DtFederateMgr* fm = prologue("subscribeObjectClassAttributesWithRegions", true, true, "");
  DtAmbSave::early(fm);
#if defined(QOR_LRC_1516)
  // This 1516-2000 service names the exception in its text; its gate is the RID's switch.
  if (!theClass.isValid()) throw QORApi::ObjectClassNotDefined(L"ObjectClassNotDefined");
  fm->testSaveProgress();
  if (!dataDistEnabled("subscribeObjectClassAttributesWithRegions")) return;
  traceClassPairs(fm, QORApi::makeObjectClassHandleImpl(theClass),
                  std::string(active ? " active" : " passive") + pairCount(pairs), pairs);
#else
  checkClass(theClass, "subscribeObjectClassAttributesWithRegions");
  if (!dataDistEnabled("subscribeObjectClassAttributesWithRegions")) return;
  traceClassPairs(fm, QORApi::makeObjectClassHandleImpl(theClass),
                  std::string(active ? " active" : " passive") + pairCount(pairs), pairs);
#endif
#if defined(QOR_LRC_1516)
  // The 1516-2000 service has no update rate.
  objectsOf(fm)->subscribeObjectClassAttributesWithRegions(QORApi::makeObjectClassHandleImpl(theClass), pairs, active);
#else
  objectsOf(fm)->subscribeObjectClassAttributesWithRegions(QORApi::makeObjectClassHandleImpl(theClass), pairs, active,
                                                           QORRti::DtString(DtToString(updateRateDesignator).c_str()));
#endif
}

void DtRtiAmbassadorImplementor::unsubscribeObjectClassAttributesWithRegions(QORApi::ObjectClassHandle theClass,
                                                                             Pairs const& pairs) {
#if defined(QOR_LRC_1516)
  // Its entry line carries the service count alone.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("unsubscribeObjectClassAttributesWithRegions", count);
  QORRti::DtVerbose("RTI=>unsubscribeObjectClassAttributesWithRegions(%lu)\n", count);
#else
  DtFederateMgr* fm = prologue("unsubscribeObjectClassAttributesWithRegions", true);
#endif
  DtAmbSave::early(fm);
  checkClass(theClass, "unsubscribeObjectClassAttributesWithRegions");
  DtAmbSave::late(fm);
  if (!dataDistEnabled("unsubscribeObjectClassAttributesWithRegions")) return;
  traceClassPairs(fm, QORApi::makeObjectClassHandleImpl(theClass), pairCount(pairs), pairs);
  objectsOf(fm)->unsubscribeObjectClassAttributesWithRegions(QORApi::makeObjectClassHandleImpl(theClass), pairs);
}

void DtRtiAmbassadorImplementor::requestAttributeValueUpdateWithRegions(
    QORApi::ObjectClassHandle theClass, Pairs const& pairs, QORApi::VariableLengthData const& theUserSuppliedTag) {
#if defined(QOR_LRC_1516)
  // The joined check and the disabled-service notice name the class request.
  checkedFedMgr("requestClassAttributeValueUpdateWithRegion", true);
#endif
  // The disabled-service notice names the class request.
  DtFederateMgr* fm = prologue("requestAttributeValueUpdateWithRegions", true);
  DtAmbSave::early(fm);
  checkClass(theClass, "requestAttributeValueUpdateWithRegions");
  DtAmbSave::late(fm);
  if (!dataDistEnabled("requestClassAttributeValueUpdateWithRegion")) return;
  traceClassPairs(fm, QORApi::makeObjectClassHandleImpl(theClass), pairCount(pairs), pairs);
  objectsOf(fm)->requestAttributeValueUpdateWithRegions(QORApi::makeObjectClassHandleImpl(theClass), pairs,
                                                        theUserSuppliedTag);
}
