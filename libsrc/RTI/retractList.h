#pragma once

class DtRtiMsg;

// The time-stamped messages this federate sent, kept so that they can be retracted; the connection
// manager records each one as it stamps it.
class DtRetractInfoList {
 public:
  virtual ~DtRetractInfoList() = default;
  virtual void add(DtRtiMsg const& message) = 0;
};
