// Where the assistant keeps its settings when the user has no home directory.

#include <QOR/assistant/assistantPorts.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "runInChild.h"

namespace {

// A user id without an entry in the user database, so that no home directory is found for it.
constexpr uid_t theHomelessUid = 54321;

}  // namespace

// The home part is empty, so the settings directory is the one below the file-system root; nothing is made.
TEST(AssistantConfigDir, WithoutAHomeTheBaseIsBelowTheRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "taking a user id without a home needs root";
  auto result = QorTest::runInChild([] {
    unsetenv("RTI_ASSISTANT_HOME");
    if (::setgid(theHomelessUid) != 0 || ::setuid(theHomelessUid) != 0) return 10;
    std::string dir = assistantConfigDir().c_str();
    std::printf("dir %s\n", dir.c_str());
    return dir == "/.qor/RTI/4.6" ? 0 : 11;
  });
  EXPECT_TRUE(result.exited) << result.output;
  EXPECT_EQ(result.exitCode, 0) << result.output;
}
