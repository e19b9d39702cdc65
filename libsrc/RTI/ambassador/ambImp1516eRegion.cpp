// The region and dimension services of the 1516-2010 implementor, and the two normalising support services.
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <string>

#include "DtToWString.h"
#include "ambImp1516e.h"
#include "ddmMgr.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"

using QORRti::DtString;
using QORRti::DtToString;
using QORRti::DtToWString;

namespace {

// Dimensions live in the FOM's global space.
unsigned long const theGlobalSpace = 1;

// Builds the text at run time, so the service name can be an ordinary string: "deleteRegion" gives
// "Unable to process deleteRegion, invalid handle."
std::wstring invalidHandleText(char const* service) {
  return DtToWString((std::string("Unable to process ") + service + ", invalid handle.").c_str());
}

// In the dimension services a missing object model means FederateNotExecutionMember, not the
// RTIinternalError that the object services raise for it.
DtFomClassMgr* joinedFom(DtFederateMgr* fm) {
  DtFomClassMgr* fom = fm->fom();
  if (!fom) throw rti1516e::FederateNotExecutionMember(L"");
  return fom;
}

}  // namespace

// The gate of the region services. It demands a manager that exists and is active, and returns
// null only where disabled services are not set to throw, so each caller has to test the result.
DtDataDistMgr* DtRtiAmbassadorImplementor::activeDdmMgr(DtFederateMgr* federateMgr, char const* serviceName) {
  DtDataDistMgr* ddm = federateMgr->ddmMgr();
  if (ddm && ddm->active()) return ddm;
  // The disabled service is reported only when it is also refused; otherwise the null result is
  // the only sign.
  if (myParams->throwExceptionForDisabledService()) {
    printDisabledService(serviceName);
    throwInternalError(DtString(serviceName) + " disabled");
  }
  return nullptr;
}

// The gate of the dimension services. It looks at the setting alone, without asking for an active
// manager as activeDdmMgr() does, because those services read the object model and not the DDM
// manager.
bool DtRtiAmbassadorImplementor::dataDistEnabled(char const* serviceName) {
  if (myParams->dataDistMgmt()) return true;
  if (myParams->throwExceptionForDisabledService()) {
    printDisabledService(serviceName);
    throwInternalError(DtString(serviceName) + " disabled");
  }
  return false;
}

// ---- regions -----------------------------------------------------------------------------------------------

rti1516e::RegionHandle DtRtiAmbassadorImplementor::createRegion(rti1516e::DimensionHandleSet const& dimensions) {
  std::string const count = std::to_string(dimensions.size());
  DtFederateMgr* fm = prologue("createRegion", true, true, count.c_str());
  fm->testSaveProgress();
  DtDataDistMgr* ddm = activeDdmMgr(fm, "createRegion");
  // With the service off and not set to throw, the caller gets a handle made from 0 and no region
  // is created.
  if (!ddm) return rti1516e::makeRegionHandle(0);
  // All dimensions are examined before the region is created, so a bad one leaves nothing behind.
  // Naming each goes through the public getDimensionName(), so that service's prologue and checks
  // run once per dimension.
  for (rti1516e::DimensionHandle const& dimension : dimensions) {
    if (!dimension.isValid()) throw rti1516e::InvalidDimensionHandle(invalidHandleText("createRegion"));
    std::string const name = DtToString(getDimensionName(dimension));
    QORRti::DtVerbose("RTI=>\tDim: %s\n", name.c_str());
  }
  std::set<unsigned long> values;
  rti1516e::fillDimensionHandleSetImpl(dimensions, values);
  // The DDM manager of this federate may have changed during the dimension look-ups: ask again.
  return rti1516e::makeRegionHandle(fm->ddmMgr()->createRegion(values));
}

void DtRtiAmbassadorImplementor::commitRegionModifications(rti1516e::RegionHandleSet const& regions) {
  std::string const count = std::to_string(regions.size());
  DtFederateMgr* fm = prologue("commitRegionModifications", true, true, count.c_str());
  fm->testSaveProgress();
  DtDataDistMgr* ddm = activeDdmMgr(fm, "commitRegionModifications");
  if (!ddm) return;
  // Regions before a bad handle stay committed: validation and commit alternate.
  for (rti1516e::RegionHandle const& region : regions) {
    // With three regions of which the second is invalid, the manager has been told of the first
    // and the third is never reached.
    if (!region.isValid()) throw rti1516e::InvalidRegion(invalidHandleText("commitRegionModifications"));
    if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose("RTI=>\t%s\n", DtToString(region.toString()).c_str());
    ddm->notifyAboutRegionModification(rti1516e::makeRegionHandleImpl(region));
  }
}

void DtRtiAmbassadorImplementor::deleteRegion(rti1516e::RegionHandle const& region) {
  DtFederateMgr* fm = prologue("deleteRegion", true);
  fm->testSaveProgress();
  // The gate comes before the handle check. With the service off and not set to throw, even an
  // invalid handle returns quietly; getDimensionHandleSet() checks in the opposite order.
  DtDataDistMgr* ddm = activeDdmMgr(fm, "deleteRegion");
  if (!ddm) return;
  // Traced before the validity test, so a refused handle still appears in the log.
  if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose("RTI=>\t%s\n", DtToString(region.toString()).c_str());
  if (!region.isValid()) throw rti1516e::InvalidRegion(invalidHandleText("deleteRegion"));
  ddm->deleteRegion(rti1516e::makeRegionHandleImpl(region));
}

rti1516e::DimensionHandleSet DtRtiAmbassadorImplementor::getDimensionHandleSet(rti1516e::RegionHandle region) {
  DtFederateMgr* fm = prologue("getDimensionHandleSet", true);
  QORRti::DtVerbose << "RTI=>\t" << DtToString(region.toString()).c_str() << "\n";
  if (!region.isValid()) throw rti1516e::InvalidRegion(L"Unable to process getDimensionHandleSet, invalid handle.");
  unsigned long const value = rti1516e::makeRegionHandleImpl(region);
  QORRti::DtVerbose("RTI=>getDimensionHandleSet:\nRTI=>\t%lu\n", value);
  fm->testSaveProgress();
  rti1516e::DimensionHandleSet result;
  DtDataDistMgr* ddm = activeDdmMgr(fm, "getDimensionHandleSet");
  // An inactive DDM manager gives an empty set, which the caller cannot tell from a region without
  // dimensions.
  if (!ddm) return result;
  // A false return means the manager could not supply the set for this handle, although its form
  // was valid; it becomes the same exception type as an invalid handle.
  if (!ddm->getDimensionHandleSet(value, result)) throw rti1516e::InvalidRegion(L"");
  return result;
}

rti1516e::RangeBounds DtRtiAmbassadorImplementor::getRangeBounds(rti1516e::RegionHandle region,
                                                                 rti1516e::DimensionHandle dimension) {
  DtFederateMgr* fm = prologue("getRangeBounds", true);
  if (!region.isValid()) throw rti1516e::InvalidRegion(invalidHandleText("getRangeBounds"));
  if (!dimension.isValid()) throw rti1516e::RegionDoesNotContainSpecifiedDimension(invalidHandleText("getRangeBounds"));
  unsigned long const r = rti1516e::makeRegionHandleImpl(region), d = rti1516e::makeDimensionHandleImpl(dimension);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", r, d);
  fm->testSaveProgress();
  DtDataDistMgr* ddm = activeDdmMgr(fm, "getRangeBounds");
  // These zeros are the answer when there is no active manager: the caller then receives the
  // bounds 0, 0, and the trace shows them as well.
  unsigned long lower = 0, upper = 0;
  if (ddm) {
    DtDimBounds const bounds = ddm->getRangeBounds(r, 0, d);
    lower = bounds.getLowerBound();
    upper = bounds.getUpperBound();
  }
  QORRti::DtVerbose("RTI=>\tRange Bounds = %lu, %lu\n", lower, upper);
  return rti1516e::RangeBounds(lower, upper);
}

void DtRtiAmbassadorImplementor::setRangeBounds(rti1516e::RegionHandle region, rti1516e::DimensionHandle dimension,
                                                rti1516e::RangeBounds const& bounds) {
  DtFederateMgr* fm = prologue("setRangeBounds", true);
  if (!region.isValid()) throw rti1516e::InvalidRegion(invalidHandleText("setRangeBounds"));
  if (!dimension.isValid()) throw rti1516e::RegionDoesNotContainSpecifiedDimension(invalidHandleText("setRangeBounds"));
  unsigned long const r = rti1516e::makeRegionHandleImpl(region), d = rti1516e::makeDimensionHandleImpl(dimension);
  // Logs the bounds as requested, before the manager has accepted or refused them.
  QORRti::DtVerbose("RTI=>\t%lu %lu {%lu, %lu}\n", r, d, bounds.getLowerBound(), bounds.getUpperBound());
  fm->testSaveProgress();
  // With no active manager and no throwing configured, the new bounds are dropped and the method
  // returns normally.
  DtDataDistMgr* ddm = activeDdmMgr(fm, "setRangeBounds");
  // The DDM manager refuses a range whose lower bound is not below its upper bound, or beyond the dimension.
  if (ddm) ddm->setRangeBounds(r, 0, d, bounds.getLowerBound(), bounds.getUpperBound());
}

// ---- dimensions ----------------------------------------------------------------------------------------------

rti1516e::DimensionHandleSet DtRtiAmbassadorImplementor::getAvailableDimensionsForClassAttribute(
    rti1516e::ObjectClassHandle theClass, rti1516e::AttributeHandle attribute) {
  DtFederateMgr* fm = prologue("getAvailableDimensionsForClassAttribute", true);
  wchar_t const* const text = L"Unable to process getAvailableDimensionsForClassAttribute.";
  if (!theClass.isValid()) throw rti1516e::InvalidObjectClassHandle(text);
  if (!attribute.isValid()) throw rti1516e::InvalidAttributeHandle(text);
  unsigned long const c = rti1516e::makeObjectClassHandleImpl(theClass);
  unsigned long const a = rti1516e::makeAttributeHandleImpl(attribute);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", c, a);
  rti1516e::DimensionHandleSet result;
  // The handles have been tested by now, so an invalid one is refused even while the service is
  // off. Otherwise the disabled service yields an empty set.
  if (!dataDistEnabled("getAvailableDimensionsForClassAttribute")) {
    QORRti::DtVerbose << "RTI=>\tDimensions not available \n";
    return result;
  }
  DtFomClassMgr* fom = joinedFom(fm);
  try {
    // Only ObjectClassNotKnown is translated below; any other exception from the look-up reaches
    // the caller as it is.
    rti1516e::fillDimensionHandleSet(fom->getAvailableDimensionsForClassAttribute(c, a), result);
  } catch (rti1516e::ObjectClassNotKnown const&) {
    // A class handle of valid form that names no class: the service's own exception for a bad class.
    throw rti1516e::InvalidObjectClassHandle(text);
  }
  return result;
}

rti1516e::DimensionHandleSet DtRtiAmbassadorImplementor::getAvailableDimensionsForInteractionClass(
    rti1516e::InteractionClassHandle theClass) {
  DtFederateMgr* fm = prologue("getAvailableDimensionsForInteractionClass", true);
  if (!theClass.isValid())
    throw rti1516e::InvalidInteractionClassHandle(
        L"Unable to process getAvailableDimensionsForInteractionClass, invalid handle.");
  unsigned long const c = rti1516e::makeInteractionClassHandleImpl(theClass);
  QORRti::DtVerbose("RTI=>\t%lu\n", c);
  rti1516e::DimensionHandleSet result;
  // A disabled service gives an empty set here too, though without the extra trace line that the
  // class attribute version writes.
  if (!dataDistEnabled("getAvailableDimensionsForInteractionClass")) return result;
  rti1516e::fillDimensionHandleSet(joinedFom(fm)->getAvailableDimensionsForInteractionClass(c), result);
  return result;
}

rti1516e::DimensionHandle DtRtiAmbassadorImplementor::getDimensionHandle(std::wstring const& name) {
  DtFederateMgr* fm = prologue("getDimensionHandle", true);
  std::string const narrow = DtToString(name);
  // Leaves the trace line open for the handle to be added. Every way out below therefore has to
  // end the line itself, which explains the separate newlines.
  QORRti::DtVerbose("RTI=>\t%s - ", narrow.c_str());
  bool enabled = false;
  // The gate may throw while the trace line is open. The handler only ends the line and rethrows
  // the same exception, so the caller sees its original type.
  try {
    enabled = dataDistEnabled("getDimensionHandle");
  } catch (...) {
    QORRti::DtVerbose << "\n";
    throw;
  }
  if (!enabled) {
    QORRti::DtVerbose << "\n";
    return rti1516e::makeDimensionHandle(0);
  }
  // joinedFom() throws in the next statement if the model is missing, so the open trace line is
  // ended first.
  if (!fm->fom()) QORRti::DtVerbose << "\n";
  unsigned long const handle = joinedFom(fm)->dimHandle(narrow.c_str(), theGlobalSpace, true);
  QORRti::DtVerbose << " Handle = " << handle << "\n";
  return rti1516e::makeDimensionHandle(handle);
}

std::wstring DtRtiAmbassadorImplementor::getDimensionName(rti1516e::DimensionHandle dimension) {
  DtFederateMgr* fm = prologue("getDimensionName", true);
  if (!dimension.isValid()) throw rti1516e::InvalidDimensionHandle(L"Unable to process getDimensionName.");
  unsigned long const value = rti1516e::makeDimensionHandleImpl(dimension);
  QORRti::DtVerbose("RTI=>\t%lu\n", value);
  // The placeholder is returned as an ordinary name, so callers of a disabled service must not
  // take the result as proof that the dimension exists.
  if (!dataDistEnabled("getDimensionName")) {
    QORRti::DtVerbose("RTI=>\t%s\n", "InvalidDim");
    return L"InvalidDim";
  }
  char const* name = joinedFom(fm)->dimName(value, theGlobalSpace, true);
  // A null name is replaced by empty text both here and in the result, since neither printing with
  // %s nor building a string accepts a null pointer.
  QORRti::DtVerbose("RTI=>%s\n", name ? name : "");
  return DtToWString(name ? name : "");
}

unsigned long DtRtiAmbassadorImplementor::getDimensionUpperBound(rti1516e::DimensionHandle dimension) {
  DtFederateMgr* fm = prologue("getDimensionUpperBound", true);
  if (!dimension.isValid()) throw rti1516e::InvalidDimensionHandle(L"Unable to process getDimensionUpperBound.");
  unsigned long const value = rti1516e::makeDimensionHandleImpl(dimension);
  QORRti::DtVerbose("RTI=>\t%lu \n", value);
  // With the service off the result has every bit set, the largest unsigned long: 4294967295 where
  // the type has 32 bits, 18446744073709551615 where it has 64.
  if (!dataDistEnabled("getDimensionUpperBound")) return ~0ul;
  unsigned long const bound = joinedFom(fm)->dimUpperBound(value, theGlobalSpace, true);
  QORRti::DtVerbose("RTI=>\tUpperBound = %lu\n", bound);
  return bound;
}

// ---- normalising ---------------------------------------------------------------------------------------------

unsigned long DtRtiAmbassadorImplementor::normalizeFederateHandle(rti1516e::FederateHandle federate) {
  prologue("normalizeFederateHandle", true);
  if (!federate.isValid())
    throw rti1516e::RTIinternalError(L"Unable to process normalizeFederateHandle, invalid handle.");
  // Traced in full and masked only for the result: 131077 (0x20005) is logged as such and returned
  // as 5. Handles that differ only above the low 16 bits normalise to the same number.
  unsigned long const value = rti1516e::makeFederateHandleImpl(federate);
  QORRti::DtVerbose("RTI=>\t%lu\n", value);
  // The federate's number within its federation execution.
  return value & 0xFFFF;
}

unsigned long DtRtiAmbassadorImplementor::normalizeServiceGroup(rti1516e::ServiceGroup group) {
  prologue("normalizeServiceGroup", true);
  // The result is simply the enumerator's numeric value, with no range check, so it depends on how
  // ServiceGroup numbers its members.
  return static_cast<unsigned long>(group);
}
