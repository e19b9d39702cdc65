// The ownership management natives: divestiture, acquisition, their cancellation and the ownership queries.
// Most take an object and a set of its attributes, some a tag after them; the notifications that follow
// come back as callbacks.

#include <RTI/RTIambassador.h>
#include <jni.h>

#include "jniNativeForms.h"

namespace {

// The object and attributes (and the tag, when the service has one) of an ownership request.
struct OwnershipArguments {
  OwnershipArguments(JniMessageFactory& factory, bool withTag) : object(factory.readObjectInstanceHandle()) {
    factory.readAttributeHandleSet(attributes);
    if (withTag) factory.readVLD(tag);
  }
  rti1516e::ObjectInstanceHandle object;
  rti1516e::AttributeHandleSet attributes;
  rti1516e::VariableLengthData tag;
};

}  // namespace

extern "C" {

void JRTI_NATIVE(unconditionalAttributeOwnershipDivestiture)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    OwnershipArguments const a(*factory, false);
    if (!jrtiArgumentsRead(env, *factory, L"unconditionalAttributeOwnershipDivestiture")) return;
    factory->getRtiAmb()->unconditionalAttributeOwnershipDivestiture(a.object, a.attributes);
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(AttributeNotOwned)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(negotiatedAttributeOwnershipDivestiture)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    OwnershipArguments const a(*factory, true);
    if (!jrtiArgumentsRead(env, *factory, L"negotiatedAttributeOwnershipDivestiture")) return;
    factory->getRtiAmb()->negotiatedAttributeOwnershipDivestiture(a.object, a.attributes, a.tag);
  }
  JRTI_CATCH(AttributeAlreadyBeingDivested)
  JRTI_CATCH(AttributeNotOwned)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(confirmDivestiture)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    OwnershipArguments const a(*factory, true);
    if (!jrtiArgumentsRead(env, *factory, L"confirmDivestiture")) return;
    factory->getRtiAmb()->confirmDivestiture(a.object, a.attributes, a.tag);
  }
  JRTI_CATCH(NoAcquisitionPending)
  JRTI_CATCH(AttributeDivestitureWasNotRequested)
  JRTI_CATCH(AttributeNotOwned)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(attributeOwnershipAcquisition)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    OwnershipArguments const a(*factory, true);
    if (!jrtiArgumentsRead(env, *factory, L"attributeOwnershipAcquisition")) return;
    factory->getRtiAmb()->attributeOwnershipAcquisition(a.object, a.attributes, a.tag);
  }
  JRTI_CATCH(AttributeNotPublished)
  JRTI_CATCH(ObjectClassNotPublished)
  JRTI_CATCH(FederateOwnsAttributes)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(attributeOwnershipAcquisitionIfAvailable)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    OwnershipArguments const a(*factory, false);
    if (!jrtiArgumentsRead(env, *factory, L"attributeOwnershipAcquisitionIfAvailable")) return;
    factory->getRtiAmb()->attributeOwnershipAcquisitionIfAvailable(a.object, a.attributes);
  }
  JRTI_CATCH(AttributeAlreadyBeingAcquired)
  JRTI_CATCH(AttributeNotPublished)
  JRTI_CATCH(ObjectClassNotPublished)
  JRTI_CATCH(FederateOwnsAttributes)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(attributeOwnershipReleaseDenied)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    OwnershipArguments const a(*factory, false);
    if (!jrtiArgumentsRead(env, *factory, L"attributeOwnershipReleaseDenied")) return;
    factory->getRtiAmb()->attributeOwnershipReleaseDenied(a.object, a.attributes);
  }
  JRTI_CATCH(AttributeNotOwned)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

// The divested attributes are written back; nothing when the service fails.
void JRTI_NATIVE(attributeOwnershipDivestitureIfWanted)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    OwnershipArguments const a(*factory, false);
    if (!jrtiArgumentsRead(env, *factory, L"attributeOwnershipDivestitureIfWanted")) return;
    rti1516e::AttributeHandleSet divested;
    factory->getRtiAmb()->attributeOwnershipDivestitureIfWanted(a.object, a.attributes, divested);
    factory->getEncoder()->writeAttributeHandleSet(divested);
  }
  JRTI_CATCH(AttributeNotOwned)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(cancelNegotiatedAttributeOwnershipDivestiture)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    OwnershipArguments const a(*factory, false);
    if (!jrtiArgumentsRead(env, *factory, L"cancelNegotiatedAttributeOwnershipDivestiture")) return;
    factory->getRtiAmb()->cancelNegotiatedAttributeOwnershipDivestiture(a.object, a.attributes);
  }
  JRTI_CATCH(AttributeDivestitureWasNotRequested)
  JRTI_CATCH(AttributeNotOwned)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH(SaveInProgress)
  JRTI_CATCH(RestoreInProgress)
  JRTI_CATCH(NotConnected)
  JRTI_CATCH(FederateNotExecutionMember)
  JRTI_CATCH(RTIinternalError)
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(cancelAttributeOwnershipAcquisition)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    OwnershipArguments const a(*factory, false);
    if (!jrtiArgumentsRead(env, *factory, L"cancelAttributeOwnershipAcquisition")) return;
    factory->getRtiAmb()->cancelAttributeOwnershipAcquisition(a.object, a.attributes);
  }
  JRTI_CATCH(AttributeAcquisitionWasNotRequested)
  JRTI_CATCH(AttributeAlreadyOwned)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(queryAttributeOwnership)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    rti1516e::ObjectInstanceHandle const object = factory->readObjectInstanceHandle();
    rti1516e::AttributeHandle const attribute = factory->readAttributeHandle();
    if (!jrtiArgumentsRead(env, *factory, L"queryAttributeOwnership")) return;
    factory->getRtiAmb()->queryAttributeOwnership(object, attribute);
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(isAttributeOwnedByFederate)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    rti1516e::ObjectInstanceHandle const object = factory->readObjectInstanceHandle();
    rti1516e::AttributeHandle const attribute = factory->readAttributeHandle();
    if (!jrtiArgumentsRead(env, *factory, L"isAttributeOwnedByFederate")) return;
    bool const owned = factory->getRtiAmb()->isAttributeOwnedByFederate(object, attribute);
    factory->getEncoder()->writeBool(owned);
  }
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectInstanceNotKnown)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

}  // extern "C"
