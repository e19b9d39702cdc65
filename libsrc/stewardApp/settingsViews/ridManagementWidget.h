/*
 * Declares a page set up in two steps: the constructor keeps the shared store and initialize
 * creates the widgets, so the pointers below are null until then. Edit, add, import and remove act
 * through the store and rebuild the list with refreshList. Methods and slots are largely virtual,
 * so a subclass can replace single steps, and the accessors lend out objects that the page's
 * widgets still own.
 */
#pragma once

// The "RTI Settings" page of the preferences: the store's preconfigured and user RID configurations in one list,
// with refresh, import, add, edit and remove, and the configuration current when the preferences are accepted.

#include <QOR/qzutil/qzString.h>

#include <functional>
#include <memory>

#include "assistantConfigWidget.h"
#include "ridConfigInfoMgr.h"

class DtRIDParameters;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class DtRidManagementWidget : public DtAssistantConfigWidget {
  Q_OBJECT
 public:
  DtRidManagementWidget(std::shared_ptr<DtAssistantRidConfigInfoMgr> store, QWidget* parent = nullptr,
                        Qt::WindowFlags flags = Qt::WindowFlags());

  virtual void initialize();
  virtual void processConfigWidgetAccept();
  virtual void setupGui();
  virtual void connectToSignals();
  virtual void populateRidConfigurations();
  virtual void showContextMenu(QPoint const& globalPos);
  virtual DtRIDParameters loadRidConfiguration(QTreeWidgetItem* item, bool* ok);
  virtual void editRidConfiguration(QString const& name, DtRIDParameters const& parameters);
  virtual void refreshList(bool keepSelection);
  virtual void selectRidConfig(QString const& name);

  QTreeWidget* ridFileList() const { return myRidFileList; }
  QTreeWidgetItem* preconfiguredRoot() const { return myPreconfiguredItem; }
  QTreeWidgetItem* userRoot() const { return myUserRidsItem; }
  // Null until the menu is first asked for.
  QMenu* contextMenu() const { return myContextMenu; }

 signals:
  // Sent at the end of refreshList, but not when showing the page rebuilds the list.
  void userConfigurationRefresh();
  // An empty name means that no configuration was current on accept.
  void ridNameSelected(const QORRti::DtString& name, bool preconfigured);

 protected slots:
  virtual void on_ridFileList_selectionChanged();
  virtual void on_contextMenu_aboutToShow();
  virtual void on_contextMenu_browse(bool);
  virtual void on_refreshButton_clicked();
  virtual void on_importButton_clicked();
  virtual void on_editButton_clicked();
  virtual void on_removeButton_clicked();
  virtual void on_addButton_clicked();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isConfiguration(QTreeWidgetItem* item) const;
  bool isUserConfiguration(QTreeWidgetItem* item) const;
  void warnLoadFailed(QString const& text);
  void guarded(std::function<void()> const& action);
  void editCurrent();
  void addFromCurrent();
  void importFromFile();

  std::shared_ptr<DtAssistantRidConfigInfoMgr> myStore;
  QTreeWidget* myRidFileList = nullptr;
  QTreeWidgetItem* myPreconfiguredItem = nullptr;
  QTreeWidgetItem* myUserRidsItem = nullptr;
  // Set while an existing entry is being edited and null for add and import; it points into the
  // tree, so a rebuild resets it.
  QTreeWidgetItem* myEditedItem = nullptr;
  QMenu* myContextMenu = nullptr;
  // Created together with the menu, so null until showContextMenu has run.
  QAction* myEditAction = nullptr;
  QAction* myDeleteAction = nullptr;
  QPushButton* myRefreshButton = nullptr;
  QPushButton* myImportButton = nullptr;
  QPushButton* myEditButton = nullptr;
  QPushButton* myRemoveButton = nullptr;
  QPushButton* myAddButton = nullptr;
};
