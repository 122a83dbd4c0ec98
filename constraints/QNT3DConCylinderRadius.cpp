/*
 * Binds the shared radius constraint to cylinders: the base class receives the value and does the
 * work, while this class supplies the type, the name, the clone and an instance count.
 */
#include "constraints/QNT3DConCylinderRadius.h"

char const* QNT3DConCylinderRadius::_stype = "CylinderRadius";
int QNT3DConCylinderRadius::_nCylinderRadii = 0;

QNT3DConCylinderRadius::QNT3DConCylinderRadius(QNT3DContextOptions const& options, double value)
    : QNT3DConObjectRadius(options, value) {
  ++_nCylinderRadii;
}

QNT3DConCylinderRadius::QNT3DConCylinderRadius(QNT3DConCylinderRadius const& other) : QNT3DConObjectRadius(other) {
  // A copy counts as well, since its destructor will lower the count again.
  ++_nCylinderRadii;
}

QNT3DConCylinderRadius::~QNT3DConCylinderRadius() { --_nCylinderRadii; }

char const* QNT3DConCylinderRadius::stype() const { return _stype; }

int QNT3DConCylinderRadius::nObjects() const { return _nCylinderRadii; }

QNT3DGeomConstraint::ConstraintType QNT3DConCylinderRadius::type() const { return CON_CYLINDER_RADIUS; }

QNT3DGeomIntConstraint* QNT3DConCylinderRadius::cloneInt() const { return new QNT3DConCylinderRadius(*this); }
