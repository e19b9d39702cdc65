/*
 * Checks where a failed DT_ASSERT goes under each setting of DtAssert: the fatal default, the
 * warning function, none at all, and an installed recorder. The handler is shared by the whole
 * program, so the fixture saves it before each test and puts it back afterwards, and it leads
 * DtWarn into a capture printer. The recorder writes to theSeen, which SetUp resets.
 */
#include <QOR/qzutil/qzAssert.h>
#include <gtest/gtest.h>

#include <string>

#include "captureNotify.h"

using QORRti::DtAssert;

namespace {

struct Seen {
  std::string file, function, expression;
  int line = 0;
  int calls = 0;
} theSeen;

void recordAssert(char const* file, char const* function, int line, char const* expression) {
  theSeen.file = file;
  theSeen.function = function;
  theSeen.expression = expression;
  theSeen.line = line;
  ++theSeen.calls;
}

class DtAssertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mySaved = DtAssert::getAssertFunction();
    QORRti::DtWarn.detachAllPrinters();
    QORRti::DtWarn.attachPrinter(&myCapture);
    theSeen = Seen();
  }
  void TearDown() override { DtAssert::setAssertFunction(mySaved); }

  DtAssert::DtAssertFunction mySaved = nullptr;
  CapturePrinter myCapture;
  NotifyStateGuard myGuard;  // after the printer: restores the streams before the printer goes
};

}  // namespace

TEST_F(DtAssertTest, InitialStateIsFatal) {
  // mySaved was read in SetUp before this test changed anything, so it shows the starting handler
  // as long as earlier tests restored theirs.
  EXPECT_EQ(mySaved, &DtAssert::defaultFatal);
  EXPECT_EQ(DtAssert::theNoAssertFunction, nullptr);
}

TEST_F(DtAssertTest, WarnWritesOneLineAndReturns) {
  DtAssert::warn();
  DtAssert::defaultNonFatal("f.cpp", "void g()", 12, "x > 0");
  EXPECT_EQ(myCapture.all(), "DtAssert `x > 0` Failed in `void g()` [f.cpp:12]\n");

  myCapture.pieces.clear();
  int value = 0;
  DT_ASSERT(value == 1);
  std::string line = myCapture.all();
  EXPECT_EQ(line.rfind("DtAssert `value == 1` Failed in `", 0), 0u) << line;
  EXPECT_NE(line.find("[assertTest.cpp:"), std::string::npos) << line;
}

TEST_F(DtAssertTest, IgnoreReportsNothing) {
  DtAssert::ignore();
  EXPECT_EQ(DtAssert::getAssertFunction(), nullptr);
  DT_ASSERT(1 + 1 == 3);
  EXPECT_TRUE(myCapture.pieces.empty());
}

TEST_F(DtAssertTest, FatalReportsAndThrowsAnOwnedPointer) {
  DtAssert::fatal();
  bool thrown = false;
  try {
    DT_ASSERT(false);
  } catch (QORRti::DtException* e) {
    thrown = true;
    EXPECT_STREQ(e->message(), "Assert");
    std::string where = e->where().c_str();
    EXPECT_NE(where.find("[assertTest.cpp:"), std::string::npos) << where;
    EXPECT_EQ(e->lastException(), nullptr);
    // The exception is thrown as a pointer, so the catcher has to free it.
    delete e;
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(myCapture.all().rfind("DtAssert `false` Failed in `", 0), 0u);
}

TEST_F(DtAssertTest, InstalledFunctionGetsPlaceAndExpression) {
  DtAssert::setAssertFunction(&recordAssert);
  // The assertion must stay on the line directly below, or the expected number no longer matches.
  int const expectedLine = __LINE__ + 1;
  // calls is still 0, so the condition fails and the recorder runs once.
  DT_ASSERT(theSeen.calls == 42);
  EXPECT_EQ(theSeen.calls, 1);
  EXPECT_EQ(theSeen.file, "assertTest.cpp");
  EXPECT_EQ(theSeen.line, expectedLine);
  EXPECT_EQ(theSeen.expression, "theSeen.calls == 42");
  EXPECT_NE(theSeen.function.find("TestBody"), std::string::npos) << theSeen.function;

  DT_ASSERT(theSeen.calls == 1);  // holds: not reported
  EXPECT_EQ(theSeen.calls, 1);
}
