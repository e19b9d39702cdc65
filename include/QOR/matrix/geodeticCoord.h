#pragma once

#include <QOR/matrix/geoidDatum.h>
#include <QOR/matrix/referenceEllipsoid.h>
#include <QOR/matrix/vector.h>

#include <memory>
#include <ostream>

namespace QORRti {

// Latitude and longitude (radians) and altitude (metres) on a reference ellipsoid that it refers to without
// owning; the ellipsoid must outlive the coordinate.
class DtGeodeticCoord {
 public:
  explicit DtGeodeticCoord(DtReferenceEllipsoid const* ellipsoid);
  DtGeodeticCoord(double lat, double lon, double alt, DtReferenceEllipsoid const* ellipsoid);
  DtGeodeticCoord(DtGeodeticCoord const& other);
  // Keeps its own geoid datum.
  DtGeodeticCoord& operator=(DtGeodeticCoord const& other);
  virtual ~DtGeodeticCoord();

  virtual void setGeocentric(DtVector64 const& geocentric);
  virtual void getGeocentric(DtVector64& geocentric) const;
  virtual DtVector64 geocentric() const;
  virtual std::ostream& printDataToStream(std::ostream& out) const;
  virtual void setLat(double lat);
  virtual double lat() const;
  virtual void setLon(double lon);
  virtual double lon() const;
  // Height above the geoid; the stored height is above the ellipsoid.
  virtual void setAlt(double alt);
  virtual double alt() const;
  virtual DtMapDatum const& mapDatum() const;
  virtual void setGeoidDatumType(DtGeoidType type);

  DtReferenceEllipsoid const* ellipsoid() const { return myEllipsoid; }

 private:
  friend class DtUtmCoord;
  double undulation() const;
  // A coordinate built without an ellipsoid cannot convert.
  DtReferenceEllipsoid const& reference() const;

  DtVector64 myValue;
  DtReferenceEllipsoid const* myEllipsoid;
  std::unique_ptr<DtGeoidDatum> myGeoid;
};

std::ostream& operator<<(std::ostream& out, DtGeodeticCoord const& g);

void DtGeocToGeod(DtVector64 const& geocentric, DtGeodeticCoord& geodetic);
void DtGeodToGeoc(DtGeodeticCoord const& geodetic, DtVector64& geocentric);

}  // namespace QORRti
