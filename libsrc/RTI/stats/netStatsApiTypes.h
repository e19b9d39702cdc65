/*
 * Turns lists of names into two enums of codes, one for services and one for callbacks. A list is
 * a macro that applies its argument X to each name, so the same list can serve another purpose
 * with another X. The runs shared by the 1516 generations are expanded inside their lists, and the
 * 1.3 lists come from the header included further down. A code is the start of its list plus the
 * name's position, so adding, removing or moving a name shifts the codes behind it. The
 * static_asserts at the end stop the build when the ends of a list move.
 */
#pragma once

// The codes under which the statistics record each service and callback. The three API generations share one
// numbering of each; the HLA 1.3 services are 0 to 101 and its callbacks 0 to 38 (netStatsApiTypes13.h), the
// 1516-2000 services 102 to 222 and its callbacks 39 to 81, the 1516-2010 services 223 to 362 and its callbacks
// 82 to 132, in the order of the standard's lists below, the overloads of one service or callback sharing its
// code. The display helpers name each code by the name it has here.

// clang-format off
// The runs both 1516 generations list alike; each generation's list names them in their place.

// The declaration services.
#define DT_NETSTATS_DECLARATION_SERVICES(X) \
  X(publishObjectClassAttributes) \
  X(unpublishObjectClass) \
  X(unpublishObjectClassAttributes) \
  X(publishInteractionClass) \
  X(unpublishInteractionClass) \
  X(subscribeObjectClassAttributes) \
  X(unsubscribeObjectClass) \
  X(unsubscribeObjectClassAttributes) \
  X(subscribeInteractionClass) \
  X(unsubscribeInteractionClass)

// The time services.
#define DT_NETSTATS_TIME_SERVICES(X) \
  X(enableTimeRegulation) \
  X(disableTimeRegulation) \
  X(enableTimeConstrained) \
  X(disableTimeConstrained) \
  X(timeAdvanceRequest) \
  X(timeAdvanceRequestAvailable) \
  X(nextMessageRequest) \
  X(nextMessageRequestAvailable) \
  X(flushQueueRequest) \
  X(enableAsynchronousDelivery) \
  X(disableAsynchronousDelivery) \
  X(queryGALT) \
  X(queryLogicalTime) \
  X(queryLITS) \
  X(modifyLookahead) \
  X(queryLookahead) \
  X(retract) \
  X(changeAttributeOrderType) \
  X(changeInteractionOrderType)

// The region services.
#define DT_NETSTATS_REGION_SERVICES(X) \
  X(createRegion) \
  X(commitRegionModifications) \
  X(deleteRegion) \
  X(registerObjectInstanceWithRegions) \
  X(associateRegionsForUpdates) \
  X(unassociateRegionsForUpdates) \
  X(subscribeObjectClassAttributesWithRegions) \
  X(unsubscribeObjectClassAttributesWithRegions) \
  X(subscribeInteractionClassWithRegions) \
  X(unsubscribeInteractionClassWithRegions) \
  X(sendInteractionWithRegions) \
  X(requestAttributeValueUpdateWithRegions)

// The advisory switches.
#define DT_NETSTATS_ADVISORY_SWITCH_SERVICES(X) \
  X(enableObjectClassRelevanceAdvisorySwitch) \
  X(disableObjectClassRelevanceAdvisorySwitch) \
  X(enableAttributeRelevanceAdvisorySwitch) \
  X(disableAttributeRelevanceAdvisorySwitch) \
  X(enableAttributeScopeAdvisorySwitch) \
  X(disableAttributeScopeAdvisorySwitch) \
  X(enableInteractionRelevanceAdvisorySwitch) \
  X(disableInteractionRelevanceAdvisorySwitch)

// The handle decoders.
#define DT_NETSTATS_DECODE_SERVICES(X) \
  X(decodeFederateHandle) \
  X(decodeObjectClassHandle) \
  X(decodeInteractionClassHandle) \
  X(decodeObjectInstanceHandle) \
  X(decodeAttributeHandle) \
  X(decodeParameterHandle) \
  X(decodeDimensionHandle) \
  X(decodeMessageRetractionHandle) \
  X(decodeRegionHandle)

// The synchronization, save and restore callbacks.
#define DT_NETSTATS_FEDERATION_CALLBACKS(X) \
  X(synchronizationPointRegistrationSucceeded) \
  X(synchronizationPointRegistrationFailed) \
  X(announceSynchronizationPoint) \
  X(federationSynchronized) \
  X(initiateFederateSave) \
  X(federationSaved) \
  X(federationNotSaved) \
  X(federationSaveStatusResponse) \
  X(requestFederationRestoreSucceeded) \
  X(requestFederationRestoreFailed) \
  X(federationRestoreBegun) \
  X(initiateFederateRestore) \
  X(federationRestored) \
  X(federationNotRestored) \
  X(federationRestoreStatusResponse)

// The object callbacks.
#define DT_NETSTATS_OBJECT_CALLBACKS(X) \
  X(discoverObjectInstance) \
  X(reflectAttributeValues) \
  X(receiveInteraction) \
  X(removeObjectInstance) \
  X(attributesInScope) \
  X(attributesOutOfScope) \
  X(provideAttributeValueUpdate) \
  X(turnUpdatesOnForObjectInstance) \
  X(turnUpdatesOffForObjectInstance)

// The ownership callbacks.
#define DT_NETSTATS_OWNERSHIP_CALLBACKS(X) \
  X(requestAttributeOwnershipAssumption) \
  X(requestDivestitureConfirmation) \
  X(attributeOwnershipAcquisitionNotification) \
  X(attributeOwnershipUnavailable) \
  X(requestAttributeOwnershipRelease) \
  X(confirmAttributeOwnershipAcquisitionCancellation) \
  X(informAttributeOwnership) \
  X(attributeIsNotOwned) \
  X(attributeIsOwnedByRTI)

// Expands to 121 names, the shared runs included. The declaration run follows 15 names, so
// publishObjectClassAttributes is 102 + 15 = 117; the time run follows 44, so enableTimeRegulation
// is 146. A name added to a shared run lengthens this list and the 1516-2010 one alike, and moves
// codes in both.
#define DT_NETSTATS_SERVICES_1516(X) \
  X(createFederationExecution) \
  X(destroyFederationExecution) \
  X(joinFederationExecution) \
  X(resignFederationExecution) \
  X(registerFederationSynchronizationPoint) \
  X(synchronizationPointAchieved) \
  X(requestFederationSave) \
  X(federateSaveBegun) \
  X(federateSaveComplete) \
  X(federateSaveNotComplete) \
  X(queryFederationSaveStatus) \
  X(requestFederationRestore) \
  X(federateRestoreComplete) \
  X(federateRestoreNotComplete) \
  X(queryFederationRestoreStatus) \
  DT_NETSTATS_DECLARATION_SERVICES(X) \
  X(reserveObjectInstanceName) \
  X(registerObjectInstance) \
  X(updateAttributeValues) \
  X(sendInteraction) \
  X(deleteObjectInstance) \
  X(localDeleteObjectInstance) \
  X(changeAttributeTransportationType) \
  X(changeInteractionTransportationType) \
  X(requestAttributeValueUpdate) \
  X(unconditionalAttributeOwnershipDivestiture) \
  X(negotiatedAttributeOwnershipDivestiture) \
  X(confirmDivestiture) \
  X(attributeOwnershipAcquisition) \
  X(attributeOwnershipAcquisitionIfAvailable) \
  X(attributeOwnershipDivestitureIfWanted) \
  X(cancelNegotiatedAttributeOwnershipDivestiture) \
  X(cancelAttributeOwnershipAcquisition) \
  X(queryAttributeOwnership) \
  X(isAttributeOwnedByFederate) \
  DT_NETSTATS_TIME_SERVICES(X) \
  DT_NETSTATS_REGION_SERVICES(X) \
  X(getObjectClassHandle) \
  X(getObjectClassName) \
  X(getAttributeHandle) \
  X(getAttributeName) \
  X(getInteractionClassHandle) \
  X(getInteractionClassName) \
  X(getParameterHandle) \
  X(getParameterName) \
  X(getObjectInstanceHandle) \
  X(getObjectInstanceName) \
  X(getDimensionHandle) \
  X(getDimensionName) \
  X(getDimensionUpperBound) \
  X(getAvailableDimensionsForClassAttribute) \
  X(getKnownObjectClassHandle) \
  X(getAvailableDimensionsForInteractionClass) \
  X(getTransportationType) \
  X(getTransportationName) \
  X(getOrderType) \
  X(getOrderName) \
  DT_NETSTATS_ADVISORY_SWITCH_SERVICES(X) \
  X(getDimensionHandleSet) \
  X(getRangeBounds) \
  X(setRangeBounds) \
  X(normalizeFederateHandle) \
  X(normalizeServiceGroup) \
  X(evokeCallback) \
  X(evokeMultipleCallbacks) \
  X(enableCallbacks) \
  X(disableCallbacks) \
  DT_NETSTATS_DECODE_SERVICES(X)

// Expands to 43 names. The federation run takes 39 to 53, six single names take 54 to 59, and the
// object run then starts with discoverObjectInstance at 60. The ownership run starts at 69, which
// leaves 78 to 81 for the last four names.
#define DT_NETSTATS_CALLBACKS_1516(X) \
  DT_NETSTATS_FEDERATION_CALLBACKS(X) \
  X(startRegistrationForObjectClass) \
  X(stopRegistrationForObjectClass) \
  X(turnInteractionsOn) \
  X(turnInteractionsOff) \
  X(objectInstanceNameReservationSucceeded) \
  X(objectInstanceNameReservationFailed) \
  DT_NETSTATS_OBJECT_CALLBACKS(X) \
  DT_NETSTATS_OWNERSHIP_CALLBACKS(X) \
  X(timeRegulationEnabled) \
  X(timeConstrainedEnabled) \
  X(timeAdvanceGrant) \
  X(requestRetraction)

// Expands to 140 names. A service found in both 1516 lists has two codes, and no fixed offset
// leads from one to the other: createFederationExecution is 102 and 225,
// publishObjectClassAttributes 117 and 244, enableTimeRegulation 146 and 279. The differences are
// 123, 127 and 133 because this list has extra names between the shared ones. Convert by name, not
// by arithmetic.
#define DT_NETSTATS_SERVICES_1516E(X) \
  X(connect) \
  X(disconnect) \
  X(createFederationExecution) \
  X(createFederationExecutionWithMIM) \
  X(destroyFederationExecution) \
  X(listFederationExecutions) \
  X(joinFederationExecution) \
  X(resignFederationExecution) \
  X(registerFederationSynchronizationPoint) \
  X(synchronizationPointAchieved) \
  X(requestFederationSave) \
  X(federateSaveBegun) \
  X(federateSaveComplete) \
  X(federateSaveNotComplete) \
  X(abortFederationSave) \
  X(queryFederationSaveStatus) \
  X(requestFederationRestore) \
  X(federateRestoreComplete) \
  X(federateRestoreNotComplete) \
  X(abortFederationRestore) \
  X(queryFederationRestoreStatus) \
  DT_NETSTATS_DECLARATION_SERVICES(X) \
  X(reserveObjectInstanceName) \
  X(releaseObjectInstanceName) \
  X(reserveMultipleObjectInstanceName) \
  X(releaseMultipleObjectInstanceName) \
  X(registerObjectInstance) \
  X(updateAttributeValues) \
  X(sendInteraction) \
  X(deleteObjectInstance) \
  X(localDeleteObjectInstance) \
  X(requestAttributeValueUpdate) \
  X(requestAttributeTransportationTypeChange) \
  X(queryAttributeTransportationType) \
  X(requestInteractionTransportationTypeChange) \
  X(queryInteractionTransportationType) \
  X(unconditionalAttributeOwnershipDivestiture) \
  X(negotiatedAttributeOwnershipDivestiture) \
  X(confirmDivestiture) \
  X(attributeOwnershipAcquisition) \
  X(attributeOwnershipAcquisitionIfAvailable) \
  X(attributeOwnershipReleaseDenied) \
  X(attributeOwnershipDivestitureIfWanted) \
  X(cancelNegotiatedAttributeOwnershipDivestiture) \
  X(cancelAttributeOwnershipAcquisition) \
  X(queryAttributeOwnership) \
  X(isAttributeOwnedByFederate) \
  DT_NETSTATS_TIME_SERVICES(X) \
  DT_NETSTATS_REGION_SERVICES(X) \
  X(getAutomaticResignDirective) \
  X(setAutomaticResignDirective) \
  X(getFederateHandle) \
  X(getFederateName) \
  X(getObjectClassHandle) \
  X(getObjectClassName) \
  X(getKnownObjectClassHandle) \
  X(getObjectInstanceHandle) \
  X(getObjectInstanceName) \
  X(getAttributeHandle) \
  X(getAttributeName) \
  X(getUpdateRateValue) \
  X(getUpdateRateValueForAttribute) \
  X(getInteractionClassHandle) \
  X(getInteractionClassName) \
  X(getParameterHandle) \
  X(getParameterName) \
  X(getOrderType) \
  X(getOrderName) \
  X(getTransportationType) \
  X(getTransportationName) \
  X(getAvailableDimensionsForClassAttribute) \
  X(getAvailableDimensionsForInteractionClass) \
  X(getDimensionHandle) \
  X(getDimensionName) \
  X(getDimensionUpperBound) \
  X(getDimensionHandleSet) \
  X(getRangeBounds) \
  X(setRangeBounds) \
  X(normalizeFederateHandle) \
  X(normalizeServiceGroup) \
  DT_NETSTATS_ADVISORY_SWITCH_SERVICES(X) \
  X(evokeCallback) \
  X(evokeMultipleCallbacks) \
  X(enableCallbacks) \
  X(disableCallbacks) \
  X(getTimeFactory) \
  DT_NETSTATS_DECODE_SERVICES(X)

// Expands to 51 names. Two names come before the federation run, so
// synchronizationPointRegistrationSucceeded is 82 + 2 = 84, against 39 in the 1516-2000 list. The
// object run starts at 107 and the ownership run at 120, after four transportation callbacks that
// the older list does not have.
#define DT_NETSTATS_CALLBACKS_1516E(X) \
  X(connectionLost) \
  X(reportFederationExecutions) \
  DT_NETSTATS_FEDERATION_CALLBACKS(X) \
  X(startRegistrationForObjectClass) \
  X(stopRegistrationForObjectClass) \
  X(turnInteractionsOn) \
  X(turnInteractionsOff) \
  X(objectInstanceNameReservationSucceeded) \
  X(objectInstanceNameReservationFailed) \
  X(multipleObjectInstanceNameReservationSucceeded) \
  X(multipleObjectInstanceNameReservationFailed) \
  DT_NETSTATS_OBJECT_CALLBACKS(X) \
  X(confirmAttributeTransportationTypeChange) \
  X(reportAttributeTransportationType) \
  X(confirmInteractionTransportationTypeChange) \
  X(reportInteractionTransportationType) \
  DT_NETSTATS_OWNERSHIP_CALLBACKS(X) \
  X(timeRegulationEnabled) \
  X(timeConstrainedEnabled) \
  X(timeAdvanceGrant) \
  X(requestRetraction)
// clang-format on

#include "netStatsApiTypes13.h"

// The comma belongs to the expansion, so the lists are written without separators and a shared run
// can stand anywhere in them, even last. With the prefix DtRtiAmb13_ and the name tick this yields
// "DtRtiAmb13_tick,".
#define DT_NETSTATS_ENUMERATOR(prefix, name) prefix##name,
// A list hands its X one argument, the name. These six wrappers each fix a prefix, which keeps
// names that occur in several generations, or in both enums, from colliding in the enclosing
// scope.
#define DT_NETSTATS_13_SERVICE_ENUMERATOR(name) DT_NETSTATS_ENUMERATOR(DtRtiAmb13_, name)
#define DT_NETSTATS_13_CALLBACK_ENUMERATOR(name) DT_NETSTATS_ENUMERATOR(DtFedAmb13_, name)
// The two wrappers without a generation in their names make the 1516e_ enumerators.
#define DT_NETSTATS_SERVICE_ENUMERATOR(name) DT_NETSTATS_ENUMERATOR(DtRtiAmb1516e_, name)
#define DT_NETSTATS_CALLBACK_ENUMERATOR(name) DT_NETSTATS_ENUMERATOR(DtFedAmb1516e_, name)
#define DT_NETSTATS_1516_SERVICE_ENUMERATOR(name) DT_NETSTATS_ENUMERATOR(DtRtiAmb1516_, name)
#define DT_NETSTATS_1516_CALLBACK_ENUMERATOR(name) DT_NETSTATS_ENUMERATOR(DtFedAmb1516_, name)

// Services and callbacks are numbered separately and their ranges overlap: 102 is
// createFederationExecution of 1516-2000 here and a 1516-2010 callback in DtFedAmbAPIType. A bare
// number therefore has to travel with the knowledge of which enum it came from.
enum DtRtiAmbAPIType : unsigned int {
  // The first name has no explicit value and so gets 0; each later one is its predecessor plus
  // one. The End behind a list is one past its last code, here 102.
  DT_NETSTATS_SERVICES_13(DT_NETSTATS_13_SERVICE_ENUMERATOR)
  DtRtiAmb13End,
  // The starts are written as numbers rather than taken from the preceding End, so a change in the
  // length of one list cannot silently renumber the next generation; the static_asserts compare
  // the two instead.
  DtRtiAmb1516First = 102,
  // Steps back by one so that the first name of the list, which carries no value of its own, lands
  // on First: 101 here, then createFederationExecution at 102. Without this line the list would
  // start at 103.
  DtRtiAmb1516Before = DtRtiAmb1516First - 1,
  // First and the list's first name are equal, and Before equals the last code of the previous
  // generation (101, DtRtiAmb13_getRegion). A switch that uses both names of such a pair as case
  // labels does not compile.
  DT_NETSTATS_SERVICES_1516(DT_NETSTATS_1516_SERVICE_ENUMERATOR)
  DtRtiAmb1516End,
  // DtRtiAmb1516End has this same value, so an End is no spare "no service" code: 223 is also
  // DtRtiAmb1516e_connect. Use it as an exclusive upper bound, as in First <= code < End.
  DtRtiAmb1516eFirst = 223,
  DtRtiAmb1516eBefore = DtRtiAmb1516eFirst - 1,
  // Being last, this list can grow at its tail without moving another generation's codes;
  // DtRtiAmb1516eEnd, now 363, grows with it.
  DT_NETSTATS_SERVICES_1516E(DT_NETSTATS_SERVICE_ENUMERATOR)
  DtRtiAmb1516eEnd
};

// Built like DtRtiAmbAPIType, with the callback lists and its own starts.
enum DtFedAmbAPIType : unsigned int {
  DT_NETSTATS_CALLBACKS_13(DT_NETSTATS_13_CALLBACK_ENUMERATOR)
  DtFedAmb13End,
  // The 1.3 callbacks end at 38, so DtFedAmb13End is also 39.
  DtFedAmb1516First = 39,
  // Evaluates to 38, the code of DtFedAmb13_requestRetraction, so that the list begins at 39.
  DtFedAmb1516Before = DtFedAmb1516First - 1,
  DT_NETSTATS_CALLBACKS_1516(DT_NETSTATS_1516_CALLBACK_ENUMERATOR)
  DtFedAmb1516End,
  // 39 plus the 43 names of the list before gives 82, which DtFedAmb1516End must equal.
  DtFedAmb1516eFirst = 82,
  DtFedAmb1516eBefore = DtFedAmb1516eFirst - 1,
  // Runs from connectionLost at 82 to requestRetraction at 132, which makes DtFedAmb1516eEnd 133.
  DT_NETSTATS_CALLBACKS_1516E(DT_NETSTATS_CALLBACK_ENUMERATOR)
  DtFedAmb1516eEnd
};

// Checks the first code, one near the end, the last, and that the list meets the next start. One
// name too many would make DtRtiAmb13End 103 and stop the build. Names swapped between the checked
// points keep these equalities true, so the order inside a list is for the editor to keep.
static_assert(DtRtiAmb13_createFederationExecution == 0 && DtRtiAmb13_tick == 99 && DtRtiAmb13_getRegion == 101 &&
                  DtRtiAmb13End == DtRtiAmb1516First,
              "HLA 1.3 service codes 0 to 101");
// reflectAttributeValues is checked as a point in the middle, so a name added before it and
// another removed after it would still be noticed.
static_assert(DtFedAmb13_synchronizationPointRegistrationSucceeded == 0 && DtFedAmb13_reflectAttributeValues == 18 &&
                  DtFedAmb13_requestRetraction == 38 && DtFedAmb13End == DtFedAmb1516First,
              "HLA 1.3 callback codes 0 to 38");
// With both ends fixed, an added name has to be matched by a new DtRtiAmb1516eFirst, which in turn
// moves every 1516-2010 service code.
static_assert(DtRtiAmb1516_createFederationExecution == 102 && DtRtiAmb1516_decodeRegionHandle == 222 &&
                  DtRtiAmb1516End == DtRtiAmb1516eFirst,
              "1516-2000 service codes 102 to 222");
static_assert(DtFedAmb1516_synchronizationPointRegistrationSucceeded == 39 && DtFedAmb1516_requestRetraction == 81 &&
                  DtFedAmb1516End == DtFedAmb1516eFirst,
              "1516-2000 callback codes 39 to 81");
// No generation follows, so there is no next start to compare with; the first and last codes fix
// the length at 140 names.
static_assert(DtRtiAmb1516e_connect == 223 && DtRtiAmb1516e_decodeRegionHandle == 362, "service codes 223 to 362");
// The same check for the callbacks: 132 - 82 + 1 = 51 names.
static_assert(DtFedAmb1516e_connectionLost == 82 && DtFedAmb1516e_requestRetraction == 132, "callback codes 82 to 132");
