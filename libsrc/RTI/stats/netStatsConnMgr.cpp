/*
 * Wraps the sending and receiving of the asynchronous connection manager so that messages are
 * timed and reported to a statistics monitor. Each override passes the work to a base class and,
 * while statistics are enabled, a monitor exists and no shutdown is under way, records the message
 * with the elapsed time. Sends are recorded in send or sendAndDelete. Receipts are recorded in
 * processConnection, getMessage or, with the receive thread running, processMsg.
 */
#include "netStatsConnMgr.h"

#include <cassert>

#include "managerHost.h"
#include "netStatsMonitor.h"
#include "netStatsMsgForm.h"
#include "rtiMsg.h"
#include "testMgr.h"
#include "valueMsgs.h"

DtNetStatsAsyncConnMgr::DtNetStatsAsyncConnMgr(DtRIDParameters* params, bool forFederate,
                                               std::shared_ptr<DtStewardLrcClient> client)
    : DtAsyncConnectionMgr(params, forFederate, std::move(client)) {}

// The threads must end while this class's part of the object still exists; by the time the base
// destructor runs, its overrides and members are gone.
DtNetStatsAsyncConnMgr::~DtNetStatsAsyncConnMgr() { stopThreads(); }

DtConnectionMgr* DtNetStatsAsyncConnMgr::create(DtRIDParameters* params, bool forFederate,
                                                std::shared_ptr<DtStewardLrcClient> client) {
  return new DtNetStatsAsyncConnMgr(params, forFederate, std::move(client));
}

bool DtNetStatsAsyncConnMgr::joined() { return myFedMgr && myFedMgr->isJoined(); }

void DtNetStatsAsyncConnMgr::shutdown() {
  if (receiveThreadRunning() || sendThreadRunning())
    DtAsyncConnectionMgr::shutdown();
  else
    DtConnectionMgr::shutdown();
}

int DtNetStatsAsyncConnMgr::send(DtRtiMsg const& message, QORRti::DtTransportType transport,
                                 QORRti::DtInetAddr const& address) {
  if (!netStatsEnabled()) return DtAsyncConnectionMgr::send(message, transport, address);
  DtNetStatsTimer const timer;
  int const result = DtAsyncConnectionMgr::send(message, transport, address);
  // Connect messages are sent but left out of the statistics, here and in sendAndDelete.
  if (message.msgKind() == DtConnectMsgKind) return result;
  if (!shuttingDown() && myMonitor) myMonitor->recordSentMsgStats(message, timer.elapsedRealTime());
  return result;
}

// Takes over the message in every case. Without a send thread it is sent at once and freed on
// return, and send does the recording, so nothing is counted twice.
int DtNetStatsAsyncConnMgr::sendAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport,
                                          QORRti::DtInetAddr const& address) {
  if (!message) return 0;
  if (!sendThreadRunning()) {
    std::unique_ptr<DtRtiMsg> owned(message);
    return send(*owned, transport, address);
  }
  if (!netStatsEnabled()) return DtAsyncConnectionMgr::sendAndDelete(message, transport, address);
  // Read before the hand-over: from then on the send thread may free the message at any time.
  DtNetStatsTimer const timer;
  unsigned int const federate = static_cast<unsigned int>(message->federateHandle());
  DtRtiMsgKind const kind = message->msgKind();
  unsigned int const length = static_cast<unsigned int>(message->length());
  // Remembers which handles were copied, since the message itself cannot be asked again after the
  // hand-over.
  enum { Other, Update, Interaction } form = Other;
  unsigned long classHandle = 0, instanceHandle = 0;
  if (auto const* u = dtNetStatsUpdateOf(*message, kind)) {
    form = Update;
    classHandle = u->classHandle();
    instanceHandle = u->objHandle();
  } else if (auto const* i = dtNetStatsInteractionOf(*message, kind)) {
    form = Interaction;
    classHandle = i->handle();
  }
  int const result = DtAsyncConnectionMgr::sendAndDelete(message, transport, address);
  if (kind == DtConnectMsgKind || shuttingDown() || !myMonitor) return result;
  // Covers the base call only, not what the send thread does with the message later.
  double const elapsed = timer.elapsedRealTime();
  // The pointers tell the monitor which handles apply: class and instance for an update, class
  // alone for an interaction, none otherwise.
  switch (form) {
    case Update:
      myMonitor->recordSentMsgStats(federate, kind, length, elapsed, &classHandle, &instanceHandle);
      break;
    case Interaction:
      myMonitor->recordSentMsgStats(federate, kind, length, elapsed, &classHandle);
      break;
    default:
      myMonitor->recordSentMsgStats(federate, kind, length, elapsed);
      break;
  }
  return result;
}

// Reads and handles at most one message on the calling thread, so the receive thread must not be
// running. Returns true when the read gave any result, an error included, and false when there was
// nothing to read.
bool DtNetStatsAsyncConnMgr::processConnection(DtRtiConnection* connection, QORRti::DtTransportType transport) {
  assert(!receiveThreadRunning() && "processConnection while the receive thread runs");
  if (!connection) return false;
  bool const active = netStatsEnabled();
  DtNetStatsTimer timer(DtNetStatsTimer::unstarted);
  if (active) timer.init();
  DtNetReadStatus status = DtNetReadNothing;
  // The federate may evoke inside the callback this message makes, and so read here again before it is done.
  if (myHandledViews) DtHandledView::beforeRead(myHandledViews, connection->socket());
  std::unique_ptr<DtRtiMsg> message(connection->netRead(&status));
  if (!message) {
    processReadResult(status);
    return status != DtNetReadNothing;
  }
  // Lives until the function returns and so spans the whole of handleMsg, nested reads included.
  DtHandledView const view(myHandledViews, connection->socket());
  if (active && !shuttingDown() && myMonitor)
    myMonitor->recordRecvdMsgStats(*message, timer.elapsedRealTime(), joined());
  // A message that arrives with another status is counted above but not handled; the unique_ptr
  // frees it.
  if (status == DtNetReadOk) {
    // Set before the time stamp and the handling, so that both find the transport in the message.
    message->setTransportType(transport);
    if (myFedMgr && myFedMgr->testMgr()) myFedMgr->testMgr()->addReceiveTimeStampIfNecessary(*message);
    handleMsg(*message);
  }
  return status != DtNetReadNothing;
}

DtRtiMsg* DtNetStatsAsyncConnMgr::getMessage() {
  if (!netStatsEnabled()) return DtAsyncConnectionMgr::getMessage();
  DtNetStatsTimer const timer;
  DtRtiMsg* message = DtAsyncConnectionMgr::getMessage();
  if (message && !shuttingDown() && myMonitor)
    myMonitor->recordRecvdMsgStats(*message, timer.elapsedRealTime(), joined());
  return message;
}

int DtNetStatsAsyncConnMgr::processMsg(DtRtiMsg const& message) {
  // processConnection counts its own reads and requires the receive thread to be stopped, so this
  // branch covers the other mode. No read is timed here, hence 0.0. The lock is released only if
  // it was taken, and before the message is processed.
  if (receiveThreadRunning() && netStatsEnabled() && !shuttingDown()) {
    bool const locked = lockServiceCall();
    if (myMonitor) myMonitor->recordRecvdMsgStats(message, 0.0, joined());
    if (locked) unlockServiceCall();
  }
  return DtConnectionMgr::processMsg(message);
}
