#ifndef MATRIXTESTHELPERS_H
#define MATRIXTESTHELPERS_H

// Comparisons and builders shared by the 3x3 matrix and the rigid transformation tests. The
// vector and point comparisons here bound the distance (the norm of the difference), which is
// stricter than the coordinate-wise ones of GeometryTestHelpers.h: hence a namespace of their own.

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3x3Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace matrixtest {

inline double coef(QNT3x3Matrix const& m, int i, int j) {
  double a[3][3];
  m.getCoef(a);
  return a[i][j];
}

inline ::testing::AssertionResult MatrixNear(QNT3x3Matrix const& actual, QNT3x3Matrix const& expected, double tol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!(std::fabs(coef(actual, i, j) - coef(expected, i, j)) <= tol))
        return ::testing::AssertionFailure() << "coefficient (" << i << ", " << j << ") is " << coef(actual, i, j)
                                             << ", expected " << coef(expected, i, j);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult VectorNear(Math3Vector const& actual, Math3Vector const& expected, double tol) {
  if ((actual - expected).getNorm() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.getX() << ", " << actual.getY() << ", " << actual.getZ()
                                       << "), expected (" << expected.getX() << ", " << expected.getY() << ", "
                                       << expected.getZ() << ")";
}

inline ::testing::AssertionResult PointNear(Math3Point const& actual, Math3Point const& expected, double tol) {
  return VectorNear(Math3Vector(actual), Math3Vector(expected), tol);
}

// Orthonormal with determinant +1, and finite everywhere.
inline ::testing::AssertionResult IsProperRotation(QNT3x3Matrix const& m, double tol = 1e-12) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!std::isfinite(coef(m, i, j))) return ::testing::AssertionFailure() << "not finite at " << i << ", " << j;
  QNT3x3Matrix t;
  m.transpose(t);
  ::testing::AssertionResult orthonormal = MatrixNear(m * t, QNT3x3Matrix(), tol);
  if (!orthonormal) return orthonormal << " (M·Mt is not the identity)";
  if (!(std::fabs(m.determinant() - 1.0) <= tol))
    return ::testing::AssertionFailure() << "determinant " << m.determinant();
  return ::testing::AssertionSuccess();
}

inline QNT3x3Matrix axisRotation(Math3Vector const& axis, double angle) {
  QNT3x3Matrix m;
  m.setRotation(axis, angle);
  return m;
}

inline Math3Vector unit(double x, double y, double z) {
  Math3Vector v(x, y, z);
  v.normalize(0);
  return v;
}

}  // namespace matrixtest

#endif
