/*
 * Keeps the internal objects and constraints of a geometry and carries a solution back into them.
 * Rigid sets and variables live in the base class and have to be there first, then the objects,
 * then the constraints, because copies are connected by looking up indices in what is already
 * present. rebind does this for constraints and rigidSetForCopy for objects. applySolution relies
 * on the same positions: entry i of a solution belongs to item i here.
 */
#include "model/QNT3DGeometryCM.h"

#include <vector>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "model/QNT3DGeomIntObjectFactory.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DSolution.h"

QNT3DGeometryCM::QNT3DGeometryCM(QNT3DTolerances const& tolerances, QNT3DContextOptions const& options)
    : QNTGeometry(tolerances, options), inconsistent_(0) {}

QNT3DGeometryCM::QNT3DGeometryCM(QNT3DGeometryCM const& other)
    : QNTGeometry(other), inconsistent_(other.inconsistent_) {
  // The base copy has already brought over the rigid sets and variables that init looks up by
  // position. The help-point flag is not copied: init sets it again from the constraints it adds.
  init(other);
}

QNT3DGeometryCM& QNT3DGeometryCM::operator=(QNT3DGeometryCM const& other) {
  if (this == &other) return *this;
  // The old constraints and objects go before the base part that they point into, and the new base
  // content comes before init, which binds to it.
  clearGeometry();
  QNTGeometry::clearGeometry();
  QNTGeometry::init(other);
  init(other);
  return *this;
}

QNT3DGeometryCM::~QNT3DGeometryCM() { clearGeometry(); }

QNT3DGeometryCM* QNT3DGeometryCM::cloneInt() const { return new QNT3DGeometryCM(*this); }

void QNT3DGeometryCM::clearGeometry() {
  // Constraints point to objects, so they are ended first; the room goes last because items made
  // in it use its memory until then.
  endAll(constraints_);
  endAll(objects_);
  room_.release();
}

void QNT3DGeometryCM::emptyGeometry() {
  endAll(constraints_);
  endAll(objects_);
  room_.empty();
  QNTGeometry::emptyGeometry();
  inconsistent_ = 0;
  helpPointsKept_ = false;
}

bool QNT3DGeometryCM::setConstraintArg(QNT3DGeomConstraint* constraint, unsigned int position, unsigned int object) {
  if (constraint == nullptr) return false;
  // An object index out of range hands setArg a null and leaves the answer to it;
  // setConstraintAxis below refuses such an index itself.
  return constraint->setArg(position, getObjectInt(object));
}

int QNT3DGeometryCM::setConstraintAxis(QNT3DGeomConstraint* constraint, unsigned int object) {
  QNT3DGeomIntObject* axis = getObjectInt(object);
  if (constraint == nullptr || axis == nullptr) return 0;
  constraint->setAxis(axis);
  return 1;
}

QNT3DGeomIntObject* QNT3DGeometryCM::addObject(QNT3DGeomObject::ObjectType type) {
  return appendMade<QNT3DGeomIntObject>(objects_, QNT3DCreateGeomIntObject(type, getContextOptions(), room_));
}

QNT3DGeomIntObject* QNT3DGeometryCM::addObject(QNTString const& className) {
  return appendMade<QNT3DGeomIntObject>(objects_, QNT3DCreateGeomIntObject(className, getContextOptions()));
}

QNT3DGeomIntConstraint* QNT3DGeometryCM::addConstraint(QNT3DGeomConstraint::ConstraintType type) {
  return appendConstraint(QNT3DCreateGeomIntConstraint(type, getContextOptions(), room_));
}

QNT3DGeomIntConstraint* QNT3DGeometryCM::addConstraint(QNTString const& className) {
  return appendConstraint(QNT3DCreateGeomIntConstraint(className, getContextOptions()));
}

QNT3DGeomIntConstraint* QNT3DGeometryCM::appendConstraint(QNT3DGeomIntConstraint* constraint) {
  QNT3DGeomIntConstraint* added = appendMade<QNT3DGeomIntConstraint>(constraints_, constraint);
  if (added == nullptr) return nullptr;
  noteHelpPoints(*added);
  nameByClass(*added);
  return added;
}

QNT3DGeomIntObject* QNT3DGeometryCM::addObject(QNT3DGeomIntObject* object) {
  if (object == nullptr || !objects_.Add(object)) return nullptr;
  // The count already includes the new object: the third one gets index 2.
  object->setIdx(static_cast<int>(getNbOfObjects()) - 1);
  return object;
}

QNT3DGeomIntObject* QNT3DGeometryCM::addObject(QNT3DGeomIntObject const& object, QNT3DGeometryCM const* source,
                                               int rigidSet) {
  QNT3DGeomIntObject* copy = appendMade(objects_, object.cloneIntIn(room_));
  // Called even for a null set, so that the copy does not stay attached to a set of the geometry
  // it came from.
  if (copy != nullptr) copy->setRigidSet(rigidSetForCopy(object, source, rigidSet));
  return copy;
}

QNT3DGeoRigidSet* QNT3DGeometryCM::rigidSetForCopy(QNT3DGeomIntObject const& object, QNT3DGeometryCM const* source,
                                                   int rigidSet) {
  // The copy starts in the source object's set, which may belong to another geometry: every
  // choice below ends in a set of this geometry or in none.
  if (rigidSet >= 0) return getRigidSet(static_cast<unsigned int>(rigidSet));
  if (rigidSet == -1) return nullptr;
  int const position = object.idxRigidSet();
  if (position < 0) return nullptr;
  if (source != nullptr) {
    // An object from source set 5, copied into a geometry whose sets have the global indices 2, 5
    // and 9, lands in set 1. When none matches, the position itself is used below.
    for (unsigned int i = 0; i < getNbOfRigidSets(); ++i)
      if (getRigidSet(i)->idxGlobal() == position) return getRigidSet(i);
  }
  return getRigidSet(static_cast<unsigned int>(position));
}

QNT3DGeomIntConstraint* QNT3DGeometryCM::addConstraint(QNT3DGeomIntConstraint const& constraint) {
  QNT3DGeomIntConstraint* copy = appendMade(constraints_, constraint.cloneIntIn(room_));
  if (copy == nullptr) return nullptr;
  noteHelpPoints(*copy);
  rebind(*copy, constraint);
  nameByClass(*copy);
  return copy;
}

QNT3DGeomIntConstraint* QNT3DGeometryCM::addConstraint(QNT3DGeomIntConstraint* constraint) {
  if (constraint == nullptr || !constraints_.Add(constraint)) return nullptr;
  constraint->setIdx(static_cast<int>(getNbOfConstraints()) - 1);
  noteHelpPoints(*constraint);
  // The constraint is its own source: the indices it holds now are looked up here and its bindings
  // replaced by this geometry's items.
  rebind(*constraint, *constraint);
  nameByClass(*constraint);
  return constraint;
}

void QNT3DGeometryCM::rebind(QNT3DGeomIntConstraint& target, QNT3DGeomIntConstraint const& source) {
  // The indices are read before anything is rebound: target and source may be one constraint.
  int const axisIndex = source.idxAxis();
  QNT3DGeomIntObject* axis = axisIndex >= 0 ? getObjectInt(static_cast<unsigned int>(axisIndex)) : nullptr;
  // Through the common base, where both layers' setAxis are visible.
  static_cast<QNT3DGeomConstraint&>(target).setAxis(axis);
  if (axis == nullptr) target.setAxisWhenExt2CM(nullptr);
  // Each index is read just before its own slot is written, which lets target and source be the
  // same constraint.
  for (unsigned int k = 0; k < source.getNbOfArguments(); ++k) {
    int const i = source.getArgIdx(k);
    QNT3DGeomIntObject* object = i >= 0 ? getObjectInt(static_cast<unsigned int>(i)) : nullptr;
    if (object != nullptr)
      target.setArg(k, object);
    else
      target.detachArg(k);
  }
  for (unsigned int k = 0; k < source.getVarsCount(); ++k) {
    int const i = source.getVariableIdx(k);
    target.setVariable(k, i >= 0 ? getVariable(static_cast<unsigned int>(i)) : nullptr);
  }
}

void QNT3DGeometryCM::init(QNT3DGeometryCM const& other) {
  objects_.Reserve(getNbOfObjects() + other.getNbOfObjects());
  constraints_.Reserve(getNbOfConstraints() + other.getNbOfConstraints());
  for (unsigned int i = 0; i < other.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* object = other.getObjectInt(i);
    // -2 asks for the set at the source object's own position; the null source skips the search by
    // global index.
    if (object != nullptr) addObject(*object, nullptr, -2);
  }
  for (unsigned int i = 0; i < other.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* constraint = other.getConstraintInt(i);
    if (constraint == nullptr) continue;
    QNT3DGeomIntConstraint* copy = constraint->cloneIntIn(room_);
    if (copy == nullptr) continue;
    // The copy is bound and added directly rather than through addConstraint, which would name it
    // anew.
    rebind(*copy, *constraint);
    if (constraints_.Add(copy))
      noteHelpPoints(*copy);
    else
      end(*copy);
  }
}

int QNT3DGeometryCM::applySolution(QNT3DSolution const& solution) {
  if (getNbOfRigidSets() != solution.getNbTransfo() || getNbOfVariables() != solution.getNbVars() ||
      getNbOfObjects() != solution.getNbParams())
    return 0;
  for (unsigned int i = 0; i < getNbOfObjects(); ++i) {
    QNT3DGeomIntObject* object = getObjectInt(i);
    if (object != nullptr && !object->updateParamsOfObject(solution.getParamsOfObject(i))) return 0;
  }
  if (!applyTransfosToRigidSets(solution.GetTransformations())) return 0;
  // Only a variable that carries a constraint's angle is compared modulo whole turns.
  std::vector<unsigned char> isAngle(getNbOfVariables(), 0);
  for (unsigned int i = 0; i < getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* constraint = getConstraintInt(i);
    if (constraint == nullptr || constraint->idxAngle() < 0) continue;
    QNT3DIntVariable const* variable = constraint->getVariable(0);
    if (variable == nullptr || variable->idx() < 0) continue;
    unsigned int const v = static_cast<unsigned int>(variable->idx());
    // The index alone is not enough: the variable must be the very one that this geometry holds at
    // that position.
    if (getVariable(v) == variable) isAngle[v] = 1;
  }
  for (unsigned int i = 0; i < getNbOfVariables(); ++i) {
    QNT3DIntVariable* variable = getVariable(i);
    if (variable == nullptr) continue;
    // A free variable takes the solved value; a fixed one keeps its own, and the solved value is
    // only compared with it. Fixed at 10.0 with a linear tolerance of 0.001, a solved 10.0005
    // passes and 10.002 makes the call return 0.
    if (!variable->isFixed())
      variable->setValue(solution.GetVar(i));
    else if (!acceptsFixedVariable(*variable, solution.GetVar(i), isAngle[i] != 0))
      return 0;
  }
  if (solution.getNbHelpPoints() == 0 || !mayHoldHelpPoints()) return 1;
  for (unsigned int i = 0; i < getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint* constraint = getConstraintInt(i);
    // Records are found by constraint position; a constraint without one keeps the help points it
    // has.
    QNT3DHelpAuxValue const* record = solution.GetHelpPoint(i);
    if (constraint != nullptr && record != nullptr) constraint->updateHelpPoints(*record);
  }
  return 1;
}

bool QNT3DGeometryCM::acceptsFixedVariable(QNT3DIntVariable const& variable, double solved, bool angle) const {
  double difference = variable.value() - solved;
  if (!angle) return QNTFabs(difference) <= getLinearTolerance();
  // Whole turns are taken out first: an angle solved exactly one turn away from its fixed value
  // ends with a difference of about zero and is accepted.
  QNT3DRefineAngle(difference, getAngularTolerance());
  return QNTFabs(difference) <= getAngularTolerance();
}
