#include "fileDistributor.h"

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "connectMgr.h"
#include "rtiMsgs.h"
#include "virERASupport.h"

using QORRti::DtString;

namespace {

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// A name from a path or from the wire, without any directory part.
DtString baseName(DtString const& name) { return QORRti::DtFilename::stripPath(QORRti::DtFilename(name.c_str())); }

unsigned int blocksFor(unsigned int size) {
  return (size + DtFileDistributor::theBlockSize - 1) / DtFileDistributor::theBlockSize;
}

}  // namespace

DtFileInformation::DtFileInformation(DtString const& name_, unsigned int blockCount_, FILE* file_, char* data_,
                                     bool complete_, unsigned int size_, bool owns_)
    : name(name_), blockCount(blockCount_), size(size_), file(file_), owns(owns_), data(data_), complete(complete_) {
  if (!complete) received.assign(blockCount, 0);
}

DtFileInformation::~DtFileInformation() {
  if (!owns) return;
  if (file) std::fclose(file);
  delete[] data;
}

// ---- DtFileDistributor -------------------------------------------------------------------------------------

DtFileDistributor::DtFileDistributor(unsigned int fedExHandle, unsigned int federateHandle,
                                     DtString const& federationName)
    : myFederationName(federationName), myFedExHandle(fedExHandle), myFederateHandle(federateHandle) {}

DtFileDistributor::~DtFileDistributor() {
  std::set<FILE*> owned;
  for (auto const& entry : myModules)
    if (entry.second->owns && entry.second->file) owned.insert(entry.second->file);
  myModules.clear();
  for (auto const& temp : myTempFiles)
    if (!owned.count(temp.second)) std::fclose(temp.second);
  myTempFiles.clear();
}

DtFileInformation* DtFileDistributor::record(DtString const& name) const {
  auto found = myModules.find(name);
  return found == myModules.end() ? nullptr : found->second.get();
}

std::shared_ptr<DtFileInformation> DtFileDistributor::sharedRecord(DtString const& name) const {
  auto found = myModules.find(name);
  return found == myModules.end() ? nullptr : found->second;
}

bool DtFileDistributor::sendFedFile(std::vector<DtString> const& paths) {
  if (paths.empty()) return false;
  QORRti::DtDebug << "DtFileDistributorRunnable::sendFedFile: Uploading Files \n";
  for (DtString const& path : paths) QORRti::DtDebug << path << " \n";
  for (DtString const& path : paths) {
    if (path.isEmpty()) break;
    DtString const key = baseName(path);
    // A module loaded already is passed over: stopping at it left the request's later modules unsent, and the
    // dorazad waited for them in vain until the creation or join gave up.
    if (myModules.count(key)) continue;
    FILE* file = DtVirERASupport::openFedFile(path.c_str(), false, nullptr, nullptr);
    if (!file) {
      QORRti::DtWarn("File distributor could not open fed file: %s\n", path.c_str());
      return false;
    }
    char* data = nullptr;
    unsigned int size = 0;
    if (!DtReadFile(file, &data, &size)) {
      QORRti::DtWarn << "File distributor failed reading fed file.\n";
      delete[] data;
      std::fclose(file);
      return false;
    }
    myModules[key] = std::make_shared<DtFileInformation>(key, blocksFor(size), file, data, true, size, true);
  }
  return true;
}

bool DtFileDistributor::pushFedFile(DtConnectionMgr* connectMgr, DtString const& name, unsigned int size,
                                    char const* data, unsigned int destination) {
  unsigned int const blocks = blocksFor(size);
  // The block count and sequence number travel in 16 bits: a larger file would arrive with its blocks numbered
  // over one another. Bytes that are not there are never read.
  if (blocks > 0xFFFFu) {
    QORRti::DtWarn("File distributor: the FED file %s of %u bytes is too large to send.\n", name.c_str(), size);
    return false;
  }
  if (size != 0 && !data) return false;
  QORRti::DtDebug("DtFileDistributor::pushFedFile: Sending file: %s of length: % i.\n", name.c_str(), size);
  bool const fromLrc = connectMgr->fedMgr() != nullptr;
  for (unsigned int i = 0; i < blocks; ++i) {
    // Only an LRC's manager is ticked between blocks: the dorazad pushes from inside a federation execution's
    // tick, where a tick of its connection could handle the destruction of that very federation execution.
    if (i > 0 && fromLrc) connectMgr->tick();
    auto* message = static_cast<DtFomModuleDistributionMsg*>(
        connectMgr->create(fromLrc ? DtFomModuleDistExecMsgKind : DtFomModuleDistributionMsgKind));
    if (!message) return false;
    unsigned int const offset = i * theBlockSize;
    unsigned int const length = (i + 1 == blocks) ? size - offset : theBlockSize;
    message->setFedEx(static_cast<int>(myFedExHandle));
    message->setFomModuleName(name);
    message->setFullFedExName(myFederationName);
    message->setFederateHandle(myFederateHandle);
    message->setDestination(destination);
    message->setSourceID(myFederateHandle);
    message->setBlock(static_cast<unsigned short>(blocks), static_cast<unsigned short>(i),
                      static_cast<unsigned short>(length), data + offset);
    connectMgr->sendStampedAndDelete(message, QORRti::DtReliable, anyAddr());
  }
  QORRti::DtDebug << "DtFileDistributorRunnable::pushFedFile: Sent File\n";
  return true;
}

void DtFileDistributor::fedFileUploaded(DtString const& name) {
  QORRti::DtDebug("DtFileDistributor::fedFileUploaded: Received FomModule %s\n", name.c_str());
  DtFileInformation* info = record(name);
  if (!info) {
    QORRti::DtFatal << "RTI File Distributor received unexpected file upload: " << name << "\nDiscarding...\n";
    return;
  }
  FILE* file = getTmpFile();
  if (!file) {
    QORRti::DtWarn << "\tFedFileDistributor::Run Temporary FED file could not be created.\n";
    return;
  }
  info->file = file;
  if (std::fwrite(info->data, 1, info->size, file) != info->size)
    QORRti::DtWarn << "\tFedFileDistributor::Run Could not write FED to file.\n";
  std::fflush(file);
}

bool DtFileDistributor::fileReceived(DtFomModuleDistributionMsg const& message, bool& complete) {
  if (message.fullFedExName() != myFederationName || message.sourceID() == myFederateHandle) return false;
  unsigned long const destination = message.destination();
  if (!(destination == myFederateHandle || (myFederateHandle != 0 && destination != 0))) return false;
  QORRti::DtDebug << "DtFileDistributor::fileReceivedCb from federate: " << message.federateHandle() << "\n";
  // The name is only ever a key here; still, no directory part from the wire survives, and a name that names no
  // file is no key.
  DtString const given = message.fomModuleName();
  DtString name = baseName(given);
  if (name == "." || name == "..") name = DtString();
  unsigned int const blocks = static_cast<unsigned int>(message.numFomModuleBlocks());
  unsigned int const sequence = static_cast<unsigned int>(message.seqNum());
  unsigned int const length = static_cast<unsigned int>(message.blockSize());
  char const* const bytes = message.readFomModuleBlock();
  DtFileInformation* info = record(name);
  // A block must fit the file it claims to belong to before anything is written: a sequence number past the
  // count, a block longer than 65000 bytes, a short one before the last or one that counts its file otherwise
  // than the first did would write past the buffer or leave a hole in the file. Such input from the wire is
  // refused, and said, not taken silently.
  char const* refusal = nullptr;
  if (name.isEmpty())
    refusal = "it names no file";
  else if (blocks == 0 || sequence >= blocks)
    refusal = "its sequence number is outside the module's block count";
  else if (blocks > theMaxBlocks)
    refusal = "its module would take more than the 1032 blocks (67080000 bytes) a FOM module may have";
  else if (sequence + 1 < blocks ? length != theBlockSize : (length == 0 || length > theBlockSize))
    refusal = "its size does not fit its place in the module";
  else if (!bytes)
    refusal = "its bytes are missing";
  else if (info && !info->complete && info->blockCount != blocks)
    refusal = "it claims another block count than the module's earlier blocks";
  if (refusal) {
    QORRti::DtWarn << "File distributor: block " << sequence << " of " << blocks << " for FOM module \"" << given
                   << "\" from " << message.sourceID() << " refused: " << refusal << ".\n";
    return false;
  }
  if (!info) {
    myModules[name] = std::make_shared<DtFileInformation>(name, blocks, nullptr, nullptr, false, 0, true);
    info = record(name);
  } else if (info->complete) {
    return true;
  }
  if (info->received[sequence]) return true;
  // The buffer comes before the block's flag: a flag set for a block whose bytes had no room would complete a
  // file with a hole in it.
  if (!info->data) {
    info->data = new (std::nothrow) char[static_cast<std::size_t>(blocks) * theBlockSize + 1];
    if (!info->data) {
      QORRti::DtWarn("DtDistributor::fileReceivedCb: Out of memory, cannot load fed file of expected size %i!\n",
                     static_cast<int>(blocks * theBlockSize));
      return false;
    }
  }
  info->received[sequence] = 1;
  QORRti::DtDebug << "DtFileDistributor::fileReceivedCb: Callback succeeded\n";
  info->size += length;
  std::memcpy(info->data + static_cast<std::size_t>(sequence) * theBlockSize, bytes, length);
  bool whole = true;
  for (unsigned char flag : info->received) whole = whole && flag;
  complete = whole;
  return true;
}

bool DtFileDistributor::fileRequested(DtFomModuleRequestMsg const& request) {
  return request.destinationID() == myFederateHandle && request.fullFedExName() == myFederationName;
}

void DtFileDistributor::removeFile(DtString const& name) {
  auto found = myModules.find(name);
  if (found == myModules.end()) return;
  DtFileInformation* info = found->second.get();
  if (info->owns && info->file) {
    for (auto temp = myTempFiles.begin(); temp != myTempFiles.end(); ++temp) {
      if (temp->second != info->file) continue;
      // Off the disk since its creation: forgetting it is all that is left.
      myTempFiles.erase(temp);
      break;
    }
  }
  myModules.erase(found);
}

void DtFileDistributor::removeFiles(std::vector<DtString> const& names) {
  for (DtString const& name : names) removeFile(baseName(name));
}

bool DtFileDistributor::fedFileReady(DtString const& name) const {
  DtFileInformation const* info = record(name);
  return info && info->complete;
}

bool DtFileDistributor::fedFilesReady(std::vector<DtString> const& names) const {
  for (DtString const& name : names)
    if (!fedFileReady(name)) return false;
  return true;
}

FILE* DtFileDistributor::fedFilePtr(DtString const& name) const {
  DtFileInformation const* info = record(name);
  return info && info->complete ? info->file : nullptr;
}

char const* DtFileDistributor::fedFileBuff(DtString const& name) const {
  DtFileInformation const* info = record(name);
  return info && info->complete ? info->data : nullptr;
}

unsigned int DtFileDistributor::fileSize(DtString const& name) const {
  DtFileInformation const* info = record(name);
  return info && info->complete ? info->size : 0;
}

std::shared_ptr<DtFileInformation> DtFileDistributor::takeFedFile(DtString const& name) {
  std::shared_ptr<DtFileInformation> info = sharedRecord(name);
  if (!info || !info->complete) return nullptr;
  return info;
}

FILE* DtFileDistributor::getTmpFile() {
  std::string path = std::string(QORRti::DtGetTempDirectory().c_str()) + "qorFomModuleXXXXXX";
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back('\0');
  int fd = ::mkstemp(buffer.data());
  if (fd < 0) return nullptr;
  // The copy has no name on disk from the start (issue 31): a process killed with -9 leaves none behind, and the
  // stream stays readable until it is closed. So no later step deletes a file by this name, which another
  // process's temporary file may have taken by then.
  ::unlink(buffer.data());
  FILE* file = ::fdopen(fd, "w+");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  myTempFiles[DtString(buffer.data())] = file;
  return file;
}

// ---- DtSynchronousFileDistributor --------------------------------------------------------------------------

DtSynchronousFileDistributor::DtSynchronousFileDistributor(unsigned int fedExHandle, DtString const& federationName,
                                                           DtConnectionMgr* connectMgr)
    : DtFileDistributor(fedExHandle, static_cast<unsigned int>(connectMgr->connectionId()), federationName),
      myConnectMgr(connectMgr) {
  myConnectMgr->addMsgCallback(DtFomModuleDistributionMsgKind, &receivedTrampoline, this, false);
}

DtSynchronousFileDistributor::~DtSynchronousFileDistributor() {
  myConnectMgr->removeMsgCallback(DtFomModuleDistributionMsgKind, &receivedTrampoline, this, false);
}

void DtSynchronousFileDistributor::receivedTrampoline(DtRtiMsg const& message, void* self) {
  QORRti::DtDebug << "Calling fom Module received callback...\n";
  static_cast<DtSynchronousFileDistributor*>(self)->multFileReceivedCb(
      static_cast<DtFomModuleDistributionMsg const&>(message));
}

bool DtSynchronousFileDistributor::sendFedFile(std::vector<DtString> const& paths) {
  if (!DtFileDistributor::sendFedFile(paths)) return false;
  for (DtString const& path : paths) {
    DtFileInformation* info = record(baseName(path));
    if (!info) continue;
    pushFedFile(myConnectMgr, info->name, info->size, info->data, 0);
    myConnectMgr->tick();
    QORRti::DtDebug << "DtSynchronousFileDistributorRunnable::sendFedFile: Uploaded File\n";
  }
  return true;
}

void DtSynchronousFileDistributor::multFileReceivedCb(DtFomModuleDistributionMsg const& message) {
  bool complete = false;
  if (!fileReceived(message, complete) || !complete) return;
  DtString const name = baseName(message.fomModuleName());
  DtFileInformation* info = record(name);
  if (!info || info->complete) return;
  info->complete = true;
  fedFileUploaded(name);
  myPushed.push_back(name);
}

void DtSynchronousFileDistributor::multFileRequestedCb(DtFomModuleRequestMsg const& request) {
  if (!fileRequested(request)) return;
  QORRti::DtDebug << "DtSynchronousFileDistributor::multFileRequestedCb: Request from federate: " << request.sourceID()
                  << "\n";
  std::vector<DtString> names;
  request.getFomModuleNames(names);
  for (DtString const& name : names) myRequests.insert(std::make_pair(request.sourceID(), baseName(name)));
}

bool DtSynchronousFileDistributor::tick() {
  for (auto it = myRequests.begin(); it != myRequests.end(); ++it) {
    DtFileInformation* info = record(it->second);
    if (!info || !info->complete) continue;
    unsigned long const destination = it->first;
    myRequests.erase(it);
    pushFedFile(myConnectMgr, info->name, info->size, info->data, static_cast<unsigned int>(destination));
    return true;
  }
  return false;
}

void DtSynchronousFileDistributor::getPushedFomModules(std::vector<DtString>& out) {
  if (myPushed.empty()) return;
  out.assign(myPushed.begin(), myPushed.end());
  myPushed.clear();
}

void DtSynchronousFileDistributor::holdForPull(bool release) {
  // Only a call that is in a service call leaves it: leaving one not entered would unlock a mutex this thread
  // does not hold.
  myReleased = release && myConnectMgr->inServiceCall();
  if (myReleased) {
    myConnectMgr->exitServiceCall();
  } else if (!release) {
    myConnectMgr->lockServiceCall();
  }
}

void DtSynchronousFileDistributor::endHoldForPull(bool release) {
  if (myReleased) {
    myConnectMgr->enterServiceCall();
  } else if (!release) {
    myConnectMgr->unlockServiceCall();
  }
  myReleased = false;
}

bool DtSynchronousFileDistributor::pullEntireFedFile(std::vector<DtString> const& names, bool release) {
  myPullInProgress = true;
  double const interval = myConnectMgr->params() ? myConnectMgr->params()->responseInterval() : 3.0;
  QORRti::DtClock clock;
  for (DtString const& requested : names) {
    DtString const name = baseName(requested);
    QORRti::DtDebug << "DtSynchronousFileDistributor::pullEntireFedFile: Requesting Fed File...\n";
    // A request carries both names with one-byte sizes: a longer one cannot be asked for.
    if (name.length() > 254 || myFederationName.length() > 254) {
      QORRti::DtWarn << "DtSynchronousFileDistributor: FOM module " << name << " of federation " << myFederationName
                     << " cannot be requested: a FOM module request carries names of at most 254 bytes.\n";
      myPullInProgress = false;
      return false;
    }
    auto* request = static_cast<DtFomModuleRequestMsg*>(myConnectMgr->create(DtFomModuleRequestMsgKind));
    if (!request) {
      myPullInProgress = false;
      return false;
    }
    request->setFedEx(static_cast<int>(myFedExHandle));
    request->setFederateHandle(myFederateHandle);
    request->set(myFederateHandle, 0, myFederationName, std::vector<DtString>{name});
    holdForPull(release);
    bool ok = true;
    try {
      myConnectMgr->sendAndDelete(request, QORRti::DtReliable, anyAddr());
      // A receive thread of the manager files the blocks under the service-call lock; with the call left for the
      // wait, each look at the records takes that lock too, and only the yield runs without it.
      struct Seen {
        bool present = false, complete = false;
        unsigned int size = 0;
      };
      struct Locked {
        explicit Locked(DtConnectionMgr* manager) : myManager(manager), myHeld(manager->lockServiceCall()) {}
        ~Locked() {
          if (myHeld) myManager->unlockServiceCall();
        }
        DtConnectionMgr* myManager;
        bool myHeld;
      };
      // One turn: the connection's tick, a yield when it did nothing, then this distributor's own tick.
      auto step = [&] {
        bool progress = false;
        {
          Locked locked(myConnectMgr);
          progress = myConnectMgr->tick();
        }
        if (!progress) myConnectMgr->yield();
        Seen seen;
        Locked locked(myConnectMgr);
        tick();
        if (DtFileInformation const* info = record(name)) seen = {true, info->complete, info->size};
        return seen;
      };
      double deadline = clock.absRealTime() + interval;
      Seen seen = step();
      while (!seen.present && clock.absRealTime() < deadline) seen = step();
      if (!seen.present) {
        QORRti::DtWarn("Timed out waiting for file %s\n", name.c_str());
        ok = false;
      } else {
        // Blocks keep coming while the file grows: each new block moves the deadline, silence ends the wait.
        deadline = clock.absRealTime() + interval;
        while (!seen.complete && clock.absRealTime() < deadline) {
          unsigned int const before = seen.size;
          seen = step();
          if (seen.size != before) deadline = clock.absRealTime() + interval;
        }
        QORRti::DtDebug("DtSynchronousFileDistributor::pullEntireFedFile: Received Fed File %s of size %d\n",
                        name.c_str(), static_cast<int>(seen.size));
        if (!seen.complete || seen.size == 0) {
          QORRti::DtWarn << "DtSynchronousFileDistributor::pullEntireFedFile FED file was not properly received.\n";
          ok = false;
        }
      }
    } catch (...) {
      endHoldForPull(release);
      myPullInProgress = false;
      throw;
    }
    endHoldForPull(release);
    if (!ok) {
      myPullInProgress = false;
      return false;
    }
  }
  myPullInProgress = false;
  return true;
}
