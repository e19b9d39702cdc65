/*
 * Keeps the ring of elements in shared memory that the queue's reader and writer both work
 * through. Each element is an 8-byte header followed by its data, and offsets count from the end
 * of the queue header. The semaphore at the base is the free-byte count in a blocking ring but the
 * front lock in a drop-oldest ring; the next one counts packets. One side constructs with init set
 * to format ring and semaphores before the other uses them.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzShmQueue.h>
#include <sys/ipc.h>

#include <cerrno>

namespace QORRti {

namespace {

// The largest value a System V semaphore holds.
constexpr int theSemaphoreMax = 32767;

// semctl takes its value through a union that the calling program has to define itself.
union DtSemun {
  int val;
  struct semid_ds* buf;
  unsigned short* array;
};

void setSemaphore(int set, int index, int value) {
  DtSemun arg;
  arg.val = value;
  if (::semctl(set, index, SETVAL, arg) != 0) DtWarnPerror("initSemaphore");
}

struct sembuf makeOp(int index, int op, int flags) {
  struct sembuf b;
  b.sem_num = static_cast<unsigned short>(index);
  b.sem_op = static_cast<short>(op);
  b.sem_flg = static_cast<short>(flags);
  return b;
}

}  // namespace

DtShmMsgQueueManager::DtShmMsgQueueManager(Dt_Shm_Msg_Queue* queue, int physEnd, int semaphoreSet, int semaphoreBase,
                                           bool init, bool dropOldest)
    : myQueue(queue), myPhysEnd(physEnd & ~7), mySemaphoreSet(semaphoreSet) {
  if (!queue) DT_THROW(DtInvalidInput, "DtShmMsgQueueManager() needs the queue's shared memory");
  // Even an empty packet needs 16 bytes: its own header and that of the end marker behind it.
  if (myPhysEnd < 16) DT_THROW(DtInvalidInput, "DtShmMsgQueueManager() ring too small: " + DtString(physEnd));
  if (!dropOldest && myPhysEnd > theSemaphoreMax) {
    // The free-byte count lives in a semaphore; a larger ring would make the count wrong from the start.
    DT_THROW(DtInvalidInput,
             "DtShmMsgQueueManager() a blocking ring holds at most 32767 bytes, not " + DtString(myPhysEnd));
  }
  // SEM_UNDO makes the kernel give the lock back if a process ends while holding it. The byte and
  // packet counts go without it, since they must outlive the process that changed them.
  myLockOp = makeOp(semaphoreBase, -1, SEM_UNDO);
  myUnlockOp = makeOp(semaphoreBase, 1, SEM_UNDO);
  myAddBytesOp = makeOp(semaphoreBase, 0, 0);
  myTakeBytesOp = makeOp(semaphoreBase, 0, 0);
  myAddPacketsOp = makeOp(semaphoreBase + 1, 0, 0);
  myTakePacketsOp = makeOp(semaphoreBase + 1, 0, 0);
  // Without init the semaphores and the shared header stay as they are, so a second user joins a
  // running queue without resetting it.
  if (!init) return;
  setSemaphore(mySemaphoreSet, semaphoreBase + 1, 0);
  myQueue->dropOldest = dropOldest ? 1 : 0;
  if (dropOldest) {
    setSemaphore(mySemaphoreSet, semaphoreBase, 1);
    myQueue->blockingWrite = 0;
  } else {
    setSemaphore(mySemaphoreSet, semaphoreBase, myPhysEnd);
    myQueue->blockingWrite = 1;
  }
  myQueue->blockingRead = 1;
  myQueue->front = 0;
  myQueue->goAway = 0;
  myQueue->reserved9 = 0;
  myQueue->notify = 0;
  DtShmQueueElement* first = getQueueElement(0);
  first->kind = DtShmEndMarker;
  // One free end marker covers the whole ring: with 1000 bytes its length is 992, plus 8 for its
  // header.
  first->length = myPhysEnd - 8;
  first->free = 1;
}

bool DtShmMsgQueueManager::isBlockingRead() const { return myQueue->blockingRead != 0; }
bool DtShmMsgQueueManager::isBlockingWrite() const { return myQueue->blockingWrite != 0; }
bool DtShmMsgQueueManager::isDropOldest() const { return myQueue->dropOldest != 0; }
int DtShmMsgQueueManager::getGoAway() const { return __atomic_load_n(&myQueue->goAway, __ATOMIC_ACQUIRE); }
int DtShmMsgQueueManager::getFront() const { return __atomic_load_n(&myQueue->front, __ATOMIC_ACQUIRE); }
void DtShmMsgQueueManager::setFront(int offset) { __atomic_store_n(&myQueue->front, offset, __ATOMIC_RELEASE); }
unsigned int DtShmMsgQueueManager::notifyReader() const { return myQueue->notify; }

DtShmQueueElement* DtShmMsgQueueManager::getQueueElement(int offset) const {
  // The last valid offset still leaves room for a header: in a ring of 1000 bytes 992 is accepted,
  // 1000 is not.
  if (offset < 0 || offset > myPhysEnd - 8 || (offset & 7) != 0) return nullptr;
  return reinterpret_cast<DtShmQueueElement*>(reinterpret_cast<char*>(myQueue) + sizeof(Dt_Shm_Msg_Queue) + offset);
}

bool DtShmMsgQueueManager::elementFits(int offset, DtShmQueueElement const* element) const {
  if (!element) return false;
  int length = element->length;
  if (length < 0 || (length & 7) != 0) return false;
  // The length comes from shared memory and may be damaged, so the sum is made in long, where a
  // huge value cannot overflow int.
  return static_cast<long>(offset) + 8 + length <= myPhysEnd;
}

int DtShmMsgQueueManager::nextElement(int offset, DtShmQueueElement const* element) const {
  if (element->kind == DtShmWrapMarker) return 0;
  int next = offset + 8 + element->length;
  // No header fits after the last slot: in a ring of 1000 bytes, an element at 984 with length 8
  // ends at 1000, so the next one is at 0.
  return next > myPhysEnd - 8 ? 0 : next;
}

bool DtShmMsgQueueManager::semaphoreOp(struct sembuf& op, char const* tag) {
  while (::semop(mySemaphoreSet, &op, 1) != 0) {
    if (errno == EINTR) continue;
    DtWarnPerror("%s", tag);
    return false;
  }
  return true;
}

int DtShmMsgQueueManager::lockFront(int wait) {
  // Works on a copy, so that IPC_NOWAIT does not stick to later calls that want to wait.
  struct sembuf op = myLockOp;
  if (wait == 0) op.sem_flg = static_cast<short>(op.sem_flg | IPC_NOWAIT);
  while (::semop(mySemaphoreSet, &op, 1) != 0) {
    if (errno == EINTR && wait != 0) continue;
    return -1;
  }
  return 0;
}

void DtShmMsgQueueManager::unlockFront() { semaphoreOp(myUnlockOp, "clearLock"); }

void DtShmMsgQueueManager::incrByteCount(int bytes) {
  myAddBytesOp.sem_op = static_cast<short>(bytes);
  semaphoreOp(myAddBytesOp, "incrBytes");
}

void DtShmMsgQueueManager::decrByteCount(int bytes) {
  // A semop of 0 means waiting until the semaphore is zero, not doing nothing.
  if (bytes == 0) return;
  myTakeBytesOp.sem_op = static_cast<short>(-bytes);
  semaphoreOp(myTakeBytesOp, "decrBytes");
}

void DtShmMsgQueueManager::incrPacketCount(int packets) {
  myAddPacketsOp.sem_op = static_cast<short>(packets);
  semaphoreOp(myAddPacketsOp, "incrPackets");
}

void DtShmMsgQueueManager::decrPacketCount(int packets) {
  if (packets == 0) return;
  myTakePacketsOp.sem_op = static_cast<short>(-packets);
  semaphoreOp(myTakePacketsOp, "decrPackets");
}

}  // namespace QORRti
