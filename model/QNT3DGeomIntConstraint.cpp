/*
 * Keeps the two arguments of an internal constraint, each with an external and an internal slot.
 * Conversion fills the external slot, binding fills the internal one, and readers get the internal
 * object as soon as it is there.
 */
#include "model/QNT3DGeomIntConstraint.h"

#include "model/QNT3DGeomExtObject.h"
#include "model/QNT3DGeomIntObject.h"

QNT3DGeomIntConstraint::QNT3DGeomIntConstraint(QNT3DContextOptions const& options)
    : QNT3DGeomConstraint(options), firstEquationVariable_(-1), args_{{nullptr, nullptr}, {nullptr, nullptr}} {}

// Copies the argument pointers without calling AddConstraint, so the copy refers to the same
// objects until detachArg or a new binding.
QNT3DGeomIntConstraint::QNT3DGeomIntConstraint(QNT3DGeomIntConstraint const& other) = default;

QNT3DGeomIntConstraint::~QNT3DGeomIntConstraint() = default;

QNT3DGeomConstraint* QNT3DGeomIntConstraint::clone() const { return cloneInt(); }

int QNT3DGeomIntConstraint::getArgIdx(unsigned int i) const {
  // The argument as getArg hands it out, read directly: the solver asks this by the dozen.
  if (i > 1) return -1;
  // The order must stay that of getArg, or index and object would disagree.
  QNT3DGeomObject const* object = args_[i].internal;
  if (object == nullptr) object = args_[i].external;
  return object != nullptr ? object->idx() : -1;
}

QNT3DGeomObject* QNT3DGeomIntConstraint::getArg(unsigned int i) const {
  if (i > 1) return nullptr;
  if (args_[i].internal != nullptr) return args_[i].internal;
  // The common slot hands out a mutable object; the constraint itself never changes its source.
  return const_cast<QNT3DGeomExtObject*>(args_[i].external);
}

bool QNT3DGeomIntConstraint::setArg(unsigned int i, QNT3DGeomIntObject* object) {
  // Binding comes first, so that a refused argument is not counted and a null object is not
  // dereferenced.
  if (!setArgNoIncrementInObj(i, object)) return false;
  object->AddConstraint();
  return true;
}

bool QNT3DGeomIntConstraint::setArgNoIncrementInObj(unsigned int i, QNT3DGeomIntObject* object) {
  if (i > 1 || object == nullptr) return false;
  args_[i].internal = object;
  return true;
}

bool QNT3DGeomIntConstraint::setArgWhenExt2CM(unsigned int i, QNT3DGeomExtObject const* object) {
  if (i > 1 || object == nullptr) return false;
  args_[i].external = object;
  return true;
}

void QNT3DGeomIntConstraint::detachArg(unsigned int i) {
  if (i < 2) args_[i] = {nullptr, nullptr};
}
