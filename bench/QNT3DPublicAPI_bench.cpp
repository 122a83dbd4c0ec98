// Whole applies as the modeller's bridge makes them, through the public functions only: every
// timed iteration creates a context, its points, fixations and distances, applies, reads every
// point back and removes the context. An apply that does not solve, or a read-back distance
// off by more than the linear tolerance, stops the benchmark with an error.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "PointProblem.h"

namespace {

using pointproblem::Link;
using pointproblem::Point;
using pointproblem::distance;

void run(benchmark::State& state, std::vector<Point> const& start, unsigned int fixed,
         std::vector<Link> const& links) {
  pointproblem::Problem const problem{start, fixed, links};
  for (auto _ : state) {
    if (char const* error = pointproblem::applyOnce(problem)) {
      state.SkipWithError(error);
      break;
    }
  }
  state.SetComplexityN(static_cast<int64_t>(start.size()));
}

// The shared chain of unit links; every link starts `stretch` too long.
void chain(benchmark::State& state, double stretch) {
  pointproblem::Problem const problem = pointproblem::chain(static_cast<unsigned int>(state.range(0)), stretch);
  run(state, problem.start, problem.fixed, problem.links);
}

void BM_ChainSlightlyStretched(benchmark::State& state) { chain(state, 0.005); }
void BM_ChainStretched(benchmark::State& state) { chain(state, 0.10); }

// A truss along a helix: the first three points fixed, every further one held by its distances
// to the three before it (rigid as a whole); the points start 2 % off their answer.
void BM_Truss(benchmark::State& state) {
  unsigned int const n = static_cast<unsigned int>(state.range(0));
  std::vector<Point> answer(n), start(n);
  std::vector<Link> links;
  for (unsigned int i = 0; i < n; ++i) {
    double const t = 1.9 * i;
    answer[i] = {std::cos(t), std::sin(t), 0.45 * i};
    double const shake = i < 3 ? 0.0 : 0.02 * std::sin(7.0 * i);
    start[i] = {answer[i].x + shake, answer[i].y - shake, answer[i].z + 0.5 * shake};
    for (unsigned int k = 1; k <= 3 && i >= 3 && k <= i; ++k)
      links.push_back({i - k, i, distance(answer[i - k], answer[i])});
  }
  run(state, start, 3, links);
}

// A cuboid of 2 x 1 x 0.5 with one corner fixed, whose edge along x becomes 2.5 long.
void BM_CuboidEdgeChange(benchmark::State& state) {
  std::vector<Point> start;
  for (unsigned int i = 0; i < 8; ++i) start.push_back({2.0 * (i & 1), 1.0 * ((i >> 1) & 1), 0.5 * ((i >> 2) & 1)});
  std::vector<Link> links;
  for (unsigned int i = 0; i < 8; ++i)
    for (unsigned int bit = 1; bit < 8; bit <<= 1)
      if ((i & bit) == 0) links.push_back({i, i | bit, distance(start[i], start[i | bit])});
  links[0].length = 2.5;
  run(state, start, 1, links);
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
