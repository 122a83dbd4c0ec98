#ifndef NUMERICSTESTSUPPORT_H
#define NUMERICSTESTSUPPORT_H

// Small helpers of the numerics tests: dense matrices as row-pointer arrays over owned
// storage, products, and a counting allocation hook.

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "foundation/QNTEPMemoryAllocator.h"

// A row-major matrix that hands out the row-pointer view the numerical layer works on.
class TestMatrix {
public:
  TestMatrix(unsigned int rows, unsigned int cols, double fill = 0.0)
      : rows_(rows), cols_(cols), storage_(rows, std::vector<double>(cols, fill)), pointers_(rows) {
    bind();
  }
  TestMatrix(std::initializer_list<std::initializer_list<double>> values)
      : rows_(static_cast<unsigned int>(values.size())), cols_(0), pointers_(values.size()) {
    for (auto const& row : values) {
      storage_.emplace_back(row);
      cols_ = static_cast<unsigned int>(row.size());
    }
    bind();
  }
  TestMatrix(TestMatrix const& other) : rows_(other.rows_), cols_(other.cols_), storage_(other.storage_),
                                        pointers_(other.rows_) {
    bind();
  }
  TestMatrix& operator=(TestMatrix const&) = delete;

  double** rows() { return pointers_.data(); }
  double& operator()(unsigned int i, unsigned int j) { return storage_[i][j]; }
  double operator()(unsigned int i, unsigned int j) const { return storage_[i][j]; }
  unsigned int rowCount() const { return rows_; }
  unsigned int colCount() const { return cols_; }
  std::vector<double> times(std::vector<double> const& x) const {
    std::vector<double> y(rows_, 0.0);
    for (unsigned int i = 0; i < rows_; ++i)
      for (unsigned int j = 0; j < cols_; ++j)
        y[i] += storage_[i][j] * x[j];
    return y;
  }
  TestMatrix times(TestMatrix const& other) const {
    TestMatrix product(rows_, other.cols_);
    for (unsigned int i = 0; i < rows_; ++i)
      for (unsigned int j = 0; j < other.cols_; ++j)
        for (unsigned int k = 0; k < cols_; ++k)
          product(i, j) += storage_[i][k] * other(k, j);
    return product;
  }

private:
  void bind() {
    for (unsigned int i = 0; i < rows_; ++i)
      pointers_[i] = storage_[i].data();
  }

  unsigned int rows_;
  unsigned int cols_;
  std::vector<std::vector<double>> storage_;
  std::vector<double*> pointers_;
};

inline double dot(double const* a, double const* b, unsigned int n) {
  double s = 0.0;
  for (unsigned int i = 0; i < n; ++i)
    s += a[i] * b[i];
  return s;
}

inline double maxAbsDifference(std::vector<double> const& a, std::vector<double> const& b) {
  double largest = 0.0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    double d = a[i] - b[i];
    if (d < 0)
      d = -d;
    if (d > largest)
      largest = d;
  }
  return largest;
}

// Equal to the bit: the same values with the same signs of zero (NaN payloads included).
inline bool sameBits(std::vector<double> const& a, std::vector<double> const& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// An m x n matrix with about a third of its entries non-zero, of both signs, and a few exact
// -0.0 entries, so that pivots are negative and zeros of both signs meet in the elimination;
// the last row is the sum of the first two, so the rank falls short and a right side can
// leave the column space. Deterministic for a given seed.
inline TestMatrix sparseTestMatrix(unsigned int m, unsigned int n, unsigned int seed) {
  TestMatrix A(m, n);
  unsigned int state = seed * 2654435761u + 1u;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (unsigned int i = 0; i + 1 < m; ++i)
    for (unsigned int j = 0; j < n; ++j) {
      unsigned int draw = next() % 12;
      if (draw < 4)
        A(i, j) = (static_cast<double>(next() % 2000) - 1000.0) / 128.0;
      else if (draw == 4)
        A(i, j) = -0.0;
    }
  for (unsigned int j = 0; j < n && m > 2; ++j)
    A(m - 1, j) = A(0, j) + A(1, j);
  return A;
}

// Installs a counting allocation pair for its lifetime; counts are process-wide, so tests
// compare differences.
class CountingAllocator {
public:
  CountingAllocator() { QNTEPMemoryAllocator::setFunctions({allocate, deallocate}); }
  ~CountingAllocator() { QNTEPMemoryAllocator::setFunctions({nullptr, nullptr}); }
  CountingAllocator(CountingAllocator const&) = delete;
  CountingAllocator& operator=(CountingAllocator const&) = delete;

  static long& allocations() {
    static long count = 0;
    return count;
  }
  static long& releases() {
    static long count = 0;
    return count;
  }

private:
  static void* allocate(unsigned long size) {
    ++allocations();
    return std::malloc(size);
  }
  static void deallocate(void* block) {
    ++releases();
    std::free(block);
  }
};

// A system of quadratic equations built term by term, removed with its equations.
class QuadraticSystem {
public:
  explicit QuadraticSystem(unsigned int n) : n_(n), system_(nullptr) {}
  ~QuadraticSystem() {
    if (system_ == nullptr)
      for (QNTEPQuadraticEquation* equation : equations_)
        delete equation;
    RemoveQNTEPSystem(system_);
  }
  QuadraticSystem(QuadraticSystem const&) = delete;
  QuadraticSystem& operator=(QuadraticSystem const&) = delete;

  // Starts a new equation; the builders of the returned equation add its terms.
  QNTEPQuadraticEquation& add() {
    equations_.push_back(new QNTEPQuadraticEquation(n_));
    return *equations_.back();
  }
  // Built on first use; the equations then belong to the system.
  QNTEPSystem* get() {
    if (system_ == nullptr) {
      std::vector<QNTEPEquation*> slots(equations_.begin(), equations_.end());
      system_ = CreateQNTEPSystem(n_, static_cast<unsigned int>(slots.size()), slots.data());
    }
    return system_;
  }
  std::vector<double> residuals(std::vector<double> const& x) {
    std::vector<double> r(get()->GetNumberOfEquations());
    get()->Eval(x.data(), r.data());
    return r;
  }

private:
  unsigned int n_;
  std::vector<QNTEPQuadraticEquation*> equations_;
  QNTEPSystem* system_;
};

#endif
