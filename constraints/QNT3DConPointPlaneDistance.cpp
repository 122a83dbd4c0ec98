/*
 * Keeps a point at a distance from a plane, with the orientation of argument 0 choosing the side.
 * An orientation left to be decided is resolved from the current geometry by calcOrientations,
 * which should come before unknowns are reserved because a free side needs one and a chosen side
 * needs none. The reduced model turns side and distance into one signed target, whereas the
 * cartesian model receives them separately. Moves preserve the present signed distance, even when
 * it differs from the requested value.
 */
#include "constraints/QNT3DConPointPlaneDistance.h"

#include "constraints/QNT3DConGenEq.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConPointPlaneDistance::_stype = "PointPlaneDistance";
int QNT3DConPointPlaneDistance::_nPtPlDistances = 0;

namespace {

constexpr QNTOrientation NONE = 0;
constexpr QNTOrientation DECIDE = 1;
constexpr QNTOrientation PLUS = 2;
constexpr QNTOrientation MINUS = 3;

}  // namespace

QNT3DConPointPlaneDistance::QNT3DConPointPlaneDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nPtPlDistances;
}

QNT3DConPointPlaneDistance::QNT3DConPointPlaneDistance(QNT3DConPointPlaneDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nPtPlDistances;
}

QNT3DConPointPlaneDistance::~QNT3DConPointPlaneDistance() { --_nPtPlDistances; }

char const* QNT3DConPointPlaneDistance::stype() const { return _stype; }

int QNT3DConPointPlaneDistance::nObjects() const { return _nPtPlDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointPlaneDistance::type() const { return CON_POINT_PLANE_DISTANCE; }

double QNT3DConPointPlaneDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* plane = getArg(1);
  if (point == nullptr || plane == nullptr) return 2.0;
  double t = dimension_.target();
  QNTOrientation o = getOrient(0);
  // On the plane itself there is no side to compare, so a target such as -0.0005 with a tolerance
  // of 0.001 is treated as 0 without orientation. This also lets a still undecided orientation be
  // measured normally.
  if (QNTFabs(t) < tolerances.getLinearTolerance()) {
    o = NONE;
    t = 0.0;
  }
  return QNT3DCalcDiscrepancy::PointPlaneDistance(point->point(), plane->point(), plane->vector(), o, t, tolerances);
}

// A point can be put at any distance on either side of a plane.
bool QNT3DConPointPlaneDistance::isInconsistent(QNT3DTolerances const&) const { return false; }

int QNT3DConPointPlaneDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointPlaneDistance::axis() const { return nullptr; }

void QNT3DConPointPlaneDistance::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPointPlaneDistance::cloneInt() const { return new QNT3DConPointPlaneDistance(*this); }

void QNT3DConPointPlaneDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointPlaneDistance::axisInt() const { return nullptr; }

bool QNT3DConPointPlaneDistance::calcOrientations(QNTOrientation& o0, QNTOrientation&,
                                                  QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* plane = getArg(1);
  // With nothing to decide, or an argument missing, o0 keeps the caller's value and the result is
  // still true. True therefore does not mean that a side was chosen.
  if (getOrient(0) != DECIDE || point == nullptr || plane == nullptr) return true;
  double const s = QNT3DCalcPointPlaneDistance(point->point(), plane->point(), plane->vector(), tolerances);
  o0 = s > 0.0 ? PLUS : MINUS;
  // This test comes last because it overrides the side just picked. With a tolerance of 0.001, a
  // signed distance of 0.0004 first gives PLUS and then NONE, while -2 stays MINUS.
  if (QNTFabs(s) < tolerances.getLinearTolerance()) o0 = NONE;
  return true;
}

unsigned int QNT3DConPointPlaneDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConPointPlaneDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* plane = getArgInt(1);
  if (point == nullptr || plane == nullptr) return false;
  if (point->idxRigidSet() < 0 || plane->idxRigidSet() < 0) return false;
  Math3Point const P = point->point();
  Math3Point const Q = plane->point();
  Math3Vector const N = plane->vector();
  double const d = dimension_.value();
  double t = d;
  QNTOrientation const o = getOrient(0);
  // Only the sign of the product matters, so the length of N has no effect on the choice. With d =
  // 5 and a point below an upward normal, NONE gives -5 but PLUS gives 5 and draws the point
  // across. An undecided orientation acts like NONE, and a point exactly on the plane takes the
  // positive side.
  if (o == MINUS || (o != PLUS && (P - Q) * N < 0.0)) t = -d;
  QNT3DDOFRRContext context;
  context.setMultiplier(data.coefLin());
  context.setRS(static_cast<unsigned int>(point->idxRigidSet()), static_cast<unsigned int>(plane->idxRigidSet()), 0);
  context.setPoint1(P, point->vector());
  context.setPlane2(Q, N);
  context.setDist(t);
  data.setEvalProc(QNT3DDOFRREvalProc::PointPlaneDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

bool QNT3DConPointPlaneDistance::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* plane = getArg(1);
  if (i > 1 || moved == nullptr || point == nullptr || plane == nullptr) return false;
  // A local copy, since normalize changes the vector in place and the plane's own normal must stay
  // as it is.
  Math3Vector N = plane->vector();
  // A degenerate normal gives no side to keep.
  if (!N.normalize(tolerances.getLinearTolerance())) return false;
  Math3Point const P = point->point();
  Math3Point const Q = plane->point();
  double const linTol = tolerances.getLinearTolerance();
  if (i == 0) {
    Math3Point const movedP = *moved * P;
    // Sliding parallel to the plane does not change the distance, so the plane follows only the
    // part along its normal. For N = (0,0,1) and a displacement of (2,3,4), it translates by
    // (0,0,4).
    other.setVector((((movedP - P) * N) / N.getNorm()) * N);
    return true;
  }
  Math3Vector const movedN = *moved * N;
  // Both distances use the unmoved point: s0 is the one to keep, and s1 is what the plane's motion
  // has made of it. If s0 is 2 and the plane advances 5 along its normal, s1 is -3 and the point
  // must move by 5. The correction follows the moved normal because the plane may have turned.
  double const s0 = QNT3DCalcPointPlaneDistance(P, Q, N, linTol);
  double const s1 = QNT3DCalcPointPlaneDistance(P, *moved * Q, movedN, linTol);
  other.setVector(((s0 - s1) / movedN.getNorm()) * movedN);
  return true;
}

unsigned int QNT3DConPointPlaneDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // Depends on the orientation at the time of the call. If it becomes NONE after the unknowns are
  // reserved, CMGenEquations finds no valid index and returns false.
  return getOrient(0) == NONE ? 1 : 0;
}

bool QNT3DConPointPlaneDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* plane = getArgInt(1);
  if (point == nullptr || plane == nullptr || !dimension_.hasUnknown()) return false;
  // A negative index is acceptable for a chosen side, which reserves nothing, so it is rejected
  // only when the side is free.
  long const k = getEquationFirstVarIdx();
  // The free side needs its reserved unknown.
  if (getOrient(0) == NONE && k < 0) return false;
  QNT3DEquationQuadratic* distanceEquation = nullptr;
  return QNT3DConGenEq::PointPlaneDistance(equations, distanceEquation, point->CMGetEquationObject(),
                                           plane->CMGetEquationObject(), translationOnly, getOrient(0),
                                           static_cast<unsigned int>(k), dimension_.variable(), dimension_.value(),
                                           tolerances, normalise, 0.0) != 0;
}

bool QNT3DConPointPlaneDistance::useAuxPoint(unsigned int) const { return false; }

// The side is carried by the orientation and not by the sign of the variable, so a positive
// distance can still describe either side.
bool QNT3DConPointPlaneDistance::whiteBoxVariableIsPositive() const { return true; }
