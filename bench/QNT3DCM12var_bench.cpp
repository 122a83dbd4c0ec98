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
  pointchain::SolveRecord run;
  pointchain::timeSolves<QNT3DCM12var>(state, chain, 0, run);
  double const error = run.built == 0 ? chainError(chain, run.solution) : 1e300;
  if (run.built != 0 || run.solved != 0 || error > 1e-6) state.SkipWithError("not solved");
  state.SetComplexityN(state.range(0));
  state.counters["unknowns"] = run.unknowns;
  state.counters["equations"] = run.equations;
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
