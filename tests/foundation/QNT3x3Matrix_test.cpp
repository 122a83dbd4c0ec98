/*
 * Checks a 3x3 matrix from its storage and algebra up to the rotations it builds and reads back:
 * Euler angles, axis and angle, one direction onto another, and one pair of directions onto
 * another. Results are compared exactly where the arithmetic leaves no rounding or where two calls
 * must take the same path, and within a stated tolerance elsewhere. Built rotations are judged by
 * what they do to vectors, and the fallbacks of the pair methods against the single-direction
 * setRotation. Many outputs start with odd values, so that a result left unwritten shows.
 */
#include "foundation/QNT3x3Matrix.h"

#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"

#include "MatrixTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using matrixtest::axisRotation;
using matrixtest::coef;
using matrixtest::IsProperRotation;
using matrixtest::MatrixNear;
using matrixtest::unit;
using matrixtest::VectorNear;

// Default tolerances shared by the direction tests; const, so that no test can change them for
// another.
QNT3DTolerances const tolerances;

// ---- construction and access ----

TEST(QNT3x3Matrix, ConstructorsFillRowByRow) {
  EXPECT_TRUE(QNT3x3Matrix().isIdentical());
  // A single number fills the diagonal and leaves zeros elsewhere, so 0.0 gives the zero matrix
  // and not the identity.
  EXPECT_EQ(QNT3x3Matrix(2.5), QNT3x3Matrix(2.5, 0, 0, 0, 2.5, 0, 0, 0, 2.5));
  EXPECT_FALSE(QNT3x3Matrix(0.0).isIdentical());

  double const rows[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  QNT3x3Matrix fromArray(rows);
  QNT3x3Matrix fromNine(1, 2, 3, 4, 5, 6, 7, 8, 9);
  EXPECT_EQ(fromArray, fromNine);
  // Opposite coefficients differ here, so swapped row and column indices would show: (0, 1) is 2
  // while (1, 0) is 4.
  EXPECT_EQ(coef(fromNine, 0, 1), 2.0);
  EXPECT_EQ(coef(fromNine, 1, 0), 4.0);
  EXPECT_EQ(coef(fromNine, 2, 1), 8.0);

  // The cast selects the constructor from an array of rows; a null array leaves the identity.
  EXPECT_TRUE(QNT3x3Matrix(static_cast<double const(*)[3]>(nullptr)).isIdentical());
}

TEST(QNT3x3Matrix, NullArraysChangeNothing) {
  QNT3x3Matrix m(1, 2, 3, 4, 5, 6, 7, 8, 9);
  m.setCoef(static_cast<double const(*)[3]>(nullptr));
  EXPECT_EQ(m, QNT3x3Matrix(1, 2, 3, 4, 5, 6, 7, 8, 9));
  // Nothing is compared afterwards: the call just has to return without writing through the null
  // pointer.
  m.getCoef(nullptr);

  m.setCoef(9, 8, 7, 6, 5, 4, 3, 2, 1);
  double out[3][3] = {};
  m.getCoef(out);
  EXPECT_EQ(out[0][0], 9.0);
  EXPECT_EQ(out[0][2], 7.0);
  EXPECT_EQ(out[2][0], 3.0);
  m.setIdentity();
  EXPECT_TRUE(m.isIdentical());
}

TEST(QNT3x3Matrix, ColumnsAreImagesOfTheAxes) {
  QNT3x3Matrix m;
  m.setMatrix(Math3Vector(1, 2, 3), Math3Vector(4, 5, 6), Math3Vector(7, 8, 9));
  // The vectors become columns, so the first row collects their x coordinates 1, 4, 7. Multiplying
  // by (0, 1, 0) then picks out the second column.
  EXPECT_EQ(m, QNT3x3Matrix(1, 4, 7, 2, 5, 8, 3, 6, 9));
  EXPECT_EQ(m * Math3Vector(0, 1, 0), Math3Vector(4, 5, 6));

  m.setSecondColumn(Math3Vector(-1, -2, -3));
  Math3Vector c0, c1, c2;
  m.getFirstColumn(c0);
  m.getSecondColumn(c1);
  m.getThirdColumn(c2);
  EXPECT_EQ(c0, Math3Vector(1, 2, 3));
  EXPECT_EQ(c1, Math3Vector(-1, -2, -3));
  EXPECT_EQ(c2, Math3Vector(7, 8, 9));
  m.setFirstColumn(Math3Vector(0, 0, 0));
  m.setThirdColumn(Math3Vector(1, 1, 1));
  EXPECT_EQ(m, QNT3x3Matrix(0, -1, 1, 0, -2, 1, 0, -3, 1));
}

TEST(QNT3x3Matrix, IsIdenticalIsExact) {
  EXPECT_FALSE(QNT3x3Matrix(1, 1e-300, 0, 0, 1, 0, 0, 0, 1).isIdentical());
  // Doubles just above 1 are about 2.2e-16 apart, so 1 + 2.3e-16 rounds to the next one and not
  // back to 1.
  EXPECT_FALSE(QNT3x3Matrix(1, 0, 0, 0, 1, 0, 0, 0, 1 + 2.3e-16).isIdentical());
  // Negative zero compares equal to zero, so its sign does not spoil the identity.
  EXPECT_TRUE(QNT3x3Matrix(1, -0.0, 0, 0, 1, 0, 0, 0, 1).isIdentical());
}

// ---- algebra ----

TEST(QNT3x3Matrix, ProductsActOnColumnVectors) {
  QNT3x3Matrix a(1, 2, 3, 4, 5, 6, 7, 8, 10);
  QNT3x3Matrix b(0, 1, 0, -1, 0, 0, 0, 0, 2);
  // The first row of a * b is 2 * -1 = -2, then 1 * 1 = 1, then 3 * 2 = 6. The next line has the
  // factors swapped and a different result, which pins down the order.
  EXPECT_EQ(a * b, QNT3x3Matrix(-2, 1, 6, -5, 4, 12, -8, 7, 20));
  EXPECT_EQ(b * a, QNT3x3Matrix(4, 5, 6, -1, -2, -3, 14, 16, 20));
  EXPECT_EQ(a * Math3Vector(1, -1, 2), Math3Vector(5, 11, 19));
  // (a·b)·v = a·(b·v): the product applies its right factor first.
  Math3Vector v(0.5, -2, 3);
  // These values and their products are exact in binary, so both groupings must agree to the last
  // bit.
  EXPECT_EQ((a * b) * v, a * (b * v));
}

TEST(QNT3x3Matrix, SumsDifferencesAndQuotientsAreCoefficientWise) {
  QNT3x3Matrix a(1, 2, 3, 4, 5, 6, 7, 8, 9);
  QNT3x3Matrix b(9, 8, 7, 6, 5, 4, 3, 2, 1);
  EXPECT_EQ(a + b, QNT3x3Matrix(10, 10, 10, 10, 10, 10, 10, 10, 10));
  // Off the diagonal this is 0 - b, which shows the sign of the subtraction; on it, 10 - 9 = 1, 10
  // - 5 = 5 and 10 - 1 = 9.
  EXPECT_EQ(QNT3x3Matrix(10.0) - b, QNT3x3Matrix(1, -8, -7, -6, 5, -4, -3, -2, 9));
  EXPECT_EQ(a - b, QNT3x3Matrix(-8, -6, -4, -2, 0, 2, 4, 6, 8));
  // A true division: 1/3 times 3 would not give these bits back.
  QNT3x3Matrix q = a / 3.0;
  EXPECT_EQ(coef(q, 0, 0), 1.0 / 3.0);
  EXPECT_EQ(coef(q, 1, 0), 4.0 / 3.0);
  EXPECT_EQ(coef(q, 2, 2), 3.0);
}

TEST(QNT3x3Matrix, ComparisonIsExactAndNaNIsUnequal) {
  QNT3x3Matrix a(1, 2, 3, 4, 5, 6, 7, 8, 9);
  QNT3x3Matrix b(a);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  b = QNT3x3Matrix(1, 2, 3, 4, 5, 6, 7, 8, std::nextafter(9.0, 10.0));
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  // NaN is unequal to itself, so even a plain copy must compare unequal, and != has to stay the
  // exact opposite of ==.
  QNT3x3Matrix n(1, 2, 3, 4, std::nan(""), 6, 7, 8, 9);
  QNT3x3Matrix same(n);
  EXPECT_FALSE(n == same);
  EXPECT_TRUE(n != same);
}

// The entries are small integers, so determinants are exact. For the third case, 1 * (50 - 48) - 2
// * (40 - 42) + 3 * (32 - 35) = -3. The last case swaps two axes, which gives -1, and transposing
// must not change the value.
TEST(QNT3x3Matrix, DeterminantAndTranspose) {
  struct Case {
    QNT3x3Matrix m;
    double det;
  };
  const Case cases[] = {
      {QNT3x3Matrix(), 1.0},
      {QNT3x3Matrix(2, 0, 0, 0, 3, 0, 0, 0, 4), 24.0},
      {QNT3x3Matrix(1, 2, 3, 4, 5, 6, 7, 8, 10), -3.0},
      {QNT3x3Matrix(1, 2, 3, 4, 5, 6, 7, 8, 9), 0.0},
      {QNT3x3Matrix(0, 1, 0, 1, 0, 0, 0, 0, 1), -1.0},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(c.m.determinant(), c.det);
    QNT3x3Matrix t;
    c.m.transpose(t);
    EXPECT_EQ(t.determinant(), c.det);
  }
  QNT3x3Matrix m(1, 2, 3, 4, 5, 6, 7, 8, 9);
  QNT3x3Matrix out;
  m.transpose(out);
  EXPECT_EQ(out, QNT3x3Matrix(1, 4, 7, 2, 5, 8, 3, 6, 9));
  EXPECT_EQ(m, QNT3x3Matrix(1, 2, 3, 4, 5, 6, 7, 8, 9));
  // The output may be the matrix itself. Writing 4 over the 2 at (0, 1) before the 2 was saved
  // would leave 4 in both places.
  m.transpose(m);
  EXPECT_EQ(m, QNT3x3Matrix(1, 4, 7, 2, 5, 8, 3, 6, 9));
}

// The limit is on the absolute determinant: 1e-15 of either sign is refused and 2e-15 is accepted.
// A refusal leaves the output as it was, which the sevens make visible.
TEST(QNT3x3Matrix, InverseRefusesDeterminantsUpToEpsilon) {
  QNT3x3Matrix const untouched(7, 7, 7, 7, 7, 7, 7, 7, 7);
  QNT3x3Matrix out = untouched;
  EXPECT_FALSE(QNT3x3Matrix(1e-15, 0, 0, 0, 1, 0, 0, 0, 1).inverse(out));
  EXPECT_EQ(out, untouched);
  EXPECT_FALSE(QNT3x3Matrix(-1e-15, 0, 0, 0, 1, 0, 0, 0, 1).inverse(out));
  EXPECT_FALSE(QNT3x3Matrix(1, 2, 3, 4, 5, 6, 7, 8, 9).inverse(out));
  EXPECT_EQ(out, untouched);

  EXPECT_TRUE(QNT3x3Matrix(2e-15, 0, 0, 0, 1, 0, 0, 0, 1).inverse(out));
  EXPECT_EQ(out, QNT3x3Matrix(1.0 / 2e-15, 0, 0, 0, 1, 0, 0, 0, 1));
}

TEST(QNT3x3Matrix, InverseUndoesTheMatrixAndMayOverwriteIt) {
  QNT3x3Matrix m(1, 2, 3, 4, 5, 6, 7, 8, 10);
  QNT3x3Matrix inv;
  ASSERT_TRUE(m.inverse(inv));
  EXPECT_TRUE(MatrixNear(m * inv, QNT3x3Matrix(), 1e-14));
  EXPECT_TRUE(MatrixNear(inv * m, QNT3x3Matrix(), 1e-14));
  // The adjugate times the reciprocal of d = -3.
  EXPECT_EQ(coef(inv, 0, 0), (5.0 * 10 - 6.0 * 8) * (1.0 / -3.0));
  // In-place inversion must give the same bits as a separate output, so no coefficient may be
  // overwritten while others still need it.
  QNT3x3Matrix self(m);
  ASSERT_TRUE(self.inverse(self));
  EXPECT_EQ(self, inv);
}

// A norm by row sums would answer 6 for the first matrix and 3 for the matrix of ones.
TEST(QNT3x3Matrix, InfiniteNormIsTheLargestAbsoluteCoefficient) {
  EXPECT_EQ(QNT3x3Matrix(1, -5, 0, 0, 0, 0, 0, 0, 2).infiniteNorm(), 5.0);
  EXPECT_EQ(QNT3x3Matrix(1, 1, 1, 1, 1, 1, 1, 1, 1).infiniteNorm(), 1.0) << "not a row sum";
  EXPECT_EQ(QNT3x3Matrix(0.0).infiniteNorm(), 0.0);
  EXPECT_EQ(QNT3x3Matrix(0, 0, 0, 0, 0, 0, -7.5, 0, 0).infiniteNorm(), 7.5);
}

// ---- Euler angles ----

TEST(QNT3x3Matrix, EulerAnglesComposeAboutXThenYThenZ) {
  double const a = 0.4, b = -1.1, c = 2.3;
  QNT3x3Matrix m;
  m.setRotation(a, b, c);
  QNT3x3Matrix composed = axisRotation(Math3Vector(1, 0, 0), a) * axisRotation(Math3Vector(0, 1, 0), b) *
                          axisRotation(Math3Vector(0, 0, 1), c);
  EXPECT_TRUE(MatrixNear(m, composed, 1e-15));
  EXPECT_TRUE(IsProperRotation(m));
  // The turn about z leaves the third column alone, so it is the x turn applied to (sin b, 0, cos
  // b). Its first coefficient is therefore sin b alone, from which b can be read back.
  EXPECT_EQ(coef(m, 0, 2), std::sin(b));
  EXPECT_EQ(coef(m, 2, 2), std::cos(a) * std::cos(b));
}

TEST(QNT3x3Matrix, EulerAnglesRoundTrip) {
  struct Case {
    double a, b, c;
  };
  // Here b stays strictly between -pi/2 and pi/2 and a and c between -pi and pi, where the angles
  // are unique. Even b = 1.5 has a cosine of about 0.07, well clear of the 0.005 at which the
  // gimbal lock reading starts.
  const Case cases[] = {
      {0.1, 0.2, 0.3}, {-0.1, 0.2, -0.3}, {3.0, -1.5, -3.0}, {0, 0, 0}, {-2.5, 1.2, 0.7}, {1.0, 1.5, -1.0},
  };
  for (Case const& k : cases) {
    QNT3x3Matrix m;
    m.setRotation(k.a, k.b, k.c);
    double a = 9, b = 9, c = 9;
    ASSERT_TRUE(m.isRotation(a, b, c));
    EXPECT_NEAR(a, k.a, 1e-14);
    EXPECT_NEAR(b, k.b, 1e-14);
    EXPECT_NEAR(c, k.c, 1e-14);
  }
}

TEST(QNT3x3Matrix, EulerAnglesInGimbalLockCarryTheSumInC) {
  struct Case {
    double a, b, c, expectedC, tol;
  };
  // At b = pi/2 the matrix depends on a + c alone, so a is reported as 0 and c takes the sum: 0.3
  // + 0.4 = 0.7. In the second case the sum 4.0 passes pi and comes back less a full turn, about
  // -2.28.
  const Case cases[] = {
      {0.3, QNTPIBY2, 0.4, 0.7, 1e-8},
      {2.0, QNTPIBY2, 2.0, 4.0 - QNT2PI, 1e-8},
      {0.3, -QNTPIBY2, 0.4, 0.1, 1e-8},  // at b = -pi/2 the matrix depends on c - a
      // Within cos b < 0.005 of the lock the reading is an approximation of that order.
      {0.3, QNTPIBY2 - 0.004, 0.4, 0.7, 0.005},
  };
  for (Case const& k : cases) {
    QNT3x3Matrix m;
    m.setRotation(k.a, k.b, k.c);
    double a = 9, b = 9, c = 9;
    ASSERT_TRUE(m.isRotation(a, b, c));
    EXPECT_EQ(a, 0.0);
    EXPECT_NEAR(b, k.b, 1e-8);
    EXPECT_NEAR(c, k.expectedC, k.tol);
    // The angles differ from those put in, so the real check is that they rebuild the same matrix.
    QNT3x3Matrix back;
    back.setRotation(a, b, c);
    EXPECT_TRUE(MatrixNear(back, m, k.tol));
  }
  // At the lock itself the rebuilt matrix must match almost to the last bit, although the angles
  // come back as 0 and about 0.3 instead of 0.1 and 0.2.
  QNT3x3Matrix exact;
  exact.setRotation(0.1, QNTPIBY2, 0.2);
  double a, b, c;
  ASSERT_TRUE(exact.isRotation(a, b, c));
  QNT3x3Matrix back;
  back.setRotation(a, b, c);
  EXPECT_TRUE(MatrixNear(back, exact, 1e-15));
}

TEST(QNT3x3Matrix, EulerAnglesOfANonRotationLeaveTheOutputs) {
  // The coefficient at (0, 2) stands for sin b, and no sine exceeds 1.
  QNT3x3Matrix m(1, 0, 1.0000001, 0, 1, 0, 0, 0, 1);
  double a = 7, b = 8, c = 9;
  EXPECT_FALSE(m.isRotation(a, b, c));
  EXPECT_EQ(a, 7.0);
  EXPECT_EQ(b, 8.0);
  EXPECT_EQ(c, 9.0);
  // Orthogonality is not checked.
  EXPECT_TRUE(QNT3x3Matrix(2.0).isRotation(a, b, c));
  // Twice the identity has 0 in the place of sin b, so b reads as 0.
  EXPECT_EQ(b, 0.0);
}

// ---- axis and angle ----

TEST(QNT3x3Matrix, AxisAngleMatrixIsRightHanded) {
  QNT3x3Matrix quarter = axisRotation(Math3Vector(0, 0, 1), QNTPIBY2);
  EXPECT_TRUE(VectorNear(quarter * Math3Vector(1, 0, 0), Math3Vector(0, 1, 0), 1e-16));
  EXPECT_TRUE(IsProperRotation(axisRotation(unit(1, -2, 0.5), 2.2)));
  // The axis is taken as given: a longer axis gives no rotation.
  EXPECT_FALSE(IsProperRotation(axisRotation(Math3Vector(0, 0, 2), 1.0)));
  // With a zero angle the axis drops out, so even a zero axis gives the identity.
  EXPECT_TRUE(axisRotation(Math3Vector(0, 0, 0), 0.0).isIdentical());
}

TEST(QNT3x3Matrix, AxisAngleOfIdentityAndHalfTurn) {
  Math3Vector axis(5, 5, 5);
  double angle = 9;
  // The identity has no axis of its own; x is reported so that the caller still gets a unit
  // vector.
  ASSERT_TRUE(QNT3x3Matrix().isRotation(axis, angle));
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(axis, Math3Vector(1, 0, 0));

  // A half-turn matrix is symmetric, so the differences of opposite coefficients vanish and give
  // no axis; it has to come from the diagonal and the sums.
  ASSERT_TRUE(QNT3x3Matrix(-1, 0, 0, 0, -1, 0, 0, 0, 1).isRotation(axis, angle));
  EXPECT_EQ(angle, QNTPI);
  EXPECT_EQ(axis, Math3Vector(0, 0, 1));
}

TEST(QNT3x3Matrix, AxisAngleRoundTrip) {
  struct Case {
    Math3Vector axis;
    double angle;
    double tol;
  };
  // Near no turn and near a half-turn the trace loses digits of the axis and the angle.
  const Case cases[] = {
      {unit(1, 0, 0), 0.5, 1e-12},         {unit(0, 1, 0), 2.0, 1e-12},   {unit(0, 0, 1), 3.0, 1e-12},
      {unit(1, 2, 3), 1.0, 1e-12},         {unit(-1, 0.5, 0.2), 2.9, 1e-12}, {unit(0.3, -0.9, 0.1), 1e-3, 1e-9},
      {unit(1, 1, 1), QNTPI, 1e-7},        {unit(0, -1, 0), QNTPI, 1e-7}, {unit(0.2, 0.3, -0.9), QNTPI - 1e-7, 1e-7},
  };
  for (Case const& k : cases) {
    QNT3x3Matrix m = axisRotation(k.axis, k.angle);
    Math3Vector axis;
    double angle = 0;
    ASSERT_TRUE(m.isRotation(axis, angle));
    EXPECT_NEAR(angle, k.angle, k.tol);
    EXPECT_NEAR(m.getRotationAngle(), k.angle, k.tol);
    // At a half-turn both axis signs describe the rotation.
    Math3Vector expected = k.axis;
    // The table stores the same constant, so the exact comparison holds. The case just below pi is
    // left out on purpose, because there the sign of the axis is still determined.
    if (k.angle == QNTPI && axis * k.axis < 0) expected = -k.axis;
    EXPECT_TRUE(VectorNear(axis, expected, k.tol));
    EXPECT_TRUE(MatrixNear(axisRotation(axis, angle), m, k.tol));
  }
}

TEST(QNT3x3Matrix, AxisAngleOfANonRotationAnswersFalseWithoutNaN) {
  struct Case {
    QNT3x3Matrix m;
  };
  // In a half-turn the square of an axis coordinate is (d + 1) / 2 for its diagonal coefficient d.
  // That is 0 throughout for the first matrix, -0.5 for d = -2 and -2 for d = -5, so no axis
  // exists and a square root could yield NaN.
  const Case cases[] = {{QNT3x3Matrix(-1.0)}, {QNT3x3Matrix(-1, 0, 0, 0, -1, 0, 0, 0, -2)}, {QNT3x3Matrix(-5.0)}};
  for (Case const& k : cases) {
    Math3Vector axis(4, 5, 6);
    double angle = 9;
    EXPECT_FALSE(k.m.isRotation(axis, angle));
    EXPECT_EQ(angle, QNTPI) << "the angle is written before the axis is given up";
    EXPECT_EQ(axis, Math3Vector(4, 5, 6));
  }
}

// The cosine is (trace - 1) / 2. Twice the identity gives 2.5, clamped to 1 and so angle 0; the
// negated identity gives -2, clamped to -1 and so pi. The last case has trace 1 and cosine 0.
TEST(QNT3x3Matrix, RotationAngleComesFromTheTraceClamped) {
  struct Case {
    QNT3x3Matrix m;
    double angle;
  };
  const Case cases[] = {
      {QNT3x3Matrix(), 0.0},
      {QNT3x3Matrix(2.0), 0.0},
      {QNT3x3Matrix(-1, 0, 0, 0, -1, 0, 0, 0, 1), QNTPI},
      {QNT3x3Matrix(-1.0), QNTPI},
      {QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), std::acos(0.0)},
  };
  for (Case const& k : cases) EXPECT_EQ(k.m.getRotationAngle(), k.angle);
}

// ---- one direction onto another ----

TEST(QNT3x3Matrix, DirectionOntoDirectionExamples) {
  // Starting from 3 on the diagonal shows that the identity is really written.
  QNT3x3Matrix m(3.0);
  m.setRotation(Math3Vector(0.6, 0, 0.8), Math3Vector(0.6, 0, 0.8), tolerances);
  EXPECT_TRUE(m.isIdentical());

  m.setRotation(Math3Vector(1, 0, 0), Math3Vector(-1, 0, 0), tolerances);
  // The cross product of opposite vectors is zero, so the axis has to be chosen; for x it is y,
  // which stays fixed.
  EXPECT_EQ(m, QNT3x3Matrix(-1, 0, 0, 0, 1, 0, 0, 0, -1));

  m.setRotation(Math3Vector(2, 0, 0), Math3Vector(0, 3, 0), tolerances);
  EXPECT_TRUE(MatrixNear(m, QNT3x3Matrix(0, -1, 0, 1, 0, 0, 0, 0, 1), 1e-16));

  // A zero vector has no direction: nothing to turn.
  m.setRotation(Math3Vector(0, 0, 0), Math3Vector(0, 3, 0), tolerances);
  EXPECT_TRUE(m.isIdentical());
}

TEST(QNT3x3Matrix, DirectionOntoDirectionTurnsUOntoV) {
  struct Case {
    Math3Vector u, v;
  };
  // The third pair is about 7e-7 radians apart and the last is almost opposite. Treating the third
  // as equal would miss the target by 7e-7, far beyond the 1e-9 allowed below.
  const Case cases[] = {
      {unit(1, 2, 3), unit(-2, 0.5, 1)}, {unit(0, 0, 1), unit(0, 1, 0)}, {unit(1, 1, 0), unit(1, 1, 1e-6)},
      {unit(0.3, -0.4, 0.1), unit(-0.3, 0.4, -0.1000001)},
  };
  for (Case const& k : cases) {
    QNT3x3Matrix m;
    m.setRotation(k.u, k.v, tolerances);
    EXPECT_TRUE(IsProperRotation(m));
    EXPECT_TRUE(VectorNear(m * k.u, k.v, 1e-9));
    // The turn is about u x v: the common normal stays.
    Math3Vector n = k.u ^ k.v;
    EXPECT_TRUE(VectorNear(m * n, n, 1e-12));
  }
}

TEST(QNT3x3Matrix, OppositeDirectionsGiveAHalfTurn) {
  const Math3Vector cases[] = {unit(1, 0, 0),  unit(0, 1, 0),    unit(0, 0, 1), unit(0, 0, -1),
                               unit(1, 1, 1),  unit(-1, 0.2, 3), unit(0.5, -0.6, 0.62)};
  for (Math3Vector const& u : cases) {
    QNT3x3Matrix m;
    m.setRotation(u, -u, tolerances);
    EXPECT_TRUE(IsProperRotation(m, 1e-14));
    EXPECT_TRUE(VectorNear(m * u, -u, 1e-15));
    // The arc cosine is steep near -1: an error of 1e-16 in the cosine moves the angle by about
    // 1e-8, hence the wider tolerance.
    EXPECT_NEAR(m.getRotationAngle(), QNTPI, 1e-7);
  }
}

// Same or opposite is judged on the angle: the lengths of u and v must not decide it.
TEST(QNT3x3Matrix, OppositeVectorsOfAnyLengthGiveAHalfTurn) {
  struct Case {
    Math3Vector u, v;
  };
  // The raw dot products are -0.25, -0.3, -0.014 and -1e-6. They reach -1 once divided by both
  // lengths.
  const Case cases[] = {
      {Math3Vector(0.5, 0, 0), Math3Vector(-0.5, 0, 0)},
      {Math3Vector(0, 0.1, 0), Math3Vector(0, -3, 0)},
      {Math3Vector(0.2, -0.3, 0.1), Math3Vector(-0.02, 0.03, -0.01)},
      {Math3Vector(0, 0, 1e-3), Math3Vector(0, 0, -1e-3)},
  };
  for (Case const& k : cases) {
    QNT3x3Matrix m;
    m.setRotation(k.u, k.v, tolerances);
    EXPECT_TRUE(IsProperRotation(m, 1e-14));
    EXPECT_NEAR(m.getRotationAngle(), QNTPI, 1e-7);
    // A rotation keeps the length of u, so the image is -u and not v, whose length may differ.
    EXPECT_TRUE(VectorNear(m * k.u, -1.0 * k.u, 1e-15));
  }
  // Short vectors of one direction still give the identity.
  QNT3x3Matrix same(3.0);
  same.setRotation(Math3Vector(0.5, 0, 0), Math3Vector(0.1, 0, 0), tolerances);
  EXPECT_TRUE(same.isIdentical());
}

// A unit vector has some coordinate of at least 1/sqrt(3), about 0.5773. This u has length 0.548,
// so a test against that fixed bound would match none of its coordinates.
TEST(QNT3x3Matrix, OppositeShortDirectionTakesItsLargestCoordinate) {
  // No coordinate of u exceeds 0.5773: the largest one picks the perpendicular axis.
  Math3Vector u(0.2, 0.5, -0.1);
  QNT3x3Matrix m;
  m.setRotation(u, -4.0 * u, tolerances);
  EXPECT_TRUE(IsProperRotation(m, 1e-15));
  EXPECT_TRUE(VectorNear(m * u, -u, 1e-15));
  // (0, uz, -uy) is the axis: it stays.
  Math3Vector axis = unit(0, -0.1, -0.5);
  // The axis is perpendicular to u: 0.5 * -0.1 + -0.1 * -0.5 = 0.
  EXPECT_TRUE(VectorNear(m * axis, axis, 1e-15));
}

TEST(QNT3x3Matrix, DirectionOntoDirectionIgnoresLengths) {
  // A dot product beyond 1 must not be clamped before the lengths are divided out.
  struct Case {
    Math3Vector u, v;
    double angle;
  };
  // In the first case the dot product is 4 and the lengths are 2 and 2.83, so the cosine is 0.707
  // and the angle pi/4. Clamping 4 to 1 first would give a cosine of 0.177, about 80 degrees.
  const Case cases[] = {
      {Math3Vector(2, 0, 0), Math3Vector(2, 2, 0), QNTPI / 4},
      {Math3Vector(0, 5, 0), Math3Vector(0, -3, 3), 3 * QNTPI / 4},
      {Math3Vector(0.1, 0, 0), Math3Vector(0.1, 0.1, 0), QNTPI / 4},
  };
  for (Case const& k : cases) {
    QNT3x3Matrix m;
    m.setRotation(k.u, k.v, tolerances);
    EXPECT_TRUE(IsProperRotation(m, 1e-15));
    EXPECT_NEAR(m.getRotationAngle(), k.angle, 1e-12);
    Math3Vector turned = m * k.u;
    // The turned u keeps its own length, so both sides are scaled to unit length and just the
    // directions are compared.
    EXPECT_TRUE(VectorNear(unit(turned.getX(), turned.getY(), turned.getZ()),
                           unit(k.v.getX(), k.v.getY(), k.v.getZ()), 1e-15));
  }
}

// ---- one pair of directions onto another ----

void expectTakesFrame(QNT3x3Matrix const& m, Math3Vector const& a1, Math3Vector const& a2, Math3Vector const& b1,
                      Math3Vector const& b2, bool reversed) {
  EXPECT_TRUE(IsProperRotation(m));
  // The first direction must land exactly on its target, and the plane normals then settle the
  // turn about it. Where a2 lands is not tested, because the angle between a1 and a2 may differ
  // from that between b1 and b2.
  EXPECT_TRUE(VectorNear(m * a1, b1, 1e-12));
  Math3Vector na = unit((a1 ^ a2).getX(), (a1 ^ a2).getY(), (a1 ^ a2).getZ());
  Math3Vector nb = unit((b1 ^ b2).getX(), (b1 ^ b2).getY(), (b1 ^ b2).getZ());
  // When reversed, the normal of the first pair goes to the opposite of the second pair's normal.
  EXPECT_TRUE(VectorNear(m * na, reversed ? -nb : nb, 1e-12));
}

TEST(QNT3x3Matrix, PairOfDirectionsTakesFrameOntoFrame) {
  struct Case {
    Math3Vector a1, a2, b1, b2;
  };
  const Case cases[] = {
      {unit(1, 0, 0), unit(0, 1, 0), unit(0, 1, 0), unit(-1, 0, 0)},
      {unit(1, 2, 3), unit(-1, 0, 1), unit(0.3, -1, 0.2), unit(1, 1, 1)},
      {unit(0, 0, 1), unit(1, 0, 1), unit(0, 0, -1), unit(0, 1, 0)},
  };
  for (Case const& k : cases) {
    for (int reversed : {0, 1}) {
      QNT3x3Matrix m;
      m.setRotation(k.a1, k.a2, k.b1, k.b2, tolerances, reversed);
      expectTakesFrame(m, k.a1, k.a2, k.b1, k.b2, reversed != 0);
    }
  }
}

TEST(QNT3x3Matrix, PairOfParallelDirectionsFallsBackToTheFirstPair) {
  Math3Vector a1 = unit(1, 2, 3), b1 = unit(-1, 0, 0.5);
  QNT3x3Matrix expected;
  // Parallel directions span no plane and have no normal. The result must then equal the
  // single-direction rotation bit for bit, and the reversed flag has no effect.
  expected.setRotation(a1, b1, tolerances);
  QNT3x3Matrix m;
  m.setRotation(a1, 2.0 * a1, b1, unit(0, 1, 0), tolerances, 0);
  EXPECT_EQ(m, expected);
  m.setRotation(a1, unit(0, 1, 0), b1, -b1, tolerances, 1);
  EXPECT_EQ(m, expected);
}

TEST(QNT3x3Matrix, PairOfDirectionsWithACollapsedFrameIsStillARotation) {
  // Normals between 1e-12 and the linear tolerance vanish in the normalisation; a first
  // direction of 1e-8 leaves a frame whose determinant is 1e-16. None may give a non-rotation.
  Math3Vector const a1(1, 0, 0), b1 = unit(0, 1, 1);
  Math3Vector const nearA = unit(1, 1e-9, 0), nearB = unit(0, 1, 1 + 1e-9);
  struct Case {
    Math3Vector a1, a2, b1, b2;
  };
  // In the last two rows the second direction is long, so the cross product has length 1e-8 * 1e3
  // = 1e-5 or 1e-8 * 1e4 = 1e-4 and does not look degenerate. The short first direction is what
  // collapses the frame.
  const Case cases[] = {
      {a1, nearA, b1, unit(1, 0, 0)},
      {a1, unit(0, 1, 0), b1, nearB},
      {Math3Vector(1e-8, 0, 0), Math3Vector(0, 1e3, 0), b1, unit(1, 0, 0)},
      {a1, unit(0, 1, 0), Math3Vector(0, 1e-8, 0), Math3Vector(0, 0, 1e4)},
  };
  for (Case const& k : cases) {
    QNT3x3Matrix expected;
    expected.setRotation(k.a1, k.b1, tolerances);
    for (int reversed : {0, 1}) {
      QNT3x3Matrix m(5.0);
      m.setRotation(k.a1, k.a2, k.b1, k.b2, tolerances, reversed);
      EXPECT_EQ(m, expected);
      EXPECT_TRUE(IsProperRotation(m));
    }
  }
}

// ---- frames by orthonormalisation ----

TEST(QNT3x3Matrix, RotationOfTwoVectorsTakesFrameOntoFrame) {
  struct Case {
    Math3Vector a1, a2, b1, b2;
  };
  // The second vectors need not be unit or perpendicular to the first. In the last row, (5, 0, 1)
  // without its part along z leaves (5, 0, 0), and (0, 0.2, 7) leaves (0, 0.2, 0).
  const Case cases[] = {
      {unit(1, 0, 0), unit(1, 1, 0), unit(0, 1, 0), unit(-1, 3, 0)},
      {unit(1, 2, 3), unit(-1, 0, 1), unit(0.3, -1, 0.2), unit(1, 1, 1)},
      {unit(0, 0, 1), Math3Vector(5, 0, 1), unit(0, 0, -1), Math3Vector(0, 0.2, 7)},
  };
  for (Case const& k : cases) {
    QNT3x3Matrix m;
    m.rotationOfTwoVectors(k.a1, k.a2, k.b1, k.b2, tolerances);
    expectTakesFrame(m, k.a1, k.a2, k.b1, k.b2, false);
    QNT3x3Matrix byInverse;
    // The four-direction setRotation must agree when it is not reversed, which checks the two
    // methods against each other.
    byInverse.setRotation(k.a1, k.a2, k.b1, k.b2, tolerances, 0);
    EXPECT_TRUE(MatrixNear(m, byInverse, 1e-14));
  }
}

TEST(QNT3x3Matrix, RotationOfTwoVectorsFallsBackWhenARemainderVanishes) {
  Math3Vector const a1 = unit(1, 2, 3), b1 = unit(-1, 0, 0.5);
  QNT3x3Matrix expected;
  expected.setRotation(a1, b1, tolerances);
  struct Case {
    Math3Vector a2, b2;
    QNT3DTolerances tol;
  };
  // In the third row, the part of (0, 0, 0.05) across a1 is about 0.03, below the limit, which is
  // the smaller of the angular tolerance 1.0 and 0.1.
  const Case cases[] = {
      {3.0 * a1, unit(0, 1, 0), tolerances},
      {unit(0, 1, 0), -b1, tolerances},
      {a1 + Math3Vector(0, 0, 0.05), unit(0, 1, 0), QNT3DTolerances(1e-6, 1.0)},  // below 0.1 and the tolerance
      {a1, unit(0, 1, 0), QNT3DTolerances(0.0, 0.0)},  // a zero tolerance must not divide by zero
  };
  for (Case const& k : cases) {
    QNT3x3Matrix m(5.0);
    m.rotationOfTwoVectors(a1, k.a2, b1, k.b2, k.tol);
    EXPECT_EQ(m, expected);
  }
  // A remainder of 0.5 passes even an angular tolerance of 1: the limit is capped at 0.1.
  QNT3x3Matrix m;
  m.rotationOfTwoVectors(unit(1, 0, 0), Math3Vector(1, 0.5, 0), unit(0, 1, 0), Math3Vector(0, 1, 0.5),
                         QNT3DTolerances(1e-6, 1.0));
  // The remainders are (0, 0.5, 0) and (0, 0, 0.5), so y must go to z. The fallback would turn
  // about z and take y to -x instead.
  expectTakesFrame(m, unit(1, 0, 0), Math3Vector(1, 0.5, 0), unit(0, 1, 0), Math3Vector(0, 1, 0.5), false);
}

}  // namespace
