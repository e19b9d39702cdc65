#pragma once

#include <QOR/matrix/vector.h>

#include <istream>
#include <ostream>

namespace QORRti {

// A point in metres; exact comparisons unless a tolerance is given.
class Dt3dPoint {
 public:
  Dt3dPoint() : myX(0), myY(0), myZ(0) {}
  Dt3dPoint(double const& x, double const& y, double const& z) : myX(x), myY(y), myZ(z) {}
  Dt3dPoint(Dt3dPoint const&) = default;
  Dt3dPoint(DtVector64 const& v) : myX(v.x()), myY(v.y()), myZ(v.z()) {}
  Dt3dPoint& operator=(Dt3dPoint const&) = default;
  Dt3dPoint& operator=(DtVector64 const& v) {
    myX = v.x();
    myY = v.y();
    myZ = v.z();
    return *this;
  }

  double x() const { return myX; }
  double y() const { return myY; }
  double z() const { return myZ; }
  void setX(double const& x) { myX = x; }
  void setY(double const& y) { myY = y; }
  void setZ(double const& z) { myZ = z; }

  // Throws DtException for an index other than 0, 1 or 2.
  double operator[](int i) const;
  double& operator[](int i);

  Dt3dPoint operator+(Dt3dPoint const& p) const { return Dt3dPoint(myX + p.myX, myY + p.myY, myZ + p.myZ); }
  Dt3dPoint& operator+=(Dt3dPoint const& p) {
    myX += p.myX;
    myY += p.myY;
    myZ += p.myZ;
    return *this;
  }
  Dt3dPoint& operator-=(Dt3dPoint const& p) {
    myX -= p.myX;
    myY -= p.myY;
    myZ -= p.myZ;
    return *this;
  }
  Dt3dPoint differenceAs3dPoint(Dt3dPoint const& p) const { return Dt3dPoint(myX - p.myX, myY - p.myY, myZ - p.myZ); }
  DtVector64 difference(Dt3dPoint const& p) const { return DtVector64(myX - p.myX, myY - p.myY, myZ - p.myZ); }

  double magnitudeSquared() const { return myX * myX + myY * myY + myZ * myZ; }
  void normalize();
  bool approxEq(Dt3dPoint const& p, double const& tol) const;
  double xyDistanceSquaredTo(Dt3dPoint const& p) const;
  // To the segment from a to b, in x and y only.
  double xyDistanceToLineSquared(Dt3dPoint const& a, Dt3dPoint const& b) const;
  double xyDistanceToLine(Dt3dPoint const& a, Dt3dPoint const& b) const;

 private:
  double myX;
  double myY;
  double myZ;
};

// "(x, y, z)".
std::ostream& operator<<(std::ostream& out, Dt3dPoint const& p);
std::istream& operator>>(std::istream& in, Dt3dPoint& p);

// Reads one number field of the text forms: skips text up to the delimiter and converts the first 79
// characters with strtod (0 for no number).
double DtReadDelimitedNumber(std::istream& in, char delimiter);
// Drops text up to and including c.
void DtSkipPast(std::istream& in, char c);

}  // namespace QORRti
