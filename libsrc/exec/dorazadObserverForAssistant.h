#pragma once

#include <QOR/assistant/federationInfo.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <map>
#include <memory>
#include <utility>

#include "execObserver.h"

class DtAssistantMsg;
class DtAssistantStateObserveMsg;
class DtAssistantDeleteFederateMsg;
class DtAssistantDeleteFederationMsg;
class DtAssistantLogEnableMsg;
class DtAssistantNtfyLvlUpdateMsg;
class DtAssistantNetworkTestEnableMsg;
class DtAssistantChangeLatencyTestModeMsg;
class DtAssistantExitMsg;
class DtAssistantRidParamsMsg;
class DtAssistantLogRequestMsg;
class DtRtiConnectionInfo;
class DtRtiAssociatedConnectionData;
class DtRtiConnectionConfigurationInfo;
class DtAssistantPrinter;
class DtBufferPrinter;
class DtDorazadCmdProc;
class DtLatencyReportMsg;
class DtPrinterBuf;
class DtRIDParameters;
class DtStewardExecClient;
class DtTestMgrStatusMsg;

// The dorazad's link to the assistant of its host. It reports the dorazad (kind 2), forwards its fatal and warning
// output, keeps the last 10000 lines of its output for log requests, mirrors every federation, federate and
// synchronization point in the assistant's records and sends that mirror while the assistant observes the dorazad,
// passes the test managers' status (kind 115) and reports (kind 114) on, and turns the assistant's requests into
// commands for the command processor. Everything runs inside the dorazad's tick, on its thread.
class DtDorazadObserverForAssistant : public DtDorazadObserver {
 public:
  static constexpr int theMaxLogEntries = 10000;
  static constexpr double theTickInterval = 0.02;

  DtDorazadObserverForAssistant();
  ~DtDorazadObserverForAssistant() override;

  void startObservation() override;
  void processFedExCreatedEvent(DtFedExec* fedEx) override;
  void processFedExDestroyedEvent(DtFedExec* fedEx) override;
  void processFederateJoinedEvent(DtFedExec* fedEx, DtFederate* federate) override;
  void processFederateResignedEvent(DtFedExec* fedEx, DtFederate* federate) override;
  void processSyncPtRegisteredEvent(DtFedExec* fedEx, DtSyncPt* point) override;
  void processFederationSynchronizedEvent(DtFedExec* fedEx, DtSyncPt* point) override;
  void processSyncPtAchievedEvent(DtFedExec* fedEx, DtFederate* federate, DtSyncPt* point) override;
  void processFederateDisconnectedEvent(DtFedExec* fedEx, DtFederate* federate) override;
  void processFederateReconnectSucceededEvent(DtFedExec* fedEx, DtFederate* federate) override;
  void processFederateReconnectFailedEvent(DtFedExec* fedEx, DtFederate* federate) override;
  void processLogFileUpdatedEvent(QORRti::DtFilename const& name) override;
  void addCallbacks() override;
  void removeCallbacks() override;

  // The parameters must be a heap object that the observer may replace (queryForConnectionInfo).
  virtual void initialize(DtRIDParameters* params, std::shared_ptr<DtDorazadCmdProc> commands);
  virtual void tick();
  // Asks the assistant which connection the dorazad serves, unless the settings configure it; on an accepted
  // answer the held parameters (perhaps replaced), the connection and its configuration take its values.
  virtual void queryForConnectionInfo(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>& connection,
                                      DtRtiConnectionConfigurationInfo& configuration);
  // For a host that keeps no configuration record.
  void queryForConnectionInfo(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>& connection);
  virtual void performParameterOverrides(DtRIDParameters& params);
  virtual void setForwarderInfo(int port, QORRti::DtInetAddr const& address);
  virtual void enableNotifications();
  virtual void disableNotifications();
  virtual void processTimeStateEvent(DtDorAzad const& exec);
  virtual void processLatencyTestStatusMsg(DtTestMgrStatusMsg const& msg);
  virtual void processLatencyTestResultsMsg(DtLatencyReportMsg const& msg);
  virtual void processExecObserveMsg(DtAssistantMsg const& msg);
  virtual void processDeleteFederateMsg(DtAssistantMsg const& msg);
  virtual void processDeleteFederationMsg(DtAssistantMsg const& msg);
  virtual void processEnableLoggingMsg(DtAssistantMsg const& msg);
  virtual void processNotifyLevelChangeMsg(DtAssistantMsg const& msg);
  virtual void processNetworkTestingEnableMsg(DtAssistantMsg const& msg);
  virtual void processLatencyTestCmndMsg(DtAssistantMsg const& msg);
  virtual void processRidParamRequestMsg(DtAssistantMsg const& msg);
  virtual void processLogRequestMsg(DtAssistantMsg const& msg);
  virtual void processExitCmndMsg(DtAssistantMsg const& msg);
  virtual void processAssistantDisconnect() {}
  virtual void sendTrayNotification(QORRti::DtString const& text, QORRti::DtNotifyLevelType level);
  virtual void sendConnectionInfo(bool connected);
  // Sets the federate's values and, when the federation knows its time state, its time values.
  virtual void fillFederateTimeStateInfo(DtAssistantFederateInfo& info, unsigned long long connectionId,
                                         QORRti::DtString const& type, QORRti::DtString const& name,
                                         unsigned long long handle, QORRti::DtString const& hostName,
                                         QORRti::DtInetAddr const& hostAddress, DtHlaVersionId version, int compId,
                                         DtFedExec& fedEx);

  static void tick(void* self);
  static void processTimeStateEvent(DtDorAzad const& exec, void* self);
  static void processLatencyTestStatusMsg(DtRtiMsg const& msg, void* self);
  static void processLatencyTestResultsMsg(DtRtiMsg const& msg, void* self);
  static void processAssistantDisconnect(void* self);
  // The assistant messages' handlers, registered through each message class's addCallback.
  static void processExecObserveMsg(DtAssistantStateObserveMsg const& msg, void* self);
  static void processDeleteFederateMsg(DtAssistantDeleteFederateMsg const& msg, void* self);
  static void processDeleteFederationMsg(DtAssistantDeleteFederationMsg const& msg, void* self);
  static void processEnableLoggingMsg(DtAssistantLogEnableMsg const& msg, void* self);
  static void processNotifyLevelChangeMsg(DtAssistantNtfyLvlUpdateMsg const& msg, void* self);
  static void processNetworkTestingEnableMsg(DtAssistantNetworkTestEnableMsg const& msg, void* self);
  static void processLatencyTestCmndMsg(DtAssistantChangeLatencyTestModeMsg const& msg, void* self);
  static void processExitCmndMsg(DtAssistantExitMsg const& msg, void* self);
  static void processRidParamRequestMsg(DtAssistantRidParamsMsg const& msg, void* self);
  static void processLogRequestMsg(DtAssistantLogRequestMsg const& msg, void* self);

  DtRIDParameters* ridParams() const { return myParams; }
  bool gotConnInfoFromAssistant() const { return myConnInfoFromAssistant; }
  std::shared_ptr<DtStewardExecClient> const& assistantClient() const { return myClient; }
  bool observed() const { return myObserved; }
  double timeStateInterval() const { return myTimeStateInterval; }
  std::map<QORRti::DtString, DtAssistantFederationInfo> const& federations() const { return myFederations; }

 private:
  DtAssistantFederationInfo* federationOf(DtFedExec* fedEx);
  // The name the mirror holds for a federation handle; false when it holds none.
  bool federationName(unsigned long handle, QORRti::DtString& name) const;
  DtAssistantFederateInfo joinedFederate(DtFedExec& fedEx, DtFederate& federate);
  void federateConnectionChanged(DtFedExec* fedEx, DtFederate* federate, bool reconnecting, bool disconnected);
  void post(std::unique_ptr<class DtDorAzadCmd> command);
  void attach(QORRti::DtOutputStream& stream, QORRti::DtPrinter* printer, bool on);

  std::shared_ptr<DtStewardExecClient> myClient;
  std::unique_ptr<DtAssistantPrinter> myNotifyPrinter;
  std::unique_ptr<DtBufferPrinter> myLogPrinter;
  std::shared_ptr<DtPrinterBuf> myLogBuffer;
  std::shared_ptr<DtDorazadCmdProc> myCommands;
  bool myReconnectEnabled = false;
  bool myNetworkTesting = false;
  std::map<QORRti::DtString, DtAssistantFederationInfo> myFederations;
  std::map<int, QORRti::DtString> myNamesByHandle;
  double myTimeStateInterval = 0.0;
  bool myConnInfoFromAssistant = false;
  bool myObserved = false;
  DtRIDParameters* myParams = nullptr;
  int myForwarderPort = 0;
  QORRti::DtInetAddr myForwarderAddr;
};
