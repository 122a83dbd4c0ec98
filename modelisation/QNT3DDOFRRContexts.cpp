#include "modelisation/QNT3DDOFRRContexts.h"

#include <new>

QNT3DDOFRRContexts::QNT3DDOFRRContexts(unsigned int n) : firstBlock_(n + 1) {
  // n + 1 cannot be 0 unless n wrapped: one growth step then serves as the first block.
  if (firstBlock_ == 0) firstBlock_ = growthStep;
}

QNT3DDOFRRContexts::~QNT3DDOFRRContexts() {
  for (QNT3DDOFRRContext* block : blocks_) delete[] block;
}

unsigned int QNT3DDOFRRContexts::capacity() const {
  if (blocks_.empty()) return 0;
  return firstBlock_ + static_cast<unsigned int>(blocks_.size() - 1) * growthStep;
}

QNT3DDOFRRContext* QNT3DDOFRRContexts::slot(unsigned int i) const {
  if (i < firstBlock_) return &blocks_[0][i];
  unsigned int const k = i - firstBlock_;
  return &blocks_[1 + k / growthStep][k % growthStep];
}

bool QNT3DDOFRRContexts::add(QNT3DDOFRRContext const& context) {
  if (count_ == capacity()) {
    unsigned int const size = blocks_.empty() ? firstBlock_ : growthStep;
    QNT3DDOFRRContext* block = new (std::nothrow) QNT3DDOFRRContext[size];
    if (block == nullptr) return false;
    try {
      blocks_.push_back(block);
    } catch (std::bad_alloc const&) {
      delete[] block;
      return false;
    }
  }
  *slot(count_) = context;
  ++count_;
  return true;
}

void QNT3DDOFRRContexts::removeLast() {
  if (count_ == 0) return;
  --count_;
  // The slot drops its equations now rather than when it is reused or destroyed.
  QNT3DDOFRRContext const blank;
  *slot(count_) = blank;
}
