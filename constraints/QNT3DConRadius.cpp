/*
 * Holds a radius given by the caller and turns it into the internal constraint that suits its
 * argument. internalType picks the class from the kind of object, and getInternalConstraint
 * creates it and hands over the value. The parameter and variable calls all go to dimension_, so
 * they share one state with the conversion. The argument must be set before converting, or the
 * result is null.
 */
#include "constraints/QNT3DConRadius.h"

#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeomIntConstraint.h"

char const* QNT3DConRadius::_stype = "Radius";
// Number of live objects, raised by both constructors and lowered by the destructor.
int QNT3DConRadius::_nRadii = 0;

QNT3DConRadius::QNT3DConRadius(QNT3DContextOptions const& options, double value)
    : QNT3DConExtWithoutAxis(options), dimension_(value) {
  ++_nRadii;
}

QNT3DConRadius::QNT3DConRadius(QNT3DConRadius const& other)
    : QNT3DConExtWithoutAxis(other), dimension_(other.dimension_) {
  // Copies made by cloneExt come through here, so they are counted as well.
  ++_nRadii;
}

QNT3DConRadius::~QNT3DConRadius() { --_nRadii; }

char const* QNT3DConRadius::stype() const { return _stype; }

int QNT3DConRadius::nObjects() const { return _nRadii; }

char const* QNT3DConRadius::prefix() const { return "ra"; }

QNT3DGeomConstraint::ConstraintType QNT3DConRadius::type() const { return CON_RADIUS; }

unsigned int QNT3DConRadius::getNbOfArguments() const { return 1; }

unsigned int QNT3DConRadius::getNbOfParameters() const { return 1; }

bool QNT3DConRadius::isDimensional() const { return true; }

double QNT3DConRadius::getParam(unsigned int i) const { return dimension_.getParam(i); }

bool QNT3DConRadius::setParam(unsigned int i, double v) { return dimension_.setParam(i, v); }

QNT3DIntVariable* QNT3DConRadius::getVariable(unsigned int i) { return dimension_.getVariable(i); }

QNT3DIntVariable const* QNT3DConRadius::getVariable(unsigned int i) const { return dimension_.getVariable(i); }

int QNT3DConRadius::getVariableIdx(unsigned int i) const { return dimension_.getVariableIdx(i); }

unsigned int QNT3DConRadius::getVarsCount() const { return dimension_.getVarsCount(); }

void QNT3DConRadius::setVariable(unsigned int i, QNT3DIntVariable* variable) { dimension_.setVariable(i, variable); }

QNT3DGeomExtConstraint* QNT3DConRadius::cloneExt() const { return new QNT3DConRadius(*this); }

QNT3DGeomConstraint::ConstraintType QNT3DConRadius::internalType(QNT3DTolerances const&) const {
  QNT3DGeomExtObject const* object = getArgExt(0);
  if (object == nullptr) return CON_NONE;
  // A new kind of object with a radius needs its own case here; until then it falls to CON_NONE
  // and gets no internal constraint.
  switch (object->type()) {
    case QNT3DGeomObject::OBJ_EXT_CIRCLE:
      return CON_CIRCLE_RADIUS;
    case QNT3DGeomObject::OBJ_EXT_CYLINDER:
      return CON_CYLINDER_RADIUS;
    case QNT3DGeomObject::OBJ_EXT_SPHERE:
      return CON_SPHERE_RADIUS;
    default:
      return CON_NONE;
  }
}

QNT3DGeomIntConstraint* QNT3DConRadius::getInternalConstraint(QNT3DTolerances const& tolerances) const {
  ConstraintType const code = internalType(tolerances);
  if (code == CON_NONE) return nullptr;
  QNT3DGeomIntConstraint* internal = createInternalConstraint(code, tolerances);
  // Creation may yield null, hence the test. This step passes on the stored number alone, not a
  // bound variable.
  if (internal != nullptr) internal->setParam(0, dimension_.value());
  return internal;
}
