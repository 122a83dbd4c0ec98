/*
 * Tests the distance from a line to a cylinder, measured to the surface or to the axis depending
 * on the mode. The line is placed along ACROSS at A + L * SKEW, and as SKEW is orthogonal to both
 * the line and the axis, L is exactly their distance. The orientation tells the side: 2 is
 * outside, 3 is inside, and calcOrientations chooses between them when none is set. The cases
 * check the discrepancy, that choice, the solved equations and the reduced ones against this one
 * number.
 */
#include "constraints/QNT3DConLineCylinderDistance.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const A(1, -2, 0.5);
Math3Vector const U = unit(Math3Vector(1, 2, 2));        // the axis
Math3Vector const ACROSS = unit(Math3Vector(2, -1, 0));  // orthogonal to U
Math3Vector const SKEW = unit(U ^ ACROSS);               // orthogonal to both

class LineCylinderDistance : public SurfaceFixture {};

TEST_F(LineCylinderDistance, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_CYLINDER_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineCylinderDistance*>(made.get()));
  EXPECT_STREQ("LineCylinderDistance", made->stype());
  EXPECT_EQ(0u, made->getNbOfHelpPoints());
}

// A cylinder of radius 5; the line crosses the axis direction at the distance L.
TEST_F(LineCylinderDistance, DiscrepancyBySideAndMode) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation orientation;
    double value;
    double L;
    double expected;
  };
  // With radius 5, mode 1 compares the value with L - 5 outside and 5 - L inside: 7 - 5 = 2 and 5
  // - 3 = 2. Mode 2 compares it with L itself. Orientation 1 is undecided and stays unsatisfied
  // even though the gap is right, and a negative value is refused although 4 - 5 = -1 would match
  // it.
  const Case cases[] = {
      {1, 2, 2.0, 7.0, 0.0},
      {1, 3, 2.0, 3.0, 0.0},
      {1, 0, 2.0, 3.0, 0.0},
      {2, 0, 7.0, 7.0, 0.0},
      {1, 1, 2.0, 7.0, 2.0},
      {1, 3, 7.0, 2.0, 2.0},
      {1, 2, -1.0, 4.0, 2.0},
      // A mode that cannot be measured is unsatisfied, not satisfied.
      {4, 0, 2.0, 7.0, 2.0},
      {3, 0, 2.0, 7.0, 2.0},
  };
  for (Case const& test : cases) {
    QNT3DConLineCylinderDistance c(options, test.value);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.orientation);
    bind(c, line(A + test.L * SKEW, ACROSS, 0), cylinder(A, U, 5.0));
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6) << test.mode << test.orientation << test.L;
  }
}

TEST_F(LineCylinderDistance, AnUnknownModeGivesNoEquations) {
  QNT3DConLineCylinderDistance c(options, 2.0);
  c.setMMode(1, 4);
  bind(c, line(A + 7.0 * SKEW, ACROSS, 0), cylinder(A, U, 5.0));
  EXPECT_FALSE(generate(c));
}

TEST_F(LineCylinderDistance, InsideFartherThanTheRadiusIsInconsistent) {
  QNT3DConLineCylinderDistance c(options, 7.0);
  c.setMMode(1, 1);
  c.setOrient(0, 3);
  bind(c, line(A, ACROSS, 0), cylinder(A, U, 5.0));
  // Inside the cylinder the gap is 5 - L, at most 5 and reached on the axis, so no position gives
  // 7.
  EXPECT_TRUE(c.isInconsistent(tolerances));
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(LineCylinderDistance, OrientationsDecidedFromNoneAndUndecided) {
  for (QNTOrientation start : {0, 1}) {
    for (double L : {7.0, 3.0}) {
      // The value 2 fits both positions, 7 - 5 and 5 - 3, so the side can come from the geometry
      // alone.
      QNT3DConLineCylinderDistance c(options, 2.0);
      bind(c, line(A + L * SKEW, ACROSS, 0), cylinder(A, U, 5.0));
      QNTOrientation o0 = start, o1 = 0;
      EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
      EXPECT_EQ(L > 5.0 ? 2 : 3, o0) << start << " " << L;
    }
  }
}

TEST_F(LineCylinderDistance, LayoutsHoldAfterSolving) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation orientation;
    bool fixed;
    bool bound;
    unsigned int reserved;
  };
  // The base is 9 unknowns; a value bound to a variable adds 2 and a free radius adds 2, so the
  // last case reserves 13.
  const Case cases[] = {{1, 2, true, false, 9},   {1, 3, true, false, 9},   {2, 0, true, false, 9},
                        {1, 2, true, true, 11},   {1, 3, true, true, 11},   {2, 0, true, true, 11},
                        {1, 2, false, false, 11}, {1, 3, false, false, 11}, {1, 0, false, true, 13}};
  for (Case const& test : cases) {
    QNT3DConLineCylinderDistance c(options, 2.0);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.orientation);
    if (test.bound) c.setVariable(0, variable(2.4));
    // In mode 1 both starting gaps are 2.5, from 5 - 2.5 inside and 7.5 - 5 outside, so the line
    // begins on the required side but off the wanted 2.
    double const L = test.orientation == 3 ? 2.5 : 7.5;
    bind(c, line(A + L * SKEW, ACROSS, 0), cylinder(A, U, 5.0, test.fixed));
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(c)) << test.mode << test.orientation << test.fixed << test.bound;
    EXPECT_LE(solvedDiscrepancy(c), 1.0) << test.mode << test.orientation << test.fixed << test.bound;
  }
}

class LineCylinderDistanceReduced : public SurfaceReducedFixture {};

TEST_F(LineCylinderDistanceReduced, OneDistanceOfTheLines) {
  for (QNTMeasureMode mode : {0, 1, 2}) {
    QNT3DConLineCylinderDistance c(options, 2.0);
    c.setMMode(1, mode);
    bind(c, line(A + 7.0 * SKEW, ACROSS, 0), cylinder(A, U, 5.0, true, 0));
    EXPECT_TRUE(addsWhatItCounts(c)) << mode;
  }
  QNT3DConLineCylinderDistance sided(options, 2.0);
  sided.setMMode(1, 1);
  sided.setOrient(0, 2);
  bind(sided, line(A + 7.0 * SKEW, ACROSS, 0), cylinder(A, U, 5.0, true, 0));
  // Modes 0, 1 and 2 above reduce to a single distance between line and axis with no orientation
  // set. Once a side is chosen the reduced form is refused, even though this line satisfies the
  // constraint.
  EXPECT_FALSE(sided.DOFRRGenEquations(data));
}

}  // namespace
