/*
 * Checks the list of contexts, which works as a stack: add() appends a copy, last() reads the
 * newest and removeLast() drops it. Contexts stay at their addresses while the list grows, so
 * pointers taken earlier remain usable.
 */
#include "modelisation/QNT3DDOFRRContexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(QNT3DDOFRRContextsTest, AppendedContextsKeepTheirAddressesWhileTheListGrows) {
  QNT3DDOFRRContexts contexts(2);
  EXPECT_EQ(contexts.count(), 0u);
  EXPECT_EQ(contexts.last(), nullptr);
  std::vector<QNT3DDOFRRContext const*> addresses;
  QNT3DDOFRRContext c;
  // Beyond the reserved room (3) and two growth steps.
  unsigned int const total = 3 + 2 * QNT3DDOFRRContexts::growthStep + 5;
  for (unsigned int i = 0; i < total; ++i) {
    // The same local context is changed and added again, so the stored ones keep their own coord
    // only if add() copies.
    c.setCoord(i);
    ASSERT_TRUE(contexts.add(c));
    addresses.push_back(contexts.last());
    EXPECT_EQ(contexts.last()->coord(), i);
  }
  ASSERT_EQ(contexts.count(), total);
  for (unsigned int i = 0; i < total; ++i) {
    EXPECT_EQ(&contexts[i], addresses[i]) << i;
    EXPECT_EQ(contexts[i].coord(), i);
  }
}

TEST(QNT3DDOFRRContextsTest, RemovingTheLastMakesRoomForTheNext) {
  QNT3DDOFRRContexts contexts(0);
  QNT3DDOFRRContext c;
  c.setDist(1.0);
  ASSERT_TRUE(contexts.add(c));
  c.setDist(2.0);
  ASSERT_TRUE(contexts.add(c));
  QNT3DDOFRRContext const* second = contexts.last();
  contexts.removeLast();
  EXPECT_EQ(contexts.count(), 1u);
  EXPECT_EQ(contexts.last()->dist(), 1.0);
  c.setDist(3.0);
  ASSERT_TRUE(contexts.add(c));
  // The freed place is used again: the old address now holds the new context with dist 3.0.
  EXPECT_EQ(contexts.last(), second);
  EXPECT_EQ(contexts[1].dist(), 3.0);
  contexts.removeLast();
  contexts.removeLast();
  // Two contexts were left, so this third removal meets an empty list and must do nothing.
  contexts.removeLast();
  EXPECT_EQ(contexts.count(), 0u);
  EXPECT_EQ(contexts.last(), nullptr);
}

}  // namespace
