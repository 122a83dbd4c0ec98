#ifndef CMAPIMP_H
#define CMAPIMP_H

#include "foundation/CVectorImp.h"

// A small associative table: a value vector of key and value pairs in insertion order, searched
// linearly by key, and an error flag. Pair 0 is the default entry: a lookup that finds no key
// (const operator[]) and every lookup after a failed insertion answer its value, so owners
// insert their default entry first. Keys stay unique as long as pairs enter through operator[].
//
// P is a pair (CPairImp or a named class derived from it) and PV the value vector of P that
// holds the pairs; the vector is made with (n, d, 0): n + 1 slots, step d (doubling when d is 0),
// elements copied by assignment.
//
// A member for a map name is a thin named class over its pair and pair vector:
//   class CMapImp_patternMap : public CMapImp<CPairImp_patternMap, CVectorImp_CPairImp_patternMap> {
//   public:
//     using CMapImp<CPairImp_patternMap, CVectorImp_CPairImp_patternMap>::CMapImp;
//   };
template <class P, class PV = CVectorImp<P> >
class CMapImp {
public:
  typedef typename P::KeyType KeyType;
  typedef typename P::ValueType ValueType;

  CMapImp(unsigned int n, unsigned int d) : pairs_(n, d, 0), error_(0), none_() {}

  // The first pair with key k, or null. The count is read once: a search changes nothing.
  P* find(KeyType const& k) {
    unsigned int const count = pairs_.Count();
    for (unsigned int i = 0; i < count; ++i)
      if (pairs_[i].key() == k) return &pairs_[i];
    return nullptr;
  }
  P const* find(KeyType const& k) const {
    unsigned int const count = pairs_.Count();
    for (unsigned int i = 0; i < count; ++i)
      if (pairs_[i].key() == k) return &pairs_[i];
    return nullptr;
  }

  // The value of key k, appending a pair for it when absent; the caller assigns the new value.
  // Once an insertion has failed, every key answers the default entry.
  ValueType& operator[](KeyType const& k) {
    if (error_) return defaultValue();
    if (P* found = find(k)) return found->value();
    P fresh(k);
    if (!pairs_.Add(fresh)) {
      error_ = 1;
      return defaultValue();
    }
    return pairs_[pairs_.Count() - 1].value();
  }

  // Appends the pair (k, v) without looking for k: for filling a table from a list of keys
  // that are distinct and not in it yet, where the searches would cost what the list squared
  // does. A failed insertion sets the error flag, as with operator[].
  void append(KeyType const& k, ValueType const& v) {
    if (error_) return;
    P fresh(k);
    fresh.value() = v;
    if (!pairs_.Add(fresh)) error_ = 1;
  }

  // The value of key k, or the default entry's; never adds.
  ValueType const& operator[](KeyType const& k) const {
    if (error_) return defaultValue();
    P const* found = find(k);
    return found != nullptr ? found->value() : defaultValue();
  }

  int isError() const { return error_; }

  PV const& getVector() const { return pairs_; }

private:
  // Pair 0's value; a map that holds no pair at all answers a value of its own instead, so that
  // no lookup reads a slot that may not exist.
  ValueType& defaultValue() { return pairs_.Count() > 0 ? pairs_[0].value() : none_; }
  ValueType const& defaultValue() const { return pairs_.Count() > 0 ? pairs_[0].value() : none_; }

  PV pairs_;
  int error_;
  ValueType none_;
};

#endif
