/*
 * Shows a federate's object and interaction classes as two parallel sides, each with a class tree
 * and a table for the selected class. A tree update builds the rows and remembers the cells for
 * the publish and subscribe marks; name updates fill per-class lists, and state updates set the
 * marks and redraw the table. The tree has to be there before class-level state, because marks for
 * classes without cells are dropped. Incoming lists are checked as a whole first, so a refused
 * update leaves the window as it was. Both sides run through the same helpers, which pick their
 * data from mySides.
 */
#include "fomStatsDialog.h"

#include <QOR/qzutil/qzPrint.h>

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>
#include <set>

#include "fomTreeAndTableWidget.h"
#include "iconAndTextureManager.h"
#include "windowState.h"

// Only the file's name; stateFilePath puts the configuration directory in front of it.
QORRti::DtFilename const DtFomStatisticsDialog::theConfigFilename("rtiScopeFomStats.conf");
// Limits the classes accepted in one tree, one set of names or one class-level state list. Exactly
// this many still pass, since the checks use greater than.
std::size_t const DtFomStatisticsDialog::theMaxClasses = 200000;
// Limits the entries of a names or state update. For names it also bounds the total after
// inheritance, which can be far larger than the list received.
std::size_t const DtFomStatisticsDialog::theMaxElements = 2000000;

namespace {

// QT_TRANSLATE_NOOP only marks the texts for extraction; header() translates them when they are
// used. The context given here must match the class whose tr() is called there, or the translation
// is not found.
char const* const theTreeColumns[] = {QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Class Names and Handles"),
                                      QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Publish"),
                                      QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Subscribe")};
char const* const theAttributeColumns[] = {
    QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Handle"),    QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Name"),
    QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Publish"),   QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Subscribe"),
    QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Transport"), QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Order")};
char const* const theParameterColumns[] = {
    QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Handle"), QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Name"),
    QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Transport"), QT_TRANSLATE_NOOP("DtFomStatisticsDialog", "Order")};

// Taking the array by reference lets the compiler deduce N, so each table carries its own bound
// and a new column needs no second constant.
template <std::size_t N>
QString header(char const* const (&columns)[N], int column) {
  // The negative test comes first because the cast would turn -1 into a huge number. With the four
  // parameter columns, 3 gives the order header and 4 gives "Unknown".
  if (column < 0 || static_cast<std::size_t>(column) >= N) return "Unknown";
  return DtFomStatisticsDialog::tr(columns[column]);
}

// Reads the RTI string as UTF-8, so names outside ASCII keep their characters.
QString qs(QORRti::DtString const& text) { return QString::fromUtf8(text.c_str()); }

// Standard items are editable by default, which would let a user type over the report. The caller
// owns the item until it is put into a model or under a parent item.
QStandardItem* fixedItem(QString const& text = QString()) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  return item;
}

// A value that is neither of the two known kinds is shown as unknown rather than as one of them;
// orderText does the same.
QString transportText(QORRti::DtTransportType t) {
  if (t == QORRti::DtReliable) return DtFomStatisticsDialog::tr("Reliable");
  if (t == QORRti::DtBestEffort) return DtFomStatisticsDialog::tr("Best Effort");
  return DtFomStatisticsDialog::tr("Unknown");
}

QString orderText(QORRti::DtOrderType o) {
  if (o == QORRti::DtReceive) return DtFomStatisticsDialog::tr("Receive");
  if (o == QORRti::DtTimeStamp) return DtFomStatisticsDialog::tr("Timestamp");
  return DtFomStatisticsDialog::tr("Unknown");
}

// Holds the column sizes of a side's views for the length of one report.
class HeldColumnSizes {
 public:
  // The hold is released in the destructor, so an early return or an exception cannot leave the
  // columns held.
  explicit HeldColumnSizes(DtFomTreeAndTableWidget* widget) : myWidget(widget) { myWidget->holdColumnSizes(true); }
  ~HeldColumnSizes() { myWidget->holdColumnSizes(false); }
  // A copy would release the same hold a second time, while the first holder still counts on it.
  HeldColumnSizes(HeldColumnSizes const&) = delete;
  HeldColumnSizes& operator=(HeldColumnSizes const&) = delete;

 private:
  DtFomTreeAndTableWidget* myWidget;
};

// For log lines only, so the words are not translated.
char const* sideName(DtFomStatisticsDialog::Side s) {
  return s == DtFomStatisticsDialog::ObjectSide ? "object" : "interaction";
}

}  // namespace

// Builds the label of a tree row: the name "Platform" with handle 7 becomes "Platform [7]".
// fullName writes its handle without the space, so the two forms are not interchangeable as search
// text.
QORRti::DtString addHandleToName(QORRti::DtString const& name, unsigned int handle) {
  QORRti::DtString out = name;
  out += " [";
  out += QORRti::DtString(handle);
  out += "]";
  return out;
}

// Both trees have the same three columns, so the object and interaction headers come from one
// table.
QString DtFomStatisticsDialog::getObjHeader(int c) { return header(theTreeColumns, c); }
QString DtFomStatisticsDialog::getInterHeader(int c) { return header(theTreeColumns, c); }
QString DtFomStatisticsDialog::getAttrHeader(int c) { return header(theAttributeColumns, c); }
QString DtFomStatisticsDialog::getParamHeader(int c) { return header(theParameterColumns, c); }

// Appends a header behind the existing ones and returns its position. Setting a header past the
// end makes the model grow, so on a model without columns three calls return 0, 1 and 2 and leave
// three columns.
int DtFomStatisticsDialog::addHeaderItem(QStandardItemModel* model, QString const& text, DtColOrRow where) {
  QStandardItem* item = fixedItem(text);
  if (where == DtColumn) {
    int const column = model->columnCount();
    model->setHorizontalHeaderItem(column, item);
    return column;
  }
  int const row = model->rowCount();
  model->setVerticalHeaderItem(row, item);
  return row;
}

// Both sides must be initialised before the split and tabify calls, which need their docks.
// Raising the object dock comes last so that its tab is in front when the window opens.
DtFomStatisticsDialog::DtFomStatisticsDialog(QORRti::DtFilename const& configDirectory, QWidget* parent,
                                             Qt::WindowFlags flags)
    : QMainWindow(parent, flags), myConfigDirectory(configDirectory) {
  setWindowTitle(tr("RTIscope: Federate FOM"));
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  setDockNestingEnabled(false);
  initSide(ObjectSide);
  initSide(InteractionSide);
  initBasicInfoWidgets();
  initButtonBoxWidget();
  splitDockWidget(mySides[ObjectSide].dock, mySides[InteractionSide].dock, Qt::Horizontal);
  tabifyDockWidget(mySides[ObjectSide].dock, mySides[InteractionSide].dock);
  myCheckIcon = DtIconAndTextureManager::getInstance()->getIcon(QORRti::DtFilename("UtilityCheck.svg"));
  // The textual counterpart of the check icon, used by setMark when state icons are turned off.
  myTextMark = QString(QChar(0x2713));
  mySides[ObjectSide].dock->raise();
}

// The docks, models and proxies are created with the window as parent, so Qt deletes them and
// nothing is left to do here.
DtFomStatisticsDialog::~DtFomStatisticsDialog() = default;

// Every dock goes into the top area and may not leave it for another. The orientation decides
// whether it is placed beside or below what is already there.
QDockWidget* DtFomStatisticsDialog::initDockWidget(bool hideTitle, Qt::Orientation orientation, QString const& title) {
  auto* dock = new QDockWidget(title, this);
  // The closable feature is left out on purpose of the choice below: a dock has no close button,
  // and only one with a visible title can be moved or floated.
  QDockWidget::DockWidgetFeatures features = QDockWidget::DockWidgetVerticalTitleBar;
  if (!hideTitle) features |= QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
  dock->setFeatures(features);
  dock->setAllowedAreas(Qt::TopDockWidgetArea);
  addDockWidget(Qt::TopDockWidgetArea, dock, orientation);
  // An empty widget replaces the title bar, since without one Qt would draw its own. Its parent is
  // the dock, which therefore deletes it.
  if (hideTitle) dock->setTitleBarWidget(new QWidget(dock));
  return dock;
}

// Builds the dock, models and views of one side. Both sides go through here, so a change to the
// layout applies to objects and interactions alike; only texts, columns and the connected slot
// differ.
void DtFomStatisticsDialog::initSide(Side s) {
  bool const objects = s == ObjectSide;
  SideData& d = mySides[s];
  d.widget = new DtFomTreeAndTableWidget(this);
  d.dock = initDockWidget(false, Qt::Horizontal, objects ? tr("Objects/Attributes") : tr("Interactions/Parameters"));
  // The saved dock state names the docks.
  d.dock->setObjectName(objects ? "objectsDock" : "interactionsDock");
  d.dock->setWidget(d.widget);
  d.treeModel = new QStandardItemModel(0, 0, this);
  d.tableModel = new QStandardItemModel(0, 0, this);
  d.proxy = new QSortFilterProxyModel(this);
  // The table is shown through a sorting proxy, while the rows are written to tableModel. With
  // dynamic sorting off, the proxy does not sort again for each row appended to the source.
  d.proxy->setSourceModel(d.tableModel);
  d.proxy->setDynamicSortFilter(false);
  // The tree view gets the source model itself, the table only its proxy. That is why
  // processSelection can turn a tree index into an item directly; an index from the table view
  // would have to be mapped to the source first.
  d.widget->addTreeAndTable(
      objects ? tr("Objects") : tr("Interactions"), d.treeModel, DtFomTreeAndTableWidget::DtRowNameInFirstColumn,
      objects ? tr("Attributes") : tr("Parameters"), d.proxy, DtFomTreeAndTableWidget::DtRowNameInFirstColumn);
  auto addHeaders = [&] {
    for (int c = 0; c < 3; ++c) addHeaderItem(d.treeModel, objects ? getObjHeader(c) : getInterHeader(c), DtColumn);
    // The transport and order headers come and go together, giving 6 or 4 attribute columns and 4
    // or 2 parameter columns. The table functions test the same flag, and their rows must keep to
    // these counts.
    int const columns = objects ? (showTransportColumns ? 6 : 4) : (showTransportColumns ? 4 : 2);
    for (int c = 0; c < columns; ++c)
      addHeaderItem(d.tableModel, objects ? getAttrHeader(c) : getParamHeader(c), DtColumn);
  };
  if (objects) addHeaders();
  d.widget->setSelectionBehaviorRow();
  d.widget->initComplete();
  if (!objects) addHeaders();
  // A selection made in the tree arrives here. The state updates call the same slots directly with
  // forceUpdate set, to redraw the class that is already selected.
  if (objects)
    connect(d.widget, SIGNAL(treeItemSelected(const QModelIndex&)), this,
            SLOT(processObjectSelection(const QModelIndex&)));
  else
    connect(d.widget, SIGNAL(treeItemSelected(const QModelIndex&)), this,
            SLOT(processInteractionSelection(const QModelIndex&)));
}

void DtFomStatisticsDialog::initBasicInfoWidgets() {
  myInfoDock = initDockWidget(true, Qt::Horizontal, QString());
  myInfoDock->setObjectName("infoDock");
  myInfoDock->setFeatures(QDockWidget::DockWidgetVerticalTitleBar);
  auto* info = new QWidget;
  // A fixed width keeps the information panel from taking space from the trees when the window
  // grows.
  info->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  auto* main = new QHBoxLayout(info);
  auto* top = new QHBoxLayout;
  myIconLabel = new QLabel;
  myIconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Equal to the height setFederateIcon scales to, so the panel does not jump when an icon arrives
  // later.
  myIconLabel->setMinimumHeight(64);
  myFederateIdLabel = new QLabel;
  QFont bold = myFederateIdLabel->font();
  bold.setBold(true);
  bold.setPixelSize(16);
  myFederateIdLabel->setFont(bold);
  top->addWidget(myIconLabel);
  top->addWidget(myFederateIdLabel);
  // The order must follow the Caption values (type, name, process, host, federation), because the
  // same number picks the caption and the value label the setters write to.
  char const* const captions[NumCaptions] = {QT_TR_NOOP("Federate Type: "), QT_TR_NOOP("Federate Name: "),
                                             QT_TR_NOOP("Process Name: "), QT_TR_NOOP("Hostname: "),
                                             QT_TR_NOOP("Federation Name: ")};
  auto* grid = new QHBoxLayout;
  auto* captionColumn = new QVBoxLayout;
  auto* valueColumn = new QVBoxLayout;
  // Each pass adds one label to both columns. Equal counts keep a value level with its caption, so
  // a new entry has to go into both. The labels have no parent yet and get one when the layout is
  // installed on a widget.
  for (int c = 0; c < NumCaptions; ++c) {
    myCaptions[c] = new QLabel(tr(captions[c]));
    myValues[c] = new QLabel;
    captionColumn->addWidget(myCaptions[c]);
    valueColumn->addWidget(myValues[c]);
  }
  grid->addLayout(captionColumn);
  grid->addLayout(valueColumn);
  grid->addStretch();
  auto* box = new QVBoxLayout;
  box->addLayout(top);
  box->addLayout(grid);
  box->addStretch();
  main->addLayout(box);
  main->addStretch();
  myInfoDock->setWidget(info);
}

// The standard Close button has the reject role and so arrives as rejected(). Both signals lead to
// close(), so the button takes the same path through closeEvent as the window frame does.
void DtFomStatisticsDialog::initButtonBoxWidget() {
  QDockWidget* dock = initDockWidget(true, Qt::Vertical, QString());
  dock->setObjectName("buttonBoxDock");
  myButtonBox = new QDialogButtonBox(QDialogButtonBox::Close);
  dock->setWidget(myButtonBox);
  connect(myButtonBox, SIGNAL(accepted()), this, SLOT(close()));
  connect(myButtonBox, SIGNAL(rejected()), this, SLOT(close()));
}

// ---- basic information

void DtFomStatisticsDialog::setValue(Caption c, QString const& text) {
  myValues[c]->setText(text);
  // The heading repeats one of the first three values, chosen by the mode: 0 is the type, 1 the
  // name, 2 the process. Only a change to the chosen one updates it: in mode 1 a new name changes
  // the heading, while a new process name changes just its own label.
  if ((c == TypeCaption && myIdentifierMode == 0) || (c == NameCaption && myIdentifierMode == 1) ||
      (c == ProcessCaption && myIdentifierMode == 2))
    applyIdentifier();
}

void DtFomStatisticsDialog::setFederateType(QString const& text) { setValue(TypeCaption, text); }
void DtFomStatisticsDialog::setFederateName(QString const& text) { setValue(NameCaption, text); }
void DtFomStatisticsDialog::setFederateProcess(QString const& text) { setValue(ProcessCaption, text); }
// Host and federation are never used as the heading, so these two setters write their label
// directly and skip the check in setValue.
void DtFomStatisticsDialog::setFederateHost(QString const& text) { myValues[HostCaption]->setText(text); }
void DtFomStatisticsDialog::setFederationName(QString const& text) { myValues[FederationCaption]->setText(text); }

void DtFomStatisticsDialog::setFederateIcon(QPixmap const& pixmap) {
  // A null pixmap is passed on unscaled and empties the label. Otherwise the width follows the
  // height: a picture of 128 by 256 is shown as 32 by 64.
  myIconLabel->setPixmap(pixmap.isNull() ? pixmap : pixmap.scaledToHeight(64, Qt::SmoothTransformation));
}

void DtFomStatisticsDialog::federateIdentifierUpdated(unsigned int mode) {
  myIdentifierMode = mode;
  applyIdentifier();
}

// Reads the text back from the value labels, so they are the only copy of these values. A process
// name that is still empty gets a placeholder; an empty type or name leaves the heading empty.
void DtFomStatisticsDialog::applyIdentifier() {
  QString id;
  if (myIdentifierMode == 1)
    id = myValues[NameCaption]->text();
  else if (myIdentifierMode == 2)
    id = myValues[ProcessCaption]->text().isEmpty() ? tr("Unknown process name") : myValues[ProcessCaption]->text();
  else
    id = myValues[TypeCaption]->text();
  updateFederateId(id);
}

void DtFomStatisticsDialog::updateFederateId(QString const& text) {
  myFederateIdLabel->setText(text);
  // Both sides get the text too, so their own display of the federate agrees with the heading.
  for (SideData& d : mySides) d.widget->setFederateId(text);
}

// ---- trees

void DtFomStatisticsDialog::clearSide(Side s) {
  SideData& d = mySides[s];
  // The model deletes its items along with the rows, so classItems, itemClasses and managerItem
  // would point to freed memory if they were not cleared in the same step.
  d.treeModel->removeRows(0, d.treeModel->rowCount());
  d.tableModel->removeRows(0, d.tableModel->rowCount());
  d.classNamesByHandle.clear();
  d.classItems.clear();
  d.itemClasses.clear();
  d.classParents.clear();
  d.publishCells.clear();
  d.subscribeCells.clear();
  d.managerItem = nullptr;
  // Forgetting the selection lets the next one through processSelection, even if it lands on the
  // same row and column as before.
  d.lastSelection = QPersistentModelIndex();
}

void DtFomStatisticsDialog::clearAll() {
  clearSide(ObjectSide);
  clearSide(InteractionSide);
}

// Null for a handle the tree does not have, and also for the latency test's classes, which have a
// name but no item.
QStandardItem* DtFomStatisticsDialog::classItem(Side s, unsigned int handle) const {
  auto it = mySides[s].classItems.find(handle);
  return it == mySides[s].classItems.end() ? nullptr : it->second;
}

void DtFomStatisticsDialog::updateObjectFomTreeData(Handles const& handles, Handles const& parents,
                                                    Names const& names) {
  updateTree(ObjectSide, handles, parents, names);
}

void DtFomStatisticsDialog::updateInteractionFomTreeData(Handles const& handles, Handles const& parents,
                                                         Names const& names) {
  updateTree(InteractionSide, handles, parents, names);
}

void DtFomStatisticsDialog::updateTree(Side s, Handles const& handles, Handles const& parents, Names const& names) {
  std::size_t const n = handles.size();
  // The whole tree is checked first: a tree that is not one is refused and the window keeps what it shows.
  char const* fault = nullptr;
  // The lengths are compared first, since the root test further down reads element 0 of two lists
  // and the loop indexes them up to n.
  if (n == 0 || parents.size() != n || names.size() != n)
    fault = "its lists are empty or of different lengths";
  else if (n > theMaxClasses)
    fault = "it has more classes than a window shows";
  else if (parents[0] != handles[0])
    fault = "its root is not its own parent";
  std::set<unsigned int> seen;
  for (std::size_t i = 0; !fault && i < n; ++i) {
    // Requiring each parent to be seen earlier rules out cycles and orphans in one pass. Handles
    // 1, 2, 3 with parents 1, 1, 2 pass; with parents 1, 3, 1 the tree is refused at class 2,
    // because 3 has not appeared yet.
    if (!seen.insert(handles[i]).second)
      fault = "a class handle appears twice";
    else if (i > 0 && (parents[i] == handles[i] || !seen.count(parents[i])))
      fault = "a class comes before its parent";
  }
  if (fault) {
    QORRti::DtWarn << "FOM statistics: the " << sideName(s) << " class tree of " << n
                   << " classes was refused: " << fault << "\n";
    return;
  }

  SideData& d = mySides[s];
  HeldColumnSizes const held(d.widget);
  // The rows of the tree replaced, and the table of a class whose row goes with them: a second tree was shown below
  // the first otherwise.
  d.treeModel->removeRows(0, d.treeModel->rowCount());
  d.tableModel->removeRows(0, d.tableModel->rowCount());
  // These maps hold pointers to items deleted with the rows above, so they must be emptied before
  // anything looks a class up again.
  d.classItems.clear();
  d.itemClasses.clear();
  d.classNamesByHandle.clear();
  d.classParents.clear();
  d.publishCells.clear();
  d.subscribeCells.clear();
  d.managerItem = nullptr;
  d.lastSelection = QPersistentModelIndex();
  // Full names stop climbing at this handle, so it has to change together with classParents.
  d.rootHandle = handles[0];

  // The rows are built off the model and enter it as one insertion, so that a FOM of thousands of classes costs
  // one view update rather than one per class.
  std::vector<QList<QStandardItem*>> rows(n);
  // Collects the handles left out. As parents come first, testing the direct parent is enough to
  // hide a branch of any depth.
  std::set<unsigned int> hidden;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned int const h = handles[i];
    d.classNamesByHandle[h] = names[i];
    d.classParents[h] = parents[i];
    bool const latency = s == InteractionSide && names[i] == "---testLatency";
    // Remembered so that updatePubSub can pass over this class when its state arrives.
    if (latency) myLatencyTestClass = h;
    // The latency test's class, and any class below it, is the RTI's own and not shown.
    if (latency || hidden.count(parents[i])) {
      hidden.insert(h);
      continue;
    }
    rows[i] = {fixedItem(qs(addHandleToName(names[i], h))), fixedItem(), fixedItem()};
    // The two maps are kept as inverses: one finds the row for a handle, the other the class
    // behind a selected row. Only the first column's item is registered.
    d.classItems[h] = rows[i][0];
    d.itemClasses[rows[i][0]] = h;
    // Covers both spellings of the HLA management class. "HLAmanager" counts at any depth, but
    // plain "Manager" only directly below the root, so a class of that name deeper in the FOM is
    // not collapsed by mistake.
    if (names[i] == "HLAmanager" || (i > 0 && parents[i] == d.rootHandle && names[i] == "Manager"))
      d.managerItem = rows[i][0];
    // The parent's item is sure to exist: the check put parents first, and children of hidden
    // parents were skipped above.
    if (i > 0) d.classItems[parents[i]]->appendRow(rows[i]);
  }
  d.treeModel->appendRow(rows[0]);
  // Runs only after the root has entered the model, because an item outside a model has no valid
  // index. Hidden classes left their row empty and get no cells.
  for (std::size_t i = 0; i < n; ++i) {
    if (rows[i].isEmpty()) continue;
    d.publishCells[handles[i]] = rows[i][1]->index();
    d.subscribeCells[handles[i]] = rows[i][2]->index();
  }
  // Expanding opens every branch, so the management branch has to be collapsed afterwards; in the
  // other order it would end up open.
  d.widget->expandTree();
  if (d.managerItem) d.widget->collapseItem(d.managerItem);
}

// ---- names

void DtFomStatisticsDialog::clearAttributesNames() {
  // Handles and names are read side by side by the table, so the two maps are cleared together.
  myAttributeHandles.clear();
  myAttributeNames.clear();
}

void DtFomStatisticsDialog::clearParameterNames() {
  parameterHandles.clear();
  myParameterNames.clear();
}

// Two groups of parallel lists come in: names[k] is declared by declaringClasses[k], and
// parents[i] is the parent of classes[i]. A class that declares nothing still has to be in the
// second group, since its subclasses inherit through it.
void DtFomStatisticsDialog::updateAttributeNames(Handles const& declaringClasses, Handles const& attributes,
                                                 Names const& names, Handles const& parents, Handles const& classes) {
  if (attributes.size() != declaringClasses.size()) {
    QORRti::DtWarn << "FOM statistics: attribute names were refused: " << declaringClasses.size() << " classes for "
                   << attributes.size() << " attributes\n";
    return;
  }
  updateNames("attribute", ObjectSide, declaringClasses, names, parents, classes, myAttributeHandles, myAttributeNames);
}

void DtFomStatisticsDialog::updateParameterNames(Handles const& declaringClasses, Handles const& parameters,
                                                 Names const& names, Handles const& parents, Handles const& classes) {
  if (parameters.size() != declaringClasses.size()) {
    QORRti::DtWarn << "FOM statistics: parameter names were refused: " << declaringClasses.size() << " classes for "
                   << parameters.size() << " parameters\n";
    return;
  }
  updateNames("parameter", InteractionSide, declaringClasses, names, parents, classes, parameterHandles,
              myParameterNames);
}

// Gives each class the names of its parent followed by its own, so the table needs a single
// lookup. On a fault it returns false before either output map is touched. The table on screen is
// not redrawn from here.
bool DtFomStatisticsDialog::updateNames(char const* what, Side, Handles const& declaringClasses, Names const& names,
                                        Handles const& parents, Handles const& classes,
                                        std::map<unsigned int, Handles>& handlesOut,
                                        std::map<unsigned int, Names>& namesOut) {
  char const* fault = nullptr;
  if (names.size() != declaringClasses.size() || parents.size() != classes.size())
    fault = "their lists are of different lengths";
  else if (classes.size() > theMaxClasses || names.size() > theMaxElements)
    fault = "they are more than a window shows";
  // Each class's list starts with its parent's, so the parent must come first; the root is its own parent.
  std::set<unsigned int> seen;
  for (std::size_t i = 0; !fault && i < classes.size(); ++i) {
    if (!seen.insert(classes[i]).second)
      fault = "a class appears twice";
    else if (parents[i] != classes[i] && !seen.count(parents[i]))
      fault = "a class comes before its parent";
  }
  // Groups the positions of the names by class, in the order received. If names 0 and 2 belong to
  // class 5 and name 1 to class 6, class 5 gets 0, 2 and class 6 gets 1.
  std::map<unsigned int, std::vector<std::size_t>> declared;
  for (std::size_t k = 0; !fault && k < declaringClasses.size(); ++k) {
    if (!seen.count(declaringClasses[k]))
      fault = "a name belongs to a class they do not list";
    else
      declared[declaringClasses[k]].push_back(k);
  }
  // Inherited names are copied into every subclass: a deep tree of many names must stay bounded too.
  std::map<unsigned int, std::size_t> counts;
  std::size_t total = 0;
  for (std::size_t i = 0; !fault && i < classes.size(); ++i) {
    unsigned int const c = classes[i];
    std::size_t const own = declared.count(c) ? declared[c].size() : 0;
    // Works out the size of each list before anything is copied. A root with 2 names, a child
    // adding 3 and a grandchild adding 1 hold 2, 5 and 6, in total 13 for the 6 names received.
    // The parent's count is ready because parents come first.
    counts[c] = (parents[i] != c ? counts[parents[i]] : 0) + own;
    total += counts[c];
    // Tested after each class, so the sum stops soon after passing the limit instead of growing
    // through the whole list.
    if (total > theMaxElements) fault = "with the inherited ones they are more than a window shows";
  }
  if (fault) {
    QORRti::DtWarn << "FOM statistics: " << names.size() << " " << what << " names of " << classes.size()
                   << " classes were refused: " << fault << "\n";
    return false;
  }
  // The old lists go only now, when nothing can be refused any more.
  handlesOut.clear();
  namesOut.clear();
  for (std::size_t i = 0; i < classes.size(); ++i) {
    unsigned int const c = classes[i], p = parents[i];
    Handles ownHandles;
    Names ownNames;
    // The parent's list is already complete at this point, since the order was checked. A class
    // that is its own parent inherits nothing.
    if (p != c) {
      ownHandles = handlesOut[p];
      ownNames = namesOut[p];
    }
    auto it = declared.find(c);
    if (it != declared.end()) {
      for (std::size_t k : it->second) {
        ownHandles.push_back(static_cast<unsigned int>(ownHandles.size()));
        ownNames.push_back(names[k]);
      }
    }
    handlesOut[c] = std::move(ownHandles);
    namesOut[c] = std::move(ownNames);
  }
  return true;
}

// ---- full names

QORRti::DtString DtFomStatisticsDialog::fullName(Side s, unsigned int handle, bool withHandle) const {
  // Climbs from the class to the root, then writes the collected handles in reverse. With root 1
  // "Root", class 4 "Platform" below it and class 7 "Aircraft" below that, the chain is 7, 4 and
  // the result "Root.Platform.Aircraft". For the root itself the chain is empty and its bare name
  // is returned.
  SideData const& d = mySides[s];
  std::vector<unsigned int> chain;
  unsigned int h = handle;
  // Bounded by the tree's size: the tree was checked to be one, but a lookup must never loop.
  for (std::size_t steps = 0; h != d.rootHandle && steps <= d.classParents.size(); ++steps) {
    chain.push_back(h);
    auto it = d.classParents.find(h);
    // A handle without a parent entry ends the climb; what was collected so far is still written
    // below the root's name.
    if (it == d.classParents.end()) break;
    h = it->second;
  }
  // Uses find rather than the map's index operator, which would insert an entry and cannot be used
  // on a const object.
  auto nameOf = [&](unsigned int c) {
    auto it = d.classNamesByHandle.find(c);
    return it == d.classNamesByHandle.end() ? QORRti::DtString() : it->second;
  };
  QORRti::DtString name = nameOf(d.rootHandle);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    name += ".";
    name += nameOf(*it);
  }
  // Appends only the handle asked for, not those on the way: "Root.Platform.Aircraft[7]".
  if (withHandle) {
    name += "[";
    name += QORRti::DtString(handle);
    name += "]";
  }
  return name;
}

QORRti::DtString DtFomStatisticsDialog::getFullObjectName(unsigned int handle, bool withHandle) const {
  return fullName(ObjectSide, handle, withHandle);
}

QORRti::DtString DtFomStatisticsDialog::getFullInteractionName(unsigned int handle, bool withHandle) const {
  return fullName(InteractionSide, handle, withHandle);
}

// Goes from the item to its handle first. An item that is not registered, such as a cell of the
// publish column, gives an empty string.
QORRti::DtString DtFomStatisticsDialog::getFullObjectName(QStandardItem* item, bool withHandle) const {
  auto it = mySides[ObjectSide].itemClasses.find(item);
  return it == mySides[ObjectSide].itemClasses.end() ? QORRti::DtString()
                                                     : fullName(ObjectSide, it->second, withHandle);
}

QORRti::DtString DtFomStatisticsDialog::getFullInteractionName(QStandardItem* item, bool withHandle) const {
  auto it = mySides[InteractionSide].itemClasses.find(item);
  return it == mySides[InteractionSide].itemClasses.end() ? QORRti::DtString()
                                                          : fullName(InteractionSide, it->second, withHandle);
}

// ---- selection and tables

void DtFomStatisticsDialog::processObjectSelection(const QModelIndex& index, bool forceUpdate) {
  processSelection(ObjectSide, index, forceUpdate);
}

void DtFomStatisticsDialog::processInteractionSelection(const QModelIndex& index, bool forceUpdate) {
  processSelection(InteractionSide, index, forceUpdate);
}

void DtFomStatisticsDialog::processSelection(Side s, const QModelIndex& index, bool forceUpdate) {
  SideData& d = mySides[s];
  // Selecting the same row again costs nothing. A forced call goes on, because the names or state
  // behind the row may have changed although the index has not.
  if (QModelIndex(d.lastSelection) == index && !forceUpdate) return;
  d.lastSelection = index;
  // An invalid index has no model and also ends here. The table is emptied further down, so losing
  // the selection does not wipe what is shown.
  if (index.model() != d.treeModel) return;
  QStandardItem* item = d.treeModel->itemFromIndex(index);
  auto it = d.itemClasses.find(item);
  // Only first-column items are registered, so an index from the publish or subscribe column
  // returns here and leaves the table alone.
  if (it == d.itemClasses.end()) return;
  HeldColumnSizes const held(d.widget);
  // The table functions only append, so the rows of the class shown before must be gone first.
  d.tableModel->removeRows(0, d.tableModel->rowCount());
  if (s == ObjectSide)
    updateAttributesTable(fullName(s, it->second, false), it->second);
  else
    updateParametersTable(fullName(s, it->second, false), it->second);
}

void DtFomStatisticsDialog::setMark(QStandardItem* item, bool on) const {
  // Writes the off state as well as the on state, so a mark set earlier disappears when a class is
  // no longer published or subscribed.
  if (useStateIcons)
    item->setIcon(on ? myCheckIcon : myEmptyIcon);
  else
    item->setText(on ? myTextMark : QString());
  // The state itself, for those who read the model rather than the picture.
  item->setData(on, Qt::UserRole);
}

void DtFomStatisticsDialog::updateAttributesTable(QORRti::DtString const&, unsigned int handle) {
  auto handles = myAttributeHandles.find(handle);
  auto names = myAttributeNames.find(handle);
  // A class without names leaves the table empty, as processSelection has already removed the old
  // rows.
  if (handles == myAttributeHandles.end() || names == myAttributeNames.end()) return;
  QStandardItemModel* model = mySides[ObjectSide].tableModel;
  std::size_t const n = std::min(handles->second.size(), names->second.size());
  for (std::size_t k = 0; k < n; ++k) {
    unsigned int const a = handles->second[k];
    // State is kept per class and attribute, so an inherited attribute can be published in a
    // subclass and not in its parent.
    Element const key(handle, a);
    QList<QStandardItem*> row;
    QStandardItem* number = fixedItem();
    // Stored as a number and not as text, so that sorting puts 9 before 10; as text, "10" would
    // come first.
    number->setData(a, Qt::DisplayRole);
    row << number << fixedItem(qs(names->second[k]));
    QStandardItem* publish = fixedItem();
    QStandardItem* subscribe = fixedItem();
    auto pub = myAttributePublished.find(key);
    // Without a report the cell stays blank and has no state in its user role. A reported "no"
    // looks the same with text marks but does carry the value false.
    if (pub != myAttributePublished.end()) setMark(publish, pub->second);
    auto sub = myAttributeSubscribed.find(key);
    if (sub != myAttributeSubscribed.end()) setMark(subscribe, sub->second);
    row << publish << subscribe;
    if (showTransportColumns) {
      QStandardItem* transport = fixedItem();
      auto t = myAttributeTransports.find(key);
      if (t != myAttributeTransports.end()) transport->setData(transportText(t->second), Qt::DisplayRole);
      QStandardItem* order = fixedItem();
      auto o = myAttributeOrders.find(key);
      // The order column exists whenever transport is shown; showOrderColumn only decides whether
      // its cells are filled. The cell is added either way, so the row matches the header.
      if (showOrderColumn && o != myAttributeOrders.end()) order->setData(orderText(o->second), Qt::DisplayRole);
      row << transport << order;
    }
    model->appendRow(row);
  }
}

// Has no publish or subscribe cells, because an interaction is published as a whole; its marks are
// on the class row in the tree.
void DtFomStatisticsDialog::updateParametersTable(QORRti::DtString const&, unsigned int handle) {
  auto handles = parameterHandles.find(handle);
  auto names = myParameterNames.find(handle);
  if (handles == parameterHandles.end() || names == myParameterNames.end()) return;
  QStandardItemModel* model = mySides[InteractionSide].tableModel;
  std::size_t const n = std::min(handles->second.size(), names->second.size());
  for (std::size_t k = 0; k < n; ++k) {
    unsigned int const p = handles->second[k];
    Element const key(handle, p);
    QList<QStandardItem*> row;
    QStandardItem* number = fixedItem();
    // A number again rather than text, for the same numeric sorting as in the attribute table.
    number->setData(p, Qt::DisplayRole);
    row << number << fixedItem(qs(names->second[k]));
    if (showTransportColumns) {
      QStandardItem* transport = fixedItem();
      auto t = myParameterTransports.find(key);
      if (t != myParameterTransports.end()) transport->setData(transportText(t->second), Qt::DisplayRole);
      QStandardItem* order = fixedItem();
      auto o = myParameterOrders.find(key);
      if (showOrderColumn && o != myParameterOrders.end()) order->setData(orderText(o->second), Qt::DisplayRole);
      row << transport << order;
    }
    model->appendRow(row);
  }
}

// ---- state

bool DtFomStatisticsDialog::checkState(char const* what, Side s, Handles const& classes, Handles const& elements,
                                       Flags const& published, Flags const& subscribed, Transports const& transports,
                                       Orders const& orders, Handles const& classLevel, Flags const& classPublished,
                                       Flags const& classSubscribed) const {
  // Compares every list with the number of entries before the callers index them without further
  // checks. For three attributes, transports may hold 3 values or none, but 2 refuses the whole
  // update. The class-level lists are measured against classLevel, whose length is independent of
  // n.
  std::size_t const n = classes.size();
  // Parameters carry no flags of their own; transports and orders may be left out whole.
  bool const flagsFit = s == InteractionSide ? (published.empty() || published.size() == n) &&
                                                   (subscribed.empty() || subscribed.size() == n)
                                             : published.size() == n && subscribed.size() == n;
  char const* fault = nullptr;
  if (elements.size() != n || !flagsFit || (!transports.empty() && transports.size() != n) ||
      (!orders.empty() && orders.size() != n) || classPublished.size() != classLevel.size() ||
      classSubscribed.size() != classLevel.size())
    fault = "its lists are of different lengths";
  else if (n > theMaxElements || classLevel.size() > theMaxClasses)
    fault = "it holds more than a window shows";
  if (fault)
    QORRti::DtWarn << "FOM statistics: the " << what << " state of " << n << " entries was refused: " << fault << "\n";
  return !fault;
}

void DtFomStatisticsDialog::updateAttrFomState(Handles const& classes, Handles const& attributes,
                                               Flags const& published, Flags const& subscribed,
                                               Transports const& transports, Orders const& orders,
                                               Handles const& classLevel, Flags const& classPublished,
                                               Flags const& classSubscribed) {
  if (!checkState("attribute", ObjectSide, classes, attributes, published, subscribed, transports, orders, classLevel,
                  classPublished, classSubscribed))
    return;
  // Merges into what is known: pairs named here are overwritten, others keep their last state. An
  // update may therefore carry just the changes.
  for (std::size_t k = 0; k < classes.size(); ++k) {
    Element const key(classes[k], attributes[k]);
    myAttributePublished[key] = published[k];
    myAttributeSubscribed[key] = subscribed[k];
    // An omitted list leaves the transports known from earlier updates in place. While the column
    // is switched off, nothing is stored for it.
    if (showTransportColumns && !transports.empty()) myAttributeTransports[key] = transports[k];
    if (showOrderColumn && !orders.empty()) myAttributeOrders[key] = orders[k];
  }
  updateObjectPubSub(classLevel, classPublished, classSubscribed);
  // Forced, because the selected row is usually the same as before and the table would otherwise
  // keep its old marks. It comes after the maps are filled, since the table is rebuilt from them.
  processObjectSelection(mySides[ObjectSide].widget->getCurrentSelection(), true);
}

void DtFomStatisticsDialog::updateParamFomState(Handles const& classes, Handles const& parameters,
                                                Flags const& published, Flags const& subscribed,
                                                Transports const& transports, Orders const& orders,
                                                Handles const& classLevel, Flags const& classPublished,
                                                Flags const& classSubscribed) {
  if (!checkState("parameter", InteractionSide, classes, parameters, published, subscribed, transports, orders,
                  classLevel, classPublished, classSubscribed))
    return;
  // Parameter flags are accepted by the check but not stored; only transport and order are kept
  // per parameter.
  for (std::size_t k = 0; k < classes.size(); ++k) {
    Element const key(classes[k], parameters[k]);
    if (showTransportColumns && !transports.empty()) myParameterTransports[key] = transports[k];
    if (showOrderColumn && !orders.empty()) myParameterOrders[key] = orders[k];
  }
  updateInteractionPubSub(classLevel, classPublished, classSubscribed);
  processInteractionSelection(mySides[InteractionSide].widget->getCurrentSelection(), true);
}

void DtFomStatisticsDialog::updatePubSub(Side s, Handles const& classes, Flags const& published,
                                         Flags const& subscribed) {
  SideData& d = mySides[s];
  HeldColumnSizes const held(d.widget);
  // Stops at the shortest list, since updateObjectPubSub and updateInteractionPubSub can be called
  // without the length check made for state updates.
  std::size_t const n = std::min({classes.size(), published.size(), subscribed.size()});
  for (std::size_t k = 0; k < n; ++k) {
    // Zero means that no latency test class has been found, so a real class with handle 0 is not
    // skipped by this test.
    if (s == InteractionSide && classes[k] == myLatencyTestClass && myLatencyTestClass != 0) continue;
    auto pub = d.publishCells.find(classes[k]);
    auto sub = d.subscribeCells.find(classes[k]);
    // A class the tree does not show has no cells, and its state is dropped rather than kept for a
    // later tree.
    if (pub == d.publishCells.end() || sub == d.subscribeCells.end()) continue;
    // The item is null if the index is no longer valid, so a cell that has gone is passed over.
    if (QStandardItem* item = d.treeModel->itemFromIndex(pub->second)) setMark(item, published[k]);
    if (QStandardItem* item = d.treeModel->itemFromIndex(sub->second)) setMark(item, subscribed[k]);
  }
}

void DtFomStatisticsDialog::updateObjectPubSub(Handles const& classes, Flags const& published,
                                               Flags const& subscribed) {
  updatePubSub(ObjectSide, classes, published, subscribed);
}

void DtFomStatisticsDialog::updateInteractionPubSub(Handles const& classes, Flags const& published,
                                                    Flags const& subscribed) {
  updatePubSub(InteractionSide, classes, published, subscribed);
}

// Only schedules a repaint of the window; models and tables are not rebuilt.
void DtFomStatisticsDialog::refresh() { update(); }

// ---- window

void DtFomStatisticsDialog::closeEvent(QCloseEvent* event) {
  // The rows are released first, then the signal tells which window is going, by assistant,
  // component, federation, federate and connection. These members must still hold their values at
  // that moment.
  clearAll();
  emit fomStatDlgClosing(myAssistant, myCompId, myFederationName, myFederateHandle, myConnection);
  QMainWindow::closeEvent(event);
}

void DtFomStatisticsDialog::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The saved layout is loaded at the first show only. Loading it again after each hide would undo
  // what the user has arranged since.
  if (myFirstShow) {
    myFirstShow = false;
    loadGuiConfiguration();
  }
}

void DtFomStatisticsDialog::hideEvent(QHideEvent* event) {
  // The size is noted on every hide, so sizeHint can offer it when the window is shown again.
  savedSize = size();
  QMainWindow::hideEvent(event);
}

// The fixed size applies only until the window has been hidden once.
QSize DtFomStatisticsDialog::sizeHint() const { return savedSize.isValid() ? savedSize : QSize(1975, 450); }

// Loading and saving both take the path from here, so they cannot drift apart.
std::string DtFomStatisticsDialog::stateFilePath() const {
  return std::string(myConfigDirectory.c_str()) + "/" + theConfigFilename.c_str();
}

void DtFomStatisticsDialog::loadGuiConfiguration() {
  DtLoadWindowState(*this, stateFilePath(), [this](QFile& file) {
    // The sides are read from the same file one after the other, object side or not, purely in the
    // order of mySides. saveGuiConfiguration walks the array the same way; changing the order in
    // one of them would hand a side the other's settings.
    for (SideData& d : mySides) d.widget->loadGuiConfiguration(file);
  });
}

void DtFomStatisticsDialog::saveGuiConfiguration() {
  // Also passes the directory by itself, which the load call does not.
  DtSaveWindowState(*this, myConfigDirectory, stateFilePath(), [this](QFile& file) {
    for (SideData& d : mySides) d.widget->saveGuiConfiguration(file);
  });
}
