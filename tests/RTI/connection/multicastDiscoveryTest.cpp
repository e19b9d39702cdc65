// Multicast discovery of the forwarder: requester and responder, the responders' start-up tie-break and
// what a discovery datagram must be to count. Everything runs in a private network namespace, so the
// discovery multicast never leaves the test.

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <privateNetns.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "metadataTestUtil.h"
#include "metadataTransportType.h"
#include "multicastDiscoveryMgr.h"

using QORRti::DtInetAddr;
using Party = DtMulitcastDiscoveryMgr::DtParty;

namespace {

// ConnectWithoutAnAnsweringForwarderFailsFirst spells this group and port out again in its
// settings string, so a change here has to be made there too.
char const* const kGroup = "239.77.7.8";
unsigned short const kPort = 46001;
// In the raw fields of a message these targets read as 1 for the forwarder and 0 for the dorazad,
// which is how the tests below write and check them.
auto const kForwarder = DtMulticastDiscoveryMsg::DtForwarder;
auto const kDorAzad = DtMulticastDiscoveryMsg::DtDorAzad;

// The one delay goes into both the LRC and the exec setting, so the timing is the same whichever
// side a manager plays. Forwarder mode 0 is the base from which the transport type test departs.
std::unique_ptr<DtRIDParameters> discoveryParams(int tries, float delay) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUdpNetworkInterfaceAddr("127.0.0.1");
  p->setMcastDiscoveryAddrString(kGroup);
  p->setMcastDiscoveryPort(kPort);
  p->setMcastDiscoveryTries(tries);
  p->setLrcMcastDiscoveryDelay(delay);
  p->setExecMcastDiscoveryDelay(delay);
  p->setDistributedUdpForwarderMode(0);
  return p;
}

// A discovery message as it travels.
std::vector<char> discoveryBytes(unsigned target, unsigned status, char const* addr, unsigned id) {
  // Status 0 is a request and 1 a response. The numbers are passed on unchecked, so a test can
  // also build a message that is neither, such as one of status 7.
  DtMulticastDiscoveryMsg msg;
  msg.setDiscoveryTarget(target);
  msg.setDiscoveryStatus(status);
  msg.setDiscoveryAddr(DtInetAddr(addr, nullptr));
  msg.setDiscoveryId(id);
  return imageOf(msg);
}

// The numbers are read straight from the datagram, not through the class under test. The whole
// datagram is kept as well, because the transport type test looks at what follows the message.
struct Seen {
  unsigned target = 0, status = 0, id = 0;
  std::string addr;
  std::vector<char> bytes;
};

// A scripted party on the discovery group: hears everything sent there and sends from an address of its
// choice, so that it can play rival responders.
class Peer {
 public:
  // Two sockets are needed because the receiver must be bound to the group's port while the sender
  // is bound to the address it pretends to come from. Address reuse is set before the bind, so
  // that the managers under test can hold the same port at the same time.
  explicit Peer(char const* from = "127.0.0.1") {
    myRx = ::socket(AF_INET, SOCK_DGRAM, 0);
    int on = 1;
    ::setsockopt(myRx, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(kPort);
    EXPECT_EQ(::bind(myRx, reinterpret_cast<sockaddr*>(&any), sizeof any), 0) << std::strerror(errno);
    // Membership is taken on the loopback interface, and the sender's multicast interface is set
    // to match below. Otherwise the choice would fall to the routing table, which need not lead to
    // loopback.
    ip_mreq join{};
    inet_pton(AF_INET, kGroup, &join.imr_multiaddr);
    inet_pton(AF_INET, "127.0.0.1", &join.imr_interface);
    EXPECT_EQ(::setsockopt(myRx, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join), 0) << std::strerror(errno);
    ::fcntl(myRx, F_SETFL, O_NONBLOCK);
    myTx = ::socket(AF_INET, SOCK_DGRAM, 0);
    // The port stays 0, so the kernel picks a free one; only the source address matters here.
    // Linux treats the whole loopback range as local, so a second loopback address can be bound
    // without configuring it.
    sockaddr_in src{};
    src.sin_family = AF_INET;
    inet_pton(AF_INET, from, &src.sin_addr);
    EXPECT_EQ(::bind(myTx, reinterpret_cast<sockaddr*>(&src), sizeof src), 0) << std::strerror(errno);
    in_addr lo{};
    inet_pton(AF_INET, "127.0.0.1", &lo);
    ::setsockopt(myTx, IPPROTO_IP, IP_MULTICAST_IF, &lo, sizeof lo);
  }
  ~Peer() {
    ::close(myRx);
    ::close(myTx);
  }
  // The destructor closes both descriptors, so a copy would close them a second time.
  Peer(Peer const&) = delete;
  Peer& operator=(Peer const&) = delete;

  // Multicast is looped back to the sending host by default, so this peer's own receiving socket
  // hears what it sends too. Tests that count messages have to allow for that.
  void send(std::vector<char> const& bytes) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(kPort);
    inet_pton(AF_INET, kGroup, &to.sin_addr);
    EXPECT_EQ(::sendto(myTx, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(bytes.size()));
  }

  // The next discovery message on the group within the time; false when none came.
  bool next(double seconds, Seen& seen) {
    // The socket does not block, so the time limit is kept by polling. With no time left the loop
    // is not entered, and a datagram already waiting stays unread.
    QORRti::DtClock clock;
    while (clock.elapsedRealTime() < seconds) {
      char buf[2048];
      ssize_t n = ::recv(myRx, buf, sizeof buf, 0);
      // The id occupies bytes 48 to 51, so 52 bytes are the least that can be read below. The
      // length is tested first, which also keeps a failed recv, with n at -1, away from the
      // buffer.
      if (n >= 52 && buf[5] == 92) {
        seen.bytes.assign(buf, buf + n);
        seen.target = u16At(buf, 44);
        seen.status = u16At(buf, 46);
        seen.id = u32At(buf, 48);
        // Only the address is decoded by the message class, since its form depends on the address
        // family.
        DtMulticastDiscoveryMsg msg(reinterpret_cast<DtNetMulticastDiscoveryMsg const*>(buf),
                                    reinterpret_cast<QORRti::DtBufferPlaceHolder*>(buf));
        seen.addr = msg.discoveryAddr().toDtString(false).c_str();
        return true;
      }
      // The pause is taken only when nothing was waiting. After a datagram that does not qualify,
      // the next one is read at once.
      if (n < 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // The next request sent by the party with this id.
  bool nextRequestFrom(unsigned id, double seconds, Seen& seen) {
    // One clock covers the whole search, and each call to next gets only the time that remains, so
    // a stream of other messages cannot stretch the limit. Messages passed over are consumed and
    // overwrite seen, even when the result is false.
    QORRti::DtClock clock;
    while (clock.elapsedRealTime() < seconds) {
      if (!next(seconds - clock.elapsedRealTime(), seen)) return false;
      if (seen.status == 0 && seen.id == id) return true;
    }
    return false;
  }

 private:
  int myRx = -1;
  int myTx = -1;
};

// A child process whose standard output the test reads; it runs the body and ends with its result.
struct Child {
  // A manager uses its process id as its discovery id, so the tests also compare this pid with the
  // ids they find in messages.
  pid_t pid = -1;
  int out = -1;
};

// The child gets the write end of a pipe as its standard output, and the parent keeps the read
// end. Whoever calls this must pass the result to reap, which closes the pipe and collects the
// process.
template <typename Body>
Child spawn(Body body) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  // Text still buffered at the fork would be copied into the child and come out a second time, in
  // the output the test examines.
  std::fflush(nullptr);
  Child child;
  child.pid = ::fork();
  if (child.pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    // Set in the child alone, so that the manager's messages reach the output that the tests
    // search.
    QORRti::DtNotifyLevel = 3;
    // The result becomes the exit status. The child leaves through _exit, which skips the exit
    // handlers inherited from the test process but does not flush stdio either, hence the flush in
    // between.
    int code = body();
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(fds[1]);
  // The parent has just closed its own copy of the write end. If it kept that open, reading in
  // reap would never meet the end of the output.
  child.out = fds[0];
  return child;
}

// Waits at most `seconds` for the child, kills it when it overstays, reaps it and collects its output.
// The exit status, or -1 when it had to be killed.
int reap(Child& child, double seconds, std::string& output) {
  // waitpid returns 0 while the child is still running, so the loop polls until it ends or the
  // time is up.
  QORRti::DtClock clock;
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(child.pid, &status, WNOHANG)) == 0 && clock.elapsedRealTime() < seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // done stays 0 through the kill and the blocking wait. That is how the last lines still know the
  // child overstayed, although status by then describes a finished process.
  if (done == 0) {
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, &status, 0);
  }
  // The output is read after the child has ended, so read meets the end of the pipe and does not
  // wait on a live writer. It is appended to whatever the caller's string already holds.
  char buf[4096];
  ssize_t n;
  while ((n = ::read(child.out, buf, sizeof buf)) > 0) output.append(buf, static_cast<size_t>(n));
  ::close(child.out);
  // A child ended by a signal also gives -1, as the responder does that the first test stops with
  // SIGTERM.
  if (done == 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Whether the child has ended, leaving it to be reaped.
bool exited(Child const& child) {
  // waitid succeeds and leaves si_pid at 0 while the child runs, so the structure must start
  // zeroed. A failing call counts as ended, which lets a loop waiting on this finish.
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

bool contains(std::string const& text, std::string const& part) { return text.find(part) != std::string::npos; }

// Tells a body that got past discover apart from a process that discover itself ended, which exits
// with 0, and from a failed init, which gives 3.
int const kReturned = 10;

}  // namespace

// The responder runs in a child process because a manager ignores messages bearing its own address
// and id, and the id is the process id. Two managers in one process would not hear each other.
TEST(MulticastDiscovery, RequesterFindsTheResponderOfAnotherProcess) {
  QOR_RUN_IN_PRIVATE_NETNS({
    auto params = discoveryParams(3, 0.6f);
    Child responder = spawn([&] {
      // The last two arguments are whether the manager is a responder and whether it tolerates
      // other responders.
      DtMulitcastDiscoveryMgr mgr(params.get(), kForwarder, true, false);
      if (!mgr.init()) return 3;
      QORRti::DtClock life;
      // The limit ends the child by itself should the test stop before killing it. An idle tick
      // returns at once, so the short sleep keeps the loop from spinning.
      while (life.elapsedRealTime() < 8.0) {
        if (!mgr.tick(0.05f)) QORRti::DtSleep(0.005);
      }
      return 0;
    });
    DtMulitcastDiscoveryMgr requester(params.get(), kForwarder, false, false);
    ASSERT_TRUE(requester.init());
    EXPECT_EQ(requester.hostAddr(), DtInetAddr("127.0.0.1", nullptr));
    CaptureNotify info(QORRti::DtInfo, 3);
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    Party found = requester.discover();
    EXPECT_EQ(found.first, DtInetAddr("127.0.0.1", nullptr));
    EXPECT_EQ(found.second, static_cast<unsigned>(responder.pid));
    EXPECT_TRUE(contains(verbose.text(), "DtMulitcastDiscoveryMgr:: Got Response from: 127.0.0.1:" +
                                             std::to_string(responder.pid) + "\n"))
        << verbose.text();
    ::kill(responder.pid, SIGTERM);
    std::string output;
    reap(responder, 5.0, output);
    EXPECT_TRUE(contains(output, "DtMulitcastDiscoveryMgr:: Got Request from: 127.0.0.1:" + std::to_string(::getpid())))
        << output;
  });
}

// With one try a starting responder asks up to twice. An answer to the first request means a
// responder is already established; an answer to the second means a rival is starting too, and the
// tie-break decides: the greater address stays, and between equal addresses the lower id. Each row
// scripts when the rival answers and from where, then checks the exit code, the printed line and
// the number of requests.
TEST(MulticastDiscovery, ResponderStartUpAndTieBreak) {
  struct Case {
    char const* what;
    bool allowMultiple;
    int answerRequest;  // which of the responder's requests the rival answers: 0 none, 1 or 2
    char const* rivalFrom;
    unsigned rivalId;  // 0: one below the responder's own id
    int exitCode;      // 0: ended by the tie-break; kReturned: discover returned
    char const* line;
    int requests;  // requests the responder sent
  } const cases[] = {
      {"no rival", false, 0, "127.0.0.1", 7, kReturned,
       "DtMulitcastDiscoveryMgr::discover: No other responders online.  Responder startup succeeded.\n", 2},
      {"rival answers the first pass", false, 1, "127.0.0.1", 7, kReturned,
       "DtMulitcastDiscoveryMgr::discover: Found existing responder with address 127.0.0.1.\n", 1},
      {"greater address stays", false, 2, "127.0.0.2", 0xFFFFFFF0u, 0,
       "DtMulitcastDiscoveryMgr::discover: Found existing Responder with address 127.0.0.2.  \n"
       "DtMulitcastDiscoveryMgr::discover: Exiting...\n",
       2},
      {"same address, lower id stays", false, 2, "127.0.0.1", 0, 0,
       "DtMulitcastDiscoveryMgr::discover: Found existing Responder with address 127.0.0.1.  \n"
       "DtMulitcastDiscoveryMgr::discover: Exiting...\n",
       2},
      {"same address, higher id leaves", false, 2, "127.0.0.1", 0xFFFFFFF0u, kReturned,
       "DtMulitcastDiscoveryMgr::discover: Other responder exiting.  Responder startup succeeded.\n", 2},
      {"several allowed, one on this host", true, 1, "127.0.0.1", 7, 0,
       "DtMulitcastDiscoveryMgr::discover: Found existing responder on localhost ( 127.0.0.1 )\n"
       "DtMulitcastDiscoveryMgr::discover: Exiting...\n",
       1},
      {"several allowed, one on another address", true, 2, "127.0.0.2", 7, kReturned,
       "DtMulitcastDiscoveryMgr::discover: Allowing multiple responders.  Responder startup succeeded.\n", 2},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    auto params = discoveryParams(1, 0.8f);
    for (Case const& c : cases) {
      // The rival listens before the responder is forked, so the first request cannot be missed. A
      // new peer for each row starts with an empty queue.
      Peer rival(c.rivalFrom);
      Child responder = spawn([&] {
        DtMulitcastDiscoveryMgr mgr(params.get(), kForwarder, true, c.allowMultiple);
        if (!mgr.init()) return 3;
        // When the tie-break goes against this responder, discover ends the process with status 0
        // and the line below is never printed.
        Party found = mgr.discover();
        std::printf("returned %s:%u\n", found.first.toDtString(false).c_str(), found.second);
        return kReturned;
      });
      unsigned own = static_cast<unsigned>(responder.pid);
      // With a responder of pid 4321 the rival takes 4320, the lower id that wins the tie-break
      // between equal addresses.
      unsigned rivalId = c.rivalId ? c.rivalId : own - 1;
      int requests = 0;
      Seen seen;
      QORRti::DtClock clock;
      // Listening in slices of a tenth of a second lets the loop notice soon that the responder
      // has ended.
      while (!exited(responder) && clock.elapsedRealTime() < 5.0) {
        if (!rival.nextRequestFrom(own, 0.1, seen)) continue;
        ++requests;
        EXPECT_EQ(seen.target, 1u) << c.what;
        EXPECT_EQ(seen.addr, "127.0.0.1") << c.what;
        // Counting starts at 1, so a row with 0 never gets an answer. A row with 2 leaves the
        // first request unanswered and replies to the second.
        if (requests == c.answerRequest) rival.send(discoveryBytes(1, 1, c.rivalFrom, rivalId));
      }
      std::string output;
      EXPECT_EQ(reap(responder, 5.0, output), c.exitCode) << c.what << "\n" << output;
      EXPECT_TRUE(contains(output, c.line)) << c.what << "\n" << output;
      EXPECT_EQ(requests, c.requests) << c.what;
      // Even when the responder wins the tie-break, discover returns the rival that answered.
      // Without an answer there is no rival to compare with, so that row is left out.
      if (c.exitCode == kReturned && c.answerRequest) {
        EXPECT_TRUE(contains(output, std::string("returned ") + c.rivalFrom + ":" + std::to_string(rivalId)))
            << c.what << "\n"
            << output;
      }
    }
  });
}

// A manager's own pair is its address together with its id, so the same address with another id
// counts as another party. The test covers both ways of receiving: tick, which answers requests,
// and requestAddress, which waits for a response.
TEST(MulticastDiscovery, OwnMessagesAndOtherTargetsAreNeitherAnsweredNorTaken) {
  QOR_RUN_IN_PRIVATE_NETNS({
    auto params = discoveryParams(1, 0.5f);
    Peer peer;
    DtMulitcastDiscoveryMgr responder(params.get(), kForwarder, true, false);
    ASSERT_TRUE(responder.init());
    unsigned own = static_cast<unsigned>(::getpid());
    // Its own pair in a request and a response, and a response for the dorazad: none counts.
    peer.send(discoveryBytes(1, 0, "127.0.0.1", own));
    peer.send(discoveryBytes(1, 1, "127.0.0.1", own));
    peer.send(discoveryBytes(0, 1, "127.0.0.1", own + 1));
    EXPECT_FALSE(responder.tick(0.3f));
    Seen seen;
    while (peer.next(0.1, seen)) {
    }
    // While it waits for a response: its own pair answering, and a response for the dorazad.
    int responses = 0;
    std::thread rival([&] {
      // requestAddress blocks the test's thread, so the answers have to come from this one. They
      // are sent only once the request is heard, which puts them inside the waiting time.
      Seen request;
      // Leaving here keeps responses at 0, and the expected count of 1 then fails.
      if (!peer.nextRequestFrom(own, 2.0, request)) return;
      peer.send(discoveryBytes(1, 1, "127.0.0.1", own));
      peer.send(discoveryBytes(0, 1, "127.0.0.1", own + 1));
      // The peer hears its own forged response, which makes one. A second would have come from the
      // responder answering its own request.
      Seen later;
      while (peer.next(0.6, later)) responses += later.status == 1 && later.id == own;
    });
    Party found = responder.requestAddress(0.5f);
    rival.join();
    EXPECT_TRUE(found.first.isAnyAddr());
    EXPECT_EQ(found.second, 0u);
    EXPECT_EQ(responses, 1) << "only the forged one: a responder never answers itself";

    // A request of another party is answered once, by one tick.
    peer.send(discoveryBytes(1, 0, "127.0.0.1", own + 1));
    peer.send(discoveryBytes(0, 0, "127.0.0.1", own + 2));
    QORRti::DtSleep(0.05);
    EXPECT_TRUE(responder.tick(0.5f));
    ASSERT_TRUE(peer.next(1.0, seen));
    while (seen.id != own && peer.next(1.0, seen)) {
    }
    EXPECT_EQ(seen.id, own);
    EXPECT_EQ(seen.status, 1u);
    EXPECT_EQ(seen.target, 1u);
    QORRti::DtClock clock;
    EXPECT_FALSE(responder.tick(0.5f)) << "the dorazad's request is not ours to answer";
    EXPECT_FALSE(responder.tick(2.0f));
    EXPECT_LT(clock.elapsedRealTime(), 1.5) << "an idle tick returns at once";
  });
}

// Two ways to have nothing to send: a socket but no tries, then three tries but no init and so no
// socket. Both must end in the same warning and an empty address.
TEST(MulticastDiscovery, RequesterWithoutTriesOrSocketWarnsAndFindsNothing) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Peer peer;
    for (bool withSocket : {true, false}) {
      auto params = discoveryParams(withSocket ? 0 : 3, 0.5f);
      DtMulitcastDiscoveryMgr requester(params.get(), kForwarder, false, false);
      if (withSocket) {
        ASSERT_TRUE(requester.init());
      }
      CaptureNotify info(QORRti::DtInfo, 3);
      CaptureNotify warn(QORRti::DtWarn, 3);
      QORRti::DtClock clock;
      Party found = requester.discover();
      // The limit lies below the delay of 0.5 seconds, so even a single wait for a response would
      // fail this.
      EXPECT_LT(clock.elapsedRealTime(), 0.4);
      EXPECT_TRUE(found.first.isAnyAddr());
      EXPECT_EQ(warn.text(), "DtMulitcastDiscoveryMgr::discover: Warning: Did not receive response.\n");
      Seen seen;
      EXPECT_FALSE(peer.next(0.2, seen)) << "nothing was sent";
    }
  });
}

// The transport type travels as metadata behind the message: 56 bytes in all, four more than the
// 52 of a plain one. The variable it is read into starts as reliable, so the best-effort result
// must really come from the datagram.
TEST(MulticastDiscovery, RequestsCarryATransportTypeForTheDistributedForwarder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    auto params = discoveryParams(1, 0.2f);
    params->setDistributedUdpForwarderMode(2);
    Peer peer;
    DtMulitcastDiscoveryMgr requester(params.get(), kForwarder, false, false);
    ASSERT_TRUE(requester.init());
    requester.requestAddress(0.2f);
    Seen seen;
    ASSERT_TRUE(peer.nextRequestFrom(static_cast<unsigned>(::getpid()), 1.0, seen));
    EXPECT_EQ(seen.bytes.size(), 56u);
    QORRti::DtTransportType type = QORRti::DtReliable;
    EXPECT_TRUE(DtRtiMtdTransportType(seen.bytes.data(), seen.bytes.size()).get(type));
    EXPECT_EQ(type, QORRti::DtBestEffort);
  });
}

// A response is taken as it stands, whatever address it names and whichever protocol version its header gives;
// only datagrams that hold no whole discovery message of the target are passed over, without a word.
TEST(MulticastDiscovery, AWholeResponseIsTakenAsItStands) {
  // These helpers take the bytes by value, so each row alters its own copy and the good message
  // stays intact for the next. The protocol version is the 16-bit field at offset 12.
  auto withVersion = [](std::vector<char> bytes, unsigned short version) {
    putU16(bytes.data(), 12, version);
    return bytes;
  };
  // Growing pads with zero bytes, and shrinking cuts the end off. The length stated in the header
  // keeps its old value either way, so rows that need it changed also call stated.
  auto resized = [](std::vector<char> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
  };
  // The first four bytes hold the length the message claims. The short row both cuts to 40 and
  // states 40, so it is refused for being too short and not for a mismatch; the row cut to 60 but
  // stating 52 has only the mismatch.
  auto stated = [](std::vector<char> bytes, unsigned total) {
    putU32(bytes.data(), 0, total);
    return bytes;
  };
  auto family = [](std::vector<char> bytes, unsigned f) {
    putU32(bytes.data(), 40, f);
    return bytes;
  };
  std::vector<char> good = discoveryBytes(1, 1, "127.0.0.1", 4242);
  struct Case {
    char const* what;
    std::vector<char> bytes;
    char const* taken;  // the address the response is taken for; null: passed over
  } const cases[] = {
      {"names another address than its source", discoveryBytes(1, 1, "10.1.2.3", 4242), "10.1.2.3"},
      {"another protocol version", withVersion(good, 14), "127.0.0.1"},
      {"shorter than a discovery message", stated(resized(good, 40), 40), nullptr},
      {"states more bytes than came", stated(good, 60), nullptr},
      {"states fewer bytes than came", stated(resized(good, 60), 52), nullptr},
      {"unknown address family", family(good, 9), nullptr},
      {"another target", discoveryBytes(0, 1, "127.0.0.1", 4242), nullptr},
      {"neither request nor response", discoveryBytes(1, 7, "127.0.0.1", 4242), nullptr},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    auto params = discoveryParams(1, 0.8f);
    Peer peer;
    DtMulitcastDiscoveryMgr requester(params.get(), kForwarder, false, false);
    ASSERT_TRUE(requester.init());
    unsigned own = static_cast<unsigned>(::getpid());
    for (Case const& c : cases) {
      CaptureNotify warn(QORRti::DtWarn, 1);
      std::atomic<bool> sent{false};
      // The rival answers only after hearing the request, so the datagram arrives while
      // requestAddress waits. What the peer hears of its own earlier datagrams is skipped, as none
      // is a request with this process's id.
      std::thread rival([&] {
        Seen seen;
        if (peer.nextRequestFrom(own, 2.0, seen)) peer.send(c.bytes);
        sent = true;
      });
      // For a datagram that is passed over this runs for the full 0.8 seconds and then returns the
      // empty address.
      Party found = requester.requestAddress(0.8f);
      rival.join();
      EXPECT_TRUE(sent) << c.what;
      if (c.taken) {
        // The address comes from the message, not from the sender: the peer always sends from
        // loopback, yet the first row must yield the other address it names.
        EXPECT_EQ(found.first, DtInetAddr(c.taken, nullptr)) << c.what;
        EXPECT_EQ(found.second, 4242u) << c.what;
      } else {
        EXPECT_TRUE(found.first.isAnyAddr()) << c.what;
      }
      EXPECT_EQ(warn.text(), "") << c.what;
    }
  });
}

// A requester reads one datagram and then pauses a tenth of a second, however many are waiting: a response behind
// a burst of other traffic stays unread for the next request to take.
TEST(MulticastDiscovery, ARequesterReadsOneDatagramPerPause) {
  // A window of 0.35 seconds with a pause of 0.1 after each read allows about four reads, while
  // the response waits behind eight requests. The second call has three seconds, ample for what is
  // left, and the rival has finished by then, so its answer can only be the one still queued.
  QOR_RUN_IN_PRIVATE_NETNS({
    auto params = discoveryParams(1, 0.35f);
    Peer peer;
    DtMulitcastDiscoveryMgr requester(params.get(), kForwarder, false, false);
    ASSERT_TRUE(requester.init());
    unsigned own = static_cast<unsigned>(::getpid());
    std::thread rival([&] {
      Seen seen;
      if (!peer.nextRequestFrom(own, 2.0, seen)) return;
      // Requests of other parties, which a requester reads and leaves unanswered.
      for (unsigned i = 0; i < 8; ++i) peer.send(discoveryBytes(1, 0, "127.0.0.1", 5000 + i));
      // Sent last from the same socket, so it queues behind the eight requests.
      peer.send(discoveryBytes(1, 1, "127.0.0.1", 4242));
    });
    Party first = requester.requestAddress(0.35f);
    rival.join();
    EXPECT_TRUE(first.first.isAnyAddr()) << "the whole burst was read in one window";
    Party second = requester.requestAddress(3.0f);
    EXPECT_EQ(second.first, DtInetAddr("127.0.0.1", nullptr));
    EXPECT_EQ(second.second, 4242u);
  });
}

// connect looks for the forwarder first when the settings ask for it: without an answer it fails before anything
// is built, saying why.
TEST(MulticastDiscovery, ConnectWithoutAnAnsweringForwarderFailsFirst) {
  // Nothing else runs in the private namespace, so no forwarder can answer. One try with a delay
  // of half a second keeps the failing connect short.
  QOR_RUN_IN_PRIVATE_NETNS({
    std::wstring const settings =
        L"(setqb RTI_useDorAzad 1) (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1)"
        L" (setqb RTI_mcastDiscoveryEnabled 1) (setqb RTI_internalMsgReliableWhenUsingDorazad 1)"
        L" (setqb RTI_mcastDiscoveryAddrString \"239.77.7.8\") (setqb RTI_mcastDiscoveryPort 46001)"
        L" (setqb RTI_mcastDiscoveryTries 1) (setqb RTI_lrcMcastDiscoveryDelay 0.5)"
        L" (setqb RTI_networkInterfaceAddr \"127.0.0.1\") (setqb RTI_tcpPort 46002)"
        L" (setqb RTI_responseInterval 0.5)";
    auto failureOf = [&] {
      // Declared before the ambassador so that it outlives it; connect is handed a reference to
      // it.
      rti1516e::NullFederateAmbassador federate;
      auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
      try {
        rti->connect(federate, rti1516e::HLA_EVOKED, settings);
      } catch (rti1516e::ConnectionFailed const& e) {
        // The message is what the test examines, so it is returned as a wide string. The other
        // return builds the same type explicitly, because a lambda's deduced return type must
        // agree.
        return e.what();
      }
      rti->disconnect();
      // An unexpected success gives a text without the searched phrase, so the expectation fails
      // and prints it.
      return std::wstring(L"connected");
    };
    {
      CaptureNotify warn(QORRti::DtWarn, 3);
      std::wstring const what = failureOf();
      EXPECT_NE(std::wstring::npos, what.find(L"LRC failed multi-cast discovery.")) << what;
      EXPECT_NE(std::string::npos, warn.text().find("RTI Ambassador: Failed to discover external Hubrelay address.\n"
                                                    "   Make sure that the Hubrelay is running\n"
                                                    "   and multicast discovery is enabled in the forwarder's RID.\n"))
          << warn.text();
    }
  });
}
