// The MIM encodings of MOM values byte for byte, and their decoding of well-formed and malformed bytes
// received from other federates.
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "attributeHandleSet.h"
#include "fedHandleSet.h"
#include "handleHelper.h"
#include "momArgument.h"
#include "momHandleList.h"
#include "momNetParam.h"
#include "momTestUtil.h"
#include "pHandValSet.h"
#include "tallyList.h"

namespace {

using momtest::compact;
using momtest::hexOf;
using momtest::received;
using momtest::receivedHandle;

// The set sorts its handles: {7, 3} is encoded with 3 first.
DtAttributeHandleSet attributes(std::vector<unsigned long> const& handles) {
  DtAttributeHandleSet set(0);
  for (unsigned long h : handles) set.add(h);
  return set;
}

// Unlike the set, the list keeps the order given and repeated handles, so 9, 2, 9 stays three
// entries.
DtMomHandleList handleList(std::vector<unsigned long> const& handles) {
  DtMomHandleList list;
  for (unsigned long h : handles) list.append(h);
  return list;
}

// Made with true so that the list owns its entries; a list made with false would stay empty when
// filled by decoding.
DtMomTallyList tallies(std::vector<std::pair<unsigned long, long>> const& entries) {
  DtMomTallyList list(true);
  for (auto const& e : entries) list.append(e.first, e.second);
  return list;
}

std::vector<DtMomArgument> arguments(std::vector<std::wstring> const& texts) {
  std::vector<DtMomArgument> out;
  for (auto const& t : texts) out.emplace_back(t);
  return out;
}

// One row of the encoding table. The expected bytes are hexadecimal, with spaces between words and
// characters for the reader only; compact takes them out before the comparison.
struct Encoding {
  char const* what;
  DtMomNetParameter value;
  char const* bytes;
};

// Integers, counts and enumerated values travel as four bytes, highest first, and wider integers
// keep only their low 32 bits: 2^32 + 5 becomes 5. An enumerated value out of range is sent as a
// default, as federate state 9 goes out as active, 1. A handle takes eight bytes, the length 4 and
// then its number.
TEST(MomNetParameter, EncodesEveryValueInTheMimDatatypes) {
  // The handles carry 2 in their upper bits, the same number that is passed to the constructor,
  // and only the lower 16 bits are sent: 9 and 5. The std::set orders them, so 5 comes first.
  std::set<rti1516e::FederateHandle> const federates{rti1516e::makeFederateHandle((2ul << 16) | 9),
                                                     rti1516e::makeFederateHandle((2ul << 16) | 5)};
  // A logical time is sent as the length 8 and the eight bytes of the double, while a plain double
  // has no length in front.
  rti1516e::HLAfloat64Time const time(1.0);
  rti1516e::HLAfloat64Interval const interval(0.5);
  // A string is a count of 16-bit units and then the units. U+1F600 takes two: less 0x10000 it is
  // 0xF600, whose upper ten bits 0x3D give d83d and whose lower ten bits 0x200 give de00. In a
  // string list, zeros fill each string but the last to a multiple of four bytes; in an argument
  // list the last is filled too, so a lone "abc" ends in 0000.
  std::vector<Encoding> const table = {
      {"true", DtMomNetParameter(true), "00000001"},
      {"false", DtMomNetParameter(false), "00000000"},
      {"int -1", DtMomNetParameter(-1), "ffffffff"},
      {"unsigned int 7", DtMomNetParameter(7u), "00000007"},
      {"long 2^32 + 5", DtMomNetParameter(4294967301l), "00000005"},
      {"long -2", DtMomNetParameter(-2l), "fffffffe"},
      {"serial 4294967296", DtMomNetParameter(4294967296ul), "00000000"},
      {"serial 4294967295", DtMomNetParameter(4294967295ul), "ffffffff"},
      {"double 1.0", DtMomNetParameter(1.0), "3ff00000 00000000"},
      {"wide abc", DtMomNetParameter(L"abc"), "00000003 0061 0062 0063"},
      {"wide string abc", DtMomNetParameter(std::wstring(L"abc")), "00000003 0061 0062 0063"},
      {"empty string", DtMomNetParameter(std::wstring()), "00000000"},
      {"narrow abc", DtMomNetParameter("abc"), "00000003 0061 0062 0063"},
      // A Latin-1 byte is the character of its value, not a negative one.
      {"narrow e-acute", DtMomNetParameter("\xE9"), "00000001 00e9"},
      // Beyond the 16-bit range: a surrogate pair, counted as two units.
      {"U+1F600", DtMomNetParameter(std::wstring(1, static_cast<wchar_t>(0x1F600))), "00000002 d83d de00"},
      {"a U+10000 b", DtMomNetParameter(std::wstring(L"a\U00010000b")), "00000004 0061 d800 dc00 0062"},
      {"beyond U+10FFFF", DtMomNetParameter(std::wstring(1, static_cast<wchar_t>(0x110000))), "00000001 fffd"},
      {"string list abc,de", DtMomNetParameter(std::vector<std::wstring>{L"abc", L"de"}),
       "00000002 00000003 0061 0062 0063 0000 00000002 0064 0065"},
      {"string list abc", DtMomNetParameter(std::vector<std::wstring>{L"abc"}), "00000001 00000003 0061 0062 0063"},
      {"empty string list", DtMomNetParameter(std::vector<std::wstring>{}), "00000000"},
      {"argument list abc,de", DtMomNetParameter(arguments({L"abc", L"de"})),
       "00000002 00000003 0061 0062 0063 0000 00000002 0064 0065"},
      {"argument list abc", DtMomNetParameter(arguments({L"abc"})), "00000001 00000003 0061 0062 0063 0000"},
      {"handle set {3,7}", DtMomNetParameter(attributes({7, 3})), "00000002 00000004 00000003 00000004 00000007"},
      {"empty handle set", DtMomNetParameter(attributes({})), "00000000"},
      {"standard handle set {3,7}",
       DtMomNetParameter(
           std::set<rti1516e::AttributeHandle>{rti1516e::makeAttributeHandle(7), rti1516e::makeAttributeHandle(3)}),
       "00000002 00000004 00000003 00000004 00000007"},
      {"federate set {5,9}", DtMomNetParameter(2ul, federates), "00000002 00000004 00000005 00000004 00000009"},
      {"handle list 9,2,9", DtMomNetParameter(handleList({9, 2, 9})),
       "00000003 00000004 00000009 00000004 00000002 00000004 00000009"},
      {"tally (12,3)", DtMomNetParameter(tallies({{12, 3}})), "00000001 00000004 0000000c 00000003"},
      {"tally (5,0),(6,-1)", DtMomNetParameter(tallies({{5, 0}, {6, -1}})),
       "00000002 00000004 00000005 00000000 00000004 00000006 ffffffff"},
      {"owned", DtMomNetParameter(DtMomOwned), "00000001"},
      {"unowned", DtMomNetParameter(DtMomUnowned), "00000000"},
      {"ownership 5", DtMomNetParameter(static_cast<DtMomAttributeStateOptions>(5)), "00000000"},
      {"active", DtMomNetParameter(DtMomFederateActive), "00000001"},
      {"save initiated", DtMomNetParameter(DtMomFederateSaveInitiated), "00000003"},
      {"save begun", DtMomNetParameter(DtMomFederateSaveBegun), "00000003"},
      {"restore initiated", DtMomNetParameter(DtMomFederateRestoreInitiated), "00000005"},
      {"restore begun", DtMomNetParameter(DtMomFederateRestoreBegun), "00000005"},
      {"federate state 9", DtMomNetParameter(static_cast<DtMomFederateStates>(9)), "00000001"},
      {"time granted", DtMomNetParameter(DtMomTimeGranted), "00000000"},
      {"time advancing", DtMomNetParameter(DtMomTimeAdvancing), "00000001"},
      {"time state 4", DtMomNetParameter(static_cast<DtMomTimeManagerStates>(4)), "00000000"},
      {"receive order", DtMomNetParameter(QORRti::DtReceive), "00000000"},
      {"time-stamp order", DtMomNetParameter(QORRti::DtTimeStamp), "00000001"},
      {"order 7", DtMomNetParameter(static_cast<QORRti::DtOrderType>(7)), "00000000"},
      {"reliable", DtMomNetParameter(QORRti::DtReliable),
       "0000000b 0048 004c 0041 0072 0065 006c 0069 0061 0062 006c 0065"},
      {"transport 7", DtMomNetParameter(static_cast<QORRti::DtTransportType>(7)),
       "0000000d 0048 004c 0041 0062 0065 0073 0074 0045 0066 0066 006f 0072 0074"},
      {"best effort", DtMomNetParameter(QORRti::DtBestEffort),
       "0000000d 0048 004c 0041 0062 0065 0073 0074 0045 0066 0066 006f 0072 0074"},
      {"time 1.0", DtMomNetParameter(time), "00000008 3ff00000 00000000"},
      {"interval 0.5", DtMomNetParameter(interval), "00000008 3fe00000 00000000"},
      {"DELETE_OBJECTS", DtMomNetParameter(rti1516e::DELETE_OBJECTS), "00000002"},
      {"NO_ACTION", DtMomNetParameter(rti1516e::NO_ACTION), "00000006"},
      {"HLA_EVOKED", DtMomNetParameter(rti1516e::HLA_EVOKED), "00000001"},
      {"handle 320", DtMomNetHandleParameter(320), "00000004 00000140"},
      {"handle 2^32 + 1", DtMomNetHandleParameter(4294967297ul), "00000004 00000001"},
  };
  for (Encoding const& e : table) EXPECT_EQ(compact(e.bytes), hexOf(e.value)) << e.what;
}

TEST(MomNetParameter, StringAndArgumentListsHaveTheirSizes) {
  // 4 for the count, 4 + 6 + 2 for "abc" with its padding and 4 + 4 for "de" make 24. "de" ends on
  // a multiple of four by itself, so the argument list has the same size.
  EXPECT_EQ(24, DtMomNetParameter(std::vector<std::wstring>{L"abc", L"de"}).length());
  EXPECT_EQ(24, DtMomNetParameter(arguments({L"abc", L"de"})).length());
  // Here the two differ: "abc" comes last, so the string list ends after 4 + 10 = 14 bytes and the
  // argument list is padded to 16.
  EXPECT_EQ(14, DtMomNetParameter(std::vector<std::wstring>{L"abc"}).length());
  EXPECT_EQ(16, DtMomNetParameter(arguments({L"abc"})).length());
  // 4 for the count, 8 for the handle with its length and 4 for the tally.
  EXPECT_EQ(16, DtMomNetParameter(tallies({{12, 3}})).length());
}

TEST(MomNetParameter, ReencodingReplacesTheValue) {
  // The first value takes 4 + 22 = 26 bytes, so a length or bytes left over from it would show
  // after the shorter ones.
  DtMomNetParameter value(std::wstring(L"a long text"));
  value = true;
  EXPECT_EQ("00000001", hexOf(value));
  value = std::wstring();
  EXPECT_EQ("00000000", hexOf(value));
}

TEST(MomNetParameter, FollowsTheProcessByteOrder) {
  // While this object lives, values are written in the machine's own byte order; the other tests
  // expect the highest byte first.
  momtest::HostByteOrder host;
  unsigned int const one = 1;
  // The byte at the lowest address of an int 1 is 1 only on a little-endian machine, so the test
  // holds on either kind.
  bool const littleEndian = *reinterpret_cast<unsigned char const*>(&one) == 1;
  EXPECT_EQ(littleEndian ? "01000000" : "00000001", hexOf(DtMomNetParameter(true)));
  bool decoded = false;
  EXPECT_TRUE(DtMomNetParameter(true).getValue(decoded));
  EXPECT_TRUE(decoded);
}

// ---- decoding -----------------------------------------------------------------------------------------------

// Four bytes set the target to whether the word is not 0; only 0 and 1 decode. Fewer bytes leave it as it was.
TEST(MomNetParameterDecoding, BooleanAcceptsOnlyZeroAndOne) {
  struct Case {
    char const* bytes;
    bool ok;
    bool set;
    bool value;
  };
  for (Case const& c :
       {Case{"00000000", true, true, false}, Case{"00000001", true, true, true}, Case{"00000001 ff", true, true, true},
        Case{"00000002", false, true, true}, Case{"ffffffff", false, true, true}, Case{"000001", false, false, false},
        Case{"", false, false, false}}) {
    // Both starting values are tried, since from a single one an untouched target could hold the
    // expected value by chance.
    for (bool const start : {false, true}) {
      bool target = start;
      EXPECT_EQ(c.ok, received(c.bytes).getValue(target)) << c.bytes;
      // The target can change although decoding fails: 00000002 returns false but leaves true
      // behind, so a caller has to look at the result before the value.
      EXPECT_EQ(c.set ? c.value : start, target) << c.bytes << " from " << start;
    }
  }
}

TEST(MomNetParameterDecoding, IntegersNeedFourBytes) {
  long asLong = 0;
  unsigned long asUnsigned = 0;
  int asInt = 0;
  unsigned int asUnsignedInt = 0;
  // The same four bytes are widened by the type of the target: with sign to -1 in a long, without
  // sign to 4294967295 in an unsigned long.
  EXPECT_TRUE(received("ffffffff").getValue(asLong));
  EXPECT_EQ(-1, asLong);
  EXPECT_TRUE(received("ffffffff").getValue(asUnsigned));
  EXPECT_EQ(4294967295ul, asUnsigned);
  EXPECT_TRUE(received("80000000").getValue(asInt));
  EXPECT_EQ(INT_MIN, asInt);
  // Bytes after the fourth are ignored; with fewer than four, decoding fails and the target keeps
  // its value, as the 42 below does.
  EXPECT_TRUE(received("0000000a 99").getValue(asUnsignedInt));
  EXPECT_EQ(10u, asUnsignedInt);
  asLong = 42;
  EXPECT_FALSE(received("ffffff").getValue(asLong));
  EXPECT_EQ(42, asLong);
  double d = 0;
  EXPECT_FALSE(received("3ff00000 000000").getValue(d));
  EXPECT_TRUE(received("3ff00000 00000000").getValue(d));
  EXPECT_EQ(1.0, d);
}

TEST(MomNetParameterDecoding, EnumeratedValues) {
  DtMomAttributeStateOptions ownership = DtMomUnowned;
  EXPECT_TRUE(DtMomNetParameter(DtMomOwned).getValue(ownership));
  EXPECT_EQ(DtMomOwned, ownership);
  EXPECT_TRUE(received("00000000").getValue(ownership));
  EXPECT_EQ(DtMomUnowned, ownership);
  // Any word other than 0 reads as owned, and in the same way the 3 below reads as advancing.
  EXPECT_TRUE(received("00000007").getValue(ownership));
  EXPECT_EQ(DtMomOwned, ownership);

  DtMomTimeManagerStates time = DtMomTimeGranted;
  EXPECT_TRUE(received("00000003").getValue(time));
  EXPECT_EQ(DtMomTimeAdvancing, time);

  DtMomFederateStates state = DtMomFederateRestoreBegun;
  EXPECT_TRUE(received("00000001").getValue(state));
  EXPECT_EQ(DtMomFederateActive, state);
  // Begun and initiated share one number, 3 for a save and 5 for a restore, and decoding gives the
  // initiated state. The difference does not survive the wire.
  EXPECT_TRUE(DtMomNetParameter(DtMomFederateSaveBegun).getValue(state));
  EXPECT_EQ(DtMomFederateSaveInitiated, state);
  EXPECT_TRUE(DtMomNetParameter(DtMomFederateRestoreBegun).getValue(state));
  EXPECT_EQ(DtMomFederateRestoreInitiated, state);
  // 2 stands for no federate state, so it is refused and the state decoded before it stays.
  EXPECT_FALSE(received("00000002").getValue(state));
  EXPECT_EQ(DtMomFederateRestoreInitiated, state);

  QORRti::DtOrderType order = QORRti::DtReceive;
  EXPECT_TRUE(received("00000007").getValue(order));
  EXPECT_EQ(7, static_cast<int>(order));

  // The wire numbering comes back as it travelled; the resign interaction takes 1 off itself.
  rti1516e::ResignAction action = rti1516e::NO_ACTION;
  // The enumeration has 1 for DELETE_OBJECTS and the wire 2, so until 1 is taken off, the decoded
  // value must not be compared with the enumeration's names.
  EXPECT_TRUE(DtMomNetParameter(rti1516e::DELETE_OBJECTS).getValue(action));
  EXPECT_EQ(2, static_cast<int>(action));
  // 6 is one past NO_ACTION but still within what the enumeration can hold, 0 to 7, so it is
  // stored.
  EXPECT_TRUE(received("00000006").getValue(action));
  EXPECT_EQ(6, static_cast<int>(action));
  // A number the enumeration cannot hold is refused rather than stored.
  action = rti1516e::NO_ACTION;
  // 0x64 is 100, beyond that range.
  EXPECT_FALSE(received("00000064").getValue(action));
  EXPECT_FALSE(received("ffffffff").getValue(action));
  EXPECT_EQ(rti1516e::NO_ACTION, action);
}

TEST(MomNetParameterDecoding, TransportNamesAreExact) {
  QORRti::DtTransportType transport = QORRti::DtBestEffort;
  EXPECT_TRUE(DtMomNetParameter(QORRti::DtReliable).getValue(transport));
  EXPECT_EQ(QORRti::DtReliable, transport);
  // An unknown transport is encoded under the best-effort name, so it comes back as best effort
  // and not as 7. The target held reliable before, which makes the change visible.
  EXPECT_TRUE(DtMomNetParameter(static_cast<QORRti::DtTransportType>(7)).getValue(transport));
  EXPECT_EQ(QORRti::DtBestEffort, transport);
  // A different case, a trailing space and an empty name are all refused: the name is compared as
  // a whole, with no trimming.
  for (wchar_t const* wrong : {L"HLAReliable", L"hlareliable", L"HLAreliable ", L""}) {
    transport = QORRti::DtReliable;
    EXPECT_FALSE(DtMomNetParameter(wrong).getValue(transport)) << wrong;
    EXPECT_EQ(QORRti::DtReliable, transport);
  }
  EXPECT_FALSE(received("000000").getValue(transport));
}

TEST(MomNetParameterDecoding, StringsComeBackWhole) {
  // The texts reach the edges of the encoding: U+FFFF is the last character that fits one unit,
  // and U+10FFFF the last there is, sent as a pair and joined again when decoded.
  for (std::wstring const& text :
       {std::wstring(L"abc"), std::wstring(), std::wstring(L"\u00e9\uffff"), std::wstring(L"x\U0001F600y\U0010FFFF")}) {
    std::wstring back = L"old";
    EXPECT_TRUE(DtMomNetParameter(text).getValue(back));
    EXPECT_EQ(text, back);
  }
  std::wstring back;
  // Trailing bytes are ignored; a unit of a lone surrogate stays one character.
  EXPECT_TRUE(received("00000002 d83d 0041 ffff").getValue(back));
  // d83d opens a pair, but 0041 cannot close it, so both come back as characters of their own. The
  // count of 2 ends the string before ffff.
  EXPECT_EQ((std::wstring{static_cast<wchar_t>(0xD83D), L'A'}), back);
  EXPECT_TRUE(received("00000001 dc00").getValue(back));
  EXPECT_EQ(std::wstring(1, static_cast<wchar_t>(0xDC00)), back);
}

TEST(MomNetParameterDecoding, AStringCountBeyondTheBytesFails) {
  // The first count asks for six bytes where four follow. The huge counts must be compared without
  // overflow: 80000000 units of two bytes each come to 0 in 32-bit arithmetic and would seem to
  // fit.
  for (char const* bytes : {"00000003 0061 0062", "ffffffff 0061", "7fffffff", "80000000 00000000", "000000"}) {
    std::wstring text = L"kept";
    EXPECT_FALSE(received(bytes).getValue(text)) << bytes;
    EXPECT_EQ(L"kept", text) << bytes;
  }
}

TEST(MomNetParameterDecoding, StringListsAppend) {
  // The entry already there must survive: unlike a single string or a handle set, a string list is
  // added to and not replaced.
  std::vector<std::wstring> strings{L"first"};
  // "abc" is followed by two bytes of padding, which the decoder has to skip to find the count of
  // "de"; the last string, "f", has none.
  EXPECT_TRUE(DtMomNetParameter(std::vector<std::wstring>{L"abc", L"de", L"f"}).getValue(strings));
  EXPECT_EQ((std::vector<std::wstring>{L"first", L"abc", L"de", L"f"}), strings);

  std::vector<DtMomArgument> args;
  EXPECT_TRUE(DtMomNetParameter(arguments({L"abc", L"de"})).getValue(args));
  ASSERT_EQ(2u, args.size());
  EXPECT_EQ(L"abc", static_cast<std::wstring const&>(args[0]));
  EXPECT_EQ(L"de", static_cast<std::wstring const&>(args[1]));
  // A last string without its padding is accepted.
  args.clear();
  EXPECT_TRUE(received("00000001 00000001 0061").getValue(args));
  ASSERT_EQ(1u, args.size());
  EXPECT_EQ(L"a", static_cast<std::wstring const&>(args[0]));
}

TEST(MomNetParameterDecoding, AMalformedListCountFailsWithoutReadingOn) {
  // kept is how many strings were read whole before the failure; they stay in the target although
  // the result is false.
  struct Case {
    char const* bytes;
    std::size_t kept;
  };
  // The first case announces three strings and holds two, so "a" and "b" are kept. ffffffff
  // 00000000 holds one empty string and then runs out, which keeps 1. The announced count cannot
  // be relied on for setting aside room, as it may be far beyond the bytes that follow.
  for (Case const& c : {Case{"00000003 00000001 0061 0000 00000001 0062", 2}, Case{"ffffffff", 0},
                        Case{"ffffffff 00000000", 1}, Case{"00000002 00000005 0061", 0}, Case{"0000", 0}}) {
    std::vector<std::wstring> strings;
    EXPECT_FALSE(received(c.bytes).getValue(strings)) << c.bytes;
    EXPECT_EQ(c.kept, strings.size()) << c.bytes;
    std::vector<DtMomArgument> args;
    EXPECT_FALSE(received(c.bytes).getValue(args)) << c.bytes;
    EXPECT_EQ(c.kept, args.size()) << c.bytes;
  }
}

TEST(MomNetParameterDecoding, AttributeHandleSets) {
  // The 1 must be gone afterwards: decoding a handle set replaces what it held.
  DtAttributeHandleSet set = attributes({1});
  EXPECT_TRUE(DtMomNetParameter(attributes({3, 7})).getValue(set));
  EXPECT_EQ(attributes({3, 7}), set);
  // The length word is not looked at; trailing bytes are ignored.
  EXPECT_TRUE(received("00000001 00000009 0000013f 00").getValue(set));
  // 0x13f is 319, the highest handle the set takes; 0x140, which is 320, is refused in the first
  // case below.
  EXPECT_EQ(attributes({319}), set);

  struct Case {
    char const* bytes;
    std::vector<unsigned long> kept;
  };
  // Handles are added one by one until something is wrong: 3 stays when 320 is refused after it,
  // or when a second length word has no handle behind it.
  for (Case const& c : {Case{"00000002 00000004 00000003 00000004 00000140", {3}},
                        Case{"00000001 00000004 ffffffff", {}}, Case{"00000002 00000004 00000003 00000004", {3}},
                        Case{"ffffffff 00000004 00000001", {1}}, Case{"000000", {}}}) {
    // The 5 is in none of the expected results, not even for three bytes that hold no count, so
    // the set is emptied before anything is read.
    set = attributes({5});
    EXPECT_FALSE(received(c.bytes).getValue(set)) << c.bytes;
    EXPECT_EQ(attributes(c.kept), set) << c.bytes;
  }
}

TEST(MomNetParameterDecoding, HandleLists) {
  DtMomHandleList list = handleList({4});
  EXPECT_TRUE(list.active());
  // The list is replaced as a set is, but keeps the order and the repeated 9.
  EXPECT_TRUE(DtMomNetParameter(handleList({9, 2, 9})).getValue(list));
  std::vector<unsigned long> seen;
  for (QORRti::DtListItem* item = list.first(); item; item = item->next()) seen.push_back(list.data(item));
  EXPECT_EQ((std::vector<unsigned long>{9, 2, 9}), seen);

  // The second entry has its length word but no handle, so only the first is kept; the three
  // entries from before are gone as well.
  EXPECT_FALSE(received("00000002 00000004 00000001 00000004").getValue(list));
  EXPECT_EQ(1, list.count());
  EXPECT_FALSE(received("ffffffff").getValue(list));
  EXPECT_EQ(0, list.count());
}

TEST(MomNetParameterDecoding, TallyLists) {
  DtMomTallyList list(true);
  list.append(1, 1);
  EXPECT_TRUE(DtMomNetParameter(tallies({{12, 3}, {4, -5}})).getValue(list));
  // Asserted, because the next lines use the first item, which an empty list would not have.
  ASSERT_EQ(2, list.count());
  EXPECT_EQ(12u, list.entry(list.first())->handle());
  EXPECT_EQ(3, list.entry(list.first())->tally());
  // 3 + -5: the total follows the decoded entries, and the tally of 1 that was there before no
  // longer counts.
  EXPECT_EQ(-2, list.total());

  // The second entry has a handle but no tally, and half an entry is not kept.
  EXPECT_FALSE(received("00000002 00000004 0000000c 00000003 00000004 00000001").getValue(list));
  EXPECT_EQ(1, list.count());
  EXPECT_FALSE(received("ffffffff 00000004").getValue(list));
  EXPECT_EQ(0, list.count());

  // A list that owns nothing cannot be filled.
  DtMomTallyList borrowed(false);
  // Decoding still succeeds because the bytes are well formed, so the result alone does not tell
  // whether anything was stored.
  EXPECT_TRUE(DtMomNetParameter(tallies({{12, 3}})).getValue(borrowed));
  EXPECT_EQ(0, borrowed.count());
}

TEST(MomNetParameterDecoding, LogicalTimesNeedTheirExactLength) {
  rti1516e::HLAfloat64Time time(0.0);
  EXPECT_TRUE(DtMomNetParameter(rti1516e::HLAfloat64Time(2.5)).getValue(time));
  EXPECT_EQ(2.5, time.getTime());
  rti1516e::HLAfloat64Interval interval(0.0);
  EXPECT_TRUE(DtMomNetParameter(rti1516e::HLAfloat64Interval(0.25)).getValue(interval));
  EXPECT_EQ(0.25, interval.getInterval());

  time = rti1516e::HLAfloat64Time(7.0);
  // 40040000 00000000 is 2.5. One byte more is refused as well as one byte less, unlike the
  // integers and strings, where trailing bytes are ignored.
  for (char const* bytes : {"00000008 40040000 00000000 00", "00000008 40040000 000000", "00000000", "000000",
                            "00000004 40040000", "ffffffff"}) {
    EXPECT_FALSE(received(bytes).getValue(time)) << bytes;
    EXPECT_EQ(7.0, time.getTime()) << bytes;
    EXPECT_FALSE(received(bytes).getValue(interval)) << bytes;
  }
}

TEST(MomNetParameterDecoding, HandlesAreExactlyEightBytesWithLengthFour) {
  // 99 is none of the handles used, so an untouched target can be told from a decoded one.
  unsigned long handle = 99;
  // Only the low 32 bits travel, so 2^32 + 1 comes back as 1.
  EXPECT_TRUE(DtMomNetHandleParameter(4294967297ul).getValue(handle));
  EXPECT_EQ(1u, handle);
  EXPECT_TRUE(receivedHandle("00000004 ffffffff").getValue(handle));
  EXPECT_EQ(4294967295ul, handle);
  // The length word is checked here, while a handle set skips over it: an 8 is refused even with a
  // good handle behind it. The others have a byte too many, a byte too few, or none.
  for (char const* bytes : {"00000008 00000001", "00000004 00000001 00", "00000004 000001", ""}) {
    handle = 99;
    EXPECT_FALSE(receivedHandle(bytes).getValue(handle)) << bytes;
    EXPECT_EQ(99u, handle) << bytes;
  }
}

TEST(MomNetParameter, ValuesOfAParameterSetAreCopiedOrViewed) {
  DtPhvps::Map map;
  DtPhvps set(&map);
  DtMomNetParameter const one(std::wstring(L"ab"));
  DtMomNetParameter const two(true);
  // Handle 5 is added first and handle 9 second. The constructor used below takes the position in
  // the set, 0 or 1, and not the handle.
  set.add(5, one.bytes(), static_cast<unsigned int>(one.length()));
  set.add(9, two.bytes(), static_cast<unsigned int>(two.length()));

  // The last argument chooses: true copies the bytes, false points into the set, so a view must
  // not be used after the set's bytes are gone or have moved.
  DtMomNetParameter copied(set, 0, true);
  DtMomNetParameter viewed(set, 0, false);
  unsigned int length = 0;
  char const* inSet = set.getValuePointer(0, length);
  EXPECT_EQ(static_cast<void const*>(inSet), static_cast<void const*>(viewed.bytes()));
  EXPECT_NE(static_cast<void const*>(inSet), static_cast<void const*>(copied.bytes()));
  std::wstring text;
  EXPECT_TRUE(viewed.getValue(text));
  EXPECT_EQ(L"ab", text);
  bool flag = false;
  EXPECT_TRUE(DtMomNetParameter(set, 1, false).getValue(flag));
  EXPECT_TRUE(flag);
  // Past the end: an empty value that decodes nothing.
  EXPECT_EQ(0, DtMomNetParameter(set, 2, false).length());
  EXPECT_FALSE(DtMomNetParameter(set, 2, false).getValue(flag));

  // A copy of a view holds its own bytes.
  DtMomNetParameter again(viewed);
  DtMomNetParameter assigned;
  assigned = viewed;
  EXPECT_NE(static_cast<void const*>(inSet), static_cast<void const*>(again.bytes()));
  EXPECT_NE(static_cast<void const*>(inSet), static_cast<void const*>(assigned.bytes()));
  EXPECT_EQ(hexOf(one), hexOf(assigned));
}

TEST(MomNetParameter, WideStringBuildingBlocks) {
  DtMomNetParameter value;
  // The size is 4 for the count plus 2 for each unit, rounded up to a multiple of four if padding
  // is asked for: 3 units take 10 bytes, or 12 with padding, and 2 units take 8 either way.
  EXPECT_EQ(4u, value.encodedWideStringLength(0, true));
  EXPECT_EQ(10u, value.encodedWideStringLength(3, false));
  EXPECT_EQ(12u, value.encodedWideStringLength(3, true));
  EXPECT_EQ(8u, value.encodedWideStringLength(2, true));
  // One character but two units, so 4 + 4 bytes: the length has to be counted after the split into
  // a pair.
  EXPECT_EQ(8u, value.encodedLength(std::wstring(1, static_cast<wchar_t>(0x1F600)), true));
  std::wstring text;
  std::vector<char> const bytes = momtest::bytesOf("00000003 0061 0062 0063");
  // The result is how far to move on, padding included. It is 12 although only 10 bytes are there,
  // so a caller reading a list has to compare it with the size before going on from that position.
  EXPECT_EQ(12u, value.decodeWideString(bytes.data(), bytes.size(), text));
  EXPECT_EQ(L"abc", text);
  // The string needs 10 bytes, and 3 do not even hold the count. 0 can stand for failure because
  // even an empty string takes 4 bytes.
  EXPECT_EQ(0u, value.decodeWideString(bytes.data(), 9, text));
  EXPECT_EQ(0u, value.decodeWideString(bytes.data(), 3, text));
}

}  // namespace
