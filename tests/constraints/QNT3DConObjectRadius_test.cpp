#include "constraints/QNT3DConObjectRadius.h"

#include <gtest/gtest.h>

#include "SurfaceConstraintTestSupport.h"
#include "constraints/QNT3DConSphereRadius.h"

using namespace constrainttest;

namespace {

Math3Point const OBJECT_RADIUS_C(1, -2, 0.5);

class ObjectRadius : public SurfaceFixture {};

// The bound variable carries the value: the radius takes the variable's value, and a free
// variable is held at it, so that no other equation (a white box) can move it away from the
// radius unseen.
TEST_F(ObjectRadius, TheBoundVariableCarriesTheValueAndIsHeldAtIt) {
  struct Case {
    char const* name;
    double radius;
    bool radiusFixed, variableFixed, generated;
    int equations;
  };
  // The stored value is 3.0 and the variable holds 4.0.
  const Case cases[] = {
      {"free radius, free variable", 3.5, false, false, true, 2},
      {"free radius, fixed variable", 3.5, false, true, true, 1},
      {"fixed radius of the variable's value, free variable", 4.0, true, false, true, 1},
      {"fixed radius of the variable's value, fixed variable", 4.0, true, true, true, 0},
      {"fixed radius of the stored value, free variable", 3.0, true, false, false, 0},
      {"fixed radius of the stored value, fixed variable", 3.0, true, true, false, 0},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    QNT3DConSphereRadius constraint(options, 3.0);
    QNT3DObjIntSphere* s = sphere(OBJECT_RADIUS_C, test.radius, test.radiusFixed);
    ASSERT_TRUE(constraint.setArg(0u, s));
    QNT3DIntVariable* w = variable(4.0);
    w->setFixed(test.variableFixed ? 1 : 0);
    constraint.setVariable(0, w);
    EXPECT_EQ(test.generated, generate(constraint));
    if (!test.generated) continue;
    ASSERT_EQ(test.equations, equations());
    EXPECT_TRUE(derivativesHold(startPoint()));
    // A moved variable no longer satisfies the equations: the solve cannot leave it elsewhere.
    std::vector<double> x = startPoint();
    if (!test.variableFixed) {
      x[static_cast<size_t>(w->getEquationFirstVarIdx())] = 5.0;
      EXPECT_GT(largestResidual(x), 0.5);
    }
    if (test.variableFixed || test.equations == 0) continue;  // the fixture's solve knows no fixed unknowns
    ASSERT_EQ(0, solveAndApply());
    EXPECT_NEAR(4.0, s->radius(), 1e-9);
    EXPECT_NEAR(4.0, w->value(), 1e-9);
    EXPECT_LE(constraint.calcDiscrepancy(QNT3DTolerances(1e-8, ANG_TOL)), 1.0);
  }
}

// The discrepancy measures the radius against what the dimension is now: the bound variable.
TEST_F(ObjectRadius, TheDiscrepancyReadsTheBoundVariable) {
  QNT3DConSphereRadius constraint(options, 3.0);
  ASSERT_TRUE(constraint.setArg(0u, sphere(OBJECT_RADIUS_C, 3.5)));
  QNT3DIntVariable* w = variable(3.5);
  constraint.setVariable(0, w);
  EXPECT_EQ(0.0, constraint.calcDiscrepancy(tolerances));
  w->setValue(3.0);
  EXPECT_DOUBLE_EQ(0.5 / LIN_TOL, constraint.calcDiscrepancy(tolerances));
}

}  // namespace
