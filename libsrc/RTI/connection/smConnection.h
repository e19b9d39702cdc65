#pragma once

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>

#include <deque>
#include <memory>

#include "connection.h"

class DtRtiSmSocket;

// The one connection of a process on the shared-memory queue; it serves as both the reliable and the
// best-effort connection. Reliable messages the queue refused (full for now) are kept, in order, and go first
// at the next flush; while any is kept, later reliable messages queue behind it so nothing overtakes.
class DtSmRtiConnection : public DtRtiConnection {
 public:
  // Kept reliable messages beyond this many are reported (once per crossing), never dropped.
  static constexpr std::size_t thePendingReportSize = 10000;

  explicit DtSmRtiConnection(DtRtiSmSocket* socket);
  ~DtSmRtiConnection() override;

  // Not used with shared memory: the four-argument form is the only send.
  int send(DtRtiMsg const& message, QORRti::DtInetAddr const& destination) override;
  bool flush() override;

  virtual int send(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& destination,
                   unsigned int priority);
  // The byte length of the next message (0 when none), with its destination, transport and priority.
  virtual int getMessageNetInfo(QORRti::DtInetAddr* address, QORRti::DtTransportType* transport,
                                unsigned int* priority);
  virtual bool isReliable();
  virtual int waitForMessages(double seconds);
  virtual int waitUntilFull(double seconds);
  virtual bool sm_shutdown(bool force);
  virtual unsigned int subscriberCount();

  DtRtiSmSocket* smSocket() { return mySmSocket; }
  std::size_t pendingCount() const { return myPending.size(); }

 private:
  DtRtiSmSocket* mySmSocket;
  std::deque<std::unique_ptr<DtRtiMsg>> myPending;
  bool myPendingReported = false;
};
