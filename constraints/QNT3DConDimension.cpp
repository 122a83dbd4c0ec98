/*
 * Reads the dimension from its bound variable when there is one and from the stored value
 * otherwise, and writes a new value to both.
 */
#include "constraints/QNT3DConDimension.h"

#include "model/QNT3DIntVariable.h"

double QNT3DConDimension::target() const { return variable_ != nullptr ? variable_->value() : value_; }

long QNT3DConDimension::equationIndex() const {
  return variable_ != nullptr ? variable_->getEquationFirstVarIdx() : -1;
}

bool QNT3DConDimension::setParam(unsigned int i, double v) {
  if (i != 0) return false;
  if (variable_ != nullptr) variable_->setValue(v);
  // Stored with a variable bound too, so that value() agrees with target() after the call.
  value_ = v;
  return true;
}

int QNT3DConDimension::getVariableIdx(unsigned int i) const {
  return i == 0 && variable_ != nullptr ? variable_->idx() : -1;
}

void QNT3DConDimension::setVariable(unsigned int i, QNT3DIntVariable* variable) {
  if (i == 0) variable_ = variable;
}
