// Side by side with libslvs: rigid blocks and a modeller's box grid, and a small inconsistent
// request. Every timed iteration builds the problem from scratch through the public functions
// (create a context, its objects and constraints, apply, read the points back, remove the
// context), as the modeller's bridge does; the libslvs twin (BM_Slvs...) builds the same
// problem from the same start values and runs Slvs_Solve. A run that does not give the
// expected answer, or leaves a distance off by more than the linear tolerance, stops the
// benchmark with an error. Families:
// - truss: a tetrahelix along a helix, the first three points fixed, every further point held
//   by its distances to the three before it (rigid as a whole), starting 2 % off;
// - box grid: n x n unit boxes sharing vertices, as the bridge models them in coincidence mode
//   54 (a point per vertex, a line per edge, a plane per face, every vertex tied to its edges
//   and faces and every edge to its faces), with a length dimension on one edge along x,
//   changed from 1 to 1.5;
// - box request: one 4 x 1 x 1 box modelled as the grid's cells, its first edge along x
//   dimensioned 2 and the distance between that edge's ends 3 (inconsistent: the answer is
//   "not solved" or "inconsistent") or 2 (consistent).
// Small inconsistent requests, each beside a consistent twin of the same shape (argument 0 the
// twin, 1 the inconsistent one), so that their ratio comes from one run:
// - duplicate distance: a regular tetrahedron of unit edges, one corner fixed, starting 2 %
//   off, one edge dimensioned a second time with 1.3 (twin: 1);
// - broken triangle: three points, one fixed, sides 1, 1 and 2.5 (twin: 1.5);
// - fixed box: the unit box modelled as the grid's cells, its bottom corners fixed, a bottom
//   edge dimensioned 1.5 (twin: a vertical edge);
// - angle pair: two edges from a fixed corner, the first one's ends fixed, the angle between
//   their lines dimensioned 30 and 60 degrees (twin: 30 twice).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PointProblem.h"
#include "SlvsProblem.h"
#include "context/QNT3DExtContext.h"
#include "context/QNT3DPublicAPIExt.h"

namespace {

using pointproblem::distance;
using pointproblem::kAngular;
using pointproblem::kLinear;
using pointproblem::Link;
using pointproblem::Point;

// A face of the box grid: its corners in loop order and its normal.
struct Face {
  unsigned int corners[4];
  Point normal;
};

struct Edge {
  unsigned int a, b;
};

// An angle (radians) between the lines of two edges.
struct Angle {
  unsigned int first, second;
  double value;
};

// One problem for both solvers: points (those listed in `fixed` fixed) and distances; for a
// modeller's request also the edges and faces that the bridge turns into lines, planes and
// coincidences, and angles between edges.
struct Problem {
  std::vector<Point> points;
  std::vector<unsigned int> fixed;
  std::vector<Link> links;
  std::vector<Edge> edges;
  std::vector<Face> faces;
  std::vector<Angle> angles;
  bool consistent = true;
};

Point minus(Point const& p, Point const& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }

Point unit(Point const& v) {
  double const length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

Problem truss(unsigned int n) {
  Problem problem;
  problem.fixed = {0, 1, 2};
  for (unsigned int i = 0; i < n; ++i) {
    double const t = 1.9 * i;
    Point const answer{std::cos(t), std::sin(t), 0.45 * i};
    double const shake = i < 3 ? 0.0 : 0.02 * std::sin(7.0 * i);
    problem.points.push_back({answer.x + shake, answer.y - shake, answer.z + 0.5 * shake});
    for (unsigned int k = 1; k <= 3 && i >= 3; ++k) {
      double const s = 1.9 * (i - k);
      problem.links.push_back({i - k, i, distance({std::cos(s), std::sin(s), 0.45 * (i - k)}, answer)});
    }
  }
  return problem;
}

// The vertices (i, j, k) of a grid of n x n boxes of the given size, k the layer; edges along
// x, y and z, then the bottom and top faces of every cell, then the walls. No dimension yet.
Problem boxes(unsigned int n, Point const& size) {
  Problem problem;
  std::vector<int> index((n + 1) * (n + 1) * 2, -1);
  auto vertex = [&](unsigned int i, unsigned int j, unsigned int k) {
    int& slot = index[(i * (n + 1) + j) * 2 + k];
    if (slot < 0) {
      slot = static_cast<int>(problem.points.size());
      problem.points.push_back({size.x * i, size.y * j, size.z * k});
    }
    return static_cast<unsigned int>(slot);
  };
  auto edge = [&](unsigned int a, unsigned int b) { problem.edges.push_back({a, b}); };
  for (unsigned int i = 0; i <= n; ++i)
    for (unsigned int j = 0; j <= n; ++j) {
      for (unsigned int k = 0; k < 2 && i < n; ++k) edge(vertex(i, j, k), vertex(i + 1, j, k));
      for (unsigned int k = 0; k < 2 && j < n; ++k) edge(vertex(i, j, k), vertex(i, j + 1, k));
      edge(vertex(i, j, 0), vertex(i, j, 1));
    }
  auto face = [&](unsigned int a, unsigned int b, unsigned int c, unsigned int d) {
    Point const u = minus(problem.points[b], problem.points[a]);
    Point const v = minus(problem.points[d], problem.points[a]);
    Point const normal = unit({u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x});
    problem.faces.push_back({{a, b, c, d}, normal});
  };
  for (unsigned int i = 0; i < n; ++i)
    for (unsigned int j = 0; j < n; ++j) {
      face(vertex(i, j, 0), vertex(i, j + 1, 0), vertex(i + 1, j + 1, 0), vertex(i + 1, j, 0));
      face(vertex(i, j, 1), vertex(i + 1, j, 1), vertex(i + 1, j + 1, 1), vertex(i, j + 1, 1));
    }
  for (unsigned int i = 0; i <= n; ++i)
    for (unsigned int j = 0; j < n; ++j) {
      face(vertex(i, j, 0), vertex(i, j + 1, 0), vertex(i, j + 1, 1), vertex(i, j, 1));
      face(vertex(j, i, 0), vertex(j, i, 1), vertex(j + 1, i, 1), vertex(j + 1, i, 0));
    }
  return problem;
}

Problem boxGrid(unsigned int n) {
  Problem problem = boxes(n, {1.0, 1.0, 1.0});
  problem.links.push_back({problem.edges[0].a, problem.edges[0].b, 1.5});
  return problem;
}

// The first edge's length and its ends' distance (a dimension between its two vertices).
Problem boxRequest(double endsDistance) {
  Problem problem = boxes(1, {4.0, 1.0, 1.0});
  Edge const first = problem.edges[0];
  problem.links = {{first.a, first.b, 2.0}, {first.a, first.b, endsDistance}};
  problem.consistent = endsDistance == 2.0;
  return problem;
}

constexpr double kDegree = 3.14159265358979323846 / 180.0;

Problem duplicateDistance(bool inconsistent) {
  Problem problem;
  double const h = std::sqrt(0.75), z = std::sqrt(2.0 / 3.0);
  Point const corners[4] = {{0, 0, 0}, {1, 0, 0}, {0.5, h, 0}, {0.5, h / 3.0, z}};
  for (unsigned int i = 0; i < 4; ++i) {
    double const shake = i == 0 ? 0.0 : 0.02 * std::sin(7.0 * i);
    problem.points.push_back({corners[i].x + shake, corners[i].y - shake, corners[i].z + 0.5 * shake});
    for (unsigned int k = 0; k < i; ++k) problem.links.push_back({k, i, 1.0});
  }
  problem.fixed = {0};
  problem.links.push_back({0, 1, inconsistent ? 1.3 : 1.0});
  problem.consistent = !inconsistent;
  return problem;
}

Problem brokenTriangle(bool inconsistent) {
  Problem problem;
  problem.points = {{0, 0, 0}, {1.1, 0, 0}, {0.5, 0.9, 0.1}};
  problem.fixed = {0};
  problem.links = {{0, 1, 1.0}, {1, 2, 1.0}, {0, 2, inconsistent ? 2.5 : 1.5}};
  problem.consistent = !inconsistent;
  return problem;
}

// The bottom corners of boxes(1, ...) are its points 0, 1, 4 and 6; point 2 is above point 0.
Problem fixedBox(bool inconsistent) {
  Problem problem = boxes(1, {1.0, 1.0, 1.0});
  problem.fixed = {0, 1, 4, 6};
  problem.links = {{0, inconsistent ? 1u : 2u, 1.5}};
  problem.consistent = !inconsistent;
  return problem;
}

Problem anglePair(bool inconsistent) {
  Problem problem;
  problem.points = {{0, 0, 0}, {1, 0, 0}, {0.7, 0.7, 0.1}};
  problem.edges = {{0, 1}, {0, 2}};
  problem.fixed = {0, 1};
  problem.angles = {{0, 1, 30.0 * kDegree}, {0, 1, (inconsistent ? 60.0 : 30.0) * kDegree}};
  problem.consistent = !inconsistent;
  return problem;
}

// The angle at `at` between the directions to `p` and `q`, folded onto [0, pi/2] as between
// lines.
double lineAngle(Point const& at, Point const& p, Point const& q) {
  Point const u = unit(minus(p, at)), v = unit(minus(q, at));
  double const c = std::fabs(u.x * v.x + u.y * v.y + u.z * v.z);
  return std::acos(std::min(1.0, c));
}

double foldedAngle(double value) {
  double const folded = std::fmod(std::fabs(value), 3.14159265358979323846);
  return std::min(folded, 3.14159265358979323846 - folded);
}

// The bridge's objects of a modeller's request, in its order: per edge its line, then the
// point of each vertex met for the first time; then a plane per face; then the coincidences
// of every edge with its faces and of every vertex with its edges and faces. The dimensions
// (the links) follow.
void createModelled(QNT3DContext ctx, Problem const& problem, std::vector<QNT3DObject>& points,
                    std::vector<QNT3DObject>& lines) {
  std::vector<std::vector<unsigned int>> edgesAt(problem.points.size()), facesAt(problem.points.size());
  std::vector<std::vector<unsigned int>> facesOf(problem.edges.size());
  std::vector<unsigned int> owners;  // entity order: edge e as 2e, vertex v as 2v + 1
  for (unsigned int e = 0; e < problem.edges.size(); ++e) {
    Edge const& l = problem.edges[e];
    Point const o = problem.points[l.a];
    Point const d = unit(minus(problem.points[l.b], o));
    double const origin[3] = {o.x, o.y, o.z}, direction[3] = {d.x, d.y, d.z};
    lines.push_back(QNT3DCreateLine(ctx, origin, direction));
    owners.push_back(2 * e);
    for (unsigned int v : {l.a, l.b}) {
      edgesAt[v].push_back(e);
      if (points[v] != 0) continue;
      double const p[3] = {problem.points[v].x, problem.points[v].y, problem.points[v].z};
      points[v] = QNT3DCreatePoint(ctx, p);
      owners.push_back(2 * v + 1);
    }
  }
  auto edgeOf = [&](unsigned int a, unsigned int b) {
    for (unsigned int e : edgesAt[a])
      if (problem.edges[e].a == b || problem.edges[e].b == b) return e;
    return 0u;
  };
  std::vector<QNT3DObject> planes;
  for (unsigned int f = 0; f < problem.faces.size(); ++f) {
    Face const& face = problem.faces[f];
    Point const o = problem.points[face.corners[0]];
    double const origin[3] = {o.x, o.y, o.z}, normal[3] = {face.normal.x, face.normal.y, face.normal.z};
    planes.push_back(QNT3DCreatePlane(ctx, origin, normal));
    for (unsigned int c = 0; c < 4; ++c) facesOf[edgeOf(face.corners[c], face.corners[(c + 1) % 4])].push_back(f);
  }
  for (unsigned int v = 0; v < problem.points.size(); ++v)
    for (unsigned int e : edgesAt[v])
      for (unsigned int f : facesOf[e])
        if (std::find(facesAt[v].begin(), facesAt[v].end(), f) == facesAt[v].end()) facesAt[v].push_back(f);
  for (unsigned int owner : owners) {
    unsigned int const k = owner / 2;
    if (owner % 2 == 0) {
      for (unsigned int f : facesOf[k]) QNT3DCreateCoincidence(ctx, lines[k], planes[f]);
    } else {
      for (unsigned int e : edgesAt[k]) QNT3DCreateCoincidence(ctx, points[k], lines[e]);
      for (unsigned int f : facesAt[k]) QNT3DCreateCoincidence(ctx, points[k], planes[f]);
    }
  }
}

// The answer expected of the problem: solved when consistent, else "not solved" or
// "inconsistent".
bool expectedAnswer(Problem const& problem, int answer) {
  if (problem.consistent) return answer == QNT3D_OK;
  return answer == QNT3D_NOT_SOLVED || answer == QNT3D_INCONSISTENT;
}

// One apply of the problem. False with a message when the answer is not the expected one.
bool applyOnce(Problem const& problem, char const*& error) {
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);
  std::vector<QNT3DObject> points(problem.points.size(), 0), lines;
  if (!problem.edges.empty()) {
    createModelled(ctx, problem, points, lines);
  } else {
    for (unsigned int i = 0; i < problem.points.size(); ++i) {
      double const p[3] = {problem.points[i].x, problem.points[i].y, problem.points[i].z};
      points[i] = QNT3DCreatePoint(ctx, p);
    }
  }
  for (unsigned int i : problem.fixed) QNT3DCreateFixation(ctx, points[i]);
  for (Link const& l : problem.links) QNT3DCreateDistance(ctx, l.length, points[l.a], points[l.b]);
  for (Angle const& a : problem.angles) QNT3DCreateAngle(ctx, a.value, lines[a.first], lines[a.second]);
  int const answer = static_cast<int>(QNT3DApplyChanges(ctx));
  bool ok = expectedAnswer(problem, answer);
  if (!ok) error = "the apply did not give the expected answer";
  std::vector<Point> solved(problem.points.size());
  for (unsigned int i = 0; ok && i < problem.points.size(); ++i) {
    double c[3];
    for (unsigned int k = 0; k < 3; ++k) ok = ok && QNT3DGetObjectParamValue(ctx, points[i], k, &c[k]) == QNT3D_OK;
    solved[i] = {c[0], c[1], c[2]};
  }
  for (Link const& l : problem.links)
    if (ok && problem.consistent && std::fabs(distance(solved[l.a], solved[l.b]) - l.length) > kLinear) {
      ok = false;
      error = "a distance does not hold";
    }
  // The angles of the family share their edges' first end.
  for (Angle const& a : problem.angles) {
    Edge const& first = problem.edges[a.first];
    double const reached = lineAngle(solved[first.a], solved[first.b], solved[problem.edges[a.second].b]);
    if (ok && problem.consistent && std::fabs(reached - foldedAngle(a.value)) > 1e3 * kAngular) {
      ok = false;
      error = "an angle does not hold";
    }
  }
  QNT3DRemoveContext(ctx);
  return ok;
}

// The timed loop of either solver: `once` builds and solves the problem from scratch.
void run(benchmark::State& state, Problem const& problem, bool (*once)(Problem const&, char const*&) = applyOnce) {
  for (auto _ : state) {
    char const* error = nullptr;
    if (!once(problem, error)) {
      state.SkipWithError(error);
      break;
    }
  }
  state.SetComplexityN(static_cast<int64_t>(problem.points.size()));
}

void BM_RigidTruss(benchmark::State& state) { run(state, truss(static_cast<unsigned int>(state.range(0)))); }
void BM_BoxGrid(benchmark::State& state) { run(state, boxGrid(static_cast<unsigned int>(state.range(0)))); }
void BM_BoxRequestInconsistent(benchmark::State& state) { run(state, boxRequest(3.0)); }
void BM_BoxRequestConsistent(benchmark::State& state) { run(state, boxRequest(2.0)); }
void BM_DuplicateDistance(benchmark::State& state) { run(state, duplicateDistance(state.range(0) != 0)); }
void BM_BrokenTriangle(benchmark::State& state) { run(state, brokenTriangle(state.range(0) != 0)); }
void BM_FixedBox(benchmark::State& state) { run(state, fixedBox(state.range(0) != 0)); }
void BM_AnglePair(benchmark::State& state) { run(state, anglePair(state.range(0) != 0)); }

#ifdef QNT_BENCH_WITH_SLVS

// The same problem for libslvs: a point per point, a distance per link, and per face a plane
// through its first corner with the other three corners in it (an edge is the segment between
// its ends, which needs no constraint).
bool slvsOnce(Problem const& problem, char const*& error) {
  slvsproblem::Problem slvs;
  std::vector<Slvs_hEntity> points;
  for (unsigned int i = 0; i < problem.points.size(); ++i) {
    Point const& p = problem.points[i];
    bool const fixed = std::find(problem.fixed.begin(), problem.fixed.end(), i) != problem.fixed.end();
    points.push_back(slvs.addPoint(p.x, p.y, p.z, fixed));
  }
  for (unsigned int k = 0; k < problem.links.size(); ++k) {
    Link const& l = problem.links[k];
    // libslvs counts a repeated constraint as a contradiction: the twin states it once.
    bool repeated = false;
    for (unsigned int e = 0; e < k; ++e)
      repeated = repeated || (problem.links[e].a == l.a && problem.links[e].b == l.b && problem.links[e].length == l.length);
    if (!repeated) slvs.distance(points[l.a], points[l.b], l.length);
  }
  for (Face const& f : problem.faces) {
    Slvs_hEntity const plane = slvs.addPlane(points[f.corners[0]], f.normal.x, f.normal.y, f.normal.z);
    for (unsigned int c = 1; c < 4; ++c) slvs.pointInPlane(points[f.corners[c]], plane);
  }
  std::vector<Slvs_Param> solved;
  int const result = slvs.solve(solved);
  bool const expectSolved = problem.consistent;
  if ((result == SLVS_RESULT_OKAY) != expectSolved) {
    char const* const answers[] = {"libslvs solved what it should not", "libslvs: inconsistent",
                                   "libslvs: did not converge", "libslvs: too many unknowns"};
    error = result >= 0 && result <= 3 ? answers[result] : "libslvs: unknown result";
    return false;
  }
  for (Link const& l : problem.links) {
    double a[3], b[3];
    slvs.coordinates(solved, points[l.a], a);
    slvs.coordinates(solved, points[l.b], b);
    if (expectSolved && std::fabs(distance({a[0], a[1], a[2]}, {b[0], b[1], b[2]}) - l.length) > kLinear) {
      error = "a libslvs distance does not hold";
      return false;
    }
  }
  return true;
}

void BM_SlvsRigidTruss(benchmark::State& state) {
  run(state, truss(static_cast<unsigned int>(state.range(0))), slvsOnce);
}
void BM_SlvsBoxGrid(benchmark::State& state) { run(state, boxGrid(static_cast<unsigned int>(state.range(0))), slvsOnce); }
void BM_SlvsBoxRequestInconsistent(benchmark::State& state) { run(state, boxRequest(3.0), slvsOnce); }
void BM_SlvsBoxRequestConsistent(benchmark::State& state) { run(state, boxRequest(2.0), slvsOnce); }

#endif

}  // namespace

BENCHMARK(BM_RigidTruss)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_BoxGrid)->Arg(3)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_BoxRequestInconsistent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxRequestConsistent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuplicateDistance)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrokenTriangle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnglePair)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#ifdef QNT_BENCH_WITH_SLVS
// libslvs 3.1 crashes (segmentation fault) on the truss of 1,000 points: not run.
BENCHMARK(BM_SlvsRigidTruss)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlvsBoxGrid)->Arg(3)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlvsBoxRequestInconsistent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlvsBoxRequestConsistent)->Unit(benchmark::kMillisecond);
#endif
