/*
 * Pins down how DtUcString turns bytes into 16-bit code units and back, how its copies share one
 * block until a change, and how DtUcFilename handles paths with non-ASCII names. Most tests build
 * a value from bytes, act on it and compare toUtf8() or, through unitsOf, the raw units. Tables
 * carry the cases where the same steps repeat with other data. The file-name test also goes to
 * disk: it writes a file and then asks DtUcFilename about it.
 */
#include <QOR/qzutil/qzUcFilename.h>
#include <QOR/qzutil/qzUnicode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tempDir.h"

using QORRti::DtUcFilename;

namespace {

// Copies exactly length() units, so a comparison covers the stored text and never depends on a
// terminator.
std::vector<unsigned short> unitsOf(DtUcString const& s) {
  return std::vector<unsigned short>(s.units(), s.units() + s.length());
}

DtUcString units(std::vector<unsigned short> const& u) { return DtUcString(u.data(), static_cast<int>(u.size())); }

// Each row converts bytes to units and then back to UTF-8. Above 0xFFFF a code point becomes a
// surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose top bits 0x3D give 0xD83D and whose low
// ten bits 0x200 give 0xDE00. The ASCII row with 0xE9 shows sign extension: as a signed char the
// byte is -23, which is 0xFFE9 in 16 bits.
TEST(UnicodeTest, ConversionsAsATable) {
  struct Case {
    char const* bytes;
    DtUcString::Encoding encoding;
    std::vector<unsigned short> expected;
    std::string utf8Back;  // the UTF-8 form of the result
  } cases[] = {
      {"A", DtUcString::UTF8, {0x41}, "A"},
      {"\xC3\xA9", DtUcString::UTF8, {0xE9}, "\xC3\xA9"},
      {"\xE2\x82\xAC", DtUcString::UTF8, {0x20AC}, "\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80", DtUcString::UTF8, {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {"\xF0\xA0\x80\x80", DtUcString::UTF8, {0xD840, 0xDC00}, "\xF0\xA0\x80\x80"},
      {"a\xC3\xA9z", DtUcString::UTF8, {0x61, 0xE9, 0x7A}, "a\xC3\xA9z"},
      {"\xE9", DtUcString::LATIN1, {0xE9}, "\xC3\xA9"},
      {"caf\xE9", DtUcString::LATIN1, {0x63, 0x61, 0x66, 0xE9}, "caf\xC3\xA9"},
      {"\xE9", DtUcString::ASCII, {0xFFE9}, "\xEF\xBF\xA9"},
      {"plain", DtUcString::ASCII, {'p', 'l', 'a', 'i', 'n'}, "plain"},
  };
  for (auto const& c : cases) {
    DtUcString s(c.bytes, -1, c.encoding);
    EXPECT_EQ(unitsOf(s), c.expected) << c.bytes;
    EXPECT_EQ(s.toUtf8(), c.utf8Back) << c.bytes;
  }
}

// Units are appended as they are decoded, so a failure keeps the good prefix: "ab" survives the
// cut four-byte sequence after it. A sequence that ends too early and a byte that cannot start one
// have different texts.
TEST(UnicodeTest, InvalidAndTruncatedUtf8AreRefusedWithTheirTexts) {
  struct Case {
    std::string bytes;
    char const* error;
    std::vector<unsigned short> kept;  // appended before the bad sequence
  } cases[] = {
      {"\xE2\x82", "UTF8 string corrupted", {}},    {"ab\xF0\x9F\x98", "UTF8 string corrupted", {'a', 'b'}},
      {"\xC3", "UTF8 string corrupted", {}},        {"\xF8", "Not a valid UTF8 string.", {}},
      {"x\xFF", "Not a valid UTF8 string.", {'x'}},
  };
  for (auto const& c : cases) {
    DtUcString s;
    try {
      // The length is passed explicitly, so the cut sequence ends at the count.
      s.setFromUtf8(reinterpret_cast<unsigned char const*>(c.bytes.data()), static_cast<int>(c.bytes.size()));
      ADD_FAILURE() << "no exception for " << c.error;
    } catch (std::invalid_argument const& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    EXPECT_EQ(unitsOf(s), c.kept);
  }
  EXPECT_THROW(DtUcString::fromUtf8("\xE2\x82"), std::invalid_argument);
}

// Length counts code units while calculateCodePoints counts characters, so one character outside
// the 16-bit range gives 2 and 1.
TEST(UnicodeTest, CodePointsLengthsAndSurrogateSafeSearch) {
  DtUcString smile = DtUcString::fromUtf8("\xF0\x9F\x98\x80");
  EXPECT_EQ(smile.length(), 2u);
  EXPECT_EQ(smile.calculateCodePoints(), 1u);
  // 0xDE00 does stand at index 1, but a match there would split the pair, so the search answers
  // -1. The same holds for the high half below.
  EXPECT_EQ(smile.indexOf(units({0xDE00}), 0), -1);
  EXPECT_EQ(smile.indexOf(units({0xD83D}), 0), -1);
  EXPECT_EQ(smile.indexOf(smile, 0), 0);
  // A lone high surrogate at the end is read alone, never past the end.
  DtUcString lone = units({'a', 0xD83D});
  EXPECT_EQ(lone.calculateCodePoints(), 2u);
  // One byte for 'a' plus three for the lone surrogate, which is encoded like any other 16-bit
  // value.
  EXPECT_EQ(lone.toUtf8().size(), 4u);
  DtUnicodeChar c(static_cast<std::uint32_t>(0x1F600));
  EXPECT_EQ(c.utf8Length(), 4);
  EXPECT_EQ(c.utf16CodeUnits(), 2);
  EXPECT_EQ(DtUnicodeChar('\x7F').codePoint(), 0x7Fu);
  // The char is sign-extended to 32 bits, so bytes from 0x80 up do not give their Latin-1 code
  // point.
  EXPECT_EQ(DtUnicodeChar('\xE9').codePoint(), 0xFFFFFFE9u);
}

TEST(UnicodeTest, CopiesShareTheBlockUntilOneChanges) {
  DtUcString first = DtUcString::fromUtf8("shared text");
  DtUcString copy(first);
  EXPECT_TRUE(copy.sharesBlockWith(first));
  // Appending must first give the copy a block of its own, or the text of first would change too.
  copy += DtUcString::fromUtf8("!");
  EXPECT_FALSE(copy.sharesBlockWith(first));
  EXPECT_EQ(first.toUtf8(), "shared text");
  EXPECT_EQ(copy.toUtf8(), "shared text!");
  DtUcString assigned;
  assigned = first;
  // Self-assignment must not release the block before taking it again.
  assigned = assigned;
  EXPECT_TRUE(assigned.sharesBlockWith(first));
  assigned.push_back(DtUnicodeChar('?'));
  EXPECT_EQ(first.toUtf8(), "shared text");
  DtUcString self = DtUcString::fromUtf8("ab");
  // Here the source is the string being grown, so its two units must still be readable while the
  // block is replaced.
  self += self;
  EXPECT_EQ(self.toUtf8(), "abab");
}

TEST(UnicodeTest, CopiesAreReleasedSafelyOnSeveralThreads) {
  DtUcString source = DtUcString::fromUtf8("counted on several threads");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Capturing by value gives each thread its own string on the shared block. The loop then takes
    // and drops 10000 references, and at every thousandth pass the copy detaches. A count that was
    // not updated atomically could free the block early.
    threads.emplace_back([source] {
      for (int i = 0; i < 10000; ++i) {
        DtUcString copy(source);
        if (i % 1000 == 0) copy.push_back(DtUnicodeChar('x'));
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(source.toUtf8(), "counted on several threads");
}

TEST(UnicodeTest, GrowthBySizeRules) {
  using Array = DtUcString::CodeUnitArray;
  EXPECT_EQ(Array::calculateCapacity(24), 32u);
  EXPECT_EQ(Array::calculateCapacity(32), 32u);
  // Large sizes grow by a small step: 32 more here, where the next power of two would be 1048576.
  EXPECT_EQ(Array::calculateCapacity(600000), 600032u);
  DtUcString grown;
  for (int i = 0; i < 100; ++i) grown.push_back(DtUnicodeChar('g'));
  // The array counts bytes, not units: 100 units of two bytes make 200, which fit in the 248 of
  // the capacity.
  EXPECT_EQ(grown.codeUnits().size(), 200u);
  EXPECT_EQ(grown.codeUnits().capacity(), 256u - 8u);
}

// A count of -1 runs to the end and a count that is too large is clipped. A position at or past
// the length gives an empty string rather than an error.
TEST(UnicodeTest, SubstringsSearchesAndSnips) {
  DtUcString abcd = DtUcString::fromUtf8("abcd");
  struct Case {
    unsigned long position;
    int count;
    char const* expected;
  } cases[] = {{1, 2, "bc"}, {2, -1, "cd"}, {4, 1, ""}, {5, 1, ""}, {0, 10, "abcd"}};
  for (auto const& c : cases) EXPECT_EQ(abcd.subString(c.position, c.count).toUtf8(), c.expected);
  DtUcString text = DtUcString::fromUtf8("a.b.c");
  EXPECT_EQ(text.indexOf(DtUnicodeChar('.'), 0), 1);
  EXPECT_EQ(text.indexOf(DtUnicodeChar('.'), 2), 3);
  EXPECT_EQ(text.indexOf(DtUnicodeChar('.'), 9), -1);
  EXPECT_EQ(text.lastIndexOf(DtUnicodeChar('.')), 3);
  // An empty search text is found right at the starting position.
  EXPECT_EQ(text.indexOf(DtUcString(), 2), 2);
  DtUcString back = text;
  EXPECT_TRUE(back.snipBack('.'));
  EXPECT_EQ(back.toUtf8(), "a.b");
  DtUcString front = text;
  // With true the cut is made after the last dot, so "a.b.c" leaves "c". A call that finds no such
  // character returns false.
  EXPECT_TRUE(front.snipFront('.', true));
  EXPECT_EQ(front.toUtf8(), "c");
  EXPECT_FALSE(front.snipFront('\0'));
  EXPECT_FALSE(front.snipFront('#'));
  EXPECT_FALSE(DtUcString().snipBack('.'));
}

// Joining adds a slash only where one is needed, and an absolute tail replaces the whole name.
TEST(UnicodeTest, UnicodeFileNames) {
  struct Case {
    char const* name;
    char const* tail;
    char const* joined;
  } cases[] = {{"dir", "x", "dir/x"}, {"dir/", "x", "dir/x"}, {"", "x", "x"}, {"dir", "/abs", "/abs"}};
  for (auto const& c : cases) {
    DtUcFilename name(c.name);
    EXPECT_EQ(name.append(DtUcFilename(c.tail)).toUtf8(), c.joined);
  }
  EXPECT_EQ(DtUcFilename("C:\\data").toUtf8(), "C:/data");
  // The literal is split because a hex escape takes in as many hex digits as follow: the 'e' of
  // "es" would otherwise become part of \xA9.
  DtUcFilename accented(
      "r\xC3\xA9pertoire/donn\xC3\xA9"
      "es.t\xC3\xA9st");
  EXPECT_EQ(accented.extension().toUtf8(), "t\xC3\xA9st");
  EXPECT_EQ(DtUcFilename::stripPath(accented).toUtf8(),
            "donn\xC3\xA9"
            "es.t\xC3\xA9st");
  // The directory part keeps its closing slash, unlike stripPath, which returns the name without
  // one.
  EXPECT_EQ(DtUcFilename::stripFilename(accented).toUtf8(), "r\xC3\xA9pertoire/");
  EXPECT_EQ(DtUcFilename::stripExtension(accented).toUtf8(),
            "r\xC3\xA9pertoire/donn\xC3\xA9"
            "es");
  EXPECT_EQ(DtUcFilename::separator().codePoint(), static_cast<std::uint32_t>('/'));
  EXPECT_TRUE(DtUcFilename("/x").absolute());
  EXPECT_TRUE(DtUcFilename("x").relative());

  QorTest::TempDir dir("unicode");
  // The five bytes of content are what fileLength must report below.
  std::string file = dir.file("\xE2\x82\xAC-\xF0\x9F\x98\x80.txt", "12345");
  DtUcFilename ucFile(file.c_str());
  EXPECT_TRUE(ucFile.exists());
  EXPECT_TRUE(ucFile.isReadable());
  EXPECT_TRUE(ucFile.isWritable());
  EXPECT_EQ(ucFile.fileLength(), 5);
  EXPECT_FALSE(DtUcFilename((dir.path() + "/\xC3\xA9").c_str()).exists());
  EXPECT_EQ(DtUcFilename(static_cast<char const*>(nullptr)).length(), 0u);
}

}  // namespace
