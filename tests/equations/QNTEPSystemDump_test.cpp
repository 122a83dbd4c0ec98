/*
 * Builds small equation systems and start points, writes them as text and compares the whole
 * output, including blank lines and separators. Equations are allocated with new and passed in an
 * array to CreateQNTEPSystem; after the dump the tests call RemoveQNTEPSystem and never delete an
 * equation themselves.
 */
#include "equations/QNTEPSystemDump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"

namespace {

// Needs n of at least 2, since variable index 1 is used. Indexes count from zero but print from
// one: (1, 1, 1) becomes x2^2.
QNTEPQuadraticEquation* unitCircle(unsigned int n) {
  QNTEPQuadraticEquation* e = new QNTEPQuadraticEquation(n);
  e->AddQuadratic(1, 0, 0), e->AddQuadratic(1, 1, 1), e->AddConstant(-1);
  return e;
}

}  // namespace

TEST(WriteSystem, TwoVariablesOneEquation) {
  QNTEPEquation* equations[] = {unitCircle(2)};
  QNTEPSystem* system = CreateQNTEPSystem(2, 1, equations);
  std::ostringstream out;
  WriteSystem(system, out);
  EXPECT_EQ(
      "#!VARIABLES 2\n"
      "\n"
      "Variables := [\n"
      "x1,x2\n"
      "];\n"
      "\n"
      "#!EQSYSTEM  1\n"
      "\n"
      "EqSystem := [\n"
      "eq1 = x1^2 + x2^2 - 1\n"
      "];\n",
      out.str());
  RemoveQNTEPSystem(system);
}

TEST(WriteSystem, SeveralEquationsWithAnEmptySlot) {
  QNTEPQuadraticEquation* first = new QNTEPQuadraticEquation(3);
  // The coefficient comes first, then the two indexes, so (-1, 0, 1) prints as "- x1*x2" with the
  // factor 1 left out.
  first->AddQuadratic(3, 0, 0), first->AddQuadratic(-1, 0, 1), first->AddConstant(1);
  QNTEPQuadraticEquation* second = new QNTEPQuadraticEquation(3);
  second->AddLinear(0.1, 2);
  // The null slot still takes a number and prints as "eq3 = 0".
  QNTEPEquation* equations[] = {first, second, nullptr};
  QNTEPSystem* system = CreateQNTEPSystem(3, 3, equations);
  std::ostringstream out;
  WriteSystem(system, out);
  // Twenty significant digits are expected here, so 0.1 shows more of its binary value than a
  // seventeen-digit form would.
  EXPECT_EQ(
      "#!VARIABLES 3\n\nVariables := [\nx1,x2,x3\n];\n\n#!EQSYSTEM  3\n\nEqSystem := [\n"
      "eq1 = 3*x1^2 - x1*x2 + 1,\n"
      "eq2 = 0.10000000000000000555*x3,\n"
      "eq3 = 0\n"
      "];\n",
      out.str());
  RemoveQNTEPSystem(system);
}

TEST(WriteSystem, EmptyAndMissingSystems) {
  // Four variables without equations give just the "Empty system" line, whereas a null system
  // writes nothing.
  QNTEPSystem* empty = CreateQNTEPSystem(4, 0, nullptr);
  std::ostringstream out;
  WriteSystem(empty, out);
  EXPECT_EQ("Empty system\n", out.str());
  out.str("");
  WriteSystem(nullptr, out);
  EXPECT_EQ("", out.str());
  RemoveQNTEPSystem(empty);
}

TEST(WriteStartPoint, WithAndWithoutPriorities) {
  double const x[] = {0.5, -1.25, 0.1};
  int const priorities[] = {1, 3, -2};
  std::ostringstream out;
  WriteStartPoint(3, x, priorities, out);
  EXPECT_EQ(
      "\n#!STARTPOINTS 1\n\nStartPoint[1] := [\n"
      "x1(1) = 0.5,\n"
      "x2(3) = -1.25,\n"
      "x3(-2) = 0.10000000000000000555\n"
      "];\n",
      out.str());
  // The call leaves its precision set on the caller's stream, so later doubles written there are
  // affected too.
  EXPECT_EQ(20, out.precision());
  std::ostringstream plain;
  // Only the first two of the three values are written, and the last one written has no comma.
  WriteStartPoint(2, x, nullptr, plain);
  EXPECT_EQ("\n#!STARTPOINTS 1\n\nStartPoint[1] := [\nx1 = 0.5,\nx2 = -1.25\n];\n", plain.str());
  std::ostringstream none;
  // A count of zero suppresses even the header.
  WriteStartPoint(0, x, priorities, none);
  EXPECT_EQ("", none.str());
}
