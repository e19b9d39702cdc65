#pragma once

#include <QOR/assistant/stewardClient.h>

// The shared-memory queue manager's client of the local assistant: it reports the forwarder it serves (kind 9).
class DtStewardShmExecClient : public DtStewardClient {
 public:
  explicit DtStewardShmExecClient(int clientPort);
  ~DtStewardShmExecClient() override;

  virtual void updateForwarderInfo(QORRti::DtInetAddr address, int port);
  void sendClientInfo() override;

 private:
  QORRti::DtInetAddr myForwarderAddress;
  int myForwarderPort = 0;
};
