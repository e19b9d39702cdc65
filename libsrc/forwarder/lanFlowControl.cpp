#include "lanFlowControl.h"

bool DtLanFlowControl::overQuarter(DtTcpMsgSocket const& socket) {
  std::uint64_t const bytes = socket.maxQueuedBytes();
  int const messages = socket.maxQueuedMessages();
  if (bytes != 0 && socket.queuedBytes() > bytes / 4) return true;
  return messages > 0 && socket.queuedMessages() > static_cast<std::size_t>(messages) / 4;
}

void DtLanFlowControl::beginPass(std::vector<DtTcpMsgSocket*> const& queued, double now) {
  myCongested = false;
  ++myPass;
  for (DtTcpMsgSocket* socket : queued) {
    State& state = myStates[socket];
    // Not looked at on the last pass: its queue was empty then, so its progress starts now.
    bool const fresh = state.seen + 1 != myPass;
    state.seen = myPass;
    if (fresh || socket->queuedMessages() == 0 || socket->queueBytesSent() != state.sent) {
      state.sent = socket->queueBytesSent();
      state.progress = now;
    }
    if (!myCongested && overQuarter(*socket) && now - state.progress < theStallSeconds) myCongested = true;
  }
}

bool DtLanFlowControl::paused(DtTcpMsgSocket* socket) const {
  return myCongested && !myHeavy.empty() && myHeavy.count(socket) != 0;
}

void DtLanFlowControl::afterRead(DtTcpMsgSocket* socket, bool budgetUsedUp) {
  if (budgetUsedUp)
    myHeavy.insert(socket);
  else if (!myHeavy.empty())
    myHeavy.erase(socket);
}
