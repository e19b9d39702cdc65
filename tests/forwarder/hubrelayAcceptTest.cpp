// How the hubrelay's loop learns of a new connection: the listening socket is part of the readiness set it waits
// on, so that a client connecting to an otherwise idle forwarder wakes the wait and is served by the next pass,
// while an idle forwarder with nothing pending has nothing to wake it. A listening socket that cannot be accepted
// from (the process out of descriptors) does not keep waking the wait, and the client is served once it can be.

#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "forwarderPort.h"
#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"

namespace {

using QorTest::expectRan;
using QorTest::nodeParams;
using QorTest::tickAll;

// Whether the forwarder's readiness set has something ready, waiting at most the seconds given. The wait is
// bounded only so that a failing case ends; the cases look at what is ready, never at how long it took.
bool readyWithin(DtForwarderStack& stack, double seconds) {
  DtSelectParams sets;
  stack.node()->selectParams(sets);
  return sets.select(seconds) > 0;
}

// The highest descriptor open in this process.
int highestOpenDescriptor() {
  int highest = 2;
  for (int fd = 3; fd < 4096; ++fd)
    if (::fcntl(fd, F_GETFD) != -1) highest = fd;
  return highest;
}

}  // namespace

TEST(HubrelayAccept, ConnectionToAnIdleForwarderWakesItsWaitAndIsServedByTheNextPass) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = nodeParams("", 24801, 25801);
    DtForwarderStack stack(p.get(), false);
    tickAll({&stack}, 20);
    ASSERT_TRUE(stack.isReady());
    EXPECT_FALSE(readyWithin(stack, 0.0)) << "an idle forwarder has nothing to wake its wait";

    RawRtiClient client(24801);
    ASSERT_TRUE(client.ok());
    ASSERT_TRUE(readyWithin(stack, 10.0)) << "the waiting connection does not wake the forwarder's wait";
    stack.tick(0.0);
    EXPECT_FALSE(client.readKind(DtConnectMsgKind, 3000).empty()) << "the pass after the wake-up greets the client";
    EXPECT_FALSE(readyWithin(stack, 0.0)) << "once served, nothing is left to wake the wait";
  }));
}

TEST(HubrelayAccept, ListeningSocketThatCannotBeAcceptedFromStopsWakingTheWaitUntilAcceptWorksAgain) {
  expectRan(QorTest::runInPrivateNetns([] {
    auto p = nodeParams("", 24802, 25802);
    DtForwarderStack stack(p.get(), false);
    tickAll({&stack}, 20);
    ASSERT_TRUE(stack.isReady());

    RawRtiClient client(24802);
    ASSERT_TRUE(client.ok());
    ASSERT_TRUE(readyWithin(stack, 10.0));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(highestOpenDescriptor() + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    std::vector<int> fillers;  // every free number below the limit taken
    for (int fd = ::dup(0); fd >= 0 && fillers.size() < 4096; fd = ::dup(0)) fillers.push_back(fd);
    stack.tick(0.0);  // the accept fails: no descriptor is left
    bool const wakes = readyWithin(stack, 0.0);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    for (int fd : fillers) ::close(fd);
    EXPECT_FALSE(wakes) << "a connection that cannot be accepted would end every wait at once";

    tickAll({&stack}, 50);
    EXPECT_FALSE(client.readKind(DtConnectMsgKind, 3000).empty()) << "once descriptors are free, the client is served";
  }));
}
