/*
 * Checks the constraint that sets the distance between a point and a line, either to a stored
 * value or to a bound variable. The cartesian model reserves a foot point and its line parameter
 * and writes five equations through them; the reduced model writes one equation on the squared
 * distance. A zero distance switches both to the equations of a point on the line, each by its own
 * comparison, and the case tables probe those limits. Further tests cover the discrepancy, refused
 * generation and the motion that keeps the distance.
 */
#include "constraints/QNT3DConPointLineDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ConstraintTestSupport.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

Math3Point const Q(1, 1, 0);
Math3Vector const V(1.0 / 3, 2.0 / 3, 2.0 / 3);  // unit
Math3Vector const ACROSS(2.0 / std::sqrt(5.0), -1.0 / std::sqrt(5.0), 0);  // unit, orthogonal to V

class PointLineDistance : public ConstraintFixture {
protected:
  // The value 2.0 differs from the factory's default of 0, so a clone that lost its value would be
  // noticed.
  PointLineDistance() : c(options, 2.0) {}
  QNT3DConPointLineDistance c;
};

TEST_F(PointLineDistance, FactoryMakesItAtZeroAndEveryInstanceIsCounted) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_LINE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointLineDistance*>(made.get()));
  EXPECT_STREQ("PointLineDistance", made->stype());
  EXPECT_EQ(12, static_cast<int>(made->type()));
  EXPECT_EQ(0.0, made->getParam(0));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  EXPECT_EQ(2.0, copy->getParam(0));
  EXPECT_EQ(before + 2, c.nObjects());
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
}

TEST_F(PointLineDistance, ConstantsOfTheClass) {
  EXPECT_EQ(0, c.DOFRRWeight());
  EXPECT_EQ(0, c.DOFRRPriority());
  // Three unknowns for the coordinates of the foot and one for its parameter on the line.
  EXPECT_EQ(4u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(4u, c.CMGetVarNum(true, tolerances));
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  EXPECT_EQ(nullptr, c.axisInt());
}

TEST_F(PointLineDistance, DiscrepancyAgainstTheValueOrTheVariable) {
  struct Case {
    double d;
    double variable;  // negative: none bound
    double actual;
    double expected;
  };
  // A bound variable wins over the stored value: with 2.0 stored and 1.0 bound, a point at 1.0 is
  // exact and a point at 2.0 is one unit off, 1 / LIN_TOL.
  const Case cases[] = {
      {2.0, -1, 2.0, 0.0},       {2.0, -1, 2.0 + 0.5 * LIN_TOL, 0.5}, {2.0, -1, 2.0 - 3 * LIN_TOL, 3.0},
      {2.0, 1.0, 1.0, 0.0},      {2.0, 1.0, 2.0, 1.0 / LIN_TOL},      {0.0, -1, 0.0, 0.0},
      {0.0, -1, 0.25 * LIN_TOL, 0.25},
  };
  for (Case const& test : cases) {
    QNT3DConPointLineDistance constraint(options, test.d);
    bind(constraint, point(Q + 3.0 * V + test.actual * ACROSS), line(Q, V));
    if (test.variable >= 0) constraint.setVariable(0, variable(test.variable));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-7 * (1 + test.expected)) << test.actual;
  }
  // Nothing is bound to c in this test, which gives the fixed 2.0.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

// The foot point H on the line, P - H across it and |P - H| = d.
TEST_F(PointLineDistance, FiveEquationsThroughTheFootPoint) {
  QNT3DObjIntPoint* p = point(Q + 3.0 * V + 2.0 * ACROSS);
  bind(c, p, line(Q, V));
  ASSERT_TRUE(generate(c));
  ASSERT_EQ(5, equations());
  ASSERT_EQ(4u, reserved);
  std::vector<double> x = startPoint();
  // The order of the reserved unknowns matters: the foot's x, y and z come first, then its line
  // parameter. All four start at the solution for the current positions.
  Math3Point const foot(x[firstReserved], x[firstReserved + 1], x[firstReserved + 2]);
  EXPECT_NEAR(0.0, (foot - (Q + 3.0 * V)).getNorm(), 1e-12);
  EXPECT_NEAR(3.0, x[firstReserved + 3], 1e-12);  // the foot's line parameter
  EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
  // The distance equation comes last, at index 4; the next test reads its residual by that index.
  EXPECT_EQ("PointPointDistanceWithWBox", comment(4));
  x[p->getEquationFirstVarIdx()] += 0.3;
  EXPECT_GT(largestResidual(x), 1e-3);
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(PointLineDistance, ABoundVariableIsTheDistanceUnknown) {
  QNT3DIntVariable* w = variable(2.0);
  c.setVariable(0, w);
  bind(c, point(Q + 2.0 * ACROSS), line(Q, V));
  ASSERT_TRUE(generate(c, false, true));
  ASSERT_EQ(5, equations());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
  x[w->getEquationFirstVarIdx()] = 1.0;
  // The equation compares squares: the point is still 2 from its foot while the variable now says
  // 1, which leaves 2 * 2 - 1 * 1 = 3.
  EXPECT_NEAR(4.0 - 1.0, residual(4, x), 1e-12);
  EXPECT_TRUE(derivativesHold(x));
}

// At most the tolerance, with no variable, is a point on the line in the cartesian model;
// the reduced model takes only a distance strictly below the tolerance for zero.
TEST_F(PointLineDistance, ZeroDistancesBecomeCoincidencesWithTheirOwnComparison) {
  struct Case {
    double d;
    bool bound;
    int equations;
    unsigned int reducedEquations;
  };
  // The value LIN_TOL itself separates the two comparisons: 3 equations in the cartesian model,
  // but 1 in the reduced one. For -0.5 the cartesian model keeps its five, while the reduced one
  // finds a number below the tolerance and takes two. A bound variable prevents the switch in
  // both.
  const Case cases[] = {
      {2.0, false, 5, 1}, {0.0, false, 3, 2}, {LIN_TOL, false, 3, 1}, {-0.5, false, 5, 2}, {0.0, true, 5, 1},
  };
  for (Case const& test : cases) {
    QNT3DConPointLineDistance constraint(options, test.d);
    if (test.bound) constraint.setVariable(0, variable(0.5));
    bind(constraint, point(Q + 1.0 * V), line(Q, V));
    ASSERT_TRUE(generate(constraint)) << test.d;
    // The reservation stays at four even where three equations are written, so the count does not
    // depend on the value.
    EXPECT_EQ(4u, reserved) << test.d;
    EXPECT_EQ(test.equations, equations()) << test.d;
    EXPECT_EQ(test.reducedEquations, constraint.DOFRREqsNumber(tolerances, 0)) << test.d;
    EXPECT_EQ(test.reducedEquations, constraint.DOFRREqsNumber(tolerances, 1)) << test.d;
  }
}

// The zero distance puts the point itself on the line, its parameter in the fourth unknown.
TEST_F(PointLineDistance, AZeroDistanceSolvesThePointOnTheLine) {
  QNT3DConPointLineDistance zero(options, 0.0);
  QNT3DObjIntPoint* p = point(Q + 1.5 * V);
  bind(zero, p, line(Q, V));
  ASSERT_TRUE(generate(zero));
  ASSERT_EQ(3, equations());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(1.5, x[firstReserved + 3], 1e-12);
  EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
  // Offset 2 is the point's z. The residual equals the shift, as expected of plain coordinate
  // equations without the squared distance.
  x[p->getEquationFirstVarIdx() + 2] += 0.5;
  EXPECT_NEAR(0.5, largestResidual(x), 1e-12);
}

TEST_F(PointLineDistance, MissingArgumentsOrAVariableWithoutUnknownGiveNoEquation) {
  // The line, argument 1, is left out.
  ASSERT_TRUE(c.setArg(0u, point(Q)));
  EXPECT_FALSE(generate(c));
  EXPECT_EQ(0, equations());

  QNT3DConPointLineDistance other(options, 2.0);
  // Its last argument, -1, leaves the variable without an unknown in the system, so the distance
  // equation has nothing to refer to.
  QNT3DIntVariable unnumbered(options, 2.0, 0, -1);
  other.setVariable(0, &unnumbered);
  bind(other, point(Q + 2.0 * ACROSS), line(Q, V));
  EXPECT_FALSE(generate(other));
  EXPECT_EQ(0, equations());
}

// The stored value is kept, not the variable's.
TEST_F(PointLineDistance, MoveKeepsTheStoredDistance) {
  struct Case {
    unsigned int moved;
    Math3Vector motion, expected;
  };
  // The point at (0, 2, 0), two from the x axis.
  const Case cases[] = {
      {0, Math3Vector(0, 1, 0), Math3Vector(0, 1, 0)},
      {0, Math3Vector(3, 0, 0), Math3Vector(0, 0, 0)},
      {1, Math3Vector(0, 0, 1), Math3Vector(0, -2, 1) * ((std::sqrt(5.0) - 2) / std::sqrt(5.0))},
  };
  for (Case const& test : cases) {
    QNT3DConPointLineDistance constraint(options, 2.0);
    // A variable of 7 is bound only to show that it is ignored: the expected motions all fit the
    // stored 2.0.
    constraint.setVariable(0, variable(7.0));
    bind(constraint, point(Math3Point(0, 2, 0)), line(Math3Point(0, 0, 0), Math3Vector(1, 0, 0)));
    QNT3DTransformation const motion = translation(test.motion);
    QNT3DTransformation result;
    ASSERT_TRUE(constraint.calcMUCTransfo(test.moved, nullptr, &motion, result, tolerances));
    EXPECT_TRUE(result.isMatrixIdentical());
    EXPECT_TRUE(near(result.getVector(), test.expected, 1e-12)) << test.moved;
  }
}

class PointLineDistanceReduced : public ReducedFixture {
protected:
  PointLineDistanceReduced() : c(options, 2.0) {}
  QNT3DConPointLineDistance c;
};

TEST_F(PointLineDistanceReduced, OneEquationOnTheSquaredDistance) {
  Math3Point const p = Q + 3.0 * V + 2.0 * ACROSS;
  bind(c, point(p), line(Q, V, 0));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(1, equations());
  ASSERT_EQ(1u, contexts->count());
  // The context holds the square of the value, 2 * 2 = 4.
  EXPECT_EQ(4.0, context(0).dist2());
  EXPECT_EQ(data.coefLin(), context(0).multiplier());
  EXPECT_EQ(p, Math3Point(context(0).point1P()));
  EXPECT_EQ(Q, Math3Point(context(0).line2P()));
  EXPECT_EQ(V, Math3Vector(context(0).line2V()));
  EXPECT_EQ(QNT3DDOFRREvalProc::PointLineDistance, data.evalProc());
  EXPECT_NEAR(0.0, value(0), 1e-14);
  EXPECT_TRUE(derivativesHold());
}

// The fixed zero distance measures across the line along a direction of the line alone.
TEST_F(PointLineDistanceReduced, AFixedZeroDistanceGivesTwoEquationsAcrossTheLine) {
  struct Case {
    double d;
    bool bound;
    int equations;
  };
  const Case cases[] = {{0.0, false, 2}, {0.5 * LIN_TOL, false, 2}, {LIN_TOL, false, 1}, {0.0, true, 1}};
  for (Case const& test : cases) {
    // Equations pile up in the shared table from case to case. This count is therefore also the
    // index of the first context that the current case adds.
    int const before = equations();
    QNT3DConPointLineDistance constraint(options, test.d);
    QNT3DIntVariable w(options, 1.0, 0, 0);
    if (test.bound) constraint.setVariable(0, &w);
    bind(constraint, point(Q + 0.5 * ACROSS), line(Q, V, 0));
    ASSERT_TRUE(constraint.DOFRRGenEquations(data)) << test.d;
    ASSERT_EQ(test.equations, equations() - before) << test.d;
    EXPECT_EQ(static_cast<unsigned int>(test.equations), constraint.DOFRREqsNumber(table.table().getTolerances(), 0));
    // Cases with a single equation have no directions across the line to compare.
    if (test.equations != 2) continue;
    Math3Vector e1;
    // The expected direction is computed from V alone, without the point, so it need not agree
    // with ACROSS.
    QNT3DGetOrthogonalVector(V, e1, 0.01);
    EXPECT_TRUE(near(Math3Vector(context(before).norm3()), e1)) << test.d;
    EXPECT_TRUE(near(Math3Vector(context(before + 1).norm3()), V ^ e1)) << test.d;
    // The offset 0.5 across the line, split between the two directions.
    double const a = value(before), b = value(before + 1);
    // The two directions are at right angles, so the root of the summed squares gives the offset
    // back however it is split.
    EXPECT_NEAR(0.5 * data.coefLin(), std::sqrt(a * a + b * b), 1e-15) << test.d;
  }
}

}  // namespace
