#pragma once

#include <QOR/matrix/vector.h>

namespace QORRti {

class DtTaitBryan;
class DtQuaternion;

// Selects which operands of DtMM_Mult are transposed; any other value behaves as DtMultTransposeBoth.
enum generic_mm_multflag : int { DtMultPlain = 0, DtMultTransposeA = 1, DtMultTransposeB = 2, DtMultTransposeBoth = 3 };

// A 3x3 matrix of doubles held as three row vectors; element (i, j) is component j of row i.
class DtDcm {
 public:
  constexpr DtDcm() : myRows{} {}
  constexpr DtDcm(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
                  double m22)
      : myRows{DtVector64(m00, m01, m02), DtVector64(m10, m11, m12), DtVector64(m20, m21, m22)} {}
  constexpr DtDcm(DtDcm const&) = default;
  DtDcm& operator=(DtDcm const&) = default;
  // The body-to-reference matrix of the angles.
  explicit DtDcm(DtTaitBryan const& tb);
  // The reference-to-body matrix of the quaternion.
  explicit DtDcm(DtQuaternion const& q);

  // Rows 0, 1 or 2; nothing checks the index.
  DtVector64 const& operator[](int i) const { return myRows[i]; }
  DtVector64& operator[](int i) { return myRows[i]; }

  void setToZero() {
    myRows[0].setToZero();
    myRows[1].setToZero();
    myRows[2].setToZero();
  }
  // Every row and column of unit length and the rows mutually orthogonal.
  bool isOrthonormal() const;
  // The rows on the information stream.
  void print() const;

  static DtDcm const& zero();
  static DtDcm const& identity();

 private:
  DtVector64 myRows[3];
};

extern DtDcm const theDcmZero;
extern DtDcm const theDcmIdentity;

// Slice i is the cross-product matrix of the i-th unit vector.
extern double const DtLevi_Civita[3][3][3];

void DtDcmInit(DtDcm& m);
void DtDcmIdentInit(DtDcm& m);
void DtDcmCopy(DtDcm const& src, DtDcm& dst);
// Copies, then with a non-zero flag sets the diagonal to 1.
void DtM_Init(DtDcm const& src, DtDcm& dst, int flag);
void DtSetSym(DtDcm& m, double a, double b, double c, double d, double e, double f);
void DtDcmAdd(DtDcm const& a, DtDcm const& b, DtDcm& out);
void DtDcmSub(DtDcm const& a, DtDcm const& b, DtDcm& out);
void DtDcmScale(DtDcm const& a, double s, DtDcm& out);
void DtDcmTranspose(DtDcm const& a, DtDcm& out);
double DtDcmDeterminant(DtDcm const& a);
// The cofactors, not transposed.
void DtDcmAdjugate(DtDcm const& a, DtDcm& out);
// No singularity test: a singular matrix gives non-finite elements.
void DtDcmInverse(DtDcm const& a, DtDcm& out);
void DtDcmDcmMul(DtDcm const& a, DtDcm const& b, DtDcm& out);
// Returns the trace of the product.
double DtMM_Mult(DtDcm const& a, DtDcm const& b, DtDcm& out, generic_mm_multflag flag);
void DtDcmVecMul(DtDcm const& m, DtVector64 const& v, DtVector64& out);
void DtDcmVecMul(DtDcm const& m, DtVector32 const& v, DtVector32& out);
void DtVecDcmMul(DtVector64 const& v, DtDcm const& m, DtVector64& out);
void DtVecDcmMul(DtVector32 const& v, DtDcm const& m, DtVector32& out);
void DtVV_Product(DtVector64 const& a, DtVector64 const& b, DtDcm& m);
void DtVV_Product(DtVector32 const& a, DtVector32 const& b, DtDcm& m);
void DtCreateCross(DtVector64 const& v, DtDcm& m);
void DtCreateCross(DtVector32 const& v, DtDcm& m);
bool DtDcmCheck(DtDcm const& m);
void DtDcmDump(char const* label, DtDcm const& m);

}  // namespace QORRti
