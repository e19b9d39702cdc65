// The HLA 1.3 example federate watching a federation of 1516-2010 federates, as the demo runs it: the example
// receiver, example-car13 in its watch mode and the example sender, each a program of bin/ with the example
// settings, in a private network namespace. The watcher reflects the sender's car updates through the HLA 1.3
// API and leaves once the car is deleted; all three end with success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

TEST(ExampleWatch13, TheHla13WatcherReflectsTheCarOf2010FederatesUntilItIsDeleted) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("watch13");
    std::string const rid = std::string(QOR_BIN_DIR) + "/exampleRid.wix";
    QorTest::ProgramRun::Environment const env{{"RTI_ASSISTANT_DISABLE", "1"}, {"RTI_PID_PATH", dir.path()}};
    std::vector<std::string> const common{"--federation", "Watch13", "--rid", rid, "--timeout", "20"};
    auto const with = [&](std::vector<std::string> args) {
      args.insert(args.end(), common.begin(), common.end());
      return args;
    };
    QorTest::ProgramRun receiver("example-receiver", with({}), env);
    QorTest::ProgramRun watcher("example-car13", with({"watch"}), env);
    ASSERT_TRUE(receiver.started() && watcher.started());
    ASSERT_TRUE(watcher.waitForOutput("car13: joined Watch13 as an HLA 1.3 federate", 20))
        << watcher.output() << watcher.errors();
    QorTest::ProgramRun sender("example-sender", with({"--updates", "5", "--interactions", "3"}), env);
    EXPECT_EQ(0, sender.waitForExit(40)) << sender.output() << sender.errors();
    EXPECT_EQ(0, receiver.waitForExit(40)) << receiver.output() << receiver.errors();
    EXPECT_EQ(0, watcher.waitForExit(40)) << watcher.output() << watcher.errors();
    std::string const& lines = watcher.output();
    EXPECT_NE(std::string::npos, lines.find("car13: discovered ")) << lines;
    EXPECT_NE(std::string::npos, lines.find("position updates of the car reflected, then it was deleted")) << lines;
  });
}

}  // namespace
