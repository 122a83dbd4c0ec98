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

// Placements of links that begin with a distance between two planes: after the common part the
// canonical x axis is the parent plane's normal, so turning about x and sliding along y and z
// keep the planes parallel at their distance.

using namespace dofrrplacement;

namespace {

double sigma(QNTOrientation o) { return o == 2 ? 1.0 : -1.0; }

double signOf(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// d, or -d when the child's plane lies on the far side of the normal.
double signedDistance(double d, QNTOrientation oa) { return oa == 3 ? -d : d; }

// p - q without its component along the unit n.
Math3Vector across(Math3Point const& p, Math3Point const& q, Math3Vector const& n) {
  Math3Vector v = p - q;
  QNT3DVectorSubtractProjectionOnAxis(v, n);
  return v;
}

// An alignment that two parallel child planes leave open follows from the sides that the
// orientations ask for and from how far apart the planes lie.
void alignmentFromParallelPlanes(PlaneDistance& p0, PlaneDistance const& p1, double lt) {
  Math3Vector const Na0 = p0.a->vector(), Na1 = p1.a->vector(), Nb0 = p0.b->vector(), Nb1 = p1.b->vector();
  double const ea = (p1.a->point() - p0.a->point()) * Na0, eb = (p1.b->point() - p0.b->point()) * Nb0;
  if (p0.al == 0 && p0.ob != 0 && p1.ob != 0) {
    double const x0 = p0.d * sigma(p0.ob), x1 = signOf(Na0 * Na1) * sigma(p1.ob) * p1.d + ea;
    if (std::fabs(eb) > lt) p0.al = (x1 - x0) * eb > 0 ? 2 : 3;
  }
  if (p0.al == 0 && p0.oa != 0 && p1.oa != 0) {
    double const y0 = p0.d * sigma(p0.oa), y1 = signOf(Nb0 * Nb1) * sigma(p1.oa) * p1.d + eb;
    if (std::fabs(ea) > lt) p0.al = (y1 - y0) * ea > 0 ? 2 : 3;
  }
}

}  // namespace

// One plane distance: the turn about the common normal and the slide in the plane.
unsigned int QNT3DDOFRRPattern::pattern_PlPlDis(Data& data) const {
  double delta = 0.0;
  QNT3x3Matrix M;
  unsigned int const r = startPlaneDistance(data, 1, delta, M);
  if (r != QNT3D_OK) return r;
  PlaneDistance pd;
  if (!readPlaneDistance(data, 0, pd)) return QNT3D_ERROR;
  Math3Point const Pa = pd.a->point(), Pb = pd.b->point();
  Math3Vector const Nb = pd.b->vector();
  // The offset moves to L, so that the child's plane point moves only along the parent's normal.
  data.setVectorR(-(M * asVector(Pa)));
  data.setVectorL(asVector(Pb) + delta * Nb + across(Pa, Pb, Nb));
  return freeRotationAndPlane(data);
}

// Two plane distances: a slide along the line common to both planes when the child's planes
// meet, the single distance's freedom when they are parallel.
unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_PlPlDis(Data& data) const {
  double delta = 0.0;
  QNT3x3Matrix M;
  unsigned int const r = startPlaneDistance(data, 2, delta, M);
  if (r != QNT3D_OK) return r;
  PlaneDistance p0, p1;
  if (!readPlaneDistance(data, 0, p0) || !readPlaneDistance(data, 1, p1)) return QNT3D_ERROR;
  if (p0.oa == 1 || p0.ob == 1 || p1.oa == 1 || p1.ob == 1) return QNT3D_INCONSISTENT;
  QNT3DCalcAlignmentFromOrientationsForPlPlDistance(p0.al, p0.oa, p0.ob);
  QNT3DCalcAlignmentFromOrientationsForPlPlDistance(p1.al, p1.oa, p1.ob);
  QNT3DTolerances const& tol = data.tolerances();
  double const lt = tol.getLinearTolerance(), at = tol.getAngularTolerance();
  Math3Point const Pa0 = p0.a->point(), Pa1 = p1.a->point(), Pb0 = p0.b->point(), Pb1 = p1.b->point();
  Math3Vector const Na0 = p0.a->vector(), Na1 = p1.a->vector(), Nb0 = p0.b->vector(), Nb1 = p1.b->vector();
  bool const childParallel = isParallelAngle(QNT3DCalcAngle(Na0, Na1, at), at);
  if (childParallel) alignmentFromParallelPlanes(p0, p1, lt);
  double angA = 0.0, angB = 0.0;
  unsigned char same = 0, supp = 0;
  if (!QNT3DCalcAlignmentsForTwoParallelisms(Na0, Nb0, Na1, Nb1, p0.al, p1.al, at, angA, angB, same, supp))
    return QNT3D_INCONSISTENT;
  if (!QNT3DCalcIrrelevantOrientationsForPlPlDistance(p0.a, p0.b, p0.oa, p0.ob, p0.al, p0.d, tol) ||
      !QNT3DCalcIrrelevantOrientationsForPlPlDistance(p1.a, p1.b, p1.oa, p1.ob, p1.al, p1.d, tol))
    return QNT3D_INCONSISTENT;
  data.setEffLinks(2);
  Math3Vector const u0 = aligned(Nb0, p0.al), u1 = aligned(Nb1, p1.al);

  if (!childParallel) {
    Math3Vector K = Nb0 ^ Nb1;
    if (K.getNorm() < at) return QNT3D_ERROR;
    K.normalize(0.0);
    QNT3x3Matrix const M1 = rotation2(Na0, Na1, u0, u1, data);
    QNT3x3Matrix const M2 = rotation2(xUnitVector, Math3Vector(0, 1, 0), Nb0, K, data);
    QNT3x3Matrix const M3 = rotation2(Nb0, K, xUnitVector, Math3Vector(0, 1, 0), data);
    // The point at the two signed heights over both parent planes, nearest along K to the
    // child's own plane point.
    double const e0 = signedDistance(p0.d, p0.oa) - (M1 * asVector(Pa0) - asVector(Pb0)) * Nb0;
    double const e1 = signedDistance(p1.d, p1.oa) - (M1 * asVector(Pa1) - asVector(Pb1)) * Nb1;
    double const c = Nb0 * Nb1, q = 1.0 - c * c;
    double const alpha = (e0 - e1 * c) / q, beta = (e1 - e0 * c) / q;
    Math3Vector W = M1 * asVector(Pa0) + alpha * Nb0 + beta * Nb1;
    QNT3DVectorSubtractProjectionOnAxis(W, K);
    W += (asVector(Pa0) * K) * K;
    data.setMatrixL(M2);
    data.setVectorL(W);
    setRightFrame(data, M3 * M1, Pa0);
    return freeSlots(data, {1});
  }

  // Parallel child planes: the second distance must follow from the first on some choice of sides.
  double const A = std::fabs((Pa0 - Pa1) * Na1), B = std::fabs((Pb0 - Pb1) * Nb1);
  double const C = std::fabs(p0.d), D = std::fabs(p1.d);
  double m = 2.0;
  for (double i : {-1.0, 1.0})
    for (double j : {-1.0, 1.0}) m = std::min(m, std::fabs(A - B + i * D + j * C));
  if (m > lt) return QNT3D_INCONSISTENT;
  setRightFrame(data, rotation(Nb0, xUnitVector, data) * rotation(Na0, u0, data), Pa0);
  data.setMatrixL(rotation(xUnitVector, Nb0, data));
  data.setVectorL(asVector(Pb0) + signedDistance(p0.d, p0.oa) * Nb0 + across(Pa0, Pb0, Nb0));
  return freeRotationAndPlane(data);
}

// A plane distance and a sphere coincidence: the turn about the parent's normal through the
// common centre.
unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_SphSphCoin(Data& data) const {
  double delta = 0.0;
  QNT3x3Matrix M;
  unsigned int const r = startPlaneDistance(data, 2, delta, M);
  if (r != QNT3D_OK) return r;
  Pair planes, spheres;
  if (!readTwoPairs(data, planes, spheres)) return QNT3D_ERROR;
  QNT3DTransformation inverseL;
  if (!data.getTransfoL().inverse(inverseL)) return QNT3D_ERROR;
  Math3Point const A = data.getTransfoR() * spheres.child->point(), B = inverseL * spheres.parent->point();
  if (std::fabs(A.getX() - B.getX()) > data.tolerances().getLinearTolerance()) return QNT3D_INCONSISTENT;
  // The child's centre goes onto the canonical x axis and the axis through the parent's centre:
  // the free turn about x then keeps the centres together, and the shifts across x keep the
  // planes where they are.
  data.setVectorR(data.getVectorR() - Math3Vector(0.0, A.getY(), A.getZ()));
  data.setTransfoL(data.getTransfoL() * QNT3DTransformation(QNT3x3Matrix(), Math3Vector(0.0, B.getY(), B.getZ()),
                                                             QNTString()));
  return freeHinge(data);
}
