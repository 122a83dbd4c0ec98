#ifndef QNTGEOMETRYBLOCKLIST_H
#define QNTGEOMETRYBLOCKLIST_H

#include <cstddef>
#include <new>

// A chain of growing blocks that a geometry's storage takes its items from, front to back,
// and frees all at once. Each block's data start aligned for any item.
class QNTGeometryBlockList {
public:
  static constexpr std::size_t ALIGNMENT = alignof(std::max_align_t);

  QNTGeometryBlockList() : first_(nullptr), last_(nullptr) {}
  QNTGeometryBlockList(QNTGeometryBlockList const&) = delete;
  QNTGeometryBlockList& operator=(QNTGeometryBlockList const&) = delete;
  ~QNTGeometryBlockList() { release([](void*, std::size_t) {}); }

  // Bytes left in the last block, and the size of the last block (0 before the first).
  std::size_t room() const { return last_ != nullptr ? last_->size - last_->used : 0; }
  std::size_t lastSize() const { return last_ != nullptr ? last_->size : 0; }

  // A new last block of size bytes. A failed allocation throws, or answers false, as the
  // allocation functions in use do.
  bool addBlock(std::size_t size) {
    Block* const block = static_cast<Block*>(::operator new(HEADER + size));
    if (block == nullptr) return false;
    block->next = nullptr;
    block->size = size;
    block->used = 0;
    if (last_ != nullptr)
      last_->next = block;
    else
      first_ = block;
    last_ = block;
    return true;
  }

  // The next size bytes of the last block, which must have the room.
  void* take(std::size_t size) {
    void* const place = data(last_) + last_->used;
    last_->used += size;
    return place;
  }

  // Gives back the last size bytes taken from the last block; null when it holds fewer.
  void* giveBack(std::size_t size) {
    if (last_ == nullptr || last_->used < size) return nullptr;
    last_->used -= size;
    return data(last_) + last_->used;
  }

  // Hands each block's used bytes to done(data, used), in the order taken, then frees it.
  template <class Done>
  void release(Done done) {
    while (first_ != nullptr) {
      Block* const next = first_->next;
      done(static_cast<void*>(data(first_)), first_->used);
      ::operator delete(first_);
      first_ = next;
    }
    last_ = nullptr;
  }
  // As release, but the first block stays, empty, for the next items.
  template <class Done>
  void empty(Done done) {
    if (first_ == nullptr) return;
    Block* const kept = first_;
    done(static_cast<void*>(data(kept)), kept->used);
    first_ = kept->next;
    release(done);
    kept->next = nullptr;
    kept->used = 0;
    first_ = last_ = kept;
  }

private:
  struct Block {
    Block* next;
    std::size_t size;
    std::size_t used;
  };
  static constexpr std::size_t HEADER = (sizeof(Block) + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;

  static char* data(Block* block) { return reinterpret_cast<char*>(block) + HEADER; }

  Block* first_;
  Block* last_;
};

#endif
