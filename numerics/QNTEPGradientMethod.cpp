/*
 * Searches for a constrained minimum by alternating a line search along the projected gradient
 * with a Newton correction back onto the constraints. Solve may first swap in a reduced problem,
 * then runs startIteration and iterate, puts the caller's problem back and calls finish.
 * currentPoint is the moving iterate and _aExtremalPoint the best one so far, while Work carries
 * the vectors of a single run. From the second pass on, the projection uses the Jacobian and right
 * side that the previous correction left, so the order within a pass matters.
 */
#include "numerics/QNTEPGradientMethod.h"

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPSystem.h"
#include "numerics/QNTEP1DOptimization.h"
#include "numerics/QNTEPEquationReduction.h"
#include "numerics/QNTEPGaussJordan.h"
#include "numerics/QNTEPMatrix.h"
#include "numerics/QNTEPOptimizationMethod.h"
#include "numerics/QNTEPOptimizationTrace.h"
#include "numerics/QNTEPProcessor.h"

#include <cmath>
#include <ostream>

namespace {

std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();

constexpr unsigned int kRandomSeed = 17;
constexpr unsigned int kIterationCount = 6;
// The method's own precision while it works, and that of the polishing processors.
constexpr double kWorkingPrecision = 1e-8;
constexpr double kBindingPrecision = 1e-12;
constexpr double kProjectionPrecision = 1e-11;
// Below this a gradient, direction, step or correction counts as zero.
constexpr double kNegligible = 1e-8;
// Iterates closer than this count as stalled.
constexpr double kStalled = 1e-6;
// Starting value of the best objective. Solve also reads it as the mark for nothing recorded, so a
// point with f above 1e19 is not kept.
constexpr double kNoBest = 1e19;
// Relative size of the random disturbance of a stalled direction (+-0.001).
constexpr double kDisturbance = 0.002;

bool tracing() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_METHODS) != 0; }

void copy(double* to, double const* from, unsigned int n) {
  for (unsigned int i = 0; i < n; ++i)
    to[i] = from[i];
}

double distance(double const* a, double const* b, unsigned int n) {
  double sum = 0.0;
  for (unsigned int i = 0; i < n; ++i) {
    double d = a[i] - b[i];
    sum += d * d;
  }
  return std::sqrt(sum);
}

}  // namespace

// The vectors and values of one Solve.
struct QNTEPGradientMethod::Work {
  // n is the variable count after any reduction. The zeroing matters for d, which the first pass
  // copies into dPrev before a correction has filled it.
  explicit Work(unsigned int n)
      : x(new double[n]()), xPrev(new double[n]()), g(new double[n]()), p(new double[n]()),
        d(new double[n]()), dPrev(new double[n]()) {}
  ~Work() {
    delete[] x;
    delete[] xPrev;
    delete[] g;
    delete[] p;
    delete[] d;
    delete[] dPrev;
  }
  Work(Work const&) = delete;
  Work& operator=(Work const&) = delete;

  double* x;
  double* xPrev;
  double* g;
  double* p;
  double* d;
  double* dPrev;
  double B = kNoBest;
  double P = 0.0;  // the caller's precision
  double N = 0.0;
};

QNTEPGradientMethod::QNTEPGradientMethod(QNTEPInterruptProc proc, void* data)
    : QNTEPNewton(proc, data), kernel(nullptr), kernelDimension(0), objectiveSystem(nullptr),
      gradientSearch(nullptr), stepRatio(4.0), stepScale(10.0), remainingIterations(0.0),
      reduction(CreateQNTEPEquationReduction(nullptr)), initSystem(nullptr), initObjectiveSystem(nullptr),
      initObjective(nullptr), initStartPoint(nullptr), initPriorities(nullptr), currentPoint(nullptr),
      kernelSize(0), random(kRandomSeed) {
  _iterationCount = kIterationCount;
}

QNTEPGradientMethod::~QNTEPGradientMethod() {
  RemoveQNTEPEquationReduction(reduction);
  reduction = nullptr;
  RestoreInitSystem();  // only acts while a reduced problem is in place
  RemoveSystem();
  delete gradientSearch;
  gradientSearch = nullptr;
  delete[] initStartPoint;
  delete[] initPriorities;
}

void QNTEPGradientMethod::SetSystem(QNTEPEquation const* objective, QNTEPSystem* system) {
  RemoveSystem();
  QNTEPNewton::SetSystem(objective, system);
  if (_pSystem == nullptr)
    return;
  kernelSize = _n;
  CreateMatrix(kernel, static_cast<int>(_n), static_cast<int>(_n));
  QNTEPEquation* slot = _pObjective;  // empty without an objective
  // This system shares the _pObjective pointer with the base, which is why RemoveSystem empties
  // the slot first; otherwise the objective would be deleted twice.
  objectiveSystem = CreateQNTEPSystem(_n, 1, &slot);
  if (gradientSearch == nullptr) {
    gradientSearch = new QNTEP1DOptimization();
    gradientSearch->SetMethod(QNTEP_OPT1D_BISECTION);
  }
  currentPoint = new double[_n]();
  // A successful binding resets the precision to 1e-12, so a caller's own value has to be set
  // after SetSystem.
  SetPrecision(kBindingPrecision);
}

void QNTEPGradientMethod::RemoveSystem() {
  DeleteMatrix(kernel, static_cast<int>(kernelSize), static_cast<int>(kernelSize));
  kernel = nullptr;
  kernelSize = 0;
  if (objectiveSystem != nullptr) {
    // The slot holds the objective copy, which the base deletes.
    objectiveSystem->ReplaceOneEquation(nullptr, 0);
    RemoveQNTEPSystem(objectiveSystem);
    objectiveSystem = nullptr;
  }
  if (gradientSearch != nullptr)
    gradientSearch->SetSystem(nullptr);
  QNTEPNewton::RemoveSystem();
  delete[] currentPoint;
  currentPoint = nullptr;
}

unsigned int QNTEPGradientMethod::GetNumberOfOuterIterations() const {
  if (_calcMode == 0)
    return 15;
  if (_calcMode == 1)
    return 30;
  return 50;
}

// Keeps the bindings as pointers but copies the start point and priorities, because reduce
// overwrites those two arrays in place. It has to run before anything is swapped.
void QNTEPGradientMethod::StoreInitSystem() {
  initSystem = _pSystem;
  initObjectiveSystem = objectiveSystem;
  initObjective = _pObjective;
  delete[] initStartPoint;
  delete[] initPriorities;
  initStartPoint = new double[_n];
  initPriorities = new int[_n];
  copy(initStartPoint, _aStartPoint, _n);
  for (unsigned int i = 0; i < _n; ++i)
    initPriorities[i] = _aPriorities[i];
}

// Undoes reduce. Reduced objects are removed only if they differ from the saved ones, so the call
// also works when the reduction failed before the swap. Clearing the saved pointers at the end
// makes a second call do nothing.
void QNTEPGradientMethod::RestoreInitSystem() {
  if (initSystem == nullptr || initObjectiveSystem == nullptr || initStartPoint == nullptr ||
      initPriorities == nullptr)
    return;
  if (_pSystem != initSystem) {
    RemoveQNTEPSystem(_pSystem);
    _pSystem = initSystem;
    if (_pLineSearch != nullptr)
      _pLineSearch->SetSystem(initSystem);
  }
  if (objectiveSystem != initObjectiveSystem) {
    RemoveQNTEPSystem(objectiveSystem);  // deletes the substituted objective as well
    objectiveSystem = initObjectiveSystem;
    if (gradientSearch != nullptr)
      gradientSearch->SetSystem(objectiveSystem);
  }
  _n = initSystem->GetNumberOfVariables();
  _m = initSystem->GetNumberOfEquations();
  copy(_aStartPoint, initStartPoint, _n);
  for (unsigned int i = 0; i < _n; ++i)
    _aPriorities[i] = initPriorities[i];
  delete[] initStartPoint;
  delete[] initPriorities;
  _pObjective = initObjective;
  initSystem = nullptr;
  initObjectiveSystem = nullptr;
  initObjective = nullptr;
  initStartPoint = nullptr;
  initPriorities = nullptr;
}

// Judges f alone: iterate checks R <= P before it relies on a stored point. Ties are accepted, so
// offering the same point twice just stores it again.
int QNTEPGradientMethod::StoreBestSolution(double& B) {
  double v = _pObjective->Eval(currentPoint);
  if (!(v <= B))  // NaN included
    return 0;
  B = v;
  copy(_aExtremalPoint, currentPoint, _n);
  return 1;
}

// Tunes stepRatio, which multiplies the Newton iteration budget, and stepScale, which stretches
// the line search, from the residuals R and objective values F of this pass and the last. Feasible
// passes cut the Newton budget; infeasible ones first raise it to the cap and shorten the step,
// then keep shortening the step.
void QNTEPGradientMethod::BalanceSteps(double R, double Rprev, double F, double Fprev, double tolerance) {
  double N = GetNumberOfOuterIterations();
  // With the default six Newton iterations per unit, the cap is 2, 5 or 8 for 15, 30 or 50 outer
  // iterations.
  double cap = _iterationCount != 0 ? std::floor(N / _iterationCount) : N;
  double p0 = _precision;
  if (R < tolerance) {
    // Halves when the residual falls clearly: with tolerance 1e-6, p0 = 1e-8, Rprev = 3e-8 and R =
    // 1e-8, 2e-8 is below 4e-8, so a ratio of 4 becomes 2.
    if (Rprev < tolerance)
      stepRatio /= (2.0 * R < p0 + Rprev) ? 2.0 : 1.5;
    // A scale below 0.5 recovers through its root, 0.25 becoming 0.5. Otherwise it doubles if f
    // fell by more than p0 or during the first six passes, and else drops to a third.
    if (stepScale < 0.5)
      stepScale = std::sqrt(stepScale);
    else if (Fprev - F > p0 || remainingIterations >= N - 6.0)
      stepScale *= 2.0;
    else
      stepScale /= 3.0;
  } else if (stepRatio < cap) {
    stepRatio = cap;
    stepScale /= 1.2;
  } else if (stepScale < 2.0) {
    // Repeated misses at the cap take a scale of 10 to 3.16, 1.78 and then 0.89. Small scales are
    // halved because the root of a value below 1 would grow.
    stepScale /= 2.0;
  } else {
    stepScale = std::sqrt(stepScale);
  }
  if (stepRatio < 1.0)
    stepRatio = 1.0;
  if (stepRatio > cap)
    stepRatio = cap;
}

// Expects _aJacobian and _aRightSide to be filled already. The elimination stores the kernel basis
// and its dimension in the members and uses p as scratch space; p holds the projection only after
// VectProj or the zero fill.
int QNTEPGradientMethod::ProjectVector(double* point, double* g, double* p) {
  if (QNTEPSolveGaussJordan(_aJacobian, _aRightSide, p, _m, _n, kernelDimension, kernel, _aPriorities, point,
                            nullptr, 3, kProjectionPrecision, 0) == 0)
    return 0;
  if (kernelDimension == 0) {
    // The constraints leave no tangent direction: the projection is zero (the solve left
    // its particular solution in p, which is no direction of descent).
    for (unsigned int i = 0; i < _n; ++i)
      p[i] = 0.0;
    return 1;
  }
  VectProj(p, g, kernel, _n, kernelDimension);
  return 1;
}

// Allows 6 * floor(stepRatio) Newton iterations by default, 24 for a ratio of 4. The base's Solve
// is named explicitly, since a virtual call would re-enter this class's own Solve. Results other
// than an interruption are accepted even without convergence, and iterate then measures the
// residual.
int QNTEPGradientMethod::ShiftToProjection(double* x, double* d) {
  SetStartPoint(x, nullptr);
  _maxIterations = _iterationCount * static_cast<unsigned int>(std::floor(stepRatio));
  if (QNTEPNewton::Solve() == 3)
    return 0;
  GetSolution(currentPoint);
  for (unsigned int i = 0; i < _n; ++i)
    d[i] = currentPoint[i] - x[i];
  return 1;
}

void QNTEPGradientMethod::randomDirection(double const* g, double* p) {
  for (unsigned int i = 0; i < _n; ++i) {
    // A raw value of 0 gives eps = -0.001 and 2147483647 gives +0.001, so a gradient component of
    // 2 ends between 1.998 and 2.002. Zero components become about 1, which lets those variables
    // move too.
    double eps = (random.next() / 2147483647.0 - 0.5) * kDisturbance;
    p[i] = g[i] != 0.0 ? g[i] * (1.0 + eps) : 1.0 + eps;
  }
}

// The step along the projected gradient: moves the current point by the line search.
bool QNTEPGradientMethod::gradientStep(Work& work, double fraction, double dist) {
  _pObjective->EvalGradient(work.x, work.g);
  if (!(EuclidNorm(_n, work.g) > kNegligible))
    return false;
  if (remainingIterations == work.N - 1.0) {
    // Later iterations project with what the last Newton correction left.
    _pSystem->EvalDeriv(work.x, _aJacobian);
    _pSystem->Eval(work.x, _aRightSide);
  }
  if (ProjectVector(currentPoint, work.g, work.p) == 0)
    copy(work.p, work.g, _n);  // no constraint: the tangent space is everything
  double length = EuclidNorm(_n, work.p);
  // The stall test leaves out the first pass, where dist is 0 because both points are the start
  // point. A projection that is shorter than the caller's precision but not negligible gets the
  // plain gradient added to it.
  if (length < kNegligible || (remainingIterations < work.N - 1.0 && dist < kStalled)) {
    randomDirection(work.g, work.p);
  } else if (length < work.P) {
    for (unsigned int i = 0; i < _n; ++i)
      work.p[i] += work.g[i];
  }
  double s = EuclidNorm(_n, work.p) * fraction;
  if (s >= kNegligible) {
    gradientSearch->SetVector(work.p);
    // p points uphill, so the range runs from 0 to a negative bound. With a length of 2, 12 of 15
    // iterations remaining and stepScale 10, s is 1.6 and the bound is -16.
    gradientSearch->SetCoefficientBounds(0.0, -stepScale * s);
    gradientSearch->SetStartPoint(currentPoint, nullptr);
    gradientSearch->Solve();
    gradientSearch->GetResultedPoint(currentPoint);
  }
  copy(work.x, currentPoint, _n);
  return true;
}

void QNTEPGradientMethod::iterate(Work& work, bool& interrupted) {
  double R = 0.0;
  double F = kNoBest;
  double* c = currentPoint;
  double* e = _aExtremalPoint;
  for (;;) {
    double dist = distance(work.xPrev, c, _n);
    // At least four passes may run before closeness ends the loop, and the budget allows at most N
    // - 1, which is 14 in mode 0. xPrev is work.x as it stood one pass earlier, so the distance
    // spans more than the last correction.
    if (remainingIterations < work.N - 3.0 && dist < kStalled)
      break;
    remainingIterations -= 1.0;
    if (remainingIterations <= 0.0)
      break;
    if (_pInterruptProc != nullptr && _pInterruptProc(_pInterruptData) != 0) {
      copy(c, e, _n);
      interrupted = true;
      break;
    }
    copy(work.dPrev, work.d, _n);
    copy(work.xPrev, work.x, _n);
    copy(work.x, c, _n);
    double Rprev = R;
    double Fprev = F;
    gradientStep(work, remainingIterations / work.N, dist);
    if (ShiftToProjection(work.x, work.d) == 0) {
      copy(c, e, _n);
      interrupted = true;
      break;
    }
    R = EuclidNorm(_m, _aRightSide);
    // The test itself stores: a feasible, unmoved point at least as good as the best is kept where
    // it is. Otherwise, with best 4 and current 6, dPrev becomes -2, d becomes -1 and the point
    // moves to 5.
    if (EuclidNorm(_n, work.d) < kNegligible && (R > work.P || StoreBestSolution(work.B) == 0)) {
      // The correction did not move the point: go halfway back to the best point.
      for (unsigned int i = 0; i < _n; ++i) {
        work.dPrev[i] = e[i] - c[i];
        c[i] += work.dPrev[i] / 2.0;
        work.d[i] = work.dPrev[i] / 2.0;
      }
      // R has to describe the moved point, because the feasibility test and BalanceSteps use it
      // next.
      _pSystem->Eval(c, _aRightSide);
      R = EuclidNorm(_m, _aRightSide);
    }
    if (R <= work.P)
      StoreBestSolution(work.B);
    F = _pObjective->Eval(c);
    BalanceSteps(R, Rprev, F, Fprev, work.P);
  }
}

int QNTEPGradientMethod::refineByLagrange(double P) {
  QNTEPOptimizationMethod* lagrange =
      CreateQNTEPOptimizationMethod(_pObjective, _pSystem, _pInterruptProc, _pInterruptData, QNTEP_OPT_LAGRANGE);
  lagrange->SetPrecision(P);
  lagrange->EnableER(_solverER);
  lagrange->EnableDecomp(_solverDecomp);
  lagrange->SetMethod(_solverMethod);
  lagrange->SetNumberOfIterations(_iterationCount);
  lagrange->SetStartPoint(currentPoint);
  int result = lagrange->Run();
  if (result == 0)
    lagrange->GetExtremalPoint(currentPoint);
  RemoveQNTEPOptimizationMethod(lagrange);
  return result;
}

int QNTEPGradientMethod::polish(double const* from) {
  QNTEPProcessor* processor = CreateQNTEPProcessor(_pSystem, _pInterruptProc, _pInterruptData, QNTEP_PROCESSOR_NORMAL);
  processor->SetPrecision(kWorkingPrecision);
  processor->EnableER(_solverER);
  processor->EnableDecomp(_solverDecomp);
  processor->SetMethod(_solverMethod);
  processor->SetNumberOfIterations(_iterationCount);
  processor->SetStartPoint(from, nullptr);
  int result = processor->Run();
  if (result == 0)
    processor->GetPoint(currentPoint);
  RemoveQNTEPProcessor(processor);
  return result;
}

// Swaps the members over to the reduced problem, so that the iteration code runs unchanged on
// fewer variables. The new _pObjective belongs to the substituted objectiveSystem and goes away
// with it in RestoreInitSystem.
int QNTEPGradientMethod::reduce() {
  StoreInitSystem();
  reduction->SetSystem(_pSystem);
  reduction->SetSystemForSubstitutions(objectiveSystem);
  reduction->SetStartPoint(_aStartPoint);
  reduction->SetPriority(_aPriorities);
  reduction->SetPrecision(kWorkingPrecision);
  if (reduction->RunReduction(QNTEP_ER_ALL, false) == QNTEP_ER_INCONSISTENT) {
    RestoreInitSystem();
    return 2;
  }
  _pSystem = reduction->GetReductedSystem();
  _pLineSearch->SetSystem(_pSystem);
  _n = _pSystem->GetNumberOfVariables();
  _m = _pSystem->GetNumberOfEquations();
  objectiveSystem = reduction->GetSubstitutedSystem();
  _pObjective = objectiveSystem->GetEquation(0);
  if (_pObjective == nullptr) {
    // The objective has no copy over the remaining variables.
    RestoreInitSystem();
    return 1;
  }
  reduction->GetStartPoint(_aStartPoint);
  reduction->GetPriority(_aPriorities);
  return 0;
}

void QNTEPGradientMethod::startIteration(Work& work) {
  gradientSearch->SetSystem(objectiveSystem);
  // The caller's precision has to be read before SetPrecision replaces it with the working one.
  work.P = _precision;
  work.N = GetNumberOfOuterIterations();
  SetPrecision(kWorkingPrecision);
  copy(work.x, _aStartPoint, _n);
  copy(work.xPrev, _aStartPoint, _n);
  copy(currentPoint, _aStartPoint, _n);
  // Until a feasible point is stored, the start point stands in as the best one, and an
  // interruption falls back to it.
  copy(_aExtremalPoint, _aStartPoint, _n);
  stepRatio = 4.0;
  stepScale = 10.0;
  remainingIterations = work.N;
}

// The refinements on the caller's system; returns the result of the last processor run.
int QNTEPGradientMethod::finish(Work& work, bool interrupted) {
  if (!interrupted && _calcMode == 2 && refineByLagrange(work.P) == 0)
    StoreBestSolution(work.B);
  int lastRun = polish(_aExtremalPoint);
  if (lastRun == 0) {
    // The polished point becomes the extremal point whatever its objective value.
    work.B = kNoBest;
    StoreBestSolution(work.B);
  }
  _pSystem->Eval(currentPoint, _aRightSide);
  if (interrupted)
    return lastRun;
  // After a failed first polish, currentPoint is still the last iterate or the Lagrange point. It
  // is polished if its residual exceeds 1e-8, and otherwise offered directly as a better best
  // point.
  if (QNTEPNorm(_m, _aRightSide) > kWorkingPrecision) {
    lastRun = polish(currentPoint);
    if (lastRun == 0)
      StoreBestSolution(work.B);
  } else {
    StoreBestSolution(work.B);
  }
  return lastRun;
}

int QNTEPGradientMethod::Solve() {
  if (!hasState(QNTEP_STATE_SYSTEM | QNTEP_STATE_START_POINT | QNTEP_STATE_PRECISION) || _pObjective == nullptr ||
      _pObjective->GetNumberOfVariables() > _n)
    return 1;
  if (tracing())
    traceProblem();
  random.reseed(kRandomSeed);
  // The inner corrections overwrite the start point; the caller's is given back at the end.
  unsigned int n = _n;
  double* callerStart = new double[n];
  copy(callerStart, _aStartPoint, n);
  bool reduced = _solverER != 0 && reduction != nullptr;
  if (reduced) {
    int result = reduce();
    if (result != 0) {
      delete[] callerStart;
      return result;
    }
  }
  // Built after reduce, when _n is already the reduced count.
  Work work(_n);
  startIteration(work);
  bool interrupted = false;
  iterate(work, interrupted);
  if (reduced) {
    // The full system must be back before finish, whose processors work on the caller's variables.
    // Both points hold reduced coordinates until the settled variables are put back.
    RestoreInitSystem();
    reduction->ReturnFixedVariables(currentPoint);
    reduction->ReturnFixedVariables(_aExtremalPoint);
  }
  int lastRun = finish(work, interrupted);
  SetPrecision(work.P);
  copy(_aStartPoint, callerStart, n);
  delete[] callerStart;
  // A recorded best point counts as success even if the last processor run failed.
  return work.B < kNoBest ? 0 : lastRun;
}

void QNTEPGradientMethod::traceProblem() const {
  QNTEPWriteOptimizationProblem(*pStream, "-=====================Gradient method trace===================-", _pSystem,
                                _pObjective);
}
