#include "equations/QNTEPQuadraticEquation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "equations/nbstream.h"

namespace {

typedef QNTEPQuadraticEquation::term Term;

bool isPresent(Term const& t) { return t.coeff != 0.0; }  // NaN counts as present
bool isConstant(Term const& t) { return t.var1 == QNTEP_NO_VARIABLE && t.var2 == QNTEP_NO_VARIABLE; }
bool isProduct(Term const& t) { return t.var1 != QNTEP_NO_VARIABLE && t.var2 != QNTEP_NO_VARIABLE; }
bool isLinear(Term const& t) { return !isConstant(t) && !isProduct(t); }
// The index of a linear term, whichever slot holds it.
unsigned int linearIndex(Term const& t) { return t.var1 != QNTEP_NO_VARIABLE ? t.var1 : t.var2; }
bool names(Term const& t, unsigned int var) { return var != QNTEP_NO_VARIABLE && (t.var1 == var || t.var2 == var); }

bool matchesQuadratic(Term const& t, unsigned int i, unsigned int j) { return isProduct(t) && t.var1 == i && t.var2 == j; }
bool matchesLinear(Term const& t, unsigned int i, unsigned int) { return isLinear(t) && linearIndex(t) == i; }
bool matchesConstant(Term const& t, unsigned int, unsigned int) { return isConstant(t); }

// Products by (var1, var2), then linear terms by index, then constants.
bool canonicalLess(Term const& a, Term const& b) {
  int ca = isProduct(a) ? 0 : (isLinear(a) ? 1 : 2);
  int cb = isProduct(b) ? 0 : (isLinear(b) ? 1 : 2);
  if (ca != cb)
    return ca < cb;
  if (a.var1 != b.var1)
    return a.var1 < b.var1;
  return a.var2 < b.var2;
}

bool sameMonomial(Term const& a, Term const& b) { return a.var1 == b.var1 && a.var2 == b.var2; }

}  // namespace

QNTEPQuadraticEquation::QNTEPQuadraticEquation(unsigned int numberOfVariables)
    : QNTEPEquation(numberOfVariables), terms(new term[10]), capacity(10), count(0) {}

QNTEPQuadraticEquation::QNTEPQuadraticEquation(QNTEPQuadraticEquation const& other)
    : QNTEPEquation(other), terms(new term[other.capacity]), capacity(other.capacity), count(other.count) {
  std::copy(other.terms, other.terms + other.count, terms);
}

QNTEPQuadraticEquation::~QNTEPQuadraticEquation() { delete[] terms; }

int QNTEPQuadraticEquation::Resize(unsigned int newCapacity) {
  if (newCapacity < count)
    newCapacity = count;  // never drop terms in use
  term* grown = new term[newCapacity];
  std::copy(terms, terms + count, grown);
  delete[] terms;
  terms = grown;
  capacity = newCapacity;
  return 0;
}

void QNTEPQuadraticEquation::append(unsigned int var1, unsigned int var2, double c) {
  if (count == capacity)
    Resize(capacity == 0 ? 1 : 2 * capacity);
  terms[count].var1 = var1;
  terms[count].var2 = var2;
  terms[count].coeff = c;
  ++count;
}

QNTEPQuadraticEquation* QNTEPQuadraticEquation::CloneQuadratic() const { return new QNTEPQuadraticEquation(*this); }

QNTEPQuadraticEquation* QNTEPQuadraticEquation::CloneQuadratic(unsigned int n, unsigned int const* map,
                                                               unsigned char const* fixed, double const* values) const {
  bool withFixed = fixed != nullptr && values != nullptr;
  auto isFixed = [&](unsigned int v) { return withFixed && fixed[v] != 0; };
  // Every free present variable needs a place in the new space; otherwise there is no copy.
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t))
      continue;
    for (unsigned int v : {t.var1, t.var2})
      if (v != QNTEP_NO_VARIABLE && !isFixed(v) && (map == nullptr || map[v] >= n))
        return nullptr;
  }
  QNTEPQuadraticEquation* copy = new QNTEPQuadraticEquation(n);
  copy->Resize(capacity);
  if (!withFixed) {
    for (unsigned int k = 0; k < count; ++k) {
      term const& t = terms[k];
      if (!isPresent(t))
        continue;
      if (isProduct(t))
        copy->append(map[t.var1], map[t.var2], t.coeff);
      else if (isLinear(t))
        copy->append(map[linearIndex(t)], QNTEP_NO_VARIABLE, t.coeff);
      else
        copy->append(QNTEP_NO_VARIABLE, QNTEP_NO_VARIABLE, t.coeff);
    }
    return copy;
  }
  double c0 = 0.0;
  std::vector<double> linear(n, 0.0);
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t))
      continue;
    double c = t.coeff;
    if (isProduct(t)) {
      bool fixed1 = isFixed(t.var1), fixed2 = isFixed(t.var2);
      if (fixed1 && fixed2)
        c0 += c * values[t.var1] * values[t.var2];
      else if (fixed1)
        linear[map[t.var2]] += c * values[t.var1];
      else if (fixed2)
        linear[map[t.var1]] += c * values[t.var2];
      else
        copy->append(map[t.var1], map[t.var2], c);
    } else if (isLinear(t)) {
      unsigned int v = linearIndex(t);
      if (isFixed(v))
        c0 += c * values[v];
      else
        linear[map[v]] += c;
    } else {
      c0 += c;
    }
  }
  for (unsigned int k = 0; k < n; ++k)
    if (linear[k] != 0.0)
      copy->append(k, QNTEP_NO_VARIABLE, linear[k]);
  if (c0 != 0.0)
    copy->append(QNTEP_NO_VARIABLE, QNTEP_NO_VARIABLE, c0);
  return copy;
}

QNTEPEquation* QNTEPQuadraticEquation::Clone() const { return CloneQuadratic(); }

QNTEPEquation* QNTEPQuadraticEquation::Clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                             double const* values) const {
  return CloneQuadratic(n, map, fixed, values);
}

void QNTEPQuadraticEquation::AddQuadratic(double c, unsigned int i, unsigned int j) { append(i, j, c); }

void QNTEPQuadraticEquation::AddLinear(double c, unsigned int i) { append(i, QNTEP_NO_VARIABLE, c); }

void QNTEPQuadraticEquation::AddConstant(double c) { append(QNTEP_NO_VARIABLE, QNTEP_NO_VARIABLE, c); }

bool QNTEPQuadraticEquation::setMatching(double c, bool (*matches)(term const&, unsigned int, unsigned int),
                                         unsigned int i, unsigned int j) {
  bool found = false;
  for (unsigned int k = 0; k < count; ++k) {
    if (!matches(terms[k], i, j))
      continue;
    terms[k].coeff = found ? 0.0 : c;
    found = true;
  }
  return found;
}

void QNTEPQuadraticEquation::SetQuadratic(double c, unsigned int i, unsigned int j) {
  if (!setMatching(c, matchesQuadratic, i, j))
    AddQuadratic(c, i, j);
}

void QNTEPQuadraticEquation::SetLinear(double c, unsigned int i) {
  if (!setMatching(c, matchesLinear, i, 0))
    AddLinear(c, i);
}

void QNTEPQuadraticEquation::SetConstant(double c) {
  if (!setMatching(c, matchesConstant, 0, 0))
    AddConstant(c);
}

void QNTEPQuadraticEquation::MultiplyByScalar(double s) {
  for (unsigned int k = 0; k < count; ++k)
    terms[k].coeff *= s;
}

void QNTEPQuadraticEquation::AddQuadraticEquation(QNTEPQuadraticEquation const& other) {
  unsigned int added = other.count;
  if (capacity < count + added)
    Resize(count + added);
  for (unsigned int k = 0; k < added; ++k) {
    term t = other.terms[k];  // other may be this equation
    append(t.var1, t.var2, t.coeff);
  }
  Compress();
}

int QNTEPQuadraticEquation::MultiplyBy(unsigned int var) {
  if (!IsLinear())
    return 1;
  for (unsigned int k = 0; k < count; ++k) {
    term& t = terms[k];
    if (!isPresent(t))
      continue;
    if (isLinear(t)) {
      t.var1 = linearIndex(t);
      t.var2 = var;
    } else if (isConstant(t)) {
      t.var1 = var;
    }
  }
  Compress();
  return 0;
}

double QNTEPQuadraticEquation::GetQuadratic(unsigned int i, unsigned int j) const {
  double sum = 0.0;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (isProduct(t) && ((t.var1 == i && t.var2 == j) || (t.var1 == j && t.var2 == i)))
      sum += t.coeff;
  }
  return sum;
}

double QNTEPQuadraticEquation::GetLinear(unsigned int i) const {
  double sum = 0.0;
  for (unsigned int k = 0; k < count; ++k)
    if (isLinear(terms[k]) && linearIndex(terms[k]) == i)
      sum += terms[k].coeff;
  return sum;
}

double QNTEPQuadraticEquation::GetConstant() const {
  double sum = 0.0;
  for (unsigned int k = 0; k < count; ++k)
    if (isConstant(terms[k]))
      sum += terms[k].coeff;
  return sum;
}

bool QNTEPQuadraticEquation::IsQuadratic() const { return true; }

bool QNTEPQuadraticEquation::AbleToSubstituteLinear() const { return true; }

bool QNTEPQuadraticEquation::IsLinear() const {
  for (unsigned int k = 0; k < count; ++k)
    if (isProduct(terms[k]) && isPresent(terms[k]))
      return false;
  return true;
}

bool QNTEPQuadraticEquation::IsConstant() const {
  for (unsigned int k = 0; k < count; ++k)
    if (isPresent(terms[k]) && !isConstant(terms[k]))
      return false;
  return true;
}

bool QNTEPQuadraticEquation::IsPresent(unsigned int var) const {
  for (unsigned int k = 0; k < count; ++k)
    if (isPresent(terms[k]) && names(terms[k], var))
      return true;
  return false;
}

unsigned int QNTEPQuadraticEquation::GetPresentVariables(unsigned int* variables) const {
  std::vector<unsigned int> found;
  found.reserve(2 * count);
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t))
      continue;
    if (t.var1 != QNTEP_NO_VARIABLE)
      found.push_back(t.var1);
    if (t.var2 != QNTEP_NO_VARIABLE)
      found.push_back(t.var2);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::copy(found.begin(), found.end(), variables);
  return static_cast<unsigned int>(found.size());
}

unsigned int QNTEPQuadraticEquation::GetPresentVariablesCache(unsigned int* variables, bool* flags) const {
  unsigned int found = 0;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t))
      continue;
    for (unsigned int v : {t.var1, t.var2}) {
      if (v == QNTEP_NO_VARIABLE || flags[v])
        continue;
      flags[v] = true;
      variables[found++] = v;
    }
  }
  std::sort(variables, variables + found);
  for (unsigned int k = 0; k < found; ++k)
    flags[variables[k]] = false;
  return found;
}

bool QNTEPQuadraticEquation::IsQuadraticSummOnly(double* values, bool* flags, unsigned int* indices,
                                                 unsigned int* numberOfIndices) const {
  std::vector<double> ownValues;
  std::vector<unsigned int> ownIndices;
  std::unique_ptr<bool[]> ownFlags;
  if (values == nullptr || flags == nullptr || indices == nullptr) {
    unsigned int n = GetNumberOfVariables();
    ownValues.assign(n, 0.0);
    ownIndices.assign(n, 0);
    ownFlags.reset(new bool[n]());
    values = ownValues.data();
    indices = ownIndices.data();
    flags = ownFlags.get();
  }
  bool onlySquares = true;
  unsigned int found = 0;
  for (unsigned int k = 0; k < count && onlySquares; ++k) {
    term const& t = terms[k];
    if (!isPresent(t) || isConstant(t))
      continue;
    if (!isProduct(t) || t.var1 != t.var2) {
      onlySquares = false;
      break;
    }
    unsigned int v = t.var1;
    if (!flags[v]) {
      flags[v] = true;
      values[v] = t.coeff;
      indices[found++] = v;
    } else {
      values[v] += t.coeff;
    }
  }
  int sign = 0;
  bool oneSign = true;
  for (unsigned int k = 0; k < found; ++k) {
    flags[indices[k]] = false;
    double value = values[indices[k]];
    if (value == 0.0)
      continue;
    int s = value > 0.0 ? 1 : (value < 0.0 ? -1 : 2);  // 2: NaN, never of one sign with anything
    if (s == 2 || (sign != 0 && s != sign))
      oneSign = false;
    sign = s;
  }
  if (numberOfIndices != nullptr)
    *numberOfIndices = found;
  return onlySquares && oneSign;
}

bool QNTEPQuadraticEquation::IsOTT(unsigned int i, unsigned int j) const {
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t))
      continue;
    for (unsigned int v : {t.var1, t.var2})
      if (v != QNTEP_NO_VARIABLE && v != i && v != j)
        return false;
  }
  double a = GetQuadratic(i, i);
  return a != 0.0 && GetQuadratic(j, j) == a && GetConstant() == -a && GetQuadratic(i, j) == 0.0 &&
         GetLinear(i) == 0.0 && GetLinear(j) == 0.0;
}

double QNTEPQuadraticEquation::EvalSecondDerivOnVector(double const*, double const* d) const {
  double sum = 0.0;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (isPresent(t) && isProduct(t))
      sum += 2.0 * t.coeff * d[t.var1] * d[t.var2];
  }
  return sum;
}

void QNTEPQuadraticEquation::Compress() {
  for (unsigned int k = 0; k < count; ++k)
    if (terms[k].var1 > terms[k].var2)  // also moves a lone index into the first slot
      std::swap(terms[k].var1, terms[k].var2);
  // Stable, so equal monomials are summed in the order they were added.
  std::stable_sort(terms, terms + count, canonicalLess);
  unsigned int kept = 0;
  for (unsigned int k = 0; k < count;) {
    term merged = terms[k];
    for (++k; k < count && sameMonomial(terms[k], merged); ++k)
      merged.coeff += terms[k].coeff;
    if (merged.coeff != 0.0)
      terms[kept++] = merged;
  }
  count = kept;
}

void QNTEPQuadraticEquation::Reduce(int mode, double eps) {
  double scale = 1.0;
  if (mode == 0) {
    scale = 0.0;
    for (unsigned int k = 0; k < count; ++k)
      if (std::fabs(terms[k].coeff) > scale)
        scale = std::fabs(terms[k].coeff);
  }
  if (scale == 0.0)
    return;
  for (unsigned int k = 0; k < count; ++k)
    if (std::fabs(terms[k].coeff) / scale < eps)
      terms[k].coeff = 0.0;
}

void QNTEPQuadraticEquation::FixVariable(unsigned int var, double value) {
  for (unsigned int k = 0; k < count; ++k) {
    term& t = terms[k];
    if (t.var1 == var && t.var2 == var) {
      t.var1 = t.var2 = QNTEP_NO_VARIABLE;
      t.coeff = t.coeff * value * value;
      continue;
    }
    if (t.var1 == var) {
      t.var1 = QNTEP_NO_VARIABLE;
      t.coeff *= value;
    }
    if (t.var2 == var) {
      t.var2 = QNTEP_NO_VARIABLE;
      t.coeff *= value;
    }
  }
}

QNTEPEquation* QNTEPQuadraticEquation::SubstVariable(unsigned int var, unsigned int by, double a, double b) {
  // Only the terms present before the pass are rewritten: the appended ones never hold var
  // unless by == var, where rewriting them again would substitute twice.
  unsigned int original = count;
  for (unsigned int k = 0; k < original; ++k) {
    term t = terms[k];  // appending may move the array
    if (t.var1 == var && t.var2 == var) {
      terms[k].var1 = terms[k].var2 = by;
      terms[k].coeff = t.coeff * a * a;
      if (a * b * t.coeff != 0.0)
        append(by, QNTEP_NO_VARIABLE, 2.0 * a * b * t.coeff);
      if (t.coeff * b * b != 0.0)
        append(QNTEP_NO_VARIABLE, QNTEP_NO_VARIABLE, t.coeff * b * b);
    } else if (t.var1 == var || t.var2 == var) {
      bool first = t.var1 == var;
      unsigned int other = first ? t.var2 : t.var1;
      (first ? terms[k].var1 : terms[k].var2) = by;
      terms[k].coeff = t.coeff * a;
      if (t.coeff * b != 0.0) {
        if (other == QNTEP_NO_VARIABLE)
          append(QNTEP_NO_VARIABLE, QNTEP_NO_VARIABLE, t.coeff * b);
        else
          append(other, QNTEP_NO_VARIABLE, t.coeff * b);
      }
    }
  }
  return this;
}

QNTEPEquation* QNTEPQuadraticEquation::GetDerivative(unsigned int var) const {
  if (!IsPresent(var))
    return nullptr;
  QNTEPQuadraticEquation* derivative = new QNTEPQuadraticEquation(GetNumberOfVariables());
  derivative->AddConstant(GetLinear(var));
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t) || !isProduct(t))
      continue;
    if (t.var1 == var)
      derivative->AddLinear(t.coeff, t.var2);
    if (t.var2 == var)
      derivative->AddLinear(t.coeff, t.var1);
  }
  derivative->Compress();
  return derivative;
}

double QNTEPQuadraticEquation::Eval(double const* x) const {
  double sum = 0.0;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t))
      continue;
    if (isProduct(t))
      sum += t.coeff * x[t.var1] * x[t.var2];
    else if (isLinear(t))
      sum += t.coeff * x[linearIndex(t)];
    else
      sum += t.coeff;
  }
  return sum;
}

double QNTEPQuadraticEquation::EvalFirstDeriv(unsigned int var, double const* x) const {
  double sum = 0.0;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t) || !names(t, var))
      continue;
    if (isProduct(t)) {
      if (t.var1 == var && t.var2 == var)
        sum += 2.0 * t.coeff * x[var];
      else
        sum += t.coeff * x[t.var1 == var ? t.var2 : t.var1];
    } else {
      sum += t.coeff;
    }
  }
  return sum;
}

void QNTEPQuadraticEquation::EvalGradient(double const* x, double* grad) const {
  unsigned int n = GetNumberOfVariables();
  for (unsigned int i = 0; i < n; ++i)
    grad[i] = 0.0;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t))
      continue;
    if (isProduct(t)) {
      grad[t.var1] += t.coeff * x[t.var2];
      grad[t.var2] += t.coeff * x[t.var1];
    } else if (isLinear(t)) {
      grad[linearIndex(t)] += t.coeff;
    }
  }
}

void QNTEPQuadraticEquation::Write(nbstream& out) const {
  bool written = false;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t))
      continue;
    if (!written)
      out << (t.coeff < 0.0 ? " -" : "");
    else
      out << (t.coeff > 0.0 ? " + " : " - ");
    written = true;
    double magnitude = std::fabs(t.coeff);
    if (isConstant(t)) {
      out.precision(20);
      out << magnitude;
      continue;
    }
    if (magnitude != 1.0) {
      out.precision(20);
      out << magnitude << "*";
    }
    if (isLinear(t))
      out << "x" << linearIndex(t) + 1;
    else if (t.var1 == t.var2)
      out << "x" << t.var1 + 1 << "^2";
    else
      out << "x" << t.var1 + 1 << "*x" << t.var2 + 1;
  }
  if (!written)
    out << "0";
}
