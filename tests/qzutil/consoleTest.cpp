/*
 * Checks console input polling, with each case run in a child process because the calls read
 * standard input, change terminal settings and may end the process. Stdin chooses what the child
 * reads: a pipe with or without bytes waiting, or input that comes to its end. The last test puts
 * a pseudo-terminal there instead. A child reports through its exit code or through printed text
 * that the parent examines.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "runInChild.h"

using namespace QORRti;
using QorTest::ChildResult;
using QorTest::runInChild;
using QorTest::Stdin;

TEST(DtConsoleTest, PollCharReturnsZeroWhenNothingWaits) {
  ChildResult r = runInChild(
      [] {
        auto start = std::chrono::steady_clock::now();
        char c = DtPollBlockingInputChar();
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A pipe that is open but empty must give 0 in under 2 seconds, and must not count as the
        // end of input.
        return c == 0 && took < 2 ? 0 : 1;
      },
      20, Stdin::Pipe);
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 0);
}

TEST(DtConsoleTest, PollCharReadsWaitingBytes) {
  ChildResult r = runInChild(
      [] {
        if (DtPollBlockingInputChar() != 'x') return 1;
        if (DtPollBlockingInputChar() != 'y') return 2;
        return DtPollBlockingInputChar() == 0 ? 0 : 3;
      },
      20, Stdin::Pipe, "xy");
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 0);
}

TEST(DtConsoleTest, PollLineKeepsNewlineOrStopsAtBufferSize) {
  struct Case {
    char const* input;
    char const* line;
    bool warns;
  };
  // The middle case fills the 6 bytes before its newline comes, so it is cut and warns; abcde with
  // its newline is exactly 6 bytes and passes without a warning.
  Case const cases[] = {
      {"ab\n", "ab\n", false},
      {"abcdefghij\n", "abcdef", true},  // 8-byte buffer: at most 6 bytes
      {"abcde\n", "abcde\n", false},
  };
  for (Case const& c : cases) {
    ChildResult r = runInChild(
        [&c] {
          DtNotifyLevel = 1;
          char buf[8];
          // Fills the buffer with a visible letter, so a missing ending zero would show between
          // the brackets.
          std::memset(buf, 'Z', sizeof buf);
          DtPollBlockingInputLine(buf, static_cast<int>(sizeof buf));
          std::printf("[%s]", buf);
          return 0;
        },
        20, Stdin::Pipe, c.input);
    ASSERT_TRUE(r.exited) << r.output;
    EXPECT_NE(r.output.find(std::string("[") + c.line + "]"), std::string::npos) << c.input << " -> " << r.output;
    EXPECT_EQ(r.output.find("DtPollBlockingInputLine: exceeded buffer size\n") != std::string::npos, c.warns)
        << r.output;
  }
}

TEST(DtConsoleTest, PollLineWithoutInputGivesNothing) {
  ChildResult r = runInChild(
      [] {
        char buf[16] = "leftover";
        DtPollBlockingInputLine(buf, static_cast<int>(sizeof buf));
        if (buf[0] != '\0') return 1;
        return DtPollBlockingInputLine() == nullptr ? 0 : 2;
      },
      20, Stdin::Pipe);
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 0);
}

TEST(DtConsoleTest, SharedLineBufferHoldsTheLine) {
  ChildResult r = runInChild(
      [] {
        char* line = DtPollBlockingInputLine();
        if (!line) return 1;
        std::printf("[%s]", line);
        return 0;
      },
      20, Stdin::Pipe, "hello world\nsecond\n");
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "[hello world\n]");
}

TEST(DtConsoleTest, EndOfInputEndsTheProcessWithStatusZero) {
  ChildResult charEnd = runInChild(
      [] {
        DtPollBlockingInputChar();
        // Reached if the call returns; the expected status 0 can come just from the call ending
        // the process itself.
        return 5;
      },
      20, Stdin::Empty);
  ASSERT_TRUE(charEnd.exited) << charEnd.output;
  EXPECT_EQ(charEnd.exitCode, 0);

  ChildResult lineEnd = runInChild(
      [] {
        DtPollBlockingInputLine();
        return 5;
      },
      20, Stdin::Empty, "no newline");
  ASSERT_TRUE(lineEnd.exited) << lineEnd.output;
  EXPECT_EQ(lineEnd.exitCode, 0);
}

TEST(DtConsoleTest, KbHitCountsWaitingBytesOnAPipe) {
  ChildResult r = runInChild(
      [] {
        int waiting = DtKbHit();
        if (!theKbInitialized) return 1;
        DtRestoreKbHit();
        if (theKbInitialized) return 2;
        // The count doubles as the exit code; three bytes are sent so that success, 3, differs
        // from the failure codes 1 and 2.
        return waiting;
      },
      20, Stdin::Pipe, "abc");
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 3);
}

namespace {

// Makes a pseudo-terminal the child's standard input; returns the master side, or -1.
int ptyAsStdin() {
  // O_NOCTTY keeps the terminal from becoming the controlling one. The slave can be opened once
  // grantpt and unlockpt have run on the master.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  char const* name = ptsname(master);
  if (!name) return -1;
  int slave = ::open(name, O_RDWR | O_NOCTTY);
  if (slave < 0 || ::dup2(slave, STDIN_FILENO) < 0) return -1;
  ::close(slave);
  // The master stays open for the caller, who types through it; closing it would hang up the
  // terminal.
  return master;
}

bool canonicalWithEcho() {
  struct termios t;
  return tcgetattr(STDIN_FILENO, &t) == 0 && (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

}  // namespace

TEST(DtConsoleTest, TerminalPollingRestoresTheSettings) {
  ChildResult r = runInChild([] {
    int master = ptyAsStdin();
    if (master < 0) return 100;  // no pseudo-terminals here
    if (!canonicalWithEcho()) return 1;

    // DtGetCh puts the settings back before it returns, whereas DtKbHit leaves the terminal
    // switched until DtRestoreKbHit.
    if (DtGetCh() != EOF) return 2;
    if (!canonicalWithEcho()) return 3;

    if (DtKbHit() != 0) return 4;
    struct termios t;
    tcgetattr(STDIN_FILENO, &t);
    if ((t.c_lflag & ICANON) || (t.c_lflag & ECHO)) return 5;  // switched while polling
    if (::write(master, "qr", 2) != 2) return 6;
    int waiting = 0;
    // Bytes written to the master may take a moment to show up, so this tries up to 200 times,
    // 0.01 s apart, about 2 s in all.
    for (int i = 0; i < 200 && (waiting = DtKbHit()) < 2; ++i) DtSleep(0.01);
    if (waiting != 2) return 7;
    DtRestoreKbHit();
    if (!canonicalWithEcho()) return 8;

    // A single key, without waiting for a line end.
    if (DtGetCh() != 'q') return 9;
    if (DtGetCh() != 'r') return 10;
    if (DtGetCh() != EOF) return 11;
    return canonicalWithEcho() ? 0 : 12;
  });
  ASSERT_TRUE(r.exited) << r.output;
  if (r.exitCode == 100) GTEST_SKIP() << "no pseudo-terminal available";
  EXPECT_EQ(r.exitCode, 0) << r.output;
}
