// The latency test dialog and its configuration window on their own: the forms of times and names, the status the
// title and buttons show, how results and timeouts fill and replace rows, what opening and closing ask and emit,
// the saved results file, and the configuration window as a window of its own and as a preferences page.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QLabel>

#include <string>
#include <vector>

#include "boxAnswer.h"
#include "latencyTestConfigWidget.h"
#include "latencyTestDialog.h"
#include "screenshot.h"
#include "tempDir.h"

namespace {

using Dialog = DtLatencyTestDialog;
constexpr auto Sync = static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(0);
constexpr auto AsyncMsg = static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(2);

QString cellText(Dialog& d, int row, int column) {
  QTableWidgetItem* item = d.form().resultsTable->item(row, column);
  return item ? item->text() : QString("<none>");
}

using QorTest::BoxAnswer;

TEST(LatencyTestDialogForms, MicrosecondsAreShownAsMilliseconds) {
  Dialog d;
  struct Case {
    long long usecs;
    bool zeroMissing;
    char const* text;
  } const cases[] = {{5, true, "0.005 ms"},      {10, true, "0.01 ms"},   {999, true, "1.00 ms"},
                     {1500, true, "1.5 ms"},     {9999, true, "10.0 ms"}, {10000, true, "10 ms"},
                     {123456, true, "123 ms"},   {0, true, "--"},         {0, false, "0.001 ms"},
                     {-1, false, "--"},          {-250, true, "--"}};
  for (Case const& c : cases) {
    QString out;
    if (c.usecs < 0 || c.usecs == 0)
      d.convertToMsString(static_cast<int>(c.usecs), out, "--", c.zeroMissing);
    else
      d.convertToMsString(static_cast<unsigned int>(c.usecs), out, "--", c.zeroMissing);
    EXPECT_EQ(out, c.text) << c.usecs;
  }
}

// At the size it opens with, the window shows every column title whole and the whole table without scrolling, and
// looks as its reference.
TEST(LatencyTestDialogForms, TheTableOpensWithEveryTitleWhole) {
  Dialog d;
  d.show();
  QApplication::processEvents();
  QTableWidget* table = d.form().resultsTable;
  int total = 0;
  for (int c = 0; c < table->columnCount(); ++c) {
    EXPECT_GE(table->columnWidth(c), table->horizontalHeader()->sectionSizeHint(c))
        << table->horizontalHeaderItem(c)->text().toStdString();
    total += table->columnWidth(c);
  }
  EXPECT_LE(total, table->viewport()->width()) << "the last columns lie beyond the window's edge";
  QorTest::ScreenshotResult const looks = QorTest::compareWithReference(d, "latencyTestDialog");
  EXPECT_TRUE(looks.same) << looks.why;
  d.hide();
}

TEST(LatencyTestDialogForms, DisplayNamesAndTheirHandles) {
  Dialog d;
  EXPECT_EQ(d.federateNameToDisplay(7, ""), "Federate 7");
  EXPECT_EQ(d.federateNameToDisplay(7, "Car"), "Car (7)");
  struct Case {
    char const* text;
    unsigned int handle;
  } const cases[] = {{"Federate 7", 7}, {"Car (12)", 12},       {"Car (x)", 0},    {"federate 7", 0},
                     {"Federate", 0},   {"A (b) (9)", 0},       {"Plain", 0},      {"Federate 31 more", 31}};
  for (Case const& c : cases) EXPECT_EQ(d.handleFromDisplayName(c.text), c.handle) << c.text;
  EXPECT_EQ(d.procModelString(Sync), "Synchronous");
  EXPECT_EQ(d.procModelString(AsyncMsg), "Async. Msg. Processing");
  EXPECT_EQ(d.procModelString(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(9)), "");
}

TEST(LatencyTestDialogStatus, TitleAndButtonsFollowTheStatus) {
  struct Case {
    bool enabled, capable, continuous, inProgress;
    char const* status;
    bool runEnabled, runVisible, stopVisible, continuousEnabled;
  } const cases[] = {
      {false, true, false, false, "Latency testing has been disabled.", false, true, false, true},
      {true, false, false, false, "LRC is not currently able to run a latency test.", false, true, false, true},
      {true, true, true, true, "Continuous test in progress...", false, false, true, false},
      {true, true, false, true, "Test in progress...", false, true, false, true},
      {true, true, false, false, "", true, true, false, true},
  };
  for (Case const& c : cases) {
    Dialog d;
    d.setName("Car");
    d.show();  // visibility of the buttons is only meaningful on a shown window
    d.updateStatus(c.enabled, c.capable, c.continuous, c.inProgress);
    EXPECT_EQ(d.status(), c.status);
    EXPECT_EQ(d.windowTitle(), QString("Latency Test: Car") + (*c.status ? QString(" - ") + c.status : QString()));
    EXPECT_EQ(d.form().runButton->isEnabled(), c.runEnabled) << c.status;
    EXPECT_EQ(d.form().runButton->isVisible(), c.runVisible) << c.status;
    EXPECT_EQ(d.form().stopButton->isVisible(), c.stopVisible) << c.status;
    EXPECT_EQ(d.form().continuousButton->isEnabled(), c.continuousEnabled) << c.status;
    EXPECT_EQ(d.isTestInProgress(), c.inProgress);
    d.closeWithoutPrompt();
  }
  Dialog d;
  d.setName("Car");
  d.indicateFederateResigned();
  EXPECT_EQ(d.windowTitle(), "Latency Test: Car - Federate resigned.");
  EXPECT_FALSE(d.form().runButton->isEnabled());
  d.indicateDorazadShutdown();
  EXPECT_EQ(d.windowTitle(), "Latency Test: Car - dorazad shutdown.");
  EXPECT_FALSE(d.form().continuousButton->isEnabled());
}

TEST(LatencyTestDialogResults, ResultsSplitRoundTripsAndReplaceTheirRow) {
  Dialog d;
  // Best effort: 3000 round trip, queues 500 + 700 -> transit 1800, waiting 1200. Reliable: queues missing.
  d.addResult("Init", 1, "", 2, Sync, AsyncMsg, 4000, 0, 3000, 5000, 500, 700, -1, 0);
  ASSERT_EQ(d.form().resultsTable->rowCount(), 1);
  EXPECT_EQ(cellText(d, 0, 0), "Federate 2");
  EXPECT_EQ(cellText(d, 0, 1), "1.8 ms / --");
  EXPECT_EQ(cellText(d, 0, 2), "1.2 ms / --");
  EXPECT_EQ(cellText(d, 0, 3), "3.0 ms / 5.0 ms");
  EXPECT_EQ(d.form().initLabel->text(), "Init (1)");
  EXPECT_EQ(d.form().recipLabel->text(), "Federate 2");
  EXPECT_EQ(d.form().initProcModelLabel->text(), "Synchronous");
  EXPECT_EQ(d.form().recipProcModelLabel->text(), "Async. Msg. Processing");
  EXPECT_EQ(d.form().initAvgTickLabel->text(), "4.0 ms");
  EXPECT_EQ(d.form().recipAvgTickLabel->text(), "Not available");
  EXPECT_EQ(d.form().initQTimeLabel->text(), "0.50 ms");
  EXPECT_EQ(d.form().recipQTimeLabel->text(), "0.70 ms");

  // The same recipient, now named: same row, new texts. Queues larger than the round trip: negative transit.
  d.addResult("Init", 1, "Car", 2, Sync, Sync, 4000, 2000, 0, 1000, 0, 0, 600, 600);
  ASSERT_EQ(d.form().resultsTable->rowCount(), 1);
  EXPECT_EQ(cellText(d, 0, 0), "Car (2)");
  EXPECT_EQ(cellText(d, 0, 1), "Not available") << "both transits negative or missing";
  EXPECT_EQ(cellText(d, 0, 2), "-- / 1.2 ms");
  EXPECT_EQ(cellText(d, 0, 3), "-- / 1.0 ms");
  // One side negative beside a real one.
  d.addResult("Init", 1, "Car", 2, Sync, Sync, 0, 0, 2000, 1000, 300, 200, 600, 600);
  EXPECT_EQ(cellText(d, 0, 1), "1.5 ms / --");
  // Both sides missing.
  d.addResult("Init", 1, "Car", 2, Sync, Sync, 0, 0, 100, 100, 0, 0, 0, -4);
  EXPECT_EQ(cellText(d, 0, 1), "Not available");
  EXPECT_EQ(cellText(d, 0, 2), "Not available");
  // Transit of exactly 0.
  d.addResult("Init", 1, "Car", 2, Sync, Sync, 0, 0, 1000, 0, 400, 600, 0, 0);
  EXPECT_EQ(cellText(d, 0, 1), "0.001 ms / --");

  // A second recipient adds a row; a selected row stays shown in the details.
  d.form().resultsTable->selectRow(0);
  d.addResult("Init", 1, "Bus", 3, Sync, Sync, 0, 0, 2000, 2000, 1, 1, 1, 1);
  ASSERT_EQ(d.form().resultsTable->rowCount(), 2);
  EXPECT_EQ(d.form().recipLabel->text(), "Car (2)") << "the selected row stays shown";
  d.form().resultsTable->clearSelection();
  d.form().resultsTable->setCurrentItem(nullptr);
  d.addResult("Init", 1, "Bus", 3, Sync, Sync, 0, 0, 2500, 2000, 1, 1, 1, 1);
  EXPECT_EQ(d.form().recipLabel->text(), "Bus (3)") << "without a selection the newest result";

  // A timeout replaces only the transit cell of its row and deselects.
  d.form().resultsTable->selectRow(0);
  d.addTimeoutResult("Car", 2);
  ASSERT_EQ(d.form().resultsTable->rowCount(), 2);
  int const carRow = d.form().resultsTable->findItems("Car (2)", Qt::MatchExactly).front()->row();
  EXPECT_EQ(cellText(d, carRow, 1), "Timeout occurred.");
  EXPECT_EQ(cellText(d, carRow, 3), "1.0 ms / --") << "the other cells keep what they had";
  EXPECT_TRUE(d.form().resultsTable->selectedItems().isEmpty());
  EXPECT_EQ(d.form().recipLabel->text(), "") << "deselecting cleared the details";
  EXPECT_EQ(d.form().initLabel->text(), "Init (1)") << "the initiator's name stays";
  // A timeout for a new recipient makes a row with empty other cells.
  d.addTimeoutResult("", 9);
  ASSERT_EQ(d.form().resultsTable->rowCount(), 3);
  EXPECT_NE(d.detailsOf(9), nullptr);
  EXPECT_EQ(d.detailsOf(9)->recipient, "Federate 9");
  EXPECT_EQ(d.detailsOf(9)->initiator, "");
}

TEST(LatencyTestDialogButtons, ShowingRunsOrObservesAndTheButtonsEmitTheirWishes) {
  Dialog d;
  QSignalSpy run(&d, SIGNAL(run())), continuous(&d, SIGNAL(runContinuous())), observing(&d, SIGNAL(observing())),
      stop(&d, SIGNAL(stopRunning())), dismiss(&d, SIGNAL(dismiss()));
  d.setName("Car");
  d.show();
  EXPECT_EQ(run.count(), 1) << "the first opening starts a test";
  EXPECT_EQ(d.windowTitle(), "Latency Test: Car - Initiating test...");
  EXPECT_FALSE(d.form().runButton->isEnabled());
  // A click on the continuous button while the single test runs makes it continuous at once.
  d.form().continuousButton->click();
  EXPECT_EQ(continuous.count(), 1);
  d.updateStatus(true, true, true, true);
  EXPECT_TRUE(d.form().stopButton->isVisible());
  d.form().stopButton->click();
  EXPECT_EQ(stop.count(), 1);
  EXPECT_EQ(d.windowTitle(), "Latency Test: Car - Stopping test...");
  EXPECT_TRUE(d.form().runButton->isVisible());
  EXPECT_FALSE(d.form().runButton->isEnabled());
  d.updateStatus(true, true, false, false);
  // Still checked: the next run is continuous.
  d.form().runButton->click();
  EXPECT_EQ(continuous.count(), 2);
  EXPECT_EQ(run.count(), 1);

  // Closing during a continuous test asks; No keeps it open and running.
  d.updateStatus(true, true, true, true);
  {
    BoxAnswer no(QMessageBox::No);
    d.close();
    EXPECT_EQ(no.shown, 1);
    EXPECT_EQ(no.title, "RTI");
    EXPECT_EQ(no.text,
              "A continuous test is currently running.\nClosing this dialog may stop the test.\nClose dialog anyway?\n");
  }
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(dismiss.count(), 0);
  d.updateStatus(true, true, false, true);
  {
    BoxAnswer yes(QMessageBox::Yes);
    d.close();
    EXPECT_EQ(yes.text, "A test is currently in progress. The results\nof this test may be lost if you close the "
                        "dialog.\nClose dialog anyway?\n");
  }
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(dismiss.count(), 1);
  EXPECT_FALSE(d.isTestInProgress());
  // With the run button disabled by a status, the next opening only observes.
  d.updateStatus(false, true, false, false);
  d.show();
  EXPECT_EQ(observing.count(), 1);
  d.closeWithoutPrompt();
  EXPECT_EQ(dismiss.count(), 2);
}

TEST(LatencyTestDialogSave, TheResultsFileIsAlignedWholeWithTheUsersRights) {
  QorTest::TempDir dir("latency-save");
  QorTest::ScopedUmask mask(027);
  Dialog d;
  d.setName("my  host, Federation 1,  Federate 2 ");
  d.addResult("Init", 1, "Car", 2, Sync, AsyncMsg, 4000, 0, 3000, 5000, 500, 700, -1, 0);
  d.addTimeoutResult("", 3);
  QString proposed;
  std::string const target = dir.file("results.log");
  d.setSavePathChooser([&](QString const& p) {
    proposed = p;
    return QString::fromStdString(target);
  });
  d.form().saveButton->click();
  EXPECT_EQ(proposed, "my_host_Federation_1_Federate_2-latencyTest.log");
  EXPECT_EQ(d.lastSavePath().toStdString(), target);
  // The name with its blanks turned into '_' and its commas removed; a '/' would lead into another folder.
  for (auto const& [name, file] : std::vector<std::pair<char const*, char const*>>{
           {"127.0.0.1:4001 [dorazad], Federation 1, Federate 2",
            "127.0.0.1:4001_[dorazad]_Federation_1_Federate_2-latencyTest.log"},
           {"(LRC #3) <x>", "(LRC_#3)_<x>-latencyTest.log"},
           {"lab/net, Federation 1", "lab_net_Federation_1-latencyTest.log"}}) {
    Dialog other;
    other.setName(name);
    other.addTimeoutResult("", 3);
    QString offered;
    other.setSavePathChooser([&](QString const& p) {
      offered = p;
      return QString();
    });
    other.form().saveButton->click();
    EXPECT_EQ(offered.toStdString(), file) << name;
  }
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  QFile file(QString::fromStdString(target));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  ASSERT_EQ(lines.size(), 4) << "a header, two rows, and the final newline";
  EXPECT_EQ(lines[3], "");
  // Every table column starts at the same place in every line.
  for (char const* h : {"Time in Transit", "Time Waiting for Federates", "Total Latency", "Init. Processing Model  ",
                        "Recip. Processing Model  ", "Last Update Time  "})
    EXPECT_TRUE(lines[0].contains(h)) << h;
  int const transitAt = lines[0].indexOf("Time in Transit");
  EXPECT_EQ(lines[1].indexOf("1.8 ms / --"), transitAt);
  EXPECT_EQ(lines[2].indexOf("Timeout occurred."), transitAt);
  int const modelAt = lines[0].indexOf("Init. Processing Model");
  EXPECT_EQ(lines[1].indexOf("Synchronous"), modelAt);
  int const recipModelAt = lines[0].indexOf("Recip. Processing Model");
  EXPECT_EQ(lines[1].indexOf("Async. Msg. Processing"), recipModelAt);
  // A second save proposes the first one's path; a cancelled one changes nothing.
  d.setSavePathChooser([&](QString const& p) {
    proposed = p;
    return QString();
  });
  d.form().saveButton->click();
  EXPECT_EQ(proposed.toStdString(), target);
  EXPECT_EQ(d.lastSavePath().toStdString(), target);
  // A path that cannot be written is ignored and not remembered.
  d.setSavePathChooser([&](QString const&) { return QString::fromStdString(dir.file("missing/dir/x.log")); });
  d.form().saveButton->click();
  EXPECT_EQ(d.lastSavePath().toStdString(), target);
}

TEST(LatencyTestConfig, AWindowAnnouncesAcceptedValuesAndAPageHasNoButtons) {
  Dialog d;
  QSignalSpy config(&d, SIGNAL(updateTestConfig(unsigned int, unsigned int, unsigned int)));
  d.setTestConfig(250, 7, 64);
  DtLatencyTestConfigWidget* window = d.configWidget();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Latency Test Configuration");
  EXPECT_EQ(window->parent(), &d);
  d.setTestConfig(300, 8, 65);
  EXPECT_EQ(d.configWidget(), window) << "made once";
  EXPECT_EQ(window->form().interactionPeriodSpinBox->text(), "300 ms");
  EXPECT_EQ(window->form().payloadBytesSpinBox->text(), "65 bytes");
  d.form().configButton->click();
  EXPECT_TRUE(window->isVisible());
  window->form().numInteractionsSpinBox->setValue(9);
  window->form().buttonBox->button(QDialogButtonBox::Ok)->click();
  ASSERT_EQ(config.count(), 1);
  EXPECT_EQ(config[0][0].toUInt(), 300u);
  EXPECT_EQ(config[0][1].toUInt(), 9u);
  EXPECT_EQ(config[0][2].toUInt(), 65u);
  EXPECT_FALSE(window->isVisible());
  // Cancel only hides.
  d.form().configButton->click();
  window->form().buttonBox->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(config.count(), 1);
  EXPECT_FALSE(window->isVisible());
  // Values that do not fit the spin boxes are clamped to their ranges, never wrapped.
  d.setTestConfig(4000000000u, 1000, 2000000);
  EXPECT_EQ(window->interactionPeriod(), 99999u);
  EXPECT_EQ(window->numInteractions(), 99u);
  EXPECT_EQ(window->payloadBytes(), 1048576u);

  DtLatencyTestConfigWidget page;
  QSignalSpy pageConfig(&page, SIGNAL(updateTestConfig(unsigned int, unsigned int, unsigned int)));
  page.show();
  EXPECT_FALSE(page.form().buttonBox->isVisible());
  page.setConfig(100, 5, 0);
  EXPECT_EQ(page.interactionPeriod(), 100u);
  EXPECT_EQ(page.numInteractions(), 5u);
  EXPECT_EQ(pageConfig.count(), 0);
}

}  // namespace
