#include "smConMgr.h"

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/createProcess__rti__.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <RTI/Exception.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "DtToWString.h"
#include "fedTimeFactory.h"
#include "messageThrottle.h"
#include "rtiMsgs.h"

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {

DtInetAddr const& anyAddr() { return DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// The HLA 1.3 LRC has always told it with two blanks fewer.
#if defined(QOR_LRC_13)
constexpr char theBrokenText[] =
    "RTI: connection to federation has been broken.             Perhaps the dorazad or Shared Memory Manager is "
    "no longer running.";
#else
constexpr char theBrokenText[] =
    "RTI: connection to federation has been broken.               Perhaps the dorazad or Shared Memory Manager is "
    "no longer running.";
#endif

}  // namespace

#if defined(QOR_LRC_1516)
char const* const DtSmConnectionMgr::theQueueManagerProgram = "shmqueued1516";
#elif defined(QOR_LRC_13)
char const* const DtSmConnectionMgr::theQueueManagerProgram = "shmqueued";
#else
char const* const DtSmConnectionMgr::theQueueManagerProgram = "shmqueued1516e";
#endif

DtSmConnectionMgr::DtSmConnectionMgr(DtRIDParameters* params, bool forFederate,
                                     std::shared_ptr<DtStewardLrcClient> client)
    : DtConnectionMgr(params, forFederate, client),
      mySharedMemConn(nullptr),
      mySharedMemName("DtRtiSharedMessages"),
      myNetConnMgr(nullptr),
      myIsQMgr(false),
      myQueueLength(0),
      myPayloadSize(0),
      myReliableDelivery(false),
      myTakeover(false),
      myLastDestAddr(anyAddr()),
      myLastTransportType(QORRti::DtBestEffort) {}

DtSmConnectionMgr::~DtSmConnectionMgr() {
  stopReader();
  emptyPendingMsgList();
  try {
    if (mySharedMemConn && mySharedMemConn->isOk()) {
      if (myFedHandle != 0) sendEnrollment(myFedHandle, myFedExHandle, 1);
      auto* goodbye = static_cast<DtDisconnectMsg*>(DtConnectionMgr::create(DtDisconnectMsgKind));
      if (goodbye) {
        goodbye->setFederateHandle(0);
        goodbye->setFedEx(0);
        goodbye->setConnectionHandle(static_cast<std::uint32_t>(myConnectionId));
        DtConnectionMgr::sendAndDelete(goodbye, internalTransportType(), anyAddr());
      }
      mySharedMemConn->flush();
    }
  } catch (...) {
    // Leaving must not throw out of a destructor; the subscription goes with the socket either way.
  }
  destroySharedMemConn();
}

DtConnectionMgr* DtSmConnectionMgr::create(DtRIDParameters* params, bool forFederate,
                                           std::shared_ptr<DtStewardLrcClient> client) {
  return new DtSmConnectionMgr(params, forFederate, client);
}

DtConnectionMgr* DtSmConnectionMgr::createClient(DtRIDParameters* params, bool forFederate,
                                                 std::shared_ptr<DtStewardLrcClient> client) {
  std::unique_ptr<DtConnectionMgr> manager(create(params, forFederate, client));
  if (manager->init(params) < 0) return nullptr;
  return manager.release();
}

DtSmConnectionMgr* DtSmConnectionMgr::createQMgr(DtRIDParameters* params, unsigned int queueLength,
                                                 unsigned int payloadSize, bool, bool takeover, bool forFederate,
                                                 std::shared_ptr<DtStewardLrcClient> client, DtRtiShmQNetMgr* netMgr) {
  auto manager = std::make_unique<DtSmConnectionMgr>(params, forFederate, client);
  manager->initQMgr(queueLength, payloadSize, true, takeover);
  if (manager->init(params) < 0) return nullptr;
  if (netMgr) manager->setNetConnMgr(netMgr);
  return manager.release();
}

void DtSmConnectionMgr::initQMgr(unsigned int queueLength, unsigned int payloadSize, bool reliable, bool takeover) {
  myIsQMgr = true;
  myQueueLength = queueLength;
  myPayloadSize = payloadSize;
  myReliableDelivery = reliable;
  myTakeover = takeover;
  setMetadataControl(DtMetadataTransportType, false);
  setMetadataControl(DtMetadataMcastAddr, false);
}

// ---------------------------------------------------------------------------------------------------------
// Connection

int DtSmConnectionMgr::initConnections() {
  DtRIDParameters& p = *myParams;
  if (!p.sharedMemName().isEmpty()) mySharedMemName = p.sharedMemName();
  // The reader thread and the federate's services take turns on the queue under this lock.
  if (readsOnOwnThread() && !myServiceCallMutex) myServiceCallMutex = std::make_unique<QORRti::DtMutex>();
  if (myIsQMgr) {
    if (!createSharedMemConn()) {
      QORRti::DtFatal << "Could not create Shared Memory connection while initializing connection manager\n";
      return -1;
    }
    mySharedMemSocket->setAnonFilter(false);
  } else {
    if (!createSharedMemConn()) startSharedMemMgr();
    QORRti::DtInfo << "Creating shared memory connection\n";
    // Issue 110 (fixed waits in federation management): the queue manager just started makes its segment within
    // moments, so it is looked for often, in short steps that grow, up to the bound the four tries a response
    // interval and a second apart give it.
    auto const deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(4.0 * (static_cast<double>(p.responseInterval()) + 1.0));
    double step = 0.01;
    while (!mySharedMemConn && !createSharedMemConn() && std::chrono::steady_clock::now() < deadline) {
      QORRti::DtSleep(step);
      step = std::min(step * 2.0, 0.25);
    }
    if (!mySharedMemConn) {
      // The queue's own refusal goes along (issue 39: another user's queue is refused, and the federate is told so):
      // a queue of another user needs another remedy than starting a manager.
      QORRti::DtString const reason =
          myQueueFailure.isEmpty() ? QORRti::DtString() : QORRti::DtString(" (") + myQueueFailure + ")";
      DtAssistantPopupHelper::popupAssistantMessage(
          (QORRti::DtString("Could not create Shared Memory connection while initializing connection manager.Shared "
                            "memory Queue manager must be launched manually.") +
           reason),
          QORRti::DtFatal);
      throw QORRti::DtTemplatedException<1>(
          (QORRti::DtString("DtRtiExceptionPopup: Shared memory Queue manager must be started before dorazad") + reason)
              .string(),
          "virtual int DtSmConnectionMgr::initConnections()", "smConMgr", 207);
    }
    QORRti::DtInfo << "Connected to shared memory\n";
  }
  if (p.useDorAzad()) {
    std::srand(static_cast<unsigned int>(::getpid()));
    myConnectionId = p.useRandomNumberForFedHandle() ? static_cast<unsigned long>(std::abs(std::rand()))
                                                     : static_cast<unsigned long>(std::abs(::getpid()));
  } else {
    myConnectionId = static_cast<unsigned long>(std::abs(::getpid()));
  }
  mySharedMemConn->setConnId(myConnectionId);
  // On the own line of the queue, for the queue manager to tell the dorazad of this connection should this
  // process go without leaving.
  if (!myIsQMgr && mySharedMemConn->smSocket())
    if (DtRtiSubscribableMessageQueue* queue = mySharedMemConn->smSocket()->rtiQueue())
      queue->setOwnConnection(static_cast<std::uint32_t>(myConnectionId));
  if (p.internalMsgReliableWhenUsingDorazad() != 0 && p.useDorAzad()) myInternalTransportType = QORRti::DtReliable;
  return 0;
}

DtString DtSmConnectionMgr::queueManagerPath() const {
  // The program of this installation only, as issue 39 asked: the library's own directory tells where the
  // installation is, so that no search path of the environment decides which program runs.
  std::string dir = DtRtiLibPath("").string();
  if (dir.empty()) return DtString();
  if (dir.back() != '/') dir += '/';
  return (dir + "../bin/" + theQueueManagerProgram).c_str();
}

std::vector<DtString> DtSmConnectionMgr::queueManagerArguments() const {
  std::vector<DtString> arguments;
  addArgument(arguments, "-DK", "", false);
  addArgument(arguments, "-R", myParams ? DtString(myParams->getFullPathToRidFile().c_str()) : DtString(), false);
  return arguments;
}

void DtSmConnectionMgr::startSharedMemMgr() {
  DtString const program = queueManagerPath();
  // Only a readable program file is started; whether a manager came up shows in the subscription attempts that
  // follow.
  if (program.isEmpty() || ::access(program.c_str(), R_OK) != 0) return;
  std::string directory = program.string();
  directory.erase(directory.rfind('/'));
  DtCreateProcess__rti__(QORRti::DtFilename(program.c_str()), QORRti::DtFilename(directory.c_str()),
                         queueManagerArguments(), 0, 0, DtDaemonProcess__rti__);
}

bool DtSmConnectionMgr::createSharedMemConn() {
  if (mySharedMemConn) return true;
  try {
    auto reader = std::make_shared<DtRtiMsgHeaderReader>();
    auto socket = std::make_unique<DtRtiSmSocket>(mySharedMemName, reader);
    if (myIsQMgr) {
      if (!socket->initializeSmQueue(myQueueLength, myPayloadSize, myReliableDelivery, 0, myTakeover)) {
        QORRti::DtDebug << "DtSmConnectionMgr() could not initialize/subscribe shared memory socket using ID 0 on "
                        << mySharedMemName << "\n";
        return false;
      }
    } else if (!socket->initializeSmQueue(0xFFFFFFFFu, false)) {
      myQueueFailure = socket->attachFailure();
      QORRti::DtVerbose << "DtSmConnectionMgr() could not initialize shared memory socket on " << mySharedMemName
                        << "\n";
      return false;
    }
    // A reader that takes nothing is dropped from the ring only after two response intervals: as issue 86 asked, a
    // pause of a few seconds (a loaded host, a debugger's stop) is not a death. Below the time a sender waits for
    // room, so that the stalled reader goes before the senders give the queue up.
    if (DtRtiSubscribableMessageQueue* queue = socket->rtiQueue()) {
      double const twice = myParams ? 2.0 * static_cast<double>(myParams->responseInterval()) : 1.0;
      double const most = DtSmRtiConnection::theBackPressureWait - 2.0;
      queue->setStallTimeout(static_cast<unsigned int>(std::ceil(std::clamp(twice, 1.0, most))));
    }
    auto connection = std::make_unique<DtSmRtiConnection>(socket.get());
    connection->setMsgFactory(msgFactory());
    // The queue manager's one thread reads the queue: it must never wait for room in it.
    connection->setWaitWhenFull(!myIsQMgr);
    // Bundled where every pass of the owner's loop flushes (a tick, an evoke, a service that waits); not for the
    // queue manager, whose network side writes from its own thread, nor for a federate whose callbacks come on the
    // reader thread without evoking, whose sends would wait for that thread's next pass.
    connection->setBundling(!myIsQMgr && !readsOnOwnThread() && myParams && myParams->enablePacketBundling());
    std::lock_guard<std::mutex> use(myConnUse);
    mySharedMemSocket = std::move(socket);
    myOwnedConn = std::move(connection);
    mySharedMemConn = myOwnedConn.get();
    return true;
  } catch (QORRti::DtException const& e) {
    QORRti::DtDebug << "Shared memory connection manager caught exception creating shared memory socket: " << e << "\n";
  } catch (QORApi::Exception const&) {
    QORRti::DtDebug << "Shared memory connection manager could not use the shared memory socket\n";
  }
  return false;
}

void DtSmConnectionMgr::destroySharedMemConn() {
  std::lock_guard<std::mutex> use(myConnUse);
  mySharedMemConn = nullptr;
  myOwnedConn.reset();
  mySharedMemSocket.reset();
}

unsigned int DtSmConnectionMgr::subscriberCount() {
  // Asked from other threads (the queue manager program's) while the connection may be being made or replaced.
  std::lock_guard<std::mutex> use(myConnUse);
  return mySharedMemConn ? mySharedMemConn->subscriberCount() : 0;
}

bool DtSmConnectionMgr::sm_shutdown(bool force) {
  if (!myIsQMgr) return true;
  return !mySharedMemConn || mySharedMemConn->sm_shutdown(force);
}

void DtSmConnectionMgr::setMsgFactory(MsgFactory* factory) {
  myMsgFactory = factory;
  if (mySharedMemConn) mySharedMemConn->setMsgFactory(factory);
}

bool DtSmConnectionMgr::hasTransport(QORRti::DtTransportType transport) {
  return mySharedMemConn && (transport == QORRti::DtReliable || transport == QORRti::DtBestEffort);
}

// ---------------------------------------------------------------------------------------------------------
// Traffic

int DtSmConnectionMgr::send(DtRtiMsg const& constMessage, QORRti::DtTransportType transport,
                            DtInetAddr const& address) {
  DtRtiMsg& message = const_cast<DtRtiMsg&>(constMessage);
  if (!mySharedMemConn || (lookAtState(myLastSendTaken, myTrustedSends) && !mySharedMemConn->isOk())) {
    myLastSendTaken.store(false, std::memory_order_relaxed);
    return 0;
  }
  // Numbered as every send of the base is: the queue manager puts a federate's messages on the network, where a
  // federation without the dorazad drops a sequence number seen twice as a replay (issue 32), so unnumbered
  // messages after the first would be lost. The queue manager forwards what others stamped: their headers travel
  // unchanged.
  if (!myIsQMgr) {
    message.setSequenceNumber(++mySequenceNumber);
    if (!processingTick()) message.setServiceCallNumber(serviceCallCount());
    message.setTriggerMessageNumber(myReceivedMsgNumber);
    if (myFedMgr && myFedMgr->testMgr()) myFedMgr->testMgr()->addSendTimeStampMetaDataIfNecessary(message);
  }
  if (awaitsDorazad(message)) awaitDorazadOnQueue();
  addSendMetadata(message, transport, &address);
  int const result = mySharedMemConn->send(message, transport, address, 0);
  myLastSendTaken.store(result > 0, std::memory_order_relaxed);
  if (QORRti::DtNotifyLevel > 2) {
    QORRti::DtVerbose << "<-------------------------------------------------\n";
    QORRti::DtVerbose("Sent message of size %d ", result);
    if (address.isAnyAddr()) {
      QORRti::DtVerbose << (mySharedMemConn->isReliable() ? "via a Reliable Shared Memory Connection\n"
                                                          : "via a Best-Effort Shared Memory Connection\n");
    } else {
      QORRti::DtVerbose("to %s\n", address.toDtString().string());
    }
    message.print(logicalTimeFactory(message.fedExHandle()));
    QORRti::DtVerbose << "------------------------------------------------->\n";
  }
  return result;
}

// On the queue alone (mode 1) the queue reaches only who is subscribed when a message is written: a request sent
// while the dorazad is still starting is lost and the federate would wait for an answer that never comes. The
// queue manager knows the dorazad from its handshake, which the dorazad makes when it uses reliable internal
// messages.
bool DtSmConnectionMgr::awaitsDorazad(DtRtiMsg const& message) const {
  if (myDorazadAsked || myIsQMgr || !forFederate() || !myParams) return false;
  DtRIDParameters& p = *myParams;
  if (p.useSharedMem() != 1 || !p.useDorAzad() || p.internalMsgReliableWhenUsingDorazad() == 0) return false;
  DtRtiMsgKind const kind = message.msgKind();
  return kind == DtCreateMsgKind || kind == DtJoinMsgKind || kind == DtDestroyMsgKind;
}

// Asks the queue manager through a subscription of its own, so that nothing the federate's own subscription holds
// is read here; asked once, bounded like the wait for the queue manager itself.
void DtSmConnectionMgr::awaitDorazadOnQueue() {
  myDorazadAsked = true;
  double const bound = 4.0 * (static_cast<double>(myParams->responseInterval()) + 1.0);
  bool present = false;
  try {
    auto reader = std::make_shared<DtRtiMsgHeaderReader>();
    DtRtiSmSocket socket(mySharedMemName, reader);
    if (!socket.initializeSmQueue(0xFFFFFFFFu, false)) return;
    DtSmRtiConnection probe(&socket);
    probe.setMsgFactory(msgFactory());
    probe.setWaitWhenFull(false);
    std::unique_ptr<DtDorAzadHandshakeMsg> query(
        static_cast<DtDorAzadHandshakeMsg*>(DtConnectionMgr::create(DtDorAzadHandshakeMsgKind)));
    if (!query) return;
    query->set(static_cast<std::uint32_t>(myConnectionId), 0, theDorazadQuery, "", 0);
    auto const start = std::chrono::steady_clock::now();
    auto nextQuery = start;
    while (!present && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(bound)) {
      if (std::chrono::steady_clock::now() >= nextQuery) {
        probe.send(*query, QORRti::DtBestEffort, anyAddr(), 0);
        probe.flush();
        nextQuery = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
      }
      probe.waitForMessages(0.05);
      for (int i = 0; i < 1000 && !present; ++i) {
        QORRti::DtInetAddr destination(anyAddr());
        QORRti::DtTransportType transport = QORRti::DtBestEffort;
        if (probe.getMessageNetInfo(&destination, &transport, nullptr) <= 0) break;
        DtNetReadStatus status = DtNetReadNothing;
        std::unique_ptr<DtRtiMsg> message(probe.netRead(&status));
        auto const* answer = dynamic_cast<DtDorAzadHandshakeMsg const*>(message.get());
        present = answer && answer->handshakeStatus() == theDorazadPresent &&
                  answer->destConnectionHandle() == static_cast<std::uint32_t>(myConnectionId);
      }
    }
  } catch (QORRti::DtException const& e) {
    QORRti::DtDebug << "Shared memory connection manager could not ask for the dorazad: " << e << "\n";
    return;
  } catch (QORApi::Exception const&) {
    // The request goes out as before; the federate's own subscription reports a queue that is gone.
    QORRti::DtDebug << "Shared memory connection manager could not ask for the dorazad\n";
    return;
  }
  if (!present)
    QORRti::DtWarn << "No dorazad is on the shared memory queue " << mySharedMemName << ": none answered within "
                   << bound << " s. Start the dorazad, with the same RID, before its federates create or join.\n";
}

bool DtSmConnectionMgr::flush() {
  bool const all = !mySharedMemConn || mySharedMemConn->flush();
  myTickFlush = {true, mySequenceNumber, all};
  return all;
}

bool DtSmConnectionMgr::processConnection(DtRtiConnection* connection, QORRti::DtTransportType) {
  // The own connection is known without a type check (this runs once per message read).
  auto* shared = connection == mySharedMemConn ? mySharedMemConn : dynamic_cast<DtSmRtiConnection*>(connection);
  if (!shared) return false;
  DtNetReadStatus status = DtNetReadNothing;
  // The federate may wait for an answer or evoke inside the callback this message makes, and so read here again.
  if (myHandledViews) DtHandledView::beforeRead(myHandledViews, shared->socket());
  std::unique_ptr<DtRtiMsg> message(shared->netRead(&status));
  bool const took = message && status == DtNetReadOk;
  if (shared == mySharedMemConn) myLastReadTook.store(took, std::memory_order_relaxed);
  if (took) {
    // The destination and transport the message was written with, kept by the read itself: no look at the ring
    // before the read.
    // The destination only for the queue manager, which forwards with it (getLastDestAddr): a federate's read
    // makes no address.
    shared->takenMessageNetInfo(myIsQMgr ? &myLastDestAddr : nullptr, &myLastTransportType);
    DtHandledView const view(myHandledViews, shared->socket());
    message->setTransportType(myLastTransportType);
    // The test manager looked up once.
    if (myFedMgr) {
      if (DtConnectionProbe* const tests = myFedMgr->testMgr()) tests->addReceiveTimeStampIfNecessary(*message);
    }
    handleMsg(*message);
  } else if (!message) {
    processReadResult(status);
  }
  return status != DtNetReadNothing;
}

void DtSmConnectionMgr::failBrokenSharedMemory() {
  std::string const text(theBrokenText);
  QORRti::DtWarn << "RTI: connection to federation has been broken.\n"
                 << "Perhaps the dorazad or Shared Memory Manager is no longer running.\n";
  bool const told = myLossReported;
  myLossReported = true;
  if (!myIsQMgr && !told) {
    // As over the network, the federate hears of the loss once through its callback (issue 86); the 1516-2000 API
    // has none.
#if !defined(QOR_LRC_1516)
    if (QORApi::FederateAmbassador* amb = fedAmb()) {
      try {
        amb->connectionLost(L"Lost the connection to the shared memory queue.\n");
      } catch (...) {
        // The federate's failure to take the notice must not hide the loss itself.
      }
    }
#endif
  }
  throw QORApi::RTIinternalError(QORRti::DtToWString(text));
}

bool DtSmConnectionMgr::lookAtState(std::atomic<bool> const& lastWorked, std::atomic<unsigned int>& trusted) {
  unsigned int const left = trusted.load(std::memory_order_relaxed);
  bool const look = !lastWorked.load(std::memory_order_relaxed) || left == 0;
  trusted.store(look ? theTrustedTurns : left - 1, std::memory_order_relaxed);
  return look;
}

bool DtSmConnectionMgr::processConnections() {
  if (!mySharedMemConn || (lookAtState(myLastReadTook, myTrustedReads) && !mySharedMemConn->isOk())) {
    bool repaired = false;
    // The queue manager is not repaired: making its connection again resets the queue under every subscriber.
    if (!myIsQMgr && myParams->reconnectEnabled()) repaired = repairFederationConnection();
    if (!repaired || !mySharedMemConn || !mySharedMemConn->isOk()) failBrokenSharedMemory();
  }
  bool const read = processConnection(mySharedMemConn, QORRti::DtReliable);
  // Right after the tick's flush, a read that handled nothing sent nothing: another try would find the queue as
  // full as that flush did, and in a burst against a slow reader (every evoke of the sender) each try is a look at
  // the queue's write lock and at the lines its readers are working on, for nothing.
  bool const justFlushed = myTickFlush.fresh && myTickFlush.sequence == mySequenceNumber;
  myTickFlush.fresh = false;
  if (!read && justFlushed) return !myTickFlush.all;
  // A read whose handling sent nothing leaves nothing to flush: the look costs the reader less than the flush.
  bool const flushed = mySharedMemConn->pendingCount() == 0 || mySharedMemConn->flush();
  return read || !flushed;
}

bool DtSmConnectionMgr::tickWhileReading(unsigned int limit) {
  ++myTickCount;
  bool const flushed = flush();
  bool worked = false;
  for (unsigned int n = 0; n < limit; ++n) {
    bool const pending = processPendingMsg();
    // A deferred message handled may have sent: the next read flushes after itself.
    if (pending) myTickFlush.fresh = false;
    bool const read = pending ? false : processConnections();
    if (!pending && !read) break;
    worked = true;
  }
  return !flushed || worked;
}

DtRtiMsg* DtSmConnectionMgr::getMessage() {
  flush();
  if (!mySharedMemConn || !mySharedMemConn->isOk()) throw QORApi::RTIinternalError(L"Shared Memory connection lost.");
  DtNetReadStatus status = DtNetReadNothing;
  std::unique_ptr<DtRtiMsg> message(mySharedMemConn->netRead(&status));
  if (!message) {
    processReadResult(status);
    return nullptr;
  }
  message->setTransportType(mySharedMemConn->isReliable() ? QORRti::DtReliable : QORRti::DtBestEffort);
  return message->cloneWithTransport(true);
}

DtRtiMsg* DtSmConnectionMgr::getMessageWithNetInfo(DtInetAddr* address, QORRti::DtTransportType* transport,
                                                   unsigned int* priority) {
  if (mySharedMemConn && mySharedMemConn->getMessageNetInfo(address, transport, priority) != 0) return getMessage();
  return nullptr;
}

bool DtSmConnectionMgr::readsOnOwnThread() const {
  return !myIsQMgr && forFederate() && myParams && myParams->processingModel() == 3;
}

void DtSmConnectionMgr::setFederateMgr(DtConnectionOwner* mgr) {
  DtConnectionMgr::setFederateMgr(mgr);
  // Started once the federate manager exists (it raises the callbacks); it leaves with the manager. It is not
  // joined here: the federate manager's destructor calls this holding the lock the thread may be waiting for.
  if (mgr && readsOnOwnThread() && !myReader.joinable()) {
    myReaderStop = false;
    myReader = std::thread([this] { readerLoop(); });
  }
}

void DtSmConnectionMgr::stopReader() {
  myReaderStop = true;
  if (myReader.joinable() && myReader.get_id() != std::this_thread::get_id()) myReader.join();
}

// Waits a short while for the queue, then handles what came and the federate's periodic chores (heartbeats,
// delayed sends) under the service-call lock, as evoked callbacks would be. Nothing it runs ends the process:
// failures are reported and the federate learns of a broken queue at its next service call.
void DtSmConnectionMgr::readerLoop() {
  constexpr double thePeriod = 0.05;
  constexpr unsigned int theBatch = 64;
  bool busy = false;
  while (!myReaderStop) {
    if (!busy) {
      // The wait runs outside the service-call lock; the connection is not replaced meanwhile.
      std::unique_lock<std::mutex> use(myConnUse);
      if (mySharedMemConn && mySharedMemConn->isOk()) {
        mySharedMemConn->waitForMessages(thePeriod);
      } else {
        use.unlock();
        QORRti::DtSleep(thePeriod);
      }
    }
    if (myReaderStop) break;
    busy = false;
    lockServiceCall();
    try {
      if (!myReaderStop && fedMgr() && mySharedMemConn && mySharedMemConn->isOk()) {
        setEvokingCallbacks(true);
        busy = tickWhileReading(theBatch);
        fedMgr()->posttick();
        setEvokingCallbacks(false);
      }
    } catch (QORApi::Exception const& e) {
      QORRti::DtWarn << "RTI : shared memory reader: " << QORRti::DtToString(e.what()).c_str() << "\n";
    } catch (QORRti::DtException const& e) {
      QORRti::DtWarn << "RTI : shared memory reader: " << e.what() << "\n";
    } catch (std::exception const& e) {
      QORRti::DtWarn << "RTI : shared memory reader: " << e.what() << "\n";
    } catch (...) {
      QORRti::DtWarn << "RTI : shared memory reader: unknown exception\n";
    }
    setEvokingCallbacks(false);
    unlockServiceCall();
  }
}

bool DtSmConnectionMgr::doWait(double seconds) {
  if (!mySharedMemConn) {
    if (seconds > 0) QORRti::DtSleep(seconds);
    return false;
  }
  return mySharedMemConn->waitForMessages(seconds) == 0;
}

// ---------------------------------------------------------------------------------------------------------
// Federation binding

void DtSmConnectionMgr::sendEnrollment(unsigned long fedHandle, unsigned long fedExHandle, unsigned int action) {
  auto* enrollment = static_cast<DtSmEnrollmentMsg*>(DtConnectionMgr::create(DtSmEnrollmentMsgKind));
  if (!enrollment) return;
  enrollment->set(fedHandle, static_cast<int>(fedExHandle), static_cast<DtSmEnrollmentMsg::DtSmRegisterFlags>(action));
  sendAndDelete(enrollment, myInternalTransportType, anyAddr());
}

void DtSmConnectionMgr::connectFederation(DtLogicalTimeFactory* factory, DtString fedExName, unsigned long fedHandle,
                                          int fedExHandle) {
  if (!mySharedMemConn && !createSharedMemConn()) {
    char const* const text = "Could not create Shared Memory connection when connecting to federation.";
    DtAssistantPopupHelper::popupAssistantMessage(text, QORRti::DtWarn);
    QORRti::DtFatalError("%s", text);
  }
  bindFedExName(fedExName);
  myFedExHandle = static_cast<unsigned long>(static_cast<unsigned int>(fedExHandle));
  myFedHandle = fedHandle;
  addLogicalTimeFactory(myFedExHandle, factory);
  mySharedMemConn->setFedExName(myFedExName);
  mySharedMemConn->setFedExHandle(fedExHandle);
  mySharedMemConn->setFederateHandle(myFedHandle);
  if (myThrottle) myThrottle->clear();
  sendEnrollment(fedHandle, myFedExHandle, 0);
}

void DtSmConnectionMgr::disconnectFederation() {
  myFedAmbChain->reset();
  if (myThrottle) myThrottle->clear();
  emptyPendingMsgList();
  myProcessingStack.clear();
  removeLogicalTimeFactory(myFedExHandle);
  if (mySharedMemConn && mySharedMemConn->isOk()) sendEnrollment(myFedHandle, myFedExHandle, 1);
  bindFedExName(DtString());
  myFedHandle = 0;
  myFedExHandle = 0;
  if (mySharedMemConn) {
    mySharedMemConn->setFedExName(DtString());
    mySharedMemConn->setFedExHandle(0);
    mySharedMemConn->setFederateHandle(0);
  }
  myReceivedMsgNumber = 0;
  mySaveInProgress = false;
  myRestoreInProgress = false;
  myMsgQueue = nullptr;
  myRetractList = nullptr;
  myDisconnectPending = false;
}

bool DtSmConnectionMgr::repairFederationConnection() {
  DtRIDParameters& p = *myParams;
  if (!p.useDorAzad()) {
    QORRti::DtVerbose << "Cannot reconnect : Reliable disabled.\n";
    return false;
  }
  int const pause = myFedHandle != 0 ? p.federateReconnectPause() : p.dorAzadReconnectPause();
  if (pause > 0) QORRti::DtSleep(pause);
  if (mySharedMemConn) {
    if (mySharedMemConn->isOk()) {
      sendEnrollment(myFedHandle, myFedExHandle, 1);
      mySharedMemConn->flush();
    }
    destroySharedMemConn();
  }
  if (!createSharedMemConn()) return false;
  mySharedMemConn->setFedExName(myFedExName);
  mySharedMemConn->setFedExHandle(static_cast<int>(myFedExHandle));
  mySharedMemConn->setFederateHandle(myFedHandle);
  mySharedMemConn->setConnId(myConnectionId);
  // On the own line of the queue, for the queue manager to tell the dorazad of this connection should this
  // process go without leaving.
  if (!myIsQMgr && mySharedMemConn->smSocket())
    if (DtRtiSubscribableMessageQueue* queue = mySharedMemConn->smSocket()->rtiQueue())
      queue->setOwnConnection(static_cast<std::uint32_t>(myConnectionId));
  sendEnrollment(myFedHandle, myFedExHandle, 0);
  myLossReported = false;
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Multicast membership: the queue manager joins and leaves on behalf of the host's federates.

void DtSmConnectionMgr::sendMcastConfigure(DtInetAddr const& group, DtInetAddr const& iface, unsigned long flag) {
  auto* configure = static_cast<DtMcastConfigureMsg*>(DtConnectionMgr::create(DtMcastConfigureMsgKind));
  if (!configure) return;
  configure->set(myFedHandle, group, iface, static_cast<DtMcastConfigFlags>(flag));
  sendAndDelete(configure, myInternalTransportType, anyAddr());
}

void DtSmConnectionMgr::listenToMulticastGroup(DtInetAddr const& group, DtInetAddr const& iface) {
  if (!mySharedMemConn || !group.isMulticast()) return;
  auto it = myMcastGroups.find(group);
  if (it != myMcastGroups.end()) {
    ++it->second->refCount;
    return;
  }
  sendMcastConfigure(group, iface, 0);
  myMcastGroups.emplace(group, std::make_unique<DtMulticastEntry>(group, iface, 1));
}

void DtSmConnectionMgr::dropMulticastGroup(DtInetAddr const& group, DtInetAddr const& iface) {
  if (!mySharedMemConn) return;
  auto it = myMcastGroups.find(group);
  if (it == myMcastGroups.end()) return;
  if (--it->second->refCount > 0) return;
  sendMcastConfigure(group, iface, 1);
  myMcastGroups.erase(it);
}

void DtSmConnectionMgr::forceDropMulticastGroup(DtInetAddr const& group, DtInetAddr const& iface) {
  if (!mySharedMemConn) return;
  auto it = myMcastGroups.find(group);
  if (it == myMcastGroups.end()) return;
  sendMcastConfigure(group, iface, 1);
  myMcastGroups.erase(it);
}
