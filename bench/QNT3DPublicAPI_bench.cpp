// Whole applies as the modeller's bridge makes them, through the public functions only: every
// timed iteration creates a context, its points, fixations and distances, applies, reads every
// point back and removes the context. An apply that does not solve, or a read-back distance
// off by more than the linear tolerance, stops the benchmark with an error. The creation
// benchmarks time the records' creation alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "context/QNT3DExtContext.h"
#include "context/QNT3DPublicAPIExt.h"

namespace {

constexpr double kLinear = 1e-4;
constexpr double kAngular = 1e-6;

struct Point {
  double x, y, z;
};

struct Link {
  unsigned int a, b;
  double length;
};

double distance(Point const& p, Point const& q) {
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
}

// A context holding the model: points at their start positions, the first `fixed` of them
// fixed, the links as distances; the points' handles in `handles`, and in `made` whether every
// record was created.
QNT3DContext createModel(std::vector<Point> const& start, unsigned int fixed, std::vector<Link> const& links,
                         std::vector<QNT3DObject>& handles, bool& made) {
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);
  handles.assign(start.size(), 0);
  made = ctx != nullptr;
  for (unsigned int i = 0; i < start.size(); ++i) {
    double const p[3] = {start[i].x, start[i].y, start[i].z};
    handles[i] = QNT3DCreatePoint(ctx, p);
    made = made && handles[i] != 0;
  }
  for (unsigned int i = 0; i < fixed; ++i) made = QNT3DCreateFixation(ctx, handles[i]) != 0 && made;
  for (Link const& l : links) made = QNT3DCreateDistance(ctx, l.length, handles[l.a], handles[l.b]) != 0 && made;
  return ctx;
}

// One apply of the model. False with a message when it does not solve.
bool applyOnce(std::vector<Point> const& start, unsigned int fixed, std::vector<Link> const& links,
               char const*& error) {
  std::vector<QNT3DObject> handles;
  bool made = false;
  QNT3DContext ctx = createModel(start, fixed, links, handles, made);
  bool ok = made && QNT3DApplyChanges(ctx) == QNT3D_OK;
  if (!ok) error = made ? "the apply did not solve" : "a record was not created";
  std::vector<Point> solved(start.size());
  for (unsigned int i = 0; ok && i < start.size(); ++i) {
    double c[3];
    for (unsigned int k = 0; k < 3; ++k) ok = ok && QNT3DGetObjectParamValue(ctx, handles[i], k, &c[k]) == QNT3D_OK;
    solved[i] = {c[0], c[1], c[2]};
  }
  for (Link const& l : links)
    if (ok && std::fabs(distance(solved[l.a], solved[l.b]) - l.length) > kLinear) {
      ok = false;
      error = "a distance does not hold";
    }
  QNT3DRemoveContext(ctx);
  return ok;
}

void run(benchmark::State& state, std::vector<Point> const& start, unsigned int fixed,
         std::vector<Link> const& links) {
  for (auto _ : state) {
    char const* error = nullptr;
    if (!applyOnce(start, fixed, links, error)) {
      state.SkipWithError(error);
      break;
    }
  }
  state.SetComplexityN(static_cast<int64_t>(start.size()));
}

// A chain of unit links along a gentle space curve; every link starts `stretch` too long.
void chainModel(unsigned int n, double stretch, std::vector<Point>& start, std::vector<Link>& links) {
  start.assign(n, Point{0, 0, 0});
  links.clear();
  Point at{0, 0, 0};
  for (unsigned int i = 0; i < n; ++i) {
    start[i] = at;
    double const t = 0.05 * i;
    double const dx = std::cos(0.3 * std::sin(t)), dy = std::sin(0.3 * std::sin(t)) * 0.6;
    double const dz = std::sin(0.3 * std::sin(t)) * 0.8;
    at = {at.x + dx * (1 + stretch), at.y + dy * (1 + stretch), at.z + dz * (1 + stretch)};
    if (i > 0) links.push_back({i - 1, i, 1.0});
  }
}

void chain(benchmark::State& state, double stretch) {
  std::vector<Point> start;
  std::vector<Link> links;
  chainModel(static_cast<unsigned int>(state.range(0)), stretch, start, links);
  run(state, start, 1, links);
}

void BM_ChainSlightlyStretched(benchmark::State& state) { chain(state, 0.005); }
void BM_ChainStretched(benchmark::State& state) { chain(state, 0.10); }

// A truss along a helix: the first three points fixed, every further one held by its distances
// to the three before it (rigid as a whole); the points start 2 % off their answer.
void trussModel(unsigned int n, std::vector<Point>& start, std::vector<Link>& links) {
  std::vector<Point> answer(n);
  start.assign(n, Point{0, 0, 0});
  links.clear();
  for (unsigned int i = 0; i < n; ++i) {
    double const t = 1.9 * i;
    answer[i] = {std::cos(t), std::sin(t), 0.45 * i};
    double const shake = i < 3 ? 0.0 : 0.02 * std::sin(7.0 * i);
    start[i] = {answer[i].x + shake, answer[i].y - shake, answer[i].z + 0.5 * shake};
    for (unsigned int k = 1; k <= 3 && i >= 3 && k <= i; ++k)
      links.push_back({i - k, i, distance(answer[i - k], answer[i])});
  }
}

void BM_Truss(benchmark::State& state) {
  std::vector<Point> start;
  std::vector<Link> links;
  trussModel(static_cast<unsigned int>(state.range(0)), start, links);
  run(state, start, 3, links);
}

// Creation alone: every timed iteration creates a context and the model's records and removes
// the context again, without an apply (the cost that grows with the number of records made).
void create(benchmark::State& state, std::vector<Point> const& start, unsigned int fixed,
            std::vector<Link> const& links) {
  for (auto _ : state) {
    std::vector<QNT3DObject> handles;
    bool made = false;
    QNT3DContext ctx = createModel(start, fixed, links, handles, made);
    QNT3DRemoveContext(ctx);
    if (!made) {
      state.SkipWithError("a record was not created");
      break;
    }
  }
  state.SetComplexityN(static_cast<int64_t>(start.size()));
}

void BM_CreateChain(benchmark::State& state) {
  std::vector<Point> start;
  std::vector<Link> links;
  chainModel(static_cast<unsigned int>(state.range(0)), 0.005, start, links);
  create(state, start, 1, links);
}

void BM_CreateTruss(benchmark::State& state) {
  std::vector<Point> start;
  std::vector<Link> links;
  trussModel(static_cast<unsigned int>(state.range(0)), start, links);
  create(state, start, 3, links);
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
BENCHMARK(BM_CreateChain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateTruss)->Arg(2000)->Unit(benchmark::kMillisecond);
