#pragma once

class DtTestManager;

// The federate manager as the connection layer sees it: its tick state for traces and its latency test
// manager. Federation management derives the federate managers from this.
class DtFederateMgr {
 public:
  virtual ~DtFederateMgr() = default;
  // Ticks begun since creation.
  virtual unsigned long tickCount() const = 0;
  virtual bool isTicking() const = 0;
  // The latency test manager, or null.
  virtual DtTestManager* testMgr() const = 0;
};
