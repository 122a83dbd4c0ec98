/*
 * Checks which Ruby values VRXGUILong accepts as a long, at both ends of the range.
 */
#include "DialogTestSupport.h"

#include "dialogs/VRXGUIRuby.h"

#include <gtest/gtest.h>

#include <climits>

TEST(VRXGUIRuby, AnIntegerIsALongExactlyWhenItFitsOne) {
  struct Case {
    char const* integer;
    bool fits;
    long value;
  };
  // From 2**62 on, a 64-bit Ruby keeps integers as heap objects, though they still fit a long.
  // 2**64 + 5 would come out as 5 if its upper bits were dropped.
  Case const cases[] = {
      {"4711", true, 4711},
      {"2**62", true, 4611686018427387904L},
      {"2**63 - 1", true, LONG_MAX},
      {"-2**63", true, LONG_MIN},
      {"-2**62 - 1", true, -4611686018427387905L},
      {"2**63", false, 0},
      {"-2**63 - 1", false, 0},
      {"2**64 + 5", false, 0},
      {"-2**64", false, 0},
      {"1.0", false, 0},
      {"'1'", false, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.integer);
    long answer = 0;
    EXPECT_EQ(c.fits, VRXGUILong(evalRuby(c.integer), answer));
    if (c.fits) {
      EXPECT_EQ(c.value, answer);
    }
  }
}
