#pragma once

// The 42 callbacks of the HLA 1.3 federate ambassador with sample arguments, a federate ambassador that writes
// down every callback it receives with its arguments as text, and the record of each callback, so that tests of
// the callback chain can go through all of them in one table.

#include <fedtime.hh>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apiSets13.h"
#include "fedAmbCallback13.h"
#include "fedAmbCallbacks13.h"

namespace hla13test {

inline std::string describe(char const* text) { return text ? "'" + std::string(text) + "'" : "(null)"; }
inline std::string describe(unsigned int handle) { return std::to_string(handle); }
inline std::string describe(RTI::AttributeHandleSet const& set) {
  std::string text = "{";
  for (RTI::ULong i = 0; i < set.size(); ++i) text += (i ? "," : "") + std::to_string(set.getHandle(i));
  return text + "}";
}
template <typename Set>
std::string describePairs(Set const& set) {
  std::string text = "[";
  bool first = true;
  for (auto const& pair : pairsOf(set)) {
    text += (first ? "" : ",") + std::to_string(pair.first) + "=" + pair.second;
    first = false;
  }
  return text + "]";
}
inline std::string describe(RTI::AttributeHandleValuePairSet const& set) { return describePairs(set); }
inline std::string describe(RTI::ParameterHandleValuePairSet const& set) { return describePairs(set); }
inline std::string describe(RTI::FedTime const& time) {
  std::string text(static_cast<std::size_t>(time.getPrintableLength()) + 1, '\0');
  const_cast<RTI::FedTime&>(time).getPrintableString(text.data());
  text.resize(std::strlen(text.c_str()));
  return "t" + text;
}
inline std::string describe(RTI::EventRetractionHandle const& handle) {
  return std::to_string(handle.theSerialNumber) + "/" + std::to_string(handle.sendingFederate);
}

template <typename... A>
std::string describeAll(A const&... arguments) {
  std::string text;
  ((text += (text.empty() ? "" : ", ") + describe(arguments)), ...);
  return text;
}

// Writes "name(arguments)" for every callback; throws what it is told to throw.
class Recorder : public RTI::FederateAmbassador {
 public:
#define DT_RECORD(name, params, args)  \
  void name params override {          \
    calls.push_back(#name "(" + describeAll args + ")"); \
    if (thrower) thrower();            \
  }
  DT_FEDAMB_CALLBACKS_13(DT_RECORD)
#undef DT_RECORD

  std::vector<std::string> calls;
  std::function<void()> thrower;
};

// The sample arguments every row calls its callback with.
struct Samples {
  HandleSet attributes{{2, 5, 11}};
  AttributeValues values{{{7, std::string("a\0b", 3)}, {3, "c"}, {9, ""}}, 1, 1};
  ParameterValues parameters{{{4, "xy"}, {1, "z"}}, 1, 1};
  RTIfedTime time{2.5};
  RTI::EventRetractionHandle retraction{17, 65538};
};

struct CallbackRow {
  DtFedAmbCallKind13 kind;
  // The callback's own name (the same for a timed and an untimed form).
  char const* name;
  std::function<void(RTI::FederateAmbassador&, Samples&)> call;
  // The record the callback queue makes of it; a timed record gets a copy of the sample time.
  std::function<std::unique_ptr<DtFedAmbCallback13>(Samples&)> record;
};

inline DtOwnedTime13 copied(RTI::FedTime const& time) { return DtOwnedTime13(new RTIfedTime(time)); }

inline std::vector<CallbackRow> const& callbackRows() {
  using K = DtFedAmbCallKind13;
  auto make = [](auto* record) { return std::unique_ptr<DtFedAmbCallback13>(record); };
  static std::vector<CallbackRow> const rows = {
      {K::DtFedAmbCall13_synchronizationPointRegistrationSucceeded, "synchronizationPointRegistrationSucceeded",
       [](auto& a, auto&) { a.synchronizationPointRegistrationSucceeded("L"); },
       [=](auto&) { return make(new DtCallbackWithString13<K::DtFedAmbCall13_synchronizationPointRegistrationSucceeded>("L")); }},
      {K::DtFedAmbCall13_synchronizationPointRegistrationFailed, "synchronizationPointRegistrationFailed",
       [](auto& a, auto&) { a.synchronizationPointRegistrationFailed("L"); },
       [=](auto&) { return make(new DtCallbackWithString13<K::DtFedAmbCall13_synchronizationPointRegistrationFailed>("L")); }},
      {K::DtFedAmbCall13_announceSynchronizationPoint, "announceSynchronizationPoint",
       [](auto& a, auto&) { a.announceSynchronizationPoint("L", "T"); },
       [=](auto&) { return make(new DtCallbackWithTwoStrings13<K::DtFedAmbCall13_announceSynchronizationPoint>("L", "T")); }},
      {K::DtFedAmbCall13_federationSynchronized, "federationSynchronized",
       [](auto& a, auto&) { a.federationSynchronized("L"); },
       [=](auto&) { return make(new DtCallbackWithString13<K::DtFedAmbCall13_federationSynchronized>("L")); }},
      {K::DtFedAmbCall13_initiateFederateSave, "initiateFederateSave", [](auto& a, auto&) { a.initiateFederateSave("L"); },
       [=](auto&) { return make(new DtCallbackWithString13<K::DtFedAmbCall13_initiateFederateSave>("L")); }},
      {K::DtFedAmbCall13_federationSaved, "federationSaved", [](auto& a, auto&) { a.federationSaved(); },
       [=](auto&) { return make(new DtFedAmbCallbackVoid13<K::DtFedAmbCall13_federationSaved>()); }},
      {K::DtFedAmbCall13_federationNotSaved, "federationNotSaved", [](auto& a, auto&) { a.federationNotSaved(); },
       [=](auto&) { return make(new DtFedAmbCallbackVoid13<K::DtFedAmbCall13_federationNotSaved>()); }},
      {K::DtFedAmbCall13_requestFederationRestoreSucceeded, "requestFederationRestoreSucceeded",
       [](auto& a, auto&) { a.requestFederationRestoreSucceeded("L"); },
       [=](auto&) { return make(new DtCallbackWithString13<K::DtFedAmbCall13_requestFederationRestoreSucceeded>("L")); }},
      {K::DtFedAmbCall13_requestFederationRestoreFailed, "requestFederationRestoreFailed",
       [](auto& a, auto&) { a.requestFederationRestoreFailed("L", "R"); },
       [=](auto&) { return make(new DtCallbackWithTwoStrings13<K::DtFedAmbCall13_requestFederationRestoreFailed>("L", "R")); }},
      {K::DtFedAmbCall13_federationRestoreBegun, "federationRestoreBegun", [](auto& a, auto&) { a.federationRestoreBegun(); },
       [=](auto&) { return make(new DtFedAmbCallbackVoid13<K::DtFedAmbCall13_federationRestoreBegun>()); }},
      {K::DtFedAmbCall13_initiateFederateRestore, "initiateFederateRestore",
       [](auto& a, auto&) { a.initiateFederateRestore("L", 9); },
       [=](auto&) { return make(new DtCbInitiateFederateRestore13("L", 9)); }},
      {K::DtFedAmbCall13_federationRestored, "federationRestored", [](auto& a, auto&) { a.federationRestored(); },
       [=](auto&) { return make(new DtFedAmbCallbackVoid13<K::DtFedAmbCall13_federationRestored>()); }},
      {K::DtFedAmbCall13_federationNotRestored, "federationNotRestored", [](auto& a, auto&) { a.federationNotRestored(); },
       [=](auto&) { return make(new DtFedAmbCallbackVoid13<K::DtFedAmbCall13_federationNotRestored>()); }},
      {K::DtFedAmbCall13_startRegistrationForObjectClass, "startRegistrationForObjectClass",
       [](auto& a, auto&) { a.startRegistrationForObjectClass(13); },
       [=](auto&) { return make(new DtCallbackWithObjectClass13<K::DtFedAmbCall13_startRegistrationForObjectClass>(13)); }},
      {K::DtFedAmbCall13_stopRegistrationForObjectClass, "stopRegistrationForObjectClass",
       [](auto& a, auto&) { a.stopRegistrationForObjectClass(13); },
       [=](auto&) { return make(new DtCallbackWithObjectClass13<K::DtFedAmbCall13_stopRegistrationForObjectClass>(13)); }},
      {K::DtFedAmbCall13_turnInteractionsOn, "turnInteractionsOn", [](auto& a, auto&) { a.turnInteractionsOn(21); },
       [=](auto&) { return make(new DtCallbackWithInteractionClass13<K::DtFedAmbCall13_turnInteractionsOn>(21)); }},
      {K::DtFedAmbCall13_turnInteractionsOff, "turnInteractionsOff", [](auto& a, auto&) { a.turnInteractionsOff(21); },
       [=](auto&) { return make(new DtCallbackWithInteractionClass13<K::DtFedAmbCall13_turnInteractionsOff>(21)); }},
      {K::DtFedAmbCall13_discoverObjectInstance, "discoverObjectInstance",
       [](auto& a, auto&) { a.discoverObjectInstance(5, 13, "obj"); },
       [=](auto&) { return make(new DtCbDiscoverObjectInstance13(5, 13, "obj")); }},
      {K::DtFedAmbCall13_reflectAttributeValues, "reflectAttributeValues",
       [](auto& a, auto& s) { a.reflectAttributeValues(5, s.values, "T"); },
       [=](auto& s) { return make(new DtCbReflectAttributeValues13(5, s.values, "T")); }},
      {K::DtFedAmbCall13_reflectAttributeValuesT, "reflectAttributeValues",
       [](auto& a, auto& s) { a.reflectAttributeValues(5, s.values, s.time, "T", s.retraction); },
       [=](auto& s) { return make(new DtCbReflectAttributeValues13(5, s.values, copied(s.time), "T", s.retraction)); }},
      {K::DtFedAmbCall13_receiveInteraction, "receiveInteraction",
       [](auto& a, auto& s) { a.receiveInteraction(21, s.parameters, "T"); },
       [=](auto& s) { return make(new DtCbReceiveInteraction13(21, s.parameters, "T")); }},
      {K::DtFedAmbCall13_receiveInteractionT, "receiveInteraction",
       [](auto& a, auto& s) { a.receiveInteraction(21, s.parameters, s.time, "T", s.retraction); },
       [=](auto& s) { return make(new DtCbReceiveInteraction13(21, s.parameters, copied(s.time), "T", s.retraction)); }},
      {K::DtFedAmbCall13_removeObjectInstance, "removeObjectInstance",
       [](auto& a, auto&) { a.removeObjectInstance(5, "T"); },
       [=](auto&) { return make(new DtCbRemoveObjectInstance13(5, "T")); }},
      {K::DtFedAmbCall13_removeObjectInstanceT, "removeObjectInstance",
       [](auto& a, auto& s) { a.removeObjectInstance(5, s.time, "T", s.retraction); },
       [=](auto& s) { return make(new DtCbRemoveObjectInstance13(5, copied(s.time), "T", s.retraction)); }},
#define DT_SET_ROW(kindName)                                                                      \
  {K::DtFedAmbCall13_##kindName, #kindName, [](auto& a, auto& s) { a.kindName(5, s.attributes); }, \
   [=](auto& s) { return make(new DtCallbackWithObjectAttributesOptTag13<K::DtFedAmbCall13_##kindName>(5, s.attributes)); }}
#define DT_TAGGED_SET_ROW(kindName)                                                                    \
  {K::DtFedAmbCall13_##kindName, #kindName, [](auto& a, auto& s) { a.kindName(5, s.attributes, "T"); }, \
   [=](auto& s) {                                                                                      \
     return make(new DtCallbackWithObjectAttributesOptTag13<K::DtFedAmbCall13_##kindName>(5, s.attributes, "T")); \
   }}
      DT_SET_ROW(attributesInScope),
      DT_SET_ROW(attributesOutOfScope),
      DT_SET_ROW(provideAttributeValueUpdate),
      DT_SET_ROW(turnUpdatesOnForObjectInstance),
      DT_SET_ROW(turnUpdatesOffForObjectInstance),
      DT_TAGGED_SET_ROW(requestAttributeOwnershipAssumption),
      DT_SET_ROW(attributeOwnershipDivestitureNotification),
      DT_SET_ROW(attributeOwnershipAcquisitionNotification),
      DT_SET_ROW(attributeOwnershipUnavailable),
      DT_TAGGED_SET_ROW(requestAttributeOwnershipRelease),
      DT_SET_ROW(confirmAttributeOwnershipAcquisitionCancellation),
#undef DT_SET_ROW
#undef DT_TAGGED_SET_ROW
      {K::DtFedAmbCall13_informAttributeOwnership, "informAttributeOwnership",
       [](auto& a, auto&) { a.informAttributeOwnership(5, 2, 9); },
       [=](auto&) { return make(new DtCallbackWithObjectAttributeOptFederate13<K::DtFedAmbCall13_informAttributeOwnership>(5, 2, 9)); }},
      {K::DtFedAmbCall13_attributeIsNotOwned, "attributeIsNotOwned", [](auto& a, auto&) { a.attributeIsNotOwned(5, 2); },
       [=](auto&) { return make(new DtCallbackWithObjectAttributeOptFederate13<K::DtFedAmbCall13_attributeIsNotOwned>(5, 2)); }},
      {K::DtFedAmbCall13_attributeOwnedByRTI, "attributeOwnedByRTI", [](auto& a, auto&) { a.attributeOwnedByRTI(5, 2); },
       [=](auto&) { return make(new DtCallbackWithObjectAttributeOptFederate13<K::DtFedAmbCall13_attributeOwnedByRTI>(5, 2)); }},
      {K::DtFedAmbCall13_timeRegulationEnabled, "timeRegulationEnabled",
       [](auto& a, auto& s) { a.timeRegulationEnabled(s.time); },
       [=](auto& s) { return make(new DtCallbackWithTime13<K::DtFedAmbCall13_timeRegulationEnabled>(copied(s.time))); }},
      {K::DtFedAmbCall13_timeConstrainedEnabled, "timeConstrainedEnabled",
       [](auto& a, auto& s) { a.timeConstrainedEnabled(s.time); },
       [=](auto& s) { return make(new DtCallbackWithTime13<K::DtFedAmbCall13_timeConstrainedEnabled>(copied(s.time))); }},
      {K::DtFedAmbCall13_timeAdvanceGrant, "timeAdvanceGrant", [](auto& a, auto& s) { a.timeAdvanceGrant(s.time); },
       [=](auto& s) { return make(new DtCallbackWithTime13<K::DtFedAmbCall13_timeAdvanceGrant>(copied(s.time))); }},
      {K::DtFedAmbCall13_requestRetraction, "requestRetraction",
       [](auto& a, auto& s) { a.requestRetraction(s.retraction); },
       [=](auto& s) { return make(new DtCbRequestRetraction13(s.retraction)); }},
  };
  return rows;
}

}  // namespace hla13test
