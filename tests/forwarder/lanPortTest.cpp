#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <atomic>
#include <bitset>
#include <cctype>
#include <functional>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "captureNotify.h"
#include "extendedRtiMsgForwarder.h"
#include "lanForwarderPort.h"
#include "rawRtiClient.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

namespace {

struct LanPortFixture {
  // settings: what a test changes in the parameters before the port is made.
  explicit LanPortFixture(std::function<void(DtRIDParameters&)> const& settings = {}) {
    params.setTcpForwarderAddr("127.0.0.1");
    params.setTcpPort(RawRtiClient::freeLoopbackPort());
    params.setUseRoutesFile(false);
    if (settings) settings(params);
    map = DtRouteMap::create(&params, QORRti::DtInetEndpoint());
    map->setLocalNodeId(1);
    port.reset(
        DtLanForwarderPort::create(&params, map, QORRti::DtInetAddr("127.0.0.1"), 25999, QORRti::DtInetEndpoint()));
  }
  // Services the port until the condition holds or a second has passed.
  template <class F>
  void serviceUntil(F done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      port->checkConnectionStatus(nullptr);
      port->flush();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // A LAN port with id 4 and one client connected to it, the client past the port's Connect.
  DtLanForwarderPort* connectOneClient(std::unique_ptr<RawRtiClient>& client) {
    auto* lan = dynamic_cast<DtLanForwarderPort*>(port.get());
    if (!lan) return nullptr;
    lan->setForwarderId(4);
    std::thread connect(
        [&] { client = std::make_unique<RawRtiClient>(static_cast<unsigned short>(params.tcpPort())); });
    serviceUntil([&] { return lan->connections().size() == 1; });
    connect.join();
    if (lan->connections().size() != 1u) return nullptr;
    client->readKind(DtConnectMsgKind);
    return lan;
  }
  DtRIDParameters params;
  std::shared_ptr<DtRouteMap> map;
  std::unique_ptr<DtForwarderPort> port;
};

}  // namespace

TEST(LanPort, ReadyWithItsIdSendsToEveryClientAndStopsOnRequest) {
  LanPortFixture f;
  auto* lan = dynamic_cast<DtLanForwarderPort*>(f.port.get());
  ASSERT_NE(lan, nullptr);
  EXPECT_FALSE(lan->isReady());  // without a routes file: not before the node gives it its id
  lan->setForwarderId(4);
  EXPECT_TRUE(lan->isReady());
  std::unique_ptr<RawRtiClient> a, b;
  std::thread connect([&] {
    a = std::make_unique<RawRtiClient>(static_cast<unsigned short>(f.params.tcpPort()));
    b = std::make_unique<RawRtiClient>(static_cast<unsigned short>(f.params.tcpPort()));
  });
  f.serviceUntil([&] { return lan->connections().size() == 2; });
  connect.join();
  ASSERT_EQ(lan->connections().size(), 2u);
  EXPECT_EQ(RawRtiClient::u32At(a->readKind(DtConnectMsgKind), 24), 0x40001u);
  b->readKind(DtConnectMsgKind);

  // A message of a client reaches the node with the port's own key as sender.
  DtAliveMsg alive;
  a->send(std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length()));
  DtForwarderPort::Received got;
  f.serviceUntil([&] {
    got = lan->getNextMsg();
    return got.second.mySize > 0;
  });
  EXPECT_EQ(got.first, lan->key());
  EXPECT_EQ(static_cast<unsigned>(DtRtiMsg::msgKind(got.second.myMessage)), static_cast<unsigned>(DtAliveMsgKind));

  // A list naming one client still reaches every client.
  DtForwarderPort::DtForwarderMsg out;
  out.myMessage = alive.bytes();
  out.mySize = static_cast<int>(alive.length());
  lan->sendToListReliable(out, {lan->connections().front()});
  lan->flush();
  EXPECT_FALSE(a->readKind(DtAliveMsgKind).empty());
  EXPECT_FALSE(b->readKind(DtAliveMsgKind).empty());

  unsigned count = 0, hasExec = 7;
  std::vector<QORRti::DtString> names;
  std::vector<QORRti::DtInetAddr> addresses;
  EXPECT_TRUE(lan->populateConnectionInformation(count, hasExec, names, addresses));
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(hasExec, 0u);
  EXPECT_EQ(addresses.size(), 2u);

  EXPECT_EQ(lan->checkConnectionStatus(nullptr), 0);
  lan->forwarder()->shutdownRequestedByExec();
  EXPECT_EQ(lan->checkConnectionStatus(nullptr), -1);
}

// What the node hands the LAN port goes out to the LAN whatever its kind: reliably to every client, best effort to
// the destination address. The kinds forwarders say to each other about their links are no exception (a client has
// no handler for them and leaves them alone).
TEST(LanPort, EveryKindHandedToThePortReachesTheLanByItsTransport) {
  // A datagram receiver where the port's best-effort traffic goes: the loopback destination at a port of its own.
  int const udp = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(udp, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(udp, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  socklen_t atLength = sizeof at;
  ASSERT_EQ(::getsockname(udp, reinterpret_cast<sockaddr*>(&at), &atLength), 0);
  LanPortFixture f([&](DtRIDParameters& p) {
    p.setDestAddrString("127.0.0.1");
    p.setUdpPort(ntohs(at.sin_port));
  });
  std::unique_ptr<RawRtiClient> client;
  auto* lan = f.connectOneClient(client);
  ASSERT_NE(lan, nullptr);
  struct Case {
    char const* name;
    DtRtiMsgKind kind;
  };
  for (Case const c : {Case{"Alive", DtAliveMsgKind}, Case{"ForwarderNodeInfo", DtForwarderNodeInfoMsgKind},
                       Case{"MacAddr", DtMacAddrMsgKind}, Case{"ForwarderPort", DtForwarderPortMsgKind},
                       Case{"ConnectToForwarder", DtConnectToForwarderMsgKind}}) {
    SCOPED_TRACE(c.name);
    DtAliveMsg alive;
    std::vector<char> bytes(alive.bytes(), alive.bytes() + alive.length());
    bytes[5] = static_cast<char>(c.kind);
    DtForwarderPort::DtForwarderMsg out;
    out.myMessage = bytes.data();
    out.mySize = static_cast<int>(bytes.size());
    out.myTransport = 1;
    lan->sendByTransport(out);
    lan->flush();
    EXPECT_FALSE(client->readKind(c.kind, 3000).empty());
    out.myTransport = 0;
    lan->sendByTransport(out);
    lan->flush();
    pollfd wait{udp, POLLIN, 0};
    ASSERT_EQ(::poll(&wait, 1, 3000), 1);
    char datagram[256];
    ssize_t const n = ::recv(udp, datagram, sizeof datagram, 0);
    ASSERT_EQ(n, static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(static_cast<unsigned char>(datagram[5]), static_cast<unsigned>(c.kind));
  }
  ::close(udp);
}

// At the debug level every message taken from the LAN is traced with its header, as the node traces what it sends.
TEST(LanPort, TheDebugTraceOfAReceivedMessageShowsItsHeader) {
  LanPortFixture f;
  std::unique_ptr<RawRtiClient> a;
  auto* lan = f.connectOneClient(a);
  ASSERT_NE(lan, nullptr);
  DtAliveMsg alive;
  alive.setSequenceNumber(12);  // a client's message names no federate before its connection joined
  CaptureNotify debug(QORRti::DtDebug, 4);
  a->send(std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length()));
  DtForwarderPort::Received got;
  f.serviceUntil([&] {
    got = lan->getNextMsg();
    return got.second.mySize > 0;
  });
  ASSERT_GT(got.second.mySize, 0);
  std::string const flags = std::bitset<8>(DtRtiMsg::flags(alive.bytes())).to_string();
  std::string const expected =
      "DtLanForwarderPort::getNextMsg:\nSender: 127.0.0.1:25999 Msg Size: " + std::to_string(alive.length()) +
      " Msg Kind: " + DtRtiMsg::kindString(alive.bytes()) + "(" +
      std::to_string(static_cast<unsigned>(DtAliveMsgKind)) +
      ") Fedex Hand: 0 Fed Hand: 0 Seq Num: 12 Flags: " + flags +
      " Metadata Size: " + std::to_string(DtRtiMsg::metadataSize(alive.bytes())) + "\n";
  EXPECT_NE(debug.all().find(expected), std::string::npos) << expected << "\nnot in\n" << debug.all();
}

// The dorazad tracking filter's verbose trace of each control message it looks at starts with the time of day.
TEST(LanPort, TheTrackingTraceOfAControlMessageStartsWithTheTime) {
  LanPortFixture f;
  std::unique_ptr<RawRtiClient> a;
  auto* lan = f.connectOneClient(a);
  ASSERT_NE(lan, nullptr);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  a.reset();  // the forwarder reports the lost connection as a Disconnect through its filters
  f.serviceUntil([&] { return lan->connections().empty(); });
  std::string const text = verbose.all();
  std::string const trace = ": DtDorAzadTrackingFilter got Control message of kind: " +
                            std::string(DtRtiMsg::kindToString(DtDisconnectMsgKind)) + "\n";
  std::size_t const at = text.find(trace);
  ASSERT_NE(at, std::string::npos) << text;
  ASSERT_GE(at, 8u) << text;
  std::string const stamp = text.substr(at - 8, 8);  // hh:mm:ss
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(stamp[0])) && stamp[2] == ':' && stamp[5] == ':' &&
              (at == 8 || text[at - 9] == '\n'))
      << text;
}

// The node's pump alone serves the LAN: a poll with nothing queued reads the connections, a poll with messages
// queued hands out the next one without reading, the check of the connections does no LAN work while the node
// polls, and one tick's polls hand out a bounded number of messages, so that a client sending without pause cannot
// keep the pump from ending.
TEST(LanPort, ThePollReadsTheLanAndATickTakesABoundedShareOfIt) {
  LanPortFixture f;
  std::unique_ptr<RawRtiClient> a;
  auto* lan = f.connectOneClient(a);
  ASSERT_NE(lan, nullptr);
  auto* fwd = dynamic_cast<DtExtendedRtiMsgForwarder*>(lan->forwarder());
  ASSERT_NE(fwd, nullptr);
  while (lan->getNextMsg().second.mySize > 0) {
  }
  // Waits until the client's bytes show in the readiness set, then leaves the look to the next pass.
  auto waitForInput = [&] {
    bool seen = false;
    for (int i = 0; i < 400 && !(seen = fwd->lookForInput()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    fwd->forgetLook();
    return seen;
  };
  DtAliveMsg alive;
  std::vector<unsigned char> const one(alive.bytes(), alive.bytes() + alive.length());

  // A check while the node polls reads nothing; the next poll does.
  ASSERT_TRUE(a->send(one));
  ASSERT_TRUE(waitForInput());
  EXPECT_EQ(lan->checkConnectionStatus(nullptr), 0);
  EXPECT_EQ(fwd->queuedMessages(), 0u);
  DtForwarderPort::Received got = lan->getNextMsg();
  ASSERT_GT(got.second.mySize, 0);
  EXPECT_EQ(static_cast<unsigned>(DtRtiMsg::msgKind(got.second.myMessage)), static_cast<unsigned>(DtAliveMsgKind));

  // With messages queued, a poll hands out the next one and leaves the client's input unread.
  DtAliveMsg first, second;
  first.setSequenceNumber(1);
  second.setSequenceNumber(2);
  fwd->sendMessageToWan(first);
  fwd->sendMessageToWan(second);
  ASSERT_TRUE(a->send(one));
  ASSERT_TRUE(waitForInput());
  got = lan->getNextMsg();
  ASSERT_GT(got.second.mySize, 0);
  EXPECT_EQ(DtRtiMsg::sequenceNumber(got.second.myMessage), 1u);
  EXPECT_EQ(fwd->queuedMessages(), 1u);
  got = lan->getNextMsg();
  ASSERT_GT(got.second.mySize, 0);
  EXPECT_EQ(DtRtiMsg::sequenceNumber(got.second.myMessage), 2u);
  bool clientsToo = false;
  for (int i = 0; i < 400 && !clientsToo; ++i) clientsToo = lan->getNextMsg().second.mySize > 0;
  EXPECT_TRUE(clientsToo);
  EXPECT_EQ(lan->checkConnectionStatus(nullptr), 0);

  // A flood: once a tick's polls handed out a thousand messages, a poll with nothing queued reads no more, though
  // the client's input waits; the next check of the connections lets the polls go on.
  constexpr unsigned theFlood = 20000;
  std::vector<unsigned char> flood;
  for (unsigned i = 0; i < theFlood; ++i) flood.insert(flood.end(), one.begin(), one.end());
  std::thread sender([&] { a->send(flood); });
  auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  unsigned total = 0;
  unsigned ticks = 0;
  while (total < theFlood && std::chrono::steady_clock::now() < until) {
    unsigned tick = 0;
    for (;;) {
      if (lan->getNextMsg().second.mySize > 0) {
        ++tick;
      } else if (tick >= 1000 || !waitForInput()) {
        break;
      }
    }
    total += tick;
    if (ticks++ == 0 && total < theFlood) {
      EXPECT_GE(tick, 1000u);
      ASSERT_TRUE(waitForInput());
      EXPECT_EQ(lan->getNextMsg().second.mySize, 0);
      EXPECT_EQ(fwd->queuedMessages(), 0u);
    }
    EXPECT_EQ(lan->checkConnectionStatus(nullptr), 0);
  }
  sender.join();
  EXPECT_EQ(total, theFlood);
  EXPECT_GT(ticks, 1u);
}

// The LAN side of a node files its filters in its order: a message of a kind several of them watch meets the
// federate tracking filter, then the dorazad tracking filter, and the node's copy is taken last, once the
// tracking filter (which refuses forged dorazad control kinds) has let it through.
TEST(LanPort, AMessageMeetsTheFiltersInTheirRegistrationOrder) {
  LanPortFixture f([](DtRIDParameters& p) {
    p.setReconnectEnabled(false);
    p.setSmartForwardingLevel(0);
    p.setInternalMsgSmartForwardingWhenUsingDorazad(0);
    p.setEnableFedexMsgRouting(0);
  });
  std::unique_ptr<RawRtiClient> a;
  auto* lan = f.connectOneClient(a);
  ASSERT_NE(lan, nullptr);
  DtReconnectMsg reconnect;
  reconnect.setOldConnectionHandle(0x40099);
  reconnect.setNewConnectionHandle(0x40001);
  reconnect.setFederateHandle(0);
  reconnect.setReconnectStatus(0);
  DtAliveMsg alive;
  struct Case {
    DtRtiMsg const* msg;
    std::vector<std::string> chain;
  } const cases[] = {
      {&reconnect, {"DtFederateTrackingFilter", "DtDorAzadTrackingFilter", "DtMessageBufferFilter"}},
      {&alive, {"DtMessageBufferFilter"}},
  };
  for (Case const& c : cases) {
    std::string const kind = DtRtiMsg::kindString(c.msg->bytes());
    CaptureNotify debug(QORRti::DtDebug, 4);
    ASSERT_TRUE(a->send(std::vector<unsigned char>(c.msg->bytes(), c.msg->bytes() + c.msg->length())));
    DtForwarderPort::Received got;
    f.serviceUntil([&] {
      got = lan->getNextMsg();
      return got.second.mySize > 0;
    });
    ASSERT_GT(got.second.mySize, 0) << kind;
    std::string const text = debug.all();
    std::size_t at = text.find("Forwarder received msg of kind: " + kind + "\n");
    ASSERT_NE(at, std::string::npos) << text;
    std::size_t const end = text.find(" DtFilteredTcpForwarder:: Filter returned ", at);
    ASSERT_NE(end, std::string::npos) << text;
    std::vector<std::string> applied;
    std::string const prefix = "Applying filter ";
    while ((at = text.find(prefix, at)) != std::string::npos && at < end) {
      at += prefix.size();
      applied.push_back(text.substr(at, text.find(" with ", at) - at));
    }
    EXPECT_EQ(applied, c.chain) << kind << "\n" << text;
  }
}
