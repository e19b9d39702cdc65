// The writer of the host's shared-memory queue never overwrites a message a reader still owes, also when the
// backstop lags behind the buckets the readers have freed: a reader moves the backstop only after its count of
// the bucket reached zero, and a writer that looks in between must not take the lagging backstop for the end of
// the free room.
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shmFixture.h"
#include "smSubscribableMessageQueue.h"

namespace {

using Queue = DtRtiSubscribableMessageQueue;

bool send(Queue& q, std::string const& text) {
  q.isEmpty();  // the writer's own messages, which its read behaviour skips
  return q.sendMessage(text.data(), static_cast<unsigned int>(text.size()), Queue::theFlagReliable,
                       QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
}

std::string receive(Queue& q) {
  if (q.isEmpty()) return "<none>";
  std::vector<char> buffer(q.numberOfBuckets() * q.payloadSize());
  unsigned int length = 0;
  void* data = q.messageInto(buffer.data(), static_cast<unsigned int>(buffer.size()), &length);
  return data ? std::string(static_cast<char*>(data), length) : "<damaged>";
}

TEST(SmQueueBackstop, AWriterNeverPassesAReaderWhoseBackstopLags) {
  std::string const name = QorTest::uniqueShmName("backstop");
  QorTest::KeyFileRemover keyFile{name};
  unsigned int const buckets = 8, payload = 32;
  QORRti::DtSharedMemoryPoolManager__rti__ pool(name.c_str(), Queue::poolSize(buckets, payload),
                                                QORRti::DtShmPoolExclusive);
  Queue writer(name.c_str());
  ASSERT_TRUE(writer.subscribe(0));
  writer.resetQueue(buckets, payload);
  writer.initSyncVars();
  writer.setEnqueueMode(1);
  writer.setDefaultReadBehavior(Queue::theSkipOwn);
  Queue reader(name.c_str());
  ASSERT_TRUE(reader.subscribe(0xFFFFFFFFu));
  reader.setDefaultReadBehavior(Queue::theSkipOwn);

  // The ring filled: every further write is refused until the reader reads.
  std::vector<std::string> accepted;
  for (int i = 0; i < static_cast<int>(buckets) * 2; ++i) {
    std::string const text = "m" + std::to_string(i);
    if (!send(writer, text)) break;
    accepted.push_back(text);
  }
  ASSERT_LT(accepted.size(), buckets);
  ASSERT_FALSE(send(writer, "refused"));

  // The reader takes the oldest message; the backstop it moved is put back, as if its store came late.
  unsigned int const lagging = writer.queueBackstop();
  std::vector<std::string> received{receive(reader)};
  writer.updateBackstop(lagging);

  for (int i = 0; i < static_cast<int>(buckets); ++i) {
    std::string const text = "late" + std::to_string(i);
    if (send(writer, text)) accepted.push_back(text);
  }
  for (unsigned int i = 0; i < 2 * buckets; ++i) {
    std::string const text = receive(reader);
    if (text == "<none>") break;
    received.push_back(text);
  }
  EXPECT_EQ(received, accepted) << "every message the writer took reaches the reader, in order";
}

}  // namespace
