/*
 * Maps positions in a user equation to its variable references and treats a position past the end
 * as no variable, so callers need no range check.
 */
#include "constraints/QNT3DConEquationVariables.h"

#include "model/QNT3DIntVariable.h"

QNT3DConEquationVariables::QNT3DConEquationVariables(unsigned int n, QNT3DIntVariable* const* variables) {
  if (variables != nullptr) references_.assign(variables, variables + n);
}

int QNT3DConEquationVariables::index(unsigned int i) const {
  QNT3DIntVariable const* variable = get(i);
  return variable != nullptr ? variable->idx() : -1;
}

void QNT3DConEquationVariables::set(unsigned int i, QNT3DIntVariable* variable) {
  if (i < count()) references_[i] = variable;
}
