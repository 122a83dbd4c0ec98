/*
 * Holds a point (argument 0) at a given distance from a cylinder (argument 1), measured either
 * from the surface or from the axis according to the measure mode of argument 1. For the surface,
 * an orientation tells whether the point is outside or inside; calcOrientations derives it from
 * the current position, and the discrepancy, the consistency test and the equations then read it.
 * CMGenEquations has separate forms for the axis distance, for a fixed radius and for a free
 * radius, and CMGetVarNum reserves unknowns by whether the radius is fixed.
 */
#include "constraints/QNT3DConPointCylinderDistance.h"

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

char const* QNT3DConPointCylinderDistance::_stype = "PointCylinderDistance";
int QNT3DConPointCylinderDistance::_nPtCylDistances = 0;

QNT3DConPointCylinderDistance::QNT3DConPointCylinderDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nPtCylDistances;
}

QNT3DConPointCylinderDistance::QNT3DConPointCylinderDistance(QNT3DConPointCylinderDistance const& other)
    : QNT3DConDimensional(other) {
  // Copies are counted here because the destructor does not distinguish them from objects built
  // with a value.
  ++_nPtCylDistances;
}

QNT3DConPointCylinderDistance::~QNT3DConPointCylinderDistance() { --_nPtCylDistances; }

char const* QNT3DConPointCylinderDistance::stype() const { return _stype; }

int QNT3DConPointCylinderDistance::nObjects() const { return _nPtCylDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointCylinderDistance::type() const { return CON_POINT_CYLINDER_DISTANCE; }

QNT3DGeomIntConstraint* QNT3DConPointCylinderDistance::cloneInt() const {
  return new QNT3DConPointCylinderDistance(*this);
}

bool QNT3DConPointCylinderDistance::supportsMeasureMode() const { return true; }

bool QNT3DConPointCylinderDistance::whiteBoxVariableIsPositive() const { return true; }

int QNT3DConPointCylinderDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointCylinderDistance::axis() const { return nullptr; }

void QNT3DConPointCylinderDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConPointCylinderDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointCylinderDistance::axisInt() const { return nullptr; }

namespace {

// In surface mode the dimension is added to or compared with the radius, while in centre mode it
// is the distance from the axis itself. With radius 5 and dimension 7, a point 7 from the axis
// satisfies centre mode, but outside in surface mode it must be 12 away.
constexpr QNTMeasureMode SURFACE_MODE = 1;
constexpr QNTMeasureMode CENTRE_MODE = 2;
// The fixed radius's generator takes at most this many unknowns; the help point is its first three.
constexpr unsigned int FIXED_RADIUS_UNKNOWNS = 27;
// w, a and s or t, then the foot on the axis and its line parameter.
constexpr unsigned int FREE_RADIUS_UNKNOWNS = 7;
// This counts the foot's three coordinates only. Its line parameter is the next unknown, which is
// why the free radius needs 3 + 3 + 1 = 7.
constexpr unsigned int FOOT_UNKNOWNS = 3;

}  // namespace

void QNT3DConPointCylinderDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (point == nullptr || cylinder == nullptr) return;
  // The help point is measured from the current position and radius, so it has to be computed
  // again after either changes. calcDiscrepancy compares its distance from the point with the
  // dimension.
  setHelpPoint(1, QNT3DConSurfaceDistance::cylinderPointTowards(point->point(), cylinder->point(), cylinder->vector(),
                                                                cylinder->radius(), tolerances.getLinearTolerance()));
}

bool QNT3DConPointCylinderDistance::calcOrientations(QNTOrientation& o0, QNTOrientation&,
                                                     QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  // Only orientation 1 is replaced, so a side that was already chosen survives later calls. A
  // missing argument leaves the orientation alone and still returns true.
  if (o0 != 1 || point == nullptr || cylinder == nullptr) return true;
  double const delta =
      QNT3DCalcPointLineDistance(point->point(), cylinder->point(), cylinder->vector()) - cylinder->radius();
  // Orientation 2 means outside and 3 inside. With radius 5, a point 7 from the axis gives delta =
  // 2 and orientation 2, and one at 3 gives -2 and orientation 3.
  o0 = delta > 0.0 ? 2 : 3;
  // This test must come after the sign test because it overrides it: within the tolerance of the
  // surface the side cannot be told, and 0 lets both sides compete in calcDiscrepancy.
  if (QNTFabs(delta) < tolerances.getLinearTolerance()) o0 = 0;
  return true;
}

double QNT3DConPointCylinderDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (point == nullptr || cylinder == nullptr) return 2.0;
  double const lt = tolerances.getLinearTolerance();
  double const R = cylinder->radius();
  double const d = dimension_.target();
  double const E = QNTFabs(QNT3DCalcPointLineDistance(point->point(), cylinder->point(), cylinder->vector()));
  QNTOrientation const o = getOrient(0);
  if (useHelpPoint(1)) {
    // With a help point two conditions must hold together: the help point is at the dimension from
    // the point, and the point is at the right distance from the axis. The larger error counts, so
    // neither can hide the other.
    double const a = QNTFabs(QNT3DCalcPointPointDistance(getHelpPoint(1), point->point()) - d) / lt;
    double const outside = QNTMax(a, QNTFabs(E - R - d) / lt);
    double const inside = QNTMax(a, QNTFabs(R - E - d) / lt);
    if (o == 1) return 2.0;
    if (o == 2) return outside;
    if (o == 3) return inside;
    // Any other orientation, such as 0, accepts whichever side fits better. With radius 5 and
    // dimension 2, axis distances of 7 and 3 both give no axis error.
    return QNTMin(outside, inside);
  }
  QNTMeasureMode const m = getMMode(1);
  if (m == 0 || m == CENTRE_MODE) {
    // A constant dimension below the tolerance is taken as exactly zero, matching CMGenEquations,
    // which then puts the point on the axis. A dimension with a variable keeps its value, since it
    // may still change.
    double const target = d < lt && !dimension_.hasVariable() ? 0.0 : d;
    return QNTFabs(E - target) / lt;
  }
  if (m != SURFACE_MODE) return 2.0;
  double const outside = QNTFabs(E - (d + R)) / lt;
  // The absolute value covers a dimension larger than the radius: with d = 7 and R = 5 the
  // expected distance from the axis is 2, where the far side of the surface is 7 away.
  double const inside = QNTFabs(E - QNTFabs(d - R)) / lt;
  if (o == 1) return 2.0;
  if (o == 2) return outside;
  if (o == 3) return inside;
  return QNTMin(inside, outside);
}

// A point inside a cylinder is never farther than the radius from its surface.
bool QNT3DConPointCylinderDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* cylinder = getArg(1);
  // The verdict needs both numbers to be constant, so a free radius or a dimension with a variable
  // is never reported. With a fixed radius of 5, an inside dimension of 6 is inconsistent, while
  // exactly 5 places the point on the axis.
  return cylinder != nullptr && getMMode(1) == SURFACE_MODE && cylinder->isRadiusFixed() && getOrient(0) == 3 &&
         !dimension_.hasVariable() && dimension_.value() > cylinder->radius() + tolerances.getLinearTolerance();
}

unsigned int QNT3DConPointCylinderDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConPointCylinderDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  if (point == nullptr || cylinder == nullptr || useHelpPoint(1)) return false;
  if (getOrient(0) != 0 && getMMode(1) == SURFACE_MODE) return false;
  double const D = dimension_.value() + cylinder->radius();
  return QNT3DConSurfaceDistance::PointLineDistance(data, *point, *cylinder, point->point(), point->vector(),
                                                    cylinder->point(), cylinder->vector(), D * D);
}

// Keeps the current distance from the axis.
bool QNT3DConPointCylinderDistance::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                   QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (point == nullptr || cylinder == nullptr || getMMode(1) == 4) return false;
  // The distance is measured before the move and the dimension's value is not read, so the method
  // also serves a dimension that is still variable.
  double const e = QNT3DCalcPointLineDistance(point->point(), cylinder->point(), cylinder->vector());
  return QNT3DConPointLineCoincidence::calcPointLineMove(*this, i, e, moved, other, tolerances);
}

unsigned int QNT3DConPointCylinderDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  QNT3DGeomObject const* cylinder = getArg(1);
  // A missing cylinder falls in with the fixed radius and so gets the larger reservation. The
  // measure mode plays no part, so centre mode receives the same count as surface mode.
  return cylinder == nullptr || cylinder->isRadiusFixed() ? FIXED_RADIUS_UNKNOWNS : FREE_RADIUS_UNKNOWNS;
}

bool QNT3DConPointCylinderDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                   QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* cylinder = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  if (point == nullptr || cylinder == nullptr || first < 0 || !dimension_.hasUnknown()) return false;
  QNT3DConGenEqObject const pointView = point->CMGetEquationObject();
  QNT3DConGenEqObject const cylinderView = cylinder->CMGetEquationObject();
  unsigned int counter = static_cast<unsigned int>(first);
  QNT3DEquationQuadratic* distanceEquation = nullptr;
  if (getMMode(1) == CENTRE_MODE) {
    // The foot occupies first to first + 2, so counter has to step past it before other unknowns
    // are numbered. With first = 10 the foot starts at 10 and counter is 13.
    counter += FOOT_UNKNOWNS;
    // At distance zero the point is its own foot on the axis, so the plain point-on-line equations
    // replace the distance equation. A dimension with a variable must keep the distance form even
    // when its present value is tiny.
    if (dimension_.value() < tolerances.getLinearTolerance() && !dimension_.hasVariable())
      return QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, pointView, cylinderView, counter,
                                                 tolerances, normalise) != 0;
    return QNT3DConGenEq::PointLineDistanceWithWBox(equations, distanceEquation, translationOnly, pointView,
                                                    cylinderView, QNT3DConGenEqObject::helpPoint(first), counter,
                                                    dimension_.value(), dimension_.variable(), tolerances,
                                                    normalise) != 0;
  }
  if (cylinder->isRadiusFixed())
    return QNT3DConGenEq::PointCylinderDistanceWWBox(equations, pointView, cylinderView, counter, dimension_.value(),
                                                     dimension_.variable(), getOrient(0), translationOnly, tolerances,
                                                     normalise) != 0;
  // With a free radius the distance from the axis becomes an unknown of its own, started at the
  // value measured now, so that the radius and the dimension can both vary.
  double const w0 = QNT3DCalcPointLineDistance(point->point(), cylinder->point(), cylinder->vector());
  unsigned int w = 0;
  if (!QNT3DConSurfaceDistance::FreeRadiusEquations(equations, *cylinder, dimension_, getOrient(0), w0, counter, w,
                                                    tolerances))
    return false;
  // The index w is filled in by FreeRadiusEquations, so W can be built only after that call
  // succeeds. W then links the relation between radius and dimension to the relation between point
  // and axis.
  QNT3DIntVariable const W(equations.getContextOptions(), w0, 0, w);
  // The foot is placed at counter as it stands after the free-radius equations, and its line
  // parameter follows at counter + 3. Building this view earlier could overlap it with their
  // unknowns.
  QNT3DConGenEqObject const foot = QNT3DConGenEqObject::helpPoint(counter);
  return QNT3DConGenEq::PointLineDistanceWithWBox(equations, distanceEquation, translationOnly, pointView, cylinderView,
                                                  foot, counter + FOOT_UNKNOWNS, cylinder->radius(), &W, tolerances,
                                                  normalise) != 0;
}
