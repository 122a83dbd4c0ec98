#ifndef QNT3DSIGNEDCLASSES_H
#define QNT3DSIGNEDCLASSES_H

#include <vector>

// Classes of items (objects joined by coincidences or parallelisms, rigid sets merged into one
// another), each item carrying the sign of its direction relative to its class's label: +1 the
// same way, -1 the opposite way. A forest whose paths are shortened on every look-up, so that
// joining and asking stay cheap on large models; no look-up recurses.
class QNT3DSignedClasses {
public:
  // n items, each its own class with sign +1; false when the room cannot be had.
  bool init(unsigned int n);
  void clear();
  unsigned int count() const { return static_cast<unsigned int>(parent_.size()); }

  // The label of i's class; sign receives i's direction relative to the label.
  unsigned int find(unsigned int i, int& sign);
  unsigned int find(unsigned int i);
  int sign(unsigned int i);
  // The label from becomes a member of label to's class, its direction s times to's. Both must
  // be labels (find(x) == x) and differ.
  void attach(unsigned int from, unsigned int to, int s);
  // Joins the classes of a and b so that a's direction is s times b's; the smaller label stays.
  // False when they were in one class already.
  bool join(unsigned int a, unsigned int b, int s);
  // The same without a known relation: the larger label's class keeps its signs, now read
  // against the smaller label.
  bool joinKeepingSigns(unsigned int a, unsigned int b);

private:
  std::vector<unsigned int> parent_;
  // Relative to the parent.
  std::vector<signed char> sign_;
};

#endif
