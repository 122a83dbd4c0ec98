/*
 * Keeps an optional black box in a unique_ptr and gives clones of it to copies and to internal
 * objects, so each holder can change or delete its own. setBlackBox takes over the raw pointer it
 * is given, while blackBox only lends one. With no box, transforming succeeds and does nothing.
 */
#include "model/QNT3DObjExtFreeForm.h"

#include "model/QNT3DBlackBox.h"
#include "model/QNT3DGeomIntObject.h"

QNT3DObjExtFreeForm::QNT3DObjExtFreeForm(QNT3DContextOptions const& options) : QNT3DGeomExtObject(options) {}

QNT3DObjExtFreeForm::QNT3DObjExtFreeForm(QNT3DObjExtFreeForm const& other)
    : QNT3DGeomExtObject(other), box_(other.box_ ? other.box_->clone() : nullptr) {}

QNT3DObjExtFreeForm::~QNT3DObjExtFreeForm() {}

bool QNT3DObjExtFreeForm::supportsMeasureMode() const { return false; }

bool QNT3DObjExtFreeForm::readAddParameters(std::istringstream&) { return true; }

unsigned int QNT3DObjExtFreeForm::getNbOfParameters() const { return 0; }

bool QNT3DObjExtFreeForm::applyTransfo(QNT3DTransformation const& transformation) {
  if (box_) box_->applyTransformation(transformation);
  return true;
}

QNT3DBlackBox* QNT3DObjExtFreeForm::blackBox() { return box_.get(); }

QNT3DBlackBox const* QNT3DObjExtFreeForm::blackBox() const { return box_.get(); }

void QNT3DObjExtFreeForm::setBlackBox(QNT3DBlackBox* box) {
  // Resetting to the pointer already held would delete the box and leave box_ dangling. Null drops
  // the box.
  if (box != box_.get()) box_.reset(box);
}

QNT3DGeomIntObject* QNT3DObjExtFreeForm::makeInternalObject(ObjectType internalType) const {
  QNT3DGeomIntObject* internal = createInternalObject(internalType);
  if (!internal || !box_) return internal;
  QNT3DBlackBox* copy = box_->clone();
  // A box exists here, so null means the clone failed.
  if (!copy) {
    delete internal;
    return nullptr;
  }
  internal->setBlackBox(copy);
  return internal;
}
