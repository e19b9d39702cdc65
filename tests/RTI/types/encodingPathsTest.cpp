// The shortcuts the helpers take (decoding in place, per-thread scratch buffers) must give the same
// results as the plain paths.
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAvariableArray.h>
#include <gtest/gtest.h>

#include "rtiTestUtil.h"

using namespace rti1516e;
using rtitest::buf;
using rtitest::bytes;
using rtitest::encoderError;
using rtitest::vld;
typedef std::vector<unsigned char> Bytes;

TEST(EncodingPaths, VariableArrayDecodesShorterAndLongerInPlace) {
  HLAvariableArray array{HLAinteger16BE()};
  array.decode(vld({0, 0, 0, 3, 0, 1, 0, 2, 0, 3}));
  ASSERT_EQ(3u, array.size());
  // Going from three elements to one must drop the other two, or the size and the encoding checked
  // next would still show them.
  array.decode(vld({0, 0, 0, 1, 0, 9}));
  ASSERT_EQ(1u, array.size());
  EXPECT_EQ(9, static_cast<HLAinteger16BE const&>(array[0]).get());
  EXPECT_EQ((Bytes{0, 0, 0, 1, 0, 9}), bytes(array.encode()));

  // Elements bound by pointer are dropped by a decode, never written.
  HLAinteger16BE callers(5);
  // The array now holds one element of its own and the bound one, so the count of 2 decoded next
  // equals its size. Merely refilling the slots would write 8 into callers.
  array.addElementPointer(&callers);
  array.decode(vld({0, 0, 0, 2, 0, 7, 0, 8}));
  EXPECT_EQ(5, callers.get());
  EXPECT_EQ(8, static_cast<HLAinteger16BE const&>(array[1]).get());
  EXPECT_NE(&callers, &array[1]);
}

TEST(EncodingPaths, PaddingFollowsAbsolutePositions) {
  // 8-octet elements after a 4-octet count start at the next multiple of 8 of the buffer, not of the array.
  HLAvariableArray array{HLAinteger64BE()};
  // The count fills octets 0 to 3, the padding 4 to 7 may hold anything, and the element fills 8
  // to 15.
  EXPECT_EQ(16u, array.decodeFrom(buf({0, 0, 0, 1, 0xEE, 0xEE, 0xEE, 0xEE, 0, 0, 0, 0, 0, 0, 0, 2}), 0));
  EXPECT_EQ(2, static_cast<HLAinteger64BE const&>(array[0]).get());
  // Here the count ends at 8, so no padding follows. Measured from the array's own start, the
  // element would begin at 12 and run past the buffer.
  EXPECT_EQ(16u, array.decodeFrom(buf({'x', 'x', 'x', 'x', 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3}), 4));
  EXPECT_EQ(3, static_cast<HLAinteger64BE const&>(array[0]).get());

  HLAfixedRecord record;
  record.appendElement(HLAoctet());
  record.appendElement(HLAfloat64BE());
  // Read from 1, the octet ends at 2, which rounds up to 8 for the float, and that ends at 16.
  std::vector<char> shifted(16, 0);
  shifted[1] = 'q';
  shifted[15] = 1;
  EXPECT_EQ(16u, record.decodeFrom(shifted, 1));
  EXPECT_EQ('q', static_cast<HLAoctet const&>(record[0]).get());
  // From 9 the float would start at 16, the end of the buffer. The octet at 9 is readable and
  // holds 0, so finding 'q' afterwards shows that a failed decode keeps no field.
  EXPECT_EQ(L"Invalid Index.", encoderError([&] { record.decodeFrom(shifted, 9); }));
  EXPECT_EQ('q', static_cast<HLAoctet const&>(record[0]).get());
}

namespace {
// A federate's own element that encodes and decodes another helper inside its own operations.
class Wrapped : public HLAinteger32BE {
 public:
  using HLAinteger32BE::HLAinteger32BE;
  // The record stores a clone, and one made as the base type would lose both overrides below.
  std::unique_ptr<DataElement> clone() const override { return std::unique_ptr<DataElement>(new Wrapped(*this)); }
  // This runs while the outer record is still encoding, so the inner encode must not disturb the
  // octets already gathered in buffer.
  void encodeInto(std::vector<Octet>& buffer) const override {
    HLAfixedRecord inner;
    inner.appendElement(HLAinteger32BE(get()));
    VariableLengthData data = inner.encode();
    appendBytes(buffer, data.data(), data.size());
  }
  size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) override {
    if (index + 4 > buffer.size()) throw EncoderException(L"Invalid index.");
    HLAfixedRecord inner;
    inner.appendElement(HLAinteger32BE());
    inner.decode(VariableLengthData(&buffer[index], 4));
    set(static_cast<HLAinteger32BE const&>(inner[0]).get());
    return index + 4;
  }
};
}  // namespace

TEST(EncodingPaths, NestedUseOfTheScratchBuffers) {
  HLAfixedRecord outer;
  outer.appendElement(Wrapped(0x01020304));
  outer.appendElement(HLAinteger32BE(5));
  Bytes expected{1, 2, 3, 4, 0, 0, 0, 5};
  EXPECT_EQ(expected, bytes(outer.encode()));

  HLAfixedRecord back(outer);
  back.decode(vld({9, 8, 7, 6, 0, 0, 0, 4}));
  EXPECT_EQ(0x09080706, static_cast<HLAinteger32BE const&>(back[0]).get());
  EXPECT_EQ(4, static_cast<HLAinteger32BE const&>(back[1]).get());
  // The first element fits and decodes to 0x01020304, then the second needs octets 4 to 7 of only
  // 6. The record must still hold the earlier value.
  EXPECT_EQ(L"Invalid index.", encoderError([&] { back.decode(vld({1, 2, 3, 4, 0, 0})); }));
  EXPECT_EQ(0x09080706, static_cast<HLAinteger32BE const&>(back[0]).get());
}

namespace {
// A federate's subclass that changes the encoding: composites must use its own operations.
class Reversed : public HLAinteger16BE {
 public:
  using HLAinteger16BE::HLAinteger16BE;
  std::unique_ptr<DataElement> clone() const override { return std::unique_ptr<DataElement>(new Reversed(*this)); }
  // 0x0102 is written as 02 01. A composite that took the element for a plain HLAinteger16BE would
  // write 01 02.
  void encodeInto(std::vector<Octet>& buffer) const override { HLAinteger16LE(get()).encodeInto(buffer); }
  size_t decodeFrom(std::vector<Octet> const& buffer, size_t index) override {
    HLAinteger16LE value;
    size_t next = value.decodeFrom(buffer, index);
    set(value.get());
    return next;
  }
};
}  // namespace

TEST(EncodingPaths, SubclassesKeepTheirOwnEncoding) {
  HLAvariableArray array{Reversed()};
  array.addElement(Reversed(0x0102));
  EXPECT_EQ((Bytes{0, 0, 0, 1, 0x02, 0x01}), bytes(array.encode()));
  // The count stays big-endian and only the element is swapped: 04 03 reads as 0x0304.
  array.decode(vld({0, 0, 0, 1, 0x04, 0x03}));
  EXPECT_EQ(0x0304, static_cast<Reversed const&>(array[0]).get());

  HLAfixedRecord record;
  record.appendElement(Reversed(0x0506));
  EXPECT_EQ((Bytes{0x06, 0x05}), bytes(record.encode()));
}
