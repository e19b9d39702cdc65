// The datatype manager over the standard MIM and a fixture of every kind of datatype: values encoded
// with the 1516-2010 encoding helpers as text and back.

#include <QOR/omtReader/datatypeManager.h>
#include <QOR/omtReader/definedDatatypeRep.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/wix/dtlRead.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedArray.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAopaqueData.h>
#include <RTI/encoding/HLAvariableArray.h>
#include <RTI/encoding/HLAvariantRecord.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "captureNotify.h"
#include "omtTestUtil.h"
#include "tempDir.h"

using namespace QORRti;
using omttest::dataFile;
using omttest::s;

namespace {

// Encodes one element and copies the bytes out, because the VariableLengthData that holds them is
// gone once this function returns. The expected values of most tests come from here, so the
// manager is measured against the encoding helpers and not against itself.
std::vector<char> bytesOf(rti1516e::DataElement const& element) {
  rti1516e::VariableLengthData data = element.encode();
  char const* p = static_cast<char const*>(data.data());
  return std::vector<char>(p, p + data.size());
}

// Takes ints so that a byte above 0x7F can be listed without a narrowing error. A value written as
// (char)0xFF may arrive here as -1, and the cast turns it back into the same byte.
std::vector<char> raw(std::initializer_list<int> values) {
  std::vector<char> out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Gives each test a manager set up over the fixture module and the standard MIM, with the mapping
// file applied. The two helpers turn bytes into text and text into bytes through that one manager.
class DatatypeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DtXMLFileReader reader;
    myTree.reset(
        reader.readFiles({DtFilename(dataFile("types2010.xml").c_str()), DtFilename("HLAstandardMIM.xml")}, nullptr));
    // A fatal failure in SetUp keeps the test body from running, so the tests may use myTree
    // without checking it again.
    ASSERT_NE(myTree, nullptr);
    // The encoding helpers align every value: the manager reads them so.
    myManager.setImplicitPadding(true);
    // The representations are in place before the tree is read, and the mapping file comes last,
    // so that its entries are laid over datatypes and representations the manager already knows.
    myManager.fillDefaultDatatypeRepList();
    myManager.addDefinedDatatypeRep(new DtLatLongCoordinateDatatypeRep(false));
    myManager.initOMTData(myTree.get());
    myManager.readFile(dataFile("hla2010.map").c_str());
  }

  // On return count holds the number of bytes the value used, or -1 when it could not be read. The
  // tests check it beside the text, since an empty text alone does not tell the two apart.
  DtString text(char const* datatype, std::vector<char> const& bytes, int& count) {
    return myManager.getStringRep(datatype, bytes.data(), static_cast<int>(bytes.size()), count);
  }
  // The manager appends to the vector it is given. Starting from an empty one makes the result
  // exactly the bytes of this text, and it stays empty when the text is refused.
  std::vector<char> value(char const* datatype, DtString const& t) {
    std::vector<char> out;
    myManager.getValueFromStringRep(datatype, t, out);
    return out;
  }

  // Declared before the manager, and so destroyed after it: the manager is handed the bare pointer
  // of this tree in SetUp. Keep the two members in this order.
  std::unique_ptr<DtOMTTree> myTree;
  DtDatatypeManager myManager;
};

// Walks each place in the tree where a datatype is named and asks the manager about it, then
// spot-checks the kind and alignment of known names.
TEST_F(DatatypeManagerTest, ResolvesEveryDatatypeOfTheMimAndTheFixture) {
  // Reading a mapping file in SetUp does not count as a change: the flag is for edits made since.
  EXPECT_FALSE(myManager.isDirty());
  // Names are gathered and judged once at the end, so that one failing run lists all the
  // unresolved datatypes and not just the first.
  std::vector<std::string> unresolved;
  auto check = [&](DtString const& name) {
    if (myManager.getDatatypeEnum(name) == DtDatatypeManager::DtUnknownType) unresolved.push_back(s(name));
    // The kind alone is not enough. A name that is used but defined nowhere is also filed as a
    // simple type, and only the absence of a representation gives it away.
    if (myManager.getDatatypeEnum(name) == DtDatatypeManager::DtSimpleType && !myManager.getSimpleDatatypeRep(name)) {
      unresolved.push_back(s(name) + " (no representation)");
    }
  };
  for (DtObjectClassFedNode* c : myTree->objectClasses()) {
    for (DtAttributeFedNode* a : c->getAttributes()) check(a->getDatatype());
  }
  for (DtInteractionClassFedNode* c : myTree->interactionClasses()) {
    for (DtParameterFedNode* p : c->getParameters()) check(p->getDatatype());
  }
  for (auto it = myTree->getArrayDatatypeNodeList(); it != myTree->getArrayDatatypeEndNode(); ++it) {
    // The array is looked up by its own name and by that of its elements, as either can be the one
    // left unresolved.
    check((*it)->getName());
    check((*it)->getDatatype());
  }
  for (auto it = myTree->getFixedDatatypeNodeList(); it != myTree->getFixedDatatypeEndNode(); ++it) {
    for (DtFieldComponentNode* f : (*it)->components()) check(f->getDatatype());
  }
  for (auto it = myTree->getVariantDatatypeNodeList(); it != myTree->getVariantDatatypeEndNode(); ++it) {
    // This is the datatype of the discriminant; those of the alternatives follow in the loop
    // below.
    check((*it)->getDatatype());
    for (DtAlternativeComponentNode* a : (*it)->components()) check(a->getDatatype());
  }
  EXPECT_TRUE(unresolved.empty()) << ::testing::PrintToString(unresolved);
  EXPECT_EQ(myManager.getDatatypeEnum("Status"), DtDatatypeManager::DtEnumeratedType);
  EXPECT_EQ(myManager.getDatatypeEnum("Cargo"), DtDatatypeManager::DtVariantType);
  EXPECT_EQ(myManager.getDatatypeEnum("Waypoint"), DtDatatypeManager::DtFixedType);
  EXPECT_EQ(myManager.getDatatypeEnum("Route"), DtDatatypeManager::DtArrayType);
  EXPECT_EQ(myManager.getDatatypeEnum("geodedic"), DtDatatypeManager::DtDefinedType);
  // A record aligns as its most demanding field does: Waypoint holds the doubles of a Position,
  // which gives 8.
  EXPECT_EQ(myManager.byteAlignment("Waypoint"), 8);
  EXPECT_EQ(myManager.byteAlignment("Route"), 4);
  EXPECT_EQ(myManager.byteAlignment("Cargo"), 4);
}

// One encoded value, the text it must show as, and whether that text must give the same bytes
// again.
struct Row {
  char const* datatype;
  std::vector<char> bytes;
  char const* text;
  // False where the way back is not exact. Utf8Text holds two bytes without a terminator, for
  // example, but its text "ab" encodes to three, terminator included; "Unknown(99)" names no
  // enumerator at all.
  bool roundTrip;
};

// Runs a table of values through the manager in both directions. A new representation is covered
// by adding a row, with its bytes taken from an encoding helper where one exists.
TEST_F(DatatypeManagerTest, RepresentationsTurnEncodedValuesIntoTextAndBack) {
  rti1516e::HLAfixedArray cString(rti1516e::HLAASCIIchar(), 3);
  cString.set(0, rti1516e::HLAASCIIchar('h'));
  cString.set(1, rti1516e::HLAASCIIchar('i'));
  // The terminator is one of the three elements. The text stops before it, yet the value must
  // still report three bytes used, and "hi" must bring the zero back.
  cString.set(2, rti1516e::HLAASCIIchar('\0'));
  rti1516e::HLAfixedRecord position;
  position.appendElement(rti1516e::HLAfloat64BE(1.5));
  position.appendElement(rti1516e::HLAfloat64BE(-2.0));
  position.appendElement(rti1516e::HLAfloat64BE(0.25));
  // The whole distance lies on the second coordinate. Shown through the geodetic representation
  // this becomes "0, 90, 0": the 90 is the angle of that axis, and both other numbers vanish.
  rti1516e::HLAfixedRecord equator;
  equator.appendElement(rti1516e::HLAfloat64BE(0.0));
  equator.appendElement(rti1516e::HLAfloat64BE(6378137.0));
  equator.appendElement(rti1516e::HLAfloat64BE(0.0));
  // Expected texts follow from the bytes. In Pair, FF FE is 65534, so the two octets are read as
  // unsigned; in Count, 01 02 is 1 * 256 + 2 = 258. In Vector3 each group of eight bytes is a
  // big-endian double: 3F F8 followed by zeros is 1.5, 40 followed by zeros is 2 and the last
  // group is 0. Its text nests each further element in brackets, which is why it does not go back.
  Row const rows[] = {
      {"Short", bytesOf(rti1516e::HLAinteger16BE(-2)), "-2", true},
      {"ShortLE", bytesOf(rti1516e::HLAinteger16LE(-300)), "-300", true},
      {"HLAcount", bytesOf(rti1516e::HLAinteger32BE(42)), "42", true},
      {"IntLE", bytesOf(rti1516e::HLAinteger32LE(-7)), "-7", true},
      {"Long", bytesOf(rti1516e::HLAinteger64BE(-123456)), "-123456", true},
      {"LongLE", bytesOf(rti1516e::HLAinteger64LE(99)), "99", true},
      {"Float", bytesOf(rti1516e::HLAfloat32BE(0.5f)), "0.5", true},
      {"FloatLE", bytesOf(rti1516e::HLAfloat32LE(-4.25f)), "-4.25", true},
      {"Meters", bytesOf(rti1516e::HLAfloat64BE(1.5)), "1.5", true},
      {"DoubleLE", bytesOf(rti1516e::HLAfloat64LE(1e+05)), "1e+05", true},
      {"Pair", bytesOf(rti1516e::HLAoctetPairBE(rti1516e::OctetPair(0xFF, 0xFE))), "65534", true},
      {"Count", bytesOf(rti1516e::HLAoctetPairBE(rti1516e::OctetPair(0x01, 0x02))), "258", true},
      {"Status", bytesOf(rti1516e::HLAinteger32BE(7)), "Broken", true},
      {"Status", bytesOf(rti1516e::HLAinteger32BE(99)), "Unknown(99)", false},  // no enumerator numbered 99
      {"HLAboolean", bytesOf(rti1516e::HLAinteger32BE(1)), "HLAtrue", true},
      {"HLAASCIIchar", bytesOf(rti1516e::HLAASCIIchar('A')), "A", true},
      {"HLAbyte", bytesOf(rti1516e::HLAbyte(200)), "200", true},
      {"Flag", bytesOf(rti1516e::HLAoctet(1)), "true", true},
      {"Code", bytesOf(rti1516e::HLAoctet(0x3F)), "3F", true},
      {"CString", bytesOf(cString), "hi", true},
      {"Utf8Text", raw({'a', 'b'}), "ab", false},
      {"Wide", bytesOf(rti1516e::HLAunicodeChar(L'A')), "A", false},
      {"Position", bytesOf(position), "1.5, -2, 0.25", true},
      {"Vector3", raw({0x3F, (char)0xF8, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       "1.5[2[0]]", false},
      {"GeoPoint", bytesOf(equator), "0, 90, 0", false},
  };
  for (Row const& row : rows) {
    int count = 0;
    DtString shown = text(row.datatype, row.bytes, count);
    EXPECT_EQ(s(shown), row.text) << row.datatype;
    // A right text is not enough. A wrong number of bytes used would shift each field that follows
    // this value inside a record or an array.
    EXPECT_EQ(count, static_cast<int>(row.bytes.size())) << row.datatype;
    if (row.roundTrip) {
      // The way back starts from the text the manager has just shown, not from the one in the row,
      // so a pair of errors that cancel out is still caught by the check above.
      EXPECT_EQ(value(row.datatype, shown), row.bytes) << row.datatype;
    }
  }
  // Text typed by a user of the utf8 and utf16 forms gives the encoding with its terminator.
  EXPECT_EQ(value("Utf8Text", "ab"), raw({'a', 'b', 0}));
  // Two bytes for each character, high byte first, then a terminator of two zero bytes: six bytes
  // for "AB".
  EXPECT_EQ(value("Wide", "AB"), raw({0, 'A', 0, 'B', 0, 0}));
}

// Shows the same payload in two ways: as hexadecimal when the array representation is called
// directly, and as nested decimal numbers when the manager reads the datatype element by element.
TEST_F(DatatypeManagerTest, ByteArrayRepresentationShowsRawBytes) {
  // Only stringRep is under test here, so the way back just answers with no bytes.
  struct Bytes : DtArrayDatatypeRep {
    std::vector<char> valueFromStringRep(DtString const&) const override { return {}; }
  } bytes;
  // The cast is needed where an octet is a signed char: 0xFF does not fit, and a narrowing
  // conversion inside braces does not compile.
  rti1516e::Octet payload[] = {0x0A, static_cast<rti1516e::Octet>(0xFF)};
  std::vector<char> encoded = bytesOf(rti1516e::HLAopaqueData(payload, 2));
  int consumed = 0;
  // The opaque data carry a four-byte count before the payload.
  EXPECT_EQ(s(bytes.stringRep(encoded.data() + 4, 2, &consumed)), "0A FF ");
  EXPECT_EQ(consumed, 2);
  int count = 0;
  EXPECT_EQ(s(myManager.getStringRep("HLAopaqueData", encoded.data(), static_cast<int>(encoded.size()), count)),
            "10[255]");
  // Four bytes of count and two of payload. The count is part of what the manager consumes, though
  // it does not appear in the text.
  EXPECT_EQ(count, 6);
}

// Reads nested values both as trees and as text, with bytes laid out by the encoding helpers, so
// the padding the manager skips has to match the padding they insert.
TEST_F(DatatypeManagerTest, RecordsArraysAndVariantsAsTrees) {
  // Waypoint: Position (3 doubles), HLAASCIIstring (count + chars), Count (unsigned short).
  rti1516e::HLAfixedRecord where;
  for (double d : {1.0, 2.0, 3.0}) where.appendElement(rti1516e::HLAfloat64BE(d));
  rti1516e::HLAfixedRecord waypoint;
  waypoint.appendElement(where);
  waypoint.appendElement(rti1516e::HLAASCIIstring("go"));
  waypoint.appendElement(rti1516e::HLAoctetPairBE(rti1516e::OctetPair(0, 9)));
  // The argument is only the prototype of the elements; the array starts empty and gets its two
  // waypoints from addElement. Encoded, the count takes 4 bytes, 4 more pad to the doubles, and
  // each waypoint takes 24 + 4 + 2 + 2 = 32, which makes 72.
  rti1516e::HLAvariableArray route(waypoint);
  route.addElement(waypoint);
  route.addElement(waypoint);
  std::vector<char> bytes = bytesOf(route);
  int count = 0;
  std::unique_ptr<DtStringTree> tree(myManager.createStringTreeRep(
      DtString("Route"), bytes.data(), static_cast<int>(bytes.size()), count, nullptr, 0, nullptr, nullptr));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(count, static_cast<int>(bytes.size()));
  // The elements of an array hang below the root: the first is its child and the others are
  // reached through nextElement. The next two checks together say that there are exactly two.
  DtStringTree const* first = tree->firstChild();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->nextElement(), nullptr);
  EXPECT_EQ(first->nextElement()->nextElement(), nullptr);
  // Fields are found by their name within one element. The third field being right also proves the
  // two before it used the right number of bytes.
  DtStringTree const* speed = first->findKey("speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(s(speed->value()), "9");
  EXPECT_NE(first->findKey("label"), nullptr);
  // In the text each element after the first is nested in the brackets of the one before it. The
  // same rule applies to the string inside, so "go" reads g[o].
  EXPECT_EQ(s(myManager.getStringRep("Route", bytes.data(), static_cast<int>(bytes.size()), count)),
            "1 2 3 g[o] 9[1 2 3 g[o] 9]");

  // Cargo: discriminant Status (HLAinteger32BE), alternative by enumerator.
  rti1516e::HLAvariantRecord cargo(rti1516e::HLAinteger32BE(0));
  // The variants are registered first, one for each discriminant, to give the record the type of
  // each alternative. After that setVariant fills an alternative and setDiscriminant picks the one
  // that is encoded.
  cargo.addVariant(rti1516e::HLAinteger32BE(0), where);
  cargo.addVariant(rti1516e::HLAinteger32BE(1), rti1516e::HLAinteger16BE());
  cargo.setVariant(rti1516e::HLAinteger32BE(0), where);
  cargo.setDiscriminant(rti1516e::HLAinteger32BE(0));
  std::vector<char> parked = bytesOf(cargo);
  ASSERT_EQ(parked.size(), 32u);  // the record of doubles starts at the next multiple of 8
  // As text a variant record shows its alternative alone. The tree below also carries the
  // discriminant.
  EXPECT_EQ(s(text("Cargo", parked, count)), "1, 2, 3");
  // The padding counts as used: 4 bytes of discriminant, 4 of padding and 24 of doubles.
  EXPECT_EQ(count, 32);
  std::unique_ptr<DtStringTree> cargoTree(myManager.createStringTreeRep(
      DtString("Cargo"), parked.data(), static_cast<int>(parked.size()), count, nullptr, 0, nullptr, nullptr));
  ASSERT_NE(cargoTree, nullptr);
  EXPECT_EQ(count, 32);
  ASSERT_NE(cargoTree->firstChild(), nullptr);
  // The discriminant is the first child, keyed by its name and shown as an enumerator and not as
  // the number 0. The chosen alternative follows as its sibling.
  EXPECT_EQ(s(cargoTree->firstChild()->key()), "Kind");
  EXPECT_EQ(s(cargoTree->firstChild()->value()), "Parked");
  ASSERT_NE(cargoTree->firstChild()->nextSibling(), nullptr);
  EXPECT_EQ(s(cargoTree->firstChild()->nextSibling()->key()), "parkedAt");
  cargo.setVariant(rti1516e::HLAinteger32BE(1), rti1516e::HLAinteger16BE(-5));
  cargo.setDiscriminant(rti1516e::HLAinteger32BE(1));
  std::vector<char> driving = bytesOf(cargo);
  EXPECT_EQ(s(text("Cargo", driving, count)), "-5");
  // The short may start at offset 4, a multiple of 2, so no padding comes in: 4 + 2 = 6.
  EXPECT_EQ(count, 6);
  std::vector<char> unknown = bytesOf(rti1516e::HLAinteger32BE(5));
  // With a discriminant of 5 and nothing behind it, the fixed word stands in for the alternative.
  // This is no failure: the count is the 4 bytes of the discriminant, not -1.
  EXPECT_EQ(s(text("Cargo", unknown, count)), "Variant");
  EXPECT_EQ(count, 4);
}

// An attribute can hold several values of its datatype by its cardinality, without an array
// datatype. The node is built by hand because only its name, datatype and cardinality matter here.
TEST_F(DatatypeManagerTest, AttributeValuesWithCardinality) {
  DtAttributeFedNode attribute;
  attribute.setName("counts");
  attribute.setDatatype("HLAcount");
  attribute.setCardinality("2");
  std::vector<char> two = bytesOf(rti1516e::HLAinteger32BE(42));
  std::vector<char> seven = bytesOf(rti1516e::HLAinteger32BE(7));
  // The two values are simply laid end to end: 42 in the first four bytes, 7 in the next four.
  two.insert(two.end(), seven.begin(), seven.end());
  int count = 0;
  EXPECT_EQ(s(myManager.getFedNodeStringRep(&attribute, two.data(), 8, count)), "42 7");
  EXPECT_EQ(count, 8);
  CaptureNotify warnings(DtWarn, 2);
  // The same bytes cut to four hold one value where two are required. The value that is there is
  // still shown, and the shortage is told only by the warning.
  EXPECT_EQ(s(myManager.getFedNodeStringRep(&attribute, two.data(), 4, count)), "42");
  EXPECT_NE(warnings.text().find("When collecting components for HLAcount expected minimum of 2 but only found 1"),
            std::string::npos);
  std::unique_ptr<DtStringTree> tree(myManager.createStringTreeRep(&attribute, two.data(), 8, count, 0, nullptr));
  ASSERT_NE(tree, nullptr);
  // Unlike an array, the root itself is the first value, and the second is the root's own next
  // element, not a child.
  EXPECT_EQ(s(tree->value()), "42");
  ASSERT_NE(tree->nextElement(), nullptr);
  EXPECT_EQ(s(tree->nextElement()->value()), "7");
}

// Covers values that are too short, counts that cannot be true and bytes that cannot be converted.
// The common rule is a count of -1 from getStringRep, with no exception and no read past the
// length given.
TEST_F(DatatypeManagerTest, ShortValuesAndCountsBeyondTheBytesAreRefused) {
  CaptureNotify warnings(DtWarn, 2);
  std::vector<char> three = raw({0, 0, 1});
  int count = 0;
  // An HLAcount needs four bytes and gets three.
  EXPECT_EQ(s(text("HLAcount", three, count)), "");
  EXPECT_EQ(count, -1);
  EXPECT_NE(warnings.text().find("shorter than it needs"), std::string::npos);
  // A string without its terminator within the value.
  EXPECT_EQ(s(text("CString", raw({'a', 'b'}), count)), "");
  EXPECT_EQ(count, -1);
  // A variable array that claims two billion elements in eight bytes.
  std::vector<char> huge = raw({0x7F, 0, 0, 0, 1, 2, 3, 4});
  text("Route", huge, count);
  EXPECT_EQ(count, -1);
  // As a tree the elements the bytes hold stay, and the array still reports that it could not be read whole.
  std::unique_ptr<DtStringTree> tree(
      myManager.createStringTreeRep(DtString("HLAopaqueData"), huge.data(), 8, count, nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(count, -1);
  ASSERT_NE(tree, nullptr);
  int elements = 0;
  // The limit of 10 keeps the test short if the tree should ever follow the claimed count instead
  // of the bytes.
  for (DtStringTree const* e = tree->firstChild(); e && elements < 10; e = e->nextElement()) ++elements;
  // Eight bytes less the four of the count leave four elements of one byte each.
  EXPECT_EQ(elements, 4);
  // Four bytes of FF are -1 as a signed count. It must be refused and neither taken as an empty
  // array nor as a huge one.
  std::vector<char> negative = raw({(char)0xFF, (char)0xFF, (char)0xFF, (char)0xFF});
  text("HLAopaqueData", negative, count);
  EXPECT_EQ(count, -1);
  // Two bytes are too few for the count itself.
  text("HLAopaqueData", raw({0, 0}), count);
  EXPECT_EQ(count, -1);
  // A position the geodesy cannot convert (not a number) is refused, not thrown.
  std::vector<char> notANumber(24, static_cast<char>(0xFF));
  EXPECT_NO_THROW(text("GeoPoint", notANumber, count));
  EXPECT_EQ(count, -1);
  EXPECT_NE(warnings.text().find("Representation geodedic failed on the value"), std::string::npos);
  // Unknown kinds show as hexadecimal; nothing is read beyond the value.
  EXPECT_EQ(s(text("NoSuchType", raw({1, 0xAB}), count)), "01 AB");
  // With no datatype to say how long the value is, all the bytes given count as used.
  EXPECT_EQ(count, 2);
}

// An array read by its count takes the elements the bytes hold: a count beyond the bytes stops where they end,
// and an element that cannot be read ends the array where it starts; a delimiter follows every element while
// the count is not reached.
TEST_F(DatatypeManagerTest, ArraysByCountReadTheElementsTheBytesHold) {
  // getArrayRepByCount takes the node of the array and not its name, so the nodes are fetched from
  // the tree and checked before use.
  DtArrayDatatypeNode* opaque = myTree->getArrayDatatypeNode("HLAopaqueData");
  DtArrayDatatypeNode* route = myTree->getArrayDatatypeNode("Route");
  DtArrayDatatypeNode* vector = myTree->getArrayDatatypeNode("Vector3");
  ASSERT_TRUE(opaque && route && vector);
  // Two doubles make 16 bytes, one element short of what Vector3 requires.
  std::vector<char> doubles = bytesOf(rti1516e::HLAfloat64BE(1.5));
  std::vector<char> second = bytesOf(rti1516e::HLAfloat64BE(-2));
  doubles.insert(doubles.end(), second.begin(), second.end());
  rti1516e::HLAfixedRecord where;
  for (double d : {1.0, 2.0, 3.0}) where.appendElement(rti1516e::HLAfloat64BE(d));
  rti1516e::HLAfixedRecord waypoint;
  waypoint.appendElement(where);
  waypoint.appendElement(rti1516e::HLAASCIIstring("go"));
  waypoint.appendElement(rti1516e::HLAoctetPairBE(rti1516e::OctetPair(0, 9)));
  rti1516e::HLAvariableArray list(waypoint);
  list.addElement(waypoint);
  list.addElement(waypoint);
  // One call with its expected text, bytes used and warning. A null warning means that no
  // complaint about missing elements may be printed.
  struct Case {
    char const* what;
    DtArrayDatatypeNode* node;
    std::vector<char> bytes;
    char const* text;
    // For an array that carries a count, its four bytes are included. With a claimed nine elements
    // and two bytes of payload this is 4 + 2 = 6; with a first element that cannot be read it is 4
    // alone. Only a missing count gives -1.
    int count;
    char const* warning;
  } const cases[] = {
      {"count beyond the bytes", opaque, raw({0, 0, 0, 9, 0x41, 0x42}), "65 66 ", 6, nullptr},
      {"aligned records after the count", route, bytesOf(list), "1 2 3 g[o] 9 1 2 3 g[o] 9", 72, nullptr},
      {"element that cannot be read", route, raw({0, 0, 0, 1, 1, 2, 3, 4}), "", 4, nullptr},
      {"fewer elements than the minimum", vector, doubles, "1.5 -2 ", 16,
       "When collecting elements for array of Meters expected minimum of 3 but only found 2\n"},
      {"no count bytes", opaque, raw({0, 0}), "", -1, nullptr},
  };
  for (Case const& c : cases) {
    // A fresh capture for each case, so that a warning of one row cannot satisfy or spoil the
    // check of the next.
    CaptureNotify warnings(DtWarn, 2);
    int count = 0;
    DtString text;
    // The text comes back through the last argument. What was read before a stop remains in it,
    // including the delimiter after the last element, as in "65 66 ".
    myManager.getArrayRepByCount(c.node, c.bytes.data(), static_cast<int>(c.bytes.size()), count, text);
    EXPECT_EQ(s(text), c.text) << c.what;
    EXPECT_EQ(count, c.count) << c.what;
    std::string const printed = warnings.text();
    if (c.warning) {
      EXPECT_NE(printed.find(c.warning), std::string::npos) << c.what << ": " << printed;
    } else {
      EXPECT_EQ(printed.find("When collecting"), std::string::npos) << c.what << ": " << printed;
    }
    // The complaint about a count larger than the array can hold belongs to other reads; this one
    // stops at the end of the bytes without it.
    EXPECT_EQ(printed.find(" elements but only "), std::string::npos) << c.what << ": " << printed;
  }
}

// Covers a direct cycle through an array, one through a record, one through a pair of records, and
// one between two simple datatypes that represent each other. Each has to end in a refusal and not
// in endless recursion.
TEST(DatatypeManagerRecursion, DatatypesThatContainThemselvesAreRefused) {
  auto tree = omttest::read2010(R"(<objectModel><dataTypes>
    <arrayDataTypes><arrayData><name>Loop</name><dataType>Loop</dataType><cardinality>2</cardinality>
      <encoding>HLAfixedArray</encoding></arrayData></arrayDataTypes>
    <fixedRecordDataTypes><fixedRecordData><name>Self</name><field><name>me</name><dataType>Self</dataType></field>
      </fixedRecordData>
      <fixedRecordData><name>A</name><field><name>b</name><dataType>B</dataType></field></fixedRecordData>
      <fixedRecordData><name>B</name><field><name>a</name><dataType>A</dataType></field></fixedRecordData>
    </fixedRecordDataTypes>
    <simpleDataTypes><simpleData><name>P</name><representation>Q</representation></simpleData>
      <simpleData><name>Q</name><representation>P</representation></simpleData></simpleDataTypes>
    </dataTypes></objectModel>)");
  ASSERT_NE(tree, nullptr);
  DtDatatypeManager manager;
  manager.fillDefaultDatatypeRepList();
  manager.initOMTData(tree.get());
  manager.setImplicitPadding(true);
  CaptureNotify warnings(DtWarn, 2);
  // The 16 bytes would do for a few small values, so -1 below comes from the cycle and not from an
  // empty buffer.
  std::vector<char> bytes(16, 1);
  for (char const* name : {"Loop", "Self", "A"}) {
    int count = 0;
    manager.getStringRep(name, bytes.data(), 16, count);
    EXPECT_EQ(count, -1) << name;
    std::vector<char> out;
    manager.getValueFromStringRep(name, "1 2", out);
    // The way from text to bytes follows the same nesting, so it needs the same guard, and it must
    // leave no partial output behind.
    EXPECT_TRUE(out.empty()) << name;
  }
  // Alignment also follows the references. It falls back to 1, a value that adds no padding and
  // can be divided by.
  EXPECT_EQ(manager.byteAlignment("P"), 1);
  EXPECT_EQ(manager.byteAlignment("Self"), 1);
  // The capture covers the whole test, so this asks only that the refusal was reported somewhere,
  // not once for each name.
  EXPECT_NE(warnings.text().find("nests too deep or contains itself"), std::string::npos);
}

// Follows the mapping tables from an empty manager through defaults and edits to a file, then
// reads that file into a second manager and expects the same answers.
TEST(DatatypeManagerMappings, TablesPropagationAndMappingFile) {
  auto tree = omttest::readFixture("types2010.xml");
  DtDatatypeManager manager;
  // A new manager knows no representation until the default list is filled.
  EXPECT_EQ(manager.getNameRepMapList(), manager.getNameRepMapListEnd());
  manager.fillDefaultDatatypeRepList();
  EXPECT_EQ(std::distance(manager.getNameRepMapList(), manager.getNameRepMapListEnd()), 26);
  EXPECT_EQ(manager.getNameRepMapList()->first, "bool");
  manager.initOMTData(tree.get());
  // Starts as true so that the false expected below has to be written by the lookup.
  bool found = true;
  EXPECT_EQ(manager.getDelimiterMap("x", &found), " ");
  EXPECT_FALSE(found);
  // The default answers for names without an entry of their own, while found still reports that
  // there was none.
  manager.setDefaultArrayBracket(false);
  EXPECT_FALSE(manager.getArrayBracketMap("x", &found));
  // Modifying changes only a mapping that exists. For an unknown name it fails, adds nothing and
  // leaves the dirty flag alone, and setting the default bracket did not raise the flag either.
  EXPECT_FALSE(manager.modifyRepMapping("nothing", "int"));
  EXPECT_FALSE(manager.isDirty());
  // HLAASCIIstring is not defined by this module: an orphan.
  EXPECT_EQ(manager.getDatatypeEnum("HLAASCIIstring"), DtDatatypeManager::DtSimpleType);
  int count = 0;
  char byte = 'x';
  // An orphan counts as a simple type but has no representation, so its value is refused even
  // though a byte is there.
  EXPECT_EQ(s(manager.getStringRep("HLAASCIIstring", &byte, 1, count)), "");
  EXPECT_EQ(count, -1);

  manager.addRepMapping("Meters", "float");
  // Meters was mapped by its own name just before, so this mapping of the basic representation
  // passes it by and reaches GeoPoint, which was not.
  manager.addRepMapping("HLAfloat64BE", "double");
  EXPECT_TRUE(manager.isDirty());
  EXPECT_EQ(manager.getSimpleDatatypeRep("Meters")->datatype(), std::string("float"));
  EXPECT_EQ(manager.getSimpleDatatypeRep("GeoPoint")->datatype(), std::string("double"));
  manager.addDelimiterMap("Position", ";");
  manager.addArrayBracketMap("Route", true);

  QorTest::TempDir dir;
  std::string file = dir.path() + "/types.map";
  manager.writeFile(file.c_str());
  std::string written = omttest::readText(file);
  // Searching backwards from position 0 can match only at the very start, so this checks how the
  // file begins.
  EXPECT_EQ(written.rfind(";;This file needs to always start with a parenthesis.\n(", 0), 0u);
  // The representations the manager gives to enumerated datatypes by itself stay out of the file,
  // and so does "---", the mark it keeps for orphans.
  EXPECT_EQ(written.find("enum"), std::string::npos);
  EXPECT_EQ(written.find("---"), std::string::npos);
  EXPECT_NE(written.find("\t(datatypeMap \"Meters\" \"float\")"), std::string::npos);
  EXPECT_NE(written.find("\t(arrayBracketMap \"Route\" 1)"), std::string::npos);

  // The second manager gets the same defaults and the same tree but none of the edits, so the
  // mappings checked below can only come from the file.
  DtDatatypeManager again;
  again.fillDefaultDatatypeRepList();
  again.initOMTData(tree.get());
  again.readFile(file.c_str());
  EXPECT_FALSE(again.isDirty());
  EXPECT_EQ(again.getSimpleDatatypeRep("Meters")->datatype(), std::string("float"));
  EXPECT_EQ(again.getDelimiterMap("Position", nullptr), ";");
  EXPECT_TRUE(again.getArrayBracketMap("Route", &found));
  // found was last set to false above, so this also shows that the lookup sets it when an entry
  // exists.
  EXPECT_TRUE(found);
}

// A datatype's alignment by its kind, never below 1 (with the warnings that say why it fell back), and the implicit
// padding it gives an offset when the flag is on.
TEST(DatatypeManagerAlignment, AlignmentByKindAndImplicitPadding) {
  auto tree = omttest::read2010(R"(<objectModel><dataTypes>
    <simpleDataTypes>
      <simpleData><name>I32</name><representation>HLAinteger32BE</representation></simpleData>
      <simpleData><name>D</name><representation>HLAfloat64BE</representation></simpleData>
    </simpleDataTypes>
    <arrayDataTypes><arrayData><name>Three</name><dataType>I32</dataType><cardinality>3</cardinality>
      <encoding>HLAfixedArray</encoding></arrayData></arrayDataTypes>
    <fixedRecordDataTypes>
      <fixedRecordData><name>Rec</name><field><name>i</name><dataType>I32</dataType></field>
        <field><name>d</name><dataType>D</dataType></field></fixedRecordData>
      <fixedRecordData><name>Empty</name></fixedRecordData>
    </fixedRecordDataTypes></dataTypes></objectModel>)");
  ASSERT_NE(tree, nullptr);
  // The complex datatype is added by hand after reading and before initOMTData, so that the
  // manager meets it like the datatypes from the text.
  auto* complex = new DtComplexDatatypeNode;
  complex->setName("Cx");
  tree->addComplexDatatypeNode(complex);
  DtDatatypeManager manager;
  manager.fillDefaultDatatypeRepList();
  manager.initOMTData(tree.get());
  // A simple datatype gets its alignment from the representation it is mapped to: without these
  // two mappings I32 and D would have none to give 4 and 8.
  manager.addRepMapping("HLAinteger32BE", "int");
  manager.addRepMapping("HLAfloat64BE", "double");
  struct Case {
    char const* name;
    int alignment;
    // The expected warnings in the order they must be printed. An empty list demands silence.
    std::vector<char const*> warnings;
  } const cases[] = {
      {"I32", 4, {}},
      {"D", 8, {}},
      {"Three", 4, {}},
      {"Rec", 8, {}},
      {"Empty", 1, {"Failed to get alignment for datatype: Empty default alignment to 1.\n"}},
      {"Cx", 1, {"Failed to get alignment for datatype: Cx default alignment to 1.\n"}},
      {"Nope",
       1,
       {"Can't find representation for datatype: Nope\n", "Can't find datatype: Nope\n",
        "Failed to get alignment for datatype: Nope default alignment to 1.\n"}},
  };
  for (Case const& c : cases) {
    CaptureNotify warnings(DtWarn, 2);
    EXPECT_EQ(manager.byteAlignment(c.name), c.alignment) << c.name;
    std::string const printed = warnings.text();
    std::size_t at = 0;
    for (char const* warning : c.warnings) {
      // Each search starts where the previous warning was found, which enforces the order. Once
      // one is missing, the position is npos and the searches after it fail too.
      at = printed.find(warning, at);
      EXPECT_NE(at, std::string::npos) << c.name << ": " << warning << " in " << printed;
    }
    if (c.warnings.empty()) {
      EXPECT_EQ(printed, "") << c.name;
    }
  }
  EXPECT_EQ(manager.implicitPadding(6, "I32"), 0u) << "the flag is off";
  manager.setImplicitPadding(true);
  // The next multiple of 4 after 6 is 8, hence 2 bytes. An offset already on a multiple needs
  // none, and Rec aligns to 8, so 5 needs 3.
  EXPECT_EQ(manager.implicitPadding(6, "I32"), 2u);
  EXPECT_EQ(manager.implicitPadding(8, "I32"), 0u);
  EXPECT_EQ(manager.implicitPadding(5, "Rec"), 3u);
}

// A mapping of a basic data representation reaches every simple datatype built on it, except those mapped by their
// own name; the dirty flag follows every change of the mappings.
TEST(DatatypeManagerMappings, MappingsReachTheSimpleDatatypesOnARepresentation) {
  auto tree = omttest::read2010(R"(<objectModel><dataTypes><simpleDataTypes>
      <simpleData><name>Count</name><representation>HLAinteger32BE</representation></simpleData>
      <simpleData><name>Code</name><representation>HLAinteger32BE</representation></simpleData>
    </simpleDataTypes></dataTypes></objectModel>)");
  ASSERT_NE(tree, nullptr);
  DtDatatypeManager manager;
  manager.fillDefaultDatatypeRepList();
  manager.initOMTData(tree.get());
  // Gives a word in place of a null representation, so that a missing mapping can be compared like
  // the others and does not crash the test.
  auto rep = [&](char const* name) {
    DtDatatypeRep* r = manager.getSimpleDatatypeRep(name);
    return r ? std::string(r->datatype()) : std::string("none");
  };
  EXPECT_FALSE(manager.isDirty());
  // Mapped before its representation on purpose: the later mapping of HLAinteger32BE has to leave
  // this one alone.
  manager.addRepMapping("Code", "short");
  manager.addRepMapping("HLAinteger32BE", "int");
  EXPECT_TRUE(manager.isDirty());
  EXPECT_EQ(rep("Count"), "int");
  EXPECT_EQ(rep("Code"), "short");

  // The flag is cleared by hand before each change; otherwise it would still be set from the
  // change before and prove nothing.
  manager.setIsDirty(false);
  manager.addAttributeMapping("HLAinteger32BE", "hex");
  EXPECT_TRUE(manager.isDirty());
  EXPECT_EQ(s(manager.attributeMapping("Count")), "hex");
  // Compares addresses: a name without an attribute mapping gives back the one shared null string,
  // by reference. Code gets none because it is mapped by its own name.
  EXPECT_EQ(&manager.attributeMapping("Code"), &DtString::nullString());

  manager.setIsDirty(false);
  // Count has a mapping only because its representation passed one on, and that is enough for it
  // to be modified.
  EXPECT_TRUE(manager.modifyRepMapping("Count", "long"));
  EXPECT_TRUE(manager.isDirty());
  EXPECT_EQ(rep("Count"), "long");

  // Removed, a name mapped by itself stays out of what its representation's mapping reaches.
  manager.setIsDirty(false);
  manager.removeRepMapping("Code");
  EXPECT_TRUE(manager.isDirty());
  EXPECT_EQ(rep("Code"), "none");
  manager.addRepMapping("HLAinteger32BE", "unsigned-int");
  EXPECT_EQ(rep("Code"), "none");
  // A modified mapping is not one made by the datatype's own name: the next mapping of the
  // representation overwrites "long".
  EXPECT_EQ(rep("Count"), "unsigned-int");

  manager.setIsDirty(false);
  manager.removeAttributeMapping("Count");
  EXPECT_TRUE(manager.isDirty());
  EXPECT_TRUE(manager.attributeMapping("Count").isEmpty());
}

// An array without a count is read piece by piece, each a value of the array's own datatype, while bytes remain,
// a delimiter after every piece that leaves bytes; a piece that uses nothing ends the loop and one that cannot be
// read ends the call, the bytes of the pieces before it reported. The pieces come through the manager's slot.
TEST(DatatypeManagerArrays, ArraysBySizeReadPiecesWhileBytesRemain) {
  auto tree = omttest::read2010(R"(<objectModel><dataTypes><arrayDataTypes>
      <arrayData><name>Ints</name><dataType>I32</dataType><cardinality>Dynamic</cardinality>
        <encoding>HLAlengthlessVarArray</encoding></arrayData>
    </arrayDataTypes></dataTypes></objectModel>)");
  ASSERT_NE(tree, nullptr);
  // Each piece takes the bytes its row gives (-1: it cannot be read) and shows as "p".
  struct Pieces : DtDatatypeManager {
    using DtDatatypeManager::getStringRep;
    // The script of one case: the number of bytes each call in turn is to report. A call past its
    // end reports 0, which stops the loop under test.
    std::vector<int> uses;
    std::size_t next = 0;
    // Stands in for reading a value, so the test drives the loop in getArrayRep alone. This is why
    // the element datatype I32 need not be defined in the tree, and why the name passed in must be
    // that of the array.
    DtString getStringRep(DtString const& datatype, void const*, int, int& count) override {
      EXPECT_EQ(s(datatype), "Ints");
      count = next < uses.size() ? uses[next++] : 0;
      return count < 0 ? "" : "p";
    }
  };
  struct Case {
    char const* what;
    std::vector<int> uses;
    char const* text;
    int count;
  } const cases[] = {
      {"pieces to the end", {2, 2, 2}, "p p p", 6},
      {"a piece that uses nothing", {2, 0}, "p p", 2},
      {"a piece that cannot be read", {2, 2, -1}, "p p ", 4},
  };
  std::vector<char> bytes(6, 1);
  for (Case const& c : cases) {
    // A new manager for each case also sets the script back to its first entry.
    Pieces manager;
    manager.uses = c.uses;
    manager.initOMTData(tree.get());
    int count = 0;
    DtString text;
    manager.getArrayRep("Ints", bytes.data(), static_cast<int>(bytes.size()), count, text);
    // With six bytes and pieces of two, the third leaves nothing and gets no delimiter: "p p p".
    // When the third cannot be read, the delimiter after the second is already written and stays:
    // "p p " with 4 bytes used.
    EXPECT_EQ(s(text), c.text) << c.what;
    EXPECT_EQ(count, c.count) << c.what;
  }
}

// Every class is visited, its subclasses below it too, however deep the hierarchy: a class is no datatype
// and cannot contain itself, so no depth is refused, and the check prints nothing.
TEST(DatatypeManagerMappings, OrphanCheckIsSilentAtAnyClassDepth) {
  // Well beyond the nesting that any small limit on recursion would allow.
  int const depth = 80;
  std::string objects, interactions;
  // Opens the classes without closing them, so that each lies inside the one before. The attribute
  // and the parameter are then put into the innermost ones, and the second loop closes them all.
  for (int i = 0; i < depth; ++i) {
    objects += "<objectClass><name>O" + std::to_string(i) + "</name>";
    interactions += "<interactionClass><name>I" + std::to_string(i) + "</name>";
  }
  objects += "<attribute><name>a</name><dataType>DeepAttributeType</dataType></attribute>";
  interactions += "<parameter><name>p</name><dataType>DeepParameterType</dataType></parameter>";
  for (int i = 0; i < depth; ++i) {
    objects += "</objectClass>";
    interactions += "</interactionClass>";
  }
  auto tree = omttest::read2010("<objectModel><objects>" + objects + "</objects><interactions>" + interactions +
                                "</interactions></objectModel>");
  ASSERT_NE(tree, nullptr);
  DtDatatypeManager manager;
  manager.fillDefaultDatatypeRepList();
  // Set up before the tree is handed over and listening to both levels, so even a debug line from
  // the check would fail the test.
  CaptureNotify notes({&DtWarn, &DtDebug}, 4);
  manager.initOMTData(tree.get());
  EXPECT_EQ(notes.text(), "");
  for (char const* name : {"DeepAttributeType", "DeepParameterType"}) {
    EXPECT_EQ(manager.getDatatypeEnum(name), DtDatatypeManager::DtSimpleType) << name;
    auto mapped = std::find_if(manager.getRepMapList(), manager.getRepMapListEnd(),
                               [&](auto const& entry) { return entry.first == name; });
    // A missing entry has to stop the test here, since the next line reads through the iterator.
    ASSERT_NE(mapped, manager.getRepMapListEnd()) << name;
    EXPECT_EQ(s(mapped->second), "---") << name;
  }
  // Handed the top class alone, the walk reaches the deepest attribute.
  DtDatatypeManager single;
  // This manager was not given the tree, so it can know the attribute's datatype only from this
  // walk.
  single.checkObjOrphans(tree->objectClasses().back());
  EXPECT_EQ(single.getDatatypeEnum("DeepAttributeType"), DtDatatypeManager::DtSimpleType);
  EXPECT_EQ(notes.text(), "");
}

// Takes one manager through files that fail in different ways: text that cannot be parsed, forms
// with values of the wrong kind, no file at all and a stray element between good forms.
TEST(DatatypeManagerMappings, BadMappingFiles) {
  QorTest::TempDir dir;
  DtDatatypeManager manager;
  manager.fillDefaultDatatypeRepList();
  std::string unmatched = dir.path() + "/unmatched.map";
  // The unnamed stream is destroyed at the end of the statement, which writes and closes the file
  // before it is read.
  std::ofstream(unmatched) << "((datatypeMap \"A\" \"int\")";
  EXPECT_THROW(manager.readFile(unmatched.c_str()), DtException);
  // The form for A is complete, but the list around it is not closed. Such a file is refused as a
  // whole and leaves no mapping behind.
  EXPECT_EQ(manager.getRepMapList(), manager.getRepMapListEnd());
  // The escape setting is taken back even after the failure.
  EXPECT_EQ(DtWixReadEscapeChar, nullptr);
  std::string wrongKinds = dir.path() + "/kinds.map";
  std::ofstream(wrongKinds)
      << "((datatypeMap 5 \"int\") (arrayBracketMap \"R\" \"yes\") (delimiterMap \"Q\" \"\\\"\"))";
  CaptureNotify warnings(DtWarn, 2);
  manager.readFile(wrongKinds.c_str());
  // The two bad forms are passed over with a warning and the good one after them still counts. Its
  // text is a single quote character, written with an escape in the file.
  EXPECT_EQ(manager.getDelimiterMap("Q", nullptr), "\"");
  EXPECT_NE(warnings.text().find("wrong kind"), std::string::npos);
  // A file that does not exist is no error for the caller: the call returns and the mappings stay.
  manager.readFile((dir.path() + "/missing.map").c_str());
  // An element that is no form fails the read as the language's list access does; the forms before it stay.
  std::string stray = dir.path() + "/stray.map";
  std::ofstream(stray) << "((datatypeMap \"A\" \"int\") stray (datatypeMap \"B\" \"int\"))";
  try {
    manager.readFile(stray.c_str());
    // Reached only if nothing was thrown. The test catches by hand because it also looks at the
    // message.
    ADD_FAILURE() << "a stray element was passed over";
  } catch (DtException const& e) {
    EXPECT_NE(std::string(e.message()).find("car of non-cons"), std::string::npos) << e.message();
  }
  EXPECT_EQ(manager.getSimpleDatatypeRep("A")->datatype(), std::string("int"));
  // B stands after the stray element, so it was not reached: forms take effect one by one and are
  // not taken back.
  EXPECT_EQ(manager.getSimpleDatatypeRep("B"), nullptr);
  // A quote in a text is written so that it reads back.
  std::string quotes = dir.path() + "/quotes.map";
  manager.writeFile(quotes.c_str());
  DtDatatypeManager back;
  back.readFile(quotes.c_str());
  EXPECT_EQ(back.getDelimiterMap("Q", nullptr), "\"");
}

}  // namespace

namespace {

// Shorts, ints, a record of two shorts, a record whose int follows a short, three shorts, an enumeration
// of two bytes and a variant record: small enough to say every byte.
std::unique_ptr<DtOMTTree> smallTypes() {
  return omttest::read2010(R"(<objectModel><dataTypes>
    <simpleDataTypes>
      <simpleData><name>S</name><representation>HLAinteger16BE</representation></simpleData>
      <simpleData><name>I</name><representation>HLAinteger32BE</representation></simpleData>
    </simpleDataTypes>
    <enumeratedDataTypes><enumeratedData><name>E</name><representation>HLAinteger16BE</representation>
      <enumerator><name>Seven</name><value>7</value></enumerator></enumeratedData></enumeratedDataTypes>
    <arrayDataTypes><arrayData><name>Three</name><dataType>S</dataType><cardinality>3</cardinality>
      <encoding>HLAfixedArray</encoding></arrayData></arrayDataTypes>
    <fixedRecordDataTypes>
      <fixedRecordData><name>Pair</name><field><name>a</name><dataType>S</dataType></field>
        <field><name>b</name><dataType>S</dataType></field></fixedRecordData>
      <fixedRecordData><name>Padded</name><field><name>a</name><dataType>S</dataType></field>
        <field><name>b</name><dataType>I</dataType></field></fixedRecordData>
    </fixedRecordDataTypes>
    <variantRecordDataTypes><variantRecordData><name>V</name><discriminant>k</discriminant><dataType>E</dataType>
      <alternative><enumerator>Seven</enumerator><name>s</name><dataType>S</dataType></alternative>
      <encoding>HLAvariantRecord</encoding></variantRecordData></variantRecordDataTypes>
    </dataTypes></objectModel>)");
}

// Works on the small tree with the two integer representations mapped and without implicit
// padding, so values lie directly one behind the other.
class SmallTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    myTree = smallTypes();
    ASSERT_NE(myTree, nullptr);
    myManager.fillDefaultDatatypeRepList();
    myManager.initOMTData(myTree.get());
    // The mapping reaches S, which is built on this representation. E names the same one but keeps
    // the enumeration representation the manager chose for it.
    myManager.addRepMapping("HLAinteger16BE", "short");
    myManager.addRepMapping("HLAinteger32BE", "int");
  }
  std::unique_ptr<DtOMTTree> myTree;
  DtDatatypeManager myManager;
};

// Checks the way from text to bytes for each kind of datatype, and that text which cannot be used
// adds no bytes at all.
TEST_F(SmallTypes, TextTurnsIntoTheBytesOfItsElements) {
  struct Case {
    char const* datatype;
    char const* text;
    std::vector<char> bytes;
  };
  Case const cases[] = {
      {"I", "42", raw({0, 0, 0, 0x2A})},
      {"I", "", raw({})},
      {"Pair", "", raw({})},
      {"E", "Seven", raw({0, 7})},
      {"E", "Eight", raw({})},  // not an enumerator of E
      {"Pair", "1 2", raw({0, 1, 0, 2})},
      {"Three", "1 2 3", raw({0, 1, 0, 2, 0, 3})},
      {"Three", "1[2[3]]", raw({0, 1})},  // the brackets of the shown text do not cut it
      {"V", "Seven 5", raw({})},          // variant records take no text
      {"NoSuchType", "5", raw({})},
  };
  for (Case const& c : cases) {
    // The mark in front shows that the call appends: it must survive, and for a refused text it
    // must be all there is.
    std::vector<char> out{'#'};
    myManager.getValueFromStringRep(c.datatype, c.text, out);
    std::vector<char> expected{'#'};
    expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(out, expected) << c.datatype << " \"" << c.text << "\"";
  }
}

// With wrappers set, an element text runs to the next delimiter, and only where none follows to the next close
// wrapper; a leading open wrapper is dropped. Fields shown by "string" keep every character of their text.
TEST_F(SmallTypes, WrappedTextIsCutAtTheDelimiterBeforeTheCloseWrapper) {
  // Mapped by its own name, S becomes terminated text, so each field shows exactly which
  // characters were cut for it.
  myManager.addRepMapping("S", "string");
  myManager.setArrayWrapper("{", "}");
  struct Case {
    char const* text;
    std::vector<char> bytes;
  };
  Case const cases[] = {
      {"{a b}", raw({'a', 0, 'b', 0})},
      {"a b", raw({'a', 0, 'b', 0})},
      {"{a b", raw({'a', 0, 'b', 0})},
      {"{a} b}", raw({'a', '}', 0, 'b', 0})},
      {"{ab}", raw({'a', 'b', 0})},
  };
  for (Case const& c : cases) {
    std::vector<char> out;
    // In "{a} b}" the first field runs to the space and keeps its brace, giving "a}", and only the
    // last field is cut at the close wrapper. In "{ab}" no delimiter follows, so the first field
    // takes "ab" and the second gets nothing.
    myManager.getValueFromStringRep("Pair", c.text, out);
    EXPECT_EQ(out, c.bytes) << "\"" << c.text << "\"";
  }
  myManager.setArrayWrapper("", "");
}

// An enumerator's name turns into the bytes that the enumeration representation reads, in the process-wide
// byte ordering, so that the value shows again as that name.
TEST_F(SmallTypes, EnumeratorBytesFollowTheProcessByteOrdering) {
  DtDatatypeRep* rep = myManager.getSimpleDatatypeRep("E");
  ASSERT_NE(rep, nullptr);
  ASSERT_EQ(rep->datatype(), std::string("enum16"));
  for (DtNetworkByteOrderType order : {DtByteOrderNetwork, DtByteOrderHost}) {
    DtSetNetworkByteOrdering(order);
    std::vector<char> out;
    myManager.getValueFromStringRep("E", "Seven", out);
    // The expected bytes are made by the representation itself under the same ordering, so the
    // test holds on hosts of either byte order.
    std::vector<char> expected = rep->valueFromStringRep("7");
    int count = 0;
    DtString shown = myManager.getStringRep(DtString("E"), out.data(), static_cast<int>(out.size()), count);
    // The setting is process-wide. It goes back to network order before the checks and after both
    // conversions, so other tests do not inherit it.
    DtSetNetworkByteOrdering(DtByteOrderNetwork);
    EXPECT_EQ(out, expected) << "ordering " << order;
    EXPECT_EQ(shown, "Seven") << "ordering " << order;
    EXPECT_EQ(count, 2);
  }
}

// Checks a record as a tree and in wrappers, a fixed array in brackets, and then a record whose
// second field is reached only by skipping padding.
TEST_F(SmallTypes, RecordsAsTreesWrappedTextAndImplicitPadding) {
  std::vector<char> pair = raw({0, 1, 0, 2});
  int count = 0;
  std::unique_ptr<DtStringTree> tree(
      myManager.createStringTreeRep(DtString("Pair"), pair.data(), 4, count, nullptr, 0, nullptr, nullptr));
  ASSERT_NE(tree, nullptr);
  // The root of a record has no text of its own; the values sit in its children, one for each
  // field in order.
  EXPECT_TRUE(tree->value().isEmpty());
  ASSERT_NE(tree->firstChild(), nullptr);
  EXPECT_EQ(s(tree->firstChild()->value()), "1");
  ASSERT_NE(tree->firstChild()->nextSibling(), nullptr);
  EXPECT_EQ(s(tree->firstChild()->nextSibling()->value()), "2");
  EXPECT_EQ(s(myManager.convertStringTreeToString(tree.get(), " ")), "1 2");
  myManager.setArrayWrapper("{", "}");
  // The wrappers enclose the record as a whole, while the delimiter between its fields stays the
  // same.
  EXPECT_EQ(s(myManager.getStringRep("Pair", pair.data(), 4, count)), "{1 2}");
  myManager.setArrayWrapper("", "");

  std::vector<char> three = raw({0, 1, 0, 2, 0, 3});
  EXPECT_EQ(s(myManager.getStringRep("Three", three.data(), 6, count)), "1[2[3]]");
  EXPECT_EQ(count, 6);

  // The int of Padded starts at the next multiple of 4 when the values are aligned.
  std::vector<char> padded = raw({0, 1, 0x7F, 0x7F, 0, 0, 0, 9});
  // The manager of the fixture has no implicit padding, so a second one is set up over the same
  // tree with the flag on.
  DtDatatypeManager aligned;
  aligned.setImplicitPadding(true);
  aligned.fillDefaultDatatypeRepList();
  aligned.initOMTData(myTree.get());
  aligned.addRepMapping("HLAinteger16BE", "short");
  aligned.addRepMapping("HLAinteger32BE", "int");
  CaptureNotify debug(DtDebug, 4);
  EXPECT_EQ(s(aligned.getStringRep("Padded", padded.data(), 8, count)), "1 9");
  EXPECT_EQ(count, 8);
  // The short ends at offset 2 and an int needs a multiple of 4, hence two bytes, reported at
  // debug level.
  EXPECT_NE(debug.text().find("Implicitly adding 2 padding bytes before I\n"), std::string::npos) << debug.text();
}

}  // namespace
