#ifndef QNTEPOPTMETHOD_H
#define QNTEPOPTMETHOD_H

#include "numerics/QNTEPMethod.h"

class QNTEPEquation;

// What the optimisation methods share on top of the method base: a private copy of the
// objective, the extremal point and the switches they pass on to their inner solver.
class QNTEPOptMethod : public QNTEPMethod {
public:
  QNTEPOptMethod();
  QNTEPOptMethod(QNTEPInterruptProc proc, void* data);
  ~QNTEPOptMethod() override;

  void RemoveSystem() override;
  // Both set the iteration count.
  void SetNumberOfIterations(unsigned int count) override;
  void SetNumberOfIterationsStepOpt(unsigned int count) override;
  using QNTEPMethod::SetSystem;

  // Binds the system, keeps a clone of the objective (when given) and allocates the extremal
  // point. A system or objective wider than the system's variable space is refused like a
  // null system.
  virtual void SetSystem(QNTEPEquation const* objective, QNTEPSystem* system);
  virtual void GetExtremalPoint(double* out);
  virtual void EnableSolverER(unsigned int enable);
  virtual void EnableSolverDecomp(unsigned int enable);
  virtual void SetSolverMethod(unsigned int method);
  virtual void SetCalcMode(unsigned int mode);

  QNTEPEquation const* GetObjective() const { return _pObjective; }
  unsigned int GetSolverMethod() const { return _solverMethod; }
  unsigned int GetIterationCount() const { return _iterationCount; }

protected:
  // Whether the system (null fits) and the objective fit the system's variable space.
  static bool Fits(QNTEPEquation const* objective, QNTEPSystem const* system);

  QNTEPEquation* _pObjective;
  double* _aExtremalPoint;
  unsigned int _solverER;
  unsigned int _solverDecomp;
  unsigned int _solverMethod;
  unsigned int _iterationCount;
  unsigned int _calcMode;
};

#endif
