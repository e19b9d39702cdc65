#include "assistantPreferencesWidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The form's texts are translated in the form's context; a plain tr() in a member would take the class's.
QString formText(char const* text) { return QCoreApplication::translate("AssistantPreferencesWidget", text); }

}  // namespace

void Ui_AssistantPreferencesWidget::setupUi(QWidget* page) {
  if (page->objectName().isEmpty()) page->setObjectName("AssistantPreferencesWidget");
  page->resize(410, 352);
  vboxLayout = new QVBoxLayout(page);
  vboxLayout->setObjectName("vboxLayout");
  hboxLayout = new QHBoxLayout();
  hboxLayout->setObjectName("hboxLayout");
  lightweightMemoryLabel = new QLabel(page);
  lightweightMemoryLabel->setObjectName("lightweightMemoryLabel");
  lightweightMemoryLabel->setMinimumWidth(80);
  hboxLayout->addWidget(lightweightMemoryLabel);
  spacerItem = new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  hboxLayout->addItem(spacerItem);
  lightweightMemorySpinBox = new QSpinBox(page);
  lightweightMemorySpinBox->setObjectName("lightweightMemorySpinBox");
  lightweightMemorySpinBox->setRange(1, 60000);
  lightweightMemorySpinBox->setValue(1);
  hboxLayout->addWidget(lightweightMemorySpinBox);
  vboxLayout->addLayout(hboxLayout);
  hboxLayout1 = new QHBoxLayout();
  hboxLayout1->setObjectName("hboxLayout1");
  assistantUpdateIntervalLabel = new QLabel(page);
  assistantUpdateIntervalLabel->setObjectName("assistantUpdateIntervalLabel");
  hboxLayout1->addWidget(assistantUpdateIntervalLabel);
  spacerItem1 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  hboxLayout1->addItem(spacerItem1);
  assistantUpdateIntervalSpinBox = new QSpinBox(page);
  assistantUpdateIntervalSpinBox->setObjectName("assistantUpdateIntervalSpinBox");
  assistantUpdateIntervalSpinBox->setRange(1, 60000);
  hboxLayout1->addWidget(assistantUpdateIntervalSpinBox);
  vboxLayout->addLayout(hboxLayout1);
  lrcNetStatsIntervalHorizontalLayout = new QHBoxLayout();
  lrcNetStatsIntervalHorizontalLayout->setObjectName("lrcNetStatsIntervalHorizontalLayout");
  lrcNetStatsIntervalLabel = new QLabel(page);
  lrcNetStatsIntervalLabel->setObjectName("lrcNetStatsIntervalLabel");
  lrcNetStatsIntervalHorizontalLayout->addWidget(lrcNetStatsIntervalLabel);
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  lrcNetStatsIntervalHorizontalLayout->addItem(horizontalSpacer);
  // No maximum of its own: the spin box's standard 99 applies.
  lrcNetstatsIntervalSpinBox = new QSpinBox(page);
  lrcNetstatsIntervalSpinBox->setObjectName("lrcNetstatsIntervalSpinBox");
  lrcNetstatsIntervalSpinBox->setMinimum(1);
  lrcNetstatsIntervalSpinBox->setMinimumWidth(81);
  lrcNetstatsIntervalSpinBox->setValue(4);
  lrcNetStatsIntervalHorizontalLayout->addWidget(lrcNetstatsIntervalSpinBox);
  vboxLayout->addLayout(lrcNetStatsIntervalHorizontalLayout);
  enableRemoteCommandsCheckBox = new QCheckBox(page);
  enableRemoteCommandsCheckBox->setObjectName("enableRemoteCommandsCheckBox");
  vboxLayout->addWidget(enableRemoteCommandsCheckBox);
  sendForeignQueryCheckBox = new QCheckBox(page);
  sendForeignQueryCheckBox->setObjectName("sendForeignQueryCheckBox");
  vboxLayout->addWidget(sendForeignQueryCheckBox);
  keepAliveCheckBox = new QCheckBox(page);
  keepAliveCheckBox->setObjectName("keepAliveCheckBox");
  vboxLayout->addWidget(keepAliveCheckBox);
  assistantPersistenceCheckBox = new QCheckBox(page);
  assistantPersistenceCheckBox->setObjectName("assistantPersistenceCheckBox");
  vboxLayout->addWidget(assistantPersistenceCheckBox);
  spacerLabel = new QLabel(page);
  spacerLabel->setObjectName("spacerLabel");
  vboxLayout->addWidget(spacerLabel);
  hboxLayout2 = new QHBoxLayout();
  hboxLayout2->setObjectName("hboxLayout2");
  gridLayout = new QGridLayout();
  gridLayout->setObjectName("gridLayout");
  auto label = [&](char const* name, int row, int column) {
    auto* made = new QLabel(page);
    made->setObjectName(name);
    gridLayout->addWidget(made, row, column);
    return made;
  };
  assistantClientPortHeaderLabel = label("assistantClientPortHeaderLabel", 0, 0);
  assistantClientPortLabel = label("assistantClientPortLabel", 0, 1);
  assistantPeerPortHeaderLabel = label("assistantPeerPortHeaderLabel", 1, 0);
  assistantPeerPortLabel = label("assistantPeerPortLabel", 1, 1);
  assistantPeerAddrHeaderLabel = label("assistantPeerAddrHeaderLabel", 2, 0);
  assistantPeerAddrLabel1 = label("assistantPeerAddrLabel1", 2, 1);
  blankLabel = label("blankLabel", 3, 0);
  assistantPeerAddrLabel2 = label("assistantPeerAddrLabel2", 3, 1);
  hboxLayout2->addLayout(gridLayout);
  spacerItem2 = new QSpacerItem(17, 59, QSizePolicy::Expanding, QSizePolicy::Minimum);
  hboxLayout2->addItem(spacerItem2);
  vboxLayout->addLayout(hboxLayout2);
  hboxLayout3 = new QHBoxLayout();
  hboxLayout3->setObjectName("hboxLayout3");
  showMsgStatsButton = new QPushButton(page);
  showMsgStatsButton->setObjectName("showMsgStatsButton");
  hboxLayout3->addWidget(showMsgStatsButton);
  spacerItem3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  hboxLayout3->addItem(spacerItem3);
  vboxLayout->addLayout(hboxLayout3);
  spacerItem4 = new QSpacerItem(339, 16, QSizePolicy::Minimum, QSizePolicy::Expanding);
  vboxLayout->addItem(spacerItem4);
  retranslateUi(page);
}

void Ui_AssistantPreferencesWidget::retranslateUi(QWidget* page) {
  page->setWindowTitle(formText("Steward Preferences"));
  lightweightMemoryLabel->setText(formText("Lightweight connection persistence:"));
  lightweightMemorySpinBox->setSuffix(formText(" sec"));
  QString const updateTip = formText("Interval at which this assistant requests updates from remote assistants");
  assistantUpdateIntervalLabel->setToolTip(updateTip);
  assistantUpdateIntervalLabel->setText(formText("Assistant update request interval:"));
  assistantUpdateIntervalSpinBox->setToolTip(updateTip);
  assistantUpdateIntervalSpinBox->setSuffix(formText(" sec"));
  lrcNetStatsIntervalLabel->setText(formText("LRC Network Statistics Interval:"));
  lrcNetstatsIntervalSpinBox->setToolTip(formText("Interval at which this assistant requests updates from federate LRCs"));
  lrcNetstatsIntervalSpinBox->setSuffix(formText(" sec"));
  enableRemoteCommandsCheckBox->setToolTip(formText(
      "Commands to perform tasks such as starting or shuting down\ndorazads will be allowed from remote Stewards"));
  enableRemoteCommandsCheckBox->setText(formText("Enable remote commands"));
  sendForeignQueryCheckBox->setText(formText("Send queries to Foreign Assistants at start up"));
  keepAliveCheckBox->setText(formText("Keep Assistant alive after all other RTI components have exited"));
  assistantPersistenceCheckBox->setToolTip(
      formText("If Assistant is running at time of logout/shutdown it will be started again at login"));
  assistantPersistenceCheckBox->setText(formText("Execution of Assistant is persistent across logins"));
  QString const portTip = formText("Port used for communication with RTI components");
  QString const peerTip = formText("Port used for communication with other Stewards");
  QString const addrTip = formText("Multicast or broadcast address used for communication with other Stewards");
  assistantClientPortHeaderLabel->setToolTip(portTip);
  assistantClientPortHeaderLabel->setText(formText("Client port:"));
  assistantClientPortLabel->setToolTip(portTip);
  assistantPeerPortHeaderLabel->setToolTip(peerTip);
  assistantPeerPortHeaderLabel->setText(formText("Peer port:"));
  assistantPeerPortLabel->setToolTip(peerTip);
  assistantPeerAddrHeaderLabel->setToolTip(addrTip);
  assistantPeerAddrHeaderLabel->setText(formText("Peer addresses:"));
  assistantPeerAddrLabel1->setToolTip(addrTip);
  assistantPeerAddrLabel2->setToolTip(addrTip);
  showMsgStatsButton->setToolTip(formText("Shows statistics on the messages sent between Stewards"));
  showMsgStatsButton->setText(formText("Message Statistics"));
}

DtAssistantPreferencesWidget::DtAssistantPreferencesWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags) {
  ui.setupUi(this);
  ui.assistantPersistenceCheckBox->setEnabled(false);
  ui.assistantPersistenceCheckBox->setToolTip(tr("This option is only available on Windows"));
  connect(ui.showMsgStatsButton, &QPushButton::clicked, this, &DtAssistantPreferencesWidget::msgStatsRequested);
  ui.sendForeignQueryCheckBox->hide();
}

void DtAssistantPreferencesWidget::setKeepAlive(bool on) { ui.keepAliveCheckBox->setChecked(on); }
void DtAssistantPreferencesWidget::setSendForeignQuery(bool on) { ui.sendForeignQueryCheckBox->setChecked(on); }
void DtAssistantPreferencesWidget::setLightweightMemorySec(int s) { ui.lightweightMemorySpinBox->setValue(s); }
void DtAssistantPreferencesWidget::setAssistantUpdateIntervalSec(int s) { ui.assistantUpdateIntervalSpinBox->setValue(s); }
void DtAssistantPreferencesWidget::setLrcNetStatsUpdateIntervalSec(int s) { ui.lrcNetstatsIntervalSpinBox->setValue(s); }
void DtAssistantPreferencesWidget::setAssistantPersistent(bool on) { ui.assistantPersistenceCheckBox->setChecked(on); }
void DtAssistantPreferencesWidget::setEnableRemoteCommands(bool on) { ui.enableRemoteCommandsCheckBox->setChecked(on); }
bool DtAssistantPreferencesWidget::keepAlive() const { return ui.keepAliveCheckBox->isChecked(); }
bool DtAssistantPreferencesWidget::sendForeignQuery() const { return ui.sendForeignQueryCheckBox->isChecked(); }
int DtAssistantPreferencesWidget::lightweightMemorySec() const { return ui.lightweightMemorySpinBox->value(); }
int DtAssistantPreferencesWidget::assistantUpdateIntervalSec() const { return ui.assistantUpdateIntervalSpinBox->value(); }
int DtAssistantPreferencesWidget::lrcNetStatsUpdateIntervalSec() const { return ui.lrcNetstatsIntervalSpinBox->value(); }
bool DtAssistantPreferencesWidget::assistantPersistent() const { return ui.assistantPersistenceCheckBox->isChecked(); }
bool DtAssistantPreferencesWidget::enableRemoteCommands() const { return ui.enableRemoteCommandsCheckBox->isChecked(); }

void DtAssistantPreferencesWidget::setAssistantConnParams(int clientPort, int peerPort, QString const& first,
                                                          QString const& second) {
  ui.assistantClientPortLabel->setText(QString::number(clientPort));
  ui.assistantPeerPortLabel->setText(QString::number(peerPort));
  ui.assistantPeerAddrLabel1->setText(first);
  if (!second.isNull()) ui.assistantPeerAddrLabel2->setText(second);
}
