// With a routes file the forwarder with the higher node id keeps the link it makes. A peer with the lower id that
// connects as well is refused (its connection is left open until it closes it); when the higher one has no link to
// it yet, it makes one at once, and an attempt of its own still under way (one the peer never answered) is replaced
// by the new one.

#include <QOR/rtisupport/RIDparams.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "inOutForwarderPort.h"
#include "privateNetns.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace {

using QorTest::nodeParams;
using QorTest::tickAll;

constexpr int thePortA = 25951, thePortB = 25952;

sockaddr_in loopbackAt(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<unsigned short>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A listener at A's place that answers no new connection: its accept queue is full, so that B's attempts to
// connect to it stay under way.
class SilentListener {
 public:
  SilentListener() {
    myFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(myFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = loopbackAt(thePortA);
    myOk = ::bind(myFd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(myFd, 0) == 0;
    for (int i = 0; myOk && i < 3; ++i) {
      int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
      myFillers.push_back(c);
    }
  }
  ~SilentListener() {
    for (int c : myFillers) ::close(c);
    if (myFd >= 0) ::close(myFd);
  }
  SilentListener(SilentListener const&) = delete;
  SilentListener& operator=(SilentListener const&) = delete;
  bool ok() const { return myOk; }

 private:
  int myFd = -1;
  bool myOk = false;
  std::vector<int> myFillers;
};

TEST(ForwarderTieBreak, ALowerPeerThatConnectsIsRefusedAndAnAttemptUnderWayIsReplaced) {
  QorTest::expectRan(QorTest::runInPrivateNetns([] {
    QorTest::TempDir dir("tiebreak");
    std::string const text = "(RTI_addForwarder \"A\" \"127.0.0.1\" " + std::to_string(thePortA) + ")\n" +
                             "(RTI_addForwarder \"B\" \"127.0.0.1\" " + std::to_string(thePortB) + ")\n" +
                             "(RTI_addForwarderConnection \"A\" \"B\")\n";
    std::string routes = dir.file("routes.wix", text);
    SilentListener a;
    ASSERT_TRUE(a.ok());
    auto pb = nodeParams(routes, 24952, thePortB);
    DtForwarderStack b(pb.get(), false);
    ASSERT_EQ(b.localNodeId(), 2u);  // B keeps the link it makes to A (id 1)
    tickAll({&b}, 300);              // its attempt to A is under way, unanswered
    ASSERT_TRUE(b.inOutPort()->connections().empty());

    CaptureNotify info(QORRti::DtInfo);
    CaptureNotify debug(QORRti::DtDebug, 4);
    // A connects to B all the same and says where it listens.
    RawRtiClient fromA(static_cast<unsigned short>(thePortB));
    DtForwarderPortMsg port;
    port.setAddress(QORRti::DtInetAddr("127.0.0.1"));
    port.setListeningPort(static_cast<unsigned long>(thePortA));
    port.setConnectedPort(0);
    ASSERT_TRUE(fromA.send(std::vector<unsigned char>(port.bytes(), port.bytes() + port.length())));
    std::string const replaced = "Replacing embryonic connection to : 127.0.0.1:" + std::to_string(thePortA);
    for (int i = 0; i < 300 && !info.contains(replaced); ++i) tickAll({&b}, 10);
    EXPECT_TRUE(info.contains(replaced)) << info.text();
    EXPECT_TRUE(debug.contains("Host 2 at 127.0.0.1:" + std::to_string(thePortB) +
                               " dropping remotely initiated connection from peer 1 at 127.0.0.1:" +
                               std::to_string(thePortA)))
        << debug.text();
    // A's own connection does not become the link. It stays open until A closes it (A closes it once B's
    // connection reaches it) and goes then.
    tickAll({&b}, 100);
    EXPECT_TRUE(b.inOutPort()->connections().empty());
    EXPECT_FALSE(b.isReady());
    EXPECT_EQ(b.inOutPort()->socketMgr()->socketSet().size(), 1u);
    fromA.close();
    for (int i = 0; i < 300 && !b.inOutPort()->socketMgr()->socketSet().empty(); ++i) tickAll({&b}, 10);
    EXPECT_TRUE(b.inOutPort()->socketMgr()->socketSet().empty());
  }));
}

}  // namespace
