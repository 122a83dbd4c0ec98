/*
 * Checks a one-variable search for the step t that makes the residuals at x0 + t d small, using
 * systems whose best t is known by hand. The fixture tests add equations, bind the system, start
 * point and direction, then call either one search routine directly or Solve, which dispatches on
 * the chosen method. The exact quadratic method has its own table of cases and its own fallback
 * test. The remaining tests cover what survives a failed Solve, the norm itself and the cube root
 * helper.
 */
#include "numerics/QNTEP1DOptimization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NumericsTestSupport.h"
#include "equations/QNTEPSystem.h"

namespace {

// A line search over one variable, from x0 along d, on equations added by each test.
class LineSearch : public ::testing::Test {
protected:
  LineSearch() : system(1) {}

  // a x^2 + b x + c
  void equation(double a, double b, double c) {
    // Zero coefficients are left out, so equation(0, 1, -2) holds just a linear term and a
    // constant.
    QNTEPQuadraticEquation& e = system.add();
    if (a != 0.0)
      e.AddQuadratic(a, 0, 0);
    if (b != 0.0)
      e.AddLinear(b, 0);
    if (c != 0.0)
      e.AddConstant(c);
  }
  void bind(double x0, double d) {
    // get() builds the system once from the equations added so far, so an equation added after
    // this call would not take part in the search.
    search.SetSystem(system.get());
    search.SetStartPoint(&x0, nullptr);
    search.SetVector(&d);
  }

  // Declared before search so that it is destroyed after it; the search refers to this system.
  QuadraticSystem system;
  QNTEP1DOptimization search;
};

TEST_F(LineSearch, DecreasingDiscrepancyEndsNearTheUpperBound) {
  // phi(t) = |t - 2| falls over the whole interval [0, 1], so the lower end keeps moving up and
  // stops just short of 1.
  equation(0.0, 1.0, -2.0);
  bind(0.0, 1.0);
  double t = search.Bisection();
  EXPECT_LT(t, 1.0);
  EXPECT_GE(t, 1.0 - std::ldexp(1.0, -30));
  search.SetMethod(QNTEP_OPT1D_BISECTION);
  EXPECT_EQ(0, search.Solve());
  EXPECT_EQ(t, search.GetResultedCoeff());  // accepted at once: phi(0) >= phi(t)
}

TEST_F(LineSearch, IncreasingDiscrepancyStaysAtTheLowerBound) {
  equation(0.0, 1.0, 0.0);
  bind(0.0, 1.0);
  EXPECT_EQ(0.0, search.Bisection());
  search.SetMethod(static_cast<Opt1DMethod>(0));  // every value other than 2 and 3 bisects
  EXPECT_EQ(0, search.Solve());
  EXPECT_EQ(0.0, search.GetResultedCoeff());
}

TEST_F(LineSearch, NoHalvingsReturnTheLowerBound) {
  equation(0.0, 1.0, -0.7);
  bind(0.0, 1.0);
  search.SetCoefficientBounds(0.25, 1.0);
  search.SetNumberOfIterations(0);
  EXPECT_EQ(0.25, search.Bisection());
  search.SetNumberOfIterationsStepOpt(30);
  // Thirty halvings shrink the width 0.75 to about 7e-10, which is inside the tolerance.
  EXPECT_NEAR(0.7, search.Bisection(), 1e-8);
}

// Residuals bound by the caller serve the search as its own do, and the search goes back to
// its own afterwards.
TEST_F(LineSearch, SharedResidualsGiveTheSameStep) {
  // Neither residual vanishes at the best step: the two balance at about 0.0385, that far to
  // either side of t = 0.3.
  equation(1.0, -0.6, 0.05);
  equation(0.0, 1.0, -0.3);
  bind(0.0, 1.0);
  EXPECT_EQ(0, search.Solve());
  double const own = search.GetResultedCoeff();
  QNTEPResidualEvaluator shared;
  shared.Bind(system.get());
  EXPECT_EQ(0, search.SolveWith(shared));
  EXPECT_EQ(own, search.GetResultedCoeff());
  // Unbound before the last check, so a search still relying on the shared evaluator would have no
  // system behind it.
  shared.Bind(nullptr);
  double probe = 0.0;
  EXPECT_EQ(search.calcNorm(own, &probe), search.GetResultedPoint(&probe));
}

TEST_F(LineSearch, MinimumInsideTheIntervalIsFound) {
  equation(0.0, 1.0, -0.3);
  bind(0.0, 1.0);
  search.SetMethod(QNTEP_OPT1D_BISECTION);
  EXPECT_EQ(0, search.Solve());
  EXPECT_NEAR(0.3, search.GetResultedCoeff(), 1e-8);
  double point = 0.0;
  // The call returns the norm at the found step and writes the point x0 + t d through its
  // argument.
  EXPECT_NEAR(0.0, search.GetResultedPoint(&point), 1e-8);
  EXPECT_NEAR(0.3, point, 1e-8);
}

TEST_F(LineSearch, BetterStartKeepsTheLowerBoundAndRestoresTheInterval) {
  // phi(t) = |t^2 - 0.9 t|: zero at 0 and 0.9; the bisection runs to the far zero, which is
  // not better than phi(0), so the search near 0 decides.
  equation(1.0, -0.9, 0.0);
  // phi peaks at 0.45, so at the midpoint 0.5 it already falls towards 0.9 and the upper half is
  // kept.
  bind(0.0, 1.0);
  search.SetMethod(QNTEP_OPT1D_BISECTION);
  EXPECT_EQ(0, search.Solve());
  EXPECT_EQ(0.0, search.GetResultedCoeff());
  // A narrowed interval left behind here would limit the next Solve on the same object.
  EXPECT_EQ(0.0, search.GetLowerBound());
  EXPECT_EQ(1.0, search.GetUpperBound());
}

TEST_F(LineSearch, QuadraticInterpolationFindsTheVertex) {
  equation(1.0, -0.6, 0.09);  // (t - 0.3)^2
  bind(0.0, 1.0);
  // phi is itself a parabola, so the fit is exact and the tolerance can be near rounding level.
  EXPECT_NEAR(0.3, search.QuadraticInterpolation(), 1e-15);
  search.SetMethod(QNTEP_OPT1D_QUADRATIC_INTERPOLATION);
  EXPECT_EQ(0, search.Solve());
  EXPECT_NEAR(0.3, search.GetResultedCoeff(), 1e-15);
}

TEST_F(LineSearch, QuadraticInterpolationPrefersTheFirstSmallestCandidate) {
  equation(0.0, 1.0, 0.0);  // |t|: a parabola fit of a kink; a wins over the rest
  bind(0.0, 1.0);
  EXPECT_EQ(0.0, search.QuadraticInterpolation());
}

TEST_F(LineSearch, ExactMinimisationForQuadraticSystems) {
  struct Case {
    char const* name;
    double a, b, c;  // the equation a x^2 + b x + c
    double upper;
    double expected;
  };
  // The candidates are the roots of the derivative of f squared. For t^2 - 2 that is 4t(t^2 - 2),
  // with roots 0 and plus or minus sqrt(2); the expected sqrt(2) lies beyond the upper bound 1, so
  // this method does not clamp to it. For t^2 + 1 the single real root is 0. A constant has no
  // useful root and leaves 1.
  Case const cases[] = {
      {"linear: one candidate", 0.0, 1.0, -0.5, 1.0, 0.5},
      {"three real roots", 1.0, 0.0, -2.0, 1.0, std::sqrt(2.0)},
      {"one real root", 1.0, 0.0, 1.0, 1.0, 0.0},
      {"no candidate better than 1", 0.0, 0.0, 1.0, 1.0, 1.0},
  };
  for (Case const& c : cases) {
    QuadraticSystem one(1);
    QNTEPQuadraticEquation& e = one.add();
    e.AddQuadratic(c.a, 0, 0), e.AddLinear(c.b, 0), e.AddConstant(c.c);
    QNTEP1DOptimization exact;
    exact.SetSystem(one.get());
    double const x0 = 0.0, d = 1.0;
    exact.SetStartPoint(&x0, nullptr);
    exact.SetVector(&d);
    exact.SetCoefficientBounds(0.0, c.upper);
    exact.SetMethod(QNTEP_OPT1D_QUADRATIC_SYSTEM);
    EXPECT_EQ(0, exact.Solve()) << c.name;
    EXPECT_NEAR(c.expected, exact.GetResultedCoeff(), 1e-14) << c.name;
  }
}

// An equation of no quadratic kind: f(x) = x0 - 0.25.
class OtherKind : public QNTEPEquation {
public:
  OtherKind() : QNTEPEquation(1) {}
  unsigned int GetPresentVariables(unsigned int* variables) const override {
    variables[0] = 0;
    return 1;
  }
  bool IsPresent(unsigned int var) const override { return var == 0; }
  QNTEPEquation* Clone() const override { return new OtherKind(); }
  // The map and fixed values are ignored, so this kind suits only tests that keep its variable
  // free at index 0.
  QNTEPEquation* Clone(unsigned int, unsigned int const*, unsigned char const*, double const*) const override {
    return new OtherKind();
  }
  void FixVariable(unsigned int, double) override {}
  double Eval(double const* x) const override { return x[0] - 0.25; }
  double EvalFirstDeriv(unsigned int, double const*) const override { return 1.0; }
  void EvalGradient(double const*, double* grad) const override { grad[0] = 1.0; }
  QNTEPEquation* GetDerivative(unsigned int) const override { return nullptr; }
  void Write(nbstream&) const override {}
};

TEST(LineSearchExact, MissingOrNonQuadraticEquationGivesOne) {
  QNTEPSystem* empty = CreateQNTEPSystem(1, 1, nullptr);
  QNTEPEquation* other[] = {new OtherKind()};
  QNTEPSystem* mixed = CreateQNTEPSystem(1, 1, other);
  for (QNTEPSystem* system : {empty, mixed}) {
    QNTEP1DOptimization exact;
    exact.SetSystem(system);
    double const x0 = 0.0, d = 1.0;
    exact.SetStartPoint(&x0, nullptr);
    exact.SetVector(&d);
    exact.SetMethod(QNTEP_OPT1D_QUADRATIC_SYSTEM);
    // OtherKind vanishes at t = 0.25, so a result of 1 shows the fallback rather than a minimum
    // found; Solve still reports success.
    EXPECT_EQ(1.0, exact.SolveQuadratic());
    EXPECT_EQ(0, exact.Solve());
    EXPECT_EQ(1.0, exact.GetResultedCoeff());
  }
  RemoveQNTEPSystem(empty);
  RemoveQNTEPSystem(mixed);
}

TEST(LineSearchState, SolveWithoutDirectionKeepsThePreviousCoefficient) {
  QNTEP1DOptimization search;
  // Nothing is bound yet, so Solve reports 1 and the coefficient keeps its initial 0.
  EXPECT_EQ(1, search.Solve());
  EXPECT_EQ(0.0, search.GetResultedCoeff());
  QuadraticSystem one(1);
  one.add().AddLinear(1.0, 0);
  search.SetSystem(one.get());
  double const x0 = -0.5, d = 1.0;
  search.SetStartPoint(&x0, nullptr);
  search.SetVector(&d);
  EXPECT_EQ(0, search.Solve());
  double found = search.GetResultedCoeff();
  EXPECT_NEAR(0.5, found, 1e-8);
  search.RemoveSystem();
  EXPECT_EQ(1, search.Solve());
  EXPECT_EQ(found, search.GetResultedCoeff());
  QuadraticSystem none(0);
  search.SetSystem(none.get());  // no variables
  EXPECT_EQ(1, search.Solve());
}

TEST(LineSearchState, CalcNormWritesTheProbe) {
  QuadraticSystem two(2);
  two.add().AddLinear(1.0, 0);
  QNTEPQuadraticEquation& second = two.add();
  second.AddLinear(2.0, 1), second.AddConstant(-1.0);
  QNTEP1DOptimization search;
  search.SetSystem(two.get());
  double const x0[] = {1.0, 0.0};
  double const d[] = {-1.0, 1.0};
  search.SetStartPoint(x0, nullptr);
  search.SetVector(d);
  double probe[2];
  // The norm is the largest absolute residual: a sum would give 4 here and a Euclidean norm
  // sqrt(10).
  EXPECT_EQ(3.0, search.calcNorm(2.0, probe));  // (-1, 2): residuals -1 and 3
  EXPECT_EQ(-1.0, probe[0]);
  EXPECT_EQ(2.0, probe[1]);
}

TEST(LineSearchCubicRoot, RealCubeRoot) {
  // std::pow gives NaN for a negative base with a fractional exponent, so the negative case needs
  // its own check.
  EXPECT_DOUBLE_EQ(-2.0, CubicRoot(-8.0));
  EXPECT_DOUBLE_EQ(3.0, CubicRoot(27.0));
  EXPECT_EQ(0.0, CubicRoot(0.0));
}

}  // namespace
