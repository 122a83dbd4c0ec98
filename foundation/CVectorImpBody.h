#ifndef CVECTORIMPBODY_H
#define CVECTORIMPBODY_H

#include "foundation/CVectorImpStorage.h"

// What the value vector and the sorted vector share: their fields, construction, copies,
// growth, equality and the bodies of their common operations. V is the vector built on it; the
// body has no virtual table of its own and reaches V's virtual operations (Good, Count,
// GetDelta) through V, so that a member narrowing them is seen exactly where the vector calls
// them. Each vector keeps its own virtual operations, in its own order, forwarding here.
template <class T, class V>
class CVectorImpBody {
public:
  typedef void (*ForEachFunction)(T&, void*);
  typedef int (*TestFunction)(T const&, void*);

  T const& operator[](unsigned int i) const { return storage_[i]; }

  // Compares the elements only: capacity, step and flags do not take part.
  int operator==(V const& o) const {
    if (self().Count() != o.Count()) return 0;
    CVectorImpBody const& other = o;
    for (unsigned int i = 0; i < count_; ++i)
      if (!(storage_[i] == other.storage_[i])) return 0;
    return 1;
  }

  unsigned int NextDelta(unsigned int n) { return CVectorImpNextDelta(capacity_, n, factor_, step_); }

  // Grows the capacity to at least m, carrying every old slot over (those beyond the count too).
  int Resize(unsigned int m) {
    if (capacity_ >= m) return 0;
    if (self().GetDelta() == 0 && factor_ == 0.0) return 0;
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

  CVectorImpBody() : storage_(nullptr), capacity_(0), count_(0), step_(0), good_(1), factor_(1.0), raw_(0) {}

  // n + 1 slots; step d > 0 grows by the step, d = 0 doubles.
  CVectorImpBody(unsigned int n, unsigned int d, int raw)
      : storage_(nullptr), capacity_(n + 1), count_(0), step_(d), good_(1), factor_(d != 0 ? 0.0 : 1.0), raw_(raw) {
    if (!Storage::obtain(capacity_, storage_)) noStorage();
  }

  CVectorImpBody(CVectorImpBody const& s)
      : storage_(nullptr), capacity_(s.capacity_), count_(s.count_), step_(s.step_), good_(s.self().Good()),
        factor_(s.factor_), raw_(s.raw_) {
    if (!Storage::obtain(capacity_, storage_)) noStorage();
    if (good_) Storage::copy(storage_, s.storage_, count_, raw_);
  }

  // A source whose good flag is 0 passes the flag on and nothing else; so does a failed allocation.
  CVectorImpBody& operator=(CVectorImpBody const& s) {
    good_ = s.self().Good();
    if (!self().Good()) return *this;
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

  ~CVectorImpBody() { delete[] storage_; }

  // Runs put on v, or on a copy of v when v lies in the slots, where growth or a shift could
  // move it under put.
  template <class Put>
  int putStable(T const& v, Put put) {
    if (!Storage::holds(storage_, capacity_, v)) return put(v);
    T copy;
    copy = v;
    return put(copy);
  }

  int addAt(T const& v, unsigned int i) {
    return putStable(v, [this, i](T const& stable) { return insertAt(stable, i); });
  }

  int detachAt(unsigned int i, unsigned int n) {
    if (i >= capacity_) return 0;
    if (count_ <= i) return 1;
    unsigned int const k = n < count_ - i ? n : count_ - i;
    unsigned int const oldCount = count_;
    count_ -= k;
    Storage::shiftDown(storage_, i, i + k, oldCount, raw_);
    return 1;
  }

  void forEach(ForEachFunction f, void* data, unsigned int from, unsigned int to) {
    for (unsigned int i = from; i < to; ++i) f(storage_[i], data);
  }

  T* firstThat(TestFunction f, void* data, unsigned int from, unsigned int to) const {
    for (unsigned int i = from; i < to; ++i)
      if (f(storage_[i], data)) return storage_ + i;
    return nullptr;
  }

  // Visits the whole range, also after a match, and answers the last match.
  T* lastThat(TestFunction f, void* data, unsigned int from, unsigned int to) const {
    T* last = nullptr;
    for (unsigned int i = from; i < to; ++i)
      if (f(storage_[i], data)) last = storage_ + i;
    return last;
  }

  T* storage_;
  unsigned int capacity_;
  unsigned int count_;
  unsigned int step_;
  int good_;
  double factor_;
  int raw_;

private:
  V& self() { return static_cast<V&>(*this); }
  V const& self() const { return static_cast<V const&>(*this); }

  // Without storage the vector holds no slots, so that nothing is ever written through null.
  void noStorage() {
    good_ = 0;
    capacity_ = 0;
    count_ = 0;
  }

  // Inserts at i, also beyond the count (see the value vector's AddAt).
  int insertAt(T const& v, unsigned int i) {
    if (i >= capacity_ && !Resize(i + 1)) return 0;
    if (count_ == capacity_ && !Resize(capacity_ + 1)) return 0;
    if (count_ < i) count_ = i;
    Storage::shiftUp(storage_, i, count_, raw_);
    storage_[i] = v;
    ++count_;
    return 1;
  }
};

#endif
