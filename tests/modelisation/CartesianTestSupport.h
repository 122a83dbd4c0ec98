#ifndef CARTESIANTESTSUPPORT_H
#define CARTESIANTESTSUPPORT_H

// A test-only constraint that the twelve-variable model can build, and the small helpers its
// tests share: geometries of points, lines and planes in rigid sets, and a look at which
// equations still hold an equation variable.

#include <memory>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DEquation.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DCM12var.h"
#include "solver/QNT3DSolution.h"

#include "../model/GeometryTestConstraints.h"

namespace cartesiantest {

// |P0 - P1|^2 = d^2 over the own unknowns of two point-like arguments (d the value, or the bound
// variable: squared, or as it stands with `linearVariable`), and, with help unknowns, one
// equation h_k = x_k of argument 0 per help unknown. The switches make it refuse where the
// model must cope with a refusal.
class TestCMDistance : public TestIntDistance {
public:
  explicit TestCMDistance(QNT3DContextOptions const& options, double value = 0.0) : TestIntDistance(options, value) {}

  QNT3DGeomIntConstraint* cloneInt() const override { return new TestCMDistance(*this); }
  unsigned int CMGetVarNum(bool, QNT3DTolerances const&) const override { return helpUnknowns; }
  bool CMGenEquations(bool translationOnly, QNT3DEquations& system, QNT3DTolerances const&, bool) override {
    ++built;
    if (refuse || (refuseTranslationOnly && translationOnly)) return false;
    QNT3DGeomIntObject const* a = getArgInt(0);
    QNT3DGeomIntObject const* b = getArgInt(1);
    if (a == nullptr || b == nullptr) return false;
    if (a->getEquationFirstVarIdx() < 0 || b->getEquationFirstVarIdx() < 0) return false;
    unsigned int const fa = static_cast<unsigned int>(a->getEquationFirstVarIdx());
    unsigned int const fb = static_cast<unsigned int>(b->getEquationFirstVarIdx());
    QNT3DEquationQuadratic* distance = system.getNewQuadraticEquation();
    if (distance == nullptr) return false;
    for (unsigned int k = 0; k < 3; ++k) {
      distance->addQuadratic(1.0, fa + k, fa + k);
      distance->addQuadratic(-2.0, fa + k, fb + k);
      distance->addQuadratic(1.0, fb + k, fb + k);
    }
    QNT3DIntVariable const* variable = static_cast<QNT3DGeomConstraint const*>(this)->getVariable(0);
    if (variable == nullptr) {
      distance->addConstant(-getParam(0) * getParam(0));
    } else {
      unsigned int const v = static_cast<unsigned int>(variable->getEquationFirstVarIdx());
      if (linearVariable)
        distance->addLinear(-1.0, v);
      else
        distance->addQuadratic(-1.0, v, v);
    }
    unsigned int const h = static_cast<unsigned int>(getEquationFirstVarIdx());
    for (unsigned int k = 0; k < helpUnknowns; ++k) {
      QNT3DEquationQuadratic* help = system.getNewQuadraticEquation();
      if (help == nullptr || !system.setStartPoint(h + k, 0.0)) return false;
      help->addLinear(1.0, h + k);
      help->addLinear(-1.0, fa + k);
    }
    return true;
  }
  void CMFillHelpPoints(double const* x, QNT3DHelpAuxValue& values) const override {
    for (unsigned int k = 0; k < helpUnknowns; ++k) values.first[k] = x[getEquationFirstVarIdx() + k];
  }
  bool whiteBoxVariableIsPositive() const override { return positive; }

  unsigned int helpUnknowns = 0;
  bool refuse = false;
  bool refuseTranslationOnly = false;
  bool linearVariable = false;
  bool positive = false;
  int built = 0;
};

// The same, with the bound variable readable through the constant form only, as some constraint
// classes keep it.
class TestCMDistanceConstVariable : public TestCMDistance {
public:
  using TestCMDistance::TestCMDistance;
  QNT3DGeomIntConstraint* cloneInt() const override { return new TestCMDistanceConstVariable(*this); }
  QNT3DIntVariable* getVariable(unsigned int) override { return nullptr; }
  using TestCMDistance::getVariable;
};

// The reverse: the modifiable form only.
class TestCMDistanceModifiableVariable : public TestCMDistance {
public:
  using TestCMDistance::TestCMDistance;
  QNT3DGeomIntConstraint* cloneInt() const override { return new TestCMDistanceModifiableVariable(*this); }
  QNT3DIntVariable const* getVariable(unsigned int) const override { return nullptr; }
  using TestCMDistance::getVariable;
};

// An internal geometry with the default tolerances (1e-6) and default options.
class GeometryFixture {
public:
  GeometryFixture() : geometry(QNT3DTolerances(), options) {}

  // A new rigid set (fixed or not); its index.
  unsigned int addSet(bool fixed = false) {
    QNT3DGeoRigidSet* set = geometry.addRigidSet();
    set->setFixed(fixed ? 1 : 0);
    return geometry.getNbOfRigidSets() - 1;
  }
  // An object of the kind in the set: point p, and vector v for lines and planes; its index.
  unsigned int add(QNT3DGeomObject::ObjectType type, unsigned int set, Math3Point const& p,
                   Math3Vector const& v = Math3Vector(0.0, 0.0, 1.0)) {
    double const parameters[6] = {p.getX(), p.getY(), p.getZ(), v.getX(), v.getY(), v.getZ()};
    geometry.addObject(type, set, parameters, nullptr);
    return geometry.getNbOfObjects() - 1;
  }
  unsigned int addPoint(unsigned int set, Math3Point const& p) { return add(QNT3DGeomObject::OBJ_INT_POINT, set, p); }
  // Adopted by the geometry; the pointer stays valid while it lives.
  template <class Constraint = TestCMDistance>
  Constraint* distance(unsigned int a, unsigned int b, double value) {
    Constraint* made = new Constraint(options, value);
    made->setArg(0, geometry.getObjectInt(a));
    made->setArg(1, geometry.getObjectInt(b));
    if (geometry.addConstraint(static_cast<QNT3DGeomIntConstraint*>(made)) == nullptr) {
      delete made;
      return nullptr;
    }
    return made;
  }

  QNT3DContextOptions options;
  QNT3DGeometryCM geometry;
};

// Whether any equation of the system still holds the equation variable.
inline bool occurs(QNT3DEquations const& system, unsigned int v) {
  std::vector<unsigned int> present(system.getNumberOfVars() + 1);
  for (int e = 0; e < system.getNumberOfEqs(); ++e) {
    QNT3DEquation const* equation = system.getEquation(static_cast<unsigned int>(e));
    unsigned int const found = equation->getPresentVariables(present.data());
    for (unsigned int k = 0; k < found; ++k)
      if (present[k] == v) return true;
  }
  return false;
}

// Solves the built model, fills an initialised solution and applies it to the geometry; the
// solver's result code.
inline int solveAndApply(QNT3DCartesianModelisation& model, QNT3DGeometryCM& geometry,
                         std::vector<double>* values = nullptr) {
  std::vector<double> x(model.getVarsNumber() + 1, 0.0);
  double discrepancy = -1.0;
  QNT3DEquations::Tuner tuner;
  int const result = model.solveSystemOfEquations(&tuner, x.data(), &discrepancy, nullptr, nullptr);
  QNT3DSolution solution;
  solution.Init(&geometry);
  EXPECT_NE(model.fillSolution(solution, x.data(), 0), 0);
  EXPECT_NE(geometry.applySolution(solution), 0);
  if (values != nullptr) *values = x;
  return result;
}

}  // namespace cartesiantest

#endif
