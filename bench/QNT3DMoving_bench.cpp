// Dragging under constraints as the modeller's tools do it: a tetrahedron of four points, one
// fixed, held by its six edge distances; every timed iteration moves the far vertex once more
// along a small circle (placements relative to the last reset, so each move is a short step
// from the previous one). A move that fails, or an edge that no longer holds within the linear
// tolerance, stops the benchmark with an error.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "context/QNT3DPublicAPIExt.h"

namespace {

constexpr double kLinear = 1e-4;
constexpr double kAngular = 1e-6;
constexpr double kIdentity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

double coordinate(QNT3DContext ctx, QNT3DObject h, unsigned int i) {
  double v = 0.0;
  QNT3DGetObjectParamValue(ctx, h, i, &v);
  return v;
}

double distance(QNT3DContext ctx, QNT3DObject a, QNT3DObject b) {
  double s = 0.0;
  for (unsigned int i = 0; i < 3; ++i) {
    double const d = coordinate(ctx, a, i) - coordinate(ctx, b, i);
    s += d * d;
  }
  return std::sqrt(s);
}

void BM_TetrahedronDrag(benchmark::State& state) {
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);
  double const corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  QNT3DObject vertex[4];
  for (unsigned int i = 0; i < 4; ++i) vertex[i] = QNT3DCreatePoint(ctx, corners[i]);
  QNT3DCreateFixation(ctx, vertex[0]);
  QNT3DObject edge[6][2];
  double length[6];
  unsigned int edges = 0;
  for (unsigned int i = 0; i < 4; ++i)
    for (unsigned int j = i + 1; j < 4; ++j) {
      edge[edges][0] = vertex[i];
      edge[edges][1] = vertex[j];
      length[edges] = distance(ctx, vertex[i], vertex[j]);
      QNT3DCreateDistance(ctx, length[edges], vertex[i], vertex[j]);
      ++edges;
    }
  if (QNT3DApplyChanges(ctx) != QNT3D_OK) state.SkipWithError("the tetrahedron does not solve");
  unsigned int step = 0;
  for (auto _ : state) {
    double const angle = 0.02 * ++step;
    double const wanted[3] = {0.2 * std::sin(angle), 0.2 * (1.0 - std::cos(angle)), 0.0};
    if (QNT3DMoveRotate(ctx, 1, &vertex[3], kIdentity, wanted) != QNT3D_OK) {
      state.SkipWithError("a move failed");
      break;
    }
    bool held = true;
    for (unsigned int k = 0; k < edges; ++k)
      held = held && std::fabs(distance(ctx, edge[k][0], edge[k][1]) - length[k]) <= kLinear;
    if (!held) {
      state.SkipWithError("an edge does not hold");
      break;
    }
  }
  QNT3DRemoveContext(ctx);
}

// How a drag grows with the model: a chain of n points along x, the first fixed, unit distances
// between neighbours; every timed iteration drags the free end once more along a small circle
// and checks that every link still holds.
void BM_ChainEndDrag(benchmark::State& state) {
  unsigned int const n = static_cast<unsigned int>(state.range(0));
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);
  std::vector<QNT3DObject> point(n);
  for (unsigned int i = 0; i < n; ++i) {
    double const p[3] = {1.0 * i, 0.1 * std::sin(0.5 * i), 0.0};
    point[i] = QNT3DCreatePoint(ctx, p);
  }
  QNT3DCreateFixation(ctx, point[0]);
  std::vector<double> length(n, 0.0);
  for (unsigned int i = 1; i < n; ++i) {
    length[i] = distance(ctx, point[i - 1], point[i]);
    QNT3DCreateDistance(ctx, length[i], point[i - 1], point[i]);
  }
  if (QNT3DApplyChanges(ctx) != QNT3D_OK) state.SkipWithError("the chain does not solve");
  unsigned int step = 0;
  for (auto _ : state) {
    double const angle = 0.02 * ++step;
    double const wanted[3] = {-0.2 * (1.0 - std::cos(angle)), 0.2 * std::sin(angle), 0.0};
    if (QNT3DMoveRotate(ctx, 1, &point[n - 1], kIdentity, wanted) != QNT3D_OK) {
      state.SkipWithError("a move failed");
      break;
    }
    bool held = true;
    for (unsigned int i = 1; i < n; ++i)
      held = held && std::fabs(distance(ctx, point[i - 1], point[i]) - length[i]) <= kLinear;
    if (!held) {
      state.SkipWithError("a link does not hold");
      break;
    }
  }
  state.SetComplexityN(n);
  QNT3DRemoveContext(ctx);
}

}  // namespace

BENCHMARK(BM_TetrahedronDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainEndDrag)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();
