#pragma once

// The base of every preference page: the page says whether its current input is acceptable, and why not.

#include <QString>
#include <QWidget>

enum DtPreferencesPage : int {
  DtConnectionsPage = 0,
  DtLatencyTestingPage = 2,
  DtAssistantOptionsPage = 3,
  DtFederationsViewPage = 4,
  DtRtiSettingsPage = 5,
  DtRemoteAssistantsPage = 5,
  DtNotificationsAndLogsPage = 6,
  DtNoPreferencesPage = 8,
};

class DtAssistantConfigWidget : public QWidget {
  Q_OBJECT
 public:
  explicit DtAssistantConfigWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  virtual QString reasonForDisabledAccept() const { return myReason; }
  // Called by the page whenever its input becomes valid or invalid.
  virtual void setAcceptEnabled(bool enable, QString const& reason = QString());

 signals:
  void enablePrefAccept();
  void disablePrefAccept();

 private:
  QString myReason;
};
