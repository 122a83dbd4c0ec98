#ifndef QNTEPGRADIENTMETHOD_H
#define QNTEPGRADIENTMETHOD_H

#include "numerics/QNTEPNewton.h"
#include "numerics/QNTEPRandomSequence.h"

class QNTEP1DOptimization;
class QNTEPEquationReduction;

// Minimises an objective f over the points where the bound constraints hold: each outer
// iteration steps along the gradient of f projected onto the tangent space of the
// constraints (length chosen by a bisection on |f|), then pulls the point back onto the
// constraints with the inherited Newton iteration, and adapts its step controls. The best
// feasible point is finally polished by processors (after a Lagrange refinement in
// calculation mode 2). The result is read with GetExtremalPoint.
//
// The random directions taken at stalled points come from the method's own sequence, started
// again from seed 17 by every run: a run's result depends on its input alone, neither on the
// C library nor on what else in the process draws random numbers, and the process's own
// generator is left as it was.
class QNTEPGradientMethod : public QNTEPNewton {
public:
  QNTEPGradientMethod(QNTEPInterruptProc proc, void* data);
  ~QNTEPGradientMethod() override;

  void SetSystem(QNTEPEquation const* objective, QNTEPSystem* system) override;
  void RemoveSystem() override;
  using QNTEPNewton::SetSystem;
  // 0 when a best point was recorded; 2 when the reduction found the constraints
  // inconsistent; 1 when system, objective, start point or precision is missing; otherwise
  // the result of the last processor run.
  int Solve() override;

  void StoreInitSystem();
  void RestoreInitSystem();
  // Takes the current point as the extremal point when f there is at most B (B := f): 1;
  // otherwise 0.
  int StoreBestSolution(double& B);
  void BalanceSteps(double R, double Rprev, double F, double Fprev, double tolerance);
  // p := g projected onto the kernel of the Jacobian at point; 0 when there is no
  // constraint to project on.
  int ProjectVector(double* point, double* g, double* p);
  // Newton correction of x onto the constraints: the current point becomes its result and
  // d the shift; 0 when the correction was interrupted.
  int ShiftToProjection(double* x, double* d);

  // Outer iterations of the calculation mode: 15 for mode 0, 30 for mode 1, 50 otherwise.
  unsigned int GetNumberOfOuterIterations() const;

protected:
  struct Work;

  // 0 with the reduced problem in place, 2 for inconsistent constraints, 1 when the
  // objective has no copy over the remaining variables (the binding is then restored).
  int reduce();
  void startIteration(Work& work);
  void iterate(Work& work, bool& interrupted);
  int finish(Work& work, bool interrupted);
  bool gradientStep(Work& work, double fraction, double dist);
  void randomDirection(double const* g, double* p);
  int refineByLagrange(double P);
  int polish(double const* from);
  void traceProblem() const;

  double** kernel;
  unsigned int kernelDimension;
  QNTEPSystem* objectiveSystem;
  QNTEP1DOptimization* gradientSearch;
  double stepRatio;
  double stepScale;
  double remainingIterations;
  QNTEPEquationReduction* reduction;
  QNTEPSystem* initSystem;
  QNTEPSystem* initObjectiveSystem;
  QNTEPEquation* initObjective;
  double* initStartPoint;
  int* initPriorities;
  double* currentPoint;
  // The size the kernel was allocated with (the bound system's number of variables).
  unsigned int kernelSize;
  QNTEPRandomSequence random;
};

#endif
