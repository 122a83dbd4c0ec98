#include "foundation/QNTEPMemoryAllocator.h"

#include "foundation/QNTEPFreeBlockCache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

namespace {

char const* const kFileName = "QNTEPMemoryAllocator";

void check(bool condition, unsigned int line, char const* expression) {
  if (!condition) QNTEPAssertionFailed(kFileName, line, expression);
}

// The address sanitizer must see every release and every reuse, so it gets malloc and free alone.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kKeepFreedBlocks = false;
#else
constexpr bool kKeepFreedBlocks = true;
#endif

inline void* defaultAllocateFunction(unsigned long size) {
  if (kKeepFreedBlocks)
    if (void* kept = QNTEPFreeBlockCache::take(size))
      return kept;
  void* retvalue = std::malloc(size);
  check(retvalue != nullptr, 18, "retvalue");
  return retvalue;
}

inline void defaultDeallocateFunction(void* block) {
  if (!kKeepFreedBlocks || !QNTEPFreeBlockCache::keep(block))
    std::free(block);
}

}  // namespace

[[noreturn]] void QNTEPAssertionFailed(char const* file, unsigned int line, char const* expression) {
  char text[512];
  int length = std::snprintf(text, sizeof text, "%s:%u: failed assertion `%s'\n", file, line, expression);
  if (length > static_cast<int>(sizeof text) - 1) length = sizeof text - 1;
  if (length > 0) {
    ssize_t ignored = ::write(STDERR_FILENO, text, static_cast<size_t>(length));
    (void)ignored;
  }
  std::abort();
}

QNTEPMemoryAllocator::FunctionSet QNTEPMemoryAllocator::_functions(nullptr, nullptr);

// Every allocation and release passes here: inlined into allocate and deallocate (and so into
// the operators), it costs a few loads and tests rather than a call of its own.
inline QNTEPMemoryAllocator::FunctionSet& QNTEPMemoryAllocator::selectFunctions() {
  static FunctionSet defaultFunctions(defaultAllocateFunction, defaultDeallocateFunction);
  check(defaultFunctions.allocate != nullptr, 30, "defaultFunctions.allocate");
  check(defaultFunctions.deallocate != nullptr, 31, "defaultFunctions.deallocate");
  if (_functions.allocate == nullptr && _functions.deallocate == nullptr) return defaultFunctions;
  check(_functions.allocate != nullptr, 36, "_functions.allocate");
  check(_functions.deallocate != nullptr, 37, "_functions.deallocate");
  return _functions;
}

QNTEPMemoryAllocator::FunctionSet& QNTEPMemoryAllocator::getFunctions() { return selectFunctions(); }

// The default pair is called by name where it is selected: inlined here, it spares an
// indirect call and a frame on the path of nearly every allocation and release.
void* QNTEPMemoryAllocator::allocate(unsigned long size) {
  FunctionSet& functions = selectFunctions();
  check(functions.allocate != nullptr, 63, "functions.allocate");
  void* retvalue =
      functions.allocate == defaultAllocateFunction ? defaultAllocateFunction(size) : functions.allocate(size);
  check(retvalue != nullptr, 67, "retvalue");
  return retvalue;
}

void QNTEPMemoryAllocator::deallocate(void* block) noexcept {
  FunctionSet& functions = selectFunctions();
  check(functions.deallocate != nullptr, 75, "functions.deallocate");
  if (block == nullptr) return;
  if (functions.deallocate == defaultDeallocateFunction)
    defaultDeallocateFunction(block);
  else
    functions.deallocate(block);
}

bool QNTEPMemoryAllocator::setFunctions(FunctionSet const& functions) {
  if ((functions.allocate == nullptr) != (functions.deallocate == nullptr)) return false;
  _functions = functions;
  return true;
}

// The replaced global operators. Every form of the core's own allocations lands in the hook;
// the bundles export only their entry functions, so the host's allocations stay its own.
void* operator new(std::size_t size) { return QNTEPMemoryAllocator::allocate(size); }
void* operator new[](std::size_t size) { return QNTEPMemoryAllocator::allocate(size); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept { return QNTEPMemoryAllocator::allocate(size); }
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept { return QNTEPMemoryAllocator::allocate(size); }

void operator delete(void* block) noexcept {
  if (block != nullptr) QNTEPMemoryAllocator::deallocate(block);
}
void operator delete[](void* block) noexcept {
  if (block != nullptr) QNTEPMemoryAllocator::deallocate(block);
}
void operator delete(void* block, std::size_t) noexcept { QNTEPMemoryAllocator::deallocate(block); }
void operator delete[](void* block, std::size_t) noexcept { QNTEPMemoryAllocator::deallocate(block); }
void operator delete(void* block, std::nothrow_t const&) noexcept { QNTEPMemoryAllocator::deallocate(block); }
void operator delete[](void* block, std::nothrow_t const&) noexcept { QNTEPMemoryAllocator::deallocate(block); }
