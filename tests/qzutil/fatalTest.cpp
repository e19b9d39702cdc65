/*
 * Checks that the fatal-error functions print a prefixed message and then call the installed abort
 * function. The fixture installs a counter in its place, so those calls return and one test can
 * make several of them; TearDown puts the earlier function back.
 */
#include <QOR/qzutil/qzFatal.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "captureNotify.h"

using namespace QORRti;

namespace {

int theAborts = 0;
void countAbort() { ++theAborts; }

class FatalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mySaved = DtGetAbortFunc();
    DtSetAbortFunc(&countAbort);
    theAborts = 0;
  }
  void TearDown() override { DtSetAbortFunc(mySaved); }

  void (*mySaved)() = nullptr;
  XolbarCapture myCapture{2};
};

}  // namespace

TEST(DtAbort, WithoutAnAbortFunctionExitsWith255) {
  // The statement runs in a child process, so clearing the abort function and exiting there leave
  // this process untouched.
  EXPECT_EXIT(
      {
        DtSetAbortFunc(nullptr);
        DtAbort();
      },
      ::testing::ExitedWithCode(255), "");
}

TEST_F(FatalTest, InstalledAbortFunctionIsCalledAndMayReturn) {
  EXPECT_EQ(DtGetAbortFunc(), &countAbort);
  DtAbort();
  EXPECT_EQ(theAborts, 1);
  EXPECT_TRUE(myCapture.pieces.empty());  // no output of its own
}

TEST_F(FatalTest, FatalErrorsPrintThenAbortInEveryCase) {
  DtFatalError("bad %s %d", "value", 3);
  EXPECT_EQ(myCapture.all(), "**FATAL ERROR**: bad value 3\n");
  EXPECT_EQ(theAborts, 1);

  myCapture.pieces.clear();
  // The message text comes from errno, so it is set before the call.
  errno = ENOENT;
  DtFatalPerror("open %s", "f");
  EXPECT_EQ(myCapture.all(), std::string("**FATAL ERROR**: open f: ") + std::strerror(ENOENT) + "\n");
  errno = ECONNREFUSED;
  myCapture.pieces.clear();
  DtFatalNetPerror("connect");
  EXPECT_EQ(myCapture.all(), std::string("**FATAL ERROR**: connect: ") + std::strerror(ECONNREFUSED) + "\n");
  // The count runs on through the whole test: one plain error plus two perror forms.
  EXPECT_EQ(theAborts, 3);

  myCapture.pieces.clear();
  DtFatalError(nullptr);
  EXPECT_TRUE(myCapture.pieces.empty());
  EXPECT_EQ(theAborts, 4);

  // Level -1 drops the text but not the abort, so the count still rises from 4 to 6.
  DtNotifyLevel = -1;
  DtFatalError("silent");
  DtFatalPerror("silent");
  EXPECT_TRUE(myCapture.pieces.empty());
  EXPECT_EQ(theAborts, 6);
}
