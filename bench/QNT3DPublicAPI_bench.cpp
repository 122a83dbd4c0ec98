// Whole applies as the modeller's bridge makes them, through the public functions only: every
// timed iteration creates a context, its points, fixations and distances, applies, reads every
// point back and removes the context. An apply that does not solve, or a read-back distance
// off by more than the linear tolerance, stops the benchmark with an error. The Create
// families time the records' creation alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "PointProblem.h"

namespace {

using pointproblem::Link;
using pointproblem::Point;
using pointproblem::Problem;
using pointproblem::distance;

void run(benchmark::State& state, Problem const& problem) {
  for (auto _ : state) {
    if (char const* error = pointproblem::applyOnce(problem)) {
      state.SkipWithError(error);
      break;
    }
  }
  state.SetComplexityN(static_cast<int64_t>(problem.start.size()));
}

// Creation alone: every timed iteration creates a context and the problem's records and removes
// the context again, without an apply (the cost that grows with the number of records made).
void create(benchmark::State& state, Problem const& problem) {
  for (auto _ : state) {
    std::vector<QNT3DObject> handles;
    bool made = false;
    QNT3DRemoveContext(pointproblem::createModel(problem, handles, made));
    if (!made) {
      state.SkipWithError("a record was not created");
      break;
    }
  }
  state.SetComplexityN(static_cast<int64_t>(problem.start.size()));
}

Problem chain(benchmark::State const& state, double stretch) {
  return pointproblem::chain(static_cast<unsigned int>(state.range(0)), stretch);
}

// A truss along a helix: the first three points fixed, every further one held by its distances
// to the three before it (rigid as a whole); the points start 2 % off their answer.
Problem truss(unsigned int n) {
  Problem problem;
  problem.fixed = 3;
  std::vector<Point> answer(n);
  problem.start.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    double const t = 1.9 * i;
    answer[i] = {std::cos(t), std::sin(t), 0.45 * i};
    double const shake = i < 3 ? 0.0 : 0.02 * std::sin(7.0 * i);
    problem.start[i] = {answer[i].x + shake, answer[i].y - shake, answer[i].z + 0.5 * shake};
    for (unsigned int k = 1; k <= 3 && i >= 3 && k <= i; ++k)
      problem.links.push_back({i - k, i, distance(answer[i - k], answer[i])});
  }
  return problem;
}

void BM_ChainSlightlyStretched(benchmark::State& state) { run(state, chain(state, 0.005)); }
void BM_ChainStretched(benchmark::State& state) { run(state, chain(state, 0.10)); }
void BM_Truss(benchmark::State& state) { run(state, truss(static_cast<unsigned int>(state.range(0)))); }
void BM_CreateChain(benchmark::State& state) { create(state, chain(state, 0.005)); }
void BM_CreateTruss(benchmark::State& state) { create(state, truss(static_cast<unsigned int>(state.range(0)))); }

// A cuboid of 2 x 1 x 0.5 with one corner fixed, whose edge along x becomes 2.5 long.
void BM_CuboidEdgeChange(benchmark::State& state) {
  Problem problem;
  problem.fixed = 1;
  for (unsigned int i = 0; i < 8; ++i)
    problem.start.push_back({2.0 * (i & 1), 1.0 * ((i >> 1) & 1), 0.5 * ((i >> 2) & 1)});
  for (unsigned int i = 0; i < 8; ++i)
    for (unsigned int bit = 1; bit < 8; bit <<= 1)
      if ((i & bit) == 0) problem.links.push_back({i, i | bit, distance(problem.start[i], problem.start[i | bit])});
  problem.links[0].length = 2.5;
  run(state, problem);
}

}  // namespace

BENCHMARK(BM_ChainSlightlyStretched)
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ChainStretched)
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Truss)->Arg(10)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CuboidEdgeChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateChain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateTruss)->Arg(2000)->Unit(benchmark::kMillisecond);
