// The state, report and test messages: golden bytes of every kind, the round trip through the receiver's
// checks, the refusal of short frames and of counts beyond the bytes, and what each class does with its fields.

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "captureNotify.h"
#include "stateRecords.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Strings = std::vector<QORRti::DtString>;
using MsgPtr = std::unique_ptr<DtAssistantMsg>;

Bytes bytesOf(DtAssistantMsg const& m) {
  auto const* p = reinterpret_cast<unsigned char const*>(m.netRep());
  return Bytes(p, p + m.length());
}

Bytes hex(std::string const& text) {
  Bytes out;
  std::string digits;
  for (char c : text)
    if (c != ' ') digits += c;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
  return out;
}

std::string hexOf(Bytes const& b) {
  std::string s;
  char two[3];
  for (unsigned char c : b) std::snprintf(two, sizeof two, "%02x", c), s += two;
  return s;
}

// An aligned receive buffer holding a copy of the bytes, as a socket's.
struct Received {
  explicit Received(Bytes const& b) : store(b.size() / 8 + 2), size(b.size()) { std::memcpy(store.data(), b.data(), b.size()); }
  char* data() { return reinterpret_cast<char*>(store.data()); }
  std::vector<unsigned long> store;
  std::size_t size;
};

MsgPtr read(Received& r, int& status) {
  static DtAssistantDfltMsgFactory factory;
  return MsgPtr(DtAssistantReadFrame(r.data(), static_cast<long>(r.size), factory, status));
}

QORRti::DtInetAddr addr(char const* text) { return QORRti::DtInetAddr(text); }

// One printed line: the label, ": ", blanks up to a label width of 20 and the value.
std::string L(std::string const& label, std::string const& value) {
  std::string line = label + ": ";
  while (line.size() < 22) line += ' ';
  return line + value + "\n";
}

std::string printed(DtAssistantMsg const& m, bool withHeader = false) {
  CaptureNotify out({&QORRti::DtInfo, &QORRti::DtVerbose}, 3);
  if (withHeader)
    m.print();
  else
    m.printData();
  return out.text();
}

StateTestConnection sampleConnection() {
  StateTestConnection c;
  c.tcp = addr("10.0.0.1");
  c.udp = addr("239.1.2.3");
  c.udpIf = addr("10.0.0.9");
  c.tcpP = 4001;
  c.udpP = 4000;
  c.fwdP = 5000;
  c.dorazad = true;
  c.host = "hosta";
  return c;
}

StateTestFederate federate(int handle, char const* type, char const* name, char const* host) {
  StateTestFederate f;
  f.handle = handle;
  f.type = type;
  f.name = name;
  f.hostName = host;
  return f;
}

// The messages of the golden table.
MsgPtr latencyRequest() {
  auto m = std::make_unique<DtAssistantChangeLatencyTestModeMsg>(true, false);
  m->setRunTest(true);
  m->setObservingResults(true);
  m->setInteractionPeriod(100);
  m->setNumInteractions(5);
  m->setPayloadBytes(64);
  m->setFederationHandle(2);
  m->setInitFedHandle(7);
  return m;
}

MsgPtr stateObserve() {
  auto m = std::make_unique<DtAssistantStateObserveMsg>();
  m->setIsObserved(true);
  m->setIsSingleView(true);
  m->setTimeStateUpdateInterval(2500);
  m->setTargetType(DtAssistantObservePersistent);
  m->setDefunctRemovalTime(-1);
  m->setConnection(sampleConnection());
  return m;
}

MsgPtr federationState() {
  auto m = std::make_unique<DtAssistantFederationStateMsg>();
  m->setNoFederations(false);
  m->setFederationHandle(1);
  m->setFederationName("Fed");
  m->setFedFileName("a.fed");
  m->setFomModules({"a.fed"});
  m->setIsTestEnabled(true);
  m->setIsRemoval(false);
  std::map<int, StateTestFederate> feds;
  StateTestFederate f = federate(3, "T", "N", "h");
  f.conn = 9;
  f.comp = 4;
  f.hostAddr = addr("10.0.0.5");
  f.initiated = 2;
  f.reports = 1;
  f.testOn = true;
  f.regulating = true;
  f.hla = 4;
  feds[3] = f;
  m->setFederateStates(feds);
  return m;
}

MsgPtr federateState() {
  auto m = std::make_unique<DtAssistantFederateStateMsg>();
  m->setConnectionId(9);
  m->setAssistantCompId(4);
  m->setFederateHandle(3);
  m->setFederateHostIp(addr("10.0.0.5"));
  m->setIsReconnecting(true);
  m->setFederationName("Fed");
  m->setFederateType("T");
  m->setFederateName("N");
  m->setFederateHostName("h");
  m->setIsRemoval(true);
  m->setIsTestEnabled(true);
  m->setNumInitiatedTests(2);
  m->setNumTestReports(1);
  m->setHlaVersion(4);
  return m;
}

MsgPtr timeState() {
  auto m = std::make_unique<DtAssistantTimeStateMsg>();
  m->setFederationName("Fed");
  std::map<int, StateTestFederate> feds;
  StateTestFederate four = federate(4, "", "", "");
  four.regulating = true;
  four.lbts = "1.0";
  four.lookAhead = "0.5";
  four.time = "1.0";
  StateTestFederate two = federate(2, "", "", "");
  two.constrained = true;
  feds[4] = four;
  feds[2] = two;
  m->setFederateTimeStates(feds);
  return m;
}

MsgPtr syncPoint() {
  auto m = std::make_unique<DtAssistantSyncPtUpdateMsg>();
  m->setFederationName("Fed");
  m->setSyncPtName("ready");
  m->setIsRemoval(false);
  m->setPendingAndAchieved({{3, 1}, {2}});
  return m;
}

MsgPtr execState() {
  auto m = std::make_unique<DtAssistantExecStateMsg>();
  EXPECT_TRUE(m->setAllData(1, {1}, {"Fed"}, {2}, {10, 11}, {"A", "B"}, {"h1", "h2"},
                            {addr("10.0.0.1"), addr("10.0.0.2")}, {4, 3}));
  return m;
}

struct ForwarderData {
  unsigned int n = 1, e = 1, c = 2;
  Strings ids{"7"}, names{"F1"}, hosts{"h"};
  DtAssistantForwarderStateMsg::AddrPairs addrs{{addr("10.0.0.1"), addr("192.168.0.1")}};
  std::vector<int> ports{6000};
  Strings cNames{"dorazad", "fed"}, cTypes{"", "T"}, cProc{"dorazad", "p"}, cPids{"11", "12"}, cArgs{"", "-x"},
      cHosts{"h", "h2"}, cFeds{"", "Fed"};
  std::vector<QORRti::DtInetAddr> cAddrs{addr("10.0.0.1"), addr("10.0.0.2")};
  std::vector<int> handles{0, 3};
  std::vector<unsigned int> connIds{5, 6};
  std::vector<int> queue{0, 50};
  std::vector<DtHlaVersionId> versions{0, 4};
  std::vector<DtAssistantMsgFederateStatus> status{DtAssistantFederateStatusNone, DtAssistantFederateJoined};

  bool fill(DtAssistantForwarderStateMsg& m) const {
    return m.setAllData(n, ids, names, hosts, addrs, ports, e, c, cNames, cTypes, cProc, cPids, cArgs, cHosts, cAddrs,
                        cFeds, handles, connIds, queue, versions, status);
  }
  void read(DtAssistantForwarderStateMsg const& m) {
    m.getAllData(n, ids, names, hosts, addrs, ports, e, c, cNames, cTypes, cProc, cPids, cArgs, cHosts, cAddrs, cFeds,
                 handles, connIds, queue, versions, status);
  }
};

MsgPtr forwarderState() {
  auto m = std::make_unique<DtAssistantForwarderStateMsg>();
  EXPECT_TRUE(ForwarderData().fill(*m));
  return m;
}

struct Golden {
  char const* what;
  std::function<MsgPtr()> make;
  char const* bytes;
  std::string print;  // what printData prints
};

std::vector<Golden> const& goldenRows() {
  static std::vector<Golden> const rows = {
      {"13 latency test request", latencyRequest,
       "00000025 00000000 0d 00 0015 00000000 00000064 00000040 00000002 00000007 05 01 01 00 01",
       {L("Run Test", "1") + L("Continuous", "1") + L("Halt Continuous", "0") + L("Observing", "1") +
        L("Number Interactions", "5") + L("Interaction Period", "100") + L("Number Payload Bytes", "64") +
        L("Federation Handle", "2") + L("Federate Handle", "7")}},
      {"14 empty latency report", [] { return MsgPtr(new DtAssistantLatencyReportMsg()); },
       "00000014 00000000 0e 00 0015 00000000 00000000", ""},
      {"15 test manager status",
       [] { return MsgPtr(new DtAssistantTestMgrStatusMsg(true, true, false, true, 3, 2, 0, 0)); },
       "00000024 00000000 0f 00 0015 00000000 01 01 00 01 00000003 00000002 00000000 00000000",
       {L("Testing enabled", "1") + L("Testing capable", "1") + L("Continuously testing", "0") +
        L("Test in progress", "1") + L("Number of initiated tests", "3") + L("Number of test reports", "2") +
        L("Federation handle", "0") + L("Federate handle", "0")}},
      {"17 persistent observation with a connection", stateObserve,
       "0000005f 00000000 11 00 0015 00000000"
       "00000000 0a000001 00000000 00000000  00000000 ef010203 00000000 00000000"
       "00000000 0a000009 00000000 00000000  000009c4 00000004 ffffffff 0fa0 0fa1 1388 0006"
       "00 01 01 02 01 686f73746100",
       {L("Is Observed", "TRUE") + L("Is Single View", "TRUE") + L("Time State Update Interval (ms)", "2500") +
        L("Is LogRequest", "FALSE") + L("Type of Observed Target", "Persistent") +
        L("Connection", "hosta (10.0.0.1), 4001, 239.1.2.3 [10.0.0.9], 4000, Forwarder: 5000")}},
      {"20 network test enable",
       [] {
         auto m = std::make_unique<DtAssistantNetworkTestEnableMsg>();
         m->setFederationHandle(3);
         m->setEnableTesting(true);
         return MsgPtr(m.release());
       },
       "00000015 00000000 14 00 0015 00000000 00000003 01",
       {L("Federation Handle:", "3") + L("Enable Testing:", "TRUE")}},
      {"21 federation with one federate", federationState,
       "000000bf 00000000 15 00 0015 00000000"
       "00000000000000000000000000000000 00000000000000000000000000000000 00000000000000000000000000000000"
       "00000000 00000004 0000 0000 00000000 00000001 01 00 0000"
       "0004 0006 0006 0001 0003 0003 0003 0002 0002 0002 000000000000"
       "00000000 0a000005 00000000 00000000 00000000 00000009 00000003 00000004 0000 0002 0001"
       "01 00 00 00 00 01 00 04"
       "46656400 612e66656400 612e66656400 543b00 4e3b00 683b00 3b00 3b00 3b00",
       {L("Federation Handle", "1") + L("Federation Name", "Fed") + L("FED File Name", "a.fed") +
        L("FOM Modules", "a.fed") + L("Is Test Enabled", "TRUE") + L("Is Removal", "FALSE") +
        L("No Federations", "FALSE") + L("Number of Federates", "1") + L("Connection", "0.0.0.0, 0")}},
      {"22 federate removal", federateState,
       "00000055 00000000 16 00 0015 00000000 00000000 0a000005 00000000 00000000"
       "00000009 00000004 00000003 00000004 0004 0002 0002 0002 000000000000 0002 0001"
       "01 00 00 01 00 0000 01 04 46656400 5400 4e00 6800",
       {L("Connection ID:", "9") + L("Federation Name:", "Fed") + L("Federate Type:", "T") +
        L("Federate Name:", "N") + L("Federate Handle:", "3") + L("Federate Host IP:", "10.0.0.5") +
        L("Federate Hostname:", "h") + L("Is Reconnecting:", "TRUE") + L("Is Disconnected:", "FALSE") +
        L("Is Removal:", "TRUE") + L("Is Test Enabled:", "TRUE") + L("Is Test In Progress:", "FALSE") +
        L("Is Continuous Test:", "FALSE") + L("Number of Initiated Tests:", "2") + L("Number of Test Reports:", "1")}},
      {"23 time states of two federates", timeState,
       "0000003e 00000000 17 00 0015 00000000 00000004 0002 0006 0006 0006 00000002 00000004 00 01 01 00"
       "3b312e303b00 3b302e353b00 3b312e303b00 46656400",
       {L("Federation Name:", "Fed") + L("Federate Handle:", "2") + L("  Is Regulating:", "FALSE") +
        L("  Is Constrained:", "TRUE") + L("  LBTS:", "") + L("  Look Ahead:", "") + L("  Time:", "") +
        L("Federate Handle:", "4") + L("  Is Regulating:", "TRUE") + L("  Is Constrained:", "FALSE") +
        L("  LBTS:", "1.0") + L("  Look Ahead:", "0.5") + L("  Time:", "1.0")}},
      {"24 synchronization point", syncPoint,
       "00000032 00000000 18 00 0015 00000000 00000000 0002 0001 0004 0006 00000001 00000003 00000002"
       "46656400 726561647900",
       {L("Federation Name:", "Fed") + L("Sync Point Name:", "ready") + L("Is Removal:", "FALSE") +
        L("Pending Federate 1", "1") + L("Pending Federate 2", "3") + L("Achieved Federate 1", "2")}},
      {"26 dorazad state", execState,
       "00000062 00000000 1a 00 0015 00000000 0001 0002 00000004 00000004 00000004 00000006"
       "00000000 0a000001 00000000 00000000 00000000 0a000002 00000000 00000000"
       "00000001 0000000a 0000000b 0002 04 03 46656400 41004200 683100683200",
       {L("Number of Federations: %d", "1") + L("Number of Federates: %d", "2")}},
      {"27 forwarder with a dorazad and a federate", forwarderState,
       "000000ba 00000000 1b 00 0015 00000000 0001 0002 0001 0002 0003 0002 0005 000c 0003 000a 0006 0004 0005 0000"
       "00000004"
       "00000000 0a000001 00000000 00000000 00000000 c0a80001 00000000 00000000"
       "00000000 0a000001 00000000 00000000 00000000 0a000002 00000000 00000000"
       "00000005 00000006 1770 0000 0003 0000 0032 00 04 00 01"
       "3700 463100 6800 646f72617a616400 66656400 005400 646f72617a616400 7000 313100 313200 002d7800"
       "6800 683200 0046656400",
       {L("Number Forwarder Connections:", "1") + L("Number Client Connections:", "2") +
        "Forwarder to Forwarder Connections\n"
        ">ID: 7 >Name: F1 >Host Name: h >public Address: 10.0.0.1 >private Address: 192.168.0.1 >Port: 6000\n"}},
      {"250 dorazad observation response",
       [] {
         auto m = std::make_unique<DtAssistantExecObserveRspMsg>();
         m->setNotifyLevel(3);
         return MsgPtr(m.release());
       },
       "00000012 00000000 fa 00 0015 00000000 0003", {L("Notify Level:", "3")}},
  };
  return rows;
}

}  // namespace

TEST(AssistantStateMsgs, GoldenBytesRoundTripAndPrint) {
  NotifyStateGuard guard;
  for (auto const& row : goldenRows()) {
    SCOPED_TRACE(row.what);
    MsgPtr m = row.make();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(hexOf(bytesOf(*m)), hexOf(hex(row.bytes)));
    std::string text = printed(*m);
    EXPECT_EQ(text, row.print);

    // Received as it is and as an assistant-to-assistant message with a trailer behind the body.
    for (bool trailer : {false, true}) {
      SCOPED_TRACE(trailer ? "with trailer" : "local");
      if (trailer) m->setCompId(5);
      Received r(bytesOf(*m));
      int status = -1;
      MsgPtr got = read(r, status);
      ASSERT_EQ(status, DtAssistantReadOk);
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(typeid(*got), typeid(*m));
      EXPECT_EQ(reinterpret_cast<char*>(got->netRep()), r.data());
      EXPECT_EQ(printed(*got), text);
      EXPECT_EQ(got->compId(), trailer ? 5 : -1);
      MsgPtr copy(got->clone(true)), empty(got->clone(false));
      std::memset(r.data(), 0, r.size);
      EXPECT_EQ(printed(*copy), text);
      EXPECT_EQ(typeid(*empty), typeid(*m));
      EXPECT_EQ(empty->msgKind(), m->msgKind());
      EXPECT_EQ(empty->trailerSize(), 0u);
    }
    // The header print names the kind.
    std::string whole = printed(*m, true);
    EXPECT_NE(whole.find(DtAssistantMsg::kindToString(m->msgKind())), std::string::npos) << whole;
  }
}

// Every kind made by the factory is a new message of its fixed size.
TEST(AssistantStateMsgs, FactoryMakesEveryKind) {
  struct Case {
    DtAssistantMsgKind kind;
    int size;
  } const cases[] = {{13, 37}, {14, 20}, {15, 36}, {17, 89}, {20, 21}, {21, 114},
                     {22, 75}, {23, 28}, {24, 28}, {26, 36}, {27, 48}, {250, 18}};
  DtAssistantDfltMsgFactory factory;
  for (auto const& c : cases) {
    SCOPED_TRACE(c.kind);
    MsgPtr m(factory.create(c.kind, nullptr));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->length(), c.size);
    EXPECT_EQ(m->msgKind(), c.kind);
    EXPECT_EQ(m->internalMsgKind(), c.kind);
    Bytes b = bytesOf(*m);
    for (int i = 16; i < c.size; ++i) EXPECT_EQ(b[i], 0) << i;
    QORRti::DtString why;
    EXPECT_TRUE(m->wellFormed(why)) << why.c_str();
  }
}

// Frames shorter than their kind's fixed part, and counts or sizes that point past the bytes, are dropped by the
// receiver before any handler reads them.
TEST(AssistantStateMsgs, ShortFramesAndCountsBeyondTheBytesRefused) {
  struct Case {
    char const* what;
    std::function<MsgPtr()> make;
    int cutTo;        // > 0: the frame ends there
    int at;           // else: a 16-bit field at this offset
    unsigned value;   // is given this value
    char const* why;
  };
  std::vector<Case> const cases = {
      {"13 cut short", latencyRequest, 36, 0, 0, "fewer than its fixed size 37"},
      {"14 cut short", [] { return MsgPtr(new DtAssistantLatencyReportMsg()); }, 19, 0, 0, "fixed size 20"},
      {"14 payload beyond the bytes", [] { return MsgPtr(new DtAssistantLatencyReportMsg()); }, 0, 16, 1,
       "payload of 65536 bytes runs past"},
      {"15 cut short", [] { return MsgPtr(new DtAssistantTestMgrStatusMsg(true, true, true, true, 1, 1, 0, 0)); }, 35,
       0, 0, "fixed size 36"},
      {"17 cut short", stateObserve, 88, 0, 0, "fixed size 89"},
      {"17 host name beyond the bytes", stateObserve, 0, 82, 14, "host name of 14 bytes runs past"},
      {"20 cut short", [] { return MsgPtr(new DtAssistantNetworkTestEnableMsg()); }, 20, 0, 0, "fixed size 21"},
      {"21 cut short", [] { return MsgPtr(new DtAssistantFederationStateMsg()); }, 113, 0, 0, "fixed size 114"},
      {"21 federates beyond the bytes", federationState, 0, 94, 2, "2 federates and the texts run past"},
      {"21 text beyond the bytes", federationState, 0, 106, 11, "run past the end of the message body"},
      {"22 cut short", federateState, 74, 0, 0, "fixed size 75"},
      {"22 text beyond the bytes", federateState, 0, 54, 11, "texts of 19 bytes run past"},
      {"23 cut short", [] { return MsgPtr(new DtAssistantTimeStateMsg()); }, 27, 0, 0, "fixed size 28"},
      {"23 federates beyond the bytes", timeState, 0, 20, 0x4000, "16384 federates and their texts run past"},
      {"23 federation name beyond the bytes", timeState, 0, 18, 13, "run past the end of the message body"},
      {"24 cut short", [] { return MsgPtr(new DtAssistantSyncPtUpdateMsg()); }, 27, 0, 0, "fixed size 28"},
      {"24 handles beyond the bytes", syncPoint, 0, 22, 4, "4 achieved federates"},
      {"24 label beyond the bytes", syncPoint, 0, 26, 15, "run past the end of the message body"},
      {"26 cut short", [] { return MsgPtr(new DtAssistantExecStateMsg()); }, 35, 0, 0, "fixed size 36"},
      {"26 federates beyond the bytes", execState, 0, 18, 3, "3 federates and the names run past"},
      {"26 names beyond the bytes", execState, 0, 34, 15, "run past the end of the message body"},
      {"26 counts that do not add up", execState, 0, 80, 1, "counts add up to 1, not to the 2 federates"},
      {"27 cut short", [] { return MsgPtr(new DtAssistantForwarderStateMsg()); }, 47, 0, 0, "fixed size 48"},
      {"27 clients beyond the bytes", forwarderState, 0, 18, 3, "3 clients and their texts run past"},
      {"27 texts beyond the bytes", forwarderState, 0, 40, 14, "run past the end of the message body"},
      {"27 more dorazads than clients", forwarderState, 0, 20, 3, "more dorazad entries than client entries"},
      {"250 cut short", [] { return MsgPtr(new DtAssistantExecObserveRspMsg()); }, 17, 0, 0, "fixed size 18"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool trailer : {false, true}) {
      // Behind a trailer a body cut short reads the alignment gap, never beyond: only counts are tried there.
      if (trailer && c.cutTo > 0) continue;
      MsgPtr m = c.make();
      Bytes b = bytesOf(*m);
      if (c.cutTo > 0) {
        b.resize(static_cast<std::size_t>(c.cutTo));
        b[0] = b[1] = 0, b[2] = static_cast<unsigned char>(c.cutTo >> 8), b[3] = static_cast<unsigned char>(c.cutTo);
      } else {
        b[c.at] = static_cast<unsigned char>(c.value >> 8), b[c.at + 1] = static_cast<unsigned char>(c.value);
      }
      if (trailer) {
        // The same body with a trailer behind it: the trailer's bytes never count as the body's.
        auto rebuilt = MsgPtr(m->clone(false));
        rebuilt->changeSize(static_cast<int>(b.size()));
        std::memcpy(rebuilt->netRep(), b.data(), b.size());
        rebuilt->setCompId(1);
        b = bytesOf(*rebuilt);
      }
      CaptureNotify warn(QORRti::DtWarn, 1);
      Received r(b);
      int status = -1;
      MsgPtr got = read(r, status);
      EXPECT_EQ(status, DtAssistantReadNoMessage) << (trailer ? "with trailer" : "local");
      EXPECT_EQ(got, nullptr);
      EXPECT_NE(warn.text().find(c.why), std::string::npos) << warn.text();
    }
  }
}
