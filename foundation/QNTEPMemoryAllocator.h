#ifndef QNTEPMEMORYALLOCATOR_H
#define QNTEPMEMORYALLOCATOR_H

// The one process-wide allocation hook behind every new and delete of the solver core.
// Allocation never fails towards the caller: a null block or a half-installed pair
// stops the process with an assertion line on standard error.
class QNTEPMemoryAllocator {
public:
  struct FunctionSet {
    constexpr FunctionSet(void* (*allocateFunction)(unsigned long), void (*deallocateFunction)(void*))
        : allocate(allocateFunction), deallocate(deallocateFunction) {}
    void* (*allocate)(unsigned long);
    void (*deallocate)(void*);
  };

  static FunctionSet& getFunctions();
  static void* allocate(unsigned long size);
  static void deallocate(void* block) noexcept;

  // Installs both functions or, when both are null, returns to the default pair.
  // A set with exactly one member is refused (false) and nothing is stored.
  static bool setFunctions(FunctionSet const& functions);

  // The installed pair; (null, null) selects the default pair. Zero before any static
  // initialiser runs, so allocations during start-up are served by the default pair.
  static FunctionSet _functions;

  QNTEPMemoryAllocator() = delete;

private:
  // What getFunctions answers, for the hook's own use.
  static FunctionSet& selectFunctions();
};

// Prints "<file>:<line>: failed assertion `<expression>'" to standard error and aborts.
// Allocates nothing, so it is safe on the allocation path itself.
[[noreturn]] void QNTEPAssertionFailed(char const* file, unsigned int line, char const* expression);

#endif
