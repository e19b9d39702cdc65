/*
 * Reports the rti1516e services that are not covered by the shared hooks, taking handles by const
 * reference. A hook passes report the service name, group and exception, and, where there are
 * values to list, two slot counts and a lambda that fills the slots. Those counts have to agree
 * with the indexes used, since indexing a vector does not grow it; the two join hooks append their
 * result instead. Some handles are assigned with a record and the verbose level, others plainly.
 * Only timeAdvanceRequest uses the value report returns, and the decode hooks have empty bodies.
 */
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "managerHost.h"
#include "momObserver.h"
#include "momObserverForm.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"

using namespace rti1516e;

// ---- federation management ----------------------------------------------------------------------------------

void DtMomObserver::connect(FederateAmbassador&, CallbackModel model, std::wstring const& settings, Exception* e) {
  // The ambassador parameter is unnamed and left out, so three parameters before the exception
  // would be one too many for the count: only the model and the settings take slots 0 and 1.
  report("connect", theSupport, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = model;
    in[1] = settings;
  });
}

// With nothing to list, the short form of report is enough: name, group and exception, with no
// counts and no lambda. The returned value is not used.
void DtMomObserver::disconnect(Exception* e) { report("disconnect", theSupport, e); }

void DtMomObserver::createFederationExecution(std::wstring const& federation, std::vector<std::wstring> const& modules,
                                              std::wstring const& timeName, Exception* e) {
  report("createFederationExecution", theFederation, 3, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = federation;
    // The whole module list is one argument, so the count stays at 3 whether the vector is empty
    // or holds ten names.
    in[1] = modules;
    in[2] = timeName;
  });
}

void DtMomObserver::createFederationExecution(std::wstring const& federation, std::vector<std::wstring> const& modules,
                                              std::wstring const& mim, std::wstring const& timeName, Exception* e) {
  // This overload reports under the same service name as the one above, with four arguments
  // instead of three. The extra one sits in slot 2, which moves the time name from slot 2 to slot
  // 3.
  report("createFederationExecution", theFederation, 4, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = federation;
    in[1] = modules;
    in[2] = mim;
    in[3] = timeName;
  });
}

// The hook receives nothing but the exception, so the report can tell that the call was made but
// carries no list of federations.
void DtMomObserver::listFederationExecutions(Exception* e) { report("listFederationExecutions", theFederation, e); }

void DtMomObserver::joinFederationExecution(std::wstring const& type, std::wstring const& federation,
                                            std::vector<std::wstring> const& modules, FederateHandle const& result,
                                            Exception* e) {
  // The slots follow the parameter order: type, federation, modules. No name is given in this
  // overload, and none is reported in its place.
  report("joinFederationExecution", theFederation, 3, 0, e, [&](Arguments& in, Arguments& out) {
    in[0] = type;
    in[1] = federation;
    in[2] = modules;
    // Zero results are declared for this service, so the lambda does not index out but appends the
    // handle, which makes the list one element longer. The shared hook that takes an ambassador
    // declares one result and assigns out[0] through the federation manager instead.
    out.emplace_back(result);
  });
}

void DtMomObserver::joinFederationExecution(std::wstring const& name, std::wstring const& type,
                                            std::wstring const& federation, std::vector<std::wstring> const& modules,
                                            FederateHandle const& result, Exception* e) {
  // The federate's name comes first and pushes the other arguments up by one, so the type is in
  // slot 1 here but in slot 0 of the overload without a name.
  report("joinFederationExecution", theFederation, 4, 0, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    in[1] = type;
    in[2] = federation;
    in[3] = modules;
    // Appended for the same reason as in the overload above. Changing this to out[0] would also
    // require the declared result count to become 1.
    out.emplace_back(result);
  });
}

void DtMomObserver::synchronizationPointAchieved(std::wstring const& label, bool successfully, Exception* e) {
  // The flag is an argument like the label and is reported as the caller passed it. A failure of
  // the call itself travels separately, in e.
  report("synchronizationPointAchieved", theFederation, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = label;
    in[1] = successfully;
  });
}

// The group argument decides where a call is reported, not the section it stands in: both abort
// services go to theSupport although they are listed with federation management.
void DtMomObserver::abortFederationSave(Exception* e) { report("abortFederationSave", theSupport, e); }

void DtMomObserver::abortFederationRestore(Exception* e) { report("abortFederationRestore", theSupport, e); }

// ---- declaration management ---------------------------------------------------------------------------------

void DtMomObserver::subscribeObjectClassAttributes(ObjectClassHandle const& cls, AttributeHandleSet const& attributes,
                                                   bool active, std::wstring const&, Exception* e) {
  // The unnamed string parameter is not reported. That is why the call has three slots, the same
  // number as its rti1516 counterpart, although this signature has one parameter more.
  report("subscribeObjectClassAttributes", theDeclaration, 3, 0, e, [&](Arguments& in, Arguments&) {
    // Looked up once and used for both the class and its attributes, so the two slots are
    // described from the same record.
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attributes, record, verboseLevel());
    in[2] = active;
  });
}

// ---- object management --------------------------------------------------------------------------------------

void DtMomObserver::releaseObjectInstanceName(std::wstring const& name, Exception* e) {
  report("releaseObjectInstanceName", theSupport, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = name; });
}

void DtMomObserver::reserveMultipleObjectInstanceName(std::set<std::wstring> const& names, Exception* e) {
  // The set goes into a single slot, however many names it holds. Being a std::set, it lists each
  // name once and in sorted order, which need not be the order in which the federate gave them.
  report("reserveMultipleObjectInstanceName", theSupport, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = names; });
}

void DtMomObserver::releaseMultipleObjectInstanceName(std::set<std::wstring> const& names, Exception* e) {
  // Same shape as the reservation: releasing three names gives one report with one argument, not
  // three reports.
  report("releaseMultipleObjectInstanceName", theSupport, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = names; });
}

// The three transportation services below are reported plainly and in the support group, unlike their
// sibling requestInteractionTransportationTypeChange.
void DtMomObserver::requestAttributeTransportationTypeChange(ObjectInstanceHandle const& object,
                                                             AttributeHandleSet const& attributes,
                                                             TransportationType type, Exception* e) {
  // No object record is looked up, so the attribute set has no class to be named through, and the
  // verbose level is not consulted for this report.
  report("requestAttributeTransportationTypeChange", theSupport, 3, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = object;
    in[1] = attributes;
    in[2] = type;
  });
}

void DtMomObserver::queryAttributeTransportationType(ObjectInstanceHandle const& object,
                                                     AttributeHandle const& attribute, Exception* e) {
  report("queryAttributeTransportationType", theSupport, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = object;
    in[1] = attribute;
  });
}

void DtMomObserver::requestInteractionTransportationTypeChange(InteractionClassHandle const& cls,
                                                               TransportationType type, Exception* e) {
  report("requestInteractionTransportationTypeChange", theObject, 2, 0, e, [&](Arguments& in, Arguments&) {
    // The one transportation hook in this file that looks up the interaction class and passes the
    // verbose level; it also reports to theObject rather than theSupport.
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = type;
  });
}

void DtMomObserver::queryInteractionTransportationType(FederateHandle const& federate,
                                                       InteractionClassHandle const& cls, Exception* e) {
  // The federate takes slot 0 and the class slot 1. The class handle is assigned directly, with no
  // call to interactionRecord.
  report("queryInteractionTransportationType", theSupport, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = federate;
    in[1] = cls;
  });
}

// ---- ownership management -----------------------------------------------------------------------------------

void DtMomObserver::attributeOwnershipReleaseDenied(ObjectInstanceHandle const& object,
                                                    AttributeHandleSet const& attributes, Exception* e) {
  // Unlike the shared ownership hooks, this one does not go through objectAndSets: object and
  // attributes are assigned plainly, and the report belongs to theSupport instead of theOwnership.
  report("attributeOwnershipReleaseDenied", theSupport, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = object;
    in[1] = attributes;
  });
}

// ---- time management ----------------------------------------------------------------------------------------

void DtMomObserver::timeAdvanceRequest(LogicalTime const& time, Exception* e) {
  // The requested time is listed as an argument here. The report is made first, and the MOM
  // manager is switched to advancing only if report returns true, so the report precedes the state
  // change it leads to.
  if (report("timeAdvanceRequest", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = time; }))
    advancing(myMomMgr);
}

// ---- data distribution management ---------------------------------------------------------------------------

void DtMomObserver::subscribeObjectClassAttributesWithRegions(ObjectClassHandle const& cls,
                                                              AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                              bool active, std::wstring const&, Exception* e) {
  // The pairs of attribute and region sets are assigned with the same class record as the class
  // handle. The unnamed string parameter is left out of the report, as in the subscription without
  // regions.
  report("subscribeObjectClassAttributesWithRegions", theDdm, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(pairs, record, verboseLevel());
    in[2] = active;
  });
}

// ---- support services ---------------------------------------------------------------------------------------

void DtMomObserver::getAutomaticResignDirective(ResignAction result, Exception* e) {
  // A pure getter: no arguments and one result, so the argument list is the unnamed one and only
  // out[0] may be written.
  report("getAutomaticResignDirective", theSupport, 0, 1, e, [&](Arguments&, Arguments& out) { out[0] = result; });
}

void DtMomObserver::setAutomaticResignDirective(ResignAction action, Exception* e) {
  // The mirror image of the getter: the same type of value is now an argument, so the counts are
  // swapped to 1 and 0.
  report("setAutomaticResignDirective", theSupport, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = action; });
}

void DtMomObserver::getFederateHandle(std::wstring const& name, FederateHandle const& result, Exception* e) {
  // Both directions of the federate lookup, this hook and getFederateName, assign the handle
  // plainly. The shared normalizeFederateHandle, by contrast, passes the federation manager and
  // the verbose level along with it.
  report("getFederateHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    out[0] = result;
  });
}

void DtMomObserver::getFederateName(FederateHandle const& handle, std::wstring result, Exception* e) {
  report("getFederateName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = handle;
    out[0] = result;
  });
}

void DtMomObserver::getObjectClassName(ObjectClassHandle const& handle, std::wstring const& result, Exception* e) {
  report("getObjectClassName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    // The record comes from the handle that was asked about, while the name that was returned is
    // reported as it is in out[0].
    in[0].assignVerbose(handle, classRecord(handle), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::getObjectInstanceName(ObjectInstanceHandle const& handle, std::wstring const& result,
                                          Exception* e) {
  // No object record is fetched for the instance handle, so its form in the report does not depend
  // on the verbose level passed elsewhere.
  report("getObjectInstanceName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = handle;
    out[0] = result;
  });
}

void DtMomObserver::getAttributeName(ObjectClassHandle const& cls, AttributeHandle const& handle,
                                     std::wstring const& result, Exception* e) {
  report("getAttributeName", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    // The attribute handle needs its class to be described, so the record is kept in a variable
    // and handed to both assignments.
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(handle, record, verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::getUpdateRateValue(std::wstring const& designator, double result, Exception* e) {
  report("getUpdateRateValue", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = designator;
    out[0] = result;
  });
}

// The attribute is not reported.
void DtMomObserver::getUpdateRateValueForAttribute(ObjectInstanceHandle const& object, AttributeHandle const&,
                                                   double result, Exception* e) {
  // Two parameters precede the result but the argument count is 1, in step with the single slot
  // filled. Listing another argument would mean raising the count as well.
  report("getUpdateRateValueForAttribute", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = object;
    out[0] = result;
  });
}

void DtMomObserver::getInteractionClassName(InteractionClassHandle const& handle, std::wstring const& result,
                                            Exception* e) {
  report("getInteractionClassName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(handle, interactionRecord(handle), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::getParameterName(InteractionClassHandle const& cls, ParameterHandle const& handle,
                                     std::wstring const& result, Exception* e) {
  report("getParameterName", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    // Assigned without the class record, so the parameter handle stays plain even when the class
    // in slot 0 is written with its record.
    in[1] = handle;
    out[0] = result;
  });
}

void DtMomObserver::getOrderName(OrderType type, std::wstring const& result, Exception* e) {
  report("getOrderName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = type;
    out[0] = result;
  });
}

void DtMomObserver::getTransportationName(TransportationType type, std::wstring const& result, Exception* e) {
  report("getTransportationName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = type;
    out[0] = result;
  });
}

void DtMomObserver::getDimensionName(DimensionHandle const& handle, std::wstring const& result, Exception* e) {
  // The dimension is assigned plainly, although hooks such as getDimensionUpperBound pass the FOM
  // manager and the verbose level with theirs.
  report("getDimensionName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = handle;
    out[0] = result;
  });
}

void DtMomObserver::normalizeServiceGroup(ServiceGroup group, unsigned long result, Exception* e) {
  // The first count covers the group being normalized, the second the number it was turned into.
  // The group the call is reported under is fixed as theSupport, whatever value is passed.
  report("normalizeServiceGroup", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = group;
    out[0] = result;
  });
}

void DtMomObserver::evokeMultipleCallbacks(double minimum, double maximum, bool result, Exception* e) {
  // The flag silences this service completely: returning here skips report, so an exception in e
  // is not reported either.
  if (!myEvokeCallbackEnabled) return;
  report("evokeMultipleCallbacks", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = minimum;
    in[1] = maximum;
    out[0] = result;
  });
}

// Decoding a handle is never reported.
void DtMomObserver::decodeFederateHandle(VariableLengthData const&, FederateHandle const&, Exception*) const {}
// Nothing is read from the parameters. A decoding failure passed in as an exception therefore
// leaves no trace in the reports.
void DtMomObserver::decodeObjectClassHandle(VariableLengthData const&, ObjectClassHandle const&, Exception*) const {}
void DtMomObserver::decodeInteractionClassHandle(VariableLengthData const&, InteractionClassHandle const&,
                                                 Exception*) const {}
void DtMomObserver::decodeObjectInstanceHandle(VariableLengthData const&, ObjectInstanceHandle const&,
                                               Exception*) const {}
void DtMomObserver::decodeAttributeHandle(VariableLengthData const&, AttributeHandle const&, Exception*) const {}
void DtMomObserver::decodeParameterHandle(VariableLengthData const&, ParameterHandle const&, Exception*) const {}
void DtMomObserver::decodeDimensionHandle(VariableLengthData const&, DimensionHandle const&, Exception*) const {}
void DtMomObserver::decodeMessageRetractionHandle(VariableLengthData const&, MessageRetractionHandle const&,
                                                  Exception*) const {}
void DtMomObserver::decodeRegionHandle(VariableLengthData const&, RegionHandle const&, Exception*) const {}
