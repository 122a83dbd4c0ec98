/*
 * Holds the state that the heuristics share while items are moved under constraints, and
 * translates between the given geometry and its rigidified, reduced form. Preprocessing rewrites
 * the item numbers and sets up the working solution for the reduced geometry; motions are then
 * stored by rigid set index, and postprocessing maps them back. The solver and the solution have
 * to be in place before preprocessing, which uses them only when they are present. The setters for
 * mask and translation mode answer the old value so that a caller can restore it.
 */
#include "solver/QNT3DMUCProcess.h"

#include "context/QNT3DContextOptions.h"
#include "foundation/CVectorImp_int.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DHeuristicRigidification.h"
#include "solver/QNT3DSolution.h"
#include "solver/QNT3DSolver.h"

QNT3DMUCProcess::QNT3DMUCProcess(QNT3DContextOptions const& options)
    : solution_(nullptr),
      solver_(nullptr),
      interruptProc_(nullptr),
      interruptData_(nullptr),
      forHeuristicTree_(0),
      translationOnly_(-1),
      mask_(0),
      okBranches_(0),
      initialGeometry_(nullptr),
      reducedGeometry_(nullptr),
      rigidification_(nullptr),
      options_(options) {
  // Computed in the body because maskFromOptions reads options_, which is declared last and
  // therefore initialised after mask_.
  mask_ = maskFromOptions();
}

QNT3DMUCProcess::~QNT3DMUCProcess() { resetPreprocessor(); }

unsigned int QNT3DMUCProcess::enabledHeuristics(unsigned int optionsMask) {
  return ~optionsMask & QNT3D_MUC_ALL_HEURISTICS;
}

unsigned int QNT3DMUCProcess::maskFromOptions() const { return enabledHeuristics(options_.getMUCHeuristicMask()); }

void QNT3DMUCProcess::releaseDatas() {
  // Only the solution is deleted; the solver and the callback data are merely forgotten. A lender
  // that wants its solution back must swap it out with replaceSolutions first.
  delete solution_;
  solution_ = nullptr;
  solver_ = nullptr;
  interruptProc_ = nullptr;
  interruptData_ = nullptr;
  forHeuristicTree_ = 0;
  translationOnly_ = -1;
  mask_ = maskFromOptions();
  okBranches_ = 0;
}

// Nothing is deleted here: the caller becomes responsible for the returned solution, which may be
// null.
QNT3DSolution* QNT3DMUCProcess::replaceSolutions(QNT3DSolution* solution) {
  QNT3DSolution* previous = solution_;
  solution_ = solution;
  return previous;
}

void QNT3DMUCProcess::setInterruptProc(InterruptProc proc, void* data) {
  interruptProc_ = proc;
  interruptData_ = data;
}

unsigned int QNT3DMUCProcess::useMask(unsigned int mask) {
  unsigned int const previous = mask_;
  mask_ = mask;
  return previous;
}

int QNT3DMUCProcess::useTranslationOnly(int mode) {
  int const previous = translationOnly_;
  if (mode >= -1 && mode <= 1) translationOnly_ = mode;
  return previous;
}

unsigned char QNT3DMUCProcess::isRS(QNT3DGeometryCM const* geometry, unsigned int index) const {
  // With 10 objects, item 9 is an object and item 10 is rigid set 0. There is no upper limit, so a
  // number beyond the last rigid set also answers 1.
  return geometry != nullptr && index >= geometry->getNbOfObjects() ? 1 : 0;
}

QNT3DGeoRigidSet* QNT3DMUCProcess::getRS(QNT3DGeometryCM* geometry, unsigned int index) const {
  if (geometry == nullptr) return nullptr;
  unsigned int const objects = geometry->getNbOfObjects();
  if (index >= objects) return geometry->getRigidSet(index - objects);
  QNT3DGeomIntObject const* object = geometry->getObjectInt(index);
  if (object == nullptr || object->idxRigidSet() < 0) return nullptr;
  return geometry->getRigidSet(static_cast<unsigned int>(object->idxRigidSet()));
}

void QNT3DMUCProcess::setTransformation(QNT3DGeoRigidSet const* rigidSet, QNT3DTransformation const* motion) {
  if (solution_ == nullptr || rigidSet == nullptr || motion == nullptr) return;
  int const index = rigidSet->idx();
  if (index < 0 || static_cast<unsigned int>(index) >= solution_->getNbTransfo()) return;
  (*solution_)[static_cast<unsigned int>(index)] = *motion;
}

QNT3DGeometryCM* QNT3DMUCProcess::preprocessGeometry(QNT3DGeometryCM* geometry, CVectorImp_int& items) {
  resetPreprocessor();
  initialGeometry_ = geometry;
  if (geometry == nullptr) return nullptr;
  // The well-defined rigidification reads the diagnostic marks of the rigid sets.
  if (solver_ != nullptr) solver_->runDiagnostics(*geometry, nullptr);
  rigidification_ = QNT3DCreateHeuristicRigidification(options_, QNT3DHeuristicRigidification::WELL_DEFINED);
  if (rigidification_ == nullptr) return geometry;
  rigidification_->setGeometry(geometry);
  if (rigidification_->run() != 0 || rigidification_->getReducedGeometry() == nullptr) {
    // Dropping the rigidification makes a later postprocessSolution leave the solution alone,
    // which is right because the items and motions then still refer to the initial geometry.
    resetPreprocessor();
    return geometry;
  }
  reducedGeometry_ = rigidification_->getReducedGeometry();
  // The caller's list is changed in place. This has to follow the assignment of reducedGeometry_,
  // which renumberedItem reads.
  for (unsigned int k = 0; k < items.Count(); ++k) items[k] = renumberedItem(items[k]);
  if (solution_ != nullptr) solution_->Init(reducedGeometry_);
  return reducedGeometry_;
}

int QNT3DMUCProcess::renumberedItem(int item) const {
  unsigned int const objects = initialGeometry_->getNbOfObjects();
  // The reduced geometry keeps the objects in order.
  if (item < 0 || static_cast<unsigned int>(item) < objects) return item;
  int const r = item - static_cast<int>(objects);
  QNT3DGeoRigidSet const* rigidSet = initialGeometry_->getRigidSet(static_cast<unsigned int>(r));
  if (rigidSet != nullptr && rigidSet->getNbOfObjects() == 1) {
    // A set of one object is moved through that object, whichever set holds it after merging.
    for (unsigned int i = 0; i < objects; ++i) {
      QNT3DGeomIntObject const* object = initialGeometry_->getObjectInt(i);
      if (object != nullptr && object->idxRigidSet() == rigidSet->idx()) return static_cast<int>(i);
    }
  }
  // With 10 objects, item 12 is initial rigid set 2; if that was merged into reduced set 0, the
  // result is 0 + 10 = 10. A one-object set for which no object was found ends up here too.
  return rigidification_->getRigidSetIdx(r) + static_cast<int>(reducedGeometry_->getNbOfObjects());
}

void QNT3DMUCProcess::postprocessSolution(unsigned char apply, unsigned char reset) {
  // The mapping back needs the rigidification, so it must run before the reset below destroys it.
  if (rigidification_ != nullptr && apply != 0 && solution_ != nullptr)
    rigidification_->getSolutionForInitGeometry(*solution_);
  if (reset != 0) resetPreprocessor();
}

void QNT3DMUCProcess::resetPreprocessor() {
  delete rigidification_;
  rigidification_ = nullptr;
  // Cleared together with the rigidification that supplied it, so that no stale pointer stays
  // behind; initialGeometry_ keeps its value.
  reducedGeometry_ = nullptr;
}
