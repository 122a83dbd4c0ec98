/*
 * Checks equation systems created through QNT3DCreateEquationSystem, from filling them with
 * equations and start values to solving, minimising and evaluating them. A typical test makes a
 * system, appends quadratic equations with small known roots, adds start values in variable order,
 * and compares the result with values worked out by hand. Equations handed to a system belong to
 * it, so the tests keep plain pointers that are valid only while the system holds the equation.
 * The instance counter and the preprocessing counters are globals shared by the tests, so a test
 * reads or resets them before relying on them.
 */
#include "model/QNT3DEquations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "constraints/QNT3DConGenEq.h"
#include "context/QNT3DContextOptions.h"
#include "equations/QNTEPSystem.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationImp.h"
#include "model/QNT3DEquationLinearForm.h"
#include "model/QNT3DEquationQuadraticQNTEP.h"
#include "model/QNT3DEquationTrigonometric.h"
#include "model/QNT3DEquationsQNTEP.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DEqSystemPreprocessor.h"
#include "support/DerivativeChecker.h"

namespace {

// Counts its live instances, so that the tests see who deletes the equations.
class CountedQuadratic : public QNT3DEquationQuadraticQNTEP {
public:
  explicit CountedQuadratic(unsigned int n) : QNT3DEquationQuadraticQNTEP(n) { ++alive; }
  ~CountedQuadratic() override { --alive; }
  static int alive;
};
// Tests compare with the value read at their start instead of with zero, so an instance left over
// from elsewhere does not disturb them.
int CountedQuadratic::alive = 0;

// GoogleTest builds a new fixture object for each test, so the options and tolerances start in
// their default state. They also outlive the systems, which are locals of the test bodies.
class QNT3DEquationsTest : public ::testing::Test {
protected:
  // The downcast is unchecked: it holds only as long as the factory really creates a
  // QNT3DEquationsQNTEP for these options. The tests need the derived type for calls such as
  // createSystemQNTEP.
  std::unique_ptr<QNT3DEquationsQNTEP> make(unsigned int n) {
    return std::unique_ptr<QNT3DEquationsQNTEP>(
        static_cast<QNT3DEquationsQNTEP*>(QNT3DCreateEquationSystem(n, options)));
  }

  // a x_i^2 + b x_i + c x_j + d appended to the system.
  static QNT3DEquationQuadratic* add(QNT3DEquations& system, unsigned int i, double a, double b, unsigned int j,
                                     double c, double d) {
    // The system keeps ownership; the returned pointer is for adding further terms or inspecting
    // the equation and must not be deleted.
    QNT3DEquationQuadratic* e = system.getNewQuadraticEquation();
    // A zero coefficient adds no term at all, so the index that goes with it is irrelevant. For
    // example (0, 1.0, 0.0, 0, 0.0, -4.0) builds x0^2 - 4, and (0, 0.0, 1.0, 1, 1.0, -3.0) builds
    // x0 + x1 - 3.
    if (a != 0.0)
      e->addQuadratic(a, i, i);
    if (b != 0.0)
      e->addLinear(b, i);
    if (c != 0.0)
      e->addLinear(c, j);
    e->addConstant(d);
    return e;
  }

  QNT3DContextOptions options;
  QNT3DTolerances tolerances;
};

int preprocessCalls = 0;
double lastPreprocessed = 0.0;
// Reads x[0], so it may only be installed on systems with at least one variable. The recorded
// value tells a test at which point the evaluation took place.
int countingPreprocess(void*, double const* x) {
  ++preprocessCalls;
  lastPreprocessed = x[0];
  return 1;
}

}  // namespace

TEST(QNT3DEquationsResults, ProcessorCodesMapToSolverCodes) {
  struct Case {
    unsigned int processor;
    int solver;
  };
  // Code 7 stands for the values outside the known list, which fall back to the general error.
  Case const cases[] = {
      {0, QNT3D_OK}, {1, QNT3D_ERROR}, {2, QNT3D_NOT_SOLVED}, {3, QNT3D_INTERRUPTED_CALCULATION}, {7, QNT3D_ERROR}};
  for (Case const& c : cases)
    EXPECT_EQ(c.solver, QNTResultCode(c.processor)) << c.processor;
  // The two numberings overlap with different meanings: processor code 2 becomes 5, while solver
  // code 2 means an interruption and comes from processor code 3. A processor result passed on
  // without conversion would therefore be misread.
  EXPECT_EQ(0, QNT3D_OK);
  EXPECT_EQ(5, QNT3D_NOT_SOLVED);
  EXPECT_EQ(2, QNT3D_INTERRUPTED_CALCULATION);
}

TEST(QNT3DEquationsResults, SystemNormIsTheLargestMagnitude) {
  double const values[] = {-3.0, 2.0};
  // The magnitude counts, not the signed value: -3 and 2 give 3, where a plain maximum would give
  // 2. A zero count or a null array gives 0.
  EXPECT_DOUBLE_EQ(3.0, calcSystemNorm(2, values));
  EXPECT_DOUBLE_EQ(0.0, calcSystemNorm(0, values));
  EXPECT_DOUBLE_EQ(0.0, calcSystemNorm(2, nullptr));
}

TEST(QNT3DEquationsTuner, StartsWithDecompositionOnly) {
  QNT3DEquations::Tuner tuner;
  EXPECT_EQ(1, tuner.decomposition);
  EXPECT_EQ(0, tuner.restrictedRun);
  EXPECT_EQ(0, tuner.decompositionResult);
}

TEST_F(QNT3DEquationsTest, EmptySystemSolvesTrivially) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(3);
  EXPECT_EQ(0, system->getNumberOfEqs());
  // The sevens and the nine are there to be overwritten, so that the zeros below prove that the
  // solve wrote its outputs.
  double x[3] = {7.0, 7.0, 7.0};
  double discrepancy = 9.0;
  EXPECT_EQ(QNT3D_OK, system->solveSystemOfEquations(nullptr, x, &discrepancy, nullptr, nullptr));
  EXPECT_EQ(0.0, discrepancy);
  for (double v : x)
    EXPECT_EQ(0.0, v);
  // The solution array and the discrepancy are mandatory outputs, even when there is nothing to
  // solve; the tuner and the callbacks may be null.
  EXPECT_EQ(QNT3D_ERROR, system->solveSystemOfEquations(nullptr, x, nullptr, nullptr, nullptr));
  EXPECT_EQ(QNT3D_ERROR, system->solveSystemOfEquations(nullptr, nullptr, &discrepancy, nullptr, nullptr));
  // Set to a nonzero value again, so that the zero afterwards comes from the minimisation and not
  // from the solve before it.
  x[1] = 4.0;
  std::unique_ptr<QNT3DEquationQuadratic> objective(QNT3DCreateEquationQuadratic(3));
  EXPECT_EQ(QNT3D_OK, system->solveSystemMUC(objective.get(), x, 0, 0, nullptr, nullptr, tolerances));
  EXPECT_EQ(0.0, x[1]);
  EXPECT_EQ(QNT3D_ERROR, system->solveSystemMUC(objective.get(), nullptr, 0, 0, nullptr, nullptr, tolerances));
  // With no equations there is nothing to build a processor system from, so null is a normal
  // answer here.
  EXPECT_EQ(nullptr, system->createSystemQNTEP());
}

TEST_F(QNT3DEquationsTest, SolvesAndLeavesItsEquationsAlive) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
  int const before = CountedQuadratic::alive;
  CountedQuadratic* circle = new CountedQuadratic(2);  // x0^2 - 4
  circle->addQuadratic(1.0, 0, 0);
  circle->addConstant(-4.0);
  // Ownership passes to the system here, which is why circle is never deleted by the test and the
  // counter drops only at the reset below.
  ASSERT_TRUE(system->addNewCMEquation(circle));
  add(*system, 0, 0.0, 1.0, 1, 1.0, -3.0);  // x0 + x1 - 3
  // x0^2 = 4 has the roots 2 and -2; the positive start leads to 2, and the second equation then
  // gives x1 = 3 - 2 = 1.
  system->addStartPoint(1.0);
  system->addStartPoint(1.5);
  double x[2];
  double discrepancy = 1.0;
  QNT3DEquations::Tuner tuner;
  EXPECT_EQ(QNT3D_OK, system->solveSystemOfEquations(&tuner, x, &discrepancy, nullptr, nullptr));
  EXPECT_NEAR(2.0, x[0], 1e-7);
  EXPECT_NEAR(1.0, x[1], 1e-7);
  EXPECT_LT(discrepancy, 1e-8);
  EXPECT_EQ(1, tuner.decompositionResult);  // the two equations decompose into one-by-one blocks
  // The processor's system referred to the equations without deleting them; nor were the start
  // values changed.
  EXPECT_EQ(before + 1, CountedQuadratic::alive);
  // Has to come before the reset, because circle points to an equation the system deletes.
  EXPECT_NEAR(0.0, circle->eval(x), 1e-7);
  EXPECT_DOUBLE_EQ(1.0, system->getStartPoint(0));
  system.reset();
  EXPECT_EQ(before, CountedQuadratic::alive);
}

TEST_F(QNT3DEquationsTest, RestrictedRunSwitchesTheDecompositionOff) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
  add(*system, 0, 1.0, 0.0, 0, 0.0, -4.0);
  add(*system, 0, 0.0, 1.0, 1, 1.0, -3.0);
  system->addStartPoint(1.0);
  system->addStartPoint(1.5);
  QNT3DEquations::Tuner tuner;
  // The decomposition flag keeps its default of 1, so a zero result shows that the restricted run
  // takes precedence over it.
  tuner.restrictedRun = 1;
  double x[2];
  double discrepancy = 1.0;
  EXPECT_EQ(QNT3D_OK, system->solveSystemOfEquations(&tuner, x, &discrepancy, nullptr, nullptr));
  EXPECT_NEAR(2.0, x[0], 1e-7);
  EXPECT_EQ(0, tuner.decompositionResult);
  QNT3DEquations::Tuner undecomposed;
  undecomposed.decomposition = 0;
  // Preset to 1, so that the zero below shows the solve writes the result even when no
  // decomposition was asked for.
  undecomposed.decompositionResult = 1;
  EXPECT_EQ(QNT3D_OK, system->solveSystemOfEquations(&undecomposed, x, &discrepancy, nullptr, nullptr));
  EXPECT_EQ(0, undecomposed.decompositionResult);
}

TEST_F(QNT3DEquationsTest, InterruptedSolveReportsIt) {
  // Coupled, so that neither the reduction nor the decomposition solves it before Newton runs.
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
  QNT3DEquationQuadratic* circle = add(*system, 0, 1.0, 0.0, 1, 0.0, -4.0);
  // Completes x0^2 + x1^2 - 4; the helper covers the square of one variable only.
  circle->addQuadratic(1.0, 1, 1);
  QNT3DEquationQuadratic* hyperbola = system->getNewQuadraticEquation();
  hyperbola->addQuadratic(1.0, 0, 1);
  hyperbola->addConstant(-1.0);
  // At (10, 0.5) the residuals are 100 + 0.25 - 4 = 96.25 and 10 * 0.5 - 1 = 4, far from a
  // solution, so the solver has to iterate and gets to ask the callback.
  system->addStartPoint(10.0);
  system->addStartPoint(0.5);
  double x[2];
  double discrepancy = 0.0;
  // A nonzero return asks for a stop, here at the first call. The lambda captures nothing, which
  // lets it convert to a plain function pointer.
  auto stop = [](void*) { return 1; };
  EXPECT_EQ(QNT3D_INTERRUPTED_CALCULATION, system->solveSystemOfEquations(nullptr, x, &discrepancy, stop, nullptr));
}

TEST_F(QNT3DEquationsTest, InconsistentSystemIsNotSolved) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(1);
  add(*system, 0, 0.0, 1.0, 0, 0.0, -1.0);  // x0 = 1
  add(*system, 0, 0.0, 1.0, 0, 0.0, -2.0);  // x0 = 2
  system->addStartPoint(0.0);
  double x[1];
  double discrepancy = 0.0;
  EXPECT_EQ(QNT3D_NOT_SOLVED, system->solveSystemOfEquations(nullptr, x, &discrepancy, nullptr, nullptr));
  // The best compromise, x0 = 1.5, still leaves a residual of 0.5 in both equations, so the bound
  // holds wherever the solver stops. It also shows that the discrepancy is written on failure,
  // since it started at 0.
  EXPECT_GT(discrepancy, 0.1);
}

TEST_F(QNT3DEquationsTest, StartPointsBeyondTheCountArePadded) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(6);
  system->addStartPoint(4.0);
  // The system takes the array over. It is installed after the first start value on purpose, and
  // no weight is added for the value already there.
  system->setVarWeightsArray(new CVectorImp_double(10, 10, 1));
  system->addStartPoint(5.0);  // the weights exist now: 1.0 with it
  // Only indices 0 and 1 are filled at this point, so 2, 3 and 4 are padded with 0.0 before index
  // 5 is written, and the count becomes 6.
  ASSERT_TRUE(system->setStartPoint(5, 2.0));
  ASSERT_EQ(6u, system->getStartPointsCount());
  double const expectedValues[] = {4.0, 5.0, 0.0, 0.0, 0.0, 2.0};
  for (unsigned int i = 0; i < 6; ++i)
    EXPECT_EQ(expectedValues[i], system->getStartPointsArray()[i]) << i;
  // Weights appended after the first start value: one fewer.
  double const expectedWeights[] = {1.0, 1.0, 1.0, 1.0, 1.0};
  for (unsigned int i = 0; i < 5; ++i)
    EXPECT_EQ(expectedWeights[i], system->getVarWeightsArray()[i]) << i;
  // Inside the count a set replaces the value and adds nothing; reading at the count itself, index
  // 6, gives 0.0 instead of failing.
  EXPECT_TRUE(system->setStartPoint(1, -7.0));
  EXPECT_EQ(-7.0, system->getStartPoint(1));
  EXPECT_EQ(0.0, system->getStartPoint(6));
  system->setVarWeightsArray(nullptr);
  EXPECT_EQ(nullptr, system->getVarWeightsArray());
}

TEST_F(QNT3DEquationsTest, WeightsStayParallelToStartValues) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
  // Installed before the first start value, so weight i belongs to start value i, and padding
  // extends both arrays together.
  system->setVarWeightsArray(new CVectorImp_double(10, 10, 1));
  system->addStartPoint(1.0);
  system->addStartPoint(3.0);
  ASSERT_TRUE(system->setStartPoint(5, 2.0));
  for (unsigned int i = 2; i < 5; ++i) {
    EXPECT_EQ(0.0, system->getStartPoint(i));
    EXPECT_EQ(1.0, system->getVarWeightsArray()[i]);
  }
  EXPECT_EQ(2.0, system->getStartPoint(5));
  EXPECT_EQ(1.0, system->getVarWeightsArray()[5]);
  // Six values exist, so the point goes to indices 6 to 8. The vector set at 9, just past the end,
  // is appended as 9 to 11, which brings the count to 12.
  ASSERT_TRUE(system->addStartPoint(Math3Point(7.0, 8.0, 9.0)));
  EXPECT_TRUE(system->setStartPoint(9, Math3Vector(-1.0, -2.0, -3.0)));
  EXPECT_EQ(Math3Point(7.0, 8.0, 9.0), system->getStartPointAsPoint(6));
  EXPECT_EQ(Math3Vector(-1.0, -2.0, -3.0), system->getStartPointAsVector(9));
  EXPECT_EQ(12u, system->getStartPointsCount());
  EXPECT_EQ(1.0, system->getVarWeightsArray()[11]);
  // Three values at the end read 0.0 past the count.
  EXPECT_EQ(Math3Point(-3.0, 0.0, 0.0), system->getStartPointAsPoint(11));
}

TEST_F(QNT3DEquationsTest, HoldsEquationsOfEveryKind) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
  EXPECT_EQ(2u, system->getNewQuadraticEquation()->getNumberOfVariables());
  // Raises the count from 2 to 5. Equations created afterwards take the new count, so the order of
  // these calls decides their width.
  system->addNumberOfUsedVars(3);
  EXPECT_EQ(5u, system->getNumberOfVars());
  EXPECT_EQ(5u, system->getNewLinearFormEquation()->getNumberOfVariables());
  EXPECT_EQ(5u, system->getNewTrigonometricEquation()->getNumberOfVariables());
  EXPECT_EQ(3, system->getNumberOfEqs());
  // A null equation is refused and leaves the count unchanged.
  EXPECT_FALSE(system->addNewCMEquation(nullptr));
  EXPECT_EQ(3, system->getNumberOfEqs());
  EXPECT_NE(nullptr, system->getEquation(2));
  EXPECT_EQ(nullptr, system->getEquation(3));
  QNT3DEquations const& constant = *system;
  EXPECT_EQ(system->getEquation(0), constant.getEquation(0));
}

// Renewed, a system is as a new one over the given variables; its quadratic equations come
// back empty as new ones, while equations of other kinds or classes, weights and the
// preprocessor are deleted.
TEST_F(QNT3DEquationsTest, RenewedSystemStartsAsANewOne) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
  int const before = CountedQuadratic::alive;
  QNT3DEquationQuadratic* circle = add(*system, 0, 1.0, 0.0, 0, 0.0, -4.0);
  circle->setComment("Circle");
  // This is a quadratic equation too, but of a derived class, so it is deleted on renewal and not
  // kept for reuse like the plain one above.
  ASSERT_TRUE(system->addNewCMEquation(new CountedQuadratic(2)));
  ASSERT_NE(nullptr, system->getNewLinearFormEquation());
  system->addStartPoint(1.0);
  system->addStartPoint(1.5);
  system->setVarWeightsArray(new CVectorImp_double(10, 10, 1));
  system->setPreprocessor(new QNT3DEqSystemPreprocessor(nullptr), countingPreprocess);
  CVectorImp_int positive(4, 4, 1);
  positive.Add(1);
  ASSERT_TRUE(system->addInequalitiesForPositiveVars(positive, tolerances));

  system->renew(3);
  EXPECT_EQ(before, CountedQuadratic::alive);
  EXPECT_EQ(3u, system->getNumberOfVars());
  EXPECT_EQ(0, system->getNumberOfEqs());
  EXPECT_EQ(0u, system->getStartPointsCount());
  EXPECT_EQ(nullptr, system->getVarWeightsArray());
  EXPECT_FALSE(system->PreprocessorExists());
  EXPECT_EQ(0u, system->getNbOfVarsToPositive());

  QNT3DEquationQuadratic* again = system->getNewQuadraticEquation();
  // The same object comes back, so a pointer kept from before the renewal now refers to a cleared
  // equation with the new number of variables and the default comment.
  EXPECT_EQ(circle, again);
  EXPECT_EQ(3u, again->getNumberOfVariables());
  EXPECT_STREQ("Null", again->getComment().c_str());
  unsigned int present[3];
  EXPECT_EQ(0u, again->getPresentVariables(present));
  // Built again, it is the new equation's match.
  std::unique_ptr<QNT3DEquationsQNTEP> fresh = make(3);
  add(*fresh, 2, 2.0, 1.0, 0, 3.0, -1.0);
  // Terms go in with the order the helper uses, so that the exact comparison below is fair. At
  // (0.5, 0, 1.25) both give 3.125 + 1.25 + 1.5 - 1 = 4.875.
  again->addQuadratic(2.0, 2, 2);
  again->addLinear(1.0, 2);
  again->addLinear(3.0, 0);
  again->addConstant(-1.0);
  double const x[] = {0.5, 0.0, 1.25};
  EXPECT_EQ(fresh->getEquation(0)->eval(x), again->eval(x));
  EXPECT_NE(nullptr, system->getNewQuadraticEquation());  // a new one once none is left
  EXPECT_EQ(2, system->getNumberOfEqs());
}

TEST_F(QNT3DEquationsTest, FixesAVariableAtItsStartValue) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
  QNT3DEquationQuadratic* e = add(*system, 0, 0.0, 2.0, 1, 1.0, 0.0);  // 2 x0 + x1
  system->addStartPoint(3.0);
  // The first argument is the equation, the second the variable. Both refusals are tested before
  // the successful call, which changes the equation.
  EXPECT_FALSE(system->fixEquationVariable(1, 0));  // no such equation
  EXPECT_FALSE(system->fixEquationVariable(0, 1));  // x1 has no start value
  EXPECT_TRUE(system->fixEquationVariable(0, 0));
  EXPECT_FALSE(e->isPresent(0));
  // With x0 fixed at 3 the equation becomes 6 + x1, which is 7 here; the 100 passed for x0 no
  // longer has any effect.
  double const x[] = {100.0, 1.0};
  EXPECT_DOUBLE_EQ(7.0, e->eval(x));
}

TEST_F(QNT3DEquationsTest, LinearVariablesGetASlack) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
  system->setVarWeightsArray(new CVectorImp_double(10, 10, 1));
  add(*system, 0, 0.0, 1.0, 1, 0.0, -4.0);  // x0 - 4
  add(*system, 1, 1.0, 0.0, 1, 0.0, -9.0);  // x1^2 - 9: x1 occurs, but not linearly
  system->addStartPoint(2.25);
  system->addStartPoint(-1.0);
  CVectorImp_int positive(4, 4, 1);
  positive.Add(0);
  positive.Add(1);
  // A variable that occurs linearly gets an extra equation x0 - x2^2 = 0 with a new variable x2,
  // which keeps x0 from going negative. x1 occurs only squared, so it gets no slack and is put on
  // a list to have its absolute value taken after the solve.
  ASSERT_TRUE(system->addInequalitiesForPositiveVars(positive, tolerances));
  EXPECT_EQ(3u, system->getNumberOfVars());
  ASSERT_EQ(3, system->getNumberOfEqs());
  QNT3DEquation const* slack = system->getEquation(2);
  EXPECT_STREQ("VariablePositivism", slack->getComment().c_str());
  EXPECT_DOUBLE_EQ(1.0, slack->getLinear(0));
  EXPECT_DOUBLE_EQ(-1.0, dynamic_cast<QNT3DEquationQuadratic const*>(slack)->getQuadratic(2, 2));
  // The slack starts at the root of the start value of x0, sqrt(2.25) = 1.5, so its equation holds
  // from the beginning.
  EXPECT_DOUBLE_EQ(1.5, system->getStartPoint(2));
  EXPECT_DOUBLE_EQ(1.0, system->getVarWeightsArray()[2]);
  for (int e = 0; e < 3; ++e)
    EXPECT_EQ(3u, system->getEquation(e)->getNumberOfVariables());
  // Only x1 is on the list, since x0 is already handled by its slack; an index past the end gives
  // -1.
  EXPECT_EQ(1u, system->getNbOfVarsToPositive());
  EXPECT_EQ(1, system->getVarToPositive(0));
  EXPECT_EQ(-1, system->getVarToPositive(1));

  // Three values, as the solution includes the slack variable added above. An array sized for the
  // original two variables would be too short.
  double x[3];
  double discrepancy = 1.0;
  EXPECT_EQ(QNT3D_OK, system->solveSystemOfEquations(nullptr, x, &discrepancy, nullptr, nullptr));
  EXPECT_NEAR(4.0, x[0], 1e-7);
  // The slack may converge to 2 or to -2, because only its square enters the equation.
  EXPECT_NEAR(2.0, QNTFabs(x[2]), 1e-7);
  // x1 converged to -3 from its negative start; the absolute value is taken.
  EXPECT_NEAR(3.0, x[1], 1e-7);
}

TEST_F(QNT3DEquationsTest, InvalidPositivityEntryFailsTheSolve) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(1);
  add(*system, 0, 1.0, 0.0, 0, 0.0, -1.0);
  system->addStartPoint(0.5);
  // Neither is a variable of a one-variable system. Adding them still succeeds, so a caller learns
  // of a bad entry only from the result of the solve; x0^2 - 1 on its own has a root at 1.
  int const entries[] = {-1, 5};
  for (int entry : entries) {
    CVectorImp_int positive(2, 2, 1);
    positive.Add(entry);
    ASSERT_TRUE(system->addInequalitiesForPositiveVars(positive, tolerances));
  }
  double x[1];
  double discrepancy = 0.0;
  EXPECT_EQ(QNT3D_ERROR, system->solveSystemOfEquations(nullptr, x, &discrepancy, nullptr, nullptr));
}

TEST_F(QNT3DEquationsTest, PositivismStartsTheSlackAtTheRoot) {
  struct Case {
    double start;
    double slackStart;
  };
  // A negative start value has no real root, so the slack then starts at 0, as it does for 0
  // itself.
  Case const cases[] = {{9.0, 3.0}, {0.0, 0.0}, {-4.0, 0.0}};
  for (Case const& c : cases) {
    std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
    system->addStartPoint(c.start);
    // Holds the index for the slack variable and is advanced past it, so 1 becomes 2. The system
    // is made with two variables so that index 1 exists.
    unsigned int counter = 1;
    QNT3DEquationQuadratic* e = QNT3DConGenEq::VariablePositivism(*system, 0, counter, tolerances);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(2u, counter);
    EXPECT_EQ(c.slackStart, system->getStartPoint(1)) << c.start;
    double const x[] = {4.0, 3.0};
    EXPECT_DOUBLE_EQ(4.0 - 9.0, e->eval(x));  // x0 - u^2
    // For x0 - u^2 at (4, 3) the gradient is (1, -6).
    EXPECT_TRUE(CheckGradient(
        [&](std::vector<double> const& p) { return e->eval(p.data()); },
        [&](std::vector<double> const& p, std::vector<double>& g) { e->evalGradient(p.data(), g.data()); },
        {4.0, 3.0}));
  }
}

TEST_F(QNT3DEquationsTest, KernelOfEmptySystems) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(3);
  // Filled with fives, so that the zeros off the diagonal are proved to be written.
  std::vector<std::vector<double>> storage(3, std::vector<double>(3, 5.0));
  double* kernel[3] = {storage[0].data(), storage[1].data(), storage[2].data()};
  unsigned int dimension = 99;
  EXPECT_EQ(0, system->calcJacobianKernel(nullptr, dimension, nullptr, 0, nullptr));
  // Without equations no direction is restricted: the kernel is the whole space, and its basis is
  // the rows of the unit matrix.
  EXPECT_EQ(1, system->calcJacobianKernel(kernel, dimension, nullptr, 0, nullptr));
  EXPECT_EQ(3u, dimension);
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j)
      EXPECT_EQ(i == j ? 1.0 : 0.0, kernel[i][j]);
  std::unique_ptr<QNT3DEquationsQNTEP> none = make(0);
  // No variables is still a success, with a kernel of dimension 0.
  EXPECT_EQ(1, none->calcJacobianKernel(kernel, dimension, nullptr, 0, nullptr));
  EXPECT_EQ(0u, dimension);
}

TEST_F(QNT3DEquationsTest, KernelOfTheJacobian) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(3);
  add(*system, 0, 0.0, 1.0, 1, 1.0, 0.0);  // x0 + x1, x2 free
  std::vector<std::vector<double>> storage(3, std::vector<double>(3, 0.0));
  double* kernel[3] = {storage[0].data(), storage[1].data(), storage[2].data()};
  unsigned int dimension = 0;
  // No start values: the point is padded with zeros.
  EXPECT_EQ(1, system->calcJacobianKernel(kernel, dimension, nullptr, 1, nullptr));
  // One equation in three variables has rank 1, which leaves 3 - 1 = 2 directions.
  ASSERT_EQ(2u, dimension);
  // A kernel basis is not unique, so the test checks its properties: each row is orthogonal to the
  // gradient (1, 1, 0) and has unit length, and the two rows are orthogonal to each other.
  for (unsigned int q = 0; q < dimension; ++q) {
    EXPECT_NEAR(0.0, kernel[q][0] + kernel[q][1], 1e-12);
    double norm = 0.0;
    for (unsigned int j = 0; j < 3; ++j)
      norm += kernel[q][j] * kernel[q][j];
    EXPECT_NEAR(1.0, norm, 1e-12);
  }
  EXPECT_NEAR(0.0, kernel[0][0] * kernel[1][0] + kernel[0][1] * kernel[1][1] + kernel[0][2] * kernel[1][2], 1e-12);
}

TEST_F(QNT3DEquationsTest, JacobianAndDiscrepancy) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
  add(*system, 0, 1.0, 0.0, 1, 2.0, -1.0);  // x0^2 + 2 x1 - 1
  add(*system, 1, 3.0, 0.0, 0, -1.0, 0.0);  // 3 x1^2 - x0
  system->addStartPoint(0.5);
  system->addStartPoint(-0.25);
  EXPECT_FALSE(system->generateJacobiMatrix(nullptr, nullptr));
  std::vector<double> point = {0.5, -0.25};
  EXPECT_TRUE(CheckJacobian(
      [&](std::vector<double> const& x, std::vector<double>& r) {
        r.assign(2, 0.0);
        for (unsigned int e = 0; e < 2; ++e)
          r[e] = system->getEquation(e)->eval(x.data());
      },
      [&](std::vector<double> const& x, std::vector<std::vector<double>>& J) {
        // The rows must have their final size before their data pointers are taken, since the
        // matrix is written through those pointers.
        J.assign(2, std::vector<double>(2, 0.0));
        double* rows[2] = {J[0].data(), J[1].data()};
        EXPECT_TRUE(system->generateJacobiMatrix(rows, x.data()));
      },
      point, 2));
  std::vector<double> row0(2), row1(2);
  double* rows[2] = {row0.data(), row1.data()};
  // A null point means the start values (0.5, -0.25): the first row begins with 2 * 0.5 = 1, and
  // the second ends with 6 * -0.25 = -1.5.
  EXPECT_TRUE(system->generateJacobiMatrix(rows, nullptr));  // at the start values
  EXPECT_DOUBLE_EQ(1.0, row0[0]);
  EXPECT_DOUBLE_EQ(-1.5, row1[1]);
  double* missingRow[2] = {row0.data(), nullptr};
  EXPECT_FALSE(system->generateJacobiMatrix(missingRow, nullptr));
  // Rows are as wide as the system: narrower equations get zeros, wider ones are refused.
  system->addNumberOfUsedVars(1);
  // The nines would remain visible in the third column if the rows were filled only as far as the
  // equations reach.
  std::vector<double> wide0(3, 9.0), wide1(3, 9.0);
  double* wideRows[2] = {wide0.data(), wide1.data()};
  double const point3[] = {0.5, -0.25, 0.0};
  EXPECT_TRUE(system->generateJacobiMatrix(wideRows, point3));
  EXPECT_EQ(0.0, wide0[2]);
  EXPECT_EQ(0.0, wide1[2]);
  std::unique_ptr<QNT3DEquationsQNTEP> narrow = make(1);
  // An equation in four variables inside a system of one. The call has to refuse it, since a row
  // sized for the system has no room for its gradient.
  narrow->addNewCMEquation(QNT3DCreateEquationQuadratic(4));
  EXPECT_FALSE(narrow->generateJacobiMatrix(wideRows, point3));

  // Without a point the discrepancy is the largest double, so a comparison against a tolerance
  // fails by itself.
  EXPECT_EQ(QNTDoubleMax, system->getMaxDiscrepancy(nullptr));
  double const x[] = {1.0, 0.0};
  // At (1, 0) the residuals are 1 + 0 - 1 = 0 and 0 - 1 = -1, and the largest magnitude is
  // reported.
  EXPECT_DOUBLE_EQ(1.0, system->getMaxDiscrepancy(x));
  EXPECT_FALSE(system->checkSolution(nullptr, 1.0));
  double const nearly[] = {1.0, 1e-8};  // residuals 2e-8 and about -1
  EXPECT_FALSE(system->checkSolution(nearly, 1e-8));
  std::unique_ptr<QNT3DEquationsQNTEP> single = make(1);
  add(*single, 0, 0.0, 1.0, 0, 0.0, -1.0);
  // For x0 - 1 the residual is the offset itself: 2e-8 exceeds the tolerance of 1e-8, and 5e-9 is
  // within it.
  double const off[] = {1.0 + 2e-8};
  double const close[] = {1.0 + 5e-9};
  EXPECT_FALSE(single->checkSolution(off, 1e-8));
  EXPECT_TRUE(single->checkSolution(close, 1e-8));
  EXPECT_EQ(0.0, make(2)->getMaxDiscrepancy(x));
}

TEST_F(QNT3DEquationsTest, PreprocessorRunsBeforeEveryEvaluation) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(1);
  add(*system, 0, 1.0, 0.0, 0, 0.0, -4.0);
  system->addStartPoint(3.0);
  // Reset here because the counter is a global; the exact counts below depend on it.
  preprocessCalls = 0;
  // A function without a preprocessor object installs nothing, so the evaluation below must not
  // call it.
  system->setPreprocessor(nullptr, countingPreprocess);
  EXPECT_FALSE(system->PreprocessorExists());
  double const x[] = {1.0};
  system->getMaxDiscrepancy(x);
  EXPECT_EQ(0, preprocessCalls);

  QNT3DEqSystemPreprocessor* hook = new QNT3DEqSystemPreprocessor(nullptr);
  EXPECT_EQ(0, hook->recalculateRStransformations(x));  // no table: it cannot recompute
  // From here on the system owns the hook and deletes it.
  system->setPreprocessor(hook, countingPreprocess);
  EXPECT_TRUE(system->PreprocessorExists());
  EXPECT_EQ(hook, system->getEqSystemPreprocessor());
  EXPECT_EQ(&countingPreprocess, system->getPreprocessSystemOfEquationsFunction());
  system->getMaxDiscrepancy(x);
  system->checkSolution(x, 1.0);
  // One call for each of the two evaluations above.
  EXPECT_EQ(2, preprocessCalls);
  double row[1];
  double* rows[] = {row};
  system->generateJacobiMatrix(rows, nullptr);
  EXPECT_EQ(3, preprocessCalls);
  // No point was passed to the Jacobian, so the preprocessing saw the start value 3.
  EXPECT_EQ(3.0, lastPreprocessed);

  double solution[1];
  double discrepancy = 1.0;
  EXPECT_EQ(QNT3D_OK, system->solveSystemOfEquations(nullptr, solution, &discrepancy, nullptr, nullptr));
  EXPECT_GT(preprocessCalls, 3);  // the processor's system calls it too
  EXPECT_NEAR(2.0, solution[0], 1e-7);
}

TEST_F(QNT3DEquationsTest, ProcessorSystemRefersToTheEquations) {
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(3);
  QNT3DEquationQuadratic* e = add(*system, 0, 1.0, 0.0, 0, 0.0, -1.0);
  // The equation was created for three variables. Building the processor's system brings it to
  // four and fills the start values up to the same count.
  system->addNumberOfUsedVars(1);
  QNTEPSystem* processorSystem = system->createSystemQNTEP();
  ASSERT_NE(nullptr, processorSystem);
  EXPECT_EQ(4u, processorSystem->GetNumberOfVariables());
  // The same object, not a copy: what the processor does to its equation also affects the one held
  // here.
  EXPECT_EQ(e->getEquationImp()->getEquationQNTEP(), processorSystem->GetEquation(0));
  EXPECT_EQ(4u, e->getNumberOfVariables());
  EXPECT_EQ(4u, system->getStartPointsCount());  // padded with zeros
  // The caller owns the processor's system. Deleting it leaves the equations intact, so e can
  // still be evaluated: 2^2 - 1 = 3.
  delete processorSystem;
  double const x[] = {2.0, 0.0, 0.0, 0.0};
  EXPECT_DOUBLE_EQ(3.0, e->eval(x));

  // An equation that cannot take the number of variables: no system.
  system->addNewCMEquation(
      new QNT3DEquationQuadraticQNTEP(static_cast<QNT3DEquationImpQuadraticQNTEP const*>(nullptr)));
  EXPECT_EQ(nullptr, system->createSystemQNTEP());
  double y[4];
  double discrepancy = 0.0;
  // The solve depends on the processor's system, so a failure to create it surfaces as an error
  // and not as an unsolved system.
  EXPECT_EQ(QNT3D_ERROR, system->solveSystemOfEquations(nullptr, y, &discrepancy, nullptr, nullptr));
}

TEST_F(QNT3DEquationsTest, MinimisesUnderTheEquations) {
  for (unsigned int method : {0u, 1u}) {
    SCOPED_TRACE(method);
    std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
    add(*system, 0, 0.0, 1.0, 1, 1.0, -2.0);  // x0 + x1 = 2
    // (2, 0) already satisfies x0 + x1 = 2 but has the objective value 4. The minimiser must move
    // along the line to (1, 1), where the value is 2.
    system->addStartPoint(2.0);
    system->addStartPoint(0.0);
    std::unique_ptr<QNT3DEquationQuadratic> objective(QNT3DCreateEquationQuadratic(2));
    objective->addQuadratic(1.0, 0, 0);
    objective->addQuadratic(1.0, 1, 1);
    double x[2];
    EXPECT_EQ(QNT3D_OK, system->solveSystemMUC(objective.get(), x, 0, method, nullptr, nullptr, tolerances));
    EXPECT_NEAR(1.0, x[0], 1e-4);
    EXPECT_NEAR(1.0, x[1], 1e-4);
    // A restricted run sets no precision, which the Lagrange method needs to run at all.
    int const restricted = system->solveSystemMUC(objective.get(), x, 1, method, nullptr, nullptr, tolerances);
    // Method 0 is the one that cannot run without a precision, so its restricted run ends in an
    // error while method 1 succeeds.
    EXPECT_EQ(method == 1 ? QNT3D_OK : QNT3D_ERROR, restricted);
    if (restricted == QNT3D_OK) {
      // A restricted run is held only to the constraint here, not to reaching the minimum.
      EXPECT_NEAR(2.0, x[0] + x[1], 1e-6);
    }
  }
  std::unique_ptr<QNT3DEquationsQNTEP> system = make(2);
  add(*system, 0, 0.0, 1.0, 1, 1.0, -2.0);
  double x[2];
  // The objective is mandatory, and it may not have more variables than the system: five against
  // two is refused below.
  EXPECT_EQ(QNT3D_ERROR, system->solveSystemMUC(nullptr, x, 0, 0, nullptr, nullptr, tolerances));
  std::unique_ptr<QNT3DEquationQuadratic> wide(QNT3DCreateEquationQuadratic(5));
  EXPECT_EQ(QNT3D_ERROR, system->solveSystemMUC(wide.get(), x, 0, 0, nullptr, nullptr, tolerances));
}
