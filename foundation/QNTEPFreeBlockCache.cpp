/*
 * Empties a thread's kept blocks at its end, through a thread-local object that the first block
 * kept brings into being.
 */
#include "foundation/QNTEPFreeBlockCache.h"

#include <cstdlib>

// Frees the thread's kept blocks when the thread ends.
struct QNTEPFreeBlockCache::Drain {
  ~Drain() { freeAll(); }
};

void QNTEPFreeBlockCache::freeAll() {
  lists_.draining = true;
  for (unsigned int i = 0; i < kLists; ++i)
    while (FreeBlock* block = lists_.head[i]) {
      // The link lies inside the block, so it is read before free.
      lists_.head[i] = block->next;
      std::free(block);
    }
}

bool QNTEPFreeBlockCache::keepFirst(FreeBlock* block, unsigned int list) {
  if (lists_.draining)
    return false;
  static thread_local Drain drain;
  (void)drain;
  lists_.watched = true;
  push(block, list);
  return true;
}
