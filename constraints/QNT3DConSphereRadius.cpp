/*
 * Holds the radius of a sphere at a value; the base class keeps the value, and this class adds its
 * type, name, cloning and count of live objects.
 */
#include "constraints/QNT3DConSphereRadius.h"

char const* QNT3DConSphereRadius::_stype = "SphereRadius";
int QNT3DConSphereRadius::_nSphereRadii = 0;

QNT3DConSphereRadius::QNT3DConSphereRadius(QNT3DContextOptions const& options, double value)
    : QNT3DConObjectRadius(options, value) {
  ++_nSphereRadii;
}

// Copies count as well, because their destruction lowers the counter.
QNT3DConSphereRadius::QNT3DConSphereRadius(QNT3DConSphereRadius const& other) : QNT3DConObjectRadius(other) {
  ++_nSphereRadii;
}

QNT3DConSphereRadius::~QNT3DConSphereRadius() { --_nSphereRadii; }

char const* QNT3DConSphereRadius::stype() const { return _stype; }

int QNT3DConSphereRadius::nObjects() const { return _nSphereRadii; }

QNT3DGeomConstraint::ConstraintType QNT3DConSphereRadius::type() const { return CON_SPHERE_RADIUS; }

QNT3DGeomIntConstraint* QNT3DConSphereRadius::cloneInt() const { return new QNT3DConSphereRadius(*this); }
