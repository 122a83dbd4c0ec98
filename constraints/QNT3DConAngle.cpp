/*
 * Turns an angle between two geometry objects into the internal constraint that the solver works
 * with. The choice of class comes first, from the argument types, the dimension's variable, the
 * axis and the target angle; the chosen object is then created and given the dimension's value and
 * the axis. A static count of live instances is kept by the constructors and the destructor.
 */
#include "constraints/QNT3DConAngle.h"

#include "constraints/QNT3DConPairCodes.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DIntVariable.h"

char const* QNT3DConAngle::_stype = "Angle";
int QNT3DConAngle::_nAngles = 0;

QNT3DConAngle::QNT3DConAngle(QNT3DContextOptions const& options, double value)
    : QNT3DConExtDimensional(options, value), axis_(nullptr) {
  ++_nAngles;
}

// Must count itself, since the destructor decrements for copies too. The axis pointer is shared
// with the original and is not deleted here.
QNT3DConAngle::QNT3DConAngle(QNT3DConAngle const& other)
    : QNT3DConExtDimensional(other), axis_(other.axis_) {
  ++_nAngles;
}

QNT3DConAngle::~QNT3DConAngle() { --_nAngles; }

char const* QNT3DConAngle::stype() const { return _stype; }

int QNT3DConAngle::nObjects() const { return _nAngles; }

char const* QNT3DConAngle::prefix() const { return "an"; }

QNT3DGeomConstraint::ConstraintType QNT3DConAngle::type() const { return CON_ANGLE; }

int QNT3DConAngle::idxAngle() const { return 0; }

// -1 means that no axis is set.
int QNT3DConAngle::idxAxis() const { return axis_ != nullptr ? axis_->idx() : -1; }

QNT3DGeomObject* QNT3DConAngle::axis() const { return axis_; }

void QNT3DConAngle::setAxis(QNT3DGeomExtObject* object) { axis_ = object; }

QNT3DGeomExtConstraint* QNT3DConAngle::cloneExt() const { return new QNT3DConAngle(*this); }

QNT3DGeomConstraint::ConstraintType QNT3DConAngle::internalType(QNT3DTolerances const& tolerances) const {
  // Every internal angle class reads both arguments' directions and their unknowns: an
  // argument without a direction would be read past its own unknowns.
  QNT3DGeomExtObject const* first = getArgExt(0);
  QNT3DGeomExtObject const* second = getArgExt(1);
  if (first == nullptr || second == nullptr || !QNT3DConPairCodes::takesAngle(first->type(), second->type()))
    return CON_NONE;
  QNT3DIntVariable const* variable = dimension().variable();
  // A free variable may take any value, and an axis makes the angle oriented: only the
  // general angle can hold either.
  if ((variable != nullptr && !variable->isFixed()) || axis_ != nullptr) return CON_LINE_LINE_ANGLE;
  // From here the angle is constant and has no axis, so special values can take a special class: 0
  // and pi both give parallelism, as opposite directions are still parallel.
  double const angTol = tolerances.getAngularTolerance();
  double a = dimension().target();
  QNT3DRefineAngle(a, angTol);
  if (QNTFabs(a) < angTol || QNTFabs(a - QNTPI) < angTol) return CON_LINE_LINE_PARALLELISM;
  // The inner absolute value lets -pi/2 match as well as pi/2: both leave a difference of 0.
  if (QNTFabs(QNTFabs(a) - QNTPIBY2) < angTol) return CON_LINE_LINE_PERPENDICULARITY;
  return CON_LINE_LINE_ANGLE;
}

// Answers null when the argument pair takes no angle or when creation fails, so callers must
// check.
QNT3DGeomIntConstraint* QNT3DConAngle::getInternalConstraint(QNT3DTolerances const& tolerances) const {
  ConstraintType const code = internalType(tolerances);
  if (code == CON_NONE) return nullptr;
  QNT3DGeomIntConstraint* internal = createInternalConstraint(code, tolerances);
  if (internal == nullptr) return nullptr;
  internal->setParam(0, dimension().value());
  // Non-null only for the general angle, because internalType never picks another constraint class
  // once an axis is set.
  internal->setAxisWhenExt2CM(axis_);
  return internal;
}
