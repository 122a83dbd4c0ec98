/*
 * Checks that two parallel cylinders touch, either one inside the other with the axes |r0 - r1|
 * apart or side by side with the axes r0 + r1 apart. The first orientation selects the contact,
 * PLUS for inside and MINUS for outside, and NONE leaves it to the nearer one. The tests bind
 * cylinders at a chosen axis distance and check that choice, the discrepancy, the generated
 * equations with their solution, the move of a partner during a drag, and the reduced model.
 */
#include "constraints/QNT3DConCylinderCylinderTangency.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const O(1, -2, 0.5);
Math3Vector const Z(0, 0, 1);
Math3Vector const X = unit(Math3Vector(3, 4, 0));
Math3Vector const Y = unit(Z ^ X);

constexpr QNTOrientation NONE = 0, UNDECIDED = 1, PLUS = 2, MINUS = 3;

// Both radii are bound as fixed, so a solve can reach the contact only by moving the axes.
class CylinderCylinderTangency : public SurfaceFixture {
protected:
  // Cylinder 0 on the z axis through O, cylinder 1 parallel with its axis a away along X.
  void place(QNT3DConCylinderCylinderTangency& c, QNTOrientation o0, QNTOrientation o1, double r0, double r1, double a,
             Math3Vector const& offset = Math3Vector(0, 0, 0)) {
    c.setOrient(0, o0);
    c.setOrient(1, o1);
    bind(c, cylinder(O, Z, r0, true, 0), cylinder(O + a * X + offset, Z, r1, true, 1));
  }
};

TEST_F(CylinderCylinderTangency, FactoryCountersAndConstants) {
  int const before = QNT3DConCylinderCylinderTangency::_nCylCylTangency;
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CYLINDER_CYLINDER_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCylinderCylinderTangency*>(made.get()));
  EXPECT_EQ(41, static_cast<int>(made->type()));
  EXPECT_STREQ("CylinderCylinderTangency", made->stype());
  EXPECT_EQ(before + 1, QNT3DConCylinderCylinderTangency::_nCylCylTangency);
  EXPECT_EQ(8u, made->CMGetVarNum(false, tolerances));
  EXPECT_EQ(1u, made->DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
  // Without arguments the discrepancy reports the unmeasurable 2.0, yet the constraint is not
  // called inconsistent: there is no value here that could be impossible.
  EXPECT_FALSE(made->isInconsistent(tolerances));
  QNTOrientation o0 = NONE, o1 = NONE;
  EXPECT_FALSE(made->calcOrientations(o0, o1, tolerances));
}

TEST_F(CylinderCylinderTangency, KindOfContactInTheFirstOrientation) {
  struct Case {
    QNTOrientation stored0, stored1;
    double r0, r1, a;
    QNTOrientation o0;
  };
  // Radii 5 and 2 touch at 3 and 7. A distance of 6 gives MINUS even over a single stored PLUS,
  // and the tie at 5 goes to PLUS. When both orientations are set the position no longer decides:
  // equal ones give MINUS although a = 3 is the inside contact, and different ones give PLUS
  // although a = 7 is the outside one.
  const Case cases[] = {
      {NONE, NONE, 5, 2, 3.0, PLUS},  {UNDECIDED, NONE, 5, 2, 7.0, MINUS}, {PLUS, NONE, 2, 5, 6.0, MINUS},
      {PLUS, PLUS, 5, 2, 3.0, MINUS}, {PLUS, MINUS, 5, 2, 7.0, PLUS},      {NONE, NONE, 5, 2, 5.0, PLUS},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderTangency c(options);
    place(c, test.stored0, test.stored1, test.r0, test.r1, test.a);
    QNTOrientation o0 = test.stored0, o1 = test.stored1;
    EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.o0, o0) << test.stored0 << test.stored1 << " a " << test.a;
    // The kind of contact is written to the first orientation only; the second must come back as
    // it went in.
    EXPECT_EQ(test.stored1, o1);
  }
}

TEST_F(CylinderCylinderTangency, DiscrepancyByKindOfContact) {
  struct Case {
    QNTOrientation o0;
    double a, expected;
  };
  // A set orientation is held to its own contact: PLUS at a = 7 is 7 - 3 = 4 off, although the
  // outside contact is met exactly. NONE measures to the nearer contact, so both 3 and 7 give
  // zero. UNDECIDED and the unknown code 4 return the unmeasurable 2.0.
  const Case cases[] = {{PLUS, 3.0, 0.0},  {MINUS, 7.0, 0.0}, {NONE, 3.0, 0.0}, {NONE, 7.0, 0.0},
                        {PLUS, 7.0, 4.0 / LIN_TOL}, {MINUS, 7.5, 0.5 / LIN_TOL}, {UNDECIDED, 3.0, 2.0}, {4, 3.0, 2.0}};
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderTangency c(options);
    place(c, test.o0, NONE, 5, 2, test.a);
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6) << test.o0 << " a " << test.a;
  }
}

TEST_F(CylinderCylinderTangency, BothModelsHoldInsideAndOutside) {
  struct Case {
    QNTOrientation o0;
    double r0, r1, a;
  };
  // The second row swaps the radii, since the inside contact must not depend on which cylinder is
  // the larger.
  const Case cases[] = {{PLUS, 5, 2, 3.0}, {PLUS, 2, 5, 3.0}, {MINUS, 5, 2, 7.0}, {NONE, 5, 2, 7.0}};
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderTangency c(options);
    place(c, test.o0, NONE, test.r0, test.r1, test.a);
    // Scaled and plain alike.
    ASSERT_TRUE(generatesSoundly(c, true)) << test.o0;
    ASSERT_TRUE(generatesSoundly(c));
    EXPECT_TRUE(vanishesAtStart()) << test.o0;
    QNT3DConCylinderCylinderTangency moved(options);
    // The start is 0.4 too far and 0.3 sideways. From a = 7 that makes about 7.41, still nearer to
    // 7 than to 3, so the NONE row keeps aiming at the outside contact.
    place(moved, test.o0, NONE, test.r0, test.r1, test.a + 0.4, 0.3 * Y);
    EXPECT_LE(solvedDiscrepancy(moved), 1.0) << test.o0;
  }
  QNT3DConCylinderCylinderTangency undecided(options);
  // The axes are exactly at the inside contact, so the missing equations are due to the undecided
  // orientation alone.
  place(undecided, UNDECIDED, NONE, 5, 2, 3.0);
  EXPECT_FALSE(generate(undecided));
}

// The dragged cylinder's partner keeps the current axis distance.
TEST_F(CylinderCylinderTangency, MoveKeepsTheAxisDistance) {
  QNT3DConCylinderCylinderTangency c(options);
  place(c, MINUS, NONE, 5, 2, 7.0);
  QNT3DTransformation const drag = translation(Math3Vector(1.5, 0.5, 0));
  QNT3DTransformation out;
  ASSERT_TRUE(c.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
  Math3Point const moved0 = drag * O, moved1 = out * (O + 7.0 * X);
  // Measuring from a point to a line leaves the partner free to slide along Z. The translation
  // does not turn cylinder 0, so Z is still the direction of its moved axis.
  EXPECT_NEAR(7.0, QNT3DCalcPointLineDistance(moved1, moved0, Z), 1e-9);
}

class CylinderCylinderTangencyReduced : public SurfaceReducedFixture {};

TEST_F(CylinderCylinderTangencyReduced, TheContactThatTheGeometryIsNearer) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0;
    double a;
    bool made;
  };
  // Each row is in exact contact, 5 - 2 = 3 or 5 + 2 = 7, so the refusals come from the modes: 0
  // and 2 are accepted, while 1 on the second cylinder or 4 on the first is not.
  const Case cases[] = {{0, 0, PLUS, 3.0, true},  {0, 0, MINUS, 7.0, true}, {2, 0, NONE, 7.0, true},
                        {0, 1, PLUS, 3.0, false}, {4, 0, NONE, 3.0, false}};
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderTangency c(options);
    c.setMMode(0, test.m0);
    c.setMMode(1, test.m1);
    c.setOrient(0, test.o0);
    bind(c, cylinder(O, Z, 5.0, true, 0), cylinder(O + test.a * X, Z, 2.0, true, 0));
    if (test.made)
      EXPECT_TRUE(addsWhatItCounts(c)) << test.m0 << test.m1 << test.o0;
    else
      EXPECT_FALSE(c.DOFRRGenEquations(data)) << test.m0 << test.m1 << test.o0;
  }
}

}  // namespace
