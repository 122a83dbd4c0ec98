#include "constraints/QNT3DConCylinderRadius.h"

#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

char const* QNT3DConCylinderRadius::_stype = "CylinderRadius";
int QNT3DConCylinderRadius::_nCylinderRadii = 0;

QNT3DConCylinderRadius::QNT3DConCylinderRadius(QNT3DContextOptions const& options, double value)
    : QNT3DGeomIntConstraint(options), dimension_(value) {
  ++_nCylinderRadii;
}

QNT3DConCylinderRadius::QNT3DConCylinderRadius(QNT3DConCylinderRadius const& other)
    : QNT3DGeomIntConstraint(other), dimension_(other.dimension_) {
  ++_nCylinderRadii;
}

QNT3DConCylinderRadius::~QNT3DConCylinderRadius() { --_nCylinderRadii; }

char const* QNT3DConCylinderRadius::stype() const { return _stype; }

int QNT3DConCylinderRadius::nObjects() const { return _nCylinderRadii; }

QNT3DGeomConstraint::ConstraintType QNT3DConCylinderRadius::type() const { return CON_CYLINDER_RADIUS; }

unsigned int QNT3DConCylinderRadius::getNbOfArguments() const { return 1; }

double QNT3DConCylinderRadius::calcDiscrepancy(QNT3DTolerances const&) const {
  QNT3DGeomObject const* cylinder = getArg(0);
  if (cylinder == nullptr) return 2.0;
  return QNTFabs(cylinder->radius() - dimension_.value());
}

bool QNT3DConCylinderRadius::isInconsistent(QNT3DTolerances const&) const { return false; }

bool QNT3DConCylinderRadius::isDimensional() const { return true; }

int QNT3DConCylinderRadius::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCylinderRadius::axis() const { return nullptr; }

void QNT3DConCylinderRadius::setAxis(QNT3DGeomIntObject*) {}

unsigned int QNT3DConCylinderRadius::getNbOfParameters() const { return 1; }

double QNT3DConCylinderRadius::getParam(unsigned int i) const { return dimension_.getParam(i); }

bool QNT3DConCylinderRadius::setParam(unsigned int i, double v) { return dimension_.setParam(i, v); }

QNT3DIntVariable const* QNT3DConCylinderRadius::getVariable(unsigned int i) const { return dimension_.getVariable(i); }

int QNT3DConCylinderRadius::getVariableIdx(unsigned int i) const { return dimension_.getVariableIdx(i); }

unsigned int QNT3DConCylinderRadius::getVarsCount() const { return dimension_.getVarsCount(); }

void QNT3DConCylinderRadius::setVariable(unsigned int i, QNT3DIntVariable* variable) {
  dimension_.setVariable(i, variable);
}

QNT3DGeomIntConstraint* QNT3DConCylinderRadius::cloneInt() const { return new QNT3DConCylinderRadius(*this); }

void QNT3DConCylinderRadius::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCylinderRadius::axisInt() const { return nullptr; }

unsigned int QNT3DConCylinderRadius::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 0; }

bool QNT3DConCylinderRadius::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

// No other argument to move.
bool QNT3DConCylinderRadius::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                                          QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConCylinderRadius::CMGetVarNum(bool, QNT3DTolerances const&) const { return 0; }

bool QNT3DConCylinderRadius::CMGenEquations(bool, QNT3DEquations& equations, QNT3DTolerances const& tolerances, bool) {
  QNT3DGeomIntObject const* cylinder = getArgInt(0);
  if (cylinder == nullptr) return false;
  double const value = dimension_.value();
  if (cylinder->isRadiusFixed()) return QNTFabs(cylinder->radius() - value) <= tolerances.getLinearTolerance();
  long const r = cylinder->CMGetEquationObject().radiusVarIdx();
  if (r < 0) return false;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return false;
  return equation->addLinear(1.0, static_cast<unsigned int>(r)) && equation->addConstant(-value);
}

bool QNT3DConCylinderRadius::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConCylinderRadius::whiteBoxVariableIsPositive() const { return true; }
