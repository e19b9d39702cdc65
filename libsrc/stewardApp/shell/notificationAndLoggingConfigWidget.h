#pragma once

// The "Notifications & Logs" preference page: pop-ups as notifications, notifications on, other assistants'
// notifications, the log refresh interval and the federate tick warning interval (-1 when off), and the buttons for
// the assistant's own log.

#include "assistantConfigWidget.h"

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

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
  virtual float warningTickInterval() const;
  virtual bool displayRemoteNotifications() const;

  QPushButton* displayAssistantLogButton() const { return myDisplayLog; }
  QPushButton* deleteAllAssistantLogsButton() const { return myDeleteLogs; }
  QPushButton* showAssistantLogButton() const { return myOpenLog; }
  QSpinBox* logUpdateIntervalSpinBox() const { return myLogInterval; }
  QCheckBox* enableWarningTickIntervalCheckBox() const { return myWarningOn; }
  QDoubleSpinBox* warningTickIntervalSpinBox() const { return myWarningInterval; }
  QCheckBox* enableNotificationsCheckBox() const { return myEnable; }

 private:
  QCheckBox* myPopups;
  QCheckBox* myEnable;
  QCheckBox* myRemote;
  QSpinBox* myLogInterval;
  QCheckBox* myWarningOn;
  QDoubleSpinBox* myWarningInterval;
  QPushButton* myDeleteLogs;
  QPushButton* myDisplayLog;
  QPushButton* myOpenLog;
};
