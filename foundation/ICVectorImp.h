#ifndef ICVECTORIMP_H
#define ICVECTORIMP_H

#include "foundation/CVectorImpStorage.h"

// The pointer vector: a growable array of object pointers whose slots may be null. Searches and
// iterations skip null slots; removals and clearing can delete the pointed objects (the delete
// flag) through their virtual destructors, and every slot the vector creates or vacates is null.
// The vector owns only its slot array: an owner of the objects clears it with Flush(1) before it
// goes. Growth is by the step only; a step of 0 fixes the capacity. Results are 1 for success and
// 0 for failure, a search that finds nothing answers the capacity + 1, and indices and ranges are
// bounded by the capacity only where stated (otherwise the caller keeps within the capacity).
//
// Find compares objects with `*slot == *searched`, so T needs that operator== (member or free);
// DelObj and the delete flag need a virtual destructor when T is a base class.
//
// A member for a pointed type is a thin named class, so that it can be forward-declared:
//   class ICVectorImp_QNT3DEquation : public ICVectorImp<QNT3DEquation> {
//   public:
//     using ICVectorImp<QNT3DEquation>::ICVectorImp;
//   };
template <class T>
class ICVectorImp {
public:
  typedef void (*ForEachFunction)(T&, void*);
  typedef int (*TestFunction)(T const&, void*);

  ICVectorImp() : storage_(nullptr), capacity_(0), count_(0), used_(0), step_(10), good_(1) {}

  // Exactly n slots, all null; the vector grows by d slots at a time.
  ICVectorImp(unsigned int n, unsigned int d)
      : storage_(nullptr), capacity_(n), count_(0), used_(0), step_(d), good_(1) {
    if (!Slots::obtain(capacity_, storage_)) {
      good_ = 0;
      capacity_ = 0;  // no slots, so nothing is ever written through a null storage
    }
  }

  // Copies would share the pointed objects and so their deletion: a pointer vector is not copied.
  ICVectorImp(ICVectorImp const&) = delete;
  ICVectorImp& operator=(ICVectorImp const&) = delete;

  virtual ~ICVectorImp() { delete[] storage_; }

  virtual int Good() { return good_; }
  virtual int Good() const { return good_; }

  // Occupied slots found at the count (written directly) are taken into the contents first.
  virtual int Add(T* p) {
    while (count_ < Limit() && storage_[count_] != nullptr) ++count_;
    if (count_ >= capacity_ && !Resize(count_ + 1)) return 0;
    storage_[count_] = p;
    ++count_;
    touch(count_);
    return 1;
  }

  virtual int AddAt(T* p, unsigned int i) {
    if (i >= capacity_ && !Resize(i + 1)) return 0;
    if (count_ == capacity_ && !Resize(capacity_ + 1)) return 0;
    if (count_ < i) count_ = i;
    for (unsigned int j = count_; j > i; --j) storage_[j] = storage_[j - 1];
    storage_[i] = p;
    ++count_;
    touch(count_);
    return 1;
  }

  virtual int Detach(T const* p, int del) { return DetachAt(Find(p), 1, del); }
  virtual int DetachPtr(T const* p, int del) { return DetachAt(FindPtr(p), 1, del); }

  // Removes up to n slots from i. With del set, the objects of the range are deleted, also those
  // beyond the count, and every slot whose object was deleted is left null.
  virtual int DetachAt(unsigned int i, unsigned int n, int del) {
    if (i >= capacity_) return 0;
    unsigned int const end = n > capacity_ - i ? capacity_ : i + n;
    if (del) deleteObjects(i, end);
    if (count_ <= i) {
      Zero(i, end);
      return 1;
    }
    unsigned int const oldCount = count_;
    unsigned int const k = n < count_ - i ? n : count_ - i;
    count_ -= k;
    for (unsigned int j = i + k; j < oldCount; ++j) storage_[j - k] = storage_[j];
    Zero(count_, oldCount);
    if (del && end > oldCount) Zero(oldCount, end);
    return 1;
  }

  virtual int IsEmpty() const { return count_ == 0 ? 1 : 0; }

  // The whole capacity: objects beyond the count are deleted too (with del set).
  virtual void Flush(int del) { Flush(del, Limit(), 0); }

  // The upper bound comes first. The count becomes 0 whatever the range.
  virtual void Flush(int del, unsigned int to, unsigned int from) {
    unsigned int const end = to < Limit() ? to : Limit();
    if (del) ForEach(DelObj, nullptr, from, end);
    Zero(from, end);
    count_ = 0;
  }

  // A null p is never found (there is no object to compare with).
  virtual unsigned int Find(T const* p) const {
    if (p == nullptr) return capacity_ + 1;
    for (unsigned int i = 0; i < Top(); ++i)
      if (storage_[i] != nullptr && *storage_[i] == *p) return i;
    return capacity_ + 1;
  }

  virtual unsigned int FindPtr(T const* p) const {
    for (unsigned int i = 0; i < Top(); ++i)
      if (storage_[i] != nullptr && storage_[i] == p) return i;
    return capacity_ + 1;
  }

  virtual unsigned int Limit() const { return capacity_; }
  virtual unsigned int Top() const { return count_; }
  virtual unsigned int Count() const { return count_; }
  virtual unsigned int GetDelta() const { return step_; }

  virtual unsigned int NextDelta(unsigned int n) { return CVectorImpStepDelta(n, step_); }

  virtual int Resize(unsigned int m) {
    if (capacity_ >= m || GetDelta() == 0) return 0;
    unsigned int const grown = CVectorImpGrownCapacity(capacity_, NextDelta(m - capacity_));
    T** fresh = nullptr;
    if (!Slots::obtain(grown, fresh)) return 0;
    for (unsigned int j = 0; j < capacity_; ++j) fresh[j] = storage_[j];
    delete[] storage_;
    storage_ = fresh;
    capacity_ = grown;
    return 1;
  }

  virtual void ForEach(ForEachFunction f, void* data) { ForEach(f, data, 0, Count()); }
  virtual void ForEach(ForEachFunction f, void* data, unsigned int from, unsigned int to) {
    to = to < used_ ? to : used_;
    for (unsigned int i = from; i < to; ++i)
      if (storage_[i] != nullptr) f(*storage_[i], data);
  }

  // Answers the stored pointer, not the slot's address.
  virtual T* FirstThat(TestFunction f, void* data) const { return FirstThat(f, data, 0, Count()); }
  virtual T* FirstThat(TestFunction f, void* data, unsigned int from, unsigned int to) const {
    to = to < used_ ? to : used_;
    for (unsigned int i = from; i < to; ++i)
      if (storage_[i] != nullptr && f(*storage_[i], data)) return storage_[i];
    return nullptr;
  }

  // Visits the whole range, also after a match, and answers the last match.
  virtual T* LastThat(TestFunction f, void* data) const { return LastThat(f, data, 0, Count()); }
  virtual T* LastThat(TestFunction f, void* data, unsigned int from, unsigned int to) const {
    to = to < used_ ? to : used_;
    T* last = nullptr;
    for (unsigned int i = from; i < to; ++i)
      if (storage_[i] != nullptr && f(*storage_[i], data)) last = storage_[i];
    return last;
  }

  // Nulls the slots from `from` up to the capacity or `to`; the count stays.
  virtual void Zero(unsigned int from, unsigned int to) {
    unsigned int end = to < Limit() ? to : Limit();
    end = end < used_ ? end : used_;
    for (unsigned int i = from; i < end; ++i) storage_[i] = nullptr;
  }

  // A slot handed out for writing may come to hold an object.
  T*& operator[](unsigned int i) {
    touch(i + 1);
    return storage_[i];
  }
  T* const& operator[](unsigned int i) const { return storage_[i]; }

  // The iteration callback that deletes one object through its virtual destructor.
  static void DelObj(T& obj, void*) { delete &obj; }

protected:
  typedef CVectorImpStorage<T*> Slots;

  T** storage_;
  unsigned int capacity_;
  unsigned int count_;
  // Every slot from here up to the capacity is null, never having been written: passes over
  // the whole capacity (a table of a thousand slots holding a few objects) stop here.
  unsigned int used_;
  unsigned int step_;
  int good_;

  void touch(unsigned int end) {
    if (end > used_) used_ = end;
  }

private:
  void deleteObjects(unsigned int from, unsigned int end) {
    end = end < used_ ? end : used_;
    for (unsigned int j = from; j < end; ++j)
      if (storage_[j] != nullptr) delete storage_[j];
  }
};

#endif
