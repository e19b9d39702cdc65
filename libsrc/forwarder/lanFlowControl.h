#pragma once

#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <cstdint>
#include <unordered_map>

// Shares the LAN hub's passes fairly among its connections. Each connection reads at most a budget per pass, so
// every ready connection is served on every pass. A connection that used up its budget (a heavy sender) is not read
// while some connection that still drains its send queue holds a quarter of its queue bound: the heavy sender then
// waits in TCP instead of in the hub's memory. A connection that takes nothing for theStallSeconds holds nobody
// back; its queue fills and it is dropped as too slow.
class DtLanFlowControl {
 public:
  static constexpr std::uint64_t theReadBudget = 256u * 1024u;
  static constexpr double theStallSeconds = 2.0;

  // Before the reads of a pass: looks at every connection's send queue.
  void beginPass(DtTcpMsgSocketMgr::SocketSet const& sockets, double now);
  // Whether the connection is held back on this pass.
  bool paused(DtTcpMsgSocket* socket) const;
  // After a read: whether the connection had more to give when its budget was used up.
  void afterRead(DtTcpMsgSocket* socket, bool budgetUsedUp);
  void forget(DtTcpMsgSocket* socket) { myStates.erase(socket); }
  bool congested() const { return myCongested; }

 private:
  struct State {
    std::uint64_t sent = 0;
    double progress = 0.0;
    bool heavy = false;
  };
  static bool overQuarter(DtTcpMsgSocket const& socket);

  std::unordered_map<DtTcpMsgSocket*, State> myStates;
  bool myCongested = false;
};
