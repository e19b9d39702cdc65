// The pop-up helper and the assistant printer over a client that records what it would send: each text reaches
// the assistant once (as a pop-up, or as a notify line), also with many threads writing at once.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/assistant/assistantPrinter.h>
#include <QOR/assistant/stewardClient.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "captureNotify.h"

namespace {

// A client whose link to the assistant is a record of the messages it is given to send.
class RecordingClient : public DtStewardClient {
 public:
  RecordingClient() : DtStewardClient(AssistantLrcComponent, 6003) {}

  bool sendMsg(DtAssistantMsg const& msg) override {
    std::lock_guard<std::mutex> lock(myMutex);
    mySent.emplace_back(msg.clone(true));
    return true;
  }

  // (text, level) of every notify message sent.
  std::vector<std::pair<std::string, int>> notifies() {
    std::lock_guard<std::mutex> lock(myMutex);
    std::vector<std::pair<std::string, int>> out;
    for (auto const& m : mySent)
      if (auto const* n = dynamic_cast<DtAssistantNotifyMsg const*>(m.get()))
        out.emplace_back(n->text().c_str(), n->notifyLevel());
    return out;
  }
  // (text, advanced text) of every pop-up sent.
  std::vector<std::pair<std::string, std::string>> popups() {
    std::lock_guard<std::mutex> lock(myMutex);
    std::vector<std::pair<std::string, std::string>> out;
    for (auto const& m : mySent)
      if (auto const* p = dynamic_cast<DtAssistantPopupMsg const*>(m.get()))
        out.emplace_back(p->text().c_str(), p->advancedText().c_str());
    return out;
  }
  std::vector<DtAssistantMsgKind> kinds() {
    std::lock_guard<std::mutex> lock(myMutex);
    std::vector<DtAssistantMsgKind> out;
    for (auto const& m : mySent) out.push_back(m->msgKind());
    return out;
  }
  std::size_t sent() {
    std::lock_guard<std::mutex> lock(myMutex);
    return mySent.size();
  }

 private:
  std::mutex myMutex;
  std::vector<std::unique_ptr<DtAssistantMsg>> mySent;
};

using Notifies = std::vector<std::pair<std::string, int>>;
using Popups = std::vector<std::pair<std::string, std::string>>;

// A component as the LRCs set it up: a client, and a printer over it on the fatal and the warning stream. The
// streams' output is captured rather than shown.
class PopupTest : public ::testing::Test {
 protected:
  PopupTest() : client(std::make_shared<RecordingClient>()), printer(std::make_unique<DtAssistantPrinter>(client)) {
    QORRti::DtFatal.attachPrinter(printer.get());
    QORRti::DtWarn.attachPrinter(printer.get());
  }
  ~PopupTest() override {
    QORRti::DtFatal.detachPrinter(printer.get());
    QORRti::DtWarn.detachPrinter(printer.get());
    printer.reset();
    client.reset();
    DtAssistantPopupHelper::setPopupsDisabled(false);
  }

  CaptureNotify streams{{&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo}, 2};
  std::shared_ptr<RecordingClient> client;
  std::unique_ptr<DtAssistantPrinter> printer;
};

}  // namespace

TEST_F(PopupTest, EachTextReachesTheAssistantOnce) {
  DtAssistantPopupHelper::popupAssistantMessage("Cannot open the FOM", QORRti::DtWarn, "file missing");
  DtAssistantPopupHelper::popupAssistantMessage("Lost the dorazad", QORRti::DtFatal);
  EXPECT_EQ(streams.text(), "Cannot open the FOM\nfile missing\nLost the dorazad\n");
  EXPECT_EQ(client->popups(), (Popups{{"Cannot open the FOM", "file missing"}, {"Lost the dorazad", ""}}));
  EXPECT_EQ(client->notifies(), Notifies{});

  // The same text later, as a plain warning, is a notify line with the stream's level.
  QORRti::DtWarn << "Cannot open the FOM\n";
  QORRti::DtFatal << "a fatal line\n";
  EXPECT_EQ(client->notifies(), (Notifies{{"Cannot open the FOM\n", 1}, {"a fatal line\n", 0}}));
  EXPECT_EQ(client->popups().size(), 2u);

  // Two pop-ups of one text announced before either line skip both lines, and no more.
  printer->ignoreNotifyMsg("twice\n");
  printer->ignoreNotifyMsg("twice\n");
  QORRti::DtWarn << "twice\n"
                 << "twice\n"
                 << "twice\n";
  EXPECT_EQ(client->notifies().back(), (std::pair<std::string, int>{"twice\n", 1}));
  EXPECT_EQ(client->notifies().size(), 3u);

  // Format characters stay as they are.
  DtAssistantPopupHelper::popupAssistantMessage("100% of %s", QORRti::DtWarn, "%d%n");
  EXPECT_EQ(client->popups().back(), (std::pair<std::string, std::string>{"100% of %s", "%d%n"}));
  EXPECT_NE(streams.text().find("100% of %s\n%d%n\n"), std::string::npos);
  EXPECT_EQ(client->notifies().size(), 3u);
}

TEST_F(PopupTest, DisabledEmptyAndRemovedClient) {
  DtAssistantPopupHelper::setPopupsDisabled(true);
  EXPECT_TRUE(DtAssistantPopupHelper::popupsDisabled());
  DtAssistantPopupHelper::popupAssistantMessage("hidden", QORRti::DtWarn, "also hidden");
  EXPECT_EQ(streams.text(), "");
  EXPECT_EQ(client->sent(), 0u);
  DtAssistantPopupHelper::setPopupsDisabled(false);

  // An empty text: one empty line, nothing sent; an empty advanced text: one line.
  DtAssistantPopupHelper::popupAssistantMessage("", QORRti::DtWarn);
  EXPECT_EQ(streams.text(), "\n");
  EXPECT_EQ(client->sent(), 0u);
  DtAssistantPopupHelper::popupAssistantMessage("one line", QORRti::DtWarn, "");
  EXPECT_EQ(streams.text(), "\none line\n");
  EXPECT_EQ(client->popups(), (Popups{{"one line", ""}}));

  // The printer ignores an empty piece.
  printer->write("", 1, true);
  EXPECT_EQ(client->sent(), 1u);

  // Without a client pop-ups still reach the streams, and no longer the assistant.
  DtAssistantPopupHelper::removeClientReference();
  DtAssistantPopupHelper::popupAssistantMessage("not sent", QORRti::DtWarn);
  EXPECT_NE(streams.text().find("not sent\n"), std::string::npos);
  EXPECT_EQ(client->popups().size(), 1u);
  EXPECT_EQ(client->notifies(), Notifies{});
  DtAssistantPopupHelper::setCreatorFunction(client.get());
  // Code that knows only the base helper reaches this one.
  DtPopupHelper::popupAssistantMessage("through the base", QORRti::DtWarn, "");
  EXPECT_EQ(client->popups().back().first, "through the base");
}

// A client that goes away takes its registration with it, so no pop-up reaches a destroyed client.
TEST_F(PopupTest, ClientGoingAwayIsNoLongerUsed) {
  {
    RecordingClient later;  // registers itself: the last client wins
    DtAssistantPopupHelper::popupAssistantMessage("to the later client", QORRti::DtWarn);
    EXPECT_EQ(later.popups().size(), 1u);
  }
  DtAssistantPopupHelper::popupAssistantMessage("after it went", QORRti::DtWarn);
  EXPECT_NE(streams.text().find("after it went\n"), std::string::npos);
  EXPECT_EQ(client->popups(), Popups{});
  // Another client going away leaves the registered one.
  DtAssistantPopupHelper::setCreatorFunction(client.get());
  { RecordingClient other; }
  DtAssistantPopupHelper::setCreatorFunction(client.get());
  {
    RecordingClient third;
    DtAssistantPopupHelper::setCreatorFunction(client.get());
  }
  DtAssistantPopupHelper::popupAssistantMessage("still registered", QORRti::DtWarn);
  EXPECT_EQ(client->popups(), (Popups{{"still registered", ""}}));
}

TEST_F(PopupTest, QueuedPopupsAreSentTogetherInOrder) {
  DtAssistantPopupHelper::queuePopups();
  for (char const* t : {"first", "second", "third"}) DtAssistantPopupHelper::popupAssistantMessage(t, QORRti::DtWarn);
  EXPECT_EQ(streams.text(), "first\nsecond\nthird\n");  // the lines at once
  EXPECT_EQ(client->sent(), 0u);
  DtAssistantPopupHelper::sendAllPopups(0);
  EXPECT_EQ(client->popups(), (Popups{{"first", ""}, {"second", ""}, {"third", ""}}));
  DtAssistantPopupHelper::sendAllPopups(0);  // the queue is empty
  EXPECT_EQ(client->popups().size(), 3u);
  DtAssistantPopupHelper::popupAssistantMessage("fourth", QORRti::DtWarn);
  EXPECT_EQ(client->popups().back().first, "fourth");
  EXPECT_EQ(client->notifies(), Notifies{});
}

// A text of several lines reaches the printer line by line; none of its lines comes back as a notify line.
TEST_F(PopupTest, MultiLinePopupIsNotSentTwice) {
  DtAssistantPopupHelper::popupAssistantMessage("first line\nsecond line", QORRti::DtWarn, "detail one\ndetail two\n");
  EXPECT_EQ(client->popups(), (Popups{{"first line\nsecond line", "detail one\ndetail two\n"}}));
  EXPECT_EQ(client->notifies(), Notifies{});
}

// A pop-up written where the printer does not see it (another stream, or a silent one) leaves nothing behind
// that would swallow a later warning of the same text.
TEST_F(PopupTest, PopupThePrinterDoesNotSeeSwallowsNothing) {
  DtAssistantPopupHelper::popupAssistantMessage("RID file not found", QORRti::DtInfo);
  QORRti::DtNotifyLevel = 0;
  DtAssistantPopupHelper::popupAssistantMessage("Port in use", QORRti::DtWarn);
  QORRti::DtNotifyLevel = 2;
  EXPECT_EQ(client->popups().size(), 2u);
  QORRti::DtWarn << "RID file not found\n";
  QORRti::DtWarn << "Port in use\n";
  EXPECT_EQ(client->notifies(), (Notifies{{"RID file not found\n", 1}, {"Port in use\n", 1}}));
}

// What the client writes on the streams while the printer forwards a line is not forwarded again.
TEST_F(PopupTest, LinesOfTheClientItselfAreNotForwarded) {
  class WarningClient : public RecordingClient {
   public:
    bool sendMsg(DtAssistantMsg const& msg) override {
      RecordingClient::sendMsg(msg);
      QORRti::DtWarn << "Lost connection with the assistant\n";
      return false;
    }
  };
  auto loud = std::make_shared<WarningClient>();
  DtAssistantPrinter loudPrinter(loud);
  QORRti::DtWarn.detachPrinter(printer.get());
  QORRti::DtWarn.attachPrinter(&loudPrinter);
  QORRti::DtWarn << "a warning\n";
  QORRti::DtWarn.detachPrinter(&loudPrinter);
  QORRti::DtWarn.attachPrinter(printer.get());
  EXPECT_EQ(loud->notifies(), (Notifies{{"a warning\n", 1}}));
  EXPECT_NE(streams.text().find("a warning\nLost connection with the assistant\n"), std::string::npos);
}

// Many threads popping up and warning at once, some with the same texts, while another queues and flushes the
// pop-ups: every pop-up is sent once, every warning is forwarded once, and no pop-up line comes back as a warning.
TEST_F(PopupTest, ConcurrentWritersEachTextOnce) {
  constexpr int theThreads = 8;
  constexpr int theRounds = 100;
  std::vector<std::thread> writers;
  for (int t = 0; t < theThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < theRounds; ++i) {
        std::string id = std::to_string(t) + "-" + std::to_string(i);
        DtAssistantPopupHelper::popupAssistantMessage(("pop " + id).c_str(), QORRti::DtWarn, ("adv " + id).c_str());
        QORRti::DtWarn << ("warn " + id + "\n");
        DtAssistantPopupHelper::popupAssistantMessage("shared text", QORRti::DtWarn);
        QORRti::DtWarn << "shared text\n";
      }
    });
  }
  std::thread flusher([] {
    for (int i = 0; i < 50; ++i) {
      DtAssistantPopupHelper::queuePopups();
      std::this_thread::yield();
      DtAssistantPopupHelper::sendAllPopups(0);
    }
  });
  for (std::thread& w : writers) w.join();
  flusher.join();
  DtAssistantPopupHelper::sendAllPopups(0);

  std::map<std::string, int> popups, notifies;
  for (auto const& p : client->popups()) ++popups[p.first + "|" + p.second];
  for (auto const& n : client->notifies()) ++notifies[n.first];
  EXPECT_EQ(popups["shared text|"], theThreads * theRounds);
  EXPECT_EQ(notifies["shared text\n"], theThreads * theRounds);
  EXPECT_EQ(popups.size(), static_cast<std::size_t>(theThreads * theRounds + 1));
  EXPECT_EQ(notifies.size(), static_cast<std::size_t>(theThreads * theRounds + 1));
  for (int t = 0; t < theThreads; ++t) {
    for (int i = 0; i < theRounds; ++i) {
      std::string id = std::to_string(t) + "-" + std::to_string(i);
      EXPECT_EQ(popups["pop " + id + "|adv " + id], 1) << id;
      EXPECT_EQ(notifies["warn " + id + "\n"], 1) << id;
    }
  }
}

// The client's own senders make their kinds through its factory.
TEST_F(PopupTest, ClientSendsThroughItsFactory) {
  client->sendSignalTickedMsg();
  client->sendNotifyMsg("a line", 2);
  client->sendDialogBoxMsg("title", "details");
  EXPECT_EQ(client->kinds(), (std::vector<DtAssistantMsgKind>{33, 3, 8}));
  EXPECT_EQ(client->notifies(), (Notifies{{"a line", 2}}));
  // A text too long for its 16-bit size is not sent, and said so (the warning itself reaches the assistant).
  client->sendNotifyMsg(QORRti::DtString(std::string(70000, 'x')), 1);
  EXPECT_NE(streams.text().find("Notify line of 70000 bytes not sent to the assistant"), std::string::npos);
  ASSERT_EQ(client->sent(), 4u);
  EXPECT_EQ(client->notifies().back().first.find("Notify line of 70000 bytes not sent"), 0u);
  // A warning that long, forwarded by the printer, gives that one warning and nothing more.
  QORRti::DtWarn << std::string(70000, 'y') << "\n";
  EXPECT_EQ(client->sent(), 4u);
}
