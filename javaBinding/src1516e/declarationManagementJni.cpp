// The declaration management natives of the Java RTI ambassador: publication and active or passive
// subscription of object-class attributes and interaction classes.

#include <RTI/RTIambassador.h>
#include <jni.h>

#include <string>

#include "1516ejniCommon.h"
#include "JniMessageCodec.h"
#include "jniServicePattern.h"

#define JRTI_NATIVE(suffix) JNIEXPORT JNICALL Java_com_qor_qorrti1516e_jni_DtJniRTIambassador_##suffix

extern "C" {

void JRTI_NATIVE(publishObjectClassAttributes)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  rti1516e::AttributeHandleSet attrs;
  factory->readAttributeHandleSet(attrs);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->publishObjectClassAttributes(cls, attrs);
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(unpublishObjectClass)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->unpublishObjectClass(cls);
  }
  JRTI_CATCH(OwnershipAcquisitionPending)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(unpublishObjectClassAttributes)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  rti1516e::AttributeHandleSet attrs;
  factory->readAttributeHandleSet(attrs);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->unpublishObjectClassAttributes(cls, attrs);
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH(OwnershipAcquisitionPending)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(publishInteractionClass)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::InteractionClassHandle cls = factory->readInteractionClassHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->publishInteractionClass(cls);
  }
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(unpublishInteractionClass)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::InteractionClassHandle cls = factory->readInteractionClassHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->unpublishInteractionClass(cls);
  }
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(subscribeObjectClassAttributes1)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  rti1516e::AttributeHandleSet attrs;
  factory->readAttributeHandleSet(attrs);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->subscribeObjectClassAttributes(cls, attrs, true, L"");
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(subscribeObjectClassAttributes2)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  rti1516e::AttributeHandleSet attrs;
  factory->readAttributeHandleSet(attrs);
  std::wstring rate;
  factory->readWString(rate);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->subscribeObjectClassAttributes(cls, attrs, true, rate);
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH(InvalidUpdateRateDesignator)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(subscribeObjectClassAttributesPassively1)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  rti1516e::AttributeHandleSet attrs;
  factory->readAttributeHandleSet(attrs);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->subscribeObjectClassAttributes(cls, attrs, false, L"");
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(subscribeObjectClassAttributesPassively2)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  rti1516e::AttributeHandleSet attrs;
  factory->readAttributeHandleSet(attrs);
  std::wstring rate;
  factory->readWString(rate);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->subscribeObjectClassAttributes(cls, attrs, false, rate);
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH(InvalidUpdateRateDesignator)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(unsubscribeObjectClass)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->unsubscribeObjectClass(cls);
  }
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(unsubscribeObjectClassAttributes)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::ObjectClassHandle cls = factory->readObjectClassHandle();
  rti1516e::AttributeHandleSet attrs;
  factory->readAttributeHandleSet(attrs);
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->unsubscribeObjectClassAttributes(cls, attrs);
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(subscribeInteractionClass)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::InteractionClassHandle cls = factory->readInteractionClassHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->subscribeInteractionClass(cls, true);
  }
  JRTI_CATCH(FederateServiceInvocationsAreBeingReportedViaMOM)
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(subscribeInteractionClassPassively)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::InteractionClassHandle cls = factory->readInteractionClassHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->subscribeInteractionClass(cls, false);
  }
  JRTI_CATCH(FederateServiceInvocationsAreBeingReportedViaMOM)
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(unsubscribeInteractionClass)(JNIEnv* env, jobject, jlong factoryPointer) {
  JniMessageFactory* factory = jrtiEnterFactory(env, factoryPointer);
  if (factory == nullptr) return;
  rti1516e::InteractionClassHandle cls = factory->readInteractionClassHandle();
  if (jrtiArgumentsRefused(env, factory)) return;
  try {
    factory->getRtiAmb()->unsubscribeInteractionClass(cls);
  }
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

}  // extern "C"
