/*
 * Finds a stationary point of an objective under equality constraints by solving for the n
 * variables and m multipliers together. Solve picks the bound problem or a reduced copy,
 * ConstructDerivativeSystem turns it into n gradient equations followed by the m constraints, and
 * solveDerivativeSystem gives that square system to a processor. The working points are arrays of
 * n + m values, variables first and multipliers after them. When a reduction ran, the result is
 * expanded back to the caller's variables at the end.
 */
#include "numerics/QNTEPLagrangeMethodImp.h"

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPLinearFormEquation.h"
#include "equations/QNTEPMultipliedEquation.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "numerics/QNTEPEquationReduction.h"
#include "numerics/QNTEPMatrix.h"
#include "numerics/QNTEPOptimizationTrace.h"
#include "numerics/QNTEPProcessor.h"
#include "numerics/QNTEPSolver.h"

#include <ostream>
#include <utility>
#include <vector>

namespace {

std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();

// The stationarity equations are scaled by precision / kScaleReference: the processor then
// accepts a balance of the gradients within kScaleReference whatever the precision, while
// the constraints are held to the precision itself.
constexpr double kScaleReference = 0.001;

bool tracing() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_METHODS) != 0; }

}  // namespace

// The problem one Solve works on: the bound one, or the one the reduction leaves.
struct QNTEPLagrangeMethodImp::WorkingProblem {
  QNTEPSystem* system = nullptr;
  QNTEPEquation const* objective = nullptr;
  double* start = nullptr;
  int* priorities = nullptr;
  bool owned = false;  // made by the reduction, released after the solve

  WorkingProblem() = default;
  WorkingProblem(WorkingProblem const&) = delete;
  WorkingProblem& operator=(WorkingProblem const&) = delete;
  // Without a reduction the four pointers are borrowed from the method, and deleting them here
  // would destroy its binding.
  ~WorkingProblem() {
    if (!owned)
      return;
    RemoveQNTEPSystem(system);
    delete objective;
    delete[] start;
    delete[] priorities;
  }
};

QNTEPLagrangeMethodImp::QNTEPLagrangeMethodImp(QNTEPInterruptProc proc, void* data)
    : QNTEPOptMethod(proc, data), derivativeSystem(nullptr) {}

QNTEPLagrangeMethodImp::~QNTEPLagrangeMethodImp() { removeDerivativeSystem(); }

void QNTEPLagrangeMethodImp::SetSystem(QNTEPSystem* system) {
  // Drops the objective and the extended arrays of an earlier two-argument binding, so that
  // the arrays always match what Solve expects of them.
  RemoveSystem();
  QNTEPMethod::SetSystem(system);
}

void QNTEPLagrangeMethodImp::SetSystem(QNTEPEquation const* objective, QNTEPSystem* system) {
  RemoveSystem();
  if (!Fits(objective, system))
    system = nullptr, objective = nullptr;  // refused like a null system
  QNTEPMethod::SetSystem(system);
  if (objective != nullptr)
    _pObjective = objective->Clone();
  // Room for the multipliers too: with 3 variables and 2 constraints the arrays have 5 entries,
  // and entries 3 and 4 are the multipliers. The processor's whole point is later written into
  // _aExtremalPoint.
  unsigned int size = _n + _m;
  if (_pSystem != nullptr)
    bindArrays(size);
  else
    _aStartPoint = nullptr, _aPriorities = nullptr;
  delete[] _aExtremalPoint;
  _aExtremalPoint = new double[size]();
}

void QNTEPLagrangeMethodImp::RemoveSystem() {
  removeDerivativeSystem();
  QNTEPOptMethod::RemoveSystem();
}

void QNTEPLagrangeMethodImp::removeDerivativeSystem() {
  RemoveQNTEPSystem(derivativeSystem);
  derivativeSystem = nullptr;
}

// Builds scale * (df/dxi + the sum over j of multiplier j * dgj/dxi), where multiplier j is
// variable n + j, and fills r[i] and row i of A for the multiplier estimate. Q gathers what is at
// most quadratic and the rest goes into a linear form. For n = 2, m = 1, f = x0 * x0 and g = x0 *
// x1, equation 0 is scale * (2 * x0 + x1 * x2), which Q can hold alone. The caller takes ownership
// of the result.
QNTEPEquation* QNTEPLagrangeMethodImp::stationarityEquation(unsigned int i, QNTEPSystem* system,
                                                            QNTEPEquation const* objective, double const* point,
                                                            double scale, double** A, double* r) const {
  unsigned int n = system->GetNumberOfVariables();
  unsigned int m = system->GetNumberOfEquations();
  QNTEPQuadraticEquation* Q = new QNTEPQuadraticEquation(n + m);
  bool used = false;
  QNTEPEquation* objectiveTerm = nullptr;  // a derivative of f that Q cannot hold
  std::vector<std::pair<unsigned int, QNTEPEquation*>> multipliedTerms;

  QNTEPEquation* d0 = objective->GetDerivative(i);
  // The sign is negative because the estimate solves A * lambda = -grad f in the least-squares
  // sense. The value is taken before d0 may be deleted.
  r[i] = d0 != nullptr ? -d0->Eval(point) : 0.0;
  if (d0 != nullptr && d0->IsQuadratic()) {
    Q->AddQuadraticEquation(*static_cast<QNTEPQuadraticEquation*>(d0));
    delete d0;
    used = true;
  } else {
    objectiveTerm = d0;
  }
  for (unsigned int j = 0; j < m; ++j) {
    QNTEPEquation const* constraint = system->GetEquation(j);
    QNTEPEquation* dj = constraint != nullptr ? constraint->GetDerivative(i) : nullptr;
    A[i][j] = dj != nullptr ? dj->Eval(point) : 0.0;
    if (dj == nullptr)
      continue;
    // An affine derivative times a multiplier has degree two and fits Q. A truly quadratic one
    // would become cubic, so it is kept aside as a product term.
    if (dj->IsQuadratic() && dj->IsLinear()) {
      QNTEPQuadraticEquation* affine = static_cast<QNTEPQuadraticEquation*>(dj);
      affine->MultiplyBy(n + j);
      Q->AddQuadraticEquation(*affine);
      delete dj;
      used = true;
    } else {
      multipliedTerms.emplace_back(j, dj);
    }
  }
  if (used && objectiveTerm == nullptr && multipliedTerms.empty()) {
    Q->MultiplyByScalar(scale);
    return Q;
  }
  // A variable that nothing depends on gets the empty form: the zero equation.
  QNTEPLinearFormEquation* form = new QNTEPLinearFormEquation(n + m);
  // The terms can be deleted once added: the form does not depend on the passed objects, as the
  // product on the stack below also shows.
  if (objectiveTerm != nullptr) {
    form->AddEquationTerm(scale, objectiveTerm);
    delete objectiveTerm;
  }
  for (auto const& term : multipliedTerms) {
    QNTEPMultipliedEquation product(n + m, n + term.first, *term.second);
    form->AddEquationTerm(scale, &product);
    delete term.second;
  }
  if (used)
    form->AddEquationTerm(scale, Q);
  delete Q;
  return form;
}

// point must have n + m entries: the first n are read as the place of evaluation and the last m
// are overwritten with the estimated multipliers. With no variables it returns 0 before touching
// an existing derivative system, so Solve handles that case itself.
int QNTEPLagrangeMethodImp::ConstructDerivativeSystem(QNTEPSystem* system, QNTEPEquation const* objective,
                                                      double* point) {
  if (system == nullptr || objective == nullptr || point == nullptr)
    return 1;
  unsigned int n = system->GetNumberOfVariables();
  unsigned int m = system->GetNumberOfEquations();
  if (n == 0)
    return 0;
  removeDerivativeSystem();
  // With a precision of 1e-8 the scale is 1e-5, so a gradient imbalance of 0.001 appears to the
  // processor as 1e-8.
  double scale = _precision / kScaleReference;
  double** A = nullptr;
  CreateMatrix(A, static_cast<int>(n), static_cast<int>(m));
  double* r = new double[n];
  derivativeSystem = CreateQNTEPSystem(n + m, n + m, nullptr);
  for (unsigned int i = 0; i < n; ++i)
    derivativeSystem->ReplaceOneEquation(stationarityEquation(i, system, objective, point, scale, A, r), i);
  for (unsigned int j = 0; j < m; ++j) {
    QNTEPEquation const* constraint = system->GetEquation(j);
    if (constraint == nullptr)
      continue;  // an empty slot stays empty: the zero equation
    // Widening changes the equation itself, so it is done on a copy and the source system keeps
    // its n variables.
    QNTEPEquation* widened = constraint->Clone();
    widened->SetNumberOfVariables(n + m);
    derivativeSystem->ReplaceOneEquation(widened, n + j);
  }
  if (m > 0) {
    // The multipliers that best balance the objective's gradient at the start point; zeros
    // when the least-squares solve fails.
    double* lambda = new double[m]();
    // For f = x * x at x = 3 and a constraint with derivative 1, A is 1 and r is -6, which gives
    // lambda = -6. A and r are unscaled; this does not alter the multipliers, since the scale
    // applies to both parts of an equation.
    if (SolveSVD(static_cast<int>(n), static_cast<int>(m), A, r, lambda) != 0)
      for (unsigned int j = 0; j < m; ++j)
        lambda[j] = 0.0;
    for (unsigned int j = 0; j < m; ++j)
      point[n + j] = lambda[j];
    delete[] lambda;
  }
  delete[] r;
  DeleteMatrix(A, static_cast<int>(n), static_cast<int>(m));
  return 0;
}

int QNTEPLagrangeMethodImp::solveDerivativeSystem(double* start, int* priorities) {
  QNTEPProcessor* processor =
      CreateQNTEPProcessor(derivativeSystem, _pInterruptProc, _pInterruptData, QNTEP_PROCESSOR_NORMAL);
  processor->SetPrecision(_precision);
  processor->SetStartPoint(start, nullptr);
  processor->SetPriority(priorities);
  processor->EnableDecomp(_solverDecomp);
  processor->SetMethod(_solverMethod);
  processor->SetNumberOfIterations(_iterationCount);
  int result = processor->Run();
  // The point is fetched whatever the result, so after a failed run _aExtremalPoint holds what the
  // processor reached and the return value alone tells the difference.
  processor->GetPoint(_aExtremalPoint);
  RemoveQNTEPProcessor(processor);
  return result;
}

// The problem with the variables the reduction settles taken out; false when it finds the
// constraints inconsistent.
bool QNTEPLagrangeMethodImp::reduceProblem(QNTEPEquationReduction& reduction, WorkingProblem& work) {
  QNTEPEquation* objectiveCopy = _pObjective->Clone();
  QNTEPSystem* objectiveSystem = CreateQNTEPSystem(_n, 1, &objectiveCopy);
  reduction.SetSystem(_pSystem);
  reduction.SetSystemForSubstitutions(objectiveSystem);
  RemoveQNTEPSystem(objectiveSystem);  // the reduction keeps its own copy
  reduction.SetPrecision(_precision);
  reduction.SetStartPoint(_aStartPoint);
  reduction.SetPriority(_aPriorities);
  if (reduction.RunReduction(QNTEP_ER_ALL, false) == QNTEP_ER_INCONSISTENT)
    return false;
  // Set before the members are filled, so that the destructor releases them. After an inconsistent
  // reduction it stays false and there is nothing to release.
  work.owned = true;
  work.system = reduction.GetReductedSystem();
  QNTEPSystem* substituted = reduction.GetSubstitutedSystem();
  QNTEPEquation const* reducedObjective = substituted != nullptr ? substituted->GetEquation(0) : nullptr;
  // Cloned because the substituted system is removed on the next line. If there is no reduced
  // objective the pointer stays null, and ConstructDerivativeSystem then reports 1.
  work.objective = reducedObjective != nullptr ? reducedObjective->Clone() : nullptr;
  RemoveQNTEPSystem(substituted);
  // Multiplier entries start at zero; the reduction fills in the start point and priorities of the
  // remaining variables.
  unsigned int size = work.system->GetNumberOfVariables() + work.system->GetNumberOfEquations();
  work.start = new double[size]();
  work.priorities = new int[size]();
  reduction.GetStartPoint(work.start);
  reduction.GetPriority(work.priorities);
  return true;
}

int QNTEPLagrangeMethodImp::Solve() {
  // As every method: nothing runs without system, start point and precision. The
  // precision also sets the scale of the stationarity equations.
  if (!hasState(QNTEP_STATE_SYSTEM | QNTEP_STATE_START_POINT | QNTEP_STATE_PRECISION) || _pObjective == nullptr)
    return 1;
  // An objective over more variables than the system would be read beyond the points.
  if (_pObjective->GetNumberOfVariables() > _n)
    return 1;
  bool trace = tracing();
  if (trace)
    PrintTrace(_pSystem, _pObjective);
  // Created even when reduction is disabled, so each return below has to remove it.
  QNTEPEquationReduction* reduction = CreateQNTEPEquationReduction(nullptr);
  WorkingProblem work;
  if (_solverER == 0) {
    work.system = _pSystem;
    work.objective = _pObjective;
    work.start = _aStartPoint;
    work.priorities = _aPriorities;
  } else {
    if (!reduceProblem(*reduction, work)) {
      RemoveQNTEPEquationReduction(reduction);
      return 1;
    }
    if (trace) {
      *pStream << "After equations reduction:" << std::endl;
      PrintTrace(work.system, work.objective);
    }
  }
  int result = 0;
  // With every variable settled there is nothing left to solve: the start point is copied, the
  // settled values are put in afterwards, and the result stays 0.
  if (work.system->GetNumberOfVariables() == 0) {
    for (unsigned int i = 0; i < _n; ++i)
      _aExtremalPoint[i] = _aStartPoint[i];
  } else if (ConstructDerivativeSystem(work.system, work.objective, work.start) != 0) {
    RemoveQNTEPEquationReduction(reduction);
    return 1;
  } else {
    result = solveDerivativeSystem(work.start, work.priorities);
  }
  // Has to happen while the reduction still exists, since it knows the values of the variables it
  // took out.
  if (work.owned)
    reduction->ReturnFixedVariables(_aExtremalPoint);
  RemoveQNTEPEquationReduction(reduction);
  if (trace)
    traceSolution();
  return result;
}

void QNTEPLagrangeMethodImp::PrintTrace(QNTEPSystem const* system, QNTEPEquation const* objective) const {
  QNTEPWriteOptimizationProblem(*pStream, "-=====================Lagrange method trace===================-", system,
                                objective);
}

void QNTEPLagrangeMethodImp::traceSolution() const {
  std::ostream& out = *pStream;
  out << "Solution: " << std::endl;
  // Prints the _n variables numbered from 1 and leaves out the multipliers stored after them.
  for (unsigned int i = 0; i < _n; ++i) {
    out << "x" << i + 1 << " = " << _aExtremalPoint[i];
    if (i + 1 < _n)
      out << ",";
    out << std::endl;
  }
}
