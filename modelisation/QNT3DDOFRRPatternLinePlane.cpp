/*
 * Turns one line link and one plane link into a left and right transformation for the child, plus
 * at most one free motion. The codes for alignment (2 same direction, 3 opposite, 0 open) and for
 * sides are settled first, because the rotations and the signed offset are built from them. The
 * angle between the line and the plane's normal then picks the branch: a spin, a slide along the
 * line, or nothing free. The last two have no motion left that could correct the distance, so they
 * end in checkPlanes.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include <cmath>

#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DGeometryConstants.h"
#include "foundation/QNT3DOrientationInference.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DDOFRRPatternPlacement.h"

// Placement of a line coincidence with a plane distance (or of a circle or cylinder that stands
// for both): what stays free depends on how the line meets the plane.

using namespace dofrrplacement;

namespace {

Math3Vector const yAxis(0.0, 1.0, 0.0);

bool isLineConstraint(QNT3DGeomConstraint const* c) {
  QNT3DGeomConstraint::ConstraintType const t = c->type();
  return t == QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE || t == QNT3DGeomConstraint::CON_CIRCLE_CONCENTRIC ||
         t == QNT3DGeomConstraint::CON_CYLINDER_CONCENTRIC;
}

// Two lines parallel to their planes at heights hA and hB: the sides that the distance must
// take for both to hold, merged into the constraint's codes.
unsigned int sidesFromHeights(double hA, double hB, double delta, double lt, QNTAlignment& alP, QNTOrientation& oA,
                              QNTOrientation& oB) {
  double const A = std::fabs(hA), B = std::fabs(hB);
  // Once the lines coincide, the planes lie A + B or |A - B| apart, depending on how the normals
  // face. Both can match delta only if the smaller height is below lt, which the caller excludes,
  // so at most one case applies.
  bool const fSum = std::fabs(A + B - delta) < lt, fDiff = std::fabs(std::fabs(A - B) - delta) < lt;
  if (!fSum && !fDiff) return QNT3D_INCONSISTENT;
  int al = 0, a = 0, b = 0;
  if (fSum) {
    // Heights 3 and 2 with delta 5 give opposed normals (3), with each plane on the positive side
    // of the other (2, 2).
    al = hA * hB > 0 ? 3 : 2;
    a = hB > 0 ? 2 : 3;
    b = hA > 0 ? 2 : 3;
  }
  if (fDiff) {
    // Heights hA = 3 and hB = 2 with delta 1 give aligned normals (2): the child's plane lies 1
    // below the parent's, so a is 3 and b is 2. For a delta within lt the planes coincide, and
    // both sides stay open.
    al = hA * hB > 0 ? 2 : 3;
    if (delta > lt) {
      if (B > A) {
        a = hB > 0 ? 2 : 3;
        b = hA > 0 ? 3 : 2;
      } else {
        a = hB > 0 ? 3 : 2;
        b = hA > 0 ? 2 : 3;
      }
    }
  }
  if (!mergeCode(alP, al) || !mergeCode(oA, a) || !mergeCode(oB, b)) return QNT3D_INCONSISTENT;
  return QNT3D_OK;
}

// The placed child's planes keep the distance on the sides asked for.
unsigned int checkPlanes(Data const& data, Math3Point const& rA, Math3Vector const& nA, Math3Point const& rB,
                         Math3Vector const& nB, QNTOrientation oA, QNTOrientation oB, double delta) {
  QNT3DTolerances const& tol = data.tolerances();
  QNT3DTransformation const T = data.getTransfoL() * data.getTransfoR();
  Math3Point const placed = T * rA;
  double const e1 = QNT3DCalcDiscrepancy::PointPlaneDistance(placed, rB, nB, oA, delta, tol);
  // The same distance is measured again from the child's plane, so its normal has to be turned by
  // T before the parent's side code can be tested.
  double const e2 = QNT3DCalcDiscrepancy::PointPlaneDistance(rB, placed, T * nA, oB, delta, tol);
  return e1 > 1.0 || e2 > 1.0 ? QNT3D_INCONSISTENT : QNT3D_OK;
}

}  // namespace

unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin_PlPlDis(Data& data) const {
  if (data.getLinksCount() < 2 || data.getConstraint(0) == nullptr || data.getConstraint(1) == nullptr)
    return QNT3D_ERROR;
  // The links come in either order: pattern_PlCiCoin_CiConcentric and pattern_PlPlDis_CyConcentric
  // arrive here with the plane first. The roles are therefore read from the type of link 1.
  unsigned int const li = isLineConstraint(data.getConstraint(1)) ? 1 : 0, pi = 1 - li;
  QNT3DGeomIntConstraint const* const lc = data.getConstraint(li);
  QNT3DGeomIntConstraint const* const pc = data.getConstraint(pi);
  data.setEffLinks(2);
  Pair const line = pairOf(data, li), plane = pairOf(data, pi);
  if (!line.complete() || !plane.complete()) return QNT3D_ERROR;
  bool const pcInverted = data.isArgInverted(pi);
  // The side codes are stored per argument, so they swap together with the arguments and oA stays
  // with the child's plane.
  QNTOrientation oA = pc->getOrient(pcInverted ? 1 : 0), oB = pc->getOrient(pcInverted ? 0 : 1);

  QNT3DTolerances const& tol = data.tolerances();
  double const lt = tol.getLinearTolerance(), at = tol.getAngularTolerance();
  Math3Point const qA = line.child->point(), qB = line.parent->point();
  Math3Point const rA = plane.child->point(), rB = plane.parent->point();
  Math3Vector const dA = line.child->vector(), dB = line.parent->vector();
  Math3Vector const nA = plane.child->vector(), nB = plane.parent->vector();
  double phiA = QNT3DCalcAngle(dA, nA, at), phiB = QNT3DCalcAngle(dB, nB, at);
  double const delta = pc->type() == QNT3DGeomConstraint::CON_PLANE_CIRCLE_COINCIDENCE ? 0.0 : pc->getParam(0);
  QNTAlignment alP = pc->alignment(), alL = lc->alignment();
  if (oA == 1 || oB == 1 || alP == 1 || alL == 1) return QNT3D_INCONSISTENT;
  QNT3DCalcAlignmentFromOrientationsForPlPlDistance(alP, oA, oB);

  bool const bothAlong = std::fabs(phiA - QNTPIBY2) < at && std::fabs(phiB - QNTPIBY2) < at &&
                         std::fabs(phiB - phiA) < at;
  if (bothAlong) {
    double const hA = nA * (qA - rA), hB = nB * (qB - rB);
    // A line lying in its own plane, within lt, tells nothing about sides, so the codes are then
    // left as they are. This must come before the alignments are resolved below, because the alP
    // found here is an input to that step.
    if (std::fabs(hA) >= lt && std::fabs(hB) >= lt) {
      unsigned int const r = sidesFromHeights(hA, hB, delta, lt, alP, oA, oB);
      if (r != QNT3D_OK) return r;
    }
  }
  unsigned char same = 0, supp = 0;
  if (!QNT3DCalcAlignmentsForTwoParallelisms(dA, dB, nA, nB, alL, alP, at, phiA, phiB, same, supp))
    return QNT3D_INCONSISTENT;
  if (!QNT3DCalcIrrelevantOrientationsForPlPlDistance(plane.child, plane.parent, oA, oB, alP, delta, tol))
    return QNT3D_INCONSISTENT;
  Math3Vector const wn = aligned(nB, alP), wl = aligned(dB, alL);

  if (std::fabs(phiA) < at || std::fabs(QNTPI - phiA) < at) {
    // The line along the normal: the child spins about it.
    setRightFrame(data, rotation(nB, xUnitVector, data) * rotation(nA, wn, data), qA);
    data.setMatrixL(rotation(xUnitVector, nB, data));
    double const eps = (delta > lt ? delta : 0.0) * (oA == 3 ? -1.0 : 1.0);
    double const sA = alP == 2 ? (qA - rA) * nA : (qA - rA) * (-nA);
    double const sB = (qB - rB) * nB;
    // The child's line point must end at height sA + eps over the parent's plane, while qB is
    // already at sB. With sA = 1, sB = 4 and eps = 2 it moves by -1 along nB, to height 3.
    Math3Point const t = qB + (sA - sB + eps) * nB;
    data.setVectorL(asVector(foot(t, qB, dB)));
    return freeHinge(data);
  }

  QNT3x3Matrix const M = rotation2(nA, dA, wn, wl, data);
  if (std::fabs(phiA - QNTPIBY2) < at) {
    // The line along the plane: the child slides along it.
    Math3Point const b = Math3Point(M * asVector(rA)) + (qB - Math3Point(M * asVector(qA)));
    // b is where rA lands when qA is carried onto qB. Taking out the part of the move along dB
    // makes the child start without sliding: a move of (5, 0, 2) with dB on x becomes (0, 0, 2).
    data.setVectorL(asVector(b - ((b - rA) * dB) * dB));
    // The canonical y axis becomes the line's direction here, which is why slot 1, and not slot 0,
    // is the slide.
    data.setMatrixL(rotation2(xUnitVector, yAxis, nB, dB, data));
    setRightFrame(data, rotation2(nB, dB, xUnitVector, yAxis, data) * M, rA);
    if (freeSlots(data, {1}) != QNT3D_OK) return QNT3D_ERROR;
    return checkPlanes(data, rA, nA, rB, nB, oA, oB, delta);
  }

  // An oblique line: the child's line-plane intersection lands on the parent's line, shifted
  // along it so that the planes lie delta apart; nothing stays free.
  data.makeMatrixIdenticalL();
  data.makeVectorNullL();
  // The division is possible because the branch for a line along the plane has already returned,
  // so dA * nA is not near zero.
  Math3Point const iA = qA + (((rA - qA) * nA) / (dA * nA)) * dA;
  Math3Point const iB = qB + (((rB - qB) * nB) / (dB * nB)) * dB;
  double const eps = oA == 2 ? delta : -delta;
  data.setMatrixR(M);
  // A step of eps / (dB * nB) along the line changes the height over the plane by eps: for a
  // product of 0.5 and eps = 3, the step is 6.
  data.setVectorR(asVector(iB + (eps / (dB * nB)) * dB) - M * asVector(iA));
  return checkPlanes(data, rA, nA, rB, nB, oA, oB, delta);
}
