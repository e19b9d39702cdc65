/*
 * Builds the notification and logging page of the configuration and gives its settings plain
 * getters and setters. The widgets themselves hold the state: a setter writes to a widget and a
 * getter reads it back, so a value comes back as the widget limited or rounded it. setupUi creates
 * the widgets and retranslateUi gives them their texts. The warning interval is the one setting
 * spread over two widgets, a check box that switches it on and a spin box with the seconds.
 */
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

}  // namespace

// Must run once, before any other use of the form, since the member pointers are set here. The
// widgets are children of the page and the layouts and spacers belong to the page's layout, so
// they are deleted with the page and nothing here needs a delete.
void Ui_NotificationAndLoggingConfigWidget::setupUi(QWidget* page) {
  // A name the caller has already given the page is kept.
  if (page->objectName().isEmpty()) page->setObjectName("NotificationAndLoggingConfigWidget");
  page->resize(373, 257);
  vboxLayout = new QVBoxLayout(page);
  vboxLayout->setObjectName("vboxLayout");
  popupsAsNotificationsCheckBox = new QCheckBox(page);
  popupsAsNotificationsCheckBox->setObjectName("popupsAsNotificationsCheckBox");
  vboxLayout->addWidget(popupsAsNotificationsCheckBox);
  enableNotificationsCheckBox = new QCheckBox(page);
  enableNotificationsCheckBox->setObjectName("enableNotificationsCheckBox");
  vboxLayout->addWidget(enableNotificationsCheckBox);
  viewRemoteNotifications = new QCheckBox(page);
  viewRemoteNotifications->setObjectName("viewRemoteNotifications");
  vboxLayout->addWidget(viewRemoteNotifications);
  hboxLayout = new QHBoxLayout();
  hboxLayout->setObjectName("hboxLayout");
  logUpdateIntervalLabel = new QLabel(page);
  logUpdateIntervalLabel->setObjectName("logUpdateIntervalLabel");
  logUpdateIntervalLabel->setMinimumSize(80, 0);
  hboxLayout->addWidget(logUpdateIntervalLabel);
  spacerItem = new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  hboxLayout->addItem(spacerItem);
  logUpdateIntervalSpinBox = new QSpinBox(page);
  logUpdateIntervalSpinBox->setObjectName("logUpdateIntervalSpinBox");
  // The range is set before any value because a spin box clamps to it, and Qt's default upper
  // bound is 99: an interval of 500 ms would be cut to 99 without this line.
  logUpdateIntervalSpinBox->setRange(1, 60000);
  logUpdateIntervalSpinBox->setValue(1);
  hboxLayout->addWidget(logUpdateIntervalSpinBox);
  vboxLayout->addLayout(hboxLayout);
  enableWarningTickIntervalCheckBox = new QCheckBox(page);
  enableWarningTickIntervalCheckBox->setObjectName("enableWarningTickIntervalCheckBox");
  vboxLayout->addWidget(enableWarningTickIntervalCheckBox);
  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName("horizontalLayout");
  label = new QLabel(page);
  label->setObjectName("label");
  horizontalLayout->addWidget(label);
  horizontalSpacer = new QSpacerItem(155, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
  horizontalLayout->addItem(horizontalSpacer);
  warningTickIntervalSpinBox = new QDoubleSpinBox(page);
  warningTickIntervalSpinBox->setObjectName("warningTickIntervalSpinBox");
  // Starts disabled to match the unchecked box above it. The constructor's connection reacts only
  // to a change, so it would not bring the two into step at the start.
  warningTickIntervalSpinBox->setEnabled(false);
  warningTickIntervalSpinBox->setMinimumSize(0, 0);
  // Decimals come before the range because the bounds are rounded to them: with no decimals, 0.01
  // would become 0. The minimum set on the next line is also the threshold setWarningTickInterval
  // uses to tell on from off.
  warningTickIntervalSpinBox->setDecimals(2);
  warningTickIntervalSpinBox->setRange(0.01, 9999.99);
  // The number shown when the interval is first switched on by hand, if no setter has put another
  // there.
  warningTickIntervalSpinBox->setValue(60);
  horizontalLayout->addWidget(warningTickIntervalSpinBox);
  vboxLayout->addLayout(horizontalLayout);
  gridLayout = new QGridLayout();
  gridLayout->setObjectName("gridLayout");
  deleteAllAssistantLogsPushButton = new QPushButton(page);
  deleteAllAssistantLogsPushButton->setObjectName("deleteAllAssistantLogsPushButton");
  gridLayout->addWidget(deleteAllAssistantLogsPushButton, 0, 0);
  horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  gridLayout->addItem(horizontalSpacer_2, 0, 1);
  vboxLayout->addLayout(gridLayout);
  horizontalLayout_2 = new QHBoxLayout();
  horizontalLayout_2->setObjectName("horizontalLayout_2");
  displayAssistantLogPushButton = new QPushButton(page);
  displayAssistantLogPushButton->setObjectName("displayAssistantLogPushButton");
  horizontalLayout_2->addWidget(displayAssistantLogPushButton);
  horizontalSpacer_3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_2->addItem(horizontalSpacer_3);
  vboxLayout->addLayout(horizontalLayout_2);
  horizontalLayout_4 = new QHBoxLayout();
  horizontalLayout_4->setObjectName("horizontalLayout_4");
  pushButton = new QPushButton(page);
  pushButton->setObjectName("pushButton");
  horizontalLayout_4->addWidget(pushButton);
  horizontalSpacer_4 = new QSpacerItem(60, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_4->addItem(horizontalSpacer_4);
  vboxLayout->addLayout(horizontalLayout_4);
  // Takes up the spare height, so the rows stay together at the top when the page grows.
  verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  vboxLayout->addItem(verticalSpacer);
  // Comes last because it writes to the widgets made above, whose pointers are not set earlier.
  retranslateUi(page);
}

// Sets texts only and leaves values and check marks alone, so it can be called again after a
// change of language without losing what the user entered.
void Ui_NotificationAndLoggingConfigWidget::retranslateUi(QWidget* page) {
  page->setWindowTitle(formText("Notification & Logging Configuration"));
  popupsAsNotificationsCheckBox->setToolTip(formText("All popup dialogs will be displayed as tray notifications"));
  popupsAsNotificationsCheckBox->setText(formText("Display popups as notifications"));
  enableNotificationsCheckBox->setToolTip(formText("Enables display of tray notifications"));
  enableNotificationsCheckBox->setText(formText("Enable notifications"));
  viewRemoteNotifications->setToolTip(formText("Displays notifications from other Stewards on your network"));
  viewRemoteNotifications->setText(formText("View notifications from other Stewards"));
  logUpdateIntervalLabel->setToolTip(formText("Interval at which log displays are updated"));
  logUpdateIntervalLabel->setText(formText("Log update interval:"));
  logUpdateIntervalSpinBox->setToolTip(formText("Interval at which log displays are updated"));
  // The suffix is display only: value() still returns the bare number.
  logUpdateIntervalSpinBox->setSuffix(formText(" ms "));
  enableWarningTickIntervalCheckBox->setText(formText("Enable warning tick interval"));
  label->setText(formText("Warning tick interval:"));
  warningTickIntervalSpinBox->setPrefix(QString());
  warningTickIntervalSpinBox->setSuffix(formText(" sec"));
  deleteAllAssistantLogsPushButton->setText(formText("Delete All Assistant Logs"));
  displayAssistantLogPushButton->setText(formText("Display Assistant Log"));
  pushButton->setText(formText("Open Assistant Log (External)"));
}

DtNotificationAndLoggingConfigWidget::DtNotificationAndLoggingConfigWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags) {
  ui.setupUi(this);
  // toggled is sent for changes made by code as well as by the user, so setWarningTickInterval
  // also enables or disables the spin box through this connection. clicked would miss the changes
  // made by code.
  connect(ui.enableWarningTickIntervalCheckBox, &QCheckBox::toggled, ui.warningTickIntervalSpinBox, &QDoubleSpinBox::setEnabled);
}

// Out-of-range values are clamped without a report: 0 becomes 1 and 70000 becomes 60000, and
// logUpdateIntervalMs then returns the clamped number.
void DtNotificationAndLoggingConfigWidget::setLogUpdateIntervalMs(int ms) { ui.logUpdateIntervalSpinBox->setValue(ms); }
void DtNotificationAndLoggingConfigWidget::setPopupsAsNotifications(bool on) { ui.popupsAsNotificationsCheckBox->setChecked(on); }
void DtNotificationAndLoggingConfigWidget::setEnableNotifications(bool on) { ui.enableNotificationsCheckBox->setChecked(on); }
void DtNotificationAndLoggingConfigWidget::setDisplayRemoteNotifications(bool on) { ui.viewRemoteNotifications->setChecked(on); }
int DtNotificationAndLoggingConfigWidget::logUpdateIntervalMs() const { return ui.logUpdateIntervalSpinBox->value(); }
bool DtNotificationAndLoggingConfigWidget::popupsAsNotifications() const { return ui.popupsAsNotificationsCheckBox->isChecked(); }
bool DtNotificationAndLoggingConfigWidget::enableNotifications() const { return ui.enableNotificationsCheckBox->isChecked(); }
bool DtNotificationAndLoggingConfigWidget::displayRemoteNotifications() const { return ui.viewRemoteNotifications->isChecked(); }

// A value below the minimum, such as 0 or -1, switches the interval off and leaves the last number
// in the disabled spin box, ready for when the box is checked again. A NaN fails both comparisons
// and does the same. Values above 9999.99 are clamped, and others are rounded to two decimals:
// 2.504 is kept as 2.5.
void DtNotificationAndLoggingConfigWidget::setWarningTickInterval(float seconds) {
  // One bound for both tests, in the value's own precision: 0.01 read as a float lies just below the double 0.01,
  // and would check the box while the spin box kept its old value.
  float const minimum = static_cast<float>(ui.warningTickIntervalSpinBox->minimum());
  if (seconds >= minimum) ui.warningTickIntervalSpinBox->setValue(seconds);
  ui.enableWarningTickIntervalCheckBox->setChecked(seconds >= minimum);
}

// -1 stands for switched off, whatever number the spin box still shows. Passing it back to
// setWarningTickInterval gives the same state, so the pair can save and restore the setting: after
// setting 0 this returns -1, after 2.5 it returns 2.5.
float DtNotificationAndLoggingConfigWidget::warningTickInterval() const {
  return ui.enableWarningTickIntervalCheckBox->isChecked() ? static_cast<float>(ui.warningTickIntervalSpinBox->value()) : -1.0f;
}
