/*
 * Drives a message queue in a System V shared memory segment and compares what writer and reader
 * return with the element headers and semaphore values behind them. A fixture puts both ends over
 * one header and ring, so a test can inspect or damage an element between two calls. Semaphore 0
 * holds the free bytes, or a lock when old packets may be overwritten; semaphore 1 counts what is
 * waiting to be read. Tests with a single thread must not make a call that waits, since nobody
 * else would wake it. The pool tests check keys, access modes and segment lifetime.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzShmPool.h>
#include <QOR/qzutil/qzShmQueue.h>
#include <gtest/gtest.h>
#include <sys/shm.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "shmFixture.h"

using namespace QORRti;

namespace {

// One queue in a pool of its own: the header and a ring of ringSize bytes.
class ShmQueueTest : public ::testing::Test {
 protected:
  // The pool comes first because both ends take its address. blockingRead is stored last, so the
  // caller's choice stands whatever the constructors put into the header.
  void makeQueue(int ringSize, bool dropOldest, bool blockingRead) {
    myRing = ringSize;
    myPool = std::make_unique<DtSharedMemoryPoolManager>(myName.c_str(), sizeof(Dt_Shm_Msg_Queue) + ringSize);
    myQueue = static_cast<Dt_Shm_Msg_Queue*>(myPool->address());
    myWriter = std::make_unique<DtShmMsgQueueWriter>(myQueue, ringSize, mySems.id(), 0, true, true, dropOldest);
    myReader = std::make_unique<DtShmMsgQueueReader>(myQueue, ringSize, mySems.id(), 0, true, false, dropOldest);
    myQueue->blockingRead = blockingRead ? 1 : 0;
  }
  int write(std::string const& text) { return myWriter->Write(const_cast<char*>(text.data()), text.size()); }
  // The next packet's text without its padding, or "<status N>".
  std::string read() {
    // Must hold the largest padded packet a test reads through this helper; the tests here stay
    // far below it.
    char buffer[4096];
    char status = -1;
    int n = myReader->Read(buffer, sizeof buffer, &status);
    // The char is promoted to int by to_string, so a status of 2 gives "<status 2>" and not a
    // control character.
    if (n < 0) return "<status " + std::to_string(status) + ">";
    // Read returns the padded length, such as 8 for "abcde". The inner copy of n bytes supplies a
    // terminator, so strlen stops at the first padding zero, or at n when the text fills its last
    // eight bytes. Text with a zero byte inside would be cut there.
    return std::string(buffer, std::strlen(std::string(buffer, n).c_str()));
  }

  // Declared before myKeyFile, which is initialised from it. Destruction runs in reverse: reader
  // and writer go first, then the pool, then the semaphores and the key file, so neither end
  // outlives the memory it points to.
  std::string myName = QorTest::uniqueShmName("shmq");
  QorTest::KeyFileRemover myKeyFile{myName};
  QorTest::SemaphoreSet mySems{2};
  std::unique_ptr<DtSharedMemoryPoolManager> myPool;
  Dt_Shm_Msg_Queue* myQueue = nullptr;
  std::unique_ptr<DtShmMsgQueueWriter> myWriter;
  std::unique_ptr<DtShmMsgQueueReader> myReader;
  int myRing = 0;
};

TEST_F(ShmQueueTest, InitialisedQueueHoldsOneEndMarker) {
  makeQueue(256, false, true);
  EXPECT_EQ(myQueue->front, 0);
  EXPECT_EQ(myQueue->blockingWrite, 1);
  EXPECT_EQ(myQueue->dropOldest, 0);
  DtShmQueueElement* first = myWriter->manager().getQueueElement(0);
  EXPECT_EQ(first->free, 1);
  EXPECT_EQ(first->kind, DtShmEndMarker);
  // The marker's length covers the rest of the ring behind its own 8-byte header: 256 - 8 = 248.
  EXPECT_EQ(first->length, 248);
  EXPECT_EQ(mySems.value(0), 256);
  EXPECT_EQ(mySems.value(1), 0);
}

TEST_F(ShmQueueTest, EmptyQueueWithoutBlockingReadReportsNothingToRead) {
  makeQueue(256, false, false);
  EXPECT_EQ(read(), "<status 2>");
  char status = 9;
  // Both the destination and the status pointer may be null when there is nothing to read.
  EXPECT_EQ(myReader->Read(nullptr, 0, nullptr), -1);
  EXPECT_EQ(myReader->Read(nullptr, 0, &status), -1);
  EXPECT_EQ(status, DtShmReadEmpty);
}

TEST_F(ShmQueueTest, PacketDataComesBackRoundedToEightBytes) {
  makeQueue(256, false, true);
  char data[] = "abcde";
  EXPECT_EQ(myWriter->Write(data, 5), 5);
  EXPECT_EQ(mySems.value(0), 256 - 16);  // header and rounded data of the packet
  EXPECT_EQ(mySems.value(1), 1);
  char buffer[100];
  char status = -1;
  EXPECT_EQ(myReader->Read(buffer, sizeof buffer, &status), 8);
  EXPECT_EQ(status, DtShmReadOk);
  EXPECT_EQ(std::string(buffer, 5), "abcde");
  // Reading returns all 16 bytes, header and padding included, and not just the 8 that were copied
  // out.
  EXPECT_EQ(mySems.value(0), 256);
  EXPECT_EQ(myReader->packetsRead(), 1);
}

TEST_F(ShmQueueTest, GatheredWriteAndNullDestinationConsumes) {
  makeQueue(256, false, false);
  char a[] = "head-", b[] = "tail";
  char* parts[] = {a, b};
  unsigned long lengths[] = {5, 4};
  // The parts become one packet, and the result is the sum of their lengths, 5 + 4, without
  // padding.
  EXPECT_EQ(myWriter->Writev(parts, lengths, 2), 9);
  EXPECT_EQ(write("second"), 6);
  char status = -1;
  // A null destination copies nothing and returns 0, yet the packet is consumed: the next read
  // gets "second". The status has to be checked to tell this from a failure.
  EXPECT_EQ(myReader->Read(nullptr, 100, &status), 0);
  EXPECT_EQ(status, DtShmReadOk);
  EXPECT_EQ(read(), "second");
  EXPECT_EQ(read(), "<status 2>");
}

TEST_F(ShmQueueTest, PacketThatDoesNotFitBeforeTheEndGoesBehindAWrapMarker) {
  makeQueue(128, false, false);
  myQueue->blockingWrite = 0;  // one thread: a wait for room would never end
  std::string fortyNine(49, 'x'), forty(40, 'y');
  // 49 bytes are padded to 56 and get an 8-byte header, which makes 64.
  EXPECT_EQ(write(fortyNine), 49);  // 64 bytes at 0
  EXPECT_EQ(read(), fortyNine);
  EXPECT_EQ(write(forty + "2"), 41);  // 56 bytes at 64, end marker at 120
  // 64 more bytes do not fit between 120 and 128: the packet goes to the start.
  EXPECT_EQ(write(forty + "3"), 41);
  EXPECT_EQ(myWriter->back(), 56);
  DtShmQueueElement* wrap = myWriter->manager().getQueueElement(120);
  EXPECT_EQ(wrap->kind, DtShmWrapMarker);
  EXPECT_EQ(wrap->length, 0);
  EXPECT_EQ(read(), forty + "2");
  EXPECT_EQ(read(), forty + "3");
  EXPECT_EQ(read(), "<status 2>");
  // 72 free bytes before the end and 56 at the start: 80 do not fit, and the end marker stays where it was.
  EXPECT_EQ(write(std::string(60, 'z')), -1);
  EXPECT_EQ(myWriter->back(), 56);
  EXPECT_EQ(myWriter->manager().getQueueElement(56)->free, 1);
  EXPECT_EQ(myWriter->manager().getQueueElement(56)->kind, DtShmEndMarker);
  EXPECT_EQ(write("small"), 5);
  EXPECT_EQ(read(), "small");
}

TEST_F(ShmQueueTest, FullQueueWithoutWaitingRefusesTheWrite) {
  makeQueue(128, false, false);
  myQueue->blockingWrite = 0;
  std::string forty(40, 'y');
  EXPECT_EQ(write(forty), 40);
  EXPECT_EQ(write(forty), 40);
  // Each packet takes 40 + 8 = 48 bytes, so two fill 96 of 128. The third needs 48 and an end
  // marker of 8, but 32 are left.
  EXPECT_EQ(write(forty), -1);
  EXPECT_EQ(myWriter->newDropped(), 1);
  EXPECT_EQ(read(), forty);
  EXPECT_EQ(read(), forty);
}

TEST_F(ShmQueueTest, PacketLargerThanTheRingIsRefusedAtOnce) {
  makeQueue(128, false, true);
  std::string big(200, 'z');
  // Waiting is switched on here, but no amount of reading could make room for 200 bytes in a ring
  // of 128, so the write must fail without waiting.
  EXPECT_EQ(write(big), -1);
  EXPECT_EQ(myWriter->newDropped(), 1);
  EXPECT_EQ(mySems.value(0), 128);
}

// The free-byte count must come back to the ring size after every lap, or a blocking writer would one day
// wait on an empty ring.
TEST_F(ShmQueueTest, FreeByteCountSurvivesManyLaps) {
  makeQueue(256, false, true);
  // Packet sizes vary with i % 37, so that the end of the ring is met at changing offsets. Two
  // packets at most are unread at a time, each of 56 bytes or less, which keeps this single thread
  // from waiting for room.
  for (int i = 0; i < 2000; ++i) {
    std::string text = "packet " + std::to_string(i) + std::string(i % 37, '.');
    ASSERT_EQ(write(text), static_cast<int>(text.size())) << i;
    if (i % 2 == 1) {
      for (int k = i - 1; k <= i; ++k) {
        ASSERT_EQ(read(), "packet " + std::to_string(k) + std::string(k % 37, '.'));
      }
    }
  }
  while (mySems.value(1) > 0) read();
  EXPECT_EQ(mySems.value(0), 256);
}

TEST_F(ShmQueueTest, DropOldestOverwritesUnreadPackets) {
  makeQueue(128, true, false);
  EXPECT_EQ(mySems.value(0), 1);  // the front lock
  EXPECT_EQ(myQueue->blockingWrite, 0);
  std::string twenty(20, 'd');
  // Each packet takes 32 bytes of the 128-byte ring: the fourth goes to the start behind a wrap marker and
  // overwrites the first two, the fifth the third, and the sixth the wrap marker, still unread.
  for (int i = 0; i < 6; ++i) ASSERT_EQ(write(twenty + std::to_string(i)), 21) << i;
  EXPECT_EQ(myWriter->oldDropped(), 4) << "three packets and one wrap marker";
  // Only the newest packets survive, oldest first.
  std::vector<std::string> got;
  // Packet text starts with 'd', so a leading '<' can only be the status text of an empty queue.
  // The loop ends because blockingRead is off.
  for (std::string s = read(); s[0] != '<'; s = read()) got.push_back(s);
  EXPECT_EQ(got, (std::vector<std::string>{twenty + "3", twenty + "4", twenty + "5"}));
}

TEST_F(ShmQueueTest, GoAwayCodeStopsTheReader) {
  makeQueue(128, false, true);
  write("x");
  struct Case {
    // Code 2 has a status of its own; the other codes tried, even the arbitrary 7, give the
    // general one. The code wins over a waiting packet.
    int code;
    int status;
  } cases[] = {{2, DtShmReadGoAwayClosing}, {1, DtShmReadGoAway}, {7, DtShmReadGoAway}};
  for (auto const& c : cases) {
    myQueue->goAway = static_cast<std::uint8_t>(c.code);
    char status = -1;
    EXPECT_EQ(myReader->Read(nullptr, 0, &status), -1);
    EXPECT_EQ(status, c.status) << c.code;
  }
  EXPECT_EQ(mySems.value(1), 1);  // the packet is still there
}

TEST_F(ShmQueueTest, CorruptElementIsReportedAndNeverFollowed) {
  makeQueue(128, false, false);
  write("abc");
  // In turn: a length far beyond the ring, a negative one, one that is no multiple of eight, and a
  // valid length with an unknown kind.
  struct Case {
    int length;
    int kind;
  } cases[] = {{1 << 20, DtShmPacket}, {-8, DtShmPacket}, {13, DtShmPacket}, {8, 9}};
  // This points at the live header in shared memory. A refused read leaves the front at offset 0,
  // so each case can damage the same element again.
  DtShmQueueElement* first = myReader->manager().getQueueElement(0);
  for (auto const& c : cases) {
    first->length = c.length;
    first->kind = static_cast<std::uint16_t>(c.kind);
    // Must exist before the read, or the warning would not be captured.
    CaptureNotify warn(DtWarn, 1);
    EXPECT_EQ(read(), "<status 5>") << c.length;
    EXPECT_NE(warn.text().find("corrupt queue element at ring offset 0"), std::string::npos);
  }
  // A front outside the ring is refused the same way.
  first->length = 8;
  first->kind = DtShmPacket;
  // The element at 0 is valid again, so only the front, 4096 in a ring of 128, can cause the
  // refusal.
  myQueue->front = 4096;
  CaptureNotify warn(DtWarn, 1);
  EXPECT_EQ(read(), "<status 5>");
}

TEST_F(ShmQueueTest, WriterStopsAtACorruptElement) {
  makeQueue(128, false, false);
  // Offset 0 holds the end marker the writer would turn into its first packet; 4000 exceeds the
  // 128-byte ring.
  myWriter->manager().getQueueElement(0)->length = 4000;
  CaptureNotify warn(DtWarn, 1);
  EXPECT_EQ(write("abc"), -1);
  EXPECT_NE(warn.text().find("corrupt queue element"), std::string::npos);
}

TEST(ShmQueueManagerTest, RingsThatCannotWorkAreRefused) {
  // Serves only as a non-null header address, so that the last two refusals are due to the ring
  // size alone.
  Dt_Shm_Msg_Queue header[4];
  EXPECT_THROW(DtShmMsgQueueManager(nullptr, 128, 0, 0, false, false), DtInvalidInput);
  EXPECT_THROW(DtShmMsgQueueManager(header, 8, 0, 0, false, false), DtInvalidInput);
  EXPECT_THROW(DtShmMsgQueueManager(header, 40000, 0, 0, false, false), DtInvalidInput);
}

// Two processes: a writer child that blocks when the small ring is full and a reader child that blocks until
// a packet arrives; every packet arrives once, whole and in order.
TEST_F(ShmQueueTest, TwoProcessesExchangeThousandsOfPacketsReliably) {
  makeQueue(512, false, true);
  int const count = 3000;
  std::string name = myName;
  int sems = mySems.id();
  // Each child attaches by name and passes false where the fixture's writer passes true, since the
  // queue is already set up. The distinct return values 2, 3 and 4 tell a failed read, wrong
  // content and a failed write apart.
  pid_t reader = QorTest::startChild([&] {
    DtSharedMemoryPoolClient client(name.c_str());
    auto* q = static_cast<Dt_Shm_Msg_Queue*>(client.address());
    DtShmMsgQueueReader r(q, 512, sems, 0, true, false, false);
    char buffer[256];
    for (int i = 0; i < count; ++i) {
      char status = -1;
      int n = r.Read(buffer, sizeof buffer, &status);
      std::string expected = std::to_string(i) + std::string(i % 90, 'r');
      // n includes padding, so it may exceed the expected size but must never be below it. The
      // longest text, 4 digits and 89 letters, fits the buffer.
      if (n < static_cast<int>(expected.size()) || status != 0) return 2;
      if (std::string(buffer, expected.size()) != expected) return 3;
    }
    return 0;
  });
  pid_t writer = QorTest::startChild([&] {
    DtSharedMemoryPoolClient client(name.c_str());
    auto* q = static_cast<Dt_Shm_Msg_Queue*>(client.address());
    DtShmMsgQueueWriter w(q, 512, sems, 0, true, false, false);
    for (int i = 0; i < count; ++i) {
      std::string text = std::to_string(i) + std::string(i % 90, 'r');
      if (w.Write(&text[0], text.size()) != static_cast<int>(text.size())) return 4;
    }
    return 0;
  });
  EXPECT_EQ(QorTest::finishChild(writer, 60), 0);
  EXPECT_EQ(QorTest::finishChild(reader, 60), 0);
  // With every packet consumed, all 512 bytes must be free again, whichever process gave them
  // back.
  EXPECT_EQ(mySems.value(0), 512);
}

TEST(ShmPoolTest, SegmentAndKeyFileAreOpenToTheOwnerOnly) {
  std::string name = QorTest::uniqueShmName("pool");
  QorTest::KeyFileRemover keyFile(name);
  // Kept outside the block so that the segment can still be looked up after the manager is gone.
  int id = -1;
  {
    DtSharedMemoryPoolManager pool(name.c_str(), 4096);
    ASSERT_NE(pool.address(), nullptr);
    id = pool.segmentId();
    struct shmid_ds info;
    ASSERT_EQ(::shmctl(id, IPC_STAT, &info), 0);
    // The mask leaves only the permission bits; the mode field can also carry status flags.
    EXPECT_EQ(info.shm_perm.mode & 0777, 0600u);
    struct stat st;
    ASSERT_EQ(::stat(keyFile.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A client of the same name sees the same bytes.
    static_cast<char*>(pool.address())[100] = 42;
    // Declared after the pool, so it is destroyed before it at the end of the block.
    DtSharedMemoryPoolClient client(name.c_str());
    EXPECT_EQ(client.segmentId(), id);
    EXPECT_EQ(static_cast<char*>(client.address())[100], 42);
    EXPECT_GE(client.segmentSize(), 4096u);
  }
  // The manager removed the segment.
  struct shmid_ds info;
  EXPECT_NE(::shmctl(id, IPC_STAT, &info), 0);
  // A client only attaches: with the segment gone it throws instead of making a new one.
  EXPECT_THROW(DtSharedMemoryPoolClient client(name.c_str()), DtException);
}

TEST(ShmPoolTest, ClientOfAMissingPoolAndBadNamesThrow) {
  std::string name = QorTest::uniqueShmName("missing");
  QorTest::KeyFileRemover keyFile(name);
  try {
    DtSharedMemoryPoolClient client(name.c_str());
    FAIL() << "no exception";
  } catch (DtException const& e) {
    // Only the fixed part of the message is compared, not what follows it.
    EXPECT_NE(std::string(e.message()).find("DtSharedMemoryPoolManager() create has error with shmget: "),
              std::string::npos);
  }
  // Key 0 means that no key could be made, here for an empty name and for one with a path
  // separator.
  EXPECT_EQ(DtGetShmKeyFromString(""), 0);
  EXPECT_EQ(DtGetShmKeyFromString("../etc/x"), 0);
  EXPECT_THROW(DtSharedMemoryPoolManager("a/b", 64), DtException);
}

TEST(ShmPoolTest, KeyIsTheSameForOneName) {
  std::string name = QorTest::uniqueShmName("key");
  QorTest::KeyFileRemover keyFile(name);
  key_t first = DtGetShmKeyFromString(name.c_str());
  // Without this check two failures, both 0, would pass as equal keys.
  EXPECT_NE(first, 0);
  EXPECT_EQ(DtGetShmKeyFromString(name.c_str()), first);
}

}  // namespace
