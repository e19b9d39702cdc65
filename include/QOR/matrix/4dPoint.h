/*
 * Holds a point as four doubles and does arithmetic on all four alike, so the weight is scaled,
 * summed and subtracted along with x, y and z. Points set from a vector or 3D point start with
 * weight 1; sums and scalings change it, and unhomogenize brings a positive weight back to 1.
 */
#pragma once

#include <QOR/matrix/3dPoint.h>
#include <QOR/matrix/vector.h>

namespace QORRti {

// A homogeneous point: x, y, z and the weight w.
class Dt4dPoint {
 public:
  Dt4dPoint(double const& x, double const& y, double const& z, double const& w) : myX(x), myY(y), myZ(z), myW(w) {}
  Dt4dPoint(Dt4dPoint const&) = default;
  Dt4dPoint& operator=(Dt4dPoint const&) = default;
  virtual ~Dt4dPoint();

  virtual void set(double const& x, double const& y, double const& z, double const& w);
  // Divides x, y and z by a positive weight other than 1 and makes it 1.
  virtual void unhomogenize();

  void setFromVector(DtVector64 const& v) { set(v.x(), v.y(), v.z(), 1.0); }
  void setFrom3dPoint(Dt3dPoint const& p) { set(p.x(), p.y(), p.z(), 1.0); }

  double x() const { return myX; }
  double y() const { return myY; }
  double z() const { return myZ; }
  double w() const { return myW; }

  // Throws DtException for an index other than 0 to 3.
  double operator[](int i) const;
  double& operator[](int i);

  // Exact comparison of the stored numbers: (2, 4, 6, 2) and (1, 2, 3, 1) differ here, though
  // unhomogenize turns the first into the second.
  bool operator==(Dt4dPoint const& p) const { return myX == p.myX && myY == p.myY && myZ == p.myZ && myW == p.myW; }
  bool operator!=(Dt4dPoint const& p) const { return !(*this == p); }
  Dt4dPoint operator*(double const& f) const { return Dt4dPoint(myX * f, myY * f, myZ * f, myW * f); }
  Dt4dPoint& operator*=(double const& f) {
    myX *= f;
    myY *= f;
    myZ *= f;
    myW *= f;
    return *this;
  }
  // Weights add too: (1, 2, 3, 1) + (3, 4, 5, 1) gives (4, 6, 8, 2), which unhomogenize reduces to
  // the midpoint (2, 3, 4, 1).
  Dt4dPoint operator+(Dt4dPoint const& p) const {
    return Dt4dPoint(myX + p.myX, myY + p.myY, myZ + p.myZ, myW + p.myW);
  }
  Dt4dPoint& operator+=(Dt4dPoint const& p) {
    myX += p.myX;
    myY += p.myY;
    myZ += p.myZ;
    myW += p.myW;
    return *this;
  }
  // Two points of equal weight leave weight 0, which unhomogenize does not divide by.
  Dt4dPoint operator-(Dt4dPoint const& p) const {
    return Dt4dPoint(myX - p.myX, myY - p.myY, myZ - p.myZ, myW - p.myW);
  }
  Dt4dPoint& operator-=(Dt4dPoint const& p) {
    myX -= p.myX;
    myY -= p.myY;
    myZ -= p.myZ;
    myW -= p.myW;
    return *this;
  }

 private:
  double myX;
  double myY;
  double myZ;
  double myW;
};

}  // namespace QORRti
