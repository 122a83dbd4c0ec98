// The fixed cost of an apply and the long chain, side by side with libslvs when it is there:
// two points with a distance, a tetrahedron with one edge changed, chains of 10,000 and 100,000
// points, and the two chains' ratio timed in turn within one benchmark. The project's side is
// one whole apply through the public functions (PointProblem.h); libslvs's side builds the same
// points and distances, with the same start values, solves them with Slvs_Solve and reads every
// point back. Either side stops with an error when it does not solve or a read-back distance
// misses its length by more than the linear tolerance.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "PointProblem.h"

#ifdef QNT_BENCH_WITH_SLVS
#include "SlvsSystem.h"
#endif

namespace {

using pointproblem::Problem;

// The first point fixed at the origin, the second to move from about 1.15 to 2.0 away.
Problem twoPoints() {
  Problem problem;
  problem.start = {{0.0, 0.0, 0.0}, {1.0, 0.5, 0.25}};
  problem.fixed = 1;
  problem.links = {{0, 1, 2.0}};
  return problem;
}

// Four corners of a unit tetrahedron, one fixed, its six edges held; the edge from the fixed
// corner along x becomes 1.2 long.
Problem tetrahedron() {
  Problem problem;
  problem.start = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  problem.fixed = 1;
  for (unsigned int i = 0; i < 4; ++i)
    for (unsigned int j = i + 1; j < 4; ++j)
      problem.links.push_back({i, j, pointproblem::distance(problem.start[i], problem.start[j])});
  problem.links[0].length = 1.2;
  return problem;
}

// Every link starts 0.5 % too long (at 10 % libslvs does not converge from 100 points on).
Problem chain(unsigned int points) { return pointproblem::chain(points, 0.005); }

void BM_SideProject(benchmark::State& state, Problem const& problem) {
  for (auto _ : state) {
    if (char const* error = pointproblem::applyOnce(problem)) {
      state.SkipWithError(error);
      break;
    }
  }
}

// One apply of `problem` in milliseconds; false (and the benchmark stopped) when it fails.
bool timeApply(benchmark::State& state, Problem const& problem, double& ms) {
  auto const start = std::chrono::steady_clock::now();
  char const* error = pointproblem::applyOnce(problem);
  ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (error != nullptr) state.SkipWithError(error);
  return error == nullptr;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t const n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The chain's growth in one run: each 100,000-point apply between two 10,000-point ones and
// divided by their mean, so that a change of the machine's speed lasting longer than a couple of
// seconds cancels out of the ratio (timed apart, the two chains often run in different phases of
// a shared machine). Counters: the median ratio of the rounds and both chains' median times. A
// first untimed large apply takes the large chain's memory from the system.
bool measureChainGrowth(benchmark::State& state, unsigned int rounds) {
  Problem const small = chain(10000), large = chain(100000);
  double ms = 0.0;
  std::vector<double> smalls(1), larges(rounds), ratios(rounds);
  if (!timeApply(state, large, ms) || !timeApply(state, small, smalls[0])) return false;
  for (unsigned int r = 0; r < rounds; ++r) {
    if (!timeApply(state, large, larges[r]) || !timeApply(state, small, ms)) return false;
    smalls.push_back(ms);
    ratios[r] = larges[r] / (0.5 * (smalls[r] + smalls[r + 1]));
  }
  state.counters["ratio"] = median(ratios);
  state.counters["small_ms"] = median(smalls);
  state.counters["large_ms"] = median(larges);
  return true;
}

void BM_SideProjectChainGrowth(benchmark::State& state) {
  for (auto _ : state)
    if (!measureChainGrowth(state, static_cast<unsigned int>(state.range(0)))) break;
}

#ifdef QNT_BENCH_WITH_SLVS
char const* solveOnce(Problem const& problem) {
  slvs::System system;
  unsigned int const n = static_cast<unsigned int>(problem.start.size());
  system.reserve(n, static_cast<unsigned int>(problem.links.size()));
  std::vector<Slvs_hEntity> handles(n);
  for (unsigned int i = 0; i < n; ++i) {
    double const p[3] = {problem.start[i].x, problem.start[i].y, problem.start[i].z};
    handles[i] = system.addPoint(p, i < problem.fixed);
  }
  for (pointproblem::Link const& l : problem.links) system.addDistance(handles[l.a], handles[l.b], l.length);
  switch (system.solve()) {
    case SLVS_RESULT_OKAY: break;
    case SLVS_RESULT_INCONSISTENT: return "libslvs: inconsistent";
    case SLVS_RESULT_DIDNT_CONVERGE: return "libslvs: did not converge";
    case SLVS_RESULT_TOO_MANY_UNKNOWNS: return "libslvs: too many unknowns";
    default: return "libslvs did not solve";
  }
  std::vector<pointproblem::Point> solved(n);
  for (unsigned int i = 0; i < n; ++i) {
    double p[3];
    system.point(handles[i], p);
    solved[i] = {p[0], p[1], p[2]};
  }
  return pointproblem::checkLinks(problem, solved);
}

void BM_SideSlvs(benchmark::State& state, Problem const& problem) {
  for (auto _ : state) {
    if (char const* error = solveOnce(problem)) {
      state.SkipWithError(error);
      break;
    }
  }
}
#endif

}  // namespace

BENCHMARK_CAPTURE(BM_SideProject, two_points, twoPoints())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SideProject, tetrahedron, tetrahedron())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SideProject, chain_1000, chain(1000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SideProject, chain_10000, chain(10000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SideProject, chain_100000, chain(100000))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SideProjectChainGrowth)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1);
#ifdef QNT_BENCH_WITH_SLVS
BENCHMARK_CAPTURE(BM_SideSlvs, two_points, twoPoints())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SideSlvs, tetrahedron, tetrahedron())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SideSlvs, chain_1000, chain(1000))->Unit(benchmark::kMillisecond);
// Refused: libslvs takes at most 2,048 unknowns in one system. The 100,000-point chain is not
// run at all: libslvs numbers its equations by constraint handle times 65,536 and stops the
// process on the clash.
BENCHMARK_CAPTURE(BM_SideSlvs, chain_10000, chain(10000))->Unit(benchmark::kMillisecond);
#endif
