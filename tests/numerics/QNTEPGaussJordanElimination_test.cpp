#include "numerics/QNTEPGaussJordanElimination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NumericsTestSupport.h"

namespace {

constexpr double kEps = 1e-11;

std::vector<double> rightSideColumn(QNTEPGaussJordanElimination const& e) {
  std::vector<double> column;
  for (unsigned int i = 0; i < e.rows(); ++i)
    column.push_back(e.row(i)[e.variables()]);
  return column;
}

std::vector<double> matrixPart(QNTEPGaussJordanElimination const& e) {
  std::vector<double> entries;
  for (unsigned int i = 0; i < e.rows(); ++i)
    entries.insert(entries.end(), e.row(i), e.row(i) + e.variables());
  return entries;
}

// The elimination of A with b1, replayed on b2, leaves what the elimination of A with b2
// leaves (unrecorded): the same right-side column to the bit and the same matrix.
TEST(GaussJordanElimination, AReplayedRightSideIsReducedAsByANewElimination) {
  int const priorities[] = {1, 0, 0, 2, 1, 0, 10000, 0, 1};
  for (bool skipZeros : {false, true}) {
    for (int const* p : {static_cast<int const*>(nullptr), priorities}) {
      TestMatrix A = sparseTestMatrix(7, 9, 11);
      std::vector<double> b1(7), b2(7);
      for (unsigned int i = 0; i < 7; ++i) {
        b1[i] = 1.0 - 0.5 * i;
        b2[i] = i % 2 == 0 ? std::sin(2.0 * i) : -0.0;
      }
      QNTEPGaussJordanElimination replayed, fresh;
      replayed.load(A.rows(), b1.data(), 7, 9, p, p != nullptr);
      replayed.run(kEps, skipZeros, true);
      replayed.replay(b2.data());
      fresh.load(A.rows(), b2.data(), 7, 9, p, p != nullptr);
      fresh.run(kEps, skipZeros, false);
      EXPECT_TRUE(sameBits(rightSideColumn(fresh), rightSideColumn(replayed))) << skipZeros;
      EXPECT_EQ(matrixPart(fresh), matrixPart(replayed)) << skipZeros;
      EXPECT_EQ(fresh.pivotCount(), replayed.pivotCount());
      EXPECT_EQ(fresh.consistency(kEps), replayed.consistency(kEps));
    }
  }
}

// Passing over zeros changes no entry of the reduced matrix but for the sign of a zero.
TEST(GaussJordanElimination, SkippedZerosLeaveTheReducedMatrixAsItIs) {
  for (unsigned int seed = 1; seed <= 6; ++seed) {
    TestMatrix A = sparseTestMatrix(9, 12, seed);
    std::vector<double> b(9, 1.0);
    QNTEPGaussJordanElimination full, skipping;
    full.load(A.rows(), b.data(), 9, 12, nullptr, false);
    full.run(kEps, false, false);
    skipping.load(A.rows(), b.data(), 9, 12, nullptr, false);
    skipping.run(kEps, true, false);
    EXPECT_EQ(matrixPart(full), matrixPart(skipping)) << seed;
    EXPECT_TRUE(sameBits(rightSideColumn(full), rightSideColumn(skipping))) << seed;
  }
}

// One object serves matrices of any size in turn, as a new one would.
TEST(GaussJordanElimination, ItsBuffersServeOneMatrixAfterAnother) {
  TestMatrix big = sparseTestMatrix(12, 15, 7), small{{0.0, 2.0}, {3.0, 1.0}};
  std::vector<double> bBig(12, 1.0), bSmall{4.0, 5.0};
  QNTEPGaussJordanElimination reused, fresh;
  reused.load(big.rows(), bBig.data(), 12, 15, nullptr, true);
  reused.run(kEps, true, true);
  reused.load(small.rows(), bSmall.data(), 2, 2, nullptr, false);
  reused.run(kEps, false, false);
  fresh.load(small.rows(), bSmall.data(), 2, 2, nullptr, false);
  fresh.run(kEps, false, false);
  std::vector<double> x(2), y(2);
  reused.backSubstitute(x.data());
  fresh.backSubstitute(y.data());
  EXPECT_TRUE(sameBits(y, x));
  EXPECT_EQ(2u, reused.pivotCount());
  EXPECT_NEAR(1.0, x[0], 1e-15);
  EXPECT_NEAR(2.0, x[1], 1e-15);
}

}  // namespace
