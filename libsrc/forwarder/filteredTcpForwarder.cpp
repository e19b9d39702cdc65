#include "filteredTcpForwarder.h"

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <algorithm>
#include <cstdio>

#include "federateTrackingFilter.h"
#include "peerToPeerTcpSockMgr.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

DtFilteredTcpForwarder::DtFilteredTcpForwarder(int port, QORRti::DtInetAddr const& address,
                                               DtMsgHeaderReaderPtr const& reader, unsigned long bufferSize,
                                               int maxQueue, unsigned long recvBufferSize, unsigned long sendBufferSize)
    : myFiltersByKind(255), myMaxQueue(maxQueue) {
  mySocketMgr = std::make_unique<DtPeerToPeerTcpSockMgr>(port, reader, bufferSize, maxQueue, 0, 0.0f);
  QORRti::DtInetDevice device(address);
  mySocketMgr->openServerSocket(
      static_cast<unsigned short>(port), &device,
      address.isIPv6() ? QORRti::DtInetUtils::DtInetAddrIPv6 : QORRti::DtInetUtils::DtInetAddrIPv4, 0xCC3);
  mySocketMgr->setRecvBufferSize(static_cast<unsigned int>(recvBufferSize));
  mySocketMgr->setSendBufferSize(static_cast<unsigned int>(sendBufferSize));
}

DtFilteredTcpForwarder::~DtFilteredTcpForwarder() = default;

void DtFilteredTcpForwarder::readAndForward(double total, double perConnection) {
  myNextSocket = nullptr;
  QORRti::DtTcpForwarder__qz__::readAndForward(total, perConnection);
  if (myBundleSize == 0) return;
  for (auto const& entry : mySocketMgr->socketSet()) entry.second->flush();
}

// A pass hands each connection its slice as an end time; this forwarder reads for a duration.
void DtFilteredTcpForwarder::readConnectionUntil(DtTcpMsgSocket* socket, double endTime) {
  readAndForward(socket, std::max(0.0, endTime - myClock.absRealTime()), 0, nullptr);
}

bool DtFilteredTcpForwarder::readAndForward(DtTcpMsgSocket* socket, double seconds, std::uint64_t byteBudget,
                                            bool* budgetUsedUp) {
  if (budgetUsedUp != nullptr) *budgetUsedUp = false;
  myLastReadBytes = 0;
  if (socket == nullptr) {
    QORRti::DtWarn << "readAndForward: no socket.\n";
    return false;
  }
  QORRti::DtClock clock;
  double deadline = clock.absRealTime() + seconds;
  std::uint64_t bytes = 0;
  for (unsigned count = 1;; ++count) {
    if (socket->bundleSize() == 0) socket->flush();
    char* msg = nullptr;
    int n = socket->recvMessage(&msg);
    if (n <= 0) break;
    if (count == 1 && myForwarder != nullptr) myForwarder->heardFrom(socket);
    if (QORRti::DtNotifyLevel >= 4)
      QORRti::DtDebug << "Forwarder received msg of kind: " << DtRtiMsg::kindString(msg)
                      << "\nTime:\t" << timeString() << "\nSize:\t" << n
                      << "\nLocation:\t" << socket->destination().address().toDtString() << "\n";
    // A message the gate refuses enters the hub no further, but counts against the budget all the same.
    if (!myGate || myGate(socket, msg, static_cast<unsigned long>(n))) {
      myLanMsg = msg;
      filterAndSend(socket, msg, static_cast<unsigned long>(n));
      myLanMsg = nullptr;
      // A filter may have closed every connection, this one among them.
      if (mySocketMgr->socketIter(socket) == mySocketMgr->socketSet().end()) return false;
      // A connection dropped for breaking a bound says nothing more.
      if (myForwarder != nullptr && myForwarder->isBeingDropped(socket)) break;
    }
    bytes += static_cast<std::uint64_t>(n);
    myLastReadBytes = bytes;
    // Bounded by bytes as well as by time: under a flood a read of its time alone took so much that the hub's send
    // queues toward the other members overflowed before the flow control could hold the sender back, and live
    // receivers were dropped with what was queued for them (lost data, the hub's memory grown past its bounds).
    if (byteBudget != 0 && bytes >= byteBudget) {
      if (budgetUsedUp != nullptr) *budgetUsedUp = true;
      break;
    }
    if (clock.absRealTime() >= deadline) {
      if (budgetUsedUp != nullptr) *budgetUsedUp = true;
      break;
    }
  }
  return socket->isConnected();
}

void DtFilteredTcpForwarder::filterAndSend(DtTcpMsgSocket* source, char* msg, unsigned long length) {
  if (length < 24) return;
  unsigned kind = static_cast<unsigned char>(msg[5]);
  if (kind < myFiltersByKind.size() && !myFiltersByKind[kind].empty()) {
    filter(source, msg, length);
  } else {
    // Relayed to every other connection, never back to the sender: echoed, a client that sends without reading
    // fills the hub's send queues with copies of its own traffic, and their bounds then hold back or close the
    // honest connections beside it. Nothing is lost by leaving the echo out: a federate or the dorazad acts on
    // nothing that comes back in its own name. Sending closes no connection (a full queue is dealt with later),
    // so the manager's own set serves without a copy.
    sendToList(msg, length, mySocketMgr->socketSet(), source);
  }
}

void DtFilteredTcpForwarder::sendToAll(char* msg, unsigned long length) {
  sendToList(msg, length, mySocketMgr->socketSet());
}

void DtFilteredTcpForwarder::addDestination(DtSocketMap& destinations, DtSocketMap::value_type const& entry) {
  if (mySpareNodes.empty()) {
    destinations.insert(entry);
    return;
  }
  DtSocketMap::node_type node = std::move(mySpareNodes.back());
  mySpareNodes.pop_back();
  node.key() = entry.first;
  node.mapped() = entry.second;
  auto put = destinations.insert(std::move(node));
  if (!put.inserted) spare(std::move(put.node));
}

void DtFilteredTcpForwarder::spare(DtSocketMap::node_type node) {
  // Enough for the destinations of a message; a hub of many connections allocates the rest as before.
  constexpr std::size_t theMostSpare = 256;
  if (!node.empty() && mySpareNodes.size() < theMostSpare) mySpareNodes.push_back(std::move(node));
}

void DtFilteredTcpForwarder::filter(DtTcpMsgSocket* source, char* msg, unsigned long length) {
  // The map's entries are taken from, and given back to, the spare ones: a relay allocates none of them.
  DtSocketMap destinations;
  for (auto const& entry : mySocketMgr->socketSet()) addDestination(destinations, entry);
  // Never back to the sender, as in the relay without filters (see filterAndSend).
  if (source != nullptr) spare(destinations.extract(source->inetTcpSocket()));
  unsigned kind = static_cast<unsigned char>(msg[5]);
  // A copy: a filter may add or remove filters while it runs. A list of usual length is copied on the stack, as
  // this runs for every message relayed.
  std::vector<DtMessageFilter*> const& listed = myFiltersByKind[kind];
  constexpr std::size_t theOnStack = 16;
  DtMessageFilter* onStack[theOnStack];
  std::vector<DtMessageFilter*> onHeap;
  DtMessageFilter* const* filters = onStack;
  std::size_t const count = listed.size();
  if (count > theOnStack) {
    onHeap = listed;
    filters = onHeap.data();
  } else {
    std::copy(listed.begin(), listed.end(), onStack);
  }
  bool refusedBefore = myRefused;
  myRefused = false;
  bool const traced = QORRti::DtNotifyLevel >= 4;
  for (std::size_t i = 0; i < count; ++i) {
    if (traced)
      QORRti::DtDebug << "Applying filter " << filters[i]->name() << " with " << destinations.size()
                      << " sockets in list \n";
    filters[i]->filter(source, mySocketMgr->socketSet(), destinations, msg, length);
    if (traced) QORRti::DtDebug << "Filter left " << destinations.size() << " sockets in list\n";
  }
  myRefused = refusedBefore;
  // Sockets a filter closed while running are gone from the manager's set.
  for (auto it = destinations.begin(); it != destinations.end();) {
    if (mySocketMgr->socketSet().count(it->first) == 0)
      spare(destinations.extract(it++));
    else
      ++it;
  }
  if (traced)
    QORRti::DtDebug << " DtFilteredTcpForwarder:: Filter returned " << destinations.size() << " sockets of "
                    << mySocketMgr->socketSet().size() << " total.\n";
  sendToList(msg, length, destinations);
  while (!destinations.empty()) spare(destinations.extract(destinations.begin()));
}

void DtFilteredTcpForwarder::sendToList(char* msg, unsigned long length, DtSocketMap const& destinations,
                                        DtTcpMsgSocket const* except) {
  if (length == 0) return;
  if (QORRti::DtNotifyLevel >= 4) {
    char line[200];
    std::snprintf(line, sizeof line, "***Forwarding packet %s with size %lu to %zu destinations of %zu possible...***\n",
                  DtRtiMsg::kindString(msg), length, destinations.size(), mySocketMgr->socketSet().size());
    QORRti::DtDebug << line;
  }
  std::vector<QueueState> reports;
  auto send = [&](DtTcpMsgSocket* socket) {
    socket->sendMessage(msg, length, false, QORRti::DtInetAddr(), 0);
    if (myForwarder != nullptr) {
      myForwarder->noteOutput(socket);
      myForwarder->noteRelayed(socket);
    }
    int percent = 0;
    bool changed = false;
    if (myFederateTrackingFilter != nullptr) {
      if (myMaxQueue != -1) {
        changed = socket->getQueueStatus(percent);
      } else if (socket->maxQueuedBytes() != 0 && socket->queuedBytes() + length > socket->maxQueuedBytes()) {
        // Without a message limit the queue's byte bound still ends a connection that cannot take this message
        // (issue 32 asks for the bound and the disconnect): left alone, what it refused would be lost unannounced.
        percent = 100;
        changed = true;
      }
    }
    if (changed) {
      unsigned long id = 0, fed = 999999, fedex = 999999;
      if (!myFederateTrackingFilter->getConnectionIdFromSocket(socket, id)) return;
      // A connection on which no federate joined is watched too, reported with the unknown handles: left alone,
      // a peer that never joins and never reads would grow the hub's memory without bound.
      myFederateTrackingFilter->getConnectionHandleInfo(id, fed, fedex);
      if (percent >= 100) {
        if (myQueuedSockets.insert({socket, id}).second)
          reports.push_back({100, static_cast<int>(fedex), static_cast<int>(fed)});
      } else {
        reports.push_back({percent, static_cast<int>(fedex), static_cast<int>(fed)});
      }
    }
  };
  // Only the message read from the LAN is scoped: what a filter makes meanwhile goes where the filter says.
  bool const scoped = myScope && myLanMsg != nullptr && msg == myLanMsg;
  // The list's storage is reused from message to message; taken out while in use.
  std::vector<DtTcpMsgSocket*> reached;
  reached.swap(myReached);
  if (scoped && myReachable && myReachable(reached)) {
    // Few may hear it (a federation's members, the dorazad): the many others cost nothing.
    for (DtTcpMsgSocket* socket : reached) {
      if (socket == nullptr || socket == except || !socket->isConnected()) continue;
      auto at = destinations.find(socket->inetTcpSocket());
      if (at == destinations.end() || at->second != socket || !myScope(socket)) continue;
      send(socket);
    }
    reached.swap(myReached);
  } else {
    reached.swap(myReached);
    for (auto const& [tcp, socket] : destinations) {
      if (socket == except || !socket->isConnected()) continue;
      if (scoped && !myScope(socket)) continue;
      send(socket);
    }
  }
  char line[200];
  for (auto const& r : reports) {
    if (r.percent >= 100)
      std::snprintf(line, sizeof line,
                    "Socket Queue has reached max queue size,disconnecting federate \"%d\" in federation \"%d\"\n",
                    r.federate, r.fedex);
    else
      std::snprintf(line, sizeof line,
                    "Socket Queue is at %d percent capacity for federate\"%d\" in federation \"%d\"\n", r.percent,
                    r.federate, r.fedex);
    QORRti::DtWarn << line;
  }
}

void DtFilteredTcpForwarder::updateQueuedSockets() {
  if (myQueuedSockets.empty()) return;
  auto queued = std::move(myQueuedSockets);
  myQueuedSockets.clear();
  for (auto const& [socket, id] : queued) {
    // A connection that closed since it was noted is deleted: touching it would read freed memory.
    if (mySocketMgr->socketIter(socket) == mySocketMgr->socketSet().end()) continue;
    unsigned long fed = 999999, fedex = 999999;
    if (myFederateTrackingFilter != nullptr) myFederateTrackingFilter->getConnectionHandleInfo(id, fed, fedex);
    DtQueueFullMsg full;
    full.setFederateHandle(fed);
    full.setFedEx(static_cast<int>(fedex));
    full.setConnectionHandle(id);
    filterAndSend(socket, full.bytes(), full.length());
    mySocketMgr->removeAndDelete(socket);
  }
}

void DtFilteredTcpForwarder::addPacketFilter(DtMessageFilter* filter) {
  for (DtRtiMsgKind k : filter->filteredMsgKinds())
    if (static_cast<unsigned>(k) < myFiltersByKind.size()) myFiltersByKind[k].push_back(filter);
  if (auto* tracking = dynamic_cast<DtFederateTrackingFilter*>(filter)) myFederateTrackingFilter = tracking;
}

void DtFilteredTcpForwarder::removePacketFilter(DtMessageFilter* filter) {
  for (DtRtiMsgKind k : filter->filteredMsgKinds()) {
    if (static_cast<unsigned>(k) >= myFiltersByKind.size()) continue;
    auto& list = myFiltersByKind[k];
    list.erase(std::remove(list.begin(), list.end(), filter), list.end());
  }
}

void DtFilteredTcpForwarder::setEnablePacketBundling(unsigned size) {
  mySocketMgr->enableBundling(size);
  myBundleSize = size;
}

void DtFilteredTcpForwarder::setEnableCompression(unsigned level) {
  mySocketMgr->enableCompression(static_cast<unsigned char>(level));
}
