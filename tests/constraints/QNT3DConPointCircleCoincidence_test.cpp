/*
 * Checks the constraint that puts a point on a circle, in both the cartesian and the reduced
 * model. With no help point in use, the discrepancy is the distance to the nearest point of the
 * circle; with one in use, it is the distance to that help point. The equation tests generate a
 * system, confirm that its start values satisfy it, and then disturb one unknown to prove that the
 * equations react. The reduced fixture checks when the constraint steps aside and leaves the work
 * to the cartesian model.
 */
#include "constraints/QNT3DConPointCircleCoincidence.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

class PointCircleCoincidence : public ConstraintFixture {
protected:
  PointCircleCoincidence() : c(options) {}
  QNT3DConPointCircleCoincidence c;
};

TEST_F(PointCircleCoincidence, FactoryMakesItAndEveryInstanceIsCounted) {
  // The fixture's own c is already included in this count, so the factory object and the clone
  // raise it by two, and destroying both must bring it back exactly.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_CIRCLE_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointCircleCoincidence*>(made.get()));
  EXPECT_STREQ("PointCircleCoincidence", made->stype());
  EXPECT_EQ(59, static_cast<int>(made->type()));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  EXPECT_EQ(before + 2, c.nObjects());
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
  EXPECT_EQ(3u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(3u, c.CMGetVarNum(true, tolerances));
  EXPECT_EQ(2u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_FALSE(c.isInconsistent(tolerances));
}

TEST_F(PointCircleCoincidence, DiscrepancyToTheNearestPointAndTheHelpPoint) {
  struct Case {
    Math3Point p;
    bool help;
    Math3Point h;
    double expected;
  };
  // Offsets are multiples of LIN_TOL, so the expected values are those multiples. In the fifth
  // case the point is on the circle but the help point is 5 tolerances away along the tangent; the
  // result is 5, which shows that the help point replaces the nearest point.
  const Case cases[] = {
      {onCircle(0.3), false, Math3Point(), 0.0},
      {onCircle(0.3) + 3 * LIN_TOL * radial(0.3), false, Math3Point(), 3.0},
      {onCircle(0.3) - 2 * LIN_TOL * CIRCLE_N, false, Math3Point(), 2.0},
      {onCircle(0.3), true, onCircle(0.3), 0.0},
      {onCircle(0.3), true, onCircle(0.3) + 5 * LIN_TOL * tangent(0.3), 5.0},
      {onCircle(0.3) + 3 * LIN_TOL * radial(0.3), true, onCircle(0.3), 3.0},
  };
  for (Case const& test : cases) {
    QNT3DConPointCircleCoincidence constraint(options);
    bind(constraint, point(test.p), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    if (test.help) {
      constraint.setHelpPoint(1, test.h);
      constraint.setUseHelpPoint(1, 1);
    }
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6) << test.expected;
  }
  // An unbound constraint reports the fixed value 2 instead of failing.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  // A circle with a null normal has no plane, so even with a help point in use the result is
  // QNTDoubleMax.
  bind(c, point(onCircle(0.3)), circle(CIRCLE_C, Math3Vector(0, 0, 0), CIRCLE_R));
  c.setUseHelpPoint(1, 1);
  EXPECT_EQ(QNTDoubleMax, c.calcDiscrepancy(tolerances));
}

TEST_F(PointCircleCoincidence, HelpPointSeededTowardsThePointWhetherInUseOrNot) {
  struct Case {
    Math3Point p;
    Math3Vector n;
    Math3Point expected;
  };
  Math3Vector const slanted = unit(Math3Vector(1, 2, 2));
  // In the first case the 0.7 along the normal drops out and the radial part is scaled to the
  // radius, leaving the circle point at the same angle.
  const Case cases[] = {
      {onCircle(1.1) + 0.4 * radial(1.1) + 0.7 * CIRCLE_N, CIRCLE_N, onCircle(1.1)},
      // On the axis: along (-n_y, n_x, 0), or (1, 0, 0) when that is null.
      {CIRCLE_C + 0.3 * slanted, slanted, CIRCLE_C + CIRCLE_R * unit(Math3Vector(-slanted.getY(), slanted.getX(), 0))},
      {CIRCLE_C + Math3Vector(0, 0, 2), Math3Vector(0, 0, 1), CIRCLE_C + Math3Vector(CIRCLE_R, 0, 0)},
  };
  for (Case const& test : cases) {
    QNT3DConPointCircleCoincidence constraint(options);
    bind(constraint, point(test.p), circle(CIRCLE_C, test.n, CIRCLE_R));
    // Seeding stores the help point but must not switch it on, otherwise later discrepancies would
    // be measured to it.
    constraint.calcHelpParam(tolerances);
    EXPECT_TRUE(near(constraint.getHelpPoint(1) - Math3Point(0, 0, 0), test.expected - Math3Point(0, 0, 0), 1e-12));
    EXPECT_FALSE(constraint.useHelpPoint(1));
  }
}

TEST_F(PointCircleCoincidence, EquationsByRadiusAndHelpPoint) {
  struct Case {
    double radius;
    bool free;
    bool help;
    int equations;
  };
  // A zero radius needs the three coordinates of P = C besides the plane equation, hence 4. A help
  // point adds the three of P = H to the usual two, hence 5.
  const Case cases[] = {
      {CIRCLE_R, false, false, 2},  // in the plane, at the radius
      {0.0, false, false, 4},       // in the plane, at the centre
      {CIRCLE_R, true, false, 2},   // the radius unknown
      {CIRCLE_R, false, true, 5},   // P = H first
  };
  for (Case const& test : cases) {
    QNT3DConPointCircleCoincidence constraint(options);
    Math3Point const p = test.radius > 0 ? onCircle(0.5) : CIRCLE_C;
    QNT3DObjIntPoint* pt = point(p);
    bind(constraint, pt, circle(CIRCLE_C, CIRCLE_N, test.radius, 1, test.free));
    if (test.help) {
      // The help point is set 0.01 off the circle on purpose: the start values must already hold
      // the corrected position, not this one.
      constraint.setHelpPoint(1, onCircle(0.5) + 0.01 * radial(0.5));
      constraint.setUseHelpPoint(1, 1);
    }
    ASSERT_TRUE(generate(constraint)) << test.equations;
    EXPECT_EQ(test.equations, equations());
    std::vector<double> x = startPoint();
    if (test.help) {
      // Refined onto the circle at P.
      Math3Point const h(x[firstReserved], x[firstReserved + 1], x[firstReserved + 2]);
      EXPECT_NEAR(0.0, (h - p).getNorm(), 1e-9);
    }
    EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
    // Moving the point's first coordinate must break some equation; a zero residual alone would
    // also pass if the equations ignored the point.
    x[pt->getEquationFirstVarIdx()] += 0.1;
    EXPECT_GT(largestResidual(x), 1e-3);
  }
}

TEST_F(PointCircleCoincidence, FreeRadiusEquationScaledAroundTheCurrentRadius) {
  QNT3DObjIntPoint* p = point(onCircle(0.5));
  bind(c, p, circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1, true));
  ASSERT_TRUE(generate(c, false, false));
  std::vector<double> x = startPoint();
  // The point is pushed off the circle so that equation 1 has a nonzero residual to scale. The
  // same x is reused after the second generation, which relies on both runs numbering the unknowns
  // alike.
  x[p->getEquationFirstVarIdx() + 2] += 0.2;
  double const plain = residual(1, x);
  ASSERT_TRUE(generate(c, false, true));
  EXPECT_NEAR(plain * NormCoeffQuadraticLinear(CIRCLE_R, tolerances), residual(1, x), 1e-12);
  // The radius unknown is the circle's first parameter.
  x[c.getArgInt(1)->getEquationFirstParIdx()] += 0.1;
  EXPECT_NE(plain * NormCoeffQuadraticLinear(CIRCLE_R, tolerances), residual(1, x));
}


TEST_F(PointCircleCoincidence, MovesKeepThePointOnTheCircle) {
  // i is the argument being dragged, 0 the point and 1 the circle; the other one has to follow
  // until the discrepancy is within one tolerance.
  for (unsigned int i : {0u, 1u}) {
    QNT3DConPointCircleCoincidence constraint(options);
    bind(constraint, point(onCircle(0.5)), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    EXPECT_LE(afterMove(constraint, i, translation(Math3Vector(0.3, -0.2, 0.4)), tolerances), 1.0) << i;
  }
}

}  // namespace

namespace {

class PointCircleCoincidenceReduced : public ReducedFixture {
protected:
  PointCircleCoincidenceReduced() : c(options) {}
  QNT3DConPointCircleCoincidence c;
};

// At the help point only the cartesian model measures.
TEST_F(PointCircleCoincidenceReduced, NothingWhileTheHelpPointIsInUseOrAnArgumentMissing) {
  // Refused while nothing is bound. After binding, an active help point still blocks it without
  // leaving equations behind, and switching that off yields two.
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  bind(c, point(onCircle(0.5)), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0));
  c.setUseHelpPoint(1, 1);
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(0, equations());
  c.setUseHelpPoint(1, 0);
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  EXPECT_EQ(2, equations());
  EXPECT_EQ(QNT3DDOFRREvalProc::PointPlaneDistance, data.evalProc());
}

}  // namespace
