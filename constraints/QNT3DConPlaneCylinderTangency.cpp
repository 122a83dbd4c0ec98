/*
 * Makes a cylinder touch a plane by keeping its axis parallel to the plane and one radius away
 * from it. A help point on the cylinder can mark the contact; calcHelpParam places it from the
 * current position. Whether that point is in use decides the path: without it the axis-to-plane
 * distance says everything, with it CMGenEquations ties the point to the cylinder and to the
 * plane, and DOFRRGenEquations declines. CMGetVarNum follows the same switch, so the two have to
 * be changed together.
 */
#include "constraints/QNT3DConPlaneCylinderTangency.h"

#include <cmath>

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DSphereCylinderHelpPoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRRGenEq.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "constraints/QNT3DConDOFRREquations.h"
#include "constraints/QNT3DConGenEqSupport.h"

char const* QNT3DConPlaneCylinderTangency::_stype = "PlaneCylinderTangency";
// Raised by both constructors and lowered by the destructor, so it gives the number of live
// objects.
int QNT3DConPlaneCylinderTangency::_nPlCylTangency = 0;

QNT3DConPlaneCylinderTangency::QNT3DConPlaneCylinderTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nPlCylTangency;
}

QNT3DConPlaneCylinderTangency::QNT3DConPlaneCylinderTangency(QNT3DConPlaneCylinderTangency const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  ++_nPlCylTangency;
}

QNT3DConPlaneCylinderTangency::~QNT3DConPlaneCylinderTangency() { --_nPlCylTangency; }

char const* QNT3DConPlaneCylinderTangency::stype() const { return _stype; }

int QNT3DConPlaneCylinderTangency::nObjects() const { return _nPlCylTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConPlaneCylinderTangency::type() const { return CON_PLANE_CYLINDER_TANGENCY; }

QNT3DGeomIntConstraint* QNT3DConPlaneCylinderTangency::cloneInt() const {
  return new QNT3DConPlaneCylinderTangency(*this);
}

// A tangency of this kind has no axis object to offer, so the setters do nothing and the getters
// report none.
int QNT3DConPlaneCylinderTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPlaneCylinderTangency::axis() const { return nullptr; }

void QNT3DConPlaneCylinderTangency::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConPlaneCylinderTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPlaneCylinderTangency::axisInt() const { return nullptr; }

namespace {

// With a help point the unknowns are its three coordinates.
constexpr unsigned int HELP_UNKNOWNS = 3;
constexpr unsigned int PLAIN_UNKNOWNS = 2;

}  // namespace

// Goes from the axis point towards its projection on the plane and stops one radius out. For the
// plane z = 0, an axis point (0, 0, 4) and R = 5 the direction is (0, 0, -1) and the help point
// (0, 0, -1), which reaches the plane only once the cylinder is tangent. With a missing argument
// or a vector shorter than the linear tolerance the old help point stays.
void QNT3DConPlaneCylinderTangency::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (plane == nullptr || cylinder == nullptr) return;
  double const lt = tolerances.getLinearTolerance();
  Math3Vector const n = plane->vector(), u = cylinder->vector();
  if (n.getNorm() < lt || u.getNorm() < lt) return;
  Math3Point const A = cylinder->point();
  Math3Point const F = QNT3DGetPointProjectionToPlane(A, plane->point(), n);
  // When the axis point already lies in the plane, F - A has no direction; u ^ n, at right angles
  // to the axis, takes its place.
  Math3Vector const v = QNT3DConSurfaceDistance::directionOr(F - A, u ^ n, lt);
  setHelpPoint(1, A + cylinder->radius() * v);
}

// Gives the larger of the angle and distance errors in units of their tolerances, so up to 1
// counts as met. A missing argument gives 2.0, a zero direction QNTDoubleMax.
double QNT3DConPlaneCylinderTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (plane == nullptr || cylinder == nullptr) return 2.0;
  Math3Vector const n = plane->vector(), u = cylinder->vector();
  if (tolerances.vectorIsZero(n) || tolerances.vectorIsZero(u)) return QNTDoubleMax;
  double const lt = tolerances.getLinearTolerance(), at = tolerances.getAngularTolerance();
  double angle = QNT3DCalcAngle(u, n, at);
  QNT3DRefineAngle(angle, at);
  // The axis is parallel to the plane when it stands at a right angle to the normal, so the error
  // is the gap to a quarter turn.
  double const a = QNTFabs(QNTFabs(angle) - M_PI / 2) / at;
  double const e = QNT3DCalcLinePlaneDistance(cylinder->point(), u, plane->point(), n, tolerances);
  // QNTDoubleMax marks a distance that could not be worked out and has to be caught before the
  // radius is taken off it.
  if (e == QNTDoubleMax) return QNTDoubleMax;
  double const R = cylinder->radius();
  // b1 is the error for the axis on the positive side, b2 for the negative. With R = 5 and e = -5,
  // b2 is 0 and b1 is 10 divided by the tolerance, so side 3 holds and side 2 does not.
  double const b1 = QNTFabs(e - R) / lt, b2 = QNTFabs(e + R) / lt;
  QNTOrientation const o1 = getOrient(1);
  if (o1 == 2) return QNTMax(b1, a);
  if (o1 == 3) return QNTMax(b2, a);
  double result = QNTMax(QNTMin(b1, b2), a);
  // Reached only when no side is set, as codes 2 and 3 have returned above: the help point then
  // has to lie in the plane too.
  if (useHelpPoint(1))
    result = QNTMax(result, QNTFabs(QNT3DCalcPointPlaneDistance(getHelpPoint(1), plane->point(), n, lt)) / lt);
  return result;
}

// No combination of codes is ruled out in advance.
bool QNT3DConPlaneCylinderTangency::isInconsistent(QNT3DTolerances const&) const { return false; }

unsigned int QNT3DConPlaneCylinderTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 2; }

// Adds the direction equation and then the distance equation, matching the count of 2 above. A
// help point in use makes it decline, as neither equation would hold that point.
bool QNT3DConPlaneCylinderTangency::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  if (plane == nullptr || cylinder == nullptr || useHelpPoint(1)) return false;
  if (!QNT3DConDOFRREquations::Angle(data, *cylinder, *plane, cylinder->vector(), plane->vector(), 0.0)) return false;
  double dist = cylinder->radius();
  QNTOrientation const o0 = getOrient(0);
  // When the code names no side, the present one decides: R = 5 and h = -4 give a distance of -5,
  // so the cylinder is not sent through the plane to the other side.
  double const h = (cylinder->point() - plane->point()) * plane->vector();
  if (o0 == 3 || (o0 != 2 && h < 0.0)) dist = -dist;
  return QNT3DConSurfaceDistance::LinePlaneDistance(data, *cylinder, *plane, cylinder->point(), cylinder->vector(),
                                                    plane->point(), plane->vector(), dist);
}

// Argument i has moved and the other one has to follow, with the radius as the distance to keep.
// An index above 1 names no argument and is refused.
bool QNT3DConPlaneCylinderTangency::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                   QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (plane == nullptr || cylinder == nullptr || moved == nullptr || i > 1) return false;
  // The move names the line (the axis) 0 and the plane 1.
  int const dragged = i == 0 ? 1 : 0;
  return QNT3DCalcMUC::LinePlaneDistance(dragged, cylinder->point(), cylinder->vector(), plane->point(),
                                         plane->vector(), cylinder->radius(), *moved, other, tolerances);
}

unsigned int QNT3DConPlaneCylinderTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return useHelpPoint(1) ? HELP_UNKNOWNS : PLAIN_UNKNOWNS;
}

// Adds the equations for either path and returns false as soon as one step fails, possibly after
// earlier steps have added theirs. A radius of zero or less is refused, as no tangency can be
// built on it.
bool QNT3DConPlaneCylinderTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                   QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  if (plane == nullptr || cylinder == nullptr || cylinder->radius() <= 0.0 || first < 0) return false;
  QNT3DConGenEqObject const planeView = plane->CMGetEquationObject();
  QNT3DConGenEqObject const cylinderView = cylinder->CMGetEquationObject();
  double const R = cylinder->radius();
  QNTOrientation const o1 = getOrient(1);
  unsigned int counter = static_cast<unsigned int>(first);
  if (!useHelpPoint(1))
    return QNT3DConGenEq::LinePlaneDistance(equations, cylinderView, planeView, counter, o1, R, nullptr,
                                            translationOnly, tolerances, normalise, 0.0) != 0;
  if (planeView.firstVarIdx() < 0 || cylinderView.firstVarIdx() < 0) return false;
  unsigned int const n = static_cast<unsigned int>(planeView.vectorVarIdx());
  unsigned int const u = static_cast<unsigned int>(cylinderView.vectorVarIdx());
  if (!translationOnly) {
    if (QNT3DConGenEq::VectorVectorOrthogonality(equations, n, u, 0, 0, tolerances, normalise) == 0) return false;
  } else {
    // A translation cannot turn the axis, so no equation could mend a wrong angle: the directions
    // must already be at right angles within the tolerance, or the method gives up.
    double angle = QNT3DCalcAngle(plane->vector(), cylinder->vector(), tolerances.getAngularTolerance());
    QNT3DRefineAngle(angle, tolerances.getAngularTolerance());
    if (QNTFabs(QNTFabs(angle) - M_PI / 2) > tolerances.getAngularTolerance()) return false;
  }
  // The refinement works on a copy, which only supplies the start position; the stored help point
  // is not written.
  Math3Point H0 = getHelpPoint(1);
  QNT3DRefineHelpPointsForPlaneCylinder(plane->point(), plane->vector(), cylinder->point(), cylinder->vector(), R, H0,
                                        tolerances);
  if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *cylinder, first, translationOnly, H0, tolerances, normalise))
    return false;
  QNT3DEquationQuadratic* out = nullptr;
  // A distance of 0 puts the help point in the plane.
  if (QNT3DConGenEq::PointPlaneDistance(equations, out, QNT3DConGenEqObject::helpPoint(first), planeView,
                                        translationOnly, 2, counter, nullptr, 0.0, tolerances, normalise, 0.0) == 0)
    return false;
  // With a side set, the axis point is also held one radius from the plane on that side; without
  // one no such equation is added.
  if (o1 == 0) return true;
  return QNT3DConGenEq::PointPlaneDistance(equations, out, cylinderView, planeView, translationOnly, o1, counter,
                                           nullptr, R, tolerances, normalise, 0.0) != 0;
}
