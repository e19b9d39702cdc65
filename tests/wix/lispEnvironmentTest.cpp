// The environment as native callers use it: functions, special forms, parameters, copies and traces.

#include "lispTestUtil.h"

namespace lisptest {
namespace {

// Native functions receive the evaluated arguments as one list; with answer at 42, the argument
// below is 43 and the result 86.
DtlObjPtr twice(const DtlObjPtr& args, const DtlObjPtr&) { return DtlObjPtr(2 * DtcCar(args)->fixnum()); }
// Gives back the first argument as it arrives: unevaluated when registered as a special form,
// already evaluated when registered as a function. The test registers it both ways.
DtlObjPtr firstForm(const DtlObjPtr& args, const DtlObjPtr&) { return DtcCar(args); }
// Returns a null pointer, which must show up in Lisp as nil when the result is put in a list.
DtlObjPtr nothing(const DtlObjPtr&, const DtlObjPtr&) { return DtlObjPtr(); }

TEST(WixEnvironment, NativeFunctionsSpecialFormsAndParameters) {
  DtWixEnvironment env;
  EXPECT_STREQ(env.setFunction("twice", twice)->pname(), "twice");
  env.setSpecialForm("first-form", firstForm);
  env.setParameter("answer", DtlObjPtr(42));
  env.setFunction("nothing", nothing);
  EXPECT_EQ(env.loadLispExpr("(twice (+ answer 1))", 0)->fixnum(), 86);
  EXPECT_EQ(printed(env.loadLispExpr("(first-form (+ 1 2))", 0)), "(+ 1 2)");
  EXPECT_EQ(env.loadLispExpr("(list (nothing))", 0)->car(), DtlObjPtr::nil());
  // A later binding replaces an earlier one.
  env.setFunction("twice", firstForm);
  EXPECT_EQ(env.loadLispExpr("(twice 5 6)", 0)->fixnum(), 5);
  EXPECT_TRUE(env.lookup("absent").isNull());
}

// A copy gets no frame instead of sharing the one in env, so loads on it return null and
// registerVar returns 0. Assigning env to the copy does not give it a frame either.
TEST(WixEnvironment, CopiesHoldNoFrameAndWarn) {
  DtWixEnvironment env;
  StreamCapture warn(DtWarn);
  DtWixEnvironment copy(env);
  EXPECT_NE(warn.text().find("WARNING: Copy constructor not implemented for DtWixEnvironment\n"), std::string::npos);
  EXPECT_TRUE(copy.env().isNull());
  EXPECT_TRUE(copy.loadLispExpr("(+ 1 2)", 0).isNull());
  int x = 0;
  EXPECT_EQ(copy.registerVar("x", &x), 0);
  warn.clear();
  // Self-assignment is silent, so the warning expected below comes from the next assignment alone.
  env = env;
  EXPECT_EQ(warn.text(), "");
  copy = env;
  EXPECT_NE(warn.text().find("WARNING: Assignment operator not implemented for DtWixEnvironment\n"), std::string::npos);
  EXPECT_TRUE(copy.env().isNull());
}

TEST(WixEnvironment, DebugTracesAreWrittenWhileTheFlagIsSet) {
  DtWixEnvironment env;
  StreamCapture info(DtInfo);
  ::testing::internal::CaptureStdout();
  DtLispDebugOn = true;
  // The sum is folded from the right: 2 + 0.5 = 2.5 is traced first, then 1 + 2.5 = 3.5. The load
  // returns the value of the last form, the cond, hence 1.
  DtlObjPtr r = env.loadLispExpr("(+ 1 2 0.5) (* 2 3) (- 5 1) (logior 1 2) (string->number \"7\") (cond (t 1))", 0);
  // The flag is global, so it is cleared before the checks and not left on for later tests.
  DtLispDebugOn = false;
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(r->fixnum(), 1);
  EXPECT_NE(info.text().find("(plus 2 0.500000) ==> 2.500000\n"), std::string::npos) << info.text();
  EXPECT_NE(info.text().find("(plus 1 2.500000) ==> 3.500000\n"), std::string::npos);
  EXPECT_NE(info.text().find("(mul 2 3) ==> 6\n"), std::string::npos);
  EXPECT_NE(info.text().find("(sub 5 1) ==> 4\n"), std::string::npos);
  EXPECT_NE(info.text().find("(logior 0x1 0x2) ==> 0x3\n"), std::string::npos);
  EXPECT_NE(out.find("EVALing "), std::string::npos);
  EXPECT_NE(out.find("clause "), std::string::npos);
}

// A cond clause and its test are traced before the test runs, so what the test itself traces, or an error it
// raises, follows them; its result after.
TEST(WixEnvironment, CondTracesEachClauseBeforeItsTestRuns) {
  DtWixEnvironment env;
  StreamCapture info(DtInfo, 2);
  ::testing::internal::CaptureStdout();
  DtLispDebugOn = true;
  env.loadLispExpr("(cond ((prin1 5) 1))", 0);
  DtLispDebugOn = false;
  std::string const out = ::testing::internal::GetCapturedStdout();
  std::size_t const clause = out.find("clause ((prin1 5) 1)");
  std::size_t const predicate = out.find("Predicate (prin1 5)");
  std::size_t const evaluated = out.find("EVALing (prin1 5)");
  std::size_t const result = out.find("Predicate result 5");
  // find returns npos, the largest size_t, for missing text. Once result is known to be found, a
  // missing earlier line makes one of the comparisons below fail as well, so it needs no check of
  // its own.
  ASSERT_NE(result, std::string::npos) << out;
  EXPECT_LT(clause, predicate) << out;
  EXPECT_LT(predicate, evaluated) << out;
  EXPECT_LT(evaluated, result) << out;
}

// Each trace line, from the text that draws it. Traces on the information stream need only the debug flag;
// those on standard output also need a notify level above 1.
TEST(WixEnvironment, EachTraceLineComesFromItsStep) {
  // One text may appear in several rows, one for each expected line. A null field is not checked.
  struct Case {
    char const* text;
    char const* info;    // expected on the information stream, or null
    char const* stdOut;  // expected on standard output, or null
  };
  // The getenv row expects v, so it stands ahead of the putenv row that stores w.
  setenv("QOR_LISP_TRACE_TEST", "v", 1);
  Case const cases[] = {
      {"(+ 1 2)", "(plus 1 2) ==> 3\n", nullptr},
      {"(+ 1.5 2.5)", "(plus 1.500000 2.500000) ==> 4.000000\n", nullptr},
      {"(+ 1 2.5)", "(plus 1 2.500000) ==> 3.500000\n", nullptr},
      {"(+ 1.5 2)", "(plus 1.500000 2) ==> 3.500000\n", nullptr},
      {"(* 2 3)", "(mul 2 3) ==> 6\n", nullptr},
      {"(* 2.0 3.0)", "(mul 2.000000 3.000000) ==> 6.000000\n", nullptr},
      {"(* 2 3.0)", "(mul 2 3.000000) ==> 6.000000\n", nullptr},
      {"(* 2.0 3)", "(mul 2.000000 3) ==> 6.000000\n", nullptr},
      {"(- 5 1)", "(sub 5 1) ==> 4\n", nullptr},
      {"(- 5.0 1.0)", "(sub 5.000000 1.000000) ==> 4.000000\n", nullptr},
      {"(- 5 1.0)", "(sub 5 1.000000) ==> 4.000000\n", nullptr},
      {"(- 5.0 1)", "(sub 5.000000 1) ==> 4.000000\n", nullptr},
      {"(logior 1 2)", "(logior 0x1 0x2) ==> 0x3\n", nullptr},
      {"(string->number \"7\")", "(string->number \"7\") ==> \"7\")\n", nullptr},
      {"(number->string 12)", "(number->string \"12\") ==> \"12\")\n", nullptr},
      {"(getenv \"QOR_LISP_TRACE_TEST\")", "(getenv \"QOR_LISP_TRACE_TEST\") ==> \"v\")\n", nullptr},
      {"; ab\n1", "[ ]\n[a]\n[b]\nflushed until [\n]\n", nullptr},
      {"(quote x)", nullptr, "QUOTE(x)"},
      {"(setq a 1)", nullptr, "SETQ(a 1)"},
      {"(setq a 1) (setqb a 2)", nullptr, "(setq-variable a"},
      {"(putenv \"QOR_LISP_TRACE_TEST\" \"w\")", nullptr, "putenv \"QOR_LISP_TRACE_TEST\""},
      {"(putenv \"QOR_LISP_TRACE_TEST\" \"v\")", nullptr, "     ==> \"v\""},
      {"(cond (nil 1) (t 2))", nullptr, "clause (nil 1)"},
      {"(cond (nil 1) (t 2))", nullptr, "Predicate result t"},
      {"(+ 1 2)", nullptr, "EVALing (+ 1 2)"},
  };
  // Steps that take no two operands trace nothing.
  char const* const silent[] = {"(+ 5)", "(- 5)", "(/ 6 3)", "(abs -1)", "(getenv \"QOR_LISP_TRACE_UNSET\")"};
  for (Case const& c : cases) {
    for (int level : {1, 2}) {
      // A new environment for each run keeps a variable such as a from one row out of the next.
      DtWixEnvironment env;
      StreamCapture info(DtInfo, level);
      ::testing::internal::CaptureStdout();
      DtLispDebugOn = true;
      env.loadLispExpr(c.text, 0);
      DtLispDebugOn = false;
      std::string const out = ::testing::internal::GetCapturedStdout();
      if (c.info && level == 2) {
        EXPECT_NE(info.text().find(c.info), std::string::npos) << c.text << "\n" << info.text();
      }
      if (c.stdOut) {
        // One comparison covers both levels: the line must be there at level 2 and absent at level
        // 1.
        EXPECT_EQ(out.find(c.stdOut) != std::string::npos, level == 2) << c.text << " at level " << level << "\n"
                                                                       << out;
      }
    }
  }
  // Other traces, such as EVALing, may still reach standard output, so that is captured and
  // dropped; the check is for an operation line with ==> on the information stream.
  for (char const* text : silent) {
    DtWixEnvironment env;
    StreamCapture info(DtInfo, 2);
    ::testing::internal::CaptureStdout();
    DtLispDebugOn = true;
    env.loadLispExpr(text, 0);
    DtLispDebugOn = false;
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(info.text().find("==>"), std::string::npos) << text << "\n" << info.text();
  }
  // Without the flag nothing is traced.
  DtWixEnvironment env;
  // Level 2 would let both kinds of trace through, so the cleared flag alone accounts for the
  // silence.
  StreamCapture info(DtInfo, 2);
  ::testing::internal::CaptureStdout();
  env.loadLispExpr("(+ 1 2) (quote x) (cond (t 1))", 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(info.text().find("==>"), std::string::npos) << info.text();
  // The variable belongs to the whole process, so it is removed for the tests that follow.
  unsetenv("QOR_LISP_TRACE_TEST");
}

}  // namespace
}  // namespace lisptest
