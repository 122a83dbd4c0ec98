/*
 * Pins the integers that a seeded sequence gives and checks that reseeding depends on the new seed
 * alone.
 */
#include "numerics/QNTEPRandomSequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Advances the caller's sequence, so a second call goes on where the first stopped unless it is
// reseeded in between.
std::vector<int> draws(QNTEPRandomSequence& sequence, unsigned int count) {
  std::vector<int> values;
  for (unsigned int i = 0; i < count; ++i) values.push_back(sequence.next());
  return values;
}

}  // namespace

// The numbers the gradient method has always drawn from seed 17, so its results keep their bits.
TEST(RandomSequence, SeedSeventeenGivesTheKnownNumbers) {
  QNTEPRandomSequence sequence(17);
  EXPECT_EQ((std::vector<int>{1227918265, 3978157, 263514239, 1969574147}), draws(sequence, 4));
}

TEST(RandomSequence, ReseedingStartsAgainAndSeedZeroIsSeedOne) {
  struct Case {
    unsigned int seed;
    unsigned int other;
  };
  Case const cases[] = {{17, 5}, {1, 0}, {4294967295u, 2}};
  for (Case const& c : cases) {
    QNTEPRandomSequence a(c.seed), b(c.other);
    std::vector<int> const first = draws(a, 1000);
    // One sequence is reseeded after 1000 draws, the other from a different seed; both must repeat
    // the first run.
    a.reseed(c.seed);
    EXPECT_EQ(first, draws(a, 1000)) << c.seed;
    b.reseed(c.seed);
    EXPECT_EQ(first, draws(b, 1000)) << c.seed;
    for (int v : first) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 2147483647);
    }
  }
  QNTEPRandomSequence zero(0), one(1);
  EXPECT_EQ(draws(one, 100), draws(zero, 100));
}
