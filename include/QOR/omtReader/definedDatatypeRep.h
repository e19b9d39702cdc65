#pragma once

// Representations of whole structured values (positions, velocities, orientations) that can also break a
// value into a small string tree. An application creates them and registers them with the manager.

#include <QOR/matrix/vector.h>
#include <QOR/omtReader/datatypeRep.h>
#include <QOR/omtReader/stringTree.h>

namespace QORRti {

class DtDatatypeManager;
// The recorded history of an object; the application's, only passed through here.
class DtObjectHistory;

class DtDefinedDatatypeRep : public DtDatatypeRep {
 public:
  explicit DtDefinedDatatypeRep(bool implicitPaddingEnabled) : DtDatatypeRep(implicitPaddingEnabled) {}
  using DtDatatypeRep::stringRep;
  virtual DtString stringRep(void const* value, int* consumed, DtObjectHistory* history) const = 0;
  // A new tree the caller owns, or null.
  virtual DtStringTree* createTreeRep(void const* value, int* consumed, DtObjectHistory* history) const = 0;
  // The value as three floats, each followed by ", ".
  virtual DtString originalStringRep(void const* value, int* consumed, DtObjectHistory* history) const = 0;
  // The geocentric position of the object the history describes; none is known here.
  void const* locationPtr(DtDatatypeManager& manager, DtObjectHistory* history) const;

 protected:
  // The raw text of three network-order floats at located, a value already found; empty for null.
  DtString threeFloats(void const* located) const;
};

// Geocentric X, Y, Z (network-order doubles) shown as latitude, longitude and altitude.
class DtLatLongCoordinateDatatypeRep : public DtDefinedDatatypeRep {
 public:
  explicit DtLatLongCoordinateDatatypeRep(bool implicitPaddingEnabled) : DtDefinedDatatypeRep(implicitPaddingEnabled) {}
  char const* datatype() const override { return "geodedic"; }
  DtString stringRep(void const* value, int* consumed) const override;
  std::vector<char> valueFromStringRep(DtString const&) const override { return {}; }
  int byteAlignment() const override { return 8; }
  DtString stringRep(void const* value, int* consumed, DtObjectHistory* history) const override;
  DtStringTree* createTreeRep(void const* value, int* consumed, DtObjectHistory* history) const override;
  DtString originalStringRep(void const* value, int* consumed, DtObjectHistory* history) const override;
  void const* origNetValPtr(void const* value, int* consumed) const { return locate(value, 12, 4, consumed); }

 private:
  // Latitude and longitude in degrees and the altitude.
  void geodetic(void const* value, int* consumed, double out[3]) const;
};

class DtAltVelocityDatatypeRep : public DtDefinedDatatypeRep {
 public:
  explicit DtAltVelocityDatatypeRep(DtDatatypeManager& manager);
  char const* datatype() const override { return "alt-velocity"; }
  DtString stringRep(void const* value, int* consumed) const override { return stringRep(value, consumed, nullptr); }
  std::vector<char> valueFromStringRep(DtString const&) const override { return {}; }
  int byteAlignment() const override { return 4; }
  DtString stringRep(void const* value, int* consumed, DtObjectHistory* history) const override;
  DtStringTree* createTreeRep(void const* value, int* consumed, DtObjectHistory* history) const override;
  DtString originalStringRep(void const* value, int* consumed, DtObjectHistory* history) const override;

 private:
  DtDatatypeManager& myManager;
};

class DtTopoCoordinateDatatypeRep : public DtDefinedDatatypeRep {
 public:
  explicit DtTopoCoordinateDatatypeRep(DtDatatypeManager& manager);
  char const* datatype() const override { return "topo-orientation"; }
  DtString stringRep(void const* value, int* consumed) const override { return stringRep(value, consumed, nullptr); }
  std::vector<char> valueFromStringRep(DtString const&) const override { return {}; }
  int byteAlignment() const override { return 4; }
  DtString stringRep(void const* value, int* consumed, DtObjectHistory* history) const override;
  DtStringTree* createTreeRep(void const* value, int* consumed, DtObjectHistory* history) const override;
  DtString originalStringRep(void const* value, int* consumed, DtObjectHistory* history) const override;

 private:
  DtDatatypeManager& myManager;
};

// Heading in radians, [0, 2 pi), clockwise from north, from geocentric point a towards b.
double DtHeadingFromGeocAToGeocB(DtVector64 const& a, DtVector64 const& b);

}  // namespace QORRti
