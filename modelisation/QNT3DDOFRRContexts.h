#ifndef QNT3DDOFRRCONTEXTS_H
#define QNT3DDOFRRCONTEXTS_H

#include <vector>

#include "modelisation/QNT3DDOFRRContext.h"

// The reduced model's contexts, one per black-box equation. Every equation keeps the address of
// its context, so a context never moves once appended: the room asked for at construction comes
// as one block and growth adds further blocks instead of moving the elements.
class QNT3DDOFRRContexts {
public:
  static unsigned int const growthStep = 30;

  // Room for n + 1 contexts before the first growth.
  explicit QNT3DDOFRRContexts(unsigned int n);
  QNT3DDOFRRContexts(QNT3DDOFRRContexts const&) = delete;
  QNT3DDOFRRContexts& operator=(QNT3DDOFRRContexts const&) = delete;
  // Destroys every context, and with them their equations.
  ~QNT3DDOFRRContexts();

  // Appends a copy; false when no room can be made.
  bool add(QNT3DDOFRRContext const& context);
  // Takes the last context back (a failed installation), resetting its slot.
  void removeLast();
  unsigned int count() const { return count_; }
  // Unchecked: i < count().
  QNT3DDOFRRContext& operator[](unsigned int i) { return *slot(i); }
  QNT3DDOFRRContext const& operator[](unsigned int i) const { return *slot(i); }
  // Null when empty.
  QNT3DDOFRRContext* last() { return count_ == 0 ? nullptr : slot(count_ - 1); }

private:
  QNT3DDOFRRContext* slot(unsigned int i) const;
  unsigned int capacity() const;

  unsigned int firstBlock_;
  std::vector<QNT3DDOFRRContext*> blocks_;
  unsigned int count_ = 0;
};

#endif
