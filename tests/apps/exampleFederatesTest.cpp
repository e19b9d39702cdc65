// The example federates as their users run them: the programs of bin/, started side by side in a private network
// namespace, judged by what they print and how they end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "privateNetns.h"
#include "tempDir.h"

namespace {

// One program of bin/ in its own process group, its standard output and error going to one file.
class Program {
 public:
  Program(QorTest::TempDir const& dir, std::string const& name, std::vector<std::string> const& arguments)
      : myOutput(dir.file(name + ".out")) {
    std::string const path = std::string(QOR_BIN_DIR) + "/" + name;
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    std::string const directory = dir.path();
    myPid = ::fork();
    if (myPid == 0) {
      ::setpgid(0, 0);
      int const out = ::open(myOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || ::chdir(directory.c_str()) != 0) ::_exit(126);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
      ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
      ::setenv("RTI_PID_PATH", directory.c_str(), 1);
      ::alarm(120);  // the last watchdog, should the test itself be gone
      ::execv(path.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~Program() {
    if (myPid > 0 && !myEnded) {
      ::kill(-myPid, SIGKILL);
      ::waitpid(myPid, nullptr, 0);
    }
  }
  Program(Program const&) = delete;
  Program& operator=(Program const&) = delete;

  // The exit status once it ended by itself within the time; -1 when it had to be killed.
  int wait(double seconds) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (::waitpid(myPid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(-myPid, SIGKILL);
        ::waitpid(myPid, &status, 0);
        myEnded = true;
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    myEnded = true;
    ::kill(-myPid, SIGKILL);  // anything it left behind in its group
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string output() const { return QorTest::readFile(myOutput); }

 private:
  std::string myOutput;
  pid_t myPid = -1;
  bool myEnded = false;
};

void expectLines(std::string const& output, std::vector<std::string> const& lines) {
  for (std::string const& line : lines)
    EXPECT_NE(std::string::npos, output.find(line + "\n")) << "missing line: " << line << "\nin:\n" << output;
}

// Whether one line of the output holds every fragment.
bool hasLineWith(std::string const& output, std::vector<std::string> const& fragments) {
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string const line = output.substr(start, end - start);
    bool all = true;
    for (std::string const& fragment : fragments) all = all && line.find(fragment) != std::string::npos;
    if (all) return true;
    start = end + 1;
  }
  return false;
}

std::vector<std::string> federation(std::string const& name) { return {"--federation", name, "--timeout", "20"}; }

TEST(ExampleFederates, ReceiverPrintsEverythingTheSenderSent) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("qor-examples");
    Program receiver(dir, "example-receiver", federation("Exchange"));
    std::vector<std::string> senderArguments = federation("Exchange");
    senderArguments.insert(senderArguments.end(), {"--updates", "4", "--interactions", "3", "--object", "truck-7"});
    Program sender(dir, "example-sender", senderArguments);
    EXPECT_EQ(0, sender.wait(120)) << sender.output();
    EXPECT_EQ(0, receiver.wait(120)) << receiver.output();
    std::string const got = receiver.output();
    // Discovered under the subscribed superclass; every reflected value as the sender gives it at that step, and
    // never the subclass attribute it did not subscribe to; alerts received as the subscribed base class.
    expectLines(got, {
                         "receiver: discovered truck-7 as Vehicle",
                         "receiver: asked for the current values of every Vehicle",
                         "receiver: sender finished: 4 updates, 3 messages",
                         "receiver: acknowledged 4 of 4 updates and 3 of 3 messages",
                         "receiver: removed truck-7 (tag \"done\")",
                         "receiver: done",
                     });
    for (int step = 1; step <= 4; ++step) {
      EXPECT_TRUE(hasLineWith(
          got, {"receiver: reflected truck-7 (", "tag \"update\"", "step " + std::to_string(step), "name \"truck-7\""}))
          << "step " << step << " in:\n"
          << got;
    }
    EXPECT_NE(std::string::npos, got.find("tag \"provided\")")) << got;
    EXPECT_NE(std::string::npos, got.find("position (6.00, -1.00)")) << got;  // step 4
    EXPECT_EQ(std::string::npos, got.find("did not subscribe")) << got;
    // Without the dorazad every message travels best effort, whatever the FOM says: the transport is not judged.
    for (int number = 1; number <= 3; ++number) {
      std::string const n = std::to_string(number);
      EXPECT_TRUE(hasLineWith(
          got, {"receiver: received Message " + n + " \"alert " + n + "\" (", "tag \"alert\", 2 parameters)"}))
          << "message " << n << " in:\n"
          << got;
    }
    expectLines(sender.output(), {"sender: registered truck-7 (class Car) under its reserved name",
                                  "sender: receiver acknowledged 4 of 4 updates and 3 of 3 messages",
                                  "sender: deleted truck-7", "sender: done"});
    // The standard MIM declares the privilege to delete first: neither is warned that it must be first.
    for (std::string const& output : {sender.output(), got})
      EXPECT_EQ(std::string::npos, output.find("must be first attribute")) << output;
  });
}

// Each one alone: it gives up after its own time-out, says why, leaves the federation and fails.
TEST(ExampleFederates, AFederateAloneGivesUpInTime) {
  struct Case {
    char const* program;
    char const* why;
  };
  Case const cases[] = {
      {"example-sender", "sender: no receiver became ready within 2 s"},
      {"example-receiver", "receiver: the sender did not finish within 2 s"},
  };
  for (Case const& c : cases) {
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("qor-examples");
      Program alone(dir, c.program, {"--federation", "Alone", "--timeout", "2"});
      EXPECT_EQ(1, alone.wait(120)) << alone.output();
      expectLines(alone.output(), {c.why, std::string(c.program).substr(8) + ": resigned",
                                   std::string(c.program).substr(8) + ": FAILED"});
    });
  }
}

// The lead and follower of the federation through the dorazad: with no dorazad to connect to they try again for a
// few seconds, then say why and fail without ever joining.
TEST(ExampleFederates, WithoutADorazadTheLeadAndFollowerGiveUpConnecting) {
  for (std::string const role : {"lead", "follower"}) {
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("qor-examples");
      Program alone(dir, "example-" + role, {"--timeout", "2"});
      EXPECT_EQ(1, alone.wait(120)) << alone.output();
      std::string const output = alone.output();
      EXPECT_TRUE(hasLineWith(output, {role + ": could not connect yet (", "); trying again"})) << output;
      EXPECT_TRUE(hasLineWith(output, {role + ": failed: ConnectionFailed"})) << output;
      expectLines(output, {role + ": FAILED"});
      EXPECT_EQ(std::string::npos, output.find("joined")) << output;
    });
  }
}

// Options are checked before anything else happens: a mistyped option or a count out of range stops the program
// with the reason and its usage, and it never joins a federation.
TEST(ExampleFederates, BadOptionsAreRefusedBeforeJoining) {
  struct Case {
    char const* program;
    std::vector<std::string> arguments;
    char const* why;
  };
  Case const cases[] = {
      {"example-sender", {"--updates", "-1"}, "--updates takes a whole number from 0 to 100000000, not '-1'"},
      {"example-sender", {"--updates", "12x"}, "--updates takes a whole number from 0 to 100000000, not '12x'"},
      {"example-sender", {"--interactions=100000001"}, "--interactions takes a whole number"},
      {"example-sender", {"--interval", "0"}, "--interval takes a number of seconds above 0 and at most 3600"},
      {"example-receiver", {"--timeout", "nan"}, "--timeout takes a number of seconds above 0 and at most 3600"},
      {"example-receiver", {"--updates", "3"}, "unknown option --updates"},
      {"example-receiver", {"--federation"}, "--federation needs a value"},
      {"example-receiver", {"receiver"}, "unexpected argument 'receiver'"},
  };
  for (Case const& c : cases) {
    QorTest::TempDir dir("qor-examples");
    Program program(dir, c.program, c.arguments);
    EXPECT_EQ(2, program.wait(120)) << c.why;
    std::string const output = program.output();
    EXPECT_NE(std::string::npos, output.find(c.why)) << output;
    EXPECT_NE(std::string::npos, output.find("usage: ")) << output;
    EXPECT_EQ(std::string::npos, output.find("joined")) << output;
  }
  QorTest::TempDir dir("qor-examples");
  Program help(dir, "example-sender", {"--help"});
  EXPECT_EQ(0, help.wait(120));
  EXPECT_NE(std::string::npos, help.output().find("--updates N")) << help.output();
}

// The demo and the benchmark pair judge their federates by the exit status that comes back through the namespace
// runner: it must be the command's own, and the command must see multicast routed to loopback only.
TEST(RunInPrivateNetns, RunsTheCommandWithLoopbackMulticastAndKeepsItsExitStatus) {
  QorTest::TempDir dir("qor-examples");
  Program probe(
      dir, "run-in-private-netns",
      {"sh", "-c", "ip -o link | grep -c ': ' ; ip route show table all | grep '224.0.0.0/4 dev lo'; exit 3"});
  int const status = probe.wait(120);
  std::string const output = probe.output();
  if (status == 77) GTEST_SKIP() << output;
  EXPECT_EQ(3, status) << output;
  EXPECT_EQ(0u, output.find("1\n")) << "loopback must be the only interface:\n" << output;
  EXPECT_NE(std::string::npos, output.find("224.0.0.0/4 dev lo")) << output;
}

}  // namespace
