/*
 * Takes the packet at the front of the ring, copies it out and gives its space back to the writer.
 * A read first waits for the packet count, then takes the front lock if the ring drops old
 * packets, steps over a wrap marker and checks the element before touching its data. The status
 * tells why a read returned -1.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzShmQueue.h>

#include <algorithm>
#include <cstring>

namespace QORRti {

DtShmMsgQueueReader::DtShmMsgQueueReader(Dt_Shm_Msg_Queue* queue, int physEnd, int semaphoreSet, int semaphoreBase,
                                         bool waitForLock, bool init, bool dropOldest)
    : myManager(queue, physEnd, semaphoreSet, semaphoreBase, init, dropOldest),
      myWaitForLock(waitForLock),
      myPacketsRead(0) {}

int DtShmMsgQueueReader::corrupt(char* status, int offset) {
  DtWarn("DtShmMsgQueueReader::Read(): corrupt queue element at ring offset %d (ring of %d bytes)\n", offset,
         myManager.getPhysEnd());
  *status = DtShmReadCorrupt;
  return -1;
}

int DtShmMsgQueueReader::Read(char* buffer, unsigned long length, char* status) {
  if (!status) return -1;
  int goAway = myManager.getGoAway();
  if (goAway != 0) {
    *status = goAway == 2 ? DtShmReadGoAwayClosing : DtShmReadGoAway;
    return -1;
  }
  bool const blockingWrite = myManager.isBlockingWrite();
  bool const dropOldest = myManager.isDropOldest();
  // The wait comes before the lock, so a writer can still take the lock while the reader sleeps.
  if (myManager.isBlockingRead()) myManager.decrPacketCount(1);
  if (dropOldest && myManager.lockFront(myWaitForLock ? 1 : 0) != 0) {
    *status = DtShmReadNoLock;
    return -1;
  }
  int result = -1;
  int front = myManager.getFront();
  DtShmQueueElement* element = myManager.getQueueElement(front);
  // A free element (the end marker, or one read before) holds nothing for the reader.
  if (element && myManager.elementFits(front, element) && __atomic_load_n(&element->free, __ATOMIC_ACQUIRE) == 0 &&
      element->kind == DtShmWrapMarker) {
    myManager.setFront(0);
    // The length is read before the element is marked free, because the writer may overwrite the
    // header from then on.
    int extent = element->length + 8;
    __atomic_store_n(&element->free, 1, __ATOMIC_RELEASE);
    if (blockingWrite) myManager.incrByteCount(extent);
    front = 0;
    element = myManager.getQueueElement(0);
  }
  if (!element || !myManager.elementFits(front, element) ||
      (element->kind != DtShmPacket && element->kind != DtShmEndMarker && element->kind != DtShmWrapMarker)) {
    result = corrupt(status, front);
  } else if (__atomic_load_n(&element->free, __ATOMIC_ACQUIRE) != 0 || element->kind != DtShmPacket) {
    *status = DtShmReadEmpty;
  } else {
    int copied = 0;
    if (buffer) {
      // The stored length is rounded up to 8, so 5 bytes written read back as 8. What does not fit
      // the buffer is lost with the element; a null buffer discards the packet.
      copied = static_cast<int>(std::min<unsigned long>(length, static_cast<unsigned long>(element->length)));
      std::memcpy(buffer, reinterpret_cast<char*>(element) + 8, static_cast<size_t>(copied));
    }
    *status = DtShmReadOk;
    ++myPacketsRead;
    int extent = element->length + 8;
    // Both the next offset and the extent come from the header, so they are taken before the
    // release below. A packet of 24 data bytes at 0 moves the front to 32 and returns 32 bytes.
    myManager.setFront(myManager.nextElement(front, element));
    __atomic_store_n(&element->free, 1, __ATOMIC_RELEASE);
    if (blockingWrite) myManager.incrByteCount(extent);
    result = copied;
  }
  if (dropOldest) myManager.unlockFront();
  return result;
}

}  // namespace QORRti
