/*
 * Gives the pattern methods their common steps: reading a link with the child's object first,
 * building rotations, storing the right transformation and declaring which motions stay free. The
 * right transformation takes the child into a canonical frame whose x axis is the main direction,
 * and the free slots act in that frame before the left transformation leads to the parent. Plane
 * distances start from startPlaneDistance, which fills the right transformation and leaves the
 * rest to its caller.
 */
#include "modelisation/QNT3DDOFRRPatternPlacement.h"

#include <cmath>

#include "foundation/QNTMath.h"
#include "foundation/QNT3DGeometryConstants.h"
#include "foundation/QNT3DOrientationInference.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DResultCodes.h"

namespace dofrrplacement {

Pair pairOf(Data const& data, unsigned int i) {
  Pair p;
  QNT3DGeomIntConstraint const* const c = data.getConstraint(i);
  if (c == nullptr) return p;
  p.child = c->getArg(0);
  p.parent = c->getArg(1);
  // An inverted link holds the parent's object as argument 0; after the swap callers can rely on
  // child and parent whatever the stored order.
  if (data.isArgInverted(i)) {
    QNT3DGeomObject const* const swap = p.child;
    p.child = p.parent;
    p.parent = swap;
  }
  return p;
}

bool readTwoPairs(Data& data, Pair& first, Pair& second) {
  if (data.getLinksCount() < 2) return false;
  first = pairOf(data, 0);
  second = pairOf(data, 1);
  if (!first.complete() || !second.complete()) return false;
  // Set only once both pairs are complete, so a failed read leaves the count of effective links as
  // it was.
  data.setEffLinks(2);
  return true;
}

unsigned int freeSlots(Data& data, std::initializer_list<unsigned int> slots) {
  // The position in the list becomes the variable's index, so the order matters: {3, 4, 0} gives
  // slot 3 index 0, slot 4 index 1 and slot 0 index 2.
  int j = 0;
  for (unsigned int s : slots)
    if (!data.setVariable(s, j++)) return QNT3D_ERROR;
  return QNT3D_OK;
}

// A spin about x takes slot 3 alone with six variables and slots 3 and 4 otherwise; the two
// helpers below follow the same rule.
unsigned int freeHinge(Data& data) { return data.use6vars() ? freeSlots(data, {3}) : freeSlots(data, {3, 4}); }

unsigned int freeSpinAndSlide(Data& data) {
  return data.use6vars() ? freeSlots(data, {3, 0}) : freeSlots(data, {3, 4, 0});
}

unsigned int freeRotationAndPlane(Data& data) {
  return data.use6vars() ? freeSlots(data, {3, 1, 2}) : freeSlots(data, {3, 4, 1, 2});
}

QNT3x3Matrix rotation(Math3Vector const& from, Math3Vector const& to, Data const& data) {
  QNT3x3Matrix M;
  M.setRotation(from, to, data.tolerances());
  return M;
}

QNT3x3Matrix rotation2(Math3Vector const& a1, Math3Vector const& a2, Math3Vector const& b1, Math3Vector const& b2,
                       Data const& data) {
  QNT3x3Matrix M;
  M.rotationOfTwoVectors(a1, a2, b1, b2, data.tolerances());
  return M;
}

QNTAlignment alignmentOrCurrent(QNTAlignment alignment, Math3Vector const& a, Math3Vector const& b) {
  if (alignment != 0) return alignment;
  // An open code takes the nearer direction from the current position; perpendicular vectors, with
  // a product of 0, count as opposed (3).
  return a * b > 0 ? 2 : 3;
}

bool isParallelAngle(double angle, double at) { return std::fabs(angle) < at || std::fabs(angle - QNTPI) < at; }

bool isPerpendicularAngle(double angle, double at) { return std::fabs(angle - QNTPIBY2) < at; }

void setRightFrame(Data& data, QNT3x3Matrix const& M, Math3Point const& p) {
  data.setMatrixR(M);
  // With this vector p maps to M * p - M * p, the origin, so later turns about the canonical axes
  // keep p in place.
  data.setVectorR(-(M * asVector(p)));
}

bool readPlaneDistance(Data const& data, unsigned int i, PlaneDistance& pd) {
  QNT3DGeomIntConstraint const* const c = data.getConstraint(i);
  if (c == nullptr) return false;
  bool const inverted = data.isArgInverted(i);
  pd.a = c->getArg(inverted ? 1 : 0);
  pd.b = c->getArg(inverted ? 0 : 1);
  pd.oa = c->getOrient(inverted ? 1 : 0);
  pd.ob = c->getOrient(inverted ? 0 : 1);
  // The alignment relates both normals symmetrically, so unlike the side codes it needs no swap.
  pd.al = c->alignment();
  pd.d = c->getParam(0);
  return pd.a != nullptr && pd.b != nullptr;
}

unsigned int commonPart_pattern_PlPlDis(Data& data, QNT3DGeomConstraint const* c, double& delta, QNT3x3Matrix& M) {
  if (c == nullptr) return QNT3D_ERROR;
  PlaneDistance pd;
  if (!readPlaneDistance(data, 0, pd)) return QNT3D_ERROR;
  if (!QNT3DCalcIrrelevantOrientationsForPlPlDistance(pd.a, pd.b, pd.oa, pd.ob, pd.al, pd.d, data.tolerances()))
    return QNT3D_INCONSISTENT;
  Math3Vector const Nb = pd.b->vector();
  M = rotation(Nb, xUnitVector, data) * rotation(pd.a->vector(), aligned(Nb, pd.al), data);
  setRightFrame(data, M, pd.a->point());
  // The side of the child's plane, in a fixed order: its own code first, then the parent's
  // code, which says the opposite once the alignment is folded in.
  double const s = pd.al == 3 ? -1.0 : 1.0;
  // This start value also serves a parent code of 3, or no code at all. With d = 5 and opposed
  // normals it is -5, while a parent code of 2 turns it into 5.
  double offset = pd.d * s;
  if (pd.oa == 3)
    offset = -pd.d;
  else if (pd.oa == 2)
    offset = pd.d;
  else if (pd.ob == 2)
    offset = -pd.d * s;
  // The parent's normal lies on x and the child's plane point at the origin, so adding to x moves
  // the child's plane to the signed distance. It relies on setRightFrame having run first.
  data.setVectorR(data.getVectorR() + Math3Vector(offset, 0.0, 0.0));
  delta = offset;
  return QNT3D_OK;
}

unsigned int startPlaneDistance(Data& data, unsigned int links, double& delta, QNT3x3Matrix& M) {
  if (data.getLinksCount() < links || data.getLinksCount() == 0) return QNT3D_ERROR;
  // Every requested link is tested before anything is written, so a missing one leaves data, delta
  // and M untouched.
  for (unsigned int i = 0; i < links; ++i)
    if (data.getConstraint(i) == nullptr) return QNT3D_ERROR;
  delta = 0.0;
  M.setIdentity();
  return commonPart_pattern_PlPlDis(data, data.getConstraint(0), delta, M);
}

bool mergeCode(int& code, int deduced) {
  if (deduced == 0) return true;
  if (code == 0) {
    code = deduced;
    return true;
  }
  // Two known codes must agree: 2 against 3 fails and leaves code unchanged, which callers report
  // as inconsistent.
  return code == deduced;
}

}  // namespace dofrrplacement
