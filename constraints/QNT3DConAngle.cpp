#include "constraints/QNT3DConAngle.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DIntVariable.h"

char const* QNT3DConAngle::_stype = "Angle";
int QNT3DConAngle::_nAngles = 0;

QNT3DConAngle::QNT3DConAngle(QNT3DContextOptions const& options, double value)
    : QNT3DGeomExtConstraint(options), dimension_(value), axis_(nullptr) {
  ++_nAngles;
}

QNT3DConAngle::QNT3DConAngle(QNT3DConAngle const& other)
    : QNT3DGeomExtConstraint(other), dimension_(other.dimension_), axis_(other.axis_) {
  ++_nAngles;
}

QNT3DConAngle::~QNT3DConAngle() { --_nAngles; }

char const* QNT3DConAngle::stype() const { return _stype; }

int QNT3DConAngle::nObjects() const { return _nAngles; }

char const* QNT3DConAngle::prefix() const { return "an"; }

QNT3DGeomConstraint::ConstraintType QNT3DConAngle::type() const { return CON_ANGLE; }

unsigned int QNT3DConAngle::getNbOfParameters() const { return 1; }

bool QNT3DConAngle::isDimensional() const { return true; }

int QNT3DConAngle::idxAngle() const { return 0; }

int QNT3DConAngle::idxAxis() const { return axis_ != nullptr ? axis_->idx() : -1; }

QNT3DGeomObject* QNT3DConAngle::axis() const { return axis_; }

void QNT3DConAngle::setAxis(QNT3DGeomExtObject* object) { axis_ = object; }

double QNT3DConAngle::getParam(unsigned int i) const { return dimension_.getParam(i); }

bool QNT3DConAngle::setParam(unsigned int i, double v) { return dimension_.setParam(i, v); }

QNT3DIntVariable* QNT3DConAngle::getVariable(unsigned int i) { return dimension_.getVariable(i); }

QNT3DIntVariable const* QNT3DConAngle::getVariable(unsigned int i) const { return dimension_.getVariable(i); }

int QNT3DConAngle::getVariableIdx(unsigned int i) const { return dimension_.getVariableIdx(i); }

unsigned int QNT3DConAngle::getVarsCount() const { return dimension_.getVarsCount(); }

void QNT3DConAngle::setVariable(unsigned int i, QNT3DIntVariable* variable) { dimension_.setVariable(i, variable); }

QNT3DGeomExtConstraint* QNT3DConAngle::cloneExt() const { return new QNT3DConAngle(*this); }

QNT3DGeomConstraint::ConstraintType QNT3DConAngle::internalType(QNT3DTolerances const& tolerances) const {
  QNT3DIntVariable const* variable = dimension_.variable();
  // A free variable may take any value, and an axis makes the angle oriented: only the
  // general angle can hold either.
  if ((variable != nullptr && !variable->isFixed()) || axis_ != nullptr) return CON_LINE_LINE_ANGLE;
  double const angTol = tolerances.getAngularTolerance();
  double a = dimension_.target();
  QNT3DRefineAngle(a, angTol);
  if (QNTFabs(a) < angTol || QNTFabs(a - QNTPI) < angTol) return CON_LINE_LINE_PARALLELISM;
  if (QNTFabs(QNTFabs(a) - QNTPIBY2) < angTol) return CON_LINE_LINE_PERPENDICULARITY;
  return CON_LINE_LINE_ANGLE;
}

QNT3DGeomIntConstraint* QNT3DConAngle::getInternalConstraint(QNT3DTolerances const& tolerances) const {
  QNT3DGeomIntConstraint* internal = createInternalConstraint(internalType(tolerances), tolerances);
  if (internal == nullptr) return nullptr;
  internal->setParam(0, dimension_.value());
  internal->setAxisWhenExt2CM(axis_);
  return internal;
}
