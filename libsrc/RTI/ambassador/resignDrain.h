#pragma once

// The resignation of the generations whose connection outlives it: what the federate sent on its reliable link
// leaves before the call returns, or the federate is told how much did not.

#include <QOR/qzutil/qzClock.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "asyConMgr.h"
#include "connectMgr.h"

// How long a drain may take nothing at all before the federate is told; a forwarder that holds the sender back
// for a slow receiver still takes some, and the drain waits for it.
constexpr double theResignDrainStallSeconds = 10.0;

struct DtReliableDrain {
  std::uint64_t undelivered = 0;  // bytes still in this process or unacknowledged in the kernel
  bool lost = false;              // the link broke while they waited
};

// Waits while the bytes the federate queued on its reliable link move, until the forwarder has taken them all (the
// kernel holds none unacknowledged). Without a link, or on shared memory, there is nothing to wait for.
inline DtReliableDrain DtDrainReliableLink(DtConnectionMgr& manager, double stallSeconds) {
  DtReliableDrain result;
  auto* async = dynamic_cast<DtAsyncConnectionMgr*>(&manager);
  bool const threaded = async && async->sendThreadRunning();
  // Inside a callback the thread that delivers it may hold the connections the send thread needs: nothing could
  // move, and the resignation goes as before, its queue left to the ambassador's close.
  if (threaded && manager.evokingCallbacks()) return result;
  DtRtiConnection* reliable = manager.reliableConn();
  if (!reliable || !reliable->isOk() || (async && async->connectionLostForGood())) return result;
  auto* tcp = dynamic_cast<DtTcpMsgSocket*>(reliable->socket());
  if (!tcp) return result;
  int const descriptor = tcp->descriptor();
  // With a send thread only its queue and the kernel are read here: the socket is the thread's, and what it holds
  // back it holds because the kernel is full.
  auto unsent = [&]() -> std::uint64_t {
    int kernel = 0;
    if (descriptor < 0 || ::ioctl(descriptor, SIOCOUTQ, &kernel) != 0 || kernel < 0) kernel = 0;
    std::uint64_t const own = threaded ? async->sendQueueBytes() : tcp->queuedBytes();
    return own + static_cast<std::uint64_t>(kernel);
  };
  auto moved = [&]() -> std::uint64_t { return threaded ? 0 : tcp->queueBytesSent(); };
  QORRti::DtClock clock;
  double lastProgress = clock.absRealTime();
  std::uint64_t left = unsent(), sent = moved();
  // A lost link may take its queue with it before the loss shows: what was last seen waiting is what it lost.
  std::uint64_t lastWaiting = left;
  // The slice between looks grows from a few tens of microseconds: an acknowledgement that comes at once is seen at
  // once, a long drain is looked at every few milliseconds.
  long sliceNs = 50000;
  for (;;) {
    if (threaded ? async->connectionLostForGood() : !reliable->isOk()) {
      result.undelivered = lastWaiting;
      result.lost = lastWaiting > 0;
      return result;
    }
    manager.flush();
    std::uint64_t const nowLeft = unsent(), nowSent = moved();
    // With a send thread an empty look is taken again with the connections held: the thread may hold a message
    // between its queue and the kernel.
    if (nowLeft == 0 && (!threaded || (async->sendPathEmpty() && unsent() == 0))) return result;
    if (nowLeft != 0) {
      lastWaiting = nowLeft;
    } else if (!threaded) {
      lastWaiting = 0;  // the kernel has all of it acknowledged
    }
    if (nowLeft != left || nowSent != sent) lastProgress = clock.absRealTime();
    left = nowLeft;
    sent = nowSent;
    if (clock.absRealTime() - lastProgress >= stallSeconds) {
      result.undelivered = left;
      return result;
    }
    pollfd writable{descriptor, POLLOUT, 0};
    // The kernel empties its queue as the peer acknowledges, which no event shows: the slice bounds the wait.
    timespec const slice{0, sliceNs};
    ::ppoll(&writable, descriptor >= 0 && !threaded && tcp->hasUnsentOutput() ? 1 : 0, &slice, nullptr);
    sliceNs = std::min(2 * sliceNs, 5000000L);
  }
}

// The federate's text for a drain that did not finish, before the resignation was sent (`sent` false) or after.
inline std::string DtResignDrainText(DtReliableDrain const& drain, bool sent) {
  std::string const bytes = std::to_string(drain.undelivered) + " bytes of accepted messages";
  std::string const why = drain.lost ? "the reliable connection to the forwarder was lost"
                                     : "the forwarder took nothing for " +
                                           std::to_string(static_cast<int>(theResignDrainStallSeconds)) + " s";
  if (!sent)
    return "resignFederationExecution: " + bytes + " undelivered: " + why +
           ". The resignation was not sent: the federate is still joined.";
  return "resignFederationExecution: the resignation and " + bytes + " before it undelivered: " + why +
         ". The federation has not been told: the federate has left it here but is not resigned there (the "
         "resignation takes effect if the forwarder takes the bytes).";
}
