/*
 * Turns an engine MOM name into its HLA 1.3 spelling by walking a constant table from top to
 * bottom. DtMomName13 lets names without the HLA prefix straight through, then takes the first row
 * whose engine name matches and whose class condition, if it has one, holds. lastComponentIs
 * decides that condition from the class name the caller passes. Nothing is allocated or changed:
 * the result is either a literal from the table or the caller's own pointer, which lives no longer
 * than the caller's string.
 */
#include "momNames13.h"

#include <strings.h>

#include <cstring>

namespace {

// One row of the table. A row with a class name is a special case that applies to parameters of
// that class alone, so the same engine name may stand in more than one row.
struct Rename {
  // The search key, compared as a whole and with case. Interaction classes are keyed with their
  // root and object classes without it, so a new row has to use exactly the form the look-up
  // passes in.
  char const* engine;
  // Handed out as it stands, so it must be storage that lasts as long as the program, as a literal
  // does. Its case is part of the answer: disableTimeRegulation starts with a small letter, unlike
  // its neighbours, and must not be tidied.
  char const* hla13;
  // The last component of the HLA 1.3 interaction class the parameter name belongs to; null for every class.
  char const* inClass;
};

// Adjacent string literals join at compile time, so a row holds one full name, for instance
// HLAinteractionRoot.HLAmanager.HLAfederate.HLAadjust.HLAsetTiming. The closing dot belongs to the
// prefix; the row goes on directly with the next component.
#define QOR_FED "HLAinteractionRoot.HLAmanager.HLAfederate."

// The order matters where an engine name occurs twice: the row bound to a class has to stand
// before the general one, which would otherwise match first and hide it. HLAlookahead thus gives
// "lookahead" for a class ending in ModifyLookahead and "Lookahead" for any other class or none.
// The value side drops the root and may differ in wording as well as prefix: HLAnextMessageRequest
// becomes NextEventRequest.
Rename const theRenames[] = {
    // Object classes and the attribute every MOM object leaves to the RTI.
    {"HLAmanager.HLAfederate", "Manager.Federate", nullptr},
    {"HLAmanager.HLAfederation", "Manager.Federation", nullptr},
    {"HLAobjectRoot", "ObjectRoot", nullptr},
    {"HLAprivilegeToDeleteObject", "PrivilegeToDeleteObject", nullptr},
    // Adjust interactions.
    {QOR_FED "HLAadjust.HLAmodifyAttributeState", "Manager.Federate.Adjust.ModifyAttributeState", nullptr},
    {QOR_FED "HLAadjust.HLAsetExceptionReporting", "Manager.Federate.Adjust.SetExceptionLogging", nullptr},
    {QOR_FED "HLAadjust.HLAsetTiming", "Manager.Federate.Adjust.SetTiming", nullptr},
    {QOR_FED "HLAadjust.HLAsetServiceReporting", "Manager.Federate.Adjust.SetServiceReporting", nullptr},
    // Requests.
    {QOR_FED "HLArequest.HLArequestPublications", "Manager.Federate.Request.RequestPublications", nullptr},
    {QOR_FED "HLArequest.HLArequestSubscriptions", "Manager.Federate.Request.RequestSubscriptions", nullptr},
    {QOR_FED "HLArequest.HLArequestObjectInstancesThatCanBeDeleted", "Manager.Federate.Request.RequestObjectsOwned",
     nullptr},
    {QOR_FED "HLArequest.HLArequestObjectInstancesUpdated", "Manager.Federate.Request.RequestObjectsUpdated", nullptr},
    {QOR_FED "HLArequest.HLArequestObjectInstancesReflected", "Manager.Federate.Request.RequestObjectsReflected",
     nullptr},
    {QOR_FED "HLArequest.HLArequestUpdatesSent", "Manager.Federate.Request.RequestUpdatesSent", nullptr},
    {QOR_FED "HLArequest.HLArequestInteractionsSent", "Manager.Federate.Request.RequestInteractionsSent", nullptr},
    {QOR_FED "HLArequest.HLArequestReflectionsReceived", "Manager.Federate.Request.RequestReflectionsReceived",
     nullptr},
    {QOR_FED "HLArequest.HLArequestInteractionsReceived", "Manager.Federate.Request.RequestInteractionsReceived",
     nullptr},
    {QOR_FED "HLArequest.HLArequestObjectInstanceInformation", "Manager.Federate.Request.RequestObjectInformation",
     nullptr},
    // Reports.
    {QOR_FED "HLAreport.HLAreportObjectClassPublication", "Manager.Federate.Report.ReportObjectPublication", nullptr},
    {QOR_FED "HLAreport.HLAreportObjectClassSubscription", "Manager.Federate.Report.ReportObjectSubscription",
     nullptr},
    {QOR_FED "HLAreport.HLAreportInteractionPublication", "Manager.Federate.Report.ReportInteractionPublication",
     nullptr},
    {QOR_FED "HLAreport.HLAreportInteractionSubscription", "Manager.Federate.Report.ReportInteractionSubscription",
     nullptr},
    {QOR_FED "HLAreport.HLAreportObjectInstancesThatCanBeDeleted", "Manager.Federate.Report.ReportObjectsOwned",
     nullptr},
    {QOR_FED "HLAreport.HLAreportObjectInstancesUpdated", "Manager.Federate.Report.ReportObjectsUpdated", nullptr},
    {QOR_FED "HLAreport.HLAreportObjectInstancesReflected", "Manager.Federate.Report.ReportObjectsReflected", nullptr},
    {QOR_FED "HLAreport.HLAreportUpdatesSent", "Manager.Federate.Report.ReportUpdatesSent", nullptr},
    {QOR_FED "HLAreport.HLAreportReflectionsReceived", "Manager.Federate.Report.ReportReflectionsReceived", nullptr},
    {QOR_FED "HLAreport.HLAreportInteractionsSent", "Manager.Federate.Report.ReportInteractionsSent", nullptr},
    {QOR_FED "HLAreport.HLAreportInteractionsReceived", "Manager.Federate.Report.ReportInteractionsReceived", nullptr},
    {QOR_FED "HLAreport.HLAreportObjectInstanceInformation", "Manager.Federate.Report.ReportObjectInformation",
     nullptr},
    {QOR_FED "HLAreport.HLAreportServiceInvocation", "Manager.Federate.Report.ReportServiceInvocation", nullptr},
    // Services.
    {QOR_FED "HLAservice.HLAchangeAttributeOrderType", "Manager.Federate.Service.ChangeAttributeOrderType", nullptr},
    {QOR_FED "HLAservice.HLArequestAttributeTransportationTypeChange",
     "Manager.Federate.Service.ChangeAttributeTransportationType", nullptr},
    {QOR_FED "HLAservice.HLAchangeInteractionOrderType", "Manager.Federate.Service.ChangeInteractionOrderType",
     nullptr},
    {QOR_FED "HLAservice.HLArequestInteractionTransportationTypeChange",
     "Manager.Federate.Service.ChangeInteractionTransportationType", nullptr},
    {QOR_FED "HLAservice.HLAdeleteObjectInstance", "Manager.Federate.Service.DeleteObjectInstance", nullptr},
    {QOR_FED "HLAservice.HLAdisableAsynchronousDelivery", "Manager.Federate.Service.DisableAsynchronousDelivery",
     nullptr},
    {QOR_FED "HLAservice.HLAdisableTimeConstrained", "Manager.Federate.Service.DisableTimeConstrained", nullptr},
    {QOR_FED "HLAservice.HLAdisableTimeRegulation", "Manager.Federate.Service.disableTimeRegulation", nullptr},
    {QOR_FED "HLAservice.HLAenableAsynchronousDelivery", "Manager.Federate.Service.EnableAsynchronousDelivery",
     nullptr},
    {QOR_FED "HLAservice.HLAenableTimeConstrained", "Manager.Federate.Service.EnableTimeConstrained", nullptr},
    {QOR_FED "HLAservice.HLAenableTimeRegulation", "Manager.Federate.Service.EnableTimeRegulation", nullptr},
    {QOR_FED "HLAservice.HLAfederateRestoreComplete", "Manager.Federate.Service.FederateRestoreComplete", nullptr},
    {QOR_FED "HLAservice.HLAfederateSaveBegun", "Manager.Federate.Service.FederateSaveBegun", nullptr},
    {QOR_FED "HLAservice.HLAfederateSaveComplete", "Manager.Federate.Service.FederateSaveComplete", nullptr},
    {QOR_FED "HLAservice.HLAflushQueueRequest", "Manager.Federate.Service.FlushQueueRequest", nullptr},
    {QOR_FED "HLAservice.HLAlocalDeleteObjectInstance", "Manager.Federate.Service.LocalDeleteObjectInstance",
     nullptr},
    {QOR_FED "HLAservice.HLAmodifyLookahead", "Manager.Federate.Service.ModifyLookahead", nullptr},
    {QOR_FED "HLAservice.HLAnextMessageRequest", "Manager.Federate.Service.NextEventRequest", nullptr},
    {QOR_FED "HLAservice.HLAnextMessageRequestAvailable", "Manager.Federate.Service.NextEventRequestAvailable",
     nullptr},
    {QOR_FED "HLAservice.HLApublishInteractionClass", "Manager.Federate.Service.PublishInteractionClass", nullptr},
    {QOR_FED "HLAservice.HLApublishObjectClassAttributes", "Manager.Federate.Service.PublishObjectClass", nullptr},
    {QOR_FED "HLAservice.HLAresignFederationExecution", "Manager.Federate.Service.ResignFederationExecution",
     nullptr},
    {QOR_FED "HLAservice.HLAsubscribeInteractionClass", "Manager.Federate.Service.SubscribeInteractionClass",
     nullptr},
    {QOR_FED "HLAservice.HLAsubscribeObjectClassAttributes", "Manager.Federate.Service.SubscribeObjectClassAttributes",
     nullptr},
    {QOR_FED "HLAservice.HLAsynchronizationPointAchieved", "Manager.Federate.Service.SynchronizationPointAchieved",
     nullptr},
    {QOR_FED "HLAservice.HLAtimeAdvanceRequest", "Manager.Federate.Service.TimeAdvanceRequest", nullptr},
    {QOR_FED "HLAservice.HLAtimeAdvanceRequestAvailable", "Manager.Federate.Service.TimeAdvanceRequestAvailable",
     nullptr},
    {QOR_FED "HLAservice.HLAunconditionalAttributeOwnershipDivestiture",
     "Manager.Federate.Service.UnconditionalAttributeOwnershipDivestiture", nullptr},
    {QOR_FED "HLAservice.HLAunpublishInteractionClass", "Manager.Federate.Service.UnpublishInteractionClass",
     nullptr},
    {QOR_FED "HLAservice.HLAunpublishObjectClassAttributes", "Manager.Federate.Service.UnpublishObjectClass",
     nullptr},
    {QOR_FED "HLAservice.HLAunsubscribeInteractionClass", "Manager.Federate.Service.UnsubscribeInteractionClass",
     nullptr},
    {QOR_FED "HLAservice.HLAunsubscribeObjectClassAttributes", "Manager.Federate.Service.UnsubscribeObjectClass",
     nullptr},
    // Parameters; the first entry of a name that fits the class wins.
    {"HLAfederate", "Federate", nullptr},
    {"HLAreportingState", "LoggingState", "SetExceptionLogging"},
    {"HLAreportingState", "ReportingState", nullptr},
    {"HLAreportPeriod", "ReportPeriod", nullptr},
    {"HLAattribute", "Attribute", nullptr},
    {"HLAattributeState", "AttributeState", nullptr},
    {"HLAobjectInstance", "ObjectInstance", nullptr},
    {"HLAattributeList", "AttributeList", nullptr},
    {"HLAsendOrder", "OrderingType", nullptr},
    {"HLAtransportation", "TransportationType", nullptr},
    {"HLAinteractionClass", "InteractionClass", nullptr},
    {"HLAobjectClass", "ObjectClass", nullptr},
    {"HLAtag", "Tag", nullptr},
    {"HLAtimeStamp", "FederationTime", nullptr},
    {"HLAlookahead", "lookahead", "ModifyLookahead"},
    {"HLAlookahead", "Lookahead", nullptr},
    {"HLAsuccessIndicator", "SuccessIndicator", nullptr},
    {"HLAresignAction", "ResignAction", nullptr},
    {"HLAactive", "Active", nullptr},
    {"HLAlabel", "Label", nullptr},
    {"HLAnumberOfClasses", "NumberOfClasses", nullptr},
    {"HLAinteractionClassList", "InteractionClassList", nullptr},
    {"HLAobjectInstanceCounts", "ObjectCounts", nullptr},
    {"HLAupdateCounts", "UpdateCounts", nullptr},
    {"HLAreflectCounts", "ReflectCounts", nullptr},
    {"HLAinteractionCounts", "InteractionCounts", nullptr},
    {"HLAknownClass", "KnownClass", nullptr},
    {"HLAregisteredClass", "RegisteredClass", nullptr},
    {"HLAownedInstanceAttributeList", "OwnedAttributeList", nullptr},
    {"HLAservice", "Service", nullptr},
};

#undef QOR_FED

// Whether the class's last name component is the one named (any case, as FOM names compare).
bool lastComponentIs(char const* className, char const* last) {
  // Without a class name no class-bound row can apply, so the search falls through to the general
  // row: HLAreportingState alone gives ReportingState.
  if (!className) return false;
  // A name without a dot is its own last component and is compared whole. With
  // Manager.Federate.Adjust.SetExceptionLogging the comparison starts behind the last dot, at
  // SetExceptionLogging, so it makes no difference whether the root is present.
  char const* dot = std::strrchr(className, '.');
  return ::strcasecmp(dot ? dot + 1 : className, last) == 0;
}

}  // namespace

// The class name has to be in its HLA 1.3 form, because it is compared with HLA 1.3 components:
// HLAsetExceptionReporting would not select the SetExceptionLogging row. To translate a parameter,
// translate its class first and pass that result here.
char const* DtMomName13(char const* name, char const* className) {
  // Every key in the table starts with HLA, so other names need no search. This also covers names
  // already in HLA 1.3 form, which makes a second translation harmless. A null name comes back as
  // null.
  if (!name || std::strncmp(name, "HLA", 3) != 0) return name;
  for (Rename const& r : theRenames) {
    // Parameter names are compared with case here, unlike the class component below.
    if (std::strcmp(r.engine, name) != 0) continue;
    // Skips this row but goes on searching, so that a later general row for the same name can
    // still answer.
    if (r.inClass && !lastComponentIs(className, r.inClass)) continue;
    return r.hla13;
  }
  // An HLA name without a row, such as HLAmanager by itself, is no error; the caller gets its own
  // pointer back and cannot tell this from a name that needed no change.
  return name;
}
