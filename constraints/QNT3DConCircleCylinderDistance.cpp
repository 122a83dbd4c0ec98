/*
 * Holds a circle at a given distance from a cylinder, measured from the circle's curve, axis or
 * centre to the cylinder's surface or axis line. The measure modes pick the case, and for the
 * surface the orientation of argument 0 says whether the distance counts outwards or inwards, so
 * an undecided one has to be settled by calcOrientations before equations can be built. Most cases
 * reduce to a distance between axis lines, or between centre and axis, shifted by the radius. The
 * curve-to-surface case instead introduces a foot on the axis and further help unknowns. The
 * distance may be a fixed value or a solver variable, and the equations differ between the two.
 */
#include "constraints/QNT3DConCircleCylinderDistance.h"

#include <cmath>

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCircleCylinderDistance.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

using namespace QNT3DConCircleSupport;

char const* QNT3DConCircleCylinderDistance::_stype = "CircleCylinderDistance";
// Counts live instances through both constructors and the destructor, clones included.
int QNT3DConCircleCylinderDistance::_nCircCylDistances = 0;

namespace {

// The cylinder's measure: its surface ("S"), its axis line (0 and "C"); 3 and 4 are not
// supported.
constexpr QNTMeasureMode CYLINDER_SURFACE = 1;
bool isCylinderAxis(QNTMeasureMode m) { return m == 0 || m == 2; }
// Reserved unknowns: circle to surface, the axis line (one more for the slack of an
// unoriented surface distance), the circle to the axis line, and the centre or an
// unsupported circle mode.
constexpr unsigned int CURVE_SURFACE_UNKNOWNS = 50;
// One reservation covers every axis-to-cylinder measure; CMGetVarNum adds the single extra unknown
// for the unoriented surface case.
constexpr unsigned int AXIS_UNKNOWNS = 80;
constexpr unsigned int CURVE_AXIS_UNKNOWNS = 80;
constexpr unsigned int OTHER_UNKNOWNS = 10;
constexpr unsigned int POINT_UNKNOWNS = 3;

}  // namespace

QNT3DConCircleCylinderDistance::QNT3DConCircleCylinderDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nCircCylDistances;
}

QNT3DConCircleCylinderDistance::QNT3DConCircleCylinderDistance(QNT3DConCircleCylinderDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nCircCylDistances;
}

QNT3DConCircleCylinderDistance::~QNT3DConCircleCylinderDistance() { --_nCircCylDistances; }

char const* QNT3DConCircleCylinderDistance::stype() const { return _stype; }

int QNT3DConCircleCylinderDistance::nObjects() const { return _nCircCylDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleCylinderDistance::type() const {
  return CON_CIRCLE_CYLINDER_DISTANCE;
}

QNT3DGeomIntConstraint* QNT3DConCircleCylinderDistance::cloneInt() const {
  return new QNT3DConCircleCylinderDistance(*this);
}

bool QNT3DConCircleCylinderDistance::supportsMeasureMode() const { return true; }

bool QNT3DConCircleCylinderDistance::whiteBoxVariableIsPositive() const { return true; }

int QNT3DConCircleCylinderDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleCylinderDistance::axis() const { return nullptr; }

void QNT3DConCircleCylinderDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConCircleCylinderDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleCylinderDistance::axisInt() const { return nullptr; }

bool QNT3DConCircleCylinderDistance::useAuxPoint(unsigned int) const { return false; }

// This is the factor by which the cylinder's radius enters a distance from the axis: +1 outside,
// -1 inside and 0 when the cylinder is measured at its axis, so that s * R drops out. An
// orientation other than NEGATIVE counts as outside, including an undecided one, which
// CMGenEquations therefore refuses beforehand.
double QNT3DConCircleCylinderDistance::side() const {
  if (getMMode(1) != CYLINDER_SURFACE) return 0.0;
  return getOrient(0) == NEGATIVE ? -1.0 : 1.0;
}

// Only a fixed inward distance has an upper limit, since nothing inside lies farther from the
// surface than the axis does. A variable distance can adapt and an outward one has no bound, so
// both pass.
bool QNT3DConCircleCylinderDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  if (dimension_.hasVariable() || getMMode(1) != CYLINDER_SURFACE || getOrient(0) != NEGATIVE) return false;
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (circle == nullptr || cylinder == nullptr) return true;
  double const linTol = tolerances.getLinearTolerance(), d = dimension_.value();
  double const r = circle->radius(), R = cylinder->radius();
  QNTMeasureMode const m0 = getMMode(0);
  if (m0 == MEASURE_AXIS_C || m0 == MEASURE_CENTRE) return d > R + linTol;
  // The limit for the curve also depends on the circle's radius r. With R = 10 and r = 4 it is the
  // larger of 4 and 6, so d = 5 passes and d = 7 is refused. For r = 15 the first test would allow
  // 15, and the second caps the distance at R = 10.
  if (m0 == MEASURE_CURVE) return d > QNTMax(r, R - r) + linTol || d > R + linTol;
  return false;
}

bool QNT3DConCircleCylinderDistance::calcOrientations(QNTOrientation& o0, QNTOrientation&,
                                                      QNT3DTolerances const& tolerances) {
  // An orientation that is already decided is never overwritten, and an axis measure needs none.
  // In both cases true means that there was nothing to settle.
  if (getMMode(1) != CYLINDER_SURFACE || (o0 != NO_ORIENTATION && o0 != UNDECIDED)) return true;
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (circle == nullptr || cylinder == nullptr) return false;
  Math3Point const c = circle->point(), p = cylinder->point();
  Math3Vector const n = circle->vector(), a = cylinder->vector();
  double const R = cylinder->radius();
  QNTMeasureMode const m0 = getMMode(0);
  if (measuresAxis(m0) || m0 == MEASURE_CENTRE) {
    double const e =
        m0 == MEASURE_CENTRE ? QNT3DCalcPointLineDistance(c, p, a) : QNT3DCalcLineLineDistance(c, n, p, a, tolerances);
    // The present position decides the side. Lying exactly on the surface counts as outside: with
    // R = 10, e = 10 gives POSITIVE and e = 9.9 gives NEGATIVE.
    o0 = e >= R ? POSITIVE : NEGATIVE;
  } else if (m0 == MEASURE_CURVE) {
    Math3Point nearPoint, farPoint;
    // The distance routine reports failure by a huge value, so anything above half the largest
    // double is taken as no answer and the orientation stays as it was.
    if (QNT3DCalcCircleCylinderDistance(c, n, circle->radius(), p, a, R, nearPoint, farPoint, tolerances) >
        QNTDoubleMax / 2.0)
      return false;
    o0 = QNT3DCalcPointLineDistance(nearPoint, p, a) >= R ? POSITIVE : NEGATIVE;
  }
  return true;
}

double QNT3DConCircleCylinderDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  QNTOrientation const o0 = getOrient(0);
  if (circle == nullptr || cylinder == nullptr || (m1 == CYLINDER_SURFACE && o0 == UNDECIDED)) return 2.0;
  // Unsupported measure modes get the fixed value 2.0, like a missing argument or an undecided
  // side, so they do not pass for a distance within tolerance.
  if (m0 > MEASURE_CENTRE || (m1 != CYLINDER_SURFACE && !isCylinderAxis(m1))) return 2.0;
  double const linTol = tolerances.getLinearTolerance(), d = dimension_.target();
  Math3Point const c = circle->point(), p = cylinder->point();
  Math3Vector const n = circle->vector(), a = cylinder->vector();
  double const R = cylinder->radius();
  if (m0 != MEASURE_CURVE) {
    double const e =
        m0 == MEASURE_CENTRE ? QNT3DCalcPointLineDistance(c, p, a) : QNT3DCalcLineLineDistance(c, n, p, a, tolerances);
    // With R = 10 and d = 3, the axis measure wants e = 3, POSITIVE wants 13 and NEGATIVE wants 7.
    // Without an orientation both 7 and 13 give an error of 0.
    if (m1 != CYLINDER_SURFACE) return QNTFabs(e - d) / linTol;
    if (o0 == POSITIVE) return QNTFabs(e - R - d) / linTol;
    if (o0 == NEGATIVE) return QNTFabs(R - e - d) / linTol;
    return QNTFabs(QNTFabs(R - e) - d) / linTol;
  }
  // For the axis measure the radius handed over is 0, which shrinks the cylinder to its axis line
  // and lets one routine serve both measures.
  Math3Point nearPoint, farPoint;
  double const e = QNT3DCalcCircleCylinderDistance(c, n, circle->radius(), p, a, m1 == CYLINDER_SURFACE ? R : 0.0,
                                                   nearPoint, farPoint, tolerances);
  if (e > QNTDoubleMax / 2.0) return 2.0;
  if (m1 == CYLINDER_SURFACE && o0 != NO_ORIENTATION) {
    // The nearest point must lie on the side asked for.
    double const g = QNT3DCalcPointLineDistance(nearPoint, p, a);
    // The distance e carries no side: for R = 10, points at 7 and at 13 from the axis are both 3
    // away from the surface. The side is therefore checked separately, with one tolerance of slack
    // so that a circle touching the surface fits either orientation.
    if ((g > R + linTol && o0 != POSITIVE) || (R > g + linTol && o0 != NEGATIVE)) return 2.0;
  }
  return QNTFabs(e - d) / linTol;
}

unsigned int QNT3DConCircleCylinderDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConCircleCylinderDistance::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

// No closed-form move is offered for this constraint, whatever the measure modes, so the result is
// false and the output transformation is left untouched.
bool QNT3DConCircleCylinderDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                    QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

// The reservation must be made with the same modes and orientation as the later CMGenEquations
// call, because they choose the branch there. Once the first two tests have failed, a curve can
// only be one measured to something other than the surface.
unsigned int QNT3DConCircleCylinderDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  if (m0 == MEASURE_CURVE && m1 == CYLINDER_SURFACE) return CURVE_SURFACE_UNKNOWNS;
  if (measuresAxis(m0)) return m1 == CYLINDER_SURFACE && getOrient(0) == NO_ORIENTATION ? AXIS_UNKNOWNS + 1 : AXIS_UNKNOWNS;
  if (m0 == MEASURE_CURVE) return CURVE_AXIS_UNKNOWNS;
  return OTHER_UNKNOWNS;
}

bool QNT3DConCircleCylinderDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                    QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* first = getArgInt(0);
  QNT3DGeomIntObject const* second = getArgInt(1);
  long const f = getEquationFirstVarIdx();
  if (first == nullptr || second == nullptr || f < 0 || !dimension_.hasUnknown()) return false;
  QNT3DConGenEqObject const circle = first->CMGetEquationObject();
  QNT3DConGenEqObject const cylinder = second->CMGetEquationObject();
  if (circle.firstVarIdx() < 0 || cylinder.firstVarIdx() < 0) return false;
  bool const surface = getMMode(1) == CYLINDER_SURFACE;
  // Without this test side() would quietly treat an undecided orientation as outside.
  if (surface && getOrient(0) == UNDECIDED) return false;
  QNTMeasureMode const m0 = getMMode(0);
  // For R = 10 and d = 3 the shifted distance is 13 outside, 7 inside and 3 for the axis measure.
  // The absolute value covers an inward distance, where d - R is negative while a length cannot
  // be.
  double const s = side(), R = second->radius(), d = dimension_.value();
  // The axis lines (or the centre and the axis) apart by the distance shifted by the radius.
  double const reach = QNTFabs(s * R + d);
  QNT3DIntVariable const* w = dimension_.variable();
  unsigned int k = static_cast<unsigned int>(f);
  // The first three unknowns hold the foot of the centre on the axis, and the counter moves past
  // them before the builder uses it for further ones.
  if (m0 == MEASURE_CENTRE) {
    QNT3DConGenEqObject const foot = QNT3DConGenEqObject::helpPoint(k);
    k += POINT_UNKNOWNS;
    QNT3DEquationQuadratic* distance = nullptr;
    unsigned int const made = QNT3DConGenEq::PointLineDistanceWithWBox(equations, distance, translationOnly, circle,
                                                                       cylinder, foot, k, reach, w, tolerances,
                                                                       normalise);
    if (made == 0) return false;
    // A fixed distance already contains the radius through reach. A variable one stands for the
    // bare distance to the surface, so the finished equation has to be shifted by s * R; for the
    // axis measure that shift is 0 and is left out.
    return w == nullptr || !surface || shiftVariableDistance(distance, dimension_, s * R);
  }
  if (measuresAxis(m0))
    return QNT3DConGenEq::LineLineDistance(equations, circle, cylinder, k, w, reach, translationOnly, tolerances,
                                           normalise, s * R) != 0;
  return curveEquations(translationOnly, equations, circle, cylinder, k, tolerances, normalise);
}

bool QNT3DConCircleCylinderDistance::curveEquations(bool translationOnly, QNT3DEquations& equations,
                                                    QNT3DConGenEqObject const& circle,
                                                    QNT3DConGenEqObject const& cylinder, unsigned int k,
                                                    QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const* first = getArgInt(0);
  QNT3DGeomIntObject const* second = getArgInt(1);
  double const s = side(), R = second->radius(), linTol = tolerances.getLinearTolerance();
  Math3Point const c = first->point(), p = second->point();
  Math3Vector const n = first->vector(), a = second->vector();
  Math3Point q1, farPoint;
  // The factor |s| gives the full radius for the surface on either side and 0 for the axis. If no
  // nearest point can be found, the circle's centre serves as the starting place.
  if (QNT3DCalcCircleCylinderDistance(c, n, first->radius(), p, a, QNTFabs(s) * R, q1, farPoint, tolerances) >
      QNTDoubleMax / 2.0)
    q1 = c;
  Math3Point const F0 = QNT3DGetPointProjectionToLine(q1, p, a, linTol);
  // Three blocks of three unknowns follow one another: the circle's nearest point at h, its foot
  // on the axis at g and a direction at u. Only h and g get starting values here, q1 and its
  // projection F0. The counter then stands at the tenth unknown, so later ones do not overlap
  // these.
  unsigned int const h = k, g = k + POINT_UNKNOWNS, u = k + 2 * POINT_UNKNOWNS;
  k += 3 * POINT_UNKNOWNS;
  if (!equations.setStartPoint(h, q1) || !equations.setStartPoint(g, F0)) return false;
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  // Under translation neither the normal nor the axis can turn, so for a circle outside the
  // cylinder the tilt is a constant and simpler equations do. An inward distance takes the general
  // radial form instead.
  bool const outsideTranslation = translationOnly && m0 == MEASURE_CURVE && m1 == CYLINDER_SURFACE && s > 0.0;
  bool const parallel = outsideTranslation && QNT3DCalcDiscrepancy::Parallelism(a, n, 0, tolerances) < 1.0;
  QNT3DConGenEqObject const G = QNT3DConGenEqObject::helpPoint(g);
  // The parallel case is left out because its distance builder receives the same point G as the
  // foot, together with the cylinder, just as the centre measure in CMGenEquations does without
  // this extra coincidence.
  if (!parallel &&
      QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, G, cylinder, k, tolerances, normalise) == 0)
    return false;
  QNT3DIntVariable const* w = dimension_.variable();
  double const d = dimension_.value();
  if (m0 == MEASURE_CURVE && isCylinderAxis(m1))
    return QNT3DConGenEq::LineCircleMinimalDistance(equations, cylinder, circle, k, w, d, translationOnly, tolerances,
                                                    normalise) != 0;
  if (m0 != MEASURE_CURVE || m1 != CYLINDER_SURFACE) return false;
  if (parallel) {
    // Coaxial directions: the centre as far from the axis as both radii and the distance.
    double const reach = d + R + first->radius();
    // With R = 10, a circle of radius 4 and d = 3, the centre stays 17 from the axis, so its
    // nearest point is 13 away and 3 outside the surface. A variable distance gets the shift R + r
    // = 14 afterwards.
    QNT3DEquationQuadratic* distance = nullptr;
    return QNT3DConGenEq::PointLineDistanceWithWBox(equations, distance, translationOnly, circle, cylinder, G, k,
                                                    reach, w, tolerances, normalise && w == nullptr) != 0 &&
           (w == nullptr || shiftVariableDistance(distance, dimension_, R + first->radius()));
  }
  if (outsideTranslation) return tiltedOutsideEquations(equations, circle, g, F0, k, tolerances, normalise);
  // The surface point starts on the ray from the foot through q1, one radius out: F0 at the
  // origin, q1 = (13, 0, 0) and R = 10 give (10, 0, 0). If q1 lies on the axis there is no
  // direction to follow, and the foot itself is used.
  Math3Vector const radial = q1 - F0;
  Math3Point const P0 = radial.getNorm() > linTol ? F0 + (R / radial.getNorm()) * radial : F0;
  return radialEquations(translationOnly, equations, circle, cylinder, h, g, u, P0, k, tolerances, normalise);
}

bool QNT3DConCircleCylinderDistance::tiltedOutsideEquations(QNT3DEquations& equations,
                                                            QNT3DConGenEqObject const& circle, unsigned int g,
                                                            Math3Point const& foot, unsigned int k,
                                                            QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const* first = getArgInt(0);
  QNT3DGeomIntObject const* second = getArgInt(1);
  double const linTol = tolerances.getLinearTolerance(), R = second->radius(), r = first->radius();
  Math3Vector const n = first->vector(), a = second->vector();
  // Measured along the normal's part across the axis, a tilted circle reaches |n * a| * r from its
  // centre. Adding R gives the centre's distance from the axis at contact: n * a = 0.5, r = 4 and
  // R = 10 give 12, and d = 3 makes it 15.
  double const lift = QNTFabs(n * a) * r + R;
  // The variable's value stands for the distance in the parameter's start.
  double const D0 = lift + dimension_.target();
  // This removes the normal's part along the axis. The remainder vanishes only for nearly parallel
  // directions, which the caller handles elsewhere, so failing to normalise it ends the method.
  // Its coordinates go into the equations as constants, which holds only while the directions
  // cannot turn, hence the restriction to translation.
  Math3Vector across = n - (n * a) * a;
  if (!across.normalize(linTol)) return false;
  unsigned int const t = k, c = static_cast<unsigned int>(circle.firstVarIdx());
  // G + t u - c = 0: the centre's offset from the axis runs along the normal's part across it.
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic* offset = equations.getNewQuadraticEquation();
    if (offset == nullptr) return false;
    offset->addLinear(1.0, g + i);
    offset->addLinear(across.getCoord(static_cast<int>(i)), t);
    offset->addLinear(-1.0, c + i);
    if (normalise) offset->multiplyByScalar(QNT3DTolerances::QNTEPTolerance / linTol);
  }
  // The square of t must equal the square of the centre's distance, so t may take either sign and
  // the circle either side of the axis. For a variable distance w the expanded form is t * t - w *
  // w - 2 * lift * w - lift * lift = 0.
  QNT3DEquationQuadratic* length = equations.getNewQuadraticEquation();
  if (length == nullptr) return false;
  length->addQuadratic(1.0, t, t);
  if (dimension_.hasVariable()) {
    unsigned int const omega = static_cast<unsigned int>(dimension_.equationIndex());
    length->addQuadratic(-1.0, omega, omega);
    length->addLinear(-2.0 * lift, omega);
    length->addConstant(-lift * lift);
  } else {
    length->addConstant(-D0 * D0);
    // A squared length off by one tolerance differs by 2 * D0 * linTol + linTol * linTol, so
    // dividing by this brings such an error to QNTEPTolerance. With D0 = 15 and a tolerance of
    // 0.01 the divisor is 0.3001.
    length->multiplyByScalar(QNT3DTolerances::QNTEPTolerance / (2.0 * D0 * linTol + linTol * linTol));
  }
  // The sign follows the side of the axis on which the centre lies now, so the solver starts near
  // the present position and is not sent across the axis.
  double const start = (first->point() - foot) * across < 0.0 ? -D0 : D0;
  return equations.setStartPoint(t, start);
}

bool QNT3DConCircleCylinderDistance::radialEquations(bool translationOnly, QNT3DEquations& equations,
                                                     QNT3DConGenEqObject const& circle,
                                                     QNT3DConGenEqObject const& cylinder, unsigned int h,
                                                     unsigned int g, unsigned int u, Math3Point const& start,
                                                     unsigned int k, QNT3DTolerances const& tolerances,
                                                     bool normalise) const {
  double const R = getArgInt(1)->radius(), s = side(), d = dimension_.value();
  // The ray from the axis through the surface point cannot be scaled by a radius of 0.
  if (R < tolerances.getLinearTolerance()) return false;
  bool const variable = dimension_.hasVariable();
  unsigned int const P = k;
  k += POINT_UNKNOWNS;
  if (!equations.setStartPoint(P, start)) return false;
  QNT3DConGenEqObject const H = QNT3DConGenEqObject::helpPoint(h), G = QNT3DConGenEqObject::helpPoint(g);
  // These equations make H the near projection of P onto the circle, set its distance from the
  // foot G to R + s * d, store the difference of G and P in u and hold u at right angles to the
  // axis. With R = 10 and d = 3, H is 13 from the axis outside and 7 inside.
  if (QNT3DConGenEq::PointIsProjectionToCircle(equations, QNT3DConGenEqObject::helpPoint(P), circle, H, u, k,
                                               QNTProjectionNear, translationOnly, tolerances, false) == 0 ||
      !shiftedDistance(equations, G, H, s * d + R, s * R, dimension_, tolerances, normalise && !variable) ||
      QNT3DConGenEq::PointPointDifference(equations, g, P, u, tolerances, false) == 0 ||
      QNT3DConGenEq::VectorVectorOrthogonality(equations, u, static_cast<unsigned int>(cylinder.vectorVarIdx()), 0,
                                               translationOnly, tolerances, normalise) == 0)
    return false;
  // H = P + lambda (P - G): the circle point on the ray from the axis through P, d beyond it.
  for (unsigned int i = 0; i < 3; ++i) {
    // With R = 10 and d = 5, lambda is 0.5 outside and takes P = (10, 0, 0) to H = (15, 0, 0);
    // inside it is -0.5 and gives (5, 0, 0). Nothing states the length of P - G directly: it
    // follows as R from this ray together with the distance R + s * d set for H.
    QNT3DEquationQuadratic* ray = equations.getNewQuadraticEquation();
    if (ray == nullptr) return false;
    if (variable) {
      double const lambda = s / R;
      // With a variable distance lambda is itself unknown, so it is split into the constant s / R
      // and the variable, whose products with G and P make the equation quadratic.
      unsigned int const omega = static_cast<unsigned int>(dimension_.equationIndex());
      ray->addQuadratic(-lambda, omega, g + i);
      ray->addQuadratic(lambda, omega, P + i);
      ray->addLinear(1.0, P + i);
    } else {
      double const lambda = s * d / R;
      ray->addLinear(-lambda, g + i);
      ray->addLinear(1.0 + lambda, P + i);
    }
    ray->addLinear(-1.0, h + i);
    if (normalise && !variable) ray->multiplyByScalar(QNT3DTolerances::QNTEPTolerance / tolerances.getLinearTolerance());
  }
  return true;
}
