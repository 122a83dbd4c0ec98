#include "StabilityProblem.h"

#include <algorithm>
#include <cmath>

namespace stability {

namespace {

double const PI = 3.14159265358979323846;

V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(V3 a) { return std::sqrt(dot(a, a)); }
V3 unit(V3 a) {
  double const n = norm(a);
  return n > 0 ? (1.0 / n) * a : V3{1, 0, 0};
}

// Any unit vector perpendicular to a unit vector.
V3 perpendicular(V3 d) {
  V3 const other = std::fabs(d.x) < 0.6 ? V3{1, 0, 0} : V3{0, 1, 0};
  return unit(cross(d, other));
}

double pointLineDistance(V3 x, Object const& line) { return norm(cross(x - line.p, unit(line.d))); }
double signedPlaneDistance(V3 x, Object const& plane) { return dot(unit(plane.d), x - plane.p); }
double cosine(Object const& a, Object const& b) { return std::clamp(dot(unit(a.d), unit(b.d)), -1.0, 1.0); }

// A small generator of its own, so that the problems are the same with every standard library.
class Random {
public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
    for (int i = 0; i < 4; ++i) next();
  }
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double uniform() { return (next() >> 8) * (1.0 / 16777216.0); }
  double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
  V3 direction() {
    for (;;) {
      V3 const v{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
      double const n = norm(v);
      if (n > 0.1 && n <= 1.0) return (1.0 / n) * v;
    }
  }

private:
  std::uint32_t state_;
};

// The residuals of one constraint on a configuration; the generator's Jacobian is taken on them.
void residuals(Constraint const& c, std::vector<Object> const& o, std::vector<double>& out) {
  Object const& a = o[c.a];
  Object const& b = o[c.b];
  auto push3 = [&](V3 v) {
    out.push_back(v.x);
    out.push_back(v.y);
    out.push_back(v.z);
  };
  switch (c.relation) {
    case Relation::Distance:
      if (b.kind == Kind::Point)
        out.push_back(norm(a.p - b.p) - c.value);
      else if (b.kind == Kind::Line)
        out.push_back(pointLineDistance(a.p, b) - c.value);
      else
        out.push_back(std::fabs(signedPlaneDistance(a.p, b)) - c.value);
      return;
    case Relation::Coincidence:
      if (a.kind == Kind::Point && b.kind == Kind::Point)
        push3(a.p - b.p);
      else if (a.kind == Kind::Point && b.kind == Kind::Line)
        push3(cross(a.p - b.p, unit(b.d)));
      else if (a.kind == Kind::Point)
        out.push_back(signedPlaneDistance(a.p, b));
      else {
        out.push_back(signedPlaneDistance(a.p, b));
        out.push_back(dot(unit(a.d), unit(b.d)));
      }
      return;
    case Relation::Angle:
      out.push_back(cosine(a, b) - std::cos(c.value));
      return;
    case Relation::Perpendicular:
      out.push_back(cosine(a, b));
      return;
    case Relation::Parallel:
      push3(cross(unit(a.d), unit(b.d)));
      return;
  }
}

// The unknowns of the free objects: a point's three coordinates, a line's or plane's point and
// vector, the last held by rows that fix its length and the point's slide along the object.
struct Unknowns {
  std::vector<int> object;
  std::vector<int> component;  // 0-2 the point, 3-5 the vector
};

Unknowns unknownsOf(std::vector<Object> const& o) {
  Unknowns u;
  for (int i = 0; i < static_cast<int>(o.size()); ++i) {
    if (o[i].fixed) continue;
    int const n = o[i].kind == Kind::Point ? 3 : 6;
    for (int k = 0; k < n; ++k) {
      u.object.push_back(i);
      u.component.push_back(k);
    }
  }
  return u;
}

double& coordinate(std::vector<Object>& o, int object, int component) {
  V3& v = component < 3 ? o[object].p : o[object].d;
  int const k = component % 3;
  return k == 0 ? v.x : k == 1 ? v.y : v.z;
}

// Gauge rows about the reference configuration: unit vectors, and a point that moves only
// across its line, or along its plane's normal.
void gauge(std::vector<Object> const& o, std::vector<Object> const& reference, std::vector<double>& out) {
  for (std::size_t i = 0; i < o.size(); ++i) {
    if (o[i].fixed || o[i].kind == Kind::Point) continue;
    out.push_back(dot(o[i].d, o[i].d) - 1.0);
    V3 const shift = o[i].p - reference[i].p;
    V3 const d = unit(reference[i].d);
    if (o[i].kind == Kind::Line) {
      out.push_back(dot(shift, d));
    } else {
      V3 const u = perpendicular(d);
      out.push_back(dot(shift, u));
      out.push_back(dot(shift, cross(d, u)));
    }
  }
}

std::vector<double> allResiduals(std::vector<Constraint> const& constraints, std::vector<Object> const& o,
                                 std::vector<Object> const& reference) {
  std::vector<double> r;
  for (Constraint const& c : constraints) residuals(c, o, r);
  gauge(o, reference, r);
  return r;
}

// Rank by Gaussian elimination with full pivoting.
int rank(std::vector<std::vector<double>> m) {
  int const rows = static_cast<int>(m.size());
  int const cols = rows > 0 ? static_cast<int>(m[0].size()) : 0;
  double largest = 0;
  for (auto const& row : m)
    for (double v : row) largest = std::max(largest, std::fabs(v));
  double const threshold = 1e-7 * std::max(1.0, largest);
  int r = 0;
  std::vector<int> columns(cols);
  for (int j = 0; j < cols; ++j) columns[j] = j;
  for (; r < std::min(rows, cols); ++r) {
    int bi = -1, bj = -1;
    double best = threshold;
    for (int i = r; i < rows; ++i)
      for (int j = r; j < cols; ++j)
        if (std::fabs(m[i][columns[j]]) > best) best = std::fabs(m[i][columns[j]]), bi = i, bj = j;
    if (bi < 0) break;
    std::swap(m[r], m[bi]);
    std::swap(columns[r], columns[bj]);
    int const pc = columns[r];
    for (int i = r + 1; i < rows; ++i) {
      double const f = m[i][pc] / m[r][pc];
      if (f == 0) continue;
      for (int j = r; j < cols; ++j) m[i][columns[j]] -= f * m[r][columns[j]];
    }
  }
  return r;
}

int freedomOf(std::vector<Constraint> const& constraints, std::vector<Object> const& o) {
  Unknowns const u = unknownsOf(o);
  int const n = static_cast<int>(u.object.size());
  if (n == 0) return 0;
  double const h = 1e-6;
  std::vector<std::vector<double>> jacobian;
  std::vector<Object> moved = o;
  for (int k = 0; k < n; ++k) {
    double& x = coordinate(moved, u.object[k], u.component[k]);
    double const x0 = x;
    x = x0 + h;
    std::vector<double> const plus = allResiduals(constraints, moved, o);
    x = x0 - h;
    std::vector<double> const minus = allResiduals(constraints, moved, o);
    x = x0;
    if (jacobian.empty()) jacobian.assign(plus.size(), std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < plus.size(); ++i) jacobian[i][k] = (plus[i] - minus[i]) / (2 * h);
  }
  return n - rank(jacobian);
}

bool holds(std::vector<Constraint> const& constraints, std::vector<Object> const& o) {
  std::vector<double> r;
  for (Constraint const& c : constraints) residuals(c, o, r);
  for (double v : r)
    if (std::fabs(v) > 1e-9) return false;
  return true;
}

bool isDirected(Kind k) { return k != Kind::Point; }

// A constraint between a and b (a before b) measured on, or imposed on, the configuration;
// false when the pair has no such relation or the measure would be degenerate.
bool propose(Random& random, std::vector<Object>& o, int a, int b, double size, Constraint& c) {
  Object& A = o[a];
  Object& B = o[b];
  c.a = a;
  c.b = b;
  // The point of a pair comes first, as the residuals expect.
  if (A.kind != Kind::Point && B.kind == Kind::Point) std::swap(c.a, c.b);
  Object& P = o[c.a];
  Object& Q = o[c.b];
  int const pick = random.below(10);
  if (P.kind == Kind::Point) {
    if (pick < 6) {
      c.relation = Relation::Distance;
      c.value = Q.kind == Kind::Point ? norm(P.p - Q.p)
                : Q.kind == Kind::Line ? pointLineDistance(P.p, Q)
                                       : std::fabs(signedPlaneDistance(P.p, Q));
      return c.value > 0.1 * size;
    }
    c.relation = Relation::Coincidence;
    if (Q.kind == Kind::Point) return false;  // a merged pair of points says nothing new
    if (!P.fixed) {
      P.p = Q.kind == Kind::Line ? Q.p + dot(P.p - Q.p, unit(Q.d)) * unit(Q.d)
                                 : P.p - signedPlaneDistance(P.p, Q) * unit(Q.d);
    } else if (!Q.fixed) {
      Q.p = P.p;
    } else {
      return false;
    }
    return true;
  }
  if (!isDirected(P.kind) || !isDirected(Q.kind)) return false;
  Object* line = P.kind == Kind::Line ? &P : &Q;
  Object* plane = P.kind == Kind::Plane ? &P : &Q;
  if (pick < 2 && line->kind == Kind::Line && plane->kind == Kind::Plane && !line->fixed) {
    // The line lies in the plane: its direction turned into the plane, its point onto it.
    c.relation = Relation::Coincidence;
    if (c.a != static_cast<int>(line - o.data())) std::swap(c.a, c.b);
    V3 const n = unit(plane->d);
    V3 const along = line->d - dot(line->d, n) * n;
    if (norm(along) < 0.2) return false;
    line->d = unit(along);
    line->p = line->p - signedPlaneDistance(line->p, *plane) * n;
    return true;
  }
  Object& free = !Q.fixed ? Q : P;
  Object const& other = &free == &Q ? P : Q;
  if (pick < 5) {
    c.relation = Relation::Angle;
    c.value = std::acos(cosine(P, Q));
    double const fromRight = std::fabs(c.value - PI / 2);
    return c.value > 0.2 && c.value < PI - 0.2 && fromRight > 0.2;
  }
  if (free.fixed) return false;
  V3 const d = unit(other.d);
  if (pick < 8) {
    c.relation = Relation::Perpendicular;
    V3 const across = free.d - dot(free.d, d) * d;
    if (norm(across) < 0.2) return false;
    free.d = unit(across);
    return true;
  }
  c.relation = Relation::Parallel;
  free.d = dot(free.d, d) >= 0 ? d : -1.0 * d;
  return true;
}

V3 turned(V3 d, double angle, V3 axis) {
  // Rodrigues' formula about a unit axis.
  return std::cos(angle) * d + std::sin(angle) * cross(axis, d) + (1 - std::cos(angle)) * dot(axis, d) * axis;
}

}  // namespace

namespace {

Problem attempt(std::uint32_t seed, bool wellDefined) {
  Random random(seed);
  Problem problem;
  double const S = problem.size;
  // Half the models lie around the origin, the others up to eight sizes away from it.
  V3 const offset = random.below(2) == 0 ? V3{} : V3{random.uniform(-8 * S, 8 * S), random.uniform(-8 * S, 8 * S),
                                                     random.uniform(-8 * S, 8 * S)};
  int const count = 3 + random.below(6);
  for (int i = 0; i < count; ++i) {
    Object o;
    int const k = random.below(20);
    o.kind = k < 11 ? Kind::Point : k < 16 ? Kind::Line : Kind::Plane;
    o.p = offset + V3{random.uniform(-S / 2, S / 2), random.uniform(-S / 2, S / 2), random.uniform(-S / 2, S / 2)};
    o.d = random.direction();
    problem.generating.push_back(o);
  }
  // One fixed object leaves the model free to turn about it; two fixed objects of which one is
  // a line can hold it entirely.
  int const target = wellDefined ? 0 : 1 + random.below(3);
  problem.generating[0].fixed = true;
  if (target == 0 || random.below(2) == 0) problem.generating[1].fixed = true;
  if (target == 0 && problem.generating[0].kind != Kind::Line && problem.generating[1].kind != Kind::Line)
    problem.generating[random.below(2)].kind = Kind::Line;

  std::vector<Object>& o = problem.generating;
  int freedom = freedomOf(problem.constraints, o);
  // A constraint is kept when it meets the configuration and takes freedom away, never the
  // last degree of an under-defined problem.
  auto tryPair = [&](int a, int b) {
    std::vector<Object> const before = o;
    Constraint c;
    if (!propose(random, o, a, b, S, c)) {
      o = before;
      return false;
    }
    std::vector<Constraint> trial = problem.constraints;
    trial.push_back(c);
    int const f = holds(trial, o) ? freedomOf(trial, o) : freedom;
    if (f >= freedom || (target > 0 && f < 1)) {
      o = before;
      return false;
    }
    problem.constraints = trial;
    freedom = f;
    return true;
  };
  // Every free object is tied to an earlier one first; then pairs are drawn at random.
  for (int b = 1; b < count; ++b)
    for (int attempt = 0; attempt < 10 && !o[b].fixed; ++attempt)
      if (tryPair(random.below(b), b)) break;
  for (int attempt = 0; attempt < 400 && freedom > target; ++attempt) {
    int const b = 1 + random.below(count - 1);
    tryPair(random.below(b), b);
  }
  problem.freedom = freedom;
  return problem;
}

}  // namespace

// A small model may offer too few relations to be held entirely: another draw then.
Problem generate(std::uint32_t seed) {
  bool const wellDefined = Random(seed).below(2) == 0;
  Problem problem;
  for (std::uint32_t k = 0; k < 32; ++k) {
    problem = attempt(seed * 32u + k, wellDefined);
    if ((problem.freedom == 0) == wellDefined) break;
  }
  return problem;
}

std::vector<Object> perturb(Problem const& problem, double fraction, std::uint32_t seed) {
  Random random(seed ^ 0xA5A5A5A5u);
  std::vector<Object> start = problem.generating;
  for (Object& o : start) {
    if (o.fixed) continue;
    o.p = o.p + (fraction * problem.size) * random.direction();
    if (o.kind == Kind::Point) continue;
    V3 const d = unit(o.d);
    V3 const u = perpendicular(d);
    double const spin = random.uniform(0, 2 * PI);
    V3 const axis = std::cos(spin) * u + std::sin(spin) * cross(d, u);
    o.d = unit(turned(d, fraction, axis));
  }
  return start;
}

double distance(Problem const& problem, std::vector<Object> const& from, std::vector<Object> const& to) {
  double const h = problem.size / 2;
  double largest = 0;
  for (std::size_t i = 0; i < from.size(); ++i) {
    Object const& f = from[i];
    Object const& t = to[i];
    if (f.kind == Kind::Point) {
      largest = std::max(largest, norm(t.p - f.p));
      continue;
    }
    V3 const d = unit(f.d);
    if (f.kind == Kind::Line) {
      for (double s : {-h, h}) largest = std::max(largest, pointLineDistance(f.p + s * d, t));
      continue;
    }
    V3 const u = perpendicular(d);
    V3 const v = cross(d, u);
    for (V3 w : {u, -1.0 * u, v, -1.0 * v}) largest = std::max(largest, std::fabs(signedPlaneDistance(f.p + h * w, t)));
  }
  return largest;
}

bool meets(Problem const& problem, std::vector<Object> const& o, double linear, double angular) {
  for (Constraint const& c : problem.constraints) {
    Object const& a = o[c.a];
    Object const& b = o[c.b];
    double const cs = cosine(a, b);
    bool ok = true;
    switch (c.relation) {
      case Relation::Distance:
      case Relation::Coincidence: {
        std::vector<double> r;
        residuals(c, o, r);
        // A line in a plane: its point's distance, then the cosine of its direction to the normal.
        bool const lineInPlane = c.relation == Relation::Coincidence && a.kind == Kind::Line;
        for (std::size_t k = 0; k < r.size(); ++k)
          ok = ok && std::fabs(r[k]) <= (lineInPlane && k == 1 ? angular : linear);
        break;
      }
      case Relation::Angle: {
        double const angle = std::acos(cs);
        ok = std::min(std::fabs(angle - c.value), std::fabs(angle - (PI - c.value))) <= angular;
        break;
      }
      case Relation::Perpendicular:
        ok = std::fabs(cs) <= angular;
        break;
      case Relation::Parallel:
        ok = norm(cross(unit(a.d), unit(b.d))) <= angular;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace stability
