// The equation processor as the geometric solver calls it (reduction and decomposition on,
// minimal precision 1e-8, unit weights), on families of systems that grow. Each system and
// its answer are built before timing; a timed iteration creates a processor, runs it and
// removes it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "numerics/QNTEPMethod.h"
#include "numerics/QNTEPProcessor.h"

namespace {

struct Problem {
  QNTEPSystem* system = nullptr;
  std::vector<double> start;
  std::vector<double> answer;
  ~Problem() { RemoveQNTEPSystem(system); }
};

// (a) A chain of points in the plane: P0 fixed by two linear equations, then for every
// further point its distance to the previous point and to the origin. The reduction fixes
// P0; the decomposition finds one 2x2 block per point, in chain order, each solved by Newton.
void circleChain(unsigned int equations, Problem& problem) {
  unsigned int points = equations / 2, n = 2 * points;
  std::vector<double>& x = problem.answer;
  x.assign(n, 0.0);
  for (unsigned int k = 0; k < points; ++k) {
    double angle = 0.3 * k, radius = 1.0 + 0.001 * k;
    x[2 * k] = radius * std::cos(angle);
    x[2 * k + 1] = radius * std::sin(angle);
  }
  std::vector<QNTEPEquation*> list;
  for (unsigned int i = 0; i < 2; ++i) {
    QNTEPQuadraticEquation* fix = new QNTEPQuadraticEquation(n);
    fix->AddLinear(1.0, i);
    fix->AddConstant(-x[i]);
    list.push_back(fix);
  }
  for (unsigned int k = 1; k < points; ++k) {
    unsigned int u = 2 * k, v = u + 1, pu = u - 2, pv = u - 1;
    double du = x[u] - x[pu], dv = x[v] - x[pv];
    QNTEPQuadraticEquation* distance = new QNTEPQuadraticEquation(n);
    distance->AddQuadratic(1.0, u, u);
    distance->AddQuadratic(-2.0, u, pu);
    distance->AddQuadratic(1.0, pu, pu);
    distance->AddQuadratic(1.0, v, v);
    distance->AddQuadratic(-2.0, v, pv);
    distance->AddQuadratic(1.0, pv, pv);
    distance->AddConstant(-(du * du + dv * dv));
    list.push_back(distance);
    QNTEPQuadraticEquation* circle = new QNTEPQuadraticEquation(n);
    circle->AddQuadratic(1.0, u, u);
    circle->AddQuadratic(1.0, v, v);
    circle->AddConstant(-(x[u] * x[u] + x[v] * x[v]));
    list.push_back(circle);
  }
  problem.system = CreateQNTEPSystem(n, static_cast<unsigned int>(list.size()), list.data());
  problem.start = x;
  for (unsigned int i = 2; i < n; ++i)
    problem.start[i] += 0.05 * std::sin(1.0 + i);
}

// (b) One well-constrained dense block: f_i = sum_j a_ij x_j + 0.1 x_i^2 - b_i with every
// variable in every equation and a dominant diagonal.
void denseBlock(unsigned int n, Problem& problem) {
  std::vector<double>& x = problem.answer;
  x.assign(n, 0.0);
  for (unsigned int j = 0; j < n; ++j)
    x[j] = std::cos(0.7 * j);
  std::vector<QNTEPEquation*> list;
  for (unsigned int i = 0; i < n; ++i) {
    QNTEPQuadraticEquation* f = new QNTEPQuadraticEquation(n);
    double b = 0.1 * x[i] * x[i];
    for (unsigned int j = 0; j < n; ++j) {
      double a = i == j ? 2.0 * n : std::sin(1.0 + i + 2.0 * j);
      f->AddLinear(a, j);
      b += a * x[j];
    }
    f->AddQuadratic(0.1, i, i);
    f->AddConstant(-b);
    list.push_back(f);
  }
  problem.system = CreateQNTEPSystem(n, n, list.data());
  problem.start = x;
  for (unsigned int i = 0; i < n; ++i)
    problem.start[i] += 0.1 * std::sin(2.0 + i);
}

// (c) A cascade the reduction settles alone: x_k = x_{k-1} + 1 down from x_0 = 1, listed in
// reverse, so every elimination enables the equation before it.
void reductionCascade(unsigned int n, Problem& problem) {
  std::vector<QNTEPEquation*> list;
  for (unsigned int e = 0; e < n; ++e) {
    unsigned int k = n - 1 - e;
    QNTEPQuadraticEquation* f = new QNTEPQuadraticEquation(n);
    f->AddLinear(1.0, k);
    if (k > 0)
      f->AddLinear(-1.0, k - 1);
    f->AddConstant(-1.0);
    list.push_back(f);
  }
  problem.system = CreateQNTEPSystem(n, n, list.data());
  problem.start.assign(n, 0.0);
  problem.answer.resize(n);
  for (unsigned int k = 0; k < n; ++k)
    problem.answer[k] = k + 1.0;
}

void runProcessor(benchmark::State& state, void (*build)(unsigned int, Problem&)) {
  Problem problem;
  build(static_cast<unsigned int>(state.range(0)), problem);
  unsigned int n = problem.system->GetNumberOfVariables();
  std::vector<double> weights(n, 1.0), point(n);
  int result = -1, decomposition = -1;
  for (auto _ : state) {
    QNTEPProcessor* processor = CreateQNTEPProcessor(problem.system, nullptr, nullptr, QNTEP_PROCESSOR_NORMAL);
    processor->SetStartPoint(problem.start.data(), weights.data());
    processor->SetPriority(nullptr);
    processor->SetPrecision(1e-8);
    processor->EnableER(1);
    processor->EnableDecomp(1);
    result = processor->Run();
    decomposition = processor->GetDecompResult();
    processor->GetPoint(point.data());
    RemoveQNTEPProcessor(processor);
    benchmark::DoNotOptimize(point.data());
  }
  double error = 0.0;
  for (unsigned int i = 0; i < n; ++i)
    error = std::fmax(error, std::fabs(point[i] - problem.answer[i]));
  if (result != 0 || error > 1e-6)
    state.SkipWithError("not solved");
  state.SetComplexityN(state.range(0));
  state.counters["equations"] = problem.system->GetNumberOfEquations();
  state.counters["decomposition"] = decomposition;
  state.counters["error"] = error;
}

void BM_ProcessorChain(benchmark::State& state) { runProcessor(state, circleChain); }
void BM_ProcessorDenseBlock(benchmark::State& state) { runProcessor(state, denseBlock); }
void BM_ProcessorReductionCascade(benchmark::State& state) { runProcessor(state, reductionCascade); }

}  // namespace

BENCHMARK(BM_ProcessorChain)
    ->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_ProcessorDenseBlock)
    ->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Arg(200)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNCubed);
BENCHMARK(BM_ProcessorReductionCascade)
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
