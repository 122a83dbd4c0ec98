/*
 * Checks a constraint that keeps a cylinder's axis parallel to a plane and the cylinder at a given
 * distance from it. The cylinders have radius 5 and an axis through Q + h * N, so expected results
 * follow from h alone: mode 1 measures the surface point nearest to the plane, mode 2 the axis.
 * Orientation 0 is 2 when the plane passes outside the cylinder and 3 when it cuts through;
 * orientation 1 is the side of the measured point. The tests cover measuring, deciding
 * orientations, solving from a displaced start, and the reduced equations.
 */
#include "constraints/QNT3DConPlaneCylinderDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const Q(1, -2, 0.5);
Math3Vector const N = unit(Math3Vector(1, 2, 2));       // the plane's normal
Math3Vector const ALONG = unit(Math3Vector(2, -1, 0));  // in the plane

class PlaneCylinderDistance : public SurfaceFixture {};

TEST_F(PlaneCylinderDistance, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_PLANE_CYLINDER_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPlaneCylinderDistance*>(made.get()));
  EXPECT_STREQ("PlaneCylinderDistance", made->stype());
  EXPECT_TRUE(made->isInconsistent(tolerances));  // no cylinder bound
}

// A cylinder of radius 5, its axis parallel to the plane at h.
TEST_F(PlaneCylinderDistance, DiscrepancyBySidesAndMode) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation o0, o1;
    double value;
    double h;
    double expected;
  };
  // In the second row the plane cuts the cylinder and the nearest surface point lies at -2 + 5 =
  // 3. In the fifth a surface point does lie at 1 + 5 = 6, but the nearer one is at 1 - 5 = -4, so
  // the row gives 2.0. An undecided orientation 0 and mode 4 give 2.0 as well.
  const Case cases[] = {{1, 2, 2, 3.0, 8.0, 0.0},  {1, 3, 2, 3.0, -2.0, 0.0}, {1, 0, 0, 3.0, -8.0, 0.0},
                        {2, 0, 3, 3.0, -3.0, 0.0}, {1, 3, 2, 6.0, 1.0, 2.0},  {1, 1, 2, 3.0, 8.0, 2.0},
                        {4, 2, 2, 3.0, 8.0, 2.0}};
  for (Case const& test : cases) {
    QNT3DConPlaneCylinderDistance c(options, test.value);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.o0);
    c.setOrient(1, test.o1);
    bind(c, plane(Q, N, 0), cylinder(Q + test.h * N, ALONG, 5.0));
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6) << test.mode << test.o0 << test.o1 << test.h;
  }
}

TEST_F(PlaneCylinderDistance, TheAxisMustLieParallel) {
  struct Case {
    Math3Vector axis;
    double expected;
  };
  // The first axis rises by 1 for sqrt(3) along the plane, an angle of 30 degrees. Both axes pass
  // through Q and the wanted distance is zero, so the angle alone makes up the result.
  const Case cases[] = {{unit(std::sqrt(3.0) * ALONG + N), (M_PI / 6) / ANG_TOL}, {N, (M_PI / 2) / ANG_TOL}};
  for (Case const& test : cases) {
    QNT3DConPlaneCylinderDistance c(options, 0.0);
    c.setMMode(1, 2);
    c.setOrient(1, 0);
    bind(c, plane(Q, N, 0), cylinder(Q, test.axis, 5.0));
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-3);
  }
}

TEST_F(PlaneCylinderDistance, OrientationsFromTheCurrentGeometry) {
  struct Case {
    QNTMeasureMode mode;
    double h;
    QNTOrientation o0, o1;
  };
  // At h = 2 the surface points lie at -3 and 7, and the nearer one gives side 3; at h = -2 they
  // lie at -7 and 3, which gives side 2. A near point within the tolerance of the plane gives 0.
  // Mode 2 leaves orientation 0 at 1.
  const Case cases[] = {{1, 8.0, 2, 2}, {1, 2.0, 3, 3}, {1, -2.0, 3, 2}, {1, 5.0 + 0.3 * LIN_TOL, 2, 0},
                        {2, 3.0, 1, 2}, {2, -3.0, 1, 3}};
  for (Case const& test : cases) {
    QNT3DConPlaneCylinderDistance c(options, 2.0);
    c.setMMode(1, test.mode);
    bind(c, plane(Q, N, 0), cylinder(Q + test.h * N, ALONG, 5.0));
    QNTOrientation o0 = 1, o1 = 1;
    EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.o0, o0) << test.mode << " " << test.h;
    EXPECT_EQ(test.o1, o1) << test.mode << " " << test.h;
  }
}

TEST_F(PlaneCylinderDistance, LayoutsHoldAfterSolving) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation o0, o1;
    bool fixed;
    bool bound;
    double h;
    unsigned int reserved;
  };
  // The starts are off target so that the solve has to move something: 7.5 should become 5 + 2 =
  // 7, and -2.5 with orientations 3 and 2 should become 2 - 5 = -3. A bound variable replaces the
  // value 2.0 by 2.3.
  const Case cases[] = {{1, 2, 2, true, false, 7.5, 1},   {1, 3, 2, true, false, -2.5, 1},
                        {1, 3, 2, true, true, -2.5, 1},   {1, 2, 0, true, false, 7.5, 1},
                        {2, 0, 3, true, false, -2.5, 1},  {1, 2, 2, false, false, 7.5, 4},
                        {1, 3, 2, false, false, -2.5, 4}, {1, 2, 3, false, true, -7.5, 4}};
  for (Case const& test : cases) {
    QNT3DConPlaneCylinderDistance c(options, 2.0);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.o0);
    c.setOrient(1, test.o1);
    if (test.bound) c.setVariable(0, variable(2.3));
    bind(c, plane(Q, N, 0), cylinder(Q + test.h * N, ALONG, 5.0, test.fixed));
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(c)) << test.mode << test.o0 << test.o1 << test.fixed << test.bound;
    EXPECT_LE(solvedDiscrepancy(c), 1.0) << test.mode << test.o0 << test.o1 << test.fixed << test.bound;
  }
}

class PlaneCylinderDistanceReduced : public SurfaceReducedFixture {};

TEST_F(PlaneCylinderDistanceReduced, AngleThenSignedDistance) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation o0;
    double h;
  };
  // At h = 7 and -7 the near point is 7 - 5 = 2 from the plane, and in mode 2 the axis itself is
  // at 2.
  const Case cases[] = {{1, 2, 7.0}, {1, 3, -7.0}, {1, 0, -7.0}, {2, 0, 2.0}};
  for (Case const& test : cases) {
    QNT3DConPlaneCylinderDistance c(options, 2.0);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.o0);
    bind(c, plane(Q, N, 0), cylinder(Q + test.h * N, ALONG, 5.0, true, 0));
    EXPECT_TRUE(addsWhatItCounts(c)) << test.mode << test.o0;
  }
}

}  // namespace
