#include "numerics/QNTEPWorkBlock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "NumericsTestSupport.h"

namespace {

bool aligned(void const* p) { return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0; }

QNTEPWorkBlock::Layout layoutOf(unsigned int n) {
  QNTEPWorkBlock::Layout layout;
  layout.add<double>(n, 2).add<unsigned char>(n).addMatrix(n, n);
  return layout;
}

// The arrays of one layout: zeroed (also when the block is reused), aligned for any type, apart
// from each other; none once the room is used up.
TEST(QNTEPWorkBlock, ArraysAreZeroedAlignedAndApart) {
  QNTEPWorkBlock block;
  for (unsigned int n : {3u, 1u, 0u}) {
    block.reserve(layoutOf(n));
    double* a = block.take<double>(n);
    double* b = block.take<double>(n);
    unsigned char* flags = block.take<unsigned char>(n);
    double** matrix = block.takeMatrix(n, n);
    ASSERT_TRUE(a != nullptr && b != nullptr && flags != nullptr && matrix != nullptr) << "n = " << n;
    EXPECT_TRUE(aligned(a) && aligned(b) && aligned(flags) && aligned(matrix));
    EXPECT_TRUE(a < b && static_cast<void*>(b) < flags) << "arrays of no values are still apart";
    for (unsigned int i = 0; i < n; ++i) {
      EXPECT_EQ(0.0, a[i]);
      EXPECT_EQ(0.0, b[i]);
      EXPECT_EQ(0, flags[i]);
      for (unsigned int j = 0; j < n; ++j)
        EXPECT_EQ(0.0, matrix[i][j]);
      a[i] = b[i] = 1.0;  // dirty, for the next round's zeroes
      flags[i] = 1;
      for (unsigned int j = 0; j < n; ++j)
        matrix[i][j] = 1.0;
    }
  }
  QNTEPWorkBlock fresh;
  fresh.reserve(layoutOf(2));
  fresh.take<double>(2);
  fresh.take<double>(2);
  fresh.take<unsigned char>(2);
  EXPECT_NE(nullptr, fresh.takeMatrix(2, 2));
  EXPECT_EQ(nullptr, fresh.take<double>(1)) << "the room is used up";
}

// An array taken past the reserved layout, from the room a larger earlier layout left, is
// zeroed too: the block is cleared only as far as the layout reaches.
TEST(QNTEPWorkBlock, ArraysPastTheLayoutAreZeroedToo) {
  QNTEPWorkBlock block;
  block.reserve(layoutOf(4));
  double* wide = block.take<double>(24);
  ASSERT_NE(nullptr, wide);
  for (unsigned int i = 0; i < 24; ++i)
    wide[i] = 1.0;
  QNTEPWorkBlock::Layout small;
  small.add<double>(1);
  block.reserve(small);
  EXPECT_EQ(0.0, block.take<double>(1)[0]);
  double* beyond = block.take<double>(16);
  ASSERT_NE(nullptr, beyond);
  for (unsigned int i = 0; i < 16; ++i)
    EXPECT_EQ(0.0, beyond[i]) << i;
}

// A block is allocated once for the largest layout so far and given back through the hook.
TEST(QNTEPWorkBlock, ReservationsThatFitAllocateNothing) {
  long allocations, releases;
  {
    CountingAllocator counting;
    long const allocationsBefore = CountingAllocator::allocations(), releasesBefore = CountingAllocator::releases();
    {
      QNTEPWorkBlock block;
      block.reserve(layoutOf(4));
      block.reserve(layoutOf(4));
      block.reserve(layoutOf(2));
      EXPECT_EQ(1, CountingAllocator::allocations() - allocationsBefore);
      block.reserve(layoutOf(5));
      EXPECT_EQ(2, CountingAllocator::allocations() - allocationsBefore);
      EXPECT_EQ(1, CountingAllocator::releases() - releasesBefore);
    }
    allocations = CountingAllocator::allocations() - allocationsBefore;
    releases = CountingAllocator::releases() - releasesBefore;
  }
  EXPECT_EQ(2, allocations);
  EXPECT_EQ(allocations, releases);
}

}  // namespace
