/*
 * Exercises the solver through its public calls: a system, precisions and a start point are bound,
 * Solve runs, and the tests read back return code, status bits, point and norm. The return code
 * and the converged bit are separate answers, since a run can return 0 and still leave the system
 * unsolved. The poll counter handed over as the interrupt hook doubles as a probe: polls show that
 * Newton ran, and its stopAt field ends a run early. Expected points are roots that can be checked
 * by hand, so a failure points at the solver's path and not at the test data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/DerivativeChecker.h"
#include "ProcessorTestSupport.h"
#include "numerics/QNTEPSolver.h"
#include "numerics/QNTEPSolverImp.h"

namespace {

// The counter is declared before the solver, so it exists when the constructor hands out its
// address, and the destructor removes the solver while the counter is still alive.
class Solver : public ::testing::Test {
protected:
  Solver() : solver(CreateQNTEPSolver(nullptr, PollCounter::poll, &counter)) {}
  ~Solver() override { RemoveQNTEPSolver(solver); }

  // Rebinds system, weights, start, reduction switch and method, so one test can run several
  // systems in turn. The system must come first, as the start point is a bare pointer with no
  // length of its own. The iteration limit is not touched here: a test that changes it carries the
  // change into its next solve.
  int solve(SystemPtr const& system, std::vector<double> const& start, unsigned int er = 1,
            QNTEPSolverMethod method = QNTEP_SOLVER_DEFAULT) {
    solver->SetSystem(system.get());
    solver->SetPriority(nullptr);
    solver->SetPrecision(1e-12, 1e-8);
    solver->SetStartPoint(start.data(), nullptr);
    solver->SetER(er);
    solver->SetMethod(method);
    // Zeroed right before the run, so the count belongs to this solve alone. stopAt is left as it
    // is; tests set it beforehand and put it back to 0 themselves.
    counter.polls = 0;
    return solver->Solve();
  }
  // The n given must match the variable count of the bound system, because GetPoint gets a pointer
  // without a size.
  std::vector<double> point(unsigned int n) {
    std::vector<double> x(n);
    solver->GetPoint(x.data());
    return x;
  }
  // Tests the bit and not the return code: the inconsistent system x = 1, x = 2 returns 0 from
  // Solve yet has this bit clear.
  bool solved() const { return (solver->GetSystemStatus() & QNTEP_STATE_CONVERGED) != 0; }

  PollCounter counter;
  QNTEPSolver* solver;
};

TEST_F(Solver, SmallNonlinearSystemsFromGivenStartPoints) {
  double const r2 = std::sqrt(2.0);
  struct Case {
    char const* name;
    unsigned int er;
    std::vector<double> start;
    std::vector<double> answer;
  };
  // Circle of radius 2 and the diagonal: the intersection on the side of the start.
  Case const circle[] = {{"reduced", 1, {1, 0.5}, {r2, r2}},
                         {"reduced, other side", 1, {-1, -0.2}, {-r2, -r2}},
                         {"whole", 0, {1, 0.5}, {r2, r2}},
                         {"whole, other side", 0, {-1, -0.2}, {-r2, -r2}}};
  // The start picks the root: with x1 = x2 the circle gives 2 * x1^2 = 4, so x1 is +sqrt(2) or
  // -sqrt(2), and both signs must come out with and without the reduction.
  for (Case const& c : circle) {
    SystemPtr system = makeSystem(2, {&Q(2).sq(1, 0).sq(1, 1).c(-4), &Q(2).x(1, 0).x(-1, 1)});
    EXPECT_EQ(0, solve(system, c.start, c.er)) << c.name;
    EXPECT_TRUE(solved()) << c.name;
    std::vector<double> x = point(2);
    EXPECT_NEAR(c.answer[0], x[0], 1e-10) << c.name;
    EXPECT_NEAR(c.answer[1], x[1], 1e-10) << c.name;
  }
  // 10 (y - x^2) = 0, 1 - x = 0 from (-1.2, 1), and two coupled products.
  SystemPtr rosenbrock = makeSystem(2, {&Q(2).x(10, 1).sq(-10, 0), &Q(2).x(-1, 0).c(1)});
  EXPECT_EQ(0, solve(rosenbrock, {-1.2, 1}, 0));
  EXPECT_TRUE(solved());
  EXPECT_NEAR(1.0, point(2)[0], 1e-10);
  EXPECT_NEAR(1.0, point(2)[1], 1e-10);
  // x1 * x2 = 6 and x1^2 + x2^2 = 13 hold at (2, 3) and (3, 2) and at their negatives; the start
  // (1.8, 2.9) lies next to the first.
  SystemPtr products = makeSystem(2, {&Q(2).xy(1, 0, 1).c(-6), &Q(2).sq(1, 0).sq(1, 1).c(-13)});
  EXPECT_EQ(0, solve(products, {1.8, 2.9}));
  EXPECT_TRUE(solved());
  EXPECT_NEAR(2.0, point(2)[0], 1e-10);
  EXPECT_NEAR(3.0, point(2)[1], 1e-10);
  EXPECT_GT(counter.polls, 0);  // the Newton method did it
  // sin(x) = 1/2 near 0.4, a kind the reduction leaves alone.
  SystemPtr sine = makeSystem(1, std::vector<QNTEPEquation*>{new SineEquation(1, 1.0, 0, 0.0, QNTEP_NO_VARIABLE, -0.5)});
  EXPECT_EQ(0, solve(sine, {0.4}));
  EXPECT_NEAR(std::asin(0.5), point(1)[0], 1e-12);
}

TEST(SolverTestKind, SineEquationGradientMatchesDifferences) {
  // Both variables have a non-zero coefficient, so neither partial derivative is trivially zero.
  SineEquation equation(2, 1.5, 0, -2.0, 1, 0.25);
  for (std::vector<double> const& x : {std::vector<double>{0.3, -1.0}, std::vector<double>{2.0, 4.0}})
    EXPECT_TRUE(CheckGradient([&](std::vector<double> const& p) { return equation.Eval(p.data()); },
                              [&](std::vector<double> const& p, std::vector<double>& g) {
                                equation.EvalGradient(p.data(), g.data());
                              },
                              x));
}

TEST_F(Solver, ReductionThatSolvesEverythingAcceptsTheReducedStartPoint) {
  // The first equation gives x1 = 1 and the second then x2 = 3 - 1 = 2, so nothing is left to
  // iterate on. The values are small integers, which is why the checks below compare exactly.
  SystemPtr system = makeSystem(2, {&Q(2).x(1, 0).c(-1), &Q(2).x(1, 0).x(1, 1).c(-3)});
  EXPECT_EQ(0, solve(system, {5, 5}));
  EXPECT_TRUE(solved());
  EXPECT_EQ((std::vector<double>{1, 2}), point(2));
  EXPECT_EQ(0.0, solver->GetNorm());
  EXPECT_EQ(0.0, solver->GetCurrentPrecision());
}

TEST_F(Solver, LinearSystemsTakeTheSvdStageUnlessTheMethodSkipsIt) {
  struct Case {
    QNTEPSolverMethod method;
    bool newton;
  };
  Case const cases[] = {{QNTEP_SOLVER_DEFAULT, false}, {QNTEP_SOLVER_SVD_ONLY, false}, {QNTEP_SOLVER_NEWTON_SVD, true},
                        {QNTEP_SOLVER_NEWTON, true}};
  // The root is (1, 1, 1): the rows add up to 2+1+1 = 4, 1+3+1 = 5 and 1+1+4 = 6. Reduction is off
  // (er 0), as it could otherwise solve the linear system before the chosen stage is reached.
  // Polls tell the stages apart, because a solve finished by the SVD stage makes none.
  for (Case const& c : cases) {
    SystemPtr system = makeSystem(3, {&Q(3).x(2, 0).x(1, 1).x(1, 2).c(-4), &Q(3).x(1, 0).x(3, 1).x(1, 2).c(-5),
                                      &Q(3).x(1, 0).x(1, 1).x(4, 2).c(-6)});
    EXPECT_EQ(0, solve(system, {0, 0, 0}, 0, c.method)) << c.method;
    EXPECT_TRUE(solved()) << c.method;
    std::vector<double> x = point(3);
    for (double v : x)
      EXPECT_NEAR(1.0, v, 1e-12) << c.method;
    EXPECT_EQ(c.newton, counter.polls > 0) << c.method;
  }
}

TEST_F(Solver, MethodTwoOnlyChoosesBetweenStartAndItself) {
  SystemPtr system = makeSystem(2, {&Q(2).sq(1, 0).c(-4), &Q(2).sq(1, 1).xy(1, 0, 1).c(-1)});
  EXPECT_EQ(0, solve(system, {1, 1}, 1, QNTEP_SOLVER_NONE));
  EXPECT_FALSE(solved());
  EXPECT_EQ((std::vector<double>{1, 1}), point(2));
  // At (1, 1) the residuals are 1 - 4 = -3 and 1 + 1 - 1 = 1. The norm is the largest magnitude,
  // 3; a Euclidean norm would give sqrt(10).
  EXPECT_EQ(3.0, solver->GetNorm());
}

TEST_F(Solver, NotReadyWithoutSystemStartPointOrPrecision) {
  SystemPtr system = makeSystem(1, {&Q(1).sq(1, 0).c(-4)});
  std::vector<double> start{1};
  solver->SetSystem(system.get());
  solver->SetStartPoint(start.data(), nullptr);
  solver->SetPrecision(0.0, 1e-8);
  EXPECT_EQ(1, solver->Solve());
  solver->SetPrecision(1e-12, 1e-8);
  // Only the precision was replaced, so this also shows that the refused call kept the system and
  // the start point.
  EXPECT_EQ(0, solver->Solve());
  solver->SetStartPoint(nullptr, nullptr);
  EXPECT_EQ(1, solver->Solve());
  solver->SetSystem(nullptr);
  EXPECT_EQ(1, solver->Solve());
  EXPECT_EQ(0.0, solver->GetCurrentPrecision());
}

// The refusal shows twice: Solve reports not ready, and no system is bound afterwards.
TEST_F(Solver, SystemWithAnEquationWiderThanItsSpaceIsRefused) {
  SystemPtr wide = widenedSystem();
  std::vector<double> start{0.0, 0.0, 0.0, 0.0};
  EXPECT_EQ(QNTEP_SOLVER_NOT_READY, solve(wide, start));
  EXPECT_EQ(nullptr, solver->GetSystem());
}

TEST_F(Solver, NonFiniteStartPointsAndPrecisionsLeaveItNotReady) {
  SystemPtr system = makeSystem(1, {&Q(1).x(1, 0).c(-1)});
  std::vector<double> start{0.0};
  EXPECT_EQ(QNTEP_SOLVER_RAN, solve(system, start));
  double const nan = std::nan("");
  struct Case {
    double precision, minimal, start;
  };
  // One value per row is bad and the other two are good. NaN needs rows of its own because it
  // fails every ordered comparison, so a plain test for "not positive" would let it through.
  Case const cases[] = {{nan, 1e-8, 0.0}, {HUGE_VAL, 1e-8, 0.0}, {-1e-12, 1e-8, 0.0}, {1e-12, nan, 0.0},
                        {1e-12, HUGE_VAL, 0.0}, {1e-12, -1e-8, 0.0}, {1e-12, 1e-8, nan}, {1e-12, 1e-8, HUGE_VAL}};
  for (Case const& c : cases) {
    // A good solve comes first, which makes the solver ready again; the refusal below can then
    // come only from the values set after it.
    solve(system, start);
    solver->SetPrecision(c.precision, c.minimal);
    solver->SetStartPoint(&c.start, nullptr);
    EXPECT_EQ(QNTEP_SOLVER_NOT_READY, solver->Solve()) << c.precision << " " << c.minimal << " " << c.start;
  }
}

TEST_F(Solver, InconsistentSystemEndsUnsolvedAtTheStartPoint) {
  SystemPtr system = makeSystem(1, {&Q(1).x(1, 0).c(-1), &Q(1).x(1, 0).c(-2)});
  // x = 1 contradicts x = 2. The run itself counts as done, hence 0, and the start value 7 must
  // come back unchanged instead of a half-reduced point.
  EXPECT_EQ(0, solve(system, {7}));
  EXPECT_FALSE(solved());
  EXPECT_EQ(std::vector<double>{7}, point(1));
}

TEST_F(Solver, NewtonIterationsAreLimitedAndInterruptionIsReported) {
  // x^2 + 1 = 0 has no root: both Newton attempts run to their limit.
  SystemPtr system = makeSystem(1, {&Q(1).sq(1, 0).x(1e-3, 0).c(1)});
  solver->SetGradientIterNb(3);
  EXPECT_EQ(0, solve(system, {0.5}, 0));
  EXPECT_FALSE(solved());
  // Two attempts of at most 3 iterations, with one poll per iteration, give the bound of 6.
  EXPECT_LE(counter.polls, 6);
  EXPECT_GT(counter.polls, 0);
  solver->SetGradientIterNb(0);
  // Ends the run at its first poll. Both calls below must report it, with and without the
  // reduction.
  counter.stopAt = 1;
  EXPECT_EQ(3, solve(system, {0.5}, 0));
  EXPECT_EQ(3, solve(system, {0.5}, 1));
  counter.stopAt = 0;
}

// The solver's own reduction fixes x1 = 5; a solve that stops or fails early still hands out
// its point over the bound system's variables.
TEST_F(Solver, StoppedOrFailedSolveHandsOutThePointOfTheBoundVariables) {
  SystemPtr circle = makeSystem(3, {&Q(3).x(1, 0).c(-5), &Q(3).sq(1, 1).sq(1, 2).c(-4), &Q(3).xy(1, 1, 2).c(-1.5)});
  counter.stopAt = 1;  // before Newton's first step
  EXPECT_EQ(QNTEP_SOLVER_INTERRUPTED, solve(circle, {-7, 3, 0.1}));
  // x1 shows the reduced value 5 and not its start -7, while x2 and x3 are still at their starts,
  // as Newton took no step.
  EXPECT_EQ((std::vector<double>{5, 3, 0.1}), point(3));
  counter.stopAt = 0;

  // A NaN coefficient in the linear system left after the reduction: no factorisation.
  SystemPtr unfactorisable =
      makeSystem(4, {&Q(4).x(1, 0).c(-5), &Q(4).x(1, 1).x(1, 2).x(1, 3).c(-1), &Q(4).x(1, 1).x(-1, 2).x(std::nan(""), 3),
                     &Q(4).x(1, 1).x(2, 2).x(-1, 3).c(-2)});
  EXPECT_EQ(QNTEP_SOLVER_SVD_FAILED, solve(unfactorisable, {-7, 3, 0.1, 0.2}, 1, QNTEP_SOLVER_SVD_ONLY));
  // Even after the failure x1 must hold the value the reduction gave it, not -7.
  EXPECT_EQ(5.0, point(4)[0]);
}

// x1^2 = 2 from x1 = 0, where the Jacobian vanishes: only the perturbed start converges. A
// variable that no equation holds, which the reduction would fix, keeps its start without it.
TEST_F(Solver, PerturbedRetryLeavesVariablesWithoutEquationAtTheirStart) {
  SystemPtr system = makeSystem(3, {&Q(3).sq(1, 1).c(-2)});
  for (unsigned int er : {0u, 1u}) {
    EXPECT_EQ(QNTEP_SOLVER_RAN, solve(system, {0.25, 0, -3}, er, QNTEP_SOLVER_NEWTON)) << "er " << er;
    EXPECT_TRUE(solved()) << "er " << er;
    std::vector<double> x = point(3);
    // The perturbation may push x2 to either side of 0, so both roots count. The other two
    // variables are compared exactly, since even a tiny nudge to them would be wrong.
    EXPECT_NEAR(std::sqrt(2.0), std::fabs(x[1]), 1e-9) << "er " << er;
    EXPECT_EQ(0.25, x[0]) << "er " << er;
    EXPECT_EQ(-3.0, x[2]) << "er " << er;
  }
}

TEST_F(Solver, WeightsGivenAgainAfterACallWithoutWeightsAreUsed) {
  // One equation in two variables, Newton with Gauss-Jordan: the weights shape the step.
  std::vector<double> start{0, 0}, heavy{1, 10};
  SystemPtr system = makeSystem(2, {&Q(2).x(1, 0).x(1, 1).c(-2)});
  // With rebind false the system stays bound from the call before, so a weight array kept or
  // released by the solver is carried over between calls.
  auto solveWith = [&](bool rebind, double const* weights) {
    if (rebind)
      solver->SetSystem(system.get());
    solver->SetPrecision(1e-12, 1e-8);
    solver->SetER(0);
    solver->SetMethod(QNTEP_SOLVER_NEWTON);
    solver->SetStartPoint(start.data(), weights);
    EXPECT_EQ(0, solver->Solve());
    return point(2);
  };
  std::vector<double> weighted = solveWith(true, heavy.data());
  std::vector<double> plain = solveWith(true, nullptr);
  // Without weights the step from the origin is the shortest one onto x1 + x2 = 2, which is (1,
  // 1). Weights 1 and 10 keep the sum at 2 but split it unevenly.
  EXPECT_NEAR(1.0, plain[0], 1e-12);
  EXPECT_NEAR(1.0, plain[1], 1e-12);
  EXPECT_NEAR(2.0, weighted[0] + weighted[1], 1e-12);
  EXPECT_GT(std::fabs(weighted[0] - weighted[1]), 0.5);
  // The call without weights released the array: the weights given again get a fresh one.
  EXPECT_EQ(weighted, solveWith(false, heavy.data()));
  EXPECT_EQ(plain, solveWith(false, nullptr));
  EXPECT_EQ(weighted, solveWith(true, heavy.data()));
}

TEST(SolverLifecycle, CreateAndRemove) {
  SystemPtr system = makeSystem(1, {&Q(1).x(1, 0).c(-1)});
  QNTEPSolver* solver = CreateQNTEPSolver(system.get(), nullptr, nullptr);
  EXPECT_EQ(system.get(), solver->GetSystem());
  // A new solver already has usable precisions, but no start point, so the start bit is missing.
  EXPECT_EQ(QNTEP_STATE_SYSTEM | QNTEP_STATE_PRECISION, solver->GetSystemStatus());
  // The setter returns the value it replaces: reduction is on by default, and the next call gets
  // back the 0 set here. SetInterruptProc below works the same way.
  EXPECT_EQ(1u, solver->SetER(0));
  EXPECT_EQ(0u, solver->SetER(1));
  EXPECT_EQ(nullptr, solver->SetInterruptProc(PollCounter::poll, nullptr));
  EXPECT_EQ(&PollCounter::poll, solver->SetInterruptProc(nullptr, nullptr));
  solver->SetSystem(nullptr);
  EXPECT_EQ(QNTEP_STATE_PRECISION, solver->GetSystemStatus());
  RemoveQNTEPSolver(solver);
  RemoveQNTEPSolver(nullptr);
}

TEST(SolverLifecycle, SolveSvdIsTheLeastSquaresSolve) {
  // Three equations in two unknowns that agree: x1 = 1, 2 * x2 = 2 and x1 + x2 = 2 meet in (1, 1),
  // so the least-squares residual is zero.
  double r0[] = {1, 0}, r1[] = {0, 2}, r2[] = {1, 1};
  double* A[] = {r0, r1, r2};
  double b[] = {1, 2, 2}, x[2] = {0, 0};
  EXPECT_EQ(0, SolveSVD(3, 2, A, b, x));
  EXPECT_NEAR(1.0, x[0], 1e-14);
  EXPECT_NEAR(1.0, x[1], 1e-14);
}

}  // namespace
