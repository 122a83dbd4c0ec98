#ifndef QNTGEOMETRYITEMBLOCKS_H
#define QNTGEOMETRYITEMBLOCKS_H

#include <cstddef>
#include <new>
#include <utility>

#include "model/QNTGeometryBlockList.h"

// The storage of the items of one class that a geometry (its rigid sets, its variables) or the
// solver context (its records) owns: they are made in a few blocks instead of one allocation
// each, since geometries are built and torn down for every part of a solve and a context
// holds a record per item of the caller's model. An item stays where it was made until
// clear(), so pointers to it hold as long as its owner keeps it. A block holds what a reserve
// asked for, else twice the last block up to a bound, so that little room is left unused.
template <class T>
class QNTGeometryItemBlocks {
  static_assert(alignof(T) <= QNTGeometryBlockList::ALIGNMENT, "blocks align for ordinary items only");

public:
  QNTGeometryItemBlocks() = default;
  QNTGeometryItemBlocks(QNTGeometryItemBlocks const&) = delete;
  QNTGeometryItemBlocks& operator=(QNTGeometryItemBlocks const&) = delete;
  ~QNTGeometryItemBlocks() { clear(); }

  // Room for count more items in one block, unless the last block has it already.
  void reserve(unsigned int count) {
    if (count > room()) blocks_.addBlock(std::size_t(count) * sizeof(T));
  }

  // A new item from the arguments. A failed allocation throws, or answers null, as a new of
  // the item would.
  template <class... Args>
  T* make(Args&&... args) {
    if (room() == 0 && !blocks_.addBlock(std::size_t(nextCapacity()) * sizeof(T))) return nullptr;
    return new (blocks_.take(sizeof(T))) T(std::forward<Args>(args)...);
  }

  // Destroys the item made last (one that could not be kept).
  void dropLast() {
    if (void* const last = blocks_.giveBack(sizeof(T))) static_cast<T*>(last)->~T();
  }

  // Destroys every item, in the order they were made, and frees the blocks.
  void clear() { blocks_.release(destroy); }
  // As clear, but the first block stays for the next items.
  void empty() { blocks_.empty(destroy); }

private:
  static void destroy(void* data, std::size_t used) {
    T* const items = static_cast<T*>(data);
    for (std::size_t i = 0; i < used / sizeof(T); ++i) items[i].~T();
  }

  static constexpr unsigned int FIRST_CAPACITY = 4;
  static constexpr unsigned int LARGEST_CAPACITY = 256;

  unsigned int room() const { return static_cast<unsigned int>(blocks_.room() / sizeof(T)); }

  unsigned int nextCapacity() const {
    unsigned int const last = static_cast<unsigned int>(blocks_.lastSize() / sizeof(T));
    if (last == 0) return FIRST_CAPACITY;
    unsigned int const doubled = 2 * last;
    return doubled < LARGEST_CAPACITY ? doubled : LARGEST_CAPACITY;
  }

  QNTGeometryBlockList blocks_;
};

#endif
