#pragma once

#include <QOR/assistant/assistantAwaitingFwsMsg.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/hlaVersionId.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "hubrelayObserver.h"

class DtAssistantMsg;
class DtAssistantPrinter;
class DtRIDParameters;
class DtStewardForwarderClient;
namespace QORRti {
class DtFilePrinter;
}

// The forwarder's link to the assistant of its host: it keeps a picture of the forwarder's connections (LAN clients,
// joined federates, recently dropped federates, other forwarders, the dorazad) and sends it whole (kind 27)
// whenever it changes while the assistant observes the forwarder; it reports the forwarders it waits for (kind 34)
// and its settings (kind 28), obeys the assistant's observe, notify-level and log-enable requests and forwards its
// fatal and warning output. Everything runs on the forwarder daemon's thread, inside the node's tick.
class DtForwarderObserverForAssistant : public DtHubrelayObserver {
 public:
  struct DtForwarderObserverConnInfo {
    DtForwarderObserverConnInfo(QORRti::DtString const& name, QORRti::DtString const& type,
                                QORRti::DtString const& federation, unsigned id,
                                DtForwarderPort::AddressPair const& ends, QORRti::DtString const& host,
                                unsigned federateHandle = 0, DtHlaVersionId version = 0, int queueStatus = 0);
    QORRti::DtString myName, myHostName, myType, myProcessName, myCommandArgs, myFederationName;
    unsigned myConnectionId = 0;
    unsigned myFederateHandle = 0;
    unsigned myProcessId = 0;
    DtAddrPort myEndpoint;
    DtAddrPort mySecondEndpoint;
    int myQueueStatus = 0;
    DtHlaVersionId myHlaVersion = 0;
    // By connection id, then by endpoint.
    bool operator<(DtForwarderObserverConnInfo const& other) const;
  };
  struct DtForwarderObserverDroppedConnInfo {
    DtForwarderObserverConnInfo myConnection;
    double myDropTime = 0.0;
    bool operator<(DtForwarderObserverDroppedConnInfo const& other) const {
      return myConnection.myConnectionId < other.myConnection.myConnectionId;
    }
  };

  DtForwarderObserverForAssistant();
  ~DtForwarderObserverForAssistant() override;

  int clientToForwarderConnectionEstablished(QORRti::DtString const& name, QORRti::DtString const& host,
                                             QORRti::DtString const& type, unsigned id,
                                             DtAddrPort const& endpoint) override;
  int clientToForwarderConnectionLost(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                                      DtAddrPort const& endpoint) override;
  void clientToForwarderFederateJoined(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                                       QORRti::DtString const& federationName, unsigned id, unsigned federateHandle,
                                       DtAddrPort const& endpoint, QORRti::DtString const& host, unsigned processId,
                                       QORRti::DtString const& processName, QORRti::DtString const& commandArgs,
                                       int hlaVersion) override;
  void clientToForwarderFederateLost(QORRti::DtString const& federateName, QORRti::DtString const& federateType,
                                     unsigned id, unsigned federateHandle, DtAddrPort const& endpoint) override;
  int forwarderToForwarderExecConnected(QORRti::DtString const& name, unsigned long id, DtAddrPort const& endpoint,
                                        QORRti::DtString const& host, bool fullyCompliant) override;
  int forwarderToForwarderExecLost(QORRti::DtString const& name, unsigned long id, DtAddrPort const& endpoint) override;
  int clientToForwarderExecConnected(QORRti::DtString const& name, unsigned long id, DtAddrPort const& endpoint,
                                     QORRti::DtString const& host, bool fullyCompliant) override;
  int clientToForwarderExecLost(QORRti::DtString const& name, unsigned long id, DtAddrPort const& endpoint) override;
  void forwarderToForwarderConnectionEstablished(QORRti::DtString const& name, QORRti::DtString const& host,
                                                 unsigned id, DtForwarderPort::AddressPair const& a) override;
  void forwarderToForwarderConnectionLost(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                                          DtForwarderPort::AddressPair const& a) override;
  void forwarderToForwarderConnectionChanged(QORRti::DtString const& name, QORRti::DtString const& host, unsigned oldId,
                                             unsigned newId, DtAddrPort const& endpoint) override;
  void waitingForFowrarderConnections(PeerNames const& awaited, PeerNames const& unconnected) override;
  void notWaitingForFowrarderConnections() override;
  int clientToForwarderSocketQueueUpdate(unsigned id, int status) override;
  void addCallbacks() override;
  void removeCallbacks() override;

  virtual void initialize(DtRIDParameters* params) { myParams = params; }
  virtual void tick();
  // Asks the assistant for the forwarder's connection unless the settings configure it; the answer may replace the
  // parameters (see ridParams) and changes the port and address given.
  virtual void queryForConnectionInfo(int& port, QORRti::DtInetAddr& address);
  virtual void performParameterOverrides(DtRIDParameters& params);
  virtual void setForwarderInfo(int port, QORRti::DtInetAddr const& address);
  virtual void enableNotifications();
  virtual void disableNotifications();
  virtual void processForwarderObserveMsg(DtAssistantMsg const& msg);
  virtual void processExitCmndMsg(DtAssistantMsg const&) {}
  virtual void processRidParamRequest(DtAssistantMsg const& msg);
  virtual void processEnableLoggingMsg(DtAssistantMsg const& msg);
  virtual void processNotifyLevelChangeMsg(DtAssistantMsg const& msg);
  virtual void processAssistantDisconnect() {}
  virtual void processLogFileUpdatedEvent(QORRti::DtFilename const&) {}
  virtual void sendTrayNotification(QORRti::DtString const& text, QORRti::DtNotifyLevelType level);
  virtual void sendForwarderInfoToAssistant();
  virtual void sendWaitingForForwardersToAssistant();

  static void tick(void* self);
  static void processAssistantDisconnect(void* self);

  std::shared_ptr<DtStewardForwarderClient> const& assistantClient() const { return myClient; }
  DtRIDParameters* ridParams() const { return myParams; }
  bool gotConnInfoFromAssistant() const { return myConnInfoFromAssistant; }
  bool observed() const { return myObserved; }

 private:
  using ConnSet = std::set<DtForwarderObserverConnInfo>;
  static ConnSet::iterator findConn(ConnSet& set, unsigned id, DtAddrPort const& endpoint);
  void sendIfObserved();
  void execConnected(QORRti::DtString const& name, unsigned long id, DtAddrPort const& endpoint,
                     QORRti::DtString const& host, bool fullyCompliant, bool lanClient);
  void execLost(QORRti::DtString const& name, unsigned long id, DtAddrPort const& endpoint, bool lanClient);

  std::shared_ptr<DtStewardForwarderClient> myClient;
  std::unique_ptr<DtAssistantPrinter> myPrinter;
  bool myObserved = false;
  DtRIDParameters* myParams = nullptr;
  bool myConnInfoFromAssistant = false;
  ConnSet myLanClients;
  ConnSet myJoinedFederates;
  ConnSet myForwarders;
  std::set<DtForwarderObserverDroppedConnInfo> myDropped;
  std::map<std::pair<QORRti::DtInetAddr, int>, DtNameAndConnStatus> myAwaited;
  bool myWaiting = false;
  QORRti::DtClock myClock;
  float myDefunctRemovalTime = 0.0f;
  std::unique_ptr<DtForwarderObserverConnInfo> myDorazad;
  bool myDorazadIsLanClient = false;
  int myForwarderPort = 0;
  QORRti::DtInetAddr myForwarderAddr;
  std::shared_ptr<QORRti::DtFilePrinter> myLogPrinter;
};
