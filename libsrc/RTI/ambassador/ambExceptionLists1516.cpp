/*
 * Answers, for a service of the HLA 1516-2000 API, which exception types may leave it. The table
 * theRows spells the permitted exceptions as words, and makeLists() turns it into a map from
 * service name to a set of type identities, using the macro list DT_EXCEPTIONS_1516 to go from a
 * word to a C++ type. The two query functions read that map through lists(), which builds it on
 * first use. DtUnlisted1516() makes an RTIinternalError that can stand in for an exception the
 * list refuses.
 */
#include "ambExceptionLists1516.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace {

// clang-format off
#define DT_EXCEPTIONS_1516(X) \
  X(AsynchronousDeliveryAlreadyDisabled) X(AsynchronousDeliveryAlreadyEnabled) \
  X(AttributeAcquisitionWasNotRequested) X(AttributeAlreadyBeingAcquired) X(AttributeAlreadyBeingDivested) \
  X(AttributeAlreadyOwned) X(AttributeDivestitureWasNotRequested) X(AttributeNotDefined) X(AttributeNotOwned) \
  X(AttributeNotPublished) X(CouldNotOpenFDD) X(DeletePrivilegeNotHeld) X(ErrorReadingFDD) \
  X(FederateAlreadyExecutionMember) X(FederateHasNotBegunSave) X(FederateNotExecutionMember) \
  X(FederateOwnsAttributes) X(FederateServiceInvocationsAreBeingReportedViaMOM) X(FederateUnableToUseTime) \
  X(FederatesCurrentlyJoined) X(FederationExecutionAlreadyExists) X(FederationExecutionDoesNotExist) \
  X(IllegalName) X(InTimeAdvancingState) X(InteractionClassNotDefined) X(InteractionClassNotPublished) \
  X(InteractionParameterNotDefined) X(InvalidAttributeHandle) X(InvalidDimensionHandle) X(InvalidFederateHandle) \
  X(InvalidInteractionClassHandle) X(InvalidLogicalTime) X(InvalidLookahead) X(InvalidObjectClassHandle) \
  X(InvalidOrderName) X(InvalidOrderType) X(InvalidParameterHandle) X(InvalidRangeBound) X(InvalidRegion) \
  X(InvalidRegionContext) X(InvalidRetractionHandle) X(InvalidServiceGroup) X(InvalidTransportationName) \
  X(InvalidTransportationType) X(LogicalTimeAlreadyPassed) X(MessageCanNoLongerBeRetracted) X(NameNotFound) \
  X(NoAcquisitionPending) X(ObjectClassNotDefined) X(ObjectClassNotPublished) X(ObjectInstanceNameInUse) \
  X(ObjectInstanceNameNotReserved) X(ObjectInstanceNotKnown) X(OwnershipAcquisitionPending) X(RTIinternalError) \
  X(RegionDoesNotContainSpecifiedDimension) X(RegionInUseForUpdateOrSubscription) \
  X(RegionNotCreatedByThisFederate) X(RequestForTimeConstrainedPending) X(RequestForTimeRegulationPending) \
  X(RestoreInProgress) X(RestoreNotRequested) X(SaveInProgress) X(SaveNotInitiated) \
  X(SynchronizationPointLabelNotAnnounced) X(TimeConstrainedAlreadyEnabled) X(TimeConstrainedIsNotEnabled) \
  X(TimeRegulationAlreadyEnabled) X(TimeRegulationIsNotEnabled) \
  X(ObjectClassRelevanceAdvisorySwitchIsOn) X(ObjectClassRelevanceAdvisorySwitchIsOff) \
  X(AttributeRelevanceAdvisorySwitchIsOn) X(AttributeRelevanceAdvisorySwitchIsOff) \
  X(AttributeScopeAdvisorySwitchIsOn) X(AttributeScopeAdvisorySwitchIsOff) \
  X(InteractionRelevanceAdvisorySwitchIsOn) X(InteractionRelevanceAdvisorySwitchIsOff)

// Per service the further exceptions beyond its group's common ones: "*" lets everything through.
// Groups: J = FederateNotExecutionMember SaveInProgress RestoreInProgress RTIinternalError,
//         N = FederateNotExecutionMember RTIinternalError, R = RTIinternalError.
struct ListRow {
  // The key of the finished map, compared as an exact, case-sensitive string. Overloads of a
  // service share one row: updateAttributeValues has a single list, so InvalidLogicalTime is
  // permitted for it whether or not the call carried a time.
  char const* service;
  // makeLists() tests for J and N and treats any other letter as R, so a new group needs a branch
  // there as well.
  char group;
  // Exception names separated by blanks, empty when the group's names suffice. Each word has to
  // appear in DT_EXCEPTIONS_1516, or building the map throws. Repeating a name of the group does
  // no harm, as the names end up in a set.
  char const* further;
};
// federateSaveBegun is in N with RestoreInProgress added, which amounts to J without
// SaveInProgress, since it is called while a save is under way; the two services that report a
// restore's end mirror this with SaveInProgress. joinFederationExecution is in R, because its
// caller is not yet a member, and names both save and restore itself. A new service needs a row
// here; without one its exceptions are not filtered at all. The order of the rows has no effect.
ListRow const theRows[] = {
  {"createFederationExecution", 'R', "ErrorReadingFDD CouldNotOpenFDD FederationExecutionAlreadyExists"},
  {"destroyFederationExecution", 'R', "FederatesCurrentlyJoined FederationExecutionDoesNotExist"},
  {"joinFederationExecution", 'R', "RestoreInProgress SaveInProgress FederationExecutionDoesNotExist FederateAlreadyExecutionMember"},
  {"resignFederationExecution", 'N', "FederateOwnsAttributes OwnershipAcquisitionPending"},
  {"registerFederationSynchronizationPoint", 'J', ""},
  {"synchronizationPointAchieved", 'J', "SynchronizationPointLabelNotAnnounced"},
  {"requestFederationSave", 'J', "InvalidLogicalTime FederateUnableToUseTime LogicalTimeAlreadyPassed"},
  {"federateSaveBegun", 'N', "SaveNotInitiated RestoreInProgress"},
  {"federateSaveComplete", 'N', "FederateHasNotBegunSave RestoreInProgress"},
  {"federateSaveNotComplete", 'N', "FederateHasNotBegunSave RestoreInProgress"},
  {"queryFederationSaveStatus", 'N', "RestoreInProgress"},
  {"requestFederationRestore", 'J', ""},
  {"federateRestoreComplete", 'N', "RestoreNotRequested SaveInProgress"},
  {"federateRestoreNotComplete", 'N', "RestoreNotRequested SaveInProgress"},
  {"queryFederationRestoreStatus", 'N', "SaveInProgress"},
  {"publishObjectClassAttributes", 'J', "ObjectClassNotDefined AttributeNotDefined"},
  {"unpublishObjectClass", 'J', "ObjectClassNotDefined OwnershipAcquisitionPending"},
  {"unpublishObjectClassAttributes", 'J', "ObjectClassNotDefined AttributeNotDefined OwnershipAcquisitionPending"},
  {"publishInteractionClass", 'J', "InteractionClassNotDefined"},
  {"unpublishInteractionClass", 'J', "InteractionClassNotDefined"},
  {"subscribeObjectClassAttributes", 'J', "ObjectClassNotDefined AttributeNotDefined"},
  {"unsubscribeObjectClass", 'J', "ObjectClassNotDefined"},
  {"unsubscribeObjectClassAttributes", 'J', "ObjectClassNotDefined AttributeNotDefined"},
  {"subscribeInteractionClass", 'J', "InteractionClassNotDefined FederateServiceInvocationsAreBeingReportedViaMOM"},
  {"unsubscribeInteractionClass", 'J', "InteractionClassNotDefined"},
  {"reserveObjectInstanceName", 'J', "IllegalName"},
  {"registerObjectInstance", 'J', "ObjectClassNotDefined ObjectClassNotPublished ObjectInstanceNameNotReserved ObjectInstanceNameInUse"},
  {"updateAttributeValues", 'J', "ObjectInstanceNotKnown AttributeNotDefined AttributeNotOwned InvalidLogicalTime"},
  {"sendInteraction", 'J', "InteractionClassNotPublished InteractionClassNotDefined InteractionParameterNotDefined InvalidLogicalTime"},
  {"deleteObjectInstance", 'J', "DeletePrivilegeNotHeld ObjectInstanceNotKnown InvalidLogicalTime"},
  {"localDeleteObjectInstance", 'J', "ObjectInstanceNotKnown FederateOwnsAttributes OwnershipAcquisitionPending"},
  {"changeAttributeTransportationType", 'J', "ObjectInstanceNotKnown AttributeNotDefined AttributeNotOwned"},
  {"changeInteractionTransportationType", 'J', "InteractionClassNotDefined InteractionClassNotPublished"},
  {"requestAttributeValueUpdate", 'J', "ObjectInstanceNotKnown ObjectClassNotDefined AttributeNotDefined"},
  {"unconditionalAttributeOwnershipDivestiture", 'J', "ObjectInstanceNotKnown AttributeNotDefined AttributeNotOwned"},
  {"negotiatedAttributeOwnershipDivestiture", 'J', "ObjectInstanceNotKnown AttributeNotDefined AttributeNotOwned AttributeAlreadyBeingDivested"},
  {"confirmDivestiture", 'J', "ObjectInstanceNotKnown AttributeNotDefined AttributeNotOwned AttributeDivestitureWasNotRequested NoAcquisitionPending"},
  {"attributeOwnershipAcquisition", 'J', "ObjectInstanceNotKnown ObjectClassNotPublished AttributeNotDefined AttributeNotPublished FederateOwnsAttributes"},
  {"attributeOwnershipAcquisitionIfAvailable", 'J', "ObjectInstanceNotKnown ObjectClassNotPublished AttributeNotDefined AttributeNotPublished FederateOwnsAttributes AttributeAlreadyBeingAcquired"},
  {"attributeOwnershipDivestitureIfWanted", 'J', "ObjectInstanceNotKnown AttributeNotDefined AttributeNotOwned"},
  {"cancelNegotiatedAttributeOwnershipDivestiture", 'J', "ObjectInstanceNotKnown AttributeNotDefined AttributeNotOwned AttributeDivestitureWasNotRequested"},
  {"cancelAttributeOwnershipAcquisition", 'J', "ObjectInstanceNotKnown AttributeNotDefined AttributeAlreadyOwned AttributeAcquisitionWasNotRequested"},
  {"queryAttributeOwnership", 'J', "ObjectInstanceNotKnown AttributeNotDefined"},
  {"isAttributeOwnedByFederate", 'J', "ObjectInstanceNotKnown AttributeNotDefined"},
  {"enableTimeRegulation", 'J', "TimeRegulationAlreadyEnabled InvalidLookahead InTimeAdvancingState RequestForTimeRegulationPending"},
  {"disableTimeRegulation", 'J', "TimeRegulationIsNotEnabled"},
  {"enableTimeConstrained", 'J', "TimeConstrainedAlreadyEnabled InTimeAdvancingState RequestForTimeConstrainedPending"},
  {"disableTimeConstrained", 'J', "TimeConstrainedIsNotEnabled"},
  {"timeAdvanceRequest", 'J', "InvalidLogicalTime LogicalTimeAlreadyPassed InTimeAdvancingState RequestForTimeRegulationPending RequestForTimeConstrainedPending"},
  {"timeAdvanceRequestAvailable", 'J', "InvalidLogicalTime LogicalTimeAlreadyPassed InTimeAdvancingState RequestForTimeRegulationPending RequestForTimeConstrainedPending"},
  {"nextMessageRequest", 'J', "InvalidLogicalTime LogicalTimeAlreadyPassed InTimeAdvancingState RequestForTimeRegulationPending RequestForTimeConstrainedPending"},
  {"nextMessageRequestAvailable", 'J', "InvalidLogicalTime LogicalTimeAlreadyPassed InTimeAdvancingState RequestForTimeRegulationPending RequestForTimeConstrainedPending"},
  {"flushQueueRequest", 'J', "InvalidLogicalTime LogicalTimeAlreadyPassed InTimeAdvancingState RequestForTimeRegulationPending RequestForTimeConstrainedPending"},
  {"enableAsynchronousDelivery", 'J', "AsynchronousDeliveryAlreadyEnabled"},
  {"disableAsynchronousDelivery", 'J', "AsynchronousDeliveryAlreadyDisabled"},
  {"queryGALT", 'J', ""},
  {"queryLogicalTime", 'J', ""},
  {"queryLITS", 'J', ""},
  {"modifyLookahead", 'J', "TimeRegulationIsNotEnabled InvalidLookahead InTimeAdvancingState"},
  {"queryLookahead", 'J', "TimeRegulationIsNotEnabled"},
  {"retract", 'J', "InvalidRetractionHandle TimeRegulationIsNotEnabled MessageCanNoLongerBeRetracted"},
  {"changeAttributeOrderType", 'J', "ObjectInstanceNotKnown AttributeNotDefined AttributeNotOwned"},
  {"changeInteractionOrderType", 'J', "InteractionClassNotDefined InteractionClassNotPublished"},
  {"createRegion", 'J', "InvalidDimensionHandle"},
  {"commitRegionModifications", 'J', "RegionNotCreatedByThisFederate InvalidRegion"},
  {"deleteRegion", 'J', "RegionInUseForUpdateOrSubscription RegionNotCreatedByThisFederate InvalidRegion"},
  {"registerObjectInstanceWithRegions", 'J', "InvalidRegionContext RegionNotCreatedByThisFederate InvalidRegion AttributeNotPublished AttributeNotDefined ObjectClassNotPublished ObjectClassNotDefined ObjectInstanceNameInUse ObjectInstanceNameNotReserved"},
  {"associateRegionsForUpdates", 'J', "InvalidRegionContext RegionNotCreatedByThisFederate InvalidRegion AttributeNotDefined ObjectInstanceNotKnown"},
  {"unassociateRegionsForUpdates", 'J', "RegionNotCreatedByThisFederate InvalidRegion AttributeNotDefined ObjectInstanceNotKnown"},
  {"subscribeObjectClassAttributesWithRegions", 'J', "InvalidRegionContext RegionNotCreatedByThisFederate InvalidRegion AttributeNotDefined ObjectClassNotDefined"},
  {"unsubscribeObjectClassAttributesWithRegions", 'J', "RegionNotCreatedByThisFederate InvalidRegion AttributeNotDefined ObjectClassNotDefined"},
  {"subscribeInteractionClassWithRegions", 'J', "FederateServiceInvocationsAreBeingReportedViaMOM InvalidRegionContext RegionNotCreatedByThisFederate InvalidRegion InteractionClassNotDefined"},
  {"unsubscribeInteractionClassWithRegions", 'J', "RegionNotCreatedByThisFederate InvalidRegion InteractionClassNotDefined"},
  {"sendInteractionWithRegions", 'J', "InvalidRegionContext RegionNotCreatedByThisFederate InvalidRegion InteractionParameterNotDefined InteractionClassNotPublished InteractionClassNotDefined InvalidLogicalTime"},
  {"requestAttributeValueUpdateWithRegions", 'J', "InvalidRegionContext RegionNotCreatedByThisFederate InvalidRegion AttributeNotDefined ObjectClassNotDefined"},
  {"getObjectClassHandle", 'N', "NameNotFound"},
  {"getObjectClassName", 'N', "InvalidObjectClassHandle"},
  {"getAttributeHandle", 'N', "InvalidObjectClassHandle NameNotFound"},
  {"getAttributeName", 'N', "InvalidObjectClassHandle InvalidAttributeHandle AttributeNotDefined"},
  {"getInteractionClassHandle", 'N', "NameNotFound"},
  {"getInteractionClassName", 'N', "InvalidInteractionClassHandle"},
  {"getParameterHandle", 'N', "InvalidInteractionClassHandle NameNotFound"},
  {"getParameterName", 'N', "InvalidInteractionClassHandle InvalidParameterHandle InteractionParameterNotDefined"},
  {"getObjectInstanceHandle", 'N', "ObjectInstanceNotKnown"},
  {"getObjectInstanceName", 'N', "ObjectInstanceNotKnown"},
  {"getDimensionHandle", 'N', "NameNotFound"},
  {"getDimensionName", 'N', "InvalidDimensionHandle"},
  {"getDimensionUpperBound", 'N', "InvalidDimensionHandle"},
  {"getAvailableDimensionsForClassAttribute", 'N', "InvalidObjectClassHandle InvalidAttributeHandle AttributeNotDefined"},
  {"getKnownObjectClassHandle", 'N', "ObjectInstanceNotKnown"},
  {"getAvailableDimensionsForInteractionClass", 'N', "InvalidInteractionClassHandle"},
  {"getTransportationType", 'N', "InvalidTransportationName"},
  {"getTransportationName", 'N', "InvalidTransportationType"},
  {"getOrderType", 'N', "InvalidOrderName"},
  {"getOrderName", 'N', "InvalidOrderType"},
  {"enableObjectClassRelevanceAdvisorySwitch", 'J', "ObjectClassRelevanceAdvisorySwitchIsOn"},
  {"disableObjectClassRelevanceAdvisorySwitch", 'J', "ObjectClassRelevanceAdvisorySwitchIsOff"},
  {"enableAttributeRelevanceAdvisorySwitch", 'J', "AttributeRelevanceAdvisorySwitchIsOn"},
  {"disableAttributeRelevanceAdvisorySwitch", 'J', "AttributeRelevanceAdvisorySwitchIsOff"},
  {"enableAttributeScopeAdvisorySwitch", 'J', "AttributeScopeAdvisorySwitchIsOn"},
  {"disableAttributeScopeAdvisorySwitch", 'J', "AttributeScopeAdvisorySwitchIsOff"},
  {"enableInteractionRelevanceAdvisorySwitch", 'J', "InteractionRelevanceAdvisorySwitchIsOn"},
  {"disableInteractionRelevanceAdvisorySwitch", 'J', "InteractionRelevanceAdvisorySwitchIsOff"},
  {"getDimensionHandleSet", 'J', "InvalidRegion"},
  {"getRangeBounds", 'J', "RegionDoesNotContainSpecifiedDimension InvalidRegion"},
  {"setRangeBounds", 'J', "InvalidRangeBound RegionDoesNotContainSpecifiedDimension RegionNotCreatedByThisFederate InvalidRegion"},
  {"normalizeFederateHandle", 'N', "InvalidFederateHandle"},
  {"normalizeServiceGroup", 'N', "InvalidServiceGroup"},
  {"evokeCallback", 'N', ""},
  {"evokeMultipleCallbacks", 'N', ""},
  {"enableCallbacks", 'J', ""},
  {"disableCallbacks", 'J', ""},
};
// clang-format on

using Lists = std::map<std::string, std::set<std::type_index>>;

// Works in two passes: first a lookup from exception name to type, then one set per row. The
// lookup is dropped on return, as later queries compare types and no longer need the names.
Lists makeLists() {
  // std::type_index wraps a std::type_info so that it can be copied and ordered. It has no default
  // constructor, so byName[...] would not compile; hence emplace here and at() below.
  std::map<std::string, std::type_index> byName;
// One token gives both the text and the type, so the two cannot drift apart: SaveInProgress yields
// the key "SaveInProgress" and typeid(rti1516::SaveInProgress). A name that is no type in rti1516
// stops the compilation, whereas a wrong word in theRows shows only at run time.
#define DT_NAME_EXCEPTION(name) byName.emplace(#name, std::type_index(typeid(rti1516::name)));
  DT_EXCEPTIONS_1516(DT_NAME_EXCEPTION)
#undef DT_NAME_EXCEPTION
  Lists lists;
  // Traced for federateSaveBegun: group N gives FederateNotExecutionMember and RTIinternalError,
  // the row adds SaveNotInitiated and RestoreInProgress, and the set ends up with four types.
  // queryGALT adds nothing and keeps the four of group J.
  for (ListRow const& row : theRows) {
    // Each common list ends in a blank, because the row's words are appended straight after it.
    // Without the blank, RTIinternalError and the row's first word would run together into a name
    // the lookup does not know.
    std::string names = row.group == 'J'   ? "FederateNotExecutionMember SaveInProgress RestoreInProgress RTIinternalError "
                        : row.group == 'N' ? "FederateNotExecutionMember RTIinternalError "
                                           : "RTIinternalError ";
    names += row.further;
    std::istringstream words(names);
    // The index creates the set on first sight of a service. Two rows with the same name would
    // therefore merge into the union of their lists rather than replace one another.
    std::set<std::type_index>& list = lists[row.service];
    // at() throws std::out_of_range for a word missing from DT_EXCEPTIONS_1516. That leaves
    // through lists() to whoever made the first query, and because the static was not initialised,
    // the next query builds again and fails the same way. An exception newly used in a row must
    // therefore be added to the macro list too.
    for (std::string word; words >> word;) list.insert(byName.at(word));
  }
  return lists;
}

Lists const& lists() {
  // Initialised on the first call and, by the language's rule for local statics, once even when
  // several threads arrive together. The map is const afterwards, so lookups need no lock.
  // Building on demand also keeps it independent of the order in which other files' statics are
  // initialised.
  static Lists const theLists = makeLists();
  return theLists;
}

}  // namespace

// True for any service with a row, even one whose further is empty, as every list holds at least
// RTIinternalError. It separates a service that has a list from one for which
// DtServiceLetsThrough1516() returns true merely because there is none.
bool DtServiceHasExceptionList1516(char const* service) { return lists().count(service) != 0; }

// RestoreInProgress is let through for requestFederationSave, whose group J contains it, but not
// for createFederationExecution, whose group R has only RTIinternalError and whose row adds three
// others. service must not be null, since it is converted to a std::string for the lookup.
bool DtServiceLetsThrough1516(char const* service, rti1516::Exception const& e) {
  Lists const& theLists = lists();
  auto const it = theLists.find(service);
  if (it == theLists.end()) return true;  // the decode services declare nothing
  // typeid on a reference to a polymorphic class yields the type of the object thrown, not
  // rti1516::Exception. The match is on that exact type: a class derived from a listed exception
  // counts as unlisted, unlike in a catch clause.
  return it->second.count(std::type_index(typeid(e))) != 0;
}

// Builds the replacement and returns it by value; throwing is left to the caller. The original
// type is lost and just its text survives, so an InvalidRegion with the text "region 7" gives an
// RTIinternalError reading "region 7".
rti1516::RTIinternalError DtUnlisted1516(rti1516::Exception const& e) {
  std::wstring const text = e.what();
  // An exception without text gets a fixed one, so the RTIinternalError is not blank.
  return rti1516::RTIinternalError(text.empty() ? std::wstring(L"Unexpected exception") : text);
}
