// The host's shared-memory queue read from a segment another process has written: every index, count and length
// the segment holds is checked before use, whatever the bytes.
//
// Input layout (host byte order): 4 bytes state, 4 bytes payload word (size and mode bit), 4 bytes bucket count,
// 4 bytes subscriber count, 4 bytes back, 4 bytes backstop, 4 bytes the reader's front, then the bucket area
// (bucket headers and payloads) from the end of the queue header on, as far as the input and segment go. The
// locks and wake-up words are not part of the input: they are set up afresh for every input.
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
constexpr unsigned int theBucketArea = 16384;
constexpr unsigned int theReader = Queue::theMaxSubscribers - 1;

struct Segment {
  Segment() {
    name = "qorfuzz-shmq-" + std::to_string(::getpid());
    pool = std::make_unique<QORRti::DtSharedMemoryPoolManager__rti__>(
        name.c_str(), Queue::theHeaderSize + theBucketArea, QORRti::DtShmPoolRuthlessTakeover);
    reader = std::make_unique<Queue>(name.c_str());
    reader->resetQueue(16, 64);
    reader->initSyncVars();
    reader->subscribe(0xFFFFFFFFu);
    // Nothing outlives the process, a crash included: the segment goes once the last attachment does.
    ::shmctl(pool->segmentId(), IPC_RMID, nullptr);
    ::unlink(QORRti::DtShmKeyFileName(name.c_str()).c_str());
  }
  char* bytes() { return static_cast<char*>(pool->address()); }
  void put(std::size_t offset, std::uint32_t value) { std::memcpy(bytes() + offset, &value, sizeof value); }

  std::string name;
  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> pool;
  std::unique_ptr<Queue> reader;
};

std::uint32_t wordAt(uint8_t const* data, size_t size, size_t index) {
  std::uint32_t value = 0;
  if ((index + 1) * 4 <= size) std::memcpy(&value, data + index * 4, 4);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  QORRti::DtNotifyLevel = -1;
  static Segment segment;
  Queue& q = *segment.reader;
  std::memset(segment.bytes(), 0, Queue::theHeaderSize + theBucketArea);
  q.initSyncVars();
  // A ready state of the inputs is this layout's ready queue; any other word stays as it is.
  std::uint32_t const state = wordAt(data, size, 0);
  segment.put(Queue::theStateOffset, state == Queue::theReadyState ? Queue::theLayoutReadyWord : state);
  segment.put(Queue::theLayoutOffset, Queue::theLayoutWord);
  segment.put(Queue::thePayloadOffset, wordAt(data, size, 1));
  segment.put(Queue::theBucketCountOffset, wordAt(data, size, 2));
  segment.put(Queue::theSubscriberCountOffset, wordAt(data, size, 3));
  segment.put(Queue::theBackOffset, wordAt(data, size, 4));
  segment.put(Queue::theBackstopOffset, wordAt(data, size, 5));
  segment.put(Queue::frontOffset(theReader), wordAt(data, size, 6));
  segment.put(Queue::subscribedOffset(theReader), 1);
  segment.put(Queue::subscribedOffset(0), 1);
  if (size > 28)
    std::memcpy(segment.bytes() + Queue::theHeaderSize, data + 28, std::min<size_t>(size - 28, theBucketArea));

  static std::vector<char> buffer(15000);
  for (int i = 0; i < 64; ++i) {
    int pending = 0;
    if (q.isEmpty(&pending, 0)) break;
    QORRti::DtInetAddr destination;
    unsigned int flags = 0, sender = 0, sequence = 0;
    q.getRcvMsgTransportInfo(&destination, &flags);
    q.getRcvMsgSenderInfo(&sender, &sequence);
    unsigned int length = 0;
    q.messageInto(buffer.data(), static_cast<unsigned int>(buffer.size()), &length);
  }
  // A write over what the header claims, and the reader's leaving, stay inside the segment too.
  char const message[100] = {1, 2, 3};
  try {
    q.sendMessage(message, sizeof message, Queue::theFlagReliable | 3,
                  QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
  } catch (...) {
  }
  q.unsubscribe(0);
  return 0;
}
