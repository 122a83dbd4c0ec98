/*
 * Checks the text that the notebook writer puts into numbered trace files in the working
 * directory. The stream and the file counter are static, so the fixture saves the counter before a
 * test and afterwards closes the stream and restores the counter. A test sets the counter, which
 * fixes the file name, opens the next stream, writes to it, and then compares the whole file with
 * the expected text. The file has to be closed, directly or by opening the next one, before it is
 * read, because buffered output may not be on disk until then.
 */
#include "equations/QNTEPMathTrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"

namespace {

std::string contents(char const* name) {
  std::ifstream in(name);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

bool fileExists(char const* name) { return std::ifstream(name).good(); }

// Runs the notebook writer with the counter at a chosen value and puts the counter back.
class MathTraceTest : public ::testing::Test {
protected:
  void SetUp() override { savedCounter = QNTEPMathTrace::traceFileCounter; }
  void TearDown() override {
    // The stream outlives the test object, so a notebook left open here would carry over into the
    // next test.
    QNTEPMathTrace::mathStream.close();
    QNTEPMathTrace::traceFileCounter = savedCounter;
  }
  int savedCounter = 0;
};

}  // namespace

TEST_F(MathTraceTest, NotebookFileOfOneRun) {
  // The name takes the counter's value before the increment: 42 gives .trace.0042.nb and leaves 43
  // for the next file.
  QNTEPMathTrace::traceFileCounter = 42;
  nbstream& notebook = QNTEPMathTrace::getNextMathStream();
  EXPECT_EQ(&QNTEPMathTrace::mathStream, &notebook);
  EXPECT_EQ(43, QNTEPMathTrace::traceFileCounter);

  QNTEPQuadraticEquation* circle = new QNTEPQuadraticEquation(2);
  circle->AddQuadratic(1, 0, 0), circle->AddQuadratic(1, 1, 1), circle->AddConstant(-1);
  circle->setComment("unit circle");
  QNTEPQuadraticEquation* line = new QNTEPQuadraticEquation(2);
  // 0.1 has no exact binary form, so the notebook shows its twenty-digit value, while the
  // coefficient -1 appears only as a sign.
  line->AddLinear(0.1, 0), line->AddLinear(-1, 1);
  QNTEPEquation* equations[] = {circle, line};
  QNTEPSystem* system = CreateQNTEPSystem(2, 2, equations);
  double const start[] = {0.5, 2};
  QNTEPMathTrace::WritePoint(2, start);
  QNTEPMathTrace::WriteSystem(system);
  QNTEPMathTrace::WriteSolveCommand();
  QNTEPMathTrace::mathStream.close();
  RemoveQNTEPSystem(system);

  EXPECT_EQ(
      "\n"
      "x0 = {x1->Read[StringToStream[\"0.5\"],Number],x2->Read[StringToStream[\"2\"],Number]};\n"
      "x={x1,x2};\n"
      "\n"
      "eq = {x1^2 + x2^2 - Read[StringToStream[\"1\"],Number],"
      "Read[StringToStream[\"0.10000000000000000555\"],Number]*x1 - x2};\n"
      "eqcomment = {unit circle,Null};\n"
      "\n"
      "sol=FindMinimum[eq.eq,Transpose[{x,x/.x0}],MaxIterations->1000]\n"
      "MatrixForm[Transpose[{eq,eq/.x0,eq/.sol[[2]],eqcomment}]]\n",
      contents(".trace.0042.nb"));
  std::remove(".trace.0042.nb");
}

TEST_F(MathTraceTest, EmptySystemAndEmptyPoint) {
  QNTEPMathTrace::traceFileCounter = 7;
  QNTEPMathTrace::getNextMathStream();
  QNTEPSystem* empty = CreateQNTEPSystem(3, 0, nullptr);
  // A point of no coordinates leaves no text at all, not even an empty x0 list, so the system's
  // single line is the whole file.
  QNTEPMathTrace::WritePoint(0, nullptr);
  QNTEPMathTrace::WriteSystem(empty);
  QNTEPMathTrace::mathStream.close();
  RemoveQNTEPSystem(empty);
  EXPECT_EQ("Empty system\n", contents(".trace.0007.nb"));
  std::remove(".trace.0007.nb");
}

TEST_F(MathTraceTest, NamesPadToFourDigitsAndNeverTruncate) {
  // Two files are opened from 9999, so the counter ends at 10001 and the second name grows to five
  // digits.
  QNTEPMathTrace::traceFileCounter = 9999;
  QNTEPMathTrace::getNextMathStream() << "last four";
  QNTEPMathTrace::getNextMathStream() << "five";
  EXPECT_EQ(10001, QNTEPMathTrace::traceFileCounter);
  EXPECT_EQ("last four", contents(".trace.9999.nb"));  // closed when the next one opened
  QNTEPMathTrace::mathStream.close();
  EXPECT_EQ("five", contents(".trace.10000.nb"));
  std::remove(".trace.9999.nb");
  std::remove(".trace.10000.nb");
  EXPECT_FALSE(fileExists(".trace.10000.nb"));
}
