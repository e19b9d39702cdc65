// The trees and graph widget: which cells offer which graph, one graph window per cell fed at every update and
// made anew after it closed, the tables saved whole as aligned text or CSV (through a temporary file),
// and the column layout written to and read back from the owner's state file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTextStream>
#include <QTreeView>
#include <memory>
#include <string>

#include "assistantPlot.h"
#include "captureNotify.h"
#include "tempDir.h"
#include "treesAndGraphWidget.h"

namespace {

using QorTest::TempDir;

// Two tables: "Messages Sent" (graphable by value in column 1, by rate in column 2) and a second one.
struct TwoTables {
  TwoTables() {
    for (QStandardItemModel* m : {&first, &second}) {
      m->setHorizontalHeaderLabels({"Kind", "A", "B"});
    }
    addRow(first, "Update", 5, 7);
    addRow(first, "Interaction", 11, 13);
    addRow(second, "x", 1, 2);
    first.setVerticalHeaderLabels({"r0", "r1"});
    widget.addTree("Messages Sent", "tip", &first, DtTreesAndGraphWidget::DtRowNameInFirstColumn, false);
    widget.addTree("Other", "tip", &second, DtTreesAndGraphWidget::DtRowNameInFirstColumn, false);
    widget.enableValueGraphing(0, 1, "Count");
    widget.enableValueGraphing(0, 1, "ignored second title");
    widget.enableRateGraphing(0, 2, "Per Second");
    widget.enableValueGraphing(9, 1, "no such tree");
    widget.initComplete();
    widget.show();
    QApplication::setActiveWindow(&widget);
  }
  static void addRow(QStandardItemModel& m, char const* name, int a, int b) {
    m.appendRow(
        {new QStandardItem(name), new QStandardItem(QString::number(a)), new QStandardItem(QString::number(b))});
  }
  // A click on a cell of a tree that has the focus.
  void click(unsigned int tree, int row, int column) {
    QTreeView* view = widget.tree(tree);
    QApplication::setActiveWindow(&widget);
    view->setFocus();
    widget.processItemSelection(view->model()->index(row, column));
  }
  QStandardItemModel first, second;
  DtTreesAndGraphWidget widget;
};

TEST(TreesAndGraph, EachColumnOffersOnlyTheGraphsItWasDeclaredFor) {
  TwoTables t;
  struct Case {
    unsigned int tree;
    int column;
    bool item, rate;
  };
  for (Case c :
       {Case{0, 0, false, false}, Case{0, 1, true, false}, Case{0, 2, false, true}, Case{1, 1, false, false}}) {
    t.click(c.tree, 0, c.column);
    ASSERT_TRUE(t.widget.currentSelection().second.isValid()) << "the focused tree made the selection";
    EXPECT_EQ(t.widget.graphItemAction()->isEnabled(), c.item) << c.tree << "/" << c.column;
    EXPECT_EQ(t.widget.graphRateAction()->isEnabled(), c.rate) << c.tree << "/" << c.column;
    EXPECT_EQ(t.widget.graphMenu()->isEnabled(), c.item || c.rate) << c.tree << "/" << c.column;
  }
  // No tree has the focus: the selection is reset.
  t.widget.setFocus();
  t.widget.processItemSelection(t.first.index(0, 1));
  EXPECT_FALSE(t.widget.currentSelection().second.isValid());
}

TEST(TreesAndGraph, OneGraphPerCellFedAtEveryUpdateAndMadeAnewAfterClosing) {
  TwoTables t;
  t.click(0, 1, 1);
  t.widget.graphSelectedItem();
  DtTreesAndGraphWidget::Cell const cell = t.widget.currentSelection();
  DtGraphDialog* graph = t.widget.valueGraph(cell);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->windowTitle(), "RTIscope Graph: Interaction: A");
  t.widget.graphSelectedItem();
  EXPECT_EQ(t.widget.valueGraph(cell), graph) << "the same window is raised";
  EXPECT_EQ(t.widget.numOpenGraphs(), 1u);

  t.first.item(1, 1)->setText("20");
  t.widget.updateGraphs(1000.0);
  t.first.item(1, 1)->setText("26");
  t.widget.updateGraphs(1002.0);
  DtAssistantPlotSeries* series = graph->plotWidget()->plotter()->findSeries(graph->seriesId());
  ASSERT_EQ(series->pointCount(), 2u);
  EXPECT_EQ(series->y(1), 26.0);

  // The graph follows its row when the table is sorted.
  t.first.sort(1, Qt::DescendingOrder);
  t.widget.updateGraphs(1004.0);
  EXPECT_EQ(series->y(2), 26.0);

  // The rate of column 2 of the same row.
  t.click(0, 0, 2);
  t.widget.graphSelectedItemRate();
  DtGraphDialog* rate = t.widget.rateGraph(t.widget.currentSelection());
  ASSERT_NE(rate, nullptr);
  EXPECT_TRUE(rate->windowTitle().endsWith(": B Rate")) << rate->windowTitle().toStdString();

  graph->reject();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(t.widget.valueGraph(cell), nullptr) << "closing a graph destroys it";
  t.widget.updateGraphs(1006.0);  // the closed graph is no longer fed
  t.click(0, cell.second.row(), 1);
  t.widget.graphSelectedItem();
  DtGraphDialog* again = t.widget.valueGraph(t.widget.currentSelection());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->plotWidget()->plotter()->findSeries(again->seriesId())->pointCount(), 0u) << "a new, empty graph";
}

std::string readAll(std::string const& path) { return QorTest::readFile(path); }

TEST(TreesAndGraph, TablesAreSavedWholeAsTextOrCsvWithTheUsersRights) {
  QorTest::ScopedUmask mask(027);
  TwoTables t;
  t.widget.setFederateId("Fed 1");
  t.widget.setFederateDescription("Federate Type:  T");
  EXPECT_EQ(t.widget.suggestedFileName(), "Fed_1-Messages_Sent-Other.txt");
  TempDir dir("trees-save");

  // Upper-case .CSV is CSV; an older file of that name is replaced and keeps its rights.
  std::string const csv = dir.file("tables.CSV", "old");
  ::chmod(csv.c_str(), 0644);
  t.widget.setFileChooser([&](QWidget*, QString const& suggested) {
    EXPECT_EQ(suggested, "Fed_1-Messages_Sent-Other.txt");
    return QString::fromStdString(csv);
  });
  t.widget.saveAction()->trigger();
  std::string const text = readAll(csv);
  EXPECT_EQ(text.rfind("Federate Type:  T\nDate: ", 0), 0u) << text;
  EXPECT_NE(text.find("Messages Sent:\n\n ,Kind,A,B,\nr0,Update,5,7,\nr1,Interaction,11,13,\n\n\n\n\nOther:\n\n"),
            std::string::npos)
      << text;
  struct stat st {};
  ASSERT_EQ(::stat(csv.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_TRUE(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files).size() == 1) << "no temporary left";

  // Aligned text: every width grows by two, right-aligned.
  std::string const txt = dir.path() + "/tables.txt";
  ASSERT_TRUE(t.widget.saveTreesToFile(QString::fromStdString(txt)));
  std::string const aligned = readAll(txt);
  EXPECT_NE(aligned.find("         Kind   A   B"), std::string::npos) << aligned;
  EXPECT_NE(aligned.find("  r1  Interaction  11  13"), std::string::npos) << aligned;

  // A file that cannot be written is refused with a warning and leaves nothing behind.
  CaptureNotify warnings(QORRti::DtWarn, 1);
  std::string const nowhere = dir.path() + "/missing/tables.csv";
  EXPECT_FALSE(t.widget.saveTreesToFile(QString::fromStdString(nowhere)));
  EXPECT_NE(warnings.all().find("Cannot save the tables to"), std::string::npos) << warnings.all();
  // A cancelled choice writes nothing.
  t.widget.setFileChooser([](QWidget*, QString const&) { return QString(); });
  t.widget.saveAction()->trigger();
}

TEST(TreesAndGraph, TheColumnLayoutIsKeptInTheStateFile) {
  TempDir dir("trees-state");
  std::string const path = dir.path() + "/state.conf";
  {
    TwoTables t;
    t.widget.tree(0)->setColumnWidth(1, 123);
    t.widget.tree(1)->setColumnHidden(2, true);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    t.widget.saveGuiConfiguration(file);
  }
  std::string const saved = readAll(path);
  EXPECT_NE(saved.find("1 123 1\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("2 "), std::string::npos);
  EXPECT_EQ(saved.substr(saved.size() - 13), "------------\n");
  {
    TwoTables t;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    t.widget.loadGuiConfiguration(file);
    EXPECT_EQ(t.widget.tree(0)->columnWidth(1), 123);
    EXPECT_TRUE(t.widget.tree(1)->isColumnHidden(2));
  }
  // Fewer sections than trees, a hidden column's width ignored, junk lines skipped.
  std::string const partial = dir.file("partial.conf", "0 90 1\n3x\nnot a line at all\n2 120 0\n");
  TwoTables t;
  int const widthOfSecond = t.widget.tree(1)->columnWidth(0);
  QFile file(QString::fromStdString(partial));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  t.widget.loadGuiConfiguration(file);
  EXPECT_EQ(t.widget.tree(0)->columnWidth(0), 90);
  EXPECT_TRUE(t.widget.tree(0)->isColumnHidden(2));
  EXPECT_EQ(t.widget.tree(1)->columnWidth(0), widthOfSecond);
}

// Each line of the state file is read whole and its numbers applied as they are: a width wider than any screen is
// the view's to take, a column the table lacks changes nothing.
TEST(TreesAndGraph, TheStateFilesWidthsAreAppliedAsTheyStand) {
  TempDir dir("trees-widths");
  struct {
    char const* what;
    std::string line;
    int column;
    int width;  // expected width of `column`; -1: as the view had it
    bool hidden;
  } const cases[] = {
      {"a wide column", "1 150000 1\n", 1, 150000, false},
      {"a line longer than 256 bytes", "1" + std::string(300, ' ') + "77 1\n", 1, 77, false},
      {"a column the table lacks", "99999 40 1\n", 1, -1, false},
      {"a negative column", "-1 40 0\n", 1, -1, false},
      {"a hidden column's width ignored", "2 120 0\n", 2, -1, true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    TwoTables t;
    int const before = t.widget.tree(0)->columnWidth(c.column);
    QFile file(QString::fromStdString(dir.file("state.conf", c.line)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    t.widget.loadGuiConfiguration(file);
    EXPECT_EQ(t.widget.tree(0)->isColumnHidden(c.column), c.hidden);
    t.widget.tree(0)->setColumnHidden(c.column, false);
    EXPECT_EQ(t.widget.tree(0)->columnWidth(c.column), c.width < 0 ? before : c.width);
    EXPECT_EQ(t.widget.tree(0)->header()->count(), 3);
  }

  // Once the first row makes the table sortable, a title the file's width cuts widens to show it whole with the sort
  // indicator (issue 99); a column wide enough keeps the file's width.
  QStandardItemModel empty;
  empty.setHorizontalHeaderLabels({"Kind", "A Long Column Title", "B"});
  DtTreesAndGraphWidget widget;
  widget.addTree("T", "", &empty, DtTreesAndGraphWidget::DtRowNameInFirstColumn, false);
  widget.initComplete();
  widget.show();
  QFile file(QString::fromStdString(dir.file("narrow.conf", "0 400 1\n1 44 1\n------------\n")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  widget.loadGuiConfiguration(file);
  EXPECT_EQ(widget.tree(0)->columnWidth(1), 44);
  empty.appendRow({new QStandardItem("a kind with a long name"), new QStandardItem("1"), new QStandardItem("2")});
  QApplication::processEvents();
  ASSERT_TRUE(widget.tree(0)->isSortingEnabled());
  EXPECT_EQ(widget.tree(0)->columnWidth(0), 400);
  EXPECT_GT(widget.tree(0)->header()->sectionSizeHint(1), 44);
  EXPECT_GE(widget.tree(0)->columnWidth(1), widget.tree(0)->header()->sectionSizeHint(1));
}

TEST(TreesAndGraph, ATableBecomesSortableOnceItHasRows) {
  QStandardItemModel empty;
  empty.setHorizontalHeaderLabels({"Kind", "A"});
  DtTreesAndGraphWidget widget;
  widget.addTree("T", "", &empty, DtTreesAndGraphWidget::DtRowNameInHeader, false);
  widget.initComplete();
  EXPECT_FALSE(widget.tree(0)->isSortingEnabled());
  empty.appendRow({new QStandardItem("k"), new QStandardItem("1")});
  EXPECT_TRUE(widget.tree(0)->isSortingEnabled());
}

}  // namespace
