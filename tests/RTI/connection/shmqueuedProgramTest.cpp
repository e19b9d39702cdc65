// The queue manager program as a process: started as an LRC starts it, it becomes a well-behaved daemon (no
// world-writable files, standard descriptors on /dev/null, a working directory that stays) whose segment and key
// file are its owner's only, ends cleanly on SIGTERM taking both along, and refuses to take over a queue that a
// live process still uses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "programRun.h"
#include "shmFederation.h"
#include "smSubscribableMessageQueue.h"
#include "tempDir.h"

namespace {

using namespace shmtest;

std::string linkOf(std::string const& path) {
  char target[PATH_MAX];
  ssize_t const n = ::readlink(path.c_str(), target, sizeof target - 1);
  return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

std::string statusField(pid_t pid, std::string const& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return line.substr(field.size() + 1);
  return std::string();
}

std::string trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(" \t"));
  return text;
}

QorTest::ProgramRun::Environment const theEnvironment{{"RTI_ASSISTANT_DISABLE", "1"}};

struct Fixture {
  Fixture(int mode = 1) : queue(QorTest::uniqueShmName("prog")) {
    rid = dir.file("queue.rid",
                   "(setqb RTI_useDorAzad 1)\n(setqb RTI_notifyLevel 2)\n" + sharedMemorySettings(queue.name(), mode));
  }
  QorTest::TempDir dir{"shmqueued"};
  QueueGuard queue;
  std::string rid;
};

TEST(ShmqueuedProgram, RunsAsASafeDaemonAndEndsCleanlyOnSigterm) {
  Fixture f;
  QorTest::ProgramRun starter("shmqueued1516e", {"-DK", "-R", f.rid}, theEnvironment);
  // The starting process returns at once; the daemon goes on alone.
  EXPECT_EQ(starter.waitForExit(10.0), 0) << starter.output() << starter.errors();
  ASSERT_TRUE(waitFor([&] { return subscribersOf(f.queue.name()) >= 1; }, 10.0)) << "no queue came up";
  pid_t const daemon = queueManagerOf(f.queue.name());
  ASSERT_GT(daemon, 0);
  EXPECT_NE(daemon, starter.pid());
  std::string const proc = "/proc/" + std::to_string(daemon);
  EXPECT_EQ(trimmed(statusField(daemon, "Umask")), "0027");
  // It stays in the directory it was started from.
  EXPECT_EQ(linkOf(proc + "/cwd"), linkOf("/proc/self/cwd"));
  for (int fd = 0; fd <= 2; ++fd) EXPECT_EQ(linkOf(proc + "/fd/" + std::to_string(fd)), "/dev/null") << fd;
  shmid_ds info{};
  ASSERT_EQ(::shmctl(segmentOf(f.queue.name()), IPC_STAT, &info), 0);
  EXPECT_EQ(info.shm_perm.mode & 0777, 0600u);
  EXPECT_EQ(info.shm_perm.uid, ::geteuid());
  struct stat key {};
  ASSERT_EQ(::stat(QORRti::DtShmKeyFileName(f.queue.name().c_str()).c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600u);

  ASSERT_EQ(::kill(daemon, SIGTERM), 0);
  EXPECT_TRUE(waitFor([&] { return ::kill(daemon, 0) != 0; }, 10.0)) << "the daemon did not end on SIGTERM";
  EXPECT_TRUE(f.queue.endedByItself(5.0)) << "segment or key file left behind";
}

TEST(ShmqueuedProgram, TakeoverRefusesAQueueALiveProcessUses) {
  Fixture f;
  QorTest::ProgramRun starter("shmqueued1516e", {"-DK", "-R", f.rid}, theEnvironment);
  ASSERT_EQ(starter.waitForExit(10.0), 0);
  ASSERT_TRUE(waitFor([&] { return subscribersOf(f.queue.name()) >= 1; }, 10.0));
  pid_t const first = queueManagerOf(f.queue.name());
  int const segment = segmentOf(f.queue.name());
  struct Case {
    std::vector<std::string> args;
    char const* says;
  } const cases[] = {
      {{"-D", "-k", "-R", f.rid}, "is still in use by"},
      {{"-D", "-R", f.rid}, "detected existing pool in Exclusive mode"},
  };
  for (Case const& c : cases) {
    std::string const log = f.dir.file("second.log");
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"-l", log});
    QorTest::ProgramRun second("shmqueued1516e", args, theEnvironment);
    EXPECT_EQ(second.waitForExit(10.0), 0);
    EXPECT_TRUE(waitFor([&] { return QorTest::readFile(log).find(c.says) != std::string::npos; }, 10.0))
        << QorTest::readFile(log);
    EXPECT_EQ(segmentOf(f.queue.name()), segment) << "the queue in use was replaced";
    EXPECT_EQ(::kill(first, 0), 0) << "the first queue manager is gone";
    ::unlink(log.c_str());
  }
  ::kill(first, SIGTERM);
  EXPECT_TRUE(f.queue.endedByItself(10.0));
}

// A federate killed on the queue never unsubscribes and nobody writes to run into it: the queue manager sees that it
// is the last process attached, releases the dead subscription and, with -K, ends.
TEST(ShmqueuedProgram, TheSubscriptionOfAKilledProcessIsReleasedAndTheManagerEnds) {
  Fixture f;
  QorTest::ProgramRun starter("shmqueued1516e", {"-DK", "-R", f.rid}, theEnvironment);
  ASSERT_EQ(starter.waitForExit(10.0), 0);
  ASSERT_TRUE(waitFor([&] { return subscribersOf(f.queue.name()) >= 1; }, 10.0));
  pid_t const member = QorTest::startChild([&] {
    DtRtiSubscribableMessageQueue q(f.queue.name().c_str());
    if (!q.subscribe(0xFFFFFFFFu)) return 1;
    ::pause();  // killed here, still subscribed
    return 0;
  });
  ASSERT_TRUE(waitFor([&] { return subscribersOf(f.queue.name()) == 2; }, 10.0));
  // Long enough for the queue manager to count the member among its subscribers.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  ::kill(member, SIGKILL);
  EXPECT_EQ(QorTest::finishChild(member, 5.0), -1);
  EXPECT_TRUE(f.queue.endedByItself(10.0)) << "the queue manager kept the dead subscription";
}

// With -K and a log file, what the program itself says while it serves one federate from its start to its end is
// its start and its running line, whatever the subscriber count does meanwhile.
TEST(ShmqueuedProgram, WhileItServesAFederateItSaysOnlyThatItStartedAndRuns) {
  Fixture f;
  std::string const log = f.dir.file("manager.log");
  QorTest::ProgramRun starter("shmqueued1516e", {"-DK", "-l", log, "-R", f.rid}, theEnvironment);
  ASSERT_EQ(starter.waitForExit(10.0), 0);
  ASSERT_TRUE(waitFor([&] { return subscribersOf(f.queue.name()) >= 1; }, 10.0)) << QorTest::readFile(log);
  pid_t const daemon = queueManagerOf(f.queue.name());
  ASSERT_GT(daemon, 0);
  pid_t const member = QorTest::startChild([&] {
    DtRtiSubscribableMessageQueue q(f.queue.name().c_str());
    if (!q.subscribe(0xFFFFFFFFu)) return 1;
    // Long enough for the queue manager to count the member among its subscribers.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    q.unsubscribeSelf();
    return 0;
  });
  EXPECT_EQ(QorTest::finishChild(member, 10.0), 0);
  EXPECT_TRUE(f.queue.endedByItself(15.0)) << QorTest::readFile(log);
  // Its log is whole once the process has gone.
  EXPECT_TRUE(waitFor([&] { return ::kill(daemon, 0) != 0; }, 10.0));
  std::string const written = QorTest::readFile(log);
  std::vector<std::string> own;
  std::istringstream lines(written);
  for (std::string line; std::getline(lines, line);) {
    std::size_t const at = line.find("Shared Memory Queue Manager");
    if (at == std::string::npos) continue;
    std::size_t const from = at >= 4 && line.compare(at - 4, 4, "RTI ") == 0 ? at - 4 : at;
    own.push_back(line.substr(from));
  }
  EXPECT_EQ(own, (std::vector<std::string>{"Shared Memory Queue Manager connection manager created successfully.",
                                           "RTI Shared Memory Queue Manager running..."}))
      << written;
}

// A queue whose words another process overwrote can no longer be served: the manager's exception report is the one
// it gives for every failure of the shared-memory connection, and it ends, taking the segment along.
TEST(ShmqueuedProgram, AQueueItCanNoLongerUseEndsItWithItsExceptionReport) {
  Fixture f;
  std::string const log = f.dir.file("manager.log");
  QorTest::ProgramRun starter("shmqueued1516e", {"-D", "-l", log, "-R", f.rid}, theEnvironment);
  ASSERT_EQ(starter.waitForExit(10.0), 0);
  ASSERT_TRUE(waitFor([&] { return subscribersOf(f.queue.name()) >= 1; }, 10.0)) << QorTest::readFile(log);
  pid_t const daemon = queueManagerOf(f.queue.name());
  ASSERT_GT(daemon, 0);
  int const segment = segmentOf(f.queue.name());
  ASSERT_GE(segment, 0);
  void* const words = ::shmat(segment, nullptr, 0);
  ASSERT_NE(words, reinterpret_cast<void*>(-1));
  std::uint32_t const buckets = 7;
  std::memcpy(static_cast<char*>(words) + DtRtiSubscribableMessageQueue::theBucketCountOffset, &buckets, 4);
  ::shmdt(words);
  EXPECT_TRUE(waitFor([&] { return ::kill(daemon, 0) != 0; }, 20.0)) << QorTest::readFile(log);
  std::string const written = QorTest::readFile(log);
  EXPECT_NE(written.find("Shared memory queue manager caught an exception processing shared memory connection.\n"
                         "This is usually caused by the Shared Queue Memory Manager being starved for CPU time and "
                         "being\nforcibly unsubscribed.\nExiting ..."),
            std::string::npos)
      << written;
  EXPECT_TRUE(f.queue.endedByItself(10.0)) << written;
}

// The console's commands arrive as one read when they are typed ahead or piped in: each line is answered, in
// order, the last one too. A line ends at a line feed or a carriage return, each on its own, so "\r\n" ends a line
// and then an empty one.
TEST(ShmqueuedProgram, EveryConsoleCommandOfOneReadIsAnswered) {
  struct Case {
    char const* input;
    int counts;
    int unrecognized;
  } const cases[] = {{"count\nquit\n", 1, 0}, {"c\r\ncount\r\nq\r\n", 2, 2}, {"count\rc\rquit\r", 2, 0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.input);
    Fixture f;
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    std::string const text = c.input;
    // The whole input lies in the pipe before the program reads it, and ends there.
    ASSERT_EQ(::write(input[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(input[1]);
    int const readEnd = input[0];
    QorTest::ProgramRun run("shmqueued1516e", {"-R", f.rid}, theEnvironment,
                            [readEnd] { ::dup2(readEnd, STDIN_FILENO); });
    ::close(readEnd);
    EXPECT_EQ(run.waitForExit(30.0), 0) << "the quit after the other commands was lost\n" << run.output();
    std::string const out = run.output();
    auto const occurrences = [&out](std::string const& text) {
      int n = 0;
      for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(occurrences("Subscriber Count : 0"), c.counts) << out;
    EXPECT_EQ(occurrences("\nUnrecognized command: \n\nListing options:"), c.unrecognized) << out;
    EXPECT_TRUE(f.queue.endedByItself(10.0));
  }
}

// Processor time (user and system) the process has used so far, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which may hold blanks, start behind its closing parenthesis.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Started on no console at all (standard input /dev/null, a pipe already ended or no descriptor 0, as under a
// service manager), the program serves the queue with its processor idle while it waits, and still ends on SIGTERM.
TEST(ShmqueuedProgram, AtTheEndOfItsInputItWaitsWithoutSpinning) {
  enum class Input { devNull, endedPipe, none };
  struct Case {
    char const* name;
    Input input;
  } const cases[] = {{"/dev/null", Input::devNull}, {"an ended pipe", Input::endedPipe}, {"none", Input::none}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    int input = -1;
    if (c.input == Input::devNull) {
      input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      ASSERT_GE(input, 0);
    } else if (c.input == Input::endedPipe) {
      int ends[2];
      ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
      ::close(ends[1]);
      input = ends[0];
    }
    QorTest::ProgramRun run("shmqueued1516e", {"-R", f.rid}, theEnvironment, [input] {
      if (input >= 0)
        ::dup2(input, STDIN_FILENO);
      else
        ::close(STDIN_FILENO);
    });
    if (input >= 0) ::close(input);
    ASSERT_TRUE(waitFor([&] { return subscribersOf(f.queue.name()) >= 1; }, 20.0)) << run.output() << run.errors();
    double const before = cpuSeconds(run.pid());
    auto const start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    double const used = cpuSeconds(run.pid()) - before;
    double const window = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A loop that spins takes a processor's whole share, far above this even on a loaded machine.
    EXPECT_LT(used, 0.3 * window) << "used " << used << " s of processor time in " << window << " s";
    EXPECT_FALSE(run.ended()) << "ended at the end of its input\n" << run.output();
    EXPECT_EQ(run.end(SIGTERM), 0) << run.output() << run.errors();
    EXPECT_TRUE(f.queue.endedByItself(10.0));
  }
}

// A command line the parser refuses: its failure text on the warning stream (the console's standard output), the
// brief usage among it, and exit status 1.
TEST(ShmqueuedProgram, ACommandLineItCannotReadIsAnsweredOnTheWarningStream) {
  QorTest::ProgramRun run("shmqueued1516e", {"--bogus"}, theEnvironment);
  EXPECT_EQ(run.waitForExit(10.0), 1);
  std::string const out = run.output();
  EXPECT_NE(out.find("PARSE ERROR: "), std::string::npos) << out << run.errors();
  EXPECT_NE(out.find("Brief USAGE: "), std::string::npos) << out;
  EXPECT_NE(out.find("For complete USAGE and HELP type: "), std::string::npos) << out;
}

TEST(ShmqueuedProgram, WithoutSharedMemoryInTheSettingsItEndsAtOnce) {
  Fixture f(0);
  QorTest::ProgramRun run("shmqueued1516e", {"-R", f.rid}, theEnvironment);
  EXPECT_EQ(run.waitForExit(10.0), 0);
  EXPECT_NE((run.output() + run.errors()).find("Shared memory is disabled in RID. Exiting normally."),
            std::string::npos)
      << run.output() << run.errors();
  EXPECT_LT(segmentOf(f.queue.name()), 0);
}

}  // namespace
