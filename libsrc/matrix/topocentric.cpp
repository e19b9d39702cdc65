/*
 * Converts positions, vectors and orientations between the earth-centred frame and a local
 * north-east-down frame at a given latitude and longitude. The rotation for a place is built in
 * the local-to-earth direction and transposed for the other one, and a DtCoordTransform pairs it
 * with the place's geocentric position as offset. The heading, pitch and roll functions build such
 * a transform at the given position itself and read one angle from the turned orientation.
 */
#include <QOR/matrix/orientation.h>
#include <QOR/matrix/topocentric.h>

namespace QORRti {

namespace {
// Swapping x and y and negating z undoes itself, so this one matrix serves both directions: (1, 2,
// 3) becomes (2, 1, -3) and then (1, 2, 3) again.
DtDcm const theNedEnuDcm(0, 1, 0, 1, 0, 0, 0, 0, -1);
// Takes the body axes of the (lon, -lat) rotation to north, east and down.
DtDcm const theBodyToNed(0, 0, -1, 0, 1, 0, 1, 0, 0);

DtTaitBryan topocentricOrientation(DtVector64 const& position, DtTaitBryan const& orientation) {
  DtGeodeticCoord g(DtGlobalEllipsoid());
  g.setGeocentric(position);
  DtCoordTransform t;
  DtGeocToTopoTransform(g.lat(), g.lon(), &t);
  DtTaitBryan out;
  t.eulerTrans(orientation, &out);
  return out;
}
}  // namespace

void DtCoordTransform::coordTrans(DtVector64 const& in, DtVector64& out) const {
  DtVector64 d;
  DtVecSub(in, myOffset, d);
  DtDcmVecMul(myRotation, d, out);
}

void DtCoordTransform::vecTrans(DtVector64 const& in, DtVector64& out) const { DtDcmVecMul(myRotation, in, out); }

void DtCoordTransform::vecTrans(DtVector32 const& in, DtVector32& out) const { DtDcmVecMul(myRotation, in, out); }

void DtCoordTransform::eulerTrans(DtTaitBryan const& in, DtTaitBryan* out) const {
  DtEulerToEuler(in, myRotation, out);
}

// The inverse of R(x - o) is R'(y - p) with R' the transpose and p = -R o, which is what t gives
// for the zero vector. Both parts go into locals first, so t may be this object itself.
void DtCoordTransform::setByInverse(DtCoordTransform const& t) {
  DtVector64 o;
  t.coordTrans(DtVector64::zero(), o);
  DtDcm r;
  DtDcmTranspose(t.myRotation, r);
  myOffset = o;
  myRotation = r;
}

void LatLonToTopoToGeoc(double lat, double lon, DtDcm& out) {
  DtDcm b;
  // At latitude 0 and longitude 0 this rotation is the identity and theBodyToNed alone remains,
  // which sends north to +z and down to -x.
  DtEuler_to_BodyToRef(DtTaitBryan(lon, -lat, 0), b);
  DtDcmDcmMul(b, theBodyToNed, out);
}

void DtLatLon_to_TopoToGeoc(DtGeodeticCoord const& g, DtDcm& out) { LatLonToTopoToGeoc(g.lat(), g.lon(), out); }

void DtLatLon_to_GeocToTopo(DtGeodeticCoord const& g, DtDcm& out) {
  DtDcm m;
  LatLonToTopoToGeoc(g.lat(), g.lon(), m);
  DtDcmTranspose(m, out);
}

void DtGeocToTopoTransform(double lat, double lon, DtCoordTransform* out) {
  DtGeodeticCoord origin(lat, lon, 0, DtGlobalEllipsoid());
  out->setOffset(origin.geocentric());
  DtDcm r;
  DtLatLon_to_GeocToTopo(origin, r);
  out->setRotation(r);
}

double DtGetHeadingFromGeocentric(DtVector64 position, DtTaitBryan orientation) {
  return topocentricOrientation(position, orientation).psi();
}

double DtGetPitchFromGeocentric(DtVector64 position, DtTaitBryan orientation) {
  return topocentricOrientation(position, orientation).theta();
}

double DtGetRollFromGeocentric(DtVector64 position, DtTaitBryan orientation) {
  return topocentricOrientation(position, orientation).phi();
}

DtDcm const& DtNedToEnuDcm() { return theNedEnuDcm; }
DtDcm const& DtEnuToNedDcm() { return theNedEnuDcm; }

}  // namespace QORRti
