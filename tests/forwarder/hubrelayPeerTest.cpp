// A hubrelay whose neighbour forwarder stops answering keeps serving its LAN, and takes the neighbour back when it
// answers again.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "forwarderTestNet.h"
#include "hubrelayRun.h"
#include "loopbackServer.h"
#include "rawRtiClient.h"

namespace {

constexpr int theConnectKind = 73;

int acceptWithin(int listener, int millis) {
  pollfd p{listener, POLLIN, 0};
  if (::poll(&p, 1, millis) <= 0) return -1;
  return ::accept(listener, nullptr, nullptr);
}

// A forwarder B (the program) linked by a routes file to A; A is played by a plain listener whose accept queue the
// test can fill, so that B's connection attempts are neither accepted nor refused: a host that does not answer.
struct UnansweringPeer {
  QorTest::TempDir dir{"hubrelaypeer"};
  std::string pidFile = dir.file("b.pid");
  std::string log = dir.file("b.log");
  int listener = -1;

  QorTest::ProgramRun start(int peerPort, int ownPort, int lanPort) {
    std::string routes =
        dir.file("routes.wix", "(RTI_addForwarder \"A\" \"127.0.0.1\" " + std::to_string(peerPort) +
                                   ")\n(RTI_addForwarder \"B\" \"127.0.0.1\" " + std::to_string(ownPort) +
                                   ")\n(RTI_addForwarderConnection \"A\" \"B\")\n");
    // Backlog 0 holds one connection that is not accepted yet; further attempts are dropped unanswered.
    listener = QorTest::listenOnLoopbackPort(static_cast<unsigned short>(peerPort), 0);
    return QorTest::runHubrelay({"-M", "-S", "-T", std::to_string(lanPort), "-t", "127.0.0.1", "-D",
                                 std::to_string(ownPort), "-r", routes, "-l", log},
                                {"RTI_PID_PATH=" + pidFile, "RTI_CONFIG=" + dir.path(), "RTI_ASSISTANT_DISABLE=1"});
  }
  ~UnansweringPeer() {
    QorTest::endDaemon(pidFile);
    if (listener >= 0) ::close(listener);
  }
};

}  // namespace

TEST(HubrelayPeer, LanClientsAreAnsweredWhileTheNeighbourDoesNotAnswer) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    UnansweringPeer b;
    QorTest::ProgramRun run = b.start(25401, 25402, 24402);
    ASSERT_GE(b.listener, 0);
    ASSERT_EQ(run.err, "Hubrelay is ready.\n");
    int link = acceptWithin(b.listener, 3000);
    ASSERT_GE(link, 0);
    // Fill the accept queue, then cut the link: B's attempts to restore it get no answer at all.
    RawRtiClient filler(25401);
    ASSERT_TRUE(filler.ok());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::close(link);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // B has noticed and is trying again

    auto begin = std::chrono::steady_clock::now();
    RawRtiClient client(24402);
    ASSERT_TRUE(client.ok());
    auto connect = client.readKind(theConnectKind, 2000);
    EXPECT_FALSE(connect.empty()) << "no Connect answer within 2 s after "
                                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count()
                                  << " s\n"
                                  << QorTest::readFile(b.log);

    // The neighbour answers again: B's attempt in progress gets through and B links to it once more.
    int queued = acceptWithin(b.listener, 1000);  // the filler
    ASSERT_GE(queued, 0);
    int again = acceptWithin(b.listener, 10000);
    EXPECT_GE(again, 0) << QorTest::readFile(b.log);
    // Back within the repair window: the link counts as restored, not as lost and made anew.
    bool restored = false;
    for (int i = 0; i < 60 && !restored && again >= 0; ++i) {
      restored = QorTest::readFile(b.log).find("Connection 127.0.0.1:25401 restored.") != std::string::npos;
      if (!restored) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(restored) << QorTest::readFile(b.log);
    if (again >= 0) ::close(again);
    ::close(queued);
  }));
}
