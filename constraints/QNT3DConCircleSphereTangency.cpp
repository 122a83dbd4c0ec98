/*
 * Measures the contact of a circle with a sphere and writes it as quadratic equations for the
 * cartesian model. When a help point is in use, both the discrepancy and the equations judge the
 * contact at that point. Otherwise the sphere is cut by the circle's plane, and the section circle
 * is compared with the given circle. CMGetVarNum makes the same choice as CMGenEquations, so the
 * help point flags must not change between reserving the unknowns and writing the equations.
 */
#include "constraints/QNT3DConCircleSphereTangency.h"

#include <cmath>

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DSphereCylinderHelpPoints.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConCircleSphereTangency::_stype = "CircleSphereTangency";
int QNT3DConCircleSphereTangency::_nCirSphTangency = 0;

QNT3DConCircleSphereTangency::QNT3DConCircleSphereTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nCirSphTangency;
}

QNT3DConCircleSphereTangency::QNT3DConCircleSphereTangency(QNT3DConCircleSphereTangency const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  // A copy must count itself too, because the destructor takes one off however the object was
  // made.
  ++_nCirSphTangency;
}

QNT3DConCircleSphereTangency::~QNT3DConCircleSphereTangency() { --_nCirSphTangency; }

char const* QNT3DConCircleSphereTangency::stype() const { return _stype; }

int QNT3DConCircleSphereTangency::nObjects() const { return _nCirSphTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConCircleSphereTangency::type() const {
  return CON_CIRCLE_SPHERE_TANGENCY;
}

QNT3DGeomIntConstraint* QNT3DConCircleSphereTangency::cloneInt() const {
  return new QNT3DConCircleSphereTangency(*this);
}

// No axis is kept: the index is -1, both getters return null and both setters ignore their
// argument.
int QNT3DConCircleSphereTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCircleSphereTangency::axis() const { return nullptr; }

void QNT3DConCircleSphereTangency::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConCircleSphereTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCircleSphereTangency::axisInt() const { return nullptr; }

// Any two positive radii allow an outside contact, for instance with the centres r + R apart in
// the circle's plane, so the sizes alone rule nothing out.
bool QNT3DConCircleSphereTangency::isInconsistent(QNT3DTolerances const&) const { return false; }

void QNT3DConCircleSphereTangency::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (circle == nullptr || sphere == nullptr) return;
  double const linTol = tolerances.getLinearTolerance();
  Math3Point nearPoint, farPoint;
  QNT3DGetNFPointsForPointCircle(sphere->point(), circle->point(), circle->vector(), circle->radius(), nearPoint,
                                 farPoint, linTol);
  // Help point 1 goes where the ray from the sphere's centre through the near point meets the
  // surface. With the centre at the origin, R = 5 and the near point at (6, 0, 0), it becomes (5,
  // 0, 0), so the help points are 1 apart.
  Math3Vector u = nearPoint - sphere->point();
  u.normalize(linTol);
  setHelpPoint(0, nearPoint);
  setHelpPoint(1, sphere->point() + sphere->radius() * u);
}

namespace {

// Whether the angle between a and b lies within the tolerance of a right angle.
bool perpendicular(Math3Vector const& a, Math3Vector const& b, double angTol) {
  double angle = QNT3DCalcAngle(a, b, angTol);
  QNT3DRefineAngle(angle, angTol);
  return QNTFabs(QNTFabs(angle) - QNTPIBY2) <= angTol;
}

}  // namespace

// Lengths are divided by the linear tolerance, so 1 means an error of exactly that tolerance. A
// failed angle test or a plane that misses the sphere gives the fixed 2.0 instead of a measure.
double QNT3DConCircleSphereTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* circle = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (circle == nullptr || sphere == nullptr) return 2.0;
  double const linTol = tolerances.getLinearTolerance(), angTol = tolerances.getAngularTolerance();
  Math3Point const c = circle->point(), C = sphere->point();
  Math3Vector const n = circle->vector();
  double const r = circle->radius(), R = sphere->radius();
  Math3Point const h0 = getHelpPoint(0), h1 = getHelpPoint(1);
  if (useHelpPoint(0) && useHelpPoint(1)) {
    Math3Vector const u = h0 - c, w = h1 - C;
    // n ^ u is the circle's tangent at help point 0. It must be at a right angle to the sphere's
    // radius w, otherwise a circle that cuts through the surface there would pass on the three
    // lengths alone.
    if (!perpendicular(w, n ^ u, angTol)) return 2.0;
    return QNTMax(QNTMax(QNTFabs(u.getNorm() - r), QNTFabs(w.getNorm() - R)), (h0 - h1).getNorm()) / linTol;
  }
  if (useHelpPoint(0) || useHelpPoint(1)) {
    Math3Point const h = useHelpPoint(0) ? h0 : h1;
    Math3Vector const u = h - c, w = h - C;
    // A point at distance r from c can still lie off the circle's plane, so help point 1 needs
    // this extra test.
    if (useHelpPoint(1) && !perpendicular(u, n, angTol)) return 2.0;
    if (!perpendicular(w, n ^ u, angTol)) return 2.0;
    return QNTMax(QNTFabs(u.getNorm() - r), QNTFabs(w.getNorm() - R)) / linTol;
  }
  double const h = QNT3DCalcPointPlaneDistance(C, c, n, 0.0);
  // Beyond this height the circle's plane misses the sphere and there is no section to compare
  // with.
  if (QNTFabs(h) > R) return 2.0;
  double const D = (C - c).getNorm();
  // Here a is the distance of the centres within the circle's plane and b the section's radius.
  // The clamps keep rounding from passing a negative number to the root.
  double const a = std::sqrt(QNTMax(0.0, D * D - h * h)), b = std::sqrt(QNTMax(0.0, R * R - h * h));
  // Contact is outside at a = b + r or inside at a = |b - r|, and the nearer case counts. With R =
  // 5, h = 3 and r = 2, b is 4, so a = 6 and a = 2 both give 0.
  return QNTMin(QNTFabs(a - b - r), QNTFabs(a - QNTFabs(b - r))) / linTol;
}

// One condition whatever the help points: the section form, for example, writes four equations
// over three unknowns of its own, which leaves one.
unsigned int QNT3DConCircleSphereTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

// No reduced form: the reduced model is not built.
bool QNT3DConCircleSphereTangency::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

bool QNT3DConCircleSphereTangency::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                  QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

// Nine unknowns are two help points and a tangent, three are h, a and b. One help point in use is
// enough for the nine, as in CMGenEquations.
unsigned int QNT3DConCircleSphereTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  return useHelpPoint(0) || useHelpPoint(1) ? 9 : 3;
}

bool QNT3DConCircleSphereTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                  QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  // The indices are cast to unsigned further on, so negative ones must be turned away here.
  if (circle == nullptr || sphere == nullptr || getEquationFirstVarIdx() < 0) return false;
  if (circle->getEquationFirstVarIdx() < 0 || sphere->getEquationFirstVarIdx() < 0) return false;
  if (useHelpPoint(0) || useHelpPoint(1)) return helpPointEquations(translationOnly, equations, tolerances, normalise);
  return sectionEquations(translationOnly, equations);
}

namespace {

// Terms of one equation over unknown triples; a direction given as constant enters with its
// start values.
class Terms {
public:
  // Each Terms object takes a new equation at once. If none is given, the chained calls do nothing
  // and ok() reports it at the end of the chain.
  Terms(QNT3DEquations& equations) : equations_(equations), equation_(equations.getNewQuadraticEquation()) {}
  bool ok() const { return equation_ != nullptr; }
  // k x_i . x_j
  Terms& dot(double k, unsigned int i, unsigned int j) {
    for (unsigned int m = 0; m < 3 && ok(); ++m) equation_->addQuadratic(k, i + m, j + m);
    return *this;
  }
  // k x_i . x_j with x_j at its start values when constant.
  Terms& dot(double k, unsigned int i, unsigned int j, bool jConstant) {
    if (!jConstant) return dot(k, i, j);
    // The start values of x_j are read now, so they must be set before the equation is written.
    // The product then becomes linear in x_i.
    for (unsigned int m = 0; m < 3 && ok(); ++m) equation_->addLinear(k * equations_.getStartPoint(j + m), i + m);
    return *this;
  }
  // k |x_i - x_j|^2
  Terms& gap(double k, unsigned int i, unsigned int j) { return dot(k, i, i).dot(-2.0 * k, i, j).dot(k, j, j); }
  Terms& square(double k, unsigned int i) {
    if (ok()) equation_->addQuadratic(k, i, i);
    return *this;
  }
  Terms& linear(double k, unsigned int i) {
    if (ok()) equation_->addLinear(k, i);
    return *this;
  }
  Terms& constant(double k) {
    if (ok()) equation_->addConstant(k);
    return *this;
  }

private:
  QNT3DEquations& equations_;
  QNT3DEquationQuadratic* equation_;
};

// x_i - x_j = 0, coordinate by coordinate.
bool sameTriples(QNT3DEquations& equations, unsigned int i, unsigned int j) {
  // A refusal part way leaves the earlier coordinates' equations in place.
  for (unsigned int m = 0; m < 3; ++m) {
    Terms t(equations);
    if (!t.linear(1.0, i + m).linear(-1.0, j + m).ok()) return false;
  }
  return true;
}

}  // namespace

// The contact at the help points: their places, their join or copy, the contact on both
// objects, and a unit tangent T of the circle there that is also tangent to the sphere.
bool QNT3DConCircleSphereTangency::helpPointEquations(bool translationOnly, QNT3DEquations& equations,
                                                      QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  double const linTol = tolerances.getLinearTolerance();
  Math3Point const c = circle->point(), C = sphere->point();
  Math3Vector const n = circle->vector();
  double const r = circle->radius(), R = sphere->radius();
  Math3Point h0 = getHelpPoint(0), h1 = getHelpPoint(1);
  // The normal crossed with the radius gives the direction of the circle's tangent, used as the
  // start of T.
  Math3Vector t0 = n ^ (h0 - c);
  t0.normalize(linTol);
  // Only these local copies are refined; the stored help points stay as they are.
  QNT3DRefineHelpPointForPointCircle(C, c, n, r, h0, linTol);
  QNT3DRefineHelpPointForPointSphere(c, C, R, h1, linTol);
  long const f = getEquationFirstVarIdx();
  // The nine unknowns lie in a row: with f = 12, H0 takes 12 to 14, H1 15 to 17 and T 18 to 20.
  // This layout must agree with CMGetVarNum.
  unsigned int const H0 = static_cast<unsigned int>(f), H1 = H0 + 3, T = H0 + 6;
  unsigned int const xc = static_cast<unsigned int>(circle->getEquationFirstVarIdx()), xn = xc + 3;
  unsigned int const xC = static_cast<unsigned int>(sphere->getEquationFirstVarIdx());
  bool placed = true;
  if (useHelpPoint(0))
    placed = QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *circle, H0, translationOnly, h0, tolerances, normalise);
  if (placed && useHelpPoint(1))
    placed = QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *sphere, H1, translationOnly, h1, tolerances, normalise);
  if (!placed || !equations.setStartPoint(H0, h0) || !equations.setStartPoint(H1, h1) ||
      !equations.setStartPoint(T, t0) || !sameTriples(equations, H0, H1))
    return false;
  // With one help point in use, the contact with the other object is added here. With both in use,
  // neither branch applies.
  if (!useHelpPoint(1)) {
    if (!Terms(equations).gap(1.0, H0, xC).constant(-R * R).ok()) return false;
  } else if (!useHelpPoint(0)) {
    if (!Terms(equations).gap(1.0, H1, xc).constant(-r * r).ok()) return false;
    // Distance r from the centre alone would allow a whole sphere of points; this keeps H1 in the
    // circle's plane.
    if (!Terms(equations).dot(1.0, H1, xn, translationOnly).dot(-1.0, xc, xn, translationOnly).ok()) return false;
  }
  // The sphere's normal at the contact: from help point 1 when both are in use, else the contact.
  unsigned int const onSphere = useHelpPoint(0) && useHelpPoint(1) ? H1 : H0;
  // T is at right angles to the circle's normal, to its radius and to the sphere's radius at the
  // contact. The unit length is essential, since T = 0 would satisfy the first three equations
  // anywhere.
  return Terms(equations).dot(1.0, T, xn, translationOnly).ok() &&
         Terms(equations).dot(1.0, T, H0).dot(-1.0, T, xc).ok() &&
         Terms(equations).dot(1.0, T, onSphere).dot(-1.0, T, xC).ok() &&
         Terms(equations).dot(1.0, T, T).constant(-1.0).ok();
}

// Without help points, the outside contact through the sphere's section by the circle's plane:
// h the signed height of the sphere's centre, a the distance of the centres, b the section's
// radius, and an in-plane distance of the centres of b + r.
bool QNT3DConCircleSphereTangency::sectionEquations(bool translationOnly, QNT3DEquations& equations) const {
  QNT3DGeomIntObject const* circle = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  // The order h, a, b fills the three unknowns that CMGetVarNum reports without help points.
  unsigned int const h = static_cast<unsigned int>(getEquationFirstVarIdx()), a = h + 1, b = h + 2;
  unsigned int const xc = static_cast<unsigned int>(circle->getEquationFirstVarIdx()), xn = xc + 3;
  unsigned int const xC = static_cast<unsigned int>(sphere->getEquationFirstVarIdx());
  double const r = circle->radius(), R = sphere->radius();
  Math3Vector const offset = sphere->point() - circle->point();
  // This is a height only for a normal of unit length.
  double const h0 = offset * circle->vector();
  // The distances themselves start the unknowns that stand for them.
  if (!equations.setStartPoint(h, h0) || !equations.setStartPoint(a, offset.getNorm()) ||
      !equations.setStartPoint(b, std::sqrt(QNTMax(0.0, R * R - h0 * h0))))
    return false;
  // The last equation says a^2 = h^2 + (b + r)^2, where a is the full distance of the centres,
  // unlike in calcDiscrepancy. With R = 5, h = 3 and r = 2, b is 4 and a^2 = 9 + 36 = 45. Because
  // b also enters linearly its sign matters, and the start takes the root that is not negative.
  return Terms(equations).dot(1.0, xC, xn, translationOnly).dot(-1.0, xc, xn, translationOnly).linear(-1.0, h).ok() &&
         Terms(equations).gap(1.0, xC, xc).square(-1.0, a).ok() &&
         Terms(equations).constant(R * R).square(-1.0, h).square(-1.0, b).ok() &&
         Terms(equations).square(1.0, h).square(1.0, b).linear(2.0 * r, b).constant(r * r).square(-1.0, a).ok();
}
