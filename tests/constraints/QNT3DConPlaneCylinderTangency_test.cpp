/*
 * Checks a constraint that makes a plane touch a cylinder of radius 5. The axis runs parallel to
 * the plane through Q + h * N, so contact means h = 5 or h = -5, and orientation 1 picks between
 * them with 2 or 3. The tests measure the gap, seed the contact point, solve from a start half a
 * unit off, and generate the reduced equations.
 */
#include "constraints/QNT3DConPlaneCylinderTangency.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const Q(1, -2, 0.5);
Math3Vector const N = unit(Math3Vector(1, 2, 2));
Math3Vector const ALONG = unit(Math3Vector(2, -1, 0));

class PlaneCylinderTangency : public SurfaceFixture {};

TEST_F(PlaneCylinderTangency, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_PLANE_CYLINDER_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPlaneCylinderTangency*>(made.get()));
  EXPECT_STREQ("PlaneCylinderTangency", made->stype());
}

TEST_F(PlaneCylinderTangency, DiscrepancyAndHelpPointSeed) {
  struct Case {
    QNTOrientation o1;
    double h;
    double expected;
  };
  // The last row leaves a gap of 6 - 5 = 1, which in units of the tolerance is 1 / LIN_TOL.
  const Case cases[] = {{2, 5.0, 0.0}, {3, -5.0, 0.0}, {0, -5.0, 0.0}, {2, 6.0, 1.0 / LIN_TOL}};
  for (Case const& test : cases) {
    QNT3DConPlaneCylinderTangency c(options);
    c.setOrient(1, test.o1);
    bind(c, plane(Q, N, 0), cylinder(Q + test.h * N, ALONG, 5.0));
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected)) << test.o1 << test.h;
  }
  // The point nearest to the plane; for a plane through the axis, across both directions.
  QNT3DConPlaneCylinderTangency c(options);
  bind(c, plane(Q, N, 0), cylinder(Q + 7.0 * N, ALONG, 5.0));
  c.calcHelpParam(tolerances);
  // The axis is 7 above the plane, so the nearest surface point is at 7 - 5 = 2.
  EXPECT_TRUE(near(c.getHelpPoint(1), Q + 2.0 * N, 1e-10));
  QNT3DConPlaneCylinderTangency through(options);
  bind(through, plane(Q, N, 0), cylinder(Q, ALONG, 5.0));
  through.calcHelpParam(tolerances);
  // ALONG ^ N is perpendicular to the normal, so this surface point already lies in the plane.
  EXPECT_TRUE(near(through.getHelpPoint(1), Q + 5.0 * unit(ALONG ^ N), 1e-10));
}

TEST_F(PlaneCylinderTangency, LayoutsHoldAfterSolving) {
  struct Case {
    QNTOrientation o1;
    bool help;
    unsigned int reserved;
  };
  const Case cases[] = {{2, false, 2}, {3, false, 2}, {0, false, 2}, {2, true, 3}, {3, true, 3}};
  for (Case const& test : cases) {
    QNT3DConPlaneCylinderTangency c(options);
    c.setOrient(1, test.o1);
    c.setUseHelpPoint(1, test.help);
    rigidSet(1).setFixed(1);
    // The start leaves a gap of 0.5 on the side asked for, so the solver has to close it without
    // crossing the plane.
    bind(c, plane(Q, N, 0), cylinder(Q + (test.o1 == 3 ? -5.5 : 5.5) * N, ALONG, 5.0));
    // Runs before the equations are generated, so that a help point in use starts on the cylinder
    // near the contact. It costs one more reserved unknown, 3 instead of 2.
    c.calcHelpParam(tolerances);
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(c)) << test.o1 << test.help;
    EXPECT_LE(solvedDiscrepancy(c), 1.0) << test.o1 << test.help;
  }
  // A cylinder of radius zero has no surface to touch, and generating equations for it has to
  // fail.
  QNT3DConPlaneCylinderTangency flat(options);
  bind(flat, plane(Q, N, 0), cylinder(Q, ALONG, 0.0));
  EXPECT_FALSE(generate(flat));
}

class PlaneCylinderTangencyReduced : public SurfaceReducedFixture {};

TEST_F(PlaneCylinderTangencyReduced, AngleThenSignedDistance) {
  // No side is set, so the equations must be generated for a cylinder touching from above and from
  // below alike.
  for (double h : {5.0, -5.0}) {
    QNT3DConPlaneCylinderTangency c(options);
    bind(c, plane(Q, N, 0), cylinder(Q + h * N, ALONG, 5.0, true, 0));
    EXPECT_TRUE(addsWhatItCounts(c)) << h;
  }
}

}  // namespace
