#include "constraints/QNT3DConSphereRadius.h"

#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

char const* QNT3DConSphereRadius::_stype = "SphereRadius";
int QNT3DConSphereRadius::_nSphereRadii = 0;

QNT3DConSphereRadius::QNT3DConSphereRadius(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nSphereRadii;
}

QNT3DConSphereRadius::QNT3DConSphereRadius(QNT3DConSphereRadius const& other)
    : QNT3DConDimensional(other) {
  ++_nSphereRadii;
}

QNT3DConSphereRadius::~QNT3DConSphereRadius() { --_nSphereRadii; }

char const* QNT3DConSphereRadius::stype() const { return _stype; }

int QNT3DConSphereRadius::nObjects() const { return _nSphereRadii; }

QNT3DGeomConstraint::ConstraintType QNT3DConSphereRadius::type() const { return CON_SPHERE_RADIUS; }

unsigned int QNT3DConSphereRadius::getNbOfArguments() const { return 1; }

double QNT3DConSphereRadius::calcDiscrepancy(QNT3DTolerances const&) const {
  QNT3DGeomObject const* sphere = getArg(0);
  if (sphere == nullptr) return 2.0;
  return QNTFabs(sphere->radius() - dimension_.value());
}

bool QNT3DConSphereRadius::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConSphereRadius::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConSphereRadius::axis() const { return nullptr; }

void QNT3DConSphereRadius::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConSphereRadius::cloneInt() const { return new QNT3DConSphereRadius(*this); }

void QNT3DConSphereRadius::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConSphereRadius::axisInt() const { return nullptr; }

unsigned int QNT3DConSphereRadius::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 0; }

bool QNT3DConSphereRadius::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

// No other argument to move.
bool QNT3DConSphereRadius::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*, QNT3DTransformation&,
                                          QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConSphereRadius::CMGetVarNum(bool, QNT3DTolerances const&) const { return 0; }

bool QNT3DConSphereRadius::CMGenEquations(bool, QNT3DEquations& equations, QNT3DTolerances const& tolerances, bool) {
  QNT3DGeomIntObject const* sphere = getArgInt(0);
  if (sphere == nullptr) return false;
  double const value = dimension_.value();
  if (sphere->isRadiusFixed()) return QNTFabs(sphere->radius() - value) <= tolerances.getLinearTolerance();
  long const r = sphere->getEquationFirstParIdx();
  if (r < 0) return false;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return false;
  return equation->addLinear(1.0, static_cast<unsigned int>(r)) && equation->addConstant(-value);
}

bool QNT3DConSphereRadius::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConSphereRadius::whiteBoxVariableIsPositive() const { return true; }
