#pragma once

class DtRtiMsg;

// The federate's part of network latency testing, as the connection layer reaches it: hooks on messages
// queued, written, read and queued for the federate's thread. The test manager itself derives from this.
class DtTestManager {
 public:
  virtual ~DtTestManager() = default;
  virtual void queueMsgForSend(DtRtiMsg& message) const = 0;
  virtual void addSendTimeStampMetaDataIfNecessary(DtRtiMsg& message) = 0;
  virtual void addReceiveTimeStampIfNecessary(DtRtiMsg& message) = 0;
  virtual void addAsyncQueueMsgOnRecieve(DtRtiMsg& message) = 0;
};
