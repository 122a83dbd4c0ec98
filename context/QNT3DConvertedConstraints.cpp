/*
 * Copies each constraint's statuses and internal index at construction, so that later lookups by
 * external index read only this table.
 */
#include "context/QNT3DConvertedConstraints.h"

#include "model/QNT3DGeomExtConstraint.h"
#include "model/QNT3DGeometryExt.h"

QNT3DConvertedConstraints::QNT3DConvertedConstraints(QNT3DGeometryExt const& external)
    : constraints_(external.getNbOfConstraints(), Constraint{0, -1, false}) {
  for (unsigned int i = 0; i < constraints_.size(); ++i) {
    QNT3DGeomExtConstraint const* c = external.getConstraintExt(i);
    // A null constraint keeps index -1 and present false, for which at() answers null.
    if (c != nullptr) constraints_[i] = {c->status(), c->idxInternal(), true};
  }
}

QNT3DConvertedConstraints::Constraint const* QNT3DConvertedConstraints::at(int index) const {
  if (index < 0 || static_cast<unsigned int>(index) >= constraints_.size()) return nullptr;
  Constraint const& c = constraints_[static_cast<unsigned int>(index)];
  return c.present ? &c : nullptr;
}
