#include "smRtiQueueMgr.h"

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzShmPool.h>
#include <QOR/rtisupport/RIDparams.h>
#include <signal.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "metadataTransportType.h"
#include "rtiMsgs.h"
#include "rtiShmQNetMgr.h"
#include "rtiSmSocket.h"
#include "smConMgr.h"
#include "smConnection.h"
#include "smSubscribableMessageQueue.h"

namespace {

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

using Callback = void (*)(DtRtiMsg const&, void*);

// The longest one side is drained before the other side and the stop checks get their turn.
constexpr std::chrono::milliseconds theDrainSlice{50};

}  // namespace

DtSmRtiQueueMgr::Creator DtSmRtiQueueMgr::theCreator = nullptr;

DtSmRtiQueueMgr* DtSmRtiQueueMgr::create(DtRIDParameters* params, QORRti::DtShmPoolCreationMode mode) {
  if (theCreator) return theCreator(params, mode);
  return new DtSmRtiQueueMgr(params, mode);
}

DtSmRtiQueueMgr::DtSmRtiQueueMgr(DtRIDParameters* params, QORRti::DtShmPoolCreationMode mode)
    : myPoolName("DtRtiSharedMessages"),
      myCreationMode(mode),
      myParams(params),
      mySharedMemMode(params->useSharedMem()),
      myQueueLength(theDefaultQueueLength),
      myPayloadSize(thePayloadSize),
      myMaxWait(0.25) {
  if (!params->sharedMemName().isEmpty()) myPoolName = params->sharedMemName();
  if (params->sharedMemLength() > 0) myQueueLength = static_cast<unsigned int>(params->sharedMemLength());
  unsigned int const size = DtRtiSubscribableMessageQueue::poolSize(myQueueLength, myPayloadSize);
  // A length whose pool would not fit 4 GiB has no size (said on the warning stream): an overflowed size would make a
  // pool too small for the queue laid out in it.
  if (size == 0) {
    throw QORRti::DtException("DtException: DtSmRtiQueueMgr: invalid shared memory queue length.", __PRETTY_FUNCTION__,
                              "smRtiQueueMgr", __LINE__);
  }
  myPool = std::make_unique<QORRti::DtSharedMemoryPoolManager__rti__>(myPoolName, size, mode);
  if (mySharedMemMode > 1) {
    params->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(0));
    myNetMgr.reset(DtRtiShmQNetMgr::create(params));
    if (!myNetMgr) {
      myPool.reset();
      throw QORRti::DtException("DtException: DtSmRtiQueueMgr: Failed to create Shared Memory Net I/O Manager.\n",
                                __PRETTY_FUNCTION__, "smRtiQueueMgr", __LINE__);
    }
  }
}

DtSmRtiQueueMgr::~DtSmRtiQueueMgr() {
  if (myConnMgr) {
    myConnMgr->removeMsgCallback(DtSmEnrollmentMsgKind, Callback(&DtSmRtiQueueMgr::processSmEnrollment), this, false);
    myConnMgr->removeMsgCallback(DtMcastConfigureMsgKind, Callback(&DtSmRtiQueueMgr::processMcastConfigure), this,
                                 false);
    myConnMgr->removeMsgCallback(DtDorAzadHandshakeMsgKind, Callback(&DtSmRtiQueueMgr::processHandshakeMsg), this,
                                 false);
    myConnMgr->removeMsgCallback(DtDisconnectMsgKind, Callback(&DtSmRtiQueueMgr::processDisconnect), this, false);
    myConnMgr->removeMsgCallback(DtSmEnrollmentMsgKind, Callback(&DtSmRtiQueueMgr::passMsgToNetwork), this, false);
    myConnMgr->removeMsgCallback(DtMcastConfigureMsgKind, Callback(&DtSmRtiQueueMgr::passMsgToNetwork), this, false);
    myConnMgr->removeWildcardMsgCallback(Callback(&DtSmRtiQueueMgr::passMsgToNetwork), this, false);
    myConnMgr->removeWildcardMsgCallback(Callback(&DtSmRtiQueueMgr::loopbackAnonMsgs), this, false);
  }
  // The queue keeps an attachment of its own, so it outlives the pool's. The key file goes with the segment (issue 86:
  // a queue manager leaves none behind).
  myPool.reset();
  ::unlink(QORRti::DtShmKeyFileName(myPoolName).c_str());
  {
    std::lock_guard<std::mutex> lock(myConnMgrLock);
    myConnMgr.reset();
  }
  myNetMgr.reset();
}

unsigned int DtSmRtiQueueMgr::countSubscribers() {
  // The program's main thread asks while the queue thread makes or drops the connection manager.
  std::lock_guard<std::mutex> lock(myConnMgrLock);
  if (!myConnMgr) return 0;
  mySubscriberCount = myConnMgr->subscriberCount();
  return mySubscriberCount;
}

void DtSmRtiQueueMgr::setStayAliveDuration(float seconds) {
  myStayAliveDuration = seconds;
  myStayAliveEnabled = seconds >= 0.0f;
}

void DtSmRtiQueueMgr::requestCloseAllConnections() {
  QORRti::DtInfo << "Shared Memory queue manager: Connection shutdown requested.\n";
  QORRti::DtInfo.flush();
  myCloseAllRequested = true;
}

void DtSmRtiQueueMgr::closeAllConnectionsIfRequested() {
  if (!myCloseAllRequested.exchange(false)) return;
  QORRti::DtInfo << "Shared Memory Queue Manager: Connections shutting down.\n";
  QORRti::DtInfo.flush();
}

namespace {

// Whether the process still runs: a zombie has ended, though its id is still taken.
bool processRuns(std::uint32_t pid) {
  if (pid == 0 || pid > static_cast<std::uint32_t>(INT_MAX)) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  std::size_t const close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() || (text[close + 2] != 'Z' && text[close + 2] != 'X');
}

}  // namespace

void DtSmRtiQueueMgr::releaseDeadSubscriptions() {
  double const now = myClock.absRealTime();
  if (now < myNextDeadCheck || !myConnMgr || !myPool) return;
  myNextDeadCheck = now + 1.0;
  DtSmRtiConnection* connection = myConnMgr->sharedMemConn();
  DtRtiSubscribableMessageQueue* queue =
      connection && connection->smSocket() ? connection->smSocket()->rtiQueue() : nullptr;
  if (!queue) return;
  unsigned int released = 0;
  // The connections of processes that went without leaving: those that died, and those a writer dropped as
  // stalled. Their lines still name them until they are dealt with here.
  std::vector<std::uint32_t> gone;
  std::uint32_t const space = DtRtiSubscribableMessageQueue::ownPidNamespace();
  // The lines are looked at without the lock (each word is read whole), and what is found is checked again
  // under it: the writers are not held up for the look at every line.
  struct Candidate {
    unsigned int id;
    std::uint32_t pid;
  };
  std::vector<Candidate> candidates;
  for (unsigned int id = 1; id < queue->maxSubscribers(); ++id) {
    DtRtiSubscribableMessageQueue::DtSubscriberOwner const owner = queue->owner(id);
    if (owner.pid == 0) continue;
    // Ids of another pid namespace say nothing here: such a process is judged only by the attachments.
    if (!queue->isSubscribed(id) || (owner.pidNamespace == space && space != 0 && !processRuns(owner.pid)))
      candidates.push_back(Candidate{id, owner.pid});
  }
  bool const others = queue->subscriberCount() > 1;
  if (candidates.empty() && !others) return;
  // The attachments are counted under the write lock: a client attaches before it subscribes, and it subscribes
  // under this lock, so every subscription seen here without another attachment is one of a process gone.
  queue->lockForWrite();
  for (Candidate const& candidate : candidates) {
    DtRtiSubscribableMessageQueue::DtSubscriberOwner const owner = queue->owner(candidate.id);
    // Left by itself, or the id taken by another process, since the look.
    if (owner.pid != candidate.pid) continue;
    if (queue->isSubscribed(candidate.id)) {
      queue->unsubscribe(candidate.id);
      ++released;
    }
    if (owner.connection != 0) gone.push_back(owner.connection);
    queue->clearOwner(candidate.id);
  }
  shmid_ds info{};
  // This process is attached twice: through the pool it made and through the queue's own attachment.
  constexpr shmatt_t theOwnAttachments = 2;
  if (others && ::shmctl(myPool->segmentId(), IPC_STAT, &info) == 0 && info.shm_nattch <= theOwnAttachments) {
    for (unsigned int id = 1; id < queue->maxSubscribers(); ++id) {
      if (!queue->isSubscribed(id)) continue;
      DtRtiSubscribableMessageQueue::DtSubscriberOwner const owner = queue->owner(id);
      queue->unsubscribe(id);
      ++released;
      if (owner.connection != 0) gone.push_back(owner.connection);
      queue->clearOwner(id);
    }
  }
  queue->unlockForWrite();
  if (released != 0) {
    QORRti::DtWarn << "Shared Memory Queue Manager: released " << released
                   << " subscriptions of processes that are no longer running on " << myPoolName << "\n";
  }
  for (std::uint32_t const lost : gone) reportGone(lost);
}

void DtSmRtiQueueMgr::reportGone(std::uint32_t connection) {
  if (!myConnMgr || myStopped) return;
  if (mySharedMemMode != 1) {
    // The dorazad is on the network: the hubrelay hears of the connection from the bridge that carried it, as it
    // would from its own connection's end, and passes it on to the dorazad.
    if (!myNetMgr || connection == 0) return;
    QORRti::DtInfo << "Shared Memory Queue Manager: connection #" << connection << " has left " << myPoolName
                   << " without a farewell; the hubrelay is told.\n";
    std::unique_ptr<DtRtiMsg> lost(myConnMgr->DtConnectionMgr::create(DtDisconnectMsgKind));
    if (!lost) return;
    lost->setFederateHandle(0);
    lost->setFedEx(0);
    static_cast<DtDisconnectMsg*>(lost.get())->setConnectionHandle(connection);
    myNetMgr->forward(*lost, QORRti::DtReliable, anyAddr());
    return;
  }
  if (myDorazadConnectSent && connection == myDorazadConnection) {
    // Nobody on the queue can reach a federation any more: the queue ends, and with it every federate hears
    // that its connection is lost, as when the dorazad's connection to the hubrelay ends.
    QORRti::DtWarn << "Shared Memory Queue Manager: the dorazad (connection #" << connection << ") has left "
                   << myPoolName << " without a farewell; the queue ends so that its federates are told.\n";
    QORRti::DtWarn.flush();
    myDorazadConnection = 0;
    myDorazadConnectSent = false;
    // A forced shutdown always ends the loop.
    myConnMgr->sm_shutdown(true);
    myStopped = true;
    return;
  }
  QORRti::DtInfo << "Shared Memory Queue Manager: connection #" << connection << " has left " << myPoolName
                 << " without a farewell; the dorazad is told.\n";
  auto* lost = static_cast<DtDisconnectMsg*>(myConnMgr->DtConnectionMgr::create(DtDisconnectMsgKind));
  if (!lost) return;
  lost->setConnectionHandle(connection);
  sendAnswer(lost);
}

void DtSmRtiQueueMgr::postRunLoopEvent() {
  if (myConnMgr && !myStopped) myConnMgr->sm_shutdown(false);
}

// The registered forms: the message lists call them with the manager as user data. A kind's list holds only
// messages of that kind's class.

void DtSmRtiQueueMgr::processSmEnrollment(DtRtiMsg const& message, void* manager) {
  if (auto const* enrollment = dynamic_cast<DtSmEnrollmentMsg const*>(&message))
    static_cast<DtSmRtiQueueMgr*>(manager)->processSmEnrollment(*enrollment);
}

void DtSmRtiQueueMgr::processMcastConfigure(DtRtiMsg const& message, void* manager) {
  if (auto const* configure = dynamic_cast<DtMcastConfigureMsg const*>(&message))
    static_cast<DtSmRtiQueueMgr*>(manager)->processMcastConfigure(*configure);
}

void DtSmRtiQueueMgr::loopbackAnonMsgs(DtRtiMsg const& message, void* manager) {
  static_cast<DtSmRtiQueueMgr*>(manager)->loopbackAnonMsgs(message);
}

void DtSmRtiQueueMgr::passMsgToNetwork(DtRtiMsg const& message, void* manager) {
  static_cast<DtSmRtiQueueMgr*>(manager)->passMsgToNetwork(message);
}

void DtSmRtiQueueMgr::processHandshakeMsg(DtRtiMsg const& message, void* manager) {
  if (auto const* handshake = dynamic_cast<DtDorAzadHandshakeMsg const*>(&message))
    static_cast<DtSmRtiQueueMgr*>(manager)->processHandshakeMsg(*handshake);
}

void DtSmRtiQueueMgr::processDisconnect(DtRtiMsg const& message, void* manager) {
  if (auto const* disconnect = dynamic_cast<DtDisconnectMsg const*>(&message))
    static_cast<DtSmRtiQueueMgr*>(manager)->processDisconnect(*disconnect);
}

void DtSmRtiQueueMgr::processSmEnrollment(DtSmEnrollmentMsg const& message) {
  if (!myNetMgr) return;
  unsigned long const flag = message.actionFlag();
  if (flag == 0) {
    myNetMgr->enrollSmFederate(message.federateHandle(), static_cast<int>(message.fedExHandle()));
  } else if (flag == 1) {
    myNetMgr->dropSmFederate(message.federateHandle(), static_cast<int>(message.fedExHandle()));
  } else {
    QORRti::DtWarn << "Received invalid DtSmEnrollmentMsg command : " << flag << "\n";
  }
}

void DtSmRtiQueueMgr::processMcastConfigure(DtMcastConfigureMsg const& message) {
  if (!myNetMgr) return;
  unsigned long const flag = message.configFlag();
  if (flag == 0) {
    myNetMgr->listenToMulticastGroup(message.mcastAddr(), message.interfaceAddr());
  } else if (flag == 1) {
    myNetMgr->dropMulticastGroup(message.mcastAddr(), message.interfaceAddr());
  } else {
    QORRti::DtWarn << "Received invalid DtMcastConfigureMsg command : " << flag << "\n";
  }
}

void DtSmRtiQueueMgr::loopbackAnonMsgs(DtRtiMsg const& message) {
  myClientSeen = true;  // the manager never reads its own messages
  if (!myConnMgr || message.federateHandle() != 0) return;
  myConnMgr->send(message, static_cast<QORRti::DtTransportType>(message.transportType()), anyAddr());
}

void DtSmRtiQueueMgr::passMsgToNetwork(DtRtiMsg const& message) {
  myClientSeen = true;
  if (!myConnMgr || !myNetMgr) return;
  // A federate's farewell is for this program alone. The word that a carried connection has gone is this
  // program's to give: one written to the queue by a federate could name another federate's connection (issue 32).
  if (message.msgKind() == DtDisconnectMsgKind) return;
  myNetMgr->forward(message, myConnMgr->getLastTransportType(), myConnMgr->getLastDestAddr());
}

void DtSmRtiQueueMgr::sendAnswer(DtRtiMsg* message) {
  message->setFederateHandle(0);
  message->setFedEx(0);
  if (myParams->distributedUdpForwarderMode() > 1)
    DtRtiMtdTransportType(message).set(myConnMgr->internalTransportType());
  myConnMgr->sendAndDelete(message, myConnMgr->internalTransportType(), anyAddr());
}

void DtSmRtiQueueMgr::processHandshakeMsg(DtDorAzadHandshakeMsg const& handshake) {
  if (!myConnMgr) return;
  if (handshake.handshakeStatus() == DtSmConnectionMgr::theDorazadQuery) {
    // A federate asks whether the dorazad is on the queue before its first request: one written before the dorazad
    // subscribed would be lost. Unanswered while there is no dorazad: the federate asks again.
    if (!myDorazadConnectSent) return;
    auto* present = static_cast<DtDorAzadHandshakeMsg*>(myConnMgr->DtConnectionMgr::create(DtDorAzadHandshakeMsgKind));
    if (!present) return;
    present->set(0, handshake.srcConnectionHandle(), DtSmConnectionMgr::theDorazadPresent, "", 0);
    sendAnswer(present);
    return;
  }
  if (handshake.handshakeStatus() != 0) return;
  unsigned int status = 2;
  if (!myDorazadConnectSent) {
    status = 1;
    myDorazadConnection = handshake.srcConnectionHandle();
    myDorazadConnectSent = true;
    auto* connect = static_cast<DtDorAzadConnectMsg*>(myConnMgr->DtConnectionMgr::create(DtDorAzadConnectMsgKind));
    if (connect) {
      connect->set(myDorazadConnection, myParams->tcpForwarderAddr(), static_cast<unsigned short>(myParams->tcpPort()),
                   handshake.sourceHostName(), handshake.fullyCompliant());
      sendAnswer(connect);
      QORRti::DtDebug << "Sent DtDorAzadConnectMsg for connection: " << myDorazadConnection << "\n";
    }
  }
  auto* reply = static_cast<DtDorAzadHandshakeMsg*>(myConnMgr->DtConnectionMgr::create(DtDorAzadHandshakeMsgKind));
  if (!reply) return;
  reply->set(0, handshake.srcConnectionHandle(), status, handshake.sourceHostName(), handshake.fullyCompliant());
  sendAnswer(reply);
}

void DtSmRtiQueueMgr::processDisconnect(DtDisconnectMsg const& message) {
  if (message.connectionHandle() != myDorazadConnection) return;
  myDorazadConnection = 0;
  myDorazadConnectSent = false;
}

void DtSmRtiQueueMgr::run() {
  bool const graceful = myCreationMode == QORRti::DtShmPoolGracefulTakeover;
  std::unique_ptr<DtSmConnectionMgr> made(
      DtSmConnectionMgr::createQMgr(myParams, myQueueLength, myPayloadSize, true, graceful, false, nullptr, nullptr));
  {
    std::lock_guard<std::mutex> lock(myConnMgrLock);
    myConnMgr = std::move(made);
  }
  if (!myConnMgr) {
    DtAssistantPopupHelper::popupAssistantMessage("Could not connect to the Shared Memory Queue Manager.\nExiting...",
                                                  QORRti::DtFatal);
    return;
  }
  myStopped = false;
  QORRti::DtInfo << "Shared Memory Queue Manager connection manager created successfully.\n";
  if (mySharedMemMode == 1) {
    // On the queue alone only anonymous messages are this program's to act on (the loop-back, the dorazad's
    // handshakes and farewells): the federates' messages, every update among them, are passed over in the ring
    // without a copy or a decode (issue 110: the same messages acted on, without the cost per update).
    if (DtSmRtiConnection* queue = myConnMgr->sharedMemConn()) {
      if (DtRtiSubscribableMessageQueue* ring = queue->smSocket() ? queue->smSocket()->rtiQueue() : nullptr) {
        ring->setDefaultReadBehavior(DtRtiSubscribableMessageQueue::theSkipOwn |
                                     DtRtiSubscribableMessageQueue::theSkipFederates);
        ring->setWokenForAnonymousOnly(true);
      }
    }
    myConnMgr->addWildcardMsgCallback(Callback(&DtSmRtiQueueMgr::loopbackAnonMsgs), this, false);
    if (myParams->useDorAzad()) {
      myConnMgr->addMsgCallback(DtDorAzadHandshakeMsgKind, Callback(&DtSmRtiQueueMgr::processHandshakeMsg), this,
                                false);
      myConnMgr->addMsgCallback(DtDisconnectMsgKind, Callback(&DtSmRtiQueueMgr::processDisconnect), this, false);
    }
  } else if (myNetMgr) {
    myNetMgr->setSmConnMgr(myConnMgr.get());
    myNetMgr->connectFederation(nullptr, QORRti::DtString(), 0, 0);
    myConnMgr->setNetConnMgr(myNetMgr.get());
    myConnMgr->addWildcardMsgCallback(Callback(&DtSmRtiQueueMgr::passMsgToNetwork), this, false);
    myConnMgr->addMsgCallback(DtSmEnrollmentMsgKind, Callback(&DtSmRtiQueueMgr::passMsgToNetwork), this, false);
    if (myParams->distributedUdpForwarderMode() <= 1)
      myConnMgr->addMsgCallback(DtMcastConfigureMsgKind, Callback(&DtSmRtiQueueMgr::passMsgToNetwork), this, false);
    myConnMgr->addMsgCallback(DtSmEnrollmentMsgKind, Callback(&DtSmRtiQueueMgr::processSmEnrollment), this, false);
    myConnMgr->addMsgCallback(DtMcastConfigureMsgKind, Callback(&DtSmRtiQueueMgr::processMcastConfigure), this, false);
    if (!myNetMgr->hasTransport(QORRti::DtReliable))
      myConnMgr->addWildcardMsgCallback(Callback(&DtSmRtiQueueMgr::loopbackAnonMsgs), this, false);
  }
  preRunLoopEvent();
  myMaxWait = myParams->sharedMemMgrMaxWait();
  myClock.init();
  bool firstPending = true;
  double deadline = -1.0;
  while (!timeToStop() && !myStopped) {
    try {
      // Bounded drain: drained until empty, a flood from the federates would keep the network side unread until the
      // hubrelay drops this connection for its full queue (lost messages), and a stop request unseen.
      auto const until = std::chrono::steady_clock::now() + theDrainSlice;
      for (int i = 0; i < 100000 && myConnMgr->processConnections() && std::chrono::steady_clock::now() < until; ++i) {
      }
    } catch (...) {
      DtAssistantPopupHelper::popupAssistantMessage(
          "Shared memory queue manager caught an exception processing shared memory connection.\n"
          "This is usually caused by the Shared Queue Memory Manager being starved for CPU time and being\n"
          "forcibly unsubscribed.\nExiting ...",
          QORRti::DtFatal);
      myStopped = myConnMgr->sm_shutdown(true);
    }
    if (myNetMgr) {
      try {
        // While the queue holds back what the network brought, the network is not read: the hubrelay waits, and
        // the messages kept for the queue stay bounded.
        DtSmRtiConnection* const queue = myConnMgr->sharedMemConn();
        auto const until = std::chrono::steady_clock::now() + theDrainSlice;
        for (int i = 0; i < 100000 && !(queue && queue->pendingFull()) && myNetMgr->tick() &&
                        std::chrono::steady_clock::now() < until;
             ++i) {
        }
      } catch (...) {
        if (countSubscribers() > 1) {
          DtAssistantPopupHelper::popupAssistantMessage(
              "Shared memory queue manager lost its network connection to the Hubrelay\nExiting...", QORRti::DtFatal);
        }
        myStopped = myConnMgr->sm_shutdown(true);
      }
    }
    if (!myStopped) {
      if (countSubscribers() > 1) myClientSeen = true;
      releaseDeadSubscriptions();
      // The queue's wait wakes for the queue only: bridged, what the hubrelay sends would sit out the whole
      // maximum wait before the next tick reads it, so the wait is cut to a poll of the network side (issue 110).
      myConnMgr->wait(myNetMgr ? std::min(myMaxWait, 0.01) : myMaxWait, false);
      if (myStayAliveEnabled) {
        unsigned int const count = countSubscribers();
        if (firstPending) {
          if (count > 1) {
            firstPending = false;
            deadline = -1.0;
          }
        } else if (count > 1) {
          deadline = -1.0;
        } else if (deadline < 0) {
          deadline = myClock.absRealTime() + myStayAliveDuration;
        } else if (myClock.absRealTime() >= deadline) {
          myStopped = myConnMgr->sm_shutdown(false);
        }
      }
    }
    closeAllConnectionsIfRequested();
  }
  postRunLoopEvent();
}
