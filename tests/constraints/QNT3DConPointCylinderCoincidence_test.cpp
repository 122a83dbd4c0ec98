/*
 * Checks the constraint that puts a point on the surface of a cylinder. Each test binds a point
 * and a cylinder placed from the axis point A, the unit axis U and the perpendicular ACROSS, so
 * the factor on ACROSS is the point's distance from the axis. The cartesian tests go from
 * discrepancy and help point to counting unknowns, generating equations and solving them; the last
 * test covers the reduced model.
 */
#include "constraints/QNT3DConPointCylinderCoincidence.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const A(1, -2, 0.5);
Math3Vector const U = unit(Math3Vector(1, 2, 2));
Math3Vector const ACROSS = unit(Math3Vector(2, -1, 0));  // orthogonal to U

class PointCylinderCoincidence : public SurfaceFixture {
protected:
  PointCylinderCoincidence() : c(options) {}
  QNT3DConPointCylinderCoincidence c;
};

TEST_F(PointCylinderCoincidence, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_CYLINDER_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointCylinderCoincidence*>(made.get()));
  EXPECT_STREQ("PointCylinderCoincidence", made->stype());
}

TEST_F(PointCylinderCoincidence, DiscrepancyAndHelpPointSeed) {
  // Nothing is bound to c yet, and the discrepancy is then the fixed value 2.0 instead of a
  // measured one.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  // The discrepancy counts in tolerances: the point is 4 - 2 * LIN_TOL from an axis whose surface
  // is at 4, so the gap reads 2.0. The 3.0 * U along the axis adds nothing.
  bind(c, point(A + 3.0 * U + (4.0 - 2 * LIN_TOL) * ACROSS), cylinder(A, U, 4.0));
  EXPECT_NEAR(2.0, c.calcDiscrepancy(tolerances), 1e-6);
  c.calcHelpParam(tolerances);
  EXPECT_TRUE(near(c.getHelpPoint(1), A + 3.0 * U + 4.0 * ACROSS, 1e-10));
  // On the axis: along x, even when the axis itself runs along x.
  QNT3DConPointCylinderCoincidence onAxis(options);
  bind(onAxis, point(A + 2.0 * Math3Vector(1, 0, 0)), cylinder(A, Math3Vector(1, 0, 0), 4.0));
  onAxis.calcHelpParam(tolerances);
  // The 2 along the axis and the radius 4, both along x, make the offset 6.
  EXPECT_TRUE(near(onAxis.getHelpPoint(1), A + Math3Vector(6, 0, 0)));
}

TEST_F(PointCylinderCoincidence, LayoutsHoldAfterSolving) {
  struct Case {
    bool help;
    bool fixed;
    unsigned int reserved;
  };
  // The help point costs three more unknowns, 9 against 6; a fixed or free radius does not change
  // the count.
  const Case cases[] = {{false, true, 6}, {false, false, 6}, {true, true, 9}, {true, false, 9}};
  for (Case const& test : cases) {
    QNT3DConPointCylinderCoincidence constraint(options);
    constraint.setUseHelpPoint(1, test.help);
    // At 4.5 from the axis the point starts half a unit off the surface, so the solver has real
    // work to do.
    bind(constraint, point(A + 3.0 * U + 4.5 * ACROSS), cylinder(A, U, 4.0, test.fixed));
    constraint.calcHelpParam(tolerances);
    EXPECT_EQ(test.reserved, constraint.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(constraint)) << test.help << test.fixed;
    EXPECT_LE(solvedDiscrepancy(constraint), 1.0) << test.help << test.fixed;
  }
}

TEST_F(PointCylinderCoincidence, MovesKeepTheRadius) {
  bind(c, point(A + 4.0 * ACROSS), cylinder(A, U, 4.0));
  QNT3DTransformation const drag = translation(Math3Vector(0.5, 0.2, 0.1));
  QNT3DTransformation other;
  ASSERT_TRUE(c.calcMUCTransfo(0, nullptr, &drag, other, tolerances));
  Math3Point const P = drag * (A + 4.0 * ACROSS);
  // The point was dragged, so the returned transformation belongs to the cylinder: its axis is
  // moved before the radius is measured again.
  EXPECT_NEAR(4.0, QNT3DCalcPointLineDistance(P, other * A, other * U), 1e-9);
}

class PointCylinderCoincidenceReduced : public SurfaceReducedFixture {};

TEST_F(PointCylinderCoincidenceReduced, OneDistanceWithoutHelp) {
  QNT3DConPointCylinderCoincidence c(options);
  bind(c, point(A + 4.0 * ACROSS, 0), cylinder(A, U, 4.0, true, 0));
  EXPECT_TRUE(addsWhatItCounts(c));
  c.setUseHelpPoint(1, 1);
  // A help point in use makes the reduced model refuse the constraint that it accepted just
  // before.
  EXPECT_FALSE(c.DOFRRGenEquations(data));
}

}  // namespace
