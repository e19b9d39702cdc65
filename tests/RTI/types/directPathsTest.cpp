// Composites of simple elements encode and decode straight between the octets and the element values;
// those paths must give exactly what the element-by-element paths give, including failures.
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedArray.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAvariableArray.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "rtiTestUtil.h"

using namespace rti1516e;
using rtitest::buf;
using rtitest::bytes;
using rtitest::encoderError;
using rtitest::vld;
typedef std::vector<unsigned char> Bytes;

namespace {

// One field of every fixed-size simple class, with values whose octets differ from their reverse.
HLAfixedRecord everySimpleClass() {
  // The tests address fields by index, 2, 8 and 15, and octets by position, so the order here must
  // stay in step with them. The mixed sizes force padding in several places: the fields take 88
  // octets in all.
  HLAfixedRecord record;
  record.appendElement(HLAoctet('\x01'));
  record.appendElement(HLAinteger64BE(0x0102030405060708LL));
  record.appendElement(HLAboolean(true));
  record.appendElement(HLAinteger16LE(0x0102));
  record.appendElement(HLAASCIIchar('a'));
  record.appendElement(HLAfloat32BE(1.5f));
  record.appendElement(HLAbyte('\x7F'));
  record.appendElement(HLAoctetPairBE(OctetPair('x', 'y')));
  record.appendElement(HLAoctetPairLE(OctetPair('x', 'y')));
  record.appendElement(HLAinteger16BE(-2));
  record.appendElement(HLAinteger32LE(0x01020304));
  record.appendElement(HLAinteger32BE(-5));
  record.appendElement(HLAinteger64LE(0x0102030405060708LL));
  record.appendElement(HLAfloat32LE(-2.25f));
  record.appendElement(HLAfloat64BE(3.75));
  record.appendElement(HLAunicodeChar(L'\x20AC'));
  record.appendElement(HLAfloat64LE(-0.5));
  return record;
}

// The values are multiples of 1000003, so elements differ from each other and, after the first,
// spread over several octets. With three elements the encoding is 4 octets of count, 4 of padding
// and 24 of values.
HLAvariableArray int64Array(size_t n) {
  HLAvariableArray array{HLAinteger64BE()};
  for (size_t i = 0; i < n; ++i) array.addElement(HLAinteger64BE(static_cast<Integer64>(i * 1000003)));
  return array;
}

HLAfixedArray int16FixedArray() {
  HLAfixedArray array(HLAinteger16BE(), 3);
  for (size_t i = 0; i < 3; ++i) array.set(i, HLAinteger16BE(static_cast<Integer16>(0x0101 * (i + 1))));
  return array;
}

// Starting from an empty vector puts the element at position 0, which makes the result comparable
// with encode().
std::vector<char> encodedInto(DataElement const& element) {
  std::vector<char> out;
  element.encodeInto(out);
  return out;
}

// Holds functions and not elements, because decoding changes an element and each check needs a
// fresh one. For variable arrays the blank has another count than the full one, so decoding has to
// grow, shrink or empty it.
struct Composite {
  char const* myName;
  std::function<std::unique_ptr<DataElement>()> myMake;
  // Same structure, other values: what a decode must overwrite.
  std::function<std::unique_ptr<DataElement>()> myBlank;
};

HLAfixedRecord blankOfEverySimpleClass() {
  HLAfixedRecord blank;
  HLAfixedRecord full = everySimpleClass();
  // The clone lives only until the end of the statement, so this relies on appendElement() storing
  // a copy, unlike appendElementPointer().
  for (size_t i = 0; i < full.size(); ++i) blank.appendElement(*full[i].clone());
  // Decoding zeros clears each field without naming its class. The vector is a temporary as well,
  // gone after this line, so the data has to be copied out of it here.
  VariableLengthData zeros(std::vector<char>(full.getEncodedLength(), 0).data(), full.getEncodedLength());
  blank.decode(zeros);
  return blank;
}

Composite const theComposites[] = {
    {"every simple class", [] { return everySimpleClass().clone(); }, [] { return blankOfEverySimpleClass().clone(); }},
    {"empty record", [] { return HLAfixedRecord().clone(); }, [] { return HLAfixedRecord().clone(); }},
    {"variable array, padded", [] { return int64Array(3).clone(); }, [] { return int64Array(1).clone(); }},
    {"variable array, over the stack buffer", [] { return int64Array(100).clone(); },
     [] { return int64Array(0).clone(); }},
    {"empty variable array", [] { return int64Array(0).clone(); }, [] { return int64Array(2).clone(); }},
    {"fixed array", [] { return int16FixedArray().clone(); },
     [] { return HLAfixedArray(HLAinteger16BE(), 3).clone(); }},
};

}  // namespace

TEST(DirectPaths, EveryKindHasItsWireForm) {
  Bytes expected{0x01, 0,    0,    0,    0,    0,    0,    0,    1,    2,    3,    4,
                 5,    6,    7,    8,                                                  // octet, pad, int64BE
                 0,    0,    0,    0x01, 0x02, 0x01, 'a',  0,    0x3F, 0xC0, 0,    0,  // bool, int16LE, char, f32BE
                 0x7F, 0,    'x',  'y',  'y',  'x',  0xFF, 0xFE, 4,    3,    2,    1,
                 0xFF, 0xFF, 0xFF, 0xFB,  // byte .. int32BE
                 0,    0,    0,    0,    8,    7,    6,    5,    4,    3,    2,    1,
                 0,    0,    0x10, 0xC0,  // pad, int64LE, f32LE
                 0,    0,    0,    0,    0x40, 0x0E, 0,    0,    0,    0,    0,    0,
                 0x20, 0xAC, 0,    0,                                                      // pad, f64BE, unicode, pad
                 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0xE0, 0xBF};  // pad, f64LE
  HLAfixedRecord record = everySimpleClass();
  // Writing is checked against literal octets and not by a round trip, since a swapped byte order
  // in both directions would cancel out.
  EXPECT_EQ(expected, bytes(record.encode()));

  HLAfixedRecord back = blankOfEverySimpleClass();
  back.decode(vld(expected));
  EXPECT_EQ(expected, bytes(back.encode()));
  // On the wire this pair is 'y', 'x'; the value read must be back in the caller's order.
  EXPECT_EQ(OctetPair('x', 'y'), static_cast<HLAoctetPairLE const&>(back[8]).get());
  EXPECT_EQ(L'\x20AC', static_cast<HLAunicodeChar const&>(back[15]).get());

  // Any non-zero value reads as true and is written back as 1.
  expected[16] = 0x05;
  // Clearing the last octet leaves the first as the only non-zero one, so a decode that looked at
  // the last octet alone would read false. Written back, the field is 0, 0, 0, 1.
  expected[19] = 0;
  back.decode(vld(expected));
  EXPECT_TRUE(static_cast<HLAboolean const&>(back[2]).get());
  EXPECT_EQ(0x00, bytes(back.encode())[16]);
  EXPECT_EQ(0x01, bytes(back.encode())[19]);
}

TEST(DirectPaths, EncodeDecodeAndOffsetsAgreeWithEncodeInto) {
  for (Composite const& c : theComposites) {
    SCOPED_TRACE(c.myName);
    std::unique_ptr<DataElement> element = c.myMake();
    // The encodeInto() result is the reference that encode(), getEncodedLength() and the decodes
    // below are held to.
    std::vector<char> expected = encodedInto(*element);
    ASSERT_EQ(element->getEncodedLength(), expected.size());
    EXPECT_EQ(bytes(expected), bytes(element->encode()));

    std::unique_ptr<DataElement> back = c.myBlank();
    Bytes trailing(expected.begin(), expected.end());
    trailing.push_back(0xEE);  // octets after the value are ignored
    back->decode(vld(trailing));
    EXPECT_EQ(bytes(expected), bytes(back->encode()));

    // At every start position the layout follows the absolute position, aligned or not.
    for (size_t offset = 1; offset <= 8; ++offset) {
      SCOPED_TRACE(offset);
      std::vector<char> framed(offset, '\x55');
      element->encodeInto(framed);
      // The end is taken before slack is added: decodeFrom() must return the position after the
      // value, not the end of the buffer.
      size_t end = framed.size();
      // Slack after the value lets the direct paths run from an unaligned start, too.
      std::vector<char> slack(framed);
      slack.insert(slack.end(), 8, '\x66');
      for (std::vector<char> const* input : {&framed, &slack}) {
        std::unique_ptr<DataElement> blank = c.myBlank();
        EXPECT_EQ(end, blank->decodeFrom(*input, offset));
        // Encoding again behind an equal prefix repeats the same padding, so the whole buffers can
        // be compared, not just the values.
        std::vector<char> again(offset, '\x55');
        blank->encodeInto(again);
        EXPECT_EQ(framed, again);
      }
    }
  }
}

TEST(DirectPaths, ShortDataFailsAndLeavesTheCompositeUnchanged) {
  struct Case {
    char const* myName;
    std::function<std::unique_ptr<DataElement>()> myMake;
    Bytes myData;
    wchar_t const* myError;
  };
  // Each row stops short at another point. The record needs 88 octets and gets 87, so all fields
  // but the last could be read. Three int64 elements need 4 + 4 + 24 = 32 octets and get 24; one
  // element needs 16 and gets 8. The fixed array needs 6 and gets 5. A missing count is reported
  // with other letter case than missing elements.
  Case const cases[] = {
      {"record one octet short", [] { return everySimpleClass().clone(); }, Bytes(87, 0), L"Invalid Index."},
      {"record empty", [] { return everySimpleClass().clone(); }, Bytes(), L"Invalid Index."},
      {"variable array missing an element", [] { return int64Array(1).clone(); },
       Bytes{0, 0, 0, 3, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}, L"Invalid Index."},
      {"variable array without its count", [] { return int64Array(1).clone(); }, Bytes{0, 0, 0}, L"Invalid index."},
      {"variable array without the padding", [] { return int64Array(1).clone(); }, Bytes{0, 0, 0, 1, 0, 0, 0, 0},
       L"Invalid Index."},
      {"fixed array one octet short", [] { return int16FixedArray().clone(); }, Bytes{9, 9, 9, 9, 9},
       L"Invalid Index."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.myName);
    std::unique_ptr<DataElement> element = c.myMake();
    // The encoding stands for the whole state of the element. It is compared after each of the two
    // failing calls, as both work on the same element and the second must find it as it was.
    Bytes before = bytes(element->encode());
    EXPECT_EQ(c.myError, encoderError([&] { element->decode(vld(c.myData)); }));
    EXPECT_EQ(before, bytes(element->encode()));
    EXPECT_EQ(c.myError, encoderError([&] { element->decodeFrom(buf(c.myData), 0); }));
    EXPECT_EQ(before, bytes(element->encode()));
  }
}

TEST(DirectPaths, BindingsAreFollowedAtEveryUse) {
  Integer32 first = 1;
  Integer32 second = 2;
  // The element stores no value of its own here but works on the variable, which therefore has to
  // outlive it.
  HLAinteger32BE callers(&first);
  HLAfixedRecord record;
  record.appendElement(HLAinteger16BE(7));
  record.appendElementPointer(&callers);

  // The first field takes two octets, two of padding follow, and the integer at position 4 goes
  // through the caller's element into the variable.
  record.decode(vld({0, 8, 0, 0, 0, 0, 0, 9}));
  EXPECT_EQ(9, first);
  // Rebinding the caller's element after it joined the record: the record follows the new variable.
  callers.setDataPointer(&second);
  EXPECT_EQ((Bytes{0, 8, 0, 0, 0, 0, 0, 2}), bytes(record.encode()));
  record.decode(vld({0, 8, 0, 0, 0, 0, 0, 5}));
  // The 9 from the first decode must survive: after the rebinding nothing may write through the
  // old address.
  EXPECT_EQ(9, first);
  EXPECT_EQ(5, second);

  // A copy of a bound element shares its binding, also as a record's own field.
  Integer64 shared = 0;
  HLAfixedRecord owning;
  // The temporary is gone after this line, but the copy in the record still points to the
  // variable, as the decode of 3 shows.
  owning.appendElement(HLAinteger64LE(&shared));
  owning.decode(vld({3, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(3, shared);

  // A field replaced by the caller's element takes the decoded value there.
  Integer32 third = 0;
  HLAinteger32BE replacement(&third);
  HLAfixedArray array(HLAinteger32BE(), 2);
  // Only element 1 is bound; element 0 remains the array's own, so one decode has to write to both
  // kinds of place, 1 into the array and 4 into the variable.
  array.setElementPointer(1, &replacement);
  array.decode(vld({0, 0, 0, 1, 0, 0, 0, 4}));
  EXPECT_EQ(4, third);
  EXPECT_EQ(1, static_cast<HLAinteger32BE const&>(array[0]).get());
}
