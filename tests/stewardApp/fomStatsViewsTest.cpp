// The FOM statistics views: the tree and table widget, the "RTIscope: Federate FOM" window fed as its manager feeds
// it, and the manager's cache, waiters and positional merge fed with the messages an LRC sends. Reports that do not
// fit are refused with a warning and change nothing; a FOM of thousands of classes is shown whole.

#include <QOR/assistant/assistantFomReportParts.h>
#include <QOR/assistant/assistantNetStatsAttrParamStringUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomAttrParamUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomTreeUpdateMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assistantSignalRouter.h"
#include "captureNotify.h"
#include "fomStatsDialog.h"
#include "fomTreeAndTableWidget.h"
#include "fomViewMgr.h"
#include "privateNetns.h"
#include "screenshot.h"
#include "stewardHost.h"
#include "tempDir.h"

namespace {

using Dialog = DtFomStatisticsDialog;
using Widget = DtFomTreeAndTableWidget;
using QorTest::TempDir;
using Handles = std::vector<unsigned int>;
using Names = std::vector<QORRti::DtString>;
using Flags = std::vector<bool>;
using Transports = std::vector<QORRti::DtTransportType>;
using Orders = std::vector<QORRti::DtOrderType>;

// ---- the tree and table widget

struct WidgetBench {
  // Builds the smallest tree and table that tell a row's first cell from the clicked one. The tree
  // has one child row of two cells and the table has headers but no rows, so tests start from an
  // empty table.
  WidgetBench() : widget(new Widget) {
    tree.setHorizontalHeaderLabels({"Class", "Publish"});
    table.setHorizontalHeaderLabels({"Handle", "Name", "Order"});
    auto* root = new QStandardItem("Root");
    root->appendRow({new QStandardItem("Child"), new QStandardItem("x")});
    tree.appendRow({root, new QStandardItem("y")});
    widget->addTreeAndTable("Objects", &tree, Widget::DtRowNameInFirstColumn, "Attributes", &table,
                            Widget::DtRowNameInFirstColumn);
    widget->setSelectionBehaviorRow();
    widget->initComplete();
    widget->show();
    // Keyboard focus belongs to a widget of the active window. Without this, setFocus() on the
    // tree would only be remembered and hasFocus() would stay false.
    QApplication::setActiveWindow(widget.get());
  }
  // Declared before the widget because the views are given these models by address. Members are
  // destroyed in reverse order, so the widget goes first and its views do not outlive their
  // models.
  QStandardItemModel tree, table;
  std::unique_ptr<Widget> widget;
};

TEST(FomTreeAndTableWidget, AClickCountsOnlyWithTheTreeFocusedAndCarriesTheRowsFirstCell) {
  WidgetBench b;
  QSignalSpy chosen(b.widget.get(), SIGNAL(treeItemSelected(const QModelIndex&)));
  // Deliberately the cell in column 1 ("x"), so that a signal carrying column 0 shows that the
  // widget moved to the row's first cell.
  QModelIndex const childPublish = b.tree.item(0)->child(0, 1)->index();
  // show() may already have given the tree the focus, so it is taken away explicitly before the
  // unfocused call.
  b.widget->treeView()->clearFocus();
  b.widget->processItemSelection(childPublish);
  EXPECT_EQ(chosen.count(), 0) << "no focus, no choice";
  EXPECT_FALSE(b.widget->currentSelection().second.isValid());

  b.widget->treeView()->setFocus();
  ASSERT_TRUE(b.widget->treeView()->hasFocus());
  // processItemSelection() is called directly here, without a mouse click that would select the
  // row, so the selection is set by hand first.
  b.widget->treeView()->selectionModel()->select(childPublish,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  b.widget->processItemSelection(childPublish);
  ASSERT_EQ(chosen.count(), 1);
  QModelIndex const carried = chosen.at(0).at(0).value<QModelIndex>();
  EXPECT_EQ(carried.column(), 0) << "the row's first cell, not the clicked one";
  EXPECT_EQ(carried.data().toString(), "Child");
  EXPECT_EQ(b.widget->getCurrentSelection().data().toString(), "Child");

  QString row, column;
  // The first member of the pair is a view number. The tree and its table are the last two views
  // added, so numViews() - 2 is the tree, whose header gives "Publish" for column 1.
  b.widget->getRowAndColNames({b.widget->numViews() - 2, childPublish}, row, column);
  EXPECT_EQ(row, "Child");
  EXPECT_EQ(column, "Publish");
  // The titles passed to addTreeAndTable() get a colon appended, while updateTreeLabel() shows its
  // text as given. Despite its name it changes label 1, the one above the table, and not the
  // tree's label 0.
  EXPECT_EQ(b.widget->label(0)->text(), "Objects:");
  b.widget->updateTreeLabel("Attributes of Vehicle:");
  EXPECT_EQ(b.widget->label(1)->text(), "Attributes of Vehicle:");
}

// The test touches just the model between the checks, so the widget has to follow the rows
// inserted and removed by itself. No call tells it that the table was filled or emptied.
TEST(FomTreeAndTableWidget, TheTableIsSortableExactlyWhileItHasRows) {
  WidgetBench b;
  EXPECT_FALSE(b.widget->tableView()->isSortingEnabled());
  b.table.appendRow({new QStandardItem("0"), new QStandardItem("lane"), new QStandardItem("Receive")});
  EXPECT_TRUE(b.widget->tableView()->isSortingEnabled());
  b.table.removeRows(0, b.table.rowCount());
  EXPECT_FALSE(b.widget->tableView()->isSortingEnabled());
  EXPECT_FALSE(b.widget->treeView()->isSortingEnabled()) << "the tree keeps the FOM's order";
}

TEST(FomTreeAndTableWidget, AStateFileOfOneSectionRestoresTheTreeAndLeavesTheTable) {
  TempDir dir("fom-widget-layout");
  WidgetBench b;
  QFile file(QString::fromStdString(dir.file("layout")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
  // Column 1 of the tree hidden, column 0 shown (the views size their columns to their contents); a short line is
  // skipped.
  file.write("0 140 1\n1 120 0\nx\n------------\n");
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  // Each line gives column, width and shown flag, so "1 120 0" hides column 1. The dashes end the
  // tree's section. No second section follows, so the table's three columns must keep their state.
  b.widget->loadGuiConfiguration(file);
  EXPECT_TRUE(b.widget->treeView()->isColumnHidden(1));
  EXPECT_FALSE(b.widget->treeView()->isColumnHidden(0));
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(b.widget->tableView()->isColumnHidden(c)) << "the table is left as it was";
}

// ---- the window

// A FOM of three modules' worth: vehicles with a truck below, the MOM's manager classes, events and alerts, and
// the RTI's own latency test class.
struct Fom {
  // The three lists are parallel: position 2 reads handle 3, parent 2, "Truck". The root comes
  // first and is its own parent, and a parent stands before its children. The dialog refuses a
  // tree that breaks these rules, so keep them when adding a class.
  Handles objects{1, 2, 3, 4, 5, 6};
  Handles objectParents{1, 1, 2, 1, 4, 1};
  Names objectNames{"HLAobjectRoot", "Vehicle", "Truck", "HLAmanager", "HLAfederate", "Weather"};
  // All three subclasses sit directly below root 10. Class 12 is the one the dialog keeps out of
  // the tree, so just Event and Alert get rows.
  Handles interactions{10, 11, 12, 13};
  Handles interactionParents{10, 10, 10, 10};
  Names interactionNames{"HLAinteractionRoot", "Event", "---testLatency", "Alert"};

  void tree(Dialog& d) const {
    d.clearAll();
    d.updateObjectFomTreeData(objects, objectParents, objectNames);
    d.updateInteractionFomTreeData(interactions, interactionParents, interactionNames);
  }
  void names(Dialog& d) const {
    // Attribute handles here count from 0 within the declaring class: lane is 0 and position 1 of
    // class 2, and load is 0 again in class 3. The parent list lets the dialog work out what a
    // class inherits, so the truck's table numbers them on: privilege 0, lane 1, position 2, load
    // 3.
    d.clearAttributesNames();
    // Declared: the root's privilege, the vehicle's lane and position, the truck's load, the weather's wind.
    d.updateAttributeNames({1, 2, 2, 3, 6}, {0, 0, 1, 0, 0},
                           {"HLAprivilegeToDeleteObject", "lane", "position", "load", "wind"}, objectParents, objects);
    d.clearParameterNames();
    d.updateParameterNames({11, 13}, {0, 0}, {"serial", "level"}, interactionParents, interactions);
  }
  // The vehicle's lane published and subscribed, the truck's load subscribed only.
  void state(Dialog& d, bool laneSubscribed = true) const {
    // Passing false clears the lane's subscription in both classes and the vehicle's class flag.
    // The truck's class flag stays true, since its load is still subscribed.
    bool const l = laneSubscribed;
    auto const R = QORRti::DtReliable, B = QORRti::DtBestEffort;
    auto const Rc = QORRti::DtReceive, T = QORRti::DtTimeStamp;
    // The first six lists are parallel, one entry per class and attribute, and attributes are
    // numbered through the inherited ones. Entry 4 reads class 3, attribute 1, published,
    // subscribed if l, reliable, receive order, which becomes the row
    // "1|lane|on|on|Reliable|Receive". The last three lists hold one entry per class and are
    // independent: the truck's lane is published while its class is not.
    d.updateAttrFomState({2, 2, 2, 3, 3, 3, 3}, {0, 1, 2, 0, 1, 2, 3}, {false, true, false, false, true, false, false},
                         {false, l, false, false, l, false, true}, {R, R, B, R, R, B, R}, {Rc, Rc, T, Rc, Rc, T, Rc},
                         {2, 3}, {true, false}, {l, true});
    // Parameters have no publish or subscribe flags of their own, so those two lists are empty.
    // The class flags include 12, which has no row, so the dialog must accept state for it as
    // well.
    d.updateParamFomState({11}, {0}, {}, {}, {QORRti::DtBestEffort}, {QORRti::DtTimeStamp}, {11, 12}, {true, true},
                          {false, true});
  }
};

// The item in the given column of the class's row, or null when the tree does not show the class.
// QStandardItem::parent() is null for a top-level item, so the root's cells have to be fetched
// from the model.
QStandardItem* cell(Dialog& d, Dialog::Side s, unsigned int handle, int column) {
  QStandardItem* name = d.classItem(s, handle);
  if (!name) return nullptr;
  QStandardItem* parent = name->parent();
  return parent ? parent->child(name->row(), column) : d.treeModel(s)->item(name->row(), column);
}

// Three outcomes matter to callers: true, false, and an invalid QVariant when the class has no row
// or no state was reported for it. A test for "not published" must therefore compare with
// QVariant(false), not just check for a missing mark.
QVariant mark(Dialog& d, Dialog::Side s, unsigned int handle, int column) {
  QStandardItem* item = cell(d, s, handle, column);
  return item ? item->data(Qt::UserRole) : QVariant();
}

// Calls the dialog's handler directly, so a class can be chosen in a window that is hidden or has
// no focus. The failing assertion returns from this helper only; the calling test goes on.
void choose(Dialog& d, Dialog::Side s, unsigned int handle) {
  QStandardItem* item = d.classItem(s, handle);
  ASSERT_NE(item, nullptr);
  QTreeView* tree = d.sideWidget(s)->treeView();
  tree->selectionModel()->select(item->index(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (s == Dialog::ObjectSide)
    d.processObjectSelection(item->index());
  else
    d.processInteractionSelection(item->index());
}

// The table of the chosen class, row by row, cells joined by "|".
std::vector<std::string> table(Dialog& d, Dialog::Side s) {
  std::vector<std::string> rows;
  QStandardItemModel* m = d.tableModel(s);
  for (int r = 0; r < m->rowCount(); ++r) {
    std::string row;
    for (int c = 0; c < m->columnCount(); ++c) {
      QStandardItem* item = m->item(r, c);
      QString text = item->data(Qt::DisplayRole).toString();
      // Publish and subscribe cells keep their state as a bool under Qt::UserRole, which is
      // preferred here over the display text. The other cells have no such value and keep their
      // text.
      if (item->data(Qt::UserRole).isValid()) text = item->data(Qt::UserRole).toBool() ? "on" : "off";
      row += (c ? "|" : "") + text.toStdString();
    }
    rows.push_back(row);
  }
  return rows;
}

// Feeds the window in the order tree, names, state, since marks and names refer to classes that
// the tree has to hold first. The later steps then change that state and replace the tree in the
// same dialog.
TEST(FomStatisticsDialog, ShowsTheTreesNamesAndStateOfAFederatesFom) {
  TempDir dir("fom-dialog");
  Dialog d(dir.path().c_str());
  Fom fom;
  fom.tree(d);
  fom.names(d);
  fom.state(d);
  EXPECT_EQ(d.windowTitle(), "RTIscope: Federate FOM");

  // Rows name the class and its handle; the latency test class is not shown; the MOM's manager is collapsed.
  EXPECT_EQ(d.classItem(Dialog::ObjectSide, 3)->text(), "Truck [3]");
  EXPECT_EQ(d.treeModel(Dialog::ObjectSide)->rowCount(), 1) << "one root";
  // Three of the six classes: the root itself is not counted, and Truck and HLAfederate lie one
  // level deeper.
  EXPECT_EQ(d.classItem(Dialog::ObjectSide, 1)->rowCount(), 3) << "Vehicle, HLAmanager, Weather";
  EXPECT_EQ(d.classItem(Dialog::InteractionSide, 12), nullptr);
  EXPECT_EQ(d.classItem(Dialog::InteractionSide, 10)->rowCount(), 2) << "Event and Alert";
  // The class has no row, yet its handle is remembered, even though state for it arrives later.
  EXPECT_EQ(d.latencyTestClass(), 12u);
  QTreeView* objects = d.sideWidget(Dialog::ObjectSide)->treeView();
  EXPECT_FALSE(objects->isExpanded(d.classItem(Dialog::ObjectSide, 4)->index()));
  EXPECT_TRUE(objects->isExpanded(d.classItem(Dialog::ObjectSide, 2)->index()));

  EXPECT_STREQ(d.getFullObjectName(3, false).c_str(), "HLAobjectRoot.Vehicle.Truck");
  EXPECT_STREQ(d.getFullObjectName(3, true).c_str(), "HLAobjectRoot.Vehicle.Truck[3]");
  EXPECT_STREQ(d.getFullObjectName(1, false).c_str(), "HLAobjectRoot");
  EXPECT_STREQ(d.getFullInteractionName(d.classItem(Dialog::InteractionSide, 13), false).c_str(),
               "HLAinteractionRoot.Alert");

  // Class cells: published and subscribed as the federate reported; the latency class never marks a cell.
  EXPECT_EQ(mark(d, Dialog::ObjectSide, 2, 1), QVariant(true));
  EXPECT_EQ(mark(d, Dialog::ObjectSide, 3, 1), QVariant(false));
  EXPECT_EQ(mark(d, Dialog::ObjectSide, 3, 2), QVariant(true));
  // The class list of state() holds just 2 and 3, so Weather's cell stays unset. That is different
  // from false, which means the federate reported the class as not published.
  EXPECT_FALSE(mark(d, Dialog::ObjectSide, 6, 1).isValid()) << "no state known";
  EXPECT_EQ(mark(d, Dialog::InteractionSide, 11, 1), QVariant(true));

  // A subclass lists its inherited attributes first, numbered on from 0 through its own.
  choose(d, Dialog::ObjectSide, 3);
  EXPECT_EQ(table(d, Dialog::ObjectSide),
            (std::vector<std::string>{"0|HLAprivilegeToDeleteObject|off|off|Reliable|Receive",
                                      "1|lane|on|on|Reliable|Receive", "2|position|off|off|Best Effort|Timestamp",
                                      "3|load|off|on|Reliable|Receive"}));
  choose(d, Dialog::InteractionSide, 11);
  EXPECT_EQ(table(d, Dialog::InteractionSide), (std::vector<std::string>{"0|serial|Best Effort|Timestamp"}));

  // A change of the chosen class's state rebuilds its table at once.
  choose(d, Dialog::ObjectSide, 2);
  // Nothing is chosen again after this call, so the changed row below shows that the report itself
  // rebuilt the table.
  fom.state(d, false);
  EXPECT_EQ(table(d, Dialog::ObjectSide)[1], "1|lane|on|off|Reliable|Receive");
  EXPECT_EQ(mark(d, Dialog::ObjectSide, 2, 2), QVariant(false));

  // A tree pushed again replaces the one shown, and the table of the class chosen in it goes with it.
  d.updateObjectFomTreeData(fom.objects, fom.objectParents, fom.objectNames);
  EXPECT_EQ(d.treeModel(Dialog::ObjectSide)->rowCount(), 1) << "one root";
  EXPECT_EQ(d.classItem(Dialog::ObjectSide, 1)->rowCount(), 3);
  EXPECT_EQ(d.tableModel(Dialog::ObjectSide)->rowCount(), 0);
}

// Brings the tab of the side to the front, as the operator does.
void showSide(Dialog& d, Dialog::Side s) {
  // The side's widget lies somewhere inside a dock, so the walk goes up through the parents and
  // raises each dock it meets. The tab then shows the tree that is about to be clicked.
  for (QWidget* up = d.sideWidget(s); up; up = up->parentWidget()) {
    if (auto* dock = qobject_cast<QDockWidget*>(up)) dock->raise();
  }
  // Lets the tab change and its layout take effect before the caller asks the tree for item
  // positions.
  QApplication::processEvents();
}

// A click chooses a class only while the tree holds the keyboard focus: in a window that is not the active one the
// click resets the choice and leaves the table as it was; in the active window, with the tree focused, the same click
// fills the table with the class's rows.
TEST(FomStatisticsDialog, AClickChoosesAClassOnlyWithTheTreeFocused) {
  TempDir dir("fom-dialog-click");
  Dialog d(dir.path().c_str());
  Fom fom;
  fom.tree(d);
  fom.names(d);
  fom.state(d);
  d.resize(1000, 420);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  struct Case {
    Dialog::Side side;
    unsigned int handle;
    std::string firstRow;
  };
  for (Case const& c : {Case{Dialog::ObjectSide, 3, "0|HLAprivilegeToDeleteObject|off|off|Reliable|Receive"},
                        Case{Dialog::InteractionSide, 11, "0|serial|Best Effort|Timestamp"}}) {
    SCOPED_TRACE(c.handle);
    // A second window takes the activation away from the dialog. It lives for one pass of the
    // loop, so the second side starts from an inactive dialog too.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QTreeView* tree = d.sideWidget(c.side)->treeView();
    showSide(d, c.side);
    QStandardItem* item = d.classItem(c.side, c.handle);
    ASSERT_NE(item, nullptr);
    // The click is sent to a point in the viewport, so the row must be scrolled into view before
    // its rectangle is taken.
    tree->scrollTo(item->index());
    QRect const where = tree->visualRect(item->index());
    ASSERT_TRUE(where.isValid());
    QSignalSpy chosen(d.sideWidget(c.side), SIGNAL(treeItemSelected(const QModelIndex&)));
    EXPECT_FALSE(tree->hasFocus());
    std::vector<std::string> const before = table(d, c.side);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, where.center());
    EXPECT_EQ(chosen.count(), 0) << "no focus, no choice";
    EXPECT_EQ(table(d, c.side), before) << "the table stays as it was";
    EXPECT_FALSE(d.sideWidget(c.side)->currentSelection().second.isValid());

    // The second click uses the same position and button, so the activation and focus are the only
    // things that differ from the click that was ignored.
    QApplication::setActiveWindow(&d);
    tree->setFocus();
    ASSERT_TRUE(tree->hasFocus());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, where.center());
    std::vector<std::string> const rows = table(d, c.side);
    ASSERT_FALSE(rows.empty()) << "class " << c.handle << ": the focused click left the table empty";
    EXPECT_EQ(rows.front(), c.firstRow);
  }
}

// The dialog starts by showing the federate type. Mode 1 switches to the name and mode 2 to the
// process, for which an empty string gives a placeholder text. In mode 2 a later
// setFederateProcess() must reach the label and the side widgets at once.
TEST(FomStatisticsDialog, TheIdentifierFollowsTheModeAndAnEmptyProcessIsNamedUnknown) {
  TempDir dir("fom-dialog-id");
  Dialog d(dir.path().c_str());
  d.setFederateType("Tanker");
  d.setFederateName("T-1");
  d.setFederateProcess("");
  EXPECT_EQ(d.federateIdLabel()->text(), "Tanker");
  d.federateIdentifierUpdated(1);
  EXPECT_EQ(d.federateIdLabel()->text(), "T-1");
  d.federateIdentifierUpdated(2);
  EXPECT_EQ(d.federateIdLabel()->text(), "Unknown process name");
  d.setFederateProcess("tanker-sim");
  EXPECT_EQ(d.federateIdLabel()->text(), "tanker-sim");
  EXPECT_EQ(d.sideWidget(Dialog::ObjectSide)->federateId(), "tanker-sim");
}

TEST(FomStatisticsDialog, ReportsThatDoNotFitAreRefusedWithAWarningAndChangeNothing) {
  struct Case {
    char const* what;
    std::function<void(Dialog&)> report;
  };
  Case const cases[] = {
      {"tree lists of different lengths",
       [](Dialog& d) {
         // Two handles and two names but a single parent, so the lists cannot be read position by
         // position.
         d.updateObjectFomTreeData({1, 2}, {1}, {"A", "B"});
       }},
      {"empty tree", [](Dialog& d) { d.updateInteractionFomTreeData({}, {}, {}); }},
      {"root not its own parent",
       [](Dialog& d) {
         // The first class gives 2 as its parent. A root is recognised by being its own parent, so
         // this tree has none.
         d.updateObjectFomTreeData({1, 2}, {2, 1}, {"A", "B"});
       }},
      {"child before parent",
       [](Dialog& d) {
         // Class 2 names 3 as its parent, which comes later in the list, so there is no row yet to
         // put it under.
         d.updateObjectFomTreeData({1, 2, 3}, {1, 3, 1}, {"A", "B", "C"});
       }},
      {"handle twice",
       [](Dialog& d) {
         d.updateObjectFomTreeData({1, 2, 2}, {1, 1, 1}, {"A", "B", "C"});
       }},
      {"names without their class list", [](Dialog& d) { d.updateAttributeNames({7}, {0}, {"x"}, {1}, {1}); }},
      {"names and handles unpaired",
       [](Dialog& d) {
         // One class, two parameter handles and one name: the second handle has neither a class
         // nor a name.
         d.updateParameterNames({11}, {0, 1}, {"a"}, {10, 11}, {10, 11});
       }},
      {"state lists of different lengths",
       [](Dialog& d) {
         // Two class entries against one attribute and one flag. The empty transport and order
         // lists are not the reason for the refusal: the test of a skipped class passes them empty
         // as well and gets no warning.
         d.updateAttrFomState({2, 2}, {0}, {true}, {true}, {}, {}, {2}, {true}, {true});
       }},
      {"class flags unpaired",
       [](Dialog& d) {
         // The parameter lists fit here. What does not fit is the class part, with two classes,
         // one published flag and two subscribed flags.
         d.updateParamFomState({11}, {0}, {}, {}, {}, {}, {11, 13}, {false}, {false, false});
       }},
  };
  // Each case gets a dialog of its own filled with good data, so what one report leaves behind
  // cannot hide the effect of the next.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir("fom-dialog-refused");
    Dialog d(dir.path().c_str());
    Fom fom;
    fom.tree(d);
    fom.names(d);
    fom.state(d);
    // Both are copies, taken before the bad report, so the comparison below also catches a report
    // that was applied in part before it was refused.
    auto const attributeNames = d.attributeNames();
    auto const published = d.attributePublished();
    {
      CaptureNotify warnings(QORRti::DtWarn, 1);
      c.report(d);
      EXPECT_NE(warnings.all().find("refused"), std::string::npos) << warnings.all();
    }
    EXPECT_EQ(d.classItem(Dialog::ObjectSide, 3)->text(), "Truck [3]");
    EXPECT_EQ(d.classItem(Dialog::InteractionSide, 13)->text(), "Alert [13]");
    EXPECT_EQ(d.attributeNames(), attributeNames);
    EXPECT_EQ(d.attributePublished(), published);
    EXPECT_EQ(mark(d, Dialog::ObjectSide, 2, 1), QVariant(true));
    EXPECT_EQ(mark(d, Dialog::InteractionSide, 11, 1), QVariant(true));
  }
}

// A class the tree does not have gets no cells: its entries are skipped quietly and the others apply.
TEST(FomStatisticsDialog, AClassTheTreeDoesNotHaveIsSkipped) {
  TempDir dir("fom-dialog-unknown");
  Dialog d(dir.path().c_str());
  Fom fom;
  fom.tree(d);
  fom.names(d);
  fom.state(d);
  // Makes sure the mark is on beforehand, so that the false checked below comes from the update.
  ASSERT_EQ(mark(d, Dialog::ObjectSide, 2, 1), QVariant(true));
  CaptureNotify warnings(QORRti::DtWarn, 1);
  // Class 42 has no row and class 2 has one. Published is {true, false}, so skipping 42 must not
  // shift the flags: class 2 has to receive the second one, false.
  d.updateAttrFomState({42}, {0}, {true}, {true}, {}, {}, {42, 2}, {true, false}, {false, false});
  EXPECT_EQ(mark(d, Dialog::ObjectSide, 2, 1), QVariant(false)) << "the known class's flags apply";
  // The class list names 99 as its own parent, so the report fits in itself and 99 inherits
  // nothing. Its name is stored under the handle even though the tree has no such row.
  d.updateAttributeNames({99}, {0}, {"ghost"}, {1, 99}, {1, 99});
  EXPECT_EQ(d.attributeNames().at(99), (std::vector<QORRti::DtString>{"ghost"}));
  EXPECT_EQ(d.classItem(Dialog::ObjectSide, 3)->text(), "Truck [3]");
  // An unknown class is normal input and stays quiet, unlike the malformed lists of the refusal
  // test, which must warn.
  EXPECT_EQ(warnings.all(), "");
}

TEST(FomStatisticsDialog, AFomOfThousandsOfClassesIsShownWhole) {
  TempDir dir("fom-dialog-large");
  Dialog d(dir.path().c_str());
  d.show();
  // 5,000 classes below the root: 50 families of 99 subclasses each, every class with one attribute of its own.
  constexpr unsigned int theFamilies = 50, theChildren = 99;
  // The root is entered by hand with its attribute. Family f gets handle 2 + f * 100 and its
  // members follow directly: family 0 is 2 with members 3 to 101, family 1 is 102. The last member
  // is 2 + 49 * 100 + 99 = 5001, which matches 5,001 classes with the root.
  Handles handles{1}, parents{1}, declaring{1};
  Names names{"HLAobjectRoot"}, attributes{"HLAprivilegeToDeleteObject"};
  for (unsigned int f = 0; f < theFamilies; ++f) {
    unsigned int const family = 2 + f * (theChildren + 1);
    handles.push_back(family);
    parents.push_back(1);
    names.push_back(("Family" + std::to_string(f)).c_str());
    for (unsigned int c = 1; c <= theChildren; ++c) {
      handles.push_back(family + c);
      parents.push_back(family);
      names.push_back(("Member" + std::to_string(f) + "_" + std::to_string(c)).c_str());
    }
  }
  // Starts at 1 because the root's entry is already in both lists. Each further class declares one
  // attribute, with handle 0 within that class.
  for (std::size_t i = 1; i < handles.size(); ++i) {
    declaring.push_back(handles[i]);
    attributes.push_back(("value" + std::to_string(handles[i])).c_str());
  }
  ASSERT_EQ(handles.size(), 5001u);
  d.updateObjectFomTreeData(handles, parents, names);
  d.updateAttributeNames(declaring, Handles(declaring.size(), 0), attributes, parents, handles);
  Handles stateClasses, stateAttributes;
  Flags on;
  for (std::size_t i = 1; i < handles.size(); ++i) {
    stateClasses.push_back(handles[i]);
    // For a member, 2 is its own attribute, counted through the inherited ones: the root's is 0
    // and the family's is 1.
    stateAttributes.push_back(2);
    on.push_back(true);
  }
  d.updateAttrFomState(stateClasses, stateAttributes, on, on, {}, {}, stateClasses, on, on);
  QApplication::processEvents();

  QStandardItem* root = d.classItem(Dialog::ObjectSide, 1);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->rowCount(), static_cast<int>(theFamilies));
  int shown = 0;
  // Counts each family and its members, 50 * (1 + 99) = 5000. The root is left out.
  for (int f = 0; f < root->rowCount(); ++f) shown += 1 + root->child(f)->rowCount();
  EXPECT_EQ(shown, 5000) << "no class cut";
  unsigned int const last = handles.back();
  EXPECT_EQ(d.classItem(Dialog::ObjectSide, last)->text(), QString("Member49_99 [%1]").arg(last));
  EXPECT_EQ(mark(d, Dialog::ObjectSide, last, 1), QVariant(true));
  choose(d, Dialog::ObjectSide, last);
  EXPECT_EQ(table(d, Dialog::ObjectSide).size(), 3u) << "the root's, the family's and its own attribute";
}

TEST(FomStatisticsDialog, TheStateFileIsWrittenWholeWithTheUsersRightsAndReadBack) {
  TempDir dir("fom-dialog-state");
  // With this mask a newly created file of mode 0666 ends up as 0640, the value checked below. A
  // file left with the private 0600 that temporary files commonly get would fail the check.
  QorTest::ScopedUmask mask(027);
  std::string path;
  {
    // Closing the window writes nothing: the layout is written only when asked for.
    Dialog d(dir.path().c_str());
    d.show();
    d.close();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(d.stateFilePath())));
  }
  {
    Dialog d(dir.path().c_str());
    d.show();
    d.resize(900, 420);
    // Hidden on one side only, so that reading the file back also shows that the sections of the
    // two sides are not mixed up.
    d.sideWidget(Dialog::InteractionSide)->tableView()->setColumnHidden(1, true);
    path = d.stateFilePath();
    d.saveGuiConfiguration();
  }
  EXPECT_EQ(path, dir.file("rtiScopeFomStats.conf"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files).size(), 1) << "no temporary file left";
  Dialog again(dir.path().c_str());
  again.show();
  EXPECT_EQ(again.size(), QSize(900, 420));
  EXPECT_TRUE(again.sideWidget(Dialog::InteractionSide)->tableView()->isColumnHidden(1));
  EXPECT_FALSE(again.sideWidget(Dialog::ObjectSide)->tableView()->isColumnHidden(1));
}

TEST(FomStatisticsDialog, LooksAsItsReferenceImage) {
  TempDir dir("fom-dialog-looks");
  Dialog d(dir.path().c_str());
  d.setFederateType("Tanker");
  d.setFederateName("T-1");
  d.setFederateHost("depot");
  d.setFederationName("Harbour");
  Fom fom;
  fom.tree(d);
  fom.names(d);
  fom.state(d);
  // A fixed size, a fixed choice and constant texts keep the rendering the same from run to run.
  // Changing any of them, or the Fom data, changes the picture that is compared.
  d.resize(1000, 420);
  d.show();
  choose(d, Dialog::ObjectSide, 3);
  QApplication::processEvents();
  QorTest::ScreenshotResult const shot = QorTest::compareWithReference(d, "fomStatsDialog");
  EXPECT_TRUE(shot.same) << shot.why;
}

// ---- the manager

std::unique_ptr<DtAssistantNetStatsFomTreeUpdateMsg> treeMsg(int lrc, Fom const& fom) {
  auto m = std::make_unique<DtAssistantNetStatsFomTreeUpdateMsg>();
  // The component id is the LRC's number. The manager files the report under it, and a window
  // attached to the same number receives it.
  m->setCompId(lrc);
  m->setObjectHandles(fom.objects, DtResizeArray);
  m->setObjectParentHandles(fom.objectParents, DtResizeArray);
  m->setObjectNames(fom.objectNames, DtResizeArray);
  m->setInteractionHandles(fom.interactions, DtResizeArray);
  m->setInteractionParentHandles(fom.interactionParents, DtResizeArray);
  m->setInteractionNames(fom.interactionNames, DtResizeArray);
  return m;
}

// Names just two attributes, lane at class 2 and load at class 3, but carries the whole class and
// parent lists. From these the receiver can work out inheritance, so the truck ends up with two
// names although one is declared on it.
std::unique_ptr<DtAssistantNetStatsAttrParamStringUpdateMsg> attributeNamesMsg(int lrc, Fom const& fom) {
  auto m = std::make_unique<DtAssistantNetStatsAttrParamStringUpdateMsg>();
  m->setCompId(lrc);
  m->setObjInterHandleType(AssistantObjectClassHandle);
  m->setObjInterHandles(Handles{2, 3}, DtResizeArray);
  m->setAttrParamHandles(Handles{0, 1}, DtResizeArray);
  m->setNames(Names{"lane", "load"}, DtResizeArray);
  m->setParentHandles(fom.objectParents, DtResizeArray);
  m->setTotalObjInterHandles(fom.objects, DtResizeArray);
  return m;
}

std::unique_ptr<DtAssistantNetStatsFomAttrParamUpdateMsg> stateMsg(int lrc, DtAssistantHandleType type, bool initial,
                                                                   Handles const& classes, Handles const& elements,
                                                                   Flags const& pub, Transports const& transports,
                                                                   Handles const& classLevel, Flags const& classPub) {
  auto m = std::make_unique<DtAssistantNetStatsFomAttrParamUpdateMsg>();
  m->setCompId(lrc);
  m->setAttrParamHandleType(type);
  m->setIsInit(initial);
  m->setObjInterHandles(classes, DtResizeArray);
  m->setAttrParamHandles(elements, DtResizeArray);
  // Parameters have no flags of their own, so pub is ignored for them. For attributes the same
  // list serves as published and subscribed, as classPub does for the classes.
  if (type == AssistantAttributeHandle) {
    m->setPublishes(pub, DtResizeArray);
    m->setSubscribes(pub, DtResizeArray);
  }
  m->setTransports(transports, DtResizeArray);
  // One order per entry: classes has one element per attribute or parameter, so its size is the
  // length the other lists must have.
  m->setOrders(Orders(classes.size(), QORRti::DtReceive), DtResizeArray);
  m->setObjInterPubSubHandles(classLevel, DtResizeArray);
  m->setObjInterPublishes(classPub, DtResizeArray);
  m->setObjInterSubscribes(classPub, DtResizeArray);
  return m;
}

// Runs the manager without a server or peer, so tests hand it messages by calling its handlers.
// The directory and router are declared before the manager, which is built from them, and are
// destroyed after it.
struct ManagerBench {
  explicit ManagerBench(char const* name) : dir(name), mgr(nullptr, nullptr, router, dir.path().c_str()) {
    router.connectSignals();
  }
  // Two steps, as in use: the first call creates the window for federate 5, the second tells the
  // manager which LRC that federate has. Until the second one the window is not attached and has
  // no LRC to show.
  Dialog* open(unsigned int lrc) {
    mgr.showFomDialog(conn, "Harbour", 5);
    mgr.sendFomObservationRequest(conn, "Harbour", 5, DtAssistantInfo::DtDefaultAssistantInfo, lrc);
    return mgr.dialogFor(conn, "Harbour", 5);
  }
  TempDir dir;
  DtAssistantSignalRouter router;
  DtAssistantFomViewMgr mgr;
  DtRtiConnectionInfo conn;
};

TEST(FomViewMgr, WhatAnLrcSentBeforeTheWindowWasAttachedFillsItAtOnce) {
  ManagerBench b("fom-mgr-cache");
  Fom fom;
  b.mgr.processServerNetStatsFomTreeUpdateMsg(*treeMsg(7, fom));
  b.mgr.processServerNetStatsAttrParamStringUpdateMsg(*attributeNamesMsg(7, fom));
  b.mgr.processServerNetStatsFomAttrParamUpdateMsg(*stateMsg(7, AssistantAttributeHandle, true, {2, 3}, {0, 1},
                                                             {true, false}, {QORRti::DtReliable, QORRti::DtBestEffort},
                                                             {2, 3}, {true, false}));
  // Nothing was sent to a window so far; all three reports were just cached. Attaching has to
  // replay the tree first, because state for classes without a row would be skipped and the marks
  // would be lost.
  Dialog* d = b.open(7);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->compId(), 7);
  ASSERT_NE(d->classItem(Dialog::ObjectSide, 3), nullptr) << "the cached tree replayed";
  EXPECT_EQ(d->attributeNames().at(3).size(), 2u) << "the truck inherits the lane";
  EXPECT_EQ(mark(*d, Dialog::ObjectSide, 2, 1), QVariant(true)) << "the cached state replayed after the tree";

  // A second location report for the same request is ignored.
  b.mgr.sendFomObservationRequest(b.conn, "Harbour", 5, DtAssistantInfo::DtDefaultAssistantInfo, 8);
  // The window stays with LRC 7. Had the second location been taken, LRC 8 would be observed as
  // well.
  EXPECT_EQ(b.mgr.getObservedComponents().size(), 1u);
  // A second show request raises the same window.
  b.mgr.showFomDialog(b.conn, "Harbour", 5);
  EXPECT_EQ(b.mgr.numDialogs(), 1u);
}

TEST(FomViewMgr, UpdatesMergeIntoTheCacheByPositionAndReachTheWindowWhole) {
  ManagerBench b("fom-mgr-merge");
  Fom fom;
  b.mgr.processServerNetStatsFomTreeUpdateMsg(*treeMsg(7, fom));
  b.mgr.processServerNetStatsFomAttrParamUpdateMsg(*stateMsg(7, AssistantAttributeHandle, true, {2, 3}, {0, 1},
                                                             {true, false}, {QORRti::DtReliable, QORRti::DtReliable},
                                                             {2, 3}, {true, false}));
  b.mgr.processServerNetStatsFomAttrParamUpdateMsg(
      *stateMsg(7, AssistantParameterHandle, true, {11}, {0}, {}, {QORRti::DtReliable}, {11}, {false}));
  Dialog* d = b.open(7);
  ASSERT_NE(d, nullptr);
  // The truck's entry sits at position 0 of this update but at 1 of the cache: the cache keeps its value there.
  b.mgr.processServerNetStatsFomAttrParamUpdateMsg(
      *stateMsg(7, AssistantAttributeHandle, false, {3, 2}, {1, 0}, {true, false},
                {QORRti::DtBestEffort, QORRti::DtBestEffort}, {2}, {false}));
  // Position 0 of the cache holds class 2, attribute 0, and position 0 of the update holds class
  // 3, attribute 1, so neither entry lines up and the cached flags and transports stay. The class
  // list is compared separately: class 2 is first in both, so its flag changes from true to false.
  DtFomTreeData const* cache = b.mgr.cachedObjects(7);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->publishes, (std::vector<bool>{true, false})) << "positions that do not line up stay";
  EXPECT_EQ(cache->transports[0], QORRti::DtReliable);
  EXPECT_EQ(cache->objInterPublishes, (std::vector<bool>{false, false})) << "class 2 lined up at position 0";
  // The window looks entries up by class and attribute instead of by position. It therefore shows
  // the truck's new value while the cache still holds the old one.
  EXPECT_EQ(d->attributePublished().at({3, 1}), true) << "the window got every entry of the update";
  EXPECT_EQ(mark(*d, Dialog::ObjectSide, 2, 1), QVariant(false));

  // A parameter update never changes the cached class flags it does not line up with, nor any parameter flags.
  b.mgr.processServerNetStatsFomAttrParamUpdateMsg(
      *stateMsg(7, AssistantParameterHandle, false, {11}, {0}, {}, {QORRti::DtBestEffort}, {11}, {true}));
  DtFomTreeData const* params = b.mgr.cachedInteractions(7);
  EXPECT_EQ(params->transports[0], QORRti::DtBestEffort);
  // Class 11 is at position 0 in both the cache and the update, so its flag goes from false to
  // true. The test for parameters merges into a record separate from that of the attributes.
  EXPECT_EQ(params->objInterPublishes, (std::vector<bool>{true}));
  EXPECT_TRUE(params->publishes.empty());

  // State that names a class the cached tree does not have is kept like any other: the window skips that class.
  {
    CaptureNotify warnings(QORRti::DtWarn, 1);
    b.mgr.processServerNetStatsFomAttrParamUpdateMsg(
        *stateMsg(7, AssistantAttributeHandle, true, {77}, {0}, {true}, {QORRti::DtReliable}, {77}, {true}));
    EXPECT_EQ(warnings.all(), "");
  }
  // An initial report replaces the cached state instead of being merged into it, so classes 2 and
  // 3 are gone and 77 alone is left.
  EXPECT_EQ(b.mgr.cachedObjects(7)->stateObjInterHandles, (Handles{77}));
}

TEST(FomViewMgr, AnotherAssistantsRequestWaitsPerKindUntilTheLrcsDataArrives) {
  ManagerBench b("fom-mgr-waiters");
  QORRti::DtInetAddr const there("10.1.2.3");
  DtAssistantInfo const other(QORRti::DtNetU128(), 9, "elsewhere", there, there, {}, there, false);
  b.mgr.handleNetStatsInitStateReq(other, 7);
  // Data and waiters are kept per pair of assistant and LRC, so the same LRC number at another
  // assistant would be a different key.
  DtAssistantFomViewMgr::ComponentKey const key(b.mgr.getOwnAssistant(), 7);
  EXPECT_EQ(b.mgr.getTreeWaiters().at(key).count(other), 1u);
  EXPECT_FALSE(b.mgr.getTreeReceived().at(key));
  Fom fom;
  b.mgr.processServerNetStatsFomTreeUpdateMsg(*treeMsg(7, fom));
  EXPECT_TRUE(b.mgr.getTreeWaiters().at(key).empty()) << "answered once, when the tree came";
  EXPECT_EQ(b.mgr.getAttrStateWaiters().at(key).count(other), 1u) << "the state is still awaited";
  // Names and parameter state are still missing at this point. The attribute state has a waiting
  // list of its own, which is emptied without them.
  b.mgr.processServerNetStatsFomAttrParamUpdateMsg(
      *stateMsg(7, AssistantAttributeHandle, true, {2}, {0}, {true}, {QORRti::DtReliable}, {2}, {true}));
  EXPECT_TRUE(b.mgr.getAttrStateWaiters().at(key).empty());
  // A request after arrival is answered from the cache at once and waits for nothing it has.
  b.mgr.handleNetStatsInitStateReq(other, 7);
  EXPECT_TRUE(b.mgr.getTreeWaiters().at(key).empty());
  EXPECT_TRUE(b.mgr.getAttrStateWaiters().at(key).empty());
  // When nobody observes the LRC any more the cache is marked stale, so the next request waits for fresh data.
  b.mgr.clearInitMaps(b.mgr.getOwnAssistant(), 7);
  // Stale means that the received flag is off while the record itself is kept. Code that reads the
  // cache directly can still find old data, so the flag decides whether a request may be answered
  // from it.
  EXPECT_FALSE(b.mgr.getTreeReceived().at(key));
  EXPECT_EQ(b.mgr.cachedObjects(7)->handles, fom.objects) << "the records stay";
}

// A report in parts reaches the cache and the window only whole, once its last part has come; a part out of order
// drops the report begun and changes nothing; the parts of two LRCs' reports interleaved are put together apart.
TEST(FomViewMgr, AReportInPartsReachesTheWindowOnlyWholeAndAPartOutOfOrderDropsIt) {
  ManagerBench b("fom-mgr-parts");
  // Opened before the first part arrives, so the window would show a half finished report if the
  // manager passed one on.
  QPointer<Dialog> d = b.open(7);
  ASSERT_TRUE(d);
  // 3,000 classes of long names: about 180 KiB of names in one tree.
  Handles handles{1}, parents{1};
  Names names{"HLAobjectRoot"};
  for (unsigned int i = 0; i < 3000; ++i) {
    // Handles run from 100 to 3099. The checks below use 100 as the first generated class and 3099
    // as the last.
    handles.push_back(100 + i);
    parents.push_back(1);
    names.emplace_back(("AClassWhoseNameIsLongEnoughThatItsTreeNeedsThreeParts_" + std::to_string(i)).c_str());
  }
  auto partsOf = [&](int lrc) {
    DtAssistantFomReportParts::Parts parts =
        DtAssistantFomReportParts::tree(handles, parents, names, {10}, {10}, {"HLAinteractionRoot"});
    // The parts are built without a sender, so the LRC's number is set on each one. Both reports
    // have the same content and split into the same number of parts, which lets the loop below use
    // one index for both.
    for (auto& p : parts) p->setCompId(lrc);
    return parts;
  };
  DtAssistantFomReportParts::Parts const mine = partsOf(7), other = partsOf(8);
  // With only two parts, the first followed by the last would be the correct order. A third one is
  // needed for the gap in the next step.
  ASSERT_GE(mine.size(), 3u);
  DtAssistantFomViewMgr::ComponentKey const key(b.mgr.getOwnAssistant(), 7), otherKey(b.mgr.getOwnAssistant(), 8);
  // Looks the key up with find() because an LRC from which no whole report has come may have no
  // entry yet.
  auto received = [&](DtAssistantFomViewMgr::ComponentKey const& k) {
    auto it = b.mgr.getTreeReceived().find(k);
    return it != b.mgr.getTreeReceived().end() && it->second;
  };

  // The last part directly after part 0 leaves a gap, so the report is dropped. Parts 1 onwards,
  // including the last one a second time, then belong to no report and must not start one.
  b.mgr.processServerNetStatsFomPartMsg(*mine[0]);
  b.mgr.processServerNetStatsFomPartMsg(*mine.back());
  for (std::size_t i = 1; i < mine.size(); ++i) b.mgr.processServerNetStatsFomPartMsg(*mine[i]);
  EXPECT_FALSE(received(key)) << "a part out of order drops the report, and the parts after it find none begun";
  EXPECT_EQ(d->classItem(Dialog::ObjectSide, 100), nullptr);

  // Part 0 starts a new report, so the dropped one must not get in its way. The check runs before
  // each part, the last included, so the class can appear only after the last part was processed.
  for (std::size_t i = 0; i < mine.size(); ++i) {
    EXPECT_EQ(d->classItem(Dialog::ObjectSide, 100), nullptr) << "nothing shown before the last part";
    b.mgr.processServerNetStatsFomPartMsg(*mine[i]);
    // Sent between two parts of LRC 7. If the manager kept a single report in progress, this would
    // look like a part out of order and drop it.
    b.mgr.processServerNetStatsFomPartMsg(*other[i]);
  }
  EXPECT_TRUE(received(key));
  EXPECT_TRUE(received(otherKey));
  ASSERT_NE(d->classItem(Dialog::ObjectSide, 3099), nullptr) << "the last class shown";
  EXPECT_EQ(b.mgr.cachedObjects(7)->handles, handles);
  EXPECT_EQ(b.mgr.cachedObjects(7)->names, names);
  EXPECT_EQ(b.mgr.cachedObjects(8)->handles, handles);
  EXPECT_EQ(b.mgr.cachedInteractions(7)->handles, Handles{10});
}

TEST(FomViewMgr, ClosingAWindowDeletesItOnlyAfterItsCloseEvent) {
  ManagerBench b("fom-mgr-close");
  QPointer<Dialog> d = b.open(7);
  ASSERT_TRUE(d);
  Fom fom;
  b.mgr.processServerNetStatsFomTreeUpdateMsg(*treeMsg(7, fom));
  ASSERT_NE(d->classItem(Dialog::ObjectSide, 2), nullptr);
  // Emits the button box's signal directly, which takes the same path as pressing its close
  // button.
  d->buttonBox()->rejected();
  EXPECT_TRUE(d) << "never deleted inside its own close event";
  EXPECT_EQ(d->treeModel(Dialog::ObjectSide)->rowCount(), 0) << "the trees are cleared on close";
  EXPECT_TRUE(b.mgr.getObservedComponents().empty());
  // Qt carries out a deferred delete when control returns to the event loop, which this test body
  // does not do, so the event is delivered by hand. The QPointer turns null once the window is
  // gone.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(d);
  EXPECT_EQ(b.mgr.numDialogs(), 0u);

  // A window closed before it was attached stays, and a later location still attaches it.
  b.mgr.showFomDialog(b.conn, "Harbour", 6);
  QPointer<Dialog> early = b.mgr.dialogFor(b.conn, "Harbour", 6);
  early->close();
  // Delivers deletions that are pending, so the pointer checked next is still set only if closing
  // did not schedule one.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(early);
  b.mgr.sendFomObservationRequest(b.conn, "Harbour", 6, DtAssistantInfo::DtDefaultAssistantInfo, 9);
  EXPECT_EQ(early->compId(), 9);
}

}  // namespace

// This assistant's record, as the manager keys its own LRCs' data under it: the peer's identity, and the server's
// address as both its public address and its local interface, with no interface list.
TEST(FomViewMgr, ThisAssistantIsThePeersIdentityAtTheServersAddress) {
  // The other manager tests pass no server and no peer; here both are real. The server is created
  // first because its address is what the record is compared with. It listens on a fixed port, so
  // the test runs in a network namespace of its own, where other programs of the host cannot hold
  // that port.
  QOR_RUN_IN_PRIVATE_NETNS({
    int const port = 6371;
    QORRti::DtInetAddr address;
    std::shared_ptr<DtStewardServer> server;
    std::string why;
    ASSERT_EQ(DtStewardHost::createServer(2, port, server, address, why), DtStewardHost::Listening) << why;
    auto peer = std::make_shared<DtStewardPeer>(port, port, QORRti::DtInetAddr("229.7.7.71"),
                                                QORRti::DtInetAddr("ff12::7:71"), 1, false, QORRti::DtU128(0, 71));
    TempDir dir("fom-mgr-own");
    DtAssistantSignalRouter router;
    DtAssistantFomViewMgr mgr(server, peer, router, dir.path().c_str());
    DtAssistantInfo const& own = mgr.getOwnAssistant();
    EXPECT_EQ(own.uuid(), peer->uuid());
    EXPECT_EQ(own.id(), peer->id());
    EXPECT_EQ(std::string(own.hostName().c_str()), peer->hostNameAddress().hostName().c_str());
    EXPECT_EQ(own.publicAddress(), server->getNetworkAddr());
    EXPECT_EQ(own.localInterface(), server->getNetworkAddr());
    EXPECT_TRUE(own.networkInterfaces().empty());
    EXPECT_FALSE(own.isForeign());
  });
}
