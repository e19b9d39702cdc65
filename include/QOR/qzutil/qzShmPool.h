#pragma once

#include <QOR/qzutil/qzString.h>
#include <sys/types.h>

namespace QORRti {

// The System V key of a named pool: derived from the key file "/tmp/<name>.shared", which is created (or
// truncated) on the way, readable and writable by its owner only. 0 when the file cannot be made, or when
// the name is empty or holds a "/" (it would name a file outside /tmp).
key_t DtGetShmKeyFromString(DtString const& name);

// The path of the key file of a name, as DtGetShmKeyFromString makes it.
DtString DtShmKeyFileName(DtString const& name);

// Creates (or joins) the segment of a name and removes it again at destruction. The segment is open to its
// owner only: the queues in it are written by the processes of one user.
class DtSharedMemoryPoolManager {
 public:
  DtSharedMemoryPoolManager(DtString const& name, unsigned long size);
  DtSharedMemoryPoolManager(DtSharedMemoryPoolManager const&) = delete;
  DtSharedMemoryPoolManager& operator=(DtSharedMemoryPoolManager const&) = delete;
  virtual ~DtSharedMemoryPoolManager();

  void* address() const { return myAddress; }
  int segmentId() const { return mySegmentId; }
  // The size of the segment as the system reports it (it may be larger than asked for when it existed).
  unsigned long segmentSize() const;

 private:
  DtString myName;
  void* myAddress;
  int mySegmentId;
};

// Attaches to the existing segment of a name; leaves it in place at destruction.
class DtSharedMemoryPoolClient {
 public:
  explicit DtSharedMemoryPoolClient(DtString const& name);
  DtSharedMemoryPoolClient(DtSharedMemoryPoolClient const&) = delete;
  DtSharedMemoryPoolClient& operator=(DtSharedMemoryPoolClient const&) = delete;
  virtual ~DtSharedMemoryPoolClient();

  void* address() const { return myAddress; }
  int segmentId() const { return mySegmentId; }
  unsigned long segmentSize() const;

 private:
  DtString myName;
  void* myAddress;
  int mySegmentId;
};

}  // namespace QORRti
