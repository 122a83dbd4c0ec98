/*
 * Checks the constraint that holds two lines at a right angle. In the first fixture it measures
 * the angle, gives one scalar product equation between the directions, and turns one line after
 * the other. In the second it gives one reduced equation on the cosine. A flag for lines already
 * perpendicular by construction is looked at before the lines themselves, so with it set both
 * generators succeed and produce nothing.
 */
#include "constraints/QNT3DConLineLinePerpendicularity.h"

#include <gtest/gtest.h>

#include <memory>

#include "LineConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

Math3Point const Q0(1, 1, 0);
Math3Point const Q1(-2, 0, 3);
Math3Vector const V(1.0 / 3, 2.0 / 3, 2.0 / 3);        // unit
Math3Vector const ACROSS(2.0 / 3, -2.0 / 3, 1.0 / 3);  // unit, orthogonal to V
// The cross product of two orthogonal unit vectors completes the frame: (2, 1, -2) / 3. It has to
// stand after V and ACROSS, because constants of one source file are initialised in the order they
// are written.
Math3Vector const THIRD = V ^ ACROSS;

class LineLinePerpendicularity : public ConstraintFixture {
protected:
  LineLinePerpendicularity() : c(options) {}
  QNT3DConLineLinePerpendicularity c;
};

TEST_F(LineLinePerpendicularity, FactoryMakesItAndEveryInstanceIsCounted) {
  // Counted with the fixture's c in place, so just the two objects made below raise it.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_LINE_PERPENDICULARITY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineLinePerpendicularity*>(made.get()));
  EXPECT_STREQ("LineLinePerpendicularity", made->stype());
  EXPECT_EQ(10, static_cast<int>(made->type()));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(made->cloneInt());
  EXPECT_EQ(before + 2, c.nObjects());
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
}

TEST_F(LineLinePerpendicularity, ConstantsOfTheClass) {
  EXPECT_EQ(0, c.DOFRRWeight());
  EXPECT_EQ(0, c.DOFRRPriority());
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
  // The scalar product is set to zero directly, so neither model needs an extra unknown.
  EXPECT_EQ(0u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(0u, c.CMGetVarNum(true, tolerances));
  EXPECT_FALSE(c.isDimensional());
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  EXPECT_EQ(-1, c.idxAxis());
  EXPECT_EQ(nullptr, c.axis());
  EXPECT_EQ(nullptr, c.axisInt());
}

TEST_F(LineLinePerpendicularity, DiscrepancyIsTheAnglesDistanceFromARightAngle) {
  struct Case {
    Math3Vector d1;
    double expected;
  };
  // The second argument of turned is the axis. Turning ACROSS about THIRD keeps it in the plane it
  // shares with V, so the angle to V changes by the full tilt; -4 tolerances come back as 4.0
  // because the distance is absolute. V against itself is at angle 0, a whole QNTPIBY2 off.
  const Case cases[] = {
      {ACROSS, 0.0},
      {-3.0 * THIRD, 0.0},
      {turned(ACROSS, THIRD, 0.5 * ANG_TOL), 0.5},
      {turned(ACROSS, THIRD, -4.0 * ANG_TOL), 4.0},
      {V, QNTPIBY2 / ANG_TOL},
  };
  for (Case const& test : cases) {
    QNT3DConLineLinePerpendicularity constraint(options);
    bind(constraint, line(Q0, V), line(Q1, test.d1));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected));
  }
  // No lines are bound to c, and the answer is more than one tolerance.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(LineLinePerpendicularity, OneScalarProductEquation) {
  QNT3DObjIntLine* l1 = line(Q1, 2.0 * ACROSS);
  bind(c, line(Q0, V), l1);
  ASSERT_TRUE(generate(c));
  ASSERT_EQ(1, equations());
  EXPECT_EQ("VectorVectorOrthogonality", comment(0));
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, residual(0, x), 1e-12);
  // A line's unknowns are its point and then its direction, so + 3 is the x of the direction. The
  // product was 0 and grows by 0.5 * V.getX() = 1 / 6, whatever the length of the second
  // direction.
  x[static_cast<unsigned int>(l1->getEquationFirstVarIdx()) + 3] += 0.5;  // the second direction turns
  EXPECT_NEAR(0.5 * V.getX(), residual(0, x), 1e-12);
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(LineLinePerpendicularity, PerpendicularByConstructionGeneratesNothing) {
  c.setAlreadyPerpendecular(1);
  EXPECT_EQ(0u, c.DOFRREqsNumber(tolerances, 0));
  // The lines are in fact parallel, yet the call succeeds with no equation: the flag is taken as
  // it stands and the directions are not measured.
  bind(c, line(Q0, V), line(Q1, V));
  EXPECT_TRUE(generate(c));
  EXPECT_EQ(0, equations());
  QNT3DConLineLinePerpendicularity loose(options);
  // The flag even precedes the check for missing lines, so a constraint without lines succeeds
  // too.
  loose.setAlreadyPerpendecular(1);
  EXPECT_TRUE(generate(loose));
}

TEST_F(LineLinePerpendicularity, TranslationOnlyChecksTheStartDirections) {
  struct Case {
    double tilt;  // in angular tolerances
    bool holds;
  };
  // Tilts just inside the limit pass and one just beyond it fails. The directions are fixed, so
  // there is nothing to solve and the equation count stays 0 for both outcomes.
  const Case cases[] = {{0.0, true}, {-0.99, true}, {1.01, false}};
  for (Case const& test : cases) {
    QNT3DConLineLinePerpendicularity constraint(options);
    bind(constraint, line(Q0, V), line(Q1, turned(ACROSS, THIRD, test.tilt * ANG_TOL)));
    EXPECT_EQ(test.holds, generate(constraint, true)) << test.tilt;
    EXPECT_EQ(0, equations());
  }
}

TEST_F(LineLinePerpendicularity, MissingArgumentsGiveNoEquation) {
  ASSERT_TRUE(c.setArg(0u, line(Q0, V)));
  EXPECT_FALSE(generate(c));
  EXPECT_FALSE(generate(c, true));
  EXPECT_EQ(0, equations());
}

TEST_F(LineLinePerpendicularity, MoveKeepsTheRightAngle) {
  // The axis lies along neither line, so the motion changes both directions and the line left
  // behind has to turn with it.
  QNT3DTransformation const motion = turnAbout(Math3Point(0, 2, 0), Math3Vector(1, 1, 0), 0.7);
  for (unsigned int moved = 0; moved < 2; ++moved) {
    QNT3DConLineLinePerpendicularity constraint(options);
    QNT3DObjIntLine* l0 = line(Q0, V);
    QNT3DObjIntLine* l1 = line(Q1, ACROSS);
    bind(constraint, l0, l1);
    QNT3DTransformation result;
    ASSERT_TRUE(constraint.calcMUCTransfo(moved, nullptr, &motion, result, tolerances)) << moved;
    // The roles swap with moved: the given motion acts on the moved line, the computed result on
    // the other one.
    Math3Vector const a = motion * (moved == 0 ? l0->vector() : l1->vector());
    Math3Vector const b = result * (moved == 0 ? l1->vector() : l0->vector());
    EXPECT_NEAR(QNTPIBY2, angle(a, b), 1e-9) << moved;
  }
}

class LineLinePerpendicularityReduced : public ReducedFixture {
protected:
  LineLinePerpendicularityReduced() : c(options) {}
  QNT3DConLineLinePerpendicularity c;
};

TEST_F(LineLinePerpendicularityReduced, OneCosineEquationOfZero) {
  bind(c, line(Q0, V, 0), line(Q1, ACROSS, 1));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(static_cast<int>(c.DOFRREqsNumber(table.table().getTolerances(), 0)), equations());
  ASSERT_EQ(1u, contexts->count());
  EXPECT_EQ(data.coefAng(), context(0).multiplier());
  EXPECT_EQ(1u, context(0).RS0());
  EXPECT_EQ(2u, context(0).RS1());
  // The target is the cosine of a right angle, 0, so the evaluation for a general angle serves
  // here as well.
  EXPECT_EQ(0.0, context(0).cos());
  EXPECT_TRUE(near(Math3Vector(context(0).norm1()), V));
  EXPECT_TRUE(near(Math3Vector(context(0).norm2()), ACROSS));
  EXPECT_EQ(QNT3DDOFRREvalProc::Angle, data.evalProc());
  EXPECT_TRUE(derivativesHold());
}

TEST_F(LineLinePerpendicularityReduced, PerpendicularLinesGiveAZeroResidual) {
  // THIRD is orthogonal to V by its construction, and both lines are in rigid set 0, so the cosine
  // is already at its target.
  bind(c, line(Q0, V, 0), line(Q1, THIRD, 0));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(1, equations());
  EXPECT_NEAR(0.0, value(0), 1e-12);
}

TEST_F(LineLinePerpendicularityReduced, ByConstructionOrWithoutArgumentsNoEquation) {
  QNT3DConLineLinePerpendicularity loose(options);
  EXPECT_FALSE(loose.DOFRRGenEquations(data));
  // Setting the flag turns the refusal for missing lines into success, again without an equation.
  loose.setAlreadyPerpendecular(1);
  EXPECT_TRUE(loose.DOFRRGenEquations(data));
  EXPECT_EQ(0, equations());
}

}  // namespace
