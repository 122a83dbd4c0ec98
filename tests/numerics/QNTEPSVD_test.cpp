/*
 * Checks the singular value decomposition and the solvers built on it, mostly on small matrices
 * whose answers can be worked out by hand. SVDFactorize replaces the matrix by its left factor and
 * fills V and w; SolveSVD then zeroes the negligible values in w and computes the step.
 * SolveSVDWithPriorityAndWeight moves that step along the kernel, which it finds from the zeros in
 * w, so it has to run last and on the same arrays. SVDSolver goes from matrix and right side to
 * the solution in one call.
 */
#include "numerics/QNTEPSVD.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NumericsTestSupport.h"
#include "numerics/QNTEPMatrix.h"

namespace {

// A factorisation of a copy of A, with A kept for the checks.
struct Factorisation {
  // U starts as a copy because SVDFactorize overwrites its first argument with the left factor.
  // The values in w start at -1, so one left unwritten fails the later check that none is
  // negative.
  explicit Factorisation(TestMatrix const& matrix)
      : A(matrix), U(matrix), V(matrix.colCount(), matrix.colCount(), 0.0), w(matrix.colCount(), -1.0) {
    double** u = U.rows();
    double** v = V.rows();
    double** unused = nullptr;
    double* values = w.data();
    result = SVDFactorize(u, unused, v, values, static_cast<int>(A.rowCount()), static_cast<int>(A.colCount()));
  }

  // Multiplies the factors back as U diag(w) V^T and returns the largest deviation from A. V is
  // stored untransposed, hence V(j, k).
  double reconstructionError() const {
    double largest = 0.0;
    for (unsigned int i = 0; i < A.rowCount(); ++i)
      for (unsigned int j = 0; j < A.colCount(); ++j) {
        double s = 0.0;
        for (unsigned int k = 0; k < A.colCount(); ++k)
          s += U(i, k) * w[k] * V(j, k);
        largest = std::fmax(largest, std::fabs(s - A(i, j)));
      }
    return largest;
  }
  // Largest deviation of the columns of M (rows by cols, first `count` columns) from orthonormality.
  static double orthonormalityError(TestMatrix const& M, unsigned int count) {
    double largest = 0.0;
    for (unsigned int p = 0; p < count; ++p)
      for (unsigned int q = 0; q < count; ++q) {
        double s = 0.0;
        for (unsigned int i = 0; i < M.rowCount(); ++i)
          s += M(i, p) * M(i, q);
        largest = std::fmax(largest, std::fabs(s - (p == q ? 1.0 : 0.0)));
      }
    return largest;
  }
  // Counts the values that are negligible beside the largest one. The comparison includes equality
  // so that a zero matrix, where wmax and the bound are both 0, has all its values counted.
  unsigned int zeroCount(double relative) const {
    double wmax = 0.0;
    for (double value : w)
      wmax = std::fmax(wmax, value);
    unsigned int count = 0;
    for (double value : w)
      if (value <= relative * wmax)
        ++count;
    return count;
  }

  TestMatrix A;
  TestMatrix U;
  TestMatrix V;
  std::vector<double> w;
  int result;
};

// The columns are orthonormal, so a product rotation * diagonal * transposed rotation is a
// decomposition known in advance.
TestMatrix rotation2(double angle) {
  return TestMatrix{{std::cos(angle), -std::sin(angle)}, {std::sin(angle), std::cos(angle)}};
}

TestMatrix diagonal2(double a, double b) { return TestMatrix{{a, 0.0}, {0.0, b}}; }

TestMatrix transpose(TestMatrix const& M) {
  TestMatrix T(M.colCount(), M.rowCount());
  for (unsigned int i = 0; i < M.rowCount(); ++i)
    for (unsigned int j = 0; j < M.colCount(); ++j)
      T(j, i) = M(i, j);
  return T;
}

TEST(SVDPythag, HypotenuseWithoutOverflow) {
  struct Case {
    double a, b, expected;
  };
  // Squaring 1e300 would overflow to infinity, so the last case fails if the squares are simply
  // added. The case 0, 0 would expose a division of 0 by 0.
  Case const cases[] = {{3.0, 4.0, 5.0}, {-3.0, 4.0, 5.0}, {4.0, -3.0, 5.0}, {0.0, 0.0, 0.0},
                        {0.0, -2.0, 2.0}, {1e300, 1e300, 1e300 * std::sqrt(2.0)}};
  for (Case const& c : cases)
    EXPECT_DOUBLE_EQ(c.expected, pythag(c.a, c.b)) << c.a << ", " << c.b;
}

TEST(SVDFactorize, ReproducesMatricesOfKnownRank) {
  struct Case {
    char const* name;
    TestMatrix A;
    // Columns minus rank, which is the number of zero singular values expected: the 2 by 4 "wide"
    // matrix has rank 2, so 4 - 2 = 2.
    unsigned int kernelDimension;
  };
  // Both factors have rank two, so their 4 by 4 product has rank two as well.
  TestMatrix L{{1.0, 0.0}, {2.0, 1.0}, {-1.0, 3.0}, {0.5, 0.5}};
  TestMatrix R{{1.0, 2.0, -1.0, 0.0}, {0.0, 1.0, 1.0, 2.0}};
  Case const cases[] = {
      {"square regular", {{4.0, 1.0, -2.0}, {1.0, 3.0, 0.5}, {-2.0, 0.5, 5.0}}, 0},
      {"tall", {{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}, {7.0, 9.0}}, 0},
      {"wide", {{1.0, 2.0, 3.0, 4.0}, {2.0, 0.0, 1.0, -1.0}}, 2},
      {"rank two of four", L.times(R), 2},
      {"zero column", {{1.0, 0.0, 2.0}, {3.0, 0.0, 4.0}, {5.0, 0.0, 7.0}}, 1},
      {"single entry", {{-3.0}}, 0},
      {"one row", {{0.0, 3.0, 4.0}}, 2},
      {"one column", {{3.0}, {0.0}, {-4.0}}, 0},
      {"zero matrix", {{0.0, 0.0}, {0.0, 0.0}}, 2},
  };
  for (Case const& c : cases) {
    Factorisation f(c.A);
    ASSERT_EQ(0, f.result) << c.name;
    EXPECT_LT(f.reconstructionError(), 1e-13) << c.name;
    EXPECT_LT(Factorisation::orthonormalityError(f.V, c.A.colCount()), 1e-14) << c.name;
    // With fewer rows than columns, the columns of U are too many to be orthonormal. Otherwise
    // just the leading ones, as many as the rank, are checked: 3 - 1 = 2 for "zero column" and
    // none for the zero matrix.
    if (c.A.rowCount() >= c.A.colCount()) {
      EXPECT_LT(Factorisation::orthonormalityError(f.U, c.A.colCount() - c.kernelDimension), 1e-14) << c.name;
    }
    for (double value : f.w)
      EXPECT_GE(value, 0.0) << c.name;
    EXPECT_EQ(c.kernelDimension, f.zeroCount(1e-14)) << c.name;
  }
}

TEST(SVDFactorize, SingularValuesOfADiagonalMatrixAreItsMagnitudes) {
  Factorisation f(TestMatrix{{-2.0, 0.0, 0.0}, {0.0, 5.0, 0.0}, {0.0, 0.0, 0.0}});
  ASSERT_EQ(0, f.result);
  // Sorted so that the test does not depend on the order in which the values come out. The entry
  // -2 must appear as 2, its sign going into the factors.
  std::vector<double> sorted = f.w;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_NEAR(0.0, sorted[0], 1e-15);
  EXPECT_NEAR(2.0, sorted[1], 1e-15);
  EXPECT_NEAR(5.0, sorted[2], 1e-15);
}

TEST(SVDFactorize, WorkVectorComesFromTheAllocationHook) {
  TestMatrix A{{1.0, 2.0}, {3.0, 4.0}};
  TestMatrix V(2, 2);
  std::vector<double> w(2);
  double** a = A.rows();
  double** v = V.rows();
  double** unused = nullptr;
  double* values = w.data();
  long allocations, releases;
  {
    CountingAllocator counting;
    // The counters are compared as differences, so earlier counts do not matter. The matrices and
    // w exist before the counting starts, which leaves the factorisation's own work vector to be
    // counted.
    long allocationsBefore = CountingAllocator::allocations(), releasesBefore = CountingAllocator::releases();
    EXPECT_EQ(0, SVDFactorize(a, unused, v, values, 2, 2));
    allocations = CountingAllocator::allocations() - allocationsBefore;
    releases = CountingAllocator::releases() - releasesBefore;
  }
  EXPECT_EQ(1, allocations);
  EXPECT_EQ(1, releases);
}

TEST(SVDSolve, ZeroesSingularValuesStrictlyBelowTheRelativeThreshold) {
  struct Case {
    double small;
    bool zeroed;
  };
  // The largest value is 1, so the threshold is 1e-14 itself: 1e-15 falls below it, while exactly
  // 1e-14 is kept.
  Case const cases[] = {{1e-15, true}, {1e-14, false}, {2e-14, false}, {0.0, true}};
  for (Case const& c : cases) {
    TestMatrix U{{1.0, 0.0}, {0.0, 1.0}};
    TestMatrix V{{1.0, 0.0}, {0.0, 1.0}};
    std::vector<double> w{1.0, c.small};
    std::vector<double> b{3.0, 4.0};
    std::vector<double> x(2, 9.0);
    double* out = x.data();
    SolveSVD(U.rows(), V.rows(), w.data(), b.data(), out, 2, 2);
    EXPECT_EQ(3.0, x[0]) << c.small;
    if (c.zeroed) {
      // The zero is written into the caller's w, not just used inside the solve; the priority
      // correction relies on it to recognise the kernel.
      EXPECT_EQ(0.0, w[1]) << c.small;
      EXPECT_EQ(0.0, x[1]) << c.small;
    } else {
      EXPECT_EQ(c.small, w[1]);
      // With identity factors the solution is b divided by w, for example 4 / 2e-14 = 2e14.
      EXPECT_DOUBLE_EQ(4.0 / c.small, x[1]);
    }
  }
}

TEST(SVDSolve, NearlySingularMatrixLosesItsSmallDirection) {
  // A = R(0.3) diag(1, 1e-15) R(-0.7)^T: the right singular vector of the small value is
  // column 1 of R(-0.7), and the solution has no component along it.
  TestMatrix right = rotation2(-0.7);
  // If the small value were kept, its direction would contribute about 0.80 / 1e-15 = 8e14 and
  // swamp the rest of the solution.
  TestMatrix A = rotation2(0.3).times(diagonal2(1.0, 1e-15)).times(transpose(right));
  std::vector<double> b{0.2, 0.9};
  std::vector<double> x(2);
  ASSERT_EQ(0, SVDSolver(A.rows(), b.data(), x.data(), 2, 2));
  EXPECT_NEAR(0.0, x[0] * right(0, 1) + x[1] * right(1, 1), 1e-14);
  // The kept direction gets (u0 . b) / 1 along v0.
  TestMatrix left = rotation2(0.3);
  // About 0.955 * 0.2 + 0.296 * 0.9 = 0.457.
  double along = left(0, 0) * b[0] + left(1, 0) * b[1];
  EXPECT_NEAR(along, x[0] * right(0, 0) + x[1] * right(1, 0), 1e-14);
}

// The relative threshold is 0 here and nothing lies strictly below it, so the zero values must be
// kept out of the division separately. The 7s in x show that the zeros are really written.
TEST(SVDSolve, AllZeroMatrixGivesZero) {
  TestMatrix A(3, 2, 0.0);
  std::vector<double> b{1.0, 2.0, 3.0};
  std::vector<double> x(2, 7.0);
  ASSERT_EQ(0, SVDSolver(A.rows(), b.data(), x.data(), 3, 2));
  EXPECT_EQ((std::vector<double>{0.0, 0.0}), x);
}

// The reciprocal of a subnormal singular value overflows in the accumulation: the factors,
// and any solution through them, would not be numbers.
TEST(SVDSolve, SubnormalOrNonFiniteEntriesFailInsteadOfGivingNaN) {
  // The smallest positive double. Its reciprocal, about 2e323, is beyond the largest double, near
  // 1.8e308.
  double const tiny = 4.9406564584124654e-324;
  struct Case {
    char const* name;
    TestMatrix A;
    std::vector<double> b;
  };
  Case const cases[] = {
      {"subnormal entry", {{tiny}}, {1.0}},
      {"subnormal beside a normal one", {{tiny, 0.0}, {0.0, 1.0}}, {1.0, 1.0}},
      {"NaN right side", {{1.0, 0.0}, {0.0, 1.0}}, {std::nan(""), 1.0}},
  };
  for (Case const& c : cases) {
    TestMatrix A(c.A);
    std::vector<double> b = c.b;
    std::vector<double> x(A.colCount(), 7.0);
    EXPECT_EQ(-1, SVDSolver(A.rows(), b.data(), x.data(), static_cast<int>(A.rowCount()),
                            static_cast<int>(A.colCount())))
        << c.name;
  }
  // The factorisation itself must report the failure, not just the solver that calls it.
  Factorisation subnormal(TestMatrix{{tiny}});
  EXPECT_EQ(-1, subnormal.result);
}

TEST(SVDSolve, RankDeficientSystemGivesTheMinimumNormLeastSquaresSolution) {
  // m = 4, n = 5, rank 2: x* = R^T z is the minimum-norm solution of A x = A x*; a right
  // side with a part outside the column space gives the same x* (least squares).
  TestMatrix L{{1.0, 0.0}, {2.0, 1.0}, {-1.0, 3.0}, {0.5, 0.5}};
  TestMatrix R{{1.0, 2.0, -1.0, 0.0, 1.0}, {0.0, 1.0, 1.0, 2.0, -1.0}};
  TestMatrix A = L.times(R);
  std::vector<double> expected(5, 0.0);
  double const z[] = {0.75, -0.5};
  // Gives (0.75, 1, -1.25, -1, 1.25). A combination of the rows of R has no part in the kernel of
  // A, which makes it the shortest of the solutions.
  for (unsigned int j = 0; j < 5; ++j)
    expected[j] = R(0, j) * z[0] + R(1, j) * z[1];
  std::vector<double> b = A.times(expected);
  // Orthogonal to both columns of L: 1 - 2 + 0 + 1 = 0 and 0 - 1 + 0 + 1 = 0.
  double const outside[] = {1.0, -1.0, 0.0, 2.0};
  std::vector<double> shifted(b);
  for (unsigned int i = 0; i < 4; ++i)
    shifted[i] += 0.1 * outside[i];
  for (auto const* rightSide : {&b, &shifted}) {
    TestMatrix copy(A);
    std::vector<double> side(*rightSide);
    std::vector<double> x(5);
    ASSERT_EQ(0, SVDSolver(copy.rows(), side.data(), x.data(), 4, 5));
    EXPECT_LT(maxAbsDifference(expected, x), 1e-13);
  }
}

TEST(SVDPriority, FindMaxPriority) {
  struct Case {
    std::vector<double> dx;
    int level;
    int expected;
  };
  // The answer is the highest priority among the variables with a nonzero shift and a priority of
  // at least the level, or 0 if there is none. The last case gives -2, so the search cannot simply
  // start its maximum at 0.
  int priorities[] = {3, 7, 5, -2};
  Case const cases[] = {
      {{0.0, 0.0, 0.0, 0.0}, -10, 0},  // nothing shifted
      {{1.0, 1.0, 1.0, 1.0}, 0, 7},
      {{1.0, 0.0, 1.0, 0.0}, 0, 5},
      {{1.0, 0.0, 1.0, 0.0}, 5, 5},  // at least the level
      {{1.0, 0.0, 1.0, 0.0}, 6, 0},  // below the level
      {{0.0, 0.0, 0.0, -1.0}, -3, -2},
  };
  for (Case const& c : cases) {
    std::vector<double> dx(c.dx);
    EXPECT_EQ(c.expected, FindMaxPriority(priorities, dx.data(), 4, c.level));
  }
}

TEST(SVDPriority, KernelHelpers) {
  TestMatrix V{{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}, {7.0, 8.0, 9.0}};
  double w[] = {0.0, 1.0, 0.0};
  TestMatrix K(3, 2, -1.0);
  // Copies the columns of V whose w is zero, here 0 and 2, side by side into K in their original
  // order.
  SetOptMatrix(V.rows(), w, K.rows(), 3, 2);
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_EQ(V(i, 0), K(i, 0));
    EXPECT_EQ(V(i, 2), K(i, 1));
  }
  // Row r of S is row idx[r] of K, so the order of the indices counts: S(0, 0) is K(2, 0) = 7 and
  // S(1, 1) is K(0, 1) = 3.
  unsigned int idx[] = {2, 0};
  TestMatrix S(2, 2, 0.0);
  SetOptSubMatrix(idx, K.rows(), S.rows(), 2, 2);
  EXPECT_EQ(K(2, 0), S(0, 0));
  EXPECT_EQ(K(0, 1), S(1, 1));
  double y[] = {1.0, -1.0};
  double dx[] = {0.5, 0.5, 0.5};
  // Adds K y to dx in place: the first entry becomes 0.5 + 1 - 3 = -1.5, and so do the other two.
  SolutionOptimization(K.rows(), y, dx, 3, 2);
  EXPECT_EQ((std::vector<double>{0.5 + 1.0 - 3.0, 0.5 + 4.0 - 6.0, 0.5 + 7.0 - 9.0}), std::vector<double>(dx, dx + 3));
}

// The Jacobian [1 1 1] with the right side 3: the least-squares step is (1, 1, 1), and its
// kernel has dimension two.
class PriorityCorrection : public ::testing::Test {
protected:
  // SolveSVD must follow the factorisation and precede the tests: it takes J as the left factor
  // and clears the negligible entries of w, leaving one nonzero value, sqrt(3).
  PriorityCorrection() : J{{1.0, 1.0, 1.0}}, V(3, 3), w(3), dx(3) {
    double** a = J.rows();
    double** v = V.rows();
    double** unused = nullptr;
    double* values = w.data();
    EXPECT_EQ(0, SVDFactorize(a, unused, v, values, 1, 3));
    std::vector<double> b{3.0};
    double* out = dx.data();
    SolveSVD(J.rows(), V.rows(), w.data(), b.data(), out, 1, 3);
  }

  // Holds the Jacobian until the constructor factorises it, and the left factor from then on.
  TestMatrix J;
  TestMatrix V;
  std::vector<double> w;
  std::vector<double> dx;
};

TEST_F(PriorityCorrection, ClassesAreCancelledFromTheTopDown) {
  ASSERT_LT(maxAbsDifference(dx, {1.0, 1.0, 1.0}), 1e-15);
  int priorities[] = {5, 3, 0};
  int level = 0;
  EXPECT_EQ(0, SolveSVDWithPriorityAndWeight(w.data(), V.rows(), priorities, dx.data(), 3, level));
  // Class 5 cancelled (x1 still), then class 3 with x1 kept still: everything moves x3.
  EXPECT_EQ(0.0, dx[0]);
  EXPECT_EQ(0.0, dx[1]);
  // Moves along the kernel keep x1 + x2 + x3 at 3, so the variable left free takes the whole
  // shift.
  EXPECT_NEAR(3.0, dx[2], 1e-14);
  EXPECT_EQ(0, level);
}

TEST_F(PriorityCorrection, TopClassCancelledOthersKeepTheirShift) {
  int priorities[] = {5, 0, 0};
  int level = 0;
  EXPECT_EQ(0, SolveSVDWithPriorityAndWeight(w.data(), V.rows(), priorities, dx.data(), 3, level));
  EXPECT_EQ(0.0, dx[0]);
  // Cancelling x1 adds the shortest kernel vector whose first entry is -1, which is (-1, 0.5,
  // 0.5), to (1, 1, 1). Class 0 itself is not cancelled.
  EXPECT_NEAR(1.5, dx[1], 1e-14);
  EXPECT_NEAR(1.5, dx[2], 1e-14);
  EXPECT_EQ(0, level);
}

TEST_F(PriorityCorrection, ClassesBelowTheLevelAreLeftAlone) {
  int priorities[] = {5, 3, 0};
  // The highest class is 5, below this level, so no pass runs. That still counts as success, and
  // the step must stay exactly as it was.
  int level = 6;
  std::vector<double> before(dx);
  EXPECT_EQ(0, SolveSVDWithPriorityAndWeight(w.data(), V.rows(), priorities, dx.data(), 3, level));
  EXPECT_EQ(before, dx);
  EXPECT_EQ(6, level);
}

TEST(SVDPriorityPasses, FailedOrEmptyingPassIsUndoneAndRaisesTheLevel) {
  struct Case {
    char const* name;
    std::vector<double> w;  // V is the identity: the kernel is spanned by the unit vectors of zero w
    std::vector<int> priorities;
    std::vector<double> dx;
    // The result is -1 when w has no zero: without a kernel the step cannot be moved, and it stays
    // as given.
    int result;
    std::vector<double> expected;
    // The level is read and updated by the call. Undoing the pass for class 5 sets it to 5 + 1 =
    // 6, so the search for the highest class passes over 5 from then on.
    int level;
  };
  Case const cases[] = {
      // Only x2 can move: cancelling x1 and x2 together fails on x1.
      {"unreachable class", {1.0, 0.0, 1.0}, {5, 5, 0}, {1.0, 1.0, 1.0}, 0, {1.0, 1.0, 1.0}, 6},
      // A pass that cancels every shift leaves no step: undone.
      {"emptying pass", {0.0, 0.0}, {5, 5}, {1.0, 1.0}, 0, {1.0, 1.0}, 6},
      // An unshifted variable that would have to move: undone.
      {"unshifted would move", {1.0, 0.0, 1.0}, {0, 5, 0}, {1.0, 1.0, 0.0}, 0, {1.0, 0.0, 0.0}, 0},
      {"full rank", {1.0, 2.0}, {5, 0}, {1.0, 1.0}, -1, {1.0, 1.0}, 0},
  };
  for (Case const& c : cases) {
    unsigned int n = static_cast<unsigned int>(c.w.size());
    TestMatrix V(n, n, 0.0);
    for (unsigned int i = 0; i < n; ++i)
      V(i, i) = 1.0;
    std::vector<double> w(c.w);
    std::vector<int> priorities(c.priorities);
    std::vector<double> dx(c.dx);
    int level = 0;
    EXPECT_EQ(c.result, SolveSVDWithPriorityAndWeight(w.data(), V.rows(), priorities.data(), dx.data(), n, level))
        << c.name;
    // Compared exactly: undoing a pass has to bring back the earlier values themselves, not
    // recompute them with rounding.
    EXPECT_EQ(c.expected, dx) << c.name;
    EXPECT_EQ(c.level, level) << c.name;
  }
}

TEST(SVDMatrix, CreateCopyDelete) {
  long allocations, releases;
  {
    CountingAllocator counting;
    long allocationsBefore = CountingAllocator::allocations(), releasesBefore = CountingAllocator::releases();
    double** M = nullptr;
    double** C = nullptr;
    CreateMatrix(M, 3, 2);
    CreateMatrix(C, 3, 2);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 2; ++j)
        M[i][j] = 10 * i + j;
    MakeEqual(C, M, 3, 2);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 2; ++j)
        EXPECT_EQ(10.0 * i + j, C[i][j]);
    DeleteMatrix(M, 3, 2);
    EXPECT_NE(nullptr, M);  // the caller resets it
    DeleteMatrix(C, 3, 2);
    // Deleting a null matrix must do nothing; a release here would upset the count below.
    double** none = nullptr;
    DeleteMatrix(none, 3, 2);
    allocations = CountingAllocator::allocations() - allocationsBefore;
    releases = CountingAllocator::releases() - releasesBefore;
  }
  // Each 3 by 2 matrix takes one block for the row pointers and one for each row, 1 + 3 = 4, and
  // there are two matrices.
  EXPECT_EQ(8, allocations);
  EXPECT_EQ(8, releases);
}

}  // namespace
