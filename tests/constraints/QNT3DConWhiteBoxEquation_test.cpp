/*
 * Checks a constraint that holds an equation as text together with pointers to the variables it
 * names x0, x1 and so on. Converting it yields a separate internal constraint, owned by the
 * caller, which can add the parsed equation to a system. Reading the text form restores the
 * equation and the number of variables but returns only their names, so the caller must set each
 * variable before the constraint is complete again. The tests share two named variables with
 * values 3.0 and 2.5 and also cover copies, missing input and malformed text.
 */
#include "constraints/QNT3DConWhiteBoxEquation.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "constraints/QNT3DConEquationInt.h"
#include "context/QNT3DContextOptions.h"
#include "equations/QNTEPStream.h"
#include "model/QNT3DEquation.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DIntVariable.h"

namespace {

class WhiteBox : public ::testing::Test {
protected:
  WhiteBox() : tolerances(1e-4, 1e-6), a(options, 3.0, 0, 0), b(options, 2.5, 0, 1), both{&a, &b} {
    a.setName("width");
    b.setName("depth");
  }

  // The text form as write streams it; comparing these strings is how the round trip below is
  // judged.
  std::string written(QNT3DGeomConstraint const& c) {
    std::ostringstream out;
    QNTEPStream stream(out);
    c.write(stream);
    return out.str();
  }

  // Declared before the variables because members are built in declaration order and both
  // variables take it in their constructors.
  QNT3DContextOptions options;
  QNT3DTolerances tolerances;
  QNT3DIntVariable a, b;
  QNT3DIntVariable* both[2];
};

TEST_F(WhiteBox, BecomesAnEquationConstraintOverTheSameVariables) {
  QNT3DConWhiteBoxEquation c(options, QNTString("x0 - x1"), 2, both);
  both[0] = nullptr;  // the caller's array is not kept
  c.setIdx(4);
  c.setIdxGlobal(40);
  c.setName("wb3");
  std::unique_ptr<QNT3DGeomIntConstraint> internal(c.getInternalConstraint(tolerances));
  ASSERT_NE(nullptr, internal);
  EXPECT_EQ(76, static_cast<int>(internal->type()));
  EXPECT_EQ(4, internal->idx());
  EXPECT_EQ(40, internal->idxGlobal());
  EXPECT_EQ(QNTString("wb3"), internal->name());
  // The same objects, not copies: the internal constraint refers to the caller's variables, so
  // these must outlive it.
  EXPECT_EQ(&a, internal->getVariable(0));
  EXPECT_EQ(&b, internal->getVariable(1));
  // The difference 3.0 - 2.5 = 0.5 is divided by the linear tolerance 1e-4, giving 5000. The
  // constraint itself must give the same figure as its converted form.
  EXPECT_NEAR(5000.0, internal->calcDiscrepancy(tolerances), 1e-9);
  EXPECT_NEAR(5000.0, c.calcDiscrepancy(tolerances), 1e-9);

  std::unique_ptr<QNT3DEquations> system(QNT3DCreateEquationSystem(2, options));
  // Start values go in by position, so this one belongs to x0 and the next to x1.
  system->addStartPoint(3.0);
  system->addStartPoint(2.5);
  ASSERT_TRUE(internal->CMGenEquations(false, *system, tolerances, false));
  ASSERT_EQ(1, system->getNumberOfEqs());
  // The equation is evaluated at these numbers, not at the variables' own values, which would
  // leave 0.5. Since 1 - 1 is exactly 0, no tolerance is needed.
  double const x[2] = {1.0, 1.0};
  EXPECT_EQ(0.0, system->getEquation(0)->eval(x));
}

// Conversion needs a non-empty text, a non-zero count and an array. Whether the text parses does
// not matter at this stage: a malformed one still converts, but carries no equation.
TEST_F(WhiteBox, WithoutVariablesOrTextThereIsNothingToConvert) {
  struct Case {
    char const* text;
    unsigned int n;
    bool array;
    bool converts;
  };
  const Case cases[] = {
      {"x0 - x1", 2, true, true}, {"", 2, true, false},        {"x0", 0, true, false},
      {"x0", 2, false, false},    {"x0 -", 2, true, true},  // converts, with no equation
  };
  for (Case const& k : cases) {
    QNT3DConWhiteBoxEquation c(options, QNTString(k.text), k.n, k.array ? both : nullptr);
    std::unique_ptr<QNT3DGeomIntConstraint> internal(c.getInternalConstraint(tolerances));
    EXPECT_EQ(k.converts, internal != nullptr) << k.text << " " << k.n;
  }
  QNT3DConWhiteBoxEquation empty(options);
  EXPECT_EQ(nullptr, empty.getInternalConstraint(tolerances));
  // With no equation to evaluate, the discrepancy is a fixed 2.0, above the 1.0 that would count
  // as satisfied.
  EXPECT_EQ(2.0, empty.calcDiscrepancy(tolerances));
  // Only x0 and x1 exist, so x5 refers to no variable and the equation is not made.
  QNT3DConWhiteBoxEquation malformed(options, QNTString("x0 - x5"), 2, both);
  std::unique_ptr<QNT3DGeomIntConstraint> internal(malformed.getInternalConstraint(tolerances));
  ASSERT_NE(nullptr, internal);
  EXPECT_EQ(nullptr, static_cast<QNT3DConEquationInt*>(internal.get())->equation());
  EXPECT_EQ(2.0, malformed.calcDiscrepancy(tolerances));
}

TEST_F(WhiteBox, SlotsAndCopies) {
  QNT3DConWhiteBoxEquation c(options, QNTString("x0 - x1"), 2, both);
  EXPECT_EQ(6, static_cast<int>(c.type()));
  EXPECT_EQ(std::string("wb"), c.prefix());
  EXPECT_EQ(std::string("WhiteBoxEquation"), c.stype());
  EXPECT_EQ(0u, c.getNbOfArguments());
  EXPECT_EQ(0u, c.getNbOfParameters());
  EXPECT_FALSE(c.isDimensional());
  EXPECT_EQ(-1, c.idxAngle());
  b.setIdx(9);
  // The index is read from the variable at the time of the call, so the change made after
  // construction shows. A slot past the last one answers -1.
  EXPECT_EQ(9, c.getVariableIdx(1));
  EXPECT_EQ(-1, c.getVariableIdx(2));
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomExtConstraint> copy(c.cloneExt());
  EXPECT_EQ(before + 1, c.nObjects());
  // Both the variable slot and the text of the original are changed after cloning, so a copy that
  // shared either would be caught.
  c.setVariable(1, &a);
  c.setEquationString(QNTString("x1"));
  EXPECT_EQ(&b, copy->getVariable(1)) << "the copy has its own references";
  EXPECT_EQ(QNTString("x0 - x1"), static_cast<QNT3DConWhiteBoxEquation*>(copy.get())->getEquationString());
  c.setAxis(static_cast<QNT3DGeomExtObject*>(nullptr));
  EXPECT_EQ(-1, c.idxAxis());
}

TEST_F(WhiteBox, TextFormRoundTrips) {
  QNT3DConWhiteBoxEquation c(options, QNTString("x0 - 2*x1"), 2, both);
  c.setName("wb1");
  EXPECT_EQ("WhiteBoxEquation: wb1 (width, depth) = x0 - 2*x1", written(c));
  QNT3DConWhiteBoxEquation empty(options);
  empty.setName("wb2");
  EXPECT_EQ("WhiteBoxEquation: wb2 () = 0", written(empty));

  QNT3DConWhiteBoxEquation back(options);
  // The input begins after the type and name, which read does not consume itself. The next line
  // stands for a following constraint.
  std::istringstream in(" (width, depth) = x0 - 2*x1\nAngle: an1");
  std::unique_ptr<QNTString[]> names(back.read(in));
  ASSERT_NE(nullptr, names);
  EXPECT_EQ(QNTString("width"), names[0]);
  EXPECT_EQ(QNTString("depth"), names[1]);
  // The returned array has one element more than there are names, and the empty one marks its end.
  EXPECT_TRUE(names[2].isEmpty());
  EXPECT_EQ(2u, back.getVarsCount());
  // The slots exist but stay null until the caller has looked up the names and set the variables.
  EXPECT_EQ(nullptr, back.getVariable(0));
  EXPECT_EQ(QNTString("x0 - 2*x1"), back.getEquationString());
  std::string rest;
  std::getline(in, rest);
  // The newline ends the equation and is consumed with it, leaving the next line whole for the
  // next reader.
  EXPECT_EQ("Angle: an1", rest);
  back.setVariable(0, &a);
  back.setVariable(1, &b);
  back.setName("wb1");
  EXPECT_EQ(written(c), written(back));
}

TEST_F(WhiteBox, LongTextIsKeptWhole) {
  // Grows by 7 characters a turn, from 2 to 604, so a reader with a 512-character buffer would cut
  // it short.
  std::string text = "x0";
  while (text.size() < 600) text += " + 0*x1";
  QNT3DConWhiteBoxEquation c(options);
  // The semicolon ends the equation as a newline does and is not part of the stored text.
  std::istringstream in("(a, b) = " + text + ";");
  std::unique_ptr<QNTString[]> names(c.read(in));
  ASSERT_NE(nullptr, names);
  EXPECT_EQ(QNTString(text.c_str()), c.getEquationString());
}

TEST_F(WhiteBox, RefusesMalformedNameLists) {
  // In order: no input, nothing after the bracket, no comma between names, no name after the
  // comma, a wrong separator, and a list that is never closed. Each must give null rather than a
  // partial list.
  char const* const bad[] = {"", "(", "(a b) = x0", "(a,) = x0", "(a; b) = x0", "(a, b"};
  for (char const* text : bad) {
    QNT3DConWhiteBoxEquation c(options);
    std::istringstream in(text);
    std::unique_ptr<QNTString[]> names(c.read(in));
    EXPECT_EQ(nullptr, names) << text;
  }
}

}  // namespace
