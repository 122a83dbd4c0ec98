#ifndef QNTEPMETHOD_H
#define QNTEPMETHOD_H

#include <cmath>
#include <limits>

#include "foundation/QNTMath.h"
#include "numerics/QNTEPWorkBlock.h"

class QNTEPSystem;

// Interrupt callback of the equation processor: polled with its data once per iteration; a
// non-zero answer asks the method to stop.
typedef int (*QNTEPInterruptProc)(void*);

// State bits of the iterative methods.
enum QNTEPMethodState : unsigned int {
  QNTEP_STATE_SYSTEM = 1,
  QNTEP_STATE_START_POINT = 2,
  QNTEP_STATE_PRECISION = 4,
  QNTEP_STATE_CONVERGED = 8,
  QNTEP_STATE_LINEAR_STEP_FAILED = 16,
  QNTEP_STATE_NOT_CONVERGED = 32
};

// Base of every iterative method of the equation processor: binds a system (not owned) and
// holds, sized from it, the start point, optional weights, priorities, the solution and the
// residual array, beside the precision, the state bits and the interrupt callback.
class QNTEPMethod {
public:
  QNTEPMethod();
  QNTEPMethod(QNTEPMethod const&) = delete;
  QNTEPMethod& operator=(QNTEPMethod const&) = delete;
  virtual ~QNTEPMethod();

  // Unbinds first; a non-null system is bound and every array sized from it. A system with an
  // equation wider than its variable space is refused like a null one.
  virtual void SetSystem(QNTEPSystem* system);
  // Forgets the system and its arrays; only the precision bit survives.
  virtual void RemoveSystem();
  virtual int Solve() = 0;
  virtual void SetNumberOfIterations(unsigned int count) = 0;
  virtual void SetNumberOfIterationsStepOpt(unsigned int count) = 0;
  // Returns the previous callback.
  virtual QNTEPInterruptProc SetInterruptProc(QNTEPInterruptProc proc, void* data);

  // Copies the start point (n values) and the weights; without weights the method works
  // unweighted. Weights given again after a call without weights get a fresh array (the
  // released one is never written). With no system bound, no point or a coordinate that is
  // not a finite number, only clears the start-point bit.
  void SetStartPoint(double const* x, double const* w);
  // Copies n priorities; null (or no system) sets them all to 0.
  void SetPriority(int const* priorities);
  // A positive finite value is stored and sets the precision bit (bound only); 0.0, negative
  // and non-finite values clear it.
  void SetPrecision(double precision);
  void GetSolution(double* out) const;
  // The discrepancy at the solution; 0.0 when unbound.
  double GetCurrentPrecision() const;

  unsigned int GetState() const { return _state; }
  double GetPrecision() const { return _precision; }
  QNTEPSystem* GetSystem() const { return _pSystem; }
  unsigned int GetNumberOfVariables() const { return _n; }
  unsigned int GetNumberOfEquations() const { return _m; }
  // The weights in use, null when none.
  double const* GetWeights() const { return _aWeights; }

protected:
  bool hasState(unsigned int bits) const { return (_state & bits) == bits; }
  // Sizes the five arrays for the bound system, zeroed, the start point and the priorities
  // with pointSize values (at least n).
  void bindArrays(unsigned int pointSize);

  QNTEPSystem* _pSystem;
  double* _aStartPoint;
  double* _aWeights;
  int* _aPriorities;
  double* _aSolution;
  double* _aRightSide;
  double _precision;
  unsigned int _state;
  unsigned int _n;
  unsigned int _m;
  QNTEPInterruptProc _pInterruptProc;
  void* _pInterruptData;

private:
  // The five arrays live in one block, kept from one binding to the next; the weights' room
  // stays in it while the method works without weights.
  QNTEPWorkBlock _arrays;
  double* _weightRoom;
};

// The discrepancy of the equation processor: the largest |v_i| over i < n (0.0 for null).
// A NaN counts as larger than any number: the norm is then +infinity, so NaN residuals never
// read as solved.
// Inline: the line search takes it some sixty times a Newton step over a residual or two.
inline double QNTEPNorm(unsigned int n, double* v) {
  if (v == nullptr)
    return 0.0;
  double largest = 0.0;
  for (unsigned int i = 0; i < n; ++i) {
    double magnitude = QNTFabs(v[i]);
    // A NaN residual is worse than any number: the norm becomes infinite, so a system
    // whose residuals are NaN never reads as solved, nor as better than another point.
    if (std::isnan(magnitude))
      return std::numeric_limits<double>::infinity();
    if (magnitude > largest)
      largest = magnitude;
  }
  return largest;
}

// Whether all n values are finite numbers.
bool QNTEPIsFinitePoint(unsigned int n, double const* x);
// Whether a value can serve as a working precision: a positive finite number. A NaN would
// pass or fail every comparison against it by accident, infinity would accept any point.
bool QNTEPIsPrecision(double precision);
// Whether a value can serve as an acceptance threshold: finite and not negative (0 asks for
// an exact solution).
bool QNTEPIsThreshold(double threshold);
// The square root of |x|.
double QNTEPSqrt(double x);
// out_i := x_i + (a / 2)(sin(i + x_i) + cos(i + x_i)); nothing when x or out is null.
void StartPointPerturbation(unsigned int n, double* x, double* out, double a);

#endif
