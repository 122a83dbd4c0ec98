#ifndef QNTEPOPTIMIZATIONMETHOD_H
#define QNTEPOPTIMIZATIONMETHOD_H

#include "numerics/QNTEPMethod.h"

class QNTEPEquation;
class QNTEPSystem;

// The kinds of minimisation the facade creates.
enum OptMethod : int {
  QNTEP_OPT_LAGRANGE = 0,
  QNTEP_OPT_GRADIENT = 1  // projected gradient
};

// Minimises an objective equation under a system of constraint equations. Calling order:
// CreateQNTEPOptimizationMethod (which binds objective and constraints), SetStartPoint, the
// settings, Run, GetExtremalPoint, RemoveQNTEPOptimizationMethod. The objective is copied;
// the constraint system stays the caller's.
class QNTEPOptimizationMethod {
public:
  virtual ~QNTEPOptimizationMethod();

  virtual void SetSystem(QNTEPEquation const* objective, QNTEPSystem* constraints) = 0;
  virtual void RemoveSystem() = 0;
  virtual void SetPrecision(double precision) = 0;
  virtual void SetPriority(int* priorities) = 0;
  // Weights cannot be given: the method works unweighted.
  virtual void SetStartPoint(double const* x) = 0;
  virtual void GetExtremalPoint(double* out) = 0;
  virtual int Run() = 0;
  virtual void SetNumberOfIterations(unsigned int count) = 0;
  // Switches and method of the inner solves.
  virtual void EnableER(unsigned int enable) = 0;
  virtual void EnableDecomp(unsigned int enable) = 0;
  virtual void SetMethod(unsigned int method) = 0;
  // The calculation mode of the projected gradient (0 fastest, 2 with Lagrange refinement).
  virtual void SelectPreciseMode(unsigned int mode) = 0;
};

// Null for a kind other than the two above (nothing is created).
QNTEPOptimizationMethod* CreateQNTEPOptimizationMethod(QNTEPEquation const* objective, QNTEPSystem* constraints,
                                                       QNTEPInterruptProc proc, void* data, OptMethod kind);
// Null is ignored.
void RemoveQNTEPOptimizationMethod(QNTEPOptimizationMethod* method);

#endif
