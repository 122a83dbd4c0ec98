#ifndef LINECONSTRAINTTESTSUPPORT_H
#define LINECONSTRAINTTESTSUPPORT_H

// What the tests of the line and plane constraints share beyond the common constraint
// fixtures: turns about an axis and angles between directions.

#include <gtest/gtest.h>

#include <cmath>

#include "ConstraintTestSupport.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"

namespace constrainttest {

// The rotation by angle a about the unit axis u through the point c.
inline QNT3DTransformation turnAbout(Math3Point const& c, Math3Vector u, double a) {
  u.normalize(0.0);
  double const co = std::cos(a), si = std::sin(a), k = 1.0 - co;
  double const x = u.getX(), y = u.getY(), z = u.getZ();
  double const rows[3][3] = {{co + x * x * k, x * y * k - z * si, x * z * k + y * si},
                             {y * x * k + z * si, co + y * y * k, y * z * k - x * si},
                             {z * x * k - y * si, z * y * k + x * si, co + z * z * k}};
  double const none[3] = {0.0, 0.0, 0.0};
  QNT3DTransformation turn(rows, none, QNTString(""));
  // c stays where it is: t = c - R c.
  Math3Point const moved = turn * c;
  turn.setVector(c - moved);
  return turn;
}

inline double angle(Math3Vector const& a, Math3Vector const& b) { return QNT3DCalcAngleAtan2(a, b); }

// The direction v turned by the angle a about the unit axis u.
inline Math3Vector turned(Math3Vector const& v, Math3Vector const& u, double a) {
  return turnAbout(Math3Point(0, 0, 0), u, a) * v;
}

}  // namespace constrainttest

#endif
