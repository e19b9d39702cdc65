/*
 * Turns the federate's current state into the attribute values of its MOM object. A table, chosen
 * by the HLA generation of the build, ties FOM attribute names to elements and says whether each
 * is static, conditional or periodic; the constructor binds it. From then on encodeAttribute maps
 * a handle back to its element and calls that element's encoder, which asks its getter, which in
 * turn asks the local service at that moment. Logical times and lookahead pass through scratch
 * objects that the service fills in place, so an encoder has to call the getter before it reads
 * the scratch value.
 */
#include "federateSR.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include "DtToWString.h"
#include "ahvps.h"
#include "momInspector.h"

namespace {
using Binding = DtMomSR::Binding;

// In the MOM's order: a FOM that lacks one binds those before it only.
#if defined(QOR_LRC_13)
// The HLA 1.3 federate object: the FED file's id, no name, modules, object counts, time tracking or convey
// switches; GALT and LITS under their HLA 1.3 names.
Binding const theBindings[] = {
    {"FederateHandle", DtMomFederateHandleElement, DtMomStatic},
    {"FederateType", DtMomFederateTypeElement, DtMomStatic},
    {"FederateHost", DtMomFederateHostElement, DtMomStatic},
    {"RTIversion", DtMomRtiVersionElement, DtMomStatic},
    {"FEDid", DtMomFedIdElement, DtMomStatic},
    {"TimeConstrained", DtMomTimeConstrainedElement, DtMomConditional},
    {"TimeRegulating", DtMomTimeRegulatingElement, DtMomConditional},
    {"AsynchronousDelivery", DtMomAsynchronousDeliveryElement, DtMomConditional},
    {"FederateState", DtMomFederateStateElement, DtMomConditional},
    {"TimeManagerState", DtMomTimeManagerStateElement, DtMomConditional},
    {"FederateTime", DtMomLogicalTimeElement, DtMomPeriodic},
    {"Lookahead", DtMomLookaheadElement, DtMomPeriodic},
    {"LBTS", DtMomGaltElement, DtMomPeriodic},
    {"MinNextEventTime", DtMomLitsElement, DtMomPeriodic},
    {"TSOlength", DtMomTsoLengthElement, DtMomPeriodic},
    {"ROlength", DtMomRoLengthElement, DtMomPeriodic},
    {"InteractionsSent", DtMomInteractionsSentElement, DtMomPeriodic},
    {"InteractionsReceived", DtMomInteractionsReceivedElement, DtMomPeriodic},
    {"UpdatesSent", DtMomUpdatesSentElement, DtMomPeriodic},
    {"ReflectionsReceived", DtMomReflectionsReceivedElement, DtMomPeriodic},
    {"ObjectsUpdated", DtMomObjectsUpdatedElement, DtMomPeriodic},
    {"ObjectsReflected", DtMomObjectsReflectedElement, DtMomPeriodic},
    {"ObjectsOwned", DtMomObjectsOwnedElement, DtMomPeriodic},
};
#elif defined(QOR_LRC_1516)
// The 1516-2000 federate object: the FDD in place of the modules, no name and no producing-federate switch.
Binding const theBindings[] = {
    {"HLAfederateHandle", DtMomFederateHandleElement, DtMomStatic},
    {"HLAfederateType", DtMomFederateTypeElement, DtMomStatic},
    {"HLAfederateHost", DtMomFederateHostElement, DtMomStatic},
    {"HLARTIversion", DtMomRtiVersionElement, DtMomStatic},
    {"HLAFDDID", DtMomFedIdElement, DtMomStatic},
    {"HLAtimeConstrained", DtMomTimeConstrainedElement, DtMomConditional},
    {"HLAtimeRegulating", DtMomTimeRegulatingElement, DtMomConditional},
    {"HLAasynchronousDelivery", DtMomAsynchronousDeliveryElement, DtMomConditional},
    {"HLAfederateState", DtMomFederateStateElement, DtMomConditional},
    {"HLAtimeManagerState", DtMomTimeManagerStateElement, DtMomConditional},
    {"HLAconveyRegionDesignatorSets", DtMomConveyRegionsElement, DtMomConditional},
    {"HLAlogicalTime", DtMomLogicalTimeElement, DtMomPeriodic},
    {"HLAlookahead", DtMomLookaheadElement, DtMomPeriodic},
    {"HLAGALT", DtMomGaltElement, DtMomPeriodic},
    {"HLALITS", DtMomLitsElement, DtMomPeriodic},
    {"HLAROlength", DtMomRoLengthElement, DtMomPeriodic},
    {"HLATSOlength", DtMomTsoLengthElement, DtMomPeriodic},
    {"HLAtimeGrantedTime", DtMomGrantedTimeElement, DtMomPeriodic},
    {"HLAtimeAdvancingTime", DtMomAdvancingTimeElement, DtMomPeriodic},
    {"HLAreflectionsReceived", DtMomReflectionsReceivedElement, DtMomPeriodic},
    {"HLAupdatesSent", DtMomUpdatesSentElement, DtMomPeriodic},
    {"HLAinteractionsReceived", DtMomInteractionsReceivedElement, DtMomPeriodic},
    {"HLAinteractionsSent", DtMomInteractionsSentElement, DtMomPeriodic},
    {"HLAobjectInstancesThatCanBeDeleted", DtMomObjectsOwnedElement, DtMomPeriodic},
    {"HLAobjectInstancesReflected", DtMomObjectsReflectedElement, DtMomPeriodic},
    {"HLAobjectInstancesUpdated", DtMomObjectsUpdatedElement, DtMomPeriodic},
    {"HLAobjectInstancesDeleted", DtMomObjectsDeletedElement, DtMomPeriodic},
    {"HLAobjectInstancesRemoved", DtMomObjectsRemovedElement, DtMomPeriodic},
    {"HLAobjectInstancesRegistered", DtMomObjectsRegisteredElement, DtMomPeriodic},
    {"HLAobjectInstancesDiscovered", DtMomObjectsDiscoveredElement, DtMomPeriodic},
};
#else
// The third column decides what sends an attribute: static ones go out with the publisher's
// updateInitial, periodic ones with tick, conditional ones through updateOne when a change is
// reported. The order matters as much. If a FOM lacks HLAtimeGrantedTime, the 28 entries before it
// are bound, and the advancing time and both convey switches after it are not, even where the FOM
// has them. A new attribute that older FOMs lack therefore belongs at the end.
Binding const theBindings[] = {
    {"HLAfederateHandle", DtMomFederateHandleElement, DtMomStatic},
    {"HLAfederateName", DtMomFederateNameElement, DtMomStatic},
    {"HLAfederateType", DtMomFederateTypeElement, DtMomStatic},
    {"HLAfederateHost", DtMomFederateHostElement, DtMomStatic},
    {"HLARTIversion", DtMomRtiVersionElement, DtMomStatic},
    {"HLAFOMmoduleDesignatorList", DtMomFomModuleDesignatorListElement, DtMomStatic},
    {"HLAtimeConstrained", DtMomTimeConstrainedElement, DtMomConditional},
    {"HLAtimeRegulating", DtMomTimeRegulatingElement, DtMomConditional},
    {"HLAasynchronousDelivery", DtMomAsynchronousDeliveryElement, DtMomConditional},
    {"HLAfederateState", DtMomFederateStateElement, DtMomConditional},
    {"HLAtimeManagerState", DtMomTimeManagerStateElement, DtMomConditional},
    {"HLAlogicalTime", DtMomLogicalTimeElement, DtMomPeriodic},
    {"HLAlookahead", DtMomLookaheadElement, DtMomPeriodic},
    {"HLAGALT", DtMomGaltElement, DtMomPeriodic},
    {"HLALITS", DtMomLitsElement, DtMomPeriodic},
    {"HLAROlength", DtMomRoLengthElement, DtMomPeriodic},
    {"HLATSOlength", DtMomTsoLengthElement, DtMomPeriodic},
    {"HLAreflectionsReceived", DtMomReflectionsReceivedElement, DtMomPeriodic},
    {"HLAupdatesSent", DtMomUpdatesSentElement, DtMomPeriodic},
    {"HLAinteractionsReceived", DtMomInteractionsReceivedElement, DtMomPeriodic},
    {"HLAinteractionsSent", DtMomInteractionsSentElement, DtMomPeriodic},
    {"HLAobjectInstancesThatCanBeDeleted", DtMomObjectsOwnedElement, DtMomPeriodic},
    {"HLAobjectInstancesUpdated", DtMomObjectsUpdatedElement, DtMomPeriodic},
    {"HLAobjectInstancesReflected", DtMomObjectsReflectedElement, DtMomPeriodic},
    {"HLAobjectInstancesDeleted", DtMomObjectsDeletedElement, DtMomPeriodic},
    {"HLAobjectInstancesRemoved", DtMomObjectsRemovedElement, DtMomPeriodic},
    {"HLAobjectInstancesRegistered", DtMomObjectsRegisteredElement, DtMomPeriodic},
    {"HLAobjectInstancesDiscovered", DtMomObjectsDiscoveredElement, DtMomPeriodic},
    {"HLAtimeGrantedTime", DtMomGrantedTimeElement, DtMomPeriodic},
    {"HLAtimeAdvancingTime", DtMomAdvancingTimeElement, DtMomPeriodic},
    {"HLAconveyRegionDesignatorSets", DtMomConveyRegionsElement, DtMomConditional},
    {"HLAconveyProducingFederate", DtMomConveyProducingFederateElement, DtMomConditional},
};
#endif
}  // namespace

// The inspector is handed to the base, as are the FOM and the object the values belong to. The
// object has to exist before its record, and the publisher creates them in that order.
DtMomFederateSR::DtMomFederateSR(DtFomClassMgr* fom, DtMomInspector* inspector, DtRtiObject* object)
    : DtMomSR(fom, inspector, object) {
  // Binding happens here because the publisher asks for fullAttributes straight after
  // construction, to decide which attributes go to the RTI and which to the LRC. During
  // construction the call reaches this class's populate, even if a derived class has its own.
  populate();
}

DtMomFederateSR::~DtMomFederateSR() = default;

// The table is passed as an array, so its length follows the entries of the chosen build and no
// count has to be kept in step. The warning text is for attributes that the FOM does not have.
void DtMomFederateSR::populate() { bindAll(theBindings, theMissingAttributesWarning); }

// Adds the current value of one attribute to the set. The handle depends on the FOM, so the choice
// is made by element, which stays the same under each generation's attribute names: LBTS in HLA
// 1.3 and HLAGALT later both lead to encodeGALT. A new table entry needs a case here as well, or
// its attribute would be bound and yet add no value.
void DtMomFederateSR::encodeAttribute(DtAhvps* set, unsigned long h) {
  switch (element(h)) {
    case DtMomFederateHandleElement:
      return encodeFederateHandle(set, h);
    case DtMomFederateNameElement:
      return encodeFederateName(set, h);
    case DtMomFederateTypeElement:
      return encodeFederateType(set, h);
    case DtMomFederateHostElement:
      return encodeFederateHost(set, h);
    case DtMomRtiVersionElement:
      return encodeRTIversion(set, h);
    // Bound by the HLA 1.3 and 1516-2000 tables only. The switch lists the elements of all
    // generations, so it needs no conditional compilation.
    case DtMomFedIdElement:
      return encodeFEDid(set, h);
    // The reverse case: only the 1516-2010 table binds the module list, which takes the place of
    // the single FED or FDD id.
    case DtMomFomModuleDesignatorListElement:
      return encodeFOMmoduleDesignatorList(set, h);
    case DtMomTimeConstrainedElement:
      return encodeTimeConstrained(set, h);
    case DtMomTimeRegulatingElement:
      return encodeTimeRegulating(set, h);
    case DtMomAsynchronousDeliveryElement:
      return encodeAsynchronousDelivery(set, h);
    case DtMomFederateStateElement:
      return encodeFederateState(set, h);
    case DtMomTimeManagerStateElement:
      return encodeTimeManagerState(set, h);
    case DtMomLogicalTimeElement:
      return encodeFederateTime(set, h);
    case DtMomLookaheadElement:
      return encodeLookahead(set, h);
    case DtMomGaltElement:
      return encodeGALT(set, h);
    case DtMomLitsElement:
      return encodeLITS(set, h);
    case DtMomRoLengthElement:
      return encodeROlength(set, h);
    case DtMomTsoLengthElement:
      return encodeTSOlength(set, h);
    case DtMomReflectionsReceivedElement:
      return encodeReflectionsReceived(set, h);
    case DtMomUpdatesSentElement:
      return encodeUpdatesSent(set, h);
    case DtMomInteractionsReceivedElement:
      return encodeInteractionsReceived(set, h);
    case DtMomInteractionsSentElement:
      return encodeInteractionsSent(set, h);
    // Sent as HLAobjectInstancesThatCanBeDeleted in the 1516 builds and as ObjectsOwned in HLA
    // 1.3; the value comes from the same total.
    case DtMomObjectsOwnedElement:
      return encodeObjectsOwned(set, h);
    case DtMomObjectsUpdatedElement:
      return encodeObjectsUpdated(set, h);
    case DtMomObjectsReflectedElement:
      return encodeObjectsReflected(set, h);
    case DtMomObjectsDeletedElement:
      return encodeObjectsDeleted(set, h);
    case DtMomObjectsRemovedElement:
      return encodeObjectsRemoved(set, h);
    case DtMomObjectsRegisteredElement:
      return encodeObjectsRegistered(set, h);
    case DtMomObjectsDiscoveredElement:
      return encodeObjectsDiscovered(set, h);
    case DtMomGrantedTimeElement:
      return encodeGrantedTime(set, h);
    case DtMomAdvancingTimeElement:
      return encodeAdvancingTime(set, h);
    case DtMomConveyRegionsElement:
      return encodeConveyRegions(set, h);
    case DtMomConveyProducingFederateElement:
      return encodeConveyProducingFederate(set, h);
    // A handle with no element of this record adds nothing, so the set simply lacks it and the
    // other attributes are unaffected.
    default:
      return;
  }
}

// The getters keep no copy: each call goes to the local service, so a value is as fresh as the
// moment of its encoding. Two attributes of one update are read one after the other, not as a
// single snapshot. The local service has to be there whenever an attribute is encoded.
unsigned long DtMomFederateSR::getFederateHandle() { return localService()->getFederateHandle(); }
QORRti::DtString const& DtMomFederateSR::getFederateName() { return localService()->getFederateName(); }
QORRti::DtString const& DtMomFederateSR::getFederateType() { return localService()->getFederateType(); }
QORRti::DtString const& DtMomFederateSR::getFederateHost() { return localService()->getFederateHost(); }
QORRti::DtString const& DtMomFederateSR::getRTIversion() { return localService()->getRTIversion(); }
QORRti::DtString const& DtMomFederateSR::getFEDid() { return localService()->getFEDid(); }
// Returns a reference into the local service's data, like the string getters above, so it is to be
// used at once and not stored.
std::vector<std::wstring> const& DtMomFederateSR::getFOMmoduleDesignatorList() {
  return localService()->getFederateFOMmoduleDesignatorList();
}
bool DtMomFederateSR::getTimeConstrained() { return localService()->getTimeConstrained(); }
bool DtMomFederateSR::getTimeRegulating() { return localService()->getTimeRegulating(); }
bool DtMomFederateSR::getAsynchronousDelivery() { return localService()->getAsynchronousDelivery(); }
// The one getter that changes what the service says before it is sent.
DtMomFederateStates DtMomFederateSR::getFederateState() {
  // Read once into a local, so both comparisons and the final return see the same state.
  DtMomFederateStates const state = localService()->getFederateState();
#if !defined(QOR_LRC_13)
  // The HLA 1.3 MOM tells the pending states apart; the others show them as begun.
  if (state == DtMomFederateSaveInitiated) return DtMomFederateSaveBegun;
  // When the engine then moves from initiated to begun, the encoded value does not change, so a
  // manager can receive two updates with the same state.
  if (state == DtMomFederateRestoreInitiated) return DtMomFederateRestoreBegun;
#endif
  return state;
}
DtMomTimeManagerStates DtMomFederateSR::getTimeManagerState() { return localService()->getTimeManagerState(); }
// For the time getters the result says whether the value is defined, and the value itself is
// written into the argument. The caller has to supply an object of the federation's time type.
bool DtMomFederateSR::getFederateTime(QORApi::LogicalTime& t) { return localService()->getFederateTime(t); }
// Lookahead is a distance between times, so it needs an interval object and cannot share the
// scratch time.
bool DtMomFederateSR::getLookahead(QORApi::LogicalTimeInterval& i) { return localService()->getLookahead(i); }
bool DtMomFederateSR::getGALT(QORApi::LogicalTime& t) { return localService()->getGALT(t); }
bool DtMomFederateSR::getLITS(QORApi::LogicalTime& t) { return localService()->getLITS(t); }
bool DtMomFederateSR::getConveyRegions() { return localService()->getConveyRegions(); }
bool DtMomFederateSR::getConveyProducingFederate() { return localService()->getConveyProducingFederate(); }
unsigned long DtMomFederateSR::getROlength() { return localService()->getROlength(); }
unsigned long DtMomFederateSR::getTSOlength() { return localService()->getTSOlength(); }
// From here to the discovered objects the service gives totals. They are sent as they are, not as
// the change since the last update, so a manager that misses one update is right again after the
// next.
unsigned long DtMomFederateSR::getReflectionsReceived() { return localService()->getTotalReflectionsReceived(); }
unsigned long DtMomFederateSR::getUpdatesSent() { return localService()->getTotalUpdatesSent(); }
unsigned long DtMomFederateSR::getInteractionsReceived() { return localService()->getTotalInteractionsReceived(); }
unsigned long DtMomFederateSR::getInteractionsSent() { return localService()->getTotalInteractionsSent(); }
unsigned long DtMomFederateSR::getObjectsOwned() { return localService()->getTotalObjectsOwned(); }
unsigned long DtMomFederateSR::getObjectsUpdated() { return localService()->getTotalObjectsUpdated(); }
unsigned long DtMomFederateSR::getObjectsReflected() { return localService()->getTotalObjectsReflected(); }
unsigned long DtMomFederateSR::getObjectsDeleted() { return localService()->getTotalObjectsDeleted(); }
unsigned long DtMomFederateSR::getObjectsRemoved() { return localService()->getTotalObjectsRemoved(); }
unsigned long DtMomFederateSR::getObjectsRegistered() { return localService()->getTotalObjectsRegistered(); }
unsigned long DtMomFederateSR::getObjectsDiscovered() { return localService()->getTotalObjectsDiscovered(); }
// Granted and advancing time are plain numbers here and not logical times, so they go through
// encodeCount and need no scratch object. The cast drops a fraction if there is one: 12.9 would be
// sent as 12.
unsigned long DtMomFederateSR::getGrantedTime() { return static_cast<unsigned long>(localService()->getGrantedTime()); }
unsigned long DtMomFederateSR::getAdvancingTime() {
  return static_cast<unsigned long>(localService()->getAdvancingTime());
}

// A handle has a parameter type of its own. DtMomNetParameter would accept the number as well, but
// would encode it as a count.
void DtMomFederateSR::encodeFederateHandle(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetHandleParameter(getFederateHandle()));
}
// The text is passed as a C string, so it ends at the first null character. The same holds for the
// type, host, version and FED id below.
void DtMomFederateSR::encodeFederateName(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getFederateName().c_str()));
}
void DtMomFederateSR::encodeFederateType(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getFederateType().c_str()));
}
void DtMomFederateSR::encodeFederateHost(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getFederateHost().c_str()));
}
void DtMomFederateSR::encodeRTIversion(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getRTIversion().c_str()));
}
void DtMomFederateSR::encodeFEDid(DtAhvps* set, unsigned long h) { add(set, h, DtMomNetParameter(getFEDid().c_str())); }
// The whole list becomes one attribute value, so it goes in as a vector and is not joined into a
// string first.
void DtMomFederateSR::encodeFOMmoduleDesignatorList(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getFOMmoduleDesignatorList()));
}
// The bool goes in as a bool. The argument's type selects the encoding, so storing it in an
// integer first could change the bytes that are sent.
void DtMomFederateSR::encodeTimeConstrained(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getTimeConstrained()));
}
void DtMomFederateSR::encodeTimeRegulating(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getTimeRegulating()));
}
void DtMomFederateSR::encodeAsynchronousDelivery(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getAsynchronousDelivery()));
}
// The value comes from this class's getter and not directly from the service, so the state sent is
// the one with the pending states already mapped for this build.
void DtMomFederateSR::encodeFederateState(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getFederateState()));
}
// Unlike the federate state, this enumeration is passed on as the service gives it, in each
// generation.
void DtMomFederateSR::encodeTimeManagerState(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getTimeManagerState()));
}

// Encodes the scratch time its caller has just had filled. A defined time is sent as it is. For an
// undefined one the last argument decides: true sends the number 0, false sends whatever the
// scratch object holds. The caller has to make sure that scratchTime is not null, because it is
// read here without a test.
void DtMomFederateSR::encodeTime(DtAhvps* set, unsigned long h, bool defined, bool emptyWhenUndefined) {
  if (defined || !emptyWhenUndefined)
    add(set, h, DtMomNetParameter(*scratchTime));
  else
    add(set, h, DtMomNetParameter(0ul));
}

void DtMomFederateSR::encodeFederateTime(DtAhvps* set, unsigned long h) {
  // Without a scratch object there is nowhere to put the time, so the attribute is left out of the
  // set instead of being sent with a made-up value.
  if (!scratchTime) return;
  // The getter runs while the arguments are evaluated, so scratchTime is filled before encodeTime
  // reads it. With false the federate's time is sent even when the getter reports it as undefined.
  encodeTime(set, h, getFederateTime(*scratchTime), false);
}
void DtMomFederateSR::encodeLookahead(DtAhvps* set, unsigned long h) {
  if (!scratchInterval) return;
  // An undefined lookahead is sent as the number 0, as with GALT and LITS. The test is written out
  // here because encodeTime works on scratchTime only.
  if (getLookahead(*scratchInterval))
    add(set, h, DtMomNetParameter(*scratchInterval));
  else
    add(set, h, DtMomNetParameter(0ul));
}
void DtMomFederateSR::encodeGALT(DtAhvps* set, unsigned long h) {
  if (!scratchTime) return;
  // GALT can be undefined, for instance while no other federate is time regulating. With true that
  // is sent as the number 0 and not as a time left in scratchTime by an earlier attribute.
  encodeTime(set, h, getGALT(*scratchTime), true);
}
void DtMomFederateSR::encodeLITS(DtAhvps* set, unsigned long h) {
  if (!scratchTime) return;
  // LITS reuses the scratch object that the federate time and GALT also use. That works because
  // each encoder refills it just before reading; the result for one attribute must not be expected
  // there after the next is encoded.
  encodeTime(set, h, getLITS(*scratchTime), true);
}

// The common path for totals, queue lengths and the two plain time numbers. Keeping them together
// gives them one type, unsigned long, and so one encoding.
void DtMomFederateSR::encodeCount(DtAhvps* set, unsigned long h, unsigned long count) {
  add(set, h, DtMomNetParameter(count));
}
// The queue lengths are momentary values and not running totals, so they can go down between two
// updates.
void DtMomFederateSR::encodeROlength(DtAhvps* set, unsigned long h) { encodeCount(set, h, getROlength()); }
void DtMomFederateSR::encodeTSOlength(DtAhvps* set, unsigned long h) { encodeCount(set, h, getTSOlength()); }
void DtMomFederateSR::encodeGrantedTime(DtAhvps* set, unsigned long h) { encodeCount(set, h, getGrantedTime()); }
void DtMomFederateSR::encodeAdvancingTime(DtAhvps* set, unsigned long h) { encodeCount(set, h, getAdvancingTime()); }
// The convey switches are conditional and sent when they change. They pass as bool, like the time
// switches, and not through encodeCount, which would turn true into the number 1.
void DtMomFederateSR::encodeConveyRegions(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getConveyRegions()));
}
void DtMomFederateSR::encodeConveyProducingFederate(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getConveyProducingFederate()));
}
void DtMomFederateSR::encodeReflectionsReceived(DtAhvps* set, unsigned long h) {
  encodeCount(set, h, getReflectionsReceived());
}
void DtMomFederateSR::encodeUpdatesSent(DtAhvps* set, unsigned long h) { encodeCount(set, h, getUpdatesSent()); }
void DtMomFederateSR::encodeInteractionsReceived(DtAhvps* set, unsigned long h) {
  encodeCount(set, h, getInteractionsReceived());
}
void DtMomFederateSR::encodeInteractionsSent(DtAhvps* set, unsigned long h) {
  encodeCount(set, h, getInteractionsSent());
}
// Objects owned can fall as well as rise, so a manager must not take a smaller number for a
// restart of the count.
void DtMomFederateSR::encodeObjectsOwned(DtAhvps* set, unsigned long h) { encodeCount(set, h, getObjectsOwned()); }
void DtMomFederateSR::encodeObjectsUpdated(DtAhvps* set, unsigned long h) { encodeCount(set, h, getObjectsUpdated()); }
void DtMomFederateSR::encodeObjectsReflected(DtAhvps* set, unsigned long h) {
  encodeCount(set, h, getObjectsReflected());
}
void DtMomFederateSR::encodeObjectsDeleted(DtAhvps* set, unsigned long h) { encodeCount(set, h, getObjectsDeleted()); }
void DtMomFederateSR::encodeObjectsRemoved(DtAhvps* set, unsigned long h) { encodeCount(set, h, getObjectsRemoved()); }
// Registered and discovered objects are separate totals with separate elements: the first are the
// federate's own, the second those it learned of from others.
void DtMomFederateSR::encodeObjectsRegistered(DtAhvps* set, unsigned long h) {
  encodeCount(set, h, getObjectsRegistered());
}
void DtMomFederateSR::encodeObjectsDiscovered(DtAhvps* set, unsigned long h) {
  encodeCount(set, h, getObjectsDiscovered());
}
