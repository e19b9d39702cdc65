/*
 * Lays out the dialog and keeps its tree in step with the synchronization points of a federation.
 * update() drives it: it adds or refreshes a top-level row for each point reported, then removes
 * the rows whose label is no longer reported. The tree is the only record of what is shown, so
 * labels and federate handles are read back from the cell texts, and a change to those texts also
 * changes the matching.
 */
#include "syncPtDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QTreeWidget>
#include <vector>

#include "iconAndTextureManager.h"

namespace {

enum { LabelCol = 0, FederateCol = 1, HandleCol = 2 };

std::vector<QTreeWidgetItem*> pointRows(QTreeWidget* tree, QString const& label) {
  std::vector<QTreeWidgetItem*> rows;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    if (tree->topLevelItem(i)->text(LabelCol) == label) rows.push_back(tree->topLevelItem(i));
  }
  return rows;
}

// The row must be a top-level one. Taking an item out of the tree hands its ownership to the
// caller, hence the explicit deletes.
void deleteRow(QTreeWidget* tree, QTreeWidgetItem* row) {
  for (QTreeWidgetItem* child : row->takeChildren()) delete child;
  delete tree->takeTopLevelItem(tree->indexOfTopLevelItem(row));
}

}  // namespace

void Ui_SyncPtDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("SyncPtDialog");
  dialog->resize(348, 239);
  dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName("gridLayout");
  syncPtLabel = new QLabel(dialog);
  syncPtLabel->setObjectName("syncPtLabel");
  QSizePolicy labelPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  labelPolicy.setHorizontalStretch(1);
  syncPtLabel->setSizePolicy(labelPolicy);
  gridLayout->addWidget(syncPtLabel, 0, 0, 1, 1);
  syncPtTree = new QTreeWidget(dialog);
  syncPtTree->setObjectName("syncPtTree");
  syncPtTree->setColumnCount(3);
  QSizePolicy treePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  treePolicy.setHorizontalStretch(1);
  syncPtTree->setSizePolicy(treePolicy);
  syncPtTree->setMinimumSize(5, 5);
  gridLayout->addWidget(syncPtTree, 1, 0, 1, 2);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName("buttonBox");
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok);
  gridLayout->addWidget(buttonBox, 2, 0, 1, 2);
  retranslateUi(dialog);
}

void Ui_SyncPtDialog::retranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(QCoreApplication::translate("SyncPtDialog", "Synchronization Points"));
  syncPtLabel->setText(QCoreApplication::translate("SyncPtDialog", "Synchronization Points:"));
  syncPtTree->setHeaderLabels({QCoreApplication::translate("SyncPtDialog", "Sync Point"),
                               QCoreApplication::translate("SyncPtDialog", "Federate"),
                               QCoreApplication::translate("SyncPtDialog", "Handle")});
}

DtSyncPtDialog::DtSyncPtDialog(QWidget* parent, char const* name) : QDialog(parent) {
  // Set before setupUi(), which gives the default object name only when none is present.
  if (name) setObjectName(name);
  ui.setupUi(this);
  myCheckIcon = DtIconAndTextureManager::getInstance()->getIcon(QORRti::DtString("UtilityCheck.svg"));
  connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QWidget::close);
}

void DtSyncPtDialog::update(DtAssistantFederationInfo const& federation) {
  setWindowTitle(QString("Synchronization Points (") + QString::fromUtf8(federation.federationName().c_str()) + ")");
  auto const& points = federation.syncPoints();
  for (auto const& [label, sets] : points)
    updateSyncPoint(QString::fromUtf8(label.c_str()), sets, federation.federates());
  // The labels are collected first and removed afterwards, because deleting a row inside the loop
  // would shift the indexes and skip the next row.
  std::vector<QString> gone;
  for (int i = 0; i < ui.syncPtTree->topLevelItemCount(); ++i) {
    QString text = ui.syncPtTree->topLevelItem(i)->text(LabelCol);
    // The label goes back to UTF-8, the encoding it was read from, so that it equals the key in
    // the map of points.
    if (!points.count(QORRti::DtString(text.toUtf8().constData()))) gone.push_back(text);
  }
  for (QString const& label : gone) removeSyncPoint(label);
}

void DtSyncPtDialog::updateSyncPoint(QString const& label, PendingAndAchieved const& sets, Federates const& federates) {
  std::vector<QTreeWidgetItem*> rows = pointRows(ui.syncPtTree, label);
  if (rows.empty()) {
    auto* row = new QTreeWidgetItem();
    row->setText(LabelCol, label);
    // The row joins the tree before it is made current and expanded, since both act through the
    // tree that holds it.
    ui.syncPtTree->addTopLevelItem(row);
    ui.syncPtTree->setCurrentItem(row);
    addFederatesToSyncPoint(row, sets, federates);
    row->setExpanded(true);
    return;
  }
  // For a known point the child rows stay as first built; only their icons change.
  updateSyncPointFederates(rows.front(), sets);
}

void DtSyncPtDialog::removeSyncPoint(QString const& label) {
  std::vector<QTreeWidgetItem*> rows = pointRows(ui.syncPtTree, label);
  if (!rows.empty()) deleteRow(ui.syncPtTree, rows.front());
}

void DtSyncPtDialog::addFederatesToSyncPoint(QTreeWidgetItem* row, PendingAndAchieved const& sets,
                                             Federates const& federates) {
  if (!row) return;
  // The handle is stored as decimal text, which updateSyncPointFederates() parses again. A handle
  // missing from the federates still gets its row, with the federate column left blank.
  auto addRow = [&](int handle, bool achieved) {
    auto* child = new QTreeWidgetItem(row);
    child->setText(HandleCol, QString::number(handle));
    auto federate = federates.find(handle);
    if (federate != federates.end()) {
      child->setText(FederateCol, QString::fromUtf8(federate->second.federateType().c_str()));
    }
    child->setIcon(FederateCol, achieved ? myCheckIcon : QIcon());
  };
  // The pending set still holds the federates that achieved the point: each federate gets one row.
  for (int handle : sets.first) {
    // With pending {1, 2, 3} and achieved {2}, this loop adds 1 and 3 without a mark and the next
    // one adds 2 with the check mark.
    if (!sets.second.count(handle)) addRow(handle, false);
  }
  for (int handle : sets.second) addRow(handle, true);
}

void DtSyncPtDialog::updateSyncPointFederates(QTreeWidgetItem* row, PendingAndAchieved const& sets) {
  // With no achieved federates the icons are left as they are.
  if (!row || sets.second.empty()) return;
  for (int i = 0; i < row->childCount(); ++i) {
    QTreeWidgetItem* child = row->child(i);
    bool ok = false;
    int handle = child->text(HandleCol).toInt(&ok, 10);
    // A row whose handle text is not a number keeps its icon. The others are set both ways, so a
    // mark disappears when the handle leaves the achieved set.
    if (ok) child->setIcon(FederateCol, sets.second.count(handle) ? myCheckIcon : QIcon());
  }
}
