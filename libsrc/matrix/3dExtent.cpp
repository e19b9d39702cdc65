/*
 * Keeps an axis-aligned box as a minimum and maximum per axis, and grows it, compares it and
 * intersects it with chords. An empty box is one whose minimum exceeds its maximum on some axis,
 * and the default box starts that way with infinite bounds so that it can be grown from nothing.
 * Chord tests narrow a range of the chord's parameter t axis by axis until it is empty or all
 * three axes are done.
 */
#include <QOR/matrix/3dChord.h>
#include <QOR/matrix/3dExtent.h>

#include <limits>
#include <utility>

namespace QORRti {

namespace {
double const kInf = std::numeric_limits<double>::infinity();
double const kLargest = 1.7976931348623157e308;
}  // namespace

Dt3dExtent::Dt3dExtent() : myMinX(kInf), myMaxX(-kInf), myMinY(kInf), myMaxY(-kInf), myMinZ(kInf), myMaxZ(-kInf) {}

// Bounds are taken as given, without reordering, so inverted ones make an empty extent.
Dt3dExtent::Dt3dExtent(double minX, double maxX, double minY, double maxY, double minZ, double maxZ)
    : myMinX(minX), myMaxX(maxX), myMinY(minY), myMaxY(maxY), myMinZ(minZ), myMaxZ(maxZ) {}

Dt3dExtent::Dt3dExtent(Dt3dPoint const& a, Dt3dPoint const& b)
    : myMinX(a.x()), myMaxX(b.x()), myMinY(a.y()), myMaxY(b.y()), myMinZ(a.z()), myMaxZ(b.z()) {
  // The points may be any two opposite corners, so each axis is put in order by itself.
  guaranteeValidConstruction();
}

Dt3dExtent::Dt3dExtent(Dt3dChord const& c) : Dt3dExtent(c.endpoint0(), c.endpoint1()) {}

Dt3dExtent::~Dt3dExtent() = default;

void Dt3dExtent::guaranteeValidConstruction() {
  if (myMinX > myMaxX) std::swap(myMinX, myMaxX);
  if (myMinY > myMaxY) std::swap(myMinY, myMaxY);
  if (myMinZ > myMaxZ) std::swap(myMinZ, myMaxZ);
}

// One inverted axis is enough. Equal bounds are not empty: a single point is a valid extent.
bool Dt3dExtent::empty() const { return myMinX > myMaxX || myMinY > myMaxY || myMinZ > myMaxZ; }

Dt3dExtent const& Dt3dExtent::nullExtent() {
  static Dt3dExtent const theNullExtent;
  return theNullExtent;
}

bool Dt3dExtent::operator==(Dt3dExtent const& e) const {
  return myMinX == e.myMinX && myMaxX == e.myMaxX && myMinY == e.myMinY && myMaxY == e.myMaxY && myMinZ == e.myMinZ &&
         myMaxZ == e.myMaxZ;
}

bool Dt3dExtent::operator!=(Dt3dExtent const& e) const { return !(*this == e); }

Dt3dPoint Dt3dExtent::center() const {
  return Dt3dPoint(myMinX + xSize() / 2, myMinY + ySize() / 2, myMinZ + zSize() / 2);
}

void Dt3dExtent::setCenter(Dt3dPoint const& c) { setFromCenter(c, xSize(), ySize(), zSize()); }

void Dt3dExtent::setFromCenter(Dt3dPoint const& c, double const& sx, double const& sy, double const& sz) {
  // The sizes may be members of this extent: take them before writing.
  double const hx = sx / 2, hy = sy / 2, hz = sz / 2;
  myMaxX = c.x() + hx;
  myMinX = c.x() - hx;
  myMaxY = c.y() + hy;
  myMinY = c.y() - hy;
  myMaxZ = c.z() + hz;
  myMinZ = c.z() - hz;
}

Dt3dPoint Dt3dExtent::maxPoint() const { return Dt3dPoint(myMaxX, myMaxY, myMaxZ); }
Dt3dPoint Dt3dExtent::minPoint() const { return Dt3dPoint(myMinX, myMinY, myMinZ); }

// Needs no test for the null extent: as argument its infinite bounds win no comparison, and as
// target it takes over all of e's finite bounds.
void Dt3dExtent::expandToInclude(Dt3dExtent const& e) {
  if (e.myMaxX > myMaxX) myMaxX = e.myMaxX;
  if (e.myMinX < myMinX) myMinX = e.myMinX;
  if (e.myMaxY > myMaxY) myMaxY = e.myMaxY;
  if (e.myMinY < myMinY) myMinY = e.myMinY;
  if (e.myMaxZ > myMaxZ) myMaxZ = e.myMaxZ;
  if (e.myMinZ < myMinZ) myMinZ = e.myMinZ;
}

void Dt3dExtent::expandToInclude(Dt3dPoint const& p) {
  // The first point must set both bounds. The else-if chains below would lower the infinite
  // minimum and leave the maximum at minus infinity.
  if (empty()) {
    myMinX = myMaxX = p.x();
    myMinY = myMaxY = p.y();
    myMinZ = myMaxZ = p.z();
    return;
  }
  if (p.x() < myMinX)
    myMinX = p.x();
  else if (p.x() > myMaxX)
    myMaxX = p.x();
  if (p.y() < myMinY)
    myMinY = p.y();
  else if (p.y() > myMaxY)
    myMaxY = p.y();
  if (p.z() < myMinZ)
    myMinZ = p.z();
  else if (p.z() > myMaxZ)
    myMaxZ = p.z();
}

void Dt3dExtent::expandToInclude(Dt3dChord const& c) {
  expandToInclude(c.endpoint0());
  expandToInclude(c.endpoint1());
}

bool Dt3dExtent::contains(Dt3dExtent const& e) const {
  // Shared faces count as inside, and the null extent is contained in any extent without NaN
  // bounds.
  return e.myMinX >= myMinX && e.myMaxX <= myMaxX && e.myMinY >= myMinY && e.myMaxY <= myMaxY && e.myMinZ >= myMinZ &&
         e.myMaxZ <= myMaxZ;
}

bool Dt3dExtent::contains(Dt3dPoint const& p) const {
  return myMinX <= p.x() && p.x() <= myMaxX && myMinY <= p.y() && p.y() <= myMaxY && myMinZ <= p.z() && p.z() <= myMaxZ;
}

bool Dt3dExtent::contains(Dt3dChord const& c) const { return contains(c.endpoint0()) && contains(c.endpoint1()); }

bool Dt3dExtent::doesNotIntersect(Dt3dExtent const& e) const {
  // One separated axis suffices. The comparisons are strict, so boxes that merely touch do
  // intersect.
  return e.myMinX > myMaxX || e.myMaxX < myMinX || e.myMinY > myMaxY || e.myMaxY < myMinY || e.myMinZ > myMaxZ ||
         e.myMaxZ < myMinZ;
}

bool Dt3dExtent::intersects(Dt3dChord const& c) const {
  // The cheap box tests settle the clear cases, far apart or wholly inside, before the line is
  // worked out.
  if (doesNotIntersect(c.extent())) return false;
  if (contains(c)) return true;
  double tNear, tFar;
  // The line is endless but the chord covers t from 0 to 1, so the two ranges must overlap. A line
  // inside the box from t = 1.5 to 2 meets it beyond the chord's end.
  return intersectsLineOfChord(c, tNear, tFar) && tNear <= 1 && tFar >= 0;
}

// Starts with practically the whole line and lets each axis cut the range down. The outputs mean
// something only when true is returned; after false they may be partly narrowed.
bool Dt3dExtent::intersectsLineOfChord(Dt3dChord const& c, double& tNear, double& tFar) const {
  tNear = -kLargest;
  tFar = kLargest;
  if (!intersectsSoFar(c.endpoint0().x(), c.directedXComponent(), myMinX, myMaxX, tNear, tFar)) return false;
  if (!intersectsSoFar(c.endpoint0().y(), c.directedYComponent(), myMinY, myMaxY, tNear, tFar)) return false;
  return intersectsSoFar(c.endpoint0().z(), c.directedZComponent(), myMinZ, myMaxZ, tNear, tFar);
}

bool Dt3dExtent::intersectsSoFar(double origin, double direction, double lo, double hi, double& tNear,
                                 double& tFar) const {
  double t1, t2;
  // A chord at right angles to this axis never crosses its bounds, and dividing by its zero
  // component must be avoided. It either lies between them for the whole line or misses the box.
  if (direction != 0) {
    double const r = 1 / direction;
    t1 = (hi - origin) * r;
    t2 = (lo - origin) * r;
    // For bounds 0 and 10, origin -5 and direction 20, the upper bound gives t = 0.75 and the
    // lower 0.25. A positive direction thus always needs the swap to put entry before exit.
    if (t1 > t2) std::swap(t1, t2);
  } else if (lo <= origin && origin <= hi) {
    t1 = -kLargest;
    t2 = kLargest;
  } else {
    return false;
  }
  // The latest entry and the earliest exit over the axes so far remain. Equal values still pass,
  // so grazing an edge or corner counts as a hit.
  if (t1 > tNear) tNear = t1;
  if (t2 < tFar) tFar = t2;
  return tNear <= tFar;
}

std::ostream& operator<<(std::ostream& out, Dt3dExtent const& e) {
  return out << "(" << e.minX() << "," << e.minY() << "," << e.minZ() << "," << e.maxX() << "," << e.maxY() << ","
             << e.maxZ() << ")";
}

std::istream& operator>>(std::istream& in, Dt3dExtent& e) {
  DtSkipPast(in, '(');
  double v[6];
  // The order is that of the output operator, three minima and then three maxima; the last number
  // ends at the closing bracket. The bounds are stored as read, without being put in order.
  for (int i = 0; i < 6; ++i) v[i] = DtReadDelimitedNumber(in, i < 5 ? ',' : ')');
  e.setMinX(v[0]);
  e.setMinY(v[1]);
  e.setMinZ(v[2]);
  e.setMaxX(v[3]);
  e.setMaxY(v[4]);
  e.setMaxZ(v[5]);
  return in;
}

}  // namespace QORRti
