/*
 * Checks a constraint that holds a circle at a given distance from a plane. The plane leans
 * against the circle, so that the circle's near point, centre and far point have different heights
 * above it. The tests bind a plane and a circle, set a measure mode and orientation 1, and compare
 * the outcome with heights derived from the constants. Mode 1 measures an extreme point of the
 * circle and mode 3 its centre. Orientation 2 is the side the normal points to, 3 the opposite
 * side, 0 leaves the side open and 1 asks for a decision. The reduced equations have their own
 * fixture at the end.
 */
#include "constraints/QNT3DConPlaneCircleDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

// A plane leaning against the circle: LOWEST and HIGHEST are the circle's extreme points
// along its normal TILTED, and the plane lies 0.8 below LOWEST.
Math3Vector const TILTED = unit(CIRCLE_E1 + 0.5 * CIRCLE_N);
// TILTED with its part along CIRCLE_N removed, so the direction lies in the circle's plane.
// Despite its name it climbs along TILTED, which is why the lowest point is reached by subtracting
// it.
Math3Vector const DOWN = unit(TILTED - (TILTED * CIRCLE_N) * CIRCLE_N);
Math3Point const LOWEST = CIRCLE_C - CIRCLE_R * DOWN;
Math3Point const HIGHEST = CIRCLE_C + CIRCLE_R * DOWN;
Math3Point const BELOW = LOWEST - 0.8 * TILTED + 2.0 * CIRCLE_E2;
// Comes to 0.8 plus the height of the centre above LOWEST, because the shift along CIRCLE_E2 in
// BELOW stays within the plane.
double const CENTRE_HEIGHT = (CIRCLE_C - BELOW) * TILTED;

class PlaneCircleDistance : public ConstraintFixture {
protected:
  PlaneCircleDistance() : c(options, 0.8) {}
  QNT3DConPlaneCircleDistance c;
};

// No plane or circle is bound, so the counts follow from the settings alone: 2 unknowns at first,
// 10 in mode 1, and 11 once the help point is in use.
TEST_F(PlaneCircleDistance, FactoryCountersAndReservedUnknowns) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_PLANE_CIRCLE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPlaneCircleDistance*>(made.get()));
  EXPECT_EQ(23, static_cast<int>(made->type()));
  EXPECT_EQ(before + 1, c.nObjects());
  EXPECT_EQ(2u, c.CMGetVarNum(false, tolerances));
  c.setMMode(1, 1);
  EXPECT_EQ(10u, c.CMGetVarNum(false, tolerances));
  c.setUseHelpPoint(1, 1);
  EXPECT_EQ(11u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(Math3Vector(1, 0, 0));
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

TEST_F(PlaneCircleDistance, OrientationDecidedFromTheMeasuredPoint) {
  struct Case {
    QNTMeasureMode mode;
    Math3Point q;
    QNTOrientation expected;
  };
  const Case cases[] = {
      {3, BELOW, 2},
      {1, BELOW, 2},
      {3, CIRCLE_C + 3.0 * TILTED, 3},
      {1, LOWEST, 0},  // the near point on the plane
  };
  for (Case const& test : cases) {
    QNT3DConPlaneCircleDistance constraint(options, 0.8);
    constraint.setMMode(1, test.mode);
    constraint.setOrient(1, 1);
    bind(constraint, plane(test.q, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    // The start value 9 is no orientation that a case expects, so finding it afterwards proves
    // that o0 was not written.
    QNTOrientation o0 = 9, o1 = 9;
    ASSERT_TRUE(constraint.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.expected, o1) << test.mode;
    EXPECT_EQ(9, o0);
  }
  // A decided orientation is left alone; the undecided one fails the equations.
  c.setOrient(1, 2);
  QNTOrientation o0 = 9, o1 = 9;
  EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
  EXPECT_EQ(9, o1);
  c.setOrient(1, 1);
  bind(c, plane(BELOW, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  EXPECT_FALSE(generate(c));
}

TEST_F(PlaneCircleDistance, DiscrepancyByModeAndOrientation) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation o;
    double d;
    bool help;
    Math3Point h;
    double expected;
  };
  double const farHeight = (HIGHEST - BELOW) * TILTED;
  // Results are counted in tolerances. In the second row side 3 turns the value into a wanted
  // height of 0.8 - 2 * LIN_TOL, while the near point lies at 0.8, which gives 2.0. Mode 0 also
  // wants the two normals at right angles, hence the angle term. Mode 4 gives 2.0 without a help
  // point and with one away from LOWEST.
  const Case cases[] = {
      {1, 2, 0.8, false, Math3Point(), 0.0},
      {1, 3, -0.8 + 2 * LIN_TOL, false, Math3Point(), 2.0},
      {1, 0, farHeight, false, Math3Point(), 0.0},  // the far point is nearer to the wanted distance
      {3, 2, CENTRE_HEIGHT, false, Math3Point(), 0.0},
      {0, 2, CENTRE_HEIGHT, false, Math3Point(), std::fabs(std::acos(TILTED * CIRCLE_N) - QNTPIBY2) / ANG_TOL},
      {4, 2, 0.8, false, Math3Point(), 2.0},
      {4, 2, 0.8 + LIN_TOL, true, LOWEST, 1.0},
      {4, 2, 0.8, true, onCircle(0.3), 2.0},
  };
  for (Case const& test : cases) {
    QNT3DConPlaneCircleDistance constraint(options, test.d);
    constraint.setMMode(1, test.mode);
    constraint.setOrient(1, test.o);
    bind(constraint, plane(BELOW, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    if (test.help) {
      constraint.setHelpPoint(1, test.h);
      constraint.setUseHelpPoint(1, 1);
    }
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-3 * (1 + test.expected))
        << test.mode << " " << test.o;
  }
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(PlaneCircleDistance, HelpPointSeededAtTheNearPointOnlyInUse) {
  bind(c, plane(BELOW, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  // A point far from LOWEST, so that a write by calcHelpParam would show.
  c.setHelpPoint(1, Math3Point(9, 9, 9));
  c.calcHelpParam(tolerances);
  EXPECT_EQ(Math3Point(9, 9, 9), c.getHelpPoint(1));
  c.setUseHelpPoint(1, 1);
  c.calcHelpParam(tolerances);
  EXPECT_TRUE(near(c.getHelpPoint(1) - Math3Point(0, 0, 0), LOWEST - Math3Point(0, 0, 0), 1e-9));
}

// Rigid sets that only translate keep the lean of the circle: its centre is held at d + r |m x n|
// once d exceeds that lean.
TEST_F(PlaneCircleDistance, TranslationOnlyCurveIsOneEquationForTheCentre) {
  // Height of the centre above the near point: the radius times the sine of the angle between the
  // two normals.
  double const lean = CIRCLE_R * (TILTED ^ CIRCLE_N).getNorm();
  struct Case {
    double d;
    int equations;
  };
  // Ten equations that use nine reserved unknowns take away 10 - 9 = 1 degree of freedom, the same
  // as the single equation for the centre.
  const Case cases[] = {{lean + 0.5, 1}, {lean - 0.5, 10}};
  for (Case const& test : cases) {
    QNT3DConPlaneCircleDistance constraint(options, test.d);
    constraint.setMMode(1, 1);
    constraint.setOrient(1, 2);
    // The plane starts exactly d below the near point, so the residuals must vanish without a
    // solve.
    bind(constraint, plane(LOWEST - test.d * TILTED, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    ASSERT_TRUE(generate(constraint, true));
    EXPECT_EQ(test.equations, equations());
    EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-9);
    // The side is set: the sign unknown after X, W and D stays unused.
    if (test.equations > 1) { EXPECT_EQ(9u, usedReserved()); }
  }
}

class PlaneCircleDistanceReduced : public ReducedFixture {};

TEST_F(PlaneCircleDistanceReduced, TheCentreAtItsSignedHeight) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation o;
    double dist;
  };
  double const lean = CIRCLE_R * (TILTED ^ CIRCLE_N).getNorm();
  // The reduced form places the centre, so mode 1 adds the lean to 0.8 while modes 3 and 0 take
  // 0.8 as it is. Side 3 negates the height; with orientation 0 it comes out positive here, where
  // the centre lies on the normal's side.
  const Case cases[] = {
      {1, 2, 0.8 + lean}, {1, 3, -(0.8 + lean)}, {1, 0, 0.8 + lean}, {3, 0, 0.8}, {0, 3, -0.8},
  };
  for (Case const& test : cases) {
    QNT3DConPlaneCircleDistance c(options, 0.8);
    c.setMMode(1, test.mode);
    c.setOrient(1, test.o);
    bind(c, plane(BELOW, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0));
    // Contexts pile up over the loop, so the one this case adds is found from the count taken
    // before.
    unsigned int const first = contexts->count();
    ASSERT_TRUE(c.DOFRRGenEquations(data));
    EXPECT_NEAR(test.dist, context(first).dist(), 1e-12) << test.mode << " " << test.o;
    EXPECT_EQ(CIRCLE_C, Math3Point(context(first).point1P()));
  }
  QNT3DConPlaneCircleDistance helped(options, 0.8);
  bind(helped, plane(BELOW, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0));
  helped.setUseHelpPoint(1, 1);
  EXPECT_FALSE(helped.DOFRRGenEquations(data));
}

}  // namespace
