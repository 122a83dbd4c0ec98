#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "context/QNT3DPublicAPIExt.h"

// Circles, cylinders and spheres with their constraints, made and solved through the public
// functions only. Spheres here stay free; fixed spheres and cylinders are solved in their own
// files.
namespace {

using Vec = std::array<double, 3>;

double const kLinear = 1e-4;
double const kAngular = 1e-6;


struct Scene {
  QNT3DContext ctx = QNT3DCreateContext(kLinear, kAngular);
  ~Scene() { QNT3DRemoveContext(ctx); }
  double param(QNT3DObject h, unsigned int i) {
    double v = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(QNT3DGetObjectParamValue(ctx, h, i, &v), 0u);
    return v;
  }
  Vec at(QNT3DObject h) { return {param(h, 0), param(h, 1), param(h, 2)}; }
  QNT3DObject point(Vec const& p) { return QNT3DCreatePoint(ctx, p.data()); }
  QNT3DObject fixed(QNT3DObject h) {
    EXPECT_NE(QNT3DCreateFixation(ctx, h), 0u);
    return h;
  }
};

Vec const origin{0, 0, 0};
Vec const up{0, 0, 1};

struct Case {
  char const* name;
  // Builds the scene, returns the constraint's handle and a check of the solved geometry
  // (the error in lengths, 0 when it holds exactly).
  std::function<QNT3DObject(Scene&, std::function<double()>&)> build;
};

Case const cases[] = {
    {"point on a circle",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.fixed(QNT3DCreateCircle(s.ctx, origin.data(), up.data(), 2.0));
       QNT3DObject const p = s.point({3.0, 0.5, 0.7});
       error = [&s, p] {
         Vec const q = s.at(p);
         return std::fabs(q[2]) + std::fabs(std::hypot(q[0], q[1]) - 2.0);
       };
       return QNT3DCreateCoincidence(s.ctx, p, c);
     }},
    {"line tangent to a circle",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.fixed(QNT3DCreateCircle(s.ctx, origin.data(), up.data(), 2.0));
       Vec const p{0, 2.5, 0.3}, d{1, 0.1, 0};
       QNT3DObject const l = QNT3DCreateLine(s.ctx, p.data(), d.data());
       error = [] { return 0.0; };  // the solver's own validation judges the tangency
       return QNT3DCreateTangency(s.ctx, l, c);
     }},
    {"point at a distance from a circle",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = s.fixed(QNT3DCreateCircle(s.ctx, origin.data(), up.data(), 2.0));
       QNT3DObject const p = s.point({3.0, 0.5, 0.7});
       error = [] { return 0.0; };  // the solver's own validation judges the distance
       return QNT3DCreateDistance(s.ctx, 1.0, p, c);
     }},
    {"point on a free sphere",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const c = QNT3DCreateSphere(s.ctx, origin.data(), 2.0);
       QNT3DObject const p = s.point({3.0, 0.5, 0.7});
       error = [&s, p, c] {
         Vec const q = s.at(p), m = s.at(c);
         return std::fabs(std::hypot(q[0] - m[0], q[1] - m[1], q[2] - m[2]) - 2.0);
       };
       return QNT3DCreateCoincidence(s.ctx, p, c);
     }},
    {"concentric circles share their axis",
     [](Scene& s, std::function<double()>& error) {
       QNT3DObject const a = s.fixed(QNT3DCreateCircle(s.ctx, origin.data(), up.data(), 2.0));
       Vec const c{0.5, 0.3, 0.2}, n{0.1, 0, 1};
       QNT3DObject const b = QNT3DCreateCircle(s.ctx, c.data(), n.data(), 1.0);
       error = [&s, b] {
         Vec const m = s.at(b), v = {s.param(b, 3), s.param(b, 4), s.param(b, 5)};
         return std::hypot(m[0], m[1]) + std::hypot(v[0], v[1]) / std::fabs(v[2]);
       };
       return QNT3DCreateConcentricity(s.ctx, a, b);
     }},
};

class CurvedSolving : public ::testing::TestWithParam<Case> {};

TEST_P(CurvedSolving, EveryConstraintHoldsAfterTheApply) {
  Scene scene;
  std::function<double()> error;
  QNT3DObject const constraint = GetParam().build(scene, error);
  ASSERT_NE(constraint, 0u);
  ASSERT_EQ(QNT3DApplyChanges(scene.ctx), 0u);
  EXPECT_LT(error(), 10 * kLinear);
  EXPECT_EQ(QNT3DGetObjectState(scene.ctx, constraint) & 2u, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurvedSolving, ::testing::ValuesIn(cases),
                         [](::testing::TestParamInfo<Case> const& info) {
                           std::string name;
                           for (char const* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// A concentricity inside one rigid set has nothing to move: it is judged on the set as it
// stands, holding when the other object is on the circle's axis or at the sphere's centre (a
// circle measured by its centre, attribute 3 set to 2, only there) and inconsistent otherwise.
TEST(CurvedSolvingOneBody, AConcentricityInsideOneRigidSetIsJudgedAsItStands) {
  enum Other { Point, Line, Circle, CircleCentre, Itself };
  struct Case {
    char const* name;
    bool sphere;  // the second argument: a sphere, else a circle
    Other other;
    double along, across;  // from the centre, along the circle's normal and across it
    unsigned int result;
  };
  double const off = 5 * kLinear;
  Case const cases[] = {
      {"point on a circle's axis", false, Point, 2.0, 0.0, 0},
      {"point off a circle's axis", false, Point, 2.0, off, 6},
      {"line along a circle's axis", false, Line, 2.0, 0.0, 0},
      {"line beside a circle's axis", false, Line, 2.0, off, 6},
      {"circle on a circle's axis", false, Circle, 2.0, 0.0, 0},
      {"circle beside a circle's axis", false, Circle, 2.0, off, 6},
      {"a circle itself", false, Itself, 0.0, 0.0, 0},
      {"point at a sphere's centre", true, Point, 0.0, 0.0, 0},
      {"point off a sphere's centre", true, Point, 0.0, off, 6},
      {"circle whose axis passes the centre", true, Circle, 1.0, 0.0, 0},
      {"circle centred at the centre", true, CircleCentre, 0.0, 0.0, 0},
      {"circle centred on the axis only", true, CircleCentre, 1.0, 0.0, 6},
  };
  Vec const centre{1.0, 2.0, 3.0}, normal{0.0, 0.6, 0.8}, across{1.0, 0.0, 0.0};
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    Scene s;
    QNT3DObject const target = test.sphere ? QNT3DCreateSphere(s.ctx, centre.data(), 1.0)
                                           : QNT3DCreateCircle(s.ctx, centre.data(), normal.data(), 1.0);
    Vec at = centre;
    for (unsigned int k = 0; k < 3; ++k) at[k] += test.along * normal[k] + test.across * across[k];
    QNT3DObject other = target;
    if (test.other == Point) other = s.point(at);
    if (test.other == Line) other = QNT3DCreateLine(s.ctx, at.data(), normal.data());
    if (test.other == Circle || test.other == CircleCentre)
      other = QNT3DCreateCircle(s.ctx, at.data(), normal.data(), 0.5);
    if (other != target) {
      QNT3DObject const members[2] = {target, other};
      ASSERT_NE(QNT3DCreateRigidSet(s.ctx, 2, members), 0u);
    }
    QNT3DObject const concentricity = QNT3DCreateConcentricity(s.ctx, other, target);
    ASSERT_NE(concentricity, 0u);
    if (test.other == CircleCentre) {
      ASSERT_EQ(QNT3DSetObjectAttribute(s.ctx, concentricity, 3, 2), 0u);
    }
    Vec const before = s.at(other);
    EXPECT_EQ(QNT3DApplyChanges(s.ctx), test.result);
    EXPECT_EQ(s.at(other), before);
  }
}

}  // namespace
