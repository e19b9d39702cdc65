/*
 * Declares a settings page as a plain struct of widget pointers, held by value in the page class,
 * with typed setters and getters for the page's values. Separate accessors hand out some of the
 * widgets themselves for direct use. The Qt widget types are only forward declared here, so code
 * that calls into a widget must include that widget's own Qt header.
 */
#pragma once

// The "Notifications & Logs" preference page: pop-ups as notifications, notifications on, other assistants'
// notifications, the log refresh interval and the federate tick warning interval (-1 when off), and the buttons for
// the assistant's own log.

#include "assistantConfigWidget.h"

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QVBoxLayout;

// The page's form.
struct Ui_NotificationAndLoggingConfigWidget {
  // The pointers start null, and the struct declares no destructor, so destroying it frees no
  // widget.
  QVBoxLayout* vboxLayout = nullptr;
  QCheckBox* popupsAsNotificationsCheckBox = nullptr;
  QCheckBox* enableNotificationsCheckBox = nullptr;
  QCheckBox* viewRemoteNotifications = nullptr;
  QHBoxLayout* hboxLayout = nullptr;
  QLabel* logUpdateIntervalLabel = nullptr;
  QSpacerItem* spacerItem = nullptr;
  QSpinBox* logUpdateIntervalSpinBox = nullptr;
  QCheckBox* enableWarningTickIntervalCheckBox = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QLabel* label = nullptr;
  QSpacerItem* horizontalSpacer = nullptr;
  QDoubleSpinBox* warningTickIntervalSpinBox = nullptr;
  QGridLayout* gridLayout = nullptr;
  QPushButton* deleteAllAssistantLogsPushButton = nullptr;
  QSpacerItem* horizontalSpacer_2 = nullptr;
  QHBoxLayout* horizontalLayout_2 = nullptr;
  QPushButton* displayAssistantLogPushButton = nullptr;
  QSpacerItem* horizontalSpacer_3 = nullptr;
  QHBoxLayout* horizontalLayout_4 = nullptr;
  QPushButton* pushButton = nullptr;
  QSpacerItem* horizontalSpacer_4 = nullptr;
  QSpacerItem* verticalSpacer = nullptr;

  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);
};

class DtNotificationAndLoggingConfigWidget : public DtAssistantConfigWidget {
  Q_OBJECT
 public:
  explicit DtNotificationAndLoggingConfigWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  virtual void setLogUpdateIntervalMs(int ms);
  virtual void setPopupsAsNotifications(bool on);
  virtual void setEnableNotifications(bool on);
  // Below 0.01 (the stored -1 included) means off.
  virtual void setWarningTickInterval(float seconds);
  virtual void setDisplayRemoteNotifications(bool on);
  virtual int logUpdateIntervalMs() const;
  virtual bool popupsAsNotifications() const;
  virtual bool enableNotifications() const;
  // Narrower than the double a QDoubleSpinBox holds: 0.1 returned as a float and widened again is
  // about 0.1000000015, so compare with a tolerance, not with ==.
  virtual float warningTickInterval() const;
  virtual bool displayRemoteNotifications() const;

  // These accessors are const yet return non-const pointers: const covers the stored pointer, not
  // the widget, so a caller can change the page even through a const reference. The result is null
  // while the form's pointer is unset.
  QPushButton* displayAssistantLogButton() const { return ui.displayAssistantLogPushButton; }
  QPushButton* deleteAllAssistantLogsButton() const { return ui.deleteAllAssistantLogsPushButton; }
  // Returns the form's pushButton, a different widget from displayAssistantLogPushButton.
  QPushButton* showAssistantLogButton() const { return ui.pushButton; }
  QSpinBox* logUpdateIntervalSpinBox() const { return ui.logUpdateIntervalSpinBox; }
  QCheckBox* enableWarningTickIntervalCheckBox() const { return ui.enableWarningTickIntervalCheckBox; }
  QDoubleSpinBox* warningTickIntervalSpinBox() const { return ui.warningTickIntervalSpinBox; }
  QCheckBox* enableNotificationsCheckBox() const { return ui.enableNotificationsCheckBox; }

 private:
  Ui_NotificationAndLoggingConfigWidget ui;
};
