#pragma once

// The synchronization points of one federation execution: one row per point, under it the federates the point
// waits for, with a check mark at those that achieved it. It only displays; the manager feeds it every update of
// its federation.

#include <QOR/assistant/federationInfo.h>

#include <QDialog>
#include <QIcon>
#include <map>
#include <set>
#include <utility>

class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The dialog's form.
struct Ui_SyncPtDialog {
  QGridLayout* gridLayout = nullptr;
  QLabel* syncPtLabel = nullptr;
  QTreeWidget* syncPtTree = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class DtSyncPtDialog : public QDialog {
  Q_OBJECT

 public:
  using PendingAndAchieved = std::pair<std::set<int>, std::set<int>>;
  using Federates = std::map<int, DtAssistantFederateInfo>;

  DtSyncPtDialog(QWidget* parent, char const* name);

  virtual void update(DtAssistantFederationInfo const& federation);
  virtual void updateSyncPoint(QString const& label, PendingAndAchieved const& sets, Federates const& federates);
  virtual void removeSyncPoint(QString const& label);
  virtual void addFederatesToSyncPoint(QTreeWidgetItem* row, PendingAndAchieved const& sets,
                                       Federates const& federates);
  virtual void updateSyncPointFederates(QTreeWidgetItem* row, PendingAndAchieved const& sets);

  QTreeWidget* syncPtTree() const { return ui.syncPtTree; }

 private:
  Ui_SyncPtDialog ui;
  QIcon myCheckIcon;
};
