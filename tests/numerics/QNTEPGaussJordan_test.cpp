#include "numerics/QNTEPGaussJordan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "NumericsTestSupport.h"
#include "numerics/QNTEPGaussJordanElimination.h"

namespace {

constexpr double kEps = 1e-11;
constexpr double kSentinel = 12345.0;

// One call of the solve with its outputs kept apart.
struct Solve {
  explicit Solve(TestMatrix const& A)
      : A(A), n(A.colCount()), x(n, kSentinel), kernelStore(n, n, kSentinel), kernel(kernelStore.rows()) {}

  int run(std::vector<double> const& b, unsigned int mode, int const* priorities = nullptr,
          unsigned char classPivoting = 0, double const* weights = nullptr, double eps = kEps) {
    return QNTEPSolveGaussJordan(A.rows(), b.data(), x.data(), A.rowCount(), n, kernelDimension, kernel,
                                 priorities, nullptr, weights, mode, eps, classPivoting);
  }
  std::vector<double> kernelVector(unsigned int q) const { return std::vector<double>(kernel[q], kernel[q] + n); }

  TestMatrix A;
  unsigned int n;
  std::vector<double> x;
  unsigned int kernelDimension = 777;
  TestMatrix kernelStore;
  double** kernel;
};

TEST(GaussJordanInput, NullOrEmptyGivesZeroAndWritesNothing) {
  TestMatrix A{{1.0}};
  std::vector<double> b{1.0};
  std::vector<double> x{kSentinel};
  unsigned int dimension = 777;
  double** kernel = nullptr;
  EXPECT_EQ(0, QNTEPSolveGaussJordan(nullptr, b.data(), x.data(), 1, 1, dimension, kernel, nullptr, nullptr,
                                     nullptr, 3, kEps, 0));
  EXPECT_EQ(0, QNTEPSolveGaussJordan(A.rows(), nullptr, x.data(), 1, 1, dimension, kernel, nullptr, nullptr,
                                     nullptr, 3, kEps, 0));
  EXPECT_EQ(0, QNTEPSolveGaussJordan(A.rows(), b.data(), nullptr, 1, 1, dimension, kernel, nullptr, nullptr,
                                     nullptr, 3, kEps, 0));
  EXPECT_EQ(0, QNTEPSolveGaussJordan(A.rows(), b.data(), x.data(), 0, 1, dimension, kernel, nullptr, nullptr,
                                     nullptr, 3, kEps, 0));
  EXPECT_EQ(0, QNTEPSolveGaussJordan(A.rows(), b.data(), x.data(), 1, 0, dimension, kernel, nullptr, nullptr,
                                     nullptr, 3, kEps, 0));
  EXPECT_EQ(kSentinel, x[0]);
  EXPECT_EQ(777u, dimension);
}

TEST(GaussJordanRegular, UniqueSolutionLeavesTheKernelUntouchedInEveryMode) {
  TestMatrix A{{2.0, 1.0, 0.0}, {1.0, 3.0, 1.0}, {0.0, 1.0, 4.0}};
  std::vector<double> expected{1.0, -2.0, 3.0};
  std::vector<double> b = A.times(expected);
  for (unsigned int mode = 0; mode <= 3; ++mode) {
    Solve solve(A);
    EXPECT_EQ(1, solve.run(b, mode)) << "mode " << mode;
    EXPECT_EQ(0u, solve.kernelDimension);
    EXPECT_LT(maxAbsDifference(expected, solve.x), 1e-14);
    for (unsigned int q = 0; q < 3; ++q)
      for (unsigned int j = 0; j < 3; ++j)
        EXPECT_EQ(kSentinel, solve.kernel[q][j]);
  }
}

TEST(GaussJordanConsistency, RowsWithoutPivotDecide) {
  struct Case {
    char const* name;
    TestMatrix A;
    std::vector<double> b;
    int result;
  };
  Case const cases[] = {
      {"zero row above eps", {{1.0, 0.0}, {0.0, 0.0}}, {1.0, 2e-11}, 2},
      {"zero row exactly eps", {{1.0, 0.0}, {0.0, 0.0}}, {1.0, 1e-11}, 1},
      {"dependent rows, consistent", {{1.0, 2.0}, {2.0, 4.0}}, {1.0, 2.0}, 1},
      {"dependent rows, inconsistent", {{1.0, 2.0}, {2.0, 4.0}}, {1.0, 3.0}, 2},
      // Without any pivot every row is tested, the first one included.
      {"single zero coefficient", {{0.0}}, {1.0}, 2},
      {"zero matrix, first row only", {{0.0, 0.0}, {0.0, 0.0}}, {1.0, 0.0}, 2},
      {"zero matrix, zero right side", {{0.0, 0.0}, {0.0, 0.0}}, {0.0, 0.0}, 1},
  };
  for (Case const& c : cases) {
    Solve solve(c.A);
    EXPECT_EQ(c.result, solve.run(c.b, 0)) << c.name;
  }
}

// A NaN compares false with everything: the tests are written so that it fails them, and a
// solution that is not finite solves nothing.
TEST(GaussJordanConsistency, NonFiniteEntriesAreNeverConsistent) {
  double const nan = std::nan("");
  struct Case {
    char const* name;
    TestMatrix A;
    std::vector<double> b;
  };
  Case const cases[] = {
      {"NaN row left without pivot", {{1.0}, {nan}}, {1.0, 1.0}},
      {"NaN right side of a row without pivot", {{1.0}, {0.0}}, {1.0, nan}},
      {"NaN right side of a pivot row", {{1.0}}, {nan}},
      {"infinite right side", {{2.0, 0.0}, {0.0, 1.0}}, {HUGE_VAL, 1.0}},
      {"overflowing solution", {{1e-10}}, {1e300}},
  };
  for (Case const& c : cases) {
    for (unsigned int mode : {0u, 1u, 3u}) {
      Solve solve(c.A);
      EXPECT_EQ(2, solve.run(c.b, mode)) << c.name << ", mode " << mode;
    }
  }
}

TEST(GaussJordanConsistency, InconsistentSystemStillGivesItsSolution) {
  // x = 1 and x = 2: the first row pivots (ties go to the earlier row), the second is left over.
  Solve solve(TestMatrix{{1.0}, {1.0}});
  EXPECT_EQ(2, solve.run({1.0, 2.0}, 1));
  EXPECT_EQ(1.0, solve.x[0]);
  EXPECT_EQ(0u, solve.kernelDimension);
}

TEST(GaussJordanPivoting, CandidateEqualToEpsIsNoPivot) {
  Solve solve(TestMatrix{{1e-11, 0.0}, {0.0, 2.0}});
  EXPECT_EQ(2, solve.run({1.0, 4.0}, 1));
  EXPECT_EQ(1u, solve.kernelDimension);
  EXPECT_EQ(0.0, solve.x[0]);
  EXPECT_EQ(2.0, solve.x[1]);
  EXPECT_EQ((std::vector<double>{1.0, 0.0}), solve.kernelVector(0));
}

// x1 + 2 x2 + 3 x3 = 6: the pivoting decides which variable carries the particular solution.
TEST(GaussJordanPivoting, PriorityAndClassDecideThePivotVariable) {
  struct Case {
    char const* name;
    std::vector<int> priorities;  // empty: none
    unsigned char classPivoting;
    std::vector<double> x;
  };
  Case const cases[] = {
      {"natural order", {}, 0, {6.0, 0.0, 0.0}},
      {"smallest priority first", {3, 1, 2}, 0, {0.0, 3.0, 0.0}},
      {"first of equal smallest", {2, 1, 1}, 0, {0.0, 3.0, 0.0}},
      {"10000 and above keep natural order", {10001, 10000, 10002}, 0, {6.0, 0.0, 0.0}},
      {"below 10000 beats the rest", {10000, 10000, 9999}, 0, {0.0, 0.0, 2.0}},
      {"class pivoting without priorities is full pivoting", {}, 1, {0.0, 0.0, 2.0}},
      {"largest entry within the lowest class", {1, 1, 2}, 1, {0.0, 3.0, 0.0}},
      {"lowest class alone", {1, 2, 2}, 1, {6.0, 0.0, 0.0}},
  };
  for (Case const& c : cases) {
    Solve solve(TestMatrix{{1.0, 2.0, 3.0}});
    int const* priorities = c.priorities.empty() ? nullptr : c.priorities.data();
    EXPECT_EQ(1, solve.run({6.0}, 0, priorities, c.classPivoting)) << c.name;
    EXPECT_EQ(2u, solve.kernelDimension) << c.name;
    EXPECT_EQ(c.x, solve.x) << c.name;
  }
}

TEST(GaussJordanPivoting, ClassPivotingTiesGoToTheEarlierVariableAndRow) {
  // Every entry has magnitude 2: the first variable and the first row pivot.
  Solve solve(TestMatrix{{2.0, 2.0}, {-2.0, 2.0}});
  EXPECT_EQ(1, solve.run({2.0, 2.0}, 0, nullptr, 1));
  EXPECT_EQ((std::vector<double>{0.0, 1.0}), solve.x);
  // The same order is visible in an under-determined row: the earlier variable carries it.
  Solve row(TestMatrix{{-2.0, 2.0}});
  EXPECT_EQ(1, row.run({4.0}, 0, nullptr, 1));
  EXPECT_EQ((std::vector<double>{-2.0, 0.0}), row.x);
}

TEST(GaussJordanPivoting, ClassWithoutEntriesFreesItsOwnVariable) {
  // The lowest class (x1, x5) has no entry in the second row; the position it frees must be
  // one of its own variables, not the column that happens to stand there (x2 here would be
  // left free with entries, and the kernel would not annihilate A).
  TestMatrix A{{-3.0, -1.0, -3.0, 3.0, 0.0}, {0.0, 3.0, 3.0, 0.0, 0.0}};
  int const priorities[] = {0, 2, 2, 1, 0};
  std::vector<double> expected{1.0, -1.0, 2.0, 0.5, 4.0};
  std::vector<double> b = A.times(expected);
  Solve solve(A);
  EXPECT_EQ(1, solve.run(b, 1, priorities, 1));
  ASSERT_EQ(3u, solve.kernelDimension);
  for (unsigned int q = 0; q < 3; ++q)
    EXPECT_LT(maxAbsDifference(A.times(solve.kernelVector(q)), {0.0, 0.0}), 1e-14) << "kernel vector " << q;
  EXPECT_LT(maxAbsDifference(A.times(solve.x), b), 1e-14);
}

TEST(GaussJordanKernel, FreePositionsGiveKernelVectorsInTheirOrder) {
  // Pivots on x1 and x3; x2 and x4 are free.
  TestMatrix A{{1.0, 2.0, 0.0, 3.0}, {0.0, 0.0, 1.0, 4.0}};
  Solve solve(A);
  EXPECT_EQ(1, solve.run({1.0, 2.0}, 1));
  ASSERT_EQ(2u, solve.kernelDimension);
  EXPECT_EQ((std::vector<double>{-2.0, 1.0, 0.0, 0.0}), solve.kernelVector(0));
  EXPECT_EQ((std::vector<double>{-3.0, 0.0, -4.0, 1.0}), solve.kernelVector(1));
  EXPECT_EQ((std::vector<double>{1.0, 0.0, 2.0, 0.0}), solve.x);
  for (unsigned int q = 2; q < 4; ++q)
    EXPECT_EQ((std::vector<double>(4, 0.0)), solve.kernelVector(q));  // cleared beyond the dimension
}

// A of known rank: m = 4, n = 6, rank 3, built as L * R with the rows of R spanning the row space.
class KnownRank : public ::testing::Test {
protected:
  KnownRank()
      : L{{1.0, 0.0, 2.0}, {0.0, 1.0, -1.0}, {1.0, 1.0, 0.0}, {2.0, -1.0, 5.0}},
        R{{1.0, 2.0, 0.0, -1.0, 0.0, 3.0}, {0.0, 1.0, 1.0, 0.0, 2.0, -1.0}, {1.0, 0.0, 0.0, 1.0, 1.0, 0.0}},
        A(L.times(R)) {}

  // The minimum-norm solution lies in the row space: x* = R^T z.
  std::vector<double> minimumNorm() const {
    double const z[] = {0.5, -1.0, 2.0};
    std::vector<double> x(6, 0.0);
    for (unsigned int j = 0; j < 6; ++j)
      for (unsigned int k = 0; k < 3; ++k)
        x[j] += R(k, j) * z[k];
    return x;
  }

  TestMatrix L;
  TestMatrix R;
  TestMatrix A;
};

TEST_F(KnownRank, KernelHasTheComplementDimensionAndAnnihilatesA) {
  std::vector<double> b = A.times(minimumNorm());
  for (unsigned int mode = 1; mode <= 2; ++mode) {
    Solve solve(A);
    EXPECT_EQ(1, solve.run(b, mode));
    ASSERT_EQ(3u, solve.kernelDimension);
    for (unsigned int q = 0; q < 3; ++q) {
      std::vector<double> image = A.times(solve.kernelVector(q));
      EXPECT_LT(maxAbsDifference(image, std::vector<double>(4, 0.0)), 1e-12) << "mode " << mode;
    }
    EXPECT_LT(maxAbsDifference(A.times(solve.x), b), 1e-12);
    if (mode == 2) {
      for (unsigned int p = 0; p < 3; ++p)
        for (unsigned int q = 0; q < 3; ++q)
          EXPECT_NEAR(p == q ? 1.0 : 0.0, dot(solve.kernel[p], solve.kernel[q], 6), 1e-14);
    }
  }
}

TEST_F(KnownRank, ModeThreeGivesTheMinimumNormSolution) {
  std::vector<double> expected = minimumNorm();
  Solve solve(A);
  EXPECT_EQ(1, solve.run(A.times(expected), 3));
  EXPECT_EQ(3u, solve.kernelDimension);
  EXPECT_LT(maxAbsDifference(expected, solve.x), 1e-12);
}

TEST_F(KnownRank, InconsistentRightSideIsReportedWithASolution) {
  std::vector<double> b = A.times(minimumNorm());
  b[3] += 1.0;  // leaves the column space
  Solve solve(A);
  EXPECT_EQ(2, solve.run(b, 3));
  EXPECT_EQ(3u, solve.kernelDimension);
  for (double value : solve.x)
    EXPECT_TRUE(std::isfinite(value));
  EXPECT_GT(maxAbsDifference(A.times(solve.x), b), 1e-3);
}

TEST(GaussJordanMinimumNorm, OneEquationTwoVariables) {
  Solve solve(TestMatrix{{1.0, 1.0}});
  EXPECT_EQ(1, solve.run({2.0}, 3));
  EXPECT_EQ(1u, solve.kernelDimension);
  EXPECT_NEAR(1.0, solve.x[0], 1e-15);
  EXPECT_NEAR(1.0, solve.x[1], 1e-15);
}

TEST(GaussJordanMinimumNorm, WeightsAreUsedSquared) {
  // Minimising x^2 + 4 y^2 on x + y = 2 gives (1.6, 0.4).
  double const weights[] = {1.0, 2.0};
  Solve solve(TestMatrix{{1.0, 1.0}});
  EXPECT_EQ(1, solve.run({2.0}, 3, nullptr, 0, weights));
  EXPECT_NEAR(1.6, solve.x[0], 1e-15);
  EXPECT_NEAR(0.4, solve.x[1], 1e-15);
}

TEST(GaussJordanMinimumNorm, ModeFourAppliesTheCallersKernelAndKeepsItsDimension) {
  // The kernel of another matrix: e2 only. The particular solution (2, 0, 1) loses nothing
  // along e2, so the kernel of x - z = 1 (two vectors) is not what is projected.
  Solve solve(TestMatrix{{1.0, 0.0, 0.0}, {0.0, 1.0, 1.0}});
  solve.kernelStore(0, 0) = 0.0, solve.kernelStore(0, 1) = 1.0, solve.kernelStore(0, 2) = 0.0;
  solve.kernelDimension = 1;
  EXPECT_EQ(1, solve.run({2.0, 3.0}, 4));
  EXPECT_EQ(1u, solve.kernelDimension);
  // Particular solution (2, 3, 0), its e2 component removed.
  EXPECT_EQ((std::vector<double>{2.0, 0.0, 0.0}), solve.x);
  EXPECT_EQ(1.0, solve.kernel[0][1]);  // read, not rebuilt
  Solve above(TestMatrix{{1.0, 0.0, 0.0}, {0.0, 1.0, 1.0}});
  above.kernelStore(0, 0) = 0.0, above.kernelStore(0, 1) = 1.0, above.kernelStore(0, 2) = 0.0;
  above.kernelDimension = 1;
  EXPECT_EQ(1, above.run({2.0, 3.0}, 9));  // every mode above 3 acts as 4
  EXPECT_EQ(solve.x, above.x);
}

TEST(GaussJordanMinimumNorm, ModesBelowThreeKeepTheParticularSolution) {
  for (unsigned int mode = 0; mode <= 2; ++mode) {
    Solve solve(TestMatrix{{1.0, 1.0}});
    EXPECT_EQ(1, solve.run({2.0}, mode));
    EXPECT_EQ((std::vector<double>{2.0, 0.0}), solve.x) << "mode " << mode;
  }
}

// Right sides of the same matrix solved with the kept elimination come out as a new
// elimination in mode 4 gives them, to the bit, whatever the shape, priorities and pivoting.
TEST(GaussJordanResolve, AKeptEliminationSolvesAsANewOne) {
  struct Case {
    char const* name;
    TestMatrix A;
    std::vector<int> priorities;
    unsigned char classPivoting;
    std::vector<double> weights;
  };
  Case const cases[] = {
      {"regular", {{2.0, 1.0, 0.0}, {1.0, 3.0, 1.0}, {0.0, 1.0, 4.0}}, {}, 0, {}},
      {"sparse, rank short", sparseTestMatrix(9, 12, 1), {}, 0, {}},
      {"sparse, weighted", sparseTestMatrix(9, 12, 2), {}, 0, {1.0, 2.0, 0.5, 1.0, 3.0, 1.0, 1.0, 1.0, 2.0, 1.0, 1.0, 4.0}},
      {"priorities", sparseTestMatrix(8, 10, 3), {2, 0, 1, 0, 10000, 1, 2, 0, 1, 3}, 0, {}},
      {"class pivoting", sparseTestMatrix(8, 10, 4), {2, 0, 1, 0, 10000, 1, 2, 0, 1, 3}, 1, {}},
      {"over-determined", sparseTestMatrix(12, 6, 5), {}, 0, {}},
  };
  for (Case const& c : cases) {
    unsigned int const m = c.A.rowCount(), n = c.A.colCount();
    int const* priorities = c.priorities.empty() ? nullptr : c.priorities.data();
    double const* weights = c.weights.empty() ? nullptr : c.weights.data();
    std::vector<double> b(m), b2(m);
    for (unsigned int i = 0; i < m; ++i) {
      b[i] = 1.0 + 0.25 * i;
      b2[i] = std::sin(3.0 * i) - 0.5;
    }
    Solve kept(c.A);
    QNTEPGaussJordanElimination elimination;
    int const first = QNTEPSolveGaussJordan(kept.A.rows(), b.data(), kept.x.data(), m, n, kept.kernelDimension,
                                            kept.kernel, priorities, nullptr, weights, 3, kEps, c.classPivoting,
                                            elimination);
    Solve fresh(c.A);
    EXPECT_EQ(first, fresh.run(b, 3, priorities, c.classPivoting, weights)) << c.name;
    EXPECT_TRUE(sameBits(fresh.x, kept.x)) << c.name;
    std::vector<double> resolved(n, kSentinel);
    int const again = QNTEPResolveGaussJordan(elimination, kept.A.rows(), b2.data(), resolved.data(),
                                              kept.kernelDimension, kept.kernel, weights, kEps);
    EXPECT_EQ(again, fresh.run(b2, 4, priorities, c.classPivoting, weights)) << c.name;
    EXPECT_TRUE(sameBits(fresh.x, resolved)) << c.name;
    EXPECT_EQ(fresh.kernelDimension, kept.kernelDimension) << c.name;
  }
}

TEST(GaussJordanResolve, NothingEliminatedNothingSolved) {
  QNTEPGaussJordanElimination elimination;
  TestMatrix A{{1.0}};
  std::vector<double> b{1.0}, x{kSentinel};
  unsigned int dimension = 0;
  double** kernel = nullptr;
  EXPECT_EQ(0, QNTEPResolveGaussJordan(elimination, A.rows(), b.data(), x.data(), dimension, kernel, nullptr, kEps));
  elimination.load(A.rows(), b.data(), 1, 1, nullptr, false);
  elimination.run(kEps, false, false);  // eliminated, but with nothing kept to replay
  EXPECT_EQ(0, QNTEPResolveGaussJordan(elimination, A.rows(), b.data(), x.data(), dimension, kernel, nullptr, kEps));
  EXPECT_EQ(kSentinel, x[0]);
}

// Modes 3 and 4 pass over the zeros of the pivot rows; their solution is that of the full
// elimination of the lower modes (mode 0's particular solution, corrected by its projection on
// mode 2's orthonormal kernel) to the bit, and their kernel is mode 2's.
// Wide matrices have a kernel to correct by; on tall ones the particular solution is the answer,
// and right sides with zeros of both signs make the signs of its zeros count.
TEST(GaussJordanSkippedZeros, SolutionAndKernelAreThoseOfTheFullElimination) {
  struct Shape {
    unsigned int m, n;
  };
  Shape const shapes[] = {{10, 14}, {14, 8}};
  for (Shape const& shape : shapes) {
    unsigned int const m = shape.m, n = shape.n;
    for (unsigned int seed = 1; seed <= 18; ++seed) {
      TestMatrix A = sparseTestMatrix(m, n, seed);
      std::vector<double> b(m);
      for (unsigned int i = 0; i < m; ++i) {
        double const value = std::cos(1.0 + i);
        b[i] = seed % 3 == 0 ? value : (seed % 3 == 1 ? (i % 3 == 0 ? value : 0.0) : (i % 2 == 0 ? -0.0 : 0.0));
      }
      Solve particular(A), orthonormal(A), corrected(A);
      int const result = particular.run(b, 0);
      EXPECT_EQ(result, orthonormal.run(b, 2)) << seed;
      EXPECT_EQ(result, corrected.run(b, 3)) << seed;
      ASSERT_EQ(orthonormal.kernelDimension, corrected.kernelDimension) << seed;
      ASSERT_EQ(n > m, corrected.kernelDimension > 0) << seed;
      std::vector<double> expected = particular.x, minus(n), projection(n);
      if (corrected.kernelDimension > 0) {
        for (unsigned int j = 0; j < n; ++j)
          minus[j] = -expected[j];
        VectProj(projection.data(), minus.data(), orthonormal.kernel, n, orthonormal.kernelDimension);
        for (unsigned int j = 0; j < n; ++j)
          expected[j] += projection[j];
      }
      EXPECT_TRUE(sameBits(expected, corrected.x)) << m << "x" << n << " " << seed;
      for (unsigned int q = 0; q < corrected.kernelDimension; ++q)
        EXPECT_EQ(orthonormal.kernelVector(q), corrected.kernelVector(q)) << seed << " " << q;
    }
  }
}

TEST(GaussJordanHelpers, RowAndColumnInterchange) {
  double M[] = {1, 2, 3, 4, 5, 6};  // 2 rows of 3
  double tmp[3];
  EXPECT_EQ(0, InterchangeRows(M, tmp, 2, 3, 0, 1));
  EXPECT_EQ((std::vector<double>{4, 5, 6, 1, 2, 3}), std::vector<double>(M, M + 6));
  EXPECT_EQ(0, InterchangeCols(M, 2, 3, 0, 2));
  EXPECT_EQ((std::vector<double>{6, 5, 4, 3, 2, 1}), std::vector<double>(M, M + 6));
}

TEST(GaussJordanHelpers, NormAndGramSchmidt) {
  double const v[] = {3.0, 4.0, 12.0};
  EXPECT_EQ(13.0, EuclidNorm(3, v));
  EXPECT_EQ(0.0, EuclidNorm(0, v));
  TestMatrix V{{2.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {1.0, 1.0, 1.0}};
  EXPECT_EQ(0, OrthNorm(V.rows(), 3, 0));
  EXPECT_EQ(0, OrthNorm(nullptr, 3, 2));
  EXPECT_EQ(1, OrthNorm(V.rows(), 3, 3));
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j)
      EXPECT_NEAR(i == j ? 1.0 : 0.0, V(i, j), 1e-15);
}

// Classical Gram-Schmidt with every sum over all entries: what OrthNorm must equal bit for bit.
void denseGramSchmidt(TestMatrix& V) {
  unsigned int const k = V.rowCount(), n = V.colCount();
  for (unsigned int i = 0; i < k; ++i) {
    std::vector<double> c(i);
    for (unsigned int j = 0; j < i; ++j) {
      double dot = 0.0;
      for (unsigned int l = 0; l < n; ++l) dot += V(j, l) * V(i, l);
      c[j] = dot;
    }
    for (unsigned int l = 0; l < n; ++l) {
      double sum = 0.0;
      for (unsigned int j = 0; j < i; ++j) sum += c[j] * V(j, l);
      V(i, l) -= sum;
    }
    double const scale = 1.0 / EuclidNorm(n, V.rows()[i]);
    for (unsigned int l = 0; l < n; ++l) V(i, l) *= scale;
  }
}

// Kernel-like vectors: a one at the vector's own position, a few neighbours (some -0.0), the
// rest zeros; `dense` fills every entry instead.
TestMatrix kernelLike(unsigned int k, unsigned int n, bool dense) {
  TestMatrix V(k, n);
  for (unsigned int i = 0; i < k; ++i)
    for (unsigned int l = 0; l < n; ++l) {
      unsigned int const own = (i * 3) % n;
      if (l == own) V(i, l) = 1.0;
      else if (dense || l == (own + 1) % n || l == (own + 5) % n) V(i, l) = std::sin(0.7 * i + 1.3 * l);
      else if (l == (own + 2) % n) V(i, l) = -0.0;
    }
  return V;
}

TEST(GaussJordanHelpers, GramSchmidtEqualsTheDenseSumsBitForBit) {
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    char const* what;
    unsigned int k, n;
    bool dense;
    double poison;  // written at (k / 2, 1) when not zero: the dense sums take over from there
    bool denseLast;  // the last vector full, with the poison at a position the others leave zero
  };
  const Case cases[] = {
      {"sparse", 12, 30, false, 0.0, false},
      {"dense", 8, 11, true, 0.0, false},
      {"one vector", 1, 5, false, 0.0, false},
      {"infinite entry", 10, 24, false, inf, false},
      {"NaN entry", 10, 24, false, std::nan(""), false},
      {"huge entry", 6, 18, false, 1e300, false},
      {"infinite entry where the others are zero", 3, 20, false, inf, true},
  };
  for (Case const& c : cases) {
    TestMatrix V = kernelLike(c.k, c.n, c.dense);
    if (c.denseLast) {
      for (unsigned int l = 0; l < c.n; ++l) V(c.k - 1, l) = 0.5 + l;
      V(c.k - 1, c.n - 1) = c.poison;
    } else if (c.poison != 0.0) {
      V(c.k / 2, 1) = c.poison;
    }
    TestMatrix expected(V);
    denseGramSchmidt(expected);
    ASSERT_EQ(1, OrthNorm(V.rows(), c.n, c.k)) << c.what;
    for (unsigned int i = 0; i < c.k; ++i)
      for (unsigned int l = 0; l < c.n; ++l) {
        double const got = V(i, l), want = expected(i, l);
        EXPECT_EQ(0, std::memcmp(&got, &want, sizeof got)) << c.what << " " << i << "," << l << ": " << got << " vs " << want;
      }
  }
}

TEST(GaussJordanHelpers, PlainAndWeightedProjection) {
  double const s = std::sqrt(0.5);
  TestMatrix B{{s, s, 0.0}};
  double const v[] = {2.0, 0.0, 5.0};
  double out[3] = {9, 9, 9};
  EXPECT_EQ(1, VectProj(out, v, B.rows(), 3, 1));
  EXPECT_NEAR(1.0, out[0], 1e-15);
  EXPECT_NEAR(1.0, out[1], 1e-15);
  EXPECT_EQ(0.0, out[2]);
  double const w[] = {1.0, 2.0, 1.0};
  EXPECT_EQ(1, VectProjWeighed(out, v, B.rows(), w, 3, 1));
  // c = (1 * s * 2) / (1 * 0.5 + 4 * 0.5) = 0.8 s
  EXPECT_NEAR(0.4, out[0], 1e-15);
  EXPECT_NEAR(0.4, out[1], 1e-15);
  EXPECT_EQ(0, VectProj(out, v, B.rows(), 3, 0));
  EXPECT_EQ(0, VectProjWeighed(out, v, B.rows(), nullptr, 3, 1));
  EXPECT_EQ(0, VectProjWeighed(out, v, B.rows(), w, 0, 1));
}

TEST(GaussJordanMemory, WorkArraysGoThroughTheHookAndAreReleased) {
  TestMatrix A{{1.0, 1.0, 0.0}, {0.0, 1.0, 1.0}};
  Solve solve(A);
  std::vector<double> b{1.0, 2.0};
  long allocations, releases;
  {
    CountingAllocator counting;
    long allocationsBefore = CountingAllocator::allocations(), releasesBefore = CountingAllocator::releases();
    solve.run(b, 3);
    allocations = CountingAllocator::allocations() - allocationsBefore;
    releases = CountingAllocator::releases() - releasesBefore;
  }
  EXPECT_GT(allocations, 0);
  EXPECT_EQ(allocations, releases);
}

}  // namespace
