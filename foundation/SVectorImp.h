#ifndef SVECTORIMP_H
#define SVECTORIMP_H

#include "foundation/CVectorImpStorage.h"

// The sorted vector: a value vector (same fields, growth and edge behaviour) that keeps its
// elements in ascending order of T's operator< and searches them by halving. Add inserts after
// every element that is not greater, so elements of equal order stay in the order they came.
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
class SVectorImp {
public:
  typedef void (*ForEachFunction)(T&, void*);
  typedef int (*TestFunction)(T const&, void*);

  SVectorImp() : storage_(nullptr), capacity_(0), count_(0), step_(0), good_(1), factor_(1.0), raw_(0) {}

  SVectorImp(SVectorImp const& s)
      : storage_(nullptr), capacity_(s.capacity_), count_(s.count_), step_(s.step_), good_(s.Good()),
        factor_(s.factor_), raw_(s.raw_) {
    if (!Storage::obtain(capacity_, storage_)) {
      good_ = 0;
      capacity_ = 0;
      count_ = 0;
    }
    if (good_) Storage::copy(storage_, s.storage_, count_, raw_);
  }

  SVectorImp& operator=(SVectorImp const& s) {
    good_ = s.Good();
    if (!Good()) return *this;
    if (storage_ == s.storage_) return *this;
    T* fresh = nullptr;
    if (!Storage::obtain(s.capacity_, fresh)) {
      good_ = 0;
      return *this;
    }
    delete[] storage_;
    storage_ = fresh;
    capacity_ = s.capacity_;
    count_ = s.count_;
    step_ = s.step_;
    factor_ = s.factor_;
    raw_ = s.raw_;
    Storage::copy(storage_, s.storage_, count_, raw_);
    return *this;
  }

  virtual ~SVectorImp() { delete[] storage_; }

  virtual int Good() { return good_; }
  virtual int Good() const { return good_; }

  virtual int Add(T const& v) {
    if (!Storage::holds(storage_, capacity_, v)) return insertSorted(v);
    T copy;
    copy = v;
    return insertSorted(copy);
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

  virtual int AddAt(T const& v, unsigned int i) {
    if (!Storage::holds(storage_, capacity_, v)) return insert(v, i);
    T copy;
    copy = v;
    return insert(copy, i);
  }

  virtual int Detach(T const& v) { return DetachAt(Find(v), 1); }

  virtual int DetachAt(unsigned int i, unsigned int n) {
    if (i >= capacity_) return 0;
    if (count_ <= i) return 1;
    unsigned int const k = n < count_ - i ? n : count_ - i;
    unsigned int const oldCount = count_;
    count_ -= k;
    Storage::shiftDown(storage_, i, i + k, oldCount, raw_);
    return 1;
  }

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
    for (unsigned int i = from; i < to; ++i) f(storage_[i], data);
  }

  virtual T* FirstThat(TestFunction f, void* data, unsigned int from, unsigned int to) const {
    for (unsigned int i = from; i < to; ++i)
      if (f(storage_[i], data)) return storage_ + i;
    return nullptr;
  }
  virtual T* FirstThat(TestFunction f, void* data) const { return FirstThat(f, data, 0, Count()); }

  virtual T* LastThat(TestFunction f, void* data, unsigned int from, unsigned int to) const {
    T* last = nullptr;
    for (unsigned int i = from; i < to; ++i)
      if (f(storage_[i], data)) last = storage_ + i;
    return last;
  }
  virtual T* LastThat(TestFunction f, void* data) const { return LastThat(f, data, 0, Count()); }

  T const& operator[](unsigned int i) const { return storage_[i]; }

  int operator==(SVectorImp const& o) const {
    if (Count() != o.Count()) return 0;
    for (unsigned int i = 0; i < count_; ++i)
      if (!(storage_[i] == o.storage_[i])) return 0;
    return 1;
  }

  unsigned int NextDelta(unsigned int n) { return CVectorImpNextDelta(capacity_, n, factor_, step_); }

  int Resize(unsigned int m) {
    if (capacity_ >= m) return 0;
    if (GetDelta() == 0 && factor_ == 0.0) return 0;
    unsigned int const grown = CVectorImpGrownCapacity(capacity_, NextDelta(m - capacity_));
    T* fresh = nullptr;
    if (!Storage::obtain(grown, fresh)) return 0;
    Storage::copy(fresh, storage_, capacity_, raw_);
    delete[] storage_;
    storage_ = fresh;
    capacity_ = grown;
    return 1;
  }

protected:
  typedef CVectorImpStorage<T> Storage;

  T* storage_;
  unsigned int capacity_;
  unsigned int count_;
  unsigned int step_;
  int good_;
  double factor_;
  int raw_;

private:
  // Moves every greater element up by one assignment each, whatever the raw-copy flag.
  int insertSorted(T const& v) {
    unsigned int i = count_;
    ++count_;
    if (count_ > capacity_ && !Resize(count_)) {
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

  int insert(T const& v, unsigned int i) {
    if (i >= capacity_ && !Resize(i + 1)) return 0;
    if (count_ == capacity_ && !Resize(capacity_ + 1)) return 0;
    if (count_ < i) count_ = i;
    Storage::shiftUp(storage_, i, count_, raw_);
    storage_[i] = v;
    ++count_;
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
