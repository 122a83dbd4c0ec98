#ifndef CVECTORIMP_H
#define CVECTORIMP_H

#include "foundation/CVectorImpBody.h"

// The value vector: a growable array that keeps its elements by value, in contiguous slots
// obtained with the array new. Results are 1 for success and 0 for failure, a search that finds
// nothing answers the capacity + 1, and indices and iteration ranges are not checked: keeping
// them within the capacity (and within the count to read elements) is the caller's obligation.
//
// Growth doubles the capacity (growth factor 1.0) or adds the step (factor 0.0, with a non-zero
// step). With the raw-copy flag set, elements that can be copied as bytes are copied and moved
// in blocks; otherwise one by one through the element's assignment. Removals and Flush destroy
// nothing: vacated slots keep stale copies until they are reused or the vector goes.
//
// T needs a default constructor, assignment and operator==. An argument of Add or AddAt may
// refer to an element of the same vector: it is copied before growth or a shift could move it.
//
// A member for an element type is a thin named class, so that it can be forward-declared:
//   class CVectorImp_ConInfo : public CVectorImp<ConInfo> {
//   public:
//     using CVectorImp<ConInfo>::CVectorImp;
//   };
// (the implicit default and copy constructors and assignment forward to the template's).
template <class T>
class CVectorImp : public CVectorImpBody<T, CVectorImp<T> > {
  typedef CVectorImpBody<T, CVectorImp<T> > Body;

public:
  using typename Body::ForEachFunction;
  using typename Body::TestFunction;

  CVectorImp() {}

  // n + 1 slots; step d > 0 grows by the step, d = 0 doubles.
  CVectorImp(unsigned int n, unsigned int d, int raw) : Body(n, d, raw) {}

  CVectorImp(CVectorImp const&) = default;
  CVectorImp& operator=(CVectorImp const&) = default;

  virtual ~CVectorImp() {}

  virtual int Good() { return good_; }
  virtual int Good() const { return good_; }

  virtual int Add(T const& v) {
    return this->putStable(v, [this](T const& stable) { return append(stable); });
  }

  // Inserts at i, also beyond the count: the slots between the old count and i become elements
  // unwritten (zero for plain types, default-constructed for class types, or stale copies).
  virtual int AddAt(T const& v, unsigned int i) { return this->addAt(v, i); }

  virtual int Detach(T const& v) { return DetachAt(Find(v), 1); }

  virtual int DetachAt(unsigned int i, unsigned int n) { return this->detachAt(i, n); }

  virtual int IsEmpty() const { return count_ == 0 ? 1 : 0; }

  virtual void Flush() { count_ = 0; }

  virtual unsigned int Find(T const& v) const {
    for (unsigned int i = 0; i < count_; ++i)
      if (storage_[i] == v) return i;
    return capacity_ + 1;
  }

  virtual unsigned int Top() const { return count_; }
  virtual unsigned int Count() const { return count_; }
  virtual unsigned int GetDelta() const { return step_; }

  virtual void ForEach(ForEachFunction f, void* data) { ForEach(f, data, 0, Count()); }
  virtual void ForEach(ForEachFunction f, void* data, unsigned int from, unsigned int to) {
    this->forEach(f, data, from, to);
  }

  virtual T* FirstThat(TestFunction f, void* data, unsigned int from, unsigned int to) const {
    return this->firstThat(f, data, from, to);
  }
  virtual T* FirstThat(TestFunction f, void* data) const { return FirstThat(f, data, 0, Count()); }

  // Visits the whole range, also after a match, and answers the last match.
  virtual T* LastThat(TestFunction f, void* data, unsigned int from, unsigned int to) const {
    return this->lastThat(f, data, from, to);
  }
  virtual T* LastThat(TestFunction f, void* data) const { return LastThat(f, data, 0, Count()); }

  using Body::operator[];
  T& operator[](unsigned int i) { return storage_[i]; }

protected:
  using Body::storage_;
  using Body::capacity_;
  using Body::count_;
  using Body::step_;
  using Body::good_;

private:
  int append(T const& v) {
    if (count_ >= capacity_ && !this->Resize(count_ + 1)) return 0;
    storage_[count_] = v;
    ++count_;
    return 1;
  }
};

#endif
