/*
 * Checks conversion between geodetic coordinates (latitude and longitude in radians, height in
 * metres) and geocentric x, y, z, along with the datums and geoid settings behind it. The
 * conversion back is iterative and obeys class-wide settings for the iteration limit, for throwing
 * and for notifying on the polar axis. Tests that change those settings use the fixture, which
 * resets them afterwards. The geoid test changes global defaults instead and restores them itself.
 */
#include <QOR/matrix/geoidDatum.h>
#include <QOR/matrix/referenceEllipsoid.h>
#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "captureNotify.h"

using namespace QORRti;

namespace {
double const kPi = 3.141592653589793;
double deg(double d) { return d * kPi / 180; }

// Restores the class-wide conversion settings that a test changes.
class EllipsoidTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion as well, so a limit of 0 can't leak into the next test. It
  // writes fixed values and does not put back what was set before; a new class-wide setting
  // changed by a test needs its own line here.
  void TearDown() override {
    DtReferenceEllipsoid::setMaxIterationsForConvergence(5000);
    DtReferenceEllipsoid::setThrowExceptionOnConversionFrom0Geocentric(false);
    DtReferenceEllipsoid::setNotifyConversionFrom0Geocentric(true);
  }
  DtReferenceEllipsoid wgs84{DtWGS84};
};
}  // namespace

TEST_F(EllipsoidTest, DerivedConstantsOfWgs84) {
  EXPECT_DOUBLE_EQ(wgs84.flattening(), 0.0033528106718309896);
  // The defining WGS84 value, 298.257223563, is about 6e-7 away, so this tolerance tells the two
  // apart.
  EXPECT_NEAR(1 / wgs84.flattening(), 298.2572229328697, 1e-9);
  // Follows from the flattening f as f * (2 - f) = 0.00335281 * 1.99664719, about 0.00669438.
  EXPECT_DOUBLE_EQ(wgs84.eccentricitySquared(), 0.006694380004260835);
  EXPECT_EQ(wgs84.semiMajorAxis(), 6378137.0);
}

TEST_F(EllipsoidTest, EquatorAtPrimeMeridianAndBack) {
  DtVector64 geoc;
  wgs84.geodeticToGeocentric(DtVector64(0, 0, 0), geoc);
  EXPECT_EQ(geoc, DtVector64(6378137.0, 0, 0));
  DtVector64 geod;
  wgs84.geocentricToGeodetic(geoc, geod);
  EXPECT_NEAR(geod.x(), 0, 1e-15);
  EXPECT_EQ(geod.y(), 0.0);
  EXPECT_NEAR(geod.z(), 0, 1e-9);
}

TEST_F(EllipsoidTest, RoundTripsWithinTheStatedPrecision) {
  // Covers both hemispheres, a point near the pole, longitudes close to -180, a negative height,
  // and longitude 90, where x is almost 0. An error of 1e-12 rad is about 6 micrometres on the
  // ground.
  struct Case {
    double latDeg, lonDeg, h;
  } const cases[] = {{45, 10, 100}, {-33.9, 151.2, 20}, {89.9, -120, 5000}, {-60, -179.5, -100}, {10, 90, 9000}};
  for (auto const& c : cases) {
    DtVector64 geoc, geod;
    wgs84.geodeticToGeocentric(DtVector64(deg(c.latDeg), deg(c.lonDeg), c.h), geoc);
    wgs84.geocentricToGeodetic(geoc, geod);
    EXPECT_NEAR(geod.x(), deg(c.latDeg), 1e-12) << c.latDeg;
    EXPECT_NEAR(geod.y(), deg(c.lonDeg), 1e-12) << c.lonDeg;
    EXPECT_NEAR(geod.z(), c.h, 1e-8) << c.h;
  }
}

TEST_F(EllipsoidTest, FortyFiveDegreePointNeedsOnePass) {
  DtVector64 geoc, geod;
  wgs84.geodeticToGeocentric(DtVector64(deg(45), deg(10), 100), geoc);
  // With a maximum of 0 only passes 0 ends the iteration: success means one pass was enough.
  DtReferenceEllipsoid::setMaxIterationsForConvergence(0);
  // ASSERT rather than EXPECT, since after a throw the checks below would read a result that was
  // never completed.
  ASSERT_NO_THROW(wgs84.geocentricToGeodetic(geoc, geod));
  EXPECT_NEAR(geod.x(), deg(45), 1e-12);
  EXPECT_NEAR(geod.y(), deg(10), 1e-12);
  EXPECT_NEAR(geod.z(), 100, 1e-9);
}

TEST_F(EllipsoidTest, IterationLimitThrowsWithTheLimitInTheMessage) {
  DtReferenceEllipsoid::setMaxIterationsForConvergence(0);
  EXPECT_EQ(DtReferenceEllipsoid::maxIterationsForConvergence(), 0u);
  // Far from the surface the starting height is poor and the first pass moves it by more than 0.5 m.
  double lat = -7, lon = -7, h = -7;
  // As radians, -7 lies outside the range of any latitude or longitude result, so an output still
  // holding it was not written.
  try {
    wgs84.geocentric_to_geodetic(6.0e7, 1.0e7, 3.0e7, &lat, &lon, &h);
    FAIL() << "no exception";
  } catch (DtException const& e) {
    EXPECT_STREQ(e.what().c_str(), "DtException: Maximum Iterations exceeded(0), probable error.");
    EXPECT_NE(std::string(e.where().c_str()).find("referenceEllipsoid"), std::string::npos);
  }
  EXPECT_NE(lon, -7.0) << "the longitude is written before the iteration";
  EXPECT_EQ(h, -7.0);
  EXPECT_EQ(lat, -7.0);

  // The same point converges under the larger limit, which shows that the throw came from the
  // limit and not from the input.
  DtReferenceEllipsoid::setMaxIterationsForConvergence(5000);
  EXPECT_NO_THROW(wgs84.geocentric_to_geodetic(6.0e7, 1.0e7, 3.0e7, &lat, &lon, &h));
}

TEST_F(EllipsoidTest, NonFiniteInputEndsAtTheIterationLimit) {
  DtReferenceEllipsoid::setMaxIterationsForConvergence(50);
  double lat, lon, h;
  // Comparisons with NaN are false, so a convergence test on such values can't succeed and the
  // limit has to end the loop. The limit of 50 keeps that short.
  EXPECT_THROW(wgs84.geocentric_to_geodetic(std::nan(""), 1, 1, &lat, &lon, &h), DtException);
}

TEST_F(EllipsoidTest, OnTheAxisLongitudeIsUndefined) {
  double lat, lon, h;
  // With x = 0 but y = 100 the point is off the axis, so the longitude is defined and equals pi/2.
  wgs84.geocentric_to_geodetic(0, 100, 0, &lat, &lon, &h);
  EXPECT_EQ(lon, kPi / 2);
  {
    // The inner scope ends the capture before the next conversion, so the messages of later calls
    // don't mix with this text.
    CaptureNotify info(DtInfo, 2);
    // On the axis the height is |z| minus the semi-minor axis, here 100. The sign of z selects the
    // pole, so the mirrored point below has the same height and latitude -pi/2.
    wgs84.geocentric_to_geodetic(0, 0, wgs84.semiMinorAxis() + 100, &lat, &lon, &h);
    EXPECT_EQ(lat, kPi / 2);
    EXPECT_EQ(lon, 0.0);
    EXPECT_NEAR(h, 100, 1e-6);
    EXPECT_EQ(info.text(), "Longitude is undefined when X = Y = 0\n");
  }
  wgs84.geocentric_to_geodetic(0, 0, -(wgs84.semiMinorAxis() + 100), &lat, &lon, &h);
  EXPECT_EQ(lat, -kPi / 2);
  EXPECT_NEAR(h, 100, 1e-6);
  {
    CaptureNotify info(DtInfo, 2);
    // At the centre the result is latitude 0, longitude 0 and a height of minus the semi-major
    // axis, which names the same point measured down from the equator. Both messages appear,
    // longitude first.
    wgs84.geocentric_to_geodetic(0, 0, 0, &lat, &lon, &h);
    EXPECT_EQ(lat, 0.0);
    EXPECT_EQ(lon, 0.0);
    EXPECT_EQ(h, -6378137.0);
    EXPECT_EQ(info.text(),
              "Longitude is undefined when X = Y = 0\nBoth latitude and h are undefined when X = Y = Z = 0\n");
  }
  {
    CaptureNotify info(DtInfo, 1);
    wgs84.geocentric_to_geodetic(0, 0, 0, &lat, &lon, &h);
    DtReferenceEllipsoid::setNotifyConversionFrom0Geocentric(false);
    // Level 2 lets these messages through, as the blocks above show, so the empty text is due to
    // the switched-off setting.
    CaptureNotify info2(DtInfo, 2);
    wgs84.geocentric_to_geodetic(0, 0, 0, &lat, &lon, &h);
    EXPECT_EQ(info2.text(), "");
  }
}

TEST_F(EllipsoidTest, OnTheAxisThrowsWhenAsked) {
  DtReferenceEllipsoid::setThrowExceptionOnConversionFrom0Geocentric(true);
  CaptureNotify info(DtInfo, 2);
  double lat = 5, lon = 5, h = 5;
  try {
    // When throwing is enabled, the longitude text travels in the exception instead of the notify
    // stream. The exception comes before any output is written, so all three values stay at 5.
    wgs84.geocentric_to_geodetic(0, 0, 7000000, &lat, &lon, &h);
    FAIL() << "no exception";
  } catch (std::runtime_error const& e) {
    EXPECT_STREQ(e.what(), "Longitude is undefined when X = Y = 0");
  }
  EXPECT_EQ(info.text(), "");
  EXPECT_EQ(lat, 5.0);
  EXPECT_EQ(lon, 5.0);
  EXPECT_EQ(h, 5.0);
}

TEST_F(EllipsoidTest, PointBelowTheSurfaceHasNegativeHeight) {
  DtVector64 geoc, geod;
  wgs84.geodeticToGeocentric(DtVector64(deg(30), deg(40), -100), geoc);
  wgs84.geocentricToGeodetic(geoc, geod);
  EXPECT_NEAR(geod.z(), -100, 1e-6);
}

TEST_F(EllipsoidTest, DatumShiftIsAddedAndRemoved) {
  DtReferenceEllipsoid ed50(DtED50);
  double x, y, z;
  // The pointer version works in the ellipsoid's own frame. The vector version also adds the datum
  // shift, (-87, -98, -121) for this datum, and its inverse takes the shift off again. Mixing the
  // two versions in one round trip would leave the shift in the result.
  ed50.geodetic_to_geocentric(deg(50), deg(5), 10, &x, &y, &z);
  DtVector64 geoc;
  ed50.geodeticToGeocentric(DtVector64(deg(50), deg(5), 10), geoc);
  EXPECT_DOUBLE_EQ(geoc.x(), x - 87);
  EXPECT_DOUBLE_EQ(geoc.y(), y - 98);
  EXPECT_DOUBLE_EQ(geoc.z(), z - 121);
  DtVector64 geod;
  ed50.geocentricToGeodetic(geoc, geod);
  EXPECT_NEAR(geod.x(), deg(50), 1e-12);
  EXPECT_NEAR(geod.y(), deg(5), 1e-12);
  EXPECT_NEAR(geod.z(), 10, 1e-9);
}

TEST_F(EllipsoidTest, NamedDatumsAndGlobalEllipsoid) {
  EXPECT_EQ(DtCurrentMapDatum(), DtWGS84);
  EXPECT_EQ(DtGlobalEllipsoid()->mapDatum(), DtWGS84);
  EXPECT_NE(DtED50, DtWGS84);
  EXPECT_EQ(DtED50.semiMajorAxis(), 6378388.0);
  EXPECT_EQ(DtNASANAD27.dy(), 161.0);
  EXPECT_EQ(DtNASBNAD27.dz(), 175.0);
  EXPECT_EQ(DtCONUSNAD27.semiMinorAxis(), 6356583.8);
  DtMapDatum copy(DtED50);
  EXPECT_EQ(copy, DtED50);

  DtReferenceEllipsoid e(DtWGS84);
  double const f = e.flattening();
  // Setting the same datum again must leave the derived flattening bit for bit the same.
  e.useMapDatum(DtWGS84);
  EXPECT_EQ(e.flattening(), f);
  // The condition also reads the spheroid constant: if its a were 0, the old datum would be chosen
  // and the next check would fail.
  e.useMapDatum(DtClark1866Spheroid.a == 0 ? DtWGS84 : DtNASANAD27);
  EXPECT_EQ(e.mapDatum(), DtNASANAD27);
  EXPECT_EQ(e.semiMajorAxis(), 6378206.4);
}

TEST_F(EllipsoidTest, DegreesMinutesSeconds) {
  double rad;
  wgs84.geo_to_rad(10, 30, 36, &rad);
  // 10 + 30/60 + 36/3600 = 10.51 degrees.
  EXPECT_NEAR(rad, deg(10.51), 1e-15);
  double d, m, s;
  // The sign is dropped: -10.51 degrees comes back as 10, 30, 36. A caller who needs the
  // hemisphere must keep the sign separately.
  wgs84.rad_to_geo(-deg(10.51), &d, &m, &s);
  EXPECT_EQ(d, 10.0);
  EXPECT_EQ(m, 30.0);
  EXPECT_NEAR(s, 36, 1e-9);
}

TEST(GeoidDatum, CarriesSettingsAndHasNoUndulation) {
  EXPECT_STREQ(theGeoidDataPath.c_str(), "../data/geoids");
  DtGeoidDatum g(true, false);
  EXPECT_EQ(g.geoidType(), 0);
  EXPECT_TRUE(g.cubic());
  EXPECT_FALSE(g.threadsafe());
  EXPECT_EQ(g.undulation(45, 10), 0.0);
  EXPECT_EQ(g.undulation(-90, 180), 0.0);
  g.initGeoid(3, DtString("/x"), false, true);
  EXPECT_EQ(g.geoidType(), 3);
  EXPECT_STREQ(g.geoidPath().c_str(), "/x");
  // The two cache calls have no result to check; the test just requires that they return without
  // throwing.
  g.cacheAll();
  g.cacheArea(0, 0, 1, 1);

  // The path and type are global defaults that a new datum takes over when it is constructed. The
  // checks below are EXPECT, which does not end the test, so the restoring lines at the end still
  // run after a failure.
  DtString const saved = theGeoidDataPath;
  setTheGeoidDatumPath(DtString("/geoids"));
  setTheGeoidDatumType(2);
  DtGeoidDatum later(false, false);
  EXPECT_EQ(later.geoidType(), 2);
  EXPECT_STREQ(later.geoidPath().c_str(), "/geoids");
  EXPECT_STREQ(g.geoidPath().c_str(), "/x") << "existing datums keep their settings";
  setTheGeoidDatumType(0);
  setTheGeoidDatumPath(saved);
}
