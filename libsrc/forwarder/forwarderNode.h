#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "routeMap.h"

class DtRIDParameters;
class DtRtiMsgForwarder;
class DtInOutForwarderPort;

// One forwarder daemon's node: owns the route map, the LAN side and the forwarder-to-forwarder port, moves
// messages between them, answers pings, and tells a parent that waits on the standard-error pipe when it is ready
// (or that it is shutting down without having become ready).
class DtForwarderNode {
 public:
  DtForwarderNode(DtRIDParameters const* params, bool sharedPipes);
  virtual ~DtForwarderNode();
  DtForwarderNode(DtForwarderNode const&) = delete;
  DtForwarderNode& operator=(DtForwarderNode const&) = delete;

  // One pass of work: -1 once the dorazad asked the forwarder to stop, 1 while the network is not ready, else 0.
  virtual int tick(double seconds);
  // Waits at most the given seconds for traffic on any connection (poll: no descriptor limit).
  void waitOnConnections(double seconds);
  bool isReady() const { return myReady; }
  unsigned long long localNodeId() const;
  DtRtiMsgForwarder* lanForwarder() const { return myLan.get(); }
  DtInOutForwarderPort* inOutPort() const { return myInOut.get(); }
  DtRouteMap* routeMap() const { return myRouteMap.get(); }

  static char const* readyStatement() { return "Hubrelay is ready.\n"; }
  static char const* shutDownStatement() { return "Hubrelay is shutting down.\n"; }
  // Writes the line to standard error and closes it, so the parent reading the pipe sees its end.
  static void writeMessageToStdErrPipe(char const* line);

 private:
  struct PendingPing {
    std::vector<DtAddrPort> myRequesters;  // every node that asked; this node's own address stands for the LAN
    std::vector<DtAddrPort> myOutstanding;
  };
  void fromLan(char const* msg, unsigned long length);
  void fromNetwork(DtAddrPort const& sender, std::vector<char>& msg);
  void processPing(DtAddrPort const& sender, char const* msg, unsigned long length);
  void answerPing(DtAddrPort const& to, unsigned long target, unsigned status);
  void toLan(char* msg, unsigned long length);
  std::vector<DtAddrPort> peersExcept(DtAddrPort const& sender) const;

  DtRIDParameters const* myParams;
  bool mySharedPipes;
  bool myReady = false;
  std::shared_ptr<DtRouteMap> myRouteMap;
  std::unique_ptr<DtRtiMsgForwarder> myLan;
  std::unique_ptr<DtInOutForwarderPort> myInOut;
  std::vector<std::vector<char>> myFromLan;
  std::map<unsigned long, PendingPing> myPendingPings;
  DtAddrPort mySelf;
};
