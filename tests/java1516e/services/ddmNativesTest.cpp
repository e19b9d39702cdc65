// The data distribution management natives of a Java federate against a C++ partner that subscribes with a
// region: the Java side creates and commits regions through the natives, registers one object in the
// partner's region and one outside it, updates both and sends an interaction to each region; only what lies
// in the partner's region reaches it. Refusals of the services and of malformed messages reach Java as
// exceptions of their classes.

#include <gtest/gtest.h>

#include <string>

#include "servicesFederation.h"

QOR_DECLARE_NATIVE(void, createRegion, jlong)
QOR_DECLARE_NATIVE(void, commitRegionModifications, jlong)
QOR_DECLARE_NATIVE(void, deleteRegion, jlong)
QOR_DECLARE_NATIVE(void, registerObjectInstanceWithRegions1, jlong)
QOR_DECLARE_NATIVE(void, registerObjectInstanceWithRegions2, jlong)
QOR_DECLARE_NATIVE(void, associateRegionsForUpdates, jlong)
QOR_DECLARE_NATIVE(void, unassociateRegionsForUpdates, jlong)
QOR_DECLARE_NATIVE(void, subscribeInteractionClassPassivelyWithRegions, jlong)
QOR_DECLARE_NATIVE(void, unsubscribeInteractionClassWithRegions, jlong)
QOR_DECLARE_NATIVE(void, sendInteractionWithRegions1, jlong)
QOR_DECLARE_NATIVE(void, sendInteractionWithRegions2, jobject, jlong)
QOR_DECLARE_NATIVE(void, requestAttributeValueUpdateWithRegions, jlong)
QOR_DECLARE_NATIVE(void, updateAttributeValues1, jlong)

namespace {

using namespace jside;
using namespace rti1516e;

// The partner subscribes the position and the signal over Range [0, 20) (1), and reports 2 once exactly the
// update and the interaction sent into that range came.
int partnerSide(daztest::ChildFederate& self, RTIambassador& rti, Recorder& seen) {
  ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  AttributeHandle const position = rti.getAttributeHandle(vehicle, L"position");
  InteractionClassHandle const signal = rti.getInteractionClassHandle(L"Signal");
  ParameterHandle const text = rti.getParameterHandle(signal, L"text");
  DimensionHandle const range = rti.getDimensionHandle(L"Range");
  RegionHandle const area = rti.createRegion({range});
  rti.setRangeBounds(area, range, RangeBounds(0, 20));
  rti.commitRegionModifications({area});
  rti.subscribeObjectClassAttributesWithRegions(vehicle, {{{position}, {area}}});
  rti.subscribeInteractionClassWithRegions(signal, {area});
  self.report(1);
  CHILD_CHECK(evokeUntil(rti, [&] { return !seen.reflections.empty() && !seen.interactions.empty(); }));
  rti.evokeMultipleCallbacks(1.0, 1.5);
  CHILD_CHECK(seen.discovered.size() == 1 && seen.reflections.size() == 1 && seen.interactions.size() == 1);
  CHILD_CHECK(seen.reflections.front().values.at(valueOf(position)) == "in");
  CHILD_CHECK(seen.interactions.front().values.at(valueOf(text)) == "in");
  self.report(2);
  return 0;
}

int javaSide(JNIEnv* env, daztest::ChildFederate& partner, int model) {
  CHILD_CHECK(env != nullptr);
  Ambassador java(env);
  Recorder seen;
  RTIambassador& rti = java.rti();
  joinFederation(rti, seen, settings(model, true), theFederation, L"HLAfloat64Time", L"java");
  java.recordTimeFactory();
  ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  AttributeHandle const position = rti.getAttributeHandle(vehicle, L"position");
  InteractionClassHandle const signal = rti.getInteractionClassHandle(L"Signal");
  ParameterHandle const text = rti.getParameterHandle(signal, L"text");
  DimensionHandle const range = rti.getDimensionHandle(L"Range");
  rti.publishObjectClassAttributes(vehicle, {position});
  rti.publishInteractionClass(signal);

  // Two regions made by the native, their handles written back first in the buffer.
  auto const created = [&](unsigned long lower, unsigned long upper) {
    QOR_JNI_NATIVE(createRegion)(env, nullptr, java.with(Message().putHandles(DimensionHandleSet{range})));
    RegionHandle const region = rti.decodeRegionHandle(VariableLengthData(java.buffer(), 4));
    rti.setRangeBounds(region, range, RangeBounds(lower, upper));
    return region;
  };
  RegionHandle const in = created(5, 8);
  CHILD_CHECK(takeThrown(env).none());
  RegionHandle const out = created(50, 60);
  CHILD_CHECK(takeThrown(env).none());
  QOR_JNI_NATIVE(commitRegionModifications)(env, nullptr, java.with(Message().putHandles(RegionHandleSet{in, out})));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(awaitStep(rti, partner, 1));

  auto const registered = [&](RegionHandle const& region) {
    QOR_JNI_NATIVE(registerObjectInstanceWithRegions1)
    (env, nullptr,
     java.with(Message().putHandle(vehicle).putOnePair(AttributeHandleSet{position}, RegionHandleSet{region})));
    return java.networkAt(0);
  };
  std::uint32_t const away = registered(out);
  CHILD_CHECK(takeThrown(env).none());
  std::uint32_t const near = registered(in);
  CHILD_CHECK(takeThrown(env).none() && near != away);
  // What lies outside the partner's region first: a leak of it would come before what it awaits.
  for (auto const& [object, value] : {std::make_pair(away, "out"), std::make_pair(near, "in")}) {
    QOR_JNI_NATIVE(updateAttributeValues1)
    (env, nullptr,
     java.with(Message().putInt(static_cast<std::int32_t>(object)).putOneValue(position, value).putBytes("")));
    CHILD_CHECK(takeThrown(env).none());
  }
  for (auto const& [region, value] : {std::make_pair(out, "out"), std::make_pair(in, "in")}) {
    Message const sent =
        Message().putHandle(signal).putOneValue(text, value).putHandles(RegionHandleSet{region}).putBytes("s");
    QOR_JNI_NATIVE(sendInteractionWithRegions1)(env, nullptr, java.with(sent));
    CHILD_CHECK(takeThrown(env).none());
    // The form without time has no result: the buffer holds the arguments still.
    CHILD_CHECK(std::string(java.buffer(), sent.bytes().size()) ==
                std::string(sent.bytes().begin(), sent.bytes().end()));
  }
  CHILD_CHECK(awaitStep(rti, partner, 2));

  // Services that succeed write nothing back and raise nothing.
  QOR_JNI_NATIVE(requestAttributeValueUpdateWithRegions)
  (env, nullptr,
   java.with(Message().putHandle(vehicle).putOnePair(AttributeHandleSet{position}, RegionHandleSet{in}).putBytes("r")));
  CHILD_CHECK(takeThrown(env).none());
  QOR_JNI_NATIVE(subscribeInteractionClassPassivelyWithRegions)
  (env, nullptr, java.with(Message().putHandle(signal).putHandles(RegionHandleSet{out})));
  CHILD_CHECK(takeThrown(env).none());
  QOR_JNI_NATIVE(unsubscribeInteractionClassWithRegions)
  (env, nullptr, java.with(Message().putHandle(signal).putHandles(RegionHandleSet{out})));
  CHILD_CHECK(takeThrown(env).none());
  QOR_JNI_NATIVE(unassociateRegionsForUpdates)
  (env, nullptr,
   java.with(Message()
                 .putInt(static_cast<std::int32_t>(away))
                 .putOnePair(AttributeHandleSet{position}, RegionHandleSet{out})));
  CHILD_CHECK(takeThrown(env).none());

  Failing const cases[] = {
      {"deleting a region in use", QOR_JNI_NATIVE(deleteRegion), Message().putHandle(in),
       "hla.rti1516e.exceptions.RegionInUseForUpdateOrSubscription", L"RegionInUseForUpdateOrSubscription"},
      {"a name not reserved", QOR_JNI_NATIVE(registerObjectInstanceWithRegions2),
       Message()
           .putHandle(vehicle)
           .putOnePair(AttributeHandleSet{position}, RegionHandleSet{in})
           .putString(u"unreserved"),
       "hla.rti1516e.exceptions.ObjectInstanceNameNotReserved", L"ObjectInstanceNameNotReserved"},
      // A pair count beyond the bytes reads what is there: the service judges the pairs.
      {"a pair count beyond the buffer", QOR_JNI_NATIVE(associateRegionsForUpdates),
       Message().putInt(static_cast<std::int32_t>(near)).putInt(1 << 20), "hla.rti1516e.exceptions.AttributeNotDefined",
       L"AttributeNotDefined"},
  };
  CHILD_CHECK(eachFails(java, cases));
  // A negative dimension count is an empty set: a region without dimensions.
  QOR_JNI_NATIVE(createRegion)(env, nullptr, java.with(Message().putInt(-1)));
  CHILD_CHECK(takeThrown(env).none());
  // The Java time form of a federation of built-in time.
  QOR_JNI_NATIVE(sendInteractionWithRegions2)
  (env, nullptr, nullptr,
   java.with(Message().putHandle(signal).putInt(0).putHandles(RegionHandleSet{in}).putBytes("")));
  Thrown const notJoined = takeThrown(env);
  CHILD_CHECK(notJoined.type == "hla.rti1516e.exceptions.FederateNotExecutionMember");
  CHILD_CHECK(notJoined.message == L"The federate is not a federation execution member.");

  rti.resignFederationExecution(DELETE_OBJECTS_THEN_DIVEST);
  rti.disconnect();
  return 0;
}

class DdmNatives : public ::testing::TestWithParam<int> {};

TEST_P(DdmNatives, OnlyWhatLiesInThePartnersRegionReachesIt) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    runWithPartner("jsvcRegions", model, true, L"HLAfloat64Time", partnerSide,
                   [model](JNIEnv* env, daztest::ChildFederate& partner) { return javaSide(env, partner, model); });
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, DdmNatives, ::testing::Values(1, 2),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
