// Java exceptions reach the RTI as the exception level says: unset or "1" drop them, "2" throws the mapped
// rti1516 exception, any other value prints each report and drops it.

#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>

#include "Dt1516jniLogicalTimeFactoryImpl.h"
#include "javaTimeChild.h"
#include "javaTimeValues.h"

using namespace QorTest;

namespace {

std::unique_ptr<rti1516::LogicalTimeFactory> make() {
  return rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
}

size_t count(std::string const& text, std::string const& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::map<std::string, std::string> levelEnv(char const* level) {
  return {{"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", level == nullptr ? theUnset : std::string(level)}};
}

// A Java CouldNotDecode from the factory's decode, and an IllegalTimeArithmetic from a time's addition: the
// addition's refusal is thrown as IllegalTimeArithmetic whatever the level, and nothing about it is discarded.
int decodeAndOverflow() {
  auto factory = make();
  CHILD_CHECK(factory);
  char three[3] = {1, 2, 3};
  CHILD_CHECK(dynamic_cast<Dt1516jniLogicalTimeFactoryImpl&>(*factory).decodeTime(three, 3) == nullptr);
  auto t = factory->makeLogicalTime();
  t->setFinal();
  CHILD_CHECK_THROWS(*t += *intervalOf(*factory, 1), rti1516::IllegalTimeArithmetic);
  CHILD_CHECK(t->isFinal());
  // The reports leave standard error as it was, so that later lines are not lost.
  std::fputs("a narrow line after the reports\n", stderr);
  return 0;
}

}  // namespace

TEST(JavaExceptionLevel, SilentPrintingLevels) {
  struct Case {
    char const* level;
    bool prints;
  };
  Case const cases[] = {{nullptr, false}, {"1", false}, {"0", true}, {"", true}, {"3", true}};
  for (Case const& c : cases) {
    ChildResult r = runJavaChild(levelEnv(c.level), decodeAndOverflow);
    std::string const name = c.level == nullptr ? "unset" : "'" + std::string(c.level) + "'";
    EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.output;
    EXPECT_NE(r.output.find("a narrow line after the reports\n"), std::string::npos) << name << "\n" << r.output;
    if (!c.prints) {
      EXPECT_EQ(count(r.output, "Discarding exception "), 0u) << name << "\n" << r.output;
      continue;
    }
    // The maker's lookup of a running machine, none yet; then the decoding failure twice: once as its mapped
    // type, once as FederateInternalError.
    EXPECT_EQ(count(r.output, "Discarding exception "), 3u) << name << "\n" << r.output;
    EXPECT_NE(r.output.find("failed to obtain list of Java VMs"), std::string::npos) << name << "\n" << r.output;
    size_t decode = r.output.find("Discarding exception CouldNotDecode");
    size_t decodeUnknown = r.output.find("Discarding exception FederateInternalError", decode);
    EXPECT_NE(decode, std::string::npos) << r.output;
    EXPECT_NE(decodeUnknown, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("hla.rti1516.CouldNotDecode: DtLogicalTimeDoubleFactory: a time needs 8 bytes, got 3"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("Discarding exception InvalidLogicalTimeInterval"), std::string::npos) << r.output;
  }
}

TEST(JavaExceptionLevel, LevelTwoThrowsTheMappedException) {
  ChildResult r = runJavaChild(levelEnv(nullptr), [] {
    // Made before level "2": with no machine running yet, the maker's own lookup would leave it.
    auto factory = make();
    CHILD_CHECK(factory);
    ::setenv("RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2", 1);
    auto t = factory->makeLogicalTime();
    char three[3] = {1, 2, 3};
    CHILD_CHECK_THROWS(t->decode(three, 3), rti1516::CouldNotDecode);
    t->setFinal();
    // IllegalTimeArithmetic arrives as itself, and the time keeps its value.
    CHILD_CHECK_THROWS(*t += *intervalOf(*factory, 1), rti1516::IllegalTimeArithmetic);
    CHILD_CHECK(t->isFinal());
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("THROWN rti1516::CouldNotDecode: "), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Discarding exception"), std::string::npos) << r.output;
}

// Java classes of the test: a subclass of CouldNotDecode is mapped like it, and a failing compareTo makes a
// time compare as less than the other and an interval as equal to it.
TEST(JavaExceptionLevel, SubclassesAndFailedComparisons) {
  std::map<std::string, std::string> env = {{"RTI_JAVA_TIME_CLASS", "com/qor/test1516/FaultyTimeFactory"},
                                            {"RTI_JAVA_TIME_INTERVAL_CLASS", "com/qor/test1516/FaultyIntervalFactory"}};
  ChildResult r = runJavaChild(env, [] {
    auto factory = make();
    CHILD_CHECK(factory);
    ::setenv("RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "2", 1);
    auto t = factory->makeLogicalTime();
    char corrupt[8] = {static_cast<char>(0xEE), 0, 0, 0, 0, 0, 0, 0};
    CHILD_CHECK_THROWS(t->decode(corrupt, 8), rti1516::CouldNotDecode);
    // compareTo's failure is no InvalidLogicalTime: at level 2 it arrives as FederateInternalError.
    CHILD_CHECK_THROWS((void)(*timeOf(*factory, 13) < *timeOf(*factory, 1)), rti1516::FederateInternalError);
    ::setenv("RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", "1", 1);
    auto thirteen = timeOf(*factory, 13);
    auto one = timeOf(*factory, 1);
    CHILD_CHECK(*thirteen < *one && *one < *thirteen && !(*one == *thirteen));
    auto i13 = intervalOf(*factory, 13);
    auto i1 = intervalOf(*factory, 1);
    CHILD_CHECK(*i13 == *i1 && !(*i13 < *i1));
    CHILD_CHECK(narrow(timeOf(*factory, 7)->toString()) == "ERROR: in Dt1516jniLogicalTimeImpl::toString()");
    CHILD_CHECK(narrow(timeOf(*factory, 8)->toString()) == "FaultyTime<8.0>");
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("com.qor.test1516.CorruptTimeBytes: FaultyTimeFactory: corrupt"), std::string::npos)
      << r.output;
}
