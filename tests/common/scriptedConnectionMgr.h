#pragma once

// A connection manager without sockets whose peer is the test: send(), where every send of the base class ends,
// keeps a copy of each message, and tick() dispatches what the test queued as a read from the network would.
#include <memory>
#include <vector>

#include "connectMgr.h"

namespace QorTest {

class ScriptedConnectionMgr : public DtConnectionMgr {
 public:
  ScriptedConnectionMgr(DtRIDParameters* params, bool isFederate, unsigned long connection)
      : DtConnectionMgr(params, isFederate, nullptr) {
    myConnectionId = connection;
  }
  int init(DtRIDParameters* params) override {
    myParams = params;
    return 0;
  }
  int send(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const&) override {
    sent.emplace_back(message.clone(true));
    transports.push_back(transport);
    sentNow(*sent.back());
    return 1;
  }
  bool tick() override {
    bool const any = !inbox.empty();
    while (!inbox.empty()) {
      std::unique_ptr<DtRtiMsg> m = std::move(inbox.front());
      inbox.erase(inbox.begin());
      processMsg(*m);
    }
    return any;
  }
  // Delivers what the test queued, all of it, like tick.
  bool tickWhileReading(unsigned int) override { return tick(); }
  bool wait(double, bool) override { return false; }
  bool flush() override { return true; }

  // Queues a message from the peer, delivered by the next tick.
  void answer(DtRtiMsg* message) { inbox.emplace_back(message); }
  // Sent messages of one kind, oldest first.
  template <class Msg>
  std::vector<Msg const*> sentOf(DtRtiMsgKind kind) const {
    std::vector<Msg const*> out;
    for (auto const& m : sent)
      if (m->msgKind() == kind) out.push_back(static_cast<Msg const*>(m.get()));
    return out;
  }

  std::vector<std::unique_ptr<DtRtiMsg>> sent;
  std::vector<QORRti::DtTransportType> transports;  // one per sent message
  std::vector<std::unique_ptr<DtRtiMsg>> inbox;

 protected:
  // Each message as it is sent, for a peer that answers.
  virtual void sentNow(DtRtiMsg const&) {}
};

}  // namespace QorTest
