/*
 * Keeps a circle at a distance from a plane, where the circle's measure mode decides which point
 * is measured and the orientation decides on which side. Heights over the plane are signed, and
 * the helper oriented turns them into the value compared with the target distance.
 * calcOrientations and calcHelpParam work out the side and the contact point, which the
 * discrepancy and the equations then read. CMGenEquations refuses an undecided side and hands over
 * to genHelpPoint, genCurve or a single distance equation, in the order in which CMGetVarNum
 * reserves their unknowns.
 */
#include "constraints/QNT3DConPlaneCircleDistance.h"

#include <cmath>

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DSphereCylinderHelpPoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

using namespace QNT3DConCircleSupport;

char const* QNT3DConPlaneCircleDistance::_stype = "PlaneCircleDistance";
// Counts live instances; cloneInt goes through the copy constructor, so clones are counted too.
int QNT3DConPlaneCircleDistance::_nPlCircDistances = 0;

namespace {

// Reserved unknowns: the help point, the sign, D = C - H and the tangent W; the curve's point
// X, W = m × n, D = C - X and the sign; else the sign and the line's slack.
constexpr unsigned int HELP_POINT_UNKNOWNS = 11;
// Three vectors of three and the sign: X at k, W at k + 3, D at k + 6 and the sign at k + 9 in
// genCurve. A change of those offsets must be matched here.
constexpr unsigned int CURVE_UNKNOWNS = 10;
constexpr unsigned int OTHER_UNKNOWNS = 2;

// The circle's points nearest to and farthest from the plane; both the centre when the plane's
// normal cannot measure.
struct Extremes {
  Math3Point nearPoint, farPoint;
  // When false, both points are the centre, one radius away from the curve, so code that needs a
  // point on the circle must test this first.
  bool found;
};

Extremes extremes(QNT3DGeomObject const& plane, QNT3DGeomObject const& circle, QNT3DTolerances const& tolerances) {
  Extremes result{circle.point(), circle.point(), false};
  // The helper writes into locals, so a failed call cannot spoil the centre already put into the
  // result.
  Math3Point nearPoint, farPoint;
  if (QNT3DGetNFPointsForPlaneCircle(plane.point(), plane.vector(), circle.point(), circle.vector(), circle.radius(),
                                     nearPoint, farPoint, tolerances))
    result = Extremes{nearPoint, farPoint, true};
  return result;
}

// A height as the orientation reads it: itself for "+" and "0", negated for "-", its size for
// none.
double oriented(double h, QNTOrientation o) {
  // With a target of 3, a height of -3 gives 3 for "-" and for none, which fits, but stays -3 for
  // "+", which misses by 6.
  if (o == NEGATIVE) return -h;
  if (o == NO_ORIENTATION) return QNTFabs(h);
  return h;
}

}  // namespace

QNT3DConPlaneCircleDistance::QNT3DConPlaneCircleDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nPlCircDistances;
}

QNT3DConPlaneCircleDistance::QNT3DConPlaneCircleDistance(QNT3DConPlaneCircleDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nPlCircDistances;
}

QNT3DConPlaneCircleDistance::~QNT3DConPlaneCircleDistance() { --_nPlCircDistances; }

char const* QNT3DConPlaneCircleDistance::stype() const { return _stype; }

int QNT3DConPlaneCircleDistance::nObjects() const { return _nPlCircDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConPlaneCircleDistance::type() const { return CON_PLANE_CIRCLE_DISTANCE; }

// Gives the error in units of tolerance, so that lengths and angles can be compared and the larger
// one taken. A help point in use is checked first, whatever the mode; the mode then picks the
// height to compare.
double QNT3DConPlaneCircleDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (plane == nullptr || circle == nullptr) return 2.0;
  double const linTol = tolerances.getLinearTolerance(), angTol = tolerances.getAngularTolerance();
  Math3Point const Q = plane->point(), C = circle->point();
  Math3Vector const m = plane->vector(), n = circle->vector();
  auto height = [&](Math3Point const& X) { return QNT3DCalcPointPlaneDistance(X, Q, m, linTol); };
  QNTOrientation const o = getOrient(1);
  QNTMeasureMode const mode = getMMode(1);
  double const d = target();
  // Only the axis mode reads this angle.
  double a = QNT3DCalcAngle(m, n, angTol);
  QNT3DRefineAngle(a, angTol);
  Extremes const nf = extremes(*plane, *circle, tolerances);
  double const hN = height(nf.nearPoint), hF = height(nf.farPoint);
  double e = 0.0;
  if (useHelpPoint(1)) {
    Math3Point const H = getHelpPoint(1);
    Math3Point const foot = QNT3DGetPointProjectionToPlane(H, Q, m);
    double const hH = height(H);
    // H - foot runs along the plane's normal and n × (H - C) along the circle's tangent at H, so
    // the product vanishes when the tangent is parallel to the plane.
    if (QNTFabs((H - foot) * (n ^ (H - C))) >= angTol) return 2.0;
    // Where no near point was found, H is compared with itself and the test passes, leaving its
    // height to the distance check at the end.
    if (QNTFabs((nf.found ? hN : hH) - hH) >= linTol) return 2.0;
    e = oriented(hH, o);
  } else if (!measuresAxis(mode) && mode != MEASURE_CENTRE && mode != MEASURE_CURVE) {
    return 2.0;  // measured at a help point that is not there
  }
  if (mode == MEASURE_CURVE) {
    // The near point counts, but with no orientation the far one may serve if it fits better: with
    // heights 2 and 10 and a target of 9.5, the squares 56.25 and 0.25 choose 10, an error of 0.5.
    // The squares only compare sizes.
    e = oriented(hN, o);
    if (o == NO_ORIENTATION && QNTSquare(QNTFabs(hN) - d) > QNTSquare(QNTFabs(hF) - d)) e = QNTFabs(hF);
  } else if (measuresAxis(mode)) {
    // An axis parallel to the plane is at a right angle to its normal, hence the comparison with
    // half of pi. The worse of the two errors counts: an exact right angle and a height off by
    // 0.02 at a linear tolerance of 0.01 give 2.
    return QNTMax(QNTFabs(a - QNTPIBY2) / angTol, QNTFabs(oriented(height(C), o) - d) / linTol);
  } else if (mode == MEASURE_CENTRE) {
    return QNTFabs(oriented(height(C), o) - d) / linTol;
  }
  // Reached by the curve mode and by the help point modes, each of which has set e.
  return QNTFabs(e - d) / linTol;
}

bool QNT3DConPlaneCircleDistance::isInconsistent(QNT3DTolerances const&) const { return false; }

bool QNT3DConPlaneCircleDistance::supportsMeasureMode() const { return true; }

int QNT3DConPlaneCircleDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPlaneCircleDistance::axis() const { return nullptr; }

void QNT3DConPlaneCircleDistance::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPlaneCircleDistance::cloneInt() const {
  return new QNT3DConPlaneCircleDistance(*this);
}

void QNT3DConPlaneCircleDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPlaneCircleDistance::axisInt() const { return nullptr; }

bool QNT3DConPlaneCircleDistance::calcOrientations(QNTOrientation&, QNTOrientation& o1,
                                                   QNT3DTolerances const& tolerances) {
  // A side already decided is kept: the call succeeds and leaves o1 as it came in.
  if (getOrient(1) != UNDECIDED) return true;
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (plane == nullptr || circle == nullptr) return false;
  double const linTol = tolerances.getLinearTolerance();
  QNTMeasureMode const mode = getMMode(1);
  // The side must be read from the point that the discrepancy measures: a tilted circle can have
  // its centre on one side of the plane and part of its curve on the other.
  Math3Point const measured = measuresAxis(mode) || mode == MEASURE_CENTRE
                                  ? circle->point()
                                  : extremes(*plane, *circle, tolerances).nearPoint;
  double const s = QNT3DCalcPointPlaneDistance(measured, plane->point(), plane->vector(), linTol);
  // A point within the linear tolerance of the plane has no clear side, so it gets none rather
  // than one chosen by rounding.
  o1 = QNTFabs(s) < linTol ? NO_ORIENTATION : (s >= 0.0 ? POSITIVE : NEGATIVE);
  return true;
}

void QNT3DConPlaneCircleDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (plane == nullptr || circle == nullptr || !useHelpPoint(1)) return;
  Extremes const nf = extremes(*plane, *circle, tolerances);
  // The near point meets both tests of calcDiscrepancy: it has the near point's height, and the
  // tangent there is parallel to the plane.
  if (nf.found) {
    setHelpPoint(1, nf.nearPoint);
    return;
  }
  double const linTol = tolerances.getLinearTolerance();
  // No near point exists to choose, so a point one radius from the centre is taken, along a
  // direction that depends on the circle's axis alone. It is normalised first because the radius
  // scales it.
  Math3Vector g = fallbackDirection(circle->vector(), linTol);
  g.normalize(linTol);
  setHelpPoint(1, circle->point() + circle->radius() * g);
}

unsigned int QNT3DConPlaneCircleDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConPlaneCircleDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  // A help point has no place in the single equation written here, which controls the centre's
  // height only.
  if (plane == nullptr || circle == nullptr || useHelpPoint(1)) return false;
  QNT3DDOFRRContext context;
  if (!startLinear(context, data, *circle, *plane)) return false;
  Math3Point const Q = plane->point(), C = circle->point();
  Math3Vector const m = plane->vector(), n = circle->vector();
  context.setPoint1(C, n);
  context.setPlane2(Q, m);
  // The centre at a signed height: on the curve the extreme point lies r sin(a) nearer.
  double dist = target();
  double a = QNT3DCalcAngle(m, n, 0.0);
  QNT3DRefineAngle(a, 0.0);
  // With r = 5, a tilt of 30 degrees and a target of 2, the centre must stand at 2 + 5 * 0.5 =
  // 4.5. The angle is that of the present position, so the offset is a constant of this equation.
  if (getMMode(1) == MEASURE_CURVE) dist += QNTFabs(circle->radius() * std::sin(a));
  QNTOrientation const o = getOrient(1);
  // "-" puts the centre below the plane and "+" above it; otherwise it stays on the side where it
  // is now. The sign is applied after the radius is added, so that both parts point the same way.
  if (o == NEGATIVE || (o != POSITIVE && (C - Q) * m < 0.0)) dist = -dist;
  context.setDist(dist);
  data.setEvalProc(QNT3DDOFRREvalProc::PointPlaneDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

// No closed-form move keeps a circle at a distance from a plane.
bool QNT3DConPlaneCircleDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                 QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConPlaneCircleDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // The help point is asked for before the mode, as in CMGenEquations; another order could reserve
  // room for one set of equations and write a different one.
  if (useHelpPoint(1)) return HELP_POINT_UNKNOWNS;
  return getMMode(1) == MEASURE_CURVE ? CURVE_UNKNOWNS : OTHER_UNKNOWNS;
}

bool QNT3DConPlaneCircleDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                 QNT3DTolerances const& tolerances, bool normalise) {
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  QNTOrientation const o = getOrient(1);
  // The side has to be known before the equations are built, so an orientation that is still
  // undecided ends the call before anything is written.
  if (k < 0 || plane == nullptr || circle == nullptr || o == UNDECIDED || !dimension_.hasUnknown()) return false;
  QNT3DConGenEqObject const N = plane->CMGetEquationObject();
  QNT3DConGenEqObject const C = circle->CMGetEquationObject();
  if (N.firstVarIdx() < 0 || C.firstVarIdx() < 0) return false;
  unsigned int const first = static_cast<unsigned int>(k);
  QNTMeasureMode const mode = getMMode(1);
  QNT3DIntVariable const* w = dimension_.variable();
  QNT3DEquationQuadratic* distanceEquation = nullptr;
  if (useHelpPoint(1)) return genHelpPoint(translationOnly, equations, N, C, first, tolerances, normalise);
  if (mode == MEASURE_CURVE) return genCurve(translationOnly, equations, N, C, first, tolerances, normalise);
  if (measuresAxis(mode)) {
    unsigned int counter = first;
    // The circle's object serves as a line here: its centre and its axis.
    return QNT3DConGenEq::LinePlaneDistance(equations, C, N, counter, o, dimension_.value(), w, translationOnly,
                                            tolerances, normalise, 0.0) != 0;
  }
  if (mode == MEASURE_CENTRE)
    return QNT3DConGenEq::PointPlaneDistance(equations, distanceEquation, C, N, translationOnly, o, first, w,
                                             dimension_.value(), tolerances, normalise, 0.0) != 0;
  return false;
}

bool QNT3DConPlaneCircleDistance::genCurve(bool translationOnly, QNT3DEquations& equations,
                                           QNT3DConGenEqObject const& N, QNT3DConGenEqObject const& C,
                                           unsigned int k, QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  QNT3DIntVariable const* w = dimension_.variable();
  QNTOrientation const o = getOrient(1);
  unsigned int const p = static_cast<unsigned int>(N.firstVarIdx());
  unsigned int const c = static_cast<unsigned int>(C.firstVarIdx());
  QNT3DEquationQuadratic* distanceEquation = nullptr;
  // How far the circle's extreme points lie above and below its centre: r sin(angle), since the
  // cross product of two unit normals has the sine as its length.
  double const lean = circle->radius() * (plane->vector() ^ circle->vector()).getNorm();
  double const d = target();
  // One equation is enough when neither the tilt, the radius nor the distance can change: with r =
  // 5, 30 degrees and d = 3, lean is 2.5 and the centre goes to 5.5. If one of them is free, or d
  // does not exceed lean, X is solved for below.
  if (translationOnly && w == nullptr && C.isRadiusFixed() && d > lean) {
    // Directions cannot turn: the extreme point lies r sin(angle) from the centre's height.
    return QNT3DConGenEq::PointPlaneDistance(equations, distanceEquation, C, N, translationOnly, o, k, nullptr,
                                             lean + d, tolerances, normalise, 0.0) != 0;
  }
  // Taken before anything is written, so that the fixing at the end touches only this constraint's
  // equations.
  unsigned int const E0 = static_cast<unsigned int>(equations.getNumberOfEqs());
  unsigned int const X = k, W = k + 3, D = k + 6, sign = k + 9;
  // The conditions on X hold at the farthest point as well as at the nearest, so the start value
  // sets out from the nearest.
  if (!equations.setStartPoint(X, extremes(*plane, *circle, tolerances).nearPoint)) return false;
  QNT3DConGenEqObject const pointView = QNT3DConGenEqObject::helpPoint(X);
  // X on the circle with X - C in the plane of m and n: the highest or lowest point.
  if (QNT3DConGenEq::PointCircleCoincindence(equations, pointView, C, translationOnly, tolerances, normalise) == 0 ||
      QNT3DConGenEq::VectorVectorCrossProduct(equations, p + 3, c + 3, W, translationOnly, translationOnly, false,
                                              tolerances, false) == 0 ||
      QNT3DConGenEq::PointPointDifference(equations, X, c, D, tolerances, normalise) == 0 ||
      QNT3DConGenEq::VectorVectorOrthogonality(equations, W, D, translationOnly, false, tolerances, normalise) == 0 ||
      QNT3DConGenEq::PointPlaneDistance(equations, distanceEquation, pointView, N, translationOnly, o, sign, w,
                                        dimension_.value(), tolerances, normalise, 0.0) == 0)
    return false;
  // With translations only, both normals are constants, and the new equations that mention them
  // must treat them so.
  if (translationOnly) {
    unsigned int const count = static_cast<unsigned int>(equations.getNumberOfEqs()) - E0;
    QNT3DConGenEq::FixVector(equations, E0, count, p + 3);
    QNT3DConGenEq::FixVector(equations, E0, count, c + 3);
  }
  return true;
}

bool QNT3DConPlaneCircleDistance::genHelpPoint(bool translationOnly, QNT3DEquations& equations,
                                               QNT3DConGenEqObject const& N, QNT3DConGenEqObject const& C,
                                               unsigned int k, QNT3DTolerances const& tolerances,
                                               bool normalise) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  QNT3DGeoRigidSet const* set = circle->getRigidSet();
  // H is tied to the rigid set that carries the circle; without a set there is nothing to tie it
  // to.
  if (set == nullptr) return false;
  unsigned int const p = static_cast<unsigned int>(N.firstVarIdx());
  unsigned int const c = static_cast<unsigned int>(C.firstVarIdx());
  // A copy is refined for the start value; the stored help point stays as it is.
  Math3Point H0 = getHelpPoint(1);
  QNT3DRefineHelpPointForPlaneCircle(plane->point(), plane->vector(), circle->point(), circle->vector(),
                                     circle->radius(), H0, tolerances);
  unsigned int const E0 = static_cast<unsigned int>(equations.getNumberOfEqs());
  // H at k, the sign at k + 3, D at k + 4 and W at k + 7: the last one used is k + 9, within the
  // eleven reserved.
  unsigned int const H = k, sign = k + 3, D = k + 4, W = k + 7;
  QNT3DEquationQuadratic* distanceEquation = nullptr;
  if (QNT3DConGenEq::HelpPointInRigidSet(equations, set->isFixed(), static_cast<int>(set->getEquationFirstVarIdx()),
                                         static_cast<int>(H), translationOnly, H0, tolerances, normalise) == 0 ||
      !equations.setStartPoint(H, H0))
    return false;
  QNT3DConGenEqObject const helpView = QNT3DConGenEqObject::helpPoint(H);
  // H at the distance, the circle's tangent W = n × (C - H) there parallel to the plane.
  if (QNT3DConGenEq::PointPlaneDistance(equations, distanceEquation, helpView, N, translationOnly, getOrient(1), sign,
                                        dimension_.variable(), target(), tolerances, normalise, 0.0) == 0 ||
      QNT3DConGenEq::PointPointDifference(equations, H, c, D, tolerances, false) == 0 ||
      QNT3DConGenEq::VectorVectorCrossProduct(equations, c + 3, D, W, translationOnly, false, false, tolerances,
                                              false) == 0 ||
      QNT3DConGenEq::VectorVectorOrthogonality(equations, p + 3, W, translationOnly, false, tolerances, false) == 0)
    return false;
  // The circle's axis enters through the cross product, where it is a constant when only
  // translations are allowed.
  if (translationOnly)
    QNT3DConGenEq::FixVector(equations, E0, static_cast<unsigned int>(equations.getNumberOfEqs()) - E0, c + 3);
  return true;
}

bool QNT3DConPlaneCircleDistance::useAuxPoint(unsigned int) const { return false; }

// The side is carried by the orientation, so the distance itself is a size: 3 below the plane is 3
// with "-", not -3.
bool QNT3DConPlaneCircleDistance::whiteBoxVariableIsPositive() const { return true; }
