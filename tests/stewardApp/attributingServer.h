#pragma once

// A server for tests that feed messages to the assistant's managers directly: it says which component the message
// being handled came from, as the real one does while it reads.

#include <QOR/assistant/stewardServer.h>

namespace QorTest {

class AttributingServer : public DtStewardServer {
 public:
  AttributingServer() : DtStewardServer(0, 0, QORRti::DtInetAddr("127.0.0.1")) {}
  int currentCompId() const override { return sender; }
  void forwardMsg(DtAssistantMsg& msg) override {
    ++forwarded;
    DtStewardServer::forwardMsg(msg);
  }
  int sender = -1;
  // Messages handed to the server to pass on to a local component.
  int forwarded = 0;
};

}  // namespace QorTest
