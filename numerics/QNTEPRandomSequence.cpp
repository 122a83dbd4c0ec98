#include "numerics/QNTEPRandomSequence.h"

namespace {

constexpr unsigned int kLongLag = 31;
constexpr unsigned int kShortLag = 3;
constexpr unsigned int kPassedOver = 310;

// 16807 w mod (2^31 - 1) without overflow (Schrage's method), as a signed word.
std::int32_t minimalStandardStep(std::int32_t w) {
  std::int32_t const hi = w / 127773;
  std::int32_t const lo = w % 127773;
  std::int32_t next = 16807 * lo - 2836 * hi;
  if (next < 0) next += 2147483647;
  return next;
}

}  // namespace

void QNTEPRandomSequence::reseed(unsigned int seed) {
  std::int32_t w = static_cast<std::int32_t>(seed == 0 ? 1u : seed);
  words_[0] = static_cast<std::uint32_t>(w);
  for (unsigned int i = 1; i < kLongLag; ++i) {
    w = minimalStandardStep(w);
    words_[i] = static_cast<std::uint32_t>(w);
  }
  for (unsigned int i = kLongLag; i < kWords; ++i) words_[i] = words_[i - kLongLag];
  at_ = 0;
  for (unsigned int i = 0; i < kPassedOver; ++i) next();
}

int QNTEPRandomSequence::next() {
  // In a ring of 34 words, r[i - 31] sits 3 slots after r[i - 34] and r[i - 3] 31 slots after.
  std::uint32_t const word = words_[(at_ + kShortLag) % kWords] + words_[(at_ + kLongLag) % kWords];
  words_[at_] = word;
  at_ = (at_ + 1) % kWords;
  return static_cast<int>(word >> 1);
}
