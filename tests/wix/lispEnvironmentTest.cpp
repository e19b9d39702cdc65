// The environment as native callers use it: functions, special forms, parameters, copies and traces.

#include "lispTestUtil.h"

namespace lisptest {
namespace {

DtlObjPtr twice(const DtlObjPtr& args, const DtlObjPtr&) { return DtlObjPtr(2 * DtcCar(args)->fixnum()); }
DtlObjPtr firstForm(const DtlObjPtr& args, const DtlObjPtr&) { return DtcCar(args); }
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
  DtlObjPtr r = env.loadLispExpr("(+ 1 2 0.5) (* 2 3) (- 5 1) (logior 1 2) (string->number \"7\") (cond (t 1))", 0);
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

}  // namespace
}  // namespace lisptest
