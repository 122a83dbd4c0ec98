/*
 * Provides the one block behind the work arrays; it is replaced only when too small, and each
 * reserve hands its room out again, so arrays taken earlier become invalid.
 */
#include "numerics/QNTEPWorkBlock.h"

#include <cstring>
#include <new>

void QNTEPWorkBlock::reserve(Layout const& layout) {
  used_ = 0;
  std::size_t bytes = layout.bytes() == 0 ? alignof(std::max_align_t) : layout.bytes();
  if (block_ == nullptr || capacity_ < bytes) {
    release();
    block_ = static_cast<unsigned char*>(::operator new(bytes));
    capacity_ = bytes;
  }
  std::memset(block_, 0, bytes);
  zeroed_ = bytes;
}

void QNTEPWorkBlock::release() {
  ::operator delete(block_);
  block_ = nullptr;
  capacity_ = 0;
  used_ = 0;
  zeroed_ = 0;
}
