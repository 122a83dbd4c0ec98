#ifndef CIRCLECONSTRAINTTESTSUPPORT_H
#define CIRCLECONSTRAINTTESTSUPPORT_H

// The circle that the tests of the circle constraints measure to, and places about it.

#include <cmath>
#include <vector>

#include "ConstraintTestSupport.h"

namespace constrainttest {

// Centre, unit normal and an orthonormal pair in the circle's plane.
inline Math3Point const CIRCLE_C(1, 2, -1);
inline Math3Vector const CIRCLE_N(2.0 / 3, -1.0 / 3, 2.0 / 3);
inline Math3Vector const CIRCLE_E1(1.0 / std::sqrt(5.0), 2.0 / std::sqrt(5.0), 0.0);
inline Math3Vector const CIRCLE_E2 = CIRCLE_N ^ CIRCLE_E1;
inline double const CIRCLE_R = 1.5;

// The in-plane unit direction at the angle from E1 towards E2.
inline Math3Vector radial(double a) { return std::cos(a) * CIRCLE_E1 + std::sin(a) * CIRCLE_E2; }
// The circle's unit tangent there.
inline Math3Vector tangent(double a) { return CIRCLE_N ^ radial(a); }
inline Math3Point onCircle(double a) { return CIRCLE_C + CIRCLE_R * radial(a); }

// A small circle's radius and tolerances fine enough that, far from the origin, positions
// rounded there lose the digits its measures need.
inline double const SMALL_R = 3e-4;
inline QNT3DTolerances const FINE(1e-5, 1e-8);

// CIRCLE_C shifted ever farther from the origin, from no shift to 1e7.
inline std::vector<Math3Point> farCentres() {
  std::vector<Math3Point> centres;
  for (double offset : {0.0, 1e3, 1e5, 1e6, 1e7})
    centres.push_back(Math3Point(-0.4 * offset, 0.35 * offset, 0.85 * offset) + (CIRCLE_C - Math3Point()));
  return centres;
}

// The constraint's discrepancy once argument i has moved by the drag and the other argument by
// the single-constraint move; 2e9 when no move is given.
inline double afterMove(QNT3DGeomIntConstraint& c, unsigned int i, QNT3DTransformation const& drag,
                        QNT3DTolerances const& tolerances) {
  QNT3DTransformation other;
  if (!c.calcMUCTransfo(i, nullptr, &drag, other, tolerances)) return 2e9;
  c.getArgInt(i)->applyTransfo(drag);
  c.getArgInt(1 - i)->applyTransfo(other);
  return c.calcDiscrepancy(tolerances);
}

}  // namespace constrainttest

#endif
