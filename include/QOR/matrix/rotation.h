#pragma once

#include <QOR/matrix/dcm.h>
#include <QOR/matrix/vector.h>

namespace QORRti {

// Base tolerances of the relative-rotation functions.
constexpr double EPS = 1e-12;
constexpr double FEPS = 1e-6;

// An angular rate as a magnitude (radians per unit of time) and a unit axis.
class DtDirectedRotRate {
 public:
  DtDirectedRotRate() : myMagnitude(0), myAxis(0, 0, 0) {}
  explicit DtDirectedRotRate(DtVector32 const& v) : myMagnitude(0), myAxis(0, 0, 0) { setFromVec(v); }

  void setFromVec(DtVector32 const& v);
  double magnitude() const { return myMagnitude; }
  DtVector32 const& axis() const { return myAxis; }
  void setMagnitude(double m) { myMagnitude = m; }
  void setAxis(DtVector32 const& a) { myAxis = a; }

  // The axes only: the magnitude takes no part.
  bool operator==(DtDirectedRotRate const& r) const { return myAxis == r.myAxis; }
  bool operator!=(DtDirectedRotRate const& r) const { return !(*this == r); }

 private:
  double myMagnitude;
  DtVector32 myAxis;
};

// Frame rotations (the coordinates of a fixed vector in the turned frame). Axis 0 is x, 1 y, 2 z; any other
// axis is a fatal error.
void DtDcmRotInit(DtDcm& m, double angle, int axis);
void DtDcmRotInit2(DtDcm& m, double s, int axis);
void DtDcmTrigInit(DtDcm& m, double s, double c, int axis);

// Vector rotations about an axis, used as given (not normalised).
void DtRotate(DtDcm& m, DtVector64 const& axis, double angle);
void DtRotate(DtDcm& m, DtVector32 const& axis, double angle);
void DtDcmForm(double const* axis, double angle, DtDcm& m, double* sinOut, double* cosOut);

// A level frame whose row 1 is the (unit) direction v.
void DtDcmLevelInit(DtDcm& m, DtVector64 const& v);
void DtDcmLevelInit(DtDcm& m, DtVector32 const& v);
// Re-orthonormalises in place, keeping the direction of the given row.
void DtDcmFixMatrix(DtDcm& m, int axis);
// out = m [w]x; out must differ from m.
void DtBodyToMat(DtVector32 w, DtDcm const& m, DtDcm& out);

DtDirectedRotRate DtDirectRotRate(DtVector64 const& v);
DtDirectedRotRate DtDirectRotRate(DtVector32 const& v);
// The frame rotation by r.magnitude * dt about r's axis.
void DtMakeRotationDcm(DtDirectedRotRate const& r, double dt, DtDcm& out);

// The trace of a b^T.
double DtDcmDcmRotTrace(DtDcm const& a, DtDcm const& b);
// The angle in [0, pi] of the rotation between a and b.
double DtDcmDcmRotAngle(DtDcm const& a, DtDcm const& b, double tol);
// The unit axis of b^T a, or zero when there is no rotation or no axis can be found.
void DtDcmDcmRotAxis(DtDcm const& a, DtDcm const& b, DtVector64& out);
void DtDcmDcmRotAxis(DtDcm const& a, DtDcm const& b, DtVector32& out);

}  // namespace QORRti
