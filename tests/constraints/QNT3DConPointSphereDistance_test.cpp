/*
 * Checks the constraint that keeps a point at a given distance from a sphere. The measure mode set
 * for argument 1 chooses between the surface (1) and the centre (2), and for the surface the
 * orientation chooses outside (2), inside (3) or either side (0). These settings, together with a
 * bound variable and a free radius, decide which equations and extra unknowns are made. They are
 * therefore set before generation, and the tests go through the combinations by table.
 */
#include "constraints/QNT3DConPointSphereDistance.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const C(1, -2, 0.5);
Math3Vector const OUT = unit(Math3Vector(2, 1, -2));

class PointSphereDistance : public SurfaceFixture {
protected:
  PointSphereDistance() : c(options, 2.0) {}
  QNT3DConPointSphereDistance c;
};

TEST_F(PointSphereDistance, FactoryMakesItAndCountsIt) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_SPHERE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointSphereDistance*>(made.get()));
  EXPECT_STREQ("PointSphereDistance", made->stype());
  EXPECT_EQ(0.0, made->getParam(0));
  EXPECT_TRUE(made->isDimensional());
  EXPECT_TRUE(made->supportsMeasureMode());
  EXPECT_EQ(before + 1, c.nObjects());
  made.reset();
  EXPECT_EQ(before, c.nObjects());
}

// The point at 12 from the centre of a sphere of radius 10.
TEST_F(PointSphereDistance, DiscrepancyBySideAndMode) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation orientation;
    double value;
    double expected;
  };
  // The point is 2 outside the surface and 12 from the centre. A stored 2.0 fits outside and
  // either side, and 12.0 fits the centre mode. Asking for the inside, or for orientation 1, gives
  // the flat 2.0 that an unbound constraint also returns. A stored 2.5 is off by 0.5, which is
  // 5000 tolerances.
  const Case cases[] = {
      {1, 2, 2.0, 0.0}, {1, 3, 2.0, 2.0}, {1, 0, 2.0, 0.0}, {2, 0, 12.0, 0.0}, {1, 1, 2.0, 2.0}, {1, 2, 2.5, 5000.0},
  };
  for (Case const& test : cases) {
    QNT3DConPointSphereDistance constraint(options, test.value);
    constraint.setMMode(1, test.mode);
    constraint.setOrient(0, test.orientation);
    bind(constraint, point(C + 12.0 * OUT), sphere(C, 10.0));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6) << test.mode << test.orientation;
  }
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(PointSphereDistance, InsideTheSphereNoFartherThanTheRadius) {
  struct Case {
    double value;
    bool bound;
    bool inconsistent;
  };
  // No inside point is farther from the surface than the centre, which is 10 away. Half a
  // tolerance more is still accepted and two tolerances more are not. With a variable bound, the
  // stored value is no reason for inconsistency.
  const Case cases[] = {
      {10 + 0.5 * LIN_TOL, false, false}, {10 + 2 * LIN_TOL, false, true}, {10 + 2 * LIN_TOL, true, false}};
  for (Case const& test : cases) {
    QNT3DConPointSphereDistance constraint(options, test.value);
    constraint.setMMode(1, 1);
    constraint.setOrient(0, 3);
    bind(constraint, point(C), sphere(C, 10.0));
    if (test.bound) constraint.setVariable(0, variable(test.value));
    EXPECT_EQ(test.inconsistent, constraint.isInconsistent(tolerances)) << test.value;
  }
}

TEST_F(PointSphereDistance, OrientationsAreDecidedOutsideTheTolerance) {
  struct Case {
    double at;
    QNTOrientation expected;
  };
  // At 12 the point is outside (2) and at 8 inside (3). Half a tolerance from the surface neither
  // side can be told, and the answer is 0.
  const Case cases[] = {{12.0, 2}, {8.0, 3}, {10.0 + 0.5 * LIN_TOL, 0}};
  for (Case const& test : cases) {
    QNT3DConPointSphereDistance constraint(options, 2.0);
    bind(constraint, point(C + test.at * OUT), sphere(C, 10.0));
    // Both start at 1, a value that o0 takes in none of the cases, so an o0 left unset would be
    // noticed; o1 has to come back as 1.
    QNTOrientation o0 = 1, o1 = 1;
    EXPECT_TRUE(constraint.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.expected, o0) << test.at;
    EXPECT_EQ(1, o1);
  }
}

TEST_F(PointSphereDistance, HelpPointOnlyWhenUsedAndAtTheCentreAlongX) {
  bind(c, point(C), sphere(C, 10.0));
  // The marker (7, 7, 7) must survive the first calcHelpParam, since the help point is not in use
  // yet. The point-sphere coincidence, by contrast, seeds its help point in any case.
  c.setHelpPoint(1, Math3Point(7, 7, 7));
  c.calcHelpParam(tolerances);
  EXPECT_TRUE(near(c.getHelpPoint(1), Math3Point(7, 7, 7)));
  c.setUseHelpPoint(1, 1);
  c.calcHelpParam(tolerances);
  // The point sits at the centre and gives no direction, so the seed is one radius along x.
  EXPECT_TRUE(near(c.getHelpPoint(1), C + Math3Vector(10, 0, 0)));
}

// A zero distance to the centre is a coincidence; with a variable the squared distance.
TEST_F(PointSphereDistance, CentreModeZeroDistanceBecomesACoincidence) {
  struct Case {
    double value;
    bool bound;
    bool help;
    int equations;
    unsigned int reserved;
  };
  // Half a tolerance counts as zero and gives the three coordinate equations. A bound variable
  // keeps the single squared distance even when its value is 0. In the last case the help point
  // reserves 3 unknowns, though the one equation is between the point and the centre.
  const Case cases[] = {{0.0, false, false, 3, 0},
                        {0.5 * LIN_TOL, false, false, 3, 0},
                        {0.0, true, false, 1, 0},
                        {3.0, false, true, 1, 3}};
  for (Case const& test : cases) {
    QNT3DConPointSphereDistance constraint(options, test.value);
    constraint.setMMode(1, 2);
    constraint.setUseHelpPoint(1, test.help);
    if (test.bound) constraint.setVariable(0, variable(0.0));
    bind(constraint, point(C + 0.3 * OUT), sphere(C, 10.0));
    ASSERT_TRUE(generatesSoundly(constraint)) << test.value;
    EXPECT_EQ(test.equations, equations()) << test.value;
    EXPECT_EQ(test.reserved, reserved);
    // The unknowns reserved for the help point must not be touched by the equations in this mode.
    EXPECT_TRUE(leavesAlone(startPoint(), firstReserved, reserved));
  }
}

// With a free radius: w, then a for a variable, then s (either side) or t (inside).
TEST_F(PointSphereDistance, FreeRadiusLayouts) {
  struct Case {
    QNTOrientation orientation;
    bool bound;
    bool made;
  };
  // Orientation 1 is the one entry that cannot be generated. The others work with the stored value
  // as well as with a variable.
  const Case cases[] = {{0, false, true}, {0, true, true}, {2, false, true}, {2, true, true},
                        {3, false, true}, {3, true, true}, {1, false, false}};
  for (Case const& test : cases) {
    QNT3DConPointSphereDistance constraint(options, 2.0);
    constraint.setMMode(1, 1);
    constraint.setOrient(0, test.orientation);
    if (test.bound) constraint.setVariable(0, variable(2.0));
    bind(constraint, point(C + 12.0 * OUT), sphere(C, 10.0, false));
    // The announced number is 3 for all these layouts, even for the refused one and for those
    // without a variable, which have no a. It gives the room to set aside, not the exact use.
    EXPECT_EQ(3u, constraint.CMGetVarNum(false, tolerances));
    if (!test.made) {
      EXPECT_FALSE(generate(constraint)) << test.orientation;
      continue;
    }
    ASSERT_TRUE(generatesSoundly(constraint)) << test.orientation << test.bound;
    // The unknown w starts at the distance between the point and the centre, 12, and not at the
    // distance of 2 from the surface.
    EXPECT_NEAR(12.0, startPoint()[firstReserved], 1e-12);  // w
  }
}

TEST_F(PointSphereDistance, EachLayoutHoldsAfterSolving) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation orientation;
    bool fixed;
    bool bound;
  };
  // Starting 11 from the centre, the point has to end 2 from the surface, or 2.5 where a variable
  // is bound; in mode 2 the same values count from the centre. For orientation 3 it must also
  // change sides, from outside the sphere to inside.
  const Case cases[] = {{1, 2, true, false}, {1, 3, true, false},  {1, 0, true, false},  {2, 0, true, false},
                        {2, 0, true, true},  {1, 2, false, false}, {1, 3, false, false}, {1, 0, false, true}};
  for (Case const& test : cases) {
    QNT3DConPointSphereDistance constraint(options, 2.0);
    constraint.setMMode(1, test.mode);
    constraint.setOrient(0, test.orientation);
    if (test.bound) constraint.setVariable(0, variable(2.5));
    bind(constraint, point(C + 11.0 * OUT), sphere(C, 10.0, test.fixed));
    // The start has to violate the constraint, otherwise the check after solving would pass
    // without the equations doing anything.
    ASSERT_GT(constraint.calcDiscrepancy(tolerances), 1.0);
    EXPECT_LE(solvedDiscrepancy(constraint), 1.0) << test.mode << test.orientation << test.fixed << test.bound;
  }
}

class PointSphereDistanceReduced : public SurfaceReducedFixture {};

TEST_F(PointSphereDistanceReduced, OneDistanceByModeAndSide) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation orientation;
    double at;  // from the centre
  };
  // The point is placed where the stored 2.0 holds: 12 - 10 outside, 10 - 8 inside, and 2 from the
  // centre for modes 0 and 2. Orientation 1 is accepted here, although the free-radius layouts
  // above refuse it.
  const Case cases[] = {{1, 2, 12.0}, {1, 3, 8.0}, {1, 1, 8.0}, {0, 0, 2.0}, {2, 0, 2.0}};
  for (Case const& test : cases) {
    QNT3DConPointSphereDistance constraint(options, 2.0);
    constraint.setMMode(1, test.mode);
    constraint.setOrient(0, test.orientation);
    bind(constraint, point(C + test.at * OUT, 0), sphere(C, 10.0, true, 0));
    EXPECT_TRUE(addsWhatItCounts(constraint)) << test.mode << test.orientation;
  }
  QNT3DConPointSphereDistance hidden(options, 2.0);
  // Mode 4 has no equation in the reduced model, so generation is refused.
  hidden.setMMode(1, 4);
  bind(hidden, point(C, 0), sphere(C, 10.0, true, 0));
  EXPECT_FALSE(hidden.DOFRRGenEquations(data));
  QNT3DConPointSphereDistance help(options, 2.0);
  // A help point in use is refused too, since the reduced model covers just the direct distance.
  help.setUseHelpPoint(1, 1);
  bind(help, point(C, 0), sphere(C, 10.0, true, 0));
  EXPECT_FALSE(help.DOFRRGenEquations(data));
}

}  // namespace
