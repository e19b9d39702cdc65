/*
 * Checks the 3x3 matrix functions against hand-worked results, nearly all from one shared constant
 * matrix. Expected values are exact where the inputs are small whole numbers, and otherwise carry
 * a small tolerance. Several tests pass the same object as input and output, since callers may do
 * that. The dump test reads the printed text back through CaptureNotify, which must be in scope
 * before anything is printed.
 */
#include <QOR/matrix/dcm.h>
#include <gtest/gtest.h>

#include <cmath>

#include "captureNotify.h"

using namespace QORRti;

namespace {
// The last element is 10, not 9, so that the matrix can be inverted: 1*(50-48) - 2*(40-42) +
// 3*(32-35) = -3. With 9 the determinant would be 0.
DtDcm const kA(1, 2, 3, 4, 5, 6, 7, 8, 10);

void expectMatrixNear(DtDcm const& got, DtDcm const& want, double tol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(got[i][j], want[i][j], tol) << "element " << i << "," << j;
}
}  // namespace

TEST(Dcm, ConstructionIsRowMajor) {
  EXPECT_EQ(kA[0][2], 3.0);
  EXPECT_EQ(kA[2][1], 8.0);
  DtDcm z;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(z[i], DtVector64(0, 0, 0));
  DtDcm id;
  DtDcmIdentInit(id);
  expectMatrixNear(id, DtDcm::identity(), 0);
  DtDcmInit(id);
  expectMatrixNear(id, DtDcm::zero(), 0);
}

TEST(Dcm, ProductTraceAndTransposeFlags) {
  // The trace of A*A is 30 + 81 + 169 = 280. With one factor transposed it becomes the sum of the
  // squared elements, 1 + 4 + 9 + ... + 64 + 100 = 304. The value 7 is outside the named flags and
  // is expected to act like DtMultTransposeBoth.
  struct Case {
    generic_mm_multflag flag;
    double trace;
  } const cases[] = {{DtMultPlain, 280},
                     {DtMultTransposeA, 304},
                     {DtMultTransposeB, 304},
                     {DtMultTransposeBoth, 280},
                     {static_cast<generic_mm_multflag>(7), 280}};
  DtDcm aa, aaT;
  DtMM_Mult(kA, kA, aa, DtMultPlain);
  DtDcmTranspose(aa, aaT);
  for (auto const& c : cases) {
    DtDcm out;
    EXPECT_DOUBLE_EQ(DtMM_Mult(kA, kA, out, c.flag), c.trace) << "flag " << c.flag;
    // Transposing both factors gives the transpose of A*A, which has the same trace as A*A. The
    // trace alone can't tell the two apart, so the elements are compared too.
    if (c.flag == DtMultTransposeBoth || c.flag == 7) expectMatrixNear(out, aaT, 0);
  }
  // Output aliased with either input gives the same result.
  DtDcm a1 = kA, b1 = kA;
  DtDcmDcmMul(a1, kA, a1);
  DtMM_Mult(kA, b1, b1, DtMultPlain);
  expectMatrixNear(a1, aa, 0);
  expectMatrixNear(b1, aa, 0);
}

TEST(Dcm, CofactorsDeterminantAndInverse) {
  DtDcm adj;
  DtDcmAdjugate(kA, adj);
  // The adjugate is the transposed cofactor matrix. Element [0][1] is therefore the cofactor of
  // [1][0]: -(2*10 - 3*8) = 4.
  expectMatrixNear(adj, DtDcm(2, 2, -3, 4, -11, 6, -3, 6, -3), 1e-12);
  EXPECT_DOUBLE_EQ(DtDcmDeterminant(kA), -3.0);
  DtDcm inv;
  DtDcmInverse(kA, inv);
  expectMatrixNear(
      inv, DtDcm(2 / -3.0, 4 / -3.0, -3 / -3.0, 2 / -3.0, -11 / -3.0, 6 / -3.0, -3 / -3.0, 6 / -3.0, -3 / -3.0), 1e-12);
  DtDcm product;
  DtDcmDcmMul(kA, inv, product);
  expectMatrixNear(product, DtDcm::identity(), 1e-12);

  // An inverse that wrote elements before it had read all of the input would fail here.
  DtDcm self = kA;
  DtDcmInverse(self, self);
  expectMatrixNear(self, inv, 1e-12);

  DtDcm singular;
  // A zero determinant is not reported by an exception; the caller gets non-finite elements and
  // has to test for them.
  DtDcmInverse(DtDcm::zero(), singular);
  EXPECT_FALSE(std::isfinite(singular[0][0]));

  EXPECT_DOUBLE_EQ(DtDcmDeterminant(DtDcm::identity()), 1.0);
  EXPECT_DOUBLE_EQ(DtDcmDeterminant(DtDcm(0, 1, 0, 1, 0, 0, 0, 0, 1)), -1.0);
}

TEST(Dcm, OrthonormalityNeedsOrthogonalRows) {
  double const a = std::sqrt(0.5);
  // The last case has determinant -1, so a reflection counts as orthonormal too. Twice the
  // identity fails because its rows, though orthogonal, have length 2.
  struct Case {
    DtDcm m;
    bool orthonormal;
  } const cases[] = {
      {DtDcm::identity(), true},
      {DtDcm(2, 0, 0, 0, 2, 0, 0, 0, 2), false},
      // Rows and columns of unit length but not orthogonal: no rotation.
      {DtDcm(a, a, 0, a, a, 0, 0, 0, 1), false},
      {DtDcm(a, -a, 0, a, a, 0, 0, 0, 1), true},
      {DtDcm(0, 1, 0, 1, 0, 0, 0, 0, 1), true},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(c.m.isOrthonormal(), c.orthonormal);
    EXPECT_EQ(DtDcmCheck(c.m), c.orthonormal);
  }
}

TEST(Dcm, MatrixVectorProducts) {
  DtDcm const r(0, -1, 0, 1, 0, 0, 0, 0, 1);
  DtVector64 out;
  DtDcmVecMul(r, DtVector64(1, 0, 0), out);
  EXPECT_EQ(out, DtVector64(0, 1, 0));
  // Here the vector is a row on the left, so (1, 0, 0) picks out the first row of r, (0, -1, 0).
  // With the vector on the right it picks the first column, (0, 1, 0).
  DtVecDcmMul(DtVector64(1, 0, 0), r, out);
  EXPECT_EQ(out, DtVector64(0, -1, 0));
  DtVector64 v(1, 0, 0);
  DtDcmVecMul(r, v, v);
  EXPECT_EQ(v, DtVector64(0, 1, 0)) << "in place";
  DtVector32 v32(1, 0, 0);
  DtVecDcmMul(v32, r, v32);
  EXPECT_EQ(v32, DtVector32(0, -1, 0));

  DtDcm cross;
  // Multiplying by this matrix is the cross product with (1, 2, 3) on the left: (2*6 - 3*5, 3*4 -
  // 1*6, 1*5 - 2*4) = (-3, 6, -3).
  DtCreateCross(DtVector64(1, 2, 3), cross);
  DtDcmVecMul(cross, DtVector64(4, 5, 6), out);
  EXPECT_EQ(out, DtVector64(-3, 6, -3));

  DtDcm outer;
  DtVV_Product(DtVector64(1, 2, 3), DtVector64(4, 5, 6), outer);
  expectMatrixNear(outer, DtDcm(4, 5, 6, 8, 10, 12, 12, 15, 18), 0);
}

TEST(Dcm, ElementwiseHelpers) {
  DtDcm const src(2, 3, 4, 5, 6, 7, 8, 9, 10);
  DtDcm out;
  // A third argument of 1 replaces the diagonal with ones, while 0 copies the source unchanged.
  DtM_Init(src, out, 1);
  expectMatrixNear(out, DtDcm(1, 3, 4, 5, 1, 7, 8, 9, 1), 0);
  DtM_Init(src, out, 0);
  expectMatrixNear(out, src, 0);
  DtSetSym(out, 1, 2, 3, 4, 5, 6);
  expectMatrixNear(out, DtDcm(1, 2, 3, 2, 4, 5, 3, 5, 6), 0);
  DtDcmAdd(src, src, out);
  DtDcmSub(out, src, out);
  expectMatrixNear(out, src, 0);
  DtDcmScale(src, 0.5, out);
  EXPECT_EQ(out[2][2], 5.0);

  // Ties the constant table to DtCreateCross: slice i must equal the cross matrix of axis i. For
  // the x axis that means -1 at [1][2] and 1 at [2][1].
  double slices[3][3][3];
  for (int i = 0; i < 3; ++i) {
    DtDcm c;
    DtCreateCross(i == 0 ? vec_i : i == 1 ? vec_j : vec_k, c);
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) slices[i][j][k] = c[j][k];
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(DtLevi_Civita[i][j][k], slices[i][j][k]);
}

TEST(Dcm, Dumps) {
  CaptureNotify info(DtInfo, 2);
  DtDcmDump("R", DtDcm::identity());
  EXPECT_EQ(info.text(), "R\n1.000000 0.000000 0.000000\n0.000000 1.000000 0.000000\n0.000000 0.000000 1.000000\n");
  // The second capture starts with empty text, so it shows just the second dump. It is destroyed
  // first and puts back level 2, then the outer one restores the level from before the test.
  CaptureNotify again(DtInfo, 2);
  DtDcm(1, 2, 3, 4, 5, 6, 7, 8, 9).print();
  EXPECT_EQ(again.text(),
            "{1.000000, 2.000000, 3.000000}\n{4.000000, 5.000000, 6.000000}\n{7.000000, 8.000000, 9.000000}\n");
}
