#pragma once

#include <QOR/rtisupport/bitMask.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "rtiMessageForwarder.h"
#include "rtiMsgKinds.h"
#include "threadSafeQueue.h"


using DtSocketMap = DtTcpMsgSocketMgr::SocketSet;

// Big-endian fields of received bytes; callers check the length first.
inline unsigned long DtFwdU32(char const* p, unsigned long at) {
  auto const* b = reinterpret_cast<unsigned char const*>(p) + at;
  return (static_cast<unsigned long>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}
inline unsigned DtFwdU16(char const* p, unsigned long at) {
  auto const* b = reinterpret_cast<unsigned char const*>(p) + at;
  return (b[0] << 8) | b[1];
}

// Watches messages crossing the LAN hub's connections before they are relayed, by kind; may act on a message and
// narrow the set of connections it goes to.
class DtMessageFilter {
 public:
  DtMessageFilter(std::string const& name, std::set<DtRtiMsgKind> const& kinds) : myKinds(kinds), myName(name) {}
  explicit DtMessageFilter(std::string const& name) : myName(name) {}
  virtual ~DtMessageFilter() = default;

  virtual void filter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                      unsigned long length);
  virtual bool isFilteredMsgKind(DtRtiMsgKind kind) const { return !myKinds.empty() && myKinds.count(kind) != 0; }
  virtual void doFilter(DtTcpMsgSocket*, DtSocketMap const&, DtSocketMap&, char*, unsigned long) {}

  std::string const& name() const { return myName; }
  std::set<DtRtiMsgKind> const& filteredMsgKinds() const { return myKinds; }
  static void addToSocketMap(DtSocketMap& map, DtTcpMsgSocket* socket) { map.emplace(socket->inetTcpSocket(), socket); }
  static void removeFromSocketMap(DtSocketMap& map, DtTcpMsgSocket* socket) { map.erase(socket->inetTcpSocket()); }

 protected:
  std::set<DtRtiMsgKind> myKinds;
  std::string myName;
};

// Copies each message read from a LAN connection into the receive queue the forwarder node takes them from; what
// the forwarder sends on the node's behalf (no source) is not queued again. The destinations are left as they are.
class DtMessageBufferFilter : public DtMessageFilter {
 public:
  explicit DtMessageBufferFilter(DtThreadSafeBufferQueue<char>* queue);
  bool isFilteredMsgKind(DtRtiMsgKind) const override { return true; }
  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;

 private:
  DtThreadSafeBufferQueue<char>* myQueue;  // not owned
};

// A DeleteSocket goes to nobody; it announces that its connection is about to close.
class DtDeleteSocketFilter : public DtMessageFilter {
 public:
  explicit DtDeleteSocketFilter(DtRtiMsgForwarder* forwarder);
  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;
  // Marks the source connection, by the connection handle of its DeleteSocket, as about to be deleted.
  virtual void handleDeleteSocketMsg(DtTcpMsgSocket* source, char* msg, unsigned long length);

 private:
  DtRtiMsgForwarder* myForwarder;
};

// Smart forwarding on the LAN: updates and interactions go only to the federates named in their destination list
// that joined the same federation execution.
class DtUpdateInterRoutingFilter : public DtMessageFilter {
 public:
  // The handles (federation execution, federate) that the dorazad's join answer gave a connection whose join
  // confirmation has not passed yet; false when it has none.
  using Offers = std::function<bool(unsigned long connectionId, unsigned long& fedex, unsigned long& federate)>;

  explicit DtUpdateInterRoutingFilter(DtConnectionMap const* connections);
  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;
  // A newcomer is addressed by the handles it was given from the moment its join answer passed: the members
  // learn of it then and answer its first declarations before its confirmation has come this way. By its still
  // empty destination mask alone those answers would be lost, and the newcomer would never discover what the
  // members had registered before it joined.
  void setOffers(Offers offers) { myOffers = std::move(offers); }

 protected:
  DtUpdateInterRoutingFilter(std::string const& name, std::set<DtRtiMsgKind> const& kinds,
                             DtConnectionMap const* connections, bool unlistedToFederation, bool backToSender);

 private:
  // The federation execution and federate a connection is addressed by; false when by none.
  bool handlesOf(DtRtiMsgForwarder::ConnectionInfo const& info, unsigned long& fedex, unsigned long& federate) const;

  DtConnectionMap const* myConnections;
  Offers myOffers;
  DtBitMask myMask;
  // Where a message without a destination list goes: to every federate of its federation execution, or nowhere.
  bool myUnlistedToFederation = false;
  // Whether a message goes back to the connection it came from when its list names the sender: an internal
  // message does (a federate learns of its own registrations that way, its MOM object among them); an update or
  // interaction never does: the sender drops its own, and every object is addressed to all while it is young.
  bool myBackToSender;
};

// The same routing for the internal messages between federates (subscriptions, registrations, discoveries,
// requests): they go only to the federates addressed, never to another federation execution's connections. An
// internal message its sender sent to no federate in particular carries no list and goes to its whole federation
// execution.
class DtInternalRoutingFilter : public DtUpdateInterRoutingFilter {
 public:
  explicit DtInternalRoutingFilter(DtConnectionMap const* connections);
  static std::set<DtRtiMsgKind> internalKinds();
};

// Prints the destination list of every message of its kinds before it is routed.
class DtRoutePrinterFilter : public DtMessageFilter {
 public:
  DtRoutePrinterFilter();
  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;

 protected:
  DtRoutePrinterFilter(std::string const& name, std::set<DtRtiMsgKind> const& kinds);

 private:
  DtBitMask myMask;
};

class DtInternalRoutePrinterFilter : public DtRoutePrinterFilter {
 public:
  DtInternalRoutePrinterFilter();
};
