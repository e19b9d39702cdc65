/*
 * Checks angle reduction, geodetic coordinates bound to an ellipsoid, and the transforms between
 * geocentric axes and a local north, east, down frame. A latitude and longitude give the frame's
 * rotation and origin; points are shifted and then rotated into it, while directions are just
 * rotated. Expected values come mostly from places where the axes line up, such as latitude 0,
 * longitude 0. Angles are in radians and lengths in metres.
 */
#include <QOR/matrix/geodesyAngles.h>
#include <QOR/matrix/geodeticCoord.h>
#include <QOR/matrix/orientation.h>
#include <QOR/matrix/topocentric.h>
#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace QORRti;

namespace {
double const kPi = 3.141592653589793;

void expectVectorNear(DtVector64 const& got, DtVector64 const& want, double tol) {
  EXPECT_NEAR(got.x(), want.x(), tol);
  EXPECT_NEAR(got.y(), want.y(), tol);
  EXPECT_NEAR(got.z(), want.z(), tol);
}
}  // namespace

TEST(GeodesyAngles, DegreeRadianConversion) {
  EXPECT_EQ(DtDeg2Rad(180), 3.141592653589793);
  EXPECT_EQ(DtRad2Deg(3.141592653589793), 180.0);
}

TEST(GeodesyAngles, PeriodReductionChoosesTheClosedEndByBoundOrder) {
  // With the lower bound first the range is [lo, hi), so 180 becomes -180. With the bounds swapped
  // the upper end is the closed one, so -180 becomes 180. Other values move by whole periods: 190
  // - 360 = -170, and -190 + 360 = 170.
  struct Case {
    double x, lo, hi, want;
  } const cases[] = {
      {190, -180, 180, -170}, {-180, -180, 180, -180}, {180, 180, -180, 180}, {-180, 180, -180, 180},
      {-30, 0, 360, 330},     {720, 0, 360, 0},        {-360, 0, 360, 0},     {540, -180, 180, -180},
      {45, -180, 180, 45},    {-190, 180, -180, 170},
  };
  for (auto const& c : cases) EXPECT_DOUBLE_EQ(DtModPer(c.x, c.lo, c.hi), c.want) << c.x << " " << c.lo << " " << c.hi;
}

TEST(GeodeticCoord, ConvertsThroughItsEllipsoid) {
  DtGeodeticCoord g(0, 0, 0, DtGlobalEllipsoid());
  EXPECT_EQ(g.geocentric(), DtVector64(6378137.0, 0, 0));
  DtGeodeticCoord back(DtGlobalEllipsoid());
  // The result is stored in a coordinate that already holds its ellipsoid. The point lies 1000 m
  // along z from the equator, so its latitude and height both have to be right for the way back to
  // match.
  DtGeocToGeod(DtVector64(6378137.0, 0, 1000), back);
  DtVector64 v;
  DtGeodToGeoc(back, v);
  expectVectorNear(v, DtVector64(6378137.0, 0, 1000), 1e-6);
  EXPECT_EQ(g.mapDatum(), DtWGS84);

  // A null ellipsoid is accepted at construction; the error comes when a conversion needs it.
  DtGeodeticCoord none(nullptr);
  EXPECT_THROW(none.geocentric(), DtException) << "no ellipsoid is an error, not a crash";
}

TEST(GeodeticCoord, PrintsAndCopies) {
  DtGeodeticCoord g(0.5, 1, 100, DtGlobalEllipsoid());
  std::ostringstream out;
  out << g;
  EXPECT_EQ(out.str(), "[ lat= 0.5 lon= 1 alt= 100 ]");

  DtGeodeticCoord copy(g);
  EXPECT_EQ(copy.lat(), 0.5);
  EXPECT_EQ(copy.alt(), 100.0);
  // Changes just the copy: g is assigned to target below and still has altitude 100.
  copy.setAlt(50);
  EXPECT_EQ(copy.alt(), 50.0);

  DtGeodeticCoord target(DtGlobalEllipsoid());
  target = g;
  EXPECT_EQ(target.lon(), 1.0);
  // Self-assignment must keep the values.
  target = target;
  EXPECT_EQ(target.lon(), 1.0);
  target.setGeoidDatumType(1);
  EXPECT_EQ(target.alt(), 100.0) << "the undulation is 0";
}

TEST(Topocentric, FrameRowsAtThirtySixty) {
  DtGeodeticCoord g(DtDeg2Rad(30), DtDeg2Rad(60), 0, DtGlobalEllipsoid());
  DtDcm m;
  DtLatLon_to_GeocToTopo(g, m);
  // The rows are the north, east and down axes written in geocentric coordinates. North is (-sin
  // lat cos lon, -sin lat sin lon, cos lat) = (-0.5*0.5, -0.5*0.8660, 0.8660), and down is (-cos
  // lat cos lon, -cos lat sin lon, -sin lat).
  expectVectorNear(m[0], DtVector64(-0.25, -0.4330127, 0.8660254), 1e-7);
  expectVectorNear(m[1], DtVector64(-0.8660254, 0.5, 0), 1e-7);
  expectVectorNear(m[2], DtVector64(-0.4330127, -0.75, -0.5), 1e-7);
  DtDcm inv;
  DtLatLon_to_TopoToGeoc(g, inv);
  // For a rotation the inverse is the transpose, so the indices are swapped in the comparison.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(inv[i][j], m[j][i], 1e-15);
  EXPECT_TRUE(m.isOrthonormal());
}

TEST(Topocentric, NorthEastDownAtTheEquator) {
  DtCoordTransform t;
  // At latitude 0, longitude 0, geocentric z points north, y east and x up. The offset is
  // subtracted first, so a point 1000 m further out along x ends up at -1000 on the down axis.
  DtGeocToTopoTransform(0, 0, &t);
  EXPECT_EQ(t.offset(), DtVector64(6378137.0, 0, 0));
  struct Case {
    DtVector64 geocentric, topocentric;
  } const cases[] = {
      {{6378137.0, 0, 1000}, {1000, 0, 0}},
      {{6378137.0, 1000, 0}, {0, 1000, 0}},
      {{6379137.0, 0, 0}, {0, 0, -1000}},
  };
  for (auto const& c : cases) {
    DtVector64 out;
    t.coordTrans(c.geocentric, out);
    expectVectorNear(out, c.topocentric, 1e-9);
  }
}

TEST(Topocentric, HeadingToAPointDueEastIsHalfPi) {
  // On the equator the parallel is a great circle, so the neighbour is exactly east.
  double const lat = 0, lon = DtDeg2Rad(-75);
  DtCoordTransform t;
  DtGeocToTopoTransform(lat, lon, &t);
  // The step of 1e-5 rad is about 64 m along the equator, short enough for the curvature to be
  // negligible.
  DtGeodeticCoord east(lat, lon + 1e-5, 0, DtGlobalEllipsoid());
  DtVector64 local;
  t.coordTrans(east.geocentric(), local);
  // Heading is measured from north (local x) towards east (local y), hence atan2(y, x). The next
  // line moves negative results into the range 0 to 2 pi.
  double h = std::atan2(local.y(), local.x());
  if (h < 0) h += 2 * kPi;
  EXPECT_NEAR(h, kPi / 2, 1e-6);
}

TEST(Topocentric, InverseTransformUndoesTheForwardOne) {
  DtCoordTransform t;
  DtGeocToTopoTransform(DtDeg2Rad(-20), DtDeg2Rad(130), &t);
  DtCoordTransform inv;
  inv.setByInverse(t);
  DtVector64 const p(-3.0e6, 4.0e6, -2.0e6);
  DtVector64 local, back;
  t.coordTrans(p, local);
  inv.coordTrans(local, back);
  expectVectorNear(back, p, 1e-6);

  // A translation subtracts its offset, so (5, 5, 5) becomes (4, 3, 2), and the inverse adds it
  // back. The second call also uses one vector as input and output.
  DtCoordTranslation tr(DtVector64(1, 2, 3)), trInv;
  trInv.setByInverse(tr);
  DtVector64 moved;
  tr.coordTrans(DtVector64(5, 5, 5), moved);
  EXPECT_EQ(moved, DtVector64(4, 3, 2));
  trInv.coordTrans(moved, moved);
  EXPECT_EQ(moved, DtVector64(5, 5, 5));

  DtVector32 dir;
  DtCoordTransform rot(DtVector64(9, 9, 9), DtDcm(0, -1, 0, 1, 0, 0, 0, 0, 1));
  rot.vecTrans(DtVector32(1, 0, 0), dir);
  EXPECT_EQ(dir, DtVector32(0, 1, 0)) << "directions ignore the offset";
}

TEST(Topocentric, AnglesAgainstNorthEastDown) {
  // A body whose x axis points along geocentric +z sits level and heads north at the equator.
  double const lat = 0, lon = 0;
  DtGeodeticCoord origin(lat, lon, 0, DtGlobalEllipsoid());
  DtDcm topoToGeoc;
  DtLatLon_to_TopoToGeoc(origin, topoToGeoc);
  DtTaitBryan const local(DtDeg2Rad(30), DtDeg2Rad(10), DtDeg2Rad(-5));
  DtTaitBryan geocentric;
  // Turns the local angles into geocentric ones with the rotation of the frame at origin. The
  // three getters below must undo this from the position alone, so pos has to be the same place
  // that supplied the rotation.
  DtEulerToEuler(local, topoToGeoc, &geocentric);
  DtVector64 const pos = origin.geocentric();
  EXPECT_NEAR(DtGetHeadingFromGeocentric(pos, geocentric), local.psi(), 1e-9);
  EXPECT_NEAR(DtGetPitchFromGeocentric(pos, geocentric), local.theta(), 1e-9);
  EXPECT_NEAR(DtGetRollFromGeocentric(pos, geocentric), local.phi(), 1e-9);
}

TEST(Topocentric, NedEnuSwapIsItsOwnInverse) {
  // The matrix swaps x and y and negates z, so (1, 2, 3) becomes (2, 1, -3). Doing it twice
  // restores the vector, which is why the product of the two directions is the identity.
  DtDcm const& m = DtNedToEnuDcm();
  DtDcm sq;
  DtDcmDcmMul(m, DtEnuToNedDcm(), sq);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(sq[i][j], i == j ? 1.0 : 0.0);
  DtVector64 enu;
  DtDcmVecMul(m, DtVector64(1, 2, 3), enu);
  EXPECT_EQ(enu, DtVector64(2, 1, -3));
}
