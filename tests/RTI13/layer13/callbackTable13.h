/*
 * Turns each callback into one line of text, so that a whole callback chain can be checked by
 * comparing strings. The describe overloads give every argument type its own notation, describeAll
 * joins them, and Recorder appends the finished line to calls. callbackRows supplies the other
 * half: each row calls one callback on whatever ambassador it is given, with values from Samples
 * or small literals. A test can run a row directly on one Recorder and through the layer on
 * another, then compare the two lists. The describe overloads have to stand before describeAll,
 * which finds the ones for built-in types by ordinary lookup.
 */
#pragma once

// The 42 callbacks of the HLA 1.3 federate ambassador with sample arguments, a federate ambassador that writes
// down every callback it receives with its arguments as text, so that tests of the callback chain can go through
// all of them in one table.

#include <fedtime.hh>

#include <functional>
#include <string>
#include <vector>

#include "apiSets13.h"
#include "fedAmbCallbacks13.h"

namespace hla13test {

// The quotes tell a null pointer from a text that happens to read (null), and make an empty text
// visible as ''.
inline std::string describe(char const* text) { return text ? "'" + std::string(text) + "'" : "(null)"; }
inline std::string describe(unsigned int handle) { return std::to_string(handle); }
// The handles 2, 5 and 11 give {2,5,11}; an empty set gives {}.
inline std::string describe(RTI::AttributeHandleSet const& set) {
  std::string text = "{";
  for (RTI::ULong i = 0; i < set.size(); ++i) text += (i ? "," : "") + std::to_string(set.getHandle(i));
  return text + "}";
}
// Pairs 3="c" and 9="" give [3=c,9=]. Bytes are appended by length, so a NUL inside a value lands
// in the text and takes part in comparisons.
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
// The leading t marks a time: 2.5 becomes t2.5, which cannot be mistaken for a number or a handle.
inline std::string describe(RTI::FedTime const& time) {
  // One byte more than the printable length, all NUL, so the text ends in a NUL inside the buffer.
  std::string text(static_cast<std::size_t>(time.getPrintableLength()) + 1, '\0');
  // The cast is needed because the time arrives const while getPrintableString is called on a
  // non-const object.
  const_cast<RTI::FedTime&>(time).getPrintableString(text.data());
  // Cuts the string at its first NUL; otherwise the unused rest of the buffer would be part of the
  // text and spoil comparisons.
  text.resize(std::strlen(text.c_str()));
  return "t" + text;
}
// Serial number first, then the sending federate: 17/65538 for the sample.
inline std::string describe(RTI::EventRetractionHandle const& handle) {
  return std::to_string(handle.theSerialNumber) + "/" + std::to_string(handle.sendingFederate);
}

// The fold runs left to right, so the text keeps the argument order. The separator depends on the
// text being non-empty, which works because no describe above returns an empty string. No
// arguments give an empty text.
template <typename... A>
std::string describeAll(A const&... arguments) {
  std::string text;
  ((text += (text.empty() ? "" : ", ") + describe(arguments)), ...);
  return text;
}

// Writes "name(arguments)" for every callback; throws what it is told to throw.
class Recorder : public RTI::FederateAmbassador {
 public:
// args is a parenthesised list, so "describeAll args" becomes a call. The line is stored before
// thrower runs, so a callback that throws is still on record.
#define DT_RECORD(name, params, args)                    \
  void name params override {                            \
    calls.push_back(#name "(" + describeAll args + ")"); \
    if (thrower) thrower();                              \
  }
  // The list macro applies DT_RECORD to its callbacks, which gives each an override with the same
  // body.
  DT_FEDAMB_CALLBACKS_13(DT_RECORD)
#undef DT_RECORD

  std::vector<std::string> calls;
  // Empty by default, and then nothing is thrown; a test sets it to a function that throws the
  // exception it wants to see passed on.
  std::function<void()> thrower;
};

// The sample arguments every row calls its callback with.
struct Samples {
  // Handed to the callbacks by reference, so one Samples object must outlive the call it is used
  // in.
  HandleSet attributes{{2, 5, 11}};
  // Picked for the edge cases: handles out of order, a value with a NUL inside (hence the explicit
  // length 3) and an empty value. Transport and order are 1, unlike the default 0.
  AttributeValues values{{{7, std::string("a\0b", 3)}, {3, "c"}, {9, ""}}, 1, 1};
  ParameterValues parameters{{{4, "xy"}, {1, "z"}}, 1, 1};
  RTIfedTime time{2.5};
  RTI::EventRetractionHandle retraction{17, 65538};
};

// One call of one callback; the name is for lookup and failure messages, the function does the
// work.
struct CallbackRow {
  // The callback's own name (the same for a timed and an untimed form).
  char const* name;
  // Takes the interface, so the same row can drive a Recorder or whatever ambassador passes the
  // call on to one.
  std::function<void(RTI::FederateAmbassador&, Samples&)> call;
};

// Built on first use and shared afterwards. Callbacks with a timed and an untimed form have a row
// for each, so names repeat and cannot serve as unique keys. The lambdas take auto parameters and
// leave the types to std::function.
inline std::vector<CallbackRow> const& callbackRows() {
  static std::vector<CallbackRow> const rows = {
      {"synchronizationPointRegistrationSucceeded",
       [](auto& a, auto&) { a.synchronizationPointRegistrationSucceeded("L"); }},
      {"synchronizationPointRegistrationFailed", [](auto& a, auto&) { a.synchronizationPointRegistrationFailed("L"); }},
      {"announceSynchronizationPoint", [](auto& a, auto&) { a.announceSynchronizationPoint("L", "T"); }},
      {"federationSynchronized", [](auto& a, auto&) { a.federationSynchronized("L"); }},
      {"initiateFederateSave", [](auto& a, auto&) { a.initiateFederateSave("L"); }},
      {"federationSaved", [](auto& a, auto&) { a.federationSaved(); }},
      {"federationNotSaved", [](auto& a, auto&) { a.federationNotSaved(); }},
      {"requestFederationRestoreSucceeded", [](auto& a, auto&) { a.requestFederationRestoreSucceeded("L"); }},
      {"requestFederationRestoreFailed", [](auto& a, auto&) { a.requestFederationRestoreFailed("L", "R"); }},
      {"federationRestoreBegun", [](auto& a, auto&) { a.federationRestoreBegun(); }},
      {"initiateFederateRestore", [](auto& a, auto&) { a.initiateFederateRestore("L", 9); }},
      {"federationRestored", [](auto& a, auto&) { a.federationRestored(); }},
      {"federationNotRestored", [](auto& a, auto&) { a.federationNotRestored(); }},
      {"startRegistrationForObjectClass", [](auto& a, auto&) { a.startRegistrationForObjectClass(13); }},
      {"stopRegistrationForObjectClass", [](auto& a, auto&) { a.stopRegistrationForObjectClass(13); }},
      {"turnInteractionsOn", [](auto& a, auto&) { a.turnInteractionsOn(21); }},
      {"turnInteractionsOff", [](auto& a, auto&) { a.turnInteractionsOff(21); }},
      {"discoverObjectInstance", [](auto& a, auto&) { a.discoverObjectInstance(5, 13, "obj"); }},
      {"reflectAttributeValues", [](auto& a, auto& s) { a.reflectAttributeValues(5, s.values, "T"); }},
      {"reflectAttributeValues",
       [](auto& a, auto& s) { a.reflectAttributeValues(5, s.values, s.time, "T", s.retraction); }},
      {"receiveInteraction", [](auto& a, auto& s) { a.receiveInteraction(21, s.parameters, "T"); }},
      {"receiveInteraction",
       [](auto& a, auto& s) { a.receiveInteraction(21, s.parameters, s.time, "T", s.retraction); }},
      {"removeObjectInstance", [](auto& a, auto&) { a.removeObjectInstance(5, "T"); }},
      {"removeObjectInstance", [](auto& a, auto& s) { a.removeObjectInstance(5, s.time, "T", s.retraction); }},
#define DT_SET_ROW(kindName)                                         \
  {                                                                  \
#kindName, [](auto& a, auto& s) { a.kindName(5, s.attributes); } \
  }
#define DT_TAGGED_SET_ROW(kindName)                                       \
  {                                                                       \
#kindName, [](auto& a, auto& s) { a.kindName(5, s.attributes, "T"); } \
  }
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
      {"informAttributeOwnership", [](auto& a, auto&) { a.informAttributeOwnership(5, 2, 9); }},
      {"attributeIsNotOwned", [](auto& a, auto&) { a.attributeIsNotOwned(5, 2); }},
      {"attributeOwnedByRTI", [](auto& a, auto&) { a.attributeOwnedByRTI(5, 2); }},
      {"timeRegulationEnabled", [](auto& a, auto& s) { a.timeRegulationEnabled(s.time); }},
      {"timeConstrainedEnabled", [](auto& a, auto& s) { a.timeConstrainedEnabled(s.time); }},
      {"timeAdvanceGrant", [](auto& a, auto& s) { a.timeAdvanceGrant(s.time); }},
      {"requestRetraction", [](auto& a, auto& s) { a.requestRetraction(s.retraction); }},
  };
  return rows;
}

}  // namespace hla13test
