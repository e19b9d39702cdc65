#pragma once

#include <QOR/rtisupport/bitMask.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "rtiMsgKinds.h"

class DtRtiMsgForwarder;
struct DtConnectionInfo;

using DtSocketMap = DtTcpMsgSocketMgr::SocketSet;
using DtConnectionMap = std::map<DtTcpMsgSocket*, std::shared_ptr<DtConnectionInfo>>;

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

// A DeleteSocket goes to nobody; it announces that its connection is about to close.
class DtDeleteSocketFilter : public DtMessageFilter {
 public:
  explicit DtDeleteSocketFilter(DtRtiMsgForwarder* forwarder);
  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;

 private:
  DtRtiMsgForwarder* myForwarder;
};

// Smart forwarding on the LAN: updates and interactions go only to the federates named in their destination list
// that joined the same federation execution.
class DtUpdateInterRoutingFilter : public DtMessageFilter {
 public:
  explicit DtUpdateInterRoutingFilter(DtConnectionMap const* connections);
  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;

 private:
  DtConnectionMap const* myConnections;
  DtBitMask myMask;
};
