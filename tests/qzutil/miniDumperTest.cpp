#include <QOR/qzutil/qzMiniDumper.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));

volatile bool theHeapWatched = false;

// Says so on standard error when the watched code takes memory from the heap.
void onAllocation(const volatile void*, size_t) {
  static char const text[] = "heap allocation in the crash report\n";
  if (theHeapWatched) (void)!::write(STDERR_FILENO, text, sizeof text - 1);
}
void onRelease(const volatile void*) {}
#endif

}  // namespace

TEST(DtMiniDumperTest, CrashPrintsTheStackAndExitsWithOne) {
  ChildResult r = runInChild(
      [] {
        struct sigaction action;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO;
        action.sa_sigaction = DtQORRtiMiniDumper::printCallStack;
        sigaction(SIGSEGV, &action, nullptr);
        return crashHere(3) == 0 ? 20 : 21;
      },
      120);  // addr2line reads this program's debug information once or twice per frame
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 1) << r.output;
  std::string const header = "Error: signal " + std::to_string(SIGSEGV) + ": Stacktrace:\n";
  ASSERT_EQ(r.output.compare(0, header.size(), header), 0) << r.output;
  EXPECT_NE(r.output.find("\n[#0] "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n[#1] "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("qzutil_tests"), std::string::npos) << r.output;  // frames name their object
}

TEST(DtMiniDumperTest, CrashReportAsksTheToolsForSourceLines) {
  QorTest::TempDir dir;
  std::string const bin = dir.file("bin");
  std::string const log = dir.file("calls");
  ASSERT_EQ(::mkdir(bin.c_str(), 0700), 0);
  // Stand-ins that log their arguments and whether LD_PRELOAD reached them. pmap hands on to the real one;
  // addr2line knows no absolute address (eight hex digits or more) and answers every offset with rel.cpp:7.
  std::string const logLine = "echo \"$0 $* preload=${LD_PRELOAD-unset}\" >> " + log + "\n";
  QorTest::TempDir::writeFile(bin + "/pmap", "#!/bin/sh\n" + logLine + "exec /usr/bin/pmap \"$@\"\n");
  QorTest::TempDir::writeFile(bin + "/addr2line", "#!/bin/sh\n" + logLine +
                                                      "case \"$1\" in\n"
                                                      "  -V) ;;\n"
                                                      "  0x????????*) echo '??:0' ;;\n"
                                                      "  *) echo 'rel.cpp:7' ;;\n"
                                                      "esac\n");
  ASSERT_EQ(::chmod((bin + "/pmap").c_str(), 0700), 0);
  ASSERT_EQ(::chmod((bin + "/addr2line").c_str(), 0700), 0);
  ChildResult r = runInChild(
      [&] {
        ::setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
        ::setenv("LD_PRELOAD", "/nonexistent/libnothing.so", 1);
        struct sigaction action;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO;
        action.sa_sigaction = DtQORRtiMiniDumper::printCallStack;
        sigaction(SIGBUS, &action, nullptr);
        ::raise(SIGBUS);
        return 20;
      },
      120);
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.output.rfind("Error: signal " + std::to_string(SIGBUS) + ": Stacktrace:\n", 0), 0u) << r.output;

  std::string const calls = QorTest::readFile(log);
  EXPECT_NE(calls.find("/pmap -V preload=unset\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("/addr2line -V preload=unset\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("/pmap -x -q "), std::string::npos) << calls;
  EXPECT_EQ(calls.find("preload=/nonexistent"), std::string::npos) << calls;
  // Each frame is asked for by its address in its object, and once more by its offset from the object's
  // first mapping when the answer is ??:0; the offset's answer follows the frame line.
  EXPECT_NE(calls.find(" -e "), std::string::npos) << calls;
  std::string::size_type frame = r.output.find("\n[#0] ");
  ASSERT_NE(frame, std::string::npos) << r.output;
  std::string::size_type own = r.output.find("qzutil_tests");
  ASSERT_NE(own, std::string::npos) << r.output;
  std::string::size_type lineEnd = r.output.find('\n', own);
  EXPECT_EQ(r.output.compare(lineEnd, 11, "\nrel.cpp:7\n"), 0) << r.output;
  EXPECT_EQ(r.output.find("??:0"), std::string::npos) << r.output;
}

// The report runs in a crashed process whose heap may be broken: it must not allocate, yet still give the frames
// and ask the tools for their source lines.
TEST(DtMiniDumperTest, CrashReportTakesNothingFromTheHeap) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the heap is watched through the address sanitizer's allocation hooks, absent from this build";
#else
  ChildResult r = runInChild(
      [] {
        struct sigaction action;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO;
        action.sa_sigaction = DtQORRtiMiniDumper::printCallStack;
        sigaction(SIGSEGV, &action, nullptr);
        __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease);
        theHeapWatched = true;
        return crashHere(2) == 0 ? 20 : 21;
      },
      120);
  ASSERT_TRUE(r.exited) << r.output;
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_EQ(r.output.find("heap allocation in the crash report"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n[#0] "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("qzutil_tests"), std::string::npos) << r.output;
#endif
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
  EXPECT_TRUE(
      std::any_of(map.begin(), map.end(), [](auto const& e) { return e.first.rfind("libcorekit.so", 0) == 0; }));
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
