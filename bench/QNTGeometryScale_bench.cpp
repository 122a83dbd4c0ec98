// How the geometry and its solution scale with the number of rigid sets: filling a solution
// from a geometry, applying a whole solution, and the memory a small geometry takes. Each
// rigid set holds one point; the geometry is built before timing.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTEPMemoryAllocator.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DSolution.h"

namespace {

struct Points {
  QNT3DContextOptions options;
  QNT3DGeometryCM geometry{QNT3DTolerances(), options};

  explicit Points(unsigned int sets) {
    for (unsigned int k = 0; k < sets; ++k) {
      geometry.addRigidSet();
      double const start[3] = {1.0 * k, 0.5, -0.25};
      geometry.addObject(QNT3DGeomObject::OBJ_INT_POINT, k, start, nullptr);
    }
  }
};

void BM_SolutionInit(benchmark::State& state) {
  Points points(static_cast<unsigned int>(state.range(0)));
  for (auto _ : state) {
    QNT3DSolution solution;
    solution.Init(&points.geometry);
    benchmark::DoNotOptimize(solution.getNbTransfo());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SolutionInit)->RangeMultiplier(2)->Range(2500, 40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ApplySolution(benchmark::State& state) {
  Points points(static_cast<unsigned int>(state.range(0)));
  QNT3DSolution solution;
  solution.Init(&points.geometry);
  for (auto _ : state) benchmark::DoNotOptimize(points.geometry.applySolution(solution));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ApplySolution)->RangeMultiplier(2)->Range(2500, 40000)->Unit(benchmark::kMillisecond)->Complexity();

// Bytes obtained through the allocation hook while building one geometry of a few sets.
unsigned long allocated = 0;
void* counting(unsigned long size) {
  allocated += size;
  return std::malloc(size);
}

void BM_SmallGeometryBytes(benchmark::State& state) {
  unsigned long bytes = 0;
  for (auto _ : state) {
    QNTEPMemoryAllocator::setFunctions({counting, std::free});
    allocated = 0;
    {
      Points points(static_cast<unsigned int>(state.range(0)));
      benchmark::DoNotOptimize(points.geometry.getNbOfObjects());
      bytes = allocated;
    }
    QNTEPMemoryAllocator::setFunctions({nullptr, nullptr});
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SmallGeometryBytes)->Arg(0)->Arg(1)->Arg(4);

}  // namespace
