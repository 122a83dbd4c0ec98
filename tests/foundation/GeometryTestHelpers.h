/*
 * Compares points and vectors coordinate by coordinate through one shared routine on three
 * doubles, and builds unit vectors and checks finiteness for the geometry tests.
 */
#ifndef GEOMETRYTESTHELPERS_H
#define GEOMETRYTESTHELPERS_H

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"

// Coordinate-wise comparison within an absolute tolerance, with a readable failure message.
inline ::testing::AssertionResult Near(double const* a, double const* b, double tolerance) {
  for (int i = 0; i < 3; ++i) {
    // Written as a negated <= so that a NaN in either operand counts as a difference; a plain >
    // would let it pass.
    if (!(std::fabs(a[i] - b[i]) <= tolerance)) {
      std::ostringstream message;
      // 17 significant digits tell any two different doubles apart in the message.
      message.precision(17);
      message << "(" << a[0] << ", " << a[1] << ", " << a[2] << ") differs from (" << b[0] << ", " << b[1] << ", "
              << b[2] << ") by more than " << tolerance;
      return ::testing::AssertionFailure() << message.str();
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult PointNear(Math3Point const& a, Math3Point const& b, double tolerance) {
  return Near(a.getCoords(), b.getCoords(), tolerance);
}

inline ::testing::AssertionResult VectorNear(Math3Vector const& a, Math3Vector const& b, double tolerance) {
  double ca[3];
  double cb[3];
  a.getCoord(ca);
  b.getCoord(cb);
  return Near(ca, cb, tolerance);
}

inline Math3Vector Unit(double x, double y, double z) {
  Math3Vector v(x, y, z);
  // The result of normalize is dropped, so callers must pass a direction that is not null.
  v.normalize(0);
  return v;
}

inline bool IsFinite(Math3Point const& p) {
  return std::isfinite(p.getX()) && std::isfinite(p.getY()) && std::isfinite(p.getZ());
}

#endif
