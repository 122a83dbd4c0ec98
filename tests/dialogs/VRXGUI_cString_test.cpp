/*
 * Checks that the string copies its text, survives assignment to itself, reads null as empty and
 * sorts by bytes.
 */
#include "dialogs/VRXGUI_cString.h"

#include <gtest/gtest.h>

#include <map>

TEST(VRXGUI_cString, OwnsACopyOfItsText) {
  char text[] = "key";
  VRXGUI_cString copy(text);
  text[0] = 'X';
  EXPECT_STREQ("key", copy.GetString());
  VRXGUI_cString second(copy);
  copy = "other";
  EXPECT_STREQ("key", second.GetString());
  second = second;
  EXPECT_STREQ("key", second.GetString());
  VRXGUI_cString empty(nullptr);
  EXPECT_STREQ("", empty.GetString());
}

TEST(VRXGUI_cString, OrdersByteWise) {
  // The byte 0xC2 must compare as unsigned: as a negative char it would sort before "B".
  std::map<VRXGUI_cString, int> ordered{{"b", 2}, {"B", 1}, {"\xc2\xb0", 3}};
  auto it = ordered.begin();
  EXPECT_STREQ("B", (it++)->first.GetString());
  EXPECT_STREQ("b", (it++)->first.GetString());
  EXPECT_STREQ("\xc2\xb0", it->first.GetString());
}
