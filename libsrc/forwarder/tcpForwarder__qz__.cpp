/*
 * Relays messages among TCP connections, with reading shared out by time. A pass walks the socket
 * manager's set in a circle, reads each open connection for its slice, and sends what it reads to
 * the connected sockets at once. Closed sockets are collected on the way and deleted only after
 * the walk, and the place where it stopped is kept for the next pass.
 */
#include "tcpForwarder__qz__.h"

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzPrint.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "rtiMsgs.h"

namespace QORRti {

DtTcpForwarder__qz__::DtTcpForwarder__qz__() { myClock.init(); }

DtTcpForwarder__qz__::DtTcpForwarder__qz__(int port, DtInetAddr const& address)
    : mySocketMgr(std::make_unique<DtTcpMsgSocketMgr>(std::make_shared<DtRtiMsgHeaderReader>(), 20000, -1)) {
  myClock.init();
  DtInetDevice device(address);
  mySocketMgr->openServerSocket(static_cast<unsigned short>(port), &device,
                                address.isIPv6() ? DtInetUtils::DtInetAddrIPv6 : DtInetUtils::DtInetAddrIPv4, 0xCC3);
}

DtTcpForwarder__qz__::~DtTcpForwarder__qz__() = default;

void DtTcpForwarder__qz__::sendToAll(char* msg, unsigned long size) {
  if (DtNotifyLevel >= 4) {
    char line[80];
    std::snprintf(line, sizeof line, "***Received packet with size %lu: Forwarding...***\n", size);
    DtDebug << line;
  }
  if (size == 0 || !mySocketMgr) return;
  for (auto const& entry : mySocketMgr->socketSet())
    if (entry.second->isConnected()) entry.second->sendMessage(msg, size, false, DtInetAddr(), 0);
}

bool DtTcpForwarder__qz__::readAndForward(DtTcpMsgSocket* socket, double endTime) {
  if (socket == nullptr) {
    DtWarn << "readAndForward: no socket.\n";
    return false;
  }
  while (myClock.absRealTime() < endTime) {
    // Flushed before each read, so that output queued on this connection gets a chance to leave
    // even while it is busy sending.
    socket->flush();
    char* msg = nullptr;
    int n = socket->recvMessage(&msg);
    if (n <= 0) break;
    sendToAll(msg, static_cast<unsigned long>(n));
  }
  return socket->isConnected();
}

void DtTcpForwarder__qz__::readAndForward(double total, double perConnection) {
  if (!mySocketMgr) return;
  double const end = myClock.absRealTime() + total;
  auto& set = mySocketMgr->socketSet();
  if (set.empty()) return;
  auto first = myNextSocket != nullptr ? mySocketMgr->socketIter(myNextSocket) : set.end();
  // With no remembered socket, or one no longer in the set, the pass starts at the beginning.
  if (first == set.end()) first = set.begin();
  std::vector<DtTcpMsgSocket*> closed;
  auto at = first;
  for (;;) {
    DtTcpMsgSocket* socket = at->second;
    // The slice never runs past the pass: with a total of 1.0 s and 0.3 s each, a fourth busy
    // connection gets about 0.1 s.
    if (socket->isConnected()) readConnectionUntil(socket, std::min(myClock.absRealTime() + perConnection, end));
    if (!socket->isConnected()) closed.push_back(socket);
    if (++at == set.end()) at = set.begin();
    if (at == first || myClock.absRealTime() >= end) break;
  }
  myNextSocket = at->second;
  // Deleting during the walk could invalidate its iterators. The remembered socket is forgotten if
  // it is among the deleted, so that no dangling pointer is left.
  for (DtTcpMsgSocket* socket : closed) {
    if (socket == myNextSocket) myNextSocket = nullptr;
    mySocketMgr->removeAndDelete(socket);
  }
}

}  // namespace QORRti
