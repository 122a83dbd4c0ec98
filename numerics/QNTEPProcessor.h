#ifndef QNTEPPROCESSOR_H
#define QNTEPPROCESSOR_H

#include "numerics/QNTEPMethod.h"

class QNTEPSystem;

// 1 limits every Newton attempt of the processor's solver to 3 iterations; every other
// value leaves the solver's defaults.
enum QNTEPProcessorMode : int { QNTEP_PROCESSOR_NORMAL = 0, QNTEP_PROCESSOR_FAST = 1 };

// Settings of EnableDecomp. With the third, Run decomposes only a system whose structural
// decomposition finds it well-constrained (no over- or under-determined part: every block
// square), and runs every other as with the decomposition off: an under-determined part solved
// block by block moves farther than in one minimum-norm solve of the whole.
enum QNTEPDecompSwitch : unsigned int {
  QNTEP_DECOMP_OFF = 0,
  QNTEP_DECOMP_ON = 1,
  QNTEP_DECOMP_WHEN_WELL_CONSTRAINED = 2
};

// Results of Run.
enum QNTEPProcessorResult : int {
  QNTEP_RUN_SOLVED = 0,       // the discrepancy of the result point is within the minimal precision
  QNTEP_RUN_FAILED = 1,       // no system, or a non-numerical failure of the solver or decomposer
  QNTEP_RUN_NOT_SOLVED = 2,   // above the minimal precision, or an inconsistent system
  QNTEP_RUN_INTERRUPTED = 3
};

// The entry of the equation processor: reduces a system, decomposes the result into
// subsystems solved one after the other, solves the whole system when that was not enough,
// and maps everything back. The caller's system and its equations are never changed.
class QNTEPProcessor {
public:
  virtual ~QNTEPProcessor();

  // 0, or 1 when an equation of the system is wider than its variable space (nothing bound).
  virtual int SetSystem(QNTEPSystem* system) = 0;
  // Coordinates beyond 1e12 in magnitude, and NaN, start at 0. Null weights release the
  // weights, and every further call is then ignored until the next SetSystem.
  virtual void SetStartPoint(double const* x, double const* w) = 0;
  virtual void SetPriority(int const* priorities) = 0;
  virtual void SetRedundantVariables(bool const* redundant) = 0;
  // The minimal precision p; the solver works to max(1e-4 p, 1e-15), or p^2 when that is
  // smaller and at least 1e-15. NaN, infinite and negative values are refused (the precision
  // stays as it was); 0 asks for an exact solution.
  virtual void SetPrecision(double precision) = 0;
  virtual void GetPoint(double* x) = 0;
  virtual QNTEPSystem* GetSystem() const = 0;
  virtual void RemoveSystem() = 0;
  virtual void SetNumberOfIterations(unsigned int count) = 0;
  virtual void SetNumberOfIterationsStepOpt(unsigned int count) = 0;
  virtual void EnableER(unsigned int enable) = 0;
  // A QNTEPDecompSwitch; any other non-zero value is QNTEP_DECOMP_ON.
  virtual void EnableDecomp(unsigned int enable) = 0;
  // 0 when the decomposition alone met the minimal precision in the last Run, else 2.
  virtual int GetDecompResult() const = 0;
  virtual void SetMethod(unsigned int method) = 0;
  virtual int Run() = 0;
  // The callback that Run asks whether to stop, as CreateQNTEPProcessor set it. Last, so that
  // the operations before it keep their places.
  virtual void SetInterruptProc(QNTEPInterruptProc proc, void* data) = 0;
};

QNTEPProcessor* CreateQNTEPProcessor(QNTEPSystem* system, QNTEPInterruptProc proc, void* data,
                                     QNTEPProcessorMode mode);
void RemoveQNTEPProcessor(QNTEPProcessor* processor);

#endif
