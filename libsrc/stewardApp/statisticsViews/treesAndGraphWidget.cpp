/*
 * Shows item models as tables side by side in a splitter, plots single cells over time in graph
 * dialogs and saves the tables to a file. The owner calls addTree() for each model, names the
 * columns that may be graphed, then calls initComplete(); later calls to updateGraphs() feed the
 * open dialogs. The number addTree() returns indexes several parallel vectors and is half of the
 * key of a graph, the other half being the cell's persistent index. A click or context menu stores
 * such a key in mySelection, which decides the enabled actions and what openGraph() plots.
 */
#include "treesAndGraphWidget.h"

#include <QOR/qzutil/qzPrint.h>

#include <QAction>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalMapper>
#include <QSplitter>
#include <QTextStream>
#include <QTime>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "assistantPlot.h"
#include "columnLayout.h"
#include "iconAndTextureManager.h"
#include "wholeFileWriter.h"

QString const DtTreesAndGraphWidget::theTreeBreakText = "------------\n";

DtTreesAndGraphWidget::DtTreesAndGraphWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  myLayout = new QHBoxLayout(this);
  mySplitter = new QSplitter(Qt::Horizontal, this);
  myLayout->addWidget(mySplitter);
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  QIcon const graphIcon = icons->getIcon(QORRti::DtFilename("DisplayPlotGraph.svg"));
  myGraphMenu = new QMenu(tr("Graph"), this);
  myGraphMenu->setIcon(graphIcon);
  myGraphItemAction = new QAction(graphIcon, tr("Graph Item"), this);
  myGraphRateAction = new QAction(graphIcon, tr("Graph Rate"), this);
  mySaveAction = new QAction(icons->getIcon(QORRti::DtFilename("FileSave.svg")), tr("Save Table to File"), this);
  myGraphMenu->addAction(myGraphItemAction);
  myGraphMenu->addAction(myGraphRateAction);
  // Nothing is selected yet, so nothing can be graphed. Disabling the menu also disables its
  // menuAction(), which is the button on the toolbar; enableDisableGraphOptions() turns them on
  // again.
  myGraphMenu->setEnabled(false);
  myGraphItemAction->setEnabled(false);
  myGraphRateAction->setEnabled(false);
  myToolBar = new QToolBar(this);
  myToolBar->addAction(myGraphMenu->menuAction());
  myToolBar->addAction(mySaveAction);
  // saveTreesToFile() calls the chooser through this member. QFileDialog gives an empty string
  // when the user cancels, and that ends the save.
  myFileChooser = [](QWidget* owner, QString const& suggested) {
    return QFileDialog::getSaveFileName(owner, tr("Save to File"), suggested,
                                        tr("Text files (*.txt *.log);;CSV files (*.csv)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
  };
}

DtTreesAndGraphWidget::~DtTreesAndGraphWidget() = default;

// Builds the view with its title row but does not place it on screen; initTrees() does that. The
// model must not be null, as connectSignals() and updateSortingEnable() use it through the view,
// and the view does not take ownership of it.
unsigned int DtTreesAndGraphWidget::addTree(QString const& title, QString const& toolTip, QAbstractItemModel* model,
                                            DtRowNameLoc where, bool hideHeader) {
  auto* tree = new QTreeView(this);
  tree->setModel(model);
  tree->setSelectionBehavior(QAbstractItemView::SelectItems);
  tree->header()->setHidden(hideHeader);
  tree->header()->setSortIndicatorShown(false);
  // Sorting stays off while the table is empty; updateSortingEnable() switches it on when rows
  // arrive.
  tree->setSortingEnabled(false);
  tree->setAlternatingRowColors(true);
  QPalette palette = tree->palette();
  palette.setColor(QPalette::AlternateBase, QColor(240, 240, 250, 255));
  tree->setPalette(palette);
  tree->setRootIsDecorated(true);
  tree->expandAll();
  // This policy makes the view emit customContextMenuRequested, which connectSignals() ties to
  // showContextMenu().
  tree->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* label = new QLabel(title + ":", this);
  label->setToolTip(toolTip);
  auto* labelRow = new QHBoxLayout;
  labelRow->addWidget(label);
  labelRow->addStretch();
  auto* treeLayout = new QVBoxLayout;
  treeLayout->setContentsMargins(1, 1, 1, 1);
  treeLayout->addLayout(labelRow);
  treeLayout->addWidget(tree);

  // These seven vectors grow together, so that one tree number fits them all. A new per-tree
  // vector must get its entry here too, or its indexes drift from the others. The two column
  // containers start empty: no cell of the tree can be graphed until its column is enabled.
  myTreeLayouts.push_back(treeLayout);
  myLabels.push_back(label);
  myLabelRows.push_back(labelRow);
  myTrees.push_back(tree);
  myRowNameLocs.push_back(where);
  myValueColumns.emplace_back();
  myRateColumns.emplace_back();
  return static_cast<unsigned int>(myTrees.size() - 1);
}

// A tree number that addTree() has not handed out is ignored. The column number is the model's
// own, counted from 0.
void DtTreesAndGraphWidget::enableValueGraphing(unsigned int tree, unsigned int column, QString const& yTitle) {
  if (tree < myValueColumns.size()) myValueColumns[tree].emplace(column, yTitle);
}

void DtTreesAndGraphWidget::enableRateGraphing(unsigned int tree, unsigned int column, QString const& yTitle) {
  if (tree < myRateColumns.size()) myRateColumns[tree].emplace(column, yTitle);
}

// Call this once, after the last addTree(). A tree added later would get neither a place in the
// splitter nor its connections, and a second call would connect the slots twice, so that one click
// on the save action would save twice.
void DtTreesAndGraphWidget::initComplete() {
  initTrees();
  connectSignals();
}

void DtTreesAndGraphWidget::initTrees() {
  if (myTrees.empty()) return;
  // Each column starts at least as wide as its title, so that no title is cut at the window's first size (issue 99).
  for (QTreeView* tree : myTrees) fitTitles(tree);
  for (QVBoxLayout* layout : myTreeLayouts) {
    auto* holder = new QWidget;
    // Setting the layout on the holder also makes the holder the parent of the label and the tree
    // in it.
    holder->setLayout(layout);
    mySplitter->addWidget(holder);
  }
  // The toolbar joins the title row of the last tree, behind the stretch that addTree() put there,
  // and so sits at the right edge.
  myLabelRows.back()->addWidget(myToolBar);
}

void DtTreesAndGraphWidget::connectSignals() {
  // The accepted and rejected signals do not say which dialog sent them. The mapper adds that:
  // openGraph() maps each dialog to itself, and deleteDialog() receives it as the argument.
  myDialogMapper = new QSignalMapper(this);
  connect(myDialogMapper, SIGNAL(mapped(QWidget*)), this, SLOT(deleteDialog(QWidget*)));
  for (QTreeView* tree : myTrees) {
    connect(tree, SIGNAL(customContextMenuRequested(const QPoint&)), this, SLOT(showContextMenu(const QPoint&)));
    connect(tree, SIGNAL(clicked(const QModelIndex&)), this, SLOT(processItemSelection(const QModelIndex&)));
    connect(tree->model(), SIGNAL(rowsInserted(const QModelIndex&, int, int)), this, SLOT(updateSortingEnable()));
    connect(tree->model(), SIGNAL(rowsRemoved(const QModelIndex&, int, int)), this, SLOT(updateSortingEnable()));
  }
  connect(myGraphItemAction, SIGNAL(triggered(bool)), this, SLOT(graphSelectedItem()));
  connect(myGraphRateAction, SIGNAL(triggered(bool)), this, SLOT(graphSelectedItemRate()));
  connect(mySaveAction, SIGNAL(triggered(bool)), this, SLOT(saveTreesToFile()));
}

void DtTreesAndGraphWidget::updateGraphs(double time) {
  for (auto const& entry : myValueGraphs)
    if (entry.first.second.isValid()) entry.second->addPoint(time, entry.first.second.data().toDouble());
  for (auto const& entry : myRateGraphs)
    if (entry.first.second.isValid()) entry.second->addPoint(time, entry.first.second.data().toDouble());
}

void DtTreesAndGraphWidget::updateGraphsForTree(unsigned int tree, double time) {
  for (auto const& entry : myValueGraphs)
    if (entry.first.first == tree && entry.first.second.isValid())
      entry.second->addPoint(time, entry.first.second.data().toDouble());
  for (auto const& entry : myRateGraphs)
    if (entry.first.first == tree && entry.first.second.isValid())
      entry.second->addPoint(time, entry.first.second.data().toDouble());
}

// The click and menu slots serve all trees and are not told which one sent the signal, so the
// keyboard focus decides. The result is -1 when no tree has it.
int DtTreesAndGraphWidget::focusedTree() const {
  for (std::size_t i = 0; i < myTrees.size(); ++i)
    if (myTrees[i]->hasFocus()) return static_cast<int>(i);
  return -1;
}

void DtTreesAndGraphWidget::processItemSelection(QModelIndex index) {
  // The old selection is dropped first: if no tree has the focus, the key stays invalid and
  // openGraph() does nothing with it.
  mySelection = Cell(0, QPersistentModelIndex());
  int const tree = focusedTree();
  if (tree < 0) return;
  mySelection = Cell(static_cast<unsigned int>(tree), QPersistentModelIndex(index));
  enableDisableGraphOptions();
}

void DtTreesAndGraphWidget::showContextMenu(QPoint point) {
  int const tree = focusedTree();
  if (tree < 0) return;
  QTreeView* view = myTrees[static_cast<std::size_t>(tree)];
  // indexAt() gives an invalid index for a spot without a cell, and then no menu opens. The point
  // is in viewport coordinates, which is why the viewport, not the view, maps it to the screen
  // below.
  mySelection = Cell(static_cast<unsigned int>(tree), QPersistentModelIndex(view->indexAt(point)));
  if (!mySelection.second.isValid()) return;
  enableDisableGraphOptions();
  if (myGraphMenu->isEnabled()) myGraphMenu->popup(view->viewport()->mapToGlobal(point));
}

// Value and rate are enabled apart from each other. If column 2 is registered for values only, the
// item action is on, the rate action off and the menu on.
void DtTreesAndGraphWidget::enableDisableGraphOptions() {
  if (!mySelection.second.isValid()) return;
  auto const column = static_cast<unsigned int>(mySelection.second.column());
  bool const value = myValueColumns[mySelection.first].count(column) > 0;
  bool const rate = myRateColumns[mySelection.first].count(column) > 0;
  myGraphItemAction->setEnabled(value);
  myGraphRateAction->setEnabled(rate);
  myGraphMenu->setEnabled(value || rate);
}

void DtTreesAndGraphWidget::graphSelectedItem() { openGraph(false); }

void DtTreesAndGraphWidget::graphSelectedItemRate() { openGraph(true); }

// Keeps at most one dialog per cell and kind: asking again shows and raises the open one. A value
// graph and a rate graph of the same cell can be open together, as they live in separate maps.
void DtTreesAndGraphWidget::openGraph(bool rate) {
  if (!mySelection.second.isValid()) return;
  auto& graphs = rate ? myRateGraphs : myValueGraphs;
  auto open = graphs.find(mySelection);
  if (open != graphs.end()) {
    open->second->show();
    open->second->raise();
    return;
  }
  auto const& columns = (rate ? myRateColumns : myValueColumns)[mySelection.first];
  auto column = columns.find(static_cast<unsigned int>(mySelection.second.column()));
  if (column == columns.end()) return;
  QString rowName, colName;
  getRowAndColNames(mySelection, rowName, colName);
  // Row "A" and column "Sent" give the title "A: Sent", and untranslated "A: Sent Rate" for a rate
  // graph.
  QString title = rowName + ": " + colName;
  if (rate) title += tr(" Rate");
  auto* dialog =
      new DtGraphDialog(title, column->second, rate ? DtGraphDialog::DtRateGraph : DtGraphDialog::DtValueGraph, this,
                        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  // The dialog is entered in two maps, cell to dialog for feeding points and dialog to cell for
  // closing. They must change together, since deleteDialog() finds the cell only through the
  // second.
  graphs[mySelection] = dialog;
  (rate ? myRateGraphCells : myValueGraphCells)[dialog] = mySelection;
  myDialogMapper->setMapping(dialog, dialog);
  connect(dialog, SIGNAL(accepted()), myDialogMapper, SLOT(map()));
  connect(dialog, SIGNAL(rejected()), myDialogMapper, SLOT(map()));
  dialog->show();
}

// The row number, counted from 0, is the fallback name, used when the names are neither in the
// first column nor in the header. If the model has no name to give, the caller's string is left
// unchanged.
void DtTreesAndGraphWidget::getRowAndColNames(Cell const& selection, QString& rowName, QString& colName) const {
  QModelIndex const index = selection.second;
  if (!index.isValid()) return;
  QAbstractItemModel const* model = index.model();
  QVariant row = index.row();
  DtRowNameLoc const where =
      selection.first < myRowNameLocs.size() ? myRowNameLocs[selection.first] : DtRowNameInFirstColumn;
  if (where == DtRowNameInFirstColumn)
    row = model->index(index.row(), 0, index.parent()).data(Qt::DisplayRole);
  else if (where == DtRowNameInHeader)
    row = model->headerData(index.row(), Qt::Vertical, Qt::DisplayRole);
  if (row.isValid()) rowName = row.toString();
  QVariant const col = model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole);
  if (col.isValid()) colName = col.toString();
}

DtGraphDialog* DtTreesAndGraphWidget::valueGraph(Cell const& cell) const {
  auto it = myValueGraphs.find(cell);
  return it == myValueGraphs.end() ? nullptr : it->second;
}

DtGraphDialog* DtTreesAndGraphWidget::rateGraph(Cell const& cell) const {
  auto it = myRateGraphs.find(cell);
  return it == myRateGraphs.end() ? nullptr : it->second;
}

// A dialog is in one of the two map pairs, depending on its kind, so both are tried and the loop
// ends at the first hit. The graph entry goes first because its key is read from the reverse
// entry. Once both are gone, updateGraphs() can no longer reach the dialog while it waits for
// deletion.
void DtTreesAndGraphWidget::deleteDialog(QWidget* graphDialog) {
  auto* dialog = static_cast<DtGraphDialog*>(graphDialog);
  for (auto const& maps :
       {std::make_pair(&myValueGraphCells, &myValueGraphs), std::make_pair(&myRateGraphCells, &myRateGraphs)}) {
    auto it = maps.first->find(dialog);
    if (it == maps.first->end()) continue;
    maps.second->erase(it->second);
    maps.first->erase(it);
    myDialogMapper->removeMappings(dialog);
    // Closed from its own button: it goes once its signal has been handled.
    dialog->deleteLater();
    return;
  }
}

void DtTreesAndGraphWidget::updateSortingEnable() {
  for (QTreeView* tree : myTrees) {
    bool const sortable = tree->model()->rowCount() > 0;
    // Only a change between empty and filled matters. Going from 0 to 5 rows enables sorting and
    // refits the titles; going from 5 to 6 does nothing, so widths the user has set since then are
    // kept.
    if (sortable == tree->isSortingEnabled()) continue;
    tree->setSortingEnabled(sortable);
    // Sorting shows the header's sort indicator, which takes room from the titles: each column widens to its
    // title's new need, so that no title is cut once the first rows have come (issue 99).
    if (sortable) fitTitles(tree);
  }
}

// Columns are only widened: a width of 100 with a title that needs 120 becomes 120, while a width
// of 150 stays.
void DtTreesAndGraphWidget::fitTitles(QTreeView* tree) {
  QHeaderView* header = tree->header();
  for (int c = 0; c < header->count(); ++c)
    if (tree->columnWidth(c) < header->sectionSizeHint(c)) tree->setColumnWidth(c, header->sectionSizeHint(c));
}

// Joins the federate id and the titles, without the colon addTree() appended. Id "F 1" and title
// "Net Stats" give "F_1-Net_Stats.txt".
QString DtTreesAndGraphWidget::suggestedFileName() const {
  QString name = myFederateId;
  for (QLabel* label : myLabels) {
    QString title = label->text();
    if (title.endsWith(':')) title.chop(1);
    name += "-" + title;
  }
  name.replace(' ', '_');
  return name + ".txt";
}

void DtTreesAndGraphWidget::saveTreesToFile() {
  QString const fileName = myFileChooser ? myFileChooser(this, suggestedFileName()) : QString();
  if (fileName.isEmpty()) return;
  saveTreesToFile(fileName);
}

// The ending of the name picks the format, in either case of letters: "a.CSV" is written with
// commas, other names as text columns. The description, date and time head both formats. Returns
// false, after a warning with the reason, when the file could not be written.
bool DtTreesAndGraphWidget::saveTreesToFile(QString const& fileName) {
  TableFileFormat const format = fileName.endsWith(".csv", Qt::CaseInsensitive) ? DtCsvTable : DtTextTable;
  // Written whole through a temporary file and a failure told: the file it replaced was lost, and the user was not
  // told the tables were not saved.
  QString why;
  bool const written = DtWriteWholeFile(
      fileName,
      [&](QTextStream& out) {
        out << myFederateDescription << "\n";
        out << "Date: " << QDate::currentDate().toString("dd MMM yyyy") << "\n";
        out << "Time: " << QTime::currentTime().toString("hh:mm:ss.zzz") << "\n";
        out << "\n\n";
        for (std::size_t i = 0; i < myTrees.size(); ++i) {
          out << myLabels[i]->text() << "\n\n";
          writeTreeToStream(myTrees[i], out, format);
          out << "\n\n\n\n";
        }
      },
      &why);
  if (!written)
    QORRti::DtWarn << "Cannot save the tables to " << fileName.toLocal8Bit().constData() << ": "
                   << why.toLocal8Bit().constData() << "\n";
  return written;
}

// Reads the whole table into memory before writing, because the text format needs the longest
// entry of each column before its first line can go out. Only top-level rows are read; children of
// a row are not written.
void DtTreesAndGraphWidget::writeTreeToStream(QTreeView const* tree, QTextStream& out, TableFileFormat format) {
  if (!tree || !tree->model()) return;
  QAbstractItemModel const* model = tree->model();
  int const rows = model->rowCount();
  int const columns = model->columnCount();
  std::vector<QString> columnNames(static_cast<std::size_t>(columns));
  std::vector<int> widths(static_cast<std::size_t>(columns), 0);
  std::vector<QString> rowNames(static_cast<std::size_t>(rows));
  std::vector<std::vector<QString>> cells(static_cast<std::size_t>(rows), std::vector<QString>(columnNames.size()));
  int rowNameWidth = 0;
  for (int c = 0; c < columns; ++c) {
    columnNames[c] = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    widths[c] = columnNames[c].size();
  }
  for (int r = 0; r < rows; ++r) {
    rowNames[r] = model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
    rowNameWidth = std::max(rowNameWidth, rowNames[r].size());
    for (int c = 0; c < columns; ++c) {
      cells[r][c] = model->index(r, c).data(Qt::DisplayRole).toString();
      widths[c] = std::max(widths[c], cells[r][c].size());
    }
  }
  if (format == DtCsvTable) {
    // A blank first cell stands above the row names, so that each column name falls over its own
    // values.
    out << " ,";
    for (QString const& name : columnNames) out << name << ",";
    out << "\n";
    for (int r = 0; r < rows; ++r) {
      out << rowNames[r] << ",";
      for (QString const& cell : cells[r]) out << cell << ",";
      out << "\n";
    }
    return;
  }
  // Two extra characters keep neighbouring columns apart: a column titled "Sent" whose longest
  // cell is "12345" gets a width of 5 + 2 = 7.
  rowNameWidth += 2;
  for (int& w : widths) w += 2;
  out.setFieldWidth(rowNameWidth);
  out << " ";
  for (int c = 0; c < columns; ++c) {
    out.setFieldWidth(widths[c]);
    out << columnNames[c];
  }
  out << "\n";
  for (int r = 0; r < rows; ++r) {
    out.setFieldWidth(rowNameWidth);
    out << rowNames[r];
    for (int c = 0; c < columns; ++c) {
      out.setFieldWidth(widths[c]);
      out << cells[r][c];
    }
    out << "\n";
  }
}

void DtTreesAndGraphWidget::saveGuiConfiguration(QFile& file) { DtSaveColumnLayout(file, myTrees); }

void DtTreesAndGraphWidget::loadGuiConfiguration(QFile& file) { DtLoadColumnLayout(file, myTrees); }

// The graph actions stay within reach through the context menu, which uses the same menu object as
// the toolbar.
void DtTreesAndGraphWidget::hideToolbar() { myToolBar->hide(); }

QSize DtTreesAndGraphWidget::sizeHint() const { return QSize(650, 200); }
