// The interaction services with regions of both 1516 implementors: subscribing, unsubscribing and sending
// with regions. Each checks the class handle, opens the data-distribution gate, traces and hands the call to
// the interaction manager, whose DDM variant checks the regions.
#include <QOR/qzutil/qzHashKey.h>
#include "lrcGeneration.h"
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>

#include <string>

#include "DtToWString.h"
#include "ambImpShared.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionMgr.h"
#include "momManager.h"
#include "pHandValSet.h"
#include "timeMgr.h"

using QORRti::DtToString;
using QORRti::DtToWString;

namespace {

// Gives the numeric form of the class handle that the managers take. The services call it before
// dataDistEnabled, so a handle of invalid form throws even when data distribution is off. Passing
// here proves only the form: a valid handle may still name no class, a case regionTraceName allows
// for.
unsigned long regionClass(QORApi::InteractionClassHandle const& handle, char const* service) {
  if (!handle.isValid())
    throw QORApi::InteractionClassNotDefined(DtAmbTexts::invalidHandle(service));
  return QORApi::makeInteractionClassHandleImpl(handle);
}

// Turns a null interaction manager into an RTIinternalError, so callers can use the result without
// a test. They ask only after the data-distribution gate, so a disabled service returns without
// needing the manager.
DtInteractionMgr* regionInteractions(DtFederateMgr* fm, char const* service) {
  DtInteractionMgr* manager = fm->interMgr();
  if (!manager)
    throw QORApi::RTIinternalError(DtToWString(std::string(service) + ": the federate has no interaction manager"));
  return manager;
}

// Asks whether the class exists before asking for its name. Without an object model, or with a
// number that names no class, the trace gets a placeholder and the call goes on to the interaction
// manager.
std::string regionTraceName(DtFederateMgr* fm, unsigned long classHandle) {
  DtFomClassMgr* fom = fm->fom();
  if (fom && fom->interactionByHandle(classHandle)) return fom->interactionName(classHandle, true);
  return "InteractionClassNotDefined";
}

}  // namespace

void DtRtiAmbassadorImplementor::subscribeInteractionClassWithRegions(QORApi::InteractionClassHandle theClass,
                                                                      QORApi::RegionHandleSet const& regions,
                                                                      bool active) {
  char const* const service = "subscribeInteractionClassWithRegions";
  DtFederateMgr* fm = prologue(service, true);
  // The two DtAmbSave calls stand on either side of the handle check: an exception from early()
  // comes ahead of the one for a bad handle, an exception from late() after it.
  DtAmbSave::early(fm);
  unsigned long const handle = regionClass(theClass, service);
  DtAmbSave::late(fm);
  // With data distribution off, dataDistEnabled either throws or returns false, as the RID
  // parameters say. On false the caller gets a normal return although nothing was subscribed.
  if (!dataDistEnabled(service)) return;
  // The level test spares the class lookup and string building when nothing would be printed. The
  // temporary name lives until the end of the print call, so its c_str() stays valid there.
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s #regions: %lu\n", regionTraceName(fm, handle).c_str(), handle,
                      active ? "active" : "passive", static_cast<unsigned long>(regions.size()));
  // The region set goes on as given, even when empty; no region handle is looked at here.
  regionInteractions(fm, service)->subscribeInteractionClassWithRegions(handle, regions, active);
}

void DtRtiAmbassadorImplementor::unsubscribeInteractionClassWithRegions(QORApi::InteractionClassHandle theClass,
                                                                        QORApi::RegionHandleSet const& regions) {
  char const* const service = "unsubscribeInteractionClassWithRegions";
  DtFederateMgr* fm = prologue(service, true);
  DtAmbSave::early(fm);
  unsigned long const handle = regionClass(theClass, service);
  DtAmbSave::late(fm);
  // A false gate leaves existing subscriptions untouched, again with a normal return.
  if (!dataDistEnabled(service)) return;
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose("RTI=>\t%s(%lu) #regions: %lu\n", regionTraceName(fm, handle).c_str(), handle,
                      static_cast<unsigned long>(regions.size()));
  regionInteractions(fm, service)->unsubscribeInteractionClassWithRegions(handle, regions);
}

// The form without a time: it hands send() a null time pointer and drops the returned serial,
// since there is no retraction handle to build.
void DtRtiAmbassadorImplementor::sendInteractionWithRegions(QORApi::InteractionClassHandle theInteraction,
                                                            QORApi::ParameterHandleValueMap const& theParameterValues,
                                                            QORApi::RegionHandleSet const& regions,
                                                            QORApi::VariableLengthData const& theUserSuppliedTag) {
  char const* const service = "sendInteractionWithRegions";
  DtFederateMgr* fm = prologue(service, true);
  // A 1516-2000 send leaves the save and restore rule to the interaction manager.
  DtAmbSave::early(fm);
  unsigned long const handle = regionClass(theInteraction, service);
  if (!dataDistEnabled(service)) return;
  // The set only reads the map.
  DtPhvps const values(const_cast<QORApi::ParameterHandleValueMap*>(&theParameterValues));
  if (QORRti::DtNotifyLevel > 2) {
    QORRti::DtVerbose("RTI=>\t%s(%lu) #regions: %lu\n", regionTraceName(fm, handle).c_str(), handle,
                      static_cast<unsigned long>(regions.size()));
    values.print();
  }
  regionInteractions(fm, service)->send(handle, values, regions, nullptr, theUserSuppliedTag, false);
}

// The timed form: the serial from send() and the federate's own handle make up the retraction
// handle. For federate 3 and serial 17 the result is built from (3, 17).
QORApi::MessageRetractionHandle DtRtiAmbassadorImplementor::sendInteractionWithRegions(
    QORApi::InteractionClassHandle theInteraction, QORApi::ParameterHandleValueMap const& theParameterValues,
    QORApi::RegionHandleSet const& regions, QORApi::VariableLengthData const& theUserSuppliedTag,
    QORApi::LogicalTime const& theTime) {
  char const* const service = "sendInteractionWithRegions";
  DtFederateMgr* fm = prologue(service, true);
  // A 1516-2000 send leaves the save and restore rule to the interaction manager.
  DtAmbSave::early(fm);
  unsigned long const handle = regionClass(theInteraction, service);
  // The gate's result carries the federate's handle with serial 0, unlike the default-constructed
  // handle returned below when send() itself yields 0.
  if (!dataDistEnabled(service)) return QORApi::makeMessageRetractionHandle(fm->federateHandle(), 0);
  DtPhvps const values(const_cast<QORApi::ParameterHandleValueMap*>(&theParameterValues));
  if (QORRti::DtNotifyLevel > 2) {
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s #regions: %lu\n", regionTraceName(fm, handle).c_str(), handle,
                      DtToString(theTime.toString()).c_str(), static_cast<unsigned long>(regions.size()));
    values.print();
  }
  // The order matters: with time management off the time is not checked at all, and a missing time
  // manager counts as a refusal before it could be dereferenced. Standing after the trace, the
  // check lets a refused time still show there.
  if (myParams->timeMgmt() != 0 && (!fm->timeMgr() || !fm->timeMgr()->acceptsTimedSend(theTime)))
    throw QORApi::InvalidLogicalTime(DtAmbTexts::unable("sendInteractionWithRegions"));
  unsigned long const serial =
      regionInteractions(fm, service)->send(handle, values, regions, &theTime, theUserSuppliedTag, false);
  // Serial 0 means there is no message to retract, so the handle stays default-constructed.
  if (serial == 0) return QORApi::MessageRetractionHandle();
  return QORApi::makeMessageRetractionHandle(fm->federateHandle(), serial);
}
