/*
 * Checks a constraint that lays a circle on a cylinder, with its centre on the axis, its normal
 * parallel to it and the radii equal. A fixed radius gap beyond the tolerance makes it
 * inconsistent and stops generation, while a free radius is left to the solver. Help points change
 * how many unknowns are reserved, so one test walks through their combinations on a satisfied
 * geometry. Others solve from a displaced start, let the cylinder follow a dragged circle, and try
 * the reduced form.
 */
#include "constraints/QNT3DConCircleCylinderCoincidence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SurfaceConstraintTestSupport.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const P(1, -2, 0.5);
Math3Vector const A = unit(Math3Vector(2, 1, -2));
Math3Vector const ACROSS = unit(Math3Vector(1, -2, 0));  // orthogonal to A

class CircleCylinderCoincidence : public SurfaceFixture {};

TEST_F(CircleCylinderCoincidence, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CIRCLE_CYLINDER_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCircleCylinderCoincidence*>(made.get()));
  EXPECT_STREQ("CircleCylinderCoincidence", made->stype());
  EXPECT_FALSE(made->isDimensional());
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
}

TEST_F(CircleCylinderCoincidence, FixedRadiiApartByMoreThanTheToleranceAreInconsistent) {
  struct Case {
    double gap;
    bool inconsistent;
  };
  const Case cases[] = {{0.5 * LIN_TOL, false}, {0.9 * LIN_TOL, false}, {1.5 * LIN_TOL, true}};
  for (Case const& test : cases) {
    QNT3DConCircleCylinderCoincidence c(options);
    bind(c, circle(P, A, 4.0 + test.gap, 0), cylinder(P, A, 4.0));
    EXPECT_EQ(test.inconsistent, c.isInconsistent(tolerances)) << test.gap;
    // Generation refuses exactly the gaps called inconsistent: 0.9 LIN_TOL still gets equations,
    // 1.5 LIN_TOL does not.
    EXPECT_EQ(test.inconsistent, !generate(c)) << test.gap;
    EXPECT_NEAR(test.gap / LIN_TOL, c.calcDiscrepancy(tolerances), 1e-6);
  }
  // Radii of 2 linTol and linTol differ by exactly linTol: still consistent.
  QNT3DConCircleCylinderCoincidence exact(options);
  bind(exact, circle(P, A, 2.0 * LIN_TOL, 0), cylinder(P, A, LIN_TOL));
  // The boundary needs an exact difference. These small radii subtract to LIN_TOL without
  // rounding, which 4.0 + LIN_TOL - 4.0 need not do, and a gap equal to the tolerance must still
  // pass.
  ASSERT_EQ(LIN_TOL, exact.getArg(0)->radius() - exact.getArg(1)->radius());
  EXPECT_FALSE(exact.isInconsistent(tolerances));
  EXPECT_TRUE(generate(exact));
}

TEST_F(CircleCylinderCoincidence, HelpPointSeeds) {
  struct Case {
    Math3Vector axis;
    Math3Vector direction;
  };
  const Case cases[] = {{Math3Vector(0, 0, 1), Math3Vector(1, 0, 0)}, {Math3Vector(1, 0, 0), Math3Vector(0, 1, 0)}};
  for (Case const& test : cases) {
    QNT3DConCircleCylinderCoincidence c(options);
    bind(c, circle(P + ACROSS, test.axis, 2.0, 0), cylinder(P, test.axis, 3.0));
    c.calcHelpParam(tolerances);
    // The direction of the circle's seed depends on its normal: along x for a normal in z, along y
    // for a normal in x.
    EXPECT_TRUE(near(c.getHelpPoint(0), P + ACROSS + 2.0 * test.direction, 1e-12));
    EXPECT_TRUE(near(c.getHelpPoint(1), P + Math3Vector(3, 0, 0), 1e-12));
  }
}

TEST_F(CircleCylinderCoincidence, LayoutsAreSoundAndZeroWhereSatisfied) {
  struct Case {
    char const* name;
    bool help0, help1, freeRadius;
    QNTAlignment alignment;
    unsigned int reserved;
  };
  // Help point 0 alone needs no more than the plain 3 unknowns, help point 1 alone needs 5, and
  // both together need 8.
  const Case cases[] = {{"plain", false, false, false, 0, 3},
                        {"plain, same sense", false, false, false, 2, 3},
                        {"free circle radius", false, false, true, 0, 3},
                        {"help point 0", true, false, false, 0, 3},
                        {"help point 1", false, true, false, 0, 5},
                        {"both help points", true, true, false, 2, 8}};
  // At 1.5 along the axis and 4 across it, the point is on the circle and on the cylinder, so it
  // suits either help point.
  Math3Point const onBoth = P + 1.5 * A + 4.0 * ACROSS;
  for (Case const& test : cases) {
    for (bool normalise : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (normalise ? " normalised" : ""));
      QNT3DConCircleCylinderCoincidence c(options);
      c.setAlignment(test.alignment);
      c.setUseHelpPoint(0, test.help0);
      c.setUseHelpPoint(1, test.help1);
      bind(c, circle(P + 1.5 * A, A, 4.0, 0, test.freeRadius), cylinder(P, A, 4.0));
      c.setHelpPoint(0, onBoth);
      c.setHelpPoint(1, onBoth);
      // The sets are fixed for the help-point cases and released at the end of the pass, because
      // the next case uses the fixture's sets again.
      rigidSet(0).setFixed(test.help0 || test.help1);
      rigidSet(1).setFixed(test.help0 || test.help1);
      EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-6);
      ASSERT_TRUE(generatesSoundly(c, normalise));
      EXPECT_EQ(test.reserved, reserved);
      // The geometry already satisfies the constraint, so a residual here would mean a wrong
      // equation or a wrong start value for a reserved unknown.
      EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-9);
      rigidSet(0).setFixed(0);
      rigidSet(1).setFixed(0);
    }
  }
}

TEST_F(CircleCylinderCoincidence, SolvedCircleLiesOnTheCylinder) {
  for (bool freeRadius : {false, true}) {
    QNT3DConCircleCylinderCoincidence c(options);
    // The free circle starts with radius 3.0 against the cylinder's 4.0, so the solve has to match
    // the radii as well as close the 0.7 offset from the axis.
    bind(c, circle(P + 1.5 * A + 0.7 * ACROSS, A, freeRadius ? 3.0 : 4.0, 0, freeRadius), cylinder(P, A, 4.0));
    EXPECT_GT(c.calcDiscrepancy(tolerances), 1.0);
    EXPECT_LE(solvedDiscrepancy(c, true), 1.0) << freeRadius;
  }
}

// The single-constraint move answers what the line-line move answers.
TEST_F(CircleCylinderCoincidence, MoveReportsTheSubMovesResult) {
  QNT3DConCircleCylinderCoincidence c(options);
  bind(c, circle(P + 0.7 * ACROSS, A, 4.0, 0), cylinder(P + 0.7 * ACROSS, A, 4.0));
  QNT3DTransformation other;
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, nullptr, other, tolerances));
  double const rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double const shift[3] = {0.3, -0.2, 0.1};
  QNT3DTransformation const drag(rotation, shift, QNTString("drag"));
  ASSERT_TRUE(c.calcMUCTransfo(0, nullptr, &drag, other, tolerances));
  Math3Point const movedCentre = drag * c.getArg(0)->point();
  Math3Point const carried = other * c.getArg(1)->point();
  Math3Vector const gap = carried - movedCentre;
  // A is a unit vector, so the norm of the cross product is the gap across the axis; a slide along
  // the axis is allowed.
  EXPECT_NEAR(0.0, (gap ^ A).getNorm(), 1e-9);
}

class CircleCylinderCoincidenceReduced : public SurfaceReducedFixture {};

TEST_F(CircleCylinderCoincidenceReduced, AxisOnAxisAndParallel) {
  QNT3DConCircleCylinderCoincidence c(options);
  // The opposed normal is accepted by the reduced form under the default alignment.
  bind(c, circle(P + 1.5 * A, -1.0 * A, 4.0, 0), cylinder(P, A, 4.0, true, 0));
  EXPECT_TRUE(addsWhatItCounts(c));
  QNT3DConCircleCylinderCoincidence apart(options);
  bind(apart, circle(P, A, 4.5, 0), cylinder(P, A, 4.0, true, 0));
  EXPECT_FALSE(apart.DOFRRGenEquations(data));
  // The constraint that just added its equations is refused once a help point is in use.
  c.setUseHelpPoint(0, 1);
  EXPECT_FALSE(c.DOFRRGenEquations(data));
}

}  // namespace
