/*
 * Exercises the constraint that puts a point, or the axis of a line, circle or cylinder, onto a
 * cylinder's axis. The place helper binds such an argument beside a cylinder that stays on the
 * axis (A, U), so a case varies just the argument's kind, alignment, position and direction. The
 * tests then ask for the measured discrepancy, the generated equations in scaled and plain form,
 * and the motion that follows a drag. A second fixture checks the reduced equations against their
 * announced count and their derivatives.
 */
#include "constraints/QNT3DConCylinderConcentric.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const A(1, -2, 0.5);
Math3Vector const U = unit(Math3Vector(1, 2, 2));
// Orthogonal to U, since 2*1 - 1*2 + 0*2 = 0, so moving a point by d * ACROSS puts it exactly d
// away from the axis.
Math3Vector const ACROSS = unit(Math3Vector(2, -1, 0));

// With NONE either sense of the direction satisfies the constraint, SAME needs equal directions
// and OPPOSITE needs reversed ones.
constexpr QNTAlignment NONE = 0, SAME = 2, OPPOSITE = 3;

// The kinds of argument 0 that go onto the cylinder's axis.
enum Kind { POINT_ARG, LINE_ARG, CIRCLE_ARG, CYLINDER_ARG };

class CylinderConcentric : public SurfaceFixture {
protected:
  // Argument 0 of the kind through p along v (a point at p), the cylinder on the axis (A, U).
  void place(QNT3DConCylinderConcentric& c, Kind kind, QNTAlignment alignment, Math3Point const& p,
             Math3Vector const& v, bool fixed0 = true) {
    c.setAlignment(alignment);
    QNT3DGeomIntObject* first = nullptr;
    if (kind == POINT_ARG) first = point(p, 0);
    if (kind == LINE_ARG) first = line(p, v, 0);
    if (kind == CIRCLE_ARG) first = circle(p, v, 1.5, 0);
    // Radius 1.5 against the other cylinder's 4.0: the cases that expect zero with this kind show
    // that the radii need not agree.
    if (kind == CYLINDER_ARG) first = cylinder(p, v, 1.5, fixed0, 0);
    bind(c, first, cylinder(A, U, 4.0, true, 1));
  }
};

TEST_F(CylinderConcentric, FactoryCountersAndConstants) {
  // The counter is static and shared by the whole test program, so the test compares with its
  // earlier value instead of with a fixed number.
  int const before = QNT3DConCylinderConcentric::_nCylConcentrics;
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CYLINDER_CONCENTRIC, options));
  // A null result also fails here, because dynamic_cast of a null pointer gives null, so the calls
  // through made below are reached only with a real object.
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCylinderConcentric*>(made.get()));
  EXPECT_EQ(74, static_cast<int>(made->type()));
  EXPECT_STREQ("CylinderConcentric", made->stype());
  EXPECT_EQ(before + 1, QNT3DConCylinderConcentric::_nCylConcentrics);
  // With no arguments bound the result is exactly 2.0, above the limit of 1.0 that solved
  // constraints must meet, yet the constraint does not count as inconsistent.
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
  EXPECT_FALSE(made->isInconsistent(tolerances));
}

TEST_F(CylinderConcentric, ReservationAndReducedCountByArgument) {
  struct Case {
    Kind kind;
    QNTAlignment alignment;
    unsigned int reserved, reduced;
  };
  // A line without an alignment reserves 2 variables where an aligned one needs 1. The reduced
  // count depends on the kind instead: 2 for a point, 4 for anything with a direction.
  const Case cases[] = {{POINT_ARG, NONE, 1, 2},     {LINE_ARG, SAME, 1, 4},     {LINE_ARG, NONE, 2, 4},
                        {CIRCLE_ARG, OPPOSITE, 1, 4}, {CYLINDER_ARG, NONE, 2, 4}};
  for (Case const& test : cases) {
    QNT3DConCylinderConcentric c(options);
    place(c, test.kind, test.alignment, A + 2.0 * U, U);
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances)) << test.kind << test.alignment;
    EXPECT_EQ(test.reduced, c.DOFRREqsNumber(tolerances, 0)) << test.kind << test.alignment;
  }
}

TEST_F(CylinderConcentric, DiscrepancyOfThePointOrTheAxis) {
  struct Case {
    Kind kind;
    QNTAlignment alignment;
    Math3Point p;
    Math3Vector v;
    double expected;
  };
  // Expected values are in units of the tolerance: half of LIN_TOL off the axis gives 0.5, and a
  // line reversed against SAME gives the angle pi divided by ANG_TOL. Sliding along U costs
  // nothing.
  const Case cases[] = {
      {POINT_ARG, NONE, A + 3.0 * U, U, 0.0},
      {POINT_ARG, NONE, A + 0.5 * LIN_TOL * ACROSS, U, 0.5},
      {LINE_ARG, SAME, A - 2.0 * U, U, 0.0},
      {LINE_ARG, SAME, A, -1.0 * U, M_PI / ANG_TOL},
      {LINE_ARG, OPPOSITE, A, -1.0 * U, 0.0},
      {CIRCLE_ARG, NONE, A + 1.0 * U, -1.0 * U, 0.0},
      {CYLINDER_ARG, NONE, A + 2.0 * LIN_TOL * ACROSS, U, 2.0},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderConcentric c(options);
    place(c, test.kind, test.alignment, test.p, test.v);
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-3) << test.kind << test.alignment;
  }
  QNT3DConCylinderConcentric plane(options);
  // The local variable plane hides the helper of the same name, so the call has to name its class.
  // A plane has no place on the axis: the discrepancy is 2.0 and no equations are generated.
  bind(plane, TwoSetObjects::plane(A, U, 0), cylinder(A, U, 4.0));
  EXPECT_EQ(2.0, plane.calcDiscrepancy(tolerances));
  EXPECT_FALSE(generate(plane));
}

TEST_F(CylinderConcentric, BothModelsHoldForEveryKind) {
  struct Case {
    Kind kind;
    QNTAlignment alignment;
    Math3Vector v;
  };
  const Case cases[] = {{POINT_ARG, NONE, U},       {LINE_ARG, SAME, U},   {LINE_ARG, NONE, -1.0 * U},
                        {CIRCLE_ARG, OPPOSITE, -1.0 * U}, {CYLINDER_ARG, NONE, U}};
  for (Case const& test : cases) {
    QNT3DConCylinderConcentric c(options);
    place(c, test.kind, test.alignment, A + 2.0 * U, test.v);
    // Scaled and plain alike.
    ASSERT_TRUE(generatesSoundly(c, true)) << test.kind;
    ASSERT_TRUE(generatesSoundly(c));
    // This takes no constraint and looks at the system generated last, here the plain one, so it
    // has to follow the generation directly.
    EXPECT_TRUE(vanishesAtStart()) << test.kind;
    QNT3DConCylinderConcentric moved(options);
    // Starts 0.4 off the axis with the direction already right, so the solver has to close the
    // distance to within one tolerance.
    place(moved, test.kind, test.alignment, A + 2.0 * U + 0.4 * ACROSS, test.v);
    EXPECT_LE(solvedDiscrepancy(moved), 1.0) << test.kind;
  }
}

// The point follows the dragged axis onto it; a dragged point pulls the axis onto itself.
TEST_F(CylinderConcentric, MovesKeepThePointOrTheLineOnTheAxis) {
  QNT3DTransformation const drag = turnAboutZ(0.4, Math3Vector(0.5, 1.0, -0.5));
  // The index names the dragged argument and out receives the motion of the other one: for 0 the
  // point is dragged and the axis follows, for 1 the roles swap.
  for (unsigned int i = 0; i < 2; ++i) {
    QNT3DConCylinderConcentric c(options);
    place(c, POINT_ARG, NONE, A + 2.0 * U, U);
    QNT3DTransformation out;
    ASSERT_TRUE(c.calcMUCTransfo(i, nullptr, &drag, out, tolerances)) << i;
    QNT3DTransformation const& pointMotion = i == 0 ? drag : out;
    QNT3DTransformation const& axisMotion = i == 0 ? out : drag;
    // A direction turns with the matrix alone, whereas the points below take the whole
    // transformation including its shift.
    Math3Vector const axis = axisMotion.getMatrix() * U;
    EXPECT_NEAR(0.0, QNT3DCalcPointLineDistance(pointMotion * (A + 2.0 * U), axisMotion * A, axis), 1e-9) << i;
  }
  QNT3DConCylinderConcentric line(options);
  place(line, LINE_ARG, SAME, A + 2.0 * U, U);
  QNT3DTransformation out;
  ASSERT_TRUE(line.calcMUCTransfo(1, nullptr, &drag, out, tolerances));
  EXPECT_NEAR(0.0, QNT3DCalcPointLineDistance(out * (A + 2.0 * U), drag * A, drag.getMatrix() * U), 1e-9);
}

class CylinderConcentricReduced : public SurfaceReducedFixture {
protected:
  // The directions' equations take the plain multiplier 1.0: at parallel directions their
  // central differences keep a rounding of 1e-10.
  static DerivativeCheckOptions parallelOptions() {
    DerivativeCheckOptions options = stationaryOptions();
    // Must stay above the rounding named above, or exact derivatives would be reported as wrong.
    options.absTol = 1e-9;
    return options;
  }
};

TEST_F(CylinderConcentricReduced, ThePointOnTheAxisAndTheDirectionsAlong) {
  struct Case {
    Kind kind;
    QNTAlignment alignment;
    Math3Vector v;
  };
  const Case cases[] = {
      {POINT_ARG, NONE, U}, {LINE_ARG, SAME, U}, {LINE_ARG, NONE, -1.0 * U}, {CYLINDER_ARG, OPPOSITE, -1.0 * U}};
  for (Case const& test : cases) {
    QNT3DConCylinderConcentric c(options);
    c.setAlignment(test.alignment);
    QNT3DGeomIntObject* first = nullptr;
    if (test.kind == POINT_ARG) first = point(A + 2.0 * U, 0);
    if (test.kind == LINE_ARG) first = line(A + 2.0 * U, test.v, 0);
    if (test.kind == CYLINDER_ARG) first = cylinder(A + 2.0 * U, test.v, 1.5, true, 0);
    bind(c, first, cylinder(A, U, 4.0, true, 0));
    EXPECT_TRUE(addsWhatItCounts(c, true, parallelOptions())) << test.kind << test.alignment;
  }
}

// Off the axis and tilted, the derivatives are far from stationary and checked closely.
TEST_F(CylinderConcentricReduced, DerivativesAwayFromTheAxis) {
  QNT3DConCylinderConcentric c(options);
  // The line starts 0.3 off the axis and leans by atan(0.2), about 0.197 radians, so both the
  // position and the direction equations have nonzero slopes to compare.
  bind(c, line(A + 2.0 * U + 0.3 * ACROSS, unit(U + 0.2 * ACROSS), 0), cylinder(A, U, 4.0, true, 1));
  EXPECT_TRUE(addsWhatItCounts(c, false, scaledOptions()));
}

}  // namespace
