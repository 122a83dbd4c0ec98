#include "modelisation/QNT3DDOFRRPattern.h"

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNT3DGeometryConstants.h"
#include "foundation/QNT3DOrientationInference.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DDOFRRPatternPlacement.h"

// Placements of links that begin with a line coincidence: the child's line lies on the
// parent's, and a second constraint takes the spin, the slide or both.

using namespace dofrrplacement;

namespace {

// The turn that carries the child's line direction vA onto w, then w onto the canonical x axis.
QNT3x3Matrix ontoAxis(Math3Vector const& vA, Math3Vector const& vB, Math3Vector const& w, Data const& data) {
  return rotation(vB, xUnitVector, data) * rotation(vA, w, data);
}

// The component of p - q across the unit v, normalised; false when it vanishes within lt.
bool offsetAcross(Math3Point const& p, Math3Point const& q, Math3Vector const& v, double lt, Math3Vector& n) {
  n = p - q;
  QNT3DVectorSubtractProjectionOnAxis(n, v);
  if (n.getNorm() < lt) return false;
  return n.normalize(0.0);
}

}  // namespace

// One line coincidence: spin about the common line and slide along it.
unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin(Data& data) const {
  if (data.getLinksCount() == 0) return QNT3D_ERROR;
  Pair const line = pairOf(data, 0);
  if (!line.complete()) return QNT3D_ERROR;
  Math3Point const pA = line.child->point(), pB = line.parent->point();
  Math3Vector const vA = line.child->vector(), vB = line.parent->vector();
  QNTAlignment const al = alignmentOrCurrent(data.getConstraint(0)->alignment(), vA, vB);
  setRightFrame(data, ontoAxis(vA, vB, aligned(vB, al), data), pA);
  // The child starts at the foot of its line point, without sliding.
  double const s = (pB - pA) * vB;
  data.setVectorL(asVector(pB) - data.getMatrixL() * Math3Vector(s, 0.0, 0.0));
  return freeSpinAndSlide(data);
}

// Two line coincidences: a slide for two parallel pairs, a rigid placement otherwise.
unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin_LnLnCoin(Data& data) const {
  Pair first, second;
  if (!readTwoPairs(data, first, second)) return QNT3D_ERROR;
  QNT3DTolerances const& tol = data.tolerances();
  double const lt = tol.getLinearTolerance(), at = tol.getAngularTolerance();
  Math3Point const pA0 = first.child->point(), pA1 = second.child->point();
  Math3Point const pB0 = first.parent->point(), pB1 = second.parent->point();
  Math3Vector const vA0 = first.child->vector(), vA1 = second.child->vector();
  Math3Vector const vB0 = first.parent->vector(), vB1 = second.parent->vector();
  QNTAlignment const stored0 = data.getConstraint(0)->alignment(), stored1 = data.getConstraint(1)->alignment();
  QNTAlignment al0 = stored0, al1 = stored1;
  double angA = 0.0, angB = 0.0;
  unsigned char same = 0, supp = 0;
  if (!QNT3DCalcAlignmentsForTwoParallelisms(vA0, vB0, vA1, vB1, al0, al1, at, angA, angB, same, supp))
    return QNT3D_INCONSISTENT;
  double const dA = QNT3DCalcLineLineDistance(pA0, vA0, pA1, vA1, tol);
  double const dB = QNT3DCalcLineLineDistance(pB0, vB0, pB1, vB1, tol);
  if (std::fabs(dA - dB) > lt) return QNT3D_INCONSISTENT;
  Math3Vector w0 = aligned(vB0, al0), w1 = aligned(vB1, al1);

  if (isParallelAngle(angA, at)) {
    QNT3x3Matrix const M3 = rotation(vB0, xUnitVector, data);
    data.setVectorL(asVector(foot(pA0, pB0, vB0)));
    if (dA < lt || dB < lt) {
      // Both coincidences put the child on one and the same line.
      setRightFrame(data, M3 * rotation(vA0, w0, data), pA0);
      return freeSpinAndSlide(data);
    }
    Math3Vector nA, nB;
    if (!offsetAcross(pA1, pA0, vA0, lt, nA) || !offsetAcross(pB1, pB0, vB0, lt, nB)) return QNT3D_ERROR;
    setRightFrame(data, M3 * rotation2(vA0, nA, w0, nB, data), pA0);
    return freeSlots(data, {0});
  }

  // Intersecting or skew lines fix the child: its frame of the two lines onto the parent's.
  data.makeMatrixIdenticalL();
  data.makeVectorNullL();
  Math3Vector u1 = vA1;
  QNT3DVectorSubtractProjectionOnAxis(w1, w0);
  QNT3DVectorSubtractProjectionOnAxis(u1, vA0);
  if (!w1.normalize(0.0) || !u1.normalize(0.0)) return QNT3D_ERROR;
  Math3Vector eB = w0 ^ w1, eA = vA0 ^ u1;
  if (!eA.normalize(0.0)) return QNT3D_ERROR;
  Math3Point hA0, hA1, hB0, hB1;
  QNT3DCalcLineLineHelpPoints(pB0, vB0, pB1, vB1, hB0, hB1, tol);
  QNT3DCalcLineLineHelpPoints(pA0, vA0, pA1, vA1, hA0, hA1, tol);
  if (dA > lt || dB > lt) {
    double const sB = eB * (hB1 - hB0), sA = eA * (hA1 - hA0);
    if (sA * sB < 0) {
      // A mirror image matches only by reversing a perpendicular line that may be reversed;
      // the frame is then rebuilt so that it stays right-handed.
      if (!(same && supp)) return QNT3D_INCONSISTENT;
      if (stored1 == 0)
        w1 = -w1;
      else if (stored0 == 0)
        w0 = -w0;
      else
        return QNT3D_INCONSISTENT;
      eB = w0 ^ w1;
    }
  }
  QNT3x3Matrix parentFrame, childFrame, childFrameT;
  parentFrame.setMatrix(w0, w1, eB);
  childFrame.setMatrix(vA0, u1, eA);
  childFrame.transpose(childFrameT);
  QNT3x3Matrix const M = parentFrame * childFrameT;
  data.setMatrixR(M);
  data.setVectorR(asVector(hB0) - M * asVector(hA0));
  return QNT3D_OK;
}

// A line coincidence and a point coincidence: a hinge when the points lie on the lines.
unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin_PtPtCoin(Data& data) const {
  Pair line, point;
  if (!readTwoPairs(data, line, point)) return QNT3D_ERROR;
  double const lt = data.tolerances().getLinearTolerance();
  Math3Point const pA0 = line.child->point(), pB0 = line.parent->point();
  Math3Point const pA1 = point.child->point(), pB1 = point.parent->point();
  Math3Vector const vA0 = line.child->vector(), vB0 = line.parent->vector();
  QNTAlignment const al = alignmentOrCurrent(data.getConstraint(0)->alignment(), vA0, vB0);
  Math3Vector const w = aligned(vB0, al);
  double const dA = QNT3DCalcPointLineDistance(pA1, pA0, vA0), dB = QNT3DCalcPointLineDistance(pB1, pB0, vB0);
  if (std::fabs(dA - dB) > lt) return QNT3D_INCONSISTENT;
  if ((dA < lt && dB > lt) || (dA > lt && dB < lt)) return QNT3D_INCONSISTENT;
  double const sB = (pB1 - pB0) * vB0;
  double const sA = al == 2 ? (pA1 - pA0) * vA0 : -((pA1 - pA0) * vA0);
  Math3Point const onLine = pB0 + (sB - sA) * vB0;
  if (dA < lt) {
    data.setMatrixL(rotation(xUnitVector, vB0, data));
    setRightFrame(data, ontoAxis(vA0, vB0, w, data), pA0);
    data.setVectorL(asVector(onLine));
    return freeHinge(data);
  }
  Math3Vector nA, nB;
  if (!offsetAcross(pA1, pA0, vA0, lt, nA) || !offsetAcross(pB1, pB0, vB0, lt, nB)) return QNT3D_ERROR;
  data.makeMatrixIdenticalL();
  data.makeVectorNullL();
  QNT3x3Matrix const M = rotation2(vA0, nA, w, nB, data);
  data.setMatrixR(M);
  data.setVectorR(asVector(onLine) - M * asVector(pA0));
  return QNT3D_OK;
}

// A line coincidence and a line parallelism: the slide, and the spin too when the child's two
// lines are parallel.
unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin_LnLnPar(Data& data) const {
  Pair line, parallel;
  if (!readTwoPairs(data, line, parallel)) return QNT3D_ERROR;
  QNT3DTolerances const& tol = data.tolerances();
  Math3Vector const vA0 = line.child->vector(), vB0 = line.parent->vector();
  Math3Vector const vA1 = parallel.child->vector(), vB1 = parallel.parent->vector();
  QNTAlignment al0 = data.getConstraint(0)->alignment(), al1 = data.getConstraint(1)->alignment();
  double angA = 0.0, angB = 0.0;
  unsigned char same = 0, supp = 0;
  if (!QNT3DCalcAlignmentsForTwoParallelisms(vA0, vB0, vA1, vB1, al0, al1, tol.getAngularTolerance(), angA, angB,
                                             same, supp))
    return QNT3D_INCONSISTENT;
  Math3Vector const w0 = aligned(vB0, al0), w1 = aligned(vB1, al1);
  bool const isParallel = isParallelAngle(angA, tol.getAngularTolerance());
  QNT3x3Matrix const M = isParallel ? rotation(vA0, w0, data) : rotation2(vA0, vA1, w0, w1, data);
  Math3Point const pA0 = line.child->point(), pB0 = line.parent->point();
  setRightFrame(data, rotation(vB0, xUnitVector, data) * M, pA0);
  data.setMatrixL(rotation(xUnitVector, vB0, data));
  data.setVectorL(asVector(foot(pA0, pB0, vB0)));
  return isParallel ? freeSpinAndSlide(data) : freeSlots(data, {0});
}

// A line coincidence and a sphere coincidence: the centres meet along the line; a centre off
// the line fixes the child.
unsigned int QNT3DDOFRRPattern::pattern_LnLnCoin_SphSphCoin(Data& data) const {
  Pair line, sphere;
  if (!readTwoPairs(data, line, sphere)) return QNT3D_ERROR;
  QNT3DTolerances const& tol = data.tolerances();
  if (data.getConstraint(0)->alignment() == 3) {
    // A half turn about z reverses the child's direction on the x axis.
    QNT3x3Matrix F;
    F.setIdentity();
    F.setFirstColumn(Math3Vector(-1, 0, 0));
    F.setSecondColumn(Math3Vector(0, -1, 0));
    data.setTransfoR(QNT3DTransformation(F, zeroVector, QNTString()) * data.getTransfoR());
  }
  Math3Point const pA0 = line.child->point(), pB0 = line.parent->point();
  Math3Point const pA1 = sphere.child->point(), pB1 = sphere.parent->point();
  double const eA = checkPointLineDistance(pA1, pA0, line.child->vector(), 0.0, tol);
  double const eB = checkPointLineDistance(pB1, pB0, line.parent->vector(), 0.0, tol);
  if (std::fabs(eA - eB) > 1.0) return QNT3D_INCONSISTENT;
  bool const off = eA > 1.0;
  QNT3DTransformation inverseL;
  if (!data.getTransfoL().inverse(inverseL)) return QNT3D_ERROR;
  Math3Point const qA = data.getTransfoR() * pA1, qB = inverseL * pB1;
  if (off) {
    Math3Vector uA(0.0, qA.getY(), qA.getZ()), uB(0.0, qB.getY(), qB.getZ());
    double const lt = tol.getLinearTolerance();
    if (!uA.normalize(lt) || !uB.normalize(lt)) return QNT3D_ERROR;
    QNT3x3Matrix M;
    M.setRotation(xUnitVector, uA, xUnitVector, uB, tol, 0);
    data.setTransfoR(QNT3DTransformation(M, zeroVector, QNTString()) * data.getTransfoR());
  }
  data.setVectorR(data.getVectorR() + Math3Vector(qB.getX() - qA.getX(), 0.0, 0.0));
  if (off) return QNT3D_OK;
  return freeHinge(data);
}
