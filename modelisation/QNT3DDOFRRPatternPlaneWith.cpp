#include "modelisation/QNT3DDOFRRPattern.h"

#include <algorithm>
#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DGeometryConstants.h"
#include "foundation/QNT3DOrientationInference.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DDOFRRPatternPlacement.h"

// Placements of a plane distance together with a point coincidence, a point on a line, a line
// parallelism or a line-plane distance: the second constraint fixes more of the child, tells
// whether both can hold, and decides the sides that the caller left open.

using namespace dofrrplacement;

namespace {

Math3Vector const yAxis(0.0, 1.0, 0.0);

int side(double v) { return v > 0 ? 2 : 3; }
int otherSide(double v) { return v > 0 ? 3 : 2; }

// da, db: the signed heights of two coinciding points over the plane of their own side. Checks
// that they fit the distance as a sum or a difference and deduces the codes they imply. The
// point-on-line variant takes the sides of a sum from each point's own height. one: the rule
// reached its deduction with a point in its plane.
unsigned int pointPairRule(double da, double db, double nanb, bool ownSides, PlaneDistance& pd, double lt,
                           bool& one) {
  double const A = std::fabs(da), B = std::fabs(db), d = pd.d;
  bool const sum = std::fabs(A + B - d) < lt, diff = std::fabs(std::fabs(A - B) - d) < lt;
  one = false;
  if (!sum && !diff) return QNT3D_INCONSISTENT;
  if (A < lt && B < lt) {
    if (pd.al == 0) pd.al = nanb > 0 ? 2 : 3;
    return QNT3D_OK;
  }
  one = A < lt || B < lt;
  int al = 0, oa = 0, ob = 0;
  if (sum) {
    al = da * db > 0 ? 3 : 2;
    oa = ownSides ? side(da) : side(db);
    ob = ownSides ? side(db) : side(da);
  }
  if (diff) {
    al = da * db > 0 ? 2 : 3;
    if (d > lt) {
      if (B > A) {
        oa = side(db);
        ob = otherSide(da);
      } else {
        oa = otherSide(db);
        ob = side(da);
      }
    }
  }
  if (one) {
    al = 0;
    if (B < lt)
      oa = 0;
    else
      ob = 0;
  }
  if (!mergeCode(pd.al, al) || !mergeCode(pd.oa, oa) || !mergeCode(pd.ob, ob)) return QNT3D_INCONSISTENT;
  return QNT3D_OK;
}

unsigned int freeRotationAndSlide(Data& data) {
  return data.use6vars() ? freeSlots(data, {3, 1}) : freeSlots(data, {3, 4, 1});
}

// The plane distance's planes swapped when the two constraints see the child from different
// sides, so that a lies on the set of constraint 1's first argument.
void followSecondConstraint(Data const& data, PlaneDistance& pd) {
  if (data.isArgInverted(0) == data.isArgInverted(1)) return;
  std::swap(pd.a, pd.b);
  std::swap(pd.oa, pd.ob);
}

// The plane distance as written: a its first argument, b its second.
bool readAsWritten(Data const& data, PlaneDistance& pd) {
  QNT3DGeomIntConstraint const* const c = data.getConstraint(0);
  pd.a = c->getArg(0);
  pd.b = c->getArg(1);
  pd.oa = c->getOrient(0);
  pd.ob = c->getOrient(1);
  pd.al = c->alignment();
  pd.d = c->getParam(0);
  return pd.a != nullptr && pd.b != nullptr;
}

}  // namespace

// A plane distance and a point coincidence: the turn about the common normal through the point.
unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_PtPtCoin(Data& data) const {
  double delta = 0.0;
  QNT3x3Matrix M;
  unsigned int const r = startPlaneDistance(data, 2, delta, M);
  if (r != QNT3D_OK) return r;
  PlaneDistance pd;
  Pair planes, points;
  if (!readPlaneDistance(data, 0, pd) || !readTwoPairs(data, planes, points)) return QNT3D_ERROR;
  QNT3DCalcAlignmentFromOrientationsForPlPlDistance(pd.al, pd.oa, pd.ob);
  Math3Point const Pa = pd.a->point(), Pb = pd.b->point();
  Math3Vector const Na = pd.a->vector(), Nb = pd.b->vector();
  Math3Point const Qa = points.child->point(), Qb = points.parent->point();
  QNT3DTolerances const& tol = data.tolerances();
  bool one = false;
  unsigned int const rule = pointPairRule((Qa - Pa) * Na, (Qb - Pb) * Nb, Na * Nb, false, pd,
                                          tol.getLinearTolerance(), one);
  if (rule != QNT3D_OK) return rule;
  if (one && !QNT3DCalcIrrelevantOrientationsForPlPlDistance(pd.a, pd.b, pd.oa, pd.ob, pd.al, pd.d, tol))
    return QNT3D_INCONSISTENT;
  setRightFrame(data, rotation(Nb, xUnitVector, data) * rotation(Na, aligned(Nb, pd.al), data), Qa);
  data.setMatrixL(rotation(xUnitVector, Nb, data));
  data.setVectorL(asVector(Qb));
  return freeHinge(data);
}

// A plane distance and a point on a line.
unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_PtLnCoin(Data& data) const {
  double delta = 0.0;
  QNT3x3Matrix M;
  unsigned int const r = startPlaneDistance(data, 2, delta, M);
  if (r != QNT3D_OK) return r;
  PlaneDistance pd;
  if (!readAsWritten(data, pd)) return QNT3D_ERROR;
  followSecondConstraint(data, pd);
  QNT3DGeomIntConstraint const* const c1 = data.getConstraint(1);
  QNT3DGeomObject const* const point = c1->getArg(0);
  QNT3DGeomObject const* const line = c1->getArg(1);
  if (point == nullptr || line == nullptr) return QNT3D_ERROR;
  QNT3DCalcAlignmentFromOrientationsForPlPlDistance(pd.al, pd.oa, pd.ob);
  QNT3DTolerances const& tol = data.tolerances();
  double const lt = tol.getLinearTolerance(), at = tol.getAngularTolerance();
  Math3Point const Pa = pd.a->point(), Pb = pd.b->point(), Qp = point->point(), Ql = line->point();
  Math3Vector const Na = pd.a->vector(), Nb = pd.b->vector(), Vl = line->vector();
  bool const perpendicular = isPerpendicularAngle(QNT3DCalcAngle(Vl, Nb, at), at);
  bool const lineOnChild = data.isArgInverted(1);
  // The line runs along the planes on the child: the coincidence keeps its own equations.
  if (lineOnChild && perpendicular) return pattern_PlPlDis(data);
  data.setEffLinks(2);
  if (perpendicular) {
    bool one = false;
    unsigned int const rule = pointPairRule((Qp - Pa) * Na, (Ql - Pb) * Nb, Na * Nb, true, pd, lt, one);
    if (rule != QNT3D_OK) return rule;
  }
  if (!QNT3DCalcIrrelevantOrientationsForPlPlDistance(pd.a, pd.b, pd.oa, pd.ob, pd.al, pd.d, tol))
    return QNT3D_INCONSISTENT;
  double const sAl = pd.al == 2 ? 1.0 : -1.0;
  Math3Point X0(0.0, 0.0, 0.0);
  if (!perpendicular) {
    // The point of the line at which the point keeps the planes at their distance.
    double const sOa = pd.oa == 3 ? -1.0 : 1.0;
    double const g = sAl * ((Qp - Pa) * Na) + sOa * pd.d, f = (Ql - Pb) * Nb;
    X0 = Ql + ((g - f) / (Vl * Nb)) * Vl;
  }
  if (!lineOnChild) {
    Math3Vector const w = pd.al == 2 ? Nb : -Nb;
    QNT3x3Matrix const M2 = perpendicular ? rotation2(xUnitVector, yAxis, Nb, Vl, data)
                                          : rotation(xUnitVector, Nb, data);
    QNT3x3Matrix const M3 = perpendicular ? rotation2(Nb, Vl, xUnitVector, yAxis, data)
                                          : rotation(Nb, xUnitVector, data);
    data.setVectorL(asVector(perpendicular ? foot(Qp, Ql, Vl) : X0));
    setRightFrame(data, M3 * rotation(Na, w, data), Qp);
    data.setMatrixL(M2);
    return perpendicular ? freeRotationAndSlide(data) : freeHinge(data);
  }
  // The line and plane b on the child, the point and plane a on the parent.
  Math3Vector const w = pd.al == 2 ? Na : -Na;
  QNT3x3Matrix const M1 = rotation(Na, xUnitVector, data) * rotation(Nb, w, data);
  data.setMatrixR(M1);
  data.setMatrixL(rotation(xUnitVector, Na, data));
  double const sOb = pd.ob == 3 ? -1.0 : 1.0;
  data.setVectorR(-(M1 * asVector(QNT3DGetPointProjectionToPlane(X0, Pb, Nb))));
  data.setVectorL(asVector(QNT3DGetPointProjectionToPlane(Qp, Pa, Na)) + (sOb * pd.d) * Na);
  return freeHinge(data);
}

// A plane distance and a line parallelism.
unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_LnLnPar(Data& data) const {
  double delta = 0.0;
  QNT3x3Matrix M;
  unsigned int const r = startPlaneDistance(data, 2, delta, M);
  if (r != QNT3D_OK) return r;
  PlaneDistance pd;
  Pair planes, lines;
  if (!readPlaneDistance(data, 0, pd) || !readTwoPairs(data, planes, lines)) return QNT3D_ERROR;
  QNTAlignment al1 = data.getConstraint(1)->alignment();
  if (pd.oa == 1 || pd.ob == 1 || pd.al == 1 || al1 == 1) return QNT3D_INCONSISTENT;
  QNT3DCalcAlignmentFromOrientationsForPlPlDistance(pd.al, pd.oa, pd.ob);
  QNT3DTolerances const& tol = data.tolerances();
  double const lt = tol.getLinearTolerance(), at = tol.getAngularTolerance();
  Math3Point const Pa = pd.a->point(), Pb = pd.b->point();
  Math3Vector const Na = pd.a->vector(), Nb = pd.b->vector();
  Math3Vector const Va = lines.child->vector(), Vb = lines.parent->vector();
  double theta = 0.0, thetaB = 0.0;
  unsigned char same = 0, supp = 0;
  if (!QNT3DCalcAlignmentsForTwoParallelisms(Va, Vb, Na, Nb, al1, pd.al, at, theta, thetaB, same, supp))
    return QNT3D_INCONSISTENT;
  if (pd.oa == 0 && pd.d >= lt) pd.oa = QNT3DCalcPointPlaneDistance(Pa, Pb, Nb, tol) <= 0 ? 3 : 2;
  if (pd.ob == 0 && pd.oa != 0) {
    if (pd.al == 3)
      pd.ob = pd.oa;
    else if (pd.al == 2)
      pd.ob = pd.oa == 2 ? 3 : 2;
  }
  Math3Vector const u = aligned(Nb, pd.al), u1 = aligned(Vb, al1);
  double const offset = (pd.d > lt ? pd.d : 0.0) * (pd.oa == 3 ? -1.0 : 1.0);
  QNT3x3Matrix const M3 = rotation(Nb, xUnitVector, data);
  Math3Vector D = Pa - Pb;
  QNT3DVectorSubtractProjectionOnAxis(D, Nb);
  data.setMatrixL(rotation(xUnitVector, Nb, data));
  data.setVectorL(asVector(Pb) + offset * Nb + D);
  // A child line along its plane's normal is parallel whenever the planes are.
  if (isParallelAngle(theta, at)) {
    setRightFrame(data, M3 * rotation(Na, u, data), Pa);
    return freeRotationAndPlane(data);
  }
  setRightFrame(data, M3 * rotation2(Na, Va, u, u1, data), Pa);
  return freeSlots(data, {1, 2});
}

// A plane distance and a line-plane distance.
unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_LnPlDis(Data& data) const {
  double delta = 0.0;
  QNT3x3Matrix M;
  unsigned int const r = startPlaneDistance(data, 2, delta, M);
  if (r != QNT3D_OK) return r;
  QNT3DGeomIntConstraint const* const c1 = data.getConstraint(1);
  double const d1 = c1->getParam(0);
  PlaneDistance pd;
  if (!readAsWritten(data, pd)) return QNT3D_ERROR;
  QNTOrientation ol = c1->getOrient(0);
  QNT3DGeomObject const* const line = c1->getArg(0);
  QNT3DGeomObject const* const plane = c1->getArg(1);
  if (line == nullptr || plane == nullptr) return QNT3D_ERROR;
  followSecondConstraint(data, pd);
  QNT3DTolerances const& tol = data.tolerances();
  double const lt = tol.getLinearTolerance(), at = tol.getAngularTolerance();
  Math3Point const Pa = pd.a->point(), Pb = pd.b->point(), Ql = line->point(), Pp = plane->point();
  Math3Vector const Na = pd.a->vector(), Nb = pd.b->vector(), Vl = line->vector(), Np = plane->vector();
  double const alpha2 = QNT3DCalcAngle(Nb, Np, at);
  bool const parL = isParallelAngle(QNT3DCalcAngle(Vl, Na, at), at), parP = isParallelAngle(alpha2, at);
  // A line along the planes' normal keeps a distance only from a plane parallel to it.
  if (parL && !isPerpendicularAngle(alpha2, at)) return QNT3D_INCONSISTENT;
  if (parP) {
    data.setEffLinks(2);
    return pattern_PlPlDis(data);
  }
  QNT3DCalcAlignmentFromOrientationsForPlPlDistance(pd.al, pd.oa, pd.ob);
  Math3Vector K = Nb ^ Np;
  if (K.getNorm() < at) return QNT3D_ERROR;
  K.normalize(0.0);
  if (!QNT3DCalcIrrelevantOrientationsForPlPlDistance(pd.a, pd.b, pd.oa, pd.ob, pd.al, pd.d, tol))
    return QNT3D_INCONSISTENT;
  if (ol == 0) ol = QNT3DCalcOrientationForPointPlaneDistance(Ql, Pp, Np, lt);
  double const sAl = pd.al == 2 ? 1.0 : -1.0, sOa = pd.oa == 3 ? -1.0 : 1.0;
  double const dl = ol == 3 ? -d1 : d1;
  double const g = sAl * ((Ql - Pa) * Na) + sOa * pd.d;
  bool const inverted = data.isArgInverted(1);

  if (parL && !inverted) {
    // The child's line along the normal: it slides along K at its distance from plane Pp.
    data.setEffLinks(2);
    Math3Vector E = Np - (Nb * Np) * Nb;
    if (E.getNorm() < std::min(at, 0.001) || std::fabs(Np * E) < 0.001)
      E = Np;
    else
      E.normalize(0.0);
    Math3Vector const w = pd.al == 2 ? Nb : -Nb;
    data.setMatrixL(rotation2(xUnitVector, yAxis, Nb, K, data));
    setRightFrame(data, rotation2(Nb, K, xUnitVector, yAxis, data) * rotation(Na, w, data), Ql);
    double const m = ((Pb - Pp) + g * Nb) * Np;
    double const t = (dl - m) / (Np * E);
    Math3Point X2 = Pb + t * E + g * Nb;
    X2 = X2 + ((Ql - X2) * K) * K;
    data.setVectorL(asVector(X2));
    return freeRotationAndSlide(data);
  }

  // The line-plane distance keeps its own equation; the placement only starts it satisfied.
  double const h = (Pp - Pb) * Nb, c = Nb * Np, q = 1.0 - c * c;
  double const t1 = ((g - h) - c * dl) / q, t2 = (dl - (g - h) * c) / q;
  Math3Point const X1 = Pp + t1 * Nb + t2 * Np;
  if (!inverted) {
    Math3Vector const w = pd.al == 2 ? Nb : -Nb;
    setRightFrame(data, rotation2(Nb, K, xUnitVector, yAxis, data) * rotation(Na, w, data), Ql);
    data.setMatrixL(rotation2(xUnitVector, yAxis, Nb, K, data));
    data.setVectorL(asVector(X1 + ((Ql - X1) * K) * K));
    return freeRotationAndPlane(data);
  }
  Math3Vector const w = pd.al == 2 ? Na : -Na;
  QNT3x3Matrix M1 = rotation(Nb, w, data);
  Math3Vector K2 = w ^ (M1 * Np);
  if (K2.getNorm() < at) return QNT3D_ERROR;
  K2.normalize(0.0);
  Math3Point V = Ql + M1 * (Pb - X1);
  V = V + ((Pb - V) * K2) * K2;
  data.setVectorL(asVector(V));
  M1 = rotation(Na, xUnitVector, data) * M1;
  setRightFrame(data, M1, Pb);
  data.setMatrixL(rotation(xUnitVector, Na, data));
  return freeRotationAndPlane(data);
}
