/*
 * Holds two circles at a distance, where each circle is measured at its curve, its axis line or
 * its centre. The pair of measure modes, read through mode(), selects the branch in
 * calcDiscrepancy, CMGetVarNum and CMGenEquations, so a change to one pair has to be carried
 * through all three. CMGetVarNum says how many unknowns to reserve, and CMGenEquations lays out
 * nearest points, differences and projection unknowns in them from getEquationFirstVarIdx on.
 * After a circle-to-circle solve the two nearest points come back as aux points, which
 * calcDiscrepancy prefers to a fresh search.
 */
#include "constraints/QNT3DConCircleCircleDistance.h"

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCircleCylinderDistance.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DExtremePoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DIntVariable.h"

using namespace QNT3DConCircleSupport;

char const* QNT3DConCircleCircleDistance::_stype = "CircleCircleDistance";
int QNT3DConCircleCircleDistance::_nCircCircDistances = 0;

namespace {

// Three coordinates for each nearest point make six unknowns, so the sums below come to 45, 56 and
// 16.
constexpr unsigned int AUX_POINTS = 2;
constexpr unsigned int AUX_UNKNOWNS = 3 * AUX_POINTS;
// Reserved unknowns by pair: circle to circle, axis to circle, axis to axis (a fixed zero
// distance needs fewer), and every pair with a centre.
constexpr unsigned int CURVE_CURVE_UNKNOWNS = AUX_UNKNOWNS + 39;
constexpr unsigned int AXIS_CURVE_UNKNOWNS = AUX_UNKNOWNS + 50;
constexpr unsigned int AXIS_AXIS_UNKNOWNS = AUX_UNKNOWNS + 10;
constexpr unsigned int AXIS_AXIS_ZERO_UNKNOWNS = 10;
constexpr unsigned int CENTRE_UNKNOWNS = 23;
// Within the reserved unknowns: D = Q1 - Q0 and the projections' counter of the circle-to-
// circle form; the nearest point H, D = H - centre and the counter of the centre-to-circle one.
constexpr unsigned int CURVE_DIFFERENCE = 7;
// D takes offsets 7 to 9, so the counter starts at 10 and the projections have the 35 unknowns
// from 10 to 44.
constexpr unsigned int CURVE_COUNTER = 10;
constexpr unsigned int CENTRE_NEAREST = 7;
constexpr unsigned int CENTRE_DIFFERENCE = 10;
// H takes 7 to 9 and D 10 to 12, which leaves the projection the ten unknowns 13 to 22 of the 23
// reserved.
constexpr unsigned int CENTRE_COUNTER = 13;
// The axis-to-centre form puts the foot point on the axis first, at offsets 0 to 2, and its
// further unknowns from 3 on.
constexpr unsigned int FOOT_POINT_UNKNOWNS = 3;
constexpr QNTProjectionMode NEAR_SIDE = static_cast<QNTProjectionMode>(0);

// Knows one of the two axis modes only, so it must be given what mode() returns, not a raw
// getMMode.
bool isAxis(QNTMeasureMode m) { return m == MEASURE_AXIS_C; }

}  // namespace

QNT3DConCircleCircleDistance::QNT3DConCircleCircleDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nCircCircDistances;
}

QNT3DConCircleCircleDistance::QNT3DConCircleCircleDistance(QNT3DConCircleCircleDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nCircCircDistances;
}

QNT3DConCircleCircleDistance::~QNT3DConCircleCircleDistance() { --_nCircCircDistances; }

char const* QNT3DConCircleCircleDistance::stype() const { return _stype; }

int QNT3DConCircleCircleDistance::nObjects() const { return _nCircCircDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleCircleDistance::type() const {
  return CON_CIRCLE_CIRCLE_DISTANCE;
}

QNTMeasureMode QNT3DConCircleCircleDistance::mode(unsigned int i) const {
  QNTMeasureMode const m = getMMode(i);
  return m == MEASURE_AXIS ? MEASURE_AXIS_C : m;
}

// A variable is not taken as zero, whatever its present value, because the solve may change it.
bool QNT3DConCircleCircleDistance::fixedZero(QNT3DTolerances const& tolerances) const {
  return !dimension_.hasVariable() && dimension_.value() < tolerances.getLinearTolerance();
}

// Errors worked out here directly are counted in linear tolerances: at a tolerance of 0.01, a
// measured 10.03 against a target of 10 gives 3.
double QNT3DConCircleCircleDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* first = getArg(0);
  QNT3DGeomObject const* second = getArg(1);
  if (first == nullptr || second == nullptr) return 2.0;
  auto const [c, C, n, N, r, R] = QNT3DConCircleSupport::twoCircles(*first, *second);
  double const d = dimension_.target(), linTol = tolerances.getLinearTolerance();
  QNT3DIntVariable const* w = dimension_.variable();
  QNTMeasureMode const m0 = mode(0), m1 = mode(1);
  if (m0 == MEASURE_CURVE && m1 == MEASURE_CURVE) {
    // Points left by a solve are measured as they stand; without them the nearest points are
    // searched for.
    if (areAuxPointsInitialised())
      return QNT3DCalcDiscrepancy::CircleCircleDistance(c, n, r, C, N, R, getAuxPoint(0), getAuxPoint(1), d,
                                                        tolerances);
    double const e = QNT3DCalcCircleCircleDistanceIterative(c, n, C, N, r, R, NEAR_SIDE, NEAR_SIDE, nullptr,
                                                            nullptr, tolerances);
    return QNTFabs(e - d) / linTol;
  }
  if ((isAxis(m0) && m1 == MEASURE_CURVE) || (m0 == MEASURE_CURVE && isAxis(m1))) {
    // The axis as a cylinder of radius 0.
    Math3Point near, far;
    // The circle goes first and the axis second, so the arguments change places when the axis
    // belongs to the first circle.
    double const e = isAxis(m0) ? QNT3DCalcCircleCylinderDistance(C, N, R, c, n, 0.0, near, far, tolerances)
                                : QNT3DCalcCircleCylinderDistance(c, n, r, C, N, 0.0, near, far, tolerances);
    // A value this near the largest double is taken as no distance at all; divided by the
    // tolerance it would give a meaningless or infinite error.
    if (e > QNTDoubleMax / 2.0) return 2.0;
    return QNTFabs(e - d) / linTol;
  }
  if (isAxis(m0) && isAxis(m1)) return QNTFabs(QNT3DCalcLineLineDistance(c, n, C, N, tolerances) - d) / linTol;
  if (isAxis(m0) && m1 == MEASURE_CENTRE) return QNT3DCalcDiscrepancy::PointLineDistance(C, c, n, d, tolerances);
  if (m0 == MEASURE_CENTRE && isAxis(m1)) return QNT3DCalcDiscrepancy::PointLineDistance(c, C, N, d, tolerances);
  if (m0 == MEASURE_CENTRE && m1 == MEASURE_CENTRE)
    return QNT3DCalcDiscrepancy::PointPointDistanceWhiteBox(c, C, w, d, tolerances);
  if (m0 == MEASURE_CENTRE && m1 == MEASURE_CURVE)
    return QNT3DCalcDiscrepancy::PointCircleDistance(c, C, N, R, d, w, tolerances);
  if (m0 == MEASURE_CURVE && m1 == MEASURE_CENTRE)
    return QNT3DCalcDiscrepancy::PointCircleDistance(C, c, n, r, d, w, tolerances);
  return 2.0;
}

// Two circles can be put at any distance.
bool QNT3DConCircleCircleDistance::isInconsistent(QNT3DTolerances const&) const { return false; }

bool QNT3DConCircleCircleDistance::supportsMeasureMode() const { return true; }

int QNT3DConCircleCircleDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleCircleDistance::axis() const { return nullptr; }

void QNT3DConCircleCircleDistance::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConCircleCircleDistance::cloneInt() const {
  return new QNT3DConCircleCircleDistance(*this);
}

void QNT3DConCircleCircleDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleCircleDistance::axisInt() const { return nullptr; }

void QNT3DConCircleCircleDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* first = getArg(0);
  QNT3DGeomObject const* second = getArg(1);
  bool const use0 = useHelpPoint(0), use1 = useHelpPoint(1);
  if (first == nullptr || second == nullptr || (!use0 && !use1)) return;
  Math3Point h0 = getHelpPoint(0), h1 = getHelpPoint(1);
  // Both points go in one call because the nearest place on one circle depends on the point on the
  // other. Null is passed for a point not in use, and only the points in use are written back.
  QNT3DRefineHelpPointsForCircles(first->point(), first->vector(), second->point(), second->vector(),
                                  first->radius(), second->radius(), use0 ? &h0 : nullptr, use1 ? &h1 : nullptr,
                                  tolerances);
  if (use0) setHelpPoint(0, h0);
  if (use1) setHelpPoint(1, h1);
}

unsigned int QNT3DConCircleCircleDistance::getNbOfAuxPoints() const { return AUX_POINTS; }

// Answers alike for all modes, but the first six unknowns are the nearest points only circle to
// circle, and calcDiscrepancy reads them in that case alone. Axis to centre, for instance, keeps
// its foot point in the first three.
bool QNT3DConCircleCircleDistance::useAuxPoint(unsigned int m) const { return m < AUX_POINTS; }

// The count stands for the one condition a distance sets, although DOFRRGenEquations writes no
// equation.
unsigned int QNT3DConCircleCircleDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConCircleCircleDistance::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

bool QNT3DConCircleCircleDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                  QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConCircleCircleDistance::CMGetVarNum(bool, QNT3DTolerances const& tolerances) const {
  QNTMeasureMode const m0 = mode(0), m1 = mode(1);
  bool const curveOrAxis0 = m0 == MEASURE_CURVE || isAxis(m0);
  if (m0 == MEASURE_CURVE && m1 == MEASURE_CURVE) return CURVE_CURVE_UNKNOWNS;
  // Curve to curve has left already, so unequal modes here mean one curve and one axis, and equal
  // ones two axes. That holds because mode() gives both axis modes one value.
  if (curveOrAxis0 && (m1 == MEASURE_CURVE || isAxis(m1)))
    return m0 != m1 ? AXIS_CURVE_UNKNOWNS : fixedZero(tolerances) ? AXIS_AXIS_ZERO_UNKNOWNS : AXIS_AXIS_UNKNOWNS;
  // "H" on the first argument, or on the second after a circle or an axis, reserves nothing.
  if (m0 == MEASURE_HELP || (curveOrAxis0 && m1 == MEASURE_HELP)) return 0;
  // Centre to centre gets the 23 as well, though its equations are passed none of them.
  return CENTRE_UNKNOWNS;
}

bool QNT3DConCircleCircleDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                  QNT3DTolerances const& tolerances, bool normalise) {
  if (useHelpPoint(0) || useHelpPoint(1)) return false;
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* first = getArgInt(0);
  QNT3DGeomIntObject const* second = getArgInt(1);
  // Nothing is generated without reserved unknowns, both arguments and a dimension that reports an
  // unknown; these tests come before any equation is added.
  if (k < 0 || first == nullptr || second == nullptr || !dimension_.hasUnknown()) return false;
  QNT3DConGenEqObject const A = first->CMGetEquationObject();
  QNT3DConGenEqObject const B = second->CMGetEquationObject();
  if (A.firstVarIdx() < 0 || B.firstVarIdx() < 0) return false;
  unsigned int const f = static_cast<unsigned int>(k);
  unsigned int counter = f;
  double const d = dimension_.value();
  QNT3DIntVariable const* w = dimension_.variable();
  QNTMeasureMode const m0 = mode(0), m1 = mode(1);
  if (m0 == MEASURE_CURVE && m1 == MEASURE_CURVE)
    return genCurveCurve(translationOnly, equations, A, B, f, tolerances, normalise);
  if (isAxis(m0) && m1 == MEASURE_CURVE)
    return QNT3DConGenEq::LineCircleMinimalDistance(equations, A, B, counter, w, d, translationOnly, tolerances,
                                                    normalise) != 0;
  // Line first, circle second, as in the call above; a distance reads the same in both directions.
  if (m0 == MEASURE_CURVE && isAxis(m1))
    return QNT3DConGenEq::LineCircleMinimalDistance(equations, B, A, counter, w, d, translationOnly, tolerances,
                                                    normalise) != 0;
  if (isAxis(m0) && isAxis(m1))
    return QNT3DConGenEq::LineLineDistance(equations, A, B, counter, w, d, translationOnly, tolerances, normalise,
                                           0.0) != 0;
  if ((isAxis(m0) && m1 == MEASURE_CENTRE) || (m0 == MEASURE_CENTRE && isAxis(m1))) {
    QNT3DEquationQuadratic* distanceEquation = nullptr;
    QNT3DConGenEqObject const& centre = m0 == MEASURE_CENTRE ? A : B;
    QNT3DConGenEqObject const& axisLine = m0 == MEASURE_CENTRE ? B : A;
    return QNT3DConGenEq::PointLineDistanceWithWBox(equations, distanceEquation, translationOnly, centre, axisLine,
                                                    QNT3DConGenEqObject::helpPoint(k), f + FOOT_POINT_UNKNOWNS, d, w,
                                                    tolerances, normalise) != 0;
  }
  if (m0 == MEASURE_CENTRE && m1 == MEASURE_CENTRE) {
    // A zero distance fixes all three coordinates. A squared length would be one equation whose
    // gradient vanishes as the points meet, which gives a solver nothing to follow.
    if (fixedZero(tolerances)) return QNT3DConGenEq::PointPointCoincidence(equations, A, B, tolerances, normalise) != 0;
    return QNT3DConGenEq::PointPointDistanceWithWBox(equations, A, B, d, w, tolerances, normalise) != nullptr;
  }
  if (m0 == MEASURE_CENTRE && m1 == MEASURE_CURVE)
    return genCentreCurve(translationOnly, equations, *first, *second, f, tolerances, normalise);
  if (m0 == MEASURE_CURVE && m1 == MEASURE_CENTRE)
    return genCentreCurve(translationOnly, equations, *second, *first, f, tolerances, normalise);
  return false;
}

// Each point is the other's projection: Q1 is Q0 projected to the second circle and Q0 is Q1
// projected to the first. Together with the length of D = Q1 - Q0 this ties the nearest gap to the
// distance.
bool QNT3DConCircleCircleDistance::genCurveCurve(bool translationOnly, QNT3DEquations& equations,
                                                 QNT3DConGenEqObject const& A, QNT3DConGenEqObject const& B,
                                                 unsigned int f, QNT3DTolerances const& tolerances,
                                                 bool normalise) const {
  // Started a third of the way from each centre towards the other.
  Math3Vector const third = (1.0 / 3.0) * (equations.getStartPointAsPoint(static_cast<unsigned int>(B.firstVarIdx())) -
                                           equations.getStartPointAsPoint(static_cast<unsigned int>(A.firstVarIdx())));
  Math3Point const c = equations.getStartPointAsPoint(static_cast<unsigned int>(A.firstVarIdx()));
  Math3Point const C = equations.getStartPointAsPoint(static_cast<unsigned int>(B.firstVarIdx()));
  unsigned int const q0 = f, q1 = f + 3, D = f + CURVE_DIFFERENCE;
  // With centres at (0,0,0) and (9,0,0) the points start at (3,0,0) and (6,0,0), so D starts with
  // a length and a direction.
  if (!equations.setStartPoint(q0, c + third) || !equations.setStartPoint(q1, C - third)) return false;
  QNT3DConGenEqObject const Q0 = QNT3DConGenEqObject::helpPoint(q0);
  QNT3DConGenEqObject const Q1 = QNT3DConGenEqObject::helpPoint(q1);
  // Both projections share this counter for their own unknowns.
  unsigned int counter = f + CURVE_COUNTER;
  return QNT3DConGenEq::PointPointDifference(equations, q0, q1, D, tolerances, normalise) != 0 &&
         QNT3DConGenEq::VectorLength(equations, D, dimension_.value(), dimension_.variable(), tolerances,
                                     normalise) != 0 &&
         QNT3DConGenEq::PointIsProjectionToCircle(equations, Q0, B, Q1, D, counter, NEAR_SIDE, translationOnly,
                                                  tolerances, normalise) != 0 &&
         QNT3DConGenEq::PointIsProjectionToCircle(equations, Q1, A, Q0, D, counter, NEAR_SIDE, translationOnly,
                                                  tolerances, normalise) != 0;
}

// Serves both orders of centre and curve: the argument from gives the centre and to gives the
// circle, so the caller swaps them for curve to centre.
bool QNT3DConCircleCircleDistance::genCentreCurve(bool translationOnly, QNT3DEquations& equations,
                                                  QNT3DGeomIntObject const& from, QNT3DGeomIntObject const& to,
                                                  unsigned int f, QNT3DTolerances const& tolerances,
                                                  bool normalise) const {
  QNT3DConGenEqObject const P = from.CMGetEquationObject();
  QNT3DConGenEqObject const C = to.CMGetEquationObject();
  unsigned int const h = f + CENTRE_NEAREST, D = f + CENTRE_DIFFERENCE;
  // The start already lies on the near side of the circle: for radius 5 about the origin in the
  // plane z = 0 and a centre at (8,0,0) it is (5,0,0), and D then has length 3.
  Math3Point const start =
      QNT3DGetClosestPointOnCircle(to.point(), to.vector(), from.point(), to.radius(), tolerances.getLinearTolerance());
  if (!equations.setStartPoint(h, start)) return false;
  unsigned int counter = f + CENTRE_COUNTER;
  return QNT3DConGenEq::PointPointDifference(equations, static_cast<unsigned int>(P.firstVarIdx()), h, D, tolerances,
                                             normalise) != 0 &&
         QNT3DConGenEq::VectorLength(equations, D, dimension_.value(), dimension_.variable(), tolerances,
                                     normalise) != 0 &&
         QNT3DConGenEq::PointIsProjectionToCircle(equations, P, C, QNT3DConGenEqObject::helpPoint(h), D, counter,
                                                  NEAR_SIDE, translationOnly, tolerances, normalise) != 0;
}

// A distance has no sign, so a bound variable may not go below zero.
bool QNT3DConCircleCircleDistance::whiteBoxVariableIsPositive() const { return true; }
