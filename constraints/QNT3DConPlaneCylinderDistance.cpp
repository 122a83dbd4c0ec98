/*
 * Keeps a cylinder's axis parallel to a plane and at a set distance from it, measured to the axis
 * or to the surface. Most methods work on h, the signed height of the axis point along the plane's
 * normal; measuring to the surface shifts the wanted height by the radius. Side codes are 2 for
 * the positive side, 3 for the negative, 0 for none and 1 for undecided. calcOrientations replaces
 * the undecided codes and has to come before calcDiscrepancy and CMGenEquations, which turn an
 * undecided cylinder side down. CMGetVarNum sizes the block of unknowns that CMGenEquations
 * numbers from its first index.
 */
#include "constraints/QNT3DConPlaneCylinderDistance.h"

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

char const* QNT3DConPlaneCylinderDistance::_stype = "PlaneCylinderDistance";
// Count of live objects: both constructors raise it and the destructor lowers it, so a further
// constructor has to raise it too or nObjects drifts.
int QNT3DConPlaneCylinderDistance::_nPlCylDistances = 0;

QNT3DConPlaneCylinderDistance::QNT3DConPlaneCylinderDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nPlCylDistances;
}

QNT3DConPlaneCylinderDistance::QNT3DConPlaneCylinderDistance(QNT3DConPlaneCylinderDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nPlCylDistances;
}

QNT3DConPlaneCylinderDistance::~QNT3DConPlaneCylinderDistance() { --_nPlCylDistances; }

char const* QNT3DConPlaneCylinderDistance::stype() const { return _stype; }

int QNT3DConPlaneCylinderDistance::nObjects() const { return _nPlCylDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConPlaneCylinderDistance::type() const { return CON_PLANE_CYLINDER_DISTANCE; }

QNT3DGeomIntConstraint* QNT3DConPlaneCylinderDistance::cloneInt() const {
  return new QNT3DConPlaneCylinderDistance(*this);
}

bool QNT3DConPlaneCylinderDistance::supportsMeasureMode() const { return true; }

bool QNT3DConPlaneCylinderDistance::whiteBoxVariableIsPositive() const { return true; }

// This constraint has no axis object: the index is -1, the getters give null and the setters
// ignore their argument.
int QNT3DConPlaneCylinderDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPlaneCylinderDistance::axis() const { return nullptr; }

void QNT3DConPlaneCylinderDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConPlaneCylinderDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPlaneCylinderDistance::axisInt() const { return nullptr; }

bool QNT3DConPlaneCylinderDistance::useAuxPoint(unsigned int) const { return false; }

namespace {

// Mode 0 is treated like the axis mode by measuresAxis; a mode outside 0, 1 and 2 makes
// calcDiscrepancy answer 2.0.
constexpr QNTMeasureMode SURFACE_MODE = 1;
constexpr QNTMeasureMode CENTRE_MODE = 2;
// The side's slack; a free radius adds w, a and t.
constexpr unsigned int FIXED_RADIUS_UNKNOWNS = 1;
constexpr unsigned int FREE_RADIUS_UNKNOWNS = 4;
// |n.u| from which the axis counts as crossing the plane at a right angle.
constexpr double RIGHT_ANGLE_SINE = 0.9999999999;

bool measuresAxis(QNTMeasureMode m) { return m == 0 || m == CENTRE_MODE; }
// Codes 0 and 1 name no side, so they pass through unchanged.
QNTOrientation reversed(QNTOrientation o) { return o == 2 ? 3 : o == 3 ? 2 : o; }

// The signed distance of the axis point from the plane.
double axisHeight(QNT3DGeomObject const& plane, QNT3DGeomObject const& cylinder) {
  return (cylinder.point() - plane.point()) * plane.vector();
}

}  // namespace

// Orientation 3 of the plane means that it cuts the cylinder, where the nearer surface is R - |h|
// away and so never farther than R. With R = 5 a fixed distance of 7 cannot be met, while 5 just
// can, with the axis in the plane. A variable distance is not judged, as its value may still
// change.
bool QNT3DConPlaneCylinderDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* cylinder = getArg(1);
  if (cylinder == nullptr) return true;
  return !dimension_.hasVariable() && !measuresAxis(getMMode(1)) && getOrient(0) == 3 &&
         dimension_.value() > cylinder->radius() + tolerances.getLinearTolerance();
}

// Returns at once when nothing is open. Otherwise both codes are worked out from the current
// position, but only open ones are written: o1 when it is 1, o0 when it is 0 or 1 and the distance
// runs to the surface. An axis that is not parallel to the plane gives the defaults, 3 for o0 and
// 0 for o1.
bool QNT3DConPlaneCylinderDistance::calcOrientations(QNTOrientation& o0, QNTOrientation& o1,
                                                     QNT3DTolerances const& tolerances) {
  bool const axisMode = measuresAxis(getMMode(1));
  if (o1 != 1 && (axisMode || (o0 != 0 && o0 != 1))) return true;
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (plane == nullptr || cylinder == nullptr) return false;
  double const lt = tolerances.getLinearTolerance(), at = tolerances.getAngularTolerance();
  Math3Vector n = plane->vector(), u = cylinder->vector();
  n.normalize(lt);
  u.normalize(lt);
  // The sine stops growing at a right angle, so a tolerance that wide is taken as parallel without
  // the comparison.
  bool const parallel = at >= M_PI / 2 || QNTFabs(n * u) < std::sin(at);
  double const h = (cylinder->point() - plane->point()) * n;
  double const R = cylinder->radius();
  QNTOrientation s0 = 3, s1 = 0;
  if (parallel && !axisMode) {
    // The side is that of the nearer surface point, not of the axis. With R = 5 and h = -3 the
    // surface reaches from -8 to 2, so the nearer point lies at 2 and the side is 2, although the
    // axis is on the negative side.
    s1 = R < h || (-R < h && h < 0.0) ? 2 : 3;
    // On these borders the side could flip with rounding: the surface touches the plane, or the
    // axis lies in it and both surfaces are equally far.
    if (QNTFabs(QNTFabs(h) - R) < lt || QNTFabs(h) < lt / 2) s1 = 0;
    s0 = QNTFabs(h) >= R ? 2 : 3;
  } else if (parallel) {
    s1 = h > 0.0 ? 2 : 3;
    if (QNTFabs(h) < lt) s1 = 0;
  }
  if (!axisMode && (o0 == 0 || o0 == 1)) o0 = s0;
  if (o1 == 1) o1 = s1;
  return true;
}

// The result is the larger of the angle error and the distance error, each divided by its
// tolerance, so up to 1 counts as met. The fixed 2.0 therefore reads as not met, for missing
// arguments as for undecided codes.
double QNT3DConPlaneCylinderDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  QNTMeasureMode const m = getMMode(1);
  QNTOrientation o0 = getOrient(0);
  QNTOrientation const o1 = getOrient(1);
  bool const surface = m == SURFACE_MODE;
  if ((!measuresAxis(m) && !surface) || o1 == 1 || (surface && o0 == 1)) return 2.0;
  if (plane == nullptr || cylinder == nullptr) return 2.0;
  double const lt = tolerances.getLinearTolerance(), at = tolerances.getAngularTolerance();
  Math3Vector n = plane->vector(), u = cylinder->vector();
  n.normalize(lt);
  u.normalize(lt);
  double const sine = QNTFabs(n * u);
  // Rounding can push the product of two unit vectors slightly above 1, where asin has no real
  // result, so values next to 1 are set to a right angle directly.
  double const angle = sine >= RIGHT_ANGLE_SINE ? M_PI / 2 : std::asin(sine);
  double const A1 = angle / at;
  double const h = (cylinder->point() - plane->point()) * n;
  double const d = dimension_.target();
  double const R = cylinder->radius();
  double D = QNTDoubleMax;
  if (!surface) {
    double const p = QNTFabs(h - d) / lt, q = QNTFabs(h + d) / lt;
    D = o1 == 2 ? p : o1 == 3 ? q : QNTMin(p, q);
    return QNTMax(A1, D);
  }
  // A plane cutting the cylinder is at most R from the nearer surface, so a larger distance leaves
  // only the outside case.
  if (R < d) {
    if (o0 == 3) return 2.0;
    if (o0 == 0) o0 = 2;
  }
  // The four heights that satisfy the distance. With R = 5 and d = 2 they are h = 7 for e1, -7 for
  // e2, -3 for e3 and 3 for e4; the codes pick which of them compete, and the smallest error wins.
  double const e1 = QNTFabs(h - d - R) / lt, e2 = QNTFabs(h + d + R) / lt;
  double const e3 = QNTFabs(h - d + R) / lt, e4 = QNTFabs(h + d - R) / lt;
  bool const near = o0 == 2 || o0 == 0, far = o0 == 3 || o0 == 0;
  if (o1 == 2 || o1 == 0) {
    if (near) D = QNTMin(D, e1);
    if (far) D = QNTMin(D, e3);
  }
  if (o1 == 3 || o1 == 0) {
    if (near) D = QNTMin(D, e2);
    if (far) D = QNTMin(D, e4);
  }
  return QNTMax(A1, D);
}

// One equation for the direction and one for the distance, the two that DOFRRGenEquations adds.
unsigned int QNT3DConPlaneCylinderDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 2; }

bool QNT3DConPlaneCylinderDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  if (plane == nullptr || cylinder == nullptr) return false;
  if (!QNT3DConDOFRREquations::Angle(data, *cylinder, *plane, cylinder->vector(), plane->vector(), 0.0)) return false;
  QNTMeasureMode const m = getMMode(1);
  // Measured to the surface, the axis stands a radius farther out: distance 2 and radius 5 put it
  // at 7.
  double dist = measuresAxis(m) ? dimension_.value() : dimension_.value() + cylinder->radius();
  QNTOrientation const o0 = getOrient(0);
  if (m == SURFACE_MODE && (o0 == 3 || (o0 != 2 && axisHeight(*plane, *cylinder) < 0.0))) dist = -dist;
  return QNT3DConSurfaceDistance::LinePlaneDistance(data, *cylinder, *plane, cylinder->point(), cylinder->vector(),
                                                    plane->point(), plane->vector(), dist);
}

// Offers no direct move for this pair, whatever the input.
bool QNT3DConPlaneCylinderDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                   QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

// Depends on the radius alone and not on the measure mode; a missing cylinder counts as one with a
// fixed radius.
unsigned int QNT3DConPlaneCylinderDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  QNT3DGeomObject const* cylinder = getArg(1);
  return cylinder == nullptr || cylinder->isRadiusFixed() ? FIXED_RADIUS_UNKNOWNS : FREE_RADIUS_UNKNOWNS;
}

// Adds the equations with the unknowns numbered from the first index. It fails before adding any
// when an argument, the index or the dimension's unknown is missing, or when a side is undecided;
// measuring to the surface also needs o0 to be 2 or 3, as it gives the radius its sign.
bool QNT3DConPlaneCylinderDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                   QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  QNTOrientation o1 = getOrient(1);
  if (plane == nullptr || cylinder == nullptr || o1 == 1 || first < 0 || !dimension_.hasUnknown()) return false;
  QNTMeasureMode const m = getMMode(1);
  QNTOrientation const o0 = getOrient(0);
  double s = 0.0;
  if (m == SURFACE_MODE) {
    if (o0 != 2 && o0 != 3) return false;
    s = o0 == 2 ? 1.0 : -1.0;
    // Measured to the far side, the axis lies across the plane from the surface point.
    if (o0 == 3 && !dimension_.hasVariable()) o1 = reversed(o1);
  }
  QNT3DConGenEqObject const planeView = plane->CMGetEquationObject();
  QNT3DConGenEqObject const cylinderView = cylinder->CMGetEquationObject();
  unsigned int counter = static_cast<unsigned int>(first);
  double const value = dimension_.value();
  double const R = cylinder->radius();
  // Here the radius is a plain number, or plays no part because s is 0 when measuring to the axis.
  // With value 2, R = 5 and o0 = 3 the axis distance is |2 - 5| = 3.
  if (cylinder->isRadiusFixed() || m != SURFACE_MODE)
    return QNT3DConGenEq::LinePlaneDistance(equations, cylinderView, planeView, counter, o1, QNTFabs(value + s * R),
                                            dimension_.variable(), translationOnly, tolerances, normalise, s * R) != 0;
  // With a free radius the axis distance becomes an unknown itself, started at its present value
  // w0. FreeRadiusEquations has to come first, because W is built on the index w that it is given
  // to fill.
  double const w0 =
      QNT3DCalcLinePlaneDistance(cylinder->point(), cylinder->vector(), plane->point(), plane->vector(), tolerances);
  unsigned int w = 0;
  if (!QNT3DConSurfaceDistance::FreeRadiusEquations(equations, *cylinder, dimension_, o0, w0, counter, w, tolerances))
    return false;
  QNT3DIntVariable const W(equations.getContextOptions(), w0, 0, w);
  return QNT3DConGenEq::LinePlaneDistance(equations, cylinderView, planeView, counter, o1, value, &W, translationOnly,
                                          tolerances, normalise, 0.0) != 0;
}
