/*
 * Drives the array and record helpers through encode, decode and element access, and compares the
 * results with literal octets and exact error texts. Elements are either copied into a composite
 * or attached by pointer; an attached element stays the caller's, so writes through the composite
 * show up in it and its own changes show up in the next encoding. The failure cases share one
 * pattern: fill the composite, give it short data, then check that the old values, the caller's
 * included, are still there. The error texts differ in wording and letter case from call to call,
 * so they are compared literally.
 */
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedArray.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAvariableArray.h>
#include <RTI/encoding/HLAvariantRecord.h>
#include <gtest/gtest.h>

#include "rtiTestUtil.h"

using namespace rti1516e;
using rtitest::buf;
using rtitest::bytes;
using rtitest::encoderError;
using rtitest::vld;
typedef std::vector<unsigned char> Bytes;

namespace {
// The cast is unchecked, so both overloads may be used only on arrays whose elements are
// HLAinteger32BE.
Integer32 int32At(HLAvariableArray const& a, size_t i) { return static_cast<HLAinteger32BE const&>(a[i]).get(); }
Integer32 int32At(HLAfixedArray const& a, size_t i) { return static_cast<HLAinteger32BE const&>(a[i]).get(); }
}  // namespace

TEST(Arrays, FixedArrayLayoutAndPadding) {
  HLAfixedArray ints(HLAinteger32BE(), 3);
  EXPECT_EQ(3u, ints.size());
  EXPECT_EQ(4u, ints.getOctetBoundary());
  EXPECT_EQ(12u, ints.getEncodedLength());
  ints.set(1, HLAinteger32BE(0x0102));
  // Element 1 starts at 1 * 4, so 0x0102 lands in octets 4 to 7 as 0, 0, 1, 2; the untouched
  // elements keep the zero of the prototype.
  EXPECT_EQ((Bytes{0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0}), bytes(ints.encode()));

  HLAfixedRecord record;
  // The prototype gives its value as well as its type, so all three octets start as 0x11. They end
  // at position 3, and one octet of padding brings the integer to position 4.
  record.appendElement(HLAfixedArray(HLAoctet('\x11'), 3));
  record.appendElement(HLAinteger32BE(5));
  EXPECT_EQ((Bytes{0x11, 0x11, 0x11, 0, 0, 0, 0, 5}), bytes(record.encode()));
}

TEST(Arrays, IndexAndTypeChecks) {
  HLAfixedArray fixed(HLAinteger32BE(), 2);
  HLAvariableArray variable{HLAinteger32BE()};
  variable.addElement(HLAinteger32BE(1));
  HLAinteger32BE callers;
  HLAfloat64BE wrong;

  // Each kind of refusal has its own text, and the same mistake can read differently per call:
  // index 2 is "IndexOutOfBounds" from set() but "Invalid index." from setElementPointer().
  EXPECT_EQ(L"InvalidElementType", encoderError([&] { fixed.set(0, wrong); }));
  EXPECT_EQ(L"IndexOutOfBounds", encoderError([&] { fixed.set(2, callers); }));
  EXPECT_EQ(L"IndexOutOfBounds", encoderError([&] { fixed.get(2); }));
  EXPECT_EQ(L"Invalid index.", encoderError([&] { fixed.setElementPointer(2, &callers); }));
  EXPECT_EQ(L"Element is NULL.", encoderError([&] { fixed.setElementPointer(0, nullptr); }));
  EXPECT_EQ(L"Prototype Mismatch.", encoderError([&] { fixed.setElementPointer(0, &wrong); }));

  EXPECT_EQ(L"Prototype Mismatch.", encoderError([&] { variable.set(0, wrong); }));
  EXPECT_EQ(L"IndexOutOfBounds", encoderError([&] { variable.set(1, callers); }));
  EXPECT_EQ(L"IndexOutOfBounds", encoderError([&] { variable[1]; }));
  EXPECT_EQ(L"Prototype mismatch.", encoderError([&] { variable.addElement(wrong); }));
  EXPECT_EQ(L"dataElement is NULL.", encoderError([&] { variable.addElementPointer(nullptr); }));
  EXPECT_EQ(L"Prototype Mismatch.", encoderError([&] { variable.addElementPointer(&wrong); }));
  // None of the refused calls may have added or overwritten anything, so the one element still
  // holds 1.
  EXPECT_EQ(1u, variable.size());
  EXPECT_EQ(1, int32At(variable, 0));

  // For fixed arrays the type is that of the element and not the size: 2 and 7 integers match,
  // while the other byte order does not.
  EXPECT_TRUE(fixed.isSameTypeAs(HLAfixedArray(HLAinteger32BE(), 7)));
  EXPECT_FALSE(fixed.isSameTypeAs(HLAfixedArray(HLAinteger32LE(), 2)));
  EXPECT_FALSE(fixed.isSameTypeAs(variable));
  EXPECT_FALSE(fixed.isSameTypeAs(callers));
}

TEST(Arrays, HugeCountFailsAtOnceAndKeepsTheArray) {
  HLAvariableArray array{HLAinteger32BE()};
  array.addElement(HLAinteger32BE(5));
  // A count of 0x7FFFFFFF is followed by only four octets. The next line asks for two elements,
  // eight octets, with six present, and the one after is too short for the count itself. Each must
  // fail before the held element is replaced.
  EXPECT_EQ(L"Invalid index.", encoderError([&] { array.decode(vld({0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1})); }));
  EXPECT_EQ(L"Invalid index.", encoderError([&] { array.decode(vld({0, 0, 0, 2, 0, 0, 0, 1, 0, 0})); }));
  EXPECT_EQ(L"Invalid index.", encoderError([&] { array.decode(vld({0, 0})); }));
  ASSERT_EQ(1u, array.size());
  EXPECT_EQ(5, int32At(array, 0));

  // As a signed 32-bit count these octets are -1. That is taken as an empty array and not refused,
  // so the held element goes and only the four octets of the count remain.
  array.decode(vld({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(0u, array.size());
  EXPECT_EQ(4u, array.getEncodedLength());
}

TEST(Arrays, FailedDecodeLeavesFixedArrayUnchanged) {
  HLAfixedArray array(HLAinteger32BE(), 2);
  array.set(0, HLAinteger32BE(1));
  array.set(1, HLAinteger32BE(2));
  HLAinteger32BE callers(3);
  array.setElementPointer(1, &callers);
  // The first element could be read as 9, but the second has two octets of its four. Neither the
  // array's own element nor the caller's may keep anything from the attempt.
  EXPECT_EQ(L"Invalid index.", encoderError([&] { array.decode(vld({0, 0, 0, 9, 0, 0})); }));
  EXPECT_EQ(1, int32At(array, 0));
  EXPECT_EQ(3, callers.get());
}

TEST(Arrays, CallersElementsFollowTheirOwner) {
  HLAinteger32BE callers(7);
  HLAinteger32BE other(1);
  {
    HLAfixedArray array(HLAinteger32BE(), 2);
    // From here the array works on the caller's object itself: a set() on either side is seen by
    // the other. Both callers' elements are declared outside the block because they must outlive
    // the array.
    array.setElementPointer(1, &callers);
    callers.set(8);
    EXPECT_EQ((Bytes{0, 0, 0, 0, 0, 0, 0, 8}), bytes(array.encode()));
    array.set(1, HLAinteger32BE(9));
    EXPECT_EQ(9, callers.get());
    // Attaching another element only changes which object the array refers to; the one let go
    // keeps its 9, also after the array is destroyed.
    array.setElementPointer(1, &other);
    EXPECT_EQ(1, int32At(array, 1));
  }
  EXPECT_EQ(9, callers.get());
}

TEST(Arrays, BoundStringChangesLengthBehindTheArray) {
  std::string text("ab");
  HLAASCIIstring element(&text);
  HLAvariableArray array{HLAASCIIstring()};
  array.addElementPointer(&element);
  // Four octets for the array's count, four for the string's and two characters make 10; six
  // characters make 14. The text changes without any call on the array, so a length remembered
  // from earlier would be wrong here.
  EXPECT_EQ(10u, array.getEncodedLength());
  text = "abcdef";
  EXPECT_EQ(14u, array.getEncodedLength());
  EXPECT_EQ(14u, array.encode().size());
}

TEST(Records, FixedRecordChecksAndBoundary) {
  HLAfixedRecord empty;
  EXPECT_EQ(0u, empty.size());
  EXPECT_EQ(0u, empty.getOctetBoundary());
  EXPECT_EQ(0u, empty.encode().size());

  HLAfixedRecord record;
  record.appendElement(HLAoctet('a'));
  record.appendElement(HLAoctet('b'));
  EXPECT_EQ(1u, record.getOctetBoundary());
  EXPECT_EQ(L"IndexOutOfBounds", encoderError([&] { record.get(2); }));
  EXPECT_EQ(L"InvalidElementType", encoderError([&] { record.set(0, HLAinteger32BE()); }));
  EXPECT_EQ(L"dataElement is NULL.", encoderError([&] { record.appendElementPointer(nullptr); }));

  // A caller's field whose boundary changes changes the record's.
  HLAvariantRecord variant{HLAoctet()};
  variant.addVariant(HLAoctet(1), HLAoctet());
  HLAfixedRecord outer;
  outer.appendElementPointer(&variant);
  EXPECT_EQ(1u, outer.getOctetBoundary());
  variant.addVariant(HLAoctet(2), HLAfloat64BE());
  EXPECT_EQ(8u, outer.getOctetBoundary());
  // The alternative added last is active: one octet of discriminant, seven of padding and the
  // eight of the float make 16.
  EXPECT_EQ(16u, outer.getEncodedLength());
  variant.setDiscriminant(HLAoctet(1));
  // The boundary covers all alternatives, but the length follows the active one: with the octet
  // active no padding is needed, so 1 + 1 = 2.
  EXPECT_EQ(8u, outer.getOctetBoundary());
  EXPECT_EQ(2u, outer.getEncodedLength());
}

TEST(Records, NestedRecordIsPaddedToItsOwnBoundary) {
  HLAfixedRecord inner;
  inner.appendElement(HLAinteger32BE(1));
  HLAfixedRecord outer;
  outer.appendElement(HLAoctet('x'));
  outer.appendElement(inner);
  EXPECT_EQ(4u, outer.getOctetBoundary());
  // The inner record takes the boundary of its largest field, 4, so three octets of padding follow
  // the 'x'.
  EXPECT_EQ((Bytes{'x', 0, 0, 0, 0, 0, 0, 1}), bytes(outer.encode()));

  HLAfixedRecord back(outer);
  back.decode(vld({'y', 0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ('y', static_cast<HLAoctet const&>(back[0]).get());
  HLAfixedRecord const& innerBack = static_cast<HLAfixedRecord const&>(back[1]);
  EXPECT_EQ(2, static_cast<HLAinteger32BE const&>(innerBack[0]).get());
}

TEST(Records, FailedDecodeLeavesTheRecordUnchanged) {
  HLAfixedRecord record;
  record.appendElement(HLAinteger32BE(10));
  std::string callers("keep");
  HLAASCIIstring text(&callers);
  record.appendElementPointer(&text);
  // The integer reads well as 1, then the string announces nine characters and only one is there.
  // The integer must go back to 10, and the bound std::string must not have been touched.
  EXPECT_EQ(L"Invalid Index.", encoderError([&] { record.decode(vld({0, 0, 0, 1, 0, 0, 0, 9, 'a'})); }));
  EXPECT_EQ(10, static_cast<HLAinteger32BE const&>(record[0]).get());
  EXPECT_EQ("keep", callers);
  EXPECT_EQ(L"Invalid index.", encoderError([&] { record.decode(vld({0, 0})); }));
  EXPECT_EQ(10, static_cast<HLAinteger32BE const&>(record[0]).get());
}

TEST(Records, VariantDiscriminantErrors) {
  HLAvariantRecord variant{HLAinteger32BE()};
  variant.addVariant(HLAinteger32BE(1), HLAfloat64BE(1.0));
  // Refusing the duplicate must also keep the first alternative, which the next line reads back as
  // 1.0.
  EXPECT_EQ(L"DiscriminantAlreadyExists", encoderError([&] { variant.addVariant(HLAinteger32BE(1), HLAoctet()); }));
  EXPECT_EQ(1.0, static_cast<HLAfloat64BE const&>(variant.getVariant()).get());
  EXPECT_EQ(L"InvalidElementType", encoderError([&] { variant.addVariant(HLAinteger16BE(2), HLAoctet()); }));
  EXPECT_EQ(L"UnknownDiscriminant", encoderError([&] { variant.setVariant(HLAinteger32BE(3), HLAfloat64BE()); }));
  EXPECT_EQ(L"InvalidElementType", encoderError([&] { variant.setVariant(HLAinteger64BE(1), HLAfloat64BE()); }));
  EXPECT_EQ(L"InvalidElementType", encoderError([&] { variant.setVariant(HLAinteger32BE(1), HLAoctet()); }));
  // A discriminant of another class throws here, whereas one of the right class without an
  // alternative, such as 5 below, simply gives false.
  EXPECT_EQ(L"InvalidElementType", encoderError([&] { variant.isSameTypeAs(HLAoctet(), HLAoctet()); }));
  EXPECT_TRUE(variant.isSameTypeAs(HLAinteger32BE(1), HLAfloat64BE()));
  EXPECT_FALSE(variant.isSameTypeAs(HLAinteger32BE(5), HLAfloat64BE()));

  // A discriminant without an alternative is accepted and encodes as its own four octets; only
  // asking for the alternative fails.
  variant.setDiscriminant(HLAinteger32BE(5));
  EXPECT_EQ(L"UnknownDiscriminant", encoderError([&] { variant.getVariant(); }));
  EXPECT_EQ((Bytes{0, 0, 0, 5}), bytes(variant.encode()));
}

TEST(Records, VariantDecodeWithoutAlternativeKeepsReadingInPlace) {
  HLAvariantRecord variant{HLAinteger32BE()};
  variant.addVariant(HLAinteger32BE(1), HLAfloat64BE());
  HLAfixedRecord outer;
  outer.appendElementPointer(&variant);
  outer.appendElement(HLAoctet());
  // No alternative belongs to 4, so nothing is read or skipped after the discriminant and the
  // record's next field takes the octet at position 4.
  outer.decode(vld({0, 0, 0, 4, 0x5A}));
  EXPECT_EQ(4, static_cast<HLAinteger32BE const&>(variant.getDiscriminant()).get());
  EXPECT_EQ('\x5A', static_cast<HLAoctet const&>(outer[1]).get());

  // A short alternative restores the whole variant, discriminant included.
  variant.setDiscriminant(HLAinteger32BE(4));
  // Discriminant 1 selects the float, which starts at position 8 after four octets of padding and
  // finds two octets there.
  EXPECT_EQ(L"Invalid Index.", encoderError([&] { variant.decode(vld({0, 0, 0, 1, 0, 0, 0, 0, 1, 2})); }));
  EXPECT_EQ(4, static_cast<HLAinteger32BE const&>(variant.getDiscriminant()).get());

  // So does a composite alternative that runs short, whether it is the variant's own or the caller's.
  HLAfixedRecord pair;
  pair.appendElement(HLAinteger32BE(1));
  pair.appendElement(HLAinteger32BE(2));
  HLAfixedRecord callers(pair);
  HLAvariantRecord composite{HLAoctet()};
  composite.addVariant(HLAoctet(1), pair);
  composite.addVariantPointer(HLAoctet(2), &callers);
  // The first integer of the pair reads as 7 before the second runs out. Both the 7 and the new
  // discriminant must be undone, so 2, active since it was added last, stays active.
  for (char key : {1, 2}) {
    EXPECT_EQ(L"Invalid index.", encoderError([&] {
                composite.decode(vld({static_cast<unsigned char>(key), 0, 0, 0, 0, 0, 0, 7, 0, 0}));
              }));
    EXPECT_EQ('\x02', static_cast<HLAoctet const&>(composite.getDiscriminant()).get());
  }
  composite.setDiscriminant(HLAoctet(1));
  EXPECT_EQ((Bytes{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2}), bytes(composite.encode()));
  composite.decode(vld({2, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 9}));
  EXPECT_EQ(9, static_cast<HLAinteger32BE const&>(callers[1]).get());
  // Decoding wrote 8 and 9 into the caller's record and did not swap in another object.
  EXPECT_EQ(&callers, &composite.getVariant());
}

TEST(Records, WideDiscriminantsAndBoundAlternatives) {
  HLAvariantRecord variant{HLAinteger64BE()};
  HLAoctet callers('c');
  variant.addVariantPointer(HLAinteger64BE(5000000000ll), &callers);
  // 5000000000 - 4294967296 = 705032704, so a lookup that kept only 32 bits would take the two
  // discriminants for one and refuse the second.
  variant.addVariant(HLAinteger64BE(705032704ll), HLAinteger32BE(9));  // same low 32 bits
  variant.setDiscriminant(HLAinteger64BE(5000000000ll));
  EXPECT_EQ(&callers, &variant.getVariant());
  std::vector<char> out;
  variant.encodeInto(out);
  EXPECT_EQ(9u, out.size());
  EXPECT_EQ('c', out[8]);
  {
    // A copy gets its own alternative even where the source refers to the caller's, so destroying
    // the copy leaves the caller's element alone.
    HLAvariantRecord copy(variant);
    EXPECT_NE(&callers, &copy.getVariant());
  }
  EXPECT_EQ('c', callers.get());
}
