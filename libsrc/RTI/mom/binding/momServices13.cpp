// The MOM service performer of the HLA 1.3 build: each service interaction addressed to this federate is carried
// out through the federate's own RTI::RTIambassador, so that it is checked, traced and observed as the
// federate's own call. Order and transport types go as the ambassador's ordering and transportation handles,
// times as the federate's RTI::FedTime. What the ambassador raises passes to the MOM manager.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/VariableLengthData.h>

#include <RTI.hh>
#include <cassert>
#include <memory>
#include <string>

#include "ambassadorFace.h"
#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "fedTimeFactory13.h"
#include "mInteraction.h"
#include "managerHost.h"
#include "momManager.h"
#include "momNames13.h"
#include "momServiceInteractions.h"
#include "momServices.h"
#include "momText13.h"

namespace {

// The operations that call this do so before they decode or look up anything, so a service that is
// then refused by an exception still leaves its line in the log.
void received(char const* what) { QORRti::DtVerbose("RTI MOM: Received Manager.Federate.Service.%s\n", what); }

// Copies the decoded handles, in index order, into the set type the HLA 1.3 ambassador takes. The
// factory hands over a set that the caller must delete, so the unique_ptr owns it, also when add
// throws halfway. The operations dereference the returned temporary inside the call's argument
// list; it lives until that full expression ends, so the set outlasts the service call. An empty
// list gives an empty set, which still goes to the ambassador.
std::unique_ptr<RTI::AttributeHandleSet> handlesOf(DtAttributeHandleSet const& attributes) {
  std::unique_ptr<RTI::AttributeHandleSet> set(
      RTI::AttributeHandleSetFactory::create(static_cast<RTI::ULong>(attributes.size())));
  for (unsigned long i = 0; i < attributes.size(); ++i)
    set->add(static_cast<RTI::AttributeHandle>(attributes.getHandle(i)));
  return set;
}

// Changes the type and nothing else; whether the value names a known class is left to the
// ambassador, whose exception then passes up.
RTI::Handle handle(unsigned long value) { return static_cast<RTI::Handle>(value); }

}  // namespace

// The object the interaction names, looked up by its name first, as its own call of the federate's.
RTI::ObjectHandle DtMomServices::instanceOf(DtMomInteraction const& interaction) const {
  // The lookup is an ambassador call of its own, made while the arguments of the service are
  // built. If it throws, the service itself is not called.
  return rtiAmb()->getObjectInstanceHandle(interaction.objectInstanceText().c_str());
}

namespace {

// Gives the federate's own time object inside the wrapper, not a copy, so the reference is good as
// long as the wrapper lives and changes with the next decode into it. The reference cast throws
// std::bad_cast if the time is not of the HLA 1.3 wrapper type, which the federation's time
// factory has to supply.
RTI::FedTime& fedTimeOf(QORApi::LogicalTime& time) { return dynamic_cast<DtFedLogicalTime13&>(time).fedTime(); }
RTI::FedTime& fedTimeOf(QORApi::LogicalTimeInterval& time) {
  return dynamic_cast<DtFedLogicalTimeInterval13&>(time).fedTime();
}

// A time parameter whose text is no time of the federate's time library refuses the service: the text never
// stands for the time decoded last. Mends a plainly wrong result: a service at a stale, unasked time.
template <class Interaction>
RTI::FedTime& decodedTime(Interaction const& interaction, QORApi::LogicalTime& kept) {
  // The getter writes into the kept time and reports whether it could. Throwing here, while the
  // argument is still being evaluated, means the ambassador call around it never starts.
  if (!interaction.getFedtime(kept)) throw QORApi::InvalidLogicalTime(L"Invalid FederationTime parameter value");
  return fedTimeOf(kept);
}
// Same rule as decodedTime, for an interval. The name serves the message alone: L"Lookahead" gives
// "Invalid Lookahead parameter value".
template <class Interaction>
RTI::FedTime& decodedLookahead(Interaction const& interaction, QORApi::LogicalTimeInterval& kept, wchar_t const* name) {
  if (!interaction.getLookahead(kept))
    throw QORApi::InvalidLookahead(std::wstring(L"Invalid ") + name + L" parameter value");
  return fedTimeOf(kept);
}

// The tag as the NUL-terminated text it travelled as.
std::string tagOf(QORApi::VariableLengthData const& tag) {
  // The explicit size keeps the copy within the tag's bytes even when they hold no NUL. Returning
  // through c_str then cuts the text at the first NUL: the three bytes 'a', 'b', NUL give "ab",
  // and whatever follows an inner NUL is dropped.
  std::string text(static_cast<char const*>(tag.data()), tag.size());
  return text.c_str();
}

}  // namespace

// Made through DtMomServices::create (momServices.cpp), as in every build.
DtMomServices::DtMomServices(DtMomMgr* mgr) : myMomMgr(mgr) {
  // The chain is checked in this order because the later terms go through pointers tested by the
  // earlier ones. fedAmb is virtual, but during construction this class's own version runs, not
  // that of a derived performer. With NDEBUG the check is gone and the precondition rests with the
  // caller.
  assert(momMgr() && rtiAmb() && fedAmb() && momMgr()->federateMgr() && momMgr()->federateMgr()->timeFactory());
  DtLogicalTimeFactory* times = momMgr()->federateMgr()->timeFactory();
  // The two objects are reused by the operations that carry a time or lookahead, so their starting
  // values matter less than their type: the getters decode into them. This relies on interactions
  // being handled one at a time; two at once would overwrite each other's time.
  myTime = times->makeInitial();
  myLookahead = times->makeZero();
}

// Releases the interval before the time, the same order in which the members would be destroyed by
// themselves.
DtMomServices::~DtMomServices() {
  myLookahead.reset();
  myTime.reset();
}

// Looked up afresh on each call rather than kept, so it follows the manager's current ambassador.
// A missing manager or federate manager gives null; the operations below use the result without
// testing it, which is why the manager must be post-joined.
RTI::RTIambassador* DtMomServices::rtiAmb() const {
  DtManagerHost* federates = myMomMgr ? myMomMgr->federateMgr() : nullptr;
  return federates ? federates->rtiAmb13() : nullptr;
}

// Null when there is no manager or no connection manager, found by the same walk as rtiAmb.
QORApi::FederateAmbassador* DtMomServices::fedAmb() const {
  DtConnectionMgr* connection = myMomMgr ? myMomMgr->connectMgr() : nullptr;
  return connection ? connection->fedAmb() : nullptr;
}

// ---- the operations --------------------------------------------------------------------------------------------

void DtMomServices::changeAttributeOrderTypeInteraction(DtChangeAttributeOrderTypeInteraction const& interaction) {
  received("ChangeAttributeOrderType");
  // The object lookup and the attribute set are both arguments, so both are complete before the
  // order change is called, and a failure in either leaves the order as it was.
  rtiAmb()->changeAttributeOrderType(instanceOf(interaction), *handlesOf(interaction.attributeList()),
                                     static_cast<RTI::OrderingHandle>(interaction.order()));
}

void DtMomServices::changeAttributeTransportationTypeInteraction(
    DtChangeAttributeTransportationTypeInteraction const& interaction) {
  QORRti::DtVerbose("RTI MOM: Processing %s(%lu)\n", DtMomName13(interaction.name()), interaction.handle());
  // In this build the transportation change goes through the ambassador like the other services,
  // not to the object manager.
  rtiAmb()->changeAttributeTransportationType(instanceOf(interaction), *handlesOf(interaction.attributeList()),
                                              static_cast<RTI::TransportationHandle>(interaction.transport()));
}

void DtMomServices::changeInteractionOrderTypeInteraction(DtChangeInteractionOrderTypeInteraction const& interaction) {
  received("ChangeInteractionOrderType");
  rtiAmb()->changeInteractionOrderType(handle(interaction.interactionHandle()),
                                       static_cast<RTI::OrderingHandle>(interaction.order()));
}

void DtMomServices::changeInteractionTransportationTypeInteraction(
    DtChangeInteractionTransportationTypeInteraction const& interaction) {
  // The line has always been spelt so; log readers look for it.
  QORRti::DtVerbose("RTI MOM: Recieved Manager.Federate.Service.ChangeInteractionTransportationType\n");
  // Takes the class handle alone, with no instance lookup, and in this build also goes through the
  // ambassador rather than the interaction manager.
  rtiAmb()->changeInteractionTransportationType(handle(interaction.interactionHandle()),
                                                static_cast<RTI::TransportationHandle>(interaction.transport()));
}

void DtMomServices::deleteObjectInstanceInteraction(DtDeleteObjectInstanceInteraction const& interaction) {
  received("DeleteObjectInstance");
  // Kept in a named string because both calls below pass its characters by pointer.
  std::string const tag = tagOf(interaction.tag());
  // A time that does not decode is no error here, unlike in the time services: the deletion goes
  // out without a time, in receive order. The held time is read only after the getter succeeded,
  // since otherwise it may still hold the value of an earlier interaction.
  if (interaction.getFedtime(heldTime())) {
    rtiAmb()->deleteObjectInstance(instanceOf(interaction), fedTimeOf(heldTime()), tag.c_str());
    return;
  }
  rtiAmb()->deleteObjectInstance(instanceOf(interaction), tag.c_str());
}

void DtMomServices::disableAsynchronousDeliveryInteraction(DtDisableAsynchronousDeliveryInteraction const&) {
  received("DisableAsynchronousDelivery");
  rtiAmb()->disableAsynchronousDelivery();
}

void DtMomServices::disableTimeConstrainedInteraction(DtDisableTimeConstrainedInteraction const&) {
  received("DisableTimeConstrained");
  rtiAmb()->disableTimeConstrained();
}

void DtMomServices::disableTimeRegulationInteraction(DtDisableTimeRegulationInteraction const&) {
  received("disableTimeRegulation");
  rtiAmb()->disableTimeRegulation();
}

void DtMomServices::enableAsynchronousDeliveryInteraction(DtEnableAsynchronousDeliveryInteraction const&) {
  received("EnableAsynchronousDelivery");
  rtiAmb()->enableAsynchronousDelivery();
}

void DtMomServices::enableTimeConstrainedInteraction(DtEnableTimeConstrainedInteraction const&) {
  received("EnableTimeConstrained");
  rtiAmb()->enableTimeConstrained();
}

void DtMomServices::enableTimeRegulationInteraction(DtEnableTimeRegulationInteraction const& interaction) {
  received("EnableTimeRegulation");
  // Both values are decoded before the ambassador is called, so a good time with a bad lookahead
  // enables nothing. The time comes first, so if both are bad the exception is InvalidLogicalTime.
  // The two references point into separate held objects and do not disturb each other.
  RTI::FedTime& time = decodedTime(interaction, heldTime());
  RTI::FedTime& lookahead = decodedLookahead(interaction, heldLookahead(), L"Lookahead");
  rtiAmb()->enableTimeRegulation(time, lookahead);
}

void DtMomServices::federateRestoreCompleteInteraction(DtFederateRestoreCompleteInteraction const& interaction) {
  received("FederateRestoreComplete");
  // HLA 1.3 has two separate calls for the outcome: an indicator of 1 reports the restore as
  // complete, 0 as not complete.
  if (interaction.successIndicator() == 1)
    rtiAmb()->federateRestoreComplete();
  else
    rtiAmb()->federateRestoreNotComplete();
}

void DtMomServices::federateSaveBegunInteraction(DtFederateSaveBegunInteraction const&) {
  received("FederateSaveBegun");
  rtiAmb()->federateSaveBegun();
}

void DtMomServices::federateSaveCompleteInteraction(DtFederateSaveCompleteInteraction const& interaction) {
  received("FederateSaveComplete");
  // The same choice as for a restore: 1 reports the save as complete, 0 as not complete.
  if (interaction.successIndicator() == 1)
    rtiAmb()->federateSaveComplete();
  else
    rtiAmb()->federateSaveNotComplete();
}

void DtMomServices::flushQueueRequestInteraction(DtFlushQueueRequestInteraction const& interaction) {
  received("FlushQueueRequest");
  // The time is decoded as the argument, so an undecodable one throws before any flush is
  // requested.
  rtiAmb()->flushQueueRequest(decodedTime(interaction, heldTime()));
}

void DtMomServices::localDeleteObjectInstanceInteraction(DtLocalDeleteObjectInstanceInteraction const& interaction) {
  received("LocalDeleteObjectInstance");
  rtiAmb()->localDeleteObjectInstance(instanceOf(interaction));
}

void DtMomServices::modifyLookaheadInteraction(DtModifyLookaheadInteraction const& interaction) {
  received("ModifyLookahead");
  // Decodes into the held lookahead, leaving the held time untouched.
  rtiAmb()->modifyLookahead(decodedLookahead(interaction, heldLookahead(), L"lookahead"));
}

void DtMomServices::nextEventRequestInteraction(DtNextEventRequestInteraction const& interaction) {
  received("NextEventRequest");
  rtiAmb()->nextEventRequest(decodedTime(interaction, heldTime()));
}

void DtMomServices::nextEventRequestAvailableInteraction(DtNextEventRequestAvailableInteraction const& interaction) {
  received("NextEventRequestAvailable");
  rtiAmb()->nextEventRequestAvailable(decodedTime(interaction, heldTime()));
}

void DtMomServices::publishInteractionClassInteraction(DtPublishInteractionClassInteraction const& interaction) {
  received("PublishInteractionClass");
  rtiAmb()->publishInteractionClass(handle(interaction.interactionHandle()));
}

void DtMomServices::publishObjectClassInteraction(DtPublishObjectClassInteraction const& interaction) {
  received("PublishObjectClass");
  rtiAmb()->publishObjectClass(handle(interaction.objectClassHandle()), *handlesOf(interaction.attributeList()));
}

void DtMomServices::subscribeInteractionClassInteraction(DtSubscribeInteractionClassInteraction const& interaction) {
  received("SubscribeInteractionClass");
  // The flag chooses between an active subscription (RTI_TRUE) and a passive one (RTI_FALSE).
  rtiAmb()->subscribeInteractionClass(handle(interaction.interactionHandle()),
                                      interaction.active() ? RTI::RTI_TRUE : RTI::RTI_FALSE);
}

void DtMomServices::subscribeObjectClassAttributesInteraction(
    DtSubscribeObjectClassAttributesInteraction const& interaction) {
  received("SubscribeObjectClassAttributes");
  rtiAmb()->subscribeObjectClassAttributes(handle(interaction.objectClassHandle()),
                                           *handlesOf(interaction.attributeList()),
                                           interaction.active() ? RTI::RTI_TRUE : RTI::RTI_FALSE);
}

void DtMomServices::synchronizationPointAchievedInteraction(
    DtSynchronizationPointAchievedInteraction const& interaction) {
  received("SynchronizationPointAchieved");
  // The label is cut to the low 8 bits of each character: L"Ready" becomes "Ready", while a
  // character 0x0141 becomes 0x41, 'A'. The narrowed temporary lives until the call returns, so
  // its c_str stays valid throughout.
  rtiAmb()->synchronizationPointAchieved(DtMomText13::narrow(interaction.label()).c_str());
}

void DtMomServices::timeAdvanceRequestInteraction(DtTimeAdvanceRequestInteraction const& interaction) {
  received("TimeAdvanceRequest");
  rtiAmb()->timeAdvanceRequest(decodedTime(interaction, heldTime()));
}

void DtMomServices::timeAdvanceRequestAvailableInteraction(
    DtTimeAdvanceRequestAvailableInteraction const& interaction) {
  received("TimeAdvanceRequestAvailable");
  rtiAmb()->timeAdvanceRequestAvailable(decodedTime(interaction, heldTime()));
}

void DtMomServices::unconditionalAttributeOwnershipDivestitureInteraction(
    DtUnconditionalAttributeOwnershipDivestitureInteraction const& interaction) {
  received("UnconditionalAttributeOwnershipDivestiture");
  // Names both the instance and the attributes to give up; the lookup may throw, and then nothing
  // is divested.
  rtiAmb()->unconditionalAttributeOwnershipDivestiture(instanceOf(interaction),
                                                       *handlesOf(interaction.attributeList()));
}

void DtMomServices::unpublishInteractionClassInteraction(DtUnpublishInteractionClassInteraction const& interaction) {
  received("UnpublishInteractionClass");
  rtiAmb()->unpublishInteractionClass(handle(interaction.interactionHandle()));
}

void DtMomServices::unpublishObjectClassInteraction(DtUnpublishObjectClassInteraction const& interaction) {
  received("UnpublishObjectClass");
  // Takes no attribute list: the HLA 1.3 service withdraws the publication of the class as a
  // whole.
  rtiAmb()->unpublishObjectClass(handle(interaction.objectClassHandle()));
}

void DtMomServices::unsubscribeInteractionClassInteraction(
    DtUnsubscribeInteractionClassInteraction const& interaction) {
  received("UnsubscribeInteractionClass");
  rtiAmb()->unsubscribeInteractionClass(handle(interaction.interactionHandle()));
}

void DtMomServices::unsubscribeObjectClassInteraction(DtUnsubscribeObjectClassInteraction const& interaction) {
  received("UnsubscribeObjectClass");
  // As with unpublishing, the class handle is enough and the whole subscription of the class ends.
  rtiAmb()->unsubscribeObjectClass(handle(interaction.objectClassHandle()));
}
