#include "equations/QNTEPCommonEquation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "equations/QNTEPCommonEquationDerivative.h"
#include "equations/QNTEPCommonEquationStructure.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/nbstream.h"

namespace {

typedef QNTEPCommonEquationStructure Node;

// Degrees above this are all "too high"; saturating keeps nested squares from wrapping round.
constexpr unsigned int DegreeCap = 1u << 30;
constexpr unsigned int NoPolynomial = 5;

unsigned int saturatedSum(unsigned int a, unsigned int b) { return a > DegreeCap - b ? DegreeCap : a + b; }

bool isIntegral(double value) { return std::floor(value) == value; }

// Folds, ahead of the degree test, what the expanding simplification turns into a constant
// anyway: x^0 becomes 1 and every subtree of constants joined by sums, products, divisions
// and powers with the exponent 1 or 2 becomes its value. Left alone, a product of sums of
// such constants is distributed term by term before it folds. Exponents and the arguments of
// elementary functions are not touched: the degree test sees them as it always did. Returns
// whether the node is a constant afterwards.
bool foldConstants(Node* node) {
  if (node == nullptr || !node->IsFunction())
    return node != nullptr && node->IsConstant();
  unsigned int code = node->GetFunction();
  unsigned int count = node->GetChildCount();
  if (code == Node::Power) {
    Node const* exponent = count == 2 ? node->GetChild(1) : nullptr;
    if (exponent == nullptr || !exponent->IsConstant())
      return false;
    double e = exponent->GetValue();
    if (e == 0.0) {
      node->Init_As_Constant(1.0);
      return true;
    }
    if (!foldConstants(node->GetChild(0)) || (e != 1.0 && e != 2.0))
      return false;
  } else if (code == Node::Plus || code == Node::Multiply || code == Node::Divide) {
    bool constant = true;
    for (unsigned int i = 0; i < count; ++i)
      constant = foldConstants(node->GetChild(i)) && constant;
    if (!constant)
      return false;
  } else {
    return false;
  }
  node->Init_As_Constant(node->Evaluate(nullptr));
  return true;
}

// What the expanding simplification builds at the least for a subtree: the number of terms
// of its expansion, whether it may come out as the constant 0 and whether it holds a
// variable. A product distributes over its sum children first, whatever they hold; among its
// other factors one that may vanish can collapse it before they are expanded, so they then
// count as one term. Where the expansion may stop early the count is 1, so it stays below
// what is built (it may exceed it only for formulas that keep a sum inside a product and so
// do not convert anyway). Doubles saturate instead of wrapping.
struct ExpansionEstimate {
  double terms;
  bool mayVanish;
  bool hasVariable;
};

ExpansionEstimate estimateExpansion(Node const* node) {
  if (node == nullptr || !node->IsFunction()) {
    bool variable = node != nullptr && node->IsVariable();
    bool zero = node == nullptr || (!variable && !(node->IsConstant() && node->GetValue() != 0.0));
    return {1.0, zero, variable};
  }
  unsigned int count = node->GetChildCount();
  std::vector<ExpansionEstimate> parts;
  parts.reserve(count);
  bool hasVariable = false, anyVanish = false, allVanish = true;
  for (unsigned int i = 0; i < count; ++i) {
    parts.push_back(estimateExpansion(node->GetChild(i)));
    hasVariable = hasVariable || parts.back().hasVariable;
    anyVanish = anyVanish || parts.back().mayVanish;
    allVanish = allVanish && parts.back().mayVanish;
  }
  // A subtree without variables folds to a constant, which may be 0.
  ExpansionEstimate result = {1.0, !hasVariable, hasVariable};
  switch (node->GetFunction()) {
  case Node::Plus:
    result.terms = 0.0;
    for (ExpansionEstimate const& part : parts)
      result.terms += part.terms;
    result.mayVanish = result.mayVanish || allVanish;
    break;
  case Node::Multiply: {
    result.mayVanish = result.mayVanish || anyVanish;
    double sums = 1.0, others = 1.0;
    bool otherVanishes = false;
    for (unsigned int i = 0; i < count; ++i) {
      if (node->GetChild(i) != nullptr && node->GetChild(i)->IsFunction(Node::Plus)) {
        sums *= parts[i].terms;
      } else {
        others *= parts[i].terms;
        otherVanishes = otherVanishes || parts[i].mayVanish;
      }
    }
    result.terms = otherVanishes ? sums : sums * others;
    break;
  }
  case Node::Divide:
    // The numerator is expanded only over a denominator that folds to a constant.
    if (count == 2 && !parts[1].hasVariable) {
      result.terms = parts[0].terms;
      result.mayVanish = true;  // also a division by an exact zero
    }
    result.mayVanish = result.mayVanish || (count == 2 && parts[0].mayVanish);
    break;
  case Node::Power: {
    Node const* exponent = count == 2 ? node->GetChild(1) : nullptr;
    if (exponent != nullptr && exponent->IsConstant() && exponent->GetValue() >= 0.0 &&
        isIntegral(exponent->GetValue())) {
      // k copies of the base, distributed over when the base is a sum.
      bool sum = node->GetChild(0) != nullptr && node->GetChild(0)->IsFunction(Node::Plus);
      if (sum || !parts[0].mayVanish)
        result.terms = std::pow(parts[0].terms, exponent->GetValue());
      result.mayVanish = result.mayVanish || parts[0].mayVanish;
    }
    break;
  }
  default: break;
  }
  return result;
}

// One pass over the tree: every variable marked in marks becomes the constant values[index].
void fixMarked(Node* node, std::vector<unsigned char> const& marks, double const* values) {
  if (node->IsVariable()) {
    unsigned int index = node->GetVariable();
    if (index < marks.size() && marks[index] != 0)
      node->Init_As_Constant(values[index]);
    return;
  }
  for (unsigned int i = 0; i < node->GetChildCount(); ++i)
    if (node->GetChild(i) != nullptr)
      fixMarked(node->GetChild(i), marks, values);
}

double centralDifference(Node const& tree, double* point, unsigned int var) {
  double h = QNTEPCommonEquation::DerivativeStep;
  double saved = point[var];
  point[var] = saved + h;
  double plus = tree.Evaluate(point);
  point[var] = saved - h;
  double minus = tree.Evaluate(point);
  point[var] = saved;
  return (plus - minus) / h / 2;
}

}  // namespace

QNTEPCommonEquation::QNTEPCommonEquation(unsigned int nVars)
    : QNTEPEquation(nVars), listedCount(0), indices(nullptr), fixedFlags(nullptr), fixedValues(nullptr),
      constantFlag(0), tree(nullptr) {}

QNTEPCommonEquation::QNTEPCommonEquation(unsigned int nVars, unsigned int count, unsigned int const* listed,
                                         QNTEPCommonEquationStructure const* source)
    : QNTEPCommonEquation(nVars) {
  Init(count);
  for (unsigned int k = 0; k < count; ++k)
    indices[k] = listed[k];
  if (source != nullptr) {
    tree = new Node(*source);
    constantFlag = tree->Simplify(false) ? 1 : 0;
  }
}

QNTEPCommonEquation::QNTEPCommonEquation(QNTEPCommonEquation const& other) : QNTEPCommonEquation(other.GetNumberOfVariables()) {
  Init(other.listedCount);
  for (unsigned int k = 0; k < listedCount; ++k) {
    indices[k] = other.indices[k];
    fixedFlags[k] = other.fixedFlags[k];
    fixedValues[k] = other.fixedValues[k];
  }
  constantFlag = other.constantFlag;
  if (other.tree != nullptr)
    tree = new Node(*other.tree);
}

QNTEPCommonEquation::~QNTEPCommonEquation() {
  Clear();
  delete tree;
}

void QNTEPCommonEquation::Clear() {
  delete[] indices;
  delete[] fixedFlags;
  delete[] fixedValues;
  indices = nullptr;
  fixedFlags = nullptr;
  fixedValues = nullptr;
  listedCount = 0;
  constantFlag = 0;
}

void QNTEPCommonEquation::Init(unsigned int count) {
  delete[] indices;
  delete[] fixedFlags;
  delete[] fixedValues;
  indices = new unsigned int[count == 0 ? 1 : count]();
  fixedFlags = new unsigned char[count == 0 ? 1 : count]();
  fixedValues = new double[count == 0 ? 1 : count]();
  listedCount = count;
}

QNTEPCommonEquation* QNTEPCommonEquation::CloneCommon() const { return new QNTEPCommonEquation(*this); }

QNTEPCommonEquation* QNTEPCommonEquation::CloneCommon(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                      double const* values) const {
  if (map == nullptr)
    return nullptr;
  QNTEPCommonEquation* copy = new QNTEPCommonEquation(n);
  if (tree != nullptr)
    copy->tree = new Node(*tree);
  bool withFixed = fixed != nullptr && values != nullptr;
  if (constantFlag == 0) {
    unsigned int unfixed = 0;
    for (unsigned int k = 0; k < listedCount; ++k)
      unfixed += fixedFlags[k] == 0 ? 1 : 0;
    copy->Init(unfixed);
    std::vector<unsigned char> marks(GetNumberOfVariables(), 0);
    bool anyFixed = false;
    unsigned int c = 0;
    for (unsigned int k = 0; k < listedCount; ++k) {
      if (fixedFlags[k] != 0)
        continue;
      unsigned int index = indices[k];
      copy->indices[c] = map[index];
      if (withFixed && fixed[index] != 0) {
        copy->fixedFlags[c] = 1;
        copy->fixedValues[c] = values[index];
        if (index < marks.size())
          marks[index] = 1;
        anyFixed = true;
      }
      ++c;
    }
    if (anyFixed && copy->tree != nullptr)
      fixMarked(copy->tree, marks, values);
  }
  if (copy->tree != nullptr) {
    copy->tree->Map_Variable(map);
    copy->constantFlag = copy->tree->Simplify(false) ? 1 : 0;
  }
  return copy;
}

unsigned int QNTEPCommonEquation::GetPresentVariables(unsigned int* variables) const {
  if (constantFlag != 0)
    return 0;
  unsigned int count = 0;
  for (unsigned int k = 0; k < listedCount; ++k)
    if (fixedFlags[k] == 0)
      variables[count++] = indices[k];
  return count;
}

bool QNTEPCommonEquation::IsPresent(unsigned int var) const {
  for (unsigned int k = 0; k < listedCount; ++k)
    if (indices[k] == var)
      return fixedFlags[k] == 0;
  return false;
}

QNTEPEquation* QNTEPCommonEquation::Clone() const { return CloneCommon(); }

QNTEPEquation* QNTEPCommonEquation::Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                          double const* values) const {
  return CloneCommon(n, map, fixed, values);
}

unsigned int QNTEPCommonEquation::Can_Convert_To_Quadratic(QNTEPCommonEquationStructure const* node) {
  if (node == nullptr || node->IsConstant() || !(node->IsVariable() || node->IsFunction()))
    return 0;
  if (node->IsVariable())
    return 1;
  unsigned int count = node->GetChildCount();
  switch (node->GetFunction()) {
  case Node::Plus: {
    unsigned int degree = 0;
    for (unsigned int i = 0; i < count; ++i) {
      unsigned int d = Can_Convert_To_Quadratic(node->GetChild(i));
      if (d > degree)
        degree = d;
    }
    return degree;
  }
  case Node::Multiply: {
    unsigned int degree = 0;
    for (unsigned int i = 0; i < count; ++i)
      degree = saturatedSum(degree, Can_Convert_To_Quadratic(node->GetChild(i)));
    return degree;
  }
  case Node::Divide:
    if (count == 2 && Can_Convert_To_Quadratic(node->GetChild(1)) == 0)
      return Can_Convert_To_Quadratic(node->GetChild(0));
    return NoPolynomial;
  case Node::Power: {
    Node const* exponent = count == 2 ? node->GetChild(1) : nullptr;
    if (exponent == nullptr || !exponent->IsConstant())
      return NoPolynomial;
    double e = exponent->GetValue();
    if (e == 0.0)
      return 0;
    if (e == 1.0)
      return Can_Convert_To_Quadratic(node->GetChild(0));
    if (e == 2.0) {
      unsigned int base = Can_Convert_To_Quadratic(node->GetChild(0));
      return saturatedSum(base, base);
    }
    return NoPolynomial;
  }
  default: return NoPolynomial;
  }
}

bool QNTEPCommonEquation::Add_Term_To_Quadratic_Equation(QNTEPCommonEquationStructure const* node,
                                                         QNTEPQuadraticEquation* q) {
  if (node == nullptr)
    return false;
  if (node->IsConstant()) {
    q->AddConstant(node->GetValue());
    return true;
  }
  if (node->IsVariable()) {
    q->AddLinear(1.0, node->GetVariable());
    return true;
  }
  if (!node->IsFunction(Node::Multiply))
    return false;
  double coefficient = 1.0;
  unsigned int variables[2] = {QNTEP_NO_VARIABLE, QNTEP_NO_VARIABLE};
  unsigned int found = 0;
  for (unsigned int i = 0; i < node->GetChildCount(); ++i) {
    Node const* factor = node->GetChild(i);
    if (factor != nullptr && factor->IsConstant()) {
      coefficient *= factor->GetValue();
    } else if (factor != nullptr && factor->IsVariable() && found < 2) {
      variables[found++] = factor->GetVariable();
    } else {
      return false;
    }
  }
  if (found == 0)
    q->AddConstant(coefficient);
  else if (found == 1)
    q->AddLinear(coefficient, variables[0]);
  else
    q->AddQuadratic(coefficient, variables[0], variables[1]);
  return true;
}

QNTEPQuadraticEquation* QNTEPCommonEquation::ConvertToQuadratic() const {
  if (tree == nullptr)
    return nullptr;
  Node expanded(*tree);
  foldConstants(&expanded);
  if (Can_Convert_To_Quadratic(&expanded) > 2)
    return nullptr;
  // Distributing products over sums grows a tree exponentially. Every term of the expansion
  // is a node of the original tree or one the budget pays for, so a formula with more terms
  // than both can hold would only exhaust the budget: it is refused before anything is built.
  double fits = static_cast<double>(Node::MaxExpansionNodes) + 2.0 * static_cast<double>(expanded.CountNodes());
  if (estimateExpansion(&expanded).terms > fits)
    return nullptr;
  Node::Expansion_Budget budget = {Node::MaxExpansionNodes, false};
  expanded.Simplify(true, budget);
  if (budget.exhausted)
    return nullptr;
  QNTEPQuadraticEquation* q = new QNTEPQuadraticEquation(GetNumberOfVariables());
  bool converted = true;
  if (expanded.IsFunction(Node::Plus)) {
    for (unsigned int i = 0; i < expanded.GetChildCount() && converted; ++i)
      converted = Add_Term_To_Quadratic_Equation(expanded.GetChild(i), q);
  } else {
    converted = Add_Term_To_Quadratic_Equation(&expanded, q);
  }
  if (!converted) {
    delete q;
    return nullptr;
  }
  q->Compress();
  // A coefficient beyond the doubles (huge constants multiplied together, the reciprocal of a
  // tiny divisor, like terms added up) would give infinity or NaN where the tree has a value.
  for (unsigned int k = 0; k < q->GetCount(); ++k)
    if (!std::isfinite(q->GetTerm(k).coeff)) {
      delete q;
      return nullptr;
    }
  return q;
}

void QNTEPCommonEquation::FixVariable(unsigned int var, double value) {
  if (constantFlag != 0)
    return;
  for (unsigned int k = 0; k < listedCount; ++k) {
    if (indices[k] != var || fixedFlags[k] != 0)
      continue;
    fixedFlags[k] = 1;
    fixedValues[k] = value;
    if (tree != nullptr) {
      tree->Fix_Variable(var, value);
      constantFlag = tree->Simplify(false) ? 1 : 0;
    }
    return;
  }
}

double QNTEPCommonEquation::Eval(double const* x) const { return tree != nullptr ? tree->Evaluate(x) : 0.0; }

double QNTEPCommonEquation::EvalFirstDeriv(unsigned int var, double const* x) const {
  unsigned int n = GetNumberOfVariables();
  // A variable outside the space cannot be moved; f does not depend on it.
  if (tree == nullptr || var >= n)
    return 0.0;
  std::vector<double> point(n, 0.0);
  if (x != nullptr)
    point.assign(x, x + n);
  return centralDifference(*tree, point.data(), var);
}

void QNTEPCommonEquation::EvalGradient(double const* x, double* grad) const {
  unsigned int n = GetNumberOfVariables();
  std::fill(grad, grad + n, 0.0);
  if (tree == nullptr)
    return;
  // One pass over the space for the working copy: spaces can hold a million variables.
  std::vector<double> point = x != nullptr ? std::vector<double>(x, x + n) : std::vector<double>(n, 0.0);
  for (unsigned int k = 0; k < listedCount; ++k)
    if (fixedFlags[k] == 0 && indices[k] < n)
      grad[indices[k]] = centralDifference(*tree, point.data(), indices[k]);
}

QNTEPEquation* QNTEPCommonEquation::GetDerivative(unsigned int var) const {
  if (tree == nullptr)
    return nullptr;
  Node* derivative = QNTEPCommonEquationDerivative::ForFolding(*tree, var);
  if (derivative == nullptr)
    return nullptr;
  derivative->Simplify(false);
  unsigned long nodes = derivative->CountNodes();
  std::vector<unsigned int> present(nodes, 0);
  std::vector<unsigned char> seen(GetNumberOfVariables(), 0);
  unsigned int count = 0;
  derivative->Get_Present_Variable(present.data(), count, seen.data(), GetNumberOfVariables());
  // The result takes the folded tree over instead of a copy of it: derivatives can be large.
  QNTEPCommonEquation* result = new QNTEPCommonEquation(GetNumberOfVariables());
  result->Init(count);
  for (unsigned int k = 0; k < count; ++k)
    result->indices[k] = present[k];
  result->tree = derivative;
  result->constantFlag = derivative->Simplify(false) ? 1 : 0;
  return result;
}

void QNTEPCommonEquation::Write(nbstream& out) const {
  if (tree != nullptr)
    tree->Write(out);
}
