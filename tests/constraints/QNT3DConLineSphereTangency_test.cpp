#include "constraints/QNT3DConLineSphereTangency.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const C(1, -2, 0.5);
Math3Vector const W = unit(Math3Vector(1, 2, 2));
Math3Vector const ACROSS = unit(Math3Vector(2, -1, 0));  // orthogonal to W

class LineSphereTangency : public SurfaceFixture {};

TEST_F(LineSphereTangency, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_LINE_SPHERE_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConLineSphereTangency*>(made.get()));
  EXPECT_STREQ("LineSphereTangency", made->stype());
}

// A line cutting the sphere is (R - e) / lt off, never negative.
TEST_F(LineSphereTangency, DiscrepancyAndHelpPointSeed) {
  QNT3DConLineSphereTangency c(options);
  // Without arguments the answer is a fixed 2.0, above the limit of 1 that counts as satisfied.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  bind(c, line(C + 6.0 * ACROSS, W, 0), sphere(C, 10.0));
  EXPECT_NEAR(4.0 / LIN_TOL, c.calcDiscrepancy(tolerances), 1e-6);
  c.calcHelpParam(tolerances);
  EXPECT_TRUE(near(c.getHelpPoint(1), Math3Point()));  // not used: not seeded
  c.setUseHelpPoint(1, 1);
  c.calcHelpParam(tolerances);
  // The seed lies on the sphere, towards the line: 10 from the centre, although the line itself
  // passes at 6.
  EXPECT_TRUE(near(c.getHelpPoint(1), C + 10.0 * ACROSS, 1e-10));
}

TEST_F(LineSphereTangency, LayoutsHoldAfterSolving) {
  for (bool help : {false, true}) {
    QNT3DConLineSphereTangency c(options);
    c.setUseHelpPoint(1, help);
    rigidSet(1).setFixed(1);
    bind(c, line(C + 10.7 * ACROSS, W, 0), sphere(C, 10.0));
    c.calcHelpParam(tolerances);
    EXPECT_EQ(help ? 5u : 4u, c.CMGetVarNum(false, tolerances));
    ASSERT_TRUE(generatesSoundly(c, true)) << help;
    if (help) {
      std::vector<double> const x = startPoint();
      // The help point's coordinates are the first three reserved unknowns and start from the
      // seed, so calcHelpParam must run before generating.
      EXPECT_TRUE(
          near(Math3Point(x[firstReserved], x[firstReserved + 1], x[firstReserved + 2]), c.getHelpPoint(1), 1e-10));
    }
    EXPECT_LE(solvedDiscrepancy(c), 1.0) << help;
  }
}

class LineSphereTangencyReduced : public SurfaceReducedFixture {};

TEST_F(LineSphereTangencyReduced, OneDistanceWithoutHelp) {
  QNT3DConLineSphereTangency c(options);
  bind(c, line(C + 10.0 * ACROSS, W, 0), sphere(C, 10.0, true, 0));
  EXPECT_TRUE(addsWhatItCounts(c));
  c.setUseHelpPoint(1, 1);
  // The reduced form has no layout for a help point and declines.
  EXPECT_FALSE(c.DOFRRGenEquations(data));
}

}  // namespace
