#pragma once

#include "lrcGeneration.h"

// The service interactions that differ only in the MIM class, the parameters and the service they make the federate
// call, from one table: the class, the base that holds its parameters, and its MIM class name. What a managing
// federate asks with each:
// - HLAlocalDeleteObjectInstance: delete an object instance locally;
// - HLAunconditionalAttributeOwnershipDivestiture: divest attributes of an object instance unconditionally;
// - HLAchangeAttributeOrderType, HLArequestAttributeTransportationTypeChange: change the send order (receive or
//   time stamp only) or the transportation of attributes of an object instance;
// - HLAchangeInteractionOrderType, HLArequestInteractionTransportationTypeChange: the same for an interaction class;
// - HLAfederateSaveComplete, HLAfederateRestoreComplete: report the save or restore complete (indicator 1) or not
//   (0); any other indicator is invalid;
// - HLApublishInteractionClass, HLAunpublishInteractionClass, HLAunsubscribeInteractionClass: for an interaction
//   class;
// - HLAtimeAdvanceRequest, HLAtimeAdvanceRequestAvailable, HLAnextMessageRequest, HLAnextMessageRequestAvailable,
//   HLAflushQueueRequest: ask for a time, held as it travels (serTimeReq.h).

#include "momServiceForms.h"
#include "momTableInteraction.h"
#include "serTimeReq.h"

// The 1516-2000 MIM names the two transportation changes as changes.
#if defined(QOR_LRC_1516)
#define DT_MOM_ATTRIBUTE_TRANSPORT_CHANGE "HLAchangeAttributeTransportationType"
#define DT_MOM_INTERACTION_TRANSPORT_CHANGE "HLAchangeInteractionTransportationType"
#else
#define DT_MOM_ATTRIBUTE_TRANSPORT_CHANGE "HLArequestAttributeTransportationTypeChange"
#define DT_MOM_INTERACTION_TRANSPORT_CHANGE "HLArequestInteractionTransportationTypeChange"
#endif

// clang-format off
#define DT_MOM_SERVICE_TABLE(X)                                                                                      \
  X(DtLocalDeleteObjectInstanceInteraction, DtMomObjectInstanceService, "HLAlocalDeleteObjectInstance")             \
  X(DtUnconditionalAttributeOwnershipDivestitureInteraction, DtMomInstanceAttributesService,                         \
    "HLAunconditionalAttributeOwnershipDivestiture")                                                                 \
  X(DtChangeAttributeOrderTypeInteraction, DtMomAttributeOrderChange, "HLAchangeAttributeOrderType")                 \
  X(DtChangeAttributeTransportationTypeInteraction, DtMomAttributeTransportChange, DT_MOM_ATTRIBUTE_TRANSPORT_CHANGE) \
  X(DtChangeInteractionOrderTypeInteraction, DtMomInteractionOrderChange, "HLAchangeInteractionOrderType")           \
  X(DtChangeInteractionTransportationTypeInteraction, DtMomInteractionTransportChange,                               \
    DT_MOM_INTERACTION_TRANSPORT_CHANGE)                                                                             \
  X(DtFederateSaveCompleteInteraction, DtMomSuccessIndicatorService, "HLAfederateSaveComplete")                      \
  X(DtFederateRestoreCompleteInteraction, DtMomSuccessIndicatorService, "HLAfederateRestoreComplete")                \
  X(DtPublishInteractionClassInteraction, DtMomInteractionClassService, "HLApublishInteractionClass")                \
  X(DtUnpublishInteractionClassInteraction, DtMomInteractionClassService, "HLAunpublishInteractionClass")            \
  X(DtUnsubscribeInteractionClassInteraction, DtMomInteractionClassService, "HLAunsubscribeInteractionClass")        \
  X(DtTimeAdvanceRequestInteraction, DtMomTimeRequestService, "HLAtimeAdvanceRequest")                               \
  X(DtTimeAdvanceRequestAvailableInteraction, DtMomTimeRequestService, "HLAtimeAdvanceRequestAvailable")             \
  X(DtNextEventRequestInteraction, DtMomTimeRequestService, "HLAnextMessageRequest")                                 \
  X(DtNextEventRequestAvailableInteraction, DtMomTimeRequestService, "HLAnextMessageRequestAvailable")               \
  X(DtFlushQueueRequestInteraction, DtMomTimeRequestService, "HLAflushQueueRequest")
// clang-format on

#define DT_MOM_SERVICE_DECLARE(Class, Base, name) DT_MOM_TABLE_DECLARE(Class, Base)
DT_MOM_SERVICE_TABLE(DT_MOM_SERVICE_DECLARE)
#undef DT_MOM_SERVICE_DECLARE
