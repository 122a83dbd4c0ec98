/*
 * Saves the parameters of a part's objects and the shifts of its rigid sets in one flat array, and
 * writes them back, so that a solution can be applied to the part itself and then undone. The
 * constructor and restore compute the same offsets from the part's current counts, so objects and
 * sets must keep their number, order and types in between. Callers ask fits first, since the other
 * methods use objects and sets without a null check.
 */
#include "solver/QNT3DSolutionTrial.h"

#include <cstddef>

#include "foundation/Math3Vector.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"

namespace {

// Kinds whose parameters 0..5 (point, then vector) are all that a motion changes.
bool plain(QNT3DGeomIntObject const& o) {
  int const type = o.type();
  bool const kind = type == QNT3DGeomObject::OBJ_INT_POINT || type == QNT3DGeomObject::OBJ_INT_LINE ||
                    type == QNT3DGeomObject::OBJ_INT_PLANE;
  return kind && !o.isFreeFormObject() && o.blackBox() == nullptr && o.getNbOfObjectParams() == 0;
}

// A point's parameters past its three coordinates read 0 and take nothing: a point is saved
// and put back as its point alone, in one call each way.
unsigned int paramsOf(QNT3DGeomIntObject const& o, unsigned int all) {
  return o.type() == QNT3DGeomObject::OBJ_INT_POINT ? 3u : all;
}

}  // namespace

bool QNT3DSolutionTrial::fits(QNT3DGeometryCM const& part) {
  // Variables are not among the saved values, so a change to them could not be undone; help points
  // are refused below for the same reason.
  if (part.getNbOfVariables() != 0) return false;
  for (unsigned int r = 0; r < part.getNbOfRigidSets(); ++r)
    if (part.getRigidSet(r) == nullptr) return false;
  for (unsigned int i = 0; i < part.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* o = part.getObjectInt(i);
    if (o == nullptr || !plain(*o)) return false;
  }
  for (unsigned int i = 0; i < part.getNbOfConstraints(); ++i) {
    QNT3DGeomIntConstraint const* c = part.getConstraintInt(i);
    if (c == nullptr || dynamic_cast<QNT3DGeomIntConstraintWithHelpPoints const*>(c) != nullptr) return false;
  }
  return true;
}

QNT3DSolutionTrial::QNT3DSolutionTrial(QNT3DGeometryCM& part) : part_(part), values_(local_) {
  unsigned int const objects = part.getNbOfObjects();
  // Five objects and two sets need 5 * 6 + 2 * 3 = 36 values and still fit local_; a third set
  // makes 39 and spills.
  std::size_t const count = PARAMS * static_cast<std::size_t>(objects) + CENTRE * part.getNbOfRigidSets();
  if (count > LOCAL_VALUES) {
    spilled_.resize(count);
    values_ = spilled_.data();
  }
  for (unsigned int i = 0; i < objects; ++i) {
    QNT3DGeomIntObject const* const object = part.getObjectInt(i);
    unsigned int const params = paramsOf(*object, PARAMS);
    if (params == 3) {
      // A point still occupies six slots, which keeps offsets uniform; its last three stay
      // unwritten in local_, and restore must not read them.
      object->point().getCoord(values_ + PARAMS * i);
      continue;
    }
    for (unsigned int k = 0; k < params; ++k) values_[PARAMS * i + k] = object->getParam(k);
  }
  double* const centres = values_ + PARAMS * objects;
  for (unsigned int r = 0; r < part.getNbOfRigidSets(); ++r)
    part.getRigidSet(r)->getShift().getCoord(centres + CENTRE * r);
}

QNT3DSolutionTrial::~QNT3DSolutionTrial() {
  if (!restored_) restore();
}

void QNT3DSolutionTrial::restore() {
  // Only the destructor checks this flag, so explicit calls can repeat.
  restored_ = true;
  unsigned int const objects = part_.getNbOfObjects();
  for (unsigned int i = 0; i < objects; ++i) {
    QNT3DGeomIntObject* const object = part_.getObjectInt(i);
    double const* const saved = values_ + PARAMS * i;
    unsigned int const params = paramsOf(*object, PARAMS);
    if (params == 3) {
      object->setPoint(saved[0], saved[1], saved[2]);
      continue;
    }
    for (unsigned int k = 0; k < params; ++k) object->setParam(k, saved[k]);
  }
  double const* const centres = values_ + PARAMS * objects;
  for (unsigned int r = 0; r < part_.getNbOfRigidSets(); ++r) {
    Math3Vector const centre(centres[CENTRE * r], centres[CENTRE * r + 1], centres[CENTRE * r + 2]);
    part_.getRigidSet(r)->setShift(&centre);
  }
}
