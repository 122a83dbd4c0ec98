#include "modelisation/QNT3DDOFRRPattern.h"

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DGeometryConstants.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DDOFRRPatternPlacement.h"

// Placements of links that begin with a point coincidence or a point on a line: the constraints
// that a placement keeps hold for every value of the slots it frees.

using namespace dofrrplacement;

// A ball joint: the preset adjustments already carry the child's point onto the parent's.
unsigned int QNT3DDOFRRPattern::pattern_PtPtCoin(Data& data) const {
  if (data.getLinksCount() == 0 || data.getConstraint(0) == nullptr) return QNT3D_ERROR;
  return data.use6vars() ? freeSlots(data, {3, 4, 5}) : freeSlots(data, {3, 4, 5, 6, 7, 8});
}

// A hinge through two coincident pairs of points.
unsigned int QNT3DDOFRRPattern::pattern_PtPtCoin_PtPtCoin(Data& data) const {
  Pair first, second;
  if (!readTwoPairs(data, first, second)) return QNT3D_ERROR;
  Math3Point const pA0 = first.child->point(), pA1 = second.child->point();
  Math3Point const pB0 = first.parent->point(), pB1 = second.parent->point();
  double const dA = QNT3DCalcPointPointDistance(pA0, pA1), dB = QNT3DCalcPointPointDistance(pB0, pB1);
  double const lt = data.tolerances().getLinearTolerance();
  if (std::fabs(dA - dB) > lt) return QNT3D_INCONSISTENT;
  if ((dA < lt && dB > lt) || (dA > lt && dB < lt)) return QNT3D_INCONSISTENT;
  // Both pairs at one point: the two coincidences are one.
  if (dA < lt) return pattern_PtPtCoin(data);
  Math3Vector const uA = (pA1 - pA0) / dA, uB = (pB1 - pB0) / dB;
  data.setMatrixL(rotation(xUnitVector, uB, data));
  data.setVectorL(asVector(pB0));
  setRightFrame(data, rotation(uB, xUnitVector, data) * rotation(uA, uB, data), pA0);
  return freeHinge(data);
}

// A hinge about the axis through the coincident point, parallel to the lines.
unsigned int QNT3DDOFRRPattern::pattern_PtPtCoin_LnLnPar(Data& data) const {
  Pair point, line;
  if (!readTwoPairs(data, point, line)) return QNT3D_ERROR;
  Math3Vector const vA = line.child->vector(), vB = line.parent->vector();
  // Without a required alignment the lines keep the one they have.
  QNTAlignment alignment = data.getConstraint(1)->alignment();
  if (alignment == 0) alignment = vA * vB > 0 ? 2 : 3;
  Math3Vector const w = alignment == 3 ? -vB : vB;
  setRightFrame(data, rotation(vB, xUnitVector, data) * rotation(vA, w, data), point.child->point());
  data.setMatrixL(rotation(xUnitVector, vB, data));
  data.setVectorL(asVector(point.parent->point()));
  return freeHinge(data);
}

// A hinge through the coincident point and the coincident sphere centres.
unsigned int QNT3DDOFRRPattern::pattern_PtPtCoin_SphSphCoin(Data& data) const {
  Pair point, sphere;
  if (!readTwoPairs(data, point, sphere)) return QNT3D_ERROR;
  QNT3DTolerances const& tol = data.tolerances();
  Math3Point const pA0 = point.child->point(), pA1 = sphere.child->point();
  Math3Point const pB0 = point.parent->point(), pB1 = sphere.parent->point();
  if (checkSphereSphereDistance(pA0, pA1, 0.0, tol) <= 1.0) {
    // The child's point is its centre: so must the parent's be.
    if (checkSphereSphereDistance(pB0, pB1, 0.0, tol) > 1.0) return QNT3D_INCONSISTENT;
    return pattern_PtPtCoin(data);
  }
  if (std::fabs(checkSphereSphereDistance(pA1, pA0, 0.0, tol) - checkSphereSphereDistance(pB1, pB0, 0.0, tol)) > 1.0)
    return QNT3D_INCONSISTENT;
  QNT3DTransformation inverseL;
  if (!data.getTransfoL().inverse(inverseL)) return QNT3D_ERROR;
  Math3Vector u = asVector(data.getTransfoR() * pA1), w = asVector(inverseL * pB1);
  // A parent centre within the tolerance of its point gives no axis to turn about.
  if (!u.normalize(tol.getLinearTolerance()) || !w.normalize(tol.getLinearTolerance())) return QNT3D_ERROR;
  data.setTransfoR(QNT3DTransformation(rotation(u, xUnitVector, data), zeroVector, QNTString()) * data.getTransfoR());
  data.setTransfoL(data.getTransfoL() * QNT3DTransformation(rotation(xUnitVector, w, data), zeroVector, QNTString()));
  return freeHinge(data);
}

// A point on a line: the point slides along the line and turns freely about itself.
unsigned int QNT3DDOFRRPattern::pattern_PtLnCoin(Data& data) const {
  if (data.getLinksCount() == 0) return QNT3D_ERROR;
  QNT3DGeomIntConstraint const* const c0 = data.getConstraint(0);
  QNT3DGeomObject const* const g0 = c0 != nullptr ? c0->getArg(0) : nullptr;
  QNT3DGeomObject const* const g1 = c0 != nullptr ? c0->getArg(1) : nullptr;
  if (g0 == nullptr || g1 == nullptr) return QNT3D_ERROR;
  bool const pointFirst = g0->vector().isNull();
  QNT3DGeomObject const* const point = pointFirst ? g0 : g1;
  QNT3DGeomObject const* const line = pointFirst ? g1 : g0;
  bool const pointOnChild = pointFirst != data.isArgInverted(0);
  if (pointOnChild) {
    // The point starts at its foot on the line.
    Math3Point const P = point->point(), Q = line->point();
    Math3Vector const V = line->vector();
    data.setVectorL(asVector(Q + ((P - Q) * V) * V));
  }
  if (data.typeRight() == 3)
    return data.use6vars() ? freeSlots(data, {3, 4, 5, 0}) : freeSlots(data, {3, 4, 5, 6, 7, 8, 0});
  // The line lies on the child: nothing in the child's motion keeps the point on it.
  data.markNothingAbsorbed();
  return data.use6vars() ? freeSlots(data, {0, 1, 2, 3, 4, 5}) : freeSlots(data, {0, 1, 2, 3, 4, 5, 6, 7, 8});
}
