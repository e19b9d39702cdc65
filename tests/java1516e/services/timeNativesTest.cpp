// The time management and time query natives of a Java federate against a C++ partner, both regulating and
// constrained, in a federation of float time and one of integer time: the form of the federation's time
// (double or long) enables regulation, sends time-stamped events whose retraction handles come back in the
// buffer, retracts one of them and advances in lock-step with the partner, which receives the others in time
// order and not the retracted one; the queries answer in the same form. The other forms, and the errors of
// each service, reach Java as the exceptions of their classes with the services' texts.

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <string>

#include "servicesFederation.h"

// Runs the same scenario for each time case in two processes: the partner follows a short script,
// and the Java side calls the natives as Java would, with a null object and either the ambassador
// pointer or a filled buffer. A native answers through its return value, the shared buffer or a
// pending Java exception, which is taken before the next check. The processes meet at fixed
// points: the partner reports 1 once it can receive, the Java side says 'a' once its events are
// sent, and the partner reports 2 after its grant. Callbacks arrive while a side evokes, so each
// wait evokes too.
QOR_DECLARE_NATIVE(void, enableTimeRegulation__DJ, jdouble, jlong)
QOR_DECLARE_NATIVE(void, enableTimeRegulation__JJ, jlong, jlong)
QOR_DECLARE_NATIVE(void, enableTimeRegulation__Lhla_rti1516e_LogicalTimeInterval_2J, jobject, jlong)
QOR_DECLARE_NATIVE(void, modifyLookahead__DJ, jdouble, jlong)
QOR_DECLARE_NATIVE(void, modifyLookahead__JJ, jlong, jlong)
QOR_DECLARE_NATIVE(void, timeAdvanceRequest__DJ, jdouble, jlong)
QOR_DECLARE_NATIVE(void, timeAdvanceRequest__JJ, jlong, jlong)
QOR_DECLARE_NATIVE(void, timeAdvanceRequest__Lhla_rti1516e_LogicalTime_2J, jobject, jlong)
QOR_DECLARE_NATIVE(void, nextMessageRequest__DJ, jdouble, jlong)
QOR_DECLARE_NATIVE(void, nextMessageRequest__JJ, jlong, jlong)
QOR_DECLARE_NATIVE(void, enableTimeConstrained, jlong)
QOR_DECLARE_NATIVE(void, disableTimeRegulation, jlong)
QOR_DECLARE_NATIVE(void, disableTimeConstrained, jlong)
QOR_DECLARE_NATIVE(void, enableAsynchronousDelivery, jlong)
QOR_DECLARE_NATIVE(void, disableAsynchronousDelivery, jlong)
QOR_DECLARE_NATIVE(void, changeInteractionOrderType, jlong)
QOR_DECLARE_NATIVE(void, retract, jlong)
QOR_DECLARE_NATIVE(void, changeAttributeOrderType, jlong)
QOR_DECLARE_NATIVE(void, registerObjectInstance1, jlong)
QOR_DECLARE_NATIVE(void, requestFederationSave2, jobject, jlong)
QOR_DECLARE_NATIVE(void, updateAttributeValues3, jlong)
QOR_DECLARE_NATIVE(void, updateAttributeValues4, jlong)
QOR_DECLARE_NATIVE(void, sendInteraction3, jlong)
QOR_DECLARE_NATIVE(void, sendInteraction4, jlong)
QOR_DECLARE_NATIVE(jdouble, queryLogicalTimeDouble, jlong)
QOR_DECLARE_NATIVE(jlong, queryLogicalTimeLong, jlong)
QOR_DECLARE_NATIVE(jobject, queryLogicalTime, jlong)
QOR_DECLARE_NATIVE(jobject, queryGALTDouble, jlong)
QOR_DECLARE_NATIVE(jobject, queryGALTInteger, jlong)
QOR_DECLARE_NATIVE(jobject, queryGALT, jlong)
QOR_DECLARE_NATIVE(jdouble, queryLookaheadDouble, jlong)
QOR_DECLARE_NATIVE(jlong, queryLookaheadLong, jlong)

namespace {

using namespace jside;
using namespace rti1516e;

// One run of the scenario. Both processes must get the same case, since it selects the
// federation's time as well as the interval, time and native forms that fit it.
struct TimeCase {
  bool integer;  // HLAinteger64Time, else HLAfloat64Time
  // Reaches the Java side through settings(c.model) and the partner through runWithPartner, so
  // both federates use the same model.
  int model;
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  char const* name;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TimeCase; without it a failure would print the raw bytes of the struct.
void PrintTo(TimeCase const& c, std::ostream* out) { *out << c.name; }

// Both federates try to create the federation with this name and the later one ignores that it
// exists, so the result must not depend on which comes first.
std::wstring timeName(TimeCase const& c) { return c.integer ? L"HLAinteger64Time" : L"HLAfloat64Time"; }

// The length is given because the first byte is zero: built from the pointer alone the string
// would be empty. The zero also shows whether a value passes through the native by length or stops
// at a terminator.
std::string const theSpeed("\x00\x01 slow", 7);

// The partner regulates with lookahead 1 and is constrained (1), advances to 10 once told and reports 2 once it
// was granted 10 having received exactly the update at 5 and the interaction at 6, in time order.
int partnerSide(daztest::ChildFederate& self, RTIambassador& rti, Recorder& seen, TimeCase const& c) {
  ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti.getAttributeHandle(vehicle, L"speed");
  InteractionClassHandle const fire = rti.getInteractionClassHandle(L"Fire");
  // Subscribed before step 1 is reported, because the Java side registers its object and sends its
  // events only after that step.
  rti.subscribeObjectClassAttributes(vehicle, {speed});
  rti.subscribeInteractionClass(fire);
  // The interval's class must match the federation's time; the same holds for the time of the
  // advance below.
  if (c.integer)
    rti.enableTimeRegulation(HLAinteger64Interval(1));
  else
    rti.enableTimeRegulation(HLAfloat64Interval(1.0));
  rti.enableTimeConstrained();
  // Both are only requested above; they take effect with their callbacks, which set these flags.
  CHILD_CHECK(evokeUntil(rti, [&] { return seen.regulating && seen.constrained; }));
  self.report(1);
  // The word comes after the Java side has retracted its update at 7, so that retraction is issued
  // before this side asks for 10.
  CHILD_CHECK(self.evokeUntilWord(rti) == 'a');
  if (c.integer)
    rti.timeAdvanceRequest(HLAinteger64Time(10));
  else
    rti.timeAdvanceRequest(HLAfloat64Time(10.0));
  // The grant depends on the Java side: with lookahead 1 it could still send events below 10 until
  // it asks for 10 itself, which moves its earliest possible event to 11.
  CHILD_CHECK(evokeUntil(
      rti, [&] { return !seen.grants.empty(); }, 30));
  CHILD_CHECK(seen.grants.front() == 10);
  // The size proves the retraction: the update at 7 lies below the grant of 10, so unretracted it
  // would be here as a second reflection. A time of -1 would mean the update came without one.
  CHILD_CHECK(seen.reflections.size() == 1 && seen.reflections.front().time == 5);
  // Compares all seven bytes, the leading zero included.
  CHILD_CHECK(seen.reflections.front().values.at(valueOf(speed)) == theSpeed);
  CHILD_CHECK(seen.interactions.size() == 1 && seen.interactions.front().time == 6);
  self.report(2);
  // Returning does not end the partner: runWithPartner keeps it joined and evoking until the word
  // 'e', so it still regulates while the Java side makes its queries.
  return 0;
}

// One expected failure of a call.
#define EXPECT_THROWN(call, className, textStart)                                                                     \
  do {                                                                                                                \
    call;                                                                                                             \
    Thrown const thrown = takeThrown(env);                                                                            \
    if (thrown.type != "hla.rti1516e.exceptions." className || thrown.message.rfind(textStart, 0) != 0) {             \
      std::cout << "line " << __LINE__ << ": " << thrown.type << " " << QorTest::narrow(thrown.message) << std::endl; \
      return 1;                                                                                                       \
    }                                                                                                                 \
  } while (false)

// Takes one federate through its states in order: not regulating, regulating and constrained,
// sending, advancing, granted. Each block relies on the state the one before it left, so calls
// cannot be moved freely between them. Returns 0, or nonzero at the first mismatch.
int javaSide(JNIEnv* env, daztest::ChildFederate& partner, TimeCase const& c) {
  CHILD_CHECK(env != nullptr);
  Ambassador java(env);
  Recorder seen;
  RTIambassador& rti = java.rti();
  // The join uses the C++ ambassador and the C++ Recorder, so callbacks land in seen and not in a
  // Java object; only the services under test go through natives.
  joinFederation(rti, seen, settings(c.model), theFederation, timeName(c), L"java");
  java.recordTimeFactory();
  // For natives whose arguments are all passed directly. Those that read the buffer get the result
  // of java.with instead, which puts the message there first.
  jlong const amb = java.pointer();
  ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti.getAttributeHandle(vehicle, L"speed");
  InteractionClassHandle const fire = rti.getInteractionClassHandle(L"Fire");
  rti.publishObjectClassAttributes(vehicle, {speed});
  rti.publishInteractionClass(fire);

  // Before regulating: no lookahead to ask for.
  if (c.integer) {
    // The zero alone proves nothing, as zero is a valid lookahead too; the exception taken after
    // both branches is what tells a refusal.
    CHILD_CHECK(QOR_JNI_NATIVE(queryLookaheadLong)(env, nullptr, amb) == 0);
  } else {
    CHILD_CHECK(QOR_JNI_NATIVE(queryLookaheadDouble)(env, nullptr, amb) == 0.0);
  }
  Thrown const notRegulating = takeThrown(env);
  CHILD_CHECK(notRegulating.type == "hla.rti1516e.exceptions.TimeRegulationIsNotEnabled");
  // The macro reads the local env and returns 1 from this function on a mismatch. The text need
  // only start as given, so details may follow it.
  EXPECT_THROWN(QOR_JNI_NATIVE(disableTimeRegulation)(env, nullptr, amb), "TimeRegulationIsNotEnabled",
                L"TimeRegulationIsNotEnabled");
  // Each service's own refusals, as the exceptions of its list; a value outside the order enumeration is refused
  // before the service, as a malformed argument.
  struct Refusal {
    // A plain function pointer, so the lambdas below cannot capture and get all they use as
    // parameters.
    void (*call)(JNIEnv*, jlong, Ambassador&, InteractionClassHandle);
    // The class name without its package, which the loop puts in front.
    char const* type;
    wchar_t const* text;
  };
  // The order counts, since the entries share one federate. Asynchronous delivery is off at first,
  // so the first disabling is refused; the next entry turns it on and is refused the second time;
  // the one after turns it off again and is refused likewise.
  Refusal const refusals[] = {
      {[](JNIEnv* e, jlong a, Ambassador&, InteractionClassHandle) {
         QOR_JNI_NATIVE(disableTimeConstrained)(e, nullptr, a);
       },
       "TimeConstrainedIsNotEnabled", L"TimeConstrainedIsNotEnabled"},
      {[](JNIEnv* e, jlong a, Ambassador&, InteractionClassHandle) {
         QOR_JNI_NATIVE(disableAsynchronousDelivery)(e, nullptr, a);
       },
       "AsynchronousDeliveryAlreadyDisabled", L"AsynchronousDeliveryAlreadyDisabled"},
      {[](JNIEnv* e, jlong a, Ambassador&, InteractionClassHandle) {
         QOR_JNI_NATIVE(enableAsynchronousDelivery)(e, nullptr, a);
         // No further native may be called with an exception pending, so the repeat runs only when
         // the first call left none.
         if (!e->ExceptionCheck()) QOR_JNI_NATIVE(enableAsynchronousDelivery)(e, nullptr, a);
       },
       "AsynchronousDeliveryAlreadyEnabled", L"AsynchronousDeliveryAlreadyEnabled"},
      {[](JNIEnv* e, jlong a, Ambassador&, InteractionClassHandle) {
         QOR_JNI_NATIVE(disableAsynchronousDelivery)(e, nullptr, a);
         if (!e->ExceptionCheck()) QOR_JNI_NATIVE(disableAsynchronousDelivery)(e, nullptr, a);
       },
       "AsynchronousDeliveryAlreadyDisabled", L"AsynchronousDeliveryAlreadyDisabled"},
      {[](JNIEnv* e, jlong a, Ambassador&, InteractionClassHandle) {
         // This form and the long one below run in both federations: without regulation the
         // refusal is the same, whether or not the form fits the time.
         QOR_JNI_NATIVE(modifyLookahead__DJ)(e, nullptr, 1.0, a);
       },
       "TimeRegulationIsNotEnabled", L"TimeRegulationIsNotEnabled"},
      {[](JNIEnv* e, jlong a, Ambassador&, InteractionClassHandle) {
         QOR_JNI_NATIVE(modifyLookahead__JJ)(e, nullptr, 1, a);
       },
       "TimeRegulationIsNotEnabled", L"TimeRegulationIsNotEnabled"},
      {[](JNIEnv* e, jlong, Ambassador& j, InteractionClassHandle fire) {
         // The handle is valid and only the order type 9 is not, so the refusal can only come from
         // that value.
         QOR_JNI_NATIVE(changeInteractionOrderType)(e, nullptr, j.with(Message().putHandle(fire).putInt(9)));
       },
       "RTIinternalError", L"RTIinternalError  the arguments of changeInteractionOrderType do not fit"},
  };
  for (Refusal const& r : refusals) {
    r.call(env, amb, java, fire);
    // Also clears the exception, so that the next entry starts with none pending.
    Thrown const thrown = takeThrown(env);
    // rfind from position 0 matches only at the start, which makes this a prefix test.
    if (thrown.type != std::string("hla.rti1516e.exceptions.") + r.type || thrown.message.rfind(r.text, 0) != 0) {
      std::cout << r.type << ": " << thrown.type << " " << QorTest::narrow(thrown.message) << std::endl;
      return 1;
    }
  }
  // The other built-in form is the wrong time for this federation; a negative lookahead is invalid.
  if (c.integer) {
    // The value 1.0 would be a valid lookahead, so only its form can be the reason for the
    // refusal.
    EXPECT_THROWN(QOR_JNI_NATIVE(enableTimeRegulation__DJ)(env, nullptr, 1.0, amb), "InvalidLookahead",
                  L"InvalidLookahead");
    EXPECT_THROWN(QOR_JNI_NATIVE(enableTimeRegulation__JJ)(env, nullptr, -1, amb), "InvalidLookahead",
                  L"InvalidLookahead");
    // The first call meant to succeed. It also shows that the two refusals before it left no
    // request behind, as a second request would be refused.
    QOR_JNI_NATIVE(enableTimeRegulation__JJ)(env, nullptr, 1, amb);
  } else {
    EXPECT_THROWN(QOR_JNI_NATIVE(enableTimeRegulation__JJ)(env, nullptr, 1, amb), "InvalidLookahead",
                  L"InvalidLookahead");
    EXPECT_THROWN(QOR_JNI_NATIVE(enableTimeRegulation__DJ)(env, nullptr, -1.0, amb), "InvalidLookahead",
                  L"InvalidLookahead");
    QOR_JNI_NATIVE(enableTimeRegulation__DJ)(env, nullptr, 1.0, amb);
  }
  CHILD_CHECK(takeThrown(env).none());
  // The Java object forms need a Java-backed time, which this federation has not.
  EXPECT_THROWN(QOR_JNI_NATIVE(enableTimeRegulation__Lhla_rti1516e_LogicalTimeInterval_2J)(env, nullptr, nullptr, amb),
                "FederateNotExecutionMember", L"The federate is not a federation execution member.");
  QOR_JNI_NATIVE(enableTimeConstrained)(env, nullptr, amb);
  CHILD_CHECK(takeThrown(env).none());
  // Needed before the next checks: until its callback has come, a repeated enabling is refused as
  // pending and not as already enabled.
  CHILD_CHECK(evokeUntil(rti, [&] { return seen.regulating && seen.constrained; }));
  EXPECT_THROWN(QOR_JNI_NATIVE(enableTimeConstrained)(env, nullptr, amb), "TimeConstrainedAlreadyEnabled",
                L"TimeConstrainedAlreadyEnabled");
  if (c.integer) {
    // The lookahead given when regulation was enabled, back in the same form.
    CHILD_CHECK(QOR_JNI_NATIVE(queryLookaheadLong)(env, nullptr, amb) == 1);
  } else {
    CHILD_CHECK(QOR_JNI_NATIVE(queryLookaheadDouble)(env, nullptr, amb) == 1.0);
  }
  CHILD_CHECK(takeThrown(env).none());
  // From here on the partner is subscribed, so the registration and the events that follow can
  // reach it.
  CHILD_CHECK(awaitStep(rti, partner, 1));

  QOR_JNI_NATIVE(registerObjectInstance1)(env, nullptr, java.with(Message().putHandle(vehicle)));
  CHILD_CHECK(takeThrown(env).none());
  // Read at once, because the next message overwrites the result in the shared buffer.
  std::uint32_t const car = java.networkAt(0);
  // The time of the federation's form after the other arguments.
  auto const update = [&](double time) {
    // The native reads the fields by position: object, attribute value, tag, then the time, as a
    // long or a double to suit the native chosen below. The times used, 5 and 7, convert to a long
    // without loss.
    Message m;
    m.putInt(static_cast<std::int32_t>(car)).putOneValue(speed, theSpeed).putBytes("u");
    if (c.integer)
      m.putLong(static_cast<std::int64_t>(time));
    else
      m.putDouble(time);
    (c.integer ? QOR_JNI_NATIVE(updateAttributeValues4) : QOR_JNI_NATIVE(updateAttributeValues3))(env, nullptr,
                                                                                                  java.with(m));
  };
  update(5);
  CHILD_CHECK(takeThrown(env).none());
  // A regulating federate's update: the flag true, then the handle, issued by this federate.
  CHILD_CHECK(java.intAt(0) == 1);
  // Sent at 6, between the update that stays and the one that is retracted.
  Message interaction;
  interaction.putHandle(fire).putInt(0).putBytes("i");
  if (c.integer)
    interaction.putLong(6);
  else
    interaction.putDouble(6);
  (c.integer ? QOR_JNI_NATIVE(sendInteraction4) : QOR_JNI_NATIVE(sendInteraction3))(env, nullptr,
                                                                                    java.with(interaction));
  CHILD_CHECK(takeThrown(env).none());
  // Whether a handle follows, then the interaction's handle.
  CHILD_CHECK(java.intAt(0) == 1 && java.networkAt(8) != 0);
  // At 7, above the lookahead and below the coming grant of 10, so the partner would receive it if
  // the retraction failed.
  update(7);
  CHILD_CHECK(takeThrown(env).none() && java.intAt(0) == 1);
  // The eight bytes after the four of the flag. They are copied out because the retraction's own
  // message goes into the same buffer, and are handed back unread, as Java would do.
  std::string const retraction(java.buffer() + 4, 8);
  QOR_JNI_NATIVE(retract)(env, nullptr, java.with(Message().put(retraction.data(), retraction.size())));
  CHILD_CHECK(takeThrown(env).none());
  // Once retracted the handle is no longer valid.
  QOR_JNI_NATIVE(retract)(env, nullptr, java.with(Message().put(retraction.data(), retraction.size())));
  // Only that the second attempt is refused is checked, not by which exception.
  Thrown const again = takeThrown(env);
  CHILD_CHECK(!again.none());
  // An order type outside the enumeration never reaches the service.
  EXPECT_THROWN(
      QOR_JNI_NATIVE(changeAttributeOrderType)(
          env, nullptr,
          java.with(Message().putInt(static_cast<std::int32_t>(car)).putHandles(AttributeHandleSet{speed}).putInt(7))),
      "RTIinternalError", L"RTIinternalError  the arguments of changeAttributeOrderType do not fit");

  // Lock-step: the grant of 10 comes once the partner advanced too.
  partner.say('a');
  if (c.integer) {
    // The refused request must not put the federate into the advancing state, or the request in
    // the right form would fail in turn.
    EXPECT_THROWN(QOR_JNI_NATIVE(timeAdvanceRequest__DJ)(env, nullptr, 10.0, amb), "InvalidLogicalTime",
                  L"InvalidLogicalTime");
    QOR_JNI_NATIVE(timeAdvanceRequest__JJ)(env, nullptr, 10, amb);
  } else {
    EXPECT_THROWN(QOR_JNI_NATIVE(timeAdvanceRequest__JJ)(env, nullptr, 10, amb), "InvalidLogicalTime",
                  L"InvalidLogicalTime");
    QOR_JNI_NATIVE(timeAdvanceRequest__DJ)(env, nullptr, 10.0, amb);
  }
  CHILD_CHECK(takeThrown(env).none());
  // A second request while advancing.
  EXPECT_THROWN(c.integer ? QOR_JNI_NATIVE(nextMessageRequest__JJ)(env, nullptr, 11, amb)
                          : QOR_JNI_NATIVE(nextMessageRequest__DJ)(env, nullptr, 11.0, amb),
                "InTimeAdvancingState", L"InTimeAdvancingState");
  CHILD_CHECK(evokeUntil(
      rti, [&] { return !seen.grants.empty(); }, 30));
  // The first grant is the 10 asked for, not the 11 of the refused second request.
  CHILD_CHECK(seen.grants.front() == 10);
  // The partner reports 2 only after its own checks of what it received, so this also confirms the
  // events sent above.
  CHILD_CHECK(awaitStep(rti, partner, 2));

  // The queries in the federation's form.
  if (c.integer) {
    CHILD_CHECK(QOR_JNI_NATIVE(queryLogicalTimeLong)(env, nullptr, amb) == 10);
    // GALT is undefined when no other federate regulates. The partner is still joined and
    // regulating, so a value is due and null would be a failure.
    jobject galt = QOR_JNI_NATIVE(queryGALTInteger)(env, nullptr, amb);
    CHILD_CHECK(takeThrown(env).none() && galt != nullptr);
    jclass longClass = env->FindClass("java/lang/Long");
    // Checked before the call, since using a method of Long on an object of another class is
    // undefined in JNI.
    CHILD_CHECK(env->IsInstanceOf(galt, longClass));
    jlong const value = env->CallLongMethod(galt, env->GetMethodID(longClass, "longValue", "()J"));
    // Only a lower bound: the partner at 10 with lookahead 1 can send from 11 on, and the check
    // does not demand that exact value.
    CHILD_CHECK(value >= 10);
    env->DeleteLocalRef(longClass);
    env->DeleteLocalRef(galt);
  } else {
    CHILD_CHECK(QOR_JNI_NATIVE(queryLogicalTimeDouble)(env, nullptr, amb) == 10.0);
    jobject galt = QOR_JNI_NATIVE(queryGALTDouble)(env, nullptr, amb);
    CHILD_CHECK(takeThrown(env).none() && galt != nullptr);
    jclass doubleClass = env->FindClass("java/lang/Double");
    CHILD_CHECK(env->IsInstanceOf(galt, doubleClass));
    jdouble const value = env->CallDoubleMethod(galt, env->GetMethodID(doubleClass, "doubleValue", "()D"));
    CHILD_CHECK(value >= 10.0);
    env->DeleteLocalRef(doubleClass);
    env->DeleteLocalRef(galt);
  }
  CHILD_CHECK(takeThrown(env).none());
  // Objects of a Java-backed time are not to be had here; nor is the past.
  jobject none = QOR_JNI_NATIVE(queryLogicalTime)(env, nullptr, amb);
  CHILD_CHECK(none == nullptr);
  Thrown const noJavaTime = takeThrown(env);
  CHILD_CHECK(noJavaTime.type == "hla.rti1516e.exceptions.FederateNotExecutionMember");
  // The exception of the query before was taken above, so the one taken next belongs to this call.
  CHILD_CHECK(QOR_JNI_NATIVE(queryGALT)(env, nullptr, amb) == nullptr);
  CHILD_CHECK(takeThrown(env).message == L"The federate is not a federation execution member.");
  // A null time will do, as the refusal is about the federation's time and not about the argument.
  EXPECT_THROWN(QOR_JNI_NATIVE(timeAdvanceRequest__Lhla_rti1516e_LogicalTime_2J)(env, nullptr, nullptr, amb),
                "FederateNotExecutionMember", L"The federate is not a federation execution member.");
  EXPECT_THROWN(QOR_JNI_NATIVE(requestFederationSave2)(env, nullptr, nullptr, java.with(Message().putString(u"S"))),
                "FederateNotExecutionMember", L"The federate is not a federation execution member.");
  // 3 lies behind the granted 10; the form is the right one, so only the value is at fault.
  EXPECT_THROWN(c.integer ? QOR_JNI_NATIVE(timeAdvanceRequest__JJ)(env, nullptr, 3, amb)
                          : QOR_JNI_NATIVE(timeAdvanceRequest__DJ)(env, nullptr, 3.0, amb),
                "LogicalTimeAlreadyPassed", L"LogicalTimeAlreadyPassed");
  // The federate regulates now, so unlike the attempts in the table above this one is refused for
  // its negative value.
  EXPECT_THROWN(c.integer ? QOR_JNI_NATIVE(modifyLookahead__JJ)(env, nullptr, -2, amb)
                          : QOR_JNI_NATIVE(modifyLookahead__DJ)(env, nullptr, -2.0, amb),
                "InvalidLookahead", L"InvalidLookahead");
  // A query in the other form is an exception with a zero result, never a crash.
  if (c.integer) {
    // The logical time is 10 by now, so a zero shows that the value was not converted to the other
    // form.
    CHILD_CHECK(QOR_JNI_NATIVE(queryLogicalTimeDouble)(env, nullptr, amb) == 0.0);
  } else {
    CHILD_CHECK(QOR_JNI_NATIVE(queryLogicalTimeLong)(env, nullptr, amb) == 0);
  }
  CHILD_CHECK(!takeThrown(env).none());

  // The federate must resign before it disconnects; resigning with this directive also deletes the
  // object registered above.
  rti.resignFederationExecution(DELETE_OBJECTS_THEN_DIVEST);
  rti.disconnect();
  return 0;
}

// Carries only the parameter: the two sides run in processes of their own and share no state
// through the fixture.
class TimeNatives : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeNatives, AdvanceInLockStepWithThePartnerInTheFormsOfTheFederationsTime) {
  // A copy, which the bodies below capture by value, so each process works on its own case.
  TimeCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    runWithPartner(
        "jsvcTime", c.model, false, timeName(c),
        [c](daztest::ChildFederate& self, RTIambassador& rti, Recorder& seen) {
          return partnerSide(self, rti, seen, c);
        },
        [c](JNIEnv* env, daztest::ChildFederate& partner) { return javaSide(env, partner, c); });
  });
}

// Float time runs in both models and integer time in model 2. The last argument names each test
// after its case, in place of a running index.
INSTANTIATE_TEST_SUITE_P(Times, TimeNatives,
                         ::testing::Values(TimeCase{false, 1, "FloatModel1"}, TimeCase{true, 2, "IntegerModel2"},
                                           TimeCase{false, 2, "FloatModel2"}),
                         [](::testing::TestParamInfo<TimeCase> const& info) { return info.param.name; });

}  // namespace
