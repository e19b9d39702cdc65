#include "execFileTable.h"

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/HLAstandardMIM.h>
#include <unistd.h>

#include <cstring>

#include "connectMgr.h"
#include "rtiMsgs.h"
#include "virERASupport.h"

namespace {

char const* const theMimName = "HLAstandardMIM.xml";

unsigned long blocksFor(unsigned long size) { return (size + DtFomModuleBlockSize - 1) / DtFomModuleBlockSize; }

}  // namespace

DtExecFileInformation::DtExecFileInformation(QORRti::DtString n, unsigned int count)
    : name(std::move(n)), numBlocks(count), size(0), complete(false) {}

DtExecFileInformation::DtExecFileInformation(QORRti::DtString n, std::vector<char> contents, unsigned int count)
    : name(std::move(n)),
      numBlocks(count),
      size(static_cast<unsigned int>(contents.size())),
      data(std::move(contents)),
      complete(true) {
  data.push_back('\0');
}

DtExecFileDistributor::DtExecFileDistributor(unsigned long fedExHandle, unsigned long federateHandle,
                                             QORRti::DtString fedExName)
    : myFedExName(std::move(fedExName)), myFedExHandle(fedExHandle), myFederateHandle(federateHandle) {}

DtExecFileDistributor::~DtExecFileDistributor() {
  for (auto& entry : myFiles)
    if (entry.second) entry.second->file = nullptr;
  for (auto& entry : myTempFiles) std::fclose(entry.second);
}

QORRti::DtString DtExecFileDistributor::moduleKey(QORRti::DtString const& name) {
  QORRti::DtString key = QORRti::DtFilename::stripPath(QORRti::DtFilename(name));
  if (key.length() == 0 || key == "." || key == "..") return QORRti::DtString();
  return key;
}

bool DtExecFileDistributor::readLocalModule(QORRti::DtString const& key, std::vector<char>& contents) {
  bool mim = key == theMimName;
  // Only the base name is looked up: a name from a federate never walks the dorazad's file system.
  QORRti::DtFilename path = mim ? DtVirERASupport::getStandardMimPath() : QORRti::DtFilename(key);
  FILE* stream = DtVirERASupport::openFedFile(path.c_str(), false, nullptr, nullptr);
  if (!stream) {
    if (!mim) return false;
    char const* text = reinterpret_cast<char const*>(HLAstandardMIM_xml);
    contents.assign(text, text + HLAstandardMIM_xml_len);
    return true;
  }
  char* buffer = nullptr;
  unsigned int length = 0;
  bool read = DtReadFile(stream, &buffer, &length);
  std::fclose(stream);
  std::unique_ptr<char[]> owned(buffer);
  if (!read) return false;
  contents.assign(buffer, buffer + length);
  return true;
}

bool DtExecFileDistributor::sendFedFile(std::vector<QORRti::DtString> const& names) {
  if (names.empty()) return false;
  QORRti::DtDebug << "DtFileDistributorRunnable::sendFedFile: Uploading Files \n";
  for (auto const& name : names) QORRti::DtDebug << name.string() << " \n";
  for (auto const& name : names) {
    QORRti::DtString key = moduleKey(name);
    if (key.length() == 0) {
      QORRti::DtWarn("File distributor could not open fed file: %s\n", name.string());
      return false;
    }
    if (myFiles.count(key)) continue;
    std::vector<char> contents;
    if (!readLocalModule(key, contents)) {
      QORRti::DtWarn("File distributor could not open fed file: %s\n", key.string());
      return false;
    }
    unsigned long length = contents.size();
    myFiles[key] =
        std::make_shared<DtExecFileInformation>(key, std::move(contents), static_cast<unsigned int>(blocksFor(length)));
  }
  return true;
}

bool DtExecFileDistributor::pushFedFile(DtConnectionMgr* mgr, QORRti::DtString const& name, unsigned int size,
                                        char const* data, unsigned long destination) {
  if (size == 0 || data == nullptr) return false;
  unsigned long blocks = blocksFor(size);
  if (blocks > 0xFFFFul) {
    QORRti::DtWarn("dorazad: the FED file %s of %u bytes is too large to send.\n", name.string(), size);
    return false;
  }
  QORRti::DtDebug("DtFileDistributor::pushFedFile: Sending file: %s of length: % i.\n", name.string(),
                  static_cast<int>(size));
  QORRti::DtInetAddr const& any = QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  for (unsigned long i = 0; i < blocks; ++i) {
    auto* msg = static_cast<DtFomModuleDistributionMsg*>(mgr->create(DtFomModuleDistributionMsgKind));
    if (!msg) return false;
    unsigned long offset = i * DtFomModuleBlockSize;
    unsigned long count = i + 1 < blocks ? DtFomModuleBlockSize : size - offset;
    msg->setFedEx(static_cast<int>(myFedExHandle));
    msg->setFederateHandle(myFederateHandle);
    msg->setFomModuleName(name);
    msg->setFullFedExName(myFedExName);
    msg->setDestination(destination);
    msg->setSourceID(myFederateHandle);
    msg->setBlock(static_cast<unsigned short>(blocks), static_cast<unsigned short>(i),
                  static_cast<unsigned short>(count), data + offset);
    mgr->sendAndDelete(msg, QORRti::DtReliable, any);
  }
  QORRti::DtDebug << "DtFileDistributorRunnable::pushFedFile: Sent File\n";
  return true;
}

FILE* DtExecFileDistributor::getTmpFile() {
  std::string path = QORRti::DtGetTempDirectory().string();
  if (path.empty()) path = "/tmp";
  if (path.back() != '/') path += '/';
  path += "qorFomModuleXXXXXX";
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return nullptr;
  FILE* stream = ::fdopen(fd, "w+");
  if (!stream) {
    ::close(fd);
    ::unlink(name.data());
    return nullptr;
  }
  // Nameless from the start: the copy lives as long as its stream and never outlives this process, however
  // the process ends.
  ::unlink(name.data());
  myTempFiles[name.data()] = stream;
  return stream;
}

void DtExecFileDistributor::fedFileUploaded(QORRti::DtString const& name) {
  QORRti::DtDebug("DtFileDistributor::fedFileUploaded: Received FomModule %s\n", name.string());
  auto it = myFiles.find(name);
  if (it == myFiles.end()) {
    QORRti::DtFatal << "RTI File Distributor received unexpected file upload: " << name.string() << "\n"
                    << "Discarding..."
                    << "\n";
    return;
  }
  FILE* stream = getTmpFile();
  if (!stream) {
    QORRti::DtWarn << "\tFedFileDistributor::Run Temporary FED file could not be created.\n";
    return;
  }
  DtExecFileInformation& record = *it->second;
  record.file = stream;
  if (std::fwrite(record.contents(), 1, record.size, stream) != record.size)
    QORRti::DtWarn << "\tFedFileDistributor::Run Could not write FED to file.\n";
  std::fflush(stream);
}

bool DtExecFileDistributor::fileReceived(DtFomModuleDistributionMsg const& msg, bool& complete) {
  if (msg.fullFedExName() != myFedExName) return false;
  unsigned long source = msg.sourceID();
  unsigned long destination = msg.destination();
  if (source == myFederateHandle) return false;
  if (destination != myFederateHandle && (myFederateHandle == 0 || destination == 0)) return false;
  QORRti::DtDebug << "DtFileDistributor::fileReceivedCb from federate: " << msg.federateHandle() << "\n";

  QORRti::DtString given = msg.fomModuleName();
  QORRti::DtString key = moduleKey(given);
  unsigned int blocks = static_cast<unsigned int>(msg.numFomModuleBlocks());
  unsigned int sequence = static_cast<unsigned int>(msg.seqNum());
  unsigned int size = static_cast<unsigned int>(msg.blockSize());
  char const* bytes = msg.readFomModuleBlock();
  // Everything about the block is checked before anything is kept: a block outside its file, of a size
  // that cannot sit at its place, or claiming another block count than its file is refused.
  char const* refusal = nullptr;
  if (key.length() == 0)
    refusal = "it names no file";
  else if (blocks == 0 || sequence >= blocks)
    refusal = "its sequence number is outside the module's block count";
  else if (blocks > DtFomModuleMaxBlocks)
    refusal = "its module would take more than the 1032 blocks (67080000 bytes) a FOM module may have";
  else if (sequence + 1 < blocks ? size != DtFomModuleBlockSize : (size == 0 || size > DtFomModuleBlockSize))
    refusal = "its size does not fit its place in the module";
  else if (bytes == nullptr)
    refusal = "its bytes are missing";
  auto it = myFiles.find(key);
  if (!refusal && it != myFiles.end() && !it->second->complete && it->second->numBlocks != blocks)
    refusal = "it claims another block count than the module's earlier blocks";
  if (refusal) {
    QORRti::DtWarn << "dorazad: block " << sequence << " of " << blocks << " for FOM module \""
                   << given.string() << "\" from " << source << " refused: " << refusal << ".\n";
    return false;
  }
  if (it == myFiles.end()) it = myFiles.emplace(key, std::make_shared<DtExecFileInformation>(key, blocks)).first;
  DtExecFileInformation& record = *it->second;
  if (record.complete || record.blocks.count(sequence)) return true;
  record.blocks[sequence].assign(bytes, bytes + size);
  record.size += size;
  QORRti::DtDebug << "DtFileDistributor::fileReceivedCb: Callback succeeded\n";
  complete = record.blocks.size() == record.numBlocks;
  if (complete) {
    record.data.clear();
    record.data.reserve(record.size + 1);
    for (auto const& block : record.blocks)
      record.data.insert(record.data.end(), block.second.begin(), block.second.end());
    record.data.push_back('\0');
    record.blocks.clear();
    record.complete = true;
  }
  return true;
}

bool DtExecFileDistributor::fileRequested(DtFomModuleRequestMsg const& msg) const {
  return msg.destinationID() == myFederateHandle && msg.fullFedExName() == myFedExName;
}

void DtExecFileDistributor::removeFile(QORRti::DtString const& name) {
  auto it = myFiles.find(name);
  if (it == myFiles.end()) return;
  if (FILE* stream = it->second->file) {
    for (auto temp = myTempFiles.begin(); temp != myTempFiles.end(); ++temp) {
      if (temp->second != stream) continue;
      std::fclose(stream);
      myTempFiles.erase(temp);
      break;
    }
    it->second->file = nullptr;
  }
  myFiles.erase(it);
}

void DtExecFileDistributor::removeFiles(std::vector<QORRti::DtString> const& names) {
  for (auto const& name : names) removeFile(moduleKey(name));
}

bool DtExecFileDistributor::fedFileReady(QORRti::DtString const& name) const {
  auto it = myFiles.find(moduleKey(name));
  return it != myFiles.end() && it->second->complete;
}

bool DtExecFileDistributor::fedFilesReady(std::vector<QORRti::DtString> const& names) const {
  for (auto const& name : names)
    if (!fedFileReady(name)) return false;
  return true;
}

DtExecFileRecord DtExecFileDistributor::takeFedFile(QORRti::DtString const& name) const {
  auto it = myFiles.find(moduleKey(name));
  if (it == myFiles.end() || !it->second->complete) return nullptr;
  return it->second;
}

DtExecFileRecord DtExecFileDistributor::file(QORRti::DtString const& name) const {
  auto it = myFiles.find(moduleKey(name));
  return it == myFiles.end() ? nullptr : it->second;
}
