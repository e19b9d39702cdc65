#include "notificationAndLoggingConfigWidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The form's texts are translated in the form's context; a plain tr() in a member would take the class's.
QString formText(char const* text) { return QCoreApplication::translate("NotificationAndLoggingConfigWidget", text); }

QCheckBox* checkBox(char const* text, char const* tip) {
  auto* box = new QCheckBox(formText(text));
  if (tip) box->setToolTip(formText(tip));
  return box;
}

QHBoxLayout* buttonRow(char const* name, QPushButton* button, int spacerWidth) {
  auto* row = new QHBoxLayout;
  row->setObjectName(name);
  row->addWidget(button);
  row->addItem(new QSpacerItem(spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  return row;
}

}  // namespace

DtNotificationAndLoggingConfigWidget::DtNotificationAndLoggingConfigWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags) {
  setObjectName("NotificationAndLoggingConfigWidget");
  setWindowTitle(formText("Notification & Logging Configuration"));
  resize(373, 257);
  auto* page = new QVBoxLayout(this);
  page->setObjectName("vboxLayout");
  myPopups = checkBox("Display popups as notifications", "All popup dialogs will be displayed as tray notifications");
  myEnable = checkBox("Enable notifications", "Enables display of tray notifications");
  myRemote = checkBox("View notifications from other Stewards",
                      "Displays notifications from other Stewards on your network");
  myPopups->setObjectName("popupsAsNotificationsCheckBox");
  myEnable->setObjectName("enableNotificationsCheckBox");
  myRemote->setObjectName("viewRemoteNotifications");
  for (QCheckBox* box : {myPopups, myEnable, myRemote}) page->addWidget(box);
  auto* logRow = new QHBoxLayout;
  logRow->setObjectName("hboxLayout");
  auto* logLabel = new QLabel(formText("Log update interval:"));
  logLabel->setObjectName("logUpdateIntervalLabel");
  logLabel->setMinimumSize(80, 0);
  logLabel->setToolTip(formText("Interval at which log displays are updated"));
  myLogInterval = new QSpinBox;
  myLogInterval->setObjectName("logUpdateIntervalSpinBox");
  myLogInterval->setSuffix(formText(" ms "));
  myLogInterval->setToolTip(formText("Interval at which log displays are updated"));
  myLogInterval->setRange(1, 60000);
  myLogInterval->setValue(1);
  logRow->addWidget(logLabel);
  logRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  logRow->addWidget(myLogInterval);
  page->addLayout(logRow);
  myWarningOn = checkBox("Enable warning tick interval", nullptr);
  myWarningOn->setObjectName("enableWarningTickIntervalCheckBox");
  page->addWidget(myWarningOn);
  auto* warningRow = new QHBoxLayout;
  warningRow->setObjectName("horizontalLayout");
  auto* warningLabel = new QLabel(formText("Warning tick interval:"));
  warningLabel->setObjectName("label");
  warningRow->addWidget(warningLabel);
  warningRow->addItem(new QSpacerItem(155, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  myWarningInterval = new QDoubleSpinBox;
  myWarningInterval->setObjectName("warningTickIntervalSpinBox");
  myWarningInterval->setSuffix(formText(" sec"));
  myWarningInterval->setDecimals(2);
  myWarningInterval->setRange(0.01, 9999.99);
  myWarningInterval->setValue(60);
  myWarningInterval->setEnabled(false);
  warningRow->addWidget(myWarningInterval);
  page->addLayout(warningRow);
  myDeleteLogs = new QPushButton(formText("Delete All Assistant Logs"));
  myDisplayLog = new QPushButton(formText("Display Assistant Log"));
  myOpenLog = new QPushButton(formText("Open Assistant Log (External)"));
  myDeleteLogs->setObjectName("deleteAllAssistantLogsPushButton");
  myDisplayLog->setObjectName("displayAssistantLogPushButton");
  myOpenLog->setObjectName("pushButton");
  auto* deleteGrid = new QGridLayout;
  deleteGrid->setObjectName("gridLayout");
  deleteGrid->addWidget(myDeleteLogs, 0, 0);
  deleteGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
  page->addLayout(deleteGrid);
  page->addLayout(buttonRow("horizontalLayout_2", myDisplayLog, 40));
  page->addLayout(buttonRow("horizontalLayout_4", myOpenLog, 60));
  page->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  connect(myWarningOn, &QCheckBox::toggled, myWarningInterval, &QDoubleSpinBox::setEnabled);
}

void DtNotificationAndLoggingConfigWidget::setLogUpdateIntervalMs(int ms) { myLogInterval->setValue(ms); }
void DtNotificationAndLoggingConfigWidget::setPopupsAsNotifications(bool on) { myPopups->setChecked(on); }
void DtNotificationAndLoggingConfigWidget::setEnableNotifications(bool on) { myEnable->setChecked(on); }
void DtNotificationAndLoggingConfigWidget::setDisplayRemoteNotifications(bool on) { myRemote->setChecked(on); }
int DtNotificationAndLoggingConfigWidget::logUpdateIntervalMs() const { return myLogInterval->value(); }
bool DtNotificationAndLoggingConfigWidget::popupsAsNotifications() const { return myPopups->isChecked(); }
bool DtNotificationAndLoggingConfigWidget::enableNotifications() const { return myEnable->isChecked(); }
bool DtNotificationAndLoggingConfigWidget::displayRemoteNotifications() const { return myRemote->isChecked(); }

void DtNotificationAndLoggingConfigWidget::setWarningTickInterval(float seconds) {
  if (seconds >= myWarningInterval->minimum()) myWarningInterval->setValue(seconds);
  myWarningOn->setChecked(seconds >= 0.01f);
}

float DtNotificationAndLoggingConfigWidget::warningTickInterval() const {
  return myWarningOn->isChecked() ? static_cast<float>(myWarningInterval->value()) : -1.0f;
}
