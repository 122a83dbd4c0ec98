/*
 * Holds the geometry as the caller gave it and turns it into the internal geometry that is solved.
 * getCMGeometry converts rigid sets and variables, then objects, then constraints, since the later
 * steps find the earlier items in the target by index. Converted objects and constraints remember
 * the index of their internal counterpart. A constraint between two objects that cannot move
 * against each other is judged on the spot and can end without a counterpart. A failure leaves the
 * target partly filled.
 */
#include "model/QNT3DGeometryExt.h"

#include <vector>

#include "constraints/QNT3DConWhiteBoxEquation.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomExtConstraintFactory.h"
#include "model/QNT3DGeomExtObjectFactory.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DIntVariable.h"

namespace {

QNT3DGeomExtConstraint* createWhiteBox(QNT3DContextOptions const& options, QNTString const& text, unsigned int n,
                                       QNT3DIntVariable** variables) {
  return new QNT3DConWhiteBoxEquation(options, text, n, variables);
}

// Fixes the rigid set of target that its two-argument constraints use most (the first of equal
// ones, so set 0 when no constraint links any): the frame of reference of a problem in which
// nothing is fixed.
void fixBusiestRigidSet(QNT3DGeometryCM& target) {
  // Needs a target with at least one rigid set, which getCMGeometry checks before the call. With
  // constraints between sets 0-1, 1-2 and 1-3 the counts are 1, 3, 1, 1 and set 1 is fixed.
  // Constraints settled during the conversion are not in the target and do not count.
  std::vector<unsigned int> uses(target.getNbOfRigidSets(), 0);
  for (unsigned int i = 0; i < target.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* constraint = target.getConstraintInt(i);
    if (constraint == nullptr || constraint->getNbOfArguments() != 2) continue;
    for (unsigned int m = 0; m < 2; ++m) {
      QNT3DGeomObject const* argument = constraint->getArg(m);
      int const r = argument != nullptr ? argument->idxRigidSet() : -1;
      if (r >= 0 && static_cast<unsigned int>(r) < uses.size()) ++uses[static_cast<unsigned int>(r)];
    }
  }
  unsigned int busiest = 0;
  for (unsigned int r = 1; r < uses.size(); ++r)
    if (uses[r] > uses[busiest]) busiest = r;
  target.getRigidSet(busiest)->setFixed(1);
}

}  // namespace

QNT3DGeometryExt::QNT3DGeometryExt(QNT3DTolerances const& tolerances, QNT3DContextOptions const& options)
    : QNTGeometry(tolerances, options) {}

QNT3DGeometryExt::QNT3DGeometryExt(QNT3DGeometryExt const& other)
    : QNTGeometry(other) {
  init(other);
}

QNT3DGeometryExt::~QNT3DGeometryExt() { clearGeometry(); }

QNT3DGeometryExt* QNT3DGeometryExt::cloneExt() const { return new QNT3DGeometryExt(*this); }

QNT3DGeomExtObject* QNT3DGeometryExt::getObjectExt(unsigned int index) {
  return index < getNbOfObjects() ? objects_[index] : nullptr;
}

QNT3DGeomExtObject const* QNT3DGeometryExt::getObjectExt(unsigned int index) const {
  return index < getNbOfObjects() ? objects_[index] : nullptr;
}

QNT3DGeomExtConstraint* QNT3DGeometryExt::getConstraintExt(unsigned int index) {
  return index < getNbOfConstraints() ? constraints_[index] : nullptr;
}

QNT3DGeomExtObject const* QNT3DGeometryExt::objectAt(int index) const {
  return index >= 0 ? getObjectExt(static_cast<unsigned int>(index)) : nullptr;
}

QNT3DGeomExtConstraint const* QNT3DGeometryExt::getConstraintExt(unsigned int index) const {
  return index < getNbOfConstraints() ? constraints_[index] : nullptr;
}

void QNT3DGeometryExt::clearGeometry() {
  // Constraints go before the objects they point to, and the room after both, since it holds the
  // memory of items made in it.
  endAll(constraints_);
  endAll(objects_);
  room_.release();
}

bool QNT3DGeometryExt::setConstraintArg(QNT3DGeomConstraint* constraint, unsigned int position, unsigned int object) {
  if (constraint == nullptr) return false;
  return constraint->setArg(position, getObjectExt(object));
}

int QNT3DGeometryExt::setConstraintAxis(QNT3DGeomConstraint* constraint, unsigned int object) {
  QNT3DGeomExtObject* axis = getObjectExt(object);
  if (constraint == nullptr || axis == nullptr) return 0;
  constraint->setAxis(axis);
  return 1;
}

QNT3DGeomExtObject* QNT3DGeometryExt::addObject(QNT3DGeomObject::ObjectType type) {
  return appendMade<QNT3DGeomExtObject>(objects_, QNT3DCreateGeomExtObject(type, getContextOptions(), room_));
}

QNT3DGeomExtObject* QNT3DGeometryExt::addObject(QNTString const& className) {
  return appendMade<QNT3DGeomExtObject>(objects_, QNT3DCreateGeomExtObject(className, getContextOptions()));
}

QNT3DGeomExtConstraint* QNT3DGeometryExt::addConstraint(QNT3DGeomConstraint::ConstraintType type) {
  return appendConstraint(QNT3DCreateGeomExtConstraint(type, getContextOptions(), room_));
}

QNT3DGeomExtConstraint* QNT3DGeometryExt::addConstraint(QNTString const& className) {
  return appendConstraint(QNT3DCreateGeomExtConstraint(className, getContextOptions()));
}

QNT3DGeomExtConstraint* QNT3DGeometryExt::appendConstraint(QNT3DGeomExtConstraint* constraint) {
  QNT3DGeomExtConstraint* added = appendMade<QNT3DGeomExtConstraint>(constraints_, constraint);
  if (added != nullptr) nameByClass(*added);
  return added;
}

QNT3DGeomExtConstraint* QNT3DGeometryExt::addWhiteBox(unsigned int n, unsigned int const* variables,
                                                      QNTString const& text) {
  // More variables than the geometry has cannot all be different, so asking for 3 out of 2 is
  // refused at once. A repeated index within the count is accepted.
  if (n == 0 || variables == nullptr || n > getNbOfVariables()) return nullptr;
  std::vector<QNT3DIntVariable*> chosen(n, nullptr);
  for (unsigned int i = 0; i < n; ++i) {
    chosen[i] = getVariable(variables[i]);
    // One bad index gives up before the constraint is made, so the geometry stays unchanged.
    if (chosen[i] == nullptr) return nullptr;
  }
  return appendConstraint(createWhiteBox(getContextOptions(), text, n, chosen.data()));
}

void QNT3DGeometryExt::init(QNT3DGeometryExt const& other) {
  for (unsigned int i = 0; i < other.getNbOfObjects(); ++i) {
    QNT3DGeomExtObject const* object = other.getObjectExt(i);
    if (object == nullptr) continue;
    QNT3DGeomExtObject* copy = object->cloneExt();
    if (copy == nullptr) continue;
    int const r = object->idxRigidSet();
    // Out of range the copy would keep the other geometry's set.
    copy->setRigidSet(r >= 0 ? getRigidSet(static_cast<unsigned int>(r)) : nullptr);
    if (!objects_.Add(copy)) delete copy;
  }
  for (unsigned int i = 0; i < other.getNbOfConstraints(); ++i) {
    QNT3DGeomExtConstraint const* constraint = other.getConstraintExt(i);
    if (constraint == nullptr) continue;
    QNT3DGeomExtConstraint* copy = constraint->cloneExt();
    if (copy == nullptr) continue;
    int const axis = constraint->idxAxis();
    if (axis >= 0 && static_cast<unsigned int>(axis) < getNbOfObjects())
      static_cast<QNT3DGeomConstraint*>(copy)->setAxis(getObjectExt(static_cast<unsigned int>(axis)));
    // The copy is bound to the objects of this geometry at the positions of the source's
    // arguments, which is why the objects are copied first. A negative index is passed over.
    for (unsigned int k = 0; k < constraint->getNbOfArguments(); ++k) {
      int const a = constraint->getArgIdx(k);
      if (a >= 0 && static_cast<unsigned int>(a) < getNbOfObjects())
        copy->setArg(k, getObjectExt(static_cast<unsigned int>(a)));
    }
    for (unsigned int k = 0; k < constraint->getVarsCount(); ++k) {
      int const v = constraint->getVariableIdx(k);
      if (v >= 0 && static_cast<unsigned int>(v) < getNbOfVariables())
        copy->setVariable(k, getVariable(static_cast<unsigned int>(v)));
    }
    if (!constraints_.Add(copy)) delete copy;
  }
}

int QNT3DGeometryExt::getCMGeometry(QNT3DGeometryCM& target, unsigned char forMovingUnderConstraints,
                                    unsigned char forDiagnostics) const {
  // The target should hold no rigid sets or variables yet: the conversions append, while later
  // steps look items up by the index they have here. With one set already present, set 0 of this
  // geometry would become set 1 there and its objects would join the wrong one.
  if (!convertRigidSets(target) || !convertVariables(target)) return 0;
  bool fixedFound = false;
  // Asked of the target, because convertRigidSets may have fixed a set whose flag is off here.
  for (unsigned int i = 0; i < target.getNbOfRigidSets(); ++i)
    fixedFound = fixedFound || target.getRigidSet(i)->isFixed();
  if (!convertObjects(target, fixedFound) || !convertConstraints(target)) return 0;
  // With nothing fixed, all bodies could shift together without breaking a constraint, so one set
  // is held as the reference. Moving under constraints and diagnostics get the geometry without
  // this extra fixing. It has to follow the constraints, whose arguments decide the choice.
  if (!forMovingUnderConstraints && !forDiagnostics && !fixedFound && getNbOfRigidSets() > 0)
    fixBusiestRigidSet(target);
  target.setTolerances(getTolerances());
  return 1;
}

bool QNT3DGeometryExt::convertRigidSets(QNT3DGeometryCM& target) const {
  for (unsigned int i = 0; i < getNbOfRigidSets(); ++i) {
    QNT3DGeoRigidSet const* source = getRigidSet(i);
    QNT3DGeoRigidSet* rigidSet = target.addRigidSet();
    if (rigidSet == nullptr) return false;
    rigidSet->takeNameOf(*source);
    // Written first so that the rule for fixed objects below can still raise the flag: an unfixed
    // set with 3 fixed objects ends up fixed, one with 2 does not.
    rigidSet->setFixed(source->isFixed() ? 1 : 0);
    rigidSet->setNumberFixedObjects(source->getNumberFixedObjects());
    // Three fixed objects hold a body in place.
    if (source->getNumberFixedObjects() > 2) rigidSet->setFixed(1);
  }
  return true;
}

bool QNT3DGeometryExt::convertVariables(QNT3DGeometryCM& target) const {
  for (unsigned int i = 0; i < getNbOfVariables(); ++i) {
    QNT3DIntVariable const* source = getVariable(i);
    if (source == nullptr) continue;
    QNT3DIntVariable* variable = target.addVariable(source->value(), 0);
    if (variable == nullptr) return false;
    variable->takeNameOf(*source);
    variable->setFixed(source->isFixed() ? 1 : 0);
  }
  return true;
}

bool QNT3DGeometryExt::convertObjects(QNT3DGeometryCM& target, bool& fixedFound) const {
  for (unsigned int i = 0; i < getNbOfObjects(); ++i) {
    QNT3DGeomExtObject* object = objects_[i];
    if (object == nullptr) continue;
    if (object->isFixed()) fixedFound = true;
    QNT3DGeomIntObject* internal = object->getInternalObject();
    if (internal == nullptr) return false;
    int const r = object->idxRigidSet();
    internal->setRigidSet(r >= 0 ? target.getRigidSet(static_cast<unsigned int>(r)) : nullptr);
    if (target.addObject(internal) == nullptr) {
      delete internal;
      return false;
    }
    // isFreeFormArgument finds the internal copy through this index, so objects have to be
    // converted before constraints.
    object->setIdxInternal(internal->idx());
  }
  return true;
}

bool QNT3DGeometryExt::convertConstraints(QNT3DGeometryCM& target) const {
  for (unsigned int i = 0; i < getNbOfConstraints(); ++i) {
    QNT3DGeomExtConstraint* c = constraints_[i];
    if (c == nullptr) continue;
    if (c->getNbOfArguments() == 2) {
      bool failed = false;
      // True means the constraint needs no conversion; false with failed set ends the whole
      // conversion; plain false hands it on to convertConstraint, like a constraint with another
      // number of arguments.
      if (settleInsideOneBody(*c, target, failed)) continue;
      if (failed) return false;
    }
    if (!convertConstraint(*c, target)) return false;
  }
  return true;
}

bool QNT3DGeometryExt::settleInsideOneBody(QNT3DGeomExtConstraint& c, QNT3DGeometryCM& target, bool& failed) const {
  QNT3DGeomExtObject const* a0 = objectAt(c.getArgIdx(0));
  QNT3DGeomExtObject const* a1 = objectAt(c.getArgIdx(1));
  int const r0 = a0 != nullptr ? a0->idxRigidSet() : -1;
  int const r1 = a1 != nullptr ? a1->idxRigidSet() : -1;
  QNT3DGeoRigidSet const* rs0 = r0 >= 0 ? getRigidSet(static_cast<unsigned int>(r0)) : nullptr;
  QNT3DGeoRigidSet const* rs1 = r1 >= 0 ? getRigidSet(static_cast<unsigned int>(r1)) : nullptr;
  // A two-argument constraint needs both objects in rigid sets; otherwise the whole conversion
  // fails instead of this constraint being passed over.
  if (rs0 == nullptr || rs1 == nullptr) {
    failed = true;
    return false;
  }
  bool const bothFixed = rs0->isFixed() && rs1->isFixed();
  bool inside = false;
  if (c.idxAxis() == -1) {
    // Nothing can change between the objects when they share a set or when neither set can move:
    // both in set 2, or in the fixed sets 0 and 3.
    inside = r0 == r1 || bothFixed;
  } else {
    QNT3DGeomExtObject const* axis = objectAt(c.idxAxis());
    int const rAx = axis != nullptr ? axis->idxRigidSet() : -1;
    QNT3DGeoRigidSet const* axisSet = rAx >= 0 ? getRigidSet(static_cast<unsigned int>(rAx)) : nullptr;
    bool const axisFixed = axisSet != nullptr && axisSet->isFixed();
    // The axis must be as immovable as the arguments: with both objects in set 2 and the axis in
    // set 4, sets 2 and 4 have to be fixed. An axis without a set gives -1, which matches neither
    // argument.
    inside = (r0 == r1 && r1 == rAx) || (axisFixed && bothFixed);
  }
  // Most constraints join two bodies: the arguments' internal copies are read only inside one.
  if (!inside) return false;
  // A moving contact point or a variable leaves something to solve for, so such a constraint is
  // converted even inside one body.
  if (isFreeFormArgument(*a0, target) || isFreeFormArgument(*a1, target) || c.getVarsCount() != 0) return false;
  // The tolerances go into calcDiscrepancy, so the bound here is a plain 1.0: 0.8 is settled, -1.2
  // is inconsistent. Either way the constraint gets no internal counterpart and the conversion
  // goes on.
  if (QNTFabs(c.calcDiscrepancy(getTolerances())) <= 1.0) {
    c.addStatus(STATUS_SETTLED);
  } else {
    target.setInconsistentFlag(1);
    c.addStatus(STATUS_INCONSISTENT);
  }
  return true;
}

bool QNT3DGeometryExt::isFreeFormArgument(QNT3DGeomExtObject const& argument, QNT3DGeometryCM const& target) const {
  // A curve or surface has no free parameters of its own, but its black box makes it free-form:
  // the point of contact moves along it, which no check of the present geometry settles.
  if (argument.blackBox() != nullptr) return true;
  int const i = argument.idxInternal();
  QNT3DGeomIntObject const* internal = i >= 0 ? target.getObjectInt(static_cast<unsigned int>(i)) : nullptr;
  return internal != nullptr && (internal->isFreeFormObject() || internal->blackBox() != nullptr);
}

bool QNT3DGeometryExt::convertConstraint(QNT3DGeomExtConstraint& c, QNT3DGeometryCM& target) const {
  QNT3DGeomIntConstraint* internal = c.getInternalConstraint(getTolerances());
  if (internal == nullptr) return false;
  int const v = c.getVariableIdx(0);
  // Done before adding, because addConstraint binds the constraint again by the indices it holds
  // at that moment.
  if (v > -1) internal->setVariable(0, target.getVariable(static_cast<unsigned int>(v)));
  // The target owns the constraint only once this succeeds; after a refusal it is still this
  // function's to delete.
  if (target.addConstraint(internal) == nullptr) {
    delete internal;
    return false;
  }
  // Asked once the constraint is bound to the target's items. An inconsistent constraint stays in
  // the target and counts as converted; only the flags tell the caller.
  if (internal->isInconsistent(getTolerances())) {
    target.setInconsistentFlag(1);
    c.addStatus(STATUS_INCONSISTENT);
    internal->addStatus(STATUS_INCONSISTENT);
  }
  // Settled constraints shift the numbering: if constraint 0 was settled, constraint 1 becomes
  // internal constraint 0, so the index has to be recorded.
  c.setIdxInternal(internal->idx());
  return true;
}
