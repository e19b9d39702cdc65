/*
 * Tests the notify streams: which text reaches the attached printers, in what pieces, and with
 * which level and line-end flag. The fixture routes the five shared streams into a capture at
 * level 2, and its end brings back the earlier level and the console printers, so a test may
 * change both. Some tests build a private stream over their own buffer and level instead. The
 * errno and environment helpers follow, then several threads writing to one stream.
 */
#include <QOR/qzutil/qzPrint.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"

using namespace QORRti;

namespace {

class NotifyStreams : public ::testing::Test {
 protected:
  XolbarCapture myCapture{2};
};

}  // namespace

// A stream prints when the notify level is at least its own: at 2, DtFatal, DtWarn and DtInfo pass
// and the other two stay silent. At -1 not even DtFatal prints.
TEST_F(NotifyStreams, StreamLevelsAgainstTheSharedNotifyLevel) {
  struct Stream {
    DtOutputStream* stream;
    int level;
  } const streams[] = {{&DtFatal, 0}, {&DtWarn, 1}, {&DtInfo, 2}, {&DtVerbose, 3}, {&DtDebug, 4}};
  for (int notify = -1; notify <= 4; ++notify) {
    DtNotifyLevel = notify;
    for (Stream const& s : streams) {
      myCapture.pieces.clear();
      EXPECT_EQ(s.stream->threshold(), s.level);
      EXPECT_EQ(s.stream->okToPrint(), notify >= s.level);
      *s.stream << "line\n";
      if (notify >= s.level) {
        ASSERT_EQ(myCapture.pieces.size(), 1u) << "notify " << notify << " level " << s.level;
        EXPECT_EQ(myCapture.pieces[0].text, "line\n");
        EXPECT_EQ(myCapture.pieces[0].level, s.level);
        EXPECT_TRUE(myCapture.pieces[0].lineEnd);
      } else {
        EXPECT_TRUE(myCapture.pieces.empty()) << "notify " << notify << " level " << s.level;
      }
    }
  }
}

TEST_F(NotifyStreams, VerboseReachesStandardOutputOnlyAboveTheInitialLevel) {
  DtSetXolbarPrinter(&DtStandardOutConsole);
  testing::internal::CaptureStdout();
  // The fixture's level of 2 is below DtVerbose's 3, so this line is dropped.
  DtVerbose << "hidden verbose\n";
  DtNotifyLevel = 3;
  DtVerbose << "shown verbose\n";
  DtNotifyLevel = -1;
  DtFatal << "hidden fatal\n";
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "shown verbose\n");
}

TEST_F(NotifyStreams, ThresholdIsTheStreamsOwnLevel) {
  DtOutputStreamBuffer buffer;
  int level = 2;
  // The stream refers to level instead of copying it, so level must outlive the stream. A
  // threshold of 3 is silent at level 2; lowering it to 1 lets text through, and that 1 is also
  // the level the piece carries.
  DtOutputStream stream(&buffer, level, 3, &myCapture);
  EXPECT_FALSE(stream.okToPrint());
  stream.setThreshold(1);
  EXPECT_TRUE(stream.okToPrint());
  stream << "now\n";
  ASSERT_EQ(myCapture.pieces.size(), 1u);
  EXPECT_EQ(myCapture.pieces[0].level, 1);
  level = 0;  // the stream follows the shared level it was given
  EXPECT_FALSE(stream.okToPrint());
}

TEST_F(NotifyStreams, PiecesAndLineEndFlags) {
  // A line inserted piece by piece reaches the printers whole, once it ends.
  DtInfo << "value " << 5 << std::endl;
  ASSERT_EQ(myCapture.pieces.size(), 1u);
  EXPECT_EQ(myCapture.pieces[0].text, "value 5\n");
  EXPECT_TRUE(myCapture.pieces[0].lineEnd);

  // An explicit flush hands on the partial line, marked as not ending one.
  myCapture.pieces.clear();
  DtInfo << "partial " << 7 << std::flush;
  ASSERT_EQ(myCapture.pieces.size(), 1u);
  EXPECT_EQ(myCapture.pieces[0].text, "partial 7");
  EXPECT_FALSE(myCapture.pieces[0].lineEnd);
  // Ends the line left open by the flush, so the next case starts on a fresh one.
  DtInfo << std::endl;

  myCapture.pieces.clear();
  DtInfo << "whole line\n";
  ASSERT_EQ(myCapture.pieces.size(), 1u);
  EXPECT_TRUE(myCapture.pieces[0].lineEnd);

  myCapture.pieces.clear();
  // One insertion holding two line ends gives one piece per line.
  DtInfo << "two\nlines\n";
  ASSERT_EQ(myCapture.pieces.size(), 2u);
  EXPECT_EQ(myCapture.pieces[0].text, "two\n");
  EXPECT_EQ(myCapture.pieces[1].text, "lines\n");
}

TEST_F(NotifyStreams, FunctionCallFormatsAfterFlushingPendingText) {
  DtOutputStreamBuffer buffer;
  int level = 2;
  DtOutputStream stream(&buffer, level, 2, &myCapture);
  stream << "partial ";  // stays pending in the buffer
  EXPECT_TRUE(myCapture.pieces.empty());
  // Pending text goes out first as its own piece, which keeps the output in order. The formatted
  // text follows with the line-end flag false even though it ends in a newline; inserting the same
  // text with << would set the flag.
  stream("value %d\n", 5);
  ASSERT_EQ(myCapture.pieces.size(), 2u);
  EXPECT_EQ(myCapture.pieces[0].text, "partial ");
  EXPECT_FALSE(myCapture.pieces[0].lineEnd);
  EXPECT_EQ(myCapture.pieces[1].text, "value 5\n");
  EXPECT_FALSE(myCapture.pieces[1].lineEnd);

  myCapture.pieces.clear();
  stream(nullptr);
  EXPECT_TRUE(myCapture.pieces.empty());
}

TEST_F(NotifyStreams, FunctionCallFormatsLongTextWhole) {
  std::string big(5000, 'x');
  // The result is 5002 characters long and must arrive uncut, in one piece.
  DtInfo("%s|%d", big.c_str(), 7);
  ASSERT_EQ(myCapture.pieces.size(), 1u);
  EXPECT_EQ(myCapture.pieces[0].text, big + "|7");
}

TEST_F(NotifyStreams, SilentStreamDropsFunctionCallOutput) {
  DtNotifyLevel = 1;
  DtInfo("%s %d\n", "abc", 3);
  DtInfo << "also dropped\n";
  EXPECT_TRUE(myCapture.pieces.empty());
}

TEST_F(NotifyStreams, AttachAndDetachPrinters) {
  CapturePrinter second;
  DtInfo.attachPrinter(&myCapture);  // already attached: kept once
  DtInfo.attachPrinter(nullptr);
  DtInfo.attachPrinter(&second);
  DtInfo << "x\n";
  EXPECT_EQ(myCapture.pieces.size(), 1u);
  EXPECT_EQ(second.pieces.size(), 1u);

  // DtInfo outlives this test, so the local printer has to be detached before it is destroyed.
  // Detaching it again, or detaching null, returns false.
  EXPECT_TRUE(DtInfo.detachPrinter(&second));
  EXPECT_FALSE(DtInfo.detachPrinter(&second));
  EXPECT_FALSE(DtInfo.detachPrinter(nullptr));
  DtInfo << "y\n";
  EXPECT_EQ(second.pieces.size(), 1u);
  EXPECT_EQ(myCapture.pieces.size(), 2u);

  DtInfo.detachAllPrinters();
  DtInfo << "z\n";
  EXPECT_EQ(myCapture.pieces.size(), 2u);
}

TEST_F(NotifyStreams, XolbarPrinterReplacesThePrintersOfAllFive) {
  CapturePrinter other;
  DtOutputStream* streams[] = {&DtFatal, &DtWarn, &DtInfo, &DtVerbose, &DtDebug};
  DtNotifyLevel = 4;
  DtSetXolbarPrinter(&other);
  for (DtOutputStream* s : streams) *s << "a\n";
  EXPECT_EQ(other.pieces.size(), 5u);
  EXPECT_TRUE(myCapture.pieces.empty());

  // Null leaves all five streams without a printer, which also drops their pointers to other
  // before it goes out of scope.
  DtSetXolbarPrinter(nullptr);
  for (DtOutputStream* s : streams) *s << "b\n";
  EXPECT_EQ(other.pieces.size(), 5u);
  EXPECT_TRUE(myCapture.pieces.empty());
}

TEST_F(NotifyStreams, ConsolePrintersWriteTheirStandardStream) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  DtStandardOutConsole.write("to out", 2, false);
  DtStandardErrorConsole.write("to err", 1, true);
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "to out");
  EXPECT_EQ(err, "to err");
}

TEST_F(NotifyStreams, WarnPerrorAppendsTheErrorText) {
  // errno is set right before each call because the helpers append the text for its current value,
  // then a newline.
  errno = ENOENT;
  DtWarnPerror("open %s", "x.cfg");
  errno = EACCES;
  DtWarnNetPerror("bind");
  EXPECT_EQ(myCapture.all(),
            std::string("open x.cfg: ") + std::strerror(ENOENT) + "\nbind: " + std::strerror(EACCES) + "\n");
  myCapture.pieces.clear();
  DtNotifyLevel = 0;
  DtWarnPerror("quiet");
  DtWarnPerror(nullptr);
  EXPECT_TRUE(myCapture.pieces.empty());
}

TEST_F(NotifyStreams, EnvironmentListingMasksSecrets) {
  setenv("QOR_TEST_PLAIN_VALUE", "visible-123", 1);
  setenv("QOR_TEST_DB_PASSWORD", "hunter2", 1);
  setenv("QOR_TEST_API_TOKEN", "abc.def", 1);
  DtPrintEnvironmentVariables(DtInfo);
  unsetenv("QOR_TEST_PLAIN_VALUE");
  unsetenv("QOR_TEST_DB_PASSWORD");
  unsetenv("QOR_TEST_API_TOKEN");
  std::string all = myCapture.all();
  // With position 0, rfind can match only at the start, so this tests for a prefix.
  EXPECT_EQ(all.rfind("DtPrintEnvironmentVariables\n", 0), 0u);
  EXPECT_NE(all.find("\nQOR_TEST_PLAIN_VALUE=visible-123\n"), std::string::npos);
  EXPECT_NE(all.find("\nQOR_TEST_DB_PASSWORD=********\n"), std::string::npos);
  EXPECT_EQ(all.find("hunter2"), std::string::npos);
  EXPECT_EQ(all.find("abc.def"), std::string::npos);
  std::string const tail = "End of DtPrintEnvironmentVariables\n";
  EXPECT_EQ(all.substr(all.size() - tail.size()), tail);
}

// Four threads write numbered lines at once; every piece that reaches the printer is one whole line of one writer
// with the expected line-end flag, and each writer's lines stay in order.
static void expectWholeLinesFromFourWriters(CapturePrinter& capture, int lines, bool lineEnd,
                                            std::function<void(DtOutputStream&, int, int)> const& writeLine) {
  DtOutputStreamBuffer buffer;
  int level = 2;
  DtOutputStream stream(&buffer, level, 2, &capture);
  constexpr int theThreads = 4;
  std::vector<std::thread> writers;
  for (int t = 0; t < theThreads; ++t) {
    // t is captured by value since the loop changes it; the references stay valid because all
    // threads are joined before the function returns.
    writers.emplace_back([&, t] {
      for (int i = 0; i < lines; ++i) writeLine(stream, t, i);
    });
  }
  for (std::thread& w : writers) w.join();
  ASSERT_EQ(capture.pieces.size(), static_cast<std::size_t>(theThreads * lines));
  std::vector<int> next(theThreads, 0);
  int mangled = 0;
  for (auto const& p : capture.pieces) {
    int t = -1, i = -1;
    if (std::sscanf(p.text.c_str(), "writer %d line %d", &t, &i) != 2 || t < 0 || t >= theThreads ||
        p.text != "writer " + std::to_string(t) + " line " + std::to_string(i) + "\n" || p.lineEnd != lineEnd) {
      ++mangled;
      continue;
    }
    // next holds the number due from each writer, so a swapped, lost or repeated line fails here.
    EXPECT_EQ(i, next[t]++);
  }
  EXPECT_EQ(mangled, 0);
}

TEST_F(NotifyStreams, ConcurrentWritersDeliverWholePieces) {
  // The function-call form hands on each formatted text in one piece.
  expectWholeLinesFromFourWriters(myCapture, 200, false,
                                  [](DtOutputStream& s, int t, int i) { s("writer %d line %d\n", t, i); });
}

TEST_F(NotifyStreams, LinesInsertedPieceByPieceFromSeveralThreadsNeverMix) {
  // Each line takes five insertions, and other threads may run between them. The lines come out
  // whole only if unfinished text is kept apart for each thread.
  expectWholeLinesFromFourWriters(myCapture, 2000, true, [](DtOutputStream& s, int t, int i) {
    s << "writer " << t << " line " << i << std::endl;
  });
}

TEST_F(NotifyStreams, PartialLinesOfOtherThreadsComeOutWhenTheStreamGoes) {
  auto buffer = std::make_unique<DtOutputStreamBuffer>();
  int level = 2;
  auto stream = std::make_unique<DtOutputStream>(buffer.get(), level, 2, &myCapture);
  // The thread has ended, yet its unfinished text stays pending. Destroying the stream hands it
  // on, while the buffer is still alive.
  std::thread([&] { *stream << "left unfinished"; }).join();
  EXPECT_TRUE(myCapture.pieces.empty());
  stream.reset();
  ASSERT_EQ(myCapture.pieces.size(), 1u);
  EXPECT_EQ(myCapture.pieces[0].text, "left unfinished");
}
