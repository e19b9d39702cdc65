/*
 * Keeps a Qt tree in step with a model of federations and federates. Updates enter through
 * updateFederation and updateFederate, which find or create a row and let updateFederateItem fill
 * its cells; the remove methods take rows out together with the state kept for them. That state
 * lives in maps and sets keyed by row address or federation name, so rows have to leave through
 * those methods instead of being deleted directly. Federates reported as disconnected get a time
 * stamp and stay visible until processInvalidList or a clear command expires them. Selection
 * changes travel outward as signals.
 */
#include "federateTree.h"

#include <QOR/qzutil/qzPrint.h>

#include <QApplication>
#include <QClipboard>
#include <QHideEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <algorithm>
#include <cstdlib>

#include "forwarderInfo.h"
#include "iconAndTextureManager.h"

using QORRti::DtString;

namespace {

char const theNotJoinedConnection[] = "Not Joined Connection";
constexpr int theSwatchSize = 12;

// Builds a QPixmap, so it must not run before the QApplication exists.
QIcon swatch(QColor const& color) {
  QPixmap pixmap(theSwatchSize, theSwatchSize);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// A version outside the four cases gives a null string, which leaves the cell blank.
QString hlaVersionText(DtHlaVersionId version) {
  switch (version) {
    case DtHla13:
      return "HLA 1.3";
    case DtHla13Dlc:
      return "HLA 1.3 DLC";
    case DtHla1516:
      return "HLA 1516";
    case DtHla1516e:
      return "HLA Evolved";
    default:
      return QString();
  }
}

}  // namespace

QString DtFederateTree::toText(DtString const& text) { return QString::fromUtf8(text.c_str()); }

// Back to the bytes the model knows the name by: the same encoding as on the way in, so that a name with letters
// outside ASCII still finds its federation.
DtString DtFederateTree::toDtString(QString const& text) { return DtString(text.toUtf8().constData()); }

// The order matters in two places: the clock starts before a row can be stamped with it, and the
// fixed texts are set before the loading row takes its text from them.
DtFederateTree::DtFederateTree(QWidget* parent) : QTreeWidget(parent) {
  // Registering the string type under its qualified name lets signals that carry it cross a queued
  // connection.
  qRegisterMetaType<QORRti::DtString>("QORRti::DtString");
  clock.init();
  // The presence of the variable decides, not its value: the value is logged but not parsed, so
  // setting it to 0 clears the flag as well. This happens before createActions runs.
  if (char const* value = std::getenv("RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL")) {
    QORRti::DtDebug << "Found environment variable RTI_ASSISTANT_REMOVE_SHUT_DOWN_ALL = " << value << "\n";
    shutDownCommandsInMenus = false;
  }
  initializeQtToolTips();
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  myCheckIcon = icons->getIcon(DtString("UtilityCheck.svg"));
  myRepeatIcon = icons->getIcon(DtString("ControlRepeat.svg"));
  myPlayIcon = icons->getIcon(DtString("ControlPlay.svg"));
  myNotificationIcon = icons->getIcon(DtString("UtilityNotification.svg"));
  myWarningIcon = icons->getIcon(DtString("UtilityWarning.svg"));

  createColumns();
  header()->setSortIndicatorShown(false);
  setEnabled(true);
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setAlternatingRowColors(true);
  QPalette colors = palette();
  colors.setColor(QPalette::AlternateBase, QColor(240, 240, 250));
  setPalette(colors);
  setAttribute(Qt::WA_OpaquePaintEvent);
  showColumns();
  createActions();

  // The row is built once and kept out of the tree; displayLoadingIndication and
  // removeLoadingIndication put it in and take it out as needed.
  loadingItem = std::make_unique<QTreeWidgetItem>();
  loadingItem->setText(FederationFederateCol, myLoadingText);

  // Qt runs the slots of one signal in the order they were connected, so the menus are refreshed
  // before the selection is announced to others.
  connect(this, &QTreeWidget::itemSelectionChanged, this, &DtFederateTree::refreshMenus);
  connect(this, &QTreeWidget::itemSelectionChanged, this, &DtFederateTree::signalSelectionChange);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &DtFederateTree::showContextMenu);
}

DtFederateTree::~DtFederateTree() {
  // The loading row is ours, not the tree's.
  removeLoadingIndication();
  // Cuts the connections from this object's signals, so that a selection change raised while the
  // base class tears down cannot run a slot that uses members already destroyed.
  disconnect(this, nullptr, this, nullptr);
}

// The continuous and single test tips must stay different, in translations too: updateFederateItem
// compares them to tell which kind of test a row's icon stands for.
void DtFederateTree::initializeQtToolTips() {
  myLoadingText = tr("Loading...");
  myRegulatingTip = tr("Federate is time regulating");
  myNotRegulatingTip = tr("Federate is not time regulating");
  myConstrainedTip = tr("Federate is time constrained");
  myNotConstrainedTip = tr("Federate is not time constrained");
  myNoTestTip = tr("Federate is not running a network test");
  myContinuousTestTip = tr("Federate is running a continuous network test");
  mySingleTestTip = tr("Federate is running a single network test");
  myLogText = tr("Federate Log File");
  myLogLocalOnlyText = tr("Federate Log File - Only available for local federates");
}

// Until the tree has been hidden once, lastSize is invalid and the default of 1024 by 300 applies.
// After that the hint is the size the tree had when it was last hidden.
QSize DtFederateTree::sizeHint() const { return lastSize.isValid() ? lastSize : QSize(1024, 300); }

void DtFederateTree::hideEvent(QHideEvent* event) {
  lastSize = size();
  QTreeWidget::hideEvent(event);
}

bool DtFederateTree::confirm(QString const& title, QString const& question) {
  // No is the default button, so pressing Enter declines, and an answer other than Yes counts as a
  // refusal.
  return QMessageBox::warning(this, title, question, QMessageBox::No | QMessageBox::Yes, QMessageBox::No) ==
         QMessageBox::Yes;
}

// ---- finding rows

QTreeWidgetItem* DtFederateTree::federationRow(QString const& name) const {
  // The name is first translated to the text shown in the row, then the rows are scanned for that
  // text. The visible text is therefore the row's identity: changing it without updating
  // federationTexts and federationNames makes the federation impossible to find.
  auto text = federationTexts.find(name);
  if (text == federationTexts.end()) return nullptr;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = topLevelItem(i);
    // The loading row is passed over explicitly, since a federation could be shown with the very
    // same text.
    if (row != loadingItem.get() && row->text(FederationFederateCol) == text->second) return row;
  }
  return nullptr;
}

// Handles are looked up below one federation row, so the same handle may occur in several
// federations. Returns null if either the federation or the federate has no row.
QTreeWidgetItem* DtFederateTree::federateRow(int handle, QString const& federationName) const {
  QTreeWidgetItem* federation = federationRow(federationName);
  if (!federation) return nullptr;
  for (int i = 0; i < federation->childCount(); ++i) {
    QTreeWidgetItem* child = federation->child(i);
    if (child->data(FederationFederateCol, FederateHandleRole).toInt() == handle) return child;
  }
  return nullptr;
}

// Accepts a federation row or one of its federate rows. A null row and the loading row, which has
// no entry in federationNames, both give a null string.
QString DtFederateTree::federationNameOfRow(QTreeWidgetItem* row) const {
  if (!row) return QString();
  QTreeWidgetItem* federation = row->parent() ? row->parent() : row;
  auto name = federationNames.find(federation->text(FederationFederateCol));
  return name == federationNames.end() ? QString() : name->second;
}

QString DtFederateTree::getTreeFederationName(DtString const& federationName) const {
  auto text = federationTexts.find(toText(federationName));
  return text == federationTexts.end() ? QString() : text->second;
}

// ---- model updates

bool DtFederateTree::updateFederation(DtAssistantFederationInfo const* federation,
                                      DtAssistantForwarderInfo const* forwarder, ForwarderList const& otherForwarders) {
  // Returns true only when a row was created; a null federation changes nothing. An existing row
  // keeps its text and gets its testing state and federates brought up to date.
  if (!federation) return false;
  QString const name = toText(federation->federationName());
  QTreeWidgetItem* row = federationRow(name);
  bool created = false;
  if (!row) {
    // The loading row goes first, because the count further down must see just federations: with
    // it still in place the first federation would make the count 2 and would not become current.
    removeLoadingIndication();
    QString text = name;
    // A handle of zero or less is left out of the text: name "Alpha" with handle 3 shows as "Alpha
    // (3)", with handle 0 as "Alpha".
    if (federation->federationHandle() > 0) text += " (" + QString::number(federation->federationHandle()) + ")";
    row = new QTreeWidgetItem();
    row->setText(FederationFederateCol, text);
    row->setToolTip(FederationFederateCol, myColumns[FederationFederateCol].toolTip);
    // A federation that has no forwarder when its row is created is marked lightweight;
    // isFederateLightweight reads the mark from the parent row.
    row->setData(FederationFederateCol, LightweightRole, forwarder == nullptr);
    addTopLevelItem(row);
    // Both maps are filled together, as lookups go from name to text in federationRow and from
    // text back to name in federationNameOfRow. The federate update below already depends on the
    // second one.
    federationTexts[name] = text;
    federationNames[text] = name;
    // Expanding takes effect only for an item that is already in a tree, so this has to follow
    // addTopLevelItem.
    row->setExpanded(true);
    // A colour recorded while the federation had no row: the window's colouring of the new row repeats it, which
    // changes nothing, so without this the row would never show its swatch.
    auto color = federationColors.find(federation->federationName());
    if (color != federationColors.end()) row->setIcon(FederationFederateCol, swatch(color->second));
    // Sorting is switched on with the first federation and off again when the last one leaves.
    if (topLevelItemCount() == 1) {
      setCurrentItem(row);
      setSortingEnabled(true);
    }
    created = true;
  }
  if (federation->testingEnabled()) {
    testingDisabledFederations.erase(row);
  } else {
    testingDisabledFederations.insert(row);
  }
  updateFederateItems(federation->federates(), forwarder, row, otherForwarders);
  refreshMenus();
  return created;
}

// The caller owns the row until it is added to a federation. The numbers are Column values, so a
// change to that enum must be repeated here. Regulating, constrained and testing (10, 11 and 15)
// are missing from both lists because their tips describe a state and start out as the negative
// one.
QTreeWidgetItem* DtFederateTree::newFederateRow(bool withProcessColumns) {
  auto* row = new QTreeWidgetItem();
  for (int column : {0, 2, 4, 5, 6, 12, 13, 14, 16}) row->setToolTip(column, myColumns[column].toolTip);
  if (withProcessColumns) {
    for (int column : {1, 3, 7, 8, 9}) row->setToolTip(column, myColumns[column].toolTip);
  }
  row->setToolTip(RegulatingCol, myNotRegulatingTip);
  row->setToolTip(ConstrainedCol, myNotConstrainedTip);
  row->setToolTip(TestingCol, myNoTestTip);
  return row;
}

// Makes the child rows match the given federates: known rows are updated, rows without a federate
// are removed, and federates without a row get one. With rows 2 and 4 and federates 1, 2 and 3,
// row 2 is updated, 4 is removed, and 1 and 3 are added. Inside this body the parameter
// federationRow hides the method of that name.
void DtFederateTree::updateFederateItems(DtAssistantFederationInfo::Federates const& federates,
                                         DtAssistantForwarderInfo const* forwarder, QTreeWidgetItem* federationRow,
                                         ForwarderList const& otherForwarders) {
  if (!federationRow) return;
  QString const name = federationNameOfRow(federationRow);
  std::set<int> seen;
  std::vector<QTreeWidgetItem*> gone;
  for (int i = 0; i < federationRow->childCount(); ++i) {
    QTreeWidgetItem* child = federationRow->child(i);
    int handle = child->data(FederationFederateCol, FederateHandleRole).toInt();
    auto federate = federates.find(handle);
    if (federate != federates.end()) {
      updateFederateItem(federate->second, forwarder, name, child, otherForwarders);
      seen.insert(handle);
    } else {
      // Removal waits until the loop is done, because taking a child out here would shift the
      // indexes still to be visited.
      gone.push_back(child);
    }
  }
  // The model itself dropped these federates, so they are not remembered as removed and may be
  // listed again later.
  for (QTreeWidgetItem* child : gone) removeFederateItem(child, federationRow, false);
  // Equal sizes mean that each federate already has its row, so there is nothing to add.
  if (seen.size() == federates.size()) return;
  for (auto const& [handle, federate] : federates) {
    if (seen.count(handle)) continue;
    // The model can go on listing a disconnected federate after its row has expired or been
    // cleared. Without this test the next update would bring the row back. Once the federate is no
    // longer reported as disconnected, it gets a row again.
    if (federate.isDisconnected() && removedFederates.count({name, handle})) continue;
    QTreeWidgetItem* row = newFederateRow(false);
    updateFederateItem(federate, forwarder, name, row, otherForwarders);
    federationRow->addChild(row);
  }
}

// False can mean two things: the federate already had a row, or its federation has none, in which
// case nothing is shown. Unlike updateFederateItems, this path does not consult removedFederates.
bool DtFederateTree::updateFederate(DtAssistantFederateInfo const& federate, DtAssistantForwarderInfo const* forwarder,
                                    QString const& federationName, ForwarderList const& otherForwarders) {
  QTreeWidgetItem* federation = federationRow(federationName);
  if (!federation) return false;
  QTreeWidgetItem* row = federateRow(federate.federateHandle(), federationName);
  bool created = false;
  if (!row) {
    row = newFederateRow(true);
    federation->addChild(row);
    created = true;
  }
  updateFederateItem(federate, forwarder, federationName, row, otherForwarders);
  refreshMenus();
  return created;
}

void DtFederateTree::setRowIcon(QTreeWidgetItem* row, int column, QIcon const& icon) { row->setIcon(column, icon); }

void DtFederateTree::updateFederateItem(DtAssistantFederateInfo const& federate,
                                        DtAssistantForwarderInfo const* forwarder, QString const& federationName,
                                        QTreeWidgetItem* row, ForwarderList const& otherForwarders) {
  if (!row) return;
  // Runs before the connection state is handled below, so that the reconnecting or disconnected
  // icon replaces the one set here for a dropped component.
  if (forwarder) updateFederateItemFromForwarderInformation(federate, forwarder, federationName, row, otherForwarders);
  int const handle = federate.federateHandle();
  row->setText(FederationFederateCol, toText(federate.federateType()) + " (" + QString::number(handle) + ")");
  row->setData(FederationFederateCol, FederateTypeRole, toText(federate.federateType()));
  // The handle stored here is what federateRow, the removal methods and the selection signals use
  // to identify the row; the visible text is not parsed for it.
  row->setData(FederationFederateCol, FederateHandleRole, handle);
  row->setText(FederateNameCol, toText(federate.federateName()));
  row->setText(HostnameCol, toText(federate.federateHostName()));
  row->setData(HostnameCol, LocalRole, federate.isLocalComp());
  row->setText(FederateIpCol, toText(federate.federateHostAddr().toDtString()));
  row->setText(ForwarderIpCol, forwarder ? toText(forwarder->address().toDtString()) : QString());
  row->setText(HlaVersionCol, hlaVersionText(federate.hlaVersion()));

  if (federate.testInProgress()) {
    bool continuous = federate.continuousTest();
    QString const& tip = continuous ? myContinuousTestTip : mySingleTestTip;
    // The tooltip doubles as the record of which test the icon shows. If a continuous test gives
    // way to a single one, the icon is not null but the tip differs, so both are replaced; an
    // unchanged test leaves the cell alone.
    if (row->icon(TestingCol).isNull() || row->toolTip(TestingCol) != tip) {
      setRowIcon(row, TestingCol, continuous ? myRepeatIcon : myPlayIcon);
      row->setToolTip(TestingCol, tip);
    }
  } else if (!row->icon(TestingCol).isNull()) {
    setRowIcon(row, TestingCol, QIcon());
    row->setToolTip(TestingCol, myNoTestTip);
  }
  row->setData(TestingCol, CanTestRole, federate.testEnabled());
  // Initiated tests come first, then reports: 5 initiated and 4 reported shows as "5 / 4".
  row->setText(TestCountCol,
               QString::number(federate.numInitiatedTests()) + " / " + QString::number(federate.numTestReports()));

  FederateKey const key{federationName, handle};
  if (federate.isReconnecting()) {
    setRowIcon(row, FederationFederateCol, myNotificationIcon);
    // Repeated updates while the federate is reconnecting leave the existing entry in place, as
    // emplace does not overwrite.
    reconnectingFederates.emplace(row, key);
  } else if (federate.isDisconnected()) {
    setRowIcon(row, FederationFederateCol, myWarningIcon);
    // Called on each update that reports the federate as disconnected; noteDefunct keeps the first
    // time stamp.
    noteDefunct(row, key);
  } else if (reconnectingFederates.erase(row)) {
    QORRti::DtInfo << federationName.toUtf8().constData() << " ( " << handle << " ) has successfully reconnected\n";
    setRowIcon(row, FederationFederateCol, QIcon());
  }

  row->setText(LbtsCol, toText(federate.lbtsString()));
  row->setText(LookaheadCol, toText(federate.lookAheadString()));
  row->setText(CurrentTimeCol, toText(federate.timeString()));
  setRowIcon(row, RegulatingCol, federate.isRegulating() ? myCheckIcon : QIcon());
  row->setToolTip(RegulatingCol, federate.isRegulating() ? myRegulatingTip : myNotRegulatingTip);
  setRowIcon(row, ConstrainedCol, federate.isConstrained() ? myCheckIcon : QIcon());
  row->setToolTip(ConstrainedCol, federate.isConstrained() ? myConstrainedTip : myNotConstrainedTip);
}

void DtFederateTree::noteDefunct(QTreeWidgetItem* row, FederateKey const& key) {
  // emplace leaves an existing entry untouched, so the age counts from the first report. A
  // federate found disconnected at 10 s and updated again at 15 s keeps the stamp 10; overwriting
  // it would postpone the expiry with every update.
  defunctFederates.emplace(row, DefunctEntry{elapsedTime(), key});
  // Taking the action out before adding it puts it at the end of the menu and keeps it from being
  // listed twice.
  myFederationMenu->removeAction(myClearAllDefunctAction);
  myFederationMenu->addAction(myClearAllDefunctAction);
  myClearAllDefunctAction->setEnabled(true);
}

void DtFederateTree::updateFederateItemFromForwarderInformation(DtAssistantFederateInfo const& federate,
                                                                DtAssistantForwarderInfo const* forwarder,
                                                                QString const& federationName, QTreeWidgetItem* row,
                                                                ForwarderList const& otherForwarders) {
  if (!row) return;
  DtString const name = toDtString(federationName);
  int const handle = federate.federateHandle();
  DtAssistantNetworkCompInfo const* component = forwarder ? forwarder->federateInfo(name, handle) : nullptr;
  // The federation's own forwarder is asked first; the others are tried in order only while
  // nothing has been found, and the first hit wins.
  for (auto it = otherForwarders.begin(); !component && it != otherForwarders.end(); ++it) {
    component = it->federateInfo(name, handle);
  }
  // If no forwarder knows the federate, the process cells keep what they showed before.
  if (!component) return;
  QString const componentName = toText(component->name());
  bool const notJoined = componentName == theNotJoinedConnection;
  bool const dropped = componentName.contains("Dropped");
  if (notJoined) {
    row->setText(ProcessCol, "Unknown ");
  } else {
    row->setText(ProcessCol, toText(component->processName()));
    if (dropped) setRowIcon(row, FederationFederateCol, myWarningIcon);
  }
  // A component that is not joined or has been dropped leaves queue status, process id and command
  // line as they were. A dropped one has still had its process name written above.
  if (notJoined || dropped) return;
  row->setText(QueueStatusCol, QString::number(component->queueStatus()) + "%");
  row->setText(PidCol, toText(component->pid()));
  row->setText(CommandLineCol, toText(component->commandArgs()));
}

// Takes out one federate row and settles the state tied to it. With remember set, the key goes
// into removedFederates, which keeps updateFederateItems from recreating the row while the
// federate is disconnected; otherwise an earlier mark is lifted.
void DtFederateTree::removeFederateItem(QTreeWidgetItem* row, QTreeWidgetItem* federationRow, bool remember) {
  if (!row || !federationRow) return;
  // The key is read first, since the handle is stored in the row that is deleted at the end.
  FederateKey const key{federationNameOfRow(federationRow),
                        row->data(FederationFederateCol, FederateHandleRole).toInt()};
  federationRow->removeChild(row);
  reconnectingFederates.erase(row);
  if (remember) {
    removedFederates.insert(key);
  } else {
    removedFederates.erase(key);
  }
  // The defunct entry outlives the row, so it must not stay keyed by an address a new row may get.
  auto defunct = defunctFederates.find(row);
  if (defunct != defunctFederates.end()) {
    // The entry keeps its original time stamp, so losing the row does not delay the expiry.
    myDetachedDefunctFederates.push_back(defunct->second);
    defunctFederates.erase(defunct);
  }
  delete row;
}

void DtFederateTree::removeAllFederateItems(QTreeWidgetItem* federationRow) {
  if (!federationRow) return;
  while (federationRow->childCount() > 0) removeFederateItem(federationRow->child(0), federationRow, false);
}

// Returns whether a row was removed; the menus are refreshed in either case. The federates go
// first, while the name maps can still resolve the federation for their keys.
bool DtFederateTree::removeFederation(QString const& name) {
  bool removed = false;
  if (QTreeWidgetItem* row = federationRow(name)) {
    removeAllFederateItems(row);
    takeTopLevelItem(indexOfTopLevelItem(row));
    // The text is the key of this map, so it must be read before the row is deleted.
    federationNames.erase(row->text(FederationFederateCol));
    federationTexts.erase(name);
    testingDisabledFederations.erase(row);  // a later row at this address must not start with testing off
    delete row;
    // The recorded colour goes with the federation; a later row of the same name starts without a
    // swatch until a colour is set again.
    federationColors.erase(toDtString(name));
    if (topLevelItemCount() == 0) setSortingEnabled(false);
    removed = true;
  }
  refreshMenus();
  return removed;
}

void DtFederateTree::removeAllFederations() {
  // The federates are removed one by one before the tree is cleared, so that their reconnecting
  // entries do not survive under addresses a new row may get.
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (topLevelItem(i) != loadingItem.get()) removeAllFederateItems(topLevelItem(i));
  }
  // clear deletes the rows it finds in the tree. The loading row belongs to loadingItem and would
  // be deleted a second time if it were still there.
  removeLoadingIndication();
  clear();
  // The tree is emptied when another connection comes into view: the defunct federates of the one viewed so far
  // must not expire into, or be cleared from, the federations of the next one.
  defunctFederates.clear();
  myDetachedDefunctFederates.clear();
  // Comes after both defunct containers have been emptied, as it does nothing while either still
  // holds an entry.
  forgetDefunctWhenEmpty();
  federationTexts.clear();
  federationNames.clear();
  federationColors.clear();
  testingDisabledFederations.clear();
  setSortingEnabled(false);
  refreshMenus();
}

// The colour is recorded even if the federation has no row yet; updateFederation applies it when
// it creates the row. Setting the same colour again returns early.
void DtFederateTree::updateFederationColor(DtString const& name, QColor const& color) {
  auto known = federationColors.find(name);
  if (known != federationColors.end() && known->second == color) return;
  federationColors[name] = color;
  if (QTreeWidgetItem* row = federationRow(toText(name))) row->setIcon(FederationFederateCol, swatch(color));
}

bool DtFederateTree::removeFederate(int handle, QString const& federationName, bool remember) {
  bool removed = false;
  if (QTreeWidgetItem* row = federateRow(handle, federationName)) {
    removeFederateItem(row, row->parent(), remember);
    removed = true;
  }
  refreshMenus();
  return removed;
}

// Emptying the tree also takes out a loading row that is already shown, so calling this twice in a
// row is harmless.
void DtFederateTree::displayLoadingIndication() {
  removeAllFederations();
  addTopLevelItem(loadingItem.get());
}

void DtFederateTree::removeLoadingIndication() {
  // The index is -1 when the row is not in the tree. Taking the row out does not delete it, so it
  // can be shown again.
  int index = indexOfTopLevelItem(loadingItem.get());
  if (index >= 0) takeTopLevelItem(index);
}

// ---- row tests

bool DtFederateTree::isFederateValid(QTreeWidgetItem* row) const {
  // Looks at the two state maps alone, so a federation row counts as valid here too. The overload
  // taking a handle also requires that the row exists.
  return !defunctFederates.count(row) && !reconnectingFederates.count(row);
}

bool DtFederateTree::isFederateValid(int handle, QString const& federationName) const {
  QTreeWidgetItem* row = federateRow(handle, federationName);
  return row && isFederateValid(row);
}

bool DtFederateTree::hasValidFederates() const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* federation = topLevelItem(i);
    for (int k = 0; k < federation->childCount(); ++k) {
      if (isFederateValid(federation->child(k))) return true;
    }
  }
  return false;
}

bool DtFederateTree::isFederateLocal(QTreeWidgetItem* row) const {
  return row && row->data(HostnameCol, LocalRole).toBool();
}

bool DtFederateTree::isFederateLightweight(QTreeWidgetItem* row) const {
  return row && row->parent() && isFederationLightweight(row->parent());
}

bool DtFederateTree::isFederationLightweight(QTreeWidgetItem* row) const {
  return row && row->data(FederationFederateCol, LightweightRole).toBool();
}

bool DtFederateTree::isFederateDefunct(QTreeWidgetItem* row) const {
  return row && defunctFederates.count(row) && row->parent() != nullptr;
}

// ---- defunct federates

void DtFederateTree::expire(FederateKey const& key) {
  // Removes the row, if it is still there, and announces the federate even if it is not. Callers
  // must take the defunct entry out first: otherwise removeFederateItem would move it to the
  // detached list and the federate would expire a second time.
  removeFederate(key.second, key.first, true);
  emit defunctFederateRemoved(toDtString(key.first), key.second);
}

void DtFederateTree::forgetDefunctWhenEmpty() {
  // The clear command stays available while detached entries remain, even though no row shows
  // them.
  if (!defunctFederates.empty() || !myDetachedDefunctFederates.empty()) return;
  myFederationMenu->removeAction(myClearAllDefunctAction);
  myClearAllDefunctAction->setEnabled(false);
}

// Expires the defunct federates that have outlived the removal time; a negative time switches this
// off. With a time of 30 and a clock at 131 the limit is 101: a stamp of 100 expires and one of
// 101 stays. A time of 0 expires whatever was stamped before the current moment.
void DtFederateTree::processInvalidList() {
  if (federateRemovalTime < 0.0f) return;
  double const limit = elapsedTime() - static_cast<double>(federateRemovalTime);
  std::vector<FederateKey> expired;
  for (auto it = defunctFederates.begin(); it != defunctFederates.end();) {
    if (it->second.since < limit) {
      expired.push_back(it->second.key);
      it = defunctFederates.erase(it);
    } else {
      ++it;
    }
  }
  // Entries still within their time move to the front in unchanged order; those from detachedEnd
  // on have expired.
  auto detachedEnd = std::stable_partition(myDetachedDefunctFederates.begin(), myDetachedDefunctFederates.end(),
                                           [limit](DefunctEntry const& e) { return e.since >= limit; });
  for (auto it = detachedEnd; it != myDetachedDefunctFederates.end(); ++it) expired.push_back(it->key);
  myDetachedDefunctFederates.erase(detachedEnd, myDetachedDefunctFederates.end());
  if (expired.empty()) return;
  // The keys were collected first because expire removes rows and runs connected slots, which must
  // not happen while the containers are being walked.
  for (FederateKey const& key : expired) expire(key);
  forgetDefunctWhenEmpty();
}

void DtFederateTree::clearAllDefunctFederates() {
  // Keys are copied and both containers emptied before the first expire, so that no removal finds
  // an entry to detach.
  std::vector<FederateKey> keys;
  for (auto const& entry : defunctFederates) keys.push_back(entry.second.key);
  for (auto const& entry : myDetachedDefunctFederates) keys.push_back(entry.key);
  defunctFederates.clear();
  myDetachedDefunctFederates.clear();
  for (FederateKey const& key : keys) expire(key);
  forgetDefunctWhenEmpty();
}

void DtFederateTree::clearCurrDefunctFederates() {
  // Rows and their federation names are gathered before the first removal, since removing rows
  // changes the selection.
  std::vector<std::pair<QString, QTreeWidgetItem*>> defunct;
  for (QTreeWidgetItem* row : selectedItems()) {
    if (isFederateDefunct(row)) defunct.emplace_back(federationNameOfRow(row), row);
  }
  for (auto const& [name, row] : defunct) clearDefunctFederate(name, row);
}

void DtFederateTree::clearDefunctFederate(QString const& federationName, QTreeWidgetItem* row) {
  if (!row) return;
  // The handle has to be read here, because expire deletes the row.
  int const handle = row->data(FederationFederateCol, FederateHandleRole).toInt();
  defunctFederates.erase(row);  // before the row goes, so that nothing keeps its address
  expire({federationName, handle});
  forgetDefunctWhenEmpty();
}

// ---- selection and text

void DtFederateTree::signalSelectionChange() {
  // One selected row is announced as a federate or a federation, depending on whether it has a
  // parent; several give a single signal without details. A selected loading row emits nothing.
  QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.size() == 1) {
    QTreeWidgetItem* row = selected.front();
    if (row->parent()) {
      emit federateSelected(toDtString(federationNameOfRow(row)),
                            row->data(FederationFederateCol, FederateHandleRole).toInt());
    } else if (row != loadingItem.get()) {
      emit federationSelected(toDtString(federationNameOfRow(row)));
    }
  } else if (selected.size() > 1) {
    emit multipleItemsSelected();
  } else {
    emit nothingSelected();
  }
}

void DtFederateTree::forceFederateSelection(int handle, DtString const& federationName) {
  // Without a matching row the selection stays as it is. With one, the change of selection leads
  // to the same signals as a click by the user.
  if (QTreeWidgetItem* row = federateRow(handle, toText(federationName))) setCurrentItem(row);
}

void DtFederateTree::forceFederationSelection(DtString const& federationName) {
  if (QTreeWidgetItem* row = federationRow(toText(federationName))) setCurrentItem(row);
}

void DtFederateTree::forceClearSelection() { clearSelection(); }

// Does nothing unless the tree has the keyboard focus. Selected federates are written below their
// federation: a line of column names, then for each federation a blank line, its row text and one
// tab-indented line per federate.
void DtFederateTree::copySelectionToClipboard() {
  if (!hasFocus()) return;
  QList<QTreeWidgetItem*> selected = selectedItems();
  std::map<QString, QStringList> groups;
  for (QTreeWidgetItem* row : selected) {
    // Federation rows are skipped here; a federation appears as a heading if one of its federates
    // is selected.
    if (!row->parent()) continue;
    QStringList cells;
    for (int column = 0; column < NumColumns; ++column) cells << row->text(column);
    groups[row->parent()->text(FederationFederateCol)] << cells.join(", ");
  }
  QString text;
  if (!groups.empty()) {
    QStringList names;
    for (auto const& column : myColumns) names << column.name;
    text = names.join(", ") + "\n";
    for (auto const& [federation, lines] : groups) {
      text += "\n" + federation + "\n";
      for (QString const& line : lines) text += "\t" + line + "\n";
    }
  } else if (!selected.empty()) {
    // No federate is selected, so the text of the first selected row is copied alone.
    text = selected.front()->text(FederationFederateCol);
  }
  QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
