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

void deleteRow(QTreeWidget* tree, QTreeWidgetItem* row) {
  for (QTreeWidgetItem* child : row->takeChildren()) delete child;
  delete tree->takeTopLevelItem(tree->indexOfTopLevelItem(row));
}

}  // namespace

DtSyncPtDialog::DtSyncPtDialog(QWidget* parent, char const* name) : QDialog(parent) {
  if (name) setObjectName(name);
  if (objectName().isEmpty()) setObjectName("SyncPtDialog");
  resize(348, 239);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* layout = new QGridLayout(this);
  layout->setObjectName("gridLayout");
  myLabel = new QLabel(this);
  myLabel->setObjectName("syncPtLabel");
  QSizePolicy labelPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  labelPolicy.setHorizontalStretch(1);
  myLabel->setSizePolicy(labelPolicy);
  layout->addWidget(myLabel, 0, 0, 1, 1);
  myTree = new QTreeWidget(this);
  myTree->setObjectName("syncPtTree");
  myTree->setColumnCount(3);
  QSizePolicy treePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  treePolicy.setHorizontalStretch(1);
  myTree->setSizePolicy(treePolicy);
  myTree->setMinimumSize(5, 5);
  layout->addWidget(myTree, 1, 0, 1, 2);
  myButtons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
  myButtons->setObjectName("buttonBox");
  layout->addWidget(myButtons, 2, 0, 1, 2);

  setWindowTitle(QCoreApplication::translate("SyncPtDialog", "Synchronization Points"));
  myLabel->setText(QCoreApplication::translate("SyncPtDialog", "Synchronization Points:"));
  myTree->setHeaderLabels({QCoreApplication::translate("SyncPtDialog", "Sync Point"),
                           QCoreApplication::translate("SyncPtDialog", "Federate"),
                           QCoreApplication::translate("SyncPtDialog", "Handle")});

  myCheckIcon = DtIconAndTextureManager::getInstance()->getIcon(QORRti::DtString("UtilityCheck.svg"));
  connect(myButtons, &QDialogButtonBox::accepted, this, &QWidget::close);
}

void DtSyncPtDialog::update(DtAssistantFederationInfo const& federation) {
  setWindowTitle(QString("Synchronization Points (") + QString::fromUtf8(federation.federationName().c_str()) + ")");
  auto const& points = federation.syncPoints();
  for (auto const& [label, sets] : points)
    updateSyncPoint(QString::fromUtf8(label.c_str()), sets, federation.federates());
  std::vector<QString> gone;
  for (int i = 0; i < myTree->topLevelItemCount(); ++i) {
    QString text = myTree->topLevelItem(i)->text(LabelCol);
    if (!points.count(QORRti::DtString(text.toUtf8().constData()))) gone.push_back(text);
  }
  for (QString const& label : gone) removeSyncPoint(label);
}

void DtSyncPtDialog::updateSyncPoint(QString const& label, PendingAndAchieved const& sets, Federates const& federates) {
  std::vector<QTreeWidgetItem*> rows = pointRows(myTree, label);
  if (rows.empty()) {
    auto* row = new QTreeWidgetItem();
    row->setText(LabelCol, label);
    myTree->addTopLevelItem(row);
    myTree->setCurrentItem(row);
    addFederatesToSyncPoint(row, sets, federates);
    row->setExpanded(true);
    return;
  }
  updateSyncPointFederates(rows.front(), sets);
}

void DtSyncPtDialog::removeSyncPoint(QString const& label) {
  std::vector<QTreeWidgetItem*> rows = pointRows(myTree, label);
  if (!rows.empty()) deleteRow(myTree, rows.front());
}

void DtSyncPtDialog::addFederatesToSyncPoint(QTreeWidgetItem* row, PendingAndAchieved const& sets,
                                             Federates const& federates) {
  if (!row) return;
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
    if (!sets.second.count(handle)) addRow(handle, false);
  }
  for (int handle : sets.second) addRow(handle, true);
}

void DtSyncPtDialog::updateSyncPointFederates(QTreeWidgetItem* row, PendingAndAchieved const& sets) {
  if (!row || sets.second.empty()) return;
  for (int i = 0; i < row->childCount(); ++i) {
    QTreeWidgetItem* child = row->child(i);
    bool ok = false;
    int handle = child->text(HandleCol).toInt(&ok, 10);
    if (ok) child->setIcon(FederateCol, sets.second.count(handle) ? myCheckIcon : QIcon());
  }
}
