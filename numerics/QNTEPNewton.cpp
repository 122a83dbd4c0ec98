/*
 * Solves a system of equations by damped Newton steps from a given start point. In each iteration
 * linearStep factorises the Jacobian and leaves a step in _aStep, correctByChords refines it with
 * the same factorisation, and GetCoeff may shorten it before Solve moves the iterate. _aRightSide
 * changes meaning on the way: it holds the residuals, then their negatives, then a running sum for
 * the chords, and is evaluated afresh after the move. The best point is tracked apart from the
 * iterate and becomes the solution at the end. System, start point and precision must be set
 * before Solve.
 */
#include "numerics/QNTEPNewton.h"

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPSystem.h"
#include "equations/QNTEPSystemDump.h"
#include "foundation/QNTMath.h"
#include "numerics/QNTEP1DOptimization.h"
#include "numerics/QNTEPGaussJordan.h"
#include "numerics/QNTEPGaussJordanElimination.h"
#include "numerics/QNTEPMatrix.h"
#include "numerics/QNTEPSVD.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <ostream>

namespace {

// The pointer is fetched once, during static initialisation, whereas tracing() reads the mode
// afresh for each Solve.
std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();

// Number of iterates fed to the extrapolation. It should stay odd, because only the even columns
// of Wynn's table approximate the limit and N terms end in column N - 1. The tests for _iteration
// > 3 in Solve rely on the value 5 as well.
constexpr unsigned int kHistory = 5;
constexpr double kLinearPrecision = 1e-11;
constexpr double kWynnMinimalDifference = 1e-20;
// Every iteration whose counter is a multiple of this takes the full step.
constexpr unsigned int kFullStepPeriod = 5;

bool tracing() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_NEWTON) != 0; }

void copy(double* to, double const* from, unsigned int n) {
  for (unsigned int i = 0; i < n; ++i)
    to[i] = from[i];
}

}  // namespace

// The work arrays of one Solve, reused by every iteration; they are carved from the method's
// kept block, so that a further Solve of a system of the same size allocates nothing.
struct QNTEPNewton::Work {
  // Every pointer leads into the given block, so Work frees nothing. The takes follow the layout:
  // ten vectors of n values (five single ones and the history), two of m, then the matrices of the
  // chosen method. The pointers of the other method stay null.
  Work(unsigned int n, unsigned int m, bool bySVD, QNTEPWorkBlock& block)
      : n(n), m(m), bySVD(bySVD), U(nullptr), V(nullptr), unused(nullptr), singularValues(nullptr), kernel(nullptr),
        kernelDimension(0), elimination(nullptr) {
    QNTEPWorkBlock::Layout layout;
    layout.add<double>(n, 5 + kHistory).add<double>(m, 2);
    if (bySVD)
      layout.addMatrix(m, n).addMatrix(n, n).add<double>(n);
    else
      layout.addMatrix(n, n);
    block.reserve(layout);
    bestPoint = block.take<double>(n);
    extrapolated = block.take<double>(n);
    savedStep = block.take<double>(n);
    chord = block.take<double>(n);
    probe = block.take<double>(n);
    for (unsigned int k = 0; k < kHistory; ++k)
      history[k] = block.take<double>(n);
    extrapolatedResidual = block.take<double>(m);
    probeResidual = block.take<double>(m);
    if (bySVD) {
      U = block.takeMatrix(m, n);
      V = block.takeMatrix(n, n);
      singularValues = block.take<double>(n);
    } else {
      kernel = block.takeMatrix(n, n);
    }
  }
  Work(Work const&) = delete;
  Work& operator=(Work const&) = delete;

  unsigned int n;
  unsigned int m;
  bool bySVD;
  double* bestPoint;
  double** U;
  double** V;
  double** unused;
  double* singularValues;
  double** kernel;
  unsigned int kernelDimension;
  // The iteration's elimination of the Jacobian, which its chord corrections replay; the
  // method's own, so that its buffers too are kept from one Solve to the next.
  QNTEPGaussJordanElimination* elimination;
  // A ring of iterates: iteration i writes slot i % kHistory and so replaces the one from five
  // iterations earlier.
  double* history[kHistory];
  double* extrapolated;
  double* extrapolatedResidual;
  double* savedStep;
  double* chord;
  double* probe;
  double* probeResidual;
};

QNTEPNewton::QNTEPNewton()
    : _aJacobian(nullptr), _aStep(nullptr), _maxIterations(50), _iteration(0), _chordCorrections(4),
      _lineSearchSwitch(1), _lineSearchIterations(30), _pLineSearch(nullptr) {
  _solverMethod = QNTEP_SOLVER_NEWTON;
}

QNTEPNewton::QNTEPNewton(QNTEPInterruptProc proc, void* data) : QNTEPNewton() { SetInterruptProc(proc, data); }

// Nothing is deleted here: the arrays lie in the work blocks, and the line search set by SetSystem
// is a member.
QNTEPNewton::~QNTEPNewton() {
  _aJacobian = nullptr;
  _aStep = nullptr;
  _pLineSearch = nullptr;
}

void QNTEPNewton::SetSystem(QNTEPSystem* system) { SetSystem(nullptr, system); }

void QNTEPNewton::SetSystem(QNTEPEquation const* objective, QNTEPSystem* system) {
  RemoveSystem();
  if (system == nullptr || !Fits(objective, system))
    return;
  // The base binding has to come first, since the layout below is sized from _m and _n.
  QNTEPOptMethod::SetSystem(objective, system);
  QNTEPWorkBlock::Layout layout;
  layout.addMatrix(_m, _n).add<double>(_n);
  _systemArrays.reserve(layout);
  _aJacobian = _systemArrays.takeMatrix(_m, _n);
  _aStep = _systemArrays.take<double>(_n);
  if (_pLineSearch == nullptr)
    _pLineSearch = &_lineSearch;
  _pLineSearch->SetSystem(system);
}

void QNTEPNewton::RemoveSystem() {
  _aJacobian = nullptr;
  _residuals.Bind(nullptr);
  QNTEPOptMethod::RemoveSystem();
  _aStep = nullptr;
  _iteration = 0;
}

void QNTEPNewton::SetNumberOfIterations(unsigned int count) { _maxIterations = count; }

void QNTEPNewton::SetNumberOfIterationsStepOpt(unsigned int count) { _lineSearchIterations = count; }

void QNTEPNewton::SetMethod(QNTEPSolverMethod method) { _solverMethod = method; }

// Builds Wynn's table column by column: each entry is the one two columns back, one row down, plus
// the reciprocal of a difference in the previous column. For 1, 1.5, 1.75 the first column is 1 /
// 0.5 = 2 and 1 / 0.25 = 4, and the second is 1.5 + 1 / (4 - 2) = 2, the limit of the sequence. A
// single term is returned as it is.
double QNTEPNewton::CalcWynnsTransformation(double* s, unsigned int N, double& out) {
  if (N == 0)
    return 1.0;
  // Solve asks for kHistory terms per variable at every late iteration: its three columns fit
  // on the stack, longer sequences take the heap.
  double local[3 * kHistory];
  std::unique_ptr<double[]> heap;
  double* columns = local;
  if (N > kHistory) {
    heap.reset(new double[3 * static_cast<std::size_t>(N)]);
    columns = heap.get();
  }
  double* older = columns;  // epsilon_{k-2}, starting as epsilon_{-1} = 0
  double* previous = columns + N;  // epsilon_{k-1}
  double* current = columns + 2 * N;
  for (unsigned int i = 0; i < N; ++i)
    older[i] = 0.0;
  copy(previous, s, N);
  double result = 0.0;
  for (unsigned int k = 1; k < N && result == 0.0; ++k) {
    for (unsigned int i = 0; i + k < N; ++i) {
      double d = previous[i + 1] - previous[i];
      // Neighbours that are equal or nearly so would make the reciprocal infinite or huge, so the
      // whole transformation is given up.
      if (QNTFabs(d) < kWynnMinimalDifference) {
        result = 1.0;
        break;
      }
      current[i] = older[i + 1] + 1.0 / d;
    }
    // Rotates the three columns: the next pass needs the last two, and the oldest one is free to
    // be overwritten.
    double* recycled = older;
    older = previous;
    previous = current;
    current = recycled;
  }
  if (result == 0.0)
    out = previous[0];
  return result;
}

// Searches from _aSolution along _aStep, so both must be current when this is called. The settings
// are passed again on each call, so a changed iteration count takes effect at the next search.
double QNTEPNewton::GetCoeff() {
  if (_lineSearchSwitch == 0 || _pLineSearch == nullptr)
    return 1.0;
  _pLineSearch->SetNumberOfIterations(_lineSearchIterations);
  _pLineSearch->SetMethod(QNTEP_OPT1D_BISECTION);
  _pLineSearch->SetVector(_aStep);
  _pLineSearch->SetStartPoint(_aSolution, nullptr);
  // Within Solve the residuals are bound to the system as it is; a search over that very
  // system shares them.
  if (_residuals.IsBoundTo(_pSystem) && _pLineSearch->GetSystem() == _pSystem)
    _pLineSearch->SolveWith(_residuals);
  else
    _pLineSearch->Solve();
  return _pLineSearch->GetResultedCoeff();
}

// Needs _iteration of at least 4, or the unsigned index would wrap around. At iteration 6 the
// slots 2, 3, 4, 0 and 1 are read in turn, which hold iterates 2 to 6.
void QNTEPNewton::extrapolate(Work& work) {
  double sequence[kHistory];
  for (unsigned int j = 0; j < _n; ++j) {
    // From the oldest stored iterate, counter - 4, to the newest.
    for (unsigned int q = 0; q < kHistory; ++q)
      sequence[q] = work.history[(_iteration - (kHistory - 1) + q) % kHistory][j];
    double value;
    // A variable whose transformation fails keeps its earlier extrapolated value, which is the
    // start value if none has succeeded yet.
    if (CalcWynnsTransformation(sequence, kHistory, value) == 0.0)
      work.extrapolated[j] = value;
  }
}

// Computes the step for the current Jacobian and right side and keeps the factorisation in work
// for chordStep. On false Solve returns 1; the state bit tells which way failed, "not converged"
// for the singular value decomposition and "linear step failed" for the elimination.
bool QNTEPNewton::linearStep(Work& work, int& level) {
  if (work.bySVD) {
    if (SVDFactorize(_aJacobian, work.unused, work.V, work.singularValues, static_cast<int>(_m),
                     static_cast<int>(_n)) != 0) {
      _state |= QNTEP_STATE_NOT_CONVERGED;
      return false;
    }
    // The factorisation leaves its left factor in the Jacobian's storage; the copy in U is what
    // this solve and the later chord solves read.
    MakeEqual(work.U, _aJacobian, static_cast<int>(_m), static_cast<int>(_n));
    SolveSVD(work.U, work.V, work.singularValues, _aRightSide, _aStep, static_cast<int>(_m), static_cast<int>(_n));
    SolveSVDWithPriorityAndWeight(work.singularValues, work.V, _aPriorities, _aStep, _n, level);
    return true;
  }
  // An inconsistent linearisation (result 2) still gives the least-squares-like step.
  if (QNTEPSolveGaussJordan(_aJacobian, _aRightSide, _aStep, _m, _n, work.kernelDimension, work.kernel,
                            _aPriorities, nullptr, _aWeights, 3, kLinearPrecision, 0, *work.elimination) == 0) {
    _state |= QNTEP_STATE_LINEAR_STEP_FAILED;
    return false;
  }
  return true;
}

// Relies on linearStep having run in the same iteration. The result goes to work.chord and not to
// _aStep, so that a correction that does not help can be dropped.
void QNTEPNewton::chordStep(Work& work, int& level) {
  if (work.bySVD) {
    SolveSVD(work.U, work.V, work.singularValues, _aRightSide, work.chord, static_cast<int>(_m),
             static_cast<int>(_n));
    SolveSVDWithPriorityAndWeight(work.singularValues, work.V, _aPriorities, work.chord, _n, level);
    return;
  }
  // The Jacobian is the iteration's: its elimination and kernel serve again.
  QNTEPResolveGaussJordan(*work.elimination, _aJacobian, _aRightSide, work.chord, work.kernelDimension, work.kernel,
                          _aWeights, kLinearPrecision);
}

// right side_i -= F_i(probe), F_i by the equation's own Eval. The residuals at the probe are
// at hand already when they came without the system's Eval, which may run a preprocessor.
void QNTEPNewton::subtractResidualsAtProbe(Work& work) {
  if (_residuals.IsPlain()) {
    for (unsigned int i = 0; i < _m; ++i)
      _aRightSide[i] -= work.probeResidual[i];
    return;
  }
  // A null equation adds nothing, so its entry of the right side stays as it was.
  for (unsigned int i = 0; i < _m; ++i) {
    QNTEPEquation const* equation = _pSystem->GetEquation(i);
    if (equation != nullptr)
      _aRightSide[i] -= equation->Eval(work.probe);
  }
}

// Example with F = x * x - 4 at x = 3: the Newton step is -5 / 6 = -0.833 and leaves a residual of
// 0.694. The right side becomes -5 - 0.694 = -5.694, the chord step -0.949, and the residual falls
// to 0.206, so the chord step replaces the Newton step. The plain step stays in savedStep for the
// fallback in Solve.
void QNTEPNewton::correctByChords(Work& work, int& level, bool& improved) {
  copy(work.savedStep, _aStep, _n);
  for (unsigned int i = 0; i < _n; ++i)
    work.probe[i] = _aSolution[i] + _aStep[i];
  _residuals.Eval(work.probe, work.probeResidual);
  double r = QNTEPNorm(_m, work.probeResidual);
  improved = false;
  for (unsigned int k = 0; k < _chordCorrections; ++k) {
    double previous = r;
    // The right side accumulates -F(x) - F(x + s_0) - ..., so that the solve gives the chord
    // step s_k = s_{k-1} - J+ F(x + s_{k-1}) as a total shift from x.
    subtractResidualsAtProbe(work);
    chordStep(work, level);
    for (unsigned int i = 0; i < _n; ++i)
      work.probe[i] = _aSolution[i] + work.chord[i];
    _residuals.Eval(work.probe, work.probeResidual);
    r = QNTEPNorm(_m, work.probeResidual);
    // Only a strict decrease is accepted. Otherwise _aStep keeps the last step that improved, or
    // the Newton step if none did.
    if (!(previous > r))
      break;
    copy(_aStep, work.chord, _n);
    improved = true;
  }
}

int QNTEPNewton::Solve() {
  // Clears the outcome of an earlier run, but leaves the bits that record the inputs.
  _state &= ~static_cast<unsigned int>(QNTEP_STATE_CONVERGED | QNTEP_STATE_LINEAR_STEP_FAILED |
                                       QNTEP_STATE_NOT_CONVERGED);
  if (!hasState(QNTEP_STATE_SYSTEM | QNTEP_STATE_START_POINT | QNTEP_STATE_PRECISION))
    return 1;
  bool trace = tracing();
  if (trace)
    traceStart();
  copy(_aSolution, _aStartPoint, _n);
  // The level starts at the lowest priority present. Taking the first entry unconditionally
  // matters: priorities 2, 5, 3 give 2, not the initial 0.
  int level = 0;
  for (unsigned int i = 0; i < _n; ++i)
    if (i == 0 || _aPriorities[i] < level)
      level = _aPriorities[i];
  // Norms are never negative, so -1 marks that no point has been recorded yet.
  double best = -1.0;
  double discrepancy = 0.0;
  double previousDiscrepancy = 0.0;
  Work work(_n, _m, _solverMethod == QNTEP_SOLVER_NEWTON_SVD, _workArrays);
  work.elimination = &_elimination;
  copy(work.bestPoint, _aStartPoint, _n);
  copy(work.extrapolated, _aStartPoint, _n);
  _iteration = 0;
  _residuals.Bind(_pSystem);
  _residuals.Eval(_aSolution, _aRightSide);
  while (_iteration < _maxIterations) {
    // Leaves before the best point is copied back, so _aSolution then holds the current iterate.
    if (_pInterruptProc != nullptr && _pInterruptProc(_pInterruptData) != 0) {
      _state |= QNTEP_STATE_NOT_CONVERGED;
      return 3;
    }
    // Stored before the extrapolation, which expects the current iterate as its newest term.
    copy(work.history[_iteration % kHistory], _aSolution, _n);
    if (_iteration > 3)
      extrapolate(work);
    previousDiscrepancy = discrepancy;
    discrepancy = QNTEPNorm(_m, _aRightSide);
    if (best < 0.0 || best > discrepancy) {
      best = discrepancy;
      copy(work.bestPoint, _aSolution, _n);
    }
    // Until the first extrapolation the point is the start point, whose plain residuals
    // (which have no side effects) are at hand from before the first iteration.
    if (_iteration > 3 || !_residuals.IsPlain())
      _residuals.Eval(work.extrapolated, work.extrapolatedResidual);
    else if (_iteration == 0)
      copy(work.extrapolatedResidual, _aRightSide, _m);
    double e = QNTEPNorm(_m, work.extrapolatedResidual);
    // The extrapolated point is used only if it solves the system and beats the iterate. Otherwise
    // it is ignored and the Newton sequence goes on undisturbed.
    if (discrepancy > e && _precision > e) {
      discrepancy = e;
      copy(work.bestPoint, work.extrapolated, _n);
      _state |= QNTEP_STATE_CONVERGED;
      break;
    }
    if (_precision > discrepancy) {
      _state |= QNTEP_STATE_CONVERGED;
      break;
    }
    for (unsigned int i = 0; i < _m; ++i)
      _aRightSide[i] = -_aRightSide[i];
    // Evaluated in every iteration, as the singular value decomposition has overwritten the
    // previous Jacobian.
    _pSystem->EvalDeriv(_aSolution, _aJacobian);
    if (!linearStep(work, level))
      return 1;
    bool improved = false;
    correctByChords(work, level, improved);
    // The full step stands on iterations 0, 5, 10 and so on; the others ask the line search.
    double t = 1.0;
    if (_iteration % kFullStepPeriod != 0)
      t = GetCoeff();
    // A zero coefficient means no progress along the corrected step, so the plain Newton step gets
    // a search of its own. Without an accepted correction both steps are the same and a second
    // search would be pointless.
    if (t == 0.0 && improved) {
      copy(_aStep, work.savedStep, _n);
      t = GetCoeff();
    }
    double shift = QNTFabs(t) * QNTEPNorm(_n, _aStep);
    // Scales the coefficient and keeps its sign. With t = 0.5 and a step norm of 2000000 the shift
    // is 1000000, so t becomes 0.25 and the largest coordinate change 500000.
    if (shift > maxShiftNorm) {
      t = t * maxShiftNorm / shift;
      shift = maxShiftNorm;
    }
    for (unsigned int i = 0; i < _n; ++i)
      _aSolution[i] += t * _aStep[i];
    _residuals.Eval(_aSolution, _aRightSide);
    // Points are compared with the best one at the top of the loop, which the last iterate no
    // longer reaches, so it is compared here.
    if (_iteration == _maxIterations - 1) {
      double r = QNTEPNorm(_m, _aRightSide);
      if (best < 0.0 || best > r) {
        best = r;
        copy(work.bestPoint, _aSolution, _n);
      }
    }
    if (trace)
      traceIteration(level, shift);
    // Stops a stalled run when the discrepancy and the point both barely change. With 50
    // iterations allowed, the discrepancy must exceed 500 times its last change, so a change of
    // 1e-8 stops the run only above 5e-6. In the first iteration the previous value is 0, the
    // change equals the discrepancy and the test cannot hold.
    double delta = QNTFabs(previousDiscrepancy - discrepancy);
    if (_precision > delta && discrepancy > 10.0 * delta * _maxIterations && _precision > shift)
      break;
    ++_iteration;
  }
  if (trace)
    traceFinish(work.bestPoint, discrepancy);
  copy(_aSolution, work.bestPoint, _n);
  if ((_state & QNTEP_STATE_CONVERGED) == 0) {
    _state |= QNTEP_STATE_NOT_CONVERGED;
    // The start norm is saved before GetCurrentPrecision, which writes its own residuals into
    // _aRightSide. That call measures _aSolution, so the best point must already have been copied
    // there.
    _pSystem->Eval(_aStartPoint, _aRightSide);
    double startDiscrepancy = QNTEPNorm(_m, _aRightSide);
    if (GetCurrentPrecision() > startDiscrepancy)
      copy(_aSolution, _aStartPoint, _n);
  }
  return 0;
}

void QNTEPNewton::traceStart() const {
  std::ostream& out = *pStream;
  out << "--==System( " << _n << " x " << _m << " )==--" << std::endl;
  for (unsigned int i = 0; i < _m; ++i) {
    WriteEquationLine(*_pSystem, i, out);
    out << std::endl;
  }
  out << "Start Point:" << std::endl;
  for (unsigned int i = 0; i < _n; ++i)
    out << "x" << i + 1 << "(" << _aPriorities[i] << ")" << " = " << _aStartPoint[i] << std::endl;
}

// Runs after the move but before the counter advances. The printed dx values are the step before
// damping, while ShiftNorm is the length after damping and capping.
void QNTEPNewton::traceIteration(int level, double shift) const {
  std::ostream& out = *pStream;
  out << "OldMaxPriority = " << level << std::endl;
  out << "Shift vector: " << std::endl;
  for (unsigned int i = 0; i < _n; ++i)
    out << "  dx" << i + 1 << " = " << _aStep[i] << std::endl;
  out << "Current approximation: " << std::endl;
  for (unsigned int i = 0; i < _n; ++i)
    out << "  x" << i + 1 << " = " << _aSolution[i] << std::endl;
  out << std::endl;
  out << "--================= Iteration " << _iteration << ": ============= \n";
  out << "|_aRightSide| = " << QNTEPNorm(_m, _aRightSide) << std::endl;
  out << "ShiftNorm =" << shift << "\n";
  // This distance is Euclidean, unlike the largest-magnitude norm used for residuals and shifts.
  double distance = 0.0;
  for (unsigned int i = 0; i < _n; ++i) {
    double d = _aSolution[i] - _aStartPoint[i];
    distance += d * d;
  }
  out << "Distance from start point = " << std::sqrt(distance) << "\n" << std::endl;
}

// Takes the best point as an argument because it runs before that point is copied to _aSolution; a
// later return to the start point is therefore not shown.
void QNTEPNewton::traceFinish(double const* bestPoint, double discrepancy) const {
  std::ostream& out = *pStream;
  out << "Solution:" << std::endl;
  for (unsigned int i = 0; i < _n; ++i)
    out << "x" << i + 1 << " = " << bestPoint[i] << std::endl;
  out << "Number of iterations = " << _iteration << std::endl;
  out << "Reached discrepancy = " << discrepancy << std::endl << std::endl;
}
