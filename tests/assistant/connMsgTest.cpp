// The messages of a component's link to its assistant: connection (0), component information (1, 2, 9, 11),
// connection query (4) and RID parameters (28). Golden bytes of every kind, round trips through the receiver,
// printing, the tails' resizing, and refusal of frames that are short or whose sizes run past their bytes.

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgQueue.h>
#include <QOR/assistant/assistantMsgs.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "assistantWireBytes.h"
#include "captureNotify.h"

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;

// The frame's total size written into its header, as a sender's would be.
void setSize(Bytes& b) {
  // The size goes in most significant byte first, and each assignment keeps the low eight bits of
  // what it is given: 0x98 is stored as 00 00 00 98. Call this after the last insert, erase or
  // resize, since it writes the length the vector has now. The vector must hold at least four
  // bytes.
  unsigned int n = static_cast<unsigned int>(b.size());
  b[0] = n >> 24, b[1] = n >> 16, b[2] = n >> 8, b[3] = n;
}

// The message returned lies on r's bytes and does not own them, so r must outlive it and a change
// to r shows through it. A refused frame gives a null pointer, with the reason in status. One
// factory serves all calls.
std::unique_ptr<DtAssistantMsg> receive(Received& r, int& status) {
  static DtAssistantDfltMsgFactory factory;
  return std::unique_ptr<DtAssistantMsg>(DtAssistantReadFrame(r.data(), static_cast<long>(r.size), factory, status));
}

// One dumped line: the label, ": ", blanks up to a label width of 20, the value.
std::string line(std::string const& label, std::string const& value) {
  // The padding counts the label without its colon and blank. "Notify Level" has 12 characters and
  // gets 8 more blanks. "UDP IP (Best Effort)" has exactly 20 and gets none, and neither does a
  // longer label. Labels that carry a colon of their own, such as "Display:", come out with two.
  std::string s = label + ": ";
  for (std::size_t n = label.size(); n < 20; ++n) s += ' ';
  return s + value + "\n";
}

// The guard is declared before the capture and so is destroyed after it, which means the capture
// has ended by the time the guard runs its destructor. The text is copied into the return value
// before both.
std::string printed(DtAssistantMsg const& m) {
  NotifyStateGuard guard;
  CaptureNotify out(QORRti::DtInfo, 2);
  m.printData();
  return out.text();
}

// Shorthand for the tables below. The text goes straight to the DtInetAddr constructor; nothing
// here checks that it is an IPv4 address.
DtInetAddr v4(char const* text) { return DtInetAddr(text); }

// The u128 form of an IPv4 address: less significant half first, the address in its low 32 bits.
std::string u128v4(char const* fourBytes) { return std::string("00000000") + fourBytes + "0000000000000000"; }

using Build = std::function<std::unique_ptr<DtAssistantMsg>()>;
using Check = std::function<void(DtAssistantMsg const&)>;

// Casts to the class a row expects. It throws where a test macro could not be used: ASSERT_NE
// returns without a value, and this function has to return a reference. GoogleTest reports the
// exception as a failure of the running test.
template <class M>
M const& as(DtAssistantMsg const& m) {
  auto const* p = dynamic_cast<M const*>(&m);
  if (!p) throw std::runtime_error(std::string("not a ") + typeid(M).name());
  return *p;
}

// One message kind in one state, with what is expected of it at every stage. The rows serve two
// tests: the round trip uses all fields, while the test of short frames uses just what and build.
struct Row {
  char const* what;
  DtAssistantMsgKind kind;
  // Makes a new message at each call, so a test may alter or cut the result without touching
  // another test's.
  Build build;
  // Hex digits for hex(), which drops blanks. The grouping follows the fields and is there for the
  // reader; adjacent literals may join without a blank between them.
  std::string golden;
  Check check;                     // on the received message
  std::vector<std::string> lines;  // printed by printData, in this order
};

// The texts are set in another order than they have on the wire: the federate name is set third
// but comes last in the frame. The golden bytes therefore also prove that a setter puts its text
// in the right place among those already there. Ports and addresses all differ, so that two
// swapped fields would show.
std::unique_ptr<DtAssistantMsg> lrcInfo() {
  auto m = std::make_unique<DtAssistantLrcCompInfoMsg>();
  m->setTcpAddress(v4("10.0.0.1"));
  m->setTcpPort(4000);
  m->setTcpInterface(v4("10.0.0.2"));
  m->setUdpAddress(v4("224.1.2.3"));
  m->setUdpPort(4001);
  m->setUdpInterface(v4("10.0.0.3"));
  m->setUseDorazad(true);
  m->setIsNetStatsEnabled(false);
  m->setFullCompliance(true);
  m->setHlaVersion(DtHla1516e);
  m->setLogFilename("/tmp/a.log");
  m->setNotifyLevel(2);
  m->setName("fedA");
  m->setFederateName("fa");
  m->setProcessName("proc");
  m->setProcessId(0x1234);
  m->setCommandArgs("-x");
  m->setFederateHandle(2);
  m->setFederationHandle(1);
  m->setFederationName("Fx");
  m->setForwarderPort(4002);
  return m;
}

// Both texts take three bytes with their NUL, so their size fields look alike in the golden bytes;
// the text bytes tell them apart. The test of bad sizes relies on the host name being the first of
// the two.
std::unique_ptr<DtAssistantMsg> dorazadInfo() {
  auto m = std::make_unique<DtAssistantDorazadCompInfoMsg>();
  m->setNotifyLevel(3);
  m->setTcpAddress(v4("10.0.0.1"));
  m->setTcpIfAddress(v4("10.0.0.2"));
  m->setUdpAddress(v4("224.1.2.3"));
  m->setUdpIfAddress(v4("10.0.0.3"));
  m->setAdditionalForwarderConnection(v4("10.0.0.9"));
  m->setUdpPort(4001);
  m->setTcpPort(4000);
  m->setForwarderPort(4002);
  m->setHostName("h1");
  m->setLogFilename("/l");
  m->setFullCompliance(true);
  m->setIsConnected(true);
  return m;
}

// The same addresses and ports as for dorazad, but the wire order differs: here the TCP port comes
// before the UDP port, there it comes after.
std::unique_ptr<DtAssistantMsg> hubrelayInfo() {
  auto m = std::make_unique<DtAssistantHubrelayCompInfoMsg>();
  m->setHostName("h2");
  m->setTcpAddress(v4("10.0.0.1"));
  m->setTcpIfAddress(v4("10.0.0.2"));
  m->setUdpAddress(v4("224.1.2.3"));
  m->setUdpIfAddress(v4("10.0.0.3"));
  m->setAdditionalForwarderConnection(v4("10.0.0.9"));
  m->setTcpPort(4000);
  m->setUdpPort(4001);
  m->setForwarderPort(4002);
  m->setLogFilename("/f");
  m->setNotifyLevel(2);
  m->setFullCompliance(false);
  m->setExecConfirmed(true);
  m->setisRoutesFileBased(true);
  return m;
}

// In the golden strings the first 16 bytes are the header: the total size, the trailer's size, one
// byte of kind and the rest. Then come the fixed fields, then the texts with their NULs in the
// order of their tails. Sizes and numbers have the most significant byte first. A new row must
// have a total that agrees with its own bytes.
std::vector<Row> rows() {
  std::vector<Row> r;
  r.push_back({"connection, new",
               0,
               [] { return std::make_unique<DtAssistantConnMsg>(); },
               "00000016 00000000 00 00 0015 00000000  0000 0000 0000",
               [](DtAssistantMsg const& m) {
                 auto const& c = as<DtAssistantConnMsg>(m);
                 EXPECT_EQ(c.componentType(), AssistantNoComponentType);
                 EXPECT_FALSE(c.isDisconnect());
                 // A new message has no display bytes at all, not even a NUL, and still reads as
                 // an empty text.
                 EXPECT_EQ(c.displaySize(), 0u);
                 EXPECT_TRUE(c.display().isEmpty());
               },
               {line("Component Type:", "AssistantNoComponentType(0)"), line("Is Disconnect:", "FALSE"),
                line("Display:", "")}});
  // 22 fixed bytes and the three of ":0" with its NUL make 25, or 0x19. The size field 0003 counts
  // the NUL.
  r.push_back(
      {"connection of an LRC",
       0,
       [] { return std::make_unique<DtAssistantConnMsg>(AssistantLrcComponent, false, ":0"); },
       "00000019 00000000 00 00 0015 00000000  0001 0000 0003 3a3000",
       [](DtAssistantMsg const& m) {
         auto const& c = as<DtAssistantConnMsg>(m);
         EXPECT_EQ(c.componentType(), AssistantLrcComponent);
         EXPECT_STREQ(c.componentTypeString(), "AssistantLrcComponent");
         EXPECT_EQ(c.display(), DtString(":0"));
         // The display starts right behind the fixed part of 22 bytes.
         EXPECT_EQ(c.displayPtr() - reinterpret_cast<char const*>(c.netRep()), 22);
         // Without a trailer there is no component id, and the getter answers -1.
         EXPECT_EQ(c.compId(), -1);
       },
       {line("Component Type:", "AssistantLrcComponent(1)"), line("Is Disconnect:", "FALSE"), line("Display:", ":0")}});
  // The id lives in a trailer of 62 bytes, 0x3e in the second header word. The trailer starts at
  // the next multiple of eight after the body: 25 + 7 + 62 = 94, or 0x5e. Within it the id stands
  // behind 56 other bytes, at offset 88 of the frame.
  r.push_back({"refusal answered with the component id",
               0,
               [] {
                 auto m = std::make_unique<DtAssistantConnMsg>();
                 m->setDisconnect(true);
                 m->setDisplay(":1");
                 m->setCompId(7);
                 return m;
               },
               // 25 bytes, a 7-byte gap, the trailer at 32.
               "0000005e 0000003e 00 00 0015 00000000  0000 0001 0003 3a3100  00000000000000" + std::string(96, '0') +
                   "00000000 0000 0000 00000007 0000",
               [](DtAssistantMsg const& m) {
                 auto const& c = as<DtAssistantConnMsg>(m);
                 EXPECT_TRUE(c.isDisconnect());
                 EXPECT_EQ(c.display(), DtString(":1"));
                 EXPECT_EQ(c.compId(), 7);
               },
               {line("Is Disconnect:", "TRUE"), line("Display:", ":1")}});
  // 122 fixed bytes and 11 + 5 + 5 + 3 + 3 + 3 = 30 of text make 152, or 0x98. The UDP port 0fa1
  // stands before the TCP port 0fa0. The 0000 in front of the forwarder port 0fa2 is the size of
  // the reserved tail, which lies between the command arguments and the federation name and is
  // empty here.
  r.push_back({"LRC information",
               1,
               lrcInfo,
               "00000098 00000000 01 00 0015 00000000" + u128v4("0a000001") + u128v4("0a000002") + u128v4("e0010203") +
                   u128v4("0a000003") +
                   "00000002 00000004 00000001 00001234  0fa1 0fa0 0002 000b 0005 0005 0003 0000 0fa2 0003 0003"
                   "01 04 01 00"
                   "2f746d702f612e6c6f6700 6665644100 70726f6300 2d7800 467800 666100",
               [](DtAssistantMsg const& m) {
                 auto const& c = as<DtAssistantLrcCompInfoMsg>(m);
                 EXPECT_EQ(c.tcpAddress().toDtString(false), DtString("10.0.0.1"));
                 EXPECT_EQ(c.tcpInterface().toDtString(false), DtString("10.0.0.2"));
                 EXPECT_EQ(c.udpAddress().toDtString(false), DtString("224.1.2.3"));
                 EXPECT_EQ(c.udpInterface().toDtString(false), DtString("10.0.0.3"));
                 EXPECT_EQ(c.tcpPort(), 4000);
                 EXPECT_EQ(c.udpPort(), 4001);
                 EXPECT_EQ(c.forwarderPort(), 4002);
                 EXPECT_TRUE(c.useDorazad());
                 EXPECT_FALSE(c.isNetStatsEnabled());
                 EXPECT_TRUE(c.fullCompliance());
                 EXPECT_EQ(c.hlaVersion(), DtHla1516e);
                 EXPECT_EQ(c.logFilename(), DtString("/tmp/a.log"));
                 EXPECT_EQ(c.notifyLevel(), 2);
                 EXPECT_EQ(c.name(), DtString("fedA"));
                 EXPECT_EQ(c.federateName(), DtString("fa"));
                 EXPECT_EQ(c.processName(), DtString("proc"));
                 EXPECT_EQ(c.processId(), 0x1234u);
                 EXPECT_EQ(c.commandArgs(), DtString("-x"));
                 EXPECT_EQ(c.federateHandle(), 2u);
                 EXPECT_EQ(c.federationHandle(), 1u);
                 EXPECT_EQ(c.federationName(), DtString("Fx"));
                 EXPECT_EQ(c.addressFamily(), QORRti::DtInetUtils::DtInetAddrIPv4);
               },
               {line("Notify Level", "2"), line("Component Log File", "/tmp/a.log"), line("Component Name", "fedA"),
                line("Federate Handle", "2"), line("Federation Handle", "1"), line("Federation Name", "Fx"),
                line("TCP IP (Reliable)", "10.0.0.1"), line("TCP Port", "4000"), line("TCP Interface", "10.0.0.2"),
                line("UDP IP (Best Effort)", "224.1.2.3"), line("UDP Port", "4001"), line("UDP Interface", "10.0.0.3"),
                line("Full Compliance", "TRUE")}});
  // 116 fixed bytes and two texts of 3 make 122, or 0x7a. The notify level comes first here, ahead
  // of the five addresses, so the addresses start at offset 18 and not at a multiple of four.
  r.push_back(
      {"dorazad information",
       2,
       dorazadInfo,
       "0000007a 00000000 02 00 0015 00000000  0003" + u128v4("0a000001") + u128v4("0a000002") + u128v4("e0010203") +
           u128v4("0a000003") + u128v4("0a000009") + "00000004 0fa1 0fa0 0fa2 0003 0003 0000 01 01  683100 2f6c00",
       [](DtAssistantMsg const& m) {
         auto const& c = as<DtAssistantDorazadCompInfoMsg>(m);
         EXPECT_EQ(c.notifyLevel(), 3);
         EXPECT_EQ(c.tcpAddress().toDtString(false), DtString("10.0.0.1"));
         EXPECT_EQ(c.tcpIfAddress().toDtString(false), DtString("10.0.0.2"));
         EXPECT_EQ(c.udpAddress().toDtString(false), DtString("224.1.2.3"));
         EXPECT_EQ(c.udpIfAddress().toDtString(false), DtString("10.0.0.3"));
         EXPECT_EQ(c.additionalForwarderConnection().toDtString(false), DtString("10.0.0.9"));
         EXPECT_EQ(c.udpPort(), 4001);
         EXPECT_EQ(c.tcpPort(), 4000);
         EXPECT_EQ(c.forwarderPort(), 4002);
         EXPECT_EQ(c.hostName(), DtString("h1"));
         EXPECT_EQ(c.logFilename(), DtString("/l"));
         EXPECT_TRUE(c.fullCompliance());
         EXPECT_TRUE(c.isConnected());
       },
       {line("Hostname", "h1"), line("TCP IP Address", "10.0.0.1"), line("TCP Port", "4000"),
        line("TCP Interface IP Address", "10.0.0.2"), line("UDP IP Address", "224.1.2.3"), line("UDP Port", "4001"),
        line("UDP Interface IP Address", "10.0.0.3"), line("Additional Forwarder", "10.0.0.9"),
        line("Forwarder Port", "4002"), line("Full Compliance", "TRUE"), line("Connected", "TRUE"),
        line("Notify Level", "3"), line("Log Filename", "/l")}});
  // 42 fixed bytes and the 7 of "/q.log" with its NUL make 49, or 0x31. The address and the port
  // are checked by their getters, as the printed lines listed here do not include them.
  r.push_back(
      {"queue manager information",
       9,
       [] {
         auto m = std::make_unique<DtAssistantShmCompInfoMsg>();
         m->setNotifyLevel(1);
         m->setLogFilename("/q.log");
         m->setIpAddress(v4("10.0.0.5"));
         m->setPort(4002);
         return m;
       },
       "00000031 00000000 09 00 0015 00000000  0001 0007" + u128v4("0a000005") + "00000004 0fa2  2f712e6c6f6700",
       [](DtAssistantMsg const& m) {
         auto const& c = as<DtAssistantShmCompInfoMsg>(m);
         EXPECT_EQ(c.notifyLevel(), 1);
         EXPECT_EQ(c.logFilename(), DtString("/q.log"));
         EXPECT_EQ(c.ipAddress().toDtString(false), DtString("10.0.0.5"));
         EXPECT_EQ(c.port(), 4002);
       },
       {line("Notify Level:", "1"), line("Component Log File:", "/q.log")}});
  // 115 fixed bytes and two texts of 3 make 121, or 0x79. Three single flag bytes end the fixed
  // part, which gives it an odd length; the host name follows at 115 without padding.
  r.push_back(
      {"forwarder information",
       11,
       hubrelayInfo,
       "00000079 00000000 0b 00 0015 00000000" + u128v4("0a000001") + u128v4("0a000002") + u128v4("e0010203") +
           u128v4("0a000003") + u128v4("0a000009") + "00000004 0fa0 0fa1 0fa2 0003 0003 0002 00 01 01  683200 2f6600",
       [](DtAssistantMsg const& m) {
         auto const& c = as<DtAssistantHubrelayCompInfoMsg>(m);
         EXPECT_EQ(c.hostName(), DtString("h2"));
         EXPECT_EQ(c.tcpAddress().toDtString(false), DtString("10.0.0.1"));
         EXPECT_EQ(c.tcpIfAddress().toDtString(false), DtString("10.0.0.2"));
         EXPECT_EQ(c.udpAddress().toDtString(false), DtString("224.1.2.3"));
         EXPECT_EQ(c.udpIfAddress().toDtString(false), DtString("10.0.0.3"));
         EXPECT_EQ(c.additionalForwarderConnection().toDtString(false), DtString("10.0.0.9"));
         EXPECT_EQ(c.tcpPort(), 4000);
         EXPECT_EQ(c.udpPort(), 4001);
         EXPECT_EQ(c.forwarderPort(), 4002);
         EXPECT_EQ(c.logFilename(), DtString("/f"));
         EXPECT_EQ(c.notifyLevel(), 2);
         EXPECT_FALSE(c.fullCompliance());
         EXPECT_TRUE(c.execConfirmed());
         EXPECT_TRUE(c.isRoutesFileBased());
       },
       {line("Host Name", "h2"), line("TCP IP Address", "10.0.0.1"), line("TCP Port", "4000"),
        line("TCP Interface IP Address", "10.0.0.2"), line("UDP IP Address", "224.1.2.3"), line("UDP Port", "4001"),
        line("UDP Interface IP Address", "10.0.0.3"), line("Additional Forwarder", "10.0.0.9"),
        line("Forwarder Port", "4002"), line("Full Compliance", "FALSE"), line("Is Routes File Based", "TRUE"),
        line("Exec Confirmed", "TRUE"), line("Notify Level", "2"), line("Log Filename", "/f")}});
  // A new query is its 100 fixed bytes and no text. Its address family is 0, so the UDP address
  // prints as "::". The additional forwarder is kept as text instead, and an empty text reads as
  // 0.0.0.0.
  r.push_back(
      {"connection query, new",
       4,
       [] { return std::make_unique<DtAssistantConnQueryMsg>(); },
       "00000064 00000000 04 00 0015 00000000" + std::string(168, '0'),
       [](DtAssistantMsg const& m) {
         auto const& c = as<DtAssistantConnQueryMsg>(m);
         EXPECT_FALSE(c.isError());
         EXPECT_FALSE(c.isAccepted());
         EXPECT_STREQ(c.connectionName(), "");
         EXPECT_STREQ(c.ridConfiguration(), "");
         EXPECT_EQ(c.additionalForwarderConnectionAddr().toDtString(false), DtString("0.0.0.0"));
       },
       {line("Connection Name", ""), line("UDP IP Address", "::"), line("UDP Port", "0"), line("Use dorazad", "FALSE"),
        line("Additional Forwarder Address", "0.0.0.0"), line("Is Accepted", "FALSE"), line("Error", "FALSE")}});
  // 100 fixed bytes, 4 for "lab" and 5 for "cfgA" make 109, or 0x6d. The call passes no additional
  // forwarder, so that tail stays empty, with size 0000 behind the three ports, and the connection
  // name begins at 100.
  r.push_back({"connection query answered for an LRC",
               4,
               [] {
                 auto m = std::make_unique<DtAssistantConnQueryMsg>();
                 m->setLRCParameters("lab", true, "cfgA", v4("10.0.0.1"), 4000, v4("10.0.0.2"), v4("224.1.2.3"), 4001,
                                     v4("10.0.0.3"), 4002, false, true, true);
                 return m;
               },
               "0000006d 00000000 04 00 0015 00000000" + u128v4("0a000001") + u128v4("0a000002") + u128v4("e0010203") +
                   u128v4("0a000003") + "0fa0 0fa1 0fa2 0000 0004 0005  04 00 01 01 01 00 00 00  6c616200 6366674100",
               [](DtAssistantMsg const& m) {
                 auto const& c = as<DtAssistantConnQueryMsg>(m);
                 EXPECT_STREQ(c.connectionName(), "lab");
                 EXPECT_TRUE(c.ridIsPreconfigured());
                 EXPECT_STREQ(c.ridConfiguration(), "cfgA");
                 EXPECT_EQ(c.tcpAddress().toDtString(false), DtString("10.0.0.1"));
                 EXPECT_EQ(c.tcpInterfaceAddress().toDtString(false), DtString("10.0.0.2"));
                 EXPECT_EQ(c.udpAddress().toDtString(false), DtString("224.1.2.3"));
                 EXPECT_EQ(c.udpInterfaceAddress().toDtString(false), DtString("10.0.0.3"));
                 EXPECT_EQ(c.tcpPort(), 4000);
                 EXPECT_EQ(c.udpPort(), 4001);
                 EXPECT_EQ(c.forwarderPort(), 4002);
                 EXPECT_FALSE(c.useDorazad());
                 EXPECT_TRUE(c.forceFullCompliance());
                 EXPECT_TRUE(c.isAccepted());
                 EXPECT_FALSE(c.isError());
                 EXPECT_FALSE(c.isAssistantToAssistant());
                 EXPECT_EQ(c.additionalForwarderSize(), 0u);
                 EXPECT_EQ(c.connectionNamePtr() - reinterpret_cast<char const*>(c.netRep()), 100);
               },
               {line("Connection Name", "lab"), line("UDP IP Address", "224.1.2.3"), line("UDP Interface", "10.0.0.3"),
                line("UDP Port", "4001"), line("Use dorazad", "FALSE"), line("TCP IP Address", "10.0.0.1"),
                line("TCP Interface", "10.0.0.2"), line("TCP Port", "4000"), line("Force Full Compliance", "TRUE"),
                line("Additional Forwarder Address", "0.0.0.0"), line("Is Accepted", "TRUE"), line("Error", "FALSE")}});
  r.push_back({"connection query answered for a forwarding component",
               4,
               [] {
                 auto m = std::make_unique<DtAssistantConnQueryMsg>();
                 m->setForwardingParameters("hub", false, "/etc/r.rid", v4("10.0.0.1"), 4000, v4("10.0.0.2"),
                                            v4("224.1.2.3"), 4001, v4("10.0.0.3"), v4("10.0.0.9"), 4002, false, true);
                 return m;
               },
               "0000007c 00000000 04 00 0015 00000000" + u128v4("0a000001") + u128v4("0a000002") + u128v4("e0010203") +
                   u128v4("0a000003") +
                   "0fa0 0fa1 0fa2 0009 0004 000b  04 01 00 00 01 00 00 00"
                   "31302e302e302e3900 68756200 2f6574632f722e72696400",
               [](DtAssistantMsg const& m) {
                 auto const& c = as<DtAssistantConnQueryMsg>(m);
                 EXPECT_TRUE(c.useDorazad());
                 EXPECT_EQ(c.additionalForwarderConnectionAddr().toDtString(false), DtString("10.0.0.9"));
                 EXPECT_STREQ(c.connectionName(), "hub");
                 EXPECT_STREQ(c.ridConfiguration(), "/etc/r.rid");
                 EXPECT_FALSE(c.ridIsPreconfigured());
               },
               {line("Connection Name", "hub"), line("Use dorazad", "TRUE"),
                line("Additional Forwarder Address", "10.0.0.9"), line("Is Accepted", "TRUE")}});
  // A request carries no texts, so it is just the fixed part of 30 bytes, or 0x1e.
  r.push_back({"RID parameter request",
               28,
               [] {
                 auto m = std::make_unique<DtAssistantRidParamsMsg>();
                 m->setIsRequest(true);
                 return m;
               },
               "0000001e 00000000 1c 00 0015 00000000  0001 0000 00000000 00000000 0000",
               [](DtAssistantMsg const& m) {
                 auto const& c = as<DtAssistantRidParamsMsg>(m);
                 EXPECT_TRUE(c.isRequest());
                 // The string starts with content to show that getRidParams replaces it even when
                 // the message has no parameters, rather than leaving the old text.
                 DtString params("untouched");
                 c.getRidParams(params);
                 EXPECT_TRUE(params.isEmpty());
                 EXPECT_TRUE(c.ridFilename().isEmpty());
               },
               {line("RID Filename:", ""), line("RID Parameters:\n", "")}});
  // The tails are the file name with 7 bytes, the parameters with 13 and the federation with 2;
  // with the 30 fixed bytes that gives 52, or 0x34. The parameters' size takes four bytes,
  // 0000000d, where the other two sizes take two.
  r.push_back({"RID parameter answer",
               28,
               [] {
                 auto m = std::make_unique<DtAssistantRidParamsMsg>();
                 m->setRidFilename("/r.rid");
                 m->setRidParams("(setqb A 1)\n");
                 m->setFederation("F");
                 m->setFederateHandle(3);
                 return m;
               },
               "00000034 00000000 1c 00 0015 00000000  0000 0007 0000000d 00000003 0002"
               "2f722e72696400 28736574716220412031290a00 4600",
               [](DtAssistantMsg const& m) {
                 auto const& c = as<DtAssistantRidParamsMsg>(m);
                 EXPECT_FALSE(c.isRequest());
                 EXPECT_EQ(c.ridFilename(), DtString("/r.rid"));
                 DtString params;
                 c.getRidParams(params);
                 EXPECT_EQ(params, DtString("(setqb A 1)\n"));
                 EXPECT_EQ(c.federation(), DtString("F"));
                 EXPECT_EQ(c.federateHandle(), 3u);
               },
               {line("RID Filename:", "/r.rid"), line("RID Parameters:\n", "(setqb A 1)\n")}});
  return r;
}

// printData's text holds these lines in this order.
void expectLinesInOrder(std::string const& text, std::vector<std::string> const& lines) {
  // The search goes on from the end of the last line found, so order counts but other lines may
  // stand in between. The rows therefore need not list all that printData writes.
  std::size_t at = 0;
  for (auto const& l : lines) {
    std::size_t found = text.find(l, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: [" << l << "]\n" << text;
    // A missing line leaves the position where it was, so the lines after it are still looked for
    // and one gap is reported once.
    if (found != std::string::npos) at = found + l.size();
  }
}

}  // namespace

// Takes each row through its whole life: built, compared with its golden bytes, received, checked,
// printed, cloned, and checked again after the receive buffer is overwritten.
TEST(ConnMsgs, GoldenBytesRoundTripAndPrint) {
  for (Row const& row : rows()) {
    SCOPED_TRACE(row.what);
    auto built = row.build();
    EXPECT_EQ(built->msgKind(), row.kind);
    EXPECT_EQ(built->internalMsgKind(), row.kind);
    // The golden text goes through hex() and back to lose its blanks. Comparing text and not bytes
    // lets a failure show readable digits.
    EXPECT_EQ(hexOf(bytesOf(*built)), hexOf(hex(row.golden)));

    // The buffer holds a copy of the bytes, so wiping it later leaves the built message intact for
    // comparison.
    Received r(bytesOf(*built));
    int status = -1;
    auto got = receive(r, status);
    // An ASSERT leaves the test function, so the rows after a refused frame are not run; the trace
    // names the row.
    ASSERT_EQ(status, DtAssistantReadOk);
    ASSERT_NE(got, nullptr);
    // Placed on the receive buffer, of the kind's class.
    EXPECT_EQ(reinterpret_cast<char*>(got->netRep()), r.data());
    // The references give typeid a plain name of polymorphic type to look at, so it reports the
    // class of the object itself and not the declared base.
    DtAssistantMsg const& g = *got;
    DtAssistantMsg const& b = *built;
    EXPECT_EQ(typeid(g), typeid(b));
    EXPECT_EQ(bytesOf(*got), bytesOf(*built));
    row.check(*got);
    expectLinesInOrder(printed(*got), row.lines);

    // clone(true) takes the contents along, clone(false) makes a new message of the same class
    // without them. Both must be made before the buffer is overwritten, because got reads from it.
    // The caller owns the clones.
    std::unique_ptr<DtAssistantMsg> copy(got->clone(true)), empty(got->clone(false));
    std::memset(r.data(), 0xEE, r.size);  // the receive buffer is reused
    // The copy still has the built bytes although its source now reads 0xEE throughout, so it
    // keeps bytes of its own.
    EXPECT_EQ(bytesOf(*copy), bytesOf(*built));
    row.check(*copy);
    auto const* table = dynamic_cast<DtAssistantTableMsg const*>(empty.get());
    ASSERT_NE(table, nullptr);
    // An empty clone has neither texts nor trailer: from the 94 bytes of the connection with an
    // id, 22 remain. minSize belongs to the table class, hence the cast above.
    EXPECT_EQ(empty->length(), table->minSize());
    EXPECT_EQ(empty->msgKind(), row.kind);
  }
}

// The default factory makes every kind here as its class, new and empty.
TEST(ConnMsgs, FactoryMakesEachKind) {
  // minSize is the length of the fixed part with its 16 header bytes: for the connection message,
  // 16 and three fields of two bytes make 22.
  struct Case {
    DtAssistantMsgKind kind;
    int minSize;
    char const* name;
  } const cases[] = {
      {0, 22, "AssistantConnMsg"},       {1, 122, "AssistantLrcCompInfoMsg"}, {2, 116, "AssistantDorazadCompInfoMsg"},
      {4, 100, "AssistantConnQueryMsg"}, {9, 42, "AssistantShmCompInfoMsg"},  {11, 115, "AssistantHubrelayCompInfoMsg"},
      {28, 30, "AssistantRidParamsMsg"}};
  DtAssistantDfltMsgFactory factory;
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // With a null second argument the factory is given no received bytes and makes a new message;
    // the caller owns it.
    std::unique_ptr<DtAssistantMsg> m(factory.create(c.kind, nullptr));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->length(), c.minSize);
    EXPECT_EQ(m->msgKind(), c.kind);
    EXPECT_STREQ(DtAssistantMsg::kindToString(m->msgKind()), c.name);
    EXPECT_TRUE(factory.hasRecvCreator(c.kind));
    Bytes b = bytesOf(*m);
    // Behind the header everything is zero. That includes the size fields, which is why a new
    // message has no tails.
    for (std::size_t i = 16; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << i;
  }
}

// Every row names what it uses: tail sizes are U16/U32 fields, printed items exist, fields lie in the fixed part.
TEST(ConnMsgs, LayoutRowsAreSound) {
  // Checks the tables that describe the messages rather than the messages. A new class with such
  // tables belongs in this list as well.
  std::vector<std::unique_ptr<DtAssistantTailedMsg>> msgs;
  msgs.emplace_back(new DtAssistantConnMsg);
  msgs.emplace_back(new DtAssistantLrcCompInfoMsg);
  msgs.emplace_back(new DtAssistantDorazadCompInfoMsg);
  msgs.emplace_back(new DtAssistantShmCompInfoMsg);
  msgs.emplace_back(new DtAssistantHubrelayCompInfoMsg);
  msgs.emplace_back(new DtAssistantConnQueryMsg);
  msgs.emplace_back(new DtAssistantRidParamsMsg);
  for (auto const& m : msgs) {
    DtAssistantMsgLayout const& l = m->layout();
    DtAssistantTailLayout const& t = m->tailLayout();
    SCOPED_TRACE(l.className);
    // The end of the fields seen so far, starting behind the header. For the connection message it
    // goes 16, 18, 20 and ends at 22, which has to be minSize.
    int covered = 16;
    for (int i = 0; i < l.numFields; ++i) {
      DtAssistantField const& f = l.fields[i];
      EXPECT_EQ(f.offset, covered) << f.name;  // back to back, no gaps
      covered = f.offset + DtAssistantWireWidth(f.wire);
      if (f.wire == DtAssistantWire::Addr) {
        // An address field names its family field by byte offset, in offset2. The loop turns that
        // offset into an index, and -1 remains if no field starts there.
        int fam = -1;
        for (int j = 0; j < l.numFields; ++j)
          if (l.fields[j].offset == f.offset2) fam = j;
        // This must stop the test, as the next line uses the index.
        ASSERT_GE(fam, 0) << f.name;
        EXPECT_NE(std::string(l.fields[fam].name).find("AddressFamily"), std::string::npos);
      }
    }
    EXPECT_EQ(covered, l.minSize);
    for (int i = 0; i < t.numTails; ++i) {
      // The tail names its size field by text, so a misspelt name shows up here as a negative
      // index.
      int size = m->fieldIndex(t.tails[i].sizeField);
      ASSERT_GE(size, 0) << t.tails[i].name;
      EXPECT_TRUE(l.fields[size].wire == DtAssistantWire::U16 || l.fields[size].wire == DtAssistantWire::U32);
    }
    for (int i = 0; i < t.numPrint; ++i)
      EXPECT_TRUE(m->fieldIndex(t.print[i].item) >= 0 || m->tailIndex(t.print[i].item) >= 0) << t.print[i].item;
  }
}

TEST(ConnMsg, DisplayTailResizesInPlace) {
  DtAssistantConnMsg m;
  // 22 fixed bytes, five characters and the NUL: the answer equals the length the message has once
  // this display is really set, further down.
  EXPECT_EQ(m.setMinSize(":10.0"), 28);
  m.setDisplay(":0");
  EXPECT_EQ(m.length(), 25);
  EXPECT_EQ(m.displaySize(), 3u);
  m.setDisplay(":10.0");
  EXPECT_EQ(m.length(), 28);  // five characters and the NUL
  EXPECT_EQ(m.display(), DtString(":10.0"));
  // Setting an empty text is not the same as never setting one: the NUL is stored, so the size is
  // 1 and the length 23, not 22.
  m.setDisplay("");
  EXPECT_EQ(m.length(), 23);
  EXPECT_EQ(m.displaySize(), 1u);
  EXPECT_TRUE(m.display().isEmpty());
  EXPECT_EQ(bytesOf(m)[22], 0);

  // A trailer already there moves along with the end of the body.
  m.setCompId(9);
  m.setSourceHost("hosta");
  m.setDisplay(":0.0");
  EXPECT_EQ(m.display(), DtString(":0.0"));
  EXPECT_EQ(m.compId(), 9);
  EXPECT_EQ(m.sourceHost(), DtString("hosta"));
  // With the one-byte display the trailer starts at 24. The new text is four bytes longer and
  // moves the trailer by just these four, to 28: the gap of 1 is kept and the start is not rounded
  // up to a multiple of eight again.
  EXPECT_EQ(m.length(), 22 + 5 + 1 + 62 + 6);  // 23 + gap 1 + trailer, then 4 more display bytes
}

TEST(ConnMsg, FlagsAndTypeNames) {
  DtAssistantConnMsg m;
  // The flag is true for a value other than 1 too. Here byte 18 is 1 and byte 19 is 0, so a getter
  // that looked at the second byte alone would say false.
  m.netAssistantConnMsg()->disconnect = static_cast<unsigned short>(0x0100);
  EXPECT_TRUE(m.isDisconnect());
  EXPECT_EQ(bytesOf(m)[18], 1);  // 0x0100 in network order
  m.setDisconnect(false);
  EXPECT_FALSE(m.isDisconnect());
  struct Case {
    unsigned short type;
    char const* name;
  } const cases[] = {{0, "AssistantNoComponentType"},  {2, "AssistantForwarderComponent"},
                     {3, "AssistantDorazadComponent"}, {4, "AssistantShmExecComponent"},
                     {5, "AssistantWwwComponent"},     {6, "AssistantToAssistantComponent"},
                     {7, "UnknownComponentType"},      {65535, "UnknownComponentType"}};
  for (auto const& c : cases) {
    // The type is written into the wire structure directly, so values without a name can get in,
    // as they could from a sender. Such a type gets a common name and is not an error.
    m.netAssistantConnMsg()->componentType = c.type;
    EXPECT_STREQ(m.componentTypeString(), c.name) << c.type;
  }
  // The message still holds the last type of the table. The number printed behind the name is what
  // tells one unknown type from another.
  std::string text = printed(m);
  EXPECT_NE(text.find(line("Component Type:", "UnknownComponentType(65535)")), std::string::npos) << text;
}

TEST(LrcCompInfoMsg, TailsMoveAsEarlierOnesChange) {
  DtAssistantLrcCompInfoMsg m;
  EXPECT_EQ(m.length(), 122);
  m.setName("fedA");
  EXPECT_EQ(m.length(), 127);
  // The log file comes first on the wire, but while it is empty it takes no bytes, so the name
  // starts right at 122.
  EXPECT_EQ(m.namePtr() - reinterpret_cast<char*>(m.netRep()), 122);
  m.setLogFilename("/tmp/a.log");
  EXPECT_EQ(m.logFilenamePtr() - reinterpret_cast<char*>(m.netRep()), 122);
  // The log file now takes 11 bytes ahead of the name: 122 + 11 = 133. A pointer to a tail taken
  // before such a change no longer points to it, so it is asked for again.
  EXPECT_EQ(m.namePtr() - reinterpret_cast<char*>(m.netRep()), 133);
  EXPECT_EQ(m.name(), DtString("fedA"));

  m.setFederationName("Fed");
  m.setFederateName("one");
  // Shrinking a tail pulls the later ones forward. The federation name keeps one byte for its NUL,
  // so the federate name begins one byte after it.
  m.setFederationName("");
  EXPECT_EQ(m.federationNameSize(), 1u);
  EXPECT_EQ(m.federateNamePtr() - m.federationNamePtr(), 1);
  EXPECT_EQ(m.federateName(), DtString("one"));
  EXPECT_TRUE(m.federationName().isEmpty());
  EXPECT_EQ(m.name(), DtString("fedA"));
}

// A reserved tail of another sender is skipped: the names after it are read at the sender's positions.
TEST(LrcCompInfoMsg, ReservedTailOfAReceivedMessageIsSkipped) {
  DtAssistantLrcCompInfoMsg m;
  m.setName("fedA");
  m.setFederationName("Fx");
  m.setFederateName("fa");
  Bytes b = bytesOf(m);
  // The reserved tail lies directly ahead of the federation name and is empty, so its place is
  // where that name starts: 122 + 5 for "fedA" = 127. The inserted bytes carry no NUL; the size
  // alone marks their end.
  int at = m.federationNamePtr() - reinterpret_cast<char*>(m.netRep());
  b.insert(b.begin() + at, {'r', 'e', 's', 'v', 'd'});
  b[111] = 5;  // reserved size at 110
  // The frame grew from 133 to 138 bytes, and the total in its header has to follow before it is
  // read.
  setSize(b);
  Received r(b);
  int status = -1;
  auto got = receive(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  auto const& c = as<DtAssistantLrcCompInfoMsg>(*got);
  EXPECT_EQ(c.federationName(), DtString("Fx"));
  EXPECT_EQ(c.federateName(), DtString("fa"));
  EXPECT_EQ(c.name(), DtString("fedA"));
}

// These messages have one family field for several addresses. An address is read by the family set
// last, whatever family it had when it was stored.
TEST(CompInfoMsgs, SharedAddressFamily) {
  DtAssistantDorazadCompInfoMsg d;
  d.setTcpAddress(DtInetAddr("fe80::1"));
  d.setAdditionalForwarderConnection(v4("10.0.0.9"));  // leaves the family alone
  EXPECT_EQ(d.addressFamily(), QORRti::DtInetUtils::DtInetAddrIPv6);
  // This address was given as IPv4 but reads as IPv6, because the TCP address had set the family
  // and this setter does not change it.
  EXPECT_TRUE(d.additionalForwarderConnection().isIPv6());
  EXPECT_EQ(d.tcpAddress().toDtString(false), DtString("fe80::1"));

  DtAssistantHubrelayCompInfoMsg h;
  h.setTcpAddress(DtInetAddr("fe80::1"));
  // The later setter wins: an IPv4 interface turns the whole message to IPv4, and the TCP address
  // stored before it is now read as IPv4 as well.
  h.setUdpIfAddress(v4("10.0.0.3"));
  EXPECT_EQ(h.addressFamily(), QORRti::DtInetUtils::DtInetAddrIPv4);
  EXPECT_TRUE(h.tcpAddress().isIPv4());
  EXPECT_EQ(h.tcpAddress().toDtString(false), DtString("0.0.0.1"));  // the low 32 bits of fe80::1
  h.setAdditionalForwarderConnection(DtInetAddr("fe80::2"));
  EXPECT_EQ(h.addressFamily(), QORRti::DtInetUtils::DtInetAddrIPv4);

  DtAssistantLrcCompInfoMsg l;
  // In the LRC's message the interface setters set the family too, not just those for the main
  // addresses.
  l.setUdpInterface(DtInetAddr("::1"));
  EXPECT_EQ(l.addressFamily(), QORRti::DtInetUtils::DtInetAddrIPv6);
  l.setTcpAddress(v4("10.0.0.1"));
  EXPECT_EQ(l.addressFamily(), QORRti::DtInetUtils::DtInetAddrIPv4);
}

TEST(CompInfoMsgs, FileNamesReadWithSlashes) {
  DtAssistantHubrelayCompInfoMsg h;
  h.setLogFilename("/x");
  // Written through the pointer, so that the setter has no part in it. The stored bytes are a
  // slash and a backslash, and the getter turns the second into a slash, hence "//".
  h.logFilenamePtr()[1] = '\\';  // as a sender on another system wrote it
  h.setHostName("h");            // a later tail keeps the bytes of the earlier one
  EXPECT_EQ(h.logFilename(), DtString("//"));
  DtAssistantLrcCompInfoMsg l;
  l.setLogFilename("a");
  l.logFilenamePtr()[0] = '\\';
  EXPECT_EQ(l.logFilename(), DtString("/"));
  // The printed line goes the same way as the getter and shows the slash, although the byte stored
  // is still a backslash.
  std::string text = printed(l);
  EXPECT_NE(text.find(line("Component Log File", "/")), std::string::npos) << text;
}

// A component's information refuses what its fields cannot hold, naming the field, and the message stays as it
// was: a port of 70000 is never sent as 4464, nor a handle of 2^32 + 5 as 5 (issue 35).
TEST(CompInfoMsgs, ValuesTooWideAreRefused) {
  // field is text that the exception must contain; set makes the refused call; make gives a new
  // message of the class that set expects.
  struct Case {
    char const* what;
    char const* field;
    std::function<void(DtAssistantMsg&)> set;
    std::function<DtAssistantMsg*()> make;
  };
  // The makers return plain pointers, which the loop below takes into a unique_ptr.
  auto lrc = [] { return new DtAssistantLrcCompInfoMsg; };
  auto exec = [] { return new DtAssistantDorazadCompInfoMsg; };
  auto hub = [] { return new DtAssistantHubrelayCompInfoMsg; };
  auto shm = [] { return new DtAssistantShmCompInfoMsg; };
  // These casts are not checked at run time, so a row must pair a setter with the maker of the
  // same class.
  auto asLrc = [](DtAssistantMsg& m) -> DtAssistantLrcCompInfoMsg& {
    return static_cast<DtAssistantLrcCompInfoMsg&>(m);
  };
  auto asExec = [](DtAssistantMsg& m) -> DtAssistantDorazadCompInfoMsg& {
    return static_cast<DtAssistantDorazadCompInfoMsg&>(m);
  };
  auto asHub = [](DtAssistantMsg& m) -> DtAssistantHubrelayCompInfoMsg& {
    return static_cast<DtAssistantHubrelayCompInfoMsg&>(m);
  };
  auto asShm = [](DtAssistantMsg& m) -> DtAssistantShmCompInfoMsg& {
    return static_cast<DtAssistantShmCompInfoMsg&>(m);
  };
  // The values are chosen so that a cut would give a plausible number: 65543 would become port 7,
  // 65539 notify level 3 and 2^32 + 5 handle 5. Negative values are in the table because a narrow
  // unsigned field would store -1 as 65535. The setters capture the cast helpers by reference, so
  // the table must not outlive them.
  std::vector<Case> cases = {
      {"LRC TCP port 70000", "TcpPort", [&](DtAssistantMsg& m) { asLrc(m).setTcpPort(70000); }, lrc},
      {"LRC UDP port -1", "UdpPort", [&](DtAssistantMsg& m) { asLrc(m).setUdpPort(-1); }, lrc},
      {"LRC forwarder port 65536 + 7", "ForwarderPort", [&](DtAssistantMsg& m) { asLrc(m).setForwarderPort(65543); },
       lrc},
      {"LRC federate handle 2^32 + 5", "FederateHandle",
       [&](DtAssistantMsg& m) { asLrc(m).setFederateHandle((1ul << 32) + 5); }, lrc},
      {"LRC federation handle 2^32 + 6", "FederationHandle",
       [&](DtAssistantMsg& m) { asLrc(m).setFederationHandle((1ul << 32) + 6); }, lrc},
      {"LRC process id 2^32", "ProcessId", [&](DtAssistantMsg& m) { asLrc(m).setProcessId(1ul << 32); }, lrc},
      {"LRC notify level 65539", "NotifyLevel", [&](DtAssistantMsg& m) { asLrc(m).setNotifyLevel(65539); }, lrc},
      {"dorazad TCP port 70000", "TcpPort", [&](DtAssistantMsg& m) { asExec(m).setTcpPort(70000); }, exec},
      {"dorazad UDP port 70001", "UdpPort", [&](DtAssistantMsg& m) { asExec(m).setUdpPort(70001); }, exec},
      {"dorazad forwarder port 70002", "ForwarderPort", [&](DtAssistantMsg& m) { asExec(m).setForwarderPort(70002); },
       exec},
      {"dorazad notify level 65536", "NotifyLevel", [&](DtAssistantMsg& m) { asExec(m).setNotifyLevel(65536); }, exec},
      {"dorazad notify level -1", "NotifyLevel", [&](DtAssistantMsg& m) { asExec(m).setNotifyLevel(-1); }, exec},
      {"forwarder TCP port 70000", "TcpPort", [&](DtAssistantMsg& m) { asHub(m).setTcpPort(70000); }, hub},
      {"forwarder UDP port 70001", "UdpPort", [&](DtAssistantMsg& m) { asHub(m).setUdpPort(70001); }, hub},
      {"forwarder port 65536", "ForwarderPort", [&](DtAssistantMsg& m) { asHub(m).setForwarderPort(65536); }, hub},
      {"forwarder notify level 65538", "NotifyLevel", [&](DtAssistantMsg& m) { asHub(m).setNotifyLevel(65538); }, hub},
      {"queue manager port 70000", "Port", [&](DtAssistantMsg& m) { asShm(m).setPort(70000); }, shm},
      {"queue manager notify level 65537", "NotifyLevel", [&](DtAssistantMsg& m) { asShm(m).setNotifyLevel(65537); },
       shm},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<DtAssistantMsg> m(c.make());
    Bytes before = bytesOf(*m);
    // A plain try block stands here instead of EXPECT_THROW because the text of the exception is
    // looked at as well.
    try {
      c.set(*m);
      ADD_FAILURE() << "taken";
    } catch (QORRti::DtException const& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
    // A refused value must be found out before the first byte is written.
    EXPECT_EQ(bytesOf(*m), before);
  }
  // The widest values that fit are taken.
  DtAssistantLrcCompInfoMsg l;
  l.setTcpPort(65535);
  // Zero is a valid port value here; the limits are 0 and 65535, both included.
  l.setUdpPort(0);
  l.setProcessId(0xFFFFFFFFul);
  l.setFederationHandle(0xFFFFFFFFul);
  l.setNotifyLevel(65535);
  EXPECT_EQ(l.tcpPort(), 65535);
  EXPECT_EQ(l.processId(), 0xFFFFFFFFul);
  EXPECT_EQ(l.federationHandle(), 0xFFFFFFFFul);
  EXPECT_EQ(l.notifyLevel(), 65535);
  DtAssistantShmCompInfoMsg q;
  q.setPort(65535);
  EXPECT_EQ(q.port(), 65535);
}

// Values too wide for their fields are refused and leave the message as it was where a cut value would do
// harm: an answer that sends the component to another port, a size that would misplace what follows.
TEST(ConnMsgs, ValuesTooWideAreRefused) {
  struct Case {
    char const* what;
    std::function<void(DtAssistantMsg&)> set;
    std::function<DtAssistantMsg*()> make;
  };
  // The parameter setters take many values in one call, and the bad port comes after good ones. As
  // the message must stay byte for byte the same, the ports have to be checked before the name,
  // the addresses or the first port are stored.
  std::vector<Case> cases = {
      {"query TCP port 70000", [](DtAssistantMsg& m) { static_cast<DtAssistantConnQueryMsg&>(m).setTcpPort(70000); },
       [] { return new DtAssistantConnQueryMsg; }},
      {"query parameters with UDP port 70000",
       [](DtAssistantMsg& m) {
         static_cast<DtAssistantConnQueryMsg&>(m).setLRCParameters("n", false, "", v4("10.0.0.1"), 4000, v4("10.0.0.2"),
                                                                   v4("224.1.2.3"), 70000, v4("10.0.0.3"), 0, false,
                                                                   false, true);
       },
       [] { return new DtAssistantConnQueryMsg; }},
      {"forwarding parameters with a negative forwarder port",
       [](DtAssistantMsg& m) {
         static_cast<DtAssistantConnQueryMsg&>(m).setForwardingParameters(
             "n", false, "", v4("10.0.0.1"), 4000, v4("10.0.0.2"), v4("224.1.2.3"), 4001, v4("10.0.0.3"),
             v4("10.0.0.9"), -2, false, true);
       },
       [] { return new DtAssistantConnQueryMsg; }},
      {"display of 65535 characters",
       [](DtAssistantMsg& m) {
         // 65535 characters need 65536 bytes with the NUL, one more than the 16-bit size field can
         // hold.
         static_cast<DtAssistantConnMsg&>(m).setDisplay(DtString(std::string(65535, 'd').c_str()));
       },
       [] { return new DtAssistantConnMsg; }},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<DtAssistantMsg> m(c.make());
    Bytes before = bytesOf(*m);
    EXPECT_THROW(c.set(*m), QORRti::DtException);
    EXPECT_EQ(bytesOf(*m), before);
  }
  // The widest values that fit are taken.
  DtAssistantLrcCompInfoMsg l;
  l.setTcpPort(65535);
  l.setFederateHandle(0xFFFFFFFFul);
  EXPECT_EQ(l.tcpPort(), 65535);
  EXPECT_EQ(l.federateHandle(), 0xFFFFFFFFul);
  DtAssistantConnMsg c;
  // The longest display that fits: 65534 characters and the NUL give the size 65535.
  c.setDisplay(DtString(std::string(65534, 'd').c_str()));
  EXPECT_EQ(c.displaySize(), 65535u);
}

// The display size field alone moves no bytes; a size its 16 bits cannot hold is refused, naming the field, and
// nothing changes (issue 35).
TEST(ConnMsg, DisplaySizeTooWideIsRefused) {
  // given is the size asked for, and taken says whether the field can hold it.
  struct Case {
    unsigned long given;
    bool taken;
  };
  for (Case const& c :
       {Case{3, true}, Case{65535, true}, Case{65536, false}, Case{65536 + 7, false}, Case{1ul << 32, false}}) {
    SCOPED_TRACE(c.given);
    // A new message for each value, since a size that is taken leaves the field out of step with
    // the display bytes.
    DtAssistantConnMsg m(AssistantLrcComponent, false, ":0");
    int const length = m.length();
    unsigned long const size = m.displaySize();
    if (c.taken) {
      // With 65535 in the field the message is still 25 bytes long. From here on the test reads
      // the size and the length but not the display, whose bytes end long before that size.
      m.setDisplaySize(c.given);
      EXPECT_EQ(m.displaySize(), c.given);
    } else {
      try {
        // Cut to 16 bits, 65536 and 2^32 would become 0 and 65543 would become 7, sizes that look
        // valid.
        m.setDisplaySize(c.given);
        ADD_FAILURE() << "taken";
      } catch (QORRti::DtException const& e) {
        EXPECT_NE(std::string(e.what()).find("DisplaySize"), std::string::npos) << e.what();
      }
      EXPECT_EQ(m.displaySize(), size);
    }
    EXPECT_EQ(m.length(), length);
  }
}

TEST(ConnQueryMsg, FamilyFollowsTheParameterSetters) {
  DtAssistantConnQueryMsg lrc;
  // Three of the four addresses are IPv4, but the IPv6 address of the UDP interface makes the
  // whole answer IPv6, so the TCP address given as IPv4 is read back as IPv6.
  lrc.setLRCParameters("n", false, "", v4("10.0.0.1"), 1, v4("10.0.0.2"), v4("224.1.2.3"), 2, DtInetAddr("fe80::5"), 3,
                       true, false, true);
  EXPECT_EQ(lrc.addressFamily(), QORRti::DtInetUtils::DtInetAddrIPv6);
  EXPECT_TRUE(lrc.tcpAddress().isIPv6());
  EXPECT_TRUE(lrc.udpAddress().isIPv6());
  EXPECT_EQ(lrc.udpInterfaceAddress().toDtString(false), DtString("fe80::5"));
  EXPECT_TRUE(lrc.useDorazad());

  DtAssistantConnQueryMsg fwd;
  // Here the two interfaces are IPv6 and the TCP, UDP and forwarder addresses IPv4, and the answer
  // stays IPv4. The two parameter setters do not settle the family alike.
  fwd.setForwardingParameters("n", false, "", v4("10.0.0.1"), 1, DtInetAddr("fe80::2"), v4("224.1.2.3"), 2,
                              DtInetAddr("fe80::5"), v4("10.0.0.9"), 3, false, true);
  EXPECT_EQ(fwd.addressFamily(), QORRti::DtInetUtils::DtInetAddrIPv4);
  EXPECT_EQ(fwd.tcpAddress().toDtString(false), DtString("10.0.0.1"));
  EXPECT_TRUE(fwd.useDorazad());

  // The address setters alone leave the family byte as it is.
  DtAssistantConnQueryMsg q;
  // An address stored this way is read properly only after the family is set by its own call. This
  // differs from the component information messages, where setting the TCP address sets the family
  // too.
  q.setTcpAddress(v4("10.0.0.1"));
  EXPECT_EQ(q.addressFamily(), 0);
  q.setAddressFamily(QORRti::DtInetUtils::DtInetAddrIPv4);
  EXPECT_EQ(q.tcpAddress().toDtString(false), DtString("10.0.0.1"));
  // The family lies at 92 and the flag for dorazad at 93. A family stored as a wider number would
  // spill into that flag.
  EXPECT_EQ(bytesOf(q)[92], 4);
  EXPECT_EQ(bytesOf(q)[93], 0);

  // The family is one byte here: the table's own address setter writes only that byte, never the flags after it.
  q.setUseDorazad(true);
  q.setForceFullCompliance(true);
  q.setRidIsPreconfigured(true);
  // The field is found by its name in the table. The three flags are set beforehand so that a
  // write reaching past the family byte would clear one of them.
  q.setAddressField(q.fieldIndex("UdpAddress"), DtInetAddr("fe80::9"));
  EXPECT_EQ(q.addressFamily(), QORRti::DtInetUtils::DtInetAddrIPv6);
  EXPECT_TRUE(q.useDorazad());
  EXPECT_TRUE(q.forceFullCompliance());
  EXPECT_TRUE(q.ridIsPreconfigured());
  EXPECT_EQ(q.udpAddress().toDtString(false), DtString("fe80::9"));
}

// On the wire the additional forwarder's text comes first, then the connection name, then the RID
// configuration, so a change of the first moves the other two.
TEST(ConnQueryMsg, TailsMoveAsEarlierOnesChange) {
  DtAssistantConnQueryMsg q;
  q.setConnectionName("lab01");
  EXPECT_EQ(q.connectionNamePtr() - reinterpret_cast<char*>(q.netRep()), 100);
  q.setAdditionalForwarderConnectionAddr(v4("10.1.2.34"));  // 9 characters
  EXPECT_EQ(q.additionalForwarderSize(), 10u);
  // Nine characters and the NUL push the connection name from 100 to 110.
  EXPECT_EQ(q.connectionNamePtr() - reinterpret_cast<char*>(q.netRep()), 110);
  EXPECT_STREQ(q.connectionName(), "lab01");
  q.setRidConfiguration("x");
  q.setConnectionName("");
  EXPECT_STREQ(q.connectionName(), "");
  EXPECT_STREQ(q.ridConfiguration(), "x");
  EXPECT_EQ(q.additionalForwarderConnectionAddr().toDtString(false), DtString("10.1.2.34"));
  // The text shrinks from 10 bytes to 8. The forwarder keeps its own family through its text, so
  // an IPv6 address reads back without the family byte being set.
  q.setAdditionalForwarderConnectionAddr(DtInetAddr("fe80::7"));
  EXPECT_EQ(q.additionalForwarderConnectionAddr().toDtString(false), DtString("fe80::7"));
}

// The additional forwarder arrives as text. Only numeric text is taken: a host name in a received message is never
// looked up (this host's own name would resolve without the network, and still must not be).
TEST(ConnQueryMsg, HostNameTextIsNotLookedUp) {
  // The buffer is all zero and the call may fill one byte less than its size, so the name ends
  // with a NUL even when it is cut.
  char host[256] = {0};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  for (std::string const& text :
       {std::string(host), std::string("localhost"), std::string("10.0.0.1.5"), std::string("not an address")}) {
    SCOPED_TRACE(text);
    DtAssistantConnQueryMsg q;
    q.setConnectionName("n");
    // The text as a peer would have written it, in place of an address's text.
    q.setAdditionalForwarderConnectionAddr(v4("10.0.0.1"));
    Bytes b = bytesOf(q);
    b.erase(b.begin() + 100, b.begin() + 109);
    b.insert(b.begin() + 100, text.begin(), text.end());
    b.insert(b.begin() + 100 + text.size(), 0);
    // The size of this tail is the two bytes at 86. The high byte is zero already, so the low byte
    // alone is enough for sizes up to 255.
    b[87] = static_cast<unsigned char>(text.size() + 1);
    setSize(b);
    Received r(b);
    int status = -1;
    auto got = receive(r, status);
    // Text that is not an address does not make the frame malformed. The message is delivered, and
    // the name behind the text is still found.
    ASSERT_EQ(status, DtAssistantReadOk);
    auto const& c = as<DtAssistantConnQueryMsg>(*got);
    EXPECT_STREQ(c.connectionName(), "n");
    DtInetAddr addr = c.additionalForwarderConnectionAddr();
    EXPECT_TRUE(addr.isAnyAddr()) << addr.toDtString(false).c_str();
    EXPECT_TRUE(addr.isIPv4());
    EXPECT_NE(printed(c).find(line("Additional Forwarder Address", "0.0.0.0")), std::string::npos);
  }
}

// A tail received without its NUL is read up to its size, never past it.
TEST(ConnQueryMsg, TextsWithoutTheirNul) {
  DtAssistantConnQueryMsg q;
  q.setConnectionName("abc");
  q.setRidConfiguration("cfg");
  // Index 3 is the NUL of "abc"; overwriting it leaves four characters with no end inside the
  // tail.
  q.connectionNamePtr()[3] = 'd';
  EXPECT_STREQ(q.connectionName(), "");  // no NUL inside its size: not handed out as a C string
  EXPECT_STREQ(q.ridConfiguration(), "cfg");
  DtAssistantConnMsg c;
  c.setDisplay(":0");
  c.displayPtr()[2] = 'x';
  // A DtString can be made from a counted run, so here the three bytes are handed out in full.
  // connectionName returns a bare pointer and has no way to pass on the length, so it answers with
  // an empty text instead.
  EXPECT_EQ(c.display(), DtString(":0x"));
}

TEST(RidParamsMsg, ParametersSizeHas32Bits) {
  // 70000 does not fit in 16 bits; a size field of that width would read back 70001 as 4465.
  std::string big(70000, 'p');
  DtAssistantRidParamsMsg m;
  m.setFederation("Fed");
  m.setRidParams(big.c_str());
  m.setRidFilename("/r");
  EXPECT_EQ(m.ridParametersSize(), 70001u);
  // 30 fixed bytes, 3 for "/r", 70001 for the parameters and 4 for "Fed". The file name is set
  // last but comes first on the wire, so the large tail and the federation both move up by 3
  // bytes.
  EXPECT_EQ(m.length(), 30 + 3 + 70001 + 4);
  Received r(bytesOf(m));
  int status = -1;
  auto got = receive(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  auto const& c = as<DtAssistantRidParamsMsg>(*got);
  DtString params;
  c.getRidParams(params);
  EXPECT_EQ(params.length(), 70000);
  EXPECT_EQ(c.federation(), DtString("Fed"));
  // The federation starts right behind the parameters' NUL, which shows that the receiver used the
  // full 32-bit size to find it.
  EXPECT_EQ(c.federationPtr() - c.ridParametersPtr(), 70001);
  EXPECT_EQ(c.ridFilename(), DtString("/r"));
}

namespace {

// Collects the connection names in the order in which the handler is called.
struct Seen {
  std::vector<std::string> names;
};
// d is the pointer handed over with addCallback and must point to a Seen. The name is copied into
// a std::string, so the list does not depend on the message once the call is over.
void onQuery(DtAssistantConnQueryMsg const& m, void* d) { static_cast<Seen*>(d)->names.push_back(m.connectionName()); }

}  // namespace

// Queries wait in the assistant application's queue and are taken one at a time by a function of their class.
TEST(ConnQueryMsg, QueuedQueriesReachTheirHandler) {
  DtAssistantMsgQueue queue;
  Seen seen;
  DtAssistantConnQueryMsg::addCallback(&queue, &onQuery, &seen);
  for (char const* name : {"a", "b"}) {
    DtAssistantConnQueryMsg q;
    q.setConnectionName(name);
    // The buffer and the message on it end with each turn of the loop, while the queue is worked
    // off after the loop. The queue therefore has to keep a copy of its own; clearing the buffer
    // makes sure that the old bytes cannot be what the handler sees.
    Received r(bytesOf(q));
    int status = -1;
    auto got = receive(r, status);
    ASSERT_EQ(status, DtAssistantReadOk);
    queue.addMsg(*got, 3);
    std::memset(r.data(), 0, r.size);
  }
  // A message is handled between a begin and a finish call, and while it is current the id given
  // to addMsg can be asked for. The second pair of calls takes the second message.
  queue.beginProcessMsg();
  EXPECT_EQ(queue.currentCompId(), 3);
  queue.finishProcessMsg();
  queue.beginProcessMsg();
  queue.finishProcessMsg();
  EXPECT_EQ(seen.names, (std::vector<std::string>{"a", "b"}));
  // Takes back the registration with the same three values. seen is destroyed before the queue, as
  // it was declared after it, so the queue should not go on holding a pointer to it.
  DtAssistantConnQueryMsg::removeCallback(&queue, &onQuery, &seen);
}

// Frames shorter than their kind's fixed part, and tails whose sizes run past the bytes, never reach a handler.
TEST(ConnMsgs, ShortFramesAndBadSizesRefused) {
  // why is a piece of the warning that has to appear, so that a frame refused for some other
  // reason does not pass.
  struct Case {
    std::string what;
    Bytes bytes;
    std::string why;
  };
  std::vector<Case> cases;
  for (Row const& row : rows()) {
    auto m = row.build();
    auto const* t = dynamic_cast<DtAssistantTableMsg const*>(m.get());
    Bytes b = bytesOf(*m);
    // Cuts off texts and trailer and one byte of the fixed part; a connection message keeps 21 of
    // its 22 bytes. The header is then made to agree with the cut, both in total size and in
    // trailer size. Otherwise the row with a component id could be refused for its missing trailer
    // and not for its length.
    b.resize(t->minSize() - 1);
    setSize(b);
    b[4] = b[5] = b[6] = b[7] = 0;  // no trailer
    cases.push_back(
        {std::string(row.what) + ", one byte short", b, "fewer than its fixed size " + std::to_string(t->minSize())});
  }
  // Writes a size into the field of the named tail without adding bytes, then stores a copy of the
  // frame, so the message itself may go out of scope. The warning has to name the tail.
  auto tailCase = [&](std::string what, DtAssistantTailedMsg& m, char const* tail, unsigned long size) {
    int i = m.tailIndex(tail);
    m.setTailSize(i, size);
    cases.push_back({what, bytesOf(m), std::string("tail ") + tail});
  };
  {
    DtAssistantConnMsg m(AssistantLrcComponent, false, ":0");
    tailCase("display one byte too long", m, "Display", 4);
  }
  {
    DtAssistantConnMsg m(AssistantLrcComponent, false, ":0");
    m.setCompId(2);  // the display may not reach into the trailer
    // The display starts at 22 and the trailer at 32, so a size of 10 would just reach the trailer
    // and 11 runs one byte into it. The frame has bytes enough for this size, so a check against
    // the total length alone would not catch it.
    tailCase("display into the trailer", m, "Display", 11);
  }
  {
    auto m = lrcInfo();
    // The federate name is the last tail and really has 3 bytes; with 4 it ends one byte past the
    // frame of 152.
    tailCase("federate name past the end", static_cast<DtAssistantTailedMsg&>(*m), "FederateName", 4);
  }
  {
    auto m = lrcInfo();
    // The tails ahead of the reserved one end at 146, and 40 more would reach 186 in a frame of
    // 152.
    tailCase("reserved run past the end", static_cast<DtAssistantTailedMsg&>(*m), "Reserved", 40);
  }
  {
    auto m = lrcInfo();
    tailCase("log file far too long", static_cast<DtAssistantTailedMsg&>(*m), "LogFilename", 0xFFFF);
  }
  {
    auto m = dorazadInfo();
    // The first tail alone goes too far: 116 + 9 = 125 in a frame of 122.
    tailCase("dorazad host name too long", static_cast<DtAssistantTailedMsg&>(*m), "HostName", 9);
  }
  {
    auto m = hubrelayInfo();
    tailCase("forwarder log file too long", static_cast<DtAssistantTailedMsg&>(*m), "LogFilename", 4);
  }
  {
    DtAssistantShmCompInfoMsg m;
    // The new message ends with its fixed part at 42, so even a size of 1 points past the end.
    tailCase("queue manager log file in an empty tail", m, "LogFilename", 1);
  }
  {
    DtAssistantConnQueryMsg m;
    m.setConnectionName("lab");
    tailCase("query RID configuration too long", m, "RidConfiguration", 2);
  }
  {
    DtAssistantRidParamsMsg m;
    m.setRidParams("(setqb A 1)");
    // The frame has 42 bytes. Added up in 32 bits, 30 + 0xFFFFFFFF would wrap round to 29 and seem
    // to fit, so the check has to hold for such a sum too.
    tailCase("RID parameters size of 4 GiB", m, "RidParameters", 0xFFFFFFFFul);
  }
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    NotifyStateGuard guard;
    // The capture is in place before the frame is read, since the warning is given during the
    // read.
    CaptureNotify warn(QORRti::DtWarn, 1);
    Received r(c.bytes);
    int status = -1;
    auto got = receive(r, status);
    // A malformed frame is dropped with a warning and no message; the reader throws nothing, and
    // the caller sees it from the status and the null pointer.
    EXPECT_EQ(status, DtAssistantReadNoMessage);
    EXPECT_EQ(got, nullptr);
    std::string text = warn.text();
    EXPECT_NE(text.find("dropped malformed"), std::string::npos) << text;
    EXPECT_NE(text.find(c.why), std::string::npos) << text;
  }
}
