#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "context/QNT3DPublicAPIExt.h"

// A model far from the origin solves as well as the same model at the origin: each problem is
// built through the public functions, solved as given and again with every point moved by
// (d, d, d), and must land on the origin's answer moved by d with every distance held.
namespace {

using Vec = std::array<double, 3>;

double const kLinear = 1e-6;
double const kAngular = 1e-8;
// What the caller may expect far from the origin: residuals as at the origin, answers the
// origin's moved by d.
double const kResidual = 1e-8;
double const kLanding = 1e-6;

struct Link {
  unsigned int a, b;
  double length;
};

// Points and the distances between them; the first point is fixed.
struct Problem {
  std::vector<Vec> start;
  std::vector<Link> links;
};

double distance(Vec const& p, Vec const& q) {
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

Problem twoPoints() {
  Problem p;
  p.start = {{0, 0, 0}, {1.0, 0.5, 0.3}};
  p.links = {{0, 1, 2.0}};
  return p;
}

// A regular tetrahedron of edge 1, its free corners started a little off.
Problem tetrahedron() {
  Problem p;
  double const h = std::sqrt(3.0) / 2.0, z = std::sqrt(2.0 / 3.0);
  p.start = {{0, 0, 0}, {1.3, 0.1, -0.1}, {0.3, h + 0.2, 0.1}, {0.6, h / 3.0 - 0.1, z + 0.25}};
  for (unsigned int a = 0; a < 4; ++a)
    for (unsigned int b = a + 1; b < 4; ++b) p.links.push_back({a, b, 1.0});
  return p;
}

// The corners (i, j, k) * size of a grid of nx x ny x nz boxes, and every box edge as a link.
void addGridEdges(Problem& p, unsigned int nx, unsigned int ny, unsigned int nz, Vec const& size) {
  auto index = [&](unsigned int i, unsigned int j, unsigned int k) { return (k * (ny + 1) + j) * (nx + 1) + i; };
  for (unsigned int k = 0; k <= nz; ++k)
    for (unsigned int j = 0; j <= ny; ++j)
      for (unsigned int i = 0; i <= nx; ++i) p.start.push_back({size[0] * i, size[1] * j, size[2] * k});
  for (unsigned int k = 0; k <= nz; ++k)
    for (unsigned int j = 0; j <= ny; ++j)
      for (unsigned int i = 0; i <= nx; ++i) {
        if (i < nx) p.links.push_back({index(i, j, k), index(i + 1, j, k), size[0]});
        if (j < ny) p.links.push_back({index(i, j, k), index(i, j + 1, k), size[1]});
        if (k < nz) p.links.push_back({index(i, j, k), index(i, j, k + 1), size[2]});
      }
}

Problem cuboid() {
  Problem p;
  addGridEdges(p, 1, 1, 1, {2.0, 1.0, 0.5});
  p.links[0].length = 2.5;
  return p;
}

// 4 x 4 unit boxes in one layer, neighbours sharing their vertices and edges.
Problem boxes() {
  Problem p;
  addGridEdges(p, 4, 4, 1, {1.0, 1.0, 1.0});
  p.links[0].length = 1.5;
  return p;
}

// Unit links along a gentle space curve, every link started 10 % too long.
Problem chain(unsigned int n) {
  Problem p;
  Vec at{0, 0, 0};
  for (unsigned int i = 0; i < n; ++i) {
    p.start.push_back(at);
    double const t = 0.05 * i, s = std::sin(0.3 * std::sin(t));
    Vec const step{std::cos(0.3 * std::sin(t)), 0.6 * s, 0.8 * s};
    for (unsigned int k = 0; k < 3; ++k) at[k] += 1.1 * step[k];
    if (i > 0) p.links.push_back({i - 1, i, 1.0});
  }
  return p;
}

Problem chain100() { return chain(100); }

struct Solved {
  unsigned int result = 1;
  std::vector<Vec> points;
};

// The problem with every point moved by (d, d, d), solved; the points as read back.
Solved solve(Problem const& problem, double d) {
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);
  std::vector<QNT3DObject> handles;
  for (Vec const& s : problem.start) {
    double const p[3] = {s[0] + d, s[1] + d, s[2] + d};
    handles.push_back(QNT3DCreatePoint(ctx, p));
  }
  QNT3DCreateFixation(ctx, handles[0]);
  for (Link const& l : problem.links) QNT3DCreateDistance(ctx, l.length, handles[l.a], handles[l.b]);
  Solved solved;
  solved.result = QNT3DApplyChanges(ctx);
  for (QNT3DObject h : handles) {
    Vec p{};
    for (unsigned int k = 0; k < 3; ++k) QNT3DGetObjectParamValue(ctx, h, k, &p[k]);
    solved.points.push_back(p);
  }
  QNT3DRemoveContext(ctx);
  return solved;
}

double worstResidual(Problem const& problem, Solved const& solved) {
  double worst = 0.0;
  for (Link const& l : problem.links)
    worst = std::fmax(worst, std::fabs(distance(solved.points[l.a], solved.points[l.b]) - l.length));
  return worst;
}

// How far the answer at d lies from the origin's answer moved by d.
double worstLanding(Solved const& origin, Solved const& moved, double d) {
  double worst = 0.0;
  for (unsigned int i = 0; i < origin.points.size(); ++i) {
    Vec const& o = origin.points[i];
    worst = std::fmax(worst, distance({o[0] + d, o[1] + d, o[2] + d}, moved.points[i]));
  }
  return worst;
}

double largestMove(Problem const& problem, Solved const& solved) {
  double largest = 0.0;
  for (unsigned int i = 0; i < problem.start.size(); ++i)
    largest = std::fmax(largest, distance(problem.start[i], solved.points[i]));
  return largest;
}

TEST(FarFromOriginSolving, EveryProblemLandsOnTheOriginsAnswerMovedByTheOffset) {
  struct Case {
    char const* name;
    Problem (*make)();
  };
  Case const cases[] = {
      {"two points, one fixed, a distance", twoPoints},
      {"tetrahedron", tetrahedron},
      {"cuboid after one edge changed", cuboid},
      {"100-point chain", chain100},
      {"4 x 4 boxes, one edge changed", boxes},
  };
  double const offsets[] = {1e4, 1e5, 1e6};
  for (Case const& c : cases) {
    Problem const problem = c.make();
    Solved const origin = solve(problem, 0.0);
    ASSERT_EQ(origin.result, 0u) << c.name;
    EXPECT_LE(worstResidual(problem, origin), kResidual) << c.name;
    // The start is far from solved, so that landing on the same answer means something.
    EXPECT_GT(largestMove(problem, origin), 0.1) << c.name;
    for (double d : offsets) {
      Solved const moved = solve(problem, d);
      EXPECT_EQ(moved.result, 0u) << c.name << " at " << d;
      if (moved.result != 0u) continue;
      EXPECT_LE(worstResidual(problem, moved), kResidual) << c.name << " at " << d;
      EXPECT_LE(worstLanding(origin, moved, d), kLanding) << c.name << " at " << d;
    }
  }
}

// Circles and spheres carry their centres, help and auxiliary points: each scene is built
// with every position moved by the offset; its objects are the fixed one, then the moving one.
struct Scene {
  char const* name;
  void (*build)(QNT3DContext ctx, Vec const& offset, QNT3DObject (&objects)[2]);
};

Vec shifted(Vec const& p, Vec const& offset) { return {p[0] + offset[0], p[1] + offset[1], p[2] + offset[2]}; }

Vec const kUp{0, 0, 1};

Scene const scenes[] = {
    {"point on a fixed circle",
     [](QNT3DContext ctx, Vec const& o, QNT3DObject (&objects)[2]) {
       objects[0] = QNT3DCreateCircle(ctx, shifted({0, 0, 0}, o).data(), kUp.data(), 2.0);
       objects[1] = QNT3DCreatePoint(ctx, shifted({3.0, 0.5, 0.7}, o).data());
       QNT3DCreateCoincidence(ctx, objects[1], objects[0]);
     }},
    {"point at a distance from a fixed circle",
     [](QNT3DContext ctx, Vec const& o, QNT3DObject (&objects)[2]) {
       objects[0] = QNT3DCreateCircle(ctx, shifted({0, 0, 0}, o).data(), kUp.data(), 2.0);
       objects[1] = QNT3DCreatePoint(ctx, shifted({3.0, 0.5, 0.7}, o).data());
       QNT3DCreateDistance(ctx, 1.0, objects[1], objects[0]);
     }},
    {"two circles, their curves at a distance",
     [](QNT3DContext ctx, Vec const& o, QNT3DObject (&objects)[2]) {
       objects[0] = QNT3DCreateCircle(ctx, shifted({0, 0, 0}, o).data(), kUp.data(), 1.0);
       objects[1] = QNT3DCreateCircle(ctx, shifted({3.5, 0.3, 0.2}, o).data(), kUp.data(), 1.0);
       QNT3DCreateDistance(ctx, 0.5, objects[0], objects[1]);
     }},
    {"two tangent spheres",
     [](QNT3DContext ctx, Vec const& o, QNT3DObject (&objects)[2]) {
       objects[0] = QNT3DCreateSphere(ctx, shifted({0, 0, 0}, o).data(), 1.0);
       objects[1] = QNT3DCreateSphere(ctx, shifted({3.5, 0.3, 0.2}, o).data(), 1.0);
       QNT3DCreateTangency(ctx, objects[0], objects[1]);
     }},
};

// The moving object's centre, as read back less the offset; empty when the apply fails.
std::vector<double> solveScene(Scene const& scene, double d) {
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);
  QNT3DObject objects[2] = {0, 0};
  scene.build(ctx, {d, d, d}, objects);
  QNT3DCreateFixation(ctx, objects[0]);
  std::vector<double> centre;
  if (QNT3DApplyChanges(ctx) == 0u)
    for (unsigned int k = 0; k < 3; ++k) {
      double v = 0.0;
      QNT3DGetObjectParamValue(ctx, objects[1], k, &v);
      centre.push_back(v - d);
    }
  QNT3DRemoveContext(ctx);
  return centre;
}

TEST(FarFromOriginSolving, CirclesAndSpheresLandOnTheOriginsAnswerMovedByTheOffset) {
  double const offsets[] = {1e4, 1e5, 1e6};
  for (Scene const& scene : scenes) {
    std::vector<double> const origin = solveScene(scene, 0.0);
    ASSERT_EQ(origin.size(), 3u) << scene.name;
    for (double d : offsets) {
      std::vector<double> const far = solveScene(scene, d);
      EXPECT_EQ(far.size(), 3u) << scene.name << " at " << d;
      if (far.size() != 3u) continue;
      for (unsigned int k = 0; k < 3; ++k) EXPECT_NEAR(far[k], origin[k], kLanding) << scene.name << " at " << d;
    }
  }
}

}  // namespace
