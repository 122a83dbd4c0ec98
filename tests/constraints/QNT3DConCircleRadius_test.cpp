/*
 * Checks the circle radius constraint on its own: the object the factory builds, its discrepancy,
 * its value stored or carried by a variable, the equation it writes, and its lack of a reduced
 * form. The fixture's constraint has value 3.0 and no circle bound, so each test binds the circle
 * it needs. Most circles are 0.5 too large, which makes the expected numbers easy to follow.
 */
#include "constraints/QNT3DConCircleRadius.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

class CircleRadius : public ConstraintFixture {
protected:
  CircleRadius() : c(options, 3.0) {}
  QNT3DConCircleRadius c;
};

TEST_F(CircleRadius, FactoryCountersAndConstants) {
  // The count covers all objects of the class, so it can be read through c although the factory
  // makes another one.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CIRCLE_RADIUS, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCircleRadius*>(made.get()));
  EXPECT_EQ(77, static_cast<int>(made->type()));
  EXPECT_STREQ("CircleRadius", made->stype());
  EXPECT_EQ(before + 1, c.nObjects());
  EXPECT_EQ(1u, c.getNbOfArguments());
  EXPECT_TRUE(c.isDimensional());
  EXPECT_TRUE(c.whiteBoxVariableIsPositive());
  EXPECT_EQ(0u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(0u, c.DOFRREqsNumber(tolerances, 0));
  // With no circle bound the discrepancy is the fixed value 2.0, above the limit of 1.0, yet the
  // constraint is not inconsistent.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  EXPECT_FALSE(c.isInconsistent(tolerances));
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(Math3Vector(1, 0, 0));
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

// In linear tolerances, so that 1.0 is the limit of a held radius.
TEST_F(CircleRadius, DiscrepancyIsInLinearTolerances) {
  ASSERT_TRUE(c.setArg(0u, circle(CIRCLE_C, CIRCLE_N, 3.5)));
  for (double linTol : {1e-4, 1e-2, 1.0}) {
    QNT3DTolerances const t(linTol, ANG_TOL);
    // The radius is off by 3.5 - 3.0 = 0.5, so a tolerance of 1e-2 gives 50.
    EXPECT_DOUBLE_EQ(0.5 / linTol, c.calcDiscrepancy(t)) << linTol;
  }
}

TEST_F(CircleRadius, TheVariableCarriesTheValueThatBothReadStored) {
  QNT3DIntVariable* w = variable(4.0);
  c.setVariable(0, w);
  EXPECT_EQ(1u, c.getVarsCount());
  EXPECT_EQ(4.0, c.getParam(0));
  // Setting the parameter writes through to the bound variable, so the error below is 3.5 - 3.25 =
  // 0.25.
  EXPECT_TRUE(c.setParam(0, 3.25));
  EXPECT_EQ(3.25, w->value());
  ASSERT_TRUE(c.setArg(0u, circle(CIRCLE_C, CIRCLE_N, 3.5)));
  EXPECT_DOUBLE_EQ(0.25 / LIN_TOL, c.calcDiscrepancy(tolerances));
  // Index 0 is the only parameter; index 1 is refused and reads as 0.
  EXPECT_FALSE(c.setParam(1, 1.0));
  EXPECT_EQ(0.0, c.getParam(1));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  // The clone shares the variable object instead of copying it.
  EXPECT_EQ(w, static_cast<QNT3DGeomIntConstraint const&>(*copy).getVariable(0));
  EXPECT_EQ(3.25, copy->getParam(0));
}

// One linear equation on the radius unknown, never normalised; a fixed radius has no unknown
// and is only compared.
TEST_F(CircleRadius, EquationOnTheFreeRadiusComparisonOfAFixedOne) {
  struct Case {
    double radius;
    bool free, normalise, generated;
    int equations;
  };
  // Half a tolerance off, a fixed radius succeeds with no equation; two tolerances off, generation
  // fails.
  const Case cases[] = {
      {3.5, true, false, true, 1},       {3.5, true, true, true, 1},
      {3.0 + 0.5 * LIN_TOL, false, false, true, 0}, {3.0 + 2 * LIN_TOL, false, false, false, 0},
  };
  for (Case const& test : cases) {
    QNT3DConCircleRadius constraint(options, 3.0);
    ASSERT_TRUE(constraint.setArg(0u, circle(CIRCLE_C, CIRCLE_N, test.radius, 1, test.free)));
    SCOPED_TRACE(test.radius);
    EXPECT_EQ(test.generated, generate(constraint, false, test.normalise));
    if (!test.generated) continue;
    EXPECT_EQ(test.equations, equations());
    // The residual stays 3.5 - 3.0 = 0.5 with normalise on as well.
    if (test.equations == 1) { EXPECT_DOUBLE_EQ(0.5, residual(0, startPoint())); }
  }
}

class CircleRadiusReduced : public ReducedFixture {};

TEST_F(CircleRadiusReduced, NoReducedForm) {
  QNT3DConCircleRadius c(options, 3.0);
  // The radius is free and already equal to the value, so the refusal does not come from a
  // violated start.
  ASSERT_TRUE(c.setArg(0u, circle(CIRCLE_C, CIRCLE_N, 3.0, 0, true)));
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(0, equations());
}

}  // namespace
