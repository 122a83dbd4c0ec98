/*
 * Checks the distance constraint between a point and a circle, whose meaning depends on the
 * measure mode: to the circle's axis, to its centre, to the curve itself, or to a help point on
 * it. The point OFF, built to lie exactly 0.5 from the curve, serves most cases as a position with
 * known distances. The tests cover the reserved unknowns, the discrepancy, the seeded help point,
 * the generated equations and the move that follows a drag. The reduced model is checked
 * separately, as it picks a different evaluation procedure by mode.
 */
#include "constraints/QNT3DConPointCircleDistance.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

// At 0.5 from the circle, in its normal plane at angle 0.7, outside it and above its plane.
Math3Point const NEAR_X = onCircle(0.7);
Math3Vector const AWAY = std::cos(0.6) * radial(0.7) + std::sin(0.6) * CIRCLE_N;
Math3Point const OFF = NEAR_X + 0.5 * AWAY;

class PointCircleDistance : public ConstraintFixture {
protected:
  PointCircleDistance() : c(options, 0.5) {}
  QNT3DConPointCircleDistance c;
};

TEST_F(PointCircleDistance, FactoryCountersAndReservedUnknownsByMode) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_CIRCLE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointCircleDistance*>(made.get()));
  EXPECT_EQ(14, static_cast<int>(made->type()));
  EXPECT_EQ(0.0, made->getParam(0));
  EXPECT_EQ(before + 1, c.nObjects());
  EXPECT_TRUE(c.isDimensional());
  EXPECT_TRUE(c.supportsMeasureMode());
  EXPECT_TRUE(c.whiteBoxVariableIsPositive());
  struct Case {
    QNTMeasureMode mode;
    bool freeRadius, variable, help;
    unsigned int reserved;
  };
  // Measuring to the curve (mode 1) is the costly layout: 23 unknowns with a fixed radius, 12 with
  // a free one, and one more when the distance is a variable. A help point in use takes 25 in
  // modes 1 and 4, while mode 4 without one reserves only 4.
  const Case cases[] = {
      {0, false, false, false, 4},  {2, false, false, false, 4}, {3, false, false, false, 4},
      {4, false, false, false, 4},  {1, false, false, false, 23}, {1, true, false, false, 12},
      {1, true, true, false, 13},   {1, false, false, true, 25},  {4, false, false, true, 25},
  };
  for (Case const& test : cases) {
    QNT3DConPointCircleDistance constraint(options, 0.5);
    constraint.setMMode(1, test.mode);
    if (test.variable) constraint.setVariable(0, variable(0.5));
    constraint.setUseHelpPoint(1, test.help ? 1 : 0);
    bind(constraint, point(OFF), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1, test.freeRadius));
    EXPECT_EQ(test.reserved, constraint.CMGetVarNum(false, tolerances)) << test.mode << test.freeRadius;
    EXPECT_EQ(1u, constraint.DOFRREqsNumber(tolerances, 0));
  }
}

TEST_F(PointCircleDistance, DiscrepancyByMeasureMode) {
  struct Case {
    QNTMeasureMode mode;
    double d;
    bool help;
    Math3Point h;
    double expected;
  };
  // Subtracting the component along the normal leaves the part of the offset that lies in the
  // circle's plane, whose length is the distance to the axis.
  double const axisDistance = (OFF - CIRCLE_C - ((OFF - CIRCLE_C) * CIRCLE_N) * CIRCLE_N).getNorm();
  double const centreDistance = (OFF - CIRCLE_C).getNorm();
  // Modes 0 and 2 measure to the axis, 3 to the centre, 1 to the nearest point of the curve. The
  // remaining codes need a help point that is on the circle and in the normal plane through P; if
  // it is missing or misplaced the result is the fixed value 2, not a distance.
  const Case cases[] = {
      {0, axisDistance, false, Math3Point(), 0.0},
      {2, axisDistance + 3 * LIN_TOL, false, Math3Point(), 3.0},
      {3, centreDistance - 2 * LIN_TOL, false, Math3Point(), 2.0},
      {1, 0.5, false, Math3Point(), 0.0},
      {1, 0.5 + 4 * LIN_TOL, false, Math3Point(), 4.0},
      {4, 0.5, false, Math3Point(), 2.0},            // no help point
      {4, 0.5 + LIN_TOL, true, NEAR_X, 1.0},
      {4, 0.5, true, NEAR_X + 0.01 * radial(0.7), 2.0},  // off the circle
      {4, 0.5, true, onCircle(0.9), 2.0},                // not in P's normal plane
      {7, 0.5, true, NEAR_X, 0.0},                       // any other code measures at the help point
  };
  for (Case const& test : cases) {
    QNT3DConPointCircleDistance constraint(options, test.d);
    constraint.setMMode(1, test.mode);
    bind(constraint, point(OFF), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    if (test.help) {
      constraint.setHelpPoint(1, test.h);
      constraint.setUseHelpPoint(1, 1);
    }
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6) << test.mode << " " << test.d;
  }
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(PointCircleDistance, HelpPointSeededTowardsThePoint) {
  bind(c, point(OFF), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  c.calcHelpParam(tolerances);
  EXPECT_TRUE(near(c.getHelpPoint(1) - Math3Point(0, 0, 0), NEAR_X - Math3Point(0, 0, 0), 1e-12));
  // A point at the centre has no radial direction, so the seed falls back to the x direction for a
  // normal along z.
  QNT3DConPointCircleDistance centred(options, 0.5);
  bind(centred, point(CIRCLE_C), circle(CIRCLE_C, Math3Vector(0, 0, 1), CIRCLE_R));
  centred.calcHelpParam(tolerances);
  EXPECT_EQ(CIRCLE_C + Math3Vector(CIRCLE_R, 0, 0), centred.getHelpPoint(1));
}

TEST_F(PointCircleDistance, ZeroDistancesAndTheModesThatCannotBeWritten) {
  struct Case {
    QNTMeasureMode mode;
    Math3Point p;
    bool generates;
    int equations;
  };
  // At distance zero a single distance equation is replaced by three, in mode 3 as in mode 0. Mode
  // 4 without a help point must fail and add nothing.
  const Case cases[] = {
      {3, CIRCLE_C, true, 3},                  // P = C
      {0, CIRCLE_C + 2.0 * CIRCLE_N, true, 3},  // P on the axis
      {4, OFF, false, 0},                      // "H" without help point
  };
  for (Case const& test : cases) {
    QNT3DConPointCircleDistance constraint(options, 0.0);
    constraint.setMMode(1, test.mode);
    bind(constraint, point(test.p), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    EXPECT_EQ(test.generates, generate(constraint)) << test.mode;
    EXPECT_EQ(test.equations, equations()) << test.mode;
    if (test.generates) { EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-12); }
  }
}

// Thirteen unknowns, the variable kept non-negative through its square-root companion.
TEST_F(PointCircleDistance, CurveOfFreeRadiusWithAVariable) {
  QNT3DIntVariable* w = variable(0.5);
  c.setVariable(0, w);
  c.setMMode(1, 1);
  bind(c, point(OFF), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1, true));
  ASSERT_TRUE(generate(c));
  EXPECT_EQ(13u, reserved);
  EXPECT_EQ(13u, usedReserved());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, largestResidual(x), 1e-9);
  // Only the distance variable changes, from 0.5 to 0.6, while the point stays put, so the
  // equations must notice the mismatch of 0.1.
  x[w->getEquationFirstVarIdx()] = 0.6;
  EXPECT_GT(largestResidual(x), 0.05);
}

TEST_F(PointCircleDistance, MovesKeepTheStoredDistanceInEachMode) {
  for (QNTMeasureMode mode : {0, 2, 3, 1}) {
    for (unsigned int i : {0u, 1u}) {
      // The start must satisfy the stored 0.5 in the mode under test. Mode 3 goes 0.5 along the
      // normal from the centre, mode 1 uses OFF, and modes 0 and 2 go 0.5 sideways; the extra step
      // along the normal there does not affect the distance to the axis.
      Math3Point const p = mode == 3 ? CIRCLE_C + 0.5 * CIRCLE_N
                           : mode == 1 ? OFF
                                       : CIRCLE_C + 0.5 * CIRCLE_E1 + CIRCLE_N;
      QNT3DConPointCircleDistance constraint(options, 0.5);
      constraint.setMMode(1, mode);
      bind(constraint, point(p), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
      // Confirms the starting position first, so that a failure below can only come from the move.
      ASSERT_LE(constraint.calcDiscrepancy(tolerances), 1e-6);
      EXPECT_LE(afterMove(constraint, i, translation(Math3Vector(0.3, -0.2, 0.4)), tolerances), 1.0) << mode << i;
    }
  }
}

// At the help point the move keeps the point's distance from it.
TEST_F(PointCircleDistance, AtTheHelpPointTheMoveIsAPointDistance) {
  for (unsigned int i : {0u, 1u}) {
    QNT3DConPointCircleDistance constraint(options, 0.5);
    constraint.setMMode(1, 4);
    QNT3DObjIntPoint* p = point(OFF);
    bind(constraint, p, circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    constraint.setHelpPoint(1, NEAR_X);
    constraint.setUseHelpPoint(1, 1);
    QNT3DTransformation const drag = translation(Math3Vector(0.3, -0.2, 0.4));
    QNT3DTransformation other;
    ASSERT_TRUE(constraint.calcMUCTransfo(i, nullptr, &drag, other, tolerances));
    Math3Point const movedP = (i == 0 ? drag : other) * OFF;
    // The help point belongs to the circle, so it takes the circle's transformation: the computed
    // one when the point is dragged, the drag itself when the circle is.
    Math3Point const movedH = (i == 0 ? other : drag) * NEAR_X;
    EXPECT_NEAR(0.5, (movedP - movedH).getNorm(), 1e-12) << i;
  }
}

class PointCircleDistanceReduced : public ReducedFixture {};

// To the axis the distance itself, to the centre a point distance, to the curve d + r from
// the axis.
TEST_F(PointCircleDistanceReduced, OneEquationByMode) {
  struct Case {
    QNTMeasureMode mode;
    double dist2;
    QNT3DDOFRREqData::EvalProc procedure;
  };
  // dist2 is the squared distance handed to the equation: 0.5² = 0.25 to the axis, and (0.5 +
  // radius)² for modes 1 and 4. The -1 in mode 3 only tells the loop to skip that check.
  const Case cases[] = {
      {0, 0.25, QNT3DDOFRREvalProc::PointLineDistance},
      {2, 0.25, QNT3DDOFRREvalProc::PointLineDistance},
      {1, (0.5 + CIRCLE_R) * (0.5 + CIRCLE_R), QNT3DDOFRREvalProc::PointLineDistance},
      {4, (0.5 + CIRCLE_R) * (0.5 + CIRCLE_R), QNT3DDOFRREvalProc::PointLineDistance},
      {3, -1.0, QNT3DDOFRREvalProc::PointPointDistance},
  };
  for (Case const& test : cases) {
    QNT3DConPointCircleDistance c(options, 0.5);
    c.setMMode(1, test.mode);
    bind(c, point(OFF, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0));
    // Taken before generating, so it is the index of the context that the next call adds.
    unsigned int const first = contexts->count();
    ASSERT_TRUE(c.DOFRRGenEquations(data)) << test.mode;
    EXPECT_EQ(test.procedure, data.evalProc()) << test.mode;
    if (test.dist2 >= 0) { EXPECT_EQ(test.dist2, context(first).dist2()) << test.mode; }
  }
  // The fixture's system is shared by the whole loop, so one equation from each of the five cases
  // adds up to 5.
  EXPECT_EQ(5, equations());
  QNT3DConPointCircleDistance helped(options, 0.5);
  bind(helped, point(OFF, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0));
  helped.setUseHelpPoint(1, 1);
  EXPECT_FALSE(helped.DOFRRGenEquations(data));
}

}  // namespace
