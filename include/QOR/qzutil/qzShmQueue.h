#pragma once

#include <sys/sem.h>

#include <cstdint>

namespace QORRti {

// The queue header at the start of the shared memory; the ring follows it. Host byte order throughout.
struct Dt_Shm_Msg_Queue {
  std::int32_t front;  // ring offset of the next element the reader looks at
  std::uint32_t notify;
  std::uint8_t goAway;  // non-zero stops the reader
  std::uint8_t reserved9;
  std::uint8_t unused10[2];
  std::uint8_t blockingRead;
  std::uint8_t blockingWrite;
  std::uint8_t dropOldest;
  std::uint8_t unused15;
};
static_assert(sizeof(Dt_Shm_Msg_Queue) == 16, "the queue header is 16 bytes");

// One element of the ring, at a multiple of 8; its data follow the header.
struct DtShmQueueElement {
  std::uint16_t free;  // 1: may be overwritten
  std::uint16_t kind;  // DtShmElementKind
  std::int32_t length;
};
static_assert(sizeof(DtShmQueueElement) == 8, "the element header is 8 bytes");

enum DtShmElementKind { DtShmPacket = 0, DtShmWrapMarker = 1, DtShmEndMarker = 2 };

// The status a Read leaves in its status byte.
enum DtShmReadStatus {
  DtShmReadOk = 0,
  DtShmReadNoLock = 1,
  DtShmReadEmpty = 2,
  DtShmReadGoAway = 3,
  DtShmReadGoAwayClosing = 4,
  // The element at the front does not fit the ring: the queue was overwritten by something else.
  DtShmReadCorrupt = 5
};

class DtClientServerReader {
 public:
  virtual ~DtClientServerReader() {}
  virtual int Read(char* buffer, unsigned long length, char* status) = 0;
};

class DtClientServerWriter {
 public:
  virtual ~DtClientServerWriter() {}
  virtual int Write(char* buffer, unsigned long length) = 0;
  virtual int Writev(char** buffers, unsigned long* lengths, int count) = 0;
};

// Access to one queue: its header, its ring and the semaphore set that makes the two sides wait. Semaphore
// base is a lock on the front with drop-oldest, else the free bytes of the ring; base + 1 counts packets.
// Every offset and length read from the ring is checked against the ring before it is used.
class DtShmMsgQueueManager {
 public:
  // The ring is physEnd bytes after the header; physEnd is rounded down to a multiple of 8. Throws
  // DtInvalidInput for a null header, a ring under 16 bytes, or (without drop-oldest) a ring larger than a
  // semaphore can count.
  DtShmMsgQueueManager(Dt_Shm_Msg_Queue* queue, int physEnd, int semaphoreSet, int semaphoreBase, bool init,
                       bool dropOldest);
  DtShmMsgQueueManager(DtShmMsgQueueManager const&) = delete;
  DtShmMsgQueueManager& operator=(DtShmMsgQueueManager const&) = delete;
  virtual ~DtShmMsgQueueManager() {}

  bool isBlockingRead() const;
  bool isBlockingWrite() const;
  bool isDropOldest() const;
  int getGoAway() const;
  int getFront() const;
  void setFront(int offset);
  // Null for an offset where no element header fits.
  DtShmQueueElement* getQueueElement(int offset) const;
  int getPhysEnd() const { return myPhysEnd; }
  unsigned int notifyReader() const;

  // 0 when locked, -1 when the semaphore refused (also "would wait" without waiting).
  int lockFront(int wait);
  void unlockFront();
  void incrByteCount(int bytes);
  void decrByteCount(int bytes);
  void incrPacketCount(int packets);
  void decrPacketCount(int packets);

  // True when the element at the offset lies inside the ring with its whole length.
  bool elementFits(int offset, DtShmQueueElement const* element) const;
  // The offset of the element after the one at offset, 0 past a wrap marker or the end of the ring.
  int nextElement(int offset, DtShmQueueElement const* element) const;

  static int roundUp8(long value) { return static_cast<int>((value + 7) & ~7L); }

 private:
  bool semaphoreOp(struct sembuf& op, char const* tag);

  Dt_Shm_Msg_Queue* myQueue;
  int myPhysEnd;
  int mySemaphoreSet;
  struct sembuf myLockOp;
  struct sembuf myUnlockOp;
  struct sembuf myAddBytesOp;
  struct sembuf myTakeBytesOp;
  struct sembuf myAddPacketsOp;
  struct sembuf myTakePacketsOp;
};

// The reading side of one queue.
class DtShmMsgQueueReader : public DtClientServerReader {
 public:
  DtShmMsgQueueReader(Dt_Shm_Msg_Queue* queue, int physEnd, int semaphoreSet, int semaphoreBase, bool waitForLock,
                      bool init, bool dropOldest);
  // Copies the next packet (at most length bytes; its data rounded up to 8) and answers the bytes copied, or
  // -1 with the reason in the status byte (DtShmReadStatus).
  int Read(char* buffer, unsigned long length, char* status) override;

  DtShmMsgQueueManager& manager() { return myManager; }
  int packetsRead() const { return myPacketsRead; }

 private:
  int corrupt(char* status, int offset);

  DtShmMsgQueueManager myManager;
  bool myWaitForLock;
  int myPacketsRead;
};

// The writing side of one queue. The write position lives here, so a queue has exactly one writer.
class DtShmMsgQueueWriter : public DtClientServerWriter {
 public:
  DtShmMsgQueueWriter(Dt_Shm_Msg_Queue* queue, int physEnd, int semaphoreSet, int semaphoreBase, bool waitForLock,
                      bool init, bool dropOldest);
  int Write(char* buffer, unsigned long length) override;
  // One packet gathered from the buffers: the data bytes written, or -1.
  int Writev(char** buffers, unsigned long* lengths, int count) override;

  DtShmMsgQueueManager& manager() { return myManager; }
  int back() const { return myBack; }
  int newDropped() const { return myNewDropped; }
  int oldDropped() const { return myOldDropped; }
  int packetsWritten() const { return myPacketsWritten; }

  // How findSpace ended.
  enum DtSpaceFound {
    DtSpaceFree = 0,
    DtSpaceStoppedAtUnread = 1,
    DtSpaceStoppedAtEnd = 2,
    DtSpaceByDropping = 3,
    DtSpaceCorrupt = 4
  };

 private:
  int findSpace(int start, int needed, int* how, int limit);
  void copyv(char** buffers, unsigned long* lengths, int count, int surplus);
  void moveFront();
  int enqueuev(char** buffers, unsigned long* lengths, int count, int size);

  DtShmMsgQueueManager myManager;
  bool myWaitForLock;
  int myBack;
  int myNewDropped;
  int myOldDropped;
  int myPacketsWritten;
};

}  // namespace QORRti
