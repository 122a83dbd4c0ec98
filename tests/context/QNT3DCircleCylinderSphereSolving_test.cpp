#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "context/QNT3DPublicAPIExt.h"

// A circle with a cylinder or a sphere, made, constrained and solved through the public
// functions only. The circle is held by a fixation; the cylinder or sphere moves to meet it.
namespace {

using Vec = std::array<double, 3>;

double const kLinear = 1e-4;
double const kAngular = 1e-6;
double const kPi = 3.14159265358979323846;

Vec operator-(Vec const& a, Vec const& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec operator*(double k, Vec const& a) { return {k * a[0], k * a[1], k * a[2]}; }
double dot(Vec const& a, Vec const& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec cross(Vec const& a, Vec const& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double norm(Vec const& a) { return std::sqrt(dot(a, a)); }
Vec unit(Vec const& a) { return (1.0 / norm(a)) * a; }

// Interface codes of the constraint attributes: the circle's side of the surface (attribute
// 1, '+' is 1) and the measure modes of the two arguments (attributes 3 and 4: 0 the axis or
// centre, 1 the object itself, 2 the circle's centre).
constexpr QNT3DInt kCircleSide = 1, kCircleMode = 3, kOtherMode = 4;
constexpr QNT3DInt kOutside = 1, kInside = 2, kItself = 1, kCentre = 2;

struct Scene {
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);
  ~Scene() { QNT3DRemoveContext(ctx); }
  double param(QNT3DObject h, unsigned int i) {
    double v = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(QNT3DGetObjectParamValue(ctx, h, i, &v), 0u);
    return v;
  }
  Vec point(QNT3DObject h) { return {param(h, 0), param(h, 1), param(h, 2)}; }
  Vec vector(QNT3DObject h) { return unit({param(h, 3), param(h, 4), param(h, 5)}); }
  // The fixed circle about the origin in the z = 0 plane.
  QNT3DObject circle(double r) {
    Vec const c{0, 0, 0}, n{0, 0, 1};
    QNT3DObject const h = QNT3DCreateCircle(ctx, c.data(), n.data(), r);
    EXPECT_NE(QNT3DCreateFixation(ctx, h), 0u);
    return h;
  }
  void attribute(QNT3DObject constraint, QNT3DInt number, QNT3DInt value) {
    EXPECT_EQ(QNT3DSetObjectAttribute(ctx, constraint, number, value), 0u) << number;
  }
};

double axisDistance(Vec const& x, Vec const& p, Vec const& a) { return norm(cross(x - p, a)); }

// The smallest or largest value of f over the fixed circle's points, finely spaced.
template <class F>
double overCircle(double r, bool largest, F f) {
  double best = largest ? -1e300 : 1e300;
  for (int i = 0; i < 7200; ++i) {
    double const a = 2.0 * kPi * i / 7200;
    double const v = f(Vec{r * std::cos(a), r * std::sin(a), 0.0});
    best = largest ? std::max(best, v) : std::min(best, v);
  }
  return best;
}

// How near the fixed circle of radius r comes to the sphere's surface from outside.
double gapToSphere(Scene& s, QNT3DObject sphere, double r) {
  Vec const C = s.point(sphere);
  return overCircle(r, false, [&](Vec const& x) { return norm(x - C); }) - s.param(sphere, 3);
}

// How near the fixed circle of radius r comes to the cylinder's surface from outside.
double gapToCylinder(Scene& s, QNT3DObject cylinder, double r) {
  Vec const q = s.point(cylinder), u = s.vector(cylinder);
  return overCircle(r, false, [&](Vec const& x) { return axisDistance(x, q, u); }) - s.param(cylinder, 6);
}

struct Case {
  char const* name;
  // Builds the scene and returns the constraint's handle; sets the check of the solved
  // geometry (its error in lengths, 0 when it holds exactly).
  std::function<QNT3DObject(Scene&, std::function<double()>&)> build;
};

Case const cases[] = {
    // A circle of radius 3 on a sphere of radius 5: the sphere's centre 4 from the circle's
    // along the circle's axis.
    {"circle on a sphere",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(3.0);
       Vec const start{0.5, 0.3, 3.2};
       QNT3DObject const sp = QNT3DCreateSphere(s.ctx, start.data(), 5.0);
       error = [&s, sp] {
         Vec const C = s.point(sp);
         return std::fabs(std::fabs(C[2]) - 4.0) + std::hypot(C[0], C[1]);
       };
       return QNT3DCreateCoincidence(s.ctx, c, sp);
     }},
    {"circle on a cylinder",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(2.0);
       Vec const p{0.4, -0.3, 1.0}, a{0.1, 0.05, 1.0};
       QNT3DObject const cy = QNT3DCreateCylinder(s.ctx, p.data(), a.data(), 2.0);
       error = [&s, cy] {
         Vec const a = s.vector(cy);
         return axisDistance({0, 0, 0}, s.point(cy), a) + std::hypot(a[0], a[1]);
       };
       return QNT3DCreateCoincidence(s.ctx, c, cy);
     }},
    {"circle touching a sphere",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(2.0);
       Vec const start{3.5, 0.4, 0.8};
       QNT3DObject const sp = QNT3DCreateSphere(s.ctx, start.data(), 1.5);
       error = [&s, sp] { return std::fabs(gapToSphere(s, sp, 2.0)); };
       return QNT3DCreateTangency(s.ctx, c, sp);
     }},
    // Outside the cylinder, every circle point stays off the surface and one reaches it.
    {"circle touching a cylinder",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(2.0);
       Vec const p{4.0, 0.3, 0.0}, a{0.0, 0.1, 1.0};
       QNT3DObject const cy = QNT3DCreateCylinder(s.ctx, p.data(), a.data(), 1.5);
       error = [&s, cy] { return std::fabs(gapToCylinder(s, cy, 2.0)); };
       return QNT3DCreateTangency(s.ctx, c, cy);
     }},
    {"circle's centre at a distance from a cylinder's axis",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(2.0);
       Vec const p{4.0, 0.3, 0.0}, a{0.0, 0.1, 1.0};
       QNT3DObject const cy = QNT3DCreateCylinder(s.ctx, p.data(), a.data(), 1.5);
       error = [&s, cy] { return std::fabs(axisDistance({0, 0, 0}, s.point(cy), s.vector(cy)) - 3.0); };
       QNT3DObject const d = QNT3DCreateDistance(s.ctx, 3.0, c, cy);
       s.attribute(d, kCircleMode, kCentre);
       return d;
     }},
    {"circle at a distance outside a cylinder",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(2.0);
       Vec const p{4.5, 0.3, 0.0}, a{0.0, 0.0, 1.0};
       QNT3DObject const cy = QNT3DCreateCylinder(s.ctx, p.data(), a.data(), 1.5);
       error = [&s, cy] { return std::fabs(gapToCylinder(s, cy, 2.0) - 0.5); };
       QNT3DObject const d = QNT3DCreateDistance(s.ctx, 0.5, c, cy);
       s.attribute(d, kCircleMode, kItself);
       s.attribute(d, kOtherMode, kItself);
       s.attribute(d, kCircleSide, kOutside);
       return d;
     }},
    // Inside, the circle's point farthest from the axis comes nearest to the surface.
    {"circle at a distance inside a cylinder",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(1.0);
       Vec const p{0.4, 0.3, 0.0}, a{0.0, 0.1, 1.0};
       QNT3DObject const cy = QNT3DCreateCylinder(s.ctx, p.data(), a.data(), 4.0);
       error = [&s, cy] {
         Vec const q = s.point(cy), u = s.vector(cy);
         double const farthest = overCircle(1.0, true, [&](Vec const& x) { return axisDistance(x, q, u); });
         return std::fabs(s.param(cy, 6) - farthest - 1.5);
       };
       QNT3DObject const d = QNT3DCreateDistance(s.ctx, 1.5, c, cy);
       s.attribute(d, kCircleMode, kItself);
       s.attribute(d, kOtherMode, kItself);
       s.attribute(d, kCircleSide, kInside);
       return d;
     }},
    {"sphere's centre at a distance from a circle's axis",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(2.0);
       Vec const start{3.5, 0.4, 0.8};
       QNT3DObject const sp = QNT3DCreateSphere(s.ctx, start.data(), 1.5);
       error = [&s, sp] { return std::fabs(std::hypot(s.point(sp)[0], s.point(sp)[1]) - 2.5); };
       return QNT3DCreateDistance(s.ctx, 2.5, c, sp);
     }},
    {"circle at a distance outside a sphere",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(2.0);
       Vec const start{4.5, 0.4, 0.8};
       QNT3DObject const sp = QNT3DCreateSphere(s.ctx, start.data(), 1.5);
       error = [&s, sp] { return std::fabs(gapToSphere(s, sp, 2.0) - 1.0); };
       QNT3DObject const d = QNT3DCreateDistance(s.ctx, 1.0, c, sp);
       s.attribute(d, kCircleMode, kItself);
       s.attribute(d, kOtherMode, kItself);
       return d;
     }},
    // Across the surface the far point lies nearer to it, but a distance larger than the
    // circle's radius cannot be held there: the near point is measured instead.
    {"circle across a sphere moved out to a distance larger than its radius",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(2.0);
       Vec const start{1.5, 0.2, 0.3};
       QNT3DObject const sp = QNT3DCreateSphere(s.ctx, start.data(), 3.2);
       error = [&s, sp] { return std::fabs(gapToSphere(s, sp, 2.0) - 2.5); };
       QNT3DObject const d = QNT3DCreateDistance(s.ctx, 2.5, c, sp);
       s.attribute(d, kCircleMode, kItself);
       s.attribute(d, kOtherMode, kItself);
       s.attribute(d, kCircleSide, kOutside);
       return d;
     }},
    {"circle at a distance inside a sphere",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.circle(2.0);
       Vec const start{0.7, 0.4, 0.8};
       QNT3DObject const sp = QNT3DCreateSphere(s.ctx, start.data(), 5.0);
       // Inside, the circle's point farthest from the centre comes nearest to the surface.
       error = [&s, sp] {
         Vec const C = s.point(sp);
         return std::fabs(5.0 - overCircle(2.0, true, [&](Vec const& x) { return norm(x - C); }) - 2.0);
       };
       QNT3DObject const d = QNT3DCreateDistance(s.ctx, 2.0, c, sp);
       s.attribute(d, kCircleMode, kItself);
       s.attribute(d, kOtherMode, kItself);
       return d;
     }},
};

void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

class CircleCylinderSphereSolving : public ::testing::TestWithParam<Case> {};

TEST_P(CircleCylinderSphereSolving, TheConstraintHoldsAfterTheApply) {
  Scene scene;
  std::function<double()> error;
  QNT3DObject const constraint = GetParam().build(scene, error);
  ASSERT_NE(constraint, 0u);
  double const before = error();
  ASSERT_EQ(QNT3DApplyChanges(scene.ctx), 0u);
  EXPECT_GT(before, 10 * kLinear) << "the start must not hold already";
  EXPECT_LT(error(), 10 * kLinear);
  EXPECT_EQ(QNT3DGetObjectState(scene.ctx, constraint) & 2u, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CircleCylinderSphereSolving, ::testing::ValuesIn(cases),
                         [](::testing::TestParamInfo<Case> const& info) {
                           std::string name;
                           for (char const* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// A fixed variable carries the distance of a circle outside a sphere, measured at its near
// point: no inequality pulls the far point in, so the sphere need not sit on the circle's axis.
TEST(CircleCylinderSphereVariables, AFixedVariableCarriesTheCircleSphereDistance) {
  Scene s;
  QNT3DObject const c = s.circle(2.0);
  Vec const start{4.5, 0.4, 0.8};
  QNT3DObject const sp = QNT3DCreateSphere(s.ctx, start.data(), 1.5);
  QNT3DObject const d = QNT3DCreateDistance(s.ctx, 9.0, c, sp);
  s.attribute(d, kCircleMode, kItself);
  s.attribute(d, kOtherMode, kItself);
  s.attribute(d, kCircleSide, kOutside);
  QNT3DVariable const gap = QNT3DCreateVariable(s.ctx, 1.25);
  ASSERT_EQ(QNT3DFixVariable(s.ctx, gap, 1), 0u);
  ASSERT_EQ(QNT3DSetConstraintParameter(s.ctx, d, gap), 0u);
  ASSERT_EQ(QNT3DApplyChanges(s.ctx), 0u);
  EXPECT_NEAR(gapToSphere(s, sp, 2.0), 1.25, 10 * kLinear);
  EXPECT_GT(std::hypot(s.point(sp)[0], s.point(sp)[1]), 1.0) << "the sphere stays off the circle's axis";
}

// The caller's help point on the circle says where the contact with the cylinder lies.
TEST(CircleCylinderSphereHelpPoints, TheContactLiesAtTheCallersHelpPoint) {
  Scene s;
  QNT3DObject const c = s.circle(2.0);
  Vec const p{4.0, 0.3, 0.0}, a{0.0, 0.0, 1.0};
  QNT3DObject const cy = QNT3DCreateCylinder(s.ctx, p.data(), a.data(), 1.5);
  QNT3DObject const t = QNT3DCreateTangency(s.ctx, c, cy);
  Vec const help{1.9, 0.6, 0.0};
  ASSERT_EQ(QNT3DModifyHelpPoint(s.ctx, t, 0, help.data()), 0u);
  ASSERT_EQ(QNT3DApplyChanges(s.ctx), 0u);
  EXPECT_NEAR(gapToCylinder(s, cy, 2.0), 0.0, 10 * kLinear);
  // The axis lies beyond the contact on the help point's side.
  Vec const axisPoint = s.point(cy);
  EXPECT_NEAR(std::hypot(axisPoint[0], axisPoint[1]), 3.5, 10 * kLinear);
  EXPECT_GT(dot(axisPoint, help), 0.0);
}

}  // namespace
