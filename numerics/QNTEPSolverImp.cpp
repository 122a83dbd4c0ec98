/*
 * Solves the bound system, or the reduced copy made by the equation reduction, by trying stage
 * after stage until one meets the threshold. Solve fills a Work record; each stage leaves its
 * candidate in _aCurrentPoint and its discrepancy in _norm. During a solve that point is in the
 * working system's numbering. finish maps it back and drops the working system, so nothing may use
 * the record after it. A system must be bound before a start point, priorities or a precision are
 * accepted; binding another one discards the point and priorities but keeps the precision.
 */
#include "numerics/QNTEPSolverImp.h"

#include <algorithm>
#include <limits>
#include <ostream>

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPSystem.h"
#include "equations/QNTEPSystemDump.h"
#include "numerics/QNTEPEquationReduction.h"
#include "numerics/QNTEPMatrix.h"
#include "numerics/QNTEPNewton.h"
#include "numerics/QNTEPSVD.h"

namespace {

// The pointer is read once, during static initialisation, whereas tracing() asks for the mode at
// each call: tracing can be switched on later, but a stream set later is not picked up here.
std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();

bool tracing() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_METHODS) != 0; }

constexpr unsigned int readyBits = QNTEP_STATE_SYSTEM | QNTEP_STATE_START_POINT | QNTEP_STATE_PRECISION;

}  // namespace

QNTEPSolver::~QNTEPSolver() {}

// The caller owns the result and frees it with RemoveQNTEPSolver. A null or unfit system still
// gives a solver, one with nothing bound, whose Solve answers QNTEP_SOLVER_NOT_READY.
QNTEPSolver* CreateQNTEPSolver(QNTEPSystem* system, QNTEPInterruptProc proc, void* data) {
  QNTEPSolverImp* solver = new QNTEPSolverImp;
  solver->SetSystem(system);
  solver->SetInterruptProc(proc, data);
  return solver;
}

void RemoveQNTEPSolver(QNTEPSolver* solver) { delete solver; }

int SolveSVD(int m, int n, double** A, double* b, double* x) { return SVDSolver(A, b, x, m, n); }

// The precision bit is set from the start, so a solver whose SetPrecision is never called accepts
// a point below 1e-12. The reduction is switched on by default.
QNTEPSolverImp::QNTEPSolverImp()
    : _gradientIterations(0),
      _pSystem(nullptr),
      _aStartPoint(nullptr),
      _aWeights(nullptr),
      _aPriorities(nullptr),
      _aCurrentPoint(nullptr),
      _aResidual(nullptr),
      _weightRoom(nullptr),
      _aWorkStart(nullptr),
      _aWorkPriorities(nullptr),
      _precision(1e-12),
      _minimalPrecision(0.0),
      _method(QNTEP_SOLVER_DEFAULT),
      _state(QNTEP_STATE_PRECISION),
      _n(0),
      _m(0),
      _ER(1),
      _newtonIterations(50),
      _newtonStepIterations(30),
      _pReduction(CreateQNTEPEquationReduction(nullptr)),
      _pInterruptProc(nullptr),
      _pInterruptData(nullptr),
      _norm(std::numeric_limits<double>::infinity()) {}

QNTEPSolverImp::~QNTEPSolverImp() {
  // The qualified name makes it plain that no override in a derived class runs from the
  // destructor.
  QNTEPSolverImp::RemoveSystem();
  RemoveQNTEPEquationReduction(_pReduction);
}

// The old system is dropped before the new one is checked, so a refused system leaves the solver
// unbound rather than on the previous one.
void QNTEPSolverImp::SetSystem(QNTEPSystem* system) {
  RemoveSystem();
  if (system == nullptr || !QNTEPSystemFits(system))
    return;
  _pSystem = system;
  _n = system->GetNumberOfVariables();
  _m = system->GetNumberOfEquations();
  // Zeroed, at least one slot each, in one block kept from one system to the next.
  unsigned int const n = _n == 0 ? 1 : _n, m = _m == 0 ? 1 : _m;
  QNTEPWorkBlock::Layout layout;
  // The layout has to match the takes below: four double arrays of n (start point, weights,
  // current point, working start), two int arrays of n, and the residual of m. An array taken
  // without being added here could come back null.
  layout.add<double>(n, 4).add<int>(n, 2).add<double>(m);
  _arrays.reserve(layout);
  _aStartPoint = _arrays.take<double>(n);
  _aWeights = _weightRoom = _arrays.take<double>(n);
  _aCurrentPoint = _arrays.take<double>(n);
  _aPriorities = _arrays.take<int>(n);
  _aResidual = _arrays.take<double>(m);
  _aWorkStart = _arrays.take<double>(n);
  _aWorkPriorities = _arrays.take<int>(n);
  _state |= QNTEP_STATE_SYSTEM;
}

void QNTEPSolverImp::RemoveSystem() {
  _pSystem = nullptr;
  _aStartPoint = _aWeights = _weightRoom = _aCurrentPoint = _aResidual = nullptr;
  _aPriorities = nullptr;
  _aWorkStart = nullptr;
  _aWorkPriorities = nullptr;
  // Keeps the precision bit alone, so the start point must be given again after each change of
  // system. The block itself stays allocated for the next SetSystem.
  _state &= QNTEP_STATE_PRECISION;
  _n = _m = 0;
}

// A refused point only clears the start-point bit; the arrays keep their former values, and Solve
// refuses to run until a valid point arrives.
void QNTEPSolverImp::SetStartPoint(double const* x, double const* w) {
  if (_pSystem == nullptr || x == nullptr || !QNTEPIsFinitePoint(_n, x)) {
    _state &= ~static_cast<unsigned int>(QNTEP_STATE_START_POINT);
    return;
  }
  std::copy(x, x + _n, _aStartPoint);
  std::copy(x, x + _n, _aCurrentPoint);
  if (w == nullptr) {
    _aWeights = nullptr;
  } else {
    // A call without weights set them aside; weights given again take their room back.
    _aWeights = _weightRoom;
    std::copy(w, w + _n, _aWeights);
  }
  _state |= QNTEP_STATE_START_POINT;
}

void QNTEPSolverImp::SetPrecision(double precision, double minimalPrecision) {
  // With no system bound the precision bit is dropped as well, so SetPrecision belongs after
  // SetSystem. The stored values change only when both arguments pass.
  if (_pSystem == nullptr || !QNTEPIsPrecision(precision) || !QNTEPIsThreshold(minimalPrecision)) {
    _state &= ~static_cast<unsigned int>(QNTEP_STATE_PRECISION);
    return;
  }
  _precision = precision;
  _minimalPrecision = minimalPrecision;
  _state |= QNTEP_STATE_PRECISION;
  _pReduction->SetPrecision(minimalPrecision);
}

void QNTEPSolverImp::SetPriority(int const* priorities) {
  if (_pSystem == nullptr)
    return;
  for (unsigned int i = 0; i < _n; ++i)
    _aPriorities[i] = priorities != nullptr ? priorities[i] : 0;
}

void QNTEPSolverImp::SetNumberOfIterations(unsigned int count) { _newtonIterations = count; }

void QNTEPSolverImp::SetNumberOfIterationsStepOpt(unsigned int count) { _newtonStepIterations = count; }

void QNTEPSolverImp::SetMethod(QNTEPSolverMethod method) { _method = method; }

unsigned int QNTEPSolverImp::SetER(unsigned int enable) {
  unsigned int previous = _ER;
  _ER = enable;
  return previous;
}

void QNTEPSolverImp::GetPoint(double* x) const {
  if (x != nullptr && _aCurrentPoint != nullptr)
    std::copy(_aCurrentPoint, _aCurrentPoint + _n, x);
}

QNTEPSystem* QNTEPSolverImp::GetSystem() const { return _pSystem; }

double QNTEPSolverImp::GetNorm() const { return _norm; }

QNTEPInterruptProc QNTEPSolverImp::SetInterruptProc(QNTEPInterruptProc proc, void* data) {
  QNTEPInterruptProc previous = _pInterruptProc;
  _pInterruptProc = proc;
  _pInterruptData = data;
  return previous;
}

void QNTEPSolverImp::SetGradientIterNb(unsigned int count) { _gradientIterations = count; }

// Reads the current point in the bound system's numbering, so it fits only before a solve or after
// finish. It overwrites the residual array although the method is const, and leaves _norm alone.
double QNTEPSolverImp::GetCurrentPrecision() const {
  if (_pSystem == nullptr)
    return 0.0;
  _pSystem->Eval(_aCurrentPoint, _aResidual);
  return QNTEPNorm(_m, _aResidual);
}

unsigned int QNTEPSolverImp::GetSystemStatus() const { return _state; }

// k is the equation count of the system last evaluated, which after a reduction can be below _m;
// the entries beyond it are stale and must stay out of the norm.
double QNTEPSolverImp::CalcNorm(unsigned int k) {
  _norm = QNTEPNorm(k, _aResidual);
  return _norm;
}

void QNTEPSolverImp::evaluate(Work const& work, double const* x) { work.system->Eval(x, _aResidual); }

// An empty slot is the zero equation, which is linear.
bool QNTEPSolverImp::allLinear(QNTEPSystem const* system) const {
  for (unsigned int k = 0; k < system->GetNumberOfEquations(); ++k) {
    QNTEPEquation const* equation = system->GetEquation(k);
    if (equation != nullptr && !equation->IsLinear())
      return false;
  }
  return true;
}

// Drops the working system without mapping the point back.
void QNTEPSolverImp::release(Work& work) {
  // The Newton method is still bound to the working system, so it lets go first. Only with the
  // reduction on is that system the solver's own copy to delete; otherwise it is the caller's.
  _newton.RemoveSystem();
  if (_ER) {
    RemoveQNTEPSystem(work.system);
    _pReduction->RemoveSystem();
  }
  work.system = nullptr;
}

// Maps the point back to the bound system's variables and drops the working system.
int QNTEPSolverImp::finish(Work& work, bool solved) {
  // Has to precede release, which takes from the reduction the system it needs to restore the
  // fixed variables.
  if (_ER)
    _pReduction->ReturnFixedVariables(_aCurrentPoint);
  release(work);
  if (solved)
    _state |= QNTEP_STATE_CONVERGED;
  return QNTEP_SOLVER_RAN;
}

int QNTEPSolverImp::Solve() {
  // An early return leaves this infinity in place, so GetNorm never shows the discrepancy of an
  // earlier solve.
  _norm = std::numeric_limits<double>::infinity();
  _state &= ~static_cast<unsigned int>(QNTEP_STATE_CONVERGED | QNTEP_STATE_LINEAR_STEP_FAILED |
                                       QNTEP_STATE_NOT_CONVERGED);
  if ((_state & readyBits) != readyBits)
    return QNTEP_SOLVER_NOT_READY;
  bool trace = tracing();
  if (trace) {
    *pStream << "-----=======System========----- " << std::endl;
    WriteSystem(_pSystem);
    WriteStartPoint(_n, _aStartPoint, nullptr);
    *pStream << "-----=====================----- " << std::endl;
  }
  Work work;
  work.system = _pSystem;
  work.x0 = _aWorkStart;
  work.priorities = _aWorkPriorities;
  work.reduction = 1;
  if (_ER) {
    _pReduction->SetSystem(_pSystem);
    _pReduction->SetStartPoint(_aStartPoint);
    _pReduction->SetPriority(_aPriorities);
    work.reduction = _pReduction->RunReduction(127, false);
    // Result 4 ends the solve with QNTEP_SOLVER_RAN but without the converged bit. The current
    // point has not been touched yet, and _norm is still infinite.
    if (work.reduction == 4) {
      if (trace)
        *pStream << "Inconsistent system." << std::endl;
      _pReduction->RemoveSystem();
      return QNTEP_SOLVER_RAN;
    }
    work.system = _pReduction->GetReductedSystem();
    if (work.system == nullptr) {
      // An equation kind that cannot be copied over the remaining variables.
      _pReduction->RemoveSystem();
      return QNTEP_SOLVER_NOT_READY;
    }
    // The reduced system can have fewer variables than the bound one, so the whole arrays are
    // cleared first and nothing from an earlier solve remains in the tail.
    std::fill(work.x0, work.x0 + _n, 0.0);
    std::fill(work.priorities, work.priorities + _n, 0);
    _pReduction->GetStartPoint(work.x0);
    _pReduction->GetPriority(work.priorities);
  } else {
    std::copy(_aStartPoint, _aStartPoint + _n, work.x0);
    std::copy(_aPriorities, _aPriorities + _n, work.priorities);
  }
  work.m = work.system->GetNumberOfEquations();
  work.n = work.system->GetNumberOfVariables();
  std::copy(work.x0, work.x0 + work.n, _aCurrentPoint);
  if (trace && _ER)
    traceReduction(work);
  evaluate(work, _aCurrentPoint);
  double d = CalcNorm(work.m);
  // The comparison is strict: with a threshold of 1e-12 a discrepancy of 3e-13 is accepted and one
  // of exactly 1e-12 is not. A working system without equations has nothing left to satisfy and
  // counts as solved.
  if (_precision > d || work.m == 0) {
    if (trace && work.m != 0)
      *pStream << "StartPoint is the solution !" << std::endl;
    return finish(work, true);
  }
  bool solved = false;
  if (work.n > 0 && (_method == QNTEP_SOLVER_DEFAULT || _method == QNTEP_SOLVER_SVD_ONLY) && allLinear(work.system)) {
    int r = solveBySVD(work, solved);
    // In both cases the stage has already called finish, and work.system is null. Otherwise the
    // record is still live, and control goes on to Newton or, for QNTEP_SOLVER_SVD_ONLY, to the
    // final choice.
    if (r != QNTEP_SOLVER_RAN || solved)
      return r;
  }
  if (work.n > 0 && (_method == QNTEP_SOLVER_DEFAULT || _method == QNTEP_SOLVER_NEWTON_SVD ||
                     _method == QNTEP_SOLVER_NEWTON)) {
    int r = solveByNewton(work, solved);
    if (r != QNTEP_SOLVER_RAN || solved)
      return r;
  }
  // Comes before finish because it evaluates the working system at points in the working
  // numbering.
  finalChoice(work);
  finish(work, false);
  if (tracing())
    *pStream << "!!!Current precision of Solver = " << GetCurrentPrecision() << std::endl;
  return QNTEP_SOLVER_RAN;
}

// For linear equations one full step from x0 is exact: solve J d = -F(x0) and take x0 + d. With 2x
// - 6 = 0 and x0 = 1, J is 2 and F is -4, so d = 2 and x = 3. The minimum-norm step keeps the
// result as near to x0 as the equations allow when they leave freedom.
int QNTEPSolverImp::solveBySVD(Work& work, bool& solved) {
  bool trace = tracing();
  if (trace)
    *pStream << "SVD method is used!" << std::endl;
  double** A = nullptr;
  CreateMatrix(A, static_cast<int>(work.m), static_cast<int>(work.n));
  work.system->EvalDeriv(work.x0, A);
  work.system->Eval(work.x0, _aResidual);
  for (unsigned int i = 0; i < work.m; ++i)
    _aResidual[i] = -_aResidual[i];
  int r = SolveSVD(static_cast<int>(work.m), static_cast<int>(work.n), A, _aResidual, _aCurrentPoint);
  // The decomposition wrote the step, not the point, into _aCurrentPoint; the start is added
  // before the point is evaluated.
  for (unsigned int i = 0; i < work.n; ++i)
    _aCurrentPoint[i] += work.x0[i];
  DeleteMatrix(A, static_cast<int>(work.m), static_cast<int>(work.n));
  evaluate(work, _aCurrentPoint);
  double d = CalcNorm(work.m);
  if (r != 0) {
    if (trace)
      *pStream << "System wasn't solved by SVD method with current precision = " << d << std::endl;
    finish(work, false);  // the caller reads the point in its own numbering
    return QNTEP_SOLVER_SVD_FAILED;
  }
  if (trace)
    *pStream << "System was solved by SVD method with current precision = " << d << std::endl;
  if (_precision > d) {
    solved = true;
    return finish(work, true);
  }
  return QNTEP_SOLVER_RAN;
}

int QNTEPSolverImp::solveByNewton(Work& work, bool& solved) {
  bool trace = tracing();
  if (trace)
    *pStream << "NEWTONSVD method is used!" << std::endl;
  QNTEPNewton& newton = _newton;
  newton.SetSystem(work.system);
  // The weights are numbered by the bound system's variables. Once a reduction has changed the
  // system they no longer match, so they are passed on only without reduction or when it left the
  // system as it was.
  bool sameNumbering = !_ER || work.reduction == 1;
  newton.SetStartPoint(work.x0, sameNumbering ? _aWeights : nullptr);
  newton.SetPriority(work.priorities);
  newton.SetPrecision(_precision);
  newton.SetInterruptProc(_pInterruptProc, _pInterruptData);
  newton.SetNumberOfIterations(_newtonIterations);
  newton.SetNumberOfIterationsStepOpt(_newtonStepIterations);
  // Must follow the ordinary count, which it replaces.
  if (_gradientIterations != 0)
    newton.SetNumberOfIterations(_gradientIterations);
  int r = newton.Solve();
  newton.GetSolution(_aCurrentPoint);
  evaluate(work, _aCurrentPoint);
  double d = CalcNorm(work.m);
  // Newton's own success is not enough: the discrepancy is measured again here and held against
  // the solver's threshold.
  if (r == 0 && _precision > d) {
    if (trace) {
      *pStream << "System was solved by NEWTONSVD method with current precision = " << d << std::endl;
      traceSolution(work.n);
    }
    solved = true;
    return finish(work, true);
  }
  if (r == 3) {
    finish(work, false);  // the caller reads the point in its own numbering
    return QNTEP_SOLVER_INTERRUPTED;
  }
  if (trace) {
    *pStream << "System wasn't solved by NEWTONSVD method with current precision = " << d << std::endl;
    *pStream << "NEWTONSVD method is used with PerturbationStartPoint!" << std::endl;
  }
  std::vector<double> xp(work.n == 0 ? 1 : work.n);
  StartPointPerturbation(work.n, work.x0, xp.data(), 1.0);
  // Nothing would bring back a variable that no equation holds.
  keepUnheldVariables(work, xp.data());
  if (trace) {
    *pStream << "Perturbated Start Point:" << std::endl;
    for (unsigned int i = 0; i < work.n; ++i)
      *pStream << xp[i] << std::endl;
  }
  newton.SetStartPoint(xp.data(), nullptr);
  int r2 = newton.Solve();
  // When the retry fails, _aCurrentPoint still holds the first run's result and the working system
  // stays alive, so that finalChoice can weigh that result against the start point.
  if (r2 != 0) {
    if (trace) {
      *pStream << "System wasn't solved by NEWTONSVD method with current precision = " << newton.GetCurrentPrecision()
               << std::endl;
      traceSolution(work.n);
    }
    if (r2 == 3) {
      finish(work, false);
      return QNTEP_SOLVER_INTERRUPTED;
    }
    return QNTEP_SOLVER_RAN;
  }
  double reached = newton.GetCurrentPrecision();
  if (trace) {
    *pStream << "System was solved by NEWTONSVD method with current precision = " << reached << std::endl;
    traceSolution(work.n);
  }
  evaluate(work, _aCurrentPoint);
  // The retry's point replaces the first run's only when it is strictly better: with 0.5 from the
  // first run and 1e-14 from the retry, the retry wins. The point kept is evaluated once more so
  // that _norm and the residual belong to it.
  if (CalcNorm(work.m) > reached)
    newton.GetSolution(_aCurrentPoint);
  evaluate(work, _aCurrentPoint);
  if (_precision > CalcNorm(work.m)) {
    solved = true;
    return finish(work, true);
  }
  return QNTEP_SOLVER_RAN;
}

// Marks each variable that some equation lists as present, then restores the unmarked ones from
// x0. A null equation holds nothing.
void QNTEPSolverImp::keepUnheldVariables(Work const& work, double* x) const {
  std::vector<unsigned char> held(work.n, 0);
  std::vector<unsigned int> listed(work.n == 0 ? 1 : work.n);
  for (unsigned int e = 0; e < work.m; ++e) {
    QNTEPEquation const* equation = work.system->GetEquation(e);
    if (equation == nullptr)
      continue;
    unsigned int count = equation->GetPresentVariables(listed.data());
    for (unsigned int k = 0; k < count; ++k)
      if (listed[k] < work.n)
        held[listed[k]] = 1;
  }
  for (unsigned int i = 0; i < work.n; ++i)
    if (!held[i])
      x[i] = work.x0[i];
}

void QNTEPSolverImp::finalChoice(Work& work) {
  evaluate(work, _aCurrentPoint);
  double d = CalcNorm(work.m);
  evaluate(work, work.x0);
  // A start point with a discrepancy of 0.2 beats a reached point with 0.7 and is restored, with
  // _norm set to 0.2. On a tie the reached point stays, and _norm keeps its value from the
  // CalcNorm above.
  if (d > QNTEPNorm(work.m, _aResidual)) {
    CalcNorm(work.m);
    std::copy(work.x0, work.x0 + work.n, _aCurrentPoint);
  }
}

void QNTEPSolverImp::traceSolution(unsigned int n) const {
  *pStream << "Solution: " << std::endl;
  for (unsigned int i = 0; i < n; ++i)
    *pStream << "x" << i + 1 << " = " << _aCurrentPoint[i] << (i + 1 < n ? "," : "") << std::endl;
}

void QNTEPSolverImp::traceReduction(Work const& work) const {
  if (work.reduction == 0) {
    *pStream << "-----======System after ER======-----" << std::endl;
    WriteSystem(work.system);
    WriteStartPoint(work.n, work.x0, nullptr);
    *pStream << "-----===========================-----" << std::endl << std::endl;
  } else if (work.reduction == 1) {
    *pStream << "System is not reducted." << std::endl;
  } else if (work.reduction == 8) {
    *pStream << "System is solved by ER." << std::endl;
  }
}
