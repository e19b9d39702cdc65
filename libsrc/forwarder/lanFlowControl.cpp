#include "lanFlowControl.h"

bool DtLanFlowControl::overQuarter(DtTcpMsgSocket const& socket) {
  std::uint64_t const bytes = socket.maxQueuedBytes();
  int const messages = socket.maxQueuedMessages();
  if (bytes != 0 && socket.queuedBytes() > bytes / 4) return true;
  return messages > 0 && socket.queuedMessages() > static_cast<std::size_t>(messages) / 4;
}

void DtLanFlowControl::beginPass(DtTcpMsgSocketMgr::SocketSet const& sockets, double now) {
  myCongested = false;
  for (auto const& entry : sockets) {
    DtTcpMsgSocket* socket = entry.second;
    State& state = myStates[socket];
    if (socket->queuedMessages() == 0 || socket->queueBytesSent() != state.sent) {
      state.sent = socket->queueBytesSent();
      state.progress = now;
    }
    if (!myCongested && overQuarter(*socket) && now - state.progress < theStallSeconds) myCongested = true;
  }
}

bool DtLanFlowControl::paused(DtTcpMsgSocket* socket) const {
  if (!myCongested) return false;
  auto it = myStates.find(socket);
  return it != myStates.end() && it->second.heavy;
}

void DtLanFlowControl::afterRead(DtTcpMsgSocket* socket, bool budgetUsedUp) { myStates[socket].heavy = budgetUsedUp; }
