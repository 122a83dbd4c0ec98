/*
 * Checks the constraint that gives one sphere's radius a value, held either in the constraint or
 * in a variable bound to it. The tests follow that value from the setter through the discrepancy
 * to the single equation on a free radius, and then solve and measure again. A fixed radius has
 * nothing to solve for, so the builder only accepts or refuses it, and the reduced model has no
 * form of this constraint.
 */
#include "constraints/QNT3DConSphereRadius.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const SPHERE_RADIUS_C(1, -2, 0.5);

// The value is 3.0 throughout, so a sphere of radius 3.5 is off by 0.5.
class SphereRadius : public SurfaceFixture {
protected:
  SphereRadius() : c(options, 3.0) {}
  QNT3DConSphereRadius c;
};

TEST_F(SphereRadius, FactoryCountersAndConstants) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_SPHERE_RADIUS, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConSphereRadius*>(made.get()));
  EXPECT_EQ(79, static_cast<int>(made->type()));
  EXPECT_STREQ("SphereRadius", made->stype());
  // A constraint from the factory starts at 0.0, unlike the fixture's, which is constructed with
  // 3.0.
  EXPECT_EQ(0.0, made->getParam(0));
  EXPECT_EQ(before + 1, c.nObjects());
  made.reset();
  EXPECT_EQ(before, c.nObjects());
  EXPECT_EQ(1u, c.getNbOfArguments());
  EXPECT_EQ(1u, c.getNbOfParameters());
  EXPECT_TRUE(c.isDimensional());
  EXPECT_TRUE(c.whiteBoxVariableIsPositive());
  EXPECT_EQ(0u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(0u, c.DOFRREqsNumber(tolerances, 0));
  // No sphere is bound yet, and 2.0 stands for what cannot be measured.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_EQ(-1, c.idxAxis());
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(Math3Vector(1, 0, 0));
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

// In linear tolerances, so that 1.0 is the limit of a held radius.
TEST_F(SphereRadius, DiscrepancyIsInLinearTolerances) {
  ASSERT_TRUE(c.setArg(0u, sphere(SPHERE_RADIUS_C, 3.5)));
  // The radius is off by 0.5, so the result is 50 at a tolerance of 1e-2 and 0.5 at a tolerance of
  // 1.0, where the radius already counts as held.
  for (double linTol : {1e-4, 1e-2, 1.0})
    EXPECT_DOUBLE_EQ(0.5 / linTol, c.calcDiscrepancy(QNT3DTolerances(linTol, ANG_TOL)));
}

TEST_F(SphereRadius, TheVariableCarriesTheValueThatBothReadStored) {
  QNT3DIntVariable* w = variable(4.0);
  // Once bound, the variable's 4.0 takes the place of the 3.0 from the constructor, and setParam
  // writes through to the variable.
  c.setVariable(0, w);
  EXPECT_EQ(1u, c.getVarsCount());
  EXPECT_EQ(4.0, c.getParam(0));
  EXPECT_TRUE(c.setParam(0, 3.25));
  EXPECT_EQ(3.25, w->value());
  // There is one parameter, so index 1 is refused on writing, reads as 0.0 and has no variable.
  EXPECT_FALSE(c.setParam(1, 1.0));
  EXPECT_EQ(0.0, c.getParam(1));
  EXPECT_EQ(nullptr, static_cast<QNT3DGeomIntConstraint const&>(c).getVariable(1));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  // The copy refers to the same variable and not to a duplicate, which is why it reads the 3.25
  // set through the original.
  EXPECT_EQ(w, static_cast<QNT3DGeomIntConstraint const&>(*copy).getVariable(0));
  EXPECT_EQ(3.25, copy->getParam(0));
}

// One linear equation on the radius unknown, never normalised; a fixed radius has no unknown
// and is only compared.
TEST_F(SphereRadius, EquationOnTheFreeRadiusComparisonOfAFixedOne) {
  struct Case {
    double radius;
    bool fixed, normalise, generated;
    int equations;
  };
  // The two fixed radii lie on either side of the tolerance: half a tolerance off is accepted
  // without any equation, two tolerances off makes the builder fail.
  const Case cases[] = {
      {3.5, false, false, true, 1},
      {3.5, false, true, true, 1},
      {3.0 + 0.5 * LIN_TOL, true, false, true, 0},
      {3.0 + 2 * LIN_TOL, true, false, false, 0},
  };
  for (Case const& test : cases) {
    QNT3DConSphereRadius constraint(options, 3.0);
    ASSERT_TRUE(constraint.setArg(0u, sphere(SPHERE_RADIUS_C, test.radius, test.fixed)));
    SCOPED_TRACE(test.radius);
    EXPECT_EQ(test.generated, generate(constraint, false, test.normalise));
    // A refused row has no model to look at, and an accepted fixed radius has no equation to
    // solve, so both stop early.
    if (!test.generated) continue;
    EXPECT_EQ(test.equations, equations());
    if (test.equations == 0) continue;
    // 3.5 - 3.0 is 0.5 in both normalise rows, which shows that the equation is not scaled.
    EXPECT_DOUBLE_EQ(0.5, residual(0, startPoint()));
    EXPECT_TRUE(derivativesHold(startPoint()));
    EXPECT_EQ(0, solveAndApply());
    // Measured with a tolerance of 1e-9, so the solved radius has to be within 1e-9 of 3.0, much
    // closer than the usual limit asks.
    EXPECT_LE(constraint.calcDiscrepancy(QNT3DTolerances(1e-9, ANG_TOL)), 1.0);
  }
}

TEST_F(SphereRadius, TextFormCarriesTheValue) {
  QNT3DObjIntSphere* s = sphere(SPHERE_RADIUS_C, 3.0);
  s->setName(QNTString("s1"));
  c.setName(QNTString("r"));
  ASSERT_TRUE(c.setArg(0u, s));
  EXPECT_EQ("SphereRadius: r (s1) = 3", writtenForm(c));
}

class SphereRadiusReduced : public ReducedFixture {};

TEST_F(SphereRadiusReduced, NoReducedForm) {
  QNT3DConSphereRadius c(options, 3.0);
  // The radius matches the value exactly, so the refusal comes from the missing reduced form and
  // not from a mismatch.
  ASSERT_TRUE(c.setArg(0u, sphere(SPHERE_RADIUS_C, 3.0, true, 0)));
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(0, equations());
}

}  // namespace
