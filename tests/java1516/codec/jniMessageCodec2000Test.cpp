// The byte forms that cross the 1516-2000 Java binding's shared buffer: each value's layout in both
// directions, the byte order of handles by direction, the bounds rule, and malformed counts and lengths read
// as their defaults without a read outside the buffer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "1516jniMessageFactory.h"
#include "handleHelper.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the object representation, so the byte order is that of the machine running the test. T
// must be trivially copyable. On a little-endian host native of a 32-bit 5 gives 5, 0, 0, 0.
template <class T>
Bytes native(T value) {
  Bytes bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// Taking the left operand by value lets a chain such as i32(2) + Bytes{'a'} + i32(9) build up one
// message without changing its parts.
Bytes operator+(Bytes a, Bytes const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Counts, lengths and enumerations are four native bytes in these tables. Expected handles on the
// writing side are spelled out byte by byte instead, because their order does not follow the host.
Bytes i32(std::int32_t value) { return native(value); }
Bytes i64(std::int64_t value) { return native(value); }

rti1516::VariableLengthData vld(std::string const& text) {
  rti1516::VariableLengthData data;
  data.setData(text.data(), text.size());
  return data;
}

// The size is passed along with the pointer, so a value need not end in a zero byte and may
// contain one.
std::string textOf(rti1516::VariableLengthData const& data) {
  return std::string(static_cast<char const*>(data.data()), data.size());
}

// What the encoder writes into a roomy buffer.
Bytes writtenBy(std::function<void(JniMessageEncoder&)> const& fill) {
  // The buffer must be larger than the longest expected message by at least one byte, or the last
  // write is refused. The filler 0xEE makes a byte that was counted but not written stand out.
  Bytes buffer(256, 0xEE);
  JniMessageEncoder encoder(reinterpret_cast<char*>(buffer.data()), static_cast<long>(buffer.size()));
  fill(encoder);
  // An EXPECT and not an ASSERT, since a gtest ASSERT can only stand in a function that returns
  // void. A refusal is reported and the bytes written up to there are still compared.
  EXPECT_FALSE(encoder.refused());
  // Cutting to the written count makes the later comparison check the length as well as the
  // contents.
  buffer.resize(static_cast<std::size_t>(encoder.written()));
  return buffer;
}

// The bytes in a buffer with one spare byte after them (the last byte of a buffer is never used).
struct Buffer {
  // A run fits only if its end lies strictly below the buffer size. i32(5) alone needs four bytes,
  // so the buffer has to be five long: 0 + 4 < 5. With spare set to 0 the last value of a
  // well-formed message would not be read.
  explicit Buffer(Bytes const& bytes, std::size_t spare = 1) : data(bytes) { data.resize(bytes.size() + spare, 0xEE); }
  Bytes data;
  // The factory works directly on data and does not own it, so this Buffer must outlive the
  // factory and data must not be resized while it is in use. The length passed on includes the
  // spare byte.
  JniMessageFactory factory() { return JniMessageFactory(0, data.data(), static_cast<long>(data.size())); }
};

}  // namespace

// Every value the native side writes, as Java reads it: numbers native order, handles in their own encoding
// (network order), containers counted and in ascending handle order.
TEST(JniMessageCodec2000, TheNativeSideWritesEachValueInItsLayout) {
  // One row of the table: write is run against a new encoder, and expected is the whole output,
  // not just its beginning.
  struct Case {
    char const* what;
    std::function<void(JniMessageEncoder&)> write;
    Bytes expected;
  };
  rti1516::AttributeHandleValueMap values;
  // Handle 9 is inserted before handle 2, and the expected bytes start with 2, so the order on the
  // wire comes from the map's key order and not from insertion.
  values[rti1516::makeAttributeHandle(9)] = vld("n");
  values[rti1516::makeAttributeHandle(2)] = vld("tw");
  rti1516::ParameterHandleValueMap parameters;
  parameters[rti1516::makeParameterHandle(1)] = vld("");
  // The larger handle stands first on purpose. A vector is written as it stands, so 3 comes before
  // 1, unlike in the sets and maps, which are sorted by handle.
  rti1516::FederateHandleSaveStatusPairVector saves{{rti1516::makeFederateHandle(3), rti1516::FEDERATE_SAVING},
                                                    {rti1516::makeFederateHandle(1), rti1516::NO_SAVE_IN_PROGRESS}};
  rti1516::FederateHandleRestoreStatusPairVector restores{
      {rti1516::makeFederateHandle(2), rti1516::FEDERATE_RESTORING}};
  // The string row shows the narrowing: the count is in characters, and of U+0142 only the low
  // byte 0x42 is written. The lambdas that capture by reference rely on the maps and vectors above
  // living until the loop has finished.
  std::vector<Case> const cases{
      {"bool", [](JniMessageEncoder& e) { e.writeBool(true); }, i32(1)},
      {"string, one byte a character", [](JniMessageEncoder& e) { e.writeString(L"ab\u0142"); },
       i32(3) + Bytes{'a', 'b', 0x42}},
      {"empty string", [](JniMessageEncoder& e) { e.writeString(L""); }, i32(0)},
      {"tag", [](JniMessageEncoder& e) { e.writeVLD(vld("xyz")); }, i32(3) + Bytes{'x', 'y', 'z'}},
      {"federate handle 5", [](JniMessageEncoder& e) { e.writeFederateHandle(rti1516::makeFederateHandle(5)); },
       Bytes{0, 0, 0, 5}},
      {"object instance handle",
       [](JniMessageEncoder& e) { e.writeObjInstHandle(rti1516::makeObjectInstanceHandle(0x01020304)); },
       Bytes{1, 2, 3, 4}},
      {"class handles",
       [](JniMessageEncoder& e) {
         // Two handles written in a row stand next to each other with no count, tag or padding
         // between them, giving eight bytes in all.
         e.writeObjClassHandle(rti1516::makeObjectClassHandle(7));
         e.writeIntrClassHandle(rti1516::makeInteractionClassHandle(8));
       },
       Bytes{0, 0, 0, 7, 0, 0, 0, 8}},
      {"retraction handle serial 7 federate 3",
       [](JniMessageEncoder& e) { e.writeMessageRetractionHandle(rti1516::makeMessageRetractionHandle(3, 7)); },
       Bytes{0, 0, 0, 7, 0, 0, 0, 3}},
      {"invalid retraction handle", [](JniMessageEncoder& e) { e.writeMessageRetractionHandle({}); }, Bytes(8, 0)},
      {"empty attribute set", [](JniMessageEncoder& e) { e.writeAttributeHandleSet({}); }, i32(0)},
      {"region set ascending",
       [](JniMessageEncoder& e) {
         // Listed as 4, 1 and expected as 1, 4, because the set has already sorted them when the
         // encoder walks through it.
         e.writeRegionHandleSet({rti1516::makeRegionHandle(4), rti1516::makeRegionHandle(1)});
       },
       i32(2) + Bytes{0, 0, 0, 1, 0, 0, 0, 4}},
      {"attribute values, handle 2 first", [&](JniMessageEncoder& e) { e.writeAHVMap(values); },
       i32(2) + Bytes{0, 0, 0, 2} + i32(2) + Bytes{'t', 'w'} + Bytes{0, 0, 0, 9} + i32(1) + Bytes{'n'}},
      {"parameter values with an empty value", [&](JniMessageEncoder& e) { e.writePHVMap(parameters); },
       i32(1) + Bytes{0, 0, 0, 1} + i32(0)},
      {"enumerations",
       [](JniMessageEncoder& e) {
         // Each enumeration goes out as its numeric value in four native bytes, so the five
         // expected numbers 1, 1, 1, 4, 3 pin the values that the Java side has to agree on.
         e.writeOrderType(rti1516::TIMESTAMP);
         e.writeTransportationType(rti1516::BEST_EFFORT);
         e.writeSynchronizationFailureReason(rti1516::SYNCHRONIZATION_SET_MEMBER_NOT_JOINED);
         e.writeSaveFailureReason(rti1516::SAVE_TIME_CANNOT_BE_HONORED);
         e.writeRestoreFailureReason(rti1516::RTI_DETECTED_FAILURE_DURING_RESTORE);
       },
       i32(1) + i32(1) + i32(1) + i32(4) + i32(3)},
      {"range bounds, lower first", [](JniMessageEncoder& e) { e.writeRangeBounds(rti1516::RangeBounds(10, 20)); },
       i64(10) + i64(20)},
      {"save status pairs in vector order",
       [&](JniMessageEncoder& e) { e.writeFederateHandleSaveStatusPairVector(saves); },
       i32(2) + Bytes{0, 0, 0, 3} + i32(2) + Bytes{0, 0, 0, 1} + i32(0)},
      {"restore status pairs", [&](JniMessageEncoder& e) { e.writeFederateHandleRestoreStatusPairVector(restores); },
       i32(1) + Bytes{0, 0, 0, 2} + i32(4)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(writtenBy(c.write), c.expected);
  }
}

// Every value Java writes, as the native side reads it: handles in native order, a retraction handle as two
// native 8-byte words, serial number first.
TEST(JniMessageCodec2000, JavaWrittenValuesAreReadInTheirLayout) {
  // One row of the table: bytes is the message as it arrives, and check reads it in order with one
  // or more calls on the same factory.
  struct Case {
    char const* what;
    Bytes bytes;
    std::function<void(JniMessageFactory&)> check;
  };
  std::vector<Case> const cases{
      {"federate handle 5 in native order", i32(5),
       [](JniMessageFactory& f) { EXPECT_EQ(f.readFederateHandle(), rti1516::makeFederateHandle(5)); }},
      {"object class and attribute handle", i32(7) + i32(0x01020304),
       [](JniMessageFactory& f) {
         // The native integer 0x01020304 must come back as the handle with that number. Written by
         // the encoder, the same number would be the bytes 1, 2, 3, 4 on every host, so the two
         // directions are not mirror images.
         EXPECT_EQ(f.readObjectClassHandle(), rti1516::makeObjectClassHandle(7));
         EXPECT_EQ(f.readAttributeHandle(), rti1516::makeAttributeHandle(0x01020304));
       }},
      {"retraction handle serial 7 federate 3", i64(7) + i64(3),
       [](JniMessageFactory& f) {
         // Sixteen bytes are read here, while the encoder writes the same handle in eight. The
         // serial number 7 comes first in the message, although the helper takes the federate
         // first.
         EXPECT_EQ(f.readMessageRetractionHandle(), rti1516::makeMessageRetractionHandle(3, 7));
       }},
      {"string, bytes sign-extended", i32(2) + Bytes{'a', 0xE9},
       [](JniMessageFactory& f) {
         std::wstring text;
         f.readWString(text);
         // The byte 0xE9 is 233 unsigned and 233 - 256 = -23 signed, so the character expected is
         // -23 widened to wchar_t and not U+00E9.
         EXPECT_EQ(text, (std::wstring{L'a', static_cast<wchar_t>(-23)}));
       }},
      {"federate set", i32(2) + i32(4) + i32(1),
       [](JniMessageFactory& f) {
         rti1516::FederateHandleSet set;
         f.readFederateHandleSet(set);
         EXPECT_EQ(set, (rti1516::FederateHandleSet{rti1516::makeFederateHandle(1), rti1516::makeFederateHandle(4)}));
       }},
      {"empty attribute set", i32(0),
       [](JniMessageFactory& f) {
         rti1516::AttributeHandleSet set;
         f.readAttributeHandleSet(set);
         EXPECT_TRUE(set.empty());
       }},
      {"values, a repeated handle keeps the later",
       i32(2) + i32(9) + i32(1) + Bytes{'a'} + i32(9) + i32(2) + Bytes{'b', 'c'},
       [](JniMessageFactory& f) {
         rti1516::AttributeHandleValueMap values;
         f.readAttributeHandleValueMap(values);
         // The ASSERT leaves the lambda at once if the size is wrong, so that begin() is not
         // dereferenced on an empty map. Both entries carry handle 9, and the second one, "bc",
         // replaces "a".
         ASSERT_EQ(values.size(), 1u);
         EXPECT_EQ(textOf(values.begin()->second), "bc");
       }},
      {"parameters", i32(1) + i32(3) + i32(0),
       [](JniMessageFactory& f) {
         rti1516::ParameterHandleValueMap values;
         f.readParameterHandleValueMap(values);
         ASSERT_EQ(values.size(), 1u);
         EXPECT_EQ(values.begin()->first, rti1516::makeParameterHandle(3));
         EXPECT_EQ(values.begin()->second.size(), 0u);
       }},
      {"range bounds, lower first", i64(10) + i64(20),
       [](JniMessageFactory& f) {
         rti1516::RangeBounds bounds;
         f.readRangeBounds(bounds);
         EXPECT_EQ(bounds.getLowerBound(), 10u);
         EXPECT_EQ(bounds.getUpperBound(), 20u);
       }},
      {"pairs of attribute and region sets", i32(1) + i32(1) + i32(6) + i32(1) + i32(2),
       [](JniMessageFactory& f) {
         rti1516::AttributeHandleSetRegionHandleSetPairVector pairs;
         f.readAttributeHandleSetRegionHandleSetPairVector(pairs);
         // The five numbers of the message are: one pair, one attribute, handle 6, one region,
         // handle 2. Each set carries its own count, so the second set is found only by reading
         // the first to its end.
         ASSERT_EQ(pairs.size(), 1u);
         EXPECT_EQ(pairs[0].first, (rti1516::AttributeHandleSet{rti1516::makeAttributeHandle(6)}));
         EXPECT_EQ(pairs[0].second, (rti1516::RegionHandleSet{rti1516::makeRegionHandle(2)}));
       }},
      {"enumerations", i32(1) + i32(0) + i32(5) + i32(6),
       [](JniMessageFactory& f) {
         // The four reads take the numbers 1, 0, 5 and 6 in turn, each moving the position on by
         // four bytes. A reader that took another width would upset the ones after it.
         EXPECT_EQ(f.readOrderType(), rti1516::TIMESTAMP);
         EXPECT_EQ(f.readTransportationType(), rti1516::RELIABLE);
         EXPECT_EQ(f.readResignAction(), rti1516::NO_ACTION);
         EXPECT_EQ(f.readServiceGroupIndicator(), rti1516::SUPPORT_SERVICES);
       }},
      {"double then bool", native(2.5) + i32(7),
       [](JniMessageFactory& f) {
         EXPECT_EQ(f.readDouble(), 2.5);
         // The number in the message is 7, not 1, so a bool is read as true for a value other than
         // 1 too.
         EXPECT_TRUE(f.readBool());
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the factory, and so destroyed after it, because the factory points into its
    // bytes.
    Buffer in(c.bytes);
    JniMessageFactory factory = in.factory();
    c.check(factory);
    EXPECT_FALSE(factory.refused());
  }
}

// The address is compared, not only the contents: the data must start right after the four-byte
// count, at offset 4 of the buffer. Such a tag is a view, to be used only while the buffer exists
// and is not overwritten.
TEST(JniMessageCodec2000, ATagIsReadInPlace) {
  Buffer in(i32(3) + Bytes{'x', 'y', 'z'});
  JniMessageFactory factory = in.factory();
  rti1516::VariableLengthData tag;
  factory.readVLD(tag);
  ASSERT_EQ(tag.size(), 3u);
  EXPECT_EQ(tag.data(), in.data.data() + 4);
}

// A cut-short or malformed message: nothing is read at or beyond the buffer's end, each value reads as its
// default and a count as what it says, so that the service judges them; only a number beyond its enumeration
// type's values is marked, until the rewind.
TEST(JniMessageCodec2000, ReadsThatDoNotFitLeaveTheirDefaults) {
  struct Case {
    char const* what;
    Bytes bytes;
    std::function<void(JniMessageFactory&)> check;
    // Tells whether a number lay outside the range its enumeration type can hold, which is wider
    // than the named values. Resign actions are named up to 5, which takes three bits, so 6 is
    // passed on and 8 is marked. Order types need one bit, so 2 is marked already.
    bool outsideItsType;
  };
  // A default-constructed handle is the invalid one. It is what a handle read past the end yields,
  // and so the key to look for in the map below.
  rti1516::AttributeHandle const noAttribute;
  std::vector<Case> const cases{
      {"negative string count, only the count taken", i32(-1) + i32(12),
       [](JniMessageFactory& f) {
         std::wstring text;
         f.readWString(text);
         EXPECT_TRUE(text.empty());
         // Reading 12 next proves that the position moved by exactly the four bytes of the count.
         // A negative count must neither move it backwards nor skip what follows.
         EXPECT_EQ(f.readInt(), 12);
       },
       false},
      {"string count past the end", i32(100) + Bytes{'a'},
       [](JniMessageFactory& f) {
         std::wstring text;
         f.readWString(text);
         EXPECT_TRUE(text.empty());
       },
       false},
      {"negative tag length, the data unchanged and only the length taken", i32(-2) + i32(12),
       [](JniMessageFactory& f) {
         // Filled beforehand so that a tag left alone can be told from one that was cleared: an
         // empty result would fail here.
         rti1516::VariableLengthData kept = vld("keep");
         f.readVLD(kept);
         EXPECT_EQ(textOf(kept), "keep");
         EXPECT_EQ(f.readInt(), 12);
       },
       false},
      {"tag length that reaches the end", i32(3) + Bytes{'a', 'b'},
       [](JniMessageFactory& f) {
         // The buffer is 4 + 2 + 1 = 7 bytes, and a tag of 3 would end at 4 + 3 = 7, which is not
         // below 7. Without the strict rule the spare byte would be taken as the tag's third.
         rti1516::VariableLengthData kept = vld("keep");
         f.readVLD(kept);
         EXPECT_EQ(textOf(kept), "keep");
       },
       false},
      {"negative set count, only the count taken", i32(-3) + i32(12),
       [](JniMessageFactory& f) {
         rti1516::AttributeHandleSet set;
         f.readAttributeHandleSet(set);
         EXPECT_TRUE(set.empty());
         EXPECT_EQ(f.readInt(), 12);
       },
       false},
      {"federate set count 3 with room for one: the handle read and the invalid one", i32(3) + i32(4),
       [](JniMessageFactory& f) {
         rti1516::FederateHandleSet set;
         f.readFederateHandleSet(set);
         // The count promises three handles and only 4 is there. However many missing ones were
         // read as invalid, a set holds equal handles once, so two elements remain.
         EXPECT_EQ(set, (rti1516::FederateHandleSet{rti1516::makeFederateHandle(4), rti1516::FederateHandle()}));
       },
       false},
      {"huge map count: the entry there and one invalid entry", i32(0x7fffffff) + i32(1),
       [noAttribute](JniMessageFactory& f) {
         rti1516::AttributeHandleValueMap values;
         f.readAttributeHandleValueMap(values);
         // The buffer has 4 + 4 + 1 = 9 bytes: handle 1 fits, its length does not and reads as 0.
         // What follows reads as the invalid handle with no data, and the work stays small
         // although the count is 0x7fffffff.
         ASSERT_EQ(values.size(), 2u);
         EXPECT_EQ(values.count(rti1516::makeAttributeHandle(1)), 1u);
         EXPECT_EQ(values.count(noAttribute), 1u);
         for (auto const& entry : values) EXPECT_EQ(entry.second.size(), 0u);
       },
       false},
      {"map value cut short keeps its handle with empty data", i32(1) + i32(9) + i32(50),
       [](JniMessageFactory& f) {
         rti1516::AttributeHandleValueMap values;
         f.readAttributeHandleValueMap(values);
         // A length of 50 with nothing behind it costs the entry its data but not its place, so
         // the receiver still sees that handle 9 was named.
         ASSERT_EQ(values.size(), 1u);
         EXPECT_EQ(values.begin()->first, rti1516::makeAttributeHandle(9));
         EXPECT_EQ(values.begin()->second.size(), 0u);
       },
       false},
      {"a repeated handle keeps the later value", i32(2) + i32(9) + i32(1) + Bytes{'a'} + i32(9) + i32(1) + Bytes{'b'},
       [](JniMessageFactory& f) {
         rti1516::ParameterHandleValueMap values;
         f.readParameterHandleValueMap(values);
         ASSERT_EQ(values.size(), 1u);
         EXPECT_EQ(textOf(values.begin()->second), "b");
       },
       false},
      {"huge pair count: bounded, the missing pairs empty", i32(0x7fffffff) + i32(1) + i32(6) + i32(0),
       [](JniMessageFactory& f) {
         rti1516::AttributeHandleSetRegionHandleSetPairVector pairs;
         f.readAttributeHandleSetRegionHandleSetPairVector(pairs);
         // Pair 0 is read from the message as attribute 6 with no regions, and one more pair of
         // empty sets follows. The vector must not grow to the promised 0x7fffffff entries.
         ASSERT_EQ(pairs.size(), 2u);
         EXPECT_EQ(pairs[0].first, rti1516::AttributeHandleSet{rti1516::makeAttributeHandle(6)});
         EXPECT_TRUE(pairs[0].second.empty() && pairs[1].first.empty() && pairs[1].second.empty());
       },
       false},
      {"negative pair count", i32(-1),
       [](JniMessageFactory& f) {
         rti1516::AttributeHandleSetRegionHandleSetPairVector pairs;
         f.readAttributeHandleSetRegionHandleSetPairVector(pairs);
         EXPECT_TRUE(pairs.empty());
       },
       false},
      {"handle cut short", Bytes{1, 2},
       [](JniMessageFactory& f) { EXPECT_FALSE(f.readObjectInstanceHandle().isValid()); }, false},
      {"retraction handle cut short, nothing of it taken", i64(7) + i32(3),
       [](JniMessageFactory& f) {
         // The handle needs 16 bytes of a 13-byte buffer. Its two words are taken together or not
         // at all, so the position is still 0 and the next read finds the 7.
         EXPECT_FALSE(f.readMessageRetractionHandle().isValid());
         EXPECT_EQ(f.readJLong(), 7);
       },
       false},
      {"double that reaches the end", i32(0) + i32(0),
       [](JniMessageFactory& f) {
         // Moves the position to 4, from where a double would end at 12 in a buffer of 9. The
         // default 0.0 is returned.
         f.readInt();
         EXPECT_EQ(f.readDouble(), 0.0);
       },
       false},
      {"resign action 6, within the type's values, passed on", i32(6),
       [](JniMessageFactory& f) { EXPECT_EQ(static_cast<int>(f.readResignAction()), 6); }, false},
      {"service group 7, within the type's values, passed on", i32(7),
       [](JniMessageFactory& f) { EXPECT_EQ(static_cast<int>(f.readServiceGroupIndicator()), 7); }, false},
      {"order type beyond the type's values", i32(2),
       [](JniMessageFactory& f) { EXPECT_EQ(f.readOrderType(), rti1516::RECEIVE); }, true},
      {"transportation type beyond the type's values", i32(-1),
       [](JniMessageFactory& f) { EXPECT_EQ(f.readTransportationType(), rti1516::RELIABLE); }, true},
      {"resign action beyond the type's values", i32(8),
       [](JniMessageFactory& f) { EXPECT_EQ(f.readResignAction(), rti1516::UNCONDITIONALLY_DIVEST_ATTRIBUTES); },
       true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    Buffer in(c.bytes);
    JniMessageFactory factory = in.factory();
    c.check(factory);
    // The mark must outlast the read that set it, since the caller looks at it after a whole
    // message. A read that merely did not fit does not set it, as the rows with false show.
    EXPECT_EQ(factory.outsideItsType(), c.outsideItsType);
    // Rewinding also clears the mark, so a factory used for the next message does not carry over
    // the verdict on the last one.
    factory.rewind();
    EXPECT_FALSE(factory.outsideItsType());
  }
}

TEST(JniMessageCodec2000, TheLastByteIsNeverWrittenAndARunIsWholeOrAbsent) {
  // Twelve bytes hold two 4-byte values and not three, because the end of a write has to stay
  // below 12.
  Bytes buffer(12, 0xEE);
  JniMessageEncoder encoder(reinterpret_cast<char*>(buffer.data()), 12);
  encoder.writeInt(1);
  encoder.writeInt(2);
  encoder.writeInt(3);  // 8 + 4 is not below 12
  EXPECT_TRUE(encoder.refused());
  EXPECT_EQ(encoder.written(), 8);
  // The refused number left no part of itself behind: byte 8 still holds the filler.
  EXPECT_EQ(buffer[8], 0xEE);
  // Puts the position back to 0 and lifts the refusal, but leaves the bytes as they are.
  encoder.rewind();
  EXPECT_FALSE(encoder.refused());
  // Bytes 4 to 7 still hold the number 2 from before. Without filling again, the check of byte 4
  // below could not tell old contents from newly written characters.
  std::fill(buffer.begin(), buffer.end(), 0xEE);
  // Count and characters are two separate runs. The count ends at 4 and is kept, the eight
  // characters would end at 4 + 8 = 12 and are all dropped. The buffer then announces 8 characters
  // that are not there, so refused() has to be asked before the message is used.
  encoder.writeString(L"abcdefgh");  // the count fits, the characters do not
  EXPECT_TRUE(encoder.refused());
  EXPECT_EQ(encoder.written(), 4);
  EXPECT_EQ(buffer[4], 0xEE);
  encoder.rewind();
  // Handles follow the same bounds rule as plain numbers: two of them end at 8, and the third
  // would end at 12.
  encoder.writeObjInstHandle(rti1516::makeObjectInstanceHandle(1));
  encoder.writeObjInstHandle(rti1516::makeObjectInstanceHandle(2));
  encoder.writeObjInstHandle(rti1516::makeObjectInstanceHandle(3));
  EXPECT_TRUE(encoder.refused());
  EXPECT_EQ(encoder.written(), 8);

  // A null buffer is refused even with a length of 64, so the length alone does not decide whether
  // something is written.
  JniMessageEncoder none(nullptr, 64);
  none.writeInt(1);
  EXPECT_TRUE(none.refused());
  JniMessageFactory noBuffer(0, nullptr, 64);
  // The reader treats null the same way: the value is its default 0, and the refusal shows that it
  // was not a 0 from a message.
  EXPECT_EQ(noBuffer.readInt(), 0);
  EXPECT_TRUE(noBuffer.refused());
}

TEST(JniMessageCodec2000, TheEncoderOfTheFactoryWritesOverTheSameBytesFromTheStart) {
  Buffer in(i32(41) + i32(42));
  JniMessageFactory factory = in.factory();
  EXPECT_EQ(factory.readInt(), 41);
  // The reader stands at 4 here, yet the encoder starts at 0, so the two keep separate positions
  // over the same memory. Whatever is still needed from a message must be read before the answer
  // is written.
  factory.getEncoder()->writeInt(7);
  // Needed to see the answer: without it the next read would start at 4 and return 42. Reading 42
  // afterwards shows that the encoder changed only the first four bytes.
  factory.rewind();
  EXPECT_EQ(factory.readInt(), 7);
  EXPECT_EQ(factory.readInt(), 42);
}

namespace {

// Turns a map into sorted pairs of text, so that two maps compare by contents alone, whatever
// order they iterate in and wherever their values are stored.
template <class Map>
std::vector<std::pair<std::wstring, std::string>> contentsOf(Map const& values) {
  std::vector<std::pair<std::wstring, std::string>> contents;
  for (auto const& entry : values) contents.emplace_back(entry.first.toString(), textOf(entry.second));
  std::sort(contents.begin(), contents.end());
  return contents;
}

// One map refilled by a run of messages holds after each what a fresh read of that message makes, its values in
// place, also for a message cut short or miscounted.
template <class Map>
void refillRun(void (JniMessageFactory::*read)(Map&), void (JniMessageFactory::*refill)(Map&)) {
  // The order matters, as each message meets the map its predecessor left. The second drops handle
  // 1, changes 2 and adds 3; the third empties the map; the fourth repeats 4, so "z" wins over
  // "x". Then come a negative length, a longer value, a count of 3 with one entry present, and a
  // length whose data is missing.
  std::vector<Bytes> const messages = {
      i32(2) + i32(1) + i32(1) + Bytes{'a'} + i32(2) + i32(1) + Bytes{'b'},
      i32(2) + i32(2) + i32(2) + Bytes{'c', 'd'} + i32(3) + i32(0),
      i32(0),
      i32(3) + i32(4) + i32(1) + Bytes{'x'} + i32(5) + i32(1) + Bytes{'y'} + i32(4) + i32(1) + Bytes{'z'},
      i32(2) + i32(4) + i32(1) + Bytes{'q'} + i32(5) + i32(-8),
      i32(1) + i32(5) + i32(2) + Bytes{'o', 'k'},
      i32(3) + i32(5) + i32(1) + Bytes{'r'},
      i32(1) + i32(5) + i32(1),
  };
  // Declared outside the loop, since the test is about what stays behind from one message to the
  // next. An entry not removed or a value not replaced shows up as a difference from the fresh
  // map.
  Map kept;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    SCOPED_TRACE(i);
    Buffer fresh(messages[i]);
    JniMessageFactory freshFactory = fresh.factory();
    Map expected;
    (freshFactory.*read)(expected);
    // A second copy of the same message, so that the address check below can tell this buffer from
    // the one used for the fresh read. It is gone at the end of the pass, so the values left in
    // kept must be set anew by the next refill before anyone reads them.
    Buffer in(messages[i]);
    JniMessageFactory factory = in.factory();
    (factory.*refill)(kept);
    EXPECT_EQ(contentsOf(expected), contentsOf(kept));
    for (auto const& entry : kept) {
      auto const* at = static_cast<unsigned char const*>(entry.second.data());
      // This holds for empty values as well: a value of size 0, cut short or really empty, must
      // still point into the current buffer and not into an earlier one.
      EXPECT_TRUE(at >= in.data.data() && at < in.data.data() + in.data.size());
    }
  }
}

}  // namespace

// The map type is named explicitly and has to match both member functions. The attribute and the
// parameter map go through the same messages, so a change to one refill must be carried over to
// the other.
TEST(JniMessageCodec2000, AKeptMapRefilledHoldsWhatAFreshReadMakesInPlace) {
  refillRun<rti1516::AttributeHandleValueMap>(&JniMessageFactory::readAttributeHandleValueMap,
                                              &JniMessageFactory::refillAttributeHandleValueMap);
  refillRun<rti1516::ParameterHandleValueMap>(&JniMessageFactory::readParameterHandleValueMap,
                                              &JniMessageFactory::refillParameterHandleValueMap);
}
