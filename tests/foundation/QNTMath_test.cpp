/*
 * Pins down the edge cases of the math helpers: roots of negative numbers, ties, NaN, signed zeros
 * and the range of angles. Results are compared exactly except for angles, which may differ by
 * rounding.
 */
#include "foundation/QNTMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(QNTMath, SqrtNeverFails) {
  EXPECT_EQ(QNTSqrt(-1.0), QNTDoubleMax);
  EXPECT_EQ(QNTSqrt(0.0), 0.0);
  EXPECT_EQ(QNTSqrt(4.0), 2.0);
}

TEST(QNTMath, SignAndTies) {
  EXPECT_EQ(QNTSign(0.0), 0.0);
  EXPECT_EQ(QNTSign(-3.0), -1.0);
  EXPECT_EQ(QNTSign(2.0), 1.0);
  // NaN is neither zero nor positive, and the expected answer is that of a negative number.
  EXPECT_EQ(QNTSign(std::nan("")), -1.0);
  // On ties QNTMax answers the first argument, QNTMin the second: visible on signed zeros.
  EXPECT_TRUE(std::signbit(QNTMax(-0.0, 0.0)));
  // The two zeros compare equal, so this is a tie, and the second argument, +0.0, comes back with
  // its sign bit clear.
  EXPECT_FALSE(std::signbit(QNTMin(-0.0, 0.0)));
  EXPECT_EQ(QNTMax(1.0, 5.0, 3.0), 5.0);
  EXPECT_EQ(QNTMaxInt(-1, 2), 2);
  EXPECT_EQ(QNTMinInt(-1, 2), -1);
  EXPECT_EQ(QNTMaxUInt(7u, 3u), 7u);
  EXPECT_EQ(QNTFabs(-2.5), 2.5);
  EXPECT_EQ(QNTSquare(-3.0), 9.0);
}

TEST(QNTMath, Swaps) {
  int a = 1, b = 2;
  QNTSwap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  unsigned int c = 3, d = 4;
  QNTSwapUInt(c, d);
  EXPECT_EQ(c, 4u);
  EXPECT_EQ(d, 3u);
}

TEST(QNTMath, Atan2CoversTheFullCircle) {
  struct Case {
    double s, c, angle;
  };
  // Sine comes first, then cosine, and they need not be normalized, as in (1, 1). Angles run from
  // 0 up to but not including a full turn, so (-1, 0) gives three quarter turns where std::atan2
  // gives minus one quarter.
  const Case cases[] = {
      {0, 0, 0},           {1, 0, QNTPIBY2},         {0, -1, QNTPI},         {-1, 0, 3 * QNTPIBY2},
      {1, 1, QNTPI / 4},   {-1, -1, 5 * QNTPI / 4},  {0, 1, 0},              {-1, 1, 7 * QNTPI / 4},
      {1, -1, 3 * QNTPI / 4},
  };
  for (const Case& c : cases) {
    double angle = QNTAtan2(c.s, c.c);
    EXPECT_NEAR(angle, c.angle, 1e-15) << c.s << ", " << c.c;
    EXPECT_GE(angle, 0.0);
    EXPECT_LT(angle, QNT2PI);
  }
}

TEST(QNTMath, Constants) {
  EXPECT_EQ(QNTDoubleMax, std::numeric_limits<double>::max());
  EXPECT_EQ(QNT3DToleranceDelimiter, std::ldexp(1.0, -40));
  EXPECT_EQ(QNTUIntMax, std::numeric_limits<unsigned int>::max());
}

}  // namespace
