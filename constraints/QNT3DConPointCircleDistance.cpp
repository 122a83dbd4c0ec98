/*
 * Sets a point at a distance from a circle, where the measure mode of argument 1 picks what is
 * measured: the axis, the centre, the nearest point of the curve or a chosen help point.
 * calcDiscrepancy, the two equation builders and calcMUCTransfo each branch on that mode or on the
 * use of the help point. CMGetVarNum reserves a block of unknowns for the case, and CMGenEquations
 * lays out the same block from getEquationFirstVarIdx, so the two must stay in step. A free radius
 * and the help point have private builders, which also set start values that fit the current
 * geometry.
 */
#include "constraints/QNT3DConPointCircleDistance.h"

#include "constraints/QNT3DConCircleSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DCalcMUC.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

using namespace QNT3DConCircleSupport;

char const* QNT3DConPointCircleDistance::_stype = "PointCircleDistance";
// Live instances, clones included, as reported by nObjects().
int QNT3DConPointCircleDistance::_nPtCircDistances = 0;

namespace {

// Reserved unknowns: with the help point in use; at the nearest point of a circle of fixed
// radius (the projection's unknowns) or of free radius (12, one more with a variable); else
// the axis' foot point and its line parameter.
constexpr unsigned int HELP_POINT_UNKNOWNS = 25;
constexpr unsigned int CURVE_UNKNOWNS = 23;
// genCurveFreeRadius uses k to k + 11, which makes 12; a bound variable adds a companion and moves
// the end to k + 12.
constexpr unsigned int FREE_RADIUS_UNKNOWNS = 12;
constexpr unsigned int OTHER_UNKNOWNS = 4;
// Offset of the line parameter behind the three foot coordinates, so the axis case fills k to k +
// 3, the 4 of OTHER_UNKNOWNS.
constexpr unsigned int FOOT_POINT_UNKNOWNS = 3;
constexpr QNTProjectionMode NEAR_SIDE = static_cast<QNTProjectionMode>(0);

bool startAt(QNT3DEquations& equations, unsigned int i, double value) { return equations.setStartPoint(i, value); }

// -x[a] + x[b]²/linTol = 0: keeps x[a] non-negative; x[b] starts at sqrt(x[a] linTol).
bool addSquareRootCompanion(QNT3DEquations& equations, unsigned int a, unsigned int b, double linTol) {
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return false;
  // Gives x[a] = x[b]²/linTol, which no real x[b] can make negative. For example, with linTol 0.01
  // and x[a] = 4, x[b] starts at sqrt(0.04) = 0.2, and -4 + 0.04/0.01 = 0.
  equation->addLinear(-1.0, a);
  equation->addQuadratic(1.0 / linTol, b, b);
  return true;
}

// x[a]² + x[b]² - x[w]² = 0, or x[a]² + x[b]² - d² = 0 when w < 0.
bool addSumOfSquares(QNT3DEquations& equations, unsigned int a, unsigned int b, long w, double d) {
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return false;
  equation->addQuadratic(1.0, a, a);
  equation->addQuadratic(1.0, b, b);
  // Index 0 is a valid unknown, so only a negative w selects the constant. With x[a] = 3 and x[b]
  // = 4, the sum closes for an unknown or a constant of 5.
  if (w >= 0) {
    equation->addQuadratic(-1.0, static_cast<unsigned int>(w), static_cast<unsigned int>(w));
  } else {
    equation->addConstant(-d * d);
  }
  return true;
}

}  // namespace

QNT3DConPointCircleDistance::QNT3DConPointCircleDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nPtCircDistances;
}

QNT3DConPointCircleDistance::QNT3DConPointCircleDistance(QNT3DConPointCircleDistance const& other)
    : QNT3DConDimensional(other) {
  // Needed for clones, which are made by this constructor and taken off again by the destructor.
  ++_nPtCircDistances;
}

QNT3DConPointCircleDistance::~QNT3DConPointCircleDistance() { --_nPtCircDistances; }

char const* QNT3DConPointCircleDistance::stype() const { return _stype; }

int QNT3DConPointCircleDistance::nObjects() const { return _nPtCircDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConPointCircleDistance::type() const { return CON_POINT_CIRCLE_DISTANCE; }

double QNT3DConPointCircleDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (point == nullptr || circle == nullptr) return 2.0;
  Math3Point const P = point->point(), C = circle->point();
  Math3Vector const n = circle->vector();
  double const r = circle->radius(), d = dimension_.target();
  double const linTol = tolerances.getLinearTolerance(), angTol = tolerances.getAngularTolerance();
  QNTMeasureMode const mode = getMMode(1);
  // The axis is tested first. Its distance is that from P to the line through C along n, so the
  // radius plays no part.
  if (measuresAxis(mode)) return QNTFabs(QNT3DCalcPointLineDistance(P, C, n) - d) / linTol;
  if (mode == MEASURE_CENTRE) return QNT3DCalcDiscrepancy::PointPointDistance(P, C, d, tolerances);
  // The value and the variable are handed over separately here, whereas the other modes compare
  // with the target d.
  if (mode == MEASURE_CURVE)
    return QNT3DCalcDiscrepancy::PointCircleDistance(P, C, n, r, dimension_.value(), dimension_.variable(),
                                                     tolerances);
  // From here on the mode is the help point one, which cannot be measured without a help point.
  if (!useHelpPoint(1)) return 2.0;
  Math3Point const H = getHelpPoint(1);
  // A help point more than one linear tolerance off the circle is not a valid place to measure
  // from.
  if (QNT3DCalcPointCircleDistance(H, C, n, r, linTol) > linTol) return 2.0;
  // n ^ (H - C) runs along the circle at H. For C at the origin, n = (0, 0, 1) and H = (5, 0, 0)
  // it points along y.
  Math3Vector tangent = n ^ (H - C), towards = P - H;
  tangent.normalize(linTol);
  towards.normalize(linTol);
  double a = QNT3DCalcAngle(tangent, towards, angTol);
  QNT3DRefineAngle(a, angTol);
  // P must see H at a right angle to the tangent, so that H is a nearest or farthest point of the
  // circle and not just some point at distance d. With the circle above and P = (8, 0, 4), P - H =
  // (3, 0, 4) has no y part and passes.
  if (QNTFabs(QNTFabs(a) - QNTPIBY2) >= angTol) return 2.0;
  // H may be off the circle by up to linTol, which can make |P - H| slightly too short; the larger
  // value covers that. In the example both distances are 5.
  double const e = QNTMax((P - H).getNorm(), QNT3DCalcPointCircleDistance(P, C, n, r, linTol));
  return QNTFabs(e - d) / linTol;
}

// A point can be put at any distance from a circle.
bool QNT3DConPointCircleDistance::isInconsistent(QNT3DTolerances const&) const { return false; }

bool QNT3DConPointCircleDistance::supportsMeasureMode() const { return true; }

int QNT3DConPointCircleDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPointCircleDistance::axis() const { return nullptr; }

void QNT3DConPointCircleDistance::setAxis(QNT3DGeomIntObject*) {}

QNT3DGeomIntConstraint* QNT3DConPointCircleDistance::cloneInt() const {
  return new QNT3DConPointCircleDistance(*this);
}

void QNT3DConPointCircleDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPointCircleDistance::axisInt() const { return nullptr; }

void QNT3DConPointCircleDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  // With an argument missing, the stored help point is left alone.
  if (point == nullptr || circle == nullptr) return;
  setHelpPoint(1, pointTowards(circle->point(), circle->vector(), circle->radius(), point->point(),
                               tolerances.getLinearTolerance(), 0.0));
}

// DOFRRGenEquations adds a single equation in the modes it handles.
unsigned int QNT3DConPointCircleDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConPointCircleDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  // The help point case is declined, since the equations below do not mention the help point.
  if (point == nullptr || circle == nullptr || useHelpPoint(1)) return false;
  double const d = dimension_.value();
  QNTMeasureMode const mode = getMMode(1);
  // The distance to the centre is one between two points.
  if (mode == MEASURE_CENTRE) return QNT3DDOFRRGenEq::PointPointDistance(data, *point, *circle, d);
  QNT3DDOFRRContext context;
  if (!startLinear(context, data, *point, *circle)) return false;
  // To the axis the distance is d itself; to the curve the point is taken in the circle's
  // plane, d beyond the radius.
  double const fromAxis = measuresAxis(mode) ? d : d + circle->radius();
  // The squared distance is given to the context. For a radius of 5 and d = 2 this is 49 to the
  // curve, but 4 to the axis.
  context.setDist2(fromAxis * fromAxis);
  context.setPoint1(point->point(), point->vector());
  context.setLine2(circle->point(), circle->vector());
  // The evaluation procedure goes into data before addEquation, to match the point and line just
  // stored in the context.
  data.setEvalProc(QNT3DDOFRREvalProc::PointLineDistance);
  return QNT3DDOFRRGenEq::addEquation(data, context);
}

bool QNT3DConPointCircleDistance::calcMUCTransfo(unsigned int i, double*, QNT3DTransformation const* moved,
                                                 QNT3DTransformation& other, QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  if (point == nullptr || circle == nullptr || moved == nullptr) return false;
  Math3Point const P = point->point(), C = circle->point();
  Math3Vector const n = circle->vector();
  double const d = dimension_.value(), r = circle->radius();
  QNTMeasureMode const mode = getMMode(1);
  // A help point in use takes precedence over the measure mode here.
  if (useHelpPoint(1)) {
    Math3Point const H = getHelpPoint(1);
    // When the circle moves, the help point is carried along by the same transformation, so it is
    // *moved * H that is set against the unmoved P.
    return i == 0 ? QNT3DCalcMUC::PointPoint(P, H, *moved * P, d, other)
                  : QNT3DCalcMUC::PointPoint(H, P, *moved * H, d, other);
  }
  if (measuresAxis(mode))
    return i == 0 ? QNT3DCalcMUC::PointLine(P, C, n, *moved * P, d, other, tolerances)
                  : QNT3DCalcMUC::LinePoint(C, n, P, d, moved, other, tolerances);
  if (mode == MEASURE_CENTRE)
    return i == 0 ? QNT3DCalcMUC::PointPoint(P, C, *moved * P, d, other)
                  : QNT3DCalcMUC::PointPoint(C, P, *moved * C, d, other);
  // Curve measurement, and the fallback for the remaining codes when no help point is in use.
  return i == 0 ? QNT3DCalcMUC::PointCircle(P, d, C, n, r, *moved, other, tolerances)
                : QNT3DCalcMUC::CirclePoint(C, n, r, P, d, *moved, other, tolerances);
}

unsigned int QNT3DConPointCircleDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // Tested in the same order as the cases differ in size. The reservation follows the help point
  // even if the mode is another one.
  if (useHelpPoint(1)) return HELP_POINT_UNKNOWNS;
  // Covers the axis and the centre; the centre's equations take no unknown from this block.
  if (getMMode(1) != MEASURE_CURVE) return OTHER_UNKNOWNS;
  QNT3DGeomObject const* circle = getArg(1);
  // A missing circle gets the same count as one of fixed radius, so the call still returns a
  // usable number.
  if (circle == nullptr || circle->isRadiusFixed()) return CURVE_UNKNOWNS;
  return FREE_RADIUS_UNKNOWNS + (dimension_.hasVariable() ? 1 : 0);
}

bool QNT3DConPointCircleDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                 QNT3DTolerances const& tolerances, bool normalise) {
  long const k = getEquationFirstVarIdx();
  QNT3DGeomIntObject const* point = getArgInt(0);
  QNT3DGeomIntObject const* circle = getArgInt(1);
  // The block index is checked before the cast to unsigned, which would turn a negative index into
  // a huge one.
  if (k < 0 || point == nullptr || circle == nullptr || !dimension_.hasUnknown()) return false;
  QNT3DConGenEqObject const P = point->CMGetEquationObject();
  QNT3DConGenEqObject const C = circle->CMGetEquationObject();
  if (P.firstVarIdx() < 0 || C.firstVarIdx() < 0) return false;
  unsigned int const first = static_cast<unsigned int>(k);
  double const d = dimension_.value();
  QNT3DIntVariable const* w = dimension_.variable();
  QNTMeasureMode const mode = getMMode(1);
  // The foot point takes the first three reserved unknowns and its parameter along the axis the
  // fourth.
  if (measuresAxis(mode)) {
    QNT3DEquationQuadratic* distanceEquation = nullptr;
    return QNT3DConGenEq::PointLineDistanceWithWBox(equations, distanceEquation, translationOnly, P, C,
                                                    QNT3DConGenEqObject::helpPoint(k), first + FOOT_POINT_UNKNOWNS, d,
                                                    w, tolerances, normalise) != 0;
  }
  if (mode == MEASURE_CENTRE) {
    // |P - C|² = 0 has a zero gradient at its solution, which gives a solver no direction, so a
    // zero distance becomes a coincidence. A bound variable keeps the distance equation, as its
    // value may move away from zero.
    if (w == nullptr && QNTFabs(d) < tolerances.getLinearTolerance())
      return QNT3DConGenEq::PointPointCoincidence(equations, P, C, tolerances, normalise) != 0;
    return QNT3DConGenEq::PointPointDistanceWithWBox(equations, P, C, d, w, tolerances, normalise) != nullptr;
  }
  if (mode == MEASURE_CURVE) {
    // A fixed radius is left to the general builder; a free one needs the radius itself among the
    // unknowns.
    if (C.isRadiusFixed())
      return QNT3DConGenEq::PointCircleDistanceWithWBox(equations, translationOnly, P, C, first, NEAR_SIDE, d, w,
                                                        tolerances, normalise) != 0;
    return genCurveFreeRadius(translationOnly, equations, P, C, first, tolerances, normalise);
  }
  // In the help point mode there is nothing to build without a help point, and the result is
  // false.
  return useHelpPoint(1) && genHelpPoint(translationOnly, equations, P, C, first, tolerances, normalise);
}

bool QNT3DConPointCircleDistance::genCurveFreeRadius(bool translationOnly, QNT3DEquations& equations,
                                                     QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& C,
                                                     unsigned int k, QNT3DTolerances const& tolerances,
                                                     bool normalise) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  QNT3DIntVariable const* w = dimension_.variable();
  // The equation rho - r - t = 0 below needs an index for the radius. The arguments and the first
  // indices of P and C have already been checked by CMGenEquations.
  if (C.radiusVarIdx() < 0) return false;
  unsigned int const q = static_cast<unsigned int>(C.radiusVarIdx());
  unsigned int const p = static_cast<unsigned int>(P.firstVarIdx());
  unsigned int const c = static_cast<unsigned int>(C.firstVarIdx());
  double const linTol = tolerances.getLinearTolerance();
  // Every start holds the equations at P's current place (t = rho - r included). The unknowns
  // in order: foot A, V = A - P, the proportion l of n = l V, rho = |A - C|, the
  // in-plane gap e, the height h, the variable's companion s, e's companion se, t = ±e.
  unsigned int const A = k, V = k + 3, rho = k + 7, e = k + 8, h = k + 9;
  // Without a variable, s and se share k + 10, but s is then not used and t is k + 11. With one,
  // s, se and t are k + 10, k + 11 and k + 12.
  unsigned int const s = k + 10, se = w != nullptr ? k + 11 : k + 10, t = se + 1;
  Math3Point const P0 = point->point(), C0 = circle->point();
  Math3Vector const n0 = circle->vector();
  double const r0 = circle->radius();
  // The foot of P on the circle's plane, through the centre.
  Math3Point const A0 = QNT3DGetPointProjectionToPlane(P0, C0, n0);
  // The distance of the foot to the circle is |rho - r|. For a radius of 5 about the origin in the
  // xy plane and P = (3, 0, 4), the foot is (3, 0, 0), with rho = 3, e = 2, h = 4 and t = -2.
  double const e0 = QNT3DCalcPointCircleDistance(A0, C0, n0, r0, linTol);
  // t keeps the sign of rho - r, negative for a foot inside the circle, while e starts as its
  // absolute value. Starting both from the same geometry settles which sign of e² = t² is
  // followed.
  if (!equations.setStartPoint(A, A0) || !startAt(equations, rho, (A0 - C0).getNorm()) || !startAt(equations, e, e0) ||
      !startAt(equations, h, QNT3DCalcPointPlaneDistance(P0, C0, n0, linTol)) ||
      !startAt(equations, se, QNTSqrt(e0 * linTol)) || !startAt(equations, t, (A0 - C0).getNorm() - r0))
    return false;
  QNT3DConGenEqObject const footView = QNT3DConGenEqObject::helpPoint(A);
  // The foot lies in the circle's plane. The next two conditions make it the foot of P, by taking
  // V from P to A and holding V parallel to the normal.
  if (QNT3DConGenEq::PointPlaneCoincidence(equations, footView, C, translationOnly, tolerances, normalise) == nullptr)
    return false;
  if (QNT3DConGenEq::PointPointDifference(equations, p, A, V, tolerances, normalise) == 0) return false;
  // The unknown l, the factor between the normal and V, sits between V and rho.
  unsigned int counter = k + 6;
  if (QNT3DConGenEq::NonIdentityVectorParallelism(equations, c + 3, V, counter, 0, tolerances, normalise) == 0)
    return false;
  // A local variable object that only wraps the index h, so that VectorLength ties |V| to this
  // unknown instead of a constant.
  QNT3DIntVariable const height(getContextOptions(), 0.0, 0, h);
  if (QNT3DConGenEq::VectorLength(equations, V, 0.0, &height, tolerances, normalise) == 0) return false;
  // A value of -1 stands for a constant distance and makes addSumOfSquares use the stored value.
  long const vv = w != nullptr ? w->getEquationFirstVarIdx() : -1;
  if (w != nullptr) {
    // A bound variable without an index cannot enter the equations. Its companion s starts where
    // s²/linTol equals the current value.
    if (vv < 0 || !startAt(equations, s, QNTSqrt(w->value() * linTol))) return false;
    if (!addSquareRootCompanion(equations, static_cast<unsigned int>(vv), s, linTol)) return false;
  }
  if (!addSquareRootCompanion(equations, e, se, linTol)) return false;
  // Right triangle from P over the foot to the nearest circle point: e² + h² is the squared
  // distance. In the example above, 4 + 16 = 20, so the distance is about 4.47.
  if (!addSumOfSquares(equations, e, h, vv, dimension_.value())) return false;
  // Together with the companion that holds e non-negative, this makes e = |t|, so one set of
  // equations serves inside and outside the circle.
  QNT3DEquationQuadratic* branch = equations.getNewQuadraticEquation();  // e² - t² = 0
  if (branch == nullptr) return false;
  branch->addQuadratic(1.0, e, e);
  branch->addQuadratic(-1.0, t, t);
  QNT3DEquationQuadratic* inPlane = equations.getNewQuadraticEquation();  // rho - r - t = 0
  if (inPlane == nullptr) return false;
  inPlane->addLinear(1.0, rho);
  inPlane->addLinear(-1.0, q);
  inPlane->addLinear(-1.0, t);
  // Same device as for the height: wraps rho so that the call below states |C - A| = rho. Without
  // it rho would not be tied to the foot.
  QNT3DIntVariable const radial(getContextOptions(), 0.0, 0, rho);
  return QNT3DConGenEq::PointPointDistanceWithWBox(equations, C, footView, dimension_.value(), &radial, tolerances,
                                                   normalise) != nullptr;
}

bool QNT3DConPointCircleDistance::genHelpPoint(bool translationOnly, QNT3DEquations& equations,
                                               QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& C,
                                               unsigned int k, QNT3DTolerances const& tolerances,
                                               bool normalise) const {
  QNT3DGeomObject const* point = getArg(0);
  QNT3DGeomObject const* circle = getArg(1);
  // The help point has to move with the circle, so the circle's rigid set is required.
  QNT3DGeoRigidSet const* set = circle->getRigidSet();
  if (set == nullptr) return false;
  Math3Point const P0 = point->point(), C0 = circle->point();
  Math3Vector const n0 = circle->vector();
  double const r = circle->radius();
  Math3Point H0 = getHelpPoint(1);
  // Works on a local copy, so H0 fits the current geometry while the stored help point stays
  // unchanged.
  QNT3DRefineHelpPointForPointCircle(P0, C0, n0, r, H0, tolerances.getLinearTolerance());
  unsigned int const p = static_cast<unsigned int>(P.firstVarIdx());
  unsigned int const c = static_cast<unsigned int>(C.firstVarIdx());
  // The three help point coordinates come first in the block, then a at k + 3 and b at k + 4.
  unsigned int const H = k, a = k + 3, b = k + 4;
  QNT3DIntVariable const* w = dimension_.variable();
  long const vv = w != nullptr ? w->getEquationFirstVarIdx() : -1;
  double const d = dimension_.value();
  // |P - H|² = d².
  QNT3DEquationQuadratic* distance = equations.getNewQuadraticEquation();
  if (distance == nullptr) return false;
  // Expands |P - H|² by coordinate; both P and H are unknowns, so the products are quadratic.
  for (unsigned int i = 0; i < 3; ++i) {
    distance->addQuadratic(1.0, p + i, p + i);
    distance->addQuadratic(-2.0, p + i, H + i);
    distance->addQuadratic(1.0, H + i, H + i);
  }
  // A bound variable replaces the constant d² by its own square, in the same way as
  // addSumOfSquares does below.
  if (vv >= 0) {
    distance->addQuadratic(-1.0, static_cast<unsigned int>(vv), static_cast<unsigned int>(vv));
  } else {
    distance->addConstant(-d * d);
  }
  // Ties H to the circle's rigid set, with H0 as its place. Without this H could drift off the
  // circle and still keep the distance.
  if (QNT3DConGenEq::HelpPointInRigidSet(equations, set->isFixed(), static_cast<int>(set->getEquationFirstVarIdx()),
                                         static_cast<int>(H), translationOnly, H0, tolerances, normalise) == 0)
    return false;
  if (!equations.setStartPoint(H, H0)) return false;
  // a is P's height above the circle's plane, b its in-plane offset beyond the circle:
  // a² + b² = d² and |P - C|² = a² + (b + r)².
  if (!addSumOfSquares(equations, a, b, vv, d)) return false;
  QNT3DEquationQuadratic* height = equations.getNewQuadraticEquation();
  if (height == nullptr) return false;
  // The height is (P - C) · n, with the normal's components at c + 3 to c + 5 and also unknown.
  for (unsigned int i = 0; i < 3; ++i) {
    height->addQuadratic(1.0, p + i, c + 3 + i);
    height->addQuadratic(-1.0, c + i, c + 3 + i);
  }
  height->addLinear(-1.0, a);
  QNT3DEquationQuadratic* offset = equations.getNewQuadraticEquation();
  if (offset == nullptr) return false;
  // States |P - C|² = a² + (b + r)² with the square multiplied out, r being a constant here. In
  // the example, 80 = 16 + 64.
  for (unsigned int i = 0; i < 3; ++i) {
    offset->addQuadratic(1.0, p + i, p + i);
    offset->addQuadratic(-2.0, p + i, c + i);
    offset->addQuadratic(1.0, c + i, c + i);
  }
  offset->addQuadratic(-1.0, a, a);
  offset->addQuadratic(-1.0, b, b);
  offset->addLinear(-2.0 * r, b);
  offset->addConstant(-r * r);
  // Started where they hold for P's current place: b as the in-plane distance beyond the radius.
  double const a0 = QNT3DCalcPointPlaneDistance(P0, C0, n0, tolerances.getLinearTolerance());
  // b is negative for a point inside the radius. The clamp to 0 stops rounding from giving the
  // root a negative argument when P is on the axis. In the example, sqrt(80 - 16) - 5 = 3. Only
  // the square of b + r enters the equation, so the start also picks the positive root.
  return startAt(equations, a, a0) && startAt(equations, b, QNTSqrt(QNTMax((P0 - C0) * (P0 - C0) - a0 * a0, 0.0)) - r);
}

bool QNT3DConPointCircleDistance::useAuxPoint(unsigned int) const { return false; }

bool QNT3DConPointCircleDistance::whiteBoxVariableIsPositive() const { return true; }
