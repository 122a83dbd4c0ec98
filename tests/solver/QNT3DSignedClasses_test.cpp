/*
 * Groups labels into classes and gives each label a sign relative to its class's representative,
 * the product of the signs along the links to it. A join makes the smaller label the
 * representative, while attach links in the direction it is told.
 */
#include "solver/QNT3DSignedClasses.h"

#include <gtest/gtest.h>

namespace {

TEST(SignedClasses, JoinsKeepTheSmallerLabelAndRelateTheSigns) {
  QNT3DSignedClasses classes;
  ASSERT_TRUE(classes.init(6));
  EXPECT_TRUE(classes.join(5, 3, -1));
  EXPECT_EQ(classes.find(5), 3u);
  EXPECT_TRUE(classes.join(1, 5, 1));  // 1 = 5 = -3
  EXPECT_EQ(classes.find(3), 1u);
  EXPECT_EQ(classes.find(5), 1u);
  EXPECT_EQ(classes.sign(5), 1);
  EXPECT_EQ(classes.sign(3), -1);
  EXPECT_FALSE(classes.join(3, 5, -1));
  EXPECT_TRUE(classes.joinKeepingSigns(4, 2));
  EXPECT_EQ(classes.find(4), 2u);
  EXPECT_EQ(classes.sign(4), 1);
  EXPECT_EQ(classes.find(0), 0u);
}

TEST(SignedClasses, ALongChainIsFollowedWithoutRecursionAndShortened) {
  unsigned int const n = 1000000;
  QNT3DSignedClasses classes;
  ASSERT_TRUE(classes.init(n));
  // Each label goes under the next one, the worst order for the look-ups.
  for (unsigned int i = 0; i + 1 < n; ++i) classes.attach(i, i + 1, -1);
  int sign = 0;
  // Label 0 is 999999 links of -1 away from the end, an odd number, so its sign is -1. The
  // repeated look-up must agree after the path has been shortened.
  EXPECT_EQ(classes.find(0, sign), n - 1);
  EXPECT_EQ(sign, (n - 1) % 2 == 0 ? 1 : -1);
  EXPECT_EQ(classes.sign(1), (n - 2) % 2 == 0 ? 1 : -1);
  EXPECT_EQ(classes.sign(n - 2), -1);
  EXPECT_EQ(classes.find(0, sign), n - 1);
  EXPECT_EQ(sign, (n - 1) % 2 == 0 ? 1 : -1);
}

}  // namespace
