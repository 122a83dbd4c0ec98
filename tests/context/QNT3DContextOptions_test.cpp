/*
 * Checks the options object in three steps: the static helpers that read environment variables,
 * the values a new object starts with, and the setters followed by a fresh read of the
 * environment. The helper test drives two variables through unset, empty and filled states and
 * removes both at the end. The other two tests each build their own object, so no setter's effect
 * reaches the next test.
 */
#include "context/QNT3DContextOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "equations/QNTEPStream.h"

// The environment switches themselves are tested in tests/context/environment, one process per
// setting; these variables belong to this test alone.
TEST(QNT3DContextOptions, EnvironmentHelpers) {
  QNTString value("stale");
  EXPECT_FALSE(QNT3DContextOptions::getEnvValue(nullptr, value));
  EXPECT_TRUE(value.isEmpty());
  unsetenv("QNT3D_OPTIONS_TEST_VALUE");
  // Filled again so that the emptiness check below proves the failing lookup clears the string,
  // not that it was empty already.
  value = "stale";
  EXPECT_FALSE(QNT3DContextOptions::getEnvValue("QNT3D_OPTIONS_TEST_VALUE", value));
  EXPECT_TRUE(value.isEmpty());
  setenv("QNT3D_OPTIONS_TEST_VALUE", "", 1);
  EXPECT_TRUE(QNT3DContextOptions::getEnvValue("QNT3D_OPTIONS_TEST_VALUE", value));  // empty counts as set
  EXPECT_TRUE(value.isEmpty());
  setenv("QNT3D_OPTIONS_TEST_VALUE", "/a b", 1);
  EXPECT_TRUE(QNT3DContextOptions::getEnvValue("QNT3D_OPTIONS_TEST_VALUE", value));
  EXPECT_STREQ("/a b", value.c_str());

  struct Case {
    char const* text;  // null: unset
    bool defaultValue;
    bool result;
  };
  // The default counts only while the variable is unset. Once set, just the spellings TRUE, True
  // and true give true, so "1" or "TRUE " with a default of true still reads false.
  Case const cases[] = {
      {nullptr, true, true}, {nullptr, false, false}, {"TRUE", false, true},  {"True", false, true},
      {"true", false, true}, {"tRUE", false, false},  {"1", true, false},     {"yes", true, false},
      {"", true, false},     {"TRUE ", true, false},  {" true", true, false}, {"false", true, false},
  };
  for (Case const& c : cases) {
    // A null text marks the unset case and cannot be printed as a string, hence the substitute
    // label.
    SCOPED_TRACE(c.text != nullptr ? c.text : "(unset)");
    if (c.text != nullptr)
      setenv("QNT3D_OPTIONS_TEST_BOOL", c.text, 1);
    else
      unsetenv("QNT3D_OPTIONS_TEST_BOOL");
    EXPECT_EQ(c.result, QNT3DContextOptions::getBoolVariable("QNT3D_OPTIONS_TEST_BOOL", c.defaultValue));
  }
  EXPECT_TRUE(QNT3DContextOptions::getBoolVariable(nullptr, true));
  unsetenv("QNT3D_OPTIONS_TEST_VALUE");
  unsetenv("QNT3D_OPTIONS_TEST_BOOL");
}

TEST(QNT3DContextOptions, Defaults) {
  QNT3DContextOptions options;
  EXPECT_FALSE(options.getValidateDisable());
  EXPECT_FALSE(options.getMucCalcBig());
  EXPECT_TRUE(options.getMUCBiconDecomposition());
  EXPECT_FALSE(options.getEnableExtendedReplay());
  EXPECT_EQ(1u, options.getNormScale());
  EXPECT_TRUE(options.getNormEquations());
  EXPECT_FALSE(options.getNormMUCEquations());
  EXPECT_EQ(0, options.getBranchMask());
  EXPECT_EQ(0, options.getMUCHeuristicMask());
  EXPECT_EQ(1, options.getDiagMask());
  EXPECT_EQ(3, options.getUseADMask());
  EXPECT_EQ(0, options.getSubGeomSortOrder());
  EXPECT_EQ(0, options.getStrongHRBranch());
  EXPECT_EQ(6, options.getStrongHRMethod());
  EXPECT_EQ(0, options.getStrongHRLevel());
  EXPECT_EQ(1000, options.getBigDOFRReqSystem());
  EXPECT_EQ(&std::cout, options.getMainTraceStream());
  EXPECT_EQ(nullptr, options.getAdditionalTraceStream());
}

TEST(QNT3DContextOptions, SettersChangeOnlyTheirField) {
  QNT3DContextOptions options;
  // The scale acts as bit flags: 2 has bit 0 clear and bit 1 set, which turns the plain equations
  // off and the MUC ones on, the reverse of the default 1.
  options.setNormScale(2);
  EXPECT_FALSE(options.getNormEquations());
  EXPECT_TRUE(options.getNormMUCEquations());
  options.setNormScale(0xFFFFFFFFu);
  EXPECT_TRUE(options.getNormEquations());
  EXPECT_EQ(0xFFFFFFFFu, options.getNormScale());
  options.setBranchMask(5);
  EXPECT_EQ(5, options.getBranchMask());
  std::ostringstream main;
  QNTEPStream additional;
  options.setMainTraceStream(&main);
  options.setAdditionalTraceStream(&additional);
  EXPECT_EQ(&main, options.getMainTraceStream());
  EXPECT_EQ(&additional, options.getAdditionalTraceStream());
  // Still the default after all the setters above, so none of them spilled into this field.
  EXPECT_EQ(1000, options.getBigDOFRReqSystem());
  // A fresh read of the environment restores the defaults, but never touches the streams,
  // which belong to whoever set them.
  options.acquireEnv();
  EXPECT_EQ(1u, options.getNormScale());
  EXPECT_EQ(0, options.getBranchMask());
  EXPECT_EQ(&main, options.getMainTraceStream());
}
