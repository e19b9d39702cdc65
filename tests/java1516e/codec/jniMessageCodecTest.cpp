// The byte forms that cross the Java binding's shared buffer: the bounds rule, byte order by direction and
// kind, strings whole, and malformed counts refused without a read outside the buffer.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "JniMessageCodec.h"
#include "handleHelper.h"

namespace {

using Bytes = std::vector<unsigned char>;

template <class T>
Bytes native(T value) {
  Bytes bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

Bytes operator+(Bytes a, Bytes const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A buffer of the bytes with room after them (the last byte of a buffer is never used).
struct Buffer {
  explicit Buffer(Bytes const& bytes, std::size_t spare = 8) : data(bytes) { data.resize(bytes.size() + spare, 0xEE); }
  Bytes data;
  JniMessageFactory factory() { return JniMessageFactory(0, data.data(), static_cast<long>(data.size())); }
};

Bytes writtenBy(std::size_t capacity, void (*fill)(JniMessageEncoder&)) {
  Bytes buffer(capacity, 0xEE);
  JniMessageEncoder encoder(reinterpret_cast<char*>(buffer.data()), static_cast<long>(capacity));
  fill(encoder);
  buffer.resize(static_cast<std::size_t>(encoder.written()));
  return buffer;
}

}  // namespace

TEST(JniMessageCodec, AnItemIsTakenOnlyWhenItEndsBeforeTheLastByte) {
  Bytes buffer(16, 0);
  JniMessageEncoder encoder(reinterpret_cast<char*>(buffer.data()), 16);
  for (int i = 1; i <= 3; ++i) encoder.writeInt(i);
  EXPECT_FALSE(encoder.refused());
  encoder.writeInt(4);  // 12 + 4 is not below 16
  EXPECT_TRUE(encoder.refused());
  EXPECT_EQ(encoder.written(), 12);
  EXPECT_EQ(buffer[12], 0);

  JniMessageFactory factory(0, buffer.data(), 16);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(factory.readInt(), i);
  EXPECT_EQ(factory.readInt(), 0);
  EXPECT_TRUE(factory.refused());
  // A smaller item still fits after a refused one; a rewind clears the mark.
  char byte = 0;
  EXPECT_TRUE(factory.read(1, &byte));
  factory.rewind();
  EXPECT_FALSE(factory.refused());

  encoder.rewind();
  encoder.writeJLong(1);
  encoder.writeDouble(2.0);  // at offset 8 of 16: refused
  EXPECT_EQ(encoder.written(), 8);
  encoder.rewind();
  encoder.write(7, "abcdefg");
  encoder.writeDouble(2.0);  // at offset 7: 15 < 16
  EXPECT_EQ(encoder.written(), 15);
}

TEST(JniMessageCodec, ABufferWithoutAddressOrWithANegativeCapacityTakesNothing) {
  JniMessageFactory none(0, nullptr, 64);
  EXPECT_EQ(none.readInt(), 0);
  EXPECT_TRUE(none.refused());
  Bytes buffer(16);
  JniMessageFactory negative(0, buffer.data(), -5);
  std::wstring text;
  negative.readWString(text);
  EXPECT_TRUE(text.empty() && negative.refused());
  JniMessageEncoder encoder(nullptr, 64);
  encoder.writeInt(1);
  EXPECT_TRUE(encoder.refused());
  EXPECT_EQ(encoder.written(), 0);
}

TEST(JniMessageCodec, StringsCrossWholeAsUtf16Units) {
  // A Latin letter, one beyond Latin-1, one beyond the 16-bit range.
  std::wstring const text = L"A\u0142\u4e2d\U0001F600";
  Bytes const expected = native<std::int32_t>(5) + native<std::uint16_t>(0x41) + native<std::uint16_t>(0x142) +
                         native<std::uint16_t>(0x4E2D) + native<std::uint16_t>(0xD83D) + native<std::uint16_t>(0xDE00);
  Bytes buffer(64);
  JniMessageEncoder encoder(reinterpret_cast<char*>(buffer.data()), 64);
  encoder.writeString(text);
  buffer.resize(static_cast<std::size_t>(encoder.written()));
  EXPECT_EQ(buffer, expected);

  Buffer in(expected);
  JniMessageFactory factory = in.factory();
  std::wstring back;
  factory.readWString(back);
  EXPECT_EQ(back, text);
  EXPECT_FALSE(factory.refused());
  // A lone surrogate is no character.
  Buffer lone(native<std::int32_t>(1) + native<std::uint16_t>(0xD800));
  JniMessageFactory loneFactory = lone.factory();
  std::wstring replaced;
  loneFactory.readWString(replaced);
  EXPECT_EQ(replaced, std::wstring(1, L'\uFFFD'));
}

TEST(JniMessageCodec, BadStringCountsGiveNothingAndLeaveTheCursorAfterTheCount) {
  struct Case {
    char const* what;
    std::int32_t count;
  };
  for (Case const c : {Case{"negative", -1}, Case{"past the end", 100}, Case{"doubled past int", 0x7fffffff}}) {
    SCOPED_TRACE(c.what);
    Buffer in(native<std::int32_t>(c.count) + native<std::int32_t>(77));
    JniMessageFactory factory = in.factory();
    std::wstring text;
    factory.readWString(text);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(factory.refused());
    EXPECT_EQ(factory.readInt(), 77);
  }
  // A negative collection count reads nothing more than itself.
  {
    Buffer in(native<std::int32_t>(-5) + native<std::int32_t>(78));
    JniMessageFactory factory = in.factory();
    std::set<std::wstring> set;
    std::vector<std::wstring> vector;
    factory.readWStringSet(set);
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(factory.readInt(), 78);
    factory.rewind();
    factory.readWStringVector(vector);
    EXPECT_TRUE(vector.empty());
    EXPECT_EQ(factory.readInt(), 78);
  }
  // A count far beyond the bytes reads the strings there, then one empty string for the used-up buffer, and
  // stops.
  Buffer in(native<std::int32_t>(0x7fffffff) + native<std::int32_t>(1) + native<std::uint16_t>('q') +
                native<std::int32_t>(78),
            1);
  JniMessageFactory factory = in.factory();
  std::set<std::wstring> set;
  factory.readWStringSet(set);
  EXPECT_EQ(set, (std::set<std::wstring>{L"q", L""}));
  factory.rewind();
  std::vector<std::wstring> vector;
  factory.readWStringVector(vector);
  EXPECT_EQ(vector, (std::vector<std::wstring>{L"q", L"", L""}));
}

TEST(JniMessageCodec, VariableLengthDataIsReadInPlace) {
  Buffer in(native<std::int32_t>(3) + Bytes{'x', 'y', 'z'} + native<std::int32_t>(0) + native<std::int32_t>(-2));
  JniMessageFactory factory = in.factory();
  rti1516e::VariableLengthData data;
  factory.readVLD(data);
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data.data(), in.data.data() + 4);
  rti1516e::VariableLengthData empty;
  factory.readVLD(empty);
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_FALSE(factory.refused());
  rti1516e::VariableLengthData kept(data);
  factory.readVLD(kept);
  EXPECT_EQ(kept.size(), 3u);
  EXPECT_TRUE(factory.refused());
}

TEST(JniMessageCodec, HandlesCrossInTheByteOrderOfTheirKindAndDirection) {
  // Written by the native side: plain handles in their own (network-order) encoding, federate handles native.
  Bytes const object =
      writtenBy(16, [](JniMessageEncoder& e) { e.writeObjInstHandle(rti1516e::makeObjectInstanceHandle(5)); });
  EXPECT_EQ(object, (Bytes{0, 0, 0, 5}));
  Bytes const federate =
      writtenBy(16, [](JniMessageEncoder& e) { e.writeFederateHandle(rti1516e::makeFederateHandle(0x00010002)); });
  EXPECT_EQ(federate, native<std::uint32_t>(0x00010002));
  // Read by it: plain handles native, federate handles network order.
  Buffer plain(native<std::uint32_t>(5));
  EXPECT_EQ(plain.factory().readObjectInstanceHandle(), rti1516e::makeObjectInstanceHandle(5));
  Buffer network(Bytes{0, 1, 0, 2});
  EXPECT_EQ(network.factory().readFederateHandle(), rti1516e::makeFederateHandle(0x00010002));
  // Retraction handles: the value, then the issuing federate, network order both ways; none is no bytes.
  Bytes const retraction = writtenBy(32, [](JniMessageEncoder& e) {
    e.writeMessageRetractionHandle(rti1516e::makeMessageRetractionHandle(0x00010002, 7));
  });
  EXPECT_EQ(retraction, (Bytes{0, 0, 0, 7, 0, 1, 0, 2}));
  Buffer back(retraction);
  EXPECT_EQ(back.factory().readMessageRetractionHandle(), rti1516e::makeMessageRetractionHandle(0x00010002, 7));
  EXPECT_TRUE(writtenBy(32, [](JniMessageEncoder& e) { e.writeMessageRetractionHandle({}); }).empty());
  // One that holds a value but names no federate is not valid, yet it is written whole: a callback's reader takes
  // the 8 bytes before what follows them.
  EXPECT_EQ(writtenBy(32, [](JniMessageEncoder& e) {
              e.writeMessageRetractionHandle(rti1516e::makeMessageRetractionHandle(0, 7));
              e.writeInt(9);
            }),
            (Bytes{0, 0, 0, 7, 0, 0, 0, 0, 9, 0, 0, 0}));
  // A handle cut short is invalid.
  Buffer cut(Bytes{1, 2}, 1);
  JniMessageFactory cutFactory = cut.factory();
  EXPECT_FALSE(cutFactory.readAttributeHandle().isValid());
  EXPECT_TRUE(cutFactory.refused());
}

TEST(JniMessageCodec, MapsKeepTheLastDataOfAHandleAndReadCountsAsWritten) {
  Buffer twice(native<std::int32_t>(2) + native<std::uint32_t>(9) + native<std::int32_t>(1) + Bytes{'a'} +
               native<std::uint32_t>(9) + native<std::int32_t>(2) + Bytes{'b', 'c'});
  JniMessageFactory factory = twice.factory();
  rti1516e::AttributeHandleValueMap values;
  factory.readAttributeHandleValueMap(values);
  ASSERT_EQ(values.size(), 1u);
  rti1516e::VariableLengthData const& data = values.begin()->second;
  EXPECT_EQ(std::string(static_cast<char const*>(data.data()), data.size()), "bc");
  EXPECT_FALSE(factory.refused());

  // A negative count gives empty containers.
  Buffer negative(native<std::int32_t>(-1) + native<std::uint32_t>(1));
  JniMessageFactory n = negative.factory();
  rti1516e::ParameterHandleValueMap noParameters;
  n.readParameterHandleValueMap(noParameters);
  rti1516e::AttributeHandleSet noAttributes;
  n.rewind();
  n.readAttributeHandleSet(noAttributes);
  rti1516e::AttributeHandleSetRegionHandleSetPairVector noPairs;
  n.rewind();
  n.readAttributeHandleSetRegionHandleSetPairVector(noPairs);
  EXPECT_TRUE(noParameters.empty() && noAttributes.empty() && noPairs.empty());

  // A count beyond the bytes reads what is there, then one default element for the used-up buffer, and stops.
  Buffer beyond(native<std::int32_t>(0x40000000) + native<std::uint32_t>(1), 1);
  JniMessageFactory f = beyond.factory();
  rti1516e::ParameterHandleValueMap parameters;
  f.readParameterHandleValueMap(parameters);
  ASSERT_EQ(parameters.size(), 2u);
  EXPECT_EQ(parameters.count(rti1516e::makeParameterHandle(1)), 1u);
  EXPECT_EQ(parameters.count(rti1516e::ParameterHandle()), 1u);
  for (auto const& entry : parameters) EXPECT_EQ(entry.second.size(), 0u);
  rti1516e::AttributeHandleSet attributes;
  f.rewind();
  f.readAttributeHandleSet(attributes);
  EXPECT_EQ(attributes, (rti1516e::AttributeHandleSet{rti1516e::makeAttributeHandle(1), rti1516e::AttributeHandle()}));
  rti1516e::AttributeHandleSetRegionHandleSetPairVector pairs;
  f.rewind();
  f.readAttributeHandleSetRegionHandleSetPairVector(pairs);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, rti1516e::AttributeHandleSet{rti1516e::AttributeHandle()});
  EXPECT_TRUE(pairs[0].second.empty() && pairs[1].first.empty() && pairs[1].second.empty());
}

// A map kept between calls and refilled from each message ends as the map read afresh from it: entries named
// again point at the new bytes in place, the others go, new ones come, duplicates keep their last data.
TEST(JniMessageCodec, ARefilledMapEndsAsTheMapReadAfresh) {
  auto entry = [](std::uint32_t handle, std::string const& bytes) {
    return native<std::uint32_t>(handle) + native<std::int32_t>(static_cast<std::int32_t>(bytes.size())) +
           Bytes(bytes.begin(), bytes.end());
  };
  auto map = [](std::vector<Bytes> const& entries) {
    Bytes bytes = native<std::int32_t>(static_cast<std::int32_t>(entries.size()));
    for (Bytes const& e : entries) bytes = bytes + e;
    return bytes;
  };
  // One message after another into the same kept map.
  std::vector<Bytes> const messages = {
      map({entry(1, "abc"), entry(2, "de")}),
      map({entry(2, "x"), entry(1, "")}),       // the same handles in another order, one empty
      map({entry(1, "y"), entry(1, "z")}),      // a duplicate: its last data; handle 2 goes
      map({entry(3, "new"), entry(1, "old")}),  // one new handle among a kept one
      map({}),                                  // nothing: every entry goes
      map({entry(4, "q")}),
  };
  rti1516e::AttributeHandleValueMap kept;
  rti1516e::ParameterHandleValueMap keptParameters;
  for (Bytes const& message : messages) {
    Buffer in(message);
    JniMessageFactory fresh = in.factory();
    rti1516e::AttributeHandleValueMap expected;
    fresh.readAttributeHandleValueMap(expected);
    JniMessageFactory refilling = in.factory();
    refilling.refillAttributeHandleValueMap(kept);
    EXPECT_FALSE(refilling.refused());
    ASSERT_EQ(kept.size(), expected.size());
    for (auto const& [handle, data] : expected) {
      auto const found = kept.find(handle);
      ASSERT_NE(found, kept.end());
      // In place, at the same bytes as the fresh read.
      EXPECT_EQ(found->second.data(), data.data());
      EXPECT_EQ(found->second.size(), data.size());
    }
    // Both maps consumed the whole message: what follows reads the same.
    EXPECT_EQ(fresh.readInt(), refilling.readInt());
    JniMessageFactory parameters = in.factory();
    parameters.refillParameterHandleValueMap(keptParameters);
    EXPECT_EQ(keptParameters.size(), expected.size());
  }
  // A refused length keeps its entry empty, as a fresh read does, never with the bytes of the last message.
  Buffer cut(native<std::int32_t>(1) + native<std::uint32_t>(4) + native<std::int32_t>(50));
  JniMessageFactory f = cut.factory();
  f.refillAttributeHandleValueMap(kept);
  EXPECT_TRUE(f.refused());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.begin()->first, rti1516e::makeAttributeHandle(4));
  EXPECT_EQ(kept.begin()->second.size(), 0u);
}

TEST(JniMessageCodec, CompositeResultsAreWrittenPartByPart) {
  Bytes const reflect = writtenBy(64, [](JniMessageEncoder& e) {
    e.writeSupplementalReflectInfo(rti1516e::SupplementalReflectInfo(rti1516e::makeFederateHandle(3)));
  });
  EXPECT_EQ(reflect, native<std::int32_t>(1) + native<std::uint32_t>(3) + native<std::int32_t>(0));
  Bytes const restore = writtenBy(64, [](JniMessageEncoder& e) {
    rti1516e::FederateRestoreStatusVector statuses;
    statuses.emplace_back(rti1516e::makeFederateHandle(1), rti1516e::makeFederateHandle(2),
                          rti1516e::FEDERATE_RESTORING);
    e.writeFederateRestoreStatusVector(statuses);
  });
  EXPECT_EQ(restore, native<std::int32_t>(1) + native<std::uint32_t>(1) + native<std::uint32_t>(2) +
                         native<std::int32_t>(rti1516e::FEDERATE_RESTORING));
  // A string that does not fit leaves its count without characters, and the message marked.
  Bytes buffer(10);
  JniMessageEncoder encoder(reinterpret_cast<char*>(buffer.data()), 10);
  encoder.writeString(L"abcd");
  EXPECT_EQ(encoder.written(), 4);
  EXPECT_TRUE(encoder.refused());
}

TEST(JniMessageCodec, EnumerationsOutsideTheirValuesAreRefused) {
  Buffer in(native<std::int32_t>(2) + native<std::int32_t>(7) + native<std::int32_t>(2) + native<std::int32_t>(-1) +
            native<std::int32_t>(5) + native<std::int32_t>(8));
  JniMessageFactory factory = in.factory();
  EXPECT_EQ(factory.readOrderType(), rti1516e::TIMESTAMP);
  EXPECT_FALSE(factory.refused());
  factory.readOrderType();
  EXPECT_TRUE(factory.refused());
  factory.rewind();
  factory.readInt();
  factory.readInt();
  EXPECT_EQ(factory.readTransportationType(), rti1516e::BEST_EFFORT);
  factory.readTransportationType();
  EXPECT_TRUE(factory.refused());
  factory.rewind();
  for (int i = 0; i < 4; ++i) factory.readInt();
  EXPECT_EQ(factory.readResignAction(), rti1516e::NO_ACTION);
  EXPECT_FALSE(factory.refused());
  factory.readResignAction();
  EXPECT_TRUE(factory.refused());
  // A resign action or service group that names no enumerator but that its type holds (up to 7) is read as it
  // stands, for the service to judge; one beyond is refused.
  struct Case {
    int value;
    bool refused;
  };
  for (Case const c : {Case{6, false}, Case{7, false}, Case{8, true}, Case{-1, true}}) {
    Buffer one(native<std::int32_t>(c.value) + native<std::int32_t>(c.value));
    JniMessageFactory values = one.factory();
    rti1516e::ResignAction const action = values.readResignAction();
    EXPECT_EQ(values.refused(), c.refused) << c.value;
    if (!c.refused) EXPECT_EQ(static_cast<int>(action), c.value);
    values.rewind();
    values.readInt();
    rti1516e::ServiceGroup const group = values.readServiceGroup();
    EXPECT_EQ(values.refused(), c.refused) << c.value;
    if (!c.refused) EXPECT_EQ(static_cast<int>(group), c.value);
  }
}

TEST(JniMessageCodec, TheFactorysEncoderComesBackRewound) {
  Bytes buffer(32);
  JniMessageFactory factory(0, buffer.data(), 32);
  JniMessageEncoder* first = factory.getEncoder();
  first->writeInt(1);
  JniMessageEncoder* second = factory.getEncoder();
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->written(), 0);
}
