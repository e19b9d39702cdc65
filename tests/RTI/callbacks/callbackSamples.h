/*
 * Supplies ready-made arguments for the federate ambassador callbacks and a list of entries that
 * raise them on whatever ambassador a test passes in. The callback list macro ties the two
 * together: its argument names are looked up as members of the struct, so a callback with a new
 * parameter name does not compile until a member of that name exists. Values of the same type
 * mostly differ from one another, so swapped arguments show in a recording.
 */
#pragma once

#include <RTI/time/HLAinteger64Time.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fedAmbCallbacks1516e.h"
#include "handleHelper.h"

// One argument value per parameter name of the callback list, and one entry per callback that raises it
// on a given ambassador with those values.
struct CallbackSamples {
  // Two callback families name different handle kinds "theHandle".
  struct AnyHandle {
    // The parameter type of the called overload selects the conversion: an interaction class
    // parameter receives 21, a retraction parameter receives the pair 3 and 77.
    operator rti1516e::InteractionClassHandle() const { return rti1516e::makeInteractionClassHandle(21); }
    operator rti1516e::MessageRetractionHandle() const { return rti1516e::makeMessageRetractionHandle(3, 77); }
  };
  // The length is fixed at three bytes, so the text needs at least three characters. "tg1" fits
  // exactly and its closing zero is left out.
  static rti1516e::VariableLengthData tagOf(char const* text) { return rti1516e::VariableLengthData(text, 3); }

  std::wstring faultDescription = L"lost";
  rti1516e::FederationExecutionInformationVector theFederationExecutionInformationList{{L"fedA", L"HLAinteger64Time"},
                                                                                       {L"fedB", L"HLAfloat64Time"}};
  std::wstring label = L"label-1";
  rti1516e::SynchronizationPointFailureReason reason = rti1516e::SYNCHRONIZATION_SET_MEMBER_NOT_JOINED;
  rti1516e::VariableLengthData theUserSuppliedTag = tagOf("tg1");
  rti1516e::FederateHandleSet failedToSyncSet{rti1516e::makeFederateHandle(4), rti1516e::makeFederateHandle(9)};
  // Differs from theFederateTime, so a callback that takes both would reveal an exchange.
  rti1516e::HLAinteger64Time theTime{1234};
  rti1516e::HLAinteger64Time theFederateTime{88};
  rti1516e::SaveFailureReason theSaveFailureReason = rti1516e::FEDERATE_RESIGNED_DURING_SAVE;
  rti1516e::FederateHandleSaveStatusPairVector theFederateStatusVector{
      {rti1516e::makeFederateHandle(1), rti1516e::FEDERATE_SAVING},
      {rti1516e::makeFederateHandle(2), rti1516e::FEDERATE_WAITING_FOR_FEDERATION_TO_SAVE},
      {rti1516e::makeFederateHandle(3), rti1516e::NO_SAVE_IN_PROGRESS}};
  std::wstring federateName = L"fed-name";
  rti1516e::FederateHandle handle = rti1516e::makeFederateHandle(6);
  rti1516e::RestoreFailureReason theRestoreFailureReason = rti1516e::RTI_UNABLE_TO_RESTORE;
  rti1516e::FederateRestoreStatusVector theFederateRestoreStatusVector{
      {rti1516e::makeFederateHandle(1), rti1516e::makeFederateHandle(11), rti1516e::FEDERATE_RESTORING},
      {rti1516e::makeFederateHandle(2), rti1516e::makeFederateHandle(12), rti1516e::NO_RESTORE_IN_PROGRESS}};
  // 31 here and 32 in theObjectClass keep the two class parameters apart.
  rti1516e::ObjectClassHandle theClass = rti1516e::makeObjectClassHandle(31);
  AnyHandle theHandle;
  std::wstring theObjectInstanceName = L"obj-7";
  std::set<std::wstring> theObjectInstanceNames{L"n1", L"n2"};
  // 0x10007 is 65543, more than 16 bits can hold. Cut to 16 bits it would become 7 and no longer
  // match.
  rti1516e::ObjectInstanceHandle theObject = rti1516e::makeObjectInstanceHandle(0x10007);
  rti1516e::ObjectClassHandle theObjectClass = rti1516e::makeObjectClassHandle(32);
  rti1516e::FederateHandle producingFederate = rti1516e::makeFederateHandle(8);
  rti1516e::AttributeHandleValueMap theAttributeValues{{rti1516e::makeAttributeHandle(1), tagOf("ab1")},
                                                       {rti1516e::makeAttributeHandle(2), tagOf("ab2")}};
  // Sent and received order differ on purpose of comparison: a wrapper that passed one of them
  // twice would be noticed.
  rti1516e::OrderType sentOrder = rti1516e::TIMESTAMP;
  rti1516e::OrderType receivedOrder = rti1516e::RECEIVE;
  rti1516e::TransportationType theType = rti1516e::BEST_EFFORT;
  rti1516e::SupplementalReflectInfo theReflectInfo{rti1516e::makeFederateHandle(5)};
  rti1516e::InteractionClassHandle theInteraction = rti1516e::makeInteractionClassHandle(41);
  rti1516e::ParameterHandleValueMap theParameterValues{{rti1516e::makeParameterHandle(3), tagOf("pv3")}};
  rti1516e::SupplementalReceiveInfo theReceiveInfo{rti1516e::makeFederateHandle(7)};
  rti1516e::SupplementalRemoveInfo theRemoveInfo{rti1516e::makeFederateHandle(2)};
  rti1516e::AttributeHandleSet theAttributes{rti1516e::makeAttributeHandle(1), rti1516e::makeAttributeHandle(3)};
  std::wstring updateRateDesignator = L"fast";
  rti1516e::TransportationType theTransportation = rti1516e::RELIABLE;
  rti1516e::AttributeHandle theAttribute = rti1516e::makeAttributeHandle(4);
  rti1516e::FederateHandle federateHandle = rti1516e::makeFederateHandle(12);
  // The four ownership sets hold 5, 6, 7 and 8, one handle apiece, so none can stand in for
  // another.
  rti1516e::AttributeHandleSet offeredAttributes{rti1516e::makeAttributeHandle(5)};
  rti1516e::AttributeHandleSet releasedAttributes{rti1516e::makeAttributeHandle(6)};
  rti1516e::AttributeHandleSet securedAttributes{rti1516e::makeAttributeHandle(7)};
  rti1516e::AttributeHandleSet candidateAttributes{rti1516e::makeAttributeHandle(8)};
  rti1516e::FederateHandle theOwner = rti1516e::makeFederateHandle(13);

  struct Entry {
    std::string name;
    // Calls one fixed callback on the given ambassador. The pointer is used without a test, so it
    // must not be null.
    std::function<void(rti1516e::FederateAmbassador*)> raise;
  };
  // The 60 callbacks in the standard's order.
  std::vector<Entry> all() {
    // The macro turns each callback into its name as text and a lambda that makes the call. The
    // lambda captures this and reads the members when it runs: a member changed after all() is
    // seen by the next raise, and the samples object must outlive the entries.
    return {
#define DT_SAMPLE_ENTRY(name, params, args) {#name, [this](rti1516e::FederateAmbassador* a) { a->name args; }},
        DT_FEDAMB_CALLBACKS_1516E(DT_SAMPLE_ENTRY)
#undef DT_SAMPLE_ENTRY
    };
  }
};
