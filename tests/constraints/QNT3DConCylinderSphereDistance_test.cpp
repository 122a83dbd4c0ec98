/*
 * Checks a distance constraint between a cylinder and a sphere, measured at the axis or the
 * surface on one side and at the centre or the surface on the other. The place helper puts the
 * centre D from the axis, and the expected numbers follow from D, the radii and the value. Either
 * end can instead be a help point, which calcHelpParam seeds from the bound geometry, so the
 * arguments must be bound before it is called. The tests cover the reserved unknowns, discrepancy,
 * orientations, impossible values, the full model with and without help points, and the reduced
 * model.
 */
#include "constraints/QNT3DConCylinderSphereDistance.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

// The cylinder on the z axis through O; the sphere's centre D from it along X.
Math3Point const O(1, -2, 0.5);
Math3Vector const Z(0, 0, 1);
Math3Vector const X = unit(Math3Vector(3, 4, 0));
Math3Vector const Y = unit(Z ^ X);

constexpr QNTOrientation NONE = 0, UNDECIDED = 1, PLUS = 2, MINUS = 3;

class CylinderSphereDistance : public SurfaceFixture {
protected:
  // The centre is also lifted 0.7 along Z. That must not change a distance from the axis, whereas
  // a distance taken from O would read about 8.03 instead of 8. The variable and the use of help
  // points are not touched here, so a test sets them itself.
  void place(QNT3DConCylinderSphereDistance& c, QNTMeasureMode m0, QNTMeasureMode m1, QNTOrientation o0,
             QNTOrientation o1, double rA, double rB, double D, bool fixedA = true, bool fixedB = true,
             Math3Vector const& offset = Math3Vector(0, 0, 0)) {
    c.setMMode(0, m0);
    c.setMMode(1, m1);
    c.setOrient(0, o0);
    c.setOrient(1, o1);
    bind(c, cylinder(O, Z, rA, fixedA, 0), sphere(O + D * X + offset + 0.7 * Z, rB, fixedB, 1));
  }
};

TEST_F(CylinderSphereDistance, FactoryCountersAndConstants) {
  int const before = QNT3DConCylinderSphereDistance::_nCylSphDistances;
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CYLINDER_SPHERE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCylinderSphereDistance*>(made.get()));
  EXPECT_EQ(30, static_cast<int>(made->type()));
  EXPECT_STREQ("CylinderSphereDistance", made->stype());
  EXPECT_EQ(before + 1, QNT3DConCylinderSphereDistance::_nCylSphDistances);
  EXPECT_TRUE(made->isDimensional());
  EXPECT_TRUE(made->supportsMeasureMode());
  EXPECT_EQ(1u, made->DOFRREqsNumber(tolerances, 0));
  EXPECT_TRUE(made->isInconsistent(tolerances));
  // As with the other constraints of this family, 2.0 means that nothing could be measured; real
  // results are lengths divided by the linear tolerance.
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(Math3Vector(1, 0, 0));
  EXPECT_FALSE(made->calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

TEST_F(CylinderSphereDistance, ReservationByHelpPointsRadiiAndVariable) {
  struct Case {
    bool help0, help1, freeA, freeB, bound;
    QNTMeasureMode m0, m1;
    unsigned int reserved;
  };
  // One help point at either end is enough for the large reservation of 40. Without any, fixed
  // radii take 4, and a bound variable adds one when both ends are surfaces, but not for an axis
  // against the sphere's surface. The rows with a free radius take 7.
  const Case cases[] = {
      {true, false, false, false, false, 1, 1, 40}, {false, true, true, false, true, 2, 1, 40},
      {false, false, false, false, true, 1, 1, 5},  {false, false, false, false, false, 1, 1, 4},
      {false, false, false, false, true, 2, 1, 4},  {false, false, true, false, false, 1, 1, 7},
      {false, false, false, true, true, 2, 1, 7},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderSphereDistance c(options, 1.0);
    c.setUseHelpPoint(0, test.help0);
    c.setUseHelpPoint(1, test.help1);
    if (test.bound) c.setVariable(0, variable(1.0));
    place(c, test.m0, test.m1, PLUS, PLUS, 5, 2, 8.0, !test.freeA, !test.freeB);
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances)) << test.help0 << test.help1 << test.freeA << test.bound;
  }
}

TEST_F(CylinderSphereDistance, DiscrepancyByModesOrientationsAndHelpPoints) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    double rA, rB, D, value, expected;
  };
  // From an axis or centre to a surface of radius r, the orientation on the axis's or centre's
  // side gives D - r for PLUS and r - D for MINUS. Between two surfaces, PLUS on the larger gives
  // D - R and MINUS gives R - D; PLUS on the smaller subtracts its radius and MINUS adds it. So
  // MINUS, PLUS with radii 2 and 5 at D = 4 has the sphere as the larger: 4 - 5 + 2 = 1. Mode 3,
  // the code 4 and an undecided orientation give the unmeasurable 2.0.
  const Case cases[] = {
      {2, 2, NONE, NONE, 5, 2, 3.0, 3.0, 0.0},
      {0, 0, NONE, NONE, 5, 2, 3.0, 2.5, 0.5 / LIN_TOL},
      // The axis outside or inside the sphere's surface.
      {2, 1, PLUS, NONE, 5, 2, 3.0, 1.0, 0.0},
      {2, 1, MINUS, NONE, 5, 2, 1.0, 1.0, 0.0},
      {2, 1, NONE, NONE, 5, 2, 1.0, 1.0, 0.0},
      {2, 1, 4, NONE, 5, 2, 1.0, 1.0, 2.0},
      // The centre inside the cylinder's surface.
      {1, 2, NONE, MINUS, 4, 2, 3.0, 1.0, 0.0},
      // Both at their surfaces, by the larger's and the smaller's orientation.
      {1, 1, PLUS, PLUS, 5, 2, 8.0, 1.0, 0.0},
      {1, 1, MINUS, MINUS, 5, 2, 6.0, 1.0, 0.0},
      {1, 1, MINUS, PLUS, 5, 2, 2.0, 1.0, 0.0},
      {1, 1, PLUS, MINUS, 5, 2, 4.0, 1.0, 0.0},
      {1, 1, MINUS, PLUS, 2, 5, 4.0, 1.0, 0.0},
      {1, 1, PLUS, MINUS, 3, 3, 1.5, 1.5, 0.0},
      {1, 1, PLUS, PLUS, 5, 2, 8.0, 1.5, 0.5 / LIN_TOL},
      {1, 3, PLUS, PLUS, 5, 2, 8.0, 1.0, 2.0},
      {1, 1, UNDECIDED, PLUS, 5, 2, 8.0, 1.0, 2.0},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderSphereDistance c(options, test.value);
    place(c, test.m0, test.m1, test.o0, test.o1, test.rA, test.rB, test.D);
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6)
        << test.m0 << test.m1 << test.o0 << test.o1 << " D " << test.D;
  }
}

// The help points seeded on the segment between the surfaces: H1 the sphere's point nearest
// to the axis, H0 the cylinder's point on the same radius.
TEST_F(CylinderSphereDistance, HelpPointsSeededAndMeasured) {
  QNT3DConCylinderSphereDistance c(options, 1.0);
  place(c, 1, 1, PLUS, PLUS, 5, 2, 8.0);
  // The seeds are computed from the cylinder and sphere as they are bound now, so this has to
  // follow place. The loop below reuses both points and changes only the flags, the modes and the
  // value.
  c.calcHelpParam(tolerances);
  Math3Point const centre = O + 8.0 * X + 0.7 * Z;
  EXPECT_TRUE(near(c.getHelpPoint(1), centre - 2.0 * X, 1e-9));
  EXPECT_TRUE(near(c.getHelpPoint(0), O + 0.7 * Z + 5.0 * X, 1e-9));
  struct Case {
    bool help0, help1;
    QNTMeasureMode m0, m1;
    double value, expected;
  };
  // H0 lies 5 from the axis, H1 lies 6 and the centre 8. With both points in use the distance is 6
  // - 5 = 1 whatever the modes. H0 alone is 8 - 5 = 3 from the centre and 3 - 2 = 1 from the
  // sphere's surface; H1 alone is 6 from the axis and 6 - 5 = 1 from the cylinder's surface. Mode
  // 4 at the end without a help point still gives a measured result, one unit off the value, and
  // not the plain 2.0.
  const Case cases[] = {
      {true, true, 1, 1, 1.0, 0.0},   {true, true, 2, 2, 1.5, 0.5 / LIN_TOL}, {true, false, 1, 1, 1.0, 0.0},
      {true, false, 1, 2, 3.0, 0.0},  {true, false, 1, 4, 1.0, 1.0 / LIN_TOL}, {false, true, 1, 1, 1.0, 0.0},
      {false, true, 2, 1, 6.0, 0.0},  {false, true, 4, 1, 1.0, 1.0 / LIN_TOL},
  };
  for (Case const& test : cases) {
    c.setUseHelpPoint(0, test.help0);
    c.setUseHelpPoint(1, test.help1);
    c.setMMode(0, test.m0);
    c.setMMode(1, test.m1);
    c.setParam(0, test.value);
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6) << test.help0 << test.help1 << test.m0 << test.m1;
  }
}

TEST_F(CylinderSphereDistance, OrientationsFromTheCurrentGeometry) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation stored0, stored1;
    double rA, rB, D;
    QNTOrientation o0, o1;
  };
  // With radii 5 and 2 the contacts are at D = 3 and D = 7, and between them the nearer decides: 6
  // gives MINUS, MINUS and 4 gives PLUS, MINUS. An orientation that is already set stays while the
  // other is filled in: at D = 1 the stored PLUS survives, although the geometry alone gives MINUS
  // there. With an axis or centre involved, each side is judged against the other's radius, so D =
  // 3 is outside the sphere's 2 and inside the cylinder's 5.
  const Case cases[] = {
      {1, 1, NONE, NONE, 5, 2, 10.0, PLUS, PLUS},  {1, 1, UNDECIDED, NONE, 5, 2, 6.0, MINUS, MINUS},
      {1, 1, NONE, NONE, 5, 2, 4.0, PLUS, MINUS},  {1, 1, NONE, NONE, 2, 5, 4.0, MINUS, PLUS},
      {1, 1, NONE, NONE, 5, 2, 1.0, MINUS, PLUS},  {1, 1, PLUS, NONE, 5, 2, 1.0, PLUS, PLUS},
      {2, 1, NONE, NONE, 5, 2, 3.0, PLUS, MINUS},  {2, 2, UNDECIDED, MINUS, 5, 2, 6.0, PLUS, MINUS},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderSphereDistance c(options, 1.0);
    place(c, test.m0, test.m1, test.stored0, test.stored1, test.rA, test.rB, test.D);
    QNTOrientation o0 = test.stored0, o1 = test.stored1;
    EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.o0, o0) << test.m0 << test.m1 << " D " << test.D;
    EXPECT_EQ(test.o1, o1) << test.m0 << test.m1 << " D " << test.D;
  }
}

TEST_F(CylinderSphereDistance, ImpossibleValuesWithFixedRadii) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    double rA, rB, value;
    bool inconsistent;
  };
  // The limit is the radius of the surface that encloses the axis or centre, here 2 for the sphere
  // and 5 for the cylinder, or 5 - 2 = 3 for a sphere inside the cylinder. One linear tolerance of
  // excess is the margin that the rows at 0.5 and 2 tolerances enclose. An undecided orientation
  // between two surfaces counts as impossible whatever the value.
  const Case cases[] = {
      {2, 1, MINUS, NONE, 5, 2, 2.0 + 2 * LIN_TOL, true},  {2, 1, MINUS, NONE, 5, 2, 2.0 + 0.5 * LIN_TOL, false},
      {1, 0, NONE, MINUS, 5, 2, 5.0 + 2 * LIN_TOL, true},  {1, 1, MINUS, PLUS, 5, 2, 3.0 + 2 * LIN_TOL, true},
      {1, 1, PLUS, PLUS, 5, 2, 1e6, false},                {1, 1, PLUS, MINUS, 3, 3, 3.0, false},
      {1, 1, PLUS, UNDECIDED, 5, 2, 1.0, true},            {1, 4, MINUS, MINUS, 5, 2, 100.0, false},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderSphereDistance c(options, test.value);
    place(c, test.m0, test.m1, test.o0, test.o1, test.rA, test.rB, 8.0);
    EXPECT_EQ(test.inconsistent, c.isInconsistent(tolerances)) << test.m0 << test.m1 << test.o0 << test.o1;
  }
  // The same arrangement as in the first row, with a value far above the radius of 2. It is
  // accepted because a solve may still change the bound variable.
  QNT3DConCylinderSphereDistance bound(options, 100.0);
  bound.setVariable(0, variable(100.0));
  place(bound, 2, 1, MINUS, NONE, 5, 2, 8.0);
  EXPECT_FALSE(bound.isInconsistent(tolerances));
}

TEST_F(CylinderSphereDistance, BothModelsHoldInEveryBranchWithoutHelpPoints) {
  struct Case {
    char const* branch;
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    double rA, rB;
    bool freeA, freeB, bound;
    double D;  // where the constraint holds for the value 1
    bool startHolds;  // no slack of a non-negative quantity, which starts off its equation
  };
  // Each D makes the measured distance 1, as in 3 - 2 for the axis inside a sphere of radius 3, or
  // 4 - 5 + 2 for the cylinder across the sphere. The discrepancy is checked before any solve, so
  // a new row must be placed as exactly.
  const Case cases[] = {
      {"axis and centre", 2, 2, NONE, NONE, 5, 2, false, false, false, 1.0, true},
      {"axis and centre, variable", 0, 2, NONE, NONE, 5, 2, false, false, true, 1.0, true},
      {"axis outside the sphere", 2, 1, PLUS, NONE, 5, 2, false, false, false, 3.0, true},
      {"axis inside the sphere", 2, 1, MINUS, NONE, 5, 3, false, false, false, 2.0, true},
      {"centre inside the cylinder, variable", 1, 2, NONE, MINUS, 4, 2, false, false, true, 3.0, true},
      {"axis outside a free sphere", 2, 1, PLUS, NONE, 5, 2, false, true, false, 3.0, true},
      {"centre inside a free cylinder, variable", 1, 2, NONE, MINUS, 4, 2, true, false, true, 3.0, false},
      {"apart", 1, 1, PLUS, PLUS, 5, 2, false, false, false, 8.0, true},
      {"interpenetrating", 1, 1, MINUS, MINUS, 5, 2, false, false, false, 6.0, true},
      {"sphere inside the cylinder", 1, 1, MINUS, PLUS, 5, 2, false, false, false, 2.0, true},
      {"sphere across the cylinder's surface", 1, 1, PLUS, MINUS, 5, 2, false, false, false, 4.0, true},
      {"apart, variable", 1, 1, PLUS, PLUS, 5, 2, false, false, true, 8.0, true},
      {"sphere inside, variable", 1, 1, MINUS, PLUS, 5, 2, false, false, true, 2.0, true},
      {"apart, free sphere", 1, 1, PLUS, PLUS, 5, 2, false, true, false, 8.0, true},
      {"interpenetrating, free radii, variable", 1, 1, MINUS, MINUS, 5, 2, true, true, true, 6.0, false},
      {"cylinder across the sphere, free cylinder", 1, 1, MINUS, PLUS, 2, 5, true, false, false, 4.0, true},
      // The larger holds the smaller: the distance narrows the axis distance.
      {"sphere inside, free sphere", 1, 1, MINUS, PLUS, 5, 2, false, true, false, 2.0, true},
      {"cylinder inside the sphere, free sphere, variable", 1, 1, PLUS, MINUS, 2, 5, false, true, true, 2.0, false},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.branch);
    QNT3DConCylinderSphereDistance c(options, 1.0);
    if (test.bound) c.setVariable(0, variable(1.0));
    place(c, test.m0, test.m1, test.o0, test.o1, test.rA, test.rB, test.D, !test.freeA, !test.freeB);
    // Scaled and plain alike.
    ASSERT_TRUE(generatesSoundly(c, true));
    // The plain form comes last, so it is the one whose residuals vanishesAtStart looks at.
    ASSERT_TRUE(generatesSoundly(c));
    if (test.startHolds) {
      EXPECT_TRUE(vanishesAtStart());
    }
    EXPECT_NEAR(0.0, c.calcDiscrepancy(tolerances), 1e-6);
    // The displaced copy starts 0.3 too far out and 0.2 sideways, with a bound variable at 1.2
    // instead of 1. The sideways part turns the direction from the axis to the centre, so a solve
    // that only corrected along X would not be enough.
    QNT3DConCylinderSphereDistance moved(options, 1.0);
    if (test.bound) moved.setVariable(0, variable(1.2));
    place(moved, test.m0, test.m1, test.o0, test.o1, test.rA, test.rB, test.D + 0.3, !test.freeA, !test.freeB,
          0.2 * Y);
    EXPECT_LE(solvedDiscrepancy(moved), 1.0);
  }
}

// Help points carried by fixed bodies, at the ends of the segment that the value measures.
TEST_F(CylinderSphereDistance, BothModelsWithHelpPoints) {
  struct Case {
    char const* branch;
    bool help0, help1;
    QNTMeasureMode m0, m1;
    bool bound;
    double value;  // for the centre 8 from the axis, radii 5 and 2
  };
  // The values are the lengths between the seeded points at 5 and 6 from the axis and the centre
  // at 8: 6 - 5 = 1 between the points, 8 - 5 = 3 to the centre and 6 to the axis.
  const Case cases[] = {
      {"both help points", true, true, 1, 1, false, 1.0},
      {"both help points, variable", true, true, 1, 1, true, 1.0},
      {"cylinder's point to the centre", true, false, 1, 2, false, 3.0},
      {"cylinder's point to the surface", true, false, 1, 1, false, 1.0},
      {"cylinder's point to the surface, variable", true, false, 1, 1, true, 1.0},
      {"sphere's point to the axis", false, true, 2, 1, false, 6.0},
      {"sphere's point to the surface", false, true, 1, 1, false, 1.0},
      {"sphere's point to the surface, variable", false, true, 1, 1, true, 1.0},
  };
  // The rigid sets belong to the fixture, so fixing them once before the loop holds for each row.
  rigidSet(0).setFixed(1);
  rigidSet(1).setFixed(1);
  for (Case const& test : cases) {
    SCOPED_TRACE(test.branch);
    QNT3DConCylinderSphereDistance c(options, test.value);
    if (test.bound) c.setVariable(0, variable(test.value));
    place(c, test.m0, test.m1, PLUS, PLUS, 5, 2, 8.0);
    // Seeding comes after the arguments are bound and before the equations are generated, because
    // the residuals are expected to vanish at the start point, which includes the help points.
    c.calcHelpParam(tolerances);
    c.setUseHelpPoint(0, test.help0);
    c.setUseHelpPoint(1, test.help1);
    ASSERT_TRUE(generatesSoundly(c));
    EXPECT_TRUE(vanishesAtStart());
    EXPECT_NEAR(0.0, c.calcDiscrepancy(tolerances), 1e-6);
    // The help point's own unknowns come first, where the solve reads it back.
    EXPECT_TRUE(near(Math3Point(system->getStartPoint(firstReserved), system->getStartPoint(firstReserved + 1),
                                system->getStartPoint(firstReserved + 2)),
                     c.getHelpPoint(test.help0 ? 0 : 1), 1e-9));
  }
}

TEST_F(CylinderSphereDistance, NoEquationsForWhatTheModesCannotMeasure) {
  struct Case {
    bool help0, help1;
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
  };
  // Mode 4 is refused against a surface with and without a help point, and mode 3 on the
  // cylinder's side likewise. Two surfaces need both orientations set, and UNDECIDED stops the
  // generation even from axis to centre, where NONE is accepted.
  const Case cases[] = {{false, false, 1, 4, PLUS, PLUS},    {false, false, 1, 1, PLUS, NONE},
                        {false, false, 2, 2, UNDECIDED, NONE}, {true, false, 1, 4, PLUS, PLUS},
                        {false, true, 3, 1, PLUS, PLUS}};
  rigidSet(0).setFixed(1);
  rigidSet(1).setFixed(1);
  for (Case const& test : cases) {
    QNT3DConCylinderSphereDistance c(options, 1.0);
    place(c, test.m0, test.m1, test.o0, test.o1, 5, 2, 8.0);
    c.setUseHelpPoint(0, test.help0);
    c.setUseHelpPoint(1, test.help1);
    EXPECT_FALSE(generate(c)) << test.help0 << test.help1 << test.m0 << test.m1;
  }
}

// The centre on the axis for a zero value: three equations over the line parameter.
TEST_F(CylinderSphereDistance, ZeroFromTheAxisPutsTheCentreOnIt) {
  QNT3DConCylinderSphereDistance c(options, 0.0);
  place(c, 2, 2, NONE, NONE, 5, 2, 0.0);
  // At zero distance the direction from the axis to the centre is undefined, and so is the
  // derivative of the distance. Tying the three coordinates of the centre to a point on the axis
  // avoids that; here this point is 0.7 above O.
  ASSERT_TRUE(generatesSoundly(c));
  EXPECT_EQ(3, equations());
  EXPECT_TRUE(vanishesAtStart());
}

class CylinderSphereDistanceReduced : public SurfaceReducedFixture {};

TEST_F(CylinderSphereDistanceReduced, TheCentreTheValuePlusTheMeasuredRadiiFromTheAxis) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    bool help;
    double D;
    bool made;
  };
  // The first four distances are the value plus the measured radii: 1, 5 + 1 = 6, 1 + 2 = 3 and 5
  // + 1 + 2 = 8. The pair {1, 4} is accepted here, although the full model refuses it for two set
  // orientations. An orientation on the axis's side against the sphere's surface rules the reduced
  // form out, and so does a help point, even at a distance that would fit.
  const Case cases[] = {
      {2, 2, PLUS, MINUS, false, 1.0, true}, {1, 2, PLUS, NONE, false, 6.0, true},
      {0, 1, NONE, PLUS, false, 3.0, true},  {1, 1, NONE, NONE, false, 8.0, true},
      {1, 4, NONE, NONE, false, 1.0, true},  {2, 1, PLUS, NONE, false, 3.0, false},
      {1, 1, NONE, NONE, true, 8.0, false},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderSphereDistance c(options, 1.0);
    c.setMMode(0, test.m0);
    c.setMMode(1, test.m1);
    c.setOrient(0, test.o0);
    c.setOrient(1, test.o1);
    c.setUseHelpPoint(1, test.help);
    bind(c, cylinder(O, Z, 5.0, true, 0), sphere(O + test.D * X, 2.0, true, 0));
    if (test.made)
      EXPECT_TRUE(addsWhatItCounts(c)) << test.m0 << test.m1;
    else
      EXPECT_FALSE(c.DOFRRGenEquations(data)) << test.m0 << test.m1;
  }
}

// The reduced model puts a bound variable's value in place of the whole axis distance: only
// the axis against the centre may follow it, a measured surface would lose its radius.
TEST_F(CylinderSphereDistanceReduced, ABoundVariableOnlyFromAxisToCentre) {
  struct Case {
    QNTMeasureMode m0, m1;
    double D;
    bool made;
  };
  // The positions fit the value in each row, so only the measured surfaces can cause the refusals.
  const Case cases[] = {{2, 2, 1.0, true}, {1, 2, 6.0, false}, {0, 1, 3.0, false}, {1, 1, 8.0, false}};
  for (Case const& test : cases) {
    QNT3DConCylinderSphereDistance c(options, 1.0);
    QNT3DIntVariable w(options, 1.0, 0, -1);
    c.setVariable(0, &w);
    c.setMMode(0, test.m0);
    c.setMMode(1, test.m1);
    bind(c, cylinder(O, Z, 5.0, true, 0), sphere(O + test.D * X, 2.0, true, 0));
    int const before = equations();
    EXPECT_EQ(test.made, c.DOFRRGenEquations(data)) << test.m0 << test.m1;
    // A refusal must leave the shared system as it was, while the accepted pair adds exactly one
    // equation.
    EXPECT_EQ(test.made ? 1 : 0, equations() - before) << test.m0 << test.m1;
  }
}

}  // namespace
