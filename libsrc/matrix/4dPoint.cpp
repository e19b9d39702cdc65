/*
 * Sets, indexes and rescales a point held as x, y, z and a weight w.
 */
#include <QOR/matrix/4dPoint.h>
#include <QOR/qzutil/qzExceptions.h>

namespace QORRti {

Dt4dPoint::~Dt4dPoint() = default;

void Dt4dPoint::set(double const& x, double const& y, double const& z, double const& w) {
  myX = x;
  myY = y;
  myZ = z;
  myW = w;
}

// Divides through by w, so (2, 4, 6, 2) becomes (1, 2, 3, 1). A w of zero or below leaves the
// point as it is, which also avoids dividing by zero.
void Dt4dPoint::unhomogenize() {
  if (myW <= 0 || myW == 1) return;
  double const r = 1 / myW;
  myX *= r;
  myY *= r;
  myZ *= r;
  myW = 1;
}

double& Dt4dPoint::operator[](int i) {
  switch (i) {
    case 0:
      return myX;
    case 1:
      return myY;
    case 2:
      return myZ;
    case 3:
      return myW;
    default:
      DT_THROW(DtException, "Invalid index (should be 0..3)");
  }
}

// One switch for both forms: the const one reads through the other.
double Dt4dPoint::operator[](int i) const { return const_cast<Dt4dPoint&>(*this)[i]; }

}  // namespace QORRti
