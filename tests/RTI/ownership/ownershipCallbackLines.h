/*
 * Turns the ownership callbacks of a federate into calls of a single function, which a deriving
 * class implements to keep or compare them. A short word tells the callbacks apart, and a question
 * mark in it stands for a request the federate is expected to answer with a release or a
 * confirmation. The object's handle is dropped, so a user with several objects can't tell from a
 * note which one it concerns. Callbacks that have no tag pass an empty one.
 */
#pragma once

// The ownership callbacks of the federate ambassador, each turned into one call of note(what, attributes, tag,
// more), so that a test can keep them as lines.
#include <RTI/NullFederateAmbassador.h>

#include <string>

namespace QorTest {

class OwnershipCallbackLines : public rti1516e::NullFederateAmbassador {
 public:
  // Runs inside the callback, and an empty tag may be a temporary that ends with the call, so an
  // implementation must copy what it wants to keep.
  virtual void note(std::string const& what, rti1516e::AttributeHandleSet const& attributes,
                    rti1516e::VariableLengthData const& tag, std::string const& more) = 0;

  void requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& s,
                                           rti1516e::VariableLengthData const& tag) override {
    note("assume", s, tag, "");
  }
  void requestDivestitureConfirmation(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& s) override {
    note("confirm?", s, {}, "");
  }
  void attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& s,
                                                 rti1516e::VariableLengthData const& tag) override {
    note("acquired", s, tag, "");
  }
  void attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& s) override {
    note("unavailable", s, {}, "");
  }
  void requestAttributeOwnershipRelease(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& s,
                                        rti1516e::VariableLengthData const& tag) override {
    note("release?", s, tag, "");
  }
  void confirmAttributeOwnershipAcquisitionCancellation(rti1516e::ObjectInstanceHandle,
                                                        rti1516e::AttributeHandleSet const& s) override {
    note("cancelled", s, {}, "");
  }
  void informAttributeOwnership(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle a,
                                rti1516e::FederateHandle f) override {
    // Narrowed character by character, which keeps the text only as long as its characters fit a
    // char.
    std::wstring const owner = f.toString();
    // The leading space lets a receiver append this text to its line as it stands.
    note("owner", {a}, {}, " " + std::string(owner.begin(), owner.end()));
  }
  void attributeIsNotOwned(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle a) override {
    note("notOwned", {a}, {}, "");
  }
  void attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle a) override {
    note("rtiOwned", {a}, {}, "");
  }
};

}  // namespace QorTest
