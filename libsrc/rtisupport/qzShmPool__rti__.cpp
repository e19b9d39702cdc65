#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzShmPool.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace QORRti {

namespace {

// Owner-only: other users of the host must not be able to read or corrupt the federates' traffic (issue 39).
constexpr int thePermissions = 0600;

[[noreturn]] void fail(char const* function, DtString const& text) {
  throw DtException(text.c_str(), function, "qzShmPool__rti__", __LINE__);
}

DtString permissionHint(DtString const& name) {
  return DtString("\nCheck permisssions on  /tmp/") + name.c_str() + ".*\n";
}

key_t keyOf(DtString const& name, char const* function) {
  key_t key = DtGetShmKeyFromString(name);
  // Key 0 is the private key: a segment nobody else could find.
  if (key == 0) {
    fail(function, DtString("DtException: ") + function + " cannot make the key file " +
                       DtShmKeyFileName(name).c_str() + permissionHint(name).c_str());
  }
  return key;
}

bool ownedByOtherUser(int id) {
  struct shmid_ds info;
  return ::shmctl(id, IPC_STAT, &info) == 0 && info.shm_perm.uid != ::geteuid();
}

// Processes attached to the segment; -1 when it cannot be asked.
long attachedProcesses(int id) {
  struct shmid_ds info;
  return ::shmctl(id, IPC_STAT, &info) == 0 ? static_cast<long>(info.shm_nattch) : -1;
}

// A segment nobody is attached to whose creator has ended: what a killed queue manager leaves behind.
bool abandoned(int id) {
  struct shmid_ds info;
  if (::shmctl(id, IPC_STAT, &info) != 0 || info.shm_nattch != 0) return false;
  return info.shm_cpid <= 0 || (::kill(info.shm_cpid, 0) != 0 && errno == ESRCH);
}

}  // namespace

DtSharedMemoryPoolManager__rti__::DtSharedMemoryPoolManager__rti__(DtString const& name, unsigned long size,
                                                                   DtShmPoolCreationMode_enum mode)
    : myName(name), myAddress(nullptr), mySegmentId(-1) {
  char const* const function = "DtSharedMemoryPoolManager__rti__()";
  key_t key = keyOf(name, function);
  bool const exclusive = mode == DtShmPoolExclusive || mode == DtShmPoolRuthlessTakeover;
  int const flags = IPC_CREAT | (exclusive ? IPC_EXCL : 0) | thePermissions;
  int id = ::shmget(key, size, flags);
  if (id < 0) {
    int error = errno;
    // Asked before the error is read: another user's segment of another size fails with EINVAL, not EEXIST. Another
    // user's segment is refused (issue 39).
    int old = ::shmget(key, 0, 0);
    if (old >= 0 && ownedByOtherUser(old)) {
      fail(function, DtString("DtException: DtSharedMemoryPoolManager() the existing pool ") + name.c_str() +
                         " belongs to another user");
    }
    if (error != EEXIST) {
      fail(function, DtString("DtException: DtSharedMemoryPoolManager() create has error with shmget: ") +
                         std::strerror(error) + permissionHint(name).c_str());
    }
    // Exclusive mode still replaces an abandoned segment (its manager was killed): refusing it would keep
    // shared memory out of use on this host until somebody removed the segment by hand (issue 86: the next start
    // removes a killed manager's segment).
    if (mode == DtShmPoolExclusive && !(old >= 0 && abandoned(old))) {
      fail(function, DtString("DtException: DtSharedMemoryPoolManager() detected existing pool in Exclusive mode: ") +
                         std::strerror(error));
    }
    // A takeover never pulls the queue from under processes that still use it: they would go on in a segment
    // nobody serves while new ones meet in another (issue 39).
    long const users = old >= 0 ? attachedProcesses(old) : 0;
    if (users > 0) {
      fail(function, DtString("DtException: DtSharedMemoryPoolManager() the existing pool ") + name.c_str() +
                         " is still in use by " + std::to_string(users).c_str() + " processes");
    }
    // The old segment goes: it is abandoned, or a ruthless takeover was asked for.
    if (old >= 0) {
      void* oldAddress = ::shmat(old, nullptr, 0);
      if (oldAddress != reinterpret_cast<void*>(-1)) ::shmdt(oldAddress);
      ::shmctl(old, IPC_RMID, nullptr);
    }
    id = ::shmget(key, size, flags);
    if (id < 0) {
      fail(function,
           DtString("DtException: DtSharedMemoryPoolManager() could not create new pool in Ruthless Takeover mode: ") +
               std::strerror(errno));
    }
  }
  if (ownedByOtherUser(id)) {
    fail(function, DtString("DtException: DtSharedMemoryPoolManager() the existing pool ") + name.c_str() +
                       " belongs to another user");
  }
  void* address = ::shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) fail(function, "DtException: DtSharedMemoryPoolManager()  has error. ");
  mySegmentId = id;
  myAddress = address;
}

DtSharedMemoryPoolManager__rti__::~DtSharedMemoryPoolManager__rti__() {
  if (myAddress) ::shmdt(myAddress);
  myAddress = nullptr;
  if (mySegmentId >= 0) ::shmctl(mySegmentId, IPC_RMID, nullptr);
  mySegmentId = -1;
}

DtSharedMemoryPoolClient__rti__::DtSharedMemoryPoolClient__rti__(DtString const& name)
    : myName(name), myAddress(nullptr), mySegmentId(-1) {
  char const* const function = "DtSharedMemoryPoolClient__rti__()";
  key_t key = keyOf(name, function);
  int id = ::shmget(key, 0, 0);
  if (id < 0) {
    fail(function, DtString("DtException: DtSharedMemoryPoolClient::create has error with shmget: ") +
                       std::strerror(errno) + permissionHint(name).c_str());
  }
  // Another user's segment is not joined (issue 39).
  if (ownedByOtherUser(id)) {
    fail(function,
         DtString("DtException: DtSharedMemoryPoolClient::join the pool ") + name.c_str() + " belongs to another user");
  }
  void* address = ::shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    fail(function,
         DtString("DtException: DtSharedMemoryPoolClient::join has error with shmat: ") + std::strerror(errno));
  }
  mySegmentId = id;
  myAddress = address;
}

DtSharedMemoryPoolClient__rti__::~DtSharedMemoryPoolClient__rti__() {
  int const id = mySegmentId;
  mySegmentId = -1;
  if (myAddress) ::shmdt(myAddress);
  myAddress = nullptr;
  // The last one out of a queue whose manager was killed takes what it left (issue 86): the key file first, so that
  // a manager starting meanwhile makes a key of its own rather than losing its file, then the segment. Whoever
  // detaches last sees no attachment left.
  if (id >= 0 && abandoned(id) && !ownedByOtherUser(id)) {
    ::unlink(DtShmKeyFileName(myName).c_str());
    ::shmctl(id, IPC_RMID, nullptr);
  }
}

unsigned long DtSharedMemoryPoolClient__rti__::size() const {
  struct shmid_ds info;
  if (mySegmentId < 0 || ::shmctl(mySegmentId, IPC_STAT, &info) != 0) return 0;
  return static_cast<unsigned long>(info.shm_segsz);
}

}  // namespace QORRti
