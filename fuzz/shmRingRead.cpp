// A packet ring whose shared memory another process has written: every read stays inside the ring.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzShmQueue.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  QORRti::DtNotifyLevel = -1;
  if (size < sizeof(QORRti::Dt_Shm_Msg_Queue) + 16) return 0;
  std::vector<uint64_t> memory((size + 7) / 8);
  std::memcpy(memory.data(), data, size);
  auto* queue = reinterpret_cast<QORRti::Dt_Shm_Msg_Queue*>(memory.data());
  // No waiting and no front lock: the semaphores are not part of the input.
  queue->blockingRead = 0;
  queue->blockingWrite = 0;
  queue->dropOldest = 0;
  queue->goAway = 0;
  int ring = static_cast<int>(size - sizeof(QORRti::Dt_Shm_Msg_Queue)) & ~7;
  QORRti::DtShmMsgQueueReader reader(queue, ring, -1, 0, false, false, false);
  char buffer[512];
  for (int i = 0; i < 64; ++i) {
    char status = 0;
    if (reader.Read(buffer, sizeof buffer, &status) < 0) break;
  }
  return 0;
}
