#include "modelisation/QNT3DEquationIncidence.h"

#include <algorithm>

#include "model/QNT3DEquation.h"
#include "model/QNT3DEquations.h"

QNT3DEquationIncidence::QNT3DEquationIncidence(QNT3DEquations& system)
    : system_(system), indexed_(0), present_(0), variables_(0), spans_(0), packed_(false) {}

void QNT3DEquationIncidence::update() {
  unsigned int const n = system_.getNumberOfVars();
  variables_ = std::max(variables_, n);
  if (!packed_) {
    pack(n);
    return;
  }
  gather(n, [&](unsigned int variable, unsigned int equation) {
    if (later_.size() < n) later_.resize(n);
    later_[variable].push_back(equation);
  });
}

template <class Add>
void QNT3DEquationIncidence::gather(unsigned int n, Add add) {
  int const count = system_.getNumberOfEqs();
  // A model's equation holds a handful of variables: on the stack unless it is large.
  constexpr unsigned int LOCAL = 64;
  unsigned int local[LOCAL];
  for (; count > 0 && indexed_ < static_cast<unsigned int>(count); ++indexed_) {
    QNT3DEquation const* equation = system_.getEquation(indexed_);
    if (equation == nullptr) continue;
    ++present_;
    // The model's equations are written over the system's variables, so n bounds what they hold.
    unsigned int const room = std::max(n, equation->getNumberOfVariables());
    unsigned int* variables = local;
    if (room > LOCAL) {
      buffer_.resize(room);
      variables = buffer_.data();
    }
    unsigned int const found = equation->getPresentVariables(variables);
    for (unsigned int k = 0; k < found; ++k)
      if (variables[k] < n) add(variables[k], indexed_);
  }
}

// The entries come in equation order; counted per variable, each is placed after those of the
// lower variables, so each variable's range is in equation order too.
void QNT3DEquationIncidence::pack(unsigned int n) {
  packed_ = true;
  // About four entries per variable in the models' systems: bounds, entries and lists in one go.
  store_.reserve(14u * n);
  store_.assign(2u * n, 0u);
  gather(n, [&](unsigned int variable, unsigned int equation) {
    ++end(variable);
    store_.push_back(variable);
    store_.push_back(equation);
  });
  unsigned int const entries = 2u * n;
  unsigned int const pairs = static_cast<unsigned int>(store_.size()) - entries;
  unsigned int first = static_cast<unsigned int>(store_.size());
  for (unsigned int v = 0; v < n; ++v) {
    unsigned int const size = end(v);
    begin(v) = end(v) = first;
    first += size;
  }
  store_.resize(store_.size() + pairs / 2u);
  for (unsigned int k = entries; k < entries + pairs; k += 2u) store_[end(store_[k])++] = store_[k + 1];
  spans_ = n;
}

bool QNT3DEquationIncidence::fixEverywhere(unsigned int variable) {
  if (variable < spans_) {
    for (unsigned int i = begin(variable); i < end(variable); ++i)
      if (!system_.fixEquationVariable(store_[i], variable)) return false;
    end(variable) = begin(variable);
  }
  if (variable < later_.size()) {
    std::vector<unsigned int>& equations = later_[variable];
    for (unsigned int e : equations)
      if (!system_.fixEquationVariable(e, variable)) return false;
    equations.clear();
  }
  return true;
}

bool QNT3DEquationIncidence::fixEverywhere(unsigned int first, unsigned int last) {
  // No equation holds a variable past the indexed ones.
  if (variables_ == 0) return true;
  if (last >= variables_) last = variables_ - 1;
  for (unsigned int v = first; v <= last; ++v)
    if (!fixEverywhere(v)) return false;
  return true;
}

std::vector<unsigned int> const& QNT3DEquationIncidence::equationsOf(unsigned int variable) const {
  listed_.clear();
  if (variable < spans_) listed_.assign(store_.begin() + begin(variable), store_.begin() + end(variable));
  if (variable < later_.size()) listed_.insert(listed_.end(), later_[variable].begin(), later_[variable].end());
  return listed_;
}
