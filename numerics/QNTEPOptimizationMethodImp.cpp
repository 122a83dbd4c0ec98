/*
 * Forwards each facade call to one optimisation method, which is chosen at construction, owned by
 * the facade and deleted with it. Calls that the optimisation layer declares go through virtual
 * dispatch, while precision, priorities and start point are sent to the base class by qualified
 * name. The solver's own result code comes back from Run unchanged.
 */
#include "numerics/QNTEPOptimizationMethodImp.h"

#include "numerics/QNTEPGradientMethod.h"
#include "numerics/QNTEPLagrangeMethodImp.h"

namespace {

QNTEPOptMethod* createMethod(OptMethod kind, QNTEPInterruptProc proc, void* data) {
  if (kind == QNTEP_OPT_GRADIENT)
    return new QNTEPGradientMethod(proc, data);
  return new QNTEPLagrangeMethodImp(proc, data);
}

}  // namespace

QNTEPOptimizationMethodImp::QNTEPOptimizationMethodImp(OptMethod kind, QNTEPInterruptProc proc, void* data)
    : method(createMethod(kind, proc, data)) {}

QNTEPOptimizationMethodImp::~QNTEPOptimizationMethodImp() { delete method; }

void QNTEPOptimizationMethodImp::SetSystem(QNTEPEquation const* objective, QNTEPSystem* constraints) {
  if (method != nullptr)
    method->SetSystem(objective, constraints);
}

void QNTEPOptimizationMethodImp::RemoveSystem() {
  if (method != nullptr)
    method->RemoveSystem();
}

// The qualified call is not virtual, so an override in the chosen method would be bypassed;
// SetPriority and SetStartPoint work the same way.
void QNTEPOptimizationMethodImp::SetPrecision(double precision) {
  if (method != nullptr)
    method->QNTEPMethod::SetPrecision(precision);
}

void QNTEPOptimizationMethodImp::SetPriority(int* priorities) {
  if (method != nullptr)
    method->QNTEPMethod::SetPriority(priorities);
}

// The null second argument stands for the weights, which this interface does not offer.
void QNTEPOptimizationMethodImp::SetStartPoint(double const* x) {
  if (method != nullptr)
    method->QNTEPMethod::SetStartPoint(x, nullptr);
}

void QNTEPOptimizationMethodImp::GetExtremalPoint(double* out) {
  if (method != nullptr)
    method->GetExtremalPoint(out);
}

int QNTEPOptimizationMethodImp::Run() { return method != nullptr ? method->Solve() : 1; }

void QNTEPOptimizationMethodImp::SetNumberOfIterations(unsigned int count) {
  if (method != nullptr)
    method->SetNumberOfIterations(count);
}

void QNTEPOptimizationMethodImp::EnableER(unsigned int enable) {
  if (method != nullptr)
    method->EnableSolverER(enable);
}

void QNTEPOptimizationMethodImp::EnableDecomp(unsigned int enable) {
  if (method != nullptr)
    method->EnableSolverDecomp(enable);
}

// The parameter is not called method as in the header, because that name would hide the member
// used here.
void QNTEPOptimizationMethodImp::SetMethod(unsigned int solverMethod) {
  if (method != nullptr)
    method->SetSolverMethod(solverMethod);
}

void QNTEPOptimizationMethodImp::SelectPreciseMode(unsigned int mode) {
  if (method != nullptr)
    method->SetCalcMode(mode);
}
