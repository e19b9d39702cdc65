#pragma once

#include <QOR/matrix/3dPoint.h>

#include <istream>
#include <ostream>

namespace QORRti {

class Dt3dChord;

// An axis-aligned box. It is empty when on some axis the minimum exceeds the maximum; the default (null)
// extent has every minimum +inf and every maximum -inf.
class Dt3dExtent {
 public:
  Dt3dExtent();
  // Stored as given: a swapped pair stays swapped.
  Dt3dExtent(double minX, double maxX, double minY, double maxY, double minZ, double maxZ);
  Dt3dExtent(Dt3dPoint const& a, Dt3dPoint const& b);
  explicit Dt3dExtent(Dt3dChord const& c);
  Dt3dExtent(Dt3dExtent const&) = default;
  Dt3dExtent& operator=(Dt3dExtent const&) = default;
  virtual ~Dt3dExtent();

  virtual bool operator==(Dt3dExtent const& e) const;
  virtual bool operator!=(Dt3dExtent const& e) const;
  virtual Dt3dPoint center() const;
  virtual void setCenter(Dt3dPoint const& c);
  virtual void setFromCenter(Dt3dPoint const& c, double const& sx, double const& sy, double const& sz);
  virtual Dt3dPoint maxPoint() const;
  virtual Dt3dPoint minPoint() const;
  virtual void expandToInclude(Dt3dExtent const& e);
  virtual void expandToInclude(Dt3dPoint const& p);
  virtual void expandToInclude(Dt3dChord const& c);
  virtual bool contains(Dt3dExtent const& e) const;
  virtual bool contains(Dt3dPoint const& p) const;
  virtual bool contains(Dt3dChord const& c) const;

  void guaranteeValidConstruction();
  bool empty() const;
  static Dt3dExtent const& nullExtent();

  double minX() const { return myMinX; }
  double maxX() const { return myMaxX; }
  double minY() const { return myMinY; }
  double maxY() const { return myMaxY; }
  double minZ() const { return myMinZ; }
  double maxZ() const { return myMaxZ; }
  void setMinX(double v) { myMinX = v; }
  void setMaxX(double v) { myMaxX = v; }
  void setMinY(double v) { myMinY = v; }
  void setMaxY(double v) { myMaxY = v; }
  void setMinZ(double v) { myMinZ = v; }
  void setMaxZ(double v) { myMaxZ = v; }
  double xSize() const { return myMaxX - myMinX; }
  double ySize() const { return myMaxY - myMinY; }
  double zSize() const { return myMaxZ - myMinZ; }

  // Boxes that touch intersect.
  bool doesNotIntersect(Dt3dExtent const& e) const;
  bool intersects(Dt3dExtent const& e) const { return !doesNotIntersect(e); }
  bool intersects(Dt3dChord const& c) const;
  // Slab test along the chord's line: tNear and tFar are the entry and exit parameters (0 at endpoint 0,
  // 1 at endpoint 1).
  bool intersectsLineOfChord(Dt3dChord const& c, double& tNear, double& tFar) const;
  bool intersectsSoFar(double origin, double direction, double lo, double hi, double& tNear, double& tFar) const;

 private:
  double myMinX;
  double myMaxX;
  double myMinY;
  double myMaxY;
  double myMinZ;
  double myMaxZ;
};

// "(minX,minY,minZ,maxX,maxY,maxZ)".
std::ostream& operator<<(std::ostream& out, Dt3dExtent const& e);
std::istream& operator>>(std::istream& in, Dt3dExtent& e);

}  // namespace QORRti
