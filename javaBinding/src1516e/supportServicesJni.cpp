// The support service natives of the Java RTI ambassador: the automatic resign directive, names and handles,
// update rates, dimensions and region bounds, normalisation, and the advisory switches.

#include <RTI/RTIambassador.h>
#include <jni.h>

#include <RTI/RangeBounds.h>
#include <string>

#include "1516ejniCommon.h"
#include "JniMessageCodec.h"
#include "jniServicePattern.h"

#define JRTI_NATIVE(suffix) JNIEXPORT JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_##suffix

extern "C" {

void JRTI_NATIVE(getAutomaticResignDirective)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    int const result = factory->getRtiAmb()->getAutomaticResignDirective();
    factory->getEncoder()->writeInt(result);
  }
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(setAutomaticResignDirective)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ResignAction const action = factory->readResignAction();
  if (jrtiEnumerationRefused(env, *factory) || jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->setAutomaticResignDirective(action);
  }
  JRTI_CATCH(InvalidResignAction)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getFederateHandle)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getFederateHandle(name);
    factory->getEncoder()->writeFederateHandle(result);
  }
  JRTI_CATCH(NameNotFound)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getFederateName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::FederateHandle federate = factory->readFederateHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getFederateName(federate);
    factory->getEncoder()->writeString(result);
  }
  JRTI_CATCH(InvalidFederateHandle)
  JRTI_CATCH(FederateHandleNotKnown)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getObjectClassHandle)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getObjectClassHandle(name);
    factory->getEncoder()->writeObjClassHandle(result);
  }
  JRTI_CATCH(NameNotFound)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getObjectClassName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getObjectClassName(cls);
    factory->getEncoder()->writeString(result);
  }
  JRTI_CATCH(InvalidObjectClassHandle)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getKnownObjectClassHandle)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectInstanceHandle object = factory->readObjectInstanceHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getKnownObjectClassHandle(object);
    factory->getEncoder()->writeObjClassHandle(result);
  }
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getObjectInstanceHandle)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getObjectInstanceHandle(name);
    factory->getEncoder()->writeObjInstHandle(result);
  }
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getObjectInstanceName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectInstanceHandle object = factory->readObjectInstanceHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getObjectInstanceName(object);
    factory->getEncoder()->writeString(result);
  }
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getAttributeHandle)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getAttributeHandle(cls, name);
    factory->getEncoder()->writeAttributeHandle(result);
  }
  JRTI_CATCH(NameNotFound)
  JRTI_CATCH(InvalidObjectClassHandle)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getAttributeName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  rti1516e::AttributeHandle attribute = factory->readAttributeHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getAttributeName(cls, attribute);
    factory->getEncoder()->writeString(result);
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(InvalidAttributeHandle)
  JRTI_CATCH(InvalidObjectClassHandle)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getUpdateRateValue)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getUpdateRateValue(name);
    factory->getEncoder()->writeDouble(result);
  }
  JRTI_CATCH(InvalidUpdateRateDesignator)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getUpdateRateValueForAttribute)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectInstanceHandle object = factory->readObjectInstanceHandle();
  rti1516e::AttributeHandle attribute = factory->readAttributeHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getUpdateRateValueForAttribute(object, attribute);
    factory->getEncoder()->writeDouble(result);
  }
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getInteractionClassHandle)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getInteractionClassHandle(name);
    factory->getEncoder()->writeIntrClassHandle(result);
  }
  JRTI_CATCH(NameNotFound)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getInteractionClassName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::InteractionClassHandle cls = factory->readInteractionClassHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getInteractionClassName(cls);
    factory->getEncoder()->writeString(result);
  }
  JRTI_CATCH(InvalidInteractionClassHandle)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getParameterHandle)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::InteractionClassHandle cls = factory->readInteractionClassHandle();
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getParameterHandle(cls, name);
    factory->getEncoder()->writeParameterHandle(result);
  }
  JRTI_CATCH(NameNotFound)
  JRTI_CATCH(InvalidInteractionClassHandle)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getParameterName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::InteractionClassHandle cls = factory->readInteractionClassHandle();
  rti1516e::ParameterHandle parameter = factory->readParameterHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getParameterName(cls, parameter);
    factory->getEncoder()->writeString(result);
  }
  JRTI_CATCH(InvalidInteractionClassHandle)
  JRTI_CATCH(InvalidParameterHandle)
  JRTI_CATCH(InteractionParameterNotDefined)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getOrderType)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getOrderType(name);
    factory->getEncoder()->writeOrderType(result);
  }
  JRTI_CATCH(InvalidOrderName)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getOrderName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::OrderType const type = factory->readOrderType();
  if (jrtiEnumerationRefused(env, *factory) || jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getOrderName(type);
    factory->getEncoder()->writeString(result);
  }
  JRTI_CATCH(InvalidOrderType)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getTransportationTypeHandle)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getTransportationType(name);
    factory->getEncoder()->writeTransportationType(result);
  }
  JRTI_CATCH(InvalidTransportationName)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getTransportationTypeName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::TransportationType const type = factory->readTransportationType();
  if (jrtiEnumerationRefused(env, *factory) || jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getTransportationName(type);
    factory->getEncoder()->writeString(result);
  }
  JRTI_CATCH(InvalidTransportationType)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getAvailableDimensionsForClassAttribute)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  rti1516e::AttributeHandle attribute = factory->readAttributeHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getAvailableDimensionsForClassAttribute(cls, attribute);
    factory->getEncoder()->writeDimensionHandleSet(result);
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(InvalidAttributeHandle)
  JRTI_CATCH(InvalidObjectClassHandle)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getAvailableDimensionsForInteractionClass)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::InteractionClassHandle cls = factory->readInteractionClassHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getAvailableDimensionsForInteractionClass(cls);
    factory->getEncoder()->writeDimensionHandleSet(result);
  }
  JRTI_CATCH(InvalidInteractionClassHandle)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getDimensionHandle)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  std::wstring name;
  factory->readWString(name);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getDimensionHandle(name);
    factory->getEncoder()->writeDimensionHandle(result);
  }
  JRTI_CATCH(NameNotFound)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getDimensionName)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::DimensionHandle dimension = factory->readDimensionHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getDimensionName(dimension);
    factory->getEncoder()->writeString(result);
  }
  JRTI_CATCH(InvalidDimensionHandle)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getDimensionUpperBound)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::DimensionHandle dimension = factory->readDimensionHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    long const result = static_cast<long>(factory->getRtiAmb()->getDimensionUpperBound(dimension));
    factory->getEncoder()->writeJLong(result);
  }
  JRTI_CATCH(InvalidDimensionHandle)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getDimensionHandleSet)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::RegionHandle region = factory->readRegionHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getDimensionHandleSet(region);
    factory->getEncoder()->writeDimensionHandleSet(result);
  }
  JRTI_CATCH(InvalidRegion)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(getRangeBounds)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::RegionHandle region = factory->readRegionHandle();
  rti1516e::DimensionHandle dimension = factory->readDimensionHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    auto const result = factory->getRtiAmb()->getRangeBounds(region, dimension);
    factory->getEncoder()->writeRangeBounds(result);
  }
  JRTI_CATCH(RegionDoesNotContainSpecifiedDimension)
  JRTI_CATCH(InvalidRegion)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(setRangeBounds)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::RegionHandle region = factory->readRegionHandle();
  rti1516e::DimensionHandle dimension = factory->readDimensionHandle();
  rti1516e::RangeBounds bounds;
  factory->readRangeBounds(bounds);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->setRangeBounds(region, dimension, bounds);
  }
  JRTI_CATCH(InvalidRangeBound)
  JRTI_CATCH(RegionDoesNotContainSpecifiedDimension)
  JRTI_CATCH(RegionNotCreatedByThisFederate)
  JRTI_CATCH(InvalidRegion)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(normalizeFederateHandle)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::FederateHandle federate = factory->readFederateHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    long const result = static_cast<long>(factory->getRtiAmb()->normalizeFederateHandle(federate));
    factory->getEncoder()->writeJLong(result);
  }
  JRTI_CATCH(InvalidFederateHandle)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(normalizeServiceGroup)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  auto const group = static_cast<rti1516e::ServiceGroup>(factory->readInt());
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    long const result = static_cast<long>(factory->getRtiAmb()->normalizeServiceGroup(group));
    factory->getEncoder()->writeJLong(result);
  }
  JRTI_CATCH(InvalidServiceGroup)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(enableObjectClassRelevanceAdvisorySwitch)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    factory->getRtiAmb()->enableObjectClassRelevanceAdvisorySwitch();
  }
  JRTI_CATCH(ObjectClassRelevanceAdvisorySwitchIsOn)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(disableObjectClassRelevanceAdvisorySwitch)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    factory->getRtiAmb()->disableObjectClassRelevanceAdvisorySwitch();
  }
  JRTI_CATCH(ObjectClassRelevanceAdvisorySwitchIsOff)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(enableAttributeRelevanceAdvisorySwitch)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    factory->getRtiAmb()->enableAttributeRelevanceAdvisorySwitch();
  }
  JRTI_CATCH(AttributeRelevanceAdvisorySwitchIsOn)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(disableAttributeRelevanceAdvisorySwitch)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    factory->getRtiAmb()->disableAttributeRelevanceAdvisorySwitch();
  }
  JRTI_CATCH(AttributeRelevanceAdvisorySwitchIsOff)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(enableAttributeScopeAdvisorySwitch)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    factory->getRtiAmb()->enableAttributeScopeAdvisorySwitch();
  }
  JRTI_CATCH(AttributeScopeAdvisorySwitchIsOn)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(disableAttributeScopeAdvisorySwitch)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    factory->getRtiAmb()->disableAttributeScopeAdvisorySwitch();
  }
  JRTI_CATCH(AttributeScopeAdvisorySwitchIsOff)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(enableInteractionRelevanceAdvisorySwitch)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    factory->getRtiAmb()->enableInteractionRelevanceAdvisorySwitch();
  }
  JRTI_CATCH(InteractionRelevanceAdvisorySwitchIsOn)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(disableInteractionRelevanceAdvisorySwitch)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  try {
    factory->getRtiAmb()->disableInteractionRelevanceAdvisorySwitch();
  }
  JRTI_CATCH(InteractionRelevanceAdvisorySwitchIsOff)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}


}  // extern "C"
