/*
 * Evaluates and rewrites expression trees whose nodes own their children through plain pointers.
 * Simplification works in place: a node whose children all turn out constant is folded by
 * evaluating it without variables, so folding and evaluation share one set of numeric rules. The
 * expanding mode first rewrites the node itself, turning divisions by constants and integral
 * powers into products and products over sums into sums, then simplifies the children and splices
 * nested sums and products into their parent. One node budget is passed down the whole recursion,
 * and once it is exhausted no further node is expanded.
 */
#include "equations/QNTEPCommonEquationStructure.h"

#include <algorithm>
#include <cmath>

#include "equations/QNTEPCommonEquationDerivative.h"
#include "equations/nbstream.h"

namespace {

typedef QNTEPCommonEquationStructure Node;

// Half of pi. Subtracting the arctangent from it gives an arcctg that is continuous over the
// reals, with values between 0 and pi.
constexpr double ArcctgOffset = 1.5707963267948966;

// Both tables are indexed by function code, so their order must follow Known_Functions. Codes 0 to
// 3 are written between operands, the others in front of the parenthesis.
char const* const OperatorTexts[] = {" + ", " * ", " / ", " ^ "};
char const* const FunctionNames[] = {"",       "",       "",      "",      "sin", "cos", "tg", "ctg",
                                     "arcsin", "arccos", "arctg", "arcctg", "exp", "ln",  "lg", "sqrt"};

// A null slot behaves as an empty node: value 0, and "constant" for the simplification.
double valueOf(Node const* child, double const* x) { return child != nullptr ? child->Evaluate(x) : 0.0; }

// A null slot or an empty node does not match, although both evaluate to 0.
bool isZeroConstant(Node const* node) { return node != nullptr && node->IsConstant() && node->GetValue() == 0.0; }

// Infinities pass this test and NaN fails it, so callers have to bound the value themselves before
// converting it to an integer.
bool isIntegral(double value) { return std::trunc(value) == value; }

double elementary(unsigned int code, double a) {
  switch (code) {
  case Node::Sin: return std::sin(a);
  case Node::Cos: return std::cos(a);
  case Node::Tg: return std::tan(a);
  case Node::Ctg: return 1.0 / std::tan(a);
  case Node::Arcsin: return std::asin(a);
  case Node::Arccos: return std::acos(a);
  case Node::Arctg: return std::atan(a);
  case Node::Arcctg: return ArcctgOffset - std::atan(a);
  case Node::Exp: return std::exp(a);
  case Node::Ln: return std::log(a);
  case Node::Lg: return std::log10(a);
  case Node::Sqrt: return a < 0 ? 0.0 : std::sqrt(a);
  default: return 0.0;
  }
}

double power(double base, double exponent) {
  // Outside the real domain the value is 0 rather than NaN: 0^e and (negative)^(fraction).
  if (base == 0.0)
    return 0.0;
  // A negative base with an integral exponent is real and goes on to pow: (-2)^3 is -8, while
  // (-8)^0.5 ends here with 0.
  if (base < 0.0 && !isIntegral(exponent))
    return 0.0;
  return std::pow(base, exponent);
}

// copies * size within limit, without overflow.
bool fits(unsigned long copies, unsigned long size, unsigned long limit) {
  // Dividing the limit avoids the product that could wrap: with limit 500000 and size 3, at most
  // 166666 copies fit.
  return size == 0 || copies <= limit / size;
}

}  // namespace

QNTEPCommonEquationStructure::QNTEPCommonEquationStructure()
    : kind(Empty_Node), childCount(0), capacity(0), children(nullptr) {
  payload.value = 0.0;
}

QNTEPCommonEquationStructure::QNTEPCommonEquationStructure(QNTEPCommonEquationStructure const& other)
    : kind(other.kind), payload(other.payload), childCount(other.childCount), capacity(other.childCount),
      children(nullptr) {
  if (childCount == 0)
    return;
  // Recursion through this constructor copies the subtree. The array gets exactly childCount
  // slots, so the first append to a copy reallocates.
  children = new Node*[childCount];
  for (unsigned int i = 0; i < childCount; ++i)
    children[i] = other.children[i] != nullptr ? new Node(*other.children[i]) : nullptr;
}

QNTEPCommonEquationStructure::~QNTEPCommonEquationStructure() { clearChildren(); }

void QNTEPCommonEquationStructure::clearChildren() {
  for (unsigned int i = 0; i < childCount; ++i)
    delete children[i];
  delete[] children;
  children = nullptr;
  childCount = 0;
  capacity = 0;
}

// Slots from childCount up to capacity stay uninitialised; every loop over children must stop at
// childCount.
void QNTEPCommonEquationStructure::reserveChildren(unsigned int wanted) {
  if (wanted <= capacity)
    return;
  // Geometric growth keeps repeated splicing linear.
  unsigned int grown = capacity < 4 ? 4 : capacity;
  // Starting from 4, a request for 5 slots gives 8. Above 0x7FFFFFFF doubling would wrap around,
  // so the size jumps straight to the wanted count.
  while (grown < wanted)
    grown = grown > 0x7FFFFFFFu ? wanted : grown * 2;
  Node** larger = new Node*[grown];
  for (unsigned int i = 0; i < childCount; ++i)
    larger[i] = children[i];
  delete[] children;
  children = larger;
  capacity = grown;
}

bool QNTEPCommonEquationStructure::Init_As_Function(unsigned int count, unsigned int code) {
  clearChildren();
  kind = Function_Node;
  payload.value = 0.0;
  payload.code = code;
  if (count > 0) {
    // The parentheses set every slot to null, so the node can be evaluated, copied or destroyed
    // before its children are set.
    children = new Node*[count]();
    childCount = count;
    capacity = count;
  }
  return true;
}

void QNTEPCommonEquationStructure::Init_As_Variable(unsigned int index) {
  clearChildren();
  kind = Variable_Node;
  payload.value = 0.0;
  payload.index = index;
}

void QNTEPCommonEquationStructure::Init_As_Constant(double value) {
  clearChildren();
  kind = Constant_Node;
  payload.value = value;
}

// The index is not checked and must be below the child count. Storing the node that already sits
// in the slot must not delete it, hence the comparison.
void QNTEPCommonEquationStructure::SetChild(unsigned int i, QNTEPCommonEquationStructure* node) {
  if (children[i] != node)
    delete children[i];
  children[i] = node;
}

QNTEPCommonEquationStructure* QNTEPCommonEquationStructure::ReleaseChild(unsigned int i) {
  Node* child = children[i];
  children[i] = nullptr;
  return child;
}

void QNTEPCommonEquationStructure::AppendChild(QNTEPCommonEquationStructure* node) {
  reserveChildren(childCount + 1);
  children[childCount++] = node;
}

double QNTEPCommonEquationStructure::Evaluate(double const* x) const {
  switch (kind) {
  // The index is not checked against the length of x, which must reach past the largest variable
  // index in the tree.
  case Variable_Node: return x != nullptr ? x[payload.index] : 0.0;
  case Constant_Node: return payload.value;
  case Function_Node: return evaluateFunction(x);
  default: return 0.0;
  }
}

double QNTEPCommonEquationStructure::evaluateFunction(double const* x) const {
  unsigned int code = payload.code;
  if (code == Plus) {
    double sum = 0.0;
    for (unsigned int i = 0; i < childCount; ++i)
      sum += valueOf(children[i], x);
    return sum;
  }
  if (code == Multiply || code == Divide) {
    // A product without factors is 0 here, not 1; folding such a node gives the same 0.
    if (childCount == 0)
      return 0.0;
    double result = valueOf(children[0], x);
    for (unsigned int i = 1; i < childCount; ++i) {
      double factor = valueOf(children[i], x);
      if (code == Multiply) {
        result *= factor;
      } else {
        // A zero divisor makes the whole quotient 0 at once. With more than two children the
        // division runs left to right: a / b / c is (a / b) / c.
        if (factor == 0.0)
          return 0.0;
        result /= factor;
      }
    }
    return result;
  }
  // A power needs exactly two children and an elementary function exactly one; any other shape,
  // like an unknown code, evaluates to 0.
  if (code == Power)
    return childCount == 2 ? power(valueOf(children[0], x), valueOf(children[1], x)) : 0.0;
  if (code <= Last_Function && childCount == 1)
    return elementary(code, valueOf(children[0], x));
  return 0.0;
}

// Each call starts a fresh budget for the whole tree. A caller that has to know whether expansion
// stopped early passes its own budget and reads exhausted afterwards.
bool QNTEPCommonEquationStructure::Simplify(bool expand) {
  Expansion_Budget budget = {MaxExpansionNodes, false};
  return simplifyNode(expand, budget);
}

bool QNTEPCommonEquationStructure::Simplify(bool expand, Expansion_Budget& budget) {
  return simplifyNode(expand, budget);
}

namespace {
// A null slot reports constant, in line with its value of 0, so a false result also guarantees
// that the child is not null.
bool simplifyChild(Node* child, bool expand, Node::Expansion_Budget& budget) {
  return child != nullptr ? child->Simplify(expand, budget) : true;
}
}  // namespace

bool QNTEPCommonEquationStructure::simplifyNode(bool expand, Expansion_Budget& budget) {
  if (kind == Constant_Node)
    return true;
  if (kind == Variable_Node)
    return false;
  // An empty node counts as constant without changing its kind, so the parent folds it in as 0.
  if (kind != Function_Node)
    return true;
  if (expand) {
    if (budget.exhausted)
      return false;
    if (payload.code == Divide && childCount == 2) {
      bool done = false;
      bool constant = expandDivision(budget, done);
      if (done)
        return constant;
    } else if (payload.code == Power) {
      // This step comes before the product test below, because a power that has just become a
      // product must be distributed in the same call. With exponent 0 the node is already a
      // constant.
      Simplify_Power(budget);
      if (kind != Function_Node)
        return true;
    }
    // Only the first sum is distributed, since the node is then a sum itself and the loop must
    // stop. The remaining sums follow when the new products are simplified: (x+1)*(x+1) becomes
    // x*(x+1) + 1*(x+1), then x*x + 1*x + x*1 + 1. Like terms are not merged.
    if (payload.code == Multiply) {
      for (unsigned int i = 0; i < childCount; ++i) {
        if (children[i] != nullptr && children[i]->IsFunction(Plus)) {
          Move_Plus_Up(i, budget);
          break;
        }
      }
    }
  }
  if (payload.code == Plus || payload.code == Multiply)
    return simplifySumOrProduct(expand, budget);
  return simplifyOther(expand, budget);
}

// The expanding mode's first step on a two-child division; done tells whether the node is
// finished (true) or goes on as a division of two constants.
bool QNTEPCommonEquationStructure::expandDivision(Expansion_Budget& budget, bool& done) {
  done = true;
  if (!simplifyChild(children[1], true, budget))
    return false;
  if (simplifyChild(children[0], true, budget)) {
    done = false;
    return false;
  }
  // The denominator is constant or empty at this point, so it can be evaluated without variables.
  // A quotient x / 4 becomes x * 0.25, which lets later steps treat it as a factor.
  double denominator = valueOf(children[1], nullptr);
  if (denominator == 0.0) {
    // A division by an exact zero evaluates to 0; its expansion must keep that value.
    Init_As_Constant(0.0);
    return true;
  }
  payload.code = Multiply;
  if (children[1] == nullptr)
    children[1] = new Node;
  children[1]->Init_As_Constant(1.0 / denominator);
  return false;
}

bool QNTEPCommonEquationStructure::simplifySumOrProduct(bool expand, Expansion_Budget& budget) {
  // The count is taken before the loop because splicing appends slots. The appended nodes were
  // already simplified as children of the spliced child and need no second visit.
  unsigned int count = childCount;
  bool allConstant = true;
  for (unsigned int i = 0; i < count; ++i) {
    Node* child = children[i];
    if (simplifyChild(child, expand, budget)) {
      // One zero factor settles the product whatever the others hold. Init_As_Constant deletes all
      // children, including this one, so the loop must end here.
      if (payload.code == Multiply && isZeroConstant(child)) {
        Init_As_Constant(0.0);
        return true;
      }
      continue;
    }
    allConstant = false;
    if (child->IsFunction(payload.code))
      Add_Polinomial_Struct(i);
  }
  return allConstant ? fold() : false;
}

bool QNTEPCommonEquationStructure::simplifyOther(bool expand, Expansion_Budget& budget) {
  // Folding 0 / x is consistent even where x is 0, because evaluation also yields 0 for a zero
  // divisor.
  if (payload.code == Divide && childCount == 2 && isZeroConstant(children[0])) {
    Init_As_Constant(0.0);
    return true;
  }
  for (unsigned int i = 0; i < childCount; ++i)
    if (!simplifyChild(children[i], expand, budget))
      return false;
  return fold();
}

// Requires all children to be constant or empty. The value is computed first because
// Init_As_Constant deletes the children it depends on.
bool QNTEPCommonEquationStructure::fold() {
  double value = Evaluate(nullptr);
  Init_As_Constant(value);
  return true;
}

void QNTEPCommonEquationStructure::Simplify_Power() {
  Expansion_Budget budget = {MaxExpansionNodes, false};
  Simplify_Power(budget);
}

void QNTEPCommonEquationStructure::Simplify_Power(Expansion_Budget& budget) {
  if (!IsFunction(Power) || childCount != 2 || children[1] == nullptr || !children[1]->IsConstant())
    return;
  double exponent = children[1]->GetValue();
  // Written as a negated comparison so that a NaN exponent is rejected along with the negative
  // ones.
  if (!(exponent >= 0.0) || !isIntegral(exponent))
    return;
  if (exponent == 0.0) {
    Init_As_Constant(1.0);
    return;
  }
  // The original base is reused, so only the further copies are charged: (x+1)^3 has a base of 3
  // nodes and needs 2 copies, 6 nodes in all. A null base counts as 1 to keep the number of slots
  // bounded too.
  unsigned long baseSize = children[0] != nullptr ? children[0]->CountNodes() : 1;
  // k - 1 copies of the base; infinite and huge exponents stop here.
  if (budget.exhausted || exponent - 1.0 > static_cast<double>(budget.nodesLeft) ||
      !fits(static_cast<unsigned long>(exponent - 1.0), baseSize, budget.nodesLeft)) {
    budget.exhausted = true;
    return;
  }
  unsigned long copies = static_cast<unsigned long>(exponent - 1.0);
  budget.nodesLeft -= copies * baseSize;
  // The base must be detached first, since Init_As_Function deletes whatever children are still
  // attached.
  Node* base = ReleaseChild(0);
  Init_As_Function(static_cast<unsigned int>(copies + 1), Multiply);
  children[0] = base;
  for (unsigned long k = 1; k <= copies; ++k)
    children[k] = base != nullptr ? new Node(*base) : nullptr;
}

void QNTEPCommonEquationStructure::Move_Plus_Up(unsigned int i) {
  Expansion_Budget budget = {MaxExpansionNodes, false};
  Move_Plus_Up(i, budget);
}

void QNTEPCommonEquationStructure::Move_Plus_Up(unsigned int i, Expansion_Budget& budget) {
  if (!IsFunction(Multiply) || i >= childCount || children[i] == nullptr || !children[i]->IsFunction(Plus))
    return;
  Node* sum = children[i];
  unsigned int addendCount = sum->childCount;
  unsigned int factorCount = childCount;
  unsigned long others = 0;
  for (unsigned int k = 0; k < factorCount; ++k)
    if (k != i && children[k] != nullptr)
      others += children[k]->CountNodes();
  // A new product node and a copy of the other factors for every addend after the first.
  unsigned long copies = addendCount > 0 ? addendCount - 1 : 0;
  if (budget.exhausted || !fits(copies, others + 1, budget.nodesLeft)) {
    budget.exhausted = true;
    return;
  }
  budget.nodesLeft -= copies * (others + 1);

  // The addends are detached before the sum's node is reused as the first product; otherwise its
  // Init_As_Function would delete them. This node's own factor array is set aside likewise.
  Node** addends = sum->children;
  sum->children = nullptr;
  sum->childCount = 0;
  sum->capacity = 0;
  Node** factors = children;
  children = nullptr;
  childCount = 0;
  capacity = 0;
  payload.code = Plus;
  reserveChildren(addendCount);

  // The sum's node becomes the first product and takes the original factors; every further
  // product holds copies of them.
  for (unsigned int j = 0; j < addendCount; ++j) {
    Node* product = j == 0 ? sum : new Node;
    product->Init_As_Function(factorCount, Multiply);
    for (unsigned int k = 0; k < factorCount; ++k) {
      if (k == i)
        product->children[k] = addends[j];
      else if (j == 0)
        product->children[k] = factors[k];
      else
        product->children[k] = sum->children[k] != nullptr ? new Node(*sum->children[k]) : nullptr;
    }
    children[childCount++] = product;
  }
  // An empty sum makes the product 0, and this node is now a sum without children, also 0. No
  // product took over the factors or the sum's node, so they are deleted here.
  if (addendCount == 0) {
    for (unsigned int k = 0; k < factorCount; ++k)
      if (k != i)
        delete factors[k];
    delete sum;
  }
  delete[] addends;
  delete[] factors;
}

// Child i's first child takes slot i and the rest go to the end: [a, (b, c), d] becomes [a, b, d,
// c]. Only sums and products keep their value this way, and the check compares codes alone: 8 / (4
// / 2) is 4, but 8 / 4 / 2 is 1.
void QNTEPCommonEquationStructure::Add_Polinomial_Struct(unsigned int i) {
  if (kind != Function_Node || i >= childCount)
    return;
  Node* child = children[i];
  if (child == nullptr || !child->IsFunction(payload.code) || child->childCount == 0)
    return;
  unsigned int count = childCount + child->childCount - 1;
  if (child->capacity >= count) {
    // A chain of nested sums or products splices at every level: the child's array, grown
    // geometrically by the splices below, takes this node's children in front of its own.
    Node** spliced = child->children;
    // The first child is saved because the copy of this node's children overwrites the front of
    // the array. The tail has to move to the end before that copy, for the same reason.
    Node* first = spliced[0];
    std::copy_backward(spliced + 1, spliced + child->childCount, spliced + count);
    std::copy(children, children + childCount, spliced);
    spliced[i] = first;
    delete[] children;
    children = spliced;
    capacity = child->capacity;
    child->children = nullptr;
    child->capacity = 0;
  } else {
    reserveChildren(count);
    children[i] = child->children[0];
    std::copy(child->children + 1, child->children + child->childCount, children + childCount);
  }
  childCount = count;
  child->childCount = 0;  // its children live on here
  delete child;
}

// Replaces the leaves only; nothing is folded until Simplify runs, and the other variables keep
// their indices.
void QNTEPCommonEquationStructure::Fix_Variable(unsigned int var, double value) {
  if (kind == Variable_Node) {
    if (payload.index == var)
      Init_As_Constant(value);
    return;
  }
  for (unsigned int i = 0; i < childCount; ++i)
    if (children[i] != nullptr)
      children[i]->Fix_Variable(var, value);
}

// The table is indexed by old index and must cover every variable in the tree. Each leaf is
// rewritten once from its old index, so a swap such as {1, 0} works.
void QNTEPCommonEquationStructure::Map_Variable(unsigned int const* map) {
  if (kind == Variable_Node) {
    payload.index = map[payload.index];
    return;
  }
  for (unsigned int i = 0; i < childCount; ++i)
    if (children[i] != nullptr)
      children[i]->Map_Variable(map);
}

// The caller sets count beforehand, to 0 for a fresh list, and out needs room for every distinct
// index found.
void QNTEPCommonEquationStructure::Get_Present_Variable(unsigned int* out, unsigned int& count) const {
  if (kind == Variable_Node) {
    for (unsigned int k = 0; k < count; ++k)
      if (out[k] == payload.index)
        return;
    out[count++] = payload.index;
    return;
  }
  for (unsigned int i = 0; i < childCount; ++i)
    if (children[i] != nullptr)
      children[i]->Get_Present_Variable(out, count);
}

// The marks must agree with out on entry: an index already listed but not marked would be appended
// a second time.
void QNTEPCommonEquationStructure::Get_Present_Variable(unsigned int* out, unsigned int& count, unsigned char* seen,
                                                        unsigned int seenSize) const {
  if (kind == Variable_Node) {
    unsigned int index = payload.index;
    if (index >= seenSize) {
      Get_Present_Variable(out, count);
    } else if (seen[index] == 0) {
      seen[index] = 1;
      out[count++] = index;
    }
    return;
  }
  for (unsigned int i = 0; i < childCount; ++i)
    if (children[i] != nullptr)
      children[i]->Get_Present_Variable(out, count, seen, seenSize);
}

QNTEPCommonEquationStructure* QNTEPCommonEquationStructure::GetDerivative(unsigned int var) const {
  return QNTEPCommonEquationDerivative::Of(*this, var);
}

void QNTEPCommonEquationStructure::Write(nbstream& out) const {
  if (kind == Constant_Node) {
    out << payload.value;
    return;
  }
  if (kind == Variable_Node) {
    // Indices are zero-based inside and one-based in text: the sum of variables 0 and 1 is written
    // as (x1 + x2).
    out << "x" << payload.index + 1u;
    return;
  }
  if (kind != Function_Node)
    return;
  unsigned int code = payload.code;
  bool isOperator = code <= Power;
  if (!isOperator && code <= Last_Function)
    out << FunctionNames[code];
  out << "(";
  for (unsigned int i = 0; i < childCount; ++i) {
    if (i > 0)
      out << (isOperator ? OperatorTexts[code] : ", ");
    if (children[i] != nullptr)
      children[i]->Write(out);
  }
  out << ")";
}

// Null slots are not counted, while empty nodes are. The budget checks above rely on this count as
// the cost of one copy.
unsigned long QNTEPCommonEquationStructure::CountNodes() const {
  unsigned long nodes = 1;
  for (unsigned int i = 0; i < childCount; ++i)
    if (children[i] != nullptr)
      nodes += children[i]->CountNodes();
  return nodes;
}

// A leaf has height 1 and x + 1 has height 2. Evaluation, copying and destruction recurse to this
// depth.
unsigned int QNTEPCommonEquationStructure::Height() const {
  unsigned int tallest = 0;
  for (unsigned int i = 0; i < childCount; ++i)
    if (children[i] != nullptr) {
      unsigned int h = children[i]->Height();
      if (h > tallest)
        tallest = h;
    }
  return tallest + 1;
}
