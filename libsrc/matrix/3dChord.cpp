/*
 * Describes a segment by two endpoints, their difference and its extent, so that a point on its
 * line is the first endpoint plus t times the difference. Values of t from 0 to 1 lie on the
 * segment.
 */
#include <QOR/matrix/3dChord.h>

namespace QORRti {

Dt3dChord::Dt3dChord() : myDx(0), myDy(0), myDz(0), myExtent(myP0, myP1) {}

Dt3dChord::Dt3dChord(Dt3dPoint const& p0, Dt3dPoint const& p1)
    : myP0(p0), myP1(p1), myDx(p1.x() - p0.x()), myDy(p1.y() - p0.y()), myDz(p1.z() - p0.z()), myExtent(p0, p1) {}

Dt3dPoint Dt3dChord::computePoint(double t) const {
  return Dt3dPoint(myP0.x() + t * myDx, myP0.y() + t * myDy, myP0.z() + t * myDz);
}

double Dt3dChord::minZ() const { return myP0.z() < myP1.z() ? myP0.z() : myP1.z(); }
double Dt3dChord::maxZ() const { return myP0.z() > myP1.z() ? myP0.z() : myP1.z(); }

bool Dt3dChord::intersectsPlaneZEqualsAtPoint(double z, double& t) const {
  if (z < minZ() || z > maxZ()) return false;
  // A chord lying in the plane has no single crossing; 2.0, outside 0 to 1, marks that case.
  // Otherwise, from z 2 to 6, plane 3 gives t = 0.25.
  if (inPlaneZEquals(z))
    t = 2.0;
  else
    t = (z - myP0.z()) / myDz;
  return true;
}

bool Dt3dChord::isCollinear(Dt3dPoint const& p) const {
  DtVector64 const a = myP0.difference(myP1);
  DtVector64 const b = myP0.difference(p);
  // The cross product grows with both lengths, so the tolerance is not a plain distance from the
  // line.
  return a.crossProduct(b).magnitudeIsZero(1e-6);
}

bool Dt3dChord::collinearPointLiesWithin(Dt3dPoint const& p) const {
  if (!isCollinear(p)) return false;
  Dt3dPoint const m((myP0.x() + myP1.x()) / 2, (myP0.y() + myP1.y()) / 2, (myP0.z() + myP1.z()) / 2);
  // On the line, a point lies within when it is no farther from the midpoint than an endpoint is;
  // squares save the roots.
  return m.difference(p).magnitudeSquared() <= m.difference(myP0).magnitudeSquared();
}

std::ostream& operator<<(std::ostream& out, Dt3dChord const& c) {
  return out << "(" << c.endpoint0() << ", " << c.endpoint1() << ")";
}

}  // namespace QORRti
