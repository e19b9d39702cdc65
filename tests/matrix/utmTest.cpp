/*
 * Checks conversions between latitude and longitude and UTM grid positions, from the choice of
 * zone to grid declination. A reference point holds the origin, zone, datum and scale; small
 * helpers build one from degrees and convert through it in both directions, so most tests compare
 * a worked position or a round trip. Coordinates that carry their own reference are tested on top
 * of that. Some tests change process-wide state, namely the global reference point, the current
 * datum and the longitude fudge factor, and set it back before they end.
 */
#include <QOR/matrix/geodesyAngles.h>
#include <QOR/matrix/topocentric.h>
#include <QOR/matrix/utmCoord.h>
#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "captureNotify.h"

using namespace QORRti;

namespace {

// The sign goes into the hemisphere field and the numbers stay positive, so this must be the
// latitude setter; the longitude one gives East or West.
DtDegMinSec latitude(double d) {
  DtDegMinSec r;
  r.setLatFromDegrees(d);
  return r;
}

DtDegMinSec longitude(double d) {
  DtDegMinSec r;
  r.setLonFromDegrees(d);
  return r;
}

// Zone 0 asks for the zone to be worked out from the position. With standardOffsets 0 the grid is
// measured from the reference position itself instead of using the UTM false origin.
DtUtmReferencePoint makeReference(double latDeg, double lonDeg, long zone, int standardOffsets = 1) {
  return DtUtmReferencePoint(latitude(latDeg), longitude(lonDeg), standardOffsets, zone, DtWGS84, 0.9996);
}

// This overload of geod2utm takes radians and gives east before north. The raw overload tested
// further down takes degrees and gives north first.
void grid(DtUtmReferencePoint& ref, double latDeg, double lonDeg, double* east, double* north) {
  ref.geod2utm(DtDeg2Rad(latDeg), DtDeg2Rad(lonDeg), east, north);
}

void back(DtUtmReferencePoint& ref, double east, double north, double* latDeg, double* lonDeg) {
  double lat, lon;
  ref.utm2geod(east, north, &lat, &lon);
  *latDeg = DtRad2Deg(lat);
  *lonDeg = DtRad2Deg(lon);
}

}  // namespace

TEST(UtmZone, ZoneRuleWithItsExceptions) {
  // The plain rule is six degrees per zone starting at -180, so longitude 9 falls in 32. At
  // latitude 60 longitude 5 moves from 31 to 32, and at latitude 75 the longitudes 8.9 and 9 go to
  // 31 and 33, with 32 left out.
  struct Case {
    double lat, lon;
    int zone;
  } const cases[] = {{60, 5, 32},  {60, 2, 31},   {60, 12, 32}, {75, 8.9, 31}, {75, 9, 33},
                     {75, 42, 37}, {0, -0.5, 30}, {0, -180, 1}, {0, 180, 61},  {45, 9, 32}};
  for (auto const& c : cases) EXPECT_EQ(DtUtmGridZoneFromLatLon(c.lat, c.lon), c.zone) << c.lat << " " << c.lon;
  // The value has to be caught before it is turned into an integer, since that conversion is
  // undefined for NaN in C++.
  EXPECT_EQ(DtUtmGridZoneFromLatLon(0, std::nan("")), 0) << "no zone for a longitude that is no number";
}

TEST(Utm, WorkedGridPositions) {
  // An east of 0 means that no easting is checked for that row. On a central meridian the easting
  // is exactly the false easting of 500000.
  struct Case {
    double lat, lon;
    long zone;
    double east, north;
  } const cases[] = {
      {0, 3, 31, 500000.0, 0.0},
      {45, 9, 32, 500000.0, 4982950.40},
      {-10, 151.2, 56, 302697.38, 8894049.20},
      {-33.9, 151.2, 56, 333568.94, 6247473.34},
      {72, 20, 33, 0, 7996086.93},
      {75, 20, 33, 0, 8329692.65},
  };
  for (auto const& c : cases) {
    // The reference takes the latitude of the point, so southern rows get the false northing of
    // 10000000.
    DtUtmReferencePoint ref = makeReference(c.lat, c.lon, c.zone);
    double east, north;
    grid(ref, c.lat, c.lon, &east, &north);
    if (c.east != 0) {
      EXPECT_NEAR(east, c.east, 0.005) << c.lat << " " << c.lon;
    }
    EXPECT_NEAR(north, c.north, 0.005) << c.lat << " " << c.lon;
  }
}

TEST(Utm, RawSeriesOfTheSouthernExample) {
  DtUtmReferencePoint ref = makeReference(-33.9, 151.2, 56);
  long zone = 56;
  double north, east;
  // No offsets or false origin are applied here, so values may be negative. They tie in with the
  // table above: 10000000 - 3752526.66 = 6247473.34 and 500000 - 166431.06 = 333568.94.
  ref.geod2utm(-33.9, 151.2, &zone, &north, &east);
  EXPECT_NEAR(north, -3752526.66, 0.005);
  EXPECT_NEAR(east, -166431.06, 0.005);
  double lat, lon;
  ref.utm2geod(north, east, 56, &lat, &lon);
  EXPECT_NEAR(lat, -33.9, 1e-8);
  EXPECT_NEAR(lon, 151.2, 1e-8);
}

TEST(Utm, SouthernGridPositionsComeBackSouth) {
  // The reference point is in the southern hemisphere, so its grid carries the false northing.
  // The series themselves lose some 1e-8 degree at high latitudes.
  double const cases[][3] = {
      {-10, 151.2, 1e-8}, {-33.9, 151.2, 1e-8}, {-60, 153, 1e-7}, {-0.5, 150, 1e-8}, {5, 152, 1e-8}};
  // One reference serves all rows, including the one at latitude 5, which lies on the other side
  // of the equator and must still come back as north.
  DtUtmReferencePoint ref = makeReference(-33.9, 151.2, 56);
  for (auto const& c : cases) {
    double east, north, lat, lon;
    grid(ref, c[0], c[1], &east, &north);
    back(ref, east, north, &lat, &lon);
    EXPECT_NEAR(lat, c[0], c[2]) << c[0];
    EXPECT_NEAR(lon, c[1], c[2]) << c[1];
  }
}

TEST(Utm, NorthernGridKeepsItsCrossover) {
  DtUtmReferencePoint ref = makeReference(45, 9, 32);
  double lat, lon;
  // A bare northing does not tell its hemisphere. This grid reads values above 8000000 as
  // southern; exactly 8000000 is still northern.
  back(ref, 500000, 8000000.5, &lat, &lon);
  EXPECT_LT(lat, 0) << "above the crossover a northing is read as southern";
  back(ref, 500000, 8000000, &lat, &lon);
  EXPECT_GT(lat, 0);
  double east, north;
  grid(ref, -10, 9, &east, &north);
  back(ref, east, north, &lat, &lon);
  EXPECT_NEAR(lat, -10, 1e-8);
  // Latitude 72 is close to the highest that survives: its northing is just under the crossover,
  // 7996086.93 in the worked table even at five degrees off the central meridian.
  grid(ref, 72, 9, &east, &north);
  back(ref, east, north, &lat, &lon);
  EXPECT_NEAR(lat, 72, 1e-7);
}

TEST(Utm, CoordinateRemembersItsHemisphereWhateverTheReference) {
  // Latitude 75 has a northing of 8329692.65, which a bare conversion with a northern reference
  // would read as southern. The coordinate object must therefore keep the hemisphere itself, and
  // assignment has to carry it along.
  struct Case {
    double refLat, lat, lon;
    long zone;
  } const cases[] = {{0, -33.9, 151.2, 56}, {45, -60, 151.2, 56}, {0, 75, 20, 33}, {-30, 75, 20, 33}, {-30, 5, 20, 33}};
  for (auto const& c : cases) {
    DtUtmReferencePoint ref = makeReference(c.refLat, c.lon, c.zone);
    DtGeodeticCoord const g(DtDeg2Rad(c.lat), DtDeg2Rad(c.lon), 250, ref.ellipsoid());
    DtUtmCoord const u(g, &ref);
    DtGeodeticCoord const out = u.geodetic();
    EXPECT_NEAR(DtRad2Deg(out.lat()), c.lat, 1e-6) << c.lat << " with reference " << c.refLat;
    EXPECT_NEAR(DtRad2Deg(out.lon()), c.lon, 1e-6);
    EXPECT_EQ(out.alt(), 250.0);
    DtUtmCoord copy(&ref);
    copy = u;
    EXPECT_NEAR(DtRad2Deg(copy.geodetic().lat()), c.lat, 1e-6);
  }
}

TEST(Utm, GeocentricRoadThroughTheGrid) {
  DtUtmReferencePoint ref = makeReference(45, 9, 32);
  DtGeodeticCoord const g(DtDeg2Rad(45.3), DtDeg2Rad(9.4), 120, ref.ellipsoid());
  DtUtmCoord u(&ref);
  // Goes from geocentric to grid and back, so errors of both directions add up in the distance.
  // The height passes through as the up component.
  DtGeocToUtm(g.geocentric(), u);
  DtVector64 v;
  DtUtmToGeoc(u, v);
  EXPECT_NEAR(DtDistance(v, g.geocentric()), 0, 1e-3);
  EXPECT_NEAR(u.up(), 120, 1e-6);
}

TEST(Utm, LocalOriginAndZoneFilledInOnce) {
  DtUtmReferencePoint ref = makeReference(45, -75, 0);
  // (-75 + 180) / 6 = 17.5, which is the 18th zone. Longitude -65 alone would belong to zone 20,
  // but one grid has to keep one zone for all its points.
  EXPECT_EQ(ref.zoneOrigin(), 18);
  double east, north;
  grid(ref, 45, -65, &east, &north);
  EXPECT_EQ(ref.zoneOrigin(), 18) << "the zone stays that of the reference position";

  DtUtmReferencePoint local = makeReference(45, -75, 0, 0);
  // The reference position is the origin of its own local grid, hence 0 and 0.
  grid(local, 45, -75, &east, &north);
  EXPECT_NEAR(east, 0, 1e-6);
  EXPECT_NEAR(north, 0, 1e-6);
  double lat, lon;
  grid(local, 45.1, -74.9, &east, &north);
  back(local, east, north, &lat, &lon);
  EXPECT_NEAR(lat, 45.1, 1e-8);
  EXPECT_NEAR(lon, -74.9, 1e-8);
}

TEST(Utm, DegreesMinutesSeconds) {
  DtDegMinSec d = latitude(-33.5);
  EXPECT_EQ(d.degrees, 33.0);
  EXPECT_EQ(d.minutes, 30.0);
  EXPECT_NEAR(d.seconds, 0, 1e-9);
  EXPECT_EQ(d.hemisphere, DtDegMinSec::South);
  // d is reused on purpose: it still says South from the call above, although 10.75 is positive.
  d.setFromDegrees(10.75);
  EXPECT_EQ(d.degrees, 10.0);
  EXPECT_EQ(d.minutes, 45.0);
  EXPECT_NEAR(d.seconds, 0, 1e-9);
  EXPECT_EQ(d.hemisphere, DtDegMinSec::South) << "setFromDegrees leaves the hemisphere";
  EXPECT_EQ(longitude(-1).hemisphere, DtDegMinSec::West);
  EXPECT_EQ(longitude(1).hemisphere, DtDegMinSec::East);
  double const dms[3] = {10, 30, 36};
  double out;
  DtUtmReferencePoint().degree(dms, &out);
  // 10 + 30/60 + 36/3600 = 10.51. The call needs no initialized reference point.
  EXPECT_DOUBLE_EQ(out, 10.51);
}

TEST(Utm, UninitializedReferencePointThrowsAndWritesNothing) {
  DtUtmReferencePoint fresh;
  DtUtmReferencePoint used = makeReference(45, 9, 32);
  // Takes away the right to convert but keeps settings such as the scale. It must then fail just
  // like a point that was never set up.
  used.uninitialize();
  EXPECT_FALSE(used.isInitialized());
  EXPECT_EQ(used.scale(), 0.9996);
  for (DtUtmReferencePoint* ref : {&fresh, &used}) {
    // Known values to show that the outputs stay untouched when a conversion throws.
    double a = 1, b = 2;
    try {
      ref->geod2utm(0.1, 0.1, &a, &b);
      ADD_FAILURE() << "geod2utm did not throw";
    } catch (DtException const& e) {
      EXPECT_STREQ(e.what().c_str(),
                   "DtException: UTM Reference point must be initialized before used for coord conversions");
      EXPECT_NE(std::string(e.where().c_str()).find("utmReferencePoint"), std::string::npos);
    }
    EXPECT_THROW(ref->utm2geod(500000, 10, &a, &b), DtException);
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 2.0);
  }
  DtUtmCoord u(&fresh);
  DtGeodeticCoord g(0.1, 0.1, 0, fresh.ellipsoid());
  EXPECT_THROW(u.setGeodetic(g), DtException);
  // A coordinate may be made without a reference point; converting with it must throw and not
  // follow the null pointer.
  DtUtmCoord orphan(nullptr);
  EXPECT_THROW(orphan.setGeodetic(g), DtException);
}

TEST(Utm, DatumMismatchIsReportedAndConversionGoesOn) {
  DtUtmReferencePoint ref = makeReference(45, 9, 32);
  DtReferenceEllipsoid ed50(DtED50);
  DtGeodeticCoord const g(DtDeg2Rad(45), DtDeg2Rad(9), 0, &ed50);
  CaptureNotify warn(DtWarn, 1);
  DtUtmCoord const u(g, &ref);
  EXPECT_EQ(warn.text(),
            "The geodetic coord passed to DtUtmCoord::setGeodetic is not using the same reference ellipsoid\n");
  // The point lies on the central meridian, where the easting is 500000 on any ellipsoid, so the
  // check does not depend on which of the two is used.
  EXPECT_NEAR(u.east(), 500000, 1e-6);
}

TEST(Utm, GlobalReferencePointFollowsTheCurrentDatum) {
  DtUseMapDatum(DtED50);
  EXPECT_EQ(DtCurrentMapDatum(), DtED50);
  EXPECT_EQ(DtGlobalEllipsoid()->mapDatum(), DtED50);
  EXPECT_EQ(DtGlobalUtmReferencePoint()->mapDatum(), DtED50);
  EXPECT_FALSE(DtGlobalUtmReferencePoint()->isInitialized()) << "a datum change does not make it usable";

  DtUtmInit(latitude(45), longitude(9), 1, 32);
  EXPECT_TRUE(DtGlobalUtmReferencePoint()->isInitialized());
  // Changes the ellipsoid alone, behind the back of the reference point, which still has the other
  // datum. Both conversions must report this and go on.
  DtGlobalEllipsoid()->useMapDatum(DtWGS84);
  {
    CaptureNotify warn(DtWarn, 1);
    double e, n;
    DtGlobalUtmReferencePoint()->geod2utm(DtDeg2Rad(45), DtDeg2Rad(9), &e, &n);
    EXPECT_EQ(warn.text(), "This shouldn't happen\n");
  }
  {
    CaptureNotify warn(DtWarn, 1);
    double lat, lon;
    DtGlobalUtmReferencePoint()->utm2geod(500000, 4982950, &lat, &lon);
    // A search from position 0 that returns 0 means the text starts with the message; more may
    // follow.
    EXPECT_EQ(warn.text().rfind("This shouldn't happen", 0), 0u);
  }
  // Puts the shared datum and reference point back for the tests that run later.
  DtUseMapDatum(DtWGS84);
  DtGlobalUtmReferencePoint()->uninitialize();
  EXPECT_EQ(DtCurrentMapDatum(), DtWGS84);
}

TEST(UtmGridDeclination, LeavesTheCallersCoordinateAlone) {
  DtUtmReferencePoint ref = makeReference(45, 9, 32);
  DtGeodeticCoord g(DtDeg2Rad(45), DtDeg2Rad(11), 0, ref.ellipsoid());
  DtUtmCoord const u(g, &ref);
  double const lat = g.lat();
  double const declination = DtCalculateGridDeclination(u, g);
  // g is passed as a modifiable object, so its latitude is compared exactly to show that the call
  // did not write to it.
  EXPECT_EQ(g.lat(), lat);
  // East of the central meridian grid north lies east of true north.
  // The member form starts from the grid position converted back, a few 1e-8 rad away.
  EXPECT_NEAR(declination, u.gridDeclination(), 1e-6);
  EXPECT_EQ(DtUtmGridDeclination(u), u.gridDeclination());
  // The usual approximation for two degrees off the central meridian at latitude 45: tan 2 degrees
  // * sin 45 degrees = 0.0247 radians.
  EXPECT_NEAR(std::fabs(declination), std::atan(std::tan(DtDeg2Rad(2)) * std::sin(DtDeg2Rad(45))), 2e-4);

  DtGeodeticCoord onMeridian(DtDeg2Rad(45), DtDeg2Rad(9), 0, ref.ellipsoid());
  EXPECT_NEAR(DtUtmCoord(onMeridian, &ref).gridDeclination(), 0, 1e-9);

  // The overload without a coordinate uses the global reference point, which needs the same setup
  // as the local one to give the same angle.
  DtUtmInit(latitude(45), longitude(9), 1, 32);
  EXPECT_NEAR(DtUtmGridDeclination(DtDeg2Rad(45), DtDeg2Rad(11)), declination, 1e-9);
  DtGlobalUtmReferencePoint()->uninitialize();
}

TEST(UtmGridDeclination, MatrixAtZeroIsNedToEnu) {
  DtDcm m;
  DtGridDeclinationDcm(0, m);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m[i][j], DtNedToEnuDcm()[i][j]);
  DtGridDeclinationDcm(0.3, m);
  EXPECT_TRUE(m.isOrthonormal());
}

TEST(Utm, LongitudeFudgeFactorShiftsTheReference) {
  // 36 seconds are 0.01 degree. The factor is shared by all reference points and takes effect when
  // one is built, so it is set back to 0 right after the two are made.
  DtUtmReferencePoint::setLongitudeFudgeFactor(36);
  DtUtmReferencePoint east = makeReference(45, 9, 32, 0);
  DtUtmReferencePoint west = makeReference(45, -75, 18, 0);
  DtUtmReferencePoint::setLongitudeFudgeFactor(0);
  double e, n;
  grid(east, 45, 9.01, &e, &n);
  EXPECT_NEAR(e, 0, 1e-6);
  EXPECT_NEAR(n, 0, 1e-6);
  grid(west, 45, -74.99, &e, &n);
  EXPECT_NEAR(e, 0, 1e-6) << "west of Greenwich the seconds are reduced, moving the reference east";
  EXPECT_NEAR(n, 0, 1e-6);

  east.uninitialize();
  EXPECT_EQ(east.longRef().seconds, 0.0);
  EXPECT_EQ(east.longRef().hemisphere, DtDegMinSec::East) << "hemisphere codes stay";
  EXPECT_EQ(west.latRef().hemisphere, DtDegMinSec::North);
}
