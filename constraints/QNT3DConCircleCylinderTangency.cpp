/*
 * Makes a circle touch a cylinder by asking for a contact point that lies on both and where the
 * circle's tangent is perpendicular to the cylinder's radius. The current geometry is judged by
 * calcDiscrepancy, while CMGenEquations writes the same condition as equations over a block of
 * auxiliary unknowns that CMGetVarNum sizes and setStarts fills with starting values. Help point
 * 0, when in use, picks one of the possible contacts, and dotProduct_ holds the sense in which the
 * circle's tangent runs along the axis there. Both therefore have to be set, by calcHelpParam and
 * calcDotProduct or by the caller, before the discrepancy or the equations can reflect that
 * choice.
 */
#include "constraints/QNT3DConCircleCylinderTangency.h"

#include <cmath>

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

char const* QNT3DConCircleCylinderTangency::_stype = "CircleCylinderTangency";
int QNT3DConCircleCylinderTangency::_nCircCylTangency = 0;

namespace {

// The reserved unknowns from the first one: the contact H, its foot F on the axis and F's
// parameter along it, u = H - c, v = H - F, w = u x n; with help point 0 in use also
// z = n x u, q = a . z and y with y^2 = dot product . q.
constexpr unsigned int H_AT = 0, F_AT = 3, PARAMETER_AT = 6, U_AT = 7, V_AT = 10, W_AT = 13, Z_AT = 16, Q_AT = 19,
                       Y_AT = 20;
// Each count must stay above the highest index its layout uses: 15, the last coordinate of w,
// without the help point, and 20, y, with it. A new unknown means raising the count as well as
// adding an offset.
constexpr unsigned int CONTACT_UNKNOWNS = 17;
constexpr unsigned int SENSE_UNKNOWNS = 22;

// The contact P lies on the circle and on the cylinder, and the circle's tangent there is
// perpendicular to the cylinder's radius through it.
bool checkPointIsTangencyPoint(Math3Point const& P, Math3Point const& c, Math3Vector const& n, double r,
                               Math3Point const& p, Math3Vector const& a, double R,
                               QNT3DTolerances const& tolerances) {
  double const linTol = tolerances.getLinearTolerance(), angTol = tolerances.getAngularTolerance();
  if (QNTFabs(QNT3DCalcPointCircleDistance(P, c, n, r, linTol)) > linTol) return false;
  if (QNTFabs(QNT3DCalcPointLineDistance(P, p, a) - R) > linTol) return false;
  // Perpendicular to the circle's radius and lying in its plane, so it runs along the circle: with
  // n = (0,0,1) and P - c = (2,0,0) it is (0,2,0).
  Math3Vector t = n ^ (P - c);
  // Points from the axis to P, which is the cylinder's normal direction there.
  Math3Vector radial = P - QNT3DGetPointProjectionToLine(P, p, a, linTol);
  t.normalize(linTol);
  radial.normalize(linTol);
  double angle = QNT3DCalcAngle(t, radial, angTol);
  QNT3DRefineAngle(angle, angTol);
  return QNTFabs(angle - QNTPIBY2) <= angTol;
}

}  // namespace

// The sense starts at 0, which matches neither direction along the axis until a real sign is
// stored.
QNT3DConCircleCylinderTangency::QNT3DConCircleCylinderTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options), dotProduct_(0.0) {
  ++_nCircCylTangency;
}

QNT3DConCircleCylinderTangency::QNT3DConCircleCylinderTangency(QNT3DConCircleCylinderTangency const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other), dotProduct_(other.dotProduct_) {
  // A copy counts as an instance of its own, because its destructor will decrement the counter
  // too.
  ++_nCircCylTangency;
}

QNT3DConCircleCylinderTangency::~QNT3DConCircleCylinderTangency() { --_nCircCylTangency; }

char const* QNT3DConCircleCylinderTangency::stype() const { return _stype; }

int QNT3DConCircleCylinderTangency::nObjects() const { return _nCircCylTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleCylinderTangency::type() const {
  return CON_CIRCLE_CYLINDER_TANGENCY;
}

// The caller owns the returned copy, which carries the stored sense with it.
QNT3DGeomIntConstraint* QNT3DConCircleCylinderTangency::cloneInt() const {
  return new QNT3DConCircleCylinderTangency(*this);
}

int QNT3DConCircleCylinderTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleCylinderTangency::axis() const { return nullptr; }

void QNT3DConCircleCylinderTangency::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConCircleCylinderTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleCylinderTangency::axisInt() const { return nullptr; }

// No pair of positive radii rules out contact, since a circle of any size can touch a cylinder
// from outside.
bool QNT3DConCircleCylinderTangency::isInconsistent(QNT3DTolerances const&) const { return false; }

// Falls back to the circle's centre when no near point is found, and to a default point when an
// argument is missing, so the help point is written on every path.
void QNT3DConCircleCylinderTangency::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (circle == nullptr || cylinder == nullptr) {
    setHelpPoint(0, Math3Point());
    return;
  }
  Math3Point nearPoint, farPoint;
  bool const found = QNT3DGetNFPointsForLineCircle(cylinder->point(), cylinder->vector(), circle->point(),
                                                   circle->vector(), circle->radius(), nearPoint, farPoint, tolerances);
  setHelpPoint(0, found ? nearPoint : circle->point());
}

// On false the stored sense keeps its former value.
bool QNT3DConCircleCylinderTangency::calcDotProduct(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (!useHelpPoint(0) || circle == nullptr || cylinder == nullptr) return false;
  Math3Point const c = circle->point();
  Math3Vector const n = circle->vector(), a = cylinder->vector();
  Math3Point nearPoint, farPoint;
  if (!QNT3DGetNFPointsForLineCircle(cylinder->point(), a, c, n, circle->radius(), nearPoint, farPoint, tolerances))
    return false;
  // The help point may lie off the circle, so it only selects an extreme point: the far one if
  // both are on the same side of the centre, otherwise the near one, which also takes a zero
  // product.
  Math3Point const q = (getHelpPoint(0) - c) * (farPoint - c) > 0.0 ? farPoint : nearPoint;
  // With n = (0,0,1), q - c = (1,0,0) and a = (0,1,0) the cross product is (0,1,0) and the sign
  // positive; reversing either the axis or the normal flips it.
  dotProduct_ = QNTSign(a * (n ^ (q - c)));
  return true;
}

double QNT3DConCircleCylinderTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  if (circle == nullptr || cylinder == nullptr) return 2.0;
  double const linTol = tolerances.getLinearTolerance(), r = circle->radius(), R = cylinder->radius();
  Math3Point const c = circle->point(), p = cylinder->point();
  Math3Vector const n = circle->vector(), a = cylinder->vector();
  Math3Point candidates[4];
  // Where the circle's distance from the axis is extreme, its tangent is already perpendicular to
  // the cylinder's radius, so only the distance R remains to be compared.
  int const count = getNearAndFarPointsForLineCircle(p, a, c, n, r, candidates, tolerances);
  if (count <= 0) return 2.0;
  if (useHelpPoint(0)) {
    Math3Point const h = getHelpPoint(0);
    if (!checkPointIsTangencyPoint(h, c, n, r, p, a, R, tolerances)) return 2.0;
    // A contact with the other sense is rejected even if it touches exactly. The last division
    // then gives at most 1, as the check above has already held the distance to the linear
    // tolerance.
    if (QNTFabs(QNTSign(a * (n ^ (h - c))) - dotProduct_) >= linTol) return 2.0;
    return QNTFabs(QNT3DCalcPointLineDistance(h, p, a) - R) / linTol;
  }
  // The extreme point closest to the surface; none closer than this bound counts as no contact.
  double best = 1.0 + 100.0 * linTol;
  // The error keeps its sign but is compared by size. With R = 5, a tolerance of 0.001 and
  // distances 3 and 5.0004, the errors are -2 and 0.0004, giving 0.4. If neither beats the
  // starting bound of 1.1, the result is 1100.
  for (int i = 0; i < count && i < 4; ++i) {
    double const e = QNT3DCalcPointLineDistance(candidates[i], p, a) - R;
    if (QNTFabs(e) < QNTFabs(best)) best = e;
  }
  return QNTFabs(best) / linTol;
}

unsigned int QNT3DConCircleCylinderTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConCircleCylinderTangency::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

bool QNT3DConCircleCylinderTangency::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                    QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConCircleCylinderTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return useHelpPoint(0) ? SENSE_UNKNOWNS : CONTACT_UNKNOWNS;
}

bool QNT3DConCircleCylinderTangency::setStarts(QNT3DEquations& equations, Math3Point const& stored,
                                               Math3Point const& h, double linTol) const {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* cylinder = getArg(1);
  unsigned int const f = static_cast<unsigned int>(getEquationFirstVarIdx());
  Math3Point const c = circle->point(), p = cylinder->point();
  Math3Vector const n = circle->vector(), a = cylinder->vector();
  Math3Point const F2 = QNT3DGetPointProjectionToLine(stored, p, a, linTol);
  Math3Vector const u = h - c, z = n ^ u;
  // Each auxiliary unknown starts where its own equation holds with the others' starts.
  bool ok = equations.setStartPoint(f + H_AT, h) && equations.setStartPoint(f + F_AT, F2) &&
            equations.setStartPoint(f + PARAMETER_AT, (F2 - p) * a) && equations.setStartPoint(f + U_AT, u) &&
            equations.setStartPoint(f + V_AT, h - F2) && equations.setStartPoint(f + W_AT, u ^ n);
  // The absolute value keeps the root real when q has the wrong sign. For a sense of 1, q = 0.25
  // gives y = 0.5 and the sense equation holds, whereas q = -0.25 also gives 0.5 but leaves a
  // residual of -0.5.
  if (ok && useHelpPoint(0))
    ok = equations.setStartPoint(f + Z_AT, z) && equations.setStartPoint(f + Q_AT, a * z) &&
         equations.setStartPoint(f + Y_AT, std::sqrt(QNTFabs(dotProduct_ * (a * z))));
  return ok;
}

bool QNT3DConCircleCylinderTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                    QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* first = getArgInt(0);
  QNT3DGeomIntObject const* second = getArgInt(1);
  long const start = getEquationFirstVarIdx();
  if (first == nullptr || second == nullptr || start < 0) return false;
  QNT3DConGenEqObject const circle = first->CMGetEquationObject();
  QNT3DConGenEqObject const cylinder = second->CMGetEquationObject();
  if (circle.firstVarIdx() < 0 || cylinder.firstVarIdx() < 0) return false;
  double const r = first->radius(), R = second->radius(), linTol = tolerances.getLinearTolerance();
  if (R <= 0.0 || r <= 0.0) return false;
  // Read even when the help point is not in use, because it still supplies the starting position
  // of H.
  Math3Point const stored = getHelpPoint(0);
  Math3Point h = stored;
  if (useHelpPoint(0)) {
    // The sense equations hold only while the directions stay put.
    if (!translationOnly) return false;
    // Moves the working copy h only; the stored help point stays as it was.
    if (!QNT3DRefineHelpPointForLineCircle(second->point(), second->vector(), first->point(), first->vector(), r, h,
                                           tolerances))
      return false;
  }
  // Started before the generators, which derive their own starts from H's.
  if (!setStarts(equations, stored, h, linTol)) return false;
  unsigned int const f = static_cast<unsigned int>(start);
  unsigned int const n = static_cast<unsigned int>(circle.vectorVarIdx());
  unsigned int const a = static_cast<unsigned int>(cylinder.vectorVarIdx());
  unsigned int const c = static_cast<unsigned int>(circle.firstVarIdx());
  QNT3DConGenEqObject const H = QNT3DConGenEqObject::helpPoint(f + H_AT);
  QNT3DConGenEqObject const F = QNT3DConGenEqObject::helpPoint(f + F_AT);
  // Marks where this constraint's equations begin, so that the final step touches no others.
  int const e0 = equations.getNumberOfEqs();
  // The tangent w and its test against the radius v have their own scales: a tilt of the
  // tangent by the angle below moves the contact off the surface by the linear tolerance.
  QNT3DTolerances crossScale(tolerances), orthogonalityScale(tolerances);
  // With r = 2 and a linear tolerance of 1e-6 the angle is 0.001, and the drop from the tangent,
  // about r times half the squared angle, is again 1e-6. For R = 5 the two settings become 0.005
  // and 0.002.
  crossScale.setAngularTolerance(R * std::sqrt(2.0 * linTol / r));
  orthogonalityScale.setAngularTolerance(std::sqrt(2.0 * linTol / r) * r);
  // H is tied to the circle and, through its foot F, to the cylinder. The differences then define
  // u and v, the cross product turns u into the tangent w, and w . v = 0 states the tangency. Each
  // step uses unknowns introduced before it, and a zero result stops the chain.
  bool ok =
      QNT3DConGenEq::PointCircleCoincindence(equations, H, circle, translationOnly, tolerances, normalise) != 0 &&
      QNT3DConGenEq::PointCylinderCoincidence(equations, H, cylinder, F, f + PARAMETER_AT, translationOnly, tolerances,
                                              normalise) != 0 &&
      QNT3DConGenEq::PointPointDifference(equations, c, f + H_AT, f + U_AT, tolerances, normalise) != 0 &&
      QNT3DConGenEq::PointPointDifference(equations, f + F_AT, f + H_AT, f + V_AT, tolerances, normalise) != 0 &&
      QNT3DConGenEq::VectorVectorCrossProduct(equations, f + U_AT, n, f + W_AT, 0, translationOnly, 0, crossScale,
                                              normalise) != 0 &&
      QNT3DConGenEq::VectorVectorOrthogonality(equations, f + W_AT, f + V_AT, 0, 0, orthogonalityScale, normalise) != 0;
  if (ok && useHelpPoint(0)) {
    // z is the circle's tangent taken opposite to w, and q is its component along the axis, the
    // quantity whose sign tells the two senses apart.
    ok = QNT3DConGenEq::VectorVectorCrossProduct(equations, n, f + U_AT, f + Z_AT, translationOnly, 0, 0, tolerances,
                                                 normalise) != 0 &&
         QNT3DConGenEq::VectorVectorOrthogonality(equations, f + Z_AT, f + V_AT, 0, 0, tolerances, normalise) != 0 &&
         QNT3DConGenEq::VectorVectorScalarProduct(equations, a, f + Z_AT, static_cast<int>(f + Q_AT), 0.0,
                                                  translationOnly, 0, tolerances, normalise) != nullptr;
    // dot product . q - y^2 = 0 keeps the sign of a . z that the caller gave.
    QNT3DEquationQuadratic* sense = ok ? equations.getNewQuadraticEquation() : nullptr;
    ok = sense != nullptr;
    if (ok) {
      // Since y^2 cannot be negative, a sense of 1 forces q >= 0 and -1 forces q <= 0. A sense of
      // 0 leaves q free and only makes y zero.
      sense->addLinear(dotProduct_, f + Q_AT);
      sense->addQuadratic(-1.0, f + Y_AT, f + Y_AT);
    }
  }
  // Set again because the generators write starts of their own, which would otherwise replace the
  // ones chosen here.
  if (!ok || !setStarts(equations, stored, h, linTol)) return false;
  // Has to come last, once the count of new equations is final: both directions are held constant
  // in exactly that range.
  if (translationOnly) {
    unsigned int const written = static_cast<unsigned int>(equations.getNumberOfEqs() - e0);
    QNT3DConGenEq::FixVector(equations, static_cast<unsigned int>(e0), written, n);
    QNT3DConGenEq::FixVector(equations, static_cast<unsigned int>(e0), written, a);
  }
  return true;
}
