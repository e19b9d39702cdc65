/*
 * Checks the free helper functions of the utility library: angle and address texts, string and
 * buffer handling, splitting a line into arguments, hex output, memory figures and system texts.
 * Each test calls its helpers directly and compares results, with tables where there are many
 * inputs. The tests also fix who frees what and which calls reuse storage. Global state is handled
 * with care: the abort hook is saved and put back, and the failing host lookup runs in a private
 * network namespace.
 */
#include <QOR/qzutil/qzProfiler.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "privateNetns.h"
#include "runInChild.h"

using namespace QORRti;

// The fraction is carried down in sixties: 12.5 degrees is 12 and 0.5 * 60 = 30 minutes. The
// precision counts the decimals of the seconds, and 0 drops the point as well.
TEST(DtUtilTest, Deg2DmsString) {
  struct Case {
    double degrees;
    int precision;
    char const* text;
  };
  Case const cases[] = {
      {12.5, 1, "12:30:00.0"},     {12.5, 0, "12:30:00"},
      {-0.5, 1, "0:30:00.0"},  // the sign is lost when the whole degrees are 0
      {-12.25, 2, "-12:15:00.00"}, {1.0 + 1.0 / 60 + 1.5 / 3600, 1, "1:01:01.5"},
  };
  for (Case const& c : cases) {
    char buf[64];
    EXPECT_STREQ(DtDeg2DmsString(c.degrees, buf, c.precision), c.text) << c.degrees << " / " << c.precision;
  }
  // Without a buffer the text has one decimal.
  EXPECT_STREQ(DtDeg2DmsString(12.5), "12:30:00.0");
  char buf[64];
  // No whole-degree count fits: the value is shown rather than an undefined conversion.
  EXPECT_STREQ(DtDeg2DmsString(1e300, buf, 1), "1e+300");
  EXPECT_STREQ(DtDeg2DmsString(1e300), "1e+300");
}

// The list ends at its first 0, so 0 itself can never be found. The answer is an index, or -1 for
// a missing value or a null list.
TEST(DtUtilTest, IsInList) {
  int const list[] = {3, 5, 0};
  EXPECT_EQ(DtIsInList(list, 3), 0);
  EXPECT_EQ(DtIsInList(list, 5), 1);
  EXPECT_EQ(DtIsInList(list, 0), -1);
  EXPECT_EQ(DtIsInList(list, 7), -1);
  EXPECT_EQ(DtIsInList(nullptr, 3), -1);
}

TEST(DtUtilTest, StrdupAndCase) {
  EXPECT_EQ(DtStrdup(nullptr), nullptr);
  char const original[] = "Mixed Case 123 \xc4z";
  char* copy = DtStrdup(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_STREQ(copy, original);
  // The case functions work in place and return the pointer they were given, which allows the call
  // to be used as an expression.
  EXPECT_EQ(DtToUpper(copy), copy);
  EXPECT_STREQ(copy, "MIXED CASE 123 \xc4Z");  // bytes outside a-z untouched
  EXPECT_STREQ(DtToLower(copy), "mixed case 123 \xc4z");
  // DtStrdup allocates with new[], so the caller must release the copy with delete[].
  delete[] copy;
  EXPECT_EQ(DtToLower(nullptr), nullptr);
  EXPECT_EQ(DtToUpper(nullptr), nullptr);
}

TEST(DtUtilTest, ResizeStringGrowsInStepsOfFourAndZeroes) {
  char* buf = nullptr;
  int capacity = 99;  // ignored for a null buffer
  // The length leaves out the terminator: 5 + 1 = 6 bytes round up to 8.
  ASSERT_EQ(DtResizeString(buf, capacity, 5), 0);
  ASSERT_NE(buf, nullptr);
  EXPECT_EQ(capacity, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(buf[i], 0);
  std::memcpy(buf, "hello", 6);
  char* before = buf;
  EXPECT_EQ(DtResizeString(buf, capacity, 6), 0);  // 7 rounds to 8: no change
  EXPECT_EQ(buf, before);
  EXPECT_EQ(capacity, 8);
  EXPECT_EQ(DtResizeString(buf, capacity, 11), 0);  // 12 is already a multiple of 4
  EXPECT_EQ(capacity, 12);
  // Growth keeps the old text, and just the added bytes 8 to 11 need zeroing.
  EXPECT_STREQ(buf, "hello");
  for (int i = 8; i < 12; ++i) EXPECT_EQ(buf[i], 0);
  // A refused request leaves the capacity as it was.
  EXPECT_EQ(DtResizeString(buf, capacity, -1), -1);
  EXPECT_EQ(DtResizeString(buf, capacity, 0x7FFFFFFF), -1);  // length + 1 overflows
  EXPECT_EQ(capacity, 12);
  // This buffer belongs to the malloc family, so it goes to free and not to delete[].
  std::free(buf);
}

// Word 0 is a fixed "main", so the count is one more than the words in the text: an empty line
// gives 1. Leading and trailing spaces make no empty words.
TEST(DtUtilTest, ArgvSplitsAtRunsOfSpaces) {
  int count = 0;
  char** argv = DtArgv("a  b", &count);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(argv[0], "main");
  EXPECT_STREQ(argv[1], "a");
  EXPECT_STREQ(argv[2], "b");
  EXPECT_EQ(DtArgc("a  b"), 3);
  EXPECT_EQ(DtArgc("  lead and trail  "), 4);
  EXPECT_EQ(DtArgc(""), 1);

  // A writable array is used so that cutting the text in place would show. The count pointer may
  // be null.
  char line[] = "keep this";
  DtArgv(line, nullptr);
  EXPECT_STREQ(line, "keep this");  // the caller's text is not cut up
}

TEST(DtUtilTest, ArgvHoldsAtMost99Words) {
  std::string line;
  for (int i = 0; i < 150; ++i) line += "w" + std::to_string(i) + " ";
  int count = 0;
  char** argv = DtArgv(line.c_str(), &count);
  // The 99 words kept plus "main" make 100. As w0 stands at index 1, index 99 holds w98.
  EXPECT_EQ(count, 100);
  EXPECT_STREQ(argv[99], "w98");
  EXPECT_EQ(DtArgc(line.c_str()), 100);
  // The next call replaces the words.
  argv = DtArgv("x", &count);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(argv[1], "x");
}

// A newline closes each full line and also a partial last one. Six bytes at three per line
// therefore end without an extra blank line, and no bytes give no output. A line length of 0 is
// treated as 1.
TEST(DtUtilTest, PrintHex) {
  unsigned char const bytes[] = {0x00, 0x1f, 0xa0, 0xff, 0x10, 0x02};
  std::ostringstream out;
  printHexToStream(out, 4, bytes, 6);
  EXPECT_EQ(out.str(), " 00 1f a0 ff\n 10 02\n");
  std::ostringstream exact;
  printHexToStream(exact, 3, bytes, 6);
  EXPECT_EQ(exact.str(), " 00 1f a0\n ff 10 02\n");
  std::ostringstream none;
  printHexToStream(none, 4, bytes, 0);
  EXPECT_EQ(none.str(), "");
  std::ostringstream badLength;
  printHexToStream(badLength, 0, bytes, 2);
  EXPECT_EQ(badLength.str(), " 00\n 1f\n");
}

// Eight hex digits are needed, in either case, with the highest byte first: "C0A80A01" is
// 192.168.10.1. Short, malformed or null text gives 0xFFFFFFFF, the same value as "ffffffff".
TEST(DtUtilTest, AddressTexts) {
  struct Case {
    char const* text;
    unsigned int address;
  };
  Case const cases[] = {
      {"7f000001", 0x7F000001u}, {"C0A80A01", 0xC0A80A01u}, {"ffffffff", 0xFFFFFFFFu},   {"7f00000g", 0xFFFFFFFFu},
      {"7f00", 0xFFFFFFFFu},     {"", 0xFFFFFFFFu},         {"0a0b0c0d99", 0x0A0B0C0Du},  // only the first eight
                                                                                          // characters count
  };
  for (Case const& c : cases) EXPECT_EQ(DtHexStringToInetAddr(c.text), c.address) << c.text;
  EXPECT_EQ(DtHexStringToInetAddr(nullptr), 0xFFFFFFFFu);

  EXPECT_STREQ(DtInetAddrString(0x7F000001u), "127.0.0.1");
  EXPECT_STREQ(DtInetAddrString(0xC0A80A01u), "192.168.10.1");
  EXPECT_EQ(DtStringToInetAddr("127.0.0.1"), 0x7F000001u);
  EXPECT_EQ(DtStringToInetAddr(DtString("10.1.2.3")), 0x0A010203u);
}

// A failed lookup answers 0, not the 0xFFFFFFFF of the hex parser. The capture must exist before
// the call to catch the warning.
TEST(DtUtilTest, UnresolvableHostWarnsAndAnswersZero) {
  // In a namespace of our own no name query can leave the machine.
  QOR_RUN_IN_PRIVATE_NETNS({
    XolbarCapture capture(1);
    EXPECT_EQ(DtStringToInetAddr("no-such-host.invalid"), 0u);
    EXPECT_EQ(capture.all(), "DtStringToInetAddr: Could not resolve no-such-host.invalid returning 0\n");
  });
}

// The figures change from run to run, so only their relations are tested. The last one is a
// fraction between 0 and 1, not a number up to 100.
TEST(DtUtilTest, MemoryFigures) {
  unsigned long total = DtTotalPhysicalMemory();
  unsigned long available = DtAvailablePhysicalMemory();
  unsigned long used = DtPhysicalMemoryUsed();
  double fraction = DtPercentageMemoryUsed();
  EXPECT_GT(total, 0ul);
  EXPECT_LE(available, total);
  EXPECT_LE(used, total);
  EXPECT_GT(used, 0ul);
  EXPECT_GT(fraction, 0.0);
  EXPECT_LT(fraction, 1.0);
}

TEST(DtUtilTest, AbortHook) {
  // The hook is global to the process, so the old one is kept and restored at the end for the
  // tests that follow.
  void (*saved)() = DtGetAbortFunc();
  // The plus turns the lambda into a plain function pointer, which can be compared with the
  // getter's result.
  auto hook = +[] {};
  DtSetAbortFunc(hook);
  EXPECT_EQ(DtGetAbortFunc(), hook);
  EXPECT_EQ(DtTheAbortFunc, hook);
  DtSetAbortFunc(nullptr);
  EXPECT_EQ(DtGetAbortFunc(), nullptr);
  DtSetAbortFunc(saved);
}

TEST(DtUtilTest, SystemTexts) {
  // The platform it runs on, read at run time.
  struct utsname names {};
  ASSERT_EQ(0, ::uname(&names));
  EXPECT_EQ(std::string(names.sysname) + " " + names.release + " " + names.machine, DtOperatingSystem());
  ASSERT_NE(DtCompiler(), nullptr);
  EXPECT_GT(std::strlen(DtCompiler()), 0u);
  EXPECT_EQ(DtGetPid(), static_cast<int>(getpid()));
  EXPECT_EQ(DtGetPPid(), static_cast<int>(getppid()));
  EXPECT_FALSE(DtQzProfiler::collectTracyStats());
  // The request to collect is ignored here: the flag still reads false afterwards.
  DtQzProfiler::setCollectTracyStats(true);
  EXPECT_FALSE(DtQzProfiler::collectTracyStats());
}
