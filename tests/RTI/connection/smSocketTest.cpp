// The message sockets over the host's queue: the receive buffer's bound, the anonymous-message filter of clients,
// the queue manager's own messages, the transport of each message, and the state of a socket whose queue is gone.
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "rtiMsg.h"
#include "rtiSmSocket.h"
#include "shmFixture.h"

namespace {

using Queue = DtRtiSubscribableMessageQueue;

class SmSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    myPool = std::make_unique<QORRti::DtSharedMemoryPoolManager__rti__>(
        myName.c_str(), Queue::poolSize(200, 200), QORRti::DtShmPoolExclusive);
    myManager = socket();
    ASSERT_TRUE(myManager->initializeSmQueue(200, 200, true, 0, false));
    myManager->setAnonFilter(false);
  }
  std::unique_ptr<DtRtiSmSocket> socket() {
    return std::make_unique<DtRtiSmSocket>(myName.c_str(), std::make_shared<DtRtiMsgHeaderReader>());
  }
  std::unique_ptr<DtRtiSmSocket> client() {
    auto s = socket();
    EXPECT_TRUE(s->initializeSmQueue(0xFFFFFFFFu, false));
    return s;
  }
  // Bytes that start like an RTI message of the federate (the header's federate handle at byte 14).
  static std::vector<char> message(std::size_t length, unsigned short federate, char fill = 'm') {
    std::vector<char> bytes(length, fill);
    bytes[14] = static_cast<char>(federate >> 8);
    bytes[15] = static_cast<char>(federate & 0xFF);
    return bytes;
  }
  static long send(DtRtiSmSocket& s, std::vector<char>& bytes, unsigned int flags = Queue::theFlagReliable) {
    return s.sendMessage(bytes.data(), bytes.size(), false, flags,
                         QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
  }
  // What the socket hands out until nothing is left: each message's length.
  static std::vector<int> received(DtRtiSmSocket& s) {
    std::vector<int> lengths;
    for (int i = 0; i < 20; ++i) {
      char* data = nullptr;
      int const n = s.recvMessage(&data);
      if (n == 0) break;
      if (n > 0) lengths.push_back(n);
    }
    return lengths;
  }

  std::string myName = QorTest::uniqueShmName("smsock");
  QorTest::KeyFileRemover myKeyFile{myName};
  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> myPool;
  std::unique_ptr<DtRtiSmSocket> myManager;
};

TEST_F(SmSocketTest, AMessageAsLongAsTheReceiveBufferIsDroppedAndTheNextOneRead) {
  auto reader = client();
  auto almost = message(14999, 3);
  auto whole = message(15000, 3);
  auto after = message(40, 3);
  ASSERT_EQ(send(*myManager, almost), 14999);
  ASSERT_EQ(send(*myManager, whole), 15000);
  ASSERT_EQ(send(*myManager, after), 40);
  CaptureNotify warn(QORRti::DtWarn, 1);
  EXPECT_EQ(received(*reader), (std::vector<int>{14999, 40}));
  EXPECT_TRUE(warn.contains("DtSmSocket: Read error. Message too big for receive buffer. Dropping msg."));
}

TEST_F(SmSocketTest, ClientsDropAnonymousMessagesOfOtherClientsOnly) {
  struct Case {
    char const* writer;
    unsigned short federate;
    bool received;
  } const cases[] = {
      {"queue manager", 0, true},
      {"client", 0, false},
      {"client", 7, true},
  };
  auto reader = client();
  auto writer = client();
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.writer) + " federate " + std::to_string(c.federate));
    auto bytes = message(64, c.federate);
    ASSERT_EQ(send(std::string(c.writer) == "client" ? *writer : *myManager, bytes), 64);
    EXPECT_EQ(received(*reader), c.received ? std::vector<int>{64} : std::vector<int>{});
    // The queue manager's own socket filters nothing and never reads what it wrote itself.
    EXPECT_EQ(received(*myManager), std::string(c.writer) == "client" ? std::vector<int>{64} : std::vector<int>{});
    received(*writer);
  }
}

TEST_F(SmSocketTest, EachMessageCarriesItsTransportAndDestination) {
  auto reader = client();
  auto bytes = message(300, 2);
  QORRti::DtInetAddr const group("239.5.6.7");
  ASSERT_EQ(myManager->sendMessage(bytes.data(), bytes.size(), false, 4 | Queue::theFlagBestEffort, group), 300);
  QORRti::DtInetAddr destination;
  unsigned int flags = 0;
  EXPECT_EQ(reader->getMsgTransportInfo(&destination, &flags), 300);
  EXPECT_EQ(destination, group);
  EXPECT_EQ(flags, 4u | Queue::theFlagBestEffort);
  EXPECT_TRUE(reader->queueIsReliable());
  EXPECT_EQ(received(*reader), std::vector<int>{300});
  EXPECT_EQ(reader->getMsgTransportInfo(&destination, &flags), 0);
}

TEST_F(SmSocketTest, ASocketWhoseQueueIsShutDownOrWhoseSubscriptionIsGoneIsNotUsable) {
  auto reader = client();
  auto other = client();
  EXPECT_EQ(reader->state(), DtRtiSmSocket::theUsableState);
  // Taken away by another process (a writer's stall check does so).
  other->rtiQueue()->unsubscribe(static_cast<unsigned int>(reader->rtiQueue()->subscriberId()));
  EXPECT_EQ(reader->state(), 0);
  EXPECT_EQ(other->state(), DtRtiSmSocket::theUsableState);
  EXPECT_TRUE(myManager->shutdownQueue(true));
  EXPECT_EQ(other->state(), 0);
  auto bytes = message(30, 1);
  EXPECT_EQ(send(*other, bytes), 0);
  // A queue that is not there: the subscription fails with a diagnostic, never an exception.
  DtRtiSmSocket missing("qortest-no-such-queue", std::make_shared<DtRtiMsgHeaderReader>());
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  EXPECT_FALSE(missing.initializeSmQueue(0xFFFFFFFFu, false));
  EXPECT_TRUE(verbose.contains("DtRtiSmSocket: caught exception connecting to shared message queue: "));
  EXPECT_EQ(missing.state(), 0);
  ::unlink("/tmp/qortest-no-such-queue.shared");
}

}  // namespace
