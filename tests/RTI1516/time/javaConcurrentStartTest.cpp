// Threads of a C++ federate that make their first time factories at the same moment: one Java virtual machine
// starts, and every thread gets a working factory from it.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "javaTimeChild.h"
#include "javaTimeValues.h"

using namespace QorTest;

TEST(JavaConcurrentStart, TenThreadsMakingTheFirstFactoriesTogetherAllGetOne) {
  ChildResult r = runJavaChild({}, [] {
    constexpr int theThreads = 10;
    std::atomic<int> waiting{theThreads};
    std::atomic<int> working{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < theThreads; ++i)
      threads.emplace_back([&, i] {
        // All start together, so that several find no machine yet.
        --waiting;
        while (waiting.load() > 0) std::this_thread::yield();
        auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"");
        if (!factory) return;
        auto time = timeOf(*factory, 1.5 + i);
        auto back = factory->makeLogicalTime();
        back->decode(time->encode());
        if (*back == *time && !factory->makeLogicalTime()->isFinal()) ++working;
      });
    for (std::thread& t : threads) t.join();
    std::cout << "working " << working.load() << std::endl;
    CHILD_CHECK(working.load() == theThreads);
    return 0;
  });
  EXPECT_TRUE(r.exited) << r.output;
  EXPECT_EQ(0, r.exitCode) << r.output;
  EXPECT_EQ(std::string::npos, r.output.find("Failed to invoke the Java virtual machine")) << r.output;
}
