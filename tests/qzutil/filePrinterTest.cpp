#include <QOR/qzutil/qzPrint.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "captureNotify.h"
#include "tempDir.h"

using namespace QORRti;

namespace {

using QorTest::readFile;

bool fileExists(std::string const& name) { return access(name.c_str(), F_OK) == 0; }

// Waits (bounded) until more than `interval` whole seconds have passed since `since`.
void waitPast(std::time_t since, unsigned interval) {
  for (int i = 0; i < 200 && std::time(nullptr) <= since + static_cast<std::time_t>(interval); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

class FilePrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(myDir.path().empty()); }
  std::string path(std::string const& name) const { return myDir.file(name); }

  QorTest::TempDir myDir{"qor-fileprinter"};
};

}  // namespace

TEST_F(FilePrinterTest, WritesOnlyOnceAFileIsOpen) {
  DtFilePrinter closed;
  EXPECT_FALSE(closed.isOpen());
  closed.write("lost\n", 2, true);  // nothing to write to: ignored

  DtFilePrinter unopenable(path("no/such/dir/rti.log").c_str());
  EXPECT_FALSE(unopenable.isOpen());
  unopenable.write("x\n", 2, true);

  std::string name = path("rti.log");
  QorTest::TempDir::writeFile(name, "previous run\n");
  DtFilePrinter printer(name.c_str());
  ASSERT_TRUE(printer.isOpen());
  printer.write("hello ", 2, false);
  printer.write("world\n", 2, true);
  EXPECT_EQ(readFile(name), "hello world\n");  // flushed at once; the old file was truncated

  std::string other = path("other.log");
  printer.resetFile(other.c_str());
  printer.write("moved\n", 2, true);
  printer.resetFile(nullptr);  // ignored
  EXPECT_EQ(readFile(other), "moved\n");
  EXPECT_EQ(readFile(name), "hello world\n");
}

TEST_F(FilePrinterTest, TimeStampsOnlyOnLineEnds) {
  std::string name = path("stamped.log");
  DtFilePrinter printer(name.c_str());
  printer.setPrintTimestamps(true);
  printer.write("first\n", 2, true);
  printer.write("unstamped ", 2, false);
  printer.setPrintTimestamps(false);
  printer.write("plain\n", 2, true);
  std::string text = readFile(name);
  // "[Thu Dec 17 11:58:55 2026] ": brackets around the 24-character asctime text and a blank.
  std::string const rest = "first\nunstamped plain\n";
  ASSERT_EQ(text.size(), 27 + rest.size()) << text;
  EXPECT_EQ(text.substr(27), rest);
  std::string stamp = text.substr(0, 27);
  EXPECT_EQ(stamp[0], '[');
  EXPECT_EQ(stamp.substr(25), "] ");
  std::string const days = "SunMonTueWedThuFriSat";
  EXPECT_EQ(days.find(stamp.substr(1, 3)) % 3, 0u) << stamp;
  for (int i : {4, 8, 11, 20}) EXPECT_EQ(stamp[i], ' ') << stamp;
  for (int i : {14, 17}) EXPECT_EQ(stamp[i], ':') << stamp;
  for (int i : {12, 13, 15, 16, 18, 19, 21, 22, 23, 24}) EXPECT_TRUE(std::isdigit(stamp[i])) << stamp;
}

TEST_F(FilePrinterTest, StreamFunctionCallIsNotStampedButInsertedLineIs) {
  std::string name = path("stream.log");
  DtFilePrinter printer(name.c_str());
  printer.setPrintTimestamps(true);
  NotifyStateGuard guard;
  DtSetXolbarPrinter(&printer);
  DtNotifyLevel = 2;
  DtInfo("value %d\n", 5);
  DtInfo << "inserted\n";
  DtSetXolbarPrinter(nullptr);
  std::string text = readFile(name);
  EXPECT_EQ(text.rfind("value 5\n[", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 11), "] inserted\n") << text;
  EXPECT_EQ(text.size(), std::string("value 5\n").size() + 27 + std::string("inserted\n").size());
}

TEST_F(FilePrinterTest, RollingNeverReplacesAnEarlierRolledFile) {
  std::string name = path("rti.log");
  QorTest::TempDir::writeFile(path("rti_1.log"), "earlier run\n");
  DtFilePrinter printer(name.c_str());
  std::time_t opened = std::time(nullptr);
  printer.setLogRollingInterval(1);

  printer.write("A\n", 2, true);  // within the interval: no roll
  waitPast(opened, 1);
  std::time_t rolled = std::time(nullptr);
  printer.write("B\n", 2, true);  // rolls A away first, past the name an earlier run left
  EXPECT_EQ(readFile(path("rti_1.log")), "earlier run\n");
  EXPECT_EQ(readFile(path("rti_2.log")), "A\n");
  EXPECT_EQ(readFile(name), "B\n");

  waitPast(rolled, 1);
  printer.write("C\n", 2, true);
  EXPECT_EQ(readFile(path("rti_3.log")), "B\n");
  EXPECT_EQ(readFile(name), "C\n");

  // Opening the file again starts the count again, but a later roll still must not replace any rolled file.
  printer.resetFile(name.c_str());
  std::time_t reset = std::time(nullptr);
  printer.write("D\n", 2, true);
  waitPast(reset, 1);
  printer.write("E\n", 2, true);
  EXPECT_EQ(readFile(path("rti_1.log")), "earlier run\n");
  EXPECT_EQ(readFile(path("rti_2.log")), "A\n");
  EXPECT_EQ(readFile(path("rti_3.log")), "B\n");
  EXPECT_EQ(readFile(path("rti_4.log")), "D\n");
  EXPECT_EQ(readFile(name), "E\n");
  EXPECT_FALSE(fileExists(path("rti_5.log")));
}

TEST_F(FilePrinterTest, ExtensionIsSplitAtTheLastDotOfTheWholeName) {
  // The last '.' lies in a directory: stem "<dir>/logs", extension ".d/trace", so the first roll is
  // "<dir>/logs_1.d/trace".
  ASSERT_EQ(mkdir(path("logs.d").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(path("logs_1.d").c_str(), 0700), 0);
  std::string name = path("logs.d/trace");
  DtFilePrinter printer(name.c_str());
  std::time_t opened = std::time(nullptr);
  printer.setLogRollingInterval(1);
  printer.write("one\n", 2, true);
  waitPast(opened, 1);
  printer.write("two\n", 2, true);
  EXPECT_EQ(readFile(path("logs_1.d/trace")), "one\n");
  EXPECT_FALSE(fileExists(path("logs.d/trace_1")));
  EXPECT_EQ(readFile(name), "two\n");
}

TEST_F(FilePrinterTest, FailedRollKeepsTheText) {
  // A name of the longest length a directory entry may have: its rolled name cannot exist, so the
  // rename fails and the log must stay and grow rather than be truncated.
  std::string name = path(std::string(251, 'k') + ".log");
  DtFilePrinter printer(name.c_str());
  ASSERT_TRUE(printer.isOpen());
  std::time_t opened = std::time(nullptr);
  printer.setLogRollingInterval(1);
  printer.write("before\n", 2, true);
  waitPast(opened, 1);
  printer.write("after\n", 2, true);
  EXPECT_TRUE(printer.isOpen());
  EXPECT_EQ(readFile(name), "before\nafter\n");
}
