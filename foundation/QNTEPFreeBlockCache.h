#ifndef QNTEPFREEBLOCKCACHE_H
#define QNTEPFREEBLOCKCACHE_H

#include <malloc.h>

// Small blocks freed by the default allocation pair, kept per thread for the next request of
// the same size. A solve makes and drops hundreds of small blocks of a few sizes; serving them
// again from a list costs a few instructions, where malloc and free cost about a hundred
// and send their small bins through consolidation at every larger request.
//
// Blocks stay whole malloc blocks: a kept block is handed out as malloc gave it, and a block
// is put in its list by the size malloc reports for it. So a block may be released by an
// installed pair built on free, and a block from such a pair may come back here. Each list
// holds at most 64 KB; a thread's lists are freed when it ends.
//
// take and keep are inline: they run at nearly every allocation and release of the core, where
// a call of their own cost as much as their work.
class QNTEPFreeBlockCache {
public:
  // A kept block with room for `size` bytes, or null when there is none.
  static void* take(unsigned long size) {
    if (size > kLargestChunk - kOverhead)
      return nullptr;
    unsigned int const list = static_cast<unsigned int>(chunkFor(size) / kStep);
    FreeBlock* block = lists_.head[list];
    if (block == nullptr)
      return nullptr;
    lists_.head[list] = block->next;
    --lists_.count[list];
    return block;
  }

  // True when `block` (from malloc) was kept; false when the caller must free it.
  static bool keep(void* block) {
    unsigned long const chunk = malloc_usable_size(block) + kOverhead;
    if (chunk > kLargestChunk || chunk % kStep != 0)
      return false;
    unsigned int const list = static_cast<unsigned int>(chunk / kStep);
    if ((lists_.count[list] + 1ul) * chunk > kBytesPerList)
      return false;
    FreeBlock* kept = static_cast<FreeBlock*>(block);
    if (!lists_.watched || lists_.draining)
      return keepFirst(kept, list);
    push(kept, list);
    return true;
  }

  QNTEPFreeBlockCache() = delete;

private:
  // malloc's chunks grow in steps of 16 bytes and give 8 bytes less than their size to the
  // caller; a request of s bytes gets a chunk of max(32, (s + 8 + 15) & ~15) bytes.
  static constexpr unsigned long kStep = 16;
  static constexpr unsigned long kOverhead = 8;
  static constexpr unsigned long kSmallestChunk = 32;
  static constexpr unsigned long kLargestChunk = 1024;
  static constexpr unsigned int kLists = kLargestChunk / kStep + 1;
  static constexpr unsigned long kBytesPerList = 64 * 1024;

  struct FreeBlock {
    FreeBlock* next;
  };

  // Trivial and constant-initialised, so it is zero before any allocation of the thread and
  // is reached without a guard.
  struct FreeLists {
    FreeBlock* head[kLists];
    unsigned short count[kLists];
    bool draining;  // set while and after the thread's lists are freed: blocks go to free
    bool watched;   // the thread's drain is registered
  };

  static unsigned long chunkFor(unsigned long size) {
    unsigned long const chunk = (size + kOverhead + kStep - 1) & ~(kStep - 1);
    return chunk < kSmallestChunk ? kSmallestChunk : chunk;
  }

  static void push(FreeBlock* block, unsigned int list) {
    block->next = lists_.head[list];
    lists_.head[list] = block;
    ++lists_.count[list];
  }

  // keep for a thread whose drain is not registered yet (registers it) or has run (refuses).
  // Out of line, so that keep holds no more than the block across its one call.
  static bool keepFirst(FreeBlock* block, unsigned int list);
  static void freeAll();
  struct Drain;

  static inline thread_local FreeLists lists_{};
};

#endif
