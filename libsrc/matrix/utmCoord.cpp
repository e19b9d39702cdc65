/*
 * Holds a grid position as east, north and up and converts it to and from geodetic and geocentric
 * coordinates through a reference point it does not own. Geocentric conversions pass through a
 * geodetic coordinate on the reference point's ellipsoid. The hemisphere found by the last
 * geodetic set is remembered, because a northing with the false northing added does not by itself
 * tell south from north. Grid declination is measured by stepping the latitude slightly and taking
 * the direction of the move on the grid.
 */
#include <QOR/matrix/utmCoord.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cmath>

namespace QORRti {

namespace {
// Latitude step used to find the direction of true north on the grid.
double const kDeclinationStep = 0.0001;

char const* const kDatumMismatch =
    "The geodetic coord passed to DtUtmCoord::setGeodetic is not using the same reference ellipsoid\n";

// The east difference is negated, so a step that leans west on the grid gives a positive angle in
// radians: a move of 1 west and 1 north gives atan2(1, 1), or pi/4.
double declinationBetween(DtUtmCoord const& u, DtUtmCoord const& moved) {
  return std::atan2(-(moved.east() - u.east()), moved.north() - u.north());
}
}  // namespace

DtUtmCoord::DtUtmCoord(DtUtmReferencePoint* ref)
    : myValue(0, 0, 0), myRef(ref), myHemisphere(DtUtmReferencePoint::kHemisphereUnknown) {}

DtUtmCoord::DtUtmCoord(double east, double north, double up, DtUtmReferencePoint* ref)
    : myValue(east, north, up), myRef(ref), myHemisphere(DtUtmReferencePoint::kHemisphereUnknown) {}

DtUtmCoord::DtUtmCoord(DtGeodeticCoord const& g, DtUtmReferencePoint* ref)
    : myValue(0, 0, 0), myRef(ref), myHemisphere(DtUtmReferencePoint::kHemisphereUnknown) {
  // A null ref makes this constructor throw at once, while the other two accept it and the
  // exception comes with the first conversion.
  setGeodetic(g);
}

DtUtmCoord& DtUtmCoord::operator=(DtGeodeticCoord const& g) {
  setGeodetic(g);
  return *this;
}

DtUtmCoord::~DtUtmCoord() = default;

// A coordinate made on a null reference point would dereference it (a crash) at its first conversion.
DtUtmReferencePoint& DtUtmCoord::ref() const {
  if (!myRef) DT_THROW(DtException, "UTM coordinate has no reference point");
  return *myRef;
}

void DtUtmCoord::setGeodetic(DtGeodeticCoord const& g) {
  DtUtmReferencePoint& r = ref();
  // A datum mismatch is reported but does not stop the conversion: the angles are used as they
  // stand, with no shift between datums.
  if (g.mapDatum() != r.mapDatum()) DtWarn << kDatumMismatch;
  double east, north;
  bool falseNorthing = false;
  r.toGrid(g.lat(), g.lon(), &east, &north, &falseNorthing);
  myValue.setAll(east, north, g.alt());
  // The flag is set when toGrid really added the false northing. Without standard offsets it stays
  // false and north is stored, which does no harm because fromGrid then ignores the hemisphere.
  myHemisphere = falseNorthing ? DtUtmReferencePoint::kHemisphereSouth : DtUtmReferencePoint::kHemisphereNorth;
}

void DtUtmCoord::getGeodetic(DtGeodeticCoord& g) const {
  DtUtmReferencePoint& r = ref();
  if (g.mapDatum() != r.mapDatum()) DtWarn << kDatumMismatch;
  double lat, lon;
  r.fromGrid(myValue.x(), myValue.y(), myHemisphere, &lat, &lon);
  g.myValue.setX(lat);
  g.myValue.setY(lon);
  g.setAlt(myValue.z());
}

DtGeodeticCoord DtUtmCoord::geodetic() const {
  DtGeodeticCoord g(ref().ellipsoid());
  getGeodetic(g);
  return g;
}

void DtUtmCoord::setGeocentric(DtVector64 const& v) {
  DtGeodeticCoord g(ref().ellipsoid());
  g.setGeocentric(v);
  setGeodetic(g);
}

void DtUtmCoord::getGeocentric(DtVector64& v) const {
  DtGeodeticCoord g(ref().ellipsoid());
  getGeodetic(g);
  g.getGeocentric(v);
}

DtVector64 DtUtmCoord::geocentric() const {
  DtVector64 v;
  getGeocentric(v);
  return v;
}

void DtUtmCoord::setEast(double east) { myValue.setX(east); }
double DtUtmCoord::east() const { return myValue.x(); }
void DtUtmCoord::setNorth(double north) {
  myValue.setY(north);
  // The new northing may belong to the other side of the equator, so the remembered hemisphere no
  // longer holds and fromGrid goes back to its crossover rule.
  myHemisphere = DtUtmReferencePoint::kHemisphereUnknown;
}
double DtUtmCoord::north() const { return myValue.y(); }
void DtUtmCoord::setUp(double up) { myValue.setZ(up); }
double DtUtmCoord::up() const { return myValue.z(); }

double DtUtmCoord::gridDeclination() const {
  DtGeodeticCoord g(ref().ellipsoid());
  getGeodetic(g);
  g.setLat(g.lat() + kDeclinationStep);
  DtUtmCoord moved(g, myRef);
  return declinationBetween(*this, moved);
}

void DtGeodToUtm(DtGeodeticCoord const& g, DtUtmCoord& u) { u.setGeodetic(g); }
void DtUtmToGeod(DtUtmCoord const& u, DtGeodeticCoord& g) { u.getGeodetic(g); }
void DtGeocToUtm(DtVector64 const& v, DtUtmCoord& u) { u.setGeocentric(v); }
void DtUtmToGeoc(DtUtmCoord const& u, DtVector64& v) { u.getGeocentric(v); }

double DtUtmGridDeclination(DtUtmCoord const& u) { return u.gridDeclination(); }

double DtUtmGridDeclination(double lat, double lon) {
  DtGeodeticCoord g(lat, lon, 0, DtGlobalEllipsoid());
  DtUtmCoord u(DtGlobalUtmReferencePoint());
  // The conversion throws while the global reference point is not initialized.
  u.setGeodetic(g);
  return DtCalculateGridDeclination(u, g);
}

double DtCalculateGridDeclination(DtUtmCoord const& u, DtGeodeticCoord const& g) {
  // Stepped on a copy: stepping the caller's coordinate moved its position 0.0001 rad north.
  DtGeodeticCoord stepped(g);
  stepped.setLat(stepped.lat() + kDeclinationStep);
  // Copying u carries over its reference point, so both ends of the step lie on one grid. g must
  // be the geodetic form of u, since the direction runs from u's stored east and north to the
  // stepped g.
  DtUtmCoord moved(u);
  moved.setGeodetic(stepped);
  return declinationBetween(u, moved);
}

void DtGridDeclinationDcm(double gamma, DtDcm& out) {
  double const s = std::sin(gamma), c = std::cos(gamma);
  // The matrix is symmetric and orthogonal, so it is its own inverse and serves both directions.
  // With gamma 0 it becomes the plain swap of x and y with z negated.
  out = DtDcm(-s, c, 0, c, s, 0, 0, 0, -1);
}

}  // namespace QORRti
