#ifndef QNTGEOMETRYITEMBLOCKS_H
#define QNTGEOMETRYITEMBLOCKS_H

#include <cstddef>
#include <new>
#include <utility>

// The storage of the items of one class that a geometry (its rigid sets, its variables) or the
// solver context (its records) owns: they are made in a few blocks instead of one allocation
// each, since geometries are built and torn down for every part of a solve and a context
// holds a record per item of the caller's model. An item stays where it was made until
// clear(), so pointers to it hold as long as its owner keeps it. A block holds what a reserve asked for, else
// twice the last block up to a bound, so that little room is left unused.
template <class T>
class QNTGeometryItemBlocks {
public:
  QNTGeometryItemBlocks() : first_(nullptr), last_(nullptr) {}
  QNTGeometryItemBlocks(QNTGeometryItemBlocks const&) = delete;
  QNTGeometryItemBlocks& operator=(QNTGeometryItemBlocks const&) = delete;
  ~QNTGeometryItemBlocks() { clear(); }

  // Room for count more items in one block, unless the last block has it already.
  void reserve(unsigned int count) {
    if (count > room()) addBlock(count);
  }

  // A new item from the arguments. A failed allocation throws, or answers null, as a new of
  // the item would.
  template <class... Args>
  T* make(Args&&... args) {
    if (room() == 0 && !addBlock(nextCapacity())) return nullptr;
    T* item = new (last_->items() + last_->used) T(std::forward<Args>(args)...);
    ++last_->used;
    return item;
  }

  // Destroys the item made last (one that could not be kept).
  void dropLast() {
    if (last_ == nullptr || last_->used == 0) return;
    --last_->used;
    last_->items()[last_->used].~T();
  }

  // Destroys every item, in the order they were made, and frees the blocks.
  void clear() {
    while (first_ != nullptr) {
      Block* const next = first_->next;
      for (unsigned int i = 0; i < first_->used; ++i) first_->items()[i].~T();
      ::operator delete(first_);
      first_ = next;
    }
    last_ = nullptr;
  }

private:
  static constexpr unsigned int FIRST_CAPACITY = 4;
  static constexpr unsigned int LARGEST_CAPACITY = 256;

  struct Block {
    Block* next;
    unsigned int capacity;
    unsigned int used;
    T* items() { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + HEADER); }
  };
  // The items start after the header, aligned for T.
  static constexpr std::size_t HEADER = (sizeof(Block) + alignof(T) - 1) / alignof(T) * alignof(T);

  unsigned int room() const { return last_ != nullptr ? last_->capacity - last_->used : 0; }

  unsigned int nextCapacity() const {
    if (last_ == nullptr) return FIRST_CAPACITY;
    unsigned int const doubled = 2 * last_->capacity;
    return doubled < LARGEST_CAPACITY ? doubled : LARGEST_CAPACITY;
  }

  bool addBlock(unsigned int capacity) {
    void* memory = ::operator new(HEADER + std::size_t(capacity) * sizeof(T));
    if (memory == nullptr) return false;
    Block* const block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->capacity = capacity;
    block->used = 0;
    if (last_ != nullptr)
      last_->next = block;
    else
      first_ = block;
    last_ = block;
    return true;
  }

  Block* first_;
  Block* last_;
};

#endif
