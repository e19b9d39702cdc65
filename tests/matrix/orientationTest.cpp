/*
 * Checks that Euler angles, quaternions and rotation matrices describe the same orientation and
 * convert into each other. A matrix built from angles goes from body to reference, while one built
 * from a quaternion goes from reference to body, so comparing them needs a transpose. One worked
 * set of angles anchors the numbers, and round trips cover further ones. The remaining tests deal
 * with angles outside the extracted ranges, pitch at 90 degrees, rounding beyond 1 and the text
 * output.
 */
#include <QOR/matrix/orientation.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "captureNotify.h"

using namespace QORRti;

namespace {
double const kPi = 3.141592653589793;
double deg(double d) { return d * kPi / 180; }

void expectMatrixNear(DtDcm const& got, DtDcm const& want, double tol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(got[i][j], want[i][j], tol) << "element " << i << "," << j;
}

// The order is psi (heading), theta (pitch), phi (roll).
DtTaitBryan const kAngles(deg(30), deg(20), deg(10));
// Body to reference, rounded to six decimals, which is why comparisons with it allow 5e-7. For
// example, [0][0] is cos 30 * cos 20 = 0.813798 and [2][0] is -sin 20 = -0.342020.
DtDcm const kAnglesMatrix(0.813798, -0.440970, 0.378522, 0.469846, 0.882564, 0.018028, -0.342020, 0.163176, 0.925417);
}  // namespace

TEST(Orientation, WorkedAnglesGiveQuaternionAndMatrix) {
  DtQuaternion const q(kAngles);
  // Built from half angles: cos 15 * cos 10 * cos 5 + sin 15 * sin 10 * sin 5 = 0.947632 +
  // 0.003917 = 0.951549.
  EXPECT_NEAR(q.w(), 0.951549, 5e-7);
  EXPECT_NEAR(q.x(), 0.038135, 5e-7);
  EXPECT_NEAR(q.y(), 0.189308, 5e-7);
  EXPECT_NEAR(q.z(), 0.239298, 5e-7);

  expectMatrixNear(DtDcm(kAngles), kAnglesMatrix, 5e-7);
  DtDcm viaFunction;
  DtTbToMat(kAngles, viaFunction);
  expectMatrixNear(viaFunction, DtDcm(kAngles), 0);
  DtEuler_to_BodyToRef(kAngles, viaFunction);
  expectMatrixNear(viaFunction, DtDcm(kAngles), 0);

  // The quaternion's matrix is reference to body: the transpose.
  DtDcm transposed;
  DtDcmTranspose(kAnglesMatrix, transposed);
  expectMatrixNear(DtDcm(q), transposed, 5e-7);
  DtDcm refToBody;
  DtEuler_to_RefToBody(kAngles, refToBody);
  expectMatrixNear(refToBody, DtDcm(q), 1e-15);
  DtDcmFromQuaternion(refToBody, &q);
  expectMatrixNear(refToBody, DtDcm(q), 0);
}

TEST(Orientation, AnglesSurviveTheRoundTrips) {
  // The braces matter: with parentheses the line would declare a function instead of an object.
  DtTaitBryan const back(DtQuaternion{kAngles});
  EXPECT_NEAR(back.psi(), kAngles.psi(), 1e-12);
  EXPECT_NEAR(back.theta(), kAngles.theta(), 1e-12);
  EXPECT_NEAR(back.phi(), kAngles.phi(), 1e-12);

  // Pitch stays within 90 degrees either way, and heading and roll within 180. Outside those
  // ranges extraction returns a different triple for the same rotation, and the direct comparison
  // would fail.
  DtTaitBryan const table[] = {{0.1, 0.2, 0.3}, {-2.5, -1.2, 3.0}, {3.0, 1.5, -3.0}, {-0.3, 0.0, 0.0}};
  for (auto const& tb : table) {
    DtTaitBryan out;
    DtBodyToRef_to_Euler(DtDcm(tb), &out);
    EXPECT_NEAR(out.psi(), tb.psi(), 1e-9);
    EXPECT_NEAR(out.theta(), tb.theta(), 1e-9);
    EXPECT_NEAR(out.phi(), tb.phi(), 1e-9);
    DtDcm rtb;
    DtEuler_to_RefToBody(tb, rtb);
    DtRefToBody_to_Euler(rtb, &out);
    EXPECT_NEAR(out.psi(), tb.psi(), 1e-9);
    EXPECT_NEAR(out.phi(), tb.phi(), 1e-9);
    // With the identity as the frame rotation the angles must come back unchanged.
    DtEulerToEuler(tb, DtDcm::identity(), &out);
    EXPECT_NEAR(out.theta(), tb.theta(), 1e-9);
    EXPECT_NEAR(out.psi(), tb.psi(), 1e-9);
  }
}

TEST(Orientation, HeadingOfNinetyDegreesTurnsBodyXToReferenceY) {
  expectMatrixNear(DtDcm(DtTaitBryan(kPi / 2, 0, 0)), DtDcm(0, -1, 0, 1, 0, 0, 0, 0, 1), 1e-15);
}

TEST(Orientation, ExtractedAnglesStayInTheirRanges) {
  DtTaitBryan out;
  // Heading comes back between -180 and 180 degrees: 200 - 360 = -160.
  DtBodyToRef_to_Euler(DtDcm(DtTaitBryan(deg(200), 0, 0)), &out);
  EXPECT_NEAR(out.psi(), deg(-160), 1e-12);

  // Pitch can't exceed 90 degrees, so 100 comes back as 80 with heading and roll both turned by
  // 180. Plus and minus pi are the same turn, so the checks below compare absolute values.
  DtBodyToRef_to_Euler(DtDcm(DtTaitBryan(0, deg(100), 0)), &out);
  EXPECT_NEAR(out.theta(), deg(80), 1e-12);
  // acos near -1 amplifies rounding to about 1e-7.
  EXPECT_NEAR(std::fabs(out.psi()), kPi, 2e-7);
  EXPECT_NEAR(std::fabs(out.phi()), kPi, 2e-7);
}

TEST(Orientation, PitchNearNinetyDegreesLocksHeadingAndRoll) {
  DtTaitBryan out;
  // At a pitch of +90 degrees heading and roll turn about the same axis, and just their difference
  // can be recovered. Roll is set to 0 and heading takes all of it: 0.3 - 0.2 = 0.1.
  DtBodyToRef_to_Euler(DtDcm(DtTaitBryan(0.3, kPi / 2, 0.2)), &out);
  EXPECT_NEAR(out.psi(), 0.1, 1e-9);
  EXPECT_NEAR(out.theta(), kPi / 2, 1e-7);
  EXPECT_EQ(out.phi(), 0.0);

  DtBodyToRef_to_Euler(DtDcm(DtTaitBryan(0.3, kPi / 2 - 5e-7, 0.2)), &out);
  EXPECT_EQ(out.phi(), 0.0) << "within about 1e-6 rad of the pole the locked branch is taken";
  EXPECT_NEAR(out.psi(), 0.1, 1e-6);

  // At 2e-6 rad from the pole the normal branch applies again and roll is extracted separately.
  // Together with the 5e-7 case this brackets the switch-over.
  DtBodyToRef_to_Euler(DtDcm(DtTaitBryan(0.3, kPi / 2 - 2e-6, 0.2)), &out);
  EXPECT_NE(out.phi(), 0.0);

  DtBodyToRef_to_Euler(DtDcm(DtTaitBryan(0.3, -kPi / 2, 0.2)), &out);
  EXPECT_NEAR(out.theta(), -kPi / 2, 1e-7);
  EXPECT_EQ(out.phi(), 0.0);
}

TEST(Orientation, ClampedInverseTrigNeverGivesNaN) {
  // Rounding can push a matrix element slightly beyond 1, where the standard functions return NaN.
  // These versions clamp the argument to -1..1 first, so even -1.5 gives -pi/2. The qualifier
  // tells them apart from the C library functions of the same name.
  EXPECT_DOUBLE_EQ(QORRti::asinl(1.0000001), kPi / 2);
  EXPECT_DOUBLE_EQ(QORRti::asinl(-1.5), -kPi / 2);
  EXPECT_DOUBLE_EQ(QORRti::acosl(1.0000001), 0.0);
  EXPECT_DOUBLE_EQ(QORRti::acosl(-1.0000001), kPi);
  EXPECT_DOUBLE_EQ(QORRti::acosl(0.5), std::acos(0.5));
}

TEST(Quaternion, ProductAndScale) {
  DtQuaternion const i(0, 1, 0, 0), j(0, 0, 1, 0);
  DtQuaternion out;
  // The order of the factors matters: i * j = k, but j * i = -k.
  DtQuatQuatMul(&out, &i, &j);
  EXPECT_EQ(out.w(), 0.0);
  EXPECT_EQ(out.z(), 1.0);
  DtQuatQuatMul(&out, &j, &i);
  EXPECT_EQ(out.z(), -1.0);
  DtQuaternion a = i;
  // The output is also the first factor, so the product must be complete before any component is
  // overwritten.
  DtQuatQuatMul(&a, &a, &j);
  EXPECT_EQ(a.z(), 1.0) << "output aliased with an input";
  EXPECT_EQ(a.x(), 0.0);

  DtQuaternion const q(1, 2, 3, 4);
  DtQuatScale(&out, &q, 0.5);
  EXPECT_EQ(out.w(), 0.5);
  EXPECT_EQ(out.x(), 1.0);
  EXPECT_EQ(out.y(), 1.5);
  EXPECT_EQ(out.z(), 2.0);

  // Composition of half-angle quaternions matches the angle construction.
  DtQuaternion const qz(DtTaitBryan(kAngles.psi(), 0, 0)), qy(DtTaitBryan(0, kAngles.theta(), 0)),
      qx(DtTaitBryan(0, 0, kAngles.phi()));
  DtQuaternion t, composed;
  // Heading, pitch, roll from left to right is the order the angle constructor implies; another
  // order would give a different rotation.
  DtQuatQuatMul(&t, &qz, &qy);
  DtQuatQuatMul(&composed, &t, &qx);
  DtQuaternion const direct(kAngles);
  EXPECT_NEAR(composed.w(), direct.w(), 1e-15);
  EXPECT_NEAR(composed.x(), direct.x(), 1e-15);
  EXPECT_NEAR(composed.y(), direct.y(), 1e-15);
  EXPECT_NEAR(composed.z(), direct.z(), 1e-15);
}

TEST(Quaternion, DefaultIsZeroAndGivesIdentityMatrix) {
  DtQuaternion const q;
  EXPECT_EQ(q.w(), 0.0);
  EXPECT_EQ(q.x(), 0.0);
  // The zero quaternion is not a rotation, yet its matrix must be the identity. A diagonal
  // computed as w*w + x*x - y*y - z*z would give 0 here, while 1 - 2*(y*y + z*z) gives 1.
  expectMatrixNear(DtDcm(q), DtDcm::identity(), 0);
}

TEST(Quaternion, TextForms) {
  std::ostringstream out;
  out << DtQuaternion(1, 0, 0, 0);
  // The stream form uses default number formatting and has no space after "w=", unlike the other
  // components. The string form below has six decimals. Both are compared character by character.
  EXPECT_EQ(out.str(), "[ w=1 x= 0 y= 0 z= 0 ]");
  EXPECT_STREQ(DtQuaternion(1, 0, 0, 0).string().c_str(), "[1.000000, 0.000000, 0.000000, 0.000000]");
  std::ostringstream angles;
  angles << DtTaitBryan(0.5, 0.25, 0);
  EXPECT_EQ(angles.str(), "[ Psi= 0.5 Theta= 0.25 Phi= 0 ]");

  // Must be constructed before the dump, because it raises the notify level and attaches the
  // printer that collects the text.
  CaptureNotify info(DtInfo, 2);
  DtQuaternion const q(1, 0, 0, 0);
  DtQuaternionDump(&q);
  EXPECT_EQ(info.text(), "[1.000000, 0.000000, 0.000000, 0.000000]\n");
}
