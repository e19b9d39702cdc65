/*
 * Builds a preferences page whose tree has two fixed headings, one for preconfigured and one for
 * user configurations, and keeps the entries under them in step with the store. The tree's current
 * item is the shared state: button, menu and mouse handlers read it to decide what to load, copy
 * or delete. Edit, add and import load a parameter set and meet in editRidConfiguration, which
 * runs the dialog, saves through the store and rebuilds the list. A rebuild deletes the entry
 * items, so texts are copied out before it and selections are restored by name afterwards.
 */
#include "ridManagementWidget.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzUserMessage.h>
#include <QOR/rtisupport/RIDparams.h>

#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

#include "iconAndTextureManager.h"
#include "ridConfigDialog.h"

namespace {

QIcon icon(char const* name) { return DtIconAndTextureManager::getInstance()->getIcon(QORRti::DtFilename(name)); }

QPushButton* iconButton(QWidget* parent, QString const& tip, char const* image, char const* objectName) {
  auto* button = new QPushButton(parent);
  button->setObjectName(objectName);
  button->setToolTip(tip);
  button->setIcon(icon(image));
  return button;
}

QORRti::DtString latin1(QString const& text) { return QORRti::DtString(text.toLatin1().constData()); }

}  // namespace

DtRidManagementWidget::DtRidManagementWidget(std::shared_ptr<DtAssistantRidConfigInfoMgr> store, QWidget* parent,
                                             Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags), myStore(std::move(store)) {}

// setupGui comes first because the other two steps use the tree, headings and buttons it creates.
// Most handlers use the tree without a null check, so this has to run once before the page is
// used.
void DtRidManagementWidget::initialize() {
  setupGui();
  connectToSignals();
  populateRidConfigurations();
}

void DtRidManagementWidget::setupGui() {
  auto* layout = new QVBoxLayout(this);
  myRidFileList = new QTreeWidget(this);
  myRidFileList->setObjectName("ridFileList");
  myRidFileList->setColumnCount(1);
  myRidFileList->setHeaderLabels({tr("RTI Settings Configuration")});
  // The headings are the tree's parentless items. isConfiguration and isUserConfiguration tell
  // entries from headings by the parent link, so an entry must not be added at the top level.
  myPreconfiguredItem = new QTreeWidgetItem(myRidFileList, QStringList{"Preconfigured Configurations"});
  myUserRidsItem = new QTreeWidgetItem(myRidFileList, QStringList{"User Configurations"});
  myPreconfiguredItem->setExpanded(true);
  layout->addWidget(myRidFileList);

  auto* buttons = new QHBoxLayout;
  myRefreshButton = iconButton(this, tr("Refresh Configuration List"), "UtilityDocumentRestore.svg", "refreshButton");
  myImportButton = iconButton(this, tr("Import Configuration"), "UtilityImportConfiguration.svg", "importButton");
  myEditButton = iconButton(this, tr("Edit Configuration"), "UtilityDocumentEdit.svg", "editButton");
  myRemoveButton = iconButton(this, tr("Remove Configuration"), "UtilityMinus.svg", "removeButton");
  myAddButton = iconButton(this, tr("Add Configuration"), "UtilityAdd.svg", "addButton");
  myEditButton->setEnabled(false);
  myRemoveButton->setEnabled(false);
  buttons->addWidget(myRefreshButton);
  buttons->addWidget(myImportButton);
  buttons->addStretch();
  buttons->addWidget(myEditButton);
  buttons->addWidget(myRemoveButton);
  buttons->addWidget(myAddButton);
  layout->addLayout(buttons);
}

void DtRidManagementWidget::connectToSignals() {
  // Mouse events of a scroll area are delivered to its viewport, so a filter on the tree itself
  // would miss the clicks eventFilter handles.
  myRidFileList->viewport()->installEventFilter(this);
  connect(myRidFileList, SIGNAL(itemSelectionChanged()), this, SLOT(on_ridFileList_selectionChanged()));
  connect(myRefreshButton, SIGNAL(clicked()), this, SLOT(on_refreshButton_clicked()));
  connect(myImportButton, SIGNAL(clicked()), this, SLOT(on_importButton_clicked()));
  connect(myEditButton, SIGNAL(clicked()), this, SLOT(on_editButton_clicked()));
  connect(myRemoveButton, SIGNAL(clicked()), this, SLOT(on_removeButton_clicked()));
  connect(myAddButton, SIGNAL(clicked()), this, SLOT(on_addButton_clicked()));
}

void DtRidManagementWidget::showEvent(QShowEvent* event) {
  DtAssistantConfigWidget::showEvent(event);
  // Configurations may have changed since the page was last seen, so each show asks the store
  // again. This path rebuilds without emitting userConfigurationRefresh, unlike refreshList.
  populateRidConfigurations();
}

void DtRidManagementWidget::populateRidConfigurations() {
  if (!myRidFileList) return;
  myStore->refreshRidList();
  // takeChildren hands over ownership of the entries, so they are deleted here while both headings
  // stay. An entry pointer kept across this call dangles, which is why myEditedItem is dropped
  // next.
  for (QTreeWidgetItem* root : {myPreconfiguredItem, myUserRidsItem}) qDeleteAll(root->takeChildren());
  myEditedItem = nullptr;
  for (auto const& entry : myStore->ridConfigurations()) {
    QTreeWidgetItem* root = entry.preconfigured ? myPreconfiguredItem : myUserRidsItem;
    new QTreeWidgetItem(root, QStringList{QString::fromLatin1(entry.name.c_str())});
  }
  myPreconfiguredItem->sortChildren(0, Qt::AscendingOrder);
  myUserRidsItem->sortChildren(0, Qt::AscendingOrder);
  myPreconfiguredItem->setExpanded(true);
  myUserRidsItem->setExpanded(true);
  myRidFileList->clearSelection();
}

bool DtRidManagementWidget::isConfiguration(QTreeWidgetItem* item) const { return item && item->parent(); }

bool DtRidManagementWidget::isUserConfiguration(QTreeWidgetItem* item) const {
  return item && item->parent() == myUserRidsItem;
}

void DtRidManagementWidget::on_ridFileList_selectionChanged() {
  QTreeWidgetItem* current = myRidFileList->currentItem();
  myAddButton->setEnabled(true);
  myEditButton->setEnabled(isConfiguration(current));
  myRemoveButton->setEnabled(isUserConfiguration(current));
}

void DtRidManagementWidget::showContextMenu(QPoint const& globalPos) {
  // Built on first use and then reused; the Edit and Delete actions are kept in members because
  // on_contextMenu_aboutToShow sets their enabled state anew before each showing.
  if (!myContextMenu) {
    myContextMenu = new QMenu(this);
    myEditAction = myContextMenu->addAction(icon("UtilityDocumentEdit.svg"), tr("Edit"));
    connect(myEditAction, SIGNAL(triggered(bool)), this, SLOT(on_editButton_clicked()));
    QAction* add = myContextMenu->addAction(icon("UtilityAdd.svg"), tr("New Configuration"));
    connect(add, SIGNAL(triggered(bool)), this, SLOT(on_addButton_clicked()));
    myDeleteAction = myContextMenu->addAction(icon("UtilityMinus.svg"), tr("Delete"));
    connect(myDeleteAction, SIGNAL(triggered(bool)), this, SLOT(on_removeButton_clicked()));
    myContextMenu->addSeparator();
    QAction* refresh = myContextMenu->addAction(icon("UtilityDocumentRestore.svg"), tr("Refresh Configuration List"));
    connect(refresh, SIGNAL(triggered(bool)), this, SLOT(on_refreshButton_clicked()));
    QAction* browse = myContextMenu->addAction(icon("FileOpenSettings.svg"), tr("Browse Configuration Directory"));
    connect(browse, SIGNAL(triggered(bool)), this, SLOT(on_contextMenu_browse(bool)));
    connect(myContextMenu, SIGNAL(aboutToShow()), this, SLOT(on_contextMenu_aboutToShow()));
  }
  myContextMenu->popup(globalPos);
}

void DtRidManagementWidget::on_contextMenu_aboutToShow() {
  QTreeWidgetItem* current = myRidFileList->currentItem();
  myDeleteAction->setEnabled(isUserConfiguration(current));
  myEditAction->setEnabled(isConfiguration(current));
}

bool DtRidManagementWidget::eventFilter(QObject* watched, QEvent* event) {
  if (myRidFileList && watched == myRidFileList->viewport()) {
    // The view would make the item under a right press current; the menu is for the item that was current.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
      return true;
    // A left release over empty space finds no item and so clears the current one, after which Add
    // starts from default parameters and accepting reports no configuration.
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        myRidFileList->setCurrentItem(myRidFileList->itemAt(mouse->pos()));
      } else if (mouse->button() == Qt::RightButton) {
        showContextMenu(mouse->globalPos());
      }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        QTreeWidgetItem* item = myRidFileList->itemAt(mouse->pos());
        // A double click folds or unfolds a heading and opens an entry for editing. Returning true
        // keeps the view from adding its own toggle, which would undo this one.
        if (item && !item->parent()) {
          item->setExpanded(!item->isExpanded());
        } else if (item) {
          myRidFileList->setCurrentItem(item);
          on_editButton_clicked();
        }
        return true;
      }
    }
  }
  return DtAssistantConfigWidget::eventFilter(watched, event);
}

// A heading or null item gives default parameters and counts as success, so a false ok concerns a
// real entry. The item's parent tells the store which group the name belongs to.
DtRIDParameters DtRidManagementWidget::loadRidConfiguration(QTreeWidgetItem* item, bool* ok) {
  if (!isConfiguration(item)) {
    if (ok) *ok = true;
    return DtRIDParameters();
  }
  return myStore->loadRidConfiguration(latin1(item->text(0)), item->parent() == myPreconfiguredItem, ok);
}

// A parameter set is built from the built-in values and the environment's settings, which may contradict each other:
// the user is told why, and the page stays as it was.
void DtRidManagementWidget::guarded(std::function<void()> const& action) {
  // Covers the whole edit, add or import, dialog included. The rebuild in the handler also clears
  // myEditedItem, so an action cut short leaves no stale item behind.
  try {
    action();
  } catch (QORRti::DtException const& e) {
    QMessageBox::warning(this, tr("Error loading configuration."), QString::fromLatin1(QORRti::DtUserMessage(e).c_str()),
                         QMessageBox::Ok);
    refreshList(true);
  }
}

void DtRidManagementWidget::warnLoadFailed(QString const& text) {
  QMessageBox::warning(this, tr("Error loading configuration."), text, QMessageBox::Ok);
  refreshList(true);
}

void DtRidManagementWidget::on_editButton_clicked() {
  guarded([this] { editCurrent(); });
}

void DtRidManagementWidget::editCurrent() {
  QTreeWidgetItem* current = myRidFileList->currentItem();
  if (!isConfiguration(current)) return;
  bool ok = false;
  DtRIDParameters parameters = loadRidConfiguration(current, &ok);
  if (!ok) {
    warnLoadFailed(tr("Error loading configuration named") + ": '" + current->text(0) + "'");
    return;
  }
  // Setting myEditedItem is what makes this an edit: editRidConfiguration reads it to rename the
  // user's file and to leave the entry out of the name conflict check.
  myEditedItem = current;
  editRidConfiguration(current->text(0), parameters);
}

void DtRidManagementWidget::on_addButton_clicked() {
  guarded([this] { addFromCurrent(); });
}

// The current entry serves as a template: its parameters fill the dialog but its name does not.
// With myEditedItem null, nothing is renamed and reusing a user template's name asks before
// overwriting.
void DtRidManagementWidget::addFromCurrent() {
  QTreeWidgetItem* current = myRidFileList->currentItem();
  myEditedItem = nullptr;
  if (!isConfiguration(current)) {
    editRidConfiguration(QString(), DtRIDParameters());
    return;
  }
  bool ok = false;
  DtRIDParameters parameters = loadRidConfiguration(current, &ok);
  if (!ok) {
    warnLoadFailed(tr("Error loading configuration named") + ": '" + current->text(0) + "'");
    return;
  }
  editRidConfiguration(QString(), parameters);
}

void DtRidManagementWidget::on_importButton_clicked() {
  guarded([this] { importFromFile(); });
}

void DtRidManagementWidget::importFromFile() {
  QString const path = QFileDialog::getOpenFileName(this);
  if (path.isEmpty()) return;
  // The pointer lets the set be constructed inside the try and used after it. This exception type
  // is caught here so that the message can name the file; another DtException goes on to guarded.
  std::unique_ptr<DtRIDParameters> parameters;
  try {
    parameters = std::make_unique<DtRIDParameters>(QORRti::DtFilename(path.toLocal8Bit().constData()));
  } catch (QORRti::DtTemplatedException<1> const&) {
    warnLoadFailed(tr("Error loading configuration from") + ": '" + path + "'");
    return;
  }
  myEditedItem = nullptr;
  editRidConfiguration(QString(), *parameters);
}

// Shared end of edit, add and import: conflict check, rename if a user entry is edited, then the
// save. Answering No or a failed save runs the same dialog again; Cancel, a rejected dialog or a
// successful save ends the loop.
void DtRidManagementWidget::editRidConfiguration(QString const& name, DtRIDParameters const& parameters) {
  std::unique_ptr<DtRidConfigDialog> dialog(DtRidConfigDialog::create(this));
  dialog->setConfigurationName(name);
  dialog->revertSettings(parameters);
  QString saved;
  // The edited item is gone once the list is rebuilt: keep what the cycle needs of it.
  bool const editedIsUser = isUserConfiguration(myEditedItem);
  QString editedName = myEditedItem ? myEditedItem->text(0) : QString();
  QTreeWidgetItem* const edited = myEditedItem;
  while (dialog->exec() == QDialog::Accepted) {
    // Taken through Latin-1 and back, so the name compared with the list and selected at the end
    // is the one the store is given, not what was typed.
    saved = QString::fromLatin1(latin1(dialog->configurationName()).c_str());
    bool conflict = false;
    // Entries of the preconfigured group do not conflict, and neither does the edited one: saving
    // A as A asks nothing, while saving A under the name of another user entry B asks first.
    for (QTreeWidgetItem* item : myRidFileList->findItems(saved, Qt::MatchExactly | Qt::MatchRecursive))
      if (item->parent() == myUserRidsItem && item != edited) conflict = true;
    if (conflict) {
      QMessageBox::StandardButton answer = QMessageBox::warning(
          this, tr("Configuration already exists"),
          tr("A configuration with the name") + " '" + saved + "' " + tr("already exists. Overwrite?"),
          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      if (answer == QMessageBox::No) continue;
      // Cancel saves nothing; the configuration of that name is selected.
      if (answer != QMessageBox::Yes) break;
    }
    // A name the store refuses is reported by the save below; a failed rename onto it would claim "saved as a copy"
    // while nothing was saved.
    bool const usable = DtAssistantRidConfigInfoMgr::nameProblem(latin1(saved)).isEmpty();
    // With user entry A edited and C entered, A is renamed to C and the save then writes the new
    // content under C. Editing a preconfigured entry skips the rename and goes straight to the
    // save.
    if (editedIsUser && usable) {
      if (myStore->renameConfiguration(latin1(editedName), latin1(saved))) {
        // The file now has the new name: a retry after a failed save renames from it, where renaming from the item's
        // old name would fail, report the edit "saved as a copy" and leave the first renamed file behind.
        editedName = saved;
      } else {
        QMessageBox::warning(this, tr("Unable to rename file"),
                             tr("The existing RTI settings configuration could not be renamed.\nThe edited "
                                "configuration was saved as a copy."),
                             QMessageBox::Ok);
      }
    }
    // Each pass starts from the parameters as loaded, so a setting that the dialog does not write
    // keeps its value and a failed attempt leaves no trace in the next.
    DtRIDParameters copy(parameters);
    dialog->saveSettings(copy);
    if (myStore->saveConfiguration(latin1(saved), copy)) break;
    // The store has written the reason to the warning stream.
    QMessageBox::warning(this, tr("Error saving configuration!"),
                         tr("An error occurred while saving the configuration."), QMessageBox::Ok);
  }
  dialog.reset();
  myEditedItem = nullptr;
  // The rebuild first restores the old selection by name; selecting the saved name then overrides
  // it if such a user entry exists. After a dialog rejected at once, the old selection stands.
  refreshList(true);
  selectRidConfig(saved);
}

void DtRidManagementWidget::on_removeButton_clicked() {
  QTreeWidgetItem* current = myRidFileList->currentItem();
  if (!isUserConfiguration(current)) return;
  QString next;
  // The entry to select next is noted by name, as its item will not survive the rebuild. With user
  // entries A, B and C, removing B picks C and removing C picks B. The parent check keeps a
  // heading from being picked.
  if (QTreeWidgetItem* below = myRidFileList->itemBelow(current); below && below->parent() == myUserRidsItem)
    next = below->text(0);
  else if (QTreeWidgetItem* above = myRidFileList->itemAbove(current); above && above->parent() == myUserRidsItem)
    next = above->text(0);
  myStore->deleteConfiguration(latin1(current->text(0)));
  refreshList(true);
  selectRidConfig(next);
}

void DtRidManagementWidget::refreshList(bool keepSelection) {
  QString remembered;
  bool rememberedPreconfigured = false;
  bool haveRemembered = false;
  QTreeWidgetItem* current = myRidFileList->currentItem();
  // Name and group are both remembered, since one name may occur in both groups. If no entry
  // matches after the rebuild, as when it was removed, found stays null and no item is current.
  if (keepSelection && current) {
    remembered = current->text(0);
    rememberedPreconfigured = current->parent() == myPreconfiguredItem;
    haveRemembered = true;
  }
  populateRidConfigurations();
  if (keepSelection && haveRemembered) {
    QTreeWidgetItem* root = rememberedPreconfigured ? myPreconfiguredItem : myUserRidsItem;
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < root->childCount() && !found; ++i)
      if (root->child(i)->text(0) == remembered) found = root->child(i);
    myRidFileList->setCurrentItem(found);
  }
  emit userConfigurationRefresh();
}

void DtRidManagementWidget::on_refreshButton_clicked() { refreshList(true); }

void DtRidManagementWidget::selectRidConfig(QString const& name) {
  for (int i = 0; i < myUserRidsItem->childCount(); ++i) {
    if (myUserRidsItem->child(i)->text(0) == name) {
      myRidFileList->setCurrentItem(myUserRidsItem->child(i));
      return;
    }
  }
}

void DtRidManagementWidget::on_contextMenu_browse(bool) {
  QTreeWidgetItem* current = myRidFileList->currentItem();
  if (!current || current->parent() == myPreconfiguredItem) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(myStore->ridConfigPath("").c_str())));
}

// One signal goes out per accept: an entry's name with its group, or an empty name and false when
// a heading or nothing is current.
void DtRidManagementWidget::processConfigWidgetAccept() {
  QTreeWidgetItem* current = myRidFileList->currentItem();
  if (isConfiguration(current)) {
    emit ridNameSelected(latin1(current->text(0)), current->parent() == myPreconfiguredItem);
  } else {
    emit ridNameSelected(QORRti::DtString(), false);
  }
}
