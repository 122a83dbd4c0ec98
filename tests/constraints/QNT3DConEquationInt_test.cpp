/*
 * Tests a constraint given by an equation typed as text, in which x0 and x1 stand for the
 * referenced variables by position. The text is parsed on construction or by read(), measured at
 * the variables' current values, and put into an equation system with each free variable replaced
 * by its unknown there. Without a usable equation the constraint still exists, but measures 2.0
 * and generates nothing. The variables belong to the caller; the equation belongs to the
 * constraint and is duplicated with it.
 */
#include "constraints/QNT3DConEquationInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "equations/QNTEPStream.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DEquation.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DIntVariable.h"

namespace {

// Variables a (3.0) and b (2.5), both free, with the unknowns 4 and 1 of a five-unknown system.
class EquationConstraint : public ::testing::Test {
protected:
  EquationConstraint() : tolerances(1e-4, 1e-6), a(options, 3.0, 0, 4), b(options, 2.5, 0, 1), both{&a, &b} {
    a.setName("a");
    b.setName("b");
  }

  // The number 2 is the count of references, which bounds the names a text may use: x0 is a and x1
  // is b, whatever the variables are called.
  std::unique_ptr<QNT3DConEquationInt> make(char const* text) {
    return std::unique_ptr<QNT3DConEquationInt>(new QNT3DConEquationInt(options, QNTString(text), 2, both));
  }
  // CMGenEquations over a system of five unknowns started at 0.5 each.
  bool generate(QNT3DConEquationInt& c) {
    // Every call starts with a new, empty system, so an equation count or index read afterwards
    // concerns the latest call only.
    system.reset(QNT3DCreateEquationSystem(5, options));
    for (int i = 0; i < 5; ++i) system->addStartPoint(0.5);
    return c.CMGenEquations(false, *system, tolerances, false);
  }
  std::string written(QNT3DGeomConstraint const& c) {
    std::ostringstream out;
    QNTEPStream stream(out);
    c.write(stream);
    return out.str();
  }

  // Members are built in the order of declaration: the options must come before the variables that
  // take them, and the variables before the array that holds their addresses.
  QNT3DContextOptions options;
  QNT3DTolerances tolerances;
  QNT3DIntVariable a, b;
  QNT3DIntVariable* both[2];
  std::unique_ptr<QNT3DEquations> system;
};

TEST_F(EquationConstraint, DiscrepancyIsTheEquationsValueOverTheLinearTolerance) {
  std::unique_ptr<QNT3DConEquationInt> c = make("x0 - x1");
  ASSERT_NE(nullptr, c->equation());
  // The difference 3.0 - 2.5 is 0.5, and 0.5 / 1e-4 gives 5000.
  EXPECT_NEAR(5000.0, c->calcDiscrepancy(tolerances), 1e-9);
  b.setValue(3.0);
  EXPECT_EQ(0.0, c->calcDiscrepancy(tolerances));
  std::unique_ptr<QNT3DConEquationInt> general = make("sin(x0) - x1");
  ASSERT_NE(nullptr, general->equation());
  // Here b is already 3.0, so the value is sin(3.0) - 3.0, about -2.859; the absolute value is
  // taken before the division.
  EXPECT_NEAR(std::fabs(std::sin(3.0) - 3.0) / 1e-4, general->calcDiscrepancy(tolerances), 1e-6);
}

TEST_F(EquationConstraint, TheEquationGoesOntoTheSystemsUnknowns) {
  std::unique_ptr<QNT3DConEquationInt> c = make("x0 - 2*x1");
  ASSERT_TRUE(generate(*c));
  ASSERT_EQ(1, system->getNumberOfEqs());
  // Position 4 holds a and position 1 holds b, so x0 - 2*x1 is 3.0 - 2 * 1.5 = 0. Raising position
  // 4 to 4.0 then gives 1.
  std::vector<double> x = {0.0, 1.5, 0.0, 0.0, 3.0};
  EXPECT_EQ(0.0, system->getEquation(0)->eval(x.data()));
  x[4] = 4.0;
  EXPECT_EQ(1.0, system->getEquation(0)->eval(x.data()));
  EXPECT_EQ(0, static_cast<int>(c->CMGetVarNum(false, tolerances)));
}

TEST_F(EquationConstraint, AFixedVariableEntersAsItsValueAndNeedsNoUnknown) {
  b.setFixed(1);
  b.setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  std::unique_ptr<QNT3DConEquationInt> c = make("x0 - 2*x1");
  ASSERT_TRUE(generate(*c)) << "a model over the free variables only still receives the equation";
  // Position 1 is left at 0.0 on purpose of the check: b enters as its value 2.5, so 5.0 - 2 * 2.5
  // is 0, whereas reading the unknown would give 5.0.
  std::vector<double> x = {0.0, 0.0, 0.0, 0.0, 5.0};
  EXPECT_EQ(0.0, system->getEquation(0)->eval(x.data()));
  EXPECT_FALSE(system->getEquation(0)->isPresent(1));
}

TEST_F(EquationConstraint, GeneratingFailsWithoutEquationOrUnknown) {
  std::unique_ptr<QNT3DConEquationInt> none(new QNT3DConEquationInt(options));
  EXPECT_FALSE(generate(*none));
  EXPECT_EQ(2.0, none->calcDiscrepancy(tolerances));
  std::unique_ptr<QNT3DConEquationInt> c = make("x0 - x1");
  a.setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  EXPECT_FALSE(generate(*c)) << "a free variable without unknown";
  // The system has the unknowns 0 to 4, so 5 is the first index out of range.
  a.setEquationFirstVarIdx(QNT3DEquationVariable(5));
  EXPECT_FALSE(generate(*c)) << "an unknown beyond the system";
  // The index is made valid again first, so that the next failure can come only from the empty
  // reference.
  a.setEquationFirstVarIdx(QNT3DEquationVariable(4));
  c->setVariable(1, nullptr);
  EXPECT_FALSE(generate(*c)) << "an empty reference";
  EXPECT_EQ(2.0, c->calcDiscrepancy(tolerances));
  EXPECT_EQ(0, system->getNumberOfEqs());
}

// Typed by a user: whatever the text, the constraint exists, measures 2.0 without a usable
// equation and puts nothing into a model.
TEST_F(EquationConstraint, MalformedTextLeavesNoEquation) {
  // Besides broken syntax the list holds names beyond the two references, such as x2 and x7, and
  // 1e999, which is too large for a double.
  char const* const bad[] = {
      "",        "x0 -",       "x0 - x1)", "(x0 - x1", "x0 - x2",  "x7",      "sin x0", "x",
      "x0 $ x1", "x0 - - ",    "x0 = x1",  "))((",     "x0x1",     "1e999",   "sqrt(",
  };
  for (char const* text : bad) {
    std::unique_ptr<QNT3DConEquationInt> c = make(text);
    EXPECT_EQ(nullptr, c->equation()) << text;
    EXPECT_EQ(2.0, c->calcDiscrepancy(tolerances)) << text;
    EXPECT_FALSE(generate(*c)) << text;
    EXPECT_EQ(0, system->getNumberOfEqs()) << text;
  }
  // Brackets that balance are refused as well once they nest too deeply, so a long input cannot
  // drive the parser to unlimited depth.
  std::string deep(5000, '(');
  deep += "x0" + std::string(5000, ')');
  EXPECT_EQ(nullptr, make(deep.c_str())->equation()) << "nesting beyond the parser's bound";
  // This text parses, so an equation exists, but at x0 = 3.0 it needs the logarithm of -3. The
  // result is the same 2.0 as without an equation.
  std::unique_ptr<QNT3DConEquationInt> undefined = make("ln(0 - x0) - x1");
  ASSERT_NE(nullptr, undefined->equation());
  EXPECT_EQ(2.0, undefined->calcDiscrepancy(tolerances)) << "no number at these values";
}

TEST_F(EquationConstraint, ACopyOutlivesItsOriginal) {
  std::unique_ptr<QNT3DConEquationInt> c = make("x0 - x1");
  int const before = c->nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c->cloneInt());
  EXPECT_EQ(before + 1, copy->nObjects());
  // The copy has an equation object of its own, which is what lets it be evaluated after the
  // original is destroyed, while both refer to the same variables.
  EXPECT_NE(c->equation(), static_cast<QNT3DConEquationInt*>(copy.get())->equation());
  c.reset();
  EXPECT_NEAR(5000.0, copy->calcDiscrepancy(tolerances), 1e-9);
  EXPECT_EQ(&b, copy->getVariable(1));
}

TEST_F(EquationConstraint, ConstantSlots) {
  std::unique_ptr<QNT3DConEquationInt> c = make("x0 - x1");
  EXPECT_EQ(76, static_cast<int>(c->type()));
  EXPECT_EQ(std::string("eq"), c->prefix());
  EXPECT_EQ(std::string("EquationInt"), c->stype());
  EXPECT_EQ(0u, c->getNbOfArguments());
  EXPECT_TRUE(c->isWhiteBoxConstraint());
  EXPECT_FALSE(c->isInconsistent(tolerances));
  EXPECT_EQ(0u, c->DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(-1, c->idxAxis());
  EXPECT_EQ(nullptr, c->axis());
  EXPECT_EQ(2u, c->getVarsCount());
  // The index reported is the one set here on the variable, not its unknown 4 in the system.
  a.setIdx(7);
  EXPECT_EQ(7, c->getVariableIdx(0));
  EXPECT_EQ(-1, c->getVariableIdx(2));
  EXPECT_EQ(nullptr, c->getVariable(2));
  // The number of references is fixed by construction or reading; setVariable() fills existing
  // slots and ignores a position past the end.
  c->setVariable(2, &a);
  EXPECT_EQ(2u, c->getVarsCount()) << "no reference is added beyond the count";
}

TEST_F(EquationConstraint, WritesItsVariablesAndTheEquationsOwnText) {
  std::unique_ptr<QNT3DConEquationInt> c = make("x0 - x1");
  c->setName("eq5");
  // The equation processor's writer numbers variables from 1.
  EXPECT_EQ("EquationInt: eq5 (a, b) = x1 - x2", written(*c));
  std::unique_ptr<QNT3DConEquationInt> none(new QNT3DConEquationInt(options));
  none->setName("eq6");
  EXPECT_EQ("EquationInt: eq6 () = 0", written(*none));
}

TEST_F(EquationConstraint, ReadsNamesAndEquation) {
  QNT3DConEquationInt c(options);
  // The statement ends at the semicolon and reading stops there, so the stream can go on with the
  // next one.
  std::istringstream in(" (a, b) = x0 - x1; next");
  // The caller owns the array. It carries no count; an empty name after the last one marks its
  // end.
  std::unique_ptr<QNTString[]> names(c.read(in));
  ASSERT_NE(nullptr, names);
  EXPECT_EQ(QNTString("a"), names[0]);
  EXPECT_EQ(QNTString("b"), names[1]);
  EXPECT_TRUE(names[2].isEmpty());
  EXPECT_EQ(2u, c.getVarsCount());
  // Reading sizes the reference list but leaves the slots null: the caller has to look up each
  // name and set its variable before the equation can be measured.
  EXPECT_EQ(nullptr, c.getVariable(0));
  EXPECT_EQ(nullptr, c.getVariable(1));
  ASSERT_NE(nullptr, c.equation());
  std::string rest;
  in >> rest;
  EXPECT_EQ("next", rest);
  c.setVariable(0, &a);
  c.setVariable(1, &b);
  EXPECT_NEAR(5000.0, c.calcDiscrepancy(tolerances), 1e-9);

  // The same constraint is read a second time, now with one name and no equation text, so the
  // equation from the first reading has to be dropped.
  std::istringstream empty("(a) = ");
  names.reset(c.read(empty));
  ASSERT_NE(nullptr, names);
  EXPECT_EQ(nullptr, c.equation()) << "a kept equation over two variables cannot stay with one";
}

TEST_F(EquationConstraint, RefusesMalformedNameLists) {
  // The list must be present, non-empty, separated by commas and closed, and must hold names
  // rather than numbers. Failure is reported as a null array.
  char const* const bad[] = {"", "()", "(a b) = x0", "(a,) = x0", "(a; b) = x0", "(a", "(1) = x0", "(a, b"};
  for (char const* text : bad) {
    QNT3DConEquationInt c(options);
    std::istringstream in(text);
    std::unique_ptr<QNTString[]> names(c.read(in));
    EXPECT_EQ(nullptr, names) << text;
  }
}

}  // namespace
