/*
 * Adds a radius to a system as a pair of neighbouring variables, r and a helper s with r = s*s.
 * genEquations appends a new pair, while setupVariables fills in a pair whose position the object
 * already carries; both go through addTie and rootStart.
 */
#include "model/QNT3DFreeRadius.h"

#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

bool QNT3DFreeRadius::genEquations(QNT3DGeomIntObject& object, double radius, QNT3DEquations& system) {
  // Both variables are counted before addTie, because a new equation takes the system's current
  // variable count: with 24 variables so far, r is 24 and s is 25.
  unsigned int const r = system.getNumberOfVars();
  object.setEquationFirstParIdx(QNT3DEquationVariable(static_cast<long>(r)));
  system.addNumberOfUsedVars(1);
  unsigned int const s = system.getNumberOfVars();
  system.addNumberOfUsedVars(1);
  if (!addTie(system, r, s)) return false;
  return system.addStartPoint(radius) && system.addStartPoint(rootStart(radius));
}

bool QNT3DFreeRadius::setupVariables(QNT3DGeomIntObject const& object, double radius, double* bounds,
                                     QNT3DEquations& system) {
  long const first = object.getEquationFirstParIdx();
  if (first < 0 || !bounds) return false;
  unsigned int const r = static_cast<unsigned int>(first);
  if (!addTie(system, r, r + 1)) return false;
  if (!system.setStartPoint(r, radius) || !system.setStartPoint(r + 1, rootStart(radius))) return false;
  // For r = 12 this writes bounds[24] to bounds[27], so the caller's array must hold at least 2 *
  // (r + 2) doubles.
  for (unsigned int v = r; v <= r + 1; ++v) {
    bounds[2 * v] = QNT3DTolerances::QNTMinDoubleValueNegative;
    bounds[2 * v + 1] = QNT3DTolerances::QNTMaxDoubleValue;
  }
  return true;
}

void QNT3DFreeRadius::fix(QNT3DGeomIntObject& object, unsigned int parameter, unsigned char fixed) {
  if (fixed)
    object.deleteFreeFormParameter(parameter);
  else
    object.addFreeFormParameter(parameter);
}

double QNT3DFreeRadius::kept(double solved) { return solved < 0.0 ? 0.0 : solved; }

double QNT3DFreeRadius::rootStart(double radius) { return QNTSqrt(QNTFabs(radius)); }

bool QNT3DFreeRadius::addTie(QNT3DEquations& system, unsigned int r, unsigned int s) {
  QNT3DEquationQuadratic* tie = system.getNewQuadraticEquation();
  if (!tie) return false;
  // A radius of 4 starts s at 2, and -2*2 + 4 leaves a residual of 0.
  tie->addQuadratic(-1.0, s, s);
  tie->addLinear(1.0, r);
  return true;
}
