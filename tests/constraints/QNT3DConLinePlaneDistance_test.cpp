/*
 * Checks the constraint that keeps a line parallel to a plane at a given distance. Its orientation
 * code decides the side: 2 is the side the normal points to, 3 the opposite one, 0 leaves the side
 * free, and 1 is resolved from the present position by calcOrientations. The first fixture covers
 * that decision, the discrepancy, the equations and the move of one object after the other. The
 * second covers the reduced form, with an angular equation followed by one on the signed distance.
 * The orientation is set before generating because it fixes the sign of the distance or calls for
 * a slack.
 */
#include "constraints/QNT3DConLinePlaneDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LineConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DDOFRREvalProc.h"

using namespace constrainttest;

namespace {

// The plane through Q with the unit normal N; U lies in it.
Math3Point const Q(1, -1, 2);
// N is a unit vector, so h in at(h) is a true distance. N and U are orthogonal, (2 + 2 - 4) / 9 =
// 0, so the step of 4 * U does not change the height.
Math3Vector const N(2.0 / 3, 1.0 / 3, 2.0 / 3);
Math3Vector const U(1.0 / 3, 2.0 / 3, -2.0 / 3);

// A line parallel to the plane at the signed height h.
Math3Point at(double h) { return Q + 4.0 * U + h * N; }

// Each test receives its own c with value 5.0 and nothing bound. Tests that go through a table of
// cases make a local constraint for each row, so no orientation carries over.
class LinePlaneDistance : public ConstraintFixture {
protected:
  LinePlaneDistance() : c(options, 5.0) {}
  QNT3DConLinePlaneDistance c;
};

TEST_F(LinePlaneDistance, FactoryMakesItAtZeroAndEveryInstanceIsCounted) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_PLANE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLinePlaneDistance*>(made.get()));
  EXPECT_STREQ("LinePlaneDistance", made->stype());
  EXPECT_EQ(18, static_cast<int>(made->type()));
  EXPECT_EQ(0.0, made->getParam(0));
  // The clone comes from c while made comes from the factory, so both ways of creating an object
  // must raise the count.
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  EXPECT_EQ(before + 2, c.nObjects());
  made.reset();
  copy.reset();
  EXPECT_EQ(before, c.nObjects());
}

TEST_F(LinePlaneDistance, ConstantsOfTheClass) {
  EXPECT_EQ(0, c.DOFRRWeight());
  EXPECT_EQ(0, c.DOFRRPriority());
  EXPECT_EQ(2u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_TRUE(c.whiteBoxVariableIsPositive());
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  EXPECT_EQ(-1, c.idxAxis());
  EXPECT_EQ(nullptr, c.axis());
  EXPECT_EQ(nullptr, c.axisInt());
  // Here the flag means that the line is at a right angle to the normal, and so parallel to the
  // plane. The angular equation falls away and the one for the distance stays.
  c.setAlreadyPerpendecular(1);
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
}

// Orientation 1 becomes the side of a parallel line; a line in the plane or across it has none.
TEST_F(LinePlaneDistance, OrientationDecidedFromTheCurrentSide) {
  struct Case {
    QNTOrientation stored;
    Math3Point p;
    Math3Vector v;
    QNTOrientation expected;
  };
  // A height of 0.3 * LIN_TOL counts as lying in the plane, so no side is chosen. U + N leans out
  // of the plane, so its side would depend on the point taken. A stored 2 stays although the line
  // is on the negative side.
  const Case cases[] = {
      {1, at(3.0), U, 2},
      {1, at(-3.0), -2.0 * U, 3},
      {1, at(0.3 * LIN_TOL), U, 0},
      {1, at(3.0), U + N, 0},  // not parallel
      {2, at(-3.0), U, 2},     // a decided code stays
      {0, at(3.0), U, 0},
  };
  for (Case const& test : cases) {
    QNT3DConLinePlaneDistance constraint(options, 3.0);
    bind(constraint, line(test.p, test.v), plane(Q, N));
    constraint.setOrient(0, test.stored);
    // o0 is both input and output. o1 starts at 3, a value unlike the expected results of most
    // rows, to show that it is left alone.
    QNTOrientation o0 = test.stored, o1 = 3;
    ASSERT_TRUE(constraint.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.expected, o0) << test.stored;
    EXPECT_EQ(3, o1);
  }
  // Without a line and a plane the call still returns true and the undecided 1 is kept.
  c.setOrient(0, 1);
  QNTOrientation o0 = 1, o1 = 0;
  EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
  EXPECT_EQ(1, o0);
}

// The slack of a free side, unless the distance is a fixed zero.
TEST_F(LinePlaneDistance, ReservedUnknowns) {
  struct Case {
    QNTOrientation orientation;
    double value;
    bool bound;
    unsigned int expected;
  };
  // A decided side has a signed target and needs no slack, even with a variable. On a free side
  // the size of the value counts, so -LIN_TOL reserves one and 0.99 * LIN_TOL none; a bound
  // variable reserves one even at 0.0.
  const Case cases[] = {{2, 5.0, false, 0}, {3, 5.0, true, 0},        {0, 5.0, false, 1},
                        {0, 0.0, false, 0}, {0, 0.0, true, 1},        {0, -LIN_TOL, false, 1},
                        {0, 0.99 * LIN_TOL, false, 0}};
  for (Case const& test : cases) {
    QNT3DConLinePlaneDistance constraint(options, test.value);
    constraint.setOrient(0, test.orientation);
    if (test.bound) constraint.setVariable(0, variable(test.value));
    EXPECT_EQ(test.expected, constraint.CMGetVarNum(false, tolerances)) << test.value;
    EXPECT_EQ(test.expected, constraint.CMGetVarNum(true, tolerances)) << test.value;
  }
}

TEST_F(LinePlaneDistance, DiscrepancyOfSideDistanceAndParallelism) {
  struct Case {
    QNTOrientation orientation;
    Math3Point p;
    Math3Vector v;
    double expected;
  };
  // Side 2 wants +5, so a line at -5 is 10 off, whereas a free side compares the size and finds 0.
  // Turning U about U ^ N lifts it towards or away from the normal while the defining point stays
  // at 5, so just the angle of 3 tolerances remains.
  const Case cases[] = {
      {2, at(5.0), U, 0.0},
      {2, at(-5.0), U, 10.0 / LIN_TOL},
      {3, at(-5.0), U, 0.0},
      {0, at(-5.0), U, 0.0},
      {0, at(5.0 + 0.5 * LIN_TOL), U, 0.5},
      {2, at(5.0), turned(U, U ^ N, 3.0 * ANG_TOL), 3.0},
      {1, at(5.0), U, 2.0},  // undecided: cannot be measured
  };
  for (Case const& test : cases) {
    QNT3DConLinePlaneDistance constraint(options, 5.0);
    constraint.setOrient(0, test.orientation);
    bind(constraint, line(test.p, test.v), plane(Q, N));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected))
        << test.orientation;
  }
  QNT3DConLinePlaneDistance bound(options, 5.0);
  // The variable's 2.0 replaces the stored 5.0, so a line at height 2 has no discrepancy.
  bound.setVariable(0, variable(2.0));
  bind(bound, line(at(2.0), U), plane(Q, N));
  EXPECT_NEAR(0.0, bound.calcDiscrepancy(tolerances), 1e-6);
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

// The line's point at the distance (with the slack of a free side) and its direction in the plane.
TEST_F(LinePlaneDistance, EquationsOfEachSide) {
  struct Case {
    QNTOrientation orientation;
    double h;
    int expected;
  };
  // A decided side gives one equation for the distance of the line's point and one for its
  // direction. A free side adds a third for its slack.
  const Case cases[] = {{2, 5.0, 2}, {3, -5.0, 2}, {0, -5.0, 3}};
  for (Case const& test : cases) {
    QNT3DConLinePlaneDistance constraint(options, 5.0);
    constraint.setOrient(0, test.orientation);
    // The direction has length 2, so the equations have to hold without a unit direction at the
    // start.
    QNT3DObjIntLine* l = line(at(test.h), 2.0 * U);
    bind(constraint, l, plane(Q, N));
    ASSERT_TRUE(generate(constraint));
    ASSERT_EQ(test.expected, equations()) << test.orientation;
    std::vector<double> x = startPoint();
    EXPECT_NEAR(0.0, largestResidual(x), 1e-12) << test.orientation;
    // The direction follows the three point coordinates. Adding 0.5 to its x changes the product
    // with N by 0.5 * 2 / 3 = 1 / 3, so the line is no longer parallel.
    x[static_cast<unsigned int>(l->getEquationFirstVarIdx()) + 3] += 0.5;  // the line's direction turns
    EXPECT_LT(0.1, largestResidual(x));
    EXPECT_TRUE(derivativesHold(x));
  }
}

// A line parallel by construction keeps only its point's distance.
TEST_F(LinePlaneDistance, ParallelByConstructionOnlyThePointDistance) {
  c.setOrient(0, 2);
  c.setAlreadyPerpendecular(1);
  // U + N is not parallel to the plane, but with the flag set the direction is not looked at, and
  // the point at height 5 satisfies the one equation left.
  bind(c, line(at(5.0), U + N), plane(Q, N));
  ASSERT_TRUE(generate(c));
  ASSERT_EQ(1, equations());
  EXPECT_EQ("PointPlaneDistance", comment(0));
  std::vector<double> x = startPoint();
  EXPECT_NEAR(0.0, largestResidual(x), 1e-12);
  // Normalised, a linear tolerance of distance is the processor's tolerance.
  ASSERT_TRUE(generate(c, false, true));
  // The start point is taken afresh for the normalised equations, which drops the earlier values.
  x = startPoint();
  // Together the three steps move the point by 2 * LIN_TOL along the unit normal. Its distance is
  // then two tolerances off, which the normalised equation shows as 2 * 1e-8 = 2e-8.
  x[static_cast<unsigned int>(c.getArgInt(0)->getEquationFirstVarIdx())] += 2.0 * LIN_TOL * N.getX();
  x[static_cast<unsigned int>(c.getArgInt(0)->getEquationFirstVarIdx()) + 1] += 2.0 * LIN_TOL * N.getY();
  x[static_cast<unsigned int>(c.getArgInt(0)->getEquationFirstVarIdx()) + 2] += 2.0 * LIN_TOL * N.getZ();
  EXPECT_NEAR(2e-8, largestResidual(x), 1e-15);
}

TEST_F(LinePlaneDistance, TranslationOnlyChecksTheDirection) {
  c.setOrient(0, 2);
  bind(c, line(at(5.0), U), plane(Q, N));
  // The direction is constant and already fits, so it is checked instead of being made an
  // equation. The point can still move, so its distance equation is kept.
  ASSERT_TRUE(generate(c, true));
  EXPECT_EQ(1, equations());
  QNT3DConLinePlaneDistance across(options, 5.0);
  across.setOrient(0, 2);
  // The point is at the right distance and just the tilt of two tolerances is wrong, so the
  // refusal comes from the direction.
  bind(across, line(at(5.0), turned(U, U ^ N, 2.0 * ANG_TOL)), plane(Q, N));
  EXPECT_FALSE(generate(across, true));
}

TEST_F(LinePlaneDistance, MissingArgumentsOrUnknownsGiveNoEquation) {
  ASSERT_TRUE(c.setArg(0u, line(at(5.0), U)));
  EXPECT_FALSE(generate(c));
  ASSERT_TRUE(c.setArg(1u, plane(Q, N)));
  c.setOrient(0, 2);
  ASSERT_TRUE(generate(c));
  int const made = equations();
  // Side 2 reserves no unknown of its own, yet an index of -1 still makes the call fail, and no
  // equation is added.
  c.setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  EXPECT_FALSE(c.CMGenEquations(false, *system, tolerances, false));
  EXPECT_EQ(made, equations());
}

// The other object follows so that the line is again parallel at its former signed distance.
TEST_F(LinePlaneDistance, MoveKeepsTheSignedDistance) {
  QNT3DTransformation const turn = turnAbout(Math3Point(0, 0, 1), Math3Vector(1, 1, 0), 0.4);
  QNT3DTransformation const shift = translation(Math3Vector(1, 2, 3));
  // A turn tests that the parallelism is carried over, a shift that the height is. Both are tried
  // with the line moved and with the plane moved.
  QNT3DTransformation const* motions[] = {&turn, &shift};
  for (unsigned int moved = 0; moved < 2; ++moved) {
    for (QNT3DTransformation const* motion : motions) {
      QNT3DConLinePlaneDistance constraint(options, 5.0);
      QNT3DObjIntLine* l = line(at(-3.0), U);
      QNT3DObjIntPlane* p = plane(Q, N);
      bind(constraint, l, p);
      QNT3DTransformation result;
      // The result must be computed before either object is moved, since it is derived from their
      // positions before the motion.
      ASSERT_TRUE(constraint.calcMUCTransfo(moved, nullptr, motion, result, tolerances)) << moved;
      // The two branches are pointers to different classes, so one is cast to the common base to
      // give the expression a single type. The moved object gets the motion and the other one the
      // result.
      ASSERT_TRUE((moved == 0 ? static_cast<QNT3DGeomIntObject*>(l) : p)->applyTransfo(*motion));
      ASSERT_TRUE((moved == 0 ? static_cast<QNT3DGeomIntObject*>(p) : l)->applyTransfo(result));
      Math3Vector n = p->vector();
      n.normalize(0.0);
      // The line started at -3 although the stored value is 5.0. The move keeps the present signed
      // distance and does not bring the line to the stored one.
      EXPECT_NEAR(-3.0, (l->point() - p->point()) * n, 1e-9) << moved;
      EXPECT_NEAR(0.0, l->vector() * n, 1e-9) << moved;
    }
  }
}

class LinePlaneDistanceReduced : public ReducedFixture {
protected:
  LinePlaneDistanceReduced() : c(options, 5.0) {}
  // The tolerances come from the table, since this fixture's equations are generated through it.
  QNT3DTolerances const& tol() { return table.table().getTolerances(); }
  QNT3DConLinePlaneDistance c;
};

TEST_F(LinePlaneDistanceReduced, OrthogonalityThenTheSignedDistance) {
  struct Case {
    QNTOrientation orientation;
    double h;
    double target;
  };
  // A decided side sets the sign of the target whatever the position: side 2 aims at +5 from -5. A
  // free side takes the sign of the present height and so keeps the line on its side.
  const Case cases[] = {{2, -5.0, 5.0}, {3, 5.0, -5.0}, {0, -5.0, -5.0}, {0, 5.0, 5.0}};
  for (Case const& test : cases) {
    QNT3DConLinePlaneDistance constraint(options, 5.0);
    constraint.setOrient(0, test.orientation);
    bind(constraint, line(at(test.h), U, 0), plane(Q, N, 1));
    // Cases add to the same list of contexts. Each one puts its angular context at first and the
    // distance at first + 1.
    unsigned int const first = contexts->count();
    ASSERT_TRUE(constraint.DOFRRGenEquations(data));
    ASSERT_EQ(first + constraint.DOFRREqsNumber(tol(), 0), contexts->count());
    QNT3DDOFRRContext& angular = context(first);
    EXPECT_EQ(data.coefAng(), angular.multiplier());
    // A line parallel to the plane is at a right angle to the normal, so the target cosine is 0.
    EXPECT_EQ(0.0, angular.cos());
    EXPECT_EQ(U, Math3Vector(angular.norm1()));
    EXPECT_EQ(N, Math3Vector(angular.norm2()));
    QNT3DDOFRRContext& distance = context(first + 1);
    EXPECT_EQ(data.coefLin(), distance.multiplier());
    EXPECT_EQ(1u, distance.RS0());
    EXPECT_EQ(2u, distance.RS1());
    EXPECT_EQ(test.target, distance.dist()) << test.orientation;
    EXPECT_EQ(at(test.h), Math3Point(distance.line1P()));
    EXPECT_EQ(Q, Math3Point(distance.plane2P()));
    EXPECT_EQ(N, Math3Vector(distance.plane2V()));
    EXPECT_EQ(QNT3DDOFRREvalProc::LinePlaneDistance, data.evalProc());
  }
  EXPECT_TRUE(derivativesHold());
}

TEST_F(LinePlaneDistanceReduced, SatisfiedDistancesGiveZeroResiduals) {
  c.setOrient(0, 3);
  bind(c, line(at(-5.0), U, 0), plane(Q, N, 0));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  ASSERT_EQ(2, equations());
  EXPECT_NEAR(0.0, value(0), 1e-9);
  EXPECT_NEAR(0.0, value(1), 1e-9);

  QNT3DConLinePlaneDistance parallel(options, 5.0);
  // With the flag set just the distance equation is added, giving 2 + 1 = 3 in all, and the new
  // residual is number 2.
  parallel.setAlreadyPerpendecular(1);
  bind(parallel, line(at(5.0), U, 0), plane(Q, N, 0));
  ASSERT_TRUE(parallel.DOFRRGenEquations(data));
  ASSERT_EQ(3, equations());
  EXPECT_NEAR(0.0, value(2), 1e-9);
  // Neither object is bound, so there is nothing to generate from and the call reports failure.
  QNT3DConLinePlaneDistance loose(options, 5.0);
  EXPECT_FALSE(loose.DOFRRGenEquations(data));
}

}  // namespace
