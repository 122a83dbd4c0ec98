/*
 * Checks the tangency constraint between a plane and a sphere, which behaves like a signed
 * distance of one radius from the plane to the centre. The cartesian tests place a sphere of
 * radius 10 at e along the normal and look at discrepancy, side detection, reserved unknowns and
 * the solved position. In the reduced model the constraint acts as a link, so there the test
 * expects no equations.
 */
#include "constraints/QNT3DConPlaneSphereTangency.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const Q(1, -2, 0.5);
Math3Vector const N = unit(Math3Vector(1, 2, 2));

class PlaneSphereTangency : public SurfaceFixture {};

TEST_F(PlaneSphereTangency, FactoryMakesItAsALink) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_PLANE_SPHERE_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPlaneSphereTangency*>(made.get()));
  EXPECT_STREQ("PlaneSphereTangency", made->stype());
  EXPECT_EQ(3, made->DOFRRWeight());
}

TEST_F(PlaneSphereTangency, DiscrepancyAndOrientations) {
  struct Case {
    QNTOrientation o1;
    double e;
    double expected;
  };
  // Side 2 wants the centre at +10, so e = -10 misses by 20, given in units of LIN_TOL. An
  // undecided side returns 2 even for a sphere that touches the plane.
  const Case cases[] = {{2, 10.0, 0.0}, {3, -10.0, 0.0}, {0, -10.0, 0.0}, {2, -10.0, 20.0 / LIN_TOL}, {1, 10.0, 2.0}};
  for (Case const& test : cases) {
    QNT3DConPlaneSphereTangency c(options);
    c.setOrient(1, test.o1);
    bind(c, plane(Q, N, 0), sphere(Q + test.e * N, 10.0));
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected)) << test.o1;
    QNTOrientation o0 = 1, o1 = 1;
    EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
    // The side is read from the geometry, not from the orientation set above: the fourth case sets
    // 2 but gets 3. o0 stays at the 1 passed in.
    EXPECT_EQ(test.e > 0 ? 2 : 3, o1);
    EXPECT_EQ(1, o0);
  }
}

TEST_F(PlaneSphereTangency, LayoutsHoldAfterSolving) {
  struct Case {
    QNTOrientation o1;
    bool help;
    unsigned int reserved;
  };
  const Case cases[] = {{2, false, 0}, {3, false, 0}, {0, false, 1}, {2, true, 15}, {3, true, 15}};
  for (Case const& test : cases) {
    QNT3DConPlaneSphereTangency c(options);
    c.setOrient(1, test.o1);
    c.setUseHelpPoint(1, test.help);
    rigidSet(1).setFixed(1);
    // The sphere starts half a unit away from contact, so solving has to close a real gap.
    bind(c, plane(Q, N, 0), sphere(Q + (test.o1 == 3 ? -10.5 : 10.5) * N, 10.0));
    c.calcHelpParam(tolerances);
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(c)) << test.o1 << test.help;
    if (test.help) { EXPECT_EQ(1.0, startPoint()[firstReserved + 3]); }
    EXPECT_LE(solvedDiscrepancy(c), 1.0) << test.o1 << test.help;
  }
  QNT3DConPlaneSphereTangency undecided(options);
  // Without a decided side no layout applies, and generation must report failure.
  undecided.setOrient(1, 1);
  bind(undecided, plane(Q, N, 0), sphere(Q, 10.0));
  EXPECT_FALSE(generate(undecided));
}

class PlaneSphereTangencyReduced : public SurfaceReducedFixture {};

// The reduced model places the two sets through the link; the class itself adds nothing.
TEST_F(PlaneSphereTangencyReduced, NoEquationOfItsOwn) {
  QNT3DConPlaneSphereTangency c(options);
  bind(c, plane(Q, N, 0), sphere(Q + 10.0 * N, 10.0, true, 0));
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(0, equations());
}

}  // namespace
