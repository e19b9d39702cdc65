// The representations one by one, string tree nodes and the coordinate representations.

#include <QOR/omtReader/datatypeManager.h>
#include <QOR/omtReader/definedDatatypeRep.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "captureNotify.h"

using namespace QORRti;

namespace {

// The bytes are passed as int because a braced value such as 0xFF would be a narrowing conversion
// to a signed char; the cast keeps the low eight bits, so 0xFF is stored as the byte pattern FF.
std::vector<char> raw(std::initializer_list<int> values) {
  std::vector<char> out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// GoogleTest builds a new fixture object for each test, so the list is filled anew in SetUp and
// nothing a test does to the manager reaches the next one.
class Reps : public ::testing::Test {
 protected:
  void SetUp() override { myManager.fillDefaultDatatypeRepList(); }
  // Finds a representation by walking the manager's name map from its first entry. Gives null when
  // no entry has the name; the table test below asserts on that, while other callers use the
  // result directly and so must pass registered names.
  DtDatatypeRep* rep(char const* name) {
    auto it = myManager.getNameRepMapList();
    for (; it != myManager.getNameRepMapListEnd(); ++it) {
      if (it->first == name) return it->second;
    }
    return nullptr;
  }
  DtDatatypeManager myManager;
};

// One decoding case: the name to look up, the encoded bytes, the text expected from them and the
// number of bytes the call must report as read.
struct TextCase {
  char const* rep;
  std::vector<char> bytes;
  char const* text;
  int consumed;
};

TEST_F(Reps, TextOfEncodedBytes) {
  // The same bytes FF FE read as 65534 unsigned and as 65534 - 65536 = -2 signed; the LE entry
  // holds them swapped. A string counts its terminator, so "ab" takes 3 bytes, whereas the utf8
  // entry is expected to stop before the byte 3 and report 2.
  TextCase const cases[] = {
      {"short", raw({0xFF, 0xFE}), "-2", 2},
      {"unsigned-short", raw({0xFF, 0xFE}), "65534", 2},
      {"short-LE", raw({0xFE, 0xFF}), "-2", 2},
      {"int", raw({0, 0, 0, 0x2A}), "42", 4},
      {"unsigned-int", raw({0xFF, 0xFF, 0xFF, 0xFF}), "4294967295", 4},
      {"long-LE", raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "-1", 8},
      {"unsigned-long-LE", raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "18446744073709551615", 8},
      {"double", raw({0x40, 0x09, 0x21, 0xFB, 0x53, 0xC8, 0xD4, 0xF1}), "3.1416", 8},
      {"float", raw({0x47, 0xF1, 0x20, 0x5A}), "1.2346e+05", 4},
      {"bool", raw({2}), "true", 1},
      {"bool", raw({0}), "false", 1},
      {"byte", raw({0xFF}), "255", 1},
      {"char", raw({0x41}), "A", 1},
      {"char", raw({0}), "", 1},
      {"hex", raw({0x0A}), "0A", 1},
      {"hex", raw({0xFF}), "FF", 1},
      {"enum8", raw({0xFE}), "254", 1},
      {"enum16", raw({1, 2}), "258", 2},
      {"enum32", raw({0xFF, 0xFF, 0xFF, 0xFF}), "4294967295", 4},
      {"string", raw({'a', 'b', 0}), "ab", 3},
      {"string", raw({0}), "", 1},
      {"utf8", raw({'a', 'b', 3}), "ab", 2},
      {"utf16", raw({0, 'A'}), "A", 2},
  };
  for (auto const& c : cases) {
    DtDatatypeRep* r = rep(c.rep);
    ASSERT_NE(r, nullptr) << c.rep;
    // Preset to a value no case expects, so a call that leaves the count untouched fails the
    // comparison below.
    int consumed = -5;
    EXPECT_EQ(std::string(r->stringRep(c.bytes.data(), &consumed).c_str()), c.text) << c.rep;
    EXPECT_EQ(consumed, c.consumed) << c.rep;
    consumed = -5;
    // Null data must give empty text for each representation in the table; the count is not
    // checked for this call.
    EXPECT_TRUE(r->stringRep(nullptr, &consumed).isEmpty()) << c.rep;
  }
}

struct ValueCase {
  char const* rep;
  char const* text;
  std::vector<char> bytes;
};

TEST_F(Reps, BytesFromText) {
  // Numbers too large for the type keep their low bytes: 70000 is 0x11170 and leaves 11 70, 300 is
  // 0x12C and leaves 2C, 257 leaves 1. Text that is no number gives 0, but a bool accepts the
  // exact word "true" here and yields no bytes at all for "True" or "1".
  ValueCase const cases[] = {
      {"int-LE", "1", raw({1, 0, 0, 0})},
      {"int", "1", raw({0, 0, 0, 1})},
      {"double", "1", raw({0x3F, 0xF0, 0, 0, 0, 0, 0, 0})},
      {"float", "1", raw({0x3F, 0x80, 0, 0})},
      {"short", "70000", raw({0x11, 0x70})},
      {"long", "-1", raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"int", "abc", raw({0, 0, 0, 0})},
      {"bool", "true", raw({1})},
      {"bool", "True", raw({})},
      {"bool", "1", raw({})},
      {"byte", "300", raw({0x2C})},
      {"char", "xyz", raw({'x'})},
      {"char", "", raw({0})},
      {"hex", "3f", raw({0x3F})},
      {"enum8", "257", raw({1})},
      {"enum16", "258", raw({1, 2})},
      {"enum32", "1", raw({0, 0, 0, 1})},
      {"string", "ab", raw({'a', 'b', 0})},
      {"utf8", "ab", raw({'a', 'b', 0})},
      {"utf16", "AB", raw({0, 'A', 0, 'B', 0, 0})},
  };
  for (auto const& c : cases) EXPECT_EQ(rep(c.rep)->valueFromStringRep(c.text), c.bytes) << c.rep << " " << c.text;
}

TEST_F(Reps, NumbersPrecisionAndPadding) {
  // The map hands out base pointers, so the cast is valid just as long as "char" stays registered
  // with this type.
  auto* charRep = static_cast<DtCharDatatypeRep*>(rep("char"));
  std::vector<char> ff = raw({0xFF});
  // One byte FF has three readings: 255 as the number of a char, -1 through byteVal, and -1 as the
  // number of a hex.
  EXPECT_EQ(charRep->numberRep(ff.data(), nullptr), 255.0);
  EXPECT_EQ(charRep->byteVal(ff.data()), -1);
  EXPECT_EQ(static_cast<DtHexDatatypeRep*>(rep("hex"))->numberRep(ff.data(), nullptr), -1.0);

  std::vector<char> pi = raw({0x40, 0x09, 0x21, 0xFB, 0x53, 0xC8, 0xD4, 0xF1});
  std::vector<char> piLE(pi.rbegin(), pi.rend());
  // This static setting outlives the test and must go back to 5 below, since other cases expect
  // "3.1416". At ten digits the value is 3.141592650, printed without its last zero; double-LE is
  // expected to stay at five digits in spite of the change.
  DtDoubleDatatypeRep::defaultFloatPrecision = 10;
  EXPECT_EQ(std::string(rep("double")->stringRep(pi.data(), nullptr).c_str()), "3.14159265");
  EXPECT_EQ(std::string(rep("double-LE")->stringRep(piLE.data(), nullptr).c_str()), "3.1416");
  DtDoubleDatatypeRep::defaultFloatPrecision = 5;

  // Padding depends on the address, so the buffer is aligned to make the offsets predictable. From
  // offset 1 the padded int skips 3 bytes to offset 4 and reads 4 more, which gives 42 and a count
  // of 7.
  alignas(8) char buffer[16] = {0, 0, 0, 0, 0, 0, 0, 0x2A};
  DtIntDatatypeRep padded(true, false);
  int consumed = 0;
  EXPECT_EQ(std::string(padded.stringRep(buffer + 1, &consumed).c_str()), "42");
  EXPECT_EQ(consumed, 7);
  DtIntDatatypeRep plain(false, false);
  // Without padding the value is read right at the odd offset, so just its own 4 bytes are
  // counted.
  plain.stringRep(buffer + 1, &consumed);
  EXPECT_EQ(consumed, 4);
  DtEnum32DatatypeRep enumPadded(true);
  // From offset 2 there are 2 bytes of padding and 4 of value, hence 6.
  enumPadded.stringRep(buffer + 2, &consumed);
  EXPECT_EQ(consumed, 6);

  DtLongLEDatatypeRep longLE(false, false);
  // The reported name follows the signedness set on the object, not the one it was built with.
  longLE.setUnsigned(true);
  EXPECT_STREQ(longLE.datatype(), "unsigned-long-LE");
}

TEST_F(Reps, CharacterConversionFailuresWarn) {
  CaptureNotify warnings(DtWarn, 2);
  // C3 A9 is one valid UTF-8 character that has no ASCII form. The utf8 failure reports 0 bytes
  // read, while the utf16 one further down still reports the 2 bytes of its character.
  std::vector<char> accented = raw({0xC3, 0xA9, 0});
  int consumed = -1;
  EXPECT_TRUE(rep("utf8")->stringRep(accented.data(), &consumed).isEmpty());
  EXPECT_EQ(consumed, 0);
  EXPECT_NE(warnings.text().find("Failed to convert from UTF-8 to ASCII when creating string representation: "
                                 "invalid multi-byte sequence in the input.\n"),
            std::string::npos);
  std::vector<char> e = raw({0, 0xE9});
  EXPECT_TRUE(rep("utf16")->stringRep(e.data(), &consumed).isEmpty());
  EXPECT_EQ(consumed, 2);
  EXPECT_NE(warnings.text().find("Failed to convert from UTF-16BE to ASCII"), std::string::npos);

  // Text typed with a character outside ASCII: the warning names the direction and the reason, and the
  // value holds what was converted before it. The utf16 reasons carry their own leading blank.
  struct Failure {
    char const* rep;
    char const* warning;
    std::vector<char> produced;
  };
  Failure const failures[] = {
      {"utf8",
       "Failed to convert from ASCII to UTF-8 when creating value from string representation: "
       "invalid multi-byte sequence in the input.\n",
       raw({'a'})},
      {"utf16",
       "Failed to convert from ASCII to UTF-16BE when creating value from string representation:  "
       "invalid multi-byte sequence in the input.\n",
       raw({0, 'a'})},
  };
  for (Failure const& f : failures) {
    // A new capture for each case lets the whole warning be compared for equality. The bytes
    // produced end without the terminator that a successful conversion adds.
    CaptureNotify text(DtWarn, 2);
    EXPECT_EQ(rep(f.rep)->valueFromStringRep("a\xE9"), f.produced) << f.rep;
    EXPECT_EQ(text.text(), f.warning) << f.rep;
  }
}

TEST(StringTree, FindCopyAndAppend) {
  auto root = std::make_unique<DtStringTree>();
  // The nodes are raw pointers that nothing here deletes: linking them into the tree hands them
  // over, and resetting the root releases them.
  auto* a = new DtStringTree;
  a->setKey("a");
  auto* b = new DtStringTree;
  b->setKey("b");
  b->setValue("2");
  a->setNextSibling(b);
  root->setFirstChild(a);
  auto* e2 = new DtStringTree;
  e2->setKey("second");
  a->appendToArray(e2);
  auto* e3 = new DtStringTree;
  a->appendToArray(e3);
  EXPECT_EQ(e2->nextElement(), e3);
  EXPECT_EQ(root->findKey("b"), b);
  // The lookup covers the children and their siblings but not the array elements hung on a child,
  // so "second" is not found.
  EXPECT_EQ(root->findKey("second"), nullptr);
  DtStringTree copy(*root);
  // The original is destroyed before the copy is examined, so a copy that shared nodes with it
  // would be caught here.
  root.reset();
  ASSERT_NE(copy.findKey("b"), nullptr);
  EXPECT_EQ(std::string(copy.findKey("b")->value().c_str()), "2");
  EXPECT_NE(copy.findKey("b"), b);
  // A long element chain is copied and freed without deep recursion.
  DtStringTree longChain;
  // Keeping the last node at hand lets each of the 200000 elements be linked without walking the
  // chain.
  DtStringTree* last = &longChain;
  for (int i = 0; i < 200000; ++i) {
    auto* next = new DtStringTree;
    last->setNextElement(next);
    last = next;
  }
  DtStringTree longCopy(longChain);
  EXPECT_NE(longCopy.nextElement(), nullptr);
}

TEST(Coordinates, GeocentricPositionsAndHeadings) {
  DtLatLongCoordinateDatatypeRep geo(false);
  char value[24];
  // A point on the positive y axis has the longitude atan2(6378137, 0), which is 90 degrees; this
  // is the middle value looked for in the text below.
  double xyz[3] = {0, 6378137, 0};
  for (int i = 0; i < 3; ++i) {
    DtNetFloat64 net(xyz[i]);
    std::memcpy(value + 8 * i, &net, 8);
  }
  int consumed = 0;
  DtString text = geo.stringRep(value, &consumed);
  EXPECT_EQ(consumed, 24);
  EXPECT_NE(std::string(text.c_str()).find(", 90, "), std::string::npos) << text;
  // The caller owns the returned tree. Its siblings follow the order of the text, latitude first
  // and then the longitude.
  std::unique_ptr<DtStringTree> tree(geo.createTreeRep(value, &consumed, nullptr));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(std::string(tree->key().c_str()), "Latitude");
  ASSERT_NE(tree->nextSibling(), nullptr);
  EXPECT_EQ(std::string(tree->nextSibling()->value().c_str()), "90");
  EXPECT_TRUE(geo.valueFromStringRep("1, 2, 3").empty());
  // Aligned values: a position given four bytes past a multiple of 8 starts at the next one.
  DtLatLongCoordinateDatatypeRep alignedGeo(true);
  alignas(8) char shifted[40] = {};
  std::memcpy(shifted + 8, value, 24);
  consumed = 0;
  // From offset 4 the value begins at offset 8, so 4 skipped bytes and 24 of data make a count of
  // 28.
  EXPECT_NE(std::string(alignedGeo.stringRep(shifted + 4, &consumed).c_str()).find(", 90, "), std::string::npos);
  EXPECT_EQ(consumed, 28);

  char floats[12];
  float f[3] = {1.5f, -2.0f, 0.25f};
  for (int i = 0; i < 3; ++i) {
    DtNetFloat32 net(f[i]);
    std::memcpy(floats + 4 * i, &net, 4);
  }
  EXPECT_EQ(std::string(geo.originalStringRep(floats, &consumed, nullptr).c_str()), "1.5, -2, 0.25, ");
  EXPECT_EQ(consumed, 12);
  DtDatatypeManager manager;
  // The manager is newly built and was given nothing, so the floats cannot be turned into a
  // result: the text says err for each component and no tree is made, yet the 12 bytes still count
  // as read.
  DtAltVelocityDatatypeRep velocity(manager);
  EXPECT_EQ(std::string(velocity.stringRep(floats, &consumed).c_str()), "err,err,err");
  EXPECT_EQ(consumed, 12);
  EXPECT_EQ(velocity.createTreeRep(floats, &consumed, nullptr), nullptr);
  DtTopoCoordinateDatatypeRep orientation(manager);
  EXPECT_EQ(std::string(orientation.stringRep(floats, &consumed).c_str()), "err,err,err");

  // The point lies on the x axis, where +y is east and +z is north. Headings run clockwise from
  // north, and west comes out as 3/2 pi rather than -pi/2, so the result is not negative.
  DtVector64 a(6378137, 0, 0);
  EXPECT_NEAR(DtHeadingFromGeocAToGeocB(a, a + DtVector64(0, 1, 0)), M_PI / 2, 1e-6);
  EXPECT_NEAR(DtHeadingFromGeocAToGeocB(a, a + DtVector64(0, 0, 1)), 0, 1e-6);
  EXPECT_NEAR(DtHeadingFromGeocAToGeocB(a, a + DtVector64(0, -1, 0)), 3 * M_PI / 2, 1e-6);
}

}  // namespace
