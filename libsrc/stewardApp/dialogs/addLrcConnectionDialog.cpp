#include "addLrcConnectionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "advancedForwarderOptionsWidget.h"
#include "tabOrder.h"

void Ui_AddLrcConnectionDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("AddLrcConnectionDialog");
  dialog->setWindowModality(Qt::WindowModal);
  mainVBoxLayout = new QVBoxLayout(dialog);
  mainVBoxLayout->setObjectName("mainVBoxLayout");
  auto* grid = new QGridLayout();
  int row = 0;
  auto addRow = [&](QWidget* label, QWidget* field, int indent) {
    if (indent) {
      auto* box = new QHBoxLayout();
      box->addSpacing(indent);
      box->addWidget(label);
      grid->addLayout(box, row, 0);
    } else {
      grid->addWidget(label, row, 0);
    }
    grid->addWidget(field, row, 1);
    ++row;
  };
  auto makeCombo = [&](char const* name) {
    auto* box = new QComboBox(dialog);
    box->setObjectName(name);
    box->setEditable(true);
    return box;
  };
  auto makeLabel = [&](char const* name) {
    auto* label = new QLabel(dialog);
    label->setObjectName(name);
    return label;
  };
  auto makeEdit = [&](char const* name) {
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(name);
    return edit;
  };
  connNameLabel = makeLabel("connNameLabel");
  connNameLineEdit = makeEdit("connNameLineEdit");
  addRow(connNameLabel, connNameLineEdit, 0);
  hostLabel = makeLabel("hostLabel");
  hostComboBox = makeCombo("hostComboBox");
  addRow(hostLabel, hostComboBox, 0);
  useDorazadCheckBox = new QCheckBox(dialog);
  useDorazadCheckBox->setObjectName("useDorazadCheckBox");
  grid->addWidget(useDorazadCheckBox, row++, 0, 1, 2);
  tcpServerAddrLabel = makeLabel("tcpServerAddrLabel");
  tcpServerAddrComboBox = makeCombo("tcpServerAddrComboBox");
  addRow(tcpServerAddrLabel, tcpServerAddrComboBox, 20);
  tcpPortLabel = makeLabel("tcpPortLabel");
  tcpPortLineEdit = makeEdit("tcpPortLineEdit");
  addRow(tcpPortLabel, tcpPortLineEdit, 20);
  udpPortLabel = makeLabel("udpPortLabel");
  udpAddrLineEdit = makeEdit("udpAddrLineEdit");
  addRow(udpPortLabel, udpAddrLineEdit, 0);
  udpIpLabel = makeLabel("udpIpLabel");
  udpPortLineEdit = makeEdit("udpPortLineEdit");
  addRow(udpIpLabel, udpPortLineEdit, 0);
  udpInterfaceLabel = makeLabel("udpInterfaceLabel");
  udpInterfaceComboBox = makeCombo("udpInterfaceComboBox");
  addRow(udpInterfaceLabel, udpInterfaceComboBox, 0);
  grid->setColumnStretch(1, 1);
  mainVBoxLayout->addLayout(grid);
  line = new QFrame(dialog);
  line->setObjectName("line");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  mainVBoxLayout->addWidget(line);
  auto* family = new QHBoxLayout();
  useIPv4RadioButton = new QRadioButton(dialog);
  useIPv4RadioButton->setObjectName("useIPv4RadioButton");
  useIPv4RadioButton->setChecked(true);
  family->addWidget(useIPv4RadioButton);
  useIPv6RadioButton = new QRadioButton(dialog);
  useIPv6RadioButton->setObjectName("useIPv6RadioButton");
  family->addWidget(useIPv6RadioButton);
  family->addStretch(1);
  mainVBoxLayout->addLayout(family);
  mainVBoxLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
  auto* buttons = new QHBoxLayout();
  advancedButton = new QPushButton(dialog);
  advancedButton->setObjectName("advancedButton");
  buttons->addWidget(advancedButton);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName("buttonBox");
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->addWidget(buttonBox, 1);
  mainVBoxLayout->addLayout(buttons);
  DtSetTabOrder({udpAddrLineEdit, udpPortLineEdit, udpInterfaceComboBox, buttonBox, useIPv6RadioButton, advancedButton,
                 useIPv4RadioButton});
  retranslateUi(dialog);
  QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
  QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
  QObject::connect(advancedButton, SIGNAL(released()), dialog, SLOT(toggleAdvanced()));
}

void Ui_AddLrcConnectionDialog::retranslateUi(QDialog* dialog) {
  auto tr = [](char const* text) { return QCoreApplication::translate("AddLrcConnectionDialog", text); };
  dialog->setWindowTitle(tr("Add RTI Connection"));
  connNameLabel->setText(tr("Connection Name:   "));
  auto tip = [](QWidget* label, QWidget* field, QString const& text) {
    label->setToolTip(text);
    field->setToolTip(text);
  };
  hostLabel->setText(tr("Host Name:"));
  tip(hostLabel, hostComboBox,
      tr("Host name or IP address of the computer whose information is used to initialize this connection."));
  useDorazadCheckBox->setText(tr("Use dorazad/Forwarder"));
  useDorazadCheckBox->setToolTip(
      tr("Use dorazad to synchronize federation wide activities and Hubrelay to support reliable transport."));
  tcpServerAddrLabel->setText(tr("TCP Address"));
  tip(tcpServerAddrLabel, tcpServerAddrComboBox, tr("IP address for TCP connection (reliable transport)"));
  tcpPortLabel->setText(tr("TCP Port:"));
  tip(tcpPortLabel, tcpPortLineEdit, tr("Port for TCP connection (reliable transport)"));
  udpPortLabel->setText(tr("UDP Destination Address:"));
  tip(udpPortLabel, udpAddrLineEdit, tr("Broadcast or multicast address for UDP connection (best effort transport)"));
  udpIpLabel->setText(tr("UDP Port:"));
  tip(udpIpLabel, udpPortLineEdit, tr("Port for UDP connection (best effort transport)."));
  udpInterfaceLabel->setText(tr("UDP Interface Address:"));
  tip(udpInterfaceLabel, udpInterfaceComboBox,
      tr("Local interface address for the UDP connection (best effort transport)."));
  useIPv4RadioButton->setText(tr("Use IPv4"));
  useIPv4RadioButton->setToolTip(tr("Use IPv4 address format"));
  useIPv6RadioButton->setText(tr("Use IPv6"));
  useIPv6RadioButton->setToolTip(tr("Use IPv6 address format"));
  advancedButton->setText(tr("Advanced"));
}

DtAssistantAddLrcConnDialog::DtAssistantAddLrcConnDialog(DtAssistantConnQueryWidget* owner, Qt::WindowFlags flags)
    : DtAssistantAddConnDialog(owner, flags) {
  ui.setupUi(this);
  myHostBox = ui.hostComboBox;
  myUdpDestination = ui.udpAddrLineEdit;
  myUdpInterfaceBox = ui.udpInterfaceComboBox;
  ui.udpAddrLineEdit->setValidator(new QRegExpValidator(QRegExp("^[0-9.:a-fA-F]{3,39}$"), this));
  auto* ports = new QIntValidator(0, 65535, this);
  ui.udpPortLineEdit->setValidator(ports);
  ui.tcpPortLineEdit->setValidator(ports);
  ui.connNameLineEdit->setValidator(new QRegExpValidator(QRegExp("[^;]+"), this));
  myInterfaceBoxes << ui.tcpServerAddrComboBox << ui.udpInterfaceComboBox;
  myAdvanced = new DtAssistantAdvancedForwarderOptionsWidget(this);
  myAdvanced->hide();
  toggleAdvanced();
  connect(ui.hostComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(resetNetworkInterfaces(int)));
  connect(ui.udpInterfaceComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(selectUdpInterface(int)));
  connect(ui.connNameLineEdit, SIGNAL(textEdited(QString)), this, SLOT(disableDefaultConnName()));
  connect(ui.useDorazadCheckBox, SIGNAL(toggled(bool)), this, SLOT(useDorAzadClicked(bool)));
  connect(ui.useDorazadCheckBox, SIGNAL(toggled(bool)), this, SLOT(udpateDefaultConnName()));
  connect(ui.hostComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(udpateDefaultConnName()));
  connect(ui.hostComboBox, SIGNAL(editTextChanged(QString)), this, SLOT(udpateDefaultConnName()));
  connect(ui.buttonBox, SIGNAL(accepted()), this, SLOT(storeNextDefaultConnNum()));
  connect(ui.buttonBox, SIGNAL(rejected()), this, SLOT(clearDefaultConnNum()));
  connect(ui.useIPv4RadioButton, SIGNAL(clicked(bool)), this, SLOT(ipV4Clicked(bool)));
  connect(ui.useIPv6RadioButton, SIGNAL(clicked(bool)), this, SLOT(ipV6Clicked(bool)));
}

void DtAssistantAddLrcConnDialog::setData(QString const& hostName, QString const& tcpAddress, int tcpPort,
                                          QString const& udpAddress, int udpPort, QString const& udpInterface,
                                          QString const& otherForwarder, int forwarderPort, bool useDorazad,
                                          bool useIpv4) {
  myUseIpv4 = useIpv4;
  ui.useIPv4RadioButton->setChecked(useIpv4);
  ui.useIPv6RadioButton->setChecked(!useIpv4);
  rebuildHostList(hostName);
  ui.useDorazadCheckBox->setChecked(useDorazad);
  ui.tcpPortLineEdit->setEnabled(useDorazad);
  ui.tcpServerAddrComboBox->setEnabled(useDorazad);
  int tcpIndex = ui.tcpServerAddrComboBox->findText(tcpAddress, Qt::MatchFixedString);
  if (tcpIndex >= 0) {
    ui.tcpServerAddrComboBox->setCurrentIndex(tcpIndex);
    if (QLineEdit* edit = ui.tcpServerAddrComboBox->lineEdit()) edit->setReadOnly(true);
  }
  ui.tcpPortLineEdit->setText(tcpPort > 0 ? QString::number(tcpPort) : QString());
  ui.udpAddrLineEdit->setText(udpAddress);
  ui.udpPortLineEdit->setText(udpPort > 0 ? QString::number(udpPort) : QString());
  chooseUdpInterface(udpInterface, udpAddress);
  myAdvanced->setDistributedForwarderPort(forwarderPort);
  myAdvanced->setAddressOfOtherForwarder(otherForwarder.isEmpty() ? QString("") : otherForwarder);
  myAdvanced->setSpecifyAdditionalConnection(!otherForwarder.isEmpty());
  enableDefaultConnName();
  udpateDefaultConnName();
}

void DtAssistantAddLrcConnDialog::setName(QString const& name) {
  disableDefaultConnName();
  ui.connNameLineEdit->setText(name);
}

void DtAssistantAddLrcConnDialog::getData(QString& name, QString& hostName, QString& tcpAddress, int& tcpPort,
                                          QString& udpAddress, int& udpPort, QString& udpInterface,
                                          QString& otherForwarder, int& forwarderPort, bool& useDorazad) {
  useDorazad = ui.useDorazadCheckBox->isChecked();
  hostName = ui.hostComboBox->currentText().trimmed();
  udpAddress = ui.udpAddrLineEdit->text();
  udpPort = ui.udpPortLineEdit->text().toInt();
  udpInterface = ui.udpInterfaceComboBox->currentText();
  if (useDorazad) {
    tcpAddress = ui.tcpServerAddrComboBox->currentText();
    tcpPort = ui.tcpPortLineEdit->text().toInt();
  } else {
    tcpAddress = QString();
    tcpPort = 0;
  }
  forwarderPort = myAdvanced->distributedForwarderPort();
  otherForwarder = myAdvanced->specifyAdditionalConnection() ? myAdvanced->addressOfOtherForwarder() : QString("");
  name = ui.connNameLineEdit->text();
}

void DtAssistantAddLrcConnDialog::udpateDefaultConnName() {
  QString name;
  bool made = ui.useDorazadCheckBox->isChecked()
                  ? getDefaultDorazadConnName(name, ui.hostComboBox->currentText().trimmed())
                  : getDefaultLightweightConnName(name);
  if (made) ui.connNameLineEdit->setText(name);
}

void DtAssistantAddLrcConnDialog::useDorAzadClicked(bool on) {
  myUseDorazad = on;
  redraw();
}

void DtAssistantAddLrcConnDialog::toggleAdvanced() {
  myShowAdvanced = !myShowAdvanced;
  redraw();
}

void DtAssistantAddLrcConnDialog::redraw() {
  ui.advancedButton->setEnabled(myUseDorazad);
  bool showAdvanced = myUseDorazad && myShowAdvanced;
  ui.tcpPortLineEdit->setEnabled(myUseDorazad);
  ui.tcpServerAddrComboBox->setEnabled(myUseDorazad);
  if (showAdvanced) {
    if (ui.mainVBoxLayout->indexOf(myAdvanced) < 0) ui.mainVBoxLayout->addWidget(myAdvanced, 0);
    myAdvanced->show();
  } else {
    ui.mainVBoxLayout->removeWidget(myAdvanced);
    myAdvanced->hide();
  }
  ui.mainVBoxLayout->activate();
  adjustSize();
}
