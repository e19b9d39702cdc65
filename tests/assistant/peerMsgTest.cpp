// The messages that assistants exchange with each other: announcements (254, 253, 249, 252), remote start
// requests (251, 245), the link handshake (244) and the federate location request and response (247, 246).

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "announcedEntries.h"
#include "assistantWireBytes.h"
#include "captureNotify.h"

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;

// Writes v big-endian, the byte order of the golden rows: 5001 is 0x1389 and lands as 13 89. Only
// the low 16 bits are kept and `at + 1` must lie inside b, since nothing here checks the range.
void putU16(Bytes& b, std::size_t at, unsigned int v) {
  b[at] = static_cast<unsigned char>(v >> 8);
  b[at + 1] = static_cast<unsigned char>(v);
}

// The bytes cut to n, with the header's size following.
Bytes cut(Bytes b, std::size_t n) {
  b.resize(n);
  // The size is the first four header bytes, most significant first, so a cut to 115 bytes writes
  // 00 00 00 73. The frame then claims exactly the bytes it has, and what the reader judges is the
  // missing content.
  b[0] = static_cast<unsigned char>(n >> 24), b[1] = static_cast<unsigned char>(n >> 16);
  b[2] = static_cast<unsigned char>(n >> 8), b[3] = static_cast<unsigned char>(n);
  return b;
}

// Runs the received bytes through the default factory. One factory serves all tests. The caller
// owns the returned message, which is null when the frame is refused, and status then tells an
// incomplete frame from a malformed one.
std::unique_ptr<DtAssistantMsg> read(Received& r, int& status) {
  static DtAssistantDfltMsgFactory factory;
  return std::unique_ptr<DtAssistantMsg>(DtAssistantReadFrame(r.data(), static_cast<long>(r.size), factory, status));
}

// print() writes to the notify streams and returns nothing, so its text is collected from the Info
// and Verbose streams while `out` is in scope.
std::string printed(DtAssistantMsg const& m) {
  CaptureNotify out({&QORRti::DtInfo, &QORRti::DtVerbose}, 3);
  m.print();
  return out.text();
}

QORRti::DtNetU128 netU128(QORRti::DtU128 v) {
  QORRti::DtNetU128 n;
  n = v;
  return n;
}

// The trailer that the peer adds to every message it sends.
void addTrailer(DtAssistantMsg& m) {
  // Source and destination get different values throughout (host address .7 against .6, id 3
  // against 4), so a field read from its neighbour's place shows up in the round trip.
  m.setSourceHost("peerhost");
  m.setSourceUuid(netU128(QORRti::DtU128(0x1112131415161718ul, 0x191a1b1c1d1e1f20ul)));
  m.setSourceAddr(DtInetAddr("10.9.8.7"));
  m.setDestAddr(DtInetAddr("10.9.8.6"));
  m.setSourceId(3);
  m.setDestId(4);
  m.setCompId(12);
  m.setSequence(77);
  m.setIsForeign(true);
}

// Every entry gets the component ids 5 and 9 whatever its flags say, which lets the flag tests see
// whether an id without its flag is still sent. The UDP addresses follow the family of tcp.
AnnouncedEntry infoEntry(char const* tcp, char const* name, char const* host, char const* owner, unsigned int flags) {
  AnnouncedEntry e;
  e.tcpAddress = DtInetAddr(tcp);
  e.udpAddress = DtInetAddr("10.0.0.2");
  e.udpInterfaceAddress = DtInetAddr("10.0.0.3");
  // An entry carries one address family for its three addresses, so an IPv6 TCP address needs IPv6
  // UDP addresses beside it to come back unchanged.
  if (e.tcpAddress.family() == 6) e.udpAddress = DtInetAddr("ff02::2"), e.udpInterfaceAddress = DtInetAddr("fe80::3");
  e.dorazadCompId = 5;
  e.forwarderCompId = 9;
  e.udpPort = 5000;
  e.tcpPort = 4000;
  e.forwarderPort = 6000;
  e.fullCompliance = true;
  e.flags = flags;
  e.name = name;
  e.hostName = host;
  e.ownerHost = owner;
  return e;
}

// The four values of a connection that a lightweight announcement carries. The interface address
// is left out because it does not travel in the message.
struct LightweightRow {
  char const* udpAddress;
  int udpPort;
  char const* name;
  char const* ownerHost;
};

DtRtiConnectionAndConfiguration lightweightRecord(std::vector<LightweightRow> const& rows) {
  DtRtiConnectionAndConfiguration record;
  for (LightweightRow const& row : rows) {
    // TCP address and UDP interface are filled in only to build the connection. A lightweight
    // element on the wire is a 16-byte address, a 4-byte family and a 2-byte port, so neither of
    // them reaches the receiver.
    DtRtiConnectionPair connection(
        DtRtiConnectionInfo(DtInetAddr(), DtInetAddr(row.udpAddress), row.udpPort, DtInetAddr("10.0.0.3")),
        DtRtiAssociatedConnectionData());
    connection.second.setName(row.name);
    connection.second.setOwnerHost(row.ownerHost);
    record.addConnection(connection);
  }
  return record;
}

// One message of each kind, filled as its sender would; the golden bytes of each are the rows below.
std::unique_ptr<DtAssistantMsg> buildQuery() { return std::make_unique<DtAssistantQueryMsg>(); }
std::unique_ptr<DtAssistantMsg> buildRemoval() { return std::make_unique<DtAssistantRemovalMsg>(); }

std::unique_ptr<DtAssistantMsg> buildInfo() {
  // The sender uuid is static, shared by all info messages, and is taken when a message is
  // constructed. It therefore has to be set before make_unique.
  DtAssistantInfoMsg::setSenderUuid(netU128(QORRti::DtU128(0x0102030405060708ul, 0x090a0b0c0d0e0f10ul)));
  auto m = std::make_unique<DtAssistantInfoMsg>();
  // Back to zero, so that info messages constructed later in other tests do not pick up this uuid.
  // The message built above keeps its own.
  DtAssistantInfoMsg::setSenderUuid(netU128(QORRti::DtU128()));
  m->setRemoteCmdsAccepted(true);
  m->setAssistantInfoMemoryPeriod(30);
  // Given with IPv6 first on purpose: the golden bytes show that the message sorts the IPv4
  // interfaces in front.
  m->setInterfaces({DtInetAddr("::1"), DtInetAddr("10.0.0.1")});
  // Flags 1, 2 and 4 together make 7: a dorazad, a forwarder and the verified bit. With the
  // forwarder bit set, the verified bit is kept.
  m->setDorazadsAndForwarders(recordOf({infoEntry("10.0.0.1", "n", "h", "o", 1 | 2 | 4)}));
  return m;
}

std::unique_ptr<DtAssistantMsg> buildLightweight() {
  auto m = std::make_unique<DtAssistantLightweightInfoMsg>();
  m->setLightweightMemoryPeriod(20);
  m->setLightweightConns(lightweightRecord({{"10.0.0.7", 5001, "L", "o"}}));
  return m;
}

// Fills both start requests, as the hubrelay message derives from the dorazad one. The five
// addresses end in different numbers (1, 2, 3, 4, 5), so two swapped fields cannot produce the
// golden bytes.
void fillStart(DtAssistantStartDorazadMsg& m) {
  m.setHostName("hst");
  m.setTcpAddress(DtInetAddr("10.0.0.1"));
  m.setTcpPort(4000);
  m.setTcpInterfaceAddress(DtInetAddr("10.0.0.3"));
  m.setUdpAddress(DtInetAddr("10.0.0.2"));
  m.setUdpPort(5000);
  m.setUdpInterfaceAddress(DtInetAddr("10.0.0.4"));
  m.setForwarderToConnectTo(DtInetAddr("10.0.0.5"));
  m.setForwarderPort(6000);
  m.setFullCompliance(true);
  m.setIsRidPreconfigured(false);
  // Setting an empty text is not the same as leaving it unset: it gets size 1 and one zero byte,
  // where an unset text has size 0. The golden row shows this as the size 0001 and a lone 00
  // between the other texts.
  m.setRidConfigurationName("");
  m.setRidLisp("(x)");
  m.setConnectionName("c");
}

std::unique_ptr<DtAssistantMsg> buildStartDorazad() {
  auto m = std::make_unique<DtAssistantStartDorazadMsg>();
  fillStart(*m);
  return m;
}

std::unique_ptr<DtAssistantMsg> buildStartHubrelay() {
  auto m = std::make_unique<DtAssistantStartHubrelayMsg>();
  fillStart(*m);
  return m;
}

std::unique_ptr<DtAssistantMsg> buildHandshake() {
  auto m = std::make_unique<DtAssistantToAssistantConnectionMsg>();
  m->setHostname("hA", DtResizeArray);
  m->setHandshakeType(DtAssistantHandshakeSynAck);
  m->setRemoteAddress(DtInetAddr("10.0.0.9"));
  m->setPort(6004);
  m->setConnectionId(QORRti::DtU128(1, 2));
  m->setAckConnectionId(QORRti::DtU128());
  m->setConnectionType(DtAssistantTcpConnection);
  m->setAdvancedPublicAddressToUse(DtInetAddr("192.168.1.1"));
  m->setAdvancedPublicPortToUse(7000);
  return m;
}

template <class M>
void fillBlock(M& m) {
  // Shared by the messages that have the connection block. The three addresses again differ in
  // their last number, and the three ports differ too, so the order of the fields is pinned by the
  // golden bytes.
  m.setTcpAddress(DtInetAddr("10.1.2.3"));
  m.setUdpAddress(DtInetAddr("10.1.2.4"));
  m.setUdpIfAddress(DtInetAddr("10.1.2.5"));
  m.setUdpPort(5000);
  m.setTcpPort(4000);
  m.setForwarderPort(6000);
  m.setUseDorazad(true);
}

std::unique_ptr<DtAssistantMsg> buildFederateReq() {
  auto m = std::make_unique<DtAssistantFederateReqMsg>();
  fillBlock(*m);
  m->setFederationName(DtString("Fed"), DtResizeArray);
  m->setFederateHandle(7);
  return m;
}

// One federate, built in the sender's order: reserve, the six arrays, the seven lists.
std::unique_ptr<DtAssistantMsg> buildFederateResp() {
  auto m = std::make_unique<DtAssistantFederateRespMsg>();
  // Makes room for one federate in all six arrays at once; the setters after it then fill places
  // that already exist. The connection block is left alone, which is why the golden row starts
  // with 64 zero bytes after the header.
  m->reserveSpaceForNumFederates(1);
  m->setFederateHandles(std::vector<unsigned int>{3}, DtResizeArray);
  m->setCompIds(std::vector<int>{7}, DtResizeArray);
  m->setHlaVersions(std::vector<int>{4}, DtResizeArray);
  m->setIsConstrained(std::vector<bool>{true}, DtResizeArray);
  m->setIsRegulating(std::vector<bool>{false}, DtResizeArray);
  m->setAreStatsAvailable(std::vector<bool>{true}, DtResizeArray);
  m->setFederateTypes(std::vector<DtString>{"T"}, DtResizeArray);
  m->setFederateNames(std::vector<DtString>{"F"}, DtResizeArray);
  m->setFederateProcesses(std::vector<DtString>{"p"}, DtResizeArray);
  m->setFederationNames(std::vector<DtString>{"X"}, DtResizeArray);
  m->setLbtsStrings(std::vector<DtString>{"1.0"}, DtResizeArray);
  m->setLookaheadStrings(std::vector<DtString>{"0.5"}, DtResizeArray);
  m->setTimeStrings(std::vector<DtString>{"2.0"}, DtResizeArray);
  return m;
}

// One row drives the golden, round trip and short frame tests. `what` is the failure label and
// also the key by which the short frame test finds a message, so renaming a row means changing
// that test too.
struct KindCase {
  char const* what;
  DtAssistantMsgKind kind;
  std::function<std::unique_ptr<DtAssistantMsg>()> build;
  char const* golden;
  std::function<bool(DtAssistantMsg const*)> isClass;
};

// Each row starts with the 16-byte header: total size, four zero bytes, kind, a zero byte, 0015
// and four more zero bytes. The size counts header and body: for info 16 + 16 + 16 of fixed part,
// 32 for two interfaces, 68 for one entry and 9 for the three lists make 157, or 0x9d. A new field
// changes both the size and the bytes after it.
std::vector<KindCase> const& kindCases() {
  static std::vector<KindCase> const cases = {
      {"query", 254, buildQuery, "00000010 00000000 fe 00 0015 00000000",
       [](DtAssistantMsg const* m) { return dynamic_cast<DtAssistantQueryMsg const*>(m) != nullptr; }},
      {"removal", 252, buildRemoval, "00000010 00000000 fc 00 0015 00000000",
       [](DtAssistantMsg const* m) { return dynamic_cast<DtAssistantRemovalMsg const*>(m) != nullptr; }},
      {"info", 253, buildInfo,
       "0000009d 00000000 fd 00 0015 00000000"
       "00 01 001e 0001 0003 0001 0001 0003 0003"
       "090a0b0c0d0e0f10 0102030405060708"
       "000000000a000001 0000000000000000"  // IPv4 interfaces first
       "0000000000000001 0000000000000000"  // then IPv6 (::1)
       "000000000a000001 0000000000000000"  // TCP addresses
       "000000000a000002 0000000000000000"  // UDP addresses
       "000000000a000003 0000000000000000"  // UDP interfaces
       "00000004 00000005 00000009"         // families, dorazad ids, forwarder ids
       "1388 0fa0 1770 01 07"               // UDP ports before TCP ports, forwarder ports, compliance, flags
       "6e3b00 683b00 6f3b00",
       [](DtAssistantMsg const* m) { return dynamic_cast<DtAssistantInfoMsg const*>(m) != nullptr; }},
      {"lightweight info", 249, buildLightweight,
       "00000034 00000000 f9 00 0015 00000000"
       "0014 0001 0003 0003"
       "000000000a000007 0000000000000000 00000004 1389"
       "4c3b00 6f3b00",
       [](DtAssistantMsg const* m) { return dynamic_cast<DtAssistantLightweightInfoMsg const*>(m) != nullptr; }},
      {"start dorazad", 251, buildStartDorazad,
       "0000007f 00000000 fb 00 0015 00000000"
       "000000000a000001 0000000000000000"  // TCP
       "000000000a000002 0000000000000000"  // UDP
       "000000000a000003 0000000000000000"  // TCP interface
       "000000000a000004 0000000000000000"  // UDP interface
       "000000000a000005 0000000000000000"  // forwarder to connect to
       "1388 0fa0 00000004 1770 0004 0002 01 00 0001 0004"
       "68737400 6300 00 28782900",
       [](DtAssistantMsg const* m) {
         // A hubrelay request is also a DtAssistantStartDorazadMsg, so the first cast alone would
         // accept the wrong kind. The second one rules that out.
         return dynamic_cast<DtAssistantStartDorazadMsg const*>(m) != nullptr &&
                dynamic_cast<DtAssistantStartHubrelayMsg const*>(m) == nullptr;
       }},
      {"start hubrelay", 245, buildStartHubrelay,
       "0000007f 00000000 f5 00 0015 00000000"
       "000000000a000001 0000000000000000"
       "000000000a000002 0000000000000000"
       "000000000a000003 0000000000000000"
       "000000000a000004 0000000000000000"
       "000000000a000005 0000000000000000"
       "1388 0fa0 00000004 1770 0004 0002 01 00 0001 0004"
       "68737400 6300 00 28782900",
       [](DtAssistantMsg const* m) { return dynamic_cast<DtAssistantStartHubrelayMsg const*>(m) != nullptr; }},
      {"link handshake", 244, buildHandshake,
       "00000069 00000000 f4 00 0015 00000000"
       "00000004 00000004 00001774 00001b58"
       "000000000a000009 0000000000000000"  // remote address
       "00000000c0a80101 0000000000000000"  // public address to use
       "0000000000000002 0000000000000001"  // connection id: less significant half first
       "0000000000000000 0000000000000000"  // ack connection id
       "0001 0001 0003 684100",
       [](DtAssistantMsg const* m) { return dynamic_cast<DtAssistantToAssistantConnectionMsg const*>(m) != nullptr; }},
      {"federate request", 247, buildFederateReq,
       "0000005a 00000000 f7 00 0015 00000000"
       "00000004 00000004"
       "000000000a010203 0000000000000000"
       "000000000a010204 0000000000000000"
       "000000000a010205 0000000000000000"
       "1388 0fa0 1770 01 00 00000007 0004 46656400",
       [](DtAssistantMsg const* m) { return dynamic_cast<DtAssistantFederateReqMsg const*>(m) != nullptr; }},
      {"federate response", 246, buildFederateResp,
       "00000081 00000000 f6 00 0015 00000000"
       "0000000000000000 0000000000000000 0000000000000000 0000000000000000"
       "0000000000000000 0000000000000000 0000000000000000 0000000000000000"
       "0001 0002 0002 0002 0002 0004 0004 0004"
       "00000003 00000007 0004 01 00 01"
       "5400 4600 7000 5800 312e3000 302e3500 322e3000",
       [](DtAssistantMsg const* m) { return dynamic_cast<DtAssistantFederateRespMsg const*>(m) != nullptr; }},
  };
  return cases;
}

}  // namespace

TEST(AssistantPeerMsgs, GoldenBytes) {
  for (KindCase const& c : kindCases()) {
    SCOPED_TRACE(c.what);
    auto m = c.build();
    EXPECT_EQ(m->msgKind(), c.kind);
    EXPECT_EQ(m->internalMsgKind(), c.kind);
    // Both sides go through hexOf, so the spaces in the golden text do not matter and a failure
    // prints readable bytes.
    EXPECT_EQ(hexOf(bytesOf(*m)), hexOf(hex(c.golden)));
  }
}

// Build, add the peer's trailer, send the bytes, receive them through the default factory, compare and print.
TEST(AssistantPeerMsgs, RoundTripWithTrailer) {
  NotifyStateGuard guard;
  for (KindCase const& c : kindCases()) {
    SCOPED_TRACE(c.what);
    auto m = c.build();
    // Taken before the trailer is added, as the reference for where the body ends and what it
    // holds.
    Bytes body = bytesOf(*m);
    addTrailer(*m);
    Bytes sent = bytesOf(*m);
    // The body stays in place; 0-7 zero bytes of gap, then the trailer.
    ASSERT_GT(sent.size(), body.size());
    // The comparison starts after the 16 header bytes because the header holds the total size,
    // which grows with the trailer.
    EXPECT_EQ(hexOf(Bytes(sent.begin() + 16, sent.begin() + body.size())), hexOf(Bytes(body.begin() + 16, body.end())));
    // The trailer is the last part of the frame, so its start is found from the end; what lies
    // between it and the body is the gap.
    std::size_t trailerAt = sent.size() - m->trailerSize();
    EXPECT_LE(trailerAt - body.size(), 7u);
    for (std::size_t i = body.size(); i < trailerAt; ++i) EXPECT_EQ(sent[i], 0) << i;

    Received r(sent);
    int status = -1;
    auto got = read(r, status);
    ASSERT_EQ(status, DtAssistantReadOk);
    ASSERT_TRUE(c.isClass(got.get()));
    EXPECT_EQ(got->msgKind(), c.kind);
    // Serializing the received message again must give the very bytes that were sent, which covers
    // the trailer and fields that have no check of their own here.
    EXPECT_EQ(hexOf(bytesOf(*got)), hexOf(sent));
    EXPECT_EQ(got->sourceHost(), DtString("peerhost"));
    EXPECT_EQ(got->compId(), 12);
    EXPECT_EQ(got->sourceId(), 3);
    EXPECT_EQ(got->destAddr().toDtString(false), DtString("10.9.8.6"));
    EXPECT_TRUE(got->isForeign());
    // clone(true) copies the contents as well; clone(false) would give an empty message of the
    // same kind. The clone must keep its class, not only its bytes, and it has to print the same
    // text.
    std::unique_ptr<DtAssistantMsg> copy(got->clone(true));
    EXPECT_TRUE(c.isClass(copy.get()));
    EXPECT_EQ(printed(*got), printed(*m));
    EXPECT_EQ(printed(*copy), printed(*m));
    EXPECT_NE(printed(*got).find("peerhost"), std::string::npos);
  }
}

// The body of each kind, as its receiver reads it after the trip.
TEST(AssistantPeerMsgs, ReceivedBodiesReadBack) {
  // Sends a message with its trailer and reads it back. The buffer is allocated here and handed
  // out through `keep`, so the caller has to store it in `buffers` straight after each call,
  // before r is overwritten by the next one.
  auto trip = [](std::unique_ptr<DtAssistantMsg> m, Received*& keep) {
    addTrailer(*m);
    keep = new Received(bytesOf(*m));
    int status = -1;
    auto got = read(*keep, status);
    EXPECT_EQ(status, DtAssistantReadOk);
    return got;
  };
  // Declared before the messages, so it is destroyed after them and the received bytes outlive
  // every message read from them.
  std::vector<std::unique_ptr<Received>> buffers;
  Received* r = nullptr;

  auto info = trip(buildInfo(), r);
  buffers.emplace_back(r);
  auto const& i = dynamic_cast<DtAssistantInfoMsg const&>(*info);
  EXPECT_TRUE(i.remoteCmdsAccepted());
  EXPECT_FALSE(i.isRemoval());
  EXPECT_EQ(i.assistantInfoMemoryPeriod(), 30u);
  std::set<DtInetAddr> interfaces;
  i.getInterfaces(interfaces);
  EXPECT_EQ(interfaces, (std::set<DtInetAddr>{DtInetAddr("10.0.0.1"), DtInetAddr("::1")}));
  DtRtiConnectionAndConfiguration entriesRecord;
  // With false as last argument the getter returns only entries of the given address's family,
  // here IPv4. With true it returns the entries of both families.
  i.getDorazadsAndForwarders(entriesRecord, DtInetAddr("10.0.0.1"), false);
  std::vector<AnnouncedEntry> entries = entriesOf(entriesRecord);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].tcpAddress.toDtString(false), DtString("10.0.0.1"));
  EXPECT_EQ(entries[0].udpInterfaceAddress.toDtString(false), DtString("10.0.0.3"));
  EXPECT_EQ(entries[0].dorazadCompId, 5);
  EXPECT_EQ(entries[0].forwarderCompId, 9);
  EXPECT_EQ(entries[0].flags, 7u);
  EXPECT_EQ(entries[0].udpPort, 5000);
  EXPECT_EQ(entries[0].tcpPort, 4000);
  EXPECT_EQ(entries[0].forwarderPort, 6000);
  EXPECT_TRUE(entries[0].fullCompliance);
  EXPECT_EQ(entries[0].name, DtString("n"));
  EXPECT_EQ(entries[0].hostName, DtString("h"));
  EXPECT_EQ(entries[0].ownerHost, DtString("o"));

  auto lw = trip(buildLightweight(), r);
  buffers.emplace_back(r);
  auto const& l = dynamic_cast<DtAssistantLightweightInfoMsg const&>(*lw);
  DtRtiConnectionAndConfiguration conns;
  l.getLightweightConns(conns, DtInetAddr("10.0.0.44"));
  ASSERT_EQ(conns.size(), 1);
  EXPECT_EQ(l.lightweightMemoryPeriod(), 20u);
  auto const& [conn, connData] = *conns.connections().begin();
  EXPECT_EQ(conn.udpAddress().toDtString(false), DtString("10.0.0.7"));
  EXPECT_EQ(conn.udpPort(), 5001);
  EXPECT_EQ(conn.udpInterfaceAddr().toDtString(false), DtString("10.0.0.44"));
  EXPECT_FALSE(conn.useDorazad());
  EXPECT_TRUE(conn.tcpAddress().isAnyAddr());
  EXPECT_EQ(connData.name(false), DtString("L"));
  EXPECT_EQ(connData.ownerHost(), DtString("o"));
  DtRtiConfigurationPair lwConfig;
  // Each connection read back also has a configuration in the record, though the message carries
  // none. Full compliance then reads as false.
  ASSERT_TRUE(conns.findConfigMapping(conn, lwConfig));
  EXPECT_FALSE(lwConfig.first.forceFullCompliance());

  auto start = trip(buildStartHubrelay(), r);
  buffers.emplace_back(r);
  // The hubrelay request is read through its base class, so these checks cover the getters of both
  // start requests.
  auto const& s = dynamic_cast<DtAssistantStartDorazadMsg const&>(*start);
  EXPECT_EQ(s.hostName(), DtString("hst"));
  EXPECT_EQ(s.connectionName(), DtString("c"));
  EXPECT_TRUE(s.ridConfigurationName().isEmpty());
  EXPECT_EQ(s.ridLisp(), DtString("(x)"));
  EXPECT_EQ(s.tcpAddress().toDtString(false), DtString("10.0.0.1"));
  EXPECT_EQ(s.tcpInterfaceAddress().toDtString(false), DtString("10.0.0.3"));
  EXPECT_EQ(s.udpInterfaceAddress().toDtString(false), DtString("10.0.0.4"));
  EXPECT_EQ(s.forwarderToConnectTo().toDtString(false), DtString("10.0.0.5"));
  EXPECT_EQ(s.tcpPort(), 4000);
  EXPECT_EQ(s.udpPort(), 5000);
  EXPECT_EQ(s.forwarderPort(), 6000);
  EXPECT_TRUE(s.fullCompliance());
  EXPECT_FALSE(s.isRidPreconfigured());

  auto hs = trip(buildHandshake(), r);
  buffers.emplace_back(r);
  auto const& h = dynamic_cast<DtAssistantToAssistantConnectionMsg const&>(*hs);
  EXPECT_EQ(h.getHandshakeType(), DtAssistantHandshakeSynAck);
  EXPECT_EQ(h.getConnectionId(), QORRti::DtU128(1, 2));
  DtAssistantConnectionStruct link;
  // Fills the link from two places: addresses, ports, type and host name come from the body, the
  // uuid from the source uuid in the trailer.
  h.assistantConnectionFromMsg(link);
  EXPECT_EQ(link.connectionType, DtAssistantTcpConnection);
  EXPECT_EQ(link.publicAddress.toDtString(false), DtString("10.0.0.9"));
  EXPECT_EQ(link.port, 6004u);
  EXPECT_EQ(link.advancedPublicAddressToUse.toDtString(false), DtString("192.168.1.1"));
  EXPECT_EQ(link.advancedPublicPortToUse, 7000u);
  EXPECT_EQ(link.hostName, DtString("hA"));
  EXPECT_EQ(link.uuid, QORRti::DtU128(0x1112131415161718ul, 0x191a1b1c1d1e1f20ul));

  auto req = trip(buildFederateReq(), r);
  buffers.emplace_back(r);
  auto const& q = dynamic_cast<DtAssistantFederateReqMsg const&>(*req);
  DtString name;
  q.getFederationName(name);
  EXPECT_EQ(name, DtString("Fed"));
  EXPECT_EQ(q.getFederateHandle(), 7u);
  EXPECT_EQ(q.getUdpIfAddress().toDtString(false), DtString("10.1.2.5"));
  EXPECT_TRUE(q.getUseDorazad());
  EXPECT_EQ(q.getForwarderPort(), 6000);

  auto resp = trip(buildFederateResp(), r);
  buffers.emplace_back(r);
  auto const& p = dynamic_cast<DtAssistantFederateRespMsg const&>(*resp);
  std::vector<int> hla;
  p.getHlaVersions(hla);
  EXPECT_EQ(hla, (std::vector<int>{4}));
  std::list<DtString> lbts;
  p.getLbtsStrings(lbts);
  EXPECT_EQ(lbts, (std::list<DtString>{"1.0"}));
  std::deque<bool> constrained;
  p.getIsConstrained(constrained);
  EXPECT_EQ(constrained, (std::deque<bool>{true}));
}

// A frame shorter than its kind's fixed part, or whose counts and sizes run past its bytes, never reaches a handler.
TEST(AssistantPeerMsgs, ShortFramesAndCountsBeyondTheBytesRefused) {
  // `why` is a piece of the warning the reader must log. An empty `why` marks a frame that is
  // reported as incomplete instead of malformed, for which no warning text is checked.
  struct Case {
    char const* what;
    Bytes bytes;
    char const* why;
  };
  // Looks up a message by its label and builds it without a trailer. An unknown label gives empty
  // bytes, which the patches below could not write into, so the labels here must match the table.
  auto golden = [](char const* what) {
    for (KindCase const& c : kindCases())
      if (std::string(c.what) == what) return bytesOf(*c.build());
    return Bytes();
  };
  auto with16 = [](Bytes b, std::size_t at, unsigned int v) {
    putU16(b, at, v);
    return b;
  };
  auto withTrailer = [](std::unique_ptr<DtAssistantMsg> m) {
    addTrailer(*m);
    return bytesOf(*m);
  };
  // Offsets patched in these frames: the handshake's host name size is at 100, right before its
  // text at 102. The federate request has its name size at 84 and the name at 86. The federate
  // response has its federate count at 80, seven list lengths at 82 to 95 and its arrays from 96.
  // In each, the patched number asks for more bytes than the frame has: a request name of 5 would
  // end at 91 of 90.
  Bytes info = golden("info"), lw = golden("lightweight info"), start = golden("start dorazad"),
        hs = golden("link handshake"), req = golden("federate request"), resp = golden("federate response");
  // The body is 127 bytes and the trailer starts at most 7 bytes later, at 134. With a RID Lisp
  // size of 12 the texts end at 116 + 4 + 2 + 1 + 12 = 135, inside the trailer. The frame as a
  // whole is long enough, so only a check against the trailer's start can refuse it.
  Bytes startTrailer = withTrailer(buildStartDorazad());
  // In the info frame the entry count is at 20, the names size at 22, the IPv4 and IPv6 interface
  // counts at 24 and 26 and the owner list size at 30. Lightweight info has its connection count
  // at 18 and names size at 20. In a start request the host name size is at 106 and the RID Lisp
  // size at 114. A second info entry, for example, would need 68 more bytes than the 157 sent. The
  // cuts at 47, 23 and 115 are each one byte short of the fixed part.
  std::vector<Case> cases = {
      {"query of 15 bytes", cut(golden("query"), 15), ""},
      {"info without its uuid", cut(info, 47), "fewer than its fixed size 48"},
      {"info with one entry too many", with16(info, 20, 2), "run past the end"},
      {"info with an IPv4 interface too many", with16(info, 24, 2), "run past the end"},
      {"info with an IPv6 count far beyond", with16(info, 26, 0xffff), "run past the end"},
      {"info names list past the end", with16(info, 22, 4), "run past the end"},
      {"info owner list past the end", with16(info, 30, 40), "run past the end"},
      {"lightweight info cut in its fixed part", cut(lw, 23), "fewer than its fixed size 24"},
      {"lightweight info with a connection too many", with16(lw, 18, 2), "run past the end"},
      {"lightweight names past the end", with16(lw, 20, 9), "run past the end"},
      {"start request cut in its fixed part", cut(start, 115), "fewer than its fixed size 116"},
      {"start request host name past the end", with16(start, 106, 20), "four texts run past"},
      {"start request RID Lisp past the end", with16(start, 114, 0xffff), "four texts run past"},
      // The texts may not reach into the trailer either.
      {"start request texts into the trailer", with16(startTrailer, 114, 12), "four texts run past"},
      {"handshake cut before its host name size", cut(hs, 100), "runs past"},
      {"handshake host name past the end", with16(hs, 100, 4), "parameter Hostname runs past"},
      {"federate request cut in its connection block", cut(req, 70), "runs past"},
      {"federate request name past the end", with16(req, 84, 5), "parameter FederationName runs past"},
      {"federate response cut before its lengths", cut(resp, 90), "runs past"},
      {"federate response with a federate too many", with16(resp, 80, 2), "runs past"},
      {"federate response list past the end", with16(resp, 94, 5), "parameter TimeStrings runs past"},
      {"federate response list without a last NUL",
       [&] {
         Bytes b = resp;
         // The last byte of the frame is the NUL that ends the last list, so without it the list's
         // length is right but its string has no end.
         b[b.size() - 1] = 'x';
         return b;
       }(),
       "TimeStrings does not hold one NUL-terminated string"},
      {"federate response list with two strings for one federate",
       [&] {
         Bytes b = resp;
         // The first list starts at 96 + 13 = 109, after one federate's 4 + 4 + 2 + 1 + 1 + 1
         // bytes of arrays. Its length of 2 still holds, so only counting the strings shows the
         // error: two empty ones for one federate.
         b[109] = 0;  // "T\0" becomes "\0\0"
         return b;
       }(),
       "FederateTypes does not hold one NUL-terminated string for each of 1 federates"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    // Collects the warnings, so that the reason for refusing can be compared with `why`.
    CaptureNotify quiet({&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtDebug}, 4);
    Received r(c.bytes);
    int status = -1;
    auto got = read(r, status);
    EXPECT_EQ(got, nullptr);
    // A frame with less than a whole header stops here: the reader cannot tell its kind yet and
    // asks for more bytes, with a status of its own.
    if (*c.why == '\0') {
      EXPECT_EQ(status, DtAssistantReadIncomplete);
      continue;
    }
    EXPECT_EQ(status, DtAssistantReadNoMessage);
    std::string text = quiet.text();
    EXPECT_NE(text.find("dropped malformed"), std::string::npos) << text;
    EXPECT_NE(text.find(c.why), std::string::npos) << text;
  }
}

// Assistant Info: interfaces, entries and their three lists.
TEST(AssistantInfoMsg, SizesAndLists) {
  DtAssistantInfoMsg::setSenderUuid(netU128(QORRti::DtU128(5, 6)));
  DtAssistantInfoMsg m;
  // Cleared before any check, so the uuid compared below is the message's own copy. It shows the
  // less significant half, 6, in front of 5.
  DtAssistantInfoMsg::setSenderUuid(netU128(QORRti::DtU128()));
  EXPECT_EQ(m.length(), 48);
  EXPECT_EQ(hexOf(Bytes(m.assistantUuid(), m.assistantUuid() + 16)), "00000000000000060000000000000005");
  m.setInterfaces({DtInetAddr("10.0.0.1"), DtInetAddr("10.0.0.2"), DtInetAddr("fe80::1")});
  // The fixed 48 bytes plus 16 for each of three interfaces, whatever their family.
  EXPECT_EQ(m.length(), 96);
  EXPECT_EQ(m.localIpv4InterfaceCount(), 2u);
  EXPECT_EQ(m.localIpv6InterfaceCount(), 1u);
  m.setDorazadsAndForwarders(recordOf({}));
  // An empty record still writes the three text lists, each as a single NUL byte, so the length
  // grows by 3.
  EXPECT_EQ(m.length(), 99);
  EXPECT_EQ(hexOf(Bytes(m.dorazadForwarderNamesPtr(), m.dorazadForwarderNamesPtr() + 3)), "000000");

  // Two entries: after the forwarder ids come the two UDP ports, the two TCP ports, the two forwarder ports.
  auto a = infoEntry("10.0.0.1", "a", "", "oa", 0);
  a.udpPort = 1, a.tcpPort = 2, a.forwarderPort = 3;
  auto b = infoEntry("10.0.0.9", "b", "hb", "ob", 0);
  b.udpPort = 4, b.tcpPort = 5, b.forwarderPort = 6;
  m.setDorazadsAndForwarders(recordOf({a, b}));
  // Two entries of 68 bytes make 136. The lists are "a;b;", ";hb;" and "oa;ob;", each with a NUL
  // after it: 5, 5 and 7 bytes.
  EXPECT_EQ(m.length(), 96 + 136 + 5 + 5 + 7);
  Bytes bytes = bytesOf(m);
  std::size_t ports = static_cast<std::size_t>(m.udpPortsPtr() - reinterpret_cast<char const*>(m.netRep()));
  // Each field is stored as one array over all entries, not entry by entry. Before the ports lie
  // three arrays of 16-byte addresses and three arrays of 4-byte values (families, dorazad ids,
  // forwarder ids), which is 60 bytes for each entry.
  EXPECT_EQ(ports, 96u + 2 * (16 * 3 + 4 * 3));
  EXPECT_EQ(m.tcpPortsPtr(), m.udpPortsPtr() + 4);
  EXPECT_EQ(hexOf(Bytes(bytes.begin() + ports, bytes.begin() + ports + 12)), "000100040002000500030006");
  // The empty host name travels as a bare ";" and the next entry keeps its own.
  EXPECT_EQ(std::string(m.hostNamesPtr(), m.hostNamesSize()), std::string(";hb;\0", 5));
  // Back to one entry: the regions shrink and the lists follow.
  m.setDorazadsAndForwarders(recordOf({b}));
  // 68 bytes for the entry, then "b;", "hb;" and "ob;" with their NULs. The interfaces in front
  // are untouched.
  EXPECT_EQ(m.length(), 96 + 68 + 3 + 4 + 4);
  DtRtiConnectionAndConfiguration gotRecord;
  m.getDorazadsAndForwarders(gotRecord, DtInetAddr(), true);
  std::vector<AnnouncedEntry> got = entriesOf(gotRecord);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, DtString("b"));
  EXPECT_EQ(got[0].udpPort, 4);
}

TEST(AssistantInfoMsg, FamilyFilterKeepsEachEntryWithItsTexts) {
  DtAssistantInfoMsg m;
  // The IPv4 entry sits between two IPv6 ones and the last has no host name. A reader that skipped
  // an entry without skipping its texts would give six2 the texts of four.
  m.setDorazadsAndForwarders(
      recordOf({infoEntry("fe80::1", "six1", "h6a", "o6a", 1), infoEntry("10.0.0.1", "four", "h4", "o4", 1),
                infoEntry("fe80::2", "six2", "", "o6b", 2)}));
  DtRtiConnectionAndConfiguration sixRecord;
  m.getDorazadsAndForwarders(sixRecord, DtInetAddr("fe80::9"), false);
  std::vector<AnnouncedEntry> six = entriesOf(sixRecord);
  ASSERT_EQ(six.size(), 2u);
  EXPECT_EQ(six[0].name, DtString("six1"));
  EXPECT_EQ(six[0].hostName, DtString("h6a"));
  EXPECT_EQ(six[1].name, DtString("six2"));
  EXPECT_TRUE(six[1].hostName.isEmpty());
  EXPECT_EQ(six[1].ownerHost, DtString("o6b"));
  EXPECT_EQ(six[1].tcpAddress.toDtString(false), DtString("fe80::2"));
  EXPECT_EQ(six[1].udpAddress.toDtString(false), DtString("ff02::2"));
  DtRtiConnectionAndConfiguration fourRecord;
  m.getDorazadsAndForwarders(fourRecord, DtInetAddr("10.0.0.1"), false);
  std::vector<AnnouncedEntry> four = entriesOf(fourRecord);
  ASSERT_EQ(four.size(), 1u);
  EXPECT_EQ(four[0].ownerHost, DtString("o4"));
  // An adding getter: a second call adds to what is there.
  m.getDorazadsAndForwarders(fourRecord, DtInetAddr(), true);
  // Three and not four: the IPv4 entry is already in the record, and the call with true adds only
  // the two IPv6 ones.
  EXPECT_EQ(fourRecord.size(), 3);
}

// Component ids and flag bits as the receiver reads them.
TEST(AssistantInfoMsg, FlagsAndComponentIds) {
  // `flags` is what the entry is given and `sentFlags` what the receiver gets. Bit 1 stands for a
  // dorazad, 2 for a forwarder, 4 for verified and 8 for the routes file. An expected id of -1
  // means that the component is absent.
  struct Case {
    unsigned int flags;
    unsigned int sentFlags;
    int dorazadId, forwarderId;
  } const cases[] = {
      {0, 0, -1, -1},     {1, 1, 5, -1},      {2, 2, -1, 9},
      {2 | 4, 6, -1, 9},  {2 | 8, 10, -1, 9}, {1 | 2 | 4 | 8, 15, 5, 9},
      {4 | 8, 0, -1, -1},  // verified and routes-file bits say nothing without a forwarder here
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.flags);
    DtAssistantInfoMsg m;
    m.setDorazadsAndForwarders(recordOf({infoEntry("10.0.0.1", "n", "h", "o", c.flags)}));
    Bytes b = bytesOf(m);
    // Ids are sent as 0 where the flag is clear.
    EXPECT_EQ(b[48 + 48 + 7], c.dorazadId < 0 ? 0 : 5);
    // There are no interfaces here, so the entry starts at 48. Its three addresses end at 96, then
    // come the family, the dorazad id at 100 and the forwarder id at 104. The ids are big-endian,
    // so their low bytes are at 103 and 107.
    EXPECT_EQ(b[48 + 48 + 11], c.forwarderId < 0 ? 0 : 9);
    DtRtiConnectionAndConfiguration gotRecord;
    m.getDorazadsAndForwarders(gotRecord, DtInetAddr(), true);
    std::vector<AnnouncedEntry> got = entriesOf(gotRecord);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].flags, c.sentFlags);
    // The receiver turns a clear flag into -1 and ignores the 0 sent in its place, so a component
    // that is absent cannot be mistaken for one with id 0.
    EXPECT_EQ(got[0].dorazadCompId, c.dorazadId);
    EXPECT_EQ(got[0].forwarderCompId, c.forwarderId);
  }
}

// A received list with fewer elements than entries gives the missing ones the rest of the list.
TEST(AssistantInfoMsg, ShortListsGiveTheRest) {
  DtAssistantInfoMsg m;
  m.setDorazadsAndForwarders(
      recordOf({infoEntry("10.0.0.1", "a", "h1", "o1", 0), infoEntry("10.0.0.2", "b", "h2", "o2", 0)}));
  Bytes b = bytesOf(m);
  // Names "a;b;\0" become "a;b\0\0": the second name is the unterminated rest.
  std::size_t names =
      static_cast<std::size_t>(m.dorazadForwarderNamesPtr() - reinterpret_cast<char const*>(m.netRep()));
  // Offset 3 is the second ";". The list keeps its size of 5, so the frame still passes the
  // reader's size checks and only the splitting of the list is put to the test.
  b[names + 3] = 0;
  Received r(b);
  int status = -1;
  auto got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  DtRtiConnectionAndConfiguration entriesRecord;
  dynamic_cast<DtAssistantInfoMsg const&>(*got).getDorazadsAndForwarders(entriesRecord, DtInetAddr(), true);
  std::vector<AnnouncedEntry> entries = entriesOf(entriesRecord);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, DtString("a"));
  EXPECT_EQ(entries[1].name, DtString("b"));
  // The short names list does not affect the other two: each list is split by itself, so the
  // second entry keeps its own host name.
  EXPECT_EQ(entries[1].hostName, DtString("h2"));
}

// A memory period past 16 bits is sent as 65535 with a warning, never as its low bits (issue 35); entries and
// lists the fields cannot carry are refused.
TEST(AssistantInfoMsg, TooWideValues) {
  NotifyStateGuard guard;
  DtAssistantInfoMsg m;
  DtAssistantLightweightInfoMsg l;
  // The same numbers go to both kinds of announcement, as each has a 16-bit period. 65535 is the
  // largest that fits and gives no warning. For 70000 the low 16 bits would be 4464, a much
  // shorter period than the one asked for.
  struct Case {
    unsigned int given, sent;
    bool warned;
  };
  for (Case const& c : {Case{65535, 65535, false}, Case{65536, 65535, true}, Case{70000, 65535, true},
                        Case{0xFFFFFFFFu, 65535, true}, Case{30, 30, false}}) {
    SCOPED_TRACE(c.given);
    // A new capture for each case, so a warning from one period cannot satisfy the check of the
    // next.
    CaptureNotify warn(QORRti::DtWarn, 1);
    m.setAssistantInfoMemoryPeriod(c.given);
    l.setLightweightMemoryPeriod(c.given);
    EXPECT_EQ(m.assistantInfoMemoryPeriod(), c.sent);
    EXPECT_EQ(l.lightweightMemoryPeriod(), c.sent);
    std::string const text = warn.text();
    EXPECT_EQ(text.find("DtAssistantInfoMsg: memory period of " + std::to_string(c.given) +
                        " seconds does not fit its 16-bit field; sent as 65535") != std::string::npos,
              c.warned)
        << text;
    EXPECT_EQ(text.find("DtAssistantLightweightInfoMsg: memory period of") != std::string::npos, c.warned) << text;
  }
  // The state that every refused call below must leave behind, byte for byte. The setters have to
  // check everything before they change the message.
  Bytes before = bytesOf(m);
  // ";" separates the names in a list, so a name that holds one would be read as two and shift the
  // names of later entries. The owner host of a lightweight connection is refused for the same
  // reason.
  EXPECT_THROW(m.setDorazadsAndForwarders(recordOf({infoEntry("10.0.0.1", "a;b", "h", "o", 0)})), QORRti::DtException);
  EXPECT_THROW(
      m.setDorazadsAndForwarders(recordOf({infoEntry("10.0.0.1", "a", std::string(70000, 'h').c_str(), "o", 0)})),
      QORRti::DtException);
  // The entry count has 16 bits on the wire, so 65535 is the most it can say.
  EXPECT_THROW(m.setDorazadForwarderCount(65536), QORRti::DtException);
  EXPECT_EQ(bytesOf(m), before);
  EXPECT_THROW(l.setLightweightConns(lightweightRecord({{"10.0.0.7", 5001, "L", "x;y"}})), QORRti::DtException);
}

TEST(AssistantInfoMsg, Print) {
  NotifyStateGuard guard;
  auto m = buildInfo();
  std::string text = printed(*m);
  for (char const* part :
       {"UUID", "Is Removal", "FALSE", "Remote Commands Accepted", "TRUE", "Assistant Info Memory Period: 30",
        "Local Interfaces\n\t10.0.0.1\n\t::1\n", "Connections:\n{\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  // Each connection in its own printed form between "{" and "}".
  DtRtiConnectionAndConfiguration record;
  // Reads the connection back from the message and prints it alone, so the test compares with the
  // connection's own print and need not repeat its layout.
  dynamic_cast<DtAssistantInfoMsg const&>(*m).getDorazadsAndForwarders(record, DtInetAddr(), true);
  ASSERT_EQ(record.size(), 1);
  std::string connection;
  {
    CaptureNotify info(QORRti::DtInfo, 3);
    record.connections().begin()->first.print(QORRti::DtInfo);
    connection = info.text();
  }
  EXPECT_NE(connection.find("UDP IP Address"), std::string::npos) << connection;
  EXPECT_NE(text.find("Connections:\n{\n" + connection + "}\n"), std::string::npos) << text;
  // LightweightInfo prints its header only.
  std::string lw = printed(*buildLightweight());
  EXPECT_NE(lw.find("AssistantLightweightInfoMsg"), std::string::npos);
  EXPECT_EQ(lw.find("0018"), std::string::npos) << lw;
}

TEST(AssistantLightweightInfoMsg, Sizes) {
  DtAssistantLightweightInfoMsg m;
  m.setLightweightConns(DtRtiConnectionAndConfiguration());
  // A message that never had connections gets no lists at all, unlike the info message, which
  // writes three NUL bytes for an empty record.
  EXPECT_EQ(m.length(), 24);
  // In the record's order: by UDP port.
  m.setLightweightConns(
      lightweightRecord({{"10.0.0.7", 1, "one", ""}, {"10.0.0.7", 2, "", "o"}, {"fe80::7", 3, "", ""}}));
  // Three elements of 22 bytes make 66. The names are "one;;;" and the owners ";o;;", with a NUL
  // after each: 7 and 5 bytes. An empty text still takes its separator, which keeps the lists in
  // step with the elements.
  EXPECT_EQ(m.length(), 24 + 66 + 7 + 5);
  DtRtiConnectionAndConfiguration gotRecord;
  m.getLightweightConns(gotRecord, DtInetAddr("10.1.1.1"));
  ASSERT_EQ(gotRecord.size(), 3);
  std::vector<DtRtiConnectionPair> got(gotRecord.connections().begin(), gotRecord.connections().end());
  EXPECT_EQ(got[0].second.name(false), DtString("one"));
  EXPECT_TRUE(got[1].second.name(false).isEmpty());
  EXPECT_EQ(got[1].second.ownerHost(), DtString("o"));
  EXPECT_EQ(got[2].first.udpAddress().toDtString(false), DtString("fe80::7"));
  // Back to none: the elements go, the two lists stay as they were.
  m.setLightweightConns(DtRtiConnectionAndConfiguration());
  EXPECT_EQ(m.length(), 24 + 7 + 5);
  EXPECT_EQ(m.lightweightConnCount(), 0u);
  EXPECT_EQ(m.lightweightNamesSize(), 7u);
  // A fresh record, so that a size of 0 can come only from the call below.
  gotRecord = DtRtiConnectionAndConfiguration();
  m.getLightweightConns(gotRecord, DtInetAddr("10.1.1.1"));
  EXPECT_EQ(gotRecord.size(), 0);
}

// Remote start requests: texts, the shared address family, ports.
TEST(AssistantStartDorazadMsg, TextsFamilyAndPorts) {
  DtAssistantStartDorazadMsg m;
  EXPECT_EQ(m.length(), 116);
  EXPECT_EQ(m.hostNameSize(), 0u);
  EXPECT_TRUE(m.hostName().isEmpty());
  m.setHostName("hosta");
  m.setConnectionName("");
  // A size includes the NUL: 116 + 6 for "hosta" + 1 for the empty connection name. Before this
  // the size was 0, which also reads as an empty text.
  EXPECT_EQ(m.length(), 123);
  EXPECT_EQ(m.hostNameSize(), 6u);
  EXPECT_EQ(m.connectionNameSize(), 1u);
  EXPECT_TRUE(m.connectionName().isEmpty());

  m.setHostName("abcdefghij");
  m.setConnectionName("conn");
  m.setRidConfigurationName("rid");
  m.setRidLisp("(setqb X 1)");
  int before = m.length();
  m.setHostName("z");
  // "abcdefghij" takes 11 bytes and "z" takes 2. The host name is the first text, so shrinking it
  // moves the other three forward by 9; the checks below show that they keep their contents.
  EXPECT_EQ(m.length(), before - 9);
  EXPECT_EQ(m.hostName(), DtString("z"));
  EXPECT_EQ(m.connectionName(), DtString("conn"));
  EXPECT_EQ(m.ridConfigurationName(), DtString("rid"));
  EXPECT_EQ(m.ridLisp(), DtString("(setqb X 1)"));
  EXPECT_EQ(m.connectionNamePtr(), m.hostNamePtr() + 2);

  m.setTcpAddress(DtInetAddr("10.0.0.1"));
  EXPECT_EQ(m.addressFamily(), 4u);
  m.setUdpInterfaceAddress(DtInetAddr("fe80::1"));
  // One family field serves the addresses of the request and the last of these setters decides it.
  // The TCP address set as IPv4 therefore now reads as the IPv6 address ::10.0.0.1.
  EXPECT_EQ(m.addressFamily(), 6u);
  EXPECT_EQ(m.tcpAddress().toDtString(false), DtString("::10.0.0.1"));
  m.setTcpAddress(DtInetAddr("10.0.0.1"));
  m.setForwarderToConnectTo(DtInetAddr("fe80::5"));
  // The forwarder address is the exception: setting it to an IPv6 address leaves the family as the
  // TCP setter put it. Callers should not rely on it to choose the family.
  EXPECT_EQ(m.addressFamily(), 4u);

  // A port outside 0-65535 is refused, naming its field, and the port before it stays (issue 35: never its low 16
  // bits); the texts stay where they were.
  struct PortCase {
    int given;
    bool taken;
  };
  int const length = m.length();
  // The cases build on each other: 65535 is stored first, has to survive the three refused values,
  // and is then replaced by 0. Both ends of the range are taken.
  for (PortCase const& c : {PortCase{65535, true}, PortCase{65536, false}, PortCase{70000, false}, PortCase{-1, false},
                            PortCase{0, true}}) {
    SCOPED_TRACE(c.given);
    int const before[3] = {m.tcpPort(), m.udpPort(), m.forwarderPort()};
    // Setters, field names and the before and after arrays share one order: TCP, UDP, forwarder.
    // Keep them in step, since the index alone ties them together.
    std::function<void(int)> const setters[3] = {[&](int p) { m.setTcpPort(p); }, [&](int p) { m.setUdpPort(p); },
                                                 [&](int p) { m.setForwarderPort(p); }};
    char const* const fields[3] = {"TcpPort", "UdpPort", "ForwarderPort"};
    for (int i = 0; i < 3; ++i) {
      if (c.taken) {
        setters[i](c.given);
        continue;
      }
      try {
        setters[i](c.given);
        // Reached only when the setter did not throw, so a port that is taken by mistake fails the
        // test.
        ADD_FAILURE() << fields[i] << " taken";
      } catch (QORRti::DtException const& e) {
        EXPECT_NE(std::string(e.what()).find(fields[i]), std::string::npos) << e.what();
      }
    }
    int const after[3] = {m.tcpPort(), m.udpPort(), m.forwarderPort()};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], c.taken ? c.given : before[i]) << fields[i];
  }
  EXPECT_EQ(m.length(), length);
  EXPECT_EQ(m.ridLisp(), DtString("(setqb X 1)"));
  // 65535 characters and the NUL need 65536 bytes, one more than the 16-bit size can say. With
  // 65534 characters the size is exactly 65535, which is taken below.
  EXPECT_THROW(m.setRidLisp(DtString(std::string(65535, 'x').c_str())), QORRti::DtException);
  EXPECT_EQ(m.ridLisp(), DtString("(setqb X 1)"));
  m.setRidLisp(DtString(std::string(65534, 'x').c_str()));
  EXPECT_EQ(m.ridLispSize(), 65535u);

  // An empty text is its one byte of size 1; nothing is copied into it, so the byte left from the longer text
  // stays, and the text reads empty.
  m.setConnectionName("");
  EXPECT_EQ(m.connectionNameSize(), 1u);
  EXPECT_EQ(m.connectionNamePtr()[0], 'c');
  EXPECT_TRUE(m.connectionName().isEmpty());
  EXPECT_EQ(m.ridConfigurationName(), DtString("rid"));
}

TEST(AssistantStartDorazadMsg, HubrelayKindReadsAndPrintsAsTheSame) {
  NotifyStateGuard guard;
  auto hub = buildStartHubrelay();
  Received r(bytesOf(*hub));
  int status = -1;
  auto got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  ASSERT_NE(dynamic_cast<DtAssistantStartHubrelayMsg*>(got.get()), nullptr);
  // clone(false) gives a new message of the same kind without the contents: just the 116 bytes of
  // the fixed part, with no texts.
  std::unique_ptr<DtAssistantMsg> empty(got->clone(false));
  EXPECT_EQ(empty->msgKind(), 245u);
  EXPECT_EQ(empty->length(), 116);
  // The receive constructor leaves the received bytes as they came.
  EXPECT_EQ(hexOf(Bytes(r.data(), r.data() + r.size)), hexOf(bytesOf(*hub)));
  std::string h = printed(*got), d = printed(*buildStartDorazad());
  // The text before "Connection Name" is left out of the comparison, as it may differ between the
  // two kinds. From there on both must print alike.
  std::string hubBody = h.substr(h.find("Connection Name")), dorBody = d.substr(d.find("Connection Name"));
  EXPECT_EQ(hubBody, dorBody);
  for (char const* part : {"Connection Name:      c\nHost Name:            hst\nTCP IP Address:       10.0.0.1\n"
                           "TCP Port:             4000\nTCP Interface IP Address: 10.0.0.3\n",
                           "Forwarder To Connect To: 10.0.0.5\nForwarder Port:       6000\n"
                           "Full Compliance:      TRUE\nIs RID Preconfigured: FALSE\n",
                           "RID Configuration Name: \nRID Lisp:             (x)\n"})
    EXPECT_NE(hubBody.find(part), std::string::npos) << part << "\n" << hubBody;
}

// The link handshake: host name resizing, families, printing.
TEST(AssistantToAssistantConnectionMsg, HostnameFamiliesAndPrint) {
  NotifyStateGuard guard;
  DtAssistantToAssistantConnectionMsg m;
  // The fixed part without any host name. Even an empty name takes its NUL once it is set, so 102
  // is not seen again in the steps below.
  EXPECT_EQ(m.length(), 102);
  EXPECT_EQ(m.getHandshakeType(), DtAssistantHandshakeSyn);
  struct Step {
    char const* name;
    int length, size;
  } const steps[] = {{"hostb", 108, 6}, {"hostbb", 109, 7}, {"host", 107, 5}, {"", 103, 1}};
  // Longer, longer by one, shorter, empty: the length is 102 plus the name and its NUL each time,
  // so "host" gives 102 + 5 = 107.
  for (auto const& s : steps) {
    SCOPED_TRACE(s.name);
    m.setHostname(DtString(s.name), DtResizeArray);
    EXPECT_EQ(m.length(), s.length);
    EXPECT_EQ(m.getHostnameSize(), s.size);
    DtString got;
    m.getHostname(got);
    EXPECT_EQ(got, DtString(s.name));
  }
  // Four characters without a NUL get one added, so the size is 5. In the next call the three
  // given bytes already end in a NUL and none is added.
  m.setHostname("abcd", 4, DtResizeArray);
  EXPECT_EQ(m.getHostnameSize(), 5);
  m.setHostname("ab\0", 3, DtResizeArray);
  EXPECT_EQ(m.getHostnameSize(), 3);
  m.setHostname("toolong", DtNoResize);  // does not fit: nothing written
  DtString kept;
  m.getHostname(kept);
  EXPECT_EQ(kept, DtString("ab"));
  char raw[8] = {};
  EXPECT_EQ(m.getHostname(raw), 3u);
  // A null name of length 0 is taken as the empty name, with its NUL as the only byte.
  m.setHostname(nullptr, 0, DtResizeArray);
  EXPECT_EQ(m.getHostnameSize(), 1);

  m.setRemoteAddress(DtInetAddr("fe80::42"));
  EXPECT_EQ(m.getRemoteAddressFamily(), 6u);
  EXPECT_EQ(m.getRemoteAddress().toDtString(false), DtString("fe80::42"));
  m.setConnectionId(QORRti::DtU128(0xabc, 0x1));
  // A handshake type without a name in the enum is kept as it is, and print shows it as a number.
  m.setHandshakeType(static_cast<DtAssistantHandshakeType>(6));
  EXPECT_EQ(static_cast<int>(m.getHandshakeType()), 6);
  // Connection ids print as the two halves in hex without leading zeros, one after the other:
  // 0xabc and 0x1 give 0xabc1, and a zero id gives 0x00.
  std::string text = printed(m);
  for (char const* part : {"RemoteAddressFamily: 6\n", "RemoteAddress: fe80::42\n", "ConnectionId: 0xabc1\n",
                           "AckConnectionId: 0x00\n", "HandshakeType: 6\n", "HostnameSize: 1\n", "Hostname: \n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  // Without a trailer the link's uuid is zero.
  DtAssistantConnectionStruct link;
  // Set to something other than zero first, so that the zero expected below must have been written
  // by the call.
  link.uuid = QORRti::DtU128(1, 1);
  m.assistantConnectionFromMsg(link);
  EXPECT_EQ(link.uuid, QORRti::DtU128());
}

// The federate location request: the connection block and the federation name.
TEST(AssistantFederateReqMsg, ConnectionBlockAndName) {
  DtAssistantFederateReqMsg m;
  EXPECT_EQ(m.length(), 86);
  EXPECT_EQ(m.minSize(), 86);
  DtString name;
  m.getFederationName(name);
  EXPECT_TRUE(name.isEmpty());
  EXPECT_EQ(m.getFederateHandle(), 0u);
  EXPECT_FALSE(m.getUseDorazad());
  EXPECT_EQ(m.getTcpAddress().toDtString(false), DtString("::"));

  m.setTcpAddress(DtInetAddr("10.1.2.3"));
  Bytes b = bytesOf(m);
  // The TCP address has its own family at offset 16, and the address itself follows at 24 with the
  // less significant half first.
  EXPECT_EQ(hexOf(Bytes(b.begin() + 16, b.begin() + 20)), "00000004");
  EXPECT_EQ(hexOf(Bytes(b.begin() + 24, b.begin() + 40)), "000000000a0102030000000000000000");
  EXPECT_EQ(m.getTcpAddress().toDtString(false), DtString("10.1.2.3"));
  m.setUdpAddress(DtInetAddr("fe80::a0b:c0d"));
  // The UDP address and the UDP interface share one family, and the later setter wins. The IPv6
  // address set just before then reads as IPv4 from its last four bytes: 0a 0b 0c 0d is
  // 10.11.12.13.
  m.setUdpIfAddress(DtInetAddr("10.0.0.1"));
  EXPECT_EQ(m.getUdpAddressFamily(), 4u);
  EXPECT_EQ(m.getUdpAddress().toDtString(false), DtString("10.11.12.13"));

  struct Step {
    char const* name;
    int length, size;
  } const steps[] = {{"Fed", 90, 4}, {"Federation", 97, 11}, {"F", 88, 2}};
  // 86 fixed bytes plus the name and its NUL, growing and then shrinking: "Federation" gives 86 +
  // 11 = 97 and "F" gives 88.
  for (auto const& s : steps) {
    m.setFederationName(DtString(s.name), DtResizeArray);
    EXPECT_EQ(m.length(), s.length);
    EXPECT_EQ(m.getFederationNameSize(), s.size);
  }
  b = bytesOf(m);
  EXPECT_EQ(hexOf(Bytes(b.begin() + 86, b.end())), "4600");
  // A field of exactly the name's length is one short of the name and its NUL.
  m.setFederationName(DtString("Ab"), DtResizeArray);
  m.setFederationName(DtString("Abc"), DtResizeArray);
  EXPECT_EQ(m.getFederationNameSize(), 4);
  m.getFederationName(name);
  EXPECT_EQ(name, DtString("Abc"));
  // The 7 bytes of "Longer" with its NUL do not fit the 4-byte field. Without resizing the name is
  // not cut short; the call leaves the old one in place.
  m.setFederationName(DtString("Longer"), DtNoResize);
  m.getFederationName(name);
  EXPECT_EQ(name, DtString("Abc"));
  m.setFederationName("xyz", 3, DtResizeArray);
  EXPECT_EQ(m.getFederationNameSize(), 4);
  m.setFederationName("xy\0", 3, DtResizeArray);
  EXPECT_EQ(m.getFederationNameSize(), 3);
  char raw[8] = {};
  // The count returned includes the NUL, so a caller's buffer needs getFederationNameSize() bytes,
  // not the number of characters.
  EXPECT_EQ(m.getFederationName(raw), 3u);
  EXPECT_STREQ(raw, "xy");
  int length = m.length();
  // Does nothing once the name has a size: 10 is ignored, and the name and the length stay.
  m.reserveSpaceForFederationNameSize(10);
  EXPECT_EQ(m.length(), length);
  EXPECT_EQ(m.getFederationNameSize(), 3);
  // With its NUL the name would need 65536 bytes, which the 16-bit size field cannot say.
  EXPECT_THROW(m.setFederationName(DtString(std::string(65535, 'n').c_str()), DtResizeArray), QORRti::DtException);

  b = bytesOf(m);
  // Offset 78 is the dorazad flag, after the three ports at 72, 74 and 76. Any value but zero has
  // to read as true, not only the 1 that the sender writes.
  b[78] = 2;
  Received r(b);
  int status = -1;
  auto got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  EXPECT_TRUE(dynamic_cast<DtAssistantFederateReqMsg const&>(*got).getUseDorazad());
}

// The federate information response: arrays of one shared count and the seven name lists.
TEST(AssistantFederateRespMsg, ArraysAndLists) {
  DtAssistantFederateRespMsg m;
  EXPECT_EQ(m.length(), 96);
  EXPECT_EQ(m.getNumFederates(), 0);
  std::vector<unsigned int> handles;
  m.getFederateHandles(handles);
  EXPECT_TRUE(handles.empty());
  unsigned int raw[4];
  unsigned int* out = raw;
  EXPECT_EQ(m.getFederateHandles(out), 0u);

  m.reserveSpaceForNumFederates(2);
  // One federate takes 13 bytes in the six arrays: 4 for the handle, 4 for the component id, 2 for
  // the HLA version and 1 for each of three flags. Two of them make 26.
  EXPECT_EQ(m.length(), 96 + 26);
  // Space is reserved once only: with a count of 2 in place, asking for 5 changes nothing. Later
  // changes of the count go through a setter with DtResizeArray.
  m.reserveSpaceForNumFederates(5);
  EXPECT_EQ(m.getNumFederates(), 2);
  // A std::set hands over its elements in ascending order, so {9, 4} is stored as 4, 9.
  m.setFederateHandles(std::set<unsigned int>{9, 4}, DtResizeArray);
  m.setCompIds(std::deque<int>{-3, 7}, DtResizeArray);
  int comps[2] = {-3, 7};
  m.setCompIds(comps, 2, DtResizeArray);
  m.setCompIds(std::vector<int>{1, 2, 3}, DtNoResize);  // more than N without resizing: nothing written
  m.setFederateTypes(std::vector<DtString>{"", "B"}, DtResizeArray);
  m.setFederateNames(std::list<DtString>{"nameA", "nameB"}, DtResizeArray);
  m.setFederationNames(std::vector<DtString>{"X", "Y"}, DtResizeArray);
  m.setLbtsStrings(std::vector<DtString>{"1", "2"}, DtResizeArray);
  m.getFederateHandles(handles);
  // The second call is meant: the getter adds to the vector and does not clear it, so the handles
  // appear twice.
  m.getFederateHandles(handles);
  EXPECT_EQ(handles, (std::vector<unsigned int>{4, 9, 4, 9}));
  std::vector<int> ids;
  m.getCompIds(ids);
  EXPECT_EQ(ids, (std::vector<int>{-3, 7}));
  std::vector<DtString> types;
  m.getFederateTypes(types);
  EXPECT_EQ(types, (std::vector<DtString>{"", "B"}));
  // An empty type takes just its NUL, so "" and "B" make 1 + 2 = 3 bytes. There is no separator
  // here as in the info lists.
  EXPECT_EQ(m.getFederateTypesLength(), 3);

  // A shorter list moves the later ones, which keep their contents.
  m.setFederateNames(std::vector<DtString>{"a", "b"}, DtResizeArray);
  EXPECT_EQ(m.getFederateNamesLength(), 4);
  std::vector<DtString> feds, lbts;
  m.getFederationNames(feds);
  m.getLbtsStrings(lbts);
  EXPECT_EQ(feds, (std::vector<DtString>{"X", "Y"}));
  EXPECT_EQ(lbts, (std::vector<DtString>{"1", "2"}));
  // Without resizing, writing stops at the first name that would pass the end.
  m.setFederationNames(std::vector<DtString>{"P", "QQ"}, DtNoResize);
  feds.clear();
  m.getFederationNames(feds);
  EXPECT_EQ(feds, (std::vector<DtString>{"P", "Y"}));

  // The list's length has 16 bits, and this one string with its NUL already needs 65536 bytes.
  EXPECT_THROW(m.setFederateTypes(std::vector<DtString>{DtString(std::string(65535, 't').c_str())}, DtResizeArray),
               QORRti::DtException);
  std::vector<int> hla;
  m.getHlaVersions(hla);
  // The versions were never set, so they still hold the zeros that reserving the space gave them.
  EXPECT_EQ(hla, (std::vector<int>{0, 0}));
  // An HLA version outside 0-65535 is refused, naming the array, and nothing changes, the count neither (issue 35:
  // never its low 16 bits).
  for (int wide : {65536 + 3, -1}) {
    SCOPED_TRACE(wide);
    try {
      // Three values for a message of two federates, with resizing allowed: had the count been
      // changed before the values were checked, three versions would come back below. The low 16
      // bits of 65539 would be 3, which looks like a usable version.
      m.setHlaVersions(std::vector<int>{4, wide, 1}, DtResizeArray);
      ADD_FAILURE() << "taken";
    } catch (QORRti::DtException const& e) {
      EXPECT_NE(std::string(e.what()).find("HlaVersions"), std::string::npos) << e.what();
    }
    hla.clear();
    m.getHlaVersions(hla);
    EXPECT_EQ(hla, (std::vector<int>{0, 0}));
  }
  m.setHlaVersions(std::vector<int>{4, 65535}, DtResizeArray);
  hla.clear();
  m.getHlaVersions(hla);
  EXPECT_EQ(hla, (std::vector<int>{4, 65535}));
  // A resize of the shared count keeps all six arrays at N items.
  m.setIsRegulating(std::vector<bool>{true, false, true}, DtResizeArray);
  EXPECT_EQ(m.getNumFederates(), 3);
  ids.clear();
  m.getCompIds(ids);
  EXPECT_EQ(ids, (std::vector<int>{-3, 7, 0}));
  std::set<bool> regulating;
  m.getIsRegulating(regulating);
  EXPECT_EQ(regulating, (std::set<bool>{false, true}));
}

TEST(AssistantFederateRespMsg, Print) {
  NotifyStateGuard guard;
  // The connection block of this message was never filled, so its addresses print as "::", the
  // form of an all-zero address without a family.
  std::string text = printed(*buildFederateResp());
  for (char const* part :
       {"TcpAddress: ::\n", "NumFederates: 1\n", "FederateHandles: \n   3\n", "CompIds: \n   7\n",
        "HlaVersions: \n   4\n", "IsRegulating: \n   0\n", "FederateTypes: T\n", "TimeStrings: 2.0\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}
