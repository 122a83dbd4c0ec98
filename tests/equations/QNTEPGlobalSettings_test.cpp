#include "equations/QNTEPGlobalSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

// The environment readers look the variable up at every call; the settings themselves are
// read once per process and are tested per variant in their own processes.

namespace {

char const* const kName = "QNTEP_SETTINGS_TEST_VARIABLE";

struct ScopedVariable {
  explicit ScopedVariable(char const* value) {
    if (value != nullptr)
      setenv(kName, value, 1);
    else
      unsetenv(kName);
  }
  ~ScopedVariable() { unsetenv(kName); }
};

}  // namespace

TEST(QNTEPGlobalSettings, GetEnvValueCopiesTheValue) {
  EXPECT_EQ(nullptr, QNTEPGlobalSettings::GetEnvValue(nullptr));
  {
    ScopedVariable unset(nullptr);
    EXPECT_EQ(nullptr, QNTEPGlobalSettings::GetEnvValue(kName));
  }
  ScopedVariable set("some value");
  char* copy = QNTEPGlobalSettings::GetEnvValue(kName);
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ("some value", copy);
  EXPECT_NE(std::getenv(kName), copy);
  delete[] copy;
}

TEST(QNTEPGlobalSettings, BoolVariableIsTrueOnlyForThreeSpellings) {
  struct Case {
    char const* value;  // null: unset
    bool fallback;
    bool expected;
  };
  Case const cases[] = {
      {nullptr, false, false}, {nullptr, true, true}, {"TRUE", false, true},   {"True", false, true},
      {"true", false, true},   {"yes", true, false},  {"TRUE ", true, false},  {"tRUE", true, false},
      {"1", true, false},      {"", true, false},     {"false", true, false},  {"truex", false, false},
  };
  for (Case const& c : cases) {
    ScopedVariable variable(c.value);
    EXPECT_EQ(c.expected, QNTEPGlobalSettings::GetBoolVariable(kName, c.fallback))
        << (c.value ? c.value : "(unset)") << " fallback " << c.fallback;
  }
  EXPECT_TRUE(QNTEPGlobalSettings::GetBoolVariable(nullptr, true));
  EXPECT_FALSE(QNTEPGlobalSettings::GetBoolVariable(nullptr, false));
}

TEST(QNTEPGlobalSettings, IntVariableReadsTheDecimalPrefix) {
  struct Case {
    char const* value;
    bool found;
    int expected;
  };
  Case const cases[] = {
      {nullptr, false, 77}, {"12", true, 12},  {"12abc", true, 12}, {"abc", true, 0},
      {"-3", true, -3},     {" 7", true, 7},   {"", true, 0},       {"99999999999", true, 2147483647},
      {"-99999999999", true, -2147483647 - 1},
  };
  for (Case const& c : cases) {
    ScopedVariable variable(c.value);
    int value = 77;
    EXPECT_EQ(c.found, QNTEPGlobalSettings::GetIntVariable(kName, value)) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(c.expected, value) << (c.value ? c.value : "(unset)");
  }
  int untouched = 5;
  EXPECT_FALSE(QNTEPGlobalSettings::GetIntVariable(nullptr, untouched));
  EXPECT_EQ(5, untouched);
}

TEST(QNTEPGlobalSettings, OneInstanceWithOneTraceStream) {
  QNTEPGlobalSettings& first = QNTEPGlobalSettings::GetInstance();
  QNTEPGlobalSettings& second = QNTEPGlobalSettings::GetInstance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.GetTraceStream(), second.GetTraceStream());
  EXPECT_EQ(first.GetTraceMode() != 0, first.GetTraceStream()->is_open());
}
