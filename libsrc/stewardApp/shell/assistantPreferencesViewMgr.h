#pragma once

// The manager of the preferences window: it gathers the pages of other managers and its own, keeps a copy of every
// preference the preferences manager announces, loads the pages from it each time the window opens, and on OK or
// Apply sends every page value back through the router and asks for a save. It also shows the assistant's own log.

#include <QOR/qzutil/qzString.h>

#include <vector>

#include "assistantMgr.h"

class DtAssistantConfigDialog;
class DtAssistantMsgStatsDialog;
class DtAssistantPreferencesWidget;
class DtConsoleDialog;
class DtFederationsViewPreferencesWidget;
class DtFileConsoleWidget;
class DtLatencyTestConfigWidget;
class DtNotificationAndLoggingConfigWidget;

class DtAssistantPreferencesViewMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  DtAssistantPreferencesViewMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                                DtAssistantSignalRouter& router);
  ~DtAssistantPreferencesViewMgr() override;

  void initialize() override;
  void tick() override;
  virtual void addConfigWidgetMgr(DtAssistantMgr* manager);
  // Without a log file the buttons that would show it are off and say where the notices are instead, rather than
  // opening an empty window (issue 87).
  virtual void setAssistantLogFileName(QORRti::DtString const& name);

  DtAssistantConfigDialog* configDialog() const { return myDialog; }
  DtAssistantPreferencesWidget* assistantOptionsPage() const { return myOptionsPage; }
  DtNotificationAndLoggingConfigWidget* notificationsPage() const { return myNotificationsPage; }
  DtLatencyTestConfigWidget* latencyTestPage() const { return myLatencyTestPage; }
  DtFederationsViewPreferencesWidget* federationsViewPage() const { return myFederationsViewPage; }
  DtConsoleDialog* logConsoleDialog() const { return myLogConsoleDialog; }

 signals:
  void updateLogUpdateInterval(unsigned int value);
  void updateKeepAlive(bool value);
  void updateSendForeignQuery(bool value);
  void updateLatencyTestInteractionPeriodMs(unsigned int value);
  void updateLatencyTestNumInteractions(unsigned int value);
  void updateLatencyTestPayloadBytes(unsigned int value);
  void updateDisplayPopupsAsNotifications(bool value);
  void updateEnableNotifications(bool value);
  void updateLightweightMemorySec(unsigned int value);
  void updateDefunctFederateRemovalTimeSec(float value);
  void updateAssistantUpdateIntervalSec(unsigned int value);
  void updateLrcNetStatsUpdateIntervalSec(unsigned int value);
  void updateShowDorazadStartupPrompt(bool value);
  void updateAcceptRemoteCommands(bool value);
  void updateAssistantPersistent(bool value);
  void updateWarningTickInterval(float value);
  void updateDisplayRemoteNotifications(bool value);
  void updateDisplayFederationColors(bool value);
  void updateFederateIdentifier(unsigned int value);
  void savePreferences();

 public slots:
  void showConfigDialog(DtPreferencesPage page = DtNoPreferencesPage);
  void processConfigAccept();
  void showMsgStats();
  void openLog();
  void showAssistantLog();
  void deleteAssistantLogs() {}
  void setLogUpdateInterval(unsigned int value) { myLogUpdateInterval = value; }
  void setKeepAlive(bool value) { myKeepAlive = value; }
  void setSendForeignQuery(bool value) { mySendForeignQuery = value; }
  void setLatencyTestInteractionPeriodMs(unsigned int value) { myLatencyTestInteractionPeriodMs = value; }
  void setLatencyTestNumInteractions(unsigned int value) { myLatencyTestNumInteractions = value; }
  void setLatencyTestPayloadBytes(unsigned int value) { myLatencyTestPayloadBytes = value; }
  void setDisplayPopupsAsNotifications(bool value) { myDisplayPopupsAsNotifications = value; }
  void setEnableNotifications(bool value) { myEnableNotifications = value; }
  void setLightweightMemorySec(unsigned int value) { myLightweightMemorySec = value; }
  void setDefunctFederateRemovalTimeSec(float value) { myDefunctFederateRemovalTimeSec = value; }
  void setAssistantUpdateIntervalSec(unsigned int value) { myAssistantUpdateIntervalSec = value; }
  void setLrcNetStatsUpdateIntervalSec(unsigned int value) { myLrcNetStatsUpdateIntervalSec = value; }
  void setShowDorazadStartupPrompt(bool value) { myShowDorazadStartupPrompt = value; }
  void setAcceptRemoteCommands(bool value) { myAcceptRemoteCommands = value; }
  void setAssistantPersistent(bool value) { myAssistantPersistent = value; }
  void setWarningTickInterval(float value) { myWarningTickInterval = value; }
  void setDisplayRemoteNotifications(bool value) { myDisplayRemoteNotifications = value; }
  void setDisplayFederationColors(bool value) { myDisplayFederationColors = value; }
  void setFederateIdentifier(unsigned int value) { myFederateIdentifier = value; }

 private:
  DtAssistantConfigDialog* myDialog;
  DtAssistantPreferencesWidget* myOptionsPage;
  // The assistant message statistics, a child of this manager.
  DtAssistantMsgStatsDialog* myMsgStatsDialog = nullptr;
  DtNotificationAndLoggingConfigWidget* myNotificationsPage;
  DtLatencyTestConfigWidget* myLatencyTestPage;
  DtFederationsViewPreferencesWidget* myFederationsViewPage;
  std::vector<DtAssistantMgr*> myPageMgrs;
  DtFileConsoleWidget* myLogConsole = nullptr;
  DtConsoleDialog* myLogConsoleDialog = nullptr;
  QORRti::DtString myLogFileName;
  unsigned int myLogUpdateInterval = 0;
  bool myKeepAlive = false;
  bool mySendForeignQuery = false;
  unsigned int myLatencyTestInteractionPeriodMs = 0;
  unsigned int myLatencyTestNumInteractions = 0;
  unsigned int myLatencyTestPayloadBytes = 0;
  bool myDisplayPopupsAsNotifications = false;
  bool myEnableNotifications = false;
  unsigned int myLightweightMemorySec = 0;
  float myDefunctFederateRemovalTimeSec = 0.0f;
  unsigned int myAssistantUpdateIntervalSec = 0;
  unsigned int myLrcNetStatsUpdateIntervalSec = 0;
  bool myShowDorazadStartupPrompt = false;
  bool myAcceptRemoteCommands = false;
  bool myAssistantPersistent = false;
  float myWarningTickInterval = 0.0f;
  bool myDisplayRemoteNotifications = false;
  bool myDisplayFederationColors = false;
  unsigned int myFederateIdentifier = 0;
};
