// A long chain at a fine linear tolerance, through the public functions: unit links along a
// gentle space curve from a fixed first point, every link started 10 % too long, so that the
// far end lies about 1.08 n from the origin. An apply that does not solve, or a link read back
// off by more than the linear tolerance, stops the benchmark with an error; the worst link
// error is reported as a counter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "context/QNT3DPublicAPIExt.h"

namespace {

constexpr double kLinear = 1e-6;
constexpr double kAngular = 1e-8;

struct Point {
  double x, y, z;
};

double distance(Point const& p, Point const& q) {
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
}

std::vector<Point> chainStart(unsigned int n) {
  std::vector<Point> start(n);
  Point at{0, 0, 0};
  for (unsigned int i = 0; i < n; ++i) {
    start[i] = at;
    double const t = 0.05 * i, s = std::sin(0.3 * std::sin(t));
    at = {at.x + 1.1 * std::cos(0.3 * std::sin(t)), at.y + 1.1 * 0.6 * s, at.z + 1.1 * 0.8 * s};
  }
  return start;
}

// The worst |link - 1| after one apply; a negative value when the apply does not solve.
double applyOnce(std::vector<Point> const& start) {
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);
  std::vector<QNT3DObject> handles(start.size());
  for (unsigned int i = 0; i < start.size(); ++i) {
    double const p[3] = {start[i].x, start[i].y, start[i].z};
    handles[i] = QNT3DCreatePoint(ctx, p);
  }
  QNT3DCreateFixation(ctx, handles[0]);
  for (unsigned int i = 1; i < start.size(); ++i) QNT3DCreateDistance(ctx, 1.0, handles[i - 1], handles[i]);
  double worst = -1.0;
  if (QNT3DApplyChanges(ctx) == QNT3D_OK) {
    std::vector<Point> solved(start.size());
    for (unsigned int i = 0; i < start.size(); ++i) {
      double c[3] = {0, 0, 0};
      for (unsigned int k = 0; k < 3; ++k) QNT3DGetObjectParamValue(ctx, handles[i], k, &c[k]);
      solved[i] = {c[0], c[1], c[2]};
    }
    worst = 0.0;
    for (unsigned int i = 1; i < start.size(); ++i)
      worst = std::fmax(worst, std::fabs(distance(solved[i - 1], solved[i]) - 1.0));
  }
  QNT3DRemoveContext(ctx);
  return worst;
}

void BM_LongChainAtFineTolerance(benchmark::State& state) {
  std::vector<Point> const start = chainStart(static_cast<unsigned int>(state.range(0)));
  double worst = 0.0;
  for (auto _ : state) {
    worst = applyOnce(start);
    if (worst < 0.0 || worst > kLinear) {
      state.SkipWithError(worst < 0.0 ? "the apply did not solve" : "a link does not hold");
      break;
    }
  }
  state.counters["worst_link_error"] = worst;
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_LongChainAtFineTolerance)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
