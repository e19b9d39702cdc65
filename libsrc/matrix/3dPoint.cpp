/*
 * Gives a point of three doubles indexed access, scaling to unit length, tolerant comparison,
 * distances in the xy plane, and text input and output. The stream reader mirrors the writer's
 * form: it skips past the opening bracket, then takes one number up to each delimiter. The
 * distance code ignores z throughout.
 */
#include <QOR/matrix/3dPoint.h>
#include <QOR/qzutil/qzExceptions.h>

#include <cmath>
#include <cstdlib>

namespace QORRti {

double& Dt3dPoint::operator[](int i) {
  switch (i) {
    case 0:
      return myX;
    case 1:
      return myY;
    case 2:
      return myZ;
    default:
      DT_THROW(DtException, "Invalid index (should be 0..2)");
  }
}

// One switch for both forms: the const one reads through the other.
double Dt3dPoint::operator[](int i) const { return const_cast<Dt3dPoint&>(*this)[i]; }

// Length 0 has no direction and length 1 needs no scaling, so both leave the point untouched.
void Dt3dPoint::normalize() {
  double const m2 = magnitudeSquared();
  if (m2 == 0 || m2 == 1) return;
  double const m = std::sqrt(m2);
  myX /= m;
  myY /= m;
  myZ /= m;
}

// The sign of tol is ignored and the bound is inclusive on each axis. A NaN coordinate makes the
// points unequal.
bool Dt3dPoint::approxEq(Dt3dPoint const& p, double const& tol) const {
  double const t = std::fabs(tol);
  return std::fabs(myX - p.myX) <= t && std::fabs(myY - p.myY) <= t && std::fabs(myZ - p.myZ) <= t;
}

double Dt3dPoint::xyDistanceSquaredTo(Dt3dPoint const& p) const {
  double const dx = p.myX - myX, dy = p.myY - myY;
  return dx * dx + dy * dy;
}

double Dt3dPoint::xyDistanceToLineSquared(Dt3dPoint const& a, Dt3dPoint const& b) const {
  double const sx = b.myX - a.myX, sy = b.myY - a.myY;
  // t is the foot's position along a to b, held to the segment's ends below. For a = (0, 0), b =
  // (10, 0) and the point (3, 4), t is 0.3 and the result 16; from (13, 4), t is 1.3, so b is
  // nearest and the result is 25.
  double const t = ((myX - a.myX) * sx + (myY - a.myY) * sy) / (sx * sx + sy * sy);
  Dt3dPoint nearest;
  if (t <= 0)
    nearest = a;
  else if (t >= 1)
    nearest = b;
  else
    nearest = Dt3dPoint(a.myX + t * sx, a.myY + t * sy, 0);
  return xyDistanceSquaredTo(nearest);
}

double Dt3dPoint::xyDistanceToLine(Dt3dPoint const& a, Dt3dPoint const& b) const {
  return std::sqrt(xyDistanceToLineSquared(a, b));
}

std::ostream& operator<<(std::ostream& out, Dt3dPoint const& p) {
  return out << "(" << p.x() << ", " << p.y() << ", " << p.z() << ")";
}

void DtSkipPast(std::istream& in, char c) {
  std::istream::int_type ch;
  while ((ch = in.get()) != std::istream::traits_type::eof())
    if (std::istream::traits_type::to_char_type(ch) == c) return;
}

double DtReadDelimitedNumber(std::istream& in, char delimiter) {
  // Characters beyond the buffer are dropped, so an overlong field cannot overrun or bleed into the next.
  char buffer[80];
  std::size_t n = 0;
  std::istream::int_type ch;
  while ((ch = in.get()) != std::istream::traits_type::eof()) {
    char const c = std::istream::traits_type::to_char_type(ch);
    if (c == delimiter) break;
    if (n < sizeof(buffer) - 1) buffer[n++] = c;
  }
  buffer[n] = '\0';
  return std::strtod(buffer, nullptr);
}

// Input that ends early puts the stream in a failed state, yet p is still written, with 0 for each
// missing number.
std::istream& operator>>(std::istream& in, Dt3dPoint& p) {
  DtSkipPast(in, '(');
  double const x = DtReadDelimitedNumber(in, ',');
  double const y = DtReadDelimitedNumber(in, ',');
  double const z = DtReadDelimitedNumber(in, ')');
  p.setX(x);
  p.setY(y);
  p.setZ(z);
  return in;
}

}  // namespace QORRti
