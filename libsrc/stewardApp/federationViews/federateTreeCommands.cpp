// The federate tree's columns, column file, menus and the commands behind them.

#include <QOR/qzutil/qzFilename.h>

#include <QCoreApplication>
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTextStream>
#include <map>

#include "columnFile.h"
#include "federateTree.h"
#include "iconAndTextureManager.h"

using QORRti::DtString;

namespace {

struct ColumnText {
  char const* label;
  char const* name;
  char const* toolTip;
  unsigned int minWidth;
  bool shown;
};

ColumnText const theColumnTexts[DtFederateTree::NumColumns] = {
    {QT_TRANSLATE_NOOP("DtFederateTree", "Federation/Federate"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Federation/Federate"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Federation Name or Federate Type and (Handle)"), 160, true},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Process"), QT_TRANSLATE_NOOP("DtFederateTree", "Process Name"),
     QT_TRANSLATE_NOOP("DtFederateTree", "System Process Name"), 130, true},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Federate Name"), QT_TRANSLATE_NOOP("DtFederateTree", "Federate Name"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Federate name - Only HLA Evolved federates may specify."), 120, true},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Hostname"), QT_TRANSLATE_NOOP("DtFederateTree", "Hostname"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Hostname"), 120, true},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Federate IP"), QT_TRANSLATE_NOOP("DtFederateTree", "IP Address"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Federate IP Address"), 120, true},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Forwarder IP"), QT_TRANSLATE_NOOP("DtFederateTree", "Forwarder IP Address"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Forwarder IP Address"), 120, true},
    {QT_TRANSLATE_NOOP("DtFederateTree", "HLA Version"), QT_TRANSLATE_NOOP("DtFederateTree", "HLA Version"),
     QT_TRANSLATE_NOOP("DtFederateTree", "HLA version used by the federate"), 85, true},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Queue Status"), QT_TRANSLATE_NOOP("DtFederateTree", "Queue Status"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Status of the Hubrelay's message queue to this federate"), 85, true},
    {QT_TRANSLATE_NOOP("DtFederateTree", "PID"), QT_TRANSLATE_NOOP("DtFederateTree", "Process ID (PID)"),
     QT_TRANSLATE_NOOP("DtFederateTree", "System Process ID"), 50, true},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Command Line Arguments"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Command Line Arguments"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Command line arguments passed to the federate when it was run"), 50, false},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Regulating"), QT_TRANSLATE_NOOP("DtFederateTree", "Regulating"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Is the federate time regulating?"), 40, false},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Constrained"), QT_TRANSLATE_NOOP("DtFederateTree", "Constrained"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Is the federate time constrained?"), 40, false},
    {QT_TRANSLATE_NOOP("DtFederateTree", "LBTS"), QT_TRANSLATE_NOOP("DtFederateTree", "LBTS"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Federate's Lower Bound Time Stamp"), 50, false},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Lookahead"), QT_TRANSLATE_NOOP("DtFederateTree", "Lookahead"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Federate's lookahead setting"), 50, false},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Current Time"), QT_TRANSLATE_NOOP("DtFederateTree", "Current Time"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Federate's current view of simulation time"), 50, false},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Testing"), QT_TRANSLATE_NOOP("DtFederateTree", "Testing"),
     QT_TRANSLATE_NOOP("DtFederateTree", "Is this federate currently running a network test?"), 40, false},
    {QT_TRANSLATE_NOOP("DtFederateTree", "Test Count"), QT_TRANSLATE_NOOP("DtFederateTree", "Test Count"),
     QT_TRANSLATE_NOOP("DtFederateTree",
                       "Counts of number of tests this federate has initiated\nand the number of test reports which "
                       "have been generated."),
     50, false},
};

// The untranslated descriptors, for callers without a tree.
std::vector<DtFederateTree::DtFederateTreeColDescr> const& plainDescriptors() {
  static std::vector<DtFederateTree::DtFederateTreeColDescr> const descriptors = [] {
    std::vector<DtFederateTree::DtFederateTreeColDescr> all;
    for (ColumnText const& c : theColumnTexts) all.push_back({c.label, c.name, c.toolTip, c.minWidth});
    return all;
  }();
  return descriptors;
}

}  // namespace

DtFederateTree::DtFederateTreeColDescr const& DtFederateTree::columnDescriptor(int column) {
  return plainDescriptors().at(static_cast<std::size_t>(column));
}

void DtFederateTree::createColumns() {
  myColumnMenu = std::make_unique<QMenu>(tr("Federate Columns"));
  auto* treeHeader = new DtFederateTreeHeader(myColumnMenu.get(), this);
  treeHeader->setSectionsMovable(true);
  treeHeader->setSortIndicatorShown(false);
  setHeader(treeHeader);
  setColumnCount(NumColumns);
  QStringList labels;
  for (ColumnText const& c : theColumnTexts) {
    myColumns.push_back({tr(c.label), tr(c.name), tr(c.toolTip), c.minWidth});
    labels << myColumns.back().label;
  }
  setHeaderLabels(labels);
  for (int column = 0; column < NumColumns; ++column) {
    headerItem()->setToolTip(column, myColumns[column].toolTip);
    QAction* action = myColumnMenu->addAction(myColumns[column].name);
    action->setCheckable(true);
    action->setChecked(theColumnTexts[column].shown);
    myColumnActions << action;
    resizeColumnToContents(column);
    if (columnWidth(column) < static_cast<int>(myColumns[column].minWidth)) {
      setColumnWidth(column, static_cast<int>(myColumns[column].minWidth));
    }
  }
}

void DtFederateTree::createActions() {
  showColumns();
  myColumnMenu->addSeparator();
  myCustomizeAction = myColumnMenu->addAction(tr("Customize..."));

  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  auto make = [this, icons](QString const& text, char const* iconFile, bool enabled) {
    auto* action = new QAction(text, this);
    if (iconFile) action->setIcon(icons->getIcon(DtString(iconFile)));
    action->setEnabled(enabled);
    return action;
  };
  myStatisticsAction = make(tr("RTIscope: Federate Statistics"), "DisplayPlotGraph.svg", false);
  myLatencyTestAction = make(tr("Run Latency Test"), "TaskWaitElapsed.svg", false);
  myFederateRidParamAction = make(tr("Federate RTI Settings"), "ConfigurationSystemComponents.svg", false);
  myFederateFomAction = make(tr("RTIscope: Federate FOM"), "EchelonViewPanel.svg", false);
  myFederateLogAction = make(myLogText, "Configuration.svg", false);
  myChangeFederateIconAction = make(tr("Change Icon"), nullptr, false);
  myResignFederateAction = make(tr("Resign Federate"), "UtilityClose.svg", false);
  myClearCurrDefunctAction = make(tr("Clear Selected Defunct Federates"), "UtilityWarning.svg", true);
  myFederationFomAction = make(tr("RTIscope: Federation FOM"), "EchelonViewPanel.svg", false);
  mySyncPointsAction = make(tr("Synchronization Points"), "NetworkSynchronization.svg", false);
  myLatencyTestingEnabledAction = make(tr("&Latency Testing Enabled"), nullptr, false);
  myLatencyTestingEnabledAction->setCheckable(true);
  myLatencyTestingEnabledAction->setChecked(false);
  myDestroyFederationAction = make(tr("Destroy Federation"), "UtilityClose.svg", false);
  myClearAllDefunctAction = make(tr("Clear All Defunct Federates"), "UtilityWarning.svg", false);

  myContextMenu = std::make_unique<QMenu>();
  myContextMenu->setTitle("ContextMenu");
  myFederateMenu = std::make_unique<QMenu>(tr("F&ederate"));
  myFederateMenu->addAction(myStatisticsAction);
  myFederateMenu->addAction(myFederateFomAction);
  myFederateMenu->addAction(myFederateRidParamAction);
  myFederateMenu->addAction(myFederateLogAction);
  myFederateMenu->addAction(myLatencyTestAction);
  myFederateMenu->addAction(myChangeFederateIconAction);
  if (shutDownCommandsInMenus) {
    myFederateMenu->addSeparator();
    myFederateMenu->addAction(myResignFederateAction);
  }
  myFederationMenu = std::make_unique<QMenu>(tr("&Federation"));
  myFederationMenu->addAction(mySyncPointsAction);
  myFederationMenu->addAction(myLatencyTestingEnabledAction);
  if (shutDownCommandsInMenus) {
    myFederationMenu->addSeparator();
    myFederationMenu->addAction(myDestroyFederationAction);
  }

  connect(myCustomizeAction, &QAction::triggered, this, &DtFederateTree::showColCustomizeDlg);
  for (QAction* action : myColumnActions) connect(action, &QAction::toggled, this, &DtFederateTree::showColumns);
  connect(myResignFederateAction, &QAction::triggered, this, &DtFederateTree::deleteSelectedFed);
  connect(myLatencyTestAction, &QAction::triggered, this, &DtFederateTree::showLatencyTest);
  connect(myClearAllDefunctAction, &QAction::triggered, this, &DtFederateTree::clearAllDefunctFederates);
  connect(myClearCurrDefunctAction, &QAction::triggered, this, &DtFederateTree::clearCurrDefunctFederates);
  connect(myDestroyFederationAction, &QAction::triggered, this, &DtFederateTree::destroySelectedFederations);
  connect(myLatencyTestingEnabledAction, &QAction::triggered, this,
          &DtFederateTree::updateEnableNetworkTestingForSelectedFederations);
}

// ---- columns

void DtFederateTree::showColumns() {
  for (int column = 0; column < myColumnActions.size(); ++column) {
    setColumnHidden(column, !myColumnActions[column]->isChecked());
  }
}

void DtFederateTree::allColumns(ColumnMap& columns) {
  columns.clear();
  for (int column = 0; column < myColumnActions.size(); ++column) {
    columns[myColumns[column].name] = {column, myColumnActions[column]->isChecked()};
  }
}

void DtFederateTree::setAllColumns(ColumnMap const& columns) {
  for (int column = 0; column < myColumnActions.size(); ++column) {
    auto entry = columns.find(myColumns[column].name);
    if (entry != columns.end()) myColumnActions[column]->setChecked(entry->second.second);
  }
  showColumns();
}

void DtFederateTree::showColCustomizeDlg() {
  DtCustomizeViewDialog dialog(myColumnActions, this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  dialog.exec();
}

void DtFederateTree::saveGuiConfiguration(QORRti::DtFilename const& file) {
  QORRti::DtFilename dir = QORRti::DtFilename::stripFilename(file);
  if (!dir.isEmpty() && !dir.exists()) QORRti::DtMakeDirectory(dir);
  QFile out(QString::fromLocal8Bit(file.c_str()));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
  QTextStream stream(&out);
  stream.setCodec("ISO-8859-1");
  for (int column = 0; column < columnCount(); ++column) {
    if (column > 0) stream << "\n";
    stream << column << " " << columnWidth(column) << " " << (isColumnHidden(column) ? 0 : 1);
  }
}

void DtFederateTree::loadGuiConfiguration(QORRti::DtFilename const& file) {
  QFile in(QString::fromLocal8Bit(file.c_str()));
  if (!in.exists() || !in.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  std::map<int, int> widths;
  while (!in.atEnd()) {
    QByteArray const raw = in.readLine();
    DtColumnFileLine line{};
    if (!DtParseColumnLine(raw.toStdString(), myColumnActions.size(), line)) continue;
    myColumnActions[line.index]->setChecked(line.shown);
    if (line.shown) widths.emplace(line.index, line.width);
  }
  showColumns();
  for (auto const& [index, width] : widths) setColumnWidth(index, width);
}

// ---- menus

void DtFederateTree::enableDeletion(bool enabled) {
  if (enabled == deletionEnabled) return;
  deletionEnabled = enabled;
  refreshMenus();
}

void DtFederateTree::refreshMenus() {
  QList<QTreeWidgetItem*> selected = selectedItems();
  int federates = 0, federations = 0;
  bool anyValid = false, anyInvalid = false, anyLocal = false, anyLightweightFederate = false;
  bool anyLightweightFederation = false, testingOn = false;
  bool singleFederation = selected.size() == 1;
  bool latencyPossible = !selected.empty();
  QTreeWidgetItem* lastFederate = nullptr;
  for (QTreeWidgetItem* row : selected) {
    if (federates > 1 && federations > 1) break;
    // The loading row is no federation: counted as one it offered destroying a federation without a name.
    if (row == loadingItem.get()) continue;
    if (row->parent()) {
      ++federates;
      lastFederate = row;
      bool valid = isFederateValid(row);
      anyValid = anyValid || valid;
      anyInvalid = anyInvalid || !valid;
      anyLocal = anyLocal || isFederateLocal(row);
      anyLightweightFederate = anyLightweightFederate || isFederateLightweight(row);
      singleFederation = false;
      latencyPossible = latencyPossible && valid && row->data(TestingCol, CanTestRole).toBool() &&
                        !testingDisabledFederations.count(row->parent());
    } else {
      ++federations;
      latencyPossible = false;
      if (singleFederation) testingOn = !testingDisabledFederations.count(row);
      anyLightweightFederation = anyLightweightFederation || isFederationLightweight(row);
    }
  }

  myContextMenu->clear();
  if (federations == 0) {
    myFederationFomAction->setEnabled(false);
    mySyncPointsAction->setEnabled(false);
    myDestroyFederationAction->setEnabled(false);
    myLatencyTestingEnabledAction->setEnabled(false);
  } else {
    myFederationFomAction->setEnabled(true);
    mySyncPointsAction->setEnabled(!anyLightweightFederation);
    myDestroyFederationAction->setEnabled(deletionEnabled && !anyLightweightFederation);
    myContextMenu->addActions(myFederationMenu->actions());
    myLatencyTestingEnabledAction->setEnabled(singleFederation);
    myLatencyTestingEnabledAction->setChecked(testingOn);
  }
  if (federations > 0 && federates > 0) myContextMenu->addSeparator();
  myResignFederateAction->setEnabled(anyValid && deletionEnabled && (!anyLightweightFederate || anyLocal));
  if (federates == 1) {
    myContextMenu->addActions(myFederateMenu->actions());
    bool usable = !anyInvalid;
    myStatisticsAction->setEnabled(usable);
    myFederateRidParamAction->setEnabled(usable);
    myFederateFomAction->setEnabled(usable);
    myChangeFederateIconAction->setEnabled(usable);
    bool log = lastFederate && isFederateLocal(lastFederate) && isFederateValid(lastFederate);
    myFederateLogAction->setEnabled(log);
    myFederateLogAction->setText(log ? myLogText : myLogLocalOnlyText);
  } else {
    myStatisticsAction->setEnabled(false);
    myFederateRidParamAction->setEnabled(false);
    myFederateFomAction->setEnabled(false);
    myChangeFederateIconAction->setEnabled(false);
    myFederateLogAction->setEnabled(false);
    myFederateLogAction->setText(myLogText);
  }
  myLatencyTestAction->setEnabled(latencyPossible);
  myFederateMenu->removeAction(myClearCurrDefunctAction);
  if (anyInvalid) {
    myContextMenu->addAction(myClearCurrDefunctAction);
    myFederateMenu->addAction(myClearCurrDefunctAction);
  }
  myResignFederateAction->setText(federates < 2 ? tr("Resign Selected Federate") : tr("Resign Selected Federates"));
  myDestroyFederationAction->setText(federations < 2 ? tr("Destroy Selected Federation")
                                                     : tr("Destroy Selected Federations"));
  myLatencyTestingEnabledAction->setText(tr("Latency Testing Enabled"));
}

void DtFederateTree::showContextMenu(QPoint const& position) {
  refreshMenus();
  if (myContextMenu->actions().isEmpty()) return;
  myContextMenu->setEnabled(true);
  myContextMenu->popup(viewport()->mapToGlobal(position));
}

// ---- commands

void DtFederateTree::deleteSelectedFed() {
  QList<QTreeWidgetItem*> selected = selectedItems();
  QString question;
  if (selected.size() == 1) {
    question = tr("Are you sure you want to force this federate to resign?");
  } else if (selected.size() > 1) {
    question = tr("Are you sure you want to force these federates to resign?");
  }
  std::vector<std::pair<QString, int>> federates;
  for (QTreeWidgetItem* row : selected) {
    if (row->parent() && isFederateValid(row)) {
      federates.emplace_back(federationNameOfRow(row), row->data(FederationFederateCol, FederateHandleRole).toInt());
      // Names the federates the answer resigns, so that the operator sees whom the Yes is about (issue 99 asked
      // for it); the question stands whole before the names.
      QString const name = row->text(FederateNameCol);
      question += "\n" + (name.isEmpty() ? QString() : name + " - ") + row->text(FederationFederateCol) + tr(" in ") +
                  federates.back().first;
    }
  }
  if (!confirm(tr("Force Resign?"), question)) return;
  for (auto const& [name, handle] : federates) emit fedDeleteRequest(handle, name);
}

void DtFederateTree::destroySelectedFederations() {
  QList<QTreeWidgetItem*> rows;
  QString question = tr("Destroy Federation(s):");
  for (QTreeWidgetItem* row : selectedItems()) {
    // The loading row is no federation: its request would name a federation without a name.
    if (row->parent() || row == loadingItem.get()) continue;
    rows << row;
    question += "\n" + federationNameOfRow(row);
  }
  question += tr("\nAnd resign all joined federates?");
  if (!confirm(tr("dorazad"), question)) return;
  for (QTreeWidgetItem* row : rows) {
    QString const name = federationNameOfRow(row);
    QList<QTreeWidgetItem*> children = row->takeChildren();
    for (QTreeWidgetItem* child : children) {
      int const handle = child->data(FederationFederateCol, FederateHandleRole).toInt();
      // Taken out of the tree already: clear its defunct state here rather than through the row look-up.
      if (defunctFederates.erase(child)) {
        emit defunctFederateRemoved(toDtString(name), handle);
      }
      reconnectingFederates.erase(child);
      emit fedDeleteRequest(handle, name);
      delete child;
    }
    forgetDefunctWhenEmpty();
    emit federationDeleteRequest(name);
  }
}

void DtFederateTree::updateEnableNetworkTestingForSelectedFederations() {
  for (QTreeWidgetItem* row : selectedItems()) {
    bool entered = testingDisabledFederations.insert(row).second;
    if (!entered) testingDisabledFederations.erase(row);
    if (row->parent() || row->childCount() == 0) continue;
    QString const name = federationNameOfRow(row);
    if (entered) {
      emit disableNetworkTestingRequest(name);
    } else {
      emit enableNetworkTestingRequest(name);
    }
  }
}

void DtFederateTree::showLatencyTest() {
  for (QTreeWidgetItem* row : selectedItems()) {
    if (row->parent())
      emit showFedLatencyTest(federationNameOfRow(row), row->data(FederationFederateCol, FederateHandleRole).toInt());
  }
}

// ---- header and customisation dialog

DtFederateTreeHeader::DtFederateTreeHeader(QMenu* columnMenu, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), myColumnMenu(columnMenu) {}

void DtFederateTreeHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    myColumnMenu->popup(event->globalPos());
    return;
  }
  QHeaderView::mouseReleaseEvent(event);
}

void Ui_CustomizeViewDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("CustomizeViewDialog");
  dialog->resize(234, 250);
  dialog->setMinimumSize(234, 250);
  dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName("gridLayout");
  listWidget = new QListWidget(dialog);
  listWidget->setObjectName("listWidget");
  listWidget->setAlternatingRowColors(true);
  listWidget->setViewMode(QListView::ListMode);
  gridLayout->addWidget(listWidget, 0, 0);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName("buttonBox");
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  gridLayout->addWidget(buttonBox, 1, 0);
  retranslateUi(dialog);
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void Ui_CustomizeViewDialog::retranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(QCoreApplication::translate("CustomizeViewDialog", "Customize"));
}

DtCustomizeViewDialog::DtCustomizeViewDialog(QList<QAction*> const& actions, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), myActions(actions) {
  ui.setupUi(this);
  for (QAction* action : myActions) {
    auto* entry = new QListWidgetItem(action->text(), ui.listWidget);
    entry->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    entry->setCheckState(action->isChecked() ? Qt::Checked : Qt::Unchecked);
  }
}

void DtCustomizeViewDialog::accept() {
  for (int i = 0; i < myActions.size() && i < ui.listWidget->count(); ++i) {
    bool checked = ui.listWidget->item(i)->checkState() == Qt::Checked;
    if (checked != myActions[i]->isChecked()) myActions[i]->trigger();
  }
  QDialog::accept();
}
