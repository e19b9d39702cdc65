#pragma once

#include <QOR/matrix/3dExtent.h>
#include <QOR/matrix/3dPoint.h>

#include <ostream>

namespace QORRti {

// A directed segment from endpoint 0 to endpoint 1, with its box.
class Dt3dChord {
 public:
  Dt3dChord();
  Dt3dChord(Dt3dPoint const& p0, Dt3dPoint const& p1);
  Dt3dChord(Dt3dChord const&) = default;
  Dt3dChord& operator=(Dt3dChord const&) = default;

  Dt3dPoint const& endpoint0() const { return myP0; }
  Dt3dPoint const& endpoint1() const { return myP1; }
  Dt3dExtent const& extent() const { return myExtent; }
  double directedXComponent() const { return myDx; }
  double directedYComponent() const { return myDy; }
  double directedZComponent() const { return myDz; }

  Dt3dPoint computePoint(double t) const;
  double minZ() const;
  double maxZ() const;
  bool parallelToXYPlane() const { return myP0.z() == myP1.z(); }
  bool inPlaneZEquals(double z) const { return parallelToXYPlane() && myP0.z() == z; }
  // t = 2.0 (outside [0, 1]) marks a chord lying wholly in the plane.
  bool intersectsPlaneZEqualsAtPoint(double z, double& t) const;
  bool isCollinear(Dt3dPoint const& p) const;
  bool collinearPointLiesWithin(Dt3dPoint const& p) const;

 private:
  Dt3dPoint myP0;
  Dt3dPoint myP1;
  double myDx;
  double myDy;
  double myDz;
  Dt3dExtent myExtent;
};

// "((x0, y0, z0), (x1, y1, z1))".
std::ostream& operator<<(std::ostream& out, Dt3dChord const& c);

}  // namespace QORRti
