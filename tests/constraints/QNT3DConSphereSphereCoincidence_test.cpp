/*
 * Checks the constraint that makes two spheres the same: centres together and radii equal. Whether
 * each radius is free or fixed steers the outcome, since a free radius brings an equation of its
 * own while two fixed ones are merely compared and may be refused. The full model is solved and
 * measured again, and the single move has the undragged sphere take the other's centre. The
 * reduced model is left with the three centre equations, provided that the radii agree within the
 * tolerance.
 */
#include "constraints/QNT3DConSphereSphereCoincidence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CircleConstraintTestSupport.h"
#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const COIN_C(1, -2, 0.5);
// About 0.54 long and nonzero in all three coordinates, so each of the centre equations has
// something to close.
Math3Vector const COIN_OFF(0.3, -0.2, 0.4);

class SphereSphereCoincidence : public SurfaceFixture {
protected:
  SphereSphereCoincidence() : c(options) {}
  QNT3DConSphereSphereCoincidence c;
};

TEST_F(SphereSphereCoincidence, FactoryCountersAndConstants) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_SPHERE_SPHERE_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConSphereSphereCoincidence*>(made.get()));
  EXPECT_EQ(71, static_cast<int>(made->type()));
  EXPECT_STREQ("SphereSphereCoincidence", made->stype());
  EXPECT_EQ(before + 1, c.nObjects());
  made.reset();
  EXPECT_EQ(before, c.nObjects());
  // Weight, priority and the count of three are fixed answers, given here before any sphere is
  // bound.
  EXPECT_EQ(3, c.DOFRRWeight());
  EXPECT_EQ(0, c.DOFRRPriority());
  EXPECT_EQ(3u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(0u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(generate(c));
}

TEST_F(SphereSphereCoincidence, DiscrepancyIsTheLargerOfCentreAndRadius) {
  struct Case {
    double offset, radius;
    double expected;
  };
  // The larger error counts, not a sum: with the centres 4 tolerances apart and the radii 2 apart
  // the result is 4, neither 6 nor sqrt(20). A radius that is too small counts like one that is
  // too large.
  const Case cases[] = {{3 * LIN_TOL, 2.0, 3.0}, {0.0, 2.0 + 5 * LIN_TOL, 5.0}, {4 * LIN_TOL, 2.0 - 2 * LIN_TOL, 4.0}};
  for (Case const& test : cases) {
    QNT3DConSphereSphereCoincidence constraint(options);
    bind(constraint, sphere(COIN_C, 2.0, true, 0), sphere(COIN_C + test.offset * unit(COIN_OFF), test.radius));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6) << test.offset << " " << test.radius;
  }
}

TEST_F(SphereSphereCoincidence, OnlyTwoFixedRadiiApartAreInconsistent) {
  struct Case {
    double radius;
    bool fixedA, fixedB, inconsistent;
  };
  // Fixed radii half a tolerance apart still agree, two tolerances apart they do not. With one
  // radius free even 2.0 against 3.0 is consistent, because the free one can take the other's
  // value.
  const Case cases[] = {{2.0 + 2 * LIN_TOL, true, true, true},
                        {2.0 + 0.5 * LIN_TOL, true, true, false},
                        {3.0, false, true, false},
                        {3.0, true, false, false}};
  for (Case const& test : cases) {
    QNT3DConSphereSphereCoincidence constraint(options);
    bind(constraint, sphere(COIN_C, 2.0, test.fixedA, 0), sphere(COIN_C, test.radius, test.fixedB));
    EXPECT_EQ(test.inconsistent, constraint.isInconsistent(tolerances)) << test.radius;
  }
}

// A free radius takes the other's (free ones each other's), then the three centres; two fixed
// radii only compare.
TEST_F(SphereSphereCoincidence, EquationsByFreeRadiiAndTheirSolution) {
  struct Case {
    bool fixedA, fixedB;
    double radiusB;
    bool made;
    int equations;
  };
  // Four equations are one for the radii and three for the centres; two fixed radii that agree
  // leave the three. Two fixed radii of 2.0 and 2.5 can never agree, so nothing is built.
  const Case cases[] = {{false, false, 2.5, true, 4},
                        {false, true, 2.5, true, 4},
                        {true, false, 2.5, true, 4},
                        {true, true, 2.0 + 0.5 * LIN_TOL, true, 3},
                        {true, true, 2.5, false, 0}};
  for (Case const& test : cases) {
    for (bool normalise : {false, true}) {
      QNT3DConSphereSphereCoincidence constraint(options);
      QNT3DObjIntSphere* a = sphere(COIN_C, 2.0, test.fixedA, 0);
      QNT3DObjIntSphere* b = sphere(COIN_C + COIN_OFF, test.radiusB, test.fixedB);
      bind(constraint, a, b);
      SCOPED_TRACE(::testing::Message() << test.fixedA << test.fixedB << normalise);
      if (!test.made) {
        // The refusal is all there is to check in this row, as there is no model to solve.
        EXPECT_FALSE(generate(constraint, false, normalise));
        continue;
      }
      ASSERT_TRUE(generatesSoundly(constraint, normalise));
      EXPECT_EQ(test.equations, equations());
      EXPECT_LE(solvedDiscrepancy(constraint, normalise), 1.0);
      // A fixed radius stays as it was.
      if (test.fixedA) {
        // Compared exactly: a fixed radius is no unknown, so the solution must not touch it even
        // by a rounding error.
        EXPECT_EQ(2.0, a->radius());
      }
      if (test.fixedB) {
        EXPECT_EQ(test.radiusB, b->radius());
      }
    }
  }
}

TEST_F(SphereSphereCoincidence, TheFollowerTakesTheDraggedCentre) {
  QNT3DTransformation const drags[] = {translation(Math3Vector(0.5, -1, 2)), turnAboutZ(0.4, Math3Vector(1, 0, 0))};
  for (unsigned int i = 0; i < 2; ++i) {
    for (QNT3DTransformation const& drag : drags) {
      QNT3DConSphereSphereCoincidence constraint(options);
      // The spheres coincide at the start, so whatever is off afterwards comes from the drag and
      // the follower's move. Each of the two is dragged in turn.
      bind(constraint, sphere(COIN_C, 2.0, true, 0), sphere(COIN_C, 2.0));
      EXPECT_LE(afterMove(constraint, i, drag, tolerances), 1.0) << i;
    }
  }
  QNT3DTransformation out;
  // The fixture's constraint has no spheres bound, so there is no follower to move.
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &drags[0], out, tolerances));
}

TEST_F(SphereSphereCoincidence, TextForm) {
  QNT3DGeomIntObject* a = sphere(COIN_C, 2.0, true, 0);
  QNT3DGeomIntObject* b = sphere(COIN_C, 2.0);
  a->setName(QNTString("s1"));
  b->setName(QNTString("s2"));
  c.setName(QNTString("c3"));
  bind(c, a, b);
  // Code 2 is written as [+] and code 3 as [-]; the alignment has its own sign after the bracket.
  c.setOrient(0, 2);
  c.setOrient(1, 3);
  c.setAlignment(2);
  EXPECT_EQ("SphereSphereCoincidence: c3 (s1 [+], s2 [-]) [+]", writtenForm(c));
}

class SphereSphereCoincidenceReduced : public SurfaceReducedFixture {};

TEST_F(SphereSphereCoincidenceReduced, TheCentresWhenTheRadiiAgree) {
  QNT3DConSphereSphereCoincidence c(options);
  // The radii differ by half a tolerance and the centres agree, so the three equations hold
  // although the spheres are not exactly equal.
  bind(c, sphere(COIN_C, 2.0, true, 0), sphere(COIN_C, 2.0 + 0.5 * LIN_TOL, true, 0));
  EXPECT_TRUE(addsWhatItCounts(c));
  QNT3DConSphereSphereCoincidence across(options);
  // Across sets 0 and 1 the spheres start COIN_OFF apart, so the derivatives are compared off the
  // solution.
  bind(across, sphere(COIN_C, 2.0, true, 0), sphere(COIN_C + COIN_OFF, 2.0, true, 1));
  EXPECT_TRUE(addsWhatItCounts(across, false));
  // The count runs on over the constraints generated into the same data, so the refusal is checked
  // against the count just before it and not against 0.
  int const before = equations();
  QNT3DConSphereSphereCoincidence apart(options);
  bind(apart, sphere(COIN_C, 2.0, true, 0), sphere(COIN_C, 2.0 + 2 * LIN_TOL, true, 0));
  EXPECT_FALSE(apart.DOFRRGenEquations(data));
  EXPECT_EQ(before, equations());
}

}  // namespace
