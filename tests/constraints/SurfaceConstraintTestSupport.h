#ifndef SURFACECONSTRAINTTESTSUPPORT_H
#define SURFACECONSTRAINTTESTSUPPORT_H

// What the tests of the constraints with a cylinder or a sphere share: the checks of both
// models' equations that every class must pass.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "ConstraintTestSupport.h"
#include "equations/QNTEPStream.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "model/QNT3DBlackBox.h"
#include "model/QNT3DEquationBlackBox.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"
#include "model/QNT3DObjIntCurve.h"
#include "model/QNT3DObjIntSurface.h"
#include "modelisation/FreeFormTestShapes.h"

namespace constrainttest {

inline ::testing::AssertionResult near(Math3Point const& got, Math3Point const& want, double tol = 1e-12) {
  return near(Math3Vector(got.getX(), got.getY(), got.getZ()), Math3Vector(want.getX(), want.getY(), want.getZ()), tol);
}

// The constraint's text form as write gives it.
inline std::string writtenForm(QNT3DGeomConstraint const& c) {
  std::ostringstream out;
  QNTEPStream stream(out);
  c.write(stream);
  return out.str();
}

class SurfaceFixture : public ConstraintFixture {
protected:
  SurfaceFixture() { spare = 4; }

  // The full model's equations: made, within the reserved unknowns, with derivatives that the
  // shared checker accepts at the start values.
  ::testing::AssertionResult generatesSoundly(QNT3DGeomIntConstraint& c, bool normalise = false) {
    if (!generate(c, false, normalise)) return ::testing::AssertionFailure() << "no equations";
    if (equations() == 0) return ::testing::AssertionFailure() << "an empty success";
    std::vector<double> const x = startPoint();
    ::testing::AssertionResult kept = keepsToItsReservation(x);
    if (!kept) return kept;
    return derivativesHold(x, quadraticOptions());
  }

  // The equations are quadratic, so that central differences are exact for any step; a wide
  // step keeps the rounding of the large terms over the linear tolerance out of them.
  static DerivativeCheckOptions quadraticOptions() {
    DerivativeCheckOptions options;
    options.step = 0.05;
    return options;
  }

  // After generate(): every residual at the start values within tol, as on a geometry that
  // satisfies the constraint when the generators start their unknowns on it.
  ::testing::AssertionResult vanishesAtStart(double tol = 1e-9) const {
    double const largest = largestResidual(startPoint());
    if (largest <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "largest residual " << largest;
  }

  // Solves the constraint's equations alone (translation only, so that the directions stay the
  // unit vectors they are) and answers the constraint's discrepancy afterwards.
  double solvedDiscrepancy(QNT3DGeomIntConstraint& c, bool normalise = false) {
    EXPECT_TRUE(generate(c, true, normalise)) << c.stype();
    EXPECT_TRUE(keepsToItsReservation(startPoint())) << c.stype();
    EXPECT_EQ(0, solveAndApply()) << c.stype();
    return c.calcDiscrepancy(tolerances);
  }
};

class SurfaceReducedFixture : public ReducedFixture {
protected:
  // The reduced model's equations: as many as the class counts, zero at a satisfied geometry,
  // with sound derivatives.
  ::testing::AssertionResult addsWhatItCounts(QNT3DGeomIntConstraint& c, bool satisfied = true,
                                              DerivativeCheckOptions const& checks = stationaryOptions()) {
    int const before = equations();
    if (!c.DOFRRGenEquations(data)) return ::testing::AssertionFailure() << "no reduced equations";
    unsigned int const added = static_cast<unsigned int>(equations() - before);
    if (added != c.DOFRREqsNumber(QNT3DTolerances(LIN_TOL, ANG_TOL), 0))
      return ::testing::AssertionFailure()
             << added << " added, " << c.DOFRREqsNumber(QNT3DTolerances(LIN_TOL, ANG_TOL), 0) << " counted";
    for (int i = before; satisfied && i < equations(); ++i)
      if (std::fabs(value(static_cast<unsigned int>(i))) > 1e-12)
        return ::testing::AssertionFailure() << "equation " << i << " is " << value(static_cast<unsigned int>(i));
    return derivativesHold(checks);
  }

  // At a satisfied angle the angle's derivatives vanish and central differences keep only
  // their rounding, a little above the common slack.
  static DerivativeCheckOptions stationaryOptions() {
    DerivativeCheckOptions options = scaledOptions();
    options.absTol = 1e-10;
    return options;
  }
};


// A point on a curve or surface in the twelve-variable model as the model builds it: the two
// rigid sets, then the objects, then the constraint with its reserved unknowns and the spare
// ones after them. Equations made before the constraint's have fewer variables and never reach
// its unknowns, so the base's counts over all equations are the constraint's. The shapes are
// the test shapes of the free-form procedures moved by world.
class PointOnShapeFixture : public ConstraintFixture {
protected:
  PointOnShapeFixture() { spare = 4; }

  static QNT3DTransformation world() { return turnAboutZ(0.4, Math3Vector(0.5, -1.0, 2.0)); }
  // The shape's point at (a, b) in world coordinates: circle (2 cos a, 2 sin a, 0), plane
  // (a, b, 0), cylinder (2 cos a, 2 sin a, b).
  static Math3Point at(freeformshapes::Shape shape, double a, double b = 0.0) {
    double const r = freeformshapes::radius;
    Math3Point const local = shape == freeformshapes::plane
                                 ? Math3Point(a, b, 0.0)
                                 : Math3Point(r * std::cos(a), r * std::sin(a), shape == freeformshapes::cylinder ? b : 0.0);
    return world() * local;
  }

  // The point p on set 0 and the shape on set 1 (fixed when asked) as c's arguments, its help
  // parameters at (a, b). A curve's coordinate equations get the two variables of the curves
  // the context builds (the parameter on the first); a surface whose parameters are bounded
  // keeps them within [-10, 10] (only u when onlyU).
  void place(QNT3DGeomIntConstraintWithHelpPoints& c, freeformshapes::Shape kind, Math3Point const& p, double a,
             double b = 0.0, bool bounded = false, bool onlyU = false, bool shapeFixed = false) {
    rigidSet(1).setFixed(shapeFixed ? 1 : 0);
    pointObject = point(p, 0);
    std::unique_ptr<QNT3DBlackBox> box = freeformshapes::box(kind);
    double const lower[2] = {-10.0, -10.0}, upper[2] = {10.0, 10.0};
    if (kind == freeformshapes::circle) {
      unsigned int const map[1] = {0};
      std::unique_ptr<QNT3DEquationBlackBox> e[3];
      for (unsigned int k = 0; k < 3; ++k) e[k].reset(box->getEquations()[k]->cloneBlackBox(2, map, nullptr, nullptr));
      box.reset(new QNT3DBlackBox(e[0].get(), e[1].get(), e[2].get(), 0));
      unsigned char const none[2] = {0, 0};
      box->setBounds(lower, upper, none);
      shapeObject = new QNT3DObjIntCurve(options);
    } else {
      shapeObject = new QNT3DObjIntSurface(options);
      unsigned char const flags[2] = {1, static_cast<unsigned char>(onlyU ? 0 : 1)};
      if (bounded) box->setBounds(lower, upper, flags);
    }
    box->setTransformation(world());
    shapeObject->setBlackBox(box.release());
    shapeObject->setRigidSet(&rigidSet(1));
    shapes.emplace_back(shapeObject);
    bind(c, pointObject, shapeObject);
    c.setHelpParameter(0, a);
    c.setHelpParameter(1, b);
  }

  // Generates the model and answers CMGenEquations; added counts the constraint's equations.
  bool generateModel(QNT3DGeomIntConstraint& c, bool translationOnly = false) {
    system.reset(QNT3DCreateEquationSystem(0, options));
    for (unsigned int set = 0; set < 2; ++set)
      EXPECT_TRUE(rigidSet(set).CMGenEquations(translationOnly, false, *system, tolerances, false));
    for (auto const& object : objects())
      EXPECT_TRUE(object->CMGenEquations(translationOnly, false, *system, tolerances, false));
    // A shape without black box refuses: what the constraint then does is under test.
    for (auto const& object : shapes)
      EXPECT_EQ(object->CMGenEquations(translationOnly, false, *system, tolerances, false), object->blackBox() != nullptr);
    before = equations();
    firstReserved = system->getNumberOfVars();
    c.setEquationFirstVarIdx(QNT3DEquationVariable(static_cast<long>(firstReserved)));
    reserved = c.CMGetVarNum(translationOnly, tolerances);
    system->addNumberOfUsedVars(reserved);
    bool const made = c.CMGenEquations(translationOnly, *system, tolerances, false);
    added = equations() - before;
    system->addNumberOfUsedVars(spare);
    // Every unknown gets a start value, the spare ones too.
    system->setStartPoint(system->getNumberOfVars() - 1, 0.0);
    return made;
  }

  // The constraint's equation k (0 for its first).
  double constraintResidual(int k, std::vector<double> const& x) const {
    return residual(static_cast<unsigned int>(before + k), x);
  }
  // The constraint's equations through the shared checker at x, each over its own variables.
  ::testing::AssertionResult constraintDerivativesHold(std::vector<double> const& x) const {
    DerivativeCheckOptions checks;
    checks.step = 1e-4;
    checks.absTol = 1e-7;
    for (int k = 0; k < added; ++k) {
      QNTEPEquation const* below = processorEquation(before + k);
      if (below == nullptr) return ::testing::AssertionFailure() << "equation " << k << " has no processor equation";
      std::vector<double> const y(x.begin(), x.begin() + below->GetNumberOfVariables());
      ::testing::AssertionResult result = CheckEquationDerivatives(*below, y, checks);
      if (!result) return result << " (equation " << k << ")";
    }
    return ::testing::AssertionSuccess();
  }

  // Solves the whole system and moves the point, the shape (by its rigid set's motion) and the
  // help parameters to the solution; the processor's result code.
  int solveAndMove(QNT3DGeomIntConstraintWithHelpPoints& c, bool translationOnly = false) {
    std::vector<double> x(system->getNumberOfVars(), 0.0);
    double discrepancy = 0.0;
    QNT3DEquations::Tuner tuner;
    int const result = system->solveSystemOfEquations(&tuner, x.data(), &discrepancy, nullptr, nullptr);
    long const p = pointObject->getEquationFirstVarIdx();
    pointObject->setPoint(x[p], x[p + 1], x[p + 2]);
    QNT3DGeoRigidSet const& set = *shapeObject->getRigidSet();
    if (!set.isFixed()) {
      unsigned int const s = static_cast<unsigned int>(set.getEquationFirstVarIdx());
      bool const three = set.is3VarsRS(translationOnly);
      double rows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
      for (unsigned int i = 0; !three && i < 9; ++i) rows[i / 3][i % 3] = x[s + i];
      unsigned int const t = three ? s : s + 9;
      double const v[3] = {x[t], x[t + 1], x[t + 2]};
      shapeObject->applyTransfo(QNT3DTransformation(rows, v, QNTString("")));
    }
    double help[6] = {}, aux[6] = {};
    QNT3DHelpAuxValue values(help, aux);
    c.CMFillHelpPoints(x.data(), values);
    c.updateHelpPoints(values);
    return result;
  }

  std::vector<std::unique_ptr<QNT3DGeomIntObject>> shapes;
  QNT3DGeomIntObject* pointObject = nullptr;
  QNT3DGeomIntObject* shapeObject = nullptr;
  int before = 0;
  int added = 0;
};

// The three ways the twelve-variable model can hold the shape's rigid set.
struct PointOnShapeModel {
  char const* name;
  bool shapeFixed;
  bool translationOnly;
};
PointOnShapeModel const kPointOnShapeModels[] = {
    {"free rigid set", false, false}, {"translations only", false, true}, {"fixed rigid set", true, false}};

}  // namespace constrainttest

#endif
