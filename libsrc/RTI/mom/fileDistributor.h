#pragma once

// FOM module files travelling between federates and the dorazad. DtFileDistributor keeps the module files of
// one federation execution by name, cuts a file into blocks and sends them, reassembles received blocks and
// writes a completed file to a temporary file; DtSynchronousFileDistributor, the LRC's, adds the bounded pull
// of a module and the callback through which blocks arrive.

#include <QOR/qzutil/qzString.h>

#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class DtConnectionMgr;
class DtFomModuleDistributionMsg;
class DtFomModuleRequestMsg;
class DtRtiMsg;

// One module file held by a distributor.
class DtFileInformation {
 public:
  DtFileInformation(QORRti::DtString const& name, unsigned int blockCount, FILE* file, char* data, bool complete,
                    unsigned int size, bool owns);
  DtFileInformation(DtFileInformation const&) = delete;
  DtFileInformation& operator=(DtFileInformation const&) = delete;
  ~DtFileInformation();

  QORRti::DtString name;
  unsigned int blockCount;
  unsigned int size;
  FILE* file;
  bool owns;
  char* data;
  bool complete;
  std::vector<unsigned char> received;  // one flag per block, for a record made incomplete
};

class DtFileDistributor {
 public:
  // Bytes of one block on the wire.
  static constexpr unsigned int theBlockSize = 65000;
  // The most blocks of a module file taken in (67080000 bytes): a block's count claims the whole file's memory
  // before the blocks arrive, and nothing else bounds it.
  static constexpr unsigned int theMaxBlocks = 1032;

  DtFileDistributor(unsigned int fedExHandle, unsigned int federateHandle, QORRti::DtString const& federationName);
  DtFileDistributor(DtFileDistributor const&) = delete;
  DtFileDistributor& operator=(DtFileDistributor const&) = delete;
  virtual ~DtFileDistributor();

  // Loads the files into the module map; false when one cannot be read.
  virtual bool sendFedFile(std::vector<QORRti::DtString> const& paths);
  // Sends one file in blocks to the destination federate (0: the dorazad).
  virtual bool pushFedFile(DtConnectionMgr* connectMgr, QORRti::DtString const& name, unsigned int size,
                           char const* data, unsigned int destination);
  // Writes a complete received file to a new temporary file.
  virtual void fedFileUploaded(QORRti::DtString const& name);
  // Takes one block; complete tells whether the file is now whole. False when the block is not for us.
  virtual bool fileReceived(DtFomModuleDistributionMsg const& message, bool& complete);
  virtual bool fileRequested(DtFomModuleRequestMsg const& request);
  virtual void removeFile(QORRti::DtString const& name);
  virtual void removeFiles(std::vector<QORRti::DtString> const& names);
  virtual bool fedFileReady(QORRti::DtString const& name) const;
  virtual bool fedFilesReady(std::vector<QORRti::DtString> const& names) const;

  FILE* fedFilePtr(QORRti::DtString const& name) const;
  char const* fedFileBuff(QORRti::DtString const& name) const;
  unsigned int fileSize(QORRti::DtString const& name) const;
  // Hands a complete file over, or null. The record stays listed and is shared with the caller: it frees its
  // file and data when its last holder lets go. Moving them to the caller instead left a record that the table
  // then removed or destroyed to be read by the caller after its end, or the data to leak with a caller that
  // drops the record.
  std::shared_ptr<DtFileInformation> takeFedFile(QORRti::DtString const& name);
  FILE* getTmpFile();

  void setFedHandle(unsigned int handle) { myFederateHandle = handle; }
  void setFedexHandle(unsigned int handle) { myFedExHandle = handle; }
  unsigned int fedHandle() const { return myFederateHandle; }
  bool requestsPending() const { return !myRequests.empty(); }
  QORRti::DtString const& federationName() const { return myFederationName; }
  std::size_t numFiles() const { return myModules.size(); }

 protected:
  DtFileInformation* record(QORRti::DtString const& name) const;
  std::shared_ptr<DtFileInformation> sharedRecord(QORRti::DtString const& name) const;

  // Records are shared with whoever a file was handed to (takeFedFile, the dorazad's push events): such a record
  // outlives its removal from the table.
  std::map<QORRti::DtString, std::shared_ptr<DtFileInformation>> myModules;
  std::set<std::pair<unsigned long, QORRti::DtString>> myRequests;
  QORRti::DtString myFederationName;
  unsigned int myFedExHandle;
  unsigned int myFederateHandle;
  std::map<QORRti::DtString, FILE*> myTempFiles;
};

class DtSynchronousFileDistributor : public DtFileDistributor {
 public:
  DtSynchronousFileDistributor(unsigned int fedExHandle, QORRti::DtString const& federationName,
                               DtConnectionMgr* connectMgr);
  ~DtSynchronousFileDistributor() override;

  // Loads the files and pushes each to the dorazad.
  bool sendFedFile(std::vector<QORRti::DtString> const& paths) override;
  // Asks the dorazad for each module and waits for it, at most the response interval for the first block and
  // as long again after the last block that arrived; with release the service call is left while waiting.
  virtual bool pullEntireFedFile(std::vector<QORRti::DtString> const& names, bool release);
  // Serves at most one waiting request.
  virtual bool tick();

  void multFileReceivedCb(DtFomModuleDistributionMsg const& message);
  void multFileRequestedCb(DtFomModuleRequestMsg const& request);
  void getPushedFomModules(std::vector<QORRti::DtString>& out);
  bool pushedFomModules() const { return !myPushed.empty(); }
  bool pullInProgress() const { return myPullInProgress; }

 private:
  static void receivedTrampoline(DtRtiMsg const& message, void* self);
  // Leaves or locks the service call for a pull, and undoes it.
  void holdForPull(bool release);
  void endHoldForPull(bool release);

  DtConnectionMgr* myConnectMgr;
  std::list<QORRti::DtString> myPushed;
  bool myPullInProgress = false;
  bool myReleased = false;
};
