/*
 * Turns the caller's coincidence into the internal constraint that the solver works with. The pair
 * table gives a code for the two arguments, a constraint is created for that code, and its value
 * and help points are filled in before it is returned. Both constructors raise the shared count
 * and the destructor lowers it, so copies are counted too.
 */
#include "constraints/QNT3DConCoincidence.h"

#include "constraints/QNT3DConHelpPointHandOver.h"
#include "constraints/QNT3DConPairCodes.h"
#include "model/QNT3DGeomIntConstraint.h"

char const* QNT3DConCoincidence::_stype = "Coincidence";
int QNT3DConCoincidence::_nCoincidences = 0;

QNT3DConCoincidence::QNT3DConCoincidence(QNT3DContextOptions const& options) : QNT3DConExtWithoutAxis(options) {
  ++_nCoincidences;
}

QNT3DConCoincidence::QNT3DConCoincidence(QNT3DConCoincidence const& other) : QNT3DConExtWithoutAxis(other) {
  ++_nCoincidences;
}

QNT3DConCoincidence::~QNT3DConCoincidence() { --_nCoincidences; }

char const* QNT3DConCoincidence::stype() const { return _stype; }

int QNT3DConCoincidence::nObjects() const { return _nCoincidences; }

char const* QNT3DConCoincidence::prefix() const { return "co"; }

QNT3DGeomConstraint::ConstraintType QNT3DConCoincidence::type() const { return CON_COINCIDENCE; }

QNT3DGeomExtConstraint* QNT3DConCoincidence::cloneExt() const { return new QNT3DConCoincidence(*this); }

QNT3DGeomConstraint::ConstraintType QNT3DConCoincidence::internalType(QNT3DTolerances const&) const {
  QNT3DConPairCodes::Row const* row = QNT3DConPairCodes::of(*this);
  // A missing row gives CON_NONE, on which getInternalConstraint returns null before it creates
  // anything.
  return row != nullptr ? row->coincidence : CON_NONE;
}

QNT3DGeomIntConstraint* QNT3DConCoincidence::getInternalConstraint(QNT3DTolerances const& tolerances) const {
  ConstraintType const code = internalType(tolerances);
  if (code == CON_NONE) return nullptr;
  QNT3DGeomIntConstraint* internal = createInternalConstraint(code, tolerances);
  if (internal == nullptr) return nullptr;
  // These three codes are distances and mean contact just at value 0, so parameter 0 has to be
  // set.
  bool const onPlane =
      code == CON_POINT_PLANE_DISTANCE || code == CON_LINE_PLANE_DISTANCE || code == CON_PLANE_PLANE_DISTANCE;
  if (onPlane) internal->setParam(0, 0.0);
  QNT3DHandOverHelpPoints(*this, *internal);
  return internal;
}
