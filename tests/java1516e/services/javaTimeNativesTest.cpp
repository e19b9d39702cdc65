// The forms of the time-stamped natives that take a Java time object, in a federation whose time is
// Java-backed: a Java lookahead enables regulation, Java times stamp an update and an interaction and advance
// in lock-step with a C++ partner of the same time, and the queries answer with fresh Java objects. A null Java
// time or lookahead never reaches a service: the Java exception instead, the federate's state untouched.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Dt1516ejniLogicalTimeImpl.h"
#include "javaTime2010.h"
#include "servicesFederation.h"

QOR_DECLARE_NATIVE(void, enableTimeRegulation__Lhla_rti1516e_LogicalTimeInterval_2J, jobject, jlong)
QOR_DECLARE_NATIVE(void, timeAdvanceRequest__DJ, jdouble, jlong)
QOR_DECLARE_NATIVE(void, timeAdvanceRequest__Lhla_rti1516e_LogicalTime_2J, jobject, jlong)
QOR_DECLARE_NATIVE(void, nextMessageRequest__Lhla_rti1516e_LogicalTime_2J, jobject, jlong)
QOR_DECLARE_NATIVE(void, enableTimeConstrained, jlong)
QOR_DECLARE_NATIVE(void, registerObjectInstance1, jlong)
QOR_DECLARE_NATIVE(void, requestFederationSave2, jobject, jlong)
QOR_DECLARE_NATIVE(void, updateAttributeValues2, jobject, jlong)
QOR_DECLARE_NATIVE(void, sendInteraction2, jobject, jlong)
QOR_DECLARE_NATIVE(void, deleteObjectInstance2, jobject, jlong)
QOR_DECLARE_NATIVE(void, sendInteractionWithRegions2, jobject, jlong)
QOR_DECLARE_NATIVE(jobject, queryLogicalTime, jlong)
QOR_DECLARE_NATIVE(jobject, queryLookahead, jlong)

namespace {

using namespace jside;
using namespace rti1516e;

// The federates' time is made by the Java classes of the float time, whose values cross as the dorazad's
// built-in float time does.
std::wstring const theJavaTime = L"HLAfloat64Time";
char const* const theJavaFactory = "com/qor/qorrti1516e/time/DtHLAfloat64TimeFactory";
std::string const theSpeed("\x7f\x80 java", 7);

std::unique_ptr<LogicalTime> timeAt(LogicalTimeFactory& factory, double value) {
  return QorTest::timeFrom(factory, QorTest::doubleBytes2010(value));
}

// The partner regulates with lookahead 1 and is constrained (1), advances to 10 once told and reports 2 once it
// was granted 10 having received exactly the update at 5 and the interaction at 6, and no removal.
int partnerSide(daztest::ChildFederate& self, RTIambassador& rti, Recorder& seen) {
  ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti.getAttributeHandle(vehicle, L"speed");
  rti.subscribeObjectClassAttributes(vehicle, {speed});
  rti.subscribeInteractionClass(rti.getInteractionClassHandle(L"Fire"));
  std::unique_ptr<LogicalTimeFactory> factory = rti.getTimeFactory();
  CHILD_CHECK(dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(factory.get()) != nullptr);
  rti.enableTimeRegulation(*QorTest::intervalFrom(*factory, QorTest::doubleBytes2010(1.0)));
  rti.enableTimeConstrained();
  CHILD_CHECK(evokeUntil(rti, [&] { return seen.regulating && seen.constrained; }));
  self.report(1);
  CHILD_CHECK(self.evokeUntilWord(rti) == 'a');
  rti.timeAdvanceRequest(*timeAt(*factory, 10));
  CHILD_CHECK(evokeUntil(
      rti, [&] { return !seen.grants.empty(); }, 30));
  CHILD_CHECK(seen.grants.front() == 10);
  CHILD_CHECK(seen.reflections.size() == 1 && seen.reflections.front().time == 5);
  CHILD_CHECK(seen.reflections.front().values.at(valueOf(speed)) == theSpeed);
  CHILD_CHECK(seen.interactions.size() == 1 && seen.interactions.front().time == 6);
  CHILD_CHECK(seen.removed.empty());
  self.report(2);
  return 0;
}

// The double a Java time or interval of the float classes holds.
double javaValue(JNIEnv* env, jobject value) {
  jclass cls = env->GetObjectClass(value);
  jmethodID getValue = env->GetMethodID(cls, "getValue", "()D");
  double const result = getValue != nullptr ? env->CallDoubleMethod(value, getValue) : -1;
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(cls);
  return result;
}

int javaSide(JNIEnv* env, daztest::ChildFederate& partner, int model) {
  CHILD_CHECK(env != nullptr);
  Ambassador java(env);
  Recorder seen;
  RTIambassador& rti = java.rti();
  joinFederation(rti, seen, settings(model), theFederation, theJavaTime, L"java");
  java.recordTimeFactory();
  jlong const amb = java.pointer();
  auto* factory = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(getTimeFactory(&rti));
  CHILD_CHECK(factory != nullptr);
  ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti.getAttributeHandle(vehicle, L"speed");
  InteractionClassHandle const fire = rti.getInteractionClassHandle(L"Fire");
  rti.publishObjectClassAttributes(vehicle, {speed});
  rti.publishInteractionClass(fire);

  // A null lookahead: the Java exception, and the federate does not regulate.
  QOR_JNI_NATIVE(enableTimeRegulation__Lhla_rti1516e_LogicalTimeInterval_2J)(env, nullptr, nullptr, amb);
  Thrown const nullLookahead = takeThrown(env);
  CHILD_CHECK(nullLookahead.type == "java.lang.NullPointerException");
  CHILD_CHECK(nullLookahead.message == L"the lookahead must not be null");
  CHILD_CHECK(QOR_JNI_NATIVE(queryLookahead)(env, nullptr, amb) == nullptr);
  CHILD_CHECK(takeThrown(env).type == "hla.rti1516e.exceptions.TimeRegulationIsNotEnabled");

  std::unique_ptr<LogicalTimeInterval> const one = QorTest::intervalFrom(*factory, QorTest::doubleBytes2010(1.0));
  jobject const lookahead = dynamic_cast<Dt1516ejniLogicalTimeIntervalImpl&>(*one).javaTimeIntervalImpl();
  QOR_JNI_NATIVE(enableTimeRegulation__Lhla_rti1516e_LogicalTimeInterval_2J)(env, nullptr, lookahead, amb);
  CHILD_CHECK(takeThrown(env).none());
  QOR_JNI_NATIVE(enableTimeConstrained)(env, nullptr, amb);
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(evokeUntil(rti, [&] { return seen.regulating && seen.constrained; }));
  // The lookahead comes back as a Java object of its own, equal to the one given.
  jobject const queried = QOR_JNI_NATIVE(queryLookahead)(env, nullptr, amb);
  CHILD_CHECK(takeThrown(env).none() && queried != nullptr);
  CHILD_CHECK(!env->IsSameObject(queried, lookahead) && javaValue(env, queried) == 1.0);
  env->DeleteLocalRef(queried);
  CHILD_CHECK(awaitStep(rti, partner, 1));

  QOR_JNI_NATIVE(registerObjectInstance1)(env, nullptr, java.with(Message().putHandle(vehicle)));
  CHILD_CHECK(takeThrown(env).none());
  std::uint32_t const car = java.networkAt(0);
  auto const javaTime = [&](double value) {
    std::unique_ptr<LogicalTime> time = timeAt(*factory, value);
    return std::unique_ptr<Dt1516ejniLogicalTimeImpl>(dynamic_cast<Dt1516ejniLogicalTimeImpl*>(time.release()));
  };
  auto const five = javaTime(5), six = javaTime(6), ten = javaTime(10);
  QOR_JNI_NATIVE(updateAttributeValues2)
  (env, nullptr, five->javaTimeImpl(),
   java.with(Message().putInt(static_cast<std::int32_t>(car)).putOneValue(speed, theSpeed).putBytes("")));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(java.intAt(0) == 1);
  QOR_JNI_NATIVE(sendInteraction2)
  (env, nullptr, six->javaTimeImpl(), java.with(Message().putHandle(fire).putInt(0).putBytes("")));
  CHILD_CHECK(takeThrown(env).none());
  // Null times of the object natives: nothing is deleted or sent.
  using TimedCall = void (*)(JNIEnv*, jobject, jobject, jlong);
  struct NullCase {
    TimedCall call;
    Message message;
  };
  NullCase const nulls[] = {
      {QOR_JNI_NATIVE(deleteObjectInstance2), Message().putInt(static_cast<std::int32_t>(car)).putBytes("")},
      {QOR_JNI_NATIVE(sendInteraction2), Message().putHandle(fire).putInt(0).putBytes("")},
      {QOR_JNI_NATIVE(updateAttributeValues2),
       Message().putInt(static_cast<std::int32_t>(car)).putOneValue(speed, theSpeed).putBytes("")},
      {QOR_JNI_NATIVE(sendInteractionWithRegions2), Message().putHandle(fire).putInt(0).putInt(0).putBytes("")},
  };
  for (NullCase const& c : nulls) {
    c.call(env, nullptr, nullptr, java.with(c.message));
    Thrown const thrown = takeThrown(env);
    CHILD_CHECK(thrown.type == "java.lang.NullPointerException");
    CHILD_CHECK(thrown.message == L"the logical time must not be null");
  }
  // A save at a null time: joined to a federation of Java time, the null is what is refused.
  QOR_JNI_NATIVE(requestFederationSave2)(env, nullptr, nullptr, java.with(Message().putString(u"S")));
  Thrown const nullSave = takeThrown(env);
  CHILD_CHECK(nullSave.type == "java.lang.NullPointerException" && nullSave.message == L"theTime must not be null");

  partner.say('a');
  QOR_JNI_NATIVE(timeAdvanceRequest__Lhla_rti1516e_LogicalTime_2J)(env, nullptr, nullptr, amb);
  CHILD_CHECK(takeThrown(env).type == "java.lang.NullPointerException");
  QOR_JNI_NATIVE(timeAdvanceRequest__Lhla_rti1516e_LogicalTime_2J)(env, nullptr, ten->javaTimeImpl(), amb);
  CHILD_CHECK(takeThrown(env).none());
  QOR_JNI_NATIVE(nextMessageRequest__Lhla_rti1516e_LogicalTime_2J)(env, nullptr, ten->javaTimeImpl(), amb);
  CHILD_CHECK(takeThrown(env).type == "hla.rti1516e.exceptions.InTimeAdvancingState");
  CHILD_CHECK(evokeUntil(
      rti, [&] { return !seen.grants.empty(); }, 30));
  CHILD_CHECK(seen.grants.front() == 10);
  CHILD_CHECK(awaitStep(rti, partner, 2));

  jobject const now = QOR_JNI_NATIVE(queryLogicalTime)(env, nullptr, amb);
  CHILD_CHECK(takeThrown(env).none() && now != nullptr && javaValue(env, now) == 10.0);
  env->DeleteLocalRef(now);
  // The partner's next event can come no earlier than 11: a defined GALT of a fresh Java time.
  for (char const* query : {"queryGALT", "queryLITS"}) {
    jobject const answer = callThroughJava(env, query, "(J)Lhla/rti1516e/TimeQueryReturn;", amb);
    CHILD_CHECK(takeThrown(env).none() && answer != nullptr);
    jclass cls = env->GetObjectClass(answer);
    jboolean const valid = env->GetBooleanField(answer, env->GetFieldID(cls, "timeIsValid", "Z"));
    jobject const time = env->GetObjectField(answer, env->GetFieldID(cls, "time", "Lhla/rti1516e/LogicalTime;"));
    if (std::string(query) == "queryGALT") CHILD_CHECK(valid && time != nullptr && javaValue(env, time) >= 10.0);
    if (time != nullptr) env->DeleteLocalRef(time);
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(answer);
  }
  // A built-in time in a federation of Java time is refused by the service.
  QOR_JNI_NATIVE(timeAdvanceRequest__DJ)(env, nullptr, 20.0, amb);
  Thrown const builtIn = takeThrown(env);
  CHILD_CHECK(builtIn.type == "hla.rti1516e.exceptions.InvalidLogicalTime");

  rti.resignFederationExecution(DELETE_OBJECTS_THEN_DIVEST);
  rti.disconnect();
  return 0;
}

class JavaTimeNatives : public ::testing::TestWithParam<int> {};

TEST_P(JavaTimeNatives, AdvanceWithJavaTimesAndRefuseNullOnes) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    // The partner's time library starts a machine of its own with the same classes.
    runWithPartner("jsvcJavaTime", model, false, theJavaTime, partnerSide,
                   [model](JNIEnv* env, daztest::ChildFederate& partner) { return javaSide(env, partner, model); },
                   {{"JAVA_BINDING_HOME", QOR_JAVA1516_CLASSPATH},
                    {"JAVA_TOOL_OPTIONS", "-Xcheck:jni -Djava.library.path=" QOR_LIB_DIR},
                    {"RTI_JAVA_TIME_CLASS", theJavaFactory},
                    {"RTI_JAVA_TIME_INTERVAL_CLASS", theJavaFactory}});
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, JavaTimeNatives, ::testing::Values(1, 2),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
