#include "modelisation/QNT3DDOFRRPattern.h"

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DGeometryConstants.h"
#include "foundation/QNT3DOrientationInference.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DCMRigidSet.h"
#include "modelisation/QNT3DCanonicalTransformations.h"
#include "modelisation/QNT3DDOFRRPatternPlacement.h"

// Placements of links that fix only directions: parallel lines and lines at an angle. The child
// keeps its translations; at the start values it only turns about its line point.

using namespace dofrrplacement;

namespace {

// R turns the child's line by M and lays the parent's direction on x; L brings x back onto the
// parent's direction at the child's own line point.
void turnInPlace(Data& data, QNT3x3Matrix const& M, Math3Vector const& vB, Math3Point const& pA) {
  setRightFrame(data, rotation(vB, xUnitVector, data) * M, pA);
  data.setVectorL(asVector(pA));
}

unsigned int freeSpinAndTranslations(Data& data) {
  return data.use6vars() ? freeSlots(data, {3, 0, 1, 2}) : freeSlots(data, {3, 4, 0, 1, 2});
}

// The angle in [0, pi], snapped onto 0 and pi within the tolerance.
double coneAngle(double theta, double at) {
  QNT3DRefineAngle(theta, at);
  theta = std::fabs(theta);
  if (theta < at) return 0.0;
  if (std::fabs(theta - QNTPI) < at) return QNTPI;
  return theta;
}

// The direction towards which the parent's direction vB turns: the child's direction, or,
// when that is parallel, the way from the child's line point to the parent's, x, then y.
Math3Vector turnTowards(Math3Vector const& vA, Math3Vector const& vB, Math3Point const& pA, Math3Point const& pB,
                        double at) {
  Math3Vector u = vA;
  if ((vB ^ u).getNorm() >= at) return u;
  u = pB - pA;
  u.normalize(0.0);
  if ((vB ^ u).getNorm() >= at) return u;
  u = xUnitVector;
  if ((vB ^ u).getNorm() >= at) return u;
  return Math3Vector(0.0, 1.0, 0.0);
}

}  // namespace

// One parallelism: the spin about the common direction and the three translations.
unsigned int QNT3DDOFRRPattern::pattern_LnLnPar(Data& data) const {
  if (data.getLinksCount() == 0) return QNT3D_ERROR;
  Pair const lines = pairOf(data, 0);
  if (!lines.complete()) return QNT3D_ERROR;
  Math3Vector const vA = lines.child->vector(), vB = lines.parent->vector();
  QNTAlignment const al = alignmentOrCurrent(data.getConstraint(0)->alignment(), vA, vB);
  turnInPlace(data, rotation(vA, aligned(vB, al), data), vB, lines.child->point());
  return freeSpinAndTranslations(data);
}

// Two parallelisms: the translations, and the spin too when the child's lines are parallel.
unsigned int QNT3DDOFRRPattern::pattern_LnLnPar_LnLnPar(Data& data) const {
  Pair first, second;
  if (!readTwoPairs(data, first, second)) return QNT3D_ERROR;
  double const at = data.tolerances().getAngularTolerance();
  Math3Vector const vA0 = first.child->vector(), vB0 = first.parent->vector();
  Math3Vector const vA1 = second.child->vector(), vB1 = second.parent->vector();
  QNTAlignment al0 = data.getConstraint(0)->alignment(), al1 = data.getConstraint(1)->alignment();
  double angA = 0.0, angB = 0.0;
  unsigned char same = 0, supp = 0;
  if (!QNT3DCalcAlignmentsForTwoParallelisms(vA0, vB0, vA1, vB1, al0, al1, at, angA, angB, same, supp))
    return QNT3D_INCONSISTENT;
  Math3Vector const w0 = aligned(vB0, al0), w1 = aligned(vB1, al1);
  bool const isParallel = isParallelAngle(angA, at);
  QNT3x3Matrix const M = isParallel ? rotation(vA0, w0, data) : rotation2(vA0, vA1, w0, w1, data);
  turnInPlace(data, M, vB0, first.child->point());
  return isParallel ? freeSpinAndTranslations(data) : freeSlots(data, {0, 1, 2});
}

// A line at an angle to the parent's: two chained transformations, the outer turning the child's
// line on a cone about the parent's direction, the inner spinning the child about its line.
unsigned int QNT3DDOFRRPattern::pattern_LnLnAng(Data& data) const {
  if (data.getLinksCount() == 0) return QNT3D_ERROR;
  QNT3DGeomIntConstraint const* const c = data.getConstraint(0);
  if (c == nullptr) return QNT3D_ERROR;
  if (c->type() != QNT3DGeomConstraint::CON_LINE_LINE_ANGLE || c->isWhiteBoxConstraint()) return QNT3D_ERROR;
  Pair const lines = pairOf(data, 0);
  if (!lines.complete()) return QNT3D_ERROR;
  QNT3DTolerances const& tol = data.tolerances();
  double const at = tol.getAngularTolerance();
  double const theta = coneAngle(c->getParam(0), at);
  Math3Point const pA = lines.child->point(), pB = lines.parent->point();
  Math3Vector const vA = lines.child->vector(), vB = lines.parent->vector();
  Math3Vector const u = turnTowards(vA, vB, pA, pB, at);

  // vB turned by theta towards u, about pA.
  QNT3DTransformation T0;
  CalcTransformation(T0, DIRECTION_ROTATION, pA, vB, pA, u, tol);
  Math3Point axisPoint;
  Math3Vector axis;
  double phi = 0.0, slide = 0.0;
  T0.getHelicalParameters(axisPoint, axis, phi, slide, tol);
  T0.setHelicalParameters(axisPoint, axis, phi >= 0 ? theta : -theta, slide);
  Math3Vector const w = T0 * vB;

  QNT3DTransformation T1, T2, T3, T2inverse;
  CalcTransformation(T1, DIRECTION_ROTATION, pA, vA, zeroPoint, xUnitVector, tol);
  CalcTransformation(T2, DIRECTION_ROTATION, zeroPoint, xUnitVector, pA, vB, tol);
  if (!T2.inverse(T2inverse)) return QNT3D_ERROR;
  CalcTransformation(T3, DIRECTION_ROTATION, zeroPoint, xUnitVector, zeroPoint, T2inverse * w, tol);
  QNT3DCanonicalTransformations chain(2);
  chain.transformation(1)->setRightAdjustment(&T1);
  chain.transformation(0)->setRightAdjustment(&T3);
  chain.transformation(0)->setLeftAdjustment(&T2);
  data.setTransformations(chain);
  return data.use6vars() ? freeSlots(data, {3, 0, 1, 2, 12}) : freeSlots(data, {3, 4, 0, 1, 2, 12, 13});
}
