/*
 * Keeps a running count of the circle radius constraints alive: both constructors add one and the
 * destructor takes one off, so copies made by cloneInt count too. The radius value itself is
 * handed to the base class and not stored here.
 */
#include "constraints/QNT3DConCircleRadius.h"

char const* QNT3DConCircleRadius::_stype = "CircleRadius";
int QNT3DConCircleRadius::_nCircleRadii = 0;

QNT3DConCircleRadius::QNT3DConCircleRadius(QNT3DContextOptions const& options, double value)
    : QNT3DConObjectRadius(options, value) {
  ++_nCircleRadii;
}

QNT3DConCircleRadius::QNT3DConCircleRadius(QNT3DConCircleRadius const& other) : QNT3DConObjectRadius(other) {
  ++_nCircleRadii;
}

QNT3DConCircleRadius::~QNT3DConCircleRadius() { --_nCircleRadii; }

char const* QNT3DConCircleRadius::stype() const { return _stype; }

int QNT3DConCircleRadius::nObjects() const { return _nCircleRadii; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleRadius::type() const { return CON_CIRCLE_RADIUS; }

QNT3DGeomIntConstraint* QNT3DConCircleRadius::cloneInt() const { return new QNT3DConCircleRadius(*this); }
