#include "solver/QNT3DSolutionTrial.h"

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

}  // namespace

bool QNT3DSolutionTrial::fits(QNT3DGeometryCM const& part) {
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

QNT3DSolutionTrial::QNT3DSolutionTrial(QNT3DGeometryCM& part) : part_(part) {
  params_.resize(PARAMS * part.getNbOfObjects());
  for (unsigned int i = 0; i < part.getNbOfObjects(); ++i)
    for (unsigned int k = 0; k < PARAMS; ++k) params_[PARAMS * i + k] = part.getObjectInt(i)->getParam(k);
  centres_.resize(part.getNbOfRigidSets());
  for (unsigned int r = 0; r < part.getNbOfRigidSets(); ++r) centres_[r] = part.getRigidSet(r)->getShift();
}

QNT3DSolutionTrial::~QNT3DSolutionTrial() {
  for (unsigned int i = 0; i < part_.getNbOfObjects(); ++i)
    for (unsigned int k = 0; k < PARAMS; ++k) part_.getObjectInt(i)->setParam(k, params_[PARAMS * i + k]);
  for (unsigned int r = 0; r < part_.getNbOfRigidSets(); ++r) part_.getRigidSet(r)->setShift(&centres_[r]);
}
