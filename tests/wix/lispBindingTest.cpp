// Native variables bound to Lisp names, and loading files and texts into them.

#include <QOR/qzutil/qzString.h>
#include <QOR/wix/dtcParam.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "lispTestUtil.h"

namespace lisptest {
namespace {

// One native variable of every kind, registered in a fresh environment.
class BindingFixture : public ::testing::Test {
 protected:
  // registerVar returns 1 on success and keeps the variable's address: a load copies the native
  // values into Lisp first and copies Lisp values back afterwards.
  BindingFixture() {
    EXPECT_EQ(myEnv.registerVar("vFloat", &myFloat), 1);
    EXPECT_EQ(myEnv.registerVar("vDouble", &myDouble), 1);
    EXPECT_EQ(myEnv.registerVar("vInt", &myInt), 1);
    EXPECT_EQ(myEnv.registerVar("vUlong", &myUlong), 1);
    EXPECT_EQ(myEnv.registerVar("vLong", &myLong), 1);
    EXPECT_EQ(myEnv.registerVar("vUint", &myUint), 1);
    EXPECT_EQ(myEnv.registerVar("vUshort", &myUshort), 1);
    EXPECT_EQ(myEnv.registerVar("vShort", &myShort), 1);
    EXPECT_EQ(myEnv.registerVar("vChars", &myChars), 1);
    EXPECT_EQ(myEnv.registerVar("vString", &myString), 1);
  }
  // Reads the binding through lookup, which copies nothing, so it can differ from the native
  // variable until the next load.
  std::string lisp(const char* name) { return printed(myEnv.lookup(name)); }
  DtlObjPtr expr(const char* text) { return myEnv.loadLispExpr(text, 0); }

  float myFloat = 1.5f;
  double myDouble = 2.25;
  int myInt = 7;
  unsigned long myUlong = 9;
  long myLong = -3;
  unsigned int myUint = 11;
  unsigned short myUshort = 65535;
  short myShort = -2;
  char* myChars = nullptr;
  DtString myString = "hello";
  // Declared last, so the variables above exist before the environment that points to them and are
  // destroyed after it.
  DtWixEnvironment myEnv;
};

TEST_F(BindingFixture, RegistrationCopiesNativeValuesIntoLisp) {
  EXPECT_EQ(lisp("vFloat"), "1.500000");
  EXPECT_EQ(lisp("vDouble"), "2.250000");
  EXPECT_EQ(lisp("vInt"), "7");
  EXPECT_EQ(lisp("vUlong"), "9");
  EXPECT_EQ(lisp("vLong"), "-3");
  EXPECT_EQ(lisp("vUint"), "11");
  EXPECT_EQ(lisp("vUshort"), "65535");
  EXPECT_EQ(lisp("vShort"), "-2");
  EXPECT_EQ(lisp("vChars"), "(unbound string)");
  EXPECT_EQ(lisp("vString"), "\"hello\"");
}

// Values that do not fit wrap as in a C++ conversion: -1 becomes ULONG_MAX or UINT_MAX, 65537
// becomes 65537 - 65536 = 1, and 40000 becomes 40000 - 65536 = -25536. The integer 3 is widened
// for the double.
TEST_F(BindingFixture, AssignmentsInLispReachEveryNativeKind) {
  expr(
      "(setqb vFloat 0.1) (setqb vDouble 3) (setqb vInt -5) (setqb vUlong -1) (setqb vLong -7)"
      "(setqb vUint -1) (setqb vUshort 65537) (setqb vShort 40000) (setqb vChars \"abc\")"
      "(setqb vString \"world\")");
  EXPECT_EQ(myFloat, 0.1f);
  EXPECT_EQ(myDouble, 3.0);
  EXPECT_EQ(myInt, -5);
  EXPECT_EQ(myUlong, ULONG_MAX);
  EXPECT_EQ(myLong, -7);
  EXPECT_EQ(myUint, UINT_MAX);
  EXPECT_EQ(myUshort, 1);
  EXPECT_EQ(myShort, static_cast<short>(40000 - 65536));
  ASSERT_NE(myChars, nullptr);
  EXPECT_STREQ(myChars, "abc");
  // The native pointer holds its own copy, not the Lisp string's characters.
  EXPECT_NE(myChars, myEnv.lookup("vChars")->string());
  EXPECT_EQ(myString, "world");
}

// Nothing is assigned in Lisp here. The load must copy 99 in before it evaluates the list, or the
// list would still hold 7.
TEST_F(BindingFixture, NativeChangesReachLispAtTheNextLoad) {
  myInt = 99;
  myString = "next";
  EXPECT_EQ(expr("(list vInt vString)")->car()->fixnum(), 99);
  EXPECT_EQ(lisp("vString"), "\"next\"");
}

// Lisp shows just the low 32 bits as a signed number, so 2^32 + 5 reads as 5 and 2^32 - 1 reads as
// -1. Copying those back would turn the native value into 5 or ULONG_MAX, so a load that does not
// assign the variable must leave the native one alone.
TEST_F(BindingFixture, UnsignedLongKeepsAllSixtyFourBits) {
  myUlong = (1UL << 32) + 5;
  expr("(setq unrelated 1)");
  EXPECT_EQ(lisp("vUlong"), "5");
  EXPECT_EQ(myUlong, (1UL << 32) + 5);
  myUlong = (1UL << 32) - 1;
  expr("(setq unrelated 2)");
  EXPECT_EQ(lisp("vUlong"), "-1");
  EXPECT_EQ(myUlong, (1UL << 32) - 1);
  myLong = (1L << 40) + 3;
  expr("(setq unrelated 3)");
  EXPECT_EQ(myLong, (1L << 40) + 3);
  // An assignment from Lisp still takes effect.
  expr("(setqb vUlong 12)");
  EXPECT_EQ(myUlong, 12u);
}

// 2^31 does not fit a signed 32-bit integer and shows as -2147483648; the same bits read as
// unsigned give 2147483648 again.
TEST_F(BindingFixture, UnsignedIntRoundTripsItsBitPattern) {
  myUint = 1u << 31;
  expr("(setq unrelated 1)");
  EXPECT_EQ(lisp("vUint"), "-2147483648");
  EXPECT_EQ(myUint, 1u << 31);
}

// A value of the wrong kind does not stop the load: all three assignments are reported in one run.
// These warnings go to standard error, not to DtWarn, hence the different capture.
TEST_F(BindingFixture, WrongKindWarnsAndKeepsNativeValue) {
  ::testing::internal::CaptureStderr();
  expr("(setqb vInt \"text\") (setqb vDouble 'sym) (setqb vString 5)");
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(myInt, 7);
  EXPECT_EQ(myDouble, 2.25);
  EXPECT_EQ(myString, "hello");
  EXPECT_NE(err.find("Lisp Warning: Variable vInt should be an integer, not \"text\""), std::string::npos) << err;
  EXPECT_NE(err.find("Variable vDouble should be a float, not sym"), std::string::npos) << err;
  EXPECT_NE(err.find("Variable vString should be a string, not 5"), std::string::npos) << err;
  // The next load resets the Lisp binding from the native value.
  expr("(setq unrelated 1)");
  EXPECT_EQ(lisp("vInt"), "7");
}

// 3.0 is refused for the int although it has no fraction, since the kind decides and not the
// value; 4 becomes 4.0 without loss.
TEST_F(BindingFixture, FloatToIntegerIsRefusedIntegerToDoubleAccepted) {
  ::testing::internal::CaptureStderr();
  expr("(setqb vInt 3.0) (setqb vDouble 4)");
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(myInt, 7);
  EXPECT_EQ(myDouble, 4.0);
}

TEST_F(BindingFixture, RegisteringABoundNameIsRefused) {
  int other = 0;
  StreamCapture warn(DtWarn);
  EXPECT_EQ(myEnv.registerVar("list", &other), 0);
  EXPECT_EQ(myEnv.registerVar("vInt", &other), 0);
  EXPECT_NE(warn.text().find("DtcRegister: list is already bound\n"), std::string::npos);
  EXPECT_NE(warn.text().find("DtcRegister: vInt is already bound\n"), std::string::npos);
  EXPECT_EQ(myInt, 7);
}

// The offsets within one text prove the order. DtNotifyLevel comes first because the environment
// registers it before the fixture adds its own variables.
TEST_F(BindingFixture, PrintRegisteredListsVariablesInRegistrationOrder) {
  StreamCapture info(DtInfo);
  expr("(print-registered)");
  const std::string& t = info.text();
  std::size_t level = t.find("(setqb DtNotifyLevel ");
  std::size_t f = t.find("(setqb vFloat 1.500000)\n");
  std::size_t s = t.find("(setqb vString \"hello\")\n");
  ASSERT_NE(level, std::string::npos) << t;
  ASSERT_NE(f, std::string::npos) << t;
  ASSERT_NE(s, std::string::npos) << t;
  EXPECT_LT(level, f);
  EXPECT_LT(f, s);
  info.clear();
  // The same call from inside a function's frame prints nothing.
  expr("((lambda () (print-registered)))");
  EXPECT_EQ(info.text(), "");
}

// DtNotifyLevel is global to the process, so it is put back for later tests. EXPECT_EQ lets the
// test run on to that line after a failure, where ASSERT_EQ would return first.
TEST_F(BindingFixture, NotifyLevelIsBoundAndWrittenBack) {
  int saved = DtNotifyLevel;
  expr("(setqb DtNotifyLevel 4)");
  EXPECT_EQ(DtNotifyLevel, 4);
  DtNotifyLevel = saved;
}

TEST_F(BindingFixture, ParamRecordsConvertOnTheirOwn) {
  DtcUserInt* record = nullptr;
  int native = 3;
  record = new DtcUserInt("direct", &native, myEnv.env());
  EXPECT_EQ(DtcRegister(record, myEnv.env(), nullptr), 1);
  // The caller owns the array that eval2str returns, and unique_ptr<char[]> frees it with
  // delete[].
  std::unique_ptr<char[]> text(record->eval2str());
  EXPECT_STREQ(text.get(), "3");
  DtcResetLisp(record->symbol(), 3, myEnv.env());
  DtlObjPtr before = myEnv.lookup("direct");
  DtcResetLisp(record->symbol(), 3, myEnv.env());
  EXPECT_EQ(myEnv.lookup("direct"), before);
  double d = 0;
  EXPECT_EQ(DtcSetIfBoundp("absentName", &d, myEnv.env()), 0);
}

// Loading files.

class LoadFixture : public BindingFixture {
 protected:
  TempDir myDir;
};

TEST_F(LoadFixture, FileLoadAnnouncesItselfAndCopiesBack) {
  std::string path = myDir.file("rid.wix", "; settings\n(setqb vInt 42)\n(setqb vString \"from file\")\n");
  StreamCapture info(DtInfo);
  DtlObjPtr result = myEnv.loadLispFile(path.c_str(), 1);
  EXPECT_NE(info.text().find("Loading Config File: " + path + "\n"), std::string::npos);
  EXPECT_EQ(myInt, 42);
  EXPECT_EQ(myString, "from file");
  EXPECT_EQ(printed(result), "vString");
}

// The finished forms of a file reach the native variables even when a later one fails, so 1 and
// 2.5 stay. The fourth form is not run and vShort keeps -2.
TEST_F(LoadFixture, ThirdFormFailingKeepsTheFirstTwo) {
  const char* text = "(setqb vInt 1)\n(setqb vDouble 2.5)\n(car nil)\n(setqb vShort 9)\n";
  std::string path = myDir.file("bad.wix", text);
  StreamCapture warn(DtWarn);
  EXPECT_TRUE(myEnv.loadLispFile(path.c_str(), 1).isNull());
  EXPECT_EQ(myInt, 1);
  EXPECT_EQ(myDouble, 2.5);
  EXPECT_EQ(myShort, -2);
  // The report names the file, the line and what is wrong, and no internal type, function or source file.
  EXPECT_EQ(warn.text(), "Caught exception loading LISP file: " + path + " line 3: WIX Error: car of non-cons\n");
}

// Unlike a file, an expression text copies nothing back unless all its forms succeed. The Lisp
// side keeps the 1 that was set before the error, until the next load overwrites it with the
// native 7.
TEST_F(LoadFixture, FailingExpressionLeavesNativeVariablesUntouched) {
  StreamCapture warn(DtWarn);
  EXPECT_TRUE(expr("(setqb vInt 1) (setqb vDouble 2.5) (car nil)").isNull());
  EXPECT_EQ(myInt, 7);
  EXPECT_EQ(myDouble, 2.25);
  EXPECT_EQ(warn.text(), "Caught exception loading LISP expression: WIX Error: car of non-cons\n");
  EXPECT_EQ(lisp("vInt"), "1");
}

TEST_F(LoadFixture, MissingFilesWarnOnlyWhenAsked) {
  StreamCapture warn(DtWarn);
  std::string missing = myDir.path() + "/nothing.wix";
  EXPECT_TRUE(myEnv.loadLispFile(missing.c_str(), 0).isNull());
  EXPECT_EQ(warn.text(), "");
  EXPECT_TRUE(myEnv.loadLispFile(missing.c_str(), 1).isNull());
  EXPECT_EQ(warn.text(), "Couldn't open " + missing + "\n");
}

// Reading stops at the symbol eof, so the assignment of 6 is not reached. A file of comments has
// no form to evaluate and gives null.
TEST_F(LoadFixture, EofSymbolEndsTheLoad) {
  std::string path = myDir.file("eof.wix", "(setqb vInt 5) eof (setqb vInt 6)");
  myEnv.loadLispFile(path.c_str(), 1);
  EXPECT_EQ(myInt, 5);
  std::string comments = myDir.file("comments.wix", "; nothing\n; here");
  EXPECT_TRUE(myEnv.loadLispFile(comments.c_str(), 1).isNull());
}

TEST_F(LoadFixture, RelativeNamesAreTriedUnderTheLoadPaths) {
  myDir.file("inpath.wix", "(setqb vInt 77)");
  DtlAddLoadPath(myDir.path().c_str());
  myEnv.loadLispFile("inpath.wix", 1);
  // The load paths belong to no single environment, so they are cleared before another test can
  // search them.
  DtlClearLoadPaths();
  EXPECT_EQ(myInt, 77);
}

// The search passes over none, which does not exist, and a/cfg.wix, which holds just a comment and
// so yields no value, and takes b/cfg.wix. The slash after b checks that a directory may end in
// one.
TEST_F(LoadFixture, DirectorySearchSkipsCopiesWithoutValue) {
  std::string a = myDir.path() + "/a";
  std::string b = myDir.path() + "/b";
  std::filesystem::create_directory(a);
  std::filesystem::create_directory(b);
  QorTest::TempDir::writeFile(a + "/cfg.wix", "; empty\n");
  QorTest::TempDir::writeFile(b + "/cfg.wix", "(setqb vInt 13)\n");
  std::string text = "(load '(\"" + myDir.path() + "/none\" \"" + a + "\" \"" + b + "/\") \"cfg.wix\")";
  expr(text.c_str());
  EXPECT_EQ(myInt, 13);
  StreamCapture warn(DtWarn);
  DtlObjPtr none = expr("(load '(\"/nonexistent-wix-dir\") \"cfg.wix\")");
  EXPECT_EQ(none, DtlObjPtr::nil());
  EXPECT_NE(warn.text().find("Couldn't find cfg.wix\n"), std::string::npos);
}

// The loaded forms run in the caller's frame: fromInner is still bound to 3 afterwards, and the
// last form gives 3 + 1 = 4.
TEST_F(LoadFixture, LoadBuiltinLoadsIntoTheCallingFrame) {
  std::string path = myDir.file("inner.wix", "(setq fromInner 3) (+ fromInner 1)");
  std::string text = "(load \"" + path + "\" 'ignored)";
  EXPECT_EQ(expr(text.c_str())->fixnum(), 4);
  EXPECT_EQ(lisp("fromInner"), "3");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(expr("(load 5)"), DtlObjPtr::nil());
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Lisp Error: Wrong type arg to DtlLoad 5");
}

// The first character and the presence of = decide how the text is taken: an opening bracket
// starts an expression, name=value is an assignment, and the remaining texts are file names.
TEST_F(LoadFixture, FileOrExpressionOrAssignment) {
  char expression[] = "(setqb vInt 21)";
  myEnv.loadLispFileOrExpr(expression, 0);
  EXPECT_EQ(myInt, 21);
  char assignment[] = "vString=\"assigned\"";
  myEnv.loadLispFileOrExpr(assignment, 0);
  EXPECT_EQ(myString, "assigned");
  // The = is overwritten with a blank in the caller's buffer, so the argument must be writable
  // memory, not a string literal.
  EXPECT_STREQ(assignment, "vString \"assigned\"");
  char number[] = "vInt=8";
  myEnv.loadLispFileOrExpr(number, 0);
  EXPECT_EQ(myInt, 8);
  std::string path = myDir.file("f.wix", "(setqb vInt 31)");
  std::string name = path;
  myEnv.loadLispFileOrExpr(&name[0], 0);
  EXPECT_EQ(myInt, 31);
  StreamCapture warn(DtWarn);
  char unknown[] = "noSuchName=1";
  myEnv.loadLispFileOrExpr(unknown, 0);
  EXPECT_NE(warn.text().find("Lisp Warning: can't set unbound variable: noSuchName"), std::string::npos);
  // A blank before "(" makes it a file name.
  char blank[] = " (setqb vInt 1)";
  myEnv.loadLispFileOrExpr(blank, 1);
  EXPECT_EQ(myInt, 31);
}

// The marker file appears if a system form runs, so its absence shows that the value was taken as
// data. The first text closes the bracket early and is rejected as a whole, leaving vInt at 7. The
// second value is quoted and arrives as a list, the wrong kind for vString, which keeps hello.
TEST_F(LoadFixture, AssignmentValueIsQuotedNeverEvaluatedOrSpliced) {
  std::string marker = myDir.path() + "/ran";
  StreamCapture warn(DtWarn);
  std::string injected = "vInt=1) (system \"touch " + marker + "\") (setqb vInt 2";
  myEnv.loadLispFileOrExpr(&injected[0], 0);
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(myInt, 7);
  EXPECT_NE(warn.text().find("Caught exception loading LISP expression: "), std::string::npos);
  std::string call = "vString=(system \"touch " + marker + "\")";
  ::testing::internal::CaptureStderr();
  myEnv.loadLispFileOrExpr(&call[0], 0);
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(myString, "hello");
}

}  // namespace
}  // namespace lisptest
