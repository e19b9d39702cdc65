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

QString tr(char const* text) { return QCoreApplication::translate("NotificationAndLoggingConfigWidget", text); }

QCheckBox* checkBox(char const* text, char const* tip) {
  auto* box = new QCheckBox(tr(text));
  if (tip) box->setToolTip(tr(tip));
  return box;
}

QHBoxLayout* buttonRow(QPushButton* button, int spacerWidth) {
  auto* row = new QHBoxLayout;
  row->addWidget(button);
  row->addItem(new QSpacerItem(spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  return row;
}

}  // namespace

DtNotificationAndLoggingConfigWidget::DtNotificationAndLoggingConfigWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags) {
  setObjectName("NotificationAndLoggingConfigWidget");
  setWindowTitle(tr("Notification & Logging Configuration"));
  resize(373, 257);
  auto* page = new QVBoxLayout(this);
  page->setObjectName("vboxLayout");
  myPopups = checkBox("Display popups as notifications", "All popup dialogs will be displayed as tray notifications");
  myEnable = checkBox("Enable notifications", "Enables display of tray notifications");
  myRemote = checkBox("View notifications from other Stewards",
                      "Displays notifications from other Stewards on your network");
  for (QCheckBox* box : {myPopups, myEnable, myRemote}) page->addWidget(box);
  auto* logRow = new QHBoxLayout;
  auto* logLabel = new QLabel(tr("Log update interval:"));
  logLabel->setMinimumSize(80, 0);
  logLabel->setToolTip(tr("Interval at which log displays are updated"));
  myLogInterval = new QSpinBox;
  myLogInterval->setSuffix(tr(" ms "));
  myLogInterval->setToolTip(tr("Interval at which log displays are updated"));
  myLogInterval->setRange(1, 60000);
  myLogInterval->setValue(1);
  logRow->addWidget(logLabel);
  logRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  logRow->addWidget(myLogInterval);
  page->addLayout(logRow);
  myWarningOn = checkBox("Enable warning tick interval", nullptr);
  page->addWidget(myWarningOn);
  auto* warningRow = new QHBoxLayout;
  warningRow->addWidget(new QLabel(tr("Warning tick interval:")));
  warningRow->addItem(new QSpacerItem(155, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  myWarningInterval = new QDoubleSpinBox;
  myWarningInterval->setSuffix(tr(" sec"));
  myWarningInterval->setDecimals(2);
  myWarningInterval->setRange(0.01, 9999.99);
  myWarningInterval->setValue(60);
  myWarningInterval->setEnabled(false);
  warningRow->addWidget(myWarningInterval);
  page->addLayout(warningRow);
  myDeleteLogs = new QPushButton(tr("Delete All Assistant Logs"));
  myDisplayLog = new QPushButton(tr("Display Assistant Log"));
  myOpenLog = new QPushButton(tr("Open Assistant Log (External)"));
  page->addLayout(buttonRow(myDeleteLogs, 40));
  page->addLayout(buttonRow(myDisplayLog, 40));
  page->addLayout(buttonRow(myOpenLog, 60));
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
