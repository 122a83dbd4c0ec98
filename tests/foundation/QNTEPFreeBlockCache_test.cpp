#include "foundation/QNTEPFreeBlockCache.h"
#include "foundation/QNTEPMemoryAllocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <thread>
#include <vector>

namespace {

// The address sanitizer reports other usable sizes and gets malloc and free alone.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kPlainMalloc = true;
#else
constexpr bool kPlainMalloc = false;
#endif

class FreeBlockCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (kPlainMalloc)
      GTEST_SKIP() << "freed blocks are not kept under the address sanitizer";
  }
  // Empties this thread's list for `size`, so that a test sees only its own blocks.
  static void drainList(unsigned long size) {
    while (void* block = QNTEPFreeBlockCache::take(size))
      std::free(block);
  }
};

TEST_F(FreeBlockCacheTest, AKeptBlockServesEveryRequestOfItsSizeWithRoomEnough) {
  for (unsigned long size = 1; size <= 1016; size += 7) {
    drainList(size);
    void* block = std::malloc(size);
    ASSERT_TRUE(QNTEPFreeBlockCache::keep(block)) << size;
    void* again = QNTEPFreeBlockCache::take(size);
    ASSERT_EQ(again, block) << size;
    EXPECT_GE(malloc_usable_size(again), size);
    std::memset(again, 0xA5, size);
    std::free(again);
  }
}

TEST_F(FreeBlockCacheTest, LargeBlocksAndFullListsGoBackToFree) {
  void* large = std::malloc(4096);
  EXPECT_FALSE(QNTEPFreeBlockCache::keep(large));
  std::free(large);
  EXPECT_EQ(QNTEPFreeBlockCache::take(4096), nullptr);

  // malloc may hand out a chunk larger than asked, which goes to its own list: count what the
  // list of 200 bytes gives back.
  drainList(200);
  unsigned int refused = 0;
  for (unsigned int i = 0; i < 2000; ++i) {
    void* block = std::malloc(200);
    if (!QNTEPFreeBlockCache::keep(block)) {
      ++refused;
      std::free(block);
    }
  }
  unsigned int given = 0;
  while (void* block = QNTEPFreeBlockCache::take(200)) {
    ++given;
    std::free(block);
  }
  EXPECT_GT(refused, 0u);
  EXPECT_GT(given, 0u);
  EXPECT_LE(given * 208u, 64u * 1024u);
}

// A thread's kept blocks are released when it ends: memory in use comes back to where it was.
TEST_F(FreeBlockCacheTest, AnEndingThreadReleasesItsBlocks) {
  size_t const before = mallinfo2().uordblks;
  std::thread worker([] {
    std::vector<void*> blocks;
    for (int i = 0; i < 300; ++i)
      blocks.push_back(QNTEPMemoryAllocator::allocate(100));
    for (void* block : blocks)
      QNTEPMemoryAllocator::deallocate(block);
  });
  worker.join();
  EXPECT_LT(mallinfo2().uordblks, before + 300 * 100 / 2);
}

// Default blocks are plain malloc blocks, so a pair built on free may release them.
TEST_F(FreeBlockCacheTest, AnInstalledPairReleasesDefaultBlocks) {
  std::vector<int*> values;
  for (int i = 0; i < 50; ++i)
    values.push_back(new int(i));
  ASSERT_TRUE(QNTEPMemoryAllocator::setFunctions({[](unsigned long size) { return std::malloc(size); },
                                                  [](void* block) { std::free(block); }}));
  for (int* value : values)
    delete value;
  EXPECT_TRUE(QNTEPMemoryAllocator::setFunctions({nullptr, nullptr}));
}

}  // namespace
