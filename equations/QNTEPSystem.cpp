/*
 * Creates a system only when its equations fit its variable space, checks existing systems against
 * the same rule, and deletes systems together with their equations.
 */
#include "equations/QNTEPSystem.h"

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPSystemImp.h"

QNTEPSystem::~QNTEPSystem() {}

bool QNTEPSystem::PreprocessorExists() const { return false; }

bool QNTEPSystem::CopyFrom(QNTEPSystem const&) { return false; }

QNTEPSystem* CreateQNTEPSystem(unsigned int n, unsigned int m, QNTEPEquation* const* equations) {
  for (unsigned int k = 0; equations != nullptr && k < m; ++k)
    if (!QNTEPEquationFits(equations[k], n))
      return nullptr;
  return new QNTEPSystemImp(n, m, equations);
}

bool QNTEPEquationFits(QNTEPEquation const* equation, unsigned int n) {
  // With n = 3, an equation over 3 variables fits; one over 4, which could index x[3], does not.
  return equation == nullptr || equation->GetNumberOfVariables() <= n;
}

bool QNTEPSystemFits(QNTEPSystem const* system) {
  if (system == nullptr)
    return true;
  unsigned int n = system->GetNumberOfVariables();
  for (unsigned int k = 0; k < system->GetNumberOfEquations(); ++k)
    if (!QNTEPEquationFits(system->GetEquation(k), n))
      return false;
  return true;
}

void RemoveQNTEPSystem(QNTEPSystem* system) {
  if (system == nullptr)
    return;
  // Must come before the delete, which frees the slots but not the equations they point to.
  system->RemoveEquations();
  delete system;
}
