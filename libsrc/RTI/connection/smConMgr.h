#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "connectMgr.h"
#include "rtiSmSocket.h"
#include "smConnection.h"

class DtRtiShmQNetMgr;

// The connection manager of a process on the host's shared-memory queue: one shared-memory connection serves as
// the reliable and the best-effort connection. In client mode (LRCs, the dorazad) it finds or starts the host's
// queue manager program and subscribes with an id the queue assigns; in queue-manager mode it creates and resets
// the queue itself as subscriber 0. The manager is synchronous: it runs on the thread that ticks and waits; only
// a federate of processing model 3, which takes its callbacks without evoking, gets a reader thread that
// processes the queue under the service-call lock: without it such a federate (HLA_IMMEDIATE, which the standard
// calls back without evoking) got no callback and sent no heartbeat until it evoked.
class DtSmConnectionMgr : public DtConnectionMgr {
 public:
  // The queue manager program of this LRC's generation.
  static char const* const theQueueManagerProgram;

  DtSmConnectionMgr(DtRIDParameters* params, bool forFederate, std::shared_ptr<DtStewardLrcClient> client);
  ~DtSmConnectionMgr() override;

  // Allocates the manager; DtConnectionMgr::create initialises it.
  static DtConnectionMgr* create(DtRIDParameters* params, bool forFederate, std::shared_ptr<DtStewardLrcClient> client);
  // Makes and initialises a client manager at once (as DtConnectionMgr::create would); null when init fails.
  static DtConnectionMgr* createClient(DtRIDParameters* params, bool forFederate,
                                       std::shared_ptr<DtStewardLrcClient> client);
  // The queue manager's side; null when the queue could not be created.
  static DtSmConnectionMgr* createQMgr(DtRIDParameters* params, unsigned int queueLength, unsigned int payloadSize,
                                       bool, bool takeover, bool forFederate,
                                       std::shared_ptr<DtStewardLrcClient> client, DtRtiShmQNetMgr* netMgr);

  int send(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address) override;
  bool flush() override;
  bool processConnection(DtRtiConnection* connection, QORRti::DtTransportType transport) override;
  bool processConnections() override;
  bool tickWhileReading(unsigned int limit) override;
  DtRtiMsg* getMessage() override;
  int readFileDescriptor(QORApi::TransportationType) override { return -1; }
  bool setupSelectParams(std::vector<int>&) override { return false; }
  void setMsgFactory(MsgFactory* factory) override;
  void listenToMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const& iface) override;
  void dropMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const& iface) override;
  void forceDropMulticastGroup(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const& iface) override;
  void connectFederation(DtLogicalTimeFactory* factory, QORRti::DtString fedExName, unsigned long fedHandle,
                         int fedExHandle) override;
  bool repairFederationConnection() override;
  void disconnectFederation() override;
  bool doWait(double seconds) override;
  int initConnections() override;
  DtRtiConnection* bestEffortConn() override { return mySharedMemConn; }
  DtRtiConnection* reliableConn() override { return mySharedMemConn; }
  bool hasTransport(QORRti::DtTransportType transport) override;
  void setFederateMgr(DtConnectionOwner* mgr) override;

  virtual void initQMgr(unsigned int queueLength, unsigned int payloadSize, bool reliable, bool takeover);
  virtual DtRtiMsg* getMessageWithNetInfo(QORRti::DtInetAddr* address, QORRti::DtTransportType* transport,
                                          unsigned int* priority);
  // The destination of the message read last (kept for the queue manager only).
  virtual QORRti::DtInetAddr getLastDestAddr() { return myLastDestAddr; }
  virtual QORRti::DtTransportType getLastTransportType() { return myLastTransportType; }
  virtual DtSmRtiConnection* sharedMemConn() { return mySharedMemConn; }
  virtual void setNetConnMgr(DtRtiShmQNetMgr* manager) { myNetConnMgr = manager; }
  virtual bool sm_shutdown(bool force);
  virtual unsigned int subscriberCount();
  virtual void startSharedMemMgr();
  virtual bool createSharedMemConn();

  // Handshake statuses between a federate and the queue manager, beside the dorazad's own 0 to 2: whether the
  // dorazad has handshaken on the queue, and the answer that it has.
  static constexpr unsigned int theDorazadQuery = 3;
  static constexpr unsigned int theDorazadPresent = 4;

  QORRti::DtString const& sharedMemName() const { return mySharedMemName; }
  // The program and arguments startSharedMemMgr runs.
  QORRti::DtString queueManagerPath() const;
  std::vector<QORRti::DtString> queueManagerArguments() const;

 private:
  void sendEnrollment(unsigned long fedHandle, unsigned long fedExHandle, unsigned int action);
  void sendMcastConfigure(QORRti::DtInetAddr const& group, QORRti::DtInetAddr const& iface, unsigned long flag);
  void destroySharedMemConn();
  // A request only the dorazad answers goes out once the dorazad is on the queue, or is said to be missing.
  bool awaitsDorazad(DtRtiMsg const& message) const;
  void awaitDorazadOnQueue();
  [[noreturn]] void failBrokenSharedMemory();
  // Processing model 3: what arrives is handled, and the federate called back, on the reader thread. The manager is
  // otherwise synchronous, and a federate that asked for immediate callbacks would get none without evoking.
  bool readsOnOwnThread() const;
  void readerLoop();
  void stopReader();

  // The connection and its socket are owned here, outside the base's connections, which stay empty.
  std::unique_ptr<DtRtiSmSocket> mySharedMemSocket;
  std::unique_ptr<DtSmRtiConnection> myOwnedConn;
  DtSmRtiConnection* mySharedMemConn;
  QORRti::DtString mySharedMemName;
  // Why the queue could not be attached the last time, for the error that ends the attempts.
  QORRti::DtString myQueueFailure;
  DtRtiShmQNetMgr* myNetConnMgr;
  bool myIsQMgr;
  unsigned int myQueueLength;
  unsigned int myPayloadSize;
  bool myReliableDelivery;
  bool myTakeover;
  QORRti::DtInetAddr myLastDestAddr;
  QORRti::DtTransportType myLastTransportType;
  std::thread myReader;
  std::atomic<bool> myReaderStop{false};
  bool myLossReported = false;
  bool myDorazadAsked = false;
  // The flush that opens a tick, for the read that follows it (see processConnections): still to be looked at,
  // the sequence number it saw, and whether it left nothing behind.
  struct TickFlush {
    bool fresh = false;
    unsigned long sequence = 0;
    bool all = true;
  } myTickFlush;
  // Held by the reader thread while it waits on the connection, and by whoever replaces the connection.
  std::mutex myConnUse;
  // A read that took a message found the connection working: after one, the state (a clock read and the queue's
  // words) is looked at before a read only once in theTrustedTurns reads; a read that took none looks at it itself.
  // So for sends: after one the queue took, the state is looked at before a send once in theTrustedTurns sends.
  // (Relaxed atomics: a reader thread and the federate's thread may each read or send.)
  static constexpr unsigned int theTrustedTurns = 64;
  std::atomic<bool> myLastReadTook{false};
  std::atomic<unsigned int> myTrustedReads{0};
  std::atomic<bool> myLastSendTaken{false};
  std::atomic<unsigned int> myTrustedSends{0};
  // Whether the connection's state is to be looked at now, after a read or send that did (true) or did not work.
  static bool lookAtState(std::atomic<bool> const& lastWorked, std::atomic<unsigned int>& trusted);
};
