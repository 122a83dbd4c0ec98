#include "constraints/QNT3DConCircleRadius.h"

#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

char const* QNT3DConCircleRadius::_stype = "CircleRadius";
int QNT3DConCircleRadius::_nCircleRadii = 0;

QNT3DConCircleRadius::QNT3DConCircleRadius(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nCircleRadii;
}

QNT3DConCircleRadius::QNT3DConCircleRadius(QNT3DConCircleRadius const& other)
    : QNT3DConDimensional(other) {
  ++_nCircleRadii;
}

QNT3DConCircleRadius::~QNT3DConCircleRadius() { --_nCircleRadii; }

char const* QNT3DConCircleRadius::stype() const { return _stype; }

int QNT3DConCircleRadius::nObjects() const { return _nCircleRadii; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleRadius::type() const { return CON_CIRCLE_RADIUS; }

unsigned int QNT3DConCircleRadius::getNbOfArguments() const { return 1; }

double QNT3DConCircleRadius::calcDiscrepancy(QNT3DTolerances const&) const {
  QNT3DGeomObject const* circle = getArg(0);
  if (circle == nullptr) return 2.0;
  return QNTFabs(circle->radius() - dimension_.value());
}

bool QNT3DConCircleRadius::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConCircleRadius::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleRadius::axis() const { return nullptr; }

void QNT3DConCircleRadius::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConCircleRadius::cloneInt() const { return new QNT3DConCircleRadius(*this); }

void QNT3DConCircleRadius::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleRadius::axisInt() const { return nullptr; }

unsigned int QNT3DConCircleRadius::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 0; }

bool QNT3DConCircleRadius::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

// No other argument to move.
bool QNT3DConCircleRadius::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                                          QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConCircleRadius::CMGetVarNum(bool, QNT3DTolerances const&) const { return 0; }

bool QNT3DConCircleRadius::CMGenEquations(bool, QNT3DEquations& equations, QNT3DTolerances const& tolerances, bool) {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  if (circle == nullptr) return false;
  double const value = dimension_.value();
  if (circle->isRadiusFixed()) return QNTFabs(circle->radius() - value) <= tolerances.getLinearTolerance();
  long const r = circle->CMGetEquationObject().radiusVarIdx();
  if (r < 0) return false;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return false;
  return equation->addLinear(1.0, static_cast<unsigned int>(r)) && equation->addConstant(-value);
}

bool QNT3DConCircleRadius::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConCircleRadius::whiteBoxVariableIsPositive() const { return true; }
