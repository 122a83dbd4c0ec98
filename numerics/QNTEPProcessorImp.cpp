/*
 * Solves a bound equation system in stages and leaves the outcome in the result point. Run may
 * first reduce the system, then solve it block by block through the decomposer, and it solves the
 * whole only while the discrepancy exceeds the minimal precision; the point is then mapped back to
 * the caller's variables. One solver serves the blocks and the whole, so its system, start point,
 * priorities and precision are set again before each solve. SetSystem has to come before the start
 * point, priorities and redundant flags, since it provides the arrays they fill.
 */
#include "numerics/QNTEPProcessorImp.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPMathTrace.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "equations/QNTEPSystemDump.h"
#include "numerics/QNTEPDecomposer.h"
#include "numerics/QNTEPEquationReduction.h"
#include "numerics/QNTEPSolver.h"

namespace {

std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();

// The trace mode is asked on each call, so it can change between runs; the stream pointer above is
// taken once, at static initialisation.
bool tracing() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_PROCESSOR) != 0; }

// Start coordinates beyond this magnitude are taken as unset.
constexpr double largestStartCoordinate = 1e12;

}  // namespace

// Before C++17 a static constexpr member needs such a definition as soon as a reference to it is
// bound or its address is taken.
constexpr int QNTEPProcessorImp::decompositionRefused;
constexpr int QNTEPProcessorImp::notWellConstrained;

QNTEPProcessor::~QNTEPProcessor() {}

QNTEPProcessor* CreateQNTEPProcessor(QNTEPSystem* system, QNTEPInterruptProc proc, void* data,
                                     QNTEPProcessorMode mode) {
  // The answer of SetSystem is not passed on: after a refused system the processor exists with
  // nothing bound, and Run returns QNTEP_RUN_FAILED.
  QNTEPProcessorImp* processor = new QNTEPProcessorImp(proc, data, mode);
  processor->SetSystem(system);
  return processor;
}

void RemoveQNTEPProcessor(QNTEPProcessor* processor) { delete processor; }

QNTEPProcessorImp::QNTEPProcessorImp(QNTEPInterruptProc proc, void* data, QNTEPProcessorMode mode)
    : _pSystem(nullptr),
      _aStartPoint(nullptr),
      _aResultPoint(nullptr),
      _aWeights(nullptr),
      _workingPrecision(1e-12),
      _minimalPrecision(1e-8),
      _ER(0),
      _decomp(QNTEPGlobalSettings::GetInstance().UseDecomposer() ? 1 : 0),
      _aPriorities(nullptr),
      _aRedundant(nullptr),
      _decompResult(2),
      _pReduction(nullptr),
      _pDecomposer(nullptr),
      _pSolver(nullptr),
      _n(0),
      _startTime(0),
      _aRunStart(nullptr),
      _aRunPriorities(nullptr) {
  SetPrecision(1e-8);
  _pSolver = CreateQNTEPSolver(nullptr, proc, data);
  if (mode == QNTEP_PROCESSOR_FAST)
    _pSolver->SetGradientIterNb(3);
}

QNTEPProcessorImp::~QNTEPProcessorImp() {
  // Drops the array pointers only; the solver made in the constructor and the two helpers made on
  // first use are released one by one below.
  QNTEPProcessorImp::RemoveSystem();
  RemoveQNTEPEquationReduction(_pReduction);
  RemoveQNTEPDecomposer(_pDecomposer);
  RemoveQNTEPSolver(_pSolver);
}

int QNTEPProcessorImp::SetSystem(QNTEPSystem* system) {
  // Unbinding comes first, so a null or refused system also ends the binding of the previous one.
  RemoveSystem();
  if (system == nullptr)
    return 0;
  if (!QNTEPSystemFits(system))
    return 1;  // an equation wider than the system would be read past its arrays
  _pSystem = system;
  _n = system->GetNumberOfVariables();
  // An empty system still gets arrays of length 1, since the setters take a null array as nothing
  // bound.
  unsigned int size = _n == 0 ? 1 : _n;
  // One block, kept from one system to the next.
  QNTEPWorkBlock::Layout layout;
  // The layout has to cover the take calls below: four double arrays (start, result, weights, run
  // start), two int arrays (priorities, run priorities) and one bool array. An array added there
  // needs its place here too.
  layout.add<double>(size, 4).add<int>(size, 2).add<bool>(size);
  _arrays.reserve(layout);
  _aStartPoint = _arrays.take<double>(size);
  _aResultPoint = _arrays.take<double>(size);
  _aWeights = _arrays.take<double>(size);
  std::fill(_aWeights, _aWeights + size, 1.0);  // neutral until the caller gives its own
  _aPriorities = _arrays.take<int>(size);
  _aRedundant = _arrays.take<bool>(size);
  _aRunStart = _arrays.take<double>(size);
  _aRunPriorities = _arrays.take<int>(size);
  return 0;
}

// The reduction and the decomposer are made when a run first needs them: most systems of a
// solve take neither, and making them cost as much as solving such a system.
QNTEPEquationReduction* QNTEPProcessorImp::ownReduction() {
  if (_pReduction == nullptr) {
    _pReduction = CreateQNTEPEquationReduction(nullptr);
    // SetPrecision reaches only a reduction that already exists, so a new one is given the current
    // value here.
    _pReduction->SetPrecision(_minimalPrecision);
  }
  return _pReduction;
}

QNTEPDecomposer* QNTEPProcessorImp::ownDecomposer() {
  if (_pDecomposer == nullptr)
    _pDecomposer = CreateQNTEPDecomposer(nullptr);
  return _pDecomposer;
}

void QNTEPProcessorImp::RemoveSystem() {
  // The pointers are dropped, not freed: the memory belongs to _arrays, which keeps it for the
  // next SetSystem. The system itself stays the caller's and is not deleted.
  _aStartPoint = _aResultPoint = _aWeights = nullptr;
  _aPriorities = nullptr;
  _aRedundant = nullptr;
  _aRunStart = nullptr;
  _aRunPriorities = nullptr;
  _pSystem = nullptr;
  _n = 0;
  _decompResult = 2;
}

void QNTEPProcessorImp::SetStartPoint(double const* x, double const* w) {
  if (_pSystem == nullptr || _aStartPoint == nullptr || _aWeights == nullptr || x == nullptr)
    return;
  // The test in the loop is written as a negated <= because every comparison with NaN is false; a
  // plain > would let NaN through. So 5e12 and NaN become 0, while exactly 1e12 is kept.
  for (unsigned int i = 0; i < _n; ++i) {
    // NaN is taken as unset too: no solve could start from it.
    double value = !(std::fabs(x[i]) <= largestStartCoordinate) ? 0.0 : x[i];
    // The result point is filled as well: GetPoint then has an answer before Run, and Run writes
    // no point of its own when the start already meets the precision and neither reduction nor
    // decomposition is on.
    _aStartPoint[i] = _aResultPoint[i] = value;
  }
  if (w != nullptr) {
    std::copy(w, w + _n, _aWeights);
  } else {
    _aWeights = nullptr;
  }
}

void QNTEPProcessorImp::SetPriority(int const* priorities) {
  if (_pSystem == nullptr || _aPriorities == nullptr)
    return;
  for (unsigned int i = 0; i < _n; ++i)
    _aPriorities[i] = priorities != nullptr ? priorities[i] : 0;
}

void QNTEPProcessorImp::SetRedundantVariables(bool const* redundant) {
  if (_pSystem == nullptr || _aRedundant == nullptr)
    return;
  for (unsigned int i = 0; i < _n; ++i)
    _aRedundant[i] = redundant != nullptr ? redundant[i] : false;
}

// Derives the solver's tighter working precision from the minimal one. For 1e-8 it is 1e-12, as
// the square 1e-16 lies under the floor of 1e-15 and is ignored. For 1e-5 the first value is 1e-9,
// and the square 1e-10 replaces it. For 1e-12 the product 1e-16 is raised to 1e-15, and so is the
// 0 that a precision of 0 gives.
void QNTEPProcessorImp::SetPrecision(double precision) {
  // A NaN threshold would accept every point, infinity any finite one, a negative one none.
  if (!QNTEPIsThreshold(precision))
    return;
  _minimalPrecision = precision;
  _workingPrecision = 1e-4 * precision;
  if (_workingPrecision < 1e-15)
    _workingPrecision = 1e-15;
  double square = precision * precision;
  if (square >= 1e-15 && square < _workingPrecision)
    _workingPrecision = square;
  if (_pReduction != nullptr)
    _pReduction->SetPrecision(precision);
}

void QNTEPProcessorImp::GetPoint(double* x) {
  if (_pSystem != nullptr && x != nullptr)
    std::copy(_aResultPoint, _aResultPoint + _n, x);
}

QNTEPSystem* QNTEPProcessorImp::GetSystem() const { return _pSystem; }

void QNTEPProcessorImp::SetNumberOfIterations(unsigned int count) { _pSolver->SetNumberOfIterations(count); }

void QNTEPProcessorImp::SetNumberOfIterationsStepOpt(unsigned int count) {
  _pSolver->SetNumberOfIterationsStepOpt(count);
}

void QNTEPProcessorImp::EnableER(unsigned int enable) { _ER = enable != 0 ? 1 : 0; }

void QNTEPProcessorImp::EnableDecomp(unsigned int enable) {
  if (enable == QNTEP_DECOMP_WHEN_WELL_CONSTRAINED)
    _decomp = QNTEP_DECOMP_WHEN_WELL_CONSTRAINED;
  else
    _decomp = enable != 0 ? QNTEP_DECOMP_ON : QNTEP_DECOMP_OFF;
}

int QNTEPProcessorImp::GetDecompResult() const { return _decompResult; }

void QNTEPProcessorImp::SetMethod(unsigned int method) { _pSolver->SetMethod(static_cast<QNTEPSolverMethod>(method)); }

// The callback is kept only in the solver; an interruption comes back as QNTEP_SOLVER_INTERRUPTED,
// which DecompSolve and Run check for.
void QNTEPProcessorImp::SetInterruptProc(QNTEPInterruptProc proc, void* data) {
  _pSolver->SetInterruptProc(proc, data);
}

// Evaluates the equations at x and returns the norm of the residuals. The single values stay in
// the caller's buffer for the traces until the next call with the same buffer overwrites them.
double QNTEPProcessorImp::discrepancy(QNTEPSystem const* system, double const* x, Residuals& residual) const {
  unsigned int m = system->GetNumberOfEquations();
  double* r = residual.room(m);
  system->Eval(x, r);
  return QNTEPNorm(m, r);
}

int QNTEPProcessorImp::Run() {
  // Reset first, so that a run that ends early does not report the decomposition result of the run
  // before.
  _decompResult = 2;
  bool trace = tracing();
  if (trace)
    _startTime = std::clock();
  if (_pSystem == nullptr)
    return QNTEP_RUN_FAILED;
  double p = _minimalPrecision;
  Residuals residual;
  double d0 = discrepancy(_pSystem, _aStartPoint, residual);
  if (trace)
    traceOpening(residual);
  double* const start = _aRunStart;
  int* const priorities = _aRunPriorities;
  // The run works on copies because the reduction rewrites both lists in its own numbering, while
  // the caller's start point is still needed for the fallback at the end.
  std::copy(_aStartPoint, _aStartPoint + _n, start);
  std::copy(_aPriorities, _aPriorities + _n, priorities);
  // 1 is the reduction's answer for a system it left as it was, so it also suits a run without
  // reduction.
  int reduction = 1;
  QNTEPSystem* work = _pSystem;
  if (_ER) {
    ownReduction()->SetSystem(_pSystem);
    _pReduction->SetStartPoint(_aStartPoint);
    _pReduction->SetPriority(_aPriorities);
    reduction = _pReduction->RunReduction(127, false);
    // 4 is the answer for an inconsistent system. The run ends before the result point is written,
    // so GetPoint still gives what it held before.
    if (reduction == 4) {
      if (trace) {
        *pStream << "Run() worked for " << seconds() << " secs." << std::endl
                 << "Inconsistent system." << std::endl
                 << "Run() returned value : " << QNTEP_RUN_NOT_SOLVED << std::endl
                 << std::string(105, '-') << std::endl;
      }
      _pReduction->RemoveSystem();
      return QNTEP_RUN_NOT_SOLVED;
    }
    work = _pReduction->GetReductedSystem();
    if (work == nullptr) {
      // An equation kind that cannot be copied over the remaining variables.
      _pReduction->RemoveSystem();
      if (trace)
        traceClosing(QNTEP_RUN_FAILED);
      return QNTEP_RUN_FAILED;
    }
    // From here the leading entries of both copies follow the working system's numbering: with 2
    // of 5 variables fixed, only the first 3 entries count.
    _pReduction->GetStartPoint(start);
    _pReduction->GetPriority(priorities);
    // From here on the result point is a point of the working system until it is mapped
    // back, also when no solve writes it.
    std::copy(start, start + work->GetNumberOfVariables(), _aResultPoint);
  }
  if (trace) {
    if (_ER && reduction == 0) {
      *pStream << "-----======System after ER======-----" << std::endl;
      WriteSystem(work);
      WriteStartPoint(work->GetNumberOfVariables(), start, nullptr);
      *pStream << "-----===========================-----" << std::endl << std::endl;
    } else if (_ER && reduction == 1) {
      *pStream << "System is not reducted." << std::endl;
    } else if (_ER && reduction == 8) {
      *pStream << "System is solved by ER." << std::endl;
    }
    *pStream << "System(" << _n << " x " << _pSystem->GetNumberOfEquations() << ")" << std::endl;
    *pStream << "StartPoint discrepancy : " << d0 << std::endl;
  }
  unsigned int mw = work->GetNumberOfEquations();
  int result = QNTEP_RUN_SOLVED;
  int dr = 0;
  // Without a decomposition d stays the caller's start discrepancy. A start point already within p
  // therefore skips the solver and ends with dr = 0, which is QNTEP_RUN_SOLVED.
  double d = d0;
  bool decomposed = _decomp != QNTEP_DECOMP_OFF;
  if (decomposed)
    dr = DecompSolve(work, start, priorities);
  // A system the structure turned down goes on exactly as with the decomposition off.
  if (decomposed && dr == notWellConstrained) {
    decomposed = false;
    dr = 0;
  }
  if (decomposed) {
    if (dr == decompositionRefused) {
      // The decomposer would have had to read an empty equation slot.
      if (_ER) {
        // Only with the reduction on does work belong to this run and have to be deleted;
        // otherwise it is the caller's own system.
        RemoveQNTEPSystem(work);
        _pReduction->RemoveSystem();
      }
      if (trace)
        traceClosing(QNTEP_RUN_FAILED);
      return QNTEP_RUN_FAILED;
    }
    // This measured value, not the code dr, decides below whether the whole system still has to be
    // solved.
    d = discrepancy(work, _aResultPoint, residual);
    if (trace) {
      traceResiduals("Equations discrepancy :", residual, mw);
      *pStream << "Discrepancy : " << d << std::endl;
      *pStream << "DecompSolve() returned value : " << dr << std::endl;
    }
    if (dr == QNTEP_RUN_INTERRUPTED) {
      if (_ER) {
        // The point is still one of the working system: the caller reads its own variables.
        _pReduction->ReturnFixedVariables(_aResultPoint);
        RemoveQNTEPSystem(work);
        _pReduction->RemoveSystem();
      }
      return QNTEP_RUN_INTERRUPTED;
    }
    if (p >= d)
      _decompResult = 0;
  }
  if (d > p) {
    if (trace)
      *pStream << "Solving the whole system..." << std::endl;
    _pSolver->SetSystem(work);
    _pSolver->SetPriority(priorities);
    _pSolver->SetPrecision(_workingPrecision, p);
    // The caller's weights are indexed by its own variables, so they can go along only when the
    // reduction is off or answered 1. After a decomposition they are passed only for dr = 2.
    // Either way the solve begins at the original start point or its reduced form, not where the
    // decomposition stopped.
    bool unchanged = (!_ER || reduction == 1) && (!decomposed || dr == 2);
    if (unchanged)
      _pSolver->SetStartPoint(_aStartPoint, _aWeights);
    else
      _pSolver->SetStartPoint(start, nullptr);
    bool preprocessed = _pSystem->PreprocessorExists();
    // For a system with a preprocessor the solver's own reduction is off during this solve. The
    // value SetER returns is put back afterwards, because the same solver serves later runs.
    unsigned int previousER = preprocessed ? _pSolver->SetER(0) : 0;
    int sr = _pSolver->Solve();
    _pSolver->GetPoint(_aResultPoint);
    d = discrepancy(work, _aResultPoint, residual);
    if (preprocessed)
      _pSolver->SetER(previousER);
    if (trace) {
      traceResiduals("Equations discrepancy :", residual, mw);
      *pStream << "Discrepancy : " << d << std::endl;
    }
    if (sr == QNTEP_SOLVER_NOT_READY || sr == QNTEP_SOLVER_INTERRUPTED) {
      // The solver's code is handed on unchanged as the result of Run, so its number has to agree
      // with QNTEP_RUN_FAILED or QNTEP_RUN_INTERRUPTED.
      result = sr;
    } else {
      // With p = 1e-8, a solver norm of 1e-9 and a measured d of 1e-6 lead to the second solve. It
      // continues from the point just found, with the solver's reduction switched off.
      if (d > p && p >= _pSolver->GetNorm()) {
        // Solved on the solver's own reduced system but not on this one: once more as it is.
        _pSolver->SetSystem(work);
        _pSolver->SetStartPoint(_aResultPoint, nullptr);
        _pSolver->SetPriority(priorities);
        _pSolver->SetPrecision(_workingPrecision, p);
        unsigned int keptER = _pSolver->SetER(0);
        _pSolver->Solve();
        _pSolver->GetPoint(_aResultPoint);
        _pSolver->SetER(keptER);
        d = discrepancy(work, _aResultPoint, residual);
      }
      result = d > p ? QNTEP_RUN_NOT_SOLVED : QNTEP_RUN_SOLVED;
    }
  } else {
    result = dr;
  }
  if (_ER) {
    // Expands the point in place from the working variables to the caller's, for which the array
    // has room. This has to happen while the reduction is still bound, so before its RemoveSystem.
    _pReduction->ReturnFixedVariables(_aResultPoint);
    RemoveQNTEPSystem(work);
    _pReduction->RemoveSystem();
  }
  // Only a claimed success is checked again; a failure is never turned into a success here.
  if (result == QNTEP_RUN_SOLVED && !solvesCallersSystem(residual))
    result = QNTEP_RUN_NOT_SOLVED;
  // A point that left the doubles (a value mapped back or a step that overflowed) is no point
  // to hand out: the caller gets its start point back with the failure.
  if (!QNTEPIsFinitePoint(_n, _aResultPoint))
    std::copy(_aStartPoint, _aStartPoint + _n, _aResultPoint);
  if (trace)
    traceClosing(result);
  return result;
}

// The answer "solved" stands for the caller's system, not for a working copy: the result
// point must be finite and meet the minimal precision there. A value the reduction fixed or
// mapped back (a quotient that overflowed) or a step that left the numbers shows up here.
bool QNTEPProcessorImp::solvesCallersSystem(Residuals& residual) const {
  for (unsigned int i = 0; i < _n; ++i)
    if (!std::isfinite(_aResultPoint[i]))
      return false;
  // Written with >= so that a NaN discrepancy gives false and the point is rejected.
  return _minimalPrecision >= discrepancy(_pSystem, _aResultPoint, residual);
}

// The redundant-variable flags in the working system's numbering: with the reduction on,
// only its remaining variables, in increasing order.
std::vector<bool> QNTEPProcessorImp::reducedRedundantFlags(unsigned int n) const {
  // With 5 variables of which 1 and 3 are fixed, and n = 3, the result holds the caller's flags 0,
  // 2 and 4 in that order.
  std::vector<bool> flags(n, false);
  // At least one element, so that data() has storage behind it even for an empty system. The index
  // checks below keep a stray fixed index or a count that differs from n inside the lists.
  std::vector<unsigned int> fixed(_n == 0 ? 1 : _n, 0);
  std::vector<bool> isFixed(_n, false);
  unsigned int count = _pReduction->GetFixedVariables(fixed.data());
  for (unsigned int k = 0; k < count; ++k)
    if (fixed[k] < _n)
      isFixed[fixed[k]] = true;
  unsigned int next = 0;
  for (unsigned int v = 0; v < _n && next < n; ++v)
    if (!isFixed[v])
      flags[next++] = _aRedundant[v];
  return flags;
}

// Binds the working system to the decomposer and decomposes it: 0, 1 for a failure, or
// decompositionRefused.
int QNTEPProcessorImp::decompose(QNTEPSystem* system) {
  unsigned int n = system->GetNumberOfVariables();
  if (ownDecomposer()->SetSystem(system) != QNTEP_DECOMP_OK)
    return 1;
  // The decomposer takes a plain bool array, which std::vector<bool> cannot supply because it
  // packs its elements, so the flags are copied into one.
  std::unique_ptr<bool[]> redundant(new bool[n == 0 ? 1 : n]());
  // Without a reduction the working system is the caller's own, and the flags already have the
  // right numbering.
  if (system == _pSystem) {
    std::copy(_aRedundant, _aRedundant + n, redundant.get());
  } else {
    std::vector<bool> flags = reducedRedundantFlags(n);
    for (unsigned int i = 0; i < n; ++i)
      redundant[i] = flags[i];
  }
  if (_pDecomposer->SetRedundantVariables(redundant.get()) != QNTEP_DECOMP_OK)
    return 1;
  int decomposed = _pDecomposer->Decompose();
  // This case has its own code because Run then gives up at once, whereas after the plain failure
  // 1 it still tries the whole system.
  if (decomposed == QNTEP_DECOMP_EMPTY_SLOT)
    return decompositionRefused;
  return decomposed == QNTEP_DECOMP_OK ? 0 : 1;
}

// As many equations as variables in them: what every well-constrained system has, and most
// others have not, found without the decomposition.
bool QNTEPProcessorImp::squareInCount(QNTEPSystem const* system) const {
  unsigned int m = system->GetNumberOfEquations(), n = system->GetNumberOfVariables();
  // More equations than variables can never give equal counts, so nothing needs to be scanned.
  if (m > n)
    return false;
  // The lists of a small system on the stack: every tiny part of a cut geometry asks.
  constexpr unsigned int fewVariables = 64;
  bool fewPresent[fewVariables] = {};
  unsigned int fewListed[fewVariables];
  std::unique_ptr<bool[]> manyPresent(n > fewVariables ? new bool[n]() : nullptr);
  bool* const present = manyPresent ? manyPresent.get() : fewPresent;
  std::vector<unsigned int> manyListed;
  unsigned int count = 0;
  // Counts a variable the first time it is seen. An index outside the system's range is skipped
  // and so never reaches the array.
  auto note = [&](unsigned int v) {
    if (v < n && !present[v]) {
      present[v] = true;
      ++count;
    }
  };
  for (unsigned int e = 0; e < m; ++e) {
    QNTEPEquation const* equation = system->GetEquation(e);
    if (equation == nullptr)
      return false;
    if (equation->IsQuadratic()) {
      // Term by term: the count needs neither a list nor its order.
      QNTEPQuadraticEquation const* q = static_cast<QNTEPQuadraticEquation const*>(equation);
      for (unsigned int k = 0; k < q->GetCount(); ++k) {
        QNTEPQuadraticEquation::term const& t = q->GetTerm(k);
        if (t.coeff == 0.0)  // absent; NaN counts as present
          continue;
        note(t.var1);
        note(t.var2);
      }
    } else {
      // The buffer is chosen per equation: up to 64 variables fit on the stack, a longer list goes
      // to the vector, whose storage is kept for the next long one.
      unsigned int* listed = fewListed;
      if (equation->GetNumberOfVariables() > fewVariables) {
        manyListed.resize(equation->GetNumberOfVariables());
        listed = manyListed.data();
      }
      unsigned int k = equation->GetPresentVariables(listed);
      for (unsigned int i = 0; i < k; ++i)
        note(listed[i]);
    }
    if (count > m)
      return false;  // the count only grows
  }
  // Two equations over {0, 1} and {0, 1} give 2 == 2 and pass; over {0, 1} and {1, 2} the count
  // reaches 3 and the loop has already answered false. A system without equations passes with 0 ==
  // 0.
  return count == m;
}

// Solves the blocks in the decomposer's order and feeds each solution back, so that the next block
// is built from it. A block that fails is regenerated and tried once more; a second failure ends
// the loop. Returns 0 for solved, 1 for a failure and 2 for a point that is not good enough,
// besides QNTEP_RUN_INTERRUPTED and the two special codes that Run handles itself.
int QNTEPProcessorImp::DecompSolve(QNTEPSystem* system, double const* start, int const* priorities) {
  double p = _minimalPrecision;
  unsigned int n = system->GetNumberOfVariables();
  // In this mode the tests below run from cheap to costly: the count, then the decomposition, then
  // the question about its structure, which needs the decomposition finished.
  bool onlyWhenWell = _decomp == QNTEP_DECOMP_WHEN_WELL_CONSTRAINED;
  // The structure decides first, so that a system it turns down is run exactly as without
  // the decomposition, a start point that already solves it included.
  if (onlyWhenWell && (!squareInCount(system) || decompose(system) != 0 || !_pDecomposer->IsWellConstrained()))
    return notWellConstrained;
  Residuals residual;
  double d0 = discrepancy(system, start, residual);
  bool trace = tracing();
  // The stricter working precision is asked for here: with p = 1e-8 and a working precision of
  // 1e-12, a start at 1e-10 is still improved block by block.
  if (_workingPrecision >= d0) {
    std::copy(start, start + n, _aResultPoint);
    if (trace)
      *pStream << "StartPoint is the solution of the system!" << std::endl;
    return 0;
  }
  // In the other mode the decomposition was already made by the structure test above.
  if (!onlyWhenWell) {
    int decomposed = decompose(system);
    if (decomposed != 0)
      return decomposed;
  }
  _pDecomposer->SetStartPoint(start);
  _pDecomposer->SetPriorityList(priorities);
  // Buffers of the whole system's size serve all the blocks in turn.
  unsigned int size = n == 0 ? 1 : n;
  std::vector<double> subStart(size), subSolution(size);
  std::vector<int> subPriorities(size);
  QNTEPSystem* sub = nullptr;
  if (_pDecomposer->GenerateFirstSubSystem(sub, subStart.data(), subPriorities.data()) != QNTEP_DECOMP_OK)
    return 1;
  unsigned int k = 0;
  while (sub != nullptr) {
    if (trace)
      traceSubSystem(k + 1, sub, subStart.data());
    ++k;
    int r = 0;
    double ds = 0.0;
    solveSubSystem(sub, subStart.data(), subPriorities.data(), subSolution.data(), r, ds);
    if (r == QNTEP_SOLVER_INTERRUPTED) {
      // Each subsystem the decomposer hands out is owned here, so every way out of the loop has to
      // delete the current one.
      RemoveQNTEPSystem(sub);
      return QNTEP_RUN_INTERRUPTED;
    }
    if (r == QNTEP_SOLVER_NOT_READY || ds > p) {
      RemoveQNTEPSystem(sub);
      // Nulled before the call, so that a regeneration that delivers nothing reaches
      // solveSubSystem as null and comes back as not ready instead of using the deleted block.
      sub = nullptr;
      _pDecomposer->RegenerateSubSystem(sub, subStart.data(), subPriorities.data());
      if (trace) {
        *pStream << "SubSystem " << k << " discrepancy : " << ds << std::endl;
        *pStream << "Regenerating subsystem..." << std::endl;
        if (sub != nullptr)
          traceSubSystem(k + 1, sub, subStart.data());
      }
      solveSubSystem(sub, subStart.data(), subPriorities.data(), subSolution.data(), r, ds);
    }
    unsigned int subN = sub != nullptr ? sub->GetNumberOfVariables() : 0;
    if (trace) {
      *pStream << "SubSystem " << k << " discrepancy : " << ds << std::endl;
      *pStream << "Solution: " << std::endl;
      traceSolution(subSolution.data(), subN);
      if ((r != 0 || ds > p) && sub != nullptr) {
        *pStream << "-===On this subsystem Solver failed===-" << std::endl;
        WriteSystem(sub);
        WriteStartPoint(subN, subStart.data(), nullptr);
      }
    }
    // The solution has its own array, so the block can go before the decomposer reads the values.
    // The null below also ends the loop when no further block is delivered.
    RemoveQNTEPSystem(sub);
    sub = nullptr;
    if (r == QNTEP_SOLVER_INTERRUPTED)
      return QNTEP_RUN_INTERRUPTED;
    if (r != QNTEP_SOLVER_NOT_READY && ds <= p) {
      if (_pDecomposer->GenerateNextSubSystem(subSolution.data(), sub, subStart.data(), subPriorities.data()) !=
          QNTEP_DECOMP_OK)
        return 1;
      continue;
    }
    // The values of a block that stayed above p are kept only if its discrepancy is below that of
    // the whole start point: d0 = 5 and ds = 0.1 keep them, d0 = 0.05 and ds = 0.1 do not.
    if (r != QNTEP_SOLVER_NOT_READY && d0 > ds) {
      _pDecomposer->CopyToGlobalSolution(subSolution.data());
      _pDecomposer->GetSolution(_aResultPoint);
    }
    return r == QNTEP_SOLVER_NOT_READY ? 1 : 2;
  }
  _pDecomposer->GetSolution(_aResultPoint);
  double d1 = discrepancy(system, _aResultPoint, residual);
  // A point worse than the start is discarded. With p = 1e-8, d0 = 1e-10 and d1 = 1e-9 the start
  // is put back and 0 is still returned, which holds because the start is within p as well.
  if (d1 > d0)
    std::copy(start, start + n, _aResultPoint);
  return p > d1 ? 0 : 2;
}

// A missing subsystem (its regeneration failed) counts as a solver that was not ready.
void QNTEPProcessorImp::solveSubSystem(QNTEPSystem* subsystem, double* start, int* priorities, double* solution,
                                       int& result, double& discrepancyOut) {
  if (subsystem == nullptr) {
    result = QNTEP_SOLVER_NOT_READY;
    discrepancyOut = HUGE_VAL;
    return;
  }
  _pSolver->SetSystem(subsystem);
  _pSolver->SetStartPoint(start, nullptr);
  _pSolver->SetPriority(priorities);
  _pSolver->SetPrecision(_workingPrecision, _minimalPrecision);
  result = _pSolver->Solve();
  _pSolver->GetPoint(solution);
  Residuals residual;
  // Measured on the block itself and not taken from the solver's norm, which can refer to the
  // solver's own reduced system. DecompSolve accepts a block by this value.
  discrepancyOut = discrepancy(subsystem, solution, residual);
  if (tracing()) {
    *pStream << "Equations discrepancy:" << std::endl;
    pStream->precision(20);
    for (unsigned int i = 0; i < subsystem->GetNumberOfEquations(); ++i)
      *pStream << "eq" << i + 1 << "=" << residual[i] << std::endl;
  }
}

// _startTime is set only in a traced run, so the value has a meaning only there.
double QNTEPProcessorImp::seconds() const {
  return static_cast<double>(std::clock() - _startTime) / static_cast<double>(CLOCKS_PER_SEC);
}

// Expects the residuals of the start point, so Run calls it right after the first discrepancy and
// before the buffer is used again.
void QNTEPProcessorImp::traceOpening(Residuals const& residual) const {
  std::ostream& out = *pStream;
  out << "Min precision: " << _minimalPrecision << std::endl;
  out << "Precision: " << _workingPrecision << std::endl;
  out << "-========================System===============================-" << std::endl;
  out << "#QNTEP_PROCESSOR_TRACE" << std::endl;
  out << "#1" << std::endl << std::endl;
  WriteSystem(_pSystem);
  WriteStartPoint(_n, _aStartPoint, _aPriorities);
  QNTEPMathTrace::getNextMathStream();
  QNTEPMathTrace::WritePoint(_n, _aStartPoint);
  QNTEPMathTrace::WriteSystem(_pSystem);
  QNTEPMathTrace::WriteSolveCommand();
  out << "-=============================================================-" << std::endl;
  out << "Equations discrepancy at start point:" << std::endl;
  // More digits than the 17 that identify a double. The setting stays on the stream and so applies
  // to later output too.
  out.precision(20);
  for (unsigned int i = 0; i < _pSystem->GetNumberOfEquations(); ++i)
    out << "eq" << i + 1 << "=" << residual[i] << std::endl;
}

// m is the equation count of the system last evaluated into residual, which with the reduction on
// can differ from the caller's.
void QNTEPProcessorImp::traceResiduals(char const* title, Residuals const& residual, unsigned int m) const {
  *pStream << title << std::endl;
  for (unsigned int i = 0; i < m; ++i)
    *pStream << "eq" << i + 1 << "=" << residual[i] << std::endl;
}

void QNTEPProcessorImp::traceClosing(int result) const {
  std::ostream& out = *pStream;
  out << "Solution:\n " << std::endl;
  out << "x =\n {";
  double distance = 0.0;
  for (unsigned int i = 0; i < _n; ++i) {
    out << "x" << i + 1 << " -> " << _aResultPoint[i] << (i + 1 < _n ? "," : "") << std::endl;
    double delta = _aResultPoint[i] - _aStartPoint[i];
    // Sums the squared moves for the Euclidean distance: moves of 3 and 4 give 25, printed as 5.
    distance += delta * delta;
  }
  out << "};\n";
  out << "Distance from start point : " << std::sqrt(distance) << std::endl;
  out << "Run() worked for " << seconds() << " secs." << std::endl;
  out << "Run() returned value : " << result << std::endl;
  out << std::string(105, '-') << std::endl;
}

void QNTEPProcessorImp::traceSubSystem(unsigned int number, QNTEPSystem const* subsystem, double const* start) const {
  std::ostream& out = *pStream;
  unsigned int m = subsystem->GetNumberOfEquations(), n = subsystem->GetNumberOfVariables();
  out << "----------==SubSystem " << number << " (" << m << " x " << n << " ) " << "==----------" << std::endl;
  for (unsigned int i = 0; i < m; ++i) {
    out << "eq" << i + 1 << " = ";
    QNTEPEquation const* equation = subsystem->GetEquation(i);
    // An empty equation slot keeps its number and is printed with nothing after the equals sign.
    if (equation != nullptr)
      equation->Write(out);
    out << std::endl;
  }
  out << "Startpoint: " << std::endl;
  for (unsigned int i = 0; i < n; ++i)
    out << "x" << i + 1 << " = " << start[i] << (i + 1 < n ? "," : "") << std::endl;
}

// Run's block trace passes n = 0 for a missing subsystem, and then nothing is printed.
void QNTEPProcessorImp::traceSolution(double const* x, unsigned int n) const {
  for (unsigned int i = 0; i < n; ++i)
    *pStream << "x" << i + 1 << " = " << x[i] << (i + 1 < n ? "," : "") << std::endl;
}
