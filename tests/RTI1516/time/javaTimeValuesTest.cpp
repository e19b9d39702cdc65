// Values of the Java-backed time and interval through the abstract API: the byte form, the ordering and the
// arithmetic, and what a failed operation leaves behind.

#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "Dt1516jniLogicalTimeFactoryImpl.h"
#include "Dt1516jniLogicalTimeImpl.h"
#include "javaTimeChild.h"
#include "javaTimeValues.h"
#include "jrtiRuntime.h"

using namespace QorTest;

namespace {

std::unique_ptr<rti1516::LogicalTimeFactory> make() {
  return rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
}

void expectPasses(ChildResult const& r) { EXPECT_EQ(r.exitCode, 0) << r.output; }

}  // namespace

TEST(JavaTimeValues, EncodeDecodeRoundTrips) {
  expectPasses(runJavaChild({}, [] {
    auto factory = make();
    CHILD_CHECK(factory);
    double const values[] = {0.0, 1.5, 1e-300, 12345.678, 1e300, DBL_MAX};
    for (double v : values) {
      auto time = timeOf(*factory, v);
      CHILD_CHECK(time->encodedLength() == 8);
      rti1516::VariableLengthData data = time->encode();
      CHILD_CHECK(bytesOf(data) == doubleBytes(v));
      auto back = factory->makeLogicalTime();
      back->decode(data);
      CHILD_CHECK(*back == *time);
      char buffer[8];
      CHILD_CHECK(time->encode(buffer, sizeof buffer) == 8);
      CHILD_CHECK(std::string(buffer, 8) == doubleBytes(v));

      auto interval = intervalOf(*factory, -v);
      CHILD_CHECK(bytesOf(interval->encode()) == doubleBytes(-v));
      auto intervalBack = factory->makeLogicalTimeInterval();
      intervalBack->decode(interval->encode());
      CHILD_CHECK(*intervalBack == *interval);
    }
    auto final = factory->makeLogicalTime();
    final->setFinal();
    CHILD_CHECK(final->isFinal() && bytesOf(final->encode()) == doubleBytes(DBL_MAX));
    auto epsilon = factory->makeLogicalTimeInterval();
    epsilon->setEpsilon();
    CHILD_CHECK(epsilon->isEpsilon() && bytesOf(epsilon->encode()) == doubleBytes(DBL_MIN));
    return 0;
  }));
}

// A buffer one byte short is refused with the fixed text, whatever the exception level; a short or corrupt byte
// form is refused with CouldNotDecode and the value stays as it was.
TEST(JavaTimeValues, ShortBuffersAndBadBytesAreRefused) {
  for (char const* level : {"unset", "1"}) {
    ChildResult r =
        runJavaChild({{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", level == std::string("unset") ? theUnset : level}}, [] {
          auto factory = make();
          auto time = timeOf(*factory, 2.5);
          char buffer[8];
          CHILD_CHECK_THROWS(time->encode(buffer, time->encodedLength() - 1), rti1516::CouldNotEncode);
          auto interval = intervalOf(*factory, 2.5);
          CHILD_CHECK_THROWS(interval->encode(buffer, 7), rti1516::CouldNotEncode);
          CHILD_CHECK_THROWS(time->decode(buffer, 3), rti1516::CouldNotDecode);
          std::string nan = doubleBytes(std::numeric_limits<double>::quiet_NaN());
          CHILD_CHECK_THROWS(time->decode(&nan[0], 8), rti1516::CouldNotDecode);
          CHILD_CHECK_THROWS(interval->decode(buffer, 0), rti1516::CouldNotDecode);
          CHILD_CHECK(*time == *timeOf(*factory, 2.5));
          CHILD_CHECK(*interval == *intervalOf(*factory, 2.5));
          return 0;
        });
    EXPECT_EQ(r.exitCode, 0) << level << "\n" << r.output;
    EXPECT_NE(r.output.find("WARNING: Buffer size smaller than encodedLength!\n"), std::string::npos) << r.output;
  }
}

TEST(JavaTimeValues, ComparisonsFollowTheValues) {
  expectPasses(runJavaChild({}, [] {
    auto factory = make();
    struct Pair {
      double a, b;
    };
    Pair const pairs[] = {{1, 2}, {2, 1}, {3, 3}, {0, DBL_MAX}, {1e-300, 0}};
    for (Pair const& p : pairs) {
      auto a = timeOf(*factory, p.a);
      auto b = timeOf(*factory, p.b);
      CHILD_CHECK((*a < *b) == (p.a < p.b));
      CHILD_CHECK((*a > *b) == (p.a > p.b));
      CHILD_CHECK((*a == *b) == (p.a == p.b));
      CHILD_CHECK((*a <= *b) == (p.a <= p.b));
      CHILD_CHECK((*a >= *b) == (p.a >= p.b));
      auto i = intervalOf(*factory, -p.a);
      auto j = intervalOf(*factory, -p.b);
      CHILD_CHECK((*i < *j) == (-p.a < -p.b));
      CHILD_CHECK((*i > *j) == (-p.a > -p.b));
      CHILD_CHECK((*i == *j) == (-p.a == -p.b));
      CHILD_CHECK((*i <= *j) == (-p.a <= -p.b));
      CHILD_CHECK((*i >= *j) == (-p.a >= -p.b));
    }
    return 0;
  }));
}

TEST(JavaTimeValues, Arithmetic) {
  expectPasses(runJavaChild({}, [] {
    auto factory = make();
    auto t = timeOf(*factory, 10);
    *t += *intervalOf(*factory, 2.5);
    CHILD_CHECK(*t == *timeOf(*factory, 12.5));
    *t -= *intervalOf(*factory, 0.5);
    CHILD_CHECK(*t == *timeOf(*factory, 12));
    *t += *intervalOf(*factory, -2);
    CHILD_CHECK(*t == *timeOf(*factory, 10));

    auto i = intervalOf(*factory, 4);
    *i += *intervalOf(*factory, 1.5);
    CHILD_CHECK(*i == *intervalOf(*factory, 5.5));
    *i -= *intervalOf(*factory, 7.5);
    CHILD_CHECK(*i == *intervalOf(*factory, -2));

    auto d = factory->makeLogicalTimeInterval();
    d->setToDifference(*timeOf(*factory, 3), *timeOf(*factory, 10));
    CHILD_CHECK(*d == *intervalOf(*factory, -7));
    t->setInitial();
    CHILD_CHECK(t->isInitial());
    return 0;
  }));
}

// Assignment copies the value itself; reaching it by arithmetic on the old value would round it away.
TEST(JavaTimeValues, AssignmentCopiesTheValueExactly) {
  expectPasses(runJavaChild({}, [] {
    auto factory = make();
    struct Case {
      double from, to;
    };
    Case const cases[] = {{1e17, 1.0}, {1e300, 3.25}, {0.1, DBL_MAX}, {5, 5}};
    for (Case const& c : cases) {
      auto t = timeOf(*factory, c.from);
      rti1516::LogicalTime& base = *t;
      base = *timeOf(*factory, c.to);
      CHILD_CHECK(bytesOf(t->encode()) == doubleBytes(c.to));
      auto i = intervalOf(*factory, c.from);
      rti1516::LogicalTimeInterval& baseInterval = *i;
      baseInterval = *intervalOf(*factory, -c.to);
      CHILD_CHECK(bytesOf(i->encode()) == doubleBytes(-c.to));
    }
    auto t = timeOf(*factory, 8);
    *t = *t;
    CHILD_CHECK(*t == *timeOf(*factory, 8));
    return 0;
  }));
}

// An operation that the Java class refuses throws at every exception level, and leaves the value as it was: a value
// left unchanged without an exception would pass for the result (2^1023 + 2^1023 once gave 2^1023). A time's sum or
// difference throws IllegalTimeArithmetic, an interval's InvalidLogicalTimeInterval, the one exception its
// operators declare.
TEST(JavaTimeValues, RefusedArithmeticThrowsAndLeavesTheValue) {
  for (char const* level : {"unset", "1", "2", "3"}) {
    ChildResult r =
        runJavaChild({{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL",
                       level == std::string("unset") || level == std::string("2") ? theUnset : level}},
                     [level] {
                       auto factory = make();
                       // Level "2" from here on: with no machine running yet, the maker's own lookup would leave it.
                       if (std::string(level) == "2") ::setenv("RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2", 1);
                       double const half = std::ldexp(1.0, 1023);
                       auto t = timeOf(*factory, half);
                       CHILD_CHECK_THROWS(*t += *intervalOf(*factory, half), rti1516::IllegalTimeArithmetic);
                       CHILD_CHECK(*t == *timeOf(*factory, half));
                       auto i = intervalOf(*factory, half);
                       CHILD_CHECK_THROWS(*i += *intervalOf(*factory, half), rti1516::InvalidLogicalTimeInterval);
                       CHILD_CHECK(*i == *intervalOf(*factory, half));
                       auto final = factory->makeLogicalTime();
                       final->setFinal();
                       CHILD_CHECK_THROWS(* final += *intervalOf(*factory, 1), rti1516::IllegalTimeArithmetic);
                       CHILD_CHECK(final->isFinal());
                       auto small = timeOf(*factory, 1);
                       CHILD_CHECK_THROWS(*small -= *intervalOf(*factory, 2), rti1516::IllegalTimeArithmetic);
                       CHILD_CHECK(*small == *timeOf(*factory, 1));
                       for (double step : {-DBL_MAX, -1.0}) {
                         auto big = intervalOf(*factory, DBL_MAX);
                         CHILD_CHECK_THROWS(*big -= *intervalOf(*factory, step), rti1516::InvalidLogicalTimeInterval);
                         CHILD_CHECK(*big == *intervalOf(*factory, DBL_MAX));
                       }
                       CHILD_CHECK(narrow(final->toString()) == "1.7976931348623157E308");
                       // Sums within range still work after a refusal.
                       *t += *intervalOf(*factory, half / 2);
                       CHILD_CHECK(*t == *timeOf(*factory, half * 1.5));
                       return 0;
                     });
    EXPECT_EQ(r.exitCode, 0) << level << "\n" << r.output;
    EXPECT_EQ(r.output.find("IllegalArgumentException"), std::string::npos) << r.output;
  }
}

// An interval's distance that the Java class refuses answers null with the Java exception cleared and reported,
// so the next Java call of the thread works; an accepted one answers the difference.
TEST(JavaTimeValues, ARefusedIntervalDistanceAnswersNullAndLeavesNothingPending) {
  for (char const* level : {"unset", "3"}) {
    ChildResult r =
        runJavaChild({{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", level == std::string("unset") ? theUnset : level}}, [] {
          auto factory = make();
          JNIEnv* env = jrti_get_environment(true);
          CHILD_CHECK(env != nullptr);
          auto big = intervalOf(*factory, DBL_MAX);
          auto& javaBig = dynamic_cast<Dt1516jniLogicalTimeIntervalImpl&>(*big);
          auto minusOne = intervalOf(*factory, -1.0);
          CHILD_CHECK(javaBig.distance(dynamic_cast<Dt1516jniLogicalTimeIntervalImpl&>(*minusOne)) == nullptr);
          CHILD_CHECK(!env->ExceptionCheck());
          CHILD_CHECK(*big == *intervalOf(*factory, DBL_MAX) && !big->isZero());
          auto one = intervalOf(*factory, 1.0);
          jobject difference = javaBig.distance(dynamic_cast<Dt1516jniLogicalTimeIntervalImpl&>(*one));
          CHILD_CHECK(difference != nullptr && !env->ExceptionCheck());
          env->DeleteLocalRef(difference);
          return 0;
        });
    EXPECT_EQ(r.exitCode, 0) << level << "\n" << r.output;
    if (level == std::string("3")) {
      EXPECT_NE(r.output.find("Difference is too large"), std::string::npos) << r.output;
    }
  }
}

// A thread outside any Java native method never returns to Java to have its local references freed: every
// operation gives back what it took, however long the federate runs.
TEST(JavaTimeValues, LongRunsKeepNoJavaReferences) {
  expectPasses(runJavaChild({}, [] {
    auto factory = make();
    auto t = factory->makeLogicalTime();
    auto step = intervalOf(*factory, 0.25);
    auto total = factory->makeLogicalTimeInterval();
    for (int i = 0; i < 200; ++i) {
      *t += *step;
      *total += *step;
      CHILD_CHECK(*t > *timeOf(*factory, 0) && !t->isFinal() && total->encodedLength() == 8);
      (void)t->toString();
      (void)t->encode();
      auto copy = factory->makeLogicalTime();
      *copy = *t;
      auto d = factory->makeLogicalTimeInterval();
      d->setToDifference(*copy, *t);
      CHILD_CHECK(d->isZero());
    }
    CHILD_CHECK(*t == *timeOf(*factory, 50) && *total == *intervalOf(*factory, 50));
    return 0;
  }));
}

// Without a Java machine in the process a time holds nothing, and each operation gives its fallback answer with
// the environment's error line, never a crash.
TEST(JavaTimeValues, WithoutAMachineOperationsFallBack) {
  ChildResult r = runInChild([] {
    Dt1516jniLogicalTimeFactoryImpl factory(nullptr, nullptr);
    CHILD_CHECK(!factory.hasJavaObjects());
    Dt1516jniLogicalTimeImpl time(&factory, nullptr);
    Dt1516jniLogicalTimeIntervalImpl interval(&factory, nullptr);
    CHILD_CHECK(narrow(time.toString()) == "ERROR: in Dt1516jniLogicalTimeImpl::toString()");
    CHILD_CHECK(narrow(interval.toString()) == "ERROR: in Dt1516jniLogicalTimeIntervalImpl::toString()");
    CHILD_CHECK(!time.isInitial() && !interval.isZero());
    CHILD_CHECK(time.encodedLength() == 0 && time.encode().size() == 0 && interval.encode().size() == 0);
    CHILD_CHECK(time < time && interval < interval);
    char bytes[8] = {};
    CHILD_CHECK_THROWS(time.decode(bytes, 8), rti1516::InternalError);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("ERROR: failed to obtain Java environment\n"), std::string::npos) << r.output;
}
