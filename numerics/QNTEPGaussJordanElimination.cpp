#include "numerics/QNTEPGaussJordanElimination.h"

#include <cmath>

#include "foundation/QNTMath.h"
#include "numerics/QNTEPGaussJordan.h"

namespace {

// Variables at this priority and above are only chosen in natural column order.
constexpr int kUnorderedPriority = 10000;

}  // namespace

void QNTEPGaussJordanElimination::load(double** A, double const* b, unsigned int m, unsigned int n,
                                       int const* priorities, bool classPivoting) {
  m_ = m;
  n_ = n;
  cols_ = n + 1;
  priorities_ = priorities;
  classPivoting_ = classPivoting;
  std::size_t const cells = static_cast<std::size_t>(m) * cols_;
  unsigned int const pivots = m < n ? m : n;
  QNTEPWorkBlock::Layout layout;
  layout.add<double>(cells).add<double>(cols_).add<unsigned int>(n, 4).add<unsigned char>(n).add<PivotStep>(pivots);
  block_.reserve(layout);
  M_ = block_.take<double>(cells);
  rowBuffer_ = block_.take<double>(cols_);
  permutation_ = block_.take<unsigned int>(n);
  position_ = block_.take<unsigned int>(n);
  order_ = block_.take<unsigned int>(n);
  pivotEntries_.bind(block_.take<unsigned int>(n));
  pivotFlags_ = block_.take<unsigned char>(n);
  steps_.bind(block_.take<PivotStep>(pivots));
  lastPivotRow_ = -1;
  updates_.clear();
  for (unsigned int i = 0; i < m; ++i) {
    for (unsigned int j = 0; j < n; ++j)
      at(i, j) = A[i][j];
    at(i, n) = b[i];
  }
}

void QNTEPGaussJordanElimination::sortOrderByPriority() {
  // A bubble sort keeps equal priorities in their given order.
  for (unsigned int i = n_ - 1; i >= 1; --i)
    for (unsigned int j = 0; j < i; ++j)
      if (priorities_[order_[j]] > priorities_[order_[j + 1]]) {
        unsigned int kept = order_[j];
        order_[j] = order_[j + 1];
        order_[j + 1] = kept;
      }
}

void QNTEPGaussJordanElimination::run(double eps, bool skipZeros, bool record) {
  skipZeros_ = skipZeros;
  record_ = record;
  steps_.clear();
  updates_.clear();
  for (unsigned int j = 0; j < n_; ++j) {
    pivotFlags_[j] = 0;
    permutation_[j] = j;
    position_[j] = j;
  }
  if (classPivoting_) {
    for (unsigned int j = 0; j < n_; ++j)
      order_[j] = j;
    if (priorities_ != nullptr)
      sortOrderByPriority();
  }
  unsigned int c = 0;
  for (unsigned int r = 0; r < m_ && c < n_; ++r) {
    if (!findPivot(r, c, eps))
      break;
    eliminateColumn(r, c);
    ++c;
  }
}

bool QNTEPGaussJordanElimination::findPivot(unsigned int r, unsigned int& c, double eps) {
  while (c < n_) {
    double best = 0.0;
    unsigned int pr = r;
    unsigned int pc = c;
    if (classPivoting_)
      chooseInClass(r, c, pr, pc, best);
    else
      choosePlain(r, c, pr, pc, best);
    if (pc != c)
      swapColumns(pc, c);
    if (best > eps) {
      InterchangeRows(M_, rowBuffer_, m_, cols_, pr, r);
      if (record_)
        steps_.push_back({r, pr, 0.0, updates_.size()});
      return true;
    }
    ++c;
  }
  return false;
}

void QNTEPGaussJordanElimination::choosePlain(unsigned int r, unsigned int c, unsigned int& pr, unsigned int& pc,
                                              double& best) const {
  if (priorities_ != nullptr) {
    int smallest = kUnorderedPriority;
    for (unsigned int j = c; j < n_; ++j) {
      int p = priorities_[permutation_[j]];
      if (p < smallest) {
        smallest = p;
        pc = j;
      }
    }
  }
  firstLargest(r, pc, pr, best);
}

void QNTEPGaussJordanElimination::chooseInClass(unsigned int r, unsigned int c, unsigned int& pr, unsigned int& pc,
                                                double& best) {
  int classPriority = priority(order_[c]);
  unsigned int chosen = c;
  // The column of order[c] is the candidate even when no member gives a non-zero entry, so
  // that the freed position holds the variable the order moves past. Freeing whatever
  // variable stands at c instead lets the order and the columns drift apart: a column with
  // entries is then left free and the kernel and solution come out wrong.
  pc = position_[order_[c]];
  for (unsigned int k = c; k < n_ && priority(order_[k]) == classPriority; ++k) {
    unsigned int col = position_[order_[k]];
    unsigned int row = r;
    double value = 0.0;
    firstLargest(r, col, row, value);
    if (value > best) {
      best = value;
      chosen = k;
      pr = row;
      pc = col;
    }
  }
  unsigned int kept = order_[c];
  order_[c] = order_[chosen];
  order_[chosen] = kept;
}

void QNTEPGaussJordanElimination::firstLargest(unsigned int r, unsigned int col, unsigned int& row,
                                               double& value) const {
  value = 0.0;
  row = r;
  for (unsigned int i = r; i < m_; ++i) {
    double magnitude = QNTFabs(at(i, col));
    if (magnitude > value) {
      value = magnitude;
      row = i;
    }
  }
}

void QNTEPGaussJordanElimination::swapColumns(unsigned int a, unsigned int b) {
  InterchangeCols(M_, m_, cols_, a, b);
  unsigned int kept = permutation_[a];
  permutation_[a] = permutation_[b];
  permutation_[b] = kept;
  position_[permutation_[a]] = a;
  position_[permutation_[b]] = b;
}

void QNTEPGaussJordanElimination::eliminateColumn(unsigned int r, unsigned int c) {
  pivotFlags_[c] = 1;
  lastPivotRow_ = static_cast<int>(r);
  double p = 1.0 / at(r, c);
  if (record_)
    steps_.back().reciprocal = p;
  if (skipZeros_) {
    pivotEntries_.clear();
    for (unsigned int j = c + 1; j < n_; ++j)
      if (at(r, j) != 0.0)
        pivotEntries_.push_back(j);
  }
  double* pivotRow = &at(r, 0);
  for (unsigned int step = 1; step < m_; ++step) {
    // Rows below the pivot first, then those above it.
    unsigned int i = (r + step) < m_ ? r + step : r + step - m_;
    if (at(i, c) == 0.0)
      continue;
    double f = -at(i, c) * p;
    if (record_)
      updates_.push_back({i, f});
    at(i, c) = 0.0;
    double* row = &at(i, 0);
    if (skipZeros_ && std::isfinite(f)) {
      // A finite multiple of a zero leaves every entry as it was but for the sign of a zero.
      for (unsigned int j : pivotEntries_)
        row[j] += f * pivotRow[j];
      row[n_] += f * pivotRow[n_];
      continue;
    }
    for (unsigned int j = c + 1; j <= n_; ++j)
      row[j] += f * pivotRow[j];
  }
  for (unsigned int j = c + 1; j <= n_; ++j)
    at(r, j) *= p;
  at(r, c) = 1.0;
}

void QNTEPGaussJordanElimination::replay(double const* b) {
  for (unsigned int i = 0; i < m_; ++i)
    at(i, n_) = b[i];
  for (std::size_t s = 0; s < steps_.size(); ++s) {
    PivotStep const& step = steps_[s];
    double& pivot = at(step.pivotRow, n_);
    if (step.swappedRow != step.pivotRow) {
      double kept = pivot;
      pivot = at(step.swappedRow, n_);
      at(step.swappedRow, n_) = kept;
    }
    std::size_t end = s + 1 < steps_.size() ? steps_[s + 1].firstUpdate : updates_.size();
    // The same products in the same order as the elimination's own right-side column.
    for (std::size_t u = step.firstUpdate; u < end; ++u)
      at(updates_[u].row, n_) += updates_[u].factor * pivot;
    pivot *= step.reciprocal;
  }
}

int QNTEPGaussJordanElimination::consistency(double eps) const {
  // Every row without a pivot is tested, row 0 included when no column gave a pivot. Written
  // so that a NaN right side fails the test.
  for (unsigned int i = static_cast<unsigned int>(lastPivotRow_ + 1); i < m_; ++i)
    if (!(QNTFabs(at(i, n_)) <= eps))
      return 2;
  return 1;
}

void QNTEPGaussJordanElimination::backSubstitute(double* x) const {
  int row = lastPivotRow_;
  for (unsigned int k = n_; k-- > 0;) {
    unsigned int variable = permutation_[k];
    if (pivotFlags_[k] == 0) {
      x[variable] = 0.0;
      continue;
    }
    double sum = 0.0;
    for (unsigned int j = k + 1; j < n_; ++j)
      sum += at(static_cast<unsigned int>(row), j) * x[permutation_[j]];
    x[variable] = at(static_cast<unsigned int>(row), n_) - sum;
    --row;
  }
}

void QNTEPGaussJordanElimination::buildKernel(double** kernel) const {
  for (unsigned int i = 0; i < n_; ++i)
    for (unsigned int j = 0; j < n_; ++j)
      kernel[i][j] = 0.0;
  unsigned int q = 0;
  for (unsigned int k = 0; k < n_; ++k) {
    if (pivotFlags_[k] != 0)
      continue;
    double* vector = kernel[q++];
    vector[permutation_[k]] = 1.0;
    unsigned int t = 0;
    for (unsigned int j = 0; j < k; ++j)
      if (pivotFlags_[j] != 0)
        vector[permutation_[j]] = -at(t++, k);
  }
}
