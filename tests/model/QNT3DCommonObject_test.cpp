#include "model/QNT3DCommonObject.h"

#include <gtest/gtest.h>

#include <string>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DIntVariable.h"

namespace {

// A numbered name is spelled out when it is read; what is read must be what the prefix and the
// number given at naming time make, whatever happened to the item in between.
class CommonObjectName : public ::testing::Test {
protected:
  QNT3DContextOptions options_;
  QNT3DIntVariable item_{options_, 0.0, 0, -1};
};

TEST_F(CommonObjectName, ANumberedNameReadsAsPrefixAndUnsignedDecimal) {
  static char const kLongPrefix[] = "a-prefix-far-longer-than-any-class-prefix-of-the-solver-xxxxxxxx";
  struct Case {
    char const* prefix;
    unsigned int number;
    std::string expected;
  };
  Case const cases[] = {
      {"v", 1, "v1"},
      {"r", 10, "r10"},
      {"c", 0, "c0"},
      {"pl", 4294967295u, "pl4294967295"},
      {"", 7, "7"},
      {kLongPrefix, 12, std::string(kLongPrefix) + "12"},
  };
  for (Case const& k : cases) {
    item_.setNumberedName(k.prefix, k.number);
    EXPECT_EQ(std::string(item_.name().c_str()), k.expected) << k.expected;
    EXPECT_EQ(item_.name().size(), k.expected.size()) << k.expected;
  }
}

TEST_F(CommonObjectName, TheLastNamingWins) {
  item_.setNumberedName("v", 3);
  item_.setName(QNTString("speed"));
  EXPECT_TRUE(item_.name() == "speed");
  item_.setNumberedName("v", 4);
  EXPECT_TRUE(item_.name() == "v4");
  item_.setName(QNTString("after"));
  EXPECT_TRUE(item_.name() == "after");
}

TEST_F(CommonObjectName, CopiesMadeBeforeOrAfterTheFirstReadHaveTheSameName) {
  item_.setNumberedName("v", 25);
  QNT3DIntVariable before(item_);
  EXPECT_TRUE(item_.name() == "v25");
  QNT3DIntVariable after(item_);
  EXPECT_TRUE(before.name() == "v25");
  EXPECT_TRUE(after.name() == "v25");
}

}  // namespace
