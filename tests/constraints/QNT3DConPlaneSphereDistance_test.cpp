/*
 * Checks the distance constraint between a plane and a sphere against positions whose answer can
 * be worked out by hand. After the factory check, a test gives a constraint its target distance,
 * measure mode and orientations, then binds a plane through Q with normal N and a sphere whose
 * centre lies at a signed distance e along N. It then compares the discrepancy, the orientations,
 * the number of reserved unknowns or the state after solving. Where help parameters are needed
 * they are computed after binding, because they depend on the bound geometry. A second fixture
 * covers the reduced model.
 */
#include "constraints/QNT3DConPlaneSphereDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

// Q is off the origin and N = (1/3, 2/3, 2/3) is parallel to no axis, so a mistake in one
// component can show up. ALONG is perpendicular to N, since 2 - 2 + 0 = 0.
Math3Point const Q(1, -2, 0.5);
Math3Vector const N = unit(Math3Vector(1, 2, 2));       // the plane's normal
Math3Vector const ALONG = unit(Math3Vector(2, -1, 0));  // in the plane

class PlaneSphereDistance : public SurfaceFixture {};

TEST_F(PlaneSphereDistance, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_PLANE_SPHERE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPlaneSphereDistance*>(made.get()));
  EXPECT_STREQ("PlaneSphereDistance", made->stype());
}

// A sphere of radius 10, its centre at e from the plane.
TEST_F(PlaneSphereDistance, DiscrepancyBySidesAndMode) {
  // Mode 1 measures to the sphere's surface, mode 2 to its centre. o0 selects the outer (2) or
  // inner (3) measurement, o1 the side of the plane: 2 along N, 3 against it, 0 either. Inner with
  // e = -7 gives -7 + 10 = 3; outer with e = -13 gives 13 - 10 = 3. In mode 2, e = -3 on side 2
  // misses by 3 - (-3) = 6, reported in units of LIN_TOL.
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation o0, o1;
    double value;
    double e;
    double expected;
  };
  // An undecided side (o1 = 1) yields the fixed value 2 even though 13 - 10 matches the target,
  // and mode 4 yields QNTDoubleMax.
  const Case cases[] = {{1, 3, 2, 3.0, -7.0, 0.0},  {1, 2, 2, 3.0, 13.0, 0.0},
                        {1, 2, 3, 3.0, -13.0, 0.0}, {1, 0, 0, 3.0, 7.0, 0.0},
                        {2, 0, 3, 3.0, -3.0, 0.0},  {2, 0, 2, 3.0, -3.0, 6.0 / LIN_TOL},
                        {1, 2, 1, 3.0, 13.0, 2.0},  {4, 2, 2, 3.0, 13.0, QNTDoubleMax}};
  for (Case const& test : cases) {
    QNT3DConPlaneSphereDistance c(options, test.value);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.o0);
    c.setOrient(1, test.o1);
    // The shift along ALONG is parallel to the plane and must not change the measured distance.
    bind(c, plane(Q, N, 0), sphere(Q + test.e * N + 3.0 * ALONG, 10.0));
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected)) << test.e;
  }
}

// A help point on the '-' side lies at -d from the plane, as does the sphere's nearest point.
TEST_F(PlaneSphereDistance, HelpPointMeasuredOnItsSide) {
  struct Case {
    QNTOrientation o1;
    double e;
    double expected;
  };
  // In the last case the nearest point is at -12 + 10 = -2 while side 2 wants +2, hence 4 /
  // LIN_TOL.
  const Case cases[] = {{3, -12.0, 0.0}, {2, 12.0, 0.0}, {0, -12.0, 0.0}, {2, -12.0, 4.0 / LIN_TOL}};
  for (Case const& test : cases) {
    QNT3DConPlaneSphereDistance c(options, 2.0);
    c.setMMode(1, 1);
    c.setOrient(0, 2);
    c.setOrient(1, test.o1);
    c.setUseHelpPoint(1, 1);
    bind(c, plane(Q, N, 0), sphere(Q + test.e * N, 10.0));
    c.calcHelpParam(tolerances);
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-6 * (1 + test.expected)) << test.o1 << test.e;
  }
}

TEST_F(PlaneSphereDistance, OrientationsFromTheCurrentGeometry) {
  struct Case {
    QNTMeasureMode mode;
    double e;
    QNTOrientation o0, o1;
  };
  // A centre within LIN_TOL of the plane has no side, so o1 is 0. With |e| below the radius, o0 is
  // 3 and o1 is the side opposite the centre: e = 5 puts the measured point at 5 - 10 = -5. In
  // mode 2 o0 keeps the 1 passed in.
  const Case cases[] = {{1, 0.5 * LIN_TOL, 3, 0}, {1, 5.0, 3, 3}, {1, -5.0, 3, 2},         {1, 12.0, 2, 2},
                        {1, -12.0, 2, 3},         {2, 5.0, 1, 2}, {2, 0.5 * LIN_TOL, 1, 0}};
  for (Case const& test : cases) {
    QNT3DConPlaneSphereDistance c(options, 2.0);
    c.setMMode(1, test.mode);
    bind(c, plane(Q, N, 0), sphere(Q + test.e * N, 10.0));
    QNTOrientation o0 = 1, o1 = 1;
    EXPECT_TRUE(c.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.o0, o0) << test.mode << " " << test.e;
    EXPECT_EQ(test.o1, o1) << test.mode << " " << test.e;
  }
}

TEST_F(PlaneSphereDistance, LayoutsHoldAfterSolving) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation o0, o1;
    bool fixed;
    bool help;
    bool bound;
    double e;
    unsigned int reserved;
  };
  // A fixed radius with a known side reserves nothing; a free radius or a help point takes three
  // unknowns, and o1 = 0 adds one more. A bound variable does not change these counts.
  const Case cases[] = {
      {1, 2, 2, true, false, false, 12.5, 0},  {1, 3, 2, true, false, false, -6.5, 0},
      {1, 2, 0, true, false, false, 12.5, 1},  {2, 0, 3, true, false, false, -2.5, 0},
      {2, 0, 2, true, false, true, 2.5, 0},    {1, 2, 2, false, false, false, 12.5, 3},
      {1, 3, 2, false, false, false, -6.5, 3}, {1, 0, 0, false, false, true, 12.5, 4},
      {1, 2, 2, true, true, false, 12.5, 3},   {1, 2, 3, true, true, true, -12.5, 3},
      {1, 2, 0, true, true, false, 12.5, 4},
  };
  for (Case const& test : cases) {
    QNT3DConPlaneSphereDistance c(options, 2.0);
    c.setMMode(1, test.mode);
    c.setOrient(0, test.o0);
    c.setOrient(1, test.o1);
    c.setUseHelpPoint(1, test.help);
    if (test.bound) c.setVariable(0, variable(2.3));
    rigidSet(1).setFixed(1);
    bind(c, plane(Q, N, 0), sphere(Q + test.e * N, 10.0, test.fixed));
    c.calcHelpParam(tolerances);
    EXPECT_EQ(test.reserved, c.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(c)) << test.mode << test.o0 << test.o1 << test.fixed << test.help << test.bound;
    // The discrepancy is in units of the tolerance, so 1.0 means the solved position is just
    // within it.
    EXPECT_LE(solvedDiscrepancy(c), 1.0) << test.mode << test.o0 << test.o1 << test.fixed << test.help << test.bound;
  }
}

// The centre below the plane measured to the far point: the square that keeps the distance
// non-negative starts from the magnitude, not at an overflowing value.
TEST_F(PlaneSphereDistance, FreeRadiusInsideStartsFromTheMagnitude) {
  QNT3DConPlaneSphereDistance c(options, 3.0);
  c.setMMode(1, 1);
  c.setOrient(0, 3);
  c.setOrient(1, 2);
  bind(c, plane(Q, N, 0), sphere(Q - 4.0 * N, 10.0, false));
  ASSERT_TRUE(generatesSoundly(c));
  std::vector<double> const x = startPoint();
  EXPECT_NEAR(-4.0, x[firstReserved], 1e-12);                         // the centre's signed distance
  EXPECT_NEAR(std::sqrt(4.0 / LIN_TOL), x[firstReserved + 1], 1e-9);  // its square root over lt
}

TEST_F(PlaneSphereDistance, InconsistentOnlyInsideWithAFixedRadius) {
  // The inner distance is the radius minus the centre's distance from the plane, so it cannot
  // exceed 10. Half a tolerance above that is still accepted, two are not.
  for (double value : {10 + 0.5 * LIN_TOL, 10 + 2 * LIN_TOL}) {
    QNT3DConPlaneSphereDistance c(options, value);
    c.setMMode(1, 1);
    c.setOrient(0, 3);
    bind(c, plane(Q, N, 0), sphere(Q, 10.0));
    EXPECT_EQ(value > 10 + LIN_TOL, c.isInconsistent(tolerances)) << value;
  }
}

class PlaneSphereDistanceReduced : public SurfaceReducedFixture {};

TEST_F(PlaneSphereDistanceReduced, OneSignedDistance) {
  struct Case {
    QNTMeasureMode mode;
    QNTOrientation o1;
    double e;
  };
  const Case cases[] = {{1, 2, 12.0}, {1, 3, -12.0}, {1, 0, -12.0}, {2, 2, 2.0}, {0, 0, -2.0}};
  for (Case const& test : cases) {
    QNT3DConPlaneSphereDistance c(options, 2.0);
    c.setMMode(1, test.mode);
    c.setOrient(1, test.o1);
    bind(c, plane(Q, N, 0), sphere(Q + test.e * N, 10.0, true, 0));
    EXPECT_TRUE(addsWhatItCounts(c)) << test.mode << test.o1;
  }
}

}  // namespace
