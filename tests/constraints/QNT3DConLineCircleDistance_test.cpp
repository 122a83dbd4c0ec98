/*
 * Tests the distance between a line and a circle, whose meaning depends on a measure mode set on
 * argument 1. The cases cover the discrepancy per mode, the number of unknowns reserved, the
 * seeding of the circle's help point and the combinations for which no equation is written.
 * Discrepancies are in units of the tolerance, so 1 is the limit of satisfied, and 2.0 also stands
 * for a constraint that cannot be evaluated. Tests that need another distance or a fresh mode
 * build their own constraint instead of using the fixture's, which has the value 0.6.
 */
#include "constraints/QNT3DConLineCircleDistance.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

class LineCircleDistance : public ConstraintFixture {
protected:
  LineCircleDistance() : c(options, 0.6) {}
  QNT3DConLineCircleDistance c;
};

TEST_F(LineCircleDistance, FactoryCountersReservedUnknownsAndNoReducedEquationOrMove) {
  // The fixture's own constraint is already counted here, so the check is on the difference and
  // not on an absolute number.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_CIRCLE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineCircleDistance*>(made.get()));
  EXPECT_EQ(19, static_cast<int>(made->type()));
  EXPECT_EQ(before + 1, c.nObjects());
  struct Case {
    QNTMeasureMode mode;
    unsigned int reserved;
  };
  // Modes 1, 4 and 6 reserve 50 unknowns, the others 14. The reservation follows the mode alone:
  // mode 4 reserves its 50 although it generates no equations.
  const Case cases[] = {{0, 14}, {2, 14}, {3, 14}, {1, 50}, {4, 50}, {6, 50}};
  for (Case const& test : cases) {
    c.setMMode(1, test.mode);
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances)) << test.mode;
  }
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(Math3Vector(1, 0, 0));
  bind(c, line(CIRCLE_C + CIRCLE_E1, CIRCLE_E2, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  // Both objects are bound and the drag is a real translation, so the refusal does not come from
  // missing input.
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

TEST_F(LineCircleDistance, DiscrepancyByMeasureMode) {
  struct Case {
    QNTMeasureMode mode;
    Math3Point a;
    Math3Vector u;
    double d;
    bool help;
    Math3Point h;
    double expected;
  };
  Math3Point const outside = CIRCLE_C + (CIRCLE_R + 0.6) * CIRCLE_E1;
  // Modes 0, 2 and 3 are checked against a distance of 0.9 from the centre, mode 1 against the gap
  // to the circle itself. Asking for 0.9 + 3 * LIN_TOL where 0.9 is measured gives 3.0. Mode 4
  // needs a help point: without one the result is 2.0, and with one it is satisfied at angle 0,
  // the point of the circle nearest the line.
  const Case cases[] = {
      {0, CIRCLE_C + 0.9 * CIRCLE_E1, CIRCLE_N, 0.9, false, Math3Point(), 0.0},  // parallel to the axis
      {2, CIRCLE_C + 0.9 * CIRCLE_E1, CIRCLE_E2, 0.9 + 3 * LIN_TOL, false, Math3Point(), 3.0},
      {3, CIRCLE_C + 0.9 * CIRCLE_N + CIRCLE_E1, CIRCLE_E1, 0.9, false, Math3Point(), 0.0},
      {1, outside, CIRCLE_E2, 0.6, false, Math3Point(), 0.0},
      {1, outside, CIRCLE_E2, 0.6 - 2 * LIN_TOL, false, Math3Point(), 2.0},
      {4, outside, CIRCLE_E2, 0.6, false, Math3Point(), 2.0},
      {4, outside, CIRCLE_E2, 0.6, true, onCircle(0.0), 0.0},
      {4, outside, CIRCLE_E2, 0.6, true, onCircle(0.4), 2.0},  // not at the minimal distance
  };
  for (Case const& test : cases) {
    QNT3DConLineCircleDistance constraint(options, test.d);
    constraint.setMMode(1, test.mode);
    bind(constraint, line(test.a, test.u, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    if (test.help) {
      constraint.setHelpPoint(1, test.h);
      constraint.setUseHelpPoint(1, 1);
    }
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-3) << test.mode << " " << test.d;
  }
  // The fixture's constraint has no arguments bound here, which reports unsatisfied instead of
  // zero.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(LineCircleDistance, HelpPointSeededOnlyInUseTowardsTheLinesPoint) {
  bind(c, line(CIRCLE_C + 3.0 * radial(0.8) + CIRCLE_N, CIRCLE_N, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  c.setHelpPoint(1, Math3Point(9, 9, 9));
  c.calcHelpParam(tolerances);
  // With the use flag down, calcHelpParam leaves the stored point alone; the second call, with the
  // flag raised, overwrites it.
  EXPECT_EQ(Math3Point(9, 9, 9), c.getHelpPoint(1));
  c.setUseHelpPoint(1, 1);
  c.calcHelpParam(tolerances);
  // The line runs along the normal, so its point is dropped into the circle's plane and taken
  // radially to the circle, which keeps the angle 0.8.
  EXPECT_TRUE(near(c.getHelpPoint(1) - Math3Point(0, 0, 0), onCircle(0.8) - Math3Point(0, 0, 0), 1e-12));
}

TEST_F(LineCircleDistance, TheHelpPointModeAndAMissingRadiusUnknownGiveNoEquation) {
  struct Case {
    QNTMeasureMode mode;
    bool help;
    bool generates;
  };
  // Raising the use flag is enough to stop generation in modes 0 and 1, and mode 4 generates
  // nothing even without it.
  const Case cases[] = {{4, false, false}, {1, true, false}, {0, true, false}, {1, false, true}, {3, false, true}};
  for (Case const& test : cases) {
    QNT3DConLineCircleDistance constraint(options, 0.6);
    constraint.setMMode(1, test.mode);
    constraint.setUseHelpPoint(1, test.help ? 1 : 0);
    bind(constraint, line(CIRCLE_C + (CIRCLE_R + 0.6) * CIRCLE_E1, CIRCLE_E2, 0),
         circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    EXPECT_EQ(test.generates, generate(constraint)) << test.mode << test.help;
    // Residuals are checked for mode 1 alone: the line is 0.6 from the circle but CIRCLE_R + 0.6
    // from the centre, so the start point does not satisfy mode 3.
    if (test.generates && test.mode == 1) { EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-9); }
  }
  QNT3DConLineCircleDistance freeRadius(options, 0.6);
  QNT3DObjIntCircle* round = circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1, true);
  bind(freeRadius, line(CIRCLE_C + CIRCLE_E1, CIRCLE_N, 0), round);
  // A free radius whose unknown was never given.
  round->setEquationFirstParIdx(QNT3DEquationVariable());
  std::unique_ptr<QNT3DEquations> system(QNT3DCreateEquationSystem(80, options));
  for (int i = 0; i < 80; ++i) system->addStartPoint(0.0);
  freeRadius.setEquationFirstVarIdx(QNT3DEquationVariable(60));
  EXPECT_FALSE(freeRadius.CMGenEquations(false, *system, tolerances, false));
  // The refusal has to come before anything is added, or the system would keep part of a
  // constraint.
  EXPECT_EQ(0, system->getNumberOfEqs());
}

// Mode 3 with a zero distance puts the centre on the line.
TEST_F(LineCircleDistance, AZeroDistanceToTheCentreIsACoincidence) {
  QNT3DConLineCircleDistance zero(options, 0.0);
  zero.setMMode(1, 3);
  // The line starts one CIRCLE_E2 before the centre and runs along CIRCLE_E2, so it passes through
  // the centre and the start point already solves the three equations.
  bind(zero, line(CIRCLE_C - CIRCLE_E2, CIRCLE_E2, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  ASSERT_TRUE(generate(zero));
  EXPECT_EQ(3, equations());
  EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-12);
}

class LineCircleDistanceReduced : public ReducedFixture {};

TEST_F(LineCircleDistanceReduced, BuildsNothing) {
  QNT3DConLineCircleDistance c(options, 0.6);
  bind(c, line(CIRCLE_C + CIRCLE_E1, CIRCLE_N, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0));
  // DOFRREqsNumber reports 1 for this constraint, yet no reduced equation is built; callers have
  // to go by the returned false.
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(0, equations());
}

}  // namespace
