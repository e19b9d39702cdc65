/*
 * Tests DtSleep, DtSelect and the start modes of DtCreateProcess against real processes. Cases
 * that change signals or start children run inside runInChild, which keeps those changes out of
 * the test process; the callback's return value arrives as the exit code, with separate numbers
 * for the steps that can fail. Started shells report on themselves through /proc, and the test
 * parses that text. Attached and background children are waited for directly, while the daemon
 * reports through a file.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "runInChild.h"

using namespace QORRti;
using QorTest::ChildResult;
using QorTest::runInChild;

namespace {

// Argument vectors as DtCreateProcess takes them; the strings outlive the call.
class Args {
 public:
  // The pointers are taken once myWords is complete, as growing it later could invalidate them.
  // Neither the program name nor a closing null is added to the list.
  Args(std::initializer_list<std::string> words) : myWords(words) {
    for (std::string& w : myWords) myPointers.push_back(&w[0]);
  }
  std::vector<char*> const& get() const { return myPointers; }

 private:
  std::vector<std::string> myWords;
  std::vector<char*> myPointers;
};

// The fields of /proc/<pid>/stat that the tests look at.
struct ProcStat {
  // A ttyNr of 0 means no controlling terminal, so the field starts at -1 to keep an unread value
  // from passing as that.
  int pid = 0, ppid = 0, pgrp = 0, session = 0, ttyNr = -1;
};

// Reads only the first line, as a status listing may follow. The program name in parentheses can
// itself hold spaces or a closing parenthesis, so the later fields are read from behind the last
// one. "12 (sh) S 3 12 4 0" gives pid 12, ppid 3, pgrp 12, session 4 and ttyNr 0.
bool parseStat(std::string const& all, ProcStat& out) {
  std::string const text = all.substr(0, all.find('\n'));
  std::string::size_type close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream head(text.substr(0, text.find(' ')));
  head >> out.pid;
  std::istringstream rest(text.substr(close + 2));
  char state;
  return static_cast<bool>(rest >> state >> out.ppid >> out.pgrp >> out.session >> out.ttyNr);
}

// The "SigIgn:" mask of a /proc/<pid>/status text.
unsigned long long ignoredMask(std::string const& text) {
  std::string::size_type at = text.find("SigIgn:");
  if (at == std::string::npos) return 0;
  return std::stoull(text.substr(at + 7), nullptr, 16);
}

// Signal n is bit n - 1: a mask of 3 means that SIGHUP (1) and SIGINT (2) are ignored.
bool ignores(unsigned long long mask, int signal) { return (mask >> (signal - 1)) & 1ull; }

// Polls for any child, so the caller should have just one. Returns its exit code, the negated
// signal number if a signal killed it, or -1000 when time runs out or there is no child.
int waitOwnChild(double seconds) {
  int status = 0;
  pid_t child = ::waitpid(-1, &status, WNOHANG);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (child == 0 && std::chrono::steady_clock::now() < deadline) {
    DtSleep(0.005);
    child = ::waitpid(-1, &status, WNOHANG);
  }
  if (child <= 0) return -1000;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

TEST(DtProcessTest, SleepAndSelect) {
  auto timed = [](double seconds) {
    auto start = std::chrono::steady_clock::now();
    DtSleep(seconds);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  EXPECT_LT(timed(0), 0.1);
  EXPECT_LT(timed(-1), 0.1);
  double quarter = timed(0.25);
  EXPECT_GE(quarter, 0.24);
  EXPECT_LT(quarter, 5.0);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  fd_set readSet;
  FD_ZERO(&readSet);
  FD_SET(fds[0], &readSet);
  EXPECT_EQ(DtSelect(fds[0] + 1, &readSet, nullptr, nullptr, 0.01), 0);
  ASSERT_EQ(::write(fds[1], "x", 1), 1);
  // select removes descriptors that are not ready from the set, so after the timeout this one has
  // to be added again.
  FD_SET(fds[0], &readSet);
  EXPECT_EQ(DtSelect(fds[0] + 1, &readSet, nullptr, nullptr, 1.5), 1);
  EXPECT_TRUE(FD_ISSET(fds[0], &readSet));
  ::close(fds[0]);
  ::close(fds[1]);
  DtYield();
}

TEST(DtProcessTest, InterruptedSleepWarnsAndEndsEarly) {
  ChildResult r = runInChild([] {
    struct sigaction action;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: the wait is interrupted
    action.sa_handler = [](int) {};
    sigaction(SIGALRM, &action, nullptr);
    // Fires once after 50 ms, without repeating, in the middle of the 10 second sleep.
    struct itimerval timer = {{0, 0}, {0, 50000}};
    setitimer(ITIMER_REAL, &timer, nullptr);
    DtNotifyLevel = 1;
    auto start = std::chrono::steady_clock::now();
    DtSleep(10);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return took < 5 ? 0 : 1;
  });
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("select"), std::string::npos) << r.output;
}

TEST(DtProcessTest, AttachedChildGetsBaseNameAndArguments) {
  ChildResult r = runInChild([] {
    Args args{"hi"};
    if (!DtCreateProcess("/bin/echo", args.get(), DtAttachedProcess)) return 10;
    if (waitOwnChild(10) != 0) return 11;
    // Argument 0 is the program's base name.
    Args script{"-c", "tr '\\000' ' ' < /proc/$$/cmdline; echo"};
    // cmdline separates arguments with null bytes, which tr turns into spaces so that "sh -c " can
    // be searched for. The first child has already been waited for, which keeps its "hi" at the
    // front of the output.
    if (!DtCreateProcess("/bin/sh", script.get(), DtAttachedProcess)) return 12;
    return waitOwnChild(10) == 0 ? 0 : 13;
  });
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.substr(0, 3), "hi\n");
  EXPECT_NE(r.output.find("\nsh -c "), std::string::npos) << r.output;
}

TEST(DtProcessTest, UnknownModeActsAsAttached) {
  ChildResult r = runInChild([] {
    Args args{"-c", "exit 3"};
    if (!DtCreateProcess("/bin/sh", args.get(), static_cast<DtProcessInteractivityMode>(42))) return 10;
    // Exit code 3 coming back shows that the child can be waited for, as in attached mode.
    return waitOwnChild(10);
  });
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 3);
}

TEST(DtProcessTest, ChildStartsWithDefaultPipeAndAlarmHandling) {
  ChildResult r = runInChild([] {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGALRM, SIG_IGN);
    // An ignored signal stays ignored across exec, so without a reset the shell would inherit both
    // settings and show them in its SigIgn mask.
    Args args{"-c", "cat /proc/$$/status"};
    if (!DtCreateProcess("/bin/sh", args.get(), DtAttachedProcess)) return 10;
    if (waitOwnChild(10) != 0) return 11;
    // The caller's own dispositions are back.
    struct sigaction now;
    sigaction(SIGPIPE, nullptr, &now);
    if (now.sa_handler != SIG_IGN) return 12;
    sigaction(SIGALRM, nullptr, &now);
    return now.sa_handler == SIG_IGN ? 0 : 13;
  });
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;
  unsigned long long mask = ignoredMask(r.output);
  EXPECT_FALSE(ignores(mask, SIGPIPE)) << r.output;
  EXPECT_FALSE(ignores(mask, SIGALRM)) << r.output;
}

TEST(DtProcessTest, BackgroundChildLeadsItsOwnGroup) {
  ChildResult r = runInChild([] {
    Args args{"-c", "cat /proc/$$/stat; cat /proc/$$/status"};
    if (!DtCreateProcess("/bin/sh", args.get(), DtBackgroundProcess)) return 10;
    return waitOwnChild(10);
  });
  ASSERT_TRUE(r.exited) << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ProcStat st;
  ASSERT_TRUE(parseStat(r.output, st)) << r.output;
  // A process whose group number equals its own pid leads that group.
  EXPECT_EQ(st.pgrp, st.pid);
  unsigned long long mask = ignoredMask(r.output);
  EXPECT_TRUE(ignores(mask, SIGHUP)) << r.output;
  EXPECT_TRUE(ignores(mask, SIGINT)) << r.output;
}

TEST(DtProcessTest, DaemonIsDetachedWithDescriptorsClosed) {
  QorTest::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  std::string const out = dir.file("daemon");
  ChildResult r = runInChild([&] {
    // A descriptor in the closed range that the daemon must not inherit.
    int fd = ::open("/dev/null", O_RDONLY);
    if (fd < 0 || ::dup2(fd, 5) < 0) return 9;
    DtNotifyLevel = 3;
    // The report is written under a temporary name and renamed when complete, so the waiting test
    // never reads half of it. Descriptor 1 is not probed because the report is redirected there.
    // "checked" shows that the loop reached its end; without it, the absence of "open" lines would
    // prove little.
    std::string script =
        "{ cat /proc/$$/stat; for f in 0 2 5 15; do [ -e /proc/$$/fd/$f ] && echo open$f; done; "
        "echo checked; } > " +
        out + ".tmp && mv " + out + ".tmp " + out;
    Args args{"-c", script};
    if (!DtCreateProcess("/bin/sh", args.get(), DtDaemonProcess)) return 10;
    // The intermediate process has been reaped already: no child of ours is left.
    if (::waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD) return 11;
    std::printf("caller %d session %d\n", static_cast<int>(getpid()), static_cast<int>(getsid(0)));
    return 0;
  });
  ASSERT_TRUE(r.exited) << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Child process: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" started in background ( 0 )\n"), std::string::npos) << r.output;

  // The daemon is not a child of this process and cannot be waited for, so the test waits up to 10
  // seconds for its file.
  ASSERT_TRUE(QorTest::waitForFile(out, 10)) << r.output;
  std::string text = QorTest::readFile(out);
  int caller = 0, session = 0;
  ASSERT_EQ(std::sscanf(r.output.c_str() + r.output.find("caller "), "caller %d session %d", &caller, &session), 2);
  ProcStat st;
  ASSERT_TRUE(parseStat(text, st)) << text;
  EXPECT_NE(st.ppid, caller);
  EXPECT_NE(st.session, session);
  EXPECT_EQ(st.ttyNr, 0);
  EXPECT_EQ(text.find("open"), std::string::npos) << text;
  EXPECT_NE(text.find("checked"), std::string::npos) << text;
}

TEST(DtProcessTest, DaemonStartReapsOnlyItsOwnChild) {
  ChildResult r = runInChild([] {
    pid_t other = ::fork();
    if (other == 0) ::_exit(7);
    // Let the unrelated child end without reaping it, so a careless wait() could take it.
    siginfo_t info;
    // WNOWAIT leaves the ended child to be reaped later. If the daemon start took it in place of
    // its own intermediate process, the waitpid below would not find it and the result would be
    // 11.
    if (::waitid(P_PID, static_cast<id_t>(other), &info, WEXITED | WNOWAIT) != 0) return 9;
    Args args{"-c", "exit 0"};
    if (!DtCreateProcess("/bin/sh", args.get(), DtDaemonProcess)) return 10;
    int status = 0;
    if (::waitpid(other, &status, WNOHANG) != other) return 11;
    return WIFEXITED(status) && WEXITSTATUS(status) == 7 ? 0 : 12;
  });
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(DtProcessTest, MissingProgramIsReportedByTheChild) {
  for (DtProcessInteractivityMode mode : {DtAttachedProcess, DtBackgroundProcess}) {
    ChildResult r = runInChild([mode] {
      DtNotifyLevel = 0;
      Args none{};
      // Starting succeeds although the program is missing: the failure shows up only in the child,
      // which prints the fatal message and ends with 255.
      if (!DtCreateProcess("/nonexistent-dir/no-such-program", none.get(), mode)) return 10;
      return waitOwnChild(10);
    });
    ASSERT_TRUE(r.exited) << r.output;
    EXPECT_EQ(r.exitCode, 255) << "mode " << mode << ": " << r.output;
    EXPECT_NE(r.output.find("Fatal Error: Encountered error 2when starting process /nonexistent-dir/no-such-program"
                            "\nExiting...\n"),
              std::string::npos)
        << r.output;
  }
}

TEST(DtProcessTest, ChildNeverReturnsToTheCallerWhenTheAbortHookReturns) {
  ChildResult r = runInChild([] {
    DtNotifyLevel = 0;
    // The plus turns the lambda into a plain function pointer. Because this hook returns, the
    // child has to end by other means; otherwise it would come back from DtCreateProcess and run
    // the caller's remaining code a second time.
    DtSetAbortFunc(+[] {
      ssize_t n = ::write(STDOUT_FILENO, "abort hook ran\n", 15);
      (void)n;
    });
    Args none{};
    if (!DtCreateProcess("/nonexistent-dir/no-such-program", none.get(), DtAttachedProcess)) return 10;
    int code = waitOwnChild(10);
    std::printf("caller resumed\n");  // printed once, by the real caller only
    return code;
  });
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 255) << r.output;
  EXPECT_NE(r.output.find("abort hook ran\n"), std::string::npos) << r.output;
  // The first and last match being at the same position means that the line was not printed twice.
  EXPECT_EQ(r.output.find("caller resumed"), r.output.rfind("caller resumed")) << r.output;
}
