/*
 * Keeps a sphere tangent to a cylinder by reducing the contact to one number, the distance D of
 * the sphere's centre from the cylinder's axis: rA + rB outside, the difference of the radii
 * inside. calcDiscrepancy measures the current geometry against that D, while CMGenEquations and
 * DOFRRGenEquations hand it to the builders of two equation systems. Given help points switch
 * measuring and equations to a second route that follows the sphere's orientation instead of the
 * cylinder's. The deciding orientation must be settled first. CMGetVarNum and CMGenEquations have
 * to branch alike, because variable offsets are written out by hand.
 */
#include "constraints/QNT3DConCylinderSphereTangency.h"

#include "constraints/QNT3DConCylinderSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DSphereCylinderHelpPoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "modelisation/QNT3DDOFRREqData.h"

using namespace QNT3DConCylinderSupport;

char const* QNT3DConCylinderSphereTangency::_stype = "CylinderSphereTangency";
int QNT3DConCylinderSphereTangency::_nCylSphTangency = 0;

namespace {

// Help point 0 at a, help point 1 at a + 3, an auxiliary point at a + 6 and a scalar at a + 9: 3 +
// 3 + 3 + 1. These counts must follow the offsets used in helpPointEquations.
constexpr unsigned int BOTH_HELP_UNKNOWNS = 10;
// The contact point at a, the auxiliary point for the centre's axis distance at a + 3 and its
// scalar at a + 6: 3 + 3 + 1.
constexpr unsigned int CYLINDER_HELP_UNKNOWNS = 7;
// The contact point at a, then two axis distances, each with an auxiliary point and a scalar: 3 +
// 4 + 4, the scalars at a + 6 and a + 10.
constexpr unsigned int SPHERE_HELP_UNKNOWNS = 11;
constexpr unsigned int ON_AXIS_UNKNOWNS = 1;
// One auxiliary point at a and one scalar at a + 3.
constexpr unsigned int DISTANCE_UNKNOWNS = 4;

double centreToAxis(QNT3DGeomObject const& cylinder, QNT3DGeomObject const& sphere) {
  return QNT3DCalcPointLineDistance(sphere.point(), cylinder.point(), cylinder.vector());
}

// The sphere at its own radius from the cylinder's surface: inside by the sphere's '-'.
double helpedAxisDistance(QNTOrientation sphereOrientation, double rA, double rB) {
  // With rA = 5 and rB = 3 the centre lies 2 from the axis for '-' and 8 otherwise. The difference
  // keeps its sign, unlike the |rA - rB| used without help points.
  return sphereOrientation == MINUS ? rA - rB : rA + rB;
}

// The centre on the axis: an inner sphere as wide as the cylinder.
bool centreOnAxis(QNTOrientation o0, double rA, double rB, double lt) {
  // At this point |rA - rB| is within the tolerance of zero, so the contact becomes a coincidence
  // of centre and axis rather than a distance. calcDiscrepancy, CMGetVarNum and CMGenEquations
  // share this test so that they agree on the case.
  return o0 == PLUS && QNTFabs(rA - rB) < lt;
}

}  // namespace

QNT3DConCylinderSphereTangency::QNT3DConCylinderSphereTangency(QNT3DContextOptions const& options)
    : QNT3DGeomIntConstraintWithHelpPoints(options) {
  ++_nCylSphTangency;
}

// Copies count too, since the destructor decrements for each object however it was built; clones
// made by cloneInt pass through here.
QNT3DConCylinderSphereTangency::QNT3DConCylinderSphereTangency(QNT3DConCylinderSphereTangency const& other)
    : QNT3DGeomIntConstraintWithHelpPoints(other) {
  ++_nCylSphTangency;
}

QNT3DConCylinderSphereTangency::~QNT3DConCylinderSphereTangency() { --_nCylSphTangency; }

char const* QNT3DConCylinderSphereTangency::stype() const { return _stype; }

int QNT3DConCylinderSphereTangency::nObjects() const { return _nCylSphTangency; }

QNT3DGeomConstraint::ConstraintType QNT3DConCylinderSphereTangency::type() const {
  return CON_CYLINDER_SPHERE_TANGENCY;
}

QNT3DGeomIntConstraint* QNT3DConCylinderSphereTangency::cloneInt() const {
  return new QNT3DConCylinderSphereTangency(*this);
}

// Radii alone never rule out a contact: the centre can be moved to rA + rB or to |rA - rB| from
// the axis for any pair of them.
bool QNT3DConCylinderSphereTangency::isInconsistent(QNT3DTolerances const&) const { return false; }

// A tangency has no measuring direction. The index -1 and the null pointers report that, and both
// setters ignore what they are given.
int QNT3DConCylinderSphereTangency::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConCylinderSphereTangency::axis() const { return nullptr; }

void QNT3DConCylinderSphereTangency::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConCylinderSphereTangency::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConCylinderSphereTangency::axisInt() const { return nullptr; }

void QNT3DConCylinderSphereTangency::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* cylinder = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  double const lt = tolerances.getLinearTolerance();
  // Without a usable axis direction there is no projection, so the help points keep their former
  // values.
  if (cylinder == nullptr || sphere == nullptr || cylinder->vector().getNorm() < lt) return;
  Math3Point const cB = sphere->point();
  Math3Point const P = QNT3DGetPointProjectionToLine(cB, cylinder->point(), cylinder->vector(), lt);
  // The unit direction from the centre towards the axis. A centre on the axis gives a zero
  // difference, hence the helper that takes the cylinder's direction and the tolerance as well.
  Math3Vector const u = QNT3DConSurfaceDistance::directionOr(P - cB, cylinder->vector(), lt);
  // For rA = 5, rB = 3 and a centre at x = 8 beside an axis through 0, u points to -x: the
  // sphere's point is 8 - 3 = 5 and the cylinder's is 0 + 5 = 5, so the two meet at an outside
  // contact.
  setHelpPoint(1, cB + sphere->radius() * u);
  setHelpPoint(0, P - cylinder->radius() * u);
}

bool QNT3DConCylinderSphereTangency::calcOrientations(QNTOrientation& o0, QNTOrientation& o1,
                                                      QNT3DTolerances const&) {
  if (sided(o0) && sided(o1)) {
    // Two given sides are folded into one code: equal sides mean outside ('-'), different sides
    // inside ('+'). The result overwrites o0, so passing it in again together with the same o1
    // need not give the same answer.
    o0 = o0 == o1 ? MINUS : PLUS;
    return true;
  }
  QNT3DGeomObject const* cylinder = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (cylinder == nullptr || sphere == nullptr) return false;
  // Otherwise the geometry decides: the contact is outside once the centre is farther from the
  // axis than the larger radius. With radii 5 and 3, D = 7 gives '-' and D = 4 gives '+'; equality
  // counts as inside.
  o0 = centreToAxis(*cylinder, *sphere) - QNTMax(cylinder->radius(), sphere->radius()) > 0.0 ? MINUS : PLUS;
  return true;
}

double QNT3DConCylinderSphereTangency::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* cylinder = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (cylinder == nullptr || sphere == nullptr) return 2.0;
  double const lt = tolerances.getLinearTolerance();
  double const rA = cylinder->radius(), rB = sphere->radius();
  Math3Point const pA = cylinder->point(), cB = sphere->point();
  Math3Vector const nA = cylinder->vector();
  double const D = centreToAxis(*cylinder, *sphere);
  // One given help point is enough to make the sphere's orientation decide; the cylinder's is not
  // read on this route.
  if (useHelpPoint(0) || useHelpPoint(1)) {
    if (getOrient(1) == UNDECIDED) return 2.0;
    double const k = getOrient(1) == MINUS ? -1.0 : 1.0;
    // Zero at D = rA + k * rB: for radii 5 and 3 that is D = 8 outside and D = 2 inside.
    double const e0 = QNTFabs(rA - (D - k * rB));
    Math3Point const H0 = getHelpPoint(0), H1 = getHelpPoint(1);
    double const onCylinder0 = QNTFabs(QNT3DCalcPointLineDistance(H0, pA, nA) - rA);
    double const onSphere1 = QNTFabs((H1 - cB).getNorm() - rB);
    double worst = 0.0;
    // Both given: each on its own surface and the two at one point; one alone: on both.
    if (useHelpPoint(0) && useHelpPoint(1))
      worst = QNTMax(QNTMax(e0, (H0 - H1).getNorm()), QNTMax(onSphere1, onCylinder0));
    else if (useHelpPoint(0))
      worst = QNTMax(e0, onCylinder0, QNTFabs((H0 - cB).getNorm() - rB));
    else
      worst = QNTMax(e0, onSphere1, QNTFabs(QNT3DCalcPointLineDistance(H1, pA, nA) - rA));
    // The largest single error counts, not the sum, expressed in multiples of the linear
    // tolerance.
    return worst / lt;
  }
  QNTOrientation const o0 = getOrient(0);
  if (o0 == UNDECIDED) return 2.0;
  // D is compared with zero itself here, matching the coincidence that CMGenEquations writes for
  // this case.
  if (centreOnAxis(o0, rA, rB, lt)) return D / lt;
  // For radii 5 and 3 and D = 2.5 the errors are 0.5 inside and 5.5 outside, before division by
  // the tolerance. Without an orientation the nearer contact counts.
  double const inner = QNTFabs(D - QNTFabs(rA - rB)) / lt, outer = QNTFabs(D - rA - rB) / lt;
  if (o0 == PLUS) return inner;
  if (o0 == MINUS) return outer;
  if (o0 == NO_ORIENTATION) return QNTMin(inner, outer);
  return 2.0;
}

// One equation for the one axis distance that DOFRRGenEquations asks for.
unsigned int QNT3DConCylinderSphereTangency::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

bool QNT3DConCylinderSphereTangency::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* cylinder = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  if (cylinder == nullptr || sphere == nullptr || useHelpPoint(0) || useHelpPoint(1)) return false;
  if (getOrient(1) == UNDECIDED) return false;
  double const D = helpedAxisDistance(getOrient(1), cylinder->radius(), sphere->radius());
  // The builder receives the squared distance, so the sign of rA - rB drops out: radii 5 and 3
  // give 4 inside and 64 outside.
  return QNT3DConSurfaceDistance::PointLineDistance(data, *sphere, *cylinder, sphere->point(), sphere->vector(),
                                                    cylinder->point(), cylinder->vector(), D * D);
}

// Offers no direct transformation; x and other are left as they came.
bool QNT3DConCylinderSphereTangency::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                    QNT3DTransformation&, QNT3DTolerances const&) {
  return false;
}

unsigned int QNT3DConCylinderSphereTangency::CMGetVarNum(bool, QNT3DTolerances const& tolerances) const {
  // Help points are tested before the radii, in the same order as in CMGenEquations. A different
  // order would reserve a block that does not fit the offsets written there.
  if (useHelpPoint(0)) return useHelpPoint(1) ? BOTH_HELP_UNKNOWNS : CYLINDER_HELP_UNKNOWNS;
  if (useHelpPoint(1)) return SPHERE_HELP_UNKNOWNS;
  QNT3DGeomObject const* cylinder = getArg(0);
  QNT3DGeomObject const* sphere = getArg(1);
  if (cylinder != nullptr && sphere != nullptr &&
      centreOnAxis(getOrient(0), cylinder->radius(), sphere->radius(), tolerances.getLinearTolerance()))
    return ON_AXIS_UNKNOWNS;
  return DISTANCE_UNKNOWNS;
}

bool QNT3DConCylinderSphereTangency::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                    QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* cylinder = getArgInt(0);
  QNT3DGeomIntObject const* sphere = getArgInt(1);
  if (cylinder == nullptr || sphere == nullptr) return false;
  // A negative index means that the argument has no variables in the system to refer to.
  if (cylinder->getEquationFirstVarIdx() < 0 || sphere->getEquationFirstVarIdx() < 0) return false;
  // Taken before o0 is examined, because an undecided cylinder orientation does not matter once a
  // help point is given. The callee relies on both arguments having been checked here.
  if (useHelpPoint(0) || useHelpPoint(1)) return helpPointEquations(translationOnly, equations, tolerances, normalise);
  long const a = getEquationFirstVarIdx();
  QNTOrientation const o0 = getOrient(0);
  if (a < 0 || o0 == UNDECIDED) return false;
  double const rA = cylinder->radius(), rB = sphere->radius();
  QNT3DConGenEqObject const VA = cylinder->CMGetEquationObject(), VB = sphere->CMGetEquationObject();
  unsigned int counter = static_cast<unsigned int>(a);
  if (centreOnAxis(o0, rA, rB, tolerances.getLinearTolerance()))
    return QNT3DConGenEq::PointLineCoincidence(equations, translationOnly, VB, VA, counter, tolerances, normalise) != 0;
  // Only '+' asks for the inner contact; a missing orientation is treated as outside, although
  // calcDiscrepancy accepts either contact for it.
  double const D = o0 == PLUS ? QNTFabs(rA - rB) : rA + rB;
  QNT3DEquationQuadratic* out = nullptr;
  return QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, VB, VA,
                                                  QNT3DConGenEqObject::helpPoint(a), counter + 3, D, nullptr,
                                                  tolerances, normalise) != 0;
}

// The contact point carried by a body, on both surfaces, in the plane through the centre
// across the axis; the centre at the contact's axis distance.
bool QNT3DConCylinderSphereTangency::helpPointEquations(bool translationOnly, QNT3DEquations& equations,
                                                        QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const& cylinder = *getArgInt(0);
  QNT3DGeomIntObject const& sphere = *getArgInt(1);
  long const a = getEquationFirstVarIdx();
  QNTOrientation const o1 = getOrient(1);
  if (a < 0 || o1 == UNDECIDED) return false;
  double const rA = cylinder.radius(), rB = sphere.radius();
  double const D = helpedAxisDistance(o1, rA, rB);
  Math3Point help[2] = {getHelpPoint(0), getHelpPoint(1)};
  // Works on local copies, so the stored help points stay unchanged while the refined ones are
  // placed on the bodies.
  QNT3DRefineHelpPointsForCylinderSphere(cylinder.point(), cylinder.vector(), sphere.point(), rA, rB, help, tolerances);
  QNT3DConGenEqObject const VA = cylinder.CMGetEquationObject(), VB = sphere.CMGetEquationObject();
  // The roles depend on the branch: G0 is the contact point in each of them, but G1 is help point
  // 1 only when both are given. With a single help point its three variables serve as the
  // auxiliary point of a point-line distance.
  QNT3DConGenEqObject const G0 = QNT3DConGenEqObject::helpPoint(a), G1 = QNT3DConGenEqObject::helpPoint(a + 3);
  unsigned int const nA = static_cast<unsigned int>(VA.vectorVarIdx());
  unsigned int const cB = static_cast<unsigned int>(VB.firstVarIdx());
  unsigned int const g0 = static_cast<unsigned int>(a);
  QNT3DEquationQuadratic* out = nullptr;
  bool ok = false;
  if (useHelpPoint(0)) {
    ok = QNT3DConSurfaceDistance::PlaceHelpPoint(equations, cylinder, a, translationOnly, help[0], tolerances,
                                                 normalise);
    // Both points are carried by their own bodies and made to coincide. The auxiliary point
    // therefore moves on to a + 6, since a + 3 is taken by help point 1.
    if (ok && useHelpPoint(1)) {
      ok = QNT3DConSurfaceDistance::PlaceHelpPoint(equations, sphere, a + 3, translationOnly, help[1], tolerances,
                                                   normalise) &&
           QNT3DConGenEq::PointPointCoincidence(equations, G0, G1, tolerances, normalise) != 0 &&
           QNT3DConGenEq::OrthogonalityToPointDifference(equations, nA, cB, g0, translationOnly, tolerances,
                                                         normalise, -1.0) != nullptr &&
           QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, VB, VA,
                                                    QNT3DConGenEqObject::helpPoint(a + 6),
                                                    static_cast<unsigned int>(a + 9), D, nullptr, tolerances,
                                                    normalise) != 0;
    } else if (ok) {
      // The cylinder carries the point, so the distance rB to the centre puts it on the sphere.
      // The orthogonality keeps the point level with the centre along the axis, and D then
      // separates inside from outside contact, which the sphere's radius alone would not.
      ok = QNT3DConGenEq::PointPointDistance(equations, G0, VB, rB, tolerances, normalise) != nullptr &&
           QNT3DConGenEq::OrthogonalityToPointDifference(equations, nA, cB, g0, translationOnly, tolerances,
                                                         normalise, -1.0) != nullptr &&
           QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, VB, VA, G1,
                                                    static_cast<unsigned int>(a + 6), D, nullptr, tolerances,
                                                    normalise) != 0;
    }
    return ok;
  }
  // Help point 1 alone: carried by the sphere, on the cylinder.
  return QNT3DConSurfaceDistance::PlaceHelpPoint(equations, sphere, a, translationOnly, help[1], tolerances,
                                                 normalise) &&
         QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, G0, VA, G1,
                                                  static_cast<unsigned int>(a + 6), rA, nullptr, tolerances,
                                                  normalise) != 0 &&
         QNT3DConGenEq::OrthogonalityToPointDifference(equations, nA, cB, g0, translationOnly, tolerances, normalise,
                                                       -1.0) != nullptr &&
         QNT3DConGenEq::PointLineDistanceWithWBox(equations, out, translationOnly, VB, VA,
                                                  QNT3DConGenEqObject::helpPoint(a + 7),
                                                  static_cast<unsigned int>(a + 10), D, nullptr, tolerances,
                                                  normalise) != 0;
}
