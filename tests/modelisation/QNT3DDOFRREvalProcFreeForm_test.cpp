/*
 * Checks the equations that tie points, lines, planes, circles and cylinders to free-form curves
 * and surfaces. A shape's coordinate equations, and where needed their derivatives by its
 * parameters, are cloned into numbered slots of the context, with the shape parameters mapped onto
 * solver variables; the procedure under test then reads those slots. The table of cases drives a
 * derivative check and a check of refused requests on randomly placed sets, through
 * FreeFormContext. The last tests use identity placements, where values follow directly from the
 * shape. Placement, equation slots and parameter range must agree with each other before a
 * procedure is evaluated.
 */
#include "modelisation/QNT3DDOFRREvalProc.h"

#include "FreeFormTestShapes.h"
#include "foundation/QNTMath.h"
#include "ReducedModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using freeformshapes::Shape;
using reducedtest::PlacedTable;
using reducedtest::Procedure;
namespace Proc = QNT3DDOFRREvalProc;

double const m = reducedtest::multiplier;

// The coordinate equations of box (or their derivatives by parameter d) in slots slot..slot+2,
// its parameters on the variables from first on.
void store(QNT3DDOFRRContext& c, QNT3DBlackBox const& box, unsigned int slot, unsigned int first, unsigned int nbVars,
           int d = -1) {
  // Shape parameter 0 becomes variable first and parameter 1 becomes first + 1. The second entry
  // has a meaning for two-parameter shapes only; after a circle, first + 1 may belong to the next
  // object.
  unsigned int const map[2] = {first, first + 1};
  for (unsigned int k = 0; k < 3; ++k) {
    QNT3DEquation const* e = box.getEquations()[k];
    // The derivative equation is owned here and e merely points into it, so it has to live until
    // the clone has been taken. With d = -1 the pointer stays null and e remains the box's own
    // equation.
    std::unique_ptr<QNT3DEquation> derivative(d >= 0 ? e->getDerivative(static_cast<unsigned int>(d)) : nullptr);
    if (d >= 0) e = derivative.get();
    // A failed assertion leaves this function only; the calling test or constructor carries on.
    // The context is given a clone with the full variable count, so the box keeps its own
    // equations.
    ASSERT_TRUE(c.setEquation(slot + k, e->clone(nbVars, map, nullptr, nullptr)));
  }
}

// One free-form object of a procedure: its shape, its placement k and where its groups go.
struct Object {
  Shape shape;
  // 0 places the object with the first rigid set of the context, 1 with the second; the box and
  // its transformation are registered under this index.
  unsigned int k;
  unsigned int point;          // slot of the point group
  int tangents[2];             // slots of the derivative groups by each parameter, -1 none
};

struct Case {
  char const* name;
  Procedure procedure;
  // With objectCount 1 the second entry is the filler none, which the loops never reach.
  Object objects[2];
  unsigned int objectCount;
  unsigned int coords;  // conditions 0 .. coords - 1
};

Object const none = {freeformshapes::circle, 0, 0, {-1, -1}};

// A group fills three consecutive slots, one per coordinate, so slot numbers are multiples of
// three. CurveSurface, for example, has the curve point in 0..2, the surface point in 3..5, the
// curve tangent in 6..8 and the two surface derivatives in 9..11 and 12..14. Two groups of one
// case must not overlap.
Case const cases[] = {
    {"PointCurve", Proc::PointCurveCoincidence, {{freeformshapes::circle, 1, 0, {-1, -1}}, none}, 1, 3},
    {"LineCurve", Proc::LineCurveTangency, {{freeformshapes::circle, 1, 0, {-1, -1}}, none}, 1, 1},
    {"CurveCurve", Proc::PointOnCurvePointOnCurveCoincidence,
     {{freeformshapes::circle, 0, 0, {-1, -1}}, {freeformshapes::circle, 1, 3, {-1, -1}}}, 2, 3},
    {"PlaneCurve", Proc::PlaneCurveTangency, {{freeformshapes::circle, 1, 0, {3, -1}}, none}, 1, 2},
    {"CurveSurface", Proc::CurveSurfaceTangency,
     {{freeformshapes::circle, 0, 0, {6, -1}}, {freeformshapes::cylinder, 1, 3, {9, 12}}}, 2, 4},
    {"CurveCircle", Proc::CurveCircleTangency, {{freeformshapes::circle, 0, 0, {-1, -1}}, none}, 1, 2},
    {"CurveCylinder", Proc::CurveCylinderTangency, {{freeformshapes::circle, 0, 0, {3, -1}}, none}, 1, 2},
    {"PointSurface", Proc::PointSurfaceCoincidence, {{freeformshapes::cylinder, 1, 0, {-1, -1}}, none}, 1, 3},
    {"LineSurface", Proc::LineSurfaceTangency, {{freeformshapes::cylinder, 1, 0, {3, 6}}, none}, 1, 3},
    {"PlaneSurface", Proc::PlaneSurfaceTangency, {{freeformshapes::cylinder, 1, 0, {3, 6}}, none}, 1, 3},
    {"SurfaceSurface", Proc::SurfaceSurfaceTangency,
     {{freeformshapes::cylinder, 0, 0, {6, 9}}, {freeformshapes::cylinder, 1, 3, {12, 15}}}, 2, 5},
    {"SurfaceCircle", Proc::SurfaceCircleTangency, {{freeformshapes::cylinder, 0, 0, {3, 6}}, none}, 1, 3},
    {"SurfaceCylinder", Proc::SurfaceCylinderTangency, {{freeformshapes::cylinder, 0, 0, {3, 6}}, none}, 1, 3},
};

// A procedure's context on a table of moving rigid sets, the free-form parameters after the
// table's variables, rotated and translated placements and random other geometry.
class FreeFormContext {
public:
  // x starts as a copy of the table's variables and grows by the shape parameters, while t.x()
  // keeps its length. Evaluations therefore have to be given x, not t.x().
  FreeFormContext(Case const& c, unsigned int seed) : t(1, seed), x(t.x()) {
    t.attach(context);
    context.setMultiplier(m);
    context.setRS(1, 2, 0);
    unsigned int const idx = t.nVars();
    unsigned int params = 0;
    // A circle has one parameter and a cylinder two, so CurveSurface adds 1 + 2 = 3 variables.
    for (unsigned int o = 0; o < c.objectCount; ++o) params += c.objects[o].shape == freeformshapes::circle ? 1 : 2;
    unsigned int const nbVars = idx + params;
    // The dimension has to include the shape parameters, because the modes for derivatives are
    // counted with it.
    context.setDomainDim(nbVars);
    context.setIdxBBparams(idx);
    context.setNumBBparams(params);
    for (unsigned int p = 0; p < params; ++p) x.push_back(t.random().uniform(-1.5, 1.5));
    unsigned int first = idx;
    for (unsigned int o = 0; o < c.objectCount; ++o) {
      Object const& object = c.objects[o];
      // The context is handed plain pointers to the box and to its transformation, so boxes holds
      // the ownership while the context is in use.
      boxes[o] = freeformshapes::box(object.shape);
      boxes[o]->setTransformation(t.random().motion());
      context.setBBox(object.k, boxes[o].get());
      context.setTransfo(object.k, &boxes[o]->getTransformation());
      store(context, *boxes[o], object.point, first, nbVars);
      for (int d = 0; d < 2; ++d)
        if (object.tangents[d] >= 0) store(context, *boxes[o], static_cast<unsigned int>(object.tangents[d]), first, nbVars, d);
      // Moves on by the parameters just used, so that two objects never share a variable. Two
      // cylinders take idx, idx + 1 and then idx + 2, idx + 3.
      first += object.shape == freeformshapes::circle ? 1 : 2;
    }
    // The remaining geometry is filled in whatever the case, so one constructor serves the whole
    // table.
    context.setPoint1(t.randomPoint(), t.randomUnit());
    context.setLine1(t.randomPoint(), t.randomUnit());
    context.setPlane1(t.randomPoint(), t.randomUnit());
    context.setNorm3(t.randomUnit());
    context.setPlane2(t.randomPoint(), t.randomUnit());
    context.setLine2(t.randomPoint(), t.randomUnit());
    context.setDist(1.3);
    // This is 1.3², so procedures working with the distance and with its square see the same
    // target.
    context.setDist2(1.69);
  }

  // Declared before x, because members are initialised in declaration order and x copies t.x().
  PlacedTable t;
  std::vector<double> x;
  QNT3DDOFRRContext context;
  std::unique_ptr<QNT3DBlackBox> boxes[2];
};

TEST(QNT3DDOFRREvalProcFreeFormTest, FirstDerivativesOfEveryConditionMatchCentralDifferences) {
  for (Case const& c : cases)
    for (unsigned int seed = 1; seed <= 3; ++seed) {
      FreeFormContext f(c, seed);
      ASSERT_TRUE(f.t.built());
      for (unsigned int coord = 0; coord < c.coords; ++coord) {
        f.context.setCoord(coord);
        // A condition that was not evaluated would give zero, and its zero derivatives would agree
        // with central differences without proving anything.
        EXPECT_NE(f.t.value(c.procedure, f.context, f.x), 0.0) << c.name << " c" << coord;
        EXPECT_TRUE(f.t.checkFirstDerivatives(c.procedure, f.context, f.x)) << c.name << " c" << coord << " seed " << seed;
      }
    }
}

// A second derivative is not computed: it is refused so that the caller differences first
// derivatives rather than taking a first derivative for a second one.
TEST(QNT3DDOFRREvalProcFreeFormTest, SecondDerivativeRequestsAreRefusedAndConditionsBeyondTheTableAreZero) {
  for (Case const& c : cases) {
    FreeFormContext f(c, 4);
    unsigned int const n = f.context.domainDim();
    std::vector<double> y(f.x);
    // The procedures are called directly below, so the placements have to be computed from y
    // beforehand.
    ASSERT_TRUE(f.t.table().recalculateRStransformations(y.data()));
    // In order: the first second derivative, the last one, the first mode past the encoding, and a
    // negative mode. For n = 3 these would be 4, 12, 13 and -1.
    int const modes[] = {static_cast<int>(n + 1), static_cast<int>(n * (n + 1)), static_cast<int>(n * (n + 1) + 1), -1};
    double out = 42.0;
    for (int mode : modes) {
      // The marker 42 shows that a refused call returns a negative code and leaves the result
      // alone.
      out = 42.0;
      EXPECT_LT(c.procedure(&f.context, 0, n, y.data(), &out, mode), 0) << c.name << " mode " << mode;
      EXPECT_EQ(out, 42.0) << c.name;
    }
    // The line-curve condition is the same for every coord.
    if (c.procedure == Proc::LineCurveTangency) continue;
    f.context.setCoord(c.coords);
    EXPECT_EQ(f.t.value(c.procedure, f.context, f.x), 0.0) << c.name;
    // Variable n - 1 is the last shape parameter, so the derivative part of the procedure is
    // covered too.
    EXPECT_EQ(f.t.first(c.procedure, f.context, f.x, n - 1), 0.0) << c.name;
    out = 42.0;
    // Unlike a refused mode, a null context counts as handled: it returns 0 and writes a zero
    // result.
    EXPECT_EQ(c.procedure(nullptr, 0, n, y.data(), &out, 0), 0);
    EXPECT_EQ(out, 0.0);
  }
}

// On identity rigid sets and placements the formulas can be read off the shapes directly.
class IdentityFreeFormTest : public reducedtest::IdentityContextTest {
protected:
  // Places one shape at index k with its point equations from slot on and its parameters from
  // variable first on. su and sv are the slots for the derivatives by the first and second
  // parameter, with -1 for none. The fixture has a single box, and a further call replaces it, so
  // a test puts one shape.
  void put(Shape shape, unsigned int k, unsigned int slot, unsigned int first, int su = -1, int sv = -1) {
    box = freeformshapes::box(shape);
    c.setBBox(k, box.get());
    c.setTransfo(k, &box->getTransformation());
    // The equations are cloned for the fixture's fixed number of variables, so first plus the
    // parameter count must not exceed it.
    unsigned int const n = static_cast<unsigned int>(t.x().size());
    store(c, *box, slot, first, n);
    if (su >= 0) store(c, *box, static_cast<unsigned int>(su), first, n, 0);
    if (sv >= 0) store(c, *box, static_cast<unsigned int>(sv), first, n, 1);
    c.setIdxBBparams(first);
    c.setNumBBparams(shape == freeformshapes::circle ? 1 : 2);
  }
  std::unique_ptr<QNT3DBlackBox> box;
};

TEST_F(IdentityFreeFormTest, PointSurfaceHeightDifferenceAndItsDerivativeByTheHeightParameter) {
  put(freeformshapes::cylinder, 1, 0, 2);
  c.setPoint1(Math3Point(0.0, 0.0, 5.0), Math3Vector(0, 0, 1));
  c.setCoord(2);
  // The parameters sit on x_2 and x_3. Only x_3 moves the surface point in z, so the height
  // difference 5 - x_3 has derivative -1 by it and 0 by x_2.
  t.x()[2] = 0.3;
  t.x()[3] = 1.25;
  EXPECT_DOUBLE_EQ(t.value(Proc::PointSurfaceCoincidence, c), (5.0 - 1.25) * m);
  EXPECT_DOUBLE_EQ(t.first(Proc::PointSurfaceCoincidence, c, 3), -m);
  EXPECT_DOUBLE_EQ(t.first(Proc::PointSurfaceCoincidence, c, 2), 0.0);
}

TEST_F(IdentityFreeFormTest, CurveOnACylinderAxisIsDividedByTheMultiplier) {
  // A circle of radius 2 about a parallel axis through its own point (2, 0, 0).
  put(freeformshapes::circle, 0, 0, 3, 3);
  c.setLine2(Math3Point(2.0, 0.0, 0.0), Math3Vector(0, 0, 1));
  c.setDist(1.5);
  c.setCoord(0);
  t.x()[3] = 0.0;
  // The distance to the axis is 0 here, which leaves just minus the radius 1.5. The result must
  // stay finite although the distance has no gradient at this point.
  EXPECT_NEAR(t.value(Proc::CurveCylinderTangency, c), -1.5 * m, 1e-15);
  // A quarter turn on, the point is at (0, 2), 2√2 from the axis.
  t.x()[3] = QNTPI / 2;
  EXPECT_NEAR(t.value(Proc::CurveCylinderTangency, c), (2.0 * std::sqrt(2.0) - 1.5) * m, 1e-12);
}

TEST_F(IdentityFreeFormTest, PlaneSurfaceDirectionConditionsVanishForAParallelPlane) {
  put(freeformshapes::plane, 1, 0, 2, 3, 6);
  // The normal points along -z and the conditions still vanish, so the sense of the normal does
  // not matter.
  c.setPlane1(Math3Point(0.0, 0.0, 0.0), Math3Vector(0, 0, -1));
  for (unsigned int coord = 0; coord < 3; ++coord) {
    c.setCoord(coord);
    EXPECT_EQ(t.value(Proc::PlaneSurfaceTangency, c), 0.0) << coord;
  }
  // With its normal on x the plane stands square to the surface, and condition 1 goes from 0 to
  // the full multiplier.
  c.setPlane1(Math3Point(0.0, 0.0, 1.0), Math3Vector(1, 0, 0));
  c.setCoord(1);
  EXPECT_DOUBLE_EQ(t.value(Proc::PlaneSurfaceTangency, c), m);
}

}  // namespace
