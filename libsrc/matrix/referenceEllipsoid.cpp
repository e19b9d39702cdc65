/*
 * Converts between geodetic and geocentric coordinates on an ellipsoid taken from a map datum. The
 * public conversions handle the datum's offset from the centre and pass centred coordinates to the
 * underlying routines. Geodetic to geocentric is a closed formula, while the reverse finds the
 * nearest point on the ellipsoid by Newton iteration. The iteration limit and the handling of
 * points on the polar axis are static settings shared by every ellipsoid, and one global ellipsoid
 * serves the whole program.
 */
#include <QOR/matrix/referenceEllipsoid.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace QORRti {

namespace {
double const kPi = 3.141592653589793;
double const kHalfPi = kPi / 2;
// The Newton passes stop once the height moves by no more than this (metres).
double const kHeightConvergence = 0.5;
}  // namespace

unsigned int DtReferenceEllipsoid::theMaxIterationsForConvergence = 5000;
bool DtReferenceEllipsoid::theThrowExceptionOnConversionFrom0Geocentric = false;
bool DtReferenceEllipsoid::theNotifyOnConversionFrom0Geocentric = true;

DtReferenceEllipsoid::DtReferenceEllipsoid(DtMapDatum const& datum) : myDatum() { useMapDatum(datum); }

DtReferenceEllipsoid::~DtReferenceEllipsoid() = default;

// Skips the work when the datum is unchanged. The flattening is derived from the two axes: 10 and
// 8 give 0.2.
void DtReferenceEllipsoid::useMapDatum(DtMapDatum const& datum) {
  if (datum == myDatum) return;
  myDatum = datum;
  double const a = datum.semiMajorAxis();
  initialize_ellipsoid(a, (a - datum.semiMinorAxis()) / a);
}

// The derived constants must stay consistent with a and f, so they are all set together here. With
// a = 10 and f = 0.2, b is 8, the squared eccentricity 0.36, its complement 0.64 and a squared
// over b 12.5.
void DtReferenceEllipsoid::initialize_ellipsoid(double a, double f) {
  myA = a;
  myA2 = a * a;
  myF = f;
  myB = (1 - f) * a;
  myB2 = myB * myB;
  myA2OverB = myA2 / myB;
  myE2 = (2 - f) * f;
  myOneMinusFSquared = (1 - f) * (1 - f);
}

void DtReferenceEllipsoid::geodeticToGeocentric(DtVector64 const& geodetic, DtVector64& geocentric) const {
  double x, y, z;
  geodetic_to_geocentric(geodetic.x(), geodetic.y(), geodetic.z(), &x, &y, &z);
  geocentric.setAll(x + myDatum.dx(), y + myDatum.dy(), z + myDatum.dz());
}

// Removes the offset that geodeticToGeocentric adds. Results are gathered in locals, so geodetic
// stays unchanged if the conversion throws.
void DtReferenceEllipsoid::geocentricToGeodetic(DtVector64 const& geocentric, DtVector64& geodetic) const {
  double lat, lon, h;
  geocentric_to_geodetic(geocentric.x() - myDatum.dx(), geocentric.y() - myDatum.dy(), geocentric.z() - myDatum.dz(),
                         &lat, &lon, &h);
  geodetic.setAll(lat, lon, h);
}

void DtReferenceEllipsoid::geodetic_to_geocentric(double lat, double lon, double h, double* x, double* y,
                                                  double* z) const {
  double const s = std::sin(lat);
  // n is the distance along the surface normal to the polar axis. On the equator it equals a,
  // giving a radius of a + h; at a pole z comes out as b + h.
  double const n = myA / std::sqrt(1 - myE2 * s * s);
  *z = (myOneMinusFSquared * n + h) * s;
  double const r = (n + h) * std::cos(lat);
  *x = r * std::cos(lon);
  *y = r * std::sin(lon);
}

void DtReferenceEllipsoid::geocentric_to_geodetic(double x, double y, double z, double* lat, double* lon,
                                                  double* h) const {
  bool lonUndefined = false;
  if (x != 0) {
    *lon = std::atan2(y, x);
  } else if (y > 0) {
    *lon = kHalfPi;
  } else if (y < 0) {
    *lon = -kHalfPi;
  } else {
    // Throwing takes priority over the notice. Otherwise longitude becomes 0 and, away from the
    // centre, latitude is a quarter turn with the sign of z.
    if (theThrowExceptionOnConversionFrom0Geocentric) throw std::runtime_error("Longitude is undefined when X = Y = 0");
    bool const notify = theNotifyOnConversionFrom0Geocentric && DtNotifyLevel >= 2;
    if (notify) DtInfo << "Longitude is undefined when X = Y = 0\n";
    *lon = 0;
    if (z > 0) {
      *lat = kHalfPi;
    } else if (z < 0) {
      *lat = -kHalfPi;
    } else {
      if (notify) DtInfo << "Both latitude and h are undefined when X = Y = Z = 0\n";
      *lat = 0;
      *h = -myA;
      return;
    }
    lonUndefined = true;
  }

  double const a = myA, b = myB;
  double const p2 = x * x + y * y;
  double const p = std::sqrt(p2);
  double const z2 = z * z;
  double const c = myB2 * p2 + myA2 * z2;
  // First guess for the multiplier m that pulls the point onto the ellipsoid. On the surface c
  // equals a squared times b squared, so m is 0; it is positive outside and negative inside.
  double m = 0.5 * a * b * c * (std::sqrt(c) - a * b) / (myB2 * myB2 * p2 + myA2 * myA2 * z2);

  // Coordinates of the nearest surface point for the current m, in the plane through the polar
  // axis.
  double pe = p / (1 + 2 * m / myA2);
  double ze = z / (1 + 2 * m / myB2);
  double height;
  {
    double const sx = x / (1 + 2 * m / myA2), sy = y / (1 + 2 * m / myA2);
    height = std::sqrt((x - sx) * (x - sx) + (y - sy) * (y - sy) + (z - ze) * (z - ze));
  }

  unsigned int const maxIterations = theMaxIterationsForConvergence;
  unsigned long pass = 0;
  double previous;
  do {
    previous = height;
    double const bigA = a + 2 * m / a;
    double const bigB = b + 2 * m / b;
    // f is zero when (pe, ze) lies on the ellipse, and fPrime is its derivative with respect to m,
    // so each pass is one Newton step.
    double const f = p2 / (bigA * bigA) + z2 / (bigB * bigB) - 1;
    double const fPrime = -4 * p2 / (a * bigA * bigA * bigA) - 4 * z2 / (b * bigB * bigB * bigB);
    m -= f / fPrime;
    pe = p / (1 + 2 * m / myA2);
    ze = z / (1 + 2 * m / myB2);
    height = std::sqrt((z - ze) * (z - ze) + (p - pe) * (p - pe));
    // The count is tested before convergence: pass M + 1 fails even when it has settled.
    if (pass > maxIterations) {
      std::string const text = "Maximum Iterations exceeded(" + std::to_string(maxIterations) + "), probable error.";
      DT_THROW(DtException, text);
    }
    ++pass;
  } while (!(std::fabs(height - previous) <= kHeightConvergence));

  // A surface point farther from the centre than the input means that the input lies inside, so
  // its height is negative.
  if (pe * pe + ze * ze > p2 + z2) height = -height;
  *h = height;
  // On the polar axis pe is 0 and the latitude was set above, so the division by pe must not be
  // reached.
  if (lonUndefined) return;
  // The square root gives the surface point's z over b without its sign, which is restored from z
  // below. fabs keeps the root real when rounding lifts pe just over a.
  double phi = std::atan(myA2OverB * std::sqrt(std::fabs(1 - pe * pe / myA2)) / pe);
  if (z < 0) phi = -phi;
  *lat = phi;
}

void DtReferenceEllipsoid::setMaxIterationsForConvergence(unsigned int max) { theMaxIterationsForConvergence = max; }
unsigned int DtReferenceEllipsoid::maxIterationsForConvergence() { return theMaxIterationsForConvergence; }
void DtReferenceEllipsoid::setThrowExceptionOnConversionFrom0Geocentric(bool on) {
  theThrowExceptionOnConversionFrom0Geocentric = on;
}
void DtReferenceEllipsoid::setNotifyConversionFrom0Geocentric(bool on) { theNotifyOnConversionFrom0Geocentric = on; }

// Degrees-minutes-seconds are scaled to and from radians.
void DtReferenceEllipsoid::geo_to_rad(double deg, double min, double sec, double* rad) const {
  *rad = (deg + min / 60.0 + sec / 3600.0) * kPi / 180.0;
}

// Splits the magnitude only, so the caller has to keep the sign. An angle of 10.51 degrees gives
// 10, 30 and 36, up to rounding.
void DtReferenceEllipsoid::rad_to_geo(double rad, double* deg, double* min, double* sec) const {
  double const d = std::fabs(rad) * 180.0 / kPi;
  *deg = std::floor(d);
  double const r = (d - *deg) * 60.0;
  *min = std::floor(r);
  *sec = (r - *min) * 60.0;
}

// Built once, on the first call, and owned by this function, so callers must not delete it.
// Changing its datum through the pointer changes it for all users.
DtReferenceEllipsoid* DtGlobalEllipsoid() {
  static DtReferenceEllipsoid theGlobalEllipsoid(DtWGS84);
  return &theGlobalEllipsoid;
}

namespace {
// Built at library load, not only on first use.
DtReferenceEllipsoid* const theGlobalEllipsoidAtLoad = DtGlobalEllipsoid();
}  // namespace

DtMapDatum const& DtCurrentMapDatum() { return DtGlobalEllipsoid()->mapDatum(); }

}  // namespace QORRti
