#include "equations/QNTEPSystem.h"

#include "equations/QNTEPSystemImp.h"

QNTEPSystem::~QNTEPSystem() {}

bool QNTEPSystem::PreprocessorExists() const { return false; }

QNTEPSystem* CreateQNTEPSystem(unsigned int n, unsigned int m, QNTEPEquation* const* equations) {
  return new QNTEPSystemImp(n, m, equations);
}

void RemoveQNTEPSystem(QNTEPSystem* system) {
  if (system == nullptr)
    return;
  system->RemoveEquations();
  delete system;
}
