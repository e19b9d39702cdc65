// Notification, pop-up, log, component control, forwarder wait/connect, delete and tick messages: golden bytes
// of every kind, the round trip through a receiver, printing, and refusal of frames that do not hold them.

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "assistantWireBytes.h"
#include "captureNotify.h"

namespace {

using MsgPtr = std::unique_ptr<DtAssistantMsg>;

DtAssistantDfltMsgFactory const& factory() {
  static DtAssistantDfltMsgFactory f;
  return f;
}

MsgPtr read(Received& r, int& status) {
  return MsgPtr(DtAssistantReadFrame(r.data(), static_cast<long>(r.size), factory(), status));
}

// The value printed after "label: " (and its padding) on the line that starts with the label; "<none>" when no
// line does.
std::string printed(std::string const& text, std::string const& label) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.compare(0, label.size() + 2, label + ": ") == 0) {
      std::string value = line.substr(label.size() + 2);
      value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size() : value.find_first_not_of(' '));
      return value;
    }
    at = end + 1;
  }
  return "<none>";
}

std::string printData(DtAssistantMsg const& m) {
  CaptureNotify out({&QORRti::DtInfo, &QORRti::DtVerbose}, 3);
  m.printData();
  return out.text();
}

template <class T>
T* as(MsgPtr const& m) {
  return dynamic_cast<T*>(m.get());
}

std::list<DtLogEntry*> logOf(std::vector<DtLogEntry>& entries) {
  std::list<DtLogEntry*> log;
  for (DtLogEntry& e : entries) log.push_back(&e);
  return log;
}

DtAssistantAwaitingForwardersMsg::Forwarders eastAndWest() {
  DtAssistantAwaitingForwardersMsg::Forwarders f;
  f[{QORRti::DtInetAddr("10.0.0.1"), 5001}] = {"west", false};
  f[{QORRti::DtInetAddr("10.0.0.1"), 5000}] = {"east", true};
  return f;
}

// One message of a kind: how it is built, its bytes, what a receiver reads back and what it prints.
struct GoldenRow {
  char const* what;
  DtAssistantMsgKind kind;
  int minSize;
  std::function<MsgPtr()> build;
  char const* golden;
  std::function<void(MsgPtr const&)> readBack;
  std::vector<std::pair<char const*, char const*>> prints;  // label, value; value null: the label is not printed
};

std::vector<GoldenRow> const& goldenRows() {
  static std::vector<GoldenRow> const rows = {
      {"notify, text only",
       3,
       22,
       [] {
         auto m = std::make_unique<DtAssistantNotifyMsg>();
         m->setNotifyLevel(1);
         m->setText("abc");
         return MsgPtr(std::move(m));
       },
       "0000001a 00000000 03 00 0015 00000000  0001 0004 0000  61626300",
       [](MsgPtr const& m) {
         auto* n = as<DtAssistantNotifyMsg>(m);
         ASSERT_NE(n, nullptr);
         EXPECT_EQ(n->notifyLevel(), 1);
         EXPECT_EQ(n->text(), QORRti::DtString("abc"));
         EXPECT_TRUE(n->sourceName().isEmpty());
         EXPECT_EQ(n->textSize(), 4u);
         EXPECT_EQ(n->sourceNameSize(), 0u);
       },
       {{"Notify Level:", "1"}, {"Text:", "abc"}, {"Source Name:", ""}}},
      {"notify, source name set first",
       3,
       22,
       [] {
         auto m = std::make_unique<DtAssistantNotifyMsg>();
         m->setNotifyLevel(2);
         m->setSourceName("src");
         m->setText("hello");
         return MsgPtr(std::move(m));
       },
       "00000020 00000000 03 00 0015 00000000  0002 0006 0004  68656c6c6f00 73726300",
       [](MsgPtr const& m) {
         auto* n = as<DtAssistantNotifyMsg>(m);
         ASSERT_NE(n, nullptr);
         EXPECT_EQ(n->textPtr() - reinterpret_cast<char const*>(n->netRep()), 22);
         EXPECT_EQ(n->sourceNamePtr() - reinterpret_cast<char const*>(n->netRep()), 28);
         EXPECT_EQ(n->text(), QORRti::DtString("hello"));
         EXPECT_EQ(n->sourceName(), QORRti::DtString("src"));
       },
       {{"Text:", "hello"}, {"Source Name:", "src"}}},
      {"notify level update",
       5,
       18,
       [] {
         auto m = std::make_unique<DtAssistantNtfyLvlUpdateMsg>();
         m->setNotifyLevel(3);
         return MsgPtr(std::move(m));
       },
       "00000012 00000000 05 00 0015 00000000  0003",
       [](MsgPtr const& m) {
         ASSERT_NE(as<DtAssistantNtfyLvlUpdateMsg>(m), nullptr);
         EXPECT_EQ(as<DtAssistantNtfyLvlUpdateMsg>(m)->notifyLevel(), 3);
       },
       {{"Notify Level:", "3"}}},
      {"pop-up",
       8,
       20,
       [] {
         auto m = std::make_unique<DtAssistantPopupMsg>();
         m->set("Oops", "Details");
         return MsgPtr(std::move(m));
       },
       "00000021 00000000 08 00 0015 00000000  0005 0008  4f6f707300 44657461696c7300",
       [](MsgPtr const& m) {
         auto* p = as<DtAssistantPopupMsg>(m);
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(p->text(), QORRti::DtString("Oops"));
         EXPECT_EQ(p->advancedText(), QORRti::DtString("Details"));
       },
       {{"Text:", "Oops"}, {"AdvancedText:", "Details"}}},
      {"pop-up without advanced text",
       8,
       20,
       [] {
         auto m = std::make_unique<DtAssistantPopupMsg>();
         m->setText("Hi");
         return MsgPtr(std::move(m));
       },
       "00000017 00000000 08 00 0015 00000000  0003 0000  486900",
       [](MsgPtr const& m) {
         auto* p = as<DtAssistantPopupMsg>(m);
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(p->advancedTextSize(), 0u);
         EXPECT_TRUE(p->advancedText().isEmpty());
       },
       {{"Text:", "Hi"}, {"AdvancedText:", ""}}},
      {"log enable",
       12,
       18,
       [] {
         auto m = std::make_unique<DtAssistantLogEnableMsg>();
         m->setEnable(true);
         return MsgPtr(std::move(m));
       },
       "00000012 00000000 0c 00 0015 00000000  0001",
       [](MsgPtr const& m) {
         ASSERT_NE(as<DtAssistantLogEnableMsg>(m), nullptr);
         EXPECT_TRUE(as<DtAssistantLogEnableMsg>(m)->isEnable());
       },
       {{"Logging Enable:", "TRUE"}}},
      {"log disable",
       12,
       18,
       [] { return MsgPtr(new DtAssistantLogEnableMsg()); },
       "00000012 00000000 0c 00 0015 00000000  0000",
       [](MsgPtr const& m) { EXPECT_FALSE(as<DtAssistantLogEnableMsg>(m)->isEnable()); },
       {{"Logging Enable:", "FALSE"}}},
      {"log request",
       29,
       20,
       [] {
         auto m = std::make_unique<DtAssistantLogRequestMsg>();
         m->setMaxLogSize(4096);
         return MsgPtr(std::move(m));
       },
       "00000014 00000000 1d 00 0015 00000000  00001000",
       [](MsgPtr const& m) {
         ASSERT_NE(as<DtAssistantLogRequestMsg>(m), nullptr);
         EXPECT_EQ(as<DtAssistantLogRequestMsg>(m)->maxLogSize(), 4096u);
       },
       {}},
      {"log",
       30,
       22,
       [] {
         std::vector<DtLogEntry> entries = {{"ab", 1}, {"cde", 2}};
         auto m = std::make_unique<DtAssistantLogMsg>();
         m->setLog(logOf(entries), 1000);
         return MsgPtr(std::move(m));
       },
       "0000001f 00000000 1e 00 0015 00000000  00000007 0002  01 02  616200 63646500",
       [](MsgPtr const& m) {
         auto* l = as<DtAssistantLogMsg>(m);
         ASSERT_NE(l, nullptr);
         EXPECT_EQ(l->numEntries(), 2u);
         EXPECT_EQ(l->textSize(), 7u);
         QORRti::DtNotifyLevelType level = -1;
         EXPECT_STREQ(l->nextEntry(level), "ab");
         EXPECT_EQ(level, 1);
         EXPECT_STREQ(l->nextEntry(level), "cde");
         EXPECT_EQ(level, 2);
         EXPECT_EQ(l->nextEntry(level), nullptr);
       },
       {{"Number of Entries:", "2"}}},
      {"notify observe",
       35,
       17,
       [] {
         auto m = std::make_unique<DtAssistantNotifyObserveMsg>();
         m->setIsObserved(true);
         return MsgPtr(std::move(m));
       },
       "00000011 00000000 23 00 0015 00000000  01",
       [](MsgPtr const& m) {
         ASSERT_NE(as<DtAssistantNotifyObserveMsg>(m), nullptr);
         EXPECT_TRUE(as<DtAssistantNotifyObserveMsg>(m)->isObserved());
       },
       {{"Is Observed:", "TRUE"}}},
      {"exit",
       6,
       16,
       [] { return MsgPtr(new DtAssistantExitMsg()); },
       "00000010 00000000 06 00 0015 00000000",
       [](MsgPtr const& m) { EXPECT_NE(as<DtAssistantExitMsg>(m), nullptr); },
       {}},
      {"forced shutdown from the tool",
       16,
       18,
       [] {
         auto m = std::make_unique<DtAssistantShutdownMsg>();
         m->setForceShutdown(true);
         m->setIsAssistantToAssistant(true);
         return MsgPtr(std::move(m));
       },
       "00000012 00000000 10 00 0015 00000000  01 01",
       [](MsgPtr const& m) {
         auto* s = as<DtAssistantShutdownMsg>(m);
         ASSERT_NE(s, nullptr);
         EXPECT_TRUE(s->isForceShutdown());
         EXPECT_TRUE(s->isAssistantToAssistant());
       },
       {{"Force Shutdown:", "TRUE"}}},
      {"shutdown asking the user",
       16,
       18,
       [] {
         auto m = std::make_unique<DtAssistantShutdownMsg>();
         m->setIsAssistantToAssistant(true);
         return MsgPtr(std::move(m));
       },
       "00000012 00000000 10 00 0015 00000000  00 01",
       [](MsgPtr const& m) { EXPECT_FALSE(as<DtAssistantShutdownMsg>(m)->isForceShutdown()); },
       {{"Force Shutdown:", "FALSE"}}},
      {"delete command",
       25,
       26,
       [] {
         auto m = std::make_unique<DtAssistantCommandMsg>();
         m->setIsAssistantToAssistant(true);
         m->setCommandType(DtAssistantCommandMsg::DtDeleteFederate);
         m->setTargetAssistantComponentId(3);
         m->setTargetFederateHandle(5);
         m->setTargetFederationHandle(2);
         return MsgPtr(std::move(m));
       },
       "0000001a 00000000 19 00 0015 00000000  0000 0002 0005 03 04 00 01",
       [](MsgPtr const& m) {
         auto* c = as<DtAssistantCommandMsg>(m);
         ASSERT_NE(c, nullptr);
         EXPECT_EQ(c->commandType(), 4);
         EXPECT_EQ(c->targetAssistantComponentId(), 3);
         EXPECT_EQ(c->targetFederationHandle(), 2);
         EXPECT_EQ(c->targetFederateHandle(), 5);
         EXPECT_TRUE(c->isAssistantToAssistant());
         EXPECT_TRUE(c->messageString().isEmpty());
       },
       {{"Command Type:", "TRUE"},
        {"Delete Target:  ", "Assistant (3), Federation(2), Federate(5)"},
        {"Payload contents:", nullptr}}},
      {"command answer",
       25,
       26,
       [] {
         auto m = std::make_unique<DtAssistantCommandMsg>();
         m->setMessageString("0123456789");
         return MsgPtr(std::move(m));
       },
       "00000025 00000000 19 00 0015 00000000  000b 0000 0000 00 00 00 00  3031323334353637383900",
       [](MsgPtr const& m) {
         auto* c = as<DtAssistantCommandMsg>(m);
         ASSERT_NE(c, nullptr);
         EXPECT_EQ(c->messageString(), QORRti::DtString("0123456789"));
         EXPECT_EQ(c->commandType(), 0);
         EXPECT_EQ(c->targetFederationHandle(), 0);
       },
       {{"Command Type:", "FALSE"}, {"Delete Target:  ", nullptr}, {"Payload contents:", "0123456789"}}},
      {"kill command from its values",
       25,
       26,
       [] { return MsgPtr(new DtAssistantCommandMsg(DtAssistantCommandMsg::DtKillComponent, "", 7, 0, 0)); },
       "0000001b 00000000 19 00 0015 00000000  0001 0000 0000 07 03 00 00  00",
       [](MsgPtr const& m) {
         EXPECT_EQ(as<DtAssistantCommandMsg>(m)->targetAssistantComponentId(), 7);
         EXPECT_EQ(as<DtAssistantCommandMsg>(m)->commandType(), 3);
       },
       {{"Command Type:", "TRUE"}, {"Delete Target:  ", nullptr}, {"Payload contents:", ""}}},
      {"show dialog",
       31,
       17,
       [] { return MsgPtr(new DtAssistantShowDialogMsg(DtAssistantShowDialogMsg::DtShowNetworkView, nullptr)); },
       "00000011 00000000 1f 00 0015 00000000  04",
       [](MsgPtr const& m) {
         ASSERT_NE(as<DtAssistantShowDialogMsg>(m), nullptr);
         EXPECT_EQ(as<DtAssistantShowDialogMsg>(m)->showDialog(), DtAssistantShowDialogMsg::DtShowNetworkView);
       },
       {{"Show Dialog:", "4"}}},
      {"awaiting forwarders",
       34,
       28,
       [] {
         auto m = std::make_unique<DtAssistantAwaitingForwardersMsg>();
         m->setIsWaitingForForwarders(true);
         EXPECT_TRUE(m->setForwarders(eastAndWest()));
         return MsgPtr(std::move(m));
       },
       "0000004c 00000000 22 00 0015 00000000  00000004 0000000a 0002 0001"
       "000000000a000001 0000000000000000 000000000a000001 0000000000000000  1388 1389"
       "6561737400 7765737400  01 00",
       [](MsgPtr const& m) {
         auto* a = as<DtAssistantAwaitingForwardersMsg>(m);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->numForwarders(), 2u);
         EXPECT_EQ(a->forwarderNamesSize(), 10u);
         EXPECT_TRUE(a->isWaitingForForwarders());
         DtAssistantAwaitingForwardersMsg::Forwarders got;
         got[{QORRti::DtInetAddr("1.2.3.4"), 1}] = {"stale", false};  // cleared first
         a->getForwarders(got);
         ASSERT_EQ(got.size(), 2u);
         auto it = got.begin();
         EXPECT_EQ(it->first.first.toDtString(false), QORRti::DtString("10.0.0.1"));
         EXPECT_EQ(it->first.second, 5000);
         EXPECT_EQ(it->second.name, QORRti::DtString("east"));
         EXPECT_TRUE(it->second.connected);
         ++it;
         EXPECT_EQ(it->first.second, 5001);
         EXPECT_EQ(it->second.name, QORRti::DtString("west"));
         EXPECT_FALSE(it->second.connected);
       },
       {{"Number Forwarder Connections:", "2"}, {"Is Waiting for Connections:", "TRUE"}}},
      {"do not wait for forwarders",
       34,
       28,
       [] { return MsgPtr(new DtAssistantAwaitingForwardersMsg()); },
       "0000001c 00000000 22 00 0015 00000000  00000000 00000000 0000 0000",
       [](MsgPtr const& m) {
         auto* a = as<DtAssistantAwaitingForwardersMsg>(m);
         ASSERT_NE(a, nullptr);
         EXPECT_FALSE(a->isWaitingForForwarders());
         DtAssistantAwaitingForwardersMsg::Forwarders got;
         a->getForwarders(got);
         EXPECT_TRUE(got.empty());
       },
       {{"Number Forwarder Connections:", "0"}, {"Is Waiting for Connections:", "FALSE"}}},
      {"forwarder connect",
       50,
       40,
       [] {
         auto m = std::make_unique<DtAssistantForwarderConnectMsg>();
         m->setHostName("fwdhost");
         m->setIpAddress(QORRti::DtInetAddr("fe80::1"));
         m->setPort(5000);
         return MsgPtr(std::move(m));
       },
       "00000030 00000000 32 00 0015 00000000  0000000000000001 fe80000000000000 00000006 1388 0008"
       "667764686f737400",
       [](MsgPtr const& m) {
         auto* f = as<DtAssistantForwarderConnectMsg>(m);
         ASSERT_NE(f, nullptr);
         EXPECT_EQ(f->hostName(), QORRti::DtString("fwdhost"));
         EXPECT_EQ(f->ipAddress().toDtString(false), QORRti::DtString("fe80::1"));
         EXPECT_EQ(f->addressFamily(), 6u);
         EXPECT_EQ(f->port(), 5000);
       },
       {{"Host Name:", "fwdhost"}, {"IP Address:", "fe80::1"}, {"Port:", "5000"}}},
      {"delete federate",
       18,
       24,
       [] {
         auto m = std::make_unique<DtAssistantDeleteFederateMsg>();
         m->setFederationHandle(7);
         m->setFederateHandle(0xFFFFFFFFul);
         return MsgPtr(std::move(m));
       },
       "00000018 00000000 12 00 0015 00000000  00000007 ffffffff",
       [](MsgPtr const& m) {
         auto* d = as<DtAssistantDeleteFederateMsg>(m);
         ASSERT_NE(d, nullptr);
         EXPECT_EQ(d->federationHandle(), 7ul);
         EXPECT_EQ(d->federateHandle(), 0xFFFFFFFFul);
       },
       {{"Federation Handle:", "7"}, {"Federate Handle:", "4294967295"}}},
      {"delete federation",
       19,
       20,
       [] {
         auto m = std::make_unique<DtAssistantDeleteFederationMsg>();
         m->setFederationHandle(7);
         return MsgPtr(std::move(m));
       },
       "00000014 00000000 13 00 0015 00000000  00000007",
       [](MsgPtr const& m) {
         ASSERT_NE(as<DtAssistantDeleteFederationMsg>(m), nullptr);
         EXPECT_EQ(as<DtAssistantDeleteFederationMsg>(m)->federationHandle(), 7ul);
       },
       {}},
      {"signal tick interval",
       32,
       20,
       [] {
         auto m = std::make_unique<DtAssistantFederateSignalTickIntervalMsg>();
         m->setSignalTickInterval(0.5f);
         return MsgPtr(std::move(m));
       },
       "00000014 00000000 20 00 0015 00000000  3f000000",
       [](MsgPtr const& m) {
         ASSERT_NE(as<DtAssistantFederateSignalTickIntervalMsg>(m), nullptr);
         EXPECT_EQ(as<DtAssistantFederateSignalTickIntervalMsg>(m)->signalTickInterval(), 0.5f);
       },
       {}},
      {"no tick signals",
       32,
       20,
       [] {
         auto m = std::make_unique<DtAssistantFederateSignalTickIntervalMsg>();
         m->setSignalTickInterval(-1.0f);
         return MsgPtr(std::move(m));
       },
       "00000014 00000000 20 00 0015 00000000  bf800000",
       [](MsgPtr const& m) { EXPECT_EQ(as<DtAssistantFederateSignalTickIntervalMsg>(m)->signalTickInterval(), -1.0f); },
       {}},
      {"signal ticked",
       33,
       16,
       [] { return MsgPtr(new DtAssistantSignalTickedMsg()); },
       "00000010 00000000 21 00 0015 00000000",
       [](MsgPtr const& m) { EXPECT_NE(as<DtAssistantSignalTickedMsg>(m), nullptr); },
       {}},
  };
  return rows;
}

}  // namespace

// Every kind: its bytes; read back from a receive buffer (placed on it, not copied); the same values and bytes;
// clones; print. A row with a trailer checks that the body reads the same behind one.
TEST(NotifyMsgWire, GoldenBytesRoundTripAndPrint) {
  for (GoldenRow const& row : goldenRows()) {
    for (bool withTrailer : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (withTrailer ? ", with a trailer" : ""));
      MsgPtr m = row.build();
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->msgKind(), row.kind);
      EXPECT_EQ(m->internalMsgKind(), row.kind);
      Bytes want = hex(row.golden);
      if (!withTrailer) {
        EXPECT_EQ(hexOf(bytesOf(*m)), hexOf(want));
      } else {
        m->setSourceHost("peerhost");
        m->setCompId(12);
        Bytes got = bytesOf(*m);
        // Only the header's sizes differ in the bytes before the trailer.
        EXPECT_EQ(hexOf(Bytes(got.begin() + 8, got.begin() + want.size())), hexOf(Bytes(want.begin() + 8, want.end())));
      }
      Received r(bytesOf(*m));
      int status = -1;
      MsgPtr got = read(r, status);
      ASSERT_EQ(status, DtAssistantReadOk);
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(reinterpret_cast<char*>(got->netRep()), r.data());
      EXPECT_EQ(bytesOf(*got), bytesOf(*m));
      row.readBack(got);
      if (withTrailer) {
        EXPECT_EQ(got->compId(), 12);
        EXPECT_EQ(got->sourceHost(), QORRti::DtString("peerhost"));
      }

      MsgPtr copy(got->clone(true)), empty(got->clone(false));
      std::memset(r.data(), 0xEE, r.size);  // the receive buffer is reused
      EXPECT_EQ(bytesOf(*copy), bytesOf(*m));
      row.readBack(copy);
      EXPECT_EQ(empty->length(), row.minSize);
      EXPECT_EQ(empty->msgKind(), row.kind);

      std::string text = printData(*copy);
      for (auto const& p : row.prints) {
        if (p.second) {
          EXPECT_EQ(printed(text, p.first), p.second) << p.first << "\n" << text;
        } else
          EXPECT_EQ(printed(text, p.first), "<none>") << p.first << "\n" << text;
      }
      if (row.prints.empty()) {
        EXPECT_EQ(text, "");
      }
    }
  }
}

TEST(NotifyMsgWire, FactoryMakesEveryKind) {
  for (GoldenRow const& row : goldenRows()) {
    SCOPED_TRACE(row.what);
    MsgPtr m(factory().create(row.kind, nullptr));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->length(), row.minSize);
    EXPECT_EQ(m->msgKind(), row.kind);
    MsgPtr built = row.build();
    EXPECT_TRUE(typeid(*m) == typeid(*built));
    for (int i = DtAssistantHeaderSize; i < m->length(); ++i) EXPECT_EQ(bytesOf(*m)[i], 0) << i;
    EXPECT_TRUE(factory().hasRecvCreator(row.kind));
  }
  EXPECT_STREQ(DtAssistantMsg::kindToString(30), "AssistantLogMsg");
  EXPECT_STREQ(DtAssistantMsg::kindToString(34), "AssistantAwaitingForwardersMsg");
  EXPECT_STREQ(DtAssistantMsg::kindToString(32), "AssistantFederateSignalTickIntervalMsg");
}

// A receiver drops a frame shorter than its kind's fixed part and one whose sizes or counts claim more than its
// bytes, before any handler sees it.
TEST(NotifyMsgWire, ShortFramesAndBadCountsRefused) {
  struct Case {
    std::string what;
    Bytes bytes;
    int status;
    char const* why;  // null: no diagnostic is checked
  };
  std::vector<Case> cases;
  for (GoldenRow const& row : goldenRows()) {
    MsgPtr m(factory().create(row.kind, nullptr));
    if (row.minSize > DtAssistantHeaderSize) {
      m->deleteBytes(m->length() - 1, 1);
      cases.push_back({std::string(row.what) + ": one byte short", bytesOf(*m), DtAssistantReadNoMessage,
                       "fewer than its fixed size"});
    } else {
      Bytes b = bytesOf(*m);
      b.resize(15);
      cases.push_back({std::string(row.what) + ": 15 bytes", b, DtAssistantReadIncomplete, nullptr});
    }
  }
  auto edited = [](MsgPtr m, std::initializer_list<std::pair<int, unsigned char>> edits) {
    Bytes b = bytesOf(*m);
    for (auto const& e : edits) b[e.first] = e.second;
    return b;
  };
  auto built = [](char const* what) {
    for (GoldenRow const& row : goldenRows())
      if (std::string(row.what) == what) return row.build();
    return MsgPtr();
  };
  // Kind 3: text size 4 holds "abc"; source name size 0.
  cases.push_back({"notify text size past the end", edited(built("notify, text only"), {{19, 5}}),
                   DtAssistantReadNoMessage, "tail Text of"});
  cases.push_back({"notify source name past the end", edited(built("notify, text only"), {{21, 1}}),
                   DtAssistantReadNoMessage, "tail SourceName of"});
  cases.push_back({"notify text size at its largest", edited(built("notify, text only"), {{18, 0xFF}, {19, 0xFF}}),
                   DtAssistantReadNoMessage, "tail Text of"});
  {
    MsgPtr m = built("notify, text only");
    m->setCompId(4);  // 26 bytes, a 6-byte gap, the trailer
    cases.push_back({"notify text reaching into the trailer", edited(std::move(m), {{19, 12}}),
                     DtAssistantReadNoMessage, "tail Text of"});
  }
  cases.push_back({"pop-up advanced text past the end", edited(built("pop-up"), {{19, 9}}), DtAssistantReadNoMessage,
                   "tail AdvancedText of"});
  cases.push_back({"command string past the end", edited(built("command answer"), {{17, 12}}), DtAssistantReadNoMessage,
                   "tail MessageString of"});
  cases.push_back({"forwarder host name past the end", edited(built("forwarder connect"), {{39, 9}}),
                   DtAssistantReadNoMessage, "tail HostName of"});
  // Kind 30: text size 7 at 16-19, two entries at 20-21, levels at 22-23, texts at 24-30.
  cases.push_back({"log entries past the end", edited(built("log"), {{21, 9}}), DtAssistantReadNoMessage,
                   "run past the end of the body"});
  cases.push_back({"log entries far past the end", edited(built("log"), {{20, 0xFF}, {21, 0xFF}}),
                   DtAssistantReadNoMessage, "run past the end of the body"});
  cases.push_back({"log text size past the end", edited(built("log"), {{19, 8}}), DtAssistantReadNoMessage,
                   "run past the end of the body"});
  cases.push_back({"log text size at its largest",
                   edited(built("log"), {{16, 0xFF}, {17, 0xFF}, {18, 0xFF}, {19, 0xFF}}), DtAssistantReadNoMessage,
                   "run past the end of the body"});
  cases.push_back({"log text without its NUL", edited(built("log"), {{30, 'x'}}), DtAssistantReadNoMessage,
                   "fewer than 2 NUL-terminated entries"});
  // Kind 34: names size 10 at 20-23, two forwarders at 24-25, names at 64-73, flags at 74-75.
  cases.push_back({"forwarders past the end", edited(built("awaiting forwarders"), {{25, 3}}), DtAssistantReadNoMessage,
                   "forwarders with 10 name bytes run past"});
  cases.push_back({"forwarders far past the end", edited(built("awaiting forwarders"), {{24, 0xFF}, {25, 0xFF}}),
                   DtAssistantReadNoMessage, "run past the end of the body"});
  cases.push_back({"forwarder names past the end", edited(built("awaiting forwarders"), {{23, 11}}),
                   DtAssistantReadNoMessage, "run past the end of the body"});
  cases.push_back({"forwarder names size at its largest",
                   edited(built("awaiting forwarders"), {{20, 0xFF}, {21, 0xFF}, {22, 0xFF}, {23, 0xFF}}),
                   DtAssistantReadNoMessage, "run past the end of the body"});
  cases.push_back({"forwarder name without its NUL", edited(built("awaiting forwarders"), {{73, 'x'}}),
                   DtAssistantReadNoMessage, "fewer than 2 NUL-terminated names"});

  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    CaptureNotify quiet({&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtDebug}, 4);
    Received r(c.bytes);
    int status = -1;
    MsgPtr got = read(r, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(got, nullptr);
    if (c.why) {
      EXPECT_NE(quiet.text().find(c.why), std::string::npos) << quiet.text();
    }
  }
}

TEST(NotifyMsgTexts, TailsGrowShrinkAndMoveTheTrailer) {
  DtAssistantNotifyMsg m;
  EXPECT_EQ(m.length(), 22);
  EXPECT_TRUE(m.text().isEmpty());
  m.setText("abc");
  EXPECT_EQ(m.length(), 26);
  m.setSourceName("src");
  m.setCompId(8);
  m.setSourceHost("hosta");
  int withTrailer = m.length();
  m.setText("a longer text");  // the source name and the trailer move along
  EXPECT_EQ(m.length(), withTrailer + 10);
  EXPECT_EQ(m.text(), QORRti::DtString("a longer text"));
  EXPECT_EQ(m.sourceName(), QORRti::DtString("src"));
  EXPECT_EQ(m.compId(), 8);
  EXPECT_EQ(m.sourceHost(), QORRti::DtString("hosta"));
  m.setText("");  // an empty text keeps size 1
  EXPECT_EQ(m.textSize(), 1u);
  EXPECT_TRUE(m.text().isEmpty());
  EXPECT_EQ(m.sourceName(), QORRti::DtString("src"));
  EXPECT_EQ(m.length(), withTrailer - 3);
  m.setMinSize("12345");  // room for a five-letter text, not written
  EXPECT_EQ(m.textSize(), 6u);
  EXPECT_EQ(m.sourceName(), QORRti::DtString("src"));

  // Sizes are 16 bits: a text that does not fit is refused and nothing changes.
  Bytes before = bytesOf(m);
  EXPECT_THROW(m.setText(QORRti::DtString(std::string(65535, 'x'))), QORRti::DtException);
  EXPECT_THROW(m.setSourceNameSize(65536), QORRti::DtException);
  EXPECT_THROW(m.setNotifyLevel(65536), QORRti::DtException);
  EXPECT_THROW(m.setNotifyLevel(-1), QORRti::DtException);
  EXPECT_EQ(bytesOf(m), before);
  m.setText(QORRti::DtString(std::string(65534, 'y')));
  EXPECT_EQ(m.textSize(), 65535u);
  EXPECT_EQ(m.text().length(), 65534);

  DtAssistantPopupMsg p;
  p.setAdvancedText("details");
  p.setText("T");  // the advanced text moves along
  EXPECT_EQ(p.text(), QORRti::DtString("T"));
  EXPECT_EQ(p.advancedText(), QORRti::DtString("details"));
  p.setMinSize("four", "");
  EXPECT_EQ(p.textSize(), 5u);
  EXPECT_EQ(p.advancedTextSize(), 1u);
  EXPECT_EQ(p.length(), 26);
}

TEST(NotifyMsgFlags, ReceivedFlagsReadAsSetWhenNotZero) {
  DtAssistantLogEnableMsg e;
  Bytes b = bytesOf(e);
  b[17] = 2;
  Received r(b);
  int status = -1;
  MsgPtr got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  EXPECT_TRUE(as<DtAssistantLogEnableMsg>(got)->isEnable());

  DtAssistantAwaitingForwardersMsg a;
  Bytes w = bytesOf(a);
  w[26] = 1;  // the high byte of the 16-bit flag
  Received rw(w);
  got = read(rw, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  EXPECT_TRUE(as<DtAssistantAwaitingForwardersMsg>(got)->isWaitingForForwarders());
}

TEST(NotifyLogMsg, KeepsTheNewestEntriesThatFit) {
  std::vector<DtLogEntry> entries = {{std::string(10, 'a'), 2}, {std::string(20, 'b'), 1}, {std::string(30, 'c'), 3}};
  DtAssistantLogMsg m;
  m.setLog(logOf(entries), 77);
  EXPECT_EQ(m.numEntries(), 2u);
  EXPECT_EQ(m.textSize(), 52u);
  EXPECT_EQ(m.length(), 76);
  QORRti::DtNotifyLevelType level = -1;
  EXPECT_EQ(std::string(m.nextEntry(level)), std::string(20, 'b'));
  EXPECT_EQ(level, 1);
  EXPECT_EQ(std::string(m.nextEntry(level)), std::string(30, 'c'));
  EXPECT_EQ(level, 3);
  EXPECT_EQ(m.nextEntry(level), nullptr);
  EXPECT_EQ(m.nextEntry(level), nullptr);

  // One byte more takes the oldest too; a smaller log afterwards shrinks the message.
  DtAssistantLogMsg all;
  all.setLog(logOf(entries), 89);
  EXPECT_EQ(all.numEntries(), 3u);
  std::vector<DtLogEntry> one = {{"x", 0}};
  all.setLog(logOf(one), 89);
  EXPECT_EQ(all.numEntries(), 1u);
  EXPECT_EQ(all.length(), 22 + 1 + 2);

  std::vector<DtLogEntry> tooLong = {{std::string(100, 'z'), 1}};
  DtAssistantLogMsg none;
  none.setLog(logOf(tooLong), 77);
  EXPECT_EQ(none.numEntries(), 0u);
  EXPECT_EQ(none.length(), 22);
  EXPECT_EQ(none.nextEntry(level), nullptr);
  std::list<DtLogEntry*> empty;
  none.setLog(empty, 1000);
  EXPECT_EQ(none.length(), 22);

  // A text holding a NUL ends there, so a reader finds the same number of entries.
  std::vector<DtLogEntry> withNul = {{std::string("ab\0cd", 5), 1}, {"ef", 2}};
  DtAssistantLogMsg cut;
  cut.setLog(logOf(withNul), 1000);
  EXPECT_EQ(cut.textSize(), 6u);
  QORRti::DtString why;
  EXPECT_TRUE(cut.wellFormed(why)) << why.c_str();
  EXPECT_STREQ(cut.nextEntry(level), "ab");
  EXPECT_STREQ(cut.nextEntry(level), "ef");

  // A level that does not fit its byte is refused; the message stays as it was.
  std::vector<DtLogEntry> badLevel = {{"ok", 1}, {"bad", 300}};
  Bytes before = bytesOf(m);
  EXPECT_THROW(m.setLog(logOf(badLevel), 1000), QORRti::DtException);
  EXPECT_EQ(bytesOf(m), before);
}

TEST(NotifyForwarderMsgs, ListsReplaceAndRefuseMixedFamilies) {
  DtAssistantAwaitingForwardersMsg m;
  ASSERT_TRUE(m.setForwarders(eastAndWest()));
  EXPECT_EQ(m.length(), 76);
  m.setCompId(2);
  int before = m.length();
  auto three = eastAndWest();
  three[{QORRti::DtInetAddr("10.0.0.2"), 5000}] = {"north", true};
  ASSERT_TRUE(m.setForwarders(three));
  EXPECT_EQ(m.numForwarders(), 3u);
  EXPECT_EQ(m.length(), before + 19 + 6);  // only the difference of the variable parts
  EXPECT_EQ(m.compId(), 2);
  DtAssistantAwaitingForwardersMsg::Forwarders got;
  m.getForwarders(got);
  EXPECT_EQ(got.size(), 3u);
  EXPECT_EQ(got[std::make_pair(QORRti::DtInetAddr("10.0.0.2"), 5000)].name, QORRti::DtString("north"));

  Bytes kept = bytesOf(m);
  auto mixed = eastAndWest();
  mixed[{QORRti::DtInetAddr("fe80::2"), 5000}] = {"six", false};
  {
    // Mixed families leave the list without a word.
    CaptureNotify warn(QORRti::DtWarn, 1);
    EXPECT_FALSE(m.setForwarders(mixed));
    EXPECT_EQ(warn.text(), "");
  }
  EXPECT_EQ(bytesOf(m), kept);
  // A port outside 0-65535 leaves the list as it was, with a warning naming the port (issue 35: never its low 16
  // bits, which would name a forwarder nobody awaits); the widest port is taken.
  for (int port : {70000, 65536, -1}) {
    SCOPED_TRACE(port);
    CaptureNotify warn(QORRti::DtWarn, 1);
    auto far = eastAndWest();
    far[{QORRti::DtInetAddr("10.0.0.3"), port}] = {"far", false};
    EXPECT_FALSE(m.setForwarders(far));
    EXPECT_NE(
        warn.text().find("Awaiting forwarders: port " + std::to_string(port) + " out of range; the list is not sent"),
        std::string::npos)
        << warn.text();
    EXPECT_EQ(bytesOf(m), kept);
  }
  {
    DtAssistantAwaitingForwardersMsg widest;
    DtAssistantAwaitingForwardersMsg::Forwarders far;
    far[{QORRti::DtInetAddr("10.0.0.3"), 65535}] = {"far", false};
    far[{QORRti::DtInetAddr("10.0.0.4"), 0}] = {"zero", true};
    EXPECT_TRUE(widest.setForwarders(far));
    DtAssistantAwaitingForwardersMsg::Forwarders back;
    widest.getForwarders(back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[std::make_pair(QORRti::DtInetAddr("10.0.0.3"), 65535)].name, QORRti::DtString("far"));
    EXPECT_EQ(back[std::make_pair(QORRti::DtInetAddr("10.0.0.4"), 0)].name, QORRti::DtString("zero"));
  }

  ASSERT_TRUE(m.setForwarders({}));
  EXPECT_EQ(m.numForwarders(), 0u);
  EXPECT_EQ(m.forwarderNamesSize(), 0u);
  Bytes emptied = bytesOf(m);
  EXPECT_EQ(hexOf(Bytes(emptied.begin() + 16, emptied.begin() + 28)), "000000000000000000000000");

  // A received list naming one forwarder twice yields it once, the first entry.
  DtAssistantAwaitingForwardersMsg twice;
  DtAssistantAwaitingForwardersMsg::Forwarders two;
  two[{QORRti::DtInetAddr("10.0.0.1"), 5000}] = {"aa", true};
  two[{QORRti::DtInetAddr("10.0.0.1"), 5001}] = {"bb", false};
  ASSERT_TRUE(twice.setForwarders(two));
  Bytes b = bytesOf(twice);
  b[28 + 32 + 3] = 0x88;  // the second port 5001 becomes 5000
  Received r(b);
  int status = -1;
  MsgPtr received = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  got.clear();
  as<DtAssistantAwaitingForwardersMsg>(received)->getForwarders(got);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got.begin()->second.name, QORRti::DtString("aa"));
}

TEST(NotifyForwarderMsgs, ConnectHostPortAndFamily) {
  DtAssistantForwarderConnectMsg m;
  m.setHostName("dom\\fwd\\host");
  EXPECT_EQ(m.hostName(), QORRti::DtString("dom/fwd/host"));
  m.setIpAddress(QORRti::DtInetAddr("10.1.2.3"));
  EXPECT_EQ(m.addressFamily(), 4u);
  EXPECT_EQ(m.ipAddress().toDtString(false), QORRti::DtString("10.1.2.3"));
  EXPECT_THROW(m.setPort(65536), QORRti::DtException);
  EXPECT_THROW(m.setPort(-1), QORRti::DtException);
  m.setHostName("");
  EXPECT_EQ(m.hostNameSize(), 1u);
  EXPECT_TRUE(m.hostName().isEmpty());

  // Only the family's low 8 bits count.
  Bytes b = bytesOf(m);
  b[34] = 1;
  Received r(b);
  int status = -1;
  MsgPtr got = read(r, status);
  ASSERT_EQ(status, DtAssistantReadOk);
  EXPECT_EQ(as<DtAssistantForwarderConnectMsg>(got)->addressFamily(), 4u);
  EXPECT_EQ(as<DtAssistantForwarderConnectMsg>(got)->ipAddress().toDtString(false), QORRti::DtString("10.1.2.3"));
  m.setAddressFamily(QORRti::DtInetUtils::DtInetAddrIPv6);
  Bytes six = bytesOf(m);
  EXPECT_EQ(hexOf(Bytes(six.begin() + 32, six.begin() + 36)), "00000006");
}

// Ids and handles that do not fit their fields are refused, so that a command never reaches another target.
TEST(NotifyControlMsgs, TooWideTargetsRefused) {
  DtAssistantCommandMsg c;
  EXPECT_THROW(c.setTargetAssistantComponentId(256), QORRti::DtException);
  EXPECT_THROW(c.setTargetFederationHandle(65536), QORRti::DtException);
  EXPECT_THROW(c.setTargetFederateHandle(70000), QORRti::DtException);
  EXPECT_THROW(DtAssistantCommandMsg(DtAssistantCommandMsg::DtDeleteFederate, "", 1, 2, 65536), QORRti::DtException);
  EXPECT_EQ(hexOf(bytesOf(c)), hexOf(hex("0000001a 00000000 19 00 0015 00000000 0000 0000 0000 00 00 00 00")));
  c.setTargetAssistantComponentId(255);
  c.setTargetFederationHandle(65535);
  EXPECT_EQ(c.targetAssistantComponentId(), 255);
  EXPECT_EQ(c.targetFederationHandle(), 65535);

  DtAssistantDeleteFederateMsg d;
  EXPECT_EQ(d.length(), 24);
  std::string text = printData(d);
  EXPECT_EQ(printed(text, "Federation Handle:"), "0");
  EXPECT_EQ(printed(text, "Federate Handle:"), "0");
  EXPECT_THROW(d.setFederationHandle(0x100000007ul), QORRti::DtException);
  EXPECT_THROW(d.setFederateHandle(0x100000000ul), QORRti::DtException);
  EXPECT_EQ(d.federationHandle(), 0ul);
  DtAssistantDeleteFederationMsg f;
  EXPECT_THROW(f.setFederationHandle(0x1FFFFFFFFul), QORRti::DtException);
  EXPECT_EQ(f.federationHandle(), 0ul);
}
