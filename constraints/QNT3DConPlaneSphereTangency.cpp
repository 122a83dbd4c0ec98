/*
 * Keeps a sphere touching a plane by holding its centre at distance R from the plane, on the side
 * that orientation 1 names. Without a help point this is a single signed point-plane equation;
 * with one, the contact point has unknowns of its own and must also lie in the plane.
 * calcOrientations has to settle the side first, because calcDiscrepancy answers 2.0 and
 * CMGenEquations refuses while it is undecided (1). The unknowns counted by CMGetVarNum must cover
 * the indices that CMGenEquations uses. The reduced model gets no equations from here, only a
 * weight and a count.
 */
#include "constraints/QNT3DConPlaneSphereTangency.h"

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

char const* QNT3DConPlaneSphereTangency::_stype = "PlaneSphereTangency";
int QNT3DConPlaneSphereTangency::_nPlSphTangency = 0;

QNT3DConPlaneSphereTangency::QNT3DConPlaneSphereTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nPlSphTangency;
}

// Copies are counted too, which keeps the count balanced when the destructor lowers it for them.
QNT3DConPlaneSphereTangency::QNT3DConPlaneSphereTangency(QNT3DConPlaneSphereTangency const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  ++_nPlSphTangency;
}

QNT3DConPlaneSphereTangency::~QNT3DConPlaneSphereTangency() { --_nPlSphTangency; }

char const* QNT3DConPlaneSphereTangency::stype() const { return _stype; }

int QNT3DConPlaneSphereTangency::nObjects() const { return _nPlSphTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConPlaneSphereTangency::type() const { return CON_PLANE_SPHERE_TANGENCY; }

QNT3DGeomIntConstraint* QNT3DConPlaneSphereTangency::cloneInt() const { return new QNT3DConPlaneSphereTangency(*this); }

// A tangency of plane and sphere has no axis: the index is -1, the getters return null and the
// setters do nothing.
int QNT3DConPlaneSphereTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConPlaneSphereTangency::axis() const { return nullptr; }

void QNT3DConPlaneSphereTangency::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConPlaneSphereTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConPlaneSphereTangency::axisInt() const { return nullptr; }

namespace {

constexpr unsigned int HELP_UNKNOWNS = 15;
constexpr unsigned int HELP_POINT_UNKNOWNS = 3;
// The reduced model takes the constraint as a link between its two rigid sets.
constexpr int LINK_WEIGHT = 3;
constexpr unsigned int LINK_EQUATIONS = 3;

}  // namespace

int QNT3DConPlaneSphereTangency::DOFRRWeight() const { return LINK_WEIGHT; }

// Does nothing unless a help point is in use. The start is the sphere's near point; if the helper
// finds none, it is the point R along the x direction from the centre, which still lies on the
// sphere.
void QNT3DConPlaneSphereTangency::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (plane == nullptr || sphere == nullptr || !useHelpPoint(1)) return;
  Math3Point nearPoint, farPoint;
  if (!QNT3DGetNFPointsForPlaneSphere(plane->point(), plane->vector(), sphere->point(), sphere->radius(), nearPoint,
                                      farPoint, tolerances))
    nearPoint = sphere->point() + sphere->radius() * Math3Vector(1, 0, 0);
  setHelpPoint(1, nearPoint);
}

// Decides only the sphere's side, and only while it is undecided; the plane's orientation is left
// alone. With an argument missing, the side stays 1.
bool QNT3DConPlaneSphereTangency::calcOrientations(QNTOrientation&, QNTOrientation& o1,
                                                   QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (o1 != 1 || plane == nullptr || sphere == nullptr) return true;
  // This product is the centre's signed distance only if the plane's vector has unit length, as
  // nothing divides by its length.
  double const w = (sphere->point() - plane->point()) * plane->vector();
  o1 = w > 0.0 ? 2 : 3;
  // A centre within tolerance of the plane favours neither side, so the side becomes free.
  if (QNTFabs(w) < tolerances.getLinearTolerance()) o1 = 0;
  return true;
}

// Returns the error in units of the linear tolerance, so up to 1 counts as touching.
double QNT3DConPlaneSphereTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* plane = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  QNTOrientation const o1 = getOrient(1);
  if (plane == nullptr || sphere == nullptr || o1 == 1) return 2.0;
  double const lt = tolerances.getLinearTolerance();
  double const R = sphere->radius();
  if (useHelpPoint(1)) {
    Math3Point const H = getHelpPoint(1);
    double const h = QNT3DCalcPointPlaneDistance(H, plane->point(), plane->vector(), lt);
    double const e = QNT3DCalcPointPlaneDistance(sphere->point(), plane->point(), plane->vector(), lt);
    // Together with h this pins the help point to both surfaces: h checks that it lies in the
    // plane, and this that it is R away from the centre. The largest of the three errors decides.
    double const onSphere = QNTFabs(QNT3DCalcPointPointDistance(H, sphere->point()) - R);
    return QNTMax(QNTFabs(h), QNTFabs(QNTFabs(e) - R), onSphere) / lt;
  }
  double const w = (sphere->point() - plane->point()) * plane->vector();
  // With R = 5 and w = -5, plus is 10 divided by the tolerance and minus is 0. A '-' or free side
  // accepts this position, a '+' side does not.
  double const plus = QNTFabs(w - R) / lt, minus = QNTFabs(w + R) / lt;
  return o1 == 2 ? plus : o1 == 3 ? minus : QNTMin(plus, minus);
}

// There is no distance value that could clash with the radius, and a sphere can touch a plane from
// either side.
bool QNT3DConPlaneSphereTangency::isInconsistent(QNT3DTolerances const&) const { return false; }

// The count belongs to the link, not to rows written here: DOFRRGenEquations adds none and returns
// false.
unsigned int QNT3DConPlaneSphereTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const {
  return LINK_EQUATIONS;
}

// The reduced model places both sets through the link; the constraint adds no equation.
bool QNT3DConPlaneSphereTangency::DOFRRGenEquations(QNT3DDOFRREqData&) const { return false; }

// Offers no direct placement: it returns false and leaves the transformation untouched.
bool QNT3DConPlaneSphereTangency::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                 QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

// With a help point the count does not depend on the side, because CMGenEquations sets the sign
// unknown in each case. Without one, an unknown is needed only for the sign of a free side.
unsigned int QNT3DConPlaneSphereTangency::CMGetVarNum(bool, QNT3DTolerances const&) const {
  if (useHelpPoint(1)) return HELP_UNKNOWNS;
  return getOrient(1) == 0 ? 1 : 0;
}

bool QNT3DConPlaneSphereTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                 QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* plane = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  long const first = getEquationFirstVarIdx();
  QNTOrientation const o1 = getOrient(1);
  // An undecided side is refused here, before anything is added; a free side (0) is accepted.
  if (plane == nullptr || sphere == nullptr || first < 0 || o1 == 1) return false;
  QNT3DConGenEqObject const planeView = plane->CMGetEquationObject();
  QNT3DConGenEqObject const sphereView = sphere->CMGetEquationObject();
  double const R = sphere->radius();
  QNT3DEquationQuadratic* out = nullptr;
  // The centre alone is placed at R. The index first serves as the sign of a free side; for a
  // settled side CMGetVarNum reserves nothing, so it must not be used then. The radius enters as a
  // constant, hence no variable and no offset.
  if (!useHelpPoint(1))
    return QNT3DConGenEq::PointPlaneDistance(equations, out, sphereView, planeView, translationOnly, o1,
                                             static_cast<unsigned int>(first), nullptr, R, tolerances, normalise,
                                             0.0) != 0;
  // Refining works on a local copy, so the stored help point does not change.
  Math3Point H0 = getHelpPoint(1);
  QNT3DRefineHelpPointForPlaneSphere(plane->point(), plane->vector(), sphere->point(), R, H0, tolerances);
  if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, *sphere, first, translationOnly, H0, tolerances, normalise))
    return false;
  // The sign follows the help point's three unknowns: with first = 10 the point has 10 to 12 and
  // the sign 13.
  unsigned int const sign = static_cast<unsigned int>(first + HELP_POINT_UNKNOWNS);
  // Puts the help point into the plane. A distance of 0 is the same on both sides, so the side is
  // fixed to '+' and no sign unknown is needed.
  if (QNT3DConGenEq::PointPlaneDistance(equations, out, QNT3DConGenEqObject::helpPoint(first), planeView,
                                        translationOnly, 2, static_cast<unsigned int>(first), nullptr, 0.0, tolerances,
                                        normalise, 0.0) == 0)
    return false;
  // Puts the centre at R from the plane, on side o1 or, when the side is free, on the one the sign
  // unknown selects.
  if (QNT3DConGenEq::PointPlaneDistance(equations, out, sphereView, planeView, translationOnly, o1, sign, nullptr, R,
                                        tolerances, normalise, 0.0) == 0)
    return false;
  // The sign's index is reserved even when the side is settled, so it gets a start value either
  // way; if that fails, the whole call fails.
  return equations.setStartPoint(sign, 1.0);
}
