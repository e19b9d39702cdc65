#include <QOR/qzutil/qzMiniDumper.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "runInChild.h"

using QORRti::DtQORRtiMiniDumper;
using QorTest::ChildResult;
using QorTest::runInChild;

namespace {

// Keeps a few frames of our own on the stack below the handler.
__attribute__((noinline)) int crashHere(int depth) {
  if (depth > 0) return crashHere(depth - 1) + 1;
  ::raise(SIGSEGV);
  return 0;
}

}  // namespace

TEST(DtMiniDumperTest, CrashPrintsTheStackAndExitsWithOne) {
  ChildResult r = runInChild([] {
    struct sigaction action;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    action.sa_sigaction = DtQORRtiMiniDumper::printCallStack;
    sigaction(SIGSEGV, &action, nullptr);
    return crashHere(3) == 0 ? 20 : 21;
  });
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 1) << r.output;
  std::string const header = "Error: signal " + std::to_string(SIGSEGV) + ": Stacktrace:\n";
  ASSERT_EQ(r.output.compare(0, header.size(), header), 0) << r.output;
  EXPECT_NE(r.output.find("\n[#0] "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n[#1] "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("qzutil_tests"), std::string::npos) << r.output;  // frames name their object
}

TEST(DtMiniDumperTest, CrashReportRunsNoOutsidePrograms) {
  QorTest::TempDir dir;
  std::string const bin = dir.file("bin");
  std::string const marker = dir.file("ran");
  ASSERT_EQ(::mkdir(bin.c_str(), 0700), 0);
  // Stand-ins for the tools a report might call: any of them running leaves the marker.
  for (char const* tool : {"pmap", "addr2line", "tail", "sh"}) {
    std::string const script = bin + "/" + tool;
    QorTest::TempDir::writeFile(script, "#!/bin/sh\ntouch " + marker + "\n");
    ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
  }
  ChildResult r = runInChild([&] {
    ::setenv("PATH", bin.c_str(), 1);
    struct sigaction action;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    action.sa_sigaction = DtQORRtiMiniDumper::printCallStack;
    sigaction(SIGBUS, &action, nullptr);
    ::raise(SIGBUS);
    return 20;
  });
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.output.rfind("Error: signal " + std::to_string(SIGBUS) + ": Stacktrace:\n", 0), 0u) << r.output;
  EXPECT_FALSE(QorTest::waitForFile(marker, 0.2));
}

TEST(DtMiniDumperTest, FrameTextSplitsIntoPathAndName) {
  struct Case {
    char const* frame;
    char const* path;
    char const* name;
  };
  Case const cases[] = {
      {"/usr/lib/libcorekit.so(_ZN3foo+0x12) [0x7f00]", "/usr/lib/libcorekit.so", "libcorekit.so"},
      {"./prog(main+0x5) [0x401000]", "./prog", "prog"},
      {"/opt/my dir/libx.so(+0x10) [0x1]", "/opt/my", "my"},  // a space ends the path
      {"plain [0x1]", "plain", "plain"},
      {"", "", ""},
  };
  for (Case const& c : cases) {
    std::string path = "junk", name = "junk";
    DtQORRtiMiniDumper::objFileAndNameFromStack(c.frame, path, name);
    EXPECT_EQ(path, c.path) << c.frame;
    EXPECT_EQ(name, c.name) << c.frame;
  }
  std::string path = "junk", name = "junk";
  DtQORRtiMiniDumper::objFileAndNameFromStack(nullptr, path, name);
  EXPECT_EQ(path, "");
  EXPECT_EQ(name, "");
}

TEST(DtMiniDumperTest, AddressSpaceMapNamesLoadedObjects) {
  DtQORRtiMiniDumper::initializeAddressSpace();
  auto const& map = DtQORRtiMiniDumper::myAddressSpaceMap;
  ASSERT_FALSE(map.empty());
  auto self = map.find("qzutil_tests");
  ASSERT_NE(self, map.end());
  EXPECT_NE(self->second, 0u);
  // A library by the name it was loaded as, its versioned soname.
  EXPECT_TRUE(std::any_of(map.begin(), map.end(), [](auto const& e) { return e.first.rfind("libcorekit.so", 0) == 0; }));
  for (auto const& entry : map) {
    EXPECT_EQ(entry.first.find('/'), std::string::npos) << entry.first;
    EXPECT_NE(entry.first[0], '[') << entry.first;
  }
  DtQORRtiMiniDumper::initializeAddressSpace();  // refilled, not appended
  EXPECT_EQ(DtQORRtiMiniDumper::myAddressSpaceMap.count("qzutil_tests"), 1u);
}

TEST(DtMiniDumperTest, FileLookupOfAStrangePathIsHarmless) {
  QorTest::TempDir dir;
  std::string const marker = dir.file("ran");
  // Shell syntax in an object path must stay an argument, never a command.
  std::string const path = "/nonexistent/x.so; touch " + marker + " #";
  std::string info = DtQORRtiMiniDumper::lookupFileInfo(path, reinterpret_cast<void const*>(0x1234));
  EXPECT_FALSE(QorTest::waitForFile(marker, 0.2));
  EXPECT_EQ(info.find('\n'), std::string::npos);
  EXPECT_EQ(DtQORRtiMiniDumper::lookupFileInfo("", nullptr), "");
}
