/*
 * Owns an optional black box and answers the solver's questions for shapes that have no numbered
 * parameters. Most of those answers are refusals, so callers must look at the returned bool before
 * using any output argument.
 */
#include "model/QNT3DObjIntFreeForm.h"

#include "foundation/QNTMath.h"
#include "model/QNT3DBlackBox.h"

QNT3DObjIntFreeForm::QNT3DObjIntFreeForm(QNT3DContextOptions const& options) : QNT3DGeomIntObject(options) {}

QNT3DObjIntFreeForm::QNT3DObjIntFreeForm(QNT3DObjIntFreeForm const& other)
    : QNT3DGeomIntObject(other), box_(other.box_ ? other.box_->clone() : nullptr) {}

QNT3DObjIntFreeForm::~QNT3DObjIntFreeForm() {}

bool QNT3DObjIntFreeForm::supportsMeasureMode() const { return false; }

bool QNT3DObjIntFreeForm::readAddParameters(std::istringstream&) { return true; }

unsigned int QNT3DObjIntFreeForm::getNbOfParameters() const { return 0; }

bool QNT3DObjIntFreeForm::applyTransfo(QNT3DTransformation const& transformation) {
  if (box_) box_->applyTransformation(transformation);
  return true;
}

QNT3DBlackBox* QNT3DObjIntFreeForm::blackBox() { return box_.get(); }

QNT3DBlackBox const* QNT3DObjIntFreeForm::blackBox() const { return box_.get(); }

void QNT3DObjIntFreeForm::setBlackBox(QNT3DBlackBox* box) {
  if (box != box_.get()) box_.reset(box);
}

// The largest unsigned value, not a usable count; adding to it would wrap round.
unsigned int QNT3DObjIntFreeForm::CMGetVarNum(bool) const { return QNTUIntMax; }

bool QNT3DObjIntFreeForm::CMGenObjFunction(bool, QNT3DEquationQuadratic*, double const*, unsigned int) { return false; }

bool QNT3DObjIntFreeForm::CMGenEquations(bool, bool, QNT3DEquations&, QNT3DTolerances const&, bool) {
  // Adds no equation: success only says that a box is present.
  return box_ != nullptr;
}

bool QNT3DObjIntFreeForm::CMGenFixation(QNT3DEquations&, int) { return false; }

// Leaves first and last untouched, so they hold nothing meaningful afterwards.
bool QNT3DObjIntFreeForm::CMGetFixedVars(bool, unsigned int&, unsigned int&) const { return false; }
