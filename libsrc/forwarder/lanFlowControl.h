#pragma once

#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Shares the LAN hub's passes fairly among its connections. Each connection reads at most a budget per pass, so
// every ready connection is served on every pass. A connection that used up its budget (a heavy sender) is not read
// while some connection that still drains its send queue holds a quarter of its queue bound: the heavy sender then
// waits in TCP instead of in the hub's memory. A sender of any rate whose messages were queued toward a connection
// holding a quarter of its bound is held back too, while that queue stays above the quarter and moves: a steady
// sender that never uses up its budget would otherwise fill a slow but live receiver's queue to the bound and have
// it dropped. A connection that takes nothing for theStallSeconds holds nobody back; its queue fills and it is
// dropped as too slow. The same holds heavy senders back while a link toward a
// neighbour forwarder is congested (outward), so that a flood waits in its sender's TCP instead of overflowing the
// link.
// Mends lost data and memory exhaustion (issue 32 asks for the fairness): unheld, a flood filled the hub's memory and
// had live receivers dropped.
class DtLanFlowControl {
 public:
  static constexpr std::uint64_t theReadBudget = 256u * 1024u;
  // What the heavy senders of a pass read together, and the least each reads. Every message read from a sender
  // goes out to each other member: with 64 senders at theReadBudget a pass fanned out a gigabyte and took seconds,
  // and every round trip through the dorazad (an enable, a registration, an announcement) took two passes.
  static constexpr std::uint64_t theReadBudgetOfAPass = 1024u * 1024u;
  static constexpr std::uint64_t theLeastReadBudget = 16u * 1024u;
  static constexpr double theReadSeconds = 0.05;
  static constexpr double theReadSecondsOfAPass = 0.2;
  static constexpr double theLeastReadSeconds = 0.005;
  static constexpr double theStallSeconds = 2.0;
  static constexpr std::uint64_t theFeedingBytes = 1024u * 1024u;
  // What a client that has not joined may send to the dorazad, in bytes per second after a burst: its messages
  // share the dorazad's one stream with every federate's requests, so that a flood from it would put every grant
  // behind it. An honest client's creates and joins, their FOM modules with them, fit in the burst.
  static constexpr double theUnjoinedRate = 4.0 * 1024 * 1024;
  static constexpr double theUnjoinedBurst = 16.0 * 1024 * 1024;
  // What all the send queues together may hold. At the bound every connection but the dorazad's is held back
  // (its messages wait in its sender's TCP) until the queues are down to three quarters of it: without it each of
  // 60 backed-up federates could make the hub hold its own queue's bound, 3.9 GB in all. A connection that has
  // taken nothing for theTotalStallSeconds while the bound holds everyone back is to be dropped: a stopped federate
  // would otherwise freeze the whole LAN.
  static constexpr std::uint64_t theTotalQueueBytes = 256ull * 1024ull * 1024ull;
  static constexpr double theTotalStallSeconds = 10.0;

  // Before the reads of a pass: looks at the send queues of the connections given, those that may hold bytes (one
  // left out holds none, and starts afresh when it next does), and whether a link toward a neighbour is congested.
  void beginPass(std::vector<DtTcpMsgSocket*> const& queued, double now, bool outward = false);
  // Whether the connection is held back on this pass.
  bool paused(DtTcpMsgSocket* socket) const;
  // What one connection may read on this pass, in bytes and seconds: the whole budget while few senders used theirs
  // up on their last read, a share of the pass's otherwise.
  std::uint64_t readBudget() const { return myReadBudget; }
  double readSeconds() const { return myReadSeconds; }
  // The connection never held back for the total bound (the dorazad's): its answers and grants free the queues.
  void setExempt(std::function<bool(DtTcpMsgSocket*)> exempt) { myExempt = std::move(exempt); }
  // Whether the total bound holds the connections back, the bytes counted on the last pass, and whether the hold
  // began or ended on it (every connection's registration then changes).
  bool overTotal() const { return myOverTotal; }
  std::uint64_t totalQueued() const { return myTotalQueued; }
  bool totalChanged() const { return myTotalChanged; }
  // The connections of the last pass that have taken nothing for theTotalStallSeconds while the bound holds.
  std::vector<DtTcpMsgSocket*> const& stalledAtTotal() const { return myStalledAtTotal; }
  // After a read: whether the connection had more to give when its budget was used up.
  void afterRead(DtTcpMsgSocket* socket, bool budgetUsedUp);
  // A message read from source was queued toward destination: while that queue holds more than theFeedingBytes
  // (or a quarter of its bound) and moves, the source is held back. Short queues keep what the dorazad sends a
  // federate (answers, grants) from waiting behind a backlog of data, and bound the hub's memory.
  void relayed(DtTcpMsgSocket* source, DtTcpMsgSocket* destination);
  // After the sends of a pass, before the wait: the holds of the queues the sends took below their bound end, and a
  // congestion that only such queues made. True when a hold ended.
  bool releaseDrained();
  // The sources held back for the queues they feed.
  std::unordered_map<DtTcpMsgSocket*, std::unordered_set<DtTcpMsgSocket*>> const& feeding() const { return myFeeding; }
  // After a read from a client that speaks to the dorazad alone: the bytes count against its allowance, and a
  // client past it is held back until the allowance has grown again.
  void charge(DtTcpMsgSocket* socket, std::uint64_t bytes);
  void forget(DtTcpMsgSocket* socket) {
    myStates.erase(socket);
    myFeeding.erase(socket);
    for (auto& fed : myFeeding) fed.second.erase(socket);
    myHeavy.erase(socket);
    myAllowances.erase(socket);
    myThrottled.erase(socket);
    myCongesting.erase(socket);
  }
  bool congested() const { return myCongested; }
  // The connections that used up their budget on their last read: the only ones a hold-back can concern.
  std::unordered_set<DtTcpMsgSocket*> const& heavy() const { return myHeavy; }
  // The clients held back for their allowance (or held back until the pass that finds their allowance grown).
  std::unordered_set<DtTcpMsgSocket*> const& throttled() const { return myThrottled; }

 private:
  struct State {
    std::uint64_t sent = 0;
    double progress = 0.0;
    std::uint64_t seen = 0;  // the pass that last looked at its queue
  };
  static bool overQuarter(DtTcpMsgSocket const& socket);
  static bool backedUp(DtTcpMsgSocket const& socket) {
    return socket.queuedBytes() > theFeedingBytes || overQuarter(socket);
  }
  // Whether a connection's queue was seen not moving for theStallSeconds: a receiver that takes nothing holds
  // nobody back.
  bool stalled(DtTcpMsgSocket* socket) const;

  std::unordered_map<DtTcpMsgSocket*, State> myStates;
  std::unordered_set<DtTcpMsgSocket*> myHeavy;
  std::unordered_map<DtTcpMsgSocket*, std::unordered_set<DtTcpMsgSocket*>> myFeeding;  // source: queues it fills
  struct Allowance {
    double bytes = theUnjoinedBurst;
    double at = 0.0;
  };
  std::unordered_map<DtTcpMsgSocket*, Allowance> myAllowances;
  std::unordered_set<DtTcpMsgSocket*> myThrottled;
  std::function<bool(DtTcpMsgSocket*)> myExempt;
  std::uint64_t myTotalQueued = 0;
  bool myOverTotal = false;
  bool myTotalChanged = false;
  std::vector<DtTcpMsgSocket*> myStalledAtTotal;
  double myNow = 0.0;
  std::uint64_t myPass = 0;
  bool myCongested = false;
  bool myOutward = false;
  std::unordered_set<DtTcpMsgSocket*> myCongesting;  // the queues over the quarter that made the pass congested
  std::uint64_t myReadBudget = theReadBudget;
  double myReadSeconds = theReadSeconds;
};
