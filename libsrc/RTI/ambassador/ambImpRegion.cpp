// The region and dimension services of both 1516 implementors, and the two normalising support services.
#include <QOR/qzutil/qzHashKey.h>
#include "lrcGeneration.h"
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <string>

#include "DtToWString.h"
#include "ambImpShared.h"
#include "connectMgr.h"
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

// A joined federate whose object model is not there yet: a 1516-2000 service names itself in the text.
DtFomClassMgr* joinedFom(DtFederateMgr* fm, char const* service) {
  DtFomClassMgr* fom = fm->fom();
#if defined(QOR_LRC_1516)
  if (!fom) throw QORApi::FederateNotExecutionMember(QORRti::DtToWString(service));
#else
  (void)service;
  if (!fom) throw QORApi::FederateNotExecutionMember(L"");
#endif
  return fom;
}

}  // namespace

DtDataDistMgr* DtRtiAmbassadorImplementor::activeDdmMgr(DtFederateMgr* federateMgr, char const* serviceName) {
  DtDataDistMgr* ddm = federateMgr->ddmMgr();
  if (ddm && ddm->active()) return ddm;
  if (myParams->throwExceptionForDisabledService()) {
    printDisabledService(serviceName);
    throwInternalError(DtString(serviceName) + " disabled");
  }
  return nullptr;
}

bool DtRtiAmbassadorImplementor::dataDistEnabled(char const* serviceName) {
  if (myParams->dataDistMgmt()) return true;
  if (myParams->throwExceptionForDisabledService()) {
    printDisabledService(serviceName);
    throwInternalError(DtString(serviceName) + " disabled");
  }
  return false;
}

// ---- regions -----------------------------------------------------------------------------------------------

QORApi::RegionHandle DtRtiAmbassadorImplementor::createRegion(QORApi::DimensionHandleSet const& dimensions) {
  std::string const count = std::to_string(dimensions.size());
  DtFederateMgr* fm = prologue("createRegion", true, true, count.c_str());
  fm->testSaveProgress();
  DtDataDistMgr* ddm = activeDdmMgr(fm, "createRegion");
  if (!ddm) return QORApi::makeRegionHandle(0);
  for (QORApi::DimensionHandle const& dimension : dimensions) {
    if (!dimension.isValid()) throw QORApi::InvalidDimensionHandle(DtAmbTexts::invalidHandle("createRegion"));
    std::string const name = DtToString(getDimensionName(dimension));
    QORRti::DtVerbose("RTI=>\tDim: %s\n", name.c_str());
  }
  std::set<unsigned long> values;
  QORApi::fillDimensionHandleSetImpl(dimensions, values);
  // The DDM manager of this federate may have changed during the dimension look-ups: ask again.
  return QORApi::makeRegionHandle(fm->ddmMgr()->createRegion(values));
}

void DtRtiAmbassadorImplementor::commitRegionModifications(QORApi::RegionHandleSet const& regions) {
  std::string const count = std::to_string(regions.size());
  DtFederateMgr* fm = prologue("commitRegionModifications", true, true, count.c_str());
  fm->testSaveProgress();
  DtDataDistMgr* ddm = activeDdmMgr(fm, "commitRegionModifications");
  if (!ddm) return;
  // Regions before a bad handle stay committed: validation and commit alternate.
  for (QORApi::RegionHandle const& region : regions) {
    if (!region.isValid()) throw QORApi::InvalidRegion(DtAmbTexts::invalidHandle("commitRegionModifications"));
    if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose("RTI=>\t%s\n", DtToString(region.toString()).c_str());
    ddm->notifyAboutRegionModification(QORApi::makeRegionHandleImpl(region));
  }
}

#if defined(QOR_LRC_1516)
void DtRtiAmbassadorImplementor::deleteRegion(QORApi::RegionHandle region) {
#else
void DtRtiAmbassadorImplementor::deleteRegion(QORApi::RegionHandle const& region) {
#endif
  DtFederateMgr* fm = prologue("deleteRegion", true);
  fm->testSaveProgress();
  DtDataDistMgr* ddm = activeDdmMgr(fm, "deleteRegion");
  if (!ddm) return;
  if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose("RTI=>\t%s\n", DtToString(region.toString()).c_str());
#if !defined(QOR_LRC_1516)
  if (!region.isValid()) throw QORApi::InvalidRegion(DtAmbTexts::invalidHandle("deleteRegion"));
#endif
  // A 1516-2000 handle goes to the DDM manager as it is: one of invalid form names no region it knows.
  ddm->deleteRegion(QORApi::makeRegionHandleImpl(region));
}

QORApi::DimensionHandleSet DtRtiAmbassadorImplementor::getDimensionHandleSet(QORApi::RegionHandle region) {
#if defined(QOR_LRC_1516)
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getDimensionHandleSet", count);
  QORRti::DtVerbose << "RTI=>getDimensionHandleSet(" << count << "):\n";
#else
  DtFederateMgr* fm = prologue("getDimensionHandleSet", true);
#endif
  QORRti::DtVerbose << "RTI=>\t" << DtToString(region.toString()).c_str() << "\n";
  if (!region.isValid()) throw QORApi::InvalidRegion(DtAmbTexts::invalidHandle("getDimensionHandleSet"));
  unsigned long const value = QORApi::makeRegionHandleImpl(region);
  QORRti::DtVerbose("RTI=>getDimensionHandleSet:\nRTI=>\t%lu\n", value);
  fm->testSaveProgress();
  QORApi::DimensionHandleSet result;
  DtDataDistMgr* ddm = activeDdmMgr(fm, "getDimensionHandleSet");
  if (!ddm) return result;
#if defined(QOR_LRC_1516)
  if (!ddm->getDimensionHandleSet(value, result)) throw QORApi::InvalidRegion(L"getDimensionHandleSet");
#else
  if (!ddm->getDimensionHandleSet(value, result)) throw QORApi::InvalidRegion(L"");
#endif
  return result;
}

QORApi::RangeBounds DtRtiAmbassadorImplementor::getRangeBounds(QORApi::RegionHandle region,
                                                                 QORApi::DimensionHandle dimension) {
#if defined(QOR_LRC_1516)
  // Counted first; the entry line follows the handle checks and carries the handles.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getRangeBounds", count);
#else
  DtFederateMgr* fm = prologue("getRangeBounds", true);
#endif
  if (!region.isValid()) throw QORApi::InvalidRegion(DtAmbTexts::invalidHandle("getRangeBounds"));
  if (!dimension.isValid()) throw QORApi::RegionDoesNotContainSpecifiedDimension(DtAmbTexts::invalidHandle("getRangeBounds"));
  unsigned long const r = QORApi::makeRegionHandleImpl(region), d = QORApi::makeDimensionHandleImpl(dimension);
#if defined(QOR_LRC_1516)
  traceHeader("getRangeBounds", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%lu %lu\n", r, d);
#else
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", r, d);
#endif
  fm->testSaveProgress();
  DtDataDistMgr* ddm = activeDdmMgr(fm, "getRangeBounds");
  unsigned long lower = 0, upper = 0;
  if (ddm) {
    DtDimBounds const bounds = ddm->getRangeBounds(r, 0, d);
    lower = bounds.getLowerBound();
    upper = bounds.getUpperBound();
  }
  QORRti::DtVerbose("RTI=>\tRange Bounds = %lu, %lu\n", lower, upper);
  return QORApi::RangeBounds(lower, upper);
}

void DtRtiAmbassadorImplementor::setRangeBounds(QORApi::RegionHandle region, QORApi::DimensionHandle dimension,
                                                QORApi::RangeBounds const& bounds) {
#if defined(QOR_LRC_1516)
  // Counted first; the entry line follows the handle checks and carries the handles.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("setRangeBounds", count);
#else
  DtFederateMgr* fm = prologue("setRangeBounds", true);
#endif
  if (!region.isValid()) throw QORApi::InvalidRegion(DtAmbTexts::invalidHandle("setRangeBounds"));
  if (!dimension.isValid()) throw QORApi::RegionDoesNotContainSpecifiedDimension(DtAmbTexts::invalidHandle("setRangeBounds"));
  unsigned long const r = QORApi::makeRegionHandleImpl(region), d = QORApi::makeDimensionHandleImpl(dimension);
#if defined(QOR_LRC_1516)
  traceHeader("setRangeBounds", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%lu %lu {%lu, %lu}\n", r, d, bounds.getLowerBound(), bounds.getUpperBound());
#else
  QORRti::DtVerbose("RTI=>\t%lu %lu {%lu, %lu}\n", r, d, bounds.getLowerBound(), bounds.getUpperBound());
#endif
  fm->testSaveProgress();
  DtDataDistMgr* ddm = activeDdmMgr(fm, "setRangeBounds");
  // The DDM manager refuses a range whose lower bound is not below its upper bound, or beyond the dimension.
  if (ddm) ddm->setRangeBounds(r, 0, d, bounds.getLowerBound(), bounds.getUpperBound());
}

// ---- dimensions ----------------------------------------------------------------------------------------------

QORApi::DimensionHandleSet DtRtiAmbassadorImplementor::getAvailableDimensionsForClassAttribute(
    QORApi::ObjectClassHandle theClass, QORApi::AttributeHandle attribute) {
#if defined(QOR_LRC_1516)
  // Counted first; the entry line follows the handle checks and carries the handles.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getAvailableDimensionsForClassAttribute", count);
#else
  DtFederateMgr* fm = prologue("getAvailableDimensionsForClassAttribute", true);
#endif
  std::wstring const text = DtAmbTexts::unable("getAvailableDimensionsForClassAttribute");
  if (!theClass.isValid()) throw QORApi::InvalidObjectClassHandle(text);
  if (!attribute.isValid()) throw QORApi::InvalidAttributeHandle(text);
  unsigned long const c = QORApi::makeObjectClassHandleImpl(theClass);
  unsigned long const a = QORApi::makeAttributeHandleImpl(attribute);
#if defined(QOR_LRC_1516)
  traceHeader("getAvailableDimensionsForClassAttribute", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%lu %lu\n", c, a);
#else
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", c, a);
#endif
  QORApi::DimensionHandleSet result;
  if (!dataDistEnabled("getAvailableDimensionsForClassAttribute")) {
    QORRti::DtVerbose << "RTI=>\tDimensions not available \n";
    return result;
  }
  DtFomClassMgr* fom = joinedFom(fm, "getAvailableDimensionsForClassAttribute");
  try {
    QORApi::fillDimensionHandleSet(fom->getAvailableDimensionsForClassAttribute(c, a), result);
  } catch (QORApi::ObjectClassNotKnown const&) {
    // A class handle of valid form that names no class: the service's own exception for a bad class, with the
    // object model's empty text in the 1516-2000 build.
#if defined(QOR_LRC_1516)
    throw QORApi::InvalidObjectClassHandle(L"");
#else
    throw QORApi::InvalidObjectClassHandle(text);
#endif
  }
  return result;
}

QORApi::DimensionHandleSet DtRtiAmbassadorImplementor::getAvailableDimensionsForInteractionClass(
    QORApi::InteractionClassHandle theClass) {
#if defined(QOR_LRC_1516)
  // Counted first; the entry line follows the handle checks and carries the handles.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getAvailableDimensionsForInteractionClass", count);
#else
  DtFederateMgr* fm = prologue("getAvailableDimensionsForInteractionClass", true);
#endif
  if (!theClass.isValid())
    throw QORApi::InvalidInteractionClassHandle(
        DtAmbTexts::invalidHandle("getAvailableDimensionsForInteractionClass"));
  unsigned long const c = QORApi::makeInteractionClassHandleImpl(theClass);
#if defined(QOR_LRC_1516)
  traceHeader("getAvailableDimensionsForInteractionClass", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%lu\n", c);
#else
  QORRti::DtVerbose("RTI=>\t%lu\n", c);
#endif
  QORApi::DimensionHandleSet result;
  if (!dataDistEnabled("getAvailableDimensionsForInteractionClass")) return result;
  DtFomClassMgr* fom = joinedFom(fm, "getAvailableDimensionsForInteractionClass");
  QORApi::fillDimensionHandleSet(fom->getAvailableDimensionsForInteractionClass(c), result);
  return result;
}

QORApi::DimensionHandle DtRtiAmbassadorImplementor::getDimensionHandle(std::wstring const& name) {
  DtFederateMgr* fm = prologue("getDimensionHandle", true);
  std::string const narrow = DtToString(name);
  QORRti::DtVerbose("RTI=>\t%s - ", narrow.c_str());
#if defined(QOR_LRC_1516)
  // The name line stays open: only the answer ends it.
  if (!dataDistEnabled("getDimensionHandle")) return QORApi::makeDimensionHandle(0);
#else
  bool enabled = false;
  try {
    enabled = dataDistEnabled("getDimensionHandle");
  } catch (...) {
    QORRti::DtVerbose << "\n";
    throw;
  }
  if (!enabled) {
    QORRti::DtVerbose << "\n";
    return QORApi::makeDimensionHandle(0);
  }
  if (!fm->fom()) QORRti::DtVerbose << "\n";
#endif
  DtFomClassMgr* fom = joinedFom(fm, "getDimensionHandle");
  QORApi::DimensionHandle const handle = QORApi::makeDimensionHandle(fom->dimHandle(narrow.c_str(), theGlobalSpace, true));
#if defined(QOR_LRC_1516)
  // The answer is a line of its own kind, after the open name line.
  QORRti::DtVerbose << "RTI=>\tHandle = " << DtToString(handle.toString()) << "\n";
#else
  QORRti::DtVerbose << " Handle = " << QORApi::makeDimensionHandleImpl(handle) << "\n";
#endif
  return handle;
}

std::wstring DtRtiAmbassadorImplementor::getDimensionName(QORApi::DimensionHandle dimension) {
#if defined(QOR_LRC_1516)
  // Counted first; the entry line follows the handle checks and carries the handles.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getDimensionName", count);
#else
  DtFederateMgr* fm = prologue("getDimensionName", true);
#endif
  if (!dimension.isValid()) throw QORApi::InvalidDimensionHandle(DtAmbTexts::unable("getDimensionName"));
  unsigned long const value = QORApi::makeDimensionHandleImpl(dimension);
#if defined(QOR_LRC_1516)
  traceHeader("getDimensionName", count, fm);
  QORRti::DtVerbose("\nRTI=>\t%lu\n", value);
#else
  QORRti::DtVerbose("RTI=>\t%lu\n", value);
#endif
  if (!dataDistEnabled("getDimensionName")) {
    QORRti::DtVerbose("RTI=>\t%s\n", "InvalidDim");
    return L"InvalidDim";
  }
  char const* name = joinedFom(fm, "getDimensionName")->dimName(value, theGlobalSpace, true);
  QORRti::DtVerbose("RTI=>%s\n", name ? name : "");
  return DtToWString(name ? name : "");
}

unsigned long DtRtiAmbassadorImplementor::getDimensionUpperBound(QORApi::DimensionHandle dimension) {
#if defined(QOR_LRC_1516)
  // Counted first; the entry line follows the handle checks and carries the handles.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("getDimensionUpperBound", count);
#else
  DtFederateMgr* fm = prologue("getDimensionUpperBound", true);
#endif
  if (!dimension.isValid()) throw QORApi::InvalidDimensionHandle(DtAmbTexts::unable("getDimensionUpperBound"));
  unsigned long const value = QORApi::makeDimensionHandleImpl(dimension);
#if defined(QOR_LRC_1516)
  traceHeader("getDimensionUpperBound", count, fm);
  QORRti::DtVerbose(" %lu \n", value);
#else
  QORRti::DtVerbose("RTI=>\t%lu \n", value);
#endif
  if (!dataDistEnabled("getDimensionUpperBound")) return ~0ul;
  unsigned long const bound = joinedFom(fm, "getDimensionUpperBound")->dimUpperBound(value, theGlobalSpace, true);
  QORRti::DtVerbose("RTI=>\tUpperBound = %lu\n", bound);
  return bound;
}

// ---- normalising ---------------------------------------------------------------------------------------------

#if defined(QOR_LRC_1516)
unsigned long DtRtiAmbassadorImplementor::normalizeFederateHandle(QORApi::FederateHandle federate) {
  // The joined check and the count without the entry line: the service's own trace below is its only line.
  DtFederateMgr* fm = checkedFedMgr("This federate not joined", true);
  checkConnectionKept("This federate not joined");
  validatedConnectMgr()->incrementServiceCallCount();
  if (!federate.isValid()) throw QORApi::RTIinternalError(L"normalizeFederateHandle");
  unsigned long const value = QORApi::makeFederateHandleImpl(federate);
  QORRti::DtVerbose("RTI=>normalizeFederateHandle(%lu - %lu , %lf - %lf):\nRTI=>\t%lu\n",
                    nakedConnectMgr()->serviceCallCount(), fm->tickCount(), elapsedRealTime(), absRealTime(), value);
  if (!fm->isJoinedFederate(value))
    throw QORApi::InvalidFederateHandle(L"Federate handle does not reference joined federate");
  return value;
}
#else
unsigned long DtRtiAmbassadorImplementor::normalizeFederateHandle(QORApi::FederateHandle federate) {
  prologue("normalizeFederateHandle", true);
  if (!federate.isValid())
    throw QORApi::RTIinternalError(L"Unable to process normalizeFederateHandle, invalid handle.");
  unsigned long const value = QORApi::makeFederateHandleImpl(federate);
  QORRti::DtVerbose("RTI=>\t%lu\n", value);
  // The federate's number within its federation execution.
  return value & 0xFFFF;
}
#endif

#if defined(QOR_LRC_1516)
unsigned long DtRtiAmbassadorImplementor::normalizeServiceGroup(QORApi::ServiceGroupIndicator group) {
#else
unsigned long DtRtiAmbassadorImplementor::normalizeServiceGroup(QORApi::ServiceGroup group) {
#endif
  prologue("normalizeServiceGroup", true);
  return static_cast<unsigned long>(group);
}
