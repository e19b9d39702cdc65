/*
 * Checks the fixed-layout number fields that are copied into messages, the process-wide setting
 * that selects their byte order, and the small alignment helpers. Most field tests set the order,
 * build a field from a value, and then look at its raw bytes or convert it back. A field does not
 * record the order it was written in, so the setting must be the same when it is written and when
 * it is read. The fixture therefore saves the setting before each test and restores it afterwards.
 */
#include <QOR/qzutil/qzNetTypes.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using namespace QORRti;

namespace {

using Bytes = std::vector<unsigned>;

// Copies the field's storage as it stands, without going through its conversion operator, so the
// result shows what would be sent.
template <typename T>
Bytes bytesOf(T const& field) {
  unsigned char raw[sizeof(T)];
  std::memcpy(raw, static_cast<void const*>(&field), sizeof(T));
  return Bytes(raw, raw + sizeof(T));
}

// A 16-bit 1 is stored as 01 00 on a little-endian host and as 00 01 on a big-endian one, so the
// first byte decides.
bool littleEndianHost() {
  std::uint16_t probe = 1;
  unsigned char first;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

// The byte order is process-wide: every test leaves it as it found it.
class NetTypes : public ::testing::Test {
 protected:
  void SetUp() override { mySaved = DtNetworkByteOrdering(); }
  void TearDown() override { DtSetNetworkByteOrdering(mySaved); }
  DtNetworkByteOrderType mySaved = DtByteOrderNetwork;
};

TEST_F(NetTypes, StartsInNetworkOrder) {
  // Relies on the other tests restoring the order; one that left host order behind could make this
  // fail, depending on the run order.
  EXPECT_EQ(DtNetworkByteOrdering(), DtByteOrderNetwork);
  EXPECT_EQ(DtNetworkByteOrder, 1);
}

TEST_F(NetTypes, NetworkModeLayoutsAreBigEndian) {
  DtSetNetworkByteOrdering(DtByteOrderNetwork);
  EXPECT_EQ(bytesOf(DtNetU16(0x0102)), (Bytes{0x01, 0x02}));
  EXPECT_EQ(bytesOf(DtNetInt16(short(-2))), (Bytes{0xFF, 0xFE}));
  EXPECT_EQ(bytesOf(DtNetU32(0x01020304u)), (Bytes{0x01, 0x02, 0x03, 0x04}));
  EXPECT_EQ(bytesOf(DtNetInt32(-2)), (Bytes{0xFF, 0xFF, 0xFF, 0xFE}));
  // 1.5f has the bit pattern 0x3FC00000: the biased exponent 127 and the top fraction bit set.
  // Floats are ordered by their bits like integers.
  EXPECT_EQ(bytesOf(DtNetFloat32(1.5f)), (Bytes{0x3F, 0xC0, 0x00, 0x00}));
  EXPECT_EQ(bytesOf(DtNetU64(0x0102030405060708ul)), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(bytesOf(DtNetInt64(-2L)), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}));
  EXPECT_EQ(bytesOf(DtNetFloat64(1.5)), (Bytes{0x3F, 0xF8, 0, 0, 0, 0, 0, 0}));
  // The one-argument constructor fills the low word, and that word goes first, so the 5 is the
  // eighth byte and not the sixteenth.
  EXPECT_EQ(bytesOf(DtNetU128(DtU128(5ul))), (Bytes{0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The low word travels first.
  DtU128 both(0x0102030405060708ul, 0x1112131415161718ul);
  // The first constructor argument is the high word, so the bytes start with 0x11 from the second
  // argument.
  EXPECT_EQ(bytesOf(DtNetU128(both)), (Bytes{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(NetTypes, HostModeLayoutsFollowTheHost) {
  if (!littleEndianHost()) GTEST_SKIP() << "layouts below are those of a little-endian host";
  DtSetNetworkByteOrdering(DtByteOrderHost);
  EXPECT_EQ(bytesOf(DtNetU16(0x0102)), (Bytes{0x02, 0x01}));
  EXPECT_EQ(bytesOf(DtNetU32(0x01020304u)), (Bytes{0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(bytesOf(DtNetU64(0x0102030405060708ul)), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(bytesOf(DtNetInt64(-2L)), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bytesOf(DtNetFloat64(1.5)), (Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
  DtU128 both(0x0102030405060708ul, 0x1112131415161718ul);
  // Host order also changes the order of the words: the high word now comes first, each word with
  // its lowest byte in front. This is not the layout of a native little-endian 128-bit integer.
  EXPECT_EQ(bytesOf(DtNetU128(both)), (Bytes{8, 7, 6, 5, 4, 3, 2, 1, 0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11}));
  // Any value other than 1 is host order too.
  DtSetNetworkByteOrdering(static_cast<DtNetworkByteOrderType>(7));
  EXPECT_EQ(bytesOf(DtNetU32(0x01020304u)), (Bytes{0x04, 0x03, 0x02, 0x01}));
}

TEST_F(NetTypes, ValuesRoundTripInBothModes) {
  for (DtNetworkByteOrderType mode : {DtByteOrderNetwork, DtByteOrderHost}) {
    DtSetNetworkByteOrdering(mode);
    EXPECT_EQ(static_cast<unsigned short>(DtNetU16(0xBEEF)), 0xBEEF);
    EXPECT_EQ(static_cast<short>(DtNetInt16(short(-12345))), -12345);
    EXPECT_EQ(static_cast<unsigned int>(DtNetU32(0xDEADBEEFu)), 0xDEADBEEFu);
    EXPECT_EQ(static_cast<int>(DtNetInt32(std::numeric_limits<int>::min())), std::numeric_limits<int>::min());
    EXPECT_EQ(static_cast<unsigned long>(DtNetU64(0xFEDCBA9876543210ul)), 0xFEDCBA9876543210ul);
    EXPECT_EQ(static_cast<long>(DtNetInt64(std::numeric_limits<long>::min() + 3)),
              std::numeric_limits<long>::min() + 3);
    EXPECT_EQ(static_cast<float>(DtNetFloat32(-0.125f)), -0.125f);
    // Exact comparison is right here: the conversion only moves bytes, so nothing is rounded.
    EXPECT_EQ(static_cast<double>(DtNetFloat64(6.02214076e23)), 6.02214076e23);
    DtU128 v = DtNetU128(DtU128(0x0123456789ABCDEFul, 0x0FEDCBA987654321ul));
    EXPECT_EQ(v.myHigh, 0x0123456789ABCDEFul);
    EXPECT_EQ(v.myLow, 0x0FEDCBA987654321ul);

    // Bit patterns survive: signed zero and a NaN payload.
    double negZero = static_cast<double>(DtNetFloat64(-0.0));
    // -0.0 == 0.0 is true, so only the sign bit can show whether the sign survived.
    EXPECT_TRUE(std::signbit(negZero));
    std::uint64_t nanBits = 0x7FF8000000001234ull;
    double nan;
    std::memcpy(&nan, &nanBits, sizeof nan);
    double back = DtNetFloat64(nan);
    std::uint64_t backBits;
    std::memcpy(&backBits, &back, sizeof backBits);
    // A NaN is unequal even to itself, so the bits are compared in place of the doubles.
    EXPECT_EQ(backBits, nanBits);
  }
}

TEST_F(NetTypes, AssignmentsStoreAndReturnTheField) {
  DtNetU16 a;
  // Comparing addresses shows that assignment returns the field itself and not a copy; the other
  // types are checked the same way.
  EXPECT_EQ(&(a = static_cast<unsigned short>(9)), &a);
  DtNetU32 b;
  EXPECT_EQ(&(b = 7u), &b);
  DtNetInt32 c;
  EXPECT_EQ(&(c = -7), &c);
  DtNetU64 d;
  // Bit 40 lies outside the low 32 bits, so a value cut down to 32 bits would read back as 0.
  EXPECT_EQ(&(d = 1ul << 40), &d);
  DtNetInt64 e;
  EXPECT_EQ(&(e = -5L), &e);
  DtNetFloat64 f;
  EXPECT_EQ(&(f = 2.0), &f);
  DtNetU128 g;
  EXPECT_EQ(&(g = DtU128(3ul)), &g);
  EXPECT_EQ(static_cast<unsigned short>(a), 9);
  EXPECT_EQ(static_cast<unsigned int>(b), 7u);
  EXPECT_EQ(static_cast<int>(c), -7);
  EXPECT_EQ(static_cast<unsigned long>(d), 1ul << 40);
  EXPECT_EQ(static_cast<long>(e), -5L);
  EXPECT_EQ(static_cast<double>(f), 2.0);
  EXPECT_EQ(static_cast<DtU128>(g), DtU128(3ul));
}

TEST_F(NetTypes, DefaultsAreZeroInBothModes) {
  for (DtNetworkByteOrderType mode : {DtByteOrderNetwork, DtByteOrderHost}) {
    DtSetNetworkByteOrdering(mode);
    EXPECT_EQ(static_cast<unsigned short>(DtNetU16()), 0);
    EXPECT_EQ(static_cast<short>(DtNetInt16()), 0);
    EXPECT_EQ(static_cast<unsigned int>(DtNetU32()), 0u);
    EXPECT_EQ(static_cast<int>(DtNetInt32()), 0);
    EXPECT_EQ(static_cast<float>(DtNetFloat32()), 0.0f);
    EXPECT_EQ(static_cast<unsigned long>(DtNetU64()), 0ul);
    EXPECT_EQ(static_cast<long>(DtNetInt64()), 0L);
    EXPECT_EQ(static_cast<double>(DtNetFloat64()), 0.0);
    EXPECT_EQ(static_cast<DtU128>(DtNetU128()), DtU128(0ul));
    EXPECT_EQ(DtU128(), DtU128(0ul));
  }
}

TEST_F(NetTypes, CopiesKeepBytesWithoutConversion) {
  DtNetU64 original(0x0102030405060708ul);
  // The original was written in network order and is copied under host order. Its bytes 01 to 08
  // must arrive unchanged, so the copy reads the same as the original under either setting.
  DtSetNetworkByteOrdering(DtByteOrderHost);
  DtNetU64 copy(original);
  DtNetU64 assigned;
  assigned = original;
  EXPECT_EQ(bytesOf(copy), bytesOf(original));
  EXPECT_EQ(bytesOf(assigned), bytesOf(original));
  assigned = assigned;
  EXPECT_EQ(bytesOf(assigned), bytesOf(original));
  DtNetU128 wide(DtU128(1ul, 2ul));
  DtNetU128 wideCopy(wide);
  EXPECT_EQ(bytesOf(wideCopy), bytesOf(wide));
}

TEST_F(NetTypes, ModeChangeReordersStoredFields) {
  if (!littleEndianHost()) GTEST_SKIP() << "the swapped values below are those of a little-endian host";
  DtSetNetworkByteOrdering(DtByteOrderNetwork);
  DtNetU32 field(0x01020304u);
  DtSetNetworkByteOrdering(DtByteOrderHost);
  // The bytes 01 02 03 04 stay in place and only their reading changes, so a switch of order makes
  // fields written earlier read back swapped.
  EXPECT_EQ(static_cast<unsigned int>(field), 0x04030201u);
}

TEST_F(NetTypes, FieldsWorkAtUnalignedOffsets) {
  // The fields sit at bytes 3 to 6, 9 to 16 and 21 to 22: odd offsets that do not overlap, as in a
  // packed message.
  unsigned char buffer[32] = {};
  DtNetU32 in32(0xA1B2C3D4u);
  std::memcpy(buffer + 3, static_cast<void const*>(&in32), sizeof in32);
  EXPECT_EQ(buffer[3], 0xA1);
  EXPECT_EQ(buffer[6], 0xD4);
  // Lays the field type directly over the buffer, which requires that it can be read and written
  // at any address.
  auto* over32 = reinterpret_cast<DtNetU32*>(buffer + 3);
  EXPECT_EQ(static_cast<unsigned int>(*over32), 0xA1B2C3D4u);
  *over32 = 0x01020304u;
  EXPECT_EQ(buffer[3], 0x01);

  auto* over64 = reinterpret_cast<DtNetFloat64*>(buffer + 9);
  *over64 = -3.25;
  EXPECT_EQ(static_cast<double>(*over64), -3.25);
  // -3.25 is 0xC00A000000000000, and in network order its top byte, with the sign and the start of
  // the exponent, comes first.
  EXPECT_EQ(buffer[9], 0xC0);

  auto* over16 = reinterpret_cast<DtNetInt16*>(buffer + 21);
  *over16 = short(-300);
  EXPECT_EQ(static_cast<short>(*over16), -300);
}

TEST(Alignment, ValuesAndPadding) {
  // Rounds up to the next multiple, 13 to 16 for 8; a value that is already a multiple stays as it
  // is.
  EXPECT_EQ(alignValue(13, 8), 16ul);
  EXPECT_EQ(alignValue(16, 8), 16ul);
  EXPECT_EQ(alignValue(13, 1), 13ul);
  // An alignment of 0 counts as no alignment: the value comes back unchanged and the padding is 0.
  EXPECT_EQ(alignValue(13, 0), 13ul);
  EXPECT_EQ(alignValue(0, 4), 0ul);
  EXPECT_EQ(alignValue(1, 4096), 4096ul);
  // The padding is the distance to the aligned value: 16 - 13 = 3.
  EXPECT_EQ(alignedPadding(13, 8), 3ul);
  EXPECT_EQ(alignedPadding(16, 8), 0ul);
  EXPECT_EQ(alignedPadding(13, 0), 0ul);
  EXPECT_EQ(alignedPadding(13, 1), 0ul);
  EXPECT_EQ(alignedPadding(1, 4), 3ul);

  alignas(16) char block[32];
  EXPECT_EQ(alignedPtrPadding(block, 16), 0ul);
  // block starts on a 16-byte boundary, so block + 5 is 11 bytes short of the next one.
  EXPECT_EQ(alignedPtrPadding(block + 5, 16), 11ul);
  EXPECT_EQ(alignedPtrPadding(block + 5, 0), 0ul);
}

// Only key takes part in the comparison, so tag reveals which of two equal arguments was returned.
struct Tagged {
  int key;
  int tag;
  bool operator<(Tagged const& other) const { return key < other.key; }
};

TEST(Alignment, MinPrefersTheSecondOnTies) {
  EXPECT_EQ(DtMin(3, 4), 3);
  EXPECT_EQ(DtMin(5L, -4L), -4L);
  EXPECT_EQ(DtMin(7ul, 2ul), 2ul);
  // With both keys 3 neither is less than the other, and the second argument is returned.
  EXPECT_EQ(DtMin(Tagged{3, 1}, Tagged{3, 2}).tag, 2);
  EXPECT_EQ(DtMin(Tagged{2, 1}, Tagged{3, 2}).tag, 1);
}

}  // namespace
