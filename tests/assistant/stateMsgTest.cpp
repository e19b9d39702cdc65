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
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "assistantWireBytes.h"
#include "captureNotify.h"
#include "stateRecords.h"

namespace {

using Strings = std::vector<QORRti::DtString>;
using MsgPtr = std::unique_ptr<DtAssistantMsg>;

// Runs a received frame through the receiver's own entry point and takes ownership of the message
// it makes. The message lies over the bytes of r and does not copy them, so r has to outlive it. A
// refused frame gives a null pointer, with the reason in status.
MsgPtr read(Received& r, int& status) {
  static DtAssistantDfltMsgFactory factory;
  return MsgPtr(DtAssistantReadFrame(r.data(), static_cast<long>(r.size), factory, status));
}

QORRti::DtInetAddr addr(char const* text) { return QORRti::DtInetAddr(text); }

// One printed line: the label, ": ", blanks up to a label width of 20 and the value.
std::string L(std::string const& label, std::string const& value) {
  // The padding counts the colon and blank: "Run Test" gives 10 characters and is filled up to 22.
  // A longer label such as "Number of initiated tests" is already at 27 and gets no filling, so
  // its value follows at once. A label passed with its own colon shows two.
  std::string line = label + ": ";
  while (line.size() < 22) line += ' ';
  return line + value + "\n";
}

// Collects what a message prints to the info and verbose channels. The capture has to exist before
// the print call, and its text is taken before it goes out of scope.
std::string printed(DtAssistantMsg const& m, bool withHeader = false) {
  CaptureNotify out({&QORRti::DtInfo, &QORRti::DtVerbose}, 3);
  if (withHeader)
    m.print();
  else
    m.printData();
  return out.text();
}

// The three addresses and three ports all differ, so a swapped pair shows up in the bytes. In the
// observation request the UDP port 4000 (0fa0) comes before the TCP port 4001 (0fa1), then the
// forwarder port 5000 (1388).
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

// Sets just the handle and the texts; the other members keep the defaults of StateTestFederate
// until a test assigns them.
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
  // The two constructor arguments are the continuous and the halt flag, which land at bytes 34 and
  // 35. The one-byte interaction count sits at 32, the run flag at 33 and the observing flag at
  // 36, the last byte of the 37.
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
  // The host name "hosta" takes 6 bytes with its terminator behind the fixed 89, which makes 95,
  // or 5f in the length field. The removal time of -1 travels as ffffffff.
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
  // The length is 191 (bf): 114 fixed bytes, one 46-byte federate record and 31 bytes of text.
  // Each federate text is closed by a ";" and each list by a zero byte, so the type "T" travels as
  // 543b00 and an empty LBTS as 3b00.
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
  // This report describes a single federate, so its texts are plain zero-terminated strings
  // without the ";" of the federation report. The fixed 75 bytes and texts of 4, 2, 2 and 2 give
  // 85, or 55 in the length field.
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
  // Federate 4 is put in first, but the map hands the federates out by handle, so 2 is written
  // before 4. Federate 2 has no times, which makes the LBTS list ";1.0;": an empty piece, then the
  // value of 4.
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
  // The pending set is given as 3, 1 and written as 1, 3, because std::set keeps it sorted. Three
  // 4-byte handles and texts of 4 and 6 bytes bring the fixed 28 to 50 (32 in hex).
  auto m = std::make_unique<DtAssistantSyncPtUpdateMsg>();
  m->setFederationName("Fed");
  m->setSyncPtName("ready");
  m->setIsRemoval(false);
  m->setPendingAndAchieved({{3, 1}, {2}});
  return m;
}

MsgPtr execState() {
  // One federation with two federates: 36 fixed bytes, 6 for the federation's handle and count, 21
  // for each federate and 14 of names, 98 in all (62 in hex). The count list {2} has to add up to
  // the number of federates. A failed expectation here is recorded against the test that called,
  // which then carries on.
  auto m = std::make_unique<DtAssistantExecStateMsg>();
  EXPECT_TRUE(m->setAllData(1, {1}, {"Fed"}, {2}, {10, 11}, {"A", "B"}, {"h1", "h2"},
                            {addr("10.0.0.1"), addr("10.0.0.2")}, {4, 3}));
  return m;
}

// Holds the arguments of setAllData and getAllData as members, so one object can fill a message or
// receive its contents. The starting values are those of the forwarder row in the golden table.
// Tests copy them and change one member to make a report inconsistent.
struct ForwarderData {
  // There is one forwarder entry, one dorazad and two clients, where the clients include the
  // dorazad. The dorazad comes first in the client lists, so index 0 describes it and index 1 the
  // federate.
  unsigned int n = 1, e = 1, c = 2;
  Strings ids{"7"}, names{"F1"}, hosts{"h"};
  DtAssistantForwarderStateMsg::AddrPairs addrs{{addr("10.0.0.1"), addr("192.168.0.1")}};
  std::vector<int> ports{6000};
  // These lists run in parallel with the addresses and numbers below: one index means the same
  // client throughout. The dorazad's type, arguments and federation are empty, which puts empty
  // strings inside the packed texts.
  Strings cNames{"dorazad", "fed"}, cTypes{"", "T"}, cProc{"dorazad", "p"}, cPids{"11", "12"}, cArgs{"", "-x"},
      cHosts{"h", "h2"}, cFeds{"", "Fed"};
  std::vector<QORRti::DtInetAddr> cAddrs{addr("10.0.0.1"), addr("10.0.0.2")};
  std::vector<int> handles{0, 3};
  std::vector<unsigned int> connIds{5, 6};
  std::vector<int> queue{0, 50};
  std::vector<DtHlaVersionId> versions{0, 4};
  std::vector<DtAssistantMsgFederateStatus> status{DtAssistantFederateStatusNone, DtAssistantFederateJoined};

  // Returns what setAllData answers, so a test can check a refusal as well as a success.
  bool fill(DtAssistantForwarderStateMsg& m) const {
    return m.setAllData(n, ids, names, hosts, addrs, ports, e, c, cNames, cTypes, cProc, cPids, cArgs, cHosts, cAddrs,
                        cFeds, handles, connIds, queue, versions, status);
  }
  // Replaces the members with what the message holds. Reading a fresh message leaves zero counts
  // and empty lists, so the starting values do not linger.
  void read(DtAssistantForwarderStateMsg const& m) {
    m.getAllData(n, ids, names, hosts, addrs, ports, e, c, cNames, cTypes, cProc, cPids, cArgs, cHosts, cAddrs, cFeds,
                 handles, connIds, queue, versions, status);
  }
};

MsgPtr forwarderState() {
  // The 186 bytes (ba) are 48 fixed, 34 for the forwarder's two addresses and port, 26 for each of
  // the two clients, and texts of 7 and 45 bytes.
  auto m = std::make_unique<DtAssistantForwarderStateMsg>();
  EXPECT_TRUE(ForwarderData().fill(*m));
  return m;
}

// A row carries a maker instead of a message, so the table can stay constant while the test alters
// the message it gets. The bytes are written in hex, where blanks and split literals only group
// the digits.
struct Golden {
  char const* what;
  std::function<MsgPtr()> make;
  char const* bytes;
  std::string print;  // what printData prints
};

// Built at the first call and shared afterwards. The length word, the first four bytes of each
// frame, covers the header too, so a changed text or count means changing that word as well.
std::vector<Golden> const& goldenRows() {
  static std::vector<Golden> const rows = {
      {"13 latency test request",
       latencyRequest,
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
      {"17 persistent observation with a connection",
       stateObserve,
       "0000005f 00000000 11 00 0015 00000000"
       "00000000 0a000001 00000000 00000000  00000000 ef010203 00000000 00000000"
       "00000000 0a000009 00000000 00000000  000009c4 00000004 ffffffff 0fa0 0fa1 1388 0006"
       "00 01 01 02 01 686f73746100",
       {L("Is Observed", "TRUE") + L("Is Single View", "TRUE") + L("Time State Update Interval (ms)", "2500") +
        L("Is LogRequest", "FALSE") + L("Type of Observed Target", "Persistent") +
        L("Connection", "hosta (10.0.0.1), 4001, 239.1.2.3 [10.0.0.9], 4000, Forwarder: 5000")}},
      {"20 network test enable",
       [] {
         // The handle takes 4 bytes and the switch 1 behind the 16-byte header, hence the length
         // 21 (15 in hex). The labels expected for this kind end in a colon themselves and so
         // print two.
         auto m = std::make_unique<DtAssistantNetworkTestEnableMsg>();
         m->setFederationHandle(3);
         m->setEnableTesting(true);
         return MsgPtr(m.release());
       },
       "00000015 00000000 14 00 0015 00000000 00000003 01",
       {L("Federation Handle:", "3") + L("Enable Testing:", "TRUE")}},
      {"21 federation with one federate",
       federationState,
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
      {"22 federate removal",
       federateState,
       "00000055 00000000 16 00 0015 00000000 00000000 0a000005 00000000 00000000"
       "00000009 00000004 00000003 00000004 0004 0002 0002 0002 000000000000 0002 0001"
       "01 00 00 01 00 0000 01 04 46656400 5400 4e00 6800",
       {L("Connection ID:", "9") + L("Federation Name:", "Fed") + L("Federate Type:", "T") + L("Federate Name:", "N") +
        L("Federate Handle:", "3") + L("Federate Host IP:", "10.0.0.5") + L("Federate Hostname:", "h") +
        L("Is Reconnecting:", "TRUE") + L("Is Disconnected:", "FALSE") + L("Is Removal:", "TRUE") +
        L("Is Test Enabled:", "TRUE") + L("Is Test In Progress:", "FALSE") + L("Is Continuous Test:", "FALSE") +
        L("Number of Initiated Tests:", "2") + L("Number of Test Reports:", "1")}},
      {"23 time states of two federates",
       timeState,
       "0000003e 00000000 17 00 0015 00000000 00000004 0002 0006 0006 0006 00000002 00000004 00 01 01 00"
       "3b312e303b00 3b302e353b00 3b312e303b00 46656400",
       {L("Federation Name:", "Fed") + L("Federate Handle:", "2") + L("  Is Regulating:", "FALSE") +
        L("  Is Constrained:", "TRUE") + L("  LBTS:", "") + L("  Look Ahead:", "") + L("  Time:", "") +
        L("Federate Handle:", "4") + L("  Is Regulating:", "TRUE") + L("  Is Constrained:", "FALSE") +
        L("  LBTS:", "1.0") + L("  Look Ahead:", "0.5") + L("  Time:", "1.0")}},
      {"24 synchronization point",
       syncPoint,
       "00000032 00000000 18 00 0015 00000000 00000000 0002 0001 0004 0006 00000001 00000003 00000002"
       "46656400 726561647900",
       {L("Federation Name:", "Fed") + L("Sync Point Name:", "ready") + L("Is Removal:", "FALSE") +
        L("Pending Federate 1", "1") + L("Pending Federate 2", "3") + L("Achieved Federate 1", "2")}},
      {"26 dorazad state",
       execState,
       "00000062 00000000 1a 00 0015 00000000 0001 0002 00000004 00000004 00000004 00000006"
       "00000000 0a000001 00000000 00000000 00000000 0a000002 00000000 00000000"
       "00000001 0000000a 0000000b 0002 04 03 46656400 41004200 683100683200",
       {L("Number of Federations: %d", "1") + L("Number of Federates: %d", "2")}},
      {"27 forwarder with a dorazad and a federate",
       forwarderState,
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
         // Two bytes for the level follow the 16-byte header, so the frame is 18 bytes (12 in
         // hex); the kind 250 shows as fa.
         auto m = std::make_unique<DtAssistantExecObserveRspMsg>();
         m->setNotifyLevel(3);
         return MsgPtr(m.release());
       },
       "00000012 00000000 fa 00 0015 00000000 0003",
       {L("Notify Level:", "3")}},
  };
  return rows;
}

}  // namespace

// Takes each row from its maker to bytes, compares them with the table, then sends the same bytes
// through the receiver and compares the printed text. The bytes prove the layout for sending; the
// equal text proves that receiving finds the same values.
TEST(AssistantStateMsgs, GoldenBytesRoundTripAndPrint) {
  NotifyStateGuard guard;
  for (auto const& row : goldenRows()) {
    SCOPED_TRACE(row.what);
    MsgPtr m = row.make();
    // Stops the test here, since the next lines dereference the message.
    ASSERT_NE(m, nullptr);
    // Both sides go through hexOf, so the grouping in the table does not matter and a mismatch
    // prints as readable hex.
    EXPECT_EQ(hexOf(bytesOf(*m)), hexOf(hex(row.bytes)));
    // Taken before a trailer is added, so the later comparisons also show that a trailer does not
    // change the printed data.
    std::string text = printed(*m);
    EXPECT_EQ(text, row.print);

    // Received as it is and as an assistant-to-assistant message with a trailer behind the body.
    for (bool trailer : {false, true}) {
      SCOPED_TRACE(trailer ? "with trailer" : "local");
      // This changes m itself, so the local pass has to run first. The trailer stays on for the
      // header print after the loop.
      if (trailer) m->setCompId(5);
      Received r(bytesOf(*m));
      int status = -1;
      MsgPtr got = read(r, status);
      ASSERT_EQ(status, DtAssistantReadOk);
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(typeid(*got), typeid(*m));
      // The message must use the received buffer directly: the address of its bytes is that of r.
      EXPECT_EQ(reinterpret_cast<char*>(got->netRep()), r.data());
      EXPECT_EQ(printed(*got), text);
      // Without a trailer there is no component id to read, and the answer is -1.
      EXPECT_EQ(got->compId(), trailer ? 5 : -1);
      MsgPtr copy(got->clone(true)), empty(got->clone(false));
      // Wiping the received bytes shows that clone(true) made its own copy, which must still print
      // the same. From here on got lies over zeros, so it is not used again.
      std::memset(r.data(), 0, r.size);
      EXPECT_EQ(printed(*copy), text);
      EXPECT_EQ(typeid(*empty), typeid(*m));
      EXPECT_EQ(empty->msgKind(), m->msgKind());
      // The clone without contents keeps the type and kind but drops the trailer, even in the pass
      // where the original has one.
      EXPECT_EQ(empty->trailerSize(), 0u);
    }
    // The header print names the kind.
    std::string whole = printed(*m, true);
    // Only the name of the kind is looked for, so the rest of the header print may change freely.
    EXPECT_NE(whole.find(DtAssistantMsg::kindToString(m->msgKind())), std::string::npos) << whole;
  }
}

// Every kind made by the factory is a new message of its fixed size.
TEST(AssistantStateMsgs, FactoryMakesEveryKind) {
  // The sizes are those of the fixed parts, header included. The short-frame cases in the next
  // test cut exactly one byte below them, so a layout change has to be made in both places.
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
    // Bytes 0 to 15 are the header, which holds the length and kind and so is not zero. What
    // follows must be cleared, because the counts and sizes there would otherwise announce data
    // that is not present.
    for (int i = 16; i < c.size; ++i) EXPECT_EQ(b[i], 0) << i;
    QORRti::DtString why;
    // A new message must also pass the check for consistent counts; with zero counts the fixed
    // part alone is enough.
    EXPECT_TRUE(m->wellFormed(why)) << why.c_str();
  }
}

// Frames shorter than their kind's fixed part, and counts or sizes that point past the bytes, are dropped by the
// receiver before any handler reads them.
TEST(AssistantStateMsgs, ShortFramesAndCountsBeyondTheBytesRefused) {
  // A case damages a frame in one of two ways. A positive cutTo shortens it and ignores at and
  // value; a cutTo of 0 keeps the length and overwrites one 16-bit field, so that the frame
  // promises more than it carries.
  struct Case {
    char const* what;
    std::function<MsgPtr()> make;
    int cutTo;       // > 0: the frame ends there
    int at;          // else: a 16-bit field at this offset
    unsigned value;  // is given this value
    // A piece of the expected warning. It ties the refusal to the intended check, as another check
    // could drop the same frame.
    char const* why;
  };
  // The text cases raise a size by 8 or 9, more than the gap of at most 7 bytes that may lie
  // before a trailer. The host name goes from 6 to 14, for example, which still runs past the body
  // once the frame is padded. For a 32-bit size the offset picks a half: 1 at offset 16 means a
  // payload of 65536.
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
      // Works on a copy of the bytes, so the undamaged message stays available for the trailer
      // pass.
      Bytes b = bytesOf(*m);
      if (c.cutTo > 0) {
        b.resize(static_cast<std::size_t>(c.cutTo));
        // The length in the header is corrected to the new size, high byte first: 36 becomes 00 00
        // 00 24. Otherwise the frame would contradict its own length and could be dropped for that
        // reason instead of for being too short.
        b[0] = b[1] = 0, b[2] = static_cast<unsigned char>(c.cutTo >> 8), b[3] = static_cast<unsigned char>(c.cutTo);
      } else {
        // Fields are in network byte order, so the high byte goes first: 14 at offset 82 is
        // written as 00 0e.
        b[c.at] = static_cast<unsigned char>(c.value >> 8), b[c.at + 1] = static_cast<unsigned char>(c.value);
      }
      if (trailer) {
        // The same body with a trailer behind it: the trailer's bytes never count as the body's.
        auto rebuilt = MsgPtr(m->clone(false));
        // The empty clone has only its fixed size, so it must grow to the damaged body's length
        // before the copy; otherwise memcpy would write past its end.
        rebuilt->changeSize(static_cast<int>(b.size()));
        std::memcpy(rebuilt->netRep(), b.data(), b.size());
        // Follows the copy because memcpy also brings in the old header with the length of the
        // bare body. The trailer is then added behind that body.
        rebuilt->setCompId(1);
        b = bytesOf(*rebuilt);
      }
      // Made anew in each pass and before the read, so the text holds just the warnings of this
      // frame.
      CaptureNotify warn(QORRti::DtWarn, 1);
      Received r(b);
      int status = -1;
      MsgPtr got = read(r, status);
      EXPECT_EQ(status, DtAssistantReadNoMessage) << (trailer ? "with trailer" : "local");
      EXPECT_EQ(got, nullptr);
      // The warning must appear with and without a trailer, which shows that the counts are
      // measured against the body and not the whole frame.
      EXPECT_NE(warn.text().find(c.why), std::string::npos) << warn.text();
    }
  }
}

namespace {

// Casting to a reference throws std::bad_cast for the wrong type, so a mistaken kind fails the
// test at once. The result refers into m and is valid only while m lives.
template <class M>
M const& as(MsgPtr const& m) {
  return dynamic_cast<M const&>(*m);
}

// Reads four bytes in network order from a copy of the message: 00 00 00 06 gives 6. The offset
// counts from the start of the header.
unsigned int u32At(DtAssistantMsg const& m, int at) {
  Bytes b = bytesOf(m);
  return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

}  // namespace

// Follows one observation request through empty, filled and refused states. The steps share the
// message m, so their order matters: the length and name checks rely on the connection set just
// before them.
TEST(AssistantStateObserveMsg, ConnectionAndHostName) {
  NotifyStateGuard guard;
  DtAssistantStateObserveMsg m;
  EXPECT_EQ(m.length(), 89);
  // The record notes which of its setters are called. A request that was never given a connection
  // must call none of them and leave the caller's record alone.
  StateTestConnection untouched;
  m.getConnection(untouched, addr("10.9.9.9"));
  EXPECT_TRUE(untouched.calls.empty());
  EXPECT_EQ(printed(m).find(L("Connection", "0.0.0.0, 0")) != std::string::npos, true) << printed(m);

  // The family follows the TCP address, or the UDP address when the TCP address is the any-address.
  StateTestConnection v6 = sampleConnection();
  v6.tcp = addr("fe80::5");
  m.setConnection(v6);
  // Offset 68 holds the address family, 4 or 6. Here the IPv6 TCP address decides, although the
  // UDP address is still IPv4.
  EXPECT_EQ(u32At(m, 68), 6u);
  StateTestConnection anyTcp = sampleConnection();
  anyTcp.tcp = addr("::");
  m.setConnection(anyTcp);
  // The TCP address "::" names no host, so the IPv4 UDP address decides and the family is 4.
  EXPECT_EQ(u32At(m, 68), 4u);

  m.setConnection(sampleConnection());
  // The fixed 89 bytes plus "hosta" and its terminator give 95. The size field counts the
  // terminator, hence 6.
  EXPECT_EQ(m.length(), 95);
  EXPECT_EQ(m.hostNameSize(), 6u);
  EXPECT_NE(printed(m).find(L("Connection", "hosta (10.0.0.1), 4001, 239.1.2.3 [10.0.0.9], 4000, Forwarder: 5000")),
            std::string::npos)
      << printed(m);
  StateTestConnection got;
  m.getConnection(got, addr("10.9.9.9"));
  // The order of the calls is checked as well as the values, so rearranging them in getConnection
  // would fail here.
  EXPECT_EQ(got.calls, (std::vector<std::string>{"tcp", "udp", "udpPort", "tcpPort", "fwdPort", "udpIf", "localUdpIf",
                                                 "dorazad", "host"}));
  EXPECT_EQ(got.tcp.toDtString(false), QORRti::DtString("10.0.0.1"));
  EXPECT_EQ(got.udp.toDtString(false), QORRti::DtString("239.1.2.3"));
  EXPECT_EQ(got.udpIf.toDtString(false), QORRti::DtString("10.0.0.9"));
  // The local interface is not taken from the message: it is the address the reader passed in,
  // which is why it differs from 10.0.0.9.
  EXPECT_EQ(got.localUdpIf.toDtString(false), QORRti::DtString("10.9.9.9"));
  EXPECT_EQ(got.tcpP, 4001);
  EXPECT_EQ(got.udpP, 4000);
  EXPECT_EQ(got.fwdP, 5000);
  EXPECT_TRUE(got.dorazad);
  EXPECT_EQ(got.host, QORRti::DtString("hosta"));
  EXPECT_TRUE(got.hostAsGiven);

  m.setHostName("");
  // An empty name still sends its terminator, so the length is 90 and not the 89 of a message
  // whose name was never set.
  EXPECT_EQ(m.length(), 90);
  EXPECT_EQ(m.hostNameSize(), 1u);
  EXPECT_TRUE(m.hostName().isEmpty());
  m.setDefunctRemovalTime(-1);
  EXPECT_EQ(m.getDefunctRemovalTime(), -1);

  // Values too wide for their fields are refused and leave the message as it was.
  Bytes before = bytesOf(m);
  StateTestConnection wide = sampleConnection();
  // The port has 16 bits and holds at most 65535. The target type below has one byte, so 256 is
  // the first value refused.
  wide.tcpP = 70000;
  EXPECT_THROW(m.setConnection(wide), QORRti::DtException);
  EXPECT_THROW(m.setTargetType(static_cast<DtAssistantStateObserveType>(256)), QORRti::DtException);
  EXPECT_EQ(bytesOf(m), before);

  // The values 3 and 255 fit the byte but have no name. They are stored and printed as "Unknown",
  // not refused.
  struct Target {
    unsigned int type;
    char const* text;
  } const targets[] = {{0, "RTI Exec"}, {1, "Hubrelay"}, {2, "Persistent"}, {3, "Unknown"}, {255, "Unknown"}};
  for (auto const& t : targets) {
    m.setTargetType(static_cast<DtAssistantStateObserveType>(t.type));
    EXPECT_NE(printed(m).find(L("Type of Observed Target", t.text)), std::string::npos) << t.type;
  }
}

TEST(AssistantFederationStateMsg, NoFederationsAndFomModules) {
  // Kept until the end of the test as the message in which no text was ever set; the last check
  // depends on that.
  DtAssistantFederationStateMsg none;
  none.setNoFederations(true);
  EXPECT_EQ(none.length(), 114);
  EXPECT_TRUE(none.noFederations());
  EXPECT_EQ(none.numFederates(), 0u);

  // The modules travel as one text joined by ";". Sizes include the terminator: "a.xml;b.xml" is
  // 11 characters and 12 bytes. An empty module leaves ";;" in the text and is skipped on reading,
  // so the list read can be shorter than the list written.
  struct Case {
    std::list<QORRti::DtString> modules;
    char const* text;
    unsigned int size;
    std::list<QORRti::DtString> read;
  } const cases[] = {
      {{"a.xml", "b.xml"}, "a.xml;b.xml", 12, {"a.xml", "b.xml"}},
      {{"a.xml", "", "b.xml"}, "a.xml;;b.xml", 13, {"a.xml", "b.xml"}},
      {{}, "", 1, {}},
  };
  for (auto const& c : cases) {
    DtAssistantFederationStateMsg m;
    m.setFomModules(c.modules);
    EXPECT_EQ(m.textSize(DtAssistantFederationStateMsg::FomModulesText), c.size);
    EXPECT_EQ(std::string(m.textPtr(DtAssistantFederationStateMsg::FomModulesText)), c.text);
    // Starts with an entry to show that reading appends to the caller's list. That holds even for
    // the empty text of size 1; a text of size 0 clears the list instead.
    std::list<QORRti::DtString> read{"kept"};
    m.getFomModules(read);
    std::list<QORRti::DtString> want{"kept"};
    want.insert(want.end(), c.read.begin(), c.read.end());
    EXPECT_EQ(read, want) << c.text;
  }
  // No modules text at all clears the caller's list.
  std::list<QORRti::DtString> cleared{"x"};
  none.getFomModules(cleared);
  EXPECT_TRUE(cleared.empty());
}

// Works through writing, rewriting, merging and refusing with the messages m and once. Later steps
// build on the records in have and on the contents of once, so a step moved elsewhere changes what
// the following ones see.
TEST(AssistantFederationStateMsg, FederatesWrittenInHandleOrderAndMerged) {
  NotifyStateGuard guard;
  auto makeFeds = [](std::vector<int> handles) {
    std::map<int, StateTestFederate> feds;
    for (int h : handles) {
      StateTestFederate f = federate(h, "T", ("N" + std::to_string(h)).c_str(), "h");
      f.hostAddr = addr("10.0.0.5");
      // Federate 5 is the one without an LBTS, which the merge below needs in order to show how an
      // empty text is treated. The connection id is 100 plus the handle, so a record can be traced
      // to its federate.
      f.lbts = h == 5 ? "" : "2.0";
      f.conn = 100 + h;
      feds[h] = f;
    }
    return feds;
  };
  DtAssistantFederationStateMsg m;
  // Given as 7, 2, 5 and stored in a map, which yields 2, 5, 7. The name list must follow the same
  // order, since a federate's texts are found by position.
  m.setFederateStates(makeFeds({7, 2, 5}));
  std::vector<DtAssistantFederateStateValues> v;
  m.federateStateValues(v);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].handle, 2);
  EXPECT_EQ(v[1].handle, 5);
  EXPECT_EQ(v[2].handle, 7);
  EXPECT_EQ(std::string(m.textPtr(DtAssistantFederationStateMsg::FederateNamesText)), "N2;N5;N7;");

  // Writing fewer federates again gives the bytes of a message written once.
  DtAssistantFederationStateMsg once;
  once.setFederationName("Fed");
  once.setFederateStates(makeFeds({2, 5}));
  DtAssistantFederationStateMsg twice;
  twice.setFederationName("Fed");
  // Four federates are replaced by two, so the records and the text lists both shrink. Left-over
  // bytes or an old length would make the result differ from the message written once.
  twice.setFederateStates(makeFeds({1, 2, 3, 4}));
  twice.setFederateStates(makeFeds({2, 5}));
  EXPECT_EQ(hexOf(bytesOf(twice)), hexOf(bytesOf(once)));

  // Merged into a map holding 2, 3 and 9: 2 is updated, 5 created, both heartbeated; 3 and 9 are stale. An empty
  // text in the report keeps the record's own value.
  std::map<int, StateTestFederate> have;
  // The old texts of federate 2 let the test see each one replaced. Records 3 and 9 are known to
  // the map but absent from the report.
  have[2] = federate(2, "old", "old", "old");
  have[3] = federate(3, "", "", "");
  have[9] = federate(9, "", "", "");
  have[2].lbts = "1.0";
  std::set<unsigned int> stale;
  // Handles that are in the map but not in the report are collected in stale. The set is optional:
  // the second call passes a null pointer.
  once.getUpdatedFederateStates(have, "Fed", &stale);
  EXPECT_EQ(stale, (std::set<unsigned int>{3, 9}));
  ASSERT_EQ(have.count(5), 1u);
  EXPECT_TRUE(have[2].heartbeated);
  EXPECT_TRUE(have[5].heartbeated);
  EXPECT_FALSE(have[3].heartbeated);
  EXPECT_EQ(have[2].name, QORRti::DtString("N2"));
  EXPECT_EQ(have[2].lbts, QORRti::DtString("2.0"));
  EXPECT_EQ(have[5].lbts, QORRti::DtString(""));
  EXPECT_EQ(have[5].federation, QORRti::DtString("Fed"));
  EXPECT_EQ(have[5].conn, 105u);
  // The report has an empty LBTS for federate 5, so merging it again must not erase the value set
  // here.
  have[5].lbts = "9.9";
  once.getUpdatedFederateStates(have, "Fed", nullptr);
  EXPECT_EQ(have[5].lbts, QORRti::DtString("9.9"));

  // Values too wide are refused before anything changes; test counts past 16 bits are sent as 65535, with a
  // warning naming the count (issue 35: never their low bits).
  Bytes before = bytesOf(once);
  auto wide = makeFeds({2});
  // One bit beyond the 32-bit connection id. The shift needs an unsigned long of 64 bits.
  wide[2].conn = 1ul << 33;
  EXPECT_THROW(once.setFederateStates(wide), QORRti::DtException);
  wide = makeFeds({2});
  // The HLA version has one byte, so the largest value it can hold is 255.
  wide[2].hla = 300;
  EXPECT_THROW(once.setFederateStates(wide), QORRti::DtException);
  EXPECT_EQ(bytesOf(once), before);
  wide = makeFeds({2});
  wide[2].initiated = 70000;
  // 65543 would be 7 if only its low 16 bits were sent. Expecting 65535 tells a capped count from
  // a cut one.
  wide[2].reports = 65536 + 7;
  CaptureNotify warn(QORRti::DtWarn, 1);
  once.setFederateStates(wide);
  v.clear();
  once.federateStateValues(v);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].numInitiatedTests, 65535u);
  EXPECT_EQ(v[0].numTestReports, 65535u);
  EXPECT_NE(warn.text().find("federate initiated tests holds at most 65535; 70000 is sent as 65535"), std::string::npos)
      << warn.text();
  EXPECT_NE(warn.text().find("federate test reports holds at most 65535; 65543 is sent as 65535"), std::string::npos)
      << warn.text();

  // Handles and the forwarder port travel in 32 bits: negative ones come back as they were sent.
  auto negative = makeFeds({2});
  // The map orders by signed value, so -3 comes before 2 and is the first record read back.
  negative[-3] = federate(-3, "T", "Nm", "h");
  once.setFederateStates(negative);
  v.clear();
  once.federateStateValues(v);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].handle, -3);
  EXPECT_EQ(v[1].handle, 2);
  StateTestConnection c = sampleConnection();
  c.fwdP = -1;
  once.setConnection(c);
  StateTestConnection back;
  once.getConnection(back, addr("0.0.0.0"), addr("0.0.0.0"));
  EXPECT_EQ(back.fwdP, -1);
}

// Two federates' records through a message, the first holding "a;b" in the text given, the second "two".
template <class Msg, class Values>
void expectSeparatorTextGoesEmpty(QORRti::DtString Values::*text, void (Msg::*set)(std::vector<Values> const&),
                                  void (Msg::*get)(std::vector<Values>&) const) {
  // Without the special handling the list would read "a;b;two;" and the second federate would get
  // "b". With it the list is ";two;", so the first reads an empty text and the second its own.
  std::vector<Values> sent(2);
  sent[0].handle = 1;
  sent[1].handle = 2;
  sent[0].*text = "a;b";
  sent[1].*text = "two";
  Msg m;
  (m.*set)(sent);
  std::vector<Values> got;
  (m.*get)(got);
  // Asserted because the next lines index both records.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].*text, QORRti::DtString(""));
  EXPECT_EQ(got[1].*text, QORRti::DtString("two"));
}

// The federates' texts travel as ";"-separated lists: a value holding a ";" goes as an empty piece, so the
// federates after it still read their own values.
TEST(AssistantFederateTexts, AValueHoldingTheSeparatorNeverShiftsTheLaterFederates) {
  using F = DtAssistantFederateStateValues;
  // Pointers to members let one helper run for each text. The handles are the same in every round,
  // and only the text under test is filled in.
  for (QORRti::DtString F::*text :
       {&F::federateType, &F::federateName, &F::federateHostName, &F::lbts, &F::lookAhead, &F::time})
    expectSeparatorTextGoesEmpty(text, &DtAssistantFederationStateMsg::setFederateStateValues,
                                 &DtAssistantFederationStateMsg::federateStateValues);
  using T = DtAssistantFederateTimeValues;
  for (QORRti::DtString T::*text : {&T::lbts, &T::lookAhead, &T::time})
    expectSeparatorTextGoesEmpty(text, &DtAssistantTimeStateMsg::setFederateTimeValues,
                                 &DtAssistantTimeStateMsg::federateTimeValues);
}

// Checks that a report can still grow after its trailer exists: the component id and source host
// are set first, the federates and connection afterwards. The receiver must then find both the
// body and the trailer intact.
TEST(AssistantFederationStateMsg, RelayedFromAnIpv6Dorazad) {
  DtAssistantFederationStateMsg m;
  m.setCompId(12);
  // The connection read back below names its host "dorhost", the source host, and not the "hosta"
  // of the sample connection.
  m.setSourceHost("dorhost");
  StateTestConnection c = sampleConnection();
  c.tcp = addr("fd00::1");
  c.udp = addr("ff15::7");
  c.udpIf = addr("fd00::9");
  std::map<int, StateTestFederate> feds;
  feds[4] = federate(4, "T", "N", "h");
  // The federate's address belongs to the same family as the connection's, which the message
  // records once as 6.
  feds[4].hostAddr = addr("fd00::4");
  m.setFederateStates(feds);
  m.setConnection(c);
  EXPECT_EQ(m.addressFamily(), 6u);
  Received r(bytesOf(m));
  int status = -1;
  MsgPtr got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  auto const& g = as<DtAssistantFederationStateMsg>(got);
  StateTestConnection back;
  // The second argument becomes the local interface and the third the public address. The record
  // therefore sees one call more than for an observation request, "public" at the end.
  g.getConnection(back, addr("fd00::2"), addr("2001:db8::1"));
  EXPECT_EQ(back.calls, (std::vector<std::string>{"tcp", "udp", "udpPort", "tcpPort", "fwdPort", "udpIf", "localUdpIf",
                                                  "dorazad", "host", "public"}));
  EXPECT_EQ(back.tcp.toDtString(false), QORRti::DtString("fd00::1"));
  EXPECT_EQ(back.udp.toDtString(false), QORRti::DtString("ff15::7"));
  EXPECT_EQ(back.host, QORRti::DtString("dorhost"));
  EXPECT_TRUE(back.hostAsGiven);
  EXPECT_EQ(back.publicAddr.toDtString(false), QORRti::DtString("2001:db8::1"));
  EXPECT_EQ(back.fwdP, 5000);
  // Merging into an empty map creates the record for federate 4, with the address taken from the
  // report.
  std::map<int, StateTestFederate> have;
  g.getUpdatedFederateStates(have, "Fed", nullptr);
  EXPECT_EQ(have[4].hostAddr.toDtString(false), QORRti::DtString("fd00::4"));
  EXPECT_EQ(g.compId(), 12);
}

TEST(AssistantFederateStateMsg, AddressesAndCounters) {
  NotifyStateGuard guard;
  DtAssistantFederateStateMsg m;
  m.setFederateHostIp(addr("fd00::4"));
  // In this report the address family is at offset 36, behind the 16-byte address at 16 and the
  // connection id at 32.
  EXPECT_EQ(u32At(m, 36), 6u);
  EXPECT_EQ(m.federateHostIp().toDtString(false), QORRti::DtString("fd00::4"));
  // The counters past 16 bits are sent as 65535, with a warning naming the counter, never as their low bits
  // (issue 35).
  struct Count {
    // The value 65535 is the boundary: it fits, so it must arrive without a warning. With 65536
    // the cap and the warning begin.
    unsigned int given, sent;
    bool warned;
  };
  for (Count const& c : {Count{65535, 65535, false}, Count{65536 + 7, 65535, true}, Count{70000, 65535, true},
                         Count{0xFFFFFFFFu, 65535, true}, Count{12, 12, false}}) {
    SCOPED_TRACE(c.given);
    CaptureNotify warn(QORRti::DtWarn, 1);
    m.setNumInitiatedTests(c.given);
    m.setNumTestReports(c.given);
    EXPECT_EQ(m.numInitiatedTests(), c.sent);
    EXPECT_EQ(m.numTestReports(), c.sent);
    std::string const text = warn.text();
    // Both counters get the same value, so the name in the warning is what tells them apart. The
    // comparison works both ways: the text must be there when warned is set and missing when it is
    // not.
    for (char const* field : {"NumInitiatedTests", "NumTestReports"})
      EXPECT_EQ(text.find(std::string(field) + " holds at most 65535; " + std::to_string(c.given)) != std::string::npos,
                c.warned)
          << text;
  }
  EXPECT_THROW(m.setConnectionId(1ul << 32), QORRti::DtException);
  EXPECT_THROW(m.setHlaVersion(256), QORRti::DtException);
  // The id was never set successfully, so it is still 0 after the refusal.
  EXPECT_EQ(m.connectionId(), 0u);
  // The texts are tails: each one resizes in place and the later ones move.
  m.setFederationName("Federation");
  m.setFederateName("N");
  m.setFederationName("F");
  EXPECT_EQ(m.federationName(), QORRti::DtString("F"));
  EXPECT_EQ(m.federateName(), QORRti::DtString("N"));
  EXPECT_EQ(m.length(), 75 + 2 + 2);  // "F" and "N", the unset texts take no bytes
}

TEST(AssistantTimeStateMsg, MergeAndRewrite) {
  DtAssistantTimeStateMsg empty;
  empty.setFederateTimeStates(std::map<int, StateTestFederate>());
  // Even without federates the three text lists each send a terminator: 28 + 3 is 31. The name
  // "Fed" then adds 4 bytes.
  EXPECT_EQ(empty.length(), 31);
  empty.setFederationName("Fed");
  EXPECT_EQ(empty.length(), 35);
  // The federation name's size is 32 bits: a name longer than 65535 bytes is kept whole.
  DtAssistantTimeStateMsg longName;
  // With the terminator this is 70001 bytes, more than a 16-bit size could express.
  std::string const big(70000, 'f');
  longName.setFederationName(QORRti::DtString(big.c_str()));
  EXPECT_EQ(longName.federationNameSize(), 70001u);
  EXPECT_EQ(longName.length(), 28 + 70001);
  EXPECT_EQ(std::string(longName.federationName().c_str()), big);

  MsgPtr m = timeState();
  std::map<int, StateTestFederate> have;
  // The type is not part of a time report, so a value stored here must survive the merge. The LBTS
  // is part of it and gets overwritten, even by an empty text.
  have[2] = federate(2, "kept", "", "");
  have[2].lbts = "old";
  as<DtAssistantTimeStateMsg>(m).getFederateTimeStates(have);
  ASSERT_EQ(have.size(), 2u);
  EXPECT_TRUE(have[2].constrained);
  EXPECT_EQ(have[2].lbts, QORRti::DtString(""));  // an empty piece is a value here
  EXPECT_EQ(have[2].type, QORRti::DtString("kept"));
  EXPECT_EQ(have[4].handle, 4);
  EXPECT_TRUE(have[4].regulating);
  EXPECT_EQ(have[4].lookAhead, QORRti::DtString("0.5"));

  // Rewriting with other federates gives the bytes of a message written once.
  DtAssistantTimeStateMsg twice;
  twice.setFederationName("Fed");
  std::map<int, StateTestFederate> three;
  // Three federates with longer times are written first, so that the second call has to shorten
  // both the records and the texts.
  for (int h : {1, 2, 3}) three[h] = federate(h, "", "", ""), three[h].time = "12.5";
  twice.setFederateTimeStates(three);
  std::map<int, StateTestFederate> two;
  two[4] = federate(4, "", "", ""), two[4].regulating = true, two[4].lbts = "1.0", two[4].lookAhead = "0.5",
  two[4].time = "1.0";
  two[2] = federate(2, "", "", ""), two[2].constrained = true;
  twice.setFederateTimeStates(two);
  EXPECT_EQ(hexOf(bytesOf(twice)), hexOf(bytesOf(*m)));

  // A text without its ";" leaves the remaining federates empty.
  Bytes b = bytesOf(*m);
  // The fixed 28 bytes and two 6-byte records put the LBTS text at 40, so its second ";" is at 44.
  // The sizes stay right and the frame is accepted; only the splitting notices the change.
  b[44] = 'x';  // the LBTS text ";1.0;" becomes ";1.0x"
  Received r(b);
  int status = -1;
  MsgPtr got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  std::vector<DtAssistantFederateTimeValues> v;
  as<DtAssistantTimeStateMsg>(got).federateTimeValues(v);
  ASSERT_EQ(v.size(), 2u);
  // The piece of federate 4 has no closing ";" and is dropped. The time list is a text of its own,
  // so that value is still read.
  EXPECT_EQ(v[1].lbts, QORRti::DtString(""));
  EXPECT_EQ(v[1].time, QORRti::DtString("1.0"));
}

TEST(AssistantSyncPtUpdateMsg, RewriteAndReadInto) {
  DtAssistantSyncPtUpdateMsg twice;
  twice.setFederationName("Fed");
  twice.setSyncPtName("ready");
  // Five handles are written before the final three. The texts lie behind the handles, so they
  // must move forward when the lists shrink.
  twice.setPendingAndAchieved({{1, 2, 3, 4, 5}, {}});
  twice.setPendingAndAchieved({{3, 1}, {2}});
  EXPECT_EQ(hexOf(bytesOf(twice)), hexOf(bytesOf(*syncPoint())));
  // Reading adds to the sets the caller brings: the 9 stays next to 1 and 3.
  std::pair<std::set<int>, std::set<int>> sets{{9}, {}};
  twice.getPendingAndAchieved(sets);
  EXPECT_EQ(sets.first, (std::set<int>{1, 3, 9}));
  EXPECT_EQ(sets.second, (std::set<int>{2}));
  twice.setIsRemoval(true);
  // The removal flag of this report takes a whole 32-bit word at offset 16, unlike the one-byte
  // flags of the federate report.
  EXPECT_EQ(u32At(twice, 16), 1u);
  EXPECT_TRUE(twice.isRemoval());
}

// Covers the bulk setter, the setters of single regions and those of single counts. The bulk
// setter lays the message out anew, while a region setter writes within the space already laid out
// and so cannot make the message longer.
TEST(AssistantExecStateMsg, SetAllDataConsistency) {
  NotifyStateGuard guard;
  DtAssistantExecStateMsg m;
  // The variables start with values that do not belong to the message, so the checks below show
  // that getAllData replaces them with nothing when there is nothing to read.
  unsigned int f = 99;
  std::vector<unsigned int> fh{1}, counts{1}, h{1};
  Strings fn{"x"}, n{"x"}, hn{"x"};
  std::vector<QORRti::DtInetAddr> a{addr("1.2.3.4")};
  std::vector<DtHlaVersionId> v{1};
  m.getAllData(f, fh, fn, counts, h, n, hn, a, v);
  EXPECT_EQ(f, 0u);
  EXPECT_TRUE(fh.empty() && fn.empty() && counts.empty() && h.empty() && n.empty() && hn.empty() && a.empty() &&
              v.empty());
  // An entirely empty report succeeds and stays at the fixed 36 bytes.
  EXPECT_TRUE(m.setAllData(0, {}, {}, {}, {}, {}, {}, {}, {}));
  EXPECT_EQ(m.length(), 36);

  // Two federations without federates: no address to take the family from, so the result is false, though the
  // message is complete.
  DtAssistantExecStateMsg empty;
  EXPECT_FALSE(empty.setAllData(2, {1, 2}, {"A", "B"}, {0, 0}, {}, {}, {}, {}, {}));
  EXPECT_EQ(empty.numFederations(), 2u);
  EXPECT_EQ(empty.numFederates(), 0u);
  EXPECT_EQ(empty.addressFamily(), 0u);
  // Two federations take 6 bytes each for handle and count, and "A" and "B" take 2 each with their
  // terminators.
  EXPECT_EQ(empty.length(), 36 + 12 + 4);
  std::vector<QORRti::DtString> names;
  empty.federationNames(names);
  EXPECT_EQ(names, (Strings{"A", "B"}));
  // A region setter writes the values it is given from the start of its region; more than the region holds, or
  // a text setter given another number of names than its count, writes nothing and says so.
  MsgPtr two = execState();
  auto& t = dynamic_cast<DtAssistantExecStateMsg&>(*two);
  // Reference for the refusals that follow; each of them must leave these bytes alone.
  Bytes kept = bytesOf(t);
  EXPECT_FALSE(t.setFederateHandles({1, 2, 3}));
  EXPECT_FALSE(t.setFederationHandles({1, 2}));
  EXPECT_FALSE(t.setFederateHlaVersions({1, 2, 3}));
  // An empty list is refused for the counts and the addresses, whereas an empty list of federation
  // handles below is accepted and writes nothing.
  EXPECT_FALSE(t.setNumFederatesInEachFederation({}));
  EXPECT_FALSE(t.setFederateHostAddresses({}));
  EXPECT_FALSE(t.setFederateNames({"A"}));
  EXPECT_FALSE(t.setFederationNames({"Fed", "G"}));
  // The number of names is right here, but "Federation" needs 11 bytes and the region was laid out
  // for the 4 of "Fed".
  EXPECT_FALSE(t.setFederationNames({"Federation"}));
  EXPECT_EQ(bytesOf(t), kept);
  EXPECT_TRUE(t.setFederationHandles({}));
  EXPECT_EQ(bytesOf(t), kept);
  // One handle for two federates: the first is overwritten and the second keeps its 11.
  EXPECT_TRUE(t.setFederateHandles({12}));
  EXPECT_TRUE(t.setFederateHlaVersions({1}));
  // Writing one IPv6 address also switches the family of the message to 6, although the second
  // address is not given.
  EXPECT_TRUE(t.setFederateHostAddresses({addr("fd00::5")}));
  // The new names need 4 bytes and the region has 6, so they fit and the message keeps its length.
  EXPECT_TRUE(t.setFederateHostNames({"x", "y"}));
  EXPECT_EQ(t.length(), static_cast<int>(kept.size()));
  std::vector<unsigned int> handles;
  t.federateHandles(handles);
  EXPECT_EQ(handles, (std::vector<unsigned int>{12, 11}));
  std::vector<DtHlaVersionId> versionsRead;
  t.federateHlaVersions(versionsRead);
  EXPECT_EQ(versionsRead, (std::vector<DtHlaVersionId>{1, 3}));
  EXPECT_EQ(t.addressFamily(), 6u);
  Strings hostsRead;
  t.federateHostNames(hostsRead);
  EXPECT_EQ(hostsRead[0], QORRti::DtString("x"));
  EXPECT_EQ(hostsRead[1], QORRti::DtString("y"));

  // Inconsistent or too wide: nothing changes.
  struct Case {
    // A null warning means the case checks only the refusal, not a text.
    char const* what;
    std::function<bool(DtAssistantExecStateMsg&)> call;
    char const* warning;
  } const cases[] = {
      {"two handles, one name",
       [](DtAssistantExecStateMsg& x) {
         return x.setAllData(2, {1, 2}, {"A"}, {0, 0}, {}, {}, {}, {}, {});
       },
       nullptr},
      {"counts for other federates",
       [](DtAssistantExecStateMsg& x) {
         return x.setAllData(1, {1}, {"A"}, {2}, {10}, {"a"}, {"h"}, {addr("1.1.1.1")}, {4});
       },
       nullptr},
      {"more federates than a 16-bit count holds",
       [](DtAssistantExecStateMsg& x) {
         // The first number that no longer fits 16 bits. The lists are all filled to that length,
         // so the refusal comes from the size and not from lists that disagree.
         std::size_t const n = 65536;
         return x.setAllData(1, {1}, {"A"}, {static_cast<unsigned int>(n)}, std::vector<unsigned int>(n, 7),
                             Strings(n, "a"), Strings(n, "h"), std::vector<QORRti::DtInetAddr>(n, addr("1.1.1.1")),
                             std::vector<DtHlaVersionId>(n, 4));
       },
       "65536 federates do not fit 16-bit counts; refused"},
      {"an HLA version of 300",
       [](DtAssistantExecStateMsg& x) {
         return x.setAllData(1, {1}, {"A"}, {1}, {10}, {"a"}, {"h"}, {addr("1.1.1.1")}, {300});
       },
       "HLA version 300 does not fit its byte; refused"},
      {"a negative HLA version",
       [](DtAssistantExecStateMsg& x) {
         return x.setAllData(1, {1}, {"A"}, {1}, {10}, {"a"}, {"h"}, {addr("1.1.1.1")}, {-1});
       },
       "HLA version -1 does not fit its byte; refused"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    DtAssistantExecStateMsg x;
    CaptureNotify warn(QORRti::DtWarn, 1);
    EXPECT_FALSE(c.call(x));
    // A refused call must not have enlarged the message before it found the fault.
    EXPECT_EQ(x.length(), 36);
    if (c.warning) {
      EXPECT_NE(warn.text().find(c.warning), std::string::npos) << warn.text();
    }
  }
  // Set alone, values wider than their fields are refused and nothing is written (issue 35: never their low bits):
  // a region setter with a warning naming the value, a count or size setter with DtException naming its field.
  {
    // Filled with valid data first, since a region setter needs a region to write to.
    DtAssistantExecStateMsg x;
    EXPECT_TRUE(x.setAllData(1, {1}, {"A"}, {1}, {10}, {"a"}, {"h"}, {addr("1.1.1.1")}, {4}));
    Bytes const kept = bytesOf(x);
    // The count 65537 is chosen with care: its low 16 bits are 1, the value already stored.
    // Cutting it would leave the bytes unchanged, so the false result and the warning are what
    // prove the refusal.
    struct Region {
      char const* what;
      std::function<bool()> call;
      char const* warning;
    } const regions[] = {
        {"HLA version 256", [&] { return x.setFederateHlaVersions({256}); }, "HLA version 256 does not fit its byte"},
        {"65537 federates in a federation", [&] { return x.setNumFederatesInEachFederation({65536 + 1}); },
         "65537 federates in one federation do not fit 16 bits"},
    };
    for (auto const& r : regions) {
      SCOPED_TRACE(r.what);
      CaptureNotify warn(QORRti::DtWarn, 1);
      EXPECT_FALSE(r.call());
      EXPECT_NE(warn.text().find(r.warning), std::string::npos) << warn.text();
      EXPECT_EQ(bytesOf(x), kept);
    }
    // The federate names size is chosen the same way: 2 above 32 bits has the low part 2, which is
    // the stored size of "a". Shifting by 32 and 33 needs a 64-bit unsigned long.
    struct Field {
      char const* field;
      std::function<void()> call;
    } const fields[] = {
        {"NumFederations", [&] { x.setNumFederations(70000); }},
        {"NumFederates", [&] { x.setNumFederates(65536 + 2); }},
        {"FederationNamesSize", [&] { x.setFederationNamesSize(1ul << 32); }},
        {"FederateNamesSize", [&] { x.setFederateNamesSize((1ul << 32) + 2); }},
        {"FederateHostNamesSize", [&] { x.setFederateHostNamesSize(1ul << 33); }},
    };
    for (auto const& f : fields) {
      SCOPED_TRACE(f.field);
      // Caught by hand instead of with EXPECT_THROW, because the message of the exception has to
      // name the field.
      try {
        f.call();
        ADD_FAILURE() << "taken";
      } catch (QORRti::DtException const& e) {
        EXPECT_NE(std::string(e.what()).find(f.field), std::string::npos) << e.what();
      }
      EXPECT_EQ(bytesOf(x), kept);
    }
    // The widest version a byte holds is still accepted and comes back unchanged, not as a
    // negative number.
    EXPECT_TRUE(x.setFederateHlaVersions({255}));
    std::vector<DtHlaVersionId> versions;
    x.federateHlaVersions(versions);
    EXPECT_EQ(versions, (std::vector<DtHlaVersionId>{255}));
  }

  // Filled again with fewer federates: shorter by exactly the difference, the second set read back.
  MsgPtr big = execState();
  auto& e = dynamic_cast<DtAssistantExecStateMsg&>(*big);
  int before = e.length();
  EXPECT_TRUE(e.setAllData(1, {5}, {"Fed"}, {1}, {10}, {"A"}, {"h1"}, {addr("10.0.0.1")}, {4}));
  // The federate left out took 21 bytes for address, handle and version, 2 for the name "B" and 3
  // for the host "h2".
  EXPECT_EQ(e.length(), before - (21 + 2 + 3));
  e.getAllData(f, fh, fn, counts, h, n, hn, a, v);
  EXPECT_EQ(fh, (std::vector<unsigned int>{5}));
  EXPECT_EQ(h, (std::vector<unsigned int>{10}));
  EXPECT_EQ(hn, (Strings{"h1"}));
  // A text setter never writes texts longer than the region's byte count.
  EXPECT_FALSE(e.setFederateNames({"ABCDEFGH"}));
  // The region holds the 2 bytes of "A". "Z" fits exactly and an empty name needs 1 byte, while
  // the 9 bytes of the name refused above do not fit.
  EXPECT_TRUE(e.setFederateNames({"Z"}));
  EXPECT_TRUE(e.setFederateNames({""}));
}

TEST(AssistantExecObserveRspMsg, TrailerAfterTheGap) {
  DtAssistantExecObserveRspMsg m;
  EXPECT_EQ(m.length(), 18);
  m.setCompId(42);
  // The trailer starts at a multiple of 8: 18 is padded by 6 to 24, and the 62 bytes of the
  // trailer follow.
  EXPECT_EQ(m.length(), 18 + 6 + 62);
  EXPECT_EQ(m.compId(), 42);
  // A level outside 0-65535 is refused, naming its field, and the level before it stays (issue 35: never its low
  // 16 bits).
  m.setNotifyLevel(3);
  // The low 16 bits of 65539 are 3, the level already set, so the value alone could not show a
  // cut. The exception is what the test relies on.
  for (int level : {65536 + 3, -1}) {
    SCOPED_TRACE(level);
    try {
      m.setNotifyLevel(level);
      ADD_FAILURE() << "taken";
    } catch (QORRti::DtException const& e) {
      EXPECT_NE(std::string(e.what()).find("field NotifyLevel"), std::string::npos) << e.what();
    }
    EXPECT_EQ(m.notifyLevel(), 3);
  }
  m.setNotifyLevel(65535);
  EXPECT_EQ(m.notifyLevel(), 65535);
}

// Goes from an empty report through one forwarder alone to three clients, then back to two, and
// uses that last state for the refusals. Blocks that need an untouched message make their own.
TEST(AssistantForwarderStateMsg, ListsTextAndRefusals) {
  NotifyStateGuard guard;
  DtAssistantForwarderStateMsg fresh;
  EXPECT_EQ(fresh.length(), 48);
  EXPECT_EQ(fresh.toString(), QORRti::DtString("\n"));
  ForwarderData none;
  // The object starts with the sample data, so zero counts and empty lists afterwards must come
  // from the message.
  none.read(fresh);
  EXPECT_EQ(none.n + none.e + none.c, 0u);
  EXPECT_TRUE(none.ids.empty() && none.cAddrs.empty() && none.handles.empty());

  // Keeps the forwarder entry and clears both client counts and all client lists. The counts and
  // lists must be cleared together to give a consistent report.
  ForwarderData alone;
  alone.e = alone.c = 0;
  alone.cNames = alone.cTypes = alone.cProc = alone.cPids = alone.cArgs = alone.cHosts = alone.cFeds = {};
  alone.cAddrs = {};
  alone.handles = alone.queue = {};
  alone.connIds = {};
  alone.versions = {};
  alone.status = {};
  DtAssistantForwarderStateMsg one;
  EXPECT_TRUE(alone.fill(one));
  // One forwarder takes 34 bytes, two addresses of 16 and a port of 2, and its texts "7", "F1" and
  // "h" take 2, 3 and 2. Empty client lists add nothing, not even a terminator.
  EXPECT_EQ(one.length(), 48 + 34 + 2 + 3 + 2);
  EXPECT_EQ(
      one.toString(),
      QORRti::DtString("\nThis Forwarder (F1, h, 10.0.0.1(192.168.0.1):6000)\n has no forwarder connections.\n\n"));

  ForwarderData three;
  three.c = 3;
  // Adds the third client's entry to six text lists; its host and numbers follow below. Each list
  // needs its entry, as they are matched by position.
  for (auto* s : {&three.cNames, &three.cTypes, &three.cProc, &three.cPids, &three.cArgs, &three.cFeds})
    s->push_back("c");
  three.cHosts.push_back("h3");
  three.cAddrs.push_back(addr("10.0.0.3"));
  three.handles.push_back(4);
  three.connIds.push_back(7);
  three.queue.push_back(1);
  three.versions.push_back(4);
  three.status.push_back(DtAssistantFederateNotJoined);
  DtAssistantForwarderStateMsg m;
  EXPECT_TRUE(three.fill(m));
  // The dorazad count of 1 splits the clients: the first is listed as a dorazad and the other two
  // as federates.
  EXPECT_EQ(m.toString(),
            QORRti::DtString("\nThis Forwarder (F1, h, 10.0.0.1(192.168.0.1):6000)\n has no forwarder "
                             "connections.\ndorazad Connections:\n   h, 10.0.0.1\nFederate Connections: \n"
                             "   h2, 10.0.0.2\n   h3, 10.0.0.3\n\n"));

  // Filled again with fewer clients: shorter by exactly the difference, the fields read back the second set.
  int before = m.length();
  EXPECT_TRUE(ForwarderData().fill(m));
  // The third client used 26 bytes of numbers and address, six texts "c" of 2 bytes each and the
  // host "h3" of 3.
  EXPECT_EQ(m.length(), before - (26 + 2 + 2 + 2 + 2 + 2 + 3 + 2));
  ForwarderData back;
  back.read(m);
  EXPECT_EQ(back.cHosts, (Strings{"h", "h2"}));
  EXPECT_EQ(back.handles, (std::vector<int>{0, 3}));
  EXPECT_EQ(back.queue, (std::vector<int>{0, 50}));
  EXPECT_EQ(back.status,
            (std::vector<DtAssistantMsgFederateStatus>{DtAssistantFederateStatusNone, DtAssistantFederateJoined}));

  // Refused, and the message left as it was: mixed families, no forwarder entry, more dorazads than clients.
  Bytes filled = bytesOf(m);
  struct Case {
    char const* what;
    std::function<void(ForwarderData&)> edit;
  } const cases[] = {
      {"IPv6 client beside IPv4 forwarders", [](ForwarderData& d) { d.cAddrs[1] = addr("fd00::2"); }},
      {"no forwarder entry",
       [](ForwarderData& d) {
         // The forwarder lists are emptied along with the count, so the report agrees with itself
         // and is refused for having no forwarder.
         d.n = 0;
         d.ids = d.names = d.hosts = {};
         d.addrs = {};
       }},
      {"more dorazads than clients", [](ForwarderData& d) { d.e = 3; }},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    ForwarderData d;
    c.edit(d);
    EXPECT_FALSE(d.fill(m));
    EXPECT_EQ(bytesOf(m), filled);
  }
  // Ports or connection ids of another length than their count are not written and their regions keep zero
  // bytes; the message is complete all the same, so the sender sends it.
  {
    ForwarderData d;
    // The port list is empty for one forwarder, and the connection ids number one for two clients.
    // Neither is copied in part, so even the 9 is absent afterwards.
    d.ports = {};
    d.connIds = {9};
    DtAssistantForwarderStateMsg partial;
    EXPECT_TRUE(d.fill(partial));
    ForwarderData got;
    got.read(partial);
    EXPECT_EQ(got.ports, (std::vector<int>{0}));
    EXPECT_EQ(got.connIds, (std::vector<unsigned int>{0, 0}));
    EXPECT_EQ(got.cHosts, (Strings{"h", "h2"}));
    // Every setter of a number region writes nothing for a vector of the wrong length and returns true; the
    // address setters return false.
    Bytes kept = bytesOf(partial);
    // The result true does not mean that something was written; the comparison of the bytes below
    // is what shows that nothing was.
    EXPECT_TRUE(partial.setForwarderPorts({1, 2}));
    EXPECT_TRUE(partial.setClientFederateHandles({1}));
    EXPECT_TRUE(partial.setClientConnectionIds({}));
    EXPECT_TRUE(partial.setClientConnectionQueueStatus({1}));
    EXPECT_TRUE(partial.setClientHlaVersions({1, 2, 3}));
    EXPECT_TRUE(partial.setClientFederateStatus({DtAssistantFederateJoined}));
    EXPECT_FALSE(partial.setClientAddrs({addr("10.0.0.9")}));
    EXPECT_FALSE(partial.setForwarderAddrs({}));
    EXPECT_EQ(bytesOf(partial), kept);
  }
  // A port, federate handle, HLA version or federate status too wide for its field is refused with a warning
  // naming it, by the whole report and by its region setter, and nothing changes (issue 35: never its low bits).
  {
    // Each case tries the same kind of value twice: widen puts it into a full report, and region
    // passes it to the setter of that field alone.
    struct Case {
      char const* what;
      std::function<void(ForwarderData&)> widen;
      std::function<bool(DtAssistantForwarderStateMsg&)> region;
      // Looked for only after the full report. It may be just the beginning of the text, such as
      // "client federate handle 65", which matches 65537. The region call is checked for the
      // general refusal text.
      char const* warning;
    } const cases[] = {
        {"forwarder port 70000", [](ForwarderData& d) { d.ports[0] = 70000; },
         [](DtAssistantForwarderStateMsg& x) { return x.setForwarderPorts({70000}); }, "forwarder port 70000"},
        {"forwarder port -1", [](ForwarderData& d) { d.ports[0] = -1; },
         [](DtAssistantForwarderStateMsg& x) { return x.setForwarderPorts({-1}); }, "forwarder port -1"},
        {"client federate handle 65537", [](ForwarderData& d) { d.handles[1] = 65537; },
         [](DtAssistantForwarderStateMsg& x) {
           return x.setClientFederateHandles({65536 + 9, 3});
         },
         "client federate handle 65"},
        {"client HLA version 260", [](ForwarderData& d) { d.versions[1] = 256 + 4; },
         [](DtAssistantForwarderStateMsg& x) {
           // Only the second version is too wide. The first is valid and differs from the stored
           // 0, so writing it before checking the whole list would show in the bytes.
           return x.setClientHlaVersions({3, 0x1FF});
         },
         "client HLA version"},
        {"client federate status 0x101",
         [](ForwarderData& d) { d.status[1] = static_cast<DtAssistantMsgFederateStatus>(0x100 + 1); },
         [](DtAssistantForwarderStateMsg& x) {
           return x.setClientFederateStatus(
               {DtAssistantFederateJoined, static_cast<DtAssistantMsgFederateStatus>(0x100 + 1)});
         },
         "client federate status 257"},
    };
    for (auto const& c : cases) {
      SCOPED_TRACE(c.what);
      DtAssistantForwarderStateMsg x;
      ASSERT_TRUE(ForwarderData().fill(x));
      Bytes const kept = bytesOf(x);
      ForwarderData d;
      c.widen(d);
      {
        // Each call has its own capture in its own block, so the warning of the first cannot
        // satisfy the check of the second.
        CaptureNotify warn(QORRti::DtWarn, 1);
        EXPECT_FALSE(d.fill(x));
        EXPECT_NE(warn.text().find(c.warning), std::string::npos) << warn.text();
      }
      EXPECT_EQ(bytesOf(x), kept);
      {
        CaptureNotify warn(QORRti::DtWarn, 1);
        EXPECT_FALSE(c.region(x));
        EXPECT_NE(warn.text().find("does not fit its field; refused"), std::string::npos) << warn.text();
      }
      EXPECT_EQ(bytesOf(x), kept);
    }
  }
  // The queue status, a running level, is kept at 0-65535, with a warning; the rest of the report goes.
  {
    // Unlike the handles and versions above, a queue level out of range is brought to the nearest
    // end: 70000 becomes 65535 and -1 becomes 0. A null warning here means that nothing may be
    // printed at all.
    struct Case {
      int given, sent;
      char const* warning;
    } const cases[] = {{70000, 65535, "client connection queue status holds at most 65535; 70000 is sent as 65535"},
                       {-1, 0, "queue status -1 is sent as 0"},
                       {65535, 65535, nullptr},
                       {7, 7, nullptr}};
    for (auto const& c : cases) {
      SCOPED_TRACE(c.given);
      CaptureNotify warn(QORRti::DtWarn, 1);
      ForwarderData d;
      d.queue[1] = c.given;
      EXPECT_TRUE(d.fill(m));
      back.read(m);
      EXPECT_EQ(back.queue[1], c.sent);
      // The neighbouring field of the same client shows that the rest of the report was still
      // written.
      EXPECT_EQ(back.handles[1], 3);
      if (c.warning)
        EXPECT_NE(warn.text().find(c.warning), std::string::npos) << warn.text();
      else
        EXPECT_EQ(warn.text(), "");
      // The region setter must cap in the same way as the full report. The value now goes to the
      // first client, and the 5 behind it must arrive unchanged.
      EXPECT_TRUE(m.setClientConnectionQueueStatus({c.given, 5}));
      back.read(m);
      EXPECT_EQ(back.queue, (std::vector<int>{c.sent, 5}));
    }
  }
}

// Whether a message class answers minSize() itself.
template <class T, class = void>
struct HasMinSize : std::false_type {};
// Chosen when minSize() can be called on a const T. If it cannot, the substitution fails without
// an error and the general template above answers false.
template <class T>
struct HasMinSize<T, std::void_t<decltype(std::declval<T const&>().minSize())>> : std::true_type {};

TEST(AssistantLatencyTestMsgs, RequestStatusAndEnable) {
  NotifyStateGuard guard;
  DtAssistantChangeLatencyTestModeMsg m;
  EXPECT_EQ(m.length(), 37);
  m.setRunTest(true);
  // Byte 33 is the run flag, directly behind the one-byte interaction count.
  EXPECT_EQ(bytesOf(m)[33], 1);
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    // The count has a single byte, so 300 is lowered to 255 and reported, not refused as the
    // handle below is.
    m.setNumInteractions(300);
    EXPECT_EQ(m.numInteractions(), 255u);
    EXPECT_NE(warn.text().find("300 interactions asked for, 255 is the most"), std::string::npos) << warn.text();
  }
  EXPECT_THROW(m.setFederationHandle(1ul << 32), QORRti::DtException);

  // A request placed over received bytes writes its continuous and halt flags again: a byte of 7 becomes 1, a 0
  // stays 0, the other bytes stay as they came.
  Bytes b = bytesOf(m);
  b[34] = 7;
  Received r(b);
  // Placed over the buffer directly, without the receiver. The constructor writes into those
  // bytes, so the changes are visible through r.
  DtAssistantChangeLatencyTestModeMsg placed(reinterpret_cast<DtNetAssistantMsgHeader const*>(r.data()),
                                             reinterpret_cast<QORRti::DtBufferPlaceHolder*>(r.data()));
  EXPECT_TRUE(placed.continuousUpdate());
  EXPECT_FALSE(placed.shouldHaltContinuous());
  EXPECT_EQ(r.data()[34], 1);
  EXPECT_EQ(r.data()[35], 0);
  EXPECT_EQ(r.data()[33], 1);
  // The same bytes once more, this time through the factory, to show that the ordinary way of
  // receiving also turns the 7 into 1.
  Received again(b);
  int status = -1;
  MsgPtr got = read(again, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  EXPECT_EQ(bytesOf(*got)[34], 1);
  EXPECT_TRUE(as<DtAssistantChangeLatencyTestModeMsg>(got).continuousUpdate());
  // A frame cut before the flags is placed without a write past its end.
  Bytes cut(b.begin(), b.begin() + 30);
  // The lowest byte of the length is set to match the 30 bytes. The receiver would refuse such a
  // frame as shorter than 37, so the message is placed by hand to reach the constructor.
  cut[3] = 30;
  Received shortFrame(cut);
  DtAssistantChangeLatencyTestModeMsg over(reinterpret_cast<DtNetAssistantMsgHeader const*>(shortFrame.data()),
                                           reinterpret_cast<QORRti::DtBufferPlaceHolder*>(shortFrame.data()));
  EXPECT_EQ(over.length(), 30);
  // The continuous flag would be at byte 34, beyond the end, and is answered as false instead of
  // being read.
  EXPECT_FALSE(over.continuousUpdate());

  {
    // A negative count goes as 0, with a warning naming it, never as 4 billion (issue 35).
    CaptureNotify warn(QORRti::DtWarn, 1);
    DtAssistantTestMgrStatusMsg s(true, false, false, false, -3, 4, 0, 0);
    EXPECT_EQ(s.length(), 36);
    EXPECT_EQ(s.numTestsInitiated(), 0u);
    EXPECT_EQ(s.numTestReports(), 4u);
    EXPECT_EQ(s.federationHdl(), 0u);
    EXPECT_NE(warn.text().find("NumTestsInitiated holds no negative count; -3 is sent as 0"), std::string::npos)
        << warn.text();
    // The valid count of 4 must not cause a warning, so only the negative one is named.
    EXPECT_EQ(warn.text().find("NumTestReports"), std::string::npos) << warn.text();
  }
  {
    // A handle beyond 32 bits is refused, naming it, rather than cut to another federation's or federate's
    // (issue 35); the widest that fit go whole.
    struct Case {
      // One handle at a time is too wide, so the name in the exception tells which was checked.
      // Cut to 32 bits, the first would become 5, a handle that another federation may have.
      unsigned long federation, federate;
      char const* field;
    } const cases[] = {{(1ul << 32) + 5, 7, "FederationHdl"}, {5, (3ul << 32) + 7, "FederateHdl"}};
    for (auto const& c : cases) {
      SCOPED_TRACE(c.field);
      try {
        DtAssistantTestMgrStatusMsg s(true, true, true, true, 0, 0, c.federation, c.federate);
        // Reached only if the constructor accepts the handle. When it throws, the object never
        // comes into being.
        ADD_FAILURE() << "made";
      } catch (QORRti::DtException const& e) {
        EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
      }
    }
    DtAssistantTestMgrStatusMsg s(true, true, true, true, 0, 0, 0xFFFFFFFFul, 7);
    EXPECT_EQ(s.federationHdl(), 0xFFFFFFFFul);
    EXPECT_EQ(s.federateHdl(), 7u);
    // The federate handle is the last word, bytes 32 to 35, so its lowest byte is the last of the
    // message.
    EXPECT_EQ(bytesOf(s)[35], 7);
  }
  // The status has no size query of its own (the network test switch has one); both constructors make 36 bytes.
  static_assert(!HasMinSize<DtAssistantTestMgrStatusMsg>::value);
  static_assert(HasMinSize<DtAssistantNetworkTestEnableMsg>::value);
  EXPECT_EQ(DtAssistantTestMgrStatusMsg().length(), 36);
  EXPECT_EQ(DtAssistantTestMgrStatusMsg(false, false, false, false, 0, 0, 0, 0).length(), 36);

  DtAssistantNetworkTestEnableMsg off;
  off.setEnableTesting(false);
  EXPECT_EQ(off.length(), 21);
  EXPECT_NE(printed(off).find(L("Enable Testing:", "FALSE")), std::string::npos) << printed(off);
}

// Takes an averaged report through encoding, sending, changing in place and decoding, and then
// gives the decoder damaged bytes. The names, the handle and the two times set here are the values
// that must survive.
TEST(AssistantLatencyTestMsgs, ReportPayload) {
  DtAveragedLatencyTestReport report;
  report.setInitiatorFedName("initiator");
  report.setRecipientFedName("recipient");
  report.setFederationHandle(3);
  report.setAverageReliableRoundTripTime(1234);
  report.setAverageBestEffortInitiatorSendInteractionUSecs(17);
  DtAssistantLatencyReportMsg m(report);
  unsigned int size = report.sizeRequiredToDecode();
  EXPECT_EQ(m.length(), 20 + static_cast<int>(size));
  EXPECT_EQ(m.totalSize(), size);
  EXPECT_EQ(m.minSize(), m.length());
  // The report is encoded a second time without the message, into a buffer of the size it asks
  // for. The payload must equal that byte for byte.
  std::vector<unsigned char> encoded(size);
  report.encodeToMsg(encoded.data());
  EXPECT_EQ(Bytes(m.payload(), m.payload() + size), encoded);

  Received r(bytesOf(m));
  int status = -1;
  MsgPtr got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  DtAveragedLatencyTestReport back;
  as<DtAssistantLatencyReportMsg>(got).get(back);
  EXPECT_EQ(back.federationHandle(), 3u);
  EXPECT_EQ(back.averageReliableRoundTripTime(), 1234u);
  QORRti::DtString name;
  back.recipientFedName(name);
  EXPECT_EQ(name, QORRti::DtString("recipient"));

  // Changes one time inside the encoded payload: the 17 becomes 99, and the round trip time of
  // 1234 must stay.
  m.setTime(DtBestEffortInitiatorSend, 99);
  DtAveragedLatencyTestReport timed;
  m.get(timed);
  EXPECT_EQ(timed.averageBestEffortInitiatorSendInteractionUSecs(), 99);
  EXPECT_EQ(timed.averageReliableRoundTripTime(), 1234u);

  // Empties the payload down to the fixed 20 bytes, adds a trailer and fills the payload again.
  // The body grows in front of the trailer, and the component id must still be found.
  m.resize(0);
  EXPECT_EQ(m.length(), 20);
  m.setCompId(1);
  m.set(report);
  EXPECT_EQ(m.compId(), 1);
  EXPECT_EQ(m.totalSize(), size);

  // Placed over bytes whose payload size claims more than there is, the decoder sees only what is there.
  Bytes b = bytesOf(DtAssistantLatencyReportMsg(report));
  // Byte 16 is the highest of the payload size, so the message now claims at least 268435456
  // bytes. It is placed by hand because the receiver would drop it.
  b[16] = 0x10;
  Received big(b);
  DtAssistantLatencyReportMsg placed(reinterpret_cast<DtNetAssistantMsgHeader const*>(big.data()),
                                     reinterpret_cast<QORRti::DtBufferPlaceHolder*>(big.data()));
  DtAveragedLatencyTestReport cut;
  placed.get(cut);
  // The bytes present are still the complete report, so it decodes correctly once the claim is
  // limited to them.
  EXPECT_EQ(cut.averageReliableRoundTripTime(), 1234u);
  Bytes shortBytes = bytesOf(DtAssistantLatencyReportMsg(report));
  // Only 10 bytes remain behind the fixed 20, too few for a report, so get throws instead of
  // decoding part of one.
  shortBytes.resize(30);
  shortBytes[3] = 30;
  Received tooShort(shortBytes);
  DtAssistantLatencyReportMsg shortMsg(reinterpret_cast<DtNetAssistantMsgHeader const*>(tooShort.data()),
                                       reinterpret_cast<QORRti::DtBufferPlaceHolder*>(tooShort.data()));
  DtAveragedLatencyTestReport none;
  EXPECT_THROW(shortMsg.get(none), QORRti::DtException);
}

// A count or text size of the federation, federate, time and synchronization-point reports, written alone, that its
// 16 bits cannot hold is refused, naming its field, and nothing changes (issue 35: never its low 16 bits); the
// widest that fits is taken and moves no byte.
TEST(AssistantStateReports, CountsAndSizesSetAloneTooWideAreRefused) {
  // Describes a setter through the base class, so that messages of different types fit one table.
  // The getter widens its result to unsigned long to give them a common type.
  struct Case {
    char const* what;
    std::function<DtAssistantMsg*()> make;
    std::function<void(DtAssistantMsg&, unsigned int)> set;
    std::function<unsigned long(DtAssistantMsg const&)> get;
    char const* field;
  };
  // These helpers cast down to the concrete class and throw on a mismatch. The lambdas in the
  // table capture them by reference, so they must be declared before it and live as long.
  auto fed = [](DtAssistantMsg& m) -> DtAssistantFederationStateMsg& {
    return dynamic_cast<DtAssistantFederationStateMsg&>(m);
  };
  auto one = [](DtAssistantMsg& m) -> DtAssistantFederateStateMsg& {
    return dynamic_cast<DtAssistantFederateStateMsg&>(m);
  };
  auto time = [](DtAssistantMsg& m) -> DtAssistantTimeStateMsg& { return dynamic_cast<DtAssistantTimeStateMsg&>(m); };
  auto sync = [](DtAssistantMsg& m) -> DtAssistantSyncPtUpdateMsg& {
    return dynamic_cast<DtAssistantSyncPtUpdateMsg&>(m);
  };
  auto cfed = [](DtAssistantMsg const& m) -> DtAssistantFederationStateMsg const& {
    return dynamic_cast<DtAssistantFederationStateMsg const&>(m);
  };
  auto cone = [](DtAssistantMsg const& m) -> DtAssistantFederateStateMsg const& {
    return dynamic_cast<DtAssistantFederateStateMsg const&>(m);
  };
  auto ctime = [](DtAssistantMsg const& m) -> DtAssistantTimeStateMsg const& {
    return dynamic_cast<DtAssistantTimeStateMsg const&>(m);
  };
  auto csync = [](DtAssistantMsg const& m) -> DtAssistantSyncPtUpdateMsg const& {
    return dynamic_cast<DtAssistantSyncPtUpdateMsg const&>(m);
  };
  std::vector<Case> const cases = {
      {"federation report: federates", [] { return new DtAssistantFederationStateMsg; },
       [&](DtAssistantMsg& m, unsigned int n) { fed(m).setNumFederates(n); },
       [&](DtAssistantMsg const& m) { return static_cast<unsigned long>(cfed(m).numFederates()); }, "NumFederates"},
      {"federation report: FOM modules size", [] { return new DtAssistantFederationStateMsg; },
       [&](DtAssistantMsg& m, unsigned int n) { fed(m).setFomModulesSize(n); },
       [&](DtAssistantMsg const& m) { return static_cast<unsigned long>(cfed(m).fomModulesSize()); }, "FomModulesSize"},
      {"federate report: type size", [] { return new DtAssistantFederateStateMsg; },
       [&](DtAssistantMsg& m, unsigned int n) { one(m).setFederateTypeSize(n); },
       [&](DtAssistantMsg const& m) { return static_cast<unsigned long>(cone(m).federateTypeSize()); },
       "FederateTypeSize"},
      {"time report: federates", [] { return new DtAssistantTimeStateMsg; },
       [&](DtAssistantMsg& m, unsigned int n) { time(m).setNumFederates(n); },
       [&](DtAssistantMsg const& m) { return static_cast<unsigned long>(ctime(m).numFederates()); }, "NumFederates"},
      {"time report: LBTS size", [] { return new DtAssistantTimeStateMsg; },
       [&](DtAssistantMsg& m, unsigned int n) { time(m).setLbtsStringsSize(n); },
       [&](DtAssistantMsg const& m) { return static_cast<unsigned long>(ctime(m).lbtsStringsSize()); },
       "LbtsStringsSize"},
      {"synchronization point: pending", [] { return new DtAssistantSyncPtUpdateMsg; },
       [&](DtAssistantMsg& m, unsigned int n) { sync(m).setNumPending(n); },
       [&](DtAssistantMsg const& m) { return static_cast<unsigned long>(csync(m).numPending()); }, "NumPending"},
      {"synchronization point: name size", [] { return new DtAssistantSyncPtUpdateMsg; },
       [&](DtAssistantMsg& m, unsigned int n) { sync(m).setSyncPtNameSize(n); },
       [&](DtAssistantMsg const& m) { return static_cast<unsigned long>(csync(m).syncPtNameSize()); },
       "SyncPtNameSize"},
      {"observation request: host name size", [] { return new DtAssistantStateObserveMsg; },
       [](DtAssistantMsg& m, unsigned int n) { dynamic_cast<DtAssistantStateObserveMsg&>(m).setHostNameSize(n); },
       [](DtAssistantMsg const& m) {
         // This class appears in a single row, so it casts in place instead of having a helper of
         // its own.
         return static_cast<unsigned long>(dynamic_cast<DtAssistantStateObserveMsg const&>(m).hostNameSize());
       },
       "HostNameSize"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes over the plain pointer that make returns and frees it at the end of each case.
    std::unique_ptr<DtAssistantMsg> m(c.make());
    int const length = m->length();
    Bytes const kept = bytesOf(*m);
    // The low 16 bits of these values are 4464, 2 and 65535. None is 0, the value in a fresh
    // message, so a cut value would show up in the comparison of the bytes.
    for (unsigned int wide : {70000u, 65536u + 2, 0xFFFFFFFFu}) {
      SCOPED_TRACE(wide);
      try {
        c.set(*m, wide);
        ADD_FAILURE() << "taken";
      } catch (QORRti::DtException const& e) {
        EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
      }
      EXPECT_EQ(bytesOf(*m), kept);
    }
    // The field alone changes and no room is made for what it announces. The message is no longer
    // consistent after this, so it is only asked for the value and its length.
    c.set(*m, 65535);
    EXPECT_EQ(c.get(*m), 65535ul);
    EXPECT_EQ(m->length(), length);
  }
}
