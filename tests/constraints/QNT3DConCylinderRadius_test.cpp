/*
 * Checks a constraint that holds the radius of a single cylinder at a value, which is either
 * stored in the constraint or carried by a bound variable. For a free radius the tests generate
 * one equation, evaluate it at the start point, solve it and measure the cylinder again; a fixed
 * radius is only compared with the value. The reduced model has no form of this constraint.
 */
#include "constraints/QNT3DConCylinderRadius.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "SurfaceConstraintTestSupport.h"
#include "equations/QNTEPStream.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const A(1, -2, 0.5);
// The vector (1, 2, 2) has length 3, so U is (1/3, 2/3, 2/3): a slanting axis, on which the radius
// must not depend.
Math3Vector const U = unit(Math3Vector(1, 2, 2));

class CylinderRadius : public SurfaceFixture {};

TEST_F(CylinderRadius, FactoryCountersAndConstants) {
  int const before = QNT3DConCylinderRadius::_nCylinderRadii;
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CYLINDER_RADIUS, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCylinderRadius*>(made.get()));
  EXPECT_EQ(78, static_cast<int>(made->type()));
  EXPECT_STREQ("CylinderRadius", made->stype());
  EXPECT_EQ(before + 1, QNT3DConCylinderRadius::_nCylinderRadii);
  EXPECT_EQ(1u, made->getNbOfArguments());
  EXPECT_TRUE(made->isDimensional());
  EXPECT_TRUE(made->whiteBoxVariableIsPositive());
  EXPECT_EQ(0u, made->CMGetVarNum(false, tolerances));
  EXPECT_EQ(0u, made->DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
  EXPECT_FALSE(generate(*made));
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(Math3Vector(1, 0, 0));
  EXPECT_FALSE(made->calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

// In linear tolerances, so that 1.0 is the limit of a held radius.
TEST_F(CylinderRadius, DiscrepancyIsInLinearTolerances) {
  QNT3DConCylinderRadius c(options, 10.5);
  ASSERT_TRUE(c.setArg(0u, cylinder(A, U, 10.0)));
  // The radius misses the value by 0.5, which reads as 5000, 50 and 0.5 for the three tolerances.
  // Only the last is below the limit of 1.0.
  for (double linTol : {1e-4, 1e-2, 1.0})
    EXPECT_DOUBLE_EQ(0.5 / linTol, c.calcDiscrepancy(QNT3DTolerances(linTol, ANG_TOL)));
}

TEST_F(CylinderRadius, TheVariableCarriesTheValueThatBothReadStored) {
  QNT3DConCylinderRadius c(options, 3.0);
  // The variable starts at 4.0, unlike the stored 3.0, so the reads below show which of the two is
  // used.
  QNT3DIntVariable* w = variable(4.0);
  c.setVariable(0, w);
  EXPECT_EQ(1u, c.getVarsCount());
  EXPECT_EQ(4.0, c.getParam(0));
  // Setting the parameter writes through to the bound variable, so anything else that holds this
  // variable sees the change.
  EXPECT_TRUE(c.setParam(0, 3.25));
  EXPECT_EQ(3.25, w->value());
  ASSERT_TRUE(c.setArg(0u, cylinder(A, U, 3.5)));
  // The radius 3.5 is 0.25 from the variable's 3.25. Measured against the 3.0 from the constructor
  // it would be 0.5.
  EXPECT_DOUBLE_EQ(0.25 / LIN_TOL, c.calcDiscrepancy(tolerances));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  // The copy refers to the same variable object, not to a duplicate, so a change of value reaches
  // both constraints.
  EXPECT_EQ(w, static_cast<QNT3DGeomIntConstraint const&>(*copy).getVariable(0));
}

// One linear equation on the free radius, never scaled; a fixed radius is only compared.
TEST_F(CylinderRadius, EquationOnTheFreeRadiusComparisonOfAFixedOne) {
  struct Case {
    double radius;
    bool free, normalise, generated;
    int equations;
  };
  // A fixed radius adds no equation. Half a tolerance off the value it is accepted, while at two
  // tolerances the generation fails, since nothing is left that a solve could change.
  const Case cases[] = {
      {3.5, true, false, true, 1},
      {3.5, true, true, true, 1},
      {3.0 + 0.5 * LIN_TOL, false, false, true, 0},
      {3.0 + 2 * LIN_TOL, false, false, false, 0},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderRadius c(options, 3.0);
    ASSERT_TRUE(c.setArg(0u, cylinder(A, U, test.radius, !test.free)));
    ASSERT_EQ(test.generated, generate(c, false, test.normalise)) << test.radius;
    EXPECT_EQ(test.equations, equations());
    // Without an equation there is no residual to evaluate and nothing to solve.
    if (test.equations == 0) continue;
    std::vector<double> x = startPoint();
    // The residual is radius minus value, 3.5 - 3.0, and the row that asks for scaling must give
    // the same 0.5.
    EXPECT_DOUBLE_EQ(0.5, residual(0, x));
    EXPECT_TRUE(derivativesHold(x));
    EXPECT_EQ(0, solveAndApply());
    // With a linear tolerance of 1e-9 the limit of 1.0 demands that the solved radius meets the
    // value to 1e-9.
    EXPECT_LE(c.calcDiscrepancy(QNT3DTolerances(1e-9, ANG_TOL)), 1.0);
  }
}

// The single-argument text form, byte for byte.
TEST_F(CylinderRadius, TextForm) {
  QNT3DConCylinderRadius c(options, 2.5);
  // The radius differs from the value, so the text shows that the 2.5 of the constraint is printed
  // and not the cylinder's 3.
  QNT3DGeomIntObject* y = cylinder(A, U, 3.0);
  y->setName(QNTString("y"));
  ASSERT_TRUE(c.setArg(0u, y));
  c.setName(QNTString("r"));
  std::ostringstream out;
  QNTEPStream stream(out);
  c.write(stream);
  EXPECT_EQ("CylinderRadius: r (y) = 2.5", out.str());
}

class CylinderRadiusReduced : public SurfaceReducedFixture {};

TEST_F(CylinderRadiusReduced, NoReducedForm) {
  QNT3DConCylinderRadius c(options, 3.0);
  // The radius already equals the value, so the refusal does not depend on the geometry.
  ASSERT_TRUE(c.setArg(0u, cylinder(A, U, 3.0, true, 0)));
  int const before = equations();
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(before, equations());
}

}  // namespace
