/*
 * Keeps a sum of products of up to two factors in a growing array of terms, and evaluates,
 * differentiates, copies and prints it. AddFunction brings a term into a normal form, so that
 * equal products have equal fields; GetFunction and Compress compare terms by those fields.
 * Compress sorts and merges the terms and moves the constant to the front, so positions of terms
 * change. Values and derivatives are computed term by term through the static Calc methods,
 * without changing the equation.
 */
#include "equations/QNTEPTrigonometricEquation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPResizeTermArray.h"
#include "equations/nbstream.h"

namespace {

typedef QNTEPTrigonometricEquation Trig;
typedef Trig::term Term;

// An absent factor counts as 1, so a product keeps its value when multiplied by it.
double factorValue(unsigned int kind, double x) {
  switch (kind) {
    case Trig::KIND_VARIABLE:
      return x;
    case Trig::KIND_COS:
      return std::cos(x);
    case Trig::KIND_SIN:
      return std::sin(x);
    default:
      return 1.0;
  }
}

// c times the derivative of the factor.
double factorDerivative(unsigned int kind, double c, double x) {
  switch (kind) {
    case Trig::KIND_VARIABLE:
      return c;
    case Trig::KIND_COS:
      return -c * std::sin(x);
    case Trig::KIND_SIN:
      return c * std::cos(x);
    default:
      return 0.0;
  }
}

// Compares slot by slot, so both terms must have their factors in the order that formatTerm gives
// them. The coefficient plays no part.
bool sameFunction(Term const& a, Term const& b) {
  return a.kind1 == b.kind1 && a.kind2 == b.kind2 && a.var1 == b.var1 && a.var2 == b.var2;
}

// The initializer is positional: both variables, both kinds, then the coefficient.
Term constantTerm(double c) { return Term{QNTEP_NO_VARIABLE, QNTEP_NO_VARIABLE, Trig::KIND_CONSTANT, Trig::KIND_CONSTANT, c}; }

void writeFactor(nbstream& out, unsigned int kind, unsigned int var) {
  if (kind == Trig::KIND_COS)
    out << "cos(x" << var + 1 << ")";
  else if (kind == Trig::KIND_SIN)
    out << "sin(x" << var + 1 << ")";
  else
    out << "x" << var + 1;
}

}  // namespace

QNTEPTrigonometricEquation::QNTEPTrigonometricEquation(unsigned int numberOfVariables)
    : QNTEPEquation(numberOfVariables), terms(new term[10]), capacity(10), count(0) {}

QNTEPTrigonometricEquation::QNTEPTrigonometricEquation(QNTEPTrigonometricEquation const& other)
    : QNTEPEquation(other), terms(new term[other.capacity]), capacity(other.capacity), count(other.count) {
  std::copy(other.terms, other.terms + other.count, terms);
}

QNTEPTrigonometricEquation::~QNTEPTrigonometricEquation() { delete[] terms; }

QNTEPTrigonometricEquation* QNTEPTrigonometricEquation::CloneTrigonometric() const {
  return new QNTEPTrigonometricEquation(*this);
}

QNTEPTrigonometricEquation* QNTEPTrigonometricEquation::CloneTrigonometric(unsigned int n, unsigned int const* map,
                                                                           unsigned char const* fixed,
                                                                           double const* values) const {
  // The smart pointer frees the unfinished copy when null is returned below.
  std::unique_ptr<Trig> copy(new Trig(n));
  copy->Resize(capacity);
  if (fixed == nullptr || values == nullptr) {
    for (unsigned int k = 0; k < count; ++k)
      copy->append(terms[k]);
    return copy.release();
  }
  // fixed, values and map are indexed by the variable numbers of this equation; n bounds the
  // numbers in the copy.
  auto isFixed = [&](unsigned int v) { return v != QNTEP_NO_VARIABLE && fixed[v] != 0; };
  auto placed = [&](unsigned int v) { return v == QNTEP_NO_VARIABLE || isFixed(v) || (map != nullptr && map[v] < n); };
  auto renumbered = [&](unsigned int v) { return v == QNTEP_NO_VARIABLE ? v : map[v]; };
  // Checked before the copying starts, because the loop below reads map without testing it. A term
  // that counts as constant needs no place for its variables, as only its coefficient is used.
  for (unsigned int k = 0; k < count; ++k)
    if (!IsConstant(terms[k]) && (!placed(terms[k].var1) || !placed(terms[k].var2)))
      return nullptr;
  double constant = 0.0;
  for (unsigned int k = 0; k < count; ++k) {
    term t = terms[k];
    if (IsConstant(t)) {
      constant += t.coeff;
      continue;
    }
    // A missing variable does not count as fixed, so a lone fixed factor goes to the branch for
    // one fixed variable and ends in the constant.
    bool fixed1 = isFixed(t.var1), fixed2 = isFixed(t.var2);
    if (fixed1 && fixed2) {
      constant += CalcTerm(t, values[t.var1], values[t.var2]);
    } else if (fixed1 || fixed2) {
      // References into the local copy t, so the value has to be looked up before fixedVar is
      // overwritten. With x1 fixed at 0, 2*cos(x1)*x2 keeps the coefficient 2*1 = 2 and becomes a
      // term in x2 alone, while 3*sin(x1)*x2 gets 3*0 = 0 and adds just that to the constant.
      unsigned int& fixedVar = fixed1 ? t.var1 : t.var2;
      unsigned int& fixedKind = fixed1 ? t.kind1 : t.kind2;
      unsigned int otherVar = fixed1 ? t.var2 : t.var1;
      t.coeff *= factorValue(fixedKind, values[fixedVar]);
      if (t.coeff != 0.0 && otherVar != QNTEP_NO_VARIABLE) {
        fixedVar = QNTEP_NO_VARIABLE;
        fixedKind = KIND_CONSTANT;
        (fixed1 ? t.var2 : t.var1) = map[otherVar];
        copy->append(t);
      } else {
        constant += t.coeff;
      }
    } else {
      t.var1 = renumbered(t.var1);
      t.var2 = renumbered(t.var2);
      copy->append(t);
    }
  }
  // The constant parts end up in a single last term; a sum of exactly 0 adds none.
  if (constant != 0.0)
    copy->append(constantTerm(constant));
  return copy.release();
}

QNTEPEquation* QNTEPTrigonometricEquation::Clone() const { return CloneTrigonometric(); }

QNTEPEquation* QNTEPTrigonometricEquation::Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                                 double const* values) const {
  return CloneTrigonometric(n, map, fixed, values);
}

// Doubling keeps reallocations rare over many appends. A capacity of 0 would stay 0 when doubled,
// so it becomes 1.
void QNTEPTrigonometricEquation::append(term const& t) {
  if (count == capacity)
    Resize(capacity == 0 ? 1 : 2 * capacity);
  terms[count++] = t;
}

void QNTEPTrigonometricEquation::AddFunction(double c, unsigned int kind1, unsigned int var1, unsigned int kind2,
                                             unsigned int var2) {
  // A NaN coefficient compares unequal to 0 and is therefore stored. Variable numbers are not
  // tested, so the caller must keep them in range.
  if (c == 0.0 || kind1 > KIND_SIN || kind2 > KIND_SIN)
    return;
  term t;
  setTerm(t, c, kind1, var1, kind2, var2);
  append(t);
}

double QNTEPTrigonometricEquation::GetFunction(unsigned int kind1, unsigned int var1, unsigned int kind2,
                                               unsigned int var2) const {
  // The request gets the same normal form as a term from AddFunction, so asking for x1*cos(x2)
  // finds cos(x2)*x1. The sum is needed because equal terms can occur several times until Compress
  // merges them.
  term wanted;
  setTerm(wanted, 0.0, kind1, var1, kind2, var2);
  double sum = 0.0;
  for (unsigned int k = 0; k < count; ++k)
    if (sameFunction(terms[k], wanted))
      sum += terms[k].coeff;
  return sum;
}

int QNTEPTrigonometricEquation::Resize(unsigned int newCapacity) {
  QNTEPResizeTermArray(terms, capacity, count, newCapacity);
  return 0;
}

void QNTEPTrigonometricEquation::Compress() {
  if (count == 0)
    return;
  // Selection sort: the order of equal terms decides the order in which they are summed.
  for (unsigned int position = 0; position < count; ++position) {
    // is_before also holds between equal terms that are not constant, so the last of them is
    // picked. Three equal terms A, B, C come out as C, A, B and are added in that order, which
    // affects the rounding.
    unsigned int best = position;
    for (unsigned int k = position + 1; k < count; ++k)
      if (is_before(terms[k], terms[best]))
        best = k;
    std::swap(terms[position], terms[best]);
  }
  // One entry more than there are terms, since the constant takes entry 0 even when no term is
  // constant.
  term* merged = new term[count + 1];
  unsigned int used = 1;  // entry 0 holds the constant
  double constant = 0.0;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    // Constants sort last, so a term that reaches the comparison follows a non-constant one, whose
    // sum is in merged[used - 1]. The terms 2*x1, 3*x1 and 4 become 4 and 5*x1.
    if (IsConstant(t))
      constant += t.coeff;
    else if (k > 0 && sameFunction(t, terms[k - 1]))
      merged[used - 1].coeff += t.coeff;
    else
      merged[used++] = t;
  }
  // Written even for a sum of 0. Likewise, a merged term whose coefficients cancel stays in the
  // array with coefficient 0.
  merged[0] = constantTerm(constant);
  delete[] terms;
  terms = merged;
  capacity = count = used;
}

void QNTEPTrigonometricEquation::setTerm(term& t, double c, unsigned int kind1, unsigned int var1, unsigned int kind2,
                                         unsigned int var2) {
  t.var1 = var1;
  t.var2 = var2;
  t.kind1 = kind1;
  t.kind2 = kind2;
  t.coeff = c;
  formatTerm(t);
}

// A factor that lacks its kind or its variable loses the other too. Then the factor with the
// larger kind goes first, or with the larger variable when the kinds are equal. cos(x1)*sin(x3)
// turns into sin(x3)*cos(x1), as KIND_SIN is 3 and KIND_COS is 2.
void QNTEPTrigonometricEquation::formatTerm(term& t) {
  if (t.kind1 == KIND_CONSTANT)
    t.var1 = QNTEP_NO_VARIABLE;
  if (t.kind2 == KIND_CONSTANT)
    t.var2 = QNTEP_NO_VARIABLE;
  if (t.var1 == QNTEP_NO_VARIABLE)
    t.kind1 = KIND_CONSTANT;
  if (t.var2 == QNTEP_NO_VARIABLE)
    t.kind2 = KIND_CONSTANT;
  // No variable is the largest index, so a lone factor ends up first.
  if (t.kind1 < t.kind2 || (t.kind1 == t.kind2 && t.var1 < t.var2)) {
    std::swap(t.kind1, t.kind2);
    std::swap(t.var1, t.var2);
  }
}

bool QNTEPTrigonometricEquation::IsConstant(term const& t) {
  return (t.var1 == QNTEP_NO_VARIABLE && t.var2 == QNTEP_NO_VARIABLE) ||
         (t.kind1 == KIND_CONSTANT && t.kind2 == KIND_CONSTANT) || t.coeff == 0.0;
}

// Larger kinds come first, then the larger var1, then the smaller var2, with constants last; this
// puts equal functions next to each other, as the merging in Compress requires. Two equal
// non-constant terms are each before the other, which suits the selection loop there but not
// std::sort, which needs a strict order.
bool QNTEPTrigonometricEquation::is_before(term const& a, term const& b) {
  if (IsConstant(a))
    return false;
  if (IsConstant(b))
    return true;
  if (a.kind1 != b.kind1)
    return a.kind1 > b.kind1;
  if (a.kind2 != b.kind2)
    return a.kind2 > b.kind2;
  if (a.var1 != b.var1)
    return a.var1 > b.var1;
  return a.var2 <= b.var2;
}

// x1 and x2 are the values of the term's own two variables, whatever their numbers are.
double QNTEPTrigonometricEquation::CalcTerm(term const& t, double x1, double x2) {
  return t.coeff * factorValue(t.kind1, x1) * factorValue(t.kind2, x2);
}

// For a term with a single factor; the caller passes the kind from the slot that holds it.
double QNTEPTrigonometricEquation::CalcSubTerm(term const& t, double x, unsigned int kind) {
  return t.coeff * factorValue(kind, x);
}

// One part of the product rule: the chosen factor is differentiated and the other keeps its value.
// When one variable fills both slots, the callers add both results: 3*x1*x1 at x1 = 2 gives 6 + 6
// = 12.
double QNTEPTrigonometricEquation::CalcSubTermDiv(term const& t, double const* x, unsigned int which) {
  bool first = which == 1;
  unsigned int var = first ? t.var1 : t.var2;
  if (var == QNTEP_NO_VARIABLE)
    return 0.0;
  double derivative = factorDerivative(first ? t.kind1 : t.kind2, t.coeff, x[var]);
  unsigned int otherVar = first ? t.var2 : t.var1;
  if (otherVar != QNTEP_NO_VARIABLE)
    derivative *= factorValue(first ? t.kind2 : t.kind1, x[otherVar]);
  return derivative;
}

// The array receives the distinct variable numbers in ascending order and must have room for them.
// Terms with coefficient 0 contribute none.
unsigned int QNTEPTrigonometricEquation::GetPresentVariables(unsigned int* variables) const {
  std::vector<unsigned int> found;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (IsConstant(t))
      continue;
    for (unsigned int v : {t.var1, t.var2})
      if (v != QNTEP_NO_VARIABLE)
        found.push_back(v);
  }
  // std::unique drops only neighbouring duplicates, hence the sort before it.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::copy(found.begin(), found.end(), variables);
  return static_cast<unsigned int>(found.size());
}

bool QNTEPTrigonometricEquation::IsPresent(unsigned int var) const {
  if (var == QNTEP_NO_VARIABLE)
    return false;
  for (unsigned int k = 0; k < count; ++k)
    if (!IsConstant(terms[k]) && (terms[k].var1 == var || terms[k].var2 == var))
      return true;
  return false;
}

// Null as soon as a term with a nonzero coefficient has a cos or sin factor; otherwise the caller
// owns the result.
QNTEPQuadraticEquation* QNTEPTrigonometricEquation::ConvertToQuadratic() const {
  std::unique_ptr<QNTEPQuadraticEquation> quadratic(new QNTEPQuadraticEquation(GetNumberOfVariables()));
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    // Skipped before the kinds are looked at, so a cosine with coefficient 0 does not prevent the
    // conversion.
    if (t.coeff == 0.0)
      continue;
    bool has1 = t.var1 != QNTEP_NO_VARIABLE, has2 = t.var2 != QNTEP_NO_VARIABLE;
    if (has1 && has2) {
      if (t.kind1 != KIND_VARIABLE || t.kind2 != KIND_VARIABLE)
        return nullptr;
      quadratic->AddQuadratic(t.coeff, t.var1, t.var2);
    } else if (has1 || has2) {
      if ((has1 ? t.kind1 : t.kind2) != KIND_VARIABLE)
        return nullptr;
      quadratic->AddLinear(t.coeff, has1 ? t.var1 : t.var2);
    } else {
      quadratic->AddConstant(t.coeff);
    }
  }
  quadratic->Compress();
  return quadratic.release();
}

void QNTEPTrigonometricEquation::FixVariable(unsigned int var, double value) {
  if (var == QNTEP_NO_VARIABLE)
    return;
  for (unsigned int k = 0; k < count; ++k) {
    term& t = terms[k];
    if (IsConstant(t))
      continue;
    // Both slots are tested because one variable can fill both: for 2*cos(x1)*x1 and the value 0,
    // the coefficient goes from 2*1 = 2 to 2*0 = 0. When only the first slot is cleared, the other
    // factor stays in the second, which the evaluating methods allow for.
    if (t.var1 == var) {
      t.coeff *= factorValue(t.kind1, value);
      t.var1 = QNTEP_NO_VARIABLE;
      t.kind1 = KIND_CONSTANT;
    }
    if (t.var2 == var) {
      t.coeff *= factorValue(t.kind2, value);
      t.var2 = QNTEP_NO_VARIABLE;
      t.kind2 = KIND_CONSTANT;
    }
  }
}

double QNTEPTrigonometricEquation::Eval(double const* x) const {
  double sum = 0.0;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    // A term with coefficient 0 ends here with its factors unread, so an infinite variable cannot
    // turn the sum into NaN through 0 times infinity.
    if (IsConstant(t))
      sum += t.coeff;
    else if (t.var1 != QNTEP_NO_VARIABLE && t.var2 != QNTEP_NO_VARIABLE)
      sum += CalcTerm(t, x[t.var1], x[t.var2]);
    else if (t.var1 != QNTEP_NO_VARIABLE)
      sum += CalcSubTerm(t, x[t.var1], t.kind1);
    else
      sum += CalcSubTerm(t, x[t.var2], t.kind2);
  }
  return sum;
}

double QNTEPTrigonometricEquation::EvalFirstDeriv(unsigned int var, double const* x) const {
  double sum = 0.0;
  if (var == QNTEP_NO_VARIABLE)
    return sum;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (IsConstant(t))
      continue;
    if (t.var1 == var)
      sum += CalcSubTermDiv(t, x, 1);
    if (t.var2 == var)
      sum += CalcSubTermDiv(t, x, 2);
  }
  return sum;
}

// Fills all derivatives in one pass over the terms. grad needs one entry per variable of the
// equation and is cleared first, since the terms add into it.
void QNTEPTrigonometricEquation::EvalGradient(double const* x, double* grad) const {
  std::fill(grad, grad + GetNumberOfVariables(), 0.0);
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (IsConstant(t))
      continue;
    if (t.var1 != QNTEP_NO_VARIABLE)
      grad[t.var1] += CalcSubTermDiv(t, x, 1);
    if (t.var2 != QNTEP_NO_VARIABLE)
      grad[t.var2] += CalcSubTermDiv(t, x, 2);
  }
}

QNTEPEquation* QNTEPTrigonometricEquation::GetDerivative(unsigned int var) const {
  Trig* derivative = new Trig(GetNumberOfVariables());
  // An equation without terms, which evaluates to 0.
  if (var == QNTEP_NO_VARIABLE)
    return derivative;
  // The factor's derivative as (kind, coefficient): cos -> -c sin, sin -> c cos, x -> c.
  auto differentiate = [](unsigned int kind, double c, unsigned int& newKind, double& newCoeff) {
    newKind = kind == KIND_COS ? KIND_SIN : (kind == KIND_SIN ? KIND_COS : KIND_CONSTANT);
    newCoeff = kind == KIND_COS ? -c : c;
  };
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (IsConstant(t))
      continue;
    unsigned int kind;
    double c;
    // AddFunction restores the normal form and drops var when the new kind is constant. By x1,
    // 2*cos(x1)*x2 gives -2*sin(x1)*x2, and 3*x1*x1 gives 3*x1 twice, which Compress merges into
    // 6*x1.
    if (t.var1 == var) {
      differentiate(t.kind1, t.coeff, kind, c);
      derivative->AddFunction(c, kind, var, t.kind2, t.var2);
    }
    if (t.var2 == var) {
      differentiate(t.kind2, t.coeff, kind, c);
      derivative->AddFunction(c, t.kind1, t.var1, kind, var);
    }
  }
  derivative->Compress();
  return derivative;
}

// The sign is written apart from the magnitude so that it can serve as the operator between terms:
// 4, -2*cos(x1) and x2 become 4 - 2*cos(x1) + x2.
void QNTEPTrigonometricEquation::Write(nbstream& out) const {
  bool written = false;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (t.coeff == 0.0)
      continue;  // NaN is written
    if (!written)
      out << (t.coeff < 0.0 ? " -" : "");
    else
      out << (t.coeff > 0.0 ? " + " : " - ");
    written = true;
    double magnitude = std::fabs(t.coeff);
    // Constants are handled before the test for a magnitude of 1, as a constant 1 must still be
    // written.
    if (IsConstant(t)) {
      out << magnitude;
      continue;
    }
    if (magnitude != 1.0)
      out << magnitude << "*";
    bool has1 = t.var1 != QNTEP_NO_VARIABLE, has2 = t.var2 != QNTEP_NO_VARIABLE;
    if (has1)
      writeFactor(out, t.kind1, t.var1);
    if (has1 && has2)
      out << "*";
    if (has2)
      writeFactor(out, t.kind2, t.var2);
  }
  // Without terms, or with coefficients of 0 throughout, the text would otherwise be empty.
  if (!written)
    out << "0";
}
