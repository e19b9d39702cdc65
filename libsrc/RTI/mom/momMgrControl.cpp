// The MOM manager's handlers of the adjust and service interactions through which a managing federate steers
// this federate: its switches, the report timing, one attribute's ownership, and the services it is made to
// invoke as if it had called them itself (carried out by the service performer).
#if defined(QOR_LRC_13)
#include <RTI.hh>
#endif
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <string>

#include "DtToWString.h"
#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "federatePub.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "interactionMgr.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "modAttrState.h"
#include "momManager.h"
#include "momServiceInteractions.h"
#include "momServices.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "repServInv.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "setExcLog.h"
#include "setFederateSwitches.h"
#include "setSerRep.h"
#include "setSwitches.h"
#include "setTiming.h"

namespace {

char const* onOff(bool value) { return value ? "On" : "Off"; }

// The cast is unchecked, so the pointer handed to addCallback has to be a DtMomMgr*. Both
// registration methods pass this, which is what makes the conversion back valid.
DtMomMgr* mgrOf(void* usr) { return static_cast<DtMomMgr*>(usr); }

}  // namespace

// ---- registration --------------------------------------------------------------------------------------------

void DtMomMgr::addControlHandlers() {
  DtMomInterCbMgr* callbacks = interCbMgr();
  // With no callback manager nothing is registered and nothing is reported, so the manager has to
  // exist before this is called.
  if (!callbacks) return;
  // Each handler name is overloaded: a static form taking the interaction and a void*, and a
  // member form taking the interaction alone. The static form is the one registered, and the
  // trailing this comes back to it as usr.
  DtModifyAttributeStateInteraction::addCallback(callbacks, &DtMomMgr::processModifyAttributeStateInteraction, this);
  DtSetExceptionLoggingInteraction::addCallback(callbacks, &DtMomMgr::processSetExceptionLoggingInteraction, this);
  DtSetTimingInteraction::addCallback(callbacks, &DtMomMgr::processSetTimingInteraction, this);
  DtSetServiceReportingInteraction::addCallback(callbacks, &DtMomMgr::processSetServiceReportingInteraction, this);
  DtSetFederationSwitchesInteraction::addCallback(callbacks, &DtMomMgr::processSetFederationSwitchesInteraction, this);
  DtSetFederateSwitchesInteraction::addCallback(callbacks, &DtMomMgr::processSetFederateSwitchesInteraction, this);
}

void DtMomMgr::addServiceHandlers() {
  DtMomInterCbMgr* callbacks = interCbMgr();
  if (!callbacks) return;
  // The services, the resignation among them.
#define DT_MOM_REGISTER(Name) \
  Dt##Name##Interaction::addCallback(callbacks, &DtMomMgr::process##Name##Interaction, this);
// The service list is expanded with two macros: one receives a handler name and the performer
// operation, the other a name alone. Registration needs only the name, so this adapter drops the
// operation and both kinds are registered alike.
#define DT_MOM_REGISTER_PERFORMED(Name, operation) DT_MOM_REGISTER(Name)
  DT_MOM_SERVICE_INTERACTIONS(DT_MOM_REGISTER_PERFORMED, DT_MOM_REGISTER)
#undef DT_MOM_REGISTER_PERFORMED
#undef DT_MOM_REGISTER
}

// ---- the service handlers: the performer does the work, its exceptions reach the receive path -----------------

#if defined(QOR_LRC_13)
// What the HLA 1.3 ambassador raised for a service goes to the exception processing with the mark cleared: the
// service failed as the federate's own call would have, and is logged and alerted as one.
#define DT_MOM_PERFORM(Name, operation)                                                            \
  void DtMomMgr::process##Name##Interaction(Dt##Name##Interaction const& interaction, void* usr) { \
    DtMomMgr* mgr = mgrOf(usr);                                                                    \
    DtMomServices* performer = mgr->serviceManager();                                              \
    if (!performer) return;                                                                        \
    try {                                                                                          \
      performer->operation##Interaction(interaction);                                              \
    } catch (RTI::Exception const&) {                                                              \
      mgr->myProcessingMomInteraction = false;                                                     \
      throw;                                                                                       \
    }                                                                                              \
  }
#else
// No exception is caught here. One derived from QORApi::Exception travels up to
// processInteraction, which reports it under the interaction's class name while the processing
// mark is still set. Without a performer the request is dropped silently.
#define DT_MOM_PERFORM(Name, operation)                                                                          \
  void DtMomMgr::process##Name##Interaction(Dt##Name##Interaction const& interaction, void* usr) {               \
    if (DtMomServices* performer = mgrOf(usr)->serviceManager()) performer->operation##Interaction(interaction); \
  }
#endif
// The handlers are generated from the same list that addServiceHandlers registers, so the two stay
// in step when a service is added. Entries that carry no operation are not given to
// DT_MOM_PERFORM; their handlers need a body of their own.
DT_MOM_SERVICE_INTERACTIONS(DT_MOM_PERFORM, DT_MOM_SERVICE_NONE)
#undef DT_MOM_PERFORM

// ---- the adjust handlers ---------------------------------------------------------------------------------------

void DtMomMgr::processModifyAttributeStateInteraction(DtModifyAttributeStateInteraction const& interaction, void* usr) {
  // Passing one argument selects the member overload; passing usr along again would make this
  // function call itself.
  mgrOf(usr)->processModifyAttributeStateInteraction(interaction);
}

void DtMomMgr::processSetExceptionLoggingInteraction(DtSetExceptionLoggingInteraction const& interaction, void* usr) {
  mgrOf(usr)->processSetExceptionLoggingInteraction(interaction);
}
void DtMomMgr::processSetTimingInteraction(DtSetTimingInteraction const& interaction, void* usr) {
  mgrOf(usr)->processSetTimingInteraction(interaction);
}
void DtMomMgr::processSetServiceReportingInteraction(DtSetServiceReportingInteraction const& interaction, void* usr) {
  mgrOf(usr)->processSetServiceReportingInteraction(interaction);
}
void DtMomMgr::processSetFederationSwitchesInteraction(DtSetFederationSwitchesInteraction const& interaction,
                                                       void* usr) {
  mgrOf(usr)->processSetFederationSwitchesInteraction(interaction);
}
void DtMomMgr::processSetFederateSwitchesInteraction(DtSetFederateSwitchesInteraction const& interaction, void* usr) {
  mgrOf(usr)->processSetFederateSwitchesInteraction(interaction);
}

void DtMomMgr::processModifyAttributeStateInteraction(DtModifyAttributeStateInteraction const& interaction) {
  if (!isPostJoined()) return;
  DtConnectionMgr* cm = connectMgr();
  DtObjectMgr* objects = objMgr();
  // The receive path also dispatches an interaction with federate handle 0 when another federate
  // sent it. This handler takes only one that names its own federate, because the change concerns
  // the ownership held by one particular federate.
  if (!cm || !objects || interaction.federateHandle() != cm->fedHandle()) return;
#if defined(QOR_LRC_13)
  // The HLA 1.3 interaction names the object by its instance name.
  QORRti::DtVerbose("RTI MOM: Received %s\n", "Manager.Federate.Adjust.ModifyAttributeState");
  DtRtiObject* object = objects->knownObj(interaction.objectInstance().c_str());
#else
  QORRti::DtVerbose("RTI MOM: Received %s\n", DtModifyAttributeStateInteraction::theInteractionName);
  // The result may be null for an object this federate does not know. The owned branch reports
  // that as a failure, the unowned branch ignores it.
  DtRtiObject* object = objects->knownObj(static_cast<std::uint64_t>(interaction.objectInstance()));
#endif
  unsigned long const a = interaction.attribute();

  if (interaction.attributeState() == DtMomOwned) {
    // Stays null when every test passes. The order matters: the null test on object comes first
    // because the later ones dereference it, and knownClass() is tested before its published
    // attributes are read.
    wchar_t const* failure = nullptr;
    if (!object) {
      failure = L"Object not known.";
    } else if (object->rtiOwned(a)) {
      failure = L"Attribute owned by RTI.";
    } else if (!object->knownClass() || !object->knownClass()->publishedAttrs().isMember(a)) {
      failure = L"Attribute not published at known class.";
    }
    if (failure) {
      reportMomException(QORRti::DtToWString(interaction.name()), failure, false);
      return;
    }
    auto* message = static_cast<DtOwnershipMsg*>(cm->create(DtOwnershipMsgKind));
    // Returning here also skips the local transfer, so this federate does not take the attribute
    // when the others cannot be told to give it up.
    if (!message) return;
    DtAttributeHandleSet one;
    one.add(a);
    message->setOwnerMsgKind(DtMomTransfer);
    message->setObjHandle(object->objHandle());
    message->setAttrHandles(one);
    message->setRecipientFederate(0);
    message->setTag(DtRtiMsg::theDefaultTag);
    // Read before the send so that the local transfer below depends neither on the message nor on
    // the object pointer. The message is given away by the next call and must not be touched after
    // it.
    std::uint64_t const handle = object->objHandle();
    cm->sendStampedAndDelete(message, cm->internalTransportType(),
                             QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
    // The others give the attribute up when the message reaches them; this federate takes it now, since its own
    // copy does not come back through the forwarder.
    objects->processMomTransfer(handle, one, DtRtiMsg::theDefaultTag, cm->fedHandle());
    return;
  }

  // Unowned: an attribute this federate does not own is left alone.
  if (!object || !object->ownedAttrs().isMember(a)) return;
  DtAttributeHandleSet one;
  one.add(a);
  // This has to be tested before giveToLrc, while an empty set still means that the object is not
  // yet listed. Example: an object owns attributes 3 and 5 and has none managed by the LRC. Giving
  // up 3 lists the object and leaves 5 owned; giving up 5 later finds the set filled and does not
  // list it again.
  if (object->lrcManagedAttrs().isEmpty()) objects->addLrcManagedObj(object);
  object->giveToLrc(one);
  // Tested after the handover, since only then does the set show what is left. In the example
  // above the object leaves the owned objects with attribute 5, not with 3.
  if (object->ownedAttrs().isEmpty()) objects->removeOwnedObj(object->objHandle());
}

void DtMomMgr::processSetExceptionLoggingInteraction(DtSetExceptionLoggingInteraction const& interaction) {
  // The federate handle is not compared here or in the handlers below: the receive path has
  // already let through only interactions that name this federate, or that name none and come from
  // another one.
  if (!isPostJoined()) return;
  QORRti::DtVerbose("RTI MOM: Received %s %s\n", DtMomShownName(interaction.name()), onOff(interaction.loggingState()));
  // One received state drives both flags, so this interaction cannot turn on logging without
  // reporting, or the reverse.
  myExceptionLogging = interaction.loggingState();
  myExceptionReporting = interaction.loggingState();
}

void DtMomMgr::processSetTimingInteraction(DtSetTimingInteraction const& interaction) {
  if (!isPostJoined()) return;
  QORRti::DtVerbose("RTI MOM: Received %s %ld\n", DtMomShownName(interaction.name()), interaction.reportPeriod());
  // The period is handed to the publisher and not kept here, so without a publisher the request
  // has no effect.
  if (DtMomFederatePublisher* publisher = federatePublisher())
    publisher->setTiming(static_cast<unsigned long>(interaction.reportPeriod()));
}

void DtMomMgr::processSetServiceReportingInteraction(DtSetServiceReportingInteraction const& interaction) {
  if (!isPostJoined()) return;
  bool const wanted = interaction.reportingState();
#if defined(QOR_LRC_13)
  // In the HLA 1.3 build this call takes over the whole request; the subscription check below
  // belongs to the other builds.
  setServiceReporting13(wanted);
  return;
#endif
  QORRti::DtVerbose("RTI MOM: Received %s %s\n", interaction.name(), onOff(wanted));
  myServiceReporting = wanted;
  // Switching off needs no further check, since the conflict tested below arises only while
  // reports are being sent.
  if (!myServiceReporting) return;
  DtFomClassMgr* classes = fom();
  DtInteractionClassInfo* report =
      classes ? classes->interactionByName(DtReportServiceInvocationInteraction::theInteractionName) : nullptr;
  // The exception leaves the handler and is turned into a MOM exception report by
  // processInteraction.
  if (!report) throw QORApi::InteractionClassNotDefined(L"MOM SetServiceReporting");
  DtInteractionMgr* interactions = interMgr();
  if (interactions && interactions->firstSubscribedClass(report)) {
    // This federate would receive its own reports, and report receiving them.
    myServiceReporting = false;
    reportMomException(QORRti::DtToWString(interaction.name()), L"FederateServiceInvocationsAreBeingReportedViaMOM",
                       true);
  }
}

void DtMomMgr::processSetFederationSwitchesInteraction(DtSetFederationSwitchesInteraction const& interaction) {
  // An interaction that arrived without the auto-provide parameter changes nothing, rather than
  // applying a default.
  if (!isPostJoined() || !interaction.receivedAutoProvide()) return;
  DtFomClassMgr* classes = fom();
  if (!classes) return;
  // Read before the setter overwrites it; the comparison below needs the old value.
  bool const before = classes->autoProvide();
  classes->setAutoProvide(interaction.autoProvide());
  // On to on stops here. Off to on refreshes the published switch and also triggers the value
  // update for the objects. On to off only refreshes the switch.
  if (before == interaction.autoProvide()) return;
  updateAutoProvide();
  if (interaction.autoProvide())
    if (DtObjectMgr* objects = objMgr()) objects->autoProvideAttrValueUpdate();
}

void DtMomMgr::processSetFederateSwitchesInteraction(DtSetFederateSwitchesInteraction const& interaction) {
  if (!isPostJoined()) return;
  DtFomClassMgr* classes = fom();
  if (!classes) return;
  // Each switch is applied only if its parameter was received, so a sender can change one and
  // leave the other as it was.
  if (interaction.receivedConveyRegions()) {
    classes->setConveyRegionDesignatorSets(interaction.conveyRegions());
    // The call takes no value, so the switch has to be stored in the class manager first. Unlike
    // auto-provide, it runs even when the received value equals the current one.
    updateConveyRegion();
  }
#if !defined(QOR_LRC_1516)
  // The 1516-2000 federate has no such switch.
  if (interaction.receivedConveyProducingFederate()) {
    classes->setConveyProducingFederate(interaction.conveyProducingFederate());
    updateConveyProducingFederate();
  }
#endif
}

void DtMomMgr::testInteraction(DtMomInteraction& interaction) {
  DtConnectionMgr* cm = connectMgr();
  // Overwrites the handle in the caller's object so that the interaction names this federate
  // itself. Without a connection manager it becomes 0, which the receive path reads as naming no
  // federate.
  interaction.setFederateHandle(cm ? cm->fedHandle() : 0);
  sendInteraction(&interaction, federateRegion());
}
