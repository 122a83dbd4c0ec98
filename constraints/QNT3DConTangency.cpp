#include "constraints/QNT3DConTangency.h"

#include "constraints/QNT3DConCircleCylinderTangency.h"
#include "constraints/QNT3DConHelpPointHandOver.h"
#include "constraints/QNT3DConPairCodes.h"
#include "model/QNT3DGeomIntConstraint.h"

char const* QNT3DConTangency::_stype = "Tangency";
int QNT3DConTangency::_nTangency = 0;

QNT3DConTangency::QNT3DConTangency(QNT3DContextOptions const& options)
    : QNT3DConExtWithoutAxis(options), dotProduct_(0.0) {
  ++_nTangency;
}

QNT3DConTangency::QNT3DConTangency(QNT3DConTangency const& other)
    : QNT3DConExtWithoutAxis(other), dotProduct_(other.dotProduct_) {
  ++_nTangency;
}

QNT3DConTangency::~QNT3DConTangency() { --_nTangency; }

char const* QNT3DConTangency::stype() const { return _stype; }

int QNT3DConTangency::nObjects() const { return _nTangency; }

char const* QNT3DConTangency::prefix() const { return "ta"; }

QNT3DGeomConstraint::ConstraintType QNT3DConTangency::type() const { return CON_TANGENCY; }

QNT3DGeomExtConstraint* QNT3DConTangency::cloneExt() const { return new QNT3DConTangency(*this); }

QNT3DGeomConstraint::ConstraintType QNT3DConTangency::internalType(QNT3DTolerances const&) const {
  QNT3DConPairCodes::Row const* row = QNT3DConPairCodes::of(*this);
  return row != nullptr ? row->tangency : CON_NONE;
}

QNT3DGeomIntConstraint* QNT3DConTangency::getInternalConstraint(QNT3DTolerances const& tolerances) const {
  ConstraintType const code = internalType(tolerances);
  if (code == CON_NONE) return nullptr;
  QNT3DGeomIntConstraint* internal = createInternalConstraint(code, tolerances);
  if (internal == nullptr) return nullptr;
  // The circle-cylinder tangency (code 39) takes the caller's dot product before the hand-over
  // and recomputes it from the handed-over help point after it; the plane-circle tangency
  // (code 35) asks for the same two calls.
  QNT3DConCircleCylinderTangency* circleCylinder =
      code == CON_CIRCLE_CYLINDER_TANGENCY ? dynamic_cast<QNT3DConCircleCylinderTangency*>(internal) : nullptr;
  if (circleCylinder != nullptr) circleCylinder->setDotProduct(dotProduct_);
  if (!QNT3DHandOverHelpPoints(*this, *internal)) return internal;
  QNTOrientation o0 = internal->getOrient(0);
  QNTOrientation o1 = internal->getOrient(1);
  if (internal->calcOrientations(o0, o1, tolerances)) {
    internal->setOrient(0, o0);
    internal->setOrient(1, o1);
  }
  // Its answer does not matter: without a help point in use the given sense stays.
  if (circleCylinder != nullptr) circleCylinder->calcDotProduct(tolerances);
  return internal;
}
