/*
 * Tests the tangency of a line to a cylinder: the discrepancy, the seed of the help point, the
 * equations and the solved result. The cases share one frame, an axis through A along U and a line
 * along ACROSS shifted along SKEW, so that the shift is the distance between line and axis.
 * Discrepancies are counted in tolerances, which makes 1 the limit of a satisfied constraint.
 */
#include "constraints/QNT3DConLineCylinderTangency.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const A(1, -2, 0.5);
Math3Vector const U = unit(Math3Vector(1, 2, 2));
Math3Vector const ACROSS = unit(Math3Vector(2, -1, 0));  // orthogonal to U
Math3Vector const SKEW = unit(U ^ ACROSS);

class LineCylinderTangency : public SurfaceFixture {};

TEST_F(LineCylinderTangency, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_CYLINDER_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineCylinderTangency*>(made.get()));
  EXPECT_STREQ("LineCylinderTangency", made->stype());
}

// A line crossing at half the radius is R/2 off, not a negative amount.
TEST_F(LineCylinderTangency, DiscrepancyAndHelpPointSeed) {
  QNT3DConLineCylinderTangency c(options);
  // The line passes 2 from the axis and the radius is 4, so the gap is |2 - 4| = 2, on the same
  // side as the seed.
  bind(c, line(A + 2.0 * SKEW, ACROSS, 0), cylinder(A, U, 4.0));
  EXPECT_NEAR(2.0 / LIN_TOL, c.calcDiscrepancy(tolerances), 1e-6);
  c.calcHelpParam(tolerances);
  EXPECT_TRUE(near(c.getHelpPoint(1), A + 4.0 * SKEW, 1e-10));
  // A line through the axis point: the seed goes across both directions.
  QNT3DConLineCylinderTangency through(options);
  bind(through, line(A, ACROSS, 0), cylinder(A, U, 4.0));
  through.calcHelpParam(tolerances);
  EXPECT_TRUE(near(through.getHelpPoint(1), A + 4.0 * unit(U ^ ACROSS), 1e-10));
}

TEST_F(LineCylinderTangency, RadiusMustBePositive) {
  QNT3DConLineCylinderTangency c(options);
  bind(c, line(A + 2.0 * SKEW, ACROSS, 0), cylinder(A, U, 0.0));
  EXPECT_FALSE(generate(c));
}

TEST_F(LineCylinderTangency, LayoutsHoldAfterSolving) {
  for (bool help : {false, true}) {
    QNT3DConLineCylinderTangency c(options);
    c.setUseHelpPoint(1, help);
    rigidSet(1).setFixed(1);
    // At 4.6 the line starts 0.6 outside the radius, so the solver has a real gap to close.
    bind(c, line(A + 4.6 * SKEW, ACROSS, 0), cylinder(A, U, 4.0));
    c.calcHelpParam(tolerances);
    EXPECT_EQ(help ? 13u : 9u, c.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(c)) << help;
    EXPECT_LE(solvedDiscrepancy(c), 1.0) << help;
  }
}

class LineCylinderTangencyReduced : public SurfaceReducedFixture {};

TEST_F(LineCylinderTangencyReduced, OneDistanceOfTheLines) {
  QNT3DConLineCylinderTangency c(options);
  bind(c, line(A + 4.0 * SKEW, ACROSS, 0), cylinder(A, U, 4.0, true, 0));
  EXPECT_TRUE(addsWhatItCounts(c));
}

}  // namespace
