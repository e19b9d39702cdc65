/*
 * Shows models in tree views placed side by side in a splitter and reports which tree item is
 * chosen. addTree appends one entry to each of five parallel vectors, so one index finds a view,
 * its label, its layouts and its row name rule. The layouts reach the splitter only in
 * initComplete, which therefore has to follow the adding of views; it also connects the signals.
 * Clicks and moves of the current index in the tree both end in processItemSelection, which
 * records the selection and emits treeItemSelected.
 */
#include "fomTreeAndTableWidget.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSplitter>
#include <QStandardItem>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeView>
#include <QVBoxLayout>

#include "columnLayout.h"

QString const DtFomTreeAndTableWidget::theTreeBreakText = "------------\n";

DtFomTreeAndTableWidget::DtFomTreeAndTableWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  myLayout = new QHBoxLayout(this);
  mySplitter = new QSplitter(Qt::Horizontal, this);
  myLayout->addWidget(mySplitter);
}

DtFomTreeAndTableWidget::~DtFomTreeAndTableWidget() = default;

// The tree goes in first, so in an empty widget it takes index 0 and the table index 1. The other
// methods find the two views through these stored indexes.
void DtFomTreeAndTableWidget::addTreeAndTable(QString const& treeTitle, QAbstractItemModel* treeModel,
                                              DtRowNameLoc treeRowNames, QString const& tableTitle,
                                              QAbstractItemModel* tableModel, DtRowNameLoc tableRowNames) {
  myTreeIndex = addTree(treeTitle, treeModel, treeRowNames, true, false, true);
  myTableIndex = addTree(tableTitle, tableModel, tableRowNames, false, false, true);
}

unsigned int DtFomTreeAndTableWidget::addTree(QString const& title, QAbstractItemModel* model, DtRowNameLoc where,
                                              bool rootDecorated, bool hideHeader, bool alternatingRowColors) {
  auto* view = new QTreeView(this);
  // The style is a child of the view, so that it goes with it.
  if (QStyle* style = QStyleFactory::create("windows")) {
    style->setParent(view);
    view->setStyle(style);
  }
  // Qt gives the view a new selection model here. connectSignals connects to that object, so a
  // model set later would leave its currentChanged unconnected.
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->header()->setHidden(hideHeader);
  view->header()->setSortIndicatorShown(false);
  view->setSortingEnabled(false);
  view->setAlternatingRowColors(alternatingRowColors);
  QPalette palette = view->palette();
  palette.setColor(QPalette::AlternateBase, QColor(240, 240, 250, 255));
  view->setPalette(palette);
  view->setRootIsDecorated(rootDecorated);
  view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // This expands the rows the model has now; rows that arrive later need expandTree.
  view->expandAll();
  view->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* label = new QLabel(title + ":", this);
  auto* labelRow = new QHBoxLayout;
  labelRow->addWidget(label);
  labelRow->addStretch();
  auto* viewLayout = new QVBoxLayout;
  viewLayout->setContentsMargins(1, 1, 1, 1);
  viewLayout->addLayout(labelRow);
  viewLayout->addWidget(view);

  // The five vectors must grow together, since the index returned below is used for all of them.
  myViewLayouts.push_back(viewLayout);
  myLabels.push_back(label);
  myLabelRows.push_back(labelRow);
  myViews.push_back(view);
  myRowNameLocs.push_back(where);
  return static_cast<unsigned int>(myViews.size() - 1);
}

void DtFomTreeAndTableWidget::setSelectionBehaviorRow() {
  if (myViews.size() < 2) return;
  myViews[myTreeIndex]->setSelectionBehavior(QAbstractItemView::SelectRows);
  myViews[myTableIndex]->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Meant to run once: a second call would connect the signals again, and each slot would then run
// twice per signal.
void DtFomTreeAndTableWidget::initComplete() {
  initTrees();
  connectSignals();
}

void DtFomTreeAndTableWidget::initTrees() {
  for (QVBoxLayout* layout : myViewLayouts) {
    // Setting the layout on the holder moves the label and the view under it, and the splitter
    // then takes over the holder.
    auto* holder = new QWidget;
    holder->setLayout(layout);
    mySplitter->addWidget(holder);
  }
}

void DtFomTreeAndTableWidget::connectSignals() {
  if (myViews.empty()) return;
  QTreeView* tree = myViews[myTreeIndex];
  connect(tree, SIGNAL(clicked(const QModelIndex&)), this, SLOT(processItemSelection(const QModelIndex&)));
  connect(tree->selectionModel(), SIGNAL(currentChanged(const QModelIndex&, const QModelIndex&)), this,
          SLOT(processCurrentChanged(const QModelIndex&, const QModelIndex&)));
  if (myViews.size() < 2 || !myViews[myTableIndex]->model()) return;
  QAbstractItemModel* table = myViews[myTableIndex]->model();
  connect(table, SIGNAL(rowsInserted(const QModelIndex&, int, int)), this, SLOT(updateSortingEnable()));
  connect(table, SIGNAL(rowsRemoved(const QModelIndex&, int, int)), this, SLOT(updateSortingEnable()));
}

// A click on a new item can come here twice, through currentChanged and through clicked, so
// receivers of treeItemSelected must bear a repeat. The old selection is dropped before the focus
// test: a change made while the focus is elsewhere emits nothing and leaves no selection recorded.
void DtFomTreeAndTableWidget::processItemSelection(const QModelIndex& index) {
  if (myViews.empty()) return;
  mySelection = {0, QModelIndex()};
  QTreeView* tree = myViews[myTreeIndex];
  if (!tree->hasFocus()) return;
  mySelection = {myTreeIndex, index};
  QModelIndexList const selected = tree->selectionModel()->selectedIndexes();
  // The record above keeps the index passed in, while the signal carries the first selected index
  // if there is one.
  emit treeItemSelected(selected.isEmpty() ? index : selected.first());
}

void DtFomTreeAndTableWidget::processItemSelectionChange() { processItemSelection(getCurrentSelection()); }

void DtFomTreeAndTableWidget::processCurrentChanged(const QModelIndex& current, const QModelIndex&) {
  processItemSelection(current);
}

QModelIndex DtFomTreeAndTableWidget::getCurrentSelection() const {
  if (myViews.empty() || !myViews[myTreeIndex]->selectionModel()) return QModelIndex();
  QModelIndexList const selected = myViews[myTreeIndex]->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? QModelIndex() : selected.first();
}

void DtFomTreeAndTableWidget::expandTree() const {
  if (!myViews.empty()) myViews[myTreeIndex]->expandAll();
}

// The item must belong to the tree's own model, because its index is handed straight to the tree.
void DtFomTreeAndTableWidget::collapseItem(QStandardItem* item) {
  if (!myViews.empty() && item) myViews[myTreeIndex]->collapse(item->index());
}

void DtFomTreeAndTableWidget::holdColumnSizes(bool hold) {
  for (QTreeView* view : myViews)
    view->header()->setSectionResizeMode(hold ? QHeaderView::Interactive : QHeaderView::ResizeToContents);
}

// Label 1 is the table's when addTreeAndTable filled an empty widget. The text replaces the whole
// title, with the colon that addTree appended.
void DtFomTreeAndTableWidget::updateTreeLabel(QString const& text) {
  if (myLabels.size() > 1) myLabels[1]->setText(text);
}

// Enabling sorting in Qt also sorts at once by the header's current column, so every insertion
// into the table's model sorts it again. An empty table has sorting switched off.
void DtFomTreeAndTableWidget::updateSortingEnable() {
  if (myViews.size() < 2) return;
  QTreeView* table = myViews[myTableIndex];
  table->setSortingEnabled(table->model() && table->model()->rowCount() > 0);
}

// An unknown view, a view without a model or a name that is not valid leaves the caller's strings
// as they were, so they should be set before the call.
void DtFomTreeAndTableWidget::getRowAndColNames(std::pair<unsigned int, QModelIndex> const& cell, QString& rowName,
                                                QString& colName) const {
  if (cell.first >= myViews.size()) return;
  QAbstractItemModel const* model = myViews[cell.first]->model();
  if (!model) return;
  QModelIndex const& index = cell.second;
  QVariant name = QString::number(index.row());
  // The parent is passed on so that a nested row takes its name from column 0 of its own level,
  // not from a top-level row with the same number.
  if (myRowNameLocs[cell.first] == DtRowNameInFirstColumn)
    name = model->index(index.row(), 0, index.parent()).data(Qt::DisplayRole);
  else if (myRowNameLocs[cell.first] == DtRowNameInHeader)
    name = model->headerData(index.row(), Qt::Vertical, Qt::DisplayRole);
  if (name.isValid()) rowName = name.toString();
  QVariant const column = model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole);
  if (column.isValid()) colName = column.toString();
}

void DtFomTreeAndTableWidget::saveGuiConfiguration(QFile& file) { DtSaveColumnLayout(file, myViews); }

void DtFomTreeAndTableWidget::loadGuiConfiguration(QFile& file) { DtLoadColumnLayout(file, myViews); }

QSize DtFomTreeAndTableWidget::sizeHint() const { return QSize(850, 200); }
