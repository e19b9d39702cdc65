#pragma once

// The processes of a federation through the dorazad program: bin/dorazad (which starts its hubrelay) in the
// test's directory and federates in processes of their own, steered through pipes. Meant to run inside a
// private network namespace; every wait is bounded and every process is ended at teardown.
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
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../common/runInChild.h"
#include "../common/tempDir.h"

namespace timefed {

int const thePort = 4711;

// What both the dorazad and the federates read: the forwarder on loopback, short answers, heartbeats; extra
// settings follow. Unless a test hands module files out, every federate has the FED file on its own disk.
inline std::string sharedRid(bool distribute = false, std::string const& extra = std::string()) {
  return "(setqb RTI_useDorAzad 1)\n(setqb RTI_tcpForwarderAddr \"127.0.0.1\")\n(setqb RTI_tcpPort " +
         std::to_string(thePort) +
         ")\n(setqb RTI_destAddrString \"239.17.0.9\")\n(setqb RTI_mcastDiscoveryEnabled 0)\n"
         "(setqb RTI_configureConnectionWithRid 1)\n(setqb RTI_responseInterval 1.0)\n"
         "(setqb RTI_enableFederateHeartbeat 1)\n(setqb RTI_federateHeartbeatInterval 0.3)\n"
         "(setqb RTI_federateTimeoutInterval 2.0)\n(setqb RTI_notifyLevel 1)\n"
         "(setqb RTI_distributeFedFile " +
         std::string(distribute ? "1" : "0") + ")\n" + extra;
}

inline std::wstring federateSettings(bool distribute = false, std::string const& extra = std::string()) {
  std::string const text =
      sharedRid(distribute, extra) + "(setqb RTI_resignResponseEnabled 1)\n(setqb RTI_flushTimeoutInterval 0.2)\n";
  return std::wstring(text.begin(), text.end());
}

inline std::string fileText(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Connects, retrying while the forwarder is not accepting yet.
inline std::unique_ptr<rti1516e::RTIambassador> connected(rti1516e::FederateAmbassador& federate,
                                                          std::wstring const& settings) {
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  for (int attempt = 0;; ++attempt) {
    try {
      rti->connect(federate, rti1516e::HLA_EVOKED, settings);
      return rti;
    } catch (rti1516e::ConnectionFailed const&) {
      if (attempt >= 20) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

inline std::unique_ptr<rti1516e::RTIambassador> connected(rti1516e::FederateAmbassador& federate,
                                                          bool distribute = false) {
  return connected(federate, federateSettings(distribute));
}

// Runs bin/dorazad alone in the test's directory; the dorazad starts its own hubrelay, which leaves as a daemon
// and is found through its pid file. The dorazad runs in a process group of its own; a guardian process ends
// both should the test process die first.
class DorazadRun {
 public:
  explicit DorazadRun(QorTest::TempDir const& dir, bool distribute = false)
      : myPidFile(dir.file("hubrelay.pid")), myLog(dir.file("dorazad.log")) {
    std::string const rid = dir.file("dorazad.rid", sharedRid(distribute));
    ::setenv("RTI_PID_PATH", myPidFile.c_str(), 1);
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    myPid = spawn(myLog, dir.path(), {"dorazad", "-R", rid});
    pid_t const parent = ::getpid();
    myGuardian = ::fork();
    if (myGuardian == 0) {
      for (int i = 0; i < 750 && ::getppid() == parent; ++i) ::usleep(200000);
      pid_t const hubrelay = readPid(myPidFile);
      if (hubrelay > 0) ::kill(hubrelay, SIGKILL);
      ::kill(-myPid, SIGKILL);
      ::_exit(0);
    }
    if (QorTest::waitForFile(myPidFile, 15.0)) {
      for (int i = 0; i < 50 && myHubrelay <= 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        myHubrelay = readPid(myPidFile);
      }
    }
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
  // Asks until the dorazad answers a list request, from a process of its own so that this one stays without
  // threads for the federates it forks. False when no answer came within the bound.
  bool ready() const {
    pid_t const probe = ::fork();
    if (probe == 0) {
      ::alarm(30);
      try {
        Lister federate;
        auto rti = connected(federate);
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!federate.answered && std::chrono::steady_clock::now() < deadline) {
          rti->listFederationExecutions();
          for (int i = 0; i < 10 && !federate.answered; ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
        }
        bool const answered = federate.answered;
        rti->disconnect();
        ::_exit(answered ? 0 : 1);
      } catch (...) {
      }
      ::_exit(2);
    }
    int status = 0;
    return QorTest::waitChild(probe, status, 30.0) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    return fileText(myLog);
  }

 private:
  struct Lister : rti1516e::NullFederateAmbassador {
    void reportFederationExecutions(rti1516e::FederationExecutionInformationVector const&) override { answered = true; }
    bool answered = false;
  };
  static pid_t readPid(std::string const& file) {
    std::ifstream text(file);
    pid_t pid = -1;
    text >> pid;
    return text ? pid : -1;
  }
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
      std::string const program = std::string(QOR_BIN_DIR) + "/" + args.front();
      ::execv(program.c_str(), argv.data());
      ::_exit(99);
    }
    ::setpgid(pid, pid);
    return pid;
  }

  std::string myPidFile;
  std::string myLog;
  pid_t myPid = -1;
  pid_t myHubrelay = -1;
  pid_t myGuardian = -1;
};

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
      } catch (rti1516e::Exception const& e) {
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
  char awaitWord(int millis = 30000) {
    char word = 0;
    pollfd wait{myGo[0], POLLIN, 0};
    if (::poll(&wait, 1, millis) != 1 || ::read(myGo[0], &word, 1) != 1) return 0;
    return word;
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

}  // namespace timefed
