#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzStringUtil.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using namespace QORRti;

namespace {

using Bytes = std::vector<unsigned>;

Bytes head(char const* buffer, int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<unsigned char>(buffer[i]));
  return out;
}

// ---- substitutions and case -----------------------------------------------------------------------------

TEST(StringUtil, ReplaceFirstAndAll) {
  EXPECT_STREQ(DtReplaceSubstring("a-b-c", "-", "+").c_str(), "a+b-c");
  EXPECT_STREQ(DtReplaceAllSubstrings("a-b-c", "-", "+").c_str(), "a+b+c");
  EXPECT_STREQ(DtReplaceAllSubstrings("aaaa", "aa", "a").c_str(), "a");  // replaced text is searched again
  EXPECT_STREQ(DtReplaceSubstring("abc", "x", "y").c_str(), "abc");
  EXPECT_STREQ(DtReplaceAllSubstrings("abc", "x", "y").c_str(), "abc");
  EXPECT_STREQ(DtReplaceAllSubstrings("a-b", "-", "").c_str(), "ab");
}

TEST(StringUtil, ReplaceAllEndsWhenTheSearchCouldNeverRunOut) {
  // An empty searched text, and a replacement that contains the searched text.
  EXPECT_STREQ(DtReplaceAllSubstrings("abc", "", "x").c_str(), "abc");
  EXPECT_STREQ(DtReplaceAllSubstrings("a.b.c", ".", "..").c_str(), "a..b..c");
  EXPECT_STREQ(DtReplaceAllSubstrings("xax", "a", "bab").c_str(), "xbabx");
}

// Text made by a replacement is searched again, from the beginning: new occurrences it forms are replaced too; a
// replacement that never stops making them is reported, not returned half done.
TEST(StringUtil, ReplaceAllSearchesItsOwnResultAgain) {
  struct Case {
    char const* text;
    char const* searched;
    char const* replacement;
    char const* result;
  } const cases[] = {{"aaabbb", "ab", "ba", "bbbaaa"},
                     {"aab", "ab", "baa", "baaaa"},
                     {"xaabbx", "ab", "", "xx"},
                     {"abab", "ab", "bba", "bbbbbbaa"},
                     {"aaaaaaa", "aa", "a", "a"}};
  for (auto const& c : cases)
    EXPECT_STREQ(DtReplaceAllSubstrings(c.text, c.searched, c.replacement).c_str(), c.result) << c.text;
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "a b";
  EXPECT_EQ(DtReplaceAllSubstrings(many.c_str(), " ", "--").size(), 800000);
  std::string message;
  try {
    DtReplaceAllSubstrings("aab", "ab", "bbaa");
  } catch (DtException const& e) {
    message = e.message();
  }
  EXPECT_NE(message.find("DtReplaceAllSubstrings: the replacement keeps making new occurrences"), std::string::npos)
      << message;
}

TEST(StringUtil, ResultsBeyondTheWorkingBufferSize) {
  std::string longText(600, 'a');
  longText += "-tail";
  DtString replaced = DtReplaceSubstring(longText.c_str(), "-", std::string(700, 'b'));
  EXPECT_EQ(replaced.size(), 600 + 700 + 4);
  EXPECT_EQ(replaced.stdString().substr(600, 700), std::string(700, 'b'));
  DtString all = DtReplaceAllSubstrings(std::string(1000, '.').c_str(), ".", "ab");
  EXPECT_EQ(all.size(), 2000);
}

TEST(StringUtil, ContainsAndFirstCharacterCase) {
  EXPECT_TRUE(DtContainsSubstring("federation", "era"));
  EXPECT_FALSE(DtContainsSubstring("federation", "xyz"));
  EXPECT_TRUE(DtContainsSubstring("federation", ""));
  EXPECT_STREQ(DtFirstCharToLower("Hello").c_str(), "hello");
  EXPECT_STREQ(DtFirstCharToUpper("hello").c_str(), "Hello");
  EXPECT_STREQ(DtFirstCharToUpper("").c_str(), "");
  struct {
    char const* in;
    char const* out;
  } const cases[] = {{"URL", "URL"}, {"Url", "url"}, {"A", "a"}, {"", ""}, {"X1", "X1"}};
  for (auto const& c : cases) EXPECT_STREQ(DtFirstCharToLowerConditional(c.in).c_str(), c.out) << c.in;
}

// ---- encodings ------------------------------------------------------------------------------------------

struct EncodingCase {
  DtStringEncodingType encoding;
  bool wide;
  int needed;
  Bytes bytes;
};

TEST(StringEncoding, WritesEachFormAndReadsItBack) {
  EncodingCase const cases[] = {
      {DtStringEncodingCounted, false, 7, {0, 0, 0, 3, 'a', 'b', 'c'}},
      {DtStringEncodingCounted, true, 10, {0, 0, 0, 3, 0, 'a', 0, 'b', 0, 'c'}},
      {DtStringEncodingRaw, false, 3, {'a', 'b', 'c'}},
      {DtStringEncodingTerminated, false, 4, {'a', 'b', 'c', 0}},
      {DtStringEncodingCString, false, 4, {'a', 'b', 'c', 0}},
      {DtStringEncodingFixed, false, 3, {'a', 'b', 'c'}},
      {DtStringEncodingOpaque, false, 3, {'a', 'b', 'c'}},
  };
  for (auto const& c : cases) {
    char buffer[32];
    std::memset(buffer, 0x55, sizeof buffer);
    // One byte short writes nothing at all.
    EXPECT_EQ(DtStringToBuffer(c.encoding, buffer, c.needed - 1, DtString("abc"), c.wide), 0) << c.encoding;
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), 0x55u) << c.encoding;
    ASSERT_EQ(DtStringToBuffer(c.encoding, buffer, c.needed, DtString("abc"), c.wide), c.needed) << c.encoding;
    EXPECT_EQ(head(buffer, c.needed), c.bytes) << c.encoding;
    EXPECT_EQ(static_cast<unsigned char>(buffer[c.needed]), 0x55u) << "wrote past its form: " << c.encoding;

    DtString back("old");
    EXPECT_EQ(DtStringFromBuffer(c.encoding, &back, buffer, c.needed, c.wide), c.needed) << c.encoding;
    EXPECT_STREQ(back.c_str(), "abc") << c.encoding;
  }
}

TEST(StringEncoding, WriteOnlyAndUnknownForms) {
  char buffer[16] = {};
  EXPECT_EQ(DtStringToBuffer(DtStringEncodingWriteOnly, buffer, 16, DtString("abc"), false), 3);
  EXPECT_EQ(head(buffer, 3), (Bytes{'a', 'b', 'c'}));
  DtString s("kept");
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingWriteOnly, &s, buffer, 16, false), 0);
  EXPECT_STREQ(s.c_str(), "kept");
  auto unknown = static_cast<DtStringEncodingType>(7);
  EXPECT_EQ(DtStringToBuffer(unknown, buffer, 16, DtString("abc"), false), 0);
  EXPECT_EQ(DtStringFromBuffer(unknown, &s, buffer, 16, false), 0);
  EXPECT_EQ(DtStringToBuffer(static_cast<DtStringEncodingType>(-1), buffer, 16, DtString("abc"), false), 0);
  EXPECT_STREQ(s.c_str(), "kept");
}

TEST(StringEncoding, Padding) {
  EXPECT_EQ(DtStringGetNetPadding(DtStringEncodingCounted), 4);
  EXPECT_EQ(DtStringGetNetPadding(DtStringEncodingTerminated), 1);
  EXPECT_EQ(DtStringGetNetPadding(DtStringEncodingCString), 1);
  for (int e : {1, 4, 5, 6, 7, -1}) EXPECT_EQ(DtStringGetNetPadding(static_cast<DtStringEncodingType>(e)), 0) << e;
}

TEST(StringEncoding, EmptyStringAndBadArguments) {
  char buffer[8] = {};
  EXPECT_EQ(DtStringToBuffer(DtStringEncodingCounted, buffer, 8, DtString(""), false), 4);
  DtString s("old");
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingCounted, &s, buffer, 4, false), 4);
  EXPECT_TRUE(s.isEmpty());
  EXPECT_EQ(DtStringToBuffer(DtStringEncodingRaw, nullptr, 8, DtString("abc"), false), 0);
  EXPECT_EQ(DtStringToBuffer(DtStringEncodingRaw, buffer, -3, DtString("abc"), false), 0);
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingRaw, nullptr, buffer, 8, false), 0);
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingRaw, &s, nullptr, 8, false), 0);
}

// A count that claims more than the buffer holds must be refused, whatever its size: no wrap, no over-read.
TEST(StringEncoding, CountsBeyondTheBufferAreRefused) {
  struct {
    unsigned int count;
    bool wide;
  } const cases[] = {{4, false}, {0xFFFFFFFFu, false}, {0x7FFFFFFFu, false}, {0xFFFFFFFCu, false},
                     {2, true},  {0x7FFFFFFFu, true},  {0x80000000u, true},  {0xFFFFFFFFu, true}};
  for (auto const& c : cases) {
    // Exactly as many bytes as the count prefix plus three characters: heap-allocated so that ASan
    // catches any read past them.
    std::vector<char> heap(7);
    DtNetU32 count(c.count);
    std::memcpy(heap.data(), &count, sizeof count);
    heap[4] = 'a';
    heap[5] = 'b';
    heap[6] = 'c';
    DtString s("kept");
    EXPECT_EQ(DtStringFromBuffer(DtStringEncodingCounted, &s, heap.data(), 7, c.wide), 0) << c.count << c.wide;
    EXPECT_STREQ(s.c_str(), "kept");
  }
}

TEST(StringEncoding, TruncatedBuffersAreRefused) {
  std::vector<char> three(3, '\0');
  DtString s("kept");
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingCounted, &s, three.data(), 3, false), 0);
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingCounted, &s, three.data(), 3, true), 0);
  // The terminated forms need their NUL inside the given length.
  std::vector<char> noNul{'a', 'b', 'c'};
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingTerminated, &s, noNul.data(), 3, false), 0);
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingCString, &s, noNul.data(), 3, false), 0);
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingTerminated, &s, noNul.data(), 0, false), 0);
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingRaw, &s, noNul.data(), 0, false), 0);
  EXPECT_STREQ(s.c_str(), "kept");
  // Raw forms take at most the given bytes.
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingRaw, &s, noNul.data(), 2, false), 2);
  EXPECT_STREQ(s.c_str(), "ab");
  std::vector<char> inner{'x', '\0', 'y', 'z'};
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingFixed, &s, inner.data(), 4, false), 4);
  EXPECT_STREQ(s.c_str(), "x");
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingTerminated, &s, inner.data(), 4, false), 2);
  EXPECT_STREQ(s.c_str(), "x");
}

// The forms carry plain bytes: an invalid UTF-8 sequence travels unchanged and a NUL inside a counted
// text ends it; the wide form keeps the low byte of each unit.
TEST(StringEncoding, BytesAreCarriedWithoutInterpretation) {
  char const corrupt[] = "\xC3\x28\xFF\xFE";
  char buffer[32];
  ASSERT_EQ(DtStringToBuffer(DtStringEncodingCounted, buffer, 32, DtString(corrupt), false), 8);
  DtString back;
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingCounted, &back, buffer, 32, false), 8);
  EXPECT_STREQ(back.c_str(), corrupt);
  ASSERT_EQ(DtStringToBuffer(DtStringEncodingCounted, buffer, 32, DtString(corrupt), true), 12);
  EXPECT_EQ(head(buffer + 4, 4), (Bytes{0x00, 0xC3, 0x00, 0x28}));
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingCounted, &back, buffer, 32, true), 12);
  EXPECT_STREQ(back.c_str(), corrupt);

  char const withNul[] = {0, 0, 0, 4, 'a', 0, 'b', 'c'};
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingCounted, &back, withNul, 8, false), 8);
  EXPECT_STREQ(back.c_str(), "a");
  char const wideUnits[] = {0, 0, 0, 2, 0x01, 'h', 0x7F, 'i'};
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingCounted, &back, wideUnits, 8, true), 8);
  EXPECT_STREQ(back.c_str(), "hi");
}

TEST(StringEncoding, HostOrderRoundTrips) {
  DtNetworkByteOrderType saved = DtNetworkByteOrdering();
  DtSetNetworkByteOrdering(DtByteOrderHost);
  char buffer[32];
  DtString back;
  for (bool wide : {false, true}) {
    int n = DtStringToBuffer(DtStringEncodingCounted, buffer, 32, DtString("host"), wide);
    EXPECT_EQ(n, wide ? 12 : 8);
    EXPECT_EQ(DtStringFromBuffer(DtStringEncodingCounted, &back, buffer, 32, wide), n);
    EXPECT_STREQ(back.c_str(), "host");
  }
  DtSetNetworkByteOrdering(saved);
}

// Readers assign through the target's virtual assignment, so derived strings normalise what they get.
class TrimmedString : public DtString {
 public:
  using DtString::DtString;
  DtString& operator=(char const* text) override {
    DtString::operator=(text);
    chompFront();
    chompBack();
    return *this;
  }
  using DtString::operator=;
};

TEST(StringEncoding, ReadersAssignThroughTheVirtualSlot) {
  char const text[] = "  padded  ";
  TrimmedString t;
  EXPECT_EQ(DtStringFromBuffer(DtStringEncodingTerminated, &t, text, sizeof text, false), 7);
  EXPECT_STREQ(t.c_str(), "padded");
}

// ---- pattern matcher ------------------------------------------------------------------------------------

TEST(StringPatternMatch, FindsOccurrencesFromAStart) {
  DtStringPatternMatch m(DtString("abcabc"), DtString("cab"));
  EXPECT_EQ(m.indexOfOccurence(0), 2);
  EXPECT_EQ(m.indexOfOccurence(2), 2);
  EXPECT_EQ(m.indexOfOccurence(3), -1);
  EXPECT_EQ(m.indexOfOccurence(-5), 2);
  EXPECT_EQ(m.indexOfOccurence(100), -1);
  m.setPattern(DtString("c"));
  EXPECT_EQ(m.indexOfOccurence(0), 2);
  EXPECT_EQ(m.indexOfOccurence(3), 5);
  m.setPattern(DtString("abc"));
  EXPECT_EQ(m.indexOfOccurence(1), 3);
  m.setString(DtString("xxabcxxabc"));
  EXPECT_EQ(m.indexOfOccurence(0), 2);
  EXPECT_EQ(m.indexOfOccurence(3), 7);
}

TEST(StringPatternMatch, AgreesWithPlainSearch) {
  std::string text = "the quick brown fox jumps over the lazy dog; the end. \xff\xfe the";
  char const* patterns[] = {"the", "e", "dog", "\xfe", "zzz", "the end", " the", "g; t"};
  for (char const* p : patterns) {
    DtStringPatternMatch m{DtString(text), DtString(p)};
    for (std::size_t start = 0; start <= text.size(); ++start) {
      std::size_t expect = text.find(p, start);
      int want = expect == std::string::npos ? -1 : static_cast<int>(expect);
      ASSERT_EQ(m.indexOfOccurence(static_cast<int>(start)), want) << "'" << p << "' from " << start;
    }
  }
}

TEST(StringPatternMatch, EmptyTextOrPattern) {
  DtStringPatternMatch none;
  EXPECT_EQ(none.indexOfOccurence(0), -2);
  DtStringPatternMatch noPattern(DtString("abcabc"), DtString(""));
  EXPECT_EQ(noPattern.indexOfOccurence(0), -2);
  // With an empty text the pattern cannot be set.
  DtStringPatternMatch emptyText;
  emptyText.setPattern(DtString("ab"));
  EXPECT_TRUE(emptyText.pattern().isEmpty());
  emptyText.setString(DtString("xxab"));
  EXPECT_EQ(emptyText.indexOfOccurence(0), -2);
  emptyText.setPattern(DtString("ab"));
  EXPECT_EQ(emptyText.indexOfOccurence(0), 2);
  EXPECT_STREQ(emptyText.string().c_str(), "xxab");
}

}  // namespace
