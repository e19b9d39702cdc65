#pragma once

// The body of the FOM window's object and interaction tabs: a class tree on the left, the table of the chosen
// class on the right, in a splitter. It reports the chosen class, keeps the table sortable once it has rows, and
// keeps its column layout in the owner's state file.

#include <QModelIndex>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QAbstractItemModel;
class QFile;
class QHBoxLayout;
class QLabel;
class QSplitter;
class QStandardItem;
class QTreeView;
class QVBoxLayout;

class DtFomTreeAndTableWidget : public QWidget {
  Q_OBJECT
 public:
  enum DtRowNameLoc { DtRowNameInHeader = 0, DtRowNameInFirstColumn = 1 };

  static QString const theTreeBreakText;

  explicit DtFomTreeAndTableWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtFomTreeAndTableWidget() override;

  void addTreeAndTable(QString const& treeTitle, QAbstractItemModel* treeModel, DtRowNameLoc treeRowNames,
                       QString const& tableTitle, QAbstractItemModel* tableModel, DtRowNameLoc tableRowNames);
  unsigned int addTree(QString const& title, QAbstractItemModel* model, DtRowNameLoc where, bool rootDecorated,
                       bool hideHeader, bool alternatingRowColors);
  void setSelectionBehaviorRow();
  void initComplete();

  QModelIndex getCurrentSelection() const;
  void expandTree() const;
  void collapseItem(QStandardItem* item);
  void updateTreeLabel(QString const& text);
  void refresh() const {}
  // While held, the views do not size their columns to their contents on every change: a report that changes
  // thousands of cells then costs one sizing, when released, instead of one per cell.
  void holdColumnSizes(bool hold);
  void setFederateId(QString const& id) { myFederateId = id; }
  void getRowAndColNames(std::pair<unsigned int, QModelIndex> const& cell, QString& rowName, QString& colName) const;
  void saveGuiConfiguration(QFile& file);
  void loadGuiConfiguration(QFile& file);
  QSize sizeHint() const override;

  // What the owner and tests read.
  QTreeView* view(unsigned int index) const { return myViews.at(index); }
  QTreeView* treeView() const { return myViews.empty() ? nullptr : myViews.at(myTreeIndex); }
  QTreeView* tableView() const { return myViews.size() < 2 ? nullptr : myViews.at(myTableIndex); }
  QLabel* label(unsigned int index) const { return myLabels.at(index); }
  unsigned int numViews() const { return static_cast<unsigned int>(myViews.size()); }
  std::pair<unsigned int, QModelIndex> const& currentSelection() const { return mySelection; }
  QString const& federateId() const { return myFederateId; }

 signals:
  void treeItemSelected(const QModelIndex& index);

 public slots:
  void processItemSelection(const QModelIndex& index);
  void processItemSelectionChange();
  void processCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
  void updateSortingEnable();

 private:
  void initTrees();
  void connectSignals();

  QHBoxLayout* myLayout = nullptr;
  QSplitter* mySplitter = nullptr;
  std::vector<QVBoxLayout*> myViewLayouts;
  std::vector<QLabel*> myLabels;
  std::vector<QHBoxLayout*> myLabelRows;
  std::vector<QTreeView*> myViews;
  std::vector<DtRowNameLoc> myRowNameLocs;
  unsigned int myTreeIndex = 0;
  unsigned int myTableIndex = 0;
  std::pair<unsigned int, QModelIndex> mySelection{0, QModelIndex()};
  QString myFederateId;
};
