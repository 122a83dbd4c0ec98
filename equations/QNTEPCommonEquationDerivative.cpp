#include "equations/QNTEPCommonEquationDerivative.h"

#include <cmath>
#include <initializer_list>

#include "equations/QNTEPCommonEquationStructure.h"

namespace {

typedef QNTEPCommonEquationStructure Node;

Node* constant(double value) {
  Node* node = new Node;
  node->Init_As_Constant(value);
  return node;
}

Node* function(unsigned int code, std::initializer_list<Node*> children) {
  Node* node = new Node;
  node->Init_As_Function(static_cast<unsigned int>(children.size()), code);
  unsigned int i = 0;
  for (Node* child : children)
    node->SetChild(i++, child);
  return node;
}

Node* sum(std::initializer_list<Node*> children) { return function(Node::Plus, children); }
Node* product(std::initializer_list<Node*> children) { return function(Node::Multiply, children); }
Node* power(Node* base, Node* exponent) { return function(Node::Power, {base, exponent}); }

// One derivative by one variable; counts the copied nodes, which dominate its size.
class Builder {
public:
  Builder(unsigned int variable, bool zeroProducts)
      : var(variable), zeroProductsFolded(zeroProducts), copied(0), exceeded(false) {}

  Node* derive(Node const* node) {
    if (node == nullptr || exceeded)
      return nullptr;
    Node* result = deriveNode(*node);
    if (exceeded) {
      delete result;
      return nullptr;
    }
    return result;
  }

private:
  Node* copy(Node const* node) {
    if (node == nullptr)
      return nullptr;
    copied += node->CountNodes();
    if (copied > QNTEPCommonEquationDerivative::MaxNodes)
      exceeded = true;
    return new Node(*node);
  }

  Node* elementary(unsigned int code, Node const* a) {
    Node* node = new Node;
    node->Init_As_Function(1, code);
    node->SetChild(0, copy(a));
    return node;
  }

  // (1 - a^2)^(-1/2): the common factor of arcsin and arccos.
  Node* inverseRootOfOneMinusSquare(Node const* a) {
    return power(sum({constant(1.0), product({constant(-1.0), power(copy(a), constant(2.0))})}), constant(-0.5));
  }

  Node* onePlusSquare(Node const* a) { return sum({constant(1.0), power(copy(a), constant(2.0))}); }

  Node* deriveNode(Node const& node) {
    switch (node.GetKind()) {
    case Node::Constant_Node: return constant(0.0);
    case Node::Variable_Node: return constant(node.GetVariable() == var ? 1.0 : 0.0);
    case Node::Function_Node: return deriveFunction(node);
    default: return nullptr;
    }
  }

  Node* deriveFunction(Node const& node) {
    switch (node.GetFunction()) {
    case Node::Plus: return deriveSum(node);
    case Node::Multiply: return deriveProduct(node);
    case Node::Divide: return deriveDivision(node);
    case Node::Power: return derivePower(node);
    default: return node.GetFunction() <= Node::Last_Function ? deriveElementary(node) : nullptr;
    }
  }

  // A sum with one term a child: term(i, d) makes it from child i's derivative d. Null when a
  // child has no derivative.
  template <class Term>
  Node* sumOverChildren(Node const& node, Term term) {
    unsigned int n = node.GetChildCount();
    Node* result = new Node;
    result->Init_As_Function(n, Node::Plus);
    for (unsigned int i = 0; i < n; ++i) {
      Node* d = derive(node.GetChild(i));
      if (d == nullptr) {
        delete result;
        return nullptr;
      }
      result->SetChild(i, term(i, d));
    }
    return result;
  }

  Node* deriveSum(Node const& node) {
    return sumOverChildren(node, [](unsigned int, Node* d) { return d; });
  }

  // Sum of n products; product i holds the children with child i replaced by its derivative.
  // For a caller that folds the result, a factor whose derivative is the constant 0 gives that
  // 0 itself, which is what its product folds to: copying the other factors for it would make
  // every partial derivative of a long product quadratic in its length.
  Node* deriveProduct(Node const& node) {
    unsigned int n = node.GetChildCount();
    return sumOverChildren(node, [this, &node, n](unsigned int i, Node* d) {
      if (zeroProductsFolded && d->IsConstant() && d->GetValue() == 0.0)
        return d;
      Node* term = new Node;
      term->Init_As_Function(n, Node::Multiply);
      for (unsigned int k = 0; k < n; ++k)
        term->SetChild(k, k == i ? d : copy(node.GetChild(k)));
      return term;
    });
  }

  Node* deriveDivision(Node const& node) {
    if (node.GetChildCount() != 2)
      return nullptr;
    Node const* a = node.GetChild(0);
    Node const* b = node.GetChild(1);
    Node* da = derive(a);
    if (da == nullptr)
      return nullptr;
    Node* db = derive(b);
    if (db == nullptr) {
      delete da;
      return nullptr;
    }
    return product(
        {sum({product({da, copy(b)}), product({constant(-1.0), copy(a), db})}), power(copy(b), constant(-2.0))});
  }

  // The base is tested first: a constant base always takes the c^b rule.
  Node* derivePower(Node const& node) {
    if (node.GetChildCount() != 2)
      return nullptr;
    Node const* a = node.GetChild(0);
    Node const* b = node.GetChild(1);
    if (a == nullptr || b == nullptr)
      return nullptr;
    if (a->IsConstant()) {
      Node* db = derive(b);
      if (db == nullptr)
        return nullptr;
      // A base of 0 or below evaluates to 0 wherever it has no real power: no ln of it.
      if (a->GetValue() <= 0.0) {
        delete db;
        return constant(0.0);
      }
      return product({copy(&node), db, constant(std::log(a->GetValue()))});
    }
    Node* da = derive(a);
    if (da == nullptr)
      return nullptr;
    if (b->IsConstant()) {
      double c = b->GetValue();
      if (c == 0.0) {
        delete da;
        return constant(0.0);
      }
      // a^0 would evaluate to 0 at a = 0, where the derivative of a^1 is da.
      if (c == 1.0)
        return product({constant(c), da});
      return product({constant(c), power(copy(a), constant(c - 1.0)), da});
    }
    Node* db = derive(b);
    if (db == nullptr) {
      delete da;
      return nullptr;
    }
    return sum({product({copy(&node), db, elementary(Node::Ln, a)}),
                product({power(copy(a), sum({copy(b), constant(-1.0)})), copy(b), da})});
  }

  Node* deriveElementary(Node const& node) {
    if (node.GetChildCount() != 1)
      return nullptr;
    Node const* a = node.GetChild(0);
    Node* da = derive(a);
    if (da == nullptr)
      return nullptr;
    // A constant inner function makes the whole derivative that zero node itself.
    if (da->IsConstant() && da->GetValue() == 0.0)
      return da;
    switch (node.GetFunction()) {
    case Node::Sin: return product({elementary(Node::Cos, a), da});
    case Node::Cos: return product({constant(-1.0), elementary(Node::Sin, a), da});
    case Node::Tg: return product({power(elementary(Node::Cos, a), constant(-2.0)), da});
    case Node::Ctg: return product({power(elementary(Node::Sin, a), constant(-2.0)), da, constant(-1.0)});
    case Node::Arcsin: return product({da, inverseRootOfOneMinusSquare(a)});
    case Node::Arccos: return product({da, inverseRootOfOneMinusSquare(a), constant(-1.0)});
    case Node::Arctg: return function(Node::Divide, {da, onePlusSquare(a)});
    case Node::Arcctg: return product({function(Node::Divide, {da, onePlusSquare(a)}), constant(-1.0)});
    case Node::Exp: return product({copy(&node), da});
    case Node::Ln: return function(Node::Divide, {da, copy(a)});
    case Node::Lg: return product({function(Node::Divide, {da, copy(a)}), constant(1.0 / std::log(10.0))});
    case Node::Sqrt: return product({da, power(copy(a), constant(-0.5)), constant(0.5)});
    default: delete da; return nullptr;
    }
  }

  unsigned int var;
  bool zeroProductsFolded;
  unsigned long copied;
  bool exceeded;
};

}  // namespace

QNTEPCommonEquationStructure* QNTEPCommonEquationDerivative::Of(QNTEPCommonEquationStructure const& node,
                                                                unsigned int var) {
  Builder builder(var, false);
  return builder.derive(&node);
}

QNTEPCommonEquationStructure* QNTEPCommonEquationDerivative::ForFolding(QNTEPCommonEquationStructure const& node,
                                                                        unsigned int var) {
  Builder builder(var, true);
  return builder.derive(&node);
}
