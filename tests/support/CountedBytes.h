#ifndef COUNTEDBYTES_H
#define COUNTEDBYTES_H

#include <cstdlib>

#include "foundation/QNTEPMemoryAllocator.h"

// Counts the bytes obtained through the allocation hook while alive (one at a time: the hook
// is process-wide).
class CountedBytes {
public:
  CountedBytes() {
    bytes = 0;
    QNTEPMemoryAllocator::setFunctions({count, std::free});
  }
  ~CountedBytes() { QNTEPMemoryAllocator::setFunctions({nullptr, nullptr}); }
  CountedBytes(CountedBytes const&) = delete;
  CountedBytes& operator=(CountedBytes const&) = delete;
  static inline unsigned long bytes = 0;

private:
  static void* count(unsigned long size) {
    bytes += size;
    return std::malloc(size);
  }
};

#endif
