#pragma once

// A stand-in for the LRC's link to the local assistant: it is always connected, keeps a copy of every message the
// LRC sends and hands the messages a test queues to the registered handlers when the federate ticks it. The
// messages themselves are the real ones, built by the client's own report operations.
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardLrcClient.h>

#include <memory>
#include <mutex>
#include <vector>

#include "ambImp1516e.h"

class RecordingStewardClient : public DtStewardLrcClient {
 public:
  explicit RecordingStewardClient(int port) : DtStewardLrcClient(port) {}

  bool isConnected() const override { return true; }
  bool isDisabled() const override { return false; }
  // Keeps the statistics reports (kinds 38-48); the component information the client sends of itself is not kept.
  bool sendMsg(DtAssistantMsg const& message) override {
    if (message.msgKind() < DtAssistantNetStatsMsgUpdateMsgKind ||
        message.msgKind() > DtAssistantNetStatsFomAttrParamUpdateMsgKind)
      return true;
    std::lock_guard<std::mutex> lock(myMutex);
    mySent.emplace_back(message.clone(true));
    mySent.back()->setSequence(++mySequence);
    return true;
  }
  // Delivered at the next tick.
  void receive(std::unique_ptr<DtAssistantMsg> message) {
    std::lock_guard<std::mutex> lock(myMutex);
    myInbox.push_back(std::move(message));
  }
  bool tick(unsigned int = 0) override {
    std::vector<std::unique_ptr<DtAssistantMsg>> inbox;
    {
      std::lock_guard<std::mutex> lock(myMutex);
      inbox.swap(myInbox);
    }
    for (auto const& m : inbox) dispatchMsg(*m);
    return !inbox.empty();
  }
  bool inboxEmpty() {
    std::lock_guard<std::mutex> lock(myMutex);
    return myInbox.empty();
  }
  // Copies of what was sent since the last take.
  std::vector<std::unique_ptr<DtAssistantMsg>> take() {
    std::lock_guard<std::mutex> lock(myMutex);
    std::vector<std::unique_ptr<DtAssistantMsg>> out;
    out.swap(mySent);
    return out;
  }

  // The clients made since the last install, in connect order.
  static std::vector<std::shared_ptr<RecordingStewardClient>>& made() {
    static std::vector<std::shared_ptr<RecordingStewardClient>> clients;
    return clients;
  }
  // Every connect in this process from here on gets a recording client.
  static void install() {
    made().clear();
    DtRtiAmbassadorImplementor::setAssistantClientCreator([](int port) -> std::shared_ptr<DtStewardLrcClient> {
      auto client = std::make_shared<RecordingStewardClient>(port);
      made().push_back(client);
      return client;
    });
  }

 private:
  std::mutex myMutex;
  unsigned int mySequence = 0;
  std::vector<std::unique_ptr<DtAssistantMsg>> mySent;
  std::vector<std::unique_ptr<DtAssistantMsg>> myInbox;
};

inline std::unique_ptr<DtAssistantMsg> observeRequest(DtAssistantObservationType type, bool on, unsigned seconds) {
  auto m = std::make_unique<DtAssistantNetStatsObserveReqMsg>();
  m->setObservationType(type);
  m->setObserve(on);
  m->setInterval(seconds);
  return m;
}
