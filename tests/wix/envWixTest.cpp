// Lisp settings files read into settings trees and written back.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/envReaderWriter.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tempDir.h"

using namespace QORRti;

namespace {

std::string str(DtString const& s) { return s.c_str(); }

// Returns the contents byte for byte; a file that cannot be opened reads as an empty string, not
// as an error.
std::string slurp(std::string const& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class EnvWix : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // reader opens the file. Each call overwrites the same s.wix.
  DtEnvironment read(std::string const& text, bool& ok) {
    std::string file = myDir.path() + "/s.wix";
    std::ofstream(file) << text;
    return DtEnvWIXReader().readFile(file.c_str(), ok);
  }
  // A failed write is recorded by EXPECT without stopping the test, and the function still returns
  // whatever out.wix then holds.
  std::string written(DtEnvironment& env) {
    std::string file = myDir.path() + "/out.wix";
    EXPECT_TRUE(DtEnvWIXWriter().writeFile(env, file.c_str()));
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  QorTest::TempDir myDir;
};

TEST_F(EnvWix, ObjectsAttributesAndValues) {
  bool ok = false;
  // In this text a list of two words is an object, name then type; a word followed by quoted
  // strings is an attribute; a quoted string alone sets the value of the enclosing object. The
  // outermost list has one word, which serves as both name and type.
  DtEnvironment env = read(
      "; settings\n(settings (server connection (host \"abc\") (port \"6003\") (\"first\") (\"second\"))"
      " (title \"a\" \"b\"))",
      ok);
  EXPECT_TRUE(ok);
  DtEnvObject* root = DtEnvObject::castToObject(env.root());
  EXPECT_EQ(str(root->name()), "settings");
  EXPECT_EQ(str(root->type()), "settings");
  DtEnvObject* server = DtEnvObject::castToObject(env.getObject("server", "connection"));
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(str(server->attributeValue("host")), "abc");
  EXPECT_EQ(str(server->attributeValue("port")), "6003");
  // Two values were given and the later one wins. The attribute below goes the other way: of "a"
  // "b" the first counts.
  EXPECT_EQ(str(server->value()), "second");
  EXPECT_EQ(str(root->attributeValue("title")), "a");
}

TEST_F(EnvWix, WrittenFormAndRoundTrip) {
  DtEnvironment env;
  env.addComment("c");
  DtEnvValueSP server = env.addObject("server", "connection");
  server->setValue("v");
  env.addAttribute("host", "abc", server);
  // The comment stands at the left edge, the value sits in its own parentheses on the object's
  // opening line, and nested lists go three spaces deeper per level.
  EXPECT_EQ(written(env), "\n(root \n;c\n   (server connection( \"v\" )\n      (host \"abc\")\n   )\n)");
  DtEnvironment plain;
  EXPECT_EQ(written(plain), "\n(root \n)");

  // Quotes and references survive the round trip.
  setenv("QOR_ENV_WIX_HOME", "/home/u", 1);
  // The variable has to stay set until the values are compared: attributeValue gives the expanded
  // text, unmodifiedValue the reference as it was written.
  DtEnvironment tricky;
  tricky.addAttribute("say", "he said \"hi\"");
  tricky.addAttribute("dir", "$(QOR_ENV_WIX_HOME)/x");
  DtEnvValueSP same = tricky.addObject("same");
  same->setValue("\"");
  std::string file = myDir.path() + "/tricky.wix";
  ASSERT_TRUE(DtEnvWIXWriter().writeFile(tricky, file.c_str()));
  bool ok = false;
  DtEnvironment back = DtEnvWIXReader().readFile(file.c_str(), ok);
  ASSERT_TRUE(ok);
  DtEnvObject* root = DtEnvObject::castToObject(back.root());
  EXPECT_EQ(str(root->attributeValue("say")), "he said \"hi\"");
  EXPECT_EQ(str(root->attribute("dir")->unmodifiedValue()), "$(QOR_ENV_WIX_HOME)/x");
  EXPECT_EQ(str(root->attributeValue("dir")), "/home/u/x");
  // addObject with a name alone makes the type equal to the name, hence the pair to look up.
  EXPECT_EQ(str(back.getObject("same", "same")->value()), "\"");
  std::ostringstream a, b;
  a << tricky;
  b << back;
  EXPECT_EQ(a.str(), b.str());
  unsetenv("QOR_ENV_WIX_HOME");
  // This is state outside the reader object, so a finished read must leave it null. BadInput
  // checks the same after reads that threw.
  EXPECT_EQ(DtWixReadEscapeChar, nullptr);
}

// Every value written reads back whole, whatever backslashes and double quotes it holds.
TEST_F(EnvWix, EveryValueWrittenReadsBack) {
  // A single backslash written without an escape would swallow the closing quote, and a backslash
  // followed by n must not come back as a line end. "(x) ; y" holds characters that open a list or
  // a comment outside quotes.
  const char* const values[] = {"",       "plain",      "ends in \\", "\\",      "\\\\",       "a\\\"b",      "\"",
                                "\"\\\"", "C:\\temp\\", "a\\nb",      "(x) ; y", "two\nlines", "\\\\\"\\\\\""};
  for (const char* value : values) {
    DtEnvironment env;
    env.addAttribute("attr", value);
    DtEnvValueSP object = env.addObject("obj", "kind");
    object->setValue(value);
    std::string file = myDir.path() + "/values.wix";
    ASSERT_TRUE(DtEnvWIXWriter().writeFile(env, file.c_str()));
    bool ok = false;
    DtEnvironment back = DtEnvWIXReader().readFile(file.c_str(), ok);
    ASSERT_TRUE(ok) << value;
    EXPECT_EQ(str(DtEnvObject::castToObject(back.root())->attributeValue("attr")), value);
    DtEnvValueSP readObject = back.getObject("obj", "kind");
    ASSERT_TRUE(readObject) << value;
    EXPECT_EQ(str(readObject->unmodifiedValue()), value);
  }
}

// A save that fails part-way (here: the file size limit, as a full disk would) is reported and leaves the
// file saved before as it was; a save into a folder that does not exist is reported too.
TEST_F(EnvWix, FailedSaveKeepsTheEarlierFile) {
  DtEnvironment small;
  small.addAttribute("host", "abc");
  std::string file = myDir.path() + "/kept.wix";
  ASSERT_TRUE(DtEnvWIXWriter().writeFile(small, file.c_str()));
  std::string before = slurp(file);

  DtEnvironment big;
  // 65536 characters are sixteen times the 4096 byte limit set below, so the write cannot
  // complete.
  big.addAttribute("blob", std::string(64 * 1024, 'x').c_str());
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limit = saved;
  // Lowering just the soft limit leaves the hard one alone, so the process may raise it again
  // afterwards.
  limit.rlim_cur = 4096;
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
  // writer can report.
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  // The result is kept and checked after the limit is restored, so test output going to a file is
  // not cut off as well.
  bool result = DtEnvWIXWriter().writeFile(big, file.c_str());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(result);
  EXPECT_EQ(slurp(file), before);
  bool ok = false;
  DtEnvironment back = DtEnvWIXReader().readFile(file.c_str(), ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(str(DtEnvObject::castToObject(back.root())->attributeValue("host")), "abc");

  EXPECT_FALSE(DtEnvWIXWriter().writeFile(small, (myDir.path() + "/missing/s.wix").c_str()));
}

TEST_F(EnvWix, BadInput) {
  bool ok = true;
  // ok starts as true, so the false below comes from the reader. A missing file throws nothing and
  // gives a tree with the default root.
  DtEnvironment missing = DtEnvWIXReader().readFile((myDir.path() + "/none.wix").c_str(), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(str(DtEnvObject::castToObject(missing.root())->name()), "root");
  // Text that breaks the form throws: an unquoted value, an empty list, an empty file, a list left
  // open.
  EXPECT_THROW(read("(s (port 6003))", ok), DtException);
  EXPECT_THROW(read("(x ())", ok), DtException);
  EXPECT_THROW(read("", ok), DtException);
  EXPECT_THROW(read("(s (a \"b\")", ok), DtException);
  EXPECT_EQ(DtWixReadEscapeChar, nullptr);
  testing::internal::CaptureStderr();
  // A name starting with a digit is milder than broken syntax: the entry is dropped with a message
  // on stderr, the rest is read and ok is true.
  DtEnvironment skipped = read("(s (1x \"v\") (kept \"y\"))", ok);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ok);
  EXPECT_NE(err.find("DtReaderWriter: error in data stream\n"), std::string::npos);
  EXPECT_EQ(str(DtEnvObject::castToObject(skipped.root())->attributeValue("kept")), "y");
}

}  // namespace
