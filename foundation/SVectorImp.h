#ifndef SVECTORIMP_H
#define SVECTORIMP_H

#include "foundation/CVectorImpBody.h"

// The sorted vector: a value vector (the same body: fields, growth, copies and edge behaviour)
// that keeps its elements in ascending order of T's operator< and searches them by halving. Add
// inserts after every element that is not greater, so elements of equal order stay in the order
// they came.
// Equality (operator==) is a separate relation from the order; a run of adjacent equal elements
// is a cluster. Only Add and AddUnique keep the order: AddAt inserts where it is told, and the
// searches assume the order. Elements are read through the const operator[] only.
//
// The halving searches are exact when no two stored elements are of equal order; among
// elements of equal order they may miss an equal element elsewhere in the run.
//
// A member for an element type is a thin named class, so that it can be forward-declared:
//   class SVectorImp_QNT3DDOFRRConstraintPriority : public SVectorImp<QNT3DDOFRRConstraintPriority> {};
template <class T>
class SVectorImp : public CVectorImpBody<T, SVectorImp<T> > {
  typedef CVectorImpBody<T, SVectorImp<T> > Body;

public:
  using typename Body::ForEachFunction;
  using typename Body::TestFunction;

  SVectorImp() {}

  SVectorImp(SVectorImp const&) = default;
  SVectorImp& operator=(SVectorImp const&) = default;

  virtual ~SVectorImp() {}

  virtual int Good() { return good_; }
  virtual int Good() const { return good_; }

  virtual int Add(T const& v) {
    return this->putStable(v, [this](T const& stable) { return insertSorted(stable); });
  }

  // Inserts v unless the element its lower bound reaches is v itself; 1 also when found.
  virtual int AddUnique(T const& v) {
    unsigned int const i = FindLowerBound(v, 0);
    if (Count() < i) return Add(v);
    if (storage_[i] == v) return 1;
    unsigned int j = i + 1;
    while (j < count_ && storage_[j] == storage_[i]) ++j;
    return AddAt(v, j);
  }

  virtual int AddAt(T const& v, unsigned int i) { return this->addAt(v, i); }

  virtual int Detach(T const& v) { return DetachAt(Find(v), 1); }

  virtual int DetachAt(unsigned int i, unsigned int n) { return this->detachAt(i, n); }

  virtual int IsEmpty() const { return count_ == 0 ? 1 : 0; }

  virtual void Flush() { count_ = 0; }

  virtual unsigned int Find(T const& v) const {
    if (count_ == 0) return capacity_ + 1;
    unsigned int lo = 0;
    unsigned int hi = count_ - 1;
    while (lo < hi) {
      unsigned int const mid = lo + (hi - lo) / 2;
      if (storage_[mid] == v) return mid;
      if (storage_[mid] < v)
        lo = mid + 1;
      else
        hi = mid == 0 ? 0 : mid - 1;
    }
    if (lo == hi && storage_[lo] == v) return lo;
    return capacity_ + 1;
  }

  // Find, moved back to the first of the cluster that ends at the found element.
  virtual unsigned int ClusteredFind(T const& v) const {
    unsigned int i = Find(v);
    if (i > count_) return i;
    while (i > 0 && storage_[i - 1] == v) --i;
    return i;
  }

  // The last element not greater than v (at or just below it).
  virtual unsigned int FindLowerBound(T const& v, int clustered) const { return bound(v, clustered, true); }
  // The first element not less than v (at or just above it).
  virtual unsigned int FindUpperBound(T const& v, int clustered) const { return bound(v, clustered, false); }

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

  virtual T* LastThat(TestFunction f, void* data, unsigned int from, unsigned int to) const {
    return this->lastThat(f, data, from, to);
  }
  virtual T* LastThat(TestFunction f, void* data) const { return LastThat(f, data, 0, Count()); }

protected:
  using Body::storage_;
  using Body::capacity_;
  using Body::count_;
  using Body::step_;
  using Body::good_;

private:
  // Moves every greater element up by one assignment each, whatever the raw-copy flag.
  int insertSorted(T const& v) {
    unsigned int i = count_;
    ++count_;
    if (count_ > capacity_ && !this->Resize(count_)) {
      --count_;
      return 0;
    }
    while (i > 0 && v < storage_[i - 1]) {
      storage_[i] = storage_[i - 1];
      --i;
    }
    storage_[i] = v;
    return 1;
  }

  unsigned int bound(T const& v, int clustered, bool lower) const {
    if (count_ == 0) return capacity_ + 1;
    unsigned int lo = 0;
    unsigned int hi = count_ - 1;
    unsigned int res = capacity_ + 1;
    while (lo < hi) {
      unsigned int const mid = lo + (hi - lo) / 2;
      if (storage_[mid] == v) {
        lo = hi = mid;
        break;
      }
      if (storage_[mid] < v) {
        lo = mid + 1;
        if (lower) res = mid;
      } else {
        if (!lower) res = mid;
        hi = mid == 0 ? 0 : mid - 1;
      }
    }
    if (lower ? !(v < storage_[lo]) : !(storage_[lo] < v)) res = lo;
    if (res > count_ || clustered == 0) return res;
    unsigned int j = res;
    while (j > 0 && storage_[j - 1] == storage_[res]) --j;
    return j;
  }
};

#endif
