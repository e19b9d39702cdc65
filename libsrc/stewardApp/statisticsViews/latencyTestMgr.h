#pragma once

// The manager of latency tests: opens the one latency test dialog for a local LRC or for a federate behind a
// dorazad, turns the dialog's wishes into change-of-mode commands to the LRC, the local dorazad or the assistant
// that hosts a remote dorazad, shows the reports and status that come back, and relays a local dorazad's reports
// to remote assistants that observe a test through it.

#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantInfo.h>
#include <QOR/qzutil/qzString.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "assistantMgr.h"

class DtAssistantChangeLatencyTestModeMsg;
class DtAssistantComponentInfo;
class DtAssistantComponentMgr;
class DtAssistantConnectionInfoMgr;
class DtAssistantFederationsInfoMgr;
class DtAssistantLatencyReportMsg;
class DtAssistantMsg;
class DtAssistantTestMgrStatusMsg;
class DtLatencyTestDialog;
class DtRtiConnectionAndConfiguration;

using DtRtiConnectionInfoDataPair = std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;

class DtAssistantLatencyTestMgr : public DtAssistantMgr {
  Q_OBJECT
 public:
  DtAssistantLatencyTestMgr(std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer,
                            DtAssistantSignalRouter& router, std::shared_ptr<DtAssistantComponentMgr> components,
                            std::shared_ptr<DtAssistantConnectionInfoMgr> connections,
                            std::shared_ptr<DtAssistantFederationsInfoMgr> federations);
  ~DtAssistantLatencyTestMgr() override;

  void startShutdown() override {}

  // A report as the server delivers it; one with the assistants' trailer counts as relayed.
  virtual void processLatencyTestResults(DtAssistantLatencyReportMsg const& msg);
  // A report another assistant relayed through the peer: it never belongs to a test of a local LRC.
  void processRelayedLatencyTestResults(DtAssistantLatencyReportMsg const& msg);
  virtual void processTestMgrStatusUpdate(DtAssistantTestMgrStatusMsg const& msg);
  virtual void processTestCommand(DtAssistantChangeLatencyTestModeMsg const& msg);
  virtual bool verifyNewTestCanBeRun();
  virtual bool getDorazadConn(DtAssistantMsg const& msg, DtRtiConnectionInfoDataPair& pair);
  virtual void sendLatencyTestCommand(bool runTest, bool continuousUpdate, bool shouldHaltContinuous,
                                      bool observingResults);

  // What tests and the other views read.
  DtLatencyTestDialog* dialog() const { return myDialog; }
  bool isDorazadMode() const { return myDorazadMode; }
  int lrcCompId() const { return myLrcCompId; }
  unsigned int interactionPeriod() const { return myInteractionPeriod; }
  unsigned int numInteractions() const { return myNumInteractions; }
  unsigned int payloadBytes() const { return myPayloadBytes; }
  std::map<DtRtiConnectionInfo, std::set<DtAssistantInfo>> const& remoteObservers() const { return myRemoteObservers; }

 signals:
  void updateLatencyTestInteractionPeriod(unsigned int);
  void updateLatencyTestNumInteractions(unsigned int);
  void updateLatencyTestPayloadBytes(unsigned int);
  void disableComponentLatencyTest(int);
  void enableComponentLatencyTest(int);

 public slots:
  void processConnectionsUpdate(const DtRtiConnectionAndConfiguration& conns);
  void processConnectionsRemoval(const DtRtiConnectionAndConfiguration& conns);
  void showLrcLatencyTestDialog(int id);
  void showDorazadLatencyTestDialog(const DtRtiConnectionInfoDataPair& pair, unsigned int federationHdl,
                                    const QORRti::DtString& federationName, unsigned int federateHdl);
  void processLatencyTestObserve();
  void processLatencyTestDismiss();
  void initiateLatencyTest();
  void initiateContinuousLatencyTest();
  void haltContinuousLatencyTest();
  void renameComponent(const DtAssistantComponentInfo* info);
  void removeLrcComponent(const DtAssistantComponentInfo* info);
  void updateFederateTestStatus(const DtRtiConnectionInfo& conn, const QORRti::DtString& federationName,
                                unsigned int federateHandle);
  void updateLatencyTestConfig(unsigned int interactionPeriod, unsigned int numInteractions, unsigned int payloadBytes);
  void setLatencyTestInteractionPeriod(unsigned int value) { myInteractionPeriod = value; }
  void setLatencyTestNumInteractions(unsigned int value) { myNumInteractions = value; }
  void setLatencyTestPayloadBytes(unsigned int value) { myPayloadBytes = value; }

 private:
  void takeLatencyTestResults(DtAssistantLatencyReportMsg const& msg, bool throughServer);
  void registerCallbacks(bool add);
  bool isOpenLrc(const DtAssistantComponentInfo* info) const;

  std::shared_ptr<DtAssistantComponentMgr> myComponentMgr;
  std::shared_ptr<DtAssistantConnectionInfoMgr> myConnectionInfoMgr;
  std::shared_ptr<DtAssistantFederationsInfoMgr> myFederationsInfoMgr;
  DtLatencyTestDialog* myDialog = nullptr;
  std::map<DtRtiConnectionInfo, std::set<DtAssistantInfo>> myRemoteObservers;
  bool myDorazadMode = false;
  int myLrcCompId = -1;
  DtRtiConnectionInfo myDorazadConn;
  unsigned int myFederationHandle = 0;
  QORRti::DtString myFederationName;
  unsigned int myFederateHandle = 0;
  unsigned int myInteractionPeriod = 0;
  unsigned int myNumInteractions = 0;
  unsigned int myPayloadBytes = 0;
};
