/*
 * Orders a pair of spheres so that a free radius comes first, and writes a radius into an equation
 * as an unknown or a constant.
 */
#include "constraints/QNT3DConSphereSupport.h"

#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DGeomIntObject.h"

namespace QNT3DConSphereSupport {

namespace {

// Two free or two fixed radii give false, so such pairs keep the order in which they were passed.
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

}  // namespace QNT3DConSphereSupport
