#ifndef POINTPROBLEM_H
#define POINTPROBLEM_H

// A problem of points and point-point distances as the modeller's bridge hands it over, and
// one whole apply of it through the public functions: create a context, its points,
// fixations and distances, apply, read every point back, remove the context. An apply that
// does not solve, or a read-back distance off by more than the linear tolerance, is an error.
#include <cmath>
#include <vector>

#include "context/QNT3DPublicAPIExt.h"

namespace pointproblem {

constexpr double kLinear = 1e-4;
constexpr double kAngular = 1e-6;

struct Point {
  double x, y, z;
};

struct Link {
  unsigned int a, b;
  double length;
};

// Points at their start positions, the first `fixed` of them fixed, the links as distances.
struct Problem {
  std::vector<Point> start;
  unsigned int fixed = 0;
  std::vector<Link> links;
};

inline double distance(Point const& p, Point const& q) {
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
}

// N points along a gentle space curve, the first fixed, unit distances between neighbours;
// every link starts `stretch` too long.
inline Problem chain(unsigned int n, double stretch) {
  Problem problem;
  problem.start.resize(n);
  problem.fixed = 1;
  Point at{0, 0, 0};
  for (unsigned int i = 0; i < n; ++i) {
    problem.start[i] = at;
    double const t = 0.05 * i;
    double const dx = std::cos(0.3 * std::sin(t)), dy = std::sin(0.3 * std::sin(t)) * 0.6;
    double const dz = std::sin(0.3 * std::sin(t)) * 0.8;
    at = {at.x + dx * (1 + stretch), at.y + dy * (1 + stretch), at.z + dz * (1 + stretch)};
    if (i > 0) problem.links.push_back({i - 1, i, 1.0});
  }
  return problem;
}

// Null when every link holds within the linear tolerance, else what is wrong.
inline char const* checkLinks(Problem const& problem, std::vector<Point> const& solved) {
  for (Link const& l : problem.links)
    if (std::fabs(distance(solved[l.a], solved[l.b]) - l.length) > kLinear) return "a distance does not hold";
  return nullptr;
}

// A context holding the problem's records; the points' handles in `handles`. False in `made`
// when a record was not created.
inline QNT3DContext createModel(Problem const& problem, std::vector<QNT3DObject>& handles, bool& made) {
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);
  made = ctx != nullptr;
  handles.assign(problem.start.size(), 0);
  for (unsigned int i = 0; i < problem.start.size(); ++i) {
    double const p[3] = {problem.start[i].x, problem.start[i].y, problem.start[i].z};
    handles[i] = QNT3DCreatePoint(ctx, p);
    made = made && handles[i] != 0;
  }
  for (unsigned int i = 0; i < problem.fixed; ++i) made = QNT3DCreateFixation(ctx, handles[i]) != 0 && made;
  for (Link const& l : problem.links)
    made = QNT3DCreateDistance(ctx, l.length, handles[l.a], handles[l.b]) != 0 && made;
  return ctx;
}

// One apply through the public functions; null when it solved and every link holds.
inline char const* applyOnce(Problem const& problem) {
  std::vector<QNT3DObject> handles;
  bool made = false;
  QNT3DContext ctx = createModel(problem, handles, made);
  char const* error = !made                                  ? "a record was not created"
                      : QNT3DApplyChanges(ctx) == QNT3D_OK ? nullptr
                                                             : "the apply did not solve";
  std::vector<Point> solved(problem.start.size());
  for (unsigned int i = 0; error == nullptr && i < problem.start.size(); ++i) {
    double c[3] = {0.0, 0.0, 0.0};
    for (unsigned int k = 0; k < 3; ++k)
      if (QNT3DGetObjectParamValue(ctx, handles[i], k, &c[k]) != QNT3D_OK) error = "a point cannot be read back";
    solved[i] = {c[0], c[1], c[2]};
  }
  if (error == nullptr) error = checkLinks(problem, solved);
  QNT3DRemoveContext(ctx);
  return error;
}

}  // namespace pointproblem

#endif
