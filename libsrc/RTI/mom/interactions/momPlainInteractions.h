#pragma once

#include "lrcGeneration.h"

// The MOM interactions that carry the federate parameter alone, from one table (the class, its MIM class name and
// its interaction type: 2 a request, 4 a service), and the federation-level requests that carry no parameter, from
// a second (the class and its MIM class name). What a managing federate asks with each of the first:
// - HLAenableAsynchronousDelivery, HLAdisableAsynchronousDelivery, HLAenableTimeConstrained,
//   HLAdisableTimeConstrained, HLAdisableTimeRegulation: the federate makes the service call;
// - HLAfederateSaveBegun: the federate reports that its save has begun;
// - HLArequestPublications, HLArequestSubscriptions: a report of the object and interaction classes it publishes
//   or subscribes;
// - HLArequestObjectInstancesThatCanBeDeleted, HLArequestObjectInstancesUpdated, HLArequestObjectInstancesReflected:
//   per object class, the instances it may delete, updated or reflected;
// - HLArequestUpdatesSent, HLArequestReflectionsReceived: per object class and transportation, the updates it sent
//   or the reflections it received;
// - HLArequestInteractionsSent, HLArequestInteractionsReceived: per interaction class, the interactions it sent or
//   received.
#define DT_MOM_PLAIN_INTERACTIONS(X)                                                                         \
  X(DtEnableAsynchronousDeliveryInteraction, "HLAfederate.HLAservice.HLAenableAsynchronousDelivery", 4)      \
  X(DtDisableAsynchronousDeliveryInteraction, "HLAfederate.HLAservice.HLAdisableAsynchronousDelivery", 4)    \
  X(DtEnableTimeConstrainedInteraction, "HLAfederate.HLAservice.HLAenableTimeConstrained", 4)                \
  X(DtDisableTimeConstrainedInteraction, "HLAfederate.HLAservice.HLAdisableTimeConstrained", 4)              \
  X(DtDisableTimeRegulationInteraction, "HLAfederate.HLAservice.HLAdisableTimeRegulation", 4)                \
  X(DtFederateSaveBegunInteraction, "HLAfederate.HLAservice.HLAfederateSaveBegun", 4)                        \
  X(DtRequestPublicationsInteraction, "HLAfederate.HLArequest.HLArequestPublications", 2)                    \
  X(DtRequestSubscriptionsInteraction, "HLAfederate.HLArequest.HLArequestSubscriptions", 2)                  \
  X(DtRequestObjectsOwnedInteraction, "HLAfederate.HLArequest.HLArequestObjectInstancesThatCanBeDeleted", 2) \
  X(DtRequestObjectsUpdatedInteraction, "HLAfederate.HLArequest.HLArequestObjectInstancesUpdated", 2)        \
  X(DtRequestObjectsReflectedInteraction, "HLAfederate.HLArequest.HLArequestObjectInstancesReflected", 2)    \
  X(DtRequestUpdatesSentInteraction, "HLAfederate.HLArequest.HLArequestUpdatesSent", 2)                      \
  X(DtRequestReflectionsReceivedInteraction, "HLAfederate.HLArequest.HLArequestReflectionsReceived", 2)      \
  X(DtRequestInteractionsSentInteraction, "HLAfederate.HLArequest.HLArequestInteractionsSent", 2)            \
  X(DtRequestInteractionsReceivedInteraction, "HLAfederate.HLArequest.HLArequestInteractionsReceived", 2)

// The federation-level requests, which carry no parameter at all (the federation branch has no federate
// parameter), so that every set is complete: the synchronization points of the federation, their status, and the
// federation's MIM. The requester's own MOM asks the executive for the points, so the 1516-2000 MOM, which files
// them under the federate's requests, sends and reads no federate parameter either.
#if defined(QOR_LRC_1516)
#define DT_MOM_SYNC_POINT_REQUESTS "HLAfederate.HLArequest."
#else
#define DT_MOM_SYNC_POINT_REQUESTS "HLAfederation.HLArequest."
#endif
#define DT_MOM_FEDERATION_REQUESTS(X)                                                                       \
  X(DtRequestSyncPointsInteraction, DT_MOM_SYNC_POINT_REQUESTS "HLArequestSynchronizationPoints")           \
  X(DtRequestSyncPointStatusInteraction, DT_MOM_SYNC_POINT_REQUESTS "HLArequestSynchronizationPointStatus") \
  X(DtRequestMimDataInteraction, "HLAfederation.HLArequest.HLArequestMIMdata")

#include "momTableInteraction.h"

// What the classes of the table share: the federate parameter is all they encode and decode.
class DtMomPlainInteraction : public DtMomInteraction {
 public:
  DtPhvps* phvps() override;
  // True once a federate other than 0 was named.
  bool setFromPhvps(DtPhvps const& set) override;

 protected:
  DtMomPlainInteraction(char const* name, int interactionType);
};

class DtMomFederationRequest : public DtMomInteraction {
 public:
  // Empty.
  DtPhvps* phvps() override;
  // True: nothing of the set is looked at.
  bool setFromPhvps(DtPhvps const& set) override;

 protected:
  explicit DtMomFederationRequest(char const* name);
};

#define DT_MOM_PLAIN_DECLARE(Class, name, type) DT_MOM_TABLE_DECLARE(Class, DtMomPlainInteraction)
DT_MOM_PLAIN_INTERACTIONS(DT_MOM_PLAIN_DECLARE)
#undef DT_MOM_PLAIN_DECLARE

#define DT_MOM_FEDERATION_DECLARE(Class, name) DT_MOM_TABLE_DECLARE(Class, DtMomFederationRequest)
DT_MOM_FEDERATION_REQUESTS(DT_MOM_FEDERATION_DECLARE)
#undef DT_MOM_FEDERATION_DECLARE
