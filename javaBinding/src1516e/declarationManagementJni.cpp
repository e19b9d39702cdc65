// The declaration management natives of the Java RTI ambassador: publication and active or passive
// subscription of object-class attributes and interaction classes. One row a native.

#include "jniServiceFrame.h"

using namespace rti1516e;

extern "C" {

// clang-format off
JRTI_FACTORY_NATIVE(publishObjectClassAttributes, (AttributeNotDefined, ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSet const& attrs) {
      amb.publishObjectClassAttributes(cls, attrs); })
JRTI_FACTORY_NATIVE(unpublishObjectClass, (OwnershipAcquisitionPending, ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls) { amb.unpublishObjectClass(cls); })
JRTI_FACTORY_NATIVE(unpublishObjectClassAttributes,
    (AttributeNotDefined, ObjectClassNotDefined, OwnershipAcquisitionPending, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSet const& attrs) {
      amb.unpublishObjectClassAttributes(cls, attrs); })
JRTI_FACTORY_NATIVE(publishInteractionClass, (InteractionClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, InteractionClassHandle cls) { amb.publishInteractionClass(cls); })
JRTI_FACTORY_NATIVE(unpublishInteractionClass, (InteractionClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, InteractionClassHandle cls) { amb.unpublishInteractionClass(cls); })
// Active (true) or passive (false) subscription, with or without an update rate.
JRTI_FACTORY_NATIVE(subscribeObjectClassAttributes1, (AttributeNotDefined, ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSet const& attrs) {
      amb.subscribeObjectClassAttributes(cls, attrs, true, L""); })
JRTI_FACTORY_NATIVE(subscribeObjectClassAttributes2,
    (AttributeNotDefined, ObjectClassNotDefined, InvalidUpdateRateDesignator, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSet const& attrs, std::wstring const& rate) {
      amb.subscribeObjectClassAttributes(cls, attrs, true, rate); })
JRTI_FACTORY_NATIVE(subscribeObjectClassAttributesPassively1,
    (AttributeNotDefined, ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSet const& attrs) {
      amb.subscribeObjectClassAttributes(cls, attrs, false, L""); })
JRTI_FACTORY_NATIVE(subscribeObjectClassAttributesPassively2,
    (AttributeNotDefined, ObjectClassNotDefined, InvalidUpdateRateDesignator, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSet const& attrs, std::wstring const& rate) {
      amb.subscribeObjectClassAttributes(cls, attrs, false, rate); })
JRTI_FACTORY_NATIVE(unsubscribeObjectClass, (ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls) { amb.unsubscribeObjectClass(cls); })
JRTI_FACTORY_NATIVE(unsubscribeObjectClassAttributes, (AttributeNotDefined, ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSet const& attrs) {
      amb.unsubscribeObjectClassAttributes(cls, attrs); })
JRTI_FACTORY_NATIVE(subscribeInteractionClass,
    (FederateServiceInvocationsAreBeingReportedViaMOM, InteractionClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, InteractionClassHandle cls) { amb.subscribeInteractionClass(cls, true); })
JRTI_FACTORY_NATIVE(subscribeInteractionClassPassively,
    (FederateServiceInvocationsAreBeingReportedViaMOM, InteractionClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, InteractionClassHandle cls) { amb.subscribeInteractionClass(cls, false); })
JRTI_FACTORY_NATIVE(unsubscribeInteractionClass, (InteractionClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, InteractionClassHandle cls) { amb.unsubscribeInteractionClass(cls); })
// clang-format on

}  // extern "C"
