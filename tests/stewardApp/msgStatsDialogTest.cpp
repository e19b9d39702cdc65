// The assistant message statistics dialog: its figures as the preferences page's "Message Statistics" button
// takes them from the assistant's real peer, after another host's assistant has sent it messages, and the forms
// of its counts and rates.

#include <QOR/assistant/stewardPeer.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "assistantMsgStatsDialog.h"
#include "assistantPreferencesViewMgr.h"
#include "assistantPreferencesWidget.h"
#include "assistantSignalRouter.h"
#include "runInChild.h"
#include "tempDir.h"
#include "twoNetns.h"

namespace {

// Passed for both port arguments of makePeer, so the two hosts' peers use the same port and
// groups.
constexpr int thePort = 6364;
constexpr unsigned int theQueries = 25;

// Reads the steady clock, so a change of the system time can't stretch or cut short the waits in
// tickUntil.
double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The two hosts pass different ids, 1 and 2; all other arguments are the same for both.
std::shared_ptr<DtStewardPeer> makePeer(unsigned long long id) {
  return std::make_shared<DtStewardPeer>(thePort, thePort, QORRti::DtInetAddr("229.7.7.64"),
                                         QORRti::DtInetAddr("ff12::7:64"), 1, false, QORRti::DtU128(0, id));
}

// Ticks the peer and runs Qt's events until done() holds or limit seconds pass. A done that is
// always false turns it into a plain wait that keeps the peer serviced.
bool tickUntil(DtStewardPeer& peer, double limit, std::function<bool()> const& done) {
  double const end = seconds() + limit;
  while (seconds() < end) {
    peer.tick(0.01);
    QApplication::processEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One last check after the deadline, so a condition met during the final sleep still counts;
  // with a limit of zero it is the only check.
  return done();
}

struct Counts {
  unsigned int received = 0, processed = 0, sent = 0;
  double r1 = 0, r2 = 0, p1 = 0, p2 = 0, s1 = 0, s2 = 0;
};
// Takes all nine figures in a single call, so the counts and rates of one snapshot belong
// together.
Counts countsOf(DtStewardPeer& peer) {
  Counts c;
  peer.getMsgStats(c.received, c.r1, c.r2, c.processed, c.p1, c.p2, c.sent, c.s1, c.s2);
  return c;
}

TEST(MsgStatsDialog, TheButtonShowsWhatAnotherHostSentThroughTheRealPeer) {
  QorTest::TempDir shared("msg-stats");
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        DtAssistantSignalRouter router;
        std::shared_ptr<DtStewardPeer> peer = makePeer(1);
        DtAssistantPreferencesViewMgr preferences(nullptr, peer, router);
        router.connectSignals();
        auto* dialog = preferences.findChild<DtAssistantMsgStatsDialog*>();
        ASSERT_NE(dialog, nullptr) << "the one dialog, a child of the manager";
        QPushButton* button = preferences.assistantOptionsPage()->showMsgStatsButton();
        EXPECT_EQ(button->text(), "Message Statistics");
        // Lets start-up traffic arrive first, so that it falls into the baseline taken next.
        tickUntil(*peer, 1.0, [] { return false; });
        unsigned int const before = countsOf(*peer).received;
        // Written only after the baseline is read: the other host starts its queries on this file,
        // so none of them can slip into before.
        QorTest::TempDir::writeFile(shared.file("ready"), "1");
        ASSERT_TRUE(QorTest::waitForFile(shared.file("sent"), 40));
        unsigned int const sent = static_cast<unsigned int>(std::stoul(QorTest::readFile(shared.file("sent"))));
        EXPECT_GE(sent, theQueries) << "one copy per interface family";
        // Every query arrives; then nothing more comes for a while.
        EXPECT_TRUE(tickUntil(*peer, 20, [&] { return countsOf(*peer).received >= before + sent; }));
        // The wait above ends as soon as enough messages are in; this extra half second lets any
        // surplus show up, which gives the equality below its meaning. With before at 3 and sent
        // at 50, exactly 53 must be counted.
        tickUntil(*peer, 0.5, [] { return false; });
        // No tick comes between this snapshot and the click, so the labels can be compared with it
        // exactly.
        Counts const now = countsOf(*peer);
        EXPECT_EQ(now.received, before + sent);
        button->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), "Steward Message Statistics");
        EXPECT_EQ(dialog->form().totalReceivedLabel->text(), QString::number(now.received));
        EXPECT_EQ(dialog->form().totalSentLabel->text(), QString::number(now.sent));
        EXPECT_EQ(dialog->form().totalProcessedLabel->text(), QString::number(now.processed));
        EXPECT_EQ(dialog->form().overallRecvPerSecLabel->text(), QString::number(now.r1, 'g', 6));
        QorTest::TempDir::writeFile(shared.file("done"), "1");
      },
      [&] {
        std::shared_ptr<DtStewardPeer> peer = makePeer(2);
        ASSERT_TRUE(QorTest::waitForFile(shared.file("ready"), 40));
        unsigned int const before = countsOf(*peer).sent;
        for (unsigned int i = 0; i < theQueries; ++i) {
          peer->sendQueryMsg();
          tickUntil(*peer, 0.02, [] { return false; });
        }
        // The difference leaves out what this peer sent before the loop. It may exceed the 25
        // calls, since one query can go out as several copies.
        QorTest::TempDir::writeFile(shared.file("sent"), std::to_string(countsOf(*peer).sent - before));
        // Keeps this peer alive until the other host has finished its checks.
        EXPECT_TRUE(QorTest::waitForFile(shared.file("done"), 60));
      },
      120);
}

TEST(MsgStatsDialog, CountsInDecimalAndRatesInSixSignificantDigits) {
  DtAssistantMsgStatsDialog dialog;
  // Each count is followed by its overall and its current rate: received, processed, then sent.
  // 4000000000 lies above the signed 32-bit maximum of 2147483647, so a signed conversion would
  // show. 1234567 needs seven digits before the point and 1e-7 is very small, so both rates take
  // the exponent form.
  dialog.setStatistics(12, 0.5, 1234567.0, 7, 0.25, 0, 4000000000u, 3.14159265, 1e-7);
  Ui_AssistantMsgStatsDialog const& ui = dialog.form();
  struct Case {
    QLabel* label;
    char const* text;
  };
  for (Case c : {Case{ui.totalReceivedLabel, "12"}, Case{ui.overallRecvPerSecLabel, "0.5"},
                 Case{ui.currentRecvPerSecLabel, "1.23457e+06"}, Case{ui.totalProcessedLabel, "7"},
                 Case{ui.overallProcPerSecLabel, "0.25"}, Case{ui.currentProcPerSecLabel, "0"},
                 Case{ui.totalSentLabel, "4000000000"}, Case{ui.overallSentPerSecLabel, "3.14159"},
                 Case{ui.currSentPerSecLabel, "1e-07"}})
    EXPECT_EQ(c.label->text().toStdString(), c.text) << c.label->objectName().toStdString();
  EXPECT_EQ(ui.totalSentHeaderLabel->text(), "Total messages sent:       ");
  EXPECT_EQ(ui.processedMessagesLabel->text(), "Processed  Messages");
  EXPECT_EQ(ui.totalReceivedHeaderLabel->toolTip(), ui.totalReceivedLabel->toolTip());
  EXPECT_EQ(dialog.maximumHeight(), 303);
}

}  // namespace
