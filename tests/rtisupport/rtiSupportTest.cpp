/*
 * Checks the free functions of the RTI support library: path searches, config file lookup, unique
 * names, absolute paths, whole-file reads and some small helpers. The file tests work on real
 * files in temporary directories. Checks that would disturb the test process itself, by changing
 * its working directory, standard input or standard error, run in a child. There the exit code
 * tells which check failed, and zero means success.
 */
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "notifyCapture.h"
#include "runInChild.h"

namespace {

using QORRti::DtFilename;
using QORRti::DtString;

// A random (version 4) UUID in its lower-case 36-character form.
bool isUuid(std::string const& t) {
  // Index 14 holds the version digit and index 19 the variant digit, whose top two bits are 10,
  // hence 8, 9, a or b. The length is tested first, so both indexes are valid.
  if (t.size() != 36 || t[14] != '4' || std::string("89ab").find(t[19]) == std::string::npos) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? t[i] != '-' : std::string("0123456789abcdef").find(t[i]) == std::string::npos) return false;
  }
  return true;
}

bool isClock(std::string const& t) {
  if (t.size() != 8 || t[2] != ':' || t[5] != ':') return false;
  for (int i : {0, 1, 3, 4, 6, 7}) {
    if (t[i] < '0' || t[i] > '9') return false;
  }
  return true;
}

// Fills the file with the letter q, which the read tests look for in what they get back.
void touch(std::string const& path, std::size_t bytes = 1) {
  QorTest::TempDir::writeFile(path, std::string(bytes, 'q'));
}

// Sets or clears an environment variable for one scope.
struct EnvGuard {
  std::string name;
  bool had;
  std::string old;
  EnvGuard(char const* n, char const* value) : name(n) {
    char const* v = std::getenv(n);
    had = v != nullptr;
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // variable is changed.
    if (had) old = v;
    if (value) {
      ::setenv(n, value, 1);
    } else {
      ::unsetenv(n);
    }
  }
  ~EnvGuard() {
    if (had) {
      ::setenv(name.c_str(), old.c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
};

TEST(RtiSupport, SearchPathSkipsEmptyEntriesAndAnswersTheDirectory) {
  QorTest::TempDir a, b;
  touch(b.file("lib.so"));
  // The list has empty entries at its start, in its middle and at its end. Directory a has no
  // lib.so, so the search must go on past it and past the empty entries to reach b.
  DtString path((":" + a.path() + "::" + b.path() + ":").c_str());
  EXPECT_STREQ(DtRtiSearchPathList(DtFilename("lib.so"), path).c_str(), b.path().c_str());
  EXPECT_TRUE(DtRtiSearchPathList(DtFilename("missing.so"), path).isEmpty());
  // An entry too long for a path is skipped, never cut down to something that exists.
  std::string longEntry(600, 'x');
  EXPECT_STREQ(DtRtiSearchPathList(DtFilename("lib.so"), DtString((longEntry + ":" + b.path()).c_str())).c_str(),
               b.path().c_str());
  {
    // An empty list makes the search fall back on the environment. LD_LIBRARY_PATH is unset so
    // that the answer can come only from PATH.
    EnvGuard ld("LD_LIBRARY_PATH", nullptr);
    EnvGuard p("PATH", a.path().c_str());
    touch(a.file("tool"));
    EXPECT_STREQ(DtRtiSearchPathList(DtFilename("tool"), DtString()).c_str(), a.path().c_str());
  }
}

// A relative entry names a place below the working directory of the moment, never the installation.
TEST(RtiSupport, SearchPathSkipsRelativeEntries) {
  QorTest::TempDir work, lib;
  ::mkdir(work.file("lib").c_str(), 0700);
  touch(work.file("lib/lib.so"));
  touch(lib.file("lib.so"));
  // In a child: the working directory changes.
  QorTest::ChildResult const child = QorTest::runInChild([&] {
    if (::chdir(work.path().c_str()) != 0) return 2;
    // From this working directory both lib and ./lib lead to an existing lib.so, so an empty
    // answer shows that the entries were skipped and not searched in vain.
    if (!DtRtiSearchPathList(DtFilename("lib.so"), DtString("lib:./lib:.")).isEmpty()) return 3;
    std::string const found = DtRtiSearchPathList(DtFilename("lib.so"), DtString(("lib:" + lib.path()).c_str())).c_str();
    return found == lib.path() ? 0 : 4;
  });
  EXPECT_EQ(child.exitCode, 0) << child.output;
}

TEST(RtiSupport, LibraryPathIsTheDirectoryOfThisLibrary) {
  DtString dir = DtRtiLibPath(DtString());
  ASSERT_FALSE(dir.isEmpty());
  EXPECT_EQ(dir.c_str()[0], '/');
  EXPECT_EQ(std::string(dir.c_str()).back(), '/');
  // The answer ends in a slash, so a file name can be appended as it is.
  EXPECT_TRUE(DtFilename((std::string(dir.c_str()) + "librtisupport.so").c_str()).exists());
}

TEST(RtiSupport, ConfigFileFoundThroughRtiConfig) {
  QorTest::TempDir cfg;
  ::mkdir(cfg.file("sub").c_str(), 0700);
  touch(cfg.file("routes.wix"));
  touch(cfg.file("sub/rid.wix"));
  EnvGuard env("RTI_CONFIG", cfg.path().c_str());
  DtFilename found("unchanged");
  // An empty name has to be refused: joined to RTI_CONFIG it would name the directory itself,
  // which exists.
  EXPECT_FALSE(DtLocateConfigFile(DtFilename(""), found));
  // For an absolute name only the last part is looked up under RTI_CONFIG, while the relative
  // sub/rid.wix below keeps its subdirectory.
  EXPECT_TRUE(DtLocateConfigFile(DtFilename("/x/y/routes.wix"), found));
  EXPECT_STREQ(found.c_str(), cfg.file("routes.wix").c_str());
  EXPECT_TRUE(DtLocateConfigFile(DtFilename("sub/rid.wix"), found));
  EXPECT_STREQ(found.c_str(), cfg.file("sub/rid.wix").c_str());
  // Set again because the lookups above changed it; a failed lookup must leave it alone.
  found = "unchanged";
  EXPECT_FALSE(DtLocateConfigFile(DtFilename("nothere.wix"), found));
  EXPECT_STREQ(found.c_str(), "unchanged");
}

TEST(RtiSupport, UniqueNamesKeepStemAndExtension) {
  std::string pid = std::to_string(QORRti::DtGetPid());
  struct Case {
    char const* name;
    // The unique name is stem, process name, process id and UUID joined by underscores, then the
    // extension. The split is at the last dot, so a.b.log has the stem a.b, and a name without a
    // dot gets no extension. The expected texts contain the name of the test program and fail if
    // it is renamed.
    std::string prefix, suffix;
  } cases[] = {{"logs/run.log", "logs/run_rtisupport_tests_" + pid + "_", ".log"},
               {"plain", "plain_rtisupport_tests_" + pid + "_", ""},
               {"a.b.log", "a.b_rtisupport_tests_" + pid + "_", ".log"}};
  for (auto const& c : cases) {
    DtString name(c.name);
    DtMakeFileNameUnique(name);
    std::string got = name.c_str();
    // The 36 is the length of the UUID. The size has to match before the substr calls, which throw
    // when they start beyond the end.
    ASSERT_EQ(got.size(), c.prefix.size() + 36 + c.suffix.size()) << got;
    EXPECT_EQ(got.substr(0, c.prefix.size()), c.prefix);
    EXPECT_TRUE(isUuid(got.substr(c.prefix.size(), 36))) << got;
    EXPECT_EQ(got.substr(c.prefix.size() + 36), c.suffix);
  }
  DtString one("x.log"), two("x.log");
  // The function changes its argument in place, so two strings with the same text are needed; only
  // the UUIDs make the results differ.
  EXPECT_STRNE(DtMakeFileNameUnique(one).c_str(), DtMakeFileNameUnique(two).c_str());
  std::string longName(5000, 'n');
  DtString big(longName.c_str());
  DtMakeFileNameUnique(big);
  // The 5000 characters must come through whole at the front of the result, with nothing cut to a
  // fixed size.
  EXPECT_EQ(std::string(big.c_str()).compare(0, longName.size(), longName), 0);
}

TEST(RtiSupport, AbsoluteLocationsAndLogPaths) {
  DtFilename out;
  // An absolute name ignores the directory. The cases below show that a trailing slash is not
  // doubled and that a relative or empty directory is taken from the working directory.
  EXPECT_STREQ(DtResolveAbsoluteFileLocation("/d", "/abs/f", out).c_str(), "/abs/f");
  EXPECT_STREQ(DtResolveAbsoluteFileLocation("/d/", "f", out).c_str(), "/d/f");
  std::string cwd = QORRti::DtGetCwd().c_str();
  EXPECT_STREQ(DtResolveAbsoluteFileLocation("logs", "f.log", out).c_str(), (cwd + "/logs/f.log").c_str());
  EXPECT_STREQ(DtResolveAbsoluteFileLocation("", "f.log", out).c_str(), (cwd + "/f.log").c_str());
  EXPECT_STREQ(DtMakeLogFilePath("/var/l", "rti.log", false, out).c_str(), "/var/l/rti.log");
  DtMakeLogFilePath("/var/l", "rti.log", true, out);
  // With the flag set the file name is made unique, so only its beginning can be foretold.
  EXPECT_EQ(std::string(out.c_str()).rfind("/var/l/rti_", 0), 0u);
}

TEST(RtiSupport, ReadFileWholeAtBufferBoundaries) {
  QorTest::TempDir dir;
  // Covers an empty file, one byte, the sizes just below, at and just above 1024, and one of
  // several times that size.
  for (std::size_t size : {0ul, 1ul, 1023ul, 1024ul, 1025ul, 5000ul}) {
    touch(dir.file("f"), size);
    FILE* f = std::fopen(dir.file("f").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fgetc(f);  // the read rewinds first
    char* data = nullptr;
    // Starts at a wrong value, so that the zero for the empty file must have been written by the
    // call.
    unsigned int length = 99;
    ASSERT_TRUE(DtReadFile(f, &data, &length));
    std::fclose(f);
    EXPECT_EQ(length, size);
    EXPECT_EQ(std::string(data, length), std::string(size, 'q'));
    // The buffer belongs to the caller and comes from an array new, so it needs the array form of
    // delete.
    delete[] data;
  }
}

// A whole file is read whatever its size, beyond the bound the object-model readers keep for what they parse; a file
// that is not open is refused with the read error.
TEST(RtiSupport, ReadFileTakesALargeFileWhole) {
  QorTest::TempDir dir;
  // 17 MiB and 3 bytes, 17825795 in all, which is no multiple of 1024, so the last piece read is a
  // partial one.
  std::size_t const size = (17ul << 20) + 3;
  touch(dir.file("big"), size);
  FILE* f = std::fopen(dir.file("big").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char* data = nullptr;
  unsigned int length = 0;
  ASSERT_TRUE(DtReadFile(f, &data, &length));
  std::fclose(f);
  // Takes ownership before the refused read below, which sets data to null and would otherwise
  // lose the buffer.
  std::unique_ptr<char[]> owned(data);
  EXPECT_EQ(length, size);
  EXPECT_EQ(std::string(data + size - 4, 4), "qqqq");
  NotifyCapture warn(QORRti::DtWarn, 1);
  EXPECT_FALSE(DtReadFile(nullptr, &data, &length));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(warn.text(), "DtFedFileTransport::readFile: Error reading file.\n");
}

TEST(RtiSupport, SmallFunctions) {
  struct Bits {
    unsigned long value;
    unsigned int bits;
  } bits[] = {{0, 1}, {1, 1}, {3, 2}, {255, 8}, {256, 9}, {(1ul << 48) - 1, 49}, {~0ul, 65}};
  for (auto b : bits) EXPECT_EQ(DtBitsRequiredToRepresent(b.value), b.bits) << b.value;
  // Compares addresses, since the function returns a reference to one of the global streams.
  EXPECT_EQ(&DtRtiOutputStream(0), &QORRti::DtFatal);
  EXPECT_EQ(&DtRtiOutputStream(3), &QORRti::DtVerbose);
  EXPECT_EQ(&DtRtiOutputStream(7), &QORRti::DtDebug);
  EXPECT_EQ(std::string(DtQorRtiVersion()).rfind("4.6.1 HLA 1.3 ", 0), 0u);
  EXPECT_STREQ(DtGetProcessName().c_str(), "rtisupport_tests");
  EXPECT_FALSE(changeAssistantStartup(DtStewardStartupPersistent));
  EXPECT_FALSE(removeAssistantStartup());
  EXPECT_TRUE(isClock(timeString().c_str()));
  QORRti::DtClock clock;
  clock.init();
  std::string stamped = timeString(clock).c_str();
  // The clock takes the last 8 characters and the separator the 3 before them; a length above 14
  // keeps the offsets below in range.
  ASSERT_GT(stamped.size(), 14u);
  EXPECT_TRUE(isClock(stamped.substr(stamped.size() - 8)));
  EXPECT_EQ(stamped.substr(stamped.size() - 11, 3), " - ");
  // The first separator is not the one before the clock, so another stands earlier in the text.
  EXPECT_NE(stamped.find(" - "), stamped.size() - 11);
  QORRti::DtException inner("inner");
  QORRti::DtException outer("outer", &inner);
  // Follows the chain of causes down to the innermost exception. One without a cause is returned
  // itself, as the same object and not a copy.
  EXPECT_STREQ(DtInitialException(outer).message(), "inner");
  EXPECT_EQ(&DtInitialException(inner), &inner);
  // The level is global, so it is put back for the tests that follow.
  int saved = QORRti::DtNotifyLevel;
  DtSetNotifyLevel(4);
  EXPECT_EQ(QORRti::DtNotifyLevel, 4);
  QORRti::DtNotifyLevel = saved;
}

TEST(RtiSupport, PollInputLineCollectsKeys) {
  int code = QorTest::runInChild([] {
               int fds[2];
               if (::pipe(fds) != 0) return 10;
               ::dup2(fds[0], 0);
               int out = ::open("/dev/null", O_WRONLY);
               ::dup2(out, 1);
               // The backspace removes b and the return ends the line, so "ab", backspace, "c"
               // gives "ac". The "xy" after it has no return and is left for the second poll.
               char keys[] = "ab\bc\rxy";
               if (::write(fds[1], keys, sizeof keys - 1) != static_cast<ssize_t>(sizeof keys - 1)) return 11;
               DtString line;
               if (!DtNonBlockingPollInputLine(line) || line != "ac") return 1;
               DtString partial;
               // Without a return the answer is false, yet the keys read so far are handed over.
               // The write end of the pipe is still open, so the poll finds no end of input and
               // must come back by itself.
               if (DtNonBlockingPollInputLine(partial) || partial != "xy") return 2;
               return 0;
             }).exitCode;
  EXPECT_EQ(code, 0);
}

TEST(RtiSupport, StartupMessageEndsThePipeButKeepsDescriptorTwo) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  int code = QorTest::runInChild([&] {
               ::close(fds[0]);
               ::dup2(fds[1], 2);
               ::close(fds[1]);
               writeMessageToStdErrPipe("ready");
               if (::fcntl(2, F_GETFD) < 0) return 1;  // 2 must still be a valid descriptor
               // open takes the lowest free number, so getting 2 would mean that an unrelated file
               // had landed on standard error.
               int other = ::open("/dev/null", O_RDONLY);
               return other == 2 ? 2 : 0;
             }).exitCode;
  ::close(fds[1]);
  // By now the parent has closed its own write end; while that was open, read would not return 0
  // and the loop would not end.
  std::string got;
  char buf[32];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(got, "ready");
}

}  // namespace
