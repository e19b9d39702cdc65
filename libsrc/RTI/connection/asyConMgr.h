#pragma once

#include "lrcGeneration.h"

#include <QOR/qzutil/qzLockfreeQueue.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "connectMgr.h"

class DtMsgBundler;
struct pollfd;

// One entry of the send or receive queue: an owned message with its destination and transport.
struct DtQueuePacket {
  DtQueuePacket(DtRtiMsg* message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& destination);
  ~DtQueuePacket();
  DtQueuePacket(DtQueuePacket const&) = delete;
  DtQueuePacket& operator=(DtQueuePacket const&) = delete;
  // Makes the packet carry another message (owned from here).
  void reset(DtRtiMsg* message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& destination);

  std::unique_ptr<DtRtiMsg> message;
  // Send queue only, in place of a message: a bundle of messages the caller's thread gathered, sent as one datagram.
  std::vector<char> datagram;
  unsigned long datagramMessages = 0;
  // The receive queue hands messages over in batches: these follow `message`, in the order they came.
  std::vector<std::unique_ptr<DtRtiMsg>> more;
  // What the packet's messages count against the receive queue's limits (receive queue only).
  std::size_t bytes = 0;
  unsigned int count = 0;
  QORRti::DtInetAddr destination;
  QORRti::DtTransportType transport;
};

// Brings used packets back to the thread that made them, to be freed there: freed on another thread, every
// message would contend with that thread for the allocator's arena lock. Either side that finds the other
// busy (or the ring full) simply frees the packet itself.
class DtPacketReturn {
 public:
  explicit DtPacketReturn(unsigned long capacity) : myRing(capacity) {}
  ~DtPacketReturn();
  DtPacketReturn(DtPacketReturn const&) = delete;
  DtPacketReturn& operator=(DtPacketReturn const&) = delete;

  // On the consuming thread, in place of delete.
  void giveBack(DtQueuePacket* packet);
  // On the producing thread: a packet for the message (owned from here), in a returned packet's shell where
  // there is one; the messages that came back are freed.
  DtQueuePacket* make(DtRtiMsg* message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& destination);

 private:
  QORRti::DtLockfreeQueue<DtQueuePacket*> myRing;
  // Each side's lock on a cache line of its own: the two threads take them once a message each.
  alignas(64) std::mutex myGiveMutex;
  alignas(64) std::mutex myMakeMutex;
  std::vector<DtQueuePacket*> myShells;
};

// The connection manager of the asynchronous processing models: a receive thread reads the connections and
// queues copies for the federate's thread (model 1) or processes them itself under the service-call lock
// (models 2 and 3); a send thread writes what the engine queued. Model 0 runs no thread and behaves as
// the synchronous manager.
class DtAsyncConnectionMgr : public DtConnectionMgr {
 public:
  DtAsyncConnectionMgr(DtRIDParameters* params, bool forFederate, std::shared_ptr<DtStewardLrcClient> client);
  ~DtAsyncConnectionMgr() override;

  static DtConnectionMgr* create(DtRIDParameters* params, bool forFederate, std::shared_ptr<DtStewardLrcClient> client);

  int init(DtRIDParameters* params) override;
  // Also takes the message size limits that every send checks.
  void initParams(DtRIDParameters* params) override;
  void forwarderLimitLearned(unsigned long largest) override;
  // In model 2 also puts the callback queue at the front of the wrapper chain, and from then on the receive
  // thread handles what it reads (see handleEarlyMessages).
  void setFederateMgr(DtConnectionOwner* mgr) override;
  void shutdown() override;
  int send(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address) override;
  int sendAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address) override;
  bool flush() override;
  bool tick() override;
  bool processConnectionsInCallback() override;
  bool processConnections() override;
  DtRtiMsg* getMessage() override;
  int handleMsg(DtRtiMsg& message) override;
  int readFileDescriptor(QORApi::TransportationType type) override;
  void connectFederation(DtLogicalTimeFactory* factory, QORRti::DtString fedExName, unsigned long fedHandle,
                         int fedExHandle) override;
#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
  void connectFederation(QORApi::FederateAmbassador* ambassador, DtLogicalTimeFactory* factory,
                         QORRti::DtString fedExName, unsigned long fedHandle, int fedExHandle) override;
#endif
  void disconnectFederation() override;
  void setFederateHandle(unsigned long handle) override;
  bool handledElsewhere() override;
  bool handlesForFederateThread() const override;
  std::uint64_t handledRounds() const override;
  void waitHandled(std::uint64_t seen, double seconds) override;
  bool readHere() override;
  bool wait(double seconds, bool relinquishLock) override;
  void yield() override;
  bool doWait(double seconds) override;
  bool createBestEffortConn() override;
  void destroyRelConn() override;
  void destroyAncillaryRelConn(DtRtiConnection* connection) override;
  void destroyAncillaryRelConns() override;
  bool checkRelConn() override;

  virtual bool isAsynchronous() { return myAsynchronous; }
  // Takes ownership; the send thread must run.
  virtual void queueMsg(DtRtiMsg* message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address);
  virtual int waitEvent() { return myReceiveEvent[0]; }
  virtual void signalReceiveEvent();
  virtual void clearReceiveEvent();
  virtual void signalSendEvent();
  virtual void clearSendEvent();
  virtual bool doReceiveProcessing(unsigned long);
  // One pass of the receive thread with every exception caught and reported; false once the reliable
  // connection is gone.
  bool receiveOnce();
  virtual bool sendPackets();
  virtual DtNetReadStatus receivePacket(DtRtiConnection* connection, QORRti::DtTransportType transport,
                                        unsigned int& queued);
  // Reads the connections into the receive queue, at most `limit` messages; the federate's thread does it too
  // while it waits in processing model 1 (see waitReadingHere).
  virtual bool receivePackets(unsigned int limit);
  bool receivePackets() { return receivePackets(myMaxIOCount); }
  // With the connection lock held: the body of receivePackets. `polled`, a poll made since the last read: a path
  // whose descriptors it found unreadable, and whose sockets hold nothing read before, is left alone.
  bool receivePacketsLocked(unsigned int limit, std::vector<pollfd> const* polled = nullptr);
  // The federate's own read while it waits: nothing, and busy, when the receive thread holds the connections.
  bool receivePacketsIfFree(unsigned int limit, bool& busy, std::vector<pollfd> const* polled);
  virtual void processPendingMsgMakeCallbacks();
  // Model 2: processes one message (or the pending ones) on the receive thread with the callbacks it raises
  // captured, each followed by the post-tick, and hands the captured callbacks to the federate's thread in batches
  // (the last one at the end of the pass), fewer hand-offs as issue 33 asked; the count grows by those queued.
  virtual int processMsgQueueCallbacks(DtRtiMsg& message, unsigned int& queued);
  virtual void processPendingMsgQueueCallbacks();
  // Delivers one captured callback on the federate's thread, unless it belongs to another federation.
  virtual void processCallbackMsg(DtRtiMsg const& message, DtCapturedCallback const& callback);
  // The handler of kind 108; a message of another class is dropped rather than misread.
  static void processCallbackMsg(DtRtiMsg const& message, void* manager);
  virtual void setMessageTracking(DtRtiMsg& message);
  virtual void destroyPackets();
  virtual bool queueReceivePacket(DtRtiMsg* message, QORRti::DtTransportType transport, bool& warn);
  virtual void testIoIndicator(char const* name, unsigned int level, unsigned int& low, unsigned int& high, bool& warn);

  // Null when the receive queue is empty; the receive thread must run.
  DtQueuePacket* getPacket();
  // On the consuming thread: whether a received message waits, in the batch being taken or in the queue.
  bool receivedWaiting();
  // Bytes the receive queue holds (buffers, message objects and packets) and the most it may hold: at the
  // limit the reliable connection is no longer read (the peer's sends wait in TCP) and best-effort messages
  // are dropped and counted. Asked by issue 33: a slow reader never grows this process without bound.
  std::size_t receiveQueueBytes() const { return myReceiveQueueBytes.load(std::memory_order_relaxed); }
  std::size_t maxReceiveQueueBytes() const { return myMaxReceiveQueueBytes.load(std::memory_order_relaxed); }
  void setMaxReceiveQueueBytes(std::size_t bytes) { myMaxReceiveQueueBytes = bytes; }
  static constexpr std::size_t theDefaultMaxReceiveQueueBytes = 256u << 20;
  // Bytes the send queue holds (as counted for the receive queue) and the most it may hold: at the limit a
  // federate's send waits for the connection (back-pressure), so that a slow or stopped reader never makes this
  // process grow without bound; after its waits a reliable message is refused as when the queue is full. Asked
  // by issue 33 (back-pressure with a bound and a warning, no growth without bound).
  std::size_t sendQueueBytes() const { return mySendQueueBytes.load(std::memory_order_relaxed); }
  std::size_t maxSendQueueBytes() const { return myMaxSendQueueBytes.load(std::memory_order_relaxed); }
  void setMaxSendQueueBytes(std::size_t bytes) { myMaxSendQueueBytes = bytes; }
  static constexpr std::size_t theDefaultMaxSendQueueBytes = 64u << 20;
  bool receiveThreadRunning() const { return myReceiveThreadActivated; }
  // Whether the receive thread captures the federate's callbacks for its thread (processing model 2), and
  // whether the calling code runs outside such a capture; work that raises callbacks there would hand them to
  // the federate ahead of the ones captured before.
  bool capturesCallbacks() const { return myModel == 2 && myCallbackQueueActive && myReceiveThreadActivated; }
  bool outsideCapture() const;
  // Makes the receive thread go round its loop now instead of at the end of its wait.
  void wakeReceiveThread();
  // Model 2, on the federate's thread under the service-call lock. What was captured until now and not yet
  // delivered is dropped: every callback once the federation is left, the reflections of the objects known as
  // the class once it is no longer subscribed.
  void dropCapturedCallbacks();
  void dropCapturedReflections(std::uint64_t knownClass);
  // The same for the reflections of one object, which the federate forgot: they stay dropped even once it is
  // discovered again.
  void dropCapturedReflectionsOf(std::uint64_t object);
  // Model 2, on the federate's thread under the service-call lock while a service waits for its answer: the
  // captured callbacks leave the receive queue, in order, for the next evoke, which delivers them before anything
  // queued after them. The receive thread, which does not read while they fill the queue, reads on to the
  // answer. True when some were taken.
  bool setAsideCallbacks();
  bool sendThreadRunning() const { return mySendThreadActivated; }
  // Whether nothing handed to the send path is short of the kernel: the queue, the held packet and what the caller
  // gathered are empty, seen with the connections held, so that no send is between the queue and the kernel.
  bool sendPathEmpty();
  // The primary reliable connection is gone for good (after any repair): nothing reliable can be sent any more.
  bool connectionLostForGood() const { return myConnectionLost; }
  // Waits, at most the given seconds, until both threads have finished their shut-down work.
  bool waitForShutdown(double seconds);

 protected:
  // Joins both threads. A subclass calls it first in its destructor: the threads call its overrides and use its
  // members, which are gone before this class's destructor runs.
  void stopThreads();

 private:
  // Model 2, on the federate's thread before the receive thread starts handling: the messages read until then.
  void handleEarlyMessages();
  void receiveThread();
  void sendThread();
  void startAsynchronousReceiveProcessing();
  void startAsynchronousSendProcessing();
  void stopAsynchronousSendProcessing();
  void stopAsynchronousReceiveProcessing();
  // The threads' entry functions: the manager given runs its receive or send loop.
  static void* runReceive(void* manager);
  static void* runSend(void* manager);
  // Processing model 1: whether the calling thread, waiting for a callback, reads the connections itself
  // rather than wait for the receive thread to read them and hand them over. Asked by issue 33 (the thread that
  // waits reads the socket itself when nothing is queued, after a short bounded spin); how it waits, polling the
  // connections before it reads them, is ours to choose by issue 74.
  bool readsWhileWaiting() const;
  // The wait of such a thread: reads what arrives into the receive queue until something is queued or the
  // seconds are over, after a short spin while messages have just been coming. The receive thread stays off
  // the connections meanwhile (the lease) and takes them back once the waits stop.
  bool waitReadingHere(double seconds);
  // One look at the connections from such a thread, its failures reported and left to the receive thread; `polled`
  // as for receivePacketsLocked.
  void readWhileWaiting(std::vector<pollfd> const* polled);
  // Lets the receive thread take the connections back at once (a burst is better read on its own thread).
  void releaseLease();
  // Writes the packet on the caller's thread when nothing queued before it is still to be sent; false leaves it
  // to the queue. A lone message goes out at once; one that follows the previous closely (a burst) is gathered in
  // the connection's bundle, which goes out when full, at the caller's next tick or wait, or after the send
  // thread's linger. Asked by issue 33 (group sends: at once when the connection is idle, gathered while a send is
  // in flight, flushed at every tick).
  bool sendDirect(DtQueuePacket& packet);
  // The same for a message the best-effort connection carries that the caller's thread did not gather (the receive
  // thread's, say): sent and flushed at once when it comes alone, otherwise left to the queue.
  bool sendDirectBestEffort(DtQueuePacket& packet);
  // A message of a burst (or of a send group) for the best-effort connection, copied on the caller's thread into a
  // bundle of its own, with no clone and no queue packet of its own: the bundle is queued as one packet when full,
  // before anything else the caller queues, at the group's end, at the caller's next tick or wait, or by the send
  // thread after its linger, and the send thread sends it as one datagram. A message the caller keeps is left as
  // it was (the items the send adds are taken off again). False leaves the message to the queue. The gathering of
  // bursts was asked by issue 33, as for sendDirect.
  bool gatherBestEffort(DtRtiMsg& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address);
  // Under the producer lock: queues the caller's bundle, if it holds messages; false when the queue has no room for
  // it (bound by bytes unless `boundByBytes` is false). On the caller's thread it marks the end of its last send.
  bool pushCallerBundle(bool boundByBytes);
  // The same for a full bundle, which the message that did not fit opens again: no mark is needed.
  bool pushFullCallerBundle(bool boundByBytes);
  // The same for a reliable message of a burst (not of a send group) that goes over the TCP connection: copied into a
  // bundle in that socket's own layout, which is queued whole and written by the send thread with the socket's own
  // write, so that a burst needs neither the connection lock nor a clone and a queue packet per message. At most one
  // of the two caller bundles holds messages: a message for the other queues the open one first. Issue 33, as
  // gatherBestEffort.
  bool gatherReliable(DtRtiMsg& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address);
  bool pushReliableBundle(bool boundByBytes);
  // Either of the two: copies the message into the bundle with the items the send adds (taken off again after),
  // queueing a full bundle with `push` first; false when it does not fit.
  bool addToBundle(DtRtiMsg& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address,
                   DtMsgBundler& bundler, bool (DtAsyncConnectionMgr::*push)(bool));
  // Either of the two: queues the bundle as one packet for the transport and address, and clears `gathered`.
  bool pushBundle(std::atomic<bool>& gathered, DtMsgBundler* bundler, unsigned long bundleSize,
                  QORRti::DtTransportType transport, QORRti::DtInetAddr const& address, bool boundByBytes);
  // Under the producer lock, on a caller about to wait: writes the reliable bundle on this
  // thread when nothing queued before it is still to be sent, so that a request waiting for its answer does not wait
  // for the send thread's wake-up and linger; false leaves it to the queue.
  bool writeReliableBundle();
  // Under the producer lock: queues whichever caller bundle is open.
  bool pushGathered(bool boundByBytes) {
    return myReliableBundled ? pushReliableBundle(boundByBytes) : pushCallerBundle(boundByBytes);
  }
  // On the send thread: queues the caller's bundle, the caller having gone quiet.
  void collectCallerBundle();
  // What a queued packet counts against the send queue's byte limit.
  static std::size_t packetBytes(DtQueuePacket const* packet);
  // Sends what the caller gathered in the reliable and best-effort bundles, unless another thread holds the
  // connections (the send thread then sends it). A caller about to wait writes its reliable bundle itself.
  void flushGathered(bool aboutToWait = false);
  bool gatheredAny() const { return myGathered || myBestEffortGathered || myReliableBundled; }
  enum class SendOutcome { Sent, WouldBlock, Lost };
  // Writes one packet to its connection. WouldBlock: the best-effort socket's buffer is full and the packet is to
  // be sent again, before any other; Lost: the socket failed otherwise (it counts and reports the loss).
  SendOutcome sendPacket(DtQueuePacket& packet, DtRtiConnection* reliable, DtRtiConnection* bestEffort);
  // Writes a queued bundle to the best-effort socket.
  SendOutcome sendDatagram(DtQueuePacket& packet, DtRtiConnection* bestEffort);
  // Writes a queued reliable bundle to the TCP socket; WouldBlock while the socket still holds unsent bytes (the
  // bundle waits, first in line, so that the socket's own queue stays short and the caller feels the back-pressure).
  SendOutcome sendReliableBundle(DtQueuePacket& packet, DtRtiConnection* reliable);
  SendOutcome writeMessage(DtRtiMsg& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& destination,
                           DtRtiConnection* reliable, DtRtiConnection* bestEffort);
  // Waits, at most an I/O period, until the blocked socket (reliable or best effort) can take bytes again or the
  // thread is woken.
  void waitSendable();
  // Throws RTIinternalError, naming the setting, for a message longer than its connection carries.
  void refuseOversize(DtRtiMsg const& message, QORRti::DtTransportType transport);
  // Once: connectionLost to the federate (models 0 to 2) and the warning; every time: RTIinternalError.
  [[noreturn]] void reportLoss();
  // A read on the caller's thread (no receive thread): a primary it closed for good is reported as lost.
  template <class Read>
  bool readWithoutThread(Read const& read);
  // The base send, noting a primary that it closed for good.
  int sendWithoutThread(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address);
  unsigned int queueLevel(QORRti::DtLockfreeQueue<DtQueuePacket*> const& q) const;
  int model() const { return myModel; }
  // Moves the captured callbacks into the receive queue while it has room; returns how many. Those that find it
  // full stay captured, in order, and the receive thread reads nothing more until the federate's evoke has freed
  // room (a lost callback, a grant say, would stall the federation; a wait here would stall the federate).
  unsigned int drainCallbackQueue();
  // Model 2: captured callbacks wait for room in the receive queue.
  bool callbacksWaitingForRoom() const;
  DtCallbackCapture* callbackCapture() const override { return myCallbackQueue; }
  // Model 2, on the receive thread: the service-call lock, taken with the federate's thread told that this thread
  // waits for it. An evoke holds the lock from its start to its end, and one that ends finds nothing and begins the
  // next at once: without a turn given, the receive thread woken at the unlock finds it taken again.
  class ReceiveTurn;
  // Model 2, on the federate's thread in an evoke that found nothing to deliver: while the receive thread waits for
  // the service-call lock, lets it go (every level this thread holds) until that thread has taken it, then takes it
  // back, once that thread has handled what it read and queued the callbacks. True when the lock was handed over.
  bool giveReceiveTurn();
  // The service-call lock, one level more, looked for this long before the thread sleeps for it: the holder that
  // hands it over lets go within microseconds, a sleep and its wake-up cost tens of them.
  void lockServiceSpinning(std::chrono::microseconds spin);
  // Whether a captured callback came before a cut that drops it (see dropCapturedCallbacks).
  bool capturedBeforeCut(DtRtiMsg const& message, DtCapturedCallback const& callback) const;
  // The federate manager's post-tick under the service-call lock, its callbacks captured in model 2.
  void posttickInReceiveThread();
  // What a queued message counts against the receive queue's byte limit.
  static std::size_t queuedBytes(DtRtiMsg const* message);
  // Under the connection lock: adds a received message (owned from here) to the batch being gathered, which goes
  // into the receive queue once full (see flushReceiveBatch). The test manager, where there is one, notes it.
  void batchReceived(DtRtiMsg* message, QORRti::DtTransportType transport, DtConnectionProbe* test);
  // Under the connection lock: the gathered batch into the receive queue, as one entry. Room for it was seen
  // before its first message was read, and only this thread adds entries meanwhile.
  void flushReceiveBatch();
  // Messages the receive queue holds (counted per message, not per entry): RTI_maxIOQueue bounds them.
  unsigned int receiveLevel() const { return myReceiveQueueCount.load(std::memory_order_relaxed); }
  // On the consuming thread: the next received message, moved out of the batch being taken, and where it came
  // from; false when none waits. putBackReceived returns it to its batch, to be freed with the batch on the
  // thread that made it, or frees it here when the batch was handed back meanwhile (by an evoke nested in the
  // handling).
  struct TakenSlot {
    std::uint64_t batch = 0;
    std::size_t index = 0;
  };
  bool takeReceived(std::unique_ptr<DtRtiMsg>& message, TakenSlot& slot);
  // On the reading thread: a received message for the priority lane (owned from here). A full lane holds reading
  // back (receivePacket), as a full receive queue does.
  void queueLane(std::unique_ptr<DtRtiMsg>& message, QORRti::DtTransportType transport);
  bool receiveLaneFull() const { return myLaneCount.load(std::memory_order_acquire) >= theMaxLane; }
  void clearLanes();
  void putBackReceived(std::unique_ptr<DtRtiMsg> message, TakenSlot const& slot);
  // A message taken by take(): it goes back to its batch however its handling ends.
  struct Taken {
    explicit Taken(DtAsyncConnectionMgr& m) : manager(m) {}
    Taken(Taken const&) = delete;
    Taken& operator=(Taken const&) = delete;
    DtAsyncConnectionMgr& manager;
    std::unique_ptr<DtRtiMsg> message;
    TakenSlot slot;
    bool take() { return manager.takeReceived(message, slot); }
    ~Taken() { manager.putBackReceived(std::move(message), slot); }
  };
  // Hands the batch being taken back to its maker.
  void releaseTaken();
  // On the receive thread: whether the receive queue is at its byte or entry limit (or captured callbacks wait
  // for room), warning once when it reaches it; reports the best-effort drops once it has room again.
  bool receiveQueueFull();
  // On the receive thread: a best-effort message dropped at the byte limit, the count reported at most once a
  // second (and when the queue has room again).
  void countBestEffortDrop();
  void reportBestEffortDrops();
  // Counts a finished round of the receive thread and wakes the threads waiting for one.
  void noteRoundHandled();
  // Sets a thread's stopped flag and wakes waitForShutdown, which waits for it.
  void noteStopped(std::atomic<bool>& stopped);
  // Sets the thread's running flag and wakes the starter, which waits for it.
  void announceRunning(std::atomic<bool>& activated);
  void awaitRunning(std::atomic<bool> const& activated);

  std::atomic<bool> myStopSendThread{false};
  std::atomic<bool> myStopReceiveThread{false};
  std::atomic<bool> mySendThreadActivated{false};
  std::atomic<bool> myReceiveThreadActivated{false};
  // Each I/O thread says here that it runs, and that it has stopped; the starter and the shut-down wait for that
  // without polling.
  std::mutex myStartMutex;
  std::condition_variable myThreadStarted;
  // The receive thread's finished rounds, for threads that wait for what it handles.
  // The receive thread counts a round without a lock and takes it only to wake threads that wait (seq_cst: a waiter
  // that counts itself after the look at the count sees the new count).
  mutable std::mutex myRoundMutex;
  std::condition_variable myRoundHandled;
  std::atomic<std::uint64_t> myHandledRounds{0};
  std::atomic<int> myRoundWaiters{0};
  bool myAsynchronous = false;
  bool myCallbacksInReceiveThread = false;
  std::atomic<bool> mySendBlocked{false};
  // The packet the best-effort socket would not take: it goes first once the socket is writable (set and taken
  // under the connection lock; read without it only to decide whether to wait).
  std::atomic<DtQueuePacket*> myHeldSend{nullptr};
  std::atomic<bool> mySendSleeping{false};
  // The caller left messages in the reliable connection's bundle: the send thread sends them after its linger if
  // the caller does not first.
  std::atomic<bool> myGathered{false};
  bool myOwnEchoKinds[256] = {};
  std::vector<int> myReceiveSelect;
  std::thread myReceiveThread;
  std::thread mySendThread;
  // Their ids, which each thread records itself as it begins: other threads ask whether they are one of them
  // while the thread objects are still being assigned.
  std::atomic<std::thread::id> myReceiveThreadId{};
  std::atomic<std::thread::id> mySendThreadId{};
  std::thread::id receiveThreadId() const { return myReceiveThreadId.load(std::memory_order_relaxed); }
  std::thread::id sendThreadId() const { return mySendThreadId.load(std::memory_order_relaxed); }
  int mySendEvent[2] = {-1, -1};
  int myReceiveEvent[2] = {-1, -1};
  int myWakeReceive[2] = {-1, -1};
  float myIOPeriod = 0;
  float myTickWaitPeriod = 0;
  // RTI_tcpBufferSize and RTI_maxUdpPacketSize, taken with the RID's parameters (0: no limit). The reliable one
  // comes down to what the hubrelay takes once its Connect names that (a reconnect may set it from the receive
  // thread).
  std::atomic<unsigned long> myTcpLimit{0};
  unsigned long myOwnTcpLimit = 0;
  unsigned long myUdpLimit = 0;
  unsigned int myMaxIOQueue = 0;
  unsigned int myMaxIOCount = 0;
  unsigned int mySendCount = 0;
  // The caller's side of the bundles, read and written for every message: on cache lines of their own, away from the
  // fields the send and receive threads write for every packet and message. The caller's best-effort bundle holds
  // messages (set and cleared under the producer lock).
  alignas(64) std::atomic<bool> myBestEffortGathered{false};
  std::atomic<bool> myReliableBundled{false};
  // The caller's bundle and where it goes (under the producer lock), and the best-effort socket it follows: its
  // bundle size, or 0 where it does not bundle (found again when the connection changes).
  std::unique_ptr<DtMsgBundler> myCallerBundle;
  QORRti::DtInetAddr myCallerBundleAddress;
  DtRtiConnection const* myCallerBundleConn = nullptr;
  unsigned long myCallerBundleSize = 0;
  // The caller's reliable bundle (under the producer lock), its size (the TCP socket's bundle size, 0 where that
  // socket does not bundle or compresses) and whether it holds messages (set and cleared under the producer lock).
  std::unique_ptr<DtMsgBundler> myReliableBundle;
  unsigned long myReliableBundleSize = 0;
  // When the caller's previous reliable send ended (the caller's thread only): a send that follows within the
  // gather window is part of a burst.
  std::chrono::steady_clock::time_point myLastReliableSend{};
  // When a reliable message was last found lone (under the producer lock). One that the direct path could not take
  // is queued and marks no end of a send: without this, every message of a burst would then be found lone and be
  // queued alone.
  std::chrono::steady_clock::time_point myLastReliableLone{};
  // When the previous best-effort message was given to send (under the producer lock), and whether messages gathered
  // into an open bundle came after it: the mark is then taken when the caller closes the bundle.
  std::chrono::steady_clock::time_point myLastBestEffortSend{};
  bool myBestEffortMarkStale = false;
  // Serialises the producers of the single-producer send ring: the federate's thread, the receive thread while
  // it processes messages, and the federate manager's waits that tick without the service-call lock. Taken for every
  // message, it has its cache line to itself: the send thread reads the queue's pointer for every packet.
  alignas(64) std::mutex mySendProducerMutex;
  alignas(64) std::unique_ptr<QORRti::DtLockfreeQueue<DtQueuePacket*>> mySendQueue;
  std::unique_ptr<DtPacketReturn> mySendReturn;
  alignas(64) std::unique_ptr<QORRti::DtLockfreeQueue<DtQueuePacket*>> myReceiveQueue;
  std::unique_ptr<DtPacketReturn> myReceiveReturn;
  // The batch of received messages being gathered (under the connection lock) and its most messages: one entry
  // of the receive queue carries them, one hand-over instead of one per message (fewer hand-offs between the
  // threads on the hot paths, as issue 33 asked).
  DtQueuePacket* myReceiveBatch = nullptr;
  static constexpr unsigned int theReceiveBatchMessages = 64;
  std::atomic<unsigned int> myReceiveQueueCount{0};
  // The consuming thread's batch being taken, the next of its messages, and a number that changes with every
  // batch taken (a message taken out of a batch goes back only into that same batch). On a cache line of their
  // own: the receive thread writes the fields around them for every message, and each take would wait for the line.
  alignas(64) DtQueuePacket* myTaken = nullptr;
  std::size_t myTakenNext = 0;
  std::uint64_t myTakenSerial = 0;
  // The priority lane of received messages (see DtTakesPriorityLane): taken before the receive queue, as issue 86
  // asked (the dorazad's answers go ahead of data in every queue they pass). Filled under the connection lock, taken
  // on the consuming thread; its count is read without the lock.
  std::mutex myLaneMutex;
  std::deque<std::unique_ptr<DtRtiMsg>> myLane;
  std::atomic<std::size_t> myLaneCount{0};
  // The most the lane holds: a full lane holds reading back, as a full receive queue does.
  static constexpr std::size_t theMaxLane = 4096;
  // Marks a message taken from the lane: it belongs to no batch.
  static constexpr std::uint64_t theLaneSlot = ~std::uint64_t{0};
  // A wake-up is in the receive event pipe (or about to be): further signals need no write, and a look that
  // finds the queue empty needs no read while none is.
  alignas(64) std::atomic<bool> myReceiveSignalled{false};
  std::atomic<bool> myRelConnAlive{true};
  std::atomic<bool> myConnectionLost{false};
  // Only the federate's thread reads and sets it.
  bool myLossReported = false;
  unsigned int myNextRelConn = 0;
  unsigned int myIOQueueIndicator = 0;
  unsigned int myReceiveLowWater = 0, myReceiveHighWater = 0;
  bool myReceiveOverflowWarn = true;
  std::atomic<std::size_t> myReceiveQueueBytes{0};
  std::atomic<std::size_t> mySendQueueBytes{0};
  std::atomic<std::size_t> myMaxSendQueueBytes{theDefaultMaxSendQueueBytes};
  // Only producers under the producer lock, and the waiting caller, read and set it.
  std::atomic<bool> mySendBytesWarn{true};
  std::atomic<std::size_t> myMaxReceiveQueueBytes{theDefaultMaxReceiveQueueBytes};
  // Model 1: until when (steady clock, nanoseconds) the federate's thread reads the connections itself; the
  // receive thread keeps off them until then.
  std::atomic<std::int64_t> myWaiterLease{0};
  // Set for good once a read on the federate's thread failed.
  std::atomic<bool> myWaiterReadsOff{false};
  // The federate's thread only: until when it leaves a burst to the receive thread, and when its last read
  // while waiting found a message.
  std::chrono::steady_clock::time_point myWaiterBackOffUntil{};
  unsigned int myWaiterBusyLooks = 0;
  // Set while the receive thread reads a pass of its own, for the federate's thread to tell it from a short hold of
  // the connections by another thread.
  std::atomic<bool> myReceivePassOn{false};
  unsigned int mySpinCredit = 4;
  unsigned int mySpinTrials = 0;
  std::chrono::steady_clock::time_point myLastWaiterRead{};
  // An evoke's look that found nothing to read (its poll saw no descriptor ready, its read took nothing): the pass
  // count it saw and its thread. The wait that follows at once, with no pass between, starts with its sleep or spin
  // instead of the same poll again.
  std::uint64_t myEmptyLookPass = 0;
  std::thread::id myEmptyLookThread{};
  // Passes over the connections, by any thread (under the connection lock), and the last pass that a poll showed
  // had nothing to read on any path.
  std::atomic<std::uint64_t> myReadPasses{0};
  std::atomic<std::uint64_t> myIdlePass{0};
  // Set by the receive thread when a full receive queue kept it from reading; the federate's thread wakes it.
  std::atomic<bool> myReceiveHeldBack{false};
  // Receive thread only.
  bool myReceiveBytesWarn = true;
  std::chrono::steady_clock::time_point myLastFullWarning{};
  unsigned long myBestEffortDrops = 0;
  std::chrono::steady_clock::time_point myLastDropReport{};
  unsigned int mySendLowWater = 0, mySendHighWater = 0;
  bool mySendOverflowWarn = true;
  unsigned long myReliableDrops = 0;
  bool myWaitIOPeriodForBundling = false;
  int myModel = 0;
  // Model 2: the receive thread waits for the service-call lock, and the turns it has taken.
  std::atomic<int> myReceiveWantsService{0};
  std::atomic<std::uint64_t> myReceiveTurns{0};
  // Model 2, receive thread only: it queued work for the federate's thread, which is told once the lock is free;
  // the receive queue had no room for the callbacks captured.
  bool myHandOverPending = false;
  bool myCallbacksWaitRoom = false;
  // Set once the federate manager is handed over; the receive thread also reads it without a lock.
  std::atomic<bool> myCallbackQueueActive{false};
  // Registered in (and owned by) the wrapper chain while active.
  DtCallbackCapture* myCallbackQueue = nullptr;
  // The handler of captured callbacks (kind 108) is registered once, by init.
  bool myCallbackMsgHandled = false;
  // Federate's thread, under the service-call lock: the serial number up to which captured callbacks are dropped,
  // the same for the reflections of objects known as a class and of objects whose discovery was undone at its
  // delivery, and the callbacks set aside while a service waited.
  unsigned long myDropCapturedThrough = 0;
  std::unordered_map<std::uint64_t, unsigned long> myDropReflectionsThrough;
  // Pruned as it is read: an entry is done with once a later reflection of its object comes.
  mutable std::unordered_map<std::uint64_t, unsigned long> myDropObjectThrough;
  std::deque<std::unique_ptr<DtRtiMsg>> mySetAside;
  // Both threads may find the primary broken; only one repairs it at a time.
  QORRti::DtMutex myRepairMutex;
  // Held while a thread uses the connections and while they are made or closed, so that neither thread
  // reads a connection another one is replacing. Recursive: a pass may close the connection it found broken.
  QORRti::DtMutex myConnMutex;
};
