/*
 * Checks that a text may be stored from within the very buffer it replaces.
 */
#include "dialogs/VRXGUIStoreText.h"

#include <gtest/gtest.h>

#include <string>

TEST(VRXGUIStoreText, StoresAPartOfItsOwnText) {
  struct Case {
    int from;  // where in the stored "abcdef" the new text starts
    char const* stored;
  };
  // Offset 6 points at the terminator of "abcdef", so the new text is empty and the length 0.
  Case const cases[] = {{0, "abcdef"}, {1, "bcdef"}, {2, "cdef"}, {5, "f"}, {6, ""}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.from);
    char* buffer = nullptr;
    int length = 0;
    ASSERT_TRUE(VRXGUIStoreText(buffer, length, "abcdef"));
    EXPECT_TRUE(VRXGUIStoreText(buffer, length, buffer + c.from));
    EXPECT_STREQ(c.stored, buffer);
    EXPECT_EQ(static_cast<int>(std::string(c.stored).size()), length);
    VRXGUIFreeText(buffer, length);
  }
}
