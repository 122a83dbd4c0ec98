#ifndef QNTEPNEWTON_H
#define QNTEPNEWTON_H

#include "numerics/QNTEP1DOptimization.h"
#include "numerics/QNTEPGaussJordanElimination.h"
#include "numerics/QNTEPOptMethod.h"
#include "numerics/QNTEPResidualEvaluator.h"
#include "numerics/QNTEPSolverMethod.h"
#include "numerics/QNTEPWorkBlock.h"

// Damped Newton iteration for F(x) = 0 (m equations, n variables, any shape). Each iteration
// solves J dx = -F in the least-squares minimum-norm sense with priorities (Gauss-Jordan by
// default, the singular value decomposition for method 3), improves the step by chord
// corrections that reuse the factorisation, damps it by a line search (except on every fifth
// iteration, which takes the full step), caps its length and tries a Wynn extrapolation of
// the iterates. The result is never worse than the start point.
class QNTEPNewton : public QNTEPOptMethod {
public:
  // Bound on the max-abs norm of one damped shift.
  static constexpr double maxShiftNorm = 500000.0;

  QNTEPNewton();
  QNTEPNewton(QNTEPInterruptProc proc, void* data);
  ~QNTEPNewton() override;

  void SetSystem(QNTEPSystem* system) override;
  void SetSystem(QNTEPEquation const* objective, QNTEPSystem* system) override;
  void RemoveSystem() override;
  // 0 when the iteration ran (state bit 8 converged, 32 not); 1 when system, start point or
  // precision is missing or a linear step failed; 3 when the interrupt callback stopped it.
  int Solve() override;
  // The maximum number of iterations.
  void SetNumberOfIterations(unsigned int count) override;
  // The halvings of each line search.
  void SetNumberOfIterationsStepOpt(unsigned int count) override;
  virtual void SetMethod(QNTEPSolverMethod method);

  // Wynn's epsilon algorithm over s[0..N-1]: 0.0 with the extrapolated limit in out, or 1.0
  // (out untouched) when a difference falls below 1e-20.
  double CalcWynnsTransformation(double* s, unsigned int N, double& out);
  // The damping coefficient of the current step from the line search (1.0 without one).
  double GetCoeff();

  unsigned int GetIterationCounter() const { return _iteration; }
  unsigned int GetMaxIterations() const { return _maxIterations; }

protected:
  struct Work;

  bool linearStep(Work& work, int& level);
  void chordStep(Work& work, int& level);
  void correctByChords(Work& work, int& level, bool& improved);
  void subtractResidualsAtProbe(Work& work);
  void extrapolate(Work& work);
  void traceStart() const;
  void traceIteration(int level, double shift) const;
  void traceFinish(double const* bestPoint, double discrepancy) const;

  double** _aJacobian;
  double* _aStep;
  unsigned int _maxIterations;
  unsigned int _iteration;
  unsigned int _chordCorrections;
  unsigned int _lineSearchSwitch;
  unsigned int _lineSearchIterations;
  QNTEP1DOptimization* _pLineSearch;  // _lineSearch once a system was set

private:
  // The Jacobian and the step, sized by SetSystem.
  QNTEPWorkBlock _systemArrays;
  // The work arrays and the elimination of Solve, kept from one Solve to the next.
  QNTEPWorkBlock _workArrays;
  QNTEPGaussJordanElimination _elimination;
  // The bound system's residuals, bound at the start of each Solve.
  QNTEPResidualEvaluator _residuals;
  // Part of the method rather than an allocation of its own: a method is made for every
  // tiny system.
  QNTEP1DOptimization _lineSearch;
};

#endif
