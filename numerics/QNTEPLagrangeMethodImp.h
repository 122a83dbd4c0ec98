#ifndef QNTEPLAGRANGEMETHODIMP_H
#define QNTEPLAGRANGEMETHODIMP_H

#include "numerics/QNTEPOptMethod.h"

class QNTEPEquationReduction;

// Minimises an objective f under the bound constraints g_j = 0 by Lagrange multipliers: the
// stationarity equations grad f + sum_j lambda_j grad g_j = 0 (scaled by precision / 0.001)
// and the constraints form a system over the n variables and one multiplier per constraint,
// which a processor solves from the start point and the least-squares multipliers.
//
// Binding sizes the start point, priorities and extremal point for n + m entries; the
// entries beyond the variables hold the multipliers.
class QNTEPLagrangeMethodImp : public QNTEPOptMethod {
public:
  QNTEPLagrangeMethodImp(QNTEPInterruptProc proc, void* data);
  ~QNTEPLagrangeMethodImp() override;

  // Binds without an objective and without the extended arrays: Solve then refuses.
  void SetSystem(QNTEPSystem* system) override;
  void SetSystem(QNTEPEquation const* objective, QNTEPSystem* system) override;
  void RemoveSystem() override;
  // 1 when system, objective, start point or precision is missing (or the objective spans
  // more variables than the system), the constraints are inconsistent or the derivative
  // system cannot be built; 0 when the reduction leaves no variable; otherwise the result of
  // the processor (0 solved, 2 not solved, 3 interrupted).
  int Solve() override;

  // Builds the derivative system of the given problem (replacing the previous one) and
  // writes the initial multipliers into point[n .. n+m-1]; 1 when an argument is null.
  int ConstructDerivativeSystem(QNTEPSystem* system, QNTEPEquation const* objective, double* point);
  void PrintTrace(QNTEPSystem const* system, QNTEPEquation const* objective) const;

  // The stationarity-and-constraints system of the last Solve, or null.
  QNTEPSystem const* GetDerivativeSystem() const { return derivativeSystem; }

private:
  struct WorkingProblem;

  bool reduceProblem(QNTEPEquationReduction& reduction, WorkingProblem& work);
  QNTEPEquation* stationarityEquation(unsigned int i, QNTEPSystem* system, QNTEPEquation const* objective,
                                      double const* point, double scale, double** A, double* r) const;
  void removeDerivativeSystem();
  int solveDerivativeSystem(double* start, int* priorities);
  void traceSolution() const;

  QNTEPSystem* derivativeSystem;
};

#endif
