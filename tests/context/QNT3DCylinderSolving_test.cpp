/*
 * Solves small scenes around a fixed cylinder of radius 2 on the z axis and measures the result
 * from the parameters read back. Each case in the table adds one free object and one constraint,
 * and hands back an error function that the shared test calls after the changes are applied. The
 * starting positions violate the constraint, so an unchanged scene would fail. Separate tests
 * cover free radii and a pair of cylinders that cannot be made to agree.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "context/QNT3DPublicAPIExt.h"

// Cylinders with constraints to cylinders, spheres and other objects, made and solved through
// the public functions only. A fixed cylinder is held by a coincidence with a fixed copy of
// itself, so every fixed cylinder here goes through the cylinder-cylinder coincidence.
namespace {

using CylVec = std::array<double, 3>;

double const kCylLinear = 1e-4;
double const kCylAngular = 1e-6;

struct CylinderScene {
  // One context per scene, removed with it, so handles must not be used beyond the scene's
  // lifetime.
  QNT3DContext ctx = QNT3DCreateContext(kCylLinear, kCylAngular);
  ~CylinderScene() { QNT3DRemoveContext(ctx); }
  double param(QNT3DObject h, unsigned int i) {
    // If the read fails without writing, NaN remains, and the tolerance comparisons made with it
    // fail as well.
    double v = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(QNT3DGetObjectParamValue(ctx, h, i, &v), 0u);
    return v;
  }
  CylVec at(QNT3DObject h) { return {param(h, 0), param(h, 1), param(h, 2)}; }
  // Parameters 3 to 5 are scaled to length 1 because toLine and skew require unit directions. A
  // zero vector would divide by zero.
  CylVec direction(QNT3DObject h) {
    CylVec v{param(h, 3), param(h, 4), param(h, 5)};
    double const n = std::hypot(v[0], v[1], v[2]);
    return {v[0] / n, v[1] / n, v[2] / n};
  }
  QNT3DObject cylinder(CylVec const& p, CylVec const& axis, double radius) {
    return QNT3DCreateCylinder(ctx, p.data(), axis.data(), radius);
  }
  QNT3DObject fixed(QNT3DObject h) {
    EXPECT_NE(QNT3DCreateFixation(ctx, h), 0u);
    return h;
  }
  // Distance of a point from the line (a, u), u of length 1.
  static double toLine(CylVec const& p, CylVec const& a, CylVec const& u) {
    CylVec const d{p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    double const t = d[0] * u[0] + d[1] * u[1] + d[2] * u[2];
    return std::hypot(d[0] - t * u[0], d[1] - t * u[1], d[2] - t * u[2]);
  }
  // The sine of the angle between two unit directions.
  static double skew(CylVec const& u, CylVec const& v) {
    return std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
  }
};

CylVec const kOrigin{0, 0, 0};
CylVec const kUp{0, 0, 1};

// The error function refers to the scene by reference and to the new object by its handle, so it
// may run only while the scene exists and is meaningful only after the solve.
struct CylinderCase {
  char const* name;
  // Builds the scene around a cylinder of radius 2 on the z axis, fixed; returns the
  // constraint's handle and a check of the solved geometry (0 when it holds exactly).
  std::function<QNT3DObject(CylinderScene&, QNT3DObject, std::function<double()>&)> build;
};

CylinderCase const cylinderCases[] = {
    {"point on the fixed cylinder",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // Starts about 3.04 from the axis and has to move in to the radius, 2. Its height is left
       // out of the check.
       CylVec const p0{3.0, 0.5, 0.7};
       QNT3DObject const p = QNT3DCreatePoint(s.ctx, p0.data());
       error = [&s, p] { return std::fabs(CylinderScene::toLine(s.at(p), kOrigin, kUp) - 2.0); };
       return QNT3DCreateCoincidence(s.ctx, p, c);
     }},
    {"parallel cylinder at an axis distance",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // Without further attributes the distance is taken between the axes, so the radii 2 and 1
       // do not enter the expected 5. The axes start about 4.12 apart.
       QNT3DObject const d = s.cylinder({4.0, 1.0, 0.0}, kUp, 1.0);
       error = [&s, d] { return std::fabs(CylinderScene::toLine(s.at(d), kOrigin, kUp) - 5.0); };
       return QNT3DCreateDistance(s.ctx, 5.0, c, d);
     }},
    {"cylinder touching the fixed one from outside",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // Touching from outside puts the axes 2 + 1 = 3 apart; they start about 3.7 apart.
       QNT3DObject const d = s.cylinder({3.7, 0.2, 0.0}, kUp, 1.0);
       error = [&s, d] { return std::fabs(CylinderScene::toLine(s.at(d), kOrigin, kUp) - 3.0); };
       return QNT3DCreateTangency(s.ctx, c, d);
     }},
    {"cylinder touching the fixed one from inside",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // The smaller cylinder starts inside, its axis about 0.67 away, so the contact expected is
       // the inner one at 2 - 1 = 1, not the outer one at 3.
       QNT3DObject const d = s.cylinder({0.6, 0.3, 0.0}, kUp, 1.0);
       error = [&s, d] { return std::fabs(CylinderScene::toLine(s.at(d), kOrigin, kUp) - 1.0); };
       return QNT3DCreateTangency(s.ctx, d, c);
     }},
    {"concentric cylinder shares the axis",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // Starts both shifted and tilted. The error adds an offset and a sine, neither of which can
       // be negative, so it is small only if both are.
       QNT3DObject const d = s.cylinder({0.4, -0.3, 1.0}, {0.1, 0.05, 1.0}, 0.5);
       error = [&s, d] {
         return CylinderScene::toLine(s.at(d), kOrigin, kUp) + CylinderScene::skew(s.direction(d), kUp);
       };
       return QNT3DCreateConcentricity(s.ctx, c, d);
     }},
    {"line on the axis of the fixed cylinder",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       CylVec const p{0.3, 0.2, 0.0}, v{0.05, 0.0, 1.0};
       QNT3DObject const l = QNT3DCreateLine(s.ctx, p.data(), v.data());
       error = [&s, l] {
         return CylinderScene::toLine(s.at(l), kOrigin, kUp) + CylinderScene::skew(s.direction(l), kUp);
       };
       return QNT3DCreateConcentricity(s.ctx, l, c);
     }},
    {"point on the axis of the fixed cylinder",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // Only the distance from the axis is checked; the point may end at any height.
       CylVec const p0{0.4, -0.2, 1.5};
       QNT3DObject const p = QNT3DCreatePoint(s.ctx, p0.data());
       error = [&s, p] { return CylinderScene::toLine(s.at(p), kOrigin, kUp); };
       return QNT3DCreateConcentricity(s.ctx, p, c);
     }},
    {"coincident cylinder of the same radius",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // Has the fixed cylinder's radius, 2, so sharing the axis is enough for the surfaces to
       // coincide.
       QNT3DObject const d = s.cylinder({0.2, 0.1, 0.0}, {0.02, 0.0, 1.0}, 2.0);
       error = [&s, d] {
         return CylinderScene::toLine(s.at(d), kOrigin, kUp) + CylinderScene::skew(s.direction(d), kUp);
       };
       return QNT3DCreateCoincidence(s.ctx, c, d);
     }},
    {"sphere centre at a distance from the axis",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       CylVec const centre{3.0, 1.0, 0.5};
       QNT3DObject const b = QNT3DCreateSphere(s.ctx, centre.data(), 1.0);
       error = [&s, b] { return std::fabs(CylinderScene::toLine(s.at(b), kOrigin, kUp) - 4.0); };
       // The sphere first: the conversion puts the cylinder first.
       return QNT3DCreateDistance(s.ctx, 4.0, b, c);
     }},
    {"sphere touching the fixed cylinder from outside",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // The centre has to end at 2 + 1 = 3 from the axis, coming from about 3.54.
       CylVec const centre{3.5, 0.5, 0.5};
       QNT3DObject const b = QNT3DCreateSphere(s.ctx, centre.data(), 1.0);
       error = [&s, b] { return std::fabs(CylinderScene::toLine(s.at(b), kOrigin, kUp) - 3.0); };
       return QNT3DCreateTangency(s.ctx, c, b);
     }},
    {"sphere touching the fixed cylinder from inside",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // The centre starts about 0.85 from the axis, within the cylinder, so the contact is at 2 -
       // 0.5 = 1.5.
       CylVec const centre{0.8, 0.3, 0.5};
       QNT3DObject const b = QNT3DCreateSphere(s.ctx, centre.data(), 0.5);
       error = [&s, b] { return std::fabs(CylinderScene::toLine(s.at(b), kOrigin, kUp) - 1.5); };
       return QNT3DCreateTangency(s.ctx, c, b);
     }},
    {"cylinder surfaces apart at a distance",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // Attributes 3 and 4 set to 1 make the distance run between the surfaces: the axes end 2 +
       // 1 + 1 = 4 apart. Measured between the axes, as in the earlier distance case, the same
       // value would give 1.
       QNT3DObject const d = s.cylinder({4.5, 0.5, 0.0}, kUp, 1.0);
       error = [&s, d] { return std::fabs(CylinderScene::toLine(s.at(d), kOrigin, kUp) - 4.0); };
       QNT3DObject const h = QNT3DCreateDistance(s.ctx, 1.0, c, d);
       EXPECT_EQ(QNT3DSetObjectAttribute(s.ctx, h, 3, 1), 0u);
       EXPECT_EQ(QNT3DSetObjectAttribute(s.ctx, h, 4, 1), 0u);
       return h;
     }},
    {"sphere surface inside the cylinder surface",
     [](CylinderScene& s, QNT3DObject c, std::function<double()>& error) {
       // With the sphere inside, the gap is 2 - 1 - e for a centre at e from the axis, so a gap of
       // 0.5 needs e = 0.5. It starts at about 0.36.
       CylVec const centre{0.3, 0.2, 0.5};
       QNT3DObject const b = QNT3DCreateSphere(s.ctx, centre.data(), 1.0);
       error = [&s, b] { return std::fabs(CylinderScene::toLine(s.at(b), kOrigin, kUp) - 0.5); };
       QNT3DObject const h = QNT3DCreateDistance(s.ctx, 0.5, c, b);
       EXPECT_EQ(QNT3DSetObjectAttribute(s.ctx, h, 3, 1), 0u);
       EXPECT_EQ(QNT3DSetObjectAttribute(s.ctx, h, 4, 1), 0u);
       return h;
     }},
};

class CylinderSolving : public ::testing::TestWithParam<CylinderCase> {};

TEST_P(CylinderSolving, TheConstraintHoldsAndTheFixedCylinderStays) {
  CylinderScene scene;
  // Fixed before the case adds its object, so the solver must satisfy the constraint by moving the
  // other one.
  QNT3DObject const c = scene.fixed(scene.cylinder(kOrigin, kUp, 2.0));
  std::function<double()> error;
  QNT3DObject const constraint = GetParam().build(scene, c, error);
  // A zero handle means the constraint was not created; going on would apply a scene without it
  // and blame the solver.
  ASSERT_NE(constraint, 0u);
  ASSERT_EQ(QNT3DApplyChanges(scene.ctx), 0u);
  EXPECT_LT(error(), 10 * kCylLinear);
  // Checks the axis alone: sliding along it or turning about it would not show here.
  EXPECT_LT(CylinderScene::toLine(scene.at(c), kOrigin, kUp) + CylinderScene::skew(scene.direction(c), kUp),
            10 * kCylLinear);
  // Tests the bit of value 2 only; other state bits may be set.
  EXPECT_EQ(QNT3DGetObjectState(scene.ctx, constraint) & 2u, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CylinderSolving, ::testing::ValuesIn(cylinderCases),
                         [](::testing::TestParamInfo<CylinderCase> const& info) {
                           // GoogleTest does not accept spaces in parameter names, so only letters
                           // and digits are kept. Case names must stay distinct after that, or the
                           // suite has duplicate test names.
                           std::string name;
                           for (char const* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// A free radius takes the value of its radius constraint.
TEST(CylinderSolvingRadius, AFreeRadiusTakesTheValue) {
  CylinderScene scene;
  QNT3DObject const c = scene.cylinder({1.0, 2.0, 0.0}, kUp, 2.0);
  // Attribute 5 set to 1 frees the radius, which may then go from 2 to the 4.5 asked for;
  // parameter 6 reads it back.
  ASSERT_EQ(QNT3DSetObjectAttribute(scene.ctx, c, 5, 1), 0u);
  QNT3DObject const radius = QNT3DCreateRadius(scene.ctx, 4.5, c);
  ASSERT_NE(radius, 0u);
  ASSERT_EQ(QNT3DApplyChanges(scene.ctx), 0u);
  EXPECT_NEAR(scene.param(c, 6), 4.5, 10 * kCylLinear);
}

// A smaller cylinder of free radius inside a fixed larger one, their surfaces 1 apart: the
// distance narrows the axis distance and the smaller stays the smaller.
TEST(CylinderSolvingRadius, AFreeSmallerCylinderStaysInside) {
  CylinderScene scene;
  QNT3DObject const big = scene.fixed(scene.cylinder(kOrigin, kUp, 5.0));
  // The axes start about 2.52 apart, which leaves a gap of 5 - 2 - 2.52 = 0.48 instead of 1.
  QNT3DObject const small = scene.cylinder({2.5, 0.3, 0.0}, kUp, 2.0);
  ASSERT_EQ(QNT3DSetObjectAttribute(scene.ctx, small, 5, 1), 0u);
  QNT3DObject const h = QNT3DCreateDistance(scene.ctx, 1.0, big, small);
  ASSERT_EQ(QNT3DSetObjectAttribute(scene.ctx, h, 3, 1), 0u);
  ASSERT_EQ(QNT3DSetObjectAttribute(scene.ctx, h, 4, 1), 0u);
  ASSERT_EQ(QNT3DApplyChanges(scene.ctx), 0u);
  // The solver may change the radius, the axis distance or both, so the check uses the radius it
  // settled on. Were r still 2, the axes would have to be 5 - 2 - 1 = 2 apart.
  double const r = scene.param(small, 6);
  EXPECT_LT(r, 5.0);
  EXPECT_NEAR(CylinderScene::toLine(scene.at(small), kOrigin, kUp), 5.0 - r - 1.0, 10 * kCylLinear);
}

// Two fixed cylinders of different radii cannot coincide.
TEST(CylinderSolvingRadius, FixedCylindersOfDifferentRadiiDoNotCoincide) {
  CylinderScene scene;
  QNT3DObject const a = scene.fixed(scene.cylinder(kOrigin, kUp, 2.0));
  QNT3DObject const b = scene.fixed(scene.cylinder({1.0, 0.0, 0.0}, kUp, 3.0));
  // Creating the constraint succeeds even though radii 2 and 3 contradict it; the conflict is
  // reported by the apply.
  ASSERT_NE(QNT3DCreateCoincidence(scene.ctx, a, b), 0u);
  EXPECT_NE(QNT3DApplyChanges(scene.ctx), 0u);
}

}  // namespace
