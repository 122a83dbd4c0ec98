/*
 * Tests the tangency of a line and a circle: the line lies in the circle's plane and touches it.
 * Discrepancy, help point seeding, the full equations, moves and the reduced equations are each
 * checked on lines built from the point and tangent at a known angle, mostly 0.4. Expected
 * discrepancies are multiples of the linear or angular tolerance, so each case shows which of the
 * two measures decides. The reduced tests use a separate fixture that exposes the contexts added
 * to its data.
 */
#include "constraints/QNT3DConLineCircleTangency.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

class LineCircleTangency : public ConstraintFixture {
protected:
  LineCircleTangency() : c(options) {}
  QNT3DConLineCircleTangency c;
};

TEST_F(LineCircleTangency, FactoryMakesItAndEveryInstanceIsCounted) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_CIRCLE_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineCircleTangency*>(made.get()));
  EXPECT_STREQ("LineCircleTangency", made->stype());
  EXPECT_EQ(32, static_cast<int>(made->type()));
  EXPECT_EQ(before + 1, c.nObjects());
  // Destroying the instance must bring the count back, so the destructor is covered as well as the
  // constructor.
  made.reset();
  EXPECT_EQ(before, c.nObjects());
  EXPECT_EQ(10u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(3u, c.DOFRREqsNumber(tolerances, 0));
}

TEST_F(LineCircleTangency, DiscrepancyOfTheFootTheParallelismAndThePerpendicular) {
  struct Case {
    Math3Point a;
    Math3Vector u;
    double expected;
  };
  double const tilt = 4 * ANG_TOL;
  // Sliding the line's point along the tangent changes nothing, hence 0.0. Shifting it outwards by
  // 3 * LIN_TOL gives 3.0, and tilting the direction by 4 * ANG_TOL gives 4.0 although the line
  // still passes through the contact point.
  const Case cases[] = {
      {onCircle(0.4) + 2.0 * tangent(0.4), tangent(0.4), 0.0},
      {onCircle(0.4) + 3 * LIN_TOL * radial(0.4), tangent(0.4), 3.0},
      // Turned out of the plane about the radius: the line leaves the plane by the angle.
      {onCircle(0.4), unit(tangent(0.4) + tilt * CIRCLE_N), 4.0},
  };
  for (Case const& test : cases) {
    QNT3DConLineCircleTangency constraint(options);
    bind(constraint, line(test.a, test.u, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-3) << test.expected;
  }
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

// A line touching a small circle holds wherever they lie: its right angle with the radius is
// not taken through the foot, a position rounded far from the origin.
TEST_F(LineCircleTangency, ALineTouchingASmallCircleHoldsFarFromTheOrigin) {
  for (Math3Point const& centre : farCentres()) {
    Math3Point const contact = centre + SMALL_R * radial(0.4);
    QNT3DConLineCircleTangency constraint(options);
    // The line's point is set 0.7 of a radius away from the contact, so the foot has to be
    // computed and is not simply the given point.
    bind(constraint, line(contact + 0.7 * SMALL_R * tangent(0.4), tangent(0.4), 0), circle(centre, CIRCLE_N, SMALL_R));
    EXPECT_LE(constraint.calcDiscrepancy(FINE), 1.0) << centre.getX();
  }
}

TEST_F(LineCircleTangency, HelpPointSeededOnlyInUseAtTheTangentOnTheLinesSide) {
  struct Case {
    Math3Point a;
    Math3Vector u;
    Math3Point expected;
  };
  const Case cases[] = {
      {onCircle(0.4) + 0.5 * radial(0.4) + tangent(0.4), tangent(0.4), onCircle(0.4)},
      {CIRCLE_C - 0.5 * radial(0.4), tangent(0.4), onCircle(0.4 + QNTPI)},
      // Across the plane: towards the line's point.
      {CIRCLE_C + 3.0 * radial(2.0) + CIRCLE_N, CIRCLE_N, onCircle(2.0)},
      {CIRCLE_C, Math3Vector(0, 0, 0), Math3Point(0, 0, 0)},
  };
  for (Case const& test : cases) {
    QNT3DConLineCircleTangency constraint(options);
    bind(constraint, line(test.a, test.u, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    Math3Point const unseeded(9, 9, 9);
    constraint.setHelpPoint(1, unseeded);
    constraint.calcHelpParam(tolerances);
    EXPECT_EQ(unseeded, constraint.getHelpPoint(1));
    constraint.setUseHelpPoint(1, 1);
    constraint.calcHelpParam(tolerances);
    EXPECT_TRUE(near(constraint.getHelpPoint(1) - Math3Point(0, 0, 0), test.expected - Math3Point(0, 0, 0), 1e-12));
  }
}

TEST_F(LineCircleTangency, SevenEquationsOnlyFourUnknownsAndNoneWhenDirectionsAreConstant) {
  QNT3DObjIntLine* l = line(onCircle(0.4) + 2.0 * tangent(0.4), tangent(0.4), 0);
  bind(c, l, circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  ASSERT_TRUE(generate(c));
  EXPECT_EQ(7, equations());
  // The count reaches to the last slot in use, so it is 7 although four slots are filled;
  // CMGetVarNum reserves 10.
  EXPECT_EQ(7u, usedReserved());  // D at 3 to 5, s at 6; 0 to 2 stay free
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
  // Pushed off the circle along the radius: still parallel and in the plane, D no longer A - C.
  Math3Vector const push = 0.1 * radial(0.4);
  // Changes a local copy of the start values, and in it just the line's point. The direction
  // equations 0 and 1 do not contain that point and stay at zero.
  for (int k = 0; k < 3; ++k) x[l->getEquationFirstVarIdx() + k] += push.getCoord(k);
  EXPECT_NEAR(0.0, residual(0, x), 1e-12);
  EXPECT_NEAR(0.0, residual(1, x), 1e-12);
  // A push of length 0.1 has at least one coordinate of 0.1 / sqrt(3), about 0.058, so some
  // residual must exceed 0.05.
  EXPECT_GT(largestResidual(x), 0.05);
  // In the translation-only model u·n = 0 cannot be written.
  EXPECT_FALSE(generate(c, true));
}

TEST_F(LineCircleTangency, MovesKeepTheLineTangent) {
  for (unsigned int i : {0u, 1u}) {
    QNT3DConLineCircleTangency constraint(options);
    // The line and circle are built anew for each index, so the second move starts from a tangent
    // line and not from the result of the first.
    bind(constraint, line(onCircle(0.4) + tangent(0.4), tangent(0.4), 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    EXPECT_LE(afterMove(constraint, i, translation(Math3Vector(0.3, -0.2, 0.4)), tolerances), 1.0) << i;
  }
}

class LineCircleTangencyReduced : public ReducedFixture {
protected:
  LineCircleTangencyReduced() : c(options) {}
  QNT3DConLineCircleTangency c;
};

TEST_F(LineCircleTangencyReduced, AngleInPlaneAndRadiusContexts) {
  bind(c, line(onCircle(0.4) + tangent(0.4), tangent(0.4), 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  // Stops the test on a wrong count, because the checks below read contexts 0 to 2.
  ASSERT_EQ(3, equations());
  EXPECT_EQ(data.coefAng(), context(0).multiplier());
  EXPECT_EQ(0.0, context(0).cos());
  EXPECT_EQ(data.coefLin(), context(1).multiplier());
  // The radius enters as a squared distance, so the expected value is CIRCLE_R squared.
  EXPECT_EQ(CIRCLE_R * CIRCLE_R, context(2).dist2());
  EXPECT_EQ(QNT3DDOFRREvalProc::PointLineDistance, data.evalProc());
  c.setUseHelpPoint(1, 1);
  // A help point in use rules out the reduced form, and the count staying at 3 shows that nothing
  // was added before the refusal.
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(3, equations());
}

}  // namespace
