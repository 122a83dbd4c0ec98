/*
 * Checks that new, delete and the allocator's own allocate and deallocate go through the installed
 * pair of functions, and that a half-filled pair or a null block ends the process with a fixed
 * message. The pair is shared state in _functions, so the fixture empties it after each test and
 * the next one starts from the default pair. The counting functions pass on to malloc and free, so
 * the blocks they hand out are real.
 */
#include "foundation/QNTEPMemoryAllocator.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The counters run on from test to test without a reset, so a test notes their values first and
// compares differences.
int allocations = 0;
int releases = 0;

void* countingAllocate(unsigned long size) {
  ++allocations;
  return std::malloc(size);
}
void countingDeallocate(void* block) {
  ++releases;
  std::free(block);
}
void* nullAllocate(unsigned long) { return nullptr; }

// Restores the default pair whatever a test installed.
class AllocatorTest : public ::testing::Test {
protected:
  // Writes the member directly, so restoring does not depend on what setFunctions accepts.
  void TearDown() override { QNTEPMemoryAllocator::_functions = QNTEPMemoryAllocator::FunctionSet(nullptr, nullptr); }
};

TEST_F(AllocatorTest, InstalledPairServesNewAndDeleteOfEveryForm) {
  ASSERT_TRUE(QNTEPMemoryAllocator::setFunctions({countingAllocate, countingDeallocate}));
  // Noted only after the pair is installed, so that the two differences cover just the scalar and
  // the array below.
  int allocationsBefore = allocations, releasesBefore = releases;
  int* scalar = new int(3);
  double* array = new double[4];
  delete scalar;
  delete[] array;
  EXPECT_EQ(allocations - allocationsBefore, 2);
  EXPECT_EQ(releases - releasesBefore, 2);
}

TEST_F(AllocatorTest, DeleteOfNullCallsNothing) {
  ASSERT_TRUE(QNTEPMemoryAllocator::setFunctions({countingAllocate, countingDeallocate}));
  int releasesBefore = releases;
  int* none = nullptr;
  delete none;
  delete[] none;
  QNTEPMemoryAllocator::deallocate(nullptr);
  EXPECT_EQ(releases, releasesBefore);
}

TEST_F(AllocatorTest, SetterRefusesAHalfSet) {
  EXPECT_FALSE(QNTEPMemoryAllocator::setFunctions({countingAllocate, nullptr}));
  EXPECT_FALSE(QNTEPMemoryAllocator::setFunctions({nullptr, countingDeallocate}));
  // A refused set must leave nothing behind: both members are still null from the fixture's reset,
  // not half replaced.
  EXPECT_EQ(QNTEPMemoryAllocator::_functions.allocate, nullptr);
  EXPECT_EQ(QNTEPMemoryAllocator::_functions.deallocate, nullptr);
  EXPECT_TRUE(QNTEPMemoryAllocator::setFunctions({nullptr, nullptr}));
}

TEST_F(AllocatorTest, EmptySetSelectsTheDefaultPair) {
  QNTEPMemoryAllocator::FunctionSet& selected = QNTEPMemoryAllocator::getFunctions();
  EXPECT_NE(selected.allocate, nullptr);
  EXPECT_NE(selected.deallocate, nullptr);
  // The default pair lives in another object, so _functions stays empty while the defaults are in
  // use.
  EXPECT_NE(&selected, &QNTEPMemoryAllocator::_functions);
  void* block = QNTEPMemoryAllocator::allocate(16);
  EXPECT_NE(block, nullptr);
  QNTEPMemoryAllocator::deallocate(block);
}

using AllocatorDeathTest = AllocatorTest;

TEST_F(AllocatorDeathTest, OnlyAnAllocateFunctionStopsAtLine37) {
  // EXPECT_DEATH runs the block in a child process, so the half set does not reach this one. It is
  // assigned directly because setFunctions refuses such a set.
  EXPECT_DEATH(
      {
        QNTEPMemoryAllocator::_functions = QNTEPMemoryAllocator::FunctionSet(countingAllocate, nullptr);
        QNTEPMemoryAllocator::allocate(8);
      },
      "^QNTEPMemoryAllocator:37: failed assertion `_functions\\.deallocate'\n$");
}

TEST_F(AllocatorDeathTest, OnlyADeallocateFunctionStopsAtLine36OnRelease) {
  // The block released is null, yet the process stops: the pair is checked before null is let
  // through.
  EXPECT_DEATH(
      {
        QNTEPMemoryAllocator::_functions = QNTEPMemoryAllocator::FunctionSet(nullptr, countingDeallocate);
        QNTEPMemoryAllocator::deallocate(nullptr);
      },
      "^QNTEPMemoryAllocator:36: failed assertion `_functions\\.allocate'\n$");
}

TEST_F(AllocatorDeathTest, InstalledAllocateReturningNullStopsAtLine67) {
  // Both functions are set here, so the check of the pair passes and it is the null result that
  // stops the process.
  EXPECT_DEATH(
      {
        QNTEPMemoryAllocator::_functions = QNTEPMemoryAllocator::FunctionSet(nullAllocate, countingDeallocate);
        QNTEPMemoryAllocator::allocate(8);
      },
      "^QNTEPMemoryAllocator:67: failed assertion `retvalue'\n$");
}

TEST_F(AllocatorDeathTest, ExhaustedMallocStopsAtLine18) {
  // Far beyond any address space: malloc answers null (the sanitizer build is told to as well,
  // and prints a warning line of its own before ours).
  EXPECT_DEATH(QNTEPMemoryAllocator::allocate(~0ul >> 1),
               "(^|\n)QNTEPMemoryAllocator:18: failed assertion `retvalue'\n$");
}

}  // namespace
