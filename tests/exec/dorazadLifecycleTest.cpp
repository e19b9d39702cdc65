// What the dorazad program starts and makes lives no longer than the dorazad, and a dorazad that can no longer
// be reached, or that finds another one running, says so and ends with a failure: the real dorazad, the hubrelay
// it starts and standard-API federates in processes of their own, inside a private network namespace.
#include <QOR/qzutil/qzExceptions.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../common/privateNetns.h"
#include "../common/runInChild.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"
#include "exec.h"
#include "execTestUtil.h"
#include "rtiMsgs.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

// Whether the process still runs: a zombie that nobody reaped has ended.
bool running(pid_t pid) {
  if (pid <= 0) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  std::size_t const close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// Waits up to the seconds for the process to end.
bool endsWithin(pid_t pid, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (running(pid)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The files the process holds open whose path begins with the prefix, as the kernel names them.
std::vector<std::string> openFiles(pid_t pid, std::string const& prefix) {
  std::vector<std::string> found;
  std::string const dir = "/proc/" + std::to_string(pid) + "/fd";
  DIR* fds = ::opendir(dir.c_str());
  if (!fds) return found;
  while (dirent* entry = ::readdir(fds)) {
    char target[4096];
    ssize_t const n = ::readlink((dir + "/" + entry->d_name).c_str(), target, sizeof target - 1);
    if (n <= 0) continue;
    std::string const path(target, static_cast<std::size_t>(n));
    if (path.compare(0, prefix.size(), prefix) == 0) found.push_back(path);
  }
  ::closedir(fds);
  return found;
}

std::string const theDeleted = " (deleted)";

// A rival dorazad on the discovery group that answers only the second request it hears, so that a start-up
// whose first pass found nobody meets it in its second; its id 1 is lower than any starting dorazad's.
class LateRival {
 public:
  LateRival(char const* group, int port) : myGroup(group), myPort(port) {
    myThread = std::thread([this] { run(); });
  }
  ~LateRival() {
    myStop = true;
    myThread.join();
  }
  int requests() const { return myRequests; }

 private:
  void run() {
    int rx = ::socket(AF_INET, SOCK_DGRAM, 0), tx = ::socket(AF_INET, SOCK_DGRAM, 0);
    int on = 1;
    ::setsockopt(rx, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<unsigned short>(myPort));
    ::bind(rx, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ip_mreq join{};
    ::inet_pton(AF_INET, myGroup, &join.imr_multiaddr);
    ::inet_pton(AF_INET, "127.0.0.1", &join.imr_interface);
    ::setsockopt(rx, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join);
    ::fcntl(rx, F_SETFL, O_NONBLOCK);
    ::setsockopt(tx, IPPROTO_IP, IP_MULTICAST_IF, &join.imr_interface, sizeof join.imr_interface);
    sockaddr_in to = at;
    ::inet_pton(AF_INET, myGroup, &to.sin_addr);
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!myStop && std::chrono::steady_clock::now() < end) {
      unsigned char buf[2048];
      ssize_t const n = ::recv(rx, buf, sizeof buf, 0);
      // A request for the dorazad: kind 92, target 0 at 44, status 0 at 46.
      bool const request = n >= 52 && buf[5] == 92 && buf[44] == 0 && buf[45] == 0 && buf[46] == 0 && buf[47] == 0;
      if (!request) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      if (++myRequests != 2) continue;
      DtMulticastDiscoveryMsg answer;
      answer.set(static_cast<DtMulticastDiscoveryMsg::DtDiscoveryTarget>(0),
                 static_cast<DtMulticastDiscoveryMsg::DtDiscoveryStatus>(1), QORRti::DtInetAddr("127.0.0.1", nullptr),
                 1u);
      ::sendto(tx, answer.bytes(), static_cast<std::size_t>(answer.length()), 0, reinterpret_cast<sockaddr*>(&to),
               sizeof to);
    }
    ::close(rx);
    ::close(tx);
  }

  char const* myGroup;
  int myPort;
  std::atomic<bool> myStop{false};
  std::atomic<int> myRequests{0};
  std::thread myThread;
};

TEST(DorazadLifecycle, AHubrelayEndsWithTheDorazadThatStartedItEvenWhenTheDorazadIsKilled) {
  QOR_RUN_IN_PRIVATE_NETNS({
    pid_t orphan = -1;
    {
      QorTest::TempDir dir("daz-life-kill");
      DorazadRun dorazad(dir);
      ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
      orphan = dorazad.hubrelayPid();
      dorazad.killDorazad();
      EXPECT_TRUE(endsWithin(orphan, 5.0)) << "the hubrelay outlived the dorazad that started it";
    }
    // The next dorazad starts a forwarder of its own and takes it along when it ends cleanly.
    QorTest::TempDir dir("daz-life-next");
    DorazadRun next(dir);
    ASSERT_TRUE(next.forwarderStarted()) << "the next dorazad found no forwarder of its own";
    EXPECT_NE(orphan, next.hubrelayPid());
    ASSERT_TRUE(next.ready());
    bool gone = false;
    next.stop(&gone);
    EXPECT_TRUE(gone) << "the next dorazad's hubrelay outlived its clean exit";
    EXPECT_FALSE(running(orphan));
  });
}

TEST(DorazadLifecycle, ADorazadWhoseHubrelayDiesEndsWithAClearErrorInsteadOfRunningUnreachable) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-life-hub");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ::kill(dorazad.hubrelayPid(), SIGKILL);
    int const status = dorazad.awaitExit(15.0);
    std::string const log = dorazad.log();
    EXPECT_EQ(1, status) << "the dorazad went on without its hubrelay\n" << log;
    EXPECT_NE(std::string::npos, log.find("dorazad: lost its connection to the Hubrelay")) << log;
  });
}

// The log at the information level tells an operator what happened to the federation in plain words: each
// refused create and destroy once per request, everything else once, and no internal name of the program shows.
TEST(DorazadLifecycle, TheLogSaysWhatHappenedOnceInPlainWords) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-life-log");
    DorazadRun dorazad(dir, false, daztest::networkWith("(setqb RTI_notifyLevel 2)\n"));
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> members;
    for (std::wstring const name : {L"first", L"second", L"third"}) {
      members.push_back(std::make_unique<ChildFederate>([name](ChildFederate& self) {
        rti1516e::NullFederateAmbassador federate;
        auto rti = daztest::connected(federate);
        daztest::createIfMissing(*rti, L"Plain", daztest::theVehicles);
        rti->joinFederationExecution(name, L"Driver", L"Plain");
        self.report(1);
        if (self.evokeUntilWord(*rti) != 'q') return 3;
        rti->resignFederationExecution(rti1516e::NO_ACTION);
        try {
          rti->destroyFederationExecution(L"Plain");
        } catch (rti1516e::FederatesCurrentlyJoined const&) {
        } catch (rti1516e::FederationExecutionDoesNotExist const&) {
        }
        rti->disconnect();
        return 0;
      }));
      long long joined = 0;
      ASSERT_TRUE(members.back()->read(joined, 30000)) << "a member did not join in time\n" << dorazad.stop();
    }
    // One after the other: the last one out destroys the federation, the others are refused first.
    for (auto& member : members) {
      member->say('q');
      EXPECT_EQ(0, member->finish(30.0));
    }
    std::string const log = dorazad.stop();
    // The forwarder's shut-down line is the one that keeps its established text, class name and all.
    std::string const shutDown = "DtDorAzad shutting down the forwarder it started \n";
    std::string plain = log;
    for (std::size_t at = plain.find(shutDown); at != std::string::npos; at = plain.find(shutDown))
      plain.erase(at, shutDown.size());
    for (char const* internal : {"DtDorAzad", "DtFedExec", "DtFedEx", "Fedex", "fedex", "Dt"})
      EXPECT_EQ(std::string::npos, plain.find(internal)) << internal << " in\n" << log;
    for (char const* said : {"federation Plain with handle 1", "Destroyed federation Plain.", shutDown.c_str()})
      EXPECT_NE(std::string::npos, log.find(said)) << said << " missing from\n" << log;
    std::map<std::string, int> lines;
    std::istringstream text(log);
    // The settings reader's own lines (the file read, the settings it adjusts) come from the settings library each
    // time the settings are looked at; the dorazad's own lines are counted.
    for (std::string line; std::getline(text, line);)
      if (line.rfind("Loading Config File: ", 0) != 0 && line.rfind("Disabling RTI_", 0) != 0) ++lines[line];
    // Each refusal is told at the information level: the two later members' creates, the first two members' destroys.
    std::map<std::string, int> const refused = {
        {"Could not create federation Plain, because it already exists.", 2},
        {"Tried to destroy federation Plain, but it has federates joined.", 2},
    };
    for (auto const& [line, times] : refused) EXPECT_EQ(times, lines[line]) << line << "\nin\n" << log;
    for (auto const& [line, times] : lines)
      if (!refused.count(line)) EXPECT_EQ(1, times) << line << "\nin\n" << log;
  });
}

// The copy of an uploaded module has no name on disk (issue 31), so not even a dorazad killed with -9 leaves it
// behind.
TEST(DorazadLifecycle, AModuleCopyOfAKilledDorazadDoesNotOutliveIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-life-copy");
    // Verbose, for the line on the creator's module having arrived.
    daztest::Network net;
    net.extra = "(setqb RTI_notifyLevel 3)\n";
    DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    // The module is on the creator's disk only: the dorazad, in the test's directory, takes a copy of it.
    ChildFederate creator([&](ChildFederate& self) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = daztest::connected(federate, true);
      rti->createFederationExecution(L"Copies", daztest::theVehicles);
      self.report(1);
      self.awaitWord();
      return 0;
    });
    long long step = 0;
    ASSERT_TRUE(creator.read(step, 30000)) << "the create did not end in time\n" << dorazad.stop();
    EXPECT_NE(dorazad.log().find("DtFedExec: Fed File arrived at FedEx.\n"), std::string::npos) << dorazad.log();
    std::vector<std::string> const copies = openFiles(dorazad.dorazadPid(), "/tmp/qorFomModule");
    ASSERT_FALSE(copies.empty()) << "the dorazad holds no copy of the uploaded module";
    dorazad.killDorazad();
    for (std::string copy : copies) {
      if (copy.size() > theDeleted.size() &&
          copy.compare(copy.size() - theDeleted.size(), theDeleted.size(), theDeleted) == 0)
        copy.erase(copy.size() - theDeleted.size());
      EXPECT_FALSE(std::filesystem::exists(copy)) << copy << " outlived the dorazad";
      std::filesystem::remove(copy);
    }
    creator.say('q');
    creator.finish();
  });
}

TEST(DorazadLifecycle, ARivalMetOnlyInTheSecondDiscoveryPassEndsTheStartWithTheDorazadsWordAndAFailure) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-life-rival");
    LateRival rival("239.17.0.12", 46011);
    auto params =
        exectest::ridFrom(dir,
                          "(setqb RTI_useDorAzad 1)\n(setqb RTI_internalMsgReliableWhenUsingDorazad 0)\n"
                          "(setqb RTI_mcastDiscoveryEnabled 1)\n(setqb RTI_mcastDiscoveryAddrString \"239.17.0.12\")\n"
                          "(setqb RTI_mcastDiscoveryPort 46011)\n(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n"
                          "(setqb RTI_execMcastDiscoveryDelay 0.5)\n(setqb RTI_notifyLevel 1)\n");
    auto result = QorTest::runInChild(
        [&] {
          try {
            DtDorAzad dorazad(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
          } catch (QORRti::DtException const& e) {
            std::cerr << e << "\n";
            return 1;
          }
          return 5;
        },
        20);
    EXPECT_EQ(2, rival.requests()) << "the start-up did not make its second pass";
    EXPECT_TRUE(result.exited) << result.output;
    EXPECT_EQ(1, result.exitCode) << "the start ended as a success\n" << result.output;
    EXPECT_NE(std::string::npos, result.output.find("dorazad: Discovered existing dorazad.  Exiting..."))
        << result.output;
  });
}

TEST(DorazadLifecycle, ASecondDorazadThatDiscoversARunningOneSaysSoAndFails) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-life-second");
    // Discovery answers come from the running dorazad's loop, which may rest a second between them: the second
    // dorazad meets the answer in its first pass or, late, in its second.
    daztest::Network const net = daztest::networkWith(
        "(setqb RTI_mcastDiscoveryEnabled 1)\n(setqb RTI_internalMsgReliableWhenUsingDorazad 0)\n"
        "(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n(setqb RTI_mcastDiscoveryAddrString \"239.17.0.11\")\n");
    DorazadRun first(dir, false, net);
    ASSERT_TRUE(first.forwarderStarted()) << "the first dorazad's hubrelay did not start\n" << first.log();
    // The second one's passes outlast the running dorazad's longest rest, so that it always meets the answer.
    std::string const rid =
        dir.file("second.rid", daztest::sharedRid(false, "(setqb RTI_execMcastDiscoveryDelay 1.5)\n", net));
    std::string const program = std::string(QOR_BIN_DIR) + "/dorazad";
    for (int attempt = 0; attempt < 2; ++attempt) {
      auto result = QorTest::runInChild(
          [&] {
            ::execl(program.c_str(), "dorazad", "-R", rid.c_str(), static_cast<char*>(nullptr));
            return 99;
          },
          20);
      EXPECT_TRUE(result.exited) << result.output << "\nfirst:\n" << first.log();
      EXPECT_NE(0, result.exitCode) << "a second dorazad that stops reports success\n" << result.output;
      EXPECT_NE(std::string::npos, result.output.find("dorazad: Discovered existing dorazad.  Exiting..."))
          << result.output;
    }
    EXPECT_TRUE(running(first.dorazadPid())) << "the running dorazad went away\n" << first.log();
  });
}

}  // namespace
