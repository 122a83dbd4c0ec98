#ifndef CVECTORIMPSTORAGE_H
#define CVECTORIMPSTORAGE_H

#include <climits>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>

// Whether the raw-copy flag of a vector may move elements of T as bytes. A type that cannot be
// copied as bytes is always copied by assignment, whatever the flag says, so a wrong flag cannot
// duplicate owned resources. Specialise to true only for types whose bytes are their value.
template <class T>
struct CVectorImpByteCopy : std::is_trivially_copyable<T> {};

// The slot primitives that the value and sorted vectors share: fresh storage through the array
// new (and so the allocation hook), copies and block moves by bytes or by assignment.
template <class T>
struct CVectorImpStorage {
  // Fresh slots are value-initialised: zero for plain types, default-constructed otherwise.
  // No slots need no storage; a failed allocation answers false and leaves `storage` null.
  static bool obtain(unsigned int n, T*& storage) {
    storage = nullptr;
    if (n == 0) return true;
    try {
      storage = new T[n]();
    } catch (std::bad_alloc const&) {
      return false;
    }
    return true;
  }

  static bool asBytes(int raw) { return raw != 0 && CVectorImpByteCopy<T>::value; }

  // Copies n slots between two distinct arrays.
  static void copy(T* to, T const* from, unsigned int n, int raw) {
    if (n == 0) return;
    if (asBytes(raw)) {
      std::memcpy(static_cast<void*>(to), static_cast<void const*>(from), sizeof(T) * n);
      return;
    }
    for (unsigned int i = 0; i < n; ++i) to[i] = from[i];
  }

  // Moves the slots at..end-1 one slot up, from the highest down.
  static void shiftUp(T* slots, unsigned int at, unsigned int end, int raw) {
    if (end <= at) return;
    if (asBytes(raw)) {
      std::memmove(static_cast<void*>(slots + at + 1), static_cast<void const*>(slots + at), sizeof(T) * (end - at));
      return;
    }
    for (unsigned int j = end; j > at; --j) slots[j] = slots[j - 1];
  }

  // Moves the slots from..end-1 down so that they start at `to` (to < from), in increasing order.
  static void shiftDown(T* slots, unsigned int to, unsigned int from, unsigned int end, int raw) {
    if (end <= from) return;
    if (asBytes(raw)) {
      std::memmove(static_cast<void*>(slots + to), static_cast<void const*>(slots + from), sizeof(T) * (end - from));
      return;
    }
    for (unsigned int j = from; j < end; ++j) slots[to + (j - from)] = slots[j];
  }

  // Whether v lies inside the slots, so that growth or a shift would change it under the caller.
  static bool holds(T const* slots, unsigned int capacity, T const& v) {
    std::less<T const*> before;
    return slots != nullptr && !before(&v, slots) && before(&v, slots + capacity);
  }
};

// Step growth: `missing` raised to the next multiple of the step. A step of 0 never grows, so it
// answers `missing` rather than dividing by zero.
inline unsigned int CVectorImpStepDelta(unsigned int missing, unsigned int step) {
  if (step == 0 || missing % step == 0) return missing;
  unsigned long long const raised = (static_cast<unsigned long long>(step) + missing) / step * step;
  return raised > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(raised);
}

// The capacity after adding delta slots, held at the 32-bit limit.
inline unsigned int CVectorImpGrownCapacity(unsigned int capacity, unsigned int delta) {
  return delta > UINT_MAX - capacity ? UINT_MAX : capacity + delta;
}

// The number of slots to add to `capacity` so that `missing` more exist: geometric growth when
// the factor exceeds 1e-10, else `missing` raised to a multiple of the step. Wide arithmetic keeps
// the doubling from wrapping around (and looping) near the 32-bit limit.
inline unsigned int CVectorImpNextDelta(unsigned int capacity, unsigned int missing, double factor,
                                        unsigned int step) {
  unsigned long long const limit = UINT_MAX;
  if (factor > 1e-10) {
    unsigned long long const target = static_cast<unsigned long long>(capacity) + missing;
    unsigned long long c = capacity != 0 ? capacity : 1;
    while (c < target) {
      double const product = factor * static_cast<double>(c);
      unsigned long long grow = 0;
      if (product >= static_cast<double>(limit))
        grow = limit;
      else if (product > 0.0)
        grow = static_cast<unsigned long long>(product);
      c += grow != 0 ? grow : 1;
    }
    unsigned long long const delta = c - capacity;
    return delta > limit - capacity ? static_cast<unsigned int>(limit - capacity) : static_cast<unsigned int>(delta);
  }
  return CVectorImpStepDelta(missing, step);
}

#endif
