// The twelve-variable model as the solve pipeline runs it (build, solve, read the solution) on a
// chain of points: each point alone in a rigid set of its own, the first set fixed, every
// further point at a given distance from the one before, starting a few per cent off. The
// geometry is built before timing; a timed iteration makes a model on it, builds, solves and
// fills a solution.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/QNT3DCM12var.h"
#include "solver/QNT3DSolution.h"

#include "PointChain.h"

namespace {

using pointchain::Chain;
using pointchain::buildChain;
using pointchain::chainError;

void runChain(benchmark::State& state, bool alongZ) {
  Chain chain;
  buildChain(static_cast<unsigned int>(state.range(0)), alongZ, chain);
  QNT3DSolution solution;
  int built = -1, solved = -1;
  unsigned int unknowns = 0;
  int equations = 0;
  std::vector<double> x;
  for (auto _ : state) {
    QNT3DCM12var model(&chain.geometry, 0, chain.options);
    built = model.build();
    if (built != 0) break;
    unknowns = model.getVarsNumber();
    equations = model.getSystemOfEquations()->getNumberOfEqs();
    x.assign(unknowns, 0.0);
    double discrepancy = 0.0;
    QNT3DEquations::Tuner tuner;
    solved = model.solveSystemOfEquations(&tuner, x.data(), &discrepancy, nullptr, nullptr);
    solution.Init(&chain.geometry);
    model.fillSolution(solution, x.data(), 0);
    benchmark::DoNotOptimize(x.data());
  }
  double const error = built == 0 ? chainError(chain, solution) : 1e300;
  if (built != 0 || solved != 0 || error > 1e-6) state.SkipWithError("not solved");
  state.SetComplexityN(state.range(0));
  state.counters["unknowns"] = unknowns;
  state.counters["equations"] = equations;
  state.counters["error"] = error;
}

void BM_CM12varPointChain(benchmark::State& state) { runChain(state, true); }
void BM_CM12varPointChainDenseFallback(benchmark::State& state) { runChain(state, false); }

}  // namespace

BENCHMARK(BM_CM12varPointChain)
    ->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Arg(2000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_CM12varPointChainDenseFallback)
    ->Arg(10)->Arg(30)->Arg(100)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNCubed);
