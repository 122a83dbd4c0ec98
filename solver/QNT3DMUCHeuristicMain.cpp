/*
 * Solves a move request by building a model of the geometry, minimising an objective made from the
 * requested motions and writing the outcome into the process's working solution. SolveMUC chooses
 * between translations only and the full model; doSolve then runs CreateModeler, CalculateSEP and
 * CheckSolution in that order, each relying on what the one before left in the members. Every
 * return of doSolve goes through resetMUC, which frees model and objective but keeps the recorded
 * geometry, so an object takes one accepted request and Clone supplies a fresh one.
 */
#include "solver/QNT3DMUCHeuristicMain.h"

#include <new>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/QNT3DCM12var.h"
#include "solver/QNT3DMUCItems.h"
#include "solver/QNT3DMUCProcess.h"
#include "solver/QNT3DSolution.h"

QNT3DMUCHeuristicMain::QNT3DMUCHeuristicMain(QNT3DContextOptions& options, QNT3DMUCProcess& process)
    : QNT3DMUCHeuristic(options, process),
      translationOnly_(1),
      modeler_(nullptr),
      objective_(nullptr),
      geometry_(nullptr),
      calculated_(0),
      calcBig_(0),
      lastMethod_(-1) {}

QNT3DMUCHeuristicMain::~QNT3DMUCHeuristicMain() {}

QNT3DMUCHeuristic* QNT3DMUCHeuristicMain::Clone() const {
  return new QNT3DMUCHeuristicMain(getContextOptions(), getMUCProcess());
}

unsigned char QNT3DMUCHeuristicMain::CheckUsability(QNT3DGeometryCM const*) const { return 1; }

int QNT3DMUCHeuristicMain::SolveMUC(QNT3DGeometryCM* g, unsigned int item, QNT3DTransformation const* motion) {
  if (motion == nullptr) return FAILED;
  QNT3DMUCItems one(item, *motion);
  return SolveMUC(g, one.indices, &one.motions);
}

int QNT3DMUCHeuristicMain::SolveMUC(QNT3DGeometryCM* g, CVectorImp_int& items, QNT3DTransformations* motions) {
  // A clone serves one call: the geometry of the first stays recorded.
  if (modeler_ != nullptr || geometry_ != nullptr) return FAILED;
  if (g == nullptr || motions == nullptr || motions->Count() < items.Count()) return FAILED;
  calculated_ = 0;
  geometry_ = g;
  calcBig_ = getContextOptions().getMucCalcBig() ? 1 : 0;
  translationOnly_ = 1;
  // Mode -1 stays with translations and gives up at the first item whose matrix is not the
  // identity, before a model is built. Mode 0 selects the full model; another value keeps
  // translations without looking at the matrices.
  int const mode = getMUCProcess().useTranslationOnly(2);
  if (mode == -1) {
    // Undecided: a translation-only model cannot follow a requested rotation.
    for (unsigned int k = 0; k < items.Count(); ++k)
      if (!(*motions)[k].getMatrix().isIdentical()) return NOT_SETTLED;
  } else if (mode == 0) {
    translationOnly_ = 0;
  }
  // The branch follows the mode asked for, not the flag that doSolve may change later. A
  // translation-only result is passed on as it is, while the full model turns everything but
  // SETTLED and INTERRUPTED, so FAILED too, into NOT_SETTLED.
  if (translationOnly_ != 0) return static_cast<int>(resetMUC(static_cast<unsigned int>(doSolve(items, motions))));
  int const result = doSolve(items, motions);
  return static_cast<int>(resetMUC(result == SETTLED || result == INTERRUPTED ? result : NOT_SETTLED));
}

// Both limits are inclusive: a full model of size 100 still gets Lagrange, 101 and 2000 get the
// gradient, and 2001 gives -1. With calcBig or translationOnly set, 2001 gets Lagrange.
int QNT3DMUCHeuristicMain::methodForSize(unsigned int size, unsigned int calcBig, unsigned char translationOnly) {
  if (calcBig != 0 || translationOnly != 0) return static_cast<int>(QNT3D_LAGRANGE);
  if (size > COMPUTE_LIMIT) return -1;
  return static_cast<int>(size > LAGRANGE_LIMIT ? QNT3D_GRADIENT : QNT3D_LAGRANGE);
}

int QNT3DMUCHeuristicMain::doSolve(CVectorImp_int& items, QNT3DTransformations* motions) {
  if (CreateModeler(items) == 0) return static_cast<int>(resetMUC(FAILED));
  if (modeler_->buildMUCobjectiveFunction(items, *motions, objective_, getMUCProcess()) == 0)
    return static_cast<int>(resetMUC(FAILED));
  unsigned int const size =
      modeler_->getVarsNumber() + static_cast<unsigned int>(modeler_->getSystemOfEquations()->getNumberOfEqs());
  int const method = methodForSize(size, calcBig_, translationOnly_);
  // Too big: the working solution stays as it is and the validation decides.
  if (method < 0) return static_cast<int>(resetMUC(SETTLED));
  lastMethod_ = method;
  int const result = CalculateSEP(static_cast<unsigned int>(method));
  if (result != SETTLED) return static_cast<int>(resetMUC(static_cast<unsigned int>(result)));
  calculated_ = 1;
  if (CheckSolution() != 0) return static_cast<int>(resetMUC(SETTLED));
  return static_cast<int>(resetMUC(translationOnly_ != 0 ? NOT_SETTLED : SETTLED));
}

unsigned char QNT3DMUCHeuristicMain::CreateModeler(CVectorImp_int& items) {
  QNT3DCM12var* model = new (std::nothrow) QNT3DCM12var(geometry_, translationOnly_, getContextOptions());
  if (model == nullptr) return 0;
  modeler_ = model;
  // A build answers 0 on success. The flag read back afterwards decides the method in doSolve, so
  // a model that gave translations up becomes subject to the size limits.
  int const built = model->buildMUC(items);
  // The model may have given translations up while building.
  translationOnly_ = model->getTranslationOnly();
  if (built != 0) {
    delete modeler_;
    modeler_ = nullptr;
    return 0;
  }
  objective_ = QNT3DCreateEquationQuadratic(modeler_->getVarsNumber());
  return objective_ != nullptr ? 1 : 0;
}

int QNT3DMUCHeuristicMain::CalculateSEP(unsigned int method) {
  std::vector<double> x;
  try {
    x.assign(modeler_->getVarsNumber(), 0.0);
  } catch (std::bad_alloc const&) {
    return FAILED;
  }
  QNT3DMUCProcess const& process = getMUCProcess();
  int result = modeler_->solveSystemMUC(objective_, x.data(), 0, method, process.getInterruptProc(),
                                        process.getInterruptData(), geometry_->getTolerances());
  // An interrupted or failed minimisation skips this step, so its x is not turned into
  // transformations.
  if (result == SETTLED && fillTransformsFromMUC(x.data()) == 0) result = FAILED;
  return result;
}

unsigned char QNT3DMUCHeuristicMain::fillTransformsFromMUC(double const* x) {
  QNT3DSolution* working = getMUCProcess().getSolution();
  if (working == nullptr || x == nullptr || geometry_ == nullptr || modeler_ == nullptr) return 0;
  return modeler_->fillSolution(*working, x, 1) != 0 ? 1 : 0;
}

unsigned char QNT3DMUCHeuristicMain::CheckSolution() const {
  QNT3DSolution const* working = getMUCProcess().getSolution();
  if (working == nullptr || geometry_ == nullptr) return 0;
  QNT3DTransformation const identity{QNTString()};
  bool moved = false;
  // A difference above 1.0, measured with the geometry's tolerances, counts as movement. A
  // solution that leaves everything in place is refused even if the constraints hold.
  for (unsigned int i = 0; i < working->getNbTransfo() && !moved; ++i)
    moved = QNT3DCheckDifference((*working)[i], identity, geometry_->getTolerances()) > 1.0;
  if (getContextOptions().getValidateDisable()) return moved ? 1 : 0;
  // The solution is tried on a copy, so the caller's geometry keeps its position whatever the
  // check finds.
  QNT3DGeometryCM copy(*geometry_);
  if (copy.applySolution(*working) == 0) return 0;
  return moved && copy.calcDiscrepancy(1) < 1.0 ? 1 : 0;
}

// Returns its argument, so that a caller can clean up and answer in one expression. The pointers
// become null, and a second call, as SolveMUC makes after doSolve, frees nothing twice.
unsigned int QNT3DMUCHeuristicMain::resetMUC(unsigned int result) {
  delete objective_;
  objective_ = nullptr;
  if (modeler_ != nullptr) {
    modeler_->clear_CM();
    delete modeler_;
    modeler_ = nullptr;
  }
  return result;
}

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicMain(QNT3DContextOptions& options, QNT3DMUCProcess& process) {
  return new QNT3DMUCHeuristicMain(options, process);
}
