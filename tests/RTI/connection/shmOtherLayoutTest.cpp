// A queue segment that a program of another build set up keeps its words in other places: a process of this build
// must refuse it when it attaches, saying why, and leave it untouched, instead of reading and writing it in its own
// layout. The segment is made here as a queue manager makes it; its state and layout words are those another
// build leaves.
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/qzShmPool__rti__.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "rtiMsg.h"
#include "rtiSmSocket.h"
#include "shmConnectRefused.h"
#include "shmFederation.h"
#include "smSubscribableMessageQueue.h"
#include "tempDir.h"

namespace {

using Queue = DtRtiSubscribableMessageQueue;
using namespace shmtest;

constexpr char const* theRefusal = "was set up by a program of another build";

class ShmOtherLayout : public ::testing::Test {
 protected:
  // The segment as a queue manager of this build leaves it after its reset, then the two words as given.
  void makeSegment(std::uint32_t state, std::uint32_t layout) {
    myPool = std::make_unique<QORRti::DtSharedMemoryPoolManager__rti__>(name.c_str(), Queue::poolSize(64, 256),
                                                                        QORRti::DtShmPoolExclusive);
    {
      Queue manager(name.c_str());
      ASSERT_TRUE(manager.subscribe(0));
      manager.resetQueue(64, 256);
      manager.initSyncVars();
    }
    setWord(Queue::theStateOffset, state);
    setWord(Queue::theLayoutOffset, layout);
    std::memcpy(mySnapshot, myPool->address(), sizeof mySnapshot);
  }
  void setWord(unsigned int offset, std::uint32_t value) {
    std::memcpy(static_cast<char*>(myPool->address()) + offset, &value, sizeof value);
  }
  // Nobody wrote the header's shared words or any subscriber's line.
  bool untouched() const { return std::memcmp(mySnapshot, myPool->address(), sizeof mySnapshot) == 0; }

  std::string name = QorTest::uniqueShmName("otherlayout");
  QorTest::KeyFileRemover keyFile{name};
  std::unique_ptr<QORRti::DtSharedMemoryPoolManager__rti__> myPool;
  char mySnapshot[Queue::theSubscriberLinesOffset + 64 * Queue::theCacheLine];
};

TEST_F(ShmOtherLayout, AQueueReadyInAnotherLayoutIsRefusedAtAttachWithTheReason) {
  struct Case {
    char const* what;
    std::uint32_t state, layout;
    bool refused, subscribes;
  } const cases[] = {
      {"ready in the earlier layout", Queue::theReadyState, 0, true, false},
      {"ready, a later layout word", Queue::theLayoutReadyWord, Queue::theLayoutWord + 1, true, false},
      {"ready, no layout word", Queue::theLayoutReadyWord, 0, true, false},
      // Not set up yet: its manager is making it, and the subscription waits for the ready state.
      {"not set up yet", 0, 0, false, false},
      {"shut down", Queue::theShutDownState, Queue::theLayoutWord, false, false},
      {"ready in this layout", Queue::theLayoutReadyWord, Queue::theLayoutWord, false, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    makeSegment(c.state, c.layout);
    CaptureNotify warnings(QORRti::DtWarn);
    // The socket an LRC or dorazad attaches with: the refusal is its attach failure, which its connection manager
    // gives the user.
    DtRtiSmSocket socket(name.c_str(), std::make_shared<DtRtiMsgHeaderReader>());
    bool const attached = socket.initializeSmQueue(0xFFFFFFFFu, false);
    EXPECT_EQ(attached, c.subscribes);
    std::string const failure = socket.attachFailure().c_str();
    if (c.refused) {
      EXPECT_NE(failure.find(name + " " + theRefusal), std::string::npos) << failure;
      EXPECT_NE(failure.find("one build"), std::string::npos) << failure;
      EXPECT_NE(warnings.text().find(theRefusal), std::string::npos) << warnings.text();
      EXPECT_TRUE(untouched());
    } else {
      EXPECT_EQ(failure.find(theRefusal), std::string::npos) << failure;
    }
    if (!c.subscribes && !c.refused) {
      EXPECT_TRUE(untouched());
    }
    myPool.reset();
  }
}

// A federate written to the standard API, configured for the queue, fails to connect and is told why; the segment is
// left as it was.
TEST_F(ShmOtherLayout, AFederateOnAQueueOfAnotherBuildFailsToConnectAndIsToldWhy) {
  makeSegment(Queue::theReadyState, 0);
  QorTest::TempDir dir{"shmotherlayout-fed"};
  std::string const rid = dir.file("fed.rid", daztest::sharedRid(false, sharedMemorySettings(name, 1)));
  expectConnectRefusedWith(rid, L"another build");
  EXPECT_TRUE(untouched());
  // The queue manager the federate started found the segment there and ended: only this test made it.
  EXPECT_EQ(queueManagerOf(name), ::getpid());
}

}  // namespace
