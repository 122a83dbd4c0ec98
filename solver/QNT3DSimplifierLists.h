#ifndef QNT3DSIMPLIFIERLISTS_H
#define QNT3DSIMPLIFIERLISTS_H

#include <vector>

// The simplifier's lists of constraint indices by object, all in one block: list i holds
// count(i) entries from its start on, with room for more after them. A list that outgrows its
// room moves to the end of the block with twice the room, so that filling and merging cost
// as many copies as entries, without an allocation per object. Out of memory throws.
class QNT3DSimplifierLists {
public:
  // n empty lists, list i with room for room[i] entries.
  void init(std::vector<unsigned int> const& room);
  void clear();

  unsigned int count(unsigned int i) const { return heads_[i].count; }
  int at(unsigned int i, unsigned int k) const { return entries_[heads_[i].start + k]; }
  void add(unsigned int i, int value);
  // Removes the first entry equal to value, keeping the order of the others.
  void detach(unsigned int i, int value);
  // Appends the entries of list from to list to, in order, and empties from.
  void moveInto(unsigned int from, unsigned int to);
  // The two lists trade places: each object keeps the other's entries.
  void swap(unsigned int i, unsigned int j);

private:
  struct Head {
    unsigned int start;
    unsigned int count;
    unsigned int room;
  };
  std::vector<Head> heads_;
  std::vector<int> entries_;
};

#endif
