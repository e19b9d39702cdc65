#pragma once

#include <QOR/assistant/assistantLogMsg.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/assistant/stewardForwarderClient.h>

#include <list>
#include <set>
#include <utility>

// The dorazad's client of the local assistant: the forwarder client's facts and the connected flag, reported as
// the dorazad (kind 2), and the dorazad's log on request.
class DtStewardExecClient : public DtStewardForwarderClient {
 public:
  explicit DtStewardExecClient(int clientPort);
  ~DtStewardExecClient() override;

  virtual void updateIsConnected(bool connected) { myIsConnected = connected; }
  // Kind 21 with the federation, its modules and its federates; the FED file name is the first module.
  virtual void sendFederationStateMsg(DtAssistantFederationInfo const& federation, bool removal);
  // Kind 21 saying that the dorazad runs no federation.
  virtual void sendNoFederationMsg();
  // Kind 26: every federation with its federates, in list order (federates in handle order).
  virtual void sendExecStateMsg(std::list<DtAssistantFederationInfo> const& federations);
  // Kind 22 with one federate of the federation.
  virtual void sendFederateUpdateMsg(DtAssistantFederateInfo const& federate, QORRti::DtString const& federation,
                                     bool removal);
  // Kind 23 with the time state of every federate of the federation.
  virtual void sendFederationTimeStateMsg(DtAssistantFederationInfo const& federation);
  // Kind 24: the federates taking part in a synchronization point and those that achieved it.
  virtual void sendSyncPtUpdateMsg(QORRti::DtString const& label, std::pair<std::set<int>, std::set<int>> const& sets,
                                   QORRti::DtString const& federation, bool removal);
  // Kind 30 with the entries that fit the smaller of maxBytes and the socket's largest message; a destination id
  // of 0 or more addresses the assistant that asked for the log.
  virtual void sendLogMsg(std::list<DtLogEntry*> const& entries, unsigned int maxBytes,
                          QORRti::DtInetAddr const& destAddr, int destId);
  void sendClientInfo() override;

  bool isExecConnected() const { return myIsConnected; }

 private:
  bool myIsConnected = false;
};
