#pragma once

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>

#include <chrono>
#include <deque>
#include <memory>

#include "connection.h"

class DtRtiSmSocket;

// The one connection of a process on the shared-memory queue; it serves as both the reliable and the
// best-effort connection. Messages the queue refused (full for now) are kept, in order, and go first at the next
// flush; while any is kept, later messages queue behind it so nothing overtakes. Reliable messages are always
// kept; best-effort ones while fewer than theBestEffortKeepLimit are, the rest are dropped and counted (the ring
// holds far fewer messages than a socket's buffer, and a burst the reader keeps up with would lose all but the
// first ring-full).
class DtSmRtiConnection : public DtRtiConnection {
 public:
  // Kept reliable messages beyond this many are reported (once per crossing), never dropped.
  static constexpr std::size_t thePendingReportSize = 10000;
  // Best effort is kept up to this many messages waiting in all.
  static constexpr std::size_t theBestEffortKeepLimit = 20000;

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
  // Best-effort messages dropped because the queue and the kept messages were full.
  unsigned long droppedBestEffort() const { return myDroppedTotal; }

 private:
  DtRtiSmSocket* mySmSocket;
  std::deque<std::unique_ptr<DtRtiMsg>> myPending;
  bool myPendingReported = false;
  void countDropped();
  unsigned long myDroppedTotal = 0;
  unsigned long myDroppedSinceReport = 0;
  std::chrono::steady_clock::time_point myLastDropReport{};
};
