#pragma once

#include <QOR/matrix/dcm.h>
#include <QOR/matrix/geodeticCoord.h>
#include <QOR/matrix/utmReferencePoint.h>
#include <QOR/matrix/vector.h>

namespace QORRti {

// Easting, northing and up (metres) on a reference point that it refers to without owning.
class DtUtmCoord {
 public:
  explicit DtUtmCoord(DtUtmReferencePoint* ref);
  DtUtmCoord(double east, double north, double up, DtUtmReferencePoint* ref);
  DtUtmCoord(DtGeodeticCoord const& g, DtUtmReferencePoint* ref);
  DtUtmCoord(DtUtmCoord const&) = default;
  DtUtmCoord& operator=(DtUtmCoord const&) = default;
  DtUtmCoord& operator=(DtGeodeticCoord const& g);
  virtual ~DtUtmCoord();

  virtual void setGeodetic(DtGeodeticCoord const& g);
  virtual void getGeodetic(DtGeodeticCoord& g) const;
  virtual DtGeodeticCoord geodetic() const;
  virtual void setGeocentric(DtVector64 const& v);
  virtual void getGeocentric(DtVector64& v) const;
  virtual DtVector64 geocentric() const;
  virtual void setEast(double east);
  virtual double east() const;
  // A northing set by hand is read by the reference point's hemisphere rule.
  virtual void setNorth(double north);
  virtual double north() const;
  virtual void setUp(double up);
  virtual double up() const;
  // Angle between grid north and true north at the position.
  virtual double gridDeclination() const;

  DtUtmReferencePoint* referencePoint() const { return myRef; }

 private:
  DtUtmReferencePoint& ref() const;

  DtVector64 myValue;
  DtUtmReferencePoint* myRef;
  // Whether the northing carries the false northing, when known from the conversion that produced it:
  // read by value alone, a southern position below the crossover came back in the northern hemisphere.
  int myHemisphere;
};

void DtGeodToUtm(DtGeodeticCoord const& g, DtUtmCoord& u);
void DtUtmToGeod(DtUtmCoord const& u, DtGeodeticCoord& g);
void DtGeocToUtm(DtVector64 const& v, DtUtmCoord& u);
void DtUtmToGeoc(DtUtmCoord const& u, DtVector64& v);

double DtUtmGridDeclination(DtUtmCoord const& u);
// On the global ellipsoid and the global UTM reference point; latitude and longitude in radians.
double DtUtmGridDeclination(double lat, double lon);
// The caller's coordinate is left as it is: a query must not move a caller's position some 640 m north.
double DtCalculateGridDeclination(DtUtmCoord const& u, DtGeodeticCoord const& g);
// Rows (-sin g, cos g, 0), (cos g, sin g, 0), (0, 0, -1).
void DtGridDeclinationDcm(double gamma, DtDcm& out);

}  // namespace QORRti
