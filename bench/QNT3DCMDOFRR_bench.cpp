// The reduced model as the solve pipeline runs it (build, solve, read the solution) on the chain
// of points of the twelve-variable model's benchmark: each point alone in a rigid set of its
// own, the first set fixed, every further point at a given distance from the one before,
// starting a few per cent off. A distance matches no link pattern, so every set is a root with
// six parameters and every distance one black-box equation. The geometry is built before
// timing; a timed iteration makes a model on it, builds, solves and fills a solution.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/QNT3DEquations.h"
#include "modelisation/QNT3DCMDOFRR.h"
#include "solver/QNT3DSolution.h"

#include "PointChain.h"

namespace {

using pointchain::Chain;
using pointchain::buildChain;
using pointchain::chainError;

// Above the options' size limit (1,000 equations by default) the model only checks the start
// point: result 5, and the chain is not checked against its targets.
void BM_CMDOFRRPointChain(benchmark::State& state) {
  Chain chain;
  buildChain(static_cast<unsigned int>(state.range(0)), true, chain);
  pointchain::SolveRecord run;
  pointchain::timeSolves<QNT3DCMDOFRR>(state, chain, 1, run);
  bool const limited = run.equations > chain.options.getBigDOFRReqSystem();
  double const error = run.built == 0 ? chainError(chain, run.solution) : 1e300;
  if (run.built != 0 || (!limited && (run.solved != 0 || error > 1e-6))) state.SkipWithError("not solved");
  state.SetComplexityN(state.range(0));
  state.counters["unknowns"] = run.unknowns;
  state.counters["equations"] = run.equations;
  state.counters["result"] = run.solved;
  state.counters["error"] = error;
}

// The model's own work: build and read the solution at the start values, without the processor.
void BM_CMDOFRRPointChainBuild(benchmark::State& state) {
  Chain chain;
  buildChain(static_cast<unsigned int>(state.range(0)), true, chain);
  QNT3DSolution solution;
  int built = -1;
  unsigned int unknowns = 0;
  std::vector<double> x;
  for (auto _ : state) {
    QNT3DCMDOFRR model(&chain.geometry, 1, chain.options);
    built = model.build();
    if (built != 0) break;
    unknowns = model.getVarsNumber();
    x.assign(model.getSystemOfEquations()->getStartPointsArray(),
             model.getSystemOfEquations()->getStartPointsArray() + unknowns);
    solution.Init(&chain.geometry);
    model.fillSolution(solution, x.data(), 0);
    benchmark::DoNotOptimize(x.data());
  }
  if (built != 0) state.SkipWithError("not built");
  state.SetComplexityN(state.range(0));
  state.counters["unknowns"] = unknowns;
}

}  // namespace

// From 30 points the processor falls back to dense steps over the whole chain and stops
// without converging (result 5): the full solve is timed at 10 points only.
BENCHMARK(BM_CMDOFRRPointChain)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CMDOFRRPointChainBuild)
    ->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Arg(2000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
