/*
 * Checks what the optimisation methods add to the base method: solver switches, a private copy of
 * the objective and an array for the extremal point. A probe class opens the protected fields and
 * has a trivial Solve, so that stored values can be read without a real optimisation. Binding
 * takes the objective and the constraints together, and has to precede the start point and the
 * solve.
 */
#include "numerics/QNTEPOptMethod.h"

#include <gtest/gtest.h>

#include <vector>

#include "NumericsTestSupport.h"

namespace {

class ProbeOptMethod : public QNTEPOptMethod {
public:
  ProbeOptMethod() = default;
  ProbeOptMethod(QNTEPInterruptProc proc, void* data) : QNTEPOptMethod(proc, data) {}
  // Doubling makes the result differ from the start point and from the zeros left by the binding,
  // so a getter that reads the wrong array is noticed.
  int Solve() override {
    for (unsigned int i = 0; i < _n; ++i)
      _aExtremalPoint[i] = _aStartPoint[i] * 2.0;
    return 0;
  }
  unsigned int er() const { return _solverER; }
  unsigned int decomp() const { return _solverDecomp; }
  unsigned int calcMode() const { return _calcMode; }
  QNTEPInterruptProc proc() const { return _pInterruptProc; }
  void* data() const { return _pInterruptData; }
};

int neverStop(void*) { return 0; }

// Switches are stored as given: 7 stays 7 and is not reduced to 1. In this base class both
// iteration setters write the same field, so the later 9 replaces the 12.
TEST(OptMethod, DefaultsAndSwitches) {
  ProbeOptMethod method;
  EXPECT_EQ(1u, method.er());
  EXPECT_EQ(1u, method.decomp());
  EXPECT_EQ(4u, method.GetSolverMethod());
  EXPECT_EQ(50u, method.GetIterationCount());
  EXPECT_EQ(2u, method.calcMode());
  method.EnableSolverER(0);
  method.EnableSolverDecomp(7);
  method.SetSolverMethod(3);
  method.SetCalcMode(0);
  method.SetNumberOfIterations(12);
  EXPECT_EQ(0u, method.er());
  EXPECT_EQ(7u, method.decomp());
  EXPECT_EQ(3u, method.GetSolverMethod());
  EXPECT_EQ(0u, method.calcMode());
  EXPECT_EQ(12u, method.GetIterationCount());
  method.SetNumberOfIterationsStepOpt(9);
  EXPECT_EQ(9u, method.GetIterationCount());
  int data = 0;
  ProbeOptMethod interrupted(neverStop, &data);
  EXPECT_EQ(&neverStop, interrupted.proc());
  EXPECT_EQ(&data, interrupted.data());
}

// The objective is x2^2, so the copy evaluates to 9 at (0, 3). A different address shows that the
// method keeps its own equation.
TEST(OptMethod, ObjectiveIsCopiedAndTheExtremalPointSized) {
  QuadraticSystem constraints(2);
  constraints.add().AddLinear(1.0, 0);
  QNTEPQuadraticEquation objective(2);
  objective.AddQuadratic(1.0, 1, 1);
  ProbeOptMethod method;
  method.SetSystem(&objective, constraints.get());
  ASSERT_NE(nullptr, method.GetObjective());
  EXPECT_NE(&objective, method.GetObjective());
  double const x[] = {0.0, 3.0};
  EXPECT_EQ(9.0, method.GetObjective()->Eval(x));
  // Starts at -1 so that the zeros read back must come from the method's array.
  double out[2] = {-1.0, -1.0};
  method.GetExtremalPoint(out);
  EXPECT_EQ((std::vector<double>{0.0, 0.0}), std::vector<double>(out, out + 2));
  method.SetStartPoint(x, nullptr);
  method.Solve();
  method.GetExtremalPoint(out);
  EXPECT_EQ((std::vector<double>{0.0, 6.0}), std::vector<double>(out, out + 2));
  method.RemoveSystem();
  EXPECT_EQ(nullptr, method.GetObjective());
  out[0] = -1.0;
  method.GetExtremalPoint(out);  // nothing to copy
  EXPECT_EQ(-1.0, out[0]);
}

// Three bindings in a row: the second replaces the copy made by the first, and the third, with a
// null objective, leaves none. Each copy that is replaced has to be released.
TEST(OptMethod, RebindingReleasesTheObjectiveCopy) {
  QuadraticSystem constraints(1);
  constraints.add().AddLinear(1.0, 0);
  QNTEPQuadraticEquation objective(1);
  objective.AddLinear(2.0, 0);
  // Fetched outside the counted block, as only the method's own memory is of interest.
  QNTEPSystem* system = constraints.get();
  long allocations, releases;
  {
    CountingAllocator counting;
    long allocationsBefore = CountingAllocator::allocations(), releasesBefore = CountingAllocator::releases();
    {
      ProbeOptMethod method;
      method.SetSystem(&objective, system);
      method.SetSystem(&objective, system);
      method.SetSystem(nullptr, system);
      EXPECT_EQ(nullptr, method.GetObjective());
    }
    allocations = CountingAllocator::allocations() - allocationsBefore;
    releases = CountingAllocator::releases() - releasesBefore;
  }
  // Without this check, counts of zero on both sides would pass as well.
  EXPECT_GT(allocations, 0);
  EXPECT_EQ(allocations, releases);
}

}  // namespace
