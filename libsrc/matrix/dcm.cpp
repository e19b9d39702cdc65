/*
 * Implements 3x3 matrix arithmetic in doubles: sums, products, transpose, inverse, outer and
 * cross-product matrices, and a test for orthonormal rows and columns. Results go to an output
 * argument, and the transpose, cofactor and product routines build them in a local first, so an
 * input matrix may also be the output. The inverse is assembled from the determinant, cofactor,
 * transpose and scale steps. Single precision vectors are widened, handled by the double version
 * and, where a vector comes back, narrowed at the end.
 */
#include <QOR/matrix/dcm.h>
#include <QOR/qzutil/qzPrint.h>

#include <cmath>

namespace QORRti {

DtDcm const theDcmZero(0, 0, 0, 0, 0, 0, 0, 0, 0);
DtDcm const theDcmIdentity(1, 0, 0, 0, 1, 0, 0, 0, 1);

// Block k equals the matrix that DtCreateCross builds for the unit vector along axis k. Element
// [0][1][2] is therefore -1, the opposite of the usual permutation sign, which matters when
// porting textbook formulas.
double const DtLevi_Civita[3][3][3] = {
    {{0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 0, 1}, {0, 0, 0}, {-1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 0}},
};

DtDcm const& DtDcm::zero() { return theDcmZero; }
DtDcm const& DtDcm::identity() { return theDcmIdentity; }

// Rows, columns and the angles between rows are tested in turn. The sign of the determinant plays
// no part, so diag(1, 1, -1) passes as well.
bool DtDcm::isOrthonormal() const {
  DtDcm copy(*this);
  for (int i = 0; i < 3; ++i)
    if (!copy[i].isNormalized()) return false;
  // Transposing turns the columns into rows, so the same row test can be used on them.
  DtDcmTranspose(*this, copy);
  for (int i = 0; i < 3; ++i)
    if (!copy[i].isNormalized()) return false;
  // Unit rows and columns alone passed singular matrices such as rows (a, a, 0), (a, a, 0) as rotations.
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (std::fabs(myRows[i].dotProduct(myRows[j])) > 1e-6) return false;
  return true;
}

void DtDcm::print() const {
  DtInfo << myRows[0].string() << "\n" << myRows[1].string() << "\n" << myRows[2].string() << std::endl;
}

void DtDcmInit(DtDcm& m) { m.setToZero(); }

void DtDcmIdentInit(DtDcm& m) { m = theDcmIdentity; }

void DtDcmCopy(DtDcm const& src, DtDcm& dst) { dst = src; }

// A nonzero flag forces the diagonal to 1 after the copy; the other six elements stay as in src.
void DtM_Init(DtDcm const& src, DtDcm& dst, int flag) {
  dst = src;
  if (flag != 0) {
    dst[0][0] = 1;
    dst[1][1] = 1;
    dst[2][2] = 1;
  }
}

// The six values fill the upper triangle row by row and are mirrored below it: a, b, c is the
// first row, d and e finish the second, and f is the last corner.
void DtSetSym(DtDcm& m, double a, double b, double c, double d, double e, double f) {
  m = DtDcm(a, b, c, b, d, e, c, e, f);
}

void DtDcmAdd(DtDcm const& a, DtDcm const& b, DtDcm& out) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = a[i][j] + b[i][j];
}

void DtDcmSub(DtDcm const& a, DtDcm const& b, DtDcm& out) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = a[i][j] - b[i][j];
}

void DtDcmScale(DtDcm const& a, double s, DtDcm& out) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = a[i][j] * s;
}

void DtDcmTranspose(DtDcm const& a, DtDcm& out) {
  // Writing straight into out would overwrite elements still to be read when out is the same
  // matrix as a.
  DtDcm t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = a[j][i];
  out = t;
}

double DtDcmDeterminant(DtDcm const& a) {
  return a[0][0] * a[1][1] * a[2][2] + a[0][1] * a[1][2] * a[2][0] + a[0][2] * a[1][0] * a[2][1] -
         a[0][0] * a[1][2] * a[2][1] - a[0][1] * a[1][0] * a[2][2] - a[0][2] * a[1][1] * a[2][0];
}

// Yields the signed cofactors in their original places, without the transpose; DtDcmInverse
// applies that step itself.
void DtDcmAdjugate(DtDcm const& a, DtDcm& out) {
  DtDcm c;
  c[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  c[0][1] = -(a[1][0] * a[2][2] - a[1][2] * a[2][0]);
  c[0][2] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  c[1][0] = -(a[0][1] * a[2][2] - a[0][2] * a[2][1]);
  c[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
  c[1][2] = -(a[0][0] * a[2][1] - a[0][1] * a[2][0]);
  c[2][0] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
  c[2][1] = -(a[0][0] * a[1][2] - a[0][2] * a[1][0]);
  c[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
  out = c;
}

// The determinant must not be zero, since the last step divides by it. For diag(2, 4, 5) it is 40,
// the cofactors are 20, 10 and 8, and the result is diag(0.5, 0.25, 0.2).
void DtDcmInverse(DtDcm const& a, DtDcm& out) {
  // The determinant is taken first so that the input may also be the output.
  double const det = DtDcmDeterminant(a);
  DtDcm c;
  DtDcmAdjugate(a, c);
  DtDcmTranspose(c, out);
  DtDcmScale(out, 1.0 / det, out);
}

void DtDcmDcmMul(DtDcm const& a, DtDcm const& b, DtDcm& out) { DtMM_Mult(a, b, out, DtMultPlain); }

// Multiplies a by b with either one optionally transposed on the fly, and returns the trace of the
// product, which DtDcmDcmMul discards.
double DtMM_Mult(DtDcm const& a, DtDcm const& b, DtDcm& out, generic_mm_multflag flag) {
  DtDcm t;
  double trace = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double s;
      switch (flag) {
        case DtMultPlain:
          s = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
          break;
        case DtMultTransposeA:
          s = a[0][i] * b[0][j] + a[1][i] * b[1][j] + a[2][i] * b[2][j];
          break;
        case DtMultTransposeB:
          s = a[i][0] * b[j][0] + a[i][1] * b[j][1] + a[i][2] * b[j][2];
          break;
        // Any flag value other than the three above means that both inputs are transposed.
        default:
          s = a[0][i] * b[j][0] + a[1][i] * b[j][1] + a[2][i] * b[j][2];
          break;
      }
      t[i][j] = s;
    }
    trace += t[i][i];
  }
  out = t;
  return trace;
}

// Treats v as a column. All three sums are finished before out is written, so out may be v itself.
void DtDcmVecMul(DtDcm const& m, DtVector64 const& v, DtVector64& out) {
  double const x = m[0][0] * v.x() + m[0][1] * v.y() + m[0][2] * v.z();
  double const y = m[1][0] * v.x() + m[1][1] * v.y() + m[1][2] * v.z();
  double const z = m[2][0] * v.x() + m[2][1] * v.y() + m[2][2] * v.z();
  out.setAll(x, y, z);
}

void DtDcmVecMul(DtDcm const& m, DtVector32 const& v, DtVector32& out) {
  DtVector64 r;
  DtDcmVecMul(m, DtVector32To64(v), r);
  out = DtVector64To32(r);
}

// Treats v as a row, which equals multiplying by the transpose of m. For a rotation matrix this
// undoes DtDcmVecMul.
void DtVecDcmMul(DtVector64 const& v, DtDcm const& m, DtVector64& out) {
  double const x = v.x() * m[0][0] + v.y() * m[1][0] + v.z() * m[2][0];
  double const y = v.x() * m[0][1] + v.y() * m[1][1] + v.z() * m[2][1];
  double const z = v.x() * m[0][2] + v.y() * m[1][2] + v.z() * m[2][2];
  out.setAll(x, y, z);
}

void DtVecDcmMul(DtVector32 const& v, DtDcm const& m, DtVector32& out) {
  DtVector64 r;
  DtVecDcmMul(DtVector32To64(v), m, r);
  out = DtVector64To32(r);
}

// Outer product: row i is b scaled by a[i], so the result has rank one at most.
void DtVV_Product(DtVector64 const& a, DtVector64 const& b, DtDcm& m) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = a[i] * b[j];
}

void DtVV_Product(DtVector32 const& a, DtVector32 const& b, DtDcm& m) {
  DtVV_Product(DtVector32To64(a), DtVector32To64(b), m);
}

// Multiplying a vector w by this matrix gives the cross product v x w, in that order.
void DtCreateCross(DtVector64 const& v, DtDcm& m) { m = DtDcm(0, -v.z(), v.y(), v.z(), 0, -v.x(), -v.y(), v.x(), 0); }

void DtCreateCross(DtVector32 const& v, DtDcm& m) { DtCreateCross(DtVector32To64(v), m); }

bool DtDcmCheck(DtDcm const& m) { return m.isOrthonormal(); }

// A null label prints as an empty first line.
void DtDcmDump(char const* label, DtDcm const& m) {
  DtInfo("%s\n%lf %lf %lf\n%lf %lf %lf\n%lf %lf %lf\n", label ? label : "", m[0][0], m[0][1], m[0][2], m[1][0], m[1][1],
         m[1][2], m[2][0], m[2][1], m[2][2]);
}

}  // namespace QORRti
