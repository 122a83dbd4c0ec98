/*
 * Checks the constraint that holds a line at a given distance from a sphere, measured to the
 * surface or to the centre depending on the measure mode. The line is placed at C + e * ACROSS; as
 * ACROSS is a unit vector orthogonal to W, e is exactly its distance from the centre, and the
 * expected numbers follow from e, the radius 10 and the value. The tests go from the discrepancy
 * and the orientation choice to the generated equations, which are solved from a violated start
 * and judged again by the discrepancy. The last fixture covers the reduced form of the same
 * constraint.
 */
#include "constraints/QNT3DConLineSphereDistance.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const C(1, -2, 0.5);
Math3Vector const W = unit(Math3Vector(1, 2, 2));        // the line's direction
Math3Vector const ACROSS = unit(Math3Vector(2, -1, 0));  // orthogonal to W

class LineSphereDistance : public SurfaceFixture {};

TEST_F(LineSphereDistance, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_SPHERE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineSphereDistance*>(made.get()));
  EXPECT_STREQ("LineSphereDistance", made->stype());
}

// A sphere of radius 10, the line at e from its centre.
TEST_F(LineSphereDistance, DiscrepancyBySideAndMode) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation orientation;
    double value;
    double e;
    double expected;
  };
  // Mode 1 measures to the surface: outside (2) gives 12 - 10 = 2, inside (3) gives 10 - 8 = 2,
  // and orientation 0 accepts either side. Orientation 1 answers a flat 2.0 even though e = 8
  // would fit inside, while mode 2 measures to the centre and ignores it. Mode 4 answers 2.0 as
  // well. The last row is three tolerances too far, so the result is in units of LIN_TOL.
  const Case cases[] = {{1, 2, 2.0, 12.0, 0.0},
                        {1, 3, 2.0, 8.0, 0.0},
                        {1, 0, 2.0, 8.0, 0.0},
                        {1, 1, 2.0, 8.0, 2.0},
                        {2, 1, 8.0, 8.0, 0.0},
                        {4, 0, 2.0, 12.0, 2.0},
                        {1, 2, 2.0, 12.0 + 3 * LIN_TOL, 3.0}};
  for (Case const& test : cases) {
    QNT3DConLineSphereDistance c(options, test.value);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.orientation);
    bind(c, line(C + test.e * ACROSS, W, 0), sphere(C, 10.0));
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6) << test.mode << test.orientation;
  }
}

TEST_F(LineSphereDistance, OrientationsInconsistencyAndHelpPoint) {
  struct Case {
    double e;
    QNTOrientation expected;
  };
  // Through the centre inside; exactly on the surface outside.
  const Case cases[] = {{0.0, 3}, {10.0, 2}, {12.0, 2}};
  for (Case const& test : cases) {
    QNT3DConLineSphereDistance c(options, 2.0);
    bind(c, line(C + test.e * ACROSS, W, 0), sphere(C, 10.0));
    QNTOrientation o0 = 0, o1 = 1;
    EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.expected, o0) << test.e;
  }
  QNT3DConLineSphereDistance through(options, 2.0);
  through.setUseHelpPoint(1, 1);
  bind(through, line(C, W, 0), sphere(C, 10.0));
  through.calcHelpParam(tolerances);
  EXPECT_TRUE(near(through.getHelpPoint(1), C));
  // An inside line would have to be 10 - value from the centre, which turns negative once the
  // value passes the radius. Half a tolerance beyond is still accepted, two tolerances are not.
  for (double value : {10 + 0.5 * LIN_TOL, 10 + 2 * LIN_TOL}) {
    QNT3DConLineSphereDistance c(options, value);
    c.setMMode(1, 1);
    c.setOrient(0, 3);
    bind(c, line(C, W, 0), sphere(C, 10.0));
    EXPECT_EQ(value > 10 + LIN_TOL, c.isInconsistent(tolerances)) << value;
  }
}

TEST_F(LineSphereDistance, LayoutsHoldAfterSolving) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation orientation;
    bool fixed;
    bool help;
    bool bound;
    double value;
    unsigned int reserved;
  };
  // The reserved count depends on the layout: 4 with a fixed radius, 7 with a free one, 11 with a
  // help point. Binding a variable to the value does not change it.
  const Case cases[] = {
      {1, 2, true, false, false, 2.0, 4}, {1, 3, true, false, false, 2.0, 4},  {2, 0, true, false, false, 0.0, 4},
      {1, 2, true, false, true, 2.0, 4},  {1, 2, false, false, false, 2.0, 7}, {1, 3, false, false, false, 2.0, 7},
      {1, 0, false, false, true, 2.0, 7}, {1, 2, true, true, false, 2.0, 11},  {1, 2, true, true, true, 2.0, 11}};
  for (Case const& test : cases) {
    QNT3DConLineSphereDistance c(options, test.value);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.orientation);
    c.setUseHelpPoint(1, test.help);
    // The variable starts 0.2 away from the stored value, so the solve has to reconcile it with
    // the geometry too.
    if (test.bound) c.setVariable(0, variable(test.value + 0.2));
    rigidSet(1).setFixed(1);
    bind(c, line(C + (test.orientation == 2 ? 12.5 : 9.0) * ACROSS, W, 0), sphere(C, 10.0, test.fixed));
    // The help point has to be seeded before the equations are generated, because their start
    // values are taken afterwards.
    c.calcHelpParam(tolerances);
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(c)) << test.mode << test.orientation << test.fixed << test.help << test.bound;
    EXPECT_LE(solvedDiscrepancy(c), 1.0) << test.mode << test.orientation << test.fixed << test.help << test.bound;
  }
}

// With the centre mode and a zero value the centre lies on the line.
TEST_F(LineSphereDistance, ZeroDistanceToTheCentreIsACoincidence) {
  QNT3DConLineSphereDistance c(options, 0.0);
  c.setMMode(1, 2);
  bind(c, line(C + 0.5 * ACROSS, W, 0), sphere(C, 10.0));
  ASSERT_TRUE(generatesSoundly(c));
  EXPECT_EQ(3, equations());
}

// With a help point the centre shares the help point's foot; three reserved unknowns stay unused.
TEST_F(LineSphereDistance, HelpLayoutLeavesItsSpareUnknownsAlone) {
  QNT3DConLineSphereDistance c(options, 2.0);
  c.setMMode(1, 1);
  c.setOrient(0, 2);
  c.setUseHelpPoint(1, 1);
  rigidSet(1).setFixed(1);
  bind(c, line(C + 12.0 * ACROSS, W, 0), sphere(C, 10.0));
  c.calcHelpParam(tolerances);
  ASSERT_TRUE(generatesSoundly(c));
  std::vector<double> const x = startPoint();
  // Of the 11 reserved unknowns, those at offsets 7 to 9 are idle but the one at offset 10 is in
  // use, so the reservation cannot simply be cut short at the end.
  EXPECT_TRUE(leavesAlone(x, firstReserved + 7, 3));
  EXPECT_FALSE(leavesAlone(x, firstReserved + 10, 1));
  // The line already stands at 10 + 2 = 12, so the start values of the extra unknowns must satisfy
  // the equations without a solve.
  EXPECT_NEAR(0.0, largestResidual(x), 1e-9);
}

class LineSphereDistanceReduced : public SurfaceReducedFixture {};

TEST_F(LineSphereDistanceReduced, OneDistanceByModeAndSide) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation orientation;
    double e;
  };
  // Each e already fits the value 2: 12 - 10 outside, 10 - 8 inside, and 2 from the centre for
  // modes 2 and 0.
  const Case cases[] = {{1, 2, 12.0}, {1, 3, 8.0}, {2, 0, 2.0}, {0, 0, 2.0}};
  for (Case const& test : cases) {
    QNT3DConLineSphereDistance c(options, 2.0);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.orientation);
    bind(c, line(C + test.e * ACROSS, W, 0), sphere(C, 10.0, true, 0));
    EXPECT_TRUE(addsWhatItCounts(c)) << test.mode << test.orientation;
  }
  QNT3DConLineSphereDistance hidden(options, 2.0);
  // The reduced form refuses mode 4 instead of adding equations for it.
  hidden.setMMode(1, 4);
  bind(hidden, line(C, W, 0), sphere(C, 10.0, true, 0));
  EXPECT_FALSE(hidden.DOFRRGenEquations(data));
}

}  // namespace
