/*
 * Checks the constraint that puts a point on a line, in both equation models. The cartesian model
 * uses three coordinate equations and one reserved unknown, the parameter of the point along the
 * line; the reduced model uses two equations along directions across the line and needs no
 * parameter. The tests bind a point as argument 0 and a line as argument 1, generate, then read
 * start values, residuals and derivatives, sometimes after disturbing an unknown on purpose.
 * Factory, constants, discrepancy and the motion passed from one object to the other are covered
 * as well.
 */
#include "constraints/QNT3DConPointLineCoincidence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

Math3Point const Q(1, 1, 0);
// Being of unit length, V makes its factor in Q + t * V both the distance from Q and the line
// parameter, so tests can read t straight back.
Math3Vector const V(1.0 / 3, 2.0 / 3, 2.0 / 3);  // unit

class PointLineCoincidence : public ConstraintFixture {
protected:
  PointLineCoincidence() : c(options) {}
  QNT3DConPointLineCoincidence c;
};

TEST_F(PointLineCoincidence, FactoryMakesItAndEveryInstanceIsCounted) {
  // The fixture's own c is already counted, so the test compares with this number and not with
  // zero.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointLineCoincidence*>(made.get()));
  EXPECT_STREQ("PointLineCoincidence", made->stype());
  EXPECT_EQ(58, static_cast<int>(made->type()));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(made->cloneInt());
  // One object from the factory and one clone. Both belong to the caller, and destroying them must
  // bring the count back.
  EXPECT_EQ(before + 2, c.nObjects());
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
}

// Weight 2 and priority 5: after line-line coincidences, plane-plane distances, point-point
// coincidences and line-line parallelisms in a link.
TEST_F(PointLineCoincidence, ConstantsOfTheClass) {
  EXPECT_EQ(2, c.DOFRRWeight());
  EXPECT_EQ(5, c.DOFRRPriority());
  EXPECT_EQ(2u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(2u, c.DOFRREqsNumber(tolerances, 1));
  EXPECT_EQ(1u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(1u, c.CMGetVarNum(true, tolerances));
  EXPECT_FALSE(c.isDimensional());
  EXPECT_EQ(0u, c.getNbOfParameters());
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  EXPECT_EQ(nullptr, c.axis());
}

TEST_F(PointLineCoincidence, DiscrepancyIsTheDistanceFromTheLine) {
  Math3Vector const across = unit(Math3Vector(2, -1, 0));  // orthogonal to V
  struct Case {
    Math3Point p;
    Math3Vector direction;
    double expected;
  };
  // The expected numbers are distances divided by LIN_TOL, so half a tolerance reads 0.5. Position
  // along the line and the sign or length of the direction must not matter.
  const Case cases[] = {
      {Q + 5.0 * V, V, 0.0},
      {Q + 5.0 * V + (0.5 * LIN_TOL) * across, V, 0.5},
      {Q + 5.0 * V + (0.5 * LIN_TOL) * across, 4.0 * V, 0.5},  // any length of direction
      {Q - 2.0 * V + (3.0 * LIN_TOL) * across, -1.0 * V, 3.0},
      {Q + 2.0 * across, V, 2.0 / LIN_TOL},
  };
  for (Case const& test : cases) {
    QNT3DConPointLineCoincidence constraint(options);
    bind(constraint, point(test.p), line(Q, test.direction));
    // The allowed error grows with the expected number, because 2.0 / LIN_TOL is too large for a
    // fixed 1e-7.
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-7 * (1 + test.expected));
  }
  // The fixture's c has no arguments here and reports the fixed 2.0.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(PointLineCoincidence, ThreeEquationsWithTheLineParameterStartedAtTheFoot) {
  bind(c, point(Q + 2.5 * V), line(Q, V));
  ASSERT_TRUE(generate(c));
  ASSERT_EQ(3, equations());
  ASSERT_EQ(1u, reserved);
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ("PointLineCoincidence", comment(i));
  std::vector<double> x = startPoint();
  // The reserved unknown starts at the foot of the point, 2.5 along V, so a satisfied constraint
  // has zero residuals from the beginning.
  EXPECT_NEAR(2.5, x[firstReserved], 1e-12);
  EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
  x[2] += 0.5;  // the point leaves the line
  // A shift of 0.5 in one coordinate comes back as a residual of 0.5, so these equations are
  // unscaled coordinate differences.
  EXPECT_NEAR(0.5, largestResidual(x), 1e-12);
  EXPECT_TRUE(derivativesHold(x));
}

// Directions do not move in a translation-only model: the line's direction unknowns are not in
// the equations.
TEST_F(PointLineCoincidence, TranslationOnlyTakesTheDirectionAsConstant) {
  QNT3DObjIntLine* l = line(Q, V);
  bind(c, point(Q - 1.0 * V), l);
  ASSERT_TRUE(generate(c, true));
  ASSERT_EQ(3, equations());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
  // The line's unknowns hold its point at offsets 0 to 2 and its direction at 3 to 5. Disturbing
  // the direction must leave the residuals at zero, which shows that the bound value is used
  // instead.
  for (unsigned int k = 3; k < 6; ++k) x[l->getEquationFirstVarIdx() + k] += 0.7;
  EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(PointLineCoincidence, NoReservedUnknownOrAMissingArgumentGivesNoEquation) {
  bind(c, point(Q), line(Q, V));
  ASSERT_TRUE(generate(c));
  int const made = equations();
  // The index -1 stands for no reserved unknown. Generation must then fail before it adds
  // anything, so the number of equations stays as it was.
  c.setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  EXPECT_FALSE(c.CMGenEquations(false, *system, tolerances, false));
  EXPECT_EQ(made, equations());

  QNT3DConPointLineCoincidence loose(options);
  ASSERT_TRUE(loose.setArg(0u, point(Q)));
  EXPECT_FALSE(generate(loose));
  // The count is back to zero because generate() starts from an empty system, not from the
  // equations made above.
  EXPECT_EQ(0, equations());
}

TEST_F(PointLineCoincidence, MoveKeepsThePointOnTheLine) {
  struct Case {
    unsigned int moved;
    Math3Vector motion, expected;
  };
  // The point at (2, 0, 0) on the x axis.
  const Case cases[] = {
      {0, Math3Vector(0, 1, 0), Math3Vector(0, 1, 0)},   // the line follows the point across
      {0, Math3Vector(0, 1, 1), Math3Vector(0, 1, 1)},
      {1, Math3Vector(0, 0, 3), Math3Vector(0, 0, 3)},   // the point follows the line
      {1, Math3Vector(5, 0, 0), Math3Vector(0, 0, 0)},   // a slide along the line moves nothing
  };
  for (Case const& test : cases) {
    QNT3DConPointLineCoincidence constraint(options);
    bind(constraint, point(Math3Point(2, 0, 0)), line(Math3Point(0, 0, 0), Math3Vector(1, 0, 0)));
    QNT3DTransformation const motion = translation(test.motion);
    QNT3DTransformation result;
    ASSERT_TRUE(constraint.calcMUCTransfo(test.moved, nullptr, &motion, result, tolerances));
    EXPECT_TRUE(result.isMatrixIdentical());
    EXPECT_TRUE(near(result.getVector(), test.expected, 1e-12)) << test.moved;
  }
  bind(c, point(Q), line(Q, V));
  QNT3DTransformation result;
  // Without a given motion there is nothing to follow, and the call returns false.
  EXPECT_FALSE(c.calcMUCTransfo(1, nullptr, nullptr, result, tolerances));
}

class PointLineCoincidenceReduced : public ReducedFixture {
protected:
  PointLineCoincidenceReduced() : c(options) {}
  QNT3DConPointLineCoincidence c;
};

// The first direction points from the line to the point, the second across both.
TEST_F(PointLineCoincidenceReduced, TwoEquationsAcrossTheLine) {
  Math3Point const p(0, 3, 4);
  Math3Vector const v(1, 0, 0);
  bind(c, point(p), line(Math3Point(0, 0, 0), v, 0));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(static_cast<int>(c.DOFRREqsNumber(table.table().getTolerances(), 0)), equations());
  ASSERT_EQ(2u, contexts->count());
  // The point is 5 from the line, so e1 = (0, 3, 4) / 5, and e2 = v ^ e1 = (0, -0.8, 0.6).
  Math3Vector const e1(0, 0.6, 0.8);
  Math3Vector const e2 = v ^ e1;
  for (unsigned int k = 0; k < 2; ++k) {
    EXPECT_EQ(k, context(k).coord());
    EXPECT_EQ(data.coefLin(), context(k).multiplier());
    EXPECT_EQ(1u, context(k).RS0());
    EXPECT_EQ(1u, context(k).RS1());
    EXPECT_EQ(p, Math3Point(context(k).point1P()));
    EXPECT_EQ(v, Math3Vector(context(k).line2V()));
  }
  EXPECT_TRUE(near(Math3Vector(context(0).norm3()), e1));
  EXPECT_TRUE(near(Math3Vector(context(1).norm3()), e2));
  EXPECT_EQ(QNT3DDOFRREvalProc::PointLineCoincidence, data.evalProc());
  // Both objects move alike: the offset 5 along e1, none along e2.
  EXPECT_NEAR(5.0 * data.coefLin(), value(0), 1e-15);
  EXPECT_NEAR(0.0, value(1), 1e-15);
  EXPECT_TRUE(derivativesHold());
}

TEST_F(PointLineCoincidenceReduced, APointOnTheLineGivesZeroResiduals) {
  bind(c, point(Q + 3.0 * V), line(Q, V, 0));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(2, equations());
  EXPECT_NEAR(0.0, value(0), 1e-15);
  EXPECT_NEAR(0.0, value(1), 1e-15);
  // A point on the line gives no direction towards it: some unit vector across the line.
  Math3Vector const e1(context(0).norm3());
  // The choice of direction is free here, so only its unit length and its right angle to the line
  // are checked.
  EXPECT_NEAR(1.0, e1.getNorm(), 1e-12);
  EXPECT_NEAR(0.0, e1 * V, 1e-12);
}

TEST_F(PointLineCoincidenceReduced, MissingArgumentsGiveNoEquation) {
  ASSERT_TRUE(c.setArg(1u, line(Q, V)));
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(0, equations());
}

}  // namespace
