/*
 * Exercises points, extents, chords and bounding volumes through their public calls, comparing
 * results with values that can be worked out by hand. The tests build on one another's types:
 * extents are grown from points, chords are cut against extents, and a chord yields an extent in
 * turn. Each test makes its own objects, and what they share is one constant unit box and a helper
 * that turns a value into text. Streams are checked in both directions, and the last test also
 * captures the warning channel to see refused input being reported.
 */
#include <QOR/matrix/3dBoundingVolume.h>
#include <QOR/matrix/3dChord.h>
#include <QOR/matrix/3dExtent.h>
#include <QOR/matrix/3dPoint.h>
#include <QOR/matrix/4dPoint.h>
#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "captureNotify.h"

using namespace QORRti;

namespace {
// The six numbers go in pairs, minimum then maximum, for x, y and z in turn. The text form of an
// extent uses a different order.
Dt3dExtent const kUnitBox(0, 1, 0, 1, 0, 1);

// Goes through the type's stream output operator, so a comparison with the result pins the exact
// streamed form, spaces and commas included.
template <typename T>
std::string text(T const& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

TEST(Point, IndexingOutOfRangeThrows) {
  Dt3dPoint p(1, 2, 3);
  EXPECT_EQ(p[2], 3.0);
  p[0] = 7;
  EXPECT_EQ(p.x(), 7.0);
  // 3 is the first index past the end, -1 catches a check of the upper bound alone. The failure
  // line is reached when the access does not throw.
  for (int bad : {3, -1, 1000}) {
    try {
      (void)p[bad];
      ADD_FAILURE() << "index " << bad;
    } catch (DtException const& e) {
      EXPECT_STREQ(e.what().c_str(), "DtException: Invalid index (should be 0..2)");
      // Fragments of the file and function name are searched for, so the test does not depend on
      // the full path.
      EXPECT_NE(std::string(e.where().c_str()).find("3dPoint"), std::string::npos);
      EXPECT_NE(std::string(e.where().c_str()).find("operator[]"), std::string::npos);
    }
  }
  // The const reference selects the const operator, which has to check its index as well.
  Dt3dPoint const& cp = p;
  EXPECT_THROW((void)cp[3], DtException);

  Dt4dPoint q(1, 2, 3, 4);
  EXPECT_EQ(q[3], 4.0);
  for (int bad : {4, -1}) {
    try {
      q[bad] = 0;
      ADD_FAILURE() << "index " << bad;
    } catch (DtException const& e) {
      EXPECT_STREQ(e.what().c_str(), "DtException: Invalid index (should be 0..3)");
      EXPECT_NE(std::string(e.where().c_str()).find("4dPoint"), std::string::npos);
    }
  }
  Dt4dPoint const& cq = q;
  EXPECT_THROW((void)cq[4], DtException);
}

TEST(Point, ArithmeticAndDistances) {
  Dt3dPoint p(3, 4, 0);
  p.normalize();
  EXPECT_DOUBLE_EQ(p.x(), 0.6);
  EXPECT_DOUBLE_EQ(p.y(), 0.8);
  // A zero point has no direction; it has to come back as zero, not as the NaN that a division by
  // its length would give.
  Dt3dPoint zero, unit(1, 0, 0);
  zero.normalize();
  unit.normalize();
  EXPECT_EQ(zero.x(), 0.0);
  EXPECT_EQ(unit.x(), 1.0);

  Dt3dPoint a(1, 2, 3);
  // a becomes (2, 3, 4) and then (2, 3, 2), so its difference from (1, 1, 1) is (1, 2, 1). The
  // first comparison below is off by 0.1 in x and z, the second by 0.2 in x.
  a += Dt3dPoint(1, 1, 1);
  a -= Dt3dPoint(0, 0, 2);
  EXPECT_EQ(a.difference(Dt3dPoint(1, 1, 1)), DtVector64(1, 2, 1));
  EXPECT_TRUE(a.approxEq(Dt3dPoint(2.1, 3, 1.9), -0.15)) << "the tolerance's absolute value is used";
  EXPECT_FALSE(a.approxEq(Dt3dPoint(2.2, 3, 2), 0.15));

  // Heights are ignored: in plan the line runs along the x axis from 0 to 2. The distance is to
  // the segment, not to the endless line: (-3, 4) is 5 from the end at the origin, not 4, and (5,
  // 1) gives 3*3 + 1*1 = 10 from the other end.
  EXPECT_DOUBLE_EQ(Dt3dPoint(0, 1, 5).xyDistanceToLineSquared(Dt3dPoint(0, 0, 0), Dt3dPoint(2, 0, 9)), 1.0);
  EXPECT_DOUBLE_EQ(Dt3dPoint(-3, 4, 0).xyDistanceToLine(Dt3dPoint(0, 0, 0), Dt3dPoint(2, 0, 9)), 5.0);
  EXPECT_DOUBLE_EQ(Dt3dPoint(5, 1, 0).xyDistanceToLineSquared(Dt3dPoint(0, 0, 0), Dt3dPoint(2, 0, 9)), 10.0);
  // Both ends coincide in plan although their heights differ, so the segment has no direction and
  // the result is NaN, not the distance 1 to the shared end.
  EXPECT_TRUE(std::isnan(Dt3dPoint(0, 1, 5).xyDistanceToLineSquared(Dt3dPoint(1, 1, 0), Dt3dPoint(1, 1, 9))));
}

TEST(Point, HomogeneousPoint) {
  Dt4dPoint p(2, 4, 6, 2);
  p.unhomogenize();
  EXPECT_EQ(p, Dt4dPoint(1, 2, 3, 1));
  // The division by w is skipped for zero and negative w, and all four coordinates stay as they
  // were.
  for (double w : {0.0, -1.0}) {
    Dt4dPoint q(2, 4, 6, w);
    q.unhomogenize();
    EXPECT_EQ(q, Dt4dPoint(2, 4, 6, w));
  }
  Dt4dPoint r(1, 2, 3, 1);
  r *= 2;
  EXPECT_EQ(r, Dt4dPoint(2, 4, 6, 2));
  EXPECT_EQ(r * 0.5, Dt4dPoint(1, 2, 3, 1));
  EXPECT_EQ(r - Dt4dPoint(1, 1, 1, 1), Dt4dPoint(1, 3, 5, 1));
  r.setFrom3dPoint(Dt3dPoint(7, 8, 9));
  EXPECT_EQ(r, Dt4dPoint(7, 8, 9, 1));
  r.setFromVector(DtVector64(1, 1, 1));
  EXPECT_NE(r, Dt4dPoint(1, 1, 1, 2));
}

TEST(Point, TextFormsRoundTrip) {
  EXPECT_EQ(text(Dt3dPoint(1.5, -2, 0)), "(1.5, -2, 0)");
  Dt3dPoint p;
  // Reading skips whatever comes before the opening parenthesis, and text after the closing one
  // does no harm.
  std::istringstream in("junk (1.5, -2, 0) tail");
  in >> p;
  EXPECT_EQ(p.x(), 1.5);
  EXPECT_EQ(p.y(), -2.0);
  EXPECT_EQ(p.z(), 0.0);

  // An overlong field is cut, not overrun, and the next field is still found.
  std::string const longField(500, '7');
  std::istringstream longIn("(" + longField + ", 2, x)");
  longIn >> p;
  // A run of sevens passes 1e78 once it has 79 digits, so at least that many must survive the cut.
  EXPECT_GT(p.x(), 1e78);
  EXPECT_EQ(p.y(), 2.0);
  EXPECT_EQ(p.z(), 0.0) << "no number gives 0";

  // The missing third field and closing parenthesis do not keep the first two numbers from being
  // stored.
  std::istringstream truncated("(4, 5");
  truncated >> p;
  EXPECT_EQ(p.x(), 4.0);
  EXPECT_EQ(p.y(), 5.0);
  EXPECT_EQ(p.z(), 0.0);
}

TEST(Extent, NullExtentGrowsToAPoint) {
  Dt3dExtent e;
  EXPECT_TRUE(e.empty());
  EXPECT_FALSE(e.contains(Dt3dPoint(0, 0, 0)));
  EXPECT_TRUE(Dt3dExtent::nullExtent().empty());
  // The first point replaces the null bounds, giving minimum equal to maximum on each axis. Such
  // an extent has no volume but is not empty, and it contains its point.
  e.expandToInclude(Dt3dPoint(1, 2, 3));
  EXPECT_EQ(e, Dt3dExtent(1, 1, 2, 2, 3, 3));
  EXPECT_FALSE(e.empty());
  EXPECT_TRUE(e.contains(Dt3dPoint(1, 2, 3)));
  e.expandToInclude(Dt3dPoint(0, 5, 3));
  EXPECT_EQ(e, Dt3dExtent(0, 1, 2, 5, 3, 3));

  Dt3dExtent grown;
  grown.expandToInclude(kUnitBox);
  EXPECT_EQ(grown, kUnitBox);
  // Merging a null extent must change nothing; its bounds may not leak into the result.
  grown.expandToInclude(Dt3dExtent::nullExtent());
  EXPECT_EQ(grown, kUnitBox);
}

TEST(Extent, ContainmentAndIntersectionIncludeBoundaries) {
  // The first box shares just the corner (1, 1, 1), which counts as an intersection; the second
  // misses it by 1e-7. The last overlaps in x and y but ends at z = -0.5, and one separated axis
  // is enough to rule out an intersection.
  struct Case {
    Dt3dExtent other;
    bool intersects, contained;
  } const cases[] = {
      {Dt3dExtent(1, 2, 1, 2, 1, 2), true, false},
      {Dt3dExtent(1.0000001, 2, 1.0000001, 2, 1.0000001, 2), false, false},
      {kUnitBox, true, true},
      {Dt3dExtent(0.2, 0.8, 0.2, 0.8, 0.2, 0.8), true, true},
      {Dt3dExtent(-5, 5, 0.5, 0.6, -1, -0.5), false, false},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(kUnitBox.intersects(c.other), c.intersects) << text(c.other);
    EXPECT_EQ(kUnitBox.doesNotIntersect(c.other), !c.intersects);
    EXPECT_EQ(kUnitBox.contains(c.other), c.contained) << text(c.other);
  }
  EXPECT_TRUE(kUnitBox.contains(Dt3dPoint(1, 1, 1)));
  EXPECT_FALSE(kUnitBox.contains(Dt3dPoint(1, 1, 1.0001)));
}

TEST(Extent, ConstructionCentreAndSizes) {
  // The two-point constructor sorts each axis, so x values 1 and 0 become 0 to 1. The six-number
  // constructor keeps what it is given, and a minimum above its maximum makes the extent empty
  // until guaranteeValidConstruction swaps the pair.
  Dt3dExtent const fromPoints(Dt3dPoint(1, 1, 1), Dt3dPoint(0, 2, 0));
  EXPECT_EQ(fromPoints, Dt3dExtent(0, 1, 1, 2, 0, 1));
  Dt3dExtent const swapped(1, 0, 0, 1, 0, 1);
  EXPECT_EQ(swapped.minX(), 1.0);
  EXPECT_TRUE(swapped.empty());
  Dt3dExtent fixed = swapped;
  fixed.guaranteeValidConstruction();
  EXPECT_EQ(fixed, kUnitBox);

  Dt3dExtent e(0, 2, 0, 4, 0, 6);
  Dt3dPoint const c = e.center();
  EXPECT_EQ(c.x(), 1.0);
  EXPECT_EQ(c.z(), 3.0);
  // Moving the centre keeps the sizes: half sizes 1, 2 and 3 around 10 give 9 to 11, 8 to 12 and 7
  // to 13.
  e.setCenter(Dt3dPoint(10, 10, 10));
  EXPECT_EQ(e, Dt3dExtent(9, 11, 8, 12, 7, 13));
  EXPECT_EQ(e.xSize(), 2.0);
  // The sizes passed here are full sizes, so 2 reaches 1 to each side of the centre.
  e.setFromCenter(Dt3dPoint(0, 0, 0), 2, 2, 2);
  EXPECT_EQ(e, Dt3dExtent(-1, 1, -1, 1, -1, 1));
  EXPECT_EQ(e.minPoint().x(), -1.0);
  EXPECT_EQ(e.maxPoint().z(), 1.0);
}

TEST(Extent, TextFormsRoundTrip) {
  // The text lists three minima and then three maxima, unlike the constructor's pairs. Below, 1.5
  // and 4 are therefore the x bounds, -2 and 5 those of y.
  EXPECT_EQ(text(kUnitBox), "(0,0,0,1,1,1)");
  Dt3dExtent e;
  std::istringstream in("(0,0,0,1,1,1)");
  in >> e;
  EXPECT_EQ(e, kUnitBox);
  std::istringstream other(" (1.5,-2,3,4,5,6)");
  other >> e;
  EXPECT_EQ(e, Dt3dExtent(1.5, 4, -2, 5, 3, 6));
}

TEST(Chord, SlabTestAgainstTheUnitBox) {
  // x runs from -1 to 2, so the chord enters the box after 1/3 of its length and leaves after 2/3.
  // Both parameters are fractions of the chord.
  Dt3dChord const through(Dt3dPoint(-1, 0.5, 0.5), Dt3dPoint(2, 0.5, 0.5));
  double tNear, tFar;
  // Stops the test on failure, because tNear and tFar have no value of their own to compare.
  ASSERT_TRUE(kUnitBox.intersectsLineOfChord(through, tNear, tFar));
  EXPECT_NEAR(tNear, 1.0 / 3, 1e-15);
  EXPECT_NEAR(tFar, 2.0 / 3, 1e-15);
  EXPECT_TRUE(kUnitBox.intersects(through));

  // The last chord just touches an edge: x reaches 0 at t = 2/3, the moment y reaches 1 and leaves
  // the box, at the point (0, 1, 0.5).
  struct Case {
    Dt3dChord chord;
    bool intersects;
  } const cases[] = {
      {Dt3dChord(Dt3dPoint(2, 2, 2), Dt3dPoint(3, 3, 3)), false},
      {Dt3dChord(Dt3dPoint(1, -1, 0.5), Dt3dPoint(1, 2, 0.5)), true},         // on the face x = 1
      {Dt3dChord(Dt3dPoint(1.5, -1, -1), Dt3dPoint(1.5, 2, 2)), false},       // dx = 0 outside the slab
      {Dt3dChord(Dt3dPoint(0.2, 0.2, 0.2), Dt3dPoint(0.8, 0.8, 0.8)), true},  // contained
      {Dt3dChord(Dt3dPoint(-2, 0.5, 0.5), Dt3dPoint(-1, 0.5, 0.5)), false},   // line hits, segment stops short
      {Dt3dChord(Dt3dPoint(-1, -1, 0.5), Dt3dPoint(0.5, 2, 0.5)), true},
  };
  for (auto const& c : cases) EXPECT_EQ(kUnitBox.intersects(c.chord), c.intersects) << text(c.chord);
}

TEST(Chord, PlanesCollinearityAndText) {
  Dt3dChord const vertical(Dt3dPoint(0, 0, 0), Dt3dPoint(0, 0, 10));
  double t = -1;
  // t is the fraction along the chord: height 5 of 10 gives 0.5. Height 10.5 lies beyond the upper
  // end and is refused.
  EXPECT_TRUE(vertical.intersectsPlaneZEqualsAtPoint(5, t));
  EXPECT_EQ(t, 0.5);
  EXPECT_FALSE(vertical.intersectsPlaneZEqualsAtPoint(10.5, t));
  Dt3dChord const flat(Dt3dPoint(0, 0, 5), Dt3dPoint(3, 0, 5));
  EXPECT_TRUE(flat.intersectsPlaneZEqualsAtPoint(5, t));
  // A chord lying in the plane has no single crossing point; the call still succeeds and marks
  // this with 2, outside the range 0 to 1. Callers must check for it before using t as a position.
  EXPECT_EQ(t, 2.0);
  EXPECT_TRUE(flat.inPlaneZEquals(5));
  EXPECT_FALSE(vertical.parallelToXYPlane());
  EXPECT_EQ(vertical.minZ(), 0.0);
  EXPECT_EQ(vertical.maxZ(), 10.0);

  // Being collinear has a tolerance: 3e-7 off the line passes, 1e-3 does not.
  EXPECT_TRUE(flat.isCollinear(Dt3dPoint(1, 3e-7, 5)));
  EXPECT_FALSE(flat.isCollinear(Dt3dPoint(1, 1e-3, 5)));
  // Both ends belong to the chord. The points passed here all lie on its line, as the call's name
  // requires.
  EXPECT_TRUE(flat.collinearPointLiesWithin(flat.endpoint0()));
  EXPECT_TRUE(flat.collinearPointLiesWithin(flat.endpoint1()));
  EXPECT_FALSE(flat.collinearPointLiesWithin(Dt3dPoint(3.001, 0, 5)));
  EXPECT_FALSE(flat.collinearPointLiesWithin(Dt3dPoint(-0.001, 0, 5)));

  Dt3dPoint const mid = flat.computePoint(0.5);
  EXPECT_EQ(mid.x(), 1.5);
  EXPECT_EQ(text(Dt3dChord(Dt3dPoint(0, 0, 0), Dt3dPoint(1, 2, 3))), "((0, 0, 0), (1, 2, 3))");
  Dt3dChord const dflt;
  EXPECT_EQ(dflt.extent(), Dt3dExtent(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(Dt3dExtent(vertical), Dt3dExtent(0, 0, 0, 0, 0, 10));

  Dt3dExtent e;
  // The extent is flat in y and z, yet it still contains the chord because boundaries count as
  // inside.
  e.expandToInclude(flat);
  EXPECT_EQ(e, Dt3dExtent(0, 3, 0, 0, 5, 5));
  EXPECT_TRUE(e.contains(flat));
}

TEST(BoundingVolume, DefaultAndRadius) {
  Dt3dBoundingVolume v;
  EXPECT_EQ(v.boundingRadius(), 1.0);
  EXPECT_EQ(v.halfLength(), 1.0);
  EXPECT_FALSE(v.isOffset());
  // The default radius is 1 although the half dimensions would give more. Any setter call
  // recomputes it, even one that stores the value already there: sqrt(1 + 1 + 1).
  v.setHalfLength(1);
  EXPECT_DOUBLE_EQ(v.boundingRadius(), std::sqrt(3.0));
  v.setHalfLengthWidthHeight(3, 4, 12);
  EXPECT_DOUBLE_EQ(v.boundingRadius(), 13.0);
  EXPECT_EQ(v.length(), 6.0);
  EXPECT_EQ(v.height(), 24.0);
  v.setToDefault();
  EXPECT_EQ(v, Dt3dBoundingVolume());
}

TEST(BoundingVolume, StretchesMoveTheOffset) {
  Dt3dBoundingVolume forward(1, 1, 1);
  // The back stays in place while the front moves by 2, so the half length grows by 1 and the
  // centre shifts by 1. The radius is sqrt(4 + 1 + 1); the offset does not enter it.
  forward.stretchForward(2, 0);
  EXPECT_EQ(forward.halfLength(), 2.0);
  EXPECT_EQ(forward.latticeOffset(), DtVector64(1, 0, 0));
  EXPECT_TRUE(forward.isOffset());
  EXPECT_EQ(forward.offsetLength(), 1.0);
  EXPECT_DOUBLE_EQ(forward.boundingRadius(), std::sqrt(6.0));

  Dt3dBoundingVolume backward(1, 1, 1);
  // The second argument is added whole to the half width and to the y offset, whereas the first
  // moves the centre by half its value.
  backward.stretchBackward(2, 0.5);
  EXPECT_EQ(backward.latticeOffset(), DtVector64(-1, 0.5, 0));
  EXPECT_EQ(backward.halfWidth(), 1.5);
}

TEST(BoundingVolume, LatticeOffset) {
  Dt3dBoundingVolume v(1, 1, 1);
  v.setLatticeOffset(3, 4, 0);
  EXPECT_TRUE(v.isOffset());
  EXPECT_EQ(v.offsetLength(), 5.0);
  // The setter treats a tiny offset as none. The constructor below does not: an offset passed to
  // it counts as present even when it is zero.
  v.setLatticeOffset(DtVector64(1e-9, 0, 0));
  EXPECT_FALSE(v.isOffset());
  EXPECT_EQ(v.offsetLength(), 0.0);
  Dt3dBoundingVolume const zeroOffset(1, 1, 1, DtVector64(0, 0, 0));
  EXPECT_TRUE(zeroOffset.isOffset());
  Dt3dBoundingVolume const six(1, 2, 2, 0, 3, 4);
  EXPECT_EQ(six.offsetLength(), 5.0);
  EXPECT_EQ(six.boundingRadius(), 3.0);
  EXPECT_NE(six, zeroOffset);
}

TEST(BoundingVolume, TooSmallHalfDimensionsAreRefused) {
  CaptureNotify warn(DtWarn, 1);
  Dt3dBoundingVolume v(2, 2, 2);
  Dt3dBoundingVolume const before = v;
  v.setHalfLengthWidthHeight(1, 0, 1);
  v.setHalfLength(1e-9);
  // Half of -4 takes the half length from 2 to 0, and the next call does the same to the half
  // width. A refused call must leave the whole volume as it was, not half changed.
  v.stretchForward(-4, 0);
  v.stretchBackward(0, -2);
  EXPECT_EQ(v, before);
  EXPECT_NE(warn.text().find("ignored"), std::string::npos);
  v.setHalfLength(0.5);
  EXPECT_EQ(v.halfLength(), 0.5) << "still usable";
}
