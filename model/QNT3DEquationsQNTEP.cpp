/*
 * Solves a model's equations by lending them to the numeric processor: createSystemQNTEP wraps
 * them in a temporary system, a processor or optimiser runs over it from the start values, and
 * QNTResultCode translates the outcome. Both solve methods build the system first and then the
 * object that runs on it, so release happens in the reverse order. calcJacobianKernel takes
 * neither path: it fills a dense Jacobian at one point and gets the null space from a Gauss-Jordan
 * elimination.
 */
#include "model/QNT3DEquationsQNTEP.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "equations/QNTEPEquation.h"
#include "equations/QNTEPSystem.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationImp.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DResultCodes.h"
#include "numerics/QNTEPGaussJordan.h"
#include "numerics/QNTEPOptimizationMethod.h"
#include "numerics/QNTEPProcessor.h"

namespace {

// The processor's own method number for a plain Newton solve, and the limit of a restricted run.
constexpr unsigned int RestrictedMethod = 4;
constexpr unsigned int RestrictedIterations = 10;

QNTEPEquation const* processorEquation(QNT3DEquation const* equation) {
  if (equation == nullptr || equation->getEquationImp() == nullptr)
    return nullptr;
  return equation->getEquationImp()->getEquationQNTEP();
}

// The processor's system refers to the equations without owning them: it is deleted directly
// (never through RemoveQNTEPSystem), which leaves them to this system.
typedef std::unique_ptr<QNTEPSystem> SystemHolder;
// The deleter is a function pointer chosen at run time, so one holder type can either destroy a
// processor made here or merely unbind one the caller keeps.
typedef std::unique_ptr<QNTEPProcessor, void (*)(QNTEPProcessor*)> ProcessorHolder;
typedef std::unique_ptr<QNTEPOptimizationMethod, void (*)(QNTEPOptimizationMethod*)> OptimiserHolder;

// n zeroed values; those of a small system, as each tiny part of a cut geometry builds, on the
// stack rather than in an allocation per solve.
template <class T>
class ZeroedValues {
public:
  // Up to 16 values live in the object itself, already zeroed by the initialiser of local_; 17 or
  // more go to the vector, and values_ points at whichever is in use.
  explicit ZeroedValues(std::size_t n) : values_(local_) {
    if (n <= LOCAL) return;
    spilled_.assign(n, T());
    values_ = spilled_.data();
  }
  // values_ may point into this object's own local_, so a member-wise copy would refer to the
  // source's storage.
  ZeroedValues(ZeroedValues const&) = delete;
  ZeroedValues& operator=(ZeroedValues const&) = delete;
  T* data() { return values_; }

private:
  static constexpr std::size_t LOCAL = 16;
  T local_[LOCAL] = {};
  std::vector<T> spilled_;
  T* values_;
};

// The caller's processor bound to the system, and unbound again when released, or a new one
// for the system (a restricted run changes the method and the iterations of the one it runs).
ProcessorHolder bindProcessor(QNT3DEquations::Tuner const* tuner, QNTEPSystem* system,
                              QNT3DEquations::InterruptFunction interrupt, void* data) {
  if (tuner == nullptr || tuner->processor == nullptr || tuner->restrictedRun)
    return ProcessorHolder(CreateQNTEPProcessor(system, interrupt, data, QNTEP_PROCESSOR_NORMAL), RemoveQNTEPProcessor);
  QNTEPProcessor* kept = tuner->processor;
  kept->SetSystem(system);
  kept->SetInterruptProc(interrupt, data);
  return ProcessorHolder(kept, [](QNTEPProcessor* processor) { processor->RemoveSystem(); });
}

void clear(double* x, unsigned int n) {
  for (unsigned int i = 0; i < n; ++i)
    x[i] = 0.0;
}

}  // namespace

QNTEPSystem* QNT3DEquationsQNTEP::createSystemQNTEP() {
  int const count = getNumberOfEqs();
  if (count < 1)
    return nullptr;
  unsigned int const n = getNumberOfVars();
  // Writing the last start value fills the gap before it: with n = 5 and three values, index 4 is
  // set and index 3 becomes 0.0 too. Both solve methods rely on this when they pass
  // getStartPointsArray on. For n = 0 the first test is false, so n - 1 is not evaluated.
  if (getStartPointsCount() < n && !setStartPoint(n - 1, 0.0))
    return nullptr;
  unsigned int const m = static_cast<unsigned int>(count);
  ZeroedValues<QNTEPEquation*> equations(m);
  for (unsigned int e = 0; e < m; ++e) {
    QNT3DEquation* equation = getEquation(e);
    // An equation made before later variables were added knows fewer of them, so it is brought to
    // the common count n here.
    if (equation == nullptr || !equation->setNumberOfVariables(n))
      return nullptr;
    equations.data()[e] = const_cast<QNTEPEquation*>(processorEquation(equation));
  }
  QNTEPSystem* system = CreateQNTEPSystem(n, m, equations.data());
  if (system == nullptr)
    return nullptr;
  // The hook is called only when both halves are there, as for this system's own evaluations.
  if (PreprocessorExists())
    system->SetPreprocessor(getEqSystemPreprocessor(), getPreprocessSystemOfEquationsFunction());
  return system;
}

int QNT3DEquationsQNTEP::solveSystemOfEquations(Tuner* tuner, double* x, double* discrepancy,
                                                InterruptFunction interrupt, void* data) {
  if (x == nullptr || discrepancy == nullptr)
    return QNT3D_ERROR;
  unsigned int const n = getNumberOfVars();
  *discrepancy = 0.0;
  clear(x, n);
  int const count = getNumberOfEqs();
  if (count < 0)
    return QNT3D_ERROR;
  // Without equations the answer is the cleared x, not the start values.
  if (count == 0)
    return QNT3D_OK;
  SystemHolder system(createSystemQNTEP());
  if (system == nullptr)
    return QNT3D_ERROR;
  // Declared after system, hence released before it: the processor is removed or unbound while the
  // system it points to still exists.
  ProcessorHolder processor = bindProcessor(tuner, system.get(), interrupt, data);
  if (processor == nullptr)
    return QNT3D_ERROR;

  std::vector<double> paddedWeights;
  // Must follow createSystemQNTEP, which has padded the start values to n; the weights are padded
  // here into a buffer that outlasts Run.
  processor->SetStartPoint(getStartPointsArray(), fullWeights(paddedWeights));
  ZeroedValues<int> priorities(n);
  processor->SetPriority(priorities.data());
  processor->SetPrecision(QNT3DTolerances::QNTEPTolerance);
  if (tuner != nullptr) {
    processor->EnableDecomp(tuner->decomposition);
    // Comes after the tuner's own decomposition setting, so that EnableDecomp(0) has the last
    // word.
    if (tuner->restrictedRun) {
      processor->EnableER(0);
      processor->EnableDecomp(0);
      processor->SetMethod(RestrictedMethod);
      processor->SetNumberOfIterations(RestrictedIterations);
    }
  }
  // The code is held back until the end: the point reached and the decomposition flag are stored
  // whatever it says.
  int const code = processor->Run();
  processor->GetPoint(x);
  if (tuner != nullptr)
    tuner->decompositionResult = processor->GetDecompResult() == 0 ? 1 : 0;

  // Taking absolute values before the residuals are evaluated makes the discrepancy describe the
  // point returned: a solved -0.5 becomes 0.5 and is judged as 0.5.
  for (unsigned int k = 0; k < getNbOfVarsToPositive(); ++k) {
    int const v = getVarToPositive(k);
    // An entry outside the variables cannot be made non-negative (nor written).
    if (v < 0 || static_cast<unsigned int>(v) >= n)
      return QNT3D_ERROR;
    x[v] = QNTFabs(x[v]);
  }
  unsigned int const equations = system->GetNumberOfEquations();
  ZeroedValues<double> residuals(equations);
  system->Eval(x, residuals.data());
  *discrepancy = calcSystemNorm(equations, residuals.data());
  return QNTResultCode(static_cast<unsigned int>(code));
}

// Unlike in solveSystemOfEquations, x receives the point only for QNT3D_OK and otherwise stays at
// zeros.
int QNT3DEquationsQNTEP::solveSystemMUC(QNT3DEquationQuadratic const* objective, double* x, unsigned char restricted,
                                        unsigned int method, InterruptFunction interrupt, void* data,
                                        QNT3DTolerances const& tolerances) {
  if (x == nullptr)
    return QNT3D_ERROR;
  unsigned int const n = getNumberOfVars();
  clear(x, n);
  int const count = getNumberOfEqs();
  if (count < 0)
    return QNT3D_ERROR;
  if (count == 0)
    return QNT3D_OK;
  // The objective is evaluated at points of n values: it may not reach beyond them.
  QNTEPEquation const* target = processorEquation(objective);
  if (target == nullptr || target->GetNumberOfVariables() > n)
    return QNT3D_ERROR;
  SystemHolder system(createSystemQNTEP());
  if (system == nullptr)
    return QNT3D_ERROR;
  // Method 0 selects the Lagrange optimiser and other numbers the gradient one; 1 also calls
  // SelectPreciseMode(0) below, except in a restricted run.
  OptimiserHolder optimiser(CreateQNTEPOptimizationMethod(target, system.get(), interrupt, data,
                                                          method != 0 ? QNTEP_OPT_GRADIENT : QNTEP_OPT_LAGRANGE),
                            RemoveQNTEPOptimizationMethod);
  if (optimiser == nullptr)
    return QNT3D_ERROR;
  optimiser->SetStartPoint(getStartPointsArray());
  if (!restricted) {
    optimiser->SetPrecision(tolerances.getAdditionalCoef() * tolerances.getLinearTolerance());
    if (method == 1)
      optimiser->SelectPreciseMode(0);
  } else {
    optimiser->EnableER(0);
    optimiser->EnableDecomp(0);
    optimiser->SetMethod(RestrictedMethod);
    optimiser->SetNumberOfIterations(RestrictedIterations);
  }
  int const result = QNTResultCode(static_cast<unsigned int>(optimiser->Run()));
  if (result == QNT3D_OK)
    optimiser->GetExtremalPoint(x);
  return result;
}

int QNT3DEquationsQNTEP::calcJacobianKernel(double** kernel, unsigned int& dimension, double const* x,
                                            unsigned char orthonormal, int const* priorities) const {
  if (kernel == nullptr)
    return 0;
  unsigned int const n = getNumberOfVars();
  if (n == 0) {
    dimension = 0;
    return 1;
  }
  for (unsigned int i = 0; i < n; ++i)
    if (kernel[i] == nullptr)
      return 0;
  int const count = getNumberOfEqs();
  // Nothing constrains the variables, so the unit directions span the kernel: for n = 2 the rows
  // are (1, 0) and (0, 1) and dimension is 2. A missing equation list (-1) is treated the same
  // way.
  if (count <= 0) {
    for (unsigned int i = 0; i < n; ++i)
      for (unsigned int j = 0; j < n; ++j)
        kernel[i][j] = i == j ? 1.0 : 0.0;
    dimension = n;
    return 1;
  }
  unsigned int const m = static_cast<unsigned int>(count);
  // This const method cannot extend the stored start values as createSystemQNTEP does, so it pads
  // a copy, declared at this level because x may point into it until the end.
  std::vector<double> padded;
  if (x == nullptr)
    x = fullStartPoint(padded);
  std::vector<double> rightHandSide(m, 0.0);
  std::vector<double> solution(n, 0.0);
  // Row e starts at e * n in one block; widening to size_t first keeps a product such as 70000 *
  // 70000 from wrapping in 32 bits.
  std::vector<double> jacobian(static_cast<size_t>(m) * n, 0.0);
  std::vector<double*> rows(m);
  for (unsigned int e = 0; e < m; ++e)
    rows[e] = jacobian.data() + static_cast<size_t>(e) * n;
  if (!generateJacobiMatrix(rows.data(), x))
    return 0;
  // The zero right-hand side makes the system homogeneous, so the kernel and its dimension are the
  // wanted results and solution is discarded.
  int const solved =
      QNTEPSolveGaussJordan(rows.data(), rightHandSide.data(), solution.data(), m, n, dimension, kernel, priorities, x,
                            nullptr, orthonormal ? 2 : 1, QNT3DTolerances::QNTEPTolerance, 1);
  return solved != 0 ? 1 : 0;
}
