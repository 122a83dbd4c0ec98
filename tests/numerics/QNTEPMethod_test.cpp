/*
 * Checks the base class the numerical methods share: how a method is bound to a system of
 * equations, and which start points, precisions, weights and priorities it then takes or refuses.
 * A small concrete method copies the start point to the solution, so the results depend on the
 * base class alone. Binding has to come first, since a start point or precision given to an
 * unbound method is dropped; the outcome is then read from the state bits and the getters. The
 * free functions for the residual norm, the square root and the start point perturbation are
 * checked without any method, and the last case counts allocations.
 */
#include "numerics/QNTEPMethod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "NumericsTestSupport.h"
#include "numerics/QNTEP1DOptimization.h"
#include "numerics/QNTEPGradientMethod.h"
#include "numerics/QNTEPLagrangeMethodImp.h"
#include "numerics/QNTEPNewton.h"

namespace {

// The smallest concrete method: its Solve takes the start point as the solution.
class StartPointMethod : public QNTEPMethod {
public:
  // Needs a bound system and an accepted start point, because the length and both arrays belong to
  // the binding.
  int Solve() override {
    for (unsigned int i = 0; i < _n; ++i)
      _aSolution[i] = _aStartPoint[i];
    return 0;
  }
  void SetNumberOfIterations(unsigned int) override {}
  void SetNumberOfIterationsStepOpt(unsigned int) override {}
  // Reads one entry per bound variable, so the result has the system's width.
  std::vector<int> priorities() const { return std::vector<int>(_aPriorities, _aPriorities + _n); }
};

// x1 + 2 x2 - 3 = 0 and x1 * x2 = 0 over two variables.
class MethodBase : public ::testing::Test {
protected:
  // At (1, 1) the residuals are 1 + 2 - 3 = 0 and 1 * 1 = 1; at (2, 0.25) they are -0.5 and 0.5.
  MethodBase() : system(2) {
    QNTEPQuadraticEquation& line = system.add();
    line.AddLinear(1.0, 0), line.AddLinear(2.0, 1), line.AddConstant(-3.0);
    system.add().AddQuadratic(1.0, 0, 1);
  }

  QuadraticSystem system;
  StartPointMethod method;
};

// The expected numbers are sums of bits: 1 for a bound system, 2 for a start point, 4 for a
// precision. So 7 is ready to solve, and 5 is a system and a precision without a start point.
TEST_F(MethodBase, StateBitsFollowBindingStartPointAndPrecision) {
  double const x[] = {1.0, 1.0};
  EXPECT_EQ(0u, method.GetState());
  method.SetPrecision(1e-8);  // unbound: refused
  EXPECT_EQ(0u, method.GetState());
  method.SetStartPoint(x, nullptr);
  EXPECT_EQ(0u, method.GetState());
  method.SetSystem(system.get());
  EXPECT_EQ(1u, method.GetState());
  EXPECT_EQ(2u, method.GetNumberOfVariables());
  EXPECT_EQ(2u, method.GetNumberOfEquations());
  method.SetStartPoint(x, nullptr);
  method.SetPrecision(1e-8);
  EXPECT_EQ(7u, method.GetState());
  EXPECT_EQ(1e-8, method.GetPrecision());
  // A null start point withdraws the earlier one: 7 loses bit 2 and becomes 5.
  method.SetStartPoint(nullptr, nullptr);
  EXPECT_EQ(5u, method.GetState());
  // Zero counts as no precision, so 5 drops to 1.
  method.SetPrecision(0.0);
  EXPECT_EQ(1u, method.GetState());
  method.SetPrecision(1e-6);
  method.SetStartPoint(x, nullptr);
  // The start point goes with the system, whose width it had, so 7 becomes 4 and not 6.
  method.RemoveSystem();  // the precision survives
  EXPECT_EQ(4u, method.GetState());
  EXPECT_EQ(0u, method.GetNumberOfVariables());
  EXPECT_EQ(0u, method.GetNumberOfEquations());
  method.SetSystem(nullptr);
  EXPECT_EQ(4u, method.GetState());
  method.SetSystem(system.get());
  EXPECT_EQ(5u, method.GetState());
}

TEST_F(MethodBase, NonFiniteStartPointsAndPrecisionsAreRefused) {
  double const nan = std::nan("");
  method.SetSystem(system.get());
  double const good[] = {1.0, 1.0};
  method.SetStartPoint(good, nullptr);
  method.SetPrecision(1e-8);
  ASSERT_EQ(7u, method.GetState());
  double const precisions[] = {nan, HUGE_VAL, -1e-8};
  for (double p : precisions) {
    // A valid precision is set before each bad one, so state 3 proves that the bad value cleared
    // bit 4 rather than that the bit was never set.
    method.SetPrecision(1e-8);
    method.SetPrecision(p);
    EXPECT_EQ(3u, method.GetState()) << p;
  }
  double const points[][2] = {{nan, 1.0}, {1.0, HUGE_VAL}, {-HUGE_VAL, 0.0}};
  for (auto const& x : points) {
    // The good point sets bit 2 again for the same reason. The mask of 3 leaves the precision bit
    // out, which the loop above has cleared.
    method.SetStartPoint(good, nullptr);
    method.SetStartPoint(x, nullptr);
    EXPECT_EQ(1u, method.GetState() & 3u) << x[0] << " " << x[1];
  }
}

// A system whose equation is wider than its variable space, or a wider objective, would have
// every method read and write past its arrays: each refuses it as it refuses a null system.
TEST_F(MethodBase, SystemOrObjectiveWiderThanTheVariableSpaceIsRefused) {
  QNTEPSystem* fitting = system.get();
  // The wide objective has five variables and uses the last one, index 4, while the system has
  // only two.
  QNTEPQuadraticEquation narrowObjective(2), wideObjective(5);
  narrowObjective.AddQuadratic(1.0, 0, 0);
  wideObjective.AddQuadratic(1.0, 4, 4);
  QNTEPNewton newton;
  QNTEPGradientMethod gradient(nullptr, nullptr);
  QNTEPLagrangeMethodImp lagrange(nullptr, nullptr);
  QNTEPOptMethod* withObjective[] = {&newton, &gradient, &lagrange};
  for (QNTEPOptMethod* m : withObjective) {
    // The fitting pair is bound first, so the null pointers below show that a refused binding also
    // drops the one before it.
    m->SetSystem(&narrowObjective, fitting);
    ASSERT_EQ(fitting, m->GetSystem());
    m->SetSystem(&wideObjective, fitting);
    EXPECT_EQ(nullptr, m->GetSystem());
    EXPECT_EQ(nullptr, m->GetObjective());
    EXPECT_EQ(0u, m->GetState() & QNTEP_STATE_SYSTEM);
  }

  // Equation 0 now has three variables in a system of two. The check must therefore look at the
  // equations at binding time and cannot rely on the system having been valid when it was built.
  fitting->GetEquation(0)->SetNumberOfVariables(3);  // widened after the hand-over
  QNTEP1DOptimization lineSearch;
  QNTEPMethod* methods[] = {&method, &lineSearch, &newton, &gradient, &lagrange};
  for (QNTEPMethod* m : methods) {
    m->SetSystem(fitting);
    EXPECT_EQ(nullptr, m->GetSystem());
    EXPECT_EQ(0u, m->GetNumberOfVariables());
    EXPECT_EQ(0u, m->GetState() & QNTEP_STATE_SYSTEM);
  }
  for (QNTEPOptMethod* m : withObjective) {
    m->SetSystem(&narrowObjective, fitting);
    EXPECT_EQ(nullptr, m->GetSystem());
  }
  // The fixture's system gets its matching width back before it is torn down.
  fitting->GetEquation(0)->SetNumberOfVariables(2);
}

// Weights are optional: null removes them, and the getter then returns null. A later call with
// weights must provide storage again, which is why the second set has different values from the
// first.
TEST_F(MethodBase, WeightsGivenAgainAfterACallWithoutWeightsAreKept) {
  double const x[] = {1.0, 1.0};
  double const w[] = {2.0, 3.0};
  double const w2[] = {5.0, 7.0};
  method.SetSystem(system.get());
  method.SetStartPoint(x, w);
  ASSERT_NE(nullptr, method.GetWeights());
  EXPECT_EQ(3.0, method.GetWeights()[1]);
  method.SetStartPoint(x, nullptr);
  EXPECT_EQ(nullptr, method.GetWeights());
  method.SetStartPoint(x, w2);  // the released array is not written; a new one holds them
  ASSERT_NE(nullptr, method.GetWeights());
  EXPECT_EQ(5.0, method.GetWeights()[0]);
  EXPECT_EQ(7.0, method.GetWeights()[1]);
}

// Binding starts the priorities at zero, and a null pointer returns them to zero instead of being
// ignored. Negative values are stored as given.
TEST_F(MethodBase, PrioritiesAreCopiedOrCleared) {
  int priorities[] = {4, -2};
  method.SetSystem(system.get());
  EXPECT_EQ((std::vector<int>{0, 0}), method.priorities());
  method.SetPriority(priorities);
  EXPECT_EQ((std::vector<int>{4, -2}), method.priorities());
  method.SetPriority(nullptr);
  EXPECT_EQ((std::vector<int>{0, 0}), method.priorities());
  method.SetPriority(priorities);
  method.SetSystem(system.get());  // rebinding returns them to 0
  EXPECT_EQ((std::vector<int>{0, 0}), method.priorities());
}

// The current precision is the largest residual magnitude at the solution, so Solve has to run
// before it is read.
TEST_F(MethodBase, SolutionAndItsDiscrepancy) {
  double const x[] = {2.0, 0.25};
  method.SetSystem(system.get());
  method.SetStartPoint(x, nullptr);
  method.Solve();
  double out[2] = {0.0, 0.0};
  method.GetSolution(out);
  EXPECT_EQ(2.0, out[0]);
  EXPECT_EQ(0.25, out[1]);
  method.GetSolution(nullptr);
  // Residuals -0.5 and 0.5.
  EXPECT_EQ(0.5, method.GetCurrentPrecision());
  // With no system there are no residuals to measure, and the result is 0. A value of 0 alone
  // therefore does not prove that something was solved.
  method.RemoveSystem();
  EXPECT_EQ(0.0, method.GetCurrentPrecision());
}

int stopAlways(void*) { return 1; }
int stopNever(void*) { return 0; }

// The setter hands back the callback it replaces, so a caller can install its own and restore the
// old one later. Null removes the callback.
TEST_F(MethodBase, InterruptProcReturnsThePreviousOne) {
  EXPECT_EQ(nullptr, method.SetInterruptProc(stopAlways, nullptr));
  EXPECT_EQ(&stopAlways, method.SetInterruptProc(stopNever, &method));
  EXPECT_EQ(&stopNever, method.SetInterruptProc(nullptr, nullptr));
}

TEST(MethodNorm, LargestMagnitude) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> v;
    double expected;
  };
  Case const cases[] = {
      {{-2.0, 1.0, 0.0}, 2.0},
      {{}, 0.0},
      {{-0.0}, 0.0},
      {{1e-300, -3e-300}, 3e-300},
      // A NaN residual is worse than every number, an infinite one included.
      {{nan}, inf},
      {{5.0, nan, 1.0}, inf},
      {{nan, 5.0}, inf},
      {{-inf, nan}, inf},
  };
  for (Case const& c : cases) {
    std::vector<double> v(c.v);
    EXPECT_EQ(c.expected, QNTEPNorm(static_cast<unsigned int>(v.size()), v.data()));
  }
  // A null array gives 0 whatever the count says.
  EXPECT_EQ(0.0, QNTEPNorm(3, nullptr));
  double v[] = {1.0, 9.0};
  // Only the first entry is counted, so the 9 behind it must not show up.
  EXPECT_EQ(1.0, QNTEPNorm(1, v));
}

// An unordered NaN would make both comparisons false. Reported as infinity, it fails a convergence
// test and still passes a "greater than" test, whichever way round a caller writes it.
TEST(MethodNorm, NanResidualsNeverReadAsSolved) {
  double v[] = {0.0, std::numeric_limits<double>::quiet_NaN()};
  double const precision = 1e-8;
  EXPECT_FALSE(precision > QNTEPNorm(2, v));
  EXPECT_TRUE(QNTEPNorm(2, v) > 1e300);
}

// The sign is dropped before the root is taken, so a negative argument gives sqrt(4) = 2 and not
// NaN.
TEST(MethodFunctions, SquareRootOfMagnitude) {
  EXPECT_EQ(2.0, QNTEPSqrt(-4.0));
  EXPECT_EQ(3.0, QNTEPSqrt(9.0));
  EXPECT_EQ(0.0, QNTEPSqrt(-0.0));
}

// The expected values follow x[i] + scale * 0.5 * (sin(x[i] + i) + cos(x[i] + i)). For i = 0 and x
// = 0 that is 0.5 * (0 + 1) = 0.5, and 2 with scale 4. The index in the angle gives equal
// coordinates different shifts.
TEST(MethodFunctions, StartPointPerturbation) {
  double x[] = {0.0, 0.2, -1.0};
  double out[3] = {9.0, 9.0, 9.0};
  StartPointPerturbation(3, x, out, 1.0);
  EXPECT_EQ(0.5, out[0]);
  EXPECT_DOUBLE_EQ(0.2 + 0.5 * (std::sin(1.2) + std::cos(1.2)), out[1]);
  EXPECT_DOUBLE_EQ(-1.0 + 0.5 * (std::sin(1.0) + std::cos(1.0)), out[2]);
  StartPointPerturbation(3, x, out, 4.0);
  EXPECT_EQ(2.0, out[0]);
  // A null input or output makes the call do nothing, so the 9 survives.
  double untouched[1] = {9.0};
  StartPointPerturbation(1, nullptr, untouched, 1.0);
  StartPointPerturbation(1, x, nullptr, 1.0);
  EXPECT_EQ(9.0, untouched[0]);
}

TEST_F(MethodBase, ArraysAreReleasedThroughTheHook) {
  // Fetched before counting starts, so that anything get() allocates stays out of the numbers.
  QNTEPSystem* boundSystem = system.get();
  long allocations, releases;
  {
    CountingAllocator counting;
    long allocationsBefore = CountingAllocator::allocations(), releasesBefore = CountingAllocator::releases();
    {
      StartPointMethod bound;
      bound.SetSystem(boundSystem);
      bound.SetSystem(boundSystem);
      double const x[] = {1.0, 2.0};
      double const w[] = {1.0, 1.0};
      bound.SetStartPoint(x, nullptr);
      bound.SetStartPoint(x, w);
    }
    // Read after the method's destructor has run but while the counting hook is still in place, so
    // the releases of the destructor are included.
    allocations = CountingAllocator::allocations() - allocationsBefore;
    releases = CountingAllocator::releases() - releasesBefore;
  }
  // One block for the five arrays, kept by the second binding of the same system and by the
  // weights given again.
  EXPECT_EQ(1, allocations);
  EXPECT_EQ(allocations, releases);
}

}  // namespace
