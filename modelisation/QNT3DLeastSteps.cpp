/*
 * Solves a system of equations by repeated linear steps. solve copies the start values into x;
 * then in each round linearise turns the equations at x into the scaled rows J, smallestStep finds
 * dx through normalMatrix, bandOrder and envelopeSolve, and the step is halved until the largest
 * residual falls. conjugateGradients takes over when envelopeSolve declines. The lists of
 * variables per equation are made at the first linearise and kept, so the equations must hold the
 * same variables for as long as the object is used.
 */
#include "modelisation/QNT3DLeastSteps.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DEquation.h"

namespace {

// Above this many envelope entries the factorisation would cost more than it saves.
std::size_t const kLargestEnvelope = 4000000;

double dot(std::vector<double> const& a, std::vector<double> const& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

void times(QNT3DLeastSteps::Rows const& J, std::vector<double> const& v, std::vector<double>& out) {
  for (unsigned int r = 0; r < J.count(); ++r) {
    double sum = 0.0;
    for (unsigned int k = J.start[r]; k < J.start[r + 1]; ++k) sum += J.value[k] * v[J.column[k]];
    out[r] = sum;
  }
}

// Several rows add into the same column, so out is cleared first. It is not resized: its size must
// already be the number of unknowns.
void transposeTimes(QNT3DLeastSteps::Rows const& J, std::vector<double> const& w, std::vector<double>& out) {
  std::fill(out.begin(), out.end(), 0.0);
  for (unsigned int r = 0; r < J.count(); ++r)
    for (unsigned int k = J.start[r]; k < J.start[r + 1]; ++k) out[J.column[k]] += J.value[k] * w[r];
}

typedef std::pair<unsigned int, double> Entry;

// J J^T row after row in one array, each row's (column, value) entries by increasing column.
struct Normal {
  struct Row {
    Entry const* first;
    Entry const* last;
    Entry const* begin() const { return first; }
    Entry const* end() const { return last; }
  };
  std::vector<unsigned int> start{0};
  std::vector<Entry> entries;
  unsigned int rows() const { return static_cast<unsigned int>(start.size() - 1); }
  unsigned int size(unsigned int r) const { return start[r + 1] - start[r]; }
  Row row(unsigned int r) const { return {entries.data() + start[r], entries.data() + start[r + 1]}; }
};

// J J^T. The rows of each column are gathered into one array (two passes, counts then
// entries), as many short lists would each grow.
Normal normalMatrix(QNT3DLeastSteps::Rows const& J, unsigned int n) {
  unsigned int const m = J.count();
  std::vector<unsigned int> columnStart(n + 1, 0);
  // Counts go one place to the right so that the running sums turn them into starts: columns with
  // 2, 0 and 3 entries give 0 2 0 3, then 0 2 2 5.
  for (unsigned int k = 0; k < J.start[m]; ++k) ++columnStart[J.column[k] + 1];
  for (unsigned int c = 0; c < n; ++c) columnStart[c + 1] += columnStart[c];
  std::vector<Entry> byColumn(columnStart[n]);
  std::vector<unsigned int> fill(columnStart.begin(), columnStart.end() - 1);
  for (unsigned int r = 0; r < m; ++r)
    for (unsigned int k = J.start[r]; k < J.start[r + 1]; ++k) byColumn[fill[J.column[k]]++] = {r, J.value[k]};
  Normal A;
  A.start.reserve(m + 1);
  std::vector<double> row(m, 0.0);
  std::vector<unsigned int> touched;
  // A sum can cancel to zero, so row[s] cannot tell whether s was met; this flag can, and it keeps
  // s from being listed twice.
  std::vector<unsigned char> seen(m, 0);
  for (unsigned int r = 0; r < m; ++r) {
    touched.clear();
    for (unsigned int k = J.start[r]; k < J.start[r + 1]; ++k) {
      unsigned int const c = J.column[k];
      for (unsigned int e = columnStart[c]; e < columnStart[c + 1]; ++e) {
        auto const& entry = byColumn[e];
        if (seen[entry.first] == 0) touched.push_back(entry.first);
        seen[entry.first] = 1;
        row[entry.first] += J.value[k] * entry.second;
      }
    }
    std::sort(touched.begin(), touched.end());
    for (unsigned int s : touched) {
      A.entries.push_back({s, row[s]});
      row[s] = 0.0;
      seen[s] = 0;
    }
    A.start.push_back(static_cast<unsigned int>(A.entries.size()));
  }
  return A;
}

// Reverse Cuthill-McKee: a breadth-first order from a least connected row of each component,
// neighbours by increasing degree, reversed.
std::vector<unsigned int> bandOrder(Normal const& A) {
  unsigned int const m = A.rows();
  std::vector<unsigned int> order, byDegree(m), neighbours;
  std::vector<unsigned char> placed(m, 0);
  for (unsigned int i = 0; i < m; ++i) byDegree[i] = i;
  std::stable_sort(byDegree.begin(), byDegree.end(),
                   [&](unsigned int a, unsigned int b) { return A.size(a) < A.size(b); });
  for (unsigned int seed : byDegree) {
    // J J^T is symmetric, so the search from one seed places its whole component; a seed still
    // unplaced here starts a new one.
    if (placed[seed] != 0) continue;
    std::deque<unsigned int> queue{seed};
    placed[seed] = 1;
    while (!queue.empty()) {
      unsigned int const i = queue.front();
      queue.pop_front();
      order.push_back(i);
      neighbours.clear();
      for (auto const& entry : A.row(i))
        if (placed[entry.first] == 0) {
          // Marked on entering the queue, not on leaving it; a row with two queued neighbours
          // would otherwise enter the order twice.
          placed[entry.first] = 1;
          neighbours.push_back(entry.first);
        }
      std::stable_sort(neighbours.begin(), neighbours.end(),
                       [&](unsigned int a, unsigned int b) { return A.size(a) < A.size(b); });
      for (unsigned int j : neighbours) queue.push_back(j);
    }
  }
  std::reverse(order.begin(), order.end());
  return order;
}

// Solves A y = b by the Cholesky factors of A over its envelope in the given order; false when
// the envelope is too large. A row that adds nothing to the rows before it (a constraint that
// repeats others) gets a unit pivot and no share of the step.
bool envelopeSolve(Normal const& A, std::vector<unsigned int> const& order,
                   std::vector<double> const& b, std::vector<double>& y) {
  unsigned int const m = A.rows();
  std::vector<unsigned int> position(m);
  for (unsigned int p = 0; p < m; ++p) position[order[p]] = p;
  std::vector<unsigned int> first(m);
  std::vector<std::size_t> offset(m + 1, 0);
  for (unsigned int p = 0; p < m; ++p) {
    first[p] = p;
    for (auto const& entry : A.row(order[p])) first[p] = std::min(first[p], position[entry.first]);
    offset[p + 1] = offset[p] + (p - first[p] + 1);
    // Tested before L is allocated and before y is touched, so the caller can go on with the other
    // method.
    if (offset[p + 1] > kLargestEnvelope) return false;
  }
  // Row p holds the columns first[p] .. p.
  std::vector<double> L(offset[m], 0.0);
  for (unsigned int p = 0; p < m; ++p)
    for (auto const& entry : A.row(order[p])) {
      unsigned int const q = position[entry.first];
      if (q <= p) L[offset[p] + (q - first[p])] = entry.second;
    }
  std::vector<unsigned char> dropped(m, 0);
  for (unsigned int p = 0; p < m; ++p) {
    double* row = &L[offset[p]];
    // Entry q needs the finished rows before p and the entries of row p left of q, hence the order
    // by rows, left to right. Places before first[p] or first[q] are zero in the factor too, so
    // the sum starts at the later of the two.
    for (unsigned int q = first[p]; q <= p; ++q) {
      double sum = row[q - first[p]];
      unsigned int const from = std::max(first[p], first[q]);
      double const* other = &L[offset[q]];
      for (unsigned int k = from; k < q; ++k) sum -= row[k - first[p]] * other[k - first[q]];
      if (q < p) {
        // A dropped row leaves zeros in its column, so the back substitution cannot give it a
        // share through later rows.
        row[q - first[p]] = dropped[q] != 0 ? 0.0 : sum / other[q - first[q]];
        continue;
      }
      // Rows scaled to unit length: a pivot this small is a row the others already span.
      if (sum <= 1e-12) {
        dropped[p] = 1;
        row[p - first[p]] = 1.0;
      } else {
        // What remains of the row's squared length 1 outside the earlier rows. Two rows with dot
        // product 0.6 leave 1 - 0.36 = 0.64 and so a pivot of 0.8; a repeated row leaves 0 and is
        // dropped above.
        row[p - first[p]] = std::sqrt(sum);
      }
    }
  }
  std::vector<double> z(m);
  for (unsigned int p = 0; p < m; ++p) {
    double sum = dropped[p] != 0 ? 0.0 : b[order[p]];
    for (unsigned int k = first[p]; k < p && dropped[p] == 0; ++k) sum -= L[offset[p] + (k - first[p])] * z[k];
    z[p] = sum / L[offset[p] + (p - first[p])];
  }
  // L is stored by rows, so the transposed solve subtracts each finished z[p] from the earlier
  // entries instead of summing down a column.
  for (unsigned int p = m; p-- > 0;) {
    z[p] /= L[offset[p] + (p - first[p])];
    for (unsigned int k = first[p]; k < p; ++k) z[k] -= L[offset[p] + (k - first[p])] * z[p];
  }
  y.assign(m, 0.0);
  for (unsigned int p = 0; p < m; ++p) y[order[p]] = z[p];
  return true;
}

// The same by conjugate gradients on J J^T y = b.
void conjugateGradients(QNT3DLeastSteps::Rows const& J, unsigned int n, std::vector<double>& y) {
  unsigned int const m = J.count();
  std::vector<double> r(J.rhs), p(J.rhs), q(m), t(n);
  y.assign(m, 0.0);
  double rr = dot(r, r);
  // rr is a squared length: 1e-28 asks for a residual 1e-14 times the first. With a zero
  // right-hand side the loop does not run and y stays zero.
  double const stop = 1e-28 * std::max(rr, 1e-300);
  for (unsigned int k = 0; k < 4 * m + 10 && rr > stop; ++k) {
    transposeTimes(J, p, t);
    times(J, t, q);
    double const pq = dot(p, q);
    // pq is the squared length of J^T p. At zero, p combines rows that cancel each other out, and
    // alpha would divide by zero.
    if (pq <= 0.0) break;
    double const alpha = rr / pq;
    for (unsigned int i = 0; i < m; ++i) {
      y[i] += alpha * p[i];
      r[i] -= alpha * q[i];
    }
    double const next = dot(r, r);
    for (unsigned int i = 0; i < m; ++i) p[i] = r[i] + (next / rr) * p[i];
    rr = next;
  }
}

}  // namespace

void QNT3DLeastSteps::smallestStep(Rows const& J, unsigned int n, std::vector<double>& dx) {
  std::vector<double> y;
  auto const A = normalMatrix(J, n);
  if (!envelopeSolve(A, bandOrder(A), J.rhs, y)) conjugateGradients(J, n, y);
  // dx is sized here because transposeTimes only fills it. One row (0.6, 0.8) with right-hand side
  // 5 has J J^T = 1, so y = 5 and dx = (3, 4), the shortest vector that meets it.
  dx.assign(n, 0.0);
  transposeTimes(J, y, dx);
}

// Takes the values unscaled, unlike the rows of linearise. Without equations it gives 0, and solve
// then returns 0 at the start values.
double QNT3DLeastSteps::largestResidual(double const* x) const {
  double largest = 0.0;
  for (int e = 0; e < system_.getNumberOfEqs(); ++e) {
    QNT3DEquation const* equation = system_.getEquation(static_cast<unsigned int>(e));
    if (equation != nullptr) largest = std::max(largest, std::fabs(equation->eval(x)));
  }
  return largest;
}

// The variables each equation holds do not change from step to step: listed once.
void QNT3DLeastSteps::listPresentVariables() {
  unsigned int const n = system_.getNumberOfVars();
  int const count = system_.getNumberOfEqs();
  // The leading 0 also marks the lists as made, so linearise does not build them again even for a
  // system without equations.
  presentStart_.assign(1, 0);
  presentList_.clear();
  std::vector<unsigned int> present;
  for (int e = 0; e < count; ++e) {
    QNT3DEquation const* equation = system_.getEquation(static_cast<unsigned int>(e));
    if (equation != nullptr) {
      present.resize(std::max<std::size_t>(std::max(present.size(), static_cast<std::size_t>(n) + 1),
                                           equation->getNumberOfVariables() + 1));
      unsigned int const found = equation->getPresentVariables(present.data());
      for (unsigned int k = 0; k < found; ++k)
        if (present[k] < n) presentList_.push_back(present[k]);
    }
    // An absent equation gets an empty range, which keeps e the index into presentStart_.
    presentStart_.push_back(static_cast<unsigned int>(presentList_.size()));
  }
}

void QNT3DLeastSteps::linearise(double const* x, Rows& J) {
  // Cleared, not replaced: the next step's rows are about as many.
  J.start.assign(1, 0);
  J.column.clear();
  J.value.clear();
  J.rhs.clear();
  if (presentStart_.empty()) listPresentVariables();
  for (int e = 0; e < system_.getNumberOfEqs(); ++e) {
    QNT3DEquation const* equation = system_.getEquation(static_cast<unsigned int>(e));
    if (equation == nullptr) continue;
    unsigned int const begin = static_cast<unsigned int>(J.value.size());
    double norm = 0.0;
    for (unsigned int k = presentStart_[static_cast<unsigned int>(e)]; k < presentStart_[static_cast<unsigned int>(e) + 1];
         ++k) {
      unsigned int const v = presentList_[k];
      double const d = equation->evalFirstDeriv(v, x);
      if (d == 0.0) continue;
      J.column.push_back(v);
      J.value.push_back(d);
      norm += d * d;
    }
    // An equation whose derivatives are zero at x gives no direction, and there is no length to
    // divide by. Squares can underflow to zero too, so entries already added are taken back.
    if (norm == 0.0) {
      J.column.resize(begin);
      J.value.resize(begin);
      continue;
    }
    norm = std::sqrt(norm);
    for (unsigned int k = begin; k < J.value.size(); ++k) J.value[k] /= norm;
    // Both sides are divided by the same norm, which leaves the solution as it is: derivatives 3
    // and 4 with value 10 give the row 0.6, 0.8 and the right-hand side -2.
    J.rhs.push_back(-equation->eval(x) / norm);
    J.start.push_back(static_cast<unsigned int>(J.value.size()));
  }
}

int QNT3DLeastSteps::solve(double* x, InterruptFunction interrupt, void* data) {
  unsigned int const n = system_.getNumberOfVars();
  if (system_.getStartPointsCount() < n) return 1;
  std::copy(system_.getStartPointsArray(), system_.getStartPointsArray() + n, x);
  Rows J;
  std::vector<double> dx, trial(n);
  double residual = largestResidual(x);
  for (unsigned int iteration = 0; iteration < 50 && residual > QNT3DTolerances::QNTEPTolerance; ++iteration) {
    if (interrupt != nullptr && interrupt(data) != 0) return 2;
    linearise(x, J);
    smallestStep(J, n, dx);
    // The full step, or the first of its halves that lowers the largest residual.
    double step = 1.0, reached = residual;
    // Ten tries, from the full step down to 1/512 of it. x changes only once a try lowers the
    // residual, so after a failure it still holds the last accepted point.
    for (unsigned int halving = 0; halving < 10; ++halving, step *= 0.5) {
      for (unsigned int i = 0; i < n; ++i) trial[i] = x[i] + step * dx[i];
      reached = largestResidual(trial.data());
      if (reached < residual) break;
    }
    if (!(reached < residual)) return 5;
    std::copy(trial.begin(), trial.end(), x);
    residual = reached;
  }
  // Also reached when the 50 rounds run out, so the tolerance is tested again.
  return residual <= QNT3DTolerances::QNTEPTolerance ? 0 : 5;
}
