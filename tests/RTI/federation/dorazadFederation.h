#pragma once

// Federations through the dorazad program and the hubrelay it starts, for tests that drive federates written to
// the standard API in processes of their own inside a private network namespace. Every wait is bounded and every
// process is ended at teardown.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runInChild.h"
#include "tempDir.h"
#include "federateSteps.h"
#include "testApi.h"
#if !defined(QOR_TEST_RTI1516)
#include "handleHelper.h"
#endif

namespace daztest {

inline std::wstring const theVehicles = L"" QOR_TEST_DATA_DIR "/vehicles.xml";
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
};

// The common network with settings of a test's own for both the dorazad and its federates.
inline Network networkWith(std::string const& extra) {
  Network net;
  net.extra = extra;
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

inline bool startsWith(std::wstring const& text, std::wstring const& lead) {
  return text.compare(0, lead.size(), lead) == 0;
}

#if !defined(QOR_TEST_RTI1516)
// The engine's value of a handle: the encoded form carries only the local federate number.
inline unsigned long long handleValue(rti1516e::FederateHandle const& handle) {
  return rti1516e::makeFederateHandleImpl(handle);
}

// Creates the federation unless another member made it first.
inline void createIfMissing(rti1516e::RTIambassador& rti, std::wstring const& federation, std::wstring const& fom) {
  try {
    rti.createFederationExecution(federation, fom);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
}

// Connects with the given settings, retrying while the forwarder is not accepting yet.
inline std::unique_ptr<rti1516e::RTIambassador> connectedWith(rti1516e::FederateAmbassador& federate,
                                                              std::wstring const& settings,
                                                              rti1516e::CallbackModel model = rti1516e::HLA_EVOKED) {
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  for (int attempt = 0;; ++attempt) {
    try {
      rti->connect(federate, model, settings);
      return rti;
    } catch (rti1516e::ConnectionFailed const&) {
      if (attempt >= 20) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

// Connects an evoked federate of the federation through the dorazad.
inline std::unique_ptr<rti1516e::RTIambassador> connected(rti1516e::FederateAmbassador& federate,
                                                          bool distribute = false, std::string const& extra = "") {
  return connectedWith(federate, federateSettings(distribute, extra));
}

// Destroys the federation once the other federates have resigned: while some are still joined it tries again,
// 100 ms apart, up to attempts times.
inline void destroyOnceResigned(rti1516e::RTIambassador& rti, std::wstring const& name, int attempts = 20) {
  for (int i = 0; i < attempts; ++i) {
    try {
      rti.destroyFederationExecution(name);
      return;
    } catch (rti1516e::FederatesCurrentlyJoined const&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
}

#endif

// Runs bin/dorazad alone in the test's directory; the dorazad starts its own hubrelay, which leaves as a daemon
// and is found through its pid file. The dorazad runs in a process group of its own; a guardian process ends
// both should the test process die first.
class DorazadRun {
 public:
  explicit DorazadRun(QorTest::TempDir const& dir, bool distribute = false, Network const& net = Network())
      : myNet(net), myPidFile(dir.file("hubrelay.pid")), myLog(dir.file("dorazad.log")) {
    std::string const rid = dir.file("dorazad.rid", sharedRid(distribute, std::string(), net));
    ::setenv("RTI_PID_PATH", myPidFile.c_str(), 1);
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    std::vector<std::string> command = net.launcher;
    command.insert(command.end(), {std::string(QOR_BIN_DIR) + "/dorazad", "-R", rid});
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
  // threads for the federates it forks. False when no answer came within the bound.
  inline bool ready() const;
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

#if !defined(QOR_TEST_RTI1516)
// Collects the answers to list requests.
class ListReports : public rti1516e::NullFederateAmbassador {
 public:
  void reportFederationExecutions(rti1516e::FederationExecutionInformationVector const& list) override {
    reports.push_back(list);
  }
  std::vector<rti1516e::FederationExecutionInformationVector> reports;
};

inline bool DorazadRun::ready() const {
  pid_t const probe = ::fork();
  if (probe == 0) {
    ::alarm(30);
    try {
      ListReports federate;
      auto rti = connectedWith(federate, federateSettings(false, std::string(), myNet));
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (federate.reports.empty() && std::chrono::steady_clock::now() < deadline) {
        rti->listFederationExecutions();
        for (int i = 0; i < 10 && federate.reports.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
      }
      bool const answered = !federate.reports.empty();
      rti->disconnect();
      ::_exit(answered ? 0 : 1);
    } catch (...) {
    }
    ::_exit(2);
  }
  int status = 0;
  return QorTest::waitChild(probe, status, 30.0) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif

// A federate in a process of its own, steered through two pipes: it reports numbers and waits for words. Its
// exit code is the body's result; an exception that leaves the body is printed and gives 1.
class ChildFederate {
 public:
  explicit ChildFederate(std::function<int(ChildFederate&)> const& body, unsigned lifeSeconds = 60) {
    if (::pipe(myReport) != 0 || ::pipe(myGo) != 0) return;
    myPid = ::fork();
    if (myPid == 0) {
      ::alarm(lifeSeconds);
      int code = 1;
      try {
        code = body(*this);
      } catch (QorTestApi::Exception const& e) {
        std::fprintf(stderr, "child federate: %ls\n", e.what().c_str());
      } catch (...) {
      }
      ::_exit(code);
    }
  }
  ~ChildFederate() {
    if (myPid <= 0) return;
    int status = 0;
    if (!QorTest::waitChild(myPid, status, 1.0)) ::kill(myPid, SIGKILL);
  }
  ChildFederate(ChildFederate const&) = delete;
  ChildFederate& operator=(ChildFederate const&) = delete;

  // In the child.
  void report(long long value) { (void)!::write(myReport[1], &value, sizeof value); }
  char awaitWord(int millis = 30000) { return QorTest::steps::hear(myGo[0], millis); }
  // In the child: the next word, evoking callbacks while it waits (the federate's heartbeats keep it in the
  // federation meanwhile); 0 when none came within the seconds.
  char evokeUntilWord(QorTestApi::RTIambassador& rti, double seconds = 30.0) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      if (char const word = awaitWord(1)) return word;
      rti.evokeMultipleCallbacks(0.01, 0.02);
    }
    return 0;
  }
  // In the parent.
  bool read(long long& value, int millis = 20000) {
    pollfd wait{myReport[0], POLLIN, 0};
    return ::poll(&wait, 1, millis) == 1 && ::read(myReport[0], &value, sizeof value) == sizeof value;
  }
  void say(char word) { (void)!::write(myGo[1], &word, 1); }
  void kill() { ::kill(myPid, SIGKILL); }
  // The child's exit code, or -1 when it did not end in time.
  int finish(double seconds = 20.0) {
    int status = 0;
    bool const ended = QorTest::waitChild(myPid, status, seconds);
    myPid = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int myReport[2] = {-1, -1};
  int myGo[2] = {-1, -1};
  pid_t myPid = -1;
};

#if !defined(QOR_TEST_RTI1516)
// The body of a creator: it creates the federation from the modules given (reporting 1), joins it as "creator"
// (reporting 2) and stays joined until told 'q'.
inline std::function<int(ChildFederate&)> creatorJoining(std::wstring const& federation,
                                                         std::vector<std::wstring> const& modules,
                                                         std::string const& extra = "") {
  return [federation, modules, extra](ChildFederate& self) {
    rti1516e::NullFederateAmbassador federate;
    auto rti = connected(federate, true, extra);
    rti->createFederationExecution(federation, modules);
    self.report(1);
    rti->joinFederationExecution(L"creator", L"Driver", federation);
    self.report(2);
    if (self.awaitWord() != 'q') return 3;
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
    return 0;
  };
}

#endif

}  // namespace daztest
