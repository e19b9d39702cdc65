/*
 * Holds a position as latitude, longitude and height, and converts it to and from geocentric
 * coordinates through a reference ellipsoid. Angles are in radians, and the stored height is the
 * one the ellipsoid works with; the altitude accessors shift it by the geoid undulation. The
 * ellipsoid is needed only for conversions and the map datum, so the other accessors work without
 * one.
 */
#include <QOR/matrix/geodesyAngles.h>
#include <QOR/matrix/geodeticCoord.h>
#include <QOR/qzutil/qzExceptions.h>

namespace QORRti {

namespace {
// Type 0 stands for no geoid: the coordinate then carries no datum object and its undulation is
// zero.
std::unique_ptr<DtGeoidDatum> processGeoid() {
  if (theGeoidDatumType == 0) return nullptr;
  return std::make_unique<DtGeoidDatum>(theGeoidDatumType, true, false);
}
}  // namespace

DtGeodeticCoord::DtGeodeticCoord(DtReferenceEllipsoid const* ellipsoid)
    : myValue(0, 0, 0), myEllipsoid(ellipsoid), myGeoid(processGeoid()) {}

DtGeodeticCoord::DtGeodeticCoord(double lat, double lon, double alt, DtReferenceEllipsoid const* ellipsoid)
    : myValue(lat, lon, alt), myEllipsoid(ellipsoid), myGeoid(processGeoid()) {}

// The copy gets a geoid datum object of its own instead of sharing the other's, while both refer
// to the same ellipsoid.
DtGeodeticCoord::DtGeodeticCoord(DtGeodeticCoord const& other)
    : myValue(other.lat(), other.lon(), other.alt()), myEllipsoid(other.myEllipsoid) {
  if (other.myGeoid)
    myGeoid =
        std::make_unique<DtGeoidDatum>(other.myGeoid->geoidType(), other.myGeoid->cubic(), other.myGeoid->threadsafe());
  else
    myGeoid = std::make_unique<DtGeoidDatum>(theGeoidDatumType, true, false);
}

DtGeodeticCoord& DtGeodeticCoord::operator=(DtGeodeticCoord const& other) {
  if (this != &other) {
    myValue = other.myValue;
    myEllipsoid = other.myEllipsoid;
  }
  return *this;
}

DtGeodeticCoord::~DtGeodeticCoord() = default;

// A coordinate made on a null ellipsoid would dereference it (a crash) at its first conversion.
DtReferenceEllipsoid const& DtGeodeticCoord::reference() const {
  if (!myEllipsoid) DT_THROW(DtException, "Geodetic coordinate has no reference ellipsoid");
  return *myEllipsoid;
}

// The datum is asked in degrees, although the coordinate keeps radians.
double DtGeodeticCoord::undulation() const {
  if (!myGeoid) return 0.0;
  return myGeoid->undulation(DtRad2Deg(myValue.x()), DtRad2Deg(myValue.y()));
}

// The conversion writes myValue only once it has succeeded, so a throw leaves the old position in
// place.
void DtGeodeticCoord::setGeocentric(DtVector64 const& geocentric) {
  reference().geocentricToGeodetic(geocentric, myValue);
}

void DtGeodeticCoord::getGeocentric(DtVector64& geocentric) const {
  reference().geodeticToGeocentric(myValue, geocentric);
}

DtVector64 DtGeodeticCoord::geocentric() const {
  DtVector64 v;
  getGeocentric(v);
  return v;
}

std::ostream& DtGeodeticCoord::printDataToStream(std::ostream& out) const {
  return out << "[ lat= " << lat() << " lon= " << lon() << " alt= " << alt() << " ]";
}

void DtGeodeticCoord::setLat(double lat) { myValue.setX(lat); }
double DtGeodeticCoord::lat() const { return myValue.x(); }
void DtGeodeticCoord::setLon(double lon) { myValue.setY(lon); }
double DtGeodeticCoord::lon() const { return myValue.y(); }
// The undulation is looked up at the current latitude and longitude, so set those first. With an
// undulation of 30, setAlt(100) would store 130 and alt() would give back 100.
void DtGeodeticCoord::setAlt(double alt) { myValue.setZ(alt + undulation()); }
double DtGeodeticCoord::alt() const { return myValue.z() - undulation(); }
DtMapDatum const& DtGeodeticCoord::mapDatum() const { return reference().mapDatum(); }

// Affects this coordinate alone, not the global type. The stored height is kept, so alt() follows
// the new datum's undulation.
void DtGeodeticCoord::setGeoidDatumType(DtGeoidType type) {
  myGeoid = std::make_unique<DtGeoidDatum>(type, true, false);
}

std::ostream& operator<<(std::ostream& out, DtGeodeticCoord const& g) { return g.printDataToStream(out); }

void DtGeocToGeod(DtVector64 const& geocentric, DtGeodeticCoord& geodetic) { geodetic.setGeocentric(geocentric); }
void DtGeodToGeoc(DtGeodeticCoord const& geodetic, DtVector64& geocentric) { geodetic.getGeocentric(geocentric); }

}  // namespace QORRti
