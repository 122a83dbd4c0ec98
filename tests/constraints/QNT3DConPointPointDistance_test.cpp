/*
 * Checks the constraint that keeps two points at a given distance, which comes from a stored value
 * or, once setVariable has been called, from a variable. Normally it yields one equation on the
 * squared distance, but a fixed distance near zero turns into the three coordinate equations of a
 * coincidence, because the squared form has no slope where the points meet. The cartesian and
 * reduced models draw that line differently, so both are tested around the tolerance. Moving a
 * point uses the stored value even when a variable is bound.
 */
#include "constraints/QNT3DConPointPointDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

class PointPointDistance : public ConstraintFixture {
protected:
  // The stored distance of 5 fits the 3-4-5 triangles used below, so those tests start with a zero
  // residual.
  PointPointDistance() : c(options, 5.0) {}
  QNT3DConPointPointDistance c;
};

TEST_F(PointPointDistance, FactoryMakesItAtZeroAndEveryInstanceIsCounted) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointPointDistance*>(made.get()));
  EXPECT_STREQ("PointPointDistance", made->stype());
  EXPECT_EQ(11, static_cast<int>(made->type()));
  EXPECT_EQ(0.0, made->getParam(0));
  EXPECT_EQ(before + 1, c.nObjects());
  {
    // The copy takes the stored 5.0 with it, unlike the factory's object, which starts at 0. The
    // inner block destroys it before the final count is taken.
    std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
    EXPECT_EQ(before + 2, c.nObjects());
    EXPECT_EQ(5.0, copy->getParam(0));
  }
  made.reset();
  EXPECT_EQ(before, c.nObjects());
}

TEST_F(PointPointDistance, ConstantsOfTheClass) {
  EXPECT_EQ(0, c.DOFRRWeight());
  EXPECT_EQ(0, c.DOFRRPriority());
  EXPECT_EQ(0u, c.CMGetVarNum(false, tolerances));
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_EQ(-1, c.idxAxis());
  EXPECT_EQ(nullptr, c.axisInt());
}

TEST_F(PointPointDistance, DiscrepancyAgainstTheValueOrTheVariable) {
  struct Case {
    double d;
    double variable;  // negative: none bound
    double actual;    // distance of the two points
    double expected;
  };
  // A bound variable replaces the stored value. With 5.0 stored and 3.0 in the variable, points 3
  // apart give 0, while points 5 apart are 2 off and give 2 / LIN_TOL.
  const Case cases[] = {
      {5.0, -1, 5.0, 0.0},
      {5.0, -1, 5.0 + 0.5 * LIN_TOL, 0.5},
      {5.0, -1, 5.0 - 2 * LIN_TOL, 2.0},
      {5.0, 3.0, 3.0, 0.0},
      {5.0, 3.0, 5.0, 2.0 / LIN_TOL},
      {0.0, -1, 0.0, 0.0},
  };
  for (Case const& test : cases) {
    QNT3DConPointPointDistance constraint(options, test.d);
    bind(constraint, point(Math3Point(1, 1, 1)), point(Math3Point(1, 1, 1 + test.actual), 1));
    // Zero would count as a bound variable here; just the negative entries leave the constraint
    // with its stored value.
    if (test.variable >= 0) constraint.setVariable(0, variable(test.variable));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-7 * (1 + test.expected)) << test.actual;
  }
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

// The cartesian model takes a fixed distance of at most the tolerance for a coincidence (not
// strictly below it), the reduced model only one strictly below it.
TEST_F(PointPointDistance, ZeroDistancesBecomeCoincidencesWithTheirOwnComparison) {
  struct Case {
    double d;
    bool bound;
    int equations;
    unsigned int reducedEquations;
  };
  // The sign matters as well. The cartesian model compares the magnitude, so -5.0 remains a
  // distance with 1 equation; the reduced model compares the signed value, so -5.0 is below the
  // tolerance and gives 3. At exactly LIN_TOL the counts are 3 and 1. A bound variable rules out
  // the coincidence in both models, however small the stored value.
  const Case cases[] = {
      {5.0, false, 1, 1},     {0.5 * LIN_TOL, false, 3, 3}, {LIN_TOL, false, 3, 1},
      {-LIN_TOL, false, 3, 3}, {-5.0, false, 1, 3},          {0.5 * LIN_TOL, true, 1, 1},
  };
  for (Case const& test : cases) {
    QNT3DConPointPointDistance constraint(options, test.d);
    // The points are 1 apart in all cases, so the choice of equations can come only from the
    // stored value and the binding, not from the geometry.
    bind(constraint, point(Math3Point(0, 0, 0)), point(Math3Point(0, 0, 1), 1));
    if (test.bound) constraint.setVariable(0, variable(1.0));
    ASSERT_TRUE(generate(constraint)) << test.d;
    EXPECT_EQ(test.equations, equations()) << test.d;
    EXPECT_EQ(test.equations == 3 ? "PointPointCoincidence" : "PointPointDistanceWithWBox", comment(0)) << test.d;
    EXPECT_EQ(test.reducedEquations, constraint.DOFRREqsNumber(tolerances, 0)) << test.d;
    EXPECT_EQ(test.reducedEquations, constraint.DOFRREqsNumber(tolerances, 1)) << test.d;
  }
}

TEST_F(PointPointDistance, SquaredDistanceEquationVanishesAtTheDistance) {
  QNT3DObjIntPoint* p1 = point(Math3Point(3, 4, 0), 1);
  bind(c, point(Math3Point(0, 0, 0)), p1);
  ASSERT_TRUE(generate(c));
  ASSERT_EQ(1, equations());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, residual(0, x), 1e-12);
  x[p1->getEquationFirstVarIdx()] = 6.0;  // now (6, 4, 0): |P0 P1|^2 = 52
  // The residual is the difference of the squares, 52 - 25 = 27, and not the difference of the
  // lengths.
  EXPECT_NEAR(52.0 - 25.0, residual(0, x), 1e-12);
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(PointPointDistance, ABoundVariableIsTheDistanceUnknown) {
  QNT3DIntVariable* w = variable(5.0);
  c.setVariable(0, w);
  bind(c, point(Math3Point(0, 0, 0)), point(Math3Point(0, 3, 4), 1));
  // Normalising is switched on here on purpose, to show that it leaves this form of the equation
  // unchanged.
  ASSERT_TRUE(generate(c, false, true));
  ASSERT_EQ(1, equations());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, residual(0, x), 1e-12);
  // The unknown enters squared: the points are still 5 apart, so the residual becomes 25 - 16 = 9.
  x[w->getEquationFirstVarIdx()] = 4.0;  // never scaled, even when normalising
  EXPECT_NEAR(25.0 - 16.0, residual(0, x), 1e-12);
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(PointPointDistance, AVariableWithoutUnknownOrAMissingArgumentGivesNoEquation) {
  QNT3DIntVariable unnumbered(options, 5.0, 0, -1);
  bind(c, point(Math3Point(0, 0, 0)), point(Math3Point(0, 3, 4), 1));
  // The same points generate well before the variable is set, so the refusal that follows is due
  // to the variable alone.
  ASSERT_TRUE(generate(c));
  c.setVariable(0, &unnumbered);
  EXPECT_FALSE(c.CMGenEquations(false, *system, tolerances, false));

  QNT3DConPointPointDistance loose(options, 1.0);
  // This time the second point is bound and the first is missing. The count ends at 0 although c
  // generated an equation earlier.
  ASSERT_TRUE(loose.setArg(1u, point(Math3Point(0, 0, 0))));
  EXPECT_FALSE(generate(loose));
  EXPECT_EQ(0, equations());
}

// The stored value is kept, not the variable's.
TEST_F(PointPointDistance, MovePushesTheOtherPointToTheStoredDistance) {
  struct Case {
    double d;
    unsigned int moved;
    Math3Point a, b;
    Math3Vector motion, expected;
  };
  // The other point is placed at the distance |d| from the moved point's new position, along the
  // line joining them. In the third case the first point goes to (0, 1, 0) and the direction to
  // (2, 0, 0) is (2, -1, 0) / sqrt(5). Two units along it end at (4 / sqrt(5), 1 - 2 / sqrt(5),
  // 0), and the move from (2, 0, 0) to there is the expected vector. In the last case the points
  // meet, so no direction is left to push along.
  const Case cases[] = {
      // Moved to 4 away from the other point: pushed 6 further along the same line.
      {10.0, 0, Math3Point(0, 0, 0), Math3Point(0, 0, 10), Math3Vector(0, 0, 6), Math3Vector(0, 0, 6)},
      {10.0, 1, Math3Point(0, 0, 0), Math3Point(0, 0, 10), Math3Vector(0, 0, -6), Math3Vector(0, 0, -6)},
      {-2.0, 0, Math3Point(0, 0, 0), Math3Point(2, 0, 0), Math3Vector(0, 1, 0), Math3Vector(-2 + 4 / std::sqrt(5.0), 1 - 2 / std::sqrt(5.0), 0)},
      // Landing on the other point: it follows the move.
      {3.0, 0, Math3Point(0, 0, 0), Math3Point(1, 1, 0), Math3Vector(1, 1, 0), Math3Vector(1, 1, 0)},
  };
  for (Case const& test : cases) {
    QNT3DConPointPointDistance constraint(options, test.d);
    // The value 100 is far from all stored distances, so a move that used the variable would miss
    // the expected vector clearly.
    constraint.setVariable(0, variable(100.0));
    bind(constraint, point(test.a), point(test.b, 1));
    QNT3DTransformation const motion = translation(test.motion);
    QNT3DTransformation result;
    ASSERT_TRUE(constraint.calcMUCTransfo(test.moved, nullptr, &motion, result, tolerances));
    EXPECT_TRUE(result.isMatrixIdentical());
    EXPECT_TRUE(near(result.getVector(), test.expected, 1e-12)) << test.d;
  }
}

class PointPointDistanceReduced : public ReducedFixture {
protected:
  PointPointDistanceReduced() : c(options, 5.0) {}
  QNT3DConPointPointDistance c;
};

TEST_F(PointPointDistanceReduced, OneSquaredDistanceEquation) {
  bind(c, point(Math3Point(0, 0, 0)), point(Math3Point(0, 3, 4)));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(1, equations());
  ASSERT_EQ(1u, contexts->count());
  // The context holds the square of the stored distance, 5 * 5, ready to be compared with the
  // squared length.
  EXPECT_EQ(25.0, context(0).dist2());
  EXPECT_EQ(data.coefLin(), context(0).multiplier());
  EXPECT_EQ(QNT3DDOFRREvalProc::PointPointDistance, data.evalProc());
  EXPECT_NEAR(0.0, value(0), 1e-15);
  EXPECT_TRUE(derivativesHold());
}

TEST_F(PointPointDistanceReduced, AFixedDistanceBelowTheToleranceGivesTheThreeCoincidenceEquations) {
  struct Case {
    double d;
    bool bound;
    int equations;
  };
  // The comparison is strict and signed: LIN_TOL itself still gives one distance equation, while
  // -1.0 gives three. With a variable bound, half a tolerance gives one as well.
  const Case cases[] = {{0.5 * LIN_TOL, false, 3}, {LIN_TOL, false, 1}, {0.5 * LIN_TOL, true, 1}, {-1.0, false, 3}};
  for (Case const& test : cases) {
    // The cases share data and its equations add up, so only the increase since this point belongs
    // to the current case.
    int const before = equations();
    QNT3DConPointPointDistance constraint(options, test.d);
    QNT3DIntVariable w(options, 1.0, 0, 0);
    if (test.bound) constraint.setVariable(0, &w);
    bind(constraint, point(Math3Point(0, 0, 0)), point(Math3Point(0, 0, 0)));
    ASSERT_TRUE(constraint.DOFRRGenEquations(data)) << test.d;
    EXPECT_EQ(test.equations, equations() - before) << test.d;
    // The announced number has to match what was really added, in the coincidence form as in the
    // distance form.
    EXPECT_EQ(static_cast<unsigned int>(test.equations), constraint.DOFRREqsNumber(table.table().getTolerances(), 0))
        << test.d;
  }
}

}  // namespace
