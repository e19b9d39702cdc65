/*
 * Checks the double and single precision vector types and the free functions around them, from
 * normalizing and products to headings, interpolation and text output. Much of it pins behaviour
 * at the edges: zero length, NaN, output written over an input, and values exactly on a tolerance.
 * The member and free forms of normalizing differ in this and are tested apart. The last test
 * captures the information channel to compare dumped text at different levels.
 */
#include <QOR/matrix/vector.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "captureNotify.h"

using namespace QORRti;

namespace {
double const kPi = 3.141592653589793;
}

TEST(Vector, MemberNormalizeScalesButLeavesZeroAndUnitBitForBit) {
  DtVector64 v(3, 4, 0);
  v.normalize();
  EXPECT_DOUBLE_EQ(v.x(), 0.6);
  EXPECT_DOUBLE_EQ(v.y(), 0.8);
  EXPECT_EQ(v.z(), 0.0);

  DtVector64 zero(0, 0, 0), unit(1, 0, 0);
  zero.normalize();
  unit.normalize();
  EXPECT_EQ(zero, DtVector64(0, 0, 0));
  EXPECT_EQ(unit, DtVector64(1, 0, 0));

  // No tolerance: a tiny but non-zero vector is still scaled.
  DtVector64 tiny(1e-150, 0, 0);
  tiny.normalize();
  EXPECT_DOUBLE_EQ(tiny.x(), 1.0);

  DtVector32 f(3, 4, 0);
  f.normalize();
  EXPECT_FLOAT_EQ(f.x(), 0.6f);
  EXPECT_FLOAT_EQ(f.y(), 0.8f);
}

TEST(Vector, FreeNormalizeHonoursItsTwoTolerances) {
  DtVector64 out(7, 8, 9);
  // The output starts with recognizable values, so an untouched result can be told from a written
  // zero. Callers must not rely on it being set for very short input.
  DtVecNormalize(DtVector64(1e-5, 0, 0), out);
  EXPECT_EQ(out, DtVector64(7, 8, 9)) << "nearly zero input must leave the output untouched";

  DtVecNormalize(DtVector64(2, 0, 0), out);
  EXPECT_EQ(out, DtVector64(1, 0, 0));

  // The squared length is 1 + 1e-12. Scaling would alter the components, so an exact comparison
  // shows the plain copy.
  DtVector64 const nearlyUnit(1, 1e-6, 0);
  DtVecNormalize(nearlyUnit, out);
  EXPECT_EQ(out, nearlyUnit) << "within 1e-9 of unit length the input is copied unchanged";

  DtVector64 inPlace(0, 0, 5);
  DtVecNormalize(inPlace, inPlace);
  EXPECT_EQ(inPlace, DtVector64(0, 0, 1));

  DtVector32 out32(7, 8, 9);
  DtVecNormalize(DtVector32(1e-5f, 0, 0), out32);
  EXPECT_EQ(out32, DtVector32(7, 8, 9));
  DtVecNormalize(DtVector32(0, 2, 0), out32);
  EXPECT_EQ(out32, DtVector32(0, 1, 0));
}

TEST(Vector, ToleranceTestsAreInclusive) {
  // Each component is compared on its own: the length here is about 1.4e-9, above the tolerance,
  // and the test still passes.
  EXPECT_TRUE(DtVector64(1e-9, -1e-9, 0).magnitudeIsZero(1e-9));
  EXPECT_FALSE(DtVector64(2e-9, 0, 0).magnitudeIsZero(1e-9));
  EXPECT_FALSE(DtVector64(1e-300, 0, 0).magnitudeIsZero());
  EXPECT_TRUE(DtVector64(0, 0, 0).magnitudeIsZero());

  // The bound lies between squared lengths of 1 + 8.1e-7 and 1 + 1.21e-6. DtVecCheck has to agree
  // with the member.
  EXPECT_TRUE(DtVector64(1, 0, 0.0009).isNormalized());
  EXPECT_FALSE(DtVector64(1, 0, 0.0011).isNormalized());
  EXPECT_TRUE(DtVecCheck(DtVector64(1, 0, 0.0009)));
  EXPECT_FALSE(DtVecCheck(DtVector64(1, 0, 0.0011)));

  // The differences are exactly 0.5, which binary numbers hold without rounding, so this really
  // tests the bound itself.
  EXPECT_TRUE(DtVector64(1, 2, 3).approxEq(DtVector64(1.5, 2, 2.5), 0.5));
  EXPECT_FALSE(DtVector64(1, 2, 3).approxEq(DtVector64(1.5, 2, 2.4), 0.5));
}

TEST(Vector, NaNComponentIsNeverEqual) {
  DtVector64 v(std::numeric_limits<double>::quiet_NaN(), 0, 0);
  EXPECT_FALSE(v == v);
  // Inequality has to be the negation of equality; testing for components that are less or greater
  // would give false here.
  EXPECT_TRUE(v != v);
}

TEST(Vector, ComponentAccessAndContiguousStorage) {
  DtVector64 v(1, 2, 3);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[DtVectorZ], 3.0);
  v[1] = 5;
  v[DtVectorX] = 4;
  // The vector converts to a pointer to its first component, which works as an array because the
  // three lie next to each other with no padding, as the sizes below confirm.
  double const* p = v;
  EXPECT_EQ(p[0], 4.0);
  EXPECT_EQ(p[1], 5.0);
  EXPECT_EQ(p[2], 3.0);
  double a, b, c;
  v.get(a, b, c);
  EXPECT_EQ(DtVector64(a, b, c), v);
  EXPECT_EQ(sizeof(DtVector64), 3 * sizeof(double));
  EXPECT_EQ(sizeof(DtVector32), 3 * sizeof(float));
}

TEST(Vector, ProductsOfSharedConstants) {
  EXPECT_EQ(DtVector64::i().crossProduct(DtVector64::j()), DtVector64::k());
  EXPECT_DOUBLE_EQ(DtVecBoxProd(vec_i, vec_j, vec_k), 1.0);
  EXPECT_DOUBLE_EQ(DtVecBoxProd(vec32_i, vec32_j, vec32_k), 1.0);
  EXPECT_EQ(DtVector64::ones(), DtVector64(1, 1, 1));
  EXPECT_EQ(DtVector32::zero(), DtVector32(0, 0, 0));

  DtVector64 a(1, 2, 3);
  // The result must be complete before it is stored. With x = -3 written early, y would come out
  // as 3*4 - (-3)*6 = 30 instead of 6.
  DtVecCrossProd(a, DtVector64(4, 5, 6), a);
  EXPECT_EQ(a, DtVector64(-3, 6, -3)) << "cross product into one of its inputs";
  DtVector32 a32;
  DtVecCrossProd(DtVector64(1, 2, 3), DtVector64(4, 5, 6), a32);
  EXPECT_EQ(a32, DtVector32(-3, 6, -3));

  EXPECT_DOUBLE_EQ(DtVecDotProd(DtVector64(1, 2, 3), DtVector64(4, 5, 6)), 32.0);
  EXPECT_FLOAT_EQ(DtVector32(1, 2, 3).dotProduct(DtVector32(4, 5, 6)), 32.0f);
  EXPECT_NEAR(DtVecCosProd(DtVector64(1, 0, 0), DtVector64(1, 1, 0)), std::sqrt(0.5), 1e-15);
  // A zero vector has no angle to anything; the division by its length gives NaN, which callers
  // have to expect.
  EXPECT_TRUE(std::isnan(DtVecCosProd(DtVector64(0, 0, 0), DtVector64(1, 0, 0))));
}

TEST(Vector, MixedPrecisionArithmeticWidensToDouble) {
  DtVector64 const sum = DtVector32(1, 2, 3) + DtVector64(0.5, 0.5, 0.5);
  EXPECT_EQ(sum, DtVector64(1.5, 2.5, 3.5));
  DtVector64 const diff = DtVector64(0.5, 0.5, 0.5) - DtVector32(1, 2, 3);
  EXPECT_EQ(diff, DtVector64(-0.5, -1.5, -2.5));
  DtVector64 wide;
  DtVecScale(DtVector32(1, 2, 3), 0.1, wide);
  // The product is formed in double; a single precision 0.2 would be off by about 3e-9 and fail.
  EXPECT_DOUBLE_EQ(wide.y(), 0.2);
}

TEST(Vector, HeadingIsMeasuredFromPlusYTowardsPlusX) {
  // Headings grow clockwise from +y and lie in 0 to 2 pi, so -x is 3 pi / 2 and not -pi / 2.
  // Height is ignored, and a point straight above has heading 0.
  struct Case {
    DtVector64 to;
    double heading;
  } const cases[] = {
      {{1, 0, 0}, kPi / 2}, {{0, -1, 0}, kPi}, {{-1, 0, 0}, 3 * kPi / 2}, {{0, 0, 5}, 0}, {{0, 1, 0}, 0},
  };
  for (auto const& c : cases) {
    EXPECT_NEAR(DtHeadingFromAToB(DtVector64(0, 0, 0), c.to), c.heading, 1e-15) << c.to.string();
    DtVector32 const to32 = DtVector64To32(c.to);
    EXPECT_NEAR(DtHeadingFromAToB(DtVector32(0, 0, 0), to32), c.heading, 1e-6);
  }
}

TEST(Vector, LerpClampsAndVelocityUsesReciprocal) {
  DtVector64 const a(0, 0, 0), b(4, 8, -4);
  EXPECT_EQ(DtLerpVector(a, b, -0.5), a);
  EXPECT_EQ(DtLerpVector(a, b, 1.5), b);
  EXPECT_EQ(DtLerpVector(a, b, 0.25), DtVector64(1, 2, -1));
  // Clamping the fraction to 0 to 1 does not hide a NaN; it reaches the result.
  EXPECT_TRUE(std::isnan(DtLerpVector(a, b, std::nan("")).x()));

  // The difference (2, 4, 0) times 1/2. A time of 0 is not caught, so 4 times infinity comes out
  // as infinity.
  EXPECT_EQ(DtVelocityFromAToB(DtVector64(1, 1, 1), DtVector64(3, 5, 1), 2.0), DtVector64(1, 2, 0));
  EXPECT_TRUE(std::isinf(DtVelocityFromAToB(a, b, 0.0).x()));
  EXPECT_DOUBLE_EQ(DtDistance(DtVector64(1, 1, 1), DtVector64(4, 5, 1)), 5.0);
  EXPECT_DOUBLE_EQ(DtDistSqr(DtVector32(1, 1, 1), DtVector32(4, 5, 1)), 25.0);
}

TEST(Vector, NumericTemplates) {
  EXPECT_EQ(DtVecInfNorm(DtVector64(-5, 2, 3)), 5.0);
  // The arguments are value, lower and upper bound. With the bounds crossed, as here, the lower
  // one wins.
  EXPECT_EQ(DtLimit(5.0, 3.0, 1.0), 3.0);
  EXPECT_EQ(DtLimit(-2.0, -1.0, 1.0), -1.0);
  EXPECT_EQ(DtLimit(0.5f, -1.0f, 1.0f), 0.5f);
  // A comparison with NaN is false, so the second argument is chosen. The test pins this for NaN
  // in first place.
  EXPECT_EQ(DtMax(std::nan(""), 2.0), 2.0);
  EXPECT_EQ(DtAbs(-3.0), 3.0);
  EXPECT_EQ(DtSquare(3.0f), 9.0f);
}

TEST(Vector, TextForms) {
  DtVector64 const v(1, 2.5, -3);
  EXPECT_STREQ(v.string().c_str(), "{1.000000, 2.500000, -3.000000}");
  std::ostringstream out;
  v.printDataToStream(out);
  EXPECT_EQ(out.str(), "[ x= 1 y= 2.5 z= -3 ]");
  // A huge component is written whole, not cut at a buffer.
  EXPECT_EQ(std::string(DtVector64(1e300, 0, 0).string().c_str()).size(), 301u + 7 + 2 * 10 + 2);
}

TEST(Vector, DumpWritesPaddedLabelAtInformationLevel) {
  {
    CaptureNotify info(DtInfo, 2);
    DtVecDump("pos", DtVector64(1, 2.5, -3));
    EXPECT_EQ(info.text(), "pos:                      {        1.000,         2.500,        -3.000}\n");
  }
  {
    // The dump is written at level 2, so nothing may arrive when the channel is set to 1.
    CaptureNotify info(DtInfo, 1);
    DtVecDump("pos", DtVector64(1, 2.5, -3));
    EXPECT_EQ(info.text(), "");
  }
  {
    CaptureNotify info(DtInfo, 2);
    // Longer than the padding width: the label is neither cut nor padded, and the values still
    // follow.
    std::string const longLabel(300, 'L');
    DtVecDump(longLabel.c_str(), DtVector64(0, 0, 0));
    EXPECT_EQ(info.text(), longLabel + ": {        0.000,         0.000,         0.000}\n");
  }
}
