// Runs once per environment variant, each in its own process and empty working folder (see
// tests/equations/CMakeLists.txt); the expected settings come in EXPECT_* variables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPMathTrace.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "equations/QNTEPSystemDump.h"

#include <sys/stat.h>

namespace {

bool fileExists(char const* name) { return std::ifstream(name).good(); }

std::string contents(char const* name) {
  std::ifstream in(name);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

bool isLink(char const* name) {
  struct stat info;
  return lstat(name, &info) == 0 && S_ISLNK(info.st_mode);
}

int expected(char const* name) {
  char const* value = std::getenv(name);
  if (value == nullptr)
    ADD_FAILURE() << name << " is not set; run this test through ctest";
  return value != nullptr ? std::atoi(value) : -1;
}

}  // namespace

TEST(EnvironmentSettings, ReadOnceAtFirstUse) {
  QNTEPGlobalSettings& settings = QNTEPGlobalSettings::GetInstance();
  EXPECT_EQ(expected("EXPECT_TRACE_MODE"), settings.GetTraceMode());
  EXPECT_EQ(expected("EXPECT_DECOMPOSER") != 0, settings.UseDecomposer());
  EXPECT_EQ(expected("EXPECT_REF_OPTIMIZE") != 0, settings.UseRefOptimize());

  bool tracing = settings.GetTraceMode() != 0;
  EXPECT_EQ(tracing, settings.GetTraceStream()->is_open());
  EXPECT_EQ(tracing, fileExists(".trace.txt"));

  // Later changes of the environment are not seen: the settings were read once.
  setenv("QNTEP_TRACE_MODE", "7", 1);
  setenv("QNTEP_NO_DECOMPOSER", settings.UseDecomposer() ? "true" : "false", 1);
  EXPECT_EQ(&settings, &QNTEPGlobalSettings::GetInstance());
  EXPECT_EQ(expected("EXPECT_TRACE_MODE"), QNTEPGlobalSettings::GetInstance().GetTraceMode());
  EXPECT_EQ(expected("EXPECT_DECOMPOSER") != 0, QNTEPGlobalSettings::GetInstance().UseDecomposer());

  // Writing to the stream of an untraced process creates nothing.
  *settings.GetTraceStream() << "probe" << std::endl;
  EXPECT_EQ(tracing, fileExists(".trace.txt"));
  if (tracing) {
    EXPECT_EQ("probe\n", contents(".trace.txt"));  // opened with truncation
  }
}

TEST(TraceFile, ReceivesTheDumps) {
  ASSERT_EQ(4, QNTEPGlobalSettings::GetInstance().GetTraceMode());
  QNTEPQuadraticEquation* circle = new QNTEPQuadraticEquation(2);
  circle->AddQuadratic(1, 0, 0), circle->AddQuadratic(1, 1, 1), circle->AddConstant(-1);
  QNTEPEquation* equations[] = {circle};
  QNTEPSystem* system = CreateQNTEPSystem(2, 1, equations);
  double const x[] = {0.5, 0.25};
  WriteSystem(system);
  WriteStartPoint(2, x, nullptr);
  QNTEPGlobalSettings::GetInstance().GetTraceStream()->flush();
  EXPECT_EQ(
      "#!VARIABLES 2\n\nVariables := [\nx1,x2\n];\n\n#!EQSYSTEM  1\n\nEqSystem := [\neq1 = x1^2 + x2^2 - 1\n];\n"
      "\n#!STARTPOINTS 1\n\nStartPoint[1] := [\nx1 = 0.5,\nx2 = 0.25\n];\n",
      contents(".trace.txt"));
  RemoveQNTEPSystem(system);
}

TEST(FirstNotebook, IsNumberedZero) {
  std::remove(".trace.0000.nb");
  EXPECT_EQ(0, QNTEPMathTrace::traceFileCounter);
  QNTEPMathTrace::getNextMathStream() << "first" << std::endl;
  EXPECT_EQ(1, QNTEPMathTrace::traceFileCounter);
  QNTEPMathTrace::getNextMathStream();
  EXPECT_EQ("first\n", contents(".trace.0000.nb"));  // closed by the second call
  EXPECT_TRUE(fileExists(".trace.0001.nb"));
  QNTEPMathTrace::mathStream.close();
  // No trace mode in this process: the trace file is never made.
  EXPECT_FALSE(fileExists(".trace.txt"));
}

// ".trace.txt" and ".trace.0000.nb" were planted as links to victim.txt before this process
// started; a traced run must leave the file they lead to alone.
TEST(TraceLinks, AreNeverFollowed) {
  ASSERT_EQ(4, QNTEPGlobalSettings::GetInstance().GetTraceMode());
  ASSERT_TRUE(isLink(".trace.txt")) << "run this test through ctest";
  std::ofstream& trace = *QNTEPGlobalSettings::GetInstance().GetTraceStream();
  EXPECT_FALSE(trace.is_open());
  trace << "overwritten" << std::endl;
  EXPECT_EQ("keep me\n", contents("victim.txt"));

  ::testing::internal::CaptureStderr();
  nbstream& notebook = QNTEPMathTrace::getNextMathStream();
  std::string said = ::testing::internal::GetCapturedStderr();
  notebook << "overwritten" << std::endl;
  EXPECT_EQ("keep me\n", contents("victim.txt"));
  EXPECT_EQ("QNTEP: trace file \".trace.0000.nb\" is not written: it is a symbolic link\n", said);
  EXPECT_TRUE(isLink(".trace.txt"));
  EXPECT_TRUE(isLink(".trace.0000.nb"));

  // The next notebook is no link: it is written as before.
  QNTEPMathTrace::getNextMathStream() << "second" << std::endl;
  QNTEPMathTrace::mathStream.close();
  EXPECT_EQ("second\n", contents(".trace.0001.nb"));
}
