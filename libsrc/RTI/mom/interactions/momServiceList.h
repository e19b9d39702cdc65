#pragma once

// The service interactions of HLAmanager.HLAfederate.HLAservice, listed once: the factory maps them, the MOM manager
// declares and registers their handlers and the service performer declares its operations from this list, in this
// order. Each row names the class DtNameInteraction; its handler is DtMomMgr::processNameInteraction.
//   PERFORMED(Name, operation)  the handler hands the interaction to DtMomServices::operationInteraction
//   OWN(Name)                   the MOM manager's own handler (the resignation waits for the next tick)
// The macro holds only names, so headers that need no more than the declarations can use it.

// clang-format off
#define DT_MOM_SERVICE_INTERACTIONS(PERFORMED, OWN)                                   \
  PERFORMED(ChangeAttributeOrderType, changeAttributeOrderType)                       \
  PERFORMED(ChangeAttributeTransportationType, changeAttributeTransportationType)     \
  PERFORMED(ChangeInteractionOrderType, changeInteractionOrderType)                   \
  PERFORMED(ChangeInteractionTransportationType, changeInteractionTransportationType) \
  PERFORMED(DeleteObjectInstance, deleteObjectInstance)                               \
  PERFORMED(DisableAsynchronousDelivery, disableAsynchronousDelivery)                 \
  PERFORMED(DisableTimeConstrained, disableTimeConstrained)                           \
  PERFORMED(DisableTimeRegulation, disableTimeRegulation)                             \
  PERFORMED(EnableAsynchronousDelivery, enableAsynchronousDelivery)                   \
  PERFORMED(EnableTimeConstrained, enableTimeConstrained)                             \
  PERFORMED(EnableTimeRegulation, enableTimeRegulation)                               \
  PERFORMED(FederateRestoreComplete, federateRestoreComplete)                         \
  PERFORMED(FederateSaveBegun, federateSaveBegun)                                     \
  PERFORMED(FederateSaveComplete, federateSaveComplete)                               \
  PERFORMED(FlushQueueRequest, flushQueueRequest)                                     \
  PERFORMED(LocalDeleteObjectInstance, localDeleteObjectInstance)                     \
  PERFORMED(ModifyLookahead, modifyLookahead)                                         \
  PERFORMED(NextEventRequest, nextEventRequest)                                       \
  PERFORMED(NextEventRequestAvailable, nextEventRequestAvailable)                     \
  PERFORMED(PublishInteractionClass, publishInteractionClass)                         \
  PERFORMED(PublishObjectClass, publishObjectClass)                                   \
  OWN(ResignFederationExecution)                                                      \
  PERFORMED(SubscribeInteractionClass, subscribeInteractionClass)                     \
  PERFORMED(SubscribeObjectClassAttributes, subscribeObjectClassAttributes)           \
  PERFORMED(SynchronizationPointAchieved, synchronizationPointAchieved)               \
  PERFORMED(TimeAdvanceRequest, timeAdvanceRequest)                                   \
  PERFORMED(TimeAdvanceRequestAvailable, timeAdvanceRequestAvailable)                 \
  PERFORMED(UnconditionalAttributeOwnershipDivestiture, unconditionalAttributeOwnershipDivestiture) \
  PERFORMED(UnpublishInteractionClass, unpublishInteractionClass)                     \
  PERFORMED(UnpublishObjectClass, unpublishObjectClass)                               \
  PERFORMED(UnsubscribeInteractionClass, unsubscribeInteractionClass)                 \
  PERFORMED(UnsubscribeObjectClass, unsubscribeObjectClass)
// clang-format on

// The class of a row, declared.
#define DT_MOM_SERVICE_CLASS(Name) class Dt##Name##Interaction;
#define DT_MOM_SERVICE_PERFORMED_CLASS(Name, operation) DT_MOM_SERVICE_CLASS(Name)
// A row left out of an expansion.
#define DT_MOM_SERVICE_NONE(...)
