/*
 * Turns the caller's concentricity of two objects into an internal constraint by looking up the
 * code for the pair and creating the constraint for it. Nothing is set on the result afterwards,
 * since a concentricity has no value and this class has no help points to pass on.
 */
#include "constraints/QNT3DConConcentricity.h"

#include "constraints/QNT3DConPairCodes.h"

char const* QNT3DConConcentricity::_stype = "Concentricity";
int QNT3DConConcentricity::_nConcentrics = 0;

QNT3DConConcentricity::QNT3DConConcentricity(QNT3DContextOptions const& options)
    : QNT3DConExtWithoutAxis(options) {
  ++_nConcentrics;
}

QNT3DConConcentricity::QNT3DConConcentricity(QNT3DConConcentricity const& other) : QNT3DConExtWithoutAxis(other) {
  ++_nConcentrics;
}

QNT3DConConcentricity::~QNT3DConConcentricity() { --_nConcentrics; }

char const* QNT3DConConcentricity::stype() const { return _stype; }

int QNT3DConConcentricity::nObjects() const { return _nConcentrics; }

char const* QNT3DConConcentricity::prefix() const { return "cn"; }

QNT3DGeomConstraint::ConstraintType QNT3DConConcentricity::type() const { return CON_CONCENTRICITY; }

QNT3DGeomExtConstraint* QNT3DConConcentricity::cloneExt() const { return new QNT3DConConcentricity(*this); }

QNT3DGeomConstraint::ConstraintType QNT3DConConcentricity::internalType(QNT3DTolerances const&) const {
  QNT3DConPairCodes::Row const* row = QNT3DConPairCodes::of(*this);
  // A pair without a row is answered like a row without concentricity, so one test for CON_NONE
  // covers both in getInternalConstraint.
  return row != nullptr ? row->concentricity : CON_NONE;
}

QNT3DGeomIntConstraint* QNT3DConConcentricity::getInternalConstraint(QNT3DTolerances const& tolerances) const {
  ConstraintType const code = internalType(tolerances);
  return code != CON_NONE ? createInternalConstraint(code, tolerances) : nullptr;
}
