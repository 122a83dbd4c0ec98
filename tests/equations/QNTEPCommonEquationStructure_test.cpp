/*
 * Tests the expression tree node: building, evaluating, copying, writing, simplifying and the
 * single rewrites. Trees are put together from raw nodes, each parent taking its children, and the
 * root goes into a unique_ptr. Rewrites change a tree in place, so the tests call one and compare
 * the written text, which shows operand order, nesting and empty slots, or compare values and node
 * counts. Expansion can grow exponentially, so the last test passes budgets that are counted down
 * as nodes are made.
 */
#include "equations/QNTEPCommonEquationStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "equations/nbstream.h"
#include "ExpressionTreeTestHelpers.h"

namespace {

typedef QNTEPCommonEquationStructure Node;
typedef std::unique_ptr<Node> Tree;
using treetest::fn;
using treetest::num;
using treetest::var;
using treetest::written;

// Returns a raw tree that the caller must pass on as a child or put into a Tree.
Node* sum(std::initializer_list<Node*> children) { return fn(Node::Plus, children); }
Node* product(std::initializer_list<Node*> children) { return fn(Node::Multiply, children); }
Node* division(Node* a, Node* b) { return fn(Node::Divide, {a, b}); }
Node* power(Node* a, Node* b) { return fn(Node::Power, {a, b}); }

TEST(QNTEPCommonEquationStructure, StartsEmptyAndIsBuiltByItsInitialisers) {
  Node node;
  EXPECT_EQ(node.GetKind(), static_cast<unsigned int>(Node::Empty_Node));
  EXPECT_EQ(node.GetChildCount(), 0u);
  EXPECT_EQ(node.Evaluate(nullptr), 0.0);
  EXPECT_TRUE(node.Init_As_Function(3, Node::Multiply));
  EXPECT_TRUE(node.IsFunction(Node::Multiply));
  ASSERT_EQ(node.GetChildCount(), 3u);
  for (unsigned int i = 0; i < 3; ++i)
    EXPECT_EQ(node.GetChild(i), nullptr);
  node.SetChild(1, var(4));
  node.Init_As_Constant(2.5);
  EXPECT_TRUE(node.IsConstant());
  EXPECT_EQ(node.GetChildCount(), 0u);
  EXPECT_EQ(node.GetValue(), 2.5);
}

struct EvaluateCase {
  char const* name;
  Node* tree;
  double value;
};

TEST(QNTEPCommonEquationStructure, EvaluatesEveryKindAndToleratesWrongArity) {
  double const x[] = {3.0, -2.0, 0.0, 0.5};
  // Cases without a usable result give 0: empty sums and products, wrong child counts, square
  // roots of negatives. A division runs left to right, 12 / 3 / 2 = 2, and one zero divisor makes
  // the whole chain 0. A base of 0 gives 0 even for the exponents 0 and -1. A negative base needs
  // an integral exponent: (-2) ^ 3 is -8, (-2) ^ 0.5 is 0, and 1e300, an even integer as a double,
  // gives plus infinity.
  const EvaluateCase cases[] = {
      {"variable", var(1), -2.0},
      {"constant", num(7.25), 7.25},
      {"empty", new Node, 0.0},
      {"sum in order", sum({var(0), var(1), num(10)}), 11.0},
      {"empty sum", sum({}), 0.0},
      {"product", product({var(0), var(1), num(0.5)}), -3.0},
      {"empty product", product({}), 0.0},
      {"division chain", fn(Node::Divide, {num(12), var(0), num(2)}), 2.0},
      {"zero divisor anywhere", fn(Node::Divide, {num(12), var(0), var(2), num(2)}), 0.0},
      {"single-child division", fn(Node::Divide, {num(12)}), 12.0},
      {"power", power(var(0), num(2)), 9.0},
      {"zero base", power(var(2), num(-1)), 0.0},
      {"zero to the zero", power(var(2), var(2)), 0.0},
      {"negative base, integral exponent", power(var(1), num(3)), -8.0},
      {"negative base, fractional exponent", power(var(1), var(3)), 0.0},
      {"negative base, huge integral exponent", power(var(1), num(1e300)), INFINITY},
      {"power with three children", fn(Node::Power, {var(0), num(2), num(3)}), 0.0},
      {"power with one child", fn(Node::Power, {var(0)}), 0.0},
      {"sin", fn(Node::Sin, {var(3)}), std::sin(0.5)},
      {"cos", fn(Node::Cos, {var(3)}), std::cos(0.5)},
      {"tg", fn(Node::Tg, {var(3)}), std::tan(0.5)},
      {"ctg", fn(Node::Ctg, {var(3)}), 1.0 / std::tan(0.5)},
      {"arcsin", fn(Node::Arcsin, {var(3)}), std::asin(0.5)},
      {"arccos", fn(Node::Arccos, {var(3)}), std::acos(0.5)},
      {"arctg", fn(Node::Arctg, {var(3)}), std::atan(0.5)},
      {"arcctg", fn(Node::Arcctg, {var(3)}), 1.5707963267948966 - std::atan(0.5)},
      {"exp", fn(Node::Exp, {var(3)}), std::exp(0.5)},
      {"ln", fn(Node::Ln, {var(3)}), std::log(0.5)},
      {"lg", fn(Node::Lg, {num(1000)}), 3.0},
      {"sqrt", fn(Node::Sqrt, {var(0)}), std::sqrt(3.0)},
      {"sqrt of a negative", fn(Node::Sqrt, {var(1)}), 0.0},
      {"sin with two children", fn(Node::Sin, {var(0), var(1)}), 0.0},
      {"sin without child", fn(Node::Sin, {}), 0.0},
      {"unknown function", fn(16, {var(0)}), 0.0},
  };
  for (EvaluateCase const& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree(c.tree);
    EXPECT_DOUBLE_EQ(tree->Evaluate(x), c.value);
  }
}

TEST(QNTEPCommonEquationStructure, EvaluatesVariablesAsZeroWithoutAPoint) {
  Tree tree(sum({var(0), product({var(1), num(3)}), num(2)}));
  EXPECT_EQ(tree->Evaluate(nullptr), 2.0);
}

TEST(QNTEPCommonEquationStructure, CopiesDeeplyAndKeepsNullSlots) {
  Tree original(fn(Node::Plus, {var(0), product({var(1), num(2)})}));
  // Leaves a null slot at index 2 of the product. It is written as nothing after the last * and
  // must survive the copy as a slot.
  original->GetChild(1)->AppendChild(nullptr);
  Node copy(*original);
  original->Fix_Variable(1, 5.0);
  EXPECT_EQ(written(*original), "(x1 + (5 * 2 * ))");
  EXPECT_EQ(written(copy), "(x1 + (x2 * 2 * ))");
  EXPECT_EQ(copy.GetChild(1)->GetChild(2), nullptr);
  EXPECT_NE(copy.GetChild(0), original->GetChild(0));
}

struct WriteCase {
  char const* name;
  Node* tree;
  char const* text;
};

TEST(QNTEPCommonEquationStructure, WritesFormulaTextWithOneBasedVariables) {
  // Each operator node writes its own parentheses, whatever its parent, so the text never relies
  // on precedence. Unusual operand counts are still written, as (x10) or ().
  const WriteCase cases[] = {
      {"variable", var(0), "x1"},
      {"constant", num(-0.25), "-0.25"},
      {"empty node", new Node, ""},
      {"operators", sum({var(0), product({num(2), division(var(1), power(var(2), num(3)))})}),
       "(x1 + (2 * (x2 / (x3 ^ 3))))"},
      {"one operand", product({var(9)}), "(x10)"},
      {"no operand", sum({}), "()"},
      {"functions",
       sum({fn(Node::Sin, {var(0)}), fn(Node::Cos, {var(0)}), fn(Node::Tg, {var(0)}), fn(Node::Ctg, {var(0)}),
            fn(Node::Arcsin, {var(0)}), fn(Node::Arccos, {var(0)}), fn(Node::Arctg, {var(0)}),
            fn(Node::Arcctg, {var(0)}), fn(Node::Exp, {var(0)}), fn(Node::Ln, {var(0)}), fn(Node::Lg, {var(0)}),
            fn(Node::Sqrt, {var(0)})}),
       "(sin(x1) + cos(x1) + tg(x1) + ctg(x1) + arcsin(x1) + arccos(x1) + arctg(x1) + arcctg(x1) + exp(x1) + ln(x1) + "
       "lg(x1) + sqrt(x1))"},
      {"function with two arguments", fn(Node::Sin, {var(0), num(1)}), "sin(x1, 1)"},
  };
  for (WriteCase const& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree(c.tree);
    EXPECT_EQ(written(*tree), c.text);
  }
}

// Constants go through the stream's number output: wrapped for the notebook in a notebook file.
TEST(QNTEPCommonEquationStructure, WritesConstantsInTheNotebookFormToANotebookFile) {
  char const* name = "QNTEPCommonEquationStructure_notebook.nb";
  {
    // The inner block ends the stream's life, so the file is complete before it is read back.
    nbstream notebook;
    notebook.open(name);
    Tree tree(product({num(2.5), var(1)}));
    tree->Write(notebook);
  }
  std::ifstream in(name);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::remove(name);
  EXPECT_EQ(content, "(Read[StringToStream[\"2.5\"],Number] * x2)");
}

struct SimplifyCase {
  char const* name;
  Node* tree;
  // Passed to Simplify: false folds constants and splices nested sums and products, true also
  // multiplies out powers and products of sums.
  bool expand;
  // Expected return value: whether the tree came down to a constant, which an empty node counts
  // as.
  bool constant;
  char const* text;
};

// Constants in a mixed sum are not merged, so (x1 + 2) + 3 gives x1 + 3 + 2. A division or power
// whose first operand is not constant leaves the second unfolded, as in x1 / (1 + 2). A sum that
// appears only while a child is expanded is not multiplied out again, as in 2 * (x1 + x2) ^ 2.
TEST(QNTEPCommonEquationStructure, SimplifiesInBothModes) {
  // Splicing puts the nested node's first child into its slot and appends the rest: (x1 + x2 + x3)
  // + x4 becomes x1 + x4 + x2 + x3. This also orders (x1 + x2) ^ 2: x1 * (x1 + x2) and x2 * (x1 +
  // x2) each become a sum whose first product stays in place while the second goes to the end. The
  // modes differ on 0 ^ 0, which folding evaluates to 0 and expanding turns into 1.
  const SimplifyCase cases[] = {
      {"constant", num(2), false, true, "2"},
      {"variable", var(0), false, false, "x1"},
      {"empty node", new Node, false, true, ""},
      {"sum folded", sum({num(1), num(2), num(3)}), false, true, "6"},
      {"nested sums spliced", sum({sum({var(0), num(2)}), num(3)}), false, false, "(x1 + 3 + 2)"},
      {"spliced children keep their order", sum({sum({var(0), var(1), var(2)}), var(3)}), false, false,
       "(x1 + x4 + x2 + x3)"},
      {"products spliced, sums not", product({product({num(2), var(0)}), sum({var(1), var(2)})}), false, false,
       "(2 * (x2 + x3) * x1)"},
      {"x * 0", product({var(0), num(0)}), false, true, "0"},
      {"0 * x", product({num(0), var(0)}), false, true, "0"},
      {"x * 0 expanding", product({var(0), num(0)}), true, true, "0"},
      {"0 / x folding", division(num(0), var(0)), false, true, "0"},
      {"0 / x expanding", division(num(0), var(0)), true, false, "(0 / x1)"},
      {"x / 0 folding", division(var(0), num(0)), false, false, "(x1 / 0)"},
      {"x / 4 expanding", division(var(0), num(4)), true, false, "(x1 * 0.25)"},
      {"(1 + 1) / 4 expanding", division(sum({num(1), num(1)}), num(4)), true, true, "0.5"},
      {"later children left as they are", division(var(0), sum({num(1), num(2)})), false, false,
       "(x1 / (1 + 2))"},
      {"earlier children folded", division(sum({num(1), num(2)}), var(0)), false, false, "(3 / x1)"},
      {"exponent not folded", power(var(0), sum({num(1), num(1)})), false, false, "(x1 ^ (1 + 1))"},
      {"0 ^ 0 folding", power(num(0), num(0)), false, true, "0"},
      {"0 ^ 0 expanding", power(num(0), num(0)), true, true, "1"},
      {"x ^ 0 expanding", power(var(0), num(0)), true, true, "1"},
      {"x ^ 2 expanding", power(var(0), num(2)), true, false, "(x1 * x1)"},
      {"(x + y) ^ 2 expanding", power(sum({var(0), var(1)}), num(2)), true, false,
       "((x1 * x1) + (x2 * x1) + (x1 * x2) + (x2 * x2))"},
      {"products distributed level by level",
       product({var(0), sum({var(1), var(2)}), sum({var(3), var(4)})}), true, false,
       "((x1 * x2 * x4) + (x1 * x3 * x4) + (x1 * x2 * x5) + (x1 * x3 * x5))"},
      {"2 * (x + y) ^ 2 keeps a product of a sum", product({num(2), power(sum({var(0), var(1)}), num(2))}), true,
       false, "(2 * ((x1 * x1) + (x2 * x1) + (x1 * x2) + (x2 * x2)))"},
      {"(x + y) / 2 keeps a product of a sum", division(sum({var(0), var(1)}), num(2)), true, false,
       "((x1 + x2) * 0.5)"},
      {"sin folded", fn(Node::Sin, {num(0)}), false, true, "0"},
      {"unknown function folded to 0", fn(16, {num(1)}), false, true, "0"},
  };
  for (SimplifyCase const& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree(c.tree);
    EXPECT_EQ(tree->Simplify(c.expand), c.constant);
    EXPECT_EQ(written(*tree), c.text);
  }
}

// Expansion keeps the value, so a folded or expanded tree evaluates as before.
TEST(QNTEPCommonEquationStructure, SimplificationKeepsTheValue) {
  double const x[] = {0.7, -1.3, 2.1};
  Node* const trees[] = {
      power(sum({var(0), product({num(2), var(1)}), num(-1)}), num(2)),
      product({sum({var(0), var(1)}), sum({var(1), var(2), num(3)}), num(0.5)}),
      division(sum({power(var(0), num(2)), var(2)}), num(-4)),
      sum({product({sum({var(0), num(1)}), var(1)}), division(var(2), num(8))}),
  };
  for (Node* raw : trees) {
    Tree tree(raw);
    double before = tree->Evaluate(x);
    Node folded(*tree);
    Node expanded(*tree);
    folded.Simplify(false);
    expanded.Simplify(true);
    // Needs a tolerance, because reordered and multiplied-out terms round differently.
    EXPECT_NEAR(folded.Evaluate(x), before, 1e-12);
    EXPECT_NEAR(expanded.Evaluate(x), before, 1e-12);
  }
}

TEST(QNTEPCommonEquationStructure, SimplifyPowerActsOnlyOnNonNegativeIntegralConstantExponents) {
  struct Case {
    Node* tree;
    char const* text;
  };
  // An exponent n gives n factors: 3 makes x1 * x1 * x1, 1 makes a product with a single factor,
  // and 0 makes the constant 1. Other exponents and other node shapes stay unchanged.
  const Case cases[] = {
      {power(var(0), num(3)), "(x1 * x1 * x1)"},
      {power(var(0), num(1)), "(x1)"},
      {power(var(0), num(0)), "1"},
      {power(var(0), num(2.5)), "(x1 ^ 2.5)"},
      {power(var(0), num(-2)), "(x1 ^ -2)"},
      {power(var(0), var(1)), "(x1 ^ x2)"},
      {power(var(0), num(NAN)), "(x1 ^ nan)"},
      {fn(Node::Power, {var(0), num(2), num(2)}), "(x1 ^ 2 ^ 2)"},
      {product({var(0), num(2)}), "(x1 * 2)"},
  };
  for (Case const& c : cases) {
    Tree tree(c.tree);
    tree->Simplify_Power();
    EXPECT_EQ(written(*tree), c.text);
  }
  // The copies of the base are deep: changing one leaves the others.
  Tree squared(power(sum({var(0), num(1)}), num(2)));
  squared->Simplify_Power();
  squared->GetChild(0)->Fix_Variable(0, 4.0);
  EXPECT_EQ(written(*squared), "((4 + 1) * (x1 + 1))");
}

TEST(QNTEPCommonEquationStructure, MovePlusUpDistributesAProductOverOneSum) {
  Tree tree(product({var(0), sum({var(1), var(2)}), var(3)}));
  // The argument is the slot of the sum. Each summand yields one product in which it takes that
  // slot, with the other factors kept in order around it.
  tree->Move_Plus_Up(1);
  EXPECT_EQ(written(*tree), "((x1 * x2 * x4) + (x1 * x3 * x4))");
  // Every product holds its own factors.
  tree->GetChild(0)->GetChild(0)->Init_As_Constant(7.0);
  EXPECT_EQ(written(*tree), "((7 * x2 * x4) + (x1 * x3 * x4))");

  Tree notASum(product({var(0), var(1)}));
  notASum->Move_Plus_Up(1);
  EXPECT_EQ(written(*notASum), "(x1 * x2)");
  // No summands means no products: what remains is an empty sum, whose value 0 matches a product
  // with a factor 0.
  Tree emptySum(product({var(0), sum({}), var(1)}));
  emptySum->Move_Plus_Up(1);
  EXPECT_EQ(written(*emptySum), "()");
  EXPECT_EQ(emptySum->Evaluate(nullptr), 0.0);
}

TEST(QNTEPCommonEquationStructure, AddPolinomialStructSplicesAChildOfTheSameCode) {
  Tree tree(sum({var(0), sum({var(1), var(2), var(3)}), var(4)}));
  // x2 takes over slot 1 while x3 and x4 go behind x5, so the operand order changes but the value
  // does not.
  tree->Add_Polinomial_Struct(1);
  EXPECT_EQ(written(*tree), "(x1 + x2 + x5 + x3 + x4)");
  // An empty nested sum has no first child to take over its slot and is left in place.
  Tree childless(sum({sum({}), var(0)}));
  childless->Add_Polinomial_Struct(0);
  EXPECT_EQ(written(*childless), "(() + x1)");
  Tree otherCode(sum({product({var(0), var(1)}), var(2)}));
  otherCode->Add_Polinomial_Struct(0);
  EXPECT_EQ(written(*otherCode), "((x1 * x2) + x3)");
}

TEST(QNTEPCommonEquationStructure, FixesMapsAndCollectsVariables) {
  Tree tree(sum({product({var(3), var(1)}), fn(Node::Sin, {var(3)}), var(0), var(1)}));
  unsigned int out[8] = {};
  // Both input and output: entries already counted are kept and compared against, and new ones go
  // behind them, so the buffer needs room for both.
  unsigned int count = 0;
  tree->Get_Present_Variable(out, count);
  EXPECT_EQ(std::vector<unsigned int>(out, out + count), (std::vector<unsigned int>{3, 1, 0}));
  // Appends only what is not there yet.
  out[count++] = 7;
  Tree more(sum({var(7), var(5), var(0)}));
  more->Get_Present_Variable(out, count);
  EXPECT_EQ(std::vector<unsigned int>(out, out + count), (std::vector<unsigned int>{3, 1, 0, 7, 5}));

  // Flags cover indices 0 to 3 only. Index 9 lies beyond them and must still be listed, and only
  // once.
  unsigned char seen[4] = {};
  unsigned int flagged[8] = {};
  unsigned int flaggedCount = 0;
  Tree wide(sum({var(2), var(9), var(2), var(9), var(0)}));
  wide->Get_Present_Variable(flagged, flaggedCount, seen, 4);
  EXPECT_EQ(std::vector<unsigned int>(flagged, flagged + flaggedCount), (std::vector<unsigned int>{2, 9, 0}));

  // Indexed by the old variable, so it needs an entry for the highest index in the tree, 3, which
  // becomes 13 and is written as x14.
  unsigned int const map[] = {10, 11, 12, 13};
  tree->Map_Variable(map);
  EXPECT_EQ(written(*tree), "((x14 * x12) + sin(x14) + x11 + x12)");
  tree->Fix_Variable(13, 0.5);
  EXPECT_EQ(written(*tree), "((0.5 * x12) + sin(0.5) + x11 + x12)");
}

TEST(QNTEPCommonEquationStructure, CountsNodesAndLevels) {
  Tree tree(sum({var(0), product({num(2), fn(Node::Sin, {var(1)})})}));
  EXPECT_EQ(tree->CountNodes(), 6u);
  // Levels are counted in nodes along the longest path: sum, product, sine, x2.
  EXPECT_EQ(tree->Height(), 4u);
}

// Distributing products over sums grows exponentially; the budget stops it with the value kept.
TEST(QNTEPCommonEquationStructure, ExpansionStopsAtItsBudget) {
  Tree tree(sum({var(0), var(0)}));
  // Ends with 41 two-term sums multiplied together, which would distribute into 2 ^ 41 products.
  // release hands the old root to the new product before reset stores that product, so nothing is
  // deleted on the way.
  for (int k = 0; k < 40; ++k)
    tree.reset(product({tree.release(), sum({var(0), var(0)})}));
  // Each sum is 0.5 + 0.5 = 1, so the value is 1 and stays exact however far the expansion got.
  double const x[] = {0.5};
  double before = tree->Evaluate(x);
  Node::Expansion_Budget budget = {Node::MaxExpansionNodes, false};
  EXPECT_FALSE(tree->Simplify(true, budget));
  EXPECT_TRUE(budget.exhausted);
  EXPECT_DOUBLE_EQ(tree->Evaluate(x), before);
  // The budget counts nodes made, not the size of the result, so the bound leaves room for nodes
  // that were there before.
  EXPECT_LE(tree->CountNodes(), 2 * Node::MaxExpansionNodes);

  // 1e12 factors cannot fit into 100 nodes, so the power is left whole instead of being partly
  // multiplied out.
  Tree huge(power(var(0), num(1e12)));
  Node::Expansion_Budget small = {100, false};
  huge->Simplify_Power(small);
  EXPECT_TRUE(small.exhausted);
  EXPECT_EQ(written(*huge), "(x1 ^ 1e+12)");
  Tree infinite(power(var(0), num(INFINITY)));
  infinite->Simplify_Power();
  EXPECT_EQ(written(*infinite), "(x1 ^ inf)");

  // The budget counts the nodes made: two copies of a one-node base, two more products.
  Tree enough(power(var(0), num(3)));
  Node::Expansion_Budget exact = {2, false};
  enough->Simplify_Power(exact);
  EXPECT_FALSE(exact.exhausted);
  EXPECT_EQ(exact.nodesLeft, 0u);
  EXPECT_EQ(written(*enough), "(x1 * x1 * x1)");
  Tree tooMuch(power(var(0), num(3)));
  // One node short of the two needed: the rewrite is refused as a whole and the tree stays as it
  // was.
  Node::Expansion_Budget short1 = {1, false};
  tooMuch->Simplify_Power(short1);
  EXPECT_TRUE(short1.exhausted);
  EXPECT_EQ(written(*tooMuch), "(x1 ^ 3)");
  Tree distributed(product({var(0), sum({var(1), var(2), var(3)}), var(4)}));
  // Three summands need three products. The first uses the nodes at hand; the other two each cost
  // a product node and copies of x1 and x5, so 2 * (1 + 2) = 6.
  Node::Expansion_Budget six = {6, false};
  distributed->Move_Plus_Up(1, six);
  EXPECT_FALSE(six.exhausted);
  EXPECT_EQ(six.nodesLeft, 0u);
  Tree notDistributed(product({var(0), sum({var(1), var(2), var(3)}), var(4)}));
  Node::Expansion_Budget five = {5, false};
  notDistributed->Move_Plus_Up(1, five);
  EXPECT_TRUE(five.exhausted);
  EXPECT_EQ(written(*notDistributed), "(x1 * (x2 + x3 + x4) * x5)");
}

}  // namespace
