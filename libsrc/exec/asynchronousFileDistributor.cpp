#include "asynchronousFileDistributor.h"

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <RTI/Exception.h>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cassert>
#include <chrono>
#include <exception>
#include <typeinfo>

#include "fedExec.h"

namespace {

std::string narrow(std::wstring const& text) {
  std::string out;
  for (wchar_t c : text) out.push_back(static_cast<char>(c));
  return out;
}

void popup(QORRti::DtString const& text) { DtAssistantPopupHelper::popupAssistantMessage(text, QORRti::DtFatal); }

}  // namespace

std::shared_ptr<DtAsyncFileDistributorRunnable> DtAsyncFileDistributorRunnable::create(DtFedExec* exec) {
  return std::make_shared<DtAsyncFileDistributorRunnable>(exec);
}

DtAsyncFileDistributorRunnable::DtAsyncFileDistributorRunnable(DtFedExec* exec)
    : DtFileDistributor(exec ? static_cast<unsigned int>(exec->fedExHandle()) : 0, 0,
                        exec ? exec->fedExName() : QORRti::DtString()),
      myFedExec(exec) {}

DtAsyncFileDistributorRunnable::~DtAsyncFileDistributorRunnable() {
  // A runnable whose thread never started has nothing to wait for.
  if (!myStarted.load() || myFinished.load()) return;
  requestStop();
  // Checked every 0.1 s until the thread has ended: the thread still uses this object until then.
  while (!awaitFinished(0.1)) {
  }
}

void DtAsyncFileDistributorRunnable::run() {
  myStarted.store(true);
  try {
    while (!stopWanted()) {
      processInternalCommands();
      while (executeCommand()) {
      }
      // The 10 ms pause ends early when work is posted (issue 110: federation management as fast as the peer's).
      // Mends a fault too: with a fixed sleep a distributed create after a refused one went unanswered.
      waitForWork(0.01);
    }
  } catch (...) {
    report(std::current_exception());
  }
  // The exit event is queued before the flag is set: the destructor, free to go once it sees the flag, deletes
  // the result queue the event would still be pushed into.
  if (myExitEvent) pushResult(myExitEvent->clone());
  {
    std::lock_guard<std::mutex> lock(myWorkMutex);
    myFinished.store(true);
  }
  myThreadFinished.notify_all();
}

bool DtAsyncFileDistributorRunnable::awaitFinished(double seconds) {
  if (!myStarted.load()) return true;
  std::unique_lock<std::mutex> lock(myWorkMutex);
  return myThreadFinished.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return myFinished.load(); });
}

void DtAsyncFileDistributorRunnable::wakeThread() {
  {
    std::lock_guard<std::mutex> lock(myWorkMutex);
    myWorkPending = true;
  }
  myWorkPosted.notify_one();
}

void DtAsyncFileDistributorRunnable::waitForWork(double seconds) {
  std::unique_lock<std::mutex> lock(myWorkMutex);
  myWorkPosted.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return myWorkPending; });
  myWorkPending = false;
}

int DtAsyncFileDistributorRunnable::resultsReadyDescriptor() {
  // One for the process, made at first use and kept for its life: every distributor signals the same wait.
  static int const descriptor = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return descriptor;
}

void DtAsyncFileDistributorRunnable::drainResultsReady() {
  int const fd = resultsReadyDescriptor();
  std::uint64_t count = 0;
  if (fd >= 0 && ::read(fd, &count, sizeof count) < 0) count = 0;
}

void DtAsyncFileDistributorRunnable::pushResult(std::unique_ptr<DtDistributorThreadEvent> event) {
  myResults.push_back(std::move(event));
  int const fd = resultsReadyDescriptor();
  std::uint64_t const one = 1;
  if (fd >= 0 && ::write(fd, &one, sizeof one) < 0) return;  // already signalled past its limit: still readable
}

void DtAsyncFileDistributorRunnable::report(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (rti1516e::Exception const& e) {
    std::string text = narrow(e.what());
    QORRti::DtWarn << "dorazad caught exception: " << text << "\nExiting...\n";
    popup(QORRti::DtString("Distributor caught exception: ") + text.c_str() + "\nExiting...");
  } catch (QORRti::DtTemplatedException<1> const& e) {
    QORRti::DtFatal << "Distributor caught internal exception: " << DtInitialException(e).what().string()
                    << "\nExiting...\n";
    if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose << e;
  } catch (QORRti::DtException const& e) {
    popup(QORRti::DtString("Distributor caught internal exception: ") + DtInitialException(e).what() + "\nExiting...");
    if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose << e;
  } catch (std::exception const& e) {
    popup(QORRti::DtString("Distributor caught std::exception: ") + e.what() + "\nExiting...");
  } catch (...) {
    popup("Distributor caught unrecognized exception.\nExiting...");
  }
}

void DtAsyncFileDistributorRunnable::postCommand(std::unique_ptr<DtFedExecDistribFunctor> command) {
  if (!command) return;
  myCommands.push_back(std::move(command));
  wakeThread();
}

void DtAsyncFileDistributorRunnable::postChange(int type, DtDistributorThreadEvent const& prototype) {
  myChanges.push_back(std::make_unique<DtDistribFunctorChangeRequest>(type, prototype, true));
  wakeThread();
}

void DtAsyncFileDistributorRunnable::setOnExitHandler(DtDistributorThreadEvent const& event) {
  postChange(DtDistribFunctorChangeRequest::OnExit, event);
}
void DtAsyncFileDistributorRunnable::registerUploadFedFileToExecEvent(DtDistribFunctor const& prototype) {
  postChange(DtDistribFunctorChangeRequest::UploadFedFileToExec, prototype);
}
void DtAsyncFileDistributorRunnable::registerFedFileRequestsEvent(DtDistribFunctor const& prototype) {
  postChange(DtDistribFunctorChangeRequest::FedFileRequests, prototype);
}
void DtAsyncFileDistributorRunnable::registerRequestedModulesArrivedEvent(DtDistribFunctor const& prototype) {
  postChange(DtDistribFunctorChangeRequest::RequestedModulesArrived, prototype);
}
void DtAsyncFileDistributorRunnable::registerTakeFileEvent(DtDistribFunctor const& prototype) {
  postChange(DtDistribFunctorChangeRequest::TakeFile, prototype);
}
void DtAsyncFileDistributorRunnable::registerPushFedFileToFederatesEvent(DtDistribFunctor const& prototype) {
  postChange(DtDistribFunctorChangeRequest::PushFedFileToFederates, prototype);
}
void DtAsyncFileDistributorRunnable::registerPushFedFileToSingleFederateEvent(DtDistribFunctor const& prototype) {
  postChange(DtDistribFunctorChangeRequest::PushFedFileToSingleFederate, prototype);
}

std::size_t DtAsyncFileDistributorRunnable::numPrototypes(int list) const {
  if (list < 0 || list >= DtDistribFunctorChangeRequest::NumEventLists) return 0;
  return myPrototypes[list].size();
}

// --- Thread side.

void DtAsyncFileDistributorRunnable::processInternalCommands() {
  while (std::unique_ptr<DtDistributorThreadEvent> event = myChanges.pop()) {
    if (auto* request = dynamic_cast<DtDistribFunctorChangeRequest*>(event.get()))
      changeCallbackEvents(*request);
    else
      QORRti::DtWarn << "DtAsyncFileDistributorThread: Received unknown internal command: " << typeid(*event).name()
                     << "\n";
  }
}

void DtAsyncFileDistributorRunnable::changeCallbackEvents(DtDistribFunctorChangeRequest const& request) {
  int type = request.eventType();
  if (type == DtDistribFunctorChangeRequest::OnExit) {
    myExitEvent = request.prototype().clone();
    return;
  }
  assert(type != DtDistribFunctorChangeRequest::NumEventLists);
  if (type < 0 || type >= DtDistribFunctorChangeRequest::NumEventLists) {
    QORRti::DtWarn << "Unrecognized Event Functor Change Request\n";
    return;
  }
  auto& list = myPrototypes[type];
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (**it == request.prototype()) {
      list.erase(it);
      break;
    }
  }
  if (request.add()) list.push_back(request.prototype().clone());
}

bool DtAsyncFileDistributorRunnable::executeCommand() {
  std::unique_ptr<DtDistributorThreadEvent> event = myCommands.pop();
  if (!event) return false;
  if (auto* command = dynamic_cast<DtFedExecDistribFunctor*>(event.get())) (*command)(*this);
  pushResult(std::move(event));
  signalFrontEnd();
  return true;
}

void DtAsyncFileDistributorRunnable::signalFrontEnd() {
  if (mySignal) (*mySignal)(*this);
}

namespace {
// Clones every prototype of the list that is an Event, fills it through call and hands it on.
template <class Event, class Prototypes, class Call, class Out>
void dispatch(Prototypes const& list, Call call, Out out) {
  for (auto const& prototype : list) {
    std::unique_ptr<DtDistributorThreadEvent> copy = prototype->clone();
    auto* event = dynamic_cast<Event*>(copy.get());
    if (!event) continue;
    call(*event);
    out(std::move(copy));
  }
}
}  // namespace

void DtAsyncFileDistributorRunnable::requestFedFileUploadToExec(unsigned long federateHandle,
                                                                std::vector<QORRti::DtString> const* names) {
  auto const& list = myPrototypes[DtDistribFunctorChangeRequest::FedFileRequests];
  if (list.empty() || !names) return;
  for (auto const& name : *names) {
    QORRti::DtString key = DtExecModuleKey(name);
    if (key.length() != 0) myAwaited[key].insert(federateHandle);
  }
  dispatch<DtFedFileRequestMsgEvent>(
      list, [&](DtFedFileRequestMsgEvent& e) { e(*names, federateHandle); },
      [&](std::unique_ptr<DtDistributorThreadEvent> e) { pushResult(std::move(e)); });
}

bool DtAsyncFileDistributorRunnable::sendFedFile(std::vector<QORRti::DtString> const& names,
                                                 unsigned long federateHandle) {
  // The standard MIM is served from the library's copy when no file of it is there: an installed dorazad has no
  // MIM file beside its programs, and a federate asking for it would wait in vain.
  for (auto const& name : names) {
    QORRti::DtString const key = DtExecModuleKey(name);
    if (key != "HLAstandardMIM.xml" || myModules.count(key)) continue;
    std::vector<char> contents;
    if (DtReadLocalModule(key, contents))
      myModules[key] = DtMakeExecFileRecord(key, contents, (static_cast<unsigned int>(contents.size()) +
                                                            DtFomModuleBlockSize - 1) / DtFomModuleBlockSize);
  }
  if (!DtFileDistributor::sendFedFile(names)) return false;
  auto const& list = myPrototypes[DtDistribFunctorChangeRequest::PushFedFileToFederates];
  for (auto const& name : names) {
    DtExecFileRecord record = sharedRecord(QORRti::DtFilename::stripPath(QORRti::DtFilename(name)));
    // A file still arriving is listed too; its contents have holes until its last block is in.
    if (!record || !record->complete) continue;
    dispatch<DtPushFedFileToSingleFederateEvent>(
        list,
        [&](DtPushFedFileToSingleFederateEvent& e) {
          e(record->name, static_cast<int>(record->size), record->data, federateHandle);
          e.keep(record);
        },
        [&](std::unique_ptr<DtDistributorThreadEvent> e) { pushResult(std::move(e)); });
  }
  return true;
}

void DtAsyncFileDistributorRunnable::fedFileUploaded(QORRti::DtString const& name) {
  DtFileDistributor::fedFileUploaded(name);
  auto const& list = myPrototypes[DtDistribFunctorChangeRequest::RequestedModulesArrived];
  if (list.empty()) return;
  std::vector<QORRti::DtString> one{name};
  dispatch<DtRequestedModulesArrivedEvent>(
      list, [&](DtRequestedModulesArrivedEvent& e) { e(one); },
      [&](std::unique_ptr<DtDistributorThreadEvent> e) { pushResult(std::move(e)); });
}

void DtAsyncFileDistributorRunnable::processTakeFileCmd(DtFedExTakeFileEvent::Files& files) {
  auto const& list = myPrototypes[DtDistribFunctorChangeRequest::TakeFile];
  if (list.empty()) return;
  for (auto& entry : files) entry.second = takeFedFile(entry.first);
  dispatch<DtFedExTakeFileEvent>(
      list, [&](DtFedExTakeFileEvent& e) { e(files); },
      [&](std::unique_ptr<DtDistributorThreadEvent> e) { pushResult(std::move(e)); });
}

void DtAsyncFileDistributorRunnable::processPushFedFileToAllFederates(QORRti::DtString const& name, int size,
                                                                      char const* data, unsigned long) {
  auto const& list = myPrototypes[DtDistribFunctorChangeRequest::PushFedFileToFederates];
  dispatch<DtPushFedFileToFederatesEvent>(
      list, [&](DtPushFedFileToFederatesEvent& e) { e(name, size, data); },
      [](std::unique_ptr<DtDistributorThreadEvent>) {});
}

void DtAsyncFileDistributorRunnable::processFileRequested(DtFomModuleRequestMsg const& msg) {
  if (!fileRequested(msg)) return;
  std::vector<QORRti::DtString> names;
  msg.getFomModuleNames(names);
  for (auto const& name : names) {
    // The table and the disk are searched by base name only, and a name that names no file is refused (issue 19).
    QORRti::DtString key = DtExecModuleKey(name);
    if (key.length() == 0) {
      QORRti::DtWarn << "dorazad: FOM module request for \"" << name.string() << "\" from " << msg.sourceID()
                     << " names no file.\n";
      continue;
    }
    sendFedFile(std::vector<QORRti::DtString>{key}, msg.sourceID());
  }
}

bool DtAsyncFileDistributorRunnable::awaited(QORRti::DtString const& key, unsigned long federate) const {
  auto it = myAwaited.find(key);
  return it != myAwaited.end() && it->second.count(federate) != 0;
}

void DtAsyncFileDistributorRunnable::processFileReceived(DtFomModuleDistributionMsg const& msg) {
  QORRti::DtString key = DtExecModuleKey(msg.fomModuleName());
  // Only the modules this executive asked a federate for are taken from it: any connection could otherwise fill the
  // table with files of its choosing (and claim memory for their blocks). A name that names no file is refused by
  // the table with its own words.
  if (key.length() != 0 && msg.fullFedExName() == federationName() && !awaited(key, msg.sourceID())) {
    QORRti::DtWarn << "dorazad: block " << msg.seqNum() << " of FOM module \"" << msg.fomModuleName().string()
                   << "\" from " << msg.sourceID() << " refused: the dorazad did not ask that federate for it.\n";
    return;
  }
  bool complete = false;
  if (!fileReceived(msg, complete)) return;
  if (complete) {
    myAwaited.erase(key);
    if (DtFileInformation* info = record(key)) {
      info->complete = true;
      fedFileUploaded(key);
    }
  }
  // The received-block prototypes see every block; they stay on this thread: handing one to the front end would
  // post the block again.
  dispatch<DtFileReceivedEvent>(
      myPrototypes[DtDistribFunctorChangeRequest::FileReceived], [&](DtFileReceivedEvent& e) { e(msg); },
      [](std::unique_ptr<DtDistributorThreadEvent>) {});
}
