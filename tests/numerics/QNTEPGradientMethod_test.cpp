/*
 * Checks a gradient minimiser under equality constraints, first one step at a time and then
 * through whole runs of Solve. A probe subclass exposes protected state, so a single step can be
 * started from chosen controls, a chosen point or a chosen linearisation and its effect read back.
 * The full runs go through a helper that binds a problem, sets mode and precision, and hands over
 * the start point before Solve is called. Their results are judged by return code, by distance
 * from a known minimum or by constraint residual. Further tests cover interrupts, repeatability,
 * refused input, the caller's random generator and balanced allocations.
 */
#include "numerics/QNTEPGradientMethod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "MinimisationProblems.h"
#include "NumericsTestSupport.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"

namespace {

constexpr double kPrecision = 1e-8;

// Opens the step controls and the working arrays to the tests.
class GradientProbe : public QNTEPGradientMethod {
public:
  GradientProbe(QNTEPInterruptProc proc = nullptr, void* data = nullptr) : QNTEPGradientMethod(proc, data) {}

  // BalanceSteps and ShiftToProjection read these controls from the object and not from arguments,
  // so tests that call them directly set them here first.
  void setControls(double ratio, double scale, double remaining) {
    stepRatio = ratio;
    stepScale = scale;
    remainingIterations = remaining;
  }
  double ratio() const { return stepRatio; }
  double scale() const { return stepScale; }
  double remaining() const { return remainingIterations; }
  unsigned int dimension() const { return kernelDimension; }
  // Kept apart from GetMaxIterations: this count stays at 6 when SetNumberOfIterations(11) moves
  // the Newton maximum to 11.
  unsigned int iterationCount() const { return _iterationCount; }
  // Points into the method's own array, not to a copy. StoreBestSolution takes its candidate from
  // here, and ShiftToProjection leaves the corrected point here.
  double* current() { return currentPoint; }
  // Fills the Jacobian and the right side at x, as the first iteration does.
  void linearise(double const* x) {
    // ProjectVector works with the Jacobian already stored in the object, so this has to run for
    // the same point before ProjectVector is called on a system with equations.
    _pSystem->EvalDeriv(x, _aJacobian);
    _pSystem->Eval(x, _aRightSide);
  }
};

// A method made ready for Solve. It keeps using the problem's system by pointer, so the Problem
// has to outlive it; the tests declare the problem first for that reason.
struct Bound {
  Bound(Problem& problem, unsigned int mode, unsigned int er, QNTEPInterruptProc proc = nullptr,
        void* data = nullptr)
      : method(proc, data) {
    // Binding comes before the settings: a freshly bound method reports precision 1e-12, and
    // SetPrecision then replaces that value with kPrecision.
    method.SetSystem(problem.objective.get(), problem.system);
    method.SetCalcMode(mode);
    method.EnableSolverER(er);
    method.SetPrecision(kPrecision);
    method.SetStartPoint(problem.start.data(), nullptr);
  }
  // GetExtremalPoint gets a bare pointer without a length, so n must be the number of variables of
  // the bound problem.
  std::vector<double> extremal(unsigned int n) {
    std::vector<double> x(n, 0.0);
    method.GetExtremalPoint(x.data());
    return x;
  }
  GradientProbe method;
};

}  // namespace

// The caller's generator goes on where the caller left it, whatever the method draws.
TEST(GradientSolve, LeavesTheProcessGeneratorAlone) {
  // Seeds, drops one value and keeps the second. The loop repeats the same seed and drop before
  // Solve, so the next rand() afterwards equals this value only if neither building the problem
  // nor solving it disturbed the generator.
  srand(5);
  rand();
  int const next = rand();
  for (unsigned int er : {1u, 0u}) {
    for (ProblemMaker make : smallDrags()) {
      srand(5);
      rand();
      std::unique_ptr<Problem> problem = make();
      Bound bound(*problem, 0, er);
      ASSERT_EQ(0, bound.method.Solve());
      EXPECT_EQ(next, rand()) << problem->name << " er " << er;
    }
  }
}

TEST(GradientConstruction, BindingSetsCountAndPrecision) {
  std::unique_ptr<Problem> problem = circleProblem();
  GradientProbe method;
  EXPECT_EQ(6u, method.iterationCount());
  method.SetSystem(problem->objective.get(), problem->system);
  EXPECT_EQ(1e-12, method.GetPrecision());
  EXPECT_NE(0u, method.GetState() & QNTEP_STATE_PRECISION);
  // The method answers with an objective object of its own, not the pointer it was given, whereas
  // GetSystem returns the caller's system.
  EXPECT_NE(problem->objective.get(), method.GetObjective());
  // The facade's iteration count reaches the Newton maximum only.
  method.SetNumberOfIterations(11);
  EXPECT_EQ(6u, method.iterationCount());
  EXPECT_EQ(11u, method.GetMaxIterations());
  struct Case {
    unsigned int mode, outer;
  };
  // Modes above 2 act as mode 2, which the row with mode 7 pins down. These counts also fix the
  // cap on the step ratio: a sixth, rounded down, gives 2, 5 and 8.
  Case const cases[] = {{0, 15}, {1, 30}, {2, 50}, {7, 50}};
  for (Case const& c : cases) {
    method.SetCalcMode(c.mode);
    EXPECT_EQ(c.outer, method.GetNumberOfOuterIterations()) << "mode " << c.mode;
  }
}

// Runs one adaptation of the step controls per row, given the present and previous residual (R,
// Rprev) and objective (F, Fprev). The ratio falls while the points stay feasible and goes to the
// mode's cap when they are not; the scale reacts to progress in the objective and to how many
// iterations remain.
TEST(GradientBalanceSteps, AdaptsRatioAndScale) {
  std::unique_ptr<Problem> problem = circleProblem();
  struct Case {
    char const* name;
    unsigned int mode;
    double ratio, scale, remaining;
    double R, Rprev, F, Fprev;
    double expectedRatio, expectedScale;
  };
  double const tol = 1e-6;  // the caller's precision
  double const p0 = 1e-8;   // the method's own
  // Feasible means within tol, not within p0: the second row has R = 5e-7, above p0 = 1e-8 but
  // below tol = 1e-6, and is treated as feasible. Its residual did not halve, so the ratio goes
  // from 3 to 3 / 1.5 = 2, and with 20 of 50 iterations left the scale goes from 9 to 3. With 44
  // left, the fourth row doubles the scale instead.
  Case const cases[] = {
      {"feasible twice, residual halved: ratio halves; objective fell: scale doubles", 2, 4.0, 10.0, 20.0, 1e-9, 1e-7,
       1.0, 2.0, 2.0, 20.0},
      {"feasible twice, residual not halved: ratio / 1.5; no progress late: scale / 3", 2, 3.0, 9.0, 20.0, 5e-7, 5e-7,
       1.0, 1.0, 2.0, 3.0},
      {"feasible after infeasible: ratio kept; small scale: square root", 2, 4.0, 0.25, 20.0, 1e-9, 1e-3, 1.0, 1.0,
       4.0, 0.5},
      {"feasible early without progress: scale doubles", 2, 4.0, 10.0, 44.0, 1e-9, 1e-3, 1.0, 1.0, 4.0, 20.0},
      {"infeasible below the cap: ratio to the cap, scale / 1.2", 2, 4.0, 12.0, 20.0, 1e-3, 1e-3, 1.0, 1.0, 8.0,
       10.0},
      {"infeasible at the cap, small scale: halved", 2, 8.0, 1.0, 20.0, 1e-3, 1e-3, 1.0, 1.0, 8.0, 0.5},
      {"infeasible at the cap, large scale: square root", 2, 8.0, 9.0, 20.0, 1e-3, 1e-3, 1.0, 1.0, 8.0, 3.0},
      {"ratio never below 1", 2, 1.2, 10.0, 20.0, 1e-9, 1e-7, 1.0, 2.0, 1.0, 20.0},
      {"mode 0 caps the ratio at 2", 0, 4.0, 9.0, 5.0, 1e-3, 1e-3, 1.0, 1.0, 2.0, 3.0},
      {"mode 1 caps the ratio at 5", 1, 2.0, 9.0, 5.0, 1e-3, 1e-3, 1.0, 1.0, 5.0, 7.5},
  };
  for (Case const& c : cases) {
    GradientProbe method;
    method.SetSystem(problem->objective.get(), problem->system);
    method.SetPrecision(p0);
    method.SetCalcMode(c.mode);
    // Written after binding and mode selection, so that BalanceSteps starts from exactly the
    // values in the row.
    method.setControls(c.ratio, c.scale, c.remaining);
    method.BalanceSteps(c.R, c.Rprev, c.F, c.Fprev, tol);
    EXPECT_DOUBLE_EQ(c.expectedRatio, method.ratio()) << c.name;
    EXPECT_DOUBLE_EQ(c.expectedScale, method.scale()) << c.name;
  }
}

TEST(GradientStoreBestSolution, KeepsTheLowestObjective) {
  std::unique_ptr<Problem> problem = farCircleProblem();
  GradientProbe method;
  method.SetSystem(problem->objective.get(), problem->system);
  // B is both input and output: the best objective so far, replaced only when the current point is
  // accepted. It starts far above any value met here, so the first point is taken.
  double B = 1e19;
  method.current()[0] = 0.6;
  method.current()[1] = 0.8;
  EXPECT_EQ(1, method.StoreBestSolution(B));
  EXPECT_DOUBLE_EQ(16.0, B);  // (0.6 - 3)^2 + (0.8 - 4)^2
  method.current()[0] = 1.0;
  method.current()[1] = 0.0;
  // The point (1, 0) has the value (1 - 3)^2 + (0 - 4)^2 = 20, which is above 16, so it is refused
  // and the stored point must stay (0.6, 0.8).
  EXPECT_EQ(0, method.StoreBestSolution(B));
  double e[2];
  method.GetExtremalPoint(e);
  EXPECT_EQ(0.6, e[0]);
  EXPECT_EQ(0.8, e[1]);
  // A NaN coordinate makes the objective NaN. It must be refused without touching B, because a NaN
  // stored there would spoil later comparisons.
  method.current()[0] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(0, method.StoreBestSolution(B));
  EXPECT_DOUBLE_EQ(16.0, B);
  method.current()[0] = 0.6;
  method.current()[1] = 0.8;
  EXPECT_EQ(1, method.StoreBestSolution(B)) << "an equal value is taken";
}

TEST(GradientProjectVector, ProjectsOntoTheTangentOfTheConstraints) {
  std::unique_ptr<Problem> problem = circleProblem();
  GradientProbe method;
  method.SetSystem(problem->objective.get(), problem->system);
  double c[] = {1.0, 0.0};
  method.linearise(c);
  double g[] = {3.0, 4.0};
  // Filled with a value that cannot be a result, so the checks below show that the output was
  // really written.
  double p[] = {99.0, 99.0};
  // At (1, 0) the constraint's gradient points along the first axis, so the tangent is the second
  // axis. Of (3, 4) only the component 4 along it remains, and the kernel has dimension 1.
  EXPECT_EQ(1, method.ProjectVector(c, g, p));
  EXPECT_EQ(1u, method.dimension());
  EXPECT_NEAR(0.0, p[0], 1e-15);
  EXPECT_NEAR(4.0, p[1], 1e-15);
}

TEST(GradientProjectVector, ConstraintsWithoutTangentGiveZero) {
  // The equations x1 = 1 and x2 = 2 have independent gradients, which leaves no direction free.
  // The call still counts as a success and must overwrite p with zeros, unlike the case without
  // equations, which returns 0.
  QNTEPEquation* equations[] = {affine(2, {1.0}, -1.0), affine(2, {0.0, 1.0}, -2.0)};
  QNTEPSystem* fixed = CreateQNTEPSystem(2, 2, equations);
  std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(2, {3.0, 4.0}));
  GradientProbe method;
  method.SetSystem(f.get(), fixed);
  double c[] = {0.0, 0.0};
  method.linearise(c);
  double g[] = {3.0, 4.0};
  double p[] = {99.0, 99.0};
  EXPECT_EQ(1, method.ProjectVector(c, g, p));
  EXPECT_EQ(0u, method.dimension());
  EXPECT_EQ(0.0, p[0]);
  EXPECT_EQ(0.0, p[1]);
  RemoveQNTEPSystem(fixed);
}

TEST(GradientProjectVector, NoConstraintToProjectOn) {
  QNTEPSystem* none = CreateQNTEPSystem(2, 0, nullptr);
  std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(2, {3.0, 4.0}));
  GradientProbe method;
  method.SetSystem(f.get(), none);
  double c[] = {0.0, 0.0};
  double g[] = {3.0, 4.0};
  double p[] = {99.0, 99.0};
  // The 0 tells the caller that there was nothing to project on;
  // WithoutConstraintsTheGradientItselfIsFollowed shows what a whole run does with such a system.
  EXPECT_EQ(0, method.ProjectVector(c, g, p));
  RemoveQNTEPSystem(none);
}

TEST(GradientShiftToProjection, CorrectsOntoTheConstraints) {
  std::unique_ptr<Problem> problem = circleProblem();
  GradientProbe method;
  method.SetSystem(problem->objective.get(), problem->system);
  method.SetPrecision(kPrecision);
  // A ratio with a fraction shows the rounding: 4.7 becomes 4, and 4 * 6 = 24 Newton iterations
  // are allowed.
  method.setControls(4.7, 10.0, 10.0);
  double x[] = {2.0, 0.5};
  double d[] = {0.0, 0.0};
  EXPECT_EQ(1, method.ShiftToProjection(x, d));
  EXPECT_EQ(24u, method.GetMaxIterations());  // 6 times the ratio rounded down
  std::vector<double> c(method.current(), method.current() + 2);
  EXPECT_LE(problem->residual(c), kPrecision);
  // On return d holds the displacement from x to the corrected point. Exact equality is asked for
  // because the test forms the same difference from the same numbers.
  EXPECT_EQ(c[0] - 2.0, d[0]);
  EXPECT_EQ(c[1] - 0.5, d[1]);
}

// The callback asks to stop at its first poll, so the correction cannot finish and the shift has
// to report 0 instead of success.
TEST(GradientShiftToProjection, InterruptedCorrection) {
  std::unique_ptr<Problem> problem = circleProblem();
  GradientProbe method([](void*) { return 1; }, nullptr);
  method.SetSystem(problem->objective.get(), problem->system);
  method.SetPrecision(kPrecision);
  method.setControls(4.0, 10.0, 10.0);
  double x[] = {2.0, 0.5};
  double d[] = {0.0, 0.0};
  EXPECT_EQ(0, method.ShiftToProjection(x, d));
}

TEST(GradientSolve, ReachesTheMinimaOfSmallDragsInEveryMode) {
  for (unsigned int mode : {0u, 1u, 2u}) {
    for (unsigned int er : {1u, 0u}) {
      for (ProblemMaker make : smallDrags()) {
        std::unique_ptr<Problem> problem = make();
        Bound bound(*problem, mode, er);
        EXPECT_EQ(0, bound.method.Solve()) << problem->name << " mode " << mode << " er " << er;
        EXPECT_TRUE(reachesTheMinimum(*problem, bound.extremal(problem->n), kPrecision))
            << "mode " << mode << " er " << er;
        // The same cap that BalanceSteps applies: 15, 30 and 50 outer iterations give 2, 5 and 8.
        double cap = std::floor(bound.method.GetNumberOfOuterIterations() / 6.0);
        EXPECT_GE(bound.method.ratio(), 1.0);
        EXPECT_LE(bound.method.ratio(), cap);
        // The convergence test can end the loop from the fifth iteration on.
        EXPECT_LE(bound.method.remaining(), bound.method.GetNumberOfOuterIterations() - 4.0);
        EXPECT_GE(bound.method.remaining(), 0.0);
      }
    }
  }
}

// Only mode 2, with its 50 outer iterations, is held to these minima. Modes 0 and 1 are asked for
// no more than a feasible point when the target is far away.
TEST(GradientSolve, RefinementReachesFarMinima) {
  for (unsigned int er : {1u, 0u}) {
    for (ProblemMaker make : farMinima()) {
      std::unique_ptr<Problem> problem = make();
      Bound bound(*problem, 2, er);
      EXPECT_EQ(0, bound.method.Solve()) << problem->name << " er " << er;
      EXPECT_TRUE(reachesTheMinimum(*problem, bound.extremal(problem->n), kPrecision)) << "er " << er;
    }
  }
}

// Compares results exactly, without a tolerance: a new object must repeat the run of an earlier
// one, and an object must repeat its own.
TEST(GradientSolve, RunsAreReproducible) {
  for (unsigned int er : {1u, 0u}) {
    for (ProblemMaker make : smallDrags()) {
      std::unique_ptr<Problem> problem = make();
      std::vector<double> first, second, again;
      {
        Bound bound(*problem, 0, er);
        ASSERT_EQ(0, bound.method.Solve());
        first = bound.extremal(problem->n);
      }
      {
        Bound bound(*problem, 0, er);
        ASSERT_EQ(0, bound.method.Solve());
        second = bound.extremal(problem->n);
        // The same object solves again from the caller's start point, which its inner
        // corrections must not have replaced, and draws the same directions again, whatever
        // the caller drew from the C library's generator in between.
        srand(5);
        rand();
        ASSERT_EQ(0, bound.method.Solve());
        again = bound.extremal(problem->n);
      }
      EXPECT_EQ(first, second) << problem->name << " er " << er;
      EXPECT_EQ(first, again) << problem->name << " er " << er;
    }
  }
}

TEST(GradientSolve, ZeroGradientAtTheStartLeavesItToTheCorrection) {
  // |x|^2 on the line x1 + x2 = 1, from the origin where the gradient vanishes: (0.5, 0.5).
  std::unique_ptr<Problem> problem(new Problem("line", 2, squaredDistance(2, {0.0, 0.0}),
                                               {affine(2, {1.0, 1.0}, -1.0)}, {0.0, 0.0}, {0.5, 0.5}));
  for (unsigned int er : {0u, 1u}) {
    Bound bound(*problem, 0, er);
    EXPECT_EQ(0, bound.method.Solve());
    EXPECT_TRUE(reachesTheMinimum(*problem, bound.extremal(2), kPrecision)) << "er " << er;
  }
}

TEST(GradientSolve, InconsistentConstraintsGiveTwoAndRestoreTheBinding) {
  std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(2, {3.0, 4.0}));
  // The second equation has no coefficients and reads 1 = 0, so no point can satisfy the system.
  // After the failure the system, both counts and the precision must again be those the caller
  // set.
  QNTEPEquation* equations[] = {sphere(2, {0, 1}, 1.0), affine(2, {}, 1.0)};
  QNTEPSystem* constraints = CreateQNTEPSystem(2, 2, equations);
  GradientProbe method;
  method.SetSystem(f.get(), constraints);
  method.SetPrecision(kPrecision);
  double start[] = {0.5, 0.5};
  method.SetStartPoint(start, nullptr);
  EXPECT_EQ(2, method.Solve());
  EXPECT_EQ(constraints, method.GetSystem());
  EXPECT_EQ(2u, method.GetNumberOfVariables());
  EXPECT_EQ(2u, method.GetNumberOfEquations());
  EXPECT_EQ(kPrecision, method.GetPrecision());
  RemoveQNTEPSystem(constraints);
}

TEST(GradientSolve, UnreachableConstraintsReportTheProcessorsResult) {
  std::unique_ptr<QNTEPQuadraticEquation> f(squaredDistance(2, {3.0, 4.0}));
  // Adding -1 turns the squared distance from (5, 0) into a circle of radius 1 around that point.
  // The other circle has radius 1 around the origin; the centres are 5 apart and the radii add up
  // to 2, so the two never meet.
  QNTEPQuadraticEquation* far = squaredDistance(2, {5.0, 0.0});
  far->AddConstant(-1.0);
  QNTEPEquation* equations[] = {sphere(2, {0, 1}, 1.0), far};
  QNTEPSystem* constraints = CreateQNTEPSystem(2, 2, equations);
  for (unsigned int er : {0u, 1u}) {
    GradientProbe method;
    method.SetSystem(f.get(), constraints);
    method.SetCalcMode(0);
    method.EnableSolverER(er);
    method.SetPrecision(kPrecision);
    double start[] = {0.5, 0.5};
    method.SetStartPoint(start, nullptr);
    EXPECT_EQ(2, method.Solve()) << "er " << er;
  }
  RemoveQNTEPSystem(constraints);
}

TEST(GradientSolve, InterruptEndsTheLoopAndTheFirstPolish) {
  struct Case {
    char const* name;
    std::vector<double> start;
    int expected;
  };
  Case const cases[] = {
      // Nothing feasible was found and the polishing processor is interrupted too.
      {"infeasible start", {1.0, 0.3}, 3},
      // The polish finds the start feasible without iterating: it becomes the result.
      {"feasible start", {1.0, 0.0}, 0},
  };
  for (Case const& c : cases) {
    std::unique_ptr<Problem> problem = circleProblem();
    int polls = 0;
    // The callback is a plain function pointer, so the lambda captures nothing and reaches the
    // counter through the data pointer. It returns 1 at each poll, which asks the method to stop.
    GradientProbe method(
        [](void* data) {
          ++*static_cast<int*>(data);
          return 1;
        },
        &polls);
    method.SetSystem(problem->objective.get(), problem->system);
    method.SetPrecision(kPrecision);
    method.SetStartPoint(c.start.data(), nullptr);
    EXPECT_EQ(c.expected, method.Solve()) << c.name;
    EXPECT_GE(polls, 1) << c.name;
    double e[2];
    method.GetExtremalPoint(e);
    // Even when Solve returns 3, the extremal point is defined: it is the start point, unchanged.
    EXPECT_EQ(c.start[0], e[0]) << c.name;
    EXPECT_EQ(c.start[1], e[1]) << c.name;
  }
}

TEST(GradientSolve, RefusesWithoutStartPointPrecisionOrObjective) {
  std::unique_ptr<Problem> problem = circleProblem();
  {
    GradientProbe method;
    method.SetSystem(problem->objective.get(), problem->system);
    EXPECT_EQ(1, method.Solve()) << "no start point";
    // With the start point supplied, the cleared precision is the only thing left that can make
    // the next Solve refuse.
    method.SetStartPoint(problem->start.data(), nullptr);
    method.SetPrecision(0.0);
    EXPECT_EQ(1, method.Solve()) << "precision cleared";
  }
  {
    GradientProbe method;
    method.SetSystem(problem->system);
    method.SetStartPoint(problem->start.data(), nullptr);
    EXPECT_EQ(1, method.Solve()) << "no objective";
  }
  {
    // Three variables against the two of the circle problem: Solve must return 1 here and not
    // evaluate the objective on points that are too short.
    std::unique_ptr<QNTEPQuadraticEquation> wide(squaredDistance(3, {1.0, 1.0, 1.0}));
    GradientProbe method;
    method.SetSystem(wide.get(), problem->system);
    method.SetStartPoint(problem->start.data(), nullptr);
    EXPECT_EQ(1, method.Solve()) << "objective over more variables than the system";
  }
}

TEST(GradientSolve, RestrictedRunWithItsBindingPrecision) {
  // What the geometric model does when it restricts the run: no precision of its own.
  std::unique_ptr<Problem> problem = dragProblem();
  GradientProbe method;
  method.SetSystem(problem->objective.get(), problem->system);
  method.EnableSolverER(0);
  method.EnableSolverDecomp(0);
  method.SetSolverMethod(4);
  // Limits the Newton maximum only; the outer loop gets its 15 iterations from SetCalcMode(0).
  method.SetNumberOfIterations(10);
  method.SetCalcMode(0);
  method.SetStartPoint(problem->start.data(), nullptr);
  EXPECT_EQ(0, method.Solve());
  std::vector<double> x(4);
  method.GetExtremalPoint(x.data());
  // Without the caller's precision the loop stores only points feasible within 1e-12: the
  // result is feasible and near the minimum, if less close to it than a precise run.
  EXPECT_LE(problem->residual(x), kPrecision);
  EXPECT_LT(problem->error(x), 1e-3);
  EXPECT_EQ(1e-12, method.GetPrecision());
}

TEST(GradientSolve, NoLeakAcrossBindingAndRuns) {
  std::unique_ptr<Problem> problem = dragProblem();
  // Counting starts after the problem is built, so only the method's memory is compared. The inner
  // scope destroys the method before the totals are read.
  CountingAllocator counting;
  long allocated = CountingAllocator::allocations();
  long released = CountingAllocator::releases();
  {
    Bound bound(*problem, 2, 1);
    ASSERT_EQ(0, bound.method.Solve());
    // Binding a second time replaces the arrays of the first binding, which must be released too.
    // The start point is then given again before the next Solve.
    bound.method.SetSystem(problem->objective.get(), problem->system);
    bound.method.SetStartPoint(problem->start.data(), nullptr);
    ASSERT_EQ(0, bound.method.Solve());
  }
  EXPECT_EQ(CountingAllocator::allocations() - allocated, CountingAllocator::releases() - released);
}

TEST(GradientSolve, VariablesAllFixedByTheReduction) {
  std::unique_ptr<Problem> problem(new Problem("fixed", 2, squaredDistance(2, {5.0, 7.0}),
                                               {affine(2, {1.0}, -2.0), affine(2, {0.0, 1.0}, 1.0)},
                                               {0.0, 0.0}, {2.0, -1.0}));
  // The equations fix x1 = 2 and x2 = -1, so with the reduction on no variable is left to minimise
  // over. The result must equal those values exactly, and the caller's system must be bound again
  // afterwards.
  Bound bound(*problem, 0, 1);
  EXPECT_EQ(0, bound.method.Solve());
  EXPECT_EQ(problem->minimum, bound.extremal(2));
  EXPECT_EQ(problem->system, bound.method.GetSystem());
}

TEST(GradientSolve, WithoutConstraintsTheGradientItselfIsFollowed) {
  // No constraint to project on: the direction is the gradient (reduction off, which would
  // hold variables that no equation mentions).
  std::unique_ptr<Problem> problem(new Problem("free", 2, squaredDistance(2, {1.1, 0.2}), {}, {1.0, 0.0},
                                               {1.1, 0.2}));
  for (unsigned int mode : {0u, 2u}) {
    Bound bound(*problem, mode, 0);
    EXPECT_EQ(0, bound.method.Solve()) << "mode " << mode;
    EXPECT_TRUE(reachesTheMinimum(*problem, bound.extremal(2), kPrecision)) << "mode " << mode;
  }
}

// Uses up 14 iterations in mode 0 and 29 in mode 1. Solve still returns 0, so that code alone does
// not mean that the minimum was reached.
TEST(GradientSolve, OuterIterationsOfTheCalculationModes) {
  // Pulled far, the loop keeps moving and runs until its count is spent: N - 1 iterations.
  for (unsigned int mode : {0u, 1u}) {
    std::unique_ptr<Problem> problem = farCircleProblem();
    Bound bound(*problem, mode, 0);
    EXPECT_EQ(0, bound.method.Solve());
    EXPECT_EQ(0.0, bound.method.remaining()) << "mode " << mode;
    // The polish still leaves a feasible point.
    EXPECT_LE(problem->residual(bound.extremal(2)), kPrecision) << "mode " << mode;
  }
}
