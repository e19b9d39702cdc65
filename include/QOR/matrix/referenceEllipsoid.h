#pragma once

#include <QOR/matrix/mapDatum.h>
#include <QOR/matrix/vector.h>

namespace QORRti {

// Converts between geocentric Cartesian coordinates (metres, earth-centred, earth-fixed, WGS 84 frame) and
// geodetic latitude, longitude (radians) and height above the ellipsoid (metres) on a map datum.
class DtReferenceEllipsoid {
 public:
  explicit DtReferenceEllipsoid(DtMapDatum const& datum);
  DtReferenceEllipsoid(DtReferenceEllipsoid const&) = default;
  DtReferenceEllipsoid& operator=(DtReferenceEllipsoid const&) = default;
  virtual ~DtReferenceEllipsoid();

  // Recomputes the derived constants only when the datum differs from the one held.
  void useMapDatum(DtMapDatum const& datum);
  DtMapDatum const& mapDatum() const { return myDatum; }

  // geodetic holds latitude, longitude and height in x, y, z; the datum shift is applied.
  void geodeticToGeocentric(DtVector64 const& geodetic, DtVector64& geocentric) const;
  void geocentricToGeodetic(DtVector64 const& geocentric, DtVector64& geodetic) const;

  // On the ellipsoid itself, without the datum shift.
  void geodetic_to_geocentric(double lat, double lon, double h, double* x, double* y, double* z) const;
  // Throws DtException when the iteration does not settle within the maximum number of passes.
  void geocentric_to_geodetic(double x, double y, double z, double* lat, double* lon, double* h) const;

  static void setMaxIterationsForConvergence(unsigned int max);
  static unsigned int maxIterationsForConvergence();
  static void setThrowExceptionOnConversionFrom0Geocentric(bool on);
  static void setNotifyConversionFrom0Geocentric(bool on);

  // Degrees, minutes and seconds to an angle in radians, and back (the split takes the absolute value).
  void geo_to_rad(double deg, double min, double sec, double* rad) const;
  void rad_to_geo(double rad, double* deg, double* min, double* sec) const;

  double semiMajorAxis() const { return myA; }
  double semiMinorAxis() const { return myB; }
  double flattening() const { return myF; }
  double eccentricitySquared() const { return myE2; }

 private:
  void initialize_ellipsoid(double a, double f);

  DtMapDatum myDatum;
  double myA = 0;
  double myA2 = 0;
  double myF = 0;
  double myB = 0;
  double myB2 = 0;
  double myA2OverB = 0;
  double myE2 = 0;
  double myOneMinusFSquared = 0;

  static unsigned int theMaxIterationsForConvergence;
  static bool theThrowExceptionOnConversionFrom0Geocentric;
  static bool theNotifyOnConversionFrom0Geocentric;
};

// The process-wide ellipsoid, on WGS 84 at load; never null.
DtReferenceEllipsoid* DtGlobalEllipsoid();
DtMapDatum const& DtCurrentMapDatum();

}  // namespace QORRti
