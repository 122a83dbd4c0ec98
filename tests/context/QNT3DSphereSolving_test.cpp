/*
 * Solves small sphere scenes and measures how far each result is from the geometry its constraint
 * asks for. A table entry builds a scene in a new context and returns a closure; the parameterized
 * test applies the changes and only then calls the closure, whose error must stay below ten linear
 * tolerances. The closures keep the scene by reference and the handles by value, so the scene has
 * to outlive them. A separate test joins spheres that cannot agree, expects 6 from the apply and
 * compares the free sphere's centre with its start.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "context/QNT3DPublicAPIExt.h"

// Spheres with their constraints, made and solved through the public functions only. Fixing a
// sphere makes it coincide with a fixed copy of itself, so a fixed sphere takes the sphere-sphere
// coincidence with it into every solve.
namespace {

using SphVec = std::array<double, 3>;

double const kSphLinear = 1e-4;
double const kSphAngular = 1e-6;

// The constraint attributes of the public interface: sides of the two arguments (number 1 for
// the first argument, 0 for the second), their measure modes (1 at the surface, 0 at the
// centre), and the sphere's radius mode.
constexpr QNT3DInt kSide0 = 1, kSide1 = 0, kMode0 = 3, kMode1 = 4, kRadiusMode = 5;
constexpr QNT3DInt kPlus = 1, kMinus = 2, kSurface = 1;

// Owns one context for the life of a scene. It is passed by reference, because the destructor of a
// copy would remove the same context a second time.
struct SphereScene {
  QNT3DContext ctx = QNT3DCreateContext(kSphLinear, kSphAngular);
  ~SphereScene() { QNT3DRemoveContext(ctx); }
  double param(QNT3DObject h, unsigned int i) {
    // Starting from NaN keeps a failed read visible: if nothing is written, the NaN passes into
    // the error sum, and a comparison such as NaN < 1e-3 is false.
    double v = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(QNT3DGetObjectParamValue(ctx, h, i, &v), 0u);
    return v;
  }
  SphVec at(QNT3DObject h) { return {param(h, 0), param(h, 1), param(h, 2)}; }
  // Distance between the two positions, without the radii. Cases that ask for a surface distance
  // therefore add or subtract the radii in their expected value.
  double apart(QNT3DObject a, QNT3DObject b) {
    SphVec const p = at(a), q = at(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
  }
  // How far the object's point has left the origin, where the fixed spheres stand.
  double offset(QNT3DObject h) {
    SphVec const p = at(h);
    return std::hypot(p[0], p[1], p[2]);
  }
  QNT3DObject sphere(SphVec const& c, double r) { return QNT3DCreateSphere(ctx, c.data(), r); }
  // Returns the object and not the fixation, so the call can wrap a creation and still yield the
  // handle that later constraints need.
  QNT3DObject fixed(QNT3DObject h) {
    EXPECT_NE(QNT3DCreateFixation(ctx, h), 0u);
    return h;
  }
  // Returns the constraint it was given so that calls can be nested; the innermost attribute is
  // set first.
  QNT3DObject with(QNT3DObject c, QNT3DInt attribute, QNT3DInt value) {
    EXPECT_EQ(QNT3DSetObjectAttribute(ctx, c, attribute, value), 0u);
    return c;
  }
};

SphVec const kOrigin{0, 0, 0};

// The name also becomes the test's name after all but letters and digits are dropped, so two names
// must differ in more than spaces or punctuation.
struct SphereCase {
  char const* name;
  // Builds the scene and returns a check of the solved geometry: the error in lengths, 0 when
  // it holds exactly. The fixed objects' places are part of the check.
  std::function<std::function<double()>(SphereScene&)> build;
};

SphereCase const sphereCases[] = {
    {"fixed sphere at a centre distance from a free one",
     [](SphereScene& s) -> std::function<double()> {
       QNT3DObject const a = s.fixed(s.sphere(kOrigin, 2.0));
       // The centres start about 4.15 apart, so the solve has to move this sphere outwards to
       // reach 5.
       QNT3DObject const b = s.sphere({4.0, 1.0, -0.5}, 1.0);
       EXPECT_NE(QNT3DCreateDistance(s.ctx, 5.0, a, b), 0u);
       return [&s, a, b] { return std::fabs(s.apart(a, b) - 5.0) + s.offset(a); };
     }},
    {"fixed sphere at a surface distance from a free one",
     [](SphereScene& s) -> std::function<double()> {
       QNT3DObject const a = s.fixed(s.sphere(kOrigin, 2.0));
       QNT3DObject const b = s.sphere({4.0, 1.0, -0.5}, 1.0);
       QNT3DObject const d = QNT3DCreateDistance(s.ctx, 1.5, a, b);
       s.with(s.with(d, kMode0, kSurface), kMode1, kSurface);
       // Between surfaces 1.5 apart the centres are 2 + 1.5 + 1 = 4.5 apart.
       return [&s, a, b] { return std::fabs(s.apart(a, b) - 4.5) + s.offset(a); };
     }},
    {"fixed sphere at a surface distance that a fixed variable carries",
     [](SphereScene& s) -> std::function<double()> {
       QNT3DObject const a = s.fixed(s.sphere(kOrigin, 2.0));
       QNT3DObject const b = s.sphere({4.0, 1.0, -0.5}, 1.0);
       // The 1.0 given here is replaced by the variable's 2.5 below. The check tells them apart: 2
       // + 2.5 + 1 = 5.5, where the first value would give 4.
       QNT3DObject const d = QNT3DCreateDistance(s.ctx, 1.0, a, b);
       s.with(s.with(d, kMode0, kSurface), kMode1, kSurface);
       QNT3DVariable const w = QNT3DCreateVariable(s.ctx, 2.5);
       // Fixed, so that the solve has to move the sphere and cannot meet the constraint by
       // changing the 2.5.
       EXPECT_EQ(QNT3DFixVariable(s.ctx, w, 1), 0u);
       EXPECT_EQ(QNT3DSetConstraintParameter(s.ctx, d, w), 0u);
       return [&s, a, b] { return std::fabs(s.apart(a, b) - 5.5) + s.offset(a); };
     }},
    {"free sphere inside a fixed one at a surface distance",
     [](SphereScene& s) -> std::function<double()> {
       QNT3DObject const a = s.fixed(s.sphere(kOrigin, 5.0));
       QNT3DObject const b = s.sphere({1.0, 0.5, 0.0}, 1.0);
       QNT3DObject const d = QNT3DCreateDistance(s.ctx, 0.5, a, b);
       // Opposite sides choose the inner arrangement: the centres end 5 - 1 - 0.5 = 3.5 apart,
       // where spheres outside each other would need 6.5.
       s.with(s.with(s.with(s.with(d, kMode0, kSurface), kMode1, kSurface), kSide0, kMinus), kSide1, kPlus);
       return [&s, a, b] { return std::fabs(s.apart(a, b) - 3.5) + s.offset(a); };
     }},
    {"free sphere tangent to a fixed one",
     [](SphereScene& s) -> std::function<double()> {
       QNT3DObject const a = s.fixed(s.sphere(kOrigin, 2.0));
       // The centres start about 2.69 apart, nearer to outer tangency at 2 + 1 = 3 than to inner
       // tangency at 2 - 1 = 1.
       QNT3DObject const b = s.sphere({2.5, 1.0, 0.0}, 1.0);
       EXPECT_NE(QNT3DCreateTangency(s.ctx, a, b), 0u);
       return [&s, a, b] { return std::fabs(s.apart(a, b) - 3.0) + s.offset(a); };
     }},
    {"two spheres made one",
     [](SphereScene& s) -> std::function<double()> {
       QNT3DObject const a = s.fixed(s.sphere(kOrigin, 2.0));
       // The radius has to equal the fixed sphere's: both are constant, and unequal ones are
       // refused, as the last test shows.
       QNT3DObject const b = s.sphere({0.3, -0.2, 0.1}, 2.0);
       EXPECT_NE(QNT3DCreateCoincidence(s.ctx, a, b), 0u);
       return [&s, a, b] { return s.apart(a, b) + s.offset(a); };
     }},
    {"sphere concentric with a fixed point",
     [](SphereScene& s) -> std::function<double()> {
       SphVec const p{1.0, 2.0, 3.0};
       QNT3DObject const point = s.fixed(QNT3DCreatePoint(s.ctx, p.data()));
       QNT3DObject const b = s.sphere({0.5, 2.5, 2.0}, 1.0);
       EXPECT_NE(QNT3DCreateConcentricity(s.ctx, point, b), 0u);
       return [&s, point, b] { return s.apart(point, b); };
     }},
    {"sphere concentric with a fixed line",
     [](SphereScene& s) -> std::function<double()> {
       SphVec const p{0.0, 0.0, 0.0}, u{0.0, 0.0, 1.0};
       QNT3DObject const line = s.fixed(QNT3DCreateLine(s.ctx, p.data(), u.data()));
       QNT3DObject const b = s.sphere({0.5, -0.4, 2.0}, 1.0);
       EXPECT_NE(QNT3DCreateConcentricity(s.ctx, line, b), 0u);
       // Distance from the z axis only. The sphere may end at any height, since sliding along the
       // line keeps it concentric.
       return [&s, b] { return std::hypot(s.at(b)[0], s.at(b)[1]); };
     }},
    {"sphere concentric with a fixed circle",
     [](SphereScene& s) -> std::function<double()> {
       SphVec const up{0.0, 0.0, 1.0};
       QNT3DObject const circle = s.fixed(QNT3DCreateCircle(s.ctx, kOrigin.data(), up.data(), 2.0));
       QNT3DObject const b = s.sphere({0.5, -0.4, 2.0}, 1.0);
       EXPECT_NE(QNT3DCreateConcentricity(s.ctx, circle, b), 0u);
       // The circle counts through its axis here, so the height of the sphere above the circle's
       // plane is left out of the error.
       return [&s, b] { return std::hypot(s.at(b)[0], s.at(b)[1]); };
     }},
    {"sphere concentric with a fixed cylinder",
     [](SphereScene& s) -> std::function<double()> {
       SphVec const up{0.0, 0.0, 1.0};
       // Held by a fixed body of its own: a fixed copy would need the cylinders' coincidence.
       QNT3DObject const cylinder = QNT3DCreateCylinder(s.ctx, kOrigin.data(), up.data(), 2.0);
       // The fixation goes on the set, while the concentricity below still names the cylinder
       // inside it.
       s.fixed(QNT3DCreateRigidSet(s.ctx, 1, &cylinder));
       QNT3DObject const b = s.sphere({0.5, -0.4, 2.0}, 1.0);
       EXPECT_NE(QNT3DCreateConcentricity(s.ctx, cylinder, b), 0u);
       return [&s, b] { return std::hypot(s.at(b)[0], s.at(b)[1]); };
     }},
    {"sphere concentric with a fixed sphere",
     [](SphereScene& s) -> std::function<double()> {
       QNT3DObject const a = s.fixed(s.sphere(kOrigin, 3.0));
       // Radii 3 and 1 may differ here, because concentricity brings only the centres together.
       QNT3DObject const b = s.sphere({0.5, -0.4, 0.2}, 1.0);
       EXPECT_NE(QNT3DCreateConcentricity(s.ctx, a, b), 0u);
       return [&s, a, b] { return s.apart(a, b) + s.offset(a); };
     }},
    {"radius of a sphere whose radius may change",
     [](SphereScene& s) -> std::function<double()> {
       // Radius mode 1 lets the solve change the radius, which is parameter 3 after the three
       // coordinates. It has to grow from 1 to 3.25.
       QNT3DObject const b = s.with(s.sphere({0.5, -0.4, 2.0}, 1.0), kRadiusMode, 1);
       EXPECT_NE(QNT3DCreateRadius(s.ctx, 3.25, b), 0u);
       return [&s, b] { return std::fabs(s.param(b, 3) - 3.25); };
     }},
    {"radius of a sphere whose radius may change, less than a unit away",
     [](SphereScene& s) -> std::function<double()> {
       // The same path with a change of only 0.5, against 2.25 in the case above.
       QNT3DObject const b = s.with(s.sphere({0.5, -0.4, 2.0}, 1.0), kRadiusMode, 1);
       EXPECT_NE(QNT3DCreateRadius(s.ctx, 1.5, b), 0u);
       return [&s, b] { return std::fabs(s.param(b, 3) - 1.5); };
     }},
};

class SphereSolving : public ::testing::TestWithParam<SphereCase> {};

TEST_P(SphereSolving, EveryConstraintHoldsAfterTheApply) {
  SphereScene scene;
  // Declared after the scene and so destroyed before it, which keeps the closure's reference valid
  // throughout.
  std::function<double()> const error = GetParam().build(scene);
  // Fatal on failure, since the error of an unsolved scene would say nothing about the constraint.
  ASSERT_EQ(QNT3DApplyChanges(scene.ctx), 0u);
  EXPECT_LT(error(), 10 * kSphLinear);
}

// Spheres of fixed radii that no motion can make agree: the apply reports them inconsistent and
// moves nothing.
TEST(SphereSolvingRefusals, FixedRadiiThatCannotAgree) {
  struct Refusal {
    char const* name;
    std::function<QNT3DObject(SphereScene&, QNT3DObject, QNT3DObject)> join;
  };
  Refusal const refusals[] = {
      {"one sphere of two radii",
       [](SphereScene& s, QNT3DObject a, QNT3DObject b) { return QNT3DCreateCoincidence(s.ctx, a, b); }},
      {"a centre farther inside than the radius",
       [](SphereScene& s, QNT3DObject a, QNT3DObject b) {
         QNT3DObject const d = QNT3DCreateDistance(s.ctx, 4.0, a, b);
         // A centre can lie no deeper inside a sphere than its radius, so a depth of 4 is out of
         // reach for radii of 2 and 3.
         return s.with(s.with(d, kMode1, kSurface), kSide0, kMinus);
       }},
  };
  for (Refusal const& refusal : refusals) {
    SphereScene scene;
    QNT3DObject const a = scene.fixed(scene.sphere(kOrigin, 2.0));
    SphVec const start{0.5, 0.2, 0.1};
    QNT3DObject const b = scene.sphere(start, 3.0);
    // Creating the constraint succeeds even though it cannot hold; the conflict is reported by the
    // apply.
    ASSERT_NE(refusal.join(scene, a, b), 0u) << refusal.name;
    EXPECT_EQ(QNT3DApplyChanges(scene.ctx), 6u) << refusal.name;
    SphVec const at = scene.at(b);
    // Exact equality without a tolerance: after a refusal the coordinates must be the very numbers
    // the sphere was created with.
    EXPECT_EQ(start, at) << refusal.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SphereSolving, ::testing::ValuesIn(sphereCases),
                         [](::testing::TestParamInfo<SphereCase> const& info) {
                           // Test names may not hold spaces or commas, so "two spheres made one"
                           // becomes "twospheresmadeone".
                           std::string name;
                           for (char const* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
