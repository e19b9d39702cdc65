#pragma once

// The dorazad program and the hubrelay it starts, run for the federation tests of every API generation: where the
// forwarder listens, the settings the dorazad and its federates read, and the run itself. Every wait is bounded
// and every process is ended at teardown. The federates' side, written to each API, is in the headers that
// include this one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runInChild.h"
#include "tempDir.h"

namespace daztest {

inline int const thePort = 4711;

// Where a federation's forwarder listens and how long a silent federate is kept; a test that wants its own
// gives them here.
struct Network {
  int port = thePort;
  std::string group = "239.17.0.9";
  std::string federateTimeout = "2.0";
  // Settings both the dorazad and the federates read, after the common ones.
  std::string extra;
  // A program, with its arguments, that runs the dorazad (a tracer, say); empty runs it directly.
  std::vector<std::string> launcher;
  // The dorazad's own arguments as a user gives them; unset: -R with the shared RID.
  std::optional<std::vector<std::string>> arguments;
  // The dorazad reports to the host's assistant (RTI_ASSISTANT_DISABLE left as the test has it).
  bool assistant = false;
};

// The common network with settings of a test's own for both the dorazad and its federates.
inline Network networkWith(std::string const& extra) {
  Network net;
  net.extra = extra;
  return net;
}

// The network for a federation none of whose federates is lost on purpose: on a loaded machine a federate may get
// no processor for seconds on end, which the common time-out would take for a lost federate.
inline Network patientNetwork(std::string const& extra = std::string()) {
  Network net = networkWith(extra);
  net.federateTimeout = "30.0";
  return net;
}

// What both the dorazad and the federates read: the forwarder on loopback, short answers, heartbeats; extra
// settings follow. Unless a test hands module files out, every federate has the FED file on its own disk.
inline std::string sharedRid(bool distribute = false, std::string const& extra = std::string(),
                             Network const& net = Network()) {
  return "(setqb RTI_useDorAzad 1)\n(setqb RTI_tcpForwarderAddr \"127.0.0.1\")\n(setqb RTI_tcpPort " +
         std::to_string(net.port) + ")\n(setqb RTI_destAddrString \"" + net.group +
         "\")\n(setqb RTI_mcastDiscoveryEnabled 0)\n"
         "(setqb RTI_configureConnectionWithRid 1)\n(setqb RTI_responseInterval 1.0)\n"
         "(setqb RTI_enableFederateHeartbeat 1)\n(setqb RTI_federateHeartbeatInterval 0.3)\n"
         "(setqb RTI_federateTimeoutInterval " +
         net.federateTimeout +
         ")\n(setqb RTI_notifyLevel 1)\n"
         "(setqb RTI_distributeFedFile " +
         std::string(distribute ? "1" : "0") + ")\n" + net.extra + extra;
}

// The federate's settings; extra settings follow and win.
inline std::wstring federateSettings(bool distribute = false, std::string const& extra = std::string(),
                                     Network const& net = Network()) {
  std::string const text = sharedRid(distribute, std::string(), net) +
                           "(setqb RTI_resignResponseEnabled 1)\n(setqb RTI_flushTimeoutInterval 0.2)\n" + extra;
  return std::wstring(text.begin(), text.end());
}

// Runs bin/dorazad alone in the test's directory; the dorazad starts its own hubrelay, which leaves as a daemon
// and is found through its pid file. The dorazad runs in a process group of its own; a guardian process ends
// both should the test process die first.
class DorazadRun {
 public:
  explicit DorazadRun(QorTest::TempDir const& dir, bool distribute = false, Network const& net = Network())
      : myNet(net), myPidFile(dir.file("hubrelay.pid")), myLog(dir.file("dorazad.log")) {
    std::string const rid = dir.file("dorazad.rid", sharedRid(distribute, std::string(), net));
    ::setenv("RTI_PID_PATH", myPidFile.c_str(), 1);
    if (!net.assistant) ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    std::vector<std::string> command = net.launcher;
    command.push_back(std::string(QOR_BIN_DIR) + "/dorazad");
    if (net.arguments)
      command.insert(command.end(), net.arguments->begin(), net.arguments->end());
    else
      command.insert(command.end(), {"-R", rid});
    myPid = spawn(myLog, dir.path(), command);
    pid_t const parent = ::getpid();
    myGuardian = ::fork();
    if (myGuardian == 0) {
      // A session of its own, so that a test runner ending the test's process group on a time-out spares it.
      ::setsid();
      for (int i = 0; i < 750 && ::getppid() == parent; ++i) ::usleep(200000);
      pid_t const hubrelay = readPid(myPidFile);
      if (hubrelay > 0) ::kill(hubrelay, SIGKILL);
      ::kill(-myPid, SIGKILL);
      ::_exit(0);
    }
    // The daemon writes its pid once it runs; the dorazad goes on only when it reported ready.
    if (QorTest::waitForFile(myPidFile, 15.0)) {
      for (int i = 0; i < 50 && myHubrelay <= 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        myHubrelay = readPid(myPidFile);
      }
    }
  }
  // Asks until the dorazad answers a list request, from a process of its own so that this one stays without
  // threads for the federates it forks. False when no answer came within the bound. Each generation's federation
  // header defines it (inline there), as a federate of its API asks.
  bool ready() const;
  // For a loaded machine: waits up to the seconds for the hubrelay to write its pid, then asks until the dorazad
  // answers a list request, each probe bounded as ready()'s. False when either did not come within the seconds.
  bool startedWithin(double seconds) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (hubrelayPid() <= 0) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    do {
      if (ready()) return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }
  // Ends the dorazad with SIGINT and waits a bounded time for the hubrelay it started to leave; returns the
  // dorazad's output. True in *hubrelayGone when the hubrelay ended without being killed here.
  std::string stop(bool* hubrelayGone = nullptr) {
    if (myPid > 0) {
      ::kill(-myPid, SIGINT);
      int status = 0;
      if (!QorTest::waitChild(myPid, status, 5.0)) ::kill(-myPid, SIGKILL);
      myPid = -1;
    }
    bool gone = true;
    // Under load the daemon may have written its pid only after the constructor stopped waiting for it.
    if (myHubrelay <= 0) myHubrelay = readPid(myPidFile);
    if (myHubrelay > 0) {
      for (int i = 0; i < 100 && ::kill(myHubrelay, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      gone = ::kill(myHubrelay, 0) != 0;
      if (!gone) {
        ::kill(myHubrelay, SIGTERM);
        for (int i = 0; i < 50 && ::kill(myHubrelay, 0) == 0; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(myHubrelay, SIGKILL);
      }
      myHubrelay = -1;
    }
    if (hubrelayGone) *hubrelayGone = gone;
    return QorTest::readFile(myLog);
  }
  ~DorazadRun() {
    stop();
    ::kill(myGuardian, SIGKILL);
    int status = 0;
    QorTest::waitChild(myGuardian, status, 5.0);
    ::unsetenv("RTI_PID_PATH");
  }
  DorazadRun(DorazadRun const&) = delete;
  DorazadRun& operator=(DorazadRun const&) = delete;
  bool forwarderStarted() const { return myHubrelay > 0; }
  // The dorazad's process, -1 once it ended; the hubrelay's as its pid file names it, -1 when none.
  pid_t dorazadPid() const { return myPid; }
  pid_t hubrelayPid() {
    if (myHubrelay <= 0) myHubrelay = readPid(myPidFile);
    return myHubrelay;
  }
  // Waits up to the seconds for the dorazad to end by itself: its exit status, or -1 when it did not end in time
  // (it is killed then) or ended by a signal.
  int awaitExit(double seconds) {
    if (myPid <= 0) return -1;
    int status = 0;
    bool const ended = QorTest::waitChild(myPid, status, seconds);
    myPid = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Ends the dorazad with SIGKILL, as a crash would, leaving whatever it started to fend for itself.
  void killDorazad() {
    if (myPid <= 0) return;
    ::kill(myPid, SIGKILL);
    int status = 0;
    QorTest::waitChild(myPid, status, 5.0);
    myPid = -1;
  }
  // The dorazad's output so far.
  std::string log() const { return QorTest::readFile(myLog); }

 private:
  static pid_t readPid(std::string const& file) {
    std::ifstream text(file);
    pid_t pid = -1;
    text >> pid;
    return text ? pid : -1;
  }
  // A program (by its path) in a process group of its own and the given directory, its output to the log, with a
  // bounded life.
  static pid_t spawn(std::string const& log, std::string const& cwd, std::vector<std::string> const& args) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::setpgid(0, 0);
      ::alarm(150);  // survives the exec
      if (::chdir(cwd.c_str()) != 0) ::_exit(98);
      std::FILE* out = std::freopen(log.c_str(), "w", stdout);
      if (out) ::dup2(::fileno(stdout), 2);
      std::vector<char*> argv;
      for (std::string const& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(args.front().c_str(), argv.data());
      ::_exit(99);
    }
    ::setpgid(pid, pid);
    return pid;
  }

  Network myNet;
  std::string myPidFile;
  std::string myLog;
  pid_t myPid = -1;
  pid_t myHubrelay = -1;
  pid_t myGuardian = -1;
};

}  // namespace daztest
