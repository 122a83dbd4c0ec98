/*
 * Runs the Newton solver on small systems whose solutions are known by hand, and checks the return
 * code, the outcome bits, the iteration counter and the solution together. The fixture's solve()
 * binds, sets the start point, priorities, precision and kind of step, and solves; tests of
 * incomplete or repeated set-up call the solver directly. The return code and the outcome bits say
 * different things: 0 means that the solve ran to its end, and only the converged bit means that
 * the precision was reached. The last tests use an unbound solver for the sequence extrapolation
 * and the constructor defaults.
 */
#include "numerics/QNTEPNewton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "NumericsTestSupport.h"
#include "equations/QNTEPSystem.h"

namespace {

constexpr unsigned int kConverged = QNTEP_STATE_CONVERGED;
constexpr unsigned int kLinearStepFailed = QNTEP_STATE_LINEAR_STEP_FAILED;
constexpr unsigned int kNotConverged = QNTEP_STATE_NOT_CONVERGED;
// Masks off the system, start point and precision bits, so a comparison also proves that no second
// outcome bit is set.
constexpr unsigned int kOutcomeBits = kConverged | kLinearStepFailed | kNotConverged;

// One Newton solve of a system built by the test.
class Newton : public ::testing::Test {
protected:
  // The parameter hides the member of the same name, so both initialisers read the argument. Test
  // cases get the default of two variables.
  explicit Newton(unsigned int n = 2) : system(n), n(n) {}

  // Binds, sets start point (and weights), priorities and precision, and solves.
  int solve(std::vector<double> const& start, double precision = 1e-12, std::vector<int> const& priorities = {},
            QNTEPSolverMethod method = QNTEP_SOLVER_NEWTON, double const* weights = nullptr) {
    // Binding must come first, since it discards the start point and the priorities of the
    // previous solve. The iteration limit and the interrupt callback are not touched here, so
    // tests set them before calling solve().
    newton.SetSystem(system.get());
    newton.SetStartPoint(start.data(), weights);
    // An empty list is passed as null, which sets the priorities to zero.
    newton.SetPriority(priorities.empty() ? nullptr : priorities.data());
    newton.SetPrecision(precision);
    newton.SetMethod(method);
    return newton.Solve();
  }
  std::vector<double> solution() const {
    std::vector<double> x(n);
    newton.GetSolution(x.data());
    return x;
  }
  unsigned int outcome() const { return newton.GetState() & kOutcomeBits; }

  // x1^2 + x2^2 - 1 = 0 and x1 - x2 = 0.
  void circleAndDiagonal() {
    QNTEPQuadraticEquation& circle = system.add();
    circle.AddQuadratic(1.0, 0, 0), circle.AddQuadratic(1.0, 1, 1), circle.AddConstant(-1.0);
    QNTEPQuadraticEquation& diagonal = system.add();
    diagonal.AddLinear(1.0, 0), diagonal.AddLinear(-1.0, 1);
  }
  // x1 + x2 - 2 = 0.
  void sumIsTwo() {
    QNTEPQuadraticEquation& sum = system.add();
    sum.AddLinear(1.0, 0), sum.AddLinear(1.0, 1), sum.AddConstant(-2.0);
  }

  QuadraticSystem system;
  unsigned int n;
  QNTEPNewton newton;
};

// The line x1 = x2 meets the circle at plus and minus sqrt(0.5) in both coordinates. From (1, 0.5)
// a full Newton step solves 2 d1 + d2 = -0.25 and d1 - d2 = -0.5, which leads to (0.75, 0.75).
// Both kinds of step must reach the same point.
TEST_F(Newton, ConvergesToTheNearestIntersectionFromEachStartPoint) {
  circleAndDiagonal();
  struct Case {
    std::vector<double> start;
    double x;
  };
  double const r = std::sqrt(0.5);
  Case const cases[] = {{{1.0, 0.5}, r}, {{0.2, 0.1}, r}, {{-2.0, -0.5}, -r}, {{3.0, 3.0}, r}};
  for (QNTEPSolverMethod method : {QNTEP_SOLVER_NEWTON, QNTEP_SOLVER_NEWTON_SVD}) {
    for (Case const& c : cases) {
      EXPECT_EQ(0, solve(c.start, 1e-12, {}, method)) << method;
      EXPECT_EQ(kConverged, outcome()) << method;
      std::vector<double> x = solution();
      EXPECT_NEAR(c.x, x[0], 1e-12) << method << " from " << c.start[0];
      EXPECT_NEAR(c.x, x[1], 1e-12) << method << " from " << c.start[0];
      EXPECT_LT(newton.GetCurrentPrecision(), 1e-12);
    }
  }
}

// The residuals at the start are rounding errors far below 1e-8, so no step may be taken: the
// counter stays 0 and the solution equals the start exactly, not just nearly.
TEST_F(Newton, StartPointBelowThePrecisionIsTheSolution) {
  circleAndDiagonal();
  double const r = std::sqrt(0.5);
  std::vector<double> start{r, r};
  EXPECT_EQ(0, solve(start, 1e-8));
  EXPECT_EQ(kConverged, outcome());
  EXPECT_EQ(0u, newton.GetIterationCounter());
  EXPECT_EQ(start, solution());
}

// 2 x1 + x2 = 3 with x1 = x2 gives (1, 1). For linear equations one full step is exact from any
// start, so a counter above 1 would mean that the step had been shortened.
TEST_F(Newton, LinearSystemIsSolvedByTheFirstFullStep) {
  QNTEPQuadraticEquation& first = system.add();
  first.AddLinear(2.0, 0), first.AddLinear(1.0, 1), first.AddConstant(-3.0);
  QNTEPQuadraticEquation& second = system.add();
  second.AddLinear(1.0, 0), second.AddLinear(-1.0, 1);
  EXPECT_EQ(0, solve({5.0, -7.0}));
  EXPECT_EQ(kConverged, outcome());
  EXPECT_EQ(1u, newton.GetIterationCounter());
  std::vector<double> x = solution();
  EXPECT_NEAR(1.0, x[0], 1e-15);
  EXPECT_NEAR(1.0, x[1], 1e-15);
}

// One equation for two unknowns leaves a choice: (2, 0) also solves it, but its length is 2
// against sqrt(2) for (1, 1).
TEST_F(Newton, UnderdeterminedStepIsTheMinimumNormOne) {
  sumIsTwo();
  EXPECT_EQ(0, solve({0.0, 0.0}));
  std::vector<double> x = solution();
  EXPECT_NEAR(1.0, x[0], 1e-15);
  EXPECT_NEAR(1.0, x[1], 1e-15);
}

// The expected step minimises d1^2 + 4 d2^2, the squares of the weighted components, under d1 + d2
// = 2. The components are then in the ratio 1 to 1/4, which gives 1.6 and 0.4. A larger weight
// makes a variable move less.
TEST_F(Newton, WeightsShapeTheStepAlsoWhenGivenAgain) {
  sumIsTwo();
  double const weights[] = {1.0, 2.0};
  std::vector<double> start{0.0, 0.0};
  EXPECT_EQ(0, solve(start, 1e-12, {}, QNTEP_SOLVER_NEWTON, weights));
  std::vector<double> x = solution();
  EXPECT_NEAR(1.6, x[0], 1e-15);
  EXPECT_NEAR(0.4, x[1], 1e-15);
  // Without weights, then with weights again on the same binding.
  newton.SetStartPoint(start.data(), nullptr);
  // Solving again begins at the stored start point and not at the last solution; otherwise the 1.6
  // would remain.
  EXPECT_EQ(0, newton.Solve());
  x = solution();
  EXPECT_NEAR(1.0, x[0], 1e-15);
  newton.SetStartPoint(start.data(), weights);
  EXPECT_EQ(0, newton.Solve());
  x = solution();
  EXPECT_NEAR(1.6, x[0], 1e-15);
  EXPECT_NEAR(0.4, x[1], 1e-15);
}

// The variable with the larger number is held and the other one takes the whole change of 2. The
// same equation without distinct priorities splits it evenly.
TEST_F(Newton, PrioritiesDecideWhichVariableMovesInTheSvdStep) {
  sumIsTwo();
  struct Case {
    std::vector<int> priorities;
    std::vector<double> expected;
  };
  Case const cases[] = {
      {{5, 0}, {0.0, 2.0}},  // the high-priority variable stays still
      {{0, 5}, {2.0, 0.0}},
      {{0, 0}, {1.0, 1.0}},  // no class above the lowest: the minimum-norm step
  };
  for (Case const& c : cases) {
    EXPECT_EQ(0, solve({0.0, 0.0}, 1e-12, c.priorities, QNTEP_SOLVER_NEWTON_SVD));
    EXPECT_EQ(kConverged, outcome());
    std::vector<double> x = solution();
    EXPECT_NEAR(c.expected[0], x[0], 1e-14) << c.priorities[0];
    EXPECT_NEAR(c.expected[1], x[1], 1e-14) << c.priorities[0];
  }
}

// Solve returns 1 before doing any work while one of the three inputs is missing, and leaves the
// outcome bits clear. A caller can thus tell "not started" from "tried and failed".
TEST_F(Newton, MissingSystemStartPointOrPrecisionDoesNothing) {
  circleAndDiagonal();
  EXPECT_EQ(1, newton.Solve());  // unbound
  newton.SetSystem(system.get());
  double const start[] = {1.0, 0.5};
  EXPECT_EQ(1, newton.Solve());
  newton.SetStartPoint(start, nullptr);
  EXPECT_EQ(1, newton.Solve());  // no precision yet
  newton.SetPrecision(0.0);
  EXPECT_EQ(1, newton.Solve());
  EXPECT_EQ(0u, outcome());
  // The zeros come from the binding, not from the start point (1, 0.5).
  EXPECT_EQ((std::vector<double>{0.0, 0.0}), solution());  // never touched
  newton.SetPrecision(1e-10);
  EXPECT_EQ(0, newton.Solve());
  EXPECT_EQ(kConverged, outcome());
}

// The full step would be 1e7 long. After the single allowed iteration x1 equals the cap exactly,
// and x2 has not moved because the equation does not contain it.
TEST_F(Newton, LongStepIsCappedAtTheMaximumShiftNorm) {
  QNTEPQuadraticEquation& e = system.add();
  e.AddLinear(1e-7, 0), e.AddConstant(-1.0);  // x1 = 1e7
  // Set before solve(), as the limit outlives the binding made there.
  newton.SetNumberOfIterations(1);
  EXPECT_EQ(0, solve({0.0, 0.0}));
  EXPECT_EQ(kNotConverged, outcome());
  std::vector<double> x = solution();
  EXPECT_DOUBLE_EQ(QNTEPNewton::maxShiftNorm, x[0]);
  EXPECT_EQ(0.0, x[1]);
}

// The start has residuals 0.25 and 0.5. A full step to (0.75, 0.75) would leave 0.125 and 0,
// better but far from 1e-12, so the solve ends without converging and still has to return the
// improved point.
TEST_F(Newton, SingleIterationKeepsTheBetterOfItsResultAndTheStart) {
  circleAndDiagonal();
  newton.SetNumberOfIterations(1);
  std::vector<double> start{1.0, 0.5};
  EXPECT_EQ(0, solve(start));
  EXPECT_EQ(kNotConverged, outcome());
  std::vector<double> x = solution();
  EXPECT_NE(start, x);
  std::vector<double> r0 = system.residuals(start);
  EXPECT_LT(newton.GetCurrentPrecision(), std::fmax(std::fabs(r0[0]), std::fabs(r0[1])));
}

// x1^2 + 1 is never below 1, so the largest residual cannot be either. The start (0.5, 0) has
// residuals 1.25 and -3; the solver must come within 1e-6 of the bound 1. The return code is still
// 0, so callers have to look at the outcome bits.
TEST_F(Newton, UnsolvableSystemEndsNotConvergedAndNoWorseThanTheStart) {
  // x1^2 + 1 = 0 and x2 - 3 = 0 have no real solution; the best is x1 = 0, x2 = 3.
  QNTEPQuadraticEquation& never = system.add();
  never.AddQuadratic(1.0, 0, 0), never.AddConstant(1.0);
  QNTEPQuadraticEquation& line = system.add();
  line.AddLinear(1.0, 1), line.AddConstant(-3.0);
  for (QNTEPSolverMethod method : {QNTEP_SOLVER_NEWTON, QNTEP_SOLVER_NEWTON_SVD}) {
    std::vector<double> start{0.5, 0.0};
    EXPECT_EQ(0, solve(start, 1e-12, {}, method));
    EXPECT_EQ(kNotConverged, outcome());
    std::vector<double> r0 = system.residuals(start);
    EXPECT_LE(newton.GetCurrentPrecision(), std::fmax(std::fabs(r0[0]), std::fabs(r0[1])));
    EXPECT_LT(newton.GetCurrentPrecision(), 1.0 + 1e-6);
  }
}

// Only the constant is NaN, so the derivatives stay finite and steps can be computed. The residual
// norm turns NaN into infinity, which no precision can exceed.
TEST_F(Newton, NanResidualsNeverReadAsConverged) {
  QNTEPQuadraticEquation& e = system.add();
  e.AddLinear(1.0, 0), e.AddConstant(std::numeric_limits<double>::quiet_NaN());
  newton.SetNumberOfIterations(3);
  std::vector<double> start{1.0, 2.0};
  EXPECT_EQ(0, solve(start, 1e-8));
  EXPECT_EQ(kNotConverged, outcome());
  EXPECT_TRUE(std::isinf(newton.GetCurrentPrecision()));
}

// Shared by the whole program run and not reset, so tests compare differences.
int calls = 0;
int stopAtOnce(void*) {
  ++calls;
  return 1;
}
// Counts through the user pointer, which shows that the pointer given to the constructor reaches
// the callback. It asks to stop from the third call on.
int stopAtThird(void* data) {
  int& count = *static_cast<int*>(data);
  return ++count >= 3 ? 1 : 0;
}

// A stop requested by the callback makes Solve return 3. The callback is asked before the first
// step is taken, so stopping at once leaves the start point as the solution after exactly one
// call.
TEST_F(Newton, InterruptCallbackStopsTheSolve) {
  circleAndDiagonal();
  std::vector<double> start{3.0, -1.0};
  int before = calls;
  EXPECT_EQ(nullptr, newton.SetInterruptProc(stopAtOnce, nullptr));
  EXPECT_EQ(3, solve(start));
  EXPECT_EQ(1, calls - before);
  EXPECT_EQ(kNotConverged, outcome());
  EXPECT_EQ(start, solution());
  // Stopped at the top of the third iteration: the last iterate, not the start.
  int count = 0;
  QNTEPNewton later(stopAtThird, &count);
  later.SetSystem(system.get());
  later.SetStartPoint(start.data(), nullptr);
  later.SetPrecision(1e-12);
  EXPECT_EQ(3, later.Solve());
  EXPECT_EQ(3, count);
  // The third call came before the third step, so only two iterations count as done.
  EXPECT_EQ(2u, later.GetIterationCounter());
  std::vector<double> x(2);
  later.GetSolution(x.data());
  EXPECT_NE(start, x);
}

TEST_F(Newton, FailingLinearStepIsReported) {
  // No variables: the Gauss-Jordan step refuses an empty system.
  QuadraticSystem constant(0);
  constant.add().AddConstant(1.0);
  QNTEPNewton alone;
  alone.SetSystem(constant.get());
  // There is no coordinate to read, but the pointer must not be null: a null start point would
  // clear its state bit, and Solve would return 1 without trying the step.
  double none = 0.0;
  alone.SetStartPoint(&none, nullptr);
  alone.SetPrecision(1e-8);
  EXPECT_EQ(1, alone.Solve());
  EXPECT_EQ(kLinearStepFailed, alone.GetState() & kOutcomeBits);
}

TEST_F(Newton, FailingFactorisationIsReported) {
  // A NaN coefficient makes the Jacobian NaN: the decomposition cannot converge.
  QNTEPQuadraticEquation& e = system.add();
  e.AddLinear(std::numeric_limits<double>::quiet_NaN(), 0), e.AddLinear(1.0, 1), e.AddConstant(-1.0);
  system.add().AddLinear(1.0, 0);
  // The return code is 1 as for a failed Gauss-Jordan step, but here the outcome bit is the not
  // converged one.
  EXPECT_EQ(1, solve({1.0, 1.0}, 1e-8, {}, QNTEP_SOLVER_NEWTON_SVD));
  EXPECT_EQ(kNotConverged, outcome());
}

TEST_F(Newton, RebindingClearsPrioritiesAndCounterButKeepsThePrecision) {
  circleAndDiagonal();
  EXPECT_EQ(0, solve({1.0, 0.5}, 1e-12, {3, 1}));
  EXPECT_GT(newton.GetIterationCounter(), 0u);
  newton.SetSystem(system.get());
  EXPECT_EQ(0u, newton.GetIterationCounter());
  // An exact comparison: the start point bit and the outcome bits of the last solve must both be
  // gone.
  EXPECT_EQ(QNTEP_STATE_SYSTEM | QNTEP_STATE_PRECISION, newton.GetState());
  newton.RemoveSystem();
  EXPECT_EQ(QNTEP_STATE_PRECISION, newton.GetState());
  EXPECT_EQ(1, newton.Solve());
}

// Solves with both kinds of step so that the work arrays of each are in play, then binds again
// while they exist. What is not released by the rebinding has to be released by the destructor.
TEST_F(Newton, WorkArraysAreReleased) {
  circleAndDiagonal();
  QNTEPSystem* bound = system.get();
  long allocations, releases;
  {
    CountingAllocator counting;
    long allocationsBefore = CountingAllocator::allocations(), releasesBefore = CountingAllocator::releases();
    {
      QNTEPNewton local;
      local.SetSystem(bound);
      double const start[] = {1.0, 0.5};
      local.SetStartPoint(start, nullptr);
      local.SetPrecision(1e-12);
      EXPECT_EQ(0, local.Solve());
      local.SetMethod(QNTEP_SOLVER_NEWTON_SVD);
      EXPECT_EQ(0, local.Solve());
      local.SetSystem(bound);
    }
    allocations = CountingAllocator::allocations() - allocationsBefore;
    releases = CountingAllocator::releases() - releasesBefore;
  }
  // Guards the equality below, which would also hold if nothing had been counted at all.
  EXPECT_GT(allocations, 0);
  EXPECT_EQ(allocations, releases);
}

// The terms start 3, 1.75, 1.3125 and tend to 1. Five terms are enough to remove two geometric
// errors, so the limit is exact up to rounding. The function returns 0 on success and passes the
// limit out by reference; the solver needs no system for it.
TEST(NewtonWynn, ExtrapolatesASumOfTwoGeometricErrors) {
  QNTEPNewton newton;
  double s[5];
  for (int k = 0; k < 5; ++k)
    s[k] = 1.0 + std::pow(0.5, k) + std::pow(0.25, k);
  double limit = -1.0;
  EXPECT_EQ(0.0, newton.CalcWynnsTransformation(s, 5, limit));
  EXPECT_NEAR(1.0, limit, 1e-12);
}

TEST(NewtonWynn, ExtrapolatesSequencesLongerThanNewtonsHistory) {
  // Seven terms carry three geometric errors away exactly, as five carry two.
  QNTEPNewton newton;
  double s[7];
  for (int k = 0; k < 7; ++k)
    s[k] = 1.0 + std::pow(0.5, k) + std::pow(0.25, k) + std::pow(-0.125, k);
  double limit = -1.0;
  EXPECT_EQ(0.0, newton.CalcWynnsTransformation(s, 7, limit));
  EXPECT_NEAR(1.0, limit, 1e-12);
}

// Equal neighbours in a column would be divided by their difference of zero. The function then
// returns 1 and leaves the limit as it was, which the -1 shows.
TEST(NewtonWynn, StationaryDifferencesFail) {
  QNTEPNewton newton;
  double constant[] = {2.0, 2.0, 2.0, 2.0, 2.0};
  double limit = -1.0;
  EXPECT_EQ(1.0, newton.CalcWynnsTransformation(constant, 5, limit));
  EXPECT_EQ(-1.0, limit);
  // A single geometric error is exact at the second column; the fourth divides by zero.
  double geometric[5];
  for (int k = 0; k < 5; ++k)
    geometric[k] = 3.0 + std::pow(0.5, k);
  EXPECT_EQ(1.0, newton.CalcWynnsTransformation(geometric, 5, limit));
  EXPECT_EQ(-1.0, limit);
  // The differences are -0.5 and 0.25, so the limit is 1 - 0.25 / 0.75 = 2/3.
  double three[] = {1.0, 0.5, 0.75};
  EXPECT_EQ(0.0, newton.CalcWynnsTransformation(three, 3, limit));
  EXPECT_NEAR(2.0 / 3.0, limit, 1e-15);  // the Aitken limit of an alternating halving
}

// Both constructors have to set the same defaults, since a solver built with a callback does not
// pass through the plain one's test elsewhere.
TEST(NewtonDefaults, ConstructorsSetTheGaussJordanStep) {
  QNTEPNewton plain;
  EXPECT_EQ(static_cast<unsigned int>(QNTEP_SOLVER_NEWTON), plain.GetSolverMethod());
  EXPECT_EQ(50u, plain.GetMaxIterations());
  plain.SetNumberOfIterations(7);
  EXPECT_EQ(7u, plain.GetMaxIterations());
  EXPECT_EQ(50u, plain.GetIterationCount());  // the optimisation count is another field
  QNTEPNewton interrupted(stopAtOnce, nullptr);
  EXPECT_EQ(static_cast<unsigned int>(QNTEP_SOLVER_NEWTON), interrupted.GetSolverMethod());
  EXPECT_EQ(&stopAtOnce, interrupted.SetInterruptProc(nullptr, nullptr));
}

}  // namespace
