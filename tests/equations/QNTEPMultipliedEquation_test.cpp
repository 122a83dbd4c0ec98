/*
 * Checks an equation made of a factor, either one variable or a constant, times an inner equation
 * that it holds as its own copy. The constructor argument selects the kind: an unsigned index
 * gives a variable factor, a double gives a constant one. The tests follow both kinds through
 * text, value, derivatives, copying and fixing, and substitution, for which only the constant kind
 * is able to change the inner equation in place. The product rule is the recurring concern, above
 * all where the factor variable also occurs inside.
 */
#include "equations/QNTEPMultipliedEquation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPLinearFormEquation.h"
#include "equations/QNTEPMonomialEquation.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPTrigonometricEquation.h"
#include "support/EquationDerivativeChecker.h"

namespace {

typedef QNTEPMultipliedEquation Mult;
typedef QNTEPQuadraticEquation Quad;
constexpr unsigned int NONE = QNTEP_NO_VARIABLE;

std::string text(QNTEPEquation const& equation) {
  std::ostringstream out;
  equation.Write(out);
  return out.str();
}

// x1 - 1 over n variables.
Quad x1MinusOne(unsigned int n) {
  Quad q(n);
  q.AddLinear(1, 0);
  q.AddConstant(-1);
  return q;
}

// x1 x2 + x1^2 - 3 x2 over three variables.
Quad inner3() {
  Quad q(3);
  q.AddQuadratic(1, 0, 1);
  q.AddQuadratic(1, 0, 0);
  q.AddLinear(-3, 1);
  return q;
}

std::vector<std::vector<double>> const points3 = {{1, 2, 3}, {-1.5, 0.25, 4}, {0.3, -0.7, 0}, {12, 5, -0.5}};

}  // namespace

TEST(MultipliedWrite, MatchesFormulaTextByteForByte) {
  Quad g = x1MinusOne(3);
  EXPECT_EQ("x3*(x1 - 1)", text(Mult(3, 2u, g)));
  EXPECT_EQ("2.5*(x1 - 1)", text(Mult(3, 2.5, g)));
  Quad negative(3);
  negative.AddLinear(-1, 1);
  // The space inside the parentheses belongs to the inner writer, which starts a leading minus
  // with a space.
  EXPECT_EQ("-2*( -x2)", text(Mult(3, -2.0, negative)));
}

TEST(MultipliedBuild, TheInnerEquationIsItsOwnCopy) {
  std::unique_ptr<Quad> g(new Quad(x1MinusOne(2)));
  Mult m(2, 1u, *g);
  EXPECT_NE(g.get(), &m.GetEquation());
  // Had the product kept a reference, the value below would be 2 * 12 = 24, or a read of freed
  // memory after the reset; with its own copy it is 2 * (3 - 1) = 4.
  g->AddConstant(10);
  g.reset();
  double x[2] = {3, 2};
  EXPECT_EQ(4.0, m.Eval(x));
  m.setComment("lambda");
  std::unique_ptr<QNTEPEquation> copy(m.Clone());
  EXPECT_STREQ("Null", copy->getComment());
  EXPECT_EQ(4.0, copy->Eval(x));
  EXPECT_EQ("x2*(x1 - 1)", text(*copy));
}

TEST(MultipliedBuild, KindQueries) {
  Quad g = x1MinusOne(3);
  Mult byVariable(3, 2u, g), byConstant(3, 2.0, g);
  QNTEPTrigonometricEquation trig(3);
  trig.AddFunction(1, QNTEPTrigonometricEquation::KIND_COS, 0, 0, NONE);
  Mult trigByConstant(3, 2.0, trig);
  for (Mult const* m : {&byVariable, &byConstant}) {
    EXPECT_FALSE(m->IsQuadratic());
    EXPECT_FALSE(m->IsLinear());
    EXPECT_FALSE(m->IsConstant());
    // x2 occurs neither in the factor nor in x1 - 1, yet the answer is true; the list of present
    // variables is the exact one.
    EXPECT_TRUE(m->IsPresent(1));
    EXPECT_EQ(nullptr, m->ConvertToQuadratic());
  }
  // Linear substitution needs a constant factor and an inner equation that supports it: the
  // quadratic one does, the trigonometric one does not.
  EXPECT_FALSE(byVariable.AbleToSubstituteLinear());
  EXPECT_TRUE(byConstant.AbleToSubstituteLinear());
  EXPECT_FALSE(trigByConstant.AbleToSubstituteLinear());
}

TEST(MultipliedEval, ValueAndDerivativesAgreeWithCentralDifferences) {
  Quad g = inner3();
  // x2 also occurs in the inner equation, so its partial derivative has two parts, the inner value
  // and x2 times the inner derivative.
  Mult byVariable(3, 2u, g), byInnerVariable(3, 1u, g), byConstant(3, -1.5, g);
  for (Mult const* m : {&byVariable, &byInnerVariable, &byConstant})
    EXPECT_TRUE(CheckEquationDerivativesAt(*m, points3)) << text(*m);
  for (auto const& p : points3) {
    double inner = p[0] * p[1] + p[0] * p[0] - 3 * p[1];
    EXPECT_DOUBLE_EQ(p[2] * inner, byVariable.Eval(p.data()));
    EXPECT_DOUBLE_EQ(-1.5 * inner, byConstant.Eval(p.data()));
  }
}

TEST(MultipliedEval, GradientOfAVariableFactor) {
  Mult m(3, 2u, x1MinusOne(3));
  for (double x3 : {4.0, 0.0}) {
    // The inner value is 5 - 1 = 4, which is the partial by the factor x3 whatever x3 is. The
    // partial by x1 is x3 itself, so it vanishes in the second round.
    double x[3] = {5, 7, x3};
    double g[3] = {99, 99, 99};
    m.EvalGradient(x, g);
    EXPECT_EQ(x3, g[0]);
    EXPECT_EQ(0.0, g[1]);
    EXPECT_EQ(4.0, g[2]);
  }
}

TEST(MultipliedEval, AZeroFactorDoesNotEvaluateTheInnerGradient) {
  // The inner gradient is infinite at x1 = 0; times a zero factor it is 0, not NaN.
  QNTEPMonomialEquation inverse(2, 1.0);
  inverse.AddMultiplier(0, -1);
  Mult m(2, 1u, inverse);
  double x[2] = {0, 0};
  double g[2] = {99, 99};
  m.EvalGradient(x, g);
  EXPECT_EQ(0.0, g[0]);
  // The partial by the factor is the inner value itself, 1/0, and is not multiplied by the zero
  // factor.
  EXPECT_TRUE(std::isinf(g[1]));
}

TEST(MultipliedVariables, PresentVariablesAppendTheFactorVariable) {
  Quad g(5);
  g.AddLinear(1, 3);
  g.AddLinear(1, 0);
  unsigned int vars[5];
  Mult m(5, 2u, g);
  // The factor goes after the inner variables, so the list need not be ascending: 0, 3, 2. A
  // factor already listed by the inner equation is not repeated.
  ASSERT_EQ(3u, m.GetPresentVariables(vars));
  EXPECT_EQ(std::vector<unsigned int>({0, 3, 2}), std::vector<unsigned int>(vars, vars + 3));
  Mult inside(5, 3u, g);
  ASSERT_EQ(2u, inside.GetPresentVariables(vars));
  EXPECT_EQ(std::vector<unsigned int>({0, 3}), std::vector<unsigned int>(vars, vars + 2));
  Mult constant(5, 4.0, g);
  EXPECT_EQ(2u, constant.GetPresentVariables(vars));
}

TEST(MultipliedVariables, FixingTheFactorVariableMakesItAConstant) {
  Mult m(3, 2u, x1MinusOne(3));
  // From here x3 is no longer read: with x[2] = 100 the value is still 2 * (4 - 1) = 6.
  m.FixVariable(2, 2.0);
  EXPECT_EQ(NONE, m.GetMultiplierVar());
  EXPECT_EQ(2.0, m.GetFactor());
  std::unique_ptr<QNTEPEquation> copy(m.Clone());
  double x[3] = {4, 0, 100};
  EXPECT_EQ(6.0, m.Eval(x));
  EXPECT_EQ(6.0, copy->Eval(x));
  EXPECT_EQ("2*(x1 - 1)", text(*copy));
  // The factor is already constant, so the value passes on to the inner equation: 2 * (3 - 1) = 4.
  m.FixVariable(0, 3.0);  // fixes the inner equation
  EXPECT_EQ(4.0, m.Eval(x));
}

TEST(MultipliedClone, MappedCopyMapsOrFixesTheFactor) {
  Quad g = inner3();
  Mult m(3, 2u, g);
  // The map swaps x1 and x2. Products keep their slot order, so x1*x2 comes out as x2*x1.
  unsigned int map[3] = {1, 0, 2};
  unsigned char none[3] = {0, 0, 0};
  double values[3] = {0, 0, 5};
  std::unique_ptr<QNTEPEquation> renumbered(m.Clone(3, map, none, values));
  ASSERT_TRUE(renumbered);
  EXPECT_EQ("x3*(x2*x1 + x2^2 - 3*x1)", text(*renumbered));

  unsigned int toTwo[3] = {0, 1, NONE};
  // x3 has no place in the smaller space but is fixed at 5, so it turns into a constant factor: 5
  // * (6 + 4 - 9) = 5.
  unsigned char factorFixed[3] = {0, 0, 1};
  std::unique_ptr<QNTEPEquation> fixed(m.Clone(2, toTwo, factorFixed, values));
  ASSERT_TRUE(fixed);
  EXPECT_EQ(2u, fixed->GetNumberOfVariables());
  Mult const& f = static_cast<Mult const&>(*fixed);
  EXPECT_EQ(NONE, f.GetMultiplierVar());
  EXPECT_EQ(5.0, f.GetFactor());
  double x[2] = {2, 3};
  EXPECT_EQ(5.0 * (6 + 4 - 9), fixed->Eval(x));

  Mult constant(3, 4.0, g);
  // Nothing is fixed and x3 has no place, but neither the constant factor nor the inner equation
  // uses x3, so the copy succeeds.
  std::unique_ptr<QNTEPEquation> keep(constant.Clone(2, toTwo, none, values));
  ASSERT_TRUE(keep);
  EXPECT_EQ(4.0 * 1, keep->Eval(x));
  EXPECT_EQ(nullptr, m.Clone(2, toTwo, none, values));  // free factor without a place
}

TEST(MultipliedDerivative, ProductRuleByTheFactorVariable) {
  Quad g = inner3();
  Mult m(3, 0u, g);  // x1 * (x1 x2 + x1^2 - 3 x2)
  // The result is a sum of two parts: the factor times the inner derivative, x1*(2*x1 + x2), and a
  // copy of the inner equation.
  std::unique_ptr<QNTEPEquation> d(m.GetDerivative(0));
  QNTEPLinearFormEquation* form = dynamic_cast<QNTEPLinearFormEquation*>(d.get());
  ASSERT_NE(nullptr, form);
  ASSERT_EQ(2u, form->GetCount());
  EXPECT_EQ("( x1*(2*x1 + x2) ) + ( x1*x2 + x1^2 - 3*x2 )", text(*form));
  EXPECT_TRUE(CheckEquationDerivativesAt(m, points3));

  Mult byAbsent(3, 2u, x1MinusOne(3));  // g does not depend on its factor variable
  // The inner derivative by x3 is null, so the first part of the product rule falls away and the
  // bare copy is returned instead of a form with one member.
  std::unique_ptr<QNTEPEquation> clone(byAbsent.GetDerivative(2));
  ASSERT_TRUE(clone);
  EXPECT_EQ("x1 - 1", text(*clone));
}

TEST(MultipliedDerivative, ByAnotherVariableKeepsTheFactor) {
  Quad g = inner3();
  Mult byVariable(3, 2u, g), byConstant(3, 3.0, g);
  std::unique_ptr<QNTEPEquation> dv(byVariable.GetDerivative(1));
  std::unique_ptr<QNTEPEquation> dc(byConstant.GetDerivative(1));
  EXPECT_EQ("x3*(x1 - 3)", text(*dv));
  EXPECT_EQ("3*(x1 - 3)", text(*dc));
  // Here neither the factor nor the inner equation depends on x3, and the derivative is null
  // rather than a zero equation.
  Mult unrelated(3, 1u, x1MinusOne(3));
  EXPECT_EQ(nullptr, Mult(3, 1.0, x1MinusOne(3)).GetDerivative(2));
  EXPECT_EQ(nullptr, unrelated.GetDerivative(2));
}

TEST(MultipliedSubst, ConstantFactorSubstitutesInTheInnerEquation) {
  Quad g = inner3();
  Mult m(3, -2.0, g);
  // The substitution changes the equation in place and returns the same object, so the reference
  // values need a copy taken beforehand.
  std::unique_ptr<QNTEPEquation> original(m.Clone());
  // x1 := 2 x3 + 1
  ASSERT_EQ(&m, m.SubstVariable(0, 2, 2.0, 1.0));
  for (auto const& p : points3) {
    std::vector<double> before = p;
    before[0] = 2 * p[2] + 1;
    EXPECT_NEAR(original->Eval(before.data()), m.Eval(p.data()), 1e-9);
  }
  Mult byVariable(3, 2u, g);
  // A variable factor is refused with null, and the equation must come through unchanged.
  EXPECT_EQ(nullptr, byVariable.SubstVariable(2, 0, 2.0, 1.0));
  EXPECT_EQ("x3*(x1*x2 + x1^2 - 3*x2)", text(byVariable));
}
