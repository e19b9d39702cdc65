/*
 * Shows a parameter set as rows in a property sheet, working on copies of its records kept in
 * three maps by value type. setRidParams fills the maps; displayAllProperties builds rows from
 * them, and refreshValues then takes the current values from the set and marks which integer
 * parameters meet the compliance requirements. Header clicks switch between flat and grouped rows,
 * and subset buttons go through a signal mapper to displaySubsetOnly. The set itself is borrowed
 * and read, not changed, so it must stay alive until clearRidParams or the next setRidParams.
 */
#include "ridWidget.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalMapper>
#include <QStyle>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "iconAndTextureManager.h"
#include "property.h"
#include "propertyEditView.h"

using QORRti::DtString;
using Rid = DtRIDParameters;

QString const DtRidWidget::theCompliantText = "Compliant";

namespace {

QString text(DtString const& s) { return QString::fromLatin1(s.c_str()); }

// A float parameter's row holds the double of the float's shortest decimal form: the float widened as it is would
// show as 0.2000000029802322 for the 0.2 its file holds. Narrowed again it is the same float.
double shown(float value) {
  // Tries 1 to 9 significant digits and stops at the first text that reads back as the same float:
  // 0.2f stops at one digit, 0.125f at three. Nine digits are enough for an IEEE single, so the
  // return after the loop is left for a NaN, which equals nothing.
  char digits[32];
  for (int precision = 1; precision < 10; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(digits, nullptr) == value) return std::strtod(digits, nullptr);
  }
  return static_cast<double>(value);
}
DtString latin1(QString const& s) { return DtString(s.toLatin1().constData()); }

}  // namespace

DtRidWidget::DtRidWidget(bool readOnly, QWidget* parent) : DtGenericConfigWidget(readOnly, parent) {
  DtRidWidget::init();
  setWindowTitle(tr("RTI Settings"));
  myMapper = new QSignalMapper(this);
  connect(myMapper, SIGNAL(mapped(const QString&)), this, SLOT(displaySubsetOnly(const QString&)));
  connect(sheet()->header(), SIGNAL(sectionClicked(int)), this, SLOT(propHeaderClicked(int)));
  configureHeader();
}

DtRidWidget::~DtRidWidget() {
  delete myMapper;
  for (QPushButton* b : mySubsetButtons) delete b;
  clearRidParams();
}

void DtRidWidget::init() {
  // Replaces the view that mySheet holds. Running this again later would drop the header
  // connection and header settings along with the old view, as the constructor makes them after
  // its one call.
  delete mySheet;
  auto* view = new DtConfigurablePropertyEditView(this);
  mySheet = view;
  myUi->vboxLayout->addWidget(view);
  view->setEditable(!myReadOnly);
  view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

DtConfigurablePropertyEditView* DtRidWidget::sheet() const {
  return static_cast<DtConfigurablePropertyEditView*>(mySheet);
}

// Called again after a header click, because turning sorting on makes the tree view show the sort
// indicator.
void DtRidWidget::configureHeader() {
  sheet()->header()->setSortIndicatorShown(false);
  sheet()->header()->setSectionsMovable(false);
  sheet()->header()->setSectionResizeMode(0, QHeaderView::Fixed);
}

// The maps and myKnown are keyed by the translated name, so storing and looking up both have to go
// through here; with no translation loaded the key equals the name.
DtString DtRidWidget::key(DtString const& name) const { return latin1(tr(name.c_str())); }

QString DtRidWidget::fileNameText() const { return myUi->lineEdit->text(); }

void DtRidWidget::setRidParams(Rid const* parameters, DtString const& fileText) {
  // Old copies go first, because the add functions refuse a name already in myKnown and would keep
  // the earlier value.
  clearRidParams();
  myParameters = parameters;
  for (auto const& e : parameters->stringRidParameters()) addSpecificProperty(e.first, e.second);
  for (auto const& e : parameters->intRidParameters()) addSpecificProperty(e.first, e.second);
  for (auto const& e : parameters->floatRidParameters()) addSpecificProperty(e.first, e.second);
  setRidFileName(fileText.isEmpty() ? text(parameters->getFullPathToRidFile()) : text(fileText));
  if (isVisible()) displayAllProperties();
}

// Added properties own their values whether or not a parameter set is held.
void DtRidWidget::clearRidParams() {
  destroyAllRidParameters();
  myParameters = nullptr;
}

void DtRidWidget::destroyAllRidParameters() {
  // The values are freed while the records that lead to them still exist. myKnown is emptied too,
  // or a later setRidParams could not add the same names.
  for (auto& e : myInts) e.second.destroyStoredVar();
  for (auto& e : myFloats) e.second.destroyStoredVar();
  for (auto& e : myStrings) e.second.destroyStoredVar();
  myInts.clear();
  myFloats.clear();
  myStrings.clear();
  myKnown.clear();
}

// The map that holds the copy tells its kind, with or without a parameter set.
void DtRidWidget::destroyRidParameter(DtString const& name) {
  DtString const k = key(name);
  if (auto it = myInts.find(k); it != myInts.end()) {
    it->second.destroyStoredVar();
    myInts.erase(it);
  } else if (auto it = myFloats.find(k); it != myFloats.end()) {
    it->second.destroyStoredVar();
    myFloats.erase(it);
  } else if (auto it = myStrings.find(k); it != myStrings.end()) {
    it->second.destroyStoredVar();
    myStrings.erase(it);
  }
  myKnown.erase(k);
}

void DtRidWidget::setRidFileName(QString const& name) {
  // The name is kept apart from the line so that setLoadingState can put it back after the loading
  // text.
  myFileNameText = name;
  myUi->lineEdit->setText(name);
  myUi->lineEdit->setReadOnly(true);
}

void DtRidWidget::setLoadingState(bool loading) {
  myUi->lineEdit->setText(loading ? tr("Loading...") : myFileNameText);
  sheet()->setEnabled(!loading);
}

// Returns false and leaves the existing copy alone when the name is known in any of the three
// kinds, since myKnown is shared. The new int stays allocated until one of the destroy functions
// frees it.
bool DtRidWidget::addSpecificProperty(DtString const& name, Rid::DtIntRidParameter const& r) {
  DtString const k = key(name);
  if (myKnown.count(k)) return false;
  myKnown.insert(k);
  myInts.emplace(k, Rid::DtIntRidParameter(r.label(), r.name(), r.toolTip(), r.parentLabel(), r.defaultVal(),
                                           new int(r.currVal()), r.isEditable(), r.rangeString()));
  return true;
}

bool DtRidWidget::addSpecificProperty(DtString const& name, Rid::DtFloatRidParameter const& r) {
  DtString const k = key(name);
  if (myKnown.count(k)) return false;
  myKnown.insert(k);
  // This record takes the current value before the default, the reverse of the int and string
  // records.
  myFloats.emplace(k,
                   Rid::DtFloatRidParameter(r.label(), r.name(), r.toolTip(), r.parentLabel(), new float(r.currVal()),
                                            r.defaultVal(), r.isEditable(), r.rangeString()));
  return true;
}

bool DtRidWidget::addSpecificProperty(DtString const& name, Rid::DtStringRidParameter const& r) {
  DtString const k = key(name);
  if (myKnown.count(k)) return false;
  myKnown.insert(k);
  myStrings.emplace(k, Rid::DtStringRidParameter(r.label(), r.name(), r.toolTip(), r.parentLabel(), r.defaultVal(),
                                                 new DtString(r.currVal()), r.isEditable(), r.rangeString()));
  return true;
}

bool DtRidWidget::knownProperty(DtString const& name) const { return myKnown.count(key(name)) != 0; }
bool DtRidWidget::knownProperty(QString const& name) const { return knownProperty(latin1(name)); }

// An unknown name and a name of another type both give 0, which can also be a real value;
// knownProperty tells whether the name exists at all.
int DtRidWidget::getSpecificIntProperty(DtString const& name) const {
  auto it = myInts.find(key(name));
  return it == myInts.end() ? 0 : it->second.currVal();
}

DtString DtRidWidget::getSpecificStringProperty(DtString const& name) const {
  auto it = myStrings.find(key(name));
  return it == myStrings.end() ? DtString() : it->second.currVal();
}

float DtRidWidget::getSpecificFloatProperty(DtString const& name) const {
  auto it = myFloats.find(key(name));
  return it == myFloats.end() ? 0.0f : it->second.currVal();
}

// Updates the copy and the row, which is addressed by translated label and not by name. The
// parameter set is not touched, so a later refreshValues puts back the value the set holds.
bool DtRidWidget::changeSpecificProperty(DtString const& name, int value) {
  auto it = myInts.find(key(name));
  if (it == myInts.end()) return false;
  it->second.setCurrVal(value);
  setProperty(tr(it->second.label().c_str()), value);
  return true;
}

bool DtRidWidget::changeSpecificProperty(DtString const& name, DtString const& value) {
  auto it = myStrings.find(key(name));
  if (it == myStrings.end()) return false;
  it->second.setCurrVal(value);
  setProperty(tr(it->second.label().c_str()), text(value));
  return true;
}

bool DtRidWidget::changeSpecificProperty(DtString const& name, float value) {
  auto it = myFloats.find(key(name));
  if (it == myFloats.end()) return false;
  it->second.setCurrVal(value);
  setProperty(tr(it->second.label().c_str()), shown(value));
  return true;
}

int DtRidWidget::getSpecificIntProperty(QString const& name) const { return getSpecificIntProperty(latin1(name)); }
DtString DtRidWidget::getSpecificStringProperty(QString const& name) const {
  return getSpecificStringProperty(latin1(name));
}
float DtRidWidget::getSpecificFloatProperty(QString const& name) const {
  return getSpecificFloatProperty(latin1(name));
}
bool DtRidWidget::changeSpecificProperty(QString const& name, int value) {
  return changeSpecificProperty(latin1(name), value);
}
bool DtRidWidget::changeSpecificProperty(QString const& name, QString const& value) {
  return changeSpecificProperty(latin1(name), latin1(value));
}
bool DtRidWidget::changeSpecificProperty(QString const& name, float value) {
  return changeSpecificProperty(latin1(name), value);
}

void DtRidWidget::addRow(DtString const& label, DtString const& parentLabel, QVariant const& value,
                         std::unique_ptr<DtPropertyType> type, bool grouped) {
  // In grouped mode the row is wrapped in a group row of its parent label before being added; a
  // parameter without a parent label stays at the top level in either mode.
  DtProperty row(tr(label.c_str()), std::move(type), value);
  if (grouped && !parentLabel.isEmpty()) {
    std::unique_ptr<DtPropertyTypeFactory> factory(DtPropertyTypeFactory::create());
    DtProperty group(tr(parentLabel.c_str()), factory->stringType(), QString());
    group.appendChild(row);
    addToProperty(group);
  } else {
    addProperty(row);
  }
}

void DtRidWidget::displayAllProperties() {
  std::unique_ptr<DtPropertyTypeFactory> factory(DtPropertyTypeFactory::create());
  sheet()->clear();
  for (auto const& e : myStrings)
    addRow(e.second.label(), e.second.parentLabel(), text(e.second.currVal()), factory->stringType(), myGrouped);
  for (auto const& e : myInts)
    addRow(e.second.label(), e.second.parentLabel(), e.second.currVal(), factory->intType(), myGrouped);
  for (auto const& e : myFloats)
    addRow(e.second.label(), e.second.parentLabel(), shown(e.second.currVal()), factory->doubleType(), myGrouped);
  // Both calls need the finished rows: refreshValues updates and marks them, and fitNames measures
  // their names.
  refreshValues();
  fitNames();
}

// Each parameter's name is shown whole (issue 99): the name column grows to the longest name, grouped or not, and
// the shown window with it; each name also reads whole in its tool tip.
void DtRidWidget::fitNames() {
  DtConfigurablePropertyEditView* view = sheet();
  int const nameColumn = view->attributeNameColumn();
  int const margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 6;
  int needed = 0;
  std::vector<QTreeWidgetItem*> rows;
  for (int r = 0; r < view->topLevelItemCount(); ++r) rows.push_back(view->topLevelItem(r));
  // Walks the rows with a stack instead of recursion, so names inside groups count even while the
  // group is collapsed.
  while (!rows.empty()) {
    QTreeWidgetItem* row = rows.back();
    rows.pop_back();
    QString const name = row->text(nameColumn);
    row->setToolTip(nameColumn, name);
    needed = std::max(needed, view->fontMetrics().horizontalAdvance(name) + margins);
    for (int c = 0; c < row->childCount(); ++c) rows.push_back(row->child(c));
  }
  // Grows the column but does not shrink it, so one that is already wider keeps its width.
  if (needed > view->columnWidth(nameColumn)) view->setColumnWidth(nameColumn, needed);
  if (!view->isVisible()) return;
  // The window widens for the whole names and the columns after them, as far as the screen allows.
  int wanted = 0;
  // The last column counts with its size hint, since its actual width may include space stretched
  // to fill the view.
  for (int c = 0; c < view->columnCount(); ++c)
    wanted += c == view->columnCount() - 1 ? view->header()->sectionSizeHint(c) : view->columnWidth(c);
  // Room also for the vertical scroll bar that the rows may yet call for.
  if (!view->verticalScrollBar()->isVisible()) wanted += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // With 620 pixels wanted and 500 in the viewport, 120 are missing and an 800 pixel window would
  // become 920; a 900 pixel screen limits it to 900. The window is not made narrower.
  int const missing = wanted - view->viewport()->width();
  QWidget* top = window();
  if (missing <= 0 || !top) return;
  int width = top->width() + missing;
  if (QScreen* screen = top->screen()) width = std::min(width, screen->availableGeometry().width());
  if (width > top->width()) top->resize(width, top->height());
}

// fitNames leaves the window alone while the view is hidden, so it has to run again once the page
// is shown.
void DtRidWidget::showEvent(QShowEvent* event) {
  DtGenericConfigWidget::showEvent(event);
  fitNames();
}

// The type of value, a scratch variable, selects the overloads of getParameter and
// changeSpecificProperty. Where the set does not supply a parameter, its copy and row keep what
// they had.
template <typename T, typename Record>
void refreshWidgetValues(DtRidWidget* widget, DtRIDParameters const& parameters,
                         std::map<DtString, Record> const& copies, T& value) {
  for (auto const& e : copies)
    if (parameters.getParameter(e.first, value)) widget->changeSpecificProperty(e.first, value);
}

void DtRidWidget::refreshValues() {
  if (!myParameters) return;
  DtString s;
  int i = 0;
  float f = 0;
  // Copies of the maps' keys: changing a value never changes a key, but keeps iteration apart from the writes.
  auto const strings = myStrings;
  auto const ints = myInts;
  auto const floats = myFloats;
  refreshWidgetValues(this, *myParameters, strings, s);
  refreshWidgetValues(this, *myParameters, ints, i);
  refreshWidgetValues(this, *myParameters, floats, f);

  // Comes after the values, as the marks compare the copies with the required numbers. A name that
  // is not in myInts gets no mark.
  myParameters->fullyCompliantParameters(myCompliance);
  QIcon const check = DtIconAndTextureManager::getInstance()->getIcon(QORRti::DtFilename("UtilityCheck.svg"));
  QIcon const cross = DtIconAndTextureManager::getInstance()->getIcon(QORRti::DtFilename("UtilityClose.svg"));
  DtConfigurablePropertyEditView* view = sheet();
  int const column = view->complianceColumn();
  int const nameColumn = view->attributeNameColumn();
  auto mark = [&](QTreeWidgetItem* row, bool compliant) {
    row->setText(column, compliant ? " " : "\t");
    row->setIcon(column, compliant ? check : cross);
  };
  std::map<QTreeWidgetItem*, bool> groups;
  for (auto const& [name, required] : myCompliance) {
    auto it = myInts.find(key(name));
    if (it == myInts.end()) continue;
    bool const compliant = it->second.currVal() == required;
    QString const label = tr(it->second.label().c_str());
    QString const parentLabel = tr(it->second.parentLabel().c_str());
    QTreeWidgetItem* top = nullptr;
    QTreeWidgetItem* group = nullptr;
    // A flat row is found by its own label; failing that, the group row is found by the parent
    // label and its children are searched.
    for (int r = 0; r < view->topLevelItemCount(); ++r) {
      QTreeWidgetItem* row = view->topLevelItem(r);
      if (!top && row->text(nameColumn) == label) top = row;
      if (!group && row->text(nameColumn) == parentLabel) group = row;
    }
    if (top) {
      mark(top, compliant);
    } else if (group) {
      // A group starts as compliant and one failing member settles it: with 1 required of two
      // members that hold 1 and 0, the children get a check and a cross, the group a cross. Groups
      // are marked after the loop, when their members have been counted.
      auto g = groups.emplace(group, true).first;
      g->second = g->second && compliant;
      for (int c = 0; c < group->childCount(); ++c)
        if (group->child(c)->text(nameColumn) == label) mark(group->child(c), compliant);
    }
  }
  for (auto const& [row, compliant] : groups) mark(row, compliant);
}

void DtRidWidget::displayFlatProperties() {
  myGrouped = false;
  displayAllProperties();
}

void DtRidWidget::displayParentGroups() {
  myGrouped = true;
  displayAllProperties();
}

void DtRidWidget::propHeaderClicked(int column) {
  DtConfigurablePropertyEditView* view = sheet();
  // A click on a column without a heading shows the groups sorted by name; a click on a named
  // column shows flat rows sorted by that column.
  if (view->headerItem()->text(column).isEmpty()) {
    displayParentGroups();
    // Sorting is off while the texts are written, as a live sort could move rows under the index
    // loop.
    view->setSortingEnabled(false);
    int const nameColumn = view->attributeNameColumn();
    for (int r = 0; r < view->topLevelItemCount(); ++r) {
      QTreeWidgetItem* row = view->topLevelItem(r);
      // The name is copied into the clicked column and painted with zero alpha: it drives the sort
      // without being seen.
      row->setText(column, row->text(nameColumn));
      QColor clear = row->background(column).color();
      clear.setAlpha(0);
      row->setForeground(column, clear);
    }
    view->setSortingEnabled(true);
    view->sortItems(column, Qt::AscendingOrder);
    configureHeader();
  } else {
    displayFlatProperties();
    view->sortItems(column, view->header()->sortIndicatorOrder());
  }
}

void DtRidWidget::addPropertyGrouping(DtString const& name, std::set<DtString> const& names) {
  if (myGroupings.count(name)) return;
  myGroupings[name] = names;
  addButton(text(name));
}

void DtRidWidget::addButton(QString const& label) {
  auto* button = new QPushButton(label, this);
  button->setObjectName(label);
  myUi->hboxLayout->addWidget(button);
  mySubsetButtons.insert(button);
  // The mapper turns a click into the button's label, which must equal the grouping's name because
  // displaySubsetOnly looks it up by that text.
  connect(button, SIGNAL(clicked()), myMapper, SLOT(map()));
  myMapper->setMapping(button, label);
}

void DtRidWidget::displaySubsetOnly(QString const& name) {
  auto it = myGroupings.find(latin1(name));
  if (it == myGroupings.end()) {
    // The show-all text is checked after the groupings, so a grouping of that name would take
    // precedence; other unknown names leave the sheet as it is.
    if (name == myShowAllText) displayAllProperties();
    return;
  }
  std::unique_ptr<DtPropertyTypeFactory> factory(DtPropertyTypeFactory::create());
  sheet()->clear();
  for (DtString const& rid : it->second) {
    DtString const k = key(rid);
    if (auto s = myStrings.find(k); s != myStrings.end())
      addRow(s->second.label(), s->second.parentLabel(), text(s->second.defaultVal()), factory->stringType(),
             myGrouped);
    else if (auto i = myInts.find(k); i != myInts.end())
      addRow(i->second.label(), i->second.parentLabel(), i->second.defaultVal(), factory->intType(), myGrouped);
    else if (auto f = myFloats.find(k); f != myFloats.end())
      addRow(f->second.label(), f->second.parentLabel(), shown(f->second.defaultVal()), factory->doubleType(),
             myGrouped);
  }
}
