#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzShmQueue.h>

#include <cstring>

namespace QORRti {

DtShmMsgQueueWriter::DtShmMsgQueueWriter(Dt_Shm_Msg_Queue* queue, int physEnd, int semaphoreSet, int semaphoreBase,
                                         bool waitForLock, bool init, bool dropOldest)
    : myManager(queue, physEnd, semaphoreSet, semaphoreBase, init, dropOldest),
      myWaitForLock(waitForLock),
      myBack(0),
      myNewDropped(0),
      myOldDropped(0),
      myPacketsWritten(0) {}

int DtShmMsgQueueWriter::Write(char* buffer, unsigned long length) { return Writev(&buffer, &length, 1); }

int DtShmMsgQueueWriter::Writev(char** buffers, unsigned long* lengths, int count) {
  unsigned long total = 0;
  bool valid = count >= 0 && (count == 0 || (buffers && lengths));
  for (int i = 0; valid && i < count; ++i) {
    if (!buffers[i] && lengths[i] != 0) valid = false;
    total += lengths[i];
    if (total > static_cast<unsigned long>(myManager.getPhysEnd())) valid = false;
  }
  int size = valid ? 16 + DtShmMsgQueueManager::roundUp8(static_cast<long>(total)) : 0;
  if (!valid || size > myManager.getPhysEnd()) {
    // Waiting for more room than the ring has would never end.
    ++myNewDropped;
    return -1;
  }
  bool const blockingWrite = myManager.isBlockingWrite();
  if (blockingWrite) myManager.decrByteCount(size);
  if (enqueuev(buffers, lengths, count, size) < 0) {
    // The charge goes back: kept, the free count would shrink for good and a blocking writer would end up
    // waiting for room that is there.
    if (blockingWrite) myManager.incrByteCount(size);
    ++myNewDropped;
    return -1;
  }
  ++myPacketsWritten;
  return static_cast<int>(total);
}

int DtShmMsgQueueWriter::findSpace(int start, int needed, int* how, int limit) {
  bool const dropOldest = myManager.isDropOldest();
  bool dropping = false;
  int sum = 0;
  int offset = start;
  while (sum < needed) {
    if (offset >= limit) {
      *how = DtSpaceStoppedAtEnd;
      return sum;
    }
    DtShmQueueElement* element = myManager.getQueueElement(offset);
    if (!myManager.elementFits(offset, element)) {
      DtWarn("DtShmMsgQueueWriter::Writev(): corrupt queue element at ring offset %d (ring of %d bytes)\n", offset,
             myManager.getPhysEnd());
      *how = DtSpaceCorrupt;
      return sum;
    }
    if (__atomic_load_n(&element->free, __ATOMIC_ACQUIRE) == 0) {
      if (!dropOldest) {
        *how = DtSpaceStoppedAtUnread;
        return sum;
      }
      dropping = true;
      ++myOldDropped;
    }
    sum += element->length + 8;
    offset += element->length + 8;
  }
  *how = dropping ? DtSpaceByDropping : DtSpaceFree;
  return sum;
}

void DtShmMsgQueueWriter::copyv(char** buffers, unsigned long* lengths, int count, int surplus) {
  DtShmQueueElement* element = myManager.getQueueElement(myBack);
  char* data = reinterpret_cast<char*>(element) + 8;
  unsigned long total = 0;
  for (int i = 0; i < count; ++i) {
    if (lengths[i] != 0) std::memcpy(data + total, buffers[i], lengths[i]);
    total += lengths[i];
  }
  int length = DtShmMsgQueueManager::roundUp8(static_cast<long>(total));
  std::memset(data + total, 0, static_cast<size_t>(length) - total);
  element->length = length;
  int next = myBack + 8 + length;
  DtShmQueueElement* end = myManager.getQueueElement(next);
  end->kind = DtShmEndMarker;
  end->length = surplus;
  __atomic_store_n(&end->free, 1, __ATOMIC_RELEASE);
  myBack = next;
  // The charge of a packet covered the header of the next end marker, which stays free.
  if (myManager.isBlockingWrite()) myManager.incrByteCount(8);
  element->kind = DtShmPacket;
  __atomic_store_n(&element->free, 0, __ATOMIC_RELEASE);
}

void DtShmMsgQueueWriter::moveFront() {
  int offset = myBack;
  int const steps = myManager.getPhysEnd() / 8 + 1;
  for (int i = 0; i < steps; ++i) {
    DtShmQueueElement* element = myManager.getQueueElement(offset);
    if (!myManager.elementFits(offset, element)) break;
    if (__atomic_load_n(&element->free, __ATOMIC_ACQUIRE) == 0) {
      myManager.setFront(offset);
      return;
    }
    offset = myManager.nextElement(offset, element);
  }
  myManager.setFront(myBack);
}

int DtShmMsgQueueWriter::enqueuev(char** buffers, unsigned long* lengths, int count, int size) {
  int const physEnd = myManager.getPhysEnd();
  bool const blockingWrite = myManager.isBlockingWrite();
  // A blocking writer that had to wait for room at the start tries once more from there.
  for (int attempt = 0; attempt < 3; ++attempt) {
    int how = DtSpaceFree;
    int found = findSpace(myBack, size, &how, physEnd);
    if (how == DtSpaceFree || how == DtSpaceByDropping) {
      bool const dropping = how == DtSpaceByDropping;
      if (dropping && myManager.lockFront(myWaitForLock ? 1 : 0) != 0) return -1;
      copyv(buffers, lengths, count, found - size);
      if (dropping) {
        moveFront();
        myManager.unlockFront();
      }
      if (myManager.isBlockingRead()) myManager.incrPacketCount(1);
      return size - 8;
    }
    if (how != DtSpaceStoppedAtEnd) return -1;

    // No room before the end of the ring: try the start, holding the end marker so that the walk from the
    // start cannot take it.
    int const oldBack = myBack;
    DtShmQueueElement* held = myManager.getQueueElement(oldBack);
    int const restExtent = physEnd - oldBack;
    __atomic_store_n(&held->free, 0, __ATOMIC_RELEASE);
    int howAtStart = DtSpaceFree;
    int foundAtStart = oldBack > 0 ? findSpace(0, size, &howAtStart, oldBack) : 0;
    if (oldBack == 0) howAtStart = DtSpaceStoppedAtEnd;
    if (howAtStart == DtSpaceFree || howAtStart == DtSpaceByDropping) {
      bool const dropping = howAtStart == DtSpaceByDropping;
      if (dropping && myManager.lockFront(myWaitForLock ? 1 : 0) != 0) {
        __atomic_store_n(&held->free, 1, __ATOMIC_RELEASE);
        return -1;
      }
      myBack = 0;
      copyv(buffers, lengths, count, foundAtStart - size);
      held->length = restExtent - 8;
      __atomic_store_n(&held->kind, static_cast<std::uint16_t>(DtShmWrapMarker), __ATOMIC_RELEASE);
      // The wrap marker holds the rest of the ring until the reader passes it.
      if (blockingWrite) myManager.decrByteCount(restExtent);
      if (dropping) {
        moveFront();
        myManager.unlockFront();
      }
      if (myManager.isBlockingRead()) myManager.incrPacketCount(1);
      return size - 8;
    }
    if (!blockingWrite || howAtStart == DtSpaceCorrupt || oldBack == 0) {
      __atomic_store_n(&held->free, 1, __ATOMIC_RELEASE);
      return -1;
    }
    // Blocking: close the lap with a wrap marker and wait until the reader has freed enough at the start.
    held->length = restExtent - 8;
    __atomic_store_n(&held->kind, static_cast<std::uint16_t>(DtShmWrapMarker), __ATOMIC_RELEASE);
    myBack = 0;
    myManager.incrByteCount(size);
    myManager.decrByteCount(restExtent);
    myManager.decrByteCount(size);
  }
  return -1;
}

}  // namespace QORRti
