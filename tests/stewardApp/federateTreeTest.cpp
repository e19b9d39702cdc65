// The federate tree: rows, columns and values following the records; defunct and reconnecting federates; the
// selection signals and the clipboard text; the column file; the menus and the commands behind them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "captureNotify.h"
#include "federateTreeFixture.h"
#include "modalDriver.h"
#include "screenshot.h"
#include "tempDir.h"

namespace {

using QorTest::federate;
using QorTest::federation;
using QorTest::forwarder;
using QorTest::TestFederateTree;
using Tree = DtFederateTree;
using Federates = std::vector<DtAssistantFederateInfo>;

// Works on a copy, so the caller's record stays connected. The tree treats a federate reported
// this way as defunct.
DtAssistantFederateInfo disconnected(DtAssistantFederateInfo f) {
  f.setIsDisconnected(true);
  return f;
}

// Walks the top level from the loading row through two federations and back. A row count of one
// after the first update shows that the federation took the loading row's place instead of joining
// it.
TEST(FederateTreeRows, FederationRowsReplaceTheLoadingRowAndShowTheirHandle) {
  TestFederateTree tree;
  tree.displayLoadingIndication();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "Loading...");

  auto alpha = federation("Alpha", 12, {federate(1)});
  // Handle 0 adds no suffix: this row reads "Beta", while handle 12 gives "Alpha (12)".
  auto beta = federation("Beta", 0, {});
  // The return value tells whether a row was added: true for the first update, false when the row
  // is found and refreshed.
  EXPECT_TRUE(tree.updateFederation(&alpha, nullptr, {}));
  EXPECT_FALSE(tree.updateFederation(&alpha, nullptr, {})) << "the second update finds the row";
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "Alpha (12)");
  EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
  EXPECT_TRUE(tree.isSortingEnabled());
  EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
  // The update came without a forwarder, which is what makes a federation or federate lightweight.
  EXPECT_TRUE(tree.isFederationLightweight(tree.topLevelItem(0)));
  EXPECT_TRUE(tree.updateFederation(&beta, nullptr, {}));
  EXPECT_EQ(tree.getTreeFederationName("Beta"), "Beta");
  EXPECT_EQ(tree.getTreeFederationName("Alpha"), "Alpha (12)");
  // An unknown name yields a null QString, which a caller can tell apart from a row whose text is
  // empty.
  EXPECT_TRUE(tree.getTreeFederationName("Gamma").isNull());

  EXPECT_TRUE(tree.removeFederation("Alpha"));
  EXPECT_FALSE(tree.removeFederation("Alpha"));
  EXPECT_TRUE(tree.isSortingEnabled());
  EXPECT_TRUE(tree.removeFederation("Beta"));
  // Sorting was switched on with the first federation and stayed on while Beta remained, so it is
  // tied to there being rows and not to a single removal.
  EXPECT_FALSE(tree.isSortingEnabled()) << "sorting goes with the last row";
  // The loading row survives clearing and comes back.
  tree.displayLoadingIndication();
  tree.removeAllFederations();
  tree.displayLoadingIndication();
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "Loading...");
}

// Checks where the column values come from. Name, host, version and time are the federate's own;
// process, queue, PID and command line come from the matching forwarder connection, found by
// federation name and handle.
TEST(FederateTreeRows, FederateColumnsShowTheRecordAndTheForwarder) {
  TestFederateTree tree;
  DtAssistantFederateInfo f = federate(3, "Tank", "12.25");
  f.setIsRegulating(true);
  f.setIsLocalComp(true);
  f.setTestEnabled(true);
  f.setNumInitiatedTests(4);
  f.setNumTestReports(2);
  auto fed = federation("Alpha", 1, {f});
  // With handle 3 the fixture derives process "proc3" and PID 1000 + 3 = "1003"; the queue status
  // 42 is shown as "42%".
  auto hub = forwarder({{"conn", "Alpha", 3, 42}});
  tree.updateFederation(&fed, &hub, {});
  QTreeWidgetItem* row = tree.federateRow(3, "Alpha");
  ASSERT_NE(row, nullptr);
  struct {
    int column;
    char const* text;
  } const cells[] = {{Tree::FederationFederateCol, "Tank (3)"},
                     {Tree::ProcessCol, "proc3"},
                     {Tree::FederateNameCol, "fed3"},
                     {Tree::HostnameCol, "hostA"},
                     {Tree::FederateIpCol, "10.1.2.3"},
                     {Tree::ForwarderIpCol, "10.9.9.9"},
                     {Tree::HlaVersionCol, "HLA Evolved"},
                     {Tree::QueueStatusCol, "42%"},
                     {Tree::PidCol, "1003"},
                     {Tree::CommandLineCol, "-x 1"},
                     {Tree::LbtsCol, "1.5"},
                     {Tree::LookaheadCol, "0.5"},
                     {Tree::CurrentTimeCol, "12.25"},
                     {Tree::TestCountCol, "4 / 2"}};
  // The row is compared cell by cell with the column number in the message, so one wrong column
  // does not hide the others.
  for (auto const& cell : cells) EXPECT_EQ(row->text(cell.column), cell.text) << "column " << cell.column;
  EXPECT_EQ(row->data(0, Tree::FederateTypeRole).toString(), "Tank");
  EXPECT_EQ(row->data(0, Tree::FederateHandleRole).toInt(), 3);
  EXPECT_TRUE(tree.isFederateLocal(row));
  // A forwarder was passed with the update, so the federate does not count as lightweight.
  EXPECT_FALSE(tree.isFederateLightweight(row));
  EXPECT_TRUE(row->data(Tree::TestingCol, Tree::CanTestRole).toBool());
  EXPECT_FALSE(row->icon(Tree::RegulatingCol).isNull());
  EXPECT_EQ(row->toolTip(Tree::RegulatingCol), "Federate is time regulating");
  EXPECT_TRUE(row->icon(Tree::ConstrainedCol).isNull());
  EXPECT_EQ(row->toolTip(Tree::ConstrainedCol), "Federate is not time constrained");

  struct {
    DtHlaVersionId version;
    char const* text;
  } const versions[] = {{DtHla13, "HLA 1.3"},
                        {DtHla13Dlc, "HLA 1.3 DLC"},
                        {DtHla1516, "HLA 1516"},
                        {DtHla1516e, "HLA Evolved"},
                        {0, ""},
                        {9, ""}};
  // The row pointer from above is used again after each update, which works because updateFederate
  // refreshes the existing row in place. The last two version ids have no name and must give an
  // empty cell, not the text of the version before.
  for (auto const& v : versions) {
    f.setHlaVersion(v.version);
    tree.updateFederate(f, nullptr, "Alpha", {});
    EXPECT_EQ(row->text(Tree::HlaVersionCol), v.text) << v.version;
  }
  EXPECT_EQ(row->text(Tree::ForwarderIpCol), "") << "no forwarder given, no address";
}

// The process column is the forwarder's report alone: the process the federate's own record carries never stands in,
// neither before the forwarder lists the federate nor when the forwarder does not know its process.
TEST(FederateTreeRows, TheProcessIsTheForwardersOnly) {
  struct {
    char const* what;
    std::vector<QorTest::ForwardedFederate> listed;  // empty: no forwarder given
    char const* shown;
  } const cases[] = {{"no forwarder given", {}, ""},
                     {"the forwarder does not list it", {{"conn", "Alpha", 4}}, ""},
                     {"the forwarder lists it without a process", {{"conn", "Alpha", 3, 7, ""}}, ""},
                     {"the forwarder lists it", {{"conn", "Alpha", 3}}, "proc3"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    TestFederateTree tree;
    DtAssistantFederateInfo f = federate(3, "Tank");
    // Gives the federate a process name of its own. If the tree fell back on it, "tank-sim" would
    // appear in the three cases that expect an empty cell.
    f.setProcessName("tank-sim");
    auto fed = federation("Alpha", 1, {f});
    auto hub = forwarder(c.listed);
    // forwarder() returns a record even for an empty list, so having no forwarder at all has to be
    // expressed with nullptr.
    tree.updateFederation(&fed, c.listed.empty() ? nullptr : &hub, {});
    QTreeWidgetItem* row = tree.federateRow(3, "Alpha");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(Tree::ProcessCol), c.shown);
  }
}

// Rows never change the columns' widths: those the tree was built with, or the operator set, stay however long the
// texts that come.
TEST(FederateTreeRows, RowsLeaveTheColumnWidthsAsTheyAre) {
  TestFederateTree tree;
  tree.resize(900, 300);
  tree.show();
  QApplication::processEvents();
  // Stands for a width the operator chose. It is set before the widths are noted, so the
  // comparison covers this column as well as those left as built.
  tree.setColumnWidth(Tree::HostnameCol, 70);
  std::vector<int> widths;
  // Must run before the first row arrives; otherwise a column resized by that row would be noted
  // as the expected width.
  for (int c = 0; c < tree.columnCount(); ++c) widths.push_back(tree.columnWidth(c));
  DtAssistantFederateInfo first = federate(1, "AVehicleTypeWhoseNameIsLongerThanTheColumn");
  first.setProcessName("a-process-name-longer-than-its-column");
  first.setFederateHostName("a-host.with.a.long.domain.name.example");
  auto fed = federation("Alpha", 1, {first});
  auto hub = forwarder({{"conn", "Alpha", 1, 7, "a-process-name-longer-than-its-column"}});
  tree.updateFederation(&fed, &hub, {});
  DtAssistantFederateInfo later = federate(2, "AnEvenLongerVehicleTypeThatComesWithTheNextUpdateOfTheView");
  // The second update adds a row to a federation that is already shown, while the first one
  // created the federation row too. Both ways in must leave the header alone.
  fed = federation("Alpha", 1, {first, later});
  tree.updateFederation(&fed, &hub, {});
  QApplication::processEvents();
  ASSERT_NE(tree.federateRow(2, "Alpha"), nullptr);
  for (int c = 0; c < tree.columnCount(); ++c) EXPECT_EQ(tree.columnWidth(c), widths[static_cast<std::size_t>(c)]) << c;
}

// Each case starts from a normal connection and then changes the component name, since two of the
// names are treated as states: a connection not yet joined and one that was dropped.
TEST(FederateTreeRows, ForwarderConnectionStatesShowInTheProcessColumns) {
  struct {
    char const* componentName;
    char const* process;
    bool warning;
    char const* queue;
  } const cases[] = {{"conn", "proc5", false, "9%"},
                     {"Not Joined Connection", "Unknown ", false, "7%"},
                     {"Connection Dropped", "proc5", true, "7%"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.componentName);
    TestFederateTree tree;
    auto fed = federation("Alpha", 1, {federate(5)});
    // The first report has queue 7 and the second 9, so the queue column tells which one was used:
    // "9%" for the normal connection, "7%" where the old value is kept.
    auto before = forwarder({{"conn", "Alpha", 5, 7}});
    tree.updateFederation(&fed, &before, {});
    auto now = forwarder({{c.componentName, "Alpha", 5, 9}});
    tree.updateFederation(&fed, &now, {});
    QTreeWidgetItem* row = tree.federateRow(5, "Alpha");
    EXPECT_EQ(row->text(Tree::ProcessCol), c.process);
    EXPECT_EQ(row->text(Tree::QueueStatusCol), c.queue) << "queue kept for not joined and dropped";
    // The warning icon sits in column 0 and belongs to the dropped connection alone; a connection
    // that is not joined changes the process text but gets no icon.
    EXPECT_EQ(!row->icon(0).isNull(), c.warning);
  }
  // A federate only another forwarder lists still gets its process columns; the address is the given forwarder's.
  TestFederateTree tree;
  auto fed = federation("Alpha", 1, {federate(6)});
  auto own = forwarder({}, "10.9.9.9");
  auto other = forwarder({{"conn", "Alpha", 6, 11}}, "10.8.8.8");
  tree.updateFederation(&fed, &own, {other});
  QTreeWidgetItem* row = tree.federateRow(6, "Alpha");
  EXPECT_EQ(row->text(Tree::ProcessCol), "proc6");
  EXPECT_EQ(row->text(Tree::QueueStatusCol), "11%");
  EXPECT_EQ(row->text(Tree::ForwarderIpCol), "10.9.9.9");
}

// One update has to remove, add and refresh rows together, because the tree is handed the whole
// federate list and not the single changes.
TEST(FederateTreeRows, RowsFollowTimeAdvanceAndFederatesComingAndGoingInOneUpdate) {
  TestFederateTree tree;
  auto fed = federation("Alpha", 1, {federate(1), federate(2), federate(3)});
  tree.updateFederation(&fed, nullptr, {});
  ASSERT_EQ(tree.federationRow("Alpha")->childCount(), 3);
  // Within one tick: 2 resigns, 4 joins, 1 and 3 advance.
  auto next = federation("Alpha", 1, {federate(1, "Vehicle", "2"), federate(3, "Vehicle", "2"), federate(4)});
  tree.updateFederation(&next, nullptr, {});
  QTreeWidgetItem* row = tree.federationRow("Alpha");
  // The count stays at three since one federate left and one joined, so the count proves nothing
  // alone; the lookups by handle below show which rows they are.
  ASSERT_EQ(row->childCount(), 3);
  EXPECT_EQ(tree.federateRow(2, "Alpha"), nullptr);
  EXPECT_EQ(tree.federateRow(1, "Alpha")->text(Tree::CurrentTimeCol), "2");
  EXPECT_EQ(tree.federateRow(3, "Alpha")->text(Tree::CurrentTimeCol), "2");
  EXPECT_NE(tree.federateRow(4, "Alpha"), nullptr);
  // Federates of one federation never land in another.
  auto other = federation("Beta", 2, {federate(1)});
  // Beta's federate has handle 1, as one of Alpha's does. Handles are unique within a federation
  // at most, so a row must be looked up by federation name and handle together.
  tree.updateFederation(&other, nullptr, {});
  EXPECT_EQ(tree.federationRow("Alpha")->childCount(), 3);
  EXPECT_EQ(tree.federationRow("Beta")->childCount(), 1);
  // The result tells whether a row was found, so removing the same federate a second time returns
  // false.
  EXPECT_TRUE(tree.removeFederate(1, "Beta", false));
  EXPECT_FALSE(tree.removeFederate(1, "Beta", false));
  EXPECT_FALSE(tree.updateFederate(federate(9), nullptr, "Gamma", {})) << "no federation row, no federate row";
}

// The expiry clock starts at the first disconnected report, time 0 here, and a row goes when its
// age exceeds the removal time. With a limit of 10 it stays at 10.0 and goes at 10.5.
TEST(FederateTreeDefunct, DefunctFederatesExpireOnceAfterTheRemovalTimeFromTheFirstReport) {
  TestFederateTree tree;
  QSignalSpy removed(&tree, &DtFederateTree::defunctFederateRemoved);
  tree.setFederateRemovalTime(10.0f);
  auto fed = federation("Alpha", 1, {federate(1), disconnected(federate(2))});
  tree.updateFederation(&fed, nullptr, {});
  EXPECT_TRUE(tree.isFederateDefunct(tree.federateRow(2, "Alpha")));
  EXPECT_FALSE(tree.isFederateValid(2, "Alpha"));
  EXPECT_TRUE(tree.isFederateValid(1, "Alpha"));
  // The command to clear all defunct federates is in the menu and enabled while there is at least
  // one, and leaves again with the last of them.
  EXPECT_TRUE(tree.federationMenu()->actions().contains(tree.clearAllDefunctAction()));
  EXPECT_TRUE(tree.clearAllDefunctAction()->isEnabled());
  tree.now = 6.0;
  // If this report restarted the clock, the row would last until after 16.0 and the check at 10.5
  // would fail.
  tree.updateFederation(&fed, nullptr, {});  // reported again: the first time stands
  tree.now = 10.0;
  tree.processInvalidList();
  EXPECT_NE(tree.federateRow(2, "Alpha"), nullptr);
  tree.now = 10.5;
  tree.processInvalidList();
  EXPECT_EQ(tree.federateRow(2, "Alpha"), nullptr);
  ASSERT_EQ(removed.count(), 1);
  // The signal carries the federation name without the handle suffix of its row text, then the
  // federate handle.
  EXPECT_EQ(removed[0][0].value<QORRti::DtString>(), QORRti::DtString("Alpha"));
  EXPECT_EQ(removed[0][1].toInt(), 2);
  EXPECT_FALSE(tree.federationMenu()->actions().contains(tree.clearAllDefunctAction()));
  EXPECT_FALSE(tree.clearAllDefunctAction()->isEnabled());
  // Expiry must use up the entry; a second pass at the same time may not announce the federate
  // again.
  tree.processInvalidList();
  EXPECT_EQ(removed.count(), 1);

  // Still reported disconnected: it stays away; reported connected: it is back.
  tree.updateFederation(&fed, nullptr, {});
  EXPECT_EQ(tree.federateRow(2, "Alpha"), nullptr);
  auto back = federation("Alpha", 1, {federate(1), federate(2)});
  tree.updateFederation(&back, nullptr, {});
  ASSERT_NE(tree.federateRow(2, "Alpha"), nullptr);
  EXPECT_TRUE(tree.isFederateValid(2, "Alpha"));
}

// Covers the edges of the age test. A negative time never removes, even at an age of 1e6; zero
// needs an age above zero, so 0.0 keeps the row and 0.001 removes it.
TEST(FederateTreeDefunct, RemovalTimeDecidesWhenAndWhetherDefunctFederatesGo) {
  struct {
    float removalTime;
    double after;
    bool gone;
  } const cases[] = {
      {-1.0f, 1e6, false}, {0.0f, 0.001, true}, {0.0f, 0.0, false}, {5.0f, 4.9, false}, {5.0f, 5.1, true}};
  for (auto const& c : cases) {
    TestFederateTree tree;
    tree.setFederateRemovalTime(c.removalTime);
    auto fed = federation("Alpha", 1, {disconnected(federate(1))});
    tree.updateFederation(&fed, nullptr, {});
    // The federate was first reported at time 0, so the case's time is also its age.
    tree.now = c.after;
    tree.processInvalidList();
    EXPECT_EQ(tree.federateRow(1, "Alpha") == nullptr, c.gone) << c.removalTime << " after " << c.after;
  }
}

// A defunct federate is tracked apart from its row. When the row is removed first, the pending
// entry must still expire with its one signal, and must not touch whichever row has come since.
TEST(FederateTreeDefunct, ADefunctRowTheModelRemovesStillExpiresOnce) {
  TestFederateTree tree;
  QSignalSpy removed(&tree, &DtFederateTree::defunctFederateRemoved);
  tree.setFederateRemovalTime(2.0f);
  auto fed = federation("Alpha", 1, {disconnected(federate(1))});
  tree.updateFederation(&fed, nullptr, {});
  EXPECT_TRUE(tree.removeFederate(1, "Alpha", false));
  // A new row, possibly at the freed address, is a connected federate and must not inherit the defunct mark.
  auto rejoined = federation("Alpha", 1, {federate(7)});
  tree.updateFederation(&rejoined, nullptr, {});
  EXPECT_TRUE(tree.isFederateValid(7, "Alpha"));
  // An age of 3 is past the limit of 2, so the entry for handle 1 is due although its row is gone.
  tree.now = 3.0;
  tree.processInvalidList();
  ASSERT_EQ(removed.count(), 1);
  // The name and handle must be kept with the entry, since there is no row left to read them from.
  EXPECT_EQ(removed[0][1].toInt(), 1);
  EXPECT_NE(tree.federateRow(7, "Alpha"), nullptr);
  // Long past the limit, a leftover entry would fire again here, and so would one wrongly started
  // for federate 7.
  tree.now = 30.0;
  tree.processInvalidList();
  EXPECT_EQ(removed.count(), 1);
}

// Runs both ways of emptying the view against both ways of clearing. Defunct entries identify a
// federate by federation name and handle, which a new view may reuse, so emptying the view has to
// drop them.
TEST(FederateTreeDefunct, DefunctFederatesOfThePreviousViewLeaveTheNextViewAlone) {
  struct Case {
    char const* what;
    bool byLoadingRow;  // else the whole tree is emptied at once
    bool clearByHand;   // else the removal time passes
  };
  for (Case const& c : {Case{"emptied, expiry", false, false}, Case{"emptied, clear all", false, true},
                        Case{"loading, expiry", true, false}, Case{"loading, clear all", true, true}}) {
    SCOPED_TRACE(c.what);
    TestFederateTree tree;
    QSignalSpy removed(&tree, &DtFederateTree::defunctFederateRemoved);
    tree.setFederateRemovalTime(10.0f);
    auto old = federation("Alpha", 1, {federate(1), disconnected(federate(2))});
    tree.updateFederation(&old, nullptr, {});
    ASSERT_TRUE(tree.isFederateDefunct(tree.federateRow(2, "Alpha")));
    // Another connection comes into view, with a live federate of the same federation name and handle.
    if (c.byLoadingRow) {
      tree.displayLoadingIndication();
    } else {
      tree.removeAllFederations();
    }
    // The command must go at once with the old rows, not at the next expiry pass.
    EXPECT_FALSE(tree.federationMenu()->actions().contains(tree.clearAllDefunctAction()));
    EXPECT_FALSE(tree.clearAllDefunctAction()->isEnabled());
    // The name "Alpha" and federate handle 2 are those of the old defunct federate; the federation
    // handle 4 differs but is no part of the federate lookup.
    auto next = federation("Alpha", 4, {federate(2)});
    tree.updateFederation(&next, nullptr, {});
    ASSERT_TRUE(tree.isFederateValid(2, "Alpha"));
    if (c.clearByHand) {
      tree.clearAllDefunctFederates();
    } else {
      // The old federate was marked at time 0 with a limit of 10, so a surviving entry would be
      // due by now and take the live row with it.
      tree.now = 20.0;
      tree.processInvalidList();
    }
    EXPECT_NE(tree.federateRow(2, "Alpha"), nullptr);
    EXPECT_TRUE(tree.isFederateValid(2, "Alpha"));
    // Emptying the view announces nothing either: the signal is for defunct federates that expire
    // or are cleared, not for a change of view.
    EXPECT_EQ(removed.count(), 0);
  }
}

// Clears by the command for all, by the command for the selection, and by a direct call for one
// row. All three must send the signal and keep the menu's state in step with what is left.
TEST(FederateTreeDefunct, ClearingByHandEndsTheDefunctState) {
  for (bool all : {true, false}) {
    SCOPED_TRACE(all ? "all" : "selected");
    TestFederateTree tree;
    QSignalSpy removed(&tree, &DtFederateTree::defunctFederateRemoved);
    // With a negative removal time nothing expires by itself, so each signal counted below comes
    // from clearing by hand.
    tree.setFederateRemovalTime(-1.0f);
    DtAssistantFederateInfo reconnecting = federate(3);
    // A reconnecting federate carries a warning mark as a defunct one does, but it may still come
    // back, so clearing has to tell the two apart.
    reconnecting.setIsReconnecting(true);
    auto fed = federation("Alpha", 1, {disconnected(federate(1)), disconnected(federate(2)), reconnecting});
    tree.updateFederation(&fed, nullptr, {});
    if (all) {
      tree.clearAllDefunctAction()->trigger();
      EXPECT_EQ(removed.count(), 2);
    } else {
      tree.federateRow(1, "Alpha")->setSelected(true);
      // Puts the reconnecting federate in the selection beside a defunct one; the command must be
      // offered for the one and skip the other.
      tree.federateRow(3, "Alpha")->setSelected(true);
      EXPECT_TRUE(tree.contextMenu()->actions().contains(tree.clearCurrentDefunctAction()));
      tree.clearCurrentDefunctAction()->trigger();
      EXPECT_EQ(removed.count(), 1) << "the reconnecting federate is not cleared";
      EXPECT_NE(tree.federateRow(3, "Alpha"), nullptr);
      // Federate 2 is still defunct, so the command for all stays enabled until the direct call
      // below has cleared that one too.
      EXPECT_TRUE(tree.clearAllDefunctAction()->isEnabled());
      tree.clearDefunctFederate("Alpha", tree.federateRow(2, "Alpha"));
      EXPECT_EQ(removed.count(), 2);
    }
    EXPECT_EQ(tree.federateRow(1, "Alpha"), nullptr);
    EXPECT_EQ(tree.federateRow(2, "Alpha"), nullptr);
    EXPECT_FALSE(tree.clearAllDefunctAction()->isEnabled());
    EXPECT_FALSE(tree.federationMenu()->actions().contains(tree.clearAllDefunctAction()));
  }
}

// The notice belongs to the change from reconnecting to connected. Both states are reported twice,
// so a tree that wrote on each report, and not on the change, would produce a second line.
TEST(FederateTreeDefunct, AReconnectedFederateLosesItsMarkWithOneLine) {
  TestFederateTree tree;
  // Has to exist before the first update so that nothing written on the way into the reconnecting
  // state escapes the final comparison.
  CaptureNotify notes(QORRti::DtInfo, 2);
  DtAssistantFederateInfo f = federate(4);
  f.setIsReconnecting(true);
  auto fed = federation("Alpha", 1, {f, federate(5)});
  tree.updateFederation(&fed, nullptr, {});
  EXPECT_FALSE(tree.isFederateValid(4, "Alpha"));
  EXPECT_FALSE(tree.federateRow(4, "Alpha")->icon(0).isNull());
  tree.updateFederation(&fed, nullptr, {});
  auto fine = federation("Alpha", 1, {federate(4), federate(5)});
  tree.updateFederation(&fine, nullptr, {});
  tree.updateFederation(&fine, nullptr, {});
  EXPECT_TRUE(tree.isFederateValid(4, "Alpha"));
  EXPECT_TRUE(tree.federateRow(4, "Alpha")->icon(0).isNull());
  std::string text = notes.text();
  // Comparing the whole text also shows that federate 5, which was never marked, got no line.
  EXPECT_EQ(text, "Alpha ( 4 ) has successfully reconnected\n");
}

// Checks the last signal and a minimum count, because a change of selection may pass through steps
// that send signals of their own; what counts is the state they end with.
TEST(FederateTreeSelection, SelectionSignalsNameTheFederationAndHandle) {
  TestFederateTree tree;
  QSignalSpy federateSelected(&tree, &DtFederateTree::federateSelected);
  QSignalSpy federationSelected(&tree, &DtFederateTree::federationSelected);
  QSignalSpy multiple(&tree, &DtFederateTree::multipleItemsSelected);
  QSignalSpy nothing(&tree, &DtFederateTree::nothingSelected);
  auto fed = federation("Alpha", 3, {federate(1), federate(2)});
  tree.updateFederation(&fed, nullptr, {});
  // The first federation to arrive becomes the current row, so the selection is emptied first to
  // make the calls below start from nothing.
  tree.clearSelection();
  tree.forceFederateSelection(2, "Alpha");
  ASSERT_GE(federateSelected.count(), 1);
  EXPECT_EQ(federateSelected.last()[0].value<QORRti::DtString>(), QORRti::DtString("Alpha"));
  EXPECT_EQ(federateSelected.last()[1].toInt(), 2);
  tree.forceFederationSelection("Alpha");
  ASSERT_GE(federationSelected.count(), 1);
  EXPECT_EQ(federationSelected.last()[0].value<QORRti::DtString>(), QORRti::DtString("Alpha"));
  // The federation row is still selected from the step before, so adding a federate makes two
  // items.
  tree.federateRow(1, "Alpha")->setSelected(true);
  EXPECT_GE(multiple.count(), 1);
  tree.forceClearSelection();
  EXPECT_GE(nothing.count(), 1);
}

// Beta is added and selected first, yet Alpha must come first in the text: the groups follow the
// order of the names, not that of arrival or selection.
TEST(FederateTreeSelection, ClipboardHoldsTheSelectedFederatesGroupedByFederation) {
  TestFederateTree tree;
  auto beta = federation("Beta", 2, {federate(1, "Ship")});
  auto alpha = federation("Alpha", 1, {federate(2, "Tank")});
  tree.updateFederation(&beta, nullptr, {});
  tree.updateFederation(&alpha, nullptr, {});
  tree.show();
  QApplication::setActiveWindow(&tree);
  tree.setFocus();
  // Copying does nothing unless the tree has the focus, and the window system grants that at its
  // own pace, so the test waits up to five seconds for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return tree.hasFocus(); }, 5000));
  tree.federateRow(1, "Beta")->setSelected(true);
  tree.federateRow(2, "Alpha")->setSelected(true);
  tree.copySelectionToClipboard();
  QString text = QApplication::clipboard()->text();
  QStringList lines = text.split("\n");
  // Stops the test before the indexed reads below, up to lines[5], could run past the end of a
  // short text.
  ASSERT_GE(lines.size(), 6) << text.toStdString();
  EXPECT_TRUE(lines[0].startsWith("Federation/Federate, Process Name, Federate Name, Hostname, IP Address"));
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Alpha (1)");
  EXPECT_TRUE(lines[3].startsWith("\tTank (2), , fed2, hostA, 10.1.2.3")) << lines[3].toStdString();
  // Sixteen separators make 17 fields: hidden columns are copied too, so the text does not depend
  // on the view. The process field is empty because no forwarder was given.
  EXPECT_EQ(lines[3].count(", "), 16);
  EXPECT_EQ(lines[5], "Beta (2)");

  tree.clearSelection();
  tree.federationRow("Beta")->setSelected(true);
  tree.copySelectionToClipboard();
  // With just a federation selected the text is its row label, without the heading line or its
  // federates.
  EXPECT_EQ(QApplication::clipboard()->text(), "Beta (2)");

  // A marker text: if copying without the focus wrote anything at all, it would be replaced.
  QApplication::clipboard()->setText("untouched");
  tree.clearFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !tree.hasFocus(); }, 5000));
  tree.copySelectionToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
}

// Returns the content with its line ends kept, so a caller can tell whether the last line has one.
// A file that can't be opened gives an empty string.
std::string readWhole(std::string const& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Saves the default columns, checks the file line by line, then loads it into a tree whose columns
// were changed.
TEST(FederateTreeColumns, FreshTreeShowsTheFirstNineAndSavesThemAll) {
  QorTest::TempDir dir("tree-columns");
  TestFederateTree tree;
  for (int column = 0; column < Tree::NumColumns; ++column) {
    // Columns 0 to 8 are shown and those from 9 on are hidden, the same split the saved third
    // field must show as 1 and 0.
    EXPECT_EQ(tree.isColumnHidden(column), column > 8) << column;
    if (column <= 8) {
      EXPECT_GE(tree.columnWidth(column), static_cast<int>(Tree::columnDescriptor(column).minWidth)) << column;
    }
  }
  std::string const path = dir.file("conf/federationsTree.conf");
  tree.saveGuiConfiguration(QORRti::DtFilename(path.c_str()));
  std::string text = readWhole(path);
  std::istringstream in(text);
  std::string line;
  int index = 0;
  while (std::getline(in, line)) {
    int column = -1, width = -1, shown = -1;
    // The format is "column width shown". sscanf returns the number of fields it read, so anything
    // but 3 means a broken line.
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d", &column, &width, &shown), 3) << line;
    EXPECT_EQ(column, index);
    EXPECT_EQ(width, tree.columnWidth(index));
    EXPECT_EQ(shown, index <= 8 ? 1 : 0);
    ++index;
  }
  // Together with the check that each line's number equals its position, this shows that all
  // columns are written once and in order, hidden ones included.
  EXPECT_EQ(index, Tree::NumColumns);
  // Line breaks stand between the lines and not after the last one. getline reads both forms
  // alike, so the raw text has to be checked.
  EXPECT_NE(text.back(), '\n');

  TestFederateTree again;
  // Changes one column in each direction, so that loading has to show a hidden column and also
  // hide a shown one.
  again.columnAction(Tree::PidCol)->setChecked(false);
  again.columnAction(Tree::LbtsCol)->setChecked(true);
  again.loadGuiConfiguration(QORRti::DtFilename(path.c_str()));
  for (int column = 0; column < Tree::NumColumns; ++column) EXPECT_EQ(again.isColumnHidden(column), column > 8);
}

// The lines are "column width shown". When a column appears more than once, the last line decides
// whether it is shown and the first line that shows it gives the width: 8 hidden at 120, shown at
// 300, then shown at 200 ends up shown at 300.
TEST(FederateTreeColumns, ColumnFileLinesApplyOnlyWhenTheyAreOurs) {
  QorTest::TempDir dir("tree-columns");
  struct {
    char const* content;
    int column;
    bool shown;
    int width;  // -1: not checked
  } const cases[] = {
      {"9 200 1", 9, true, 200},
      {"9 1", 9, false, -1},                        // 5 characters or fewer: skipped
      {"8 120 0\n8 300 1\n8 200 1", 8, true, 300},  // the last line sets the check, the first shown its width
      {"12 77 1\n12 99 1", 12, true, 77},           // the first line of an index wins
      {"17 100 1\n-3 100 1\nx y z\n99999999999 1 1", 9, false, -1},
      {"10 abc 1", 10, false, -1},
      {"9 200 5", 9, true, 200},             // shown is any value above 0
      {"0 200 -1", 0, false, -1},
      {"11 -40 1", 11, true, -1},            // the width is no reason to skip the line's visibility
      {"11 5000000 1", 11, true, -1},
      {"9 10 1\n9 10 0", 9, false, -1},     // the last line sets the check
  };
  // However long the file, every line is read: its last line applies.
  std::string const longFile = std::string(70000, '#') + "\n" + std::string(20000, '\n') + "13 88 1";
  // About 90000 characters come before the line that counts. Column 13 is hidden by default, so a
  // reader that stopped early, by size or by number of lines, would leave it hidden.
  std::string const longPath = dir.file("long.conf", longFile);
  {
    TestFederateTree tree;
    tree.loadGuiConfiguration(QORRti::DtFilename(longPath.c_str()));
    EXPECT_FALSE(tree.isColumnHidden(13));
    EXPECT_EQ(tree.columnWidth(13), 88);
  }
  for (auto const& c : cases) {
    SCOPED_TRACE(c.content);
    std::string const path = dir.file("tree.conf", c.content);
    // A new tree for each case, so that what a skipped line leaves behind is the default and not
    // the result of the case before.
    TestFederateTree tree;
    tree.loadGuiConfiguration(QORRti::DtFilename(path.c_str()));
    EXPECT_EQ(!tree.isColumnHidden(c.column), c.shown);
    if (c.width >= 0) {
      EXPECT_EQ(tree.columnWidth(c.column), c.width);
    }
  }
  // A missing file changes nothing.
  TestFederateTree tree;
  // The path is asked for without content and nothing is written to it, so the columns must keep
  // their defaults: 0 shown and 9 hidden.
  tree.loadGuiConfiguration(QORRti::DtFilename(dir.file("none.conf").c_str()));
  EXPECT_FALSE(tree.isColumnHidden(0));
  EXPECT_TRUE(tree.isColumnHidden(9));
}

// The menu's check marks, the map of columns and the dialog are three ways to the same column
// actions; a change through one must be seen through the others.
TEST(FederateTreeColumns, ColumnMenuAndCustomizeDialogAgree) {
  TestFederateTree tree;
  tree.columnAction(Tree::PidCol)->setChecked(false);
  EXPECT_TRUE(tree.isColumnHidden(Tree::PidCol));
  DtFederateTree::ColumnMap columns;
  tree.allColumns(columns);
  EXPECT_EQ(columns.size(), 17u);
  // The map goes from column title to index and visibility. PID is column 8 and was hidden above.
  EXPECT_EQ(columns["Process ID (PID)"], std::make_pair(8, false));
  // Entries are matched by title with its case: the index 0 given here is ignored, and "lbts" does
  // not hide the column that "LBTS" has shown.
  tree.setAllColumns({{"LBTS", {0, true}}, {"lbts", {0, false}}});
  EXPECT_FALSE(tree.isColumnHidden(Tree::LbtsCol));

  // Rejecting comes first because it must change nothing: the second round expects to find PID
  // unchecked again before it accepts.
  for (bool accept : {false, true}) {
    DtCustomizeViewDialog dialog(tree.columnActions(), &tree, Qt::Dialog);
    ASSERT_EQ(dialog.listWidget()->count(), 17);
    EXPECT_EQ(dialog.listWidget()->item(8)->text(), "Process ID (PID)");
    EXPECT_EQ(dialog.listWidget()->item(8)->checkState(), Qt::Unchecked);
    dialog.listWidget()->item(8)->setCheckState(Qt::Checked);
    dialog.listWidget()->item(0)->setCheckState(Qt::Unchecked);
    if (accept) {
      dialog.accept();
    } else {
      dialog.reject();
    }
    // The dialog ticks PID and unticks column 0. The tree takes both over on accept and neither on
    // reject.
    EXPECT_EQ(tree.isColumnHidden(Tree::PidCol), !accept);
    EXPECT_EQ(tree.isColumnHidden(0), accept);
  }
}

// Without a forwarder a resign can reach just a local federate, so lightweight and not local
// disables it, while lightweight and local leaves it enabled. A disconnected federate can't be
// asked in any case.
TEST(FederateTreeMenus, ResignIsOfferedOnlyWhereItCanWork) {
  struct {
    bool lightweight;
    bool local;
    bool disconnected;
    bool enabled;
  } const cases[] = {
      {false, false, false, true}, {true, false, false, false}, {true, true, false, true}, {false, false, true, false}};
  for (auto const& c : cases) {
    TestFederateTree tree;
    DtAssistantFederateInfo f = federate(1);
    f.setIsLocalComp(c.local);
    f.setIsDisconnected(c.disconnected);
    auto fed = federation("Alpha", 1, {f});
    auto hub = forwarder({});
    // Passing no forwarder is what makes the federate lightweight; the hub needs no connections
    // for the other cases.
    tree.updateFederation(&fed, c.lightweight ? nullptr : &hub, {});
    // The first update leaves the federation row current. Without this the federate would be added
    // to a selection of mixed kinds, which sets the actions differently.
    tree.clearSelection();
    tree.federateRow(1, "Alpha")->setSelected(true);
    EXPECT_EQ(tree.resignFederateAction()->isEnabled(), c.enabled) << c.lightweight << c.local << c.disconnected;
    EXPECT_EQ(tree.federateLogAction()->isEnabled(), c.local && !c.disconnected);
    EXPECT_EQ(tree.statisticsAction()->isEnabled(), !c.disconnected);
  }
}

// The actions follow what is selected: one federation, several federations, several federates, or
// a mix. The steps build on one another, and clearSelection marks where a new selection starts.
TEST(FederateTreeMenus, FederationAndMultipleSelectionsSetTheActions) {
  TestFederateTree tree;
  DtAssistantFederateInfo a = federate(1), b = federate(2);
  a.setTestEnabled(true);
  b.setTestEnabled(true);
  auto alpha = federation("Alpha", 1, {a, b}, true);
  auto beta = federation("Beta", 2, {}, false);
  auto hub = forwarder({});
  tree.updateFederation(&alpha, &hub, {});
  tree.updateFederation(&beta, &hub, {});
  tree.clearSelection();
  tree.federationRow("Alpha")->setSelected(true);
  EXPECT_TRUE(tree.latencyTestingEnabledAction()->isEnabled());
  EXPECT_TRUE(tree.latencyTestingEnabledAction()->isChecked());
  EXPECT_TRUE(tree.syncPointsAction()->isEnabled());
  EXPECT_TRUE(tree.destroyFederationAction()->isEnabled());
  tree.clearSelection();
  tree.federationRow("Beta")->setSelected(true);
  // Beta was built with testing off, so the check mark must follow the newly selected federation
  // and not stay as Alpha left it.
  EXPECT_FALSE(tree.latencyTestingEnabledAction()->isChecked());
  // Now two federations with different testing states are selected. One check mark can't show
  // both, so the switch is disabled, while destroying still works on several and changes its text.
  tree.federationRow("Alpha")->setSelected(true);
  EXPECT_FALSE(tree.latencyTestingEnabledAction()->isEnabled());
  EXPECT_EQ(tree.destroyFederationAction()->text(), "Destroy Selected Federations");

  tree.clearSelection();
  tree.federateRow(1, "Alpha")->setSelected(true);
  tree.federateRow(2, "Alpha")->setSelected(true);
  // Statistics, parameters and the icon concern a single federate and go with two selected; the
  // latency test stays because it works on several.
  EXPECT_FALSE(tree.statisticsAction()->isEnabled());
  EXPECT_FALSE(tree.federateRidParamAction()->isEnabled());
  EXPECT_FALSE(tree.changeFederateIconAction()->isEnabled());
  EXPECT_TRUE(tree.latencyTestAction()->isEnabled());
  EXPECT_EQ(tree.resignFederateAction()->text(), "Resign Selected Federates");
  // Adds the federation to its two selected federates. With kinds mixed, neither the federation's
  // switch nor the federates' test is offered.
  tree.federationRow("Alpha")->setSelected(true);
  EXPECT_FALSE(tree.latencyTestingEnabledAction()->isEnabled());
  EXPECT_FALSE(tree.latencyTestAction()->isEnabled());

  tree.clearSelection();
  tree.refreshMenus();
  EXPECT_TRUE(tree.contextMenu()->actions().isEmpty()) << "nothing selected, no context menu";
}

TEST(FederateTreeMenus, HeaderAndContextMenusOpenWhereThePointerIs) {
  TestFederateTree tree;
  auto fed = federation("Alpha", 1, {federate(1)});
  tree.updateFederation(&fed, nullptr, {});
  tree.show();
  // The menus open relative to the window, so it has to be on screen before the mouse events are
  // sent.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  // The column menu opens on release of the right button over the header; the same event with the
  // left button must leave it closed.
  QTest::mouseRelease(tree.header()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 5));
  EXPECT_TRUE(tree.columnViewMenu()->isVisible());
  tree.columnViewMenu()->hide();
  QTest::mouseRelease(tree.header()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
  EXPECT_FALSE(tree.columnViewMenu()->isVisible());

  tree.clearSelection();
  // With nothing selected the context menu has no actions, so it must stay closed and not open as
  // an empty box.
  tree.showContextMenu(QPoint(10, 10));
  EXPECT_FALSE(tree.contextMenu()->isVisible()) << "nothing selected";
  tree.federateRow(1, "Alpha")->setSelected(true);
  tree.showContextMenu(QPoint(10, 10));
  EXPECT_TRUE(tree.contextMenu()->isVisible());
  EXPECT_TRUE(tree.contextMenu()->actions().contains(tree.statisticsAction()));
  tree.contextMenu()->hide();
  tree.hide();
  // Hiding stores the size, and sizeHint returns it so that the tree can come back as large as it
  // was.
  EXPECT_EQ(tree.sizeHint(), tree.size()) << "the size it had when hidden";
}

TEST(FederateTreeMenus, WithoutShutDownCommandsNeitherMenuHoldsResignOrDestroy) {
  ::setenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL", "", 1);
  // The variable is set just while this tree is built: the menus are put together in the
  // constructor, and the checks below hold after it is unset. Unsetting it also keeps it from the
  // other trees built in this process.
  TestFederateTree tree;
  ::unsetenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL");
  EXPECT_FALSE(tree.federateMenu()->actions().contains(tree.resignFederateAction()));
  EXPECT_FALSE(tree.federationMenu()->actions().contains(tree.destroyFederationAction()));
  TestFederateTree plain;
  EXPECT_TRUE(plain.federateMenu()->actions().contains(plain.resignFederateAction()));
  EXPECT_TRUE(plain.federationMenu()->actions().contains(plain.destroyFederationAction()));
}

// A single question covers the whole selection, and then one request goes out for each valid
// federate. Defunct federate 3 is selected too but appears in neither.
TEST(FederateTreeCommands, ResignAsksAndRequestsOnlyValidFederates) {
  for (bool yes : {false, true}) {
    TestFederateTree tree;
    tree.answerYes = yes;
    QSignalSpy requests(&tree, &DtFederateTree::fedDeleteRequest);
    auto fed = federation("Alpha", 1, {federate(1), federate(2), disconnected(federate(3))});
    tree.updateFederation(&fed, nullptr, {});
    for (int h = 1; h <= 3; ++h) tree.federateRow(h, "Alpha")->setSelected(true);
    tree.resignFederateAction()->trigger();
    ASSERT_EQ(tree.questions.size(), 1u);
    EXPECT_EQ(tree.questions[0].first, "Force Resign?");
    // The question names each federate the Yes resigns (not the defunct one, which it leaves alone).
    EXPECT_EQ(tree.questions[0].second,
              "Are you sure you want to force these federates to resign?\nfed1 - Vehicle (1) in Alpha\n"
              "fed2 - Vehicle (2) in Alpha");
    // On No nothing may be sent. On Yes there are two requests for three selected rows, in the
    // order in which the question lists them.
    ASSERT_EQ(requests.count(), yes ? 2 : 0);
    if (yes) {
      EXPECT_EQ(requests[0][0].toInt(), 1);
      EXPECT_EQ(requests[0][1].toString(), "Alpha");
      EXPECT_EQ(requests[1][0].toInt(), 2);
    }
  }
}

TEST(FederateTreeCommands, TheRealConfirmationBoxAsksAndNoSendsNothing) {
  // Uses the tree itself and not the fixture's subclass, so the real confirm runs and opens its
  // box.
  DtFederateTree tree;
  QSignalSpy requests(&tree, &DtFederateTree::fedDeleteRequest);
  auto fed = federation("Alpha", 1, {federate(1)});
  tree.updateFederation(&fed, nullptr, {});
  tree.clearSelection();
  tree.federateRow(1, "Alpha")->setSelected(true);
  // Must be in place before the trigger: a modal box holds up the call until it is closed, so
  // nothing after the trigger could answer it.
  QorTest::ModalDriver driver;
  tree.resignFederateAction()->trigger();
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].title, "Force Resign?");
  EXPECT_EQ(driver.messages()[0].text,
            "Are you sure you want to force this federate to resign?\nfed1 - Vehicle (1) in Alpha");
  EXPECT_EQ(requests.count(), 0) << "closing the box is not Yes";
}

// Destroying sends a resign request for all three federates, the defunct one included, and then
// one request for the federation. The resign command, in contrast, leaves defunct federates out.
TEST(FederateTreeCommands, DestroyResignsEveryFederateThenTheFederation) {
  TestFederateTree tree;
  QSignalSpy resigns(&tree, &DtFederateTree::fedDeleteRequest);
  QSignalSpy destroys(&tree, &DtFederateTree::federationDeleteRequest);
  QSignalSpy removed(&tree, &DtFederateTree::defunctFederateRemoved);
  auto fed = federation("Alpha", 4, {federate(1), federate(2), disconnected(federate(3))});
  tree.updateFederation(&fed, nullptr, {});
  tree.federationRow("Alpha")->setSelected(true);
  // Selects a federate along with its own federation. It must not be resigned twice, which the
  // count of 3 below confirms.
  tree.federateRow(1, "Alpha")->setSelected(true);
  tree.destroyFederationAction()->trigger();
  ASSERT_EQ(tree.questions.size(), 1u);
  EXPECT_EQ(tree.questions[0].first, "dorazad");
  EXPECT_EQ(tree.questions[0].second, "Destroy Federation(s):\nAlpha\nAnd resign all joined federates?");
  EXPECT_EQ(resigns.count(), 3);
  ASSERT_EQ(destroys.count(), 1);
  EXPECT_EQ(destroys[0][0].toString(), "Alpha");
  EXPECT_EQ(removed.count(), 1);
  // The federate rows go at once, but the federation row stays until the model reports the
  // federation gone.
  ASSERT_NE(tree.federationRow("Alpha"), nullptr);
  EXPECT_EQ(tree.federationRow("Alpha")->childCount(), 0);
  // With a limit of 0 and an age of 100 any entry left behind for federate 3 would expire in this
  // pass and send a second signal.
  tree.setFederateRemovalTime(0.0f);
  tree.now = 100.0;
  tree.processInvalidList();
  EXPECT_EQ(removed.count(), 1) << "the cleared defunct federate is not announced again";
}

// The call flips the testing state of the selected federations: Alpha starts with testing on, so
// the first call asks to disable it. Empty has no federates to carry out the request and is
// skipped.
TEST(FederateTreeCommands, TestingSwitchRequestsOnlyForFederationsWithFederates) {
  TestFederateTree tree;
  QSignalSpy enables(&tree, &DtFederateTree::enableNetworkTestingRequest);
  QSignalSpy disables(&tree, &DtFederateTree::disableNetworkTestingRequest);
  auto alpha = federation("Alpha", 1, {federate(1)}, true);
  auto empty = federation("Empty", 2, {}, true);
  tree.updateFederation(&alpha, nullptr, {});
  tree.updateFederation(&empty, nullptr, {});
  tree.federationRow("Alpha")->setSelected(true);
  tree.federationRow("Empty")->setSelected(true);
  tree.updateEnableNetworkTestingForSelectedFederations();
  ASSERT_EQ(disables.count(), 1);
  EXPECT_EQ(disables[0][0].toString(), "Alpha");
  // No update arrived in between, so the tree itself must have noted the new state for this second
  // call to ask for enabling.
  tree.updateEnableNetworkTestingForSelectedFederations();
  ASSERT_EQ(enables.count(), 1);
}

TEST(FederateTreeLooks, TreeMatchesItsReferenceImage) {
  TestFederateTree tree;
  // The image is compared as a whole, so the size is fixed here and not left to the default.
  tree.resize(900, 220);
  DtAssistantFederateInfo a = federate(1, "Tank", "10.5");
  a.setIsRegulating(true);
  a.setIsConstrained(true);
  auto alpha = federation("Alpha", 1, {a, federate(2, "Ship", "10"), disconnected(federate(3, "Plane", "9"))});
  auto beta = federation("Beta", 2, {federate(1, "Radar", "3")});
  tree.updateFederation(&alpha, nullptr, {});
  tree.updateFederation(&beta, nullptr, {});
  tree.updateFederationColor("Alpha", QColor(200, 40, 40));
  tree.updateFederationColor("Beta", QColor(40, 40, 200));
  // Shows two columns that are hidden by default, so that the regulating icon and the times are
  // part of the image.
  tree.columnAction(Tree::RegulatingCol)->setChecked(true);
  tree.columnAction(Tree::CurrentTimeCol)->setChecked(true);
  // Takes off the highlight and the current row that the first update set, since either would be
  // drawn into the image.
  tree.clearSelection();
  tree.setCurrentItem(nullptr);
  auto result = QorTest::compareWithReference(tree, "federateTree");
  EXPECT_TRUE(result.same) << result.why;
}

TEST(FederateTreeSelection, NamesOutsideAsciiLeaveTheTreeAsTheModelKnowsThem) {
  TestFederateTree tree;
  QSignalSpy federateSelected(&tree, &DtFederateTree::federateSelected);
  QSignalSpy removed(&tree, &DtFederateTree::defunctFederateRemoved);
  // The literal is split because a hex escape takes in as many hex digits as follow: unsplit, the
  // "d" would become part of \xa9.
  char const* const name =
      "F\xc3\xa9"
      "d\xc3\xa9ration";  // UTF-8
  DtAssistantFederationInfo fed = federation(name, 2, {federate(1), disconnected(federate(2))});
  // The forwarder's connection is found by comparing federation names, so both sides must read the
  // bytes as the same text or the queue column would stay empty.
  auto hub = forwarder({{"conn", name, 1, 33}});
  tree.updateFederation(&fed, &hub, {});
  QString const text = QString::fromUtf8(name);
  EXPECT_EQ(tree.federateRow(1, text)->text(Tree::QueueStatusCol), "33%") << "the forwarder's record is found";
  tree.forceFederateSelection(1, name);
  ASSERT_GE(federateSelected.count(), 1);
  EXPECT_EQ(federateSelected.last()[0].value<QORRti::DtString>(), QORRti::DtString(name));
  tree.clearAllDefunctFederates();
  ASSERT_EQ(removed.count(), 1);
  // The name has gone from bytes to the tree's text and back. The listener looks the federate up
  // by it, so it must arrive with the bytes it had.
  EXPECT_EQ(removed[0][0].value<QORRti::DtString>(), QORRti::DtString(name));
}

}  // namespace
