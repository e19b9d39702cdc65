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

QSpinBox* spinBox(int minimum, int maximum, QString const& toolTip) {
  auto* box = new QSpinBox;
  box->setRange(minimum, maximum);
  box->setSuffix(formText(" sec"));
  box->setToolTip(toolTip);
  return box;
}

QHBoxLayout* row(char const* name, QLabel* label, int spacerWidth, QSpinBox* box) {
  auto* layout = new QHBoxLayout;
  layout->setObjectName(name);
  layout->addWidget(label);
  layout->addItem(new QSpacerItem(spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  layout->addWidget(box);
  return layout;
}

}  // namespace

DtAssistantPreferencesWidget::DtAssistantPreferencesWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags) {
  setObjectName("AssistantPreferencesWidget");
  resize(410, 352);
  setWindowTitle(formText("Steward Preferences"));
  auto* page = new QVBoxLayout(this);
  page->setObjectName("vboxLayout");
  auto* lightweightLabel = new QLabel(formText("Lightweight connection persistence:"));
  lightweightLabel->setObjectName("lightweightMemoryLabel");
  lightweightLabel->setMinimumWidth(80);
  myLightweightMemory = spinBox(1, 60000, QString());
  myLightweightMemory->setObjectName("lightweightMemorySpinBox");
  myLightweightMemory->setValue(1);
  page->addLayout(row("hboxLayout", lightweightLabel, 10, myLightweightMemory));
  QString const updateTip = formText("Interval at which this assistant requests updates from remote assistants");
  auto* updateLabel = new QLabel(formText("Assistant update request interval:"));
  updateLabel->setObjectName("assistantUpdateIntervalLabel");
  updateLabel->setToolTip(updateTip);
  myUpdateInterval = spinBox(1, 60000, updateTip);
  myUpdateInterval->setObjectName("assistantUpdateIntervalSpinBox");
  page->addLayout(row("hboxLayout1", updateLabel, 40, myUpdateInterval));
  auto* statsLabel = new QLabel(formText("LRC Network Statistics Interval:"));
  // No maximum of its own: the spin box's standard 99 applies.
  statsLabel->setObjectName("lrcNetStatsIntervalLabel");
  myNetStatsInterval = new QSpinBox;
  myNetStatsInterval->setObjectName("lrcNetstatsIntervalSpinBox");
  myNetStatsInterval->setMinimum(1);
  myNetStatsInterval->setSuffix(formText(" sec"));
  myNetStatsInterval->setMinimumWidth(81);
  myNetStatsInterval->setToolTip(formText("Interval at which this assistant requests updates from federate LRCs"));
  myNetStatsInterval->setValue(4);
  page->addLayout(row("lrcNetStatsIntervalHorizontalLayout", statsLabel, 40, myNetStatsInterval));
  myRemoteCommands = new QCheckBox(formText("Enable remote commands"));
  myRemoteCommands->setToolTip(formText(
      "Commands to perform tasks such as starting or shuting down\ndorazads will be allowed from remote Stewards"));
  mySendForeignQuery = new QCheckBox(formText("Send queries to Foreign Assistants at start up"));
  myKeepAlive = new QCheckBox(formText("Keep Assistant alive after all other RTI components have exited"));
  myPersistence = new QCheckBox(formText("Execution of Assistant is persistent across logins"));
  myRemoteCommands->setObjectName("enableRemoteCommandsCheckBox");
  mySendForeignQuery->setObjectName("sendForeignQueryCheckBox");
  myKeepAlive->setObjectName("keepAliveCheckBox");
  myPersistence->setObjectName("assistantPersistenceCheckBox");
  for (QCheckBox* box : {myRemoteCommands, mySendForeignQuery, myKeepAlive, myPersistence}) page->addWidget(box);
  auto* spacerLabel = new QLabel;
  spacerLabel->setObjectName("spacerLabel");
  page->addWidget(spacerLabel);
  auto* grid = new QGridLayout;
  grid->setObjectName("gridLayout");
  QString const portTip = formText("Port used for communication with RTI components");
  QString const peerTip = formText("Port used for communication with other Stewards");
  QString const addrTip = formText("Multicast or broadcast address used for communication with other Stewards");
  auto header = [&](char const* name, char const* text, QString const& tip, int r) {
    auto* label = new QLabel(text ? formText(text) : QString());
    label->setObjectName(name);
    label->setToolTip(tip);
    grid->addWidget(label, r, 0);
  };
  auto value = [&](char const* name, QString const& tip, int r) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setToolTip(tip);
    grid->addWidget(label, r, 1);
    return label;
  };
  header("assistantClientPortHeaderLabel", "Client port:", portTip, 0);
  myClientPort = value("assistantClientPortLabel", portTip, 0);
  header("assistantPeerPortHeaderLabel", "Peer port:", peerTip, 1);
  myPeerPort = value("assistantPeerPortLabel", peerTip, 1);
  header("assistantPeerAddrHeaderLabel", "Peer addresses:", addrTip, 2);
  myPeerAddr1 = value("assistantPeerAddrLabel1", addrTip, 2);
  header("blankLabel", nullptr, QString(), 3);
  myPeerAddr2 = value("assistantPeerAddrLabel2", addrTip, 3);
  auto* gridRow = new QHBoxLayout;
  gridRow->setObjectName("hboxLayout2");
  gridRow->addLayout(grid);
  gridRow->addItem(new QSpacerItem(17, 59, QSizePolicy::Expanding, QSizePolicy::Minimum));
  page->addLayout(gridRow);
  auto* statsRow = new QHBoxLayout;
  statsRow->setObjectName("hboxLayout3");
  myMsgStats = new QPushButton(formText("Message Statistics"));
  myMsgStats->setObjectName("showMsgStatsButton");
  myMsgStats->setToolTip(formText("Shows statistics on the messages sent between Stewards"));
  statsRow->addWidget(myMsgStats);
  statsRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  page->addLayout(statsRow);
  page->addItem(new QSpacerItem(339, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));

  myPersistence->setEnabled(false);
  myPersistence->setToolTip(tr("This option is only available on Windows"));
  connect(myMsgStats, &QPushButton::clicked, this, &DtAssistantPreferencesWidget::msgStatsRequested);
  mySendForeignQuery->hide();
}

void DtAssistantPreferencesWidget::setKeepAlive(bool on) { myKeepAlive->setChecked(on); }
void DtAssistantPreferencesWidget::setSendForeignQuery(bool on) { mySendForeignQuery->setChecked(on); }
void DtAssistantPreferencesWidget::setLightweightMemorySec(int s) { myLightweightMemory->setValue(s); }
void DtAssistantPreferencesWidget::setAssistantUpdateIntervalSec(int s) { myUpdateInterval->setValue(s); }
void DtAssistantPreferencesWidget::setLrcNetStatsUpdateIntervalSec(int s) { myNetStatsInterval->setValue(s); }
void DtAssistantPreferencesWidget::setAssistantPersistent(bool on) { myPersistence->setChecked(on); }
void DtAssistantPreferencesWidget::setEnableRemoteCommands(bool on) { myRemoteCommands->setChecked(on); }
bool DtAssistantPreferencesWidget::keepAlive() const { return myKeepAlive->isChecked(); }
bool DtAssistantPreferencesWidget::sendForeignQuery() const { return mySendForeignQuery->isChecked(); }
int DtAssistantPreferencesWidget::lightweightMemorySec() const { return myLightweightMemory->value(); }
int DtAssistantPreferencesWidget::assistantUpdateIntervalSec() const { return myUpdateInterval->value(); }
int DtAssistantPreferencesWidget::lrcNetStatsUpdateIntervalSec() const { return myNetStatsInterval->value(); }
bool DtAssistantPreferencesWidget::assistantPersistent() const { return myPersistence->isChecked(); }
bool DtAssistantPreferencesWidget::enableRemoteCommands() const { return myRemoteCommands->isChecked(); }

void DtAssistantPreferencesWidget::setAssistantConnParams(int clientPort, int peerPort, QString const& first,
                                                          QString const& second) {
  myClientPort->setText(QString::number(clientPort));
  myPeerPort->setText(QString::number(peerPort));
  myPeerAddr1->setText(first);
  if (!second.isNull()) myPeerAddr2->setText(second);
}
