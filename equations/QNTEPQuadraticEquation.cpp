#include "equations/QNTEPQuadraticEquation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "equations/QNTEPResizeTermArray.h"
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

// Variables below this index are gathered as bits of a word: a model's equations hold a handful
// of its first few dozen variables, and a set of bits lists them once each, in order, without
// sorting.
constexpr unsigned int kBitIndices = 64;

// Whether a term's slot holds no variable or one that has a bit.
bool fitsBits(unsigned int v) { return v == QNTEP_NO_VARIABLE || v < kBitIndices; }
unsigned long long bitOf(unsigned int v) { return v == QNTEP_NO_VARIABLE ? 0ull : 1ull << v; }

// The indices of the bits, in increasing order; their count.
unsigned int listBits(unsigned long long bits, unsigned int* indices) {
  unsigned int count = 0;
  for (; bits != 0; bits &= bits - 1)
    indices[count++] = static_cast<unsigned int>(__builtin_ctzll(bits));
  return count;
}

// A few indices are sorted in place: the library's sort costs more in calls than it sorts.
void sortIndices(unsigned int* indices, unsigned int count) {
  constexpr unsigned int fewIndices = 16;
  if (count > fewIndices) {
    std::sort(indices, indices + count);
    return;
  }
  for (unsigned int k = 1; k < count; ++k) {
    unsigned int const moved = indices[k];
    unsigned int at = k;
    for (; at > 0 && moved < indices[at - 1]; --at)
      indices[at] = indices[at - 1];
    indices[at] = moved;
  }
}

// A few terms are sorted in place: the library's stable sort takes a buffer from the heap. An
// equation of a model constraint after the substitutions of the reduction holds a few dozen.
void sortStably(Term* terms, unsigned int count) {
  constexpr unsigned int fewTerms = 48;
  if (count > fewTerms) {
    std::stable_sort(terms, terms + count, canonicalLess);
    return;
  }
  for (unsigned int k = 1; k < count; ++k) {
    Term const moved = terms[k];
    unsigned int at = k;
    for (; at > 0 && canonicalLess(moved, terms[at - 1]); --at)
      terms[at] = terms[at - 1];
    terms[at] = moved;
  }
}

bool sameMonomial(Term const& a, Term const& b) { return a.var1 == b.var1 && a.var2 == b.var2; }

// The target of a mapped copy: the new space of n variables, each old variable's place in it,
// and the fixed variables (flags and values, used only when both are given).
struct Mapping {
  unsigned int n;
  unsigned int const* map;
  unsigned char const* fixed;
  double const* values;

  bool withFixed() const { return fixed != nullptr && values != nullptr; }
  bool isFixed(unsigned int v) const { return withFixed() && fixed[v] != 0; }
  bool hasPlace(unsigned int v) const { return map != nullptr && map[v] < n; }
};

bool placesEveryFreeVariable(QNTEPQuadraticEquation const& q, Mapping const& into) {
  for (unsigned int k = 0; k < q.GetCount(); ++k) {
    Term const& t = q.GetTerm(k);
    if (!isPresent(t))
      continue;
    for (unsigned int v : {t.var1, t.var2})
      if (v != QNTEP_NO_VARIABLE && !into.isFixed(v) && !into.hasPlace(v))
        return false;
  }
  return true;
}

// Without fixed variables: every present term, in its order, over the new indices.
void copyRenumbered(QNTEPQuadraticEquation const& q, unsigned int const* map, QNTEPQuadraticEquation& copy) {
  for (unsigned int k = 0; k < q.GetCount(); ++k) {
    Term const& t = q.GetTerm(k);
    if (!isPresent(t))
      continue;
    if (isProduct(t))
      copy.AddQuadratic(t.coeff, map[t.var1], map[t.var2]);
    else if (isLinear(t))
      copy.AddLinear(t.coeff, map[linearIndex(t)]);
    else
      copy.AddConstant(t.coeff);
  }
}

// The linear coefficients of a mapped copy, gathered from the equation's own terms: the parts
// of each new index summed in the order they came, as a table over the whole new space would
// sum them (to the same bits), without the pass over every new variable such a table costs.
class LinearParts {
public:
  explicit LinearParts(unsigned int terms) : terms_(terms) {}

  void add(unsigned int index, double amount) {
    if (parts_.empty())
      parts_.reserve(terms_);  // at most one part a term: one allocation, and none without parts
    parts_.emplace_back(index, amount);
  }

  // The non-zero sums, by index.
  void appendTo(QNTEPQuadraticEquation& copy) {
    auto byIndex = [](Part const& a, Part const& b) { return a.first < b.first; };
    if (!std::is_sorted(parts_.begin(), parts_.end(), byIndex))  // mostly they are; sorting allocates
      std::stable_sort(parts_.begin(), parts_.end(), byIndex);
    for (size_t k = 0; k < parts_.size();) {
      unsigned int index = parts_[k].first;
      double sum = 0.0;
      for (; k < parts_.size() && parts_[k].first == index; ++k)
        sum += parts_[k].second;
      if (sum != 0.0)
        copy.AddLinear(sum, index);
    }
  }

private:
  typedef std::pair<unsigned int, double> Part;  // new index, amount
  unsigned int terms_;
  std::vector<Part> parts_;
};

// Fixed factors are multiplied out: what stays of a term goes to the copy (a product of two
// free variables), to the linear parts or to the constant c0.
void foldTerm(Term const& t, Mapping const& into, QNTEPQuadraticEquation& copy, LinearParts& linear, double& c0) {
  double c = t.coeff;
  if (isProduct(t)) {
    bool fixed1 = into.isFixed(t.var1), fixed2 = into.isFixed(t.var2);
    if (fixed1 && fixed2)
      c0 += c * into.values[t.var1] * into.values[t.var2];
    else if (fixed1)
      linear.add(into.map[t.var2], c * into.values[t.var1]);
    else if (fixed2)
      linear.add(into.map[t.var1], c * into.values[t.var2]);
    else
      copy.AddQuadratic(c, into.map[t.var1], into.map[t.var2]);
  } else if (isLinear(t)) {
    unsigned int v = linearIndex(t);
    if (into.isFixed(v))
      c0 += c * into.values[v];
    else
      linear.add(into.map[v], c);
  } else {
    c0 += c;
  }
}

// Products of free variables in their order, then the linear terms by new index, then the
// constant.
void copyFixingVariables(QNTEPQuadraticEquation const& q, Mapping const& into, QNTEPQuadraticEquation& copy) {
  double c0 = 0.0;
  LinearParts linear(q.GetCount());
  for (unsigned int k = 0; k < q.GetCount(); ++k)
    if (isPresent(q.GetTerm(k)))
      foldTerm(q.GetTerm(k), into, copy, linear, c0);
  linear.appendTo(copy);
  if (c0 != 0.0)
    copy.AddConstant(c0);
}

}  // namespace

QNTEPQuadraticEquation::QNTEPQuadraticEquation(unsigned int numberOfVariables)
    : QNTEPQuadraticEquation(numberOfVariables, 10) {}

constexpr unsigned int QNTEPQuadraticEquation::kInlineTerms;

QNTEPQuadraticEquation::QNTEPQuadraticEquation(unsigned int numberOfVariables, unsigned int capacity)
    : QNTEPEquation(numberOfVariables),
      terms(capacity <= kInlineTerms ? inlineTerms : new term[capacity]),
      capacity(capacity),
      count(0) {}

QNTEPQuadraticEquation::QNTEPQuadraticEquation(QNTEPQuadraticEquation const& other)
    : QNTEPEquation(other),
      terms(other.capacity <= kInlineTerms ? inlineTerms : new term[other.capacity]),
      capacity(other.capacity),
      count(other.count) {
  std::copy(other.terms, other.terms + other.count, terms);
}

QNTEPQuadraticEquation::~QNTEPQuadraticEquation() {
  if (!usesInlineTerms())
    delete[] terms;
}

int QNTEPQuadraticEquation::Resize(unsigned int newCapacity) {
  if (newCapacity < count)
    newCapacity = count;
  if (newCapacity > kInlineTerms) {
    if (usesInlineTerms()) {
      term* grown = new term[newCapacity];
      std::copy(terms, terms + count, grown);
      terms = grown;
      capacity = newCapacity;
    } else {
      QNTEPResizeTermArray(terms, capacity, count, newCapacity);
    }
    return 0;
  }
  if (!usesInlineTerms()) {
    std::copy(terms, terms + count, inlineTerms);
    delete[] terms;
    terms = inlineTerms;
  }
  capacity = newCapacity;
  return 0;
}

void QNTEPQuadraticEquation::Empty(unsigned int numberOfVariables) {
  count = 0;
  Resize(kInlineTerms);
  SetNumberOfVariables(numberOfVariables);
  setComment(nullptr);
}

void QNTEPQuadraticEquation::CopyFrom(QNTEPQuadraticEquation const& other) {
  if (&other == this)
    return;
  bool const fitsInline = other.capacity <= kInlineTerms;
  if (!usesInlineTerms() && (fitsInline || capacity != other.capacity)) {
    delete[] terms;
    terms = inlineTerms;
  }
  if (!fitsInline && usesInlineTerms())
    terms = new term[other.capacity];
  capacity = other.capacity;
  count = other.count;
  std::copy(other.terms, other.terms + other.count, terms);
  SetNumberOfVariables(other.GetNumberOfVariables());
  setComment(nullptr);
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
  Mapping const into = {n, map, fixed, values};
  if (!placesEveryFreeVariable(*this, into))
    return nullptr;  // a free variable without a place in the new space: no copy
  QNTEPQuadraticEquation* copy = new QNTEPQuadraticEquation(n, capacity);  // the capacity of this one
  if (into.withFixed())
    copyFixingVariables(*this, into, *copy);
  else
    copyRenumbered(*this, map, *copy);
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
  unsigned long long bits = 0;
  bool inBits = true;
  for (unsigned int k = 0; k < count && inBits; ++k) {
    term const& t = terms[k];
    if (!isPresent(t))
      continue;
    inBits = fitsBits(t.var1) && fitsBits(t.var2);
    if (inBits)
      bits |= bitOf(t.var1) | bitOf(t.var2);
  }
  if (inBits)
    return listBits(bits, variables);
  // The indices of a small equation are gathered on the stack, of a larger one on the heap.
  constexpr unsigned int fewIndices = 2 * kInlineTerms;
  unsigned int few[fewIndices];
  std::vector<unsigned int> many;
  if (2 * count > fewIndices)
    many.resize(2 * count);
  unsigned int* found = many.empty() ? few : many.data();
  unsigned int size = 0;
  for (unsigned int k = 0; k < count; ++k) {
    term const& t = terms[k];
    if (!isPresent(t))
      continue;
    if (t.var1 != QNTEP_NO_VARIABLE)
      found[size++] = t.var1;
    if (t.var2 != QNTEP_NO_VARIABLE)
      found[size++] = t.var2;
  }
  sortIndices(found, size);
  unsigned int* end = std::unique(found, found + size);
  std::copy(found, end, variables);
  return static_cast<unsigned int>(end - found);
}

unsigned int QNTEPQuadraticEquation::GetPresentVariablesCache(unsigned int* variables, bool* flags) const {
  return GetPresentVariablesCache(variables, flags, QNTEP_NO_VARIABLE);
}

unsigned int QNTEPQuadraticEquation::GetPresentVariablesCache(unsigned int* variables, bool* flags,
                                                               unsigned int limit) const {
  // Listed in the order found, up to the limit as below, while every index fits the bits; the
  // flags are not touched then.
  unsigned long long bits = 0;
  unsigned int found = 0;
  bool inBits = true;
  auto noteBit = [&](unsigned int v) {
    if (v == QNTEP_NO_VARIABLE)
      return true;
    if (v >= kBitIndices)
      return false;
    unsigned long long const bit = 1ull << v;
    if ((bits & bit) == 0) {
      bits |= bit;
      variables[found++] = v;
    }
    return true;
  };
  // The terms are read through locals, which the stores into the list and the flags could
  // otherwise alias.
  term const* const all = terms;
  unsigned int const used = count;
  for (unsigned int k = 0; k < used && found <= limit && inBits; ++k) {
    term const& t = all[k];
    if (isPresent(t))
      inBits = noteBit(t.var1) && noteBit(t.var2);
  }
  if (inBits) {
    if (found > limit)
      return limit + 1;  // the last term may have listed two beyond the limit
    return listBits(bits, variables);
  }
  found = 0;
  // Slot by slot without a loop over the two: the reduction lists its equations this way
  // dozens of times a system.
  auto note = [&](unsigned int v) {
    if (v == QNTEP_NO_VARIABLE || flags[v])
      return;
    flags[v] = true;
    variables[found++] = v;
  };
  for (unsigned int k = 0; k < used && found <= limit; ++k) {
    term const& t = all[k];
    if (!isPresent(t))
      continue;
    note(t.var1);
    note(t.var2);
  }
  for (unsigned int k = 0; k < found; ++k)
    flags[variables[k]] = false;
  if (found > limit)
    return limit + 1;  // the last term may have listed two beyond the limit
  sortIndices(variables, found);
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
  sortStably(terms, count);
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

double QNTEPQuadraticEquation::Eval(double const* x) const { return EvalTerms(x); }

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
