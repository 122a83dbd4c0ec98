#ifndef QNT3DTYPEINDEX_H
#define QNT3DTYPEINDEX_H

#include <vector>

// The type of every slot of a context's object table, in one compact array that the records
// keep up to date as their types change. A pass over the table for some kinds reads this
// array instead of every record: a record spans four cache lines, and a large table does not
// stay in the cache, so that a pass for kinds the table does not hold, or for a few kinds
// among many, cost as much as reading the whole table.
class QNT3DTypeIndex {
public:
  QNT3DTypeIndex() = default;
  QNT3DTypeIndex(QNT3DTypeIndex const&) = delete;
  QNT3DTypeIndex& operator=(QNT3DTypeIndex const&) = delete;

  // The record of slot h (1-based) went from type "from" to type "to" (0: free).
  void retype(unsigned int h, unsigned int from, unsigned int to);
  // The type of slot h: 0 for a free slot or one beyond the table.
  unsigned int typeAt(unsigned int h) const { return h != 0 && h <= types_.size() ? types_[h - 1] : 0u; }
  // The first slot from h to last whose type shares a bit with the mask; 0 when there is none.
  unsigned int firstFrom(unsigned int h, unsigned int last, unsigned int mask) const;
  // The first free slot from 1 to last other than except; 0 when there is none.
  unsigned int firstFree(unsigned int last, unsigned int except);

private:
  std::vector<unsigned int> types_;
  // How many slots hold a type with each bit, and the bits whose count is not 0.
  unsigned int counts_[32] = {};
  unsigned int present_ = 0;
  // No slot below this one is free, so that a search for a free slot starts here and passes
  // over each occupied slot once, not once for every creation after a removal.
  unsigned int freeFrom_ = 1;
};

#endif
