// The hubrelay daemon's files and folders as it starts: a configuration folder it cannot enter and a process id
// file it cannot write leave it running, in its starting folder, without a word about either; a relative routes
// file is looked for from the folder it works in; an unknown preconfigured set ends the start.

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../forwarder/hubrelayRun.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

// The daemon whose environment holds the marker (it writes its process id nowhere the test can read).
pid_t daemonMarked(std::string const& marker) {
  for (int round = 0; round < 100; ++round) {
    if (DIR* proc = ::opendir("/proc")) {
      pid_t found = 0;
      while (dirent* e = ::readdir(proc)) {
        pid_t const pid = static_cast<pid_t>(std::atoi(e->d_name));
        if (pid <= 0) continue;
        std::string const environ = QorTest::readFile("/proc/" + std::to_string(pid) + "/environ");
        std::string const stat = QorTest::readFile("/proc/" + std::to_string(pid) + "/stat");
        if (environ.find(marker + '\0') != std::string::npos && stat.find(") Z") == std::string::npos) found = pid;
      }
      ::closedir(proc);
      if (found > 0) return found;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

std::string logWith(std::string const& file, std::string const& line) {
  std::string text;
  for (int i = 0; i < 500 && text.find(line) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    text = QorTest::readFile(file);
  }
  return text;
}

}  // namespace

TEST(HubrelayDaemon, AFolderItCannotEnterAndAPidFileItCannotWriteLeaveItRunningUnreported) {
  struct Case {
    char const* name;
    bool folderMissing;
    bool pidFileFull;
  } const cases[] = {{"configuration folder missing", true, false}, {"pid file full", false, true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("hubrelay-daemon");
      std::string const log = dir.file("hubrelay.log");
      std::string const config = c.folderMissing ? dir.path() + "/missing" : dir.path();
      std::string const pidPath = c.pidFileFull ? "/dev/full" : dir.file("hubrelay.pid");
      std::string const marker = "QOR_TEST_HUBRELAY_MARK=" + std::to_string(::getpid()) + "-" + c.name;
      QorTest::ProgramRun run =
          QorTest::runHubrelay({"-M", "-S", "-d", "-T", "24631", "-t", "127.0.0.1", "-D", "24632", "-l", log},
                               {"RTI_PID_PATH=" + pidPath, "RTI_CONFIG=" + config, "RTI_ASSISTANT_DISABLE=1", marker});
      pid_t const daemon = daemonMarked(marker);
      ASSERT_GT(daemon, 0) << run.err;
      std::string const text = logWith(log, "Ready to accept connections");
      char cwd[4096] = {};
      ssize_t const n = ::readlink(("/proc/" + std::to_string(daemon) + "/cwd").c_str(), cwd, sizeof cwd - 1);
      char here[4096] = {};
      char const* const start = ::getcwd(here, sizeof here);
      ::kill(daemon, SIGKILL);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "Hubrelay is ready.\n");
      EXPECT_NE(text.find("Hubrelay daemon running in: " + config), std::string::npos) << text;
      EXPECT_NE(text.find("Ready to accept connections"), std::string::npos) << text;
      EXPECT_EQ(text.find("Hubrelay: cannot"), std::string::npos) << text;
      ASSERT_GT(n, 0);
      if (c.folderMissing) {
        EXPECT_EQ(std::string(cwd), std::string(start ? start : ""));
      }
    });
  }
}

// A preconfigured set that does not exist goes to the assistant's pop-up and ends the start through the internal
// exception: the sentence is said only as that exception's text (which the start-up output's replay repeats).
TEST(HubrelayDaemon, AnUnknownPreconfiguredSetEndsTheStartThroughTheInternalException) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("hubrelay-daemon");
    std::string const pidFile = dir.file("hubrelay.pid");
    QorTest::ProgramRun run = QorTest::runHubrelay({"-M", "-d", "-p", "-R", "NoSuchSettings"},
                                                   {"RTI_PID_PATH=" + pidFile, "RTI_ASSISTANT_DISABLE=1"});
    std::string const all = run.out + run.err;
    std::string const sentence = "The given preconfigured RTI Settings name (NoSuchSettings) is not valid.";
    std::string const fatal = "Hubrelay caught internal exception: DtRtiExceptionPopup: " + sentence + "\nExiting...\n";
    ASSERT_NE(all.find(fatal), std::string::npos) << all;
    for (std::size_t at = all.find(sentence); at != std::string::npos; at = all.find(sentence, at + 1)) {
      std::string const lead = "DtRtiExceptionPopup: ";
      EXPECT_TRUE(at >= lead.size() && all.compare(at - lead.size(), lead.size(), lead) == 0) << all;
    }
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(QorTest::readFile(pidFile).empty()) << "no daemon started";
  });
}

// A relative routes file is looked for from the folder the daemon works in: the configuration folder when one is
// set, not the folder it was started from.
TEST(HubrelayDaemon, ARelativeRoutesFileIsLookedForInTheConfigurationFolder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir start("hubrelay-start");
    QorTest::TempDir config("hubrelay-config");
    start.file("startRoutes.wix", "");
    std::string const log = config.file("hubrelay.log");
    std::string const marker = "QOR_TEST_HUBRELAY_MARK=" + std::to_string(::getpid()) + "-routes";
    char here[4096] = {};
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(::chdir(start.path().c_str()), 0);
    QorTest::ProgramRun run = QorTest::runHubrelay(
        {"-M", "-S", "-T", "24641", "-t", "127.0.0.1", "-D", "24642", "-r", "startRoutes.wix", "-l", log},
        {"RTI_CONFIG=" + config.path(), "RTI_ASSISTANT_DISABLE=1", marker});
    ASSERT_EQ(::chdir(here), 0);
    pid_t const daemon = daemonMarked(marker);
    ASSERT_GT(daemon, 0) << run.err;
    std::string const text = logWith(log, "Ready to accept connections");
    ::kill(daemon, SIGKILL);
    EXPECT_EQ(run.err, "Hubrelay is ready.\n");
    EXPECT_NE(text.find("Failed to locate Forwarder Routes file (  startRoutes.wix  )"), std::string::npos) << text;
    EXPECT_EQ(text.find(start.path()), std::string::npos) << text;
  });
}
