#ifndef QNTEPRANDOMSEQUENCE_H
#define QNTEPRANDOMSEQUENCE_H

#include <cstdint>

// A pseudo-random sequence of numbers in [0, 2^31 - 1] owned by its user: the additive
// feedback generator r[i] = r[i - 3] + r[i - 31] (mod 2^32), its 34 first words from the seed
// by the minimal standard generator and its first 310 outputs passed over, each number the
// word shifted right by one. So the draws depend on the seed alone, not on the C library or on
// whatever else in the process draws numbers.
class QNTEPRandomSequence {
public:
  explicit QNTEPRandomSequence(unsigned int seed) { reseed(seed); }

  void reseed(unsigned int seed);
  int next();

private:
  static constexpr unsigned int kWords = 34;
  std::uint32_t words_[kWords];
  unsigned int at_ = 0;  // the slot of r[i - 34], which r[i] takes over
};

#endif
