/*
 * Pins the exact arithmetic of points, vectors and tolerances, mostly with exact equality, so that
 * a change in the order of operations or in rounding shows up. Normalization is covered first,
 * with and without a tolerance, then access with bad indices or null arrays, then the operators
 * and the default tolerances.
 */
#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Math3Vector, NormalizeWithToleranceUsesTrueDivisions) {
  Math3Vector v(3, 0, 4);
  EXPECT_TRUE(v.normalize(1e-6));
  // 3 / 5 and 4 / 5 round to the same doubles as the literals 0.6 and 0.8.
  EXPECT_EQ(v, Math3Vector(0.6, 0, 0.8));
}

TEST(Math3Vector, NormalizeScaleSafeMultipliesByTheReciprocal) {
  Math3Vector v(3, 0, 4);
  EXPECT_TRUE(v.normalize(0));
  // Multiplying by 1 / 5 rounds twice, so 3 * 0.2 ends one step above 0.6 while 4 * 0.2 still
  // gives 0.8.
  EXPECT_EQ(v.getX(), 0.6000000000000001);
  EXPECT_EQ(v.getZ(), 0.8);
}

TEST(Math3Vector, NormalizeRescalesUnderflowingVectorsOnlyWithoutTolerance) {
  // The square, 1e-340, is below the smallest subnormal double and becomes 0, so the norm cannot
  // be computed directly.
  Math3Vector tiny(1e-170, 0, 0);
  EXPECT_TRUE(tiny.normalize(0));
  // A subnormal square has few significant bits, so its root is slightly off and the result is
  // about 0.6 percent too long.
  EXPECT_NEAR(tiny.getX(), 1.006, 1e-3);
  EXPECT_GT(tiny.getX(), 1.0) << "stops at the first non-zero, still subnormal square norm";

  Math3Vector refused(1e-170, 0, 0);
  EXPECT_FALSE(refused.normalize(1e-6));
  // A refused vector is set to null; it does not keep its old coordinates.
  EXPECT_TRUE(refused.isNull());
}

TEST(Math3Vector, NormalizeLimits) {
  for (double eps : {0.0, 1e-6, 1.0}) {
    Math3Vector zero;
    EXPECT_FALSE(zero.normalize(eps));
    EXPECT_TRUE(zero.isNull());
  }
  // The limit is inclusive: a norm equal to the tolerance is still normalized, and half of it is
  // refused.
  Math3Vector atLimit(1e-6, 0, 0);
  EXPECT_TRUE(atLimit.normalize(1e-6));
  EXPECT_EQ(atLimit, Math3Vector(1, 0, 0));
  Math3Vector below(0.5e-6, 0, 0);
  EXPECT_FALSE(below.normalize(1e-6));
  EXPECT_TRUE(below.isNull());
}

TEST(Math3Vector, CoordinatesOutsideTheRangeAreIgnored) {
  Math3Vector v(1, 2, 3);
  EXPECT_EQ(v.getCoord(3), 0.0);
  EXPECT_EQ(v.getCoord(-1), 0.0);
  v.setCoord(3, 9.0);
  v.setCoord(-1, 9.0);
  EXPECT_EQ(v, Math3Vector(1, 2, 3));
  EXPECT_EQ(v.getCoord(2), 3.0);
  Math3Point p(1, 2, 3);
  EXPECT_EQ(p.getCoord(3), 0.0);
  p.setCoord(5, 9.0);
  EXPECT_EQ(p, Math3Point(1, 2, 3));
}

TEST(Math3Vector, NullArraysGiveTheOrigin) {
  EXPECT_EQ(Math3Point(static_cast<double const*>(nullptr)), Math3Point(0, 0, 0));
  EXPECT_EQ(Math3Vector(static_cast<double const*>(nullptr)), Math3Vector(0, 0, 0));
  Math3Point p(1, 2, 3);
  // A null array leaves the point as it was, while the constructor above turns one into the
  // origin.
  p.setCoord(static_cast<double const*>(nullptr));
  p.getCoord(static_cast<double*>(nullptr));
  EXPECT_EQ(p, Math3Point(1, 2, 3));
  double coords[3] = {4, 5, 6};
  EXPECT_EQ(Math3Point(coords), Math3Point(4, 5, 6));
  EXPECT_EQ(Math3Point(coords).getCoords()[2], 6.0);
}

TEST(Math3Vector, EqualityIsExact) {
  // In doubles 0.1 + 0.2 is 0.30000000000000004, and no tolerance hides the difference.
  EXPECT_NE(Math3Vector(0.1 + 0.2, 0, 0), Math3Vector(0.3, 0, 0));
  Math3Vector withNaN(std::nan(""), 0, 0);
  EXPECT_FALSE(withNaN == withNaN);
  EXPECT_TRUE(withNaN != withNaN);
  Math3Point pointNaN(std::nan(""), 0, 0);
  EXPECT_FALSE(pointNaN == pointNaN);
}

TEST(Math3Vector, Products) {
  EXPECT_EQ(Math3Vector(1, 0, 0) ^ Math3Vector(0, 1, 0), Math3Vector(0, 0, 1));
  EXPECT_EQ(Math3Vector(0, 1, 0) ^ Math3Vector(1, 0, 0), Math3Vector(0, 0, -1));
  EXPECT_EQ(Math3Vector(1, 2, 3) * Math3Vector(4, 5, 6), 32.0);
  EXPECT_EQ(Math3Vector(1, 2, 3) * Math3Point(4, 5, 6), 32.0);
  EXPECT_EQ(Math3Vector(1, 2, 3).getSquareNorm(), 14.0);
}

TEST(Math3Vector, AffineOperators) {
  Math3Point p(1, 2, 3), q(0, 2, 5);
  EXPECT_EQ(p - q, Math3Vector(1, 0, -2));
  EXPECT_EQ(q + (p - q), p);
  EXPECT_EQ(p - Math3Vector(1, 1, 1), Math3Point(0, 1, 2));
  EXPECT_EQ(p / 2, Math3Point(0.5, 1, 1.5));
  // Since -0.0 equals 0.0, this does not check the sign of the zero.
  EXPECT_EQ(-Math3Vector(1, -2, 0), Math3Vector(-1, 2, -0.0));
  EXPECT_EQ(2.0 * Math3Vector(1, 2, 3), Math3Vector(1, 2, 3) * 2.0);
  EXPECT_EQ(Math3Vector(3, 0, 0) / 3.0, Math3Vector(3 * (1.0 / 3.0), 0, 0));
  EXPECT_EQ(p.getSquareDistanceTo(q), 5.0);
  EXPECT_EQ(Math3Point(0, 0, 0).getDistanceTo(Math3Point(3, 4, 0)), 5.0);
}

TEST(Math3Vector, DivisionByZeroIsNotGuarded) {
  Math3Vector v = Math3Vector(1, 0, -1) / 0.0;
  EXPECT_TRUE(std::isinf(v.getX()));
  // Zero divided by zero is NaN, while the non-zero coordinates become infinite.
  EXPECT_TRUE(std::isnan(v.getY()));
  Math3Point p = Math3Point(1, 1, 1) / 0.0;
  EXPECT_TRUE(std::isinf(p.getZ()));
}

TEST(QNT3DTolerances, DefaultsAndZeroVector) {
  QNT3DTolerances tolerances;
  EXPECT_EQ(tolerances.getLinearTolerance(), 1e-6);
  EXPECT_EQ(tolerances.getAngularTolerance(), 1e-6);
  EXPECT_EQ(tolerances.getAdditionalCoef(), 1.0);
  // The comparison is strict: a length equal to the tolerance does not count as zero.
  EXPECT_FALSE(tolerances.vectorIsZero(Math3Vector(1e-6, 0, 0)));
  EXPECT_TRUE(tolerances.vectorIsZero(Math3Vector(0.9e-6, 0, 0)));
  QNT3DTolerances given(1e-4, 1e-6);
  EXPECT_EQ(given.getLinearTolerance(), 1e-4);
  EXPECT_EQ(given.getAdditionalCoef(), 1.0);
  EXPECT_EQ(given.getMUCLinearTolerance(), 1e-12);
  EXPECT_EQ(given.getMUCAngularTolerance(), 1e-9);
}

}  // namespace
