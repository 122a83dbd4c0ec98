#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DPublicAPIExt.h"

// Applies through the public functions stay where the caller left the model: an object that
// no constraint places keeps its place, and what the constraints move moves no farther than
// the nearest solution needs, with every solving method and wherever the model lies.
namespace {

using Vec = std::array<double, 3>;

double const kPi = 3.141592653589793;

Vec plus(Vec const& a, Vec const& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec minus(Vec const& a, Vec const& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec times(double s, Vec const& a) { return {s * a[0], s * a[1], s * a[2]}; }
double dot(Vec const& a, Vec const& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(Vec const& a) { return std::sqrt(dot(a, a)); }
Vec unit(Vec const& a) { return times(1.0 / norm(a), a); }
double distance(Vec const& a, Vec const& b) { return norm(minus(a, b)); }
double angleBetween(Vec const& a, Vec const& b) { return std::acos(dot(unit(a), unit(b))); }

// The distance of q from the line through p along d.
double offLine(Vec const& q, Vec const& p, Vec const& d) {
  Vec const u = unit(d);
  Vec const w = minus(q, p);
  return norm(minus(w, times(dot(w, u), u)));
}

// A context whose branch mask switches methods off (bit 1 translation only, 2 the reduced
// model, 4 the twelve-variable model).
class NearSolving : public ::testing::Test {
protected:
  void open(unsigned char mask) {
    if (ctx != nullptr) QNT3DRemoveContext(ctx);
    ctx = QNT3DCreateContext(1e-4, 1e-6);
    static_cast<QNT3DExtContextImp*>(ctx)->getContextOptions().setBranchMask(mask);
  }
  ~NearSolving() override {
    if (ctx != nullptr) QNT3DRemoveContext(ctx);
  }
  QNT3DObject point(Vec const& p) { return QNT3DCreatePoint(ctx, p.data()); }
  QNT3DObject line(Vec const& p, Vec const& d) { return QNT3DCreateLine(ctx, p.data(), d.data()); }
  QNT3DObject plane(Vec const& p, Vec const& n) { return QNT3DCreatePlane(ctx, p.data(), n.data()); }
  QNT3DObject fixed(QNT3DObject h) {
    QNT3DCreateFixation(ctx, h);
    return h;
  }
  Vec at(QNT3DObject h, unsigned int first = 0) {
    Vec v{0, 0, 0};
    for (unsigned int k = 0; k < 3; ++k) EXPECT_EQ(QNT3DGetObjectParamValue(ctx, h, first + k, &v[k]), 0u);
    return v;
  }

  QNT3DContext ctx = nullptr;
};

struct Place {
  char const* name;
  unsigned char mask;
  Vec offset;
};

Place const places[] = {
    {"every method, at the origin", 0, {0, 0, 0}},
    {"every method, 100 away", 0, {100, 100, 100}},
    {"reduced model, at the origin", 1 | 4, {0, 0, 0}},
    {"reduced model, 100 away", 1 | 4, {100, 100, 100}},
    {"twelve variables, at the origin", 1 | 2, {0, 0, 0}},
    {"twelve variables, 100 away", 1 | 2, {100, 100, 100}},
};

// A free line through (4, 6, 8) along (0.05, 1, 0.3), held only by a perpendicularity to a
// fixed line along x (and an angle to a second fixed line): it turns onto its constraints
// about its own point, which stays on it.
TEST_F(NearSolving, AFreeLineTurnsAboutItsOwnPoint) {
  for (Place const& place : places) {
    for (bool const angle : {false, true}) {
      open(place.mask);
      Vec const o = place.offset;
      QNT3DObject const x = fixed(line(o, {1, 0, 0}));
      Vec const p = plus(o, {4, 6, 8});
      QNT3DObject const free = line(p, {0.05, 1, 0.3});
      QNT3DCreatePerpendicularity(ctx, x, free);
      Vec const other{0, 1, 1};
      if (angle) QNT3DCreateAngle(ctx, 0.4, fixed(line(o, other)), free);
      ASSERT_EQ(QNT3DApplyChanges(ctx), 0u) << place.name;
      Vec const q = at(free), d = at(free, 3);
      EXPECT_LT(offLine(p, q, d), 1e-7) << place.name << (angle ? ", with the angle" : "");
      EXPECT_NEAR(dot(unit(d), {1, 0, 0}), 0.0, 1e-6) << place.name;
      if (angle) {
        EXPECT_NEAR(std::fmin(angleBetween(d, other), kPi - angleBetween(d, other)), 0.4, 1e-5) << place.name;
      }
    }
  }
}

// Nine points, four lines and two planes under 34 constraints, started a little off a
// configuration that meets them all. One line is held only by a perpendicularity to the fixed
// line and an angle to another line, so nothing places it: it keeps its point. No point moves
// farther than the configuration that the constraints came from moves the farthest one (within
// a tenth: the solution is the nearest in the sum of squares, not in the largest move).
TEST_F(NearSolving, ALineThatNothingPlacesStaysInAModel) {
  for (Place const& place : places) {
    open(place.mask);
    Vec const o = place.offset;
    auto to = [&](Vec const& v) { return plus(o, v); };
    // The configuration the constraints come from.
    std::vector<Vec> const target = {{0, 0, 0}, {3, 0, 0}, {1, 2, 0}, {3, 2, 0}, {2, 4, 0},
                                     {3, 0, 2}, {3, 0, 4}, {5, 5, 5}, {1, 1, 6}};
    // The start: every point a little off.
    std::vector<Vec> const shift = {{0.02, 0.01, -0.01}, {-0.03, 0.02, 0.01}, {0.01, -0.02, 0.02}, {0.02, 0.03, 0},
                                    {-0.01, 0.02, -0.02}, {0.01, 0.01, 0.03}, {-0.02, 0, 0.02}, {0.03, -0.01, 0.02},
                                    {0.01, 0.02, -0.03}};
    std::vector<QNT3DObject> pts;
    double largestShift = 0.0;
    for (std::size_t i = 0; i < target.size(); ++i) {
      pts.push_back(point(to(plus(target[i], shift[i]))));
      largestShift = std::fmax(largestShift, norm(shift[i]));
    }
    QNT3DObject const fx = fixed(line(to({0, 0, 0}), {1, 0, 0}));
    QNT3DObject const p0 = fixed(plane(to({0, 0, 0}), {0, 0, 1}));
    QNT3DObject const g = line(to({1.01, 2, 0}), {1, 1.02, 0});
    QNT3DObject const p1 = plane(to({3, 0.02, 0}), {1, 0.01, 0});
    QNT3DObject const h = line(to({3, 0, 0.01}), {0.01, 0, 1});
    Vec const lp = to({4, 6, 8});
    QNT3DObject const l = line(lp, {0.05, 1, 0.3});
    QNT3DObject const on[][2] = {{pts[0], fx}, {pts[1], fx}, {pts[2], p0}, {pts[3], p0}, {pts[4], p0}, {pts[2], g},
                                 {g, p0},      {pts[1], p1}, {pts[1], h},  {h, p1},      {pts[5], h},  {pts[6], h}};
    for (auto const& pair : on) QNT3DCreateCoincidence(ctx, pair[0], pair[1]);
    QNT3DCreatePerpendicularity(ctx, p1, p0);
    int const apart[][2] = {{0, 1}, {0, 2}, {2, 3}, {3, 4}, {4, 2}, {1, 3}, {0, 3}, {0, 4},
                            {1, 4}, {5, 6}, {1, 5}, {7, 0}, {7, 4}, {7, 6}, {7, 5}, {2, 6}, {8, 7}};
    for (auto const& pair : apart)
      QNT3DCreateDistance(ctx, distance(target[pair[0]], target[pair[1]]), pts[pair[0]], pts[pair[1]]);
    QNT3DCreateAngle(ctx, kPi / 4, g, fx);
    // The line's own direction, turned across x; the angle it then makes with g.
    Vec const across{0, 1, 0.3};
    QNT3DCreatePerpendicularity(ctx, fx, l);
    QNT3DCreateAngle(ctx, angleBetween(across, {1, 1, 0}), g, l);
    ASSERT_EQ(QNT3DApplyChanges(ctx), 0u) << place.name;
    EXPECT_LT(offLine(lp, at(l), at(l, 3)), 1e-6) << place.name;
    for (std::size_t i = 0; i < pts.size(); ++i)
      EXPECT_LE(distance(at(pts[i]), to(plus(target[i], shift[i]))), 1.1 * largestShift) << place.name << ", point " << i;
  }
}

// A chain of 100 points along a gentle space curve, the first fixed, started with every link
// 1 % too long: the solution moves the points no farther than the least-squares solution of
// the distances from that start (the smallest steps, computed here on their own).
class PointChain {
public:
  explicit PointChain(unsigned int n) {
    for (unsigned int k = 0; k < n; ++k) curve.push_back({1.0 * k, std::sin(0.3 * k), 0.5 * std::cos(0.2 * k)});
    for (unsigned int k = 0; k + 1 < n; ++k) lengths.push_back(distance(curve[k], curve[k + 1]));
    for (Vec const& c : curve) start.push_back(plus(curve[0], times(1.01, minus(c, curve[0]))));
  }

  // Gauss-Newton with minimum-norm steps: each step the smallest move of the free points that
  // meets the linearised distances, through the tridiagonal system of the chain.
  std::vector<Vec> leastSquares() const {
    std::vector<Vec> p = start;
    std::size_t const m = lengths.size();
    for (int iteration = 0; iteration < 50; ++iteration) {
      std::vector<double> r(m), off(m, 0.0), diag(m);
      std::vector<Vec> u(m);
      double worst = 0.0;
      for (std::size_t k = 0; k < m; ++k) {
        Vec const d = minus(p[k + 1], p[k]);
        r[k] = norm(d) - lengths[k];
        u[k] = unit(d);
        worst = std::fmax(worst, std::fabs(r[k]));
        diag[k] = k > 0 ? 2.0 : 1.0;
      }
      for (std::size_t k = 0; k + 1 < m; ++k) off[k] = -dot(u[k], u[k + 1]);
      if (worst < 1e-13) break;
      // (J J^T) y = -r, then every point moves by J^T y.
      std::vector<double> c(m), z(m), y(m);
      for (std::size_t k = 0; k < m; ++k) {
        double const below = k > 0 ? off[k - 1] : 0.0;
        double const pivot = diag[k] - (k > 0 ? below * c[k - 1] : 0.0);
        c[k] = off[k] / pivot;
        z[k] = (-r[k] - (k > 0 ? below * z[k - 1] : 0.0)) / pivot;
      }
      for (std::size_t k = m; k-- > 0;) y[k] = z[k] - (k + 1 < m ? c[k] * y[k + 1] : 0.0);
      for (std::size_t k = 0; k < m; ++k) {
        if (k > 0) p[k] = minus(p[k], times(y[k], u[k]));
        p[k + 1] = plus(p[k + 1], times(y[k], u[k]));
      }
    }
    return p;
  }

  std::vector<Vec> curve, start;
  std::vector<double> lengths;
};

double largestMove(std::vector<Vec> const& from, std::vector<Vec> const& to) {
  double largest = 0.0;
  for (std::size_t i = 0; i < from.size(); ++i) largest = std::fmax(largest, distance(from[i], to[i]));
  return largest;
}

TEST_F(NearSolving, AChainMovesNoFartherThanTheLeastSquaresSolution) {
  open(0);
  PointChain const chain(100);
  std::vector<QNT3DObject> pts;
  for (Vec const& s : chain.start) pts.push_back(point(s));
  fixed(pts[0]);
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) QNT3DCreateDistance(ctx, chain.lengths[k], pts[k], pts[k + 1]);
  ASSERT_EQ(QNT3DApplyChanges(ctx), 0u);
  std::vector<Vec> solved;
  for (QNT3DObject h : pts) solved.push_back(at(h));
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) EXPECT_NEAR(distance(solved[k], solved[k + 1]), chain.lengths[k], 1e-4);
  double const least = largestMove(chain.start, chain.leastSquares());
  EXPECT_LE(largestMove(chain.start, solved), least * 1.01 + 1e-3);
  EXPECT_EQ(distance(solved[0], chain.start[0]), 0.0);
}

}  // namespace
