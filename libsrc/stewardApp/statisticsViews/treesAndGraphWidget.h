#pragma once

// The body of a statistics tab: titled tables side by side, any cell of a graphable column graphed live by value
// or by rate, the tables saved as aligned text or CSV, and the column layout kept in the owner's state file.

#include <QPersistentModelIndex>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QAbstractItemModel;
class QAction;
class QFile;
class QHBoxLayout;
class QLabel;
class QMenu;
class QSignalMapper;
class QSplitter;
class QTextStream;
class QToolBar;
class QTreeView;
class QVBoxLayout;
class DtGraphDialog;

class DtTreesAndGraphWidget : public QWidget {
  Q_OBJECT
 public:
  enum DtRowNameLoc { DtRowNameInHeader = 0, DtRowNameInFirstColumn = 1 };
  enum TableFileFormat { DtTextTable = 0, DtCsvTable = 1 };
  using Cell = std::pair<unsigned int, QPersistentModelIndex>;
  // Asks for the file to save the tables to (suggested name in); empty when cancelled.
  using FileChooser = std::function<QString(QWidget* parent, QString const& suggested)>;

  static QString const theTreeBreakText;

  explicit DtTreesAndGraphWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtTreesAndGraphWidget() override;

  unsigned int addTree(QString const& title, QString const& toolTip, QAbstractItemModel* model, DtRowNameLoc where,
                       bool hideHeader);
  void enableValueGraphing(unsigned int tree, unsigned int column, QString const& yTitle);
  void enableRateGraphing(unsigned int tree, unsigned int column, QString const& yTitle);
  void initComplete();
  void updateGraphs(double time);
  void updateGraphsForTree(unsigned int tree, double time);
  void setFederateId(QString const& id) { myFederateId = id; }
  void setFederateDescription(QString const& text) { myFederateDescription = text; }
  void saveGuiConfiguration(QFile& file);
  void loadGuiConfiguration(QFile& file);
  QSize sizeHint() const override;

  void enableDisableGraphOptions();
  void getRowAndColNames(Cell const& selection, QString& rowName, QString& colName) const;
  static void writeTreeToStream(QTreeView const* tree, QTextStream& out, TableFileFormat format);
  // Writes the tables whole into the file (through a temporary file and a rename); false with a
  // warning when it cannot.
  bool saveTreesToFile(QString const& fileName);
  QString suggestedFileName() const;
  void setFileChooser(FileChooser chooser) { myFileChooser = std::move(chooser); }

  QTreeView* tree(unsigned int index) const { return myTrees.at(index); }
  unsigned int numTrees() const { return static_cast<unsigned int>(myTrees.size()); }
  QAction* graphItemAction() const { return myGraphItemAction; }
  QAction* graphRateAction() const { return myGraphRateAction; }
  QAction* saveAction() const { return mySaveAction; }
  QMenu* graphMenu() const { return myGraphMenu; }
  DtGraphDialog* valueGraph(Cell const& cell) const;
  DtGraphDialog* rateGraph(Cell const& cell) const;
  std::size_t numOpenGraphs() const { return myValueGraphs.size() + myRateGraphs.size(); }
  Cell const& currentSelection() const { return mySelection; }
  QString const& federateId() const { return myFederateId; }
  QString const& federateDescription() const { return myFederateDescription; }

 public slots:
  void deleteDialog(QWidget* graphDialog);
  void processItemSelection(QModelIndex index);
  void showContextMenu(QPoint point);
  void graphSelectedItem();
  void graphSelectedItemRate();
  void updateSortingEnable();
  void saveTreesToFile();
  void hideToolbar();

 private:
  void initTrees();
  void connectSignals();
  // Widens each column of the tree that is narrower than its title needs.
  static void fitTitles(QTreeView* tree);
  void openGraph(bool rate);
  int focusedTree() const;

  QHBoxLayout* myLayout = nullptr;
  QSplitter* mySplitter = nullptr;
  std::vector<QVBoxLayout*> myTreeLayouts;
  std::vector<QLabel*> myLabels;
  std::vector<QHBoxLayout*> myLabelRows;
  std::vector<QTreeView*> myTrees;
  std::vector<DtRowNameLoc> myRowNameLocs;
  std::vector<std::map<unsigned int, QString>> myValueColumns;
  std::vector<std::map<unsigned int, QString>> myRateColumns;
  std::map<Cell, DtGraphDialog*> myValueGraphs;
  std::map<DtGraphDialog*, Cell> myValueGraphCells;
  std::map<Cell, DtGraphDialog*> myRateGraphs;
  std::map<DtGraphDialog*, Cell> myRateGraphCells;
  QSignalMapper* myDialogMapper = nullptr;
  QMenu* myGraphMenu = nullptr;
  QToolBar* myToolBar = nullptr;
  QAction* myGraphItemAction = nullptr;
  QAction* myGraphRateAction = nullptr;
  QAction* mySaveAction = nullptr;
  Cell mySelection{0, QPersistentModelIndex()};
  QString myFederateId;
  QString myFederateDescription;
  FileChooser myFileChooser;
};
