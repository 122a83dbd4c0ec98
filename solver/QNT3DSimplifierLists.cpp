/*
 * Keeps many small integer lists in one shared block, addressed through a start, count and room
 * per list. A list that outgrows its room is copied to the end of the block, and the stretch it
 * leaves is not used again.
 */
#include "solver/QNT3DSimplifierLists.h"

#include <utility>

void QNT3DSimplifierLists::init(std::vector<unsigned int> const& room) {
  heads_.resize(room.size());
  unsigned int start = 0;
  for (unsigned int i = 0; i < room.size(); ++i) {
    // Room {2, 0, 3} gives the starts 0, 2 and 2 and a block of 5 entries.
    heads_[i] = {start, 0, room[i]};
    start += room[i];
  }
  entries_.assign(start, 0);
}

void QNT3DSimplifierLists::clear() {
  std::vector<Head>().swap(heads_);
  std::vector<int>().swap(entries_);
}

void QNT3DSimplifierLists::add(unsigned int i, int value) {
  Head& head = heads_[i];
  if (head.count == head.room) {
    unsigned int const room = head.room > 0 ? 2 * head.room : 1;
    unsigned int const start = static_cast<unsigned int>(entries_.size());
    entries_.resize(start + room);
    for (unsigned int k = 0; k < head.count; ++k) entries_[start + k] = entries_[head.start + k];
    head.start = start;
    head.room = room;
  }
  entries_[head.start + head.count++] = value;
}

void QNT3DSimplifierLists::detach(unsigned int i, int value) {
  Head& head = heads_[i];
  for (unsigned int k = 0; k < head.count; ++k) {
    if (entries_[head.start + k] != value) continue;
    for (unsigned int m = k + 1; m < head.count; ++m) entries_[head.start + m - 1] = entries_[head.start + m];
    --head.count;
    return;
  }
}

// from and to must differ: otherwise each add would lengthen the list being read and the loop
// would not end.
void QNT3DSimplifierLists::moveInto(unsigned int from, unsigned int to) {
  // Read by index: growing the target may move the block.
  for (unsigned int k = 0; k < heads_[from].count; ++k) add(to, entries_[heads_[from].start + k]);
  heads_[from].count = 0;
}

void QNT3DSimplifierLists::swap(unsigned int i, unsigned int j) { std::swap(heads_[i], heads_[j]); }
