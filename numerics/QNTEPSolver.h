#ifndef QNTEPSOLVER_H
#define QNTEPSOLVER_H

#include "numerics/QNTEPMethod.h"
#include "numerics/QNTEPSolverMethod.h"

class QNTEPSystem;

// Results of Solve.
enum QNTEPSolverResult : int {
  QNTEP_SOLVER_RAN = 0,          // the cascade ran to its end; state bit 8 tells whether it solved
  QNTEP_SOLVER_NOT_READY = 1,    // system, start point or precision missing
  QNTEP_SOLVER_SVD_FAILED = 2,   // the singular value decomposition did not factorise
  QNTEP_SOLVER_INTERRUPTED = 3
};

// Solves one system from a start point by a fixed cascade: its own equation reduction, a
// start-point test, a singular value decomposition when every equation is linear, the
// Newton method, the Newton method again from a perturbed start point, and finally the
// better of the point reached and the start point. The system is not owned.
class QNTEPSolver {
public:
  virtual ~QNTEPSolver();

  // Copies the start point into the current point; null weights release the weights until
  // the next SetSystem.
  virtual void SetStartPoint(double const* x, double const* w) = 0;
  // The acceptance threshold (and the Newton precision), and the precision of the reduction.
  // A threshold that is not a positive number, or a minimal precision that is NaN, infinite or
  // negative, leaves the solver without precision (Solve then refuses to run).
  virtual void SetPrecision(double precision, double minimalPrecision) = 0;
  virtual void SetPriority(int const* priorities) = 0;
  virtual void SetNumberOfIterations(unsigned int count) = 0;
  virtual void SetNumberOfIterationsStepOpt(unsigned int count) = 0;
  virtual void SetMethod(QNTEPSolverMethod method) = 0;
  // Whether Solve reduces the system first; returns the previous switch.
  virtual unsigned int SetER(unsigned int enable) = 0;
  virtual void GetPoint(double* x) const = 0;
  virtual QNTEPSystem* GetSystem() const = 0;
  virtual void SetSystem(QNTEPSystem* system) = 0;
  virtual void RemoveSystem() = 0;
  virtual int Solve() = 0;
  // The discrepancy last computed by Solve.
  virtual double GetNorm() const = 0;
  // Returns the previous callback.
  virtual QNTEPInterruptProc SetInterruptProc(QNTEPInterruptProc proc, void* data) = 0;
  // When not 0, replaces the Newton iteration count.
  virtual void SetGradientIterNb(unsigned int count) = 0;
  // The discrepancy of the bound system at the current point.
  virtual double GetCurrentPrecision() const = 0;
  virtual unsigned int GetSystemStatus() const = 0;
};

QNTEPSolver* CreateQNTEPSolver(QNTEPSystem* system, QNTEPInterruptProc proc, void* data);
void RemoveQNTEPSolver(QNTEPSolver* solver);

// A x = b in the least-squares sense by singular value decomposition (A is overwritten).
int SolveSVD(int m, int n, double** A, double* b, double* x);

#endif
