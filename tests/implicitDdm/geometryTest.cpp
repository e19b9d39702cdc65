// The arithmetic of the implicit-DDM plug-ins, without a federation: geocentric positions onto the unsigned
// bounds of the position dimensions in both routing-space widths, and the RPR FOM position and firing-object
// layouts read out of update and interaction values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "ddmNormalization.h"
#include "positionDecoding.h"

namespace {

// NaN answers false to every ordered comparison, so a check written as "below min or above max"
// lets it through. That is why the cases below try it separately from infinity.
double const theNaN = std::numeric_limits<double>::quiet_NaN();
double const theInf = std::numeric_limits<double>::infinity();

// Builds one of the normalization types with the same range on all three axes. The position in a
// case then decides which axis is at, inside or outside a bound.
template <typename Normalization>
Normalization bounded(double min, double max, DtImplicitDdmRegionType_e type) {
  Normalization n;
  n.setXBounds(min, max);
  n.setYBounds(min, max);
  n.setZBounds(min, max);
  n.setRegionType(type);
  return n;
}

struct NormalizeCase {
  char const* name;
  int width;  // 64: the full 64-bit space; 32: the HLA 1.3 space; 31: the 32-bit wire space of the 1516-2000 plug-in
  DtImplicitDdmRegionType_e type;
  double min, max;
  Dt3dVectorDbl position;
  DtNormalizedPoint expected;
  bool warns;
};

// Lets googletest name the case in a failure message instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, NormalizeCase const& c) { return out << c.name; }

class Normalize : public testing::TestWithParam<NormalizeCase> {};

TEST_P(Normalize, MapsThePositionOntoTheBounds) {
  NormalizeCase const& c = GetParam();
  // Must exist before normalize() runs, as the warning it looks for is given during that call.
  CaptureNotify capture({&QORRti::DtWarn}, 1);
  // Any width other than 64 or 32 falls through to the wire type, so a mistyped width in a case
  // would not be noticed here.
  DtNormalizedPoint const got =
      c.width == 64   ? bounded<DtDdmNormalization1516>(c.min, c.max, c.type).normalize(c.position)
      : c.width == 32 ? bounded<DtDdmNormalization13>(c.min, c.max, c.type).normalize(c.position)
                      : bounded<DtDdmNormalizationWire>(c.min, c.max, c.type).normalize(c.position);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.expected[i], got[i]) << "axis " << i;
  // Checked in both directions: a warning on a position inside the space fails the test just as a
  // missing one does on a position outside.
  EXPECT_EQ(c.warns, capture.contains("Coordinates outside space!")) << capture.text();
}

// 2^63, the middle of the 64-bit space. The top bound 2^64 - 3 has no exact double and rounds to
// 2^64, so half of it comes out as 2^63 exactly.
constexpr std::uint64_t theHalf64 = 9223372036854775808ull;
constexpr std::uint64_t theTop64 = 18446744073709551613ull;  // the largest bound a position takes
constexpr std::uint64_t theTop32 = 4294967294ull;

// The expected values follow (position - min) / (max - min) times the top bound. On a range of
// -1000 to 1000, 500 gives 1500 / 2000 = 0.75, and 0.75 * 2^64 = 13835058055282163712. The narrow
// centre is 4294967294 / 2 = 2147483647; the wire centre is 4294967293 / 2 = 2147483646.5, cut to
// 2147483646. One bad axis is enough to turn all three results into 0. Each case name becomes part
// of a test name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Normalize,
    testing::Values(
        NormalizeCase{"DistributedCentre", 64, DtImplicitDdmDistributedRegion, -1000, 1000, {0, 0, 0},
                      {theHalf64, theHalf64, theHalf64}, false},
        NormalizeCase{"FixedGridUsesTheXScale", 64, DtImplicitDdmFixedGridRegion, -1000, 1000, {-1000, 0, 500},
                      {0, theHalf64, 13835058055282163712ull}, false},
        // Exactly at the maximum the product is the full width, which does not fit: held at the top bound.
        NormalizeCase{"DistributedMaximumIsClamped", 64, DtImplicitDdmDistributedRegion, -1000, 1000,
                      {1000, 1000, -1000}, {theTop64, theTop64, 0}, false},
        NormalizeCase{"FixedGridMaximumIsClamped", 64, DtImplicitDdmFixedGridRegion, -1000, 1000,
                      {1000, 0, 0}, {theTop64, theHalf64, theHalf64}, false},
        NormalizeCase{"OutsideWarnsAndGivesTheOrigin", 64, DtImplicitDdmDistributedRegion, -1000, 1000,
                      {0, -1000.5, 0}, {0, 0, 0}, true},
        NormalizeCase{"NaNIsRefused", 64, DtImplicitDdmDistributedRegion, -1000, 1000, {theNaN, 0, 0}, {0, 0, 0},
                      true},
        NormalizeCase{"InfinityIsRefused", 64, DtImplicitDdmFixedGridRegion, -1000, 1000, {0, 0, theInf},
                      {0, 0, 0}, true},
        NormalizeCase{"NarrowCentre", 32, DtImplicitDdmDistributedRegion, -1000, 1000, {0, 0, 0},
                      {2147483647, 2147483647, 2147483647}, false},
        NormalizeCase{"NarrowMaximum", 32, DtImplicitDdmDistributedRegion, -1000, 1000, {1000, 1000, 1000},
                      {theTop32, theTop32, theTop32}, false},
        // The 1516-2000 plug-in's space ends below the parked extents at 2^32 - 2.
        NormalizeCase{"WireMaximumStaysBelowTheParkedExtents", 31, DtImplicitDdmDistributedRegion, -1000, 1000,
                      {1000, 0, -1000}, {4294967293ull, 2147483646, 0}, false},
        NormalizeCase{"NarrowFixedGridNaN", 32, DtImplicitDdmFixedGridRegion, -1000, 1000, {0, theNaN, 0},
                      {0, 0, 0}, true}),
    [](testing::TestParamInfo<NormalizeCase> const& info) { return std::string(info.param.name); });

TEST(NormalizeDefaults, DefaultSpaceStartsAtZeroAndReportsItsBounds) {
  CaptureNotify capture({&QORRti::DtWarn}, 1);
  DtDdmNormalization1516 n;
  // No bounds or region type are set, so this pins what a newly constructed object does.
  DtNormalizedPoint const origin = n.normalize(Dt3dVectorDbl(0.0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(0u, origin[i]);
  EXPECT_FALSE(capture.contains("outside"));
  // The whole text is compared, including the tab before each line end. The std::string on the
  // left makes this a comparison of contents; two plain char pointers would compare addresses.
  EXPECT_EQ(std::string("Normalized Range:\n18446744073709551613\t18446744073709551613\t18446744073709551613\t\n"
                        "Space Min:\n0\t0\t0\t\nSpace Max:\n1.844674407371e+19\t1.844674407371e+19\t"
                        "1.844674407371e+19\t\n"),
            n.toString().c_str());
}

// ---- the value layouts ----

std::vector<unsigned char> bigEndian(std::vector<double> const& values, std::size_t head = 0) {
  // The head is filled with a nonzero byte, so a decoder that starts reading too early gets a
  // wrong number and not a plausible zero.
  std::vector<unsigned char> out(head, 0xEE);
  for (double v : values) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Shifting from the top byte down gives big-endian output whatever the byte order of the host.
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
  }
  return out;
}

// Cuts or pads at the end. The vector is taken by value, so the shared example bytes stay as they
// are.
std::vector<unsigned char> resized(std::vector<unsigned char> v, std::size_t size) {
  v.resize(size, 0x11);
  return v;
}

// The expected position counts only when the result is Decoded; the failing cases leave it empty.
struct DecodeCase {
  char const* name;
  DtRprFomFormat_e format;
  std::vector<unsigned char> value;
  DtPositionDecodeResult result;
  Dt3dVectorDbl expected;
};

std::ostream& operator<<(std::ostream& out, DecodeCase const& c) { return out << c.name; }

class DecodePosition : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodePosition, ReadsOnlyWellFormedFinitePositions) {
  DecodeCase const& c = GetParam();
  // A start value that no case decodes to, so a failed decode that still writes to its output
  // shows up.
  Dt3dVectorDbl out(-7.0);
  EXPECT_EQ(c.result, DtDecodeEntityPosition(c.format, c.value.data(), c.value.size(), out));
  Dt3dVectorDbl const expected = c.result == DtPositionDecodeResult::Decoded ? c.expected : Dt3dVectorDbl(-7.0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[i], out[i]) << "axis " << i;
}

// Three doubles written out by hand, not through bigEndian(), so that a mistake in that helper
// cannot hide the same mistake in the decoder.
std::vector<unsigned char> const theRawExample{0x41, 0, 0, 0, 0, 0, 0, 0, 0xC1, 0, 0, 0, 0, 0, 0, 0,
                                               0x40, 0, 0, 0, 0, 0, 0, 0};

std::vector<unsigned char> withHead(std::vector<unsigned char> v) {
  v.insert(v.begin(), 8, 0x5A);
  return v;
}

// The DtRprFom1 layout takes exactly 24 bytes, so 23, 25 and 0 are refused. The DtRprFom2d17
// layout skips 8 bytes and reads the next 24: it needs at least 32, refuses 31, and ignores what
// follows, as in the 80-byte case. The non-finite values have a valid size, so only their content
// can fail them. For the empty value data() may be null, so the size has to be checked before any
// byte is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodePosition,
    testing::Values(
        DecodeCase{"WorldLocationBytes", DtRprFom1, theRawExample, DtPositionDecodeResult::Decoded,
                   {131072.0, -131072.0, 2.0}},
        DecodeCase{"WorldLocation23Bytes", DtRprFom1, resized(theRawExample, 23), DtPositionDecodeResult::WrongSize,
                   {}},
        DecodeCase{"WorldLocation25Bytes", DtRprFom1, resized(theRawExample, 25), DtPositionDecodeResult::WrongSize,
                   {}},
        DecodeCase{"WorldLocationEmpty", DtRprFom1, {}, DtPositionDecodeResult::WrongSize, {}},
        DecodeCase{"SpatialAfterItsHead", DtRprFom2d17, withHead(theRawExample), DtPositionDecodeResult::Decoded,
                   {131072.0, -131072.0, 2.0}},
        DecodeCase{"SpatialWithDeadReckoningTail", DtRprFom2d17, resized(bigEndian({1.5, 2.5, -3.5}, 8), 80),
                   DtPositionDecodeResult::Decoded, {1.5, 2.5, -3.5}},
        DecodeCase{"Spatial31Bytes", DtRprFom2d17, resized(withHead(theRawExample), 31),
                   DtPositionDecodeResult::WrongSize, {}},
        DecodeCase{"WorldLocationNaN", DtRprFom1, bigEndian({1.0, theNaN, 3.0}), DtPositionDecodeResult::NotFinite,
                   {}},
        DecodeCase{"SpatialInfinity", DtRprFom2d17, bigEndian({theInf, 0.0, 0.0}, 8),
                   DtPositionDecodeResult::NotFinite, {}}),
    [](testing::TestParamInfo<DecodeCase> const& info) { return std::string(info.param.name); });

TEST(DecodeLocationParameter, TakesExactly24FiniteBytes) {
  Dt3dVectorDbl out(0.0);
  EXPECT_EQ(DtPositionDecodeResult::Decoded, DtDecodeLocationParameter(theRawExample.data(), 24, out));
  EXPECT_EQ(131072.0, out[0]);
  EXPECT_EQ(DtPositionDecodeResult::WrongSize, DtDecodeLocationParameter(theRawExample.data(), 23, out));
  std::vector<unsigned char> const longer = resized(theRawExample, 25);
  EXPECT_EQ(DtPositionDecodeResult::WrongSize, DtDecodeLocationParameter(longer.data(), 25, out));
  std::vector<unsigned char> const nan = bigEndian({theNaN, 0.0, 0.0});
  EXPECT_EQ(DtPositionDecodeResult::NotFinite, DtDecodeLocationParameter(nan.data(), nan.size(), out));
  // Still the value from the first call: the three refused ones left the output alone, even the
  // last, whose NaN is in this very component.
  EXPECT_EQ(131072.0, out[0]);
}

TEST(DecodeFiringObjectId, TextEndsAtTheFirstZeroOrTheValue) {
  struct Case {
    std::string value;
    bool decoded;
    std::string text;
  };
  // The explicit lengths keep the bytes after the embedded zero, where a plain literal would end:
  // "Tank1", the zero and "junk" make 10. A value that starts with a zero decodes to an empty
  // text, while a value with no bytes is refused and leaves the output as it was.
  for (Case const& c : {Case{std::string("Tank1\0junk", 10), true, "Tank1"}, Case{"Tank2", true, "Tank2"},
                        Case{std::string("\0x", 2), true, ""}, Case{"", false, "kept"}}) {
    // Set afresh for each case, so "kept" can only remain if the decoder did not write.
    std::string out = "kept";
    EXPECT_EQ(c.decoded, DtDecodeFiringObjectId(reinterpret_cast<unsigned char const*>(c.value.data()),
                                                c.value.size(), out))
        << c.text;
    EXPECT_EQ(c.text, out);
  }
}

}  // namespace
