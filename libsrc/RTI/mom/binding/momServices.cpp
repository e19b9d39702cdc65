#include "momServices.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/RTIambassador.h>

#include <cassert>
#include <set>
#include <string>

#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "handleHelper.h"
#include "interactionMgr.h"
#include "managerHost.h"
#include "momManager.h"
#include "momServiceInteractions.h"
#include "objectMgr.h"

// ---- creation (every build) -------------------------------------------------------------------------------------

DtMomServices::Creator DtMomServices::theCreator = nullptr;

DtMomServices* DtMomServices::create(DtMomMgr* mgr) {
  if (theCreator) return theCreator(mgr);
  return new DtMomServices(mgr);
}

void DtMomServices::setCreatorFunction(Creator creator) {
  if (creator != &DtMomServices::create) theCreator = creator;
}

// The HLA 1.3 build calls the federate's RTI::RTIambassador instead (momServices13.cpp).
#if !defined(QOR_LRC_13)

namespace {

void received(char const* what) { QORRti::DtVerbose("RTI MOM: Received Manager.Federate.Service.%s\n", what); }

std::set<QORApi::AttributeHandle> handlesOf(DtAttributeHandleSet const& attributes) {
  std::set<QORApi::AttributeHandle> handles;
  attributes.fillHandleSet(handles);
  return handles;
}

}  // namespace

DtMomServices::DtMomServices(DtMomMgr* mgr) : myMomMgr(mgr) {
  assert(momMgr() && rtiAmb() && fedAmb() && momMgr()->federateMgr() && momMgr()->federateMgr()->timeFactory());
  DtLogicalTimeFactory* times = momMgr()->federateMgr()->timeFactory();
  myTime = times->makeInitial();
  myLookahead = times->makeZero();
}

DtMomServices::~DtMomServices() {
  myLookahead.reset();
  myTime.reset();
}

QORApi::RTIambassador* DtMomServices::rtiAmb() const { return myMomMgr ? myMomMgr->rtiAmb() : nullptr; }

QORApi::FederateAmbassador* DtMomServices::fedAmb() const {
  DtConnectionMgr* connection = myMomMgr ? myMomMgr->connectMgr() : nullptr;
  return connection ? connection->fedAmb() : nullptr;
}

void DtMomServices::require(bool decoded, wchar_t const* parameter) {
  // The held value would still be the previous operation's: the service is not called with it.
  if (!decoded) throw QORApi::CouldNotDecode(std::wstring(L"Invalid parameter value: ") + parameter);
}

// ---- the operations --------------------------------------------------------------------------------------------

void DtMomServices::changeAttributeOrderTypeInteraction(DtChangeAttributeOrderTypeInteraction const& interaction) {
  received("ChangeAttributeOrderType");
  rtiAmb()->changeAttributeOrderType(QORApi::makeObjectInstanceHandle(interaction.instance()),
                                     handlesOf(interaction.attributeList()),
                                     QORApi::makeOrderType(interaction.order()));
}

void DtMomServices::changeAttributeTransportationTypeInteraction(
    DtChangeAttributeTransportationTypeInteraction const& interaction) {
  QORRti::DtVerbose("RTI MOM: Processing %s(%lu)\n", interaction.name(), interaction.handle());
#if defined(QOR_LRC_1516)
  // A service of the 1516-2000 ambassador: called there, so that it is checked and observed as the federate's own.
  rtiAmb()->changeAttributeTransportationType(QORApi::makeObjectInstanceHandle(interaction.instance()),
                                              handlesOf(interaction.attributeList()),
                                              QORApi::makeTransportType(interaction.transport()));
#else
  DtAttributeHandleSet const attributes(interaction.attributeList());
  momMgr()->federateMgr()->objMgr()->setAttributeTransportType(interaction.instance(), attributes,
                                                               interaction.transport());
#endif
}

void DtMomServices::changeInteractionOrderTypeInteraction(DtChangeInteractionOrderTypeInteraction const& interaction) {
  received("ChangeInteractionOrderType");
  rtiAmb()->changeInteractionOrderType(QORApi::makeInteractionClassHandle(interaction.interactionHandle()),
                                       QORApi::makeOrderType(interaction.order()));
}

void DtMomServices::changeInteractionTransportationTypeInteraction(
    DtChangeInteractionTransportationTypeInteraction const& interaction) {
#if defined(QOR_LRC_1516)
  // The line has always been spelt so; log readers look for it.
  QORRti::DtVerbose("RTI MOM: Recieved Manager.Federate.Service.ChangeInteractionTransportationType\n");
  rtiAmb()->changeInteractionTransportationType(QORApi::makeInteractionClassHandle(interaction.interactionHandle()),
                                                QORApi::makeTransportType(interaction.transport()));
#else
  received("ChangeInteractionTransportationType");
  momMgr()->federateMgr()->interMgr()->requestInteractionTransportationTypeChange(interaction.interactionHandle(),
                                                                                  interaction.transport());
#endif
}

void DtMomServices::deleteObjectInstanceInteraction(DtDeleteObjectInstanceInteraction const& interaction) {
  received("DeleteObjectInstance");
  if (interaction.getFedtime(heldTime())) {
    rtiAmb()->deleteObjectInstance(QORApi::makeObjectInstanceHandle(interaction.instance()), interaction.tag(),
                                   heldTime());
    return;
  }
  // Without a time stamp, or with one that is no time of the federation, the deletion is in receive order.
  rtiAmb()->deleteObjectInstance(QORApi::makeObjectInstanceHandle(interaction.instance()), interaction.tag());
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
  received("DisableTimeRegulation");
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
  require(interaction.getLookahead(heldLookahead()), L"HLAlookahead");
  rtiAmb()->enableTimeRegulation(heldLookahead());
}

void DtMomServices::federateRestoreCompleteInteraction(DtFederateRestoreCompleteInteraction const& interaction) {
  received("FederateRestoreComplete");
  switch (interaction.successIndicator()) {
    case 1:
      rtiAmb()->federateRestoreComplete();
      return;
    case 0:
      rtiAmb()->federateRestoreNotComplete();
      return;
    default:
      throw QORApi::CouldNotDecode(L"Invalid success indicator");
  }
}

void DtMomServices::federateSaveBegunInteraction(DtFederateSaveBegunInteraction const&) {
  received("FederateSaveBegun");
  rtiAmb()->federateSaveBegun();
}

void DtMomServices::federateSaveCompleteInteraction(DtFederateSaveCompleteInteraction const& interaction) {
  received("FederateSaveComplete");
  switch (interaction.successIndicator()) {
    case 1:
      rtiAmb()->federateSaveComplete();
      return;
    case 0:
      rtiAmb()->federateSaveNotComplete();
      return;
    default:
      throw QORApi::CouldNotDecode(L"Invalid success indicator");
  }
}

void DtMomServices::flushQueueRequestInteraction(DtFlushQueueRequestInteraction const& interaction) {
  received("FlushQueueRequest");
  require(interaction.getFedtime(heldTime()), L"HLAtimeStamp");
  rtiAmb()->flushQueueRequest(heldTime());
}

void DtMomServices::localDeleteObjectInstanceInteraction(DtLocalDeleteObjectInstanceInteraction const& interaction) {
  received("LocalDeleteObjectInstance");
  rtiAmb()->localDeleteObjectInstance(QORApi::makeObjectInstanceHandle(interaction.instance()));
}

void DtMomServices::modifyLookaheadInteraction(DtModifyLookaheadInteraction const& interaction) {
  received("ModifyLookahead");
  require(interaction.getLookahead(heldLookahead()), L"HLAlookahead");
  rtiAmb()->modifyLookahead(heldLookahead());
}

void DtMomServices::nextEventRequestInteraction(DtNextEventRequestInteraction const& interaction) {
  received("NextMessageRequest");
  require(interaction.getFedtime(heldTime()), L"HLAtimeStamp");
  rtiAmb()->nextMessageRequest(heldTime());
}

void DtMomServices::nextEventRequestAvailableInteraction(DtNextEventRequestAvailableInteraction const& interaction) {
  received("NextMessageRequestAvailable");
  require(interaction.getFedtime(heldTime()), L"HLAtimeStamp");
  rtiAmb()->nextMessageRequestAvailable(heldTime());
}

void DtMomServices::publishInteractionClassInteraction(DtPublishInteractionClassInteraction const& interaction) {
  received("PublishInteractionClass");
  rtiAmb()->publishInteractionClass(QORApi::makeInteractionClassHandle(interaction.interactionHandle()));
}

void DtMomServices::publishObjectClassInteraction(DtPublishObjectClassInteraction const& interaction) {
  received("PublishObjectClass");
  rtiAmb()->publishObjectClassAttributes(QORApi::makeObjectClassHandle(interaction.objectClassHandle()),
                                         handlesOf(interaction.attributeList()));
}

void DtMomServices::subscribeInteractionClassInteraction(DtSubscribeInteractionClassInteraction const& interaction) {
  received("SubscribeInteractionClass");
  rtiAmb()->subscribeInteractionClass(QORApi::makeInteractionClassHandle(interaction.interactionHandle()),
                                      interaction.active());
}

void DtMomServices::subscribeObjectClassAttributesInteraction(
    DtSubscribeObjectClassAttributesInteraction const& interaction) {
  received("SubscribeObjectClassAttributes");
  // The 1516-2000 service takes no update rate.
#if defined(QOR_LRC_1516)
  rtiAmb()->subscribeObjectClassAttributes(QORApi::makeObjectClassHandle(interaction.objectClassHandle()),
                                           handlesOf(interaction.attributeList()), interaction.active());
#else
  rtiAmb()->subscribeObjectClassAttributes(QORApi::makeObjectClassHandle(interaction.objectClassHandle()),
                                           handlesOf(interaction.attributeList()), interaction.active(), L"");
#endif
}

void DtMomServices::synchronizationPointAchievedInteraction(
    DtSynchronizationPointAchievedInteraction const& interaction) {
  received("SynchronizationPointAchieved");
#if defined(QOR_LRC_1516)
  rtiAmb()->synchronizationPointAchieved(interaction.label());  // no success flag in 1516-2000
#else
  rtiAmb()->synchronizationPointAchieved(interaction.label(), true);
#endif
}

void DtMomServices::timeAdvanceRequestInteraction(DtTimeAdvanceRequestInteraction const& interaction) {
  received("TimeAdvanceRequest");
  require(interaction.getFedtime(heldTime()), L"HLAtimeStamp");
  rtiAmb()->timeAdvanceRequest(heldTime());
}

void DtMomServices::timeAdvanceRequestAvailableInteraction(
    DtTimeAdvanceRequestAvailableInteraction const& interaction) {
  received("TimeAdvanceRequestAvailable");
  require(interaction.getFedtime(heldTime()), L"HLAtimeStamp");
  rtiAmb()->timeAdvanceRequestAvailable(heldTime());
}

void DtMomServices::unconditionalAttributeOwnershipDivestitureInteraction(
    DtUnconditionalAttributeOwnershipDivestitureInteraction const& interaction) {
  received("UnconditionalAttributeOwnershipDivestiture");
  rtiAmb()->unconditionalAttributeOwnershipDivestiture(QORApi::makeObjectInstanceHandle(interaction.instance()),
                                                       handlesOf(interaction.attributeList()));
}

void DtMomServices::unpublishInteractionClassInteraction(DtUnpublishInteractionClassInteraction const& interaction) {
  received("UnpublishInteractionClass");
  rtiAmb()->unpublishInteractionClass(QORApi::makeInteractionClassHandle(interaction.interactionHandle()));
}

void DtMomServices::unpublishObjectClassInteraction(DtUnpublishObjectClassInteraction const& interaction) {
  received("UnpublishObjectClass");
  if (interaction.validAttributes()) {
    rtiAmb()->unpublishObjectClassAttributes(QORApi::makeObjectClassHandle(interaction.objectClassHandle()),
                                             handlesOf(interaction.attributeList()));
  } else {
    rtiAmb()->unpublishObjectClass(QORApi::makeObjectClassHandle(interaction.objectClassHandle()));
  }
}

void DtMomServices::unsubscribeInteractionClassInteraction(
    DtUnsubscribeInteractionClassInteraction const& interaction) {
  received("UnsubscribeInteractionClass");
  rtiAmb()->unsubscribeInteractionClass(QORApi::makeInteractionClassHandle(interaction.interactionHandle()));
}

void DtMomServices::unsubscribeObjectClassInteraction(DtUnsubscribeObjectClassInteraction const& interaction) {
  if (interaction.attributesReceived()) {
    received("UnsubscribeObjectClassAttributes");
    rtiAmb()->unsubscribeObjectClassAttributes(QORApi::makeObjectClassHandle(interaction.objectClassHandle()),
                                               handlesOf(interaction.attributeList()));
  } else {
    received("UnsubscribeObjectClass");
    rtiAmb()->unsubscribeObjectClass(QORApi::makeObjectClassHandle(interaction.objectClassHandle()));
  }
}

#endif
