// FOM modules of a federation execution: which module files it holds, fetching the missing ones through its
// distributor, reading and merging them at creation and at join, and handing files to federates that ask.

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzThreadedObject.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>
#include <QOR/wix/fedReader.h>
#include <QOR/wix/fedReader13.h>
#include <QOR/wix/fedReader1516.h>
#include <QOR/wix/fedReader1516e.h>
#include <QOR/wix/fomSorter.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <typeinfo>

#include "asynchronousFileDistributor.h"
#include "connectMgr.h"
#include "createRequestTail.h"
#include "fedExec.h"
#include "fomClassMgr.h"
#include "releaseMemory.h"
#include "rtiMsgs.h"
#include "rtiTemplateMsg.h"
#include "testInteraction.h"
#include "virERASupport.h"

namespace {

// Module reads kept for later federations. Every creation reads its modules again (each federation its own files),
// and reading the standard MIM alone took most of a creation's time. A read is kept only when it succeeded, wrote
// nothing on any notify stream (nothing of it is lost when it is not done again) and its object model is a plain
// one (copied whole); it is used again only for a read whose every input is the same: the file's name and bytes,
// the reader's format and strictness, the notify level it reads at and the streams' thresholds, every RID
// parameter's value (the fresh object model takes its defaults from them), the default resign action and the
// target's own interoperation setting. Then the copy equals what the read would give, and nothing else would have
// been said or changed.
class DtHeardPrinter : public QORRti::DtPrinter {
 public:
  void write(std::string const&, int, bool) override { heard.store(true, std::memory_order_relaxed); }
  std::atomic<bool> heard{false};
};

// Listens to the notify streams for the length of a read (a line of any thread counts: the read is then not kept).
class DtListenToNotifyStreams {
 public:
  DtListenToNotifyStreams() {
    for (QORRti::DtOutputStream* stream : streams()) stream->attachPrinter(&myPrinter);
  }
  ~DtListenToNotifyStreams() {
    for (QORRti::DtOutputStream* stream : streams()) stream->detachPrinter(&myPrinter);
  }
  DtListenToNotifyStreams(DtListenToNotifyStreams const&) = delete;
  DtListenToNotifyStreams& operator=(DtListenToNotifyStreams const&) = delete;
  bool heard() const { return myPrinter.heard.load(std::memory_order_relaxed); }

 private:
  static std::vector<QORRti::DtOutputStream*> streams() {
    return {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtDebug};
  }
  DtHeardPrinter myPrinter;
};

struct DtKeptModuleRead {
  std::string key;
  std::unique_ptr<DtFomClassMgr> fom;
};
std::mutex theKeptReadsMutex;
std::deque<DtKeptModuleRead> theKeptReads;
constexpr std::size_t theKeptReadsBound = 16;
constexpr std::size_t theLargestKeptModule = 4u << 20;

template <typename T>
void appendValue(std::string& key, T const& value) {
  key.append(reinterpret_cast<char const*>(&value), sizeof value);
}

void appendText(std::string& key, char const* text, std::size_t length) {
  appendValue(key, length);
  key.append(text, length);
}

std::string moduleReadKey(DtFileInformation const& record, QORRti::DtFomType type, unsigned int strict,
                          DtRIDParameters const& params, DtFomClassMgr const& target) {
  std::string key;
  appendText(key, record.name.c_str(), std::strlen(record.name.c_str()));
  appendValue(key, static_cast<int>(type));
  appendValue(key, strict);
  appendValue(key, QORRti::DtLoadNotifyLevel());
  for (QORRti::DtOutputStream const* stream :
       {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtDebug})
    appendValue(key, stream->threshold());
  appendValue(key, static_cast<int>(QORRti::DtFedTarget::defaultAutomaticResignAction()));
  appendValue(key, target.extend13and1516interop());
  for (auto const& entry : params.intRidParameters()) {
    appendText(key, entry.first.c_str(), std::strlen(entry.first.c_str()));
    appendValue(key, entry.second.currVal());
  }
  for (auto const& entry : params.floatRidParameters()) {
    appendText(key, entry.first.c_str(), std::strlen(entry.first.c_str()));
    appendValue(key, entry.second.currVal());
  }
  for (auto const& entry : params.stringRidParameters()) {
    appendText(key, entry.first.c_str(), std::strlen(entry.first.c_str()));
    appendText(key, entry.second.currVal().c_str(), std::strlen(entry.second.currVal().c_str()));
  }
  appendText(key, record.data, record.size);
  return key;
}

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// How long a creation waits for its module files, in response slices: 40 response intervals, 120 s at the
// default interval of 3 s, about as long as an unconfirmed join is kept.
double const theCreateWaitSlices = 200.0;

QORRti::DtString seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

unsigned int blocksFor(unsigned long size) { return static_cast<unsigned int>((size + 13999) / 14000); }

}  // namespace

void DtFedExec::forgetJoin(unsigned long connection) {
  myUploadRequested.erase(connection);
  myAwaitingUpload.erase(connection);
  myAwaitingMerge.erase(connection);
  myAnsweredConnections.erase(connection);
}

DtAsyncFileDistributorRunnable* DtFedExec::distributor() const { return myDistributor.get(); }
DtFomClassMgr const* DtFedExec::fom() const { return myFom.get(); }
std::map<QORRti::DtString, DtExecFileRecord> const& DtFedExec::fileInfos() const { return myFileInfos; }
std::vector<QORRti::DtString> const& DtFedExec::createFomModules() const { return myCreateFomModules; }

bool DtFedExec::fomModuleMerging() const { return myParams->fomModuleMerging() != 0; }

bool DtFedExec::distributeFedFiles() const {
  return myParams->internalMsgReliableWhenUsingDorazad() != 0 && myParams->distributeFedFile() != 0;
}

// --- Which files are known.

bool DtFedExec::doesCrcMatchKnownFomModuleCrc(QORRti::DtString const& name, unsigned int crc) const {
  auto known = myFomModuleCrcs.find(name);
  if (known != myFomModuleCrcs.end()) return known->second == crc;
  // The MOM module's CRC vouches for the MOM module only: a module whose contents differ from its announced CRC
  // would pass by matching the MOM module's (an empty file, CRC 0, whenever no MOM module is named).
  return myMomModuleName.length() != 0 && name == myMomModuleName && crc == myMomModuleCrc;
}

bool DtFedExec::isFomAvailable(QORRti::DtString const& name) {
  QORRti::DtString key = DtExecModuleKey(name);
  if (key.length() == 0) return false;
  bool crcCheck = myCrcCheckFedFile;
  auto held = myFileInfos.find(key);
  if (held != myFileInfos.end()) {
    if (crcCheck) {
      unsigned int crc = static_cast<unsigned int>(DtVirERASupport::crcOfBuff(held->second->data, held->second->size));
      if (!doesCrcMatchKnownFomModuleCrc(name, crc))
        throw QORRti::DtException(
            ("dorazad: During Create/Join a there was a CRC mismatch with " + name + "\n").string(),
            __PRETTY_FUNCTION__, __FILE__, __LINE__);
    }
    return true;
  }
  // Only the base name is looked for on the dorazad's disk: a name from a federate never walks its file system.
  std::vector<char> contents;
  if (!DtReadLocalModule(key, contents)) return false;
  unsigned int length = static_cast<unsigned int>(contents.size());
  if (crcCheck && !doesCrcMatchKnownFomModuleCrc(
                      name, static_cast<unsigned int>(DtVirERASupport::crcOfBuff(contents.data(), length))))
    throw QORRti::DtException(
        ("dorazad: During Create/Join a there was a CRC mismatch with Local File " + name + "\n").string(),
        __PRETTY_FUNCTION__, __FILE__, __LINE__);
  myFileInfos[key] = DtMakeExecFileRecord(key, contents, blocksFor(length));
  return true;
}

void DtFedExec::populateWithUnknownFoms(std::vector<QORRti::DtString>& unknown,
                                        std::vector<QORRti::DtString> const& names) {
  for (auto const& name : names)
    if (!isFomAvailable(name)) unknown.push_back(name);
}

bool DtFedExec::fedFileReady(QORRti::DtString const& name) const {
  auto const& files = myFileInfos;
  auto it = files.find(DtExecModuleKey(name));
  return it != files.end() && it->second && it->second->complete;
}

bool DtFedExec::fedFilesReady(std::vector<QORRti::DtString> const* names) const {
  if (!names) return true;
  for (auto const& name : *names)
    if (!fedFileReady(name)) return false;
  return true;
}

std::vector<QORRti::DtString> const* DtFedExec::addJoinFomModuleForConnection(
    unsigned long connection, std::vector<QORRti::DtString> const& modules) {
  if (!fomModuleMerging() || modules.empty()) return nullptr;
  std::vector<QORRti::DtString> fresh;
  for (auto const& name : modules) {
    bool known = myFomModuleNames.count(name) != 0;
    for (auto const& existing : myFomModules) known = known || existing == name;
    if (known)
      QORRti::DtVerbose << "DtFedEx: cannot add Join Fom Module " << name.string() << ",\n"
                        << "\ta module of that name already exists in this federation\n";
    else
      fresh.push_back(name);
  }
  if (fresh.empty()) return nullptr;
  auto& slot = myJoinFomModules[connection];
  // A new join on the connection: what an earlier join merged stays the federation's.
  myMergedJoins.erase(connection);
  slot = std::move(fresh);
  return &slot;
}

void DtFedExec::removeJoinFomModuleForConnection(unsigned long connection) {
  auto it = myJoinFomModules.find(connection);
  if (it == myJoinFomModules.end()) return;
  std::vector<QORRti::DtString> const names = std::move(it->second);
  myJoinFomModules.erase(it);
  myAwaitingMerge.erase(connection);
  bool const merged = myMergedJoins.erase(connection) != 0;
  for (auto const& name : names) {
    // Only a merged join put its modules on the federation's list.
    if (merged) {
      myFomModules.erase(std::remove(myFomModules.begin(), myFomModules.end(), name), myFomModules.end());
      myFomModuleNames.erase(name);
    }
    // A module that is nobody's any more takes its announced CRC with it, so a later joiner may bring another
    // module of that name.
    if (!moduleInUse(name)) myFomModuleCrcs.erase(name);
  }
}

bool DtFedExec::moduleOfFederation(QORRti::DtString const& name) const {
  if (myFomModuleNames.count(name)) return true;
  for (auto const& module : myFomModules)
    if (module == name) return true;
  return false;
}

bool DtFedExec::moduleInUse(QORRti::DtString const& name) const {
  if (moduleOfFederation(name) || name == myMomModuleName) return true;
  for (auto const& module : myCreateFomModules)
    if (module == name) return true;
  for (auto const& join : myJoinFomModules)
    for (auto const& module : join.second)
      if (module == name) return true;
  return false;
}

std::map<unsigned long, std::vector<QORRti::DtString>> const& DtFedExec::joinFomModules() const {
  return myJoinFomModules;
}

std::vector<QORRti::DtString> const& DtFedExec::joinFomModulesForConnection(unsigned long connection) const {
  auto const& join = myJoinFomModules;
  auto it = join.find(connection);
  return it == join.end() ? theEmptyStringSet : it->second;
}

// --- The distributor.

void DtFedExec::createDistributor(unsigned long creator, QORRti::DtString const& momModule,
                                  std::vector<QORRti::DtString> const& modules) {
  myMomModuleName = momModule;
  std::vector<QORRti::DtString> files(modules);
  if (momModule.length()) files.push_back(momModule);
  std::vector<QORRti::DtString> fetch;
  if (myFullFedFileDistribution)
    fetch = files;
  else
    populateWithUnknownFoms(fetch, files);  // throws on a CRC mismatch, before anything started
  myCreatePending = true;
  myCreateDeadline = myClock.absRealTime() + theCreateWaitSlices * myResponseSlice;
  myCreatorId = creator;
  if (!myDistributionCallbacksRegistered) {
    myConnectionMgr->addMsgCallback(DtFomModuleRequestMsgKind, multFileRequestedCb, this, false);
    myConnectionMgr->addMsgCallback(DtFomModuleDistExecMsgKind, multFileReceivedExecCb, this, false);
    myDistributionCallbacksRegistered = true;
  }
  myDistributor = DtAsyncFileDistributorRunnable::create(this);
  myDistributorThread = std::make_unique<QORRti::DtThreadedObject>(myDistributor);
  myDistributor->registerFedFileRequestsEvent(DtFedFileRequestMsgEvent(this));
  myDistributor->registerRequestedModulesArrivedEvent(DtRequestedModulesArrivedEvent(this));
  myDistributor->registerTakeFileEvent(DtFedExTakeFileEvent(this));
  myDistributor->registerPushFedFileToFederatesEvent(DtPushFedFileToFederatesEvent(this));
  // In the list of pushes to federates, beside the push to all: the distributor hands a requested module to its
  // one federate from that list, and one registered in a list of its own would never be sent.
  myDistributor->registerPushFedFileToFederatesEvent(DtPushFedFileToSingleFederateEvent(this));
  myDistributor->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(fetch, creator));
  myDistributor->setFedHandle(0);
  myDistributor->setFedexHandle(myHandle);
  myDistributorThread->start();
  myCreatorConnection = creator;
  for (auto const& name : modules) myCreateFomModules.push_back(name);
}

void DtFedExec::destroyDistributor() {
  if (myDistributionCallbacksRegistered) {
    myConnectionMgr->removeMsgCallback(DtFomModuleRequestMsgKind, multFileRequestedCb, this, false);
    myConnectionMgr->removeMsgCallback(DtFomModuleDistExecMsgKind, multFileReceivedExecCb, this, false);
    myDistributionCallbacksRegistered = false;
  }
  if (myDistributorThread) {
    try {
      myDistributorThread->stop(true);
    } catch (QORRti::DtException const&) {
      // Never started: nothing to wait for.
    }
  }
  myDistributorThread.reset();
  myDistributor.reset();
}

bool DtFedExec::processEvents() {
  DtAsyncFileDistributorRunnable* d = distributor();
  if (!d) return false;
  double start = myClock.absRealTime();
  bool any = false;
  while (std::unique_ptr<DtDistributorThreadEvent> event = d->getNextEvent()) {
    event->processResults();
    any = true;
    if (myClock.absRealTime() - start > 100.0) break;
  }
  return any;
}

bool DtFedExec::tickDistributor() {
  if (!distributor()) return true;
  processEvents();
  processJoinReady();
  return processCreateReady();
}

bool DtFedExec::moduleServable(QORRti::DtString const& name) const {
  QORRti::DtString const key = DtExecModuleKey(name);
  if (key.length() == 0) return false;
  if (key == "HLAstandardMIM.xml") return true;
  auto const same = [&key](QORRti::DtString const& module) { return DtExecModuleKey(module) == key; };
  if (myMomModuleName.length() != 0 && same(myMomModuleName)) return true;
  for (auto const& module : myFomModules)
    if (same(module)) return true;
  for (auto const& module : myFomModuleNames)
    if (same(module)) return true;
  for (auto const& module : myCreateFomModules)
    if (same(module)) return true;
  return false;
}

void DtFedExec::multFileRequestedCb(DtRtiMsg const& msg, void* data) {
  static_cast<DtFedExec*>(data)->multFileRequestedCb(static_cast<DtFomModuleRequestMsg const&>(msg));
}

// Kind 138 is a FOM module distribution addressed to the executive; kind 110 has the same body.
void DtFedExec::multFileReceivedExecCb(DtRtiMsg const& msg, void* data) {
  static_cast<DtFedExec*>(data)->multFileReceivedCb(static_cast<DtFomModuleDistributionMsg const&>(msg));
}

void DtFedExec::multFileRequestedCb(DtFomModuleRequestMsg const& msg) {
  if (msg.fedExHandle() != myHandle && msg.destinationID() != 0) return;
  DtAsyncFileDistributorRunnable* d = distributor();
  if (!d) return;
  // The distributor serves a request for this federation from its table and, by base name, from the dorazad's
  // disk: only names of the federation's own modules may reach it, or a federate could fetch any file there.
  if (msg.destinationID() == 0 && msg.fullFedExName().string() == myName) {
    std::vector<QORRti::DtString> names, served;
    msg.getFomModuleNames(names);
    for (auto const& name : names) {
      if (moduleServable(name)) {
        served.push_back(name);
      } else {
        QORRti::DtWarn << "dorazad: FOM module request for \"" << name.string() << "\" from " << msg.sourceID()
                       << " refused: it is not a module of federation " << myName.c_str() << ".\n";
      }
    }
    if (served.empty()) return;
    if (served.size() != names.size()) {
      DtFomModuleRequestMsg kept;
      kept.set(msg.sourceID(), msg.destinationID(), msg.fullFedExName(), served);
      kept.setFedEx(msg.fedExHandle());
      kept.setFederateHandle(msg.federateHandle());
      d->postCommand(std::make_unique<DtFomModuleRequestMsgCmd>(msg.sourceID(), kept));
      return;
    }
  }
  d->postCommand(std::make_unique<DtFomModuleRequestMsgCmd>(msg.sourceID(), msg));
}

void DtFedExec::multFileReceivedCb(DtFomModuleDistributionMsg const& msg) {
  if (msg.sourceID() == 0 || msg.destination() != 0 || msg.fullFedExName().string() != myName) return;
  if (DtAsyncFileDistributorRunnable* d = distributor())
    d->postCommand(std::make_unique<DtDistributionMsgCmd>(msg.sourceID(), msg));
}

void DtFedExec::pushFomModuleToJoinedFederates(DtFederate* except, QORRti::DtString const& name, unsigned int size,
                                               char const* data) {
  DtAsyncFileDistributorRunnable* d = distributor();
  if (!d) return;
  for (auto const& entry : myFederates) {
    if (entry.second == except) continue;
    d->postCommand(
        std::make_unique<DtPushFilesToAllFederatesCmd>(name, data, size, static_cast<unsigned int>(entry.first)));
  }
}

void DtFedExec::pushFomModuleToSingleFederate(unsigned long federate, QORRti::DtString const& name, unsigned int size,
                                              char const* data) {
  if (DtAsyncFileDistributorRunnable* d = distributor()) d->pushFedFile(myConnectionMgr, name, size, data, federate);
}

void DtFedExec::processRequestedModulesArrived(DtRequestedModulesArrivedEvent const& event) {
  DtAsyncFileDistributorRunnable* d = distributor();
  if (!d) return;
  d->postCommand(DtFedexTakeFileCmd::createNamesOnlyTakeFileEvent(this, event.names()));
  myRequestedModulesArrived = true;
}

void DtFedExec::processFileTransfer(DtFedExTakeFileEvent const& event) {
  auto& files = myFileInfos;
  for (auto const& entry : event.files()) {
    if (!entry.second) continue;
    files.emplace(DtExecModuleKey(entry.first), entry.second);
  }
}

void DtFedExec::processFedFileRequestMsg(DtFedFileRequestMsgEvent const& event) {
  if (event.names().empty()) return;
  QORRti::DtVerbose << "DtFedExec::processFedFileRequestMsg: Requesting Fed File...\n";
  // A request carries its execution name and its module names with one-byte sizes and count: the list goes in
  // as many requests as it needs. A name that no request can carry fails the create or join at once.
  std::size_t const maxArea = 255;
  QORRti::DtString unfit;
  if (std::strlen(myName.c_str()) + 1 > maxArea) unfit = QORRti::DtString("the federation name ") + myName.c_str();
  for (auto const& name : event.names())
    if (unfit.isEmpty() && static_cast<std::size_t>(name.length()) + 1 > maxArea) unfit = "the FOM module name " + name;
  if (!unfit.isEmpty()) {
    failModuleRequest(event.federateHandle(), "FOM modules for federation " + QORRti::DtString(myName.c_str()) +
                                                  " cannot be requested: " + unfit +
                                                  " is longer than the 254 bytes a FOM module request carries\n");
    return;
  }
  std::vector<std::vector<QORRti::DtString>> batches(1);
  std::size_t area = 0;
  for (auto const& name : event.names()) {
    std::size_t const need = static_cast<std::size_t>(name.length()) + 1;
    if (area + need > maxArea || batches.back().size() == 255) {
      batches.emplace_back();
      area = 0;
    }
    batches.back().push_back(name);
    area += need;
  }
  for (auto const& batch : batches) {
    auto* msg = static_cast<DtFomModuleRequestMsg*>(myConnectionMgr->create(DtFomModuleRequestMsgKind));
    if (!msg) return;
    msg->setFedEx(static_cast<int>(myHandle));
    msg->setFederateHandle(0);
    msg->set(0, event.federateHandle(), myName.c_str(), batch);
    myConnectionMgr->sendAndDelete(msg, QORRti::DtReliable, anyAddr());
  }
  auto entry = myUploadRequested.find(event.federateHandle());
  if (entry != myUploadRequested.end()) entry->second = true;
  myRequestedModulesArrived = false;
}

void DtFedExec::failModuleRequest(unsigned long connection, QORRti::DtString const& text) {
  QORRti::DtWarn << "dorazad: " << text.string();
  if (myCreatePending && myCreatorConnection == connection) {
    myCreatePending = false;
    myCreateRefused = true;
    myCreatorId = 0;
    sendCreateResponse(connection, 2, text);
    return;
  }
  auto pending = myPendingByConnection.find(connection);
  if (pending == myPendingByConnection.end()) return;
  DtFedJoinInfo* info = pending->second;
  std::vector<QORRti::DtString> modules = joinFomModulesForConnection(connection);
  sendJoinResponseMsg(info->connection, info->requestId, 0, 0, info->federateName.c_str(), static_cast<int>(myHandle),
                      info->fedExName.c_str(), myMomModuleName, modules, 0, myParams->enableNetworkTesting() != 0,
                      myNetworkTestingEnabled, info->hlaVersion, DtJoinResponseMsg::JoinBeforeDistribution, text);
  myAwaitingUpload.erase(connection);
  removeJoinFomModuleForConnection(connection);
  eraseJoin(info->handle);
}

void DtFedExec::requestFedFileUpload(DtJoinMsg const& msg) {
  DtAsyncFileDistributorRunnable* d = distributor();
  if (!d || !fomModuleMerging()) return;
  std::vector<QORRti::DtString> modules;
  msg.getFomModuleNames(modules);
  std::vector<QORRti::DtString> needed;
  if (myFullFedFileDistribution)
    needed = modules;
  else
    populateWithUnknownFoms(needed, modules);
  unsigned long connection = msg.sourceID();
  if (!modules.empty()) addJoinFomModuleForConnection(connection, modules);
  if (!needed.empty()) {
    d->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(needed, connection));
    myAwaitingUpload.insert(connection);
  }
}

// --- Reading modules.

QORRti::DtFedReader* DtFedExec::getReader(QORRti::DtFomType type) {
  if (type == QORRti::DtFomType13) {
    if (!myReader13) myReader13.reset(new QORRti::DtFedReader13);
    return myReader13.get();
  }
  if (type == QORRti::DtFomType1516) {
    if (!myReader1516) myReader1516.reset(new QORRti::DtFedReader1516);
    return myReader1516.get();
  }
  if (type == QORRti::DtFomType1516e) {
    if (!myReader1516e) myReader1516e.reset(new QORRti::DtFedReader1516e);
    return myReader1516e.get();
  }
  return nullptr;
}

QORRti::DtFedReader* DtFedExec::getReader(QORRti::DtFomType type, DtFomClassMgr* target) {
  if (target) target->setFomType(type);
  return getReader(type);
}

unsigned int DtFedExec::readModule(QORRti::DtString const& name, std::unique_ptr<DtFomClassMgr>& target,
                                   QORRti::DtString& error, QORRti::DtFomType as, bool quiet) {
  auto const& files = myFileInfos;
  auto it = files.find(DtExecModuleKey(name));
  if (it == files.end() || !it->second || !it->second->complete) {
    error = "no file information";
    return QORRti::DtFedReader::theNothingRead;
  }
  DtFileInformation const& record = *it->second;
  // The readers get their own stream over the immutable contents.
  FILE* stream = record.size ? ::fmemopen(const_cast<char*>(record.data), record.size, "r") : nullptr;
  if (!stream) {
    error = "the file is empty";
    return QORRti::DtFedReader::theNothingRead;
  }
  QORRti::DtFomType const own = QORRti::DtFedReader::checkFomType(record.name.c_str(), stream);
  // The two XML forms are one family: each is read by its own XML reader, which refuses the other's names.
  auto const xml = [](QORRti::DtFomType t) { return t == QORRti::DtFomType1516 || t == QORRti::DtFomType1516e; };
  QORRti::DtFomType const type = as == QORRti::DtFomTypeNone || (xml(own) && xml(as)) ? own : as;
  QORRti::DtFedReader* reader = getReader(type, target.get());
  unsigned int status = QORRti::DtFedReader::theNothingRead;
  if (reader) {
    std::rewind(stream);
    std::optional<DtScopedNotifyLevelChange> lowered;
    if (quiet && myParams->dumpFed() == 0 && QORRti::DtNotifyLevel >= 2) lowered.emplace(1);
    unsigned int const strict = static_cast<unsigned int>(myParams->strictFomChecking());
    bool const keepable = typeid(*target) == typeid(DtFomClassMgr) && record.size <= theLargestKeptModule;
    std::string const key = keepable ? moduleReadKey(record, type, strict, *myParams, *target) : std::string();
    if (keepable) {
      std::lock_guard<std::mutex> lock(theKeptReadsMutex);
      for (DtKeptModuleRead const& kept : theKeptReads) {
        if (kept.key != key) continue;
        target.reset(kept.fom->clone());
        error = "";
        std::fclose(stream);
        return QORRti::DtFedReader::theReadOk;
      }
    }
    std::optional<DtListenToNotifyStreams> listening;
    if (keepable) listening.emplace();
    {
      DtFomClassMgr::BulkRead bulk(target.get());
      status = reader->readFedFilePtr(stream, target.get(), QORRti::DtFilename(record.name), strict, false, false);
    }
    error = reader->lastError();
    if (keepable && status == QORRti::DtFedReader::theReadOk && !listening->heard()) {
      std::unique_ptr<DtFomClassMgr> copy(target->clone());
      std::lock_guard<std::mutex> lock(theKeptReadsMutex);
      if (theKeptReads.size() >= theKeptReadsBound) theKeptReads.pop_front();
      theKeptReads.push_back(DtKeptModuleRead{key, std::move(copy)});
    }
    if (status != QORRti::DtFedReader::theReadOk && own != type)
      error += QORRti::DtString("\n(a ") + QORRti::DtFedReader::fomTypeName(own) + " module read as " +
               QORRti::DtFedReader::fomTypeName(type) + ", the federation's format)";
  } else {
    error = "the file is of no known FOM format";
  }
  std::fclose(stream);
  return status;
}

void DtFedExec::readCreateFoms(std::unique_ptr<DtFomClassMgr>& fom, std::vector<QORRti::DtString>& fomFiles,
                               DtCreateResponseFlag& flag, QORRti::DtString& errorString,
                               QORRti::DtFedReadStatus& status, QORRti::DtFomSorter* sorter) {
  std::size_t next = 0;
  QORRti::DtString first = myMomModuleName;
  if (first.length() == 0 && !fomFiles.empty()) first = fomFiles[next++];
  if (first.length() && fedFileReady(first)) {
    QORRti::DtString error;
    status = static_cast<QORRti::DtFedReadStatus>(readModule(first, fom, error));
    if (status != QORRti::DtFedReadOk) {
      flag = DtFedExFomUnreadable;
      errorString +=
          "Received bad fed file for federation " + QORRti::DtString(myName.c_str()) + ", FedReader reports\n" + error;
      QORRti::DtWarn("DtFedExec:: %s", errorString.string());
      return;
    }
  }
  addTestToFom(*fom);
  for (; next < fomFiles.size() && flag == DtFedExCreated; ++next) {
    QORRti::DtString const& name = fomFiles[next];
    if (!fedFileReady(name)) continue;
    std::unique_ptr<DtFomClassMgr> module(DtFomClassMgr::create(myParams));
    QORRti::DtString error;
    status = static_cast<QORRti::DtFedReadStatus>(readModule(name, module, error));
    if (status != QORRti::DtFedReadOk) {
      flag = DtFedExFomUnreadable;
      errorString += "Received bad fed file " + name + " for federation " + QORRti::DtString(myName.c_str()) +
                     "\nFedReader reports\n" + error;
      QORRti::DtWarn("DtFedExec:: %s", errorString.string());
      break;
    }
    if (sorter) sorter->addFom(name, module->modelIdentification(), module->fomDependencies());
    myFomModuleClassMgrs[name] = std::move(module);
  }
}

void DtFedExec::readJoinFoms(std::vector<QORRti::DtString>& fomFiles, DtJoinResponseMsg::errorCodes& errorCode,
                             QORRti::DtString& errorString, QORRti::DtFedReadStatus& status,
                             QORRti::DtFomSorter* sorter) {
  // A join module is read as the federation's own object model is, so a module of the other family's format (a FED
  // file in an XML federation, or the reverse) is refused. With the 1.3/1516 interoperation on, federates of both
  // families join one federation, each bringing modules in its own format: those are read by their own format, as
  // the create modules are.
  bool const interop = myParams->extend13and1516interop() != 0;
  QORRti::DtFomType const as = interop || !myFom ? QORRti::DtFomTypeNone : myFom->fomType();
  for (auto const& name : fomFiles) {
    if (errorCode != DtJoinResponseMsg::JoinOk) break;
    std::unique_ptr<DtFomClassMgr> module(DtFomClassMgr::create(myParams));
    module->setExtend13and1516interop(myParams->extend13and1516interop() != 0);
    QORRti::DtString where = name + " for federation " + QORRti::DtString(myName.c_str());
    if (!fedFileReady(name)) {
      QORRti::DtWarn << "No file information for FOM module " << where.string() << "\n";
      errorCode = DtJoinResponseMsg::JoinBeforeDistribution;
      errorString += "No file information for FOM module " + where + "\n";
      continue;
    }
    QORRti::DtString error;
    status = static_cast<QORRti::DtFedReadStatus>(readModule(name, module, error, as, true));
    if (status != QORRti::DtFedReadOk) {
      QORRti::DtWarn << "Could not open FOM module " << where.string() << "\n";
      errorCode = DtJoinResponseMsg::JoinMergeFailed;
      errorString += "Could not open FOM module " + where + ", FedReader reports\n" + error;
      continue;
    }
    if (sorter) sorter->addFom(name, module->modelIdentification(), module->fomDependencies());
    myFomModuleClassMgrs[name] = std::move(module);
  }
}

bool DtFedExec::receivedFilesMatchTheirCrcs(std::vector<QORRti::DtString> const& names, QORRti::DtString& text) {
  if (!myCrcCheckFedFile) return true;
  std::vector<QORRti::DtString> all(names);
  if (myMomModuleName.length()) all.push_back(myMomModuleName);
  try {
    for (auto const& name : all)
      if (fedFileReady(name)) isFomAvailable(name);
  } catch (QORRti::DtException const& e) {
    text += e.what();
    QORRti::DtWarn << "dorazad: " << e.what().string();
    return false;
  }
  return true;
}

bool DtFedExec::mergeModule(DtFomClassMgr& into, QORRti::DtString const& name) {
  auto const& mgrs = myFomModuleClassMgrs;
  auto it = mgrs.find(name);
  if (it == mgrs.end()) return true;
  QORRti::DtDebug("Merging module %s\n", name.string());
  int code = into.mergeTarget(*it->second);
  return code == QORRti::DtFomMergeSuccess || code == QORRti::DtFomMergeAlreadyPresent;
}

bool DtFedExec::processCreateReady() {
  if (myCreateRefused) return false;
  if (!myCreatePending) return true;
  std::vector<QORRti::DtString> missing;
  if (myMomModuleName.length() && !fedFileReady(myMomModuleName)) missing.push_back(myMomModuleName);
  for (auto const& name : myCreateFomModules)
    if (!fedFileReady(name)) missing.push_back(name);
  if (!missing.empty()) {
    if (myClock.absRealTime() <= myCreateDeadline) return true;
    // The creator is not waited for without end: the creation fails and the federation goes.
    QORRti::DtString text = "FOM modules for federation " + QORRti::DtString(myName.c_str()) +
                            " did not arrive within " + seconds(theCreateWaitSlices * myResponseSlice) + " seconds:\n";
    for (auto const& name : missing) text += "\t" + name + "\n";
    QORRti::DtWarn << "dorazad: " << text.string();
    myCreatePending = false;
    myCreatorId = 0;
    sendCreateResponse(myCreatorConnection, 2, text);
    return false;
  }
  myCreatePending = false;
  myCreatorId = 0;
  QORRti::DtVerbose << "DtFedExec: Fed File arrived at FedEx.\n";
  std::unique_ptr<DtFomClassMgr> model(DtFomClassMgr::create(myParams));
  model->setExtend13and1516interop(myParams->extend13and1516interop() != 0);
  if (myFomSorter) myFomSorter->clear();
  unsigned long flag = 0;
  QORRti::DtString text;
  double const readStart = myClock.absRealTime();
  // Uploaded files answer to the CRCs the creator announced, as local ones do: unchecked, a file that changed on its
  // way would be read as the module announced (corrupted data).
  if (!receivedFilesMatchTheirCrcs(myCreateFomModules, text)) flag = 2;
  if (flag == 0) {
    // The modules are read quietly unless the FED dump is asked for; the merge below speaks at the caller's level.
    std::optional<DtScopedNotifyLevelChange> lowered;
    if (myParams->dumpFed() == 0 && QORRti::DtNotifyLevel >= 2) lowered.emplace(1);
    DtCreateResponseFlag read = DtFedExCreated;
    QORRti::DtFedReadStatus status = QORRti::DtFedReadOk;
    readCreateFoms(model, myCreateFomModules, read, text, status, myFomSorter.get());
    flag = read;
  }
  bool failed = flag != 0;
  if (!failed) {
    if (myFomSorter) {
      // A 1516-2000 FDD, read first as the whole model, is not one the sorter orders: it stays on the list, so
      // that the model is checked as a join checks it.
      std::vector<QORRti::DtString> sorted;
      if (myMomModuleName.length() == 0 && !myCreateFomModules.empty() && model->fomType() == QORRti::DtFomType1516)
        sorted.push_back(myCreateFomModules.front());
      std::vector<QORRti::DtString> ordered;
      myFomSorter->getSortedFomFileNames(ordered);
      sorted.insert(sorted.end(), ordered.begin(), ordered.end());
      myCreateFomModules = std::move(sorted);
    }
    // Every module is tried: the answer names each one that does not merge.
    for (auto const& name : myCreateFomModules) {
      if (mergeModule(*model, name)) continue;
      flag = 5;
      text += "Failed to merge " + name + " in federation " + QORRti::DtString(myName.c_str()) +
              "\nFedTarget reports\n" + model->lastError();
      QORRti::DtWarn("DtFedExec:: %s", text.string());
      failed = true;
    }
  }
  // A federation created without any module has nothing to check.
  bool anyModule = myMomModuleName.length() != 0 || !myCreateFomModules.empty();
  if (!failed && anyModule) {
    QORRti::DtString report;
    int check = model->postMergeCheckTarget(report);
    if (check != QORRti::DtFomMergeSuccess) {
      flag = check == QORRti::DtFomMergeClassErrors ? 6 : 5;
      text += QORRti::DtString("Merged FOMs are incomplete") + ", Post Merge Check reports\n" + report + "\n";
      QORRti::DtWarn << "DtFedExec::" << text.string();
      failed = true;
    }
  }
  // Issue 72 (a creator told "no response" of a federation that was created): the dorazad sends nothing while it
  // reads, and the creator waits for its answer only so long after its last module file went: a creation answered
  // later would exist while its creator was told of no answer. It is refused instead, so that what the creator
  // hears is what was done.
  double const took = myClock.absRealTime() - readStart, creatorWaits = 2.0 * myParams->responseInterval();
  if (!failed && took > creatorWaits) {
    flag = 2;
    failed = true;
    text += "Reading the object model of federation " + QORRti::DtString(myName.c_str()) + " took " + seconds(took) +
            " seconds, longer than its creator waits for the answer (2 x RTI_responseInterval, " +
            seconds(creatorWaits) +
            " seconds): the federation is not created. A larger RTI_responseInterval gives "
            "the creator the time.\n";
    QORRti::DtWarn << "dorazad: " << text.string();
  }
  if (!failed) {
    myFullyCreated = true;
    myFom = std::move(model);
  }
  // The creation's modules are merged into the model now: a join reads again each module it names.
  for (auto const& name : myCreateFomModules) myFomModuleClassMgrs.erase(name);
  sendCreateResponse(myCreatorConnection, flag, text);
  model.reset();
  DtReleaseFreedMemory();
  return flag == 0;
}

void DtFedExec::sendCreateResponse(unsigned long destination, unsigned long flag, QORRti::DtString const& text) {
  auto* msg = static_cast<DtCreateResponseMsg*>(myConnectionMgr->create(DtCreateResponseMsgKind));
  if (!msg) return;
  msg->set(destination, static_cast<DtCreateResponseFlag>(flag), text);
  // Every create answer of a federation goes to its creator.
  if (myCreatorNumbered) DtCreateRequestTail::append(*msg, myCreatorRequestConnection, myCreatorRequest);
  QORRti::DtVerbose << (flag ? "Sending Create Response = Error\n" : "Sending Create Response = Success\n");
  myConnectionMgr->sendAndDelete(msg, myConnectionMgr->internalTransportType(), anyAddr());
}

void DtFedExec::processJoinReady() {
  double now = myClock.absRealTime();
  std::vector<unsigned long> failed;
  std::vector<std::pair<unsigned long, DtFedJoinInfo*>> pending(myPendingByConnection.begin(),
                                                                myPendingByConnection.end());
  for (auto const& entry : pending) {
    unsigned long connection = entry.first;
    DtFedJoinInfo* info = entry.second;
    if (myAwaitingUpload.count(connection)) {
      if (!fedFilesReady(&joinFomModulesForConnection(connection))) {
        if (now > info->deadline + myParams->responseInterval()) removeJoinFomModuleForConnection(connection);
        continue;
      }
      myAwaitingUpload.erase(connection);
    }
    if (myAnsweredConnections.count(connection)) continue;
    if (!processJoin(connection, info)) failed.push_back(info->handle);
  }
  for (unsigned long handle : failed) {
    auto it = myPendingByHandle.find(handle);
    if (it != myPendingByHandle.end()) myAnsweredConnections.erase(it->second->connection);
    eraseJoin(handle);
  }
}

bool DtFedExec::processJoin(unsigned long connection, DtFedJoinInfo* info) {
  std::vector<QORRti::DtString> modules = joinFomModulesForConnection(connection);
  bool const awaitedMerge = myAwaitingMerge.erase(connection) != 0;
  unsigned int code = 0;
  QORRti::DtString text;
  std::unique_ptr<DtFomClassMgr> copy(myFom ? myFom->clone() : DtFomClassMgr::create(myParams));
  if (myFomSorter) myFomSorter->clear();
  // As at creation: a joiner's uploaded file answers to the CRC it announced.
  if (!receivedFilesMatchTheirCrcs(modules, text)) code = 6;
  if (code == 0) {
    auto read = DtJoinResponseMsg::JoinOk;
    QORRti::DtFedReadStatus status = QORRti::DtFedReadOk;
    readJoinFoms(modules, read, text, status, myFomSorter.get());
    code = read;
  }
  if (code == 0 && myFomSorter) myFomSorter->getSortedFomFileNames(modules);
  // Every module read is tried: the answer names each one that does not merge.
  for (auto const& name : modules) {
    if (mergeModule(*copy, name)) continue;
    QORRti::DtWarn << "Error merging FOM module " << name.string() << " for federation " << myName.c_str() << "\n";
    code = 6;
    text += "Error merging FOM module " + name + " for federation " + QORRti::DtString(myName.c_str()) +
            ", Merge reports\n" + copy->lastError();
  }
  if (!modules.empty() && code == 0) {
    QORRti::DtString report;
    if (copy->postMergeCheckTarget(report) != QORRti::DtFomMergeSuccess) {
      QORRti::DtWarn << "Error in Post-Merge Check for federation " << myName.c_str() << "\n";
      code = 6;
      text += "Error in Post-Merge Check for federation " + QORRti::DtString(myName.c_str()) +
              ", Post-Merge Check reports\n" + report;
    }
  }
  if (code != 0) {
    sendJoinResponseMsg(info->connection, info->requestId, 0, 0, info->federateName.c_str(), static_cast<int>(myHandle),
                        info->fedExName.c_str(), myMomModuleName, modules, 0, myParams->enableNetworkTesting() != 0,
                        myNetworkTestingEnabled, info->hlaVersion, static_cast<DtJoinResponseMsg::errorCodes>(code),
                        text);
    removeJoinFomModuleForConnection(connection);
    // The refused modules' files go, unless another joiner still brings a module of that name.
    std::vector<QORRti::DtString> dropped;
    for (auto const& name : modules)
      if (!moduleInUse(name)) dropped.push_back(name);
    if (DtAsyncFileDistributorRunnable* d = distributor())
      d->postCommand(std::make_unique<DtFedexRemoveFileCmd>(myConnectionMgr->connectionId(), dropped));
    for (auto const& name : dropped) {
      myFileInfos.erase(DtExecModuleKey(name));
      myFomModuleClassMgrs.erase(name);
    }
    return false;
  }
  // The merged modules join the federation's list in the order they were merged, the order in which every
  // federate merges them; a module another joiner brought first is there already.
  std::vector<QORRti::DtString> added;
  for (auto const& name : modules) {
    if (moduleOfFederation(name)) continue;
    myFomModules.push_back(name);
    myFomModuleNames.insert(name);
    added.push_back(name);
  }
  if (added.empty()) {
    myJoinFomModules.erase(connection);
  } else {
    myJoinFomModules[connection] = added;
    myMergedJoins.insert(connection);
  }
  unsigned long oldObjects = myFom ? myFom->numClasses() : 0;
  unsigned long oldInteractions = myFom ? myFom->numInteractions() : 0;
  if (myFom && (copy->numClasses() > oldObjects || copy->numInteractions() > oldInteractions))
    sendNewFomClasses(info->handle, *copy, oldObjects, oldInteractions);
  myFom = std::move(copy);
  if (!modules.empty()) DtReleaseFreedMemory();
  // The first acceptance of a join that waited for its modules starts its resend cycle afresh: the wait does not
  // shorten it.
  auto record = awaitedMerge ? myPendingByConnection.find(connection) : myPendingByConnection.end();
  if (record != myPendingByConnection.end()) {
    record->second->resendCount = 0;
    record->second->deadline = myClock.absRealTime() + myResponseSlice;
  }
  acceptJoin(*info);
  myAnsweredConnections.insert(connection);
  return true;
}

void DtFedExec::sendNewFomClasses(unsigned long joiner, DtFomClassMgr const& fom, unsigned long oldObjects,
                                  unsigned long oldInteractions) {
  auto* msg = static_cast<DtNewFomClassesMsg*>(myConnectionMgr->create(DtNewFomClassesMsgKind));
  if (!msg) return;
  std::vector<unsigned int> objects, objectParents, interactions, interactionParents;
  for (unsigned long h = oldObjects; h < fom.numClasses(); ++h) {
    DtObjectClassInfo const* c = fom.classByHandle(h);
    objects.push_back(static_cast<unsigned int>(h));
    objectParents.push_back(c && c->baseClass() ? static_cast<unsigned int>(c->baseClass()->handle()) : 0u);
  }
  for (unsigned long h = oldInteractions; h < fom.numInteractions(); ++h) {
    DtInteractionClassInfo const* c = fom.interactionByHandle(h);
    interactions.push_back(static_cast<unsigned int>(h));
    interactionParents.push_back(c && c->baseClass() ? static_cast<unsigned int>(c->baseClass()->handle()) : 0u);
  }
  msg->setJoiningFedHdl(static_cast<unsigned int>(joiner));
  // Each pair's room is made once for its count, so that its two setters move no bytes.
  msg->reserveSpaceForNumObjectClasses(static_cast<unsigned int>(objects.size()));
  msg->setObjectClasses(objects, DtResizeArray);
  msg->setParentObjectClasses(objectParents, DtResizeArray);
  msg->reserveSpaceForNumInteractionClasses(static_cast<unsigned int>(interactions.size()));
  msg->setInteractionClasses(interactions, DtResizeArray);
  msg->setParentInteractionClasses(interactionParents, DtResizeArray);
  sendToFederation(msg);
}
