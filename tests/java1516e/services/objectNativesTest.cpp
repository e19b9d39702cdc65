// The object management natives of a Java federate, called as the Java side calls them: a name reserved with
// characters beyond one byte, an object registered under it, an update, an interaction and a deletion, each
// reaching a C++ partner federate byte for byte; then the results written back and the Java exception of each
// failure, a message whose counts or lengths do not fit it read as defaults that the service judges.

#include <gtest/gtest.h>

#include <string>

#include "servicesFederation.h"

QOR_DECLARE_NATIVE(void, reserveObjectInstanceName, jlong)
QOR_DECLARE_NATIVE(void, registerObjectInstance1, jlong)
QOR_DECLARE_NATIVE(void, registerObjectInstance2, jlong)
QOR_DECLARE_NATIVE(void, updateAttributeValues1, jlong)
QOR_DECLARE_NATIVE(void, updateAttributeValues2, jobject, jlong)
QOR_DECLARE_NATIVE(void, updateAttributeValues3, jlong)
QOR_DECLARE_NATIVE(void, updateAttributeValues4, jlong)
QOR_DECLARE_NATIVE(void, sendInteraction1, jlong)
QOR_DECLARE_NATIVE(void, sendInteraction3, jlong)
QOR_DECLARE_NATIVE(void, deleteObjectInstance1, jlong)
QOR_DECLARE_NATIVE(void, deleteObjectInstance4, jlong)
QOR_DECLARE_NATIVE(void, localDeleteObjectInstance, jlong)
QOR_DECLARE_NATIVE(void, releaseMultipleObjectInstanceName, jlong)
QOR_DECLARE_NATIVE(void, requestAttributeValueUpdate, jlong)
QOR_DECLARE_NATIVE(void, requestAttributeTransportationTypeChange, jlong)
QOR_DECLARE_NATIVE(void, requestInteractionTransportationTypeChange, jlong)
QOR_DECLARE_NATIVE(void, setAutomaticResignDirective, jlong)
QOR_DECLARE_NATIVE(void, resignFederationExecution, jlong)

namespace {

using namespace jside;
using namespace rti1516e;

// Beyond ASCII: the characters cross whole, not as bytes of another encoding.
std::u16string const theName = u"Wagen-\u00e9\u00ff";
std::wstring const theWideName = L"Wagen-\u00e9\u00ff";
std::string const theSpeed("\x00\xff fast\x80", 8);
std::string const theTarget("tower\x00\xfe", 7);
std::string const theTag("t\x00g", 3);

// The partner subscribes, then reports 2 once it discovered the object under its name, 3 once the update came
// byte for byte, 4 the interaction, 5 the removal, 6 once the untimed forms of two timed calls came and nothing
// else; a mismatch ends it with 1.
int partnerSide(daztest::ChildFederate& self, RTIambassador& rti, Recorder& seen) {
  ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti.getAttributeHandle(vehicle, L"speed");
  InteractionClassHandle const fire = rti.getInteractionClassHandle(L"Fire");
  ParameterHandle const target = rti.getParameterHandle(fire, L"target");
  rti.subscribeObjectClassAttributes(vehicle, {speed});
  rti.subscribeInteractionClass(fire);
  self.report(1);
  CHILD_CHECK(evokeUntil(rti, [&] { return !seen.discovered.empty(); }));
  CHILD_CHECK(seen.discovered.begin()->second == theWideName);
  self.report(2);
  CHILD_CHECK(evokeUntil(rti, [&] { return !seen.reflections.empty(); }));
  Arrival const& update = seen.reflections.front();
  CHILD_CHECK(update.handle == seen.discovered.begin()->first);
  CHILD_CHECK(update.values.size() == 1 && update.values.at(valueOf(speed)) == theSpeed);
  CHILD_CHECK(update.tag == theTag);
  self.report(3);
  CHILD_CHECK(evokeUntil(rti, [&] { return !seen.interactions.empty(); }));
  Arrival const& interaction = seen.interactions.front();
  CHILD_CHECK(interaction.handle == valueOf(fire));
  CHILD_CHECK(interaction.values.size() == 1 && interaction.values.at(valueOf(target)) == theTarget);
  CHILD_CHECK(interaction.tag == theTag);
  self.report(4);
  CHILD_CHECK(evokeUntil(rti, [&] { return !seen.removed.empty(); }));
  CHILD_CHECK(seen.removed.front().handle == update.handle && seen.removed.front().tag == theTag);
  self.report(5);
  // Then only the second object, its update and the second interaction: the refused and failed calls reached
  // no service.
  CHILD_CHECK(evokeUntil(rti, [&] { return seen.reflections.size() >= 2 && seen.interactions.size() >= 2; }));
  rti.evokeMultipleCallbacks(0.5, 1.0);
  CHILD_CHECK(seen.reflections.size() == 2 && seen.interactions.size() == 2 && seen.discovered.size() == 2);
  CHILD_CHECK(seen.reflections.back().values.at(valueOf(speed)) == theSpeed);
  self.report(6);
  return 0;
}

int javaSide(JNIEnv* env, daztest::ChildFederate& partner, int model) {
  CHILD_CHECK(env != nullptr);
  Ambassador java(env);
  Recorder seen;
  RTIambassador& rti = java.rti();
  joinFederation(rti, seen, settings(model), theFederation, L"HLAfloat64Time", L"java");
  java.recordTimeFactory();
  ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti.getAttributeHandle(vehicle, L"speed");
  InteractionClassHandle const fire = rti.getInteractionClassHandle(L"Fire");
  ParameterHandle const target = rti.getParameterHandle(fire, L"target");
  InteractionClassHandle const signal = rti.getInteractionClassHandle(L"Signal");
  rti.publishObjectClassAttributes(vehicle, {speed});
  rti.publishInteractionClass(fire);
  CHILD_CHECK(awaitStep(rti, partner, 1));

  QOR_JNI_NATIVE(reserveObjectInstanceName)(env, nullptr, java.with(Message().putString(theName)));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(evokeUntil(rti, [&] { return !seen.reserved.empty() || !seen.refused.empty(); }));
  CHILD_CHECK(seen.refused.empty() && seen.reserved.count(theWideName) == 1);

  QOR_JNI_NATIVE(registerObjectInstance2)(env, nullptr, java.with(Message().putHandle(vehicle).putString(theName)));
  CHILD_CHECK(takeThrown(env).none());
  ObjectInstanceHandle const car = rti.getObjectInstanceHandle(theWideName);
  // The new handle at the start of the buffer, in its own encoding.
  CHILD_CHECK(java.networkAt(0) == valueOf(car));
  CHILD_CHECK(awaitStep(rti, partner, 2));

  Message update;
  update.putHandle(car).putOneValue(speed, theSpeed).putBytes(theTag);
  QOR_JNI_NATIVE(updateAttributeValues1)(env, nullptr, java.with(update));
  CHILD_CHECK(takeThrown(env).none());
  // Nothing written back: the buffer still holds the arguments.
  CHILD_CHECK(std::string(java.buffer(), update.bytes().size()) ==
              std::string(update.bytes().data(), update.bytes().size()));
  CHILD_CHECK(awaitStep(rti, partner, 3));

  QOR_JNI_NATIVE(sendInteraction1)
  (env, nullptr, java.with(Message().putHandle(fire).putOneValue(target, theTarget).putBytes(theTag)));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(awaitStep(rti, partner, 4));

  QOR_JNI_NATIVE(deleteObjectInstance1)(env, nullptr, java.with(Message().putHandle(car).putBytes(theTag)));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(awaitStep(rti, partner, 5));

  // Failures, each the Java exception of its class with the service's text, or the refusal of the message.
  ObjectInstanceHandle const unknown = rti1516e::ObjectInstanceHandle();

  std::string const huge(40000, 'x');
  Failing const cases[] = {
      {"a name not reserved", QOR_JNI_NATIVE(registerObjectInstance2),
       Message().putHandle(vehicle).putString(u"never reserved"),
       "hla.rti1516e.exceptions.ObjectInstanceNameNotReserved", L"ObjectInstanceNameNotReserved"},
      {"an update of a deleted object", QOR_JNI_NATIVE(updateAttributeValues1),
       Message().putHandle(car).putOneValue(speed, theSpeed).putBytes(theTag),
       "hla.rti1516e.exceptions.ObjectInstanceNotKnown", L"ObjectInstanceNotKnown"},
      // A malformed message reads as defaults, which the service judges.
      {"a negative value count", QOR_JNI_NATIVE(updateAttributeValues1),
       Message().putHandle(unknown).putInt(-1).putBytes(theTag), "hla.rti1516e.exceptions.ObjectInstanceNotKnown",
       L"ObjectInstanceNotKnown"},
      {"a value longer than the message", QOR_JNI_NATIVE(updateAttributeValues1),
       Message().putHandle(unknown).putInt(1).putHandle(speed).putInt(1 << 20),
       "hla.rti1516e.exceptions.ObjectInstanceNotKnown", L"ObjectInstanceNotKnown"},
      {"a negative tag length", QOR_JNI_NATIVE(sendInteraction1), Message().putHandle(signal).putInt(0).putInt(-7),
       "hla.rti1516e.exceptions.InteractionClassNotPublished", L"InteractionClassNotPublished"},
      {"a name longer than the buffer, so empty", QOR_JNI_NATIVE(registerObjectInstance2),
       Message().putHandle(vehicle).putInt(1 << 16), "hla.rti1516e.exceptions.ObjectInstanceNameNotReserved",
       L"ObjectInstanceNameNotReserved"},
      {"an attribute count beyond the buffer, so an invalid handle", QOR_JNI_NATIVE(requestAttributeValueUpdate),
       Message().putHandle(car).putInt(1 << 20).putHandle(speed), "hla.rti1516e.exceptions.RTIinternalError",
       L"RTIinternalError  Invalid handle."},
      {"an interaction class not published", QOR_JNI_NATIVE(sendInteraction1),
       Message().putHandle(signal).putInt(0).putBytes(""), "hla.rti1516e.exceptions.InteractionClassNotPublished",
       L"InteractionClassNotPublished"},
      {"a local deletion of an unknown object", QOR_JNI_NATIVE(localDeleteObjectInstance), Message().putHandle(car),
       "hla.rti1516e.exceptions.ObjectInstanceNotKnown", L"ObjectInstanceNotKnown"},
      // A transportation type outside the enumeration: the exception these services declare for it.
      {"an attribute transportation type of 5", QOR_JNI_NATIVE(requestAttributeTransportationTypeChange),
       Message().putHandle(car).putInt(1).putHandle(speed).putInt(5),
       "hla.rti1516e.exceptions.InvalidTransportationType",
       L"InvalidTransportationType  transportation type 5 is outside the enumeration"},
      {"an interaction transportation type of -2", QOR_JNI_NATIVE(requestInteractionTransportationTypeChange),
       Message().putHandle(fire).putInt(-2), "hla.rti1516e.exceptions.InvalidTransportationType",
       L"InvalidTransportationType  transportation type -2 is outside the enumeration"},
      // A resign action that names no enumerator but that the type can hold is the service's to judge; one beyond
      // the type's range never reaches it.
      {"an automatic resign action of 6", QOR_JNI_NATIVE(setAutomaticResignDirective), Message().putInt(6),
       "hla.rti1516e.exceptions.InvalidResignAction", L"InvalidResignAction  Invalid Resign Action"},
      {"a resignation with action 7", QOR_JNI_NATIVE(resignFederationExecution), Message().putInt(7),
       "hla.rti1516e.exceptions.InvalidResignAction", L"InvalidResignAction  Invalid Resign Action"},
      {"a resignation with action 8", QOR_JNI_NATIVE(resignFederationExecution), Message().putInt(8),
       "hla.rti1516e.exceptions.InvalidResignAction", L"InvalidResignAction  resign action 8 is outside"},
  };
  CHILD_CHECK(eachFails(java, cases));
  // A negative name count is an empty set, whose release the service grants.
  QOR_JNI_NATIVE(releaseMultipleObjectInstanceName)(env, nullptr, java.with(Message().putInt(-5)));
  CHILD_CHECK(takeThrown(env).none());

  // A time-stamped form: the Java object form without a Java-backed time, and the double form of a federate
  // that does not regulate, whose update goes without a time and so without a retraction handle.
  ObjectInstanceHandle const second = rti.registerObjectInstance(vehicle);
  Message timed;
  timed.putHandle(second).putOneValue(speed, theSpeed).putBytes(theTag);
  QOR_JNI_NATIVE(updateAttributeValues2)(env, nullptr, nullptr, java.with(timed));
  Thrown const notJoined = takeThrown(env);
  CHILD_CHECK(notJoined.type == "hla.rti1516e.exceptions.FederateNotExecutionMember");
  CHILD_CHECK(notJoined.message == L"The federate is not a federation execution member.");
  timed.putDouble(2.5);
  QOR_JNI_NATIVE(updateAttributeValues3)(env, nullptr, java.with(timed));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(java.intAt(0) == 0);
  // An integer time in a federation of float time.
  QOR_JNI_NATIVE(deleteObjectInstance4)
  (env, nullptr, java.with(Message().putHandle(second).putBytes(theTag).putLong(3)));
  Thrown const wrongTime = takeThrown(env);
  CHILD_CHECK(wrongTime.type == "hla.rti1516e.exceptions.InvalidLogicalTime");
  QOR_JNI_NATIVE(sendInteraction3)
  (env, nullptr, java.with(Message().putHandle(fire).putOneValue(target, theTarget).putBytes("").putDouble(1)));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(awaitStep(rti, partner, 6));

  rti.resignFederationExecution(DELETE_OBJECTS_THEN_DIVEST);
  rti.disconnect();
  return 0;
}

class ObjectNatives : public ::testing::TestWithParam<int> {};

TEST_P(ObjectNatives, ReachThePartnerByteForByteAndRaiseEachFailureInJava) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    runWithPartner("jsvcObjects", model, false, L"HLAfloat64Time", partnerSide,
                   [model](JNIEnv* env, daztest::ChildFederate& partner) { return javaSide(env, partner, model); });
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ObjectNatives, ::testing::Values(1, 2),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
