/*
 * Checks the constraint that sets a distance between a point and a cylinder, where the mode
 * chooses what is measured from and the orientation chooses the side. The case tables place the
 * point at a given distance from the axis of a cylinder of radius 10 and compare discrepancy,
 * consistency, reserved unknowns and the solved result. Mode and orientation are set before the
 * equations are generated, because they decide which layout is used and whether there is one. The
 * reduced model is tested separately with a single distance from the axis.
 */
#include "constraints/QNT3DConPointCylinderDistance.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const A(1, -2, 0.5);
Math3Vector const U = unit(Math3Vector(1, 2, 2));
Math3Vector const ACROSS = unit(Math3Vector(2, -1, 0));  // orthogonal to U

class PointCylinderDistance : public SurfaceFixture {};

TEST_F(PointCylinderDistance, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_CYLINDER_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointCylinderDistance*>(made.get()));
  EXPECT_STREQ("PointCylinderDistance", made->stype());
  EXPECT_TRUE(made->whiteBoxVariableIsPositive());
}

// A cylinder of radius 10.
TEST_F(PointCylinderDistance, DiscrepancyBySideAndMode) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation orientation;
    double value;
    double at;  // from the axis
    double expected;
  };
  // Mode 1 works from the surface: outside (2) a value of 13 belongs at 10 + 13 = 23, and inside
  // (3) at |10 - 13| = 3, past the axis. Mode 2 works from the axis, so 3 belongs at 3. The
  // undecided orientation 1 and the mode 4 give a fixed 2.0, while the last row really measures
  // two tolerances beyond 10 + 1.
  const Case cases[] = {
      {1, 3, 13.0, 3.0, 0.0}, {1, 2, 13.0, 23.0, 0.0},
      {1, 0, 13.0, 3.0, 0.0}, {1, 1, 13.0, 3.0, 2.0},
      {2, 0, 3.0, 3.0, 0.0},  {0, 0, 0.5 * LIN_TOL, 0.0, 0.0},
      {4, 0, 3.0, 3.0, 2.0},  {1, 2, 1.0, 11.0 + 2 * LIN_TOL, 2.0},
  };
  for (Case const& test : cases) {
    QNT3DConPointCylinderDistance c(options, test.value);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.orientation);
    bind(c, point(A + 2.0 * U + test.at * ACROSS), cylinder(A, U, 10.0));
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6) << test.mode << test.orientation << test.at;
  }
}

TEST_F(PointCylinderDistance, InconsistentOnlyInsideWithAFixedRadius) {
  struct Case {
    double value;
    bool fixed;
    bool inconsistent;
  };
  // Inside a fixed radius of 10 the value may pass the radius by less than a tolerance: half a
  // tolerance is accepted, two are not. With a free radius even 12 is accepted.
  const Case cases[] = {{10 + 0.5 * LIN_TOL, true, false}, {10 + 2 * LIN_TOL, true, true}, {12.0, false, false}};
  for (Case const& test : cases) {
    QNT3DConPointCylinderDistance c(options, test.value);
    c.setMMode(1, 1);
    c.setOrient(0, 3);
    bind(c, point(A), cylinder(A, U, 10.0, test.fixed));
    EXPECT_EQ(test.inconsistent, c.isInconsistent(tolerances)) << test.value;
  }
}

TEST_F(PointCylinderDistance, ReservationsAndLayoutsHoldAfterSolving) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation orientation;
    bool fixed;
    bool bound;
    double value;
    unsigned int reserved;
  };
  // In these rows the reservation follows the radius alone: 27 unknowns when it is fixed and 7
  // when it is free, whatever the mode, side, value or variable.
  const Case cases[] = {{1, 2, true, false, 2.0, 27}, {1, 3, true, false, 2.0, 27}, {2, 0, true, false, 2.0, 27},
                        {2, 0, true, false, 0.0, 27}, {2, 0, true, true, 2.0, 27},  {1, 2, false, false, 2.0, 7},
                        {1, 3, false, false, 2.0, 7}, {1, 0, false, true, 2.0, 7}};
  for (Case const& test : cases) {
    QNT3DConPointCylinderDistance c(options, test.value);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.orientation);
    // The variable starts 0.3 away from the stored value, so the two cannot be confused.
    if (test.bound) c.setVariable(0, variable(test.value + 0.3));
    // Violated, on the side the orientation names.
    double const at = test.orientation == 2 ? 12.6 : 9.0;
    bind(c, point(A + 2.0 * U + at * ACROSS), cylinder(A, U, 10.0, test.fixed));
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(c)) << test.mode << test.orientation << test.fixed << test.bound;
    EXPECT_LE(solvedDiscrepancy(c), 1.0) << test.mode << test.orientation << test.fixed << test.bound;
  }
}

// A zero distance to the axis puts the point on the axis: three equations and its line
// parameter after the unused foot.
TEST_F(PointCylinderDistance, ZeroDistanceToTheAxisIsACoincidence) {
  struct Case {
    double value;
    bool bound;
    int equations;
  };
  // A bound variable keeps the five equations even when it holds zero, since its value may change
  // during solving. Without one, half a tolerance already counts as zero.
  const Case cases[] = {{0.0, false, 3}, {0.5 * LIN_TOL, false, 3}, {0.0, true, 5}, {2.0, false, 5}};
  for (Case const& test : cases) {
    QNT3DConPointCylinderDistance c(options, test.value);
    c.setMMode(1, 2);
    if (test.bound) c.setVariable(0, variable(0.0));
    bind(c, point(A + 0.5 * ACROSS), cylinder(A, U, 10.0));
    ASSERT_TRUE(generatesSoundly(c)) << test.value;
    EXPECT_EQ(test.equations, equations()) << test.value << test.bound;
  }
}

TEST_F(PointCylinderDistance, AFreeRadiusNeedsADecidedSide) {
  QNT3DConPointCylinderDistance c(options, 2.0);
  c.setMMode(1, 1);
  c.setOrient(0, 1);
  bind(c, point(A + 12.0 * ACROSS), cylinder(A, U, 10.0, false));
  // With orientation 1 still stored, a free radius gives no equations. calcOrientations then finds
  // the point at 12, beyond the radius 10, and answers 2 for outside.
  EXPECT_FALSE(generate(c));
  QNTOrientation o0 = 1, o1 = 1;
  c.calcOrientations(o0, o1, tolerances);
  EXPECT_EQ(2, o0);
}

class PointCylinderDistanceReduced : public SurfaceReducedFixture {};

// The reduced model measures value + R from the axis whatever the mode.
TEST_F(PointCylinderDistanceReduced, OneDistanceFromTheAxis) {
  for (QNTMeasureMode mode : {0, 1, 2}) {
    QNT3DConPointCylinderDistance c(options, 2.0);
    c.setMMode(1, mode);
    // The point stands at 2 + 10 = 12 from the axis, which satisfies the reduced equation in all
    // three modes.
    bind(c, point(A + 12.0 * ACROSS, 0), cylinder(A, U, 10.0, true, 0));
    EXPECT_TRUE(addsWhatItCounts(c)) << mode;
  }
  QNT3DConPointCylinderDistance sided(options, 2.0);
  sided.setMMode(1, 1);
  sided.setOrient(0, 2);
  bind(sided, point(A, 0), cylinder(A, U, 10.0, true, 0));
  // Orientation 2 asks for the outside while the point sits on the axis, and the reduced model
  // refuses to generate.
  EXPECT_FALSE(sided.DOFRRGenEquations(data));
}

}  // namespace
