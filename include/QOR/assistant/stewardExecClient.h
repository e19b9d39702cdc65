#pragma once

#include <QOR/assistant/assistantLogMsg.h>
#include <QOR/assistant/stewardForwarderClient.h>

#include <list>

// The dorazad's client of the local assistant: the forwarder client's facts and the connected flag, reported as
// the dorazad (kind 2), and the dorazad's log on request.
class DtStewardExecClient : public DtStewardForwarderClient {
 public:
  explicit DtStewardExecClient(int clientPort);
  ~DtStewardExecClient() override;

  virtual void updateIsConnected(bool connected) { myIsConnected = connected; }
  // Kind 30 with the entries that fit the smaller of maxBytes and the socket's largest message; a destination id
  // of 0 or more addresses the assistant that asked for the log.
  virtual void sendLogMsg(std::list<DtLogEntry*> const& entries, unsigned int maxBytes,
                          QORRti::DtInetAddr const& destAddr, int destId);
  void sendClientInfo() override;

  bool isExecConnected() const { return myIsConnected; }

 private:
  bool myIsConnected = false;
};
