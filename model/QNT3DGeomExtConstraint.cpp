/*
 * Turns a caller's constraint on two external objects into its internal counterpart and measures
 * its violation through a temporary one. createInternalConstraint checks the arguments and has the
 * factory make the object; completeInternalConstraint then settles the alignment, binds the
 * arguments and lets the internal constraint work out orientations and help parameters. This
 * constraint itself stays unchanged throughout.
 */
#include "model/QNT3DGeomExtConstraint.h"

#include <cmath>

#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

QNT3DGeomExtConstraint::QNT3DGeomExtConstraint(QNT3DContextOptions const& options)
    : QNT3DGeomConstraint(options), internalIndex_(-1), args_{nullptr, nullptr} {}

// The copy points to the same argument objects without calling AddConstraint on them, and it keeps
// the internal index.
QNT3DGeomExtConstraint::QNT3DGeomExtConstraint(QNT3DGeomExtConstraint const& other) = default;

QNT3DGeomExtConstraint::~QNT3DGeomExtConstraint() = default;

QNT3DGeomConstraint* QNT3DGeomExtConstraint::clone() const { return cloneExt(); }

int QNT3DGeomExtConstraint::getArgIdx(unsigned int i) const {
  QNT3DGeomExtObject const* object = getArgExt(i);
  return object != nullptr ? object->idx() : -1;
}

QNT3DGeomObject* QNT3DGeomExtConstraint::getArg(unsigned int i) const { return getArgExt(i); }

bool QNT3DGeomExtConstraint::setArg(unsigned int i, QNT3DGeomExtObject* object) {
  if (i > 1 || object == nullptr) return false;
  args_[i] = object;
  object->AddConstraint();
  return true;
}

double QNT3DGeomExtConstraint::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomIntConstraint* internal = getInternalConstraint(tolerances);
  // 2.0 lies above the limit of 1.0, so a constraint that cannot be converted counts as violated.
  if (internal == nullptr) return 2.0;
  double discrepancy = internal->calcDiscrepancy(tolerances);
  delete internal;
  return discrepancy;
}

bool QNT3DGeomExtConstraint::hasConvertibleArguments() const {
  // A radius is the one kind with a single argument.
  return args_[0] != nullptr && (args_[1] != nullptr || type() == CON_RADIUS);
}

QNT3DGeomIntConstraint* QNT3DGeomExtConstraint::createInternalConstraint(ConstraintType internalType,
                                                                         QNT3DTolerances const& tolerances) const {
  if (!hasConvertibleArguments()) return nullptr;
  return completeInternalConstraint(QNT3DCreateGeomIntConstraint(internalType, getContextOptions()), tolerances);
}

QNT3DGeomIntConstraint* QNT3DGeomExtConstraint::completeInternalConstraint(QNT3DGeomIntConstraint* constraint,
                                                                           QNT3DTolerances const& tolerances) const {
  if (constraint == nullptr) return nullptr;
  QNTAlignment alignment = this->alignment();
  // The arguments are checked again because derived classes can enter here without
  // createInternalConstraint. From here on the object is owned, so a refusal must delete it.
  if (!hasConvertibleArguments() || !resolveAlignment(alignment, tolerances)) {
    delete constraint;
    return nullptr;
  }
  constraint->setIdx(idx());
  constraint->setIdxGlobal(idxGlobal());
  constraint->takeNameOf(*this);
  constraint->setAlignment(alignment);
  // Must come before the orientations are read back: a swap moves them to the other slot, and
  // calcOrientations expects them in slot order.
  bindArguments(*constraint);
  QNTOrientation o0 = constraint->getOrient(0);
  QNTOrientation o1 = constraint->getOrient(1);
  // When this returns false, the orientations copied from the caller's arguments stay in force.
  if (constraint->calcOrientations(o0, o1, tolerances)) {
    constraint->setOrient(0, o0);
    constraint->setOrient(1, o1);
  }
  constraint->calcHelpParam(tolerances);
  constraint->setAlreadyPerpendecular(alreadyPerpendecular());
  return constraint;
}

bool QNT3DGeomExtConstraint::resolveAlignment(QNTAlignment& alignment, QNT3DTolerances const& tolerances) const {
  if (alignment != 1) return true;
  if (args_[1] == nullptr) return false;
  Math3Vector a = args_[0]->vector();
  Math3Vector b = args_[1]->vector();
  double linear = tolerances.getLinearTolerance();
  // A null direction leaves the choice to the internal constraint.
  if (!(a.getNorm() > linear && b.getNorm() > linear)) return true;
  // The sign of the dot product decides: unit vectors 60 degrees apart give 0.5 and alignment 2,
  // 120 degrees give -0.5 and 3, and a right angle gives 0.
  double d = a * b;
  if (std::fabs(d) < tolerances.getAngularTolerance())
    alignment = 0;
  else
    alignment = d > 0.0 ? 2 : 3;
  return true;
}

void QNT3DGeomExtConstraint::bindArguments(QNT3DGeomIntConstraint& constraint) const {
  // The internal classes take their arguments in ascending kind order.
  bool swap = args_[1] != nullptr && args_[0]->type() > args_[1]->type();
  unsigned int source[2] = {swap ? 1u : 0u, swap ? 0u : 1u};
  for (unsigned int slot = 0; slot < 2; ++slot) {
    constraint.setArgWhenExt2CM(slot, args_[source[slot]]);
    constraint.setOrient(slot, getOrient(source[slot]));
    constraint.setMMode(slot, getMMode(source[slot]));
  }
  if (swap) constraint.setRevertedArgsOrder(1);
}
