#pragma once

// The executive's table of FOM module files: files loaded from its own disk and files reassembled from the
// blocks that federates send. A record becomes immutable once complete, so the federation execution may read
// it on its own thread while the distributor thread goes on; records are shared, and live as long as anyone
// holds them.

#include <QOR/qzutil/qzString.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DtConnectionMgr;
class DtFomModuleDistributionMsg;
class DtFomModuleRequestMsg;

// Module files travel in blocks of at most this many bytes, every block but the last one full.
constexpr unsigned int DtFomModuleBlockSize = 65000;
// The most blocks of a module file the executive takes in from federates (67080000 bytes): a block count claims
// memory before the blocks arrive, and nothing else bounds it.
constexpr unsigned int DtFomModuleMaxBlocks = 1032;

struct DtExecFileInformation {
  // An incomplete file of the given number of blocks, filled block by block.
  DtExecFileInformation(QORRti::DtString name, unsigned int blocks);
  // A complete file.
  DtExecFileInformation(QORRti::DtString name, std::vector<char> contents, unsigned int blocks);

  char const* contents() const { return data.data(); }

  QORRti::DtString name;
  unsigned int numBlocks;
  // Bytes held: the file size once complete.
  unsigned int size;
  // The contents, followed by one zero byte that the size does not count (readers may treat it as text).
  std::vector<char> data;
  bool complete;
  // Blocks received so far, by sequence number; emptied when the file completes.
  std::map<unsigned int, std::vector<char>> blocks;
  // The temporary copy written when a received file completed; removed with the table.
  FILE* file = nullptr;
};
using DtExecFileRecord = std::shared_ptr<DtExecFileInformation>;

class DtExecFileDistributor {
 public:
  DtExecFileDistributor(unsigned long fedExHandle, unsigned long federateHandle, QORRti::DtString fedExName);
  virtual ~DtExecFileDistributor();
  DtExecFileDistributor(DtExecFileDistributor const&) = delete;
  DtExecFileDistributor& operator=(DtExecFileDistributor const&) = delete;

  // The key of a module name from outside: its last path component. Empty for a name that names no file
  // ("", ".", ".."): such a name never reaches the file system.
  static QORRti::DtString moduleKey(QORRti::DtString const& name);
  // The contents of a module file of the local disk (by its key); the standard MIM, when no file of it is
  // there, is the one the library carries. False when there is none or it cannot be read.
  static bool readLocalModule(QORRti::DtString const& key, std::vector<char>& contents);

  // Loads the named files from the local disk (by base name) into the table; false when one cannot be read.
  virtual bool sendFedFile(std::vector<QORRti::DtString> const& names);
  // Sends one file to a federate in blocks (kind 110); nothing for an empty file.
  virtual bool pushFedFile(DtConnectionMgr* mgr, QORRti::DtString const& name, unsigned int size, char const* data,
                           unsigned long destination);
  // Writes a complete received file to a temporary file.
  virtual void fedFileUploaded(QORRti::DtString const& name);
  // Takes one block: false when it is not for this table or is refused; complete tells whether it was the
  // block that completed its file.
  virtual bool fileReceived(DtFomModuleDistributionMsg const& msg, bool& complete);
  // Whether a module request is addressed to this table's owner.
  virtual bool fileRequested(DtFomModuleRequestMsg const& msg) const;
  virtual void removeFile(QORRti::DtString const& name);
  virtual void removeFiles(std::vector<QORRti::DtString> const& names);
  virtual bool fedFileReady(QORRti::DtString const& name) const;
  virtual bool fedFilesReady(std::vector<QORRti::DtString> const& names) const;

  // The complete record of a file, or null; the record stays listed.
  DtExecFileRecord takeFedFile(QORRti::DtString const& name) const;
  DtExecFileRecord file(QORRti::DtString const& name) const;
  void setFedHandle(unsigned long handle) { myFederateHandle = handle; }
  void setFedexHandle(unsigned long handle) { myFedExHandle = handle; }
  unsigned long fedHandle() const { return myFederateHandle; }
  unsigned long fedexHandle() const { return myFedExHandle; }
  QORRti::DtString const& fedExName() const { return myFedExName; }
  std::size_t numFiles() const { return myFiles.size(); }

 protected:
  FILE* getTmpFile();

  std::map<QORRti::DtString, DtExecFileRecord> myFiles;
  QORRti::DtString myFedExName;
  unsigned long myFedExHandle;
  unsigned long myFederateHandle;
  std::map<std::string, FILE*> myTempFiles;
};
