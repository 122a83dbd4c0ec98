/*
 * Checks a distance constraint between two parallel cylinders against numbers that follow by hand
 * from the axis distance a, the radii and the value. The place helper sets modes and orientations
 * and then binds both cylinders; a test next asks the constraint for its discrepancy, its
 * orientations, whether its value is possible, or for equations that the fixture examines and
 * solves. Rows of a case table share the fixture's options, tolerances and equation system, while
 * each row builds its own constraint. The last two tests drive the reduced model through
 * DOFRRGenEquations instead.
 */
#include "constraints/QNT3DConCylinderCylinderDistance.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "SurfaceConstraintTestSupport.h"
#include "equations/QNTEPStream.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

// Cylinder 0 on the z axis through O; cylinder 1 parallel to it, its axis a from O along X.
Math3Point const O(1, -2, 0.5);
Math3Vector const Z(0, 0, 1);
// The 3-4-5 triangle gives the unit vector (0.6, 0.8, 0), so a distance along X involves two
// coordinates and a mix-up of x and y would show.
Math3Vector const X = unit(Math3Vector(3, 4, 0));
// Perpendicular to X and Z, (-0.8, 0.6, 0). An offset along it turns the direction from one axis
// to the other instead of only lengthening it.
Math3Vector const Y = unit(Z ^ X);

// Raw orientation codes as the constraint stores them. The tables also pass 4, which is outside
// this set, to check that an unknown code is reported as unmeasurable.
constexpr QNTOrientation NONE = 0, UNDECIDED = 1, PLUS = 2, MINUS = 3;

class CylinderCylinderDistance : public SurfaceFixture {
protected:
  // The two cylinders with their modes and orientations bound to c.
  void place(QNT3DConCylinderCylinderDistance& c, QNTMeasureMode m0, QNTMeasureMode m1, QNTOrientation o0,
             QNTOrientation o1, double r0, double r1, double a, bool fixed0 = true, bool fixed1 = true,
             Math3Vector const& offset = Math3Vector(0, 0, 0)) {
    c.setMMode(0, m0);
    c.setMMode(1, m1);
    c.setOrient(0, o0);
    c.setOrient(1, o1);
    bind(c, cylinder(O, Z, r0, fixed0, 0), cylinder(O + a * X + offset, Z, r1, fixed1, 1));
  }
};

TEST_F(CylinderCylinderDistance, FactoryCountersAndConstants) {
  // The counter is static and lives as long as the test process, so only its increase by one can
  // be compared, not an absolute count.
  int const before = QNT3DConCylinderCylinderDistance::_nCylCylDistances;
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CYLINDER_CYLINDER_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCylinderCylinderDistance*>(made.get()));
  EXPECT_EQ(29, static_cast<int>(made->type()));
  EXPECT_STREQ("CylinderCylinderDistance", made->stype());
  EXPECT_EQ(before + 1, QNT3DConCylinderCylinderDistance::_nCylCylDistances);
  EXPECT_TRUE(made->isDimensional());
  EXPECT_TRUE(made->supportsMeasureMode());
  EXPECT_TRUE(made->whiteBoxVariableIsPositive());
  EXPECT_EQ(70u, made->CMGetVarNum(false, tolerances));
  EXPECT_EQ(1u, made->DOFRREqsNumber(tolerances, 0));
  // Without arguments: impossible, unmeasurable, no equations, no move.
  EXPECT_TRUE(made->isInconsistent(tolerances));
  // The 2.0 stands for "cannot be measured" and is no length. Measured results below are lengths
  // divided by LIN_TOL, so a table entry of plain 2.0 means this answer.
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
  QNTOrientation o0 = 1, o1 = 1;
  EXPECT_FALSE(made->calcOrientations(o0, o1, tolerances));
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(Math3Vector(1, 0, 0));
  EXPECT_FALSE(made->calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

// The common text form with the class's type name and the value, byte for byte.
TEST_F(CylinderCylinderDistance, TextForm) {
  QNT3DConCylinderCylinderDistance c(options, 1.5);
  place(c, 1, 1, PLUS, MINUS, 5, 2, 4.5);
  c.setName(QNTString("d"));
  c.getArgInt(0)->setName(QNTString("a"));
  c.getArgInt(1)->setName(QNTString("b"));
  std::ostringstream out;
  QNTEPStream stream(out);
  c.write(stream);
  EXPECT_EQ("CylinderCylinderDistance: d (a [+], b [-]) = 1.5", out.str());
}

TEST_F(CylinderCylinderDistance, DiscrepancyByModesAndOrientations) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    double r0, r1, a, value, expected;
  };
  // With an axis at one end and a surface of radius r at the other, the orientation on the axis's
  // side decides: PLUS measures a - r, MINUS r - a. For two surfaces the larger's PLUS gives a - R
  // and its MINUS R - a; the smaller's PLUS then subtracts r and its MINUS adds it. So MINUS,
  // MINUS with radii 5 and 2 at a = 6 gives 5 - 6 + 2 = 1. Swapping the radii swaps the roles:
  // PLUS, MINUS with 2 and 5 at a = 2 gives 5 - 2 - 2 = 1.
  const Case cases[] = {
      {2, 2, NONE, NONE, 5, 2, 3.0, 3.0, 0.0},
      {0, 2, NONE, NONE, 5, 2, 3.0, 2.5, 0.5 / LIN_TOL},
      // The axis of cylinder 0 inside cylinder 1 of radius 4: the axes 4 - 1 apart.
      {2, 1, MINUS, NONE, 5, 4, 3.0, 1.0, 0.0},
      {2, 1, PLUS, NONE, 5, 4, 5.0, 1.0, 0.0},
      {2, 1, NONE, NONE, 5, 4, 3.0, 1.0, 0.0},
      {2, 1, PLUS, NONE, 5, 4, 3.0, 1.0, 2.0 / LIN_TOL},
      {1, 0, NONE, MINUS, 4, 5, 3.0, 1.0, 0.0},
      {2, 1, 4, NONE, 5, 4, 3.0, 1.0, 2.0},
      // Mode 4 against an axis measures to the surface.
      {2, 4, PLUS, NONE, 5, 4, 5.0, 1.0, 0.0},
      // Two surfaces, radii 5 and 2, by the larger's and the smaller's orientation.
      {1, 1, MINUS, PLUS, 5, 2, 2.0, 1.0, 0.0},
      {1, 1, PLUS, PLUS, 5, 2, 8.0, 1.0, 0.0},
      {1, 1, MINUS, MINUS, 5, 2, 6.0, 1.0, 0.0},
      {1, 1, PLUS, MINUS, 5, 2, 4.0, 1.0, 0.0},
      {1, 1, PLUS, MINUS, 2, 5, 2.0, 1.0, 0.0},
      {1, 1, PLUS, PLUS, 5, 2, 8.5, 1.0, 0.5 / LIN_TOL},
      // Equal radii on different sides: the axes the distance apart.
      {1, 1, PLUS, MINUS, 3, 3, 1.5, 1.5, 0.0},
      {1, 1, PLUS, NONE, 5, 2, 8.0, 1.0, 2.0},
      {4, 4, PLUS, PLUS, 5, 2, 8.0, 1.0, 2.0},
      {1, 1, UNDECIDED, PLUS, 5, 2, 8.0, 1.0, 2.0},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderDistance c(options, test.value);
    place(c, test.m0, test.m1, test.o0, test.o1, test.r0, test.r1, test.a);
    // The result is a ratio to LIN_TOL, so the 1e-6 allowed here is a millionth of a linear
    // tolerance and only absorbs rounding.
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6)
        << test.m0 << test.m1 << test.o0 << test.o1 << " a " << test.a;
  }
}

TEST_F(CylinderCylinderDistance, OrientationsFromTheCurrentGeometry) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation stored0, stored1;
    double r0, r1, a;
    QNTOrientation o0, o1;
  };
  // Radii 5 and 2 touch at a = 3 from inside and at a = 7 from outside. Beyond 7 the result is
  // PLUS, PLUS and below 3 the larger gets MINUS, the smaller PLUS. In between the nearer contact
  // decides: 6 is nearer 7 and gives MINUS, MINUS, while 4 is nearer 3 and gives the larger PLUS,
  // the smaller MINUS. In the last row 6 lies outside radius 5, yet the stored MINUS survives,
  // because only the undecided side is computed.
  const Case cases[] = {
      {1, 1, NONE, NONE, 5, 2, 10.0, PLUS, PLUS},
      {1, 1, UNDECIDED, UNDECIDED, 5, 2, 6.0, MINUS, MINUS},
      {1, 1, NONE, NONE, 5, 2, 4.0, PLUS, MINUS},
      {1, 1, NONE, NONE, 2, 5, 4.0, MINUS, PLUS},
      {1, 1, NONE, NONE, 5, 2, 1.0, MINUS, PLUS},
      // Two set orientations change places.
      {1, 1, PLUS, MINUS, 5, 2, 10.0, MINUS, PLUS},
      // Each axis outside or inside the other cylinder.
      {2, 1, NONE, NONE, 5, 2, 3.0, PLUS, MINUS},
      {2, 1, UNDECIDED, MINUS, 5, 2, 6.0, PLUS, MINUS},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderDistance c(options, 1.0);
    place(c, test.m0, test.m1, test.stored0, test.stored1, test.r0, test.r1, test.a);
    // Both arguments are read and written: they go in with the stored orientations and come back
    // with the computed ones, so they must be set before the call.
    QNTOrientation o0 = test.stored0, o1 = test.stored1;
    EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.o0, o0) << test.m0 << test.m1 << " a " << test.a;
    EXPECT_EQ(test.o1, o1) << test.m0 << test.m1 << " a " << test.a;
  }
}

TEST_F(CylinderCylinderDistance, ImpossibleValuesWithFixedRadii) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    double r0, r1, value;
    bool freeRadius, bound, inconsistent;
  };
  // The largest possible value follows from the radii: an axis inside radius 4 is at most 4 from
  // the surface, and a cylinder of radius 2 inside one of 5 leaves at most 5 - 2 = 3. For the two
  // crossing positions the limit tested is 2, the value midway between the contacts at 3 and 7,
  // where 7 - 5 = 5 - 3 = 2. Half a tolerance above a limit still passes, two do not. A bound
  // variable or a free radius lifts the limit, since a solve may change either; surfaces apart
  // have none.
  const Case cases[] = {
      {2, 1, MINUS, NONE, 5, 4, 4.0 + 2 * LIN_TOL, false, false, true},
      {2, 1, MINUS, NONE, 5, 4, 4.0 + 0.5 * LIN_TOL, false, false, false},
      {2, 1, MINUS, NONE, 5, 4, 4.0 + 2 * LIN_TOL, false, true, false},
      {2, 1, MINUS, NONE, 5, 4, 4.0 + 2 * LIN_TOL, true, false, false},
      {1, 2, NONE, MINUS, 4, 5, 4.0 + 2 * LIN_TOL, false, false, true},
      {2, 2, MINUS, MINUS, 5, 4, 100.0, false, false, false},
      {2, 4, MINUS, NONE, 5, 4, 100.0, false, false, false},
      {1, 1, MINUS, PLUS, 5, 2, 3.0 + 2 * LIN_TOL, false, false, true},
      {1, 1, MINUS, PLUS, 5, 2, 2.9, false, false, false},
      {1, 1, MINUS, MINUS, 5, 2, 2.0 + 2 * LIN_TOL, false, false, true},
      {1, 1, PLUS, MINUS, 5, 2, 2.0 + 2 * LIN_TOL, false, false, true},
      {1, 1, PLUS, PLUS, 5, 2, 1e6, false, false, false},
      {1, 1, PLUS, MINUS, 3, 3, 3.0, false, false, false},
      {1, 1, PLUS, NONE, 5, 2, 1.0, false, false, true},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderDistance c(options, test.value);
    if (test.bound) c.setVariable(0, variable(test.value));
    // The axes stay 8 apart in each row, so the current position cannot explain a difference
    // between verdicts. The free radius is that of cylinder 1, the measured one in the row that
    // uses it.
    place(c, test.m0, test.m1, test.o0, test.o1, test.r0, test.r1, 8.0, true, !test.freeRadius);
    EXPECT_EQ(test.inconsistent, c.isInconsistent(tolerances)) << test.m0 << test.m1 << test.o0 << test.o1;
  }
}

// Every branch of the full model: equations within the reservation, sound derivatives, zero
// residuals on a geometry that holds, and a solve from a displaced one that satisfies it.
TEST_F(CylinderCylinderDistance, BothModelsHoldInEveryBranch) {
  struct Case {
    char const* branch;
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    double r0, r1;
    bool free0, free1, bound;
    double a;  // where the constraint holds for the value 1
    // No slack that keeps a quantity x non-negative through x - t^2/lt: such a slack starts
    // at sqrt(x/lt), off its equation, and only the solve brings it there.
    bool startHolds;
  };
  // Each a is chosen so that the measured distance is 1. For instance "larger across the smaller"
  // has radii 2 and 5 with PLUS on the larger, so 4 - 5 + 2 = 1. A new row has to keep this,
  // because the discrepancy is expected to be zero before any solve.
  const Case cases[] = {
      {"axes", 2, 2, NONE, NONE, 5, 2, false, false, false, 1.0, true},
      {"axes, variable", 0, 2, NONE, NONE, 5, 2, false, false, true, 1.0, true},
      {"axis outside the surface", 2, 1, PLUS, NONE, 5, 4, false, false, false, 5.0, true},
      {"axis inside the surface", 2, 1, MINUS, NONE, 5, 4, false, false, false, 3.0, true},
      {"axis inside, variable", 1, 2, NONE, MINUS, 4, 5, false, false, true, 3.0, true},
      {"axis outside a surface of mode 4", 2, 4, PLUS, NONE, 5, 4, false, false, false, 5.0, true},
      {"axis outside a free radius", 2, 1, PLUS, NONE, 5, 4, false, true, false, 5.0, true},
      {"axis inside a free radius, variable", 2, 1, MINUS, NONE, 5, 4, false, true, true, 3.0, false},
      {"surfaces apart", 1, 1, PLUS, PLUS, 5, 2, false, false, false, 8.0, true},
      {"surfaces interpenetrating", 1, 1, MINUS, MINUS, 5, 2, false, false, false, 6.0, true},
      {"smaller inside the larger", 1, 1, MINUS, PLUS, 5, 2, false, false, false, 2.0, true},
      {"smaller across the larger's surface", 1, 1, PLUS, MINUS, 5, 2, false, false, false, 4.0, true},
      {"surfaces apart, variable", 1, 1, PLUS, PLUS, 5, 2, false, false, true, 8.0, true},
      {"smaller inside, variable", 1, 1, MINUS, PLUS, 5, 2, false, false, true, 2.0, true},
      {"surfaces apart, free radius", 1, 1, PLUS, PLUS, 5, 2, true, false, false, 8.0, false},
      {"interpenetrating, free radii, variable", 1, 1, MINUS, MINUS, 5, 2, true, true, true, 6.0, false},
      {"across, free radius", 1, 1, PLUS, MINUS, 5, 2, false, true, false, 4.0, false},
      {"larger across the smaller, free radius", 1, 1, MINUS, PLUS, 2, 5, true, false, false, 4.0, false},
      // The larger holds the smaller: the distance narrows the axis distance.
      {"smaller inside, free radius", 1, 1, MINUS, PLUS, 5, 2, false, true, false, 2.0, false},
      {"smaller inside, larger free, variable", 1, 1, PLUS, MINUS, 2, 5, false, true, true, 2.0, false},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.branch);
    QNT3DConCylinderCylinderDistance c(options, 1.0);
    // The variable starts at the constraint's own value of 1, so binding it does not disturb the
    // geometry that already holds.
    if (test.bound) c.setVariable(0, variable(1.0));
    place(c, test.m0, test.m1, test.o0, test.o1, test.r0, test.r1, test.a, !test.free0, !test.free1);
    // Scaled and plain alike.
    ASSERT_TRUE(generatesSoundly(c, true));
    // The plain form is generated last on purpose: vanishesAtStart takes no constraint and looks
    // at what the latest generation left in the fixture. A failed ASSERT ends the whole test, so
    // later branches are then not run.
    ASSERT_TRUE(generatesSoundly(c));
    if (test.startHolds) {
      EXPECT_TRUE(vanishesAtStart());
    }
    EXPECT_NEAR(0.0, c.calcDiscrepancy(tolerances), 1e-6);
    // A second constraint starts off its solution: the axis is 0.3 too far and 0.2 sideways, and a
    // bound variable starts at 1.2. For a = 8 the axes are then about 8.302 apart, so the solve
    // has real work to do in both directions.
    QNT3DConCylinderCylinderDistance moved(options, 1.0);
    if (test.bound) moved.setVariable(0, variable(1.2));
    place(moved, test.m0, test.m1, test.o0, test.o1, test.r0, test.r1, test.a + 0.3, !test.free0, !test.free1,
          0.2 * Y);
    // The discrepancy counts linear tolerances, so 1.0 means the solved geometry is within one
    // tolerance of the value.
    EXPECT_LE(solvedDiscrepancy(moved), 1.0);
  }
}

TEST_F(CylinderCylinderDistance, NoEquationsForWhatTheModesCannotMeasure) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
  };
  // Mode 4 is refused against another surface, and two surfaces need both orientations set.
  // Between two axes NONE is accepted elsewhere, but UNDECIDED stops the generation even there.
  const Case cases[] = {{4, 4, PLUS, PLUS}, {1, 4, PLUS, PLUS}, {1, 1, PLUS, NONE}, {1, 1, UNDECIDED, PLUS},
                        {2, 2, NONE, UNDECIDED}};
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderDistance c(options, 1.0);
    place(c, test.m0, test.m1, test.o0, test.o1, 5, 2, 8.0);
    EXPECT_FALSE(generate(c)) << test.m0 << test.m1 << test.o0 << test.o1;
  }
}

class CylinderCylinderDistanceReduced : public SurfaceReducedFixture {};

TEST_F(CylinderCylinderDistanceReduced, AxesTheValuePlusTheMeasuredRadiiApart) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    double a;
    bool made;
  };
  // The distances are the value plus the measured radii: 1, 5 + 1 = 6, 1 + 2 = 3 and 5 + 1 + 2 =
  // 8. An orientation on the axis's side prevents the reduced form, which is why {2, 1, PLUS,
  // NONE} and {1, 2, PLUS, PLUS} fail at distances that would fit. Between two axes orientations
  // do not matter, and mode 4 is refused.
  const Case cases[] = {
      {2, 2, PLUS, MINUS, 1.0, true}, {1, 2, PLUS, NONE, 6.0, true}, {0, 1, NONE, PLUS, 3.0, true},
      {1, 1, NONE, NONE, 8.0, true},  {2, 1, PLUS, NONE, 3.0, false}, {1, 2, PLUS, PLUS, 6.0, false},
      {4, 2, NONE, NONE, 1.0, false},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderDistance c(options, 1.0);
    c.setMMode(0, test.m0);
    c.setMMode(1, test.m1);
    c.setOrient(0, test.o0);
    c.setOrient(1, test.o1);
    bind(c, cylinder(O, Z, 5.0, true, 0), cylinder(O + test.a * X, Z, 2.0, true, 0));
    if (test.made)
      EXPECT_TRUE(addsWhatItCounts(c)) << test.m0 << test.m1;
    else
      EXPECT_FALSE(c.DOFRRGenEquations(data)) << test.m0 << test.m1;
  }
}

// The reduced model puts a bound variable's value in place of the whole axis distance: only
// axes measured at both ends may follow it, a measured surface would lose its radius.
TEST_F(CylinderCylinderDistanceReduced, ABoundVariableOnlyBetweenAxes) {
  struct Case {
    QNTMeasureMode m0, m1;
    double a;
    bool made;
  };
  // Each distance already equals the value plus the measured radii, so a refusal comes from the
  // variable together with a measured surface and not from the position.
  const Case cases[] = {{2, 2, 1.0, true}, {1, 2, 6.0, false}, {0, 1, 3.0, false}, {1, 1, 8.0, false}};
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderDistance c(options, 1.0);
    QNT3DIntVariable w(options, 1.0, 0, -1);
    c.setVariable(0, &w);
    c.setMMode(0, test.m0);
    c.setMMode(1, test.m1);
    bind(c, cylinder(O, Z, 5.0, true, 0), cylinder(O + test.a * X, Z, 2.0, true, 0));
    // The equation system is shared by the rows and keeps growing, so only the difference counts:
    // one equation when made, and none left behind by a refusal.
    int const before = equations();
    EXPECT_EQ(test.made, c.DOFRRGenEquations(data)) << test.m0 << test.m1;
    EXPECT_EQ(test.made ? 1 : 0, equations() - before) << test.m0 << test.m1;
  }
}

}  // namespace
