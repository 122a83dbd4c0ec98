/*
 * Checks the constraint that sets the distance between a point and a plane, measured with a sign
 * along the plane's normal. The orientation says which side is wanted, and with it how many
 * unknowns and equations the cartesian model needs: a known side takes one equation, a free side
 * takes two and a reserved unknown. An undecided side has to go through calcOrientations and be
 * stored before unknowns are counted and equations generated. The reduced model instead settles
 * the side itself while generating its single equation.
 */
#include "constraints/QNT3DConPointPlaneDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

Math3Point const Q(1, -1, 2);
Math3Vector const N(2.0 / 3, -1.0 / 3, 2.0 / 3);                         // unit normal
Math3Vector const ALONG(1.0 / std::sqrt(2.0), 0, -1.0 / std::sqrt(2.0));  // in the plane

// PLUS is the side the normal points to and MINUS the opposite one. NONE accepts either side, and
// DECIDE waits for calcOrientations to replace it.
constexpr QNTOrientation NONE = 0, DECIDE = 1, PLUS = 2, MINUS = 3;

// The point at the signed distance s from the plane, off the plane's point.
Math3Point at(double s) { return Q + 3.0 * ALONG + s * N; }

class PointPlaneDistance : public ConstraintFixture {
protected:
  // c stays without arguments unless a test sets them, so it serves for constants and for the
  // unbound cases.
  PointPlaneDistance() : c(options, 5.0) {}

  // A constraint of value d with orientation o between a point at signed distance s and the plane.
  std::unique_ptr<QNT3DConPointPlaneDistance> made(double d, QNTOrientation o, double s, Math3Vector const& n = N) {
    std::unique_ptr<QNT3DConPointPlaneDistance> constraint(new QNT3DConPointPlaneDistance(options, d));
    constraint->setOrient(0, o);
    // The point is placed with the unit normal N whatever n is, so s remains the true signed
    // distance when a test passes a longer, reversed or zero normal.
    bind(*constraint, point(at(s)), plane(Q, n));
    return constraint;
  }

  QNT3DConPointPlaneDistance c;
};

TEST_F(PointPlaneDistance, FactoryMakesItAtZeroAndEveryInstanceIsCounted) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointPlaneDistance*>(made.get()));
  EXPECT_STREQ("PointPlaneDistance", made->stype());
  EXPECT_EQ(13, static_cast<int>(made->type()));
  EXPECT_EQ(0.0, made->getParam(0));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  EXPECT_EQ(5.0, copy->getParam(0));
  // The factory's object and the clone add two to the count, which already includes the fixture's
  // c.
  EXPECT_EQ(before + 2, c.nObjects());
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
}

TEST_F(PointPlaneDistance, ConstantsOfTheClass) {
  EXPECT_EQ(0, c.DOFRRWeight());
  EXPECT_EQ(0, c.DOFRRPriority());
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 1));
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  EXPECT_EQ(-1, c.idxAxis());
  EXPECT_EQ(nullptr, c.axisInt());
}

// Only the side that is left free needs the signed-distance unknown.
TEST_F(PointPlaneDistance, TheFreeSideReservesOneUnknown) {
  struct Case {
    QNTOrientation o;
    unsigned int unknowns;
  };
  // DECIDE reserves nothing, like a known side. Counting must therefore wait until the side is
  // decided, or a side that turns out free would lack its unknown.
  const Case cases[] = {{NONE, 1}, {PLUS, 0}, {MINUS, 0}, {DECIDE, 0}};
  for (Case const& test : cases) {
    c.setOrient(0, test.o);
    EXPECT_EQ(test.unknowns, c.CMGetVarNum(false, tolerances)) << test.o;
    EXPECT_EQ(test.unknowns, c.CMGetVarNum(true, tolerances)) << test.o;
  }
}

TEST_F(PointPlaneDistance, DiscrepancyOnTheOrientedSide) {
  struct Case {
    double d;
    QNTOrientation o;
    double s;  // signed distance of the point
    double expected;
  };
  // With a known side the target is signed: PLUS with value 5 and the point at -5 is 10 units off,
  // or 10 / LIN_TOL. With NONE the nearer of the two targets counts. In the row at the tolerance
  // the target is +1 tolerance and the point at -1, hence 2.0. DECIDE and the code 4 yield a fixed
  // 2.0.
  const Case cases[] = {
      {5.0, NONE, 5.0, 0.0},
      {5.0, NONE, -5.0, 0.0},
      {5.0, PLUS, 5.0, 0.0},
      {5.0, PLUS, -5.0, 10.0 / LIN_TOL},
      {5.0, MINUS, -5.0, 0.0},
      {5.0, MINUS, 5.0 + 0.5 * LIN_TOL, 10.0 / LIN_TOL + 0.5},
      {5.0, PLUS, 5.0 - 0.5 * LIN_TOL, 0.5},
      {5.0, NONE, -5.0 + 2 * LIN_TOL, 2.0},
      // A value below the tolerance is a coincidence with the plane, whatever the side.
      {0.5 * LIN_TOL, PLUS, -0.3 * LIN_TOL, 0.3},
      {-0.5 * LIN_TOL, MINUS, 0.25 * LIN_TOL, 0.25},
      {0.5 * LIN_TOL, DECIDE, 0.0, 0.0},
      // At the tolerance the value counts (strict comparison): the '+' side at 1e-4.
      {LIN_TOL, PLUS, -LIN_TOL, 2.0},
      // Codes the measure does not know.
      {5.0, DECIDE, 5.0, 2.0},
      {5.0, 4, 5.0, 2.0},
  };
  for (Case const& test : cases) {
    std::unique_ptr<QNT3DConPointPlaneDistance> constraint = made(test.d, test.o, test.s);
    // The margin is relative because the expected numbers run from 0 to 10 / LIN_TOL.
    EXPECT_NEAR(test.expected, constraint->calcDiscrepancy(tolerances), 1e-7 * (1 + test.expected))
        << test.d << " " << test.o << " " << test.s;
  }
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(PointPlaneDistance, DiscrepancyTakesABoundVariablesValue) {
  std::unique_ptr<QNT3DConPointPlaneDistance> constraint = made(5.0, MINUS, -2.0);
  constraint->setVariable(0, variable(2.0));
  // The variable's 2 replaces the stored 5, and on the minus side the target is -2, just where the
  // point is.
  EXPECT_NEAR(0.0, constraint->calcDiscrepancy(tolerances), 1e-7);
  constraint->setParam(0, 3.0);
  // Setting the parameter takes effect although a variable is bound: the target becomes -3 and the
  // point at -2 is one unit off.
  EXPECT_NEAR(1.0 / LIN_TOL, constraint->calcDiscrepancy(tolerances), 1e-3);
}

// Only a stored 1 is decided; within the tolerance of the plane the side stays free.
TEST_F(PointPlaneDistance, OrientationDecidedFromTheCurrentSide) {
  struct Case {
    QNTOrientation stored;
    double s;
    QNTOrientation expected;
  };
  // One tolerance is the limit: 0.9 of it leaves the side free, 1.1 decides it. For a side that is
  // not DECIDE the output is left alone, even if the point is on the other side.
  const Case cases[] = {
      {DECIDE, -3.0, MINUS},        {DECIDE, 3.0, PLUS},       {DECIDE, 0.3 * LIN_TOL, NONE},
      {DECIDE, -0.9 * LIN_TOL, NONE}, {DECIDE, 1.1 * LIN_TOL, PLUS}, {PLUS, -3.0, 7},
      {NONE, 3.0, 7},               {MINUS, 3.0, 7},
  };
  for (Case const& test : cases) {
    std::unique_ptr<QNT3DConPointPlaneDistance> constraint = made(5.0, test.stored, test.s);
    // The numbers 7 and 6 are not among the orientation codes above, so finding them afterwards
    // proves that the call did not write there. It still returns true.
    QNTOrientation o0 = 7, o1 = 6;
    EXPECT_TRUE(constraint->calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.expected, o0) << test.stored << " " << test.s;
    EXPECT_EQ(6, o1);
  }
}

// A point decided to lie in the plane may end on either side: one unknown for it.
TEST_F(PointPlaneDistance, APointInThePlaneAtCreationGetsTheFreeSide) {
  std::unique_ptr<QNT3DConPointPlaneDistance> constraint = made(5.0, DECIDE, 0.3 * LIN_TOL);
  QNTOrientation o0 = constraint->getOrient(0), o1 = constraint->getOrient(1);
  ASSERT_TRUE(constraint->calcOrientations(o0, o1, tolerances));
  // The result has to be stored before the count: as long as DECIDE is there, no unknown is
  // reserved and generate() fails.
  constraint->setOrient(0, o0);
  EXPECT_EQ(1u, constraint->CMGetVarNum(false, tolerances));
  ASSERT_TRUE(generate(*constraint));
  EXPECT_EQ(2, equations());
}

TEST_F(PointPlaneDistance, EquationsOfEachSide) {
  struct Case {
    double d;
    QNTOrientation o;
    double s;
    int equations;
  };
  // A free side needs a second equation for its signed-distance unknown. Below the tolerance one
  // equation is enough for any side, as the point simply lies in the plane.
  const Case cases[] = {
      {5.0, PLUS, 5.0, 1}, {5.0, MINUS, -5.0, 1}, {5.0, NONE, -5.0, 2}, {5.0, NONE, 5.0, 2},
      {0.5 * LIN_TOL, PLUS, 0.0, 1}, {0.5 * LIN_TOL, NONE, 0.0, 1},
  };
  for (Case const& test : cases) {
    std::unique_ptr<QNT3DConPointPlaneDistance> constraint = made(test.d, test.o, test.s);
    ASSERT_TRUE(generate(*constraint)) << test.o << " " << test.s;
    ASSERT_EQ(test.equations, equations()) << test.o << " " << test.s;
    std::vector<double> x = startPoint();
    if (test.o == NONE && test.equations == 2) {
      // The unknown starts at the signed distance, -5 or 5, so solving begins on the side where
      // the point already is.
      EXPECT_NEAR(test.s, x[firstReserved], 1e-12);
    }
    EXPECT_NEAR(0.0, largestResidual(x), 1e-12) << test.o << " " << test.s;
    x[constraint->getArgInt(0)->getEquationFirstVarIdx()] += 0.4;
    // N has an x part of 2/3, so a shift of 0.4 changes the signed distance by about 0.27, far
    // above the limit.
    EXPECT_GT(largestResidual(x), 1e-3) << test.o << " " << test.s;
    EXPECT_TRUE(derivativesHold(x)) << test.o << " " << test.s;
  }
}

TEST_F(PointPlaneDistance, ABoundVariableTakesThePlaceOfTheValue) {
  std::unique_ptr<QNT3DConPointPlaneDistance> constraint = made(5.0, PLUS, 2.0);
  QNT3DIntVariable* w = variable(2.0);
  constraint->setVariable(0, w);
  ASSERT_TRUE(generate(*constraint));
  ASSERT_EQ(1, equations());
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, residual(0, x), 1e-12);
  x[w->getEquationFirstVarIdx()] = 3.0;
  // The residual is the signed distance minus the variable, 2 - 3 = -1, and it is linear, unlike
  // the squared form of the point-line distance.
  EXPECT_NEAR(-1.0, residual(0, x), 1e-12);
  EXPECT_TRUE(derivativesHold(x));
}

TEST_F(PointPlaneDistance, AnUndecidedSideOrAMissingArgumentGivesNoEquations) {
  std::unique_ptr<QNT3DConPointPlaneDistance> undecided = made(5.0, DECIDE, 5.0);
  // Generation does not decide the side by itself; DECIDE makes it fail.
  EXPECT_FALSE(generate(*undecided));
  ASSERT_TRUE(c.setArg(0u, point(Q)));
  EXPECT_FALSE(generate(c));
  EXPECT_EQ(0, equations());
  std::unique_ptr<QNT3DConPointPlaneDistance> free = made(5.0, NONE, 5.0);
  ASSERT_TRUE(generate(*free));
  // The free side depends on its reserved unknown, so after the index is set to -1 the same
  // constraint can no longer generate.
  free->setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  EXPECT_FALSE(free->CMGenEquations(false, *system, tolerances, false));
}

// The current signed distance is kept, not the value.
TEST_F(PointPlaneDistance, MoveKeepsTheSignedDistance) {
  struct Case {
    unsigned int moved;
    Math3Vector n;
    QNT3DTransformation motion;
    Math3Vector expected;
  };
  // The motion of the other object is the part of the given motion along the normal: 1.5 * N +
  // ALONG leaves 1.5 * N. Neither the length nor the direction of the normal vector may change
  // that.
  const Case cases[] = {
      // The plane two along its unit normal: the point follows by two along the normal.
      {1, N, translation(2.0 * N), 2.0 * N},
      {1, 3.0 * N, translation(2.0 * N), 2.0 * N},
      // The point slides parallel to the plane: the plane stays.
      {0, N, translation(4.0 * ALONG), Math3Vector(0, 0, 0)},
      {0, N, translation(1.5 * N + ALONG), 1.5 * N},
      {0, -2.0 * N, translation(-1.5 * N), -1.5 * N},
  };
  for (Case const& test : cases) {
    // The value 9 disagrees with the point's distance 3 on purpose: a move that restored the value
    // would add 6 along the normal and fail.
    std::unique_ptr<QNT3DConPointPlaneDistance> constraint = made(9.0, PLUS, 3.0, test.n);
    QNT3DTransformation result;
    ASSERT_TRUE(constraint->calcMUCTransfo(test.moved, nullptr, &test.motion, result, tolerances));
    EXPECT_TRUE(result.isMatrixIdentical());
    EXPECT_TRUE(near(result.getVector(), test.expected, 1e-12)) << test.moved;
  }
}

TEST_F(PointPlaneDistance, MoveAfterATurnOfThePlane) {
  // The plane x = 0 and the point 3 in front of it; the plane turns a quarter about z.
  std::unique_ptr<QNT3DConPointPlaneDistance> constraint(new QNT3DConPointPlaneDistance(options, 1.0));
  bind(*constraint, point(Math3Point(3, 0, 0)), plane(Math3Point(0, 0, 0), Math3Vector(1, 0, 0)));
  QNT3DTransformation const turn = turnAboutZ(QNTPIBY2, Math3Vector(0, 0, 0));
  QNT3DTransformation result;
  ASSERT_TRUE(constraint->calcMUCTransfo(1, nullptr, &turn, result, tolerances));
  // After the turn the normal is (0, 1, 0) and the plane is y = 0, which contains the point (3, 0,
  // 0). To be 3 in front of it again the point goes up by 3 in y.
  EXPECT_TRUE(near(result.getVector(), Math3Vector(0, 3, 0), 1e-12));

  std::unique_ptr<QNT3DConPointPlaneDistance> degenerate = made(1.0, PLUS, 0.0, Math3Vector(0, 0, 0));
  // A zero normal gives no direction to measure along, so the move is refused; so is a missing
  // motion in the next check.
  EXPECT_FALSE(degenerate->calcMUCTransfo(0, nullptr, &turn, result, tolerances));
  EXPECT_FALSE(constraint->calcMUCTransfo(0, nullptr, nullptr, result, tolerances));
}

class PointPlaneDistanceReduced : public ReducedFixture {
protected:
  std::unique_ptr<QNT3DConPointPlaneDistance> made(double d, QNTOrientation o, double s) {
    std::unique_ptr<QNT3DConPointPlaneDistance> constraint(new QNT3DConPointPlaneDistance(options, d));
    constraint->setOrient(0, o);
    bind(*constraint, point(at(s)), plane(Q, N, 0));
    return constraint;
  }
};

// The signed target: the value on the normal's side, its opposite on the other; without an
// orientation the side where the point is now.
TEST_F(PointPlaneDistanceReduced, OneEquationWithTheSignedTarget) {
  struct Case {
    QNTOrientation o;
    double s;
    double target;
  };
  // Without a known side the sign alone decides, with no tolerance: a point at 1e-6 already gets
  // the target +5. DECIDE is treated the same way here, whereas the cartesian model refuses it.
  const Case cases[] = {
      {PLUS, 5.0, 5.0}, {PLUS, -5.0, 5.0}, {MINUS, -5.0, -5.0}, {MINUS, 5.0, -5.0},
      {NONE, -5.0, -5.0}, {NONE, 5.0, 5.0}, {NONE, 1e-6, 5.0}, {DECIDE, -2.0, -5.0},
  };
  for (Case const& test : cases) {
    // Contexts from earlier cases stay in place, so the count before generating is the index of
    // the new one.
    unsigned int const first = contexts->count();
    std::unique_ptr<QNT3DConPointPlaneDistance> constraint = made(5.0, test.o, test.s);
    ASSERT_TRUE(constraint->DOFRRGenEquations(data));
    ASSERT_EQ(first + 1, contexts->count());
    QNT3DDOFRRContext& added = context(first);
    EXPECT_EQ(test.target, added.dist()) << test.o << " " << test.s;
    EXPECT_EQ(data.coefLin(), added.multiplier());
    EXPECT_EQ(1u, added.RS0());
    EXPECT_EQ(1u, added.RS1());
    EXPECT_EQ(Q, Math3Point(added.plane2P()));
    EXPECT_EQ(N, Math3Vector(added.plane2V()));
    EXPECT_EQ(QNT3DDOFRREvalProc::PointPlaneDistance, data.evalProc());
    // The residual is signed and scaled: PLUS with the point at -5 gives (-5 - 5) * coefLin.
    EXPECT_NEAR(data.coefLin() * (test.s - test.target), value(first), 1e-14) << test.o << " " << test.s;
  }
  // One equation per context must hold over the whole loop, not just for the last case.
  EXPECT_EQ(static_cast<int>(contexts->count()), equations());
  EXPECT_TRUE(derivativesHold());
}

TEST_F(PointPlaneDistanceReduced, MissingArgumentsGiveNoEquation) {
  QNT3DConPointPlaneDistance loose(options, 1.0);
  // Only the point is set; without the plane nothing may be added to the table.
  ASSERT_TRUE(loose.setArg(0u, point(Q)));
  EXPECT_FALSE(loose.DOFRRGenEquations(data));
  EXPECT_EQ(0, equations());
}

}  // namespace
