#pragma once

#include <QOR/matrix/mapDatum.h>
#include <QOR/matrix/referenceEllipsoid.h>

namespace QORRti {

// Degrees, minutes and seconds (non-negative after the setters) with a hemisphere code.
struct DtDegMinSec {
  enum Hemisphere { East = 0, West = 1, North = 2, South = 3 };

  double degrees = 0;
  double minutes = 0;
  double seconds = 0;
  int hemisphere = East;

  // Leaves the hemisphere alone.
  void setFromDegrees(double d);
  void setLatFromDegrees(double d);
  void setLonFromDegrees(double d);
};

// Fixes a UTM zone, a datum, a scale factor and either the standard false origin or a local origin, and
// converts between geodetic positions and grid positions with the transverse Mercator series.
class DtUtmReferencePoint {
 public:
  DtUtmReferencePoint();
  DtUtmReferencePoint(DtDegMinSec const& latRef, DtDegMinSec const& lonRef, int standardOffsets, long zone,
                      DtMapDatum const& datum, double scale);
  DtUtmReferencePoint(DtUtmReferencePoint const&) = default;
  DtUtmReferencePoint& operator=(DtUtmReferencePoint const&) = default;
  virtual ~DtUtmReferencePoint();

  void init(DtDegMinSec const& latRef, DtDegMinSec const& lonRef, int standardOffsets, long zone,
            DtMapDatum const& datum);

  // Latitude and longitude in radians to easting and northing in this point's zone, offsets applied.
  virtual void geod2utm(double lat, double lon, double* east, double* north);
  virtual void utm2geod(double east, double north, double* lat, double* lon);
  virtual DtMapDatum const& mapDatum() const;
  // Re-derives the constants and the local origin; leaves the initialized flag alone.
  virtual void useMapDatum(DtMapDatum const& datum);
  virtual DtReferenceEllipsoid const* ellipsoid() const;
  virtual void uninitialize();
  virtual bool isInitialized() const;
  virtual double scale() const;
  virtual void setScale(double scale);
  virtual double xOrigin() const;
  virtual void setXOrgin(double x);
  virtual double yOrigin() const;
  virtual void setYOrgin(double y);
  virtual int standardOffsets() const;
  virtual void setStandardOffsets(int on);
  virtual DtDegMinSec latRef() const;
  virtual void setLatRef(DtDegMinSec const& ref);
  virtual DtDegMinSec longRef() const;
  virtual void setLongRef(DtDegMinSec const& ref);
  virtual long zoneOrigin() const;
  virtual void setZoneOrigin(long zone);
  virtual double standardFalseEasting() const;
  virtual void setStandardFalseEasting(double v);
  virtual double standardFalseNorthing() const;
  virtual void setStandardFalseNorthing(double v);
  virtual double standardFalseNorthingCrossover() const;
  virtual void setStandardFalseNorthingCrossover(double v);
  // The series on raw grid metres, degrees in and out; a zone of 0 is filled in. Northing before easting.
  virtual void geod2utm(double latDeg, double lonDeg, long* zone, double* north, double* east);
  virtual void utm2geod(double north, double east, long zone, double* latDeg, double* lonDeg);

  // seconds/3600 + (degrees + minutes/60) of a degrees, minutes, seconds array.
  void degree(double const* dms, double* out) const;

  // Seconds of arc added to (west: subtracted from) the longitude reference at init.
  static void setLongitudeFudgeFactor(double seconds);

 private:
  friend class DtUtmCoord;
  enum { kHemisphereUnknown = -1, kHemisphereNorth = 0, kHemisphereSouth = 1 };

  void checkUsable(char const* function);
  void initDatumConstants();
  void initUtm();
  // falseNorthing (may be null) tells whether the standard false northing was added.
  void toGrid(double lat, double lon, double* east, double* north, bool* falseNorthing);
  // hemisphere: whether the northing carries the false northing, or kHemisphereUnknown to decide by value.
  void fromGrid(double east, double north, int hemisphere, double* lat, double* lon);

  int myInitialized = 0;
  int myStandardOffsets = 1;
  double myXOrigin = 0;
  double myYOrigin = 0;
  long myZoneOrigin = 0;
  DtDegMinSec myLatRef;
  DtDegMinSec myLonRef;
  DtReferenceEllipsoid myEllipsoid;
  double myA = 0;
  double myB = 0;
  double myE2 = 0;
  double myEPrime2 = 0;
  double myN = 0;
  double myK0 = 0.9996;
  double myFalseEasting = 500000.0;
  double myFalseNorthing = 10000000.0;
  double myFalseNorthingCrossover = 8000000.0;

  static double theLongitudeFudgeFactor;
};

DtUtmReferencePoint* DtGlobalUtmReferencePoint();
// init of the global reference point on the current map datum.
void DtUtmInit(DtDegMinSec const& latRef, DtDegMinSec const& lonRef, int standardOffsets, long zone);
// Makes the datum current for the process: the global ellipsoid, then the global UTM reference point.
void DtUseMapDatum(DtMapDatum const& datum);
// Latitude and longitude in degrees.
int DtUtmGridZoneFromLatLon(double latDeg, double lonDeg);

}  // namespace QORRti
