/*
 * Builds rotation matrices from angles, axes and rotation rates, repairs matrices that have
 * drifted, and recovers the angle and axis between two orientations. Two sign conventions coexist:
 * the single-axis builders and the rate-based one turn the coordinate frame, while DtRotate and
 * DtDcmForm turn the vector, so for the same axis and angle one is the transpose of the other.
 * Axes passed in are expected to have unit length. The angle and axis recovery both start from the
 * trace of the relative rotation.
 */
#include <QOR/matrix/rotation.h>
#include <QOR/qzutil/qzPrint.h>

#include <cmath>

namespace QORRti {

namespace {

// The sine is positive at [1][2], [2][0] and [0][1] for axes 0, 1 and 2. A turn of 90 degrees
// about axis 2 therefore takes (1, 0, 0) to (0, -1, 0).
void axisRotation(DtDcm& m, double s, double c, int axis, char const* panic) {
  m.setToZero();
  switch (axis) {
    case 0:
      m[0][0] = 1;
      m[1][1] = m[2][2] = c;
      m[1][2] = s;
      m[2][1] = -s;
      break;
    case 1:
      m[1][1] = 1;
      m[0][0] = m[2][2] = c;
      m[2][0] = s;
      m[0][2] = -s;
      break;
    case 2:
      m[2][2] = 1;
      m[0][0] = m[1][1] = c;
      m[0][1] = s;
      m[1][0] = -s;
      break;
    default:
      DtFatalError("%s", panic);
      break;
  }
}

// Makes the unit vector v the middle row, with a first row that has no z part and a last row that
// is the cross product of the other two. For v = (0.6, 0, 0.8), h is 0.6 and the rows are (0, -1,
// 0), v and (-0.8, 0, 0.6).
template <typename V>
void levelInit(DtDcm& m, V const& v) {
  double const x = v.x(), y = v.y(), z = v.z();
  double const h = std::sqrt(1 - z * z);
  m[2][2] = h;
  // With v almost vertical, x / h and y / h lose their meaning, so the first row is fixed to the x
  // axis.
  if (h < 1e-9) {
    m[0][0] = 1;
    m[0][1] = 0;
  } else {
    m[0][0] = y / h;
    m[0][1] = -x / h;
  }
  m[0][2] = 0;
  m[1][0] = x;
  m[1][1] = y;
  m[1][2] = z;
  m[2][0] = m[0][1] * z;
  m[2][1] = -m[0][0] * z;
}

bool nearZero(double v, double t) { return v > -t && v < t; }

// Normalises a candidate axis with the sign that makes the rotation positive; false when it is too short.
template <typename V>
bool normalizeAxis(V& v, DtDcm const& d, double threshold) {
  // In the precision of the result vector.
  double const q = (v.x() * v.x() + v.y() * v.y()) + v.z() * v.z();
  if (nearZero(q, threshold)) return false;
  // Picks the largest component, whose sign is least exposed to rounding.
  int i = std::fabs(v.x()) > std::fabs(v.y()) ? 0 : 1;
  if (!(std::fabs(v[i]) > std::fabs(v.z()))) i = 2;
  double g;
  if (i == 0)
    g = v.x() * d[1][2];
  else if (i == 1)
    g = v.y() * d[2][0];
  else
    g = v.z() * d[0][1];
  // A tiny indicator is only reported; the axis is still returned, with the positive sign unless g
  // is below zero.
  if (nearZero(g, threshold)) DtInfo("DtDcmDcmRotAxis warning: sign indicator near zero: %e\n", g);
  double const sign = g < 0 ? -1.0 : 1.0;
  double const f = sign / std::sqrt(q);
  DtVecScale(v, f, v);
  return true;
}

// The axis is unchanged by the relative rotation, so it is perpendicular to every row of that
// matrix minus identity, and the cross product of two rows points along it. A trace of 3 means no
// rotation, and out is then zero.
template <typename V>
void rotAxis(DtDcm const& a, DtDcm const& b, V& out, double threshold) {
  if (std::fabs(DtDcmDcmRotTrace(a, b) - 3) <= EPS) {
    out.setToZero();
    return;
  }
  DtDcm bt, d;
  DtDcmTranspose(b, bt);
  DtDcmDcmMul(bt, a, d);
  d[0][0] -= 1;
  d[1][1] -= 1;
  d[2][2] -= 1;
  // Two rows may be parallel or zero, so up to three pairs are tried. A turn about x empties row
  // 0, and the pair of rows 1 and 2 is the one that works.
  int const pairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  for (auto const& p : pairs) {
    DtVecCrossProd(d[p[0]], d[p[1]], out);
    if (normalizeAxis(out, d, threshold)) return;
  }
  DtDebug << "DtDcmDcmRotAxis: can't normalize axis\n";
  out.setToZero();
}

}  // namespace

void DtDcmRotInit(DtDcm& m, double angle, int axis) {
  axisRotation(m, std::sin(angle), std::cos(angle), axis, "PANIC: dcm_rot_init(): Axis variable unknown.\n");
}

// Takes the sine instead of the angle and assumes a cosine that is not negative, so only turns up
// to 90 degrees either way can be expressed. A sine of 0.6 gives a cosine of 0.8.
void DtDcmRotInit2(DtDcm& m, double s, int axis) {
  axisRotation(m, s, std::sqrt(std::fabs(1 - s * s)), axis, "PANIC: dcm_rot_init(): Axis unknown\n");
}

void DtDcmTrigInit(DtDcm& m, double s, double c, int axis) {
  axisRotation(m, s, c, axis, "PANIC: dcm_trig_init() Axis variable unknown.\n");
}

// Sums cos * identity, sin * cross matrix and (1 - cos) * outer product of the axis. The old
// contents of m are not used.
void DtRotate(DtDcm& m, DtVector64 const& axis, double angle) {
  double const s = std::sin(angle), c = std::cos(angle);
  DtDcm cross;
  DtCreateCross(axis, cross);
  DtDcmScale(cross, s, cross);
  cross[0][0] += c;
  cross[1][1] += c;
  cross[2][2] += c;
  DtVV_Product(axis, axis, m);
  DtDcmScale(m, 1 - c, m);
  DtDcmAdd(m, cross, m);
}

void DtRotate(DtDcm& m, DtVector32 const& axis, double angle) { DtRotate(m, DtVector32To64(axis), angle); }

// Same rotation as DtRotate, written out by element. It also hands back the sine and cosine, so
// both pointers must be valid, and axis must hold three values.
void DtDcmForm(double const* axis, double angle, DtDcm& m, double* sinOut, double* cosOut) {
  *cosOut = std::cos(angle);
  *sinOut = std::sin(angle);
  double const x = axis[0], y = axis[1], z = axis[2];
  double const s = *sinOut, c = *cosOut, t = 1 - c;
  m = DtDcm(c + x * x * t, x * y * t - z * s, x * z * t + y * s,  //
            x * y * t + z * s, c + y * y * t, y * z * t - x * s,  //
            x * z * t - y * s, y * z * t + x * s, c + z * z * t);
}

void DtDcmLevelInit(DtDcm& m, DtVector64 const& v) { levelInit(m, v); }
void DtDcmLevelInit(DtDcm& m, DtVector32 const& v) { levelInit(m, v); }

// Restores orthonormal rows. The row named by axis keeps its direction, a second loses its
// component along the first, and the third is rebuilt from both, its old values ignored. With axis
// 0, rows (1, 0, 0) and (0.1, 0, 1) at 0 and 2 give (0, 0, 1) for row 2 and (0, 1, 0) for row 1.
void DtDcmFixMatrix(DtDcm& m, int axis) {
  int kept, corrected, recomputed;
  switch (axis) {
    case 0:
      kept = 0, corrected = 2, recomputed = 1;
      break;
    case 1:
      kept = 1, corrected = 0, recomputed = 2;
      break;
    case 2:
      kept = 2, corrected = 1, recomputed = 0;
      break;
    default:
      DtFatalError("%s", "PANIC -- impossible axis detected in fix matrix\r\n");
      return;
  }
  DtDcm w(m);
  DtVecNormalize(w[kept], w[kept]);
  double const p = w[corrected].dotProduct(w[kept]);
  DtVector64 proj;
  DtVecScale(w[kept], p, proj);
  w[corrected] -= proj;
  DtVecNormalize(w[corrected], w[corrected]);
  // Each recomputed row is the cross product of the other two in cyclic order.
  DtVecCrossProd(w[(recomputed + 1) % 3], w[(recomputed + 2) % 3], w[recomputed]);
  m = w;
}

// Equals m times the cross-product matrix of w. When m is body-to-reference and w the turn rate in
// body axes, this is the rate of change of m.
void DtBodyToMat(DtVector32 w, DtDcm const& m, DtDcm& out) {
  DtVector64 const w64 = DtVector32To64(w);
  for (int i = 0; i < 3; ++i) out[i] = m[i].crossProduct(w64);
}

void DtDirectedRotRate::setFromVec(DtVector32 const& v) {
  myMagnitude = std::sqrt(v.magnitudeSquared());
  // A zero vector has no direction, so the axis is cleared and the division avoided.
  if (myMagnitude == 0) {
    myAxis.setAll(0, 0, 0);
    return;
  }
  double const r = 1 / myMagnitude;
  myAxis.setAll(static_cast<float>(v.x() * r), static_cast<float>(v.y() * r), static_cast<float>(v.z() * r));
}

DtDirectedRotRate DtDirectRotRate(DtVector64 const& v) {
  DtDirectedRotRate r;
  double const m = std::sqrt(v.magnitudeSquared());
  r.setMagnitude(m);
  if (m != 0) {
    double const f = 1 / m;
    r.setAxis(DtVector32(static_cast<float>(v.x() * f), static_cast<float>(v.y() * f), static_cast<float>(v.z() * f)));
  }
  return r;
}

// The length is held in single precision here, unlike in the double overload; a zero length leaves
// the axis as the default constructor set it.
DtDirectedRotRate DtDirectRotRate(DtVector32 const& v) {
  DtDirectedRotRate r;
  float const m = std::sqrt((v.x() * v.x() + v.y() * v.y()) + v.z() * v.z());
  r.setMagnitude(m);
  if (m != 0) {
    double const f = 1 / static_cast<double>(m);
    r.setAxis(DtVector32(static_cast<float>(v.x() * f), static_cast<float>(v.y() * f), static_cast<float>(v.z() * f)));
  }
  return r;
}

// Turns a steady rate over dt into a matrix: a magnitude of 0.5 for a dt of 2 turns by 1 radian.
// At magnitude 0 the result is the identity, whatever the axis.
void DtMakeRotationDcm(DtDirectedRotRate const& r, double dt, DtDcm& out) {
  double const alpha = r.magnitude() * dt;
  double const s = std::sin(alpha), c = std::cos(alpha);
  DtVector32 const& u = r.axis();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = (i == j ? c : 0.0) + static_cast<float>(u[i] * u[j]) * (1 - c);
  out[1][0] -= u.z() * s;
  out[0][1] += u.z() * s;
  out[2][1] -= u.x() * s;
  out[1][2] += u.x() * s;
  out[0][2] -= u.y() * s;
  out[2][0] += u.y() * s;
}

// Gives the trace of a times the transpose of b without forming the product. For rotations this is
// 1 + 2 cos(angle).
double DtDcmDcmRotTrace(DtDcm const& a, DtDcm const& b) {
  double s = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s += a[i][j] * b[i][j];
  return s;
}

// The angle runs from 0 to pi and carries no direction: a trace of 3 gives 0, 1 gives pi / 2 and
// -1 gives pi. Clamping keeps acos valid when rounding takes the cosine past 1.
double DtDcmDcmRotAngle(DtDcm const& a, DtDcm const& b, double tol) {
  double const c = 0.5 * (DtDcmDcmRotTrace(a, b) - 1);
  if (nearZero(c - 1, tol)) return 0.0;
  return std::acos(DtLimit(c, -1.0, 1.0));
}

// The tolerance is squared because it is compared with a squared length.
void DtDcmDcmRotAxis(DtDcm const& a, DtDcm const& b, DtVector64& out) { rotAxis(a, b, out, EPS * EPS); }
void DtDcmDcmRotAxis(DtDcm const& a, DtDcm const& b, DtVector32& out) { rotAxis(a, b, out, FEPS * FEPS); }

}  // namespace QORRti
