#pragma once

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/qzShmSubscribableMessageQueue__rti__.h>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "connection.h"
#include "rtiSmSocket.h"

// The one connection of a process on the shared-memory queue; it serves as both the reliable and the
// best-effort connection. Messages the queue refused (full for now) are kept, in order, and go first at the next
// flush; while any is kept, later messages queue behind it so nothing overtakes. At most thePendingLimit are
// kept: a sender that would keep more waits for the queue to take them (back-pressure), and a queue that takes
// nothing for theBackPressureWait is given up, so the federate hears of a lost connection instead of its
// messages piling up. Best-effort messages that find the kept list full are dropped and counted instead (the
// ring holds far fewer messages than a socket's buffer, and a burst the reader keeps up with would lose all but
// the first ring-full).
class DtSmRtiConnection final : public DtRtiConnection {
 public:
  static constexpr std::size_t thePendingLimit = 10000;
  static constexpr double theBackPressureWait = 10.0;
  // A sender that waited this long for room without the queue taking any of its messages says so (once per wait).
  static constexpr double theStuckReport = 1.0;
  // How long a bundled best-effort message waits for room beyond the bound before it is dropped.
  static constexpr double theBestEffortWait = 0.05;
  // The longest sleep of a sender waiting for room before it tries the queue again.
  static constexpr double theRoomWait = 0.01;

  explicit DtSmRtiConnection(DtRtiSmSocket* socket);
  ~DtSmRtiConnection() override;

  // Not used with shared memory: the four-argument form is the only send.
  int send(DtRtiMsg const& message, QORRti::DtInetAddr const& destination) override;
  // Every tick and every read flushes: with nothing kept or gathered the socket's flush is all there is to do.
  bool flush() override {
    if (!myPending.empty() || !myBundle.empty()) return flushKept();
    myPendingReported = false;
    return mySmSocket->flush();
  }

  virtual int send(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& destination,
                   unsigned int priority);
  // The byte length of the next message (0 when none), with its destination, transport and priority.
  virtual int getMessageNetInfo(QORRti::DtInetAddr* address, QORRti::DtTransportType* transport,
                                unsigned int* priority);
  // The destination and transport of the message the last read returned.
  void takenMessageNetInfo(QORRti::DtInetAddr* address, QORRti::DtTransportType* transport) {
    unsigned int flags = 0;
    mySmSocket->takenMsgTransportInfo(address, &flags);
    if (transport) {
      *transport =
          (flags & DtRtiSubscribableMessageQueue::theFlagReliable) != 0 ? QORRti::DtReliable : QORRti::DtBestEffort;
    }
  }
  virtual bool isReliable();
  virtual int waitForMessages(double seconds);
  virtual int waitUntilFull(double seconds);
  virtual bool sm_shutdown(bool force);
  virtual unsigned int subscriberCount();

  DtRtiSmSocket* smSocket() { return mySmSocket; }
  // Messages not yet in the queue: those it refused and those gathered in the bundle.
  std::size_t pendingCount() const { return myPending.size() + bundled(); }
  bool pendingFull() const { return pendingCount() >= thePendingLimit; }
  // With bundling, messages are gathered in the process and written to the queue together at the next flush (every
  // tick and evoke flushes) or once theBundleBytes are gathered, as a bundling socket does: one hold of the queue's
  // write lock and one move of its back per bundle instead of per message. Messages keep their order, and those the
  // queue refuses stay in the bundle, which is bounded like the kept messages.
  static constexpr std::size_t theBundleBytes = 16384;
  // After the ring refused part of a bundle, sends try again each time this many more bytes were gathered.
  static constexpr std::size_t theBundleRetryBytes = 2048;
  void setBundling(bool on) { myBundling = on; }
  bool bundling() const { return myBundling; }
  // Off for the queue manager, whose one thread must go on reading: it holds back what it takes in instead.
  void setWaitWhenFull(bool on) { myWaitWhenFull = on; }
  void setBackPressureWait(double seconds) { myBackPressureWait = seconds; }
  // Best-effort messages dropped because the queue and the kept messages were full.
  unsigned long droppedBestEffort() const { return myDroppedTotal; }

 private:
  DtRtiSmSocket* mySmSocket;
  std::deque<std::unique_ptr<DtRtiMsg>> myPending;
  bool myPendingReported = false;
  bool myWaitWhenFull = true;
  double myBackPressureWait = theBackPressureWait;
  unsigned long myRefusedAfterLoss = 0;
  QORRti::DtReportLimit myTooLongReports;
  // Waits, flushing, until fewer than thePendingLimit messages are kept; false when the queue was given up.
  bool waitForRoom();
  // flush with messages kept or gathered.
  bool flushKept();
  // The same for the seconds; giveUp: a queue that took nothing for them is given up (else only false).
  bool waitForRoom(double seconds, bool giveUp);
  struct DtBundled {
    // Made in place in the bundle: the destination is copied once, not into a temporary first.
    DtBundled(std::size_t at, unsigned int size, unsigned int bits, QORRti::DtInetAddr const& to)
        : offset(at), length(size), flags(bits), destination(to) {}
    std::size_t offset;
    unsigned int length;
    unsigned int flags;
    QORRti::DtInetAddr destination;
  };
  std::size_t bundled() const { return myBundle.size() - myBundleHead; }
  int sendBundled(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& destination,
                  unsigned int priority);
  // Writes what the bundle holds, in order, as far as the queue takes it; true when the bundle is empty. Asked on
  // every tick and after every message read: an empty bundle is seen without a call.
  bool flushBundle() { return myBundle.empty() || writeBundle(); }
  bool writeBundle();
  bool myBundling = false;
  std::vector<char> myBundleBytes;
  std::vector<DtBundled> myBundle;
  std::size_t myBundleHead = 0;
  // The bundle's size at which a send writes it to the queue.
  std::size_t myBundleTryAt = theBundleBytes;
  // A best-effort wait for room found the queue taking nothing: later ones drop at once until it takes some.
  bool myBestEffortStuck = false;
  void countDropped();
  unsigned long myDroppedTotal = 0;
  unsigned long myDroppedSinceReport = 0;
  std::chrono::steady_clock::time_point myLastDropReport{};
};
