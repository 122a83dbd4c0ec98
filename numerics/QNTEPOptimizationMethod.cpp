/*
 * Creates the minimisation facade with its problem already bound and deletes it again; the kind is
 * checked here because the implementation would take an unknown one for Lagrange.
 */
#include "numerics/QNTEPOptimizationMethod.h"

#include "numerics/QNTEPOptimizationMethodImp.h"

QNTEPOptimizationMethod::~QNTEPOptimizationMethod() {}

QNTEPOptimizationMethod* CreateQNTEPOptimizationMethod(QNTEPEquation const* objective, QNTEPSystem* constraints,
                                                       QNTEPInterruptProc proc, void* data, OptMethod kind) {
  if (kind != QNTEP_OPT_LAGRANGE && kind != QNTEP_OPT_GRADIENT)
    return nullptr;
  QNTEPOptimizationMethod* method = new QNTEPOptimizationMethodImp(kind, proc, data);
  method->SetSystem(objective, constraints);
  return method;
}

void RemoveQNTEPOptimizationMethod(QNTEPOptimizationMethod* method) { delete method; }
