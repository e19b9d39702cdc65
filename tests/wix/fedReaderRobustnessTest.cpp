// Every prefix of a valid file is refused cleanly or read: never a crash, an over-read or a leak.

#include <QOR/wix/fedReader13.h>
#include <QOR/wix/fedReader1516.h>
#include <QOR/wix/fedReader1516e.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "fomRecordingTarget.h"
#include "fomTestFiles.h"

using namespace QORRti;
using namespace fomtest;

namespace {

// The strictness is used for the cut files only; the whole file is read with 0. A factory stands
// in place of a reader so that the table can be constant and each case gets a new one.
struct ReaderCase {
  char const* fixture;
  std::function<DtFedReader*()> make;
  unsigned int strictness;
};

}  // namespace

TEST(FedReaderRobustness, TruncatedFiles) {
  ReaderCase const cases[] = {
      {"sample13.fed", [] { return new DtFedReader13; }, 0},
      {"sample1516.xml", [] { return new DtFedReader1516; }, 1},
      {"sample1516e.xml", [] { return new DtFedReader1516e; }, 3},
  };
  TempDir dir;
  for (auto const& c : cases) {
    std::string text = readText(dataFile(c.fixture));
    ASSERT_FALSE(text.empty()) << c.fixture;
    // One reader takes all the cuts of a fixture and then the whole file, so anything a refused
    // read left behind would show in the last one.
    std::unique_ptr<DtFedReader> reader(c.make());
    // This gives at most 97 cuts whatever the size: 9700 bytes make a step of 101 and cuts at 0,
    // 101 and so on up to 9696. The added 1 keeps the step above zero for files under 97 bytes,
    // where the loop would otherwise never end.
    std::size_t const step = text.size() / 97 + 1;
    // The first cut is at 0, so an empty file is tried as well.
    for (std::size_t cut = 0; cut < text.size(); cut += step) {
      TextFile file(dir, "cut.data", text.substr(0, cut));
      QuietTarget target;
      unsigned int result =
          reader->readFedFilePtr(file.get(), &target, DtFilename(file.name().c_str()), c.strictness, false, false);
      // Success is allowed because a cut that loses only the white space at the end leaves a
      // complete document.
      EXPECT_TRUE(result == 0 || result == 2) << c.fixture << " cut at " << cut;
    }
    // The contents come from the copy, but the name given to the reader is the path of the fixture
    // itself.
    TextFile whole(dir, "whole.data", text);
    QuietTarget target;
    EXPECT_EQ(reader->readFedFilePtr(whole.get(), &target, DtFilename(dataFile(c.fixture).c_str()), 0, false, false),
              0u)
        << c.fixture << ": " << reader->lastError().c_str();
  }
}

TEST(FedReaderRobustness, DeeplyNestedInput) {
  TempDir dir;
  // Nothing closes these parentheses. A parser that called itself once for each of them without a
  // limit could run out of stack before it found the end of the text.
  std::string deepLisp(100000, '(');
  TextFile lisp(dir, "deep.fed", deepLisp);
  DtFedReader13 reader13;
  QuietTarget t1;
  EXPECT_EQ(reader13.readFedFilePtr(lisp.get(), &t1, DtFilename("deep.fed"), 0, false, false), 2u);

  std::string deepXml = "<objectModel><objects>";
  // The 5000 classes are never closed, so the document is both too deep and incomplete; the test
  // asks only that it is refused, not for which reason.
  for (int i = 0; i < 5000; ++i) deepXml += "<objectClass><name>C</name>";
  TextFile xml(dir, "deep.xml", deepXml);
  DtFedReader1516e reader;
  QuietTarget t2;
  EXPECT_EQ(reader.readFedFilePtr(xml.get(), &t2, DtFilename("deep.xml"), 0, false, false), 2u);
}

// Readers on several threads at once: the XML library's shared state stays set up for all of them.
TEST(FedReaderRobustness, ConcurrentReadsOnSeveralThreads) {
  std::string const fdd2000 = dataFile("sample1516.xml");
  std::string const fdd2010 = dataFile("sample1516e.xml");
  // The threads only count failures, and the one check is made after they have ended. The counter
  // is atomic because several of them may raise it at once.
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The loop changes t, so each thread takes its own copy. The paths and the counter are taken
    // by reference, which holds because the threads are joined before those go out of scope.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 15; ++i) {
        QuietTarget target;
        unsigned int result;
        // Threads 0 and 2 start with the 2000 reader and 1 and 3 with the 2010 one, then each
        // alternates, so the two kinds overlap throughout the 60 reads.
        if ((t + i) % 2 == 0) {
          DtFedReader1516 reader;
          result = reader.readFed(fdd2000.c_str(), &target, 1, true, false);
        } else {
          DtFedReader1516e reader;
          result = reader.readFed(fdd2010.c_str(), &target, 0, false, false);
        }
        if (result != 0) ++failures;
      }
    });
  }
  // Joining must come before the count is read and before the vector goes, since destroying a
  // thread that is still joinable ends the program.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
}

// A refused document leaves both the reader and the target fit for the next read.
TEST(FedReaderRobustness, RefusedDocumentLeavesTargetAndReaderUsable) {
  // The "|" in the error marks where the file's name belongs, as that is known only once the
  // temporary file exists.
  struct Case {
    char const* fixture;
    char const* log;
    std::function<DtFedReader*()> make;
    char const* bad;
    char const* error;
  } const cases[] = {
      {"sample13.fed", "sample13.log", [] { return new DtFedReader13; }, "(FED (Federation F)",
       "Unexpected problem reading fed file (|, line 1: Missing \")\" to close the \"(\" of line 1)"},
      {"sample1516.xml", "sample1516.log", [] { return new DtFedReader1516; }, "<objectModel><objects>",
       "Bad FDD File. Could not find Document Root in FDD File. (|, line 1: Premature end of data in tag objects "
       "line 1)"},
      {"sample1516e.xml", "sample1516e.log", [] { return new DtFedReader1516e; }, "",
       "Bad FDD File. Could not find Document Root in FDD File. (|, line 1: Document is empty)"},
  };
  TempDir dir;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.fixture);
    std::unique_ptr<DtFedReader> reader(c.make());
    // The same target takes the refused document and then the good one, as the reader does.
    RecordingTarget target;
    TextFile bad(dir, "bad.data", c.bad);
    EXPECT_EQ(reader->readFedFilePtr(bad.get(), &target, DtFilename(bad.name().c_str()), 0, false, false), 2u);
    // The reader's text stands first and whole; the file's name (|), with the line and the reason, follows it.
    std::string expected = c.error;
    expected.replace(expected.find('|'), 1, bad.name());
    EXPECT_EQ(std::string(reader->lastError().c_str()), expected);
    // Whatever the refused document had already logged is left out of the comparison, which starts
    // at this entry.
    std::size_t const before = target.log.size();
    EXPECT_EQ(reader->readFed(dataFile(c.fixture).c_str(), &target, 0, false, false), 0u)
        << reader->lastError().c_str();
    // A read that succeeds clears the text of the refusal before it.
    EXPECT_EQ(std::string(reader->lastError().c_str()), "");
    std::string after;
    for (std::size_t i = before; i < target.log.size(); ++i) after += target.log[i] + "\n";
    EXPECT_EQ(after, readText(dataFile(c.log)));
  }
}

// libxml2 prints its own diagnosis of a broken document as it does by default; the reader's text carries its first
// message as the reason.
TEST(FedReaderRobustness, TheXmlParserPrintsItsDiagnosisOfABrokenDocument) {
  TempDir dir;
  // Both elements are left open, so the parser fails at the end of the text and names the
  // innermost one, objects.
  TextFile bad(dir, "broken.xml", "<objectModel><objects>");
  std::function<DtFedReader*()> const makers[] = {[] { return new DtFedReader1516; },
                                                  [] { return new DtFedReader1516e; }};
  for (auto const& make : makers) {
    std::unique_ptr<DtFedReader> reader(make());
    RecordingTarget target;
    ::testing::internal::CaptureStderr();
    unsigned int const result =
        reader->readFedFilePtr(bad.get(), &target, DtFilename(bad.name().c_str()), 0, false, false);
    // The capture is ended right after the read, so it holds what was printed during that read
    // alone.
    std::string const printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(2u, result);
    EXPECT_NE(std::string::npos, printed.find("error: Premature end of data in tag objects")) << printed;
    EXPECT_NE(std::string::npos,
              std::string(reader->lastError().c_str()).find("line 1: Premature end of data in tag objects"))
        << reader->lastError().c_str();
  }
}
