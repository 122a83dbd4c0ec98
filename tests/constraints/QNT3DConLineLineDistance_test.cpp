/*
 * Checks the distance constraint between two lines: how it is made and counted, how it measures,
 * which equations it gives in two separate formulations, and how it moves one line after the
 * other. The first fixture holds a constraint of value 5.0; tests bind two lines to it or to a
 * local one, generate, then evaluate the equations at the start point and at a disturbed one. The
 * second fixture calls DOFRRGenEquations and reads back the recorded contexts. Lines have to be
 * bound before generating, and a bound variable takes the place of the stored value.
 */
#include "constraints/QNT3DConLineLineDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LineConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

// Line 0 along x through the origin, line 1 along y through (0, 0, h): skew lines h apart.
Math3Point const O(0, 0, 0);
Math3Vector const X(1, 0, 0);
Math3Vector const Y(0, 1, 0);
Math3Vector const Z(0, 0, 1);

Math3Point above(double h) { return Math3Point(2, 0, h); }

// Google Test builds a new fixture for each test, so c starts there without lines or variable,
// whatever an earlier test did to its own.
class LineLineDistance : public ConstraintFixture {
protected:
  LineLineDistance() : c(options, 5.0) {}
  QNT3DConLineLineDistance c;
};

TEST_F(LineLineDistance, FactoryMakesItAtZeroAndEveryInstanceIsCounted) {
  // The fixture's own c is already counted, so the baseline is read first and exactly two more are
  // expected, for made and copy.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_LINE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineLineDistance*>(made.get()));
  EXPECT_STREQ("LineLineDistance", made->stype());
  EXPECT_EQ(17, static_cast<int>(made->type()));
  EXPECT_EQ(0.0, made->getParam(0));
  // Cloned from c, which holds 5.0, and not from made, which holds 0.0: a clone that lost the
  // value would show up in the getParam check.
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  EXPECT_EQ(before + 2, c.nObjects());
  EXPECT_EQ(5.0, copy->getParam(0));
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
}

TEST_F(LineLineDistance, ConstantsOfTheClass) {
  EXPECT_EQ(0, c.DOFRRWeight());
  EXPECT_EQ(0, c.DOFRRPriority());
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_TRUE(c.whiteBoxVariableIsPositive());
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  EXPECT_EQ(-1, c.idxAxis());
  EXPECT_EQ(nullptr, c.axisInt());
}

// Eight for the help points and their line parameters; one more for the slack of skew lines
// with constant directions, from a distance of the linear tolerance on.
TEST_F(LineLineDistance, ReservedUnknownsByDistanceAndModel) {
  struct Case {
    double value;
    bool bound;
    bool translationOnly;
    unsigned int expected;
  };
  // A value under the tolerance counts as zero: 0.5 * LIN_TOL stays at 8 while LIN_TOL itself
  // gives 9. A bound variable counts as non-zero even beside a stored 0.0. No lines are bound, so
  // the number cannot depend on whether they are skew.
  const Case cases[] = {
      {0.0, false, false, 8},     {0.0, false, true, 8},         {5.0, false, false, 8},
      {5.0, false, true, 9},      {0.5 * LIN_TOL, false, true, 8}, {LIN_TOL, false, true, 9},
      {0.0, true, true, 9},       {0.0, true, false, 8},
  };
  for (Case const& test : cases) {
    QNT3DConLineLineDistance constraint(options, test.value);
    if (test.bound) constraint.setVariable(0, variable(3.0));
    EXPECT_EQ(test.expected, constraint.CMGetVarNum(test.translationOnly, tolerances)) << test.value;
  }
}

TEST_F(LineLineDistance, DiscrepancyAgainstTheValueOrTheVariable) {
  struct Case {
    double h;
    Math3Vector d1;
    double value;
    double variableValue;  // negative: none bound
    double expected;       // in linear tolerances, absolute
  };
  const Case cases[] = {
      {5.0, Y, 5.0, -1, 0.0},
      {5.0 + 0.5 * LIN_TOL, Y, 5.0, -1, 0.5},
      {5.0 - 3.0 * LIN_TOL, 2.0 * Y, 5.0, -1, 3.0},
      {5.0, X, 5.0, -1, 0.0},  // parallel lines
      {4.0, Y, 5.0, -1, 1.0 / LIN_TOL},
      {4.0, Y, 5.0, 4.0, 0.0},
      {0.3 * LIN_TOL, Y, 0.0, -1, 0.3},
  };
  // The sign of the discrepancy is left open, hence the fabs: at 5 - 3 * LIN_TOL the error is
  // three tolerances, whichever way it is signed. The margin grows with the expected value because
  // 1.0 / LIN_TOL is too large for a fixed one.
  for (Case const& test : cases) {
    QNT3DConLineLineDistance constraint(options, test.value);
    if (test.variableValue >= 0) constraint.setVariable(0, variable(test.variableValue));
    bind(constraint, line(O, X), line(above(test.h), test.d1));
    EXPECT_NEAR(test.expected, std::fabs(constraint.calcDiscrepancy(tolerances)), 1e-6 * (1 + test.expected))
        << test.h;
  }
  // With no lines bound the result is exactly 2.0, which is more than one tolerance and so does
  // not read as satisfied.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

// Two help points on a common perpendicular: on their lines, the difference across both
// directions, and the squared distance.
TEST_F(LineLineDistance, NineEquationsThroughACommonPerpendicular) {
  bind(c, line(O, X), line(above(5.0), Y));
  ASSERT_TRUE(generate(c));
  ASSERT_EQ(8u, reserved);
  ASSERT_EQ(9, equations());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, largestResidual(x), 1e-9);
  x[firstReserved + 4] += 0.1;  // the first help point leaves the perpendicular
  EXPECT_LT(0.05, largestResidual(x));
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(LineLineDistance, AFixedZeroDistanceMeetsAtOneHelpPoint) {
  QNT3DConLineLineDistance meeting(options, 0.0);
  // The lines cross at (3, 0, 0), so a single point lying on both is enough and 6 equations
  // replace the 9 of a non-zero distance.
  bind(meeting, line(O, X), line(Math3Point(3, -1, 0), Y));
  ASSERT_TRUE(generate(meeting));
  ASSERT_EQ(6, equations());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, largestResidual(x), 1e-9);
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(LineLineDistance, ABoundVariableIsTheDistanceUnknown) {
  c.setVariable(0, variable(4.0));
  bind(c, line(O, X), line(above(4.0), Y));
  ASSERT_TRUE(generate(c));
  ASSERT_EQ(9, equations());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, largestResidual(x), 1e-9);
  // Going from 4 to 5 changes the square from 16 to 25 while the lines stay 4 apart, so the
  // distance equation breaks.
  x[firstReserved - 1] = 5.0;  // the variable's unknown
  EXPECT_LT(1.0, largestResidual(x));
  EXPECT_TRUE(derivativesHold(x));
}

// Constant directions: skew lines measure along their common normal with one slack.
TEST_F(LineLineDistance, TranslationOnlySkewLinesUseTheCommonNormal) {
  bind(c, line(O, X), line(above(-5.0), Y));
  ASSERT_TRUE(generate(c, true));
  ASSERT_EQ(9u, reserved);
  ASSERT_EQ(2, equations());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, largestResidual(x), 1e-9);
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(LineLineDistance, MissingArgumentsOrUnknownsGiveNoEquation) {
  ASSERT_TRUE(c.setArg(0u, line(O, X)));
  EXPECT_FALSE(generate(c));
  ASSERT_TRUE(c.setArg(1u, line(above(5.0), Y)));
  ASSERT_TRUE(generate(c));
  // Remembered so that the last check can show that the refused calls added nothing to the system.
  int const made = equations();
  // An index of -1 means that no unknowns are placed. CMGenEquations is then called directly, with
  // this index still set.
  c.setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  EXPECT_FALSE(c.CMGenEquations(false, *system, tolerances, false));
  // A bound variable that has no unknown in the system cannot be the distance.
  QNT3DConLineLineDistance unplaced(options, 5.0);
  QNT3DIntVariable w(options, 5.0, 0, -1);
  unplaced.setVariable(0, &w);
  bind(unplaced, line(O, X), line(above(5.0), Y));
  unplaced.setEquationFirstVarIdx(QNT3DEquationVariable(0));
  EXPECT_FALSE(unplaced.CMGenEquations(false, *system, tolerances, false));
  EXPECT_EQ(made, equations());
}

// After either line moves, the other one is back at the stored distance.
TEST_F(LineLineDistance, MoveRestoresTheStoredDistance) {
  struct Case {
    unsigned int moved;
    Math3Vector shift;
  };
  const Case cases[] = {{0, Math3Vector(0, 0, 2)}, {1, Math3Vector(1, 1, -1.5)}, {0, Math3Vector(4, 0, 0)}};
  for (Case const& test : cases) {
    QNT3DConLineLineDistance constraint(options, 5.0);
    QNT3DObjIntLine* l0 = line(O, X);
    QNT3DObjIntLine* l1 = line(above(5.0), Y);
    bind(constraint, l0, l1);
    QNT3DTransformation const motion = translation(test.shift);
    QNT3DTransformation result;
    ASSERT_TRUE(constraint.calcMUCTransfo(test.moved, nullptr, &motion, result, tolerances)) << test.moved;
    // The result belongs to the line that was not moved, so the two transformations swap places
    // with test.moved.
    QNT3DTransformation const& t0 = test.moved == 0 ? motion : result;
    QNT3DTransformation const& t1 = test.moved == 0 ? result : motion;
    EXPECT_NEAR(5.0, QNT3DCalcLineLineDistance(t0 * l0->point(), t0 * X, t1 * l1->point(), t1 * Y, tolerances),
                1e-9)
        << test.moved;
  }
  QNT3DTransformation result;
  QNT3DTransformation const motion = translation(Z);
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &motion, result, tolerances));
}

class LineLineDistanceReduced : public ReducedFixture {
protected:
  LineLineDistanceReduced() : c(options, 5.0) {}
  QNT3DConLineLineDistance c;
};

TEST_F(LineLineDistanceReduced, OneEquationOnTheSquaredDistance) {
  // The third argument selects the rigid set; the contexts report it one higher, so 0 and 1 come
  // back as 1 and 2.
  bind(c, line(O, X, 0), line(above(5.0), Y, 1));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(static_cast<int>(c.DOFRREqsNumber(table.table().getTolerances(), 0)), equations());
  ASSERT_EQ(1u, contexts->count());
  EXPECT_EQ(data.coefLin(), context(0).multiplier());
  EXPECT_EQ(1u, context(0).RS0());
  EXPECT_EQ(2u, context(0).RS1());
  // The context stores the square of the value, 5 * 5 = 25.
  EXPECT_EQ(25.0, context(0).dist2());
  EXPECT_EQ(O, Math3Point(context(0).line1P()));
  EXPECT_EQ(X, Math3Vector(context(0).line1V()));
  EXPECT_EQ(above(5.0), Math3Point(context(0).line2P()));
  EXPECT_EQ(Y, Math3Vector(context(0).line2V()));
  EXPECT_EQ(QNT3DDOFRREvalProc::LineLineDistance, data.evalProc());
  EXPECT_TRUE(derivativesHold());
}

TEST_F(LineLineDistanceReduced, LinesAtTheDistanceGiveAZeroResidual) {
  // Both lines use index 0, so they share one rigid set and stay 5 apart.
  bind(c, line(O, X, 0), line(above(5.0), Y, 0));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(1, equations());
  EXPECT_NEAR(0.0, value(0), 1e-12);

  QNT3DConLineLineDistance loose(options, 5.0);
  // Only the second line is set. The call must fail and leave the count at the one equation made
  // above.
  ASSERT_TRUE(loose.setArg(1u, line(O, X)));
  EXPECT_FALSE(loose.DOFRRGenEquations(data));
  EXPECT_EQ(1, equations());
}

}  // namespace
