#include "smConnection.h"

#include <QOR/qzutil/qzPrint.h>

#include <sstream>
#include <string>
#include <thread>

#include "rtiMsg.h"
#include "rtiSmSocket.h"
#include "smSubscribableMessageQueue.h"

namespace {

unsigned int flagsFor(QORRti::DtTransportType transport, unsigned int priority) {
  return (priority & 7u) | (transport == QORRti::DtReliable ? DtRtiSubscribableMessageQueue::theFlagReliable
                                                            : DtRtiSubscribableMessageQueue::theFlagBestEffort);
}

}  // namespace

DtSmRtiConnection::DtSmRtiConnection(DtRtiSmSocket* socket) : DtRtiConnection(socket), mySmSocket(socket) {}

DtSmRtiConnection::~DtSmRtiConnection() {
  if (pendingCount() != 0 || myRefusedAfterLoss != 0) {
    QORRti::DtWarn << "Shared memory connection closed with " << pendingCount() + myRefusedAfterLoss
                   << " messages the queue did not take\n";
  }
  myPending.clear();
}

int DtSmRtiConnection::send(DtRtiMsg const& message, QORRti::DtInetAddr const& destination) {
  return send(message, QORRti::DtReliable, destination, 0);
}

int DtSmRtiConnection::send(DtRtiMsg const& message, QORRti::DtTransportType transport,
                            QORRti::DtInetAddr const& destination, unsigned int priority) {
  if (!mySmSocket->isOpen()) return 0;
  bool const reliable = transport == QORRti::DtReliable;
  bool const queueReliable = mySmSocket->queueIsReliable();
  if (message.length() < 0 || static_cast<unsigned int>(message.length()) > mySmSocket->largestMessage()) {
    // No wait would let the ring take it; kept, it would hold every later message back for good.
    if (myTooLongReports.allow()) {
      QORRti::DtWarn << "The shared memory queue " << mySmSocket->queueName() << " cannot hold a message of "
                     << message.length() << " bytes (at most " << mySmSocket->largestMessage() << "): not sent"
                     << myTooLongReports.heldBack() << "\n";
    }
    return static_cast<int>(message.length());
  }
  if (myBundling) return sendBundled(message, transport, destination, priority);
  // Kept messages go first: a later message must not overtake them.
  bool const sent =
      (myPending.empty() || flush()) && mySmSocket->sendMessage(message.bytes(), message.length(), false,
                                                                flagsFor(transport, priority), destination) != 0;
  if (sent) return static_cast<int>(message.length());
  if (reliable && queueReliable && pendingFull() && myWaitWhenFull && !waitForRoom()) {
    ++myRefusedAfterLoss;
    return 0;
  }
  if (reliable && queueReliable) {
    myPending.emplace_back(message.cloneWithTransport(true));
  } else if (!reliable && queueReliable && !pendingFull()) {
    std::unique_ptr<DtRtiMsg> kept(message.cloneWithTransport(true));
    if (kept) kept->setTransportType(QORRti::DtBestEffort);
    myPending.push_back(std::move(kept));
  } else {
    countDropped();
    return static_cast<int>(message.length());
  }
  if (!myWaitWhenFull && myPending.size() >= thePendingLimit && !myPendingReported) {
    // A sender that does not wait for room (the queue manager) keeps on: the growing list is worth a word.
    QORRti::DtWarn << "The shared memory queue " << mySmSocket->queueName() << " has refused " << myPending.size()
                   << " messages, kept to be sent: a subscriber reads more slowly than they come or does not read\n";
    myPendingReported = true;
  }
  return static_cast<int>(message.length());
}

int DtSmRtiConnection::sendBundled(DtRtiMsg const& message, QORRti::DtTransportType transport,
                                   QORRti::DtInetAddr const& destination, unsigned int priority) {
  bool const reliable = transport == QORRti::DtReliable;
  bool const queueReliable = mySmSocket->queueIsReliable();
  if (pendingFull()) {
    flushBundle();
    if (pendingFull()) {
      if (!reliable || !queueReliable) {
        // A best-effort message that finds the kept messages full waits a moment for a reader that is reading (the
        // sender then goes at the readers' pace); only a queue that takes nothing for that moment drops it, counted.
        // A queue that let such a wait pass without taking anything is not waited for again until it takes some.
        if (!myWaitWhenFull || myBestEffortStuck || !waitForRoom(theBestEffortWait, false)) {
          myBestEffortStuck = true;
          countDropped();
          return static_cast<int>(message.length());
        }
      }
      if (myWaitWhenFull && !waitForRoom()) {
        ++myRefusedAfterLoss;
        return 0;
      }
    }
  }
  std::size_t const offset = myBundleBytes.size();
  auto const length = static_cast<unsigned int>(message.length());
  myBundleBytes.insert(myBundleBytes.end(), message.bytes(), message.bytes() + length);
  myBundle.emplace_back(offset, length, flagsFor(transport, priority), destination);
  // Once the ring refused part of a bundle, the next automatic try waits for a few more messages: a retry per
  // message would only take the queue's lock line from the readers that are to make the room.
  if (myBundleBytes.size() >= myBundleTryAt) {
    flushBundle();
    myBundleTryAt = myBundleBytes.size() + theBundleRetryBytes;
  }
  return static_cast<int>(length);
}

bool DtSmRtiConnection::writeBundle() {
  constexpr unsigned int theBatch = 64;
  DtRtiSubscribableMessageQueue::DtOutgoing batch[theBatch];
  while (myBundleHead < myBundle.size() && mySmSocket->isOpen()) {
    unsigned int count = 0;
    for (std::size_t i = myBundleHead; i < myBundle.size() && count < theBatch; ++i, ++count) {
      DtBundled const& kept = myBundle[i];
      batch[count] = {myBundleBytes.data() + kept.offset, kept.length, kept.flags, &kept.destination};
    }
    unsigned int const written = mySmSocket->sendMessages(batch, count);
    myBundleHead += written;
    if (written != 0) myBestEffortStuck = false;
    if (written < count) break;
  }
  if (myBundleHead == myBundle.size()) {
    myBundle.clear();
    myBundleBytes.clear();
    myBundleHead = 0;
    myBundleTryAt = theBundleBytes;
    return true;
  }
  if (myBundleHead * 2 > myBundle.size()) {
    // Half of it written: the rest moves to the front, so a bundle the queue holds back stays bounded.
    std::size_t const from = myBundle[myBundleHead].offset;
    myBundleBytes.erase(myBundleBytes.begin(), myBundleBytes.begin() + static_cast<std::ptrdiff_t>(from));
    myBundle.erase(myBundle.begin(), myBundle.begin() + static_cast<std::ptrdiff_t>(myBundleHead));
    for (DtBundled& kept : myBundle) kept.offset -= from;
    myBundleHead = 0;
    myBundleTryAt = myBundleTryAt > from ? myBundleTryAt - from : 0;
  }
  return false;
}

bool DtSmRtiConnection::waitForRoom() { return waitForRoom(myBackPressureWait, true); }

bool DtSmRtiConnection::waitForRoom(double seconds, bool giveUp) {
  auto const wait = std::chrono::duration<double>(seconds);
  auto const stuckReport = std::chrono::duration<double>(theStuckReport);
  auto since = std::chrono::steady_clock::now();
  std::size_t kept = pendingCount();
  // Whether the last wait ended at once on room that the flush after it could not use: the next one sleeps its
  // bound instead of spinning on that room.
  bool roomUnused = false;
  while (pendingFull()) {
    if (!mySmSocket->isOpen() || mySmSocket->lost()) return false;
    flush();
    auto const now = std::chrono::steady_clock::now();
    // Only a queue that takes nothing at all for the whole wait is given up; a slow one is waited for. A reader
    // that is only slower than this process is the usual back-pressure and says nothing; one that has taken
    // nothing for a while is told once, before the wait gives it up.
    bool const took = pendingCount() < kept;
    if (took) {
      kept = pendingCount();
      since = now;
      myPendingReported = false;
    } else if (giveUp && !myPendingReported && wait > stuckReport && now - since > stuckReport) {
      QORRti::DtWarn << "The shared memory queue " << mySmSocket->queueName() << " has taken none of the "
                     << pendingCount() << " messages kept for it in " << theStuckReport
                     << " s: a subscriber does not read; sends wait for it\n";
      myPendingReported = true;
    }
    if (now - since > wait) {
      if (!giveUp) return false;
      std::ostringstream why;
      why << "it took none of the " << pendingCount() << " messages kept for it in " << seconds << " s";
      mySmSocket->markLost(why.str());
      return false;
    }
    // Asleep until the readers have freed half the ring, not for a fixed time: a reader that has emptied the
    // ring would otherwise wait for this process's timer. Bounded, so that a reader that never frees anything
    // is looked at again (the stall check of the next try).
    if (pendingFull()) {
      if (roomUnused && !took) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        roomUnused = false;
      } else {
        auto const before = std::chrono::steady_clock::now();
        roomUnused = mySmSocket->waitForRoom(theRoomWait) == 0 &&
                     std::chrono::steady_clock::now() - before < std::chrono::microseconds(100);
      }
    }
  }
  return true;
}

// Reported at most once a second, with the count since the last report.
void DtSmRtiConnection::countDropped() {
  ++myDroppedTotal;
  ++myDroppedSinceReport;
  auto const now = std::chrono::steady_clock::now();
  if (now - myLastDropReport < std::chrono::seconds(1)) return;
  QORRti::DtWarn << "The shared memory queue " << mySmSocket->queueName() << " dropped " << myDroppedSinceReport
                 << " best-effort messages (" << myDroppedTotal
                 << " so far): a subscriber reads more slowly than this process sends\n";
  myDroppedSinceReport = 0;
  myLastDropReport = now;
}

bool DtSmRtiConnection::flushKept() {
  while (!myPending.empty()) {
    DtRtiMsg& kept = *myPending.front();
    unsigned int const flags = kept.transportType() != QORRti::DtBestEffort
                                   ? DtRtiSubscribableMessageQueue::theFlagReliable
                                   : DtRtiSubscribableMessageQueue::theFlagBestEffort;
    if (!mySmSocket->isOpen()) return false;
    if (mySmSocket->sendMessage(kept.bytes(), kept.length(), false, flags,
                                QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4)) <= 0)
      return false;
    myPending.pop_front();
  }
  if (!flushBundle()) return false;
  myPendingReported = false;
  return mySmSocket->flush();
}

int DtSmRtiConnection::getMessageNetInfo(QORRti::DtInetAddr* address, QORRti::DtTransportType* transport,
                                         unsigned int* priority) {
  unsigned int flags = 0;
  int const length = mySmSocket->getMsgTransportInfo(address, &flags);
  if (length > 0) {
    if (priority) *priority = flags & 7u;
    if (transport) {
      *transport =
          (flags & DtRtiSubscribableMessageQueue::theFlagReliable) != 0 ? QORRti::DtReliable : QORRti::DtBestEffort;
    }
  }
  return length;
}

bool DtSmRtiConnection::isReliable() { return mySmSocket->queueIsReliable(); }
int DtSmRtiConnection::waitForMessages(double seconds) { return mySmSocket->waitForMessages(seconds); }
int DtSmRtiConnection::waitUntilFull(double seconds) { return mySmSocket->waitUntilFull(seconds); }
bool DtSmRtiConnection::sm_shutdown(bool force) { return mySmSocket->shutdownQueue(force); }
unsigned int DtSmRtiConnection::subscriberCount() { return mySmSocket->subscriberCount(); }
