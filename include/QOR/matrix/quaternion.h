#pragma once

#include <QOR/qzutil/qzString.h>

#include <ostream>

namespace QORRti {

class DtTaitBryan;

// w is the scalar part. Nothing normalises a quaternion; the default is all zeros.
class DtQuaternion {
 public:
  constexpr DtQuaternion() : myW(0), myX(0), myY(0), myZ(0) {}
  constexpr DtQuaternion(double w, double x, double y, double z) : myW(w), myX(x), myY(y), myZ(z) {}
  constexpr DtQuaternion(DtQuaternion const&) = default;
  DtQuaternion& operator=(DtQuaternion const&) = default;
  // The Hamilton quaternion of the angles' body-to-reference rotation.
  explicit DtQuaternion(DtTaitBryan const& tb);

  double w() const { return myW; }
  double x() const { return myX; }
  double y() const { return myY; }
  double z() const { return myZ; }

  std::ostream& printDataToStream(std::ostream& out) const;
  DtString string() const;

 private:
  double myW;
  double myX;
  double myY;
  double myZ;
};

std::ostream& operator<<(std::ostream& out, DtQuaternion const& q);

// out = a (x) b; out may be a or b.
void DtQuatQuatMul(DtQuaternion* out, DtQuaternion const* a, DtQuaternion const* b);
void DtQuatScale(DtQuaternion* out, DtQuaternion const* q, double s);
// The string form and a newline on the information stream.
void DtQuaternionDump(DtQuaternion const* q);

}  // namespace QORRti
