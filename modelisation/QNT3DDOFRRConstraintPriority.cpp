/*
 * Orders constraint records by the priority that each constraint reports at the moment of
 * comparison.
 */
#include "modelisation/QNT3DDOFRRConstraintPriority.h"

#include "model/QNT3DGeomIntConstraint.h"

int QNT3DDOFRRConstraintPriority::getPriority() const {
  return constraint_ != nullptr ? constraint_->DOFRRPriority() : 0;
}

bool QNT3DDOFRRConstraintPriority::operator<(QNT3DDOFRRConstraintPriority const& other) const {
  int const a = getPriority(), b = other.getPriority();
  // Testing a first makes two zeros equivalent, as the strict ordering of a sort requires: 3, 0, 1
  // becomes 1, 3, 0.
  if (a == 0) return false;
  if (b == 0) return true;
  return a < b;
}
