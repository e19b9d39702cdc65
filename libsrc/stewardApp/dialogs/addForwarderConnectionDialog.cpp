#include "addForwarderConnectionDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "dialogText.h"
#include "federationsViewDialog.h"

void Ui_AddForwarderConnectionDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("AddForwarderConnectionDialog");
  dialog->setWindowModality(Qt::WindowModal);
  verticalLayout = new QVBoxLayout(dialog);
  verticalLayout->setObjectName("verticalLayout");
  connectionNameHBoxlLayout = new QHBoxLayout();
  connectionNameHBoxlLayout->setObjectName("connectionNameHBoxlLayout");
  connNameLabel = new QLabel(dialog);
  connNameLabel->setObjectName("connNameLabel");
  connectionNameHBoxlLayout->addWidget(connNameLabel);
  connNameComboBox = new QComboBox(dialog);
  connNameComboBox->setObjectName("connNameComboBox");
  connNameComboBox->setEditable(false);
  connNameComboBox->setInsertPolicy(QComboBox::InsertAlphabetically);
  connectionNameHBoxlLayout->addWidget(connNameComboBox, 1);
  verticalLayout->addLayout(connectionNameHBoxlLayout);
  connectionSeparatorHorizontalLayout = new QHBoxLayout();
  connectionSeparatorHorizontalLayout->setObjectName("connectionSeparatorHorizontalLayout");
  label = new QLabel(dialog);
  label->setObjectName("label");
  connectionSeparatorHorizontalLayout->addWidget(label);
  line = new QFrame(dialog);
  line->setObjectName("line");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  connectionSeparatorHorizontalLayout->addWidget(line, 1);
  verticalLayout->addLayout(connectionSeparatorHorizontalLayout);
  connectionInfoGridLayout = new QGridLayout();
  connectionInfoGridLayout->setObjectName("connectionInfoGridLayout");
  verticalLayout->addLayout(connectionInfoGridLayout, 1);
  okHBoxLayout = new QHBoxLayout();
  okHBoxLayout->setObjectName("okHBoxLayout");
  okHBoxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName("buttonBox");
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  okHBoxLayout->addWidget(buttonBox);
  verticalLayout->addLayout(okHBoxLayout);
  retranslateUi(dialog);
  QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
  QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
}

void Ui_AddForwarderConnectionDialog::retranslateUi(QDialog* dialog) {
  auto tr = [](char const* text) { return QCoreApplication::translate("AddForwarderConnectionDialog", text); };
  dialog->setWindowTitle(tr("Add Forwarder Connection"));
  connNameLabel->setText(tr("Connection Name:"));
  label->setText(tr("Connection Information"));
}

DtAddForwarderConnDialog::DtAddForwarderConnDialog(DtFederationsViewDialog* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags) {
  myPlaceholder = tr("No known connections available");
  ui.setupUi(this);
  ui.connNameComboBox->addItem(myPlaceholder);
  myModel = new QStandardItemModel(0, 2, this);
  myView = new QTreeView(this);
  myView->setModel(myModel);
  ui.connectionInfoGridLayout->addWidget(myView, 1, 0, 1, 2);
  myView->setAlternatingRowColors(true);
  QPalette shades = palette();
  shades.setColor(QPalette::AlternateBase, QColor(240, 240, 250, 255));
  setPalette(shades);
  for (int column = 0; column < 2; ++column) {
    auto* header = new QStandardItem(column == 0 ? tr("Attribute") : tr("Value"));
    header->setEditable(false);
    myModel->setHorizontalHeaderItem(column, header);
  }
  myView->expandAll();
  connect(ui.connNameComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(processConnectionSelection(int)));
  connect(ui.buttonBox, SIGNAL(accepted()), this, SLOT(selectConnection()));
  connect(ui.buttonBox, SIGNAL(rejected()), this, SLOT(cancelConnect()));
}

void DtAddForwarderConnDialog::clearTable() {
  myCurrentItem = nullptr;
  myModel->removeRows(0, myModel->rowCount());
}

void DtAddForwarderConnDialog::clearConnections() {
  ui.connNameComboBox->blockSignals(true);
  ui.connNameComboBox->clear();
  ui.connNameComboBox->addItem(myPlaceholder);
  ui.connNameComboBox->blockSignals(false);
  mySelectedIndex = -1;
  clearTable();
}

void DtAddForwarderConnDialog::addConnection(QString const& name, DtRtiConnectionInfo const& connection) {
  ui.connNameComboBox->blockSignals(true);
  ui.connNameComboBox->addItem(name);
  ui.connNameComboBox->blockSignals(false);
  myConnections[name] = connection;
  if (mySelectedIndex == -1) {
    ui.connNameComboBox->blockSignals(true);
    ui.connNameComboBox->removeItem(0);
    mySelectedIndex = 0;
    ui.connNameComboBox->setCurrentIndex(0);
    ui.connNameComboBox->blockSignals(false);
    processConnectionSelection(0);
  }
}

void DtAddForwarderConnDialog::processConnectionSelection(int index) {
  if (index < 0) return;
  clearTable();
  auto found = myConnections.find(ui.connNameComboBox->itemText(index));
  if (found == myConnections.end()) return;
  DtRtiConnectionInfo const& c = found->second;
  QColor black(Qt::black);
  addItem(tr("Host Name"), DtQText(c.hostName()), black);
  if (!c.publicAddress().isAnyAddr()) addItem(tr("Public TCP Address"), DtAddrText(c.publicAddress()), black);
  addItem(tr("TCP Address"), DtAddrText(c.tcpAddress()), black);
  addItem(tr("TCP Port"), QString::number(c.tcpPort()), black);
  addItem(tr("UDP Address"), DtAddrText(c.udpAddress()), black);
  addItem(tr("UDP Port"), QString::number(c.udpPort()), black);
  addItem(tr("UDP Interface"), DtAddrText(c.udpInterfaceAddr()), black);
  addItem(tr("Forwarder Port"), QString::number(c.forwarderPort()), black);
}

void DtAddForwarderConnDialog::selectConnection() {
  mySelectedIndex = ui.connNameComboBox->currentIndex();
  emit connectionSelected(ui.connNameComboBox->currentText());
}

void DtAddForwarderConnDialog::cancelConnect() { mySelectedIndex = -1; }

void DtAddForwarderConnDialog::addItem(QString const& label, QString const& value, QColor const& color) {
  auto* labelItem = new QStandardItem(label);
  auto* valueItem = new QStandardItem(value);
  labelItem->setEditable(false);
  valueItem->setEditable(false);
  QBrush brush = labelItem->foreground();
  brush.setColor(color);
  labelItem->setForeground(brush);
  valueItem->setForeground(brush);
  myModel->appendRow({labelItem, valueItem});
  myCurrentItem = labelItem;
  myView->resizeColumnToContents(0);
}

void DtAddForwarderConnDialog::addItem(QString const& label, QWidget* widget) {
  auto* labelItem = new QStandardItem(label);
  auto* valueItem = new QStandardItem(QString());
  labelItem->setEditable(false);
  valueItem->setEditable(false);
  myModel->appendRow({labelItem, valueItem});
  myCurrentItem = labelItem;
  myView->setIndexWidget(valueItem->index(), widget);
  myView->resizeColumnToContents(0);
}

void DtAddForwarderConnDialog::addSubItem(QString const& text, QColor const& color) {
  // Without a top-level row there is nothing to hang the row under: it is dropped.
  if (!myCurrentItem) return;
  auto* empty = new QStandardItem();
  auto* valueItem = new QStandardItem(text);
  empty->setEditable(false);
  valueItem->setEditable(false);
  QBrush brush = empty->foreground();
  brush.setColor(color);
  empty->setForeground(brush);
  valueItem->setForeground(brush);
  myCurrentItem->appendRow({empty, valueItem});
  myView->resizeColumnToContents(0);
  myView->expandAll();
}

void DtAddForwarderConnDialog::removeItem(QString const& label) {
  for (int row = myModel->rowCount() - 1; row >= 0; --row) {
    QStandardItem* item = myModel->item(row, 0);
    if (item && item->text() == label) {
      if (item == myCurrentItem) myCurrentItem = nullptr;
      myModel->removeRow(row);
    }
  }
}
