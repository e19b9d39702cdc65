/*
 * Checks a set of attribute handles kept as a 320-bit mask: its wire form, set algebra, conversion
 * from and to the standard's handle sets, and printed text. The wire form is 44 bytes, a four-byte
 * count followed by ten 32-bit mask words, all in network byte order. Expected bytes are built by
 * hand, so the layout is pinned independently of decode, which the round trip then checks against
 * encode.
 */
#include <QOR/qzutil/qzNetTypes.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "attributeHandleSet.h"
#include "captureNotify.h"
#include "handleHelper.h"
#include "objectModelTestUtil.h"

namespace {
using omtest::members;
using omtest::setOf;

// encode writes through a bare pointer, so the buffer takes its size from encodedLength first;
// comparing the result with a 44-byte vector checks that length too.
std::vector<unsigned char> wire(DtAttributeHandleSet const& s) {
  std::vector<unsigned char> out(s.encodedLength());
  s.encode(reinterpret_cast<char*>(out.data()));
  return out;
}

}  // namespace

// Handle h sits in mask word h / 32 at bit h % 32, counted from the least significant. For 319
// that is word 9, bit 31: the word starts at byte 4 + 9 * 4 = 40 and its first byte is 0x80.
TEST(AttributeHandleSet, BitPlacesOfTheEdgeHandlesInTheWireForm) {
  struct Case {
    unsigned long handle;
    std::size_t byte;  // offset of the word's first byte
    unsigned char first, last;
  } const cases[] = {{0, 4, 0x00, 0x01}, {31, 4, 0x80, 0x00}, {32, 8, 0x00, 0x01}, {319, 40, 0x80, 0x00}};
  for (Case const& c : cases) {
    std::vector<unsigned char> expected(44, 0);
    expected[3] = 1;
    expected[c.byte] = c.first;
    expected[c.byte + 3] = c.last;
    EXPECT_EQ(wire(setOf({c.handle})), expected) << "handle " << c.handle;
  }
  // Handles 0 and 31 share the first word, which becomes 0x80000001.
  std::vector<unsigned char> both(44, 0);
  both[3] = 2;
  both[4] = 0x80;
  both[7] = 0x01;
  EXPECT_EQ(wire(setOf({0, 31})), both);
  EXPECT_EQ(wire(DtAttributeHandleSet(0)), std::vector<unsigned char>(44, 0));
}

TEST(AttributeHandleSet, FullSetOf320HandlesRoundTripsThroughTheWire) {
  DtAttributeHandleSet all(0);
  for (unsigned long h = 0; h < 320; ++h) all.add(h);
  all.add(320);  // beyond the capacity: not a member, nothing written past the mask
  EXPECT_EQ(all.size(), 320u);
  EXPECT_FALSE(all.isMember(320));
  std::vector<unsigned char> bytes = wire(all);
  std::unique_ptr<DtAttributeHandleSet> back(DtAttributeHandleSet::decode(reinterpret_cast<char*>(bytes.data())));
  EXPECT_EQ(*back, all);
  EXPECT_EQ(back->getHandle(319), 319u);
  // Count and mask fill the 44 bytes, leaving no room for class or flag, so a decoded set has
  // class 0 and is inactive.
  EXPECT_EQ(back->classHandle(), 0u);
  EXPECT_FALSE(back->active());
  std::set<rti1516e::AttributeHandle> standard;
  back->fillHandleSet(standard);
  EXPECT_EQ(standard.size(), 320u);
  EXPECT_EQ(rti1516e::makeAttributeHandleImpl(*standard.rbegin()), 319u);
}

TEST(AttributeHandleSet, DecodeCountsTheMaskNotTheCountFieldAndRefusesShortBuffers) {
  std::vector<char> bytes(44, 0);
  QORRti::DtNetU32 count(65536u + 3u);  // a damaged count field
  std::memcpy(bytes.data(), &count, 4);
  QORRti::DtNetU32 word(0x21u);  // handles 0 and 5
  std::memcpy(bytes.data() + 4, &word, 4);
  std::unique_ptr<DtAttributeHandleSet> s(DtAttributeHandleSet::decode(bytes.data()));
  EXPECT_EQ(s->size(), 2u);
  EXPECT_EQ(s->getHandle(1), 5u);
  // Only the mask is cleared; the count field still says 65539.
  std::memset(bytes.data() + 4, 0, 4);
  std::unique_ptr<DtAttributeHandleSet> empty(DtAttributeHandleSet::decode(bytes.data()));
  EXPECT_TRUE(empty->isEmpty()) << "a count field without members is no member";
  // One byte short gives null, not a partial set. The overload without a length cannot check this,
  // so its caller must supply all 44 bytes.
  EXPECT_EQ(DtAttributeHandleSet::decode(bytes.data(), 43), nullptr);
  std::unique_ptr<DtAttributeHandleSet> ok(DtAttributeHandleSet::decode(bytes.data(), 44));
  EXPECT_NE(ok, nullptr);
}

TEST(AttributeHandleSet, AlgebraKeepsTheLeftOperandsClassAndFlag) {
  DtAttributeHandleSet a = setOf({1, 2, 40, 300});
  a.setClassHandle(7);
  a.setActive(true);
  DtAttributeHandleSet b = setOf({2, 3, 300});
  // The classes differ so that a result taking the right operand's class would show.
  b.setClassHandle(9);
  DtAttributeHandleSet u = a.setUnion(b), i = a.setIntersection(b), d = a.removeSetIntersection(b);
  EXPECT_EQ(members(u), (std::vector<unsigned long>{1, 2, 3, 40, 300}));
  EXPECT_EQ(members(i), (std::vector<unsigned long>{2, 300}));
  EXPECT_EQ(members(d), (std::vector<unsigned long>{1, 40}));
  for (DtAttributeHandleSet const* r : {&u, &i, &d}) {
    EXPECT_EQ(r->classHandle(), 7u);
    EXPECT_TRUE(r->active());
  }
  EXPECT_EQ(members(a), (std::vector<unsigned long>{1, 2, 40, 300}));  // operands unchanged
}

TEST(AttributeHandleSet, AddRemoveAndIndexing) {
  DtAttributeHandleSet s = setOf({5, 5});
  EXPECT_EQ(s.size(), 1u);
  s.remove(6);
  EXPECT_EQ(s.size(), 1u);
  // Handle 0 can also be a member, so only size() tells this result from a real one.
  EXPECT_EQ(s.getHandle(1), 0u);  // no second member
  s.setClassHandle(4);
  // empty() clears the members, whereas isEmpty() asks; the class handle survives.
  s.empty();
  EXPECT_TRUE(s.isEmpty());
  EXPECT_EQ(s.classHandle(), 4u);
}

TEST(AttributeHandleSet, StandardSetsAndInvalidHandles) {
  std::set<rti1516e::AttributeHandle> standard{rti1516e::makeAttributeHandle(3), rti1516e::makeAttributeHandle(33)};
  DtAttributeHandleSet s(standard);
  EXPECT_TRUE(s.active());
  EXPECT_EQ(members(s), (std::vector<unsigned long>{3, 33}));
  std::set<rti1516e::AttributeHandle> invalid{rti1516e::AttributeHandle()};
  EXPECT_EQ(omtest::whatOf<rti1516e::RTIinternalError>([&] { DtAttributeHandleSet bad(invalid); }),
            L"RTIinternalError  Invalid handle.");
  std::uint32_t words[10];
  EXPECT_EQ(omtest::whatOf<rti1516e::RTIinternalError>([&] { setWords(words, invalid); }),
            L"RTIinternalError  Invalid handle.");
  // A handle no class can have is kept out of the mask and remembered for the definition check.
  std::set<rti1516e::AttributeHandle> far{rti1516e::makeAttributeHandle(5000)};
  DtAttributeHandleSet outside(far);
  EXPECT_TRUE(outside.hasOutOfRangeHandle());
  EXPECT_FALSE(outside.isMember(5000));
}

TEST(AttributeHandleSet, PrintOfTwentyHandlesEndsWithAnEmptyRowAndLine) {
  DtAttributeHandleSet s(0);
  for (unsigned long h = 0; h < 20; ++h) s.add(h);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  s.print();
  // The exact match pins two newlines after the one that ends the row of handles.
  EXPECT_EQ(verbose.text(), "NumHandles:           20\n 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\n\n\n");
}
