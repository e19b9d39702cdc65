/*
 * Checks the functions that build, repair and compare 3 by 3 rotation matrices, mostly against
 * matrices written out element by element. Single-axis rotations come first and then serve as
 * known input for the tests of rates, relative angle and relative axis. An invalid axis is tried
 * in two ways: in a child process that is expected to exit, and in this process with an abort
 * function that returns. The second way changes process-wide settings, so it has to put the old
 * abort function back.
 */
#include <QOR/matrix/rotation.h>
#include <QOR/qzutil/qzFatal.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>

#include <cmath>

#include "captureNotify.h"

using namespace QORRti;

namespace {
double const kPi = 3.141592653589793;

// A tolerance of 0 asks for exact equality of all nine elements.
void expectMatrixNear(DtDcm const& got, DtDcm const& want, double tol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(got[i][j], want[i][j], tol) << "element " << i << "," << j;
}
}  // namespace

TEST(Rotation, FrameAndVectorRotationsAreTransposes) {
  DtDcm frame, vector;
  // Turning the frame by 90 degrees about z gives the first row (0, 1, 0); turning a vector by the
  // same angle gives (0, -1, 0). Mixing up the two conventions reverses the rotation.
  DtDcmRotInit(frame, kPi / 2, 2);
  expectMatrixNear(frame, DtDcm(0, 1, 0, -1, 0, 0, 0, 0, 1), 1e-15);
  DtRotate(vector, DtVector64(0, 0, 1), kPi / 2);
  expectMatrixNear(vector, DtDcm(0, -1, 0, 1, 0, 0, 0, 0, 1), 1e-15);
  DtRotate(vector, DtVector32(0, 0, 1), kPi / 2);
  expectMatrixNear(vector, DtDcm(0, -1, 0, 1, 0, 0, 0, 0, 1), 1e-7);

  // The axis has to be of unit length: 0.36 + 0.64 = 1. DtDcmForm follows the vector convention,
  // so it must agree with DtRotate, and it also hands back the sine and cosine it used.
  double const axis[3] = {0.6, 0, 0.8};
  double s, c;
  DtDcm formed, rotated;
  DtDcmForm(axis, 0.7, formed, &s, &c);
  EXPECT_DOUBLE_EQ(s, std::sin(0.7));
  EXPECT_DOUBLE_EQ(c, std::cos(0.7));
  DtRotate(rotated, DtVector64(0.6, 0, 0.8), 0.7);
  expectMatrixNear(formed, rotated, 1e-15);
  EXPECT_TRUE(formed.isOrthonormal());
}

TEST(Rotation, AxisRotationsPlaceTheSineByAxis) {
  double const a = 0.4, s = std::sin(a), c = std::cos(a);
  // The sine above the diagonal is positive for axes 0 and 2 but negative for axis 1, which is
  // easy to get wrong when editing one of the builders.
  struct Case {
    int axis;
    DtDcm want;
  } const cases[] = {
      {0, DtDcm(1, 0, 0, 0, c, s, 0, -s, c)},
      {1, DtDcm(c, 0, -s, 0, 1, 0, s, 0, c)},
      {2, DtDcm(c, s, 0, -s, c, 0, 0, 0, 1)},
  };
  for (auto const& k : cases) {
    DtDcm m, m2, m3;
    DtDcmRotInit(m, a, k.axis);
    expectMatrixNear(m, k.want, 1e-15);
    // Sine and cosine are given, so they have to be stored unchanged and no rounding is allowed
    // for.
    DtDcmTrigInit(m3, s, c, k.axis);
    expectMatrixNear(m3, k.want, 0);
    // This form derives the cosine from the sine and cannot know its sign. It matches here because
    // the cosine of 0.4 is positive.
    DtDcmRotInit2(m2, s, k.axis);
    expectMatrixNear(m2, k.want, 1e-15);
  }
  DtDcm m;
  // sqrt(1 - 0.36) = 0.8. A sine of 1.2 gives 1 - 1.44 = -0.44, which would be NaN without the
  // absolute value.
  DtDcmRotInit2(m, 0.6, 2);
  EXPECT_DOUBLE_EQ(m[0][0], 0.8);
  DtDcmRotInit2(m, 1.2, 2);
  EXPECT_DOUBLE_EQ(m[0][0], std::sqrt(0.44)) << "absolute value under the root";
}

// The fatal stream writes to standard output; the child sends it to standard error for the matcher.
#define EXPECT_FATAL(statement, text)                   \
  EXPECT_EXIT(                                          \
      {                                                 \
        DtFatal.attachPrinter(&DtStandardErrorConsole); \
        statement;                                      \
      },                                                \
      ::testing::ExitedWithCode(255), text)

// Each statement runs in a child process, so ending it does not end the test run. The expected
// texts are regular expressions, hence the escaped parentheses and full stops.
TEST(RotationDeathTest, InvalidAxisEndsTheProcess) {
  DtDcm m;
  EXPECT_FATAL(DtDcmRotInit(m, 0.1, 3), "FATAL ERROR.*: PANIC: dcm_rot_init\\(\\): Axis variable unknown\\.");
  EXPECT_FATAL(DtDcmRotInit2(m, 0.1, -1), "PANIC: dcm_rot_init\\(\\): Axis unknown");
  EXPECT_FATAL(DtDcmTrigInit(m, 0.1, 0.9, 5), "PANIC: dcm_trig_init\\(\\) Axis variable unknown\\.");
  EXPECT_FATAL(DtDcmFixMatrix(m, 4), "PANIC -- impossible axis detected in fix matrix");
}

TEST(Rotation, RateOverATimeStep) {
  // 2 radians per second for 0.25 seconds is a turn of 0.5 radians. The rate keeps its axis in
  // single precision, so the match is held to 1e-7.
  DtDirectedRotRate const rate = DtDirectRotRate(DtVector64(0, 0, 2));
  DtDcm fromRate, direct;
  DtMakeRotationDcm(rate, 0.25, fromRate);
  DtDcmRotInit(direct, 0.5, 2);
  expectMatrixNear(fromRate, direct, 1e-7);

  // Without rotation there is no axis; zero is returned instead of the NaN of a division by the
  // magnitude.
  DtDirectedRotRate const zero = DtDirectRotRate(DtVector64(0, 0, 0));
  EXPECT_EQ(zero.magnitude(), 0.0);
  EXPECT_EQ(zero.axis(), DtVector32(0, 0, 0));
  DtDirectedRotRate const r = DtDirectRotRate(DtVector32(0, 3, 4));
  EXPECT_DOUBLE_EQ(r.magnitude(), 5.0);
  EXPECT_FLOAT_EQ(r.axis().y(), 0.6f);
  EXPECT_FLOAT_EQ(r.axis().z(), 0.8f);
  // Magnitudes 50 and 5 share the axis (0, 0.6, 0.8), so equality says nothing about how fast the
  // two rotate.
  DtDirectedRotRate const fromVec(DtVector32(0, 30, 40));
  EXPECT_DOUBLE_EQ(fromVec.magnitude(), 50.0);
  EXPECT_TRUE(fromVec == r) << "only the axes are compared";
  EXPECT_FALSE(fromVec != r);
  EXPECT_EQ(DtDirectedRotRate(DtVector32(0, 0, 0)).axis(), DtVector32(0, 0, 0));
}

TEST(Rotation, LevelFrame) {
  DtDcm m;
  // The given direction becomes the middle row and the first row stays horizontal. Straight up
  // leaves the horizontal direction undetermined, and the next case pins (1, 0, 0) for it.
  DtDcmLevelInit(m, DtVector64(0, 1, 0));
  expectMatrixNear(m, DtDcm::identity(), 0);
  DtDcmLevelInit(m, DtVector64(0, 0, 1));
  expectMatrixNear(m, DtDcm(1, 0, 0, 0, 0, 1, 0, -1, 0), 0);
  double const r = std::sqrt(0.5);
  DtDcmLevelInit(m, DtVector32(r, r, 0));
  EXPECT_TRUE(m.isOrthonormal());
  // The direction must be of unit length. It is not normalized or reported, and the matrix then
  // holds NaN.
  DtDcmLevelInit(m, DtVector64(0, 0, 2));
  EXPECT_TRUE(std::isnan(m[2][2]));
}

TEST(Rotation, FixMatrixKeepsTheChosenRow) {
  // Row 1 keeps its direction and is scaled by its length, sqrt(9.01). The other two rows are
  // rebuilt to be perpendicular to it.
  DtDcm m(2, 0, 0, 0.1, 3, 0, 0, 0, 5);
  DtDcmFixMatrix(m, 1);
  double const len = std::sqrt(0.01 + 9);
  EXPECT_NEAR(m[1][0], 0.1 / len, 1e-15);
  EXPECT_NEAR(m[1][1], 3 / len, 1e-15);
  EXPECT_NEAR(m[0].dotProduct(m[1]), 0, 1e-15);
  EXPECT_NEAR(m[0].magnitudeSquared(), 1, 1e-15);
  EXPECT_NEAR(m[2][2], 1, 1e-15);
  EXPECT_TRUE(m.isOrthonormal());

  for (int axis = 0; axis < 3; ++axis) {
    DtDcm drifted;
    DtDcmRotInit(drifted, 0.3, 2);
    drifted[0][1] += 1e-3;
    drifted[2][0] += 2e-3;
    // Taken before the repair, which works in place. The kept row may itself be the drifted one,
    // and its direction must survive even then.
    DtVector64 keptDir = drifted[axis];
    DtVecNormalize(keptDir, keptDir);
    DtDcmFixMatrix(drifted, axis);
    EXPECT_TRUE(drifted.isOrthonormal()) << axis;
    // A determinant of 1 rules out a mirrored frame, which would pass the orthonormal check as
    // well.
    EXPECT_NEAR(DtDcmDeterminant(drifted), 1, 1e-12) << axis;
    EXPECT_TRUE(drifted[axis].approxEq(keptDir, 1e-15)) << axis;
  }
}

TEST(Rotation, BodyRatesToMatrixDerivative) {
  DtDcm out;
  // With the identity as input the result is the cross-product matrix of the rates, so the rate 3
  // about z appears as -3 in row 0 and 3 in row 1.
  DtBodyToMat(DtVector32(1, 2, 3), DtDcm::identity(), out);
  expectMatrixNear(out, DtDcm(0, -3, 2, 3, 0, -1, -2, 1, 0), 0);
}

TEST(Rotation, RelativeAngle) {
  DtDcm r;
  DtDcmRotInit(r, 0.3, 1);
  EXPECT_EQ(DtDcmDcmRotAngle(r, r, 1e-12), 0.0);
  for (int axis = 0; axis < 3; ++axis) {
    DtDcmRotInit(r, 0.3, axis);
    EXPECT_NEAR(DtDcmDcmRotAngle(DtDcm::identity(), r, 1e-12), 0.3, 1e-12);
  }
  DtDcmRotInit(r, kPi, 0);
  // At half a turn the arc cosine is very steep, so a rounding error near 1e-16 in the trace grows
  // to about 1e-8 in the angle.
  EXPECT_NEAR(DtDcmDcmRotAngle(DtDcm::identity(), r, 1e-12), kPi, 1e-7);
  EXPECT_DOUBLE_EQ(DtDcmDcmRotTrace(DtDcm::identity(), DtDcm::identity()), 3.0);
}

TEST(Rotation, RelativeAxis) {
  // Starts with values no result can have, so the zero expected for equal matrices shows that the
  // axis was really written.
  DtVector64 axis(9, 9, 9);
  {
    CaptureNotify info(DtInfo, 4);
    DtDcm r;
    DtDcmRotInit(r, 0.2, 0);
    DtDcmDcmRotAxis(r, r, axis);
    EXPECT_EQ(axis, DtVector64(0, 0, 0));
    EXPECT_EQ(info.text(), "");
  }
  DtDcm a;
  DtDcmRotInit(a, 0.3, 2);
  DtDcmDcmRotAxis(a, DtDcm::identity(), axis);
  EXPECT_TRUE(axis.approxEq(DtVector64(0, 0, 1), 1e-12));
  DtVector32 axis32;
  DtDcmDcmRotAxis(a, DtDcm::identity(), axis32);
  EXPECT_TRUE(axis32.approxEq(DtVector32(0, 0, 1), 1e-6));

  // A general rotation: the axis is recovered, whichever candidate the search settles on.
  DtDcm general;
  // A unit axis: 0.2304 + 0.36 + 0.4096 = 1. DtRotate turns vectors, so its matrix is transposed
  // to get the frame form used above. Either sign of the axis is accepted here.
  DtVector64 const u(0.48, 0.6, 0.64);
  DtRotate(general, u, 1.1);
  DtDcm frame;
  DtDcmTranspose(general, frame);
  DtDcmDcmRotAxis(frame, DtDcm::identity(), axis);
  EXPECT_NEAR(std::fabs(axis.dotProduct(u)), 1, 1e-9);
  DtDcmRotInit(a, 0.3, 0);
  DtDcmDcmRotAxis(a, DtDcm::identity(), axis);
  EXPECT_TRUE(axis.approxEq(DtVector64(1, 0, 0), 1e-12));
}

namespace {
// Lets control return after a fatal message, so the state the functions leave behind can be
// examined.
void returningAbort() {}
}  // namespace

TEST(Rotation, InvalidAxisWithAReturningAbortFunction) {
  void (*const saved)() = DtGetAbortFunc();
  DtSetAbortFunc(returningAbort);
  CaptureNotify fatal(DtFatal, 0);
  DtDcm m(1, 2, 3, 4, 5, 6, 7, 8, 9);
  DtDcmRotInit(m, 0.1, 3);
  // An unknown axis leaves a zero matrix here, not the old contents. DtDcmFixMatrix below differs
  // and leaves its matrix untouched.
  expectMatrixNear(m, DtDcm::zero(), 0);
  DtDcm const before(1, 2, 3, 4, 5, 6, 7, 8, 9);
  m = before;
  DtDcmFixMatrix(m, -1);
  expectMatrixNear(m, before, 0);
  EXPECT_NE(fatal.text().find("**FATAL ERROR**: PANIC -- impossible axis detected in fix matrix"), std::string::npos);
  // The abort function is shared by the whole process; left in place, it would keep later fatal
  // errors from ending it.
  DtSetAbortFunc(saved);
}
