// The dorazad program in a PID namespace of its own whose /proc is still the outer one, as in a container
// started without a fresh /proc: the hubrelay it starts knows it by a number that /proc gives to another
// process. The real dorazad and hubrelay, with standard-API federates, inside a private network namespace.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../common/privateNetns.h"
#include "../common/runInChild.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"

namespace {

// The processes whose parent is the given one, by their outer numbers.
std::vector<pid_t> childrenOf(pid_t parent) {
  std::ifstream list("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
  std::vector<pid_t> found;
  for (pid_t pid; list >> pid;) found.push_back(pid);
  return found;
}

// A PID namespace whose first process reaps what is left to it until it is killed; it starts the dorazad as its
// only child, so the dorazad is process 2 in there. Killing the first process ends every process inside.
class PidNamespaceDorazad {
 public:
  explicit PidNamespaceDorazad(QorTest::TempDir const& dir) : myLog(dir.file("dorazad.log")) {
    std::string const rid = dir.file("dorazad.rid", daztest::sharedRid());
    std::string const program = std::string(QOR_BIN_DIR) + "/dorazad";
    std::string const cwd = dir.path();
    int report[2];
    if (::pipe(report) != 0) return;
    myOuter = ::fork();
    if (myOuter == 0) {
      ::close(report[0]);
      ::alarm(120);
      pid_t first = -1;
      if (::unshare(CLONE_NEWPID) == 0) first = ::fork();
      if (first == 0) {
        ::alarm(120);
        pid_t const dorazad = ::fork();
        if (dorazad == 0) {
          ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
          // The hubrelay's pid file would hold a number of this namespace, which outside names another process.
          ::unsetenv("RTI_PID_PATH");
          if (::chdir(cwd.c_str()) != 0) ::_exit(98);
          std::FILE* out = std::freopen(myLog.c_str(), "w", stdout);
          if (out) ::dup2(::fileno(stdout), 2);
          ::execl(program.c_str(), program.c_str(), "-R", rid.c_str(), static_cast<char*>(nullptr));
          ::_exit(99);
        }
        for (;;) {
          if (::waitpid(-1, nullptr, 0) < 0 && errno == ECHILD) ::pause();
        }
      }
      (void)!::write(report[1], &first, sizeof first);
      int status = 0;
      if (first > 0) ::waitpid(first, &status, 0);
      ::_exit(0);
    }
    ::close(report[1]);
    if (::read(report[0], &myFirst, sizeof myFirst) != sizeof myFirst) myFirst = -1;
    ::close(report[0]);
    for (int i = 0; i < 100 && myFirst > 0 && myDorazad <= 0; ++i) {
      std::vector<pid_t> const children = childrenOf(myFirst);
      if (!children.empty()) myDorazad = children.front();
      else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~PidNamespaceDorazad() {
    if (myFirst > 0) ::kill(myFirst, SIGKILL);
    int status = 0;
    if (myOuter > 0) QorTest::waitChild(myOuter, status, 10.0);
  }
  PidNamespaceDorazad(PidNamespaceDorazad const&) = delete;
  PidNamespaceDorazad& operator=(PidNamespaceDorazad const&) = delete;

  bool started() const { return myDorazad > 0; }
  pid_t dorazad() const { return myDorazad; }
  // The processes of the namespace besides its first one: the dorazad and the hubrelay while they run.
  std::vector<pid_t> others() const { return childrenOf(myFirst); }
  // Waits up to the seconds for the hubrelay to have left the dorazad for the first process, as a daemon does.
  bool hubrelayDetached(double seconds) const {
    auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (others().size() < 2) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  std::string log() const { return QorTest::readFile(myLog); }

 private:
  std::string myLog;
  pid_t myOuter = -1;
  pid_t myFirst = -1;
  pid_t myDorazad = -1;
};

}  // namespace

TEST(DorazadPidNamespace, TheDorazadTakesItsHubrelayAndAnswersFederatesThoughProcNumbersItOtherwise) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-pidns");
    PidNamespaceDorazad dorazad(dir);
    ASSERT_TRUE(dorazad.started()) << "no PID namespace could be made";
    EXPECT_TRUE(daztest::answersListRequest(daztest::Network())) << "no answer from the dorazad\n" << dorazad.log();
    EXPECT_EQ(std::string::npos, dorazad.log().find("Another dorazad")) << dorazad.log();
  });
}

TEST(DorazadPidNamespace, TheHubrelayEndsWithItsDorazadKilledInsideTheNamespace) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-pidns-kill");
    PidNamespaceDorazad dorazad(dir);
    ASSERT_TRUE(dorazad.started()) << "no PID namespace could be made";
    ASSERT_TRUE(dorazad.hubrelayDetached(15.0)) << "the hubrelay did not start\n" << dorazad.log();
    ASSERT_TRUE(daztest::answersListRequest(daztest::Network())) << dorazad.log();
    ::kill(dorazad.dorazad(), SIGKILL);
    // The first process reaps the dorazad at once and the hubrelay once it has ended.
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!dorazad.others().empty() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(dorazad.others().empty()) << "the hubrelay outlived the dorazad that started it";
  });
}
