#ifndef QNTGEOMETRYBYTES_H
#define QNTGEOMETRYBYTES_H

#include <cstddef>

#include "model/QNTGeometryBlockList.h"

// Room for the copies of objects and constraints of several classes that an internal geometry
// makes for itself: taken from a few growing blocks instead of one allocation each (geometries
// are copied for every part of a solve), and given back all at once. The geometry ends the
// copies made here itself, before it releases the room.
class QNTGeometryBytes {
public:
  QNTGeometryBytes() = default;
  QNTGeometryBytes(QNTGeometryBytes const&) = delete;
  QNTGeometryBytes& operator=(QNTGeometryBytes const&) = delete;

  // Size bytes aligned for any item. A failed allocation throws, or answers null, as a new of
  // the item would.
  void* take(std::size_t size) {
    size = (size + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
    if (blocks_.room() < size) {
      std::size_t const last = blocks_.lastSize();
      std::size_t const next = last == 0 ? FIRST_BLOCK : (2 * last < LARGEST_BLOCK ? 2 * last : LARGEST_BLOCK);
      if (!blocks_.addBlock(next > size ? next : size)) return nullptr;
    }
    return blocks_.take(size);
  }

  void release() {
    blocks_.release([](void*, std::size_t) {});
  }
  // As release, but the first block stays for the next items.
  void empty() {
    blocks_.empty([](void*, std::size_t) {});
  }

private:
  static constexpr std::size_t ALIGNMENT = QNTGeometryBlockList::ALIGNMENT;
  // With the block list's header and malloc's own 8 bytes, the first block stays a size that
  // the allocation hook keeps for reuse (chunks up to 1 KB): the room of a small geometry, made
  // and dropped for every part of a solve, then costs no call into malloc and free.
  static constexpr std::size_t FIRST_BLOCK = 976;
  static constexpr std::size_t LARGEST_BLOCK = 32768;

  QNTGeometryBlockList blocks_;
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
