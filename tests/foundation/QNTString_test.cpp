/*
 * Checks a string whose copies share one record until one of them changes. Equal c_str() pointers
 * show that two strings share, while comparison with a text shows the contents. The cases cover
 * appending and assigning a string's own text, and changes that fail for want of memory, where
 * sharing must survive.
 */
#include "foundation/QNTString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "ContainerTestTypes.h"

namespace {

TEST(QNTString, DefaultStringsShareTheEmptyRecordUntilOneChanges) {
  QNTString a, b;
  EXPECT_EQ(a.c_str(), b.c_str());
  EXPECT_EQ(a.c_str(), QNTString::emptyString().c_str());
  EXPECT_TRUE(a.isEmpty());
  a += "x";
  EXPECT_EQ(a, "x");
  EXPECT_TRUE(b.isEmpty());
  EXPECT_EQ(b.c_str(), QNTString::emptyString().c_str());
}

TEST(QNTString, CopiesShareAndModificationUnshares) {
  QNTString a("abc");
  QNTString b(a);
  EXPECT_EQ(a.c_str(), b.c_str());
  b = "xy";
  EXPECT_EQ(a, "abc");
  EXPECT_EQ(b, "xy");
  QNTString c;
  c = a;
  EXPECT_EQ(c.c_str(), a.c_str());
  c = c;
  EXPECT_EQ(c, "abc");
}

TEST(QNTString, AppendingItselfChangesNothingButASharingStringDoubles) {
  QNTString s("ab");
  // Appending the very same object does nothing. Below, t shares the record of s but is another
  // object, so its text is appended: identity of the object decides, not of the record.
  s += s;
  EXPECT_EQ(s, "ab");
  QNTString t(s);
  s += t;
  EXPECT_EQ(s, "abab");
  EXPECT_EQ(t, "ab");
}

TEST(QNTString, AppendingOwnTextNullOrEmptyChangesNothing) {
  QNTString s("ab");
  QNTString sharer(s);
  // A pointer to the start of the string's own text counts as appending itself, unlike a pointer
  // further in.
  s += s.c_str();
  s += static_cast<char const*>(nullptr);
  s += "";
  s += QNTString();
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(s.c_str(), sharer.c_str()) << "a no-op append must not unshare";
}

TEST(QNTString, OwnTailCanBeAssignedAndAppended) {
  QNTString s("abcdef");
  // The source lies inside the array being replaced, so its text has to be copied before that
  // array is released or overwritten.
  s = s.c_str() + 1;
  EXPECT_EQ(s, "bcdef");
  EXPECT_EQ(s.size(), 5u);
  // The tail of "bcdef" from index 2 is "def", which makes 5 + 3 = 8 characters.
  s += s.c_str() + 2;
  EXPECT_EQ(s, "bcdefdef");
  EXPECT_EQ(s.size(), 8u);
}

TEST(QNTString, CountConstructorKeepsTheGivenLength) {
  QNTString s("ab", 5);
  // The size is the count passed in, though the text has only two characters. Comparison stops at
  // the first null character, so the string still equals "ab", and a terminator follows at index
  // 5.
  EXPECT_EQ(s.size(), 5u);
  EXPECT_FALSE(s.isEmpty());
  EXPECT_STREQ(s.c_str(), "ab");
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(s.c_str()[5], '\0');
}

TEST(QNTString, NumberConstructorsAndAppend) {
  EXPECT_EQ(QNTString(4294967295u), "4294967295");
  QNTString minusSeven(-7);
  EXPECT_EQ(minusSeven.size(), 2u);
  EXPECT_EQ(minusSeven, "-7");
  QNTString x("x");
  x += -7;
  EXPECT_EQ(x, "x-7");
}

TEST(QNTString, AssigningATextToASharedRecordLeavesOtherHoldersAlone) {
  QNTString a("same");
  QNTString b(a);
  a = "different";
  EXPECT_EQ(b, "same");
  EXPECT_EQ(a, "different");
  a = "longer still";  // unshared: assigned in place
  EXPECT_EQ(a, "longer still");
  a = "abcdefghijkl";  // equal length reuses the array
  EXPECT_EQ(a, "abcdefghijkl");
}

TEST(QNTString, ConcatenationOperators) {
  QNTString a("ab");
  EXPECT_EQ(a + QNTString("cd"), "abcd");
  EXPECT_EQ(a + "cd", "abcd");
  EXPECT_EQ("cd" + a, "cdab");
  EXPECT_EQ(a, "ab");
  EXPECT_FALSE(a == "abc");
  EXPECT_TRUE(a == QNTString("ab"));
}

// A change that cannot get its own copy of a shared record must leave every holder as it was:
// the record still shared, its count intact, so that a later change unshares it properly.
TEST(QNTString, FailedUnsharingLeavesTheSharedRecordIntact) {
  struct Case {
    char const* what;
    void (*change)(QNTString&, QNTString const&);
  };
  const Case cases[] = {
      {"append text", [](QNTString& s, QNTString const&) { s += "x"; }},
      {"append string", [](QNTString& s, QNTString const& tail) { s += tail; }},
      {"assign text", [](QNTString& s, QNTString const&) { s = "xy"; }},
      {"concatenate", [](QNTString& s, QNTString const& tail) { s = s + tail; }},
  };
  for (Case const& c : cases) {
    QNTString a("abc");
    QNTString b(a);
    // Built before allocations start to fail, so that only the change under test can throw.
    QNTString const tail("x");
    bool threw = false;
    {
      // Lives only for the inner block, so the checks after it can allocate again.
      containertest::FailingAllocations failing;
      try {
        c.change(b, tail);
      } catch (std::bad_alloc const&) {
        threw = true;
      }
    }
    ASSERT_TRUE(threw) << c.what;
    EXPECT_EQ(a.c_str(), b.c_str()) << c.what;
    // Had the failed change lost a holder from the count, b would take the record for its own and
    // this append would show up in a.
    b += "d";
    EXPECT_EQ(a, "abc") << c.what;
    EXPECT_EQ(b, "abcd") << c.what;
  }
}

}  // namespace
