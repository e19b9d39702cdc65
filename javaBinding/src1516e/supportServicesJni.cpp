// The support service natives of the Java RTI ambassador: the automatic resign directive, names and handles,
// update rates, dimensions and region bounds, normalisation, and the advisory switches. One row a native.

#include "jniServiceFrame.h"

using namespace rti1516e;

// The advisory switches: no arguments, the service's own "already so" exception, then a joined federate's.
#define JRTI_SWITCH_NATIVE(service, already) \
  JRTI_FACTORY_NATIVE(service, (already, jrtiJoined), [](RTIambassador& amb) { amb.service(); })

extern "C" {

// clang-format off
JRTI_FACTORY_NATIVE(getAutomaticResignDirective, (jrtiConnected),
    [](RTIambassador& amb) { return static_cast<int>(amb.getAutomaticResignDirective()); })
JRTI_FACTORY_NATIVE(setAutomaticResignDirective, (InvalidResignAction, jrtiConnected),
    [](RTIambassador& amb, ResignAction action) { amb.setAutomaticResignDirective(action); })
JRTI_FACTORY_NATIVE(getFederateHandle, (NameNotFound, jrtiConnected),
    [](RTIambassador& amb, std::wstring const& name) { return amb.getFederateHandle(name); })
JRTI_FACTORY_NATIVE(getFederateName, (InvalidFederateHandle, FederateHandleNotKnown, jrtiConnected),
    [](RTIambassador& amb, FederateHandle federate) { return amb.getFederateName(federate); })
JRTI_FACTORY_NATIVE(getObjectClassHandle, (NameNotFound, jrtiConnected),
    [](RTIambassador& amb, std::wstring const& name) { return amb.getObjectClassHandle(name); })
JRTI_FACTORY_NATIVE(getObjectClassName, (InvalidObjectClassHandle, jrtiConnected),
    [](RTIambassador& amb, ObjectClassHandle cls) { return amb.getObjectClassName(cls); })
JRTI_FACTORY_NATIVE(getKnownObjectClassHandle, (ObjectInstanceNotKnown, jrtiConnected),
    [](RTIambassador& amb, ObjectInstanceHandle object) { return amb.getKnownObjectClassHandle(object); })
JRTI_FACTORY_NATIVE(getObjectInstanceHandle, (ObjectInstanceNotKnown, jrtiConnected),
    [](RTIambassador& amb, std::wstring const& name) { return amb.getObjectInstanceHandle(name); })
JRTI_FACTORY_NATIVE(getObjectInstanceName, (ObjectInstanceNotKnown, jrtiConnected),
    [](RTIambassador& amb, ObjectInstanceHandle object) { return amb.getObjectInstanceName(object); })
JRTI_FACTORY_NATIVE(getAttributeHandle, (NameNotFound, InvalidObjectClassHandle, jrtiConnected),
    [](RTIambassador& amb, ObjectClassHandle cls, std::wstring const& name) {
      return amb.getAttributeHandle(cls, name); })
JRTI_FACTORY_NATIVE(getAttributeName,
    (AttributeNotDefined, InvalidAttributeHandle, InvalidObjectClassHandle, jrtiConnected),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandle attribute) {
      return amb.getAttributeName(cls, attribute); })
JRTI_FACTORY_NATIVE(getUpdateRateValue, (InvalidUpdateRateDesignator, jrtiConnected),
    [](RTIambassador& amb, std::wstring const& name) { return amb.getUpdateRateValue(name); })
JRTI_FACTORY_NATIVE(getUpdateRateValueForAttribute, (ObjectInstanceNotKnown, AttributeNotDefined, jrtiConnected),
    [](RTIambassador& amb, ObjectInstanceHandle object, AttributeHandle attribute) {
      return amb.getUpdateRateValueForAttribute(object, attribute); })
JRTI_FACTORY_NATIVE(getInteractionClassHandle, (NameNotFound, jrtiConnected),
    [](RTIambassador& amb, std::wstring const& name) { return amb.getInteractionClassHandle(name); })
JRTI_FACTORY_NATIVE(getInteractionClassName, (InvalidInteractionClassHandle, jrtiConnected),
    [](RTIambassador& amb, InteractionClassHandle cls) { return amb.getInteractionClassName(cls); })
JRTI_FACTORY_NATIVE(getParameterHandle, (NameNotFound, InvalidInteractionClassHandle, jrtiConnected),
    [](RTIambassador& amb, InteractionClassHandle cls, std::wstring const& name) {
      return amb.getParameterHandle(cls, name); })
JRTI_FACTORY_NATIVE(getParameterName,
    (InvalidInteractionClassHandle, InvalidParameterHandle, InteractionParameterNotDefined, jrtiConnected),
    [](RTIambassador& amb, InteractionClassHandle cls, ParameterHandle parameter) {
      return amb.getParameterName(cls, parameter); })
JRTI_FACTORY_NATIVE(getOrderType, (InvalidOrderName, jrtiConnected),
    [](RTIambassador& amb, std::wstring const& name) { return amb.getOrderType(name); })
JRTI_FACTORY_NATIVE(getOrderName, (InvalidOrderType, jrtiConnected),
    [](RTIambassador& amb, OrderType type) { return amb.getOrderName(type); })
JRTI_FACTORY_NATIVE(getTransportationTypeHandle, (InvalidTransportationName, jrtiConnected),
    [](RTIambassador& amb, std::wstring const& name) { return amb.getTransportationType(name); })
JRTI_FACTORY_NATIVE(getTransportationTypeName, (InvalidTransportationType, jrtiConnected),
    [](RTIambassador& amb, TransportationType type) { return amb.getTransportationName(type); })
JRTI_FACTORY_NATIVE(getAvailableDimensionsForClassAttribute,
    (AttributeNotDefined, InvalidAttributeHandle, InvalidObjectClassHandle, jrtiConnected),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandle attribute) {
      return amb.getAvailableDimensionsForClassAttribute(cls, attribute); })
JRTI_FACTORY_NATIVE(getAvailableDimensionsForInteractionClass, (InvalidInteractionClassHandle, jrtiConnected),
    [](RTIambassador& amb, InteractionClassHandle cls) { return amb.getAvailableDimensionsForInteractionClass(cls); })
JRTI_FACTORY_NATIVE(getDimensionHandle, (NameNotFound, jrtiConnected),
    [](RTIambassador& amb, std::wstring const& name) { return amb.getDimensionHandle(name); })
JRTI_FACTORY_NATIVE(getDimensionName, (InvalidDimensionHandle, jrtiConnected),
    [](RTIambassador& amb, DimensionHandle dimension) { return amb.getDimensionName(dimension); })
JRTI_FACTORY_NATIVE(getDimensionUpperBound, (InvalidDimensionHandle, jrtiConnected),
    [](RTIambassador& amb, DimensionHandle dimension) {
      return static_cast<long>(amb.getDimensionUpperBound(dimension)); })
JRTI_FACTORY_NATIVE(getDimensionHandleSet, (InvalidRegion, jrtiJoined),
    [](RTIambassador& amb, RegionHandle region) { return amb.getDimensionHandleSet(region); })
JRTI_FACTORY_NATIVE(getRangeBounds, (RegionDoesNotContainSpecifiedDimension, InvalidRegion, jrtiJoined),
    [](RTIambassador& amb, RegionHandle region, DimensionHandle dimension) {
      return amb.getRangeBounds(region, dimension); })
JRTI_FACTORY_NATIVE(setRangeBounds,
    (InvalidRangeBound, RegionDoesNotContainSpecifiedDimension, RegionNotCreatedByThisFederate, InvalidRegion,
     jrtiJoined),
    [](RTIambassador& amb, RegionHandle region, DimensionHandle dimension, RangeBounds const& bounds) {
      amb.setRangeBounds(region, dimension, bounds); })
JRTI_FACTORY_NATIVE(normalizeFederateHandle, (InvalidFederateHandle, jrtiConnected),
    [](RTIambassador& amb, FederateHandle federate) {
      return static_cast<long>(amb.normalizeFederateHandle(federate)); })
JRTI_FACTORY_NATIVE(normalizeServiceGroup, (InvalidServiceGroup, jrtiConnected),
    [](RTIambassador& amb, ServiceGroup group) { return static_cast<long>(amb.normalizeServiceGroup(group)); })
JRTI_SWITCH_NATIVE(enableObjectClassRelevanceAdvisorySwitch, ObjectClassRelevanceAdvisorySwitchIsOn)
JRTI_SWITCH_NATIVE(disableObjectClassRelevanceAdvisorySwitch, ObjectClassRelevanceAdvisorySwitchIsOff)
JRTI_SWITCH_NATIVE(enableAttributeRelevanceAdvisorySwitch, AttributeRelevanceAdvisorySwitchIsOn)
JRTI_SWITCH_NATIVE(disableAttributeRelevanceAdvisorySwitch, AttributeRelevanceAdvisorySwitchIsOff)
JRTI_SWITCH_NATIVE(enableAttributeScopeAdvisorySwitch, AttributeScopeAdvisorySwitchIsOn)
JRTI_SWITCH_NATIVE(disableAttributeScopeAdvisorySwitch, AttributeScopeAdvisorySwitchIsOff)
JRTI_SWITCH_NATIVE(enableInteractionRelevanceAdvisorySwitch, InteractionRelevanceAdvisorySwitchIsOn)
JRTI_SWITCH_NATIVE(disableInteractionRelevanceAdvisorySwitch, InteractionRelevanceAdvisorySwitchIsOff)
// clang-format on

}  // extern "C"
