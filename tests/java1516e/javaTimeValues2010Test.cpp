// Java-backed 1516-2010 times and intervals in a real Java virtual machine: values, order and arithmetic come
// from the Java classes, encodings are exactly the Java bytes, and Java failures reach the caller under the
// exception level.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Dt1516ejniLogicalTimeFactoryImpl.h"
#include "Dt1516ejniLogicalTimeImpl.h"
#include "javaTime2010.h"
#include "javaTimeChild.h"

using namespace QorTest;

namespace {

// A Java-backed factory of the float or the integer Java classes.
std::map<std::string, std::string> javaClasses(bool integer) {
  std::string const cls = integer ? "com/qor/qorrti1516e/time/DtHLAinteger64TimeFactory"
                                  : "com/qor/qorrti1516e/time/DtHLAfloat64TimeFactory";
  return {{"RTI_JAVA_TIME_CLASS", cls}, {"RTI_JAVA_TIME_INTERVAL_CLASS", cls}};
}

std::map<std::string, std::string> withLevel(std::map<std::string, std::string> env, char const* level) {
  env["RTI_JAVA_FEDAMB_EXCEPTION_LEVEL"] = level != nullptr ? level : theUnset;
  return env;
}

}  // namespace

TEST(JavaTime2010, FloatTimesAddCompareAndEncodeThroughJava) {
  ChildResult r = runJavaChild(javaClasses(false), [] {
    auto factory = make2010(L"");
    auto time = factory->makeInitial();
    CHILD_CHECK(time->isInitial() && !time->isFinal());
    auto step = intervalFrom(*factory, doubleBytes2010(1.25));
    *time += *step;
    *time += *step;
    CHILD_CHECK(bytesOf2010(time->encode()) == doubleBytes2010(2.5));
    auto later = timeFrom(*factory, doubleBytes2010(3.0));
    CHILD_CHECK(*time<*later&& * later> * time && !(*time == *later) && *time <= *later && *later >= *time);
    *later -= *intervalFrom(*factory, doubleBytes2010(0.5));
    CHILD_CHECK(*time == *later);
    // Assignment copies the other value itself.
    auto copy = factory->makeInitial();
    *copy = *later;
    CHILD_CHECK(*copy == *later);
    time->setFinal();
    CHILD_CHECK(time->isFinal() && *time > *later);
    CHILD_CHECK(time->encodedLength() == 8);
    CHILD_CHECK(time->implementationName().empty());
    // The text is had before the line starts: the machine's own lines on this stream would split it.
    std::string const text = narrow(later->toString());
    std::cout << "time " << text << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("time HLAfloat64Time<2.5>"), std::string::npos) << r.output;
}

// A time made around a Java object that its maker keeps valid (the object Java hands a native) holds that very
// reference and never deletes it; a time of the factory's holds a global reference of its own. Both compute
// alike.
TEST(JavaTime2010, ATimeAroundTheCallersObjectKeepsThatReferenceAndDeletesNothing) {
  ChildResult r = runJavaChild(javaClasses(false), [] {
    auto made = make2010(L"");
    auto* factory = dynamic_cast<Dt1516ejniLogicalTimeFactoryImpl*>(made.get());
    CHILD_CHECK(factory != nullptr);
    JNIEnv* env = jrti_get_environment(true);
    CHILD_CHECK(env != nullptr);
    auto source = timeFrom(*factory, doubleBytes2010(2.0));
    jobject const local = env->NewLocalRef(dynamic_cast<Dt1516ejniLogicalTimeImpl&>(*source).javaTimeImpl());
    CHILD_CHECK(env->GetObjectRefType(local) == JNILocalRefType);
    auto step = intervalFrom(*factory, doubleBytes2010(0.5));
    {
      Dt1516ejniLogicalTimeImpl borrowed(factory, local, false, env);
      CHILD_CHECK(!borrowed.ownsGlobalReference());
      CHILD_CHECK(borrowed.javaTimeImpl() == local);
      borrowed += *step;
      CHILD_CHECK(env->GetObjectRefType(borrowed.javaTimeImpl()) == JNILocalRefType);
      CHILD_CHECK(bytesOf2010(borrowed.encode()) == doubleBytes2010(2.5));
      Dt1516ejniLogicalTimeImpl owning(factory, local, true, nullptr);
      CHILD_CHECK(owning.ownsGlobalReference());
      CHILD_CHECK(env->GetObjectRefType(owning.javaTimeImpl()) == JNIGlobalRefType);
      CHILD_CHECK(env->IsSameObject(owning.javaTimeImpl(), local));
      CHILD_CHECK(owning < borrowed);
    }
    // The caller's reference outlives the borrowing time.
    CHILD_CHECK(env->GetObjectRefType(local) == JNILocalRefType);
    Dt1516ejniLogicalTimeImpl again(factory, local, false, env);
    CHILD_CHECK(bytesOf2010(again.encode()) == doubleBytes2010(2.0));
    std::cout << "borrowed" << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("borrowed\n"), std::string::npos) << r.output;
}

TEST(JavaTime2010, IntervalsAddSubtractAndMeasureTheDistanceOfTimes) {
  ChildResult r = runJavaChild(javaClasses(true), [] {
    auto factory = make2010(L"");
    auto interval = factory->makeZero();
    CHILD_CHECK(interval->isZero() && !interval->isEpsilon());
    CHILD_CHECK(factory->makeEpsilon()->isEpsilon());
    // a + b is formed as a - (zero - b): the Java interval must take the negative value on the way.
    *interval += *intervalFrom(*factory, longBytes(7));
    *interval += *intervalFrom(*factory, longBytes(5));
    CHILD_CHECK(bytesOf2010(interval->encode()) == longBytes(12));
    *interval -= *intervalFrom(*factory, longBytes(2));
    CHILD_CHECK(bytesOf2010(interval->encode()) == longBytes(10));
    auto other = factory->makeZero();
    *other = *interval;
    CHILD_CHECK(*other == *interval && !(*other < *interval));
    auto difference = factory->makeZero();
    difference->setToDifference(*timeFrom(*factory, longBytes(30)), *timeFrom(*factory, longBytes(12)));
    CHILD_CHECK(bytesOf2010(difference->encode()) == longBytes(18));
    CHILD_CHECK(*difference > *interval);
    std::string const text = narrow(difference->toString());
    std::cout << "interval " << text << std::endl;
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("interval HLAinteger64Interval<18>"), std::string::npos) << r.output;
}

TEST(JavaTime2010, EncodingIntoACallersBufferNeedsRoomForTheWholeValue) {
  for (bool integer : {false, true}) {
    ChildResult r = runJavaChild(javaClasses(integer), [integer] {
      auto factory = make2010(L"");
      std::string const value = integer ? longBytes(-3) : doubleBytes2010(-3.5);
      auto time = timeFrom(*factory, value);
      auto interval = intervalFrom(*factory, value);
      char buffer[16];
      // One byte short is refused whatever the exception level (none is set here).
      CHILD_CHECK_THROWS(time->encode(buffer, 7), rti1516e::CouldNotEncode);
      CHILD_CHECK_THROWS(interval->encode(buffer, 7), rti1516e::CouldNotEncode);
      std::memset(buffer, 0x55, sizeof buffer);
      CHILD_CHECK(time->encode(buffer, sizeof buffer) == 8);
      CHILD_CHECK(std::string(buffer, 8) == value && buffer[8] == 0x55);
      CHILD_CHECK(interval->encode(buffer, 8) == 8 && std::string(buffer, 8) == value);
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(occurrences(r.output, "WARNING: Buffer size smaller than encodedLength!"), 2) << r.output;
  }
}

TEST(JavaTime2010, BytesTheJavaClassRefusesAreNotATime) {
  // Four bytes where the Java class needs eight: its CouldNotDecode, at every level a failed decode.
  for (char const* level : {static_cast<char const*>(nullptr), "0", "1", "2"}) {
    SCOPED_TRACE(level != nullptr ? level : "unset");
    ChildResult r = runJavaChild(withLevel(javaClasses(false), level), [] {
      auto factory = make2010StartingTheMachine(L"");
      std::string shortBytes(4, '\0');
      CHILD_CHECK_THROWS(factory->decodeLogicalTime(&shortBytes[0], shortBytes.size()), rti1516e::CouldNotDecode);
      CHILD_CHECK_THROWS(factory->decodeLogicalTimeInterval(&shortBytes[0], shortBytes.size()),
                         rti1516e::CouldNotDecode);
      // A time that refused new bytes keeps its value.
      auto time = timeFrom(*factory, doubleBytes2010(8.0));
      CHILD_CHECK_THROWS(time->decode(&shortBytes[0], shortBytes.size()), rti1516e::CouldNotDecode);
      CHILD_CHECK(bytesOf2010(time->encode()) == doubleBytes2010(8.0));
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string const javaText = "hla.rti1516e.exceptions.CouldNotDecode: 8 bytes are needed at offset 0";
    if (level != nullptr && std::string(level) == "2") {
      // Raised with the Java exception's text.
      EXPECT_EQ(occurrences(r.output, "CouldNotDecode  " + javaText), 3) << r.output;
      EXPECT_EQ(occurrences(r.output, "Discarding exception"), 0) << r.output;
    } else if (level != nullptr && std::string(level) == "0") {
      // Printed twice per failure: as the matched exception, then by the catch-all report.
      EXPECT_EQ(occurrences(r.output, "Discarding exception CouldNotDecode  " + javaText + "\n"), 3) << r.output;
      EXPECT_EQ(occurrences(r.output, "Discarding exception FederateInternalError  " + javaText + "\n"), 3) << r.output;
    } else {
      EXPECT_EQ(occurrences(r.output, "Discarding exception"), 0) << r.output;
    }
  }
}

TEST(JavaTime2010, IntegerOverflowInJavaBecomesAnInvalidIntervalAtLevelTwo) {
  ChildResult r = runJavaChild(withLevel(javaClasses(true), "2"), [] {
    auto factory = make2010StartingTheMachine(L"");
    auto time = timeFrom(*factory, longBytes(std::numeric_limits<std::int64_t>::max() - 1));
    auto step = intervalFrom(*factory, longBytes(5));
    CHILD_CHECK_THROWS(*time += *step, rti1516e::InvalidLogicalTimeInterval);
    CHILD_CHECK(bytesOf2010(time->encode()) == longBytes(std::numeric_limits<std::int64_t>::max() - 1));
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("THROWN rti1516e::InvalidLogicalTimeInterval: InvalidLogicalTimeInterval  "
                          "hla.rti1516e.exceptions.IllegalTimeArithmetic: time out of range"),
            std::string::npos)
      << r.output;
}

// A time assignment whose Java copy fails raises the assignment's own exception at level 2, and leaves the time.
TEST(JavaTime2010, AFailedTimeAssignmentIsAnInvalidLogicalTime) {
  std::map<std::string, std::string> env = withLevel(javaClasses(true), "2");
  env["RTI_JAVA_TIME_INTERVAL_CLASS"] = "com/qor/qorrti1516e/jni/LargeZeroFactory";
  env["JAVA_BINDING_HOME"] = std::string(QOR_JAVA1516_CLASSPATH) + ":" + QOR_BINDING_TEST_JAR;
  ChildResult r = runJavaChild(env, [] {
    auto factory = make2010StartingTheMachine(L"");
    CHILD_CHECK(factory != nullptr);
    auto time = timeFrom(*factory, longBytes(5));
    auto other = timeFrom(*factory, longBytes(7));
    CHILD_CHECK_THROWS(*time = *other, rti1516e::InvalidLogicalTime);
    CHILD_CHECK(bytesOf2010(time->encode()) == longBytes(5));
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("THROWN rti1516e::InvalidLogicalTime: InvalidLogicalTime  "
                          "hla.rti1516e.exceptions.IllegalTimeArithmetic"),
            std::string::npos)
      << r.output;
}

// An interval assignment whose Java copy comes back null without a Java exception leaves the interval as it was,
// at every exception level, and raises nothing.
TEST(JavaTime2010, AnIntervalAssignmentWithoutACopyLeavesTheInterval) {
  for (char const* level : {"1", "2"}) {
    std::map<std::string, std::string> env = withLevel(javaClasses(true), level);
    env["RTI_JAVA_TIME_INTERVAL_CLASS"] = "com/qor/qorrti1516e/jni/NullCopyFactory";
    env["JAVA_BINDING_HOME"] = std::string(QOR_JAVA1516_CLASSPATH) + ":" + QOR_BINDING_TEST_JAR;
    ChildResult r = runJavaChild(env, [] {
      auto factory = make2010StartingTheMachine(L"");
      CHILD_CHECK(factory != nullptr);
      auto interval = intervalFrom(*factory, longBytes(5));
      auto other = intervalFrom(*factory, longBytes(7));
      *interval = *other;
      CHILD_CHECK(bytesOf2010(interval->encode()) == longBytes(5));
      CHILD_CHECK(bytesOf2010(other->encode()) == longBytes(7));
      return 0;
    });
    EXPECT_EQ(r.exitCode, 0) << "level " << level << "\n" << r.output;
    EXPECT_EQ(r.output.find("THROWN"), std::string::npos) << "level " << level << "\n" << r.output;
  }
}

TEST(JavaTime2010, TimesOfAnotherImplementationAreRefused) {
  ChildResult r = runJavaChild(javaClasses(false), [] {
    auto java = make2010(L"");
    auto builtIn = rti1516e::HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    auto time = java->makeInitial();
    CHILD_CHECK_THROWS((void)(*time < *builtIn->makeInitial()), rti1516e::InvalidLogicalTime);
    CHILD_CHECK_THROWS(*time += *builtIn->makeEpsilon(), rti1516e::InvalidLogicalTimeInterval);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}
