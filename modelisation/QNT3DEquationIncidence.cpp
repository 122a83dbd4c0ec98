#include "modelisation/QNT3DEquationIncidence.h"

#include <algorithm>

#include "model/QNT3DEquation.h"
#include "model/QNT3DEquations.h"

QNT3DEquationIncidence::QNT3DEquationIncidence(QNT3DEquations& system) : system_(system), indexed_(0), present_(0) {}

void QNT3DEquationIncidence::update() {
  int const count = system_.getNumberOfEqs();
  unsigned int const n = system_.getNumberOfVars();
  if (equationsOf_.size() < n) equationsOf_.resize(n);
  // The new entries are gathered first, so that each list grows once: the lists are many and
  // short, and growing them entry by entry costs an allocation per doubling.
  pairs_.clear();
  // About four entries per variable in the models' systems; enough to grow rarely.
  pairs_.reserve(4u * n);
  for (; count > 0 && indexed_ < static_cast<unsigned int>(count); ++indexed_) {
    QNT3DEquation const* equation = system_.getEquation(indexed_);
    if (equation == nullptr) continue;
    ++present_;
    // The model's equations are written over the system's variables, so n bounds what they hold.
    buffer_.resize(std::max(n, equation->getNumberOfVariables()));
    unsigned int const found = equation->getPresentVariables(buffer_.data());
    for (unsigned int k = 0; k < found; ++k)
      if (buffer_[k] < n) pairs_.push_back({buffer_[k], indexed_});
  }
  added_.assign(n, 0);
  for (auto const& p : pairs_) ++added_[p.first];
  for (unsigned int v = 0; v < n; ++v)
    if (added_[v] != 0) equationsOf_[v].reserve(equationsOf_[v].size() + added_[v]);
  for (auto const& p : pairs_) equationsOf_[p.first].push_back(p.second);
}

bool QNT3DEquationIncidence::fixEverywhere(unsigned int variable) {
  if (variable >= equationsOf_.size()) return true;
  std::vector<unsigned int>& equations = equationsOf_[variable];
  for (unsigned int e : equations)
    if (!system_.fixEquationVariable(e, variable)) return false;
  equations.clear();
  return true;
}

bool QNT3DEquationIncidence::fixEverywhere(unsigned int first, unsigned int last) {
  // No equation holds a variable past the indexed ones.
  if (equationsOf_.empty()) return true;
  if (last >= equationsOf_.size()) last = static_cast<unsigned int>(equationsOf_.size() - 1);
  for (unsigned int v = first; v <= last; ++v)
    if (!fixEverywhere(v)) return false;
  return true;
}

std::vector<unsigned int> const& QNT3DEquationIncidence::equationsOf(unsigned int variable) const {
  return variable < equationsOf_.size() ? equationsOf_[variable] : none_;
}
