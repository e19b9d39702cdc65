#include "asyConMgr.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzMsgBufferPool.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <QOR/rtisupport/udpMsgSocket.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTimeFactory.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <typeinfo>

#include "DtToWString.h"
#include "handleHelper.h"
#include "priorityLane.h"

using QORRti::DtInetAddr;
using QORRti::DtTransportType;

namespace {

DtInetAddr const& anyAddr() { return DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// Kinds whose copies sent by this federate come back over multicast and must not be processed again. Among
// them its Resign: a federate that joins again under the same handle would take the echo for its own forced
// resignation.
constexpr int theOwnEchoKinds[] = {1, 7, 24, 27, 28, 29, 30, 46, 49, 136};

// Holds the service-call lock for a scope, also when the scope is left by an exception.
class ServiceLock {
 public:
  explicit ServiceLock(DtConnectionMgr& mgr) : myMgr(mgr) { myMgr.lockServiceCall(); }
  ~ServiceLock() { myMgr.unlockServiceCall(); }
  ServiceLock(ServiceLock const&) = delete;
  ServiceLock& operator=(ServiceLock const&) = delete;

 private:
  DtConnectionMgr& myMgr;
};

// Sets the evoking flag for a scope. A message handled inside a callback (as while a resignation from one waits
// for its answer) gives the flag back as it found it: the callback still runs, and must still refuse a disconnect.
class Evoking {
 public:
  explicit Evoking(DtConnectionMgr& mgr) : myMgr(mgr), myOuter(mgr.evokingCallbacks()) {
    myMgr.setEvokingCallbacks(true);
  }
  ~Evoking() { myMgr.setEvokingCallbacks(myOuter); }
  Evoking(Evoking const&) = delete;
  Evoking& operator=(Evoking const&) = delete;

 private:
  DtConnectionMgr& myMgr;
  bool myOuter;
};

// A short read found the pipe empty: a wake-up written after it is a fresh one, so no second call is needed to
// see EAGAIN.
void drain(int fd) {
  char buf[100];
  while (::read(fd, buf, sizeof buf) == static_cast<ssize_t>(sizeof buf)) {
  }
}

void signal(int fd) {
  char e = 'e';
  // A full pipe already holds a wake-up; nothing is lost when the write fails.
  [[maybe_unused]] ssize_t n = ::write(fd, &e, 1);
}

}  // namespace

DtQueuePacket::DtQueuePacket(DtRtiMsg* m, DtTransportType t, DtInetAddr const& d)
    : message(m), destination(d), transport(t) {
  if (message) message->setTransportType(transport);
}

DtQueuePacket::~DtQueuePacket() {}

void DtQueuePacket::reset(DtRtiMsg* m, DtTransportType t, DtInetAddr const& d) {
  message.reset(m);
  more.clear();
  datagram.clear();
  datagramMessages = 0;
  bytes = 0;
  count = 0;
  destination = d;
  transport = t;
  if (message) message->setTransportType(transport);
}

namespace {
// Shells kept for reuse beyond those in the return ring.
constexpr size_t theMaxShells = 1024;

// Processing model 1, the federate's thread reading while it waits: how long after its last wait the receive
// thread keeps off the connections, how long it spins before it sleeps and only while messages came that
// recently, and how many messages one look reads before the receive thread takes over a burst.
constexpr std::chrono::microseconds theLeaseHold{2000};
constexpr std::chrono::microseconds theWaitSpin{200};
constexpr std::chrono::microseconds theYieldTaken{50};
constexpr std::chrono::microseconds theSpinAfterRead{2000};
// Spins in a row that may end empty before spinning stops, and how often a trial spin is made after that.
constexpr unsigned int theSpinCredit = 4;
constexpr unsigned int theSpinTrialEvery = 64;
constexpr unsigned int theWaiterReadLimit = 16;
// Rounds of the receive loop a path that read nothing sits out while another path delivers.
constexpr unsigned int theIdlePathRounds = 32;
// After a look that found a burst the receive thread keeps the connections at least this long: it reads while
// the federate's thread handles what it read, and the socket buffers never overflow meanwhile.
constexpr std::chrono::milliseconds theBurstBackOff{20};
constexpr unsigned int theBusyLooks = 8;

std::int64_t nanosOf(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}
}  // namespace

DtPacketReturn::~DtPacketReturn() {
  DtQueuePacket* packet = nullptr;
  while (myRing.pop(packet)) delete packet;
  for (DtQueuePacket* shell : myShells) delete shell;
}

void DtPacketReturn::giveBack(DtQueuePacket* packet) {
  if (!packet) return;
  std::unique_lock<std::mutex> lock(myGiveMutex, std::try_to_lock);
  if (!lock.owns_lock() || !myRing.push(packet)) delete packet;
}

DtQueuePacket* DtPacketReturn::make(DtRtiMsg* message, DtTransportType transport, DtInetAddr const& destination) {
  std::unique_lock<std::mutex> lock(myMakeMutex, std::try_to_lock);
  if (!lock.owns_lock()) return new DtQueuePacket(message, transport, destination);
  DtQueuePacket* packet = nullptr;
  while (myRing.pop(packet)) {
    packet->message.reset();
    packet->more.clear();
    if (myShells.size() < theMaxShells) {
      myShells.push_back(packet);
    } else {
      delete packet;
    }
  }
  if (myShells.empty()) return new DtQueuePacket(message, transport, destination);
  packet = myShells.back();
  myShells.pop_back();
  packet->reset(message, transport, destination);
  return packet;
}

namespace {
// Owns a popped packet; hands it back to its maker's thread when done.
struct GiveBack {
  DtPacketReturn* to = nullptr;
  void operator()(DtQueuePacket* packet) const {
    if (to) {
      to->giveBack(packet);
    } else {
      delete packet;
    }
  }
};
using ReturnedPacket = std::unique_ptr<DtQueuePacket, GiveBack>;

// Enough for the packets in flight between two visits of the making thread; beyond it packets are freed where
// they were used.
constexpr unsigned long theReturnCapacity = 8192;

// A reliable send that starts within this time of the previous one's end belongs to a burst and is gathered: a
// message sent alone, or after waiting for an answer, never waits for company.
constexpr std::chrono::microseconds theGatherWindow{10};
// How long the send thread lets a burst gather before it sends what the caller left in the bundle; the caller's
// next tick or wait sends it sooner.
constexpr double theGatherLinger = 0.0002;
}  // namespace

DtAsyncConnectionMgr::DtAsyncConnectionMgr(DtRIDParameters* params, bool forFederate,
                                           std::shared_ptr<DtStewardLrcClient> client)
    : DtConnectionMgr(params, forFederate, std::move(client)) {
  if (params) {
    myIOQueueIndicator = static_cast<unsigned int>(params->ioQueueIndicator());
    myWaitIOPeriodForBundling = params->enablePacketBundling() && params->waitIOPeriodForBundling();
  }
}

DtConnectionMgr* DtAsyncConnectionMgr::create(DtRIDParameters* params, bool forFederate,
                                              std::shared_ptr<DtStewardLrcClient> client) {
  return new DtAsyncConnectionMgr(params, forFederate, std::move(client));
}

DtAsyncConnectionMgr::~DtAsyncConnectionMgr() {
  stopThreads();
  if (myCallbackMsgHandled)
    removeMsgCallback(DtCallbackMsgKind, &DtAsyncConnectionMgr::processCallbackMsg, this, false);
  if (myCallbackQueue) {
    // The chain gives the queue back as its link; it is deleted as the queue. The HLA 1.3 queue, no link of this
    // chain, lets go of its own chain as it goes.
    DtFedAmbWrapper* const link = myCallbackQueue->link();
    if (!link || removeFedAmbWrapper(myCallbackQueue->name()) == link) delete myCallbackQueue;
    myCallbackQueue = nullptr;
    myCallbackQueueActive = false;
  }
  destroyPackets();
  mySendReturn.reset();
  myReceiveReturn.reset();
  for (int fd :
       {mySendEvent[0], mySendEvent[1], myReceiveEvent[0], myReceiveEvent[1], myWakeReceive[0], myWakeReceive[1]})
    if (fd >= 0) ::close(fd);
  // The base destructor closes the connections; the threads that used them have ended.
}

void DtAsyncConnectionMgr::initParams(DtRIDParameters* params) {
  DtConnectionMgr::initParams(params);
  auto const limit = [](auto value) { return value > 0 ? static_cast<unsigned long>(value) : 0UL; };
  myOwnTcpLimit = params ? limit(params->tcpBufferSize()) : 0;
  myTcpLimit = myOwnTcpLimit;
  myUdpLimit = params ? limit(params->maxUdpPacketSize()) : 0;
}

void DtAsyncConnectionMgr::forwarderLimitLearned(unsigned long largest) {
  // Room for the metadata the send adds: the hubrelay counts the whole frame.
  constexpr unsigned long theMetadataRoom = 64;
  if (largest <= theMetadataRoom) return;
  unsigned long const hub = largest - theMetadataRoom;
  unsigned long const own = myOwnTcpLimit;
  myTcpLimit = own != 0 && own <= hub ? own : hub;
  if (own != 0 && own <= largest) return;
  QORRti::DtInfo << "RTI_tcpBufferSize (" << (own == 0 ? std::string("0, no limit") : std::to_string(own))
                 << ") is above the " << largest
                 << " bytes the Hubrelay takes from this federate; reliable messages above that are refused at the "
                    "call.\n";
}

int DtAsyncConnectionMgr::init(DtRIDParameters* params) {
  for (int k : theOwnEchoKinds) myOwnEchoKinds[k] = true;
  int result = DtConnectionMgr::init(params);
  if (result < 0) return result;
  myModel = static_cast<int>(params->processingModel());
  if (myModel == 2 || myModel == 3) {
    myServiceCallMutex = std::make_unique<QORRti::DtMutex>();
    myCallbacksInReceiveThread = myModel == 3;
  }
  if (myModel != 0) {
    myAsynchronous = true;
    myIOPeriod = params->IOPeriod();
    myTickWaitPeriod = params->tickWaitPeriod();
    myMaxIOQueue = static_cast<unsigned int>(params->maxIOQueue());
    myMaxIOCount = static_cast<unsigned int>(params->maxIOCount());
    if (myMaxIOQueue == 0) {
      QORRti::DtWarn << "MaxQueue value should be greater than 0\n";
      myMaxIOQueue = 20000;
    }
    if (myMaxIOCount == 0) {
      QORRti::DtWarn << "MaxCount value should be greater than 0\n";
      myMaxIOCount = 1000;
    }
    mySendQueue = std::make_unique<QORRti::DtLockfreeQueue<DtQueuePacket*>>(myMaxIOQueue);
    myReceiveQueue = std::make_unique<QORRti::DtLockfreeQueue<DtQueuePacket*>>(myMaxIOQueue);
    mySendReturn = std::make_unique<DtPacketReturn>(theReturnCapacity);
    myReceiveReturn = std::make_unique<DtPacketReturn>(theReturnCapacity);
    if (myMaxIOQueue < myIOQueueIndicator) myIOQueueIndicator = myMaxIOQueue;
    myReceiveLowWater = mySendLowWater = 0;
    myReceiveHighWater = mySendHighWater = myIOQueueIndicator;
    myReceiveOverflowWarn = mySendOverflowWarn = true;
    mySendCount = 0;
    if (::pipe2(mySendEvent, O_NONBLOCK | O_CLOEXEC) != 0 || ::pipe2(myReceiveEvent, O_NONBLOCK | O_CLOEXEC) != 0 ||
        ::pipe2(myWakeReceive, O_NONBLOCK | O_CLOEXEC) != 0) {
      QORRti::DtFatal << "AsyncConnectionMgr:: Unable to create pipe for mySendEvent\n";
      // Returned at once, without starting the threads: they would wait on wake-up pipes that do not exist in a
      // manager that this result deletes under them.
      myAsynchronous = false;
      return -1;
    }
    if (!myCallbackMsgHandled)
      addMsgCallback(DtCallbackMsgKind, &DtAsyncConnectionMgr::processCallbackMsg, this, false);
    myCallbackMsgHandled = true;
    startAsynchronousReceiveProcessing();
    startAsynchronousSendProcessing();
  }
  return result;
}

void DtAsyncConnectionMgr::setFederateMgr(DtConnectionOwner* mgr) {
  // The I/O threads use the manager and the callback queue only with these locks held: they never meet one half
  // made or half gone.
  ServiceLock service(*this);
  QORRti::DtScopedLock lock(myConnMutex, true);
  DtConnectionMgr::setFederateMgr(mgr);
  if (!mgr || myModel != 2 || myCallbackQueue) return;
  std::unique_ptr<DtCallbackCapture> queue = mgr->makeCallbackQueue();
  queue->disableQueue();
  QORRti::DtString const name = queue->name();
  myCallbackQueue = queue.get();
  // The HLA 1.3 queue stands at the front of the HLA 1.3 chain already.
  if (queue->link() && !addFedAmbWrapperAtFront(name, queue->link())) {
    QORRti::DtWarn << "DtAsyncConnectionMgr::init cannot add Asynchronous Process Message FedAmb Wrapper at front\n";
    addFedAmbWrapper(name, queue->link());
  }
  queue.release();
  handleEarlyMessages();
  myCallbackQueueActive = true;
}

void DtAsyncConnectionMgr::handleEarlyMessages() {
  // What the receive thread read before now waits in the receive queue, and in this model the federate's
  // thread takes from that queue only at its next evoke, after everything the receive thread handles itself
  // from here on: a federation's messages would come after the answer to the join, to handlers that did not
  // exist when they were sent. They are handled now, in the order they came; the callbacks they raise wait for
  // the evoke like all others. The receive thread is kept out meanwhile by the locks the caller holds.
  myCallbackQueue->enableQueue();
  try {
    flushReceiveBatch();
    for (;;) {
      Taken taken{*this};
      if (!taken.take()) break;
      if (taken.message) DtConnectionMgr::handleMsg(*taken.message);
    }
  } catch (...) {
    myCallbackQueue->disableQueue();
    drainCallbackQueue();
    throw;
  }
  myCallbackQueue->disableQueue();
  drainCallbackQueue();
}

void DtAsyncConnectionMgr::startAsynchronousReceiveProcessing() {
  myStopReceiveThread = false;
  mySendBlocked = reliableConn() != nullptr;
  try {
    myReceiveThread = std::thread(&DtAsyncConnectionMgr::runReceive, this);
  } catch (std::system_error const&) {
    QORRti::DtWarn << "Could not start asynchronous IO receive thread\n";
    myAsynchronous = false;
    return;
  }
  awaitRunning(myReceiveThreadActivated);
}

void DtAsyncConnectionMgr::startAsynchronousSendProcessing() {
  myStopSendThread = false;
  mySendBlocked = reliableConn() != nullptr;
  try {
    mySendThread = std::thread(&DtAsyncConnectionMgr::runSend, this);
  } catch (std::system_error const&) {
    QORRti::DtWarn << "Could not start asynchronous IO send thread\n";
    myAsynchronous = false;
    return;
  }
  awaitRunning(mySendThreadActivated);
}

void* DtAsyncConnectionMgr::runReceive(void* manager) {
  static_cast<DtAsyncConnectionMgr*>(manager)->receiveThread();
  return nullptr;
}

void* DtAsyncConnectionMgr::runSend(void* manager) {
  static_cast<DtAsyncConnectionMgr*>(manager)->sendThread();
  return nullptr;
}

void DtAsyncConnectionMgr::announceRunning(std::atomic<bool>& activated) {
  {
    std::lock_guard<std::mutex> lock(myStartMutex);
    activated = true;
  }
  myThreadStarted.notify_all();
}

void DtAsyncConnectionMgr::awaitRunning(std::atomic<bool> const& activated) {
  std::unique_lock<std::mutex> lock(myStartMutex);
  myThreadStarted.wait(lock, [&activated] { return activated.load(); });
}

void DtAsyncConnectionMgr::stopThreads() {
  stopAsynchronousSendProcessing();
  stopAsynchronousReceiveProcessing();
}

namespace {
// What a failed join of one I/O thread says, by the error.
struct JoinTexts {
  char const* noSuchThread;
  char const* notJoinable;
  char const* deadlock;
  char const* other;
};
JoinTexts const theReceiveJoinTexts{"Async. Receive I/O thread invalid thread handle.\n",
                                    "Async. Receive I/O thread not joinable.\n",
                                    "Async. Receive I/O thread deadlocked or Attempted to join main thread!\n",
                                    "Async. Receive I/O thread shutdown error reported.\n"};
JoinTexts const theSendJoinTexts{"Async. Send I/O thread invalid thread handle.\n",
                                 "Async. Send I/O thread not joinable.\n",
                                 "Async. Send I/O thread deadlocked or Attempted to join main thread!\n",
                                 "Async. Send I/O thread shutdown error reported.\n"};

// Joins an I/O thread; a join that fails is said, and the thread is let go rather than the process ended.
void joinIoThread(std::thread& thread, JoinTexts const& texts) {
  try {
    thread.join();
    return;
  } catch (std::system_error const& e) {
    if (e.code() == std::errc::no_such_process)
      QORRti::DtWarn << texts.noSuchThread;
    else if (e.code() == std::errc::invalid_argument)
      QORRti::DtWarn << texts.notJoinable;
    else if (e.code() == std::errc::resource_deadlock_would_occur)
      QORRti::DtWarn << texts.deadlock;
    else
      QORRti::DtWarn << texts.other;
  }
  if (thread.joinable()) thread.detach();
}
}  // namespace

void DtAsyncConnectionMgr::stopAsynchronousSendProcessing() {
  myStopSendThread = true;
  if (mySendThread.joinable()) {
    signal(mySendEvent[1]);
    joinIoThread(mySendThread, theSendJoinTexts);
    mySendThreadId.store(std::thread::id(), std::memory_order_relaxed);
  }
  mySendThreadActivated = false;
}

void DtAsyncConnectionMgr::stopAsynchronousReceiveProcessing() {
  myStopReceiveThread = true;
  if (myReceiveThread.joinable()) {
    wakeReceiveThread();
    joinIoThread(myReceiveThread, theReceiveJoinTexts);
    myReceiveThreadId.store(std::thread::id(), std::memory_order_relaxed);
  }
  myReceiveThreadActivated = false;
}

void DtAsyncConnectionMgr::shutdown() {
  // Without threads (model 0) nobody else would mark the manager stopped, and its owner waits for that.
  if (!myAsynchronous) {
    DtConnectionMgr::shutdown();
    return;
  }
  myShutdownRequested = true;
  // Both threads notice at once rather than at the end of their waits.
  signalSendEvent();
  wakeReceiveThread();
}

void DtAsyncConnectionMgr::noteStopped(std::atomic<bool>& stopped) {
  {
    std::lock_guard<std::mutex> lock(myStartMutex);
    stopped = true;
  }
  myThreadStarted.notify_all();
}

bool DtAsyncConnectionMgr::waitForShutdown(double seconds) {
  if (!myAsynchronous) {
    mySendStopped = myReceiveStopped = true;
    return true;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::unique_lock<std::mutex> lock(myStartMutex);
  while (!isShuttingDown()) {
    // A thread that never ran, or already ended, cannot set its flag.
    if (!mySendThreadActivated) mySendStopped = true;
    if (!myReceiveThreadActivated) myReceiveStopped = true;
    if (isShuttingDown()) break;
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Each thread says when it has stopped; the slice only bounds a thread that ends without saying so.
    myThreadStarted.wait_for(lock, std::chrono::milliseconds(20));
  }
  return true;
}

void DtAsyncConnectionMgr::setMessageTracking(DtRtiMsg& message) {
  message.setSequenceNumber(mySequenceNumber);
  if (myDispatching) {
    message.setTriggerMessageNumber(myReceivedMsgNumber);
  } else if (model() == 3) {
    if (inServiceCall()) message.setServiceCallNumber(serviceCallCount());
  } else if (!processingTick()) {
    message.setServiceCallNumber(serviceCallCount());
  }
}

void DtAsyncConnectionMgr::refuseOversize(DtRtiMsg const& message, DtTransportType transport) {
  unsigned long const length = message.length();
  // Room for the metadata items that the send adds to a datagram.
  constexpr unsigned long theMetadataRoom = 64;
  // What fits both is never refused, so the connections, which the receive thread drops once the link is lost,
  // are looked at under their lock only for the rare large message.
  unsigned long const tcpLimit = myTcpLimit;
  if ((tcpLimit == 0 || length <= tcpLimit) && (myUdpLimit == 0 || length + theMetadataRoom <= myUdpLimit)) return;
  bool overTcp = false, bestEffort = false;
  {
    QORRti::DtScopedLock lock(myConnMutex, true);
    overTcp = transport == QORRti::DtReliable && reliableConn() != nullptr;
    bestEffort = bestEffortConn() != nullptr;
  }
  if (overTcp) {
    // The forwarder and the dorazad close a connection whose message exceeds this size.
    unsigned long const limit = myTcpLimit;
    if (limit == 0 || length <= limit) return;
    std::string const text =
        "A message of " + std::to_string(length) + " bytes is larger than " +
        (limit == myOwnTcpLimit ? std::string("RTI_tcpBufferSize (") + std::to_string(limit) + " bytes)"
                                : std::to_string(limit) + " bytes, what the Hubrelay's RTI_tcpBufferSize lets through") +
        ", the largest the reliable connection to the Hubrelay carries; the Hubrelay, the dorazad and every federate "
        "need a larger RTI_tcpBufferSize for it.";
    throw QORApi::RTIinternalError(QORRti::DtToWString(text));
  }
  if (!bestEffort) return;
  unsigned long const limit = myUdpLimit;
  if (limit == 0 || length + theMetadataRoom <= limit) return;
  std::string const text =
      "A message of " + std::to_string(length) +
      " bytes does not fit a best-effort datagram of RTI_maxUdpPacketSize (" + std::to_string(limit) + " bytes, " +
      std::to_string(theMetadataRoom) +
      " of them kept for metadata); send it reliably through the dorazad, or raise RTI_maxUdpPacketSize on every "
      "federate alike.";
  throw QORApi::RTIinternalError(QORRti::DtToWString(text));
}

int DtAsyncConnectionMgr::send(DtRtiMsg const& message, DtTransportType transport, DtInetAddr const& address) {
  refuseOversize(message, transport);
  if (!mySendThreadActivated) return sendWithoutThread(message, transport, address);
  ++mySequenceNumber;
  setMessageTracking(const_cast<DtRtiMsg&>(message));
  if (QORRti::DtNotifyLevel > 2) {
    QORRti::DtVerbose << "<-------------------------------------------------\n";
    QORRti::DtString const when = timeString(myClock);
    if (myFedMgr)
      QORRti::DtVerbose("Queued message %lu for send of size %d at time %s %s tick %lu\n", mySequenceNumber,
                        message.length(), when.string(), myFedMgr->isTicking() ? "during" : "after",
                        myFedMgr->tickCount());
    else
      QORRti::DtVerbose("Queued message %lu for send of size %d at time %s tick %lu\n", mySequenceNumber,
                        message.length(), when.string(), myTickCount);
    if (transport == QORRti::DtReliable) {
      QORRti::DtVerbose << "\tfor Reliable Transport\n";
    } else {
      DtInetAddr to = address.isAnyAddr() ? myParams->destAddr() : address;
      QORRti::DtVerbose("\tfor Best-Effort Transport to %s\n", to.toDtString().string());
    }
    message.print(logicalTimeFactory(message.fedExHandle()));
    QORRti::DtVerbose << "------------------------------------------------->\n";
  }
  if (gatherReliable(const_cast<DtRtiMsg&>(message), transport, address) ||
      gatherBestEffort(const_cast<DtRtiMsg&>(message), transport, address))
    return 0;
  queueMsg(message.clone(true), transport, address);
  return 0;
}

int DtAsyncConnectionMgr::sendAndDelete(DtRtiMsg* message, DtTransportType transport, DtInetAddr const& address) {
  if (!message) return 0;
  // Owned from here, so that a refusal frees it too.
  std::unique_ptr<DtRtiMsg> owned(message);
  refuseOversize(*owned, transport);
  if (!mySendThreadActivated) return sendWithoutThread(*owned, transport, address);
  ++mySequenceNumber;
  setMessageTracking(*owned);
  if (gatherReliable(*owned, transport, address) || gatherBestEffort(*owned, transport, address)) return 0;
  queueMsg(owned.release(), transport, address);
  return 0;
}

int DtAsyncConnectionMgr::sendWithoutThread(DtRtiMsg const& message, DtTransportType transport,
                                            DtInetAddr const& address) {
  bool const hadPrimary = reliableConn() != nullptr;
  try {
    return DtConnectionMgr::send(message, transport, address);
  } catch (QORApi::RTIinternalError const&) {
    // The primary is closed for good; the federate hears of it at its next evoke.
    if (hadPrimary && !reliableConn()) myConnectionLost = true;
    throw;
  }
}

unsigned int DtAsyncConnectionMgr::queueLevel(QORRti::DtLockfreeQueue<DtQueuePacket*> const& q) const {
  return static_cast<unsigned int>(q.writtenAvailableForConsumption());
}

namespace {
// A message the caller keeps, made again as it was before the send added its items and set its bundle flag.
class KeptImage {
 public:
  explicit KeptImage(DtRtiMsg* message) : myMessage(message) {
    if (!myMessage) return;
    myLength = myMessage->length();
    if (myLength >= DtRtiMsgHeaderSize) std::memcpy(myHeader, myMessage->bytes(), DtRtiMsgHeaderSize);
  }
  void restore() {
    if (!myMessage || myLength < DtRtiMsgHeaderSize) return;
    if (myMessage->length() > myLength)
      myMessage->removeMetadata(static_cast<unsigned>(myMessage->length() - myLength));
    std::memcpy(myMessage->bytes(), myHeader, DtRtiMsgHeaderSize);
  }

 private:
  DtRtiMsg* myMessage;
  int myLength = 0;
  char myHeader[DtRtiMsgHeaderSize];
};
}  // namespace

bool DtAsyncConnectionMgr::gatherBestEffort(DtRtiMsg& message, DtTransportType transport, DtInetAddr const& address) {
  // The receive thread (models 2 and 3) keeps its own way: the queue, or a lone message written at once.
  if ((transport != QORRti::DtBestEffort && transport != QORRti::DtReliable) || myWaitIOPeriodForBundling ||
      !myRelConnAlive || myShutdownRequested || myStopSendThread || !myParams || myParams->isUdpCompressionEnabled() ||
      std::this_thread::get_id() == receiveThreadId()) {
    return false;
  }
  if (transport == QORRti::DtReliable) {
    // Through the dorazad a reliable message goes over TCP. Otherwise whether a reliable connection exists is read
    // under the lock that guards its replacement.
    if (myParams->useDorAzad() || !myConnMutex.tryLock()) return false;
    bool const overTcp = reliableConn() != nullptr;
    myConnMutex.unlock();
    if (overTcp) return false;
  }
  std::lock_guard<std::mutex> producer(mySendProducerMutex);
  // The caller's reliable messages gathered before go first.
  if (myReliableBundled && !pushReliableBundle(true)) return false;
  DtRtiConnection* bestEffort = bestEffortConn();
  if (!bestEffort) return false;
  if (bestEffort != myCallerBundleConn) {
    // The socket's bundle size, read with the connections held; the bundles made here are the socket's own.
    if (!myConnMutex.tryLock()) return false;
    std::lock_guard<QORRti::DtMutex> const held(myConnMutex, std::adopt_lock);
    if (!pushCallerBundle(true)) return false;
    bestEffort = bestEffortConn();
    auto* udp = bestEffort ? dynamic_cast<DtUdpMsgSocket*>(bestEffort->socket()) : nullptr;
    myCallerBundleConn = bestEffort;
    myCallerBundleSize = udp && udp->bundlingEnabled() ? udp->bundleSize() : 0;
    myCallerBundle.reset(myCallerBundleSize != 0 ? new DtMsgBundler(udp->headerReader(), myCallerBundleSize, 8)
                                                 : nullptr);
  }
  if (!myCallerBundle) return false;
  if (myBestEffortGathered.load(std::memory_order_relaxed)) {
    // A message for an open bundle needs no clock: the mark of the previous send is taken when the caller's thread
    // closes the bundle (see pushCallerBundle).
    myBestEffortMarkStale = true;
  } else {
    // A lone message is written at once by the direct path (which reads the same clock).
    auto const now = std::chrono::steady_clock::now();
    if (now - myLastBestEffortSend >= theGatherWindow) return false;
    myLastBestEffortSend = now;
    myBestEffortMarkStale = false;
  }
  // A bundle goes to one address; a message for another closes it.
  if (myBestEffortGathered && !(address == myCallerBundleAddress) && !pushCallerBundle(true)) return false;
  if (!addToBundle(message, transport, address, *myCallerBundle, &DtAsyncConnectionMgr::pushFullCallerBundle))
    return false;
  // Set and cleared only under the producer lock: a load and a store, no exchange.
  if (!myBestEffortGathered.load(std::memory_order_relaxed)) {
    // An open bundle already holds this address (checked above); a copy of an address allocates.
    myCallerBundleAddress = address;
    // The first message gathered wakes the send thread, which queues the bundle after its linger if the caller has
    // not queued it first.
    myBestEffortGathered = true;
    if (mySendSleeping.exchange(false)) signalSendEvent();
  }
  return true;
}

bool DtAsyncConnectionMgr::addToBundle(DtRtiMsg& message, DtTransportType transport, DtInetAddr const& address,
                                       DtMsgBundler& bundler, bool (DtAsyncConnectionMgr::*push)(bool)) {
  KeptImage image(&message);
  // The items in the order the queue and the send thread add them.
  DtConnectionProbe* const test = myFedMgr ? myFedMgr->testMgr() : nullptr;
  if (test) test->queueMsgForSend(message);
  addSendMetadata(message, transport, address.isMulticast() ? &address : nullptr);
  if (test) test->addSendTimeStampMetaDataIfNecessary(message);
  char* const bytes = message.bytes();
  unsigned long const length = static_cast<unsigned long>(message.length());
  bool added = bundler.addToBundle(bytes, length);
  // A full bundle is queued and the message opens the next; one larger than a bundle goes alone through the queue.
  if (!added && !bundler.isEmpty() && (this->*push)(true)) added = bundler.addToBundle(bytes, length);
  image.restore();
  return added;
}

bool DtAsyncConnectionMgr::pushFullCallerBundle(bool boundByBytes) {
  return pushBundle(myBestEffortGathered, myCallerBundle.get(), myCallerBundleSize, QORRti::DtBestEffort,
                    myCallerBundleAddress, boundByBytes);
}

bool DtAsyncConnectionMgr::pushCallerBundle(bool boundByBytes) {
  if (!pushFullCallerBundle(boundByBytes)) return false;
  // Closed on the caller's thread (a tick, a wait, another kind of message): its last send was just now. The send
  // thread closes it only once the caller has gone quiet, and it and the receive thread leave the mark as it was.
  std::thread::id const self = std::this_thread::get_id();
  if (myBestEffortMarkStale && self != sendThreadId() && self != receiveThreadId()) {
    myLastBestEffortSend = std::chrono::steady_clock::now();
    myBestEffortMarkStale = false;
  }
  return true;
}

bool DtAsyncConnectionMgr::pushBundle(std::atomic<bool>& gathered, DtMsgBundler* bundler, unsigned long bundleSize,
                                      DtTransportType transport, DtInetAddr const& address, bool boundByBytes) {
  if (!gathered || !bundler || bundler->isEmpty()) {
    gathered = false;
    return true;
  }
  unsigned long const messages = bundler->messagesInBundle();
  std::size_t const bytes = sizeof(DtQueuePacket) + bundleSize;
  std::size_t const held = mySendQueueBytes.load(std::memory_order_relaxed);
  // Only the producers, under this lock, push: room seen here is room for the push.
  if ((boundByBytes && held != 0 && held + bytes > maxSendQueueBytes()) ||
      mySendQueue->writeAvailableForProduction() == 0)
    return false;
  char* bundle = nullptr;
  unsigned long length = 0;
  bundler->getBundle(&bundle, length);
  DtQueuePacket* packet = mySendReturn->make(nullptr, transport, address);
  packet->datagram.assign(bundle, bundle + length);
  packet->datagramMessages = messages;
  mySendQueueBytes.fetch_add(packetBytes(packet), std::memory_order_relaxed);
  if (!mySendQueue->push(packet)) {
    // Not reached: the room was there.
    mySendQueueBytes.fetch_sub(packetBytes(packet), std::memory_order_relaxed);
    delete packet;
    return false;
  }
  gathered = false;
  if (mySendSleeping.exchange(false)) signalSendEvent();
  return true;
}

namespace {
// The TCP socket of a reliable connection that can take writes now; none otherwise.
DtTcpMsgSocket* usableTcp(DtRtiConnection* reliable) {
  return reliable && reliable->isOk() ? dynamic_cast<DtTcpMsgSocket*>(reliable->socket()) : nullptr;
}
}  // namespace

bool DtAsyncConnectionMgr::gatherReliable(DtRtiMsg& message, DtTransportType transport, DtInetAddr const& address) {
  // Through the dorazad a reliable message goes over TCP; without it the TCP connection is looked at when a bundle
  // opens. The receive thread keeps its own way, as for best effort.
  if (transport != QORRti::DtReliable || myWaitIOPeriodForBundling || !myRelConnAlive || myShutdownRequested ||
      myStopSendThread || !myParams || std::this_thread::get_id() == receiveThreadId()) {
    return false;
  }
  std::lock_guard<std::mutex> producer(mySendProducerMutex);
  // A lone message goes out at once by the direct path (which reads the same clock and marks the end of its send).
  // The direct path's own choice reads only the end of its sends: the lone message's mark is kept apart.
  auto const now = std::chrono::steady_clock::now();
  if (!myReliableBundled && now - myLastReliableSend >= theGatherWindow &&
      now - myLastReliableLone >= theGatherWindow) {
    myLastReliableLone = now;
    return false;
  }
  if (!myReliableBundled) {
    // The best-effort messages gathered before go first.
    if (myBestEffortGathered && !pushCallerBundle(true)) return false;
    // The TCP socket's layout is read with the connections held; while another thread holds them, the layout seen
    // last is kept (a repaired connection is made with the same settings).
    if (myConnMutex.tryLock()) {
      std::lock_guard<QORRti::DtMutex> const held(myConnMutex, std::adopt_lock);
      DtRtiConnection* reliable = reliableConn();
      DtTcpMsgSocket* const tcp = usableTcp(reliable);
      unsigned long const size = tcp && tcp->compressionLevel() == 0 ? tcp->bundleSize() : 0;
      if (size != myReliableBundleSize || !myReliableBundle) {
        myReliableBundleSize = size;
        myReliableBundle.reset(size != 0 ? new DtMsgBundler(tcp->headerReader(), size, 0) : nullptr);
      }
      // Reliable messages without a TCP connection go over the best-effort one (see gatherBestEffort).
      if (!reliable) return false;
    } else if (!myParams->useDorAzad()) {
      return false;
    }
  }
  if (!myReliableBundle) return false;
  myLastReliableSend = now;
  if (!addToBundle(message, transport, address, *myReliableBundle, &DtAsyncConnectionMgr::pushReliableBundle))
    return false;
  // The first message gathered wakes the send thread, which queues the bundle after its linger if the caller has not
  // queued it first (set and cleared only under the producer lock: no exchange).
  if (!myReliableBundled.load(std::memory_order_relaxed)) {
    myReliableBundled = true;
    if (mySendSleeping.exchange(false)) signalSendEvent();
  }
  return true;
}

bool DtAsyncConnectionMgr::pushReliableBundle(bool boundByBytes) {
  return pushBundle(myReliableBundled, myReliableBundle.get(), myReliableBundleSize, QORRti::DtReliable, DtInetAddr(),
                    boundByBytes);
}

void DtAsyncConnectionMgr::collectCallerBundle() {
  if (!myBestEffortGathered && !myReliableBundled) return;
  std::lock_guard<std::mutex> producer(mySendProducerMutex);
  pushGathered(false);
}

std::size_t DtAsyncConnectionMgr::packetBytes(DtQueuePacket const* packet) {
  if (packet && !packet->message) return sizeof(DtQueuePacket) + packet->datagram.size();
  return queuedBytes(packet ? packet->message.get() : nullptr);
}

bool DtAsyncConnectionMgr::sendDirectBestEffort(DtQueuePacket& packet) {
  // A lone message (a ping, or the answer to one) skips the hand-off to the send thread and its wake-up; one that
  // follows the previous closely belongs to a burst and goes through the queue, where the send thread bundles it.
  auto const now = std::chrono::steady_clock::now();
  bool const lone = now - myLastBestEffortSend >= theGatherWindow;
  myLastBestEffortSend = now;
  if (!lone || myWaitIOPeriodForBundling || mySendBlocked || !myRelConnAlive || myShutdownRequested ||
      myStopSendThread || myGathered || !mySendQueue->empty() || myHeldSend) {
    return false;
  }
  // The receive thread may take it as well (it answers there in processing models 2 and 3): the lock is
  // recursive, and a datagram send leaves the socket's reading untouched, except that a compressed send reuses the
  // buffer in which the message being handled may have been expanded.
  if (std::this_thread::get_id() == receiveThreadId() && myParams && myParams->isUdpCompressionEnabled())
    return false;
  if (!myConnMutex.tryLock()) return false;
  std::lock_guard<QORRti::DtMutex> const held(myConnMutex, std::adopt_lock);
  // As for the reliable path: with the lock held and nothing queued or held, nothing sent before this message is
  // still on its way.
  DtRtiConnection* bestEffort = bestEffortConn();
  auto* udp = bestEffort ? dynamic_cast<DtUdpMsgSocket*>(bestEffort->socket()) : nullptr;
  if (!udp || !mySendQueue->empty() || myHeldSend || myGathered || udp->holdsUnsent()) return false;
  udp->setKeepUnsent(true);
  switch (sendPacket(packet, nullptr, bestEffort)) {
    case SendOutcome::Sent:
      if (udp->flush()) {
        // The caller's quiet is measured from the end of this send: a system call as long as the window would
        // otherwise make every message of a burst lone, each written by a system call of its own.
        myLastBestEffortSend = std::chrono::steady_clock::now();
        return true;
      }
      break;
    case SendOutcome::WouldBlock:
      // The send buffer is full: the message goes first once the socket takes bytes again, sent by the send thread.
      myHeldSend = new DtQueuePacket(packet.message.release(), packet.transport, packet.destination);
      break;
    case SendOutcome::Lost:
      return true;  // counted and reported by the socket, as on the send thread
  }
  mySendBlocked = true;
  signalSendEvent();
  return true;
}

bool DtAsyncConnectionMgr::sendDirect(DtQueuePacket& packet) {
  // A message for the best-effort connection: best effort, or reliable where no reliable connection exists
  // (without the dorazad).
  if (packet.transport == QORRti::DtBestEffort) return sendDirectBestEffort(packet);
  if (packet.transport == QORRti::DtReliable) {
    // Whether the reliable connection exists is read under the lock that guards its replacement.
    if (!myConnMutex.tryLock()) return false;
    std::lock_guard<QORRti::DtMutex> const held(myConnMutex, std::adopt_lock);
    if (!reliableConn()) return sendDirectBestEffort(packet);
  }
  // A reliable message over the forwarder's TCP connection: a lone request waiting for its answer (a time
  // advance, a query) then skips the hand-off to the send thread.
  if (packet.transport != QORRti::DtReliable || myWaitIOPeriodForBundling || mySendBlocked || !myRelConnAlive ||
      myShutdownRequested || myStopSendThread || !mySendQueue->empty() || myHeldSend ||
      std::this_thread::get_id() == receiveThreadId()) {
    return false;
  }
  if (!myConnMutex.tryLock()) return false;
  std::lock_guard<QORRti::DtMutex> const held(myConnMutex, std::adopt_lock);
  bool sent = false;
  // The send thread pops only under the connection lock: with the lock held and the queue empty no message
  // queued before this one is still on its way, so the order stays that of the calls.
  DtRtiConnection* reliable = reliableConn();
  if (reliable && reliable->isOk() && mySendQueue->empty() && !myHeldSend) {
    // Like a group commit: while a burst goes on, one system call carries many messages.
    bool const gather = myGathered || std::chrono::steady_clock::now() - myLastReliableSend < theGatherWindow;
    sendPacket(packet, reliable, nullptr);
    sent = true;
    if (gather && reliable->isOk()) {
      // The first message gathered wakes the send thread, which sends the bundle if the caller does not first.
      if (!myGathered.exchange(true) && mySendSleeping.exchange(false)) signalSendEvent();
    } else {
      myGathered = false;
      if (!reliable->flush() || !reliable->isOk()) {
        // The rest of the bundle, or the repair of the connection, is the send thread's work.
        mySendBlocked = true;
        signalSendEvent();
      }
    }
    myLastReliableSend = std::chrono::steady_clock::now();
  }
  return sent;
}

void DtAsyncConnectionMgr::flushGathered(bool aboutToWait) {
  if (!gatheredAny() || std::this_thread::get_id() == receiveThreadId()) return;
  if (myBestEffortGathered || myReliableBundled) {
    std::lock_guard<std::mutex> producer(mySendProducerMutex);
    if (!aboutToWait || !myReliableBundled || !writeReliableBundle()) pushGathered(true);
  }
  if (!myConnMutex.tryLock()) return;
  std::lock_guard<QORRti::DtMutex> const held(myConnMutex, std::adopt_lock);
  if (!myGathered) return;
  myGathered = false;
  DtRtiConnection* reliable = reliableConn();
  if (reliable && reliable->isOk() && (!reliable->flush() || !reliable->isOk())) {
    mySendBlocked = true;
    signalSendEvent();
  }
}

bool DtAsyncConnectionMgr::writeReliableBundle() {
  if (!myReliableBundle || myReliableBundle->isEmpty()) {
    myReliableBundled = false;
    return true;
  }
  if (mySendBlocked || !myRelConnAlive || myShutdownRequested || myStopSendThread || !mySendQueue->empty() ||
      myHeldSend || !myConnMutex.tryLock()) {
    return false;
  }
  std::lock_guard<QORRti::DtMutex> const held(myConnMutex, std::adopt_lock);
  // As for a direct send: with the lock held and nothing queued or held, nothing sent before is still on its way.
  DtRtiConnection* reliable = reliableConn();
  DtTcpMsgSocket* const tcp = usableTcp(reliable);
  if (!tcp || !mySendQueue->empty() || myHeldSend) return false;
  unsigned long const messages = myReliableBundle->messagesInBundle();
  char* bundle = nullptr;
  unsigned long length = 0;
  myReliableBundle->getBundle(&bundle, length);
  myReliableBundled = false;
  // A bundle that can neither go nor be queued is reported by the socket.
  tcp->sendBundled(bundle, length, messages);
  if (!reliable->flush() || !reliable->isOk()) {
    // The rest, or the repair of the connection, is the send thread's work.
    mySendBlocked = true;
    signalSendEvent();
  }
  return true;
}

DtAsyncConnectionMgr::SendOutcome DtAsyncConnectionMgr::sendPacket(DtQueuePacket& packet, DtRtiConnection* reliable,
                                                                   DtRtiConnection* bestEffort) {
  return writeMessage(*packet.message, packet.transport, packet.destination, reliable, bestEffort);
}

DtAsyncConnectionMgr::SendOutcome DtAsyncConnectionMgr::sendDatagram(DtQueuePacket& packet,
                                                                     DtRtiConnection* bestEffort) {
  auto* udp = bestEffort ? dynamic_cast<DtUdpMsgSocket*>(bestEffort->socket()) : nullptr;
  if (!udp) {
    QORRti::DtWarn << packet.datagramMessages << " best-effort messages lost: the best-effort connection is gone.\n";
    return SendOutcome::Lost;
  }
  if (udp->sendBundled(packet.datagram.data(), packet.datagram.size(), packet.datagramMessages, packet.destination) >=
      0)
    return SendOutcome::Sent;
  return udp->lastSendWouldBlock() ? SendOutcome::WouldBlock : SendOutcome::Lost;
}

DtAsyncConnectionMgr::SendOutcome DtAsyncConnectionMgr::sendReliableBundle(DtQueuePacket& packet,
                                                                           DtRtiConnection* reliable) {
  auto* tcp = reliable ? dynamic_cast<DtTcpMsgSocket*>(reliable->socket()) : nullptr;
  if (!tcp) {
    QORRti::DtWarn << packet.datagramMessages << " reliable messages lost: the reliable connection is gone.\n";
    return SendOutcome::Lost;
  }
  if (!reliable->flush()) return reliable->isOk() ? SendOutcome::WouldBlock : SendOutcome::Lost;
  int const result = tcp->sendBundled(packet.datagram.data(), packet.datagram.size(), packet.datagramMessages);
  if (!reliable->isOk()) reliable->flush();  // reports the connection unusable, as a message's send does
  return result >= 0 ? SendOutcome::Sent : SendOutcome::Lost;
}

DtAsyncConnectionMgr::SendOutcome DtAsyncConnectionMgr::writeMessage(DtRtiMsg& message, DtTransportType transport,
                                                                     DtInetAddr const& destination,
                                                                     DtRtiConnection* reliable,
                                                                     DtRtiConnection* bestEffort) {
  addSendMetadata(message, transport, destination.isMulticast() ? &destination : nullptr);
  if (myFedMgr && myFedMgr->testMgr()) myFedMgr->testMgr()->addSendTimeStampMetaDataIfNecessary(message);
  if (transport == QORRti::DtReliable && reliable) {
    reliable->send(message, destination);
  } else if (transport == QORRti::DtBestEffort || transport == QORRti::DtReliable) {
    if (bestEffort && bestEffort->send(message, destination) == -1) {
      auto* udp = dynamic_cast<DtUdpMsgSocket*>(bestEffort->socket());
      if (udp && udp->lastSendWouldBlock()) return SendOutcome::WouldBlock;
      if (QORRti::DtNotifyLevel > 3)
        QORRti::DtDebug << "DtAsyncConnectionMgr::sendPackets() dropped a packet due to blocking\n";
      return SendOutcome::Lost;
    }
  }
  return SendOutcome::Sent;
}

void DtAsyncConnectionMgr::queueMsg(DtRtiMsg* message, DtTransportType transport, DtInetAddr const& address) {
  if (myFedMgr && myFedMgr->testMgr()) myFedMgr->testMgr()->queueMsgForSend(*message);
  std::size_t const bytes = queuedBytes(message);
  DtQueuePacket* packet = nullptr;
  // The receive thread is never held up here: it must go on reading, or the connection that holds the queue up
  // might never move. Its few messages may pass the byte bound.
  bool const boundByBytes = std::this_thread::get_id() != receiveThreadId();
  auto push = [&] {
    // What the caller gathered before goes first.
    if ((myBestEffortGathered || myReliableBundled) && !pushGathered(boundByBytes)) return false;
    std::size_t const held = mySendQueueBytes.load(std::memory_order_relaxed);
    if (boundByBytes && held != 0 && held + bytes > maxSendQueueBytes()) return false;
    if (!mySendQueue->push(packet)) return false;
    mySendQueueBytes.fetch_add(bytes, std::memory_order_relaxed);
    return true;
  };
  bool pushed = false;
  {
    // The ring takes one producer at a time; the lock is never held while waiting for room.
    std::lock_guard<std::mutex> producer(mySendProducerMutex);
    {
      // A message written at once needs no queue packet: it is freed here, on the thread that made it.
      DtQueuePacket direct(message, transport, address);
      // A reliable bundle the caller gathered goes first, written here while nothing queued is still to be sent (a
      // request that follows updates closely must not wait for the send thread); otherwise what the caller gathered is
      // queued and then nothing is written directly.
      if (myReliableBundled && boundByBytes) writeReliableBundle();
      bool const behind = (myBestEffortGathered || myReliableBundled) && !pushGathered(boundByBytes);
      if (!behind && sendDirect(direct)) return;
      message = direct.message.release();
    }
    packet = mySendReturn->make(message, transport, address);
    pushed = push();
  }
  for (int tries = 1; tries < 200 && !pushed; ++tries) {
    if (tries == 1 && mySendQueue->writeAvailableForProduction() != 0 && mySendBytesWarn) {
      // Back-pressure: the caller waits for the connection rather than the queue growing without bound.
      mySendBytesWarn = false;
      QORRti::DtWarn << "Send queue holds " << mySendQueueBytes.load() << " bytes, its limit of " << maxSendQueueBytes()
                     << ": the federate waits until the connection takes them (the reader is slow or stopped).\n";
    }
    signal(mySendEvent[1]);
    QORRti::DtSleep(myIOPeriod > 0 ? myIOPeriod : 0.001);
    std::lock_guard<std::mutex> producer(mySendProducerMutex);
    pushed = push();
  }
  if (pushed && !mySendBytesWarn && mySendQueueBytes.load(std::memory_order_relaxed) < maxSendQueueBytes() / 2)
    mySendBytesWarn = true;  // warned again once the backlog has gone well below the limit
  if (pushed) {
    if (myIOQueueIndicator)
      testIoIndicator("Send", queueLevel(*mySendQueue), mySendLowWater, mySendHighWater, mySendOverflowWarn);
  } else {
    if (mySendOverflowWarn) {
      QORRti::DtWarn << "Send Queue overflowed and messages will be dropped!\n";
      mySendOverflowWarn = false;
      if (myIOQueueIndicator) {
        mySendLowWater = myMaxIOQueue - myIOQueueIndicator;
        mySendHighWater = myMaxIOQueue;
      }
    }
    // A reliable message is never lost without a word, even after the one-time overflow warning.
    bool const reliableLost = transport == QORRti::DtReliable;
    std::string lost;
    if (reliableLost) {
      ++myReliableDrops;
      lost = std::string("Reliable ") + packet->message->kindString() +
             " message dropped after the send queue stayed full (" + std::to_string(myReliableDrops) + " so far)";
      QORRti::DtWarn << lost.c_str() << "\n";
    }
    delete packet;
    if (mySendSleeping.exchange(false)) signalSendEvent();
    // The service that sent it learns that it did not go; the receive thread has no caller to tell.
    if (reliableLost && std::this_thread::get_id() != receiveThreadId())
      throw QORApi::RTIinternalError(QORRti::DtToWString(lost));
    return;
  }
  // A write to the pipe per message would cost a system call each: wake the send thread only when it sleeps.
  if (mySendSleeping.exchange(false)) signalSendEvent();
}

void DtAsyncConnectionMgr::testIoIndicator(char const* name, unsigned int level, unsigned int& low, unsigned int& high,
                                           bool& warn) {
  unsigned int step = myIOQueueIndicator;
  if (level > high) {
    unsigned int oldHigh = high;
    low = high < step ? 0 : high - step;
    high = high + step;
    QORRti::DtWarn << name << " Queue above high water line " << oldHigh << " new low " << low << " new high " << high
                   << "\n";
  } else if (level < low) {
    unsigned int oldLow = low;
    high = low + step;
    low = low < step ? 0 : low - step;
    QORRti::DtWarn << name << " Queue below low water line " << oldLow << " new low " << low << " new high " << high
                   << "\n";
    warn = true;
  }
}

bool DtAsyncConnectionMgr::sendPathEmpty() {
  QORRti::DtScopedLock lock(myConnMutex, true);
  return mySendQueue->empty() && !myHeldSend && !gatheredAny();
}

bool DtAsyncConnectionMgr::flush() {
  if (mySendThreadActivated) {
    flushGathered();
    return true;
  }
  return DtConnectionMgr::flush();
}

bool DtAsyncConnectionMgr::tick() {
#if defined(QOR_LRC_13)
  // The receive thread of model 3 found the loss; without a callback to carry it, tick tells the federate.
  if (model() == 3 && myConnectionLost) reportLoss();
#endif
  if (model() == 3 && myReceiveThreadActivated) {
    flushGathered();
    yield();
    return false;
  }
  return DtConnectionMgr::tick();
}

bool DtAsyncConnectionMgr::processConnectionsInCallback() {
  return doReceiveProcessing(static_cast<unsigned long>(1000 * myIOPeriod));
}

namespace {
// The 1516-2010 federate hears of the loss through its callback; the 1516-2000 API has none, so its federate
// is not called: the receive processing that finds the loss writes it on the warning stream.
void tellConnectionLost(QORApi::FederateAmbassador& amb) {
#if defined(QOR_LRC_1516)
  (void)amb;
#else
  amb.connectionLost(L"Lost reliable connection to dorazad (or Hubrelay).\n");
#endif
}

// The call that finds the loss, and every later one, refuses as a call without a connection does; the 1516-2000
// and HLA 1.3 APIs have no such exception and refuse with an internal error.
[[noreturn]] void throwConnectionBroken() {
#if defined(QOR_LRC_1516E)
  throw QORApi::NotConnected(L"TCP connection has been broken.");
#else
  throw QORApi::RTIinternalError(L"TCP connection has been broken.");
#endif
}
}  // namespace

void DtAsyncConnectionMgr::reportLoss() {
#if defined(QOR_LRC_13)
  // Without a callback to carry the loss, every call that finds it says so as it refuses.
  if (myLossReported) {
    QORRti::DtWarn << "TCP connection has been broken. Perhaps the dorazad is no longer running.\n";
    throwConnectionBroken();
  }
#else
  if (myLossReported) throwConnectionBroken();
#endif
  myLossReported = true;
  // Model 3 heard of it on the receive thread; the other models hear of it here, on the federate's thread.
  if (model() != 3) {
    if (QORApi::FederateAmbassador* amb = fedAmb()) {
      try {
        tellConnectionLost(*amb);
      } catch (...) {
        // The federate's failure to take the notice must not hide the loss itself.
      }
    }
  }
  QORRti::DtWarn << "TCP connection has been broken. Perhaps the dorazad is no longer running.\n";
  throwConnectionBroken();
}

template <class Read>
bool DtAsyncConnectionMgr::readWithoutThread(Read const& read) {
  if (myConnectionLost) reportLoss();
  bool const hadPrimary = reliableConn() != nullptr;
  try {
    return read();
  } catch (QORApi::RTIinternalError const& e) {
    if (!hadPrimary || reliableConn()) throw;
    // The synchronous path has closed the primary for good and said so once.
    myConnectionLost = true;
    myLossReported = true;
    if (QORApi::FederateAmbassador* amb = fedAmb()) {
      try {
        tellConnectionLost(*amb);
      } catch (...) {
      }
    }
#if defined(QOR_LRC_1516E)
    throw QORApi::NotConnected(e.what());
#else
    throw;
#endif
  }
}

bool DtAsyncConnectionMgr::processConnections() {
  if (!myReceiveThreadActivated) return readWithoutThread([this] { return DtConnectionMgr::processConnections(); });
  if (!myRelConnAlive) reportLoss();
  // Nothing handed over: what has arrived is read here rather than left for the receive thread to hand over.
  if (myReceiveQueue && !receivedWaiting() && readsWhileWaiting()) {
    myWaiterLease = nanosOf(std::chrono::steady_clock::now() + theLeaseHold);
    // One poll tells which paths a read would find anything on: a loop of evokes that find nothing costs one
    // system call each. While the receive thread is in a pass this look leaves the connections to it anyway. The
    // list is the thread's own, made anew at each look without an allocation.
    thread_local std::vector<pollfd> fds;
    fds.clear();
    bool polled = false;
    if (myConnMutex.tryLock()) {
      std::lock_guard<QORRti::DtMutex> const held(myConnMutex, std::adopt_lock);
      for (int fd : myReceiveSelect) fds.push_back({fd, POLLIN, 0});
    }
    if (!fds.empty()) polled = ::poll(fds.data(), fds.size(), 0) >= 0;
    readWhileWaiting(polled ? &fds : nullptr);
    myEmptyLookThread = std::thread::id{};
    std::uint64_t const pass = myReadPasses.load();
    if (polled && myIdlePass.load() == pass && !receivedWaiting()) {
      myEmptyLookPass = pass;
      myEmptyLookThread = std::this_thread::get_id();
    }
  }
  // Model 2: the receive thread may wait for the lock this evoke holds to hand over what it read.
  if (model() == 2 && myReceiveQueue && !receivedWaiting() && mySetAside.empty()) giveReceiveTurn();
  // A pass that finds nothing left takes the signal back: a federate that waits on the descriptor of received
  // work (readFileDescriptor) would otherwise find it readable for ever. The signal goes before the last look,
  // so that work handed over meanwhile signals anew.
  if (myReceiveQueue && !receivedWaiting() && mySetAside.empty()) clearReceiveEvent();
  // What a waiting service set aside arose before anything still queued.
  if (!mySetAside.empty()) {
    std::unique_ptr<DtRtiMsg> const message = std::move(mySetAside.front());
    mySetAside.pop_front();
    if (message) handleMsg(*message);
    return true;
  }
  Taken taken{*this};
  if (!taken.take()) return false;
  if (taken.message) handleMsg(*taken.message);
  return true;
}

bool DtAsyncConnectionMgr::receivedWaiting() {
  if (myLaneCount.load(std::memory_order_acquire) != 0) return true;
  if (myTaken && myTakenNext < 1 + myTaken->more.size()) return true;
  return myReceiveQueue && !myReceiveQueue->empty();
}

bool DtAsyncConnectionMgr::takeReceived(std::unique_ptr<DtRtiMsg>& message, TakenSlot& slot) {
  if (myLaneCount.load(std::memory_order_acquire) != 0) {
    std::lock_guard<std::mutex> const lane(myLaneMutex);
    if (!myLane.empty()) {
      message = std::move(myLane.front());
      myLane.pop_front();
      std::size_t const left = myLaneCount.fetch_sub(1, std::memory_order_release) - 1;
      slot.batch = theLaneSlot;
      slot.index = 0;
      // A receive thread held back by the full lane resumes once half of it is taken.
      if (left == theMaxLane / 2 && myReceiveHeldBack.exchange(false)) wakeReceiveThread();
      return true;
    }
  }
  for (;;) {
    if (myTaken && myTakenNext < 1 + myTaken->more.size()) {
      slot.batch = myTakenSerial;
      slot.index = myTakenNext++;
      message = std::move(slot.index == 0 ? myTaken->message : myTaken->more[slot.index - 1]);
      return true;
    }
    DtQueuePacket* next = getPacket();
    if (!next) return false;
    releaseTaken();
    myTaken = next;
    myTakenNext = 0;
  }
}

void DtAsyncConnectionMgr::putBackReceived(std::unique_ptr<DtRtiMsg> message, TakenSlot const& slot) {
  if (!message || slot.batch == theLaneSlot || !myTaken || slot.batch != myTakenSerial) return;
  (slot.index == 0 ? myTaken->message : myTaken->more[slot.index - 1]) = std::move(message);
}

void DtAsyncConnectionMgr::releaseTaken() {
  if (!myTaken) return;
  ++myTakenSerial;
  if (myReceiveReturn)
    myReceiveReturn->giveBack(myTaken);
  else
    delete myTaken;
  myTaken = nullptr;
}

DtQueuePacket* DtAsyncConnectionMgr::getPacket() {
  DtQueuePacket* packet = nullptr;
  if (!myReceiveQueue || !myReceiveQueue->pop(packet)) return nullptr;
  std::size_t const bytes = packet->bytes;
  std::size_t const left = myReceiveQueueBytes.fetch_sub(bytes, std::memory_order_relaxed) - bytes;
  unsigned int const level = myReceiveQueueCount.fetch_sub(packet->count, std::memory_order_relaxed) - packet->count;
  // A receive thread held back by the full queue resumes once half of it is taken, not a period later.
  if (myReceiveHeldBack.load(std::memory_order_relaxed) && left < maxReceiveQueueBytes() / 2 &&
      level <= myMaxIOQueue / 2 && myReceiveHeldBack.exchange(false)) {
    wakeReceiveThread();
  }
  return packet;
}

std::size_t DtAsyncConnectionMgr::queuedBytes(DtRtiMsg const* message) {
  // The object as it lies in memory: updates and interactions, nearly all of what queues up, take a whole block of
  // the message object pool each, several times the size of the base class. The bytes' buffer is counted on top,
  // as a longer message takes one of its length (a short one's bytes lie inside the block: counted twice, the bound
  // errs low).
  constexpr std::size_t theObjectBytes = std::max(sizeof(DtRtiMsg), QORRti::DtMsgObjectPool::theBlockSize);
  std::size_t n = sizeof(DtQueuePacket);
  if (message) n += theObjectBytes + static_cast<std::size_t>(message->length());
  return n;
}

bool DtAsyncConnectionMgr::receiveQueueFull() {
  // The batch being gathered counts as queued already.
  std::size_t const held = receiveQueueBytes() + (myReceiveBatch ? myReceiveBatch->bytes : 0);
  unsigned int const level = receiveLevel() + (myReceiveBatch ? myReceiveBatch->count : 0);
  std::size_t const limit = maxReceiveQueueBytes();
  // Full by bytes, by entries, or (model 2) while captured callbacks still wait for entries.
  bool const overBytes = held >= limit;
  bool const overEntries =
      myReceiveQueue->writeAvailableForProduction() == 0 || level >= myMaxIOQueue || callbacksWaitingForRoom();
  if (!overBytes && !overEntries) {
    // Warn again once the federate has taken the backlog well below the limits.
    if (held < limit / 2 && level <= myMaxIOQueue / 2) myReceiveBytesWarn = true;
    if (myBestEffortDrops) reportBestEffortDrops();
    return false;
  }
  // A federate that keeps up in bursts fills the queue again and again: the warning comes at most every 10 s.
  auto const now = std::chrono::steady_clock::now();
  if (myReceiveBytesWarn && now - myLastFullWarning >= std::chrono::seconds(10)) {
    myReceiveBytesWarn = false;
    myLastFullWarning = now;
    if (overBytes) {
      QORRti::DtWarn << "Receive Queue holds " << static_cast<unsigned long>(held) << " bytes (limit "
                     << static_cast<unsigned long>(limit) << ")";
    } else {
      QORRti::DtWarn << "Receive Queue holds its " << myMaxIOQueue << " messages (RTI_maxIOQueue)";
    }
    QORRti::DtWarn << ": reliable messages wait in the connection and best-effort messages are dropped until "
                      "the federate evokes callbacks\n";
  }
  return true;
}

void DtAsyncConnectionMgr::countBestEffortDrop() {
  ++myBestEffortDrops;
  if (std::chrono::steady_clock::now() - myLastDropReport >= std::chrono::seconds(1)) reportBestEffortDrops();
}

void DtAsyncConnectionMgr::reportBestEffortDrops() {
  QORRti::DtWarn << "Receive Queue full: " << myBestEffortDrops << " best-effort messages dropped\n";
  myBestEffortDrops = 0;
  myLastDropReport = std::chrono::steady_clock::now();
}

DtRtiMsg* DtAsyncConnectionMgr::getMessage() {
  if (!myReceiveThreadActivated) return DtConnectionMgr::getMessage();
  Taken taken{*this};
  if (!taken.take() || !taken.message) return nullptr;
  // The caller owns what it is given: the queued message itself, its transport set when it was queued.
  return taken.message.release();
}

int DtAsyncConnectionMgr::handleMsg(DtRtiMsg& message) {
  ServiceLock lock(*this);
  Evoking evoking(*this);
  if (myReceiveStopped) return 0;
  int result = DtConnectionMgr::handleMsg(message);
  if (model() == 3 && myFedMgr) myFedMgr->posttick();
  return result;
}

unsigned int DtAsyncConnectionMgr::drainCallbackQueue() {
  unsigned int queued = 0;
  // This thread is the receive queue's only producer in this model: a slot seen free stays free for the push. The
  // callbacks go in batches, one entry (and one hand-over) for many, as received messages do in model 1.
  while (myCallbackQueue && !myCallbackQueue->isEmpty()) {
    if (myReceiveQueue->writeAvailableForProduction() == 0) {
      // The rest stays captured, in order, until the federate's evoke frees room and wakes this thread; nothing
      // more is read meanwhile. Waiting here would hold the service-call lock the evoke needs.
      myReceiveHeldBack = true;
      myCallbacksWaitRoom = true;
      return queued;
    }
    DtQueuePacket* packet = nullptr;
    while (!myCallbackQueue->isEmpty() && (!packet || packet->count < theReceiveBatchMessages)) {
      DtRtiMsg* message = myCallbackQueue->popMessage();
      std::size_t const bytes = queuedBytes(message);
      if (!packet) {
        packet = myReceiveReturn->make(message, QORRti::DtReliable, anyAddr());
      } else {
        if (message) message->setTransportType(QORRti::DtReliable);
        packet->more.emplace_back(message);
      }
      packet->bytes += bytes;
      ++packet->count;
    }
    myReceiveQueueBytes.fetch_add(packet->bytes, std::memory_order_relaxed);
    myReceiveQueueCount.fetch_add(packet->count, std::memory_order_relaxed);
    if (!myReceiveQueue->push(packet)) {
      myReceiveQueueBytes.fetch_sub(packet->bytes, std::memory_order_relaxed);
      myReceiveQueueCount.fetch_sub(packet->count, std::memory_order_relaxed);
      QORRti::DtWarn << "Receive Queue refused " << packet->count << " callbacks it had room for; they are lost!\n";
      delete packet;
      continue;
    }
    queued += packet->count;
  }
  myCallbacksWaitRoom = false;
  return queued;
}

bool DtAsyncConnectionMgr::callbacksWaitingForRoom() const {
  return model() == 2 && myCallbackQueueActive && myCallbackQueue && myCallbacksWaitRoom && !myCallbackQueue->isEmpty();
}

// Keeps the callback queue's window closed on every way out.
namespace {
class QueueWindow {
 public:
  explicit QueueWindow(DtCallbackCapture* queue) : myQueue(queue) {
    if (myQueue) myQueue->enableQueue();
  }
  ~QueueWindow() {
    if (myQueue) myQueue->disableQueue();
  }
  QueueWindow(QueueWindow const&) = delete;
  QueueWindow& operator=(QueueWindow const&) = delete;

 private:
  DtCallbackCapture* myQueue;
};
}  // namespace

namespace {
// Model 2: how long the receive thread looks for the service-call lock before it sleeps for it (an evoke that finds
// nothing hands it over at once), and how long an evoke that handed it over waits for the receive thread to take it
// and give it back before it sleeps for it.
constexpr std::chrono::microseconds theReceiveTurnSpin{50};
constexpr std::chrono::microseconds theTurnTakenSpin{100};
constexpr std::chrono::microseconds theTurnBackSpin{200};
// Model 2: the most messages one pass of the receive thread handles under the service-call lock.
constexpr unsigned int theModelTwoPass = 256;
}  // namespace

void DtAsyncConnectionMgr::lockServiceSpinning(std::chrono::microseconds spin) {
  if (!myServiceCallMutex) return;
  auto const until = std::chrono::steady_clock::now() + spin;
  for (;;) {
    if (myServiceCallMutex->tryLock()) {
      // Recursive: the level the look took goes once the counted one is held.
      lockServiceCall();
      myServiceCallMutex->unlock();
      return;
    }
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::yield();
  }
  lockServiceCall();
}

class DtAsyncConnectionMgr::ReceiveTurn {
 public:
  explicit ReceiveTurn(DtAsyncConnectionMgr& mgr) : myMgr(mgr) {
    if (myMgr.model() != 2) {
      myMgr.lockServiceCall();
      return;
    }
    myMgr.myReceiveWantsService.fetch_add(1);
    myMgr.lockServiceSpinning(theReceiveTurnSpin);
    myMgr.myReceiveWantsService.fetch_sub(1);
    myMgr.myReceiveTurns.fetch_add(1);
  }
  ~ReceiveTurn() { myMgr.unlockServiceCall(); }
  ReceiveTurn(ReceiveTurn const&) = delete;
  ReceiveTurn& operator=(ReceiveTurn const&) = delete;

 private:
  DtAsyncConnectionMgr& myMgr;
};

bool DtAsyncConnectionMgr::giveReceiveTurn() {
  if (model() != 2 || !myReceiveThreadActivated || myReceiveWantsService.load() == 0 || !heldHere() ||
      std::this_thread::get_id() == receiveThreadId())
    return false;
  std::uint64_t const seen = myReceiveTurns.load();
  int const entered = static_cast<int>(myInService), locked = static_cast<int>(myLockService);
  if (entered + locked == 0) return false;
  for (int i = 0; i < entered; ++i) exitServiceCall();
  for (int i = 0; i < locked; ++i) unlockServiceCall();
  // Bounded: a receive thread that stops or sleeps for the lock meanwhile takes no turn soon.
  auto const until = std::chrono::steady_clock::now() + theTurnTakenSpin;
  while (myReceiveTurns.load() == seen && myReceiveWantsService.load() > 0 && myReceiveThreadActivated &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  // The first level back as soon as the receive thread lets go; the others are this thread's own again at once.
  lockServiceSpinning(theTurnBackSpin);
  for (int i = 1; i < locked; ++i) lockServiceCall();
  for (int i = 0; i < entered; ++i) enterServiceCall();
  if (locked == 0) unlockServiceCall();
  return true;
}

int DtAsyncConnectionMgr::processMsgQueueCallbacks(DtRtiMsg& message, unsigned int& queued) {
  if (!myCallbackQueue) return 0;
  int result = 0;
  {
    ServiceLock lock(*this);
    QueueWindow window(myCallbackQueue);
    if (myFedMgr && myFedMgr->testMgr()) myFedMgr->testMgr()->addAsyncQueueMsgOnRecieve(message);
    result = DtConnectionMgr::handleMsg(message);
    // What the message left for the post-tick (a resignation the MOM asked for, say) is done before the next one.
    if (myFedMgr) myFedMgr->posttick();
  }
  // The callbacks go in batches, the rest at the pass's end (see receivePackets).
  if (myCallbackQueue->size() >= theReceiveBatchMessages) queued += drainCallbackQueue();
  return result;
}

void DtAsyncConnectionMgr::processPendingMsgQueueCallbacks() {
  if (!myCallbackQueue) return;
  {
    ReceiveTurn lock(*this);
    QueueWindow window(myCallbackQueue);
    bool more = true;
    while (more && !myStopReceiveThread && !myShutdownRequested) {
      more = processPendingMsg();
      if (more && myFedMgr) myFedMgr->posttick();
    }
  }
  if (drainCallbackQueue() > 0) signalReceiveEvent();
}

void DtAsyncConnectionMgr::posttickInReceiveThread() {
  bool const capture = model() == 2 && myCallbackQueueActive;
  if (!(model() == 3 || capture) || myShutdownRequested) return;
  {
    ReceiveTurn lock(*this);
    // Set under the lock, by a connect that may still be under way while this thread already runs.
    if (!myFedMgr) return;
    Evoking evoking(*this);
    // The post-tick of model 2 may raise callbacks too; they go to the federate's thread like all others.
    QueueWindow window(capture ? myCallbackQueue : nullptr);
    myFedMgr->posttick();
  }
  // Told once the receive thread's round lets go of the lock (see doReceiveProcessing).
  if (capture && drainCallbackQueue() > 0) myHandOverPending = true;
}

void DtAsyncConnectionMgr::processCallbackMsg(DtRtiMsg const& message, void* manager) {
  if (auto const* callback = dynamic_cast<DtCapturedCallback const*>(&message))
    static_cast<DtAsyncConnectionMgr*>(manager)->processCallbackMsg(message, *callback);
}

void DtAsyncConnectionMgr::dropCapturedCallbacks() {
  if (!myCallbackQueue) return;
  myDropCapturedThrough = myCallbackQueue->captured();
  // Every reflection captured so far is dropped now anyway.
  myDropReflectionsThrough.clear();
  myDropObjectThrough.clear();
}

void DtAsyncConnectionMgr::dropCapturedReflections(std::uint64_t knownClass) {
  if (myCallbackQueue) myDropReflectionsThrough[knownClass] = myCallbackQueue->captured();
}

void DtAsyncConnectionMgr::dropCapturedReflectionsOf(std::uint64_t object) {
  if (myCallbackQueue) myDropObjectThrough[object] = myCallbackQueue->captured();
}

bool DtAsyncConnectionMgr::capturedBeforeCut(DtRtiMsg const& message, DtCapturedCallback const& callback) const {
  // Serial numbers count the captures; zero is a callback that was never captured.
  unsigned long const serial = message.serialNumber();
  if (serial == 0) return false;
  if (serial <= myDropCapturedThrough) return true;
  if (myDropReflectionsThrough.empty() && myDropObjectThrough.empty()) return false;
  std::uint64_t object = 0;
  if (!callback.reflectionOf(object)) return false;
  auto const undone = myDropObjectThrough.find(object);
  if (undone != myDropObjectThrough.end()) {
    if (serial <= undone->second) return true;
    myDropObjectThrough.erase(undone);
  }
  std::uint64_t known = 0;
  if (myDropReflectionsThrough.empty() || !myFedMgr || !myFedMgr->knownClassOf(object, known)) return false;
  auto const cut = myDropReflectionsThrough.find(known);
  return cut != myDropReflectionsThrough.end() && serial <= cut->second;
}

bool DtAsyncConnectionMgr::setAsideCallbacks() {
  if (model() != 2 || !myReceiveThreadActivated || !myReceiveQueue) return false;
  bool moved = false;
  // Bounded by what the queue held at the start: the receive thread goes on filling it meanwhile.
  for (unsigned int n = receiveLevel() + 1; n > 0; --n) {
    std::unique_ptr<DtRtiMsg> message(getMessage());
    if (!message) break;
    mySetAside.push_back(std::move(message));
    moved = true;
  }
  // The receive thread may wait for room that it was not told of.
  if (moved) wakeReceiveThread();
  return moved;
}

void DtAsyncConnectionMgr::processCallbackMsg(DtRtiMsg const& message, DtCapturedCallback const& callback) {
  unsigned long const fedEx = message.fedExHandle();
  if (fedEx != 0 && (myDisconnectPending || fedEx != fedExHandle())) return;
  if (capturedBeforeCut(message, callback)) return;
  // Delivered as the subscriptions stand now, not as they stood when the receive thread captured it: a federate
  // that unsubscribed, or deleted the object locally, since the capture would be handed a reflection of what it no
  // longer subscribes or knows, which the standard does not let it receive.
  if (myFedMgr && !myFedMgr->stillDue(callback)) {
    // The reflections captured behind an undone discovery go with it, even once the object is discovered again.
    std::uint64_t object = 0;
    if (callback.discoveryOf(object)) dropCapturedReflectionsOf(object);
    return;
  }
  try {
    callback.evokeCallback(fedAmb());
  } catch (QORRti::DtException const& e) {
    throw QORApi::RTIinternalError(QORRti::DtToWString(e.what().c_str()));
  } catch (QORApi::RTIinternalError const&) {
    throw;
  } catch (...) {
    // What the evoke may raise is RTIinternalError; any other exception of the delivery becomes one.
    throw QORApi::RTIinternalError(L"Unknown error evoking callback!");
  }
}

int DtAsyncConnectionMgr::readFileDescriptor(QORApi::TransportationType type) {
  if (myReceiveThreadActivated) return waitEvent();
  return DtConnectionMgr::readFileDescriptor(type);
}

// The federation binding changes on the calling thread at once, with the receive thread kept out of the
// connections (and, in models 2 and 3, out of handling): the receive thread filters with the name and handle, and
// a change left to it for later would meet the next join.
void DtAsyncConnectionMgr::connectFederation(DtLogicalTimeFactory* factory, QORRti::DtString fedExName,
                                             unsigned long fedHandle, int fedExHandle) {
  ServiceLock service(*this);
  QORRti::DtScopedLock lock(myConnMutex, true);
  DtConnectionMgr::connectFederation(factory, fedExName, fedHandle, fedExHandle);
}

#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
void DtAsyncConnectionMgr::connectFederation(QORApi::FederateAmbassador* ambassador, DtLogicalTimeFactory* factory,
                                             QORRti::DtString fedExName, unsigned long fedHandle, int fedExHandle) {
  DtConnectionMgr::connectFederation(ambassador, factory, fedExName, fedHandle, fedExHandle);
}
#endif

// Carried out at once under both locks rather than left to the receive thread's next pass: a join right after
// a resignation binds the manager anew, and a disconnect run late would unbind the new federation.
void DtAsyncConnectionMgr::disconnectFederation() {
  ServiceLock service(*this);
  QORRti::DtScopedLock lock(myConnMutex, true);
  DtConnectionMgr::disconnectFederation();
}

void DtAsyncConnectionMgr::setFederateHandle(unsigned long handle) {
  ServiceLock service(*this);
  QORRti::DtScopedLock lock(myConnMutex, true);
  DtConnectionMgr::setFederateHandle(handle);
}

void DtAsyncConnectionMgr::noteRoundHandled() {
  myHandledRounds.fetch_add(1);
  if (myRoundWaiters.load() == 0) return;
  // Under the lock: a waiter between its look at the count and its sleep holds it, so the wake-up cannot fall in
  // between.
  { std::lock_guard<std::mutex> lock(myRoundMutex); }
  myRoundHandled.notify_all();
}

std::uint64_t DtAsyncConnectionMgr::handledRounds() const { return myHandledRounds.load(); }

void DtAsyncConnectionMgr::waitHandled(std::uint64_t seen, double seconds) {
  if (!myReceiveThreadActivated) {
    DtConnectionMgr::waitHandled(seen, seconds);
    return;
  }
  std::unique_lock<std::mutex> lock(myRoundMutex);
  myRoundWaiters.fetch_add(1);
  myRoundHandled.wait_for(lock, std::chrono::duration<double>(seconds > 0 ? seconds : 0),
                          [&] { return myHandledRounds.load() != seen || !myReceiveThreadActivated; });
  myRoundWaiters.fetch_sub(1);
}

bool DtAsyncConnectionMgr::handledElsewhere() {
  return (model() == 2 || model() == 3) && myReceiveThreadActivated &&
         std::this_thread::get_id() != receiveThreadId();
}

bool DtAsyncConnectionMgr::handlesForFederateThread() const {
  return model() == 2 && myReceiveThreadActivated && std::this_thread::get_id() == receiveThreadId();
}

bool DtAsyncConnectionMgr::readHere() {
  if (model() == 3 && myReceiveThreadActivated && std::this_thread::get_id() == receiveThreadId()) {
    // Inside a callback of model 3 this is the receive thread, and it holds the connections: the send thread
    // cannot write the request meanwhile, so this thread writes what is queued and reads the answer itself.
    sendPackets();
    processConnectionsInCallback();
    // What was read is not counted here; the caller's time-out decides.
    return false;
  }
  return tick();
}

bool DtAsyncConnectionMgr::wait(double seconds, bool relinquishLock) {
  // Whoever waits may wait for the answer to what it gathered.
  flushGathered(true);
  if (myReceiveThreadActivated && myReceiveQueue && receivedWaiting()) return true;
  return DtConnectionMgr::wait(seconds, relinquishLock);
}

void DtAsyncConnectionMgr::yield() {
  signalSendEvent();
  DtConnectionMgr::yield();
}

bool DtAsyncConnectionMgr::doWait(double seconds) {
  flushGathered(true);
  if (!myReceiveThreadActivated) return DtConnectionMgr::doWait(seconds);
  double timeout = myTickWaitPeriod > 0 ? myTickWaitPeriod : (seconds < 0 ? 0 : seconds);
  if (readsWhileWaiting()) return waitReadingHere(timeout);
  waitReadable({myReceiveEvent[0]}, timeout);
  // The flag goes first: a signal after it writes anew (see clearReceiveEvent).
  myReceiveSignalled = false;
  char buf[100];
  ssize_t const n = ::read(myReceiveEvent[0], buf, sizeof buf);
  if (n == static_cast<ssize_t>(sizeof buf)) clearReceiveEvent();
  return n > 0;
}

bool DtAsyncConnectionMgr::readsWhileWaiting() const {
  return model() == 1 && !myWaiterReadsOff && myReceiveThreadActivated && !myStopReceiveThread &&
         !myShutdownRequested && myRelConnAlive && myReceiveQueue &&
         std::this_thread::get_id() != receiveThreadId() &&
         std::this_thread::get_id() != sendThreadId() &&
         std::chrono::steady_clock::now() >= myWaiterBackOffUntil;
}

bool DtAsyncConnectionMgr::waitReadingHere(double seconds) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point const start = Clock::now();
  Clock::time_point const deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  myWaiterLease = nanosOf(deadline + theLeaseHold);
  // Where an exchange is under way the answer usually comes within microseconds: looking again costs less than
  // the sleep and the wake-up. A federate that receives nothing never spins, and spins that keep ending empty
  // (the answers take longer, or the processors are busy with other work, where a spin only takes time from the
  // processes it waits for) stop until a rare trial spin is answered again.
  bool const spin =
      start - myLastWaiterRead < theSpinAfterRead && (mySpinCredit > 0 || ++mySpinTrials % theSpinTrialEvery == 0);
  Clock::time_point spinUntil = spin ? start + theWaitSpin : start;
  bool spun = false;
  bool found = false;
  std::vector<pollfd> fds;
  // Every look polls first and reads only what the poll found readable: one system call when nothing came.
  bool polled = false;
  // The evoke looked just before and found nothing, and no pass read since: the first look would only repeat its
  // poll. The wait begins with its spin or its sleep, whose poll sees whatever came meanwhile.
  bool skipLook = myEmptyLookThread == std::this_thread::get_id() && myEmptyLookPass == myReadPasses.load();
  myEmptyLookThread = std::thread::id{};
  auto const look = [&](int milliseconds) {
    polled = false;
    if (fds.empty()) {
      // A quick look does not wait for a pass of the receive thread (see readWhileWaiting).
      if (milliseconds == 0 && !myConnMutex.tryLock()) return;
      if (milliseconds != 0) myConnMutex.lock();
      std::lock_guard<QORRti::DtMutex> const held(myConnMutex, std::adopt_lock);
      for (int fd : myReceiveSelect) fds.push_back({fd, POLLIN, 0});
      // The receive thread's hand-over signal: it may still read between two of this thread's looks.
      fds.push_back({myReceiveEvent[0], POLLIN, 0});
    }
    for (pollfd& fd : fds) fd.revents = 0;
    polled = ::poll(fds.data(), fds.size(), milliseconds) >= 0;
    if (fds.back().revents != 0) {
      myReceiveSignalled = false;
      drain(myReceiveEvent[0]);
    }
  };
  for (;;) {
    if (receivedWaiting()) {
      found = true;
      break;
    }
    if (skipLook) {
      skipLook = false;
    } else {
      if (!polled) look(0);
      readWhileWaiting(polled ? &fds : nullptr);
    }
    polled = false;
    if (receivedWaiting()) {
      myLastWaiterRead = Clock::now();
      found = true;
      if (spin && myLastWaiterRead < spinUntil) mySpinCredit = theSpinCredit;
      break;
    }
    Clock::time_point const now = Clock::now();
    if (now >= deadline || !myRelConnAlive) break;
    if (myWaiterLease.load() == 0) {
      // Handed back to the receive thread: the rest of the wait is for its signal.
      waitReadable({myReceiveEvent[0]}, std::chrono::duration<double>(deadline - now).count());
      myReceiveSignalled = false;
      drain(myReceiveEvent[0]);
      found = receivedWaiting();
      break;
    }
    if (now < spinUntil) {
      // Leaves the processor to a thread that is ready to run on it, perhaps the one this spin waits for. A yield
      // that kept this thread off the processor for long gave it to other work: on a busy machine the spin only
      // delays this thread behind it (a sleeping thread is woken ahead of it), so the spin ends there.
      std::this_thread::yield();
      if (Clock::now() - now >= theYieldTaken) spinUntil = now;
      continue;
    }
    if (spin && !spun) {
      spun = true;
      if (mySpinCredit > 0) --mySpinCredit;
    }
    auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    look(static_cast<int>(std::min<long long>(left, 1000 * 1000)));
  }
  // The receive thread takes the connections back unless the federate waits again soon.
  std::int64_t held = myWaiterLease.load();
  if (held != 0) myWaiterLease.compare_exchange_strong(held, nanosOf(Clock::now() + theLeaseHold));
  return found;
}

void DtAsyncConnectionMgr::readWhileWaiting(std::vector<pollfd> const* polled) {
  // A read that fails here leaves all reading to the receive thread from then on, as without this path.
  auto const giveUp = [this](char const* what) {
    QORRti::DtWarn << "RTI : read while waiting: " << what << "\n";
    myWaiterReadsOff = true;
    releaseLease();
  };
  try {
    // More than a handful waiting, or something there at every look, is a burst: the receive thread reads it
    // while this thread handles it.
    // The receive thread holding the connections is in a pass of its own, which may be long in a burst (a sender
    // reads its own looped-back datagrams): it hands over what it reads, and waiting for its pass here would cost
    // the federate the pass's length at every evoke.
    bool busy = false;
    bool const more = receivePacketsIfFree(theWaiterReadLimit, busy, polled);
    // Another thread holding the connections for an instant (the send thread's flush) is no burst: the next look
    // reads. Left to the receive thread's pass, a federate in lock-step would wait for its signal for the whole
    // back-off.
    if (busy && !myReceivePassOn.load(std::memory_order_relaxed)) return;
    myWaiterBusyLooks = receivedWaiting() ? myWaiterBusyLooks + 1 : 0;
    if (busy || more || myWaiterBusyLooks >= theBusyLooks) {
      myWaiterBusyLooks = 0;
      myWaiterBackOffUntil = std::chrono::steady_clock::now() + theBurstBackOff;
      releaseLease();
    }
  } catch (QORApi::Exception const& e) {
    giveUp(QORRti::DtToString(e.what()).c_str());
  } catch (QORRti::DtException const& e) {
    giveUp(e.what().c_str());
  } catch (std::exception const& e) {
    giveUp(e.what());
  }
}

void DtAsyncConnectionMgr::releaseLease() {
  if (myWaiterLease.exchange(0) != 0) wakeReceiveThread();
}

// A signal while one is pending, and a clearing while none is, cost no system call. Whoever reads the pipe lowers
// the flag first: a signal that comes between the two then writes anew, at worst a wake-up too many.
void DtAsyncConnectionMgr::signalReceiveEvent() {
  if (myReceiveThreadActivated && !myReceiveSignalled.exchange(true)) signal(myReceiveEvent[1]);
}

void DtAsyncConnectionMgr::clearReceiveEvent() {
  if (myReceiveThreadActivated && myReceiveSignalled.exchange(false)) drain(myReceiveEvent[0]);
}

bool DtAsyncConnectionMgr::outsideCapture() const {
  return capturesCallbacks() && myCallbackQueue && !myCallbackQueue->queueEnabled();
}

void DtAsyncConnectionMgr::wakeReceiveThread() {
  if (myReceiveThreadActivated) signal(myWakeReceive[1]);
}

void DtAsyncConnectionMgr::signalSendEvent() {
  if (mySendThreadActivated) signal(mySendEvent[1]);
}

void DtAsyncConnectionMgr::clearSendEvent() {
  if (mySendThreadActivated) drain(mySendEvent[0]);
}

bool DtAsyncConnectionMgr::createBestEffortConn() {
  std::vector<int> fds;
  {
    QORRti::DtScopedLock lock(myConnMutex, true);
    if (bestEffortConn()) return true;
    if (!DtConnectionMgr::createBestEffortConn()) return false;
    myReceiveSelect.push_back(bestEffortConn()->socket()->descriptor());
    fds = myReceiveSelect;
  }
  // The one wait on the receive set, outside the lock: the I/O threads need it meanwhile.
  waitReadable(fds, myIOPeriod);
  return true;
}

void DtAsyncConnectionMgr::destroyRelConn() {
  QORRti::DtScopedLock lock(myConnMutex, true);
  DtConnectionMgr::destroyRelConn();
  myNextRelConn = 0;
}

void DtAsyncConnectionMgr::destroyAncillaryRelConn(DtRtiConnection* connection) {
  QORRti::DtScopedLock lock(myConnMutex, true);
  DtConnectionMgr::destroyAncillaryRelConn(connection);
  myNextRelConn = 0;
}

void DtAsyncConnectionMgr::destroyAncillaryRelConns() {
  QORRti::DtScopedLock lock(myConnMutex, true);
  DtConnectionMgr::destroyAncillaryRelConns();
  myNextRelConn = 0;
}

bool DtAsyncConnectionMgr::checkRelConn() {
  // Model 0 asks at every send, and without the I/O threads no one else repairs: a sound connection needs no lock.
  if (model() == 0 && !mySendThreadActivated && !myReceiveThreadActivated && reliableConn() && reliableConn()->isOk())
    return true;
  QORRti::DtScopedLock lock(myRepairMutex, true);
  return DtConnectionMgr::checkRelConn();
}

void DtAsyncConnectionMgr::destroyPackets() {
  for (auto* q : {mySendQueue.get(), myReceiveQueue.get()}) {
    if (!q) continue;
    DtQueuePacket* packet = nullptr;
    while (q->pop(packet)) delete packet;
  }
  delete myHeldSend.exchange(nullptr);
  clearLanes();
  delete myReceiveBatch;
  myReceiveBatch = nullptr;
  ++myTakenSerial;
  delete myTaken;
  myTaken = nullptr;
  myReceiveQueueCount = 0;
  myReceiveQueueBytes = 0;
  mySendQueueBytes = 0;
}

// ---------------------------------------------------------------------------------------------------------
// The send thread

namespace {
// A thread that made a Java-backed time factory is attached to the time library's Java machine; destroying one
// detaches it, so each thread makes one with the default name and drops it at once before it ends.
void leaveTimeLibrary() {
#if defined(QOR_LRC_1516E)
  try {
    (void)QORApi::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
  } catch (...) {
    // An ending thread has no one to tell.
  }
#endif
}
}  // namespace

void DtAsyncConnectionMgr::sendThread() {
  mySendThreadId.store(std::this_thread::get_id(), std::memory_order_relaxed);
  announceRunning(mySendThreadActivated);
  while (mySendThreadActivated && (!myStopSendThread || !mySendQueue->empty() || myHeldSend || gatheredAny())) {
    if (!myShutdownRequested) {
      // Woken for messages the caller gathers: they go out after a short linger, more of the burst with them.
      if (gatheredAny() && mySendQueue->empty() && !mySendBlocked && !myStopSendThread) {
        // Announced like a sleep: a caller that closes its bundle (a tick, a full bundle) or waits for an answer
        // ends the linger; a plain sleep here held a request the caller then waited for.
        // The event is left as it is: a signal that came meanwhile (a shutdown, a blocked send) must still wake the
        // wait below, which drains it; taken here, a shutdown was seen only when that wait ran out.
        mySendSleeping = true;
        if (mySendQueue->empty() && gatheredAny()) waitReadable({mySendEvent[0]}, theGatherLinger);
        mySendSleeping = false;
        // The caller's bundle is taken once the caller has gone quiet: while it queues bundles, it fills its own.
        if (mySendQueue->empty()) collectCallerBundle();
      } else if (myStopSendThread) {
        collectCallerBundle();
      }
      sendPackets();
      if (!myRelConnAlive) {
        noteStopped(mySendStopped);
        break;
      }
      if (mySendQueue->empty() && !myHeldSend && (myWaitIOPeriodForBundling || !mySendBlocked)) {
        if (myStopSendThread) break;
        // Announce the sleep, then look once more: a packet queued (or a message gathered) in between is either
        // seen here or its producer finds the flag and wakes the thread.
        mySendSleeping = true;
        if (mySendQueue->empty() && !gatheredAny()) waitReadable({mySendEvent[0]}, myIOPeriod);
        mySendSleeping = false;
        drain(mySendEvent[0]);
      } else if (mySendBlocked || myHeldSend) {
        // The peer's window or the datagram send buffer is full: nothing can go until the socket takes bytes.
        waitSendable();
      }
    } else {
      int rounds = 0;
      while ((!mySendQueue->empty() || mySendBlocked || myHeldSend || gatheredAny()) && myRelConnAlive &&
             rounds++ < 100000) {
        collectCallerBundle();
        if (!sendPackets()) QORRti::DtSleep(0.0005);
      }
      mySendBlocked = false;
      noteStopped(mySendStopped);
      if (myStopSendThread) break;
      // Until the manager is destroyed, which wakes the thread.
      waitReadable({mySendEvent[0]}, myIOPeriod > 0 ? myIOPeriod : 0.001);
      drain(mySendEvent[0]);
    }
  }
  // Only a lost reliable connection (or a socket that never drained) leaves packets here.
  unsigned long left = 0;
  DtQueuePacket* packet = myHeldSend.exchange(nullptr);
  if (packet) ++left;
  delete packet;
  while (mySendQueue->pop(packet)) {
    ++left;
    delete packet;
  }
  if (left != 0) QORRti::DtWarn << "Send thread ended with " << left << " messages unsent.\n";
  leaveTimeLibrary();
}

void DtAsyncConnectionMgr::waitSendable() {
  std::vector<pollfd> fds;
  {
    QORRti::DtScopedLock lock(myConnMutex, true);
    DtRtiConnection* reliable = reliableConn();
    if (reliable && reliable->socket() && reliable->isOk())
      fds.push_back({reliable->socket()->descriptor(), POLLOUT, 0});
    DtRtiConnection* bestEffort = bestEffortConn();
    auto* udp = bestEffort ? dynamic_cast<DtUdpMsgSocket*>(bestEffort->socket()) : nullptr;
    // A held reliable bundle waits for the TCP socket alone.
    DtQueuePacket const* held = myHeldSend.load();
    bool const heldDatagram = held && !(!held->message && held->transport == QORRti::DtReliable);
    if (udp && (heldDatagram || udp->holdsUnsent()) && udp->descriptor() >= 0)
      fds.push_back({udp->descriptor(), POLLOUT, 0});
  }
  double const period = myIOPeriod > 0 ? myIOPeriod : 0.001;
  if (fds.empty()) {
    QORRti::DtSleep(period);
    return;
  }
  // Also woken by a stop request or a repair; bounded so that a connection closed meanwhile is seen soon.
  fds.push_back({mySendEvent[0], POLLIN, 0});
  ::poll(fds.data(), fds.size(), static_cast<int>(period * 1000.0 + 0.5));
}

bool DtAsyncConnectionMgr::sendPackets() {
  QORRti::DtScopedLock lock(myConnMutex, true);
  bool blocked = false;
  mySendCount = 0;
  DtRtiConnection* reliable = reliableConn();
  DtRtiConnection* bestEffort = bestEffortConn();
  bool reliableBlocked = false;
  // What the caller gathered goes out first (it was sent before anything still in the queue); without a connection
  // it went with the connection, and nothing is left to wait for.
  myGathered = false;
  if (reliable) {
    mySendBlocked = !reliable->flush();
    if (mySendBlocked) blocked = reliableBlocked = true;
  }
  // A datagram socket whose buffer is full keeps what it was given: the packet waits here, first in line. Dropped,
  // it was lost although the federate's call succeeded, and without the dorazad reliable updates go this way too.
  if (auto* udp = bestEffort ? dynamic_cast<DtUdpMsgSocket*>(bestEffort->socket()) : nullptr) udp->setKeepUnsent(true);
  DtQueuePacket* raw = nullptr;
  auto next = [&] {
    raw = myHeldSend.exchange(nullptr);  // taken from the queue before: its bytes no longer count there
    if (raw) return true;
    if (!mySendQueue->pop(raw)) return false;
    mySendQueueBytes.fetch_sub(packetBytes(raw), std::memory_order_relaxed);
    return true;
  };
  while (!blocked && mySendCount < myMaxIOCount && next()) {
    ReturnedPacket packet(raw, GiveBack{mySendReturn.get()});
    ++mySendCount;
    if (!packet || (!packet->message && packet->datagram.empty())) {
      QORRti::DtWarn << "Warning - DtAsyncConnectionMgr: sendThread found null packet.\n";
      continue;
    }
    SendOutcome const outcome = packet->message                           ? sendPacket(*packet, reliable, bestEffort)
                                : packet->transport == QORRti::DtReliable ? sendReliableBundle(*packet, reliable)
                                                                          : sendDatagram(*packet, bestEffort);
    switch (outcome) {
      case SendOutcome::Sent:
        break;
      case SendOutcome::WouldBlock:
        myHeldSend = packet.release();
        blocked = true;
        break;
      case SendOutcome::Lost:
        blocked = true;
        break;
    }
  }
  // The reliable connection still blocked keeps the thread waiting for it, whatever the best-effort socket does.
  if (bestEffort) mySendBlocked = reliableBlocked || !bestEffort->socket()->flush() || myHeldSend;
  // A flush that failed because the connection broke must still find the break, or the thread would wait
  // forever for a window that never opens.
  if (reliable && (!reliableBlocked || !reliable->isOk())) {
    if (reliable->isOk()) {
      bool b = !reliable->flush();
      mySendBlocked = mySendBlocked || b;
      blocked = blocked || mySendBlocked;
    }
    if (!checkRelConn()) {
      destroyRelConn();
      myRelConnAlive = false;
      myConnectionLost = true;
    }
  }
  return !blocked;
}

// ---------------------------------------------------------------------------------------------------------
// The receive thread

void DtAsyncConnectionMgr::receiveThread() {
  myReceiveThreadId.store(std::this_thread::get_id(), std::memory_order_relaxed);
  {
    QORRti::DtScopedLock lock(myConnMutex, true);
    if (bestEffortConn()) myReceiveSelect.push_back(bestEffortConn()->socket()->descriptor());
    for (DtRtiConnection* c : myReliableConns) myReceiveSelect.push_back(c->socket()->descriptor());
  }
  announceRunning(myReceiveThreadActivated);
  while (myReceiveThreadActivated && !myStopReceiveThread) {
    if (myShutdownRequested) {
      noteStopped(myReceiveStopped);
      // Until the manager is destroyed, which wakes the thread.
      waitReadable({myWakeReceive[0]}, myIOPeriod > 0 ? myIOPeriod : 0.001);
      drain(myWakeReceive[0]);
      continue;
    }
    if (!receiveOnce()) {
      noteStopped(myReceiveStopped);
      break;
    }
  }
  DtQueuePacket* packet = nullptr;
  while (myReceiveQueue && myReceiveQueue->pop(packet)) delete packet;
  {
    std::lock_guard<std::mutex> const lane(myLaneMutex);
    myLane.clear();
    myLaneCount = 0;
  }
  myReceiveQueueBytes = 0;
  myReceiveQueueCount = 0;
  noteRoundHandled();
  leaveTimeLibrary();
}

// Nothing the receive thread runs may end the process: an exception leaving a handler, a callback or the
// post-tick is reported and the thread goes on with the next message. What the federate must learn (a forced
// resignation) it learns from the state the handler left, at its next service or evoke call.
bool DtAsyncConnectionMgr::receiveOnce() {
  // Whatever the round did, including failing, a thread waiting for an answer looks again.
  struct Round {
    DtAsyncConnectionMgr& mgr;
    ~Round() { mgr.noteRoundHandled(); }
  } round{*this};
  try {
    return doReceiveProcessing(0);
  } catch (QORApi::Exception const& e) {
    QORRti::DtWarn << "RTI : receive thread: " << QORRti::DtToString(e.what()).c_str() << "\n";
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "RTI : receive thread: " << e.what() << "\n";
  } catch (std::exception const& e) {
    QORRti::DtWarn << "RTI : receive thread: " << e.what() << "\n";
  } catch (...) {
    QORRti::DtWarn << "RTI : receive thread: unknown exception\n";
  }
  return myRelConnAlive;
}

void DtAsyncConnectionMgr::processPendingMsgMakeCallbacks() {
  bool more = true;
  while (more && !myStopReceiveThread && !myShutdownRequested) {
    ServiceLock lock(*this);
    Evoking evoking(*this);
    more = processPendingMsg();
    // What the message's handling left to send goes out before the next one, as after any other message.
    if (more && myFedMgr) myFedMgr->posttick();
  }
}

bool DtAsyncConnectionMgr::doReceiveProcessing(unsigned long) {
  // Callbacks captured before the receive queue filled go first, ahead of anything read or raised from now on.
  if (callbacksWaitingForRoom() && drainCallbackQueue() > 0) signalReceiveEvent();
  // Best-effort drops are reported once there is room again, also when nothing more arrives.
  if (myBestEffortDrops && myReceiveQueue) {
    QORRti::DtScopedLock lock(myConnMutex, true);
    receiveQueueFull();
  }
  if (!isPendingMsgQueueEmpty()) {
    if (model() == 3) {
      processPendingMsgMakeCallbacks();
    } else if (model() == 2 && myCallbackQueueActive) {
      processPendingMsgQueueCallbacks();
    } else if (model() == 1) {
      // Model 1 hands pending messages to the federate's thread like any other received message.
      QORRti::DtScopedLock lock(myConnMutex, true);
      unsigned int queued = 0;
      // A pending message waits for room in the queue rather than be lost; the federate's evoke frees it.
      while (myReceiveQueue->writeAvailableForProduction() > 0) {
        DtRtiMsg* m = nextPendingMsg();
        if (!m) break;
        if (queueReceivePacket(m, static_cast<DtTransportType>(m->transportType()), myReceiveOverflowWarn)) ++queued;
      }
      if (!isPendingMsgQueueEmpty()) myReceiveHeldBack = true;
      if (queued) signalReceiveEvent();
    }
  }
  if (model() == 1) {
    // The federate's thread reads the connections itself while it waits: keep off them until its lease ends.
    std::int64_t const left = myWaiterLease.load() - nanosOf(std::chrono::steady_clock::now());
    if (left > 0) {
      double const period = myIOPeriod > 0 ? myIOPeriod : 0.001;
      waitReadable({myWakeReceive[0]}, std::min(period, std::max(0.001, static_cast<double>(left) * 1e-9)));
      drain(myWakeReceive[0]);
      return myRelConnAlive;
    }
  }
  bool more = false;
  {
    // Model 2 holds the service-call lock for a pass and its post-tick at one go, and only for a short pass: the
    // evoke gets the callbacks while they are fresh, and is woken once it can take the lock.
    std::unique_ptr<ReceiveTurn> round;
    if (model() == 2 && myCallbackQueueActive) round = std::make_unique<ReceiveTurn>(*this);
    myReceivePassOn.store(true, std::memory_order_relaxed);
    struct PassEnd {
      std::atomic<bool>& on;
      ~PassEnd() { on.store(false, std::memory_order_relaxed); }
    } const passEnd{myReceivePassOn};
    more = receivePackets(model() == 2 ? std::min(myMaxIOCount, theModelTwoPass) : myMaxIOCount);
    if (myReceiveThreadActivated) posttickInReceiveThread();
  }
  if (myHandOverPending) {
    myHandOverPending = false;
    signalReceiveEvent();
  }
  if (myRelConnAlive && !more) {
    std::vector<int> fds;
    {
      QORRti::DtScopedLock lock(myConnMutex, true);
      fds = myReceiveSelect;
    }
    // Held back by a full receive queue, the readable sockets would end every wait at once: the thread waits
    // its period for the federate to take messages instead. Woken also for work another thread leaves it
    // (processing model 2) and for the shut-down.
    bool const heldBack = myReceiveHeldBack;
    if (heldBack) fds.clear();
    fds.push_back(myWakeReceive[0]);
    waitReadable(fds, heldBack && myIOPeriod <= 0 ? 0.001 : myIOPeriod);
    drain(myWakeReceive[0]);
  }
  return myRelConnAlive;
}

bool DtAsyncConnectionMgr::receivePackets(unsigned int limit) {
  // The service-call lock always comes before the connection lock: a service call may open a connection.
  std::unique_ptr<ServiceLock> service;
  std::unique_ptr<ReceiveTurn> turn;
  if (model() == 2) {
    turn = std::make_unique<ReceiveTurn>(*this);
  } else if (model() == 3) {
    service = std::make_unique<ServiceLock>(*this);
  }
  QORRti::DtScopedLock lock(myConnMutex, true);
  return receivePacketsLocked(limit);
}

bool DtAsyncConnectionMgr::receivePacketsIfFree(unsigned int limit, bool& busy, std::vector<pollfd> const* polled) {
  busy = !myConnMutex.tryLock();
  if (busy) return false;
  std::lock_guard<QORRti::DtMutex> const held(myConnMutex, std::adopt_lock);
  return receivePacketsLocked(limit, polled);
}

namespace {
// Whether a read of the socket would find nothing: the poll found its descriptor unreadable, and the socket holds
// nothing that no poll sees (read from the kernel before and not yet handed out, or read by a background reader).
// Only the plain datagram and stream sockets are known to hold nothing else.
bool unreadable(DtMsgSocket* socket, std::vector<pollfd> const& polled) {
  if (!socket || !socket->inetSocket()) return false;
  int const fd = socket->descriptor();
  auto const at = std::find_if(polled.begin(), polled.end(), [fd](pollfd const& p) { return p.fd == fd; });
  if (fd < 0 || at == polled.end() || at->revents != 0) return false;
  if (typeid(*socket) == typeid(DtUdpMsgSocket)) return !static_cast<DtUdpMsgSocket*>(socket)->holdsUnpolled();
  if (typeid(*socket) != typeid(DtTcpMsgSocket)) return false;
  return (socket->inetSocket()->flags() & QORRti::DtInetSockAsyncReceive) == 0 &&
         !static_cast<DtTcpMsgSocket*>(socket)->hasBufferedMessage();
}
}  // namespace

bool DtAsyncConnectionMgr::receivePacketsLocked(unsigned int limit, std::vector<pollfd> const* polled) {
  std::uint64_t const pass = myReadPasses.fetch_add(1) + 1;
  unsigned int queued = 0;
  bool more = true;
  myReceiveHeldBack = false;
  // A path that read nothing is left alone for a few rounds while the other one streams: an empty read costs
  // system calls per message of the busy path. Before the batch ends for want of data every path is read again that
  // was not read since the last message came.
  unsigned int bestEffortIdle = 0, reliableIdle = 0;
  // The only reliable connection handed out all it had and its last read emptied the kernel's buffer: reading it
  // again now would only find nothing, a system call before the messages read are handled.
  bool reliableDrained = false;
  // The rounds in which a path last found a message and in which the best-effort path was last read: a path read in
  // the round of the last message found is not read again for it (what came in that instant waits for the next look,
  // which the caller makes anyway).
  unsigned int round = 0, lastFound = 0, bestEffortRead = 0;
  // A path the poll found unreadable would only cost an empty read (a federation that sends nothing best-effort
  // would pay one at every look). What arrives after the poll waits for the next look, which polls first.
  DtRtiConnection* const bestEffortPath = bestEffortConn();
  bool const skipBestEffort = polled && bestEffortPath && unreadable(bestEffortPath->socket(), *polled);
  bool const skipReliable =
      polled && std::all_of(myReliableConns.begin(), myReliableConns.end(),
                            [polled](DtRtiConnection* c) { return unreadable(c->socket(), *polled); });
  if (skipReliable && (!bestEffortPath || skipBestEffort)) myIdlePass = pass;
  while (!myStopReceiveThread && !myShutdownRequested && more && queued < limit) {
    ++round;
    more = false;
    bool skipped = false, staleSkipped = false;
    if (DtRtiConnection* be = skipBestEffort ? nullptr : bestEffortPath) {
      if (bestEffortIdle > 0) {
        --bestEffortIdle;
        skipped = true;
        if (bestEffortRead < lastFound) staleSkipped = true;
      } else if (receivePacket(be, QORRti::DtBestEffort, queued) != DtNetReadNothing) {
        more = true;
        bestEffortRead = lastFound = round;
      } else {
        bestEffortIdle = theIdlePathRounds;
        bestEffortRead = round;
      }
    }
    if (!myReliableConns.empty() && !reliableDrained && !skipReliable) {
      if (reliableIdle > 0) {
        --reliableIdle;
        skipped = staleSkipped = true;
      } else {
        if (myNextRelConn >= myReliableConns.size()) myNextRelConn = 0;
        auto it = myReliableConns.begin();
        std::advance(it, myNextRelConn);
        DtRtiConnection* c = *it;
        bool const read = c->isOk() && receivePacket(c, QORRti::DtReliable, queued) != DtNetReadNothing;
        if (read) {
          more = true;
          lastFound = round;
        }
        if (read && myReliableConns.size() == 1 && c->socket() && c->socket()->readDrained()) reliableDrained = true;
        if (++myNextRelConn >= myReliableConns.size()) myNextRelConn = 0;
        // Only once every reliable connection had its turn is the reliable path idle.
        if (!read && myNextRelConn == 0) reliableIdle = theIdlePathRounds;
      }
    }
    if (!more && skipped) {
      bestEffortIdle = reliableIdle = 0;
      more = staleSkipped;
    }
  }
  flushReceiveBatch();
  if (model() == 2 && myCallbackQueueActive && myCallbackQueue) queued += drainCallbackQueue();
  // The federate's thread reading while it waits is the queue's consumer: it needs no signal.
  if (queued > 0 && std::this_thread::get_id() == receiveThreadId()) {
    // Model 2 tells the federate's thread once the service-call lock is free (see doReceiveProcessing): woken
    // before, it would only sleep again for the lock.
    if (model() == 2) {
      myHandOverPending = true;
    } else {
      signalReceiveEvent();
    }
  }
  if (checkRelConn()) return more;
#if !defined(QOR_LRC_1516)
  if (model() == 3 && !myShutdownRequested) {
    ServiceLock lock(*this);
    if (QORApi::FederateAmbassador* amb = fedAmb()) {
      try {
        tellConnectionLost(*amb);
      } catch (...) {
        // The federate's failure to take the notice must not stop the receive thread's shut-down.
      }
    }
  }
#endif
  QORRti::DtWarn << "Lost reliable connection to dorazad (or Hubrelay).\n";
  destroyRelConn();
  mySendBlocked = false;
  myRelConnAlive = false;
  myConnectionLost = true;
  return more;
}

DtNetReadStatus DtAsyncConnectionMgr::receivePacket(DtRtiConnection* connection, DtTransportType transport,
                                                    unsigned int& queued) {
  bool queueing = model() != 3;
  bool const full = queueing && myReceiveQueue && receiveQueueFull();
  // Reliable traffic is never dropped for want of queue room: it stays in the socket until there is room. A full
  // priority lane holds it back too: a lane message queued behind data would be passed by the next one.
  if (queueing && transport == QORRti::DtReliable && (full || receiveLaneFull())) {
    myReceiveHeldBack = true;
    return DtNetReadNothing;
  }
  // A message that goes into the receive queue is read into storage of its own and moved there; one handled
  // here at once may view the socket's buffer.
  bool const handledHere = !queueing || (model() == 2 && myCallbackQueueActive && myCallbackQueue);
  bool const kept = !handledHere && !full;
  DtNetReadStatus status = DtNetReadNothing;
  // A callback of the message being handled here may wait for an answer and so read again on this thread (model
  // 3): that read leaves the storage the outer message views as it is.
  if (myHandledViews) DtHandledView::beforeRead(myHandledViews, connection->socket());
  std::unique_ptr<DtRtiMsg> message(kept ? connection->netReadKept(&status) : connection->netRead(&status));
  if (!message) {
    processReadResult(status);
    return status;
  }
  unsigned const kind = message->msgKind() & 0xFF;
  // A Resign in this federate's name over the reliable path is the dorazad forcing it out, never an echo.
  bool const echo = myOwnEchoKinds[kind] && (kind != 7 || transport != QORRti::DtReliable);
  if (echo && message->federateHandle() == fedHandle()) return DtNetReadOk;
  // A bound from the dorazad may free a grant. Datagrams that regulators sent before asking for it are already in
  // the best-effort socket, which the loop may be sitting out: they go first, or they would come after the grant
  // they precede. The message is copied first when it views the socket's buffer, which what those datagrams'
  // callbacks read might reuse.
  if (transport == QORRti::DtReliable && (kind == (DtLbtsMsgKind & 0xFF) || kind == (DtNerLbtsMsgKind & 0xFF))) {
    DtRtiConnection* const be = bestEffortConn();
    if (be && be != connection) {
      if (!kept) message.reset(message->clone(true));
      for (unsigned int n = 0; n < theWaiterReadLimit; ++n)
        if (receivePacket(be, QORRti::DtBestEffort, queued) == DtNetReadNothing) break;
    }
  }
  message->setTransportType(transport);
  // Only a message with a metadata trailer can carry a latency test's number.
  DtConnectionProbe* const test = myFedMgr && message->isMetadataPresent() ? myFedMgr->testMgr() : nullptr;
  if (test) test->addReceiveTimeStampIfNecessary(*message);
  if (!queueing) {
    DtHandledView const view(myHandledViews, connection->socket());
    handleMsg(*message);
    return DtNetReadOk;
  }
  if (full) {
    countBestEffortDrop();
    return status;
  }
  if (model() == 2 && myCallbackQueueActive && myCallbackQueue) {
    DtHandledView const view(myHandledViews, connection->socket());
    processMsgQueueCallbacks(*message, queued);
    return status;
  }
  // The dorazad's answers go ahead of what waits in the receive queue (see DtTakesPriorityLane). Model 1 only: the
  // other models handle each message as it is read, in order.
  if (model() == 1 && transport == QORRti::DtReliable && DtTakesPriorityLane(kind)) {
    std::unique_ptr<DtRtiMsg> owned(kept ? message.release() : message->clone(true));
    if (test) test->addAsyncQueueMsgOnRecieve(*owned);
    queueLane(owned, transport);
    ++queued;
    return status;
  }
  // Read as a view to be handled here, but the callback queue went away meanwhile: it is copied.
  batchReceived(kept ? message.release() : message->clone(true), transport, test);
  ++queued;
  return status;
}

void DtAsyncConnectionMgr::queueLane(std::unique_ptr<DtRtiMsg>& message, DtTransportType transport) {
  std::lock_guard<std::mutex> const lane(myLaneMutex);
  message->setTransportType(transport);
  myLane.push_back(std::move(message));
  myLaneCount.fetch_add(1, std::memory_order_release);
}

void DtAsyncConnectionMgr::clearLanes() {
  std::lock_guard<std::mutex> const lane(myLaneMutex);
  myLane.clear();
  myLaneCount = 0;
}

void DtAsyncConnectionMgr::batchReceived(DtRtiMsg* message, DtTransportType transport, DtConnectionProbe* test) {
  if (!message) return;
  if (test) test->addAsyncQueueMsgOnRecieve(*message);
  if (!myReceiveBatch) {
    myReceiveBatch = myReceiveReturn->make(message, transport, anyAddr());
    myReceiveBatch->more.reserve(theReceiveBatchMessages - 1);
  } else {
    message->setTransportType(transport);
    myReceiveBatch->more.emplace_back(message);
  }
  // Counted into the queue's totals when the batch goes in; the limits see it meanwhile (receiveQueueFull).
  myReceiveBatch->bytes += queuedBytes(message);
  ++myReceiveBatch->count;
  if (myReceiveBatch->count >= theReceiveBatchMessages) {
    flushReceiveBatch();
    // A long pass lets the federate's thread start on what it has read so far.
    if (std::this_thread::get_id() == receiveThreadId()) signalReceiveEvent();
  }
}

void DtAsyncConnectionMgr::flushReceiveBatch() {
  DtQueuePacket* const batch = myReceiveBatch;
  if (!batch) return;
  myReceiveBatch = nullptr;
  myReceiveQueueBytes.fetch_add(batch->bytes, std::memory_order_relaxed);
  myReceiveQueueCount.fetch_add(batch->count, std::memory_order_relaxed);
  if (myReceiveQueue->push(batch)) {
    if (myIOQueueIndicator)
      testIoIndicator("Receive", receiveLevel(), myReceiveLowWater, myReceiveHighWater, myReceiveOverflowWarn);
    return;
  }
  // Not expected: room was there when the batch began and nothing else adds entries meanwhile.
  QORRti::DtWarn << "Receive Queue refused a batch of " << batch->count << " messages; they are lost!\n";
  myReceiveQueueBytes.fetch_sub(batch->bytes, std::memory_order_relaxed);
  myReceiveQueueCount.fetch_sub(batch->count, std::memory_order_relaxed);
  delete batch;
}

bool DtAsyncConnectionMgr::queueReceivePacket(DtRtiMsg* message, DtTransportType transport, bool& warn) {
  // What was gathered came first.
  flushReceiveBatch();
  DtQueuePacket* packet = myReceiveReturn->make(message, transport, anyAddr());
  if (myFedMgr && myFedMgr->testMgr() && message) myFedMgr->testMgr()->addAsyncQueueMsgOnRecieve(*message);
  std::size_t const bytes = queuedBytes(message);
  packet->bytes = bytes;
  packet->count = 1;
  myReceiveQueueBytes.fetch_add(bytes, std::memory_order_relaxed);
  myReceiveQueueCount.fetch_add(1, std::memory_order_relaxed);
  if (myReceiveQueue->push(packet)) {
    if (myIOQueueIndicator) testIoIndicator("Receive", receiveLevel(), myReceiveLowWater, myReceiveHighWater, warn);
    return true;
  }
  if (warn) {
    QORRti::DtWarn << "Receive Queue overflowed and messages will be dropped!\n";
    warn = false;
    if (myIOQueueIndicator) {
      myReceiveLowWater = myMaxIOQueue - myIOQueueIndicator;
      myReceiveHighWater = myMaxIOQueue;
    }
  }
  myReceiveQueueBytes.fetch_sub(bytes, std::memory_order_relaxed);
  myReceiveQueueCount.fetch_sub(1, std::memory_order_relaxed);
  delete packet;
  return false;
}
