/*
 * Makes a circle touch a plane at one point, with the circle's tangent there parallel to the plane
 * and, if an orientation is set, the centre on the named side. The discrepancy works from the
 * present geometry, while CMGenEquations brings in the contact as an unknown of its own, together
 * with the vectors needed to state the tangent. A stored help point stands for the contact:
 * isInconsistent, calcOrientations and calcDotProduct read from it which way the centre faces the
 * plane. The reduced model takes only the case without side and help point.
 */
#include "constraints/QNT3DConPlaneCircleTangency.h"

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

using namespace QNT3DConCircleSupport;

char const* QNT3DConPlaneCircleTangency::_stype = "PlaneCircleTangency";
// Counts live instances, so each constructor has to raise it once for the destructor's decrement.
int QNT3DConPlaneCircleTangency::_nPlCircTangency = 0;

namespace {

// Reserved from the first equation variable: the contact T, D = T - C, the tangent W = n × D,
// E = C - Q and the side's slack; the rest stays free.
constexpr unsigned int AUXILIARY_UNKNOWNS = 30;
// Offsets from the contact's first coordinate, three apart because each entry is a vector. The
// slack follows the last one at offset 12, so 13 of the reserved unknowns are in use at most.
constexpr unsigned int DIFFERENCE = 3;
constexpr unsigned int TANGENT = 6;
constexpr unsigned int CENTRE_OFFSET = 9;

// From the centre towards the circle's point nearest to the plane, taken from the directions and
// the centre's height over the plane alone: the difference of that point and the centre, two
// positions far from the origin, rounds off the direction of a small circle by more than the
// angular tolerance. Where the circle has no such point, the one the extreme-point helper takes.
Math3Vector contactDirection(Math3Point const& C, Math3Vector const& n, Math3Point const& Q, Math3Vector const& m,
                             double r) {
  // The first factor carries the side and the second is the normal's part in the circle's plane.
  // With Q at the origin, m = (0,0,1), C = (0,0,4) and n = (1,0,0), the result is -4 * (0,0,1),
  // straight down to the plane.
  Math3Vector const towards = ((Q - C) * m) * (m - (m * n) * n);
  // The product shrinks to zero when the circle is parallel to the plane or its centre lies in it;
  // no direction can be read from it then.
  if (towards.getNorm() >= QNT3DToleranceDelimiter) return towards;
  return QNT3DGetCircleClosestPointProjectionToPlane(C, n, Q, m, r) - C;
}

}  // namespace

QNT3DConPlaneCircleTangency::QNT3DConPlaneCircleTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options), dotProduct_(0.0) {
  ++_nPlCircTangency;
}

// dotProduct_ is copied along, so a clone keeps the value that calcDotProduct last stored.
QNT3DConPlaneCircleTangency::QNT3DConPlaneCircleTangency(QNT3DConPlaneCircleTangency const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other), dotProduct_(other.dotProduct_) {
  ++_nPlCircTangency;
}

QNT3DConPlaneCircleTangency::~QNT3DConPlaneCircleTangency() { --_nPlCircTangency; }

char const* QNT3DConPlaneCircleTangency::stype() const { return _stype; }

int QNT3DConPlaneCircleTangency::nObjects() const { return _nPlCircTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConPlaneCircleTangency::type() const { return CON_PLANE_CIRCLE_TANGENCY; }

double QNT3DConPlaneCircleTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (plane == nullptr || circle == nullptr) return 2.0;
  Math3Point const Q = plane->point(), C = circle->point();
  Math3Vector const m = plane->vector(), n = circle->vector();
  double const r = circle->radius();
  double result = QNT3DGetCirclePlaneExtremeDistance(C, n, Q, m, r, true, tolerances) / tolerances.getLinearTolerance();
  // The direction to the contact crossed with the axis is the tangent there, and a tangent
  // parallel to the plane is orthogonal to its normal. Only its direction matters, so
  // contactDirection need not return the radius as its length.
  result = QNTMax(result, QNT3DCalcDiscrepancy::Orthogonality(contactDirection(C, n, Q, m, r) ^ n, m, tolerances));
  return QNTMax(result, QNT3DCalcDiscrepancy::PointPlaneOrientation(C, Q, m, getOrient(1), tolerances));
}

// Compares the side asked for with the one that the help point implies. A centre above the plane
// has its contact below it, so with "+" a help point at height 3 over the centre contradicts the
// constraint, while one at -3 agrees. Differences within the linear tolerance are let through, and
// without exactly one help point nothing can be contradicted.
bool QNT3DConPlaneCircleTangency::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (plane == nullptr || circle == nullptr || getNbOfHelpPoints() != 1) return false;
  QNTOrientation const o = getOrient(1);
  if (o == NO_ORIENTATION || !useHelpPoint(1)) return false;
  double const h = (getHelpPoint(1) - circle->point()) * plane->vector();
  double const linTol = tolerances.getLinearTolerance();
  return (o == POSITIVE && h > linTol) || (o == NEGATIVE && h < -linTol);
}

bool QNT3DConPlaneCircleTangency::calcOrientations(QNTOrientation&, QNTOrientation& o1, QNT3DTolerances const&) {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (plane == nullptr || circle == nullptr) return false;
  QNTOrientation const o = getOrient(1);
  Math3Vector const m = plane->vector();
  if (o == UNDECIDED) {
    // A centre exactly in the plane counts as negative, so an undecided side always ends as one of
    // the two.
    o1 = (circle->point() - plane->point()) * m > 0.0 ? POSITIVE : NEGATIVE;
    return true;
  }
  if (o == NO_ORIENTATION && useHelpPoint(1)) {
    // The contact lies on the side of the centre that faces the plane.
    o1 = (getHelpPoint(1) - circle->point()) * m > 0.0 ? NEGATIVE : POSITIVE;
    return true;
  }
  // Nothing to decide: a side is already set, or none is wanted and no help point speaks for one.
  // o1 is left untouched.
  return false;
}

int QNT3DConPlaneCircleTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPlaneCircleTangency::axis() const { return nullptr; }

void QNT3DConPlaneCircleTangency::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPlaneCircleTangency::cloneInt() const {
  return new QNT3DConPlaneCircleTangency(*this);
}

void QNT3DConPlaneCircleTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPlaneCircleTangency::axisInt() const { return nullptr; }

unsigned int QNT3DConPlaneCircleTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConPlaneCircleTangency::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  // The single equation has no term for a side or for a given contact, so it is refused when
  // either is present.
  if (plane == nullptr || circle == nullptr || getOrient(1) != NO_ORIENTATION || getNbOfHelpPoints() != 0)
    return false;
  QNT3DDOFRRContext context;
  if (!QNT3DConCircleSupport::startLinear(context, data, *plane, *circle)) return false;
  // The radius travels in the distance slot of the context, next to the circle's centre and axis
  // as plane 2.
  context.setDist(circle->radius());
  context.setPlane1(plane->point(), plane->vector());
  context.setPlane2(circle->point(), circle->vector());
  data.setEvalProc(QNT3DDOFRREvalProc::PlaneCircleTangency);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

// No closed-form move keeps a circle on a plane.
bool QNT3DConPlaneCircleTangency::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                 QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConPlaneCircleTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return AUXILIARY_UNKNOWNS;
}

bool QNT3DConPlaneCircleTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                 QNT3DTolerances const& tolerances, bool normalise) {
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  if (k < 0 || plane == nullptr || circle == nullptr) return false;
  QNT3DConGenEqObject const N = plane->CMGetEquationObject();
  QNT3DConGenEqObject const C = circle->CMGetEquationObject();
  if (N.firstVarIdx() < 0 || C.firstVarIdx() < 0) return false;
  unsigned int const p = static_cast<unsigned int>(N.firstVarIdx());
  unsigned int const c = static_cast<unsigned int>(C.firstVarIdx());
  unsigned int const t = static_cast<unsigned int>(k);
  QNT3DConGenEqObject const T = QNT3DConGenEqObject::helpPoint(k);
  // The contact starts at the circle's point closest to the plane, so the solver sets out from the
  // place where the touch is expected.
  Math3Point const start = QNT3DGetCircleClosestPointProjectionToPlane(circle->point(), circle->vector(),
                                                                       plane->point(), plane->vector(),
                                                                       circle->radius());
  if (!QNT3DConCircleSupport::startHelpPoint(equations, k, start)) return false;
  if (QNT3DConGenEq::PointCircleCoincindence(equations, T, C, translationOnly, tolerances, normalise) == 0)
    return false;
  // Lying on the circle and in the plane is not yet touching: a circle of radius 5, upright with
  // its centre 3 above the plane, meets both conditions where it cuts through, 4 to either side.
  // The tangent equation below rules those points out.
  if (QNT3DConGenEq::PointPlaneCoincidence(equations, T, N, translationOnly, tolerances, normalise) == nullptr)
    return false;
  // D runs from the centre to the contact and must be defined before the cross product that reads
  // it; W in turn comes before the orthogonality.
  if (QNT3DConGenEq::PointPointDifference(equations, c, t, t + DIFFERENCE, tolerances, normalise) == 0) return false;
  if (QNT3DConGenEq::VectorVectorCrossProduct(equations, c + 3, t + DIFFERENCE, t + TANGENT, translationOnly, false,
                                              false, tolerances, normalise) == 0)
    return false;
  if (QNT3DConGenEq::VectorVectorOrthogonality(equations, t + TANGENT, p + 3, false, translationOnly, tolerances,
                                               normalise) == 0)
    return false;
  QNTOrientation const o = getOrient(1);
  if (o == NO_ORIENTATION) return true;
  // The centre on its side: (C - Q)·m = ±l².
  unsigned int counter = t + CENTRE_OFFSET + 3;
  if (QNT3DConGenEq::PointPointDifference(equations, p, c, t + CENTRE_OFFSET, tolerances, normalise) == 0)
    return false;
  // A square cannot be negative, so the slack l holds the centre on its side: a centre 4 above the
  // plane has l = 2, and one below has no real l for "+". This must stay the last equation
  // written, as the fixing that follows addresses it by its place at the end.
  if (QNT3DConGenEq::VectorVectorAngleSharpness(equations, t + CENTRE_OFFSET, p + 3, counter, o == POSITIVE) == 0)
    return false;
  // Directions are constants of the translation-only model, here too.
  if (translationOnly)
    QNT3DConGenEq::FixVector(equations, static_cast<unsigned int>(equations.getNumberOfEqs() - 1), 1, p + 3);
  return true;
}

bool QNT3DConPlaneCircleTangency::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConPlaneCircleTangency::calcDotProduct(QNT3DTolerances const&) {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  // On failure dotProduct_ keeps its former value, so the result has to be checked before it is
  // used.
  if (plane == nullptr || circle == nullptr || !useHelpPoint(1)) return false;
  Math3Vector const m = plane->vector(), n = circle->vector();
  // Equals (m - (m·n)n)·(H - C) for a unit n: positive when the help point lies on the side of the
  // centre to which the plane's normal points. With m = (0,0,1), n = (1,0,0) and H - C = (0,0,-2)
  // the inner product is (-2,0,0) and the value -2.
  dotProduct_ = n * ((m ^ n) ^ (getHelpPoint(1) - circle->point()));
  return true;
}
