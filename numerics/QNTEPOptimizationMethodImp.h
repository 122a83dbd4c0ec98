#ifndef QNTEPOPTIMIZATIONMETHODIMP_H
#define QNTEPOPTIMIZATIONMETHODIMP_H

#include "numerics/QNTEPOptimizationMethod.h"

class QNTEPOptMethod;

// Holds one minimisation object (the projected gradient for kind 1, Lagrange for every other
// kind) and forwards every operation to it.
class QNTEPOptimizationMethodImp : public QNTEPOptimizationMethod {
public:
  QNTEPOptimizationMethodImp(OptMethod kind, QNTEPInterruptProc proc, void* data);
  ~QNTEPOptimizationMethodImp() override;
  QNTEPOptimizationMethodImp(QNTEPOptimizationMethodImp const&) = delete;
  QNTEPOptimizationMethodImp& operator=(QNTEPOptimizationMethodImp const&) = delete;

  void SetSystem(QNTEPEquation const* objective, QNTEPSystem* constraints) override;
  void RemoveSystem() override;
  void SetPrecision(double precision) override;
  void SetPriority(int* priorities) override;
  void SetStartPoint(double const* x) override;
  void GetExtremalPoint(double* out) override;
  // The method's Solve; 1 without a method object.
  int Run() override;
  void SetNumberOfIterations(unsigned int count) override;
  void EnableER(unsigned int enable) override;
  void EnableDecomp(unsigned int enable) override;
  void SetMethod(unsigned int method) override;
  void SelectPreciseMode(unsigned int mode) override;

  QNTEPOptMethod* GetMethod() const { return method; }

private:
  QNTEPOptMethod* method;
};

#endif
