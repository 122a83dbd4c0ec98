#include "equations/QNTEPLinearFormEquation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPMonomialEquation.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPTrigonometricEquation.h"
#include "equations/nbstream.h"
#include "support/EquationDerivativeChecker.h"

namespace {

typedef QNTEPLinearFormEquation Form;
typedef QNTEPQuadraticEquation Quad;
typedef QNTEPTrigonometricEquation Trig;
constexpr unsigned int NONE = QNTEP_NO_VARIABLE;

std::string text(QNTEPEquation const& equation) {
  std::ostringstream out;
  equation.Write(out);
  return out.str();
}

// c1 * x_i + c0 over n variables.
Quad affine(unsigned int n, double c1, unsigned int i, double c0) {
  Quad q(n);
  q.AddLinear(c1, i);
  if (c0 != 0.0)
    q.AddConstant(c0);
  return q;
}

// 0.5 * (x1^2 - 2 x2) - 2 * (3 x1^2 x3^-1) + 1.5 * (cos x2 * x3), over three variables.
std::unique_ptr<Form> mixed() {
  std::unique_ptr<Form> form(new Form(3));
  Quad q(3);
  q.AddQuadratic(1, 0, 0);
  q.AddLinear(-2, 1);
  form->AddEquationTerm(0.5, &q);
  QNTEPMonomialEquation m(3, 3.0);
  m.AddMultiplier(0, 2);
  m.AddMultiplier(2, -1);
  form->AddEquationTerm(-2.0, &m);
  Trig t(3);
  t.AddFunction(1, Trig::KIND_COS, 1, Trig::KIND_VARIABLE, 2);
  form->AddEquationTerm(1.5, &t);
  return form;
}

double mixedValue(std::vector<double> const& x) {
  return 0.5 * (x[0] * x[0] - 2 * x[1]) - 2 * (3 * x[0] * x[0] / x[2]) + 1.5 * std::cos(x[1]) * x[2];
}

std::vector<std::vector<double>> const points3 = {{1, 2, 3}, {-1.5, 0.25, 4}, {0.3, -0.7, -2}, {12, 5, 0.5}};

}  // namespace

// ---- Formula text -----------------------------------------------------------------------

TEST(LinearFormWrite, MatchesFormulaTextByteForByte) {
  struct Case {
    char const* name;
    std::function<void(Form&)> build;
    char const* expected;
  };
  Case const cases[] = {
      {"weight and unit weight",
       [](Form& f) {
         Quad x1 = affine(2, 1, 0, 0), x2 = affine(2, 1, 1, 0);
         f.AddEquationTerm(2, &x1);
         f.AddEquationTerm(-1, &x2);
       },
       "2*( x1 ) - ( x2 )"},
      {"no terms", [](Form&) {}, "0"},
      {"all weights zero write nothing",
       [](Form& f) {
         Quad x1 = affine(2, 1, 0, 0);
         f.AddEquationTerm(0, &x1);
       },
       ""},
      {"leading negative weight",
       [](Form& f) {
         Quad q = affine(2, 1, 1, -1);
         f.AddEquationTerm(-2.5, &q);
       },
       " -2.5*( x2 - 1 )"},
      {"zero weight skipped between terms",
       [](Form& f) {
         Quad a = affine(2, 1, 0, 0), b = affine(2, 3, 1, 0);
         f.AddEquationTerm(1, &a);
         f.AddEquationTerm(0, &b);
         f.AddEquationTerm(1, &b);
       },
       "( x1 ) + ( 3*x2 )"},
      {"term with its own leading minus",
       [](Form& f) {
         Quad q = affine(2, -1, 0, 0);
         f.AddEquationTerm(1, &q);
       },
       "(  -x1 )"},
      {"monomial term",
       [](Form& f) {
         QNTEPMonomialEquation m(2, 2.0);
         m.AddMultiplier(0, 2);
         f.AddEquationTerm(1, &m);
       },
       "( 2 * x1^2 )"},
  };
  for (Case const& c : cases) {
    Form form(2);
    c.build(form);
    EXPECT_EQ(c.expected, text(form)) << c.name;
  }
}

TEST(LinearFormWrite, WeightsUseTheStreamsCurrentPrecision) {
  Form form(1);
  Trig t(1);
  t.AddFunction(1, Trig::KIND_SIN, 0, 0, NONE);
  form.AddEquationTerm(1.0 / 3.0, &t);
  std::ostringstream out;
  out.precision(4);
  form.Write(out);
  EXPECT_EQ("0.3333*( sin(x1) )", out.str());
}

TEST(LinearFormWrite, NotebookStreamWrapsTheWeights) {
  Form form(1);
  Trig t(1);
  t.AddFunction(1, Trig::KIND_SIN, 0, 0, NONE);
  form.AddEquationTerm(2, &t);
  std::ostringstream plain;
  nbstream wrapped(plain);
  form.Write(wrapped);
  EXPECT_EQ("2*( sin(x1) )", plain.str());
}

// ---- Building and ownership -------------------------------------------------------------

TEST(LinearFormTerms, EveryTermIsAnIndependentCopy) {
  Form form(2);
  std::unique_ptr<Quad> q(new Quad(2));
  q->AddLinear(1, 0);
  form.AddEquationTerm(1, q.get());
  form.AddEquationTerm(2, q.get());
  ASSERT_EQ(2u, form.GetCount());
  EXPECT_NE(form.GetTerm(0).equation, q.get());
  EXPECT_NE(form.GetTerm(0).equation, form.GetTerm(1).equation);
  q->AddConstant(100);
  q.reset();
  double x[2] = {4, 0};
  EXPECT_EQ(12.0, form.Eval(x));
  form.AddEquationTerm(5, nullptr);
  EXPECT_EQ(2u, form.GetCount());
}

TEST(LinearFormTerms, CapacityStartsAtTenAndDoubles) {
  Form form(1);
  Quad one = affine(1, 0, 0, 1);
  EXPECT_EQ(10u, form.GetCapacity());
  for (int k = 0; k < 11; ++k)
    form.AddEquationTerm(k, &one);
  EXPECT_EQ(20u, form.GetCapacity());
  EXPECT_EQ(55.0, form.Eval(nullptr));
  form.RemoveAllTerms();
  EXPECT_EQ(0u, form.GetCount());
  EXPECT_EQ(20u, form.GetCapacity());
  EXPECT_EQ("0", text(form));
  form.Resize(0);
  form.AddEquationTerm(3, &one);
  EXPECT_EQ(1u, form.GetCapacity());
  EXPECT_EQ(3.0, form.Eval(nullptr));
}

TEST(LinearFormTerms, CopiesCarryNoComment) {
  std::unique_ptr<Form> form = mixed();
  form->setComment("distance");
  std::unique_ptr<QNTEPEquation> copy(form->Clone());
  EXPECT_STREQ("Null", copy->getComment());
  EXPECT_FALSE(*copy == *form);
  EXPECT_EQ(text(*form), text(*copy));
  EXPECT_NE(form->GetTerm(0).equation, static_cast<Form&>(*copy).GetTerm(0).equation);
}

TEST(LinearFormTerms, KindQueries) {
  std::unique_ptr<Form> form = mixed();
  EXPECT_FALSE(form->IsQuadratic());
  EXPECT_FALSE(form->IsLinear());
  EXPECT_FALSE(form->IsConstant());
  EXPECT_FALSE(form->AbleToSubstituteLinear());
  for (unsigned int v : {0u, 2u, 7u})
    EXPECT_TRUE(form->IsPresent(v));
}

// ---- Evaluation and derivatives ---------------------------------------------------------

TEST(LinearFormEval, SumsTheWeightedTerms) {
  std::unique_ptr<Form> form = mixed();
  for (auto const& p : points3)
    EXPECT_NEAR(mixedValue(p), form->Eval(p.data()), 1e-12 * (1 + std::fabs(mixedValue(p))));
}

TEST(LinearFormEval, DerivativesAgreeWithCentralDifferences) {
  std::unique_ptr<Form> form = mixed();
  EXPECT_TRUE(CheckEquationDerivativesAt(*form, points3));
  Form nested(3);
  nested.AddEquationTerm(-3, form.get());
  Quad q = affine(3, 2, 2, 1);
  nested.AddEquationTerm(0.25, &q);
  EXPECT_TRUE(CheckEquationDerivativesAt(nested, points3));
}

TEST(LinearFormEval, GradientOverwritesTheOutput) {
  std::unique_ptr<Form> form = mixed();
  double g[3] = {99, 99, 99};
  form->EvalGradient(points3[0].data(), g);
  std::vector<double> x = points3[0];
  EXPECT_DOUBLE_EQ(0.5 * 2 * x[0] - 2 * 6 * x[0] / x[2], g[0]);
  EXPECT_DOUBLE_EQ(-1 - 1.5 * std::sin(x[1]) * x[2], g[1]);
  EXPECT_DOUBLE_EQ(6 * x[0] * x[0] / (x[2] * x[2]) + 1.5 * std::cos(x[1]), g[2]);
  Form empty(2);
  double e[2] = {5, 5};
  empty.EvalGradient(nullptr, e);
  EXPECT_EQ(0.0, e[0]);
  EXPECT_EQ(0.0, e[1]);
}

TEST(LinearFormDerivative, SingleUnitTermGivesTheTermsOwnDerivative) {
  Form form(1);
  Quad q = affine(1, 1, 0, -1);
  form.AddEquationTerm(1.0, &q);
  std::unique_ptr<QNTEPEquation> d(form.GetDerivative(0));
  ASSERT_TRUE(d);
  ASSERT_TRUE(d->IsQuadratic());
  EXPECT_TRUE(d->IsConstant());
  double x = 7;
  EXPECT_EQ(1.0, d->Eval(&x));
}

TEST(LinearFormDerivative, OtherwiseAFormOfTheNonNullDerivatives) {
  Form form(2);
  Quad a = affine(2, 1, 0, -1), b = affine(2, 1, 1, 0);
  form.AddEquationTerm(2.0, &a);
  form.AddEquationTerm(3.0, &b);
  std::unique_ptr<QNTEPEquation> d(form.GetDerivative(0));
  Form* dForm = dynamic_cast<Form*>(d.get());
  ASSERT_NE(nullptr, dForm);
  ASSERT_EQ(1u, dForm->GetCount());
  EXPECT_EQ(2.0, dForm->GetTerm(0).coeff);
  EXPECT_EQ("2*( 1 )", text(*dForm));
  EXPECT_EQ(2u, dForm->GetNumberOfVariables());

  std::unique_ptr<QNTEPEquation> both(form.GetDerivative(1));
  ASSERT_TRUE(both);
  EXPECT_EQ("3*( 1 )", text(*both));
  Form none(3);
  none.AddEquationTerm(4.0, &a);  // a lives in 2 variables, x3 absent
  EXPECT_EQ(nullptr, none.GetDerivative(2));
  EXPECT_EQ(nullptr, Form(2).GetDerivative(0));
}

// ---- Present variables, fixing, copies ---------------------------------------------------

TEST(LinearFormVariables, PresentVariablesAreTheAscendingUnion) {
  Form form(6);
  Quad a(6);
  a.AddQuadratic(1, 4, 1);
  Quad b(6);
  b.AddLinear(1, 1), b.AddLinear(1, 0);
  Trig t(6);
  t.AddFunction(1, Trig::KIND_SIN, 5, 0, NONE);
  form.AddEquationTerm(1, &a);
  form.AddEquationTerm(-1, &b);
  form.AddEquationTerm(0, &t);
  unsigned int vars[6] = {};
  ASSERT_EQ(4u, form.GetPresentVariables(vars));
  EXPECT_EQ(std::vector<unsigned int>({0, 1, 4, 5}), std::vector<unsigned int>(vars, vars + 4));
}

TEST(LinearFormVariables, FixVariableFixesEveryTerm) {
  std::unique_ptr<Form> form = mixed();
  form->FixVariable(0, 2.0);
  for (auto p : points3) {
    std::vector<double> withFixed = p;
    withFixed[0] = 2.0;
    p[0] = -50;  // no longer read
    EXPECT_NEAR(mixedValue(withFixed), form->Eval(p.data()), 1e-12 * (1 + std::fabs(mixedValue(withFixed))));
  }
  unsigned int vars[3];
  EXPECT_EQ(2u, form->GetPresentVariables(vars));
  EXPECT_EQ(1u, vars[0]);
  EXPECT_EQ(2u, vars[1]);
}

TEST(LinearFormClone, MappedCopyRenumbersAndFixesEveryTerm) {
  std::unique_ptr<Form> form = mixed();
  // Old x1 fixed at 1.5, old x2 -> new x1, old x3 -> new x2.
  unsigned int map[3] = {NONE, 0, 1};
  unsigned char fixed[3] = {1, 0, 0};
  double values[3] = {1.5, 0, 0};
  std::unique_ptr<QNTEPEquation> copy(form->Clone(2, map, fixed, values));
  ASSERT_TRUE(copy);
  EXPECT_EQ(2u, copy->GetNumberOfVariables());
  EXPECT_STREQ("Null", copy->getComment());
  for (auto const& p : points3) {
    double small[2] = {p[1], p[2]};
    std::vector<double> full = {1.5, p[1], p[2]};
    EXPECT_NEAR(mixedValue(full), copy->Eval(small), 1e-12 * (1 + std::fabs(mixedValue(full))));
  }
  EXPECT_TRUE(CheckEquationDerivativesAt(*copy, {{0.25, 4}, {-0.7, -2}}));
}

TEST(LinearFormClone, NullWhenATermHasNoCopy) {
  Form form(2);
  Quad q = affine(2, 1, 1, 0);
  form.AddEquationTerm(1, &q);
  unsigned int map[2] = {0, NONE};  // x2 is free and has no place
  unsigned char fixed[2] = {0, 0};
  double values[2] = {0, 0};
  EXPECT_EQ(nullptr, form.Clone(1, map, fixed, values));
}

// ---- Conversion and substitution -----------------------------------------------------------

TEST(LinearFormConvert, SumsTheTermsAsAQuadraticInCompressedOrder) {
  Form form(1);
  Quad square(1);
  square.AddQuadratic(1, 0, 0);
  square.AddConstant(-1);
  Quad x1 = affine(1, 1, 0, 0);
  form.AddEquationTerm(-1, &square);
  form.AddEquationTerm(2, &x1);
  std::unique_ptr<Quad> first(form.ConvertToQuadratic());
  std::unique_ptr<Quad> second(form.ConvertToQuadratic());
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(" -x1^2 + 2*x1 + 1", text(*first));
  EXPECT_EQ(text(*first), text(*second));
  EXPECT_EQ("-( x1^2 - 1 ) + 2*( x1 )", text(form).substr(1));  // the form is unchanged
}

TEST(LinearFormConvert, ConvertsTermsOfOtherKindsOrGivesNull) {
  Form form(2);
  QNTEPMonomialEquation m(2, 3.0);
  m.AddMultiplier(0, 1);
  m.AddMultiplier(1, 1);
  form.AddEquationTerm(2, &m);
  std::unique_ptr<Quad> q(form.ConvertToQuadratic());
  ASSERT_TRUE(q);
  EXPECT_EQ("6*x1*x2", text(*q));
  Trig t(2);
  t.AddFunction(1, Trig::KIND_COS, 0, 0, NONE);
  form.AddEquationTerm(1, &t);
  EXPECT_EQ(nullptr, form.ConvertToQuadratic());
}

TEST(LinearFormSubst, SubstitutesInEveryTerm) {
  std::unique_ptr<Form> form(new Form(3));
  Quad q(3);
  q.AddQuadratic(2, 0, 1);
  q.AddLinear(1, 0);
  form->AddEquationTerm(-1, &q);
  QNTEPMonomialEquation m(3, 1.5);
  m.AddMultiplier(0, 2);
  m.AddMultiplier(2, 1);
  form->AddEquationTerm(2, &m);
  std::unique_ptr<Form> original(form->CloneLinearForm());
  // x1 := 3 x3 - 2
  QNTEPEquation* result = form->SubstVariable(0, 2, 3.0, -2.0);
  ASSERT_EQ(form.get(), result);
  for (auto p : points3) {
    std::vector<double> before = p;
    before[0] = 3 * p[2] - 2;
    EXPECT_NEAR(original->Eval(before.data()), form->Eval(p.data()), 1e-9 * (1 + std::fabs(original->Eval(before.data()))));
  }
}

TEST(LinearFormSubst, ATermThatCannotSubstituteLeavesTheFormUnchanged) {
  std::unique_ptr<Form> form = mixed();  // its trigonometric term cannot substitute
  std::string before = text(*form);
  EXPECT_EQ(nullptr, form->SubstVariable(0, 1, 2.0, 1.0));
  EXPECT_EQ(before, text(*form));
  for (auto const& p : points3)
    EXPECT_NEAR(mixedValue(p), form->Eval(p.data()), 1e-12 * (1 + std::fabs(mixedValue(p))));
}
