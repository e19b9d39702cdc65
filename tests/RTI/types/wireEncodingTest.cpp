// Byte-exact encodings of the standard's data representations, as a federate sees them: only the standard
// headers are included.
#include <RTI/RTI1516.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedArray.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAopaqueData.h>
#include <RTI/encoding/HLAvariableArray.h>
#include <RTI/encoding/HLAvariantRecord.h>
#include <gtest/gtest.h>

#include "rtiTestUtil.h"

using namespace rti1516e;
using rtitest::bytes;
using rtitest::vld;
// Unsigned, so that a value such as 0xFF fits in a braced list without a narrowing error.
typedef std::vector<unsigned char> Bytes;

namespace {
// The bytes come from the encoder itself, so tests built on this check where a float stands in the
// layout, not how it is encoded. The literal bytes for 1.0 in the octet order test cover that.
Bytes float64BE(double v) {
  HLAfloat64BE f(v);
  return bytes(f.encode());
}
Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (Bytes const& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
}  // namespace

TEST(WireEncoding, FixedRecordOfOctetAndFloatPadsToTheFloat) {
  HLAfixedRecord record;
  record.appendElement(HLAoctet('\x7A'));
  record.appendElement(HLAfloat64BE(1.5));
  EXPECT_EQ(8u, record.getOctetBoundary());
  EXPECT_EQ(16u, record.getEncodedLength());
  // The octet takes offset 0 and the float must start at a multiple of 8, so seven zero octets
  // stand between them: 1 + 7 + 8 = 16.
  Bytes expected = concat({{0x7A, 0, 0, 0, 0, 0, 0, 0}, float64BE(1.5)});
  EXPECT_EQ(expected, bytes(record.encode()));

  HLAfixedRecord decoded;
  // The receiving record needs elements of the same types in the same order before it decodes, as
  // the bytes carry no type information. The values here are placeholders that decode overwrites.
  decoded.appendElement(HLAoctet());
  decoded.appendElement(HLAfloat64BE());
  decoded.decode(vld(expected));
  EXPECT_EQ('\x7A', static_cast<HLAoctet const&>(decoded.get(0)).get());
  EXPECT_EQ(1.5, static_cast<HLAfloat64BE const&>(decoded.get(1)).get());
}

TEST(WireEncoding, VariableArraysCarryCountAndPadding) {
  HLAvariableArray floats{HLAfloat64BE()};
  floats.addElement(HLAfloat64BE(1.0));
  floats.addElement(HLAfloat64BE(-2.0));
  // The count 2 takes four octets, and four zeros bring the first float to offset 8, which gives 8
  // + 8 + 8 = 24 in all. The octet array below needs no padding, so its elements follow the count
  // directly.
  Bytes expected = concat({{0, 0, 0, 2, 0, 0, 0, 0}, float64BE(1.0), float64BE(-2.0)});
  EXPECT_EQ(24u, floats.getEncodedLength());
  EXPECT_EQ(expected, bytes(floats.encode()));

  HLAvariableArray octets{HLAoctet()};
  octets.addElement(HLAoctet(0x41));
  octets.addElement(HLAoctet(0x42));
  EXPECT_EQ((Bytes{0, 0, 0, 2, 0x41, 0x42}), bytes(octets.encode()));

  HLAvariableArray back{HLAfloat64BE()};
  back.decode(vld(expected));
  ASSERT_EQ(2u, back.size());
  EXPECT_EQ(-2.0, static_cast<HLAfloat64BE const&>(back[1]).get());
  // Encoding the decoded array again must give the same octets, padding included.
  EXPECT_EQ(expected, bytes(back.encode()));

  // An array without elements still sends its count of 0. Both ways of encoding must give these
  // four octets.
  HLAvariableArray empty{HLAoctet()};
  EXPECT_EQ((Bytes{0, 0, 0, 0}), bytes(empty.encode()));
  std::vector<char> appended;
  empty.encodeInto(appended);
  EXPECT_EQ((Bytes{0, 0, 0, 0}), bytes(appended));
}

TEST(WireEncoding, StringsAndOpaqueData) {
  HLAASCIIstring abc(std::string("abc"));
  EXPECT_EQ((Bytes{0, 0, 0, 3, 0x61, 0x62, 0x63}), bytes(abc.encode()));
  // Four octets of count and three characters. The boundary of 4 comes from the count, as the
  // characters could stand anywhere.
  EXPECT_EQ(7u, abc.getEncodedLength());
  EXPECT_EQ(4u, abc.getOctetBoundary());
  HLAASCIIstring abcBack;
  abcBack.decode(abc.encode());
  EXPECT_EQ("abc", abcBack.get());

  HLAunicodeString euro(std::wstring(L"A\x20AC"));
  // The count is in characters, not octets: 2 for the four octets that follow. Each character is
  // two octets, the high one first, so 0x20AC becomes 20 AC.
  EXPECT_EQ((Bytes{0, 0, 0, 2, 0x00, 0x41, 0x20, 0xAC}), bytes(euro.encode()));
  HLAunicodeString euroBack;
  euroBack.decode(euro.encode());
  EXPECT_EQ(std::wstring(L"A\x20AC"), euroBack.get());

  char const raw[] = {1, 2, 3};
  HLAopaqueData opaque(raw, 3);
  // Laid out like a variable array of octets: a four-octet count, then the raw bytes without
  // padding.
  EXPECT_EQ((Bytes{0, 0, 0, 3, 1, 2, 3}), bytes(opaque.encode()));
  EXPECT_EQ((Bytes{0, 0, 0, 0}), bytes(HLAopaqueData().encode()));
}

TEST(WireEncoding, VariantRecordEncodesDiscriminantAndActiveAlternative) {
  HLAvariantRecord variant{HLAinteger32BE()};
  variant.addVariant(HLAinteger32BE(1), HLAfloat64BE(2.5));
  variant.addVariant(HLAinteger32BE(2), HLAoctet('\x55'));

  // The last added discriminant is active. The boundary is the largest of all, whichever is active.
  EXPECT_EQ((Bytes{0, 0, 0, 2, 0x55}), bytes(variant.encode()));
  // The boundary is 8 because of the float alternative, yet the octet alternative above follows
  // the discriminant without padding. Padding depends on the active alternative alone.
  EXPECT_EQ(8u, variant.getOctetBoundary());

  variant.setDiscriminant(HLAinteger32BE(1));
  // With the float active, four zeros follow the four-octet discriminant so that the float starts
  // at offset 8: 4 + 4 + 8 = 16.
  Bytes expected = concat({{0, 0, 0, 1, 0, 0, 0, 0}, float64BE(2.5)});
  EXPECT_EQ(16u, variant.getEncodedLength());
  EXPECT_EQ(8u, variant.getOctetBoundary());
  EXPECT_EQ(expected, bytes(variant.encode()));

  HLAvariantRecord back{HLAinteger32BE()};
  back.addVariant(HLAinteger32BE(1), HLAfloat64BE());
  back.addVariant(HLAinteger32BE(2), HLAoctet());
  // Discriminant 2 was added last and is active before this call. The decoded discriminant 1 must
  // switch the record to the float alternative.
  back.decode(vld(expected));
  EXPECT_EQ(1, static_cast<HLAinteger32BE const&>(back.getDiscriminant()).get());
  EXPECT_EQ(2.5, static_cast<HLAfloat64BE const&>(back.getVariant()).get());

  // The same object decodes again with the other discriminant, so nothing of the earlier float
  // alternative may remain active.
  back.decode(vld({0, 0, 0, 2, 0x66}));
  EXPECT_EQ('\x66', static_cast<HLAoctet const&>(back.getVariant()).get());
}

TEST(WireEncoding, SimpleElementsHaveTheirOwnOctetOrder) {
  // The encodings are made while the table is built, so the loop only compares. Values such as
  // 0x01020304 have a different octet in each place, which makes a wrong order visible.
  struct Case {
    char const* name;
    Bytes encoded;
    Bytes expected;
  } const cases[] = {
      {"int16BE -2", bytes(HLAinteger16BE(-2).encode()), {0xFF, 0xFE}},
      {"int16LE -2", bytes(HLAinteger16LE(-2).encode()), {0xFE, 0xFF}},
      {"int32BE", bytes(HLAinteger32BE(0x01020304).encode()), {1, 2, 3, 4}},
      {"int32LE", bytes(HLAinteger32LE(0x01020304).encode()), {4, 3, 2, 1}},
      {"int64BE 1", bytes(HLAinteger64BE(1).encode()), {0, 0, 0, 0, 0, 0, 0, 1}},
      {"int64LE 1", bytes(HLAinteger64LE(1).encode()), {1, 0, 0, 0, 0, 0, 0, 0}},
      {"float32BE 1", bytes(HLAfloat32BE(1.0f).encode()), {0x3F, 0x80, 0, 0}},
      {"float32LE 1", bytes(HLAfloat32LE(1.0f).encode()), {0, 0, 0x80, 0x3F}},
      {"float64BE 1", bytes(HLAfloat64BE(1.0).encode()), {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
      {"float64LE 1", bytes(HLAfloat64LE(1.0).encode()), {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"octetPairBE", bytes(HLAoctetPairBE(OctetPair(0x41, 0x42)).encode()), {0x41, 0x42}},
      {"octetPairLE", bytes(HLAoctetPairLE(OctetPair(0x41, 0x42)).encode()), {0x42, 0x41}},
      {"boolean", bytes(HLAboolean(true).encode()), {0, 0, 0, 1}},
      {"boolean false", bytes(HLAboolean(false).encode()), {0, 0, 0, 0}},
      {"unicodeChar", bytes(HLAunicodeChar(L'\x20AC').encode()), {0x20, 0xAC}},
  };
  for (Case const& c : cases) EXPECT_EQ(c.expected, c.encoded) << c.name;
}
