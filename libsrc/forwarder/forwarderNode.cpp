#include "forwarderNode.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "filteredTcpForwarder.h"
#include "inOutForwarderPort.h"
#include "messageFilter.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

namespace {
// Kinds that belong to one LAN or one forwarder link and never cross to other forwarders.
bool staysLocal(unsigned kind) {
  switch (kind) {
    case DtConnectMsgKind:
    case DtDeleteSocketMsgKind:
    case DtConnectConfirmMsgKind:
    case DtDorAzadHandshakeMsgKind:
    case DtReconnectMsgKind:
    case DtForwarderPortMsgKind:
    case DtMacAddrMsgKind:
    case DtForwarderNodeInfoMsgKind:
      return true;
    default:
      return false;
  }
}
enum { PingRequest = 0, PingResponseSuccess = 1, PingResponseNotFound = 2 };
}  // namespace

DtForwarderNode::DtForwarderNode(DtRIDParameters const* params, bool sharedPipes)
    : myParams(params), mySharedPipes(sharedPipes) {
  myRouteMap = DtRouteMap::create(params, QORRti::DtInetEndpoint());
  // A lone forwarder, or one without a place in a routes file, is the root of its network: id 1.
  if (myRouteMap->localNodeId() == 0) myRouteMap->setLocalNodeId(1);
  mySelf = myRouteMap->localNodeAddress();
  myLan = std::make_unique<DtRtiMsgForwarder>(static_cast<unsigned long>(myRouteMap->localNodeId()), params);
  myLan->init();
  myLan->tcpForwarder()->setTap([this](char const* msg, unsigned long length) {
    if (length >= 24 && !staysLocal(static_cast<unsigned char>(msg[5]))) myFromLan.emplace_back(msg, msg + length);
  });
  if (!myRouteMap->adjacencyList().empty()) {
    myInOut = std::make_unique<DtInOutForwarderPort>(params, myRouteMap);
    if (!myInOut->isOk())
      throw QORRti::DtException("DtException: Remote Forwarder Port creation failed.  Exiting...\n", __func__, __FILE__,
                                __LINE__);
  }
}

DtForwarderNode::~DtForwarderNode() {
  myInOut.reset();
  myLan.reset();
  if (mySharedPipes && !myReady) writeMessageToStdErrPipe(shutDownStatement());
}

unsigned long long DtForwarderNode::localNodeId() const { return myRouteMap->localNodeId(); }

void DtForwarderNode::writeMessageToStdErrPipe(char const* line) {
  std::size_t left = std::strlen(line);
  while (left != 0) {
    ssize_t n = ::write(STDERR_FILENO, line, left);
    if (n <= 0) break;
    line += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(STDERR_FILENO);
}

std::vector<DtAddrPort> DtForwarderNode::peersExcept(DtAddrPort const& sender) const {
  std::vector<DtAddrPort> out;
  if (!myInOut) return out;
  for (auto const& k : myInOut->connections())
    if (k != sender) out.push_back(k);
  return out;
}

void DtForwarderNode::toLan(char* msg, unsigned long length) {
  myLan->tcpForwarder()->filterAndSend(nullptr, msg, length);
}

int DtForwarderNode::tick(double) {
  std::vector<DtInOutForwarderPort::Received> received;
  if (myInOut) myInOut->service(received);
  bool ready = !myInOut || myInOut->isReady();
  if (!ready) return 1;
  if (!myReady) {
    myReady = true;
    if (!myInOut) QORRti::DtInfo << "Ready to accept connections from federates and dorazads." << '\n';
    if (mySharedPipes) writeMessageToStdErrPipe(readyStatement());
  }
  for (auto& r : received) fromNetwork(r.mySender, r.myBytes);
  myLan->service(nullptr);
  std::vector<std::vector<char>> fromLanNow;
  fromLanNow.swap(myFromLan);
  for (auto& m : fromLanNow) fromLan(m.data(), m.size());
  if (myInOut) myInOut->flush();
  return myLan->shouldStop() ? -1 : 0;
}

void DtForwarderNode::fromLan(char const* msg, unsigned long length) {
  if (static_cast<unsigned char>(msg[5]) == DtForwarderPingMsgKind) {
    processPing(mySelf, msg, length);
    return;
  }
  if (myInOut) myInOut->sendToListReliable(msg, length, peersExcept(mySelf));
}

void DtForwarderNode::fromNetwork(DtAddrPort const& sender, std::vector<char>& msg) {
  if (msg.size() < 24 || staysLocal(static_cast<unsigned char>(msg[5]))) return;
  if (static_cast<unsigned char>(msg[5]) == DtForwarderPingMsgKind) {
    processPing(sender, msg.data(), msg.size());
    return;
  }
  toLan(msg.data(), msg.size());
  // On to the neighbours behind this node; the forwarder network is a tree, so nothing comes back.
  if (myInOut) myInOut->sendToListReliable(msg.data(), msg.size(), peersExcept(sender));
}

void DtForwarderNode::answerPing(DtAddrPort const& to, unsigned long target, unsigned status) {
  DtForwarderPingMsg answer;
  answer.setDestination(target);
  answer.setPingStatus(status);
  if (to == mySelf)
    toLan(answer.bytes(), answer.length());
  else if (myInOut)
    myInOut->sendToListReliable(answer.bytes(), answer.length(), {to});
}

void DtForwarderNode::processPing(DtAddrPort const& sender, char const* msg, unsigned long length) {
  if (length < 30) return;
  unsigned long target = DtFwdU32(msg, 24);
  unsigned status = DtFwdU16(msg, 28);
  if (status == PingRequest) {
    if (target == (localNodeId() & 0xFFFFu)) {
      answerPing(sender, target, PingResponseSuccess);
      return;
    }
    std::vector<DtAddrPort> ask = peersExcept(sender);
    if (ask.empty()) {
      answerPing(sender, target, PingResponseNotFound);
      return;
    }
    // Every requester is answered: a second ping for the same node joins the first instead of replacing it.
    PendingPing& p = myPendingPings[target];
    bool fresh = p.myOutstanding.empty();
    if (std::find(p.myRequesters.begin(), p.myRequesters.end(), sender) == p.myRequesters.end())
      p.myRequesters.push_back(sender);
    if (fresh) {
      p.myOutstanding = ask;
      myInOut->sendToListReliable(msg, length, ask);
    }
    return;
  }
  auto it = myPendingPings.find(target);
  if (it == myPendingPings.end()) {
    if (sender != mySelf) toLan(const_cast<char*>(msg), length);
    return;
  }
  auto& out = it->second.myOutstanding;
  out.erase(std::remove(out.begin(), out.end(), sender), out.end());
  if (status == PingResponseSuccess || out.empty()) {
    for (auto const& r : it->second.myRequesters) answerPing(r, target, status);
    myPendingPings.erase(it);
  }
}

void DtForwarderNode::waitOnConnections(double seconds) {
  std::vector<int> readers, writers;
  myLan->descriptors(readers, writers);
  if (myInOut) myInOut->descriptors(readers);
  std::vector<pollfd> fds;
  std::set<int> writing(writers.begin(), writers.end());
  for (int fd : readers) fds.push_back({fd, static_cast<short>(POLLIN | (writing.count(fd) ? POLLOUT : 0)), 0});
  // New connections are accepted on every pass, so the wait stays short while nobody is connected.
  double wait = (fds.empty() || !myReady) ? std::min(seconds, 0.05) : seconds;
  ::poll(fds.empty() ? nullptr : fds.data(), fds.size(), static_cast<int>(wait * 1000.0));
}
