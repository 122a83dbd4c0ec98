/*
 * Checks how an equation held as an expression tree behaves when it is copied, fixed, evaluated,
 * differentiated, written and converted to quadratic form. Most tests parse a formula, act on the
 * equation and compare the text it writes, so folding and renumbering show up as changed strings.
 * Formulas count variables from 0 but are written from 1, so x1 in an input appears as x2 in the
 * expected text. An equation carries a tree, a list of its variables with their fixed values, and
 * a constant flag, and FixVariable changes these together. Fixing therefore has to precede the
 * clone or evaluation that should see it.
 */
#include "equations/QNTEPCommonEquation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/QNTEPCommonEquationStructure.h"
#include "equations/QNTEPEquationParser.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/nbstream.h"
#include "support/EquationDerivativeChecker.h"
#include "ExpressionTreeTestHelpers.h"
#include "numerics/NumericsTestSupport.h"

namespace {

typedef QNTEPCommonEquationStructure Node;
typedef std::unique_ptr<QNTEPCommonEquation> Equation;
// In a renumbering map this marks an old variable that has no place in the new space. The
// derivative test also uses it as an index outside the space.
constexpr unsigned int NONE = QNTEP_NO_VARIABLE;
using treetest::parse;
using treetest::written;

// GetPresentVariables fills a buffer supplied by the caller and returns how many entries it wrote.
// The extra element keeps the buffer non-empty even for an equation without variables, and the
// second resize trims it to the count.
std::vector<unsigned int> present(QNTEPEquation const& equation) {
  std::vector<unsigned int> out(equation.GetNumberOfVariables() + 1, 0);
  out.resize(equation.GetPresentVariables(out.data()));
  return out;
}

TEST(QNTEPCommonEquation, OwnsAFoldedCopyOfTheTreeItIsGiven) {
  Node tree;
  tree.Init_As_Function(2, Node::Plus);
  // Attached children belong to their parent node, so they are allocated on the heap and not
  // deleted here.
  Node* constants = new Node;
  constants->Init_As_Function(2, Node::Multiply);
  constants->SetChild(0, new Node);
  constants->GetChild(0)->Init_As_Constant(2);
  constants->SetChild(1, new Node);
  constants->GetChild(1)->Init_As_Constant(3);
  tree.SetChild(0, constants);
  tree.SetChild(1, new Node);
  tree.GetChild(1)->Init_As_Variable(1);
  unsigned int const listed[] = {1};
  // The equation receives the address of a local tree, so it has to work on its own copy. Folding
  // turns 2 * 3 into 6 in that copy, while the caller's tree must still write the unfolded
  // product.
  QNTEPCommonEquation equation(2, 1, listed, &tree);
  EXPECT_EQ(written(equation), "(6 + x2)");
  EXPECT_FALSE(equation.GetConstantFlag());
  std::ostringstream caller;
  nbstream plain(caller);
  tree.Write(plain);
  EXPECT_EQ(caller.str(), "((2 * 3) + x2)");

  // An equation built from a variable count alone has no formula: it evaluates to 0 without
  // reading the point, which is why a null pointer is enough, and it has no derivative or
  // quadratic form to return.
  QNTEPCommonEquation empty(4);
  EXPECT_EQ(empty.GetListedCount(), 0u);
  EXPECT_EQ(empty.Eval(nullptr), 0.0);
  EXPECT_EQ(written(empty), "");
  EXPECT_EQ(empty.GetDerivative(0), nullptr);
  EXPECT_EQ(empty.ConvertToQuadratic(), nullptr);
}

TEST(QNTEPCommonEquation, AnswersTheKindQueriesOfTheInterface) {
  Equation equation = parse("x1 + 2*x3");
  // The formula is linear, yet the answer is false: these queries report the kind of the equation
  // object, not the shape of its formula.
  EXPECT_FALSE(equation->IsQuadratic());
  EXPECT_FALSE(equation->IsLinear());
  EXPECT_FALSE(equation->IsConstant());
  EXPECT_FALSE(equation->AbleToSubstituteLinear());
  EXPECT_EQ(equation->SubstVariable(1, 3, 2.0, 1.0), nullptr);
  EXPECT_EQ(present(*equation), (std::vector<unsigned int>{1, 3}));
  EXPECT_TRUE(equation->IsPresent(1));
  EXPECT_TRUE(equation->IsPresent(3));
  EXPECT_FALSE(equation->IsPresent(0));
  EXPECT_FALSE(equation->IsPresent(2));
}

// The constant flag hides the variables from GetPresentVariables but not from IsPresent.
TEST(QNTEPCommonEquation, AFoldedTreeListsItsVariablesButPresentsNone) {
  Equation equation = parse("0 * x1");
  EXPECT_TRUE(equation->GetConstantFlag());
  EXPECT_EQ(equation->GetListedCount(), 1u);
  EXPECT_TRUE(present(*equation).empty());
  EXPECT_TRUE(equation->IsPresent(1));
  EXPECT_EQ(written(*equation), "0");
  // Once the tree is folded to a constant, fixing does nothing, so the variable at position 0 of
  // the list stays unfixed.
  equation->FixVariable(1, 3.0);
  EXPECT_FALSE(equation->IsListedFixed(0));
}

TEST(QNTEPCommonEquation, FixingReplacesTheVariableAndFoldsTheTree) {
  Equation equation = parse("x1 + x2*x3");
  equation->FixVariable(2, 2.0);
  EXPECT_EQ(written(*equation), "(x2 + (2 * x4))");
  EXPECT_EQ(present(*equation), (std::vector<unsigned int>{1, 3}));
  EXPECT_FALSE(equation->IsPresent(2));
  // The argument is a position in the list, not a variable index. Variables 1, 2 and 3 sit at
  // positions 0, 1 and 2, so variable 2 is found at position 1.
  EXPECT_TRUE(equation->IsListedFixed(1));
  EXPECT_EQ(equation->GetFixedValue(1), 2.0);

  equation->FixVariable(2, 9.0);  // already fixed
  equation->FixVariable(7, 9.0);  // not listed
  EXPECT_EQ(equation->GetFixedValue(1), 2.0);
  EXPECT_EQ(written(*equation), "(x2 + (2 * x4))");

  // With x1 = 1 and x2 = 2 the tree is 1 + 2*x3, still not constant. Fixing x3 at 4 removes the
  // last free variable and the tree folds to 1 + 2*4 = 9.
  equation->FixVariable(1, 1.0);
  EXPECT_FALSE(equation->GetConstantFlag());
  equation->FixVariable(3, 4.0);
  EXPECT_TRUE(equation->GetConstantFlag());
  EXPECT_EQ(written(*equation), "9");
  EXPECT_TRUE(present(*equation).empty());
}

TEST(QNTEPCommonEquation, CopiesCarryEverythingButTheComment) {
  Equation equation = parse("x1*x2 - x0");
  // Fixed before cloning, so that the copy has a fixed state to carry over.
  equation->FixVariable(2, 5.0);
  equation->setComment("constraint 7");
  std::unique_ptr<QNTEPEquation> clone(equation->Clone());
  auto* copy = dynamic_cast<QNTEPCommonEquation*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(*copy == *equation);
  EXPECT_STREQ(copy->getComment(), "Null");
  EXPECT_EQ(copy->GetNumberOfVariables(), 3u);
  EXPECT_EQ(written(*copy), written(*equation));
  ASSERT_EQ(copy->GetListedCount(), 3u);
  // Position 1 holds variable 2. In index order it would be at position 2, so the list is not
  // sorted by index; the result fits the order 1, 2, 0 in which the formula names them.
  EXPECT_TRUE(copy->IsListedFixed(1));
  EXPECT_EQ(copy->GetFixedValue(1), 5.0);
  // Each equation has its own tree, so fixing a variable in one or destroying it leaves the other
  // intact.
  EXPECT_NE(copy->GetTree(), equation->GetTree());
}

TEST(QNTEPCommonEquation, CopiesForASubsystemRenumberAndFix) {
  Equation equation = parse("x1 + 2*x3 + x4");
  ASSERT_EQ(equation->GetNumberOfVariables(), 5u);
  // The map is indexed by old variable and gives the new one: 1 becomes 0, 3 becomes 1 and 4
  // becomes 2. The fixed flags and values are indexed by old variable too, so entry 3 fixes x3 at
  // 5 and 2*x3 turns into 10.
  unsigned int const map[] = {NONE, 0, NONE, 1, 2};
  unsigned char const fixed[] = {0, 0, 0, 1, 0};
  double const values[] = {0, 0, 0, 5.0, 0};
  std::unique_ptr<QNTEPEquation> clone(equation->Clone(3, map, fixed, values));
  auto* copy = dynamic_cast<QNTEPCommonEquation*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetNumberOfVariables(), 3u);
  EXPECT_EQ(written(*copy), "(x1 + x3 + 10)");
  ASSERT_EQ(copy->GetListedCount(), 3u);
  EXPECT_EQ(copy->GetListedIndex(0), 0u);
  EXPECT_EQ(copy->GetListedIndex(1), 1u);
  EXPECT_EQ(copy->GetListedIndex(2), 2u);
  EXPECT_TRUE(copy->IsListedFixed(1));
  EXPECT_EQ(copy->GetFixedValue(1), 5.0);
  EXPECT_EQ(present(*copy), (std::vector<unsigned int>{0, 2}));
  // Variable 1 of the copy is fixed, so the 100 must have no effect: 1 + 2 + 10 = 13.
  double const x[] = {1.0, 100.0, 2.0};
  EXPECT_EQ(copy->Eval(x), 13.0);
  EXPECT_EQ(written(*equation), "(x2 + x5 + (2 * x4))");

  // Without a map there is no target numbering, and the result is null.
  EXPECT_EQ(equation->CloneCommon(3, nullptr, fixed, values), nullptr);

  // Variables fixed before are left out; without tables nothing more is fixed.
  equation->FixVariable(4, -1.0);
  // Variable 4 remains in the tree as the constant -1 but drops out of the list, leaving variables
  // 1 and 3, renumbered to 0 and 1.
  std::unique_ptr<QNTEPCommonEquation> narrowed(equation->CloneCommon(3, map, nullptr, nullptr));
  ASSERT_NE(narrowed, nullptr);
  EXPECT_EQ(written(*narrowed), "(x1 + -1 + (2 * x2))");
  EXPECT_EQ(narrowed->GetListedCount(), 2u);

  // Through the mapping of the interface base.
  unsigned int const globalIndex[] = {3, 1, 42};
  // This table runs the other way, from new index to old: new 0 is old 3 and new 1 is old 1. The
  // count of 2 leaves the entry 42 outside the mapping. Old x1 is therefore written as x2, and x3,
  // fixed at 5, gives 10.
  std::unique_ptr<QNTEPEquation> reverse(equation->CloneReverseMapping(2, globalIndex, fixed, values));
  ASSERT_NE(reverse, nullptr);
  EXPECT_EQ(written(*reverse), "(x2 + -1 + 10)");
}

TEST(QNTEPCommonEquation, CopiesOfAFoldedEquationListNothing) {
  Equation equation = parse("x1 * 0 + 4");
  ASSERT_TRUE(equation->GetConstantFlag());
  unsigned int const map[] = {0, 1};
  unsigned char const fixed[] = {0, 0};
  double const values[] = {0, 0};
  // The map does give x1 a new index, so the empty list results from the folding and not from the
  // renumbering.
  std::unique_ptr<QNTEPCommonEquation> copy(equation->CloneCommon(2, map, fixed, values));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetListedCount(), 0u);
  EXPECT_TRUE(copy->GetConstantFlag());
  EXPECT_EQ(copy->Eval(nullptr), 4.0);
}

// Central differences with the fixed step, exactly as written: (f+ - f-) / h / 2.
TEST(QNTEPCommonEquation, NumericDerivativesAreCentralDifferences) {
  Equation equation = parse("x0^3 * sin(x1) + x2 - x2");
  equation->FixVariable(2, 1.0);
  double const x[] = {1.5, 0.3, 7.0};
  double const h = QNTEPCommonEquation::DerivativeStep;
  double plus[] = {1.5 + h, 0.3, 7.0};
  double minus[] = {1.5 - h, 0.3, 7.0};
  // The comparison below is exact, so the order of the two divisions matters: dividing by 2 * h in
  // one step could round differently.
  double expected = (equation->Eval(plus) - equation->Eval(minus)) / h / 2;
  EXPECT_EQ(equation->EvalFirstDeriv(0, x), expected);

  // Filled with 9 so that an entry the gradient leaves unwritten is noticed; the fixed variable's
  // entry must be set to 0, not skipped.
  double grad[3] = {9, 9, 9};
  equation->EvalGradient(x, grad);
  EXPECT_EQ(grad[0], expected);
  EXPECT_NEAR(grad[1], 1.5 * 1.5 * 1.5 * std::cos(0.3), 1e-6);
  EXPECT_EQ(grad[2], 0.0);  // fixed
  EXPECT_EQ(x[0], 1.5);

  // Unlisted variables are differenced too; outside the space nothing moves.
  EXPECT_EQ(equation->EvalFirstDeriv(2, x), 0.0);
  // Three variables have indices 0 to 2, so 3 is the first index outside the space.
  EXPECT_EQ(equation->EvalFirstDeriv(3, x), 0.0);
  EXPECT_EQ(equation->EvalFirstDeriv(NONE, x), 0.0);
  EXPECT_TRUE(CheckEquationDerivatives(*equation, {1.5, 0.3, 7.0}));
}

// The expected text uses the written numbering, so 2*x1^2 is paired with 2*x2^2.
struct QuadraticCase {
  char const* text;
  char const* quadratic;  // null: no conversion
};

// Like terms are merged and constants multiplied out: (x1 + 1)*(x2 - 1) gives x1*x2 - x1 + x2 - 1.
// Being quadratic in the mathematical sense is not enough: 2*(x1 + x2)^2 and (x1 + x2) / 2 are
// refused, although x1/2 + x2/2 converts. The leading blank in the text for -x1 is part of what
// the quadratic writes.
const QuadraticCase quadraticCases[] = {
    {"(x1 + x2)^2", "x2^2 + 2*x2*x3 + x3^2"},
    {"2*x1^2", "2*x2^2"},
    {"x1^2 + 3*x1*x2 - 1", "x2^2 + 3*x2*x3 - 1"},
    {"x1 / 4", "0.25*x2"},
    {"x1/2 + x2/2", "0.5*x2 + 0.5*x3"},
    {"(x1 + 1)*(x2 - 1)", "x2*x3 - x2 + x3 - 1"},
    {"x1^0 + x2", "x3 + 1"},
    {"x1^1 * x2", "x2*x3"},
    {"7", "7"},
    {"x1 - x1", "0"},
    {"-x1", " -x2"},
    {"x1 * 0", "0"},
    {"2*(x1 + x2)^2", nullptr},
    {"(x1 + x2) / 2", nullptr},
    {"x1^3", nullptr},
    {"sin(x1)", nullptr},
    {"x1 / x2", nullptr},
    {"x1^x2", nullptr},
    {"x1^-1", nullptr},
    {"x1^2.5", nullptr},
    {"x1*x2*x3", nullptr},
    {"x1*x2 + x3*x3*x1", nullptr},
    {"sqrt(x1^2)", nullptr},
    {"(x1^2)^2", nullptr},
};

TEST(QNTEPCommonEquation, ConvertsPolynomialsOfDegreeTwoToTheQuadraticKind) {
  for (QuadraticCase const& c : quadraticCases) {
    SCOPED_TRACE(c.text);
    Equation equation = parse(c.text);
    ASSERT_NE(equation, nullptr);
    // Conversion must not alter the equation, whether it succeeds or returns null, so the text is
    // compared before either outcome is examined.
    std::string before = written(*equation);
    std::unique_ptr<QNTEPQuadraticEquation> quadratic(equation->ConvertToQuadratic());
    EXPECT_EQ(written(*equation), before);
    if (c.quadratic == nullptr) {
      EXPECT_EQ(quadratic, nullptr);
      continue;
    }
    ASSERT_NE(quadratic, nullptr);
    EXPECT_EQ(quadratic->GetNumberOfVariables(), equation->GetNumberOfVariables());
    EXPECT_EQ(written(*quadratic), c.quadratic);
    std::vector<double> x(equation->GetNumberOfVariables());
    // Every variable gets a different nonzero value (0.3, 1.0, 1.7 and so on), so a coefficient
    // attached to the wrong variable changes the result.
    for (size_t i = 0; i < x.size(); ++i)
      x[i] = 0.3 + 0.7 * static_cast<double>(i);
    EXPECT_NEAR(quadratic->Eval(x.data()), equation->Eval(x.data()), 1e-12);
  }
}

TEST(QNTEPCommonEquation, EstimatesTheDegreeOfATree) {
  struct Case {
    char const* text;
    unsigned int degree;
  };
  // A sum takes the largest degree of its terms, a product adds degrees and a square doubles them,
  // so (x1*x2)^2 gives 4. The 5 is not a true degree: x1^3, sin(x1) and x1 / x2 all get it, which
  // puts them above the limit of 2 for conversion.
  const Case cases[] = {
      {"3", 0}, {"x1", 1}, {"x1 + x2*x3", 2}, {"x1*x2*x3", 3}, {"x1 / 2", 1}, {"x1 / x2", 5},
      {"x1^2", 2}, {"(x1 + x2)^0", 0}, {"x1^3", 5}, {"x1^x2", 5}, {"sin(x1)", 5}, {"(x1*x2)^2", 4},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    Equation equation = parse(c.text);
    EXPECT_EQ(QNTEPCommonEquation::Can_Convert_To_Quadratic(equation->GetTree()), c.degree);
  }
  // Nested squares saturate instead of wrapping round to a small degree.
  Node tree;
  tree.Init_As_Variable(0);
  Node* top = new Node(tree);
  // Each pass squares the previous tree, doubling the degree. A plain 32-bit count would reach
  // 2^32 and wrap to 0 after 32 passes, and the tree would then look convertible.
  for (int k = 0; k < 80; ++k) {
    Node* squared = new Node;
    squared->Init_As_Function(2, Node::Power);
    squared->SetChild(0, top);
    squared->SetChild(1, new Node);
    squared->GetChild(1)->Init_As_Constant(2.0);
    top = squared;
  }
  EXPECT_GT(QNTEPCommonEquation::Can_Convert_To_Quadratic(top), 2u);
  // Deleting the root frees the whole chain, since each node owns the children attached to it.
  delete top;
}

// A division by an exact zero evaluates to 0; its quadratic form must evaluate the same.
TEST(QNTEPCommonEquation, ConvertsADivisionByZeroToItsValue) {
  Equation equation = parse("x1/0 + x2");
  std::unique_ptr<QNTEPQuadraticEquation> quadratic(equation->ConvertToQuadratic());
  ASSERT_NE(quadratic, nullptr);
  EXPECT_EQ(written(*quadratic), "x3");
  // x1 is 2 here, so ordinary floating-point division by zero would give infinity. The tree counts
  // that term as 0 and returns 0 + 3, and the quadratic form has dropped the term altogether.
  double const x[] = {0, 2.0, 3.0};
  EXPECT_EQ(equation->Eval(x), 3.0);
  EXPECT_EQ(quadratic->Eval(x), 3.0);
}

// The expansion multiplies and adds constants that the tree applies one at a time: where a
// coefficient would leave the doubles there is no quadratic form, which would be infinite or NaN
// where the tree has a value.
TEST(QNTEPCommonEquation, HasNoQuadraticFormWithACoefficientBeyondTheDoubles) {
  // These are 1e200 and 1e-311 written out in digits. Two factors of the first give 1e400, and the
  // reciprocal of the second is 1e311; both exceed the largest double, about 1.8e308.
  std::string const huge = "1" + std::string(200, '0');
  std::string const tiny = "0." + std::string(310, '0') + "1";
  struct Case {
    std::string text;
    std::vector<double> x;
    double value;
  };
  // Each point keeps the tree's intermediate values finite. In the second case 1e-300 * 1e200 *
  // 1e200 is 1e100, whereas multiplying the constants first overflows. In the last, each term is
  // 1e8 but the merged coefficient would be 2e308. The first entry of each point belongs to x0,
  // which the formulas do not use.
  const Case cases[] = {
      {"(x1 - 2) * " + huge + " * " + huge, {0, 2}, 0.0},
      {"x1 * " + huge + " * " + huge + " - 1", {0, 1e-300}, 1e100 - 1},
      {"x1 / " + tiny + " - 4", {0, 0}, -4.0},
      {"x1 * 1" + std::string(308, '0') + " + x1 * 1" + std::string(308, '0'), {0, 1e-300}, 2e8},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    Equation equation = parse(c.text.c_str());
    EXPECT_DOUBLE_EQ(equation->Eval(c.x.data()), c.value);
    std::unique_ptr<QNTEPQuadraticEquation> quadratic(equation->ConvertToQuadratic());
    EXPECT_EQ(quadratic, nullptr);
  }
  // Large coefficients that stay finite still convert.
  Equation large = parse(("x1 * " + huge + " - 1").c_str());
  std::unique_ptr<QNTEPQuadraticEquation> quadratic(large->ConvertToQuadratic());
  ASSERT_NE(quadratic, nullptr);
  EXPECT_EQ(quadratic->GetLinear(1), 1e200);
}

// Products of sums expand exponentially; past the expansion budget there is no quadratic form.
TEST(QNTEPCommonEquation, GivesUpConversionsThatWouldExpandBeyondTheBudget) {
  std::string text = "(x1 + x2";
  for (int k = 3; k <= 800; ++k)
    text += " + x" + std::to_string(k);
  text += ")^2";  // 640000 terms
  Equation equation = parse(text.c_str());
  // The degree is acceptable, which shows that the refusal below comes from the size of the
  // expansion.
  ASSERT_EQ(QNTEPCommonEquation::Can_Convert_To_Quadratic(equation->GetTree()), 2u);
  std::unique_ptr<QNTEPQuadraticEquation> quadratic(equation->ConvertToQuadratic());
  EXPECT_EQ(quadratic, nullptr);
}

// The first part is followed by count copies of the second, so a count of 18 yields 19 factors or
// terms.
std::string repeated(char const* first, char const* more, int count) {
  std::string text = first;
  for (int k = 0; k < count; ++k)
    text += more;
  return text;
}

// x^0 and the constant parts around it are folded before the degree test, and the size of an
// expansion is estimated before anything is built: a product of sums of x^0 terms is a
// constant at once, and a formula whose expansion cannot fit is refused at once, without
// filling the budget first. Allocations through the hook count the work; the copy of the
// tree alone is a few per node.
TEST(QNTEPCommonEquation, FoldsConstantPowersAndRefusesATooLargeExpansionBeforeBuildingIt) {
  // A case marked cheap must also stay within the allocation limit. The 10000-term square is not
  // marked, because it converts by really building its expansion.
  struct Case {
    std::string text;
    bool converts;
    bool cheap;
  };
  // In the refused case 300 terms squared give 90000 products, so five squares make 450000 and the
  // sixth brings the total to 540000.
  Case const cases[] = {
      // 3^19 = 1162261467 terms of the constant 1, and 3 times as many of a variable each.
      {repeated("(x1^0 + x2^0 + x3^0)", " * (x1^0 + x2^0 + x3^0)", 18), true, true},
      {repeated("(x1 + x2 + x3)", " * (x1^0 + x2^0 + x3^0)", 18), true, true},
      // Six products of 90000 terms each: the budget would run out only in the last one.
      {repeated(("(" + repeated("x1", " + x2", 299) + ")^2").c_str(),
                (" + (" + repeated("x3", " + x4", 299) + ")^2").c_str(), 5),
       false, true},
      {"(" + repeated("x1", " + x2", 99) + ")^2", true, false},   // 10000 terms fit
      // A zero factor ahead of the square collapses the product before it distributes.
      {"0 * (" + repeated("x1", " + x2", 799) + ")^2", true, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    Equation equation = parse(c.text.c_str());
    ASSERT_NE(equation, nullptr);
    // Every case passes the degree test, so a null result has to come from the size estimate.
    ASSERT_LE(QNTEPCommonEquation::Can_Convert_To_Quadratic(equation->GetTree()), 2u);
    unsigned long nodes = equation->GetTree()->CountNodes();
    std::unique_ptr<QNTEPQuadraticEquation> quadratic;
    long allocations = 0;
    {
      // The scope covers the conversion alone, keeping the allocations of parsing and of the
      // evaluation point out of the count. The counter is read as a difference, so its starting
      // value does not matter.
      CountingAllocator counting;
      long before = CountingAllocator::allocations();
      quadratic.reset(equation->ConvertToQuadratic());
      allocations = CountingAllocator::allocations() - before;
    }
    EXPECT_EQ(c.converts, quadratic != nullptr);
    if (c.cheap) {
      // The limit grows with the size of the formula, not with that of its expansion, so building
      // even a small part of the 3^19 terms would exceed it.
      EXPECT_LT(allocations, static_cast<long>(4 * nodes + 100));
    }
    if (quadratic != nullptr) {
      std::vector<double> x(equation->GetNumberOfVariables(), 0.75);
      double value = equation->Eval(x.data());
      // The tolerance scales with the value. The second case is 2.25 * 3^18, about 8.7e8, where
      // neighbouring doubles lie roughly 1e-7 apart and a fixed 1e-12 would demand an exact match.
      EXPECT_NEAR(quadratic->Eval(x.data()), value, 1e-12 * (1.0 + std::fabs(value)));
    }
  }
}

// Only what the expansion turns into a constant is folded ahead of it: exponents and the
// arguments of elementary functions stay as the degree test has always seen them.
TEST(QNTEPCommonEquation, FoldingAheadOfTheDegreeTestKeepsWhatDoesNotConvert) {
  // Some of these would be simple if evaluated fully: (x1^0 + 1)^3 * x1 equals 8*x1, yet the cube
  // is not folded and the formula is refused.
  char const* const unchanged[] = {"x1^(1 + 1)", "sin(x1^0) * x1", "(x1^0 + 1)^3 * x1", "(x1^0 + 1)^0.5 * x1",
                                   "2*(x1 + x2)^2", "(x1 + x2) / (x1^0 + 1)"};
  for (char const* text : unchanged) {
    SCOPED_TRACE(text);
    Equation equation = parse(text);
    std::unique_ptr<QNTEPQuadraticEquation> quadratic(equation->ConvertToQuadratic());
    EXPECT_EQ(quadratic, nullptr);
  }
  // The square of a constant sum does fold: (1 + 1)^2 * x2 is 4*x2, and (3 - 1) / (1 + 1) * x1 is
  // x1.
  Equation folded = parse("(x1^0 + 1)^2 * x2 + (3 - 1) / (x1^0 + 1) * x1");
  std::unique_ptr<QNTEPQuadraticEquation> quadratic(folded->ConvertToQuadratic());
  ASSERT_NE(quadratic, nullptr);
  EXPECT_EQ(written(*quadratic), "x2 + 4*x3");
}

TEST(QNTEPCommonEquation, WritesItsTreeAndNothingElse) {
  Equation equation = parse("x1 + 2*sin(x2)");
  equation->setComment("not written");
  EXPECT_EQ(written(*equation), "(x2 + (2 * sin(x3)))");
  std::ostringstream out;
  // The number format comes from the caller's stream: with three significant digits 3.14159 is
  // written as 3.14.
  out.precision(3);
  Equation pi = parse("3.14159 * x0");
  pi->Write(out);
  EXPECT_EQ(out.str(), "(3.14 * x1)");
}

}  // namespace
