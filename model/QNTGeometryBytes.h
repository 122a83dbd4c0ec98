#ifndef QNTGEOMETRYBYTES_H
#define QNTGEOMETRYBYTES_H

#include <cstddef>
#include <new>

// Room for the copies of objects and constraints of several classes that an internal geometry
// makes for itself: taken from a few growing blocks instead of one allocation each (geometries
// are copied for every part of a solve), and given back all at once. The geometry ends the
// copies made here itself, before it releases the room.
class QNTGeometryBytes {
public:
  QNTGeometryBytes() : first_(nullptr), last_(nullptr) {}
  QNTGeometryBytes(QNTGeometryBytes const&) = delete;
  QNTGeometryBytes& operator=(QNTGeometryBytes const&) = delete;
  ~QNTGeometryBytes() { release(); }

  // Size bytes aligned for any item. A failed allocation throws, or answers null, as a new of
  // the item would.
  void* take(std::size_t size) {
    size = (size + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
    if (last_ == nullptr || last_->size - last_->used < size) {
      std::size_t const next = last_ == nullptr ? FIRST_BLOCK : (2 * last_->size < LARGEST_BLOCK ? 2 * last_->size : LARGEST_BLOCK);
      if (!addBlock(next > size ? next : size)) return nullptr;
    }
    void* const place = reinterpret_cast<char*>(last_) + HEADER + last_->used;
    last_->used += size;
    return place;
  }

  void release() {
    while (first_ != nullptr) {
      Block* const next = first_->next;
      ::operator delete(first_);
      first_ = next;
    }
    last_ = nullptr;
  }

private:
  static constexpr std::size_t ALIGNMENT = alignof(std::max_align_t);
  static constexpr std::size_t FIRST_BLOCK = 1024;
  static constexpr std::size_t LARGEST_BLOCK = 32768;

  struct Block {
    Block* next;
    std::size_t size;
    std::size_t used;
  };
  static constexpr std::size_t HEADER = (sizeof(Block) + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;

  bool addBlock(std::size_t size) {
    void* const memory = ::operator new(HEADER + size);
    if (memory == nullptr) return false;
    Block* const block = static_cast<Block*>(memory);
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

  Block* first_;
  Block* last_;
};

// Whether an item was made in a geometry's room: set only by the copy made there, and never
// copied, so that a copy of such an item is an ordinary one.
class QNTGeometryBytesMark {
public:
  QNTGeometryBytesMark() : set_(false) {}
  QNTGeometryBytesMark(QNTGeometryBytesMark const&) : set_(false) {}
  QNTGeometryBytesMark& operator=(QNTGeometryBytesMark const&) { return *this; }
  bool isSet() const { return set_; }
  void set() { set_ = true; }

private:
  bool set_;
};

#endif
