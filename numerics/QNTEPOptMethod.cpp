/*
 * Holds the state the optimisation methods share: a cloned objective, a result array with one
 * entry per variable, and plain switches that are only stored here. SetSystem drops the previous
 * problem before it checks the new one, so a refused problem leaves nothing of the old one behind.
 */
#include "numerics/QNTEPOptMethod.h"

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPSystem.h"

QNTEPOptMethod::QNTEPOptMethod()
    : _pObjective(nullptr), _aExtremalPoint(nullptr), _solverER(1), _solverDecomp(1), _solverMethod(4),
      _iterationCount(50), _calcMode(2) {}

QNTEPOptMethod::QNTEPOptMethod(QNTEPInterruptProc proc, void* data) : QNTEPOptMethod() {
  SetInterruptProc(proc, data);
}

// The qualified name spells out which version runs: an override in a derived class is out of reach
// once destruction gets here.
QNTEPOptMethod::~QNTEPOptMethod() { QNTEPOptMethod::RemoveSystem(); }

void QNTEPOptMethod::RemoveSystem() {
  QNTEPMethod::RemoveSystem();
  delete[] _aExtremalPoint;
  // Nulled so that a repeated call, such as the destructor's, deletes nothing twice.
  _aExtremalPoint = nullptr;
  delete _pObjective;
  _pObjective = nullptr;
}

void QNTEPOptMethod::SetNumberOfIterations(unsigned int count) { _iterationCount = count; }

void QNTEPOptMethod::SetNumberOfIterationsStepOpt(unsigned int count) { _iterationCount = count; }

void QNTEPOptMethod::SetSystem(QNTEPEquation const* objective, QNTEPSystem* system) {
  QNTEPOptMethod::RemoveSystem();
  if (!Fits(objective, system))
    system = nullptr, objective = nullptr;  // refused like a null system
  QNTEPMethod::SetSystem(system);
  if (objective != nullptr)
    _pObjective = objective->Clone();
  // Allocated after the base call because _n belongs to the base; the parentheses zero every
  // entry.
  _aExtremalPoint = new double[_n]();
}

bool QNTEPOptMethod::Fits(QNTEPEquation const* objective, QNTEPSystem const* system) {
  return system == nullptr ||
         (QNTEPSystemFits(system) && QNTEPEquationFits(objective, system->GetNumberOfVariables()));
}

void QNTEPOptMethod::GetExtremalPoint(double* out) {
  if (out == nullptr || _aExtremalPoint == nullptr || _n == 0)
    return;
  for (unsigned int i = 0; i < _n; ++i)
    out[i] = _aExtremalPoint[i];
}

void QNTEPOptMethod::EnableSolverER(unsigned int enable) { _solverER = enable; }

void QNTEPOptMethod::EnableSolverDecomp(unsigned int enable) { _solverDecomp = enable; }

void QNTEPOptMethod::SetSolverMethod(unsigned int method) { _solverMethod = method; }

void QNTEPOptMethod::SetCalcMode(unsigned int mode) { _calcMode = mode; }
