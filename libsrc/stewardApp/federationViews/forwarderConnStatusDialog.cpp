// The forwarder's waiting dialog: its form, the rows of the awaited forwarders and the two answers.

#include "forwarderConnStatusDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QString const DtForwarderConnStatusDialog::theConnectedText("Connected!");
QString const DtForwarderConnStatusDialog::theNotConnectedText("Waiting for connection...");

void Ui_ForwarderConnStatusDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("ForwarderConnStatusDialog");
  dialog->resize(499, 300);
  verticalLayout = new QVBoxLayout(dialog);
  verticalLayout->setObjectName("verticalLayout");
  forwarderConnStatusLabel = new QLabel(dialog);
  forwarderConnStatusLabel->setObjectName("forwarderConnStatusLabel");
  forwarderConnStatusLabel->setWordWrap(true);
  verticalLayout->addWidget(forwarderConnStatusLabel);
  treeWidget = new QTreeWidget(dialog);
  treeWidget->setObjectName("treeWidget");
  treeWidget->setColumnCount(4);
  verticalLayout->addWidget(treeWidget);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName("buttonBox");
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  verticalLayout->addWidget(buttonBox);
  retranslateUi(dialog);
}

void Ui_ForwarderConnStatusDialog::retranslateUi(QDialog* dialog) {
  auto tr = [](char const* text) { return QCoreApplication::translate("ForwarderConnStatusDialog", text); };
  dialog->setWindowTitle(tr("Waiting for Hubrelay Connections..."));
  forwarderConnStatusLabel->setText(
      tr("The Hubrelay is attempting to establish connections with the other Hubrelays configured in the routes "
         "file. Until all Hubrelay connections have been established no federates or dorazads will be able to "
         "connect to this Hubrelay."));
  QTreeWidgetItem* header = treeWidget->headerItem();
  char const* const titles[] = {"Forwarder Name", "Address", "Port", "Connection Status"};
  char const* const tips[] = {"The name given to the Forwarder in the routes file", "The IP address of the Forwarder",
                              "The port of the Forwarder",
                              "Whether the connection to this Forwarder has yet been established"};
  for (int column = 0; column < 4; ++column) {
    header->setText(column, tr(titles[column]));
    header->setToolTip(column, tr(tips[column]));
  }
}

DtForwarderConnStatusDialog::DtForwarderConnStatusDialog(int compId, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), myCompId(compId) {
  ui.setupUi(this);
  ui.buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Do Not Wait"));
  ui.buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Shut Down"));
  connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &DtForwarderConnStatusDialog::processShutDown);
  connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &DtForwarderConnStatusDialog::processDoNotWait);
}

void DtForwarderConnStatusDialog::updateForwarderList(DtAssistantAwaitingForwardersMsg::Forwarders const& forwarders) {
  auto fill = [](QTreeWidgetItem* row, std::pair<QORRti::DtInetAddr, int> const& key, DtNameAndConnStatus const& s) {
    row->setText(0, QString::fromLatin1(s.name.c_str()));
    row->setText(1, QString::fromLatin1(key.first.toDtString(false).c_str()));
    row->setText(2, QString::number(key.second));
    row->setText(3, s.connected ? theConnectedText : theNotConnectedText);
    row->setForeground(3, QBrush(s.connected ? Qt::green : Qt::red));
  };
  QTreeWidget* tree = ui.treeWidget;
  if (tree->topLevelItemCount() == 0) {
    QList<QTreeWidgetItem*> rows;
    for (auto const& [key, status] : forwarders) {
      auto* row = new QTreeWidgetItem();
      fill(row, key, status);
      rows.append(row);
    }
    tree->addTopLevelItems(rows);
    return;
  }
  for (auto const& [key, status] : forwarders) {
    QList<QTreeWidgetItem*> found =
        tree->findItems(QString::fromLatin1(status.name.c_str()), Qt::MatchExactly | Qt::MatchCaseSensitive, 0);
    if (!found.isEmpty()) fill(found.front(), key, status);
  }
}

bool DtForwarderConnStatusDialog::confirm(QString const& title, QString const& text) {
  return QMessageBox::question(this, title, text, QMessageBox::No | QMessageBox::Yes) == QMessageBox::Yes;
}

void DtForwarderConnStatusDialog::processShutDown() {
  if (confirm(tr("Shut down Hubrelay?"), tr("This will shut down the Hubrelay. Are you sure?"))) reject();
}

void DtForwarderConnStatusDialog::processDoNotWait() {
  if (confirm(tr("Proceed without waiting?"),
              tr("This Hubrelay will proceed without waiting for unconnected Hubrelays. It will not be able to "
                 "connect to these Hubrelays later. Are you sure?")))
    accept();
}
