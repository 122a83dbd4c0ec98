/*
 * Holds a circle on a sphere by two conditions: the sphere's centre lies on the circle's axis, and
 * the two centres keep a distance that follows from the radii. calcDiscrepancy measures how far
 * the present position is from this, in units of the linear tolerance. For solving, CMGetVarNum
 * states how many extra unknowns are needed and CMGenEquations fills them from the constraint's
 * first variable index, so the two must agree on the layout. Help point 1 in use selects
 * helpPointEquations; otherwise centreEquations works on centres and radii alone.
 * DOFRRGenEquations gives a reduced form when no help point is in use.
 */
#include "constraints/QNT3DConCircleSphereCoincidence.h"

#include <cmath>

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConPointLineCoincidence.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConCircleSphereCoincidence::_stype = "CircleSphereCoincidence";
int QNT3DConCircleSphereCoincidence::_nCircSphCoincidence = 0;

QNT3DConCircleSphereCoincidence::QNT3DConCircleSphereCoincidence(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nCircSphCoincidence;
}

QNT3DConCircleSphereCoincidence::QNT3DConCircleSphereCoincidence(QNT3DConCircleSphereCoincidence const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  // A copy counts like any other instance; without this the destructor's decrement would have no
  // matching increment.
  ++_nCircSphCoincidence;
}

QNT3DConCircleSphereCoincidence::~QNT3DConCircleSphereCoincidence() { --_nCircSphCoincidence; }

char const* QNT3DConCircleSphereCoincidence::stype() const { return _stype; }

int QNT3DConCircleSphereCoincidence::nObjects() const { return _nCircSphCoincidence; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleSphereCoincidence::type() const {
  return CON_CIRCLE_SPHERE_COINCIDENCE;
}

QNT3DGeomIntConstraint* QNT3DConCircleSphereCoincidence::cloneInt() const {
  return new QNT3DConCircleSphereCoincidence(*this);
}

// The circle's own normal serves as the axis, so there is no separate axis argument: the index is
// -1, the getters return null and both setters drop what they are given.
int QNT3DConCircleSphereCoincidence::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleSphereCoincidence::axis() const { return nullptr; }

void QNT3DConCircleSphereCoincidence::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConCircleSphereCoincidence::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleSphereCoincidence::axisInt() const { return nullptr; }

// Radii that do not fit are not reported here; a circle too large for the sphere shows up in
// calcDiscrepancy and makes DOFRRGenEquations return false.
bool QNT3DConCircleSphereCoincidence::isInconsistent(QNT3DTolerances const&) const { return false; }

namespace {

// The distance the sphere's centre keeps from the circle's centre.
double centreDistance(double r, double R) { return std::sqrt(QNTFabs(R * R - r * r)); }

// A vector shorter than linTol has no usable direction. It is replaced by the x axis before
// normalize, which therefore does not have to divide by a length near zero.
Math3Vector unitOr(Math3Vector u, double linTol) {
  if (u.getNorm() < linTol) u = Math3Vector(1.0, 0.0, 0.0);
  u.normalize(linTol);
  return u;
}

}  // namespace

void QNT3DConCircleSphereCoincidence::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (circle == nullptr || sphere == nullptr) return;
  double const linTol = tolerances.getLinearTolerance();
  Math3Point const c = circle->point(), C = sphere->point();
  // Q is the foot of the sphere's centre in the circle's plane. When it is away from c, the
  // direction from c to Q leads to the circle's nearest point: with c at the origin, normal z, r =
  // 3 and C = (2, 0, 5), Q is (2, 0, 0) and help point 0 becomes (3, 0, 0).
  Math3Point const Q = QNT3DGetPointProjectionToPlane(C, c, circle->vector());
  setHelpPoint(0, c + circle->radius() * unitOr(Q - c, linTol));
  setHelpPoint(1, C + sphere->radius() * unitOr(c - C, linTol));
}

double QNT3DConCircleSphereCoincidence::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (circle == nullptr || sphere == nullptr) return 2.0;
  double const linTol = tolerances.getLinearTolerance(), angTol = tolerances.getAngularTolerance();
  Math3Point const c = circle->point(), C = sphere->point();
  Math3Vector const n = circle->vector();
  double const r = circle->radius(), R = sphere->radius();
  // The radii come first, since no position can put a larger circle on a smaller sphere. The
  // excess counts in tolerances: r = 5.002 and R = 5 with linTol 0.001 give 2.
  double const e0 = (r - R) / linTol;
  if (e0 > 1.0) return e0;
  double const D = (c - C).getNorm();
  // Coinciding centres define no direction to compare with the normal, so the axis test is skipped
  // for them; a circle as large as the sphere sits exactly there.
  if (D > linTol) {
    double angle = QNT3DCalcAngle(n, (1.0 / D) * (c - C), angTol);
    QNT3DRefineAngle(angle, angTol);
    // The normal may point towards the sphere's centre or away from it, so angles of 0 and of pi
    // both pass.
    if (QNTFabs(angle) > angTol && QNTFabs(QNTFabs(angle) - QNTPI) > angTol) return 2.0;
  }
  // Once the centre is on the axis, each point of the circle is sqrt(D^2 + r^2) from C, and that
  // has to equal R. D = 4 and r = 3 give 5, so a sphere of radius 5 has no error.
  double v = QNTFabs(std::sqrt(D * D + r * r) - R) / linTol;
  if (useHelpPoint(1)) {
    Math3Point const h1 = getHelpPoint(1);
    // A help point off its own surface makes the result 2.0 outright, whereas its gap to the other
    // object only joins the maximum. Help point 0 is looked at only while help point 1 is in use,
    // as in CMGenEquations.
    if (QNTFabs(QNT3DCalcPointSphereDistance(h1, C, R)) > linTol) return 2.0;
    v = QNTMax(v, QNTFabs(QNT3DCalcPointCircleDistance(h1, c, n, r, linTol)) / linTol);
    if (useHelpPoint(0)) {
      Math3Point const h0 = getHelpPoint(0);
      if (QNTFabs(QNT3DCalcPointCircleDistance(h0, c, n, r, linTol)) > linTol) return 2.0;
      v = QNTMax(v, (h0 - h1).getNorm() / linTol);
    }
  }
  return QNTMax(v, e0);
}

// A point held on a line loses two freedoms, and the distance along that line takes the third.
unsigned int QNT3DConCircleSphereCoincidence::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 3; }

bool QNT3DConCircleSphereCoincidence::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  // The reduced form speaks of the two centres only and has no place for a help point, so it gives
  // up as soon as one is in use.
  if (circle == nullptr || sphere == nullptr || useHelpPoint(0) || useHelpPoint(1)) return false;
  double const r = circle->radius(), R = sphere->radius();
  if (r - R > data.tolerances().getLinearTolerance()) return false;
  // The generator squares the distance it is given: hand it the distance itself, not its square.
  if (!QNT3DDOFRRGenEq::PointPointDistance(data, *circle, *sphere, centreDistance(r, R))) return false;
  Math3Vector u;
  // u is a direction across the axis, handed on with the sphere as the point and the circle as the
  // line.
  QNT3DGetOrthogonalVector(circle->vector(), u, 0.01);
  return QNT3DConPointLineCoincidence::DOFRRGenPointOnLine(data, *sphere, *circle, u);
}

bool QNT3DConCircleSphereCoincidence::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                     QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConCircleSphereCoincidence::CMGetVarNum(bool, QNT3DTolerances const&) const {
  // PointLineCoincidence gets one unknown. Help point 1 adds three coordinates before it, and help
  // point 0 three more, so 3 + 3 + 1 = 7. Help point 0 alone adds nothing, because the centre form
  // then applies. A change here has to go with the offsets f + 3 and f + 6 in helpPointEquations.
  if (!useHelpPoint(1)) return 1;
  return useHelpPoint(0) ? 7 : 4;
}

bool QNT3DConCircleSphereCoincidence::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                     QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  if (circle == nullptr || sphere == nullptr) return false;
  // A negative index means that the object has no place among the unknowns yet; the casts to
  // unsigned further on would turn it into a huge index.
  if (circle->getEquationFirstVarIdx() < 0 || sphere->getEquationFirstVarIdx() < 0) return false;
  if (useHelpPoint(1)) return helpPointEquations(translationOnly, equations, tolerances, normalise);
  return centreEquations(translationOnly, equations, tolerances, normalise);
}

// Help point 1 on the sphere and on the circle (joined to help point 0 when that is in use too),
// the sphere's centre on the axis at its distance.
bool QNT3DConCircleSphereCoincidence::helpPointEquations(bool translationOnly, QNT3DEquations& equations,
                                                         QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  long const f = getEquationFirstVarIdx();
  double const r = circle->radius(), R = sphere->radius();
  // Refinement works on this local copy, so the stored help points stay as they were.
  Math3Point help[2] = {getHelpPoint(0), getHelpPoint(1)};
  QNT3DRefineHelpPointsForCircleSphere(circle->point(), circle->vector(), sphere->point(), r, R, help, tolerances);
  if (f < 0 || !QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *sphere, f, translationOnly, help[1], tolerances,
                                                         false))
    return false;
  QNT3DConGenEqObject const circleView = circle->CMGetEquationObject();
  QNT3DConGenEqObject const sphereView = sphere->CMGetEquationObject();
  QNT3DConGenEqObject const H1 = QNT3DConGenEqObject::helpPoint(f);
  if (QNT3DConGenEq::PointCircleCoincindence(equations, H1, circleView, translationOnly, tolerances, normalise) == 0)
    return false;
  // Behind help point 1 at f to f + 2 comes either the axis unknown at f + 3, or help point 0 at f
  // + 3 to f + 5 and the axis unknown at f + 6.
  unsigned int k = static_cast<unsigned int>(f) + 3;
  if (useHelpPoint(0)) {
    if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *circle, f + 3, translationOnly, help[0], tolerances,
                                                 false))
      return false;
    if (QNT3DConGenEq::PointPointCoincidence(equations, H1, QNT3DConGenEqObject::helpPoint(f + 3), tolerances,
                                             normalise) == 0)
      return false;
    k = static_cast<unsigned int>(f) + 6;
  }
  if (QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, sphereView, circleView, k, tolerances,
                                          normalise) == 0)
    return false;
  return QNT3DConGenEq::PointPointDistance(equations, circleView, sphereView, centreDistance(r, R), tolerances,
                                           normalise) != nullptr;
}

// The sphere's centre on the circle's axis, then |c - C|^2 + r^2 - R^2 = 0 over the radii that
// are free, or the fixed distance.
bool QNT3DConCircleSphereCoincidence::centreEquations(bool translationOnly, QNT3DEquations& equations,
                                                      QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  long const f = getEquationFirstVarIdx();
  if (f < 0) return false;
  QNT3DConGenEqObject const circleView = circle->CMGetEquationObject();
  QNT3DConGenEqObject const sphereView = sphere->CMGetEquationObject();
  unsigned int k = static_cast<unsigned int>(f);
  if (QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, sphereView, circleView, k, tolerances,
                                          normalise) == 0)
    return false;
  double const r = circle->radius(), R = sphere->radius();
  double const rho = centreDistance(r, R);
  if (circle->isRadiusFixed() && sphere->isRadiusFixed()) {
    // With both radii fixed the distance is a constant. Near zero, a squared distance has a
    // vanishing gradient at its solution and steers a solver badly, so the centres are made to
    // coincide instead.
    if (rho < tolerances.getLinearTolerance())
      return QNT3DConGenEq::PointPointCoincidence(equations, circleView, sphereView, tolerances, normalise) != 0;
    return QNT3DConGenEq::PointPointDistance(equations, circleView, sphereView, rho, tolerances, normalise) != nullptr;
  }
  long const c = circle->getEquationFirstVarIdx(), C = sphere->getEquationFirstVarIdx();
  long const xr = circle->getEquationFirstParIdx(), xR = sphere->getEquationFirstParIdx();
  // Only a free radius needs an unknown of its own; a fixed one enters as a number, and its index
  // may be negative.
  if ((!circle->isRadiusFixed() && xr < 0) || (!sphere->isRadiusFixed() && xR < 0)) return false;
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr) return false;
  double const K = QNT3DTolerances::QNT3DPointPointDistanceEquationCoefficient;
  for (unsigned int j = 0; j < 3; ++j) {
    unsigned int const a = static_cast<unsigned int>(c) + j, b = static_cast<unsigned int>(C) + j;
    // The three terms are K(a - b)^2 written out for one coordinate: a = 4 and b = 1 give 16 - 8 +
    // 1 = 9 times K.
    equation->addQuadratic(K, a, a);
    equation->addQuadratic(-2.0 * K, a, b);
    equation->addQuadratic(K, b, b);
  }
  if (circle->isRadiusFixed())
    equation->addConstant(r * r);
  else
    equation->addQuadratic(1.0, static_cast<unsigned int>(xr), static_cast<unsigned int>(xr));
  if (sphere->isRadiusFixed())
    equation->addConstant(-R * R);
  else
    equation->addQuadratic(-1.0, static_cast<unsigned int>(xR), static_cast<unsigned int>(xR));
  // One factor scales the whole equation, so its solutions stay the same. It is taken from rho at
  // the present radii, even when a radius is free to change.
  if (normalise) equation->multiplyByScalar(QNT3DNormCoeffQuadraticLinear(rho, tolerances));
  return true;
}
