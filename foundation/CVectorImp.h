#ifndef CVECTORIMP_H
#define CVECTORIMP_H

#include "foundation/CVectorImpStorage.h"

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
class CVectorImp {
public:
  typedef void (*ForEachFunction)(T&, void*);
  typedef int (*TestFunction)(T const&, void*);

  CVectorImp() : storage_(nullptr), capacity_(0), count_(0), step_(0), good_(1), factor_(1.0), raw_(0) {}

  // n + 1 slots; step d > 0 grows by the step, d = 0 doubles.
  CVectorImp(unsigned int n, unsigned int d, int raw)
      : storage_(nullptr), capacity_(n + 1), count_(0), step_(d), good_(1), factor_(d != 0 ? 0.0 : 1.0), raw_(raw) {
    if (!Storage::obtain(capacity_, storage_)) noStorage();
  }

  CVectorImp(CVectorImp const& s)
      : storage_(nullptr), capacity_(s.capacity_), count_(s.count_), step_(s.step_), good_(s.Good()),
        factor_(s.factor_), raw_(s.raw_) {
    if (!Storage::obtain(capacity_, storage_)) noStorage();
    if (good_) Storage::copy(storage_, s.storage_, count_, raw_);
  }

  CVectorImp& operator=(CVectorImp const& s) {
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

  virtual ~CVectorImp() { delete[] storage_; }

  virtual int Good() { return good_; }
  virtual int Good() const { return good_; }

  virtual int Add(T const& v) {
    if (!Storage::holds(storage_, capacity_, v)) return append(v);
    T copy;
    copy = v;
    return append(copy);
  }

  // Inserts at i, also beyond the count: the slots between the old count and i become elements
  // unwritten (zero for plain types, default-constructed for class types, or stale copies).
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
    for (unsigned int i = 0; i < count_; ++i)
      if (storage_[i] == v) return i;
    return capacity_ + 1;
  }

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

  // Visits the whole range, also after a match, and answers the last match.
  virtual T* LastThat(TestFunction f, void* data, unsigned int from, unsigned int to) const {
    T* last = nullptr;
    for (unsigned int i = from; i < to; ++i)
      if (f(storage_[i], data)) last = storage_ + i;
    return last;
  }
  virtual T* LastThat(TestFunction f, void* data) const { return LastThat(f, data, 0, Count()); }

  T& operator[](unsigned int i) { return storage_[i]; }
  T const& operator[](unsigned int i) const { return storage_[i]; }

  // Compares the elements only: capacity, step and flags do not take part.
  int operator==(CVectorImp const& o) const {
    if (Count() != o.Count()) return 0;
    for (unsigned int i = 0; i < count_; ++i)
      if (!(storage_[i] == o.storage_[i])) return 0;
    return 1;
  }

  unsigned int NextDelta(unsigned int n) { return CVectorImpNextDelta(capacity_, n, factor_, step_); }

  // Grows the capacity to at least m, carrying every old slot over (those beyond the count too).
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
  // Without storage the vector holds no slots, so that nothing is ever written through null.
  void noStorage() {
    good_ = 0;
    capacity_ = 0;
    count_ = 0;
  }

  int append(T const& v) {
    if (count_ >= capacity_ && !Resize(count_ + 1)) return 0;
    storage_[count_] = v;
    ++count_;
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
};

#endif
