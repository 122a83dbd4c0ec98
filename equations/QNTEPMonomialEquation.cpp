/*
 * Stores a coefficient and a growable array of (variable, power) records, and evaluates,
 * differentiates, copies and rewrites their product. Fixing a variable or cancelling its power
 * leaves an inert record behind, so the loops test for QNTEP_NO_VARIABLE or power 0 before they
 * use an entry. AddMultiplier keeps one record per variable, and the gradient and the lookups rely
 * on that. Substitution can turn the product into a sum, which is returned as a linear form of new
 * monomials.
 */
#include "equations/QNTEPMonomialEquation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "equations/QNTEPLinearFormEquation.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPResizeTermArray.h"
#include "equations/nbstream.h"

double C(int n, int k) {
  if (k < 0 || k > n)
    return 0.0;
  if (k == 0 || k == n)
    return 1.0;
  double product = 1.0;
  // Multiplies (k+i)/i for i up to n-k. C(5, 2) is 3/1 * 4/2 * 5/3 = 10; the quotients are
  // doubles, so the product can carry rounding.
  for (int i = 1; i <= n - k; ++i)
    product *= static_cast<double>(k + i) / static_cast<double>(i);
  return product;
}

QNTEPMonomialEquation::QNTEPMonomialEquation(unsigned int numberOfVariables, double coefficient)
    : QNTEPEquation(numberOfVariables), multipliers(new multiplier[3]), capacity(3), count(0), coefficient(coefficient) {}

QNTEPMonomialEquation::QNTEPMonomialEquation(QNTEPMonomialEquation const& other)
    : QNTEPEquation(other),
      multipliers(new multiplier[other.capacity]),
      capacity(other.capacity),
      count(other.count),
      coefficient(other.coefficient) {
  std::copy(other.multipliers, other.multipliers + other.count, multipliers);
}

QNTEPMonomialEquation::~QNTEPMonomialEquation() { delete[] multipliers; }

QNTEPMonomialEquation* QNTEPMonomialEquation::CloneMonomial() const { return new QNTEPMonomialEquation(*this); }

QNTEPMonomialEquation* QNTEPMonomialEquation::CloneMonomial(unsigned int n, unsigned int const* map,
                                                            unsigned char const* fixed, double const* values) const {
  bool withFixed = fixed != nullptr && values != nullptr;
  auto isFixed = [&](unsigned int v) { return withFixed && fixed[v] != 0; };
  // Checks the free variables before anything is allocated, so a null return leaves no partial
  // copy to delete. Fixed variables need no place in the map.
  for (unsigned int k = 0; k < count; ++k) {
    multiplier const& m = multipliers[k];
    if (m.var != QNTEP_NO_VARIABLE && m.power != 0 && !isFixed(m.var) && (map == nullptr || map[m.var] >= n))
      return nullptr;
  }
  QNTEPMonomialEquation* copy = new QNTEPMonomialEquation(n, coefficient);
  for (unsigned int k = 0; k < count; ++k) {
    multiplier const& m = multipliers[k];
    if (m.var == QNTEP_NO_VARIABLE || m.power == 0)
      continue;
    // A fixed variable goes into the coefficient: 3 * x0^2 * x1 with x0 fixed at 2 and map[1] = 0
    // becomes 12 * x0. Free ones pass through AddMultiplier, which adds the powers if two old
    // variables share a new index.
    if (isFixed(m.var))
      copy->coefficient *= calcPower(values[m.var], m.power);
    else
      copy->AddMultiplier(map[m.var], m.power);
  }
  return copy;
}

QNTEPEquation* QNTEPMonomialEquation::Clone() const { return CloneMonomial(); }

QNTEPEquation* QNTEPMonomialEquation::Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                            double const* values) const {
  return CloneMonomial(n, map, fixed, values);
}

// Does not look for an existing record of var; the caller must know there is none, or the rule of
// one record per variable breaks.
void QNTEPMonomialEquation::append(unsigned int var, int power) {
  if (count == capacity)
    Resize(capacity == 0 ? 1 : 2 * capacity);
  multipliers[count].var = var;
  multipliers[count].power = power;
  ++count;
}

void QNTEPMonomialEquation::AddMultiplier(unsigned int var, int power) {
  if (power == 0 || var == QNTEP_NO_VARIABLE)
    return;
  for (unsigned int k = 0; k < count; ++k)
    if (multipliers[k].var == var) {
      // Opposite powers may sum to 0. The record then stays in place and is skipped by its power.
      multipliers[k].power += power;
      return;
    }
  append(var, power);
}

int QNTEPMonomialEquation::Resize(unsigned int newCapacity) {
  QNTEPResizeTermArray(multipliers, capacity, count, newCapacity);
  return 0;
}

double QNTEPMonomialEquation::calcPower(double x, int p) {
  // The magnitude as unsigned: -INT_MIN does not fit an int.
  unsigned int steps = p < 0 ? 0u - static_cast<unsigned int>(p) : static_cast<unsigned int>(p);
  // Power 0 gives 1.0 for any x, even 0 or NaN. The cost grows linearly with |p|.
  double result = 1.0;
  for (unsigned int i = 0; i < steps; ++i)
    result *= x;
  return p < 0 ? 1.0 / result : result;
}

unsigned int QNTEPMonomialEquation::findPresent(unsigned int var) const {
  if (var == QNTEP_NO_VARIABLE)
    return count;
  for (unsigned int k = 0; k < count; ++k)
    if (multipliers[k].var == var && multipliers[k].power != 0)
      return k;
  return count;
}

// Passing count as skip leaves no record out, which is how Eval gets the full value.
double QNTEPMonomialEquation::productWithout(unsigned int skip, double const* x) const {
  double product = coefficient;
  for (unsigned int k = 0; k < count; ++k)
    if (k != skip && multipliers[k].var != QNTEP_NO_VARIABLE)
      product *= calcPower(x[multipliers[k].var], multipliers[k].power);
  return product;
}

// Record k must hold a variable, since x[m.var] is read without a test. The other factors are
// multiplied afresh instead of dividing the value by x, which would fail at x = 0. For 2 * x0^3 *
// x1 at (2, 5) this gives 2 * 3 * 4 * 5 = 120.
double QNTEPMonomialEquation::EvalMonomialDerivative(unsigned int k, double const* x) const {
  multiplier const& m = multipliers[k];
  double derivative = coefficient * m.power * calcPower(x[m.var], m.power - 1);
  for (unsigned int j = 0; j < count; ++j)
    if (j != k && multipliers[j].var != QNTEP_NO_VARIABLE)
      derivative *= calcPower(x[multipliers[j].var], multipliers[j].power);
  return derivative;
}

unsigned int QNTEPMonomialEquation::GetPresentVariables(unsigned int* variables) const {
  unsigned int found = 0;
  for (unsigned int k = 0; k < count; ++k)
    if (multipliers[k].var != QNTEP_NO_VARIABLE && multipliers[k].power != 0)
      variables[found++] = multipliers[k].var;
  std::sort(variables, variables + found);
  return static_cast<unsigned int>(std::unique(variables, variables + found) - variables);
}

bool QNTEPMonomialEquation::IsPresent(unsigned int) const { return true; }

// Lists each variable as often as its power says, so x0^2 * 3 yields {0, 0} and becomes the
// product term (0, 0). A negative power or a degree above 2 has no quadratic form and gives null.
// The degree is tested before the insert, so a huge power does not fill the vector.
QNTEPQuadraticEquation* QNTEPMonomialEquation::ConvertToQuadratic() const {
  std::vector<unsigned int> factors;
  for (unsigned int k = 0; k < count; ++k) {
    multiplier const& m = multipliers[k];
    if (m.var == QNTEP_NO_VARIABLE || m.power == 0)
      continue;
    if (m.power < 0 || factors.size() + static_cast<unsigned int>(m.power) > 2)
      return nullptr;
    factors.insert(factors.end(), static_cast<size_t>(m.power), m.var);
  }
  QNTEPQuadraticEquation* quadratic = new QNTEPQuadraticEquation(GetNumberOfVariables());
  if (factors.size() == 2)
    quadratic->AddQuadratic(coefficient, factors[0], factors[1]);
  else if (factors.size() == 1)
    quadratic->AddLinear(coefficient, factors[0]);
  else
    quadratic->AddConstant(coefficient);
  return quadratic;
}

// Folds the value into the coefficient and blanks the record without shifting the array: 3 * x0^2
// with x0 = 2 leaves 12. It can stop at the first match because var has one record.
void QNTEPMonomialEquation::FixVariable(unsigned int var, double value) {
  if (var == QNTEP_NO_VARIABLE)
    return;
  for (unsigned int k = 0; k < count; ++k)
    if (multipliers[k].var == var) {
      coefficient *= calcPower(value, multipliers[k].power);
      multipliers[k].var = QNTEP_NO_VARIABLE;
      multipliers[k].power = 0;
      return;
    }
}

double QNTEPMonomialEquation::Eval(double const* x) const { return productWithout(count, x); }

double QNTEPMonomialEquation::EvalFirstDeriv(unsigned int var, double const* x) const {
  unsigned int k = findPresent(var);
  return k == count ? 0.0 : EvalMonomialDerivative(k, x);
}

// Assigning instead of adding is enough, because no two records share a variable.
void QNTEPMonomialEquation::EvalGradient(double const* x, double* grad) const {
  std::fill(grad, grad + GetNumberOfVariables(), 0.0);
  // A record whose powers cancelled to 0 is skipped, as in EvalFirstDeriv: its derivative is
  // 0, while 0 * x^-1 would give NaN at x = 0.
  for (unsigned int k = 0; k < count; ++k)
    if (multipliers[k].var != QNTEP_NO_VARIABLE && multipliers[k].power != 0)
      grad[multipliers[k].var] = EvalMonomialDerivative(k, x);
}

// Expands (a*y + b)^p by the binomial theorem, one monomial per t from 0 to p. For 3 * x0^2 with
// x0 = 2*x1 + 1 the coefficients are 3*4*1 = 12, 3*2*2 = 12 and 3*1*1 = 3, giving 12*x1^2 + 12*x1
// + 3.
QNTEPEquation* QNTEPMonomialEquation::SubstVariable(unsigned int var, unsigned int by, double a, double b) {
  unsigned int substituted = findPresent(var);
  if (substituted == count)
    return this;
  int p = multipliers[substituted].power;
  // With b equal to 0 there is a single term, coefficient * a^p, and that holds for negative p
  // too.
  bool expand = b != 0.0 || std::isnan(b);
  if (expand && p < 0)
    return nullptr;
  // by's own power joins the substituted record; substituting a variable by itself has none.
  unsigned int byRecord = count;
  if (by != var)
    for (unsigned int k = 0; k < count; ++k)
      if (multipliers[k].var == by)
        byRecord = k;
  int q = byRecord == count ? 0 : multipliers[byRecord].power;
  QNTEPLinearFormEquation* form = new QNTEPLinearFormEquation(GetNumberOfVariables());
  int lastT = expand ? p : 0;
  for (int t = 0; t <= lastT; ++t) {
    double c = expand ? coefficient * calcPower(a, p - t) * calcPower(b, t) * C(p, t) : coefficient * calcPower(a, p);
    // Vanishing terms are dropped, so the form may end up empty. A NaN coefficient compares
    // unequal to 0 and is kept.
    if (c == 0.0)
      continue;
    QNTEPMonomialEquation term(GetNumberOfVariables(), c);
    for (unsigned int k = 0; k < count; ++k) {
      multiplier const& m = multipliers[k];
      // The power of by is merged here and its own record skipped below, so it is not counted
      // twice: x0^2 * x1^3 with x0 = a*x1 gives x1^5. A sum of 0 adds no record.
      if (k == substituted)
        term.AddMultiplier(by, p - t + q);
      else if (k != byRecord)
        term.AddMultiplier(m.var, m.power);
    }
    form->AddEquationTerm(1.0, &term);
  }
  return form;
}

// Null stands for a zero derivative. Otherwise the caller owns the new monomial: 5 * x0^3 gives 15
// * x0^2. The other records are appended unmerged, since their variables are already distinct.
QNTEPEquation* QNTEPMonomialEquation::GetDerivative(unsigned int var) const {
  unsigned int k = findPresent(var);
  if (k == count)
    return nullptr;
  int p = multipliers[k].power;
  QNTEPMonomialEquation* derivative = new QNTEPMonomialEquation(GetNumberOfVariables(), p * coefficient);
  for (unsigned int j = 0; j < count; ++j) {
    if (j == k) {
      if (p - 1 != 0)
        derivative->append(var, p - 1);
    } else if (multipliers[j].var != QNTEP_NO_VARIABLE) {
      derivative->append(multipliers[j].var, multipliers[j].power);
    }
  }
  return derivative;
}

void QNTEPMonomialEquation::Write(nbstream& out) const {
  out << coefficient;
  for (unsigned int k = 0; k < count; ++k) {
    multiplier const& m = multipliers[k];
    if (m.var == QNTEP_NO_VARIABLE || m.power == 0)
      continue;
    out << " * x" << m.var + 1 << "^";
    // Parentheses keep a negative exponent together, as in x1^(-2).
    if (m.power < 1)
      out << "(" << m.power << ")";
    else
      out << m.power;
  }
}
