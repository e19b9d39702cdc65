// Built-ins that reach the process: commands, the environment, exit, and restricted evaluation.

#include <filesystem>

#include "lispTestUtil.h"

namespace lisptest {
namespace {

using ProcessFixture = LispFixture;

// The value is the exit code itself, 3, and not the raw wait status in which POSIX systems pack
// it.
TEST_F(ProcessFixture, SystemReturnsTheExitCode) {
  EXPECT_EQ(show("(system \"exit 3\")"), "3");
  EXPECT_EQ(show("(system \"true\")"), "0");
}

TEST_F(ProcessFixture, PopenReturnsOutputLines) {
  // The Lisp text holds a backslash and an n, which the reader keeps as they are; the shell's
  // printf turns them into the line break that separates the two strings.
  EXPECT_EQ(show("(popen \"printf 'a\\nbc\\n'\")"), "(\"a\" \"bc\")");
  EXPECT_EQ(show("(popen \"true\")"), "nil");
  // Output that ends without a line break still yields its last line.
  EXPECT_EQ(show("(popen \"printf 'last'\")"), "(\"last\")");
  // The command prints 250 zeros, of which 199 are kept; the rest of the line is dropped and does
  // not become a second element.
  std::string longLine = show("(popen \"printf '%0250d\\n' 0\")");
  EXPECT_EQ(longLine, "(\"" + std::string(199, '0') + "\")");
}

TEST_F(ProcessFixture, PutenvAndGetenv) {
  EXPECT_EQ(show("(putenv \"WIX_TEST_PUT\" \"v1\")"), "\"v1\"");
  // Reads the real process environment, which shows that putenv does more than keep the value
  // inside Lisp.
  EXPECT_STREQ(std::getenv("WIX_TEST_PUT"), "v1");
  EXPECT_EQ(show("(getenv \"WIX_TEST_PUT\")"), "\"v1\"");
  EXPECT_EQ(show("(getenv 'WIX_TEST_PUT)"), "\"v1\"");
  // An = would end the name early in the environment, so such a name is refused with nil and not
  // with an error.
  EXPECT_EQ(show("(putenv \"BAD=NAME\" \"x\")"), "nil");
  // The variable belongs to the whole process and outlives the fixture, so it is removed for the
  // tests that follow.
  unsetenv("WIX_TEST_PUT");
}

// The name is checked before the value is evaluated. The marker file tells the difference, since
// the result is nil either way.
TEST_F(ProcessFixture, SetqbOfUnboundNameDoesNotRunItsValue) {
  TempDir dir;
  std::string marker = dir.path() + "/ran";
  std::string text = "(setqb nowhere (system \"touch " + marker + "\"))";
  StreamCapture warn(DtWarn);
  EXPECT_EQ(show(text.c_str()), "nil");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

// Googletest runs each of these statements in a child process, so ending it leaves the test run
// alive. A flonum is cut to an integer, so 2.9 exits with 2.
TEST(LispProcessDeath, ExitAndAbortEndTheProcess) {
  EXPECT_EXIT(
      {
        DtWixEnvironment env;
        env.loadLispExpr("(exit 2.9)", 0);
      },
      ::testing::ExitedWithCode(2), "");
  EXPECT_EXIT(
      {
        DtWixEnvironment env;
        env.loadLispExpr("(exit)", 0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_DEATH(
      {
        DtWixEnvironment env;
        env.loadLispExpr("(abort)", 0);
      },
      "");
}

// Text from another process runs with the process-reaching built-ins refused.
class RestrictedFixture : public LispFixture {
 protected:
  // The mark is set before any test body runs, so each test starts with an environment that is
  // already restricted.
  RestrictedFixture() { myEnv.setRestricted(true); }
};

TEST_F(RestrictedFixture, ProcessBuiltinsAreRefusedWithAClearError) {
  TempDir dir;
  std::string marker = dir.path() + "/ran";
  std::string path = dir.file("x.wix", "(setq loaded 1)");
  // The last two rows call system from a function's frame and from a new child frame: the mark has
  // to hold there as well as in the global frame.
  const std::string texts[] = {
      "(system \"touch " + marker + "\")",
      "(popen \"touch " + marker + "\")",
      "(putenv \"WIX_TEST_RESTRICTED\" \"1\")",
      "(load \"" + path + "\")",
      "(exit 3)",
      "(abort)",
      "((lambda () (system \"touch " + marker + "\")))",
      "(eval '(system \"true\") (make-frame (the-frame)))",
  };
  // Matched to texts by index, and this array sets the length of the loop, so a row added to one
  // needs its partner in the other.
  const char* names[] = {"system", "popen", "putenv", "load", "exit", "abort", "system", "system"};
  for (std::size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
    EXPECT_EQ(error(texts[i].c_str()),
              std::string("DtException: WIX Error: ") + names[i] + " is not available in restricted evaluation")
        << texts[i];
  }
  // The messages alone would not show that nothing ran first; the missing file, the unset variable
  // and the unbound name do.
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(std::getenv("WIX_TEST_RESTRICTED"), nullptr);
  EXPECT_EQ(error("loaded"), "DtException: WIX Error: Unbound symbol loaded");
  // Everything else still works.
  EXPECT_EQ(show("(let ((x 2)) (* x 21))"), "42");
  EXPECT_TRUE(myEnv.restricted());
}

// Neither an alias of a built-in nor a helper defined before the text arrived reopens the process.
TEST_F(ProcessFixture, RestrictionCoversAliasesAndEarlierDefinitions) {
  TempDir dir;
  std::string marker = dir.path() + "/ran";
  // Both are made while system is still allowed. sys is bound to the same built-in object, which
  // is why the refusal names system and not sys.
  evalAll("(define (run c) (system c)) (setq sys system)");
  myEnv.setRestricted(true);
  const std::string texts[] = {
      "(run \"touch " + marker + "\")",
      "(sys \"touch " + marker + "\")",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(error(text.c_str()), "DtException: WIX Error: system is not available in restricted evaluation") << text;
  }
  EXPECT_FALSE(std::filesystem::exists(marker));
  // Text evaluated under the mark may have rebound anything, so the mark stays.
  StreamCapture warn(DtWarn);
  // Lifting the mark is refused with a warning and without an exception, so a caller has to ask
  // restricted() to learn the outcome.
  myEnv.setRestricted(false);
  EXPECT_NE(warn.text().find("cannot be lifted"), std::string::npos);
  EXPECT_TRUE(myEnv.restricted());
  EXPECT_EQ(error(("(run \"touch " + marker + "\")").c_str()),
            "DtException: WIX Error: system is not available in restricted evaluation");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(RestrictedFixture, FileNamesAreNotLoadedFromText) {
  TempDir dir;
  std::string path = dir.file("x.wix", "(setq loaded 1)");
  StreamCapture warn(DtWarn);
  // A restricted environment answers a file name with an empty handle and a warning instead of
  // raising, unlike the load built-in.
  EXPECT_TRUE(myEnv.loadLispFileOrExpr(&path[0], 1).isNull());
  EXPECT_NE(warn.text().find("restricted"), std::string::npos);
  EXPECT_TRUE(myEnv.lookup("loaded").isNull());
}

}  // namespace
}  // namespace lisptest
