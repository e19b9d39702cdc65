/*
 * Pins down the behaviour of a string class that keeps up to 63 characters in an inline buffer and
 * moves longer text to the heap. Two small subclasses help: one exposes the protected storage
 * fields, the other overrides the virtual assignment to show that stream input goes through it.
 * The remaining tests call the public interface, often through tables whose rows fix one rule
 * each, for comparison, searching, cutting, splitting, number parsing and stream extraction.
 * Several rows record results that differ from what the standard library would give, so callers
 * may rely on them.
 */
#include <QOR/qzutil/qzString.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using QORRti::DtString;

namespace {

// Exposes the storage state that the spill rule is about.
class ProbeString : public DtString {
 public:
  using DtString::DtString;
  using DtString::operator=;
  // Inheriting constructors does not bring in the base class's copy constructor, so building from
  // a plain DtString needs this one.
  ProbeString(DtString const& other) : DtString(other) {}
  std::uint32_t capacity() const { return myCapacity; }
  // Both the flag and the pointer are checked, so a string whose two fields disagree does not
  // count as being on the heap.
  bool onHeap() const { return myIsHeap && myBuffer != myInlineBuffer; }
};

std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// ---- storage --------------------------------------------------------------------------------------------

struct SpillCase {
  int length;
  // Counts the terminator: the length plus one, but never below the 64 bytes of the inline buffer.
  std::uint32_t capacity;
  bool heap;
};

TEST(StringStorage, ConstructionSpillsExactlyPastSixtyThreeCharacters) {
  // 63 characters and the terminator just fill 64 bytes; one more needs 65 and goes to the heap.
  SpillCase const cases[] = {{0, 64, false}, {1, 64, false}, {63, 64, false}, {64, 65, true}, {200, 201, true}};
  for (auto const& c : cases) {
    std::string text = repeat('a', c.length);
    ProbeString fromText(text.c_str());
    // Starts empty and inline, so that assignment is held to the same rule as construction.
    ProbeString assigned;
    assigned = text.c_str();
    for (ProbeString const* s : {&fromText, &assigned}) {
      EXPECT_EQ(s->capacity(), c.capacity) << "length " << c.length;
      EXPECT_EQ(s->onHeap(), c.heap) << "length " << c.length;
      EXPECT_EQ(s->stdString(), text);
    }
  }
}

TEST(StringStorage, AppendGrowsToExactSizeAndNeverShrinks) {
  ProbeString s("abc");
  s += repeat('b', 60).c_str();  // 63 characters: still inline
  EXPECT_EQ(s.capacity(), 64u);
  EXPECT_FALSE(s.onHeap());
  s += "c";
  EXPECT_EQ(s.capacity(), 65u);
  EXPECT_TRUE(s.onHeap());
  // Growth is exact, with no reserve: 66 characters and the terminator make 67. Each append beyond
  // the capacity therefore allocates again.
  s += "de";
  EXPECT_EQ(s.capacity(), 67u);
  EXPECT_EQ(s.size(), 66);
  // Shorter text reuses the heap buffer; nothing moves back inline.
  s = "ab";
  EXPECT_EQ(s.capacity(), 67u);
  EXPECT_TRUE(s.onHeap());
  EXPECT_EQ(s, DtString("ab"));
}

TEST(StringStorage, ShortTextKeepsLargerCapacity) {
  ProbeString s(repeat('x', 99).c_str());
  ASSERT_EQ(s.capacity(), 100u);
  s = "ab";
  EXPECT_EQ(s.capacity(), 100u);
  EXPECT_STREQ(s.c_str(), "ab");
}

TEST(StringStorage, CopiesTakeTheSourceCapacity) {
  ProbeString big(repeat('x', 99).c_str());
  // Now two characters sit in a buffer of 100 bytes, which tells copying the capacity apart from
  // fitting it to the text.
  big = "ab";
  ProbeString copy(big);
  EXPECT_EQ(copy.capacity(), 100u);
  EXPECT_TRUE(copy.onHeap());
  EXPECT_STREQ(copy.c_str(), "ab");

  ProbeString target("tiny");
  // The cast selects the assignment inherited from DtString instead of the one the compiler
  // generates for ProbeString.
  target = static_cast<DtString const&>(big);
  EXPECT_EQ(target.capacity(), 100u);
  EXPECT_STREQ(target.c_str(), "ab");

  ProbeString roomy(repeat('y', 149).c_str());
  roomy = static_cast<DtString const&>(big);
  // The target already has 150 bytes, more than the source's 100, and keeps them: assignment
  // raises a capacity but does not lower it.
  EXPECT_EQ(roomy.capacity(), 150u);
  EXPECT_STREQ(roomy.c_str(), "ab");

  ProbeString small("hi");
  ProbeString smallCopy(small);
  EXPECT_EQ(smallCopy.capacity(), 64u);
  EXPECT_FALSE(smallCopy.onHeap());
}

TEST(StringStorage, SelfReferencesSurviveGrowth) {
  DtString s(repeat('q', 40).c_str());
  s += s;  // grows to the heap while reading its own old buffer
  EXPECT_EQ(s.stdString(), repeat('q', 80));
  // The argument points into the string's own buffer, which is too small for 160 characters. The
  // old buffer must stay readable until its text has been copied.
  s += s.c_str();
  EXPECT_EQ(s.stdString(), repeat('q', 160));
  s = s;
  EXPECT_EQ(s.size(), 160);
  DtString t("hello world");
  // Source and destination overlap within one buffer: the text from offset 6 moves to the front,
  // so a plain copy for separate regions would not do.
  t = t.c_str() + 6;
  EXPECT_STREQ(t.c_str(), "world");
  t.setString(t.c_str());
  EXPECT_STREQ(t.c_str(), "world");
}

TEST(StringStorage, CloneIsIndependent) {
  DtString s("original");
  // The caller owns the clone, hence the unique_ptr.
  std::unique_ptr<DtString> c(s.clone());
  s = "changed";
  EXPECT_STREQ(c->c_str(), "original");
}

// ---- construction ---------------------------------------------------------------------------------------

TEST(StringConstruction, TextForms) {
  // The cast gives the null a type, so that the text constructor is chosen among the overloads.
  EXPECT_TRUE(DtString(static_cast<char const*>(nullptr)).isEmpty());
  EXPECT_STREQ(DtString("abcdef", 3).c_str(), "abc");
  // The length is an upper limit: copying still stops at the first zero byte.
  EXPECT_STREQ(DtString("ab\0cd", 5).c_str(), "ab");
  EXPECT_STREQ(DtString(static_cast<char const*>(nullptr), 3).c_str(), "");
  EXPECT_STREQ(DtString("abc", 0).c_str(), "");
  // A negative length counts as zero and is not turned into a huge unsigned one.
  EXPECT_STREQ(DtString("abc", -4).c_str(), "");
  EXPECT_STREQ(DtString(std::string("std")).c_str(), "std");
  // Takes the constructor with a length past the inline limit as well.
  EXPECT_EQ(DtString(repeat('z', 70).c_str(), 70).size(), 70);

  DtString s("abc");
  s.setString(nullptr);
  EXPECT_TRUE(s.isEmpty());
  // After null the string is empty, but c_str() still returns a usable pointer.
  EXPECT_NE(s.c_str(), nullptr);
}

TEST(StringConstruction, NumberForms) {
  EXPECT_STREQ(DtString(-5).c_str(), "-5");
  EXPECT_STREQ(DtString(-1234567890123L).c_str(), "-1234567890123");
  // The suffix selects the unsigned overload; as a signed int the same bits would print as -1.
  EXPECT_STREQ(DtString(4294967295u).c_str(), "4294967295");
  EXPECT_STREQ(DtString(18446744073709551615ul).c_str(), "18446744073709551615");
  EXPECT_STREQ(DtString('x').c_str(), "x");
  EXPECT_STREQ(DtString('\0').c_str(), "");
  EXPECT_STREQ(DtString(0.1).c_str(), "0.1");
  // Doubles are written with 13 significant digits, so the text need not convert back to the same
  // value.
  EXPECT_STREQ(DtString(1.0 / 3.0).c_str(), "0.3333333333333");
  EXPECT_STREQ(DtString(1e20).c_str(), "1e+20");
  EXPECT_STREQ(DtString(-1.7976931348623157e308).c_str(), "-1.797693134862e+308");
}

TEST(StringConstruction, SharedEmptyStrings) {
  EXPECT_TRUE(DtString::nullString().isEmpty());
  EXPECT_TRUE(DtString::nullId().isEmpty());
  // The two are separate objects, so code can tell them apart by address although both are empty.
  EXPECT_NE(&DtString::nullString(), &DtString::nullId());
  EXPECT_EQ(&DtString::nullString(), &DtString::nullString());
}

// ---- comparison -----------------------------------------------------------------------------------------

TEST(StringComparison, ByteWiseOrdering) {
  DtString abc("abc");
  EXPECT_TRUE(abc < "abd");
  EXPECT_TRUE(abc <= "abc");
  EXPECT_TRUE(abc >= "abc");
  EXPECT_TRUE(abc > "ab");  // shorter is smaller
  EXPECT_TRUE(abc == "abc");
  EXPECT_TRUE(abc != "abC");
  // As a signed char, 0xff would be -1 and sort before 'a', which is 97.
  EXPECT_TRUE(DtString("\xff") > "a");  // unsigned byte order
  EXPECT_TRUE(DtString("a") < DtString("b"));
  EXPECT_TRUE(DtString("b") > DtString("a"));
  EXPECT_TRUE(DtString("a") == DtString("a"));
  EXPECT_TRUE(DtString("a") != DtString("b"));
  EXPECT_TRUE(DtString("a") <= DtString("a"));
  EXPECT_TRUE(DtString("a") >= DtString("a"));
}

TEST(StringComparison, NullArgumentIsNeverEqualNorUnequal) {
  DtString s("abc");
  char const* none = nullptr;
  EXPECT_FALSE(s == none);
  // Even != is false for null, so for a null pointer p the tests s != p and !(s == p) give
  // different answers. Code that swaps one for the other changes its behaviour.
  EXPECT_FALSE(s != none);
  EXPECT_FALSE(s < none);
  EXPECT_FALSE(s > none);
  EXPECT_FALSE(s <= none);
  EXPECT_FALSE(s >= none);
  EXPECT_FALSE(s.caseCompare(none));
}

TEST(StringComparison, CaseCompareIsEquality) {
  // True means equal, the reverse of strcasecmp, which returns 0 for equal text.
  EXPECT_TRUE(DtString("abc").caseCompare("ABC"));
  EXPECT_FALSE(DtString("abc").caseCompare("abd"));
  EXPECT_FALSE(DtString("abc").caseCompare("ABCD"));
  EXPECT_TRUE(DtString("MiXeD").caseCompare(DtString("mixed")));
}

// ---- concatenation --------------------------------------------------------------------------------------

TEST(StringConcatenation, Operators) {
  DtString a("fed");
  // The sum is a new string; the next line shows that the left operand is unchanged.
  EXPECT_STREQ((a + "eration").c_str(), "federation");
  EXPECT_STREQ(a.c_str(), "fed");
  EXPECT_STREQ((a + DtString("-1")).c_str(), "fed-1");
  EXPECT_STREQ(("x-" + a).c_str(), "x-fed");
  a += "";
  EXPECT_STREQ(a.c_str(), "fed");
  // Appending null does nothing, just like appending an empty string.
  a += static_cast<char const*>(nullptr);
  EXPECT_STREQ(a.c_str(), "fed");
  a += DtString("!");
  EXPECT_STREQ(a.c_str(), "fed!");
}

// ---- search ---------------------------------------------------------------------------------------------

TEST(StringSearch, CharactersAndSubstrings) {
  DtString abc("abc");
  // The terminator can be found too, at the index that equals the length.
  EXPECT_EQ(abc.findChar('\0'), 3);
  EXPECT_EQ(abc.findChar('b'), 1);
  EXPECT_EQ(abc.findChar('z'), -1);
  DtString abcab("abcab");
  EXPECT_EQ(abcab.findLastChar('a'), 3);
  EXPECT_EQ(abcab.findLastChar('z'), -1);
  EXPECT_EQ(abcab.findString(DtString("ab")), 0);
  EXPECT_EQ(abcab.findLastString(DtString("ab")), 3);
  EXPECT_EQ(abcab.findString(DtString("ca")), 2);
  EXPECT_EQ(abc.findLastString(DtString("x")), -1);
  EXPECT_EQ(abc.findString(DtString("")), 0);
  // An empty pattern is found at 0 even when searching for the last match, where
  // std::string::rfind would return 3.
  EXPECT_EQ(abc.findLastString(DtString("")), 0);
  // Matches may overlap: "aa" occurs at 0, 1 and 2, and the last one counts.
  EXPECT_EQ(DtString("aaaa").findLastString(DtString("aa")), 2);
  EXPECT_EQ(DtString("a.b.c").count('.'), 2);
  EXPECT_EQ(DtString("").count('.'), 0);
}

// ---- editing --------------------------------------------------------------------------------------------

struct SnipCase {
  char const* op;
  char c;
  // False cuts at the match nearest the named end, true at the farthest one. For "a/b/c" from the
  // front this leaves "b/c" or "c".
  bool flag;
  bool found;
  char const* result;
};

TEST(StringEditing, SnipFrontAndBack) {
  // The separator goes with the cut part. A missing one returns false and leaves the text alone,
  // and so does '\0', although findChar does find the terminator. Cutting the front at the final
  // 'c' leaves nothing.
  SnipCase const cases[] = {
      {"front", '/', false, true, "b/c"},     {"front", '/', true, true, "c"},
      {"back", '/', false, true, "a/b"},      {"back", '/', true, true, "a"},
      {"front", '#', false, false, "a/b/c"},  {"back", '#', true, false, "a/b/c"},
      {"front", '\0', false, false, "a/b/c"}, {"back", '\0', false, false, "a/b/c"},
      {"front", 'c', false, true, ""},
  };
  for (auto const& c : cases) {
    DtString s("a/b/c");
    bool found = std::string(c.op) == "front" ? s.snipFront(c.c, c.flag) : s.snipBack(c.c, c.flag);
    EXPECT_EQ(found, c.found) << c.op << " '" << c.c << "' " << c.flag;
    EXPECT_STREQ(s.c_str(), c.result) << c.op << " '" << c.c << "' " << c.flag;
  }
  DtString s("a/b/c");
  // Has the same effect as snipFront with the flag set.
  EXPECT_TRUE(s.snipFrontToLast('/'));
  EXPECT_STREQ(s.c_str(), "c");
  DtString t("a/b/c");
  EXPECT_TRUE(t.snipBackToFirst('/'));
  EXPECT_STREQ(t.c_str(), "a");
}

TEST(StringEditing, ChompAndCase) {
  DtString blanks("   ");
  // The result tells whether something was removed, not whether text is left: an all-blank string
  // gives true and becomes empty.
  EXPECT_TRUE(blanks.chompFront());
  EXPECT_TRUE(blanks.isEmpty());
  DtString x("x");
  EXPECT_FALSE(x.chompBack());
  EXPECT_FALSE(x.chompFront());
  DtString padded(" \t a b \r\n");
  EXPECT_TRUE(padded.chompFront());
  EXPECT_STREQ(padded.c_str(), "a b \r\n");
  EXPECT_TRUE(padded.chompBack());
  EXPECT_STREQ(padded.c_str(), "a b");
  DtString mixed("Hello, World 42");
  mixed.toUpper();
  EXPECT_STREQ(mixed.c_str(), "HELLO, WORLD 42");
  mixed.toLower();
  EXPECT_STREQ(mixed.c_str(), "hello, world 42");
}

struct TokenCase {
  char const* text;
  std::vector<std::string> tokens;
};

TEST(StringEditing, TokenizeKeepsInnerEmptyTokens) {
  // Empty tokens are kept in front and in the middle, but a separator at the very end adds none:
  // "a,b," gives two tokens and "," gives one empty token.
  TokenCase const cases[] = {
      {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}}, {",a", {"", "a"}}, {"", {}}, {"abc", {"abc"}}, {",", {""}},
  };
  for (auto const& c : cases) {
    // The old entry must vanish, as the output vector is replaced and not appended to.
    std::vector<DtString> out{DtString("stale")};
    DtString(c.text).tokenize(',', out);
    std::vector<std::string> got;
    for (auto const& t : out) got.push_back(t.stdString());
    EXPECT_EQ(got, c.tokens) << "'" << c.text << "'";
  }
}

struct SectionCase {
  char const* text;
  int first;
  int last;
  char const* result;
};

TEST(StringEditing, SectionSelectsFields) {
  // Unlike in tokenize, empty fields do not count: in "a,,b,c" fields 1 to 2 are b and c.
  // Separators between the chosen fields are copied as they stand, so "a,,b" comes back whole for
  // 0 to 1. Negative indexes count from the end, a last index that is too large is cut back, and a
  // first one past the end gives an empty string.
  SectionCase const cases[] = {
      {"a,b,c,d", 1, 2, "b,c"}, {"a,b,c,d", -1, -1, "d"}, {"a,,b,c", 1, 2, "b,c"},   {"a,b,c,d", 0, 0, "a"},
      {"", 0, 3, ""},           {"a,,b", 0, 1, "a,,b"},   {"a,b,c,d", 2, 10, "c,d"}, {"a,b", 3, 4, ""},
  };
  for (auto const& c : cases) {
    EXPECT_STREQ(DtString(c.text).section(',', c.first, c.last).c_str(), c.result)
        << "'" << c.text << "' " << c.first << ".." << c.last;
  }
}

// ---- number conversions ---------------------------------------------------------------------------------

struct IntCase {
  char const* text;
  int value;
  bool ok;
  // False for numbers beyond 64 bits, where only the flag is tested and not the value.
  bool checkValue;
};

TEST(StringNumbers, ToIntFollowsTheSkipAndBaseRules) {
  // Blanks, a plus sign and leading zeros are skipped before the base is chosen, so "010" is
  // decimal 10. A minus sign stops the skipping: "-012" keeps its zero and is read as octal, -10.
  // Trailing text is ignored after digits, as in "12abc", but at least one digit is needed.
  IntCase const cases[] = {
      {" +42", 42, true, true},
      {"007", 7, true, true},
      {"010", 10, true, true},  // leading zeros go before the base is chosen
      {"0x1F", 31, true, true},
      {"00x1F", 31, true, true},
      {"0X1f", 31, true, true},
      {"+0x10", 16, true, true},
      {"x1F", 0, false, true},
      {"-012", -10, true, true},  // octal after a sign
      {"-0x10", -16, true, true},
      {"12abc", 12, true, true},
      {"abc", 0, false, true},
      {"0", 0, true, true},
      {"0 ", 0, false, true},
      {"", 0, false, true},
      {"\t\r\n 10", 10, true, true},
      {"-5", -5, true, true},
      {"0x", 0, false, true},
      {"99999999999999999999", 0, false, false},
      {"-99999999999999999999", 0, false, false},
      {"0x1FFFFFFFFFFFFFFFF", 0, false, false},  // more than 64 bits of hexadecimal digits
      // Fits 64 bits but not 32: narrowed, and the flag stays true.
      {"4294967297", 1, true, true},
      {"0x100000005", 5, true, true},
      {"-4294967297", -1, true, true},
  };
  for (auto const& c : cases) {
    // Preset to the opposite of the expected value, so a conversion that never writes the flag
    // fails the test.
    bool ok = !c.ok;
    int v = DtString(c.text).toInt(&ok);
    EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
    if (c.checkValue) {
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    }
    EXPECT_EQ(DtString(c.text).toInt(), v) << "a null flag pointer is allowed";
  }
}

// Values that fit 64 bits are cut to their low 32 without clearing the flag: 4294967296 gives 0
// and -1 wraps to 4294967295. A true flag therefore does not prove that the number was in range.
TEST(StringNumbers, ToUIntRangeAndSign) {
  struct {
    char const* text;
    unsigned int value;
    bool ok;
  } const cases[] = {
      {"4294967295", 4294967295u, true},
      {"0x1F", 31u, true},
      {"-1", 4294967295u, true},
      {"abc", 0u, false},
      {"017", 17u, true},
      {" 08", 8u, true},
      {"4294967296", 0u, true},
      {"0x1FFFFFFFF", 4294967295u, true},
  };
  for (auto const& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(DtString(c.text).toUInt(&ok), c.value) << "'" << c.text << "'";
    EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
  }
  bool ok = true;
  // Twenty nines exceed even 64 bits, and only then is the flag cleared.
  DtString("99999999999999999999").toUInt(&ok);
  EXPECT_FALSE(ok);
}

// Overflow is a failure, but underflow is not: "1e-999" gives 0 with the flag true. Text after the
// number is ignored.
TEST(StringNumbers, FloatingPoint) {
  struct {
    char const* text;
    double value;
    bool ok;
  } const cases[] = {
      {"1e999", 0, false}, {"-1e999", 0, false}, {"1e-999", 0.0, true},   {" 2.5", 2.5, true},
      {"abc", 0.0, false}, {"0x10", 16.0, true}, {"-0.25x", -0.25, true}, {"+007.5", 7.5, true},
  };
  for (auto const& c : cases) {
    bool ok = !c.ok;
    double v = DtString(c.text).toDouble(&ok);
    EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
    // For rejected text only the flag is checked.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << "'" << c.text << "'";
    }
  }
  bool ok = false;
  EXPECT_FLOAT_EQ(DtString("1.5").toFloat(&ok), 1.5f);
  EXPECT_TRUE(ok);
  float huge = DtString("1e39").toFloat(&ok);  // fits a double, not a float: narrowing is not reported
  EXPECT_TRUE(ok);
  EXPECT_TRUE(std::isinf(huge));
  // This one already overflows as a double, so the flag is cleared here.
  DtString("1e999").toFloat(&ok);
  EXPECT_FALSE(ok);
}

// Accepts the words true and false in any case, as well as numbers, where nonzero is true. Leading
// blanks are not skipped as they are by toInt, so " true" is rejected.
TEST(StringNumbers, ToBoolean) {
  struct {
    char const* text;
    bool value;
    bool ok;
  } const cases[] = {
      {"TRUE", true, true},  {"false", false, true},  {"2", true, true},      {"0", false, true},
      {"yes", false, false}, {" true", false, false}, {"FaLsE", false, true}, {"", false, false},
  };
  for (auto const& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(DtString(c.text).toBoolean(&ok), c.value) << "'" << c.text << "'";
    EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
  }
}

// ---- streams --------------------------------------------------------------------------------------------

TEST(StringStreams, WriteAndReadWords) {
  std::ostringstream out;
  out << DtString("hello") << ' ' << DtString("");
  EXPECT_EQ(out.str(), "hello ");

  // A leading quote makes one extraction read up to the closing quote. The quotes are dropped and
  // the three blanks inside shrink to one.
  std::istringstream in("\"hello   big world\" rest");
  DtString s;
  in >> s;
  EXPECT_STREQ(s.c_str(), "hello big world");
  DtString rest;
  in >> rest;
  EXPECT_STREQ(rest.c_str(), "rest");

  struct {
    char const* input;
    char const* result;
  } const cases[] = {{"\"x\"", "x"}, {"plain", "plain"}, {"\"", ""}, {"\"\"", ""}, {"  lead", "lead"}};
  for (auto const& c : cases) {
    std::istringstream one(c.input);
    // The old text must be replaced even when the result is empty, as for "\"\"".
    DtString word("old");
    one >> word;
    // Tests fail() and not good(), because reading the last word may set the end-of-file flag.
    EXPECT_FALSE(one.fail()) << c.input;
    EXPECT_STREQ(word.c_str(), c.result) << c.input;
  }
}

// With no word to read the target is not touched, so a caller must check the stream to know that
// the text is old.
TEST(StringStreams, EmptyInputLeavesStringAndFails) {
  std::istringstream in("   ");
  DtString s("kept");
  in >> s;
  EXPECT_TRUE(in.fail());
  EXPECT_STREQ(s.c_str(), "kept");
}

TEST(StringStreams, WordLongerThanReadBufferIsCutAndItsRestSkipped) {
  int const max = DtString::theMaxInsertionStringSize;
  std::string longWord = repeat('A', max + 100);
  std::istringstream in(longWord + " next");
  DtString s;
  in >> s;
  // One place of the buffer is taken by the terminator, so max - 1 characters remain. The other
  // 101 are discarded, otherwise they would turn up as the next word.
  EXPECT_EQ(s.stdString(), repeat('A', max - 1));
  DtString next;
  in >> next;
  EXPECT_STREQ(next.c_str(), "next");

  // A long word inside a quoted phrase, with the closing quote beyond the read buffer.
  std::istringstream quoted("\"start " + longWord + "\" after");
  DtString phrase;
  quoted >> phrase;
  EXPECT_FALSE(quoted.fail());
  EXPECT_EQ(phrase.stdString(), "start " + repeat('A', max - 1));
  quoted >> next;
  EXPECT_STREQ(next.c_str(), "after");

  // A long word right at the end of the input.
  std::istringstream atEnd(longWord);
  atEnd >> s;
  // A cut word is not reported: the stream stays usable even though characters were lost.
  EXPECT_FALSE(atEnd.fail());
  EXPECT_EQ(s.size(), max - 1);
}

TEST(StringStreams, UnterminatedQuoteKeepsPhraseAndReportsFailure) {
  std::istringstream in("\"never   closed here");
  DtString s;
  in >> s;
  // Here the stream fails although the string has been changed, unlike with blank input, where
  // failure leaves the old text in place.
  EXPECT_TRUE(in.fail());
  EXPECT_STREQ(s.c_str(), "never closed here");
}

// ---- virtual dispatch -----------------------------------------------------------------------------------

// Normalises every assignment, as file names do.
class UpperString : public DtString {
 public:
  using DtString::DtString;
  // Lets the base class store the text first, then changes it in place. Text given to a
  // constructor is not converted, because a base constructor cannot reach this override.
  DtString& operator=(char const* text) override {
    DtString::operator=(text);
    toUpper();
    return *this;
  }
  using DtString::operator=;
};

TEST(StringDispatch, StreamExtractionAssignsThroughVirtualSlot) {
  // The extraction operator sees only a DtString reference, so capitals can appear only if it
  // assigns through the virtual operator.
  UpperString u;
  std::istringstream in("mixedCase");
  in >> u;
  EXPECT_STREQ(u.c_str(), "MIXEDCASE");
}

}  // namespace
