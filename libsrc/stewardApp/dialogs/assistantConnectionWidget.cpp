/*
 * Builds a dialog around three input fields and converts between them and a
 * DtAssistantConnectionStruct. The constructor lays out the widgets and attaches the port
 * validator; a caller then fills the fields through one of the two setters and reads the result
 * back with connection(). The protocol travels purely as a combo box position, so the order of the
 * two items has to agree with the values of DtAssistantConnectionType.
 */
#include "assistantConnectionWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogText.h"

void Ui_NewAssistantConnectionDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("NewAssistantConnectionDialog");
  dialog->setWindowModality(Qt::WindowModal);
  auto* outer = new QVBoxLayout(dialog);
  formLayoutWidget = new QWidget(dialog);
  formLayoutWidget->setObjectName("formLayoutWidget");
  formLayout = new QFormLayout(formLayoutWidget);
  formLayout->setObjectName("formLayout");
  formLayout->setContentsMargins(0, 0, 0, 0);
  ipAddressLabel = new QLabel(formLayoutWidget);
  ipAddressLabel->setObjectName("ipAddressLabel");
  ipAddressLineEdit = new QLineEdit(formLayoutWidget);
  ipAddressLineEdit->setObjectName("ipAddressLineEdit");
  formLayout->addRow(ipAddressLabel, ipAddressLineEdit);
  protocolLabel = new QLabel(formLayoutWidget);
  protocolLabel->setObjectName("protocolLabel");
  protocolComboBox = new QComboBox(formLayoutWidget);
  protocolComboBox->setObjectName("protocolComboBox");
  // Both items are added empty because retranslateUi sets their texts by index 0 and 1; they have
  // to exist before it runs.
  protocolComboBox->addItem(QString());
  protocolComboBox->addItem(QString());
  formLayout->addRow(protocolLabel, protocolComboBox);
  portLabel = new QLabel(formLayoutWidget);
  portLabel->setObjectName("portLabel");
  portLineEdit = new QLineEdit(formLayoutWidget);
  portLineEdit->setObjectName("portLineEdit");
  formLayout->addRow(portLabel, portLineEdit);
  outer->addWidget(formLayoutWidget);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName("buttonBox");
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  outer->addWidget(buttonBox);
  retranslateUi(dialog);
  QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
  QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
}

void Ui_NewAssistantConnectionDialog::retranslateUi(QDialog* dialog) {
  auto tr = [](char const* text) { return QCoreApplication::translate("NewAssistantConnectionDialog", text); };
  dialog->setWindowTitle(tr("Assistant Connection"));
  ipAddressLabel->setText(tr("IP Address"));
  protocolLabel->setText(tr("Protocol"));
  protocolComboBox->setItemText(0, tr("UDP"));
  protocolComboBox->setItemText(1, tr("TCP"));
  portLabel->setText(tr("Port"));
}

DtAssistantConnectionWidget::DtAssistantConnectionWidget(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      myValidator(new QIntValidator(0, 65535, this)),
      myUi(new Ui_NewAssistantConnectionDialog) {
  myUi->setupUi(this);
  initialize();
}

// The validator is a child of this dialog, but deleting it here detaches it first, so Qt's child
// cleanup does not delete it a second time. The Ui struct only holds pointers; the widgets
// themselves belong to the dialog.
DtAssistantConnectionWidget::~DtAssistantConnectionWidget() {
  delete myUi;
  delete myValidator;
}

// Empty text counts as unfinished input for the validator, so the field can still be blank;
// connection() then reads port 0.
void DtAssistantConnectionWidget::initialize() { myUi->portLineEdit->setValidator(myValidator); }

void DtAssistantConnectionWidget::setFieldsForNewConnection(int port) {
  myUi->ipAddressLineEdit->clear();
  // Index 1 is TCP, the default for a new link.
  myUi->protocolComboBox->setCurrentIndex(1);
  myUi->portLineEdit->setText(QString::number(port));
  myUi->ipAddressLineEdit->setFocus();
}

void DtAssistantConnectionWidget::setFields(DtAssistantConnectionStruct const& record) {
  myUi->ipAddressLineEdit->setText(DtAddrText(record.publicAddress));
  myUi->protocolComboBox->setCurrentIndex(static_cast<int>(record.connectionType));
  myUi->portLineEdit->setText(QString::number(record.port));
}

// The reverse of setFields: the combo index is cast back to the enumeration, and toUInt gives 0
// for text that is not a number.
DtAssistantConnectionStruct DtAssistantConnectionWidget::connection() const {
  DtAssistantConnectionStruct record;
  record.publicAddress = DtParseAddr(myUi->ipAddressLineEdit->text());
  record.connectionType = static_cast<DtAssistantConnectionType>(myUi->protocolComboBox->currentIndex());
  record.port = myUi->portLineEdit->text().toUInt();
  return record;
}
