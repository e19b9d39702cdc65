#pragma once

// Federations on the host's shared-memory queue: the settings that put a process on the queue, a dorazad run
// on it (which starts the queue manager program from the installation's bin directory, as every first client
// does), and the check that the queue manager ended and left no segment or key file behind. Every wait is
// bounded; whatever is still running at the end is killed and its segment removed.
#include <QOR/qzutil/qzShmPool.h>
#include <signal.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dorazadProcess.h"
#include "runInChild.h"
#include "shmFixture.h"
#include "tempDir.h"

namespace shmtest {

// The RID expressions that put a process on the queue of that name.
inline std::string sharedMemorySettings(std::string const& name, int mode) {
  return "(setqb RTI_sharedMemoryMode " + std::to_string(mode) + ")\n(setqb RTI_sharedMemoryName \"" + name +
         "\")\n(setqb RTI_sharedMemoryQueueLength 4000)\n";
}

// The System V id of the queue's segment, -1 when there is none.
inline int segmentOf(std::string const& name) {
  if (::access(QORRti::DtShmKeyFileName(name.c_str()).c_str(), F_OK) != 0) return -1;
  key_t const key = ::ftok(QORRti::DtShmKeyFileName(name.c_str()).c_str(), 0);
  return key == static_cast<key_t>(-1) ? -1 : ::shmget(key, 0, 0);
}

// The queue manager's process (the segment's creator), -1 when there is no segment.
inline pid_t queueManagerOf(std::string const& name) {
  int const id = segmentOf(name);
  shmid_ds info{};
  return id >= 0 && ::shmctl(id, IPC_STAT, &info) == 0 ? info.shm_cpid : -1;
}

// Subscribers of the queue as its header counts them, -1 when there is no segment.
inline long subscribersOf(std::string const& name) {
  int const id = segmentOf(name);
  if (id < 0) return -1;
  void* address = ::shmat(id, nullptr, SHM_RDONLY);
  if (address == reinterpret_cast<void*>(-1)) return -1;
  std::uint32_t count = 0;
  std::memcpy(&count, static_cast<char*>(address) + 12, sizeof count);
  ::shmdt(address);
  return count;
}

inline bool waitFor(std::function<bool()> const& done, double seconds) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Owns the queue of one test: at the end the queue manager has ended by itself (else it is killed, and the test
// is told), and no segment or key file of the name is left.
class QueueGuard {
 public:
  explicit QueueGuard(std::string name) : myName(std::move(name)) {}
  ~QueueGuard() { cleanUp(); }
  QueueGuard(QueueGuard const&) = delete;
  QueueGuard& operator=(QueueGuard const&) = delete;
  std::string const& name() const { return myName; }
  // Waits the seconds for the queue manager to end by itself; true when it did and took its segment and key file.
  bool endedByItself(double seconds) {
    return waitFor(
        [&] { return segmentOf(myName) < 0 && ::access(QORRti::DtShmKeyFileName(myName.c_str()).c_str(), F_OK) != 0; },
        seconds);
  }
  void cleanUp() {
    pid_t const manager = queueManagerOf(myName);
    if (manager > 0) ::kill(manager, SIGKILL);
    int const id = segmentOf(myName);
    if (id >= 0) ::shmctl(id, IPC_RMID, nullptr);
    ::unlink(QORRti::DtShmKeyFileName(myName.c_str()).c_str());
  }

 private:
  std::string myName;
};

// bin/dorazad on the queue, in the test's directory and a process group of its own, its output to a log.
class ShmDorazad {
 public:
  ShmDorazad(QorTest::TempDir const& dir, std::string const& rid) : myLog(dir.file("dorazad.log")) {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    myPid = ::fork();
    if (myPid == 0) {
      ::setpgid(0, 0);
      ::alarm(120);
      if (::chdir(dir.path().c_str()) != 0) ::_exit(98);
      std::FILE* out = std::freopen(myLog.c_str(), "w", stdout);
      if (out) ::dup2(::fileno(stdout), 2);
      std::string const program = std::string(QOR_BIN_DIR) + "/dorazad";
      ::execl(program.c_str(), program.c_str(), "-R", rid.c_str(), static_cast<char*>(nullptr));
      ::_exit(99);
    }
    ::setpgid(myPid, myPid);
  }
  ~ShmDorazad() { stop(); }
  ShmDorazad(ShmDorazad const&) = delete;
  ShmDorazad& operator=(ShmDorazad const&) = delete;
  pid_t pid() const { return myPid; }
  void stop() {
    if (myPid <= 0) return;
    ::kill(-myPid, SIGINT);
    int status = 0;
    if (!QorTest::waitChild(myPid, status, 5.0)) {
      ::kill(-myPid, SIGKILL);
      QorTest::waitChild(myPid, status, 5.0);
    }
    myPid = -1;
  }
  std::string log() const { return QorTest::readFile(myLog); }
  // Waits the seconds for the dorazad to be built and in its loop, where it catches SIGINT (the kernel shows the
  // caught signals in /proc); true when it got there. Being on the queue is not yet that: it attaches before its
  // construction is done.
  bool awaitRunning(double seconds) const {
    return waitFor(
        [&] {
          std::string const status = QorTest::readFile("/proc/" + std::to_string(myPid) + "/status");
          std::size_t const at = status.find("SigCgt:");
          if (at == std::string::npos) return false;
          unsigned long long const caught = std::strtoull(status.c_str() + at + 7, nullptr, 16);
          return (caught & (1ull << (SIGINT - 1))) != 0;
        },
        seconds);
  }
  // Waits the seconds for the dorazad to end by itself; true, with its wait status, when it did (else it is
  // killed). Either way it is gone afterwards.
  bool endedByItself(double seconds, int& status) {
    if (myPid <= 0) return false;
    bool const ended = QorTest::waitChild(myPid, status, seconds);
    myPid = -1;
    return ended;
  }

 private:
  std::string myLog;
  pid_t myPid = -1;
};

}  // namespace shmtest
