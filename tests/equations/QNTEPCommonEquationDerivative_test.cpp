/*
 * Checks symbolic differentiation on bare tree nodes, where the rules are applied literally, and
 * on whole equations, where the result is also folded. Formulas are parsed or trees built by hand,
 * differentiated by a variable index, and compared as text, as values or with central differences.
 * Both forms of GetDerivative return a pointer the caller owns, and null means that no derivative
 * was built. Formula text names a variable by its index while written text adds one, so index 1 is
 * read as x1 and written as x2.
 */
#include "equations/QNTEPCommonEquationDerivative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPCommonEquation.h"
#include "equations/QNTEPCommonEquationStructure.h"
#include "equations/QNTEPEquationParser.h"
#include "equations/nbstream.h"
#include "support/EquationDerivativeChecker.h"
#include "ExpressionTreeTestHelpers.h"
#include "numerics/NumericsTestSupport.h"

namespace {

typedef QNTEPCommonEquationStructure Node;
typedef std::unique_ptr<Node> Tree;
using treetest::fn;
using treetest::listedOf;
using treetest::num;
using treetest::parse;
using treetest::var;
using treetest::written;

// The derivative equation as written after folding, and the variables it lists.
struct SymbolicCase {
  char const* text;
  // Index counted as in text: 2 means the x2 of the formula, which is the x3 of the expected
  // string.
  unsigned int var;
  char const* derivative;
  std::vector<unsigned int> listed;
};

// Folding collapses constant subtrees and products with a zero factor but keeps neutral operands,
// hence the leftover 0 + and * 1. For x1/x2 by index 2 the numerator is u'v - uv' with u' = 0: its
// first term folds to 0, the second stays as -1 * x2 * 1, and x3 ^ -2 stands for the squared
// divisor. A general power gives u^v * v' * ln(u) + u^(v - 1) * v * u', of which one term vanishes
// in each partial.
const SymbolicCase symbolicCases[] = {
    {"x1*x2*x3", 2, "(0 + 0 + (x2 * x4 * 1))", {1, 3}},
    {"2^x1", 1, "((2 ^ x2) * 1 * 0.693147)", {1}},
    {"x1^3", 1, "(3 * (x2 ^ 2) * 1)", {1}},
    {"x1^0", 1, "0", {}},
    {"x1^x2", 1, "(0 + ((x2 ^ (x3 + -1)) * x3 * 1))", {1, 2}},
    {"x1^x2", 2, "(((x2 ^ x3) * 1 * ln(x2)) + 0)", {1, 2}},
    {"x1/x2", 2, "((0 + (-1 * x2 * 1)) * (x3 ^ -2))", {1, 2}},
    {"x1 + x2", 5, "0", {}},
    {"sin(x2)", 1, "0", {}},
    {"sin(x1)", 1, "(cos(x2) * 1)", {1}},
    {"cos(x1)", 1, "(-1 * sin(x2) * 1)", {1}},
    {"tg(x1)", 1, "((cos(x2) ^ -2) * 1)", {1}},
    {"ctg(x1)", 1, "((sin(x2) ^ -2) * 1 * -1)", {1}},
    {"arcsin(x1)", 1, "(1 * ((1 + (-1 * (x2 ^ 2))) ^ -0.5))", {1}},
    {"arccos(x1)", 1, "(1 * ((1 + (-1 * (x2 ^ 2))) ^ -0.5) * -1)", {1}},
    {"arctg(x1)", 1, "(1 / (1 + (x2 ^ 2)))", {1}},
    {"arcctg(x1)", 1, "((1 / (1 + (x2 ^ 2))) * -1)", {1}},
    {"exp(2*x1)", 1, "(exp((2 * x2)) * 2)", {1}},
    {"ln(x1)", 1, "(1 / x2)", {1}},
    {"lg(x1)", 1, "((1 / x2) * 0.434294)", {1}},
    {"sqrt(x1)", 1, "(1 * (x2 ^ -0.5) * 0.5)", {1}},
    {"x3 * sin(x1) + x1", 1, "(0 + 1 + (x4 * cos(x2) * 1))", {3, 1}},
};

TEST(QNTEPCommonEquationDerivative, BuildsTheRulesAndFoldsTheResult) {
  for (SymbolicCase const& c : symbolicCases) {
    SCOPED_TRACE(std::string(c.text) + " by x" + std::to_string(c.var));
    std::unique_ptr<QNTEPCommonEquation> equation = parse(c.text);
    ASSERT_NE(equation, nullptr);
    std::string before = written(*equation);
    std::unique_ptr<QNTEPEquation> result(equation->GetDerivative(c.var));
    ASSERT_NE(result, nullptr);
    auto* derivative = dynamic_cast<QNTEPCommonEquation*>(result.get());
    ASSERT_NE(derivative, nullptr);
    EXPECT_EQ(written(*derivative), c.derivative);
    EXPECT_EQ(listedOf(*derivative), c.listed);
    EXPECT_EQ(derivative->GetConstantFlag(), c.listed.empty());
    // The derivative keeps the variable count of its source even when it lists fewer, so a point
    // made for the equation also fits the derivative.
    EXPECT_EQ(derivative->GetNumberOfVariables(), equation->GetNumberOfVariables());
    EXPECT_EQ(written(*equation), before);
  }
}

TEST(QNTEPCommonEquationDerivative, ValuesMatchTheKnownDerivatives) {
  std::unique_ptr<QNTEPCommonEquation> root = parse("sqrt(x0)");
  std::unique_ptr<QNTEPEquation> derivative(root->GetDerivative(0));
  double const four[] = {4.0};
  EXPECT_EQ(derivative->Eval(four), 0.25);
  EXPECT_NEAR(root->EvalFirstDeriv(0, four), 0.25, 1e-9);

  std::unique_ptr<QNTEPCommonEquation> exponential = parse("2^x0");
  std::unique_ptr<QNTEPEquation> d(exponential->GetDerivative(0));
  double const three[] = {3.0};
  // The ln 2 factor must carry full double precision; the six digits seen in written text would
  // fail this comparison.
  EXPECT_DOUBLE_EQ(d->Eval(three), 8.0 * std::log(2.0));
}

TEST(QNTEPCommonEquationDerivative, FixedVariablesHaveAZeroDerivative) {
  std::unique_ptr<QNTEPCommonEquation> equation = parse("x0 * x1 + sin(x1)");
  // With x1 held at 2 the formula is x0 * 2 + sin(2). By x1 nothing varies, and by x0 the result
  // folds from 1 * 2 + x0 * 0 + 0 to 2.
  equation->FixVariable(1, 2.0);
  std::unique_ptr<QNTEPEquation> byFixed(equation->GetDerivative(1));
  ASSERT_NE(byFixed, nullptr);
  EXPECT_EQ(written(*byFixed), "0");
  EXPECT_TRUE(dynamic_cast<QNTEPCommonEquation&>(*byFixed).GetConstantFlag());
  unsigned int out[2];
  EXPECT_EQ(byFixed->GetPresentVariables(out), 0u);
  std::unique_ptr<QNTEPEquation> byFree(equation->GetDerivative(0));
  EXPECT_EQ(written(*byFree), "2");
}

// The tree operation: the shortcut gives the zero node itself, and the base is tested first.
TEST(QNTEPCommonEquationDerivative, TreeRulesBeforeFolding) {
  Tree sine(fn(Node::Sin, {var(2)}));
  Tree zero(sine->GetDerivative(1));
  ASSERT_NE(zero, nullptr);
  EXPECT_TRUE(zero->IsConstant());
  EXPECT_EQ(zero->GetValue(), 0.0);

  // Both operands are constant, but the rule for a constant base applies: a ^ u * u' * ln(a) with
  // u' = 0. Nothing is folded at this level, so the product with 0 stays.
  Tree constantPower(fn(Node::Power, {num(2), num(3)}));
  Tree d(constantPower->GetDerivative(0));
  EXPECT_EQ(written(*d), "((2 ^ 3) * 0 * 0.693147)");

  // A base of 0 or below evaluates to 0 for every exponent it has no real power for: no ln of it.
  const double bases[] = {0.0, -2.0, -0.5};
  for (double base : bases) {
    // The exponent 3 * x0 has the derivative 3, so a zero result can come only from the base.
    Tree nonPositive(fn(Node::Power, {num(base), fn(Node::Multiply, {num(3), var(0)})}));
    Tree dn(nonPositive->GetDerivative(0));
    ASSERT_NE(dn, nullptr);
    EXPECT_TRUE(dn->IsConstant() && dn->GetValue() == 0.0) << base << ": " << written(*dn);
  }
  Tree noRule(fn(Node::Power, {num(0), fn(Node::Power, {var(0)})}));
  EXPECT_EQ(noRule->GetDerivative(0), nullptr) << "the exponent's missing rule still gives null";

  // One term per factor, with that factor replaced in place by its derivative: 1 for either x0, 0
  // for x1.
  Tree product(fn(Node::Multiply, {var(0), var(1), var(0)}));
  Tree dp(product->GetDerivative(0));
  EXPECT_EQ(written(*dp), "((1 * x2 * x1) + (x1 * 0 * x1) + (x1 * x2 * 1))");

  Tree cosine(fn(Node::Cos, {fn(Node::Multiply, {num(3), var(0)})}));
  Tree dc(cosine->GetDerivative(0));
  EXPECT_EQ(written(*dc), "(-1 * sin((3 * x1)) * ((0 * x1) + (3 * 1)))");
}

TEST(QNTEPCommonEquationDerivative, NodesWithoutARuleGiveNull) {
  struct Case {
    char const* name;
    Node* tree;
    bool foldsAway;  // the equation's folding turns it into a constant first
  };
  // The last two trees hold no variable, so the equation folds them to a constant before a rule is
  // looked for, and a derivative exists. Folding leaves the empty node empty, so that one still
  // gives null.
  const Case cases[] = {
      {"empty node", new Node, false},
      {"power with three children", fn(Node::Power, {var(0), num(2), num(3)}), false},
      {"power with one child", fn(Node::Power, {var(0)}), false},
      {"division with three children", fn(Node::Divide, {var(0), num(2), num(3)}), false},
      {"sin with two children", fn(Node::Sin, {var(0), var(1)}), false},
      {"unknown function", fn(16, {var(0)}), false},
      {"deep inside a sum", fn(Node::Plus, {var(0), fn(Node::Multiply, {num(2), fn(Node::Power, {var(0)})})}), false},
      {"null slot", fn(Node::Multiply, {var(0), nullptr}), false},
      {"sqrt without child", fn(Node::Sqrt, {}), true},
      {"inside a function", fn(Node::Exp, {fn(Node::Ln, {new Node})}), true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes over the raw tree from the table. An ASSERT that left this loop early would leave the
    // later trees without an owner.
    Tree tree(c.tree);
    std::string before = written(*tree);
    EXPECT_EQ(tree->GetDerivative(0), nullptr);
    EXPECT_EQ(written(*tree), before);
    unsigned int const listed[] = {0};
    QNTEPCommonEquation equation(2, 1, listed, tree.get());
    std::unique_ptr<QNTEPEquation> derivative(equation.GetDerivative(0));
    EXPECT_EQ(derivative == nullptr, !c.foldsAway);
  }
}

// The product rule copies every factor once per factor; beyond the limit nothing is built.
TEST(QNTEPCommonEquationDerivative, RefusesDerivativesBeyondTheNodeLimit) {
  unsigned int const factors = 2100;  // 2100 * 2099 copies exceed the limit
  // Guards the premise: with MaxNodes at 4407900 or more, the null expected below would no longer
  // follow.
  ASSERT_GT(static_cast<unsigned long>(factors) * (factors - 1), QNTEPCommonEquationDerivative::MaxNodes);
  Tree product(new Node);
  product->Init_As_Function(factors, Node::Multiply);
  for (unsigned int k = 0; k < factors; ++k)
    product->SetChild(k, var(k));
  EXPECT_EQ(product->GetDerivative(0), nullptr);

  Tree smaller(new Node);
  smaller->Init_As_Function(1000, Node::Multiply);
  for (unsigned int k = 0; k < 1000; ++k)
    smaller->SetChild(k, var(k));
  Tree d(smaller->GetDerivative(0));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetChildCount(), 1000u);
}

// The equation's derivative of a long product copies the other factors only for the factor
// that holds the variable: each partial is linear in the length, not quadratic.
TEST(QNTEPCommonEquationDerivative, PartialsOfALongProductCopyOnlyTheFactorsThatMatter) {
  unsigned int const factors = 1000;
  Tree product(new Node);
  product->Init_As_Function(factors, Node::Multiply);
  std::vector<unsigned int> listed(factors);
  for (unsigned int k = 0; k < factors; ++k) {
    product->SetChild(k, var(k));
    listed[k] = k;
  }
  QNTEPCommonEquation equation(factors, factors, listed.data(), product.get());
  std::vector<double> x(factors, 1.0);
  // The product of all entries is 2 * -0.5 = -1, so the partial by v is -1 / x[v]: -0.5 for v = 3
  // and 2 for v = 500. With powers of two the long products lose nothing to rounding.
  x[3] = 2.0, x[500] = -0.5;
  unsigned int const vars[] = {0, 3, 500, factors - 1};
  for (unsigned int v : vars) {
    std::unique_ptr<QNTEPEquation> d;
    long allocations = 0;
    {
      CountingAllocator counting;
      long before = CountingAllocator::allocations();
      d.reset(equation.GetDerivative(v));
      allocations = CountingAllocator::allocations() - before;
    }
    ASSERT_NE(d, nullptr);
    // 20000 allocations allow a fixed number per factor, while the literal rule would make 1000 *
    // 999 = 999000 copies.
    EXPECT_LT(allocations, static_cast<long>(20 * factors)) << v;
    double expected = -1.0 / (x[v]);  // the product of the other factors
    EXPECT_DOUBLE_EQ(expected, d->Eval(x.data())) << v;
  }
  // The folded derivative is the one the literal rule gives.
  Tree raw(product->GetDerivative(3));
  raw->Simplify(false);
  std::unique_ptr<QNTEPEquation> d(equation.GetDerivative(3));
  EXPECT_EQ(written(*raw), written(*d));
}

// Symbolic derivatives against central differences over a table of formulas and points.
struct CheckedCase {
  char const* text;
  std::vector<std::vector<double>> points;
};

// The powers with negative constant bases are taken at fractional exponents such as 0.5 and 2.5,
// where they evaluate to 0 on both sides of the point, so the difference is 0 too. The first
// powers are taken where their base is 0: there the plain rule 1 * u ^ 0 would evaluate to 0, as 0
// ^ 0 counts as 0 here, while the true slope is 1.
const CheckedCase checkedCases[] = {
    {"x0*x1*x2", {{1.5, -2.0, 0.5}, {0.1, 0.2, 0.3}}},
    {"x0/x1 - x2/x0", {{1.5, -2.0, 0.5}, {3.0, 0.7, -1.1}}},
    {"x0^x1", {{1.5, 2.5}, {0.7, -1.3}}},
    {"2^x0 + x0^3 - x0^0", {{0.5}, {-1.5}}},
    {"(x0 + x1)^2 / (1 + x2^2)", {{0.3, -0.4, 1.2}}},
    {"sqrt(x0^2 + x1^2) * exp(-x2)", {{1.0, 2.0, 0.3}, {-0.5, 0.25, -1.0}}},
    {"sin(x0)*cos(x1) + tg(x0*x1)", {{0.4, 0.9}, {-1.1, 0.2}}},
    {"ctg(x0) - arcctg(x1)", {{0.7, -2.0}, {2.0, 0.5}}},
    {"arcsin(x0*x1) + arccos(x0 - x1)", {{0.3, 0.4}, {-0.2, 0.1}}},
    {"arctg(x0/x1)", {{1.0, 2.0}, {-3.0, 0.5}}},
    {"ln(x0*x1) + lg(x0 + x1)", {{1.5, 2.5}, {0.2, 4.0}}},
    {"exp(sin(x0^2))*x1^-1.5", {{0.8, 1.7}}},
    {"-x0^2 + x0*-x1 - (x1 - x2) - x2", {{0.8, 1.7, -0.6}}},
    {"sin(x0)^x1", {{1.2, 0.5}, {0.3, 3.0}}},
    {"x0^2 + 3*x0*x1 - 1", {{0.0, 0.0}, {2.0, -1.0}}},
    {"(x0 + 1)*(x1 - 1)*(x2 + x0)/4", {{0.3, 0.6, 0.9}}},
    {"sqrt(sqrt(x0)) + exp(-x0)*ln(x0)", {{2.0}, {0.5}}},
    {"0^x0 + x1 * 0^(x0*x1)", {{0.5, 1.5}, {-1.3, 2.0}}},
    {"(0 - 2)^x0 + x1 * (0 - 0.5)^(x1 + 1)", {{0.5, 1.5}, {2.5, -0.3}}},
    {"3 * [x0 - 2) ^ 2 + x1", {{2.5, 1.0}}},
    {"x0^1 + (x0 - x1)^1 * x1", {{0.0, 0.0}, {0.0, 1.5}, {2.0, 2.0}}},
};

TEST(QNTEPCommonEquationDerivative, AgreesWithCentralDifferences) {
  for (CheckedCase const& c : checkedCases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<QNTEPCommonEquation> equation = parse(c.text);
    ASSERT_NE(equation, nullptr);
    ASSERT_EQ(equation->GetNumberOfVariables(), c.points[0].size());
    EXPECT_TRUE(CheckEquationDerivativesAt(*equation, c.points));
  }
}

}  // namespace
