// Fuzz target for the snapshot reader: any bytes give either a good context or an empty bad one,
// and a good context writes a snapshot that reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "context/QNT3DExtContextImp.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  if (size > 1u << 20) return 0;
  unsigned int const n = static_cast<unsigned int>(size);
  std::unique_ptr<QNT3DExtContextImp> ctx(QNT3DCreateExtContextImp(data, n, 1e-3, 1e-5));
  check(ctx != nullptr);
  if (ctx->isBadContext()) {
    check(ctx->getObjectsCount(0xFFFFFFFFu, 0) == 0);
    check(ctx->getLinearTolerance() == 1e-3);
    return 0;
  }
  // The table accepts its own operations after a load: a creation lands on a free slot.
  unsigned int written = 0;
  unsigned char const* bytes = ctx->getBinaryData(&written);
  check(bytes != nullptr);
  std::unique_ptr<QNT3DExtContextImp> again(QNT3DCreateExtContextImp(bytes, written, 1e-3, 1e-5));
  check(again != nullptr);
  // Handles are bounded by the size of the data, so only a shorter rewrite may be refused.
  if (again->isBadContext()) {
    check(written < n);
    return 0;
  }
  unsigned int rewritten = 0;
  unsigned char const* second = again->getBinaryData(&rewritten);
  check(second != nullptr && rewritten == written && std::memcmp(bytes, second, written) == 0);
  double const p[3] = {1, 2, 3};
  QNT3DObject const h = again->createPoint(p);
  check(h != 0 && again->isObjectValid(h));
  return 0;
}
