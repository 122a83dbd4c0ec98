// Free-form curves and surfaces given through the context's own creation operations and the
// caller's callback (a circle of radius 2 as a curve, the plane z = 0 and the cylinder of
// radius 2 about z as surfaces, each in the local frame of its record), with point
// coincidences and tangencies on them: the internal constraints the context builds, and the
// contacts they solve to in each model of the solver.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DPublicAPIExt.h"
#include "context/QNT3DTypeBits.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DGeometryExt.h"

namespace {

using Vec = std::array<double, 3>;

double const kLinear = 1e-4;
double const kAngular = 1e-6;
double const kRadius = 2.0;

enum class Shape { circle, plane, cylinder };

Vec add(Vec const& a, Vec const& b, double s = 1.0) { return {a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]}; }
Vec cross(Vec const& a, Vec const& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(Vec const& a, Vec const& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(Vec const& a) { return std::sqrt(dot(a, a)); }
Vec unit(Vec const& a) { return {a[0] / norm(a), a[1] / norm(a), a[2] / norm(a)}; }
// The sine of the angle between a and b: 0 when parallel or antiparallel.
double sine(Vec const& a, Vec const& b) { return norm(cross(a, b)) / (norm(a) * norm(b)); }

// The local shapes and their derivatives. A curve's values follow its request codes 1-12
// (point, then the first, second and third derivatives); a surface's the codes 18-41 (point,
// d/du, d/dv, d2/du2, d2/dudv, d2/dv2, d3/du3, d3/du2dv).
double curveValue(int code, double t) {
  int const d = (code - 1) / 3, c = (code - 1) % 3;
  double const r = kRadius, co = std::cos(t), si = std::sin(t);
  double const values[4][3] = {{r * co, r * si, 0}, {-r * si, r * co, 0}, {-r * co, -r * si, 0}, {r * si, -r * co, 0}};
  return values[d][c];
}

double surfaceValue(Shape shape, int code, double u, double v) {
  int const d = (code - 18) / 3, c = (code - 18) % 3;
  if (shape == Shape::plane) {
    double const values[8][3] = {{u, v, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    return values[d][c];
  }
  double const r = kRadius, co = std::cos(u), si = std::sin(u);
  double const values[8][3] = {{r * co, r * si, v}, {-r * si, r * co, 0}, {0, 0, 1}, {-r * co, -r * si, 0},
                               {0, 0, 0},           {0, 0, 0},           {r * si, -r * co, 0}, {0, 0, 0}};
  return values[d][c];
}

// The caller's side: which shape each handle is; answers single values, all values and bounds.
// The cylinder's parameters are bounded (within [-10, 10]), the circle's and plane's are not.
struct Shapes {
  std::map<unsigned int, Shape> kinds;
};

int evaluate(void*, unsigned int handle, int request, void* data, void* user) {
  Shapes const& shapes = *static_cast<Shapes const*>(user);
  auto const found = shapes.kinds.find(handle);
  if (found == shapes.kinds.end()) return 1;
  Shape const shape = found->second;
  void** pointers = static_cast<void**>(data);
  if (request == 13 || request == 42) {
    for (int k = 0; k < (request == 42 ? 2 : 1); ++k) {
      static_cast<double*>(pointers[0])[k] = -10.0;
      static_cast<double*>(pointers[1])[k] = 10.0;
      static_cast<int*>(pointers[2])[k] = shape == Shape::cylinder ? 1 : 0;
    }
    return 0;
  }
  double const* p = static_cast<double const*>(pointers[0]);
  double* out = static_cast<double*>(pointers[1]);
  bool const curve = shape == Shape::circle;
  if (curve && request == 0) {
    for (int k = 0; k < 12; ++k) out[k] = curveValue(k + 1, p[0]);
  } else if (curve && request >= 1 && request <= 12) {
    out[0] = curveValue(request, p[0]);
  } else if (!curve && request == 17) {
    for (int k = 0; k < 24; ++k) out[k] = surfaceValue(shape, k + 18, p[0], p[1]);
  } else if (!curve && request >= 18 && request <= 41) {
    out[0] = surfaceValue(shape, request, p[0], p[1]);
  } else {
    return 1;
  }
  return 0;
}

// Which models the solver may use: bits 1 translation only, 2 reduced, 4 twelve variables
// switched off.
struct Model {
  char const* name;
  unsigned char branchMask;
};
Model const kBoth = {"every model", 0};
Model const kReduced = {"reduced model only", 1 | 4};
Model const kTwelve = {"twelve-variable model only", 1 | 2};

struct Scene {
  Shapes shapes;
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);

  explicit Scene(Model const& model) {
    ctx->setCB(evaluate, &shapes);
    static_cast<QNT3DExtContextImp*>(ctx)->getContextOptions().setBranchMask(model.branchMask);
  }
  ~Scene() { QNT3DRemoveContext(ctx); }
  Scene(Scene const&) = delete;
  Scene& operator=(Scene const&) = delete;

  double param(QNT3DObject h, unsigned int i) {
    double v = std::nan("");
    EXPECT_EQ(QNT3DGetObjectParamValue(ctx, h, i, &v), 0u);
    return v;
  }
  Vec triple(QNT3DObject h, unsigned int first) { return {param(h, first), param(h, first + 1), param(h, first + 2)}; }
  QNT3DObject point(Vec const& p) { return QNT3DCreatePoint(ctx, p.data()); }
  QNT3DObject fixed(QNT3DObject h) {
    EXPECT_NE(QNT3DCreateFixation(ctx, h), 0u);
    return h;
  }
  // A free-form record with its local frame at origin with axes x and y.
  QNT3DObject freeForm(Shape shape, Vec const& origin, Vec const& x, Vec const& y) {
    QNT3DObject const h = shape == Shape::circle ? QNT3DCreateCurve(ctx, origin.data(), x.data(), y.data())
                                                 : QNT3DCreateSurface(ctx, origin.data(), x.data(), y.data());
    EXPECT_NE(h, 0u);
    shapes.kinds[h] = shape;
    return h;
  }
  // The record's point of its shape at the parameters, in the model, from its solved frame.
  Vec placed(QNT3DObject h, Vec const& local) {
    Vec const o = triple(h, 0), x = unit(triple(h, 3)), y = unit(triple(h, 6)), z = cross(x, y);
    return add(add(add(o, x, local[0]), y, local[1]), z, local[2]);
  }
  Vec turned(QNT3DObject h, Vec const& local) {
    Vec const x = unit(triple(h, 3)), y = unit(triple(h, 6)), z = cross(x, y);
    return add(add(Vec{x[0] * local[0], x[1] * local[0], x[2] * local[0]}, y, local[1]), z, local[2]);
  }
  Vec localPoint(QNT3DObject h, double a, double b) {
    Shape const s = shapes.kinds[h];
    if (s == Shape::circle) return {curveValue(1, a), curveValue(2, a), curveValue(3, a)};
    return {surfaceValue(s, 18, a, b), surfaceValue(s, 19, a, b), surfaceValue(s, 20, a, b)};
  }
  // The shape's point, tangent (curve) or normal (surface) at the parameters, in the model.
  Vec at(QNT3DObject h, double a, double b = 0.0) { return placed(h, localPoint(h, a, b)); }
  Vec tangent(QNT3DObject h, double t) { return turned(h, {curveValue(4, t), curveValue(5, t), curveValue(6, t)}); }
  Vec normal(QNT3DObject h, double u, double v) {
    Shape const s = shapes.kinds[h];
    Vec const du = {surfaceValue(s, 21, u, v), surfaceValue(s, 22, u, v), surfaceValue(s, 23, u, v)};
    Vec const dv = {surfaceValue(s, 24, u, v), surfaceValue(s, 25, u, v), surfaceValue(s, 26, u, v)};
    return turned(h, cross(du, dv));
  }
  // Help point i of a constraint record: a free-form argument's parameters after the solve.
  Vec help(QNT3DObject constraint, unsigned int i) {
    Vec p = {std::nan(""), std::nan(""), std::nan("")};
    EXPECT_EQ(ctx->getHelpPoint(constraint, i, p.data()), 0u);
    return p;
  }
  // The distance from X to the line of record h.
  double offLine(QNT3DObject h, Vec const& X) { return norm(cross(add(X, triple(h, 0), -1.0), unit(triple(h, 3)))); }
};

Vec const kOrigin{0.5, -1.0, 2.0};
Vec const kX = unit({std::cos(0.4), std::sin(0.4), 0.0});
Vec const kY = unit({-std::sin(0.4), std::cos(0.4), 0.0});
Vec const kZ{0.0, 0.0, 1.0};

// One constraint on a free-form shape, the internal class and counts it converts to, and the
// contact the solve must reach (an error in lengths or sines, 0 when it holds exactly).
struct Case {
  char const* name;
  QNT3DGeomConstraint::ConstraintType internal;
  unsigned int helpParameters;
  unsigned int reducedEquations;
  unsigned int reserved;
  bool twelveVariables;  // whether the twelve-variable model can solve it
  std::function<QNT3DObject(Scene&, std::function<double()>&)> build;
};

Case const cases[] = {
    {"point on a curve", QNT3DGeomConstraint::CON_POINT_CURVE_COINCIDENCE, 1, 3, 7, true,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const curve = s.fixed(s.freeForm(Shape::circle, kOrigin, kX, kY));
       QNT3DObject const p = s.point({3.0, 0.5, 2.7});
       QNT3DObject const c = QNT3DCreateCoincidence(s.ctx, p, curve);
       error = [&s, p, curve, c] { return norm(add(s.triple(p, 0), s.at(curve, s.help(c, 1)[0]), -1.0)); };
       return c;
     }},
    {"fixed point on a free curve", QNT3DGeomConstraint::CON_POINT_CURVE_COINCIDENCE, 1, 3, 7, true,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const curve = s.freeForm(Shape::circle, kOrigin, kX, kY);
       Vec const start{3.0, 0.5, 2.7};
       QNT3DObject const p = s.fixed(s.point(start));
       QNT3DObject const c = QNT3DCreateCoincidence(s.ctx, p, curve);
       error = [&s, p, curve, c, start] {
         // The fixed point stays where it was given and the curve comes to it.
         return norm(add(s.triple(p, 0), start, -1.0)) + norm(add(start, s.at(curve, s.help(c, 1)[0]), -1.0));
       };
       return c;
     }},
    {"point on a plane surface", QNT3DGeomConstraint::CON_POINT_SURFACE_COINCIDENCE, 2, 3, 18, true,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const surface = s.fixed(s.freeForm(Shape::plane, kOrigin, kX, kY));
       QNT3DObject const p = s.point({1.0, 0.5, 2.6});
       QNT3DObject const c = QNT3DCreateCoincidence(s.ctx, p, surface);
       error = [&s, p, surface, c] {
         Vec const uv = s.help(c, 1);
         return norm(add(s.triple(p, 0), s.at(surface, uv[0], uv[1]), -1.0));
       };
       return c;
     }},
    {"point on a cylinder surface", QNT3DGeomConstraint::CON_POINT_SURFACE_COINCIDENCE, 2, 3, 18, true,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const surface = s.fixed(s.freeForm(Shape::cylinder, kOrigin, kX, kY));
       QNT3DObject const p = s.point({2.8, 0.9, 2.4});
       QNT3DObject const c = QNT3DCreateCoincidence(s.ctx, surface, p);
       error = [&s, p, surface, c] {
         Vec const uv = s.help(c, 0);
         Vec const q = s.triple(p, 0), axis = s.placed(surface, {0, 0, 0});
         // On the cylinder itself as well as at the parameters.
         double const radial = norm(cross(add(q, axis, -1.0), kZ)) - kRadius;
         return std::fabs(radial) + norm(add(q, s.at(surface, uv[0], uv[1]), -1.0));
       };
       return c;
     }},
    {"line through a curve", QNT3DGeomConstraint::CON_LINE_CURVE_TANGENCY, 1, 2, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const curve = s.fixed(s.freeForm(Shape::circle, kOrigin, kX, kY));
       Vec const q{3.0, 0.2, 2.5}, d{0.3, 1.0, 0.4};
       QNT3DObject const l = QNT3DCreateLine(s.ctx, q.data(), d.data());
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, l, curve);
       error = [&s, l, curve, c] { return s.offLine(l, s.at(curve, s.help(c, 1)[0])); };
       return c;
     }},
    {"plane tangent to a curve", QNT3DGeomConstraint::CON_PLANE_CURVE_TANGENCY, 1, 2, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const curve = s.fixed(s.freeForm(Shape::circle, kOrigin, kX, kY));
       Vec const q{3.0, 0.2, 2.5}, n{0.9, 0.2, 0.3};
       QNT3DObject const pl = QNT3DCreatePlane(s.ctx, q.data(), n.data());
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, curve, pl);
       error = [&s, pl, curve, c] {
         double const t = s.help(c, 0)[0];
         Vec const contact = s.at(curve, t), normal = unit(s.triple(pl, 3));
         return std::fabs(dot(add(contact, s.triple(pl, 0), -1.0), normal)) +
                std::fabs(dot(unit(s.tangent(curve, t)), normal));
       };
       return c;
     }},
    {"curve touching a circle", QNT3DGeomConstraint::CON_CURVE_CIRCLE_TANGENCY, 1, 2, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const curve = s.fixed(s.freeForm(Shape::circle, kOrigin, kX, kY));
       Vec const centre{4.2, -0.5, 2.3}, n{0.0, 0.3, 1.0};
       QNT3DObject const ci = QNT3DCreateCircle(s.ctx, centre.data(), n.data(), 1.0);
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, ci, curve);
       error = [&s, ci, curve, c] {
         Vec const contact = s.at(curve, s.help(c, 1)[0]);
         Vec const o = s.triple(ci, 0), n = unit(s.triple(ci, 3)), d = add(contact, o, -1.0);
         double const height = dot(d, n);
         return std::fabs(height) + std::fabs(norm(add(d, n, -height)) - s.param(ci, 6));
       };
       return c;
     }},
    {"plane tangent to a cylinder surface", QNT3DGeomConstraint::CON_PLANE_SURFACE_TANGENCY, 2, 3, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const surface = s.fixed(s.freeForm(Shape::cylinder, kOrigin, kX, kY));
       Vec const q{3.2, 0.0, 2.5}, n{1.0, 0.3, 0.05};
       QNT3DObject const pl = QNT3DCreatePlane(s.ctx, q.data(), n.data());
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, pl, surface);
       error = [&s, pl, surface, c] {
         Vec const uv = s.help(c, 1);
         Vec const contact = s.at(surface, uv[0], uv[1]), normal = unit(s.triple(pl, 3));
         return std::fabs(dot(add(contact, s.triple(pl, 0), -1.0), normal)) +
                sine(s.normal(surface, uv[0], uv[1]), normal);
       };
       return c;
     }},
    {"line tangent to a cylinder surface", QNT3DGeomConstraint::CON_LINE_SURFACE_TANGENCY, 2, 3, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const surface = s.fixed(s.freeForm(Shape::cylinder, kOrigin, kX, kY));
       Vec const q{3.0, 0.0, 2.5}, d{0.1, 0.2, 1.0};
       QNT3DObject const l = QNT3DCreateLine(s.ctx, q.data(), d.data());
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, surface, l);
       error = [&s, l, surface, c] {
         Vec const uv = s.help(c, 0);
         Vec const contact = s.at(surface, uv[0], uv[1]);
         return s.offLine(l, contact) + std::fabs(dot(unit(s.normal(surface, uv[0], uv[1])), unit(s.triple(l, 3))));
       };
       return c;
     }},
    {"cylinder on a plane surface", QNT3DGeomConstraint::CON_SURFACE_CYLINDER_TANGENCY, 2, 3, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const surface = s.fixed(s.freeForm(Shape::plane, kOrigin, kX, kY));
       Vec const p{1.0, 0.0, 4.1}, a{1.0, 0.2, 0.0};
       QNT3DObject const cy = QNT3DCreateCylinder(s.ctx, p.data(), a.data(), 1.5);
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, cy, surface);
       error = [&s, cy, surface, c] {
         Vec const uv = s.help(c, 1);
         Vec const contact = s.at(surface, uv[0], uv[1]), o = s.triple(cy, 0), axis = unit(s.triple(cy, 3));
         Vec const d = add(contact, o, -1.0), w = add(d, axis, -dot(d, axis));
         return std::fabs(norm(w) - s.param(cy, 6)) + sine(w, s.normal(surface, uv[0], uv[1]));
       };
       return c;
     }},
    {"curve touching a cylinder", QNT3DGeomConstraint::CON_CURVE_CYLINDER_TANGENCY, 1, 2, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const curve = s.fixed(s.freeForm(Shape::circle, kOrigin, kX, kY));
       Vec const p{3.7, -0.7, 0.0}, a{0.0, 0.1, 1.0};
       QNT3DObject const cy = QNT3DCreateCylinder(s.ctx, p.data(), a.data(), 1.0);
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, cy, curve);
       error = [&s, cy, curve, c] {
         double const t = s.help(c, 1)[0];
         Vec const d = add(s.at(curve, t), s.triple(cy, 0), -1.0), axis = unit(s.triple(cy, 3));
         Vec const w = add(d, axis, -dot(d, axis));
         return std::fabs(norm(w) - s.param(cy, 6)) + std::fabs(dot(unit(w), unit(s.tangent(curve, t))));
       };
       return c;
     }},
    {"two curves meeting", QNT3DGeomConstraint::CON_CURVE_CURVE_TANGENCY, 2, 3, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const fixedCurve = s.fixed(s.freeForm(Shape::circle, kOrigin, kX, kY));
       QNT3DObject const freeCurve = s.freeForm(Shape::circle, {4.6, -0.8, 2.3}, kX, kY);
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, fixedCurve, freeCurve);
       error = [&s, fixedCurve, freeCurve, c] {
         return norm(add(s.at(fixedCurve, s.help(c, 0)[0]), s.at(freeCurve, s.help(c, 1)[0]), -1.0));
       };
       return c;
     }},
    {"curve standing on a plane surface", QNT3DGeomConstraint::CON_CURVE_SURFACE_TANGENCY, 3, 4, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const surface = s.fixed(s.freeForm(Shape::plane, kOrigin, kX, kY));
       QNT3DObject const curve = s.freeForm(Shape::circle, {0.5, -1.0, 4.3}, kX, kZ);
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, surface, curve);
       error = [&s, surface, curve, c] {
         Vec const uv = s.help(c, 0);
         double const t = s.help(c, 1)[0];
         return norm(add(s.at(curve, t), s.at(surface, uv[0], uv[1]), -1.0)) +
                std::fabs(dot(unit(s.tangent(curve, t)), unit(s.normal(surface, uv[0], uv[1]))));
       };
       return c;
     }},
    {"circle inside a cylinder surface", QNT3DGeomConstraint::CON_SURFACE_CIRCLE_TANGENCY, 2, 3, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const surface = s.fixed(s.freeForm(Shape::cylinder, kOrigin, kX, kY));
       Vec const centre{1.1, -1.0, 3.0}, n{0.0, 0.0, 1.0};
       QNT3DObject const ci = QNT3DCreateCircle(s.ctx, centre.data(), n.data(), 1.5);
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, ci, surface);
       error = [&s, ci, surface, c] {
         Vec const uv = s.help(c, 1);
         Vec const o = s.triple(ci, 0), normal = unit(s.triple(ci, 3));
         Vec const d = add(s.at(surface, uv[0], uv[1]), o, -1.0);
         return std::fabs(dot(d, normal)) + std::fabs(norm(d) - s.param(ci, 6)) +
                std::fabs(dot(unit(s.normal(surface, uv[0], uv[1])), unit(cross(d, normal))));
       };
       return c;
     }},
    {"plane surface against a cylinder surface", QNT3DGeomConstraint::CON_SURFACE_SURFACE_TANGENCY, 4, 5, 0, false,
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const cylinder = s.fixed(s.freeForm(Shape::cylinder, kOrigin, kX, kY));
       QNT3DObject const plane = s.freeForm(Shape::plane, {2.9, -1.0, 2.0}, unit({0.1, 1.0, 0.0}), kZ);
       QNT3DObject const c = QNT3DCreateTangency(s.ctx, cylinder, plane);
       error = [&s, cylinder, plane, c] {
         Vec const a = s.help(c, 0), b = s.help(c, 1);
         return norm(add(s.at(cylinder, a[0], a[1]), s.at(plane, b[0], b[1]), -1.0)) +
                sine(s.normal(cylinder, a[0], a[1]), s.normal(plane, b[0], b[1]));
       };
       return c;
     }},
};

class FreeFormSolving : public ::testing::TestWithParam<Case> {};

// The context turns the caller-level constraint into the internal class of the pair, with its
// help parameters and the counts of both models.
TEST_P(FreeFormSolving, TheContextBuildsTheInternalConstraintWithItsCounts) {
  Case const& c = GetParam();
  Scene scene(kBoth);
  std::function<double()> error;
  ASSERT_NE(c.build(scene, error), 0u);
  QNT3DExtContextImp& context = *static_cast<QNT3DExtContextImp*>(scene.ctx);
  QNT3DGeometryExt external(context.getTolerances(), context.getContextOptions());
  ASSERT_TRUE(context.createGeometry(external, 1, 4, QNT3D_STATE_CHANGED));
  QNT3DGeometryCM internal(context.getTolerances(), context.getContextOptions());
  ASSERT_TRUE(external.getCMGeometry(internal, 0, 0));
  QNT3DGeomIntConstraint const* found = nullptr;
  for (unsigned int i = 0; i < internal.getNbOfConstraints(); ++i)
    if (internal.getConstraintInt(i) != nullptr && internal.getConstraintInt(i)->type() == c.internal)
      found = internal.getConstraintInt(i);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->getNbHelpParameters(), c.helpParameters);
  EXPECT_EQ(found->DOFRREqsNumber(context.getTolerances(), 0), c.reducedEquations);
  EXPECT_EQ(found->CMGetVarNum(false, context.getTolerances()), c.reserved);
  // Seeding puts a point onto its shape; every tangency still has its other object to move.
  if (c.reserved == 0) {
    EXPECT_GT(found->calcDiscrepancy(context.getTolerances()), 1.0);
  }
}

// Through the reduced model alone and through every model the constraint solves to its
// contact; the twelve-variable model alone solves the coincidences and refuses the tangencies.
TEST_P(FreeFormSolving, TheSolveReachesTheContact) {
  Case const& c = GetParam();
  for (Model const& model : {kBoth, kReduced, kTwelve}) {
    SCOPED_TRACE(model.name);
    Scene scene(model);
    std::function<double()> error;
    QNT3DObject const constraint = c.build(scene, error);
    ASSERT_NE(constraint, 0u);
    unsigned int const result = QNT3DApplyChanges(scene.ctx);
    if (model.branchMask == kTwelve.branchMask && !c.twelveVariables) {
      EXPECT_NE(result, 0u);
      continue;
    }
    EXPECT_EQ(result, 0u);
    if (result != 0u) continue;
    EXPECT_LT(error(), 10 * kLinear);
    EXPECT_EQ(QNT3DGetObjectState(scene.ctx, constraint) & 2u, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeFormSolving, ::testing::ValuesIn(cases),
                         [](::testing::TestParamInfo<Case> const& info) {
                           std::string name;
                           for (char const* ch = info.param.name; *ch; ++ch)
                             if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                           return name;
                         });

}  // namespace

namespace {

// A curve or surface touching a sphere is measured but has no equations in any model: a
// violated one makes the solve fail rather than report a contact it never reached.
TEST(FreeFormSphereTangency, AViolatedTangencyFailsTheSolveInEveryModel) {
  for (Shape const shape : {Shape::circle, Shape::plane}) {
    for (Model const& model : {kBoth, kReduced, kTwelve}) {
      SCOPED_TRACE(model.name);
      Scene scene(model);
      QNT3DObject const shapeRecord = scene.fixed(scene.freeForm(shape, kOrigin, kX, kY));
      Vec const centre{0.7, -0.4, 6.0};
      QNT3DObject const sphere = QNT3DCreateSphere(scene.ctx, centre.data(), 1.0);
      QNT3DObject const c = QNT3DCreateTangency(scene.ctx, sphere, shapeRecord);
      ASSERT_NE(c, 0u);
      EXPECT_NE(QNT3DApplyChanges(scene.ctx), 0u);
    }
  }
}

}  // namespace

namespace {

// A caller's callback that gives its bounds but no usable value: declined, NaN or infinite.
enum class Answer { declined, nan, infinite };

struct BadShapes {
  Shapes shapes;
  Answer answer = Answer::declined;
};

int evaluateBadly(void* context, unsigned int handle, int request, void* data, void* user) {
  BadShapes const& bad = *static_cast<BadShapes const*>(user);
  int const result = evaluate(context, handle, request, data, const_cast<Shapes*>(&bad.shapes));
  if (request == 13 || request == 42 || result != 0) return result;
  if (bad.answer == Answer::declined) return 1;
  int const count = request == 0 ? 12 : request == 17 ? 24 : 1;
  double* out = static_cast<double*>(static_cast<void**>(data)[1]);
  for (int k = 0; k < count; ++k) out[k] = bad.answer == Answer::nan ? std::nan("") : HUGE_VAL;
  return 0;
}

struct BadAnswerCase {
  char const* name;
  Shape shape;
  Answer answer;
};

// A shape that cannot be evaluated cannot have a point put on it: the solve fails and the
// point stays where it was.
TEST(FreeFormBadAnswers, ASolveOnAShapeWithoutValuesFailsAndMovesNothing) {
  BadAnswerCase const cases[] = {
      {"curve, declined", Shape::circle, Answer::declined}, {"curve, NaN", Shape::circle, Answer::nan},
      {"curve, infinite", Shape::circle, Answer::infinite}, {"surface, declined", Shape::plane, Answer::declined},
      {"surface, NaN", Shape::plane, Answer::nan},          {"surface, infinite", Shape::cylinder, Answer::infinite},
  };
  for (BadAnswerCase const& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene(kBoth);
    BadShapes bad;
    bad.answer = c.answer;
    scene.ctx->setCB(evaluateBadly, &bad);
    QNT3DObject const shape = scene.fixed(scene.freeForm(c.shape, kOrigin, kX, kY));
    bad.shapes.kinds = scene.shapes.kinds;
    Vec const start{3.0, 0.5, 2.7};
    QNT3DObject const p = scene.point(start);
    ASSERT_NE(QNT3DCreateCoincidence(scene.ctx, p, shape), 0u);
    EXPECT_NE(QNT3DApplyChanges(scene.ctx), 0u);
    Vec const after = scene.triple(p, 0);
    EXPECT_EQ(std::memcmp(after.data(), start.data(), sizeof start), 0);
  }
}

// Good answers until armed, then the bad ones.
struct ArmedShapes {
  BadShapes bad;
  bool armed = false;
};

int evaluateWhenArmed(void* context, unsigned int handle, int request, void* data, void* user) {
  ArmedShapes& a = *static_cast<ArmedShapes*>(user);
  if (a.armed) return evaluateBadly(context, handle, request, data, &a.bad);
  return evaluate(context, handle, request, data, &a.bad.shapes);
}

// A shape dragged while its callback gives no usable value cannot take the point on it along:
// the move fails and every parameter stays to the bit.
TEST(FreeFormBadAnswers, AMoveOfAShapeWithoutValuesFailsAndMovesNothing) {
  BadAnswerCase const cases[] = {
      {"cylinder, declined", Shape::cylinder, Answer::declined}, {"cylinder, NaN", Shape::cylinder, Answer::nan},
      {"cylinder, infinite", Shape::cylinder, Answer::infinite}, {"curve, declined", Shape::circle, Answer::declined},
      {"curve, NaN", Shape::circle, Answer::nan},                {"plane, infinite", Shape::plane, Answer::infinite},
  };
  double const a = 0.3;
  double const turn[3][3] = {{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}};
  double const shift[3] = {0.5, 0.2, 0.0};
  for (BadAnswerCase const& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene(kBoth);
    ArmedShapes armed;
    armed.bad.answer = c.answer;
    scene.ctx->setCB(evaluateWhenArmed, &armed);
    QNT3DObject const shape = scene.freeForm(c.shape, kOrigin, kX, kY);
    armed.bad.shapes.kinds = scene.shapes.kinds;
    QNT3DObject const p = scene.point({3.0, 0.5, 2.7});
    ASSERT_NE(QNT3DCreateCoincidence(scene.ctx, p, shape), 0u);
    ASSERT_EQ(QNT3DApplyChanges(scene.ctx), 0u);
    std::array<double, 12> before;
    for (unsigned int i = 0; i < 9; ++i) before[i] = scene.param(shape, i);
    for (unsigned int i = 0; i < 3; ++i) before[9 + i] = scene.param(p, i);
    armed.armed = true;
    EXPECT_NE(QNT3DMoveRotate(scene.ctx, 1, &shape, turn, shift), 0u);
    armed.armed = false;
    std::array<double, 12> after;
    for (unsigned int i = 0; i < 9; ++i) after[i] = scene.param(shape, i);
    for (unsigned int i = 0; i < 3; ++i) after[9 + i] = scene.param(p, i);
    EXPECT_EQ(std::memcmp(after.data(), before.data(), sizeof before), 0);
  }
}

}  // namespace

namespace {

// A curve or surface whose frame directions give no motion (a null one, one shorter than the
// linear tolerance, or two equal ones) is refused by every creator: kept, it would fail the
// build of every later solve.
TEST(FreeFormFrames, AFrameWithoutAMotionIsRefusedAndLaterSolvesStillRun) {
  struct FrameCase {
    char const* name;
    Vec x, y;
  };
  FrameCase const cases[] = {
      {"equal directions", kX, kX},
      {"null first direction", {0.0, 0.0, 0.0}, kY},
      {"null second direction", kX, {0.0, 0.0, 0.0}},
      {"first direction below the linear tolerance", {kLinear / 10, 0.0, 0.0}, kY},
  };
  Vec const sweep{0.0, 0.0, 1.0};
  for (FrameCase const& c : cases) {
    for (int creator = 0; creator < 4; ++creator) {
      SCOPED_TRACE(std::string(c.name) + ", creator " + std::to_string(creator));
      Scene scene(kBoth);
      double const frame[9] = {kOrigin[0], kOrigin[1], kOrigin[2], c.x[0], c.x[1], c.x[2], c.y[0], c.y[1], c.y[2]};
      QNT3DObject h = 0;
      if (creator == 0) h = QNT3DCreateCurve(scene.ctx, kOrigin.data(), c.x.data(), c.y.data());
      if (creator == 1) h = QNT3DCreateSurface(scene.ctx, kOrigin.data(), c.x.data(), c.y.data());
      if (creator == 2) h = QNT3DCreateSweptSurface(scene.ctx, kOrigin.data(), c.x.data(), c.y.data(), sweep.data());
      if (creator == 3) h = QNT3DCreateObject(scene.ctx, 0x8, 0, 0, 9, frame, 0, nullptr, 0, nullptr);
      EXPECT_EQ(h, 0u);
      QNT3DObject const p = scene.point({1.0, 2.0, 3.0});
      ASSERT_NE(p, 0u);
      // The own creators leave the refused slot to the next creation.
      if (creator < 3) {
        EXPECT_EQ(p, 1u);
      }
      EXPECT_EQ(QNT3DApplyChanges(scene.ctx), 0u);
    }
  }
}

}  // namespace

namespace {

// A callback that starts an apply of its own context on its first evaluation.
struct ReenteringShapes {
  Shapes shapes;
  QNT3DContext ctx = nullptr;
  bool entered = false;
  unsigned int innerResult = 0;
};

int evaluateReentering(void* context, unsigned int handle, int request, void* data, void* user) {
  ReenteringShapes& r = *static_cast<ReenteringShapes*>(user);
  if (!r.entered && request != 13 && request != 42) {
    r.entered = true;
    r.innerResult = QNT3DApplyChanges(r.ctx);
  }
  return evaluate(context, handle, request, data, &r.shapes);
}

// An apply started from a callback is refused; the apply that made the call still solves to
// its contacts.
TEST(FreeFormReentry, AnApplyFromACallbackIsRefusedAndTheOuterOneHolds) {
  for (Shape const shape : {Shape::circle, Shape::plane}) {
    SCOPED_TRACE(shape == Shape::circle ? "curve" : "surface");
    Scene scene(kBoth);
    ReenteringShapes reentering;
    reentering.ctx = scene.ctx;
    scene.ctx->setCB(evaluateReentering, &reentering);
    QNT3DObject const f = scene.freeForm(shape, kOrigin, kX, kY);
    reentering.shapes.kinds = scene.shapes.kinds;
    // The shape moves to the fixed point: a second write-back would move it again.
    QNT3DObject const p = scene.fixed(scene.point({3.0, 0.5, 2.7}));
    QNT3DObject const c = QNT3DCreateCoincidence(scene.ctx, p, f);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(QNT3DApplyChanges(scene.ctx), 0u);
    EXPECT_TRUE(reentering.entered);
    EXPECT_NE(reentering.innerResult, 0u);
    Vec const parameters = scene.help(c, 1);
    EXPECT_LT(norm(add(scene.triple(p, 0), scene.at(f, parameters[0], parameters[1]), -1.0)), 10 * kLinear);
  }
}

}  // namespace

namespace {

// A callback that, once armed, edits a record of its own context on its first evaluation.
struct EditingShapes {
  Shapes shapes;
  QNT3DContext ctx = nullptr;
  QNT3DObject edited = 0;
  bool armed = false;
};

int evaluateEditing(void* context, unsigned int handle, int request, void* data, void* user) {
  EditingShapes& e = *static_cast<EditingShapes*>(user);
  if (e.armed && request != 13 && request != 42) {
    e.armed = false;
    QNT3DModifyObjectParamValue(e.ctx, e.edited, 0, 5.0);
  }
  return evaluate(context, handle, request, data, &e.shapes);
}

// A shape edited from its callback under a move or an apply is not the one that was solved:
// nothing is written, and the point stays where it was; the edit is the caller's and stays.
TEST(FreeFormReentry, AnEditFromACallbackUnderAMoveOrAnApplyIsNotWrittenOver) {
  for (bool const byApply : {false, true})
    for (Shape const shape : {Shape::circle, Shape::cylinder}) {
      SCOPED_TRACE(std::string(byApply ? "apply, " : "move, ") + (shape == Shape::circle ? "curve" : "surface"));
      Scene scene(kBoth);
      EditingShapes editing;
      editing.ctx = scene.ctx;
      scene.ctx->setCB(evaluateEditing, &editing);
      QNT3DObject const f = scene.freeForm(shape, kOrigin, kX, kY);
      editing.shapes.kinds = scene.shapes.kinds;
      QNT3DObject const p = scene.point({3.0, 0.5, 2.7});
      ASSERT_NE(QNT3DCreateCoincidence(scene.ctx, p, f), 0u);
      ASSERT_EQ(QNT3DApplyChanges(scene.ctx), 0u);
      // An apply needs something to solve: the point taken off the shape.
      if (byApply) {
        ASSERT_EQ(QNT3DModifyObjectParamValue(scene.ctx, p, 0, 4.0), 0u);
      }
      Vec const before = scene.triple(p, 0);
      editing.edited = f;
      editing.armed = true;
      double const turn[3][3] = {{std::cos(0.3), -std::sin(0.3), 0}, {std::sin(0.3), std::cos(0.3), 0}, {0, 0, 1}};
      double const shift[3] = {0.2, 0.1, 0.4};
      EXPECT_NE(byApply ? QNT3DApplyChanges(scene.ctx) : QNT3DMoveRotate(scene.ctx, 1, &f, turn, shift), 0u);
      EXPECT_FALSE(editing.armed);
      EXPECT_EQ(scene.param(f, 0), 5.0);
      Vec const after = scene.triple(p, 0);
      EXPECT_EQ(std::memcmp(after.data(), before.data(), sizeof before), 0);
    }
}

}  // namespace
