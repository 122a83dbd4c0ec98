// Applying changes: solving the built geometry and writing the results back into the records.
#include <cmath>
#include <cstring>

#include "context/QNT3DExtContextImp.h"
#include "context/QNT3DTypeBits.h"
#include "context/QNT3DValueChecks.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomExtConstraint.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DGeometryExt.h"
#include "model/QNT3DIntVariable.h"
#include "solver/QNT3DSolution.h"

namespace {

constexpr unsigned int CONTEXT_INCONSISTENT = 8;
constexpr unsigned int CONSTRAINT_INCONSISTENT = 2;
constexpr unsigned int FIXATION_TOOK_PART = 4;
constexpr unsigned int VALIDATION_FAILED = 8;
constexpr unsigned int PATTERN_NOT_PLACED = 9;
constexpr double VALIDATION_LIMIT = 1.0;
constexpr unsigned int FREE_FORM_PARAMS = 9;

bool isIdentity(QNT3DTransformation const& t) { return t.isMatrixIdentical() && t.isVectorNull(); }

bool isFinite(QNT3DTransformation const& t) {
  double matrix[3][3];
  t.getMatrix().getCoef(matrix);
  double vector[3];
  t.getVector().getCoord(vector);
  return allFinite(9, &matrix[0][0]) && allFinite(3, vector);
}

// The parameters the write-back copies from an object: its own and its free-form ones.
bool isFinite(QNT3DGeomIntObject const& object) {
  for (unsigned int i = 0; i < object.getNbOfParameters(); ++i)
    if (!std::isfinite(object.getParam(i))) return false;
  for (unsigned int k = 0; k < object.getNbOfObjectParams(); ++k) {
    int const j = object.getFreeFormParameter(k);
    if (j >= 0 && !std::isfinite(object.getParam(static_cast<unsigned int>(j)))) return false;
  }
  return true;
}

// True when normalising the objects and constraints would leave every bit as it is: points and
// spheres have no direction, a line, plane, circle or cylinder keeps a direction that is its
// own normal form, and no constraint holds an angle. Any other kind counts as changing.
bool normalisesToItself(QNT3DGeometryCM const& geometry) {
  for (unsigned int i = 0; i < geometry.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* object = geometry.getObjectInt(i);
    if (object == nullptr) return false;
    switch (object->type()) {
      case QNT3DGeomObject::OBJ_INT_POINT:
      case QNT3DGeomObject::OBJ_INT_SPHERE:
        break;
      case QNT3DGeomObject::OBJ_INT_LINE:
      case QNT3DGeomObject::OBJ_INT_PLANE:
      case QNT3DGeomObject::OBJ_INT_CIRCLE:
      case QNT3DGeomObject::OBJ_INT_CYLINDER: {
        Math3Vector const direction = object->vector();
        Math3Vector normalised = direction;
        if (!normalised.normalize(QNTMinInitialNormalLength)) return false;
        double before[3];
        double after[3];
        direction.getCoord(before);
        normalised.getCoord(after);
        if (std::memcmp(before, after, sizeof before) != 0) return false;
        break;
      }
      default:
        return false;
    }
  }
  for (unsigned int i = 0; i < geometry.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* constraint = geometry.getConstraintInt(i);
    if (constraint == nullptr || constraint->idxAngle() >= 0) return false;
  }
  return true;
}

// Raised for the lifetime of one apply, however it returns.
class ApplyingFlag {
public:
  explicit ApplyingFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~ApplyingFlag() { flag_ = false; }
  ApplyingFlag(ApplyingFlag const&) = delete;
  ApplyingFlag& operator=(ApplyingFlag const&) = delete;

private:
  bool& flag_;
};

}  // namespace

unsigned int QNT3DExtContextImp::applyChanges(unsigned char internal) {
  // An apply from a curve or surface callback would write the records under the solve that
  // called it, whose own write-back then lands on moved records: it is refused.
  if (applying_) return QNT3D_ERROR;
  if (!internal) journal_.manipulator0("QNT3DApplyChanges");
  ApplyingFlag const flag(applying_);
  resetState(CONTEXT_SOLVED | CONTEXT_INCONSISTENT);
  // Taken before the build, which evaluates the curves and surfaces too.
  std::vector<double> const parametersBefore = parameterImage();
  QNT3DGeometryExt geometry(tolerances_, options_);
  if (!createGeometry(geometry, 1, 4, QNT3D_STATE_CHANGED)) return QNT3D_ERROR;
  return solveGeometry(geometry, parametersBefore);
}

unsigned int QNT3DExtContextImp::solveGeometry(QNT3DGeometryExt& geometry, std::vector<double> const& parametersBefore) {
  QNT3DGeometryCM internal(tolerances_, options_);
  if (!geometry.getCMGeometry(internal, 0, 0)) return QNT3D_ERROR;
  QNT3DConvertedConstraints const converted(geometry);
  // Nothing past the conversion reads the external geometry but its constraints' statuses and
  // internal indices: freed now, so that what the solve builds reuses its memory instead of
  // taking fresh pages from the system.
  geometry.clearGeometry();
  geometry.QNTGeometry::clearGeometry();
  unsigned int result = QNT3D_INCONSISTENT;
  if (!internal.isInconsistent()) result = solveNormalised(internal);
  if (result == QNT3D_INCONSISTENT) {
    addState(CONTEXT_INCONSISTENT);
    copyConstraintStates(converted, internal, true);
    return result;
  }
  if (result == VALIDATION_FAILED || result == PATTERN_NOT_PLACED) return QNT3D_NOT_SOLVED;
  if (result != QNT3D_OK) return result;
  if (!solver_.updateGeometry(&internal)) return QNT3D_ERROR;
  // The validation judges the caller's curves and surfaces by their callback: one that gave no
  // usable answer there was judged by a stand-in, and nothing reaches the model. A probe the
  // solve made on the way may be declined; the validation has the last word.
  unsigned long const failedBefore = failedEvaluations_;
  bool const valid = solver_.validateGeometry(internal, VALIDATION_LIMIT, nullptr);
  if (failedEvaluations_ != failedBefore) return QNT3D_ERROR;
  // A record edited from a callback under the build or the solve (the interrupt, an evaluation)
  // is not the one the solution answers: written back, the apply would report constraints that
  // no longer hold, and the edit would be lost.
  if (!matchesParameterImage(parametersBefore)) return QNT3D_ERROR;
  if (valid) {
    external_ = &converted;
    bool const written = updateContext(internal);
    external_ = nullptr;
    if (!written) return QNT3D_ERROR;
  }
  copyConstraintStates(converted, internal, false);
  if (!valid) return QNT3D_NOT_SOLVED;
  addState(CONTEXT_SOLVED);
  return QNT3D_OK;
}

unsigned int QNT3DExtContextImp::solveNormalised(QNT3DGeometryCM const& internal) {
  // The solver reads its geometry only. A copy of one that normalises to itself would be the
  // same to the last bit (the copy recomputes each rigid set's centre from the same points in
  // the same order), so that one is solved in place: a whole geometry less through the solve.
  if (normalisesToItself(internal)) {
    solver_.setInterruptProc(interrupt_, interruptData_);
    return static_cast<unsigned int>(solver_.solveGeometry(&internal));
  }
  QNT3DGeometryCM normalised(internal);
  if (!normalised.normalizeObjects()) return QNT3D_INCONSISTENT;
  solver_.setInterruptProc(interrupt_, interruptData_);
  return static_cast<unsigned int>(solver_.solveGeometry(&normalised));
}

void QNT3DExtContextImp::copyConstraintStates(QNT3DConvertedConstraints const& external,
                                              QNT3DGeometryCM const& internal, bool onlyInconsistent) {
  for (QNT3DObject h = getFirstObject(QNT3D_MASK_CONSTRAINT, 0); h != 0;
       h = getNextObject(QNT3D_MASK_CONSTRAINT, 0, h)) {
    QNT3DIntObject& r = *record(h);
    if (r.getType() == QNT3D_FIXATION) {
      r.addState(FIXATION_TOOK_PART);
      continue;
    }
    QNT3DConvertedConstraints::Constraint const* c = external.at(r.getId());
    if (c == nullptr) continue;
    if (onlyInconsistent) {
      if (c->status & CONSTRAINT_INCONSISTENT) r.addState(CONSTRAINT_INCONSISTENT);
      continue;
    }
    r.addState(c->status);
    QNT3DGeomIntConstraint const* ic = c->internal >= 0 ? internal.getConstraintInt(c->internal) : nullptr;
    if (ic != nullptr) r.addState(ic->status());
  }
}

bool QNT3DExtContextImp::updateContext(QNT3DGeometryCM& geometry) {
  return external_ != nullptr && updateContext(geometry, solver_.getSolution(), *external_);
}

bool QNT3DExtContextImp::updateContext(QNT3DGeometryCM& geometry, QNT3DSolution const& solution,
                                       QNT3DConvertedConstraints const& external) {
  // A solve that overflowed (coordinates near the largest double) must not reach the model: a
  // write-back that stopped at its first non-finite value would leave the records half written.
  if (!writeBackIsFinite(geometry, solution)) return false;
  // Nor must a record made from the interrupt callback after the build, which has nothing to take.
  if (!everyObjectWasSolved(geometry)) return false;
  // The records are written one by one through the operations that mark what changed; those
  // write the records only (each keeps a copy of its motion), so the solution is read in place.
  for (QNT3DObject h = 1; h <= slotCount(); ++h) {
    QNT3DIntObject* r = record(h);
    if (r == nullptr) continue;
    unsigned int const type = r->getType();
    if (matches(type, QNT3D_MASK_GEOMETRIC)) {
      if (!writeBackObject(h, geometry, solution)) return false;
    } else if (matches(type, QNT3D_MASK_CONSTRAINT)) {
      if (type == QNT3D_FIXATION)
        r->addState(FIXATION_TOOK_PART);
      else
        writeBackHelpPoints(h, external, geometry);
    } else if (type == QNT3D_RIGID_SET) {
      writeBackRigidSet(h, geometry, solution);
    } else if (type == QNT3D_VARIABLE) {
      writeBackVariable(h, geometry);
    }
  }
  return true;
}

bool QNT3DExtContextImp::writeBackObject(QNT3DObject h, QNT3DGeometryCM const& geometry,
                                         QNT3DSolution const& solution) {
  QNT3DIntObject& r = *record(h);
  QNT3DGeomIntObject const* object = r.getId() >= 0 ? geometry.getObjectInt(r.getId()) : nullptr;
  if (object == nullptr) return false;
  for (unsigned int k = 0; k < object->getNbOfObjectParams(); ++k) {
    int const j = object->getFreeFormParameter(k);
    if (j < 0) continue;
    unsigned int const index = static_cast<unsigned int>(j);
    if (modifyObjectParamValue(h, index, object->getParam(index), 1) != QNT3D_OK) return false;
  }
  if (object->isFixed()) {
    r.resetLastTransfo();
    return true;
  }
  int const rigidSet = object->idxRigidSet();
  if (rigidSet < 0 || static_cast<unsigned int>(rigidSet) >= solution.getNbTransfo()) return false;
  QNT3DTransformation const& motion = solution[static_cast<unsigned int>(rigidSet)];
  r.setLastTransfo(&motion);
  unsigned int const type = r.getType();
  if (type == QNT3D_CURVE || type == QNT3D_SURFACE) return writeBackFreeForm(h, motion);
  // A point made by the generic creator holds its three coordinates only; the zeros of a
  // point made by createPoint are written with the rest.
  unsigned int count = type == QNT3D_SPHERE ? 3u : 6u;
  if (type == QNT3D_POINT && r.getParamsCount() == 3) count = 3;
  for (unsigned int i = 0; i < count; ++i)
    if (modifyObjectParamValue(h, i, object->getParam(i), 1) != QNT3D_OK) return false;
  return true;
}

bool QNT3DExtContextImp::movedFreeFormParams(QNT3DObject h, QNT3DTransformation const& motion, double* params) {
  // The local frame of the shape moves with its body: the origin as a point, the two axes as
  // vectors; the sweep of a swept surface is the shape's own and stays.
  for (unsigned int i = 0; i < FREE_FORM_PARAMS; ++i)
    if (getObjectParamValue(h, i, &params[i]) != QNT3D_OK) return false;
  QNTGeometry::applyTransfoToParams(&motion, params);
  Math3Vector const axis = motion * Math3Vector(params[6], params[7], params[8]);
  axis.getCoord(params + 6);
  return true;
}

bool QNT3DExtContextImp::writeBackFreeForm(QNT3DObject h, QNT3DTransformation const& motion) {
  double params[FREE_FORM_PARAMS];
  if (!movedFreeFormParams(h, motion, params)) return false;
  for (unsigned int i = 0; i < FREE_FORM_PARAMS; ++i)
    if (modifyObjectParamValue(h, i, params[i], 1) != QNT3D_OK) return false;
  return true;
}

void QNT3DExtContextImp::writeBackHelpPoints(QNT3DObject h, QNT3DConvertedConstraints const& external,
                                             QNT3DGeometryCM const& geometry) {
  QNT3DIntObject const& r = *record(h);
  if (r.getArgsCount() != 2) return;
  bool freeForm[2];
  for (unsigned int i = 0; i < 2; ++i) {
    unsigned int const argumentType = typeOf(r.getArg(i));
    freeForm[i] = argumentType == QNT3D_CURVE || argumentType == QNT3D_SURFACE;
  }
  // Nothing to write, and the geometries' copies of the constraint are not read: most
  // constraints keep no help points.
  if (!freeForm[0] && !freeForm[1] && !geometry.mayHoldHelpPoints()) return;
  QNT3DConvertedConstraints::Constraint const* c = external.at(r.getId());
  if (c == nullptr || c->internal < 0) return;
  QNT3DGeomIntConstraint const* ic = geometry.getConstraintInt(c->internal);
  if (ic == nullptr) return;
  for (unsigned int i = 0; i < 2; ++i) {
    unsigned int const j = ic->getRevertedArgsOrder() ? 1 - i : i;
    if (!ic->useHelpPoint(j) && !freeForm[i]) continue;
    double point[3];
    ic->getHelpPoint(j).getCoord(point);
    // A help point the constraint cannot take is no failure of the solve.
    modifyHelpPoint(h, i, point, 1);
  }
}

void QNT3DExtContextImp::writeBackRigidSet(QNT3DObject h, QNT3DGeometryCM const& geometry,
                                           QNT3DSolution const& solution) {
  QNT3DIntObject& r = *record(h);
  int const e = r.getRSetId() == -1 ? r.getId() : getParentOfRigidSet(h);
  int const position = geometry.findRigidSet(e);
  QNT3DGeoRigidSet const* rigidSet = position >= 0 ? geometry.getRigidSet(static_cast<unsigned int>(position)) : nullptr;
  if (rigidSet == nullptr || rigidSet->isFixed() || static_cast<unsigned int>(position) >= solution.getNbTransfo()) {
    r.resetLastTransfo();
    return;
  }
  QNT3DTransformation const& motion = solution[static_cast<unsigned int>(position)];
  r.setLastTransfo(&motion);
  if (!isIdentity(motion)) r.addState(QNT3D_STATE_CHANGED);
}

void QNT3DExtContextImp::writeBackVariable(QNT3DObject h, QNT3DGeometryCM const& geometry) {
  QNT3DIntObject& r = *record(h);
  QNT3DIntVariable const* variable = r.getId() >= 0 ? geometry.getVariable(r.getId()) : nullptr;
  double old = 0.0;
  if (variable == nullptr || !r.getParam(0, old)) return;
  if (std::fabs(variable->value() - old) <= QNT3DTolerances::QNTEpsilon) return;
  r.setParam(0, variable->value());
  r.addState(QNT3D_STATE_CHANGED);
}

// Whether every value the write-back would store is finite: the motions, the variables, the
// objects' parameters and the moved frames of curves and surfaces. The geometry is read in
// bulk; only the records of curves and surfaces are read.
bool QNT3DExtContextImp::writeBackIsFinite(QNT3DGeometryCM const& geometry, QNT3DSolution const& solution) {
  for (unsigned int k = 0; k < solution.getNbTransfo(); ++k)
    if (!isFinite(solution[k])) return false;
  for (unsigned int i = 0; i < geometry.getNbOfVariables(); ++i) {
    QNT3DIntVariable const* variable = geometry.getVariable(i);
    if (variable != nullptr && !std::isfinite(variable->value())) return false;
  }
  for (unsigned int i = 0; i < geometry.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* object = geometry.getObjectInt(i);
    if (object != nullptr && !isFinite(*object)) return false;
  }
  unsigned int const freeForm = QNT3D_CURVE | QNT3D_SURFACE;
  for (QNT3DObject h = getFirstObject(freeForm, 0); h != 0; h = getNextObject(freeForm, 0, h))
    if (!movedFrameIsFinite(h, geometry, solution)) return false;
  return true;
}

bool QNT3DExtContextImp::everyObjectWasSolved(QNT3DGeometryCM const& geometry) const {
  for (QNT3DObject h = 1; h <= slotCount(); ++h) {
    QNT3DIntObject const* r = record(h);
    if (r == nullptr || !matches(r->getType(), QNT3D_MASK_GEOMETRIC)) continue;
    if (r->getId() < 0 || geometry.getObjectInt(static_cast<unsigned int>(r->getId())) == nullptr) return false;
  }
  return true;
}

bool QNT3DExtContextImp::movedFrameIsFinite(QNT3DObject h, QNT3DGeometryCM const& geometry,
                                            QNT3DSolution const& solution) {
  QNT3DIntObject const& r = *record(h);
  QNT3DGeomIntObject const* object = r.getId() >= 0 ? geometry.getObjectInt(r.getId()) : nullptr;
  if (object == nullptr || object->isFixed()) return true;
  int const rigidSet = object->idxRigidSet();
  if (rigidSet < 0 || static_cast<unsigned int>(rigidSet) >= solution.getNbTransfo()) return true;
  double params[FREE_FORM_PARAMS];
  return !movedFreeFormParams(h, solution[static_cast<unsigned int>(rigidSet)], params) ||
         allFinite(FREE_FORM_PARAMS, params);
}
