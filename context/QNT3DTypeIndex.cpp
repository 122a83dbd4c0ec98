/*
 * Records each slot's type together with a count per type bit, which lets a search for kinds the
 * table lacks end without a scan. The counts stay right only if retype is told the type the slot
 * really holds, since they are lowered by "from" unchecked.
 */
#include "context/QNT3DTypeIndex.h"

#include <cstddef>

void QNT3DTypeIndex::retype(unsigned int h, unsigned int from, unsigned int to) {
  if (h == 0 || from == to) return;
  if (to == 0 && h < freeFrom_) freeFrom_ = h;
  if (h > types_.size()) {
    if (to == 0) return;
    // Doubling from 16 keeps regrowth rare: slot 40 takes an empty array to 64 entries.
    std::size_t size = types_.size() < 16 ? 16 : types_.size();
    while (size < h) size *= 2;
    types_.resize(size, 0u);
  }
  types_[h - 1] = to;
  for (unsigned int bits = from; bits != 0; bits &= bits - 1) {
    unsigned int const bit = static_cast<unsigned int>(__builtin_ctz(bits));
    if (--counts_[bit] == 0) present_ &= ~(1u << bit);
  }
  for (unsigned int bits = to; bits != 0; bits &= bits - 1) {
    unsigned int const bit = static_cast<unsigned int>(__builtin_ctz(bits));
    if (counts_[bit]++ == 0) present_ |= 1u << bit;
  }
}

unsigned int QNT3DTypeIndex::firstFrom(unsigned int h, unsigned int last, unsigned int mask) const {
  if ((present_ & mask) == 0 || h == 0) return 0;
  std::size_t const end = last < types_.size() ? last : types_.size();
  for (std::size_t k = h - 1; k < end; ++k)
    if ((types_[k] & mask) != 0) return static_cast<unsigned int>(k + 1);
  return 0;
}

unsigned int QNT3DTypeIndex::firstFree(unsigned int last, unsigned int except) {
  unsigned int k = freeFrom_;
  while (k <= last && typeAt(k) != 0) ++k;
  // Stored before except is considered: an excluded slot is still free and must stay within later
  // searches.
  freeFrom_ = k;
  if (k != except) return k <= last ? k : 0;
  for (++k; k <= last; ++k)
    if (typeAt(k) == 0) return k;
  return 0;
}
