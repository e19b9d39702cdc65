// Decoding of outside data by the composite helpers: counts and indices checked against the octets there,
// variant records placed alike by sender and receiver, and failed decodes undone completely.

#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedArray.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAvariableArray.h>
#include <RTI/encoding/HLAvariantRecord.h>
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

char octetOf(DataElement const& e) { return static_cast<HLAoctet const&>(e).get(); }
Integer64 int64Of(DataElement const& e) { return static_cast<HLAinteger64BE const&>(e).get(); }

}  // namespace

// An element that encodes to no octets gives the data no say over the count: only a small count is trusted.
TEST(DecodeBounds, VariableArrayOfEmptyElementsBoundsItsCount) {
  std::vector<std::function<std::unique_ptr<DataElement>()>> prototypes = {
      [] { return std::unique_ptr<DataElement>(new HLAfixedRecord()); },
      [] { return std::unique_ptr<DataElement>(new HLAfixedArray(HLAinteger32BE(), 0)); },
      [] { return std::unique_ptr<DataElement>(new HLAfixedArray(HLAfixedRecord(), 5)); }};
  for (auto const& make : prototypes) {
    std::unique_ptr<DataElement> prototype = make();
    ASSERT_EQ(0u, prototype->getEncodedLength());
    HLAvariableArray array(*prototype);
    array.addElement(*prototype);
    for (Bytes count : {Bytes{0x7f, 0xff, 0xff, 0xff}, Bytes{0x00, 0x10, 0x00, 0x00}}) {
      EXPECT_NE(L"no exception", encoderError([&] { array.decode(vld(count)); }));
      EXPECT_EQ(1u, array.size());
    }
    std::vector<char> three = buf({0, 0, 0, 3});
    EXPECT_EQ(4u, array.decodeFrom(three, 0));
    EXPECT_EQ(3u, array.size());
  }
}

// A decode never returns, nor starts at, a position past the end, also for an element of no octets.
TEST(DecodeBounds, NoDecodeReachesPastTheEnd) {
  std::vector<char> empty;
  HLAfixedArray noInts(HLAinteger16BE(), 0);
  EXPECT_EQ(L"Invalid index.", encoderError([&] { noInts.decodeFrom(empty, 3); }));
  EXPECT_EQ(0u, noInts.decodeFrom(empty, 0));
  HLAfixedRecord noFields;
  EXPECT_EQ(L"Invalid index.", encoderError([&] { noFields.decodeFrom(empty, 1); }));
  HLAvariantRecord emptyDiscriminant{HLAfixedRecord()};
  EXPECT_EQ(L"Invalid index.", encoderError([&] { emptyDiscriminant.decodeFrom(empty, 2); }));

  // The padding in front of an empty member is part of the encoding and must be there.
  HLAfixedRecord record;
  record.appendElement(HLAoctet('a'));
  record.appendElement(HLAfixedArray(HLAfloat64BE(), 0));
  Bytes sent = bytes(record.encode());
  EXPECT_EQ(8u, sent.size());
  std::vector<char> whole = buf(sent);
  EXPECT_EQ(8u, record.decodeFrom(whole, 0));
  std::vector<char> cut(whole.begin(), whole.begin() + 1);
  EXPECT_EQ(L"Invalid index.", encoderError([&] { record.decodeFrom(cut, 0); }));
}

namespace {
// {octet, variant(1: HLAinteger64BE, 2: HLAoctet), trailing integer}, the variant held by pointer.
struct Message {
  HLAvariantRecord variant{HLAoctet()};
  HLAfixedRecord record;
  explicit Message(char active) {
    variant.addVariant(HLAoctet(1), HLAinteger64BE(5));
    variant.addVariant(HLAoctet(2), HLAoctet('x'));
    variant.setDiscriminant(HLAoctet(active));
    record.appendElement(HLAoctet('a'));
    record.appendElementPointer(&variant);
  }
};
}  // namespace

// The boundary is the largest of all the alternatives', so the receiver reads what the sender wrote
// whichever alternative each side held last.
TEST(DecodeBounds, VariantRecordIsPlacedAlikeWhateverWasActive) {
  Message sender(1);
  sender.variant.setVariant(HLAoctet(1), HLAinteger64BE(0x0102030405060708ll));
  Bytes sent = bytes(sender.record.encode());
  ASSERT_EQ(24u, sent.size());
  Message receiver(2);
  EXPECT_EQ(8u, receiver.variant.getOctetBoundary());
  std::vector<char> wire = buf(sent);
  EXPECT_EQ(24u, receiver.record.decodeFrom(wire, 0));
  EXPECT_EQ(1, octetOf(receiver.variant.getDiscriminant()));
  EXPECT_EQ(0x0102030405060708ll, int64Of(receiver.variant.getVariant()));
}

// A decode that fails after the variant was read puts back every alternative, not only the active one.
TEST(DecodeBounds, FailedDecodeRestoresEveryAlternative) {
  Message receiver(2);
  receiver.record.appendElement(HLAinteger32BE(77));
  Message sender(1);
  sender.variant.setVariant(HLAoctet(1), HLAinteger64BE(99));
  sender.record.appendElement(HLAinteger32BE(1));
  Bytes sent = bytes(sender.record.encode());
  ASSERT_EQ(28u, sent.size());
  sent.resize(26);
  EXPECT_EQ(L"Invalid index.", encoderError([&] { receiver.record.decode(vld(sent)); }));
  EXPECT_EQ(2, octetOf(receiver.variant.getDiscriminant()));
  EXPECT_EQ('x', octetOf(receiver.variant.getVariant()));
  receiver.variant.setDiscriminant(HLAoctet(1));
  EXPECT_EQ(5, int64Of(receiver.variant.getVariant()));
  EXPECT_EQ(77, static_cast<HLAinteger32BE const&>(receiver.record[2]).get());
}

// The same for composite alternatives, owned or the caller's, and for the elements a variable array
// replaced: the caller's elements are back in place, with their values.
TEST(DecodeBounds, FailedDecodeRestoresCompositeAlternativesAndArrays) {
  HLAfixedRecord pair;
  pair.appendElement(HLAinteger32BE(1));
  pair.appendElement(HLAinteger32BE(2));
  HLAfixedRecord callersPair(pair);
  HLAinteger32BE callersInt(42);
  HLAvariableArray list{HLAinteger32BE()};
  list.addElementPointer(&callersInt);

  HLAvariantRecord variant{HLAoctet()};
  variant.addVariant(HLAoctet(1), pair);
  variant.addVariantPointer(HLAoctet(2), &callersPair);
  variant.addVariant(HLAoctet(3), HLAoctet('z'));
  HLAfixedRecord record;
  record.appendElementPointer(&variant);
  record.appendElementPointer(&list);
  record.appendElement(HLAinteger64BE(8));

  for (unsigned char key : {1, 2}) {
    // Alternative `key` = {7, 9}, a list of two, then the last field cut short.
    Bytes wire = {key, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0};
    EXPECT_EQ(L"Invalid Index.", encoderError([&] { record.decode(vld(wire)); })) << int(key);
    EXPECT_EQ(3, octetOf(variant.getDiscriminant()));
    variant.setDiscriminant(HLAoctet(1));
    EXPECT_EQ((Bytes{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2}), bytes(variant.encode()));
    EXPECT_EQ(&callersPair, &(variant.setDiscriminant(HLAoctet(2)), variant.getVariant()));
    EXPECT_EQ(2, static_cast<HLAinteger32BE const&>(callersPair[1]).get());
    variant.setDiscriminant(HLAoctet(3));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(&callersInt, &list[0]);
    EXPECT_EQ(42, callersInt.get());
  }
}

// The last discriminant specified, by adding, by setVariant or by setDiscriminant, is the one encoded: setVariant
// and setVariantPointer make theirs active; a refused call changes nothing.
TEST(DecodeBounds, SetVariantMakesItsDiscriminantTheOneEncoded) {
  HLAvariantRecord variant{HLAinteger32BE()};
  variant.addVariant(HLAinteger32BE(1), HLAfloat64BE(0.0));
  variant.addVariant(HLAinteger32BE(2), HLAoctet('a'));
  variant.setVariant(HLAinteger32BE(1), HLAfloat64BE(1.0));
  EXPECT_EQ(1, static_cast<HLAinteger32BE const&>(variant.getDiscriminant()).get());
  EXPECT_EQ((Bytes{0, 0, 0, 1, 0, 0, 0, 0, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0}), bytes(variant.encode()));
  EXPECT_EQ(16u, variant.getEncodedLength());
  variant.setDiscriminant(HLAinteger32BE(2));
  variant.setVariant(HLAinteger32BE(2), HLAoctet('b'));
  EXPECT_EQ((Bytes{0, 0, 0, 2, 'b'}), bytes(variant.encode()));
  EXPECT_EQ(5u, variant.getEncodedLength());
  HLAfloat64BE callers(2.0);
  variant.setVariantPointer(HLAinteger32BE(1), &callers);
  EXPECT_EQ(&callers, &variant.getVariant());
  EXPECT_EQ((Bytes{0, 0, 0, 1, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0}), bytes(variant.encode()));
  EXPECT_EQ(16u, variant.getEncodedLength());
  // Refused calls change nothing.
  EXPECT_EQ(L"UnknownDiscriminant", encoderError([&] { variant.setVariant(HLAinteger32BE(9), HLAoctet()); }));
  EXPECT_EQ(L"InvalidElementType", encoderError([&] { variant.setVariant(HLAoctet(2), HLAoctet()); }));
  EXPECT_EQ(L"InvalidElementType", encoderError([&] { variant.setVariant(HLAinteger32BE(2), HLAfloat64BE()); }));
  HLAoctet wrong('x');
  EXPECT_EQ(L"InvalidElementType", encoderError([&] { variant.setVariantPointer(HLAinteger32BE(1), &wrong); }));
  EXPECT_EQ(1, static_cast<HLAinteger32BE const&>(variant.getDiscriminant()).get());
  EXPECT_EQ(&callers, &variant.getVariant());
}

namespace {
// A record that nests every composite: {octet, variant(1: {int32, string}, 2: octet, 3: array of variants),
// float}, with the array's element variant holding an int64 or an octet.
struct Nested {
  HLAvariantRecord inner{HLAoctet()};
  HLAvariantRecord variant{HLAoctet()};
  HLAfixedRecord record;
  Nested(int seed, char active) {
    inner.addVariant(HLAoctet(1), HLAinteger64BE(seed));
    inner.addVariant(HLAoctet(2), HLAoctet(static_cast<char>(seed)));
    HLAfixedRecord pair;
    pair.appendElement(HLAinteger32BE(seed));
    pair.appendElement(HLAASCIIstring(std::string(static_cast<size_t>(seed % 5), 's')));
    HLAvariableArray list(inner);
    for (int i = 0; i < seed % 4; ++i) list.addElement(inner);
    variant.addVariant(HLAoctet(1), pair);
    variant.addVariant(HLAoctet(2), HLAoctet(static_cast<char>(seed)));
    variant.addVariant(HLAoctet(3), list);
    variant.setDiscriminant(HLAoctet(active));
    record.appendElement(HLAoctet(static_cast<char>(seed)));
    record.appendElementPointer(&variant);
    record.appendElement(HLAfloat64BE(seed));
  }
  // The encoding under every discriminant, so that alternatives not active are compared too.
  std::vector<Bytes> state() {
    std::vector<Bytes> all;
    DataElement const& active = variant.getDiscriminant();
    std::unique_ptr<DataElement> keep = active.clone();
    for (char key : {1, 2, 3}) {
      variant.setDiscriminant(HLAoctet(key));
      all.push_back(bytes(record.encode()));
    }
    variant.setDiscriminant(*keep);
    all.push_back(bytes(record.encode()));
    return all;
  }
};
}  // namespace

// The message ends in a float, so every cut of it is refused and leaves the receiver exactly as it was.
TEST(DecodeBounds, EveryCutOfAMessageIsRefusedAndChangesNothing) {
  for (char sent : {1, 2, 3}) {
    Nested sender(7, sent);
    Bytes wire = bytes(sender.record.encode());
    for (size_t cut = 0; cut < wire.size(); ++cut) {
      for (char held : {1, 2, 3}) {
        Nested receiver(2, held);
        std::vector<Bytes> before = receiver.state();
        Bytes part(wire.begin(), wire.begin() + cut);
        EXPECT_NE(L"no exception", encoderError([&] { receiver.record.decode(vld(part)); }));
        EXPECT_EQ(before, receiver.state()) << int(sent) << " " << cut << " " << int(held);
      }
    }
    Nested receiver(2, sent == 1 ? 3 : 1);
    receiver.record.decode(vld(wire));
    EXPECT_EQ(wire, bytes(receiver.record.encode()));
  }
}
