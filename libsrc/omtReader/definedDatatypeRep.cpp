/*
 * Renders encoded position and velocity values as text or as a list of named nodes. The
 * latitude/longitude representation reads three network-order doubles as a geocentric point and
 * converts it to degrees and altitude; its text and tree forms share that one conversion, so they
 * show the same numbers. The original-value forms skip conversion and go through threeFloats
 * instead. The free function at the end works out the heading from one geocentric point to
 * another.
 */
#include <QOR/matrix/coordTransform.h>
#include <QOR/matrix/geodesyAngles.h>
#include <QOR/matrix/geodeticCoord.h>
#include <QOR/matrix/referenceEllipsoid.h>
#include <QOR/matrix/topocentric.h>
#include <QOR/omtReader/datatypeManager.h>
#include <QOR/omtReader/definedDatatypeRep.h>
#include <QOR/qzutil/qzNetTypes.h>

#include <cmath>
#include <cstring>

namespace QORRti {

namespace {

// Copies the bytes instead of casting p to a double pointer, because a value inside an encoded
// buffer need not be aligned. The return converts from network to host order.
double netDouble(void const* p) {
  DtNetFloat64 net;
  std::memcpy(static_cast<void*>(&net), p, sizeof net);
  return net;
}

float netFloat(void const* p) {
  DtNetFloat32 net;
  std::memcpy(static_cast<void*>(&net), p, sizeof net);
  return net;
}

char const* const theErrorText = "err,err,err";

}  // namespace

void const* DtDefinedDatatypeRep::locationPtr(DtDatatypeManager&, DtObjectHistory*) const { return nullptr; }

// Three network-order floats, each followed by ", "; the raw form every defined representation shares.
DtString DtDefinedDatatypeRep::threeFloats(void const* located) const {
  // A null location is an absent value and gives empty text; the error text is kept for exceptions
  // thrown while formatting.
  if (!located) return DtString();
  try {
    char const* p = static_cast<char const*>(located);
    DtString text;
    // Reads at byte offsets 0, 4 and 8. The separator also follows the third number, so the text
    // ends in ", ", unlike the latitude/longitude text.
    for (int i = 0; i < 3; ++i) {
      text += DtConversionString(netFloat(p + 4 * i), 6);
      text += ", ";
    }
    return text;
  } catch (...) {
    return DtString(theErrorText);
  }
}

// Precondition: value is not null, since the located bytes are read without a test; both callers
// return early on null. Fills out with latitude and longitude in degrees, then the altitude as the
// coordinate gives it.
void DtLatLongCoordinateDatatypeRep::geodetic(void const* value, int* consumed, double out[3]) const {
  // 24 covers the three 8-byte doubles read below at offsets 0, 8 and 16.
  char const* p = static_cast<char const*>(locate(value, 24, 8, consumed));
  DtGeodeticCoord coord(DtGlobalEllipsoid());
  coord.setGeocentric(DtVector64(netDouble(p), netDouble(p + 8), netDouble(p + 16)));
  out[0] = DtRad2Deg(coord.lat());
  out[1] = DtRad2Deg(coord.lon());
  out[2] = coord.alt();
}

DtString DtLatLongCoordinateDatatypeRep::stringRep(void const* value, int* consumed) const {
  if (!value) {
    // Nothing was read, so a caller adding up consumed sizes moves on by 0; consumed itself may be
    // null.
    if (consumed) *consumed = 0;
    return DtString();
  }
  double v[3];
  geodetic(value, consumed, v);
  DtString text = DtConversionString(v[0], 6);
  text += ", ";
  text += DtConversionString(v[1], 6);
  text += ", ";
  text += DtConversionString(v[2], 6);
  return text;
}

DtString DtLatLongCoordinateDatatypeRep::stringRep(void const* value, int* consumed, DtObjectHistory*) const {
  return stringRep(value, consumed);
}

// Returns the head of three sibling nodes made with new. A null value gives one blank node, not a
// null pointer, so callers can use the result either way.
DtStringTree* DtLatLongCoordinateDatatypeRep::createTreeRep(void const* value, int* consumed, DtObjectHistory*) const {
  if (!value) {
    if (consumed) *consumed = 0;
    return new DtStringTree;
  }
  double v[3];
  geodetic(value, consumed, v);
  char const* keys[3] = {"Latitude", "Longitude", "Altitude"};
  DtStringTree* first = nullptr;
  DtStringTree* last = nullptr;
  for (int i = 0; i < 3; ++i) {
    auto* node = new DtStringTree;
    node->setKey(keys[i]);
    node->setValue(DtConversionString(v[i], 6));
    node->setDatatype("Defined");
    node->setOffset(8 * i);
    if (last)
      last->setNextSibling(node);
    else
      first = node;
    last = node;
  }
  return first;
}

// Shows the bytes found by origNetValPtr as three floats, with no geodetic conversion; a null
// result from it gives empty text.
DtString DtLatLongCoordinateDatatypeRep::originalStringRep(void const* value, int* consumed, DtObjectHistory*) const {
  return threeFloats(origNetValPtr(value, consumed));
}

DtAltVelocityDatatypeRep::DtAltVelocityDatatypeRep(DtDatatypeManager& manager)
    : DtDefinedDatatypeRep(manager.isImplicitPaddingEnabled()), myManager(manager) {}

DtString DtAltVelocityDatatypeRep::stringRep(void const* value, int* consumed, DtObjectHistory* history) const {
  if (!value) {
    if (consumed) *consumed = 0;
    return DtString();
  }
  try {
    locate(value, 12, 4, consumed);
    if (!locationPtr(myManager, history)) return DtString(theErrorText);
    return DtString(theErrorText);
  } catch (...) {
    return DtString(theErrorText);
  }
}

DtStringTree* DtAltVelocityDatatypeRep::createTreeRep(void const* value, int* consumed,
                                                      DtObjectHistory* history) const {
  locate(value, 12, 4, consumed);
  locationPtr(myManager, history);
  return nullptr;
}

DtString DtAltVelocityDatatypeRep::originalStringRep(void const* value, int* consumed, DtObjectHistory*) const {
  // 12 is the size of the three 4-byte floats that threeFloats reads.
  return threeFloats(locate(value, 12, 4, consumed));
}

DtTopoCoordinateDatatypeRep::DtTopoCoordinateDatatypeRep(DtDatatypeManager& manager)
    : DtDefinedDatatypeRep(manager.isImplicitPaddingEnabled()), myManager(manager) {}

DtString DtTopoCoordinateDatatypeRep::stringRep(void const* value, int* consumed, DtObjectHistory*) const {
  locate(value, 12, 4, consumed);
  return DtString(theErrorText);
}

DtStringTree* DtTopoCoordinateDatatypeRep::createTreeRep(void const*, int*, DtObjectHistory*) const { return nullptr; }

DtString DtTopoCoordinateDatatypeRep::originalStringRep(void const* value, int* consumed, DtObjectHistory*) const {
  return threeFloats(locate(value, 12, 4, consumed));
}

// Moves b into the local frame at a's latitude and longitude, then takes the angle from the first
// axis towards the second, in radians.
double DtHeadingFromGeocAToGeocB(DtVector64 const& a, DtVector64 const& b) {
  DtGeodeticCoord coord(DtGlobalEllipsoid());
  coord.setGeocentric(a);
  DtCoordTransform transform;
  DtGeocToTopoTransform(coord.lat(), coord.lon(), &transform);
  DtVector64 topo;
  transform.coordTrans(b, topo);
  double heading = std::atan2(topo[1], topo[0]);
  // atan2 gives -pi to pi; adding a full turn to negative angles makes the range 0 to 2 pi. For
  // example topo (0, -1) gives -1.571, which becomes 4.712.
  if (heading < 0) heading += 6.283185307179586;
  return heading;
}

}  // namespace QORRti
