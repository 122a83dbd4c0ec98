// Runs once per environment variant, each in its own process (see tests/context/CMakeLists.txt);
// the expected options come in EXPECT_* variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "context/QNT3DContextOptions.h"

namespace {

char const* expected(char const* name) {
  char const* value = std::getenv(name);
  if (value == nullptr)
    ADD_FAILURE() << name << " is not set; run this test through ctest";
  return value != nullptr ? value : "";
}

}  // namespace

TEST(ContextOptionsEnvironment, ReadAtConstruction) {
  QNT3DContextOptions options;
  EXPECT_EQ(std::string(expected("EXPECT_SCR")) == "1", options.getScr());
  EXPECT_EQ(std::string(expected("EXPECT_TRACE_DIR")), options.getTraceDir().c_str());
}

TEST(ContextOptionsEnvironment, EachRecordReadsAgain) {
  ASSERT_EQ(nullptr, std::getenv("QNT3D_SCR"));
  QNT3DContextOptions first;
  EXPECT_FALSE(first.getScr());
  EXPECT_STREQ(".", first.getTraceDir().c_str());

  setenv("QNT3D_SCR", "True", 1);
  setenv("TEMP", "/tmp/second", 1);
  QNT3DContextOptions second;
  EXPECT_TRUE(second.getScr());
  EXPECT_STREQ("/tmp/second", second.getTraceDir().c_str());
  EXPECT_FALSE(first.getScr());  // a record never reads the environment again by itself
  EXPECT_STREQ(".", first.getTraceDir().c_str());

  setenv("QNT3D_SCR", "false", 1);
  first.acquireEnv();
  EXPECT_FALSE(first.getScr());
  EXPECT_STREQ("/tmp/second", first.getTraceDir().c_str());
  unsetenv("TEMP");
  QNT3DContextOptions third;
  EXPECT_STREQ(".", third.getTraceDir().c_str());
}
