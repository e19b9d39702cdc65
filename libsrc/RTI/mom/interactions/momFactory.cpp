/*
 * Fills a hash list from class handle to creator function and makes interaction objects from it.
 * The constructor runs populateMom(), which takes each row of a fixed table through three map()
 * overloads: the first finds the class by name in the FOM and widens its destinations, the second
 * walks the class and its subclasses, and the third stores the creator under one handle. create()
 * then needs a single lookup. Handles come from the FOM given at construction, so create() must be
 * asked with handles of that same FOM.
 */
#include "momFactory.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/bitMask.h>

#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "modAttrState.h"
#include "momServiceInteractions.h"
#if defined(QOR_LRC_13)
#include "momNames13.h"
#endif
#include "reqFedFomModData.h"
#include "reqFomModData.h"
#include "reqIntRec.h"
#include "reqIntSent.h"
#include "reqMimData.h"
#include "reqObjInfo.h"
#include "reqObjOwned.h"
#include "reqObjRef.h"
#include "reqObjUpd.h"
#include "reqPub.h"
#include "reqRefRec.h"
#include "reqSub.h"
#include "reqSyncPointStatus.h"
#include "reqSyncPoints.h"
#include "reqUpdSent.h"
#include "setExcLog.h"
#include "setFederateSwitches.h"
#include "setSerRep.h"
#include "setSwitches.h"
#include "setTiming.h"

namespace {

// The hash list holds untyped values; the creators travel through them as such.
void* valueOf(DtMomInteractionFactory::Creator creator) { return reinterpret_cast<void*>(creator); }
// A null value comes back as a null function pointer, which create() relies on for handles that
// were never mapped.
DtMomInteractionFactory::Creator creatorOf(void* value) {
  return reinterpret_cast<DtMomInteractionFactory::Creator>(value);
}

// Adding and looking up must both build the key here, since just the low 32 bits of the handle
// count. Where unsigned long has 64 bits, 0x100000005 gives the same key as 5.
QORRti::DtIntHashKey keyOf(unsigned long classHandle) {
  return QORRti::DtIntHashKey(static_cast<unsigned int>(classHandle & 0xFFFFFFFFul));
}

// One table row: the full class name to look up in the FOM and the function that makes its object.
struct MomClass {
  char const* name;
  DtMomInteractionFactory::Creator creator;
};

// The request, adjust and service classes the engine receives; reports are only sent and are not here.
MomClass const theMomClasses[] = {
    {DtModifyAttributeStateInteraction::theInteractionName, &DtModifyAttributeStateInteraction::create},
    {DtSetExceptionLoggingInteraction::theInteractionName, &DtSetExceptionLoggingInteraction::create},
    {DtSetTimingInteraction::theInteractionName, &DtSetTimingInteraction::create},
    {DtSetServiceReportingInteraction::theInteractionName, &DtSetServiceReportingInteraction::create},
#if !defined(QOR_LRC_13)
    // The HLA 1.3 MOM has no switch adjustments and no synchronization point requests.
    {DtSetFederationSwitchesInteraction::theInteractionName, &DtSetFederationSwitchesInteraction::create},
    {DtSetFederateSwitchesInteraction::theInteractionName, &DtSetFederateSwitchesInteraction::create},
#endif
    {DtRequestPublicationsInteraction::theInteractionName, &DtRequestPublicationsInteraction::create},
    {DtRequestSubscriptionsInteraction::theInteractionName, &DtRequestSubscriptionsInteraction::create},
    {DtRequestObjectsOwnedInteraction::theInteractionName, &DtRequestObjectsOwnedInteraction::create},
    {DtRequestObjectsUpdatedInteraction::theInteractionName, &DtRequestObjectsUpdatedInteraction::create},
    {DtRequestObjectsReflectedInteraction::theInteractionName, &DtRequestObjectsReflectedInteraction::create},
    {DtRequestUpdatesSentInteraction::theInteractionName, &DtRequestUpdatesSentInteraction::create},
    {DtRequestInteractionsSentInteraction::theInteractionName, &DtRequestInteractionsSentInteraction::create},
    {DtRequestReflectionsReceivedInteraction::theInteractionName, &DtRequestReflectionsReceivedInteraction::create},
    {DtRequestInteractionsReceivedInteraction::theInteractionName, &DtRequestInteractionsReceivedInteraction::create},
    {DtRequestObjectInformationInteraction::theInteractionName, &DtRequestObjectInformationInteraction::create},
#if !defined(QOR_LRC_13)
    {DtRequestSyncPointsInteraction::theInteractionName, &DtRequestSyncPointsInteraction::create},
    {DtRequestSyncPointStatusInteraction::theInteractionName, &DtRequestSyncPointStatusInteraction::create},
#endif
#if !defined(QOR_LRC_1516) && !defined(QOR_LRC_13)
    // The 1516-2000 MOM has no FOM modules and no MIM.
    {DtRequestFomModuleDataInteraction::theInteractionName, &DtRequestFomModuleDataInteraction::create},
    {DtRequestFederationFomModuleDataInteraction::theInteractionName,
     &DtRequestFederationFomModuleDataInteraction::create},
    {DtRequestMimDataInteraction::theInteractionName, &DtRequestMimDataInteraction::create},
#endif
// The service classes, in the order of their list.
#define DT_MOM_SERVICE_ROW(Name) {Dt##Name##Interaction::theInteractionName, &Dt##Name##Interaction::create},
#define DT_MOM_PERFORMED_ROW(Name, operation) DT_MOM_SERVICE_ROW(Name)
    DT_MOM_SERVICE_INTERACTIONS(DT_MOM_PERFORMED_ROW, DT_MOM_SERVICE_ROW)
#undef DT_MOM_PERFORMED_ROW
#undef DT_MOM_SERVICE_ROW
};

}  // namespace

DtMomInteractionFactory::DtMomInteractionFactory(DtFomClassMgr* fom)
    : creators(QORRti::DtHashlist::theDfltNumBuckets), myFom(fom) {
  // A virtual call from a constructor runs this class's version, so a subclass's override of
  // populateMom() or map() takes no part in this first filling. The hash list and myFom are
  // already set by now, as the mapping needs both.
  populateMom();
}

DtMomInteractionFactory::~DtMomInteractionFactory() {}

DtMomInteraction* DtMomInteractionFactory::create(unsigned long classHandle) const {
  // The new object may still need a handle mapper: DtModifyAttributeStateInteraction starts
  // without one, and its setFromPhvps() returns false until setHandleMapper() has been called.
  Creator const creator = creatorOf(creators.lookup(keyOf(classHandle)));
  return creator ? creator() : nullptr;
}

void DtMomInteractionFactory::populateMom() {
  // Both counts start over, so a second run does not add to the first. Afterwards they sum to the
  // number of table rows; with a null FOM each row counts as bad.
  myBadMappingCount = myMappedCount = 0;
  for (MomClass const& cls : theMomClasses)
    if (map(cls.name, cls.creator))
      ++myMappedCount;
    else
      ++myBadMappingCount;
}

bool DtMomInteractionFactory::map(char const* className, Creator creator) {
  // A null FOM is treated like a FOM that lacks the class, so the factory can be built without one
  // and simply maps nothing.
  DtInteractionClassInfo* cls = myFom ? myFom->interactionByName(className) : nullptr;
  if (!cls) {
    // HLA 1.3 federates know the MOM by its HLA 1.3 names, under which the class was looked up.
#if defined(QOR_LRC_13)
    char const* const shown = DtMomName13(className);
#else
    char const* const shown = className;
#endif
    // The empty text replaces a null name, which must not be passed to %s.
    QORRti::DtVerbose("MOM class \"%s\" is missing from FOM\n", shown ? shown : "");
    return false;
  }
  // The mask is taken from the class, filled and then put back as an override. This is done here
  // for the named class alone; the map() call after it gives the subclasses the creator but does
  // not touch their destinations.
  DtBitMask everyone = cls->getDestinations(true);
  everyone.reset(true);
  cls->overrideDestinations(everyone);
  map(cls, creator);
  return true;
}

// Suppose HLAmodifyAttributeState has handle 40 and a subclass in the FOM has handle 41. Both are
// mapped to the same creator, so create(41) returns a DtModifyAttributeStateInteraction. That
// object looks its handle up by its own fixed name and so reports 40, and callbacks registered for
// 40 are the ones that run. The recursion ends at classes without subclasses.
void DtMomInteractionFactory::map(DtInteractionClassInfo* cls, Creator creator) {
  if (!cls) return;
  map(static_cast<unsigned long>(cls->handle()), creator);
  for (DtInteractionClassInfo* subclass : cls->subclasses()) map(subclass, creator);
}

void DtMomInteractionFactory::map(unsigned long classHandle, Creator creator) {
  creators.add(keyOf(classHandle), valueOf(creator));
}
