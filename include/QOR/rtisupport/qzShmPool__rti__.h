#pragma once

#include <QOR/qzutil/qzString.h>

namespace QORRti {

// How a pool manager treats a pool of the same name that exists already.
enum DtShmPoolCreationMode_enum {
  DtShmPoolCreateOrAttach = 0,
  // Fails when the pool exists.
  DtShmPoolExclusive = 1,
  DtShmPoolGracefulTakeover = 2,
  // Removes the existing pool and makes a new one.
  DtShmPoolRuthlessTakeover = 3
};
// The name the queue manager's interface gives the mode.
using DtShmPoolCreationMode = DtShmPoolCreationMode_enum;

// The named segment that the shared-memory queue manager creates and removes at the end. The segment and its
// key file "/tmp/<name>.shared" are open to their owner only.
class DtSharedMemoryPoolManager__rti__ {
 public:
  DtSharedMemoryPoolManager__rti__(DtString const& name, unsigned long size, DtShmPoolCreationMode_enum mode);
  DtSharedMemoryPoolManager__rti__(DtSharedMemoryPoolManager__rti__ const&) = delete;
  DtSharedMemoryPoolManager__rti__& operator=(DtSharedMemoryPoolManager__rti__ const&) = delete;
  virtual ~DtSharedMemoryPoolManager__rti__();

  void* address() const { return myAddress; }
  int segmentId() const { return mySegmentId; }

 private:
  DtString myName;
  void* myAddress;
  int mySegmentId;
};

// Attaches to the existing segment of a name, whatever its size; the segment stays at destruction.
class DtSharedMemoryPoolClient__rti__ {
 public:
  explicit DtSharedMemoryPoolClient__rti__(DtString const& name);
  DtSharedMemoryPoolClient__rti__(DtSharedMemoryPoolClient__rti__ const&) = delete;
  DtSharedMemoryPoolClient__rti__& operator=(DtSharedMemoryPoolClient__rti__ const&) = delete;
  virtual ~DtSharedMemoryPoolClient__rti__();

  void* address() const { return myAddress; }
  int segmentId() const { return mySegmentId; }
  // Bytes in the segment, as the system reports them.
  unsigned long size() const;

 private:
  DtString myName;
  void* myAddress;
  int mySegmentId;
};

}  // namespace QORRti
