/*
 * Covers the places log text can go: the in-memory DtPrinterBuf, the DtBufferPrinter that fills
 * it, and the DtTSFilePrinter that writes a file. Entries carry a text and a level, and the level
 * selects the notify stream when a buffer is replayed. The scoped level change is tested here too,
 * since it alters the global DtNotifyLevel that the streams share.
 */
#include <QOR/rtisupport/bufferPrinter.h>
#include <QOR/rtisupport/filePrinter.h>
#include <QOR/rtisupport/printerBuf.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "notifyCapture.h"
#include "ridTestSupport.h"

namespace {

// Reads the buffer through copies, which belong to the caller and are deleted here once their text
// is taken.
std::vector<std::string> texts(DtPrinterBuf const& buffer) {
  std::list<DtLogEntry*> copies;
  buffer.copyBufferToList(copies);
  std::vector<std::string> out;
  for (DtLogEntry* e : copies) {
    out.push_back(e->myText);
    delete e;
  }
  return out;
}

class FilePrinterTest : public RidEnvFixture {
 protected:
  std::string contents(std::string const& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace

TEST(PrinterBuf, BoundReusesTheOldestEntry) {
  DtPrinterBuf buffer;
  buffer.setMaxEntries(3);
  for (char const* t : {"a", "b", "c", "d"}) buffer.write(t, 2);
  EXPECT_EQ(texts(buffer), (std::vector<std::string>{"b", "c", "d"}));
  DtPrinterBuf big;
  for (char const* t : {"1", "2", "3", "4", "5"}) big.write(t, 2);
  // Lowering the bound below the current size does not trim: with five entries stored, writing "6"
  // replaces "1" and five remain.
  big.setMaxEntries(2);
  big.write("6", 2);
  EXPECT_EQ(texts(big), (std::vector<std::string>{"2", "3", "4", "5", "6"}));
}

TEST(PrinterBuf, ReadNextHandsOutOldestFirst) {
  DtPrinterBuf buffer;
  buffer.write("x", 1);
  buffer.write("y", 3);
  DtLogEntry* first = buffer.readNext();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->myText, "x");
  DtLogEntry* second = buffer.readNext();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->myLevel, 3);
  EXPECT_EQ(buffer.readNext(), nullptr);
}

TEST(PrinterBuf, WritesToTheStreamOfEachLevel) {
  DtPrinterBuf buffer;
  buffer.write("warned\n", 1);
  buffer.write("lost\n", 7);
  NotifyCapture warn(QORRti::DtWarn, 1);
  buffer.writeBufferToOutputStreams();
  // The second replay prints the same text again, which shows that replaying does not empty the
  // buffer. The level 7 text must not turn up in the warning stream.
  buffer.writeBufferToOutputStreams();
  EXPECT_EQ(warn.text(), "warned\nwarned\n");
}

TEST(PrinterBuf, PrinterStoresAndSwapsBuffers) {
  auto first = std::make_shared<DtPrinterBuf>();
  DtBufferPrinter printer(first);
  // An empty text is not stored, so "kept" is the single entry.
  printer.write("", 2, true);
  printer.write("kept", 2, true);
  EXPECT_EQ(texts(*first), (std::vector<std::string>{"kept"}));
  auto second = std::make_shared<DtPrinterBuf>();
  // The stored entries move to the new buffer and the old one is left empty.
  printer.swapAndCopyBuffer(second);
  EXPECT_TRUE(texts(*first).empty());
  EXPECT_EQ(texts(*second), (std::vector<std::string>{"kept"}));
}

TEST(ScopedNotifyLevel, NestedScopesRestoreInOrder) {
  int saved = QORRti::DtNotifyLevel;
  QORRti::DtNotifyLevel = 2;
  {
    DtScopedNotifyLevelChange outer(0);
    EXPECT_EQ(QORRti::DtNotifyLevel, 0);
    {
      DtScopedNotifyLevelChange inner(4);
      EXPECT_EQ(QORRti::DtNotifyLevel, 4);
    }
    EXPECT_EQ(QORRti::DtNotifyLevel, 0);
  }
  EXPECT_EQ(QORRti::DtNotifyLevel, 2);
  QORRti::DtNotifyLevel = saved;
}

TEST_F(FilePrinterTest, WritesWholeTextsAndResets) {
  DtTSFilePrinter none;
  none.write("dropped", 2, true);
  EXPECT_FALSE(none.isOpen());
  DtTSFilePrinter unopenable(path("no/such/dir/file").c_str());
  EXPECT_FALSE(unopenable.isOpen());

  std::string file = path("log.txt");
  {
    DtTSFilePrinter printer(file.c_str());
    ASSERT_TRUE(printer.isOpen());
    printer.write("one", 2, false);
    // A null name keeps the current file and its contents, so "two" lands after "one"; passing the
    // name below empties the file.
    printer.resetFile(nullptr);
    printer.write("two", 2);
    EXPECT_EQ(contents(file), "onetwo");
    printer.resetFile(file.c_str());
    EXPECT_EQ(contents(file), "");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&printer, t] {
        // A line is 50 copies of one letter, so a write cut into by another thread would show up
        // as mixed letters or a wrong length. Four threads of 200 lines give the 800 counted
        // below.
        for (int i = 0; i < 200; ++i) printer.write(std::string(50, static_cast<char>('a' + t)) + "\n", 2);
      });
    for (auto& th : threads) th.join();
  }
  std::istringstream lines(contents(file));
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_EQ(line, std::string(50, line[0]));
  }
  EXPECT_EQ(count, 800);
}
