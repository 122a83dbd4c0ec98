/*
 * Checks the constraint that puts two points in the same place, in both equation models: the
 * cartesian one, reached through generate, and the reduced one, reached through DOFRRGenEquations.
 * The fixtures supply the points, tolerances and options, and their member c is the constraint
 * under test; table-driven tests build a new one per case. Both points must be bound before the
 * constraint can measure or generate anything. Residuals are read at the start vector, which a
 * test may then disturb to see which equation answers.
 */
#include "constraints/QNT3DConPointPointCoincidence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

class PointPointCoincidence : public ConstraintFixture {
protected:
  PointPointCoincidence() : c(options) {}
  QNT3DConPointPointCoincidence c;
};

TEST_F(PointPointCoincidence, FactoryMakesItAndEveryInstanceIsCounted) {
  // The fixture's own c is already counted here, so the test compares against this number and not
  // against zero.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointPointCoincidence*>(made.get()));
  EXPECT_STREQ("PointPointCoincidence", made->stype());
  EXPECT_EQ(57, static_cast<int>(made->type()));
  EXPECT_EQ(before + 1, c.nObjects());
  std::unique_ptr<QNT3DGeomIntConstraint> copy(made->cloneInt());
  EXPECT_EQ(before + 2, c.nObjects());
  // Cloning through the base class must still give the concrete type and raise the count, just as
  // cloneInt does.
  std::unique_ptr<QNT3DGeomConstraint> viaBase(copy->clone());
  EXPECT_NE(nullptr, dynamic_cast<QNT3DConPointPointCoincidence*>(viaBase.get()));
  EXPECT_EQ(before + 3, c.nObjects());
  // All three owners are emptied before the last comparison, because the count falls back only
  // when the objects are destroyed.
  made.reset();
  copy.reset();
  viaBase.reset();
  EXPECT_EQ(before, c.nObjects());
}

TEST_F(PointPointCoincidence, ConstantsOfTheClass) {
  EXPECT_EQ(3, c.DOFRRWeight());
  EXPECT_EQ(3, c.DOFRRPriority());
  // The count does not depend on the last argument. The reduced test further down checks that this
  // many equations are really generated.
  EXPECT_EQ(3u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(3u, c.DOFRREqsNumber(tolerances, 1));
  EXPECT_EQ(0u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(0u, c.CMGetVarNum(true, tolerances));
  EXPECT_FALSE(c.isDimensional());
  EXPECT_EQ(0u, c.getNbOfParameters());
  EXPECT_STREQ("c", c.prefix());
  EXPECT_EQ(-1, c.idxAxis());
  EXPECT_EQ(nullptr, c.axis());
  EXPECT_EQ(nullptr, c.axisInt());
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  EXPECT_FALSE(c.whiteBoxVariableIsPositive());
}

TEST_F(PointPointCoincidence, DiscrepancyIsTheDistanceInTolerances) {
  struct Case {
    Math3Point p0, p1;
    double expected;
  };
  // The discrepancy is the distance divided by LIN_TOL. Offsets of 3 and 4 tolerances give 5; from
  // (-1, 0, 0) to (2, 0, 4) the offset is (3, 0, 4), so the length 5 becomes 5 / LIN_TOL.
  const Case cases[] = {
      {Math3Point(1, 2, 3), Math3Point(1, 2, 3), 0.0},
      {Math3Point(1, 2, 3), Math3Point(1, 2, 3 + 0.5 * LIN_TOL), 0.5},
      {Math3Point(0, 0, 0), Math3Point(3 * LIN_TOL, 4 * LIN_TOL, 0), 5.0},
      {Math3Point(-1, 0, 0), Math3Point(2, 0, 4), 5.0 / LIN_TOL},
  };
  for (Case const& test : cases) {
    QNT3DConPointPointCoincidence constraint(options);
    bind(constraint, point(test.p0), point(test.p1, 1));
    // The margin grows with the expected value, since the last case is far too large for a fixed
    // absolute margin.
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-9 * (1 + test.expected));
  }
  // Without both points there is nothing to measure and the answer is a flat 2.0, which lies above
  // the 1.0 that counts as satisfied. One bound point does not change that.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  ASSERT_TRUE(c.setArg(0u, point(Math3Point(0, 0, 0))));
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(PointPointCoincidence, ThreeCoordinateEquationsVanishOnlyAtCoincidence) {
  QNT3DObjIntPoint* p0 = point(Math3Point(1, 2, 3));
  QNT3DObjIntPoint* p1 = point(Math3Point(1, 2, 3), 1);
  bind(c, p0, p1);
  ASSERT_TRUE(generate(c));
  ASSERT_EQ(3, equations());
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ("PointPointCoincidence", comment(i));
  std::vector<double> x = startPoint();
  EXPECT_EQ(0.0, largestResidual(x));
  // P1's unknowns follow P0's, three by three.
  x[p1->getEquationFirstVarIdx() + 1] += 0.25;
  EXPECT_DOUBLE_EQ(0.0, std::fabs(residual(0, x)));
  EXPECT_DOUBLE_EQ(0.25, std::fabs(residual(1, x)));
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(PointPointCoincidence, NormalisedEquationsMeasureInTheProcessorsTolerance) {
  bind(c, point(Math3Point(0, 0, 0)), point(Math3Point(0, 0, 0), 1));
  // The third argument asks for normalised equations, which are scaled so that an error of one
  // LIN_TOL reads as QNTEPTolerance.
  ASSERT_TRUE(generate(c, false, true));
  std::vector<double> x = startPoint();
  x[2] += LIN_TOL;  // P0's x coordinate one tolerance away
  EXPECT_NEAR(QNT3DTolerances::QNTEPTolerance, std::fabs(residual(0, x)), 1e-20);
}

TEST_F(PointPointCoincidence, MissingArgumentsGiveNoEquations) {
  // One point is bound and the other is not, so generation has to fail without leaving a partial
  // set of equations behind.
  ASSERT_TRUE(c.setArg(0u, point(Math3Point(0, 0, 0))));
  EXPECT_FALSE(generate(c));
  EXPECT_EQ(0, equations());
}

// The other point's rigid set follows the moved point by a translation only.
TEST_F(PointPointCoincidence, MoveTranslatesTheOtherPointOntoTheMovedOne) {
  struct Case {
    unsigned int moved;
    QNT3DTransformation motion;
    Math3Vector expected;
  };
  Math3Point const a(1, 0, 2);
  // In the third case a quarter turn about the z axis takes (1, 0, 2) to (0, 1, 2). The other
  // point must follow by the difference, (-1, 1, 0), and does not take over the turn itself.
  const Case cases[] = {
      {0, translation(Math3Vector(1, -2, 0.5)), Math3Vector(1, -2, 0.5)},
      {1, translation(Math3Vector(0, 0, -3)), Math3Vector(0, 0, -3)},
      {0, turnAboutZ(QNTPIBY2, Math3Vector(0, 0, 0)), Math3Vector(-1, 1, 0)},
  };
  for (Case const& test : cases) {
    QNT3DConPointPointCoincidence constraint(options);
    bind(constraint, point(a), point(a, 1));
    QNT3DTransformation result;
    ASSERT_TRUE(constraint.calcMUCTransfo(test.moved, nullptr, &test.motion, result, tolerances));
    // The matrix part stays the identity even when the given motion is a rotation; only the vector
    // carries the result.
    EXPECT_TRUE(result.isMatrixIdentical());
    EXPECT_TRUE(near(result.getVector(), test.expected));
  }
  bind(c, point(a), point(a, 1));
  QNT3DTransformation result;
  QNT3DTransformation const motion = translation(Math3Vector(1, 0, 0));
  // A move needs a motion and a valid argument index. A null motion is refused, and so is index 2,
  // because the constraint has just the arguments 0 and 1.
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, nullptr, result, tolerances));
  EXPECT_FALSE(c.calcMUCTransfo(2, nullptr, &motion, result, tolerances));
}

class PointPointCoincidenceReduced : public ReducedFixture {
protected:
  PointPointCoincidenceReduced() : c(options) {}
  QNT3DConPointPointCoincidence c;
};

TEST_F(PointPointCoincidenceReduced, ThreeEquationsOnTheCoordinatesAtTheLinearScale) {
  // The difference p - q is (-0.5, 0, 1), with length sqrt(1.25), so a residual that is dropped or
  // counted twice would show in the sum of squares.
  Math3Point const p(1, 2, 3), q(1.5, 2, 2);
  bind(c, point(p), point(q));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(static_cast<int>(c.DOFRREqsNumber(table.table().getTolerances(), 0)), equations());
  ASSERT_EQ(3u, contexts->count());
  double squares = 0.0;
  for (unsigned int k = 0; k < 3; ++k) {
    EXPECT_EQ(k, context(k).coord());
    EXPECT_EQ(data.coefLin(), context(k).multiplier());
    // Both points belong to rigid set 1, so the two sides of the equation name the same set.
    EXPECT_EQ(1u, context(k).RS0());
    EXPECT_EQ(1u, context(k).RS1());
    squares += value(k) * value(k);
  }
  // Both points move alike: the components turn, their length stays.
  EXPECT_NEAR(data.coefLin() * (p - q).getNorm(), std::sqrt(squares), 1e-15);
  EXPECT_EQ(QNT3DDOFRREvalProc::PointPointCoincidence, data.evalProc());
  EXPECT_TRUE(derivativesHold());
}

TEST_F(PointPointCoincidenceReduced, CoincidentPointsGiveZeroResidualsAndMissingOnesNoEquation) {
  bind(c, point(Math3Point(1, 2, 3)), point(Math3Point(1, 2, 3)));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  for (unsigned int k = 0; k < 3; ++k) EXPECT_NEAR(0.0, value(k), 1e-18);

  // A second constraint with one point is refused. The total stays at the 3 equations that c added
  // to the shared data, which shows that the failed call added none.
  QNT3DConPointPointCoincidence loose(options);
  ASSERT_TRUE(loose.setArg(0u, point(Math3Point(0, 0, 0))));
  EXPECT_FALSE(loose.DOFRRGenEquations(data));
  EXPECT_EQ(3, equations());
}

}  // namespace
