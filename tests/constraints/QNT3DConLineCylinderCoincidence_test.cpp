/*
 * Tests a line lying on a cylinder, that is, parallel to its axis at a distance equal to the
 * radius. The geometry is built on an oblique orthonormal frame, so errors that cancel along the
 * coordinate axes still show. Discrepancy cases vary the help point and the alignment, the layout
 * test solves from a line off the surface, and the reduced test covers the distance and the angle.
 */
#include "constraints/QNT3DConLineCylinderCoincidence.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const A(1, -2, 0.5);
Math3Vector const U = unit(Math3Vector(1, 2, 2));
Math3Vector const ACROSS = unit(Math3Vector(2, -1, 0));  // orthogonal to U
Math3Vector const SIDE = unit(U ^ ACROSS);

class LineCylinderCoincidence : public SurfaceFixture {};

TEST_F(LineCylinderCoincidence, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_CYLINDER_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineCylinderCoincidence*>(made.get()));
  EXPECT_STREQ("LineCylinderCoincidence", made->stype());
}

// The line on a cylinder of radius 4, along the axis.
TEST_F(LineCylinderCoincidence, DiscrepancyWithHelpPointsAndAlignments) {
  struct Case {
    bool help;
    QNTAlignment alignment;
    double sense;  // of the line's direction along the axis
    Math3Point help1;
    double expected;
  };
  Math3Point const B = A + 4.0 * ACROSS;
  // Alignment 3 rejects a line running the same way as the axis, alignment 2 accepts it, and 0
  // accepts the opposite sense. In the third row the help point turns about the axis by 3 *
  // LIN_TOL / 4 at radius 4: it stays on the cylinder but leaves the line by 3 * LIN_TOL, giving
  // 3.0.
  const Case cases[] = {
      {true, 3, 1.0, B + 2.0 * U, 2.0},
      {true, 0, -1.0, B + 2.0 * U, 0.0},
      {true, 0, 1.0, A + 3.0 * U + 4.0 * unit(ACROSS + (3 * LIN_TOL / 4.0) * SIDE), 3.0},
      {true, 0, 1.0, B + (2 * LIN_TOL) * ACROSS, 2.0},
      {false, 2, 1.0, B, 0.0},
  };
  for (Case const& test : cases) {
    QNT3DConLineCylinderCoincidence c(options);
    c.setAlignment(test.alignment);
    c.setUseHelpPoint(1, test.help);
    c.setHelpPoint(1, test.help1);
    bind(c, line(B, test.sense * U, 0), cylinder(A, U, 4.0));
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-3) << test.alignment << test.sense;
  }
}

TEST_F(LineCylinderCoincidence, LayoutsHoldAfterSolving) {
  struct Case {
    bool help;
    bool fixed;
    unsigned int reserved;
  };
  // A help point in use adds two unknowns, 7 to 9, while a free radius adds none.
  const Case cases[] = {{false, true, 7}, {false, false, 7}, {true, true, 9}};
  for (Case const& test : cases) {
    QNT3DConLineCylinderCoincidence c(options);
    c.setUseHelpPoint(1, test.help);
    rigidSet(1).setFixed(1);
    // The line starts 0.5 outside the surface, so the solver has to move something to pass.
    bind(c, line(A + 4.5 * ACROSS, U, 0), cylinder(A, U, 4.0, test.fixed));
    c.calcHelpParam(tolerances);
    // Here the help point is seeded whether or not it is in use, so this holds for all three
    // cases.
    EXPECT_TRUE(near(c.getHelpPoint(1), A + 4.0 * ACROSS, 1e-10));
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(c)) << test.help << test.fixed;
    EXPECT_LE(solvedDiscrepancy(c), 1.0) << test.help << test.fixed;
  }
}

class LineCylinderCoincidenceReduced : public SurfaceReducedFixture {};

TEST_F(LineCylinderCoincidenceReduced, DistanceThenAngle) {
  QNT3DConLineCylinderCoincidence c(options);
  bind(c, line(A + 4.0 * ACROSS, U, 0), cylinder(A, U, 4.0, true, 0));
  EXPECT_TRUE(addsWhatItCounts(c));
  // Away from parallel, where the angle's derivatives do not vanish.
  QNT3DConLineCylinderCoincidence turned(options);
  // Tilts the line by about 5.7 degrees towards SIDE. Both directions stay orthogonal to ACROSS,
  // so the distance between line and axis is still 4.
  bind(turned, line(A + 4.0 * ACROSS, unit(U + 0.1 * SIDE), 0), cylinder(A, U, 4.0, true, 0));
  EXPECT_TRUE(addsWhatItCounts(turned, false));
  c.setUseHelpPoint(1, 1);
  EXPECT_FALSE(c.DOFRRGenEquations(data));
}

}  // namespace
