/*
 * Pins down how the basic, character, string and opaque encoding elements encode, decode, hash and
 * copy. The failure tests run a decode through encoderError, compare the exact message, and then
 * check that the element still holds its earlier value. The binding tests change either the
 * caller's variable or the element and look at the other side, because the classes differ in
 * whether a copy or a decode keeps the binding.
 */
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/DataElement.h>
#include <RTI/encoding/HLAopaqueData.h>
#include <gtest/gtest.h>

#include "rtiTestUtil.h"

using namespace rti1516e;
using rtitest::buf;
using rtitest::bytes;
using rtitest::encoderError;
using rtitest::vld;
typedef std::vector<unsigned char> Bytes;

TEST(EncodingFramework, PaddingAndSwaps) {
  struct {
    // The padding is what must be added to reach the next multiple of the boundary: 5 with
    // boundary 4 needs 3 to reach 8, and 12 with boundary 8 needs 4 to reach 16. Boundaries 1 and
    // 0 need none, and 0 must not lead to a division by zero.
    unsigned size, boundary, padding;
  } const cases[] = {{5, 4, 3}, {6, 8, 2}, {12, 8, 4}, {16, 8, 0}, {7, 1, 0}, {7, 0, 0}};
  for (auto const& c : cases)
    EXPECT_EQ(c.padding, paddingSizeInBytes(c.size, c.boundary)) << c.size << "/" << c.boundary;

  EXPECT_EQ(0x3412, endianSwap16Bit(0x1234));
  EXPECT_EQ(0x78563412u, endianSwap32Bit(0x12345678u));
  EXPECT_EQ(0x0807060504030201ll, endianSwap64Bit(0x0102030405060708ll));
  // A swapped double may be any bit pattern, so only the round trip is compared.
  EXPECT_EQ(1.5, endianSwap64BitDouble(endianSwap64BitDouble(1.5)));

  // A count of zero leaves the buffer alone, even with a source given; insertBytes then adds zero
  // octets at the end.
  std::vector<char> b{1};
  appendBytes(b, "xy", 0);
  insertBytes(b, 0);
  EXPECT_EQ(1u, b.size());
  insertBytes(b, 2);
  appendBytes(b, "xy", 2);
  EXPECT_EQ((Bytes{1, 0, 0, 'x', 'y'}), bytes(b));
}

TEST(EncodingFramework, EncoderExceptionKeepsTheBareMessage) {
  EncoderException e(L"Data is the wrong size");
  EXPECT_EQ(std::wstring(L"Data is the wrong size"), e.what());
}

TEST(EncodingFramework, SameTypeIsTheExactClass) {
  EXPECT_TRUE(HLAinteger32BE(1).isSameTypeAs(HLAinteger32BE(2)));
  EXPECT_FALSE(HLAinteger32BE(1).isSameTypeAs(HLAinteger32LE(1)));
  // Both classes hold a single octet, yet they are different types; the size on the wire does not
  // decide.
  EXPECT_FALSE(HLAoctet().isSameTypeAs(HLAbyte()));
}

TEST(SimpleElements, ShortDataFailsAndLeavesTheValue) {
  HLAinteger32BE value(42);
  EXPECT_EQ(L"Data is the wrong size", encoderError([&] { value.decode(vld({0, 0, 1})); }));
  EXPECT_EQ(L"Data is the wrong size", encoderError([&] { value.decode(VariableLengthData()); }));
  std::vector<char> eight(8, 1);
  // Four octets are needed: index 5 leaves three and index 8 leaves none. Adding 4 to the largest
  // size_t wraps round to 3, so a bounds check made on that sum would let the last case through.
  EXPECT_EQ(L"Invalid index.", encoderError([&] { value.decodeFrom(eight, 5); }));
  EXPECT_EQ(L"Invalid index.", encoderError([&] { value.decodeFrom(eight, 8); }));
  EXPECT_EQ(L"Invalid index.", encoderError([&] { value.decodeFrom(eight, ~size_t(0)); }));
  EXPECT_EQ(42, value.get());

  // Surplus octets are no error: the first four are read and 0xFF is ignored.
  value.decode(vld({0, 0, 0, 0x2A, 0xFF}));
  EXPECT_EQ(42, value.get());
  // The result is the index after the octets read, 4 + 4 = 8, where a following element would
  // start.
  EXPECT_EQ(8u, value.decodeFrom(buf({0, 0, 0, 0, 0, 0, 0, 7}), 4));
  EXPECT_EQ(7, value.get());

  // Each class keeps its own wording.
  EXPECT_EQ(L"Invalid Index.", encoderError([] {
              HLAfloat64BE f;
              f.decodeFrom(std::vector<char>(3), 0);
            }));
  EXPECT_EQ(L"Invalid Index.", encoderError([] {
              HLAunicodeChar c;
              c.decodeFrom(std::vector<char>(1), 0);
            }));
}

TEST(SimpleElements, NullBindingsAreRefusedExceptByTheOctet) {
  EXPECT_EQ(L"inData is NULL.", encoderError([] { HLAinteger32BE x(static_cast<Integer32*>(nullptr)); }));
  EXPECT_EQ(L"inData is NULL", encoderError([] { HLAbyte x(static_cast<Octet*>(nullptr)); }));
  EXPECT_EQ(L"inData is NULL.", encoderError([] { HLAfloat64LE().setDataPointer(nullptr); }));
  EXPECT_EQ(L"inData is NULL", encoderError([] { HLAASCIIchar().setDataPointer(nullptr); }));

  HLAoctet octet('a');
  char callers = 'z';
  octet.setDataPointer(&callers);
  EXPECT_EQ('z', octet.get());
  // For the octet, null ends the binding and brings back its own value, which the binding had not
  // overwritten.
  octet.setDataPointer(nullptr);
  EXPECT_EQ('a', octet.get());
}

TEST(SimpleElements, BindingsAndCopies) {
  Integer32 variable = 1;
  HLAinteger32BE bound(&variable);
  // Copying a bound integer element copies the binding, so setting the copy writes the caller's
  // variable and shows in the first element too.
  HLAinteger32BE copy(bound);
  copy.set(7);
  EXPECT_EQ(7, variable);
  EXPECT_EQ(7, bound.get());
  bound.decode(vld({0, 0, 0, 9}));
  EXPECT_EQ(9, variable);

  // Assigning an owned element ends the binding.
  copy = HLAinteger32BE(3);
  copy.set(4);
  EXPECT_EQ(9, variable);
  EXPECT_EQ(4, copy.get());

  char octetVariable = 'a';
  HLAoctet boundOctet(&octetVariable);
  HLAoctet octetCopy(boundOctet);
  char byteVariable = 'a';
  HLAbyte boundByte(&byteVariable);
  HLAbyte byteCopy(boundByte);
  // The variables change after the copies are made, which tells the two classes apart: the octet's
  // copy took the value 'a', while the byte's copy still reads the caller's variable.
  octetVariable = 'b';
  byteVariable = 'b';
  EXPECT_EQ('a', octetCopy.get());
  EXPECT_EQ('b', byteCopy.get());

  // A clone keeps the binding as a copy does, so it sees a change made after cloning.
  std::unique_ptr<DataElement> clone = bound.clone();
  variable = 11;
  EXPECT_EQ(11, static_cast<HLAinteger32BE&>(*clone).get());
}

TEST(SimpleElements, Hashes) {
  // A pair hashes as first * 256 + second, whatever its byte order on the wire: 1 * 256 + 2 = 258
  // and -1 * 256 + 0 = -256. The float drops its fraction towards zero, so -2.9 gives -2.
  EXPECT_EQ(258, HLAoctetPairBE(OctetPair(1, 2)).hash());
  EXPECT_EQ(-256, HLAoctetPairLE(OctetPair(-1, 0)).hash());
  EXPECT_EQ(-2, HLAfloat64BE(-2.9).hash());
  EXPECT_EQ(-5, HLAinteger16LE(-5).hash());
  EXPECT_EQ(1, HLAboolean(true).hash());
  EXPECT_EQ(-1, HLAoctet('\xFF').hash());
}

TEST(SimpleElements, BooleanAndCharacterDecoding) {
  HLAboolean flag;
  // The wire value 2 is not kept: the element holds only true, which encodes as 1.
  flag.decode(vld({0, 0, 0, 2}));
  EXPECT_TRUE(flag.get());
  EXPECT_EQ((Bytes{0, 0, 0, 1}), bytes(flag.encode()));
  flag.decode(vld({1, 0, 0, 0}));
  EXPECT_TRUE(flag.get()) << "any non-zero value is true";
  flag.decode(vld({0, 0, 0, 0}));
  EXPECT_FALSE(flag.get());

  // Only 16 bits travel; decoding keeps all of them and nothing more.
  HLAunicodeChar c(static_cast<wchar_t>(0x1F600));
  EXPECT_EQ((Bytes{0xF6, 0x00}), bytes(c.encode()));
  HLAunicodeChar back;
  back.decode(c.encode());
  EXPECT_EQ(static_cast<wchar_t>(0xF600), back.get());
  back.decode(vld({0xFF, 0xFE}));
  EXPECT_EQ(static_cast<wchar_t>(0xFFFE), back.get());

  HLAoctetPairLE pair;
  // Little endian puts the second octet of the pair first on the wire, so 0x42, 0x41 decodes to
  // (0x41, 0x42).
  pair.decode(vld({0x42, 0x41}));
  EXPECT_EQ(OctetPair(0x41, 0x42), pair.get());
}

TEST(Strings, DecodingFailuresKeepTheValue) {
  HLAASCIIstring text(std::string("keep"));
  // The messages depend on where decoding stops: a start at the end of the buffer, a length field
  // that promises more characters than follow, or too few octets for the length field itself. The
  // length 0x7FFFFFFF must be refused before it is used to reserve or read memory.
  EXPECT_EQ(L"Index Invalid.", encoderError([&] { text.decodeFrom(std::vector<char>(4), 4); }));
  EXPECT_EQ(L"Invalid Index.", encoderError([&] { text.decodeFrom(buf({0, 0, 0, 5, 'a', 'b'}), 0); }));
  EXPECT_EQ(L"Invalid Index.", encoderError([&] { text.decode(vld({0x7F, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c', 'd'})); }));
  EXPECT_EQ(L"Invalid index.", encoderError([&] { text.decode(vld({0, 0})); }));
  EXPECT_EQ("keep", text.get());

  HLAunicodeString wide(std::wstring(L"keep"));
  // The length counts characters, not octets: 2 characters need four octets and only two follow.
  EXPECT_EQ(L"Invalid Index.", encoderError([&] { wide.decode(vld({0, 0, 0, 2, 0, 0x41})); }));
  EXPECT_EQ(std::wstring(L"keep"), wide.get());
}

// Characters hash as signed numbers, strings by the CRC-32 of their characters as they lie in memory (four octets
// a Unicode character), opaque data by the CRC-32 of its encoding; a bound string hashes the caller's text.
TEST(Strings, HashesReadTheEffectiveCharacters) {
  EXPECT_EQ(-1, HLAASCIIchar('\xFF').hash());
  // The hash takes the whole wchar_t value, although only its low 16 bits would be encoded.
  EXPECT_EQ(0x1F600, HLAunicodeChar(static_cast<wchar_t>(0x1F600)).hash());
  EXPECT_EQ(-2, HLAunicodeChar(static_cast<wchar_t>(-2)).hash());
  EXPECT_EQ(891568578, HLAASCIIstring(std::string("abc")).hash());
  EXPECT_EQ(0, HLAASCIIstring().hash());
  // This value is above 2^31 - 1, so the hash must not be narrowed to a signed 32-bit number.
  EXPECT_EQ(3897311428ll, HLAunicodeString(std::wstring(L"ab")).hash());
  char const octets[] = {1, 2, 3};
  // The encoding starts with the length field, so the checksum covers 0, 0, 0, 3, 1, 2, 3 and not
  // just the three data octets.
  EXPECT_EQ(623126943, HLAopaqueData(octets, 3).hash());

  std::string callers("xyz");
  HLAASCIIstring bound(&callers);
  callers = "abc";
  EXPECT_EQ(891568578, bound.hash());
  std::wstring wideCallers(L"x");
  HLAunicodeString wideBound(&wideCallers);
  wideCallers = L"ab";
  EXPECT_EQ(3897311428ll, wideBound.hash());
}

TEST(Strings, BindingRules) {
  std::string callers("x");
  HLAASCIIstring ascii(&callers);
  // The ASCII string decodes into the caller's string and its copy stays bound to it. The Unicode
  // string below differs on both points: its copy takes the text of that moment, and a decode ends
  // the binding and leaves the caller's string alone.
  ascii.decode(vld({0, 0, 0, 2, 'h', 'i'}));
  EXPECT_EQ("hi", callers);
  HLAASCIIstring asciiCopy(ascii);
  callers = "changed";
  EXPECT_EQ("changed", asciiCopy.get());

  std::wstring wcallers(L"x");
  HLAunicodeString unicode(&wcallers);
  wcallers = L"now";
  EXPECT_EQ((Bytes{0, 0, 0, 3, 0, 'n', 0, 'o', 0, 'w'}), bytes(unicode.encode()));
  HLAunicodeString unicodeCopy(unicode);
  wcallers = L"later";
  EXPECT_EQ(std::wstring(L"now"), unicodeCopy.get());
  unicode.decode(vld({0, 0, 0, 2, 0, 'h', 0, 'i'}));
  EXPECT_EQ(std::wstring(L"later"), wcallers);
  EXPECT_EQ(std::wstring(L"hi"), unicode.get());
}

TEST(OpaqueData, DecodeChecksTheLengthField) {
  HLAopaqueData opaque;
  EXPECT_EQ(L"CouldNotDecode - input buffer smaller then data length (and encoded length)", encoderError([&] {
              opaque.decodeFrom(buf({0, 0, 0, 5, 1, 2}), 0);
            }));
  EXPECT_EQ(L"CouldNotDecode - input buffer smaller then data length (and encoded length)", encoderError([&] {
              // Adding the four octets of the length field to 0xFFFFFFFF in 32 bits would wrap to
              // 3 and seem to fit.
              opaque.decodeFrom(buf({0xFF, 0xFF, 0xFF, 0xFF, 1, 2}), 0);
            }));
  EXPECT_EQ(L"CouldNotDecode - buffer smaller than size of length field", encoderError([&] {
              opaque.decodeFrom(buf({0, 0, 0}), 0);
            }));
  // A start past the end is reported differently from a start inside a buffer that is too short
  // for the length field.
  EXPECT_EQ(L"Invalid index.", encoderError([&] { opaque.decodeFrom(buf({0, 0, 0}), 4); }));
  EXPECT_EQ(0u, opaque.dataLength());

  EXPECT_EQ(6u, opaque.decodeFrom(buf({0, 0, 0, 2, 0xAA, 0xBB}), 0));
  EXPECT_EQ(2u, opaque.dataLength());
  EXPECT_EQ(2u, opaque.bufferLength());
  EXPECT_EQ('\xAA', opaque.get()[0]);
  EXPECT_EQ('\xBB', opaque.get()[1]);
}

// An owned value always has an own buffer of exactly its length, an empty value included; only an element that
// never held one has none.
TEST(OpaqueData, OwnBufferOfTheValuesLength) {
  HLAopaqueData none;
  EXPECT_EQ(nullptr, none.get());
  EXPECT_EQ(nullptr, HLAopaqueData(none).get());

  char const three[] = {1, 2, 3};
  HLAopaqueData value(three, 3);
  EXPECT_NE(three, value.get());
  EXPECT_EQ(3u, value.bufferLength());
  // Setting zero octets replaces the old value but still leaves a non-null buffer.
  value.set(three, 0);
  EXPECT_NE(nullptr, value.get());
  EXPECT_EQ(0u, value.bufferLength());
  EXPECT_EQ(0u, value.dataLength());
  EXPECT_EQ((Bytes{0, 0, 0, 0}), bytes(value.encode()));

  none.decode(vld({0, 0, 0, 0}));
  EXPECT_NE(nullptr, none.get());
  EXPECT_EQ(0u, none.dataLength());
  EXPECT_NE(nullptr, HLAopaqueData(none).get());
}

TEST(OpaqueData, CallersBuffer) {
  char storage[2] = {0, 0};
  char* pointer = storage;
  // The arguments are the address of the caller's pointer, the buffer's size and the length of the
  // data in it. A value of 3 octets does not fit into 2, and that failure leaves the binding in
  // place.
  HLAopaqueData bound(&pointer, 2, 2);
  EXPECT_EQ(L"CouldNotDecode - external buffer is too small", encoderError([&] {
              bound.decode(vld({0, 0, 0, 3, 1, 2, 3}));
            }));
  EXPECT_EQ(&storage[0], bound.get());
  bound.decode(vld({0, 0, 0, 2, 7, 8}));
  EXPECT_EQ(7, storage[0]);
  EXPECT_EQ(8, storage[1]);
  EXPECT_NE(&storage[0], bound.get());  // owned afterwards

  // With both a null pointer and size zero, the size is what gets reported.
  EXPECT_EQ(L"Cannot set data pointer with zero size buffer",
            encoderError([] { HLAopaqueData().setDataPointer(nullptr, 0, 0); }));
  EXPECT_EQ(L"Cannot set data pointer with null memory",
            encoderError([] { HLAopaqueData().setDataPointer(nullptr, 4, 0); }));
  // The data length 3 exceeds the buffer size 2; the wording of this failure is left open.
  EXPECT_NE(L"no exception", encoderError([&] { HLAopaqueData(&pointer, 2, 3); }));

  // A copy holds the value, not the unused rest of the caller's buffer.
  char ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  char* tenPointer = ten;
  HLAopaqueData window(&tenPointer, 10, 4);
  HLAopaqueData copy(window);
  EXPECT_EQ(4u, copy.dataLength());
  EXPECT_EQ((Bytes{0, 0, 0, 4, 1, 2, 3, 4}), bytes(copy.encode()));
}
