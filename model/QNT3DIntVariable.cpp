/*
 * Ties one scalar of the model to one variable of an equation system: the value is kept here, and
 * generating equations rebinds variable_ and hands the value over as start point. CMGenEquations
 * takes a new variable at the end of the system, while DOFRRGenEquations takes a slot that exists
 * already.
 */
#include "model/QNT3DIntVariable.h"

#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DEquations.h"

int QNT3DIntVariable::_nVariables = 0;

QNT3DIntVariable::QNT3DIntVariable(QNT3DContextOptions const& options, double value, unsigned char fixed,
                                   long equationVariable)
    : QNT3DCommonObject(options),
      globalIndex_(-1),
      value_(value),
      fixed_(fixed),
      variable_(equationVariable),
      lowerBound_(QNT3DTolerances::QNTMinDoubleValueNegative),
      upperBound_(QNT3DTolerances::QNTMaxDoubleValue) {
  ++_nVariables;
}

QNT3DIntVariable::QNT3DIntVariable(QNT3DIntVariable const& other)
    : QNT3DCommonObject(other),
      globalIndex_(other.globalIndex_),
      value_(other.value_),
      fixed_(other.fixed_),
      variable_(other.variable_),
      lowerBound_(other.lowerBound_),
      upperBound_(other.upperBound_) {
  ++_nVariables;
}

QNT3DIntVariable::~QNT3DIntVariable() { --_nVariables; }

char const* QNT3DIntVariable::stype() const { return "Variable"; }

int QNT3DIntVariable::nObjects() const { return _nVariables; }

void QNT3DIntVariable::getBounds(double* bounds) const {
  if (!bounds) return;
  bounds[0] = lowerBound_;
  bounds[1] = upperBound_;
}

bool QNT3DIntVariable::fillStartPoints(QNT3DEquations& system) { return system.addStartPoint(value_); }

bool QNT3DIntVariable::CMGenEquations(QNT3DEquations& system) {
  // The index is read before the count grows: with 5 variables in the system this one gets index
  // 5, and one more is then reported as used.
  variable_ = QNT3DEquationVariable(system.getNumberOfVars());
  system.addNumberOfUsedVars(1);
  return fillStartPoints(system);
}

bool QNT3DIntVariable::DOFRRGenEquations(QNT3DEquations& system, unsigned int j) {
  // With 5 variables j may be 0 to 4; testing first keeps the old binding on a refusal.
  if (j >= system.getNumberOfVars()) return false;
  variable_ = QNT3DEquationVariable(j);
  return system.setStartPoint(j, value_);
}

// globalIndex_ and variable_ are left out, so variables bound to different equation slots can
// still compare equal.
bool QNT3DIntVariable::operator==(QNT3DIntVariable const& other) const {
  return idx() == other.idx() && value_ == other.value_ && fixed_ == other.fixed_ &&
         lowerBound_ == other.lowerBound_ && upperBound_ == other.upperBound_;
}
