/*
 * Checks the distance between a circle and a cylinder for the pairings of what is measured on
 * each. The circle offers its curve, axis or centre and the cylinder its surface or axis; with the
 * surface, an orientation picks outside or inside. A helper binds both shapes and then sets modes
 * and orientation, after which tests read the discrepancy, generate equations and in places solve
 * from a displaced circle. A bound variable replaces the stored distance. Undecided sides get no
 * equations, and there is no reduced form.
 */
#include "constraints/QNT3DConCircleCylinderDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SurfaceConstraintTestSupport.h"
#include "constraints/QNT3DConPairCodes.h"
#include "equations/QNTEPStream.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

typedef QNT3DConCircleCylinderDistance Distance;

Math3Point const P(1, -2, 0.5);
Math3Vector const A = unit(Math3Vector(2, 1, -2));
Math3Vector const ACROSS = unit(Math3Vector(1, -2, 0));  // orthogonal to A
// A, ACROSS and B are unit vectors at right angles, so offsets along ACROSS and B lead straight
// away from the cylinder's axis.
Math3Vector const B = A ^ ACROSS;
Math3Vector const SKEW = unit(A + B);  // orthogonal to ACROSS
// Halfway between A and ACROSS, so its dot product with either is about 0.707; the tilted cases
// build their offsets from that.
Math3Vector const TILTED = unit(A + ACROSS);
double const R = 4.0;

// PLUS asks for the outside of the cylinder, MINUS for the inside; UNDECIDED leaves
// calcOrientations to settle the side from the geometry.
constexpr QNTOrientation NONE = 0, UNDECIDED = 1, PLUS = 2, MINUS = 3;
// On the cylinder CURVE means the surface, and neither CENTRE nor HELP is supported there.
constexpr QNTMeasureMode AXIS = 2, CURVE = 1, CENTRE = 3, HELP = 4;

// A satisfied geometry for a pair of measures: the circle's place and radius and the distance.
struct MeasuredPair {
  char const* name;
  QNTMeasureMode m0, m1;
  QNTOrientation o0;
  double across;
  Math3Vector normal;
  double r, d;
};

// A circle of radius r in set 0 about P + across ACROSS with the normal, and a cylinder of
// radius R about the axis through P along A in set 1.
class CircleCylinderDistance : public SurfaceFixture {
protected:
  void place(Distance& c, double across, Math3Vector const& normal, double r, QNTMeasureMode m0, QNTMeasureMode m1,
             QNTOrientation o0, double cylinderRadius = R) {
    bind(c, circle(P + across * ACROSS, normal, r, 0), cylinder(P, A, cylinderRadius));
    c.setMMode(0, m0);
    c.setMMode(1, m1);
    // The side of the surface is held as the orientation of argument 0, the circle.
    c.setOrient(0, o0);
  }
};

TEST_F(CircleCylinderDistance, FactoryAndCallerLevelPairMakeIt) {
  QNT3DConPairCodes::Row const* row = QNT3DConPairCodes::of(7, 6);
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(QNT3DGeomConstraint::CON_CIRCLE_CYLINDER_DISTANCE, row->distance);
  std::unique_ptr<QNT3DGeomIntConstraint> made(QNT3DCreateGeomIntConstraint(row->distance, options));
  ASSERT_NE(nullptr, dynamic_cast<Distance*>(made.get()));
  EXPECT_STREQ("CircleCylinderDistance", made->stype());
  EXPECT_TRUE(made->isDimensional());
  EXPECT_TRUE(made->supportsMeasureMode());
  EXPECT_EQ(1u, made->getNbOfParameters());
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
}

TEST_F(CircleCylinderDistance, TextFormGolden) {
  Distance c(options, 2.0);
  place(c, 7.5, A, 1.5, CURVE, CURVE, PLUS);
  c.getArgInt(0)->setName(QNTString("ci"));
  c.getArgInt(1)->setName(QNTString("cy"));
  c.setName(QNTString("d7"));
  std::ostringstream out;
  QNTEPStream stream(out);
  c.write(stream);
  // The orientation shows as [+] behind the circle's name, and the stored distance closes the
  // line.
  EXPECT_EQ("CircleCylinderDistance: d7 (ci [+], cy) = 2", out.str());
  c.setVariable(0, variable(2.5));
  EXPECT_EQ(2.5, c.getParam(0));
  EXPECT_EQ(1u, c.getVarsCount());
  // The constant slot carries the bound variable.
  QNT3DIntVariable const* bound = std::as_const(c).getVariable(0);
  ASSERT_NE(nullptr, bound);
  EXPECT_EQ(2.5, bound->value());
}

TEST_F(CircleCylinderDistance, OnlyAFixedDistanceInsideTheSurfaceIsOutOfReach) {
  struct Case {
    QNTMeasureMode m0;
    double r, d;
    QNTOrientation o;
    bool inconsistent;
  };
  // A cylinder of radius 5.
  const Case cases[] = {{CENTRE, 1.0, 6.0, MINUS, true},  {CENTRE, 1.0, 5.0, MINUS, false},
                        {AXIS, 1.0, 5.5, MINUS, true},    {CURVE, 1.0, 4.5, MINUS, true},
                        {CURVE, 1.0, 4.0, MINUS, false},  {CURVE, 4.5, 4.7, MINUS, true},
                        {CURVE, 1.0, 6.0, PLUS, false},   {CENTRE, 1.0, 6.0, NONE, false}};
  for (Case const& test : cases) {
    Distance c(options, test.d);
    // Inside a radius of 5 the largest reach is 5 for a centre or an axis, and 5 less the circle's
    // radius for the curve: 5 - 1 = 4 allows 4.0 and refuses 4.5, and 5 - 4.5 = 0.5 refuses 4.7.
    // Without MINUS there is no such limit.
    place(c, 0.0, A, test.r, test.m0, CURVE, test.o, 5.0);
    EXPECT_EQ(test.inconsistent, c.isInconsistent(tolerances)) << int(test.m0) << " " << test.r << " " << test.d;
    // A variable may still change, so the limit is not applied to its current value.
    c.setVariable(0, variable(test.d));
    EXPECT_FALSE(c.isInconsistent(tolerances));
  }
  Distance missing(options, 6.0);
  missing.setMMode(1, CURVE);
  missing.setOrient(0, MINUS);
  // The fixed distance of 6 inside is refused even with no shapes bound.
  EXPECT_TRUE(missing.isInconsistent(tolerances));
}

TEST_F(CircleCylinderDistance, OrientationsFromTheGeometry) {
  struct Case {
    QNTMeasureMode m0, m1;
    double across;
    Math3Vector normal;
    QNTOrientation o0, want;
  };
  // The offset is compared with R = 4: an axis at 7 is outside, one at 2 inside, a centre at 4.5
  // outside. The circle of radius 1.5 comes no nearer than 5.5 when placed at 7, and reaches 2.5
  // at most when placed at 1. A PLUS already set stays although the circle is inside, and nothing
  // is decided against the cylinder's axis or for HELP.
  const Case cases[] = {{AXIS, CURVE, 7.0, SKEW, UNDECIDED, PLUS}, {AXIS, CURVE, 2.0, SKEW, NONE, MINUS},
                        {CENTRE, CURVE, 4.5, A, UNDECIDED, PLUS},  {CURVE, CURVE, 7.0, A, UNDECIDED, PLUS},
                        {CURVE, CURVE, 1.0, A, UNDECIDED, MINUS},  {CURVE, AXIS, 1.0, A, UNDECIDED, UNDECIDED},
                        {CURVE, CURVE, 1.0, A, PLUS, PLUS},        {HELP, CURVE, 1.0, A, UNDECIDED, UNDECIDED}};
  for (Case const& test : cases) {
    Distance c(options, 1.0);
    place(c, test.across, test.normal, 1.5, test.m0, test.m1, test.o0);
    QNTOrientation o0 = test.o0, o1 = 0;
    EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.want, o0) << int(test.m0) << " " << test.across;
    EXPECT_EQ(0, o1);
  }
  Distance missing(options, 1.0);
  missing.setMMode(1, CURVE);
  QNTOrientation o0 = UNDECIDED, o1 = 0;
  EXPECT_FALSE(missing.calcOrientations(o0, o1, tolerances));
}

// Satisfied geometries of each pair of measures: zero discrepancy, sound equations within the
// reservation, zero residuals where every auxiliary unknown starts on its equation, and a
// solve from a displaced circle that ends satisfied.
TEST_F(CircleCylinderDistance, PairsOfMeasuresHoldAndSolve) {
  struct Case : MeasuredPair {
    unsigned int reserved;
    bool zeroAtStart;
  };
  // The tilted circle of radius 2 reaches 2 * 0.707 = 1.414 towards the axis, so a centre at 1.414
  // + 4 + 1 leaves its nearest point 1.0 outside the surface.
  double const lift = TILTED * A * 2.0;
  // The distances follow from the offsets: circle to axis 6 - 1.5 = 4.5, coaxial outside 7 - 1.5 -
  // 4 = 1.5, inside 4 - (1 + 1.5) = 1.5. The axis pair without a side reserves one unknown more,
  // 81 against 80.
  const Case cases[] = {
      {"centre to axis", CENTRE, AXIS, NONE, 3.0, SKEW, 1.5, 3.0, 10, true},
      {"centre outside", CENTRE, CURVE, PLUS, 6.0, SKEW, 1.5, 2.0, 10, true},
      {"centre inside", CENTRE, CURVE, MINUS, 1.0, SKEW, 1.5, 3.0, 10, true},
      {"centre to an unsupported mode: the axis", CENTRE, 3, PLUS, 3.0, SKEW, 1.5, 3.0, 10, true},
      {"axis to axis", AXIS, AXIS, NONE, 3.0, SKEW, 1.5, 3.0, 80, true},
      {"axis outside", AXIS, CURVE, PLUS, 7.0, SKEW, 1.5, 3.0, 80, true},
      {"axis without a side", AXIS, CURVE, NONE, 7.0, SKEW, 1.5, 3.0, 81, true},
      {"circle to axis", CURVE, AXIS, NONE, 6.0, A, 1.5, 4.5, 80, false},
      {"circle outside, coaxial", CURVE, CURVE, PLUS, 7.0, A, 1.5, 1.5, 50, true},
      {"circle outside, tilted", CURVE, CURVE, PLUS, lift + R + 1.0, TILTED, 2.0, 1.0, 50, true},
      {"circle inside", CURVE, CURVE, MINUS, 1.0, A, 1.5, 1.5, 50, true},
  };
  for (Case const& test : cases) {
    for (bool normalise : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (normalise ? " normalised" : ""));
      Distance c(options, test.d);
      place(c, test.across, test.normal, test.r, test.m0, test.m1, test.o0);
      // Cylinder mode 3 gets the axis equations but has no measured discrepancy, so that row skips
      // this check and, further down, the solve.
      if (test.m1 != 3) {
        EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-6);
      }
      ASSERT_TRUE(generatesSoundly(c, normalise));
      EXPECT_EQ(test.reserved, reserved);
      if (test.zeroAtStart) {
        EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-9);
      }
      if (test.m1 == 3) continue;
      Distance moved(options, test.d);
      place(moved, test.across + 0.3, test.normal, test.r, test.m0, test.m1, test.o0);
      // Together with the extra 0.3 along ACROSS this makes the start a violation, so the solve
      // has something to correct and does not just confirm a satisfied start.
      moved.getArgInt(0)->setPoint(moved.getArg(0)->point() + 0.2 * B);
      EXPECT_GT(moved.calcDiscrepancy(tolerances), 1.0);
      EXPECT_LE(solvedDiscrepancy(moved, normalise), 1.0);
    }
  }
}

// The full model's circle-to-surface equations hold at the satisfied geometry once solved
// from it, with and without a variable, outside and inside.
TEST_F(CircleCylinderDistance, RadialFormHoldsWithAVariable) {
  struct Case {
    QNTOrientation o0;
    double across, d;
  };
  const Case cases[] = {{PLUS, 7.0, 1.5}, {MINUS, 1.0, 1.5}};
  for (Case const& test : cases) {
    // The stored 99 is far from the geometry, so reading it in place of the variable would show up
    // as a violation.
    Distance c(options, 99.0);
    place(c, test.across, A, 1.5, CURVE, CURVE, test.o0);
    c.setVariable(0, variable(test.d));
    EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-6);
    ASSERT_TRUE(generatesSoundly(c));
    EXPECT_EQ(0, solveAndApply()) << int(test.o0);
    EXPECT_LE(c.calcDiscrepancy(tolerances), 1.0) << int(test.o0);
    Distance tilted(options, 99.0);
    // Outside, 1.414 + 4 + 1 matches the variable's 1.0 at once. Inside, the circle's farthest
    // point is about 2.12 from the axis, a clearance near 1.88 against the 1.2 asked for, so the
    // solve starts from a violation.
    place(tilted, test.o0 == PLUS ? 2.0 * TILTED * A + R + 1.0 : 0.5, TILTED, 2.0, CURVE, CURVE, test.o0);
    tilted.setVariable(0, variable(test.o0 == PLUS ? 1.0 : 1.2));
    EXPECT_LE(solvedDiscrepancy(tilted), 1.0) << int(test.o0);
  }
}

// A bound variable takes the stored value's place in every form, shifted by the cylinder's
// radius when the surface is measured: the equations hold at the variable's value on a
// satisfied geometry, in a model that turns the sets and in one that only translates them (a
// coaxial circle outside then takes its centre's distance from the axis).
TEST_F(CircleCylinderDistance, VariableCarriesTheDistanceInEveryForm) {
  typedef MeasuredPair Case;
  const Case cases[] = {
      {"centre to axis", CENTRE, AXIS, NONE, 3.0, SKEW, 1.5, 3.0},
      {"centre outside", CENTRE, CURVE, PLUS, 6.0, SKEW, 1.5, 2.0},
      {"centre inside", CENTRE, CURVE, MINUS, 1.0, SKEW, 1.5, 3.0},
      {"axis to axis", AXIS, AXIS, NONE, 3.0, SKEW, 1.5, 3.0},
      {"axis outside", AXIS, CURVE, PLUS, 7.0, SKEW, 1.5, 3.0},
      {"axis inside", AXIS, CURVE, MINUS, 1.0, SKEW, 1.5, 3.0},
      {"circle outside, coaxial", CURVE, CURVE, PLUS, 7.0, A, 1.5, 1.5},
      {"circle inside", CURVE, CURVE, MINUS, 1.0, A, 1.5, 1.5},
  };
  for (Case const& test : cases) {
    for (bool translationOnly : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (translationOnly ? " translating" : ""));
      Distance c(options, 99.0);
      place(c, test.across, test.normal, test.r, test.m0, test.m1, test.o0);
      c.setVariable(0, variable(test.d));
      EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-6);
      ASSERT_TRUE(generate(c, translationOnly));
      // No solve is run: reservation, derivatives and residuals are judged at the start values, in
      // both the turning and the translating model.
      std::vector<double> const x = startPoint();
      EXPECT_TRUE(keepsToItsReservation(x));
      EXPECT_TRUE(derivativesHold(x, quadraticOptions()));
      EXPECT_NEAR(0.0, largestResidual(x), 1e-9);
    }
  }
}

TEST_F(CircleCylinderDistance, UndecidedOrUnsupportedModes) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0;
    bool generated;
  };
  const Case cases[] = {{CURVE, CURVE, UNDECIDED, false}, {CENTRE, CURVE, UNDECIDED, false},
                        {HELP, CURVE, PLUS, false},       {HELP, AXIS, NONE, false},
                        {CURVE, 3, PLUS, false},          {CURVE, HELP, PLUS, false},
                        {AXIS, HELP, NONE, true}};
  for (Case const& test : cases) {
    Distance c(options, 2.0);
    place(c, 7.0, SKEW, 1.5, test.m0, test.m1, test.o0);
    // Measuring and generating are separate answers: an axis against a cylinder in HELP mode
    // reports 2.0 like the other rows but still gets its equations, while a curve there is
    // refused.
    EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances)) << int(test.m0) << " " << int(test.m1);
    EXPECT_EQ(test.generated, generate(c)) << int(test.m0) << " " << int(test.m1);
  }
}

// A circle measured itself against the surface: its nearest point must lie on the side asked
// for.
TEST_F(CircleCylinderDistance, NearestPointOnTheWrongSideCannotBeJudged) {
  struct Case {
    double across, d;
    QNTOrientation o0;
    double want;
  };
  // The clearance is 1.5 in each row, 7 - 1.5 - 4 outside and 4 - 2.5 inside, so the side alone
  // makes the difference. NONE accepts either side.
  const Case cases[] = {{7.0, 1.5, MINUS, 2.0}, {1.0, 1.5, PLUS, 2.0}, {7.0, 1.5, NONE, 0.0}, {1.0, 1.5, NONE, 0.0}};
  for (Case const& test : cases) {
    Distance c(options, test.d);
    place(c, test.across, A, 1.5, CURVE, CURVE, test.o0);
    EXPECT_NEAR(test.want, c.calcDiscrepancy(tolerances), 1e-6) << test.across << " " << int(test.o0);
  }
}

// A null axis or normal, or a cylinder of radius 0 measured at its surface, is never taken
// for a held distance, and building equations for it does not fault.
TEST_F(CircleCylinderDistance, DegenerateGeometryIsNeverSatisfied) {
  struct Case {
    char const* name;
    Math3Vector normal, axis;
    double cylinderRadius;
    QNTMeasureMode m0;
  };
  const Case cases[] = {{"null axis", A, Math3Vector(), R, CURVE},
                        {"null normal", Math3Vector(), A, R, CURVE},
                        {"null axis, centre", A, Math3Vector(), R, CENTRE},
                        {"zero radius", B, A, 0.0, CURVE}};
  for (Case const& test : cases) {
    Distance c(options, 1.0);
    // Bound directly because place() fixes the cylinder's axis to A, and two rows need a null
    // axis.
    bind(c, circle(P + 7.0 * ACROSS, test.normal, 1.5, 0), cylinder(P, test.axis, test.cylinderRadius));
    c.setMMode(0, test.m0);
    c.setMMode(1, CURVE);
    c.setOrient(0, MINUS);
    EXPECT_GT(c.calcDiscrepancy(tolerances), 1.0) << test.name;
    // Either answer will do here; the calls just have to return, in the turning and in the
    // translating model.
    generate(c);
    generate(c, true);
  }
}

class CircleCylinderDistanceReduced : public SurfaceReducedFixture {};

TEST_F(CircleCylinderDistanceReduced, HasNoReducedForm) {
  Distance c(options, 1.5);
  bind(c, circle(P + 7.0 * ACROSS, A, 1.5, 0), cylinder(P, A, R, true, 1));
  // The count is taken first, so the comparison shows that a refusal leaves no equation behind.
  int const before = equations();
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(before, equations());
  QNT3DTransformation other;
  // Without a motion for the cylinder there is nothing for the circle to follow, and the move
  // reports failure.
  EXPECT_FALSE(c.calcMUCTransfo(1, nullptr, nullptr, other, QNT3DTolerances(LIN_TOL, ANG_TOL)));
}

}  // namespace
