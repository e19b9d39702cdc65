// The data distribution management natives: regions, registration and update association with regions,
// subscriptions with regions, interactions sent to regions and value update requests with regions. The
// time-stamped interactions take their time as a Java object, a double or a long, and meet in one shared body.

#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Time.h>
#include <jni.h>

#include <memory>
#include <string>

#include "jniNativeForms.h"
#include "jniServiceFrame.h"

using namespace rti1516e;

// The clauses of the region services that take attribute and region pairs of an object class.
#define JRTI_CATCH_REGION_CONTEXT            \
  JRTI_CATCH(InvalidRegionContext)           \
  JRTI_CATCH(RegionNotCreatedByThisFederate) \
  JRTI_CATCH(InvalidRegion)

namespace {

// The arguments of an interaction sent to regions: the values and the tag refer into the buffer.
struct RegionInteraction {
  explicit RegionInteraction(JniMessageFactory& factory) : interaction(factory.readInteractionClassHandle()) {
    factory.readParameterHandleValueMap(values);
    factory.readRegionHandleSet(regions);
    factory.readVLD(tag);
  }
  rti1516e::InteractionClassHandle interaction;
  rti1516e::ParameterHandleValueMap values;
  rti1516e::RegionHandleSet regions;
  rti1516e::VariableLengthData tag;
};

// An object class, or instance, with its attribute and region pairs.
template <class Handle>
struct WithPairs {
  WithPairs(JniMessageFactory& factory, Handle (JniMessageFactory::*readHandle)()) : handle((factory.*readHandle)()) {
    factory.readAttributeHandleSetRegionHandleSetPairVector(pairs);
  }
  Handle handle;
  rti1516e::AttributeHandleSetRegionHandleSetPairVector pairs;
};

using ClassPairs = WithPairs<rti1516e::ObjectClassHandle>;
using ObjectPairs = WithPairs<rti1516e::ObjectInstanceHandle>;

void nativeSendInteractionWithRegions(JniMessageFactory* factory, rti1516e::RTIambassador* ambassador, JNIEnv* env,
                                      rti1516e::InteractionClassHandle const& interaction,
                                      rti1516e::ParameterHandleValueMap const& values,
                                      rti1516e::RegionHandleSet const& regions, rti1516e::VariableLengthData const& tag,
                                      rti1516e::LogicalTime const& time) {
  try {
    rti1516e::MessageRetractionHandle const handle =
        ambassador->sendInteractionWithRegions(interaction, values, regions, tag, time);
    JniMessageEncoder* encoder = factory->getEncoder();
    encoder->writeBool(handle.isValid());
    encoder->writeMessageRetractionHandle(handle);
  }
  JRTI_CATCH(InvalidLogicalTime)
  JRTI_CATCH_REGION_CONTEXT
  JRTI_CATCH(InteractionParameterNotDefined)
  JRTI_CATCH(InteractionClassNotPublished)
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

template <class Time, class Value>
void builtInTimeSend(JNIEnv* env, jlong pointer, Value (JniMessageFactory::*readTime)()) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    RegionInteraction const a(*factory);
    Value const value = (factory->*readTime)();
    if (!jrtiArgumentsRead(env, *factory, L"sendInteractionWithRegions")) return;
    nativeSendInteractionWithRegions(factory, factory->getRtiAmb(), env, a.interaction, a.values, a.regions, a.tag,
                                     Time(value));
  }
  JRTI_CATCH_ALL
}

// The four subscriptions of an object class with regions: active or passive, with or without a designator.
void subscribeWithRegions(JNIEnv* env, jlong pointer, bool active, bool withDesignator) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    ClassPairs const a(*factory, &JniMessageFactory::readObjectClassHandle);
    std::wstring designator;
    if (withDesignator) factory->readWString(designator);
    if (!jrtiArgumentsRead(env, *factory, L"subscribeObjectClassAttributesWithRegions")) return;
    if (withDesignator) {
      try {
        factory->getRtiAmb()->subscribeObjectClassAttributesWithRegions(a.handle, a.pairs, active, designator);
      }
      JRTI_CATCH(InvalidUpdateRateDesignator)
      return;
    }
    factory->getRtiAmb()->subscribeObjectClassAttributesWithRegions(a.handle, a.pairs, active, L"");
  }
  JRTI_CATCH_REGION_CONTEXT
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void subscribeInteractionWithRegions(JNIEnv* env, jlong pointer, bool active) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    rti1516e::InteractionClassHandle const interaction = factory->readInteractionClassHandle();
    rti1516e::RegionHandleSet regions;
    factory->readRegionHandleSet(regions);
    if (!jrtiArgumentsRead(env, *factory, L"subscribeInteractionClassWithRegions")) return;
    factory->getRtiAmb()->subscribeInteractionClassWithRegions(interaction, regions, active);
  }
  JRTI_CATCH(FederateServiceInvocationsAreBeingReportedViaMOM)
  JRTI_CATCH_REGION_CONTEXT
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

}  // namespace

extern "C" {

// clang-format off
JRTI_NAMED_NATIVE(createRegion, (InvalidDimensionHandle, jrtiJoined),
    [](RTIambassador& amb, DimensionHandleSet const& dimensions) { return amb.createRegion(dimensions); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(commitRegionModifications, (RegionNotCreatedByThisFederate, InvalidRegion, jrtiJoined),
    [](RTIambassador& amb, RegionHandleSet const& regions) { amb.commitRegionModifications(regions); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(deleteRegion,
    (RegionInUseForUpdateOrSubscription, RegionNotCreatedByThisFederate, InvalidRegion, jrtiJoined),
    [](RTIambassador& amb, RegionHandle region) { amb.deleteRegion(region); })
// clang-format on

void JRTI_NATIVE(registerObjectInstanceWithRegions1)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    ClassPairs const a(*factory, &JniMessageFactory::readObjectClassHandle);
    if (!jrtiArgumentsRead(env, *factory, L"registerObjectInstanceWithRegions")) return;
    rti1516e::ObjectInstanceHandle const object =
        factory->getRtiAmb()->registerObjectInstanceWithRegions(a.handle, a.pairs);
    factory->getEncoder()->writeObjInstHandle(object);
  }
  JRTI_CATCH_REGION_CONTEXT
  JRTI_CATCH(AttributeNotPublished)
  JRTI_CATCH(ObjectClassNotPublished)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(registerObjectInstanceWithRegions2)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    ClassPairs const a(*factory, &JniMessageFactory::readObjectClassHandle);
    std::wstring name;
    factory->readWString(name);
    if (!jrtiArgumentsRead(env, *factory, L"registerObjectInstanceWithRegions")) return;
    rti1516e::ObjectInstanceHandle const object =
        factory->getRtiAmb()->registerObjectInstanceWithRegions(a.handle, a.pairs, name);
    factory->getEncoder()->writeObjInstHandle(object);
  }
  JRTI_CATCH(ObjectInstanceNameInUse)
  JRTI_CATCH(ObjectInstanceNameNotReserved)
  JRTI_CATCH_REGION_CONTEXT
  JRTI_CATCH(AttributeNotPublished)
  JRTI_CATCH(ObjectClassNotPublished)
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

// clang-format off
JRTI_NAMED_NATIVE(associateRegionsForUpdates,
    (InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, ObjectInstanceHandle object, AttributeHandleSetRegionHandleSetPairVector const& pairs) {
      amb.associateRegionsForUpdates(object, pairs); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(unassociateRegionsForUpdates,
    (RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined, ObjectInstanceNotKnown, jrtiJoined),
    [](RTIambassador& amb, ObjectInstanceHandle object, AttributeHandleSetRegionHandleSetPairVector const& pairs) {
      amb.unassociateRegionsForUpdates(object, pairs); })
// clang-format on

void JRTI_NATIVE(subscribeObjectClassAttributesWithRegions1)(JNIEnv* env, jobject, jlong pointer) {
  subscribeWithRegions(env, pointer, true, false);
}

void JRTI_NATIVE(subscribeObjectClassAttributesWithRegions2)(JNIEnv* env, jobject, jlong pointer) {
  subscribeWithRegions(env, pointer, true, true);
}

void JRTI_NATIVE(subscribeObjectClassAttributesPassivelyWithRegions1)(JNIEnv* env, jobject, jlong pointer) {
  subscribeWithRegions(env, pointer, false, false);
}

void JRTI_NATIVE(subscribeObjectClassAttributesPassivelyWithRegions2)(JNIEnv* env, jobject, jlong pointer) {
  subscribeWithRegions(env, pointer, false, true);
}

// clang-format off
JRTI_NAMED_NATIVE(unsubscribeObjectClassAttributesWithRegions,
    (RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined, ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSetRegionHandleSetPairVector const& pairs) {
      amb.unsubscribeObjectClassAttributesWithRegions(cls, pairs); })
// clang-format on

void JRTI_NATIVE(subscribeInteractionClassWithRegions)(JNIEnv* env, jobject, jlong pointer) {
  subscribeInteractionWithRegions(env, pointer, true);
}

void JRTI_NATIVE(subscribeInteractionClassPassivelyWithRegions)(JNIEnv* env, jobject, jlong pointer) {
  subscribeInteractionWithRegions(env, pointer, false);
}

// clang-format off
JRTI_NAMED_NATIVE(unsubscribeInteractionClassWithRegions,
    (RegionNotCreatedByThisFederate, InvalidRegion, InteractionClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, InteractionClassHandle cls, RegionHandleSet const& regions) {
      amb.unsubscribeInteractionClassWithRegions(cls, regions); })
// clang-format on

void JRTI_NATIVE(sendInteractionWithRegions1)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    RegionInteraction const a(*factory);
    if (!jrtiArgumentsRead(env, *factory, L"sendInteractionWithRegions")) return;
    factory->getRtiAmb()->sendInteractionWithRegions(a.interaction, a.values, a.regions, a.tag);
  }
  JRTI_CATCH_REGION_CONTEXT
  JRTI_CATCH(InteractionParameterNotDefined)
  JRTI_CATCH(InteractionClassNotPublished)
  JRTI_CATCH(InteractionClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(sendInteractionWithRegions2)(JNIEnv* env, jobject, jobject time, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    RegionInteraction const a(*factory);
    if (!jrtiArgumentsRead(env, *factory, L"sendInteractionWithRegions")) return;
    std::unique_ptr<rti1516e::LogicalTime> const wrapped = jrtiJavaTime(env, factory->getRtiAmb(), time);
    if (wrapped == nullptr) return;
    nativeSendInteractionWithRegions(factory, factory->getRtiAmb(), env, a.interaction, a.values, a.regions, a.tag,
                                     *wrapped);
  }
  JRTI_CATCH_ALL
}

void JRTI_NATIVE(sendInteractionWithRegions3)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeSend<rti1516e::HLAfloat64Time>(env, pointer, &JniMessageFactory::readDouble);
}

void JRTI_NATIVE(sendInteractionWithRegions4)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeSend<rti1516e::HLAinteger64Time>(env, pointer, &JniMessageFactory::readJLong);
}

void JRTI_NATIVE(requestAttributeValueUpdateWithRegions)(JNIEnv* env, jobject, jlong pointer) {
  JniMessageFactory* factory = jrtiServiceFactory(env, pointer);
  if (factory == nullptr) return;
  try {
    ClassPairs const a(*factory, &JniMessageFactory::readObjectClassHandle);
    rti1516e::VariableLengthData tag;
    factory->readVLD(tag);
    if (!jrtiArgumentsRead(env, *factory, L"requestAttributeValueUpdateWithRegions")) return;
    factory->getRtiAmb()->requestAttributeValueUpdateWithRegions(a.handle, a.pairs, tag);
  }
  JRTI_CATCH_REGION_CONTEXT
  JRTI_CATCH(AttributeNotDefined)
  JRTI_CATCH(ObjectClassNotDefined)
  JRTI_CATCH_TAIL
  JRTI_CATCH_ALL
}

}  // extern "C"
