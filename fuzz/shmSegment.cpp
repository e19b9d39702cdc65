// The host's shared-memory queue while another process writes into any word of its segment: three processes' queue
// objects (the queue manager, a writer and a reader) go on writing, reading, subscribing, locking and waiting
// between the writes. No word may make them crash, hang or read outside the segment.
//
// Input layout: records of 9 bytes, at most 64: one byte operation, then two 32-bit values a and b (host order).
//   op % 8 == 0: header word (a modulo the header's words) := b      1: bucket-area word (a modulo its words) := b
//   2: the writer sends b % 600 bytes (flags a)                      3: the reader reads what it can
//   4: the reader leaves and joins again (a & 1: with an assigned id, else id b % 16384)
//   5: each object asks whether messages wait, without waiting     6: the writer fills the ring (stall handling)
//   7: the manager takes and gives back the write lock
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzShmPool.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "smSubscribableMessageQueue.h"

namespace {

using Queue = DtRtiSubscribableMessageQueue;
constexpr unsigned int theBuckets = 16, thePayload = 64;
constexpr unsigned int theBucketArea = theBuckets * (thePayload + Queue::theBucketHeaderSize);

std::uint32_t valueAt(uint8_t const* data) {
  std::uint32_t value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

QORRti::DtInetAddr const& any() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// A fresh segment per input, removed as soon as the three objects are attached: nothing outlives the input, a
// crash included.
struct Host {
  Host() {
    std::string const name = "qorfuzz-shmseg-" + std::to_string(::getpid());
    pool = std::make_unique<QORRti::DtSharedMemoryPoolManager__rti__>(
        name.c_str(), Queue::poolSize(theBuckets, thePayload), QORRti::DtShmPoolRuthlessTakeover);
    manager = std::make_unique<Queue>(name.c_str());
    manager->subscribe(0);
    manager->resetQueue(theBuckets, thePayload);
    manager->initSyncVars();
    manager->setEnqueueMode(1);
    manager->setDefaultReadBehavior(Queue::theSkipOwn);
    writer = std::make_unique<Queue>(name.c_str());
    writer->subscribe(0xFFFFFFFFu);
    writer->setReadAheadOnWrite(true);
    reader = std::make_unique<Queue>(name.c_str());
    reader->subscribe(0xFFFFFFFFu);
    reader->setDefaultReadBehavior(Queue::theReadAll);
    for (Queue* q : {manager.get(), writer.get(), reader.get()}) {
      // Waits are kept short: a lock word naming a live process would otherwise hold each write for seconds.
      q->setWriteLockWait(0.002);
      q->setStallTimeout(0);
    }
    ::shmctl(pool->segmentId(), IPC_RMID, nullptr);
    ::unlink(QORRti::DtShmKeyFileName(name.c_str()).c_str());
  }
  char* bytes() { return static_cast<char*>(pool->address()); }

  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> pool;
  std::unique_ptr<Queue> manager, writer, reader;
};

void readAll(Queue& q, std::vector<char>& buffer) {
  for (int i = 0; i < 32; ++i) {
    int pending = 0;
    if (q.isEmpty(&pending, 0)) return;
    QORRti::DtInetAddr destination;
    unsigned int flags = 0, sender = 0, sequence = 0;
    q.getRcvMsgTransportInfo(&destination, &flags);
    q.getRcvMsgSenderInfo(&sender, &sequence);
    unsigned int length = 0;
    try {
      q.messageInto(buffer.data(), static_cast<unsigned int>(buffer.size()), &length);
    } catch (QORRti::DtException const&) {
      return;  // no longer subscribed
    }
  }
}

bool send(Queue& q, unsigned int length, unsigned int flags) {
  static char const message[600] = {1, 2, 3};
  try {
    return q.sendMessage(message, length, flags, any());
  } catch (QORRti::DtException const&) {
    return false;  // no longer subscribed
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  QORRti::DtNotifyLevel = -1;
  Host host;
  std::vector<char> buffer(15000);
  std::size_t const records = std::min<std::size_t>(size / 9, 64);
  for (std::size_t r = 0; r < records; ++r) {
    uint8_t const* record = data + 9 * r;
    std::uint32_t const a = valueAt(record + 1), b = valueAt(record + 5);
    switch (record[0] % 8) {
      case 0:
        std::memcpy(host.bytes() + 4 * (a % (Queue::theHeaderSize / 4)), &b, 4);
        break;
      case 1:
        std::memcpy(host.bytes() + Queue::theHeaderSize + 4 * (a % (theBucketArea / 4)), &b, 4);
        break;
      case 2:
        send(*host.writer, b % 600, a);
        break;
      case 3:
        readAll(*host.reader, buffer);
        readAll(*host.manager, buffer);
        break;
      case 4:
        host.reader->unsubscribeSelf();
        host.reader->subscribe((a & 1) != 0 ? 0xFFFFFFFFu : b % Queue::theMaxSubscribers);
        break;
      case 5:
        for (Queue* q : {host.manager.get(), host.writer.get(), host.reader.get()}) {
          q->waitForMessages(0);
          q->waitUntilFull(0);
          q->isEmpty();
        }
        break;
      case 6:
        for (unsigned int i = 0; i < 2 * theBuckets && send(*host.writer, 40, Queue::theFlagReliable); ++i) {
        }
        send(*host.writer, 40, Queue::theFlagReliable);
        break;
      case 7:
        host.manager->lockForWrite();
        host.manager->unlockForWrite();
        break;
    }
  }
  return 0;
}
