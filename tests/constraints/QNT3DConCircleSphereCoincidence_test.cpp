#include "constraints/QNT3DConCircleSphereCoincidence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "constraints/QNT3DConPairCodes.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const C(1, -2, 0.5);
Math3Vector const N = unit(Math3Vector(2, 1, -2));
Math3Vector const ACROSS = unit(Math3Vector(1, -2, 0));  // orthogonal to N

class CircleSphereCoincidence : public SurfaceFixture {
protected:
  // A circle of radius r in set 0 whose centre lies `along` from C on its axis, off by `off`
  // across it, and a sphere of radius R about C in set 1.
  void place(QNT3DConCircleSphereCoincidence& c, double r, double R, double along, double off = 0.0,
             bool freeCircleRadius = false) {
    bind(c, circle(C + along * N + off * ACROSS, N, r, 0, freeCircleRadius), sphere(C, R));
    c.calcHelpParam(tolerances);
  }
};

TEST_F(CircleSphereCoincidence, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CIRCLE_SPHERE_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCircleSphereCoincidence*>(made.get()));
  EXPECT_STREQ("CircleSphereCoincidence", made->stype());
  EXPECT_FALSE(made->isDimensional());
  EXPECT_FALSE(made->isInconsistent(tolerances));
}

// A caller-level coincidence or tangency of a circle (kind 6) with a sphere (kind 8) or a
// cylinder (kind 7) converts into a class that the factory makes.
TEST_F(CircleSphereCoincidence, CallerLevelPairsReachTheFactory) {
  struct Case {
    int kind;
    QNT3DGeomConstraint::ConstraintType QNT3DConPairCodes::Row::*code;
    QNT3DGeomConstraint::ConstraintType want;
  };
  typedef QNT3DGeomConstraint G;
  typedef QNT3DConPairCodes::Row R;
  const Case cases[] = {{8, &R::coincidence, G::CON_CIRCLE_SPHERE_COINCIDENCE},
                        {8, &R::tangency, G::CON_CIRCLE_SPHERE_TANGENCY},
                        {7, &R::coincidence, G::CON_CIRCLE_CYLINDER_COINCIDENCE}};
  for (Case const& test : cases) {
    QNT3DConPairCodes::Row const* row = QNT3DConPairCodes::of(6, test.kind);
    ASSERT_NE(nullptr, row) << test.kind;
    EXPECT_EQ(test.want, row->*test.code);
    std::unique_ptr<QNT3DGeomIntConstraint> made(QNT3DCreateGeomIntConstraint(row->*test.code, options));
    ASSERT_NE(nullptr, made) << test.want;
    EXPECT_EQ(test.want, made->type());
  }
}

TEST_F(CircleSphereCoincidence, DiscrepancyAndHelpPointSeeds) {
  QNT3DConCircleSphereCoincidence c(options);
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  place(c, 3.0, 5.0, 4.0 + 2.0 * LIN_TOL);
  EXPECT_NEAR(1.6, c.calcDiscrepancy(tolerances), 1e-3);  // sqrt(D^2 + r^2) - R = 0.8 D-error
  EXPECT_TRUE(near(c.getHelpPoint(1), C + 5.0 * N, 1e-10));
  double const seeded = (c.getHelpPoint(0) - (C + (4.0 + 2.0 * LIN_TOL) * N)).getNorm();
  EXPECT_NEAR(3.0, seeded, 1e-10);
  // A normal across the line of the centres cannot be judged.
  QNT3DConCircleSphereCoincidence skew(options);
  bind(skew, circle(C + 4.0 * ACROSS, N, 3.0, 0), sphere(C, 5.0));
  EXPECT_EQ(2.0, skew.calcDiscrepancy(tolerances));
  // Concentric: no angle test, only the radii.
  QNT3DConCircleSphereCoincidence concentric(options);
  bind(concentric, circle(C, ACROSS, 5.0, 0), sphere(C, 5.0));
  EXPECT_NEAR(0.0, concentric.calcDiscrepancy(tolerances), 1e-9);
  // A circle larger than its sphere by 2 linTol: the radius term alone.
  QNT3DConCircleSphereCoincidence larger(options);
  bind(larger, circle(C, N, 5.0 + 2.0 * LIN_TOL, 0), sphere(C, 5.0));
  EXPECT_NEAR(2.0, larger.calcDiscrepancy(tolerances), 1e-6);
}

TEST_F(CircleSphereCoincidence, LayoutsAreSoundAndZeroWhereSatisfied) {
  struct Case {
    char const* name;
    double r;
    bool help0, help1, freeRadius;
    unsigned int reserved;
    int equations;
  };
  // Point on axis (3) + distance (1); equal fixed radii: coincidence (3); help point 1 adds its
  // rigid-set place (3) and circle membership (2); help point 0 its place and the join (6).
  const Case cases[] = {{"fixed radii", 3.0, false, false, false, 1, 4},
                        {"equal radii", 5.0, false, false, false, 1, 6},
                        {"free circle radius", 3.0, false, false, true, 1, 4},
                        {"help point 0 alone is not used", 3.0, true, false, false, 1, 4},
                        {"help point 1", 3.0, false, true, false, 4, 9},
                        {"both help points", 3.0, true, true, false, 7, 15}};
  for (Case const& test : cases) {
    for (bool normalise : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (normalise ? " normalised" : ""));
      QNT3DConCircleSphereCoincidence c(options);
      c.setUseHelpPoint(0, test.help0);
      c.setUseHelpPoint(1, test.help1);
      place(c, test.r, 5.0, std::sqrt(25.0 - test.r * test.r), 0.0, test.freeRadius);
      // Help points in a rigid set need it placed; fixed sets keep them where they are.
      rigidSet(0).setFixed(test.help1);
      rigidSet(1).setFixed(test.help1);
      ASSERT_TRUE(generatesSoundly(c, normalise));
      EXPECT_EQ(test.reserved, reserved);
      EXPECT_EQ(test.equations, equations());
      // The refinement puts help point 1 on the sphere's pole towards the circle, off the
      // circle, so only the layouts without it hold at their start.
      if (!test.help1) {
        EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-6);
        EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-9);
      }
      rigidSet(0).setFixed(0);
      rigidSet(1).setFixed(0);
    }
  }
}

// A circle of radius 3 on a sphere of radius 5 ends with its centre 4 from the sphere's centre
// along its axis; with equal radii the centres meet.
TEST_F(CircleSphereCoincidence, SolvedCircleSitsAtItsHeightOnTheSphere) {
  struct Case {
    double r, height;
    bool normalise;
  };
  const Case cases[] = {{3.0, 4.0, false}, {3.0, 4.0, true}, {5.0, 0.0, true}};
  for (Case const& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.r << test.normalise);
    QNT3DConCircleSphereCoincidence c(options);
    place(c, test.r, 5.0, 3.2, 0.4);
    EXPECT_GT(c.calcDiscrepancy(tolerances), 1.0);
    EXPECT_LE(solvedDiscrepancy(c, test.normalise), 1.0);
    Math3Vector const offset = c.getArg(0)->point() - c.getArg(1)->point();
    EXPECT_NEAR(test.height, offset.getNorm(), 1e-6);
    EXPECT_NEAR(0.0, (offset ^ N).getNorm(), 1e-6);
  }
}

class CircleSphereCoincidenceReduced : public SurfaceReducedFixture {};

// The reduced model asks for the centres' distance itself (4 for radii 3 and 5), not its square.
TEST_F(CircleSphereCoincidenceReduced, CentreOnTheAxisAtTheDistanceOfTheRadii) {
  QNT3DConCircleSphereCoincidence c(options);
  bind(c, circle(C + 4.0 * N, N, 3.0, 0), sphere(C, 5.0, true, 0));
  EXPECT_TRUE(addsWhatItCounts(c));
  c.setUseHelpPoint(1, 1);
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  QNT3DConCircleSphereCoincidence larger(options);
  bind(larger, circle(C, N, 5.0 + 2.0 * LIN_TOL, 0), sphere(C, 5.0, true, 0));
  EXPECT_FALSE(larger.DOFRRGenEquations(data));
}

}  // namespace
