/*
 * Converts orientations between heading, pitch and roll angles, quaternions and matrices. The
 * direction of the matrices is the thing to watch: angles produce a body-to-reference matrix,
 * while a quaternion produces the reference-to-body one, its transpose. Angles are read back from
 * the body-to-reference form, so the other form is transposed first.
 */
#include <QOR/matrix/orientation.h>
#include <QOR/qzutil/qzPrint.h>

#include <cmath>
#include <iomanip>
#include <sstream>

namespace QORRti {

namespace {
// Beyond this secant of the pitch, heading and roll can no longer be told apart.
double const kSecantLimit = 1000000.0;
// Lies above kSecantLimit, so a cosine of exactly zero takes the steep-pitch branch without a
// division by zero.
double const kSecantAtZeroCosine = 2000000.0;
}  // namespace

// Rounding can push a matrix element slightly past 1, where std::asin would return NaN, so the
// argument is clamped. Unlike the C library function of the same name, this one works in double.
double asinl(double a) { return std::asin(DtLimit(a, -1.0, 1.0)); }
double acosl(double a) { return std::acos(DtLimit(a, -1.0, 1.0)); }

DtTaitBryan::DtTaitBryan(DtQuaternion const& q) : myPsi(0), myTheta(0), myPhi(0) {
  DtDcm m(q);
  DtRefToBody_to_Euler(m, this);
}

std::ostream& DtTaitBryan::printDataToStream(std::ostream& out) const {
  return out << "[ Psi= " << myPsi << " Theta= " << myTheta << " Phi= " << myPhi << " ]";
}

std::ostream& operator<<(std::ostream& out, DtTaitBryan const& tb) { return tb.printDataToStream(out); }

// Builds the product of the heading, pitch and roll quaternions, in that order, from half angles.
// The result has unit length up to rounding.
DtQuaternion::DtQuaternion(DtTaitBryan const& tb) {
  double const ct = std::cos(tb.theta() / 2), st = std::sin(tb.theta() / 2);
  double const cp = std::cos(tb.psi() / 2), sp = std::sin(tb.psi() / 2);
  double const cr = std::cos(tb.phi() / 2), sr = std::sin(tb.phi() / 2);
  myW = sr * st * sp + cr * ct * cp;
  myX = sr * ct * cp - cr * st * sp;
  myY = sr * ct * sp + cr * st * cp;
  myZ = cr * ct * sp - sr * st * cp;
}

std::ostream& DtQuaternion::printDataToStream(std::ostream& out) const {
  return out << "[ w=" << myW << " x= " << myX << " y= " << myY << " z= " << myZ << " ]";
}

DtString DtQuaternion::string() const {
  std::ostringstream out;
  out << std::fixed << std::setprecision(6) << "[" << myW << ", " << myX << ", " << myY << ", " << myZ << "]";
  return DtString(out.str().c_str());
}

std::ostream& operator<<(std::ostream& out, DtQuaternion const& q) { return q.printDataToStream(out); }

// Hamilton product a * b; the order matters. The parts are computed before out is written, so out
// may be a or b.
void DtQuatQuatMul(DtQuaternion* out, DtQuaternion const* a, DtQuaternion const* b) {
  double const w = a->w() * b->w() - ((a->x() * b->x() + a->y() * b->y()) + a->z() * b->z());
  double const x = a->x() * b->w() + a->w() * b->x() + (a->y() * b->z() - a->z() * b->y());
  double const y = a->y() * b->w() + a->w() * b->y() - (a->x() * b->z() - a->z() * b->x());
  double const z = a->z() * b->w() + a->w() * b->z() + (a->x() * b->y() - a->y() * b->x());
  *out = DtQuaternion(w, x, y, z);
}

void DtQuatScale(DtQuaternion* out, DtQuaternion const* q, double s) {
  *out = DtQuaternion(q->w() * s, q->x() * s, q->y() * s, q->z() * s);
}

void DtQuaternionDump(DtQuaternion const* q) {
  // Tests the print level first, so no string is built when nothing would be shown.
  if (!q || !DtInfo.okToPrint()) return;
  DtInfo << q->string() << "\n";
}

DtDcm::DtDcm(DtTaitBryan const& tb) : myRows{} { DtTbToMat(tb, *this); }

DtDcm::DtDcm(DtQuaternion const& q) : myRows{} { DtDcmFromQuaternion(*this, &q); }

// Heading about z, pitch about y and roll about x combine into a body-to-reference matrix. A
// heading of 90 degrees alone gives -1 in element [0][1].
void DtTbToMat(DtTaitBryan const& tb, DtDcm& out) {
  double const sp = std::sin(tb.psi()), cp = std::cos(tb.psi());
  double const st = std::sin(tb.theta()), ct = std::cos(tb.theta());
  double const sf = std::sin(tb.phi()), cf = std::cos(tb.phi());
  out = DtDcm(ct * cp, sf * st * cp - cf * sp, sf * sp + cf * st * cp,  //
              ct * sp, cf * cp + sf * st * sp, cf * st * sp - sf * cp,  //
              -st, sf * ct, cf * ct);
}

void DtEuler_to_BodyToRef(DtTaitBryan const& tb, DtDcm& out) { DtTbToMat(tb, out); }

void DtEuler_to_RefToBody(DtTaitBryan const& tb, DtDcm& out) {
  DtDcm r;
  DtTbToMat(tb, r);
  DtDcmTranspose(r, out);
}

// Expects a unit quaternion and gives the reference-to-body matrix. For a heading of 90 degrees, w
// = z = 0.7071 and element [0][1] is +1, the reverse of DtTbToMat.
void DtDcmFromQuaternion(DtDcm& out, DtQuaternion const* q) {
  double const w = q->w(), x = q->x(), y = q->y(), z = q->z();
  out = DtDcm(1 - 2 * y * y - 2 * z * z, 2 * x * y + 2 * w * z, 2 * x * z - 2 * w * y,  //
              2 * x * y - 2 * w * z, 1 - 2 * x * x - 2 * z * z, 2 * y * z + 2 * w * x,  //
              2 * x * z + 2 * w * y, 2 * y * z - 2 * w * x, 1 - 2 * x * x - 2 * y * y);
}

// Element [2][0] is minus the sine of the pitch, which therefore lies within 90 degrees either
// way. Multiplying by the secant removes the pitch's cosine from the other elements, leaving
// cosines of roll and heading; acos gives their size and a sine element their sign.
void DtBodyToRef_to_Euler(DtDcm const& m, DtTaitBryan* out) {
  double const theta = asinl(-m[2][0]);
  out->setTheta(theta);
  double const c = std::cos(theta);
  double const secant = (c == 0.0) ? kSecantAtZeroCosine : 1.0 / c;
  if (secant > kSecantLimit || secant < -kSecantLimit) {
    // Near vertical only one combined angle survives, so roll is set to 0 and heading takes it
    // all. At pitch +90 degrees, heading 50 and roll 20 come back as heading 30 and roll 0; at -90
    // they give 70.
    out->setPhi(0);
    out->setPsi(std::copysign(acosl(m[1][1]), -m[0][1]));
  } else {
    out->setPhi(std::copysign(acosl(m[2][2] * secant), m[2][1]));
    out->setPsi(std::copysign(acosl(m[0][0] * secant), m[1][0]));
  }
}

void DtRefToBody_to_Euler(DtDcm const& m, DtTaitBryan* out) {
  DtDcm t;
  DtDcmTranspose(m, t);
  DtBodyToRef_to_Euler(t, out);
}

// Applies m on the left of the orientation's body-to-reference matrix, then reads the angles back.
void DtEulerToEuler(DtTaitBryan const& in, DtDcm const& m, DtTaitBryan* out) {
  DtDcm r;
  DtTbToMat(in, r);
  DtDcm n;
  DtDcmDcmMul(m, r, n);
  DtBodyToRef_to_Euler(n, out);
}

}  // namespace QORRti
