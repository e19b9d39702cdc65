#pragma once

#include "lrcGeneration.h"

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzLockfreeQueue.h>
#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <RTI/Enums.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "connection.h"
#include "connectionClients.h"
#include "metadata.h"
#include "msgCallbackMgr.h"
#include "msgFactory.h"

class DtRIDParameters;
class DtLogicalTimeFactory;
class DtMessageThrottle;
class DtStewardLrcClient;
class DtBitMask;
class DtConnectConfirmMsg;

// One multicast group membership of the best-effort socket, counted per group.
struct DtMulticastEntry {
  DtMulticastEntry(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const& iface, int count)
      : groupAddr(group), interfaceAddr(iface), refCount(count) {}
  QORRti::DtInetAddr groupAddr;
  QORRti::DtInetAddr interfaceAddr;
  int refCount;
};

// The component's one gateway to RTI protocol traffic: owns the reliable (TCP) and best-effort (UDP)
// connections, stamps, numbers and writes outgoing messages, reads and dispatches incoming ones to the
// handlers registered per kind, and keeps the federate-ambassador wrapper chain. This class is the
// synchronous manager: all its work runs on the thread that calls tick and wait.
class DtConnectionMgr {
 public:
  using MsgFactory = DtMessageFactory<DtRtiMsg, DtRtiMsgKind, DtNetMsgHeader>;
  using Handler = DtMsgHandler<DtRtiMsg>;
  using Creator = DtConnectionMgr* (*)(DtRIDParameters*, bool, std::shared_ptr<DtStewardLrcClient>);

  DtConnectionMgr(DtRIDParameters* params, bool forFederate, std::shared_ptr<DtStewardLrcClient> client);
  DtConnectionMgr(DtConnectionMgr const&) = delete;
  DtConnectionMgr& operator=(DtConnectionMgr const&) = delete;
  virtual ~DtConnectionMgr();

  // The user creator wins over the internal one; without either, a synchronous manager. Null when the
  // manager's init fails (it is deleted).
  static DtConnectionMgr* create(DtRIDParameters* params, bool forFederate, std::shared_ptr<DtStewardLrcClient> client);
  static void setCreatorFunction(Creator creator);
  static void setInternalCreatorFunction(Creator creator);

  // 0, or -1 when a required connection failed to open.
  virtual int init(DtRIDParameters* params);
  virtual void initParams(DtRIDParameters* params);
  // The largest message the hubrelay's Connect says it takes on the reliable connection.
  virtual void forwarderLimitLearned(unsigned long) {}
  virtual void enableSmartForwarding(bool level, bool internalWhenDorazad, int maxFederates);
  virtual DtRIDParameters* params() { return myParams; }
  virtual void setFederateMgr(DtConnectionOwner* mgr) { myFedMgr = mgr; }
  virtual void shutdown();
  virtual bool isShuttingDown() { return mySendStopped && myReceiveStopped; }
  virtual void setFederateAmbassador(QORApi::FederateAmbassador* ambassador);

  // Sending. Each returns the byte count the connection reports (0 when nothing was written).
  virtual int send(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address);
  virtual int sendStamped(DtRtiMsg& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address);
  virtual int sendStampedAnonymous(DtRtiMsg& message, QORRti::DtTransportType transport,
                                   QORRti::DtInetAddr const& address);
  virtual int sendAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address);
  virtual int sendDirectedAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport, unsigned long federate,
                                    QORRti::DtInetAddr const& address);
  virtual int sendStampedAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport,
                                   QORRti::DtInetAddr const& address);
  virtual int sendDirectedStampedAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport, unsigned long federate,
                                           QORRti::DtInetAddr const& address);
  virtual int sendDirectedStampedAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport,
                                           DtBitMask* destinations, QORRti::DtInetAddr const& address);
  virtual int sendStampedAnonymousAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport,
                                            QORRti::DtInetAddr const& address);
  virtual int sendDirectedStampedAnonymousAndDelete(DtRtiMsg* message, QORRti::DtTransportType transport,
                                                    unsigned long federate, QORRti::DtInetAddr const& address);
  virtual void sendLoopback(DtRtiMsg* message);
  virtual bool flush();
  virtual bool drainBacklog(double seconds);
  // Closes the reliable connection now, inside the call that ends the connection, so that a drain that stopped
  // moving reaches the federate: returns the bytes it left undelivered (0 when everything went or nothing was
  // open). The destructor closes what is still open, with a warning only.
  std::uint64_t closeReliableConnection();

  // Throttle delegation; no effect without a throttle.
  virtual void activateTransmitDelay();
  virtual bool delayTransmit();
  virtual void testTransmitDelay();
  virtual void activateAutoProvideDelay();
  virtual bool delayAutoProvide();
  virtual void testAutoProvideDelay();
  virtual void processThrottledMessages();
  virtual void flushThrottledMessages();

  virtual void incrementServiceCallCount() { ++myServiceCallCount; }
  virtual unsigned long serviceCallCount() { return myServiceCallCount; }
  virtual void setProcessingTick(bool on);
  virtual bool processingTick() { return myProcessingTick; }
  virtual void setEvokingCallbacks(bool on) { myEvokingCallbacks = on; }
  virtual bool evokingCallbacks() { return myEvokingCallbacks; }

  // Receiving.
  virtual bool tick();
  // A tick that goes on while messages come, at most `limit` of them, and sends what they queued in one flush:
  // the answers to messages that arrived together leave together. For a single-threaded server loop (the
  // dorazad); the asynchronous manager ticks once.
  virtual bool tickWhileReading(unsigned int limit);
  virtual bool processConnectionsInCallback() { return tick(); }
  // Whether another thread than the caller reads and handles received messages (the receive thread of models 2
  // and 3): a caller waiting for an answer then only has to let go of the service-call lock.
  virtual bool handledElsewhere() { return false; }
  // Whether the caller handles messages for the federate without being its thread (the receive thread of model
  // 2, whose callbacks wait for the federate's evoke): a service made on the federate's behalf that waits for an
  // answer is left to the federate's own thread, as only this thread would read the answer.
  virtual bool handlesForFederateThread() const { return false; }
  // Where another thread handles the received messages: how many rounds it has finished, and a wait of at most
  // the seconds until it finishes one after the count given (a thread waiting for an answer looks again then).
  // Here, without such a thread, a round is never counted and the wait is a short sleep.
  virtual std::uint64_t handledRounds() const { return 0; }
  virtual void waitHandled(std::uint64_t seen, double seconds);
  // Reads and handles what has arrived, on the caller's thread; true when it found work (false also where it
  // cannot tell).
  virtual bool readHere() { return tick(); }
  virtual bool processConnection(DtRtiConnection* connection, QORRti::DtTransportType transport);
  virtual bool processConnections();
  // processConnections without its flush: one message from each connection at most.
  bool readConnections();
  // What a round of reads found on each path (a message, or a change of the connection's state).
  struct ReadRound {
    bool bestEffort = false;
    bool reliable = false;
  };
  // readConnections reading only the paths asked for: a caller that streams from one path leaves the idle one
  // alone for a while.
  ReadRound readConnections(bool bestEffort, bool reliable);
  // The caller owns the message.
  virtual DtRtiMsg* getMessage();
  // The queue owns the message.
  virtual void addPendingMsg(DtRtiMsg* message);
  virtual bool processPendingMsg();
  virtual DtRtiMsg* nextPendingMsg();
  bool isPendingMsgQueueEmpty() { return myPendingMsgs.empty(); }
  virtual void emptyPendingMsgList();
  virtual void updateBufferSizes();
  // 8 when the message went to the time-ordered queue, else 0; nothing is done with a message of another
  // federation execution than the bound one.
  virtual int handleMsg(DtRtiMsg& message);
  // Whether the message belongs to another federation execution than the bound one (never while unbound).
  // Inline: asked of every message handled (issue 110).
  bool ofAnotherExecution(DtRtiMsg const& message) {
    // The handle first: bound, it is set, and the name is not looked at twice for every message.
    if (myFedExHandle == 0 && myFedExName.isEmpty()) return false;
    return !message.netHeader()->isForExec(myFedExTag, static_cast<unsigned short>(myFedExHandle));
  }
  virtual int processMsg(DtRtiMsg const& message);
  virtual int momProcessMsg(DtRtiMsg const& message);
  virtual int readFileDescriptor(QORApi::TransportationType type);

  virtual void addMsgCallback(DtRtiMsgKind kind, Handler handler, void* data, bool mom);
  virtual void removeMsgCallback(DtRtiMsgKind kind, Handler handler, void* data, bool mom);
  virtual void addWildcardMsgCallback(Handler handler, void* data, bool mom);
  virtual void removeWildcardMsgCallback(Handler handler, void* data, bool mom);

  virtual DtRtiConnection* reliableConn() { return myReliableConn.get(); }
  virtual DtRtiConnection* bestEffortConn() { return myBestEffortConn.get(); }
  virtual QORRti::DtTransportType internalTransportType() { return myInternalTransportType; }
  // The read descriptors of the best-effort and primary sockets, where present; true when any was added.
  virtual bool setupSelectParams(std::vector<int>& descriptors);
  virtual bool hasTransport(QORRti::DtTransportType transport);

  // A new message of the kind, or null for a kind without a send creator.
  virtual DtRtiMsg* create(DtRtiMsgKind kind);
  virtual void setMsgFactory(MsgFactory* factory);
  virtual MsgFactory* msgFactory() { return myMsgFactory; }

  virtual void listenToMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const& iface);
  virtual void dropMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const& iface);
  virtual void forceDropMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const& iface);

  virtual void connectFederation(DtLogicalTimeFactory* factory, QORRti::DtString fedExName, unsigned long fedHandle,
                                 int fedExHandle);
#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
  // The 1516-2000 and HLA 1.3 federate's ambassador travels with the connection: the callbacks of the federation
  // go to it.
  virtual void connectFederation(QORApi::FederateAmbassador* ambassador, DtLogicalTimeFactory* factory,
                                 QORRti::DtString fedExName, unsigned long fedHandle, int fedExHandle);
#endif
  virtual bool repairFederationConnection();
  virtual void prepareToDisconnect() { myDisconnectPending = true; }
  virtual void disconnectFederation();

  // The service-call lock between the federate's thread and a derived manager's receive thread.
  virtual bool lockServiceCall();
  virtual void unlockServiceCall();
  // Whether the calling thread holds the lock (through lockServiceCall or enterServiceCall).
  virtual bool serviceCallLocked();
  virtual bool enterServiceCall();
  virtual void exitServiceCall();
  virtual bool inServiceCall();

  virtual QORApi::FederateAmbassador* fedAmb() { return myFedAmbChain->first(); }
  virtual void addFedAmbWrapper(QORRti::DtString const& name, DtFedAmbWrapper* wrapper);
  virtual bool addFedAmbWrapperAtFront(QORRti::DtString const& name, DtFedAmbWrapper* wrapper);
  virtual DtFedAmbWrapper* removeFedAmbWrapper(QORRti::DtString const& name);
  // The queue that captures callbacks for the federate's thread in processing model 2, or null.
  virtual DtCallbackCapture* callbackCapture() const { return nullptr; }

  virtual unsigned long connectionId() { return myConnectionId; }
  virtual unsigned long fedHandle() { return myFedHandle; }
  virtual unsigned long fedExHandle() { return myFedExHandle; }
  virtual QORRti::DtString fedExName() { return myFedExName; }
  virtual void setFederateHandle(unsigned long handle);
  virtual DtLogicalTimeFactory* logicalTimeFactory(unsigned long fedExHandle);
  virtual void addLogicalTimeFactory(unsigned long fedExHandle, DtLogicalTimeFactory* factory);
  virtual void removeLogicalTimeFactory(unsigned long fedExHandle);
  virtual DtConstrainedMsgQueue* msgQueue() { return myMsgQueue; }
  virtual void setMsgQueue(DtConstrainedMsgQueue* queue) { myMsgQueue = queue; }
  virtual DtRetractRecorder* retractList() { return myRetractList; }
  virtual void setRetractList(DtRetractRecorder* list) { myRetractList = list; }

  virtual bool wait(double seconds, bool relinquishLock);
  virtual void yield();

  virtual bool saveInProgress() { return mySaveInProgress; }
  virtual void setSaveInProgress(bool on) { mySaveInProgress = on; }
  virtual bool restoreInProgress() { return myRestoreInProgress; }
  virtual void setRestoreInProgress(bool on) { myRestoreInProgress = on; }
  virtual bool saveRestoreInProgress() { return mySaveInProgress || myRestoreInProgress; }

  virtual void setMetadataControl(DtMetadataTypes_e type, bool on);
  virtual bool isMetadataEnabled(DtMetadataTypes_e type);

  virtual void sendShutdownForwarderMsg();
  virtual unsigned long sequenceNumber() { return mySequenceNumber; }
  virtual void incrementSequenceNumber() { ++mySequenceNumber; }
  virtual bool doWait(double seconds);

  virtual int initConnections();
  virtual bool createBestEffortConn();
  virtual void destroyBestEffortConn();
  virtual bool createRelConn();
  virtual void destroyRelConn();
  virtual int createAncillaryRelConns();
  virtual void destroyAncillaryRelConn(DtRtiConnection* connection);
  virtual void destroyAncillaryRelConns();
  virtual unsigned long ancillaryReliableConnsCount() { return myReliableConns.size(); }
  // No datagram socket, and every reliable connection handed out all it read and emptied the kernel's buffer.
  bool readsDrained() const;
  virtual bool checkRelConn();
  virtual void processReadResult(int status);

  virtual int sendStampedUtilityFunction(DtRtiMsg* message, QORRti::DtTransportType transport, bool andDelete,
                                         bool anonymous, QORRti::DtInetAddr const& address);

  bool allProvideUpdateRequestsDelayed() const { return myAllProvideDelayed; }
  DtConnectionOwner* fedMgr() { return myFedMgr; }
  DtMessageThrottle* throttle() { return myThrottle.get(); }
  bool forFederate() const { return myForFederate; }

  static constexpr double theReportReadErrorInterval = 300.0;

 protected:
  // The federation execution's name and its tag change together.
  void bindFedExName(QORRti::DtString const& name) {
    myFedExName = name;
    myFedExTag = DtFedExTag(name);
  }
  // The connection's socket goes with it: connections never own their sockets.
  struct OwnedConnection {
    std::unique_ptr<DtMsgSocket> socket;
    std::unique_ptr<DtRtiConnection> connection;
  };

  // Write the message to the best-effort or the primary connection, adding the metadata items switched on.
  int writeBestEffort(DtRtiMsg const& message, QORRti::DtInetAddr const& address, bool mcastItem);
  int writeReliable(DtRtiMsg const& message);
  void traceSent(DtRtiMsg const& message, QORRti::DtTransportType transport, int result, bool reliable,
                 QORRti::DtInetAddr const& address);
  // Adds (or rewrites) the transport-type and multicast-address items that are switched on.
  void addSendMetadata(DtRtiMsg const& message, QORRti::DtTransportType used, QORRti::DtInetAddr const* mcast);
  // Under smart forwarding through the dorazad, the destination list of a directed send.
  void attachDestinations(DtRtiMsg* message, unsigned long federate, DtBitMask* destinations, bool useSet);
  QORRti::DtString brokenConnectionText() const;
  // Why the best-effort connection could not be made, with what would mend it.
  std::string bestEffortFailureText(bool atJoin) const;
  // What the socket said when the best-effort connection last failed.
  std::string myBestEffortFailure;
  void failBrokenPrimary();
  bool heldHere() const;
  // Blocks until one of the descriptors is readable or the time passes; sleeps the time when there is none.
  static void waitReadable(std::vector<int> const& fds, double seconds);
  void leaveAllGroups();
  void leaveGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const& iface, bool forced);
  // Handshake on a freshly opened primary connection: waits for the peer's Connect and confirms it.
  bool completeHandshake();
  // The settings every ConnectConfirm carries, with its two connection handles.
  void fillConnectConfirm(DtConnectConfirmMsg& confirm, unsigned long original, unsigned long final) const;
  // Tells the distributed UDP forwarder that this federate joins (flag 0) or leaves (1) a group.
  void announceMembership(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const& iface, unsigned long flag);
  std::unique_ptr<DtTcpMsgSocket> openTcp(QORRti::DtInetAddr const& address, int port);

  MsgFactory* myMsgFactory;
  OwnedConnection myBestEffort;
  OwnedConnection myReliable;
  // Views of the two owned connections, for speed and for the accessors.
  std::unique_ptr<DtRtiConnection>& myBestEffortConn = myBestEffort.connection;
  std::unique_ptr<DtRtiConnection>& myReliableConn = myReliable.connection;
  // The primary first, then the ancillary forwarder connections (owned here).
  std::list<DtRtiConnection*> myReliableConns;
  std::list<OwnedConnection> myAncillary;
  DtRIDParameters* myParams;
  DtConnectionOwner* myFedMgr;
  std::map<QORRti::DtInetAddr, std::unique_ptr<DtMulticastEntry>> myMcastGroups;
  std::unique_ptr<DtCallbackChain> myFedAmbChain;
  DtDfltMsgFactory myDefaultMsgFactory;
  DtMessageCallbackManager<DtRtiMsg, DtRtiMsgKind> myMsgCallbacks;
  DtMessageCallbackManager<DtRtiMsg, DtRtiMsgKind> myMomMsgCallbacks;
  QORRti::DtTransportType myInternalTransportType;
  bool myTransportTypeMetadata;
  bool myMcastAddrMetadata;
  std::map<unsigned long, DtLogicalTimeFactory*> myTimeFactories;
  DtConstrainedMsgQueue* myMsgQueue;
  DtRetractRecorder* myRetractList;
  QORRti::DtLockfreeMpmcQueue<DtRtiMsg*> myPendingMsgs;
  bool mySaveInProgress;
  bool myRestoreInProgress;
  bool myDisconnectPending;
  unsigned long myConnectionId;
  QORRti::DtString myFedExName;
  // The header tag of myFedExName, worked out when it is bound: every message is stamped or filtered by it.
  DtFedExTag myFedExTag;
  unsigned long myFedExHandle;
  // The receive thread drops its own echoes by it while a join or resignation sets it.
  std::atomic<unsigned long> myFedHandle;
  unsigned long myReceivedMsgNumber;
  unsigned long mySequenceNumber;
  std::vector<unsigned long> myProcessingStack;
  std::unique_ptr<DtMessageThrottle> myThrottle;
  bool myAllProvideDelayed;
  std::unique_ptr<QORRti::DtMutex> myServiceCallMutex;
  unsigned int myLockService;
  unsigned int myInService;
  std::atomic<std::thread::id> myLockOwner{};
  QORRti::DtClock myClock;
  std::shared_ptr<DtStewardLrcClient> myAssistantClient;
  bool myForFederate;
  unsigned long myVersionErrorCount;
  double myNextVersionReport;
  unsigned long mySizeErrorCount;
  double myNextSizeReport;
  unsigned long myServiceCallCount;
  bool myProcessingTick;
  bool myEvokingCallbacks;
  bool myDispatching;
#if defined(QOR_LRC_13)
  // The HLA 1.3 API has no connection-lost callback: once the primary connection broke, every pass says so, as
  // a pass that found no connection to read would report success to a federate that has lost its federation.
  bool myPrimaryBroken = false;
#endif
  // Handed between the federate's thread and the I/O threads.
  std::atomic<bool> myShutdownRequested;
  std::atomic<bool> mySendStopped;
  std::atomic<bool> myReceiveStopped;
  unsigned long myTickCount;
  std::uint64_t myUndeliveredAtClose = 0;  // what the last close of the reliable connection could not deliver
  // The views of received messages being handled on this thread, innermost first (see DtHandledView).
  DtHandledView* myHandledViews = nullptr;

  static Creator theCreator;
  static Creator theInternalCreator;
};
