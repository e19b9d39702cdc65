#pragma once

#include "lrcGeneration.h"

class DtRtiMsg;
class DtLogicalTimeFactory;

namespace QOR_API_NAMESPACE {
class LogicalTime;
}  // namespace QOR_API_NAMESPACE

// What the managers that send and deliver time-stamped messages ask of the federate's clock (the time manager,
// which implements it): whether the federate is regulating, so that its messages go in time-stamp order with a
// serial number, and constrained, so that what it receives keeps the order it was sent in.
class DtMessageClock {
 public:
  virtual bool isTimeRegulating() const = 0;
  virtual bool isTimeConstrained() const = 0;
  // The serial number the next time-stamp-ordered message carries.
  virtual unsigned long nextSerialNumber() = 0;
  // The message's time stamp decoded with the factory; null when it has none, there is no factory or the bytes
  // do not decode.
  static QORApi::LogicalTime const* messageTime(DtRtiMsg const& message, DtLogicalTimeFactory* factory);

 protected:
  ~DtMessageClock() = default;
};
