// The ownership management natives: divestiture, acquisition, their cancellation and the ownership queries.
// Most take an object and a set of its attributes, some a tag after them; the notifications that follow
// come back as callbacks. One row a native; the reads are guarded with the service and a refusal names it.

#include "jniServiceFrame.h"

using namespace rti1516e;

namespace {

using Object = ObjectInstanceHandle;
using Attributes = AttributeHandleSet;
using Tag = VariableLengthData;

}  // namespace

extern "C" {

// clang-format off
JRTI_NAMED_NATIVE(unconditionalAttributeOwnershipDivestiture,
    (AttributeNotDefined, AttributeNotOwned, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, Object object, Attributes const& attributes) {
      // Takes effect at once, with no taker needed: the attributes may be left without an owner,
      // and there is no tag because no other federate is negotiated with.
      amb.unconditionalAttributeOwnershipDivestiture(object, attributes); })
JRTI_NAMED_NATIVE(negotiatedAttributeOwnershipDivestiture,
    (AttributeAlreadyBeingDivested, AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, Object object, Attributes const& attributes, Tag const& tag) {
      // Only offers the attributes. The caller stays their owner, and must keep acting as such,
      // until a taker is found and confirmDivestiture completes the handover.
      amb.negotiatedAttributeOwnershipDivestiture(object, attributes, tag); })
JRTI_NAMED_NATIVE(confirmDivestiture,
    (NoAcquisitionPending, AttributeDivestitureWasNotRequested, AttributeNotOwned, AttributeNotDefined,
     ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, Object object, Attributes const& attributes, Tag const& tag) {
      // Second half of the negotiated divestiture, called once the RTI has asked for the
      // confirmation by callback; without an acquirer it ends in NoAcquisitionPending.
      amb.confirmDivestiture(object, attributes, tag); })
JRTI_NAMED_NATIVE(attributeOwnershipAcquisition,
    (AttributeNotPublished, ObjectClassNotPublished, FederateOwnsAttributes, AttributeNotDefined,
     ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, Object object, Attributes const& attributes, Tag const& tag) {
      // May reach for attributes another federate owns: that owner is asked to release them and is
      // given the tag. A normal return means only that the request stands; ownership arrives later
      // by callback.
      amb.attributeOwnershipAcquisition(object, attributes, tag); })
JRTI_NAMED_NATIVE(attributeOwnershipAcquisitionIfAvailable,
    (AttributeAlreadyBeingAcquired, AttributeNotPublished, ObjectClassNotPublished, FederateOwnsAttributes,
     AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, Object object, Attributes const& attributes) {
      // Never asks an owner to give anything up, hence no tag; attributes that cannot be had are
      // reported by callback.
      amb.attributeOwnershipAcquisitionIfAvailable(object, attributes); })
JRTI_NAMED_NATIVE(attributeOwnershipReleaseDenied,
    (AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, Object object, Attributes const& attributes) {
      // The owner's refusal of a release request; it keeps the attributes.
      amb.attributeOwnershipReleaseDenied(object, attributes); })
// The divested attributes are written back; nothing when the service fails.
JRTI_NAMED_NATIVE(attributeOwnershipDivestitureIfWanted,
    (AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, Object object, Attributes const& attributes) {
      // Starts empty and is filled by the service through its third argument. Offering attributes
      // 1, 2 and 3 when another federate seeks only 2 gives a set holding 2; the caller still owns
      // 1 and 3.
      Attributes divested;
      amb.attributeOwnershipDivestitureIfWanted(object, attributes, divested);
      return divested; })
JRTI_NAMED_NATIVE(cancelNegotiatedAttributeOwnershipDivestiture,
    (AttributeDivestitureWasNotRequested, AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown,
     jrtiJoined),
    [](RTIambassador& amb, Object object, Attributes const& attributes) {
      // Works only while the negotiated divestiture is unfinished.
      amb.cancelNegotiatedAttributeOwnershipDivestiture(object, attributes); })
JRTI_NAMED_NATIVE(cancelAttributeOwnershipAcquisition,
    (AttributeAcquisitionWasNotRequested, AttributeAlreadyOwned, AttributeNotDefined, ObjectInstanceNotKnown,
     jrtiJoined),
    [](RTIambassador& amb, Object object, Attributes const& attributes) {
      // Does not settle the matter on return: the acquisition may still win the race, so the
      // caller waits for the callback that tells which happened.
      amb.cancelAttributeOwnershipAcquisition(object, attributes); })
JRTI_NAMED_NATIVE(queryAttributeOwnership, (AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, Object object, AttributeHandle attribute) {
      // Returns nothing here; the owner is named in a later callback.
      amb.queryAttributeOwnership(object, attribute); })
JRTI_NAMED_NATIVE(isAttributeOwnedByFederate, (AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, Object object, AttributeHandle attribute) {
      // Unlike the query above, answers directly with a bool and concerns only the calling
      // federate.
      return amb.isAttributeOwnedByFederate(object, attribute); })
// clang-format on

}  // extern "C"
