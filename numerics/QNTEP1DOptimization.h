#ifndef QNTEP1DOPTIMIZATION_H
#define QNTEP1DOPTIMIZATION_H

#include "numerics/QNTEPMethod.h"
#include "numerics/QNTEPResidualEvaluator.h"

// Which search Solve runs; every value other than 2 and 3 is the bisection.
enum Opt1DMethod : int {
  QNTEP_OPT1D_BISECTION = 1,
  QNTEP_OPT1D_QUADRATIC_INTERPOLATION = 2,
  QNTEP_OPT1D_QUADRATIC_SYSTEM = 3  // exact for systems whose equations are all quadratic
};

// Chooses a step coefficient t in [a, b] that makes the discrepancy phi(t) = |F(x + t d)|inf
// of the bound system small along the line from the start point x in the direction d.
// Every probe costs one evaluation of the system and reuses one probe array.
class QNTEP1DOptimization : public QNTEPMethod {
public:
  QNTEP1DOptimization();
  ~QNTEP1DOptimization() override;

  void SetSystem(QNTEPSystem* system) override;
  void RemoveSystem() override;
  // 1 without direction or variables (nothing done); otherwise runs the search and returns 0.
  int Solve() override;
  // Solve with residuals bound by the caller to this search's system as its equations are
  // now: Newton's own, which would otherwise be copied again for every step's search.
  int SolveWith(QNTEPResidualEvaluator const& residuals);
  // Both set the number of bisection halvings.
  void SetNumberOfIterations(unsigned int count) override;
  void SetNumberOfIterationsStepOpt(unsigned int count) override;
  virtual void SetMethod(Opt1DMethod method);

  void SetVector(double const* d);
  void SetCoefficientBounds(double a, double b);
  double GetResultedCoeff() const { return _resultedCoeff; }
  // Writes x + t d into out and returns its discrepancy.
  double GetResultedPoint(double* out);
  // Writes x + t d into out, evaluates the system there and returns the max-abs residual.
  double calcNorm(double t, double* out);

  // Interval halving on [a, b]; changes nothing.
  double Bisection();
  double RunBisection();
  double QuadraticInterpolation();
  double SolveQuadratic();

  double GetLowerBound() const { return _lowerBound; }
  double GetUpperBound() const { return _upperBound; }

protected:
  double phi(double t) { return calcNorm(t, _aProbePoint); }
  bool higherAtFirst(double p, double q);
  // The cubic derivative of the sum of squares along the line, coefficient by coefficient;
  // false when an equation is missing or not quadratic.
  bool collectCubic(double& A, double& B, double& C, double& D);

  double* _aDirection;
  double _resultedCoeff;
  double _lowerBound;
  double _upperBound;
  Opt1DMethod _method;
  unsigned int _numberOfIterations;
  double* _aProbePoint;
  double* _aSecondProbePoint;  // the bisection's second probe and its residuals
  double* _aSecondResidual;
  QNTEPWorkBlock _searchArrays;  // the storage of the direction and the probe point
  QNTEPResidualEvaluator _residuals;
  QNTEPResidualEvaluator const* _evaluator;  // _residuals unless a SolveWith runs
};

// The real cube root (negative for negative x).
double CubicRoot(double x);

#endif
