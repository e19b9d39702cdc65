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

// The lists of the region services: what a region given to a service may be refused for, then each kind's own.
using jrtiRegionContext = jrtiThrows<InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion>;
using jrtiRegisterWithRegions = jrtiThrows<jrtiRegionContext, AttributeNotPublished, ObjectClassNotPublished,
                                           AttributeNotDefined, ObjectClassNotDefined, jrtiJoined>;
using jrtiClassWithRegions = jrtiThrows<jrtiRegionContext, AttributeNotDefined, ObjectClassNotDefined, jrtiJoined>;
// The same with the designator's own exception after the class's.
using jrtiClassWithRegionsAndRate =
    jrtiThrows<jrtiRegionContext, AttributeNotDefined, ObjectClassNotDefined, InvalidUpdateRateDesignator, jrtiJoined>;
using jrtiSubscribeInteractionWithRegions = jrtiThrows<FederateServiceInvocationsAreBeingReportedViaMOM,
                                                       jrtiRegionContext, InteractionClassNotDefined, jrtiJoined>;
using jrtiSendWithRegions = jrtiThrows<jrtiRegionContext, InteractionParameterNotDefined, InteractionClassNotPublished,
                                       InteractionClassNotDefined, jrtiJoined>;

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

void nativeSendInteractionWithRegions(JniMessageFactory* factory, rti1516e::RTIambassador* ambassador, JNIEnv* env,
                                      rti1516e::InteractionClassHandle const& interaction,
                                      rti1516e::ParameterHandleValueMap const& values,
                                      rti1516e::RegionHandleSet const& regions, rti1516e::VariableLengthData const& tag,
                                      rti1516e::LogicalTime const& time) {
  try {
    rti1516e::MessageRetractionHandle const handle =
        ambassador->sendInteractionWithRegions(interaction, values, regions, tag, time);
    // Whether a handle follows, as the other timed sends write it (jniObjectNatives.cpp, timedSend): a handle
    // without a value is written as nothing, and without the flag the Java side would take the arguments' bytes
    // left in the buffer for a retraction handle.
    JniMessageEncoder* encoder = factory->getEncoder();
    encoder->writeBool(handle.isValid());
    encoder->writeMessageRetractionHandle(handle);
  } catch (...) {
    jrtiMapException<jrtiThrows<InvalidLogicalTime, jrtiSendWithRegions>>(env);
  }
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
  // Making the time allocates: a bad_alloc leaving the native would end the virtual machine.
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

// clang-format off
JRTI_NAMED_AS(registerObjectInstanceWithRegions1, registerObjectInstanceWithRegions, (jrtiRegisterWithRegions),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSetRegionHandleSetPairVector const& pairs) {
      return amb.registerObjectInstanceWithRegions(cls, pairs); })
JRTI_NAMED_AS(registerObjectInstanceWithRegions2, registerObjectInstanceWithRegions,
    (ObjectInstanceNameInUse, ObjectInstanceNameNotReserved, jrtiRegisterWithRegions),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSetRegionHandleSetPairVector const& pairs,
       std::wstring const& name) { return amb.registerObjectInstanceWithRegions(cls, pairs, name); })
// clang-format on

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

// The four subscriptions of an object class with regions: active or passive, with or without a designator.
// clang-format off
JRTI_NAMED_AS(subscribeObjectClassAttributesWithRegions1, subscribeObjectClassAttributesWithRegions,
    (jrtiClassWithRegions),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSetRegionHandleSetPairVector const& pairs) {
      amb.subscribeObjectClassAttributesWithRegions(cls, pairs, true, L""); })
JRTI_NAMED_AS(subscribeObjectClassAttributesWithRegions2, subscribeObjectClassAttributesWithRegions,
    (jrtiClassWithRegionsAndRate),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSetRegionHandleSetPairVector const& pairs,
       std::wstring const& designator) { amb.subscribeObjectClassAttributesWithRegions(cls, pairs, true, designator); })
JRTI_NAMED_AS(subscribeObjectClassAttributesPassivelyWithRegions1, subscribeObjectClassAttributesWithRegions,
    (jrtiClassWithRegions),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSetRegionHandleSetPairVector const& pairs) {
      amb.subscribeObjectClassAttributesWithRegions(cls, pairs, false, L""); })
JRTI_NAMED_AS(subscribeObjectClassAttributesPassivelyWithRegions2, subscribeObjectClassAttributesWithRegions,
    (jrtiClassWithRegionsAndRate),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSetRegionHandleSetPairVector const& pairs,
       std::wstring const& designator) { amb.subscribeObjectClassAttributesWithRegions(cls, pairs, false, designator); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(unsubscribeObjectClassAttributesWithRegions,
    (RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined, ObjectClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSetRegionHandleSetPairVector const& pairs) {
      amb.unsubscribeObjectClassAttributesWithRegions(cls, pairs); })
// clang-format on

// clang-format off
JRTI_NAMED_AS(subscribeInteractionClassWithRegions, subscribeInteractionClassWithRegions,
    (jrtiSubscribeInteractionWithRegions),
    [](RTIambassador& amb, InteractionClassHandle cls, RegionHandleSet const& regions) {
      amb.subscribeInteractionClassWithRegions(cls, regions, true); })
JRTI_NAMED_AS(subscribeInteractionClassPassivelyWithRegions, subscribeInteractionClassWithRegions,
    (jrtiSubscribeInteractionWithRegions),
    [](RTIambassador& amb, InteractionClassHandle cls, RegionHandleSet const& regions) {
      amb.subscribeInteractionClassWithRegions(cls, regions, false); })
// clang-format on

// clang-format off
JRTI_NAMED_NATIVE(unsubscribeInteractionClassWithRegions,
    (RegionNotCreatedByThisFederate, InvalidRegion, InteractionClassNotDefined, jrtiJoined),
    [](RTIambassador& amb, InteractionClassHandle cls, RegionHandleSet const& regions) {
      amb.unsubscribeInteractionClassWithRegions(cls, regions); })
// clang-format on

// clang-format off
JRTI_NAMED_AS(sendInteractionWithRegions1, sendInteractionWithRegions, (jrtiSendWithRegions),
    [](RTIambassador& amb, InteractionClassHandle cls, ParameterHandleValueMap const& values,
       RegionHandleSet const& regions, VariableLengthData const& tag) {
      amb.sendInteractionWithRegions(cls, values, regions, tag); })
// clang-format on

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
  builtInTimeSend<rti1516e::HLAfloat64Time, double>(env, pointer, &JniMessageFactory::readDouble);
}

void JRTI_NATIVE(sendInteractionWithRegions4)(JNIEnv* env, jobject, jlong pointer) {
  builtInTimeSend<rti1516e::HLAinteger64Time, long>(env, pointer, &JniMessageFactory::readJLong);
}

// clang-format off
JRTI_NAMED_NATIVE(requestAttributeValueUpdateWithRegions, (jrtiClassWithRegions),
    [](RTIambassador& amb, ObjectClassHandle cls, AttributeHandleSetRegionHandleSetPairVector const& pairs,
       VariableLengthData const& tag) { amb.requestAttributeValueUpdateWithRegions(cls, pairs, tag); })
// clang-format on

}  // extern "C"
