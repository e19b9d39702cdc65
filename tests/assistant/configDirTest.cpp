// Where the assistant keeps its settings when the user has no home directory.

#include <QOR/assistant/assistantPorts.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "runInChild.h"

namespace {

// A user id without an entry in the user database, so that no home directory is found for it.
constexpr uid_t theHomelessUid = 54321;

}  // namespace

TEST(AssistantConfigDir, WithoutAHomeAPrivateTemporaryDirectory) {
  if (::geteuid() != 0) GTEST_SKIP() << "taking a user id without a home needs root";
  auto result = QorTest::runInChild([] {
    unsetenv("RTI_ASSISTANT_HOME");
    unsetenv("TMPDIR");
    if (::setgid(theHomelessUid) != 0 || ::setuid(theHomelessUid) != 0) return 10;
    std::string dir = assistantConfigDir().c_str();
    std::string again = assistantConfigDir().c_str();
    std::printf("dir %s\n", dir.c_str());
    if (dir != again) return 11;  // one directory for the process
    if (dir.rfind("/.qor", 0) == 0 || dir.empty() || dir[0] != '/') return 12;  // never below the root
    if (dir.rfind("/tmp/", 0) != 0) return 13;
    // The stand-in home: the directory below /tmp that holds the settings.
    std::string base = dir.substr(0, dir.find('/', 5));
    struct stat st {};
    if (::lstat(base.c_str(), &st) != 0) return 14;
    int code = 0;
    if (!S_ISDIR(st.st_mode)) code = 15;
    else if (st.st_uid != theHomelessUid) code = 16;
    else if ((st.st_mode & 0777) != 0700) code = 17;
    ::rmdir(base.c_str());
    return code;
  });
  EXPECT_TRUE(result.exited) << result.output;
  EXPECT_EQ(result.exitCode, 0) << result.output;
}
