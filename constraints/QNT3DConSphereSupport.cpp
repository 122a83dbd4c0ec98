#include "constraints/QNT3DConSphereSupport.h"

#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

namespace QNT3DConSphereSupport {

namespace {

bool freeSecondOnly(QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b) {
  return a.isRadiusFixed() && !b.isRadiusFixed();
}

}  // namespace

FreeFirst::FreeFirst(QNT3DGeomIntObject const& a, QNT3DGeomIntObject const& b)
    : P(freeSecondOnly(a, b) ? b : a), Q(freeSecondOnly(a, b) ? a : b), swapped(freeSecondOnly(a, b)) {}

bool addRadius(QNT3DEquationQuadratic& equation, QNT3DGeomIntObject const& sphere, double c) {
  if (sphere.isRadiusFixed()) return equation.addConstant(c * sphere.radius());
  long const r = sphere.getEquationFirstParIdx();
  return r >= 0 && equation.addLinear(c, static_cast<unsigned int>(r));
}

QNT3DEquationQuadratic* squaredCentreDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                              QNT3DConGenEqObject const& Q) {
  if (P.firstVarIdx() < 0 || Q.firstVarIdx() < 0) return nullptr;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return nullptr;
  double const c = QNT3DTolerances::QNT3DPointPointDistanceEquationCoefficient;
  for (unsigned int k = 0; k < 3; ++k) {
    unsigned int const p = static_cast<unsigned int>(P.firstVarIdx()) + k;
    unsigned int const q = static_cast<unsigned int>(Q.firstVarIdx()) + k;
    equation->addQuadratic(c, p, p);
    equation->addQuadratic(-2.0 * c, p, q);
    equation->addQuadratic(c, q, q);
  }
  return equation;
}

}  // namespace QNT3DConSphereSupport
