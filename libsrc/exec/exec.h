#pragma once

#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "droppedMsgReport.h"

// The connection the dorazad serves, as the assistant describes it: only its forwarder port and optional further
// forwarder are used.
using DtRtiConnectionInfoDataPair = std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;

class DtConnectionMgr;
class DtRIDParameters;
class DtRtiMsg;
class DtCreateMsg;
class DtDestroyMsg;
class DtDisconnectMsg;
class DtDorAzadHandshakeMsg;
class DtJoinMsg;
class DtListFederationsMsg;
class DtQueueFullMsg;
class DtReconnectMsg;
class DtRidTestRequestMsg;
class DtFedExec;
class DtForwarderFaultManager;
class DtMulitcastDiscoveryMgr;
namespace DtDestroyRequestTail {
struct Tail;
}
namespace QORRti {
class DtFilePrinter;
}

// The federation executive of one dorazad process: owns the connection through which LRCs and
// forwarders reach it and the table of federation executions, answers the requests that concern the
// executive as a whole and drives the executions. Cooperative: everything runs on the thread of run().
class DtDorAzad {
 public:
  using Creator = DtDorAzad* (*)(DtRIDParameters*, std::shared_ptr<QORRti::DtFilePrinter>, bool,
                                 DtRtiConnectionInfoDataPair const&);
  using FedExCallback = void (*)(DtFedExec*, void*);
  using TickCallback = void (*)(void*);
  using TickWithExecCallback = void (*)(DtDorAzad const&, void*);
  using LogFileCallback = void (*)(QORRti::DtFilename const&, void*);

  // A tick registration: user data, function, interval and next due time (0 when made). The observer manager keeps
  // its registrations in sets of these, ordered by user data, then function; interval and due time take no part.
  struct DtTickCallbackInfo {
    void* data;
    TickCallback fn;
    double interval;
    double nextDue;
    bool operator<(DtTickCallbackInfo const& o) const {
      return std::make_pair(data, reinterpret_cast<void*>(fn)) < std::make_pair(o.data, reinterpret_cast<void*>(o.fn));
    }
  };
  struct DtTickWithExecCallbackInfo {
    void* data;
    TickWithExecCallback fn;
    double interval;
    double nextDue;
    bool operator<(DtTickWithExecCallbackInfo const& o) const {
      return std::make_pair(data, reinterpret_cast<void*>(fn)) < std::make_pair(o.data, reinterpret_cast<void*>(o.fn));
    }
  };

  static DtDorAzad* create(DtRIDParameters* params, std::shared_ptr<QORRti::DtFilePrinter> printer, bool autoExit,
                           DtRtiConnectionInfoDataPair const& connection);
  static void setCreatorFunction(Creator creator);
  static bool shutdownSignalCaught() { return theShutdownSignalCaught.load(); }
  static void caughtShutdownSignal() { theShutdownSignalCaught.store(true); }

  DtDorAzad(DtRIDParameters* params, std::shared_ptr<QORRti::DtFilePrinter> printer, bool autoExit,
            DtRtiConnectionInfoDataPair const& connection);
  virtual ~DtDorAzad();
  DtDorAzad(DtDorAzad const&) = delete;
  DtDorAzad& operator=(DtDorAzad const&) = delete;

  virtual void shutdownForwarderIfCreated();
  virtual void checkVersion(QORRti::DtString const& version) const;
  virtual void processCreate(DtCreateMsg const& msg);
  virtual void processDestroy(DtDestroyMsg const& msg);
  virtual void processListFederations(DtListFederationsMsg const& msg);
  virtual void processJoin(DtJoinMsg const& msg);
  virtual void processDisconnect(DtDisconnectMsg const& msg);
  virtual void processQueueFull(DtQueueFullMsg const& msg);
  virtual void processReconnect(DtReconnectMsg const& msg);
  // The execution always takes the dorazad's own connection manager; the first argument is not used.
  virtual DtFedExec* createFedEx(DtConnectionMgr* connectionMgr, std::vector<unsigned int> const& crcs,
                                 QORRti::DtString const& name, QORRti::DtString const& timeImpl, int fomType,
                                 std::vector<QORRti::DtString> const& modules, QORRti::DtString const& momModule,
                                 int handle, DtRIDParameters* params, unsigned int momCrc);
  virtual bool exists(QORRti::DtString const& name) const;
  virtual void destroyFederationByName(QORRti::DtString const& name, bool respond, bool force);
  // Removes the federation execution unless it still has federates (and force is false); the destroy answer's
  // flag: 0 destroyed, 1 none of that name, 2 federates joined.
  unsigned long destroyFederation(QORRti::DtString const& name, bool force);
  virtual void listFederates() const;
  virtual void parseDeleteCommand(QORRti::DtString const& command, unsigned int& handle, QORRti::DtString& name) const;
  virtual bool deleteFederate(unsigned int handle, QORRti::DtString const& name);
  virtual void processUpdateNotifyLevel(QORRti::DtNotifyLevelType level);
  virtual void exit() { myExitRequested = true; }
  virtual void enableLogging();
  virtual void run();
  // True when the connection manager had work.
  virtual bool tick(bool skipCallbacks = false);
  virtual void wait(double seconds);
  // The loop's spin after work: looks, yielding the processor between looks, until something is there to read
  // (true: the next tick takes it) or until the given time or a yield that kept the loop off the processor for
  // long (false).
  bool lookForWork(std::chrono::steady_clock::time_point until);
  // Fills myPollSet with the connections' descriptors and the module distributors' one; false when there are
  // no connections to look at.
  bool pollSet(int distributed);

  virtual void addFedExCreatedCallback(FedExCallback fn, void* data);
  virtual void removeFedExCreatedCallback(FedExCallback fn, void* data);
  virtual void addFedExDestroyedCallback(FedExCallback fn, void* data);
  virtual void removeFedExDestroyedCallback(FedExCallback fn, void* data);
  virtual void addLogFileNameUpdatedCallback(LogFileCallback fn, void* data);
  virtual void removeLogFileNameUpdatedCallback(LogFileCallback fn, void* data);
  virtual void addTickCallback(TickCallback fn, void* data, double interval);
  virtual void removeTickCallback(TickCallback fn, void* data);
  virtual void addTickCallback(TickWithExecCallback fn, void* data, double interval);
  virtual void removeTickCallback(TickWithExecCallback fn, void* data);

  // With the create's request number where the create carried one, so that its creator can match the answer.
  virtual void sendCreateResponseMsg(unsigned long destination, unsigned long flag, QORRti::DtString const& error,
                                     DtDestroyRequestTail::Tail const* request = nullptr);
  virtual void sendDestroyResponseMsg(QORRti::DtString const& name, unsigned long flag);
  // The answer to a numbered destroy request, carrying its number back.
  virtual void sendDestroyResponseMsg(QORRti::DtString const& name, unsigned long flag,
                                      DtDestroyRequestTail::Tail const& request);
  virtual void sendReportFederationsMsg(unsigned long destination, std::vector<QORRti::DtString> const& names,
                                        std::vector<QORRti::DtString> const& timeImpls);
  // A join response (kind 6) filled from the thirteen values; the dorazad itself sends only the refusal of a
  // join to a federation it does not have.
  virtual void sendJoinResponseMsg(unsigned long destination, unsigned short requestId, unsigned long federateHandle,
                                   QORRti::DtString const& federateName, unsigned long fedExHandle,
                                   QORRti::DtString const& fullFedExName, QORRti::DtString const& timeImplName,
                                   unsigned int crc, bool allowNetworkTest, bool networkTestEnabled,
                                   std::vector<QORRti::DtString> const& fomModules, unsigned int errorCode,
                                   QORRti::DtString const& errorText);
  virtual void ridRequestCb(DtRidTestRequestMsg const& msg);
  virtual void dorAzadToForwarderHandshake();
  virtual void sendDorAzadHandshakeMsg(unsigned long destination, unsigned long status);
  virtual void processDorAzadHandshakeMsg(DtDorAzadHandshakeMsg const& msg);
  virtual void performMulticastDiscovery(bool responder);
  virtual void removeDroppedFederateConnections();
  // 0 started (or no verdict before the deadline), 1 the pipe failed, 2 not found or shutting down.
  virtual int startHubrelay(DtRIDParameters* params);

  // Before each message: during the handshake with the forwarder, what comes besides it is kept for afterwards.
  void beforeMessage(DtRtiMsg const& msg);

  DtConnectionMgr* connectMgr() { return myConnMgr.get(); }
  DtRIDParameters* params() const { return myParams; }
  DtFedExec* fedExec(QORRti::DtString const& name);
  DtFedExec* fedExec(QORRti::DtString const& name) const;
  std::map<QORRti::DtString, std::unique_ptr<DtFedExec>> const& fedExecs() const { return myFedExecsByName; }
  int processQuit() const;
  bool forwarderStarted() const { return myForwarderStarted; }
  // True once the reliable connection to the forwarder is gone for good: no federate can reach this dorazad any
  // more, and run returns.
  bool forwarderLost() const { return myForwarderLost; }
  // The same for the forwarder, or for the shared-memory queue found damaged or gone.
  bool connectionLost() const { return myForwarderLost || myQueueLost; }
  std::map<unsigned long, double> const& droppedConnections() const { return myDroppedConnections; }
  DtForwarderFaultManager* faultManager() { return myFaultManager.get(); }
  // The program that startHubrelay runs and its arguments, for the given parameters.
  virtual QORRti::DtString hubrelayProgram() const;
  std::vector<QORRti::DtString> hubrelayArguments(DtRIDParameters* params) const;

 protected:
  // How long run() waits for a first federation when auto-exit is on.
  void setNoFederationPeriod(double seconds) { myNoFederationPeriod = seconds; }
  void cleanupConstructorException();
  void construct();
  void sendAndDelete(DtRtiMsg* msg);
  // Runs one step and reports what it throws: one bad message or federation never ends the executive.
  template <class Step>
  bool guarded(char const* where, Step step);

  // A registration: the function and its user data.
  struct DtFedExCallbackInfo : std::pair<FedExCallback, void*> {
    using std::pair<FedExCallback, void*>::pair;
  };
  struct DtLogFileNameCallbackInfo : std::pair<LogFileCallback, void*> {
    using std::pair<LogFileCallback, void*>::pair;
  };

  std::unique_ptr<DtConnectionMgr> myConnMgr;
  std::map<QORRti::DtString, std::unique_ptr<DtFedExec>> myFedExecsByName;
  std::map<unsigned long, DtFedExec*> myFedExecsByHandle;
  // Messages that came while the handshake with the forwarder ran, before the handlers were there: on the shared
  // queue federates may already be talking. They are handled once the handlers are in place; without a handler
  // they were lost, and their senders' creates and joins went unanswered.
  bool myHoldingForHandshake = false;
  std::vector<std::unique_ptr<DtRtiMsg>> myHeldForHandshake;
  int myNextFedExHandle;
  bool myForwarderStarted;
  std::list<DtFedExCallbackInfo> myCreatedCallbacks;
  std::list<DtFedExCallbackInfo> myDestroyedCallbacks;
  std::list<DtTickCallbackInfo> myTickCallbacks;
  std::list<DtTickWithExecCallbackInfo> myTickWithExecCallbacks;
  std::list<DtLogFileNameCallbackInfo> myLogFileCallbacks;
  QORRti::DtClock myClock;
  int myHandshakeState;
  double myNextHeartbeat;
  std::unique_ptr<DtForwarderFaultManager> myFaultManager;
  std::unique_ptr<DtMulitcastDiscoveryMgr> myDiscoveryMgr;
  std::map<unsigned long, double> myDroppedConnections;
  DtDroppedMsgReport myDropReports;
  DtRIDParameters* myParams;
  bool myAutoExit;
  bool myExitRequested;
  std::shared_ptr<QORRti::DtFilePrinter> myLogPrinter;
  DtRtiConnectionInfoDataPair myConnectionInfo;
  QORRti::DtString myLocalHostName;
  double myNoFederationPeriod;
  bool myForwarderInUse = false;
  bool myForwarderLost = false;
  bool myQueueLost = false;
  std::vector<int> myPollDescriptors;
  std::vector<pollfd> myPollSet;

  static std::atomic<bool> theShutdownSignalCaught;
  static Creator theCreator;
};

// Writes "QOR dorazad caught signal <n>\nExiting...\n" to standard output and sets the shutdown flag.
extern "C" void unixShutdownSignalHandler(int signal);
