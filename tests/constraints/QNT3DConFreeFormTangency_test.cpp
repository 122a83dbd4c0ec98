#include "constraints/QNT3DConCurveCircleTangency.h"
#include "constraints/QNT3DConCurveCurveTangency.h"
#include "constraints/QNT3DConCurveCylinderTangency.h"
#include "constraints/QNT3DConCurveSphereTangency.h"
#include "constraints/QNT3DConCurveSurfaceTangency.h"
#include "constraints/QNT3DConLineCurveTangency.h"
#include "constraints/QNT3DConPointCurveCoincidence.h"
#include "constraints/QNT3DConPointSurfaceCoincidence.h"
#include "constraints/QNT3DConLineSurfaceTangency.h"
#include "constraints/QNT3DConPlaneCurveTangency.h"
#include "constraints/QNT3DConPlaneSurfaceTangency.h"
#include "constraints/QNT3DConSurfaceCircleTangency.h"
#include "constraints/QNT3DConSurfaceCylinderTangency.h"
#include "constraints/QNT3DConSurfaceSphereTangency.h"
#include "constraints/QNT3DConSurfaceSurfaceTangency.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "model/QNT3DObjIntCurve.h"
#include "model/QNT3DObjIntSurface.h"

#include "ConstraintTestSupport.h"
#include "modelisation/FreeFormTestShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <functional>
#include <memory>

namespace {

using namespace constrainttest;
using freeformshapes::Shape;
typedef QNT3DGeomConstraint GC;
typedef QNT3DConFreeFormTangency FF;

// The world frame of the test shapes: a turn and a shift, the same for every free-form object.
QNT3DTransformation const world = turnAboutZ(0.4, Math3Vector(0.5, -1.0, 2.0));
Math3Point W(double x, double y, double z) { return world * Math3Point(x, y, z); }
Math3Vector V(double x, double y, double z) { return world * Math3Vector(x, y, z); }

class FreeFormTangency;
typedef std::function<QNT3DGeomIntObject*(FreeFormTangency&, unsigned int set)> OtherObject;

// A satisfied configuration of one class: the shapes of its free-form arguments in argument
// order, its help parameters and its other argument built from world coordinates.
struct Case {
  GC::ConstraintType type;
  unsigned int equations;
  Shape shapes[2];
  double params[4];
  OtherObject other;
};

class FreeFormTangency : public ::testing::Test, public WithOptions, public TwoSetObjects {
public:
  FreeFormTangency() : TwoSetObjects(options, 1), table(1, 17, QNT3DTolerances(LIN_TOL, ANG_TOL)) {
    EXPECT_TRUE(table.table().recalculateRStransformations(table.x().data()));
  }

  // The transformation of table set rs at the table's x.
  QNT3DTransformation placement(unsigned int rs) {
    return table.table().getTransformation(rs, table.x().data());
  }
  // With placed false the stored geometry is the world geometry itself, as the discrepancy
  // reads it; with placed true it is the geometry that the rigid sets carry onto the world's.
  QNT3DTransformation inversePlacement(unsigned int rs) {
    QNT3DTransformation inverse;
    if (!placed) return inverse;
    EXPECT_TRUE(placement(rs).inverse(inverse));
    return inverse;
  }

  QNT3DGeomIntObject* freeForm(Shape shape, unsigned int set) {
    std::unique_ptr<QNT3DBlackBox> box = freeformshapes::box(shape);
    box->setTransformation(inversePlacement(set + 1) * world);
    QNT3DGeomIntObject* object = nullptr;
    if (shape == freeformshapes::circle) object = new QNT3DObjIntCurve(options);
    else object = new QNT3DObjIntSurface(options);
    object->setBlackBox(box.release());
    object->setRigidSet(&rigidSet(set));
    kept.emplace_back(object);
    return object;
  }

  // Builds the equation system over the table's variables and the help parameters and adds the
  // constraint's reduced equations.
  void build(Case const& c, std::unique_ptr<QNT3DGeomIntConstraint>& constraint) {
    constraint.reset(QNT3DCreateGeomIntConstraint(c.type, options));
    ASSERT_TRUE(constraint != nullptr);
    FF& ff = dynamic_cast<FF&>(*constraint);
    QNT3DGeomIntObject* args[2] = {nullptr, nullptr};
    unsigned int s = 0;
    for (unsigned int i = 0; i < 2; ++i) args[i] = isFreeFormType(c, i) ? freeForm(c.shapes[s++], i) : c.other(*this, i);
    bind(*constraint, args[0], args[1]);
    for (unsigned int k = 0; k < ff.getNbHelpParameters(); ++k) ff.setHelpParameter(k, c.params[k]);
    nParams = constraint->getNbHelpParameters();
    x = table.x();
    for (unsigned int k = 0; k < nParams; ++k) x.push_back(c.params[k]);
    unsigned int const n = static_cast<unsigned int>(x.size());
    system.reset(QNT3DCreateEquationSystem(n, options));
    contexts.reset(new QNT3DDOFRRContexts(4));
    data.reset(new QNT3DDOFRREqData(*system, table.table()));
    constraintOf.assign(64, -1);
    vars.clear();
    bounds.assign(2 * n, 0.0);
    period.assign(n, 0.0);
    for (unsigned int i = 0; i < n; ++i) {
      vars.push_back(i);
      bounds[2 * i] = -1e10;
      bounds[2 * i + 1] = 1e10;
    }
    data->setContexts(contexts.get());
    data->setVars(vars.data(), static_cast<int>(n));
    data->setDomainDim(n);
    data->setBounds(bounds.data());
    data->setPeriod(period.data());
    data->setCoefLin(1e-8 / LIN_TOL);
    data->setCoefAng(1e-8 / ANG_TOL);
    data->setConForEquationArray(constraintOf.data());
    data->setIdxBBparams(table.nVars());
    system->setPreprocessor(new QNT3DEqSystemPreprocessor(&table.table()),
                            QNT3DDOFRREvalProc::PreprocessSystemOfEquations);
  }

  // Argument i of a class is free-form by its type's row.
  static bool isFreeFormType(Case const& c, unsigned int i) {
    return FF::isFreeForm(QNT3DConFreeFormRows::row(c.type).kinds[i]);
  }
  // World geometry in the local frame of set (0 or 1).
  Math3Point local(Math3Point const& p, unsigned int set) { return inversePlacement(set + 1) * p; }
  Math3Vector local(Math3Vector const& v, unsigned int set) { return inversePlacement(set + 1) * v; }

  double value(unsigned int i, std::vector<double> const& y) {
    EXPECT_TRUE(table.table().recalculateRStransformations(y.data()));
    return system->getEquation(i)->eval(y.data());
  }

  reducedtest::PlacedTable table;
  std::vector<std::unique_ptr<QNT3DGeomIntObject>> kept;
  std::unique_ptr<QNT3DEquations> system;
  std::unique_ptr<QNT3DDOFRRContexts> contexts;
  std::unique_ptr<QNT3DDOFRREqData> data;
  std::vector<int> constraintOf;
  std::vector<unsigned int> vars;
  std::vector<double> bounds, period;
  std::vector<double> x;
  unsigned int nParams = 0;
  bool placed = true;
};


// Circle point and tangent at t = 0.7; the cylinder and plane surfaces at u = 0.7, v = 0.3.
double const t0 = 0.7;
double const v0 = 0.3;
Math3Point onCircle() { return W(2 * std::cos(t0), 2 * std::sin(t0), 0); }
Math3Vector tangent() { return V(-std::sin(t0), std::cos(t0), 0); }
Math3Vector radialDir() { return V(std::cos(t0), std::sin(t0), 0); }
Shape const C = freeformshapes::circle, S = freeformshapes::cylinder, Pl = freeformshapes::plane;

std::vector<Case> const& cases() {
  static std::vector<Case> const table = {
      {GC::CON_LINE_CURVE_TANGENCY, 2, {C, C}, {t0}, [](FreeFormTangency& f, unsigned int s) {
         return f.line(f.local(onCircle(), s), f.local(V(0.3, 0.5, 0.8), s), s);
       }},
      {GC::CON_PLANE_CURVE_TANGENCY, 2, {C, C}, {t0}, [](FreeFormTangency& f, unsigned int s) {
         return f.plane(f.local(W(5, 1, 0), s), f.local(V(0, 0, 1), s), s);
       }},
      {GC::CON_CURVE_CURVE_TANGENCY, 3, {C, C}, {t0, t0}, nullptr},
      {GC::CON_CURVE_CIRCLE_TANGENCY, 2, {C, C}, {t0}, [](FreeFormTangency& f, unsigned int s) {
         // A circle of radius 3 through the curve point, in the plane of the radial direction.
         return f.circle(f.local(onCircle() - 3.0 * tangent(), s), f.local(radialDir(), s), 3.0, s);
       }},
      {GC::CON_CURVE_CYLINDER_TANGENCY, 2, {C, C}, {t0}, [](FreeFormTangency& f, unsigned int s) {
         return f.cylinder(f.local(onCircle() - 1.5 * radialDir(), s), f.local(tangent(), s), 1.5, true, s);
       }},
      {GC::CON_LINE_SURFACE_TANGENCY, 3, {S, S}, {t0, v0}, [](FreeFormTangency& f, unsigned int s) {
         return f.line(f.local(onCircle() + V(0, 0, v0), s), f.local(V(0, 0, 1) + 0.5 * tangent(), s), s);
       }},
      {GC::CON_PLANE_SURFACE_TANGENCY, 3, {Pl, Pl}, {t0, v0}, [](FreeFormTangency& f, unsigned int s) {
         return f.plane(f.local(W(-4, 2, 0), s), f.local(V(0, 0, -1), s), s);
       }},
      {GC::CON_CURVE_SURFACE_TANGENCY, 4, {C, S}, {t0, t0, 0.0}, nullptr},
      {GC::CON_SURFACE_CIRCLE_TANGENCY, 3, {S, S}, {t0, v0}, [](FreeFormTangency& f, unsigned int s) {
         return f.circle(f.local(W(0, 0, v0), s), f.local(V(0, 0, 1), s), 2.0, s);
       }},
      {GC::CON_SURFACE_CYLINDER_TANGENCY, 3, {S, S}, {t0, v0}, [](FreeFormTangency& f, unsigned int s) {
         return f.cylinder(f.local(W(0, 0, -1), s), f.local(V(0, 0, 1), s), 2.0, true, s);
       }},
      {GC::CON_SURFACE_CYLINDER_TANGENCY, 3, {Pl, Pl}, {t0, v0}, [](FreeFormTangency& f, unsigned int s) {
         // A cylinder of radius 1.5 lying on the plane along a skew direction, touching at (t0, v0).
         return f.cylinder(f.local(W(t0, v0, 1.5), s), f.local(V(0.6, 0.8, 0), s), 1.5, true, s);
       }},
      {GC::CON_SURFACE_SURFACE_TANGENCY, 5, {Pl, Pl}, {t0, v0, t0, v0}, nullptr},
      {GC::CON_POINT_CURVE_COINCIDENCE, 3, {C, C}, {t0}, [](FreeFormTangency& f, unsigned int s) {
         return f.point(f.local(onCircle(), s), s);
       }},
      {GC::CON_POINT_SURFACE_COINCIDENCE, 3, {S, S}, {t0, v0}, [](FreeFormTangency& f, unsigned int s) {
         return f.point(f.local(onCircle() + V(0, 0, v0), s), s);
       }},
  };
  return table;
}

TEST_F(FreeFormTangency, DiscrepancyVanishesWhenSatisfiedAndGrowsWithTheContactParameter) {
  placed = false;
  QNT3DTolerances const tol(LIN_TOL, ANG_TOL);
  for (Case const& c : cases()) {
    kept.clear();
    std::unique_ptr<QNT3DGeomIntConstraint> constraint;
    build(c, constraint);
    SCOPED_TRACE(constraint->stype());
    EXPECT_LT(constraint->calcDiscrepancy(tol), 1e-3);
    // A plane holding the whole circle or surface, or a circle or cylinder lying on the surface,
    // touches at every parameter.
    GC::ConstraintType const everywhere[] = {GC::CON_PLANE_CURVE_TANGENCY, GC::CON_PLANE_SURFACE_TANGENCY,
                                             GC::CON_SURFACE_CIRCLE_TANGENCY, GC::CON_SURFACE_CYLINDER_TANGENCY};
    if (std::find(std::begin(everywhere), std::end(everywhere), c.type) != std::end(everywhere)) continue;
    dynamic_cast<FF&>(*constraint).setHelpParameter(0, c.params[0] + 0.1);
    EXPECT_GT(constraint->calcDiscrepancy(tol), 1.0);
  }
}

// The validated geometry keeps the caller's directions: a cylinder's axis of any length gives
// the discrepancy of its unit axis.
TEST_F(FreeFormTangency, TheDiscrepancyReadsACylinderAxisOfAnyLength) {
  placed = false;
  QNT3DTolerances const tol(LIN_TOL, ANG_TOL);
  for (Case const& c : cases()) {
    if (c.type != GC::CON_CURVE_CYLINDER_TANGENCY && c.type != GC::CON_SURFACE_CYLINDER_TANGENCY) continue;
    kept.clear();
    std::unique_ptr<QNT3DGeomIntConstraint> constraint;
    build(c, constraint);
    SCOPED_TRACE(constraint->stype());
    double const unitAxis = constraint->calcDiscrepancy(tol);
    QNT3DGeomObject* cylinder = constraint->getArg(FF::isFreeForm(QNT3DConFreeFormRows::row(c.type).kinds[0]) ? 1 : 0);
    cylinder->setVector(cylinder->vector() * 2.5);
    EXPECT_LT(unitAxis, 1e-3);
    EXPECT_NEAR(constraint->calcDiscrepancy(tol), unitAxis, 1e-6);
  }
}

TEST_F(FreeFormTangency, WithoutBlackBoxOrArgumentNothingIsGenerated) {
  for (GC::ConstraintType type : {GC::CON_CURVE_SPHERE_TANGENCY, GC::CON_SURFACE_SPHERE_TANGENCY}) {
    std::unique_ptr<QNT3DGeomIntConstraint> c(QNT3DCreateGeomIntConstraint(type, options));
    ASSERT_TRUE(c != nullptr);
    EXPECT_EQ(c->DOFRREqsNumber(QNT3DTolerances(LIN_TOL, ANG_TOL), 0), 0u);
    EXPECT_EQ(c->calcDiscrepancy(QNT3DTolerances(LIN_TOL, ANG_TOL)), 2.0);
  }
  Case const& c = cases()[0];
  kept.clear();
  std::unique_ptr<QNT3DGeomIntConstraint> constraint;
  build(c, constraint);
  constraint->getArg(1)->setBlackBox(nullptr);
  EXPECT_EQ(constraint->calcDiscrepancy(QNT3DTolerances(LIN_TOL, ANG_TOL)), 2.0);
  EXPECT_FALSE(constraint->DOFRRGenEquations(*data));
  EXPECT_EQ(system->getNumberOfEqs(), 0);
  EXPECT_EQ(data->idxBBparams(), table.nVars());
}

// A curve or surface touching a sphere is measured like the others but adds nothing to the
// reduced model, and leaves its parameter numbering where it was.
TEST_F(FreeFormTangency, SphereTangenciesAreMeasuredWithoutEquations) {
  placed = false;
  QNT3DTolerances const tol(LIN_TOL, ANG_TOL);
  Case const sphereCases[] = {
      {GC::CON_CURVE_SPHERE_TANGENCY, 0, {C, C}, {t0}, [](FreeFormTangency& f, unsigned int s) {
         // Above the contact: the radius to it is orthogonal to the curve.
         return f.sphere(f.local(onCircle() + V(0, 0, 1.5), s), 1.5, true, s);
       }},
      {GC::CON_SURFACE_SPHERE_TANGENCY, 0, {S, S}, {t0, v0}, [](FreeFormTangency& f, unsigned int s) {
         // Outside the cylinder, on its normal at the contact.
         return f.sphere(f.local(onCircle() + V(0, 0, v0) + radialDir(), s), 1.0, true, s);
       }},
  };
  for (Case const& c : sphereCases) {
    kept.clear();
    std::unique_ptr<QNT3DGeomIntConstraint> constraint;
    build(c, constraint);
    SCOPED_TRACE(constraint->stype());
    EXPECT_LT(constraint->calcDiscrepancy(tol), 1e-3);
    EXPECT_FALSE(constraint->DOFRRGenEquations(*data));
    EXPECT_EQ(system->getNumberOfEqs(), 0);
    EXPECT_EQ(data->idxBBparams(), table.nVars());
    dynamic_cast<FF&>(*constraint).setHelpParameter(0, c.params[0] + 0.1);
    EXPECT_GT(constraint->calcDiscrepancy(tol), 1.0);
  }
}

// A solved contact parameter beyond its shape's range is brought back only where the shape
// stops at the range's end, so that it names the point that was measured.
TEST_F(FreeFormTangency, ASolvedParameterBeyondTheRangeNamesThePointMeasured) {
  placed = false;
  for (bool stops : {false, true}) {
    SCOPED_TRACE(stops ? "shape stops at its range" : "shape goes on beyond its range");
    kept.clear();
    std::unique_ptr<QNT3DGeomIntConstraint> constraint;
    build(cases()[0], constraint);
    QNT3DBlackBox& box = *constraint->getArg(1)->blackBox();
    // A cyclic parameter, which the bases leave where it is; the test shapes' range is
    // [-10, 10], and their equations reach further unless told.
    unsigned char const cyclic[2] = {0, 0};
    box.setNonPeriodic(cyclic);
    if (stops) {
      for (unsigned int k = 0; k < 3; ++k) ASSERT_TRUE(box.getEquations()[k]->setBounds(-10.0, 10.0, 0));
    }
    double help[6] = {11.5, 0, 0, 0, 0, 0};
    constraint->updateHelpPoints(QNT3DHelpAuxValue(help, nullptr));
    double const t = dynamic_cast<FF&>(*constraint).getHelpParameter(0);
    EXPECT_EQ(t, stops ? 10.0 : 11.5);
    EXPECT_TRUE(near(Math3Vector(box.evalPointOnSurface(Math3Point(t, 0, 0))),
                     Math3Vector(box.evalPointOnSurface(Math3Point(11.5, 0, 0))), 0.0));
  }
}

// The tangencies live in the reduced model alone: the twelve-variable model and the
// single-constraint move are refused even at a satisfied configuration.
TEST_F(FreeFormTangency, TangenciesRefuseTheTwelveVariableModelAndTheSingleConstraintMove) {
  QNT3DTolerances const tol(LIN_TOL, ANG_TOL);
  for (Case const& c : cases()) {
    if (c.type == GC::CON_POINT_CURVE_COINCIDENCE || c.type == GC::CON_POINT_SURFACE_COINCIDENCE) continue;
    kept.clear();
    std::unique_ptr<QNT3DGeomIntConstraint> constraint;
    build(c, constraint);
    SCOPED_TRACE(constraint->stype());
    EXPECT_FALSE(constraint->CMGenEquations(false, *system, tol, false));
    EXPECT_EQ(system->getNumberOfEqs(), 0);
    QNT3DTransformation const moved = translation(Math3Vector(1, 2, 3));
    QNT3DTransformation out = translation(Math3Vector(4, 5, 6));
    EXPECT_FALSE(constraint->calcMUCTransfo(0, nullptr, &moved, out, tol));
    EXPECT_TRUE(near(out.getVector(), Math3Vector(4, 5, 6), 0.0));
  }
}

TEST_F(FreeFormTangency, ReducedEquationsAreCountedVanishWhenSatisfiedAndHaveSoundDerivatives) {
  for (Case const& c : cases()) {
    kept.clear();
    std::unique_ptr<QNT3DGeomIntConstraint> constraint;
    build(c, constraint);
    SCOPED_TRACE(constraint->stype());
    QNT3DTolerances const tol(LIN_TOL, ANG_TOL);
    EXPECT_EQ(constraint->DOFRREqsNumber(tol, 0), c.equations);
    // Only the point coincidences reserve unknowns of the twelve-variable model.
    unsigned int const reserved = c.type == GC::CON_POINT_CURVE_COINCIDENCE     ? 7u
                                  : c.type == GC::CON_POINT_SURFACE_COINCIDENCE ? 18u
                                                                                : 0u;
    EXPECT_EQ(constraint->CMGetVarNum(false, tol), reserved);
    EXPECT_EQ(constraint->CMGetVarNum(true, tol), reserved);
    ASSERT_TRUE(constraint->DOFRRGenEquations(*data));
    EXPECT_EQ(static_cast<unsigned int>(system->getNumberOfEqs()), c.equations);
    EXPECT_EQ(data->idxBBparams(), table.nVars() + nParams);
    for (unsigned int i = 0; i < c.equations; ++i) EXPECT_NEAR(value(i, x), 0.0, 1e-9) << "equation " << i;
    // Away from the contact, so that no derivative vanishes by symmetry.
    std::vector<double> y(x);
    for (unsigned int k = 0; k < nParams; ++k) y[table.nVars() + k] += 0.2 + 0.1 * k;
    unsigned int const m = c.equations;
    DerivativeCheckOptions checks;
    checks.absTol = 1e-9;
    EXPECT_TRUE(CheckJacobian(
        [&](std::vector<double> const& z, std::vector<double>& out) {
          for (unsigned int i = 0; i < m; ++i) out[i] = value(i, z);
        },
        [&](std::vector<double> const& z, std::vector<std::vector<double>>& J) {
          std::vector<double*> rows;
          for (unsigned int i = 0; i < m; ++i) rows.push_back(J[i].data());
          EXPECT_TRUE(table.table().recalculateRStransformations(z.data()));
          EXPECT_TRUE(system->generateJacobiMatrix(rows.data(), z.data()));
        },
        y, m, checks));
  }
}

// Each condition is scaled as its kind asks: lengths by cl, directions by ca, a squared radius
// or a direction about a radius per that radius, and the cylinder's squared distance by the
// quadratic coefficient of its radius; the k-th context holds condition k.
TEST_F(FreeFormTangency, EachReducedEquationCarriesTheScaleOfItsCondition) {
  double const cl = 1e-8 / LIN_TOL, ca = 1e-8 / ANG_TOL;
  for (Case const& c : cases()) {
    kept.clear();
    std::unique_ptr<QNT3DGeomIntConstraint> constraint;
    build(c, constraint);
    SCOPED_TRACE(constraint->stype());
    ASSERT_TRUE(constraint->DOFRRGenEquations(*data));
    double const r = constraint->getArg(isFreeFormType(c, 0) ? 1 : 0)->radius();
    double const perRadius = 1.0 / std::max(r, cl);
    std::vector<double> expected;
    switch (c.type) {
      case GC::CON_PLANE_CURVE_TANGENCY: expected = {cl, ca}; break;
      case GC::CON_CURVE_CIRCLE_TANGENCY: expected = {cl, cl * perRadius}; break;
      case GC::CON_CURVE_CYLINDER_TANGENCY: expected = {cl * perRadius, ca}; break;
      case GC::CON_LINE_SURFACE_TANGENCY: expected = {cl, cl, ca}; break;
      case GC::CON_PLANE_SURFACE_TANGENCY: expected = {cl, ca, ca}; break;
      case GC::CON_CURVE_SURFACE_TANGENCY: expected = {cl, cl, cl, ca}; break;
      case GC::CON_SURFACE_CIRCLE_TANGENCY: expected = {cl, cl * perRadius, ca}; break;
      case GC::CON_SURFACE_CYLINDER_TANGENCY:
        expected = {QNT3DNormCoeffQuadraticLinear(r, data->tolerances()), ca, ca * perRadius};
        break;
      case GC::CON_SURFACE_SURFACE_TANGENCY: expected = {cl, cl, cl, ca, ca}; break;
      default: expected.assign(c.equations, cl); break;
    }
    ASSERT_EQ(contexts->count(), c.equations);
    for (unsigned int k = 0; k < c.equations; ++k) {
      EXPECT_DOUBLE_EQ((*contexts)[k].multiplier(), expected[k]) << "condition " << k;
      EXPECT_EQ((*contexts)[k].coord(), k);
    }
  }
}

// With the rigid sets held, the processor moves the contact parameters from a start beside
// the contact onto it: the tangencies solve to their contact points.
TEST_F(FreeFormTangency, TheProcessorSolvesTheContactParameterOntoTheContact) {
  std::vector<Case> solved;
  for (Case const& c : cases())
    if (c.type == GC::CON_LINE_CURVE_TANGENCY || c.type == GC::CON_CURVE_CIRCLE_TANGENCY ||
        c.type == GC::CON_CURVE_CYLINDER_TANGENCY || c.type == GC::CON_POINT_CURVE_COINCIDENCE ||
        c.type == GC::CON_POINT_SURFACE_COINCIDENCE)
      solved.push_back(c);
  solved.push_back({GC::CON_PLANE_SURFACE_TANGENCY, 3, {S, S}, {t0, v0}, [](FreeFormTangency& f, unsigned int s) {
                      return f.plane(f.local(onCircle(), s), f.local(radialDir(), s), s);
                    }});
  for (Case const& c : solved) {
    kept.clear();
    std::unique_ptr<QNT3DGeomIntConstraint> constraint;
    build(c, constraint);
    SCOPED_TRACE(constraint->stype());
    ASSERT_TRUE(constraint->DOFRRGenEquations(*data));
    std::vector<double> start(x);
    start[table.nVars()] += 0.15;
    for (unsigned int i = 0; i < start.size(); ++i) ASSERT_TRUE(system->setStartPoint(i, start[i]));
    for (unsigned int e = 0; e < c.equations; ++e)
      for (unsigned int v = 0; v < table.nVars(); ++v) system->fixEquationVariable(e, v);
    std::vector<double> solution(start.size());
    double discrepancy = 1.0;
    ASSERT_EQ(system->solveSystemOfEquations(nullptr, solution.data(), &discrepancy, nullptr, nullptr), 0);
    EXPECT_NEAR(solution[table.nVars()], t0, 1e-6);
  }
}

}  // namespace
