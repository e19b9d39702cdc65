#pragma once

// What the federation execution and its FOM module distributor thread hand each other: commands (front end
// to thread), events (thread to front end, run there by processResults()), and requests that change which
// events the thread produces. Everything travels as an owned pointer through a locked queue.

#include <QOR/qzutil/qzString.h>
#include <QOR/qzutil/qzThreadSafeQueue.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "execFileTable.h"
#include "rtiMsgs.h"

class DtFedExec;
class DtAsyncFileDistributorRunnable;

class DtDistributorThreadEvent {
 public:
  DtDistributorThreadEvent() = default;
  DtDistributorThreadEvent(DtDistributorThreadEvent const&) = default;
  DtDistributorThreadEvent& operator=(DtDistributorThreadEvent const&) = default;
  virtual ~DtDistributorThreadEvent() = default;
  virtual std::unique_ptr<DtDistributorThreadEvent> clone() const = 0;
  // Events of the same dynamic class are equal: a prototype list holds one per class.
  virtual bool operator==(DtDistributorThreadEvent const& other) const;
  virtual void processResults() {}
};

// Asks the thread to add (or remove) a prototype of one of its event lists.
class DtDistribFunctorChangeRequest : public DtDistributorThreadEvent {
 public:
  enum EventType {
    RequestedModulesArrived = 0,
    FedFileRequests = 1,
    FileReceived = 2,
    PushFedFileToFederates = 3,
    PushFedFileToSingleFederate = 4,
    TakeFile = 5,
    UploadFedFileToExec = 6,
    NumEventLists = 7,
    OnExit = 8
  };
  DtDistribFunctorChangeRequest(int type, DtDistributorThreadEvent const& prototype, bool add, int kind = 0,
                                bool flag = false);
  DtDistribFunctorChangeRequest(DtDistribFunctorChangeRequest const& other);
  DtDistribFunctorChangeRequest& operator=(DtDistribFunctorChangeRequest const& other);
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;

  int eventType() const { return myType; }
  bool add() const { return myAdd; }
  DtDistributorThreadEvent const& prototype() const { return *myPrototype; }

 private:
  int myType;
  bool myAdd;
  std::unique_ptr<DtDistributorThreadEvent> myPrototype;
  int myKind;
  bool myFlag;
};

// Base of the commands: the thread runs the call operator.
class DtFedExecDistribFunctor : public DtDistributorThreadEvent {
 public:
  virtual void operator()(DtAsyncFileDistributorRunnable& runnable) = 0;
};

// Base of the prototype events.
class DtDistribFunctor : public DtDistributorThreadEvent {
 public:
  virtual void operator()(DtAsyncFileDistributorRunnable& runnable) = 0;
};

// An event bound to its federation execution. A clone is always empty: collected data is never cloned, so a
// registered event is a prototype that the thread clones and fills.
class DtFedexDistributionEvent : public DtDistribFunctor {
 public:
  explicit DtFedexDistributionEvent(DtFedExec* exec) : myFedExec(exec) {}
  void operator()(DtAsyncFileDistributorRunnable&) override {}
  DtFedExec* fedExec() const { return myFedExec; }

 protected:
  DtFedExec* myFedExec;
};

// The thread asks the front end to request modules from a federate.
class DtFedFileRequestMsgEvent : public DtFedexDistributionEvent {
 public:
  using DtFedexDistributionEvent::DtFedexDistributionEvent;
  using DtFedexDistributionEvent::operator();
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void processResults() override;
  void operator()(std::vector<QORRti::DtString> const& names, unsigned long federateHandle);
  std::vector<QORRti::DtString> const& names() const { return myNames; }
  unsigned long federateHandle() const { return myFederateHandle; }

 private:
  std::vector<QORRti::DtString> myNames;
  unsigned long myFederateHandle = 0;
};

// Requested modules are complete in the distributor's table.
class DtRequestedModulesArrivedEvent : public DtFedexDistributionEvent {
 public:
  using DtFedexDistributionEvent::DtFedexDistributionEvent;
  using DtFedexDistributionEvent::operator();
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void processResults() override;
  void operator()(std::vector<QORRti::DtString> const& names);
  std::vector<QORRti::DtString> const& names() const { return myNames; }

 private:
  std::vector<QORRti::DtString> myNames;
};

// Files handed over to the federation execution; a null record names a file that was not complete.
class DtFedExTakeFileEvent : public DtFedexDistributionEvent {
 public:
  using Files = std::map<QORRti::DtString, DtExecFileRecord>;
  using DtFedexDistributionEvent::DtFedexDistributionEvent;
  using DtFedexDistributionEvent::operator();
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void processResults() override;
  void operator()(Files const& files);
  Files const& files() const { return myFiles; }

 private:
  Files myFiles;
};

// A file to send to every federate. The contents stay those of the record the event holds.
class DtPushFedFileToFederatesEvent : public DtFedexDistributionEvent {
 public:
  using DtFedexDistributionEvent::DtFedexDistributionEvent;
  using DtFedexDistributionEvent::operator();
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void processResults() override;
  void operator()(QORRti::DtString const& name, int size, char const* data);
  // Keeps the contents alive until the event has been processed.
  void keep(DtExecFileRecord record) { myRecord = std::move(record); }
  QORRti::DtString const& name() const { return myName; }
  int size() const { return mySize; }
  char const* data() const { return myData; }

 protected:
  QORRti::DtString myName;
  int mySize = 0;
  char const* myData = nullptr;
  DtExecFileRecord myRecord;
};

// A file to send to one federate.
class DtPushFedFileToSingleFederateEvent : public DtPushFedFileToFederatesEvent {
 public:
  using DtPushFedFileToFederatesEvent::DtPushFedFileToFederatesEvent;
  using DtPushFedFileToFederatesEvent::operator();
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void processResults() override;
  void operator()(QORRti::DtString const& name, int size, char const* data, unsigned long federateHandle);
  unsigned long federateHandle() const { return myFederateHandle; }

 private:
  unsigned long myFederateHandle = 0;
};

// Modules a federate asked for; nothing is done with them on the front end.
class DtFileRequestedEvent : public DtFedexDistributionEvent {
 public:
  using DtFedexDistributionEvent::DtFedexDistributionEvent;
  using DtFedexDistributionEvent::operator();
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  virtual void operator()(std::vector<QORRti::DtString> const& names);
  std::vector<QORRti::DtString> const& names() const { return myNames; }

 private:
  std::vector<QORRti::DtString> myNames;
};

// A block the thread received, handed to the federation execution's block handler on the front end.
class DtFileReceivedEvent : public DtFedexDistributionEvent {
 public:
  using DtFedexDistributionEvent::DtFedexDistributionEvent;
  using DtFedexDistributionEvent::operator();
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void processResults() override;
  virtual void operator()(DtFomModuleDistributionMsg const& msg);
  DtFomModuleDistributionMsg const* message() const { return myMsg.get(); }

 private:
  std::unique_ptr<DtFomModuleDistributionMsg> myMsg;
};

// --- Commands.

// Fetch modules from a federate.
class DtGetFileFromDistributorCmd : public DtFedExecDistribFunctor {
 public:
  DtGetFileFromDistributorCmd(std::vector<QORRti::DtString> const& names, unsigned long federateHandle)
      : myNames(names), myFederateHandle(federateHandle) {}
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void operator()(DtAsyncFileDistributorRunnable& runnable) override;
  void processResults() override;
  std::vector<QORRti::DtString> const& names() const { return myNames; }
  unsigned long federateHandle() const { return myFederateHandle; }

 private:
  std::vector<QORRti::DtString> myNames;
  unsigned long myFederateHandle;
};

// One block of a module for the executive.
class DtDistributionMsgCmd : public DtFedExecDistribFunctor {
 public:
  DtDistributionMsgCmd(unsigned long source, DtFomModuleDistributionMsg const& msg);
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void operator()(DtAsyncFileDistributorRunnable& runnable) override;

 private:
  std::unique_ptr<DtFomModuleDistributionMsg> myMsg;
  unsigned long mySource;
};

// A federate asks for modules.
class DtFomModuleRequestMsgCmd : public DtFedExecDistribFunctor {
 public:
  DtFomModuleRequestMsgCmd(unsigned long source, DtFomModuleRequestMsg const& msg);
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void operator()(DtAsyncFileDistributorRunnable& runnable) override;

 private:
  std::unique_ptr<DtFomModuleRequestMsg> myMsg;
  unsigned long mySource;
};

// Hand complete files over to the federation execution.
class DtFedexTakeFileCmd : public DtFedExecDistribFunctor {
 public:
  using Files = DtFedExTakeFileEvent::Files;
  DtFedexTakeFileCmd(unsigned long connection, Files const& files) : myFiles(files), myConnection(connection) {}
  static std::unique_ptr<DtFedexTakeFileCmd> createNamesOnlyTakeFileEvent(DtFedExec* exec,
                                                                          std::vector<QORRti::DtString> const& names);
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void operator()(DtAsyncFileDistributorRunnable& runnable) override;

 private:
  Files myFiles;
  unsigned long myConnection;
};

// Forget files, after a merge failed.
class DtFedexRemoveFileCmd : public DtFedExecDistribFunctor {
 public:
  DtFedexRemoveFileCmd(unsigned long connection, std::vector<QORRti::DtString> const& names)
      : myNames(names), myConnection(connection) {}
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void operator()(DtAsyncFileDistributorRunnable& runnable) override;

 private:
  std::vector<QORRti::DtString> myNames;
  unsigned long myConnection;
};

// Push a module to one federate of the federation.
class DtPushFilesToAllFederatesCmd : public DtFedExecDistribFunctor {
 public:
  DtPushFilesToAllFederatesCmd(QORRti::DtString const& name, char const* data, unsigned long size,
                               unsigned int federateHandle)
      : myData(data), mySize(size), myName(name), myFederateHandle(federateHandle) {}
  std::unique_ptr<DtDistributorThreadEvent> clone() const override;
  void operator()(DtAsyncFileDistributorRunnable& runnable) override;

 private:
  char const* myData;
  unsigned long mySize;
  QORRti::DtString myName;
  unsigned int myFederateHandle;
};
