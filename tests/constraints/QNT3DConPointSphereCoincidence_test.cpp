/*
 * Checks the constraint that puts a point on a sphere, with a fixed or a free radius and with or
 * without a help point on the surface. The help point must be seeded by calcHelpParam before
 * generation, because its three coordinates become extra unknowns that start from that seed. The
 * layouts are then solved from a violated start and measured again. The reduced model takes the
 * constraint only without a help point.
 */
#include "constraints/QNT3DConPointSphereCoincidence.h"

#include <gtest/gtest.h>

#include <memory>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const C(1, -2, 0.5);
// The direction (2, 1, -2) has length 3 before scaling and lies along no axis, so a projection
// along it cannot be mistaken for the fallback along x.
Math3Vector const OUT = unit(Math3Vector(2, 1, -2));

class PointSphereCoincidence : public SurfaceFixture {
protected:
  PointSphereCoincidence() : c(options) {}
  QNT3DConPointSphereCoincidence c;
};

TEST_F(PointSphereCoincidence, FactoryMakesIt) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_SPHERE_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPointSphereCoincidence*>(made.get()));
  EXPECT_STREQ("PointSphereCoincidence", made->stype());
  EXPECT_FALSE(made->isDimensional());
}

TEST_F(PointSphereCoincidence, DiscrepancyAndHelpPointSeed) {
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  // The point lies 3 tolerances outside the surface, which gives a discrepancy of 3.
  bind(c, point(C + (10.0 + 3 * LIN_TOL) * OUT), sphere(C, 10.0));
  EXPECT_NEAR(3.0, c.calcDiscrepancy(tolerances), 1e-6);
  c.calcHelpParam(tolerances);  // seeded though not used
  EXPECT_TRUE(near(c.getHelpPoint(1), C + 10.0 * OUT, 1e-10));
  QNT3DConPointSphereCoincidence atCentre(options);
  bind(atCentre, point(C), sphere(C, 10.0));
  atCentre.calcHelpParam(tolerances);
  // At the centre no radial direction exists, so the x axis is used: from (1, -2, 0.5) the help
  // point lands at (11, -2, 0.5).
  EXPECT_TRUE(near(atCentre.getHelpPoint(1), C + Math3Vector(10, 0, 0)));
}

TEST_F(PointSphereCoincidence, LayoutsHoldAfterSolving) {
  struct Case {
    bool help;
    bool fixed;
    double radius;
    int equations;
    unsigned int reserved;
  };
  // A fixed radius of zero leaves only the centre, so one distance equation becomes three
  // coordinate equations. A help point brings 3 unknowns and raises the count from 1 to 4, whether
  // the radius is fixed or free.
  const Case cases[] = {{false, true, 10.0, 1, 0},
                        {false, true, 0.0, 3, 0},
                        {false, false, 10.0, 1, 0},
                        {true, true, 10.0, 4, 3},
                        {true, false, 10.0, 4, 3}};
  for (Case const& test : cases) {
    QNT3DConPointSphereCoincidence constraint(options);
    constraint.setUseHelpPoint(1, test.help);
    // The point starts 0.5 outside the surface, so the solver has real work to do. With radius 0
    // that means 0.5 from the centre.
    bind(constraint, point(C + (test.radius + 0.5) * OUT), sphere(C, test.radius, test.fixed));
    constraint.calcHelpParam(tolerances);
    ASSERT_TRUE(generatesSoundly(constraint, true)) << test.help << test.fixed << test.radius;
    EXPECT_EQ(test.equations, equations());
    EXPECT_EQ(test.reserved, reserved);
    if (test.help) {
      // The help point starts at the point's radial projection onto the sphere.
      std::vector<double> const x = startPoint();
      EXPECT_TRUE(
          near(Math3Point(x[firstReserved], x[firstReserved + 1], x[firstReserved + 2]), C + test.radius * OUT, 1e-10));
    }
    // A discrepancy of at most 1.0 means that the solved geometry is within one tolerance.
    EXPECT_LE(solvedDiscrepancy(constraint), 1.0) << test.help << test.fixed << test.radius;
  }
}

class PointSphereCoincidenceReduced : public SurfaceReducedFixture {};

TEST_F(PointSphereCoincidenceReduced, OneDistanceWithoutHelp) {
  QNT3DConPointSphereCoincidence c(options);
  bind(c, point(C + 10.0 * OUT, 0), sphere(C, 10.0, true, 0));
  EXPECT_TRUE(addsWhatItCounts(c));
  // The same constraint, with its arguments still bound, is refused as soon as the help point is
  // used.
  c.setUseHelpPoint(1, 1);
  EXPECT_FALSE(c.DOFRRGenEquations(data));
}

}  // namespace
