// The object services with regions of the 1516-2010 implementor: the checks every service makes, then the
// object manager, which groups the pairs by realization and moves the attributes between region sets.
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <string>

#include "DtToWString.h"
#include "ambImp1516e.h"
#include "ddmMgr.h"
#include "fedMgr.h"
#include "handleHelper.h"
#include "objectMgr.h"

using QORRti::DtToString;

namespace {

using Pairs = rti1516e::AttributeHandleSetRegionHandleSetPairVector;

// Turns a null object manager into an RTIinternalError, so the services below can call through the
// result without a test of their own.
DtObjectMgr* objectsOf(DtFederateMgr* fm) {
  DtObjectMgr* objects = fm->objMgr();
  if (!objects) throw rti1516e::RTIinternalError(L"The joined federate has no object manager.");
  return objects;
}

// The text is put together in narrow characters and widened at the end, since the exceptions take
// a wide string. For "associateRegionsForUpdates" it reads "Unable to process
// associateRegionsForUpdates, invalid handle."
std::wstring invalidText(char const* service) {
  return QORRti::DtToWString((std::string("Unable to process ") + service + ", invalid handle.").c_str());
}

// Handles of invalid form are refused before the object manager sees them.
void checkPairs(Pairs const& pairs, char const* service) {
  // The first invalid handle met decides the exception, and a pair's attributes come before its
  // regions. A bad region in the first pair therefore gives InvalidRegion even if the second pair
  // holds a bad attribute. An empty vector, or a pair with empty sets, passes.
  for (auto const& pair : pairs) {
    for (rti1516e::AttributeHandle const& a : pair.first)
      if (!a.isValid()) throw rti1516e::AttributeNotDefined(invalidText(service));
    for (rti1516e::RegionHandle const& r : pair.second)
      if (!r.isValid()) throw rti1516e::InvalidRegion(invalidText(service));
  }
}

// Called ahead of checkPairs, so a call with both a bad class and a bad pair reports
// ObjectClassNotDefined.
void checkClass(rti1516e::ObjectClassHandle const& cls, char const* service) {
  if (!cls.isValid()) throw rti1516e::ObjectClassNotDefined(invalidText(service));
}

}  // namespace

rti1516e::ObjectInstanceHandle DtRtiAmbassadorImplementor::registerObjectInstanceWithRegions(
    rti1516e::ObjectClassHandle theClass, Pairs const& pairs) {
  // With true as its second argument prologue throws unless the federate is connected and joined,
  // so fm is not null from here on.
  DtFederateMgr* fm = prologue("registerObjectInstanceWithRegions", true);
  // Runs before the handles are looked at: an exception from here takes precedence over one about
  // an invalid handle.
  fm->testSaveProgress();
  checkClass(theClass, "registerObjectInstanceWithRegions");
  checkPairs(pairs, "registerObjectInstanceWithRegions");
  // Without an active manager nothing is registered and nothing is thrown here; the caller gets
  // the handle made from 0. The checks above have already run, so invalid handles are refused in
  // this case too.
  if (!activeDdmMgr(fm, "registerObjectInstanceWithRegions")) return rti1516e::makeObjectInstanceHandle(0);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  // The null pointer tells the object manager that the federate gave no name.
  return rti1516e::makeObjectInstanceHandle(objectsOf(fm)->registerObjectInstanceWithRegions(cls, pairs, nullptr));
}

rti1516e::ObjectInstanceHandle DtRtiAmbassadorImplementor::registerObjectInstanceWithRegions(
    rti1516e::ObjectClassHandle theClass, Pairs const& pairs, std::wstring const& theObjectInstanceName) {
  // Converted ahead of prologue, which may print it, and kept in a local because both prologue and
  // the object manager are handed a pointer into it.
  std::string const name = DtToString(theObjectInstanceName);
  // The third argument selects the verbose line with tick count and clock times. Only that form
  // prints the entry text, so passing the name without it would show nothing.
  DtFederateMgr* fm = prologue("registerObjectInstanceWithRegions", true, true, name.c_str());
  fm->testSaveProgress();
  checkClass(theClass, "registerObjectInstanceWithRegions");
  checkPairs(pairs, "registerObjectInstanceWithRegions");
  if (!activeDdmMgr(fm, "registerObjectInstanceWithRegions")) return rti1516e::makeObjectInstanceHandle(0);
  unsigned long const cls = rti1516e::makeObjectClassHandleImpl(theClass);
  // An empty name arrives as an empty string, not as the null pointer the unnamed overload passes.
  return rti1516e::makeObjectInstanceHandle(objectsOf(fm)->registerObjectInstanceWithRegions(cls, pairs, name.c_str()));
}

void DtRtiAmbassadorImplementor::associateRegionsForUpdates(rti1516e::ObjectInstanceHandle theObject,
                                                            Pairs const& pairs) {
  DtFederateMgr* fm = prologue("associateRegionsForUpdates", true);
  fm->testSaveProgress();
  // The object handle is tested before the pairs, so ObjectInstanceNotKnown wins when both are
  // invalid.
  if (!theObject.isValid()) throw rti1516e::ObjectInstanceNotKnown(invalidText("associateRegionsForUpdates"));
  checkPairs(pairs, "associateRegionsForUpdates");
  // The service has no result to return, so this early exit looks to the federate like a normal
  // return.
  if (!activeDdmMgr(fm, "associateRegionsForUpdates")) return;
  objectsOf(fm)->associateRegionsForUpdates(rti1516e::makeObjectInstanceHandleImpl(theObject), pairs);
}

void DtRtiAmbassadorImplementor::unassociateRegionsForUpdates(rti1516e::ObjectInstanceHandle theObject,
                                                              Pairs const& pairs) {
  DtFederateMgr* fm = prologue("unassociateRegionsForUpdates", true);
  fm->testSaveProgress();
  if (!theObject.isValid()) throw rti1516e::ObjectInstanceNotKnown(invalidText("unassociateRegionsForUpdates"));
  checkPairs(pairs, "unassociateRegionsForUpdates");
  if (!activeDdmMgr(fm, "unassociateRegionsForUpdates")) return;
  // The handle is unwrapped only after isValid has accepted it above.
  objectsOf(fm)->unassociateRegionsForUpdates(rti1516e::makeObjectInstanceHandleImpl(theObject), pairs);
}

void DtRtiAmbassadorImplementor::subscribeObjectClassAttributesWithRegions(rti1516e::ObjectClassHandle theClass,
                                                                           Pairs const& pairs, bool active,
                                                                           std::wstring const& updateRateDesignator) {
  DtFederateMgr* fm = prologue("subscribeObjectClassAttributesWithRegions", true);
  fm->testSaveProgress();
  checkClass(theClass, "subscribeObjectClassAttributesWithRegions");
  checkPairs(pairs, "subscribeObjectClassAttributesWithRegions");
  if (!activeDdmMgr(fm, "subscribeObjectClassAttributesWithRegions")) return;
  // The designator is passed on unchecked, an empty one included. The temporary string holding it
  // lives until this call returns.
  objectsOf(fm)->subscribeObjectClassAttributesWithRegions(rti1516e::makeObjectClassHandleImpl(theClass), pairs, active,
                                                           QORRti::DtString(DtToString(updateRateDesignator).c_str()));
}

void DtRtiAmbassadorImplementor::unsubscribeObjectClassAttributesWithRegions(rti1516e::ObjectClassHandle theClass,
                                                                             Pairs const& pairs) {
  DtFederateMgr* fm = prologue("unsubscribeObjectClassAttributesWithRegions", true);
  fm->testSaveProgress();
  checkClass(theClass, "unsubscribeObjectClassAttributesWithRegions");
  checkPairs(pairs, "unsubscribeObjectClassAttributesWithRegions");
  // As with subscribing, no active manager means a plain return, with the object manager not
  // called.
  if (!activeDdmMgr(fm, "unsubscribeObjectClassAttributesWithRegions")) return;
  objectsOf(fm)->unsubscribeObjectClassAttributesWithRegions(rti1516e::makeObjectClassHandleImpl(theClass), pairs);
}

void DtRtiAmbassadorImplementor::requestAttributeValueUpdateWithRegions(
    rti1516e::ObjectClassHandle theClass, Pairs const& pairs, rti1516e::VariableLengthData const& theUserSuppliedTag) {
  DtFederateMgr* fm = prologue("requestAttributeValueUpdateWithRegions", true);
  fm->testSaveProgress();
  checkClass(theClass, "requestAttributeValueUpdateWithRegions");
  checkPairs(pairs, "requestAttributeValueUpdateWithRegions");
  if (!activeDdmMgr(fm, "requestAttributeValueUpdateWithRegions")) return;
  // The tag goes through by reference and is not examined here.
  objectsOf(fm)->requestAttributeValueUpdateWithRegions(rti1516e::makeObjectClassHandleImpl(theClass), pairs,
                                                        theUserSuppliedTag);
}
