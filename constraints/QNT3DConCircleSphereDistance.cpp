/*
 * Measures and enforces a distance between a circle and a sphere. The measure modes choose what
 * counts on either object, such as the circle's curve, centre or axis and the sphere's surface or
 * centre, and orientation 0 says on which side of the surface the distance lies. An UNDECIDED side
 * makes calcDiscrepancy and CMGenEquations refuse a surface measure, so calcOrientations has to
 * settle it first. CMGenEquations then branches by mode: the curve against the surface goes to
 * curveSurfaceEquations, which may add an inequality for the opposite point, while branches that
 * do not return at once end in helpPointEquations.
 */
#include "constraints/QNT3DConCircleSphereDistance.h"

#include <cmath>

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

using namespace QNT3DConCircleSupport;

char const* QNT3DConCircleSphereDistance::_stype = "CircleSphereDistance";
int QNT3DConCircleSphereDistance::_nCircSphDistances = 0;

namespace {

// The sphere's side of the measure: its surface, or its centre (0 and "C"); 3 and 4 have no
// equations of their own.
constexpr QNTMeasureMode SPHERE_SURFACE = 1;
bool isSphereCentre(QNTMeasureMode m) { return m == 0 || m == 2; }
// Every case needs fewer: the surface form with its inequality takes 23.
constexpr unsigned int RESERVED_UNKNOWNS = 40;
// A point or a vector fills three consecutive unknowns; the builders move their index on by this
// step.
constexpr unsigned int POINT_UNKNOWNS = 3;

}  // namespace

QNT3DConCircleSphereDistance::QNT3DConCircleSphereDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nCircSphDistances;
}

QNT3DConCircleSphereDistance::QNT3DConCircleSphereDistance(QNT3DConCircleSphereDistance const& other)
    : QNT3DConDimensional(other) {
  // Copies raise the count as well, to balance the destructor.
  ++_nCircSphDistances;
}

QNT3DConCircleSphereDistance::~QNT3DConCircleSphereDistance() { --_nCircSphDistances; }

char const* QNT3DConCircleSphereDistance::stype() const { return _stype; }

int QNT3DConCircleSphereDistance::nObjects() const { return _nCircSphDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleSphereDistance::type() const { return CON_CIRCLE_SPHERE_DISTANCE; }

QNT3DGeomIntConstraint* QNT3DConCircleSphereDistance::cloneInt() const {
  return new QNT3DConCircleSphereDistance(*this);
}

bool QNT3DConCircleSphereDistance::supportsMeasureMode() const { return true; }

// The side of the surface is carried by side(), not by the sign of the distance, so a variable
// distance needs no negative values.
bool QNT3DConCircleSphereDistance::whiteBoxVariableIsPositive() const { return true; }

int QNT3DConCircleSphereDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleSphereDistance::axis() const { return nullptr; }

void QNT3DConCircleSphereDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConCircleSphereDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleSphereDistance::axisInt() const { return nullptr; }

// The sign turns a distance to the surface into one from the sphere's centre, s * d + R: with R =
// 10 and d = 3 that is 13 outside and 7 inside. An orientation other than NEGATIVE counts as
// outside here.
double QNT3DConCircleSphereDistance::side() const { return getOrient(0) == NEGATIVE ? -1.0 : 1.0; }

void QNT3DConCircleSphereDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (circle == nullptr || sphere == nullptr) return;
  double const linTol = tolerances.getLinearTolerance();
  Math3Point nearPoint, farPoint;
  QNT3DGetNFPointsForPointCircle(sphere->point(), circle->point(), circle->vector(), circle->radius(), nearPoint,
                                 farPoint, linTol);
  setHelpPoint(0, nearPoint);
  // Help point 1 lies on the ray from the sphere's centre through the circle's nearest point:
  // centre at the origin, R = 5 and nearest point (8, 0, 0) give (5, 0, 0). If the nearest point
  // falls on the centre, the ray has no direction and the circle's normal is used.
  Math3Vector u = nearPoint - sphere->point();
  if (u.getNorm() < linTol) u = circle->vector();
  u.normalize(linTol);
  setHelpPoint(1, sphere->point() + sphere->radius() * u);
}

bool QNT3DConCircleSphereDistance::calcOrientations(QNTOrientation& o0, QNTOrientation&,
                                                    QNT3DTolerances const& tolerances) {
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  // The centre has no inside or outside, and a side that is already decided is kept, so both cases
  // succeed without a change.
  if (isSphereCentre(m1) || (o0 != NO_ORIENTATION && o0 != UNDECIDED)) return true;
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (circle == nullptr || sphere == nullptr) return false;
  Math3Point const c = circle->point(), C = sphere->point();
  double const R = sphere->radius();
  // With a help point in use, an UNDECIDED side follows from the circle's centre whatever the
  // circle's mode: with R = 5, a centre 6 away gives POSITIVE and one 4 away NEGATIVE.
  if ((useHelpPoint(0) || useHelpPoint(1)) && o0 == UNDECIDED) {
    o0 = (c - C).getNorm() > R ? POSITIVE : NEGATIVE;
    return true;
  }
  if (measuresAxis(m0) || m0 == MEASURE_CENTRE) {
    double const e = m0 == MEASURE_CENTRE ? (c - C).getNorm() : QNT3DCalcPointLineDistance(C, c, circle->vector());
    o0 = e >= R ? POSITIVE : NEGATIVE;
    return true;
  }
  if (m0 != MEASURE_CURVE) return false;
  QNTProjectionMode mode = QNTProjectionNear;
  Math3Point q;
  QNT3DCalcCircleSphereDistance(c, circle->vector(), C, circle->radius(), R, mode, &q,
                                tolerances.getLinearTolerance());
  // The side is that of the circle's measured point q, not of its centre. A point exactly on the
  // surface counts as outside.
  o0 = R > (q - C).getNorm() ? NEGATIVE : POSITIVE;
  return true;
}

bool QNT3DConCircleSphereDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (dimension_.hasVariable() || circle == nullptr || sphere == nullptr) return false;
  // Just the inside of the surface is judged: outside there is room for a distance of any size,
  // and a variable distance can still adapt.
  if (getOrient(0) != NEGATIVE || getMMode(1) != SPHERE_SURFACE) return false;
  double const linTol = tolerances.getLinearTolerance(), R = sphere->radius(), d = dimension_.value();
  double const r = getMMode(0) == MEASURE_CURVE ? circle->radius() : 0.0;
  // Nothing inside is farther than R from the surface. For the curve, R = 10 and r = 4 rule out d
  // = 7, which exceeds both R - r = 6 and r = 4, but allow d = 5. For the centre or axis r is 0
  // and the second test says no more than the first.
  return d > R + linTol || (d > R - r + linTol && d > r + linTol);
}

namespace {

// The error of a distance to the surface measured from e (the centre's distance): outside,
// inside, or the smaller without a side; 2.0 for any other orientation.
double bySide(QNTOrientation o, double outside, double inside) {
  if (o == POSITIVE) return outside;
  if (o == NEGATIVE) return inside;
  if (o == NO_ORIENTATION) return QNTMin(outside, inside);
  return 2.0;
}

}  // namespace

double QNT3DConCircleSphereDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  QNTOrientation const o0 = getOrient(0);
  if ((o0 == UNDECIDED && m1 == SPHERE_SURFACE) || circle == nullptr || sphere == nullptr) return 2.0;
  double const linTol = tolerances.getLinearTolerance(), d = dimension_.target();
  Math3Point const c = circle->point(), C = sphere->point();
  Math3Vector const n = circle->vector();
  double const r = circle->radius(), R = sphere->radius();
  Math3Point const h0 = getHelpPoint(0), h1 = getHelpPoint(1);
  // With both help points in use the measure is simply the distance between them; modes and side
  // no longer matter.
  if (useHelpPoint(0) && useHelpPoint(1)) return QNTFabs((h0 - h1).getNorm() - d) / linTol;
  if (useHelpPoint(0)) {
    // The inner absolute value accepts either side of the surface: with R = 5 and d = 2, a help
    // point 7 or 3 from C has no error.
    if (m1 == SPHERE_SURFACE) return QNTFabs(QNTFabs(QNT3DCalcPointSphereDistance(h0, C, R)) - d) / linTol;
    if (isSphereCentre(m1)) return QNTFabs((h0 - C).getNorm() - d) / linTol;
  }
  if (useHelpPoint(1)) {
    if (m1 == SPHERE_SURFACE) return QNTFabs(QNT3DCalcPointCircleDistance(h1, c, n, r, linTol) - d) / linTol;
    if (m0 == MEASURE_AXIS_C || m1 == 0) return QNTFabs((h1 - c).getNorm() - d) / linTol;
  }
  if (measuresAxis(m0) || m0 == MEASURE_CENTRE) {
    double const e = m0 == MEASURE_CENTRE ? (C - c).getNorm() : QNT3DCalcPointLineDistance(C, c, n);
    if (isSphereCentre(m1)) return QNTFabs(e - d) / linTol;
    // With R = 5 and d = 3, e = 8 fits outside, as 8 - 5 - 3 = 0, and e = 2 fits inside, as 5 - 2
    // - 3 = 0.
    return bySide(o0, QNTFabs(e - R - d) / linTol, QNTFabs(R - e - d) / linTol);
  }
  if (m0 != MEASURE_CURVE) return 2.0;
  if (isSphereCentre(m1)) return QNTFabs(QNT3DCalcPointCircleDistance(C, c, n, r, linTol) - d) / linTol;
  if (m1 != SPHERE_SURFACE) return 2.0;
  QNTProjectionMode mode = QNTProjectionNear;
  Math3Point q;
  QNT3DCalcCircleSphereDistance(c, n, C, r, R, mode, &q, linTol);
  double const d1 = (q - C).getNorm();
  // Seen from the sphere's centre, q should be at R + d outside or at R - d inside: for R = 10 and
  // d = 2, at 12 or at 8.
  double outside = QNTFabs(d1 - R - d), inside = QNTFabs(d1 - R + d);
  // c + (c - q) is the point of the circle diametrically opposite q.
  double const d2 = ((c + (c - q)) - C).getNorm();
  if (QNTFabs(QNTFabs(d2 - R) - QNTFabs(d1 - d)) < linTol) {
    outside = QNTMin(outside, QNTFabs(d2 - R - d));
    inside = QNTMin(inside, QNTFabs(d2 - R + d));
  }
  return bySide(o0, outside / linTol, inside / linTol);
}

void QNT3DConCircleSphereDistance::ChangeProjModeIfInconsistent(double r, double R, double d,
                                                                QNTOrientation orientation, QNTProjectionMode& mode) {
  // At most one switch happens per call, so a mode just changed is not changed back. Inside, the
  // far point is at least r from the sphere's centre and thus at most R - r from the surface: R =
  // 10, r = 4 and d = 7 turn far into near, and the last branch, which 7 > 4 would also meet, is
  // not reached.
  if (orientation == POSITIVE && mode == QNTProjectionFar && (d > r || r > R))
    mode = QNTProjectionNear;
  else if (orientation == NEGATIVE && mode == QNTProjectionFar && d > R - r)
    mode = QNTProjectionNear;
  else if (orientation == NEGATIVE && mode == QNTProjectionNear && d > QNTMin(R, r))
    mode = QNTProjectionFar;
}

bool QNT3DConCircleSphereDistance::NeedInequalityForMinimalDistance(double r, double R, double,
                                                                    QNTOrientation orientation,
                                                                    QNTProjectionMode mode) {
  // No inequality is needed where the measured point is already the one closest to the surface:
  // outside that is the near point, inside the far one. The distance itself plays no part in the
  // choice.
  if (orientation == POSITIVE && mode == QNTProjectionNear) return false;
  if (orientation == NEGATIVE && mode == QNTProjectionNear && r >= R) return false;
  if (orientation == NEGATIVE && mode == QNTProjectionFar) return false;
  return true;
}

// A distance takes one freedom, and this count stands although DOFRRGenEquations offers no reduced
// equations.
unsigned int QNT3DConCircleSphereDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConCircleSphereDistance::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

bool QNT3DConCircleSphereDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                  QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConCircleSphereDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // The modes are not looked at, so the block has the same size for each of them; the builders
  // take what they need from its start.
  return RESERVED_UNKNOWNS;
}

bool QNT3DConCircleSphereDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                  QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* first = getArgInt(0);
  QNT3DGeomIntObject const* second = getArgInt(1);
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  long const f = getEquationFirstVarIdx();
  if (first == nullptr || second == nullptr || f < 0 || !dimension_.hasUnknown()) return false;
  if (getOrient(0) == UNDECIDED && m1 == SPHERE_SURFACE) return false;
  QNT3DConGenEqObject const circle = first->CMGetEquationObject();
  QNT3DConGenEqObject const sphere = second->CMGetEquationObject();
  if (circle.firstVarIdx() < 0 || sphere.firstVarIdx() < 0) return false;
  double const d = dimension_.value(), R = second->radius(), s = side();
  QNT3DIntVariable const* w = dimension_.variable();
  unsigned int k = static_cast<unsigned int>(f);
  if (m0 == MEASURE_CENTRE && isSphereCentre(m1))
    return QNT3DConGenEq::PointPointDistanceWithWBox(equations, circle, sphere, d, w, tolerances, normalise) != nullptr;
  if (m0 == MEASURE_CENTRE && m1 == SPHERE_SURFACE) {
    // The centre distance is 8 outside and 2 inside for R = 5 and d = 3. Control then goes on to
    // helpPointEquations, where help points in use add their own conditions.
    if (!shiftedDistance(equations, sphere, circle, s * d + R, s * R, dimension_, tolerances, normalise)) return false;
  } else if (measuresAxis(m0)) {
    // The foot of the perpendicular on the axis is an extra point with three unknowns at the start
    // of the block.
    QNT3DConGenEqObject const foot = QNT3DConGenEqObject::helpPoint(k);
    k += POINT_UNKNOWNS;
    if (isSphereCentre(m1) || m1 == SPHERE_SURFACE) {
      bool const surface = m1 == SPHERE_SURFACE;
      QNT3DEquationQuadratic* distance = nullptr;
      // With a variable distance the equation stays unscaled, because shiftVariableDistance still
      // works on it afterwards.
      unsigned int const made = QNT3DConGenEq::PointLineDistanceWithWBox(
          equations, distance, translationOnly, sphere, circle, foot, k, surface ? s * d + R : d, w, tolerances,
          normalise && w == nullptr);
      if (!surface) return made != 0;
      // The offset s * R fits the same square as s * d + R, since (s * d + R)^2 = (d + s * R)^2.
      // Inside with R = 5 and d = 3, 2^2 and (3 - 5)^2 are both 4.
      return shiftVariableDistance(distance, dimension_, s * R) && made != 0;
    }
  } else if (m0 == MEASURE_CURVE && isSphereCentre(m1)) {
    return QNT3DConGenEq::PointCircleDistanceWithWBox(equations, translationOnly, sphere, circle, k, QNTProjectionNear,
                                                      d, w, tolerances, normalise) != 0;
  } else if (m0 == MEASURE_CURVE && m1 == SPHERE_SURFACE) {
    // The equations need one definite sign, so the curve against the surface cannot be written
    // without a side, although calcDiscrepancy can still take the smaller error.
    if (getOrient(0) == NO_ORIENTATION) return false;
    return curveSurfaceEquations(translationOnly, equations, circle, sphere, k, tolerances, normalise);
  }
  return helpPointEquations(translationOnly, equations, circle, sphere, tolerances, normalise);
}

bool QNT3DConCircleSphereDistance::curveSurfaceEquations(bool translationOnly, QNT3DEquations& equations,
                                                         QNT3DConGenEqObject const& circle,
                                                         QNT3DConGenEqObject const& sphere, unsigned int k,
                                                         QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const* first = getArgInt(0);
  QNT3DGeomIntObject const* second = getArgInt(1);
  double const d = dimension_.value(), r = first->radius(), R = second->radius(), s = side();
  double const linTol = tolerances.getLinearTolerance();
  QNTOrientation const o0 = getOrient(0);
  QNTProjectionMode mode = QNTProjectionNear;
  // The mode is passed as a variable because the call may change it, as the test for
  // QNTProjectionEither shows.
  QNT3DCalcCircleSphereDistance(first->point(), first->vector(), second->point(), r, R, mode, nullptr, linTol);
  // Equally distant near and far points are measured at the near one.
  if (mode == QNTProjectionEither) mode = QNTProjectionNear;
  // A variable distance may still change, so there is no fixed value by which to judge the mode.
  if (!dimension_.hasVariable()) ChangeProjModeIfInconsistent(r, R, d, o0, mode);
  // The start point comes from the start values of the unknowns and not from the objects' own
  // position, so that it agrees with the circle the solver begins with.
  Math3Point const cs = equations.getStartPointAsPoint(static_cast<unsigned int>(circle.firstVarIdx()));
  Math3Vector const ns = equations.getStartPointAsVector(static_cast<unsigned int>(circle.vectorVarIdx()));
  Math3Point const Cs = equations.getStartPointAsPoint(static_cast<unsigned int>(sphere.firstVarIdx()));
  Math3Point nearPoint, farPoint;
  QNT3DGetNFPointsForPointCircle(Cs, cs, ns, r, nearPoint, farPoint, linTol);
  Math3Point const p = mode == QNTProjectionNear ? nearPoint : farPoint;
  // Layout from k on: the measured point h on the circle, then the vector u between it and the
  // sphere's centre.
  unsigned int const h = k, u = k + POINT_UNKNOWNS;
  k += 2 * POINT_UNKNOWNS;
  if (!equations.setStartPoint(h, p)) return false;
  QNT3DConGenEqObject const H = QNT3DConGenEqObject::helpPoint(h);
  if (QNT3DConGenEq::PointPointDifference(equations, static_cast<unsigned int>(sphere.firstVarIdx()), h, u, tolerances,
                                          normalise) == 0 ||
      QNT3DConGenEq::PointIsProjectionToCircle(equations, sphere, circle, H, u, k, mode, translationOnly, tolerances,
                                               normalise) == 0)
    return false;
  // A fixed distance becomes the length of u, s * d + R. A variable one is written between h and
  // the sphere's centre, with the radius as offset.
  bool const measured =
      dimension_.hasVariable()
          ? shiftedDistance(equations, H, sphere, 0.0, s * R, dimension_, tolerances, false)
          : QNT3DConGenEq::VectorLength(equations, u, s * d + R, nullptr, tolerances, normalise) != 0;
  if (!measured) return false;
  // The rule holds whatever carries the distance: with a variable too, the near point outside
  // takes no inequality, which would otherwise pull the far point in to the near one's distance.
  if (!NeedInequalityForMinimalDistance(r, R, d, o0, mode)) return true;
  return oppositePointInequality(equations, circle, sphere, h, cs + (cs - p), k, tolerances, normalise);
}

bool QNT3DConCircleSphereDistance::oppositePointInequality(QNT3DEquations& equations,
                                                           QNT3DConGenEqObject const& circle,
                                                           QNT3DConGenEqObject const& sphere, unsigned int h,
                                                           Math3Point const& start, unsigned int k,
                                                           QNT3DTolerances const& tolerances, bool normalise) const {
  // Takes four unknowns: the opposite point h2 and the slack sigma.
  unsigned int const h2 = k, sigma = k + POINT_UNKNOWNS;
  unsigned int const c = static_cast<unsigned int>(circle.firstVarIdx());
  if (!equations.setStartPoint(h2, start)) return false;
  for (unsigned int i = 0; i < 3; ++i) {
    QNT3DEquationQuadratic* opposite = equations.getNewQuadraticEquation();
    if (opposite == nullptr) return false;
    // 2c - h - h2 = 0 makes the circle's centre the midpoint of h and h2: coordinates 2 for c and
    // 5 for h put h2 at -1.
    opposite->addLinear(2.0, c + i);
    opposite->addLinear(-1.0, h + i);
    opposite->addLinear(-1.0, h2 + i);
    if (normalise)
      opposite->multiplyByScalar(QNT3DTolerances::QNTEPTolerance / tolerances.getLinearTolerance());
  }
  // The variable's value stands for the distance in the slack's start.
  double const reach = side() * dimension_.target() + getArgInt(1)->radius();
  QNT3DEquationQuadratic* inequality = QNT3DConGenEq::PointPointDistanceWithWBox(
      equations, QNT3DConGenEqObject::helpPoint(h2), sphere, reach, dimension_.variable(), tolerances, false);
  if (!shiftVariableDistance(inequality, dimension_, side() * getArgInt(1)->radius())) return false;
  // Adding sigma^2 turns the equation into an inequality: whatever h2 lacks of reach is taken up
  // by the slack, and since a square cannot be negative, h2 stays within reach of the sphere's
  // centre. The scaling is switched off in the call above because this term is added later.
  inequality->addQuadratic(1.0, sigma, sigma);
  Math3Point const Cs = equations.getStartPointAsPoint(static_cast<unsigned int>(sphere.firstVarIdx()));
  double const radicand = reach * reach - (start - Cs).getNorm() * (start - Cs).getNorm();
  // A reach of 8 with h2 starting 6 away gives sqrt(64 - 36), about 5.29. When h2 starts at or
  // beyond reach, 1.0 is used: at sigma = 0 the square has no gradient and the slack could not
  // move.
  return equations.setStartPoint(sigma, radicand > 0.0 ? std::sqrt(radicand) : 1.0);
}

bool QNT3DConCircleSphereDistance::helpPointEquations(bool translationOnly, QNT3DEquations& equations,
                                                      QNT3DConGenEqObject const& circle,
                                                      QNT3DConGenEqObject const& sphere,
                                                      QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const* first = getArgInt(0);
  QNT3DGeomIntObject const* second = getArgInt(1);
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  double const d = dimension_.value(), R = second->radius();
  long const f = getEquationFirstVarIdx();
  // Both points are refined together as local copies, even if one is in use; the stored ones do
  // not change.
  Math3Point help[2] = {getHelpPoint(0), getHelpPoint(1)};
  if (useHelpPoint(0) || useHelpPoint(1)) {
    Math3Point const cs = equations.getStartPointAsPoint(static_cast<unsigned int>(circle.firstVarIdx()));
    Math3Vector const ns = equations.getStartPointAsVector(static_cast<unsigned int>(circle.vectorVarIdx()));
    Math3Point const Cs = equations.getStartPointAsPoint(static_cast<unsigned int>(sphere.firstVarIdx()));
    QNT3DRefineHelpPointsForCircleSphere(cs, ns, Cs, first->radius(), R, help, tolerances);
  }
  // Numbering starts again at f. That works because the branches of CMGenEquations that get here
  // have not filled unknowns of their own; one that did would share them with the help points.
  QNT3DConGenEqObject const H0 = QNT3DConGenEqObject::helpPoint(f);
  if (useHelpPoint(0)) {
    if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *first, f, translationOnly, help[0], tolerances,
                                                 normalise))
      return false;
    if (useHelpPoint(1)) {
      QNT3DConGenEqObject const H1 = QNT3DConGenEqObject::helpPoint(f + POINT_UNKNOWNS);
      return QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *second, f + POINT_UNKNOWNS, translationOnly, help[1],
                                                     tolerances, normalise) &&
             shiftedDistance(equations, H0, H1, d, 0.0, dimension_, tolerances, normalise);
    }
    if (m1 == SPHERE_SURFACE) return shiftedDistance(equations, H0, sphere, d + R, R, dimension_, tolerances, normalise);
    if (isSphereCentre(m1)) return shiftedDistance(equations, H0, sphere, d, 0.0, dimension_, tolerances, normalise);
  } else if (useHelpPoint(1)) {
    // Alone, help point 1 takes the first three unknowns, which help point 0 has when it is in
    // use.
    QNT3DConGenEqObject const H1 = QNT3DConGenEqObject::helpPoint(f);
    if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *second, f, translationOnly, help[1], tolerances,
                                                 normalise))
      return false;
    if (m0 == MEASURE_CURVE) {
      // The distance needs a partner on the curve, so a second point is placed on the circle. It
      // starts at the refined help point 0, although that one is not in use.
      QNT3DConGenEqObject const onCircle = QNT3DConGenEqObject::helpPoint(f + POINT_UNKNOWNS);
      return QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *first, f + POINT_UNKNOWNS, translationOnly, help[0],
                                                     tolerances, normalise) &&
             shiftedDistance(equations, H1, onCircle, d, 0.0, dimension_, tolerances, normalise);
    }
    if (m0 == MEASURE_AXIS_C || m1 == 0)
      return shiftedDistance(equations, H1, circle, d, 0.0, dimension_, tolerances, normalise);
  }
  // Only the axis line's case is left with a measure of its own: the centres.
  if (measuresAxis(m0)) return shiftedDistance(equations, circle, sphere, d, 0.0, dimension_, tolerances, normalise);
  // For the circle's centre against the surface without help points, CMGenEquations has already
  // written the measure, and nothing is added here.
  return true;
}
