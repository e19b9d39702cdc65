/*
 * Builds the form for one forwarder-based connection and moves its values in and out. The
 * constructor creates the widgets, hands the shared ones to the base class and then wires the
 * signals, so that host, address family and UDP interface changes run the base class logic. A
 * caller fills the form with setData, may then call setName to put an existing name in place of
 * the default, and reads the result with getData. Settings for a further forwarder live in a
 * separate panel that the Advanced button shows or hides.
 */
#include "addDorazadConnectionDialog.h"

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
#include <QVBoxLayout>

#include "advancedForwarderOptionsWidget.h"
#include "tabOrder.h"

void Ui_AddDorazadConnectionDialog::setupUi(QDialog* dialog) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("AddDorazadConnectionDialog");
  dialog->setWindowModality(Qt::WindowModal);
  vboxLayout = new QVBoxLayout(dialog);
  vboxLayout->setObjectName("vboxLayout");
  gridLayout = new QGridLayout();
  gridLayout->setObjectName("gridLayout");
  int row = 0;
  // Puts a label and its field on the next grid row. The label pointer is taken by reference
  // because the new label has to end up in the form's member, which retranslateUi uses later.
  auto add = [&](QLabel*& label, char const* labelName, QWidget* field) {
    label = new QLabel(dialog);
    label->setObjectName(labelName);
    gridLayout->addWidget(label, row, 0);
    gridLayout->addWidget(field, row, 1);
    ++row;
  };
  auto combo = [&](char const* name) {
    auto* box = new QComboBox(dialog);
    box->setObjectName(name);
    // An editable box has a line edit, which the dialog code later sets to read-only once a listed
    // entry is selected; without this, lineEdit() would return null.
    box->setEditable(true);
    return box;
  };
  auto edit = [&](char const* name) {
    auto* e = new QLineEdit(dialog);
    e->setObjectName(name);
    return e;
  };
  connNameLineEdit = edit("connNameLineEdit");
  add(connNameLabel, "connNameLabel", connNameLineEdit);
  hostName = combo("hostName");
  add(hostHeaderLabel, "hostHeaderLabel", hostName);
  tcpServerAddrComboBox = combo("tcpServerAddrComboBox");
  add(tcpServerAddrLabel, "tcpServerAddrLabel", tcpServerAddrComboBox);
  tcpPortLineEdit = edit("tcpPortLineEdit");
  add(tcpPortLabel, "tcpPortLabel", tcpPortLineEdit);
  udpAddrLineEdit = edit("udpAddrLineEdit");
  add(udpIpLabel, "udpIpLabel", udpAddrLineEdit);
  udpPortLineEdit = edit("udpPortLineEdit");
  add(udpPortLabel, "udpPortLabel", udpPortLineEdit);
  udpInterfaceComboBox = combo("udpInterfaceComboBox");
  add(udpInterfaceLabel, "udpInterfaceLabel", udpInterfaceComboBox);
  line = new QFrame(dialog);
  line->setObjectName("line");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  gridLayout->addWidget(line, row++, 0, 1, 2);
  useIPv4RadioButton = new QRadioButton(dialog);
  useIPv4RadioButton->setObjectName("useIPv4RadioButton");
  // Agrees with the initial value of myUseIpv4 in the base class.
  useIPv4RadioButton->setChecked(true);
  useIPv6RadioButton = new QRadioButton(dialog);
  useIPv6RadioButton->setObjectName("useIPv6RadioButton");
  gridLayout->addWidget(useIPv4RadioButton, row, 0);
  gridLayout->addWidget(useIPv6RadioButton, row, 1);
  gridLayout->setColumnStretch(1, 1);
  vboxLayout->addLayout(gridLayout);
  hboxLayout = new QHBoxLayout();
  hboxLayout->setObjectName("hboxLayout");
  advancedButton = new QPushButton(dialog);
  advancedButton->setObjectName("advancedButton");
  hboxLayout->addWidget(advancedButton);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName("buttonBox");
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  hboxLayout->addWidget(buttonBox, 1);
  vboxLayout->addLayout(hboxLayout);
  // Runs after all the widgets exist and puts the button box ahead of the address family buttons,
  // which differs from the order on screen.
  DtSetTabOrder({connNameLineEdit, hostName, tcpServerAddrComboBox, tcpPortLineEdit, udpAddrLineEdit, udpPortLineEdit,
                 udpInterfaceComboBox, buttonBox, useIPv4RadioButton, useIPv6RadioButton, advancedButton});
  // Sets every visible text, so it has to come after the widgets are created; the texts are kept
  // apart so they can be set again without rebuilding the form.
  retranslateUi(dialog);
  // These connections are made before those in the constructor, and Qt calls slots in the order of
  // connection. On OK, accept() therefore runs first and storeNextDefaultConnNum after it, though
  // still before a running exec() returns.
  QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
  QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
  // The slot is looked up by name at run time, since dialog is only a QDialog here; the class
  // passed in must have a toggleAdvanced slot.
  QObject::connect(advancedButton, SIGNAL(clicked()), dialog, SLOT(toggleAdvanced()));
}

void Ui_AddDorazadConnectionDialog::retranslateUi(QDialog* dialog) {
  auto tr = [](char const* text) { return QCoreApplication::translate("AddDorazadConnectionDialog", text); };
  auto set = [](QLabel* label, QWidget* field, QString const& text, QString const& tip) {
    label->setText(text);
    label->setToolTip(tip);
    field->setToolTip(tip);
  };
  dialog->setWindowTitle(tr("Add New RTI Connection"));
  set(connNameLabel, connNameLineEdit, tr("Connection Name:"), tr("Unique name for connection configuration"));
  set(hostHeaderLabel, hostName, tr("Host Name:"),
      tr("Host name or IP address of the computer whose information is used to initialize this connection."));
  set(tcpServerAddrLabel, tcpServerAddrComboBox, tr("TCP Address:"),
      tr("IP address for TCP connection (reliable transport)"));
  set(tcpPortLabel, tcpPortLineEdit, tr("TCP Port:"), tr("Port for TCP connection (reliable transport)"));
  set(udpIpLabel, udpAddrLineEdit, tr("UDP Destination Address:"),
      tr("Broadcast or multicast address for UDP connection (best effort transport)"));
  set(udpPortLabel, udpPortLineEdit, tr("UDP Port:"), tr("Port for UDP connection (best effort transport)."));
  set(udpInterfaceLabel, udpInterfaceComboBox, tr("UDP Interface Address:"),
      tr("Local interface address for UDP connection (best effort transport)."));
  useIPv4RadioButton->setText(tr("Use IPv4"));
  useIPv4RadioButton->setToolTip(tr("Use IPv4 address format"));
  useIPv6RadioButton->setText(tr("Use IPv6"));
  useIPv6RadioButton->setToolTip(tr("Use IPv6 address format"));
  advancedButton->setText(tr("Advanced"));
}

DtAssistantAddDorazadConnDialog::DtAssistantAddDorazadConnDialog(DtAssistantConnQueryWidget* owner,
                                                                 Qt::WindowFlags flags)
    : DtAssistantAddConnDialog(owner, flags) {
  // Must come first: the base class pointers, validators and connections below all use widgets
  // made here.
  ui.setupUi(this);
  myHostBox = ui.hostName;
  myUdpDestination = ui.udpAddrLineEdit;
  myUdpInterfaceBox = ui.udpInterfaceComboBox;
  // Limits the characters and the length, not the form of the address. The 39 is the longest full
  // IPv6 text: 8 groups of 4 digits plus 7 colons.
  ui.udpAddrLineEdit->setValidator(new QRegExpValidator(QRegExp("^[0-9.:a-fA-F]{3,39}$"), this));
  // One validator serves both port fields, so it belongs to the dialog and not to either field.
  // The range is that of a 16-bit port number.
  auto* ports = new QIntValidator(0, 65535, this);
  ui.udpPortLineEdit->setValidator(ports);
  ui.tcpPortLineEdit->setValidator(ports);
  ui.connNameLineEdit->setValidator(new QRegExpValidator(QRegExp("[^;]+"), this));
  // Both boxes are refilled with the addresses of the chosen host whenever the host or the address
  // family changes.
  myInterfaceBoxes << ui.tcpServerAddrComboBox << ui.udpInterfaceComboBox;
  myAdvanced = new DtAssistantAdvancedForwarderOptionsWidget(this);
  myAdvanced->hide();
  // The call flips myShowAdvanced before acting on it, so the panel starts in the state opposite
  // to the member's initial value.
  toggleAdvanced();
  connect(ui.hostName, SIGNAL(currentIndexChanged(int)), this, SLOT(resetNetworkInterfaces(int)));
  connect(ui.udpInterfaceComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(selectUdpInterface(int)));
  // textEdited fires for typing but not for setText, so filling in a default name doesn't switch
  // default names off.
  connect(ui.connNameLineEdit, SIGNAL(textEdited(QString)), this, SLOT(disableDefaultConnName()));
  connect(ui.buttonBox, SIGNAL(accepted()), this, SLOT(storeNextDefaultConnNum()));
  connect(ui.buttonBox, SIGNAL(rejected()), this, SLOT(clearDefaultConnNum()));
  // clicked likewise comes from the user and not from setChecked, so setData can set the buttons
  // without starting a refill. Both buttons are connected because only the one pressed emits it.
  connect(ui.useIPv4RadioButton, SIGNAL(clicked(bool)), this, SLOT(ipV4Clicked(bool)));
  connect(ui.useIPv6RadioButton, SIGNAL(clicked(bool)), this, SLOT(ipV6Clicked(bool)));
}

// The order matters. The address family is set before the host list is rebuilt, because the
// rebuild fetches interfaces for that family; the addresses are selected only once the lists are
// filled; and the UDP destination is in place before chooseUdpInterface checks it. The end turns
// default names on again and overwrites the name, so setName must come after this call.
void DtAssistantAddDorazadConnDialog::setData(QString const& hostName, QString const& tcpAddress, int tcpPort,
                                              QString const& udpAddress, int udpPort, QString const& udpInterface,
                                              QString const& otherForwarder, int forwarderPort, bool useIpv4) {
  myUseIpv4 = useIpv4;
  ui.useIPv4RadioButton->setChecked(useIpv4);
  ui.useIPv6RadioButton->setChecked(!useIpv4);
  rebuildHostList(hostName);
  int tcpIndex = ui.tcpServerAddrComboBox->findText(tcpAddress, Qt::MatchFixedString);
  // An address that is not in the list leaves the first entry selected and the box open to typing.
  if (tcpIndex >= 0) {
    ui.tcpServerAddrComboBox->setCurrentIndex(tcpIndex);
    if (QLineEdit* edit = ui.tcpServerAddrComboBox->lineEdit()) edit->setReadOnly(true);
  }
  // A port of 0 or less shows as a blank field, and getData reads a blank back as 0, so -1 returns
  // as 0 while 7000 returns unchanged.
  ui.tcpPortLineEdit->setText(tcpPort > 0 ? QString::number(tcpPort) : QString());
  ui.udpAddrLineEdit->setText(udpAddress);
  ui.udpPortLineEdit->setText(udpPort > 0 ? QString::number(udpPort) : QString());
  chooseUdpInterface(udpInterface, udpAddress);
  myAdvanced->setDistributedForwarderPort(forwarderPort);
  myAdvanced->setAddressOfOtherForwarder(otherForwarder.isEmpty() ? QString("") : otherForwarder);
  // The option is ticked exactly when there is an address for the other forwarder.
  myAdvanced->setSpecifyAdditionalConnection(!otherForwarder.isEmpty());
  enableDefaultConnName();
  udpateDefaultConnName();
}

void DtAssistantAddDorazadConnDialog::setName(QString const& name) {
  // Needed because setText doesn't emit textEdited; otherwise accepting the dialog would use up a
  // default number for a name that was given.
  disableDefaultConnName();
  ui.connNameLineEdit->setText(name);
}

// The UDP address may differ from the one given to setData, as the interface check can replace it.
void DtAssistantAddDorazadConnDialog::getData(QString& name, QString& hostName, QString& tcpAddress, int& tcpPort,
                                              QString& udpAddress, int& udpPort, QString& udpInterface,
                                              QString& otherForwarder, int& forwarderPort) {
  hostName = ui.hostName->currentText();
  tcpAddress = ui.tcpServerAddrComboBox->currentText();
  tcpPort = ui.tcpPortLineEdit->text().toInt();
  udpPort = ui.udpPortLineEdit->text().toInt();
  udpAddress = ui.udpAddrLineEdit->text();
  udpInterface = ui.udpInterfaceComboBox->currentText();
  forwarderPort = myAdvanced->distributedForwarderPort();
  // Unticking the option drops the address, even if it is still in the panel's field.
  otherForwarder = myAdvanced->specifyAdditionalConnection() ? myAdvanced->addressOfOtherForwarder() : QString("");
  name = ui.connNameLineEdit->text();
}

void DtAssistantAddDorazadConnDialog::udpateDefaultConnName() {
  QString name;
  // With default names off the getter returns false, and the text in the field is left alone.
  if (getDefaultDorazadConnName(name, ui.hostName->currentText())) ui.connNameLineEdit->setText(name);
}

void DtAssistantAddDorazadConnDialog::toggleAdvanced() {
  myShowAdvanced = !myShowAdvanced;
  if (myShowAdvanced) {
    ui.vboxLayout->addWidget(myAdvanced, 0);
    myAdvanced->show();
  } else {
    // removeWidget only takes the panel out of the layout; it remains a child of the dialog and
    // would stay visible without hide().
    ui.vboxLayout->removeWidget(myAdvanced);
    myAdvanced->hide();
  }
  // The layout is recalculated first so that adjustSize works from the size with or without the
  // panel.
  ui.vboxLayout->activate();
  adjustSize();
}
