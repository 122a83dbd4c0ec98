/*
 * Checks a distance constraint between two circles, where a measure mode per circle decides what
 * is measured and how many unknowns are reserved. Modes and the optional variable are set first,
 * then circles are bound, and after that the discrepancy is read or equations are generated. With
 * mode 1 on both sides the measurement relies on an iterative search until auxiliary points are
 * filled in, and on those points from then on. There is no reduced form.
 */
#include "constraints/QNT3DConCircleCircleDistance.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

class CircleCircleDistance : public ConstraintFixture {
protected:
  CircleCircleDistance() : c(options, 0.5) {}
  // Two coplanar circles side by side, 0.5 apart.
  void sideBySide(QNT3DGeomIntConstraint& constraint) {
    // The centres are CIRCLE_R + 1.5 apart and the radii are 1.0 and CIRCLE_R, so the gap is 1.5 -
    // 1.0 = 0.5, the distance the fixture's constraint asks for.
    bind(constraint, circle(CIRCLE_C + (CIRCLE_R + 1.5) * CIRCLE_E1, CIRCLE_N, 1.0, 0),
         circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  }
  QNT3DConCircleCircleDistance c;
};

TEST_F(CircleCircleDistance, FactoryCountersAndConstants) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCircleCircleDistance*>(made.get()));
  EXPECT_EQ(26, static_cast<int>(made->type()));
  EXPECT_STREQ("CircleCircleDistance", made->stype());
  EXPECT_EQ(before + 1, c.nObjects());
  EXPECT_TRUE(c.isDimensional());
  EXPECT_TRUE(c.supportsMeasureMode());
  EXPECT_TRUE(c.whiteBoxVariableIsPositive());
  EXPECT_EQ(2u, c.getNbOfAuxPoints());
  EXPECT_TRUE(c.useAuxPoint(0));
  EXPECT_TRUE(c.useAuxPoint(1));
  EXPECT_FALSE(c.useAuxPoint(2));
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  EXPECT_FALSE(c.isInconsistent(tolerances));
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(CIRCLE_E1);
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
  QNT3DIntVariable* w = variable(0.75);
  c.setVariable(0, w);
  // Once bound, the variable stands in for the stored 0.5: reading gives 0.75, and setParam writes
  // 0.6 into the variable itself.
  EXPECT_EQ(0.75, c.getParam(0));
  EXPECT_TRUE(c.setParam(0, 0.6));
  EXPECT_EQ(0.6, w->value());
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  // The clone points at the same variable, so a later change of its value reaches both
  // constraints.
  EXPECT_EQ(w, static_cast<QNT3DGeomIntConstraint const&>(*copy).getVariable(0));
}

TEST_F(CircleCircleDistance, ReservedUnknownsByModePair) {
  struct Case {
    QNTMeasureMode m0, m1;
    double value;
    bool withVariable;
    unsigned int reserved;
  };
  // The pair of modes decides the reservation, and their order can matter: 3 with 4 reserves 23, 4
  // with 3 none. For the pairs 0-0 and 2-2 a fixed distance of zero or less needs 10 rather than
  // 16; a variable at 0 still gets 16 because its value may change.
  const Case cases[] = {
      {1, 1, 0.5, false, 45}, {1, 1, 0.0, false, 45}, {2, 1, 0.5, false, 56}, {1, 0, 0.5, false, 56},
      {2, 2, 0.5, false, 16}, {0, 0, 0.0, false, 10}, {2, 2, -1.0, false, 10}, {2, 2, 0.0, true, 16},
      {3, 3, 0.5, false, 23}, {3, 1, 0.5, false, 23}, {2, 3, 0.5, false, 23}, {4, 1, 0.5, false, 0},
      {4, 3, 0.5, false, 0},  {1, 4, 0.5, false, 0},  {2, 4, 0.5, false, 0},  {3, 4, 0.5, false, 23},
  };
  for (Case const& test : cases) {
    QNT3DConCircleCircleDistance constraint(options, test.value);
    constraint.setMMode(0, test.m0);
    constraint.setMMode(1, test.m1);
    if (test.withVariable) constraint.setVariable(0, variable(test.value));
    EXPECT_EQ(test.reserved, constraint.CMGetVarNum(false, tolerances))
        << int(test.m0) << int(test.m1) << " " << test.value;
  }
}

// Mode "H" is measured nowhere: discrepancy 2.0 and no equations.
TEST_F(CircleCircleDistance, HelpModeIsNotSupported) {
  for (QNTMeasureMode m : {QNTMeasureMode(1), QNTMeasureMode(2), QNTMeasureMode(3)}) {
    for (bool first : {true, false}) {
      QNT3DConCircleCircleDistance constraint(options, 0.5);
      constraint.setMMode(0, first ? 4 : m);
      constraint.setMMode(1, first ? m : 4);
      sideBySide(constraint);
      // The circles do stand 0.5 apart here, so the 2.0 comes from the mode and not from the
      // geometry.
      EXPECT_EQ(2.0, constraint.calcDiscrepancy(tolerances)) << int(m);
      EXPECT_FALSE(generate(constraint)) << int(m);
    }
  }
}

// A distance of 0 keeps the full circle-to-circle form; f + 6 is reserved without equation.
TEST_F(CircleCircleDistance, CurveToCurveUsesThirtyOfItsUnknowns) {
  for (double value : {0.5, 0.0}) {
    QNT3DConCircleCircleDistance constraint(options, value);
    constraint.setMMode(0, 1);
    constraint.setMMode(1, 1);
    sideBySide(constraint);
    ASSERT_TRUE(generate(constraint));
    EXPECT_EQ(30u, usedReserved()) << value;
    // Q0 and Q1 start a third of the way from each centre towards the other.
    Math3Point const c0 = CIRCLE_C + (CIRCLE_R + 1.5) * CIRCLE_E1;
    // A start point fills three consecutive unknowns: Q0 from firstReserved, Q1 from firstReserved
    // + 3.
    EXPECT_TRUE(near(system->getStartPointAsPoint(firstReserved) - c0, (1.0 / 3.0) * (CIRCLE_C - c0)));
    EXPECT_TRUE(near(system->getStartPointAsPoint(firstReserved + 3) - CIRCLE_C, (1.0 / 3.0) * (c0 - CIRCLE_C)));
  }
}

TEST_F(CircleCircleDistance, CentresCoincideOnlyForAFixedZero) {
  struct Case {
    double value;
    bool withVariable;
    int equations;
  };
  // A fixed distance of zero or below, -0.5 included, is written as three equations that join the
  // centres. A variable at 0 may take another value later, so it keeps the single distance
  // equation that 2.0 also gets.
  const Case cases[] = {{0.0, false, 3}, {-0.5, false, 3}, {0.0, true, 1}, {2.0, false, 1}};
  for (Case const& test : cases) {
    QNT3DConCircleCircleDistance constraint(options, test.value);
    constraint.setMMode(0, 3);
    constraint.setMMode(1, 3);
    if (test.withVariable) constraint.setVariable(0, variable(test.value));
    // The centres coincide in each case, even where 2.0 is asked for, because generation does not
    // require a satisfied geometry.
    bind(constraint, circle(CIRCLE_C, CIRCLE_E1, 0.4, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    ASSERT_TRUE(generate(constraint));
    EXPECT_EQ(test.equations, equations()) << test.value;
    EXPECT_EQ(0u, usedReserved());
  }
}

// Help points are refined onto the circles, but the equations refuse them.
TEST_F(CircleCircleDistance, HelpPointsAreRefinedAndRefused) {
  c.setMMode(0, 1);
  c.setMMode(1, 1);
  sideBySide(c);
  Math3Point const off = CIRCLE_C + 2.0 * CIRCLE_E1 + 0.3 * CIRCLE_N;
  c.setHelpPoint(1, off);
  c.calcHelpParam(tolerances);
  EXPECT_TRUE(near(c.getHelpPoint(1) - Math3Point(0, 0, 0), off - Math3Point(0, 0, 0)));  // not in use
  // The refinement acts on a help point once its use flag is set; the call before this left the
  // point 0.3 off the circle's plane.
  c.setUseHelpPoint(1, 1);
  c.calcHelpParam(tolerances);
  Math3Point const h = c.getHelpPoint(1);
  EXPECT_NEAR(CIRCLE_R, (h - CIRCLE_C).getNorm(), 1e-6);
  EXPECT_NEAR(0.0, (h - CIRCLE_C) * CIRCLE_N, 1e-6);
  // The same modes and geometry do generate in the curve-to-curve test, so the help point in use
  // is what refuses them.
  EXPECT_FALSE(generate(c));
}

// Before a solve the nearest points come from the iterative search; afterwards the aux
// points that the solve left are measured.
TEST_F(CircleCircleDistance, CurveToCurveMeasuresTheAuxPointsOnceFilled) {
  c.setMMode(0, 1);
  c.setMMode(1, 1);
  sideBySide(c);
  EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-5);
  double help[6] = {0, 0, 0, 0, 0, 0};
  // Aux points 0.5 + 3 linTol apart: circle 1's near point and one just beyond circle 0's.
  Math3Point const q0 = CIRCLE_C + (CIRCLE_R + 0.5 + 3 * LIN_TOL) * CIRCLE_E1;
  Math3Point const q1 = CIRCLE_C + CIRCLE_R * CIRCLE_E1;
  double aux[6] = {q0.getX(), q0.getY(), q0.getZ(), q1.getX(), q1.getY(), q1.getZ()};
  QNT3DHelpAuxValue const values(help, aux);
  c.updateHelpPoints(values);
  ASSERT_TRUE(c.areAuxPointsInitialised());
  // The circles have not moved and still satisfy the distance; the violation of 3 tolerances comes
  // from the stored points alone.
  EXPECT_GT(c.calcDiscrepancy(tolerances), 1.0);
}

class CircleCircleDistanceReduced : public ReducedFixture {};

TEST_F(CircleCircleDistanceReduced, NoReducedForm) {
  QNT3DConCircleCircleDistance c(options, 0.5);
  bind(c, circle(CIRCLE_C + 2.0 * CIRCLE_E1, CIRCLE_N, 1.0, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1));
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(0, equations());
}

}  // namespace
