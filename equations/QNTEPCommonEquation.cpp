#include "equations/QNTEPCommonEquation.h"

#include <vector>

#include "equations/QNTEPCommonEquationStructure.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/nbstream.h"

namespace {

typedef QNTEPCommonEquationStructure Node;

// Degrees above this are all "too high"; saturating keeps nested squares from wrapping round.
constexpr unsigned int DegreeCap = 1u << 30;
constexpr unsigned int NoPolynomial = 5;

unsigned int saturatedSum(unsigned int a, unsigned int b) { return a > DegreeCap - b ? DegreeCap : a + b; }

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
  if (tree == nullptr || Can_Convert_To_Quadratic(tree) > 2)
    return nullptr;
  Node expanded(*tree);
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
  for (unsigned int i = 0; i < n; ++i)
    grad[i] = 0.0;
  if (tree == nullptr)
    return;
  std::vector<double> point(n, 0.0);
  if (x != nullptr)
    point.assign(x, x + n);
  for (unsigned int k = 0; k < listedCount; ++k)
    if (fixedFlags[k] == 0 && indices[k] < n)
      grad[indices[k]] = centralDifference(*tree, point.data(), indices[k]);
}

QNTEPEquation* QNTEPCommonEquation::GetDerivative(unsigned int var) const {
  if (tree == nullptr)
    return nullptr;
  Node* derivative = tree->GetDerivative(var);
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
