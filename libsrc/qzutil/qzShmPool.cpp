#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzShmPool.h>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace QORRti {

namespace {

// Owner-only: a segment or key file that other users could write would let them corrupt the queue (issues 24
// and 39).
constexpr int thePoolPermissions = 0600;

unsigned long sizeOfSegment(int id) {
  struct shmid_ds info;
  if (id < 0 || ::shmctl(id, IPC_STAT, &info) != 0) return 0;
  return static_cast<unsigned long>(info.shm_segsz);
}

// A segment of that key made by another user is not ours to use: its owner could change it under us (issue 39).
bool ownedByOtherUser(int id) {
  struct shmid_ds info;
  return ::shmctl(id, IPC_STAT, &info) == 0 && info.shm_perm.uid != ::geteuid();
}

// Attaches the segment of the id; a segment of another user, or a failed attach, throws with who's text.
void* attachOwnSegment(int id, DtString const& name, char const* who, char const* attachFailure, bool withError) {
  if (ownedByOtherUser(id)) {
    DT_THROW(DtException, DtString(who) + " the segment of " + name.c_str() + " belongs to another user");
  }
  void* address = ::shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    DT_THROW(DtException, DtString(attachFailure) + (withError ? std::strerror(errno) : ""));
  }
  return address;
}

DtString keyFailure(DtString const& name) {
  return DtString("cannot make the key file ") + DtShmKeyFileName(name).c_str() + " for the pool";
}

}  // namespace

DtString DtShmKeyFileName(DtString const& name) { return DtString("/tmp/") + name.c_str() + ".shared"; }

key_t DtGetShmKeyFromString(DtString const& name) {
  if (name.isEmpty() || std::strchr(name.c_str(), '/') != nullptr) return 0;
  DtString path = DtShmKeyFileName(name);
  // No symbolic links: /tmp is shared, and the file is truncated.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, thePoolPermissions);
  if (fd < 0) return 0;
  ::close(fd);
  key_t key = ::ftok(path.c_str(), 0);
  return key == static_cast<key_t>(-1) ? 0 : key;
}

DtSharedMemoryPoolManager::DtSharedMemoryPoolManager(DtString const& name, unsigned long size)
    : myName(name), myAddress(nullptr), mySegmentId(-1) {
  key_t key = DtGetShmKeyFromString(name);
  // Key 0 is the private key: the segment would be one that no other process can find.
  if (key == 0) DT_THROW(DtException, DtString("DtSharedMemoryPoolManager() ") + keyFailure(name).c_str());
  mySegmentId = ::shmget(key, size, IPC_CREAT | thePoolPermissions);
  if (mySegmentId < 0) {
    int const error = errno;
    // Another user's segment of another size fails with EINVAL: say whose it is, not only that shmget failed.
    int const existing = ::shmget(key, 0, 0);
    if (existing >= 0 && ownedByOtherUser(existing)) {
      DT_THROW(DtException,
               DtString("DtSharedMemoryPoolManager() the segment of ") + name.c_str() + " belongs to another user");
    }
    DT_THROW(DtException,
             DtString("DtSharedMemoryPoolManager() create has error with shmget: ") + std::strerror(error));
  }
  try {
    myAddress = attachOwnSegment(mySegmentId, name, "DtSharedMemoryPoolManager()",
                                 "DtSharedMemoryPoolManager()  has error. ", false);
  } catch (...) {
    mySegmentId = -1;
    throw;
  }
}

DtSharedMemoryPoolManager::~DtSharedMemoryPoolManager() {
  if (myAddress) ::shmdt(myAddress);
  myAddress = nullptr;
  if (mySegmentId >= 0) ::shmctl(mySegmentId, IPC_RMID, nullptr);
  mySegmentId = -1;
}

unsigned long DtSharedMemoryPoolManager::segmentSize() const { return sizeOfSegment(mySegmentId); }

DtSharedMemoryPoolClient::DtSharedMemoryPoolClient(DtString const& name)
    : myName(name), myAddress(nullptr), mySegmentId(-1) {
  key_t key = DtGetShmKeyFromString(name);
  if (key == 0) DT_THROW(DtException, DtString("DtSharedMemoryPoolClient() ") + keyFailure(name).c_str());
  mySegmentId = ::shmget(key, 0, 0);
  if (mySegmentId < 0) {
    DT_THROW(DtException,
             DtString("DtSharedMemoryPoolManager() create has error with shmget: ") + std::strerror(errno));
  }
  try {
    myAddress = attachOwnSegment(mySegmentId, name, "DtSharedMemoryPoolClient()",
                                 "DtSharedMemoryPoolClient::join has error with shmat: ", true);
  } catch (...) {
    mySegmentId = -1;
    throw;
  }
}

DtSharedMemoryPoolClient::~DtSharedMemoryPoolClient() {
  mySegmentId = -1;
  if (myAddress) ::shmdt(myAddress);
  myAddress = nullptr;
}

unsigned long DtSharedMemoryPoolClient::segmentSize() const { return sizeOfSegment(mySegmentId); }

}  // namespace QORRti
