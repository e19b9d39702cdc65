// The HLA 1.3 region and routing-space services: the frame of the implementor's core, the data-distribution
// switch (the DDM manager's own answer, or the RID's), the conversion of the federate's region objects into the
// engine's regions (refusing region objects this library did not make) and one call into the DDM, object or
// interaction manager.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <memory>
#include <string>
#include <vector>

#include "ambImp13.h"
#include "apiValues13.h"
#include "attributeHandleSet.h"
#include "ddmMgr.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "interactionMgr.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "pHandValSet.h"
#include "region.h"
#include "regionContext13.h"
#include "rtiObject.h"
#include "spaceInfo.h"
#include "timeMgr.h"
#include "valueSets13.h"

namespace {

// A null name or tag is taken as the empty string, so the traces can print it with %s and
// registerNamed and the object manager get a real string.
char const* text(char const* value) { return value ? value : ""; }

// The region's engine handle, widened to match %lu. getRegionToken returns this same value as the
// region's token, so the numbers in the trace can be compared with the tokens a federate holds.
unsigned long tokenOf(DtRegion const* region) { return static_cast<unsigned long>(region->handle()); }

// For the trace lines: a missing model or an unknown handle gives a placeholder text instead of an
// exception, so that the refusal of a bad class is left to the manager called afterwards. The
// string is returned by value and lives to the end of the caller's statement, which is long enough
// for the c_str() passed to DtVerbose.
std::string className(DtFederateMgr* fm, RTI::ObjectClassHandle handle) {
  DtFomClassMgr* fom = fm->fom();
  DtObjectClassInfo* info = fom ? fom->classByHandle(handle) : nullptr;
  return info ? std::string(info->name().c_str()) : "ObjectClassNotDefined";
}

std::string interactionName(DtFederateMgr* fm, RTI::InteractionClassHandle handle) {
  DtFomClassMgr* fom = fm->fom();
  DtInteractionClassInfo* info = fom ? fom->interactionByHandle(handle) : nullptr;
  return info ? std::string(info->name().c_str()) : "InteractionClassNotDefined";
}

char const* mode(RTI::Boolean active) { return active != RTI::RTI_FALSE ? "active" : "passive"; }

// The parameter set's dump at trace levels.
void printParameters(RTI::ParameterHandleValuePairSet const& set) {
  // A set of another implementation makes the pointer cast yield null and is passed over without a
  // dump, so tracing does not decide whether the set is accepted; its conversion is a separate
  // step in the senders.
  if (auto const* own = dynamic_cast<DtPhvps13 const*>(&set)) own->print();
}

// Turns a missing object manager into an API exception before it is called through. Callers use
// the result directly, without a test of their own.
DtObjectMgr* objectsOf(DtFederateMgr* fm) {
  DtObjectMgr* objects = fm->objMgr();
  if (!objects) throw RTI::RTIinternalError("The joined federate has no object manager.");
  return objects;
}

// The counterpart of objectsOf for the interaction services; the result is not null.
DtInteractionMgr* interactionsOf(DtFederateMgr* fm) {
  DtInteractionMgr* interactions = fm->interMgr();
  if (!interactions) throw RTI::RTIinternalError("The joined federate has no interaction manager.");
  return interactions;
}

}  // namespace

// Makes the region in the DDM manager first and then wraps it in a new object for the federate.
// That object is the federate's until it is passed to deleteRegion, which frees it. With DDM off
// the answer is a null pointer and nothing is made.
RTI::Region* DtRtiAmbassadorImplementor::createRegion(RTI::SpaceHandle theSpace, RTI::ULong numberOfExtents) {
  DtFederateMgr* fm = enter("createRegion", true);
  // The guard lives until the method returns or throws, so the save test, the conversions and the
  // manager call below all run inside it.
  DtConcurrentAccessCheck guard(&myInService);
  // Comes before the DDM switch, so a save or restore in progress is answered first even where DDM
  // is off.
  fm->testSaveProgress();
  // One call answers two questions: whether DDM is on and which manager serves it. Null means off,
  // and the service is then reported as disabled rather than refused with an exception.
  DtDataDistMgr* ddm = activeDdm(fm);
  if (!ddm) {
    disabled("createRegion", "createRegion disabled");
    return nullptr;
  }
  // The level is tested first because the space name is looked up just for the trace. An unknown
  // space is printed with a placeholder and the call goes on, which leaves the refusal to the
  // manager.
  if (QORRti::DtNotifyLevel >= 3) {
    DtFomClassMgr* fom = fm->fom();
    char const* space = fom ? fom->spaceName(theSpace, false) : nullptr;
    QORRti::DtVerbose("RTI=>\t%s(%lu) %lu\n", space ? space : "SpaceNotDefined", static_cast<unsigned long>(theSpace),
                      static_cast<unsigned long>(numberOfExtents));
  }
  // The manager refuses a space that is none and a region without extents (the fixed grid says which).
  DtRegion* region = ddm->localRegion(ddm->createRegion(theSpace, numberOfExtents));
  // The wrapper gets the space handle as the federate gave it, beside the engine's region.
  // getRegion, which has just a token to go by, builds its wrapper from the region alone.
  return new DtRegion13(region, theSpace);
}

void DtRtiAmbassadorImplementor::notifyAboutRegionModification(RTI::Region& theRegion) {
  DtFederateMgr* fm = enter("notifyAboutRegionModification", true);
  // The conversion stands before the guard, the save test and the DDM switch here, so a region
  // object of another library is refused even with DDM off. In the other services that take a
  // region, the switch is read first.
  DtRegion* region = engineRegion(theRegion);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  DtDataDistMgr* ddm = activeDdm(fm);
  if (!ddm) {
    disabled("notifyAboutRegionModification", "notifyAboutRegionModification disabled");
    return;
  }
  QORRti::DtVerbose("RTI=>\t%lu\n", tokenOf(region));
  // Being a region object of this library is not enough: its handle must also be among the DDM
  // manager's local regions. This has to precede the commit below, which relies on it.
  if (!ddm->isMemberLocalRegions(region->handle())) throw RTI::RegionNotKnown("");
  // The region is this federate's: the commit refuses extents with a bound never set (InvalidExtents).
  ddm->notifyAboutRegionModification(region);
}

// The region object goes only once the engine has let go of its region; a refused delete leaves it to the
// federate.
void DtRtiAmbassadorImplementor::deleteRegion(RTI::Region* theRegion) {
  DtFederateMgr* fm = enter("deleteRegion", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  DtDataDistMgr* ddm = activeDdm(fm);
  if (!ddm) {
    disabled("deleteRegion", "deleteRegion disabled");
    return;
  }
  // A null pointer is reported and otherwise ignored, not refused. The test must stay ahead of the
  // conversion, which dereferences the pointer.
  if (theRegion == nullptr) {
    QORRti::DtVerbose("Warning: Region pointer was null\n");
    return;
  }
  DtRegion* region = engineRegion(*theRegion);
  // Traced before the engine deletes the region, because the token is read from it.
  QORRti::DtVerbose("RTI=>\t%lu\n", tokenOf(region));
  ddm->deleteRegion(region);
  // Frees the object passed in and no other. getRegion makes a new object at each call, so another
  // object may exist for the same region; it is not touched here.
  delete theRegion;
}

namespace {

// The wrappers of the entries; a null entry stays null (refused with the other entries). Any other object that is
// not a region of this library is never read as one of ours (undefined behaviour): the distributed manager, which
// refuses a null entry after its class and attribute checks, gets it as null, so that those checks come first; the
// fixed grid, which passes over null entries, has it refused here.
std::vector<DtRegion13*> ownRegions(RTI::Region** theRegions, RTI::ULong count, bool grid) {
  // Entry i of the result belongs to theRegions[i] and so to attribute i; the caller hands both
  // arrays on with one count. With a count of zero the vector is empty and theRegions is not read.
  std::vector<DtRegion13*> regions(count, nullptr);
  for (RTI::ULong i = 0; i < count; ++i) {
    if (theRegions[i] == nullptr) continue;
    // The cast tells this library's objects from others. For the entries ours, null, foreign the
    // result is ours, null, null without the grid; with the grid the third entry throws
    // RegionNotKnown, while the null second one still passes.
    regions[i] = dynamic_cast<DtRegion13*>(theRegions[i]);
    if (regions[i] == nullptr && grid) throw RTI::RegionNotKnown("");
  }
  return regions;
}

// Reads one attribute for each entry of regions, so theAttributes must hold at least
// regions.size() handles. The callers size both by the same count.
void traceEntries(RTI::AttributeHandle const* theAttributes, std::vector<DtRegion13*> const& regions) {
  if (QORRti::DtNotifyLevel < 3) return;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    // Two tests are needed, since an entry may be null and a wrapper may hold no engine region;
    // tokenOf would read through a null pointer in either case. Both are printed as a null region
    // pointer.
    if (regions[i] != nullptr && regions[i]->regionImpl() != nullptr)
      QORRti::DtVerbose("RTI=>\t%lu %lu\n", static_cast<unsigned long>(theAttributes[i]),
                        tokenOf(regions[i]->regionImpl()));
    else
      QORRti::DtVerbose("RTI=>\t%lu null region pointer\n", static_cast<unsigned long>(theAttributes[i]));
  }
}

// Null arrays with a count would be read through (a crash): refused before any entry is looked at.
void checkArrays(RTI::AttributeHandle* theAttributes, RTI::Region** theRegions, RTI::ULong count) {
  // With a count of zero null arrays are accepted, because the loops that read them then do not
  // run. Null entries inside an array are not looked at here; ownRegions deals with them.
  if (count != 0 && (theAttributes == nullptr || theRegions == nullptr))
    throw RTI::RTIinternalError("registerObjectInstanceWithRegion: the attribute or region array is null.");
}

}  // namespace

// Registers an object under a name, with attributes and regions paired by index: theAttributes[i]
// goes with theRegions[i]. The answer is 0 when DDM is off. The object manager is reached through
// registerNamed, which is given the registration as a callback.
RTI::ObjectHandle DtRtiAmbassadorImplementor::registerObjectInstanceWithRegion(RTI::ObjectClassHandle theClass,
                                                                               char const* theObject,
                                                                               RTI::AttributeHandle* theAttributes,
                                                                               RTI::Region** theRegions,
                                                                               RTI::ULong theNumberOfHandles) {
  DtFederateMgr* fm = enter("registerObjectInstanceWithRegion", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // Just the on or off answer matters here; the registration itself goes to the object manager, so
  // the DDM manager's pointer is not kept.
  if (!activeDdm(fm)) {
    disabled("registerObjectInstanceWithRegion", "registerObjectInstanceWithRegion disabled");
    return 0;
  }
  // Has to stay ahead of ownRegions, which indexes theRegions, and of traceEntries, which indexes
  // theAttributes.
  checkArrays(theAttributes, theRegions, theNumberOfHandles);
  // The last argument picks the treatment of foreign entries by the kind of DDM in use: a nonzero
  // ddmFixedGrid has them refused at once, otherwise they go on as null.
  std::vector<DtRegion13*> regions = ownRegions(theRegions, theNumberOfHandles, myParams->ddmFixedGrid() != 0);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s %lu\n", className(fm, theClass).c_str(), static_cast<unsigned long>(theClass),
                      text(theObject), static_cast<unsigned long>(theNumberOfHandles));
  traceEntries(theAttributes, regions);
  // Reserved where the RID reserves names, as registerObjectInstance does: the region managers check only the
  // objects this federate knows, so a name another federate holds would be registered twice, where the API
  // answers a name in use with ObjectAlreadyRegistered.
  return registerNamed(fm, text(theObject), [&]() -> std::uint64_t {
    // The callback captures the locals by reference, regions among them, so it has to run before
    // this method returns. Its return type is written out as 64 bits, the width in which
    // registerNamed receives the engine's handle.
    return objectsOf(fm)->registerObjectInstanceWithRegion(theClass, theAttributes, regions.data(), theNumberOfHandles,
                                                           text(theObject));
  });
}

// The same registration without a name from the federate: there is nothing to reserve, so
// registerNamed is left out and the object manager is called directly with a null name. The array
// checks and the conversion keep the same order as in the named form.
RTI::ObjectHandle DtRtiAmbassadorImplementor::registerObjectInstanceWithRegion(RTI::ObjectClassHandle theClass,
                                                                               RTI::AttributeHandle* theAttributes,
                                                                               RTI::Region** theRegions,
                                                                               RTI::ULong theNumberOfHandles) {
  DtFederateMgr* fm = enter("registerObjectInstanceWithRegion", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (!activeDdm(fm)) {
    disabled("registerObjectInstanceWithRegion", "registerObjectInstanceWithRegion disabled");
    return 0;
  }
  checkArrays(theAttributes, theRegions, theNumberOfHandles);
  std::vector<DtRegion13*> regions = ownRegions(theRegions, theNumberOfHandles, myParams->ddmFixedGrid() != 0);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %lu\n", className(fm, theClass).c_str(), static_cast<unsigned long>(theClass),
                      static_cast<unsigned long>(theNumberOfHandles));
  traceEntries(theAttributes, regions);
  // Without registerNamed in between, the conversion of the engine's handle to the API's type is
  // done here by DtHandle13.
  return DtHandle13(objectsOf(fm)->registerObjectInstanceWithRegion(theClass, theAttributes, regions.data(),
                                                                    theNumberOfHandles, nullptr),
                    "object instance");
}

void DtRtiAmbassadorImplementor::associateRegionForUpdates(RTI::Region& theRegion, RTI::ObjectHandle theObject,
                                                           RTI::AttributeHandleSet const& theAttributes) {
  DtFederateMgr* fm = enter("associateRegionForUpdates", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // The report's spelling is the system's own.
  if (!activeDdm(fm)) {
    disabled("assosciateRegionForUpdates", "associateRegionForUpdates disabled");
    return;
  }
  // Region and set are both converted before the object manager is called, so a refusal by either
  // conversion leaves the associations as they were. With DDM off neither conversion is reached.
  DtRegion* region = engineRegion(theRegion);
  DtAttributeHandleSet set = engineSet(theAttributes);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", tokenOf(region), static_cast<unsigned long>(theObject));
  set.print();
  objectsOf(fm)->associateRegionForUpdates(*region, theObject, set);
}

void DtRtiAmbassadorImplementor::unassociateRegionForUpdates(RTI::Region& theRegion, RTI::ObjectHandle theObject) {
  DtFederateMgr* fm = enter("unassociateRegionForUpdates", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  // Follows ddmEnabled, the RID's switch, where the services above ask activeDdm for the manager.
  // The services from here to the end of the file do the same, so they can pass this point without
  // a DDM manager having been looked at.
  if (!ddmEnabled()) {
    disabled("unassociateRegionForUpdates", "unassociateRegionForUpdates disabled");
    return;
  }
  DtRegion* region = engineRegion(theRegion);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", tokenOf(region), static_cast<unsigned long>(theObject));
  objectsOf(fm)->unassociateRegionForUpdates(*region, theObject);
}

// An empty set unsubscribes the class from the region.
void DtRtiAmbassadorImplementor::subscribeObjectClassAttributesWithRegion(RTI::ObjectClassHandle theClass,
                                                                          RTI::Region& theRegion,
                                                                          RTI::AttributeHandleSet const& attributeList,
                                                                          RTI::Boolean active) {
  DtFederateMgr* fm = enter("subscribeObjectClassAttributesWithRegion", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (!ddmEnabled()) {
    disabled("subscribeObjectClassAttributesWithRegion", "subscribeObjectClassAttributesWithRegion disabled");
    return;
  }
  DtRegion* region = engineRegion(theRegion);
  // Converted before the choice below, because the size of the engine's set, not of the federate's
  // object, decides between subscribing and unsubscribing.
  DtAttributeHandleSet const set = engineSet(attributeList);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %lu %s\n", className(fm, theClass).c_str(), static_cast<unsigned long>(theClass),
                      tokenOf(region), mode(active));
  set.print();
  // For an empty set the active flag plays no part: it appears in the trace but is not handed on.
  // With two attributes, for example, the second call is made with both and the flag; with none,
  // the first call names just the class and the region.
  if (set.size() == 0)
    objectsOf(fm)->unsubscribeObjectClassWithRegion(theClass, *region);
  else
    objectsOf(fm)->subscribeObjectClassAttributesWithRegion(theClass, *region, set, active == RTI::RTI_TRUE);
}

// The header of this one has no colon: the system's own.
void DtRtiAmbassadorImplementor::unsubscribeObjectClassWithRegion(RTI::ObjectClassHandle theClass,
                                                                  RTI::Region& theRegion) {
  DtFederateMgr* fm = validateIsJoined("unsubscribeObjectClassWithRegion");
  // This service writes its header itself instead of through enter. The service count is raised
  // inside the argument list, so removing or moving the trace would also change the count.
  QORRti::DtVerbose("RTI=>unsubscribeObjectClassWithRegion( %lu - %lu , %lf - %lf )\n", incrementServiceCallCount(),
                    fm->tickCount(), elapsedRealTime(), absRealTime());
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (!ddmEnabled()) {
    disabled("unsubscribeObjectClassWithRegion", "unsubscribeObjectClassWithRegion disabled");
    return;
  }
  DtRegion* region = engineRegion(theRegion);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %lu\n", className(fm, theClass).c_str(), static_cast<unsigned long>(theClass),
                      tokenOf(region));
  objectsOf(fm)->unsubscribeObjectClassWithRegion(theClass, *region);
}

// Subscribes the whole class in the region; there is no parameter list and so no empty case as in
// the object class service. To unsubscribe, the federate must call the service below.
void DtRtiAmbassadorImplementor::subscribeInteractionClassWithRegion(RTI::InteractionClassHandle theClass,
                                                                     RTI::Region& theRegion, RTI::Boolean active) {
  DtFederateMgr* fm = enter("subscribeInteractionClassWithRegion", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (!ddmEnabled()) {
    disabled("subscribeInteractionClassWithRegion", "subscribeInteractionClassWithRegion disabled");
    return;
  }
  DtRegion* region = engineRegion(theRegion);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %lu %s\n", interactionName(fm, theClass).c_str(),
                      static_cast<unsigned long>(theClass), tokenOf(region), mode(active));
  interactionsOf(fm)->subscribeInteractionClassWithRegion(theClass, *region, active == RTI::RTI_TRUE);
}

void DtRtiAmbassadorImplementor::unsubscribeInteractionClassWithRegion(RTI::InteractionClassHandle theClass,
                                                                       RTI::Region& theRegion) {
  DtFederateMgr* fm = enter("unsubscribeInteractionClassWithRegion", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (!ddmEnabled()) {
    disabled("unsubscribeInteractionClassWithRegion", "unsubscribeInteractionClassWithRegion disabled");
    return;
  }
  DtRegion* region = engineRegion(theRegion);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %lu\n", interactionName(fm, theClass).c_str(),
                      static_cast<unsigned long>(theClass), tokenOf(region));
  interactionsOf(fm)->unsubscribeInteractionClassWithRegion(theClass, *region);
}

// Sends an interaction with a time through a region. The time is converted and tested before the
// parameters are, and nothing reaches the interaction manager until every conversion has
// succeeded.
RTI::EventRetractionHandle DtRtiAmbassadorImplementor::sendInteractionWithRegion(
    RTI::InteractionClassHandle theInteraction, RTI::ParameterHandleValuePairSet const& theParameters,
    RTI::FedTime const& theTime, char const* theTag, RTI::Region const& theRegion) {
  DtFederateMgr* fm = enter("sendInteractionWithRegion", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (!ddmEnabled()) {
    disabled("sendInteractionWithRegion", "sendInteractionWithRegion disabled");
    // With DDM off nothing is sent, and the handle has zero for both serial number and federate.
    return RTI::EventRetractionHandle{0, 0};
  }
  DtRegion* region = engineRegion(theRegion);
  if (QORRti::DtNotifyLevel >= 3) {
    int const length = theTime.getPrintableLength();
    // One byte more than the printable length, for the terminator, and zeroed by the trailing
    // parentheses. A length of 5 gives 6 bytes; a length of zero or less gives a single zero byte,
    // so the buffer is still a valid, empty string.
    std::unique_ptr<char[]> printable(new char[length > 0 ? length + 1 : 1]());
    // The cast is needed because theTime is const and getPrintableString is not a const method.
    const_cast<RTI::FedTime&>(theTime).getPrintableString(printable.get());
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s %s %lu\n", interactionName(fm, theInteraction).c_str(),
                      static_cast<unsigned long>(theInteraction), printable.get(), text(theTag), tokenOf(region));
  }
  printParameters(theParameters);
  // The converted time is owned here and lent to send as a raw pointer, so it must live until that
  // call has returned.
  std::unique_ptr<QORApi::LogicalTime> const time = engineTime(theTime);
  // The time manager is asked just when the RID has time management on; with timeMgmt at 0 no time
  // is refused at this point. A refused time throws before the parameters are converted, so
  // nothing is sent.
  if (myParams->timeMgmt() != 0 && !timeMgr(fm)->acceptsTimedSend(*time))
    throw RTI::InvalidFederationTime("Unable to process sendInteractionWithRegion.");
  // Filled by engineParameters together with the map. Both are handed to parameters by address,
  // and being declared before it they are destroyed after it; keep this order.
  DtPhvps::WireEntries wire;
  QORApi::ParameterHandleValueMap map = engineParameters(theParameters, &wire);
  DtPhvps parameters(&map);
  parameters.setWireOrder(&wire);
  // The interaction is sent: the handle carries the serial number's low 32 bits.
  RTI::UniqueID const serial = static_cast<RTI::UniqueID>(
      interactionsOf(fm)->send(theInteraction, parameters, time.get(), DtTagToEngine13(theTag), *region, false));
  // The second half of the handle is this federate's own handle, so the serial number is paired
  // with the federate that sent the interaction.
  return RTI::EventRetractionHandle{serial, static_cast<RTI::FederateHandle>(fm->federateHandle())};
}

// The form without a time: there is no time to convert or test, and no retraction handle is
// returned. When DDM is off the call just reports that and returns.
void DtRtiAmbassadorImplementor::sendInteractionWithRegion(RTI::InteractionClassHandle theInteraction,
                                                           RTI::ParameterHandleValuePairSet const& theParameters,
                                                           char const* theTag, RTI::Region const& theRegion) {
  DtFederateMgr* fm = enter("sendInteractionWithRegion", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (!ddmEnabled()) {
    disabled("sendInteractionWithRegion", "sendInteractionWithRegion disabled");
    return;
  }
  DtRegion* region = engineRegion(theRegion);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %s %lu\n", interactionName(fm, theInteraction).c_str(),
                      static_cast<unsigned long>(theInteraction), text(theTag), tokenOf(region));
  printParameters(theParameters);
  // Same order as in the timed form: wire and map first, then parameters, which takes the
  // addresses of both.
  DtPhvps::WireEntries wire;
  QORApi::ParameterHandleValueMap map = engineParameters(theParameters, &wire);
  DtPhvps parameters(&map);
  parameters.setWireOrder(&wire);
  // The null pointer in the place of the time is what marks the interaction as sent without one.
  interactionsOf(fm)->send(theInteraction, parameters, nullptr, DtTagToEngine13(theTag), *region, false);
}

void DtRtiAmbassadorImplementor::requestClassAttributeValueUpdateWithRegion(
    RTI::ObjectClassHandle theClass, RTI::AttributeHandleSet const& theAttributes, RTI::Region const& theRegion) {
  DtFederateMgr* fm = enter("requestClassAttributeValueUpdateWithRegion", true);
  DtConcurrentAccessCheck guard(&myInService);
  fm->testSaveProgress();
  if (!ddmEnabled()) {
    disabled("requestClassAttributeValueUpdateWithRegion", "requestClassAttributeValueUpdateWithRegion disabled");
    return;
  }
  DtRegion* region = engineRegion(theRegion);
  // An empty set has no special meaning here, unlike in the subscription service: it goes to the
  // object manager as it is.
  DtAttributeHandleSet const set = engineSet(theAttributes);
  if (QORRti::DtNotifyLevel >= 3)
    QORRti::DtVerbose("RTI=>\t%s(%lu) %lu\n", className(fm, theClass).c_str(), static_cast<unsigned long>(theClass),
                      tokenOf(region));
  set.print();
  objectsOf(fm)->requestClassAttributeValueUpdateWithRegion(theClass, set, *region);
}

// Neither of the two token services tests for a save or restore; their disabled texts are the system's own.
RTI::RegionToken DtRtiAmbassadorImplementor::getRegionToken(RTI::Region* theRegion) {
  DtFederateMgr* fm = enter("getRegionToken", true);
  DtConcurrentAccessCheck guard(&myInService);
  if (!ddmEnabled()) {
    disabled("getRegionToken", "getRegionToke disabled");
    return 0;
  }
  // The manager is tested for but not used: the token comes from the region object itself. The
  // test keeps this service's answer in step with getRegion, which throws the same exception when
  // there is no manager.
  if (!fm->ddmMgr()) throw RTI::FederateNotExecutionMember("");
  // Null gives a warning and token 0 instead of an exception, and must be caught before the
  // pointer is dereferenced below.
  if (theRegion == nullptr) {
    QORRti::DtVerbose("Warning: Null region pointer.\n");
    return 0;
  }
  // The token is the engine's region handle. A region with handle 7 has token 7, and getRegion(7)
  // finds it again as long as 7 is among the local regions.
  RTI::RegionToken const token = static_cast<RTI::RegionToken>(tokenOf(engineRegion(*theRegion)));
  QORRti::DtVerbose("RTI=>\tRegionToken = %lu\n", static_cast<unsigned long>(token));
  return token;
}

RTI::Region* DtRtiAmbassadorImplementor::getRegion(RTI::RegionToken theToken) {
  DtFederateMgr* fm = validateIsJoined("getRegion");
  // As in unsubscribeObjectClassWithRegion, the header is written here and the service count is
  // raised in its argument list.
  QORRti::DtVerbose("RTI=>getRegion( %lu - %lu , %lf - %lf ):\nRTI=>\t%lu\n", incrementServiceCallCount(),
                    fm->tickCount(), elapsedRealTime(), absRealTime(), static_cast<unsigned long>(theToken));
  DtConcurrentAccessCheck guard(&myInService);
  if (!ddmEnabled()) {
    disabled("getRegion", "getRegio disabled");
    return nullptr;
  }
  DtDataDistMgr* ddm = fm->ddmMgr();
  if (!ddm) throw RTI::FederateNotExecutionMember("");
  // Tested before localRegion is asked, so a token that belongs to no local region ends as
  // RegionNotKnown and no wrapper is made for it.
  if (!ddm->isMemberLocalRegions(theToken)) throw RTI::RegionNotKnown("");
  // A new wrapper at each call, even for a region the federate already has an object for. Two
  // calls with one token therefore return different pointers to objects for the same engine
  // region; compare tokens, not pointers.
  return new DtRegion13(ddm->localRegion(theToken));
}
