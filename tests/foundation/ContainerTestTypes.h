#ifndef CONTAINERTESTTYPES_H
#define CONTAINERTESTTYPES_H

// Small element types and an allocation switch shared by the container tests.

#include "foundation/CVectorImpStorage.h"
#include "foundation/QNTEPMemoryAllocator.h"

#include <cstdlib>
#include <new>

namespace containertest {

// While alive, every allocation through the hook fails with std::bad_alloc, the one way an
// installed allocate function may fail. Keep its scope to the single call under test.
class FailingAllocations {
public:
  FailingAllocations() { QNTEPMemoryAllocator::setFunctions({refuse, std::free}); }
  ~FailingAllocations() { QNTEPMemoryAllocator::setFunctions({nullptr, nullptr}); }
  FailingAllocations(FailingAllocations const&) = delete;
  FailingAllocations& operator=(FailingAllocations const&) = delete;

private:
  static void* refuse(unsigned long) { throw std::bad_alloc(); }
};

// A value that counts its assignments and equality tests (process-wide: assert on differences).
struct Counted {
  static inline int assignments;
  static inline int comparisons;

  Counted() : value(0) {}
  explicit Counted(int v) : value(v) {}
  Counted(Counted const& o) : value(o.value) {}
  Counted& operator=(Counted const& o) {
    ++assignments;
    value = o.value;
    return *this;
  }
  bool operator==(Counted const& o) const {
    ++comparisons;
    return value == o.value;
  }

  int value;
};

// The same value, declared copyable as bytes, so that the raw-copy flag takes effect on it.
struct RawCounted : Counted {
  RawCounted() = default;
  explicit RawCounted(int v) : Counted(v) {}
};

// A polymorphic type whose destructor runs through the base: live instances are counted.
class Shape {
public:
  static inline int alive;
  static inline int comparisons;

  explicit Shape(int id) : id_(id) { ++alive; }
  Shape(Shape const&) = delete;
  Shape& operator=(Shape const&) = delete;
  virtual ~Shape() { --alive; }

  int id() const { return id_; }
  virtual bool operator==(Shape const& o) const {
    ++comparisons;
    return id_ == o.id_;
  }

private:
  int id_;
};

// Counted apart from plain shapes: a drop shows that the derived destructor ran.
class Circle : public Shape {
public:
  static inline int alive;

  explicit Circle(int id) : Shape(id), name_(new char[8]) { ++alive; }
  ~Circle() override {
    delete[] name_;
    --alive;
  }

private:
  char* name_;  // proves the derived destructor ran: a leak shows under the address sanitizer
};

// A reference to a constraint with a priority: equal when it is the same constraint, ordered by
// priority with priority 0 after every non-zero one.
struct Priority {
  Priority() : id(0), priority(0) {}
  Priority(int i, unsigned int p) : id(i), priority(p) {}

  bool operator==(Priority const& o) const { return id == o.id; }
  bool operator<(Priority const& o) const {
    if (priority == 0) return false;
    if (o.priority == 0) return true;
    return priority < o.priority;
  }

  int id;
  unsigned int priority;
};

}  // namespace containertest

template <>
struct CVectorImpByteCopy<containertest::RawCounted> : std::true_type {};

#endif
