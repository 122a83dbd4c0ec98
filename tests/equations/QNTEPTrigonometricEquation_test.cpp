/*
 * Tests equations that are sums of terms, each a coefficient times two factors, where a factor is
 * constant, a variable, or the cosine or sine of one. Terms are put in a normal order when added,
 * and the tests follow them from there through writing, evaluation, differentiation, compression,
 * fixing of variables, mapped copies and conversion to a quadratic equation. One sample equation
 * with a directly coded value function is the reference for several of them. Many checks compare
 * the stored terms themselves, so both their order and their exact coefficients matter.
 */
#include "equations/QNTEPTrigonometricEquation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPQuadraticEquation.h"
#include "foundation/QNTMath.h"
#include "support/EquationDerivativeChecker.h"

// Found by argument-dependent lookup, so they live beside the term type, with internal linkage.
static bool operator==(QNTEPTrigonometricEquation::term const& a, QNTEPTrigonometricEquation::term const& b) {
  // Coefficients are compared exactly, with no tolerance, so an expected value has to be computed
  // with the same operations in the same order as the equation does it.
  return a.var1 == b.var1 && a.var2 == b.var2 && a.kind1 == b.kind1 && a.kind2 == b.kind2 && a.coeff == b.coeff;
}

// Lets a failed comparison print the terms in readable form.
static std::ostream& operator<<(std::ostream& out, QNTEPTrigonometricEquation::term const& t) {
  return out << "{v" << t.var1 << " v" << t.var2 << " k" << t.kind1 << " k" << t.kind2 << " c" << t.coeff << "}";
}

namespace {

typedef QNTEPTrigonometricEquation Trig;
typedef Trig::term Term;
constexpr unsigned int NONE = QNTEP_NO_VARIABLE;
// The tests below rely on the order sine, cosine, variable, constant, from the largest kind to the
// smallest.
constexpr unsigned int K0 = Trig::KIND_CONSTANT, KX = Trig::KIND_VARIABLE, KC = Trig::KIND_COS, KS = Trig::KIND_SIN;

std::string text(QNTEPEquation const& equation) {
  std::ostringstream out;
  equation.Write(out);
  return out.str();
}

// Copies the terms in stored order, so comparing two results also compares the order.
std::vector<Term> termsOf(Trig const& t) {
  std::vector<Term> terms;
  for (unsigned int k = 0; k < t.GetCount(); ++k)
    terms.push_back(t.GetTerm(k));
  return terms;
}

// 3 + 2 cos x1 sin x2 - 0.5 x3 sin x3 + 1.5 x1 x2 + cos x3 - 4 x2, over three variables.
std::unique_ptr<Trig> sample() {
  // Variables are counted from 0 here, so index 0 is x1 in the formula above and in written text.
  std::unique_ptr<Trig> t(new Trig(3));
  t->AddFunction(3, K0, NONE, K0, NONE);
  t->AddFunction(2, KC, 0, KS, 1);
  t->AddFunction(-0.5, KX, 2, KS, 2);
  t->AddFunction(1.5, KX, 0, KX, 1);
  t->AddFunction(1, KC, 2, K0, NONE);
  t->AddFunction(-4, K0, NONE, KX, 1);
  return t;
}

// Computes the same formula straight from the maths library, without using any term code, so that
// it can serve as a reference.
double sampleValue(double const* x) {
  return 3 + 2 * std::cos(x[0]) * std::sin(x[1]) - 0.5 * x[2] * std::sin(x[2]) + 1.5 * x[0] * x[1] + std::cos(x[2]) -
         4 * x[1];
}

// Equations over two variables use these points as well and read just the first two coordinates.
std::vector<std::vector<double>> const points3 = {{0, 0, 0}, {1, 2, 3}, {-1.5, 0.25, 4}, {0.3, -0.7, -2}, {12, 5, 0.5}};

}  // namespace

// ---- Normal form and building -------------------------------------------------------------

TEST(TrigonometricBuild, TermsAreStoredInNormalForm) {
  struct Case {
    char const* name;
    unsigned int kind1, var1, kind2, var2;
    // Written in the order var1, var2, kind1, kind2, coeff, which differs from AddFunction, where
    // the coefficient comes first and each kind stands before its variable.
    Term expected;
  };
  Case const cases[] = {
      {"larger kind first", KC, 0, KS, 2, {2, 0, KS, KC, 1}},
      {"already ordered", KS, 2, KC, 0, {2, 0, KS, KC, 1}},
      {"equal kinds, larger variable first", KX, 1, KX, 4, {4, 1, KX, KX, 1}},
      {"constant factor drops its variable", K0, 5, KX, 2, {2, NONE, KX, K0, 1}},
      {"missing variable makes the factor constant", KS, NONE, KC, 3, {3, NONE, KC, K0, 1}},
      {"both constant", K0, 1, K0, 2, {NONE, NONE, K0, K0, 1}},
  };
  for (Case const& c : cases) {
    // Six variables, so that the indices up to 5 used above are in range.
    Trig t(6);
    t.AddFunction(1, c.kind1, c.var1, c.kind2, c.var2);
    ASSERT_EQ(1u, t.GetCount()) << c.name;
    EXPECT_EQ(c.expected, t.GetTerm(0)) << c.name;
  }
}

TEST(TrigonometricBuild, GetFunctionSumsMatchingTermsInEitherFactorOrder) {
  Trig t(4);
  t.AddFunction(2, KS, 2, KC, 0);  // 2 sin x3 cos x1
  EXPECT_EQ(2.0, t.GetFunction(KC, 0, KS, 2));
  EXPECT_EQ(2.0, t.GetFunction(KS, 2, KC, 0));
  // Stays a separate term beside the first; GetFunction adds the two up, 2 + 0.5 = 2.5.
  t.AddFunction(0.5, KC, 0, KS, 2);
  EXPECT_EQ(2.5, t.GetFunction(KC, 0, KS, 2));
  EXPECT_EQ(0.0, t.GetFunction(KC, 0, KS, 1));
  // A zero coefficient adds no term, so the count stays at the two from above.
  t.AddFunction(0, KX, 1, K0, NONE);
  EXPECT_EQ(2u, t.GetCount());
  // Variable 5 doesn't exist in this equation of four, but a constant factor drops its variable,
  // so the term is accepted as 7*x2.
  t.AddFunction(7, K0, 5, KX, 1);
  EXPECT_EQ(7.0, t.GetFunction(KX, 1, K0, NONE));
  EXPECT_EQ(7.0, t.GetFunction(K0, 3, KX, 1));
}

TEST(TrigonometricBuild, UnknownKindsAddNothing) {
  Trig t(2);
  // One unknown kind is enough to drop the whole term, even though the other factor is valid.
  t.AddFunction(1, 4, 0, KX, 1);
  t.AddFunction(1, KX, 0, 9, 1);
  EXPECT_EQ(0u, t.GetCount());
}

TEST(TrigonometricBuild, CapacityStartsAtTenAndDoubles) {
  Trig t(1);
  EXPECT_EQ(10u, t.GetCapacity());
  // Ten terms fit; the eleventh doubles the capacity to 20.
  for (int k = 0; k < 11; ++k)
    t.AddFunction(1, KX, 0, K0, NONE);
  EXPECT_EQ(20u, t.GetCapacity());
  // Asking for less room than the terms need must not lose any of them.
  t.Resize(0);
  EXPECT_EQ(11u, t.GetCount());
  Trig empty(1);
  empty.Resize(0);
  // Starts from a capacity of 0, which doubling alone would leave at 0, so growth has to reach at
  // least 1.
  empty.AddFunction(1, KS, 0, K0, NONE);
  EXPECT_EQ(1u, empty.GetCapacity());
}

TEST(TrigonometricBuild, CopiesKeepTermsButNoComment) {
  std::unique_ptr<Trig> t = sample();
  t->setComment("angle");
  std::unique_ptr<Trig> copy(t->CloneTrigonometric());
  // A copy without a comment of its own reads as "Null".
  EXPECT_STREQ("Null", copy->getComment());
  EXPECT_EQ(termsOf(*t), termsOf(*copy));
  EXPECT_EQ(t->GetCapacity(), copy->GetCapacity());
  // The equations compare as different even though their terms and capacity agree.
  EXPECT_FALSE(*copy == *t);
}

// ---- Formula text ---------------------------------------------------------------------------

TEST(TrigonometricWrite, MatchesFormulaTextByteForByte) {
  struct Case {
    char const* name;
    std::function<void(Trig&)> build;
    char const* expected;
  };
  // A coefficient of 1 or -1 is left out unless the term is a bare constant. A leading minus has a
  // space in front, later signs have one on both sides. Factors appear in stored order, so cos x1
  // sin x3 is written with the sine first.
  Case const cases[] = {
      {"leading minus, unit and weighted terms",
       [](Trig& t) {
         t.AddFunction(-1, KC, 0, K0, NONE);
         t.AddFunction(2, KX, 1, K0, NONE);
       },
       " -cos(x1) + 2*x2"},
      {"no terms", [](Trig&) {}, "0"},
      {"products and a constant",
       [](Trig& t) {
         t.AddFunction(2.5, KC, 0, KS, 2);
         t.AddFunction(-3, K0, NONE, K0, NONE);
         t.AddFunction(1, KX, 1, KX, 0);
       },
       "2.5*sin(x3)*cos(x1) - 3 + x2*x1"},
      {"negative unit constant", [](Trig& t) { t.AddFunction(-1, K0, NONE, K0, NONE); }, " -1"},
  };
  for (Case const& c : cases) {
    Trig t(3);
    c.build(t);
    EXPECT_EQ(c.expected, text(t)) << c.name;
  }
}

TEST(TrigonometricWrite, ZeroCoefficientsAreSkippedAndTheStreamPrecisionKept) {
  Trig t(2);
  t.AddFunction(1, KX, 0, K0, NONE);
  t.AddFunction(-1, KX, 0, K0, NONE);
  t.Compress();  // leaves the constant 0 and the cancelled term
  EXPECT_EQ(2u, t.GetCount());
  EXPECT_EQ("0", text(t));
  Trig third(1);
  // One third shows which precision is used: 0.333 comes from the caller's stream, and that
  // setting must still be there afterwards.
  third.AddFunction(1.0 / 3.0, KS, 0, K0, NONE);
  std::ostringstream out;
  out.precision(3);
  third.Write(out);
  EXPECT_EQ("0.333*sin(x1)", out.str());
  EXPECT_EQ(3, out.precision());
}

// ---- Evaluation and derivatives -----------------------------------------------------------

TEST(TrigonometricEval, ConstantPlusCosSin) {
  Trig t(2);
  t.AddFunction(3, K0, NONE, K0, NONE);
  t.AddFunction(2, KC, 0, KS, 1);
  double x[2] = {0, 0};
  EXPECT_EQ(3.0, t.Eval(x));
  // Filled with 99 to show that EvalGradient overwrites the array and doesn't add to it.
  double g[2] = {99, 99};
  t.EvalGradient(x, g);
  // The derivative by x1 is -2 sin x1 sin x2, which is 0 at the origin; by x2 it is 2 cos x1 cos
  // x2 = 2.
  EXPECT_EQ(0.0, g[0]);
  EXPECT_EQ(2.0, g[1]);
  EXPECT_EQ(2.0, t.EvalFirstDeriv(1, x));
}

TEST(TrigonometricEval, ValueAndDerivativesAgreeWithCentralDifferences) {
  std::unique_ptr<Trig> t = sample();
  // The tolerance grows with the value, since the rounding error of the sum does too.
  for (auto const& p : points3)
    EXPECT_NEAR(sampleValue(p.data()), t->Eval(p.data()), 1e-12 * (1 + std::fabs(sampleValue(p.data()))));
  EXPECT_TRUE(CheckEquationDerivativesAt(*t, points3));
  // Compressing reorders the terms, so the derivatives are checked once more on the new order.
  t->Compress();
  EXPECT_TRUE(CheckEquationDerivativesAt(*t, points3));
}

TEST(TrigonometricDerivative, DerivativeOfCosSinIsAConstantThenTheTerm) {
  Trig t(2);
  t.AddFunction(2, KC, 0, KS, 1);
  // GetDerivative returns a new equation that the caller must delete.
  std::unique_ptr<Trig> d(static_cast<Trig*>(t.GetDerivative(0)));
  // The derivative is -2 sin x1 sin x2. The collected constant takes the first place even when it
  // is 0, and the written text then skips it.
  EXPECT_EQ(std::vector<Term>({{NONE, NONE, K0, K0, 0}, {1, 0, KS, KS, -2}}), termsOf(*d));
  EXPECT_EQ(" -2*sin(x2)*sin(x1)", text(*d));
}

TEST(TrigonometricDerivative, SquareMergesIntoOneTerm) {
  Trig t(2);
  t.AddFunction(1.5, KX, 0, KX, 0);
  std::unique_ptr<Trig> d(static_cast<Trig*>(t.GetDerivative(0)));
  // Each of the two equal factors contributes 1.5*x1, and the two are merged into 3*x1.
  EXPECT_EQ(std::vector<Term>({{NONE, NONE, K0, K0, 0}, {0, NONE, KX, K0, 3}}), termsOf(*d));
  std::unique_ptr<Trig> none(static_cast<Trig*>(t.GetDerivative(1)));
  // The derivative by a variable that doesn't occur is an equation without terms, not null, and it
  // keeps the number of variables.
  ASSERT_TRUE(none);
  EXPECT_EQ(0u, none->GetCount());
  EXPECT_EQ("0", text(*none));
  EXPECT_EQ(2u, none->GetNumberOfVariables());
}

// ---- Compress -------------------------------------------------------------------------------

TEST(TrigonometricCompress, SortsMergesAndCollectsTheConstantFirst) {
  Trig t(3);
  t.AddFunction(1, KX, 0, K0, NONE);
  t.AddFunction(2, K0, NONE, K0, NONE);
  t.AddFunction(3, KS, 1, KC, 0);
  t.AddFunction(4, KX, 2, K0, NONE);
  t.AddFunction(5, KX, 0, K0, NONE);
  t.AddFunction(6, KS, 1, KC, 0);
  t.AddFunction(-1, K0, NONE, K0, NONE);
  t.AddFunction(7, KS, 1, KC, 2);
  t.Compress();
  // The constants give 2 - 1 = 1 and go first. The two sin x2 cos x1 terms give 3 + 6 = 9 and the
  // two x1 terms 1 + 5 = 6. The rest follows by kind, then by variable.
  EXPECT_EQ(std::vector<Term>({{NONE, NONE, K0, K0, 1},
                               {1, 0, KS, KC, 9},
                               {1, 2, KS, KC, 7},
                               {2, NONE, KX, K0, 4},
                               {0, NONE, KX, K0, 6}}),
            termsOf(t));
  // Eight terms became five and the capacity is cut to match; an empty equation below keeps its
  // ten places.
  EXPECT_EQ(5u, t.GetCapacity());
  Trig empty(1);
  empty.Compress();
  EXPECT_EQ(0u, empty.GetCount());
  EXPECT_EQ(10u, empty.GetCapacity());
}

TEST(TrigonometricCompress, IsBeforeOrdersKindsThenVariables) {
  Term const constant = {NONE, NONE, K0, K0, 1};
  Term const sinCos = {1, 0, KS, KC, 1};
  Term const sinX = {1, 0, KS, KX, 1};
  Term const sinCosHigher = {2, 0, KS, KC, 1};
  Term const sinCosSecond = {1, 3, KS, KC, 1};
  Term const zero = {1, 0, KS, KC, 0};
  EXPECT_FALSE(Trig::is_before(constant, sinCos));
  // In this order constants come after the other terms, although Compress stores their sum in
  // front.
  EXPECT_TRUE(Trig::is_before(sinCos, constant));
  // A term with coefficient 0 ranks no higher than a constant, whatever its kinds are.
  EXPECT_FALSE(Trig::is_before(zero, constant));
  EXPECT_TRUE(Trig::is_before(sinCos, sinX));
  // The first variable sorts downwards, 2 before 1, while the second sorts upwards, 0 before 3 in
  // the next check.
  EXPECT_TRUE(Trig::is_before(sinCosHigher, sinCos));
  EXPECT_TRUE(Trig::is_before(sinCos, sinCosSecond));
  EXPECT_FALSE(Trig::is_before(sinCosSecond, sinCos));
  // True for two equal terms, so this is not the strict order that std::sort requires.
  EXPECT_TRUE(Trig::is_before(sinCos, sinCos));
}

// ---- Present variables, fixing, copies ---------------------------------------------------

TEST(TrigonometricVariables, PresentVariablesOfNonConstantTerms) {
  Trig t(6);
  t.AddFunction(1, KS, 4, KX, 1);
  t.AddFunction(2, KC, 2, K0, NONE);
  // Both factors are constant, so variables 5 and 3 are dropped and don't count as present.
  t.AddFunction(3, K0, 5, K0, 3);
  // Turns 2*cos(x3) into the constant 2, after which x3 is no longer present.
  t.FixVariable(2, 0.0);
  unsigned int vars[6];
  // Returns the count and fills the array in ascending order; it has room for all six variables.
  ASSERT_EQ(2u, t.GetPresentVariables(vars));
  EXPECT_EQ(1u, vars[0]);
  EXPECT_EQ(4u, vars[1]);
  EXPECT_TRUE(t.IsPresent(4));
  EXPECT_FALSE(t.IsPresent(2));
  EXPECT_FALSE(t.IsPresent(5));
  EXPECT_FALSE(t.IsQuadratic());
  EXPECT_FALSE(t.IsLinear());
  EXPECT_FALSE(t.IsConstant());
  EXPECT_FALSE(t.AbleToSubstituteLinear());
  // Null goes together with AbleToSubstituteLinear being false: this kind of equation doesn't
  // carry out the substitution.
  EXPECT_EQ(nullptr, t.SubstVariable(1, 4, 1, 0));
}

TEST(TrigonometricVariables, FixingKeepsTheFactorOrder) {
  Trig t(2);
  t.AddFunction(2, KC, 0, KS, 1);  // stored as sin x2 * cos x1
  t.FixVariable(1, QNTPIBY2);
  ASSERT_EQ(1u, t.GetCount());
  // sin(pi/2) = 1 goes into the coefficient and leaves a constant in the first place. The factors
  // are not swapped back, so after fixing a term may be outside the normal order.
  EXPECT_EQ((Term{NONE, 0, K0, KC, 2}), t.GetTerm(0));
  EXPECT_FALSE(t.IsPresent(1));
  // x2 is set to 100 to show that the fixed variable is no longer read.
  double x[2] = {0.5, 100};
  EXPECT_DOUBLE_EQ(2 * std::cos(0.5), t.Eval(x));
  EXPECT_EQ("2*cos(x1)", text(t));
  Trig square(1);
  square.AddFunction(3, KX, 0, KS, 0);
  square.FixVariable(0, 2);
  // The sine is stored first and so is multiplied in first. The expected value repeats that order
  // because the comparison is exact.
  EXPECT_EQ((Term{NONE, NONE, K0, K0, 3 * std::sin(2.0) * 2}), square.GetTerm(0));
}

TEST(TrigonometricClone, WithoutFixedFlagsKeepsTheGlobalNumbers) {
  std::unique_ptr<Trig> t = sample();
  unsigned int map[3] = {2, 1, 0};
  std::unique_ptr<QNTEPEquation> copy(t->Clone(3, map, nullptr, nullptr));
  ASSERT_TRUE(copy);
  // The map would swap x1 and x3, but without fixed flags it is not applied and the terms stay as
  // they were.
  EXPECT_EQ(termsOf(*t), termsOf(static_cast<Trig&>(*copy)));
}

TEST(TrigonometricClone, MappedCopyFixesAndRenumbers) {
  std::unique_ptr<Trig> t = sample();
  // Old x2 fixed at 0.5; old x1 -> new x2, old x3 -> new x1.
  unsigned int map[3] = {1, NONE, 0};
  // Marks old x2 as fixed, so its missing place in the map does no harm.
  unsigned char fixed[3] = {0, 1, 0};
  double values[3] = {0, 0.5, 0};
  std::unique_ptr<QNTEPEquation> copy(t->Clone(2, map, fixed, values));
  ASSERT_TRUE(copy);
  EXPECT_EQ(2u, copy->GetNumberOfVariables());
  for (auto const& p : points3) {
    double full[3] = {p[0], 0.5, p[2]};
    // The same point in the new numbering: new x1 is old x3 and new x2 is old x1.
    double small[2] = {p[2], p[0]};
    EXPECT_NEAR(sampleValue(full), copy->Eval(small), 1e-12 * (1 + std::fabs(sampleValue(full))));
  }
  // A term with one fixed factor keeps its free factor in place; the constants come last.
  Trig const& c = static_cast<Trig const&>(*copy);
  EXPECT_EQ((Term{NONE, 1, K0, KC, 2 * std::sin(0.5)}), c.GetTerm(0));
  // The term -4*x2 becomes -2 and joins the constant 3, giving 1. That is why six terms shrink to
  // five.
  EXPECT_EQ((Term{NONE, NONE, K0, K0, 3 - 4 * 0.5}), c.GetTerm(c.GetCount() - 1));
  EXPECT_EQ(5u, c.GetCount());
  // The first coefficient is 2*sin(0.5) and the third is 1.5*0.5 = 0.75.
  EXPECT_EQ("0.958851*cos(x2) - 0.5*sin(x1)*x1 + 0.75*x2 + cos(x1) + 1", text(*copy));
  EXPECT_TRUE(CheckEquationDerivativesAt(*copy, {{0.3, -1}, {2, 4}}));
}

TEST(TrigonometricClone, NullWhenAFreeVariableHasNoPlace) {
  std::unique_ptr<Trig> t = sample();
  // x3 occurs in the equation and is not fixed, but has no new number, so no copy can be made.
  unsigned int map[3] = {0, 1, NONE};
  unsigned char fixed[3] = {0, 0, 0};
  double values[3] = {0, 0, 0};
  EXPECT_EQ(nullptr, t->Clone(2, map, fixed, values));
}

// ---- Conversion -----------------------------------------------------------------------------

TEST(TrigonometricConvert, PolynomialTermsConvertTrigonometricOnesDoNot) {
  Trig t(2);
  t.AddFunction(3, KX, 0, KX, 1);
  t.AddFunction(2, KX, 0, K0, NONE);
  t.AddFunction(-1, K0, NONE, K0, NONE);
  std::unique_ptr<QNTEPQuadraticEquation> q(t.ConvertToQuadratic());
  ASSERT_TRUE(q);
  EXPECT_EQ("3*x1*x2 + 2*x1 - 1", text(*q));
  EXPECT_EQ(q->GetQuadratic(0, 1), 3.0);
  for (auto const& p : points3)
    EXPECT_DOUBLE_EQ(t.Eval(p.data()), q->Eval(p.data()));
  struct Case {
    unsigned int kind1, var1, kind2, var2;
  };
  Case const trigonometric[] = {{KC, 0, K0, NONE}, {KS, 1, K0, NONE}, {KS, 0, KX, 1}, {KC, 0, KC, 1}};
  for (Case const& c : trigonometric) {
    Trig withTrig(2);
    // This term could be converted by itself; one trigonometric term must make the whole
    // conversion fail.
    withTrig.AddFunction(1, KX, 0, K0, NONE);
    withTrig.AddFunction(1, c.kind1, c.var1, c.kind2, c.var2);
    EXPECT_EQ(nullptr, withTrig.ConvertToQuadratic());
  }
  Trig fixedAway(2);
  fixedAway.AddFunction(2, KC, 0, KX, 1);
  // With cos(0) = 1 the term becomes 2*x2. No cosine is left, so the equation can now be converted
  // even though its first factor is a constant.
  fixedAway.FixVariable(0, 0.0);
  std::unique_ptr<QNTEPQuadraticEquation> linear(fixedAway.ConvertToQuadratic());
  ASSERT_TRUE(linear);
  EXPECT_EQ("2*x2", text(*linear));
}
