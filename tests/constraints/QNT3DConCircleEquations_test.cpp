// What every circle constraint owes both models, case by case over its measure modes and
// options: at a geometry that satisfies it, the cartesian equations have zero residuals with
// derivatives that pass the shared checker and stay within the reserved unknowns; the reduced
// model adds exactly the counted equations, zero there too, with checked derivatives.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CircleConstraintTestSupport.h"
#include "constraints/QNT3DConCircleCircleCoincidence.h"
#include "constraints/QNT3DConCircleCircleDistance.h"
#include "constraints/QNT3DConCircleCircleTangency.h"
#include "constraints/QNT3DConCircleConcentric.h"
#include "constraints/QNT3DConCircleRadius.h"
#include "constraints/QNT3DConLineCircleDistance.h"
#include "constraints/QNT3DConPairCodes.h"
#include "constraints/QNT3DConLineCircleTangency.h"
#include "constraints/QNT3DConPlaneCircleCoincidence.h"
#include "constraints/QNT3DConPlaneCircleDistance.h"
#include "constraints/QNT3DConPlaneCircleTangency.h"
#include "constraints/QNT3DConPointCircleCoincidence.h"
#include "constraints/QNT3DConPointCircleDistance.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

// Builds a satisfied constraint with its objects (argument 0 in set 0, the circle in set 1).
// The reduced model's test keeps both in one set, whose motion keeps their relative place.
typedef std::function<QNT3DGeomIntConstraint*(QNT3DContextOptions const&, TwoSetObjects&, unsigned int)> Builder;

// What the reduced model does with a case: builds nothing; builds equations that hold there;
// builds the distance from the axis, which holds only in the circle's plane.
enum { NONE = 0, EXACT = 1, APPROXIMATE = 2 };

// An aggregate filled by brace lists in cases(). A row may stop after fixedSet, and the two
// trailing fields then keep their defaults, so new optional fields belong at the end.
struct Case {
  char const* name;
  // Returns a newly allocated constraint that the caller must own; both tests put it straight into
  // a unique_ptr. The geometry comes from the fixture passed as TwoSetObjects.
  Builder build;
  // NONE expects DOFRRGenEquations to return false. EXACT expects true, the counted number of
  // equations and zero residuals. APPROXIMATE expects only true, because the residuals need not
  // vanish there.
  int reduced;    // NONE, EXACT or APPROXIMATE
  // Read only by the cartesian test, which fixes the set before generating and releases it
  // afterwards.
  bool fixedSet;  // the circle's rigid set is fixed (a help point then stays where it is)
  // The generators' own start holds the equations: not for the projection onto a circle, which
  // starts on the far side, nor for the free radius' foot on the plane, whose direction a point
  // in the plane does not give.
  bool startHolds = true;
  // The iterative nearest points of two circles leave a trace of a discrepancy.
  double discrepancySlack = 1e-6;
};

// Binds both arguments and returns the constraint with its own type, so that helped() and
// measured() can wrap the call. Mode and orientation go to slot 1, the circle under test. In the
// rows below, circle mode 0 or 2 measures from the axis, 1 from the curve, 3 from the centre and 4
// from the help point.
template <class Constraint>
Constraint* with(Constraint* c, QNT3DGeomIntObject* a, QNT3DGeomIntObject* b, QNTMeasureMode mode = 0,
                 QNTOrientation o = 0) {
  c->setArg(0u, a);
  c->setArg(1u, b);
  c->setMMode(1, mode);
  c->setOrient(1, o);
  return c;
}

// Puts the help point on slot 1, the circle, and marks it as in use. The point must lie on the
// circle for the row to count as satisfied.
template <class Constraint>
Constraint* helped(Constraint* c, Math3Point const& h) {
  c->setHelpPoint(1, h);
  c->setUseHelpPoint(1, 1);
  return c;
}

// Argument 0's measure mode and the constraint's alignment, for the circle-circle classes.
template <class Constraint>
Constraint* measured(Constraint* c, QNTMeasureMode mode0, QNTAlignment alignment = 0) {
  // Slot 0's mode and the alignment are the settings that with() leaves alone, so wrapping one
  // helper in the other overwrites nothing. In the rows below, alignment 0 admits either sense of
  // the normals, 2 asks for the same sense and 3 for the opposite one.
  c->setMMode(0, mode0);
  c->setAlignment(alignment);
  return c;
}

// A direction neither in the circle's plane nor along its axis. With CIRCLE_E1 and CIRCLE_N
// orthonormal its parts are about 0.894 and 0.447, so a plane with this normal cuts the circle's
// plane at a slant.
Math3Vector const TILTED = unit(CIRCLE_E1 + 0.5 * CIRCLE_N);
// A point at distance 0.5 from the circle in its normal plane at angle 0.7, outside it.
Math3Point const NEAR_X = onCircle(0.7);
// The bracket is a unit vector, so the distance to the curve is 0.5. Its radial part is only 0.5 *
// cos(0.6), about 0.413, so a distance measured from the axis misses 0.5 here, which is why rows
// using this point in the reduced model are APPROXIMATE.
Math3Point const OFF_CURVE = NEAR_X + 0.5 * (std::cos(0.6) * radial(0.7) + std::sin(0.6) * CIRCLE_N);
// The same distance in the circle's plane, where the reduced model's distance from the axis holds.
Math3Point const BEYOND_CURVE = NEAR_X + 0.5 * radial(0.7);
// The circle point lowest along TILTED, and a plane 0.8 below it.
Math3Point const LOWEST = CIRCLE_C - CIRCLE_R * unit(TILTED - (TILTED * CIRCLE_N) * CIRCLE_N);
// CIRCLE_E2 is orthogonal to TILTED, so the last term slides the base point within the plane. The
// distance from LOWEST stays 0.8, but the base point is no longer the foot of the perpendicular.
Math3Point const BELOW = LOWEST - 0.8 * TILTED + 2.0 * CIRCLE_E2;

// The table shared by the cartesian and the reduced test. The lambdas capture nothing and allocate
// only when called, so one row can be built repeatedly, with the circle in whichever set the test
// names. A new row needs geometry that already satisfies its constraint.
std::vector<Case> cases() {
  typedef QNT3DContextOptions const& O;
  typedef TwoSetObjects& G;
  return {
      {"point on circle",
       [](O o, G g, unsigned int s) {
         return with(new QNT3DConPointCircleCoincidence(o), g.point(onCircle(0.7)),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s));
       },
       EXACT, false},
      {"point on circle at its help point",
       [](O o, G g, unsigned int s) {
         // The help point coincides with the point itself, so the constraint holds as in the row
         // above, but with a help point in use the reduced model is expected to refuse.
         return helped(with(new QNT3DConPointCircleCoincidence(o), g.point(onCircle(0.7)),
                            g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s)),
                       onCircle(0.7));
       },
       NONE, false},
      {"point on circle of free radius",
       [](O o, G g, unsigned int s) {
         // The last argument of g.circle frees the radius, which then becomes an unknown of the
         // system beside the position.
         return with(new QNT3DConPointCircleCoincidence(o), g.point(onCircle(2.0)),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s, true));
       },
       EXACT, false},
      {"point on circle of zero radius",
       [](O o, G g, unsigned int s) {
         // With radius zero the curve shrinks to its centre, the one place where the point can
         // satisfy the constraint.
         return with(new QNT3DConPointCircleCoincidence(o), g.point(CIRCLE_C), g.circle(CIRCLE_C, CIRCLE_N, 0.0, s));
       },
       EXACT, false},
      {"line tangent to circle",
       [](O o, G g, unsigned int s) {
         // The line's base point sits 2.0 along the tangent from the contact, so the equations
         // cannot rely on the base point being where the line touches.
         return with(new QNT3DConLineCircleTangency(o), g.line(onCircle(0.4) + 2.0 * tangent(0.4), tangent(0.4), 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s));
       },
       EXACT, false},
      {"plane containing circle, same sense",
       [](O o, G g, unsigned int s) {
         QNT3DConPlaneCircleCoincidence* c = new QNT3DConPlaneCircleCoincidence(o);
         // Set directly because with() does not touch the alignment. Both normals are CIRCLE_N, as
         // the same sense demands.
         c->setAlignment(2);
         return with(c, g.plane(CIRCLE_C + 2.0 * CIRCLE_E1, CIRCLE_N, 0), g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s));
       },
       EXACT, false},
      {"plane containing circle, either sense",
       [](O o, G g, unsigned int s) {
         // The plane's normal is reversed while the alignment stays at its default, so this row
         // holds only if the default accepts opposed normals.
         return with(new QNT3DConPlaneCircleCoincidence(o), g.plane(CIRCLE_C - CIRCLE_E2, -1.0 * CIRCLE_N, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s));
       },
       EXACT, false},
      {"plane tangent to circle",
       [](O o, G g, unsigned int s) {
         // CIRCLE_E2 is orthogonal to TILTED, so the shifted base point still gives the plane
         // through LOWEST, which touches the circle there and nowhere else.
         return with(new QNT3DConPlaneCircleTangency(o), g.plane(LOWEST + CIRCLE_E2, TILTED, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s));
       },
       EXACT, false},
      {"plane tangent to circle, centre on the normal's side",
       [](O o, G g, unsigned int s) {
         // The plane of the previous row, now with orientation 2. LOWEST is the circle's extreme
         // point against TILTED, so the centre lies on the positive side of the normal. The
         // reduced model is expected to decline once a side is prescribed.
         return with(new QNT3DConPlaneCircleTangency(o), g.plane(LOWEST + CIRCLE_E2, TILTED, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 0, 2);
       },
       NONE, false},
      {"point-circle distance to the axis",
       [](O o, G g, unsigned int s) {
         // The 0.7 along the normal does not change the distance from the axis, so the value to
         // meet is the radial 2.5 alone.
         return with(new QNT3DConPointCircleDistance(o, 2.5), g.point(CIRCLE_C + 2.5 * radial(1.0) + 0.7 * CIRCLE_N),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 0);
       },
       EXACT, false},
      {"point-circle distance to the axis, \"C\"",
       [](O o, G g, unsigned int s) {
         return with(new QNT3DConPointCircleDistance(o, 2.5), g.point(CIRCLE_C + 2.5 * radial(1.0) - CIRCLE_N),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 2);
       },
       EXACT, false},
      {"point-circle distance to the centre",
       [](O o, G g, unsigned int s) {
         return with(new QNT3DConPointCircleDistance(o, 2.0), g.point(CIRCLE_C + 2.0 * TILTED),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 3);
       },
       EXACT, false},
      {"point-circle zero distance to the centre",
       [](O o, G g, unsigned int s) {
         // At zero distance there is no direction from the centre to the point, so this row covers
         // the case where a distance equation has nothing to normalise by.
         return with(new QNT3DConPointCircleDistance(o, 0.0), g.point(CIRCLE_C), g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s),
                     3);
       },
       EXACT, false},
      {"point-circle distance to the curve",
       [](O o, G g, unsigned int s) {
         return with(new QNT3DConPointCircleDistance(o, 0.5), g.point(OFF_CURVE),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 1);
       },
       APPROXIMATE, false, false},
      {"point-circle distance to the curve, in its plane",
       [](O o, G g, unsigned int s) {
         // The offset is purely radial, so the point is CIRCLE_R + 0.5 from the axis and the
         // reduced model's axis distance agrees with the distance to the curve.
         return with(new QNT3DConPointCircleDistance(o, 0.5), g.point(BEYOND_CURVE),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 1);
       },
       EXACT, false, false},
      {"point-circle distance to the curve of free radius",
       [](O o, G g, unsigned int s) {
         // The point stands out of the circle's plane, so the foot on that plane has a direction
         // to start from. The start therefore holds, and the default startHolds is kept.
         return with(new QNT3DConPointCircleDistance(o, 0.5), g.point(OFF_CURVE),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s, true), 1);
       },
       APPROXIMATE, false},
      {"point-circle distance to the curve of free radius, in its plane",
       [](O o, G g, unsigned int s) {
         return with(new QNT3DConPointCircleDistance(o, 0.5), g.point(BEYOND_CURVE),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s, true), 1);
       },
       EXACT, false, false},
      {"point-circle distance at the help point",
       [](O o, G g, unsigned int s) {
         // The distance is taken to NEAR_X itself, exactly 0.5 from OFF_CURVE. The circle's set is
         // fixed so that this point of the circle stays in place.
         return helped(with(new QNT3DConPointCircleDistance(o, 0.5), g.point(OFF_CURVE),
                            g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 4),
                       NEAR_X);
       },
       NONE, true},
      {"plane-circle distance of the axis",
       [](O o, G g, unsigned int s) {
         // The plane's normal CIRCLE_E1 is orthogonal to the axis, so the axis runs parallel to
         // the plane at one constant distance. The base point is 1.2 behind the centre, which puts
         // the axis on the normal's side, as orientation 2 asks; the shift along CIRCLE_N stays in
         // the plane.
         return with(new QNT3DConPlaneCircleDistance(o, 1.2), g.plane(CIRCLE_C - 1.2 * CIRCLE_E1 + CIRCLE_N, CIRCLE_E1, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 0, 2);
       },
       EXACT, false},
      {"plane-circle distance of the centre, either side",
       [](O o, G g, unsigned int s) {
         // The centre lies at -1.2 along the plane's normal. Orientation 0 accepts that side,
         // whereas the neighbouring rows with orientation 2 need a positive value.
         return with(new QNT3DConPlaneCircleDistance(o, 1.2), g.plane(CIRCLE_C + 1.2 * TILTED, TILTED, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 3, 0);
       },
       EXACT, false},
      {"plane-circle distance of the nearest point",
       [](O o, G g, unsigned int s) {
         // LOWEST is the circle point nearest to this plane, 0.8 above it along TILTED, so the
         // whole circle is on the normal's side.
         return with(new QNT3DConPlaneCircleDistance(o, 0.8), g.plane(BELOW, TILTED, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 1, 2);
       },
       EXACT, false},
      {"plane-circle distance at the help point",
       [](O o, G g, unsigned int s) {
         return helped(with(new QNT3DConPlaneCircleDistance(o, 0.8), g.plane(BELOW, TILTED, 0),
                            g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 4, 2),
                       LOWEST);
       },
       NONE, true},
      {"line-circle distance to the parallel axis",
       [](O o, G g, unsigned int s) {
         return with(new QNT3DConLineCircleDistance(o, 0.9), g.line(CIRCLE_C + 0.9 * CIRCLE_E1, CIRCLE_N, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 0);
       },
       NONE, false},
      {"line-circle distance to a skew axis",
       [](O o, G g, unsigned int s) {
         // The line runs across the axis without meeting it. Their common perpendicular lies along
         // CIRCLE_E1 and is 0.9 long.
         return with(new QNT3DConLineCircleDistance(o, 0.9), g.line(CIRCLE_C + 0.9 * CIRCLE_E1, CIRCLE_E2, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 2);
       },
       NONE, false},
      {"line-circle distance to the centre",
       [](O o, G g, unsigned int s) {
         // The extra CIRCLE_E1 slides the base point along the line. The foot from the centre is
         // still CIRCLE_C + 0.9 * CIRCLE_N, at distance 0.9, while the base point itself is
         // farther away.
         return with(new QNT3DConLineCircleDistance(o, 0.9), g.line(CIRCLE_C + 0.9 * CIRCLE_N + CIRCLE_E1, CIRCLE_E1, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 3);
       },
       NONE, false},
      {"line-circle distance to the curve",
       [](O o, G g, unsigned int s) {
         // The line lies in the circle's plane, CIRCLE_R + 0.6 from the centre, so the gap to the
         // nearest circle point is 0.6.
         return with(new QNT3DConLineCircleDistance(o, 0.6),
                     g.line(CIRCLE_C + (CIRCLE_R + 0.6) * CIRCLE_E1, CIRCLE_E2, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 1);
       },
       NONE, false},
      {"circle-circle coincidence, either sense",
       [](O o, G g, unsigned int s) {
         return with(new QNT3DConCircleCircleCoincidence(o), g.circle(CIRCLE_C, -1.0 * CIRCLE_N, CIRCLE_R, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s));
       },
       EXACT, false},
      {"circle-circle coincidence, same sense, first radius free",
       [](O o, G g, unsigned int s) {
         return measured(with(new QNT3DConCircleCircleCoincidence(o), g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0, true),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s)),
                         0, 2);
       },
       EXACT, false},
      {"circle-circle coincidence, opposite sense, second radius free",
       [](O o, G g, unsigned int s) {
         // Opposed normals meet alignment 3. The free radius is now on the second circle, the
         // mirror of the row above.
         return measured(with(new QNT3DConCircleCircleCoincidence(o), g.circle(CIRCLE_C, -1.0 * CIRCLE_N, CIRCLE_R, 0),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s, true)),
                         0, 3);
       },
       EXACT, false},
      {"circle-circle coincidence, both radii free",
       [](O o, G g, unsigned int s) {
         return with(new QNT3DConCircleCircleCoincidence(o), g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0, true),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s, true));
       },
       EXACT, false},
      {"point concentric with circle",
       [](O o, G g, unsigned int s) {
         return with(new QNT3DConCircleConcentric(o), g.point(CIRCLE_C + 0.7 * CIRCLE_N),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s));
       },
       EXACT, false},
      {"point at the circle's centre",
       [](O o, G g, unsigned int s) {
         // Mode 3 asks for the centre, not just the axis, so the point may not be shifted along
         // the normal as in the row above.
         return with(new QNT3DConCircleConcentric(o), g.point(CIRCLE_C), g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 3);
       },
       NONE, false},
      {"line concentric with circle",
       [](O o, G g, unsigned int s) {
         return with(new QNT3DConCircleConcentric(o), g.line(CIRCLE_C - 2.0 * CIRCLE_N, CIRCLE_N, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s));
       },
       EXACT, false},
      {"circle concentric with circle, opposite sense",
       [](O o, G g, unsigned int s) {
         // The radii differ and the centres are 0.5 apart along the normal, yet the row is
         // satisfied, because concentricity concerns only the axes and here their opposite sense.
         return measured(with(new QNT3DConCircleConcentric(o), g.circle(CIRCLE_C + 0.5 * CIRCLE_N, -1.0 * CIRCLE_N, 0.8, 0),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s)),
                         0, 3);
       },
       EXACT, false},
      {"circles touching from outside",
       [](O o, G g, unsigned int s) {
         // The centres are apart by the sum of the radii, CIRCLE_R + 0.6, so the curves meet at
         // one point between them.
         return with(new QNT3DConCircleCircleTangency(o), g.circle(CIRCLE_C + (CIRCLE_R + 0.6) * CIRCLE_E1, CIRCLE_N, 0.6, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s));
       },
       NONE, false, false},
      {"small circle touching from inside",
       [](O o, G g, unsigned int s) {
         // The centres are apart by the difference of the radii, so the small circle reaches
         // (CIRCLE_R - 0.5) + 0.5 = CIRCLE_R from the centre and touches from within. The reversed
         // normal must not matter.
         return with(new QNT3DConCircleCircleTangency(o),
                     g.circle(CIRCLE_C + (CIRCLE_R - 0.5) * CIRCLE_E1, -1.0 * CIRCLE_N, 0.5, 0),
                     g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s));
       },
       NONE, false, false},
      {"circle radius",
       [](O o, G g, unsigned int s) {
         QNT3DConCircleRadius* c = new QNT3DConCircleRadius(o, CIRCLE_R);
         // The only constraint with one argument, so with() cannot be used. The radius is free
         // because otherwise there would be no unknown for the equation to act on.
         c->setArg(0u, g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s, true));
         return c;
       },
       NONE, false},
      {"circle-circle distance, curve to curve",
       [](O o, G g, unsigned int s) {
         // Both circles lie in one plane with centres CIRCLE_R + 1.5 apart. Taking off the radii
         // CIRCLE_R and 1.0 leaves the gap of 0.5.
         return measured(with(new QNT3DConCircleCircleDistance(o, 0.5), g.circle(CIRCLE_C + (CIRCLE_R + 1.5) * CIRCLE_E1, CIRCLE_N, 1.0, 0),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 1),
                         1);
       },
       NONE, false, false, 1e-5},
      {"circle-circle distance, axis to curve",
       [](O o, G g, unsigned int s) {
         // The first circle's axis lies in the second circle's plane, 2.0 from its centre. The gap
         // is 2.0 - CIRCLE_R, which is the required 0.5 when CIRCLE_R is 1.5, so changing that
         // radius means changing this row and the next.
         return measured(with(new QNT3DConCircleCircleDistance(o, 0.5), g.circle(CIRCLE_C + 2.0 * CIRCLE_E1, CIRCLE_E2, 0.4, 0),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 1),
                         2);
       },
       NONE, false, false},
      {"circle-circle distance, curve to axis",
       [](O o, G g, unsigned int s) {
         return measured(with(new QNT3DConCircleCircleDistance(o, 0.5), g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0),
                              g.circle(CIRCLE_C + 2.0 * CIRCLE_E1, CIRCLE_E2, 0.4, s), 2),
                         1);
       },
       NONE, false, false},
      {"circle-circle distance, axis to axis",
       [](O o, G g, unsigned int s) {
         return measured(with(new QNT3DConCircleCircleDistance(o, 0.9), g.circle(CIRCLE_C + 0.9 * CIRCLE_E1, CIRCLE_E2, 0.4, 0),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 0),
                         0);
       },
       NONE, false},
      {"circle-circle distance, axis to centre",
       [](O o, G g, unsigned int s) {
         // Both axes are parallel, so the extra CIRCLE_N only slides the first centre along its
         // own axis, and the second centre stays 0.9 from that axis.
         return measured(with(new QNT3DConCircleCircleDistance(o, 0.9), g.circle(CIRCLE_C + 0.9 * CIRCLE_E1 + CIRCLE_N, CIRCLE_N, 0.4, 0),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 3),
                         2);
       },
       NONE, false},
      {"circle-circle distance, centre to axis",
       [](O o, G g, unsigned int s) {
         // The roles are swapped: the first circle's centre is measured against the second
         // circle's axis. The shift by -CIRCLE_N runs along that axis and does not count.
         return measured(with(new QNT3DConCircleCircleDistance(o, 0.9), g.circle(CIRCLE_C + 0.9 * CIRCLE_E2 - CIRCLE_N, CIRCLE_E1, 0.4, 0),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 2),
                         3);
       },
       NONE, false},
      {"circle-circle distance, centre to centre",
       [](O o, G g, unsigned int s) {
         return measured(with(new QNT3DConCircleCircleDistance(o, 2.0), g.circle(CIRCLE_C + 2.0 * TILTED, CIRCLE_E1, 0.4, 0),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 3),
                         3);
       },
       NONE, false},
      {"circle-circle zero distance, centre to centre",
       [](O o, G g, unsigned int s) {
         return measured(with(new QNT3DConCircleCircleDistance(o, 0.0), g.circle(CIRCLE_C, CIRCLE_E1, 0.4, 0),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 3),
                         3);
       },
       NONE, false},
      {"circle-circle distance, centre to curve",
       [](O o, G g, unsigned int s) {
         // The first circle serves only through its centre, so this is the point-to-curve distance
         // of 0.5 again; its normal and radius have no part in it.
         return measured(with(new QNT3DConCircleCircleDistance(o, 0.5), g.circle(OFF_CURVE, CIRCLE_E1, 0.4, 0),
                              g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, s), 1),
                         3);
       },
       NONE, false, false},
      {"circle-circle distance, curve to centre",
       [](O o, G g, unsigned int s) {
         return measured(with(new QNT3DConCircleCircleDistance(o, 0.5), g.circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0),
                              g.circle(OFF_CURVE, CIRCLE_E1, 0.4, s), 3),
                         1);
       },
       NONE, false, false},
  };
}

// The fixture also supplies the objects: it is passed to the builders as their TwoSetObjects.
class CircleEquations : public ConstraintFixture {};

// Runs each row with and without normalised equations. The order matters: the discrepancy confirms
// the geometry first, generation then fills the system, and only after that do the start point,
// residuals and variable indices mean anything.
TEST_F(CircleEquations, SatisfiedGeometriesGiveZeroResidualsWithinTheReservedUnknowns) {
  for (Case const& test : cases()) {
    for (bool normalise : {false, true}) {
      std::unique_ptr<QNT3DGeomIntConstraint> c(test.build(options, *this, 1));
      SCOPED_TRACE(std::string(test.name) + (normalise ? " normalised" : ""));
      // The radius constraint has only its circle.
      QNT3DGeomIntObject* last = c->getArgInt(c->getNbOfArguments() - 1);
      // Must come before generate(), so that the equations are laid out with this set already
      // fixed.
      if (test.fixedSet) last->getRigidSet()->setFixed(1);
      EXPECT_LE(c->calcDiscrepancy(tolerances), test.discrepancySlack);
      ASSERT_TRUE(generate(*c, false, normalise));
      EXPECT_GT(equations(), 0);
      // An upper bound only: a constraint may reserve more auxiliary unknowns than it takes, but
      // never fewer.
      EXPECT_LE(usedReserved(), reserved);
      std::vector<double> const x = startPoint();
      if (test.startHolds) { EXPECT_NEAR(0.0, largestResidual(x), 1e-9); }
      // The equations are quadratic: a wide step differentiates them exactly, without the
      // rounding of the large square-root companions.
      DerivativeCheckOptions wide;
      wide.step = 1e-3;
      EXPECT_TRUE(derivativesHold(x, wide));
      // A moved first argument, or a changed radius of the only one, breaks them.
      std::vector<double> moved = x;
      QNT3DGeomIntObject const* first = c->getArgInt(0);
      // With two arguments the index is the second position variable of the first one. With the
      // radius constraint it is the circle's first parameter, since moving that circle would leave
      // its radius unchanged.
      moved[c->getNbOfArguments() == 1 ? first->getEquationFirstParIdx() : first->getEquationFirstVarIdx() + 1] += 0.05;
      EXPECT_GT(largestResidual(moved), 1e-12);
      // The rigid sets belong to the fixture and are used again by the following rows, so a fixed
      // flag left on would change their equations.
      last->getRigidSet()->setFixed(0);
    }
  }
}

class CircleReducedEquations : public ReducedFixture {};

// All rows add to one system, which is not cleared in between. Each row is judged by the equations
// added since its own start, and the derivatives of the whole collection are checked once after
// the loop.
TEST_F(CircleReducedEquations, EachAddsItsCountedEquationsZeroWhereSatisfied) {
  for (Case const& test : cases()) {
    SCOPED_TRACE(test.name);
    // Set 0 for the circle as well, so both arguments share one set.
    std::unique_ptr<QNT3DGeomIntConstraint> c(test.build(options, *this, 0));
    int const before = equations();
    bool const built = c->DOFRRGenEquations(data);
    EXPECT_EQ(test.reduced != NONE, built);
    // NONE has no equations to look at. APPROXIMATE rows have some, but their residuals are not
    // zero: at OFF_CURVE the distance measured from the axis is off by about 0.5 - 0.413.
    if (test.reduced != EXACT) continue;
    EXPECT_EQ(static_cast<int>(c->DOFRREqsNumber(data.tolerances(), 0)), equations() - before);
    for (int i = before; i < equations(); ++i) EXPECT_NEAR(0.0, value(static_cast<unsigned int>(i)), 1e-14) << i;
  }
  // Rounding of the placed table's far-off sets reaches 1e-12.
  DerivativeCheckOptions checks = scaledOptions();
  checks.absTol = 1e-10;
  EXPECT_TRUE(derivativesHold(checks));
}

// The caller-level distances, coincidences, concentricities and tangencies of a point, line,
// plane or circle with a circle (kinds 1, 2, 3 and 6) convert into these classes, which the
// factory makes; so does a circle's radius.
TEST(CircleConversion, CallerLevelPairsWithACircleReachTheseClasses) {
  // One row per kind of partner, with the constraint type expected for each relation. CON_NONE
  // marks a relation the pair does not have, such as tangency of a point.
  struct Case {
    int kind;
    QNT3DGeomConstraint::ConstraintType distance, coincidence, concentricity, tangency;
  };
  typedef QNT3DGeomConstraint G;
  const Case cases[] = {
      {1, G::CON_POINT_CIRCLE_DISTANCE, G::CON_POINT_CIRCLE_COINCIDENCE, G::CON_CIRCLE_CONCENTRIC, G::CON_NONE},
      {2, G::CON_LINE_CIRCLE_DISTANCE, G::CON_NONE, G::CON_CIRCLE_CONCENTRIC, G::CON_LINE_CIRCLE_TANGENCY},
      {3, G::CON_PLANE_CIRCLE_DISTANCE, G::CON_PLANE_CIRCLE_COINCIDENCE, G::CON_NONE, G::CON_PLANE_CIRCLE_TANGENCY},
      {6, G::CON_CIRCLE_CIRCLE_DISTANCE, G::CON_CIRCLE_CIRCLE_COINCIDENCE, G::CON_CIRCLE_CONCENTRIC,
       G::CON_CIRCLE_CIRCLE_TANGENCY},
  };
  QNT3DContextOptions options;
  for (Case const& test : cases) {
    // The circle's kind 6 goes first and the partner's kind second.
    QNT3DConPairCodes::Row const* row = QNT3DConPairCodes::of(6, test.kind);
    ASSERT_NE(nullptr, row) << test.kind;
    EXPECT_EQ(test.distance, row->distance);
    EXPECT_EQ(test.coincidence, row->coincidence);
    EXPECT_EQ(test.concentricity, row->concentricity);
    EXPECT_EQ(test.tangency, row->tangency);
    // The radius has no column in the pair table, so its code is appended by hand and is tried
    // again for each kind.
    for (QNT3DGeomConstraint::ConstraintType code :
         {row->distance, row->coincidence, row->concentricity, row->tangency, G::CON_CIRCLE_RADIUS}) {
      if (code == G::CON_NONE) continue;
      std::unique_ptr<QNT3DGeomIntConstraint> made(QNT3DCreateGeomIntConstraint(code, options));
      ASSERT_NE(nullptr, made) << code;
      // Asking the object for its type shows that the factory's mapping and the class agree on the
      // code, not merely that something was created.
      EXPECT_EQ(code, made->type());
    }
  }
}

}  // namespace
