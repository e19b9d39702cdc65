#pragma once

#include <memory>

class DtRIDParameters;
class DtRouteMap;
class DtRtiMsgForwarder;

// One forwarder daemon's node: owns the route map and the LAN side, ticks them, and tells a parent that waits on
// the standard-error pipe when it is ready (or that it is shutting down without having become ready).
class DtForwarderNode {
 public:
  DtForwarderNode(DtRIDParameters const* params, bool sharedPipes);
  virtual ~DtForwarderNode();
  DtForwarderNode(DtForwarderNode const&) = delete;
  DtForwarderNode& operator=(DtForwarderNode const&) = delete;

  // One pass of work; -1 once the dorazad asked the forwarder to stop.
  virtual int tick(double seconds);
  // Waits at most the given seconds for traffic on any connection (poll: no descriptor limit).
  void waitOnConnections(double seconds);
  bool isReady() const { return myReady; }
  DtRtiMsgForwarder* lanForwarder() const { return myLan.get(); }
  DtRouteMap* routeMap() const { return myRouteMap.get(); }

  static char const* readyStatement() { return "Hubrelay is ready.\n"; }
  static char const* shutDownStatement() { return "Hubrelay is shutting down.\n"; }
  // Writes the line to standard error and closes it, so the parent reading the pipe sees its end.
  static void writeMessageToStdErrPipe(char const* line);

 private:
  DtRIDParameters const* myParams;
  bool mySharedPipes;
  bool myReady = false;
  std::shared_ptr<DtRouteMap> myRouteMap;
  std::unique_ptr<DtRtiMsgForwarder> myLan;
};
