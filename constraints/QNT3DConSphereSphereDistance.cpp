/*
 * Holds a distance between two spheres, each measured at its centre, at its surface or at a help
 * point on its surface. The measure modes choose what is measured, and the orientations choose the
 * side of a surface on which the measured segment lies; calcOrientations fills in sides that are
 * still open from the current position. Without help points, the value and radii are turned into
 * one implied centre distance, used by the reduced model and the full equations. In the full
 * model, help points get unknowns and equations of their own first, and the centre equations
 * follow only if the help point cannot measure. CMGetVarNum and CMGenEquations have to agree on
 * the number and order of the unknowns.
 */
#include "constraints/QNT3DConSphereSphereDistance.h"

#include <cmath>
#include <utility>

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "constraints/QNT3DConSphereSupport.h"
#include "constraints/QNT3DConSurfaceDistance.h"
#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DSphereCylinderHelpPoints.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRRGenEq.h"

char const* QNT3DConSphereSphereDistance::_stype = "SphereSphereDistance";
int QNT3DConSphereSphereDistance::_nSphSphDistances = 0;

namespace {

// The value 0, which has no name here, means that no side is set. It differs from UNDECIDED, for
// which the discrepancy is 2.0 and the equation generators refuse.
constexpr QNTOrientation UNDECIDED = 1;
constexpr QNTOrientation OUTSIDE = 2;
constexpr QNTOrientation INSIDE = 3;
constexpr QNTMeasureMode SURFACE = 1;
constexpr QNTMeasureMode HIDDEN = 4;
constexpr unsigned int HELP_POINT_UNKNOWNS = 3;
// The centre distance, a slack for a bound variable and one for the distance's sign.
constexpr unsigned int FREE_RADIUS_UNKNOWNS = 3;

// Modes other than 0 and 2 are treated as surface-like by the callers, which then check for
// SURFACE where only that mode will do.
bool atCentre(QNTMeasureMode m) { return m == 0 || m == 2; }
// The modes that a help point on the other sphere measures against.
bool measurable(QNTMeasureMode m) { return m >= 0 && m <= 2; }
bool sided(QNTOrientation o) { return o == OUTSIDE || o == INSIDE; }
bool undecidedOrNone(QNTOrientation o) { return o == 0 || o == UNDECIDED; }

// Both spheres at their surfaces: the larger (R, side oR; argument 0 on equal radii) and the
// smaller (r, side oS). The value v implies the centre distance R + sSmall r + sValue v.
struct Configuration {
  // With radii 5 and 2 and both sides OUTSIDE, both signs are 1 and gap(10) is 10 - 5 - 2 = 3.
  // With the larger INSIDE and the smaller OUTSIDE, both signs are -1 and gap(1) is -(1 - 5 + 2) =
  // 2, the clearance left within the larger sphere.
  Configuration(double rA, double rB, QNTOrientation o0, QNTOrientation o1)
      : aLarger(!(rB > rA)),
        R(aLarger ? rA : rB),
        r(aLarger ? rB : rA),
        oR(aLarger ? o0 : o1),
        oS(aLarger ? o1 : o0),
        sSmall(oR == oS ? 1.0 : -1.0),
        sValue(oR == OUTSIDE ? 1.0 : -1.0) {}
  // What the value measures at the centre distance D.
  double gap(double D) const { return sValue * (D - R - sSmall * r); }

  // The order of declaration matters: members are initialised in this order, and the radii and
  // sides read aLarger, while the signs read the sides.
  bool aLarger;
  double R, r;
  QNTOrientation oR, oS;
  double sSmall, sValue;
};

// Both spheres at their surfaces: the centre distance that the value implies, as
// sA rA + sB rB + sV v. On one side of both, rA + rB + v outside and rA + rB - v inside. On
// opposite sides, with m the sphere inside which the segment lies and p the other, the
// distance is |rm - rp - v|: rm - rp - v when m encloses p, else v + rp - rm; the sign follows
// the current radii and value, so that equal radii give v.
struct ImpliedDistance {
  // Both sides have to be decided beforehand, as an equal pair other than OUTSIDE is taken as
  // INSIDE. The result is kept as signs rather than as a distance, so that the same signs can
  // serve as coefficients when a radius or the value is an unknown.
  ImpliedDistance(double rA, double rB, QNTOrientation o0, QNTOrientation o1, double v) {
    if (o0 == o1) {
      sA = sB = 1.0;
      sV = o0 == OUTSIDE ? 1.0 : -1.0;
      return;
    }
    bool const aInside = o0 == INSIDE;
    double const rm = aInside ? rA : rB, rp = aInside ? rB : rA;
    // For radii 5 (inside) and 2 and the value 1, 5 - 2 - 1 = 2 is positive and the distance is 2.
    // For the value 4 the difference is -1, the signs flip, and the distance is -5 + 2 + 4 = 1. At
    // exactly zero either sign gives the same distance.
    double const sign = rm - rp - v > 0.0 ? 1.0 : -1.0;
    sA = aInside ? sign : -sign;
    sB = -sA;
    sV = -sign;
  }
  double of(double rA, double rB, double v) const { return sA * rA + sB * rB + sV * v; }

  double sA, sB, sV;
};

}  // namespace

QNT3DConSphereSphereDistance::QNT3DConSphereSphereDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConDimensional(options, value) {
  ++_nSphSphDistances;
}

QNT3DConSphereSphereDistance::QNT3DConSphereSphereDistance(QNT3DConSphereSphereDistance const& other)
    : QNT3DConDimensional(other) {
  ++_nSphSphDistances;
}

QNT3DConSphereSphereDistance::~QNT3DConSphereSphereDistance() { --_nSphSphDistances; }

char const* QNT3DConSphereSphereDistance::stype() const { return _stype; }

int QNT3DConSphereSphereDistance::nObjects() const { return _nSphSphDistances; }

QNT3DGeomConstraint::ConstraintType QNT3DConSphereSphereDistance::type() const { return CON_SPHERE_SPHERE_DISTANCE; }

QNT3DGeomIntConstraint* QNT3DConSphereSphereDistance::cloneInt() const {
  return new QNT3DConSphereSphereDistance(*this);
}

bool QNT3DConSphereSphereDistance::supportsMeasureMode() const { return true; }

bool QNT3DConSphereSphereDistance::whiteBoxVariableIsPositive() const { return true; }

int QNT3DConSphereSphereDistance::idxAxis() const { return -1; }

QNT3DGeomObject* QNT3DConSphereSphereDistance::axis() const { return nullptr; }

void QNT3DConSphereSphereDistance::setAxis(QNT3DGeomIntObject*) {}

void QNT3DConSphereSphereDistance::setAxisWhenExt2CM(QNT3DGeomExtObject const*) {}

QNT3DGeomIntObject* QNT3DConSphereSphereDistance::axisInt() const { return nullptr; }

bool QNT3DConSphereSphereDistance::calcMUCTransfo(unsigned int, double*, QNT3DTransformation const*,
                                                  QNT3DTransformation&, QNT3DTolerances const&) {
  // Reports that no transformation is provided, whichever sphere moves.
  return false;
}

// In each supported case the reduced model holds the distance between the two centres, which is
// one equation.
unsigned int QNT3DConSphereSphereDistance::DOFRREqsNumber(QNT3DTolerances const&, unsigned char) const { return 1; }

// Places the help points where the line through the centres meets the spheres, on the sides that
// face each other. With a at x = 10, radius 2, and b at the origin, radius 3, they fall at x = 8
// and x = 3, a gap of 5.
void QNT3DConSphereSphereDistance::calcHelpParam(QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr) return;
  Math3Vector u = a->point() - b->point();
  double side = -1.0;
  // Centres this close give no reliable direction to normalise, so one is chosen; both points then
  // have to lie on the same side for their gap to be the difference of the radii.
  if (u.getNorm() < tolerances.getLinearTolerance()) {
    // Concentric spheres: both along +x.
    u = Math3Vector(1, 0, 0);
    side = 1.0;
  } else {
    u.normalize(0.0);
  }
  setHelpPoint(0, a->point() + (side * a->radius()) * u);
  setHelpPoint(1, b->point() + b->radius() * u);
}

// Fills in only sides that are 0 or UNDECIDED and keeps one that is already chosen, even if the
// current position would suggest another. It fails only when an argument is missing.
bool QNT3DConSphereSphereDistance::calcOrientations(QNTOrientation& o0, QNTOrientation& o1,
                                                    QNT3DTolerances const& tolerances) {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr) return false;
  double const D = (a->point() - b->point()).getNorm(), rA = a->radius(), rB = b->radius();
  if (getMMode(0) != SURFACE || getMMode(1) != SURFACE) {
    // A centre's side of the other sphere's surface; none when it lies on it.
    auto side = [&tolerances](double signedDistance) {
      if (QNTFabs(signedDistance) < tolerances.getLinearTolerance()) return QNTOrientation(0);
      return signedDistance >= 0.0 ? OUTSIDE : INSIDE;
    };
    // Each side belongs to the argument whose centre is tested, so the radius is that of the other
    // sphere. With D = 3 and rB = 5 the signed distance is -2 and o0 becomes INSIDE.
    if (undecidedOrNone(o0)) o0 = side(D - rB);
    if (undecidedOrNone(o1)) o1 = side(D - rA);
    return true;
  }
  QNTOrientation p = INSIDE, q = OUTSIDE;  // for (larger, smaller)
  // The ranges run from far to near, and the order of the tests matters. For radii 5 and 2, the
  // spheres are apart from D = 7, the smaller centre is outside or on the larger sphere from 5,
  // the smaller sphere still sticks out from 3, and below that it is enclosed.
  if (D >= rA + rB)
    p = OUTSIDE, q = OUTSIDE;
  else if (D >= QNTMax(rA, rB))
    p = INSIDE, q = INSIDE;
  else if (D >= QNTFabs(rA - rB))
    p = OUTSIDE, q = INSIDE;
  // The pair was chosen for the larger and the smaller sphere, so it is exchanged when argument 1
  // is the larger. Equal radii leave argument 0 as the larger, as Configuration does.
  if (rB > rA) std::swap(p, q);
  if (undecidedOrNone(o0)) o0 = p;
  if (undecidedOrNone(o1)) o1 = q;
  return true;
}

bool QNT3DConSphereSphereDistance::isInconsistent(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr) return true;
  // A bound variable or a free radius can still adapt, so only a fixed value between fixed radii
  // can be ruled out in advance. A missing argument, by contrast, counts as inconsistent.
  if (dimension_.hasVariable() || !a->isRadiusFixed() || !b->isRadiusFixed()) return false;
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  bool const surfaceA = !atCentre(m0), surfaceB = !atCentre(m1);
  if (!surfaceA && !surfaceB) return false;
  if ((surfaceA && m0 != SURFACE) || (surfaceB && m1 != SURFACE)) return false;
  double const v = dimension_.value(), lt = tolerances.getLinearTolerance();
  QNTOrientation const o0 = getOrient(0), o1 = getOrient(1);
  // A centre inside the other sphere is never farther than its radius from the surface.
  if (!surfaceA) return o0 == INSIDE && v > b->radius() + lt;
  if (!surfaceB) return o1 == INSIDE && v > a->radius() + lt;
  if (!sided(o0) || !sided(o1)) return true;
  Configuration const c(a->radius(), b->radius(), o0, o1);
  // With equal radii on opposite sides the value is simply the centre distance. If the larger
  // counts as INSIDE, the limit below would be R - r, about 0, and would refuse values that can be
  // reached.
  if (o0 != o1 && QNTFabs(a->radius() - b->radius()) < lt && v < c.r) return false;
  // The largest value that the chosen sides allow. For radii 5 and 2 it is 2 with both INSIDE, 3
  // with only the larger INSIDE (the spheres then being concentric), and 2 with only the smaller
  // INSIDE; with both OUTSIDE there is no limit.
  double limit = QNTDoubleMax;
  if (c.oR == INSIDE)
    limit = c.oS == INSIDE ? c.r : c.R - c.r;
  else if (c.oS == INSIDE)
    limit = c.r;
  return v > limit + lt;
}

double QNT3DConSphereSphereDistance::calcDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  if (a == nullptr || b == nullptr || getOrient(0) == UNDECIDED || getOrient(1) == UNDECIDED) return 2.0;
  double const v = dimension_.target(), lt = tolerances.getLinearTolerance();
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  // From a help point to the other sphere's centre, or to its surface.
  auto fromHelp = [&](Math3Point const& H, QNT3DGeomObject const& other, QNTMeasureMode mode) {
    double const d = (H - other.point()).getNorm();
    // The absolute distance to the surface makes the side of the help point irrelevant: with
    // radius 5, points 7 and 3 away from the centre both measure 2.
    return QNTFabs((mode == SURFACE ? QNTFabs(d - other.radius()) : d) - v) / lt;
  };
  // Two help points measure between themselves, whatever the modes say. A single one needs a
  // measurable mode on the other sphere; otherwise the centres decide, just as in CMGenEquations.
  if (useHelpPoint(0)) {
    if (useHelpPoint(1)) return QNTFabs((getHelpPoint(0) - getHelpPoint(1)).getNorm() - v) / lt;
    if (measurable(m1)) return fromHelp(getHelpPoint(0), *b, m1);
  } else if (useHelpPoint(1) && measurable(m0)) {
    return fromHelp(getHelpPoint(1), *a, m0);
  }
  return centreDiscrepancy(tolerances);
}

// Expects both arguments to be present, which calcDiscrepancy has checked.
double QNT3DConSphereSphereDistance::centreDiscrepancy(QNT3DTolerances const& tolerances) const {
  QNT3DGeomObject const& a = *getArg(0);
  QNT3DGeomObject const& b = *getArg(1);
  double const v = dimension_.target(), lt = tolerances.getLinearTolerance();
  double const D = (a.point() - b.point()).getNorm();
  bool const surfaceA = !atCentre(getMMode(0)), surfaceB = !atCentre(getMMode(1));
  if (!surfaceA && !surfaceB) return QNTFabs(D - v) / lt;
  if (surfaceA != surfaceB) {
    double const rS = surfaceA ? a.radius() : b.radius();
    // The side is stored with the argument measured at its centre, not with the one that has the
    // surface.
    QNTOrientation const o = getOrient(surfaceA ? 1 : 0);
    // The value should be D - rS outside and rS - D inside. For rS = 5, D = 3 and the value 2, the
    // errors before scaling are 4 outside and 0 inside. With no side set, the better of the two
    // counts.
    double const outside = QNTFabs(v - D + rS) / lt, inside = QNTFabs(v + D - rS) / lt;
    if (o == OUTSIDE) return outside;
    if (o == INSIDE) return inside;
    return o == 0 ? QNTMin(outside, inside) : 2.0;
  }
  QNTOrientation const o0 = getOrient(0), o1 = getOrient(1);
  if (getMMode(0) != SURFACE || getMMode(1) != SURFACE || !sided(o0) || !sided(o1)) return 2.0;
  Configuration const c(a.radius(), b.radius(), o0, o1);
  // e is the smaller of the two candidate distances between the surfaces along the line of
  // centres, regardless of the sides.
  double const e2 = QNTFabs(c.R - c.r - D), e = QNTMin(QNTFabs(c.R + c.r - D), e2);
  // Equal radii on opposite sides: the centre distance itself, the smaller candidate.
  if (o0 != o1 && c.R - c.r < lt) return QNTMax(QNTFabs(e2 - e), QNTFabs(e2 - v)) / lt;
  double const t = c.gap(D);
  // The measured gap has to match the value and also be the smaller candidate, so a wrong choice
  // of sides shows up. For radii 5 and 2 at D = 6, e is 1; with the larger OUTSIDE and the smaller
  // INSIDE the gap is 3, so even the value 3 leaves an error of 2.
  return QNTMax(QNTFabs(t - v), QNTFabs(t - e)) / lt;
}

bool QNT3DConSphereSphereDistance::DOFRRGenEquations(QNT3DDOFRREqData& data) const {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  QNTMeasureMode const m0 = getMMode(0), m1 = getMMode(1);
  if (a == nullptr || b == nullptr || m0 == HIDDEN || (m1 == HIDDEN && measurable(m0))) return false;
  if (useHelpPoint(0) || useHelpPoint(1) || getOrient(0) == UNDECIDED || getOrient(1) == UNDECIDED) return false;
  double const v = dimension_.value();
  bool const surfaceA = !atCentre(m0), surfaceB = !atCentre(m1);
  if (!surfaceA && !surfaceB) return QNT3DDOFRRGenEq::PointPointDistance(data, *a, *b, v);
  // The procedure would put a bound variable's value in place of the centre distance.
  if (dimension_.hasVariable()) return false;
  double target = 0.0;
  if (surfaceA != surfaceB) {
    // A side of 0 is treated as outside. For a radius of 5 and the value 2, the centre distance is
    // 7 outside and 3 inside.
    double const k = getOrient(surfaceA ? 1 : 0) == INSIDE ? -1.0 : 1.0;
    target = k * v + (surfaceA ? a->radius() : b->radius());
  } else {
    if (m0 != SURFACE || m1 != SURFACE || !sided(getOrient(0)) || !sided(getOrient(1))) return false;
    // The radii enter as plain numbers, so the target holds only for their current values.
    ImpliedDistance const implied(a->radius(), b->radius(), getOrient(0), getOrient(1), v);
    target = implied.of(a->radius(), b->radius(), v);
  }
  return QNT3DDOFRRGenEq::PointPointDistance(data, *a, *b, target);
}

unsigned int QNT3DConSphereSphereDistance::centreUnknowns() const {
  QNT3DGeomObject const* a = getArg(0);
  QNT3DGeomObject const* b = getArg(1);
  bool const surfaceA = !atCentre(getMMode(0)), surfaceB = !atCentre(getMMode(1));
  bool const fixedA = a == nullptr || a->isRadiusFixed(), fixedB = b == nullptr || b->isRadiusFixed();
  // The single unknown is the one whose square keeps the centre distance from turning negative in
  // twoSurfacesEquations. Elsewhere with fixed radii the variable enters the distance equation
  // directly and needs no helper.
  if (fixedA && fixedB) return getMMode(0) == SURFACE && getMMode(1) == SURFACE && dimension_.hasVariable() ? 1 : 0;
  // Any surface-like mode may meet a free radius, hidden modes included.
  return surfaceA || surfaceB ? FREE_RADIUS_UNKNOWNS : 0;
}

// The cases have to follow the path that CMGenEquations takes, because the unknowns are reserved
// from this number. Two help points take 6; one that can measure takes 3 and leaves the centres
// out.
unsigned int QNT3DConSphereSphereDistance::CMGetVarNum(bool, QNT3DTolerances const&) const {
  if (useHelpPoint(0) && useHelpPoint(1)) return 2 * HELP_POINT_UNKNOWNS;
  if (useHelpPoint(0) && measurable(getMMode(1))) return HELP_POINT_UNKNOWNS;
  if (useHelpPoint(1) && !useHelpPoint(0) && measurable(getMMode(0))) return HELP_POINT_UNKNOWNS;
  // A help point that cannot measure still follows its sphere; the centres' unknowns come after.
  unsigned int const help = useHelpPoint(0) || useHelpPoint(1) ? HELP_POINT_UNKNOWNS : 0;
  return help + centreUnknowns();
}

bool QNT3DConSphereSphereDistance::CMGenEquations(bool translationOnly, QNT3DEquations& equations,
                                                  QNT3DTolerances const& tolerances, bool normalise) {
  QNT3DGeomIntObject const* a = getArgInt(0);
  QNT3DGeomIntObject const* b = getArgInt(1);
  if (a == nullptr || b == nullptr || a->getRigidSet() == nullptr || b->getRigidSet() == nullptr) return false;
  if (a->getRigidSet()->getEquationFirstVarIdx() < 0 || b->getRigidSet()->getEquationFirstVarIdx() < 0) return false;
  if (getOrient(0) == UNDECIDED || getOrient(1) == UNDECIDED || !dimension_.hasUnknown()) return false;
  long const first = getEquationFirstVarIdx();
  // The 0 is only a placeholder for a constraint without unknowns; the check before
  // centreEquations stops it from being used as a real index.
  unsigned int counter = first >= 0 ? static_cast<unsigned int>(first) : 0;
  if (useHelpPoint(0) || useHelpPoint(1)) {
    // The result has three meanings: 1 for done, 0 for failure, and -1 when the help point is
    // placed but cannot measure. Only -1 goes on to the centres, whose unknowns start three
    // further on, at 23 if first is 20.
    int const measured = helpPointEquations(translationOnly, equations, tolerances, normalise);
    if (measured >= 0) return measured == 1;
    counter += HELP_POINT_UNKNOWNS;
  }
  if (first < 0 && centreUnknowns() > 0) return false;
  return centreEquations(equations, counter, tolerances, normalise);
}

int QNT3DConSphereSphereDistance::helpPointEquations(bool translationOnly, QNT3DEquations& equations,
                                                     QNT3DTolerances const& tolerances, bool normalise) const {
  QNT3DGeomIntObject const& a = *getArgInt(0);
  QNT3DGeomIntObject const& b = *getArgInt(1);
  long const first = getEquationFirstVarIdx();
  if (first < 0) return 0;
  Math3Point H[2] = {getHelpPoint(0), getHelpPoint(1)};
  // Works on a local copy, so the stored help points stay as they are and the refined ones go to
  // PlaceHelpPoint.
  QNT3DRefineHelpPointsForSphereSphere(a.point(), b.point(), a.radius(), b.radius(), H, tolerances);
  // The first help point in use takes the first three unknowns.
  unsigned int const own = useHelpPoint(0) ? 0 : 1;
  QNT3DGeomIntObject const& carrier = own == 0 ? a : b;
  if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, carrier, first, translationOnly, H[own], tolerances,
                                               normalise))
    return 0;
  QNT3DConGenEqObject const G0 = QNT3DConGenEqObject::helpPoint(first);
  // Comes before the test of the mode, as two help points measure between themselves and the mode
  // plays no part.
  if (own == 0 && useHelpPoint(1)) {
    long const second = first + static_cast<long>(HELP_POINT_UNKNOWNS);
    if (!QNT3DConSurfaceDistance::PlaceHelpPoint(equations, b, second, translationOnly, H[1], tolerances, normalise))
      return 0;
    return pointsAtValue(equations, G0, QNT3DConGenEqObject::helpPoint(second), tolerances) ? 1 : 0;
  }
  // Reached with one help point in use, so 1 - own is the sphere without one.
  if (!measurable(getMMode(1 - own))) return -1;
  return fromHelpPoint(equations, G0, 1 - own, tolerances) ? 1 : 0;
}

bool QNT3DConSphereSphereDistance::fromHelpPoint(QNT3DEquations& equations, QNT3DConGenEqObject const& H,
                                                 unsigned int other, QNT3DTolerances const& tolerances) const {
  QNT3DGeomIntObject const& sphere = *getArgInt(other);
  QNT3DConGenEqObject const S = sphere.CMGetEquationObject();
  if (getMMode(other) != SURFACE) return pointsAtValue(equations, H, S, tolerances);
  // A point at distance v outside the surface is v + rS from the centre, so a value of 2 on a
  // radius of 5 asks for 7.
  double const v = dimension_.value(), rS = sphere.radius();
  if (QNTFabs(v + rS) <= tolerances.getLinearTolerance() && !dimension_.hasVariable())
    return QNT3DConGenEq::PointPointCoincidence(equations, H, S, tolerances, false) != 0;
  QNT3DEquationQuadratic* E =
      QNT3DConGenEq::PointPointDistanceWithWBox(equations, H, S, v + rS, dimension_.variable(), tolerances, false);
  if (E == nullptr) return false;
  if (!dimension_.hasVariable()) return true;
  // |H - cS|^2 = (w + rS)^2.
  return E->addLinear(-2.0 * rS, static_cast<unsigned int>(dimension_.equationIndex())) && E->addConstant(-rS * rS);
}

bool QNT3DConSphereSphereDistance::pointsAtValue(QNT3DEquations& equations, QNT3DConGenEqObject const& P,
                                                 QNT3DConGenEqObject const& Q,
                                                 QNT3DTolerances const& tolerances) const {
  double const v = dimension_.value();
  // At distance zero the gradient of a squared distance vanishes, which leaves a solver no
  // direction, so a coincidence takes its place. With a bound variable the distance form stays, as
  // the variable has to appear in the equation.
  if (QNTFabs(v) <= tolerances.getLinearTolerance() && !dimension_.hasVariable())
    return QNT3DConGenEq::PointPointCoincidence(equations, P, Q, tolerances, false) != 0;
  return QNT3DConGenEq::PointPointDistanceWithWBox(equations, P, Q, v, dimension_.variable(), tolerances, false) !=
         nullptr;
}

bool QNT3DConSphereSphereDistance::centreEquations(QNT3DEquations& equations, unsigned int counter,
                                                   QNT3DTolerances const& tolerances, bool normalise) const {
  // Any surface-like mode goes to the surface cases, and twoSurfacesEquations turns away those
  // other than SURFACE.
  bool const surfaceA = !atCentre(getMMode(0)), surfaceB = !atCentre(getMMode(1));
  if (surfaceA && surfaceB) return twoSurfacesEquations(equations, counter, tolerances, normalise);
  if (surfaceA || surfaceB) return oneSurfaceEquations(equations, counter, surfaceA ? 0 : 1, tolerances, normalise);
  QNT3DConGenEqObject const A = getArgInt(0)->CMGetEquationObject(), B = getArgInt(1)->CMGetEquationObject();
  if (QNTFabs(dimension_.value()) < tolerances.getLinearTolerance() && !dimension_.hasVariable())
    return QNT3DConGenEq::PointPointCoincidence(equations, A, B, tolerances, normalise) != 0;
  return QNT3DConGenEq::PointPointDistanceWithWBox(equations, A, B, dimension_.value(), dimension_.variable(),
                                                   tolerances, normalise) != nullptr;
}

// The centre C against the surface of S: |cS - cC| = rS + k v, k = -1 with C inside.
bool QNT3DConSphereSphereDistance::oneSurfaceEquations(QNT3DEquations& equations, unsigned int counter,
                                                       unsigned int surface, QNT3DTolerances const& tolerances,
                                                       bool normalise) const {
  QNT3DGeomIntObject const& S = *getArgInt(surface);
  QNT3DGeomIntObject const& C = *getArgInt(1 - surface);
  // A side of 0 becomes OUTSIDE, in line with the reduced model.
  QNTOrientation const o = getOrient(1 - surface) == INSIDE ? INSIDE : OUTSIDE;
  double const k = o == INSIDE ? -1.0 : 1.0, rS = S.radius(), v = dimension_.value();
  QNT3DConGenEqObject const A = getArgInt(0)->CMGetEquationObject(), B = getArgInt(1)->CMGetEquationObject();
  if (!S.isRadiusFixed()) {
    double const D = (S.point() - C.point()).getNorm();
    unsigned int delta = 0;
    if (!QNT3DConSurfaceDistance::FreeRadiusEquations(equations, S, dimension_, o, D, counter, delta, tolerances))
      return false;
    // delta is the index of the unknown centre distance, handed back by the call above. Wrapping
    // it as a variable lets the ordinary distance equation tie it to the two centres.
    QNT3DIntVariable const distance(equations.getContextOptions(), D, 0, delta);
    return QNT3DConGenEq::PointPointDistanceWithWBox(equations, S.CMGetEquationObject(), C.CMGetEquationObject(), v,
                                                     &distance, tolerances, normalise) != nullptr;
  }
  if (dimension_.hasVariable()) {
    QNT3DEquationQuadratic* E =
        QNT3DConGenEq::PointPointDistanceWithWBox(equations, A, B, v, dimension_.variable(), tolerances, false);
    // |cA - cB|^2 = (w + k rS)^2.
    return E != nullptr &&
           E->addLinear(-2.0 * k * rS, static_cast<unsigned int>(dimension_.equationIndex())) &&
           E->addConstant(-rS * rS);
  }
  double const target = k * v + rS;
  // Happens with the centre inside and a value equal to the radius: 5 - 5 = 0 puts the two centres
  // together.
  if (QNTFabs(target) < tolerances.getLinearTolerance())
    return QNT3DConGenEq::PointPointCoincidence(equations, A, B, tolerances, normalise) != 0;
  return QNT3DConGenEq::PointPointDistance(equations, A, B, target, tolerances, normalise) != nullptr;
}

// Both surfaces: the centre distance of the configuration that the sides select.
bool QNT3DConSphereSphereDistance::twoSurfacesEquations(QNT3DEquations& equations, unsigned int counter,
                                                        QNT3DTolerances const& tolerances, bool normalise) const {
  QNTOrientation const o0 = getOrient(0), o1 = getOrient(1);
  if (getMMode(0) != SURFACE || getMMode(1) != SURFACE || !sided(o0) || !sided(o1)) return false;
  QNT3DGeomIntObject const& a = *getArgInt(0);
  QNT3DGeomIntObject const& b = *getArgInt(1);
  double const rA = a.radius(), rB = b.radius(), v = dimension_.target(), lt = tolerances.getLinearTolerance();
  // The signs are settled here from the current radii and value and stay the same in the equations
  // built below, even if the unknowns later change.
  ImpliedDistance const implied(rA, rB, o0, o1, v);
  QNT3DConGenEqObject const A = a.CMGetEquationObject(), B = b.CMGetEquationObject();
  if (a.isRadiusFixed() && b.isRadiusFixed()) {
    if (!dimension_.hasVariable()) {
      double const target = implied.of(rA, rB, v);
      if (QNTFabs(target) <= lt)
        return QNT3DConGenEq::PointPointCoincidence(equations, A, B, tolerances, normalise) != 0;
      return QNT3DConGenEq::PointPointDistance(equations, A, B, target, tolerances, normalise) != nullptr;
    }
    unsigned int const w = static_cast<unsigned int>(dimension_.equationIndex());
    // Splits the centre distance into a constant and the part that follows the variable. For radii
    // 5 and 2 it is 7 + w with both OUTSIDE and 7 - w with both INSIDE.
    double const base = implied.of(rA, rB, 0.0), k = implied.sV;
    QNT3DEquationQuadratic* E =
        QNT3DConGenEq::PointPointDistanceWithWBox(equations, A, B, v, dimension_.variable(), tolerances, false);
    // |cA - cB|^2 = (k w + base)^2, and k w + base = x^2 keeps the centre distance non-negative.
    if (E == nullptr || !E->addLinear(-2.0 * k * base, w) || !E->addConstant(-base * base)) return false;
    // The squared equation alone would also accept a negative sum: 7 - w at w = 9 is -2, and its
    // square fits a centre distance of 2.
    QNT3DEquationQuadratic* F = equations.getNewQuadraticEquation();
    if (F == nullptr || !F->addLinear(k, w) || !F->addConstant(base) || !F->addQuadratic(-1.0, counter, counter))
      return false;
    double const radicand = k * v + base;
    // Starts at the root that fits the current value, for example 3 for 7 + 2. If there is no
    // positive root it starts at 1, because at 0 the derivative of the square would vanish.
    return equations.setStartPoint(counter, radicand > 0.0 ? std::sqrt(radicand) : 1.0);
  }
  // A free radius: the centre distance delta = sum of the signed radii and value, delta >= 0.
  double const D = (a.point() - b.point()).getNorm();
  // The unknowns are taken in a fixed order: the centre distance, a slack for a bound variable if
  // there is one, and a slack for the centre distance. That makes two or three, within the three
  // that centreUnknowns reserves.
  unsigned int const delta = counter++;
  if (!equations.setStartPoint(delta, D)) return false;
  if (dimension_.hasVariable() &&
      !QNT3DConSurfaceDistance::NonNegativeSquare(equations, static_cast<unsigned int>(dimension_.equationIndex()),
                                                  counter++, QNTMax(v, 0.0), tolerances.getLinearTolerance()))
    return false;
  if (!QNT3DConSurfaceDistance::NonNegativeSquare(equations, delta, counter++, D, tolerances.getLinearTolerance()))
    return false;
  // The sum reads -delta + sA rA + sB rB + sV v = 0. For radii 5 and 2, both OUTSIDE, and the
  // value 3, delta becomes 10. Both radii go through addRadius, as one of them may still be fixed.
  QNT3DEquationQuadratic* sum = equations.getNewQuadraticEquation();
  if (sum == nullptr || !sum->addLinear(-1.0, delta) || !QNT3DConSphereSupport::addRadius(*sum, a, implied.sA) ||
      !QNT3DConSphereSupport::addRadius(*sum, b, implied.sB))
    return false;
  if (dimension_.hasVariable()) {
    if (!sum->addLinear(implied.sV, static_cast<unsigned int>(dimension_.equationIndex()))) return false;
  } else if (!sum->addConstant(implied.sV * v)) {
    return false;
  }
  // Ties delta to the actual distance between the centres; without this equation the sum above
  // would not act on the positions of the spheres.
  QNT3DIntVariable const distance(equations.getContextOptions(), D, 0, delta);
  return QNT3DConGenEq::PointPointDistanceWithWBox(equations, A, B, v, &distance, tolerances, normalise) != nullptr;
}
