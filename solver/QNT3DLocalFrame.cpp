#include "solver/QNT3DLocalFrame.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "solver/QNT3DSolution.h"

namespace {

bool isFreeForm(QNT3DGeomIntObject const& object) {
  return object.blackBox() != nullptr || object.type() == QNT3DGeomObject::OBJ_INT_CURVE ||
         object.type() == QNT3DGeomObject::OBJ_INT_SURFACE;
}

QNT3DTransformation translation(Math3Vector const& by) {
  QNT3DTransformation t;
  t.setVector(by);
  return t;
}

// The constraint's help and auxiliary points moved as its own layout says; free-form
// parameters and auxiliary points not yet initialised stay.
void moveHelpPoints(QNT3DGeomIntConstraint& constraint, QNT3DTransformation const& by) {
  double help[QNT3DSolution::HELP_VALUES] = {};
  double aux[QNT3DSolution::HELP_VALUES] = {};
  QNT3DHelpAuxValue values(help, aux);
  if (!constraint.initHelpPoints(values)) return;
  auto const* withHelpPoints = dynamic_cast<QNT3DGeomIntConstraintWithHelpPoints const*>(&constraint);
  bool const auxInUse = withHelpPoints != nullptr && withHelpPoints->areAuxPointsInitialised();
  unsigned int const auxPoints = auxInUse ? std::min(withHelpPoints->getNbOfAuxPoints(), 2u) : 0u;
  for (unsigned int m = 0; m < auxPoints; ++m) constraint.getAuxPoint(m).getCoord(aux + 3 * m);
  constraint.transformHelpAuxPoints(values, by);
  constraint.updateHelpPoints(QNT3DHelpAuxValue(help, auxInUse ? aux : nullptr));
}

// Only the constraints with help points have points of their own to move: a part that fits a
// trial has none, and skips them.
void moveGeometry(QNT3DGeometryCM& g, QNT3DTransformation const& by, bool withHelpPoints) {
  for (unsigned int i = 0; i < g.getNbOfObjects(); ++i)
    if (QNT3DGeomIntObject* object = g.getObjectInt(i)) object->applyTransfo(by);
  // The set's centre, about which a move turns it.
  for (unsigned int k = 0; k < g.getNbOfRigidSets(); ++k) g.getRigidSet(k)->applyTransfo(by);
  if (!withHelpPoints) return;
  for (unsigned int i = 0; i < g.getNbOfConstraints(); ++i)
    if (QNT3DGeomIntConstraint* constraint = g.getConstraintInt(i)) moveHelpPoints(*constraint, by);
}

}  // namespace

QNT3DLocalFrame::QNT3DLocalFrame(QNT3DGeometryCM* part) : part_(part) {
  if (part_ == nullptr) return;
  origin_ = chooseOrigin(*part_);
  if (origin_.isNull()) return;
  if (QNT3DSolutionTrial::fits(*part_)) {
    saved_.emplace(*part_);
    moveGeometry(*part_, translation(-origin_), false);
    movedInPlace_ = true;
    return;
  }
  shifted_.reset(new (std::nothrow) QNT3DGeometryCM(*part_));
  if (shifted_) {
    moveGeometry(*shifted_, translation(-origin_), true);
  } else {
    // Without room for a copy the part is solved where it is.
    origin_ = Math3Vector();
  }
}

QNT3DLocalFrame::~QNT3DLocalFrame() = default;

QNT3DGeometryCM* QNT3DLocalFrame::geometry() const { return shifted_ ? shifted_.get() : part_; }

void QNT3DLocalFrame::restore() {
  if (saved_) saved_->restore();
}

void QNT3DLocalFrame::toPart(QNT3DSolution& solution) const {
  if (!isShifted()) return;
  for (unsigned int k = 0; k < solution.getNbTransfo(); ++k) {
    QNT3DTransformation& motion = solution[k];
    // c - R c is exactly zero for an identity, so unmoved sets stay unmoved.
    motion.setVector(motion.getVector() + (origin_ - motion.getMatrix() * origin_));
  }
  QNT3DTransformation const back = translation(origin_);
  QNT3DGeometryCM const* const local = geometry();
  unsigned int const records = std::min(solution.getNbHelpPoints(), local->getNbOfConstraints());
  for (unsigned int i = 0; i < records; ++i) {
    QNT3DHelpAuxValue* values = solution.HelpPoint(i);
    QNT3DGeomIntConstraint const* constraint = local->getConstraintInt(i);
    if (values != nullptr && constraint != nullptr) constraint->transformHelpAuxPoints(*values, back);
  }
}

Math3Vector QNT3DLocalFrame::chooseOrigin(QNT3DGeometryCM const& part) {
  double lower[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
  double upper[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  bool seen = false;
  for (unsigned int i = 0; i < part.getNbOfObjects(); ++i) {
    QNT3DGeomIntObject const* object = part.getObjectInt(i);
    if (object == nullptr) continue;
    if (isFreeForm(*object)) return Math3Vector();
    Math3Point const p = object->point();
    for (int k = 0; k < 3; ++k) {
      lower[k] = std::min(lower[k], p.getCoord(k));
      upper[k] = std::max(upper[k], p.getCoord(k));
    }
    seen = true;
  }
  double extent = 0.0;
  for (int k = 0; k < 3; ++k) extent = std::max(extent, upper[k] - lower[k]);
  if (!seen || !std::isfinite(extent)) return Math3Vector();
  Math3Vector origin;
  for (int k = 0; k < 3; ++k) {
    double const middle = lower[k] + (upper[k] - lower[k]) / 2.0;
    // Each point then lies within a factor 2 of the middle, where p - c is exact.
    if (std::fabs(middle) > FAR_FACTOR * extent) origin.setCoord(k, middle);
  }
  return origin;
}
