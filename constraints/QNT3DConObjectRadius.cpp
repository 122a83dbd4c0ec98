/*
 * Ties the radius of a single object to a value, either a constant or that of a bound variable.
 * Only the residual and CMGenEquations do real work; the axis, reduced-equation and direct-move
 * methods answer that they have nothing to offer. The equations are linear and use unknowns that
 * already exist, so the constraint reserves none.
 */
#include "constraints/QNT3DConObjectRadius.h"

#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DIntVariable.h"

QNT3DConObjectRadius::QNT3DConObjectRadius(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {}

unsigned int QNT3DConObjectRadius::getNbOfArguments() const { return 1; }

double QNT3DConObjectRadius::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* object = getArg(0);
  if (object == nullptr) return 2.0;
  // With a tolerance of 0.001, a radius of 5.002 against a target of 5 gives 2, which is outside
  // the tolerance.
  return QNTFabs(object->radius() - dimension_.target()) / tolerances.getLinearTolerance();
}

bool QNT3DConObjectRadius::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConObjectRadius::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConObjectRadius::axis() const { return nullptr; }

void QNT3DConObjectRadius::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConObjectRadius::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConObjectRadius::axisInt() const { return nullptr; }

unsigned int QNT3DConObjectRadius::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 0; }

bool QNT3DConObjectRadius::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

// No other argument to move.
bool QNT3DConObjectRadius::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                                          QNT3DTolerances const&) {
  return false;
}

// Zero, because the equations below use only the object's radius unknown and the variable's own.
unsigned int QNT3DConObjectRadius::CMGetVarNum(bool, QNT3DTolerances const&) const { return 0; }

bool QNT3DConObjectRadius::CMGenEquations(bool, QNT3DEquations& equations, QNT3DTolerances const& tolerances, bool) {
  QNT3DGeomIntObject const* object = getArgInt(0);
  if (object == nullptr) return false;
  double const value = dimension_.target();
  QNT3DIntVariable const* variable = dimension_.variable();
  // A fixed variable acts as a constant here and needs no equation to hold it.
  bool const freeVariable = variable != nullptr && !variable->isFixed();
  if (freeVariable && !dimension_.hasUnknown()) return false;
  // Tested before any equation is created, so a fixed radius that contradicts the value adds
  // nothing to the system.
  if (object->isRadiusFixed() && QNTFabs(object->radius() - value) > tolerances.getLinearTolerance()) return false;
  // A free bound variable is an unknown that only this constraint ties to the radius: it holds its
  // value, so that an equation that would move it (a white box) fails instead of leaving the
  // radius behind.
  if (freeVariable) {
    QNT3DEquationQuadratic* held = equations.getNewQuadraticEquation();
    if (held == nullptr || !held->addLinear(1.0, static_cast<unsigned int>(dimension_.equationIndex())) ||
        !held->addConstant(-value))
      return false;
  }
  // The fixed radius already matched the value above, so nothing is left to solve for it.
  if (object->isRadiusFixed()) return true;
  long const r = object->CMGetEquationObject().radiusVarIdx();
  // A negative index means there is no radius unknown to write the equation on.
  if (r < 0) return false;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return false;
  // For a value of 5 this reads 1 * r - 5 = 0.
  return equation->addLinear(1.0, static_cast<unsigned int>(r)) && equation->addConstant(-value);
}

bool QNT3DConObjectRadius::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConObjectRadius::whiteBoxVariableIsPositive() const { return true; }
