#include "foreignAssistantConnectionsDialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>

#include "assistantMgr.h"
#include "dialogMetaTypes.h"
#include "dialogText.h"
#include "federationsViewDialog.h"
#include "iconAndTextureManager.h"

void Ui_ForeignAssistantConnections::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("ForeignAssistantConnections");
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName("gridLayout");
  foreignAssistantsListWidget = new QListWidget(dialog);
  foreignAssistantsListWidget->setObjectName("foreignAssistantsListWidget");
  gridLayout->addWidget(foreignAssistantsListWidget, 0, 0);
  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName("horizontalLayout");
  horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto button = [dialog, this](char const* name) {
    auto* b = new QPushButton(dialog);
    b->setObjectName(name);
    horizontalLayout->addWidget(b);
    return b;
  };
  connectButton = button("connectButton");
  disconnectButton = button("disconnectButton");
  addButton = button("addButton");
  removeButton = button("removeButton");
  closeButton = button("closeButton");
  gridLayout->addLayout(horizontalLayout, 1, 0);
  retranslateUi(dialog);
}

void Ui_ForeignAssistantConnections::retranslateUi(QDialog* dialog) {
  auto tr = [](char const* text) { return QCoreApplication::translate("ForeignAssistantConnections", text); };
  dialog->setWindowTitle(tr("WAN Assistant Connections"));
  connectButton->setText(tr("Connect"));
  disconnectButton->setText(tr("Disconnect"));
  addButton->setText(tr("Add"));
  removeButton->setText(tr("Remove"));
  closeButton->setText(tr("Close"));
}

DtForeignAssistantConnectionsDialog::DtForeignAssistantConnectionsDialog(DtFederationsViewDialog* parent,
                                                                         Qt::WindowFlags flags)
    : QDialog(parent, flags) {
  DtRegisterConnectionDialogTypes();
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  myConnectedIcon = icons->getIcon(QORRti::DtString("NetworkConnected.svg"));
  myDisconnectedIcon = icons->getIcon(QORRti::DtString("NetworkDisconnected.svg"));
  ui.setupUi(this);
  connect(ui.connectButton, SIGNAL(clicked()), this, SLOT(signalConnects()));
  connect(ui.disconnectButton, SIGNAL(clicked()), this, SLOT(signalDisconnects()));
  connect(ui.removeButton, SIGNAL(clicked()), this, SLOT(removeConnection()));
  connect(ui.addButton, SIGNAL(clicked()), this, SLOT(addConnection()));
  connect(ui.closeButton, SIGNAL(clicked()), this, SLOT(close()));
  connect(ui.foreignAssistantsListWidget, SIGNAL(itemChanged(QListWidgetItem*)), this,
          SLOT(itemChanged(QListWidgetItem*)));
  connect(ui.foreignAssistantsListWidget, SIGNAL(currentItemChanged(QListWidgetItem*, QListWidgetItem*)), this,
          SLOT(currentItemChanged(QListWidgetItem*, QListWidgetItem*)));
  setButtons(false, false, false);
}

QString DtForeignAssistantConnectionsDialog::makeAssistantText(QString const& first, QString const& second,
                                                               QString const& third) const {
  QString text = first;
  if (!second.isEmpty()) text += ", " + second;
  if (!third.isEmpty()) text += ", " + third;
  return text;
}

void DtForeignAssistantConnectionsDialog::getComponents(QString const& text, QString& first, QString& second,
                                                        QString& third) const {
  first = text.section(',', 0, 0);
  second = text.section(',', 1, 1).mid(1);
  third = text.section(',', 2, 2).mid(1);
}

bool DtForeignAssistantConnectionsDialog::bears(QListWidgetItem const* item, QIcon const& icon) const {
  return item->icon().cacheKey() == icon.cacheKey();
}

bool DtForeignAssistantConnectionsDialog::isConnectedEntry(QListWidgetItem const* item) const {
  return bears(item, myConnectedIcon);
}

void DtForeignAssistantConnectionsDialog::toggleEnabled(QListWidgetItem* item) {
  item->setFlags(item->flags() ^ Qt::ItemIsEnabled);
}

void DtForeignAssistantConnectionsDialog::setButtons(bool connect, bool disconnect, bool remove) {
  ui.connectButton->setEnabled(connect);
  ui.disconnectButton->setEnabled(disconnect);
  ui.removeButton->setEnabled(remove);
}

int DtForeignAssistantConnectionsDialog::addAssistantConnection(QString const& first, QString const& address,
                                                                QString const& interface, bool connected) {
  QListWidget* list = ui.foreignAssistantsListWidget;
  list->addItem(makeAssistantText(first, address, interface));
  int row = list->count() - 1;
  myUpdating = true;
  QListWidgetItem* item = list->item(row);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  item->setIcon(connected ? myConnectedIcon : myDisconnectedIcon);
  if ((!connected && myDisconnectSelection) || (connected && myConnectSelection)) toggleEnabled(item);
  myUpdating = false;
  return row;
}

void DtForeignAssistantConnectionsDialog::clear() {
  ui.foreignAssistantsListWidget->clear();
  myConnectSelection = myDisconnectSelection = false;
  setButtons(false, false, false);
}

void DtForeignAssistantConnectionsDialog::addConnection() {
  bool ok = false;
  QString name =
      QInputDialog::getText(this, tr("Add Foreign Assistant"), tr("Host Name"), QLineEdit::Normal, QString(), &ok);
  if (!ok) name.clear();
  if (name.isEmpty()) return;
  QListWidget* list = ui.foreignAssistantsListWidget;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(name + ",", Qt::CaseInsensitive)) return;
  QString address = DtAddrText(DtParseAddr(name));
  int row = addAssistantConnection(name, address, QString(), false);
  emit connectionAdded(name, address, QString());
  if (!myDisconnectSelection) list->item(row)->setCheckState(Qt::Checked);
}

void DtForeignAssistantConnectionsDialog::itemChanged(QListWidgetItem* item) {
  if (myUpdating) return;
  myUpdating = true;
  QListWidget* list = ui.foreignAssistantsListWidget;
  if (item->checkState() == Qt::Checked) {
    if (bears(item, myConnectedIcon) && !myDisconnectSelection) {
      myDisconnectSelection = true;
      setButtons(false, true, false);
      for (int i = 0; i < list->count(); ++i)
        if (bears(list->item(i), myDisconnectedIcon)) toggleEnabled(list->item(i));
    } else if (bears(item, myDisconnectedIcon) && !myConnectSelection) {
      myConnectSelection = true;
      setButtons(true, false, true);
      for (int i = 0; i < list->count(); ++i)
        if (bears(list->item(i), myConnectedIcon)) toggleEnabled(list->item(i));
    }
  } else {
    bool anyChecked = false;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->checkState() == Qt::Checked) anyChecked = true;
    if (!anyChecked) {
      returnToNoSelection();
      if (list->currentItem()) currentItemChanged(list->currentItem(), nullptr);
    }
  }
  myUpdating = false;
}

void DtForeignAssistantConnectionsDialog::returnToNoSelection() {
  setButtons(false, false, false);
  myConnectSelection = myDisconnectSelection = false;
  QListWidget* list = ui.foreignAssistantsListWidget;
  for (int i = 0; i < list->count(); ++i) list->item(i)->setFlags(list->item(i)->flags() | Qt::ItemIsEnabled);
}

void DtForeignAssistantConnectionsDialog::currentItemChanged(QListWidgetItem*, QListWidgetItem*) {}

void DtForeignAssistantConnectionsDialog::signalConnects() {
  QListWidget* list = ui.foreignAssistantsListWidget;
  for (int i = list->count() - 1; i >= 0; --i) {
    QListWidgetItem* item = list->item(i);
    if (item->checkState() != Qt::Checked || !bears(item, myDisconnectedIcon)) continue;
    QString a, b, c;
    getComponents(item->text(), a, b, c);
    emit makeConnection(a, b, c);
    item->setCheckState(Qt::Unchecked);
  }
}

void DtForeignAssistantConnectionsDialog::signalDisconnects() {
  QListWidget* list = ui.foreignAssistantsListWidget;
  for (int i = list->count() - 1; i >= 0; --i) {
    QListWidgetItem* item = list->item(i);
    if (item->checkState() != Qt::Checked || !bears(item, myConnectedIcon)) continue;
    QString a, b, c;
    getComponents(item->text(), a, b, c);
    emit breakConnection(a, b, c);
    item->setCheckState(Qt::Unchecked);
  }
}

void DtForeignAssistantConnectionsDialog::removeConnection() {
  QListWidget* list = ui.foreignAssistantsListWidget;
  for (int i = list->count() - 1; i >= 0; --i) {
    QListWidgetItem* item = list->item(i);
    if (item->checkState() != Qt::Checked) continue;
    QString a, b, c;
    getComponents(item->text(), a, b, c);
    emit connectionRemoved(a, b, c);
    delete list->takeItem(i);
  }
  returnToNoSelection();
}

void DtForeignAssistantConnectionsDialog::assistantConnected(DtAssistantInfo const& assistant) {
  QString address = DtAddrText(assistant.address());
  QString uuid = DtQText(DtUuidToUuidString(assistant.uuid()));
  QString interface = DtAddrText(assistant.localInterface());
  QListWidget* list = ui.foreignAssistantsListWidget;
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    if (item->text().contains(address + ",", Qt::CaseInsensitive)) {
      item->setText(makeAssistantText(uuid, address, interface));
      item->setIcon(myConnectedIcon);
      if (item->checkState() == Qt::Checked) item->setCheckState(Qt::Unchecked);
      return;
    }
  }
  addAssistantConnection(uuid, address, interface, true);
}

void DtForeignAssistantConnectionsDialog::assistantDisconnected(DtAssistantInfo const& assistant) {
  // Entries made by the Federations View and by assistantConnected carry the uuid (or the address) first: match
  // those by the address followed by a comma, as assistantConnected does, and by the host name text otherwise.
  QString address = DtAddrText(assistant.address());
  QString byName = makeAssistantText(DtQText(assistant.hostName()), address, DtAddrText(assistant.localInterface()));
  QListWidget* list = ui.foreignAssistantsListWidget;
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    if (item->text() == byName || item->text().contains(address + ",", Qt::CaseInsensitive)) {
      item->setIcon(myDisconnectedIcon);
      if (item->checkState() == Qt::Checked) item->setCheckState(Qt::Unchecked);
      return;
    }
  }
}
