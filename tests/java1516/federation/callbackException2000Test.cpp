// A Java exception thrown by a callback of a 1516-2000 Java federate, under each exception level: unset or "1"
// drops it without a word, another value prints "Discarding exception" with the exception's text and drops it,
// "2" hands it to the RTI as a federate internal error. Either way the callback was made, the federate goes on
// and leaves cleanly. A federate alone in its federation, without the dorazad, in a private namespace.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

struct Case {
  char const* thrown;
  std::optional<std::string> level;
  bool printed;
};

std::string caseName(testing::TestParamInfo<Case> const& info) {
  return std::string(info.param.thrown) + "Level" + (info.param.level ? *info.param.level : std::string("Unset"));
}

void PrintTo(Case const& c, std::ostream* out) { *out << c.thrown << " " << (c.level ? *c.level : "unset"); }

class CallbackException2000 : public ::testing::TestWithParam<Case> {};

TEST_P(CallbackException2000, TheLevelDecidesWhatBecomesOfTheException) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jthrow2000");
    std::wstring const settings = QorTest::steps::withoutDorazad(L"239.17.0.62", 16062);
    std::string const rid = dir.file("federate.rid", std::string(settings.begin(), settings.end()));
    QorTest::ProgramRun::Environment const env{{"RTI_RID_FILE", rid},
                                               {"RTI_PID_PATH", dir.file("pids")},
                                               {"QORTEST_JAVA_MAIN", "qortest1516.federation.ThrowingFederate2000"},
                                               {"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", c.level}};
    QorTest::ProgramRun run("qortest_java2000", {c.thrown, QOR_VEHICLES_FDD, "Thrower2000"}, env, {}, 90);
    EXPECT_EQ(run.waitForExit(80), 0) << run.output() << run.errors();
    std::string const& out = run.output();
    for (char const* line : {"cb objectInstanceNameReservationSucceeded Thing-1\n", "called true\n", "end Thrower\n"})
      EXPECT_NE(out.find(line), std::string::npos) << out << run.errors();
    std::string const text = std::string(c.thrown) == "typed"
                                 ? "hla.rti1516.FederateInternalError: thrown by the federate"
                                 : "java.lang.IllegalStateException: thrown by the federate";
    std::size_t const discarded = run.errors().find("Discarding exception ");
    if (c.printed) {
      EXPECT_NE(discarded, std::string::npos) << run.errors();
      EXPECT_NE(run.errors().find(text, discarded), std::string::npos) << run.errors();
    } else {
      EXPECT_EQ(discarded, std::string::npos) << run.errors();
    }
    // At level 2 the RTI receives it as a federate internal error carrying the Java exception's text.
    bool const rethrown =
        (out + run.errors()).find("Caught exception what(FederateInternalError  " + text) != std::string::npos;
    EXPECT_EQ(rethrown, c.level == std::string("2")) << out << run.errors();
  });
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CallbackException2000,
    ::testing::Values(Case{"typed", std::nullopt, false}, Case{"unchecked", std::string("1"), false},
                      Case{"typed", std::string("3"), true}, Case{"unchecked", std::string("3"), true},
                      Case{"unchecked", std::string("2"), false}, Case{"typed", std::string("2"), false}),
    caseName);

// A callback's federate internal error whose text cannot be read (its toString() answers null) reaches the RTI
// as the decoding's own failure, under every level, with the failure's text alone: the callback named no class
// to decode against.
TEST(CallbackException2000, AnUnreadableTextReachesTheRtiAsTheDecodingFailureAlone) {
  for (std::optional<std::string> const& level : {std::optional<std::string>(), std::optional<std::string>("3")}) {
    SCOPED_TRACE(level ? *level : "unset");
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("jnulltext2000");
      std::wstring const settings = QorTest::steps::withoutDorazad(L"239.17.0.62", 16062);
      std::string const rid = dir.file("federate.rid", std::string(settings.begin(), settings.end()));
      QorTest::ProgramRun::Environment const env{{"RTI_RID_FILE", rid},
                                                 {"RTI_PID_PATH", dir.file("pids")},
                                                 {"QORTEST_JAVA_MAIN", "qortest1516.federation.ThrowingFederate2000"},
                                                 {"RTI_JAVA_FEDAMB_EXCEPTION_LEVEL", level}};
      QorTest::ProgramRun run("qortest_java2000", {"nullText", QOR_VEHICLES_FDD, "Thrower2000"}, env, {}, 90);
      EXPECT_EQ(run.waitForExit(80), 0) << run.output() << run.errors();
      std::string const all = run.output() + run.errors();
      for (char const* line : {"cb objectInstanceNameReservationSucceeded Thing-1\n", "called true\n", "end Thrower\n"})
        EXPECT_NE(run.output().find(line), std::string::npos) << all;
      EXPECT_NE(all.find("Caught exception what(FederateInternalError  4)error while decoding exception\n\tException "
                         "Description Preceding : \n) in objectInstanceNameReservationSucceeded"),
                std::string::npos)
          << all;
    });
  }
}

// A federate that closes its own ambassador inside a callback: the ambassador goes only once the evoke call
// that delivered the callback has returned, which then raises, as does every service after it; under the
// asynchronous processing model also while the federate waits outside the RTI and the callback comes on the
// RTI's own thread, where the ambassador goes on another thread. Under each processing model.
struct CloseCase {
  int model;
  bool waitsOutside;
};

void PrintTo(CloseCase const& c, std::ostream* out) {
  *out << "model " << c.model << (c.waitsOutside ? " waiting outside" : " inside evoke");
}

class CloseInsideCallback2000 : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseInsideCallback2000, TheAmbassadorGoesAfterTheCallbackThatClosedIt) {
  CloseCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jclose2000");
    std::wstring const settings = QorTest::steps::withoutDorazad(L"239.17.0.63", 16063) +
                                  L" (setqb RTI_processingModel " + std::to_wstring(c.model) + L")\n";
    std::string const rid = dir.file("federate.rid", std::string(settings.begin(), settings.end()));
    QorTest::ProgramRun::Environment const env{{"RTI_RID_FILE", rid},
                                               {"RTI_PID_PATH", dir.file("pids")},
                                               {"QORTEST_JAVA_MAIN", "qortest1516.federation.ThrowingFederate2000"}};
    QorTest::ProgramRun run("qortest_java2000", {c.waitsOutside ? "closeAsync" : "close", QOR_VEHICLES_FDD, "Closer2000"},
                            env, {}, 90);
    EXPECT_EQ(run.waitForExit(80), 0) << run.output() << run.errors();
    std::string const& out = run.output();
    std::vector<std::string> lines{"cb objectInstanceNameReservationSucceeded Thing-1\n", "closed inside the callback\n"};
    // Under the asynchronous model the callback may come while the federate is between its evoke calls.
    if (!c.waitsOutside && c.model != 3)
      lines.push_back("evoke raised hla.rti1516.RTIinternalError: RTIinternalError  the RTI ambassador has been released\n");
    for (char const* line : {"called true\n", "refused after close: RTIinternalError  the RTI ambassador has been released\n",
                             "end Thrower\n"})
      lines.push_back(line);
    std::size_t at = 0;
    for (std::string const& line : lines) {
      std::size_t const found = out.find(line, at);
      EXPECT_NE(found, std::string::npos) << "lacks " << line << " after the lines before it:\n" << out << run.errors();
      if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(run.errors().find("ERROR: AddressSanitizer"), std::string::npos) << run.errors();
  });
}

INSTANTIATE_TEST_SUITE_P(Models, CloseInsideCallback2000,
                         ::testing::Values(CloseCase{0, false}, CloseCase{1, false}, CloseCase{2, false},
                                           CloseCase{3, false}, CloseCase{3, true}),
                         [](testing::TestParamInfo<CloseCase> const& info) {
                           return "Model" + std::to_string(info.param.model) +
                                  (info.param.waitsOutside ? "WaitingOutside" : "InsideEvoke");
                         });

// A federate regulating on times of its own: each time query makes its own time factory, and the GALT query
// answers with the time the RTI filled where the logical time query copies it. Once its intervals refuse to
// subtract the RTI cannot copy its lookahead, and the query raises RTIinternalError with the interval's text
// rather than returning nothing or letting the interval's own exception out of the service. Through the
// dorazad, which times need.
TEST(LookaheadCopy2000, AnIntervalThatCannotBeCopiedIsRefusedWithItsText) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jlookahead2000");
    daztest::DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.ready()) << "the dorazad or its hubrelay did not start\n" << dorazad.stop();
    std::wstring const settings = daztest::federateSettings() + L"(setqb RTI_timeMgmt 1)\n";
    std::string const rid = dir.file("federate.rid", std::string(settings.begin(), settings.end()));
    QorTest::ProgramRun::Environment const env{
        {"RTI_RID_FILE", rid},
        {"RTI_PID_PATH", dir.file("pids")},
        {"QORTEST_JAVA_MAIN", "qortest1516.federation.ThrowingFederate2000"},
        {"RTI_JAVA_TIME_CLASS", "qortest1516/federation/PickyTimes$TimeFactory"},
        {"RTI_JAVA_TIME_INTERVAL_CLASS", "qortest1516/federation/PickyTimes$IntervalFactory"}};
    QorTest::ProgramRun run("qortest_java2000", {"lookahead", QOR_VEHICLES_FDD, "Lookahead2000"}, env, {}, 90);
    EXPECT_EQ(run.waitForExit(80), 0) << run.output() << run.errors();
    std::string const& out = run.output();
    for (char const* line : {"regulating true lookahead 1.0\n", "time factories for two queries 2\n",
                             "a GALT query copies 1 time less than a logical time query\n",
                             "lookahead refused hla.rti1516.RTIinternalError: RTIinternalError  the lookahead could "
                             "not be copied: java.lang.IllegalStateException: refused by the federate's interval\n",
                             "end Lookahead\n"})
      EXPECT_NE(out.find(line), std::string::npos) << out << run.errors();
    EXPECT_EQ(run.errors().find("JNI call made with exception pending"), std::string::npos) << run.errors();
    dorazad.stop();
  });
}

// A federate written to the published API alone compiles against the jar and gets its ambassador from the
// factory's getRtiAmbassador. Without the dorazad.
TEST(StandardApi2000, AFederateOfThePublishedDeclarationsRuns) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jstandard2000");
    std::wstring const settings = QorTest::steps::withoutDorazad(L"239.17.0.64", 16064);
    std::string const rid = dir.file("federate.rid", std::string(settings.begin(), settings.end()));
    QorTest::ProgramRun::Environment const env{{"RTI_RID_FILE", rid},
                                               {"RTI_PID_PATH", dir.file("pids")},
                                               {"QORTEST_JAVA_MAIN", "qortest1516.federation.StandardCalls2000"}};
    QorTest::ProgramRun run("qortest_java2000", {QOR_VEHICLES_FDD}, env, {}, 90);
    EXPECT_EQ(run.waitForExit(80), 0) << run.output() << run.errors();
    EXPECT_NE(run.output().find("created and destroyed\n1 passed, 0 failed\n"), std::string::npos)
        << run.output() << run.errors();
  });
}

}  // namespace
