// The equations of each circle constraint, solved by the equation processor from a violated
// start with the circle held where it is, leave a geometry that the constraint's own
// discrepancy accepts: a free point lands on the circle, a line becomes tangent to it, a point,
// a line and a plane keep their distance in each measure mode; a free circle becomes one with,
// concentric with or tangent to the held one, keeps its distance from it in each pair of
// measure modes, and takes its radius.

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
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConLineCircleDistance.h"
#include "constraints/QNT3DConLineCircleTangency.h"
#include "constraints/QNT3DConPlaneCircleCoincidence.h"
#include "constraints/QNT3DConPlaneCircleDistance.h"
#include "constraints/QNT3DConPlaneCircleTangency.h"
#include "constraints/QNT3DConPointCircleCoincidence.h"
#include "constraints/QNT3DConPointCircleDistance.h"
#include "model/QNT3DEquationQuadratic.h"

using namespace constrainttest;

namespace {

// The kind of the moving first argument; the second argument is the circle.
enum Kind { POINT, LINE, PLANE };

// One constraint between a moving point, line or plane and the held circle. The mode and
// orientation are set on argument 1, the circle.
struct Case {
  char const* name;
  Kind kind;
  std::function<QNT3DGeomIntConstraint*(QNT3DContextOptions const&)> make;
  QNTMeasureMode mode;
  QNTOrientation orientation;
  bool translationOnly;  // else the moving direction is kept of unit length
  // Leaves the circle's radius as an unknown, so the solve may change it even though centre and
  // normal are held.
  bool freeRadius;
};

class CircleConstraintsSolve : public ConstraintFixture {
protected:
  // x_i = its start value for count unknowns from first.
  void hold(long first, unsigned int count) {
    // Each pass adds one linear equation, written in a quadratic equation object: an unknown that
    // starts at 2.5 gets x - 2.5 = 0. A failed assertion returns from this helper only, not from
    // the test that called it.
    for (unsigned int i = 0; i < count; ++i) {
      unsigned int const v = static_cast<unsigned int>(first) + i;
      QNT3DEquationQuadratic* equation = system->getNewQuadraticEquation();
      ASSERT_NE(nullptr, equation);
      equation->addLinear(1.0, v);
      equation->addConstant(-system->getStartPoint(v));
    }
  }
  void unitDirection(QNT3DGeomIntObject const& object) {
    // The direction's unknowns begin three after the object's first one, behind the three of its
    // position. Without this equation the solver could meet a constraint by changing the length of
    // the direction.
    ASSERT_EQ(1u, QNT3DConGenEq::VectorLength(*system, static_cast<unsigned int>(object.getEquationFirstVarIdx() + 3),
                                              1.0, nullptr, tolerances, false));
  }
};

TEST_F(CircleConstraintsSolve, EachConstraintHoldsAfterItsEquationsAreSolved) {
  // The start is displaced from the centre along both in-plane vectors and the normal, so that it
  // does not begin in a special position.
  Math3Point const start = CIRCLE_C + 2.3 * CIRCLE_E1 - 0.9 * CIRCLE_E2 + 0.6 * CIRCLE_N;
  Math3Vector const tilted = unit(CIRCLE_E1 + 0.5 * CIRCLE_N);
  typedef QNT3DContextOptions const& O;
  // After the factory come the circle's measure mode, its orientation, translationOnly and
  // freeRadius. Each distance case asks for 0.8. Every POINT case is translationOnly, because a
  // point has no direction to keep at unit length.
  const Case cases[] = {
      {"point on circle", POINT, [](O o) { return new QNT3DConPointCircleCoincidence(o); }, 0, 0, true, false},
      {"point on circle of free radius", POINT, [](O o) { return new QNT3DConPointCircleCoincidence(o); }, 0, 0, true,
       true},
      {"line tangent to circle", LINE, [](O o) { return new QNT3DConLineCircleTangency(o); }, 0, 0, false, false},
      {"plane containing circle", PLANE, [](O o) { return new QNT3DConPlaneCircleCoincidence(o); }, 0, 0, false, false},
      {"plane tangent to circle", PLANE, [](O o) { return new QNT3DConPlaneCircleTangency(o); }, 0, 0, true, false},
      {"plane tangent to circle, centre below", PLANE, [](O o) { return new QNT3DConPlaneCircleTangency(o); }, 0, 3,
       true, false},
      {"point-circle distance, axis", POINT, [](O o) { return new QNT3DConPointCircleDistance(o, 0.8); }, 0, 0, true,
       false},
      {"point-circle distance, \"C\"", POINT, [](O o) { return new QNT3DConPointCircleDistance(o, 0.8); }, 2, 0, true,
       false},
      {"point-circle distance, centre", POINT, [](O o) { return new QNT3DConPointCircleDistance(o, 0.8); }, 3, 0, true,
       false},
      {"point-circle distance, curve", POINT, [](O o) { return new QNT3DConPointCircleDistance(o, 0.8); }, 1, 0, true,
       false},
      {"point-circle distance, curve of free radius", POINT,
       [](O o) { return new QNT3DConPointCircleDistance(o, 0.8); }, 1, 0, true, true},
      {"point-circle distance, help point", POINT, [](O o) { return new QNT3DConPointCircleDistance(o, 0.8); }, 4, 0,
       true, false},
      {"plane-circle distance, axis", PLANE, [](O o) { return new QNT3DConPlaneCircleDistance(o, 0.8); }, 0, 2, false,
       false},
      {"plane-circle distance, centre", PLANE, [](O o) { return new QNT3DConPlaneCircleDistance(o, 0.8); }, 3, 3, true,
       false},
      {"plane-circle distance, nearest point", PLANE, [](O o) { return new QNT3DConPlaneCircleDistance(o, 0.8); }, 1, 2,
       true, false},
      {"plane-circle distance, nearest point, turning", PLANE,
       [](O o) { return new QNT3DConPlaneCircleDistance(o, 0.8); }, 1, 2, false, false},
      {"line-circle distance, axis", LINE, [](O o) { return new QNT3DConLineCircleDistance(o, 0.8); }, 0, 0, true,
       false},
      {"line-circle distance, centre", LINE, [](O o) { return new QNT3DConLineCircleDistance(o, 0.8); }, 3, 0, true,
       false},
      {"line-circle distance, curve", LINE, [](O o) { return new QNT3DConLineCircleDistance(o, 0.8); }, 1, 0, false,
       false},
  };
  for (bool normalise : {false, true}) {
    for (Case const& test : cases) {
      SCOPED_TRACE(std::string(test.name) + (normalise ? " normalised" : ""));
      // Each pass builds a new constraint, so no mode, orientation or help point carries over from
      // the case before.
      std::unique_ptr<QNT3DGeomIntConstraint> c(test.make(options));
      c->setMMode(1, test.mode);
      c->setOrient(1, test.orientation);
      // The casts give the three branches of the conditional one common pointer type.
      QNT3DGeomIntObject* first = test.kind == POINT  ? static_cast<QNT3DGeomIntObject*>(point(start))
                                  : test.kind == LINE ? static_cast<QNT3DGeomIntObject*>(line(start, tilted, 0))
                                                      : static_cast<QNT3DGeomIntObject*>(plane(start, tilted, 0));
      QNT3DGeomIntObject* circleObject = circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1, test.freeRadius);
      bind(*c, first, circleObject);
      if (test.mode == 4) {
        // The help point stays with the held circle.
        circleObject->getRigidSet()->setFixed(1);
        // The help point is computed from the bound geometry, so this has to follow bind, and it
        // has to precede the discrepancy and the equations that use it.
        c->setUseHelpPoint(1, 1);
        c->calcHelpParam(tolerances);
      }
      // The start must violate the constraint, since otherwise a solve that moved nothing would
      // pass too. The limit for a held constraint is 1.0.
      ASSERT_GT(c->calcDiscrepancy(tolerances), 1.0);
      ASSERT_TRUE(generate(*c, test.translationOnly, normalise));
      // Six unknowns are the circle's centre and normal. A free radius is not among them and stays
      // open to the solver. This runs after generate because it reads the circle's unknown index
      // and the start values.
      hold(circleObject->getEquationFirstVarIdx(), 6);
      if (!test.translationOnly) unitDirection(*first);
      EXPECT_EQ(0, solveAndApply());
      // The discrepancy is measured on the geometry that solveAndApply has written back, so it
      // judges the result independently of the equations' own residuals.
      EXPECT_LE(c->calcDiscrepancy(tolerances), 1.0);
      // Cleared on each pass, also where it was not set, so that the fixed state of a help point
      // case does not reach the next one.
      circleObject->getRigidSet()->setFixed(0);
    }
  }
}

// A free circle (argument 0) against the held one, the pair's measure modes as given.
TEST_F(CircleConstraintsSolve, TwoCirclesMeetTheirConstraintInEachPairOfModes) {
  Math3Point const start = CIRCLE_C + 2.3 * CIRCLE_E1 - 0.9 * CIRCLE_E2 + 0.6 * CIRCLE_N;
  // The moving circle's normal mixes both in-plane vectors and the held normal, so a case that
  // needs parallel axes really has to turn it.
  Math3Vector const tilted = unit(CIRCLE_E1 + 0.5 * CIRCLE_N + 0.2 * CIRCLE_E2);
  struct Pair {
    char const* name;
    std::function<QNT3DGeomIntConstraint*(QNT3DContextOptions const&)> make;
    // Measure modes of the moving circle (argument 0) and of the held one (argument 1).
    QNTMeasureMode mode0, mode1;
    bool translationOnly;
    bool freeRadius;  // of the moving circle
  };
  typedef QNT3DContextOptions const& O;
  // Shared by all the distance rows, which differ only in their modes and in whether the circle
  // may turn.
  auto const distance = [](O o) { return new QNT3DConCircleCircleDistance(o, 0.8); };
  // In these rows 0 stands for no measure, 1 for the curve, 2 for the axis and 3 for the centre.
  // The table for points, lines and planes labels its numbers differently: there 0 is the axis.
  const Pair cases[] = {
      {"coincidence", [](O o) { return new QNT3DConCircleCircleCoincidence(o); }, 0, 0, false, true},
      {"concentricity", [](O o) { return new QNT3DConCircleConcentric(o); }, 0, 0, false, false},
      {"tangency", [](O o) { return new QNT3DConCircleCircleTangency(o); }, 0, 0, false, false},
      {"distance, curve to curve", distance, 1, 1, false, false},
      {"distance, curve to curve, translating", distance, 1, 1, true, false},
      {"distance, axis to curve", distance, 2, 1, false, false},
      {"distance, curve to axis", distance, 1, 2, false, false},
      {"distance, axis to axis", distance, 2, 2, true, false},
      {"distance, none to none", distance, 0, 0, true, false},
      {"distance, axis to centre", distance, 2, 3, true, false},
      {"distance, centre to axis", distance, 3, 2, true, false},
      {"distance, centre to centre", distance, 3, 3, true, false},
      {"distance, centre to curve", distance, 3, 1, true, false},
      {"distance, curve to centre", distance, 1, 3, false, false},
  };
  for (bool normalise : {false, true}) {
    for (Pair const& test : cases) {
      SCOPED_TRACE(std::string(test.name) + (normalise ? " normalised" : ""));
      std::unique_ptr<QNT3DGeomIntConstraint> c(test.make(options));
      c->setMMode(0, test.mode0);
      c->setMMode(1, test.mode1);
      // The moving circle starts with radius 0.7. Only the coincidence row frees it, because two
      // circles can become one only if their radii agree. The two circles are put in different
      // rigid sets, 0 and 1, so one can move against the other.
      QNT3DGeomIntObject* moving = circle(start, tilted, 0.7, 0, test.freeRadius);
      QNT3DGeomIntObject* held = circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1);
      bind(*c, moving, held);
      ASSERT_GT(c->calcDiscrepancy(tolerances), 1.0);
      ASSERT_TRUE(generate(*c, test.translationOnly, normalise));
      hold(held->getEquationFirstVarIdx(), 6);
      // Only the moving normal needs this; the held one is already pinned component by component.
      if (!test.translationOnly) unitDirection(*moving);
      EXPECT_EQ(0, solveAndApply());
      EXPECT_LE(c->calcDiscrepancy(tolerances), 1.0);
    }
  }
}

// The radius equation moves a free radius to the value.
TEST_F(CircleConstraintsSolve, AFreeRadiusTakesTheValue) {
  QNT3DConCircleRadius c(options, 2.25);
  QNT3DGeomIntObject* object = circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1, true);
  ASSERT_TRUE(c.setArg(0u, object));
  // The start radius is 0.75 away from the value 2.25, and the discrepancy expresses that in
  // linear tolerances.
  EXPECT_NEAR(0.75 / LIN_TOL, c.calcDiscrepancy(tolerances), 1e-9);
  ASSERT_TRUE(generate(c));
  // Counted before hold adds its six equations, so this is the constraint's own single equation.
  EXPECT_EQ(1, equations());
  hold(object->getEquationFirstVarIdx(), 6);
  EXPECT_EQ(0, solveAndApply());
  EXPECT_NEAR(2.25, object->radius(), 1e-9);
  // Far stricter than the usual limit of 1.0: the linear radius equation should be met almost
  // exactly, not just within tolerance.
  EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-9);
}

}  // namespace
