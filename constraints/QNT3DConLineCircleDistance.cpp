/*
 * Measures and solves the distance between a line and a circle, where the circle's measure mode
 * decides what on the circle the distance goes to. calcDiscrepancy works from the current
 * geometry, while CMGenEquations writes cartesian equations; both test the mode in the same order,
 * so a mode added to one has to be added to the other. The equations use the block of unknowns
 * that starts at getEquationFirstVarIdx, and CMGetVarNum has to reserve enough for the generator
 * that the mode selects. A help point can be measured but never solved for.
 */
#include "constraints/QNT3DConLineCircleDistance.h"

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCircleCylinderDistance.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

using namespace QNT3DConCircleSupport;

char const* QNT3DConLineCircleDistance::_stype = "LineCircleDistance";
int QNT3DConLineCircleDistance::_nLnCircDistances = 0;

namespace {

// Reserved unknowns: to the axis or the centre, the feet of the lines' distance; to the curve,
// the minimal distance's feet, its segment and its stationarity.
constexpr unsigned int AXIS_UNKNOWNS = 14;
constexpr unsigned int CURVE_UNKNOWNS = 50;
// In centre mode the foot on the line takes the first three reserved unknowns and the generator's
// own unknowns follow it, which leaves 11 of the 14.
constexpr unsigned int FOOT_POINT_UNKNOWNS = 3;

}  // namespace

QNT3DConLineCircleDistance::QNT3DConLineCircleDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nLnCircDistances;
}

// A copy counts as an instance of its own, because the destructor takes one off for it too;
// cloneInt depends on this.
QNT3DConLineCircleDistance::QNT3DConLineCircleDistance(QNT3DConLineCircleDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nLnCircDistances;
}

QNT3DConLineCircleDistance::~QNT3DConLineCircleDistance() { --_nLnCircDistances; }

char const* QNT3DConLineCircleDistance::stype() const { return _stype; }

int QNT3DConLineCircleDistance::nObjects() const { return _nLnCircDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConLineCircleDistance::type() const { return CON_LINE_CIRCLE_DISTANCE; }

// The result is the error in units of the linear tolerance: target 10, measured 10.0005 and
// tolerance 0.001 give 0.5. The fixed 2.0 lies above one tolerance, so a case that cannot be
// measured does not pass for a satisfied one.
double QNT3DConLineCircleDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (line == nullptr || circle == nullptr) return 2.0;
  Math3Point const A = line->point(), C = circle->point();
  Math3Vector const u = line->vector(), n = circle->vector();
  double const linTol = tolerances.getLinearTolerance(), d = dimension_.target();
  QNTMeasureMode const mode = getMMode(1);
  // Both are taken as endless lines here, so the circle's radius plays no part.
  if (measuresAxis(mode)) return QNTFabs(QNT3DCalcLineLineDistance(A, u, C, n, tolerances) - d) / linTol;
  if (mode == MEASURE_CENTRE) return QNTFabs(QNT3DCalcPointLineDistance(C, A, u) - d) / linTol;
  // Leaves before the curve calculation, since help point mode has nothing to measure without a
  // help point.
  if (mode != MEASURE_CURVE && !useHelpPoint(1)) return 2.0;
  Math3Point nearPoint, farPoint;
  // The line goes in as a cylinder of radius 0.0, which makes the result the distance to the line
  // itself. The two points are outputs the call requires and are not read afterwards.
  double const D =
      QNT3DCalcCircleCylinderDistance(C, n, circle->radius(), A, u, 0.0, nearPoint, farPoint, tolerances);
  if (D > 0.5 * QNTDoubleMax) return 2.0;
  if (mode == MEASURE_CURVE) return QNTFabs(D - d) / linTol;
  double const h = QNT3DCalcPointLineDistance(getHelpPoint(1), A, u);
  // The help point has to sit at the minimal distance before it is compared with the target. With
  // D = 5, h = 5.2 and tolerance 0.001 the answer is 2.0 even when the target is 5.2.
  if (QNTFabs(h - D) >= linTol) return 2.0;
  return QNTFabs(h - d) / linTol;
}

// A line can be put at any distance from a circle.
bool QNT3DConLineCircleDistance::isInconsistent(QNT3DTolerances const&) const { return false; }

bool QNT3DConLineCircleDistance::supportsMeasureMode() const { return true; }

// The distance has no axis of its own: the queries answer -1 or null and the setters ignore what
// they get.
int QNT3DConLineCircleDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConLineCircleDistance::axis() const { return nullptr; }

void QNT3DConLineCircleDistance::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConLineCircleDistance::cloneInt() const { return new QNT3DConLineCircleDistance(*this); }

void QNT3DConLineCircleDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConLineCircleDistance::axisInt() const { return nullptr; }

void QNT3DConLineCircleDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* line = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (line == nullptr || circle == nullptr || !useHelpPoint(1)) return;
  setHelpPoint(1, pointTowards(circle->point(), circle->vector(), circle->radius(), line->point(),
                               tolerances.getLinearTolerance(), 0.0));
}

// Counts as one equation, since a distance is a single scalar condition, although
// DOFRRGenEquations makes none.
unsigned int QNT3DConLineCircleDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

// The reduced model has no equation for it: the models with cartesian equations solve it.
bool QNT3DConLineCircleDistance::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

// Offers no direct move: it returns false and leaves the parameter and the transformation
// untouched.
bool QNT3DConLineCircleDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

// The mode tests must group the cases as CMGenEquations does, or a generator could run past its
// reserved block. Translation-only models reserve the same number.
unsigned int QNT3DConLineCircleDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  QNTMeasureMode const mode = getMMode(1);
  return measuresAxis(mode) || mode == MEASURE_CENTRE ? AXIS_UNKNOWNS : CURVE_UNKNOWNS;
}

bool QNT3DConLineCircleDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                QNT3DTolerances const& tolerances, bool normalise) {
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* line = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  // A negative index means no block of unknowns was assigned. It is refused before the cast to
  // unsigned, which would turn -1 into a huge index.
  if (k < 0 || line == nullptr || circle == nullptr || !dimension_.hasUnknown()) return false;
  QNTMeasureMode const mode = getMMode(1);
  // The equations cannot measure at a help point.
  if (useHelpPoint(1) || mode == MEASURE_HELP) return false;
  // A free radius must have an unknown of its own; this is required in each mode, also where the
  // distance goes to the axis or the centre.
  if (!circle->isRadiusFixed() && circle->getEquationFirstParIdx() < 0) return false;
  QNT3DConGenEqObject const L = line->CMGetEquationObject();
  QNT3DConGenEqObject const C = circle->CMGetEquationObject();
  if (L.firstVarIdx() < 0 || C.firstVarIdx() < 0) return false;
  unsigned int counter = static_cast<unsigned int>(k);
  double const d = dimension_.value();
  QNT3DIntVariable const* w = dimension_.variable();
  if (measuresAxis(mode))
    return QNT3DConGenEq::LineLineDistance(equations, L, C, counter, w, d, translationOnly, tolerances, normalise,
                                           0.0) != 0;
  // The circle's view comes before the line's because its centre is the point of this
  // point-to-line distance. The equation pointer is only an output the generator asks for.
  if (mode == MEASURE_CENTRE) {
    QNT3DEquationQuadratic* distanceEquation = nullptr;
    return QNT3DConGenEq::PointLineDistanceWithWBox(equations, distanceEquation, translationOnly, C, L,
                                                    QNT3DConGenEqObject::helpPoint(k), counter + FOOT_POINT_UNKNOWNS,
                                                    d, w, tolerances, normalise) != 0;
  }
  if (mode == MEASURE_CURVE)
    return QNT3DConGenEq::LineCircleMinimalDistance(equations, L, C, counter, w, d, translationOnly, tolerances,
                                                    normalise) != 0;
  return false;
}

bool QNT3DConLineCircleDistance::useAuxPoint(unsigned int) const { return false; }

// A distance carries no sign, so its variable can be kept positive.
bool QNT3DConLineCircleDistance::whiteBoxVariableIsPositive() const { return true; }
