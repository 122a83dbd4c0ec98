/*
 * Exercises the tangency of a cylinder and a sphere, from the bare object the factory makes up to
 * solved models. Tests with geometry put the sphere's centre at distance D from the cylinder's
 * axis, so an outside contact means D = rA + rB and an inside one D = rA - rB. In the full models
 * orientation 0 carries the kind of contact, MINUS outside and PLUS inside, until a help point is
 * in use; then the sphere's orientation decides, as it does for the reduced equations.
 * Discrepancies are lengths divided by the linear tolerance, so a value up to 1.0 means the
 * contact is met.
 */
#include "constraints/QNT3DConCylinderSphereTangency.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const O(1, -2, 0.5);
Math3Vector const Z(0, 0, 1);
// The unit vector is (0.6, 0.8, 0), so a shift along it changes two coordinates at once while D
// stays the plain distance from the axis.
Math3Vector const X = unit(Math3Vector(3, 4, 0));
Math3Vector const Y = unit(Z ^ X);

constexpr QNTOrientation NONE = 0, UNDECIDED = 1, PLUS = 2, MINUS = 3;

class CylinderSphereTangency : public SurfaceFixture {
protected:
  // The cylinder of radius rA on the z axis through O, the sphere's centre D from it.
  void place(QNT3DConCylinderSphereTangency& c, QNTOrientation o0, QNTOrientation o1, double rA, double rB, double D,
             Math3Vector const& offset = Math3Vector(0, 0, 0)) {
    c.setOrient(0, o0);
    c.setOrient(1, o1);
    // The 0.7 along Z slides the sphere along the axis and leaves its distance from the axis at D;
    // only an offset across the axis, such as one along Y, changes that distance.
    bind(c, cylinder(O, Z, rA, true, 0), sphere(O + D * X + 0.7 * Z + offset, rB, true, 1));
  }
};

TEST_F(CylinderSphereTangency, FactoryCountersAndConstants) {
  // The counter is static and shared by all objects of the class, so the test compares it with its
  // earlier value instead of a fixed number.
  int const before = QNT3DConCylinderSphereTangency::_nCylSphTangency;
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CYLINDER_SPHERE_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCylinderSphereTangency*>(made.get()));
  EXPECT_EQ(42, static_cast<int>(made->type()));
  EXPECT_STREQ("CylinderSphereTangency", made->stype());
  EXPECT_EQ(before + 1, QNT3DConCylinderSphereTangency::_nCylSphTangency);
  EXPECT_FALSE(made->isDimensional());
  EXPECT_FALSE(made->isInconsistent(tolerances));
  EXPECT_EQ(1u, made->DOFRREqsNumber(tolerances, 0));
  // No surface is bound yet. The result is then the plain value 2.0, not a length over the
  // tolerance, and the same value comes back below for an undecided contact.
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
  QNTOrientation o0 = 0, o1 = 0;
  EXPECT_FALSE(made->calcOrientations(o0, o1, tolerances));
  // Two set orientations settle the contact even without geometry: equal signs mean outside, so
  // PLUS and PLUS turn orientation 0 into MINUS.
  o0 = PLUS;
  o1 = PLUS;
  EXPECT_TRUE(made->calcOrientations(o0, o1, tolerances));
  EXPECT_EQ(MINUS, o0);
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(Math3Vector(1, 0, 0));
  EXPECT_FALSE(made->calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

TEST_F(CylinderSphereTangency, KindOfContactFromTheGeometryOrFromTwoSetOrientations) {
  struct Case {
    QNTOrientation stored0, stored1;
    double rA, rB, D;
    QNTOrientation o0;
  };
  // Unless both orientations are set, the distance decides and a stored sign in slot 0 is
  // overwritten: radii 2 and 5 at D 5.5 give MINUS although PLUS was stored. With both set, the
  // geometry is ignored: PLUS and MINUS give PLUS even at D 7.0, where the surfaces touch from
  // outside. A centre exactly on the cylinder's surface, D 5.0 with rA 5, counts as inside.
  const Case cases[] = {
      {NONE, NONE, 5, 2, 7.5, MINUS},    {UNDECIDED, PLUS, 5, 2, 3.0, PLUS}, {PLUS, NONE, 2, 5, 5.5, MINUS},
      {PLUS, MINUS, 5, 2, 7.0, PLUS},    {MINUS, MINUS, 5, 2, 3.0, MINUS},   {NONE, NONE, 5, 2, 5.0, PLUS},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderSphereTangency c(options);
    place(c, test.stored0, test.stored1, test.rA, test.rB, test.D);
    QNTOrientation o0 = test.stored0, o1 = test.stored1;
    EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.o0, o0) << test.stored0 << test.stored1 << " D " << test.D;
    // Only orientation 0 is rewritten; the sphere's comes back as it was passed in.
    EXPECT_EQ(test.stored1, o1);
  }
}

TEST_F(CylinderSphereTangency, HelpPointsFaceEachOther) {
  QNT3DConCylinderSphereTangency c(options);
  place(c, NONE, NONE, 5, 2, 8.0);
  c.calcHelpParam(tolerances);
  // The sphere's point lies on the side towards the axis, at 8.0 - 2 = 6.0, and the cylinder's on
  // the same ray at its radius 5.0, which leaves a gap of 1.0 between them.
  EXPECT_TRUE(near(c.getHelpPoint(1), O + 6.0 * X + 0.7 * Z, 1e-9));
  EXPECT_TRUE(near(c.getHelpPoint(0), O + 5.0 * X + 0.7 * Z, 1e-9));
  // A centre on the axis falls back to the axis direction.
  QNT3DConCylinderSphereTangency onAxis(options);
  // At D 0 there is no direction from the axis to the centre. The point is taken along Z instead,
  // at 0.7 + 2 = 2.7 above O.
  place(onAxis, NONE, NONE, 5, 2, 0.0);
  onAxis.calcHelpParam(tolerances);
  EXPECT_TRUE(near(onAxis.getHelpPoint(1), O + 2.7 * Z, 1e-9));
}

TEST_F(CylinderSphereTangency, DiscrepancyByKindOfContact) {
  struct Case {
    QNTOrientation o0, o1;
    bool help0, help1;
    double rA, rB, D, expected;
  };
  // The expected length is the distance of D from the tangent position: PLUS at D 3.5 misses 5 - 2
  // = 3 by 0.5. An undecided orientation and the unlisted value 4 both give 2.0. In the help point
  // rows MINUS for the sphere at D 7.0 measures against the inside position 3, hence 4.0, although
  // orientation 0 says outside.
  const Case cases[] = {
      {MINUS, NONE, false, false, 5, 2, 7.0, 0.0},
      {PLUS, NONE, false, false, 5, 2, 3.0, 0.0},
      {NONE, NONE, false, false, 5, 2, 3.0, 0.0},
      {PLUS, NONE, false, false, 5, 2, 3.5, 0.5 / LIN_TOL},
      // Radii equal inside: the centre on the axis.
      {PLUS, NONE, false, false, 4, 4, 0.25, 0.25 / LIN_TOL},
      {UNDECIDED, NONE, false, false, 5, 2, 7.0, 2.0},
      {4, NONE, false, false, 5, 2, 7.0, 2.0},
      // With help points the sphere's orientation decides: '-' inside.
      {PLUS, PLUS, true, true, 5, 2, 7.0, 0.0},
      {PLUS, MINUS, true, false, 5, 2, 3.0, 0.0},
      {MINUS, NONE, false, true, 5, 2, 7.0, 0.0},
      {MINUS, MINUS, false, true, 5, 2, 7.0, 4.0 / LIN_TOL},
      {MINUS, UNDECIDED, true, true, 5, 2, 7.0, 2.0},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderSphereTangency c(options);
    place(c, test.o0, test.o1, test.rA, test.rB, test.D);
    // The help points are computed from the bound geometry before their use is switched on, so
    // they agree with the layout being measured.
    c.calcHelpParam(tolerances);
    c.setUseHelpPoint(0, test.help0);
    c.setUseHelpPoint(1, test.help1);
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6) << test.o0 << test.o1 << " D " << test.D;
  }
}

TEST_F(CylinderSphereTangency, BothModelsHoldForEveryLayout) {
  struct Case {
    char const* layout;
    QNTOrientation o0, o1;
    bool help0, help1;
    double rA, rB, D;
    unsigned int reserved;
  };
  // The help points' bodies hold still: the help points are constants of their rigid sets.
  rigidSet(0).setFixed(1);
  rigidSet(1).setFixed(1);
  // The last column is the number of variables the constraint asks to reserve. It depends on which
  // help points are used, not on the side of contact, except that equal radii inside need just 1.
  const Case cases[] = {
      {"outside", MINUS, NONE, false, false, 5, 2, 7.0, 4},
      {"inside", PLUS, NONE, false, false, 5, 2, 3.0, 4},
      {"as wide inside: the centre on the axis", PLUS, NONE, false, false, 4, 4, 0.0, 1},
      {"both help points", MINUS, PLUS, true, true, 5, 2, 7.0, 10},
      {"both help points inside", PLUS, MINUS, true, true, 5, 2, 3.0, 10},
      {"the cylinder's help point", MINUS, PLUS, true, false, 5, 2, 7.0, 7},
      {"the sphere's help point", MINUS, PLUS, false, true, 5, 2, 7.0, 11},
      {"the sphere's help point inside", PLUS, MINUS, false, true, 5, 2, 3.0, 11},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.layout);
    QNT3DConCylinderSphereTangency c(options);
    place(c, test.o0, test.o1, test.rA, test.rB, test.D);
    // Both help points at the contact, on the far side of an inner sphere's centre.
    c.setHelpPoint(0, O + test.rA * X + 0.7 * Z);
    // Outside the contact is at 7 - 2 = 5 and inside at 3 + 2 = 5, so both points sit at rA along
    // X and the model's start already satisfies its equations.
    c.setHelpPoint(1, O + test.rA * X + 0.7 * Z);
    c.setUseHelpPoint(0, test.help0);
    c.setUseHelpPoint(1, test.help1);
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances));
    // Scaled and plain alike.
    ASSERT_TRUE(generatesSoundly(c, true));
    ASSERT_TRUE(generatesSoundly(c));
    EXPECT_TRUE(vanishesAtStart());
    EXPECT_NEAR(0.0, c.calcDiscrepancy(tolerances), 1e-6);
    // Solving from a displaced start is tried only without help points, since the points set above
    // belong to the undisturbed layout.
    if (test.help0 || test.help1) continue;
    QNT3DConCylinderSphereTangency moved(options);
    // The start is wrong by 0.3 along X and 0.2 along Y, so the solver has to correct the distance
    // from a centre that is off the X ray too.
    place(moved, test.o0, test.o1, test.rA, test.rB, test.D + 0.3, 0.2 * Y);
    EXPECT_LE(solvedDiscrepancy(moved), 1.0);
  }
}

// An inner sphere as wide as the cylinder: its centre on the axis, three equations.
TEST_F(CylinderSphereTangency, AsWideInsideIsTheCentreOnTheAxis) {
  QNT3DConCylinderSphereTangency c(options);
  place(c, PLUS, NONE, 4, 4, 0.0);
  ASSERT_TRUE(generatesSoundly(c));
  EXPECT_EQ(3, equations());
  EXPECT_EQ(1u, usedReserved());
}

// The fixed cylinder carries the contact point; the sphere moves along the contact's normal
// until it touches there.
TEST_F(CylinderSphereTangency, TheSphereFollowsAContactPointOnAFixedCylinder) {
  rigidSet(0).setFixed(1);
  QNT3DConCylinderSphereTangency c(options);
  // This first constraint is already tangent and serves only to yield the contact point at 5 along
  // X, which the displaced one takes over.
  place(c, MINUS, PLUS, 5, 2, 7.0);
  c.calcHelpParam(tolerances);
  c.setUseHelpPoint(0, 1);
  QNT3DConCylinderSphereTangency moved(options);
  // The sphere starts 0.3 too far out, and its PLUS orientation asks for an outside contact
  // because a help point is in use.
  place(moved, MINUS, PLUS, 5, 2, 7.3);
  moved.setHelpPoint(0, c.getHelpPoint(0));
  moved.setUseHelpPoint(0, 1);
  EXPECT_LE(solvedDiscrepancy(moved), 1.0);
}

TEST_F(CylinderSphereTangency, UndecidedContactBlocksItsEquations) {
  struct Case {
    QNTOrientation o0, o1;
    bool help, full;
  };
  // An undecided sphere matters only when its orientation is consulted: without a help point PLUS
  // in slot 0 is enough, and with one the same pair produces no equations.
  const Case cases[] = {
      {UNDECIDED, PLUS, false, false},
      {PLUS, UNDECIDED, false, true},
      {PLUS, UNDECIDED, true, false},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderSphereTangency c(options);
    place(c, test.o0, test.o1, 5, 2, 3.0);
    c.setUseHelpPoint(1, test.help);
    EXPECT_EQ(test.full, generate(c)) << test.o0 << test.o1 << test.help;
  }
}

class CylinderSphereTangencyReduced : public SurfaceReducedFixture {};

TEST_F(CylinderSphereTangencyReduced, TheSpheresOrientationChoosesTheContact) {
  struct Case {
    QNTOrientation o1;
    bool help;
    double D;
    bool made;
  };
  // Orientation 0 is left unset here. An unset sphere counts as outside and MINUS as inside;
  // UNDECIDED or a help point in use makes the generation fail.
  const Case cases[] = {{NONE, false, 7.0, true},     {PLUS, false, 7.0, true}, {MINUS, false, 3.0, true},
                        {UNDECIDED, false, 3.0, false}, {NONE, true, 7.0, false}};
  for (Case const& test : cases) {
    QNT3DConCylinderSphereTangency c(options);
    c.setOrient(1, test.o1);
    c.setUseHelpPoint(0, test.help);
    bind(c, cylinder(O, Z, 5.0, true, 0), sphere(O + test.D * X, 2.0, true, 0));
    if (test.made)
      EXPECT_TRUE(addsWhatItCounts(c)) << test.o1;
    else
      EXPECT_FALSE(c.DOFRRGenEquations(data)) << test.o1;
  }
}

}  // namespace
