// Moving under constraints: chosen objects and rigid sets go to wanted placements relative to
// the last reset while every constraint keeps holding; successful moves accumulate in the
// records' current motions.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"
#include "context/QNT3DValueChecks.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DGeometryExt.h"
#include "solver/QNT3DSimplifier.h"
#include "solver/QNT3DSolution.h"

namespace {

constexpr unsigned int CONTEXT_INCONSISTENT = 8;
constexpr unsigned int CONSTRAINT_RESULT_BITS = 2 | 4 | 8;
constexpr unsigned int SOLVE_BEFORE_MOVING_FAILED = QNT3D_INCONSISTENT;
constexpr unsigned int NOT_VALID = 8;
constexpr double VALIDATION_LIMIT = 1.0;

bool isIdentity(QNT3DTransformation const& t) { return t.isMatrixIdentical() && t.isVectorNull(); }

QNT3DTransformation wantedMotion(double const rotation[3][3], double const translation[3]) {
  return QNT3DTransformation(rotation, translation, QNTString());
}

// A wanted motion is a rigid one: a rotation (orthonormal rows and determinant 1, within the
// angular tolerance) and a finite translation. Any other matrix would scale, squash or mirror
// the items, which no constraint-keeping move can do.
bool isRigidMotion(double const r[3][3], double const translation[3], double angularTolerance) {
  for (unsigned int i = 0; i < 3; ++i)
    if (!allFinite(3, r[i]) || !std::isfinite(translation[i])) return false;
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = i; j < 3; ++j) {
      double const dot = r[i][0] * r[j][0] + r[i][1] * r[j][1] + r[i][2] * r[j][2];
      if (std::fabs(dot - (i == j ? 1.0 : 0.0)) > angularTolerance) return false;
    }
  double const det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                     r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                     r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
  return std::fabs(det - 1.0) <= angularTolerance;
}

// Whether the moved geometry holds when judged by the caller's callbacks themselves. Run only
// after a solve during which a callback declined or gave a non-finite value: the solver's own
// check then judged a curve or surface by a stand-in. A copy is judged, so that the statuses
// the check marks stay the solve's. failed is the context's count of failed evaluations, which
// the check's own evaluations raise.
bool holdsByCallbacks(QNT3DSolver const& solver, QNT3DGeometryCM const& moved, unsigned long const& failed) {
  unsigned long const before = failed;
  QNT3DGeometryCM copy(moved);
  bool const valid = solver.validateGeometry(copy, VALIDATION_LIMIT, nullptr);
  return valid && failed == before;
}

}  // namespace

unsigned int QNT3DExtContextImp::moveRotate(unsigned int count, QNT3DObject const* handles,
                                            double const rotation[3][3], double const translation[3]) {
  if (count == 0) return QNT3D_OK;
  double const* rows[3] = {nullptr, nullptr, nullptr};
  if (rotation != nullptr)
    for (unsigned int i = 0; i < 3; ++i) rows[i] = rotation[i];
  unsigned int const Vh = journal_.newHVect(count, handles);
  unsigned int const Vr = journal_.newPPVect("", 3, 3, rotation != nullptr ? rows : nullptr);
  unsigned int const Vt = journal_.newPVect("", 3, translation);
  journal_.moveRotate(count, Vh, Vr, Vt);
  if (handles == nullptr || rotation == nullptr || translation == nullptr) return QNT3D_ERROR;
  if (!isRigidMotion(rotation, translation, tolerances_.getAngularTolerance())) return QNT3D_ERROR;
  QNT3DTransformations wanted(count);
  QNT3DTransformation const motion = wantedMotion(rotation, translation);
  for (unsigned int i = 0; i < count; ++i)
    if (!wanted.Add(motion)) return QNT3D_ERROR;
  return solveMUC(count, handles, wanted);
}

unsigned int QNT3DExtContextImp::moveRotateEx(unsigned int count, QNT3DObject const* handles,
                                              QNT3DMoveRotateTransfo const* motions) {
  unsigned int const Vh = journal_.newHVect(count, handles);
  unsigned int const Vm = journal_.newTrVect("", count, motions);
  journal_.moveRotateEx(count, Vh, Vm);
  if (count == 0) return QNT3D_OK;
  if (handles == nullptr || motions == nullptr) return QNT3D_ERROR;
  QNT3DTransformations wanted(count);
  for (unsigned int i = 0; i < count; ++i) {
    double const rotation[3][3] = {{motions[i].row1[0], motions[i].row1[1], motions[i].row1[2]},
                                   {motions[i].row2[0], motions[i].row2[1], motions[i].row2[2]},
                                   {motions[i].row3[0], motions[i].row3[1], motions[i].row3[2]}};
    if (!isRigidMotion(rotation, motions[i].translation, tolerances_.getAngularTolerance())) return QNT3D_ERROR;
    if (!wanted.Add(wantedMotion(rotation, motions[i].translation))) return QNT3D_ERROR;
  }
  return solveMUC(count, handles, wanted);
}

unsigned int QNT3DExtContextImp::solveMUC(unsigned int count, QNT3DObject const* handles,
                                          QNT3DTransformations const& wanted) {
  if (moving_) return QNT3D_ERROR;
  if (count == 0) return QNT3D_OK;
  moving_ = 1;
  if (handles == nullptr || wanted.Count() < count) return resetMUC2(QNT3D_ERROR);
  unsigned int const prepared = prepareMove();
  if (prepared != QNT3D_OK) return resetMUC2(prepared);
  // Taken before the build, which evaluates the curves and surfaces too.
  std::vector<double> const parametersBefore = parameterImage();
  unsigned int const built = buildMovingGeometries();
  if (built != QNT3D_OK) return resetMUC2(built);
  CVectorImp_int items(count + 1, 10, 1);
  QNT3DTransformations steps(count);
  unsigned char rotationFree = 1;
  if (!collectMovedItems(count, handles, wanted, items, steps, rotationFree)) return resetMUC2(QNT3D_NOT_SOLVED);
  solver_.setInterruptProc(interrupt_, interruptData_);
  unsigned long const failedBefore = failedEvaluations_;
  unsigned int const moved = static_cast<unsigned int>(solver_.solveMUC(simplifiedGeometry_, items, &steps, rotationFree));
  if (moved != QNT3D_OK) return resetMUC2(moved);
  QNT3DConvertedConstraints const converted(*movingGeometry_);
  if (!solver_.updateGeometry(simplifiedGeometry_)) return resetMUC2(QNT3D_ERROR);
  // As in an apply, a probe may be declined on the way, but the moved shapes must hold by the
  // caller's own answers before anything reaches the model.
  if (failedEvaluations_ != failedBefore && !holdsByCallbacks(solver_, *simplifiedGeometry_, failedEvaluations_))
    return resetMUC2(QNT3D_ERROR);
  // A record edited from a callback under the build or the solve (the interrupt, an evaluation)
  // is not the one the solution answers: written back, the move would report constraints that no
  // longer hold.
  if (!matchesParameterImage(parametersBefore)) return resetMUC2(QNT3D_ERROR);
  if (!updateContext(*simplifiedGeometry_, solver_.getSolution(), converted)) return resetMUC2(QNT3D_ERROR);
  copyConstraintStates(converted, *simplifiedGeometry_, false);
  addState(CONTEXT_SOLVED);
  if (!spreadLastMotions(count, handles)) {
    resetMUC(1);
    return QNT3D_ERROR;
  }
  accumulateMotions();
  resetMUC(1);
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::prepareMove() {
  if (!(state_ & CONTEXT_SOLVED)) {
    // Moves start from a solved model: solve first, then every motion starts afresh.
    if (applyChanges(1) != QNT3D_OK) return SOLVE_BEFORE_MOVING_FAILED;
    ResetMUCTransformations();
  }
  resetState(CONTEXT_SOLVED | CONTEXT_INCONSISTENT);
  for (QNT3DObject h = 1; h <= slotCount(); ++h) {
    QNT3DIntObject* r = record(h);
    if (r == nullptr) continue;
    if (matches(r->getType(), QNT3D_MASK_MEMBER))
      r->addState(QNT3D_STATE_CHANGED);
    else
      r->resetState(CONSTRAINT_RESULT_BITS);
  }
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::buildMovingGeometries() {
  deleteMovingGeometries();
  movingGeometry_ = new (std::nothrow) QNT3DGeometryExt(tolerances_, options_);
  if (movingGeometry_ == nullptr || !createGeometry(*movingGeometry_, 0, 4, QNT3D_STATE_CHANGED)) return QNT3D_ERROR;
  QNT3DGeometryCM local(tolerances_, options_);
  if (!movingGeometry_->getCMGeometry(local, 1, 0) || local.isInconsistent()) return QNT3D_ERROR;
  local.normalizeObjects();
  simplifiedGeometry_ = new (std::nothrow) QNT3DGeometryCM(tolerances_, options_);
  if (simplifiedGeometry_ == nullptr) return QNT3D_ERROR;
  QNT3DSimplifier simplifier;
  simplifier.setMethods(QNT3DSimplifier::MERGE_FIXED_RIGID_SETS);
  if (simplifier.simplify(local, *simplifiedGeometry_, nullptr, nullptr) != QNT3DSimplifier::SIMPLIFIED)
    return QNT3D_ERROR;
  return QNT3D_OK;
}

bool QNT3DExtContextImp::collectMovedItems(unsigned int count, QNT3DObject const* handles,
                                           QNT3DTransformations const& wanted, CVectorImp_int& items,
                                           QNT3DTransformations& steps, unsigned char& rotationFree) const {
  bool any = false;
  int const objects = static_cast<int>(simplifiedGeometry_->getNbOfObjects());
  std::vector<int> const fixed = fixedBodies();
  for (unsigned int i = 0; i < count; ++i) {
    if (!wanted[i].isMatrixIdentical()) rotationFree = 0;
    QNT3DIntObject const* r = record(handles[i]);
    if (r == nullptr || !matches(r->getType(), QNT3D_MASK_MEMBER)) continue;
    any = true;
    // A fixed body stays: its fixation is rebuilt where the last move left it, so each move
    // that may shift it within the tolerances would let it drift further from where it was fixed.
    if (std::binary_search(fixed.begin(), fixed.end(), getAPIParentOfRigidSet(handles[i]))) continue;
    int item = r->getId();
    if (r->getType() == QNT3D_RIGID_SET) {
      int const position = simplifiedGeometry_->findRigidSet(r->getId());
      // A set merged into the fixed body cannot move: its request goes.
      if (position < 0) continue;
      item = objects + position;
    }
    // The wanted placement is relative to the last reset: the step is what is left of it.
    if (!items.Add(item) || !steps.Add(QNT3DGetRelativeTransfo(wanted[i], r->getCurTransfo()))) return false;
  }
  return any;
}

std::vector<int> QNT3DExtContextImp::fixedBodies() const {
  std::vector<int> bodies;
  for (QNT3DObject k = firstMatchFrom(1, QNT3D_FIXATION, 0); k != 0; k = firstMatchFrom(k + 1, QNT3D_FIXATION, 0)) {
    int const body = getAPIParentOfRigidSet(record(k)->getArg(0));
    if (body >= 0) bodies.push_back(body);
  }
  std::sort(bodies.begin(), bodies.end());
  return bodies;
}

bool QNT3DExtContextImp::spreadLastMotions(unsigned int count, QNT3DObject const* handles) {
  for (unsigned int i = 0; i < count; ++i) {
    QNT3DIntObject* r = record(handles[i]);
    if (r == nullptr || r->getLastTransfo() == nullptr) continue;
    QNT3DTransformation const motion = *r->getLastTransfo();
    bool const changed = !isIdentity(motion);
    // Up the chain of bodies; a chain never holds more links than there are records.
    QNT3DIntObject* parent = r;
    for (unsigned int links = 0; parent->getRSetId() > 0 && links < slotCount(); ++links) {
      parent = record(static_cast<QNT3DObject>(parent->getRSetId()));
      if (parent == nullptr) break;
      parent->setLastTransfo(&motion);
      if (changed) parent->addState(QNT3D_STATE_CHANGED);
    }
    if (changed) r->addState(QNT3D_STATE_CHANGED);
  }
  // Every member moves with its top-level body.
  for (QNT3DObject h = getFirstObject(QNT3D_MASK_GEOMETRIC, 0); h != 0;
       h = getNextObject(QNT3D_MASK_GEOMETRIC, 0, h)) {
    QNT3DIntObject& r = *record(h);
    if (r.getRSetId() <= 0) continue;
    int const top = getAPIParentOfRigidSet(h);
    QNT3DIntObject const* body = top > 0 ? record(static_cast<QNT3DObject>(top)) : nullptr;
    if (body == nullptr) return false;
    QNT3DTransformation const* motion = body->getLastTransfo();
    if (motion == nullptr) continue;
    if (r.getLastTransfo() == nullptr || *r.getLastTransfo() != *motion) r.setLastTransfo(motion);
  }
  return true;
}

void QNT3DExtContextImp::accumulateMotions() {
  for (QNT3DObject h = 1; h <= slotCount(); ++h) {
    QNT3DIntObject* r = record(h);
    if (r == nullptr || r->getLastTransfo() == nullptr) continue;
    QNT3DTransformation current = *r->getLastTransfo() * r->getCurTransfo();
    current.normalize(tolerances_);
    r->setCurTransfo(current);
  }
}

void QNT3DExtContextImp::deleteMovingGeometries() {
  delete movingGeometry_;
  movingGeometry_ = nullptr;
  delete simplifiedGeometry_;
  simplifiedGeometry_ = nullptr;
}

void QNT3DExtContextImp::resetMUC(unsigned char internal) {
  if (!internal) {
    journal_.manipulator0("QNT3DReset");
    // From inside a running move (its interrupt callback) the move's geometries are still in
    // use: the move itself ends them.
    if (moving_) return;
  }
  deleteMovingGeometries();
  if (!internal) ResetMUCTransformations();
  moving_ = 0;
}

void QNT3DExtContextImp::ResetMUCTransformations() {
  for (QNT3DObject h = 1; h <= slotCount(); ++h) {
    QNT3DIntObject* r = record(h);
    if (r == nullptr) continue;
    r->resetLastTransfo();
    r->resetCurTransfo();
  }
}

unsigned int QNT3DExtContextImp::resetMUC2(unsigned int code) {
  ResetMUCTransformations();
  resetMUC(1);
  return code;
}

unsigned int QNT3DExtContextImp::validateExternalMUCsolution(unsigned int count, QNT3DObject const* handles,
                                                             QNT3DTransformation const& wanted,
                                                             QNT3DTransformations const& motions) {
  QNT3DGeometryExt external(tolerances_, options_);
  QNT3DGeometryCM internal(tolerances_, options_);
  if (!createGeometry(external, 0, 0, 0) || !external.getCMGeometry(internal, 0, 0)) return QNT3D_ERROR;
  internal.normalizeObjects();
  // One motion per rigid set, or the motions would be read against the wrong sets.
  if (motions.Count() != internal.getNbOfRigidSets()) return QNT3D_ERROR;
  QNT3DSolution solution;
  solution.Init(&internal);
  solution.SetTransformations(&motions);
  CVectorImp_int items(count + 1, 10, 1);
  QNT3DTransformations targets(count);
  for (unsigned int i = 0; i < count; ++i) {
    QNT3DIntObject const* r = handles != nullptr ? record(handles[i]) : nullptr;
    if (r == nullptr) return QNT3D_ERROR;
    if (!matches(r->getType(), QNT3D_MASK_MEMBER)) continue;
    int item = r->getId();
    if (r->getType() == QNT3D_RIGID_SET) {
      int const position = internal.findRigidSet(r->getId());
      if (position < 0) return QNT3D_ERROR;
      item = static_cast<int>(internal.getNbOfObjects()) + position;
    }
    if (!items.Add(item) || !targets.Add(wanted)) return QNT3D_ERROR;
  }
  if (items.Count() == 0) return QNT3D_ERROR;
  return QNT3DCalcDiscrepancy::MUCsolution(&internal, items, &targets, solution) > VALIDATION_LIMIT ? NOT_VALID
                                                                                                  : QNT3D_OK;
}
