#pragma once

// The FOM module distributor of one federation execution. File loading, block reassembly and the file table
// run on a thread of their own so that they never stall the executive's tick: the federation execution posts
// commands, the thread answers with events that the federation execution pops and runs on its own thread.

#include <QOR/qzutil/qzRunnable.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "distributorThreadEvents.h"
#include "execFileTable.h"

class DtAsyncFileDistributorRunnable : public QORRti::DtRunnable, public DtFileDistributor {
 public:
  static std::shared_ptr<DtAsyncFileDistributorRunnable> create(DtFedExec* exec);
  explicit DtAsyncFileDistributorRunnable(DtFedExec* exec);
  // Waits (bounded) for a thread that runs; one that never started is not waited for.
  ~DtAsyncFileDistributorRunnable() override;

  void run() override;

  // Front end.
  std::unique_ptr<DtDistributorThreadEvent> getNextEvent() { return myResults.pop(); }
  void postCommand(std::unique_ptr<DtFedExecDistribFunctor> command);
  void setOnExitHandler(DtDistributorThreadEvent const& event);
  void registerUploadFedFileToExecEvent(DtDistribFunctor const& prototype);
  void registerFedFileRequestsEvent(DtDistribFunctor const& prototype);
  void registerRequestedModulesArrivedEvent(DtDistribFunctor const& prototype);
  void registerTakeFileEvent(DtDistribFunctor const& prototype);
  void registerPushFedFileToFederatesEvent(DtDistribFunctor const& prototype);
  void registerPushFedFileToSingleFederateEvent(DtDistribFunctor const& prototype);
  // Any change request (or other event) for the thread's internal queue.
  void postInternalCommand(std::unique_ptr<DtDistributorThreadEvent> request) {
    myChanges.push_back(std::move(request));
    wakeThread();
  }
  bool finished() const { return myFinished.load(); }
  // Waits at most the seconds given for a started thread to finish; true when it has (or never started).
  bool awaitFinished(double seconds);
  bool started() const { return myStarted.load(); }
  // Asks the thread to leave its loop at its next check, beside the thread object's own stop flag.
  void requestStop() {
    myStopRequested.store(true);
    wakeThread();
  }
  // The thread object's stop: the thread is woken from its wait for work, so that a stop (and the destroy of the
  // federation that waits for it) takes effect at once rather than at the end of the wait (issue 110).
  void stop() override { requestStop(); }
  // Readable while events of any distributor wait for the front end: the executive's wait includes it, so that
  // a thread's answer is handed on at once rather than at the wait's end (issue 110: federation management as
  // fast as the peer's). The front end still takes the results in its tick. Read it empty with drainResultsReady before looking at the events.
  static int resultsReadyDescriptor();
  static void drainResultsReady();
  // Prototypes of one list; read it only while the thread is not running.
  std::size_t numPrototypes(int list) const;

  // Thread side.
  virtual void requestFedFileUploadToExec(unsigned long federateHandle, std::vector<QORRti::DtString> const* names);
  using DtFileDistributor::sendFedFile;
  virtual bool sendFedFile(std::vector<QORRti::DtString> const& names, unsigned long federateHandle);
  void fedFileUploaded(QORRti::DtString const& name) override;
  void processInternalCommands();
  void changeCallbackEvents(DtDistribFunctorChangeRequest const& request);
  bool executeCommand();
  void signalFrontEnd();
  void processTakeFileCmd(DtFedExTakeFileEvent::Files& files);
  void processPushFedFileToAllFederates(QORRti::DtString const& name, int size, char const* data,
                                        unsigned long federateHandle);
  void processFileRequested(DtFomModuleRequestMsg const& msg);
  void processFileReceived(DtFomModuleDistributionMsg const& msg);
  // Whether the executive asked the federate for the module (by key).
  bool awaited(QORRti::DtString const& key, unsigned long federate) const;

 private:
  void postChange(int type, DtDistributorThreadEvent const& prototype);
  // The thread sleeps until work is posted (or the bound passes, for the thread object's own stop flag). With a
  // fixed 10 ms sleep between passes instead, a distributed create that followed a refused one went unanswered
  // ("no response from dorazad").
  void wakeThread();
  void waitForWork(double seconds);
  // Hands an event to the front end and wakes its wait.
  void pushResult(std::unique_ptr<DtDistributorThreadEvent> event);
  bool stopWanted() { return timeToStop() || myStopRequested.load(); }
  void report(std::exception_ptr error);

  // Module keys this executive asked for, with the federates asked: blocks of anything else are not kept.
  std::map<QORRti::DtString, std::set<unsigned long>> myAwaited;
  DtFedExec* myFedExec;
  std::atomic<bool> myFinished{false};
  std::atomic<bool> myStarted{false};
  std::atomic<bool> myStopRequested{false};
  std::mutex myWorkMutex;
  std::condition_variable myWorkPosted;
  std::condition_variable myThreadFinished;
  bool myWorkPending = false;
  std::unique_ptr<DtFedExecDistribFunctor> mySignal;
  std::unique_ptr<DtDistributorThreadEvent> myExitEvent;
  DtThreadSafeQueue<DtDistributorThreadEvent> myCommands;
  DtThreadSafeQueue<DtDistributorThreadEvent> myResults;
  DtThreadSafeQueue<DtDistributorThreadEvent> myChanges;
  std::vector<std::unique_ptr<DtDistributorThreadEvent>> myPrototypes[DtDistribFunctorChangeRequest::NumEventLists];
};
