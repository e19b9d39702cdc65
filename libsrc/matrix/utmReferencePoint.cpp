/*
 * Projects latitude and longitude onto a transverse Mercator grid and back by series expansions,
 * and holds the settings that both directions share. init stores the reference angles, derives the
 * datum constants and then projects the reference point to get the grid origin, and each step
 * relies on the one before. The outer conversions take radians and apply either the standard false
 * offsets or that origin, while the inner overloads work in degrees on bare grid values. One
 * shared instance serves the global functions and is derived anew when DtUseMapDatum changes the
 * datum.
 */
#include <QOR/matrix/geodesyAngles.h>
#include <QOR/matrix/utmReferencePoint.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <climits>
#include <cmath>

namespace QORRti {

// In seconds of arc. It is read by init, so a new value does not move reference points that are
// already set up.
double DtUtmReferencePoint::theLongitudeFudgeFactor = 0.0;

void DtDegMinSec::setFromDegrees(double d) {
  if (d >= 0) {
    degrees = std::floor(d);
    double const r = (d - degrees) * 60;
    minutes = std::floor(r);
    seconds = 60 * (r - minutes);
  } else {
    // Rounding toward zero keeps the sign of the input in every part until the end: -12.5125 gives
    // -12 degrees, then -30.75 minutes, so -30 minutes and 45 seconds. The signs are dropped last
    // because r and seconds are computed from the signed values. The caller has to record the sign
    // in hemisphere.
    degrees = std::ceil(d);
    double const r = (d - degrees) * 60;
    minutes = std::ceil(r);
    seconds = std::fabs(60 * (r - minutes));
    degrees = std::fabs(degrees);
    minutes = std::fabs(minutes);
  }
}

void DtDegMinSec::setLatFromDegrees(double d) {
  setFromDegrees(d);
  hemisphere = d >= 0 ? North : South;
}

void DtDegMinSec::setLonFromDegrees(double d) {
  setFromDegrees(d);
  hemisphere = d >= 0 ? East : West;
}

DtUtmReferencePoint::DtUtmReferencePoint() : myEllipsoid(DtWGS84) {}

DtUtmReferencePoint::DtUtmReferencePoint(DtDegMinSec const& latRef, DtDegMinSec const& lonRef, int standardOffsets,
                                         long zone, DtMapDatum const& datum, double scale)
    : myEllipsoid(datum), myK0(scale) {
  init(latRef, lonRef, standardOffsets, zone, datum);
}

DtUtmReferencePoint::~DtUtmReferencePoint() = default;

void DtUtmReferencePoint::init(DtDegMinSec const& latRef, DtDegMinSec const& lonRef, int standardOffsets, long zone,
                               DtMapDatum const& datum) {
  DtDegMinSec lon = lonRef;
  // The seconds are a magnitude without sign, so subtracting in the west and adding in the east
  // both move the reference point eastward for a positive factor.
  if (lon.hemisphere == DtDegMinSec::West)
    lon.seconds -= theLongitudeFudgeFactor;
  else
    lon.seconds += theLongitudeFudgeFactor;
  myLatRef = latRef;
  myLonRef = lon;
  myStandardOffsets = standardOffsets;
  // The false offsets go back to these defaults at every init, so values given through the setters
  // have to be set again afterwards. The scale is left as it was.
  myFalseEasting = 500000.0;
  myFalseNorthing = 10000000.0;
  myFalseNorthingCrossover = 8000000.0;
  myZoneOrigin = zone;
  useMapDatum(datum);
  // The flag can be raised last because initUtm uses the inner geod2utm, which does not check it.
  myInitialized = 1;
}

// The order matters: initUtm projects the reference point with the constants that
// initDatumConstants derives. The initialized flag is not touched, so an uninitialized reference
// point stays unusable after a change of datum.
void DtUtmReferencePoint::useMapDatum(DtMapDatum const& datum) {
  myEllipsoid.useMapDatum(datum);
  initDatumConstants();
  initUtm();
}

void DtUtmReferencePoint::initDatumConstants() {
  DtMapDatum const& d = myEllipsoid.mapDatum();
  myA = d.semiMajorAxis();
  myB = d.semiMinorAxis();
  myE2 = (myA * myA - myB * myB) / (myA * myA);
  myEPrime2 = myE2 / (1 - myE2);
  double const f = (myA - myB) / myA;
  // With f = (a - b) / a this equals (a - b) / (a + b), the parameter in which the inverse series
  // of utm2geod is expanded.
  myN = f / (2 - f);
}

void DtUtmReferencePoint::initUtm() {
  double dms[3] = {myLatRef.degrees, myLatRef.minutes, myLatRef.seconds};
  double latDeg;
  degree(dms, &latDeg);
  // degree works on magnitudes, so the hemisphere supplies the sign here.
  latDeg *= myLatRef.hemisphere == DtDegMinSec::North ? 1 : -1;
  dms[0] = myLonRef.degrees;
  dms[1] = myLonRef.minutes;
  dms[2] = myLonRef.seconds;
  double lonDeg;
  degree(dms, &lonDeg);
  lonDeg *= myLonRef.hemisphere == DtDegMinSec::West ? 1 : -1;
  // Together with the factor above this makes west negative: 75 west becomes 75 and then -75,
  // while 10 east becomes -10 and then 10.
  lonDeg = -lonDeg;
  myXOrigin = 0;
  myYOrigin = 0;
  double north, east;
  // The reference point is projected without offsets, and toGrid subtracts the result when
  // standard offsets are off, so the reference point itself lands on (0, 0). If the zone was given
  // as 0, this call also chooses it and stores it for the later conversions.
  geod2utm(latDeg, lonDeg, &myZoneOrigin, &north, &east);
  myYOrigin = north;
  myXOrigin = east;
}

// Returns to the default datum, offsets and scale, after which checkUsable throws until init runs
// again. A scale given to the constructor is lost, because init does not set one.
void DtUtmReferencePoint::uninitialize() {
  myStandardOffsets = 1;
  myEllipsoid.useMapDatum(DtWGS84);
  myXOrigin = 0;
  myYOrigin = 0;
  myA = myB = myE2 = myEPrime2 = myN = 0;
  myZoneOrigin = 0;
  myK0 = 0.9996;
  myFalseEasting = 500000.0;
  myFalseNorthing = 10000000.0;
  myFalseNorthingCrossover = 8000000.0;
  myInitialized = 0;
  myLatRef.degrees = myLatRef.minutes = myLatRef.seconds = 0;
  myLonRef.degrees = myLonRef.minutes = myLonRef.seconds = 0;
}

// The caller passes its name so that the exception tells which conversion was refused.
void DtUtmReferencePoint::checkUsable(char const* function) {
  if (!myInitialized)
    throw DtException("DtException: UTM Reference point must be initialized before used for coord conversions",
                      function, DtSourceFileName(__FILE__), __LINE__);
}

void DtUtmReferencePoint::geod2utm(double lat, double lon, double* east, double* north) {
  toGrid(lat, lon, east, north, nullptr);
}

void DtUtmReferencePoint::toGrid(double lat, double lon, double* east, double* north, bool* falseNorthing) {
  checkUsable("DtUtmReferencePoint::geod2utm");
  if (this == DtGlobalUtmReferencePoint() && myEllipsoid.mapDatum() != DtCurrentMapDatum())
    DtWarn << "This shouldn't happen\n";
  // Brings the longitude into the range around zero, so 190 degrees becomes -170. The series needs
  // the short distance to the central meridian, not one that is a full turn off.
  double const lonDeg = DtModPerHi(DtRad2Deg(lon), -180, 180);
  double const latDeg = DtRad2Deg(lat);
  double n, e;
  // The inner overload returns north before east, the reverse of the outer one. The zone is passed
  // by address because a zone of 0 is settled by the position converted and kept, and fromGrid has
  // to use the same zone on the way back.
  geod2utm(latDeg, lonDeg, &myZoneOrigin, &n, &e);
  bool added = false;
  if (!myStandardOffsets) {
    e -= myXOrigin;
    n -= myYOrigin;
  } else {
    e += myFalseEasting;
    // South of the equator the bare northing is negative, and adding the false northing makes it
    // positive: -1000000 becomes 9000000. The equator itself gives 0 and counts as north.
    if (n < 0) {
      n += myFalseNorthing;
      added = true;
    }
  }
  *east = e;
  *north = n;
  if (falseNorthing) *falseNorthing = added;
}

void DtUtmReferencePoint::utm2geod(double east, double north, double* lat, double* lon) {
  fromGrid(east, north, kHemisphereUnknown, lat, lon);
}

// Undoes toGrid: it takes off the offsets, then inverts the projection in the stored zone. The
// zone and the offset settings must be those the grid values were made with.
void DtUtmReferencePoint::fromGrid(double east, double north, int hemisphere, double* lat, double* lon) {
  checkUsable("DtUtmReferencePoint::utm2geod");
  if (this == DtGlobalUtmReferencePoint() && myEllipsoid.mapDatum() != DtCurrentMapDatum())
    DtWarn << "This shouldn't happen " << DtSourceFileName(__FILE__) << " " << __LINE__ << "\n";
  double e = east, n = north;
  if (myStandardOffsets) {
    e -= myFalseEasting;
    bool southern;
    // A known hemisphere settles the question, and the reference point's own hemisphere guides the
    // guess otherwise. With the default offsets a northern reference reads 9000000 as south and
    // 7000000 as north, while a southern one reads everything above 2000000 as south.
    if (hemisphere != kHemisphereUnknown) {
      southern = hemisphere == kHemisphereSouth;
    } else if (myLatRef.hemisphere == DtDegMinSec::South) {
      // A southern grid reads its own hemisphere up to the crossover distance from its false origin,
      // the mirror of the northern rule; otherwise southern positions below the crossover came back north.
      southern = n > myFalseNorthing - myFalseNorthingCrossover;
    } else {
      southern = n > myFalseNorthingCrossover;
    }
    // The inverse series expects negative northings south of the equator, so 9000000 goes in as
    // -1000000.
    if (southern) n -= myFalseNorthing;
  } else {
    e += myXOrigin;
    n += myYOrigin;
  }
  double latDeg, lonDeg;
  // North comes before east in this overload too.
  utm2geod(n, e, myZoneOrigin, &latDeg, &lonDeg);
  *lat = DtDeg2Rad(latDeg);
  *lon = DtDeg2Rad(lonDeg);
}

void DtUtmReferencePoint::geod2utm(double latDeg, double lonDeg, long* zone, double* north, double* east) {
  // A nonzero zone is used even for a position outside it, which keeps neighbouring positions on
  // one continuous grid.
  long const z = *zone != 0 ? *zone : DtUtmGridZoneFromLatLon(latDeg, lonDeg);
  double const phi = DtDeg2Rad(latDeg);
  double const lambda = DtDeg2Rad(lonDeg);
  // Central meridian of the zone: zone 31 gives 6 * 31 - 183 = 3 degrees east.
  double const lambda0 = DtDeg2Rad(6.0 * static_cast<double>(z) - 183.0);

  double const sinPhi = std::sin(phi), cosPhi = std::cos(phi), tanPhi = std::tan(phi);
  double const bigN = myA / std::sqrt(1 - myE2 * sinPhi * sinPhi);
  double const t = tanPhi * tanPhi;
  double const c = myEPrime2 * cosPhi * cosPhi;
  // Distance from the central meridian, scaled by the narrowing of the parallels. On the meridian
  // it is 0, so east is 0 and north is just the scaled arc length m.
  double const a = (lambda - lambda0) * cosPhi;

  double const e2 = myE2, e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4;
  double const c1 = 1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256 - 175 * e8 / 16384;
  double const x = 3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024 - 1365 * e8 / 32768;
  double const p = 15 * e4 / 256 + 45 * e6 / 1024 - 1155 * e8 / 32768;
  double const q = 35 * e6 / 3072 - 1435 * e8 / 98304;
  double const r = -315 * e8 / 131072;
  double const cos2 = std::cos(2 * phi);
  // Arc length along the meridian from the equator to phi. The coefficients -x, p, -q and r belong
  // to the sines of 2, 4, 6 and 8 times phi. They are folded into a polynomial in cos2, so one
  // sine and one cosine are enough; a changed coefficient has to be changed in every place it
  // appears.
  double const m =
      myA * (c1 * phi + std::sin(2 * phi) * ((q - x) + cos2 * ((2 * p - 4 * r) + cos2 * (-4 * q + 8 * r * cos2))));

  // Odd powers feed east and even powers feed north, so points mirrored across the central
  // meridian get opposite eastings and the same northing.
  double const a2 = a * a, a3 = a2 * a, a4 = a3 * a, a5 = a4 * a, a6 = a5 * a;
  *east = myK0 * bigN * (a + (1 - t + c) * a3 / 6 + (5 - 18 * t + t * t + 72 * c - 58 * myEPrime2) * a5 / 120);
  *north = myK0 * (m + bigN * tanPhi *
                           (a2 / 2 + (5 - t + 9 * c + 4 * c * c) * a4 / 24 +
                            (61 - 58 * t + t * t + 600 * c - 330 * myEPrime2) * a6 / 720));
  *zone = z;
}

void DtUtmReferencePoint::utm2geod(double north, double east, long zone, double* latDeg, double* lonDeg) {
  double const lambda0 = DtDeg2Rad(6.0 * static_cast<double>(zone) - 183.0);
  double const e2 = myE2, e4 = e2 * e2, e6 = e4 * e2;
  // Takes the scale out of the northing and divides by the mean meridian radius, which turns the
  // arc length into an angle.
  double const mu = (north / myK0) / (myA * (1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256));

  double const n = myN, n2 = n * n, n3 = n2 * n, n4 = n3 * n;
  double const j1 = 3 * n / 2 - 27 * n3 / 32;
  double const j2 = 21 * n2 / 16 - 55 * n4 / 32;
  double const j3 = 151 * n3 / 96;
  double const j4 = 1097 * n4 / 512;
  double const cos2mu = std::cos(2 * mu);
  // Latitude of the point on the central meridian that has this northing. The terms for the sines
  // of 2, 4, 6 and 8 times mu are folded in the same way as in geod2utm.
  double const phi1 =
      mu + std::sin(2 * mu) * ((j1 - j3) + cos2mu * ((2 * j2 - 4 * j4) + cos2mu * (4 * j3 + 8 * j4 * cos2mu)));

  double const sinPhi1 = std::sin(phi1), cosPhi1 = std::cos(phi1), tanPhi1 = std::tan(phi1);
  double const w = 1 - e2 * sinPhi1 * sinPhi1;
  double const c1 = myEPrime2 * cosPhi1 * cosPhi1;
  double const t1 = tanPhi1 * tanPhi1;
  double const n1 = myA / std::sqrt(w);
  double const r1 = myA * (1 - e2) / (std::sqrt(w) * w);
  // Easting in units of the curvature radius at phi1. When it is 0 the corrections below vanish
  // and the result is phi1 on the central meridian.
  double const d = east / (myK0 * n1);
  double const d2 = d * d, d3 = d2 * d, d4 = d3 * d, d5 = d4 * d, d6 = d5 * d;

  double const lat = phi1 - (n1 * tanPhi1 / r1) *
                                (d2 / 2 - (5 + 3 * t1 + 10 * c1 - 4 * c1 * c1 - 9 * myEPrime2) * d4 / 24 +
                                 (61 + 90 * t1 + 298 * c1 + 45 * t1 * t1 - 252 * myEPrime2 - 3 * c1 * c1) * d6 / 720);
  double const lon = lambda0 + (d - (1 + 2 * t1 + c1) * d3 / 6 +
                                (5 - 2 * c1 + 28 * t1 - 3 * c1 * c1 + 8 * myEPrime2 + 24 * t1 * t1) * d5 / 120) /
                                   cosPhi1;
  *latDeg = DtRad2Deg(lat);
  *lonDeg = DtRad2Deg(lon);
}

// Expects magnitudes and leaves the sign to the caller: 12, 30, 45 gives 45 / 3600 + (12 + 30 /
// 60) = 12.5125.
void DtUtmReferencePoint::degree(double const* dms, double* out) const {
  *out = dms[2] / 3600 + (dms[0] + dms[1] / 60);
}

DtMapDatum const& DtUtmReferencePoint::mapDatum() const { return myEllipsoid.mapDatum(); }
DtReferenceEllipsoid const* DtUtmReferencePoint::ellipsoid() const { return &myEllipsoid; }
bool DtUtmReferencePoint::isInitialized() const { return myInitialized != 0; }
double DtUtmReferencePoint::scale() const { return myK0; }
// Works from the next conversion on, but the stored grid origin was projected with the old scale
// and stays so until init or useMapDatum runs.
void DtUtmReferencePoint::setScale(double scale) { myK0 = scale; }
double DtUtmReferencePoint::xOrigin() const { return myXOrigin; }
void DtUtmReferencePoint::setXOrgin(double x) { myXOrigin = x; }
double DtUtmReferencePoint::yOrigin() const { return myYOrigin; }
void DtUtmReferencePoint::setYOrgin(double y) { myYOrigin = y; }
int DtUtmReferencePoint::standardOffsets() const { return myStandardOffsets; }
void DtUtmReferencePoint::setStandardOffsets(int on) { myStandardOffsets = on; }
DtDegMinSec DtUtmReferencePoint::latRef() const { return myLatRef; }
// Stores the angle without moving the grid origin, which init or useMapDatum derives. The
// hemisphere in it counts at once, because fromGrid reads it for its guess.
void DtUtmReferencePoint::setLatRef(DtDegMinSec const& ref) { myLatRef = ref; }
DtDegMinSec DtUtmReferencePoint::longRef() const { return myLonRef; }
void DtUtmReferencePoint::setLongRef(DtDegMinSec const& ref) { myLonRef = ref; }
long DtUtmReferencePoint::zoneOrigin() const { return myZoneOrigin; }
void DtUtmReferencePoint::setZoneOrigin(long zone) { myZoneOrigin = zone; }
double DtUtmReferencePoint::standardFalseEasting() const { return myFalseEasting; }
void DtUtmReferencePoint::setStandardFalseEasting(double v) { myFalseEasting = v; }
double DtUtmReferencePoint::standardFalseNorthing() const { return myFalseNorthing; }
void DtUtmReferencePoint::setStandardFalseNorthing(double v) { myFalseNorthing = v; }
double DtUtmReferencePoint::standardFalseNorthingCrossover() const { return myFalseNorthingCrossover; }
void DtUtmReferencePoint::setStandardFalseNorthingCrossover(double v) { myFalseNorthingCrossover = v; }
void DtUtmReferencePoint::setLongitudeFudgeFactor(double seconds) { theLongitudeFudgeFactor = seconds; }

// The instance is built at the first call, so start-up code elsewhere can use it in whatever order
// the files are initialized.
DtUtmReferencePoint* DtGlobalUtmReferencePoint() {
  static DtUtmReferencePoint theGlobalUtmRefPt;
  return &theGlobalUtmRefPt;
}

namespace {
// Has the instance built along with these statics even if nothing has asked for it by then.
DtUtmReferencePoint* const theGlobalUtmRefPtAtLoad = DtGlobalUtmReferencePoint();
}  // namespace

void DtUtmInit(DtDegMinSec const& latRef, DtDegMinSec const& lonRef, int standardOffsets, long zone) {
  DtGlobalUtmReferencePoint()->init(latRef, lonRef, standardOffsets, zone, DtCurrentMapDatum());
}

// The ellipsoid and the reference point have to change together, since conversions on the global
// reference point warn when its datum differs from the current one.
void DtUseMapDatum(DtMapDatum const& datum) {
  DtGlobalEllipsoid()->useMapDatum(datum);
  DtGlobalUtmReferencePoint()->useMapDatum(datum);
}

// Zones are 6 degrees wide from 180 west: longitude -75 gives -12.5 + 31 = 18.5, so zone 18. Two
// northern areas differ. Between 56 and 64 degrees zone 32 reaches west to 3 degrees, and between
// 72 and 80 degrees the odd zones 31 to 37 are used: longitude 20 gives 2 * 1 + 31 = 33.
int DtUtmGridZoneFromLatLon(double latDeg, double lonDeg) {
  double z;
  if (latDeg >= 56 && latDeg <= 64 && lonDeg >= 3 && lonDeg <= 12)
    z = 32;
  else if (latDeg >= 72 && latDeg <= 80 && lonDeg >= 0 && lonDeg <= 42)
    z = 2 * std::trunc((lonDeg + 3) / 12) + 31;
  else
    z = std::trunc(lonDeg / 6 + 31);
  // A longitude far outside any zone (or NaN) would overflow the conversion; it has no zone.
  if (!(z >= -1000000 && z <= 1000000)) return 0;
  return static_cast<int>(z);
}

}  // namespace QORRti
